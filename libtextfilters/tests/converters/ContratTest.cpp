// The converter contract: what the string map makes of a converter's reports in
// both modes, the initial filters' reporting helpers and the generic analyser.

#include <gtest/gtest.h>

#include "SoutienFiltres.h"
#include "libtextfilters/converters/AnalyseurGenerique.h"
#include "libtextfilters/converters/ConvertisseurFiltresInitiaux.h"

using namespace soutien;

namespace {

// Reports through the helpers of the initial filters a list given by the test.
class FiltreEssai : public ConvertisseurFiltresInitiaux {
public:
    // One report over the half-open range from debut to fin. An empty texte selects the masking
    // helper, so a replacement by an empty text cannot be asked for here.
    struct Ligne {
        uint64_t debut, fin;
        std::u16string texte;
        eRemplacable remplacable;
    };
    explicit FiltreEssai(std::vector<Ligne> lignes) : lignes(std::move(lignes)) {}
    // The source text is ignored and the list is replayed in its own order, which lets a test send
    // reports unsorted or overlapping.
    void ConvertisExterneAInterne(ChaineNAvecAttributs const &, CallbackRemplacement const &r,
                                  CallbackStyle const &) override
    {
        for (Ligne const &l : lignes) {
            if (l.texte.empty())
                MasqueIntervalle(l.debut, l.fin, l.remplacable, r);
            else
                RemplaceIntervalle(l.debut, l.fin, N(l.texte), l.remplacable, r);
        }
    }

private:
    std::vector<Ligne> lignes;
};

// Drives the generic analyser's operations from a list of steps.
class AnalyseurEssai : public AnalyseurGenerique {
public:
    using AnalyseurGenerique::AnalyseurGenerique;
    // Must be set before Analyse runs: calling an empty std::function throws.
    std::function<void(AnalyseurEssai &)> etapes;
    std::vector<std::pair<uint64_t, uint64_t>> vus; // every RemplaceIntervalle call
    void Analyse() override { etapes(*this); }
    // The call is noted before it is forwarded, so "vus" also holds the ranges that the base class
    // then refuses.
    void RemplaceIntervalle(uint64_t d, uint64_t f, ChaineN const &t) override
    {
        vus.emplace_back(d, f);
        AnalyseurGenerique::RemplaceIntervalle(d, f, t);
    }
    uint64_t Fin() const { return fin; }
    // Shortens the range under analysis without changing the text, to test matches that cross its
    // end.
    void MetsFin(uint64_t f) { fin = f; }
};

// Runs the steps on a fresh analyser and returns what reached the two callbacks, in order of
// arrival. The callbacks write to the local r by reference, so no step may keep them for later.
Rapports Analyse(std::u16string_view texte, std::function<void(AnalyseurEssai &)> etapes,
                 std::vector<std::pair<uint64_t, uint64_t>> *vus = nullptr)
{
    Rapports r;
    MapFiltres::CallbackRemplacement const rappel = [&](I i, ChaineN const &t, nbk::MapPos::Attributs a) {
        r.remplacements.push_back({i, U(t), a});
    };
    MapFiltres::CallbackStyle const style = [&](I i, uint32_t s) { r.styles.push_back({i, s}); };
    AnalyseurEssai a(ChaineNAvecAttributs(N(texte)), rappel, style);
    a.etapes = std::move(etapes);
    a.Analyse();
    if (vus)
        *vus = a.vus;
    return r;
}

} // namespace

