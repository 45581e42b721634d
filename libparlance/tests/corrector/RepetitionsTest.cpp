/*
 * Tests the incremental groupings of repeated words and of repeated sentences on a scripted text.
 * Word cases give sentences their repeatable words and flags, insert them in a chosen order, and
 * check the recorded events and the tables; a random run then compares the grouping with one
 * rebuilt from nothing. Sentence cases group whole texts by a key and read the events as a letter
 * followed by ranks. In both, a sentence enters the text before the grouping, and is released from
 * the grouping while the text still holds it.
 */
#include "libparlance/corrector/Repetitions.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/corrector/DrapeauxPhraseTexte.h"
#include "libparlance/tests/corrector/RegroupementsTexteFactice.h"

namespace {

using namespace regroupementstexte;
using regroupements::SecondsTextesCorrespondent;

CleRepetition Cle(int no, int seuil, char16_t const *second = u"")
{
    return CleRepetition(nbk::ChaineN(u"mot"), no, nbk::ChaineN(second), seuil);
}

// A word of a sentence that can repeat.
struct Mot {
    int32_t jeton = 0;
    // An ordered set, so the first key does not depend on how a case lists them: {Cle(0, 2),
    // Cle(1, 3)} begins with the threshold of 2 that SeuilDuFondateurDeux expects. By default
    // words share one key, and two of them suffice.
    std::set<CleRepetition> cles{Cle(1, 2)};
    // One-way: a marked word on the left accepts an unmarked one on its right, but an unmarked
    // left refuses a marked right.
    bool marque = false;
    // Keeps words of different sentences apart when both carry it; in UneSeuleLimiteeALaPhrase the
    // second word is plain and they group.
    bool limiteePhrase = false;
    // Two such words group across sentences, but not once the first sentence, or one between them,
    // has kDrapeauPhraseAvecRC.
    bool limiteeParagraphe = false;
};

struct PhraseMots {
    uint32_t rang;
    std::vector<Mot> mots;
    // Serves as the word count too, since the script leaves nbMots negative.
    int32_t nbJetons = 3;
    uint32_t drapeaux = 0;
    int32_t zone = 0;
};

Script ScriptMots(PhraseMots const &p)
{
    Script script;
    script.nbJetons = p.nbJetons;
    for (Mot const &m : p.mots)
        script.declencheurs.push_back(
            ElementDeclencheurLocal{m.cles, m.jeton, m.marque, false, m.limiteePhrase, m.limiteeParagraphe});
    return script;
}

struct CasMots {
    char const *nom;
    // The most words allowed in the sentences lying between two occurrences; the words of their
    // own sentences do not count.
    int empan;
    bool filtreIntelligent;
    // Inserted in this order; the ranks give the text order.
    std::vector<PhraseMots> phrases;
    std::vector<std::string> attendus;
};

// Positional initialisation ties these helpers to the order of Mot's fields: swapping two of its
// bools changes what the helpers set and still compiles.
Mot M(int32_t jeton = 0) { return Mot{jeton}; }
Mot AvecCles(std::set<CleRepetition> cles) { return Mot{0, std::move(cles)}; }
Mot Marque(bool marque) { return Mot{0, {Cle(1, 2)}, marque}; }
Mot LimiteePhrase(int32_t jeton = 0) { return Mot{jeton, {Cle(1, 2)}, false, true}; }
Mot LimiteeParagraphe() { return Mot{0, {Cle(1, 2)}, false, false, true}; }

class RepetitionsMots : public ::testing::TestWithParam<CasMots> {};

TEST_P(RepetitionsMots, Evenements)
{
    CasMots const &cas = GetParam();
    TexteFactice texte;
    texte.reglages.empan = cas.empan;
    texte.reglages.filtreIntelligent = cas.filtreIntelligent;
    AlgorithmeRepetitionIncremental repetitions(&texte);
    Enregistreur<RegroupementsRepetitions> enregistreur(repetitions);
    for (PhraseMots const &p : cas.phrases)
        repetitions.InserePhrase(texte.Place(p.rang, ScriptMots(p), p.drapeaux, p.zone));
    EXPECT_EQ(enregistreur.Prends(), cas.attendus);
    EXPECT_TRUE(Coherent(repetitions));
}

// A sentence with no occurrence, which acts only by its words and flags. With 0 tokens it adds no
// distance, leaving its flag alone to decide.
PhraseMots Vide(uint32_t rang, int32_t nbJetons, uint32_t drapeaux = 0) { return {rang, {}, nbJetons, drapeaux}; }

// PhrasesVoisinesEmpanZero joins at reach 0 although two tokens follow 0.0 in its own sentence;
// one word in a sentence between already exceeds 0, and three exceed 2. A title blocks only with
// filtreIntelligent, and not when both occurrences are inside it. A threshold of 0 still needs two
// words. In SeuilDuFondateurDeux rank 1 arrives first and founds the group with threshold 2, so
// two words are reported; in SeuilDuFondateurTrois rank 0 founds it with 3 and they are not. In
// the last case "d" begins the alternative "de".
INSTANTIATE_TEST_SUITE_P(
    Repetitions, RepetitionsMots,
    ::testing::Values(
        CasMots{"DeuxFoisDansUnePhrase", 0, false, {{0, {M(0), M(2)}}}, {"C0{0.0,0.2}"}},
        CasMots{"PhrasesVoisinesEmpanZero", 0, false, {{0, {M()}}, {1, {M()}}}, {"C0{0.0,1.0}"}},
        CasMots{"UnePhraseDeMotsEntreEmpanZero", 0, false, {{0, {M()}}, Vide(1, 1), {2, {M()}}}, {}},
        CasMots{"UnePhraseDeMotsDansLEmpan", 1, false, {{0, {M()}}, Vide(1, 1), {2, {M()}}}, {"C0{0.0,2.0}"}},
        CasMots{"TropDeMotsPourLEmpan", 2, false, {{0, {M()}}, Vide(1, 3), {2, {M()}}}, {}},
        CasMots{"TitreSansFiltreIntelligent", 0, false, {{0, {M()}}, Vide(1, 0, kDrapeauPhraseTitre), {2, {M()}}},
                {"C0{0.0,2.0}"}},
        CasMots{"TitreAvecFiltreIntelligent", 5, true, {{0, {M()}}, Vide(1, 0, kDrapeauPhraseTitre), {2, {M()}}},
                {}},
        CasMots{"TitreALaFinAvecFiltreIntelligent", 5, true, {{0, {M()}}, {1, {M()}, 3, kDrapeauPhraseTitre}}, {}},
        CasMots{"TitreMemePhrase", 5, true, {{0, {M(0), M(1)}, 3, kDrapeauPhraseTitre}}, {"C0{0.0,0.1}"}},
        CasMots{"ZonesDifferentes", 5, false, {{0, {M()}}, {1, {M()}, 3, 0, 1}}, {}},
        // A zone that is not a run of the text: the passage of another zone
        // between two sentences of the first neither joins them nor hides them
        // from each other, whatever the order they come in.
        CasMots{"ZoneInterrompueDansLOrdre",
                5,
                false,
                {{0, {M()}}, {1, {M()}, 3, 0, 1}, {2, {M()}}},
                {"C0{0.0,2.0}"}},
        CasMots{"ZoneInterrompueDeDroiteAGauche",
                5,
                false,
                {{2, {M()}}, {1, {M()}, 3, 0, 1}, {0, {M()}}},
                {"C0{0.0,2.0}"}},
        CasMots{"ZoneInterrompueMilieuEnDernier",
                5,
                false,
                {{0, {M()}}, {2, {M()}}, {1, {M()}, 3, 0, 1}},
                {"C0{0.0,2.0}"}},
        CasMots{"SeuilTroisALaTroisieme",
                5,
                false,
                {{0, {AvecCles({Cle(1, 3)})}}, {1, {AvecCles({Cle(1, 3)})}}, {2, {AvecCles({Cle(1, 3)})}}},
                {"C0{0.0,1.0,2.0}"}},
        // The founding occurrence's first key gives the group's threshold.
        CasMots{"SeuilDuFondateurTrois",
                5,
                false,
                {{0, {AvecCles({Cle(1, 3)})}}, {1, {AvecCles({Cle(0, 2), Cle(1, 3)})}}},
                {}},
        CasMots{"SeuilDuFondateurDeux",
                5,
                false,
                {{1, {AvecCles({Cle(0, 2), Cle(1, 3)})}}, {0, {AvecCles({Cle(1, 3)})}}},
                {"C0{0.0,1.0}"}},
        CasMots{"SeuilZeroSeulMotNonSignale", 5, false, {{0, {AvecCles({Cle(1, 0)})}}}, {}},
        CasMots{"SeuilZeroDeuxMots", 5, false, {{0, {AvecCles({Cle(1, 0)})}}, {1, {AvecCles({Cle(1, 0)})}}},
                {"C0{0.0,1.0}"}},
        CasMots{"ClesDifferentes", 5, false, {{0, {AvecCles({Cle(1, 2)})}}, {1, {AvecCles({Cle(2, 2)})}}}, {}},
        CasMots{"NonMarqueAvantMarque", 5, false, {{0, {Marque(false)}}, {1, {Marque(true)}}}, {}},
        CasMots{"MarqueAvantNonMarque", 5, false, {{0, {Marque(true)}}, {1, {Marque(false)}}}, {"C0{0.0,1.0}"}},
        CasMots{"LimiteeALaPhraseEntrePhrases", 5, false, {{0, {LimiteePhrase()}}, {1, {LimiteePhrase()}}}, {}},
        CasMots{"LimiteeALaPhraseDansLaPhrase", 5, false, {{0, {LimiteePhrase(0), LimiteePhrase(2)}}},
                {"C0{0.0,0.2}"}},
        CasMots{"UneSeuleLimiteeALaPhrase", 5, false, {{0, {LimiteePhrase()}}, {1, {M()}}}, {"C0{0.0,1.0}"}},
        CasMots{"LimiteeAuParagrapheApresSautDeLigne",
                5,
                false,
                {{0, {LimiteeParagraphe()}, 3, kDrapeauPhraseAvecRC}, {1, {LimiteeParagraphe()}}},
                {}},
        CasMots{"LimiteeAuParagrapheSautDeLigneEntre",
                5,
                false,
                {{0, {LimiteeParagraphe()}}, Vide(1, 0, kDrapeauPhraseAvecRC), {2, {LimiteeParagraphe()}}},
                {}},
        CasMots{"LimiteeAuParagrapheSansSaut", 5, false, {{0, {LimiteeParagraphe()}}, {1, {LimiteeParagraphe()}}},
                {"C0{0.0,1.0}"}},
        CasMots{"SecondTexteParmiLesAlternatives",
                5,
                false,
                {{0, {AvecCles({Cle(1, 2, u"\u0007abc\u0007de")})}}, {1, {AvecCles({Cle(1, 2, u"d")})}}},
                {"C0{0.0,1.0}"}}),
    [](auto const &info) { return std::string(info.param.nom); });

// A text with U+0007 before each part is a list of alternatives; a plain one stands for itself.
// Two plain texts must be equal, so "ab" fails against "abc". Against a list, on either side, a
// plain text must begin an alternative: "ab" begins "abc", while "bc" sits inside it and "abcd"
// runs past it. Between two lists one such pair is enough: "ab" on the right begins "abc" on the
// left.
TEST(RepetitionsMots, SecondsTextes)
{
    struct Cas {
        char16_t const *gauche;
        char16_t const *droite;
        bool attendu;
    } const cas[] = {
        {u"abc", u"abc", true},
        {u"abc", u"ab", false},
        {u"", u"", true},
        {u"\u0007abc\u0007de", u"ab", true},
        {u"\u0007abc\u0007de", u"de", true},
        {u"\u0007abc\u0007de", u"bc", false},
        {u"ab", u"\u0007abc\u0007de", true},
        {u"abcd", u"\u0007abc\u0007de", false},
        {u"\u0007abc\u0007de", u"\u0007x\u0007ab", true},
        {u"\u0007abc\u0007de", u"\u0007x\u0007y", false},
        {u"\u0007", u"", true},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(SecondsTextesCorrespondent(nbk::ChaineN(c.gauche), nbk::ChaineN(c.droite)), c.attendu)
            << UniChaine(nbk::ChaineN(c.gauche)).PreteUTF8() << " / " << UniChaine(nbk::ChaineN(c.droite)).PreteUTF8();
}

TEST(RepetitionsMots, LiberationDUnePhraseIntermediaireRapproche)
{
    TexteFactice texte;
    AlgorithmeRepetitionIncremental repetitions(&texte);
    Enregistreur<RegroupementsRepetitions> enregistreur(repetitions);
    repetitions.InserePhrase(texte.Place(0, ScriptMots({0, {M()}})));
    repetitions.InserePhrase(texte.Place(1, ScriptMots(Vide(1, 4))));
    repetitions.InserePhrase(texte.Place(2, ScriptMots({2, {M()}})));
    EXPECT_TRUE(enregistreur.Prends().empty());
    // The sentence has no occurrence and its four words alone exceeded the default reach of 0, so
    // its release changes the distance. It is still in the text at that moment: the grouping has
    // to leave it out of the walk itself for 0.0 and 2.0 to meet, as removing it from the table
    // afterwards sends nothing.
    repetitions.LiberePhrase(texte.It(1));
    texte.Retire(1);
    EXPECT_EQ(enregistreur.Prends(), std::vector<std::string>{"C0{0.0,2.0}"});
    EXPECT_EQ(enregistreur.miroir, Reportables(repetitions));
}

// A sentence that comes between two grouped occurrences and keeps them apart
// (a title, with or without an occurrence of its own, or more words than the
// reach) parts them; once it leaves, they group again. The reach measured in
// one insertion or release says nothing of the next: the second occurrence
// also leaves and comes back while the barrier stands, and its walk must
// measure the barrier again.
TEST(RepetitionsMots, UnePhraseQuiArriveEntreDeuxOccurrencesLesSepareJusquASonDepart)
{
    struct Cas {
        char const *nom;
        int empan;
        PhraseMots barriere;
        // Groups while the barrier stands: one for each word, now alone, plus one for the
        // barrier's own word when it has one.
        size_t nbGroupes;
    };
    // The titles have 2 words, within the reach of 5, so only their flag separates; the long
    // sentence has no flag but 3 words against a reach of 2.
    Cas const cas[] = {
        {"titre", 5, {1, {}, 2, kDrapeauPhraseTitre}, 2},
        {"titre avec un mot", 5, {1, {M(1)}, 2, kDrapeauPhraseTitre}, 3},
        {"phrase plus longue que l'empan", 2, Vide(1, 3), 2},
    };
    for (Cas const &c : cas)
        for (bool repris : {false, true}) {
            SCOPED_TRACE(std::string(c.nom) + (repris ? ", second mot repris" : ""));
            TexteFactice texte;
            texte.reglages.empan = c.empan;
            texte.reglages.filtreIntelligent = true;
            AlgorithmeRepetitionIncremental repetitions(&texte);
            Enregistreur<RegroupementsRepetitions> enregistreur(repetitions);
            repetitions.InserePhrase(texte.Place(0, ScriptMots({0, {M()}})));
            repetitions.InserePhrase(texte.Place(2, ScriptMots({2, {M()}})));
            EXPECT_EQ(enregistreur.Prends(), std::vector<std::string>{"C0{0.0,2.0}"});
            repetitions.InserePhrase(texte.Place(1, ScriptMots(c.barriere), c.barriere.drapeaux));
            EXPECT_EQ(Partition(repetitions).size(), c.nbGroupes);
            // Each word is alone, under the threshold of 2, so the group reported earlier must
            // have been withdrawn.
            EXPECT_TRUE(enregistreur.miroir.empty());
            if (repris) {
                // Rank 2 leaves the grouping but not the text, so the same iterator and script
                // serve to insert it again.
                repetitions.LiberePhrase(texte.It(2));
                repetitions.InserePhrase(texte.It(2));
                EXPECT_EQ(Partition(repetitions).size(), c.nbGroupes);
                EXPECT_TRUE(enregistreur.miroir.empty());
            }
            repetitions.LiberePhrase(texte.It(1));
            texte.Retire(1);
            EXPECT_EQ(Partition(repetitions), (std::set<std::vector<std::string>>{{"0.0", "2.0"}}));
            EXPECT_EQ(enregistreur.miroir, Reportables(repetitions));
            // Two empty maps would satisfy the comparison above; this requires the group to be
            // reported again.
            EXPECT_EQ(enregistreur.miroir.size(), 1u);
            EXPECT_TRUE(Coherent(repetitions));
        }
}

// Random sentences of words of two keys, with titles and two zones: after each
// step the grouping equals one rebuilt from scratch. Marks and sentence limits
// make compatibility one-way or not transitive (a word may join a group through
// a third word it alone is compatible with), so the grouping then depends on the
// order of arrival: with them, the second pass checks the tables and the events
// only.
TEST(RepetitionsMots, AleatoireEgalAuCalculDepuisZero)
{
    std::mt19937 hasard(2026);
    // Zones as runs of the text (a document's parts) and zones that are not (a
    // passage in another language between two of the same).
    struct Tour {
        bool limites;
        int (*zoneDe)(uint32_t rang);
    };
    // Ranks 7 to 9 form one block at the end. In the other layout ranks 4 and 5 of zone 0 lie
    // between 3 and 6 of zone 1, so each zone is interrupted by the other.
    auto const enRuns = [](uint32_t rang) { return rang >= 7 ? 1 : 0; };
    auto const entrelacees = [](uint32_t rang) { return rang == 2 || rang == 3 || rang == 6 ? 1 : 0; };
    Tour const tours[] = {{false, enRuns}, {true, enRuns}, {false, entrelacees}, {true, entrelacees}};
    for (Tour const &tour : tours) {
        bool const limites = tour.limites;
        TexteFactice texte;
        texte.reglages.empan = 3;
        AlgorithmeRepetitionIncremental repetitions(&texte);
        Enregistreur<RegroupementsRepetitions> enregistreur(repetitions);
        std::set<uint32_t> presentes;
        auto insere = [&](uint32_t rang) {
            PhraseMots p{rang, {}, 1 + static_cast<int32_t>(hasard() % 4)};
            for (int32_t j = 0; j < p.nbJetons; ++j)
                if (hasard() % 2 == 0) {
                    Mot m{j, {Cle(1 + static_cast<int>(hasard() % 2), 2 + static_cast<int>(hasard() % 2))}};
                    // With `limites` false the && stops before drawing, so these words carry no
                    // restriction and the passes follow different random sequences.
                    m.marque = limites && hasard() % 4 == 0;
                    m.limiteePhrase = limites && hasard() % 5 == 0;
                    m.limiteeParagraphe = limites && hasard() % 5 == 0;
                    p.mots.push_back(m);
                }
            p.drapeaux = (hasard() % 8 == 0 ? kDrapeauPhraseTitre : 0) | (hasard() % 6 == 0 ? kDrapeauPhraseAvecRC : 0);
            p.zone = tour.zoneDe(rang);
            repetitions.InserePhrase(texte.Place(rang, ScriptMots(p), p.drapeaux, p.zone));
        };
        for (int pas = 0; pas < 300; ++pas) {
            // Groups formed so far were built with titles ignored. The setting is a plain field
            // whose change notifies nothing, so everything is recomputed before the next step; the
            // mirror check below also covers the events of that recomputation.
            if (pas == 150) {
                texte.reglages.filtreIntelligent = true;
                repetitions.CalculGlobal();
            }
            uint32_t const rang = hasard() % 10;
            if (!presentes.contains(rang)) {
                insere(rang);
                presentes.insert(rang);
            } else {
                repetitions.LiberePhrase(texte.It(rang));
                if (hasard() % 2 == 0) {
                    texte.Retire(rang);
                    presentes.erase(rang);
                } else {
                    insere(rang);
                }
            }
            ASSERT_TRUE(Coherent(repetitions)) << "step " << pas;
            ASSERT_EQ(enregistreur.miroir, Reportables(repetitions)) << "step " << pas;
            if (!limites) {
                AlgorithmeRepetitionIncremental depuisZero(&texte);
                depuisZero.CalculGlobal();
                ASSERT_EQ(Partition(repetitions), Partition(depuisZero)) << "step " << pas;
            }
        }
    }
}

// ---- Repeated sentences ----

class RepetitionsPhrases : public ::testing::Test {
protected:
    RepetitionsPhrases()
    {
        using Iterateur = AlgorithmeRepetitionPhraseIncremental::IterateurTable;
        // `type` is copied into each callback because it is gone once `note` returns. Ranks follow
        // the letter without a separator: "M012" is a modification listing ranks 0, 1 and 2,
        // readable as long as ranks have one digit.
        auto note = [this](char type) {
            return [this, type](uint64_t, Iterateur d, Iterateur f) {
                std::string e(1, type);
                for (Iterateur i = d; i != f; ++i)
                    e += std::to_string(i->second.phrase->DonneRangOrig());
                evenements.push_back(e);
            };
        };
        repetitions.callbackCreation = note('C');
        repetitions.callbackModification = note('M');
        repetitions.callbackSuppression = note('S');
    }

    void Insere(uint32_t rang, char16_t const *texteTexteur)
    {
        // The text is set between the two calls: placing creates the sentence, and inserting takes
        // the key of the text it has then.
        IterateurPhrases it = texte.Place(rang, Script{});
        texte.phrases.at(rang)->texte = nbk::ChaineN(texteTexteur);
        repetitions.InserePhrase(it);
    }
    void Libere(uint32_t rang)
    {
        repetitions.LiberePhrase(texte.It(rang));
        texte.Retire(rang);
    }
    std::vector<std::string> Prends()
    {
        std::vector<std::string> e;
        e.swap(evenements);
        return e;
    }

    // Declared before `repetitions`, which is built with its address: members are initialised in
    // this order and destroyed in reverse.
    TexteFactice texte;
    AlgorithmeRepetitionPhraseIncremental repetitions{&texte};
    std::vector<std::string> evenements;
};

TEST_F(RepetitionsPhrases, CreationModificationSuppression)
{
    Insere(0, u"Il pleut.");
    EXPECT_TRUE(Prends().empty());
    // Blanks at the ends do not count, so this repeats rank 0.
    Insere(1, u"  Il pleut.\t");
    EXPECT_EQ(Prends(), std::vector<std::string>{"C01"});
    Insere(2, u"Il pleut.");
    EXPECT_EQ(Prends(), std::vector<std::string>{"M012"});
    Insere(3, u"Il neige.");
    EXPECT_TRUE(Prends().empty());
    Libere(1);
    EXPECT_EQ(Prends(), std::vector<std::string>{"M02"});
    // Down to one sentence the group ends, and the suppression lists the one that remains, rank 2,
    // not the one leaving.
    Libere(0);
    EXPECT_EQ(Prends(), std::vector<std::string>{"S2"});
    Libere(2);
    EXPECT_TRUE(Prends().empty());
    EXPECT_EQ(repetitions.DonnePhrasesParCle().size(), 1u);
}

TEST_F(RepetitionsPhrases, TextesBlancsGroupesSousLaCleZero)
{
    EXPECT_EQ(AlgorithmeRepetitionPhraseIncremental::CleParDefaut(nbk::ChaineN(u"")), 0u);
    EXPECT_EQ(AlgorithmeRepetitionPhraseIncremental::CleParDefaut(nbk::ChaineN(u" \t ")), 0u);
    Insere(0, u" ");
    Insere(1, u"");
    EXPECT_EQ(Prends(), std::vector<std::string>{"C01"});
    EXPECT_EQ(repetitions.DonnePhrasesParCle().begin()->first, 0u);
}

TEST_F(RepetitionsPhrases, Cle)
{
    auto cle = [](char16_t const *t) { return AlgorithmeRepetitionPhraseIncremental::CleParDefaut(nbk::ChaineN(t)); };
    EXPECT_EQ(cle(u"ab"), cle(u"  ab \n"));
    EXPECT_NE(cle(u"ab"), cle(u"ba"));
    EXPECT_NE(cle(u"ab"), cle(u"abc"));
    EXPECT_NE(cle(u"ab"), 0u);
    // One character: 31 * 0 plus the FNV-1a hash of its two bytes.
    uint64_t fnv = 14695981039346656037ull;
    // The UTF-16 unit goes in low byte first, 'a' then 0. The product wraps modulo 2^64, which
    // unsigned arithmetic defines.
    for (uint8_t octet : {uint8_t('a'), uint8_t(0)})
        fnv = (fnv ^ octet) * 1099511628211ull;
    EXPECT_EQ(cle(u"a"), fnv);
}

// A sentence whose text changed after it was taken is still released by the key
// it entered under: nothing of it stays behind.
TEST_F(RepetitionsPhrases, TexteChangeApresInsertion)
{
    Insere(0, u"Il pleut.");
    Insere(1, u"Il pleut.");
    Prends();
    // The grouping is not told of the change. A key recomputed at release would be that of "Il
    // neige." and would find nothing, leaving rank 1 beside rank 0.
    texte.phrases.at(1)->texte = nbk::ChaineN(u"Il neige.");
    Libere(1);
    EXPECT_EQ(Prends(), std::vector<std::string>{"S0"});
    ASSERT_EQ(repetitions.DonnePhrasesParCle().size(), 1u);
    EXPECT_EQ(repetitions.DonnePhrasesParCle().begin()->second.phrase->DonneRangOrig(), 0u);
    Libere(0);
    EXPECT_TRUE(repetitions.DonnePhrasesParCle().empty());
}

// Different texts sharing a key are not a repetition; each text is its own run.
TEST_F(RepetitionsPhrases, TextesDifferentsMemeCle)
{
    // Replaced before any insertion, so every sentence shares key 7 and only comparing the texts
    // can separate them.
    repetitions.donneCle = [](nbk::ChaineN const &) { return uint64_t(7); };
    Insere(0, u"Il pleut.");
    Insere(1, u"Il neige.");
    EXPECT_TRUE(Prends().empty());
    Insere(2, u"Il pleut.");
    EXPECT_EQ(Prends(), std::vector<std::string>{"C02"});
    Insere(3, u"Il neige.");
    EXPECT_EQ(Prends(), std::vector<std::string>{"C13"});
    // Ends the first run only; ranks 1 and 3 remain a repetition until rank 3 leaves.
    Libere(0);
    EXPECT_EQ(Prends(), std::vector<std::string>{"S2"});
    Libere(3);
    EXPECT_EQ(Prends(), std::vector<std::string>{"S1"});
}

TEST_F(RepetitionsPhrases, RazSansEvenement)
{
    Insere(0, u"Il pleut.");
    Insere(1, u"Il pleut.");
    Prends();
    // The entries go without a suppression, so whoever follows the events is not told that the
    // group of 0 and 1 is over.
    repetitions.Raz();
    EXPECT_TRUE(Prends().empty());
    EXPECT_TRUE(repetitions.DonnePhrasesParCle().empty());
    // Released after the reset: nothing is known of it, nothing is sent.
    Libere(1);
    EXPECT_TRUE(Prends().empty());
    // Rank 0 is still in the text with the same words, but the reset forgot it, so rank 2 is
    // alone.
    Insere(2, u"Il pleut.");
    EXPECT_TRUE(Prends().empty());
}

} // namespace
