// Recovery of a personal dictionary from its XML archive (a damaged binary
// beside a good archive, a missing binary, an archive without a name, streams
// only, damaged archives), the rebuild from its own entries and the empty copy.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <QTemporaryDir>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/ImportExportationDicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/personal/ResultatImportationDicoPerso.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/DicoPersoFixture.h"
#include "libparlance/tests/persodicts/EssaisDicoPerso.h"

namespace {

using rdico::RechercheDicoPerso;

nbk::ChaineN N(char16_t const *t)
{
    return nbk::ChaineN(t);
}

std::string U8(nbk::ChaineN const &t)
{
    return to_string(UniChaine(t.Prete()));
}

// Binary mode keeps line ends untouched, so comparisons are byte for byte. A file that cannot be
// opened yields an empty string, not an error.
std::string Lis(std::string const &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The stream is a temporary, closed at the end of the statement, so the bytes are on disk before
// the caller's next line opens the file.
void Ecris(std::string const &chemin, std::string const &octets)
{
    std::ofstream(chemin, std::ios::binary | std::ios::trunc) << octets;
}

// Every dictionary of a test shares one context, one factory and one temporary folder. A test can
// therefore write with one object, damage the files, and check the result through another.
class Recuperation : public ::testing::Test {
protected:
    // The shared structures are static and outlive a test. Resetting them before and after keeps
    // one test's state out of the next, whatever order they run in.
    Recuperation() { rdico::StructuresDicosPerso::_ReinitialisePartage(); }
    ~Recuperation() override { rdico::StructuresDicosPerso::_ReinitialisePartage(); }

    std::unique_ptr<RechercheDicoPerso> Dico() { return std::make_unique<RechercheDicoPerso>(contexte, fabrique); }
    // Builds an entry without saving it. The values matter to the tests below: category 1 is the
    // one the archive writes as NomCommun, and the single inflection has type 1, which the rebuild
    // keeps, unlike type 4.
    std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> Mot(RechercheDicoPerso &d, char16_t const *forme)
    {
        auto e = d.ConstruireNouveauMot(2, N(forme));
        e->_MetsCateg(1);
        e->AjouteTraitBooleen(111);
        e->AjouteFormeFlechie(rdico::InfoFormeFlechieDicoPerso(1, N(forme)));
        e->MetsDefinition(eLangue::Francais, N(u"une définition"));
        return e;
    }
    // A failed ASSERT_TRUE returns from this helper only, so the calling test goes on with a
    // dictionary that was not filled.
    void Remplis(RechercheDicoPerso &d)
    {
        ASSERT_TRUE(d.EnregistrerMots(rdico::ListeEntreesDicoPerso{Mot(d, u"avion"), Mot(d, u"bateau"),
                                                                   Mot(d, u"camion")}));
    }
    // Sorting makes the result independent of the order in which the dictionary lists its entries.
    // Expected lists must therefore be written in sorted order too, as troisMots is.
    static std::vector<std::string> Formes(RechercheDicoPerso const &d)
    {
        std::vector<std::string> formes;
        for (auto const &e : d.DonneToutesLesEntrees())
            formes.push_back(U8(e->Forme()));
        std::sort(formes.begin(), formes.end());
        return formes;
    }

    // Members are built from top to bottom and destroyed in reverse, so the module is set up
    // before the context and the factory and outlives them.
    fixture::StDicoPersoFixture module;
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    std::shared_ptr<essais::FabriqueEssai> fabrique = std::make_shared<essais::FabriqueEssai>();
    // Must stay above the paths, whose initialisers call it. The folder and its files go away with
    // the fixture.
    QTemporaryDir dossier;
    std::string const binaire = dossier.filePath("Mots.atq").toStdString();
    std::string const archive = dossier.filePath("Mots.xml").toStdString();
    UniChemin const cheminBinaire{QString::fromStdString(binaire)};
    UniChemin const cheminArchive{QString::fromStdString(archive)};
    std::vector<std::string> const troisMots{"avion", "bateau", "camion"};
};

TEST_F(Recuperation, ADamagedBinaryBesideAGoodArchiveIsRecoveredWithItsIdentifier)
{
    // Declared outside the block so that it outlives the dictionary, which is destroyed before its
    // files are read and damaged.
    nbk::ChaineN ident;
    {
        auto d = Dico();
        ASSERT_TRUE(d->Nouveau(cheminBinaire, cheminArchive, N(u"Mes mots")));
        Remplis(*d);
        ident = d->Ident();
    }
    // The archive records the identifier in its root.
    EXPECT_NE(Lis(archive).find("ident=\"" + U8(ident) + "\""), std::string::npos);
    std::string const bon = Lis(binaire);
    struct Cas {
        char const *nom;
        std::string octets;
    };
    // The body cut short keeps the header (and its identifier); a bad magic
    // number loses it, and the archive's is taken.
    Cas const cas[] = {
        {"body truncated", bon.substr(0, bon.size() - 5)},
        {"magic damaged", "XXXX" + bon.substr(4)},
        {"empty", ""},
    };
    // The archive is never rewritten by the test, so the second and third cases also need the
    // previous recovery to have left it usable.
    for (Cas const &c : cas) {
        Ecris(binaire, c.octets);
        // Removes the copy kept by the previous case, so that the check on it below can only see
        // this one. Removing an absent file is harmless: it returns false.
        std::filesystem::remove(binaire + ".bak");

        // Without recovery: refused with the opening's message.
        auto refuse = Dico();
        nbk::ChaineN erreur;
        EXPECT_FALSE(refuse->Ouvre(cheminBinaire, cheminArchive, &erreur, false)) << c.nom;
        EXPECT_FALSE(erreur.EstVide()) << c.nom;
        // A refused opening must not touch the file, since the recovery below starts from the same
        // damaged bytes.
        EXPECT_EQ(Lis(binaire), c.octets) << c.nom;

        auto d = Dico();
        ASSERT_TRUE(d->Ouvre(cheminBinaire, cheminArchive, &erreur, true)) << c.nom << " " << U8(erreur);
        // Searching backwards from position 0 can only match at the start, so this tests a prefix.
        // A successful recovery still fills the message, here replacing the one left by the
        // refused opening.
        EXPECT_EQ(U8(erreur).rfind("Une récupération de votre dictionnaire personnel a été tentée", 0), 0u) << c.nom;
        EXPECT_FALSE(d->RecuperationIncomplete()) << c.nom;
        EXPECT_EQ(Formes(*d), troisMots) << c.nom;
        EXPECT_EQ(d->Ident(), ident) << c.nom;
        EXPECT_EQ(d->Nom(), N(u"Mes mots")) << c.nom;
        // The damaged file is kept, and the recovered one reads.
        EXPECT_EQ(Lis(binaire + ".bak"), c.octets) << c.nom;
        // A second object reads the files again, which shows that the recovery reached the disk
        // and not just the memory of the first.
        auto relu = Dico();
        ASSERT_TRUE(relu->Ouvre(cheminBinaire, cheminArchive, &erreur)) << c.nom << " " << U8(erreur);
        EXPECT_EQ(Formes(*relu), troisMots);
        EXPECT_EQ(relu->Ident(), ident);
    }
}

TEST_F(Recuperation, ADamagedArchiveFailsTheOpeningAndLeavesTheBinaryWhereItWas)
{
    {
        auto d = Dico();
        ASSERT_TRUE(d->Nouveau(cheminBinaire, cheminArchive, N(u"Mes mots")));
        Remplis(*d);
    }
    std::string const bonneArchive = Lis(archive);
    std::string const damage = Lis(binaire).substr(0, 20);
    struct Cas {
        char const *nom;
        std::string octets;
    };
    // Half an archive is broken XML, an empty one has no root, and the last is well formed but has
    // a foreign root.
    Cas const cas[] = {
        {"truncated", bonneArchive.substr(0, bonneArchive.size() / 2)},
        {"empty", ""},
        {"not ours", "<?xml version=\"1.0\"?>\n<html><body>x</body></html>\n"},
    };
    // Both files are written afresh for each case, so no case depends on what the previous opening
    // left.
    for (Cas const &c : cas) {
        Ecris(binaire, damage);
        Ecris(archive, c.octets);
        std::filesystem::remove(binaire + ".bak");
        auto d = Dico();
        nbk::ChaineN erreur;
        EXPECT_FALSE(d->Ouvre(cheminBinaire, cheminArchive, &erreur, true)) << c.nom;
        EXPECT_NE(U8(erreur).find("La récupération depuis l’archive a échoué"), std::string::npos) << U8(erreur);
        EXPECT_EQ(Lis(binaire), damage) << c.nom;
        EXPECT_EQ(Lis(archive), c.octets) << c.nom;
        // With no copy beside it and its bytes unchanged, the binary is exactly as it was before
        // the failed attempt.
        EXPECT_FALSE(std::filesystem::exists(binaire + ".bak")) << c.nom;
    }
}

TEST_F(Recuperation, ARecoveryThatLeftEntriesOutSaysSoAndKeepsItsReport)
{
    {
        auto d = Dico();
        ASSERT_TRUE(d->Nouveau(cheminBinaire, cheminArchive, N(u"Mes mots")));
        Remplis(*d);
    }
    // One entry of the archive names a category nobody knows.
    std::string xml = Lis(archive);
    // The search relies on the order in which the archive writes these two attributes. The
    // assertion after it matters because replacing at npos would throw.
    std::size_t const pos = xml.find("forme=\"bateau\" categ=\"NomCommun\"");
    ASSERT_NE(pos, std::string::npos);
    // Only the category's value changes, so the XML stays well formed and a single entry is
    // refused instead of the whole archive.
    xml.replace(pos, std::string("forme=\"bateau\" categ=\"NomCommun\"").size(), "forme=\"bateau\" categ=\"Inconnue\"");
    Ecris(archive, xml);
    Ecris(binaire, "damaged");
    auto d = Dico();
    nbk::ChaineN erreur;
    // A partial recovery still counts as a successful opening. Only the message, the flag and the
    // report tell the caller that a word is missing.
    ASSERT_TRUE(d->Ouvre(cheminBinaire, cheminArchive, &erreur, true)) << U8(erreur);
    EXPECT_NE(U8(erreur).find("certaines entrées n’ont pas pu être récupérées"), std::string::npos) << U8(erreur);
    EXPECT_TRUE(d->RecuperationIncomplete());
    ASSERT_TRUE(d->RapportRecuperation());
    EXPECT_EQ(d->RapportRecuperation()->DonneNbDeLignesErr(ErrCategInconnue), 1);
    EXPECT_EQ(Formes(*d), (std::vector<std::string>{"avion", "camion"}));
}

TEST_F(Recuperation, AMissingBinaryIsRebuiltFromTheArchiveOfTheSameName)
{
    {
        auto d = Dico();
        ASSERT_TRUE(d->Nouveau(cheminBinaire, cheminArchive, N(u"Mes mots")));
        Remplis(*d);
    }
    // A binary in place: nothing is done.
    auto present = Dico();
    EXPECT_FALSE(present->TenteRecuperationArchiveXML(cheminBinaire));

    std::filesystem::remove(binaire);
    // An archive without a name: the binary's name without its extension.
    std::string xml = Lis(archive);
    std::size_t const nom = xml.find(" nom=\"Mes mots\"");
    ASSERT_NE(nom, std::string::npos);
    // 15 is the length of the searched text: 6 characters up to the opening quote, 8 for the name
    // and 1 for the closing quote. The leading space goes too, leaving the tag well formed.
    xml.erase(nom, 15);
    Ecris(archive, xml);
    auto d = Dico();
    // Only the binary's path is given: Mots.xml has to be found from Mots.atq.
    ASSERT_TRUE(d->TenteRecuperationArchiveXML(cheminBinaire));
    EXPECT_EQ(d->Nom(), N(u"Mots"));
    EXPECT_EQ(Formes(*d), troisMots);
    EXPECT_TRUE(std::filesystem::exists(binaire));
    // There was no old binary to set aside, so no copy appears.
    EXPECT_FALSE(std::filesystem::exists(binaire + ".bak"));
}

TEST_F(Recuperation, OnStreamsOnlyTheNameStaysAndNothingIsKeptAside)
{
    essais::Memoire m;
    nbk::ChaineN ident;
    {
        auto d = Dico();
        ASSERT_TRUE(d->Nouveau(m.Flux(), N(u"En mémoire")));
        Remplis(*d);
        ident = d->Ident();
    }
    std::string const octets = essais::Octets(*m.binaire);
    // Only the binary buffer is cut to half. Flux() is called again afterwards so that the opening
    // works on the replaced buffer.
    m.binaire = essais::Tampon(octets.substr(0, octets.size() / 2));
    auto d = Dico();
    nbk::ChaineN erreur;
    ASSERT_TRUE(d->Ouvre(m.Flux(), &erreur, true)) << U8(erreur);
    EXPECT_EQ(Formes(*d), troisMots);
    EXPECT_EQ(d->Nom(), N(u"En mémoire"));
    EXPECT_EQ(d->Ident(), ident);
    // The recovered dictionary was written back to the streams.
    auto relu = Dico();
    ASSERT_TRUE(relu->Ouvre(m.Flux(), &erreur)) << U8(erreur);
    EXPECT_EQ(Formes(*relu), troisMots);
}

TEST_F(Recuperation, RebuildOfAnEmptyAndOfADamagedEntryDictionary)
{
    essais::Memoire m;
    auto d = Dico();
    ASSERT_TRUE(d->Nouveau(m.Flux(), N(u"Mes mots")));
    essais::DelegueEssai delegue;
    d->MetsDelegue(&delegue);
    // Rebuilding with no entry at all must succeed and leave streams that open again.
    ASSERT_TRUE(d->Reconstruire());
    EXPECT_EQ(d->DonneChainesEntete().Taille(), 3u);
    EXPECT_EQ(delegue.Suite().front(), "enregistre");
    auto relu = Dico();
    ASSERT_TRUE(relu->Ouvre(m.Flux()));
    EXPECT_EQ(relu->NombreDeMots(), 0u);

    Remplis(*d);
    // Returns a null pointer when no entry has the form, and the callers dereference the result
    // unchecked, so ask only for words known to be present. The null is spelled out with its type
    // because both returns must deduce the same one.
    auto entree = [&d](char const *forme) {
        for (auto const &e : d->DonneToutesLesEntrees())
            if (U8(e->Forme()) == forme)
                return e;
        return std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso>();
    };
    // Taken before the rebuild, to check afterwards that the surviving words keep their
    // identifiers.
    std::vector<uint32_t> const idents{entree("avion")->Identificateur(), entree("bateau")->Identificateur(),
                                       entree("camion")->Identificateur()};
    // One entry broken past repair: an inflection of a type its panel lacks is
    // removed by the repair, but a category its language lacks is not.
    auto abime = entree("bateau");
    // The entries are altered in place without EnregistrerMots, so the faults are first dealt with
    // by Reconstruire.
    abime->_MetsCateg(42);
    abime->AjouteFormeFlechie(rdico::InfoFormeFlechieDicoPerso(4, N(u"bateaux")));
    auto repare = entree("camion");
    repare->AjouteFormeFlechie(rdico::InfoFormeFlechieDicoPerso(4, N(u"camionne")));
    nbk::ChaineN erreur;
    // Dropping an entry is not a failure: the rebuild returns true although bateau is lost.
    ASSERT_TRUE(d->Reconstruire(&erreur)) << U8(erreur);
    EXPECT_EQ(Formes(*d), (std::vector<std::string>{"avion", "camion"}));
    EXPECT_EQ(d->InfoFormePourIdent(idents[0])->Forme(), N(u"avion"));
    EXPECT_EQ(d->InfoFormePourIdent(idents[2])->Forme(), N(u"camion"));
    EXPECT_FALSE(d->InfoFormePourIdent(idents[2])->AUneFormeFlechieAvecType(4));
    // The removed inflection must also be gone from the lookup by form, not just from its entry.
    EXPECT_EQ(d->IdentsPourForme(N(u"camionne")).Taille(), 0u);
    EXPECT_FALSE(d->AUneAlerteMotsModifiesApresChgmtVersion());
    relu = Dico();
    ASSERT_TRUE(relu->Ouvre(m.Flux()));
    EXPECT_EQ(Formes(*relu), (std::vector<std::string>{"avion", "camion"}));
}

TEST_F(Recuperation, TheEmptyCopyHasTheIdentityAndNoWord)
{
    essais::Memoire m;
    auto d = Dico();
    ASSERT_TRUE(d->Nouveau(m.Flux(), N(u"Mes mots")));
    // Set before the copy is made, so that the company compared below is a value the copy had to
    // take from its source.
    ASSERT_TRUE(d->MetsCompagnie(N(u"Ma société"), false));
    Remplis(*d);
    essais::Memoire copie;
    auto vide = RechercheDicoPerso::CreeCopieVideDicoPerso(contexte, *d, copie.Flux());
    ASSERT_TRUE(vide);
    EXPECT_EQ(vide->Ident(), d->Ident());
    EXPECT_EQ(vide->Nom(), N(u"Mes mots"));
    EXPECT_EQ(vide->Compagnie(), N(u"Ma société"));
    EXPECT_EQ(vide->NombreDeMots(), 0u);
    // Reading the copy's own streams back shows that the identifier was written there, not merely
    // held by the returned object.
    auto relu = Dico();
    ASSERT_TRUE(relu->Ouvre(copie.Flux()));
    EXPECT_EQ(relu->Ident(), d->Ident());
    EXPECT_EQ(relu->NombreDeMots(), 0u);

}

} // namespace
