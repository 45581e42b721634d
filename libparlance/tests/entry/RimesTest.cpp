/*
 * Tests the rhyme module's value types, its words and their filter, and the groups and structures
 * that own those words. Much of it is driven by tables: a case changes a baseline and states the
 * expected outcome. Words and groups travel as raw pointers from the helper that allocates them to
 * the object that will delete them, so a word can carry a pointer to a counter that its destructor
 * raises, and the ownership tests add up that counter. The last part runs the search steps on
 * hand-built groups: merging endings, ordering groups, merging multi-word groups and dropping
 * locutions.
 */
#include "libparlance/lexical/Rimes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <type_traits>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace {

using ::testing::NiceMock;
using ::testing::Return;

// A language module's word: fields set by the test, the language's part of the
// filter answering `langue`, and a count of destructions.
class MotRimeFactice : public MotRimeImpl {
public:
    // Without a counter the destruction goes uncounted. A counter that is given must outlive the
    // word, since the destructor writes through it.
    explicit MotRimeFactice(int *detruits = nullptr) : detruits(detruits) {}
    // A copy takes the counter pointer along with the fields, so destroying a copy of a counted
    // word raises the same counter once more.
    MotRimeFactice(MotRimeFactice const &) = default;
    ~MotRimeFactice() override
    {
        if (detruits)
            ++*detruits;
    }

    using MotRimeImpl::caracteristiques;
    using MotRimeImpl::categPourFiltre;
    using MotRimeImpl::flexions;
    using MotRimeImpl::frequence;
    using MotRimeImpl::marques;
    using MotRimeImpl::transcriptions;

    // The syllable count and the sort string are what the tests vary. The other strings are fixed,
    // and BySyllableCount reads back the "api" and "son.mp3" given here, so change both places
    // together.
    void AjouteTranscription(uint32_t nbSyllabes, char16_t const *tri = u"")
    {
        transcriptions.Ajoute(
            std::make_shared<InfoTranscriptionPhonImpl>(u"api", u"maison", nbk::ChaineN(tri), u"son.mp3", nbSyllabes));
    }

    bool langue = true;
    // Mutable because the language hook that raises it is const. It tells a word refused by the
    // common part of the filter (0) from one on which the language was consulted (1).
    mutable int appelsLangue = 0;

protected:
    bool EstValideSelonFiltresLangue(OptionsFiltreRimes const &) const override
    {
        ++appelsLangue;
        return langue;
    }

private:
    int *detruits;
};

// ---- Options ----

TEST(OptionsFiltreRimesValeurs, DefaultsByLanguage)
{
    struct Cas {
        char const *nom;
        OptionsFiltreRimes options;
        uint32_t frequence;
    };
    // A default-built object gets the same minimum as language 1, which is 30, while languages 2
    // and 0 get 6. The other fields are expected to be the same for the four rows, which is why
    // the loop checks them against constants.
    Cas const cas[] = {
        {"Default", OptionsFiltreRimes(), 30},
        {"French", OptionsFiltreRimes(eLangue(1)), 30},
        {"English", OptionsFiltreRimes(eLangue(2)), 6},
        {"NoLanguage", OptionsFiltreRimes(eLangue(0)), 6},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.options.frequenceMinimale, c.frequence);
        EXPECT_FALSE(c.options.drapeauDebut);
        EXPECT_TRUE(c.options.categorie.EstVide());
        EXPECT_EQ(c.options.nbSyllabes, 0u);
        EXPECT_EQ(c.options.genre, 0);
        EXPECT_FALSE(c.options.multiMotsPermis);
        EXPECT_FALSE(c.options.memeFamillePermise);
        EXPECT_TRUE(c.options.marquesPermises);
        EXPECT_FALSE(c.options.rimesImparfaites);
        EXPECT_FALSE(c.options.champLexicalSeulement);
        EXPECT_TRUE(c.options.drapeauFin);
    }
    // The explicit frequency of 0 must come back as 0 and not be replaced by a language's 30 or 6.
    // This constructor also leaves drapeauFin false, where the shorter ones above leave it true.
    OptionsFiltreRimes const complet(true, UniChaine(u"nom"), 2, 0, OptionsFiltreRimes::eGenreRime(1), true, true,
                                     false, true, true);
    EXPECT_TRUE(complet.drapeauDebut);
    EXPECT_EQ(complet.categorie, UniChaine(u"nom"));
    EXPECT_EQ(complet.nbSyllabes, 2u);
    EXPECT_EQ(complet.frequenceMinimale, 0u);
    EXPECT_FALSE(complet.marquesPermises);
    EXPECT_FALSE(complet.drapeauFin);
}

