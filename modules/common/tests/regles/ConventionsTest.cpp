/*
 * Feeds short sentences to the convention rule and compares what it reports with strings written
 * in a compact notation. The first fixture calls DetecteConventions directly, segment by segment,
 * and renders each detection as text. The second derives from it, runs the whole lexical analyser,
 * splices the changes it gets into the displayed text and compares the result. Both rely on the
 * same static mock context, linguistic settings and dictionaries, created once per test suite and
 * released at its end. On the analyser path a result is finalised and the root segment computes
 * its intervals before units and changes are read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Reglage.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/Segment.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/engine/Liste.h"
#include "libparlance/tests/fixture/ConstructeurPhrase.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/FauxCtrlCorr.h"
#include "libparlance/tests/fixture/RechercheDicoFixture.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"
#include "libparlance/types/Correction.h"
#include "modules/common/analyse/AnalyseurLexique.h"
#include "modules/common/analyse/MotsSegment.h"
#include "modules/common/analyse/VerificateurMots.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/common/module/ReglagesModule.h"
#include "modules/common/regles/ReglesSegment.h"
#include "modules/common/tests/regles/LexiquesReels.h"

// The typographic conventions on sentences cut and tokenised by the engine,
// with the staged French and English dictionaries; then through the analyser,
// for where the errors land and the text their corrections give.

namespace {

using ::testing::NiceMock;
using regles::Detection;
using regles::eGuillemets;
using regles::ReglagesTypo;

// Results are compared as UTF-8 std::string, so that GoogleTest prints a readable text when a case
// fails.
std::string Utf8(std::u16string_view t)
{
    return to_string(nbk::ChaineN(t));
}

// The opposite way, for lines read from a file as UTF-8: QString decodes them, and the returned
// string owns its own copy of the units.
std::u16string Utf16(std::string const &t)
{
    return std::u16string(nbk::ChaineN(QString::fromStdString(t)).Prete());
}

// Built on the first call by the lambda, since the options are inserted one by one, then shared:
// the returned reference stays valid for every later look-up.
rdico::GestionnaireRechercheDico::TableOptions const &OptionsRecherche()
{
    static rdico::GestionnaireRechercheDico::TableOptions const options = [] {
        rdico::GestionnaireRechercheDico::TableOptions o;
        o.Insere(rdico::MalgrayCasse, 1);
        o.Insere(rdico::MalgrayAccent, 1);
        o.Insere(rdico::AccepteNonAlpha, 1);
        o.Insere(rdico::NePasInclureLocutions, 1);
        return o;
    }();
    return options;
}

// Only the quotation mark style depends on the language: French keeps the default of ReglagesTypo,
// any other language gets the English style. Everything else stays at its default, including the
// dashes, which a test has to switch on itself.
ReglagesTypo Reglages(eLangue langue)
{
    ReglagesTypo r;
    if (langue != eLangue::Francais)
        r.guillemets = eGuillemets::Anglais;
    return r;
}

// The state is static, so one set of dictionaries serves all the tests of a suite. The analyser
// fixture inherits these functions and members: GoogleTest runs the set-up and the tear-down once
// more for that suite, on the same variables, which is why the tear-down has to leave them empty.
class ConventionsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        contexte = new NiceMock<fixture::ContextePersoLexique>();
        reglagesLing = new fixture::ReglagesLingTest();
        // Const selects the const overload of the mocked method. The default action hands out a
        // reference to *reglagesLing, not a copy, so a setting changed later through reglagesLing
        // is seen by whoever asks the context, and the object must live as long as the context is
        // used.
        ON_CALL(::testing::Const(*contexte), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(*reglagesLing));
        // Passes the two shared pointers to be filled; Corrige and the analyser tests later take
        // their lexicons from them.
        essais_regles::AjouteLexiquesReels(*contexte, francais, anglais);
    }
    static void TearDownTestSuite()
    {
        // The context goes first, because its default action still refers to *reglagesLing; the
        // settings and the dictionaries are released after it.
        delete contexte;
        contexte = nullptr;
        delete reglagesLing;
        reglagesLing = nullptr;
        francais.reset();
        anglais.reset();
    }

    // Callers declare the controller before the sentence, so that the sentence is destroyed first.
    // Keep that order in new tests.
    static std::unique_ptr<PhraseImpl> Phrase(fixture::ControleurPhraseFactice &ctrl, std::u16string const &texte)
    {
        return essais_regles::PhraseDecoupee(ctrl, texte, nullptr, 0, false);
    }

    // The look-up fills a local list; its forms are copied into a vector that can outlive it.
    // Detecte wraps this function in a callback that serves both the word checker and the rule.
    static std::vector<analyseur::VerificateurMots::Forme> Cherche(eLangue langue, std::u16string const &texte)
    {
        rdico::ListeInfoFormes trouvees;
        contexte->DonneGestionnaireRechercheDico().Cherche(nbk::ChaineN(std::u16string_view(texte)), OptionsRecherche(),
                                                           trouvees, langue);
        return std::vector<analyseur::VerificateurMots::Forme>(trouvees.begin(), trouvees.end());
    }

    // What the rule reports on every segment of the sentence, each detection
    // as [text of its tokens->correction], in the order found; the blanks a
    // detection rewrites show as "<n:k" (before) and ">n:k" (after), n blanks
    // of kind k. The words are all known unless the spelling check is asked
    // for: the rule is looked at alone.
    static std::string Detecte(eLangue langue, std::u16string const &texte, ReglagesTypo const &reglages,
                               bool selonVerificateur = false)
    {
        fixture::ControleurPhraseFactice ctrl(*contexte);
        std::unique_ptr<PhraseImpl> const phrase = Phrase(ctrl, texte);
        auto const cherche = [langue](std::u16string const &t) { return Cherche(langue, t); };
        // Always built, but consulted only when selonVerificateur is true.
        analyseur::VerificateurMots const verificateur(langue, cherche);
        std::string r;
        for (Segment *segment : phrase->DonneSegments()) {
            std::vector<analyseur::MotSegment> const mots = analyseur::DonneMotsSegment(*segment);
            // One flag per word, in the order of mots, so that both vectors share their indices.
            // Without selonVerificateur the && stops before the checker and every flag is false.
            // With it, a word marked apostropheFinale is checked with a straight apostrophe put
            // back at its end, as "jusqu" would be checked as "jusqu'".
            std::vector<bool> inconnus;
            for (analyseur::MotSegment const &m : mots)
                inconnus.push_back(selonVerificateur &&
                                   !verificateur.Verifie(m.apostropheFinale ? m.texte + u"'" : m.texte).connu);
            // Filled by position: a field added or moved in ContexteRegles has to be followed
            // here.
            regles::ContexteRegles const c{*segment, *phrase, langue, mots, inconnus, reglages, nullptr, cherche, nullptr};
            // Starts empty for each segment, so the range checks below compare a detection with
            // the segment that produced it.
            std::vector<Detection> detections;
            regles::DetecteConventions(c, detections);
            for (Detection const &d : detections) {
                EXPECT_EQ(d.genre, regles::eGenreRegle::Convention);
                EXPECT_FALSE(d.explication.empty());
                // The tokens of a detection form a half-open range, first included and last
                // excluded, which must hold at least one token and stay inside the segment.
                EXPECT_GE(d.jetonDebut, segment->JetonDebut());
                EXPECT_LE(d.jetonFin, segment->JetonFin());
                EXPECT_LT(d.jetonDebut, d.jetonFin);
                // EXPECT records a failure and goes on, so a bad range still arrives here. It is
                // skipped, as reading the text of tokens outside the sentence would turn a failed
                // check into a crash.
                if (d.jetonDebut >= d.jetonFin || d.jetonFin > phrase->NbJetons())
                    continue;
                // The last token is passed included, hence the - 1: a detection on the range 3 to
                // 4 reads token 3 alone. An opening quotation mark followed by one blank of kind 1
                // comes out as ["->«>1:1], and its closing mark as ["->»<1:1].
                r += "[" + Utf8(phrase->DonneGraphieOrigDeA(d.jetonDebut, d.jetonFin - 1, false, false).Prete()) +
                     "->" + Utf8(d.correction);
                if (d.espacement.corrigeEspacesPrec)
                    r += "<" + std::to_string(d.espacement.nbBlancsPrec) + ":" +
                         std::to_string(d.espacement.typeEspacePrec);
                if (d.espacement.corrigeEspacesSuiv)
                    r += ">" + std::to_string(d.espacement.nbBlancsSuiv) + ":" +
                         std::to_string(d.espacement.typeEspaceSuiv);
                r += "]";
            }
        }
        return r;
    }

    // Owned by the fixture although they are raw pointers: allocated in SetUpTestSuite, deleted in
    // TearDownTestSuite and null outside the two.
    static NiceMock<fixture::ContextePersoLexique> *contexte;
    static fixture::ReglagesLingTest *reglagesLing;
    static std::shared_ptr<fixture::RechercheDicoFixture> francais, anglais;
};

NiceMock<fixture::ContextePersoLexique> *ConventionsTest::contexte = nullptr;
fixture::ReglagesLingTest *ConventionsTest::reglagesLing = nullptr;
std::shared_ptr<fixture::RechercheDicoFixture> ConventionsTest::francais;
std::shared_ptr<fixture::RechercheDicoFixture> ConventionsTest::anglais;

// One sentence and the exact string Detecte must return for it. An empty attendu means that
// nothing may be reported; nom only labels a failure.
struct Cas {
    char const *nom;
    eLangue langue;
    std::u16string texte;
    std::string attendu;
};

TEST_F(ConventionsTest, FaultsAreFoundWithTheirCorrection)
{
    // The strings follow the order in which the rule finds things, not that of the text: in 'good
    // enough' the closing mark, taken as an apostrophe, comes before the opening one. An empty
    // correction is a deletion, so […-><0:0] removes the ellipsis after "etc." together with the
    // blanks before it. After "etc" without its full stop the dots become a single full stop
    // instead, and two or four dots elsewhere become an ellipsis.
    Cas const cas[] = {
        // Apostrophes.
        {"elided article", eLangue::Francais, u"L'avion d\u00E9colle.", "[L'avion->L’avion]"},
        {"apostrophe inside a whole word", eLangue::Francais, u"Aujourd'hui, il pleut.",
         "[Aujourd'hui->Aujourd’hui]"},
        {"apostrophe ending an elided word", eLangue::Francais, u"Il court jusqu' \u00E0 la mer.", "['->’]"},
        {"English contraction", eLangue::Anglais, u"I don't know.", "[don't->don’t]"},
        {"English plural possessive", eLangue::Anglais, u"The students' books are here.", "['->’]"},
        {"English single quotes", eLangue::Anglais, u"He called it 'good enough' and left.",
         "['->’]['->‘]"},
        {"an elision is no quotation", eLangue::Anglais, u"Let 'em go, it's rock 'n' roll.", "[it's->it’s]['->’]"},
        // Quotation marks: French ones with their non-breaking spaces inside.
        {"straight quotes in French", eLangue::Francais, u"Il a dit \"bonjour\" \u00E0 tous.",
         "[\"->«>1:1][\"->»<1:1]"},
        {"straight quotes already spaced", eLangue::Francais, u"Il a dit \" bonjour \" \u00E0 tous.",
         "[\"->«>1:1][\"->»<1:1]"},
        {"English quotes in French", eLangue::Francais, u"Il a dit \u201Cbonjour\u201D \u00E0 tous.",
         "[“->«>1:1][”->»<1:1]"},
        {"a quotation opening the sentence", eLangue::Francais, u"\"Oui\", r\u00E9pondit-il.",
         "[\"->«>1:1][\"->»<1:1]"},
        {"straight quotes in English", eLangue::Anglais, u"She said \"hello\" to me.", "[\"->“][\"->”]"},
        {"a quotation ending in a digit", eLangue::Anglais, u"Read it as (\"-\" being \"0\" and \"x\" being \"1\").",
         "[\"->“][\"->”][\"->“][\"->”][\"->“][\"->”][\"->“][\"->”]"},
        {"a possessive after a quotation", eLangue::Anglais, u"The other \" / \"'s separate them.",
         "[\"->“][\"->”]"},
        // Ellipsis.
        {"three full stops", eLangue::Francais, u"Il attendit... puis partit.", "[...->…]"},
        {"three full stops in English", eLangue::Anglais, u"Wait... what?", "[...->…]"},
        {"an omission in brackets", eLangue::Francais, u"Il dit [...] la suite.", "[...->…]"},
        {"an ellipsis after etc", eLangue::Francais, u"Des pommes, des poires, etc... et voil\u00E0.", "[...->.]"},
        {"the ellipsis character after etc", eLangue::Francais, u"Des pommes, des poires, etc\u2026 et voil\u00E0.",
         "[\u2026->.]"},
        {"an ellipsis after etc and its full stop", eLangue::Francais, u"Des pommes, des poires, etc. \u2026",
         "[\u2026-><0:0]"},
        {"full stops after etc and its full stop", eLangue::Francais, u"Des pommes, des poires, etc. ...",
         "[...-><0:0]"},
        {"two full stops", eLangue::Francais, u"Il attendit.. puis partit.", "[..->\u2026]"},
        {"four full stops", eLangue::Francais, u"Il attendit.... puis partit.", "[....->\u2026]"},
        {"two full stops after etc", eLangue::Francais, u"Des pommes, etc.. et voil\u00E0.", "[..->.]"},
        // Ligatures.
        {"oe in a word", eLangue::Francais, u"Mon coeur bat.", "[coeur->cœur]"},
        {"oe after an elision", eLangue::Francais, u"Une oeuvre d\u2019art.", "[oeuvre->œuvre]"},
        {"ligature and apostrophe in one word", eLangue::Francais, u"C\u2019est un chef-d'oeuvre.",
         "[chef-d'oeuvre->chef-d’œuvre]"},
        {"capital ligature", eLangue::Francais, u"Oeuvre compl\u00E8te.", "[Oeuvre->Œuvre]"},
        {"a ligature beside a plain spelling", eLangue::Francais, u"Le curriculum vitae tient sur une page.",
         "[vitae->vitæ]"},
        // Accented capitals.
        {"a capital in a word of capitals", eLangue::Francais, u"L'ECOLE EST FERM\u00C9E.", "[L'ECOLE->L’ÉCOLE]"},
        {"a capitalised word", eLangue::Francais, u"Ecrire est un plaisir.", "[Ecrire->Écrire]"},
        {"the preposition opening a sentence", eLangue::Francais, u"A partir de demain, on ferme.", "[A->À]"},
        {"the preposition after a dash", eLangue::Francais, u"\u2014 A demain !", "[A->À]"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Detecte(c.langue, c.texte, Reglages(c.langue)), c.attendu);
    }
}

// Sentences the rule must leave alone with every convention on: typographic
// text, and what only looks like a fault (code, inches, ranges, the letter A,
// words whose oe is no ligature).
TEST_F(ConventionsTest, CorrectTextReportsNothing)
{
    // One case does report something: in the sentence with print('bonjour') and x="a", the code is
    // left alone but the "c'est" that follows it is still corrected, so code protects itself and
    // not the rest of the sentence. The mark after 27 stays because no quotation is open, whereas
    // "0" between two marks in the table above is a quotation.
    Cas const cas[] = {
        {"typographic French", eLangue::Francais,
         u"L\u2019avion d\u2019Air France part \u00E0 l\u2019heure\u202F; il arrive demain\u2026",
         ""},
        {"French quotation", eLangue::Francais, u"Il a dit \u00AB\u00A0bonjour\u00A0\u00BB \u00E0 tous.", ""},
        {"English quotes nested in French ones", eLangue::Francais,
         u"Il a r\u00E9pondu \u00AB\u00A0c\u2019est \u201Cnon\u201D, voil\u00E0\u00A0\u00BB hier.", ""},
        {"words whose oe is no ligature", eLangue::Francais, u"Ils vont coexister avec le coefficient du po\u00E8te.",
         ""},
        {"the letter A", eLangue::Francais, u"A et B sont deux points.", ""},
        {"the parent folder", eLangue::Francais, u"Remontez avec cd .. puis ouvrez ../lib ici.", ""},
        {"leaders before a page number", eLangue::Francais, u"Chapitre premier ........ 5", ""},
        {"two full stops between digits", eLangue::Francais, u"Les pages 1..10 suffisent.", ""},
        {"two full stops in English", eLangue::Anglais, u"Wait.. what is it?", ""},
        {"the letter A as a name", eLangue::Francais, u"Le plan A est pr\u00EAt.", ""},
        {"a bare capital that is a word too", eLangue::Francais, u"Ou bien il vient, ou bien il part.", ""},
        {"single quotes in French are the writer's", eLangue::Francais, u"Il a dit 'oui' hier.", ""},
        {"inches", eLangue::Francais, u"Un \u00E9cran de 27\" suffit.", ""},
        {"quotes and apostrophes in code", eLangue::Francais, u"Tapez print('bonjour') puis x=\"a\" et c'est fini.",
         "[c'est->c’est]"},
        {"shell aliases", eLangue::Francais,
         u"Mettez alias ls='ls --color=always' et alias d='date +%d.%m %H:%M' dans le fichier.", ""},
        {"code between backquotes", eLangue::Francais, u"Voyez `l'option \"x\"` dans le menu.", ""},
        {"a range of numbers", eLangue::Francais, u"Comptez de 1...10 sans vous arr\u00EAter.", ""},
        {"more than three full stops", eLangue::Francais, u"Sommaire.... page 3", ""},
        {"a URL", eLangue::Francais, u"Voyez https://exemple.com/l'index?x=\"1\" demain.", ""},
        {"typographic English", eLangue::Anglais, u"She said \u201Chello\u201D; I didn\u2019t hear\u2026", ""},
        {"a numeral with a prime", eLangue::Anglais, u"He is 6'2\" tall.", ""},
        {"a drive name quoted", eLangue::Francais,
         u"Il n\u2019y a pas de concept de lecteur tel que \u00AB\u00A0A:\u00A0\u00BB.", ""},
        {"a program's message quoted", eLangue::Francais,
         u"Pourquoi ai-je le message \u00AB\u00A0ld: cannot find -lfoo\u00A0\u00BB\u202F?", ""},
        {"an option quoted in English", eLangue::Anglais, u"It is what the \u201C-i\u201D option of ls reveals.", ""},
        {"an acronym in capitals", eLangue::Francais, u"La m\u00EAme ERE que celle des outils.", ""},
        {"an accented name kept bare", eLangue::Francais, u"Emile Zola est n\u00E9 \u00E0 Paris.", ""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Detecte(c.langue, c.texte, Reglages(c.langue)), c.attendu);
    }
}

TEST_F(ConventionsTest, TheSettingsChooseWhatIsReported)
{
    // One sentence with a fault for each setting changed below: apostrophes, quotation marks,
    // ellipsis, ligature and accented capital.
    std::u16string const texte = u"L'avion dit \"oui\"... Mon coeur, l'ECOLE EST LOIN.";
    ReglagesTypo r = Reglages(eLangue::Francais);
    // The reference result. Words come first, then quotation marks, then full stops, and each
    // variant below differs from it only in the part its setting governs.
    EXPECT_EQ(Detecte(eLangue::Francais, texte, r),
              "[L'avion->L’avion][coeur->cœur][l'ECOLE->l’ÉCOLE][\"->«>1:1][\"->»<1:1][...->…]");

    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    struct Variante {
        char const *nom;
        void (*change)(ReglagesTypo &);
        std::string attendu;
    };
    // A word with two faults shows that the settings are independent: l'ECOLE becomes l’ÉCOLE by
    // default, l'ÉCOLE when apostrophes stay straight, and l’ECOLE when capitals stay bare. With
    // straight quotation marks chosen, the marks are not reported at all.
    Variante const variantes[] = {
        {"straight apostrophes", [](ReglagesTypo &x) { x.apostropheTypographique = false; },
         "[coeur->cœur][l'ECOLE->l'ÉCOLE][\"->«>1:1][\"->»<1:1][...->…]"},
        {"straight quotes", [](ReglagesTypo &x) { x.guillemets = eGuillemets::Droits; },
         "[L'avion->L’avion][coeur->cœur][l'ECOLE->l’ÉCOLE][...->…]"},
        {"English quotes in French", [](ReglagesTypo &x) { x.guillemets = eGuillemets::Anglais; },
         "[L'avion->L’avion][coeur->cœur][l'ECOLE->l’ÉCOLE][\"->“][\"->”][...->…]"},
        {"thin spaces inside quotes", [](ReglagesTypo &x) { x.fineDansGuillemets = true; },
         "[L'avion->L’avion][coeur->cœur][l'ECOLE->l’ÉCOLE][\"->«>1:2][\"->»<1:2][...->…]"},
        {"thin spaces the client cannot show",
         [](ReglagesTypo &x) {
             // Both fields are set because the second only matters with the first: thin spaces are
             // asked for, which would give blanks of kind 2, but they are not available, so the
             // result falls back to kind 1 as in the reference.
             x.fineDansGuillemets = true;
             x.espaceFineDisponible = false;
         },
         "[L'avion->L’avion][coeur->cœur][l'ECOLE->l’ÉCOLE][\"->«>1:1][\"->»<1:1][...->…]"},
        {"no ellipsis", [](ReglagesTypo &x) { x.points = false; },
         "[L'avion->L’avion][coeur->cœur][l'ECOLE->l’ÉCOLE][\"->«>1:1][\"->»<1:1]"},
        {"no ligatures", [](ReglagesTypo &x) { x.ligatures = false; },
         "[L'avion->L’avion][l'ECOLE->l’ÉCOLE][\"->«>1:1][\"->»<1:1][...->…]"},
        {"bare capitals", [](ReglagesTypo &x) { x.majusculesAccentuees = false; },
         "[L'avion->L’avion][coeur->cœur][l'ECOLE->l’ECOLE][\"->«>1:1][\"->»<1:1][...->…]"},
    };
    for (Variante const &v : variantes) {
        SCOPED_TRACE(v.nom);
        // A fresh copy for each variant, otherwise the changes would add up from one case to the
        // next.
        ReglagesTypo x = Reglages(eLangue::Francais);
        v.change(x);
        EXPECT_EQ(Detecte(eLangue::Francais, texte, x), v.attendu);
    }
    // English has no accented capitals to restore.
    EXPECT_EQ(Detecte(eLangue::Anglais, u"ECOLE and Etat.", Reglages(eLangue::Anglais)), "");
}

// A hyphen set for a dash is reported only when the user asks for dashes;
// bullets, minus signs, compounds and code keep their hyphens.
TEST_F(ConventionsTest, HyphensForDashesWhenAskedFor)
{
    // Read [-->–] as a hyphen, the arrow, then the dash. The reported hyphens have a blank on both
    // sides and words around them on the same line. Taking away one of these conditions is enough
    // for silence: nothing before it, nothing after it, a line break, digits on both sides as in
    // 10 - 5, or a letter glued to it as in -v.
    Cas const cas[] = {
        {"an aside in French", eLangue::Francais, u"Paris - la ville lumi\u00E8re - attire.", "[-->–][-->–]"},
        {"an aside in English", eLangue::Anglais, u"London - the capital - is large.", "[-->–][-->–]"},
        {"after a closing quotation mark", eLangue::Francais, u"Il dit \u00AB\u00A0non\u00A0\u00BB - puis part.",
         "[-->–]"},
        {"a bullet opens the line", eLangue::Francais, u"- premier point du plan.", ""},
        {"a minus between numbers", eLangue::Francais, u"Calculez 10 - 5 de t\u00EAte.", ""},
        {"a compound word", eLangue::Francais, u"Un mot-cl\u00E9 suffit.", ""},
        {"a hyphen glued to a word", eLangue::Anglais, u"Use the -v option here.", ""},
        {"the dash itself", eLangue::Francais, u"Paris \u2013 la ville \u2013 attire.", ""},
        {"a hyphen at the end", eLangue::Francais, u"Il partit -", ""},
        {"a line break after the hyphen", eLangue::Francais, u"Il partit -\nle soir.", ""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ReglagesTypo r = Reglages(c.langue);
        // The only difference from the default settings, and what the check after the loop relies
        // on: the same kind of sentence without it reports nothing.
        r.tirets = true;
        EXPECT_EQ(Detecte(c.langue, c.texte, r), c.attendu);
    }
    EXPECT_EQ(Detecte(eLangue::Francais, u"Paris - la ville lumi\u00E8re.", Reglages(eLangue::Francais)), "");
}

// A word the spelling check calls unknown already carries its error: the
// rule leaves it, and looks it up no further.
TEST_F(ConventionsTest, UnknownWordsAreLeftToTheSpellingCheck)
{
    ReglagesTypo const r = Reglages(eLangue::Francais);
    EXPECT_EQ(Detecte(eLangue::Francais, u"L'avvion et l'avion.", r, true), "[l'avion->l’avion]");
    // Nor is "A" the preposition before a word French does not know ("A nice day").
    EXPECT_EQ(Detecte(eLangue::Francais, u"A nice day, dit-il.", r, true), "");
    // The counterpart of the line above: "bientôt" is a known word, so the "A" before it is taken
    // as the preposition and gets its accent.
    EXPECT_EQ(Detecte(eLangue::Francais, u"A bient\u00F4t, dit-il.", r, true), "[A->À]");
    // Two near-identical words in one sentence: "dont't" is unknown and left alone, "don't" is
    // known and corrected. The flag is therefore per word, not per segment.
    EXPECT_EQ(Detecte(eLangue::Anglais, u"I dont't know, I don't.", Reglages(eLangue::Anglais), true),
              "[don't->don’t]");
}

// The strings Detecte returns are not compared here, and the empty attendu of these cases does not
// mean that nothing is found. What counts is that each call returns, and the range checks inside
// Detecte still apply.
TEST_F(ConventionsTest, HostileTextsAreReadWithoutACrash)
{
    std::u16string controle = u"l'\u0001avion\u0007\"dort\"\u007f\u0000...ici";
    std::u16string surrogats = u"l'avion \"";
    surrogats += char16_t(0xD800);
    surrogats += u"\" coeur ";
    surrogats += char16_t(0xDC00);
    surrogats += u"...\xD83D";
    // Long sentences of words, with a few quotations: every rule of the
    // conventions has its candidates all along.
    std::u16string longue = u"\"Oui\", dit-il. ";
    // The loop overshoots, then the resize cuts to exactly 65535 units, the largest value a 16-bit
    // position can hold. The cut may fall in the middle of a word.
    while (longue.size() < 65535)
        longue += u"L'avion part... Mon coeur, l'ECOLE, A partir. ";
    longue.resize(65535);
    std::u16string saturee = longue + u" \"Non\" et c'est tout..."; // positions past what a token record holds
    // Inserted in front, so that everything behind moves by 8000: a unit at 60000 in longue ends
    // up at 68000. Candidates for each rule thus lie beyond 65535, not just the few words added at
    // the end.
    saturee.insert(saturee.begin(), 8000, u'\'');
    // The parentheses matter: with braces this would be a string of two units, not 3000 quotation
    // marks.
    std::u16string guillemets(3000, u'"');
    std::u16string points(3000, u'.');
    std::u16string apostrophes;
    for (int i = 0; i < 1000; ++i)
        apostrophes += u"l'";
    Cas const cas[] = {
        {"control characters", eLangue::Francais, controle, ""},
        {"lone surrogates", eLangue::Francais, surrogats, ""},
        {"a 65,535-unit sentence", eLangue::Francais, longue, ""},
        {"a sentence past the positions", eLangue::Francais, saturee, ""},
        {"only quotes", eLangue::Francais, guillemets, ""},
        {"only full stops", eLangue::Anglais, points, ""},
        {"a chain of elisions", eLangue::Francais, apostrophes, ""},
        {"nothing", eLangue::Francais, u"", ""},
        {"only blanks", eLangue::Francais, u"   \u00A0 ", ""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Each text runs under both languages, whatever its own langue says, since the rules
        // differ between the two.
        for (eLangue const langue : {eLangue::Francais, eLangue::Anglais})
            Detecte(langue, c.texte, Reglages(langue));
    }
}

// Through the analyser: each detection lands on its unit as a convention of
// the typography pane, and the change the engine builds from it gives the
// typographic text.
class ConventionsAnalyseurTest : public ConventionsTest {
protected:
    // The sentence once every convention error's change is applied, in the
    // order of the text, with the codes met.
    static std::string Corrige(eLangue langue, std::u16string const &texte, std::vector<uint16_t> &codes,
                               fixture::FauxCtrlCorr::Options const &client = {})
    {
        // A new analyser for each call, with the lexicon of the language asked for, so no state
        // passes from one case to the next.
        analyseur::AnalyseurLexique analyseur(langue, *contexte, langue == eLangue::Francais ? &francais->Lexique()
                                                                                             : &anglais->Lexique());
        fixture::ControleurPhraseFactice ctrl(*contexte);
        fixture::FauxCtrlCorr controleur(*contexte);
        controleur.options = client;
        std::unique_ptr<PhraseImpl> const phrase = Phrase(ctrl, texte);
        // The text the changes refer to: debutAffiche and finAffiche below are used as positions
        // in it.
        std::u16string const affiche(phrase->DonneTexteOrigAnalyse().Prete());
        std::u16string resultat;
        // How far the displayed text has already been copied into the result. It only moves
        // forward.
        std::size_t copie = 0;
        // The results are kept until the second pass, because changes can be asked for only after
        // the intervals have been computed over all the segments.
        std::vector<std::unique_ptr<analyseur::ResAnalyseLexique>> resultats;
        for (Segment *segment : phrase->DonneSegments()) {
            // The result is owned here from now on. It is finalised before it is read, and the
            // analyser is reset before the next segment; the results already stored are still used
            // after that reset.
            resultats.emplace_back(analyseur.Analyse(*segment, &controleur));
            resultats.back()->Finalise(true);
            analyseur.Raz();
        }
        // As the controller does once the sentence is analysed: each segment
        // learns the tokens it owns.
        phrase->DonneSegmentRacine()->CalculeIntervalles();
        for (auto const &res : resultats) {
            if (res->DonneNbAnalyses() == 0)
                continue;
            Affiche const *precedente = nullptr;
            // Several tokens can lead to the same unit, so the previous one is remembered: without
            // it, one error would be applied and its code recorded once per token.
            for (int j = res->DonneJetonDebut(); j < res->DonneJetonFin(); ++j) {
                Affiche const *unite = res->DonneAffiche(j, 0);
                if (unite == nullptr || unite == precedente || unite->Erreurs() == nullptr)
                    continue;
                precedente = unite;
                // Only the first error of the unit counts. The dynamic_cast gives null when it is
                // not a rule error, so a word whose spelling error comes first adds neither a code
                // nor a change.
                auto const *e = dynamic_cast<regles::ErrRegle const *>(
                    static_cast<ErrInfoImpl const *>(unite->Erreurs()->DonneNieme(1)));
                if (e == nullptr || e->Genre() != regles::eGenreRegle::Convention)
                    continue;
                EXPECT_TRUE(e->EstTypoConventions());
                EXPECT_FALSE(e->EstTypoEspaces());
                EXPECT_EQ(e->DonneMasqueCategories(), kMasqueCategorieTypographie);
                // Recorded before the change is examined, so codes lists the errors met even when
                // a change is then skipped.
                codes.push_back(e->DonneCode());
                ModifCorr const m = res->DonneModifCorr(j, kMasqueCategorieTypographie);
                EXPECT_TRUE(m.valide);
                // A change that starts before copie overlaps one already applied. Besides
                // duplicating text, it would make the unsigned subtraction below wrap round to a
                // huge length.
                if (!m.valide || static_cast<std::size_t>(m.debutAffiche) < copie)
                    continue;
                // Copy what lies between the last change and this one, then the replacement, then
                // jump over the replaced text. If a change covers 0 to 7 in "L'avion arrive.",
                // nothing is copied before it, "L’avion" is added, copie becomes 7 and the tail "
                // arrive." is added on return.
                resultat += affiche.substr(copie, static_cast<std::size_t>(m.debutAffiche) - copie);
                resultat += m.remplacement.Texte();
                copie = static_cast<std::size_t>(m.finAffiche);
            }
        }
        // The min keeps substr from throwing when copie lies past the end. With no change at all,
        // copie is 0 and the text comes back as it was.
        return Utf8(resultat + affiche.substr(std::min(copie, affiche.size())));
    }
};

TEST_F(ConventionsAnalyseurTest, TheEngineBuildsTheTypographicText)
{
    struct CasCorrection {
        char const *nom;
        std::u16string texte;
        std::string attendu;
        std::vector<uint16_t> codes;
    };
    // One error can carry two corrections: "L'ECOLE" gets its apostrophe and its accent, yet only
    // the code for accented capitals is expected. The two sentences with "oui" must give the same
    // text, the ordinary blanks being replaced rather than kept beside the new ones.
    CasCorrection const cas[] = {
        {"apostrophe in a known word", u"L'avion arrive.", "L’avion arrive.", {regles::kCodeApostrophe}},
        {"an apostrophe ending a word", u"Il court jusqu' \u00E0 la mer.", "Il court jusqu’ à la mer.",
         {regles::kCodeApostrophe}},
        {"quotes and their spaces", u"Il dit \"oui\" ce soir.", "Il dit «\u00A0oui\u00A0» ce soir.",
         {regles::kCodeGuillemets, regles::kCodeGuillemets}},
        {"quotes spaced with ordinary blanks", u"Il dit \" oui \" ce soir.", "Il dit «\u00A0oui\u00A0» ce soir.",
         {regles::kCodeGuillemets, regles::kCodeGuillemets}},
        {"ellipsis", u"Il attend... puis part.", "Il attend… puis part.", {regles::kCodePointsSuspension}},
        {"accents of a word in capitals", u"L'ECOLE EST FERM\u00C9E.", "L’ÉCOLE EST FERMÉE.",
         {regles::kCodeMajusculeAccentuee}},
        {"preposition", u"A partir de demain.", "À partir de demain.", {regles::kCodeMajusculeAccentuee}},
    };
    for (CasCorrection const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Declared inside the loop because Corrige appends to it and never clears it.
        std::vector<uint16_t> codes;
        EXPECT_EQ(Corrige(eLangue::Francais, c.texte, codes), c.attendu);
        EXPECT_EQ(codes, c.codes);
    }
}

// Ligatures and accented capitals through the analyser: they wait for the
// spelling check to call "coeur" and "Etat" known words (the dictionaries
// spell them "cœur" and "état" only); until then the spelling error comes
// first on the word and the convention is not placed.
TEST_F(ConventionsAnalyseurTest, LigaturesAndAccentedCapitalsReachTheText)
{
    // Shared by the two calls on purpose: the codes add up, and the last check reads both in
    // order.
    std::vector<uint16_t> codes;
    EXPECT_EQ(Corrige(eLangue::Francais, u"Le coeur bat.", codes), "Le cœur bat.");
    EXPECT_EQ(Corrige(eLangue::Francais, u"Etat des lieux.", codes), "État des lieux.");
    EXPECT_EQ(codes, (std::vector<uint16_t>{regles::kCodeLigature, regles::kCodeMajusculeAccentuee}));
}

// A client that cannot show non-breaking spaces gets ordinary ones inside
// the quotation marks, and still the quotation marks.
TEST_F(ConventionsAnalyseurTest, AClientWithoutSpecialSpacesGetsOrdinaryOnes)
{
    fixture::FauxCtrlCorr::Options client;
    // Set on the controller's options and not in the rule's settings, so this covers the path from
    // the client to the change, which Detecte does not go through.
    client.espaceInsec = false;
    client.espaceFine = false;
    std::vector<uint16_t> codes;
    EXPECT_EQ(Corrige(eLangue::Francais, u"Il dit \"oui\" ce soir.", codes, client), "Il dit « oui » ce soir.");
    EXPECT_EQ(codes, (std::vector<uint16_t>{regles::kCodeGuillemets, regles::kCodeGuillemets}));
}

// The replacement the engine proposes from a convention error keeps its
// typographic apostrophe, though the text it replaces has a straight one.
TEST_F(ConventionsAnalyseurTest, TheProposalKeepsTheTypographicApostrophe)
{
    analyseur::AnalyseurLexique analyseur(eLangue::Francais, *contexte, &francais->Lexique());
    fixture::ControleurPhraseFactice ctrl(*contexte);
    fixture::FauxCtrlCorr controleur(*contexte);
    // A controller that would make a suggestion's apostrophes straight.
    controleur.options.propositionRemplacement = false;
    std::unique_ptr<PhraseImpl> const phrase = Phrase(ctrl, u"L'avion arrive.");
    // The sentence is analysed from its root segment in one call, unlike Corrige, because the test
    // needs the error object itself and not only the corrected text.
    std::unique_ptr<analyseur::ResAnalyseLexique> res(analyseur.Analyse(*phrase->DonneSegmentRacine(), &controleur));
    res->Finalise(true);
    phrase->DonneSegmentRacine()->CalculeIntervalles();
    // ASSERT, not EXPECT: the lines below read analysis 0 and would have nothing to read.
    ASSERT_EQ(res->DonneNbAnalyses(), 1);
    Affiche const *unite = res->DonneAffiche(0, 0);
    ASSERT_NE(unite, nullptr);
    ASSERT_NE(unite->Erreurs(), nullptr);
    auto const *e = static_cast<ErrInfoImpl const *>(unite->Erreurs()->DonneNieme(1));
    // The error itself says that its apostrophe must not be adjusted; the next check shows the
    // effect, with U+2019 kept under a controller that does not ask for replacement proposals.
    EXPECT_TRUE(e->NePasAjusterApostrophe());
    EXPECT_EQ(res->DonnePropositionRemplacement(0, e, nullptr), nbk::ChaineN(u"L\u2019avion"));

    // English: straight forms are accepted by default; once the user asks for
    // the typographic ones, the error carries its proposal and the engine its
    // change, made in one step.
    analyseur::AnalyseurLexique anglaisAnalyseur(eLangue::Anglais, *contexte, &anglais->Lexique());
    // Returns the first error of the first unit, or null if there is none. The error comes out of
    // the result stored in resEn, so the caller keeps that result and must not use an earlier
    // pointer after the next call, which replaces it. ASSERT cannot be used in a lambda that
    // returns a value, which is why the number of analyses is tested again before the unit is
    // read.
    auto const premiereErreur = [&](std::unique_ptr<analyseur::ResAnalyseLexique> &resEn, PhraseImpl &en) {
        resEn.reset(anglaisAnalyseur.Analyse(*en.DonneSegmentRacine(), &controleur));
        resEn->Finalise(true);
        en.DonneSegmentRacine()->CalculeIntervalles();
        EXPECT_EQ(resEn->DonneNbAnalyses(), 1);
        Affiche const *uniteEn = resEn->DonneNbAnalyses() == 1 ? resEn->DonneAffiche(0, 0) : nullptr;
        return uniteEn != nullptr && uniteEn->Erreurs() != nullptr
                   ? static_cast<ErrInfoImpl const *>(uniteEn->Erreurs()->DonneNieme(1))
                   : nullptr;
    };
    std::unique_ptr<PhraseImpl> const en = Phrase(ctrl, u"Don't go.");
    std::unique_ptr<analyseur::ResAnalyseLexique> resEn;
    EXPECT_EQ(premiereErreur(resEn, *en), nullptr);

    // Added to the settings shared by the suite, so they stay registered after this test. The
    // analyser was built before them and is not rebuilt: the change of result below shows that it
    // follows the current settings.
    reglagesLing->AjouteReglagesMonolingues(std::make_unique<modules::ReglagesModule>(eLangue::Anglais), false);
    Reglage *typographiques = reglagesLing->ReglagePourNomEtLangue(
        UniChaine(u"reglages/en/typo/guillemetsTypographiques"), eLangue::Anglais);
    ASSERT_NE(typographiques, nullptr);
    // The setting is named after quotation marks, but it governs apostrophes too: "Don't" goes
    // from no error to an apostrophe error.
    typographiques->MetsValeur(true);
    std::unique_ptr<PhraseImpl> const enTypo = Phrase(ctrl, u"Don't go.");
    ErrInfoImpl const *eEn = premiereErreur(resEn, *enTypo);
    ASSERT_NE(eEn, nullptr);
    EXPECT_EQ(eEn->DonneCode(), regles::kCodeApostrophe);
    EXPECT_EQ(resEn->DonnePropositionRemplacement(0, eEn, nullptr), nbk::ChaineN(u"Don\u2019t"));
    EXPECT_NE(eEn->DonneCorrectionImpl(), nullptr);
    struct CasEn {
        std::u16string texte;
        std::string attendu;
        std::vector<uint16_t> codes;
    };
    CasEn const casEn[] = {
        {u"He said \"yes\" twice.", "He said “yes” twice.", {regles::kCodeGuillemets, regles::kCodeGuillemets}},
        {u"It's nine o'clock.", "It’s nine o’clock.", {regles::kCodeApostrophe, regles::kCodeApostrophe}},
    };
    // Off comes last, so the shared setting is left off when the test ends. With it off, the text
    // must come back unchanged and without any code.
    for (bool const actif : {true, false}) {
        typographiques->MetsValeur(actif);
        for (CasEn const &c : casEn) {
            std::vector<uint16_t> codes;
            EXPECT_EQ(Corrige(eLangue::Anglais, c.texte, codes), actif ? c.attendu : Utf8(c.texte));
            EXPECT_EQ(codes, actif ? c.codes : std::vector<uint16_t>{});
        }
    }
}

// The evaluation texts of the project, with every convention on: each
// sentence's detections must be true ones. The texts are typed with
// typewriter apostrophes, so those are expected; anything else is a false
// alarm and becomes a case above.
TEST_F(ConventionsTest, EvaluationTextsGiveNoFalseAlarm)
{
    // The tests run in their source folder; the root is named relative to it.
    std::string const racine = QUORVEL_SOURCE_DIR;
    struct Texte {
        char const *fichier;
        eLangue langue;
    };
    for (Texte const t : {Texte{"texte_fr.txt", eLangue::Francais}, Texte{"texte_en.txt", eLangue::Anglais}}) {
        std::ifstream f(racine + "/modules/evaluation/" + t.fichier);
        ASSERT_TRUE(f.good()) << t.fichier;
        std::string ligne;
        int n = 0;
        while (std::getline(f, ligne)) {
            // Each line is one sentence. Blank ones are skipped and do not count towards the
            // minimum checked at the end.
            if (ligne.empty())
                continue;
            ++n;
            std::u16string const phrase = Utf16(ligne);
            std::string const trouve = Detecte(t.langue, phrase, Reglages(t.langue));
            // Every detection must be an apostrophe made typographic.
            std::string reste = trouve;
            // Takes the string from Detecte apart, one bracket at a time. For [L'avion->L’avion],
            // the left side with its apostrophes made typographic equals the right side. For
            // ["->«>1:1] it stays a straight quotation mark, which differs from «>1:1, so the
            // sentence is reported.
            for (std::size_t p = reste.find('['); p != std::string::npos; p = reste.find('[')) {
                std::size_t const q = reste.find(']', p);
                std::string const d = reste.substr(p + 1, q - p - 1);
                std::size_t const fleche = d.find("->");
                std::string avant = d.substr(0, fleche);
                // Ends because the replacement holds no straight apostrophe: each turn removes
                // one.
                for (std::size_t a = avant.find('\''); a != std::string::npos; a = avant.find('\''))
                    avant.replace(a, 1, "’");
                EXPECT_EQ(avant, d.substr(fleche + 2)) << ligne;
                reste.erase(0, q + 1);
            }
        }
        // Keeps the test from passing on an empty or shortened text, where no sentence would have
        // been checked.
        EXPECT_GT(n, 50) << t.fichier;
    }
}

} // namespace
