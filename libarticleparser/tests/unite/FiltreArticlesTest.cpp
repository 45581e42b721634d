// Pages written here against small lists compiled for the test, then the
// shipped lists themselves.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "EssaisArticleParser.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"

namespace {

using articleparser::ListeCompilee;

ListeCompilee Compile(std::vector<std::u16string> mots)
{
    std::sort(mots.begin(), mots.end());
    nbk::ListeT<nbk::ChaineN> liste;
    for (auto const &m : mots)
        liste.Ajoute(nbk::ChaineN(std::u16string_view(m)));
    nbk::CompilateurAutomateAcycliqueMin compilateur(std::move(liste), 0, 64);
    ListeCompilee l;
    l.tampon = std::make_unique<nbk::TamponMemoire>(256);
    compilateur.FormeCompactay(*l.tampon);
    l.automate = std::make_unique<nbk::AutomateAcycliqueMin>(l.tampon.get(), 0);
    return l;
}

std::u16string const kLongue(401, u'x');

class FiltreArticles : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto &etat = articleparser::Etat();
        std::swap(gardeCategories, etat.categories);
        std::swap(gardeExemptes, etat.titresExemptes);
        etat.categories = Compile({u"Category:Porno", u"Category:Film_%C3%A9rotique", u"Category:" + kLongue});
        etat.titresExemptes = Compile({u"Sexologie", u"%C3%89ducation_sexuelle", kLongue});
    }
    void TearDown() override
    {
        auto &etat = articleparser::Etat();
        std::swap(gardeCategories, etat.categories);
        std::swap(gardeExemptes, etat.titresExemptes);
    }
    ListeCompilee gardeCategories;
    ListeCompilee gardeExemptes;
};

std::string Page(std::string const &titre, std::string const &corps)
{
    std::string page = "<html><head><title>t</title></head><body>";
    if (!titre.empty())
        page += "<h1 id=\"firstHeading\" class=\"firstHeading\">" + titre + "</h1>";
    return page + corps + "</body></html>";
}

bool Bloque(std::string const &titre, std::string const &page)
{
    return articleparser::EstArticleBloque(nullptr, titre.c_str(), page.c_str());
}

TEST_F(FiltreArticles, TableDesPages)
{
    std::string const lienPorno = "<a href=\"/wiki/Category:Porno\" title=\"x\">p</a>";
    struct {
        char const *nom;
        std::string titre;
        std::string page;
        bool bloque;
    } const lignes[] = {
        {"page vide", "Chat", "", false},
        {"sans rien", "Chat", Page("Chat", "<p>Le chat</p>"), false},
        {"categorie bloquee", "Chat", Page("Chat", lienPorno), true},
        {"categorie en francais, e en clair", "Chat", Page("Chat", "<a href=\"/wiki/Catégorie:Porno\">p</a>"), true},
        {"categorie en francais, e encode", "Chat", Page("Chat", "<a href=\"/wiki/Cat%C3%A9gorie:Porno\">p</a>"),
         true},
        {"categorie en francais, e encode en minuscules", "Chat",
         Page("Chat", "<a href=\"/wiki/Cat%c3%a9gorie:Film_%C3%A9rotique\">p</a>"), true},
        {"autre espace de noms", "Chat", Page("Chat", "<a href=\"/wiki/Kategorie:Porno\">p</a>"), false},
        {"casse du namespace", "Chat", Page("Chat", "<a href=\"/wiki/category:Porno\">p</a>"), false},
        {"categorie non listee", "Chat", Page("Chat", "<a href=\"/wiki/Category:Chats\">p</a>"), false},
        {"titre exempt par l'en-tete", "Chat", Page("Sexologie", lienPorno), false},
        {"titre exempt, accent encode", "Chat", Page("Éducation sexuelle", lienPorno), false},
        {"titre de l'appelant sans en-tete", "Sexologie", "<html><body>" + lienPorno + "</body></html>", false},
        {"en-tete sans attribut ni texte: le suivant compte", "Chat",
         "<h1 id=\"firstHeading\"></h1><h1 id=\"firstHeading\" class=\"x\">Sexologie</h1>" + lienPorno, false},
        {"en-tete avant le titre de l'appelant", "Sexologie", Page("Autre", lienPorno), true},
        {"portail en clair", "Chat", Page("Chat", "<!-- Portail:Pornographie -->"), true},
        {"portail en majuscules", "Chat", Page("Chat", "PORTAIL:SEXUALITÉ_ET_SEXOLOGIE"), true},
        {"portail encode", "Chat", Page("Chat", "<a href=\"/wiki/Portail:Sexualit%C3%A9_et_sexologie\">s</a>"), true},
        {"portail encode en minuscules", "Chat", Page("Chat", "portail:sexualit%c3%a9_et_sexologie"), true},
        {"portail exempt", "Chat", Page("Sexologie", "Portail:Pornographie"), false},
        {"portail au premier octet", "Chat", "Portail:Pornographie", true},
        {"portail tronque devant", "Chat", "ortail:Pornographie", false},
        {"portail coupe a la fin", "Chat", "Portail:Pornographi", false},
        {"titre de plus de 400: n'exempte pas", std::string(401, 'x'),
         "<html><body>" + lienPorno + "</body></html>", true},
        {"categorie de plus de 400: ne bloque pas", "Chat",
         Page("Chat", "<a href=\"/wiki/Category:" + std::string(401, 'x') + "\">p</a>"), false},
        {"guillemet non ferme", "Chat", Page("Chat", "<a href=\"/wiki/Category:Porno>p</a>"), false},
        {"NUL: la page s'arrete", "Chat", std::string("<p>a</p>\0Portail:Pornographie", 30), false},
    };
    for (auto const &l : lignes)
        EXPECT_EQ(Bloque(l.titre, l.page), l.bloque) << l.nom;
}