TEST(OptionsFiltreRimesValeurs, EqualityComparesEveryFieldAndCopiesAreDeep)
{
    OptionsFiltreRimes const base;
    // The lambdas in the table capture nothing, so they convert to this plain function pointer.
    struct Cas {
        char const *nom;
        void (*change)(OptionsFiltreRimes &);
    };
    // A row must set its field to something other than the default, or the inequality below fails:
    // the frequency row uses 6 because the default is 30, and the trailing flag goes to false
    // because it starts true. A new field in the options needs a row here.
    Cas const cas[] = {
        {"Leading", [](OptionsFiltreRimes &o) { o.drapeauDebut = true; }},
        {"Category", [](OptionsFiltreRimes &o) { o.categorie = u"v"; }},
        {"Syllables", [](OptionsFiltreRimes &o) { o.nbSyllabes = 1; }},
        {"Frequency", [](OptionsFiltreRimes &o) { o.frequenceMinimale = 6; }},
        {"Gender", [](OptionsFiltreRimes &o) { o.genre = OptionsFiltreRimes::eGenreRime(2); }},
        {"MultiWord", [](OptionsFiltreRimes &o) { o.multiMotsPermis = true; }},
        {"Family", [](OptionsFiltreRimes &o) { o.memeFamillePermise = true; }},
        {"Marked", [](OptionsFiltreRimes &o) { o.marquesPermises = false; }},
        {"Imperfect", [](OptionsFiltreRimes &o) { o.rimesImparfaites = true; }},
        {"LexicalField", [](OptionsFiltreRimes &o) { o.champLexicalSeulement = true; }},
        {"Trailing", [](OptionsFiltreRimes &o) { o.drapeauFin = false; }},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        OptionsFiltreRimes autre = base;
        // Equality before the change shows that the one altered field is what makes the two
        // objects differ afterwards.
        EXPECT_EQ(autre, base);
        c.change(autre);
        EXPECT_NE(autre, base);
        // Both operators are exercised, as != could be right while == skips a field, or the
        // reverse.
        EXPECT_FALSE(autre == base);
    }
    OptionsFiltreRimes original;
    original.categorie = u"nom";
    OptionsFiltreRimes const copie = original;
    // The string is changed in place, not reassigned: if the copy shared its characters with the
    // original, it would now read "noms".
    original.categorie.AjouteFin(u's');
    EXPECT_EQ(copie.categorie, UniChaine(u"nom"));
}

TEST(OptionsTriRimesValeurs, DefaultIsKindTwoDirectionTwo)
{
    OptionsTriRimes const defaut;
    EXPECT_EQ(defaut.type, 2);
    EXPECT_EQ(defaut.sens, 2);
    EXPECT_EQ(defaut, OptionsTriRimes(OptionsTriRimes::eTypeTri(2), OptionsTriRimes::eSensTri(2)));
    // Differs from the default in the direction alone, so a comparison that looked just at the
    // kind would fail here.
    EXPECT_NE(defaut, OptionsTriRimes(OptionsTriRimes::eTypeTri(2), OptionsTriRimes::eSensTri(1)));
}

// ---- The word ----

TEST(MotRimeImplTranscriptions, BySyllableCount)
{
    MotRimeFactice sans;
    // A count of 0 means the first transcription, whatever its length, and throws when the list is
    // empty. Any other count is a search, which answers null when nothing matches; the syllable
    // count then falls back to 0 and the sort string to an empty one.
    EXPECT_THROW(sans.DonneTranscriptionPhon(0), nbk::exceptions::IndexHorsBorne);
    EXPECT_EQ(sans.DonneTranscriptionPhon(3), nullptr);
    EXPECT_EQ(sans.DonneNbSyllabes(3), 0u);
    EXPECT_TRUE(sans.DonnePhonetiquePourTri(2).EstVide());
    // The word's text is taken from its first inflection, so a word without inflections has none
    // to give and throws.
    EXPECT_THROW(sans.DonneChaineMot(), nbk::exceptions::IndexHorsBorne);

    // Two of the three transcriptions have 2 syllables, to show that the first in insertion order
    // wins: asking for 2 gives "deux-a", never "deux-b". Asking for 0 gives element 0, which here
    // is also "deux-a".
    MotRimeFactice mot;
    mot.AjouteTranscription(2, u"deux-a");
    mot.AjouteTranscription(3, u"trois");
    mot.AjouteTranscription(2, u"deux-b");
    EXPECT_EQ(mot.DonneTranscriptionPhon(0), mot.DonneListeTranscriptionPhon()[0]);
    EXPECT_EQ(mot.DonneNbSyllabes(0), 2u);
    EXPECT_EQ(mot.DonnePhonetiquePourTri(2), UniChaine(u"deux-a"));
    EXPECT_EQ(mot.DonneNbSyllabes(3), 3u);
    EXPECT_EQ(mot.DonneTranscriptionPhon(4), nullptr);
    EXPECT_EQ(mot.DonneTranscriptionPhon(0)->DonnePhonetiqueAPI(), UniChaine(u"api"));
    EXPECT_EQ(mot.DonneTranscriptionPhon(0)->DonneFichierAudio(), UniChaine(u"son.mp3"));
}

