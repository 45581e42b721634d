// A personal dictionary of real words with the real modules: French
// (Debian's wfrench), English (wamerican) and bilingual proper nouns, with the
// modules' categories, attributes, definitions and translations. Exported in both
// formats and imported into fresh dictionaries, entry for entry the same; then its
// binary file is damaged and the dictionary recovered from its archive, with the
// same words and identifier.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/persodicts/CreationInfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/ImportExportationDicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/text/IdentificateurMotUniversel.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace boutenbout {
namespace {

using IE = ImportExportationDicoPerso;
using Entree = std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso>;

// The shares taken in Remplis derive from this: 2000 * 9 / 20 = 900 French words and 2000 * 2 / 5
// = 800 English ones are asked for, which leaves at least 300 places for proper nouns.
constexpr std::size_t kNbMots = 2000;

std::vector<std::string> MotsDe(char const *chemin, std::size_t n, std::size_t pas)
{
    std::vector<std::string> mots;
    std::ifstream f(chemin);
    std::string ligne;
    for (std::size_t i = 0; std::getline(f, ligne) && mots.size() < n; ++i)
        if (i % pas == 0 && !ligne.empty() && ligne.find('\'') == std::string::npos)
            mots.push_back(ligne);
    return mots;
}

nbk::ChaineN NU8(std::string const &t)
{
    return nbk::ChaineN(t, nbk::ChaineN::kCodageUTF8);
}

std::string U8(nbk::ChaineN const &t)
{
    return to_string(UniChaine(t.Prete()));
}

// The key under which an entry is compared: language, form and category.
std::string Cle(rdico::InfoFormeCanoniqueDicoPerso const &e)
{
    // The identifier stays out of the key, so that the copies of an entry in two dictionaries meet
    // even when numbered differently. A French maison of category 1 gives 2|maison|1.
    return std::to_string(e.Langue()) + "|" + U8(e.Forme()) + "|" + std::to_string(e.Categ());
}

class DicoPersoEchangeBoutEnBout : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(Moteur::code, libparlance::kChargementReussi);
        dossier = std::make_unique<QTemporaryDir>();
        binaire = dossier->filePath("Mots.atq").toStdString();
        archive = dossier->filePath("Mots.xml").toStdString();
    }
    std::unique_ptr<rdico::RechercheDicoPerso> Dico()
    {
        return std::make_unique<rdico::RechercheDicoPerso>(*Moteur::contexte, fabrique);
    }
    // kNbMots words, the legal ones kept.
    void Remplis(rdico::RechercheDicoPerso &d)
    {
        std::vector<std::string> const francais = MotsDe("/usr/share/dict/french", kNbMots * 9 / 20, 151);
        std::vector<std::string> const anglais = MotsDe("/usr/share/dict/american-english", kNbMots * 2 / 5, 97);
        // Fewer words than asked are accepted, down to 800 French and 700 English; the proper
        // nouns make up the rest. These checks also keep the modulo by anglais.size() below from
        // dividing by zero.
        ASSERT_GE(francais.size(), kNbMots * 2 / 5);
        ASSERT_GE(anglais.size(), kNbMots * 7 / 20);
        rdico::ListeEntreesDicoPerso entrees;
        std::size_t n = 0;
        // Drops an entry silently when the list is full or the entry is not legal. The loops
        // advance n all the same, so the mix of categories and attributes does not depend on what
        // was dropped.
        auto ajoute = [&](Entree const &e) {
            if (entrees.Taille() < kNbMots && e->EstUneConfigLegale(nullptr))
                entrees.Ajoute(e);
        };
        // The periods 4, 3, 5 and 7 share no factor, so definitions, attribute and translations
        // spread over the four categories: n = 15 gives category 3, a definition and attribute
        // 801, but no translation.
        uint32_t const categsFR[] = {1, 2, 4, 3};
        for (std::string const &m : francais) {
            auto e = d.ConstruireNouveauMot(2, NU8(m));
            e->MetsCategEtInfere(categsFR[n % 4]);
            if (n % 3 == 0)
                e->MetsDefinition(eLangue::Francais, NU8("définition de « " + m + " » : https://fr.example.org//" + m));
            if (n % 5 == 0)
                e->AjouteTraitBooleen(801);
            // The English word need not translate m. The modulo wraps when fewer English words
            // than French were read: with 800 of them, n = 896 takes index 96.
            if (n % 7 == 0)
                e->MetsTraductions({IdentificateurMotUniversel(eLangue::Anglais, nbk::ChaineN(u"EN-1"),
                                                               UniChaine(anglais[n % anglais.size()], UniChaine::kCodageUTF8),
                                                               UniChaine(u"N"))});
            ajoute(e);
            ++n;
        }
        // n runs on from the French loop. Its remainder by 3 picks both the category and the
        // definition, so the English definitions go to entries of category 1.
        uint32_t const categsEN[] = {1, 2, 4};
        for (std::string const &m : anglais) {
            auto e = d.ConstruireNouveauMot(4, NU8(m));
            e->MetsCategEtInfere(categsEN[n % 3]);
            // The quotes, the bar and the tab are there because both export formats must carry
            // them through without splitting or changing the text.
            if (n % 3 == 0)
                e->MetsDefinition(eLangue::Anglais, NU8("a definition of \"" + m + "\" | with a bar\tand a tab"));
            if (n % 4 == 0)
                e->AjouteTraitBooleen(802);
            ajoute(e);
            ++n;
        }
        uint32_t const traits[] = {601, 611, 621, 641, 671};
        for (std::size_t i = 0; entrees.Taille() < kNbMots && i < francais.size(); ++i) {
            std::string nom = francais[i];
            // The first character exists, since MotsDe keeps no empty line; the cast to unsigned
            // char is needed because toupper is undefined for most negative values. The word
            // maison gives Maisonville.
            nom[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(nom[0])));
            auto e = d.ConstruireNouveauMot(6, NU8(nom + "ville"));
            e->MetsCategEtInfere(6);
            // One kind of name, chosen as the editor does: the others of the
            // exclusive group cleared.
            for (uint32_t t : traits)
                e->RetireValeurDuTrait(t);
            e->AjouteTraitBooleen(traits[i % 5]);
            e->MetsDefinition(eLangue::Francais, NU8("lieu-dit"));
            e->MetsDefinition(eLangue::Anglais, NU8("a place"));
            ajoute(e);
        }
        ASSERT_EQ(entrees.Taille(), kNbMots);
        d.DebuteOperationEnBloc();
        ASSERT_TRUE(d.EnregistrerMots(entrees));
        ASSERT_TRUE(d.TermineOperationEnBloc());
        uint32_t langues = 0;
        // One bit for each language: 2 sets 1, 4 sets 2 and any other, here 6, sets 4; together
        // they make 7.
        for (auto const &e : d.DonneToutesLesEntrees())
            langues |= 1u << (e->Langue() == 2 ? 0 : e->Langue() == 4 ? 1 : 2);
        ASSERT_EQ(langues, 7u); // the three languages
    }
    static void AttendsMemesEntrees(rdico::RechercheDicoPerso const &attendu, rdico::RechercheDicoPerso const &lu,
                                    char const *cas)
    {
        // Entries with the same key would overwrite one another here, and the size compared below
        // would then fall short.
        std::map<std::string, Entree> lues;
        for (auto const &e : lu.DonneToutesLesEntrees())
            lues[Cle(*e)] = e;
        auto const entrees = attendu.DonneToutesLesEntrees();
        EXPECT_EQ(lues.size(), entrees.Taille()) << cas;
        int differences = 0;
        for (auto const &e : entrees) {
            auto const trouve = lues.find(Cle(*e));
            if (trouve == lues.end()) {
                ADD_FAILURE() << cas << ": missing " << Cle(*e);
                continue;
            }
            // Each difference is counted, but only the first five are described; the check after
            // the loop still reports the total. Missing entries are reported apart and not
            // counted.
            if (!e->EquivalentSaufIdentificateur(*trouve->second) && ++differences <= 5)
                ADD_FAILURE() << cas << ": differs " << Cle(*e) << " definition «"
                              << U8(trouve->second->Definition(eLangue::Francais)) << "» / «"
                              << U8(e->Definition(eLangue::Francais)) << "»";
        }
        EXPECT_EQ(differences, 0) << cas;
    }

    std::shared_ptr<rdico::CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso> fabrique =
        std::make_shared<rdico::CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso>();
    std::unique_ptr<QTemporaryDir> dossier;
    std::string binaire;
    std::string archive;
};

