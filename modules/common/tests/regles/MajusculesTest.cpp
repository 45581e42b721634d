// A sentence that starts in lower case, and English "i" alone, on real
// sentences through the modules' analyser.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "modules/common/tests/regles/ReglesSurPhrases.h"

namespace {

using essais_regles::Decris;
using essais_regles::Trouvee;
using essais_regles::Utf8;

// The findings Trouve is asked for throughout these tests. The counts expected below hold for
// these two codes alone, so a row says nothing about spelling, spacing or agreement in its
// sentence.
std::set<uint16_t> const kCodes{regles::kCodeMajusculeDebut, regles::kCodePronomI};

struct Attendue {
    uint16_t code;
    // The words the finding covers, as they stand in the faulty sentence. The unit may be wider
    // than the changed letter: "l'homme" and "peut-être" are covered whole.
    std::u16string mots;
    std::u16string corrigee;
};

// A faulty sentence and its findings. The findings are compared index by index, so a row lists
// them in the order they come in the text.
struct CasMajuscule {
    char const *nom;
    std::u16string texte;
    std::vector<Attendue> attendues;
};

// One language's table: sentences that must be reported, and sentences that must stay silent under
// the same codes.
struct CasLangue {
    eLangue langue;
    // Each of these sentences stands alone, with no sentence before it, so its first word is
    // judged as the start of a text.
    std::vector<CasMajuscule> fautes;
    std::vector<std::u16string> correctes;
};

// Short names that keep the table rows readable; they are the same two codes that kCodes holds.
constexpr uint16_t D = regles::kCodeMajusculeDebut;
constexpr uint16_t I = regles::kCodePronomI;

std::vector<CasLangue> const &Tables()
{
    // A function-local static is built at the first call and then shared by the two tests that
    // walk it, so no string is built while the program is still starting.
    static std::vector<CasLangue> const tables = {
        {eLangue::Francais,
         {
             {"a plain word", u"le chat dort.", {{D, u"le", u"Le chat dort."}}},
             {"an accented letter keeps its accent", u"à demain, dit-il.", {{D, u"à", u"À demain, dit-il."}}},
             {"an accented verb", u"écrire demande du temps.", {{D, u"écrire", u"Écrire demande du temps."}}},
             {"an elided word", u"l'homme arrive.", {{D, u"l'homme", u"L'homme arrive."}}},
             {"a hyphenated word", u"peut-être viendra-t-il.", {{D, u"peut-être", u"Peut-être viendra-t-il."}}},
             // Code further on is quoted in prose: the sentence is not a command.
             {"a path in prose",
              u"le programme lit /etc/quorvel/reglages.conf au démarrage.",
              {{D, u"le", u"Le programme lit /etc/quorvel/reglages.conf au démarrage."}}},
             {"an option in prose",
              u"la commande ls -l montre les droits.",
              {{D, u"la", u"La commande ls -l montre les droits."}}},
         },
         {
             u"Le chat dort.",
             u"« bonjour », dit-il.",
             u"(voir plus haut) le texte continue.",
             u"— oui, répondit-elle.",
             u"3 pommes suffisent.",
             u"https://exemple.com est en panne.",
             u"jean.dupont@exemple.org a répondu.",
             u"a) le premier point ;",
             u"iPhone est une marque.",
             u"mp3 et ogg sont des formats.",
             u"printf(x) affiche la valeur.",
             u"…et puis plus rien.",
             u"Il a dit i et non j.",
             // Commands and code quoted as sentences of their own.
             u"apt-get update",
             u"service paquet stop",
             u"make check TESTS=tests/df/df-P.sh VERBOSE=yes",
             u"ln -s /usr/local/bin/foo /usr/bin/foo",
             u"update-alternatives --remove x-window-manager /usr/local/bin/wmaker",
             u"aptitude hold package_name",
             u"deb http://ftp.us.debian.org/debian/ unstable main contrib",
             u"log /var/log/dpkg.log",
             // Command lines that end like sentences.
             u"ln -s /usr/local/bin/foo /usr/bin/foo.",
             u"make check TESTS=tests/df/df-P.sh.",
             u"cp -a /etc/quorvel /tmp puis relancez le service.",
         }},
        {eLangue::Anglais,
         {
             {"a plain word", u"the cat sleeps.", {{D, u"the", u"The cat sleeps."}}},
             {"the pronoun", u"Yesterday i went home.", {{I, u"i", u"Yesterday I went home."}}},
             {"the pronoun in contractions",
              u"He said i'm late and i'll stay, i've heard i'd go.",
              {{I, u"i'm", u"He said I'm late and i'll stay, i've heard i'd go."},
               {I, u"i'll", u"He said i'm late and I'll stay, i've heard i'd go."},
               {I, u"i've", u"He said i'm late and i'll stay, I've heard i'd go."},
               {I, u"i'd", u"He said i'm late and i'll stay, i've heard I'd go."}}},
             {"the pronoun first: reported once", u"i went home.", {{D, u"i", u"I went home."}}},
             {"both", u"yes, i agree.", {{D, u"yes", u"Yes, i agree."}, {I, u"i", u"yes, I agree."}}},
         },
         {
             u"I went home and I stayed.",
             u"Point (i) comes first, then i) and ii).",
             u"See item i. below.",
             u"The loop for i in range(10) prints each value.",
             u"The value x[i] = 0 is set.",
             u"e.g. this works too.",
             u"iOS and macOS are systems.",
             u"\u201Chello,\u201D she said.",
             u"(see above) the text goes on.",
             u"42 is the answer.",
             u"https://example.com is down.",
             u"sudo dpkg -i package.deb",
             u"apt-get provides a simple way to install packages.",
             // An unknown first word carries its spelling error first.
             u"teh cat sleeps.",
             u"make timetest",
             u"There are letters between \"i\" and \"n\" in the word.",
             u"o The git pull command performs git merge.",
             u"* the first item of a list.",
         }},
    };
    return tables;
}

// Adds nothing to its base: it gives the suite its name, and the tests use the inherited context
// and Trouve.
class Majuscules : public essais_regles::ReglesSurPhrases {};

// Runs the faulty sentences of both languages and checks the number of findings, then the code,
// the covered words, the corrected sentence and the kind of each one.
TEST_F(Majuscules, LowerCaseStartsAndTheLonePronounAreReported)
{
    for (CasLangue const &t : Tables())
        for (CasMajuscule const &c : t.fautes) {
            // The loops run many rows in one test; the trace puts the row's name in a failure
            // message.
            SCOPED_TRACE(c.nom);
            std::vector<Trouvee> const trouvees = Trouve(t.langue, c.texte, kCodes);
            // An assertion rather than an expectation, because the loop below indexes the expected
            // rows with the index of the findings. A wrong count ends the whole test, and the rows
            // after it do not run.
            ASSERT_EQ(trouvees.size(), c.attendues.size()) << Decris(trouvees);
            for (std::size_t i = 0; i < trouvees.size(); ++i) {
                EXPECT_EQ(trouvees[i].code, c.attendues[i].code);
                // Both sides go through UTF-8 so that a mismatch prints as readable text instead
                // of 16-bit units.
                EXPECT_EQ(Utf8(trouvees[i].mots), Utf8(c.attendues[i].mots));
                EXPECT_EQ(Utf8(trouvees[i].corrigee), Utf8(c.attendues[i].corrigee));
                EXPECT_EQ(trouvees[i].genre, regles::eGenreRegle::Majuscule);
            }
            // The corrected sentence reports nothing more.
            if (c.attendues.size() == 1) {
                // Only rows with one finding can be checked this way. With two, each corrected
                // sentence still holds the other fault: "Yes, i agree." would rightly be reported
                // for its "i". Comparing the description with an empty string, rather than a count
                // with zero, makes a failure show what was found.
                EXPECT_EQ(Decris(Trouve(t.langue, c.attendues[0].corrigee, kCodes)), "");
            }
        }
}

// The counterpart of the test above: a finding on any sentence of these lists is a false alarm.
TEST_F(Majuscules, WhatMayStartInLowerCaseReportsNothing)
{
    for (CasLangue const &t : Tables())
        for (std::u16string const &texte : t.correctes) {
            // These rows have no name, so the sentence itself is the trace.
            SCOPED_TRACE(Utf8(texte));
            EXPECT_EQ(Decris(Trouve(t.langue, texte, kCodes)), "");
        }
}

// The sentence before decides whether a new one starts: after an
// abbreviation, an ellipsis, a colon or a semicolon, lower case is the
// writer's choice; after a question inside a paragraph, an incise goes on.
TEST_F(Majuscules, TheSentenceBeforeDecides)
{
    // Two sentences in a row; only the second is judged. Many rows work in pairs that differ in
    // one thing: "Il a vu J." silences the next sentence as an initial, while "Il y en a." does
    // not, although both end in one letter and a full stop.
    struct Cas {
        char const *nom;
        std::u16string precedente;
        // The rows use 0 for the same paragraph, 1 for a new line and 2 for a new paragraph. The
        // value can reverse the outcome: after "Quoi ?" an incise passes at 0, but "il est parti."
        // is reported at 2.
        int32_t nbRC; // line breaks after the sentence before
        std::u16string texte;
        // True when exactly one finding is expected in the second sentence, false when there must
        // be none.
        bool signale;
    };
    std::vector<Cas> const cas = {
        {"after a full stop", u"Il pleut.", 0, u"le vent souffle.", true},
        {"a new paragraph", u"Il pleut.", 2, u"le vent souffle.", true},
        {"after an abbreviation", u"Il a des pommes, des poires, etc.", 0, u"et il repart.", false},
        {"after an initial", u"Il a vu J.", 0, u"dupont hier.", false},
        {"after a one-letter word", u"Il y en a.", 0, u"le chat dort.", true},
        {"after an ellipsis", u"Il hésita...", 0, u"puis il partit.", false},
        {"after an ellipsis sign", u"Il hésita…", 0, u"puis il partit.", false},
        {"after a question", u"Quoi ?", 0, u"dit-il en riant.", false},
        {"a dialogue incise after an exclamation", u"Viens !", 0, u"s\u2019\u00E9cria-t-il.", false},
        {"an inverted incise after a question", u"Tu viens ?", 0, u"demanda-t-elle.", false},
        {"after a semicolon", u"Il arrive ;", 0, u"elle part.", false},
        {"a list after a colon", u"Voici la liste :", 1, u"pommes et poires ;", false},
        {"a line that wraps", u"Le texte continue", 0, u"sur la ligne suivante.", false},
        {"after a closing quotation mark", u"Il a crié « Viens ! »", 0, u"puis il est parti.", false},
        {"after a question, a new paragraph", u"Quoi ?", 2, u"il est parti.", true},
        // Inside a paragraph, a sentence after "!" or "?" takes its capital
        // unless it goes on as an incise or after an interjection.
        {"after an exclamation", u"Quelle chance !", 0, u"il est venu.", true},
        {"after a question, a pronoun", u"Tu viens ?", 0, u"nous partons.", true},
        {"after a longer question", u"Tu viens avec nous\u202F?", 0, u"nous partons dans une heure.", true},
        {"after a question, an elided word", u"Tu viens ?", 0, u"j\u2019arrive.", true},
        {"an incise without inversion", u"Viens !", 0, u"cria Paul.", false},
        {"an incise of a pronominal verb", u"Viens !", 0, u"s\u2019exclama Paul.", false},
        {"an incise with an apostrophe", u"Viens !", 0, u"s'\u00E9cria-t-elle.", false},
        {"an incise after an inner question", u"Comment le sais-tu ?", 0, u"r\u00E9pondit-il.", false},
        {"after an interjection", u"Oh !", 0, u"que c\u2019est beau.", false},
        {"after a two-word interjection", u"Eh bien !", 0, u"tu viens ?", false},
        {"after an exclamation in quotation marks", u"Il a dit \u00AB Viens ! \u00BB", 0, u"et il est parti.", false},
        {"after an ellipsis, a new paragraph", u"Il hésita…", 2, u"il partit.", true},
        {"after a line of code", u"ln -s /usr/local/bin/foo /usr/bin/foo", 2, u"et regardez la section.", false},
        {"after a title without punctuation", u"Introduction", 2, u"le texte commence ici.", false},
        {"after a colon, a new paragraph", u"Modifiez la ligne comme ceci :", 2, u"sauvegardez le fichier.", false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Declared before the two sentences, which are built on it, so that it is destroyed after
        // them. A new one for each row keeps the rows independent.
        fixture::ControleurPhraseFactice ctrl(*contexte);
        // The line breaks belong to the sentence before, as what follows it. It must also outlive
        // the next sentence, which receives a pointer to it; the order of declaration ensures
        // that.
        std::unique_ptr<PhraseImpl> const avant = Phrase(ctrl, c.precedente, nullptr, c.nbRC);
        std::unique_ptr<PhraseImpl> const phrase = Phrase(ctrl, c.texte, avant.get());
        // Only the second sentence is passed, so whatever the first one would report, such as a
        // command line starting in lower case, does not enter the count.
        std::vector<Trouvee> const trouvees = Trouve(eLangue::Francais, *phrase, kCodes);
        EXPECT_EQ(trouvees.size(), c.signale ? 1u : 0u) << Decris(trouvees);
    }
}

// Feeds degenerate text through the analyser in both languages. No number of findings is expected;
// the test passes if each call returns and reports nothing but the requested codes.
TEST_F(Majuscules, SurvivesAnyText)
{
    std::u16string long_;
    // The repeated piece has 13 units, so the loop stops at 70005, past the 65535 that a 16-bit
    // position can hold, with two lone pronouns in each repetition.
    while (long_.size() < 70000)
        long_ += u"i think i am ";
    // Besides empty and blank text, the list has a control character stuck to the pronoun and
    // unpaired surrogates, a low one first and a high one last, which are not valid UTF-16. The
    // space after the first escape also ends it, since a hexadecimal escape takes as many digits
    // as follow.
    std::vector<std::u16string> const textes = {
        u"", u" ", u"\u0001i", std::u16string(u"\xDC00 i \xD800"), u"i", u"'", long_,
    };
    for (std::u16string const &texte : textes)
        for (eLangue langue : {eLangue::Francais, eLangue::Anglais})
            for (Trouvee const &t : Trouve(langue, texte, kCodes))
                EXPECT_TRUE(t.code == regles::kCodeMajusculeDebut || t.code == regles::kCodePronomI);
}

} // namespace