TEST(MotRimeImplCaracteristiques, BitsReadByTheAccessors)
{
    MotRimeFactice mot;
    mot.AjouteCaracteristique(MotRime::kcmrHomophone | MotRime::kcmrLocution);
    EXPECT_TRUE(mot.EstUnHomophone());
    EXPECT_TRUE(mot.EstLocution());
    EXPECT_FALSE(mot.EstFinaleFeminine());
    // Adding must keep the flags already set: the locution flag from the first call is still part
    // of the final value checked below.
    mot.AjouteCaracteristique(MotRime::kcmrFinaleFeminine | MotRime::kcmrFinaleMemeGenre);
    mot.RetireCaracteristique(MotRime::kcmrHomophone);
    EXPECT_FALSE(mot.EstUnHomophone());
    EXPECT_TRUE(mot.EstFinaleFeminine());
    EXPECT_TRUE(mot.EstFinaleMemeGenre());
    // Four flags were added and the homophone one taken out. The value is what remains, three
    // bits: 0x800 + 0x10 + 0x4.
    EXPECT_EQ(mot.DonneCaracteristiques(), 0x814);
}

TEST(MotRimeImplCopies, ShareInflectionsAndTranscriptionsCopyTheRest)
{
    MotRimeFactice mot;
    auto flexion = std::make_shared<MotRimeImpl::FlexionVarianteImpl>(UniChaine(u"chant"));
    flexion->PreteTerminaisons().Ajoute(UniChaine(u"er"));
    mot.flexions.Ajoute(flexion);
    mot.AjouteTranscription(1);
    mot.marques.Ajoute(UniChaineFormatee(UniChaine(u"fam."), {}));
    mot.frequence = 40;

    MotRimeFactice const copie(mot);
    EXPECT_EQ(copie.DonneChaineMot(), UniChaine(u"chant"));
    // Addresses are compared, not contents: the copied word points at the same inflection object.
    // A change made to an inflection through one word is therefore seen by its copies.
    EXPECT_EQ(copie.PreteFlexionsEtVariantes()[0].get(), flexion.get());
    EXPECT_EQ(copie.DonneTranscriptionPhon(0).get(), mot.DonneTranscriptionPhon(0).get());
    // The original is altered after the copy was made, so the 40 and the single mark read from the
    // copy prove that these two were duplicated.
    mot.frequence = 1;
    mot.marques.Ajoute(UniChaineFormatee(UniChaine(u"litt."), {}));
    EXPECT_EQ(copie.DonneFrequence(), 40);
    EXPECT_EQ(copie.DonneListeMarques().Taille(), 1u);

    // Copying the inflection itself is different from copying a word: the list of endings is
    // duplicated. The original goes on to hold "er" and "ons" while the copy stays at one.
    MotRimeImpl::FlexionVarianteImpl copieFlexion(*flexion);
    flexion->PreteTerminaisons().Ajoute(UniChaine(u"ons"));
    EXPECT_EQ(copieFlexion.PreteTerminaisons().Taille(), 1u);
}

// ---- The filter test ----

struct CasFiltre {
    char const *nom;
    // Alters the baseline word, the baseline options or the filtering level. The level is passed
    // by reference because the test hands it to the context afterwards.
    void (*prepare)(MotRimeFactice &, OptionsFiltreRimes &, int &niveau);
    bool valide;
    // Whether the language hook must be reached. It differs from `valide` in one row,
    // LanguageRejects, where the common checks pass and the language itself says no.
    bool langueDemandee;
};

class MotRimeImplFiltre : public ::testing::TestWithParam<CasFiltre> {};

TEST_P(MotRimeImplFiltre, RejectsInOrderThenAsksTheLanguage)
{
    CasFiltre const &c = GetParam();
    NiceMock<fixture::ContextePersoFake> contexte;
    MotRimeFactice mot;
    // The baseline passes the filter: a noun with one transcription of 2 syllables and a frequency
    // of 30, exactly the default minimum. That makes the limit inclusive, since
    // BelowMinimumFrequency is refused at 29.
    mot.categPourFiltre = u"nom";
    mot.frequence = 30;
    mot.AjouteTranscription(2);
    OptionsFiltreRimes options;
    int niveau = 0;
    c.prepare(mot, options, niveau);
    // Has to come after prepare, because Return keeps the level as it is at this moment.
    ON_CALL(contexte.prefs, DonneNiveauFiltrage()).WillByDefault(Return(typNiveauFiltrage(niveau)));
    EXPECT_EQ(mot.EstValideSelonFiltres(contexte, options), c.valide);
    // An exact count also catches a filter that consults the language although an earlier check
    // has refused the word, or that consults it twice.
    EXPECT_EQ(mot.appelsLangue, c.langueDemandee ? 1 : 0);
    // The level read once by the caller decides as the context's does.
    mot.appelsLangue = 0;
    EXPECT_EQ(mot.EstValideSelonFiltresAuNiveau(niveau, options), c.valide);
    EXPECT_EQ(mot.appelsLangue, c.langueDemandee ? 1 : 0);
}