TEST_F(DicoPersoEchangeBoutEnBout, RealWordsRoundTripAndComeBackFromTheArchive)
{
    auto d = Dico();
    ASSERT_TRUE(d->Nouveau(UniChemin(QString::fromStdString(binaire)), UniChemin(QString::fromStdString(archive)),
                           nbk::ChaineN(u"Mes mots réels")));
    Remplis(*d);
    // A copy, since d is released before the recovered identifier is compared with it.
    nbk::ChaineN const ident = d->Ident();

    for (IE::eTypeContenu contenu : {IE::ContenuTabule, IE::ContenuXML}) {
        UniChemin const fichier(dossier->filePath(contenu == IE::ContenuXML ? "export.xml" : "export.txt"));
        IE exportation(*Moteur::contexte, d.get());
        nbk::ChaineN erreur;
        ASSERT_TRUE(exportation.ExporteFichier(fichier, IE::CodageDefaut, contenu, &erreur)) << U8(erreur);

        auto lu = Dico();
        // The importing dictionary saves into memory, so the exported file is all that passes from
        // one dictionary to the other.
        auto sortie = std::make_shared<nbk::TamponMemoire>();
        ASSERT_TRUE(lu->Nouveau(rdico::FluxDicoPerso{nullptr, sortie, nullptr, nullptr}, nbk::ChaineN(u"Import")));
        IE importation(*Moteur::contexte, lu.get());
        // The content type is left to be guessed, so each pass also checks that the format just
        // written is recognised.
        ResultatImportationDicoPerso const r = importation.ImporteFichier(fichier, IE::CodageDefaut, IE::ContenuADeviner);
        EXPECT_FALSE(r.DocumentRefuse()) << U8(r.ErreurDocument());
        EXPECT_EQ(r.DonneNbTotalDeLignesInconnues(), 0) << U8(r.DonneLignesInconnues());
        EXPECT_EQ(importation.InfoImportation().Nom, nbk::ChaineN(u"Mes mots réels"));
        AttendsMemesEntrees(*d, *lu, contenu == IE::ContenuXML ? "XML" : "tab");
    }

    // The binary damaged: the dictionary comes back from its archive.
    d.reset();
    std::string octets;
    {
        std::ifstream f(binaire, std::ios::binary);
        octets.assign(std::istreambuf_iterator<char>(f), {});
    }
    // Keeps the first two thirds, 600 bytes of 900 for instance. The temporary stream closes at
    // the end of the statement, before the dictionary is opened.
    std::ofstream(binaire, std::ios::binary | std::ios::trunc) << octets.substr(0, octets.size() * 2 / 3);
    auto reference = Dico();
    auto recupere = Dico();
    nbk::ChaineN erreur;
    // Both paths are given: the cut binary, and the archive left whole from which the words must
    // come.
    ASSERT_TRUE(recupere->Ouvre(UniChemin(QString::fromStdString(binaire)), UniChemin(QString::fromStdString(archive)),
                                &erreur, true))
        << U8(erreur);
    EXPECT_FALSE(recupere->RecuperationIncomplete()) << U8(recupere->RapportRecuperation()->DonneLignesInconnues());
    EXPECT_EQ(recupere->Ident(), ident);
    EXPECT_EQ(recupere->NombreDeMots(), kNbMots);
    EXPECT_TRUE(std::filesystem::exists(binaire + ".bak"));
    // The same words as the export read back.
    ASSERT_TRUE(reference->Nouveau(rdico::FluxDicoPerso{nullptr, std::make_shared<nbk::TamponMemoire>(), nullptr, nullptr},
                                   nbk::ChaineN(u"Référence")));
    // d is gone, so the comparison uses the XML export, written in the second pass of the loop and
    // already compared with d entry for entry.
    IE importation(*Moteur::contexte, reference.get());
    importation.ImporteFichier(UniChemin(dossier->filePath("export.xml")), IE::CodageDefaut, IE::ContenuXML);
    AttendsMemesEntrees(*reference, *recupere, "recovered");
}

} // namespace
} // namespace boutenbout
