// The transformer as the encyclopedia drives it: the staged library loaded by
// file name, its two language flags taken from the preferences of an engine
// started on the staged modules (the languages of QUORVEL_ESSAI_LANGUES, "fr",
// "en" or both when unset), then each downloaded page through the address
// tests, the page slot and the filter, in the controller's order.

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QUrl>

#include "libarticleparser/ArticleParser.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/personal/ContextePersoImpl.h"

namespace {

// Each language owns the bit at its enum value; InitLib receives the languages as such a mask.
constexpr uint32_t kBitFrancais = 1u << static_cast<int>(eLangue::Francais);
constexpr uint32_t kBitAnglais = 1u << static_cast<int>(eLangue::Anglais);

// Looks for the two codes anywhere in the variable, so "fr en" and "fr,en" ask for the same
// languages. A value with neither code gives 0, and no language is requested.
uint32_t LanguesDemandees()
{
    char const *valeur = std::getenv("QUORVEL_ESSAI_LANGUES");
    // getenv returns null for an unset variable, from which a std::string must not be built.
    std::string const langues = valeur == nullptr ? "fr en" : valeur;
    uint32_t masque = 0;
    if (langues.find("fr") != std::string::npos)
        masque |= kBitFrancais;
    if (langues.find("en") != std::string::npos)
        masque |= kBitAnglais;
    return masque;
}

// The engine, started once for the program on the languages asked for: only
// those modules are loaded, so only those languages are active.
class Moteur : public ::testing::Environment {
public:
    // Runs once before the first test. The result is only stored here; the fixture asserts it, so
    // a failed start is reported by each test that needs the engine.
    void SetUp() override
    {
        contexte = libparlance::AlloueContextePerso();
        code = libparlance::InitLib(*contexte, typPlateformeLinux, LanguesDemandees(), true, &erreurs, true, true,
                                    false);
    }
    // The context is released between the two library calls, so its destructor has run before
    // DechargeLib.
    void TearDown() override
    {
        libparlance::FinaliseLib();
        contexte.reset();
        libparlance::DechargeLib();
    }

