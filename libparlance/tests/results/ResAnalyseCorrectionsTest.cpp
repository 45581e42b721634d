/*
 * Checks how an analysis result turns detected errors into changes of a sentence's text: the
 * smallest replacement, deletions, case, blanks, marks of corrections made, spelling variants and
 * the full corrected text. Tests describe trees of units over token ranges, and the fixture
 * scripts an analyser with them, builds and segments the sentence, runs the analysis and finalises
 * the result before anything is read. Errors are then read back from the result and handed to its
 * methods as pointers, so the result has to stay alive while they are used. Tokens count from 0
 * and text positions are half-open. Mask 0x01 selects language corrections and 0x02 typography
 * ones.
 */
#include "libparlance/results/ResAnalyseSegment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/lexicon/MapPos.h"
#include "libparlance/results/CorrectionImpl.h"
#include "libparlance/results/ResAnalyseML.h"
#include "libparlance/corrector/Segment.h"
#include "libparlance/tests/fixture/AnalyseurScripte.h"
#include "libparlance/tests/fixture/ConstructeurPhrase.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FauxCtrlCorr.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"
#include "libparlance/tests/results/TexteCorrigeUnites.h"
#include "libparlance/types/Correction.h"

namespace {

using fixture::AnalyseurScripte;
using fixture::ArbreScripte;
using fixture::ErreurScriptee;
using fixture::ErrInfoReglable;
using fixture::InfoMotReglable;
using fixture::MotScripte;
using fixture::SegmentScripte;
using fixture::UniteScriptee;

// The neutral unit: token range [jeton, jeton + 1), no error and no correction. The values follow
// the order of the fields of UniteScriptee, as does the list in the unite lambda further down, so
// a reordering of that struct must be carried to both.
UniteScriptee Mot(int jeton)
{
    return {jeton, jeton + 1, {}, {}, std::nullopt, {}, true};
}

// A spacing error at the token whose correction rewrites the blanks before
// it (avant) or after it.
UniteScriptee Espacement(int jeton, bool avant)
{
    UniteScriptee u = Mot(jeton);
    u.erreurs.push_back({1, true, "", [](ErrInfoReglable &e) {
                             e.masqueCategories = 0x01;
                             e.erreurDEspacement = true;
                         }});
    // This text is not what the tests read back: the test on rewritten blanks expects the typed
    // letter as the unit's spelling, with only the blanks around it affected.
    u.correction = u"x";
    // Exactly one side is rewritten, which lets a test tell the two flags apart.
    u.espacement.corrigeEspacesPrec = avant;
    u.espacement.corrigeEspacesSuiv = !avant;
    return u;
}

// A language error at the token with a suggestion; the unit carries the
// corrected text when given.
// One tree: the given units, every other token a plain word.
ArbreScripte Arbre(int nbJetons, std::vector<UniteScriptee> speciales)
{
    // Walks token by token and takes the first special unit that starts at each one. Specials must
    // therefore cover a single token: one spanning [1,3) would be followed by a plain unit for
    // token 2, overlapping it. A special that starts outside [0, nbJetons) is silently left out.
    ArbreScripte a;
    for (int j = 0; j < nbJetons; ++j) {
        auto it = std::find_if(speciales.begin(), speciales.end(), [j](UniteScriptee const &u) { return u.debut == j; });
        a.unites.push_back(it != speciales.end() ? *it : Mot(j));
    }
    return a;
}

// Reads the detections under the language mask, ignored words included. The scripted errors set
// masqueCategories to 0x01 so that they are found here. No tree is given, so after a change of the
// current tree the errors have to be read again.
std::vector<ErrInfo *> Erreurs(ResAnalyseImpl const &r, int jeton)
{
    return r.DonneLesDetections(jeton, 0x01, correcteur::analyse::kInclureMotsIgnores);
}

// The order of the members matters: both controllers are built from contexte, so it is declared
// before them, and phrases comes last so that the sentences are destroyed before the controllers
// and the context they were built with.
class Corrections : public ::testing::Test {
protected:
    fixture::ReglagesLingTest reglages;
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    fixture::ControleurPhraseFactice ctrlPhrase{contexte};
    fixture::FauxCtrlCorr ctrl{contexte};
    AnalyseurScripte analyseur;
    // Keeps each sentence built by Analyse alive until the test ends. The result is made from the
    // sentence's root segment, and the local pointer in Analyse would otherwise be the last owner.
    std::vector<std::shared_ptr<fixture::PhraseConstruite>> phrases;

    // A language error at the token suggesting the text (a code of its own
    // in the analyser's table of suggestions); the unit carries the
    // corrected text when given.
    UniteScriptee Erreur(int jeton, std::u16string suggestion, std::optional<std::u16string> correction = std::nullopt)
    {
        // A fresh code for each error keeps suggestions apart, since the table holds one text per
        // code. In a test with two trees suggesting "chats" then "chatte", they get 100 and 101;
        // with a shared code the second would overwrite the first.
        uint16_t const code = prochainCode++;
        analyseur.suggestions[code] = std::move(suggestion);
        UniteScriptee u = Mot(jeton);
        u.erreurs.push_back({code, true, "", [](ErrInfoReglable &r) { r.masqueCategories = 0x01; }});
        // Without a value the unit has no correction and the error offers only its suggestion. An
        // empty suggestion is different from none: it proposes to delete the word.
        u.correction = std::move(correction);
        return u;
    }
    // Starts well above 1, the code that the hand-written errors use, so those errors never pick
    // up a suggestion from the table by accident.
    uint16_t prochainCode = 100;

    void SetUp() override
    {
        // The getter has a const and a non-const overload, and each needs its own default so that
        // both paths reach the same settings object.
        ON_CALL(::testing::Const(contexte), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(reglages));
        ON_CALL(contexte, DonneReglagesLing()).WillByDefault(::testing::ReturnRef(reglages));
        // Declares every segment French with certainty, so that the tests don't depend on real
        // language identification.
        ctrlPhrase.identification = [](Segment &, bool &indetermine) {
            indetermine = false;
            return eLangue::Francais;
        };
        // The result gets its controller from the analyser, so a test that wants none must clear
        // this pointer before it calls Analyse.
        analyseur.controleur = &ctrl;
    }

