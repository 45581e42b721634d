// The controller's words prism: the accumulation of reported words, the
// unknown words memorised by the analysers (from several workers at once), the
// persistent dictionary identifiers, the words-prism bounds and the
// repetitions computed over the whole text; and the engine's words-prism word.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/corrector/AnalyseurML.h"
#include "libparlance/results/BornePrisme.h"
#include "libparlance/corrector/CtrlCorrImpl.h"
#include "libparlance/corrector/Repetitions.h"
#include "libparlance/models/MotPourPrismeMotsImpl.h"
#include "libparlance/tests/corrector/CtrlCorrImplEssai.h"

namespace {

using rdico::kIdentDicoQuorvelAN;
using rdico::kIdentDicoQuorvelFR;

class CtrlCorrImplMots : public essai::CtrlCorrEssai {
protected:
    // The cast is unchecked: it holds only while the fixture's ctrl really is a CtrlCorrImpl. The
    // tests go through it for the methods they call on the implementation and not on ctrl itself.
    CtrlCorrImpl &Impl() { return static_cast<CtrlCorrImpl &>(*ctrl); }
    // Goes through the controller, so the words built with it carry the persistent pointer. The
    // identifier test further down checks that this is the very buffer of kIdentDicoQuorvelFR.
    char16_t const *FR() { return Impl().DonneIdentDicoPersistant(kIdentDicoQuorvelFR); }
};

// ---- The words-prism word ----

TEST(MotPourPrismeMotsImplTest, TestsOrderAndIdentity)
{
    char16_t const *fr = kIdentDicoQuorvelFR.PreteUniCString();
    char16_t const *an = kIdentDicoQuorvelAN.PreteUniCString();
    static char16_t const perso[] = u"perso";
    struct Cas {
        char16_t const *ident;
        int32_t no;
        bool duMerlace;
        bool inconnu;
        char16_t const *texteIdent;
    };
    // The numbers sit on both sides of kPremierIdentPourMotsInconnus: one below is still a known
    // word, one above is unknown. Number 0 is refused even in the French dictionary, and a null
    // identifier reads as an empty text.
    Cas const cas[] = {
        {fr, 12, true, false, u"FR"},
        {an, 12, true, false, u"EN"},
        {fr, 0, false, false, u"FR"},
        {fr, kPremierIdentPourMotsInconnus + 1, true, true, u"FR"},
        {fr, kPremierIdentPourMotsInconnus - 1, true, false, u"FR"},
        // The same numbers in a personal dictionary are its own words.
        {perso, kPremierIdentPourMotsInconnus + 1, false, false, u"perso"},
        {nullptr, 12, false, false, u""},
    };
    for (Cas const &c : cas) {
        MotPourPrismeMotsImpl const mot(c.ident, eLangue::Francais, c.no, 3, kCategGrossiereNomCommun);
        EXPECT_EQ(mot.EstMotDuMerlace(), c.duMerlace) << c.no;
        EXPECT_EQ(mot.EstMotInconnu(), c.inconnu) << c.no;
        EXPECT_EQ(mot.DonneIdMot(), IdMot(nbk::ChaineN(c.texteIdent), c.no));
        // The hash is the number alone, so word 12 of the French dictionary and word 12 of the
        // English one collide. Telling them apart is left to the comparison.
        EXPECT_EQ(mot.hash(), static_cast<uint64_t>(c.no));
        // Clone hands over ownership, hence the unique_ptr. The comparison goes through the base
        // class, so the copy must still compare equal when seen only as a MotPourPrismeMots.
        std::unique_ptr<MotPourPrismeMots> const copie(mot.Clone());
        EXPECT_TRUE(*copie == mot);
    }

    // Two words that differ only by their category number are one word for the
    // multiple detections, two for the prism's order.
    MotPourPrismeMotsImpl const a(fr, eLangue::Francais, 12, 3, kCategGrossiereNomCommun);
    MotPourPrismeMotsImpl const b(fr, eLangue::Francais, 12, 4, kCategGrossiereNomCommun);
    // This comparison is an ordering, not an equality: two words count as the same when neither
    // comes before the other, so both directions have to be false.
    EXPECT_FALSE(a.ComparePourDetectionMultiple(b));
    EXPECT_FALSE(b.ComparePourDetectionMultiple(a));
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(a == b);
    MotPourPrismeMotsImpl c;
    // The assignment replaces a default-built word, and the category number, the one field in
    // which a and b differ, has to come across with the rest.
    c = b;
    EXPECT_TRUE(c == b);
    EXPECT_EQ(c.Categ(), 4);
}

// ---- The accumulation ----

TEST_F(CtrlCorrImplMots, AWordIsNotedOnceUntilTheReset)
{
    // A reset before anything was noted does nothing.
    Impl().RazAccumulationPrismeMots();
    MotPourPrismeMotsImpl const mot(FR(), eLangue::Francais, 12, 3, kCategGrossiereNomCommun);
    struct Cas {
        MotPourPrismeMotsImpl const *mot;
        bool premier;
    };
    MotPourPrismeMotsImpl const autreCateg(FR(), eLangue::Francais, 12, 4, kCategGrossiereNomCommun);
    MotPourPrismeMotsImpl const anglais(FR(), eLangue::Anglais, 12, 3, kCategGrossiereNomCommun);
    // The rows run in order against one accumulation, so each result depends on those before it. A
    // different category number or a different language makes a new word, while the same word a
    // second time gives false. A null word is never remembered: it gives true both times.
    Cas const cas[] = {
        {&mot, true}, {&mot, false}, {&autreCateg, true}, {&anglais, true}, {&anglais, false}, {nullptr, true},
        {nullptr, true},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(Impl().NoteMotPrismeMots(c.mot), c.premier);

    // This is the identity of mot, which was noted just above, yet its first alert is still
    // accepted: alerted words and noted words are accumulated separately.
    IdMot const alerte(nbk::ChaineN(u"FR"), 12);
    EXPECT_TRUE(ctrl->AjouteMotAlerte(alerte));
    EXPECT_FALSE(ctrl->AjouteMotAlerte(alerte));
    Impl().RazAccumulationPrismeMots();
    EXPECT_TRUE(Impl().NoteMotPrismeMots(&mot));
    // The second call shows that the reset emptied the accumulation without stopping it: the word
    // is recorded again at once.
    EXPECT_FALSE(Impl().NoteMotPrismeMots(&mot));
    // The words alerted once are offered again after the reset.
    EXPECT_TRUE(ctrl->AjouteMotAlerte(alerte));
    // A forced re-correction starts the words prism again.
    ctrl->ForceRecorrectionComplete();
    // The word was noted after the previous reset, so this would be false had the forced
    // re-correction left the accumulation alone.
    EXPECT_TRUE(Impl().NoteMotPrismeMots(&mot));
}

TEST_F(CtrlCorrImplMots, ManyWordsFromSeveralWorkers)
{
    // The list is finished before any thread starts and is only read afterwards, so the threads
    // can share it without a lock. The numbers 1 to 500 make every word distinct.
    std::vector<MotPourPrismeMotsImpl> mots;
    for (int i = 1; i <= 500; ++i)
        mots.emplace_back(FR(), eLangue::Francais, i, 0, kCategGrossiereVerbe);
    std::atomic<int> premiers{0};
    std::vector<std::thread> fils;
    for (int f = 0; f < 4; ++f)
        fils.emplace_back([&] {
            // All four threads walk the same list in the same order, which makes them meet on the
            // same words. Out of 2000 calls exactly 500 may return true: a lost insertion would
            // raise the total.
            for (MotPourPrismeMotsImpl const &m : mots)
                premiers += Impl().NoteMotPrismeMots(&m) ? 1 : 0;
        });
    // Joining comes before the total is read, and also before the locals captured by reference go
    // out of scope.
    for (std::thread &f : fils)
        f.join();
    // Each word was the first once, whichever worker saw it first.
    EXPECT_EQ(premiers.load(), 500);
}

// ---- Unknown words ----

TEST_F(CtrlCorrImplMots, TheFirstTextOfAnUnknownWordStays)
{
    struct Cas {
        int32_t numero;
        char16_t const *texte;
        char16_t const *garde;
    };
    // The rows build on each other: 7 keeps "abc" when "xyz" arrives later. An empty text counts
    // as memorised too, so "tardif" does not replace it under 8. Negative numbers are accepted
    // like the others.
    Cas const cas[] = {
        {7, u"abc", u"abc"}, {7, u"xyz", u"abc"}, {8, u"", u""}, {8, u"tardif", u""}, {-3, u"négatif", u"négatif"},
    };
    for (Cas const &c : cas) {
        ctrl->MemoriseMotInconnu(c.numero, nbk::ChaineN(c.texte));
        EXPECT_EQ(Impl().DonneTexteMotInconnu(c.numero), nbk::ChaineN(c.garde)) << c.numero;
    }
    // Reading a number that was never given is not an error; it yields an empty string.
    EXPECT_EQ(Impl().DonneTexteMotInconnu(9), nbk::ChaineN());
}

TEST_F(CtrlCorrImplMots, UnknownWordsFromSeveralThreadsAndControllers)
{
    libparlance::TableErreursChargement erreurs;
    std::unique_ptr<CtrlCorr> second(CtrlCorr::CreeInstance(perso, nullptr, eLangue::Invalide, &erreurs));
    ASSERT_NE(second, nullptr);
    constexpr int kFils = 6;
    constexpr int kParFil = 200;
    std::vector<std::thread> fils;
    // The index f is copied into each thread because the loop goes on changing it. Everything else
    // is taken by reference and stays alive until the joins.
    for (int f = 0; f < kFils; ++f)
        fils.emplace_back([&, f] {
            // Threads 0, 2 and 4 write to the first controller and 1, 3 and 5 to the second, so
            // each table takes three writers at once.
            CtrlCorr &cible = f % 2 == 0 ? *ctrl : *second;
            for (int i = 0; i < kParFil; ++i) {
                // Each thread owns a block of 200 numbers: thread 3 writes 600 to 799. The blocks
                // never overlap, and -1 lies outside all of them.
                int32_t const numero = f * kParFil + i;
                cible.MemoriseMotInconnu(numero, nbk::ChaineN(std::u16string(u"m") + char16_t(u'a' + f)));
                // Every thread also tells the same number: one text stays.
                cible.MemoriseMotInconnu(-1, nbk::ChaineN(u"commun"));
            }
        });
    for (std::thread &f : fils)
        f.join();
    auto &autre = static_cast<CtrlCorrImpl &>(*second);
    for (int f = 0; f < kFils; ++f)
        for (int i = 0; i < kParFil; i += 37) {
            // Steps of 37 sample six numbers per block, from 0 to 185. Thread 2 wrote "mc" under
            // number 400, for instance, which the first controller must return and the second must
            // not know.
            int32_t const numero = f * kParFil + i;
            nbk::ChaineN const attendu(std::u16string(u"m") + char16_t(u'a' + f));
            // Each controller keeps its own table.
            EXPECT_EQ(Impl().DonneTexteMotInconnu(numero), f % 2 == 0 ? attendu : nbk::ChaineN());
            EXPECT_EQ(autre.DonneTexteMotInconnu(numero), f % 2 == 1 ? attendu : nbk::ChaineN());
        }
    EXPECT_EQ(Impl().DonneTexteMotInconnu(-1), nbk::ChaineN(u"commun"));
}

// ---- Dictionary identifiers ----

TEST_F(CtrlCorrImplMots, EqualIdentifiersShareOnePersistentString)
{
    // These compare addresses, not characters: an equal identifier has to come back as the same
    // buffer, so that later code may compare pointers.
    EXPECT_EQ(Impl().DonneIdentDicoPersistant(nbk::ChaineN(u"FR")), kIdentDicoQuorvelFR.PreteUniCString());
    EXPECT_EQ(Impl().DonneIdentDicoPersistant(nbk::ChaineN(u"EN")), kIdentDicoQuorvelAN.PreteUniCString());

    char16_t const *perso1 = nullptr;
    {
        // The string dies at the end of this block, so perso1 stays usable only if the controller
        // keeps its own lasting storage for the text.
        nbk::ChaineN temporaire(u"Mon lexique");
        perso1 = Impl().DonneIdentDicoPersistant(temporaire);
    }
    // Many more identifiers later, the first string is where it was.
    for (int i = 0; i < 300; ++i)
        Impl().DonneIdentDicoPersistant(nbk::ChaineN(std::u16string(u"lexique ") + char16_t(u'A' + i % 26) +
                                                     char16_t(u'a' + i / 26)));
    // The 300 identifiers asked for in between are all distinct; number 27 gives "lexique Bb".
    // Storage that moved its strings while growing would return another address here.
    EXPECT_EQ(Impl().DonneIdentDicoPersistant(nbk::ChaineN(u"Mon lexique")), perso1);
    // Reads the characters through the old pointer: the address must not only match but still hold
    // the text.
    EXPECT_EQ(std::u16string_view(perso1), u"Mon lexique");
    EXPECT_NE(Impl().DonneIdentDicoPersistant(nbk::ChaineN(u"Mon lexique 2")), perso1);
}

// ---- Words-prism bounds ----

class AutreMot : public MotPourPrismeMots {
public:
    // This class answers the interface with constants and is not a MotPourPrismeMotsImpl. It
    // compares unequal even to itself.
    bool operator==(MotPourPrismeMots const &) const override { return false; }
    bool operator<(MotPourPrismeMots const &) const override { return false; }
    eCategGrossiere CategGrossiere() const override { return kCategGrossiereNomCommun; }
    MotPourPrismeMots *Clone() const override { return new AutreMot(*this); }
    // The identity is that of a French unknown word, so nothing in these answers sets it apart
    // from a word that does get a bound.
    IdMot DonneIdMot() const override { return IdMot(nbk::ChaineN(u"FR"), kPremierIdentPourMotsInconnus + 1); }
    bool EstMotDuMerlace() const override { return true; }
    uint64_t hash() const override { return 0; }
};

TEST_F(CtrlCorrImplMots, TheBoundOfAWordComesFromItsLanguage)
{
    // The text has to be memorised before the bound is asked for, since its length, 4 for "Pual",
    // is the end the first and last rows expect.
    ctrl->MemoriseMotInconnu(kPremierIdentPourMotsInconnus + 4, nbk::ChaineN(u"Pual"));
    struct Cas {
        char const *nom;
        eLangue langue;
        int32_t no;
        eCategGrossiere categ;
        bool borne;
        int32_t fin; // the length of the text the language was given
    };
    Cas const cas[] = {
        {"a memorised unknown word", eLangue::Francais, kPremierIdentPourMotsInconnus + 4, kCategGrossiereNomPropre,
         true, 4},
        // A number never memorised gives the bound of an empty text.
        {"an unknown word never memorised", eLangue::Anglais, kPremierIdentPourMotsInconnus + 9,
         kCategGrossiereNomCommun, true, 0},
        // A known word that no dictionary form answers.
        {"a word the dictionaries do not have", eLangue::Francais, 987654, kCategGrossiereNomCommun, false, 0},
        // Without a language, the first loaded module's (French) answers.
        {"a word without language", eLangue::Invalide, kPremierIdentPourMotsInconnus + 4, kCategGrossiereAdverbe,
         true, 4},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Every row carries the French dictionary identifier, even the one whose language is
        // English: the language is a separate field of the word.
        MotPourPrismeMotsImpl const mot(FR(), c.langue, c.no, 0, c.categ);
        std::unique_ptr<BornePrisme> const borne(ctrl->CreeBornePrismePourMot(mot));
        // A null bound is a valid answer, expected for the known word that has no form. The check
        // is fatal so that a wrong null is never dereferenced below.
        ASSERT_EQ(borne != nullptr, c.borne);
        if (!borne)
            continue;
        EXPECT_EQ(borne->DonneDebut(), 0);
        EXPECT_EQ(borne->DonneFin(), c.fin);
        // In this fixture the word count carries the numeric value of the category, which shows
        // that the category reached the language.
        EXPECT_EQ(borne->DonneNbMots(), static_cast<uint32_t>(c.categ));
    }
    // The unknown number asked about is now memorised with an empty text.
    EXPECT_EQ(Impl().DonneTexteMotInconnu(kPremierIdentPourMotsInconnus + 9), nbk::ChaineN());
    // The word describes itself as unknown and gets null all the same: the answers of the
    // interface alone are not enough to obtain a bound.
    EXPECT_EQ(ctrl->CreeBornePrismePourMot(AutreMot()), nullptr);
}

// ---- Repetitions over the whole text ----

// A repetition grouping whose global computation announces groups the test
// wrote: created, then removed, then changed.
class RepetitionsScriptees : public correcteur::incremental::AlgorithmeRepetitionIncremental {
public:
    using AlgorithmeRepetitionIncremental::AlgorithmeRepetitionIncremental;
    using Table = TableAssociationsGroupeOccurrence;

    // The callbacks are looked up at the moment of each call, so whichever handlers are installed
    // when the computation runs receive the groups. The order matters: a group must be created
    // before its removal can cancel it.
    void CalculGlobal() override
    {
        for (Table const &t : creees)
            callbackCreationGroupe(regroupements::Groupe{}, t.begin(), t.end());
        for (Table const &t : supprimees)
            callbackSuppressionGroupe(regroupements::Groupe{}, t.begin(), t.end());
        for (Table const &t : modifiees)
            callbackModificationGroupe(regroupements::Groupe{}, t.begin(), t.end());
    }

    // Each table is one announcement. The group number travels in the associations, because the
    // Groupe passed beside them is left default-built.
    std::vector<Table> creees;
    std::vector<Table> supprimees;
    std::vector<Table> modifiees;
};

TEST_F(CtrlCorrImplMots, RepetitionsOverTheWholeTextBecomeRepeatedWordsDetections)
{
    EXPECT_TRUE(ctrl->CalculeRepetitionsGlobalement().empty());

    Prends({u"Le chat dort. Le chat mange le chat."});
    // Analysed in this thread, task after task.
    AnalyseurML analyseurs;
    // The loop ends when no task is left; the limit of 100 keeps a task that never finishes from
    // hanging the test.
    for (int i = 0; i < 100 && ctrl->EffectueUneTache(&analyseurs); ++i) {
    }
    PhraseImpl *premiere = Phrase_(0);
    PhraseImpl *seconde = Phrase_(1);
    ASSERT_NE(seconde, nullptr);
    auto &conteneur = ctrl->DonneConteneurTexte();
    // The owner takes the analysed sentences into the text.
    for (int i = 0; i < 100 && conteneur.EffectueTravailIncrementalSurUnePhrase({}); ++i) {
    }
    // An occurrence is placed by its sentence iterator and its token number. The iterator comes
    // from the container, so the sentences must already be part of the text.
    auto occurrence = [&conteneur](PhraseImpl *p, int32_t jeton) {
        correcteur::incremental::OccurrenceRepetition o;
        o.position = correcteur::incremental::IterateurInfoMotsTexte(conteneur.DonneIterateurPhrases(p), jeton);
        return o;
    };

    // The scripted occurrences are only meaningful on sentences that are in the text and carry an
    // analysis, so the test stops here if either is lacking.
    for (PhraseImpl *p : {premiere, seconde}) {
        auto const it = conteneur.DonneIterateurPhrases(p);
        ASSERT_TRUE(it.EstValide());
        ASSERT_NE(it.DonneDonneesPhrase().analyse, nullptr);
    }
    RepetitionsScriptees scriptees(&conteneur);
    // The later occurrences first: the detections come in text order.
    scriptees.creees = {{{1, occurrence(seconde, 5)}, {1, occurrence(seconde, 1)}, {1, occurrence(premiere, 1)}},
                        {{2, occurrence(premiere, 2)}, {2, occurrence(seconde, 2)}}};
    // Names the same two occurrences that group 2 was created with, so nothing at token 2 may
    // remain among the detections.
    scriptees.supprimees = {{{2, occurrence(premiere, 2)}, {2, occurrence(seconde, 2)}}};
    scriptees.modifiees = {{{1, occurrence(premiere, 1)}}};
    int creationsPermanentes = 0;
    int modificationsPermanentes = 0;
    // These stand for the handlers installed permanently. The global computation has to put its
    // own in place of the creation handler for its duration, then restore this one.
    scriptees.callbackCreationGroupe = [&](auto const &, auto, auto) { ++creationsPermanentes; };
    scriptees.callbackModificationGroupe = [&](auto const &, auto, auto) { ++modificationsPermanentes; };
    auto *const originale = conteneur.algorithmeRepetitions;
    // The container only borrows this pointer, and scriptees dies with the test body while the
    // fixture's controller lives on, so the original is put back right after the call. No fatal
    // check stands in between, as its early return would skip the restoration.
    conteneur.algorithmeRepetitions = &scriptees;
    auto const detections = ctrl->CalculeRepetitionsGlobalement();
    conteneur.algorithmeRepetitions = originale;

    struct Attendue {
        Phrase const *phrase;
        int32_t debut;
    };
    // Five occurrences are created and the two of group 2 are removed, which leaves the three of
    // group 1, sorted by sentence and then by token. The changed group neither adds nor repeats
    // one.
    std::vector<Attendue> const attendues = {{premiere, 1}, {seconde, 1}, {seconde, 5}};
    ASSERT_EQ(detections.size(), attendues.size());
    for (std::size_t i = 0; i < attendues.size(); ++i) {
        EXPECT_EQ(detections[i].first, attendues[i].phrase) << i;
        EXPECT_EQ(detections[i].second->DonneDebut(), attendues[i].debut) << i;
        // The end is exclusive: a detection covers one token, so the one starting at 5 ends at 6.
        EXPECT_EQ(detections[i].second->DonneFin(), attendues[i].debut + 1) << i;
        EXPECT_EQ(detections[i].second->DonneIdPrisme(), IdPrisme(ePrismeMotsRepetes)) << i;
    }
    // Changed groups went to the standing handler; the standing handlers are back.
    EXPECT_EQ(modificationsPermanentes, 1);
    // Two groups were created during the computation, yet the permanent handler saw neither.
    EXPECT_EQ(creationsPermanentes, 0);
    // The empty iterators are harmless because the handler only counts. The count moving to 1
    // proves that it is installed again.
    scriptees.callbackCreationGroupe(regroupements::Groupe{}, {}, {});
    EXPECT_EQ(creationsPermanentes, 1);
}

} // namespace