    // Static because googletest owns the environment object, and the tests reach the context and
    // the result through the class name.
    static inline std::unique_ptr<ContextePerso> contexte;
    // Starts as an error, so the fixture's check fails if SetUp did not get as far as InitLib.
    static inline libparlance::ErreurChargement code = libparlance::kErreurModuleRefuse;
    static inline libparlance::TableErreursChargement erreurs;
};

::testing::Environment *const moteur = ::testing::AddGlobalTestEnvironment(new Moteur);

// What the encyclopedia does with a downloaded page.
enum class Issue { Navigateur, Article, Image, Bloquee };

// Gives the outcomes readable names in failure messages. The switch has no default, and the last
// return answers for a value outside the enum.
char const *Nom(Issue issue)
{
    switch (issue) {
    case Issue::Navigateur:
        return "opened outside";
    case Issue::Article:
        return "article";
    case Issue::Image:
        return "image page";
    case Issue::Bloquee:
        return "blocked";
    }
    return "?";
}

// The title goes into both the title element and the heading; corps is inserted as markup, which
// lets a row add the category or portal link that the filter is to find.
std::string Article(std::string const &titre, std::string const &corps)
{
    return "<!DOCTYPE html><html><head><meta charset=\"UTF-8\"/><title>" + titre +
           "</title></head><body><h1 id=\"firstHeading\" class=\"firstHeading\">" + titre + "</h1>" + corps +
           "</body></html>";
}

// A file history row in the cell order TransformePageImage walks: label, dated link, a cell it
// skips, dimensions, author. \xC3\x97 is the multiplication sign in UTF-8. The empty cell has to
// stay, as the reader counts it on its way to the dimensions.
std::string PageFichier(std::string const &image)
{
    return "<html><head></head><body><table><tr class=\"filehistory-selected\"><td>actuel</td><td><a href=\"" + image +
           "\">12 mai 2021</a></td><td></td><td>1 024 \xC3\x97 768</td><td>Jean</td></tr></table></body></html>";
}

// Each test gets a new fixture and so a new loader, while the engine is shared through Moteur.
class LanguesEncyclopedie : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here skips the test body, but googletest still calls TearDown; t may
        // then be null, hence the check there.
        ASSERT_EQ(Moteur::code, libparlance::kChargementReussi);
        ASSERT_TRUE(chargeur.EstDisponible()) << chargeur.DonneErreur().toStdString();
        t = chargeur.Table();
        p = chargeur.Poignee();
        // As the encyclopedia does once it has its table.
        PrefsLing const &prefs = Moteur::contexte->DonnePrefsPrivees();
        // The flags come from the engine's preferences, not from the variable, so the tests also
        // cover the way from loaded modules to active languages.
        francais = prefs.LangueEstActive(eLangue::Francais);
        anglais = prefs.LangueEstActive(eLangue::Anglais);
        t->MetsLangueFrancaiseActive(p, francais);
        t->MetsLangueAnglaiseActive(p, anglais);
    }
    void TearDown() override
    {
        // The flags are the library's, shared by every table: the next test
        // starts from the loaded state.
        if (t != nullptr) {
            t->MetsLangueFrancaiseActive(p, false);
            t->MetsLangueAnglaiseActive(p, false);
        }
    }

    // The controller's order: the address tests, then the page slot, then the
    // filter on the title of the address.
    Issue Montre(std::string const &adresse, std::string const &page, std::string const &prefixe,
                 std::string *resultat = nullptr)
    {
        UniChaine const a(QString::fromStdString(adresse));
        char *texte = nullptr;
        // An address that passes neither test returns at once as opened outside, without reaching
        // the filter.
        if (t->EstUrlFichier(p, a))
            texte = t->TransformePageImage(p, page.c_str(), adresse.c_str(), prefixe.c_str(), "Chat");
        else if (t->EstUrlArticle(p, a))
            texte = t->InsereBlocEnTete(p, page.c_str(), adresse.c_str());
        else
            return Issue::Navigateur;
        // EXPECT and not ASSERT, because a fatal assertion needs a function returning void. The
        // code below therefore has to cope with a null text.
        EXPECT_NE(texte, nullptr) << adresse;
        bool const image = t->EstUrlFichier(p, a);
        // The text is copied before its buffer is released on the next line.
        if (texte != nullptr && resultat != nullptr)
            *resultat = texte;
        delete[] texte;
        // The filter is given the title in the form it has in an address: "Éducation sexuelle"
        // becomes "%C3%89ducation_sexuelle".
        QString titre = QString(t->DonneTitrePourUrl(p, a)).replace(u' ', u'_');
        std::string const titreAdresse = QString::fromUtf8(QUrl::toPercentEncoding(titre, "_")).toStdString();
        // The filter reads the page as downloaded, not the transformed text.
        if (t->EstArticleBloque(p, titreAdresse.c_str(), page.c_str()))
            return Issue::Bloquee;
        return image ? Issue::Image : Issue::Article;
    }

    ChargeurArticleParser chargeur{QString::fromLocal8Bit(qgetenv("QUORVEL_APP_DIR"))};
    ArticleParser const *t = nullptr;
    PoigneeArticleParser *p = nullptr;
    bool francais = false;
    bool anglais = false;
};

// Checks both directions: a requested language is active, and one that was not requested is
// inactive.
TEST_F(LanguesEncyclopedie, LesModulesDonnentLesLangues)
{
    uint32_t const demandees = LanguesDemandees();
    EXPECT_EQ(francais, (demandees & kBitFrancais) != 0);
    EXPECT_EQ(anglais, (demandees & kBitAnglais) != 0);
}