    // The finalised result of the sentence's root segment; the sentence is
    // described as ConstructeurPhrase reads it.
    std::unique_ptr<ResAnalyseImpl> Analyse(std::u16string const &description, std::vector<ArbreScripte> arbres,
                                            fixture::ConstructeurPhrase constructeur)
    {
        // The order is fixed: the controller must be set before the sentence is built, and
        // segments must exist before their languages are identified and before the root segment
        // can be analysed. The builder is received by value, so what the caller set on it, such as
        // a distinct word processor text, is kept.
        auto phrase = constructeur.Controleur(&ctrlPhrase).Construis();
        phrases.push_back(phrase);
        phrase->Segmente(false);
        phrase->IdentifieLanguesSegments();
        // The script is keyed by the text the sentence itself reports, not by the description,
        // which is only the builder's input.
        std::u16string texte(phrase->DonneTexteOrigAnalyse().Prete());
        (void)description;
        // One scripted segment covers all the tokens, so each tree must cover them all too: "Les
        // chat dort ." needs Arbre(4, ...). The assignment replaces an earlier script for the same
        // text, which lets one test analyse "Chat dort ." several times with different trees.
        analyseur.script[texte] = {SegmentScripte{0, phrase->NbJetons(), std::move(arbres)}};
        // The analyser returns a raw pointer that is owned from here on. The result is finalised
        // before it is handed out, so tests read only finalised results.
        std::unique_ptr<ResAnalyseImpl> r(analyseur.Analyse(*phrase->DonneSegmentRacine()));
        r->Finalise(true);
        return r;
    }
    std::unique_ptr<ResAnalyseImpl> Analyse(std::u16string const &description, std::vector<ArbreScripte> arbres)
    {
        return Analyse(description, std::move(arbres), fixture::ConstructeurPhrase(description));
    }
};

// ---- The change of the text for a spelling ----

TEST_F(Corrections, ModifCorrIsTheSmallestReplacement)
{
    // "Les chat dort ." : Les [0,3) chat [4,8) dort [9,13) . [14,15)
    auto r = Analyse(u"Les chat dort .", {Arbre(4, {})});
    // The flags avant and apres say that the spelling also stands for the blanks on that side. The
    // range debut, fin is what gets replaced, and insertion is set only when that range is empty,
    // to tell which neighbour the new text sticks to.
    struct Cas {
        char const *nom;
        int premier, dernier;
        std::u16string graphie;
        bool avant, apres, motsEntiers;
        bool valide;
        std::u16string remplacement;
        int debut, fin;
        ModifCorr::Insertion insertion;
    };
    // The change is what remains once the common start and end are removed. For "chut" over "chat"
    // [4,8), "ch" and "t" are shared, which leaves "u" over [6,7). For "chats dorment" over "chat
    // dort" [4,13), "chat" and the last "t" are shared, which leaves "s dormen" over [8,12). With
    // whole words the replacement grows back to the word, [4,8), unless only blanks change.
    Cas const cas[] = {
        {"same text", 1, 1, u"chat", false, false, false, false, u"", 0, 0, ModifCorr::Aucune},
        {"letter added at the end", 1, 1, u"chats", false, false, false, true, u"s", 8, 8, ModifCorr::ALaFin},
        {"letter added, whole words", 1, 1, u"chats", false, false, true, true, u"chats", 4, 8, ModifCorr::Aucune},
        {"letter added at the start", 1, 1, u"schat", false, false, false, true, u"s", 4, 4, ModifCorr::AuDebut},
        {"substring", 1, 1, u"chut", false, false, false, true, u"u", 6, 7, ModifCorr::Aucune},
        {"substring, whole words", 1, 1, u"chut", false, false, true, true, u"chut", 4, 8, ModifCorr::Aucune},
        {"blank after removed", 1, 1, u"chat", false, true, false, true, u"", 8, 9, ModifCorr::Aucune},
        {"blank after removed, whole words", 1, 1, u"chat", false, true, true, true, u"", 8, 9, ModifCorr::Aucune},
        // The shared blank is kept: the new one goes after it.
        {"blank before doubled, whole words", 1, 1, u"  chat", true, false, true, true, u" ", 4, 4, ModifCorr::ALaFin},
        {"blank before removed", 1, 1, u"chat", true, false, false, true, u"", 3, 4, ModifCorr::Aucune},
        {"two tokens", 1, 2, u"chats dorment", false, false, false, true, u"s dormen", 8, 12, ModifCorr::Aucune},
    };
    for (Cas const &c : cas) {
        ModifCorr const m =
            r->DonneModifCorr(c.premier, c.dernier, UniChaine(c.graphie), c.avant, c.apres, false, false, c.motsEntiers);
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(m.valide, c.valide);
        if (!c.valide) {
            // When nothing changes the result equals a default ModifCorr, tokens and spelling
            // included, so the other fields carry no information and the checks below don't apply.
            EXPECT_EQ(m, ModifCorr());
            continue;
        }
        EXPECT_TRUE(m.texteurConforme);
        EXPECT_EQ(m.premierJeton, c.premier);
        EXPECT_EQ(m.dernierJeton, c.dernier);
        EXPECT_EQ(m.remplacement.Texte(), c.remplacement);
        EXPECT_EQ(m.graphie.Texte(), c.graphie);
        EXPECT_EQ(m.debutAffiche, c.debut);
        EXPECT_EQ(m.finAffiche, c.fin);
        // The sentence starts at 0 of the word processor's text, position for position.
        EXPECT_EQ(m.debutTexteur, c.debut);
        EXPECT_EQ(m.finTexteur, c.fin);
        EXPECT_EQ(m.insertion, c.insertion);
        // Removing a blank is not a deletion in this sense, even though the replacement is empty:
        // the flag is for a removed word, as in the deletion tests below.
        EXPECT_FALSE(m.suppression);
    }
}

TEST_F(Corrections, ModifCorrKeepsAnApostropheChangeSmallEvenForWholeWords)
{
    auto r = Analyse(u"Il dit l\u2019\u00E9t\u00E9 .", {Arbre(4, {})});
    // The last argument asks for whole words, which would normally replace the whole token [7,12).
    // Only the apostrophe differs, so the change is expected to stay at [8,9).
    ModifCorr const m = r->DonneModifCorr(2, 2, UniChaine(u"l'\u00E9t\u00E9"), false, false, false, false, true);
    ASSERT_TRUE(m.valide);
    EXPECT_EQ(m.remplacement.Texte(), u"'");
    EXPECT_EQ(m.debutAffiche, 8);
    EXPECT_EQ(m.finAffiche, 9);
}

TEST_F(Corrections, DeletingTheCapitalisedFirstWordCapitalisesTheNext)
{
    // "Donc" is [0,4) and "il" starts at 5. Removing the word and its blank alone would leave "il
    // dort ." without a capital, so the range runs on over the "i" to 6 and puts "I" there, giving
    // "Il dort .".
    auto r = Analyse(u"Donc il dort .", {Arbre(4, {Erreur(0, u"")})});
    std::optional<ModifCorr> const m = r->DonnePropositionRemplacement(0, Erreurs(*r, 0), nullptr);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->suppression);
    EXPECT_EQ(m->remplacement.Texte(), u"I");
    EXPECT_EQ(m->debutAffiche, 0);
    EXPECT_EQ(m->finAffiche, 6); // "Donc i"
    EXPECT_EQ(m->insertion, ModifCorr::Aucune);
}