// Replacement mode shortens the text, while masking mode keeps its length by filling with the
// character \a, so that positions stay those of the source.
TEST(Contrat, ReportsLandAsTheMapSaysInBothModes)
{
    struct Cas {
        char const *nom;
        std::u16string source;
        std::vector<FiltreEssai::Ligne> lignes;
        std::u16string remplacement;
        std::u16string masquage;
    };
    using F = FiltreEssai;
    // In the first case three characters become one: masking puts two \a before the "é" and the
    // length stays 5. In the last, 1 to 3 and 2 to 5 merge into 1 to 5, hence four \a and not
    // five.
    std::vector<Cas> const cas = {
        {"substitution open to corrections", u"a\\'eb", {{1, 4, u"\u00E9", F::Remplacable}}, u"a\u00E9b",
         u"a\a\a\u00E9b"},
        {"mask of a tag", u"x<b>y", {{1, 4, u"", F::NonRemplacable}}, u"xy", u"x\a\a\ay"},
        {"reports in any order", u"<a>t<b>", {{4, 7, u"", F::NonRemplacable}, {0, 3, u"", F::NonRemplacable}}, u"t",
         u"\a\a\at\a\a\a"},
        {"overlapping deletions merge", u"abcdef", {{1, 3, u"", F::NonRemplacable}, {2, 5, u"", F::NonRemplacable}},
         u"af", u"a\a\a\a\af"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // One filter serves both modes, since a conversion only reads its list.
        F filtre(c.lignes);
        EXPECT_EQ(Interne(filtre, c.source, kRemplacement), c.remplacement);
        EXPECT_EQ(Interne(filtre, c.source, kMasquage), c.masquage);
    }
}

// The second attribute follows the Remplacable choice and the first stays false in both helpers. A
// mask arrives as a replacement by an empty text.
TEST(Contrat, HelpersSetOnlyTheReplaceableFlag)
{
    FiltreEssai filtre({{0, 2, u"", FiltreEssai::NonRemplacable}, {3, 4, u"z", FiltreEssai::Remplacable}});
    Rapports const r = RapportsDe(filtre, u"abcd");
    // ASSERT stops the test here, as the indexing below would otherwise run past the vector.
    ASSERT_EQ(r.remplacements.size(), 2u);
    EXPECT_EQ(r.remplacements[0], (RapportBrut{{0, 2}, u"", {false, false}}));
    EXPECT_EQ(r.remplacements[1], (RapportBrut{{3, 4}, u"z", {false, true}}));
    EXPECT_TRUE(r.styles.empty());
}

// The correction contains "<", "&" and ">" to show that nothing is escaped on the way back to the
// source.
TEST(Contrat, ConverterWithoutReverseLeavesCorrectionsAsTheyAre)
{
    for (MapFiltres::Mode mode : {kRemplacement, kMasquage}) {
        FiltreEssai filtre({{1, 4, u"", FiltreEssai::NonRemplacable}});
        Conversion const c = Convertis(filtre, u"x<b>mot", mode);
        // The tag covers 1 to 4. Once it is removed "mot" starts at 1, and when it is masked "mot"
        // keeps its source position 4.
        int32_t const debut = mode == kRemplacement ? 1 : 4;
        EXPECT_EQ(CorrigeSource(c, debut, debut + 3, u"<&>"), u"x<b><&>");
    }
}

// The text has five characters. The first five steps give ranges that are empty, inverted or end
// past 5, and each is dropped without a report. The last three are valid and arrive in the order
// of the calls.
TEST(AnalyseurGenerique, ReportsCheckTheirBounds)
{
    Rapports const r = Analyse(u"abcde", [](AnalyseurEssai &a) {
        a.RemplaceIntervalle(5, 5, N(u"x"));
        a.RemplaceIntervalle(3, 6, N(u"x"));
        a.RemplaceIntervalle(4, 3, N(u"x"));
        a.AppliqueStyle(2, 6, 1);
        a.AppliqueStyle(2, 2, 1);
        a.MasqueIntervalle(0, 5);
        // Lies inside the range just masked and is still reported: the analyser checks bounds, not
        // overlaps.
        a.RemplaceIntervalle(1, 2, N(u"y"));
        a.AppliqueStyle(1, 3, 2);
    });
    ASSERT_EQ(r.remplacements.size(), 2u);
    EXPECT_EQ(r.remplacements[0], (RapportBrut{{0, 5}, u"", {false, false}}));
    EXPECT_EQ(r.remplacements[1], (RapportBrut{{1, 2}, u"y", {false, false}}));
    ASSERT_EQ(r.styles.size(), 1u);
    EXPECT_EQ(r.styles[0], (StyleBrut{{1, 3}, 2}));
}

// An analyser that overrides RemplaceIntervalle therefore sees masks too and needs no second
// override.
TEST(AnalyseurGenerique, MasksGoThroughTheVirtualReplacement)
{
    std::vector<std::pair<uint64_t, uint64_t>> vus;
    Analyse(u"abc", [](AnalyseurEssai &a) { a.MasqueIntervalle(0, 2); }, &vus);
    EXPECT_EQ(vus, (std::vector<std::pair<uint64_t, uint64_t>>{{0, 2}}));
}

TEST(AnalyseurGenerique, ReplacesOccurrencesThatNoBackslashEscapes)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::u16string motif, par;
        uint64_t fin; // 0: the text's length
        std::vector<RapportBrut> attendus;
    };
    // In the first text the star at 2 follows a backslash, so only the one at 4 is reported. In
    // "aaaa" the search resumes after each match, which gives 0 to 2 and 2 to 4 but never 1 to 3.
    // In the third, the second "&amp;" covers 6 to 11 and crosses the limit 8.
    std::vector<Cas> const cas = {
        {"escaped star skipped", u"a\\*b*c", u"*", u"", 0, {{{4, 5}, u"", {false, false}}}},
        {"occurrences do not overlap", u"aaaa", u"aa", u"b", 0,
         {{{0, 2}, u"b", {false, false}}, {{2, 4}, u"b", {false, false}}}},
        {"stops at the range's end", u"&amp;x&amp;", u"&amp;", u"&", 8, {{{0, 5}, u"&", {false, false}}}},
        {"pattern at position 0", u"*a", u"*", u"", 0, {{{0, 1}, u"", {false, false}}}},
        {"empty pattern finds nothing", u"abc", u"", u"x", 0, {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Rapports const r = Analyse(c.texte, [&](AnalyseurEssai &a) {
            // Zero keeps the end that the analyser set itself.
            if (c.fin)
                a.MetsFin(c.fin);
            a.RemplaceOccurrences({N(c.motif), N(c.par)});
        });
        EXPECT_EQ(r.remplacements, c.attendus);
    }
}

TEST(AnalyseurGenerique, FindsUnescapedMarkers)
{
    // The nine characters hold markers at 0, 4 and 7, with the backslash at 3.
    Analyse(u"**a\\**b**", [](AnalyseurEssai &a) {
        // Starting values that no match could give, so the checks below prove that both fields
        // were written.
        nbk::ChaineN::Plage plage{99, 99};
        EXPECT_TRUE(a.MarqueNonEchappeeALaPos(N(u"**"), plage, 0)) << "position 0 looks at nothing before it";
        EXPECT_EQ(plage.position, 0u);
        EXPECT_EQ(plage.longueur, 2u);
        EXPECT_FALSE(a.MarqueNonEchappeeALaPos(N(u"**"), plage, 4)) << "escaped";
        EXPECT_FALSE(a.MarqueNonEchappeeALaPos(N(u"**"), plage, 8)) << "runs past the text";
        EXPECT_FALSE(a.MarqueNonEchappeeALaPos(N(u"**"), plage, 40)) << "past the text";

        // Starting at 1 skips the marker at 0, whose second star is followed by "a" and so forms
        // no marker of its own.
        EXPECT_TRUE(a.ChercheMarqueNonEchappee(N(u"**"), plage, 1));
        EXPECT_EQ(plage.position, 7u) << "the escaped marker at 4 is passed over";
        // The marker at 7 ends at 9, so with the end at 8 it no longer fits, although its first
        // star does.
        a.MetsFin(8);
        EXPECT_FALSE(a.ChercheMarqueNonEchappee(N(u"**"), plage, 1)) << "ends beyond the range";
        EXPECT_FALSE(a.ChercheMarqueNonEchappee(N(u"**"), plage, 100));
    });
}