// Each row gives the outcome expected while its edition is active. The rows cover plain articles,
// blocked categories in plain and percent-encoded form, a blocked portal, exempt titles that carry
// a blocked category, and pictures with and without a thumbnail.
TEST_F(LanguesEncyclopedie, PagesDesDeuxEditions)
{
    std::string const media = "https://upload.wikimedia.org/wikipedia/commons/a/ab/";
    std::string const fichierFr = "https://fr.wikipedia.org/wiki/Fichier:";
    std::string const fichierEn = "https://en.wikipedia.org/wiki/File:";
    struct Ligne {
        char const *nom;
        bool francaise;
        std::string adresse;
        std::string page;
        // The outcome when the row's language is active; otherwise the loop expects the page to be
        // opened outside.
        Issue active;
    } const lignes[] = {
        {"article fr", true, "https://fr.wikipedia.org/wiki/Chat", Article("Chat", "<p>Le chat.</p>"), Issue::Article},
        {"article en", false, "https://en.wikipedia.org/wiki/Cat", Article("Cat", "<p>The cat.</p>"), Issue::Article},
        {"categorie bloquee en francais", true, "https://fr.wikipedia.org/wiki/Film_X",
         Article("Film X", "<a href=\"/wiki/Cat\xC3\xA9gorie:Film_pornographique\">c</a>"), Issue::Bloquee},
        {"categorie bloquee en francais encodee", true, "https://fr.wikipedia.org/wiki/Film_X",
         Article("Film X", "<a href=\"/wiki/Cat%C3%A9gorie:Film_pornographique\">c</a>"), Issue::Bloquee},
        {"categorie bloquee en anglais", false, "https://en.wikipedia.org/wiki/Film_X",
         Article("Film X", "<a href=\"/wiki/Category:Pornographic_films\">c</a>"), Issue::Bloquee},
        {"portail bloque", true, "https://fr.wikipedia.org/wiki/Autre",
         Article("Autre", "<a href=\"/wiki/Portail:Pornographie\">p</a>"), Issue::Bloquee},
        {"article exempt", true, "https://fr.wikipedia.org/wiki/%C3%89ducation_sexuelle",
         Article("\xC3\x89" "ducation sexuelle", "<a href=\"/wiki/Cat%C3%A9gorie:Pornographie\">c</a>"),
         Issue::Article},
        {"exempt en", false, "https://en.wikipedia.org/wiki/Sex_education",
         Article("Sex education", "<a href=\"/wiki/Category:Pornography\">c</a>"), Issue::Article},
        {"svg fr", true, fichierFr + "Carte.svg", PageFichier(media + "Carte.svg"), Issue::Image},
        {"tiff en", false, fichierEn + "Scan.tif", PageFichier(media + "Scan.tif"), Issue::Image},
        {"jpeg fr", true, fichierFr + "Chat.jpg", PageFichier(media + "Chat.jpg"), Issue::Image},
        {"jpeg en", false, fichierEn + "Cat.jpg", PageFichier(media + "Cat.jpg"), Issue::Image},
    };
    for (Ligne const &l : lignes) {
        // With only "fr" requested, the English rows all expect Navigateur, including those whose
        // page would be blocked.
        bool const editionActive = l.francaise ? francais : anglais;
        Issue const attendue = editionActive ? l.active : Issue::Navigateur;
        std::string resultat;
        Issue const issue = Montre(l.adresse, l.page, l.francaise ? fichierFr : fichierEn, &resultat);
        // One side is a std::string so that the texts are compared; two char pointers would be
        // compared by address.
        EXPECT_EQ(Nom(issue), std::string(Nom(attendue))) << l.nom;
        // The language tests answer whatever the flags.
        UniChaine const a(QString::fromStdString(l.adresse));
        EXPECT_EQ(t->EstUrlFrancaise(p, a), l.francaise) << l.nom;
        EXPECT_EQ(t->EstUrlAnglaise(p, a), !l.francaise) << l.nom;
        // These checks follow the actual outcome, so a wrong one is reported above without a
        // second failure about the text. The function name shows that the page script was
        // inserted.
        if (issue == Issue::Article) {
            EXPECT_NE(resultat.find("global.MarquerLiensExternes"), std::string::npos) << l.nom;
        }
        if (issue == Issue::Image) {
            // The literal is split after \x99 because a hexadecimal escape takes in all the hex
            // digits that follow, and the "a" of "article" is one. The label follows the language
            // of the address.
            EXPECT_NE(resultat.find(l.francaise ? "Image de l\xE2\x80\x99" "article" : "Image from article"),
                      std::string::npos)
                << l.nom;
        }
    }
}

} // namespace
