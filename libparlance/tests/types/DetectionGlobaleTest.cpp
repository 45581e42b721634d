/*
 * Checks the records for detections that span sentences and for graph updates: their order,
 * defaults, copies and moves. Positions are compared by sentence identifier first and character
 * index second, and intervals build on that order. The copy and move tests fill optional fields,
 * variants and lists, then look at both the source and the target, so a shared or forgotten member
 * shows up.
 */
#include "libparlance/types/DetectionGlobale.h"

#include <gtest/gtest.h>

#include <set>

#include "libcorekit/settings/DLocale.h"

namespace {

using namespace correcteur::analyse;

// Puts the given bytes at the front of an otherwise zero identifier, so Id({1}) differs from the
// nil one in its first byte alone. The copy has no bounds check: the list must not be longer than
// the identifier.
Uuid Id(std::initializer_list<uint8_t> debut)
{
    Uuid id{};
    std::copy(debut.begin(), debut.end(), id.begin());
    return id;
}

TEST(BorneMultiphrase, OrderedBySentenceBytesUnsignedThenIndex)
{
    // Bytes compare as unsigned: 0x7F comes before 0x80, where signed bytes would give 127 against
    // -128 and reverse the result. The first differing byte decides, so {2, 0xFF} precedes {3, 0}.
    // The last case differs in the sixteenth byte only, which must still outweigh the indices 0
    // and 5.
    struct Cas {
        char const *nom;
        BorneMultiphrase a, b;
        bool aAvantB, bAvantA;
    } const kCas[] = {
        {"memePhraseIndex", {Id({1}), 3}, {Id({1}), 4}, true, false},
        {"egales", {Id({1}), 3}, {Id({1}), 3}, false, false},
        {"octetNonSigne", {Id({0x7F}), 9}, {Id({0x80}), 0}, true, false},
        {"premiereDifference", {Id({2, 0xFF}), 0}, {Id({3, 0}), 0}, true, false},
        {"dernierOctet", {Id({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}), 0}, {Id({}), 5}, false, true},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.a < c.b, c.aAvantB);
        EXPECT_EQ(c.b < c.a, c.bAvantA);
        // The detection's comparator has to agree with the order of the bounds in both directions,
        // so it is run on the same identifiers and indices.
        DetectionMultiphrase const da{c.a.idPhrase, c.a.indexChar}, db{c.b.idPhrase, c.b.indexChar};
        EXPECT_EQ(DetectionMultiphrase::Comparateur()(da, db), c.aAvantB);
        EXPECT_EQ(DetectionMultiphrase::Comparateur()(db, da), c.bAvantA);
    }
}

TEST(IntervalleMultiphrase, OrderedByStartThenEnd)
{
    IntervalleMultiphrase const a{{Id({1}), 2}, {Id({1}), 5}};
    // Same start as the previous interval but an end in a later sentence, so the end alone decides
    // between them, even though its index 0 is below 5.
    IntervalleMultiphrase const b{{Id({1}), 2}, {Id({2}), 0}};
    IntervalleMultiphrase const c{{Id({0x90}), 0}, {Id({0x90}), 1}};
    EXPECT_LT(a, b);
    EXPECT_FALSE(b < a);
    EXPECT_LT(b, c);
    EXPECT_FALSE(a < a);
    // The interval b is given twice, and the set must drop the duplicate: four values leave three,
    // with the smallest first.
    std::set<IntervalleMultiphrase> const ensemble{c, b, a, b};
    EXPECT_EQ(ensemble.size(), 3u);
    EXPECT_EQ(*ensemble.begin(), a);
}

TEST(DetectionGlobale, CopyKeepsKindAndPresenceOfOptionals)
{
    DetectionGlobale d;
    d.id = Id({7});
    AttributsTypePrisme t;
    t.valeur = 4;
    t.versionRecherche = nbk::ChaineN(u"v2");
    t.langue = eLangue::Anglais;
    d.attributsSupplementaires = t;
    d.occurrence = Occurrence{Id({8}), {1, 2}};
    DetectionGlobale const copie = d;
    // The copy must hold the same alternative, and below, an optional that was set stays set while
    // one left empty stays empty.
    ASSERT_EQ(copie.attributsSupplementaires.index(), 3u);
    AttributsTypePrisme const &c = std::get<AttributsTypePrisme>(copie.attributsSupplementaires);
    EXPECT_TRUE(c.versionRecherche);
    EXPECT_FALSE(c.idMot);
    EXPECT_EQ(c.langue, eLangue::Anglais);
    EXPECT_FALSE(copie.idParent);
    EXPECT_EQ(copie, d);

    DetectionGlobale cible;
    cible.attributsSupplementaires = AttributsFloat{1.5f};
    // The target already holds another alternative, so the assignment has to replace the float
    // attributes rather than write into them.
    cible = d;
    EXPECT_EQ(cible.attributsSupplementaires.index(), 3u);
    EXPECT_EQ(DetectionGlobale().attributsSupplementaires.index(), 0u);
    EXPECT_TRUE(DetectionGlobale().id.is_nil());
}

TEST(MajGraphe, DefaultsAndMove)
{
    Noeud const n;
    ASSERT_EQ(n.attributs.index(), 0u);
    EXPECT_EQ(std::get<AttributsChampLexical>(n.attributs).force, 0.0);
    EXPECT_TRUE(std::get<AttributsChampLexical>(n.attributs).chaine.EstVide());
    MajGraphe m;
    EXPECT_EQ(m, MajGraphe());
    EXPECT_TRUE(m.suppressionRacines.empty() && m.suppressionLiens.empty() && m.suppressionNoeuds.empty() &&
                m.nouveauxNoeuds.empty() && m.nouveauxLiens.empty() && m.nouvellesRacines.empty());
    m.nouveauxNoeuds.push_back(Noeud{Id({1}), AttributsOccurrence{}});
    m.nouveauxLiens.push_back(Lien{Uuid{}, Id({1})});
    MajGraphe const cible = std::move(m);
    // The source is read after the move on purpose: its lists must have been handed over, not
    // copied.
    EXPECT_TRUE(m.nouveauxNoeuds.empty());
    EXPECT_TRUE(m.nouveauxLiens.empty());
    EXPECT_EQ(cible.nouveauxNoeuds.size(), 1u);
}

TEST(Groupes, CopyAndMove)
{
    GroupeIncoherences g;
    g.cle[0] = 0xAB;
    g.variantes.push_back(OccurrencesVariante{nbk::ChaineN(u"clé"), {Occurrence{Id({1}), {0, 3}}}});
    GroupeIncoherences copie = g;
    // Editing the copy's nested spelling must leave the original group as it was.
    copie.variantes[0].graphie = u"cle";
    EXPECT_EQ(g.variantes[0].graphie, nbk::ChaineN(u"clé"));
    GroupeIncoherences cible;
    cible = std::move(g);
    EXPECT_TRUE(g.variantes.empty());
    EXPECT_EQ(cible.cle[0], 0xAB);
    EXPECT_EQ(cible.variantes.size(), 1u);
    EXPECT_EQ(MotPourDetectionsGlobales().categorieGrossiere, 0);
    EXPECT_EQ(CreationPhrase().ouverte, false);
    EXPECT_EQ(Marqueur().types, MasqueTypeMarqueur{});
    EXPECT_EQ(Graphie(), Graphie());
}

} // namespace
