#include "libparlance/results/RechercheGuidesPropositions.h"

#include <gtest/gtest.h>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/tests/types/FluxOctets.h"

namespace {

using InfoPourForme = RechercheGuidesPropositions::InfoPourForme;
using InfoArticle = RechercheGuidesPropositions::InfoArticle;

TEST(InfoPourForme, EqualityAndOrder)
{
    InfoPourForme a, b;
    a.debut = b.debut = 3;
    a.fin = b.fin = 8;
    a.nombre3 = b.nombre3 = 2;
    a.texte1 = u"x";
    b.estDansSousTitre = true;
    b.nombre4 = 9;
    EXPECT_EQ(a, b);
    InfoPourForme c = a;
    c.nombre3 = 1;
    c.debut = 99;
    EXPECT_LT(c, a);
    InfoPourForme d = a;
    d.fin = 9;
    EXPECT_LT(a, d);
    EXPECT_FALSE(a < b || b < a);
}

TEST(InfoPourForme, StreamFormAgainstHandMadeBytes)
{
    InfoPourForme f;
    f.texte1 = u"non écrit";
    f.debut = 1;
    f.fin = 200;
    f.nombre3 = 3;
    f.nombre4 = 0;
    f.place = 2;
    f.estMasqueePourTouch = true;
    f.estDansSousTitre = true;
    nbk::TamponMemoire t;
    f.Ecris(t);
    // 200 = 128 + 72: two bytes, 0x40 | 0, 72.
    std::vector<unsigned char> const attendu{0x81, 0x40, 0x48, 0x83, 0x80, 7};
    EXPECT_EQ(test::Octets(t), attendu);

    test::FluxLecture lecture(attendu);
    InfoPourForme lue;
    lue.Lis(*lecture);
    EXPECT_EQ(lue.place, 2);
    EXPECT_TRUE(lue.estMasqueePourTouch && lue.estDansSousTitre);
    EXPECT_TRUE(lue.texte1.EstVide());
    EXPECT_EQ(lue.fin, 200u);

    test::FluxLecture sansTitre({0x81, 0x82, 0x83, 0x84, 2});
    lue.Lis(*sansTitre);
    EXPECT_EQ(lue.place, 1);
    EXPECT_TRUE(lue.estMasqueePourTouch);
    EXPECT_FALSE(lue.estDansSousTitre);
}

std::vector<unsigned char> Article(unsigned char nbPaires, std::vector<unsigned char> paires)
{
    // "ab", "", "é" (UTF-8 C3 A9), number 5, "z", the pairs.
    std::vector<unsigned char> o{0x82, 'a', 'b', 0x80, 0x82, 0xC3, 0xA9, 0x85, 0x81, 'z', nbPaires};
    o.insert(o.end(), paires.begin(), paires.end());
    return o;
}

TEST(InfoArticle, ReadFromHandMadeBytes)
{
    test::FluxLecture lecture(Article(0x82, {0x81, 0x82, 0x83, 0x84}));
    InfoArticle a;
    a.Lis(*lecture);
    EXPECT_EQ(a.texte1.Texte(), u"ab");
    EXPECT_TRUE(a.texte2.EstVide());
    EXPECT_EQ(a.texte3.Texte(), u"é");
    EXPECT_EQ(a.numero, 5u);
    EXPECT_EQ(a.texte4.Texte(), u"z");
    ASSERT_EQ(a.paires.Taille(), 2u);
    EXPECT_EQ(a.paires[1], (std::pair<uint32_t, uint32_t>{3, 4}));

    test::FluxLecture zero(Article(0x80, {}));
    a.Lis(*zero);
    EXPECT_TRUE(a.paires.EstVide());
}

TEST(InfoArticle, DamagedBytesThrowAndLeaveTheArticle)
{
    struct Cas {
        char const *nom;
        std::vector<unsigned char> octets;
    } const kCas[] = {
        {"vide", {}},
        {"texteTronque", {0x85, 'a'}},
        {"compteTropGrand", Article(0x85, {0x81, 0x82})},
        {"compteEnorme", Article(0x01, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"paireTronquee", Article(0x81, {0x81})},
        {"sansCompte", {0x82, 'a', 'b', 0x80, 0x82, 0xC3, 0xA9, 0x85, 0x81, 'z'}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        test::FluxLecture lecture(c.octets);
        InfoArticle a;
        a.numero = 42;
        EXPECT_THROW(a.Lis(*lecture), nbk::exceptions::ErreurDeserialisation);
        EXPECT_EQ(a.numero, 42u);
        EXPECT_TRUE(a.texte1.EstVide());
    }
}

TEST(InfoArticle, CopyDeepMoveTakes)
{
    InfoArticle a;
    EXPECT_EQ(a.paires.Capacite(), 16u);
    a.paires.Ajoute({1, 2});
    a.texte1 = u"t";
    InfoArticle copie = a;
    copie.paires[0].first = 9;
    EXPECT_EQ(a.paires[0].first, 1u);
    InfoArticle const deplace = std::move(a);
    EXPECT_TRUE(a.paires.EstVide());
    EXPECT_EQ(deplace.paires.Taille(), 1u);

    RechercheGuidesPropositions::Resultat r;
    InfoPourForme f;
    f.nombre3 = 1;
    r.formes.insert(f);
    RechercheGuidesPropositions::Resultat const rd = std::move(r);
    EXPECT_TRUE(r.formes.empty());
    EXPECT_EQ(rd.formes.size(), 1u);
    EXPECT_EQ(rd.valeur8, 0);
}

} // namespace

namespace {

// Reaches the search's lists, which its own subsystem fills.
class RechercheFactice : public RechercheGuidesPropositions {
public:
    RechercheFactice() : RechercheGuidesPropositions(eLangue::Francais) {}
    std::vector<InfoArticle> &Articles() { return articles; }
    std::vector<Entree12> &Table() { return table; }
};

TEST(RechercheGuidesPropositions, CopiesAreDeepSelfAssignmentKeeps)
{
    RechercheFactice r;
    r.Articles().resize(2);
    r.Articles()[0].paires.Ajoute({1, 2});
    r.Table().push_back({{1, 2, 3}});
    RechercheFactice copie = r;
    copie.Articles()[0].paires[0].first = 9;
    EXPECT_EQ(r.Articles()[0].paires[0].first, 1u);
    RechercheFactice &alias = r;
    r = alias;
    EXPECT_EQ(r.Articles().size(), 2u);
    EXPECT_EQ(r.Table().size(), 1u);
    EXPECT_EQ(r.Articles()[0].paires.Taille(), 1u);
}

} // namespace