// The rows that allow something are paired with rows that refuse it, so a check that always
// answers the same fails one of the two. Options left alone keep their defaults: no category, no
// syllable count, a minimum of 30, marked words allowed, multi-word and same-family entries
// refused.
CasFiltre const kCasFiltre[] = {
    {"PlainWordPasses", [](MotRimeFactice &, OptionsFiltreRimes &, int &) {}, true, true},
    {"LanguageRejects", [](MotRimeFactice &m, OptionsFiltreRimes &, int &) { m.langue = false; }, false, true},
    {"CensoredWhenFiltering",
     [](MotRimeFactice &m, OptionsFiltreRimes &, int &n) {
         m.AjouteCaracteristique(MotRime::kcmrCensurable);
         // Level 1 refuses a censurable word; the next row has the same word pass at level 2. The
         // flag alone is thus not enough to reject.
         n = 1;
     },
     false, false},
    {"CensoredWithoutFiltering",
     [](MotRimeFactice &m, OptionsFiltreRimes &, int &n) {
         m.AjouteCaracteristique(MotRime::kcmrCensurable);
         n = 2;
     },
     true, true},
    {"OtherCategory", [](MotRimeFactice &, OptionsFiltreRimes &o, int &) { o.categorie = u"verbe"; }, false, false},
    {"CategoryComparedExactly", [](MotRimeFactice &, OptionsFiltreRimes &o, int &) { o.categorie = u"Nom"; }, false,
     false},
    {"SameCategory", [](MotRimeFactice &, OptionsFiltreRimes &o, int &) { o.categorie = u"nom"; }, true, true},
    {"NoTranscriptionOfThatCount", [](MotRimeFactice &, OptionsFiltreRimes &o, int &) { o.nbSyllabes = 3; }, false,
     false},
    {"TranscriptionOfThatCount", [](MotRimeFactice &, OptionsFiltreRimes &o, int &) { o.nbSyllabes = 2; }, true,
     true},
    {"SyllablesZeroOnWordWithoutTranscription",
     [](MotRimeFactice &m, OptionsFiltreRimes &, int &) { m.transcriptions = MotRime::ListeTranscriptions(); }, true, true},
    {"BelowMinimumFrequency", [](MotRimeFactice &m, OptionsFiltreRimes &, int &) { m.frequence = 29; }, false,
     false},
    {"NegativeFrequencyBelowMinimum", [](MotRimeFactice &m, OptionsFiltreRimes &, int &) { m.frequence = -1; },
     false, false},
    {"NoMinimum",
     [](MotRimeFactice &m, OptionsFiltreRimes &o, int &) {
         // A minimum of 0 switches the frequency check off, so even -1 passes. With a minimum of
         // 30 the row above refuses -1, which requires a signed comparison: converted to uint32_t
         // it would be 4294967295 and would pass.
         m.frequence = -1;
         o.frequenceMinimale = 0;
     },
     true, true},
    {"MultiWordNotAllowed",
     [](MotRimeFactice &m, OptionsFiltreRimes &, int &) { m.AjouteCaracteristique(MotRime::kcmrMultiMots); }, false,
     false},
    {"MultiWordAllowed",
     [](MotRimeFactice &m, OptionsFiltreRimes &o, int &) {
         m.AjouteCaracteristique(MotRime::kcmrMultiMots);
         o.multiMotsPermis = true;
     },
     true, true},
    {"SameFamilyNotAllowed",
     [](MotRimeFactice &m, OptionsFiltreRimes &, int &) { m.AjouteCaracteristique(MotRime::kcmrMemeFamille); },
     false, false},
    {"MarkedNotAllowed",
     [](MotRimeFactice &m, OptionsFiltreRimes &o, int &) {
         // Takes both the flag on the word and the option turned off. The next row keeps the flag
         // with the default option and passes.
         m.AjouteCaracteristique(MotRime::kcmrMarque);
         o.marquesPermises = false;
     },
     false, false},
    {"MarkedAllowedByDefault",
     [](MotRimeFactice &m, OptionsFiltreRimes &, int &) { m.AjouteCaracteristique(MotRime::kcmrMarque); }, true,
     true},
    {"OutsideLexicalField", [](MotRimeFactice &, OptionsFiltreRimes &o, int &) { o.champLexicalSeulement = true; },
     false, false},
    {"InsideLexicalField",
     [](MotRimeFactice &m, OptionsFiltreRimes &o, int &) {
         // The option demands this flag: the row above sets the option on a word without it and is
         // refused.
         m.AjouteCaracteristique(MotRime::kcmrChampLexical);
         o.champLexicalSeulement = true;
     },
     true, true},
};
// The row's name becomes part of the test's name, so it must be unique in the table and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Etapes, MotRimeImplFiltre, ::testing::ValuesIn(kCasFiltre),
                         [](auto const &i) { return std::string(i.param.nom); });

