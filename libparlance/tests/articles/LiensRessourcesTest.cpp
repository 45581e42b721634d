// What the links of a page say: rectangles, bubbles, encoded fragments, the
// display files and the resources of a language, with hostile values.

#include <gtest/gtest.h>

#include <QUrl>

#include <filesystem>
#include <fstream>
#include <string>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/tests/fixture/FauxMoteur.h"
#include "libparlance/tests/fixture/RenduArticle.h"

namespace {

using O = XMLGenerateurOuvrage;
using ::testing::NiceMock;

// Turns the text into UTF-8, so that expected values can be ordinary literals and failures print
// readably.
std::string U8Lien(UniChaine const &t)
{
    return fixture::EnUTF8Rendu(t);
}

// Stands in for the French language module. NiceMock keeps quiet about calls for which the tests
// set no expectation.
class ModuleRessources : public NiceMock<fixture::ModuleFake> {
public:
    ModuleRessources() { ON_CALL(*this, DonneLangue()).WillByDefault(::testing::Return(eLangue::Francais)); }
    UniChemin DonneCheminRessources() override { return UniChemin(u"/donnees/LingFR/Ressources", -1); }
};

// Puts the fake module in the registry that the code under test consults, so that the code fr
// leads to a resource folder. No module is added for en.
class LiensRessources : public ::testing::Test {
protected:
    void SetUp() override { DonneRegistreModulesDeLangue()->modules.push_back(&module); }
    // The registry outlives the test and holds a bare pointer to a member of this fixture. Without
    // this removal, later tests would follow a pointer to a destroyed module.
    void TearDown() override { std::erase(DonneRegistreModulesDeLangue()->modules, &module); }
    ModuleRessources module;
};

TEST(InfoCoordonnees, AllFourOrNothing)
{
    // With one key missing, the other three are ignored and all four values are 0. With all four
    // present, each is read on its own: abc gives 0, 4x gives 4 from its leading digit, and a
    // number too large for an int stops at the nearest limit.
    struct Cas {
        char const *nom;
        ParametresLien parametres;
        int x, y, l, h;
    } const kCas[] = {
        {"complet", {{"coordonnayX", "10"}, {"coordonnayY", "-20"}, {"largeur", "300"}, {"hauteur", "40"}}, 10, -20,
         300, 40},
        {"sansHauteur", {{"coordonnayX", "10"}, {"coordonnayY", "20"}, {"largeur", "300"}}, 0, 0, 0, 0},
        {"nonNumerique", {{"coordonnayX", "abc"}, {"coordonnayY", "%zz"}, {"largeur", ""}, {"hauteur", "4x"}}, 0, 0, 0,
         4},
        {"enorme",
         {{"coordonnayX", "99999999999999999999"}, {"coordonnayY", "-99999999999999999999"}, {"largeur", "1"},
          {"hauteur", "1"}},
         2147483647, -2147483647 - 1, 1, 1},
        {"vide", {}, 0, 0, 0, 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        O::InfoCoordonnees const i = O::DonneInfoCoordonnees(c.parametres);
        EXPECT_EQ(i.X(), c.x);
        EXPECT_EQ(i.Y(), c.y);
        EXPECT_EQ(i.Width(), c.l);
        EXPECT_EQ(i.Height(), c.h);
    }
}

TEST(InfoLienPhylactere, TypesWidthsAndSelection)
{
    // Holds the full set of required keys, with an empty type that each row replaces in its own
    // copy. The position 5 comes back as the mask of admissible positions.
    ParametresLien base{{"coordonnayX", "1"}, {"coordonnayY", "2"}, {"largeur", "3"},   {"hauteur", "4"},
                        {"position", "5"},    {"elementId", "e<1>"}, {"typePhylactere", ""}};
    // The type's name decides the content, the width and whether the node gets selected. Names are
    // compared with case, so Marque is unknown and gives ptcAucun with the default width, as does
    // any other unlisted text in the table.
    struct Cas {
        char const *type;
        O::ePhylactereTypeContenu attendu;
        O::InfoLienPhylactere::ePhylactereLargeur largeur;
        bool selection;
    } const kCas[] = {
        {"locutionAugmentee", O::ptcLocutionAugmentee, O::InfoLienPhylactere::plLarge, false},
        {"phonetiqueNonTrouvee", O::ptcPhonetiqueNonTrouvee, O::InfoLienPhylactere::plLarge, false},
        {"traductionMultiMots", O::ptcTraductionMultiMots, O::InfoLienPhylactere::plEtroit, true},
        {"definitionSens", O::ptcDefinitionSens, O::InfoLienPhylactere::plEtroit, true},
        {"definitionsMultiples", O::ptcDefinitionsMultiples, O::InfoLienPhylactere::plEtroit, true},
        {"defsOuLocsSurlignees", O::ptcDefsOuLocsSurlignees, O::InfoLienPhylactere::plEtroit, false},
        {"explicationSansTraduction", O::ptcExplicationSansTraduction, O::InfoLienPhylactere::plMoyen, false},
        {"marque", O::ptcMarque, O::InfoLienPhylactere::plDefaut, false},
        {"Marque", O::ptcAucun, O::InfoLienPhylactere::plDefaut, false},
        {"%00<script>", O::ptcAucun, O::InfoLienPhylactere::plDefaut, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.type);
        ParametresLien p = base;
        p["typePhylactere"] = c.type;
        O::InfoLienPhylactere const info = O::DonneInfoLienPhylactere(p);
        EXPECT_EQ(info.TypeContenu(), c.attendu);
        EXPECT_EQ(info.DonneLargeur(), c.largeur);
        EXPECT_EQ(info.DoitSelectionnerNoeud(), c.selection);
        EXPECT_EQ(info.MasquePositionsAdmissibles(), 5);
        // The identifier is returned as it came, with < and > not escaped.
        EXPECT_EQ(U8Lien(info.Identificateur()), "e<1>");
        // indexLoc is absent from these parameters, and an absent index reads as 0.
        EXPECT_EQ(info.IndexLocution(), 0);
    }
    ParametresLien incomplet = base;
    // Without elementId the rectangle is not read, so X is 0 although coordonnayX says 1. The
    // optional keys do not depend on it: the index 3 and the position -2 are still read, and a
    // typeSection that is no number gives 0.
    incomplet.erase("elementId");
    incomplet.insert({{"indexLoc", "3"}, {"typeSection", "x"}, {"positionLoc", "-2"}});
    O::InfoLienPhylactere const info = O::DonneInfoLienPhylactere(incomplet);
    EXPECT_EQ(info.X(), 0);
    EXPECT_EQ(info.TypeContenu(), O::ptcAucun);
    EXPECT_EQ(info.IndexLocution(), 3);
    EXPECT_EQ(info.TypeSection(), 0);
    EXPECT_EQ(info.PosLocution(), -2);
    EXPECT_FALSE(info.APlusieursFragmentsEncodays());
    O::InfoLienPhylactere plusieurs;
    // A comma inside the fragment is what marks several of them.
    plusieurs.MetsFragmentEncodayMotEncoday(UniChaine(u"a,b"));
    EXPECT_TRUE(plusieurs.APlusieursFragmentsEncodays());
}

TEST(FragmentEncoday, NestedParametersByType)
{
    // As the page's query string gives them, decoded once.
    ParametresLien const p{{"parametresContenu", "fragments=ab%252Ccd&leFragment=zz"},
                           {"parametresGenerateur", "leFragment=x%2520y"}};
    // For multiple definitions the value is the fragments key inside parametresContenu, and the
    // leFragment beside it is ignored. Two decodings remain: ab%252Ccd becomes ab%2Ccd when the
    // inner string is split, then ab,cd.
    EXPECT_EQ(U8Lien(O::TrouveFragmentEncoday(p, O::ptcDefinitionsMultiples)), "ab,cd");
    // The other type takes leFragment from parametresGenerateur, not the zz in parametresContenu:
    // x%2520y becomes x%20y, then x y.
    EXPECT_EQ(U8Lien(O::TrouveFragmentEncoday(p, O::ptcMarque)), "x y");
    EXPECT_TRUE(O::TrouveFragmentEncoday({}, O::ptcMarque).EstVide());
    // Broken percent signs hold no leFragment key, so the result is empty, as when the parameter
    // is missing.
    EXPECT_TRUE(O::TrouveFragmentEncoday({{"parametresGenerateur", "%%%"}}, O::ptcMarque).EstVide());
    EXPECT_EQ(O::DonneLangueGenerationContenu({{"langue", "en"}}), eLangue::Anglais);
    // An unknown code and a missing one give the same Invalide, so a caller cannot tell them
    // apart.
    EXPECT_EQ(O::DonneLangueGenerationContenu({{"langue", "xx"}}), eLangue::Invalide);
    EXPECT_EQ(O::DonneLangueGenerationContenu({}), eLangue::Invalide);
}

TEST_F(LiensRessources, ResourcePathsStayInsideTheLanguageFolder)
{
    // An empty expected text means the link is refused. A relative path is tidied first, so
    // ./images//./chat.png becomes images/chat.png; one that climbs out is refused, even from the
    // middle, as images/../../x does. An outside address needs no language, but must have http or
    // https in any case, a host and no blank.
    struct Cas {
        char const *nom;
        ParametresLien parametres;
        char const *attendu;
    } const kCas[] = {
        {"simple", {{"langue", "fr"}, {"cheminRelatif", "images/chat.png"}},
         "file:///donnees/LingFR/Ressources/images/chat.png"},
        {"normalise", {{"langue", "fr"}, {"cheminRelatif", "./images//./chat.png"}},
         "file:///donnees/LingFR/Ressources/images/chat.png"},
        {"remonte", {{"langue", "fr"}, {"cheminRelatif", "../../etc/passwd"}}, ""},
        {"remonteAuMilieu", {{"langue", "fr"}, {"cheminRelatif", "images/../../x"}}, ""},
        {"absolu", {{"langue", "fr"}, {"cheminRelatif", "/etc/passwd"}}, ""},
        {"controle", {{"langue", "fr"}, {"cheminRelatif", std::string("a\0b", 3)}}, ""},
        {"vide", {{"langue", "fr"}, {"cheminRelatif", ""}}, ""},
        {"sansModule", {{"langue", "en"}, {"cheminRelatif", "a.png"}}, ""},
        // A code of no language is no resource, even with an outside address.
        {"langueInconnue", {{"langue", "zz"}, {"cheminRelatif", "a.png"}, {"urlExterne", "https://x.org/a"}}, ""},
        {"web", {{"urlExterne", "https://exemple.org/son.mp3"}}, "https://exemple.org/son.mp3"},
        {"webMajuscules", {{"urlExterne", "HTTP://exemple.org/a"}}, "HTTP://exemple.org/a"},
        {"fichierLocal", {{"urlExterne", "/etc/passwd"}}, ""},
        {"schemaFichier", {{"urlExterne", "file:///etc/passwd"}}, ""},
        {"javascript", {{"urlExterne", "javascript:alert(1)"}}, ""},
        {"sansHote", {{"urlExterne", "https:///x"}}, ""},
        {"blanc", {{"urlExterne", "https://a b"}}, ""},
        {"rien", {}, ""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(U8Lien(O::DonneCheminRessourceAvecParametresDeLien(c.parametres)), c.attendu);
    }
}

TEST_F(LiensRessources, QorvdicoResourceLinks)
{
    // The scheme may be in any case, but the action must be ressource. The path is judged after
    // decoding: img%2Fa.png is accepted as img/a.png, and ..%2F..%2Fsecret is refused like its
    // plain form. A link that leads to no resource answers false, not true with an empty path.
    struct Cas {
        char const *url;
        bool ressource;
        char const *chemin;
    } const kCas[] = {
        {"qorvdico:?action=ressource&langue=fr&cheminRelatif=img%2Fa.png", true,
         "file:///donnees/LingFR/Ressources/img/a.png"},
        {"qorvdico:?action=ressource&langue=fr&cheminRelatif=..%2F..%2Fsecret", false, ""},
        {"qorvdico:?action=autre&langue=fr&cheminRelatif=a.png", false, ""},
        {"QORVDICO:?action=ressource&langue=fr&cheminRelatif=a.png", true, "file:///donnees/LingFR/Ressources/a.png"},
        {"https://x.org/?action=ressource&langue=fr&cheminRelatif=a.png", false, ""},
        {"qorvdico:?action=ressource&langue=zz&cheminRelatif=a.png&urlExterne=https%3A%2F%2Fx.org", false, ""},
        {"qorvdico:?action=ressource&urlExterne=https%3A%2F%2Fx.org%2Fa", true, "https://x.org/a"},
        {"qorvdico:", false, ""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.url);
        // A new path for each row, so that an address left by an earlier link cannot pass for this
        // one's.
        UniChemin chemin;
        EXPECT_EQ(O::EstLienRessourceQorvDico(QUrl(QString::fromUtf8(c.url)), &chemin), c.ressource);
        EXPECT_EQ(U8Lien(chemin), c.chemin);
        // The path is optional: with a null pointer the answer must be the same.
        EXPECT_EQ(O::EstLienRessourceQorvDico(QUrl(QString::fromUtf8(c.url)), nullptr), c.ressource);
    }
}

TEST(FichiersInfobulle, PathsAndTheVariablesFirst)
{
    std::filesystem::path const dossier = std::filesystem::temp_directory_path() / "quorvel_infobulle_essai";
    std::filesystem::create_directories(dossier / "infobulle");
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // anything reads it.
    std::ofstream(dossier / "infobulle" / "_variables_infobulle.css") << ":root{--a:1}";
    std::ofstream(dossier / "infobulle" / "infobulle.css") << "p{color:red}";
    {
        // Makes the folder above the display folder for the length of this block. The object is
        // gone before the folder is deleted below.
        fixture::DossierAffichageTemporaire const temporaire(UniChemin(UniChaine(dossier.string(), UniChaine::kCodageUTF8)));
        // The path is put together without looking for the file: this test never creates
        // infobulle.xsl.
        EXPECT_EQ(U8Lien(O::DonneCheminCompletFichierXSLInfobulle()), (dossier / "infobulle" / "infobulle.xsl").string());
        EXPECT_EQ(U8Lien(O::DonneDossierDeBaseInfobulle()), (dossier / "infobulle").string());
        // The two files are joined with nothing between them, the variables in front.
        EXPECT_EQ(U8Lien(UniChaine(O::DonneContenuFichiersCSSInfobulle())), ":root{--a:1}p{color:red}");
        // A missing style file adds nothing and is no error. The shorter result also shows that
        // the files are read again at each call, not kept from the first.
        std::filesystem::remove(dossier / "infobulle" / "infobulle.css");
        EXPECT_EQ(U8Lien(UniChaine(O::DonneContenuFichiersCSSInfobulle())), ":root{--a:1}");
    }
    std::filesystem::remove_all(dossier);
}

} // namespace