TEST_F(Corrections, ADeletionTakesTheBlanksAfterOrAtTheEndTheBlanksBefore)
{
    {
        // "Il dit que que oui ." : the second "que" [11,14) and its blank.
        auto r = Analyse(u"Il dit que que oui .", {Arbre(6, {Erreur(3, u"")})});
        // Taking the blank at 14 along with the word leaves "Il dit que oui .", with a single
        // blank between the words that now meet.
        std::optional<ModifCorr> const m = r->DonnePropositionRemplacement(3, Erreurs(*r, 3), nullptr);
        ASSERT_TRUE(m);
        EXPECT_TRUE(m->suppression);
        EXPECT_TRUE(m->remplacement.EstVide());
        EXPECT_EQ(m->debutAffiche, 11);
        EXPECT_EQ(m->finAffiche, 15);
    }
    {
        // "Il dit oui oui" : the last "oui" [11,14) with the blank before it.
        auto r = Analyse(u"Il dit oui oui", {Arbre(4, {Erreur(3, u"")})});
        // No blank follows the last word, so the one at 10 goes instead and the sentence doesn't
        // end with a stray blank.
        std::optional<ModifCorr> const m = r->DonnePropositionRemplacement(3, Erreurs(*r, 3), nullptr);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->debutAffiche, 10);
        EXPECT_EQ(m->finAffiche, 14);
    }
}

// Each block pairs a range of the word processor's text with its range in the displayed text. The
// line break [9,10) maps to the empty range [9,9), so what follows it stands one position further
// in the word processor than on display.
TEST_F(Corrections, AHyphenatedLineBreakInTheWordProcessorStillConforms)
{
    // The word processor breaks "porte-monnaie" after its hyphen; the
    // displayed text has no line break.
    nbk::MapPos const map = nbk::MapPos::DepuisBlocs({
        {0, 9, 0, 9, {true, true}},
        {9, 10, 9, 9, {false, false}},
        {10, 19, 9, 18, {true, true}},
    });
    auto r = Analyse(u"Le porte-monnaie .", {Arbre(3, {})},
                     fixture::ConstructeurPhrase(u"Le porte-monnaie .").TexteTexteur(u"Le porte-\nmonnaie .", map));
    // With whole words the displayed range is [3,16). Its end lies after the line break, so it
    // becomes 17 in the word processor, while the start, before the break, stays at 3. The extra
    // break alone must not count as a difference.
    ModifCorr const m = r->DonneModifCorr(1, 1, UniChaine(u"porte-monnaies"), false, false, false, false, true);
    ASSERT_TRUE(m.valide);
    EXPECT_EQ(m.debutTexteur, 3);
    EXPECT_EQ(m.finTexteur, 17);
    EXPECT_TRUE(m.texteurConforme);

    // A text that really differs does not conform.
    nbk::MapPos const autre = nbk::MapPos::DepuisBlocs({{0, 18, 0, 18, {true, true}}});
    // Here positions match one for one and only the case of the letters differs, which shows that
    // conformity depends on the characters and not only on the map.
    auto r2 = Analyse(u"Le porte-monnaie .", {Arbre(3, {})},
                      fixture::ConstructeurPhrase(u"Le porte-monnaie .").TexteTexteur(u"Le porte-MONNAIE .", autre));
    EXPECT_FALSE(r2->DonneModifCorr(1, 1, UniChaine(u"porte-monnaies"), false, false, false, false, true).texteurConforme);
}

// ---- Proposals ----

TEST_F(Corrections, AProposalTakesTheCaseOfTheTextUnlessTheWordForbidsIt)
{
    auto r = Analyse(u"Chat dort .", {Arbre(3, {Erreur(0, u"chats")})});
    std::vector<ErrInfo *> const erreurs = Erreurs(*r, 0);
    ASSERT_EQ(erreurs.size(), 1u);
    // The overload that takes one error gives the proposed spelling, while the one that takes the
    // list gives the change of the text. Both must apply the capital of "Chat" to the suggestion
    // "chats".
    EXPECT_EQ(r->DonnePropositionRemplacement(0, erreurs.front(), nullptr), nbk::ChaineN(u"Chats"));
    std::optional<ModifCorr> const m = r->DonnePropositionRemplacement(0, erreurs, nullptr);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->graphie.Texte(), u"Chats");
    EXPECT_FALSE(m->suppression);

    // A fixed word keeps the suggestion's case.
    UniteScriptee fige = Erreur(0, u"chats");
    // The word covers the token range [0,1), the same as its unit, and its fixed flag is what
    // stops the capital of "Chat" from being carried over.
    fige.mots.push_back(MotScripte{0, 1, nullptr, [](InfoMotReglable &m) { m.fige = true; }});
    auto r2 = Analyse(u"Chat dort .", {Arbre(3, {fige})});
    EXPECT_EQ(r2->DonnePropositionRemplacement(0, Erreurs(*r2, 0).front(), nullptr), nbk::ChaineN(u"chats"));

    // An error without suggestion proposes nothing.
    UniteScriptee sans = Mot(0);
    // Code 1 has no entry in the table of suggestions, so there is nothing to propose, which
    // differs from the empty suggestion that stands for a deletion.
    sans.erreurs.push_back({1, true, "", [](ErrInfoReglable &e) { e.masqueCategories = 0x01; }});
    auto r3 = Analyse(u"Chat dort .", {Arbre(3, {sans})});
    EXPECT_FALSE(r3->DonnePropositionRemplacement(0, Erreurs(*r3, 0).front(), nullptr));
    EXPECT_FALSE(r3->DonnePropositionRemplacement(0, Erreurs(*r3, 0), nullptr));
}