// ---- Groups and structures: ownership ----

static_assert(!std::is_copy_constructible_v<GroupeRimesImpl> && !std::is_copy_assignable_v<GroupeRimesImpl>);
// Groups delete their words and structures delete their groups. A copy would hold the same raw
// pointers and delete them a second time, so ownership can pass by a move alone.
static_assert(!std::is_copy_constructible_v<StructureRimesImpl>);
static_assert(std::is_nothrow_move_constructible_v<GroupeRimesImpl>);

// Returns a group the caller must own, filled with words that share one counter. These words have
// no inflection, so asking one for its text throws; use Groupe with MotAvecForme where the text
// matters.
GroupeRimesImpl *NouveauGroupe(int *detruits, int nbMots, int type = 1)
{
    std::vector<MotRime *> mots;
    for (int i = 0; i < nbMots; ++i)
        mots.push_back(new MotRimeFactice(detruits));
    return new GroupeRimesImpl(u"ɛʁ", u"èr", u"er", std::move(mots), 2, 1, 1, UniChaine(u"Rimes en -er"),
                               GroupeRimesImpl::eTypeRime(type));
}

class StructureRimesFactice : public StructureRimesImpl {
public:
    // Takes over the groups in the vector and deletes them with the structure. The remaining base
    // arguments are fixed, and the ownership test below reads them back.
    StructureRimesFactice(std::vector<GroupeRimes *> &&groupes)
        : StructureRimesImpl(std::move(groupes), true, u"ʃɑ̃", false)
    {
    }
    StructureRimesFactice(StructureRimesFactice &&autre) noexcept = default;
};

TEST(GroupeRimesImplPossession, DeletesItsWordsOnceAndMovesTakeThemOver)
{
    int detruits = 0;
    {
        std::unique_ptr<GroupeRimesImpl> groupe(NouveauGroupe(&detruits, 3));
        EXPECT_EQ(groupe->PreteMotsRimes().size(), 3u);
        EXPECT_EQ(groupe->DonneChaineRimeAPI(), UniChaine(u"ɛʁ"));
        EXPECT_EQ(groupe->DonneChaineNRimeSansDiff(), nbk::ChaineN(u"er"));
        EXPECT_EQ(groupe->DonneTitreGroupe(), UniChaine(u"Rimes en -er"));

        // The object is moved, not the unique_ptr, so `groupe` still points to a live group that
        // can be asked whether its list is empty.
        GroupeRimesImpl deplace(std::move(*groupe));
        EXPECT_TRUE(groupe->PreteMotsRimes().empty());
        EXPECT_EQ(deplace.PreteMotsRimes().size(), 3u);

        std::unique_ptr<GroupeRimesImpl> autre(NouveauGroupe(&detruits, 2));
        deplace.AjouteEtVideGroupeRimes(*autre);
        // Appending a group to itself must change nothing: the 3 + 2 words stay 5, neither doubled
        // nor emptied.
        deplace.AjouteEtVideGroupeRimes(deplace);
        EXPECT_EQ(deplace.PreteMotsRimes().size(), 5u);
        EXPECT_TRUE(autre->PreteMotsRimes().empty());

        // The target starts with a word of its own, which the assignment must delete before taking
        // the 5 others. Losing it without deleting it would leave the counter at 0 here.
        std::unique_ptr<GroupeRimesImpl> cible(NouveauGroupe(&detruits, 1));
        *cible = std::move(deplace);
        EXPECT_EQ(detruits, 1); // the target's own word
        EXPECT_EQ(cible->PreteMotsRimes().size(), 5u);
    }
    // 3 + 2 + 1 words were created. The emptied groups are destroyed in this scope too, so a
    // pointer left behind in one of them would be deleted twice.
    EXPECT_EQ(detruits, 6);
}

