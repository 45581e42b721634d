// A word typed twice in a row, and the repetition keys of the words the
// analyser places, on real sentences through the modules' analyser.

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/settings/Reglage.h"
#include "libparlance/results/ValeursMotsSegment.h"
#include "modules/common/lexical/InfoMotLexique.h"
#include "modules/common/tests/regles/ReglesSurPhrases.h"

namespace {

using essais_regles::Decris;
using essais_regles::Trouvee;
using essais_regles::Utf8;

// Given to each Trouve call in this file, so that the counts and the empty results checked below
// concern the repeated word alone.
std::set<uint16_t> const kCodes{regles::kCodeMotRepete};

// One faulty sentence and its expected findings. The order of attendues matters, since the test
// compares it with the findings index by index. Each corrected sentence has only its own finding
// deleted: in the manual's sentence, the entry for "tant" still contains "pas pas".
struct CasRepetition {
    // Serves only to name the case in a failure's trace.
    char const *nom;
    std::u16string texte;
    // The repeated words reported, each with the sentence once it is deleted.
    std::vector<std::pair<std::u16string, std::u16string>> attendues;
};

// The two tables of one language: each entry of fautes must give exactly its listed findings, and
// each entry of correctes must give none.
struct CasLangue {
    eLangue langue;
    std::vector<CasRepetition> fautes;
    // Sentences that must report nothing.
    std::vector<std::u16string> correctes;
};

// The tests on faulty and on correct sentences both loop over these tables, so a new sentence
// needs only a new entry here. A doubling that is legitimate in one form and wrong in another
// deserves one in each table, as "en en" has: reported in "Il en en a trois", accepted before
// "affichant".
std::vector<CasLangue> const &Tables()
{
    // Static because the function returns a reference: the tables are built at the first call and
    // outlive it.
    static std::vector<CasLangue> const tables = {
        {eLangue::Francais,
         {
             {"a determiner", u"Le chat dort dans le le jardin.", {{u"le", u"Le chat dort dans le jardin."}}},
             {"the first word, whatever its case", u"Il il pleut depuis hier.", {{u"il", u"Il pleut depuis hier."}}},
             {"before the final full stop", u"Elle mange une pomme pomme.", {{u"pomme", u"Elle mange une pomme."}}},
             {"a conjunction", u"Je pense que que tu as raison.", {{u"que", u"Je pense que tu as raison."}}},
             {"elided words, straight and curly apostrophes",
              u"Il boit de l'eau l’eau fraîche.",
              {{u"l’eau", u"Il boit de l'eau fraîche."}}},
             {"several blanks between", u"Le chien  chien aboie.", {{u"chien", u"Le chien aboie."}}},
             {"capitals only", u"LE LE CHAT DORT.", {{u"LE", u"LE CHAT DORT."}}},
             {"three times: the second and the third",
              u"Il voit le le le chat.",
              {{u"le", u"Il voit le le chat."}, {u"le", u"Il voit le le chat."}}},
             {"beside a web address", u"Voyez le le site https://exemple.com/page/doc ou jean@exemple.org.",
              {{u"le", u"Voyez le site https://exemple.com/page/doc ou jean@exemple.org."}}},
             {"inside parentheses: the aside's own words",
              u"Il dort (dans le le jardin) depuis midi.",
              {{u"le", u"Il dort (dans le jardin) depuis midi."}}},
             {"real slips of a manual",
              u"En tant tant qu'administrateur, assurez-vous de ne pas pas avoir de fichier.",
              {{u"tant", u"En tant qu'administrateur, assurez-vous de ne pas pas avoir de fichier."},
               {u"pas", u"En tant tant qu'administrateur, assurez-vous de ne pas avoir de fichier."}}},
             {"en en before anything but a participle", u"Il en en a trois.", {{u"en", u"Il en a trois."}}},
             {"beside a date", u"Il part le le 12/03/2024.", {{u"le", u"Il part le 12/03/2024."}}},
             {"a hyphenated word", u"Il viendra peut-être peut-être demain.",
              {{u"peut-être", u"Il viendra peut-être demain."}}},
         },
         {
             u"Nous nous levons tôt et vous vous couchez tard.",
             u"C'est très très bien.",
             u"Vous, vous êtes là ; eux, eux sont partis.",
             u"Il l'a vu, vu ses moyens.",
             u"Le chat (chat noir) dort.",
             u"Le mot « le » le montre bien.",
             u"Des pommes, des poires, etc. etc.",
             u"Ils partent pour Bora Bora demain.",
             u"Il a dit bla bla et hop hop, c'est fini.",
             u"Le 12 12 est un nombre, comme 3,5 3,5.",
             u"Voyez https://exemple.com/le/le/page ou écrivez à le.le@exemple.org.",
             u"Elle a fait ce qu'elle a fait.",
             u"Toc toc toc ! Qui est là ?",
             // Commands and their output quoted in the text.
             u"$ man man",
             u"-rw-r--r-- 1 root root 0 Oct 16 21:39 bar",
             u"crw------T 1 root root 108, 0 Oct 16 20:57 /dev/ppp",
             u"prw-rw-r-- 1 penguin penguin 0 Oct 16 21:49 mypipe",
             u"Identifiez vos disques en en affichant la liste.",
             u"Les volumes se redimensionnent en y ajoutant des extensions ou en en tronquant.",
         }},
        {eLangue::Anglais,
         {
             {"an article", u"I saw the the dog.", {{u"the", u"I saw the dog."}}},
             {"a preposition", u"He went to to the store.", {{u"to", u"He went to the store."}}},
             {"the first word", u"The the end is near.", {{u"the", u"The end is near."}}},
             {"a contraction", u"I think it's it's fine.", {{u"it's", u"I think it's fine."}}},
             {"is is, no clause before", u"The floor is is still wet.", {{u"is", u"The floor is still wet."}}},
             {"is is, a clause after the pair does not count", u"This is is what I want.",
              {{u"is", u"This is what I want."}}},
         },
         {
             u"I know that that is true.",
             u"She had had enough of it.",
             u"I gave her her book back.",
             u"What it is is a problem.",
             u"If IF EXISTS is given, no error is raised.",
             u"All it is is a habit.",
             u"And what the plan is is still unclear.",
             u"What they do do is important.",
             u"It was very very cold.",
             u"Bye bye, see you soon.",
             u"They live in Walla Walla, Washington.",
             u"Ha ha, very funny.",
             u"Well well, there there.",
         }},
    };
    return tables;
}

class Repetitions : public essais_regles::ReglesSurPhrases {};

// Checks the number of findings, then the word, the sentence after deletion, the kind of rule and
// the presence of an explanation.
TEST_F(Repetitions, TheSecondWordIsReportedWithItsDeletion)
{
    for (CasLangue const &t : Tables())
        for (CasRepetition const &c : t.fautes) {
            SCOPED_TRACE(c.nom);
            std::vector<Trouvee> const trouvees = Trouve(t.langue, c.texte, kCodes);
            // Must stay an ASSERT placed before the loop, which reads attendues at the indexes of
            // trouvees: one finding too many would read past its end. Its failure ends the whole
            // test, so the cases that follow are not run.
            ASSERT_EQ(trouvees.size(), c.attendues.size()) << Decris(trouvees);
            // "Il voit le le le chat." goes round twice: the second and the third "le" are
            // separate findings, and deleting either one leaves the same sentence with two.
            for (std::size_t i = 0; i < trouvees.size(); ++i) {
                EXPECT_EQ(Utf8(trouvees[i].mots), Utf8(c.attendues[i].first));
                EXPECT_EQ(Utf8(trouvees[i].corrigee), Utf8(c.attendues[i].second));
                EXPECT_EQ(trouvees[i].genre, regles::eGenreRegle::Repetition);
                // Only the presence of a text is checked here; the wording is fixed by
                // TheExplanationIsInTheModulesLanguage.
                EXPECT_FALSE(trouvees[i].explication.empty());
            }
            // The corrected sentence reports nothing more.
            if (c.attendues.size() == 1) {
                // Limited to single findings, because with several the corrected sentence still
                // holds the other repetitions: "Il voit le le chat." would rightly be reported
                // again.
                EXPECT_EQ(Decris(Trouve(t.langue, c.attendues[0].second, kCodes)), "");
            }
        }
}

// The counterpart of the test above. These sentences guard against a rule that grows too eager:
// reflexive "nous nous", "had had", words parted by punctuation, repeated numbers, web addresses
// and quoted commands.
TEST_F(Repetitions, LegitimateDoublingsAndSeparatedWordsReportNothing)
{
    for (CasLangue const &t : Tables())
        for (std::u16string const &texte : t.correctes) {
            SCOPED_TRACE(Utf8(texte));
            // Comparing the description with an empty text, rather than a count with zero, makes a
            // failure show what was reported.
            EXPECT_EQ(Decris(Trouve(t.langue, texte, kCodes)), "");
        }
}

TEST_F(Repetitions, TheExplanationIsInTheModulesLanguage)
{
    // Both sentences double their first word with a change of case, so they also need the
    // comparison of the two words to ignore capitals.
    std::vector<Trouvee> const fr = Trouve(eLangue::Francais, u"Le le chat.", kCodes);
    std::vector<Trouvee> const en = Trouve(eLangue::Anglais, u"The the cat.", kCodes);
    // The sizes are asserted first because the lines below read element 0.
    ASSERT_EQ(fr.size(), 1u);
    ASSERT_EQ(en.size(), 1u);
    // The exact wording is compared, so a change to either language's explanation has to be
    // carried over here.
    EXPECT_EQ(Utf8(fr[0].explication), "Mot répété.");
    EXPECT_EQ(Utf8(en[0].explication), "Repeated word.");
}

// A misspelt word typed twice carries its spelling error, not a second one.
TEST_F(Repetitions, AnUnknownWordTwiceIsASpellingMatter)
{
    // Only the repetition code is asked for, so the empty result says nothing of the spelling
    // error itself.
    EXPECT_EQ(Decris(Trouve(eLangue::Anglais, u"I saw teh teh dog.", kCodes)), "");
}

// The rule reads any text: control characters, lone surrogates, a sentence
// longer than a token record's positions, an empty one.
TEST_F(Repetitions, SurvivesAnyText)
{
    // Each turn adds six units, so the loop stops at 70002, beyond the 65535 that 16 bits can
    // count.
    std::u16string long_;
    while (long_.size() < 70000)
        long_ += u"le le ";
    // A \x escape takes in every hexadecimal digit that follows it. The blank after D800 and DC00
    // therefore has to stay, or a letter from a to f placed there would change the number.
    std::vector<std::u16string> const textes = {
        u"",
        u"   ",
        std::u16string(u"le\u0001 le\u0002 le"),
        std::u16string(u"le \xD800 le \xDC00 le"),
        long_,
    };
    // No count is expected: the test is that each call returns, in both languages, and that
    // whatever it reports carries the requested code.
    for (std::u16string const &texte : textes)
        for (eLangue langue : {eLangue::Francais, eLangue::Anglais})
            for (Trouvee const &t : Trouve(langue, texte, kCodes))
                EXPECT_EQ(t.code, regles::kCodeMotRepete);
}

// ---- The repetition keys ----

// The information the analyser attached to each word of a sentence.
std::vector<std::pair<std::u16string, modules::InfoMotLexique const *>>
InfosDesMots(analyseur::ResAnalyseLexique const &res, PhraseImpl const &phrase)
{
    // One entry per unit, in the order of the sentence. The information pointers are borrowed from
    // the analysis, so a caller that outlives the result has to copy what they point to, as Infos
    // does.
    std::vector<std::pair<std::u16string, modules::InfoMotLexique const *>> infos;
    for (int j = res.DonneJetonDebut(); j < res.DonneJetonFin(); ++j) {
        Affiche const *unite = res.DonneAffiche(j, 0);
        // A unit can cover several tokens, each giving back the same pointer. If it covers tokens
        // 4 and 5, it is taken at 4 and skipped at 5, where the token before shows the same unit.
        // The test on the first token comes before the look at j - 1, which would otherwise leave
        // the range.
        if (unite == nullptr || !unite->EstUnMot() || (j > res.DonneJetonDebut() && res.DonneAffiche(j - 1, 0) == unite))
            continue;
        int fin = j;
        // Extends to the last token of the unit, so that the spelling read below is that of the
        // whole unit and not of its first token.
        while (fin + 1 < res.DonneJetonFin() && res.DonneAffiche(fin + 1, 0) == unite)
            ++fin;
        // The cast gives null for information of another type, and such a word is left out
        // silently; that is why the tests check that a word is present before they read it.
        if (auto const *info = dynamic_cast<modules::InfoMotLexique const *>(unite->DonneInfoMotUnique()))
            infos.emplace_back(std::u16string(phrase.DonneGraphieOrigDeA(j, fin, false, false).Prete()), info);
    }
    return infos;
}

// Adds to the common fixture a way to analyse a sentence and look up each word's information by
// its spelling.
class ClesRepetition : public essais_regles::ReglesSurPhrases {
protected:
    // Each word of the sentence with its information.
    std::map<std::string, modules::InfoMotLexique> Infos(eLangue langue, std::u16string const &texte)
    {
        // The declaration order counts: the controller serves the sentence and the sentence serves
        // the analysis, and destruction runs the other way, so the result goes first.
        fixture::ControleurPhraseFactice ctrl(*contexte);
        std::unique_ptr<PhraseImpl> const phrase = Phrase(ctrl, texte);
        analyseur::AnalyseurLexique analyseur(langue, *contexte, &LexiqueDe(langue));
        std::unique_ptr<analyseur::ResAnalyseLexique> res(analyseur.Analyse(*phrase->DonneSegmentRacine(), nullptr));
        // The result is finalised before any unit is read from it, here as in the trigger test
        // below.
        res->Finalise(true);
        std::map<std::string, modules::InfoMotLexique> infos;
        // The keys keep the original capitals, so the first word of a sentence is found under "Le"
        // and not "le". When a spelling occurs twice, emplace keeps the first occurrence.
        for (auto const &[mot, info] : InfosDesMots(*res, *phrase))
            infos.emplace(Utf8(mot), *info);
        // The map holds copies, which stay valid once the result and the sentence are destroyed on
        // return.
        return infos;
    }
};

TEST_F(ClesRepetition, FormsOfOneLemmaShareTheirKeyAndFunctionWordsHaveNone)
{
    auto const infos = Infos(eLangue::Francais, u"Le chat mange et les chats mangeaient rapidement avec lui.");
    // Asserts that each word is there, since at() below throws on a missing one.
    for (char const *mot : {"chat", "chats", "mange", "mangeaient", "rapidement", "Le", "les", "et", "avec", "lui"})
        ASSERT_EQ(infos.count(mot), 1u) << mot;
    // Every key in this test is asked for with the same two arguments, so a difference between two
    // keys comes from the words themselves.
    auto const cle = [&infos](char const *mot) { return infos.at(mot).DonneCleRepetition(true, false); };
    EXPECT_TRUE(cle("chat").EstValide());
    EXPECT_EQ(cle("chat"), cle("chats"));
    EXPECT_EQ(cle("mange"), cle("mangeaient"));
    EXPECT_NE(cle("chat"), cle("mange"));
    EXPECT_TRUE(cle("rapidement").EstValide());
    // A function word is shut out at three levels: it is no candidate, its single key is invalid,
    // and its set of keys is empty rather than holding an invalid key.
    for (char const *outil : {"Le", "les", "et", "avec", "lui"}) {
        SCOPED_TRACE(outil);
        EXPECT_FALSE(infos.at(outil).EstCandidatRepetition());
        EXPECT_FALSE(cle(outil).EstValide());
        EXPECT_TRUE(infos.at(outil).DonneClesRepetition(true, false, true).empty());
    }
    // Two occurrences make a repetition.
    EXPECT_EQ(cle("chat").noSecond, modules::InfoMotLexique::kSeuilRepetition);
}

// Builds the information straight from lexicon readings, without a sentence, so that the
// analyser's choice between noun, adjective and verb plays no part.
TEST_F(ClesRepetition, TheFamilyKeyJoinsTheCategoriesOfALemma)
{
    // "ferme": the noun and the adjective are one lemma, the verb another.
    std::vector<lexique::Lexique::Lecture> lectures;
    LexiqueDe(eLangue::Francais).Lectures(nbk::ChaineN(u"ferme"), lectures);
    // Returns the first reading of a category, or null. The pointer goes into lectures, so that
    // vector must not change while nom, adj and verbe are in use.
    auto const lecture = [&lectures](lexique::Categorie c) -> lexique::Lexique::Lecture const * {
        auto const it = std::find_if(lectures.begin(), lectures.end(),
                                     [c](lexique::Lexique::Lecture const &l) { return l.categorie == c; });
        return it == lectures.end() ? nullptr : &*it;
    };
    auto const *nom = lecture(lexique::Categorie::Nom);
    auto const *adj = lecture(lexique::Categorie::Adjectif);
    auto const *verbe = lecture(lexique::Categorie::Verbe);
    ASSERT_NE(nom, nullptr);
    ASSERT_NE(adj, nullptr);
    ASSERT_NE(verbe, nullptr);
    // A precondition on the lexicon: if the noun and the adjective stopped sharing a lemma, the
    // test would end here instead of blaming the keys.
    ASSERT_EQ(nom->noLemme, adj->noLemme);
    modules::InfoMotLexique const a(eLangue::Francais, *nom);
    modules::InfoMotLexique const b(eLangue::Francais, *adj);
    modules::InfoMotLexique const v(eLangue::Francais, *verbe);
    // Noun and adjective differ by their plain key, yet their sets agree once the third argument
    // is true. With false, the set holds just the plain key, as the check on a further down shows.
    EXPECT_NE(a.DonneCleRepetition(true, false), b.DonneCleRepetition(true, false));
    EXPECT_EQ(a.DonneClesRepetition(true, false, true), b.DonneClesRepetition(true, false, true));
    EXPECT_NE(a.DonneClesRepetition(true, false, true), v.DonneClesRepetition(true, false, true));
    EXPECT_EQ(a.DonneClesRepetition(true, false, false), std::set<CleRepetition>{a.DonneCleRepetition(true, false)});
    // The same lemma number in the other language's lexicon is another word.
    modules::InfoMotLexique const anglais(eLangue::Anglais, *nom);
    // Built from the very same French reading, so the language is the only thing that can set the
    // two keys apart.
    EXPECT_NE(anglais.DonneCleRepetition(true, false), a.DonneCleRepetition(true, false));
}

TEST_F(ClesRepetition, TheSmartFilterLeavesTheMostFrequentWordsOut)
{
    auto const infos = Infos(eLangue::Anglais, u"The old house has a beautiful garden.");
    ASSERT_EQ(infos.count("has"), 1u);
    ASSERT_EQ(infos.count("beautiful"), 1u);
    ASSERT_EQ(infos.count("house"), 1u);
    EXPECT_FALSE(infos.at("beautiful").EstFiltreIntelligent());
    EXPECT_TRUE(infos.at("house").EstCandidatRepetition());
    // The filter must agree with the frequency class for every word of the sentence, with the
    // threshold class itself filtered. No verdict is fixed for "has", which only has to be
    // present.
    for (auto const &[mot, info] : infos)
        EXPECT_EQ(info.EstFiltreIntelligent(), info.ClasseFrequence() >= modules::InfoMotLexique::kClasseFiltreIntelligent)
            << mot;
}

// Sets a boolean of the linguistic settings by its key.
void MetsReglage(ReglagesLing &reglages, char const *cle, bool valeur)
{
    // Compares raw keys, sets the first setting that matches and stops there. A key that matches
    // nothing is recorded as a failure, but the calling test goes on.
    UniChaine const attendue(std::string(cle), UniChaine::kCodageUTF8);
    for (auto const &tableau : reglages.DonneTableaux())
        for (Reglage *n : tableau)
            if (!n->DonneCleBrute().EstVide() && n->DonneCleBrute() == attendue) {
                n->MetsValeur(valeur);
                return;
            }
    ADD_FAILURE() << "no setting " << cle;
}

// The engine's triggers of one segment: the two occurrences of "chat" carry
// one key, so that the text's repetition groups join them.
TEST_F(ClesRepetition, TheEngineTriggersGroupTheFormsOfALemma)
{
    char const *const inclus[] = {"reglages.style.repetitions.inclureNoms",
                                  "reglages.style.repetitions.inclureAdjectifs",
                                  "reglages.style.repetitions.inclureVerbes"};
    // The three categories are switched on before the sentence is built and analysed.
    for (char const *cle : inclus)
        MetsReglage(*reglages, cle, true);
    fixture::ControleurPhraseFactice ctrl(*contexte);
    std::unique_ptr<PhraseImpl> const phrase = Phrase(ctrl, u"Le chat voit les chats du voisin.");
    analyseur::AnalyseurLexique analyseur(eLangue::Francais, *contexte, &LexiqueDe(eLangue::Francais));
    std::unique_ptr<analyseur::ResAnalyseLexique> res(analyseur.Analyse(*phrase->DonneSegmentRacine(), nullptr));
    res->Finalise(true);
    // Every token is handed over, articles and full stop included: the choice of triggers is left
    // to the engine, which is what the test observes.
    std::vector<int> jetons;
    for (int j = res->DonneJetonDebut(); j < res->DonneJetonFin(); ++j)
        jetons.push_back(j);
    auto const declencheurs = res->DonneDeclencheursArbreCourant(jetons);
    // Counts the triggers that carry each key; a trigger with several keys counts once under each.
    // "chat" and "chats" share a key, which thus reaches 2, enough for the check below.
    std::map<CleRepetition, int> parCle;
    for (auto const &d : declencheurs)
        for (CleRepetition const &c : d.cles)
            ++parCle[c];
    EXPECT_TRUE(std::any_of(parCle.begin(), parCle.end(), [](auto const &p) { return p.second >= 2; }))
        << declencheurs.size() << " triggers";
    // "Le", "les", "du" are not triggers.
    EXPECT_LE(declencheurs.size(), 4u);
    // Only EXPECT checks stand between the two loops, so a failed one still lets the settings be
    // switched off again.
    for (char const *cle : inclus)
        MetsReglage(*reglages, cle, false);
}

} // namespace