TEST_F(Corrections, ATradeNameTakesCapitalsOnlyFromATextInCapitals)
{
    // Static because the error keeps only a pointer to it, and because the lambda below can then
    // use its address without capturing it.
    static nbk::ChaineN const code(u"Confusion_NomDeposay_Abusif");
    auto avecCode = [this](std::u16string suggestion) {
        UniteScriptee u = Erreur(0, std::move(suggestion));
        // Replaces the callback set by Erreur, so the category mask has to be set again or the
        // error would no longer be found by Erreurs. The error's code is untouched and still leads
        // to its suggestion.
        u.erreurs.front().reponses = [](ErrInfoReglable &e) {
            e.masqueCategories = 0x01;
            e.codeDetection = &code;
        };
        return u;
    };
    // A capital on the first letter alone is not carried over, unlike "Chat" giving "Chats" for an
    // ordinary error. Only a word typed fully in capitals, as below, puts the whole suggestion in
    // capitals, accented letters included.
    auto r = Analyse(u"Frigo dort .", {Arbre(3, {avecCode(u"r\u00E9frig\u00E9rateur")})});
    EXPECT_EQ(r->DonnePropositionRemplacement(0, Erreurs(*r, 0).front(), nullptr),
              nbk::ChaineN(u"r\u00E9frig\u00E9rateur"));
    auto r2 = Analyse(u"FRIGO dort .", {Arbre(3, {avecCode(u"r\u00E9frig\u00E9rateur")})});
    EXPECT_EQ(r2->DonnePropositionRemplacement(0, Erreurs(*r2, 0).front(), nullptr),
              nbk::ChaineN(u"R\u00C9FRIG\u00C9RATEUR"));
}

// ---- Proposed spellings and made marks ----

TEST_F(Corrections, WithoutTreeTheProposedSpellingIsTheTypedOne)
{
    // Skips Analyse on purpose: the result is built straight on the segment and holds no tree. The
    // sentence is declared first so that it outlives the result.
    auto phrase = fixture::ConstructeurPhrase(u"Les chat dort .").Controleur(&ctrlPhrase).Construis();
    phrase->Segmente(true);
    ResAnalyseImpl r(phrase->DonneSegmentRacine(), &ctrl);
    // The last argument decides whether the blanks after the token are part of the spelling, hence
    // "chat " here and "chat" on the next line.
    EXPECT_EQ(r.DonneGraphieProposee(1, 0x01, true).Texte(), u"chat ");
    EXPECT_EQ(r.DonneGraphieProposee(1, 0x01, false).Texte(), u"chat");
    EXPECT_EQ(r.DonneModifCorr(1, 0x01), ModifCorr());
    EXPECT_EQ(r.DonneCorrection(1), nullptr);
    // Without a unit to go by, the context is the token alone: [1,2).
    EXPECT_EQ(r.DonneIntervalleContexteCorrection(0x01, 0, 1), (correcteur::analyse::Intervalle<int>{1, 2}));
    EXPECT_FALSE(r.PhraseDoitEtreRafraichie({}));
}

// An error that involves no correction, as an unknown word whose only answer
// is its proposal, is made by that proposal; and a result built without a
// controller answers its spellings and changes from itself (the whole-words
// setting then off) instead of throwing.
TEST_F(Corrections, AProposalWithoutCorrectionIsMadeWithOrWithoutController)
{
    for (bool const avecControleur : {true, false}) {
        SCOPED_TRACE(avecControleur ? "with a controller" : "without a controller");
        // Must come before Analyse, since the result takes its controller when it is made; the
        // assertion below confirms that the choice got through.
        analyseur.controleur = avecControleur ? &ctrl : nullptr;
        auto r = Analyse(u"Les chat dort .", {Arbre(4, {Erreur(1, u"chats")})});
        ASSERT_EQ(r->DonneCtrlCorr() != nullptr, avecControleur);
        std::vector<ErrInfo *> const erreurs = Erreurs(*r, 1);
        ASSERT_EQ(erreurs.size(), 1u);
        std::set<CorrectionImpl *> aTraiter;
        r->DonneCorrectionsATraiter(1, 0, 0x01, erreurs, aTraiter);
        ASSERT_TRUE(aTraiter.empty()) << "the error carries a proposal, no correction";

        // The fourth argument asks to make the change rather than undo it. The typed "chat" ends
        // at 8 and the proposal only adds a letter, so "s" is inserted at [8,8).
        ModifCorr const faire = r->DonneModifCorr(1, 0x01, erreurs, true, std::nullopt);
        ASSERT_TRUE(faire.valide);
        EXPECT_EQ(faire.graphie.Texte(), u"chats");
        EXPECT_EQ(faire.remplacement.Texte(), u"s");
        EXPECT_EQ(faire.debutAffiche, 8);
        EXPECT_EQ(faire.finAffiche, 8);
        EXPECT_EQ(faire.insertion, ModifCorr::ALaFin);
        // Undoing what was never made changes nothing.
        EXPECT_FALSE(r->DonneModifCorr(1, 0x01, erreurs, false, std::nullopt).valide);
        // Nothing is corrected automatically: the typed spelling stays.
        EXPECT_EQ(r->DonneGraphieProposee(1, 0x01, true).Texte(), u"chat ");
        // The form without errors covers only what the unit corrects by itself. This unit has a
        // suggestion but no corrected text, so it yields nothing, whereas the same call in the
        // next test gives "chats".
        EXPECT_FALSE(r->DonneModifCorr(1, 0x01).valide);
        EXPECT_TRUE(r->DonnePropositionRemplacement(1, erreurs, nullptr).has_value());
    }
    analyseur.controleur = &ctrl;
}

