/*
 * Asks EstFinDePhrase whether a sentence ends at one given character, passing the start of the
 * search, the position, the end of the text, the start of the text and the index where the
 * sentence begins, or -1 when that is not known. The first test runs a table of short texts, one
 * position each, and the next varies that index alone. The last two sweep positions and search
 * starts: one expects false at plain blanks, the other ignores the answers and only exercises
 * memory access. The first argument is null in every call, so the answers rest on the characters
 * alone.
 */
#include "libparlance/text/FinDePhrase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "libcorekit/strings/UniCaractere.h"

namespace {

using finphrase::EstFinDePhrase;

// One row of the table: a text, the place to test in it, and the answer expected there. The row
// also works as a small example of the rule its name points to.
struct CasFin {
    char const *nom;
    std::u16string texte;
    // The tested position is the first occurrence of marque at or after depuis.
    std::u16string marque;
    // Needed when the wanted mark is not the first of its kind. In "Non !! dit-il." the value 5
    // skips the mark at index 4, so the second one is tested.
    std::size_t depuis;
    bool attendu;
};

// The boundary test at one position, for the rules the corpus of the cutter
// reaches least.
TEST(FinDePhraseRegles, OnePositionAtATime)
{
    // Many rows come in pairs that differ in one feature, so a change of rule shows up as one row
    // of a pair failing. After "oui. »" a lowercase word still leaves an end at the guillemet, but
    // without the point inside there is none. In "En 50 av. J.-C. Rome régnait." the point at
    // index 8 ends nothing, while searching from 12 finds the one at 14, which does end the
    // sentence before a capital.
    CasFin const cas[] = {
        {"finDuTexte", u"abc", u"", 3, true},
        {"joint", u"fin.\u2060Suite", u".", 0, false},
        {"tabulationDansLaLigne", u"Nom\tPrénom", u"\t", 0, true},
        {"indentation", u"Titre\n\tLe texte", u"\t", 0, false},
        {"grandEcart", u"Nom    Prénom", u" ", 0, true},
        {"caracteresDeControle", u"fin\u0006\u0006Suite", u"\u0006", 0, true},
        {"referenceCrochets", u"Le texte. [12][13] Suite", u"]", 0, true},
        {"referenceSuivieMinuscule", u"Le texte. [12] suite", u"]", 0, false},
        {"referenceApresPoint", u"Le texte.[12] Suite", u".", 0, true},
        {"parentheseNumeroteeApresPoint", u"Le texte. (3) Suite", u".", 0, true},
        {"parentheseApresPoint", u"Il part. (Enfin.)", u".", 0, true},
        {"fermantApresPoint", u"Il dit « oui. » Puis rien.", u"»", 0, true},
        {"fermantPuisMinuscule", u"Il dit « oui. » puis rien.", u"»", 0, true},
        {"fermantSansPoint", u"Il dit « oui » puis rien.", u"»", 0, false},
        {"smiley", u"Super ;) On y va.", u")", 0, true},
        {"doubleTiret", u"Il part. -- Elle reste.", u".", 0, true},
        {"tiretApresPointCapitale", u"Voilà la fin.- Ensuite rien.", u"-", 0, true},
        {"separateurRepete", u"Paris - Lyon - Nice - Marseille", u"-", 0, true},
        {"separateurUnique", u"Paris - Lyon est loin", u"-", 0, false},
        {"etoile", u"Fin.* Suite", u"*", 0, true},
        {"pointVirguleFinDeLigne", u"la liste;\nla suite", u";", 0, true},
        {"pointVirguleDansLaLigne", u"la liste; la suite", u";", 0, false},
        {"pointVirguleNumeroteEntreParentheses", u"les cas (1;\n2) connus", u";", 0, false},
        {"pointVirguleNumeroteSansParenthese", u"les cas 1;\n2 connus", u";", 0, true},
        {"guillemetOuvrantApresPoint", u"Il part.\u201C Suite\u201D", u"\u201C", 0, true},
        {"guillemetOuvrantApresQuestion", u"Il part ?\u201C suite", u"\u201C", 0, false},
        {"lettre", u"abc def", u"b", 0, false},
        {"pointFinal", u"Il part.", u".", 0, true},
        {"questionsRepetees", u"Quoi ?? Oui.", u"?", 0, false},
        {"questionEtSymbole", u"Quoi ?= oui", u"?", 0, false},
        {"tiretApresQuestion", u"Quoi ? - Oui.", u"?", 0, true},
        {"tiretApresQuestionMinuscule", u"Quoi ? - oui.", u"?", 0, false},
        {"tiretColleApresPoint", u"fin.-Suite", u".", 0, false},
        {"virguleApresPoint", u"etc., et la suite", u".", 0, false},
        {"guillemetFermantApresRetour", u"Il dit\n» Suite", u"\n", 0, true},
        {"ouvrantApresPoint", u"Il part. (voir plus loin)", u".", 0, true},
        {"pronomComplement", u"Viens-tu ? me dit-il.", u"?", 0, false},
        {"elisionApresQuestion", u"Tu viens ? s'écria-t-il.", u"?", 0, false},
        {"questionPuisOuvrant", u"Tu viens ? (dit-il)", u"?", 0, true},
        {"exclamationDouble", u"Non !! dit-il.", u"!", 5, true},
        {"extensionApresPoint", u"le fichier rapport.doc est là", u".", 0, false},
        {"extensionApresExclamation", u"Voir rapport! .doc", u"!", 0, false},
        {"anneeSansEspace", u"Né en 1963.1964 Il part", u".", 0, true},
        {"nombreSansEspace", u"Voir fig.2 Il part", u".", 0, false},
        {"minutesSecondes", u"Il a couru 3 min. 20 s pour finir.", u".", 0, false},
        {"phD", u"Il est Ph. D. depuis 1990.", u".", 0, false},
        {"jesusChrist", u"En 50 av. J.-C. Rome régnait.", u".", 12, true},
        {"avantJesusChrist", u"En 50 av. J.-C. Rome régnait.", u".", 0, false},
        {"pointEtDeuxEspaces", u"Dr.  Smith vint.", u".", 0, true},
        {"virguleApresPointEtEspace", u"etc. , et puis", u".", 0, false},
        {"motPointFinalEtRetour", u"12 mm.\nsuite", u".", 0, false},
        {"motPointFinal", u"12 mm. Suite", u".", 0, true},
        {"numeroAvantLettre", u"Voir la page A. Elle dit tout.", u".", 0, true},
        {"lettreI", u"Le type I. Il marche.", u".", 0, true},
        {"initialeMilieuI", u"Charles I. Dupont vint.", u".", 0, false},
        {"madame", u"Me. Dupont vint.", u".", 0, false},
        {"ie", u"Un cas, i.e. Un autre.", u".", 6, false},
        {"postScriptum", u"Fin. P.S. Merci.", u".", 7, false},
        {"succursale", u"Montréal, succ. Centre-ville.", u".", 0, false},
        {"motOuvrantApresAbreviation", u"Il vit ave. Il part.", u".", 0, true},
        {"abreviationNombre", u"Le tél. 555-1234 suit.", u".", 0, false},
        {"abreviationReference", u"Voir fig. 3 et suivantes.", u".", 0, false},
        {"url", u"Le site www.exemple.com ouvre.", u".", 0, false},
        {"domaine", u"Allez sur exemple.com maintenant.", u".", 0, false},
    };
    for (CasFin const &c : cas) {
        SCOPED_TRACE(c.nom);
        // With an empty marque the position is depuis itself. The row finDuTexte uses this to ask
        // about index 3 of "abc", which equals fin: the end of the text counts as the end of a
        // sentence.
        std::size_t const i = c.marque.empty() ? c.depuis : c.texte.find(c.marque, c.depuis);
        // A mark missing from its text would give npos, and t + npos would be no valid pointer.
        // The assertion leaves the test at once, so the rows after it are not run.
        ASSERT_NE(i, std::u16string::npos);
        char16_t const *t = c.texte.data();
        char16_t const *fin = t + c.texte.size();
        // The search start and the text start are the same pointer and the index is 0, because
        // each row's text is taken as beginning its own sentence.
        EXPECT_EQ(EstFinDePhrase(nullptr, t, t + i, fin, t, 0), c.attendu);
    }
}

// A title in capitals before a dash ends at the dash only when the caller gives
// the sentence's first index, since the title must begin the sentence.
TEST(FinDePhraseRegles, TitleBeforeADashNeedsTheSentenceStart)
{
    std::u16string const texte = u"INTRODUCTION - le texte commence ici.";
    char16_t const *t = texte.data();
    // The twelve letters and one space put the dash at index 13. The two calls below differ only
    // in the last argument, 0 against -1, so the change of answer comes from knowing where the
    // sentence begins.
    char16_t const *tiret = t + texte.find(u'-');
    char16_t const *fin = t + texte.size();
    EXPECT_TRUE(EstFinDePhrase(nullptr, t, tiret, fin, t, 0));
    EXPECT_FALSE(EstFinDePhrase(nullptr, t, tiret, fin, t, -1));
    // A Roman numeral is no title: "IV - le texte" goes on.
    std::u16string const romain = u"IV - le texte commence ici.";
    char16_t const *r = romain.data();
    // The offset 3 is the dash: two letters and a space come before it. The index 0 is given here
    // too, so the refusal comes from the numeral and not from an unknown start.
    EXPECT_FALSE(EstFinDePhrase(nullptr, r, r + 3, r + romain.size(), r, 0));
    // Lowercase before the dash: no title.
    std::u16string const minuscules = u"Introduction - le texte.";
    char16_t const *m = minuscules.data();
    EXPECT_FALSE(EstFinDePhrase(nullptr, m, m + 13, m + minuscules.size(), m, 0));
}

// The cutter passes over, without asking, every blank that is not a tab and
// does not begin four blanks: no rule may end a sentence at one, whatever
// stands around it.
TEST(FinDePhraseRegles, ABlankEndsNothingUnlessATabOrFourBlanksBeginThere)
{
    // The texts put blanks beside points, dashes, guillemets, line ends and control characters,
    // the places where a rule for a neighbouring mark could wrongly fire on the blank itself.
    std::u16string const textes[] = {
        u"Il part. Suite", u"Il part.  Suite", u"Dr.  Smith vint.", u"Nom   Prénom", u"Nom    Prénom",
        u"Il dit\u00A0: « oui\u202F» . Puis", u"fin.\u2009Suite \u2060 la", u"fin. \nSuite", u"Titre\n  \n Le texte",
        u"fin.   ", u"Quoi ? - Oui. ", u"etc. , et puis", u"Il part. (Enfin.) ", u"- a - b - c", u"   \t  ",
        u"INTRODUCTION - le texte", u"la liste; \nla suite", u"\u0006 \u0006 Suite", u"[12] Suite",
    };
    for (std::u16string const &texte : textes) {
        // Narrows each UTF-16 unit to one char, which garbles accents. That is acceptable because
        // the string only labels a failure.
        SCOPED_TRACE(std::string(texte.begin(), texte.end()));
        char16_t const *t = texte.data();
        char16_t const *fin = t + texte.size();
        for (std::size_t q = 0; q < texte.size(); ++q) {
            char16_t const *p = t + q;
            // The bound is tested first, so p[3] is read only when it exists. In "Nom    Prénom"
            // the blank at index 3 begins four blanks and is skipped, but the one at 4 has a
            // letter at p[3] and is tested. In "fin.   " only three blanks remain, so none of them
            // is skipped.
            bool const quatre = q + 3 < texte.size() && UniCaractere::EstEspace(p[1]) &&
                                UniCaractere::EstEspace(p[2]) && UniCaractere::EstEspace(p[3]);
            if (*p == u'\t' || !UniCaractere::EstEspace(*p) || quatre)
                continue;
            // The search start moves up to the blank itself but never past it, so the result must
            // hold however much of the text before the blank the rules are allowed to see.
            for (std::size_t debut = 0; debut <= q; ++debut) {
                EXPECT_FALSE(EstFinDePhrase(nullptr, t + debut, p, fin, t, int(debut))) << q << " from " << debut;
                EXPECT_FALSE(EstFinDePhrase(nullptr, t + debut, p, fin, t, -1)) << q << " from " << debut;
            }
        }
    }
}

// Every walk stays inside the text: each position of damaged and cut texts is
// tested, from every search start, with the text held in a buffer of its own
// size so that the sanitizer sees a read past either end.
TEST(FinDePhraseRegles, StaysInsideTheTextAtEveryPosition)
{
    std::u16string const textes[] = {
        u".", u"...", u"\u2026", u"\r", u"\r\n", u"\n\n", u"[1]", u"[12", u"(1;", u";\n", u"«", u"»",
        u"\"", u"'", u"\u201C", u"\u201E\u201C", u"-- A", u"M.", u"a.b", u"J.-C.", u"av. J.-C.", u"min. 3 s",
        u"Ph. D.", u"(\u2026)", u"(...)", u"?-", u"!-A", u"\u0006\u0006", u"    ", u"\t", u"1963.1964",
        u"www.a.fr", u"Il dit ?\u201C", u"Quoi ? dit-il", u"Ah ! oui", u"Fin.Début", u"- a - b - c",
        u"INTRO - le", u"Le 1er; \n", u"(1; 2;\n3)", u"P.S", u"i.e", u"12 h.", u"3 m.", u"fig.", u"A. B. C.",
    };
    for (std::u16string const &texte : textes) {
        SCOPED_TRACE(std::string(texte.begin(), texte.end()));
        // Holds exactly texte.size() units with no terminator. A std::u16string keeps a null after
        // its last character, so reading one unit too far there would go unnoticed.
        auto tampon = std::make_unique<char16_t[]>(texte.size());
        std::copy(texte.begin(), texte.end(), tampon.get());
        char16_t const *t = tampon.get();
        char16_t const *fin = t + texte.size();
        // The position runs up to and including texte.size(), so fin itself is asked about and
        // must not be read. The results are thrown away: only the reads matter here, and the
        // answers have their own tests above.
        for (std::size_t debut = 0; debut < texte.size(); ++debut)
            for (std::size_t q = debut; q <= texte.size(); ++q) {
                (void)EstFinDePhrase(nullptr, t + debut, t + q, fin, t, int(debut));
                (void)EstFinDePhrase(nullptr, t + debut, t + q, fin, t, -1);
            }
    }
}

} // namespace
