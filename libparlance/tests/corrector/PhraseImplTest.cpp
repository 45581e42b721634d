/*
 * Exercises the plain accessors of PhraseImpl and the derived positions, then the interval and
 * extract types, on hand-made data rather than real text. PhraseFactice replaces the virtual hooks
 * with fixed formulas and opens setters onto inherited state, so a test loads token records, texts
 * or lengths and then asks the base class for its answer. Tokens reach a sentence in two ways: put
 * there directly, or installed by the tokenising hook when a method asks for it. One test adds a
 * second thread, where the completed-task bits are what the two threads share.
 */
#include "libparlance/corrector/PhraseImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <type_traits>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/types/PositionsPhrase.h"
#include "libparlance/tests/fixture/PhraseNeutre.h"

namespace {

// A small sentence: its tokens are given, and the positions the corrector
// computes are simple functions of the token number.
class PhraseFactice : public fixture::PhraseNeutre {
public:
    using ReceveurTrace::RecoisTrace;

    // Tokens that Jetonise installs on demand; MetsJetons bypasses this list and fills the
    // sentence at once.
    std::vector<JetonPhrase> aJetoniser;
    // Counts calls to the hook, including those that install nothing, so a test can tell that a
    // method asked for tokens.
    int nbJetonisations = 0;
    char16_t dernierCar = 0;
    int32_t rcFinaux = 0;

    // Tokens already present are kept, so a sentence filled through MetsJetons is not overwritten.
    // With an empty aJetoniser the sentence stays without tokens, which the "no token" case relies
    // on.
    void Jetonise() override
    {
        ++nbJetonisations;
        if (jetons.empty())
            jetons.assign(aJetoniser.data(), aJetoniser.data() + aJetoniser.size());
    }
    char16_t DonneDernierCar() override { return dernierCar; }
    void AttendsTaches(uint32_t masque) override
    {
        // Waits for all the bits of the mask, not just one of them: with mask 0x12, a state of
        // 0x02 keeps looping. Nothing here times out, so a bit that no thread ever sets would hang
        // the test.
        while ((DonneTachesCompletees() & masque) != masque)
            std::this_thread::yield();
    }
    int32_t CalculeRCFinaux() const override { return rcFinaux; }
    // Token n covers 10n to 10n + 5, or 10n + 6 with its blanks, in the displayed text. The text
    // processor versions below use the offsets 1, 7 and 8 instead, so a method that asks for the
    // wrong text or the wrong blanks gives a different number.
    int32_t DebutJetonDansTexteAffiche(int32_t n) const override { return 10 * n; }
    int32_t FinJetonDansTexteAffiche(int32_t n, bool blancs) const override { return 10 * n + (blancs ? 6 : 5); }