TEST_F(FiltreArticles, EntreesDegenerees)
{
    EXPECT_FALSE(articleparser::EstArticleBloque(nullptr, nullptr, nullptr));
    EXPECT_FALSE(Bloque("\xC3", "<h1 id=\"firstHeading\">\xED\xA0\x80</h1>\xFF\xFE"));
    std::string beaucoup;
    for (int i = 0; i < 100000; ++i)
        beaucoup += "<a href=\"/wiki/Category:C" + std::to_string(i) + "\">c</a>";
    EXPECT_FALSE(Bloque("Chat", Page("Chat", beaucoup)));
    EXPECT_TRUE(Bloque("Chat", Page("Chat", beaucoup + "<a href=\"/wiki/Category:Porno\">p</a>")));
    EXPECT_FALSE(Bloque("Chat", std::string(16 << 20, 'a')));
}

// The lists the library carries: one entry of each is found.
TEST(ListesLivrees, UneEntreeDeChacune)
{
    ListeCompilee const categories =
        articleparser::OuvreListe(articleparser::OctetsCategoriesBloquees(), articleparser::TailleCategoriesBloquees());
    ListeCompilee const exemptes =
        articleparser::OuvreListe(articleparser::OctetsTitresExemptes(), articleparser::TailleTitresExemptes());
    ASSERT_TRUE(categories.automate);
    ASSERT_TRUE(exemptes.automate);
    EXPECT_TRUE(categories.automate->AuMoinsUneFormePour(nbk::ChaineN(u"Category:Pornography")));
    EXPECT_TRUE(categories.automate->AuMoinsUneFormePour(nbk::ChaineN(u"Category:Film_%C3%A9rotique")));
    EXPECT_FALSE(categories.automate->AuMoinsUneFormePour(nbk::ChaineN(u"Category:Chat")));
    EXPECT_TRUE(exemptes.automate->AuMoinsUneFormePour(nbk::ChaineN(u"Sex_education")));
    EXPECT_TRUE(exemptes.automate->AuMoinsUneFormePour(nbk::ChaineN(u"%C3%89ducation_sexuelle")));
}

// A look-up in a damaged automaton may fail with the reader's exception, never
// read past the bytes.
void Cherche(ListeCompilee const &l)
{
    if (!l.automate)
        return;
    try {
        l.automate->AuMoinsUneFormePour(nbk::ChaineN(u"Category:Pornography"));
    } catch (...) {
    }
}

// Damaged list bytes give no automaton, or one whose look-ups fail cleanly.
TEST(ListesLivrees, OctetsAbimes)
{
    std::string const octets(articleparser::OctetsCategoriesBloquees(), articleparser::TailleCategoriesBloquees());
    for (std::size_t taille : {std::size_t(1), std::size_t(7), octets.size() / 2, octets.size() - 1}) {
        std::vector<char> coupe(octets.begin(), octets.begin() + static_cast<std::ptrdiff_t>(taille));
        ListeCompilee const l = articleparser::OuvreListe(coupe.data(), coupe.size());
        Cherche(l);
    }
    std::string abime = octets;
    abime[0] = static_cast<char>(abime[0] ^ 0x5A);
    ListeCompilee const l = articleparser::OuvreListe(abime.data(), abime.size());
    Cherche(l);
}

// Automata whose walks explode (two transitions on one character, inflated
// word counts, dead-end branches) are refused when the list opens: the filter
// then neither blocks nor exempts, and a long title costs nothing.
TEST(ListesLivrees, AutomatesPiegesRefuses)
{
    for (char const *nom : {"chaine_aa.aut", "dag_exp_commencant.aut", "dag_exp_mort.aut"}) {
        SCOPED_TRACE(nom);
        std::ifstream entree(std::string(QUORVEL_SOURCE_DIR) + "/libcorekit/tests/lexicon/donnees/" + nom,
                             std::ios::binary);
        std::vector<char> const octets((std::istreambuf_iterator<char>(entree)), std::istreambuf_iterator<char>());
        ASSERT_GT(octets.size(), 16u);
        ListeCompilee const l = articleparser::OuvreListe(octets.data(), octets.size());
        EXPECT_FALSE(l.automate);
    }
}

} // namespace