TEST_F(Corrections, MarkingACorrectionMadeAndUndoingIt)
{
    // The first "chats" is the error's suggestion and the second the unit's corrected text. The
    // second is what gives the unit a correction that can be marked as made.
    auto r = Analyse(u"Les chat dort .", {Arbre(4, {Erreur(1, u"chats", u"chats")})});
    std::vector<ErrInfo *> const erreurs = Erreurs(*r, 1);
    ASSERT_EQ(erreurs.size(), 1u);
    std::set<CorrectionImpl *> faites;
    r->DonneCorrectionsCorrigees(1, 0, faites);
    EXPECT_TRUE(faites.empty());
    std::set<CorrectionImpl *> aTraiter;
    r->DonneCorrectionsATraiter(1, 0, 0x01, erreurs, aTraiter);
    ASSERT_FALSE(aTraiter.empty());

    // Not made yet: the change makes it.
    ModifCorr const faire = r->DonneModifCorr(1, 0x01, erreurs, true, std::nullopt);
    ASSERT_TRUE(faire.valide);
    EXPECT_EQ(faire.graphie.Texte(), u"chats");
    EXPECT_EQ(r->DonneModifCorr(1, 0x01).graphie.Texte(), u"chats");

    // The last argument tells whether to undo: false marks the correction as made, true takes the
    // mark away.
    r->MarqueCorrection(1, 0x01, erreurs, false);
    // Emptied before each reading so that entries from an earlier one can't be mistaken for the
    // current state.
    faites.clear();
    r->DonneCorrectionsCorrigees(1, 0, faites);
    EXPECT_EQ(faites, aTraiter);
    // Undoing it gives back the typed word.
    bool avant = true;
    bool apres = true;
    // Once the correction is made, applying the same errors gives the opposite of before: the
    // typed word. The two flags start at true so that the checks below prove the call wrote them,
    // since this correction touches no blanks.
    EXPECT_EQ(r->DonneGraphieProposee(1, 0x01, erreurs, true, false, false, false, avant, apres).Texte(), u"chat");
    EXPECT_FALSE(avant);
    EXPECT_FALSE(apres);

    r->MarqueCorrection(1, 0x01, erreurs, true);
    faites.clear();
    r->DonneCorrectionsCorrigees(1, 0, faites);
    EXPECT_TRUE(faites.empty());
}

// A unit's corrections read at its edges: outside the segment or the trees
// only the given errors' count, the typography mask leaves the unit's own
// change out; once made, the unit reads the same whether its typed texts are
// asked for or not.
TEST_F(Corrections, TheSetsOfAUnitsCorrectionsAtTheirEdges)
{
    using Ensemble = std::set<CorrectionImpl *>;
    auto r = Analyse(u"Les chat dort .", {Arbre(4, {Erreur(1, u"chats", u"chats")})});
    std::vector<ErrInfo *> const erreurs = Erreurs(*r, 1);
    ASSERT_EQ(erreurs.size(), 1u);
    Ensemble desErreurs;
    // The typography mask leaves out the unit's own language change, so this set holds only what
    // the given errors carry. The next call does the reverse, with no errors and the language
    // mask, and the union of the two is what a normal reading should return.
    r->DonneCorrectionsATraiter(1, 0, 0x02, erreurs, desErreurs);
    Ensemble deUnite;
    r->DonneCorrectionsATraiter(1, 0, 0x01, {}, deUnite);
    ASSERT_FALSE(deUnite.empty()) << "the unit's change carries the correction";
    Ensemble tout = desErreurs;
    tout.insert(deUnite.begin(), deUnite.end());
    struct Cas {
        char const *nom;
        int jeton, arbre, masque;
        bool avecErreurs;
        Ensemble const *attendu;
    };
    // There are four tokens and one tree, so token 7, token -1 and tree 5 all fall outside. The
    // given errors still count there, because they are passed by the caller and not looked up at
    // that place.
    Cas const cas[] = {
        {"language mask", 1, 0, 0x01, true, &tout},
        {"typography mask", 1, 0, 0x02, true, &desErreurs},
        {"tree out of range", 1, 5, 0x01, true, &desErreurs},
        {"token before the segment", -1, 0, 0x01, true, &desErreurs},
        {"token after the segment", 7, 0, 0x01, true, &desErreurs},
        {"no errors given", 1, 0, 0x03, false, &deUnite},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Ensemble e;
        r->DonneCorrectionsATraiter(c.jeton, c.arbre, c.masque, c.avecErreurs ? erreurs : std::vector<ErrInfo *>{}, e);
        EXPECT_EQ(e, *c.attendu);
    }
    r->MarqueCorrection(1, 0x01, erreurs, false);
    for (auto const &[jeton, arbre] : std::vector<std::pair<int, int>>{{1, 0}, {1, 5}, {-1, 0}, {7, 0}}) {
        SCOPED_TRACE(testing::Message() << jeton << " " << arbre);
        Ensemble faites;
        r->DonneCorrectionsCorrigees(jeton, arbre, faites);
        // This reading receives no errors, so outside the segment or the trees it has nothing to
        // fall back on and the set stays empty.
        EXPECT_EQ(faites, jeton == 1 && arbre == 0 ? tout : Ensemble{});
    }
    // The mask filters corrections still to be made, not those already made: "chats" is expected
    // even under the typography mask.
    for (int masque : {0x01, 0x02, 0x03}) {
        SCOPED_TRACE(masque);
        ResAnalyseImpl::UniteCorrigee const typee = r->DonneUniteCorrigee(1, masque, true);
        ResAnalyseImpl::UniteCorrigee const seule = r->DonneUniteCorrigee(1, masque, false);
        EXPECT_FALSE(seule.telleQueTapee) << "a made correction is applied";
        EXPECT_EQ(typee.graphie.Texte(), u"chats");
        EXPECT_EQ(seule.graphie.Texte(), typee.graphie.Texte());
        EXPECT_EQ(seule.avant.Texte(), typee.avant.Texte());
        EXPECT_EQ(seule.apres.Texte(), typee.apres.Texte());
        // Both ends are inclusive here, so a unit of one token gives (1, 1), unlike the half-open
        // ranges used to script units.
        EXPECT_EQ(std::pair(seule.premier, seule.dernier), std::pair(1, 1));
    }
    // Nothing made at the unit next to it: it is read as typed.
    EXPECT_TRUE(r->DonneUniteCorrigee(2, 0x03, false).telleQueTapee);
}

