// The controller's import, export and merge: the dictionary found by its
// identifier among the open ones, the formats chosen, a dictionary that is not
// open refused with a message, and the merges of streams and of files (a
// missing parent, damaged versions).

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/personal/ResultatImportationDicoPerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/DicoPersoFixture.h"
#include "libparlance/tests/persodicts/EssaisDicoPerso.h"

namespace {

using rdico::RechercheDicoPerso;
using ::testing::Const;
using ::testing::ReturnRef;

// Exercises the dictionary controller held by a fake context, on dictionaries that went through
// real serialisation. Words are first written to memory streams by a standalone dictionary object;
// the controller then opens those streams, and the tests reach the open dictionary through its
// identifier. Exports go to a buffer or a temporary file and can be fed back as imports. The merge
// tests work on streams or paths that the controller never opened, and check the result by opening
// it separately. The fixture closes the dictionaries before it resets the shared structures.
nbk::ChaineN N(char16_t const *t)
{
    return nbk::ChaineN(t);
}

std::string U8(nbk::ChaineN const &t)
{
    return to_string(UniChaine(t.Prete()));
}

// Member order matters here: the manager takes a reference to the context, so the context is
// declared first and outlives it. The streams come later still, which is why the destructor closes
// the dictionaries in its body, before a member goes away.
class CtrlEchange : public ::testing::Test {
protected:
    CtrlEchange()
    {
        rdico::StructuresDicosPerso::_ReinitialisePartage();
        ON_CALL(contexte, DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
        // gmock treats the const overload as a separate method, so it needs its own default
        // action; Const() selects it. Both overloads hand out the same manager.
        ON_CALL(Const(contexte), DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
        // Must be set before a test calls Ouvert, since the controller is the one that creates the
        // dictionary object there.
        contexte.dicos.MetsCreationDicoPerso(fabrique);
    }
    ~CtrlEchange() override
    {
        // Runs while the streams, the factory and the manager still exist. The shared structures
        // are reset afterwards, once no dictionary is open in the controller.
        contexte.dicos.FermeTousLesDicos();
        rdico::StructuresDicosPerso::_ReinitialisePartage();
    }

    // Builds a dictionary directly on the streams of m, without the controller. The numbers 2, 1
    // and 111 give each word the same language, category and trait, and its definition repeats its
    // form. An empty word list leaves the new dictionary without a save of entries, which
    // Ouvert({}) relies on.
    std::unique_ptr<RechercheDicoPerso> Dico(essais::Memoire const &m, std::vector<char16_t const *> const &mots)
    {
        auto d = std::make_unique<RechercheDicoPerso>(contexte, fabrique);
        EXPECT_TRUE(d->Nouveau(m.Flux(), N(u"Mes mots")));
        rdico::ListeEntreesDicoPerso entrees;
        for (char16_t const *mot : mots) {
            auto e = d->ConstruireNouveauMot(2, N(mot));
            e->_MetsCateg(1);
            e->AjouteTraitBooleen(111);
            e->MetsDefinition(eLangue::Francais, N(mot));
            // Entries are gathered first and stored by a single EnregistrerMots call below.
            entrees.Ajoute(e);
        }
        if (!mots.empty()) {
            EXPECT_TRUE(d->EnregistrerMots(entrees));
        }
        return d;
    }
    // A new dictionary written to streams, then opened by the controller.
    RechercheDicoPerso &Ouvert(std::vector<char16_t const *> const &mots)
    {
        // Growing a deque at its end leaves references to earlier elements valid, so a test can
        // call Ouvert several times while older streams stay in use.
        essais::Memoire &m = memoires.emplace_back();
        nbk::ChaineN ident;
        {
            // The inner scope destroys the writing object before the controller opens the same
            // streams. The identifier is copied out first because it is needed after that.
            auto const ecrit = Dico(m, mots);
            ident = ecrit->Ident();
        }
        nbk::ChaineN lu;
        UniChaine message;
        EXPECT_TRUE(contexte.dicos.AjouteDicoPersoExistant(m.Flux(), &lu, &message, false)) << to_string(message);
        EXPECT_EQ(lu, ident);
        // Looks the dictionary up by the identifier just read, so the tests work on the
        // controller's own object. The returned reference is usable as long as the controller
        // keeps that dictionary open.
        RechercheDicoPerso *d = contexte.dicos.DicoPersoOuvert(lu);
        EXPECT_NE(d, nullptr);
        return *d;
    }
    static std::vector<std::string> Formes(RechercheDicoPerso const &d)
    {
        std::vector<std::string> f;
        for (auto const &e : d.DonneToutesLesEntrees())
            f.push_back(U8(e->Forme()));
        // Sorted so that comparisons do not depend on the order in which the dictionary lists its
        // entries.
        std::sort(f.begin(), f.end());
        return f;
    }
    static std::string Texte(nbk::TamponMemoire const &t) { return essais::Octets(t); }

    fixture::StDicoPersoFixture module;
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    rdico::GestionnaireRechercheDico gestionnaire{contexte};
    std::shared_ptr<essais::FabriqueEssai> fabrique = std::make_shared<essais::FabriqueEssai>();
    std::deque<essais::Memoire> memoires;
    // Last member, hence first destroyed: the directory disappears after the destructor body has
    // closed the dictionaries.
    QTemporaryDir dossier;
};

TEST_F(CtrlEchange, ExportsTheOpenDictionaryInTheFormatAsked)
{
    RechercheDicoPerso &d = Ouvert({u"avion", u"bateau"});
    CtrlDicoPerso const &ctrl = contexte.dicos;
    EXPECT_EQ(ctrl.DicoPersoOuvert(d.Ident()), &d);
    // The manager must give the very same object as the controller, not a second reading of the
    // dictionary.
    EXPECT_EQ(gestionnaire.ProxyRechercheDicoIdent(d.Ident()), &d);

    for (auto format : {CtrlDicoPerso::ExportationXML, CtrlDicoPerso::ExportationTabulee}) {
        nbk::TamponMemoire sortie;
        // Starts with old text so that the check for an empty message proves that success clears
        // it.
        UniChaine message(u"ancien");
        ASSERT_TRUE(ctrl.FaisExportationDicoPerso(sortie, format, d.Ident(), &message)) << to_string(message);
        EXPECT_TRUE(message.EstVide());
        std::string const texte = Texte(sortie);
        // Compares two truths: the XML root element must be found for the XML format and must be
        // missing for the tabulated one.
        EXPECT_EQ(texte.find("<dictionnaire_personnel") != std::string::npos, format == CtrlDicoPerso::ExportationXML);
        EXPECT_NE(texte.find("bateau"), std::string::npos);
    }
    // To a path: XML by its extension, tab-separated text otherwise.
    for (char const *nom : {"mots.xml", "mots.txt"}) {
        // This overload has no format argument; the extension of the path decides.
        UniChemin const chemin(dossier.filePath(nom));
        ASSERT_TRUE(ctrl.FaisExportationDicoPerso(chemin, d.Ident()));
        std::ifstream f(dossier.filePath(nom).toStdString(), std::ios::binary);
        std::string const texte((std::istreambuf_iterator<char>(f)), {});
        EXPECT_EQ(texte.find("<dictionnaire_personnel") != std::string::npos, std::string(nom) == "mots.xml") << nom;
        EXPECT_NE(texte.find("avion"), std::string::npos) << nom;
    }
}

TEST_F(CtrlEchange, ADictionaryThatIsNotOpenIsRefusedWithAMessage)
{
    // One dictionary is open, so the refusals below come from the identifier and not from an empty
    // controller.
    Ouvert({u"avion"});
    CtrlDicoPerso &ctrl = contexte.dicos;
    nbk::ChaineN const inconnu(u"00000000-0000-4000-8000-000000000000");
    EXPECT_EQ(ctrl.DicoPersoOuvert(inconnu), nullptr);
    EXPECT_EQ(ctrl.DicoPersoOuvert(nbk::ChaineN()), nullptr);

    nbk::TamponMemoire sortie;
    UniChaine message;
    EXPECT_FALSE(ctrl.FaisExportationDicoPerso(sortie, CtrlDicoPerso::ExportationXML, inconnu, &message));
    EXPECT_EQ(to_string(message), "Ce dictionnaire personnel n’est pas ouvert.");
    // The refusal must come before a single byte is written; for the path overload below, before
    // the file is created.
    EXPECT_EQ(sortie.Taille(), 0u);
    UniChemin const chemin(dossier.filePath("rien.xml"));
    EXPECT_FALSE(ctrl.FaisExportationDicoPerso(chemin, inconnu, &message));
    EXPECT_FALSE(std::filesystem::exists(dossier.filePath("rien.xml").toStdString()));

    nbk::TamponMemoire entree(nbk::ChaineN(u"zèbre\tNom\n"));
    ResultatImportationDicoPerso const r = ctrl.FaisImportationFlux(entree, inconnu);
    EXPECT_TRUE(r.DocumentRefuse());
    EXPECT_EQ(U8(r.ErreurDocument()), "Ce dictionnaire personnel n’est pas ouvert.");
    EXPECT_TRUE(ctrl.FaisImportationFichier(chemin, inconnu).DocumentRefuse());
}

TEST_F(CtrlEchange, ImportsIntoTheOpenDictionaryWithTheFormatGuessed)
{
    // An export of another dictionary, as XML and as tab-separated text.
    RechercheDicoPerso *source = &Ouvert({u"cerf-volant", u"dirigeable"});
    CtrlDicoPerso &ctrl = contexte.dicos;
    for (auto format : {CtrlDicoPerso::ExportationXML, CtrlDicoPerso::ExportationTabulee}) {
        nbk::TamponMemoire sortie;
        ASSERT_TRUE(ctrl.FaisExportationDicoPerso(sortie, format, source->Ident()));
        RechercheDicoPerso &d = Ouvert({u"avion"});
        // The export leaves the position after the last byte written. Without going back to the
        // start, the import would begin at the end of the data.
        sortie.PositionneAuDebut();
        ResultatImportationDicoPerso const r = ctrl.FaisImportationFlux(sortie, d.Ident());
        EXPECT_FALSE(r.DocumentRefuse()) << U8(r.ErreurDocument());
        // One word of its own plus the two of the source, whichever format carried them.
        EXPECT_EQ(Formes(d), (std::vector<std::string>{"avion", "cerf-volant", "dirigeable"})) << format;
        // Removes the target so that the next format starts from a new one; the source stays open
        // and is exported again.
        EXPECT_TRUE(ctrl.SupprimeDico(d.Ident(), false));
    }
    // From a file; a missing file is reported.
    UniChemin const chemin(dossier.filePath("export.xml"));
    ASSERT_TRUE(ctrl.FaisExportationDicoPerso(chemin, source->Ident()));
    // An empty target, so the list expected below holds nothing but the two imported words.
    RechercheDicoPerso &d = Ouvert({});
    EXPECT_FALSE(ctrl.FaisImportationFichier(chemin, d.Ident()).DocumentRefuse());
    EXPECT_EQ(Formes(d), (std::vector<std::string>{"cerf-volant", "dirigeable"}));
    EXPECT_TRUE(ctrl.FaisImportationFichier(UniChemin(dossier.filePath("absent.txt")), d.Ident()).DocumentRefuse());
}

TEST_F(CtrlEchange, MergesThreeVersionsOnStreams)
{
    essais::Memoire parent;
    auto p = Dico(parent, {u"avion", u"bateau", u"camion"});
    // Both versions are copies of the parent's bytes in new buffers. They share its identifier and
    // words, yet editing them leaves the parent's streams as they are, which a three-way merge
    // needs as its base.
    essais::Memoire gauche{essais::Tampon(Texte(*parent.binaire)), essais::Tampon(Texte(*parent.xml))};
    essais::Memoire droite{essais::Tampon(Texte(*parent.binaire)), essais::Tampon(Texte(*parent.xml))};
    {
        // The block ends the life of both editing objects before Merge reads their streams.
        RechercheDicoPerso g(contexte, fabrique);
        ASSERT_TRUE(g.Ouvre(gauche.Flux()));
        // Removes whichever entry is listed first, so the checks after the merge count the words
        // instead of naming the one that left.
        ASSERT_TRUE(g.SupprimerMot(g.DonneToutesLesEntrees()[0]));
        RechercheDicoPerso d(contexte, fabrique);
        ASSERT_TRUE(d.Ouvre(droite.Flux()));
        auto e = d.ConstruireNouveauMot(2, N(u"dirigeable"));
        e->_MetsCateg(1);
        e->AjouteTraitBooleen(111);
        ASSERT_TRUE(d.EnregistrerMot(e));
    }
    CtrlDicoPerso const &ctrl = contexte.dicos;
    essais::Memoire resultat;
    nbk::ChaineN message;
    ASSERT_TRUE(ctrl.Merge(parent.Flux(), gauche.Flux(), droite.Flux(), resultat.Flux(), &message)) << U8(message);
    RechercheDicoPerso fusion(contexte, fabrique);
    // Opened from the binary stream alone, the three other streams being null.
    ASSERT_TRUE(fusion.Ouvre(rdico::FluxDicoPerso{resultat.binaire, nullptr, nullptr, nullptr}));
    std::vector<std::string> formes = Formes(fusion);
    // Three words in the parent, one removed on the left, one added on the right: 3 - 1 + 1 = 3.
    EXPECT_EQ(formes.size(), 3u);
    EXPECT_NE(std::find(formes.begin(), formes.end(), "dirigeable"), formes.end());
    EXPECT_EQ(fusion.Ident(), p->Ident());

    // A damaged version: nothing is merged, and the message says why.
    for (auto *version : {&gauche, &droite}) {
        std::string octets = Texte(*version->binaire);
        // Keeps the first half of the bytes, so the start of the data is intact and the end is cut
        // off. The XML stream is present but empty.
        essais::Memoire abime{essais::Tampon(octets.substr(0, octets.size() / 2)), nullptr};
        abime.xml = std::make_shared<nbk::TamponMemoire>();
        essais::Memoire rien;
        rdico::FluxDicoPerso const flux = abime.Flux();
        bool const gaucheAbime = version == &gauche;
        // The damaged stream takes the place of its own side while the other side stays whole, so
        // both positions are tried.
        EXPECT_FALSE(ctrl.Merge(parent.Flux(), gaucheAbime ? flux : gauche.Flux(), gaucheAbime ? droite.Flux() : flux,
                                rien.Flux(), &message));
        EXPECT_NE(U8(message).find("La fusion des dictionnaires personnels a échoué"), std::string::npos);
        EXPECT_EQ(rien.binaire->Taille(), 0u);
    }
}

TEST_F(CtrlEchange, MergesFilesAndAServiceCopyAgainstAMissingParent)
{
    essais::Memoire m;
    UniChemin const cheminGauche(dossier.filePath("gauche.atq"));
    {
        RechercheDicoPerso g(contexte, fabrique);
        ASSERT_TRUE(g.Nouveau(cheminGauche, UniChemin(dossier.filePath("gauche.xml")), N(u"Mes mots")));
        auto e = g.ConstruireNouveauMot(2, N(u"avion"));
        e->_MetsCateg(1);
        e->AjouteTraitBooleen(111);
        ASSERT_TRUE(g.EnregistrerMot(e));
    }
    // The service's copy: another dictionary's bytes, its own words.
    auto droite = Dico(m, {u"bateau", u"camion"});
    CtrlDicoPerso const &ctrl = contexte.dicos;
    UniChemin const cheminResultat(dossier.filePath("fusion.atq"));
    nbk::ChaineN message;
    // The missing parent is accepted: without a base, words present on one side count as
    // additions, so those of both sides are expected in the result.
    ASSERT_TRUE(ctrl.Merge(UniChemin(dossier.filePath("absent.atq")), cheminGauche, *m.binaire, cheminResultat,
                           &message))
        << U8(message);
    RechercheDicoPerso fusion(contexte, fabrique);
    ASSERT_TRUE(fusion.Ouvre(cheminResultat, UniChemin(dossier.filePath("fusion.xml"))));
    std::vector<std::string> const formes = Formes(fusion);
    EXPECT_NE(std::find(formes.begin(), formes.end(), "avion"), formes.end());
    EXPECT_NE(std::find(formes.begin(), formes.end(), "camion"), formes.end());
    // Merge was given the .atq path alone, and still wrote the XML file beside it under the same
    // base name.
    EXPECT_TRUE(std::filesystem::exists(dossier.filePath("fusion.xml").toStdString()));

    // No left version, or a copy that is not a dictionary: nothing is merged.
    UniChemin const autre(dossier.filePath("autre.atq"));
    // The same absent file that was accepted as parent is refused as the left version.
    EXPECT_FALSE(ctrl.Merge(cheminGauche, UniChemin(dossier.filePath("absent.atq")), *m.binaire, autre, &message));
    EXPECT_NE(U8(message).find("La fusion des dictionnaires personnels a échoué"), std::string::npos);
    nbk::TamponMemoire pasUnDico(nbk::ChaineN(u"pas un dictionnaire"));
    EXPECT_FALSE(ctrl.Merge(cheminGauche, cheminGauche, pasUnDico, autre, &message));
    // An empty buffer is refused just like one holding unrelated text.
    EXPECT_FALSE(ctrl.Merge(cheminGauche, cheminGauche, nbk::TamponMemoire(), autre, &message));
    EXPECT_FALSE(std::filesystem::exists(dossier.filePath("autre.atq").toStdString()));
}

} // namespace
