/*
 * Checks how word data, sentences and zones add up to five readability indices. The first tests
 * cover separate steps on hand-made values: counting a word's syllables, scoring a piece's length,
 * averaging a quartile, computing indices from filled blocks. The later ones feed fake sentences
 * and analyses to AjoutePhrase, which fills the text's block and, when asked for, one block per
 * zone; they then take sentences out with Retire or turn the blocks into indices. The indices need
 * two inputs, the counters of CompteursTexte and a HistogrammesLisibilite block.
 */
#include "libparlance/results/AccumulateurLisibilite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/tests/fixture/FormeDicoNeutre.h"
#include "libparlance/tests/types/TexteStatistiquesFactice.h"

namespace {

using statsfactices::AnalyseFactice;
using statsfactices::PhraseFactice;

// A form that only knows its syllables.
class FormeSyllabes : public fixture::FormeDicoNeutre {
public:
    FormeSyllabes(unsigned char syllabes, unsigned char racine) : syllabes(syllabes), racine(racine) {}
    // Both arguments are ignored: a row sets the syllable count freely, whatever its text.
    unsigned char DonneNbSyllabes(nbk::ChaineN const &, bool) const override { return syllabes; }
    unsigned char DonneNbSyllabesRacine() const override { return racine; }

private:
    unsigned char syllabes, racine;
};

TEST(AccumulateurLisibiliteMots, SyllabesMotsEtMotsComplexes)
{
    // With 4 syllables in form and root a word is complex; "created" has 3 but its root only 2, so
    // it is not. A raised drapeau or a text of several words also keeps the complex count at 0,
    // while words and syllables are still added. "1 000 000" stays one word despite its blanks and
    // so can be complex. A null form or 0 syllables adds nothing to the three counters.
    struct Cas {
        char const *nom;
        std::u16string mot;
        bool avecForme;
        unsigned char syllabes, racine;
        bool drapeau;
        uint16_t mots, totalSyllabes, complexes;
    } const kCas[] = {
        {"sansForme", u"maison", false, 2, 2, false, 0, 0, 0},
        {"syllabesInconnues", u"maison", true, 0, 0, false, 0, 0, 0},
        {"motCourt", u"maison", true, 2, 2, false, 1, 2, 0},
        {"motComplexe", u"ordinateur", true, 4, 4, false, 1, 4, 1},
        {"longParSaFlexionSeulement", u"created", true, 3, 2, false, 1, 3, 0},
        {"drapeauLeve", u"ordinateur", true, 4, 4, true, 1, 4, 0},
        {"plusieursMots", u"pomme de terre", true, 3, 3, false, 3, 3, 0},
        {"nombreAvecBlancs", u"1 000 000", true, 3, 3, false, 1, 3, 1},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        FormeSyllabes const forme(c.syllabes, c.racine);
        DonneesPourLisibilite d;
        d.compteurs[0] = 7;
        d.CalculeDonneesIndicesClassiques(nbk::ChaineN(std::u16string_view(c.mot)), c.avecForme ? &forme : nullptr,
                                          c.drapeau);
        EXPECT_EQ(d.compteurs[DonneesPourLisibilite::kMots], c.mots);
        EXPECT_EQ(d.compteurs[DonneesPourLisibilite::kSyllabes], c.totalSyllabes);
        EXPECT_EQ(d.compteurs[DonneesPourLisibilite::kMotsComplexes], c.complexes);
        EXPECT_EQ(d.compteurs[0], 7) << "the other counters are carried, not counted";
    }
}

TEST(AccumulateurLisibiliteMots, LesCompteursDe16BitsSArretentAuMaximum)
{
    FormeSyllabes const forme(200, 200);
    DonneesPourLisibilite d;
    // 65500 + 200 is 65700, past the 16-bit limit; a plain addition would wrap to 164 and make a
    // long text look almost free of syllables.
    d.compteurs[DonneesPourLisibilite::kSyllabes] = 65500;
    d.CalculeDonneesIndicesClassiques(nbk::ChaineN(u"mot"), &forme, false);
    EXPECT_EQ(d.compteurs[DonneesPourLisibilite::kSyllabes], 65535);
}

TEST(AccumulateurLisibiliteFormules, ScoreDeLongueurDesMorceaux)
{
    // The same length scores lower in French than in English, and a huge count stops at 255. The
    // 57 and 50 for 20 words are the values that the tests of the indices and of added sentences
    // rely on further down.
    struct Cas {
        char const *nom;
        int32_t mots;
        bool francais;
        int score;
    } const kCas[] = {
        {"aucunMot", 0, false, 0},       {"unMot", 1, false, 0},         {"septMotsAnglais", 7, false, 7},
        {"septMotsFrancais", 7, true, 0}, {"vingtMotsAnglais", 20, false, 57}, {"vingtMotsFrancais", 20, true, 50},
        {"plafond", 1000000, false, 255},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(AccumulateurLisibilite::ScoreLongueurBorne(c.mots, c.francais), c.score);
    }
}

TEST(AccumulateurLisibiliteFormules, MoyennesDesQuartiles)
{
    // The index is the value and the cell is how many words have it: 5 words at 3, 2 at 7 and 1 at
    // 12, so 8 words in all.
    std::vector<int32_t> h(50);
    h[3] = 5;
    h[7] = 2;
    h[12] = 1;
    // The mean takes n / 4 words, rounded up, from one end of the histogram and divides by that
    // quarter. With n = 40 the quarter is 10 but only 8 words exist: (15 + 14 + 12) / 10 = 4.1, so
    // an n above the real total lowers the mean. With n = 0 the result is 0, not a division by
    // zero.
    struct Cas {
        char const *nom;
        int32_t n;
        bool superieur;
        double moyenne;
    } const kCas[] = {
        // 8 words: a quarter is 2 words.
        {"quartSuperieur", 8, true, (12 + 7) / 2.0},
        {"quartInferieur", 8, false, 3.0},
        // 9 words: a quarter rounded up is 3.
        {"quartArrondiAuDessus", 9, true, (12 + 7 + 7) / 3.0},
        {"aucunMot", 0, true, 0.0},
        // More words claimed than the histogram holds: the sum is over what it has.
        {"histogrammeCourt", 40, false, (5 * 3 + 2 * 7 + 12) / 10.0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_DOUBLE_EQ(AccumulateurLisibilite::MoyenneQuartile(h, c.n, c.superieur), c.moyenne);
    }
}

TEST(AccumulateurLisibiliteFormules, CinqIndices)
{
    auto stats = [](uint32_t phrases, uint32_t mots, uint32_t fr, uint32_t en, uint32_t autres) {
        CompteursTexte c;
        c.nbPhrases = phrases;
        c.nbMots = mots;
        c.nbAlphanumeriquesFR = fr;
        c.nbAlphanumeriquesEN = en;
        c.nbAlphanumeriquesAutres = autres;
        return c;
    };
    // The classic indices take their words from this block, 18, not from the 20 of the text
    // counters: 206.835 - 1.015 * 18 / 2 - 84.6 * 27 / 18 = 70.8.
    HistogrammesLisibilite classiques;
    classiques.nbMots = 18;
    classiques.nbSyllabes = 27;
    classiques.nbMotsComplexes = 2;

    // The copy keeps words and syllables, so only the first index may move, from 100 to 26.73.
    // Totals are set by hand and have to agree with their histograms: 4 words of 10 letters sum to
    // 40.
    HistogrammesLisibilite scores = classiques;
    scores.sommeScoresLongueur = 57 * 20;
    scores.poidsLongueur = 20;
    scores.longueursEN[10] = 4;
    scores.nbMotsEN = 4;
    scores.sommeLongueursEN = 40;
    scores.valeursMots[20] = 3;
    scores.nbValeursMots = 3;

    // Only word lengths are filled: 4 * 6 + 4 * 12 = 72 in French, 2 * 5 = 10 in English. nbMots
    // stays 0, so the three classic indices are 0, and the 0.5 and 0.3 shares of the composite
    // stay at 100 for want of data.
    HistogrammesLisibilite deuxLangues;
    deuxLangues.longueursFR[6] = 4;
    deuxLangues.longueursFR[12] = 4;
    deuxLangues.nbMotsFR = 8;
    deuxLangues.sommeLongueursFR = 72;
    deuxLangues.longueursEN[5] = 2;
    deuxLangues.nbMotsEN = 2;
    deuxLangues.sommeLongueursEN = 10;

    // The last index needs only the text counters: 90 characters for 20 words is 450 per 100
    // words, 2 sentences is 10 per 100, and 0.0588 * 450 - 0.296 * 10 - 15.8 = 7.7. It therefore
    // holds even with an empty block, whereas a text without words gives five zeros.
    struct Cas {
        char const *nom;
        CompteursTexte stats;
        HistogrammesLisibilite bloc;
        std::vector<double> attendus;
    } const kCas[] = {
        {"texteVide", stats(0, 0, 0, 0, 0), classiques, {0, 0, 0, 0, 0}},
        {"phrasesSansMot", stats(2, 0, 80, 0, 10), classiques, {0, 0, 0, 0, 0}},
        {"sansMotDeLisibilite", stats(2, 20, 80, 0, 10), HistogrammesLisibilite(), {100, 0, 0, 0, 7.7}},
        {"indicesClassiques", stats(2, 20, 80, 0, 10), classiques, {100, 70.8, 5.62, 8.044444444444444, 7.7}},
        {"scoresDuComposite", stats(2, 20, 80, 0, 10), scores,
         {26.73182697936099, 70.8, 5.62, 8.044444444444444, 7.7}},
        {"francaisEtAnglais", stats(2, 20, 80, 0, 10), deuxLangues,
         {0.2 * 26.258841901162626 + 0.5 * 100 + 0.3 * 100, 0, 0, 0, 7.7}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Seven old values: the call must bring the vector to five and overwrite what it held,
        // which the rows of zeros would otherwise reveal.
        std::vector<double> indices{9, 9, 9, 9, 9, 9, 9};
        AccumulateurLisibilite::CalculeIndices(indices, c.stats, c.bloc);
        // Asserted, since the loop would read past the end of a shorter vector.
        ASSERT_EQ(indices.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_NEAR(indices[i], c.attendus[i], 1e-9) << "index " << i;
    }
}

// A French sentence of the zone, with a piece of its words, some of its words'
// data, and tokens the word lengths skip.
struct PhraseEtAnalyse {
    PhraseEtAnalyse(std::u16string const &texte, eLangue langue, int32_t zone, int32_t motsMorceau)
        : phrase(texte, langue, zone)
    {
        // One piece covers all the tokens. Its word count is given by the caller, not counted from
        // the text, so it can be 20 for a sentence of 11 tokens.
        phrase.bornes = {{0, phrase.NbJetons(), motsMorceau}};
        analyse.langue = langue;
        DonneesPourLisibilite d;
        d.compteurs[DonneesPourLisibilite::kMots] = static_cast<uint16_t>(motsMorceau);
        d.compteurs[DonneesPourLisibilite::kSyllabes] = static_cast<uint16_t>(2 * motsMorceau);
        d.compteurs[DonneesPourLisibilite::kMotsComplexes] = 1;
        d.octets = {0, 40, 100, 101, 255};
        // The same segment twice, so that a sum over segments shows: reading one alone would give
        // half the words, syllables and complex words.
        analyse.donneesSegments = {d, d};
    }
    PhraseFactice phrase;
    AnalyseFactice analyse;
};

TEST(AccumulateurLisibiliteAjout, LongueursDesMotsEtDesMorceaux)
{
    std::u16string const soixante(60, u'a');
    PhraseEtAnalyse p(u"Il a dit 3 fois « non » à " + soixante + u" bonjour", eLangue::Francais, 4, 20);
    // Positions count from 0 and include the number and the quotation marks, so an edit to the
    // text can move these words off 2 and 10.
    p.phrase.MetsLangueJeton(2, eLangue::Anglais);     // "dit"
    p.phrase.MetsLangueJeton(10, eLangue::Autre);      // "bonjour": not counted
    AccumulateurLisibilite a(true, nullptr);
    a.AjoutePhrase(p.phrase, p.analyse);

    HistogrammesLisibilite const &t = a.DonneTexte();
    EXPECT_EQ(t.nbBornes, 1);
    EXPECT_EQ(t.nbMotsBornes, 20);
    EXPECT_EQ(t.poidsLongueur, 20);
    EXPECT_EQ(t.sommeScoresLongueur, 20 * 50) << "a French piece of 20 words scores 50";
    // "Il" (2), "fois" (4), "non" (3), 60 letters (bucket 49); "a", "3", "«", "»", "à" skipped.
    EXPECT_EQ(t.nbMotsFR, 4);
    EXPECT_EQ(t.longueursFR[2], 1);
    EXPECT_EQ(t.longueursFR[4], 1);
    EXPECT_EQ(t.longueursFR[3], 1);
    EXPECT_EQ(t.longueursFR[49], 1);
    // The sum adds the bucket, 49, and not the 60 letters, so total and histogram agree: 58 for 4
    // words.
    EXPECT_EQ(t.sommeLongueursFR, 2 + 4 + 3 + 49);
    EXPECT_EQ(t.nbMotsEN, 1);
    EXPECT_EQ(t.longueursEN[3], 1);
    // Two segments' data; word values above 100 are not counted.
    EXPECT_EQ(t.nbMots, 40);
    EXPECT_EQ(t.nbSyllabes, 80);
    EXPECT_EQ(t.nbMotsComplexes, 2);
    // Of the octets 0, 40, 100, 101 and 255, three lie within 0 to 100; two segments make 6.
    EXPECT_EQ(t.nbValeursMots, 6);
    EXPECT_EQ(t.valeursMots[0], 2);
    EXPECT_EQ(t.valeursMots[100], 2);
    ASSERT_EQ(a.DonneZones().size(), 1u);
    EXPECT_EQ(a.DonneZones().at(4), t) << "the zone's block gets the same";

    AccumulateurLisibilite sansZone(false, nullptr);
    sansZone.AjoutePhrase(p.phrase, p.analyse);
    EXPECT_EQ(sansZone.DonneTexte(), t);
    EXPECT_TRUE(sansZone.DonneZones().empty());

    // Only the analysis changes language; the phrase and its tokens stay as they were, and the
    // piece still goes from 50 to 57.
    p.analyse.langue = eLangue::Anglais;
    AccumulateurLisibilite anglais(false, nullptr);
    anglais.AjoutePhrase(p.phrase, p.analyse);
    EXPECT_EQ(anglais.DonneTexte().sommeScoresLongueur, 20 * 57) << "the sentence's language scores its pieces";
}

TEST(AccumulateurLisibiliteAjout, AjouterPuisRetirerRestaureChaqueTotal)
{
    // p1 and p3 share zone 1, so taking p3 out leaves no additional zone behind and the whole
    // accumulator can equal avant. In a zone of its own, p3 would leave a block at 0.
    PhraseEtAnalyse p1(u"Le chat dort sur le canapé", eLangue::Francais, 1, 6);
    PhraseEtAnalyse p2(u"The cat sleeps on the sofa tonight", eLangue::Anglais, 2, 7);
    PhraseEtAnalyse p3(u"Une autre phrase de la première zone", eLangue::Francais, 1, 7);
    for (bool parZone : {true, false}) {
        SCOPED_TRACE(parZone ? "parZone" : "texteSeul");
        AccumulateurLisibilite a(parZone, nullptr);
        a.AjoutePhrase(p1.phrase, p1.analyse);
        a.AjoutePhrase(p2.phrase, p2.analyse);
        AccumulateurLisibilite const avant = a;

        a.AjoutePhrase(p3.phrase, p3.analyse);
        // Without this check, a sentence that added nothing would make the equality after Retire
        // hold for no reason.
        EXPECT_NE(a.DonneTexte(), avant.DonneTexte());
        // Retire takes an accumulator, not a sentence: the outgoing sentence is first added to an
        // empty one with the same parZone. Its phrase and analysis must be the same as when it was
        // added, or the subtraction would leave a remainder.
        AccumulateurLisibilite sortante(parZone, nullptr);
        sortante.AjoutePhrase(p3.phrase, p3.analyse);
        a.Retire(sortante);
        EXPECT_EQ(a, avant);

        // Removing the sentence of zone 2 leaves its block, at 0.
        AccumulateurLisibilite sortante2(parZone, nullptr);
        sortante2.AjoutePhrase(p2.phrase, p2.analyse);
        a.Retire(sortante2);
        if (parZone) {
            // Asserted first, because at(2) throws when the key is missing.
            ASSERT_TRUE(a.DonneZones().contains(2));
            EXPECT_EQ(a.DonneZones().at(2), HistogrammesLisibilite());
            EXPECT_EQ(a.DonneZones().at(1), avant.DonneZones().at(1));
        }
        AccumulateurLisibilite sortante1(parZone, nullptr);
        sortante1.AjoutePhrase(p1.phrase, p1.analyse);
        a.Retire(sortante1);
        EXPECT_EQ(a.DonneTexte(), HistogrammesLisibilite());
    }
}

TEST(AccumulateurLisibiliteZones, IndicesDUneZone)
{
    PhraseEtAnalyse p1(u"Le chat dort sur le canapé", eLangue::Francais, 1, 6);
    PhraseEtAnalyse p2(u"The cat sleeps on the sofa tonight", eLangue::Anglais, 2, 7);
    AccumulateurLisibilite a(true, nullptr);
    a.AjoutePhrase(p1.phrase, p1.analyse);
    a.AjoutePhrase(p2.phrase, p2.analyse);

    StatistiquesTexte stats;
    CompteursTexte zone1;
    zone1.nbPhrases = 1;
    zone1.nbMots = 6;
    zone1.nbAlphanumeriquesFR = 21;
    CompteursTexte zone2 = zone1;
    zone2.nbMots = 7;
    zone2.nbAlphanumeriquesFR = 0;
    zone2.nbAlphanumeriquesEN = 28;
    // Zone 3 has statistics but receives no sentence, hence no block; zone 7 has neither. The
    // text's total takes in zones 1 and 2 only, so 2 sentences.
    stats.parZone = {{1, zone1}, {2, zone2}, {3, zone1}};
    stats.Ajoute(zone1);
    stats.Ajoute(zone2);

    // When a zone lacks an input, the caller's vector must stay as it was, neither cleared nor set
    // to zeros. Three values cannot be mistaken for a computed result, which has five.
    std::vector<double> const intacts{1, 2, 3};
    struct Cas {
        char const *nom;
        int zone;
        bool calcule;
    } const kCas[] = {{"zone1", 1, true}, {"zone2", 2, true}, {"zoneSansStatistiques", 7, false},
                      {"zoneSansBloc", 3, false}};
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        std::vector<double> indices = intacts;
        a.CalculeIndicesZone(indices, stats.parZone, c.zone);
        if (!c.calcule) {
            EXPECT_EQ(indices, intacts);
            // The at() calls below throw on an absent zone, so only zones with both statistics and
            // a block may reach them.
            continue;
        }
        std::vector<double> attendus;
        AccumulateurLisibilite::CalculeIndices(attendus, stats.parZone.at(c.zone), a.DonneZones().at(c.zone));
        EXPECT_EQ(indices, attendus) << "the zone's statistics with the zone's block";
    }
    // The zone's words and syllables, not the text's: zone 1 has 12 words in two segments.
    std::vector<double> zone1Indices;
    a.CalculeIndicesZone(zone1Indices, stats.parZone, 1);
    // 24 syllables for 12 words is 2 per word, and the one sentence has 12 words: 25.455. Taking
    // the 6 words of the zone's counters for the sentence length would give 31.545.
    EXPECT_NEAR(zone1Indices[1], 206.835 - 1.015 * 12 - 84.6 * 2, 1e-9);

    std::vector<double> texte;
    a.CalculeIndicesTexte(texte, stats);
    // 12 + 14 words over 2 sentences is 13 per sentence, still with 2 syllables per word: 24.44.
    EXPECT_NEAR(texte[1], 206.835 - 1.015 * 26 / 2 - 84.6 * 2, 1e-9);
}

} // namespace