TEST(GroupeRimesImplTypes, ImperfectAndQuasiRhymes)
{
    struct Cas {
        int type;
        bool imparfaite;
        bool quasi;
    };
    // Imperfect is true for 2 and 4, quasi for 5, 7 and 9. Types 1, 3 and 10 are there to show
    // that neither answer follows from parity or from a simple threshold.
    Cas const cas[] = {{0, false, false}, {1, false, false}, {2, true, false}, {3, false, false}, {4, true, false},
                       {5, false, true},  {7, false, true},  {9, false, true}, {10, false, false}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<GroupeRimesImpl> const groupe(NouveauGroupe(nullptr, 0, c.type));
        EXPECT_EQ(groupe->EstGroupeRimesImparfaites(), c.imparfaite);
        EXPECT_EQ(groupe->EstGroupeQuasiRimes(), c.quasi);
    }
}

TEST(StructureRimesImplPossession, DestroyingTheStructureDestroysGroupsAndWords)
{
    int detruits = 0;
    {
        StructureRimesFactice structure({NouveauGroupe(&detruits, 2), NouveauGroupe(&detruits, 1)});
        // Groups added later are owned like those given to the constructor, which the final count
        // confirms.
        structure.AjouteGroupesRimes({NouveauGroupe(&detruits, 4)});
        EXPECT_EQ(structure.PreteGroupesRimes().size(), 3u);
        // The three groups are of type 1, which is not a quasi-rhyme type, so this answer does not
        // come from looking at them.
        EXPECT_TRUE(structure.ContientQuasiRimes());
        EXPECT_FALSE(structure.APlusDeResultats());
        EXPECT_TRUE(structure.DonneFichierAudioMotVedette().EstVide());
        EXPECT_EQ(structure.PretePhonetiquePourRecherche(), nbk::ChaineN(u"ʃɑ̃"));

        StructureRimesFactice deplacee(std::move(structure));
        EXPECT_TRUE(structure.PreteGroupesRimes().empty());
        EXPECT_EQ(deplacee.PreteGroupesRimes().size(), 3u);
    }
    // 2 + 1 + 4 words, counted once although two structures were destroyed: the moved-from one had
    // no groups left to delete.
    EXPECT_EQ(detruits, 7);
}

TEST(StructureRimesImplTri, StartsWithNoSortRecorded)
{
    StructureRimesFactice structure({});
    // Kind 0 and direction 0 differ from the default options, which are 2 and 2, so a structure
    // that was not sorted yet cannot be mistaken for one sorted by default.
    EXPECT_EQ(structure.DonneDernierTri(), OptionsTriRimes(OptionsTriRimes::eTypeTri(0), OptionsTriRimes::eSensTri(0)));
    OptionsTriRimes const autre(OptionsTriRimes::eTypeTri(1), OptionsTriRimes::eSensTri(1));
    // The options are recorded even when there is no group to sort.
    structure.TriSelonOptions(autre, 0, false);
    EXPECT_EQ(structure.DonneDernierTri(), autre);
}

// ---- Rhyme search steps: endings, group order, multi-word groups, locutions ----

std::vector<UniChaine> Terminaisons(MotRimeImpl::FlexionVarianteImpl const &fv)
{
    // Copied in list order, because the order of the endings is part of what is tested.
    return {fv.PreteTerminaisons().begin(), fv.PreteTerminaisons().end()};
}

TEST(FlexionVarianteImplTerminaisons, MergedLongestFirstWithoutEndingsContainedInKeptOnes)
{
    struct Cas {
        std::vector<UniChaine> entree;
        // Traced for the first row: by length the list is "ent", "es", "s", and "s" is dropped
        // because "es" contains it. Duplicates go the same way, and endings of equal length come
        // out alphabetically, as with "b" and "a".
        std::vector<UniChaine> attendu;
    } const cas[] = {
        {{u"s", u"es", u"ent"}, {u"ent", u"es"}},
        {{u"e", u"es", u"e"}, {u"es"}},
        // Contained anywhere, not only at the end.
        {{u"x", u"aux", u"eaux"}, {u"eaux"}},
        {{u"b", u"a"}, {u"a", u"b"}},
        {{}, {}},
    };
    for (Cas const &c : cas) {
        MotRimeImpl::FlexionVarianteImpl fv(u"chev");
        for (UniChaine const &t : c.entree)
            fv.AjouteTerminaison(t);
        fv.FusionneTerminaisons();
        EXPECT_EQ(Terminaisons(fv), c.attendu) << c.entree.size();
        EXPECT_EQ(fv.DonneBase(), UniChaine(u"chev"));
    }
}

// The caller owns the result. The kind comes before the two phoneme counts here, while the
// constructor takes it last.
GroupeRimesImpl *Groupe(char16_t const *maison, int type, uint32_t communs, uint32_t differents,
                        char16_t const *sansDiff, std::vector<MotRime *> mots = {})
{
    return new GroupeRimesImpl(u"api", maison, sansDiff, std::move(mots), 3, communs, differents, UniChaine(u"titre"),
                               GroupeRimesImpl::eTypeRime(type));
}