    // Replaces the records without going through Jetonise, so nbJetonisations stays as it was.
    void MetsJetons(std::vector<JetonPhrase> const &j) { jetons.assign(j.data(), j.data() + j.size()); }
    void MetsTexteAffiche(char16_t const *t) { texteAffiche = nbk::ChaineNAvecAttributs(nbk::ChaineN(t)); }
    void MetsTexteOrig(char16_t const *t) { texteOrigAnalyse = nbk::ChaineNAvecAttributs(nbk::ChaineN(t)); }
    void MetsLongueurs(int32_t avecBlancs, int32_t sansBlancs)
    {
        lgTexteurInclBlancs = avecBlancs;
        lgTexteurExclBlancs = sansBlancs;
    }
    void MetsMarque(eMarqueDebutParag m) { marqueDebutParag = m; }
    // Lets a test play the part of the worker that finishes tasks; the mask may hold several tasks
    // at once.
    void Termine(uint32_t masque) { MarqueTachesCompletees(masque); }

protected:
    int32_t DebutJetonDansTexteTexteur(int32_t n) const override { return 10 * n + 1; }
    int32_t FinJetonDansTexteTexteur(int32_t n, bool blancs) const override { return 10 * n + (blancs ? 8 : 7); }
};

// Builds a record from raw words: attributs holds the packed fields, and jumeau holds the twin's
// number in bits 0 to 10 with the style bits above it. Fields not named here keep the values
// JetonPhrase gives them.
JetonPhrase Jeton(uint32_t attributs, uint32_t jumeau = 0, uint16_t pos = 0, uint16_t lg = 0)
{
    JetonPhrase j;
    j.attributs = attributs;
    j.jumeau = jumeau;
    j.posDansTexteOrig = pos;
    j.lgDansTexteOrig = lg;
    return j;
}

TEST(PhraseImplJetons, FieldsOfThePackedTokenRecord)
{
    // Words written by hand from the layout: every field at a distinct value,
    // its neighbours at other values, so that a field read one bit off shows.
    struct Cas {
        char const *nom;
        uint32_t attributs;
        uint32_t jumeau;
        int32_t langue, alphabet;
        bool extra, rc;
        int32_t espace;
        bool invisibles;
        int32_t nbBlancs, niveau, typeIntron, typeJumeau, ouverture;
        bool guillemets;
        int32_t noJumeau;
        uint32_t style;
        bool ignore;
    };
    // In 0x35AFFF7A the low five bits are 11010: language 2 in bits 0 to 2, alphabet 3 in bits 3
    // and 4. Bits 10 to 16 are all set, giving 127 blanks, and bits 19 to 23 are 10101, giving
    // kind 21. In the second word, 0x800C is twin 12 plus bit 15, which is style bit 16, the one
    // IgnoreAnalyse reads; 0x2805 has style 5 without that bit, so the token is not ignored.
    Cas const cas[] = {
        {"every field high", 0x35AFFF7A, 0x1FFFF, 2, 3, true, true, 2, true, 127, 3, 21, 5, 2, true, 2047, 63, true},
        {"alternate values", 0x0A2A0481, 0x2805, 1, 0, false, false, 1, false, 1, 1, 5, 2, 1, false, 5, 5, false},
        {"ignore bit alone", 0, 0x800C, 0, 0, false, false, 0, false, 0, 0, 0, 0, 0, false, 12, 16, true},
    };
    for (Cas const &c : cas) {
        PhraseFactice p;
        // The record under test is token 1, behind a zeroed token 0, so an accessor that
        // disregarded its argument would return zeros.
        p.MetsJetons({Jeton(0), Jeton(c.attributs, c.jumeau, 7, 3)});
        EXPECT_EQ(static_cast<int32_t>(p.DonneLangueJeton(1)), c.langue) << c.nom;
        EXPECT_EQ(static_cast<int32_t>(p.DonneAlphabet(1)), c.alphabet) << c.nom;
        EXPECT_EQ(p.EstJetonExtra(1), c.extra) << c.nom;
        EXPECT_EQ(p.DonneBlancsIncluentRC(1), c.rc) << c.nom;
        EXPECT_EQ(static_cast<int32_t>(p.DonneTypeEspaceOrig(1)), c.espace) << c.nom;
        EXPECT_EQ(p.DonneBlancsContiennentInvisibles(1), c.invisibles) << c.nom;
        EXPECT_EQ(p.DonneNbBlancsOrig(1), c.nbBlancs) << c.nom;
        EXPECT_EQ(static_cast<int32_t>(p.DonneNiveauIntron(1)), c.niveau) << c.nom;
        EXPECT_EQ(static_cast<int32_t>(p.DonneTypeIntron(1)), c.typeIntron) << c.nom;
        EXPECT_EQ(static_cast<int32_t>(p.DonneTypeJumeau(1)), c.typeJumeau) << c.nom;
        EXPECT_EQ(static_cast<int32_t>(p.DonneTypeOuverture(1)), c.ouverture) << c.nom;
        EXPECT_EQ(p.EstALInterieurDeGuillemets(1), c.guillemets) << c.nom;
        EXPECT_EQ(p.DonneNoJetonJumeau(1), c.noJumeau) << c.nom;
        EXPECT_EQ(p.DonneAttributsStyle(1), c.style) << c.nom;
        EXPECT_EQ(p.IgnoreAnalyse(1), c.ignore) << c.nom;
        EXPECT_EQ(p.PosDansTexteOrigAnalyse(1), 7u) << c.nom;
        EXPECT_EQ(p.LgJetonDansTexteOrigAnalyse(1), 3u) << c.nom;
    }
}

TEST(PhraseImplJetons, ItalicTestIsTrueUnlessEveryBitOfTheMaskIsSet)
{
    PhraseFactice p;
    p.MetsJetons({Jeton(0, 0x5u << 11)}); // style bits 1 and 4
    // Style 5 holds bits 1 and 4, so masks 1 and 5 are wholly present and give false. Mask 2 is
    // absent and mask 7 lacks one bit, and both give true. 0x41 is cut to its low six bits,
    // leaving 1, which is present.
    EXPECT_FALSE(p.EstCaractereEnItalique(0, 0x1));
    EXPECT_FALSE(p.EstCaractereEnItalique(0, 0x5));
    EXPECT_TRUE(p.EstCaractereEnItalique(0, 0x2));
    EXPECT_TRUE(p.EstCaractereEnItalique(0, 0x7));
    // Bits beyond the six style bits are not part of the mask.
    EXPECT_FALSE(p.EstCaractereEnItalique(0, 0x41));
}

TEST(PhraseImplJetons, ATokenNumberOutOfRangeThrows)
{
    PhraseFactice p;
    p.MetsJetons({Jeton(0), Jeton(0)});
    EXPECT_NO_THROW(p.DonneAlphabet(1));
    // With two tokens the valid numbers are 0 and 1, so NbJetons() is the first one refused.
    // Negative numbers are refused as well, and on a sentence without tokens even 0 throws.
    EXPECT_THROW(p.DonneAlphabet(p.NbJetons()), nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW(p.DonneLangueJeton(-1), nbk::exceptions::IndexHorsBorne);
    PhraseFactice vide;
    EXPECT_THROW(vide.PosDansTexteOrigAnalyse(0), nbk::exceptions::IndexHorsBorne);
}

TEST(PhraseImplJetons, InsideQuotationMarksReadsTheSecondTokenOrTheOnlyOne)
{
    // Bit 29 of the attributes, the same quotation flag that the packed record test reads.
    uint32_t const guillemets = 1u << 29;
    struct Cas {
        char const *nom;
        std::vector<JetonPhrase> jetons;
        bool attendu;
    };
    Cas const cas[] = {
        {"no token", {}, false},
        {"one token inside", {Jeton(guillemets)}, true},
        {"two tokens, the second inside", {Jeton(0), Jeton(guillemets)}, true},
        {"two tokens, the first inside only", {Jeton(guillemets), Jeton(0)}, false},
    };
    for (Cas const &c : cas) {
        PhraseFactice p;
        p.aJetoniser = c.jetons;
        // The form without an argument asks for the tokens itself, hence the list goes in
        // aJetoniser and not through MetsJetons. An empty sentence must answer false here,
        // although the form that takes a token number throws when there is none.
        EXPECT_EQ(p.EstALInterieurDeGuillemets(), c.attendu) << c.nom;
        EXPECT_EQ(p.nbJetonisations, 1) << c.nom;
    }
}

TEST(PhraseImplPositions, StartInTheCorrectorIsZeroUntilSet)
{
    PhraseFactice p;
    EXPECT_FALSE(p.EstDebutPhDsCorrecteurValide());
    // Zero is returned both when no start is set and when the start really is 0. Only
    // EstDebutPhDsCorrecteurValide tells the two apart, as the call with 0 just after shows.
    EXPECT_EQ(p.DonneDebutPhDsCorrecteur(), 0);
    p.MetsDebutDansCorrecteur(0);
    EXPECT_TRUE(p.EstDebutPhDsCorrecteurValide());
    p.MetsDebutDansCorrecteur(100);
    EXPECT_EQ(p.DonneDebutPhDsCorrecteur(), 100);
}

TEST(PhraseImplPositions, DerivedPositionsAddTheSentenceStart)
{
    PhraseFactice p;
    p.MetsJetons({Jeton(0), Jeton(0), Jeton(0)});
    p.MetsDebutDansCorrecteur(100);
    p.MetsDebutPhDsTexteur(1000);
    // A move is relative to the current start: 1000 - 10 gives 990, the base of each text
    // processor position below.
    p.DeplaceDebutPhDsTexteur(-10);
    p.MetsLongueurs(40, 35);
    EXPECT_EQ(p.DonneDebutPhDsTexteur(), 990);
    // Corrector positions add 100 to the displayed text: token 2 starts at 100 + 20 and ends at
    // 100 + 26 or 100 + 25.
    EXPECT_EQ(p.DebutJetonDansCorrecteur(2), 120);
    EXPECT_EQ(p.FinJetonDansCorrecteur(2, true), 126);
    EXPECT_EQ(p.FinJetonDansCorrecteur(2, false), 125);
    // Token positions in the text processor add 990 to the hook's value: 990 + 11 = 1001 for the
    // start of token 1, and 990 + 18 = 1008 for its end with blanks.
    EXPECT_EQ(p.DonneDebutJetDsTexteur(1), 1001);
    EXPECT_EQ(p.DonneFinJetDsTexteur(1, true), 1008);
    // The sentence's end in the text processor comes from the stored lengths, 990 + 40 or 990 +
    // 35, and not from the last token.
    EXPECT_EQ(p.DonneFinPhDsTexteur(true), 1030);
    EXPECT_EQ(p.DonneFinPhDsTexteur(false), 1025);
    // The end in the corrector comes from the last token instead: 100 + 25, where the stored
    // length of 35 would give 135.
    EXPECT_EQ(p.DonneFinPhDsCorrecteur(false), 125);
    p.MetsTexteAffiche(u"Oui.");
    p.rcFinaux = 2;
    EXPECT_EQ(p.DonneLgTexteAffiche(false), 4);
    // With the final line breaks counted, the two from CalculeRCFinaux are added to the four units
    // of the text.
    EXPECT_EQ(p.DonneLgTexteAffiche(true), 6);
    EXPECT_EQ(p.DonneLgAfficheeSansBlancs(), 4);
    p.MetsTexteAffiche(u" Il\u00A0a\tdit\u202F!\r\n");
    EXPECT_EQ(p.DonneLgAfficheeSansBlancs(), 7) << "spaces, no-break spaces, tabs and line breaks are not counted";
}

TEST(PhraseImplPositions, ContextToTheRightOfAToken)
{
    PhraseFactice p;
    p.MetsTexteOrig(u"Il pleut.");
    p.MetsJetons({Jeton(0, 0, 0, 2), Jeton(0, 0, 3, 5), Jeton(0, 0, 60, 1)});
    EXPECT_TRUE(p.EstJetonisee());
    // The results are compared as addresses, so the method must point into the sentence's own
    // buffer and not into a copy.
    char16_t const *debut = p.DonneTexteOrigAnalyse().PreteUniCString();
    EXPECT_EQ(p.DonneContexteADroite(1), debut + 3);
    // Three is the number of tokens, one past the last, and is accepted here: it gives the end of
    // the nine-unit text instead of throwing.
    EXPECT_EQ(p.DonneContexteADroite(3), debut + 9);
    // A record past the text points at its end, not beyond.
    EXPECT_EQ(p.DonneContexteADroite(2), debut + 9);
}

TEST(PhraseImpl, EndMarksAndThePreviousSentence)
{
    struct Cas {
        char16_t dernier;
        bool deuxPoints, point, exclam, interro, pointVirgule;
    };
    Cas const cas[] = {
        {u':', true, false, false, false, false}, {u'.', false, true, false, false, false},
        {u'!', false, false, true, false, false}, {u'?', false, false, false, true, false},
        {u';', false, false, false, false, true}, {u'a', false, false, false, false, false},
    };
    for (Cas const &c : cas) {
        PhraseFactice p;
        p.dernierCar = c.dernier;
        // Each row is put to all five tests, so a mark that answered to two of them would show.
        // The cast to char only serves to print the character when a check fails.
        EXPECT_EQ(p.FinitParDeuxPoints(), c.deuxPoints) << char(c.dernier);
        EXPECT_EQ(p.FinitParPoint(), c.point) << char(c.dernier);
        EXPECT_EQ(p.FinitParPointDExclam(), c.exclam) << char(c.dernier);
        EXPECT_EQ(p.FinitParPointDInterrogation(), c.interro) << char(c.dernier);
        EXPECT_EQ(p.FinitParPointVirgule(), c.pointVirgule) << char(c.dernier);
    }
    PhraseFactice premiere, seconde;
    premiere.dernierCar = u'?';
    // Without a previous sentence the answer is the null character, not an error.
    EXPECT_EQ(premiere.DonneDernierCarPhrPrec(), u'\0');
    // The backward and the forward link are set by separate calls here; the last character is read
    // through the backward one.
    seconde.MetsPhrasePrec(&premiere);
    premiere.MetsPhraseSuiv(&seconde);
    EXPECT_EQ(seconde.DonneDernierCarPhrPrec(), u'?');
    EXPECT_EQ(premiere.DonnePhraseSuiv(), &seconde);
}

TEST(PhraseImpl, ParagraphMarksRanksLanguagesAndSetOnceMarks)
{
    struct Cas {
        eMarqueDebutParag marque;
        bool tiretLong, tduOuCourt, numero;
    };
    Cas const cas[] = {{eMarqueDebutParagTiretLong, true, false, false},
                       {eMarqueDebutParagTDU, false, true, false},
                       {eMarqueDebutParagTiretCourt, false, true, false},
                       {eMarqueDebutParagAucune, false, false, false},
                       {eMarqueDebutParagNumero, false, false, true}};
    for (Cas const &c : cas) {
        PhraseFactice p;
        p.MetsMarque(c.marque);
        EXPECT_EQ(p.ParagCommenceParTiretLong(), c.tiretLong) << c.marque;
        EXPECT_EQ(p.ParagCommenceParTDUOuTiretCourt(), c.tduOuCourt) << c.marque;
        EXPECT_EQ(p.ParagCommenceParNo(), c.numero) << c.marque;
    }
    PhraseFactice p;
    p.MetsRang(7);
    // The original rank stays 0 until MajRangOrig copies the current one. It then keeps 7 while
    // the rank moves on to 9.
    EXPECT_EQ(p.DonneRangOrig(), 0u);
    p.MajRangOrig();
    p.MetsRang(9);
    EXPECT_EQ(p.DonneRangOrig(), 7u);
    EXPECT_EQ(p.DonneRang(), 9u);
    // Languages are held as bits, here bit 1, value 2. The question takes a mask too: 6 is 110 in
    // binary and contains that bit, 4 is 100 and does not.
    p.PrendsLangues(1u << 1);
    EXPECT_TRUE(p.ContientUneLangueParmi(6));
    EXPECT_FALSE(p.ContientUneLangueParmi(4));
    EXPECT_FALSE(p.PhraseContientInterlocuteur());
    p.MetsPhraseContientInterlocuteur();
    p.MetsPhraseDansDialogue();
    EXPECT_TRUE(p.PhraseContientInterlocuteur());
    EXPECT_TRUE(p.PhraseEstDansDialogue());
}

TEST(PhraseImpl, AnalysisDoneIsSeenByAWaitingThread)
{
    PhraseFactice p;
    EXPECT_FALSE(p.AnalyseEstFinie());
    // The start is written before the task bits are marked, the order a real worker needs: whoever
    // sees the bits may then read the results.
    std::thread analyse([&] {
        p.MetsDebutDansCorrecteur(5);
        p.Termine(PhraseImpl::kTacheDetectionLangue | PhraseImpl::kTacheAnalyse);
    });
    p.AttendsAnalyseFinie();
    EXPECT_TRUE(p.AnalyseEstFinie());
    // Returns at once, since both bits were marked by the same call.
    p.AttendsDetectionLangueFinie();
    // A thread still joinable when destroyed ends the program, and this one also refers to the
    // local sentence, so it must be joined before the test returns.
    analyse.join();
    // Bit 1 << task: the language task is 1, the whole analysis 4.
    EXPECT_EQ(p.DonneTachesCompletees(), (1u << 1) | (1u << 4));
}

TEST(PhraseImpl, ASentenceHandsOutReferencesToItself)
{
    auto p = std::make_shared<PhraseFactice>();
    std::weak_ptr<PhraseImpl> faible = p->weak_from_this();
    EXPECT_EQ(p->shared_from_this().get(), p.get());
    PhraseFactice *brut = p.get();
    p.reset();
    // The weak reference the sentence handed out does not keep it alive: dropping the only shared
    // owner destroys it.
    EXPECT_TRUE(faible.expired());
    PhraseFactice seule;
    // A sentence on the stack has no shared owner, so asking it for one throws.
    EXPECT_THROW(seule.shared_from_this(), std::bad_weak_ptr);
    (void)brut;
}

TEST(PositionsPhrase, IntervalContainment)
{
    struct Cas {
        IntervallePos a, b;
        int strict, inclusif;
    };
    // Strict containment needs both ends inside: 3 to 7 lies strictly within 2 to 8, while 2 to 7
    // shares a start and counts only in the inclusive form. An interval that sticks out on either
    // side fails both.
    Cas const cas[] = {
        {{2, 8}, {2, 8}, 0, 1},
        {{2, 8}, {3, 7}, 1, 1},
        {{2, 8}, {2, 7}, 0, 1},
        {{2, 8}, {1, 7}, 0, 0},
        {{2, 8}, {3, 9}, 0, 0},
    };
    for (Cas const &c : cas) {
        EXPECT_EQ(c.a.Contient(c.b, false), c.strict) << c.b.debut << "," << c.b.fin;
        EXPECT_EQ(c.a.Contient(c.b, true), c.inclusif) << c.b.debut << "," << c.b.fin;
    }
    EXPECT_EQ(IntervallePos(2, 8).Longueur(), 6);
    // Intervals are ordered by start, then by end, whatever their length: 1 to 9 comes before 2 to
    // 3.
    EXPECT_LT(IntervallePos(2, 8), IntervallePos(2, 9));
    EXPECT_LT(IntervallePos(1, 9), IntervallePos(2, 3));
}

TEST(PositionsPhrase, ExtractsSortByStartThenTheLongerFirst)
{
    std::vector<ExtraitPhrase> extraits = {{5, 9, eOptionsDetectPrismeAucune},
                                           {1, 3, eOptionsDetectPrismeSeparateurAGauche},
                                           {5, 12, eOptionsDetectPrismeAucune}};
    // The two extracts that start at 5 are the point of the case: the one ending at 12 must come
    // before the one ending at 9, the reverse of how IntervallePos orders equal starts.
    std::sort(extraits.begin(), extraits.end());
    EXPECT_EQ(extraits[0], (ExtraitPhrase{1, 3, eOptionsDetectPrismeSeparateurAGauche}));
    EXPECT_EQ(extraits[1], (ExtraitPhrase{5, 12, eOptionsDetectPrismeAucune}));
    EXPECT_EQ(extraits[2], (ExtraitPhrase{5, 9, eOptionsDetectPrismeAucune}));
    EXPECT_TRUE(extraits[0].SeparateurAGauche());
    EXPECT_FALSE(extraits[1].SeparateurAGauche());
}

// Two lists sharing one arena array went out of step as soon as one grew: a
// list now moves, and cannot be copied.
static_assert(!std::is_copy_constructible_v<ListeExtraitsPhrase>);
static_assert(!std::is_copy_assignable_v<ListeExtraitsPhrase>);
// With copying ruled out, a move is the only way to hand a list over, and it must not throw, so
// that it cannot stop with the array half transferred.
static_assert(std::is_nothrow_move_constructible_v<ListeExtraitsPhrase>);
static_assert(std::is_nothrow_move_assignable_v<ListeExtraitsPhrase>);

TEST(PositionsPhrase, AMovedExtractListLeavesItsSourceEmptyInItsArena)
{
    ExtraitPhrase tableau[4] = {{1, 2, eOptionsDetectPrismeAucune}, {3, 5, eOptionsDetectPrismeAucune}};
    Tas *arene = reinterpret_cast<Tas *>(&tableau[3]); // never dereferenced
    // Two extracts used out of a capacity of four, so that a count and a capacity taken for one
    // another would show.
    ListeExtraitsPhrase source(tableau, 2, 4, arene);
    ListeExtraitsPhrase cible(std::move(source));
    EXPECT_EQ(cible.NbExtraits(), 2u);
    EXPECT_EQ(cible.Capacite(), 4u);
    EXPECT_EQ(cible[1], (ExtraitPhrase{3, 5, eOptionsDetectPrismeAucune}));
    // The source must drop its count and capacity, or two lists would again write in one array. It
    // keeps its arena pointer, which the target has as well.
    EXPECT_EQ(source.NbExtraits(), 0u);
    EXPECT_EQ(source.Capacite(), 0u);
    EXPECT_EQ(source.begin(), source.end());
    EXPECT_EQ(source.PreteTas(), arene);
    ListeExtraitsPhrase autre;
    // Move assignment follows the same rule as move construction, here into a list that was
    // created empty.
    autre = std::move(cible);
    EXPECT_EQ(autre.NbExtraits(), 2u);
    EXPECT_EQ(autre.PreteTas(), arene);
    EXPECT_EQ(cible.NbExtraits(), 0u);
}

} // namespace
