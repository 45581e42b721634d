// Addresses of both editions against the two flags: the seven answers and the
// title of each.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EssaisArticleParser.h"

namespace {

using namespace essais_articleparser;
using articleparser::DonneTitrePourUrl;

// One address with the flags it is asked under and what must come out. The rows are filled by
// position, so a new field has to go into every row at the same place.
struct Ligne {
    char const *nom;
    char const *adresse;
    // The flags for the French and English editions, set before the address is asked about.
    bool francais;
    bool anglais;
    // fichier, article, ancre, recherche, francaise, anglaise, interne
    char const *reponses;
    // The title as UTF-8; empty when the address leaves nothing after the cut.
    char const *titre;
};

// Writes the seven answers as digits, in the order given beside Ligne::reponses; the two must
// change together. For example "0100100" is an article and French, nothing else.
std::string Reponses(UniChaine const &a)
{
    std::string r;
    for (bool b : {articleparser::EstUrlFichier(nullptr, a), articleparser::EstUrlArticle(nullptr, a),
                   articleparser::EstUrlArticleAvecAncre(nullptr, a), articleparser::EstUrlRecherche(nullptr, a),
                   articleparser::EstUrlFrancaise(nullptr, a), articleparser::EstUrlAnglaise(nullptr, a),
                   articleparser::EstUrlInterne(nullptr, a)})
        r += b ? '1' : '0';
    return r;
}

std::vector<Ligne> const kLignes = {
    {"article fr", "https://fr.wikipedia.org/wiki/Chat", true, true, "0100100", "Chat"},
    {"article en", "https://en.wikipedia.org/wiki/Cat", true, true, "0100010", "Cat"},
    {"drapeaux eteints: les langues repondent", "https://fr.wikipedia.org/wiki/Chat", false, false, "0000100",
     "Chat"},
    {"fichier fr drapeaux eteints", "https://fr.wikipedia.org/wiki/Fichier:Chat.jpg", false, false, "0000100",
     "Fichier:Chat.jpg"},
    {"anglais seul: le francais ne passe pas", "https://fr.wikipedia.org/wiki/Chat", false, true, "0000100",
     "Chat"},
    {"francais seul", "https://fr.wikipedia.org/wiki/Chat", true, false, "0100100", "Chat"},
    {"deux-points: pas un article", "https://fr.wikipedia.org/wiki/Cat%C3%A9gorie:Chat", true, true, "0000000",
     "Catégorie:Chat"},
    {"portail", "https://fr.wikipedia.org/wiki/Portail:Informatique", true, true, "0100100", "Portail:Informatique"},
    {"portal", "https://en.wikipedia.org/wiki/Portal:Science", true, true, "0100010", "Portal:Science"},
    {"recherche fr: article et recherche", "https://fr.wikipedia.org/wiki/Sp%C3%A9cial:Recherche/chat", true, true,
     "0101100", "Spécial:Recherche/chat"},
    {"recherche fr en clair", "https://fr.wikipedia.org/w/index.php?title=Spécial:Recherche&search=chat+noir&go=1",
     true, true, "0101100", "chat noir"},
    {"recherche fr drapeau eteint",
     "https://fr.wikipedia.org/w/index.php?title=Spécial:Recherche&search=chat+noir&go=1", false, true, "0000100",
     "ex.php?title=Spécial:Recherche&search=chat+noir&go=1"},
    {"recherche encodee: pas une recherche pour le titre",
     "https://fr.wikipedia.org/w/index.php?title=Sp%C3%A9cial:Recherche&search=chat+noir", true, true, "0101100",
     "ex.php?title=Spécial:Recherche&search=chat+noir"},
    {"search en", "https://en.wikipedia.org/w/index.php?title=Special:Search&search=black+cat", true, true, "0101010",
     "black cat"},
    {"casse du schema et de l'hote", "HTTPS://FR.WIKIPEDIA.ORG/wiki/Chat", true, true, "0100100", "Chat"},
    // The title cuts as many characters as the article prefix has, whatever
    // the address starts with: the callers pass addresses of the editions.
    {"schema wikipedia", "wikipedia://fr.wikipedia.org/wiki/Chat", true, true, "0100100", "iki/Chat"},
    {"http refuse", "http://fr.wikipedia.org/wiki/Chat", true, true, "0000000", "hat"},
    {"ancre", "https://fr.wikipedia.org/wiki/Chat#Histoire", true, true, "0010100", "Chat"},
    {"ancre sans rien avant", "https://fr.wikipedia.org/wiki/#Histoire", true, true, "0010100", ""},
    {"diese seul", "https://fr.wikipedia.org/wiki/#", true, true, "0000000", ""},
    {"miroir", "https://www.brenmar.com/wikipedia/Chat", true, true, "0100110", "dia/Chat"},
    {"fichier fr", "https://fr.wikipedia.org/wiki/Fichier:Chat_noir.jpg", true, true, "1000100", "Chat noir.jpg"},
    {"file en coupe a l'ancre", "https://en.wikipedia.org/wiki/File:Black_cat.svg#filehistory", true, true,
     "1000010", "Black cat.svg"},
    {"fichier par index.php", "https://fr.wikipedia.org/w/index.php?title=Fichier:X.png", true, true, "1000100",
     "X.png"},
    {"espace de noms en capitales", "https://fr.wikipedia.org/wiki/FICHIER:X.png", true, true, "1000100", "X.png"},
    {"fichier sans nom", "https://fr.wikipedia.org/wiki/Fichier:", true, true, "0000000", "Fichier:"},
    {"recherche en capitales accentuees", "https://fr.wikipedia.org/wiki/SP%C3%89CIAL:RECHERCHE/chat", true, true,
     "0101100", "SPÉCIAL:RECHERCHE/chat"},
    {"miroir avec ancre", "https://www.brenmar.com/wikipedia/Chat#a", true, true, "0010110", "dia/Chat"},
    {"deux diese", "https://fr.wikipedia.org/wiki/Chat#a#b", true, true, "0000000", "Chat"},
    {"prefixe interne", "wikipedia://quorvel/page_locale.html", true, true, "0000001", "page locale.html"},
    {"second prefixe interne", "https://quorvel/aide_wiki.html", true, true, "0000001", "aide wiki.html"},
    {"prefixe interne: la casse compte", "WIKIPEDIA://quorvel/x", true, true, "0000000", ""},
    {"vide", "", true, true, "0000000", ""},
    {"pourcent final", "https://fr.wikipedia.org/wiki/Chat%", true, true, "0100100", "Chat%"},
    {"double pourcent", "https://fr.wikipedia.org/wiki/Chat%%41", true, true, "0100100", "Chat%%41"},
    {"titre decode", "https://fr.wikipedia.org/wiki/%C3%89l%C3%A9phant_d%27Afrique", true, true, "0100100",
     "Éléphant d'Afrique"},
    {"autre site", "https://example.org/wiki/Chat", true, true, "0000000", ""},
};

// Both checks are EXPECT, so one failing row does not hide the others; the row's name tells which
// one it was.
TEST(ClassificationUrl, TableDesAdresses)
{
    for (Ligne const &l : kLignes) {
        // The flags are state shared by the whole library, so they are set for each row before any
        // question is asked.
        Drapeaux const d(l.francais, l.anglais);
        // Some rows hold accents in clear, so the bytes are read as UTF-8.
        UniChaine const adresse(QString::fromUtf8(l.adresse));
        EXPECT_EQ(Reponses(adresse), l.reponses) << l.nom;
        EXPECT_EQ(U8(DonneTitrePourUrl(nullptr, adresse)), l.titre) << l.nom;
    }
}

// The address need not belong to an edition: the function looks at the search parameter alone.
TEST(ClassificationUrl, TermesDeRecherche)
{
    // The terms run from the first "search=" to the next "&" or to the end, with "+" read as a
    // blank: "x?search=a+b&c=d" gives "a b". A second search parameter is ignored, and a missing
    // one gives an empty text, just like an empty one.
    struct {
        char const *adresse;
        char const *termes;
    } const lignes[] = {
        {"x?search=a+b&c=d", "a b"}, {"x?search=&c", ""}, {"x?search=un&search=deux", "un"}, {"x?q=1", ""},
        {"x?search=fin", "fin"},
    };
    for (auto const &l : lignes)
        EXPECT_EQ(U8(articleparser::DonneTermesRecherche(UniChaine(QString::fromUtf8(l.adresse)))), l.termes)
            << l.adresse;
}

// Addresses that no edition would give. For most of them the test asks only that each function
// returns and that the title can be written as valid UTF-8.
TEST(ClassificationUrl, AdressesDegenerees)
{
    Drapeaux const d(true, true);
    std::u16string longue = u"https://fr.wikipedia.org/wiki/";
    // With the 30 characters of the prefix this makes 65566, more than a 16-bit length can hold.
    longue.append(65536, u'a');
    // Besides the long one: a NUL, a byte that is not UTF-8 and a broken escape; a lone surrogate;
    // an accent in the host; a percent sign or "#" alone; and a line end inside the title.
    std::vector<UniChaine> const adresses = {
        UniChaine(longue), UniChaine(u"https://fr.wikipedia.org/wiki/%00%FF%ZZ"),
        UniChaine(u"https://fr.wikipedia.org/wiki/\xD800x"), UniChaine(u"https://fr.wikip\u00E9dia.org/wiki/a"),
        UniChaine(u"%"), UniChaine(u"#"), UniChaine(u"https://fr.wikipedia.org/wiki/a\nb")};
    for (UniChaine const &a : adresses) {
        // The answers are dropped on purpose; the call is there to run all seven functions on the
        // address.
        Reponses(a);
        QByteArray const titre = QString(DonneTitrePourUrl(nullptr, a)).toUtf8();
        EXPECT_TRUE(articleparser::EstUtf8Valide(titre.constData(), static_cast<std::size_t>(titre.size())));
    }
    // Length alone does not change the answers: it is still a French article.
    EXPECT_EQ(Reponses(UniChaine(longue)), "0100100");
    // A line end anywhere in the address refuses it altogether, even for the language answers,
    // which otherwise need only the edition's host.
    EXPECT_EQ(Reponses(UniChaine(u"https://fr.wikipedia.org/wiki/a\nb")), "0000000");
}

// Hosts can come from the installation's file and are put into patterns, so their special
// characters must stand for themselves.
TEST(ClassificationUrl, HoteEchappeDansLesMotifs)
{
    // Both the dot and the hyphen get a backslash: "a.b-c" becomes a\.b\-c, written with doubled
    // backslashes in the literal.
    EXPECT_EQ(U8(T(articleparser::EchappeHotePourMotif(UniChaine(u"a.b-c")))), "a\\.b\\-c");
    // A dot of the host is not any character.
    Drapeaux const d(true, true);
    // With an unescaped dot, the X would match and this address would pass for French.
    EXPECT_FALSE(articleparser::EstUrlFrancaise(nullptr, UniChaine(u"https://frXwikipedia.org/wiki/Chat")));
}

} // namespace