std::vector<UniChaine> Sons(StructureRimes const &structure)
{
    std::vector<UniChaine> sons;
    // The cast holds because the groups in these tests are built as GroupeRimesImpl by the two
    // helpers. A structure filled with another implementation must not be passed here.
    for (GroupeRimes const *g : structure.PreteGroupesRimes())
        sons.push_back(static_cast<GroupeRimesImpl const *>(g)->DonneChaineRimeSansDiff());
    return sons;
}

TEST(StructureRimesImplConsolide, CommonPhonemesThenDifferingThenKindThenRhyme)
{
    // More common phonemes come first, so the group with 2 ends last despite its 0 differing ones.
    // Among those with 3, fewer differing phonemes win over kind: 0 differing with kind 5 precedes
    // 1 differing with kind 0. Then the lower kind leads, and "-a" goes before "-b", entered in
    // reverse so that keeping the input order would fail.
    StructureRimesFactice structure({
        Groupe(u"m", 0, 2, 0, u"deux-communs"),
        Groupe(u"m", 2, 3, 1, u"trois-k2"),
        Groupe(u"m", 0, 3, 1, u"trois-k0-b"),
        Groupe(u"m", 0, 3, 1, u"trois-k0-a"),
        Groupe(u"m", 5, 3, 0, u"trois-zero-diff"),
    });
    structure.ConsolideStructure();
    EXPECT_EQ(Sons(structure), (std::vector<UniChaine>{u"trois-zero-diff", u"trois-k0-a", u"trois-k0-b", u"trois-k2",
                                                        u"deux-communs"}));
}

// Builds a word with one inflection; its text is the base, and the endings add further forms. The
// pointer must be given to a group, which then deletes it.
MotRimeFactice *MotAvecForme(char16_t const *base, std::vector<UniChaine> terminaisons = {},
                             uint16_t caracteristiques = 0, int *detruits = nullptr)
{
    auto *mot = new MotRimeFactice(detruits);
    auto fv = std::make_shared<MotRimeImpl::FlexionVarianteImpl>(base);
    for (UniChaine &t : terminaisons)
        fv->AjouteTerminaison(std::move(t));
    mot->flexions.Ajoute(fv);
    // Replaces the flags instead of adding to them, so the word has exactly those the caller
    // passed.
    mot->caracteristiques = caracteristiques;
    return mot;
}

TEST(StructureRimesImplMultiMots, SameSoundAndKindMergeOthersAreAppended)
{
    int detruits = 0;
    StructureRimesFactice structure({Groupe(u"èr", 1, 2, 0, u"er", {MotAvecForme(u"mer")})});
    // The first group shares sound and kind with the existing one and is merged into it. The
    // second has the same sound but kind 2, the third another sound, so both are appended: 1 + 2 =
    // 3 groups.
    std::vector<GroupeRimes *> nouveaux{
        Groupe(u"èr", 1, 2, 0, u"er", {MotAvecForme(u"mal de mer", {}, 0, &detruits)}),
        Groupe(u"èr", 2, 2, 0, u"er", {MotAvecForme(u"fer à cheval")}),
        Groupe(u"ur", 1, 2, 0, u"ur", {MotAvecForme(u"à coup sûr")}),
    };
    structure.AjouteGroupesRimesMM(std::move(nouveaux), true);
    EXPECT_TRUE(nouveaux.empty()) << "no pointer stays behind, dangling or owned twice";
    ASSERT_EQ(structure.PreteGroupesRimes().size(), 3u);
    std::vector<MotRime *> const &premiers = structure.PreteGroupesRimes()[0]->PreteMotsRimes();
    ASSERT_EQ(premiers.size(), 2u);
    // Flags are set on the incoming words alone; "mer" was there before and keeps 0.
    EXPECT_EQ(premiers[0]->DonneCaracteristiques(), 0);
    EXPECT_EQ(premiers[1]->DonneChaineMot(), UniChaine(u"mal de mer"));
    EXPECT_EQ(premiers[1]->DonneCaracteristiques(), MotRime::kcmrMultiMots | MotRime::kcmrLocution);
    EXPECT_EQ(detruits, 0) << "the merged group is deleted, not its words";

    // With false the word is marked as multi-word but not as a locution. This group matches the
    // "ur" one appended above, so the number of groups stays at 3 and the word lands at the end of
    // the third.
    std::vector<GroupeRimes *> sansLocution{Groupe(u"ur", 1, 2, 0, u"ur", {MotAvecForme(u"dur à cuire")})};
    structure.AjouteGroupesRimesMM(std::move(sansLocution), false);
    ASSERT_EQ(structure.PreteGroupesRimes().size(), 3u);
    EXPECT_EQ(structure.PreteGroupesRimes()[2]->PreteMotsRimes().back()->DonneCaracteristiques(),
              MotRime::kcmrMultiMots);
}

