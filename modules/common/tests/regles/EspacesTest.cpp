/*
 * Checks which blanks around punctuation are reported, and what text results, along two paths that
 * share one mock context and one settings object built per suite. The direct path cuts a text into
 * a phrase, runs DetecteEspaces over its segments and rewrites the gaps between tokens from the
 * detections. The analyser path collects the ModifCorr of the units that carry space errors and
 * applies them to the displayed text. Tests mostly compare a string of detection codes and a
 * readable form of the corrected text. Suite set-up has to come first, since both paths
 * dereference the shared context; the analyser suite extends that set-up with lexicons.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/Segment.h"
#include "libparlance/engine/IterListe.h"
#include "libparlance/engine/Liste.h"
#include "libparlance/tests/fixture/ConstructeurPhrase.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/FauxCtrlCorr.h"
#include "libparlance/tests/fixture/RechercheDicoFixture.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"
#include "libparlance/types/Correction.h"
#include "modules/common/analyse/AnalyseurLexique.h"
#include "modules/common/analyse/MotsSegment.h"
#include "modules/common/module/ReglagesModule.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/common/tests/regles/LexiquesReels.h"
#include "modules/common/regles/ReglesSegment.h"

// The spaces around punctuation, on sentences cut and tokenised by the engine:
// the rule alone (its detections and the text its corrections give), then
// through the analyser, where the engine places the detections and builds the
// corrections.

namespace {

using ::testing::NiceMock;

std::string Utf8(std::u16string const &t)
{
    return to_string(nbk::ChaineN(std::u16string_view(t)));
}

// Spaces are shown in the messages: "_" non-breaking, "^" thin.
std::string Visible(std::u16string t)
{
    for (char16_t &c : t)
        if (c == u'\u00A0')
            c = u'_';
        else if (c == u'\u202F' || c == u'\u2009')
            c = u'^';
    return Utf8(t);
}

// Thin spaces of either character read as U+202F, as the expectations write them.
std::u16string Fines(std::u16string t)
{
    // Needed because a text may be typed with U+2009 while the tables are written with U+202F;
    // without this the two would differ although both are thin.
    for (char16_t &c : t)
        if (c == u'\u2009')
            c = u'\u202F';
    return t;
}

// Turns a detection's count and kind of blanks into characters: 1 gives U+00A0, 2 gives U+202F,
// any other value an ordinary space. Blancs(1, 2) is one thin space, and a count of 0 gives an
// empty string, which is how a removed space is written. The count must not be negative, as the
// cast to size_t would make it huge.
std::u16string Blancs(int nb, int type)
{
    char16_t const c = type == 1 ? u'\u00A0' : type == 2 ? u'\u202F' : u' ';
    return std::u16string(static_cast<std::size_t>(nb), c);
}

// Fixture of the direct path and base of the analyser's fixture. Its state is static, so the tests
// of a suite work on the same context and settings: a test that changes the settings has to put
// them back.
class EspacesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // NiceMock keeps calls without an expectation from printing warnings, which the engine
        // would otherwise cause in numbers.
        contexte = new NiceMock<fixture::ContextePersoLexique>();
        reglagesLing = new fixture::ReglagesLingTest();
        // Const() picks the const overload of the getter. ReturnRef answers with the object
        // itself, not a copy, so a setting changed later through reglagesLing is seen by whoever
        // asks the context. Both objects must exist before this line, which dereferences them.
        ON_CALL(::testing::Const(*contexte), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(*reglagesLing));
    }
    static void TearDownTestSuite()
    {
        // The context goes first because its default action still refers to the settings. The
        // pointers return to null so that the next suite's set-up starts afresh.
        delete contexte;
        contexte = nullptr;
        delete reglagesLing;
        reglagesLing = nullptr;
    }

    // As the engine's first task does: languages and the tokens each segment owns.
    static std::unique_ptr<PhraseImpl> Phrase(fixture::ControleurPhraseFactice &ctrl, std::u16string const &texte)
    {
        // Both callers declare the controller before the phrase they receive here, so the phrase
        // is destroyed first.
        auto phrase = essais_regles::PhraseDecoupee(ctrl, texte, nullptr, 0, false);
        // Detecte and Corrige walk DonneSegments() as soon as they get the phrase, so the segments
        // have to be identified before it is returned.
        phrase->IdentifieLanguesSegments();
        return phrase;
    }

    // What the rule reports on the whole sentence (its root segment).
    struct Resultat {
        // Gathered over the segments of the sentence; Codes() prints them in this order, so the
        // order is part of what the tables expect.
        std::vector<regles::Detection> detections;
        // The sentence once every detection's blanks are rewritten.
        std::u16string corrige;
    };

    // suivieDansLeBloc: another sentence of the block starts right after the
    // text, as when the cut parts "Il dort.Demain" into two.
    static Resultat Detecte(std::u16string const &texte, eLangue langue, regles::ReglagesTypo const &reglages = {},
                            bool suivieDansLeBloc = false)
    {
        fixture::ControleurPhraseFactice ctrl(*contexte);
        std::unique_ptr<PhraseImpl> const phrase = Phrase(ctrl, texte);
        // The flag is the reverse of the parameter: by default the sentence is the last of its
        // block and nothing follows its final sign. It has to be set before the rule runs, since
        // it decides whether a missing space after that sign is reported.
        phrase->MetsEstDernierePhraseDuBloc(!suivieDansLeBloc);
        Resultat r;
        // Every segment, as the analyser runs the rules on each.
        for (Segment *segment : phrase->DonneSegments()) {
            std::vector<analyseur::MotSegment> const mots = analyseur::DonneMotsSegment(*segment);
            // One entry per word, to stay parallel with mots. They are all false: on this path no
            // lexicon is consulted and no word counts as unknown.
            std::vector<bool> const inconnus(mots.size(), false);
            // Positional initialisation: the values must follow the order of the fields of
            // ContexteRegles. The words and flags it is built from are locals of this loop and
            // stay alive through the call below.
            regles::ContexteRegles const c{*segment, *phrase, langue, mots, inconnus, reglages, nullptr, {}, nullptr};
            regles::DetecteEspaces(c, r.detections);
        }
        // Done once after the loop, as a gap can only be rewritten properly when the detections of
        // every segment are known.
        r.corrige = Applique(*phrase, r.detections);
        return r;
    }

    // Rebuilds the sentence from its tokens, each gap of blanks rewritten as
    // a detection asks (the correction of a space detection keeps its tokens).
    static std::u16string Applique(PhraseImpl const &phrase, std::vector<regles::Detection> const &detections)
    {
        std::u16string_view const t = phrase.DonneTexteOrigAnalyse().Prete();
        std::u16string r;
        int32_t const n = phrase.NbJetons();
        // For each token, copies its characters and then the gap that follows it. With "Tu viens?"
        // cut as "Tu", "viens", "?", the gap after token 1 is empty; a detection on token 2 asking
        // for one blank of type 2 before it turns that gap into U+202F. A phrase without tokens
        // gives an empty string.
        for (int32_t j = 0; j < n; ++j) {
            std::size_t const pos = phrase.PosDansTexteOrigAnalyse(j);
            std::size_t const fin = pos + phrase.LgJetonDansTexteOrigAnalyse(j);
            r.append(t.substr(pos, fin - pos));
            // After the last token the gap runs to the end of the text, so trailing blanks are
            // kept and a space can be added after the final sign.
            std::size_t const suivant = j + 1 < n ? phrase.PosDansTexteOrigAnalyse(j + 1) : t.size();
            // Tokens may touch, which leaves no gap. The test keeps the unsigned subtraction from
            // wrapping round, which would copy the rest of the text as if it were blanks.
            std::u16string blancs(t.substr(fin, suivant > fin ? suivant - fin : 0));
            // The gap starts as typed and changes only if a detection claims it. When several
            // claim the same gap, the last one in the list wins.
            for (regles::Detection const &d : detections) {
                // jetonFin is exclusive, so jetonFin - 1 is the last token of the detection and
                // the gap after it is the one to rewrite.
                if (d.espacement.corrigeEspacesSuiv && d.jetonFin - 1 == j)
                    blancs = Blancs(d.espacement.nbBlancsSuiv, d.espacement.typeEspaceSuiv);
                // The gap before a detection belongs to the token that precedes it, hence
                // jetonDebut - 1. A detection starting at token 0 matches no j here, so nothing is
                // rewritten in front of the sentence.
                if (d.espacement.corrigeEspacesPrec && d.jetonDebut - 1 == j)
                    blancs = Blancs(d.espacement.nbBlancsPrec, d.espacement.typeEspacePrec);
            }
            r += blancs;
        }
        return Fines(r);
    }

    // Sums up detections in one string that a table can hold: codes in order, separated by a
    // space, with "k" added for the TypeEspace genre. Two detections of code 13 of that genre give
    // "13k 13k", and no detection gives "", which the tests of correct text compare against.
    static std::string Codes(std::vector<regles::Detection> const &detections)
    {
        std::string r;
        for (regles::Detection const &d : detections) {
            if (!r.empty())
                r += " ";
            r += std::to_string(d.code);
            r += d.genre == regles::eGenreRegle::TypeEspace ? "k" : "";
        }
        return r;
    }

    // Owned by the suite: set in SetUpTestSuite, deleted and nulled in TearDownTestSuite. Null
    // outside that span.
    static NiceMock<fixture::ContextePersoLexique> *contexte;
    static fixture::ReglagesLingTest *reglagesLing;
};

NiceMock<fixture::ContextePersoLexique> *EspacesTest::contexte = nullptr;
fixture::ReglagesLingTest *EspacesTest::reglagesLing = nullptr;

// One faulty sentence with the result expected. The name is shown by SCOPED_TRACE when a case
// fails, since the loop would otherwise not tell which line of the table it was on.
struct CasFaute {
    char const *nom;
    std::u16string texte;
    std::u16string attendu; // the sentence corrected
    char const *codes;      // the detections' codes, "k" for a kind of space
};

// A text without an expected result: most tables want no detection from it, while the hostile
// texts only have the token ranges of their detections checked.
struct CasCorrect {
    char const *nom;
    std::u16string texte;
};

// French with the default settings: a thin non-breaking space before ; ! ?,
// a non-breaking one before : and inside « ».
TEST_F(EspacesTest, FrenchSpacesAroundPunctuation)
{
    // In this table 10 goes with a missing space, 11 with one that must go, 12 with too many and
    // 13k with the wrong kind. One detection may repair both sides of a sign: "Il
    // pleut;prends-le." has a single 10 yet gains a thin space before the semicolon and an
    // ordinary one after it. A pair of guillemets counts as two, one per sign.
    CasFaute const cas[] = {
        {"missing before the semicolon", u"Il pleut; prends ton parapluie.", u"Il pleut\u202F; prends ton parapluie.",
         "10"},
        {"missing before the question mark", u"Tu viens?", u"Tu viens\u202F?", "10"},
        {"missing before the exclamation mark", u"Quelle chance!", u"Quelle chance\u202F!", "10"},
        {"missing before the colon", u"Il a dit: non.", u"Il a dit\u00A0: non.", "10"},
        {"an ordinary space before the question mark", u"Tu viens ?", u"Tu viens\u202F?", "13k"},
        {"an ordinary space before the colon", u"Voici la liste : pommes.", u"Voici la liste\u00A0: pommes.", "13k"},
        {"two spaces before the semicolon", u"Il pleut  ; viens.", u"Il pleut\u202F; viens.", "12"},
        {"a run ?! takes one space before it", u"Quoi?! Encore.", u"Quoi\u202F?! Encore.", "10"},
        {"a space before the comma", u"Les pommes , les poires.", u"Les pommes, les poires.", "11"},
        {"a space before the full stop", u"Il dort .", u"Il dort.", "11"},
        {"no space after the comma", u"Les pommes,les poires.", u"Les pommes, les poires.", "10"},
        {"no space after the semicolon", u"Il pleut\u202F;prends ton parapluie.",
         u"Il pleut\u202F; prends ton parapluie.", "10"},
        {"no space after a full stop", u"Il dort.Demain il part.", u"Il dort. Demain il part.", "10"},
        {"both sides of the semicolon", u"Il pleut;prends-le.", u"Il pleut\u202F; prends-le.", "10"},
        {"two spaces after the comma", u"Les pommes,  les poires.", u"Les pommes, les poires.", "12"},
        {"guillemets without spaces", u"Il a dit «bonjour».", u"Il a dit «\u00A0bonjour\u00A0».", "10 10"},
        {"guillemets with ordinary spaces", u"Il a dit « bonjour ».", u"Il a dit «\u00A0bonjour\u00A0».",
         "13k 13k"},
        {"a word glued to the guillemet", u"Il a dit\u00A0«\u00A0bonjour\u00A0»et il part.",
         u"Il a dit\u00A0«\u00A0bonjour\u00A0» et il part.", "10"},
        {"two spaces between words", u"Le chat  dort.", u"Le chat dort.", "12"},
        {"missing inside guillemets", u"Il dit\u00A0: \u00AB\u00A0Pas question!\u00A0\u00BB", u"Il dit\u00A0: \u00AB\u00A0Pas question\u202F!\u00A0\u00BB", "10"},
        {"three spaces after a dash", u"Le chat \u2014   dort.", u"Le chat \u2014 dort.", "12"},
        // Quoted prose is the writer's: only a program's words are left alone.
        {"a colon inside quoted prose", u"Il cria\u00A0: \u00AB\u00A0Attention: danger\u00A0\u00BB",
         u"Il cria\u00A0: \u00AB\u00A0Attention\u00A0: danger\u00A0\u00BB", "10"},
        {"a capital letter and a colon outside quotes", u"Voici le plan A: partir t\u00F4t.",
         u"Voici le plan A\u00A0: partir t\u00F4t.", "10"},
    };
    for (CasFaute const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Default settings, and a sentence that ends its block: no space is expected after its
        // final sign.
        Resultat const r = Detecte(c.texte, eLangue::Francais);
        // Codes and text are checked apart: the right text could come from the wrong number of
        // detections, and the right codes from a detection that asks for the wrong blanks.
        EXPECT_EQ(Codes(r.detections), c.codes);
        EXPECT_EQ(Visible(r.corrige), Visible(c.attendu));
        // The wording is tested elsewhere; here it is enough that no detection comes without an
        // explanation.
        for (regles::Detection const &d : r.detections)
            EXPECT_FALSE(d.explication.empty());
    }
}

// The cut ends a sentence on a sign glued to the next one's first word; the
// sentence that ends there reports the missing space, and only when a sentence
// of its block follows it without a blank.
TEST_F(EspacesTest, ASentenceGluedToTheNextOneTakesASpace)
{
    // Adds to CasFaute the language and whether another sentence follows, the two things that
    // change the answer for the same text: "Il dort." gives 10 when followed and nothing when it
    // ends the block.
    struct Cas {
        char const *nom;
        std::u16string texte;
        eLangue langue;
        bool suivie;
        std::u16string attendu;
        char const *codes;
    };
    // The added space shows as a trailing blank in the expected text, because the gap after the
    // last token runs to the end of the sentence. Being followed is not enough: a domain,
    // initials, a name in capitals or an ellipsis before the cut stay silent. In "Il dort ." the
    // blank before the stop is reported alone, and no space is added after it.
    Cas const cas[] = {
        {"full stop", u"Il dort.", eLangue::Francais, true, u"Il dort. ", "10"},
        {"question mark", u"Tu viens\u202F?", eLangue::Francais, true, u"Tu viens\u202F? ", "10"},
        {"exclamation mark", u"Quelle chance\u202F!", eLangue::Francais, true, u"Quelle chance\u202F! ", "10"},
        {"English full stop", u"It rains.", eLangue::Anglais, true, u"It rains. ", "10"},
        {"English question mark", u"Are you there?", eLangue::Anglais, true, u"Are you there? ", "10"},
        {"the last sentence of its block", u"Il dort.", eLangue::Francais, false, u"Il dort.", ""},
        {"a blank already follows", u"Il dort. ", eLangue::Francais, true, u"Il dort. ", ""},
        {"a domain name", u"Voir exemple.com.", eLangue::Francais, true, u"Voir exemple.com.", ""},
        {"an initial", u"Il vit aux U.S.", eLangue::Anglais, true, u"Il vit aux U.S.", ""},
        {"a name in capitals", u"Lancez NPM.", eLangue::Francais, true, u"Lancez NPM.", ""},
        {"an ellipsis has its own rule", u"Il dort\u2026", eLangue::Francais, true, u"Il dort\u2026", ""},
        {"a blank before the full stop is the fault", u"Il dort .", eLangue::Francais, true, u"Il dort.", "11"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The empty braces stand for the default settings; they are spelled out only to reach the
        // last parameter.
        Resultat const r = Detecte(c.texte, c.langue, {}, c.suivie);
        EXPECT_EQ(Codes(r.detections), c.codes);
        EXPECT_EQ(Visible(r.corrige), Visible(c.attendu));
        for (regles::Detection const &d : r.detections)
            EXPECT_FALSE(d.explication.empty());
    }
}

// A comma whose space went to the wrong side, between two words of prose; the
// same sign glued to a number, a name, an identifier, an address or code
// stays notation.
TEST_F(EspacesTest, ACommaThatLostItsSpaceToTheWrongSide)
{
    // Here the language comes before the text, unlike in the previous test's table; initialisation
    // is positional, so lines cannot be moved from one to the other as they are.
    struct Cas {
        char const *nom;
        eLangue langue;
        std::u16string texte;
        std::u16string attendu;
        char const *codes;
    };
    // A single detection has to rewrite two gaps: in "Le budget ,car" the blank before the comma
    // drops to none and the empty gap after it becomes one space. Reporting the two sides
    // separately would give two codes and fail. Two blanks before the comma still give 11, not 12.
    Cas const fautes[] = {
        {"French", eLangue::Francais, u"Le budget ,car les d\u00E9penses montent.",
         u"Le budget, car les d\u00E9penses montent.", "11"},
        {"English", eLangue::Anglais, u"She said yes ,then she left.", u"She said yes, then she left.", "11"},
        {"two blanks before it", eLangue::Francais, u"Le budget  ,car il pleut.", u"Le budget, car il pleut.",
         "11"},
        {"before a word ending the clause", eLangue::Francais, u"Il est parti ,enfin.", u"Il est parti, enfin.",
         "11"},
        {"before an elided word", eLangue::Francais, u"Il pleut ,aujourd\u2019hui encore.",
         u"Il pleut, aujourd\u2019hui encore.", "11"},
        {"French keeps its spaces before the semicolon", eLangue::Francais, u"Il pleut ,donc\u202F; il reste.",
         u"Il pleut, donc\u202F; il reste.", "11"},
    };
    for (Cas const &c : fautes) {
        SCOPED_TRACE(c.nom);
        Resultat const r = Detecte(c.texte, c.langue);
        EXPECT_EQ(Codes(r.detections), c.codes);
        EXPECT_EQ(Visible(r.corrige), Visible(c.attendu));
    }
    // Each text has a blank before a comma glued to what follows, like the faults above, but a
    // neighbour on one side is not plain prose: a digit, a sign, a single letter, capitals, or a
    // word that is part of a name, an address or code.
    CasCorrect const notation[] = {
        {"a decimal part", u"Le taux est de 3 ,5 pour cent."},
        {"a number after a word", u"Le taux vaut ,5 pour cent."},
        {"a name in capitals", u"Les options ,NOATIME sont lues."},
        {"after a sign", u"La liste (a ,b) est vide."},
        {"single letters", u"Les points x ,y sont lus."},
        {"identifiers", u"La variable ma_liste ,ta_liste est vide."},
        {"a qualified name", u"Le type std::pair ,int est lu."},
        {"a file name", u"Le dossier garde ,notes.txt pour plus tard."},
        {"an address", u"\u00C9crivez ,jean.dupont@exemple.com demain."},
        {"a domain before it", u"Le site exemple.com ,vu hier."},
        {"a call", u"La fonction calcule ,max(a) ici."},
        {"an option", u"Le mode garde ,verbose=oui ici."},
        {"quoted code", u"Le message \u00AB\u00A0cannot open ,config=x\u00A0\u00BB s\u2019affiche."},
    };
    for (CasCorrect const &c : notation) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Codes(Detecte(c.texte, eLangue::Francais).detections), "");
    }
}

// Checks the wording itself: the sign is named, and the message differs between a space of the
// wrong kind, a missing one and one too many.
TEST_F(EspacesTest, FrenchExplanationsNameTheSign)
{
    Resultat const r = Detecte(u"Il pleut ; viens.", eLangue::Francais);
    // ASSERT rather than EXPECT: with an empty list, reading element 0 below would be undefined
    // behaviour, so the test must stop here.
    ASSERT_EQ(r.detections.size(), 1u);
    EXPECT_EQ(Utf8(r.detections[0].explication), "L\u2019espace avant le point-virgule doit \u00EAtre ins\u00E9cable.");
    // With the default settings the message asks for a thin space, the same kind as the correction
    // writes.
    Resultat const manquant = Detecte(u"Tu viens?", eLangue::Francais);
    ASSERT_EQ(manquant.detections.size(), 1u);
    EXPECT_EQ(Utf8(manquant.detections[0].explication),
              "Espace fine ins\u00E9cable attendue avant le point d\u2019interrogation.");
    // The language passed to the rule also chooses the language of the explanation.
    Resultat const anglais = Detecte(u"Are you there ?", eLangue::Anglais);
    ASSERT_EQ(anglais.detections.size(), 1u);
    EXPECT_EQ(Utf8(anglais.detections[0].explication), "No space before the question mark.");
}

TEST_F(EspacesTest, EnglishSpacesAroundPunctuation)
{
    // English wants no blank before these signs, so a non-breaking space before the colon is as
    // wrong as an ordinary one and gives 11, never a kind-of-space code. A run such as "?!" is
    // treated as one sign: "What ?!" has one detection, not two.
    CasFaute const cas[] = {
        {"a space before the semicolon", u"It rains ; take an umbrella.", u"It rains; take an umbrella.", "11"},
        {"a space before the question mark", u"Are you there ?", u"Are you there?", "11"},
        {"a non-breaking space before the colon", u"Note\u00A0: this.", u"Note: this.", "11"},
        {"a space before the comma", u"Apples , pears.", u"Apples, pears.", "11"},
        {"no space after the comma", u"Apples,pears and plums.", u"Apples, pears and plums.", "10"},
        {"no space after the colon", u"Note:this is it.", u"Note: this is it.", "10"},
        {"two spaces after a full stop inside a sentence", u"He said no.  Then left.",
         u"He said no. Then left.", "12"},
        {"double spaces between words", u"The cat  sleeps.", u"The cat sleeps.", "12"},
        {"double spaces inside quotation marks", u"He said \u201Ccome  to those\u201D and left.",
         u"He said \u201Ccome to those\u201D and left.", "12"},
        {"a run ?! after a space", u"What ?!", u"What?!", "11"},
    };
    for (CasFaute const &c : cas) {
        SCOPED_TRACE(c.nom);
        Resultat const r = Detecte(c.texte, eLangue::Anglais);
        EXPECT_EQ(Codes(r.detections), c.codes);
        EXPECT_EQ(Visible(r.corrige), Visible(c.attendu));
    }
}

// Text that is right, or that only looks like punctuation, reports nothing.
TEST_F(EspacesTest, CorrectTextReportsNothing)
{
    // What is accepted is wider than what is written: a typed non-breaking space before "?"
    // passes, although a missing one is filled with a thin space by default. Likewise a thin space
    // passes before a colon. Several lines are the counterpart of a fault tested above, such as a
    // colon in a quoted program message against a colon in quoted prose, so loosening or
    // tightening the rule tends to break one of the two tables.
    CasCorrect const francais[] = {
        {"thin and non-breaking spaces", u"Tu viens\u202F? Oui\u202F! Il pleut\u202F; voici\u00A0: rien."},
        {"non-breaking spaces before ; ! ? too", u"Tu viens\u00A0? Oui\u00A0! Il pleut\u00A0; bon."},
        {"a thin space before the colon", u"Voici\u202F: rien."},
        {"guillemets", u"Il a dit «\u00A0bonjour\u00A0» et il est parti."},
        {"a dialogue", u"«\u00A0Tu viens\u202F? \u2014 Oui\u202F!\u00A0» r\u00E9pondit-il."},
        {"runs of signs", u"Quoi\u202F?! Encore\u202F!!! Vraiment\u202F?\u2026"},
        {"an ellipsis", u"Il h\u00E9site\u2026 puis part... enfin."},
        {"numbers with spaces and decimals", u"Il y a 1 250 habitants et 3,5 % de plus, soit 12.5 fois."},
        {"times", u"Le train part \u00E0 10:30 ou \u00E0 14 h 30."},
        {"a URL", u"Voyez https://www.exemple.com/page?id=3&x=4 pour tout."},
        {"an e-mail address", u"\u00C9crivez \u00E0 jean.dupont@exemple.org demain."},
        {"smileys", u"C\u2019est fini :-) et bien fini ;-) vraiment."},
        {"parentheses and brackets", u"Il viendra (peut-\u00EAtre) demain [sic] ou (qui sait\u202F?) jamais."},
        {"an abbreviation", u"M. Dupont et Mme Durand, etc. sont l\u00E0."},
        {"initials", u"Les U.S.A. et la S.N.C.F. sont cit\u00E9s."},
        {"a domain name and a file name", u"Le site exemple.com et le fichier notes.txt."},
        {"code", u"Appelez std::vector ou x!=y dans le code."},
        {"a ratio", u"Un rapport de 3:2 suffit."},
        // Found in Debian's French message catalogues: notation inside prose.
        {"a character class", u"[:lower:] toutes les lettres minuscules"},
        {"a scoped option name", u"Aucun script de connexion, Acquire::ftp::ProxyLogin est vide."},
        {"owner and group", u"au lieu d\u2019indiquer des valeurs PROPRIO_ACTUEL:GROUPE_ACTUEL"},
        {"a list in braces", u"impossible de combiner {ascii,ebcdic,ibm} ensemble"},
        {"a list of names glued by commas", u"les attributs (mode,ownership,timestamps) si possible"},
        {"a dialogue with its dashes", u"\u2014 Non\u202F! r\u00E9pondit-elle\u202F; puis elle ajouta\u00A0: \u00AB\u00A0Peut-\u00EAtre demain\u2026\u00A0\u00BB"},
        {"money, percentages and times", u"Il a pay\u00E9 1\u202F250\u00A0\u20AC (soit 20\u00A0% de plus) \u00E0 10\u00A0h\u00A030."},
        {"page and article numbers", u"Voir p.\u00A012, art.\u00A03 et n\u00B0\u00A05\u00A0: c\u2019est clair."},
        {"signs after guillemets", u"C\u2019est \u00AB\u00A0super\u00A0\u00BB\u202F! Il cria\u00A0: \u00AB\u00A0Au secours\u202F!\u00A0\u00BB"},
        {"spaced exclamation marks", u"Ah\u202F!\u202F!\u202F! Vraiment\u202F?\u202F!"},
        {"an option and its value", u"Le format est -d'\\:' pour le d\u00E9limiteur."},
        // A program's words quoted as they stand.
        {"a quoted message with an option", u"Le message \u00AB\u00A0ld: cannot find -lfoo\u00A0\u00BB s\u2019affiche."},
        {"a quoted path", u"Il \u00E9crit \u201C/usr/bin/env: python: not found\u201D puis s\u2019arr\u00EAte."},
        {"a quoted drive name", u"Le lecteur \u00AB\u00A0A:\u00A0\u00BB et le dossier \u00AB\u00A0C:\\Windows\u00A0\u00BB."},
    };
    for (CasCorrect const &c : francais) {
        SCOPED_TRACE(c.nom);
        Resultat const r = Detecte(c.texte, eLangue::Francais);
        // On failure the rewritten sentence is printed, which shows where the unwanted detection
        // struck; the code alone would not.
        EXPECT_EQ(Codes(r.detections), "") << Visible(r.corrige);
    }
    // Signs that prose rules would catch if read alone: a colon opening a word as in ":hover",
    // commas inside braces or brackets, a full stop after a blank in a quoted command. The
    // surrounding notation has to keep them silent.
    CasCorrect const anglais[] = {
        {"plain punctuation", u"Are you there? Yes! It rains; note: this, and that."},
        {"runs of signs", u"What?! Really!!! Well..."},
        {"numbers and times", u"In 1969, 3 rockets left at 5:30 p.m. and 1,250 people came."},
        {"a URL and an address", u"Visit https://example.com/docs?x=1 or mail info@example.com today."},
        {"smileys", u"That was fun :) and good ;-) indeed."},
        {"quotes and parentheses", u"He said \u201Cyes\u201D (really) and left."},
        {"abbreviations", u"Dr. Smith and Mr. Jones met at 5 p.m. in the U.S. office."},
        // Found in the English messages of Debian's programs.
        {"a list in braces", u"--check is not supported with --algorithm={bsd,sysv,crc}"},
        {"a command in quotes", u"Maybe you wanted to say 'git add .'?"},
        {"a key sequence", u"bind [-x keyseq:shell-command] [keyseq:readline-function or readline-command]"},
        {"a bracketed state list", u"The package is [installed,auto-removable] now."},
        {"a selector", u"Use the :hover selector or the ::before one."},
        {"ratios, verses, versions and emoticons",
         u"The ratio is 16:9, the verse John 3:16, version 2.0.1; hello :-) and bye ;)"},
    };
    for (CasCorrect const &c : anglais) {
        SCOPED_TRACE(c.nom);
        Resultat const r = Detecte(c.texte, eLangue::Anglais);
        EXPECT_EQ(Codes(r.detections), "") << Visible(r.corrige);
    }
}

// The settings choose the kind of space; a client that cannot show
// non-breaking spaces gets ordinary ones and no kind-of-space errors.
TEST_F(EspacesTest, SettingsAndClientChooseTheKindOfSpace)
{
    // Each block starts from default settings and changes only what it names, so one choice cannot
    // hide the effect of another.
    regles::ReglagesTypo insecable;
    insecable.fineAvantPonctuation = false;
    EXPECT_EQ(Visible(Detecte(u"Tu viens?", eLangue::Francais, insecable).corrige), Visible(u"Tu viens\u00A0?"));

    regles::ReglagesTypo fineGuillemets;
    // The setting for guillemets is separate from the one for signs: here the two inner spaces
    // become thin.
    fineGuillemets.fineDansGuillemets = true;
    EXPECT_EQ(Visible(Detecte(u"Il dit «oui».", eLangue::Francais, fineGuillemets).corrige),
              Visible(u"Il dit «\u202Foui\u202F»."));

    regles::ReglagesTypo sansFine;
    // The preference for a thin space is left at its default, but the client lacks the character:
    // the correction falls back to U+00A0 rather than to an ordinary space.
    sansFine.espaceFineDisponible = false;
    EXPECT_EQ(Visible(Detecte(u"Tu viens?", eLangue::Francais, sansFine).corrige), Visible(u"Tu viens\u00A0?"));

    regles::ReglagesTypo sansInsecable;
    // With neither character available, an ordinary space is the best that can be written.
    sansInsecable.espaceInsecDisponible = false;
    sansInsecable.espaceFineDisponible = false;
    // Under default settings the ordinary spaces before "?" and ":" and inside the guillemets
    // would be kind-of-space errors. Here the writer could not do better, so none is reported.
    Resultat const r = Detecte(u"Tu viens ? Il dit « oui ». Voici : rien.", eLangue::Francais, sansInsecable);
    EXPECT_EQ(Codes(r.detections), "");
    // A space that is missing altogether is still a fault; only the character used to repair it
    // changes.
    Resultat const manquant = Detecte(u"Tu viens?", eLangue::Francais, sansInsecable);
    EXPECT_EQ(Codes(manquant.detections), "10");
    EXPECT_EQ(Visible(manquant.corrige), "Tu viens ?");
}

// The rule reads only its segment's tokens and survives any text.
TEST_F(EspacesTest, HostileTextsAreReadWithoutACrash)
{
    std::u16string controle = u"le\u0001chat ;\u0007dort\u007f ?\u0000ici";
    std::u16string surrogats = u"le chat ";
    surrogats += char16_t(0xD800);
    surrogats += u"; dort ";
    surrogats += char16_t(0xDC00);
    surrogats += u"?\xD83D";
    std::u16string longue;
    // The loop stops at or beyond the target and resize() then cuts to the exact length, so the
    // text may end in the middle of a word. The repeated piece holds several faults, which gives a
    // long list of detections as well as a long sentence.
    while (longue.size() < 65535)
        longue += u"Le chat  dort ; il r\u00EAve\u202F! Viens,vite. ";
    longue.resize(65535);
    // Each turn adds eight signs and eight spaces, so 300 turns make 4,800 units in which almost
    // every token is punctuation.
    std::u16string signes;
    for (int i = 0; i < 300; ++i)
        signes += u"; ? ! : , . \u00AB \u00BB ";
    CasCorrect const cas[] = {
        {"control characters", controle},
        {"lone surrogates", surrogats},
        {"a 65,535-unit sentence", longue},
        {"only punctuation", u"!!! ??? ... ;;; \u00AB \u00BB \u2014 \u2013 \u2019\u2019\u2019"},
        {"many signs", signes},
        {"only spaces", u"      \u00a0\u202f  "},
        {"nothing", u""},
        {"a line break among the blanks", u"Il pleut\n; viens."},
    };
    // Both languages, since French and English take different decisions on the same signs.
    for (eLangue const langue : {eLangue::Francais, eLangue::Anglais})
        for (CasCorrect const &c : cas) {
            SCOPED_TRACE(c.nom);
            // Detecte also rebuilds the sentence, so these texts go through Applique as well as
            // through the rule.
            Resultat const r = Detecte(c.texte, langue);
            for (regles::Detection const &d : r.detections) {
                // A detection must cover at least one token, with an exclusive end: Applique
                // relies on this when it takes jetonFin - 1 as the last token.
                EXPECT_LT(d.jetonDebut, d.jetonFin);
                EXPECT_GE(d.jetonDebut, 0);
            }
        }
    // The gap that holds a line break is left alone.
    EXPECT_EQ(Codes(Detecte(u"Il pleut\n; viens.", eLangue::Francais).detections), "");
}

} // namespace

namespace {

// The evaluation texts are ordinary prose: every detection there is read and
// must be a real fault; none is expected.
TEST_F(EspacesTest, EvaluationTextsReportNothing)
{
    // The language goes with the file, as the direct path does not work it out from the text.
    struct Texte {
        char const *fichier;
        eLangue langue;
    };
    for (Texte const &t : {Texte{"modules/evaluation/texte_fr.txt", eLangue::Francais},
                           Texte{"modules/evaluation/texte_en.txt", eLangue::Anglais}}) {
        std::ifstream flux(std::string(QUORVEL_SOURCE_DIR) + "/" + t.fichier);
        // Stops the test when the file cannot be opened; otherwise the loop would read nothing and
        // no detection would look like success.
        ASSERT_TRUE(flux.good()) << t.fichier;
        std::string ligne;
        int nbLignes = 0;
        while (std::getline(flux, ligne)) {
            // Blank lines separate paragraphs and are skipped before the count, so they do not
            // help reach the minimum checked at the end.
            if (ligne.empty())
                continue;
            ++nbLignes;
            // The file is UTF-8 while the phrase takes UTF-16, so accented letters must be
            // converted and not copied byte by byte.
            QString const q = QString::fromUtf8(ligne);
            // size() counts UTF-16 units, the same measure as the pointer's elements. The units
            // are copied into the string, which then no longer depends on q.
            std::u16string const texte(reinterpret_cast<char16_t const *>(q.utf16()), static_cast<std::size_t>(q.size()));
            // Each line is treated as one sentence that ends its block, whatever number of full
            // stops it holds.
            Resultat const r = Detecte(texte, t.langue);
            EXPECT_EQ(Codes(r.detections), "") << t.fichier << ": " << ligne << "\n  -> " << Visible(r.corrige);
        }
        // Guards against a truncated file: with fewer than 51 non-empty lines the silence of the
        // rule would prove little.
        EXPECT_GT(nbLignes, 50) << t.fichier;
    }
}

} // namespace

namespace {

// Through the analyser over the staged lexicons: the engine places each
// detection on its tokens and builds its correction; applying the corrections
// gives the text expected.
class EspacesAnalyseurTest : public EspacesTest {
protected:
    // This hides the base's static method, and GoogleTest calls only the one found through the
    // derived class, hence the explicit call below.
    static void SetUpTestSuite()
    {
        // Must come first: it creates the context that the next line dereferences to add the
        // lexicons.
        EspacesTest::SetUpTestSuite();
        essais_regles::AjouteLexiquesReels(*contexte, francais, anglais);
    }
    static void TearDownTestSuite()
    {
        // The lexicons are released before the base deletes the context they were added to, the
        // reverse of the set-up.
        francais.reset();
        anglais.reset();
        EspacesTest::TearDownTestSuite();
    }

    // What an error answers the engine, read before its result goes.
    struct Vue {
        // Plain copies of the answers, so a test can read them after Corrige has returned and the
        // analysis results are destroyed. The order of the fields matters: Corrige fills them by
        // position.
        bool typeEspace = false;
        bool espacement = false;
        bool typoEspaces = false;
        bool typoConventions = false;
        uint32_t masque = 0;
    };
    struct Analyse {
        std::u16string corrige; // the displayed text once every correction is applied
        // In token order within a segment, which lets a test tell the first error from the second
        // by index.
        std::vector<Vue> erreurs;
        int nbSansModif = 0; // space errors whose correction changes nothing
    };

    // Analyses every segment (controleur: the client's means, null for the
    // engine's defaults) and applies the typography corrections of the space
    // errors, from the end of the text.
    static Analyse Corrige(std::u16string const &texte, eLangue langue, CtrlCorr *controleur = nullptr)
    {
        // Built even when the caller gives a controller, so that it lives until the end of the
        // function when its address is used.
        fixture::FauxCtrlCorr parDefaut(*contexte);
        if (controleur == nullptr)
            controleur = &parDefaut;
        analyseur::AnalyseurLexique analyseur(langue, *contexte);
        fixture::ControleurPhraseFactice ctrl(*contexte);
        std::unique_ptr<PhraseImpl> const phrase = Phrase(ctrl, texte);
        Analyse a;
        std::vector<ModifCorr> modifs;
        std::vector<std::unique_ptr<analyseur::ResAnalyseLexique>> resultats;
        for (Segment *segment : phrase->DonneSegments()) {
            // The caller owns what Analyse returns; the unique_ptr frees it also when the loop
            // moves on early.
            std::unique_ptr<analyseur::ResAnalyseLexique> res(analyseur.Analyse(*segment, controleur));
            // Finalised before anything is read from the result, and the analyser is reset right
            // after so that the next segment does not start from this one's state.
            res->Finalise(true);
            analyseur.Raz();
            // The loop below asks for analysis 0, which does not exist when there are none.
            if (res->DonneNbAnalyses() == 0)
                continue;
            // Neighbouring tokens can answer with the same unit. Comparing with the last one read
            // keeps its errors from being listed twice and its correction from being applied
            // twice, which would damage the text the second time.
            Affiche const *precedente = nullptr;
            for (int j = res->DonneJetonDebut(); j < res->DonneJetonFin(); ++j) {
                Affiche const *unite = res->DonneAffiche(j, 0);
                if (unite == nullptr || unite == precedente || unite->Erreurs() == nullptr)
                    continue;
                precedente = unite;
                // The list hands out untyped pointers, so the static_cast must name the type they
                // were stored as, ErrInfoImpl; the dynamic_cast then gives null for errors that do
                // not come from a rule, and these are passed over.
                IterListe it(unite->Erreurs());
                void *item = nullptr;
                bool espace = false;
                while (it.Suivant(&item)) {
                    auto const *e = dynamic_cast<regles::ErrRegle const *>(static_cast<ErrInfoImpl *>(item));
                    if (e != nullptr && e->EstTypoEspaces()) {
                        a.erreurs.push_back({e->EstErreurTypeEspace(), e->EstErreurDEspacement(), e->EstTypoEspaces(),
                                             e->EstTypoConventions(), e->DonneMasqueCategories()});
                        espace = true;
                    }
                }
                // A unit may carry other errors, such as spelling ones; without a space error its
                // correction is not wanted here.
                if (!espace)
                    continue;
                // Asked once per unit, however many space errors it has. The mask limits the
                // correction to typography, so a spelling suggestion on the same unit does not
                // slip into the text.
                ModifCorr const m = res->DonneModifCorr(j, kMasqueCategorieTypographie);
                if (m.valide)
                    modifs.push_back(m);
                else
                    ++a.nbSansModif;
            }
            // Keeps the results alive until the corrections taken from them have been applied
            // below.
            resultats.push_back(std::move(res));
        }
        // The displayed text shows typed thin spaces as the settings' character;
        // what a correction writes is taken as it is: a thin space it inserts
        // must not break (U+202F, never U+2009).
        std::u16string affiche = Fines(std::u16string(phrase->DonneTexteAffiche().Chaine().Prete()));
        // Positions refer to the text before any change. Going from the end, a replacement moves
        // only what has already been handled: adding a character at 8 leaves position 2 valid,
        // whereas adding one at 2 first would push the other place to 9.
        std::sort(modifs.begin(), modifs.end(),
                  [](ModifCorr const &x, ModifCorr const &y) { return x.debutAffiche > y.debutAffiche; });
        // The range excludes its end. Equal bounds insert without removing anything, and an empty
        // replacement deletes the range.
        for (ModifCorr const &m : modifs)
            affiche.replace(static_cast<std::size_t>(m.debutAffiche),
                            static_cast<std::size_t>(m.finAffiche - m.debutAffiche),
                            std::u16string(m.remplacement.Texte()));
        a.corrige = affiche;
        return a;
    }

    // Held for the whole suite, as loading the lexicons for each test would repeat the same work;
    // released in TearDownTestSuite.
    static std::shared_ptr<fixture::RechercheDicoFixture> francais, anglais;
};

std::shared_ptr<fixture::RechercheDicoFixture> EspacesAnalyseurTest::francais;
std::shared_ptr<fixture::RechercheDicoFixture> EspacesAnalyseurTest::anglais;

TEST_F(EspacesAnalyseurTest, TheEngineBuildsTheCorrections)
{
    struct Cas {
        char const *nom;
        eLangue langue;
        std::u16string texte;
        std::u16string attendu;
    };
    // Sentences mostly taken from the direct tests, so that a failure here alone points to the
    // placing or building of the corrections and not to the rule.
    Cas const cas[] = {
        {"a missing thin space", eLangue::Francais, u"Tu viens?", u"Tu viens\u202F?"},
        {"an ordinary space made non-breaking", eLangue::Francais, u"Voici la liste : pommes.",
         u"Voici la liste\u00A0: pommes."},
        {"guillemets", eLangue::Francais, u"Il a dit «bonjour» hier.", u"Il a dit «\u00A0bonjour\u00A0» hier."},
        {"a space before the comma", eLangue::Francais, u"Les pommes , les poires.", u"Les pommes, les poires."},
        {"no space after the comma", eLangue::Francais, u"Les pommes,les poires.", u"Les pommes, les poires."},
        {"a comma glued to the next word", eLangue::Francais, u"Le budget ,car il pleut.",
         u"Le budget, car il pleut."},
        {"both sides of a semicolon", eLangue::Francais, u"Il pleut;prends-le.", u"Il pleut\u202F; prends-le."},
        {"two spaces between words", eLangue::Francais, u"Le chat  dort.", u"Le chat dort."},
        {"English: a space before the question mark", eLangue::Anglais, u"Are you there ?", u"Are you there?"},
        {"English: no space after the colon", eLangue::Anglais, u"Note:this is it.", u"Note: this is it."},
        {"English: double spaces", eLangue::Anglais, u"The cat  sleeps.", u"The cat sleeps."},
        {"English: a comma glued to the next word", eLangue::Anglais, u"She said yes ,then she left.",
         u"She said yes, then she left."},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Analyse const a = Corrige(c.texte, c.langue);
        // Without this, a text left untouched would fail with only a difference of strings, not
        // the reason: no error was raised.
        EXPECT_FALSE(a.erreurs.empty());
        // An error shown to the user whose correction changes nothing would be useless, so every
        // unit with a space error must yield a valid change.
        EXPECT_EQ(a.nbSansModif, 0);
        EXPECT_EQ(Visible(a.corrige), Visible(c.attendu));
        // The corrected text reports nothing more.
        Analyse const apres = Corrige(a.corrige, c.langue);
        // Feeding the result back checks that a correction is stable: if it wrote a space the rule
        // dislikes, a second pass would report it again and the user would go round in circles.
        EXPECT_TRUE(apres.erreurs.empty()) << Visible(apres.corrige);
    }
}

TEST_F(EspacesAnalyseurTest, SpaceErrorsGoToTheTypographyPane)
{
    // Holds one error of each sort: the ordinary space before "?" is of the wrong kind, and the
    // one before the full stop should not be there.
    Analyse const a = Corrige(u"Tu viens ? Il dort .", eLangue::Francais);
    ASSERT_EQ(a.erreurs.size(), 2u);
    EXPECT_TRUE(a.erreurs[0].typeEspace);
    // The two answers exclude each other: a wrong kind is not also a spacing error, and the second
    // error shows the reverse.
    EXPECT_FALSE(a.erreurs[0].espacement);
    EXPECT_TRUE(a.erreurs[1].espacement);
    EXPECT_FALSE(a.erreurs[1].typeEspace);
    for (Vue const &e : a.erreurs) {
        // Equality, not a test of one bit: the error must belong to typography and to no other
        // category.
        EXPECT_EQ(e.masque, kMasqueCategorieTypographie);
        EXPECT_TRUE(e.typoEspaces);
        EXPECT_FALSE(e.typoConventions);
    }
}

// A client that cannot show non-breaking spaces gets ordinary ones, and no
// error about the kind of a space.
TEST_F(EspacesAnalyseurTest, AClientWithoutNonBreakingSpaces)
{
    // Here the limits come from the client's options and not from a ReglagesTypo, so the test also
    // covers their passage from the controller to the rule.
    fixture::FauxCtrlCorr ctrl(*contexte);
    ctrl.options.espaceInsec = false;
    ctrl.options.espaceFine = false;
    // With the default client these three ordinary spaces, before "?" and inside the guillemets,
    // would be reported.
    Analyse const type = Corrige(u"Tu viens ? Il a dit « oui ».", eLangue::Francais, &ctrl);
    EXPECT_TRUE(type.erreurs.empty()) << Visible(type.corrige);
    Analyse const manquant = Corrige(u"Tu viens?", eLangue::Francais, &ctrl);
    // Exactly one, the missing space; the correction below must then use an ordinary space.
    ASSERT_EQ(manquant.erreurs.size(), 1u);
    EXPECT_EQ(Visible(manquant.corrige), "Tu viens ?");
}

// A word with a spelling error keeps it: the spaces around it wait.
TEST_F(EspacesAnalyseurTest, ASpellingErrorComesFirst)
{
    // "Le chat  dort." with the same double space does give an error, so it is the misspelt
    // neighbour that holds it back. Corrige lists space errors only: an empty list here does not
    // mean the text has no error at all.
    Analyse const a = Corrige(u"Le chat  chein dort.", eLangue::Francais);
    EXPECT_TRUE(a.erreurs.empty());
}

} // namespace

namespace {

// The user's settings reach the rule through the module's settings object.
TEST_F(EspacesAnalyseurTest, TheSettingsDriveTheRule)
{
    // The settings object is shared by the suite and may already hold French settings; adding them
    // only when absent keeps those in place.
    if (reglagesLing->DonneReglagesMonolingues(eLangue::Francais) == nullptr)
        reglagesLing->AjouteReglagesMonolingues(std::make_unique<modules::ReglagesModule>(eLangue::Francais), false);
    // The general interface does not offer DonneReglageTypo, so the concrete type is needed; the
    // ASSERT that follows stops the test if other settings are installed.
    auto *module = dynamic_cast<modules::ReglagesModule *>(reglagesLing->DonneReglagesMonolingues(eLangue::Francais));
    ASSERT_NE(module, nullptr);

    // No set-up is redone after this: the context answers with the same settings object, and
    // Corrige builds a new analyser on each call, so the change shows at the next analysis.
    module->DonneReglageTypo(modules::ReglagesModule::kFineAvantPonctuation)->MetsValeur(false);
    EXPECT_EQ(Visible(Corrige(u"Tu viens?", eLangue::Francais).corrige), Visible(u"Tu viens\u00A0?"));
    // Switching the rule off silences both sorts of error, the missing space before "?" and the
    // extra one before the full stop.
    module->DonneReglageTypo(modules::ReglagesModule::kEspaces)->MetsValeur(false);
    EXPECT_TRUE(Corrige(u"Tu viens? Il dort .", eLangue::Francais).erreurs.empty());
    // Undoes both changes, which matters because the object outlives this test. The last check
    // needs both back: the rule must report again, and the space must be thin again instead of
    // U+00A0.
    module->ReglagesDeDefaut(*reglagesLing);
    EXPECT_EQ(Visible(Corrige(u"Tu viens?", eLangue::Francais).corrige), Visible(u"Tu viens\u202F?"));
}

} // namespace