// Whether a unit's corrections rewrite the blanks on either side, with the
// sets of corrections made and to make empty, one empty and the other not,
// or both full: the same answer as the sets read one by one give.
TEST_F(Corrections, TheBlanksAUnitsCorrectionsRewriteWithEitherSetEmpty)
{
    using Ensemble = std::set<CorrectionImpl *>;
    // "a b c d": b's correction rewrites the blanks after it, c's (made) those
    // before it; a and d have none.
    auto r = Analyse(u"a b c d", {Arbre(4, {Espacement(1, false), Espacement(2, true)})});
    r->MarqueCorrection(2, 0x01, Erreurs(*r, 2), false);
    // Token j of "a b c d" with its blanks on either side.
    auto const Tapee = [](int j) {
        // Letters stand at even positions, so token j is at 2j with a blank on either side. For j
        // = 1 this takes 3 characters from 1, " b ". For j = 0 there is nothing before, giving "a
        // ", and for j = 3 substr stops at the end of the text, giving " d".
        std::u16string const texte = u"a b c d";
        std::size_t const debut = j > 0 ? std::size_t(2 * j - 1) : 0;
        return texte.substr(debut, std::size_t(2 * j + 2) - debut);
    };
    // Tells whether one correction at least has the given property; an empty set answers false.
    auto const une = [](Ensemble const &e, bool (CorrectionImpl::*test)() const) {
        return std::any_of(e.begin(), e.end(), [test](CorrectionImpl const *c) { return (c->*test)(); });
    };
    struct Cas {
        char const *nom;
        int jeton, masque;
        bool avecErreurs;
        bool faitesVides, aTraiterVides;
    };
    // The two rows that expect no correction to make under the typography mask pass no errors:
    // given errors would count whatever the mask and fill the set.
    Cas const cas[] = {
        {"none made nor to make", 0, 0x03, true, true, true},
        {"none made nor to make at the last unit", 3, 0x01, true, true, true},
        {"to make, none made", 1, 0x01, true, true, false},
        {"its change left out of the typography mask", 1, 0x02, false, true, true},
        {"made, none to make", 2, 0x02, false, false, true},
        {"made and to make", 2, 0x01, true, false, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<ErrInfo *> const erreurs = c.avecErreurs ? Erreurs(*r, c.jeton) : std::vector<ErrInfo *>{};
        Ensemble faites;
        Ensemble aTraiter;
        r->DonneCorrectionsCorrigees(c.jeton, 0, faites);
        r->DonneCorrectionsATraiter(c.jeton, 0, c.masque, erreurs, aTraiter);
        ASSERT_EQ(faites.empty(), c.faitesVides);
        ASSERT_EQ(aTraiter.empty(), c.aTraiterVides);
        for (bool const sans : {false, true}) {
            SCOPED_TRACE(sans ? "without those to make" : "with those to make");
            // Both flags start at the opposite of the expected answer, so a call that left one
            // unwritten would fail the checks below.
            bool prec = !une(aTraiter, &CorrectionImpl::CorrigeEspacesPrec);
            bool suiv = !une(aTraiter, &CorrectionImpl::CorrigeEspacesSuiv);
            UniChaine const graphie =
                r->DonneGraphieProposeePourArbre(c.jeton, 0, c.masque, erreurs, sans, true, true, false, prec, suiv);
            EXPECT_EQ(prec, une(aTraiter, &CorrectionImpl::CorrigeEspacesPrec));
            EXPECT_EQ(suiv, une(aTraiter, &CorrectionImpl::CorrigeEspacesSuiv));
            Ensemble appliquees;
            // Leaving out those to make takes them away from the ones made, as when undoing;
            // otherwise the two sets are applied together. If a correction is in both sets, it is
            // applied in the second reading and not in the first.
            if (sans)
                std::set_difference(faites.begin(), faites.end(), aTraiter.begin(), aTraiter.end(),
                                    std::inserter(appliquees, appliquees.end()));
            else
                std::set_union(faites.begin(), faites.end(), aTraiter.begin(), aTraiter.end(),
                               std::inserter(appliquees, appliquees.end()));
            // Nothing applied: the unit with its blanks as typed.
            if (appliquees.empty()) {
                EXPECT_EQ(graphie.Texte(), Tapee(c.jeton));
            }
        }
    }
    // The unit's own reading: the blanks a made or pending correction rewrites,
    // none where neither set holds one.
    struct Unite {
        char const *nom;
        int jeton, masque;
        bool avant, apres, telleQueTapee;
    };
    // No errors are passed in these readings, so only the unit's own change and its mark count.
    // Token 2 reads the same under both masks because its correction is already made, while token
    // 1 depends on the mask.
    Unite const unites[] = {
        {"none made nor to make", 0, 0x03, false, false, true},
        {"to make, none made", 1, 0x01, false, true, false},
        {"its change left out of the typography mask", 1, 0x02, false, false, true},
        {"made, none to make", 2, 0x02, true, false, false},
        {"made and to make", 2, 0x01, true, false, false},
    };
    for (Unite const &u : unites) {
        SCOPED_TRACE(u.nom);
        for (bool const tapes : {false, true}) {
            SCOPED_TRACE(tapes ? "typed texts" : "no typed texts");
            ResAnalyseImpl::UniteCorrigee const lue = r->DonneUniteCorrigee(u.jeton, u.masque, tapes);
            EXPECT_EQ(lue.corrigeAvant, u.avant);
            EXPECT_EQ(lue.corrigeApres, u.apres);
            // The flag stands in for texts the caller did not ask for. When typed texts are
            // requested they are filled in and the flag is expected to be false, even for a unit
            // that nothing touches.
            EXPECT_EQ(lue.telleQueTapee, u.telleQueTapee && !tapes);
            EXPECT_EQ(std::pair(lue.premier, lue.dernier), std::pair(u.jeton, u.jeton));
            if (tapes) {
                // The spacing corrections keep the word; blanks they leave are the typed ones.
                EXPECT_EQ(lue.graphie.Texte(), Tapee(u.jeton).substr(u.jeton > 0 ? 1 : 0, 1));
                if (!lue.corrigeAvant) {
                    EXPECT_EQ(lue.avant.Texte(), u.jeton > 0 ? u" " : u"");
                }
                if (!lue.corrigeApres) {
                    EXPECT_EQ(lue.apres.Texte(), u.jeton < 3 ? u" " : u"");
                }
            }
        }
    }
}

TEST_F(Corrections, MarkingUnderOneSpellingUnmarksTheOthers)
{
    // Two trees write token 1 differently: two spellings.
    auto r = Analyse(u"Les chat dort .", {Arbre(4, {Erreur(1, u"chats", u"chats")}),
                                          Arbre(4, {Erreur(1, u"chatte", u"chatte")})});
    ASSERT_EQ(r->DonneNbGraphies(1), 2);
    std::vector<ErrInfo *> const premieres = Erreurs(*r, 1);
    r->MarqueCorrection(1, 0x01, premieres, false);
    std::set<CorrectionImpl *> faites0;
    r->DonneCorrectionsCorrigees(1, 0, faites0);
    ASSERT_FALSE(faites0.empty());

    // Selecting the second spelling of token 1 also makes its tree the current one, so the errors
    // are read again below: those in premieres come from the first tree.
    r->ChangeChoixAmbiguite(1, 1);
    ASSERT_EQ(r->DonneNoArbreCourant(), 1);
    r->MarqueCorrection(1, 0x01, Erreurs(*r, 1), false);
    std::set<CorrectionImpl *> faites;
    r->DonneCorrectionsCorrigees(1, 0, faites);
    // Marking under the second spelling must have cleared the mark in tree 0; otherwise one word
    // would count as corrected in two ways at once.
    EXPECT_TRUE(faites.empty());
    r->DonneCorrectionsCorrigees(1, 1, faites);
    EXPECT_FALSE(faites.empty());
}

// ---- Context of a correction ----

TEST_F(Corrections, TheContextOfACorrectionWidensTowardsItsBlanks)
{
    // The error asks for the next unit as context and the unit carries no correction, so a wider
    // interval can only come from that flag and not from rewritten blanks.
    auto suivant = [](int jeton) {
        UniteScriptee u = Mot(jeton);
        u.erreurs.push_back({1, true, "", [](ErrInfoReglable &e) {
                                 e.masqueCategories = 0x01;
                                 e.contexteSuivant = true;
                             }});
        return u;
    };
    using I = correcteur::analyse::Intervalle<int>;
    // Intervals are half-open. Alone, "b" gives [1,2). A correction of "c" that rewrites the
    // blanks before it brings in "b" as well, [1,3), and an error of "b" that looks at what
    // follows brings in "c", [1,3).
    EXPECT_EQ(Analyse(u"a b c d", {Arbre(4, {})})->DonneIntervalleContexteCorrection(0x01, 0, 1), (I{1, 2}));
    EXPECT_EQ(Analyse(u"a b c d", {Arbre(4, {Espacement(2, true)})})->DonneIntervalleContexteCorrection(0x01, 0, 2),
              (I{1, 3}));
    EXPECT_EQ(Analyse(u"a b c d", {Arbre(4, {suivant(1)})})->DonneIntervalleContexteCorrection(0x01, 0, 1), (I{1, 3}));
    // At the last unit there is nothing after: one past the last token.
    EXPECT_EQ(Analyse(u"a b c d", {Arbre(4, {suivant(3)})})->DonneIntervalleContexteCorrection(0x01, 0, 3), (I{3, 4}));
}

// ---- The corrected text of the sentence ----

// The sentence's corrected text copies what no correction touches straight
// from the sentence; it must read as each unit's full texts put end to end:
// the unit's spelling, then its blanks after, unless the next unit rewrites
// the blanks before it. Corrections at either end, side by side, over two
// tokens, emptying a word, rewriting blanks; for every mask (the other
// pane's mask leaves these language corrections out).
TEST_F(Corrections, TheCorrectedTextIsEachUnitsTextsPutEndToEnd)
{
    // "Les chat dort  ici ." : Les [0,3) chat [4,8) dort [9,13) ici [15,18) . [19,20)
    std::u16string const texte = u"Les chat dort  ici .";
    auto unite = [](int debut, int fin, std::u16string correction, int masque) {
        UniteScriptee u{debut, fin, {}, {}, std::nullopt, {}, true};
        // Code 1 has no suggestion, so the change of the text comes from the unit's correction
        // alone.
        u.erreurs.push_back({1, true, "", [masque](ErrInfoReglable &e) { e.masqueCategories = masque; }});
        u.correction = std::move(correction);
        return u;
    };
    // A unit that also sets how many blanks stand on one side of it: nb replaces whatever was
    // typed there, so 0 joins the words.
    auto blancs = [&](int jeton, std::u16string correction, bool avant, int nb) {
        UniteScriptee u = unite(jeton, jeton + 1, std::move(correction), 0x01);
        (avant ? u.espacement.corrigeEspacesPrec : u.espacement.corrigeEspacesSuiv) = true;
        (avant ? u.espacement.nbBlancsPrec : u.espacement.nbBlancsSuiv) = nb;
        return u;
    };
    struct Cas {
        char const *nom;
        std::vector<UniteScriptee> unites;
        std::u16string attendu; // with the language corrections
    };
    // One unit for each token outside the given ones.
    auto arbre = [](std::vector<UniteScriptee> const &choisies) {
        ArbreScripte a;
        for (int j = 0; j < 5;) {
            auto it = std::find_if(choisies.begin(), choisies.end(),
                                   [j](UniteScriptee const &u) { return u.debut == j; });
            a.unites.push_back(it != choisies.end() ? *it : Mot(j));
            // Moves on to the end of the unit just added, so a unit over [1,3) uses up tokens 1
            // and 2. This is why the simpler Arbre helper, which moves one token at a time, can't
            // serve here.
            j = a.unites.back().fin;
        }
        return a;
    };
    // A word emptied by its correction keeps the blanks on both sides: one before "dort" and two
    // after it make three, unlike a deletion proposal, which takes blanks away. When "ici"
    // rewrites the blanks before it to 0, the two typed after "dort" disappear, giving "dortici".
    Cas const cas[] = {
        {"none", {}, texte},
        {"first word", {unite(0, 1, u"Le", 0x01)}, u"Le chat dort  ici ."},
        {"last token", {unite(4, 5, u"!", 0x01)}, u"Les chat dort  ici !"},
        {"side by side", {unite(1, 2, u"chats", 0x01), unite(2, 3, u"dorment", 0x01)},
         u"Les chats dorment  ici ."},
        {"two tokens in one unit", {unite(1, 3, u"chats dorment", 0x01)}, u"Les chats dorment  ici ."},
        {"three apart", {unite(0, 1, u"LES", 0x01), unite(2, 3, u"dorment", 0x01), unite(4, 5, u"?", 0x01)},
         u"LES chat dorment  ici ?"},
        {"word emptied", {unite(2, 3, u"", 0x01)}, u"Les chat   ici ."},
        {"blanks after rewritten", {blancs(2, u"dort", false, 1)}, u"Les chat dort ici ."},
        {"blanks before rewritten", {blancs(3, u"ici", true, 0)}, u"Les chat dortici ."},
        {"blanks at the end rewritten", {blancs(4, u".", true, 0)}, u"Les chat dort  ici."},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        auto r = Analyse(texte, {arbre(c.unites)});
        // Kept as a plain pointer because the result is released to ml just below; it then serves
        // only to check which result answers for token 0.
        ResAnalyseImpl *segment = r.get();
        // The last sentence is the one Analyse has just built, so this line has to follow that
        // call.
        ResAnalyseML ml(phrases.back().get());
        ml.AjouteResAnalyseSegment(r.release());
        for (int masque : {0x01, 0x02, 0x03}) {
            SCOPED_TRACE(masque);
            ASSERT_EQ(ml.DonneResAnalyseImplPourJeton(0), segment);
            // The unit-by-unit text serves as the reference for DonneTexteCorrige. It is then
            // compared with the literal too, so an error common to both ways of building the text
            // would still show.
            std::u16string const attendu = essai::TexteCorrigeParUnites(ml, masque);
            EXPECT_EQ(ml.DonneTexteCorrige(masque).Texte(), attendu);
            EXPECT_EQ(attendu, masque == 0x02 ? texte : c.attendu);
        }
    }
}

// ---- Spelling variants ----

TEST_F(Corrections, AVariantSpellingKeepsWhatTheWriterChanged)
{
    // Made-up addresses that serve only as distinct keys of the variant map. No object lives
    // there, so nothing on the tested path may dereference them.
    auto const *v1 = reinterpret_cast<correcteur::incremental::VarianteIncoherence const *>(std::uintptr_t(16));
    auto const *v2 = reinterpret_cast<correcteur::incremental::VarianteIncoherence const *>(std::uintptr_t(32));
    struct Cas {
        char const *nom;
        std::u16string base, cible, ecrite;
        bool rempli;
        std::u16string resultat;
    };
    // The writer's changes from the base are replayed on the target. "evenements" adds an "s" to
    // the base, so the target gets one too. "clan" and the target both change the end of "clef" in
    // different ways, which can't be merged, so the answer is false.
    Cas const cas[] = {
        {"as the base", u"evenement", u"\u00E9v\u00E8nement", u"evenement", true, u"\u00E9v\u00E8nement"},
        {"writer's capital kept", u"evenement", u"\u00E9v\u00E8nement", u"Evenement", true, u"\u00C9v\u00E8nement"},
        {"writer's plural merged", u"evenement", u"\u00E9v\u00E8nement", u"evenements", true,
         u"\u00E9v\u00E8nements"},
        {"same variants", u"clef", u"clef", u"clefs", true, u"clefs"},
        {"capitals, variants by case only", u"web", u"Web", u"WEB", false, u""},
        {"conflict", u"clef", u"cl\u00E9", u"clan", false, u""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        auto variantes = std::make_shared<std::map<correcteur::incremental::VarianteIncoherence const *, nbk::ChaineN>>();
        (*variantes)[v1] = nbk::ChaineN(std::u16string_view(c.base));
        (*variantes)[v2] = nbk::ChaineN(std::u16string_view(c.cible));
        UniteScriptee u = Mot(0);
        // The word receives a bare pointer to the map, while the lambda's copy of the shared
        // pointer keeps the map alive for as long as the script holds the callback.
        u.mots.push_back(MotScripte{0, 1, nullptr, [variantes](InfoMotReglable &m) { m.variantes = variantes.get(); }});
        auto r = Analyse(u"mot .", {Arbre(2, {u})});
        // Starts with a text that no case produces, to prove that a refusal leaves the output
        // untouched.
        UniChaine resultat(u"avant");
        EXPECT_EQ(r->DonneGraphiePourVariante(0, 0, 0, v1, v2, UniChaine(c.ecrite), resultat, false), c.rempli);
        if (c.rempli)
            EXPECT_EQ(resultat.Texte(), c.resultat);
        else
            EXPECT_EQ(resultat.Texte(), u"avant");
    }
    // A variant the word does not have: false.
    auto r = Analyse(u"mot .", {Arbre(2, {})});
    UniChaine resultat;
    EXPECT_FALSE(r->DonneGraphiePourVariante(0, 0, 0, v1, v2, UniChaine(u"mot"), resultat, false));
    // Token 7 is beyond the sentence; the answer is a plain false, as for a word that has no
    // variants.
    EXPECT_FALSE(r->DonneGraphiePourVariante(7, 0, 0, v1, v2, UniChaine(u"mot"), resultat, false));
}

// ---- Words the user changed ----

TEST_F(Corrections, TheSentenceIsRefreshedWhenASilenceableWordChanged)
{
    UniteScriptee u = Mot(1);
    u.mots.push_back(MotScripte{1, 2, nullptr, [](InfoMotReglable &m) {
                                    m.taisable = true;
                                    m.noFlexion = 7;
                                }});
    auto r = Analyse(u"Les chat dort .", {Arbre(4, {u})});
    std::set<InfoMot *> mots;
    // The words come from the result itself, since the refresh test is given pointers to its
    // words. Only the word marked taisable is expected.
    r->DonneLesMotsTaisables(1, mots);
    ASSERT_EQ(mots.size(), 1u);
    EXPECT_TRUE(r->PhraseDoitEtreRafraichie(mots));
    // With no changed word there is no reason to refresh, even though the sentence contains a
    // silenceable one.
    EXPECT_FALSE(r->PhraseDoitEtreRafraichie({}));
}

} // namespace