// Answers the lemma of one inflected form, as a dictionary would.
class AnalyseurLemmes : public fixture::InterfaceRovavoNeutre {
public:
    // Knows a single form, "chevaux"; for other texts the list is left as it came. The mask is
    // noted on every call, found or not.
    void DonneListeMotsSansRecuperation(UniChaine const &texte, std::list<InterfaceRovavo_MotResultat *> &liste, bool,
                                        bool, bool, bool, bool, unsigned masque) override
    {
        masques.push_back(masque);
        if (texte == UniChaine(u"chevaux"))
            liste.push_back(new Lemme(u"cheval"));
    }
    std::vector<unsigned> masques;

private:
    // Usable in the method above although declared after it, because member function bodies are
    // compiled once the class is complete.
    class Lemme : public fixture::MotResultatNeutre {
    public:
        explicit Lemme(char16_t const *forme) : forme(forme) {}
        UniChaine FormeCanonique() const override { return forme; }

    private:
        UniChaine forme;
    };
};

std::vector<UniChaine> Mots(GroupeRimes const *groupe)
{
    std::vector<UniChaine> mots;
    for (MotRime const *m : groupe->PreteMotsRimes())
        mots.push_back(m->DonneChaineMot());
    return mots;
}

TEST(StructureRimesImplLocutions, DroppedWhenTheirLastWordRhymesAsWellOfTheSameKind)
{
    uint16_t const loc = MotRime::kcmrLocution | MotRime::kcmrMultiMots;
    int detruits = 0;
    // The first locution also shows that case is ignored, since "Cheval" matches "cheval". The
    // later ones show that punctuation after the last word is skipped, as in "un cheval !" and
    // "des chevaux.".
    StructureRimesFactice structure({
        // The locution comes before the word it ends with: checked against the group.
        Groupe(u"al", 1, 2, 0, u"al",
               {MotAvecForme(u"Tomber de Cheval", {}, loc, &detruits), MotAvecForme(u"cheval", {}),
                MotAvecForme(u"chev", {u"al", u"ale"})}),
        // Listed earlier with the same kind: dropped through the global table.
        Groupe(u"al2", 1, 2, 0, u"al", {MotAvecForme(u"à cheval", {}, loc, &detruits)}),
        // Only another kind lists it: kept.
        Groupe(u"al3", 3, 2, 0, u"al", {MotAvecForme(u"un cheval !", {}, loc, &detruits)}),
        // Its last word is unknown to the tables, but its lemma is there.
        Groupe(u"al4", 1, 2, 0, u"al", {MotAvecForme(u"des chevaux.", {}, loc, &detruits)}),
        // Not a locution: never dropped.
        Groupe(u"al5", 1, 2, 0, u"al", {MotAvecForme(u"cheval", {}, MotRime::kcmrMultiMots)}),
    });
    AnalyseurLemmes analyseur;
    structure.NettoieLocPasPlusRichesQueLeurDernierMot(&analyseur, eLangue(1));
    // Groups that lose all their words stay in the structure, so the indices below still match the
    // order of construction.
    auto const &g = structure.PreteGroupesRimes();
    EXPECT_EQ(Mots(g[0]), (std::vector<UniChaine>{u"cheval", u"chev"}));
    EXPECT_TRUE(Mots(g[1]).empty());
    EXPECT_EQ(Mots(g[2]), (std::vector<UniChaine>{u"un cheval !"}));
    EXPECT_TRUE(Mots(g[3]).empty());
    EXPECT_EQ(Mots(g[4]), (std::vector<UniChaine>{u"cheval"}));
    // Four locutions carry the counter and "un cheval !" survives. The structure is still alive
    // here, so these 3 deletions come from the cleaning and not from its destructor.
    EXPECT_EQ(detruits, 3);
    ASSERT_FALSE(analyseur.masques.empty());
    // Language 1 gives 1 << 1 = 2.
    EXPECT_EQ(analyseur.masques.front(), 2u) << "the language's bit";

    // A locution without any word has no last word to test: it is kept.
    StructureRimesFactice vide({Groupe(u"x", 1, 0, 0, u"x", {MotAvecForme(u" - ", {}, loc)})});
    EXPECT_NO_THROW(vide.NettoieLocPasPlusRichesQueLeurDernierMot(nullptr, eLangue(1)));
    EXPECT_EQ(Mots(vide.PreteGroupesRimes()[0]), (std::vector<UniChaine>{u" - "}));
}

} // namespace
