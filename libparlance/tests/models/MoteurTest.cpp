/*
 * Runs the correction engine on a small WordPiece vocabulary and a fake model session, so that
 * each expected mark follows from the words of the sentence. The engine turns text into tokens,
 * the fake session scores them by identifier and records its inputs in a journal, and the decoder
 * marks the tokens that come back. Tests compare both ends: returned character ranges and recorded
 * inputs. Later groups call the cutting and distance steps directly, then compare a JSON file of
 * annotations with the predictions. The journal accumulates, so it is cleared before runs are
 * counted again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/models/Interpreteurs.h"
#include "libparlance/models/JetoniseurWP.h"
#include "libparlance/models/Moteur.h"
#include "libparlance/tests/fixture/DonneesJetoniseurs.h"
#include "libparlance/tests/fixture/FausseSessionModele.h"

namespace {

using namespace AnalyseNeuronale;
using fixture::ExecutionEnregistree;
using fixture::FausseSessionModele;
using fixture::JournalSession;
using fixture::ModeleFactice;
namespace dj = donneesjetoniseurs;

// The vocabulary file: two Elias counts (0x80 | n below 128), then each string in
// UTF-8 followed by a zero byte. Identifiers are the strings' indices.
std::vector<std::string> const kVocabulaire = {"[PAD]", "[UNK]", "[CLS]", "[SEP]", ",",      "\xE2\x80\xA6",
                                               "le",    "chat",  "dort",  "bien",  "erreur", "a",
                                               "et",    "chien", "ces",   "##s"};
// These are ranks in kVocabulaire, as are the bare numbers in the expected inputs below (2 for
// [CLS], 3 for [SEP], 5 for the ellipsis, 11 for "a"). An entry inserted earlier in the list
// shifts those after it, so new strings belong at the end.
constexpr int kIdErreur = 10;
constexpr int kIdCes = 14;
constexpr int kIdVirgule = 4;

// The static path is set by the first call, so the file is written once and later calls build a
// new tokenizer from it.
std::shared_ptr<Jetoniseur> Wordpiece()
{
    static std::string const chemin = [] {
        std::string s;
        s += static_cast<char>(0x80 | kVocabulaire.size());
        s += static_cast<char>(0x80 | kVocabulaire.size());
        for (std::string const &c : kVocabulaire) {
            s += c;
            s += '\0';
        }
        return dj::EcrisFichier("moteur-wordpiece.bin", s);
    }();
    return std::make_shared<JetoniseurWordpiece>(dj::Chemin(chemin), false, nbk::ChaineN(u"[UNK]"),
                                                 nbk::ChaineN(u"[CLS]"), nbk::ChaineN(u"[SEP]"), 100);
}

// Class 1 on the given identifier (score 5), class 0 elsewhere.
fixture::Notation ClasseSur(int id)
{
    // Identifiers are flat over the whole batch, so p is also the row number in the output: with
    // two classes, position 9 fills entry 19 if it holds the identifier and 18 otherwise. Padding
    // is scored too, as class 0. The lambda copies id because it is called after this function has
    // returned.
    return [id](ExecutionEnregistree const &e, TenseurSortie const &s) {
        std::size_t const c = static_cast<std::size_t>(s.forme.back());
        for (std::size_t p = 0; p < e.identifiants.size(); ++p)
            s.donnees[p * c + (e.identifiants[p] == id ? 1 : 0)] = 5.0f;
    };
}

// A token model [batch, sequence] marking "erreur"; optionally a reference
// model (third input, "logits_ref") and a "ces" homophone head marking "ces".
ModeleFactice Modele(int64_t batch, int64_t sequence, bool reference = false, bool homophones = false)
{
    ModeleFactice m;
    m.entrees = {{"ids", {batch, sequence}}, {"mask", {batch, sequence}}};
    if (reference)
        m.entrees.push_back({"distances", {batch, sequence}});
    // The score function is filed under the output's name, so both must change together in
    // reference mode.
    std::string const logits = reference ? "logits_ref" : "logits";
    m.sorties.push_back({logits, {batch, sequence, 2}});
    m.notations[logits] = ClasseSur(kIdErreur);
    if (homophones) {
        m.sorties.push_back({"ces", {batch, sequence, 2}});
        m.notations["ces"] = ClasseSur(kIdCes);
    }
    if (reference)
        m.metadonnees["com.brenmar.maxSeqLenTraitsRef"] = "4";
    return m;
}

// The engine with its steps made public and its policy questions answered by plain fields. Because
// the answers come through virtual calls, a test can change a field after construction and the
// next call follows it.
class MoteurEssai : public Moteur {
public:
    using Moteur::AjouteJetonsTraits;
    using Moteur::AjouteRangEtDistanceSurJetonsPhrases;
    using Moteur::Corrige;
    using Moteur::CorrigePhrase;
    using Moteur::Moteur;
    using Moteur::SeparePhraseLongue;
    using Moteur::SeparePhraseLongueAncienMode;
    using Moteur::SeparePhrasesLongues;
    using Moteur::TrouveReferent;
    using Moteur::Compare;

    int ClasseSansCorrection() const override { return 0; }
    nbk::ChaineN NomClasseCorrection(int) const override { return nbk::ChaineN(u"faute"); }
    bool AnnotationsAvecTypeUnique() const override { return unique; }
    bool ClasseCorrectionAPrefixeI(int classe) const override { return prefixeI && classe == 1; }

    bool ancien = false;
    bool unique = true;
    bool prefixeI = false;

protected:
    bool UtiliseAncienModeSeparation() override { return ancien; }
};

struct Essai {
    explicit Essai(ModeleFactice m)
        : journal(std::make_shared<JournalSession>()),
          interpreteur(std::make_shared<InterpreteurONNX>(FausseSessionModele::Ouvreur(std::move(m), journal),
                                                          UniChemin(std::u16string_view(u"m.onnx")), 1)),
          moteur(Wordpiece(), interpreteur)
    {
    }
    // Fields are initialised in this order: the interpreter is built from the journal and the
    // engine from the interpreter, so moving a field up would make it read one that does not exist
    // yet.
    std::shared_ptr<JournalSession> journal;
    std::shared_ptr<InterpreteurONNX> interpreteur;
    MoteurEssai moteur;
};

Moteur::Phrases Textes(std::vector<std::u16string> const &textes)
{
    Moteur::Phrases p;
    for (auto const &t : textes)
        p.Ajoute(nbk::ChaineN(t));
    return p;
}

// (sentence, [start, end) of each retained token) of a result.
using Intervalles = std::vector<std::pair<int, std::vector<std::pair<int, int>>>>;
Intervalles Resume(Moteur::Resultat const &r)
{
    Intervalles v;
    for (auto const &e : r) {
        // The entry is opened before its tokens are read, so a sentence returned without tokens
        // would show up as an empty list.
        v.push_back({e.first, {}});
        for (Jeton const &j : e.second)
            v.back().second.emplace_back(j.Debut(), j.Fin());
    }
    return v;
}

std::u16string Repete(char16_t const *mot, int n)
{
    // No blank at either end: 12 times "a" is 12 letters and 11 blanks, 23 characters, so "
    // erreur" added behind it puts the word at 24.
    std::u16string s;
    for (int i = 0; i < n; ++i)
        s += (i ? u" " : u"") + std::u16string(mot);
    return s;
}

TEST(Moteur, CorrectsSentencesAndReturnsTheMarkedTokens)
{
    Essai e(Modele(4, 8));
    unsigned int n = 99;
    auto const r = e.moteur.Corrige(Textes({u"le chat dort", u"le chat erreur bien", u"", u"erreur"}), ArgMaxJeton,
                                    false, &n);
    EXPECT_EQ(n, 4u);
    // Sentences 0 and 2 are missing because nothing was marked in them; the numbers kept are
    // positions in the input, not in the result.
    EXPECT_EQ(Resume(r), (Intervalles{{1, {{8, 14}}}, {3, {{0, 6}}}}));
    ASSERT_EQ(r.Taille(), 2u);
    EXPECT_EQ(r[0].second[0].Rang(), 3); // after [CLS], "le", "chat"
    EXPECT_EQ(r[0].second[0].ClasseCorrection(), 1);
    EXPECT_EQ(e.journal->executions.size(), 1u);

    // Nothing to correct, or nothing at all.
    EXPECT_TRUE(e.moteur.CorrigePhrase(nbk::ChaineN(u"le chat dort bien"), ArgMaxJeton).EstVide());
    auto const seul = e.moteur.CorrigePhrase(nbk::ChaineN(u"chat erreur"), ArgMaxJeton);
    ASSERT_EQ(seul.Taille(), 1u);
    EXPECT_EQ(seul[0].Debut(), 5);
    n = 99;
    EXPECT_TRUE(e.moteur.Corrige(Moteur::Phrases(), ArgMaxJeton, true, &n).EstVide());
    EXPECT_EQ(n, 0u);
}

TEST(Moteur, LongSentencesAreCutAndCorrectedInPlace)
{
    Essai e(Modele(4, 8));
    // 14 words and the two boundary tokens: three pieces.
    std::u16string const longue = Repete(u"a", 12) + u" erreur a";
    auto const r = e.moteur.Corrige(Textes({longue, u"erreur"}), ArgMaxJeton, false, nullptr);
    // The word sits in the third piece, yet its range 24 to 30 is counted from the start of the
    // whole sentence, and the sentence comes back once.
    EXPECT_EQ(Resume(r), (Intervalles{{0, {{24, 30}}}, {1, {{0, 6}}}}));
    ASSERT_EQ(e.journal->executions.size(), 1u);
    ExecutionEnregistree const &x = e.journal->executions[0];
    // Pieces: [CLS] and five words, then the ellipsis; the ellipsis, four words,
    // the ellipsis; the ellipsis and the last four tokens.
    std::vector<int64_t> const attendu = {2,  11, 11, 11, 11, 11, 5,  0,  5, 11, 11, 11, 11, 5, 0, 0,
                                          5,  11, 11, 11, 10, 11, 3,  0,  2, 10, 3,  0,  0,  0, 0, 0};
    // Short rows are filled up to 8 with 0, the identifier of [PAD]. The last row is the second
    // sentence: 2, 10, 3 for [CLS], erreur, [SEP].
    EXPECT_EQ(x.identifiants, attendu);
}

TEST(Moteur, OneBatchTakesTheLeadingSentences)
{
    Essai e(Modele(4, 8));
    auto const cinq = Textes({u"erreur", u"a erreur", u"erreur a", u"le erreur", u"erreur"});
    unsigned int n = 0;
    auto const r = e.moteur.Corrige(cinq, ArgMaxJeton, true, &n);
    // With the flag set the call stops after one full batch, and n tells how many sentences were
    // consumed: the fifth is left out though it holds the word.
    EXPECT_EQ(n, 4u);
    ASSERT_EQ(r.Taille(), 4u);
    EXPECT_EQ(r[3].first, 3);
    // Without the flag every sentence is taken, in two runs.
    e.journal->executions.clear();
    EXPECT_EQ(e.moteur.Corrige(cinq, ArgMaxJeton, false, &n).Taille(), 5u);
    EXPECT_EQ(n, 5u);
    EXPECT_EQ(e.journal->executions.size(), 2u);

    // A first sentence cut into six pieces is still taken, alone.
    e.journal->executions.clear();
    // 25 words "a", the marked word and two boundary tokens are 28 tokens. The first and last
    // pieces take 6 and the middle ones 4, so 6 + 4 * 4 + 6 gives the six pieces, and a batch of
    // four needs two runs for them.
    auto const six = Textes({Repete(u"a", 25) + u" erreur", u"erreur"});
    auto const r6 = e.moteur.Corrige(six, ArgMaxJeton, true, &n);
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(Resume(r6), (Intervalles{{0, {{50, 56}}}}));
    EXPECT_EQ(e.journal->executions.size(), 2u);

    // A long sentence whose pieces fill the batch ends it.
    auto const plein = Textes({u"erreur", Repete(u"a", 12), u"erreur"});
    // One sequence for the first sentence and three for the 14 tokens of the second make four, so
    // the third sentence is not taken; only the first holds a marked word.
    EXPECT_EQ(e.moteur.Corrige(plein, ArgMaxJeton, true, &n).Taille(), 1u);
    EXPECT_EQ(n, 2u);
}

TEST(Moteur, HomophoneDecisionsCountOnlyOutsideReferenceMode)
{
    Essai e(Modele(2, 8, false, true));
    auto const r = e.moteur.Corrige(Textes({u"ces chat", u"le chat"}), ArgMaxJeton, false, nullptr);
    // The main output gives "ces" class 0; the token is kept on the homophone output alone, as the
    // next two checks show.
    EXPECT_EQ(Resume(r), (Intervalles{{0, {{0, 3}}}}));
    EXPECT_EQ(r[0].second[0].ClasseCorrectionHomophone().type, TypeHomophone::Ces);
    EXPECT_EQ(r[0].second[0].ClasseCorrection(), 0);

    ModeleFactice m = Modele(2, 12, true, true);
    Essai ref(m);
    auto const r2 = ref.moteur.TrouveReferent(nbk::ChaineN(u"ces chat erreur"), nbk::ChaineN(u"chien"), {4, 8},
                                              ArgMaxJeton);
    ASSERT_EQ(r2.Taille(), 1u);
    // Only "erreur" at 9 remains: the homophone output marks "ces" at 0 here too, but in reference
    // mode that does not make it a result.
    EXPECT_EQ(r2[0].Debut(), 9);
}

TEST(Moteur, ReferenceModeSendsTraitsAndDistances)
{
    Essai e(Modele(2, 12, true));
    EXPECT_EQ(e.interpreteur->TailleMaxSequenceTraitsRef(), 4);
    unsigned int n = 0;
    Moteur::Intervalles spans;
    spans.Ajoute({3, 7});
    spans.Ajoute({0, 0});
    auto const r = e.moteur.TrouveReferent(Textes({u"le chat erreur bien", u"a"}), Textes({u"chien", u"et et"}), spans,
                                           ArgMaxJeton, false, &n);
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(Resume(r), (Intervalles{{0, {{8, 14}}}}));
    ASSERT_EQ(e.journal->executions.size(), 1u);
    ExecutionEnregistree const &x = e.journal->executions[0];
    std::vector<int64_t> const ids(x.identifiants.begin(), x.identifiants.begin() + 8);
    EXPECT_EQ(ids, (std::vector<int64_t>{2, 6, 7, 10, 9, 3, 13, 0})); // the trait follows the sentence
    // Six tokens, "chat" in the span: ranks 0 to 5 around rank 2, over 12.
    std::vector<float> const d(x.distances.begin(), x.distances.begin() + 8);
    // Each value is (rank - 2 + 6) / 12: rank 0 gives 4/12, the token in the span 0.5, rank 5
    // gives 9/12. The trait and the padding behind it stay at 0.
    EXPECT_EQ(d, (std::vector<float>{4.0f / 12, 5.0f / 12, 0.5f, 7.0f / 12, 8.0f / 12, 9.0f / 12, 0.0f, 0.0f}));

    // Fewer spans or traits than sentences: an index error.
    Moteur::Intervalles un;
    un.Ajoute({0, 1});
    EXPECT_THROW(e.moteur.TrouveReferent(Textes({u"a", u"b"}), Textes({u"a", u"b"}), un, ArgMaxJeton, false, &n),
                 nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW(e.moteur.TrouveReferent(Textes({u"a", u"b"}), Textes({u"a"}), spans, ArgMaxJeton, false, &n),
                 nbk::exceptions::IndexHorsBorne);
}

TEST(Moteur, ReleasedInterpreter)
{
    Essai e(Modele(2, 8));
    MoteurEssai copie = e.moteur;
    std::weak_ptr<InterpreteurONNX> temoin = e.interpreteur;
    // Without dropping the fixture's own share, the interpreter would outlive both engines and the
    // last checks would fail.
    e.interpreteur.reset();
    e.moteur.LibererInterpreteur();
    EXPECT_THROW(e.moteur.Corrige(Textes({u"erreur"}), ArgMaxJeton, false, nullptr), std::logic_error);
    EXPECT_THROW(e.moteur.CorrigePhrase(nbk::ChaineN(u"erreur"), ArgMaxJeton), std::logic_error);
    EXPECT_THROW(e.moteur.TrouveReferent(nbk::ChaineN(u"erreur"), nbk::ChaineN(u"a"), {0, 1}, ArgMaxJeton),
                 std::logic_error);
    // The copy still shares it; the interpreter goes with its last owner.
    EXPECT_FALSE(temoin.expired());
    EXPECT_EQ(copie.CorrigePhrase(nbk::ChaineN(u"erreur"), ArgMaxJeton).Taille(), 1u);
    copie.LibererInterpreteur();
    EXPECT_TRUE(temoin.expired());
    EXPECT_TRUE(e.journal->detruite);
    // An empty prediction function is a caller's error the first call reports.
    Essai f(Modele(2, 8));
    // An empty std::function throws this when called; the engine lets it through instead of
    // returning an empty result.
    EXPECT_THROW(f.moteur.Corrige(Textes({u"a"}), FonctionPrediction(), false, nullptr), std::bad_function_call);
}

// A sentence of n tokens with the comma identifier at the given ranks.
Moteur::Jetons Phrase(int n, std::vector<int> virgules = {})
{
    Moteur::Jetons j;
    for (int i = 0; i < n; ++i) {
        bool const v = std::find(virgules.begin(), virgules.end(), i) != virgules.end();
        // Token i covers [i, i + 1). A comma gets both its identifier and its text, so the helper
        // serves whichever of the two the cutting code reads.
        j.Ajoute(Jeton(i, i + 1, v ? kIdVirgule : 11, nbk::ChaineN(v ? u"," : u"a")));
    }
    return j;
}

constexpr int E = -1; // the ellipsis in the expected pieces

// Turns the pieces back into token ranks by subtracting addresses. This works because the pieces
// hold pointers into phrase, whose tokens lie side by side; phrase must therefore be non-empty and
// stay unchanged between the cut and this call.
std::vector<std::vector<int>> Morceaux(Moteur::Sequences const &s, Moteur::Jetons const &phrase, Jeton const *e)
{
    std::vector<std::vector<int>> v;
    for (SequenceJetons const &m : s) {
        v.emplace_back();
        for (Jeton const *j : m)
            v.back().push_back(j == e ? E : static_cast<int>(j - &phrase[0]));
    }
    return v;
}

TEST(Moteur, CuttingLongSentences)
{
    // With l = 8 the first piece takes up to 6 tokens and an ellipsis, a middle one up to 4
    // between two ellipses, and the last up to 6 behind one. Twenty tokens split as 6, 4, 4, 6. A
    // comma within the limit ends the piece early: with commas at 2 and 6, twelve tokens split as
    // 3, 4, 5. Old mode also repeats the first token before later pieces and the last token after
    // earlier ones.
    struct Cas {
        char const *nom;
        int n, l;
        std::vector<int> virgules;
        bool ancien;
        std::vector<std::vector<int>> morceaux;
    } const kCas[] = {
        {"no comma", 20, 8, {}, false,
         {{0, 1, 2, 3, 4, 5, E}, {E, 6, 7, 8, 9, E}, {E, 10, 11, 12, 13, E}, {E, 14, 15, 16, 17, 18, 19}}},
        {"one past the limit, comma at the scan limit", 9, 8, {5}, false, {{0, 1, 2, 3, 4, 5, E}, {E, 6, 7, 8}}},
        {"commas end the pieces", 12, 8, {2, 6}, false, {{0, 1, 2, E}, {E, 3, 4, 5, 6, E}, {E, 7, 8, 9, 10, 11}}},
        {"a comma past the limit is not seen", 9, 8, {6}, false, {{0, 1, 2, 3, 4, 5, E}, {E, 6, 7, 8}}},
        {"a comma at rank 0 is not seen", 9, 8, {0}, false, {{0, 1, 2, 3, 4, 5, E}, {E, 6, 7, 8}}},
        {"shortest length", 8, 5, {}, false, {{0, 1, 2, E}, {E, 3, E}, {E, 4, E}, {E, 5, 6, 7}}},
        {"old mode", 20, 8, {}, true,
         {{0, 1, 2, 3, 4, 5, E, 19},
          {0, E, 6, 7, 8, 9, E, 19},
          {0, E, 10, 11, 12, 13, E, 19},
          {0, E, 14, 15, 16, 17, 18, 19}}},
        {"old mode with commas", 12, 8, {2, 6}, true,
         {{0, 1, 2, E, 11}, {0, E, 3, 4, 5, 6, E, 11}, {0, E, 7, 8, 9, 10, 11}}},
    };
    Essai e(Modele(4, 8));
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Moteur::Jetons phrase = Phrase(c.n, c.virgules);
        Jeton points(0, 0, 5, nbk::ChaineN(u"\u2026"));
        Moteur::Sequences s;
        if (c.ancien)
            e.moteur.SeparePhraseLongueAncienMode(s, phrase, &points, c.l);
        else
            e.moteur.SeparePhraseLongue(s, phrase, &points, c.l);
        EXPECT_EQ(Morceaux(s, phrase, &points), c.morceaux);
        // A new-mode piece is at most l - 1 entries long; old mode adds a boundary token and can
        // use all l, as in {0, 1, 2, 3, 4, 5, E, 19} for 8.
        for (SequenceJetons const &m : s)
            EXPECT_LE(m.Taille(), static_cast<uint64_t>(c.ancien ? c.l : c.l - 1));
    }
    // Below five entries there is no room for a piece.
    for (int l : {4, 1, 0, -3}) {
        SCOPED_TRACE(l);
        Moteur::Jetons phrase = Phrase(10);
        Jeton points;
        Moteur::Sequences s;
        // A middle piece holds at most l - 4 tokens, so at 4 or below it would carry none and the
        // cut could not advance.
        EXPECT_THROW(e.moteur.SeparePhraseLongue(s, phrase, &points, l), std::invalid_argument);
        EXPECT_THROW(e.moteur.SeparePhraseLongueAncienMode(s, phrase, &points, l), std::invalid_argument);
        EXPECT_TRUE(s.EstVide());
    }
}

TEST(Moteur, SequencesOfSentencesAndTraits)
{
    Essai e(Modele(4, 8));
    // The sequences filled below hold pointers to these tokens, so both lists and points must
    // outlive them.
    Moteur::ListeJetons phrases;
    phrases.Ajoute(Phrase(8));  // exactly L: one sequence
    phrases.Ajoute(Phrase(12)); // two pieces
    Moteur::ListeJetons traits;
    traits.Ajoute(Phrase(2));
    traits.Ajoute(Phrase(3));
    Jeton points;
    Moteur::Sequences s;
    Moteur::Sequences t;
    unsigned int n = 0;
    e.moteur.SeparePhrasesLongues(s, phrases, &points, false, 8, n, &traits, &t);
    // Counts sentences, not sequences: two sentences, three sequences.
    EXPECT_EQ(n, 2u);
    ASSERT_EQ(s.Taille(), 3u);
    ASSERT_EQ(t.Taille(), 3u);
    // An uncut sentence may fill all 8 entries, while the two pieces of the other one stop at 7.
    EXPECT_EQ(s[0].Taille(), 8u);
    EXPECT_EQ(t[1].Taille(), 3u);
    EXPECT_EQ(t[2][0], &traits[1][0]); // each piece gets all its sentence's traits
    e.moteur.AjouteJetonsTraits(s, t);
    // 8 + 2: traits are added on top of the cut length, so that length has to leave room for them.
    EXPECT_EQ(s[0].Taille(), 10u);
    EXPECT_EQ(s[2].Dernier(), &traits[1][2]);
    // A trait list shorter than the sequences.
    Moteur::Sequences court;
    court.Ajoute(t[0]);
    EXPECT_THROW(e.moteur.AjouteJetonsTraits(s, court), nbk::exceptions::IndexHorsBorne);
    // Without a limit nothing is cut.
    Moteur::Sequences sans;
    e.moteur.SeparePhrasesLongues(sans, phrases, &points, false, -1, n);
    EXPECT_EQ(sans.Taille(), 2u);
}

TEST(Moteur, RanksAndDistancesAroundASpan)
{
    // Between the boundary tokens "<s>" and "</s>", which get no distance.
    auto phrase = [] {
        Moteur::Jetons j;
        j.Ajoute(Jeton(0, 0, 1, nbk::ChaineN(u"<s>")));
        j.Ajoute(Jeton(0, 2, 6, nbk::ChaineN(u"Le")));
        j.Ajoute(Jeton(2, 7, 7, nbk::ChaineN(u" chat")));
        j.Ajoute(Jeton(8, 12, 8, nbk::ChaineN(u"dort")));
        j.Ajoute(Jeton(13, 17, 9, nbk::ChaineN(u"bien")));
        j.Ajoute(Jeton(17, 17, 2, nbk::ChaineN(u"</s>")));
        return j;
    };
    // Outside the span a value is (rank - r + m) / 2m, where r is the rank of the nearest token in
    // the span and m the smaller of l and the token count 6, or 6 when l is not positive. For the
    // span on "dort", rank 3, "Le" at rank 1 gives (1 - 3 + 6) / 12 = 4/12; with l = 4 it gives
    // 2/8. Tokens inside get 0.5. With no token inside, r acts as -1, so "Le" gives 8/12.
    struct Cas {
        char const *nom;
        int a, b, l;
        std::vector<float> distances; // of the four words
    } const kCas[] = {
        // " chat" starts with a blank one character before the span.
        {"blank before the span", 3, 12, -1, {5.0f / 12, 0.5f, 0.5f, 7.0f / 12}},
        {"span on one word", 8, 12, -1, {4.0f / 12, 5.0f / 12, 0.5f, 7.0f / 12}},
        {"no token inside", 20, 25, -1, {8.0f / 12, 9.0f / 12, 10.0f / 12, 11.0f / 12}},
        {"length below the count", 8, 12, 4, {2.0f / 8, 3.0f / 8, 0.5f, 5.0f / 8}},
        {"length above the count", 8, 12, 40, {4.0f / 12, 5.0f / 12, 0.5f, 7.0f / 12}},
        {"zero length measures on the sentence", 8, 12, 0, {4.0f / 12, 5.0f / 12, 0.5f, 7.0f / 12}},
    };
    Essai e(Modele(4, 8));
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Moteur::ListeJetons phrases;
        phrases.Ajoute(phrase());
        Moteur::Intervalles spans;
        spans.Ajoute({c.a, c.b});
        e.moteur.AjouteRangEtDistanceSurJetonsPhrases(phrases, spans, c.l);
        std::vector<float> d;
        for (uint64_t k = 1; k < 5; ++k)
            d.push_back(phrases[0][k].DistanceErreur());
        for (std::size_t k = 0; k < d.size(); ++k)
            EXPECT_FLOAT_EQ(d[k], c.distances[k]) << k;
        // These boundary tokens keep 0, unlike [CLS] and [SEP] in the reference test, which got
        // 4/12 and 9/12. They are still ranked: the last one is 5.
        EXPECT_EQ(phrases[0][0].DistanceErreur(), 0.0f);
        EXPECT_EQ(phrases[0][5].DistanceErreur(), 0.0f);
        EXPECT_EQ(phrases[0][5].Rang(), 5);
    }
    Moteur::ListeJetons deux;
    deux.Ajoute(phrase());
    deux.Ajoute(phrase());
    Moteur::Intervalles un;
    un.Ajoute({0, 1});
    EXPECT_THROW(e.moteur.AjouteRangEtDistanceSurJetonsPhrases(deux, un, -1), nbk::exceptions::IndexHorsBorne);
}

// An annotated file of the test's own, and Compare's report on it.
struct Evaluation {
    Evaluation() { EXPECT_TRUE(dossier.isValid()); }
    // Writes to the same name on each call, replacing earlier content; the file lives only as long
    // as this object, so Compare must run before it goes.
    UniChemin Fichier(std::string const &contenu)
    {
        std::string const chemin = dossier.filePath(QStringLiteral("annotations.json")).toStdString();
        // The stream is a temporary, closed at the end of this statement, so the content is
        // written out before the path is used.
        std::ofstream(chemin, std::ios::binary) << contenu;
        return UniChemin(QString::fromStdString(chemin));
    }
    QTemporaryDir dossier;
    std::ostringstream rapport;
};

TEST(MoteurCompare, ReportsTheDifferingSentencesAndTheTotals)
{
    Essai e(Modele(2, 8));
    Evaluation ev;
    // The first sentence's expected annotation matches in every field once its
    // text is lowered; the second expects nothing where "erreur" is found; the
    // third expects what the model does not find.
    std::string const fichier = R"([
      {"texte": "le chat erreur", "annotations": [
         {"debut": 8, "fin": 14, "chaine": "ERREUR", "type": "MotsManquantsGeneralDevant::faute"}]},
      {"texte": "erreur bien", "annotations": []},
      {"texte": "le chat", "annotations": [{"debut": 0, "fin": 2, "chaine": "le", "type": "x"}]}
    ])";
    TotauxEvaluation const t = e.moteur.Compare(ev.Fichier(fichier), ArgMaxJeton, ev.rapport);
    EXPECT_EQ(t.phrases, 3u);
    EXPECT_EQ(t.lots, 2u);
    // Differences count sentences, predictions count marks: the first sentence adds a mark but no
    // difference, the third a difference but no mark.
    EXPECT_EQ(t.differences, 2u);
    EXPECT_EQ(t.predictions, 2u);
    std::string const texte = ev.rapport.str();
    std::string const attendu = "erreur bien\n"
                                "Annotations:\n"
                                "\n"
                                "Pr\u00e9dictions:\n"
                                "Type: MotsManquantsGeneralDevant::faute\tChaine: erreur\n"
                                "D\u00e9but: 0\tFin: 6\n"
                                "()\n"
                                "le chat\n"
                                "Annotations:\n"
                                "Type: x\tChaine: le\n"
                                "D\u00e9but: 0\tFin: 2\n"
                                "()\n"
                                "\n"
                                "Pr\u00e9dictions:\n"
                                "Nb phrases : 3\n"
                                "Nb diff\u00e9rences : 2\n"
                                "Nb pr\u00e9dictions : 2\n"
                                "Temps moyen par batch (en ms): ";
    // The comparison stops just before the first measured time, which changes from run to run.
    EXPECT_EQ(texte.substr(0, attendu.size()), attendu);
    EXPECT_THAT(texte, ::testing::HasSubstr("\nTemps moyen par phrase (en ms): "));
}

TEST(MoteurCompare, BatchesSpansAndTypesLists)
{
    {
        SCOPED_TRACE("batches of one");
        Essai e(Modele(1, 8));
        Evaluation ev;
        auto const t = e.moteur.Compare(
            ev.Fichier(R"([{"texte": "le chat"}, {"texte": "chat"}, {"texte": "dort"}])"), ArgMaxJeton, ev.rapport);
        EXPECT_EQ(t.lots, 3u);
        EXPECT_EQ(t.phrases, 3u);
        EXPECT_EQ(t.differences, 0u);
    }
    {
        SCOPED_TRACE("an inside-of-span class joins adjacent tokens of one type");
        Essai e(Modele(2, 8));
        // The two tokens cover 0 to 6 and 7 to 13; joined across the blank they make one
        // prediction from 0 to 13, equal to the annotation.
        e.moteur.prefixeI = true;
        Evaluation ev;
        auto const t = e.moteur.Compare(ev.Fichier(R"([{"texte": "erreur erreur chat", "annotations": [
            {"debut": 0, "fin": 13, "chaine": "erreur erreur", "type": "MotsManquantsGeneralDevant::faute"}]}])"),
                                        ArgMaxJeton, ev.rapport);
        EXPECT_EQ(t.predictions, 1u);
        EXPECT_EQ(t.differences, 0u) << ev.rapport.str();
    }
    {
        SCOPED_TRACE("types lists when annotations carry several types");
        Essai e(Modele(2, 8));
        e.moteur.unique = false;
        Evaluation ev;
        auto const t = e.moteur.Compare(ev.Fichier(R"([{"texte": "chat erreur", "annotations": [
            {"debut": 5, "fin": 11, "chaine": "erreur", "type": "MotsManquantsGeneralDevant::faute",
             "types": ["a", "b"]}]}])"),
                                        ArgMaxJeton, ev.rapport);
        // Type, text and range all agree, so the list [a, b] against an empty one is the only
        // difference.
        EXPECT_EQ(t.differences, 1u);
        EXPECT_THAT(ev.rapport.str(), ::testing::HasSubstr("D\u00e9but: 5\tFin: 11\n(a, b)\n"));
        // The prediction is the same but for its empty types list.
        EXPECT_THAT(ev.rapport.str(), ::testing::HasSubstr("Pr\u00e9dictions:\nType: MotsManquantsGeneralDevant::faute"
                                                           "\tChaine: erreur\nD\u00e9but: 5\tFin: 11\n()\n"));
    }
}

TEST(MoteurCompare, EmptyAndDamagedFiles)
{
    Essai e(Modele(2, 8));
    {
        Evaluation ev;
        auto const t = e.moteur.Compare(ev.Fichier("[]"), ArgMaxJeton, ev.rapport);
        EXPECT_EQ(t.phrases, 0u);
        EXPECT_THAT(ev.rapport.str(), ::testing::StartsWith("Nb phrases : 0\nNb diff\u00e9rences : 0\n"
                                                            "Nb pr\u00e9dictions : 0\nTemps moyen par batch (en ms): "));
        // No batch was run, so the mean is zero divided by zero; it is printed rather than
        // refused.
        EXPECT_THAT(ev.rapport.str(), ::testing::HasSubstr("nan"));
    }
    {
        Evaluation ev;
        EXPECT_THROW(e.moteur.Compare(UniChemin(QString::fromStdString(
                                          ev.dossier.filePath(QStringLiteral("absent.json")).toStdString())),
                                      ArgMaxJeton, ev.rapport),
                     nbk::exceptions::OuvertureEchouee);
    }
    std::string const bon = R"([{"texte": "le chat erreur", "annotations": [{"debut": 8, "fin": 14, )"
                            R"("chaine": "erreur", "type": "MotsManquantsGeneralDevant::faute"}]}])";
    struct Cas {
        char const *nom;
        std::string contenu;
    };
    // The nested case is well-formed JSON, so its depth alone has it refused.
    std::vector<Cas> refuses = {
        {"empty", ""},
        {"not JSON", "annotations"},
        {"an object", R"({"texte": "chat"})"},
        {"nested 10,000 deep", std::string(10000, '[') + std::string(10000, ']')},
    };
    // The size() - 1 cap keeps the text at least one bracket short: a complete copy would be
    // accepted and break the test.
    for (std::size_t n : {1u, 10u, 40u, 80u})
        refuses.push_back({"truncated", bon.substr(0, std::min(n, bon.size() - 1))});
    for (Cas const &c : refuses) {
        SCOPED_TRACE(c.nom);
        Evaluation ev;
        EXPECT_THROW(e.moteur.Compare(ev.Fichier(c.contenu), ArgMaxJeton, ev.rapport), std::runtime_error);
    }
    // Members missing or of the wrong type read as empty or 0.
    Evaluation ev;
    auto const t = e.moteur.Compare(
        ev.Fichier(R"([1, "texte", null, {"texte": 5, "annotations": "x"},
                       {"texte": "erreur", "annotations": [{"debut": "0", "type": 3}, 7]}])"),
        ArgMaxJeton, ev.rapport);
    // Each array entry counts as a sentence, even 1 and null. The first four have no text and no
    // annotations, so they agree with the empty prediction; only the fifth differs, its two
    // unreadable annotations becoming empty ones at 0.
    EXPECT_EQ(t.phrases, 5u);
    EXPECT_EQ(t.differences, 1u);
    EXPECT_EQ(t.predictions, 1u);
    EXPECT_THAT(ev.rapport.str(), ::testing::StartsWith("erreur\nAnnotations:\nType: \tChaine: \nD\u00e9but: 0\tFin: 0\n()\n"
                                                        "Type: \tChaine: \nD\u00e9but: 0\tFin: 0\n()\n"));
}

} // namespace

