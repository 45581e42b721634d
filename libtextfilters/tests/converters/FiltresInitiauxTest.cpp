// The initial filters: the user's tag pairs, the excluded strings and the e-mail
// quotations, through the real chain in both modes.

#include <gtest/gtest.h>

#include <memory>

#include "SoutienFiltres.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libtextfilters/converters/ConvertisseurBalises.h"
#include "libtextfilters/converters/ConvertisseurChainesExclues.h"
#include "libtextfilters/converters/ConvertisseurPourCourriels.h"

using namespace soutien;

namespace {

// Keeps the order of the vector, which counts: an opening and a closing tag form a pair when they
// stand at the same index of their two lists.
nbk::ListeC<ChaineN> ListeBalises(std::vector<std::u16string> const &v)
{
    nbk::ListeC<ChaineN> l;
    for (auto const &s : v)
        l.Ajoute(N(s));
    return l;
}

// Each string is passed as a bare pointer with no length, so a test string must not hold a zero
// character.
nbk::ListeT<UniChaine> ListeChaines(std::vector<std::u16string> const &v)
{
    nbk::ListeT<UniChaine> l;
    for (auto const &s : v)
        l.Ajoute(UniChaine(s.c_str()));
    return l;
}

// The masked intervals of the raw reports, and a check that each is a mask.
std::vector<I> Masques(ConvertisseurFiltre &c, std::u16string_view texte)
{
    // Intervals are kept in the order the converter reports them, and the tests compare that order
    // too. They are half-open: in a{{b}}c the mask {1, 6} takes positions 1 to 5 and leaves the c
    // at 6.
    std::vector<I> r;
    for (RapportBrut const &b : RapportsDe(c, texte).remplacements) {
        // A mask is a report with no replacement text. These checks do not stop the loop, so the
        // intervals are still collected and compared when one of them fails.
        EXPECT_TRUE(b.texte.empty());
        EXPECT_EQ(b.attributs, (nbk::MapPos::Attributs{false, false}));
        r.push_back(b.intervalle);
    }
    return r;
}

// What the chain gives in both modes; masking keeps the length.
void VerifieDeuxModes(ConvertisseurFiltre &c, std::u16string_view source, std::u16string_view remplacement,
                      std::u16string_view masquage)
{
    // Replacement mode drops a masked span, while masking mode puts one \a in place of each
    // character. With the mask {1, 6}, the seven characters of a{{b}}c become ac in the first mode
    // and a, five \a, c in the second.
    EXPECT_EQ(Interne(c, source, kRemplacement), remplacement);
    std::u16string const m = Interne(c, source, kMasquage);
    EXPECT_EQ(m, masquage);
    // Also guards the expected string: a case written with one \a too many or too few cannot pass.
    EXPECT_EQ(m.size(), source.size());
}

} // namespace

TEST(ConvertisseurBalises, MasksEachPairThroughItsFirstClosingTag)
{
    struct Cas {
        char const *nom;
        std::vector<std::u16string> ouvrantes, fermantes;
        std::u16string texte;
        std::vector<I> masques;
    };
    // In the list order case, < comes first and takes position 0, then its own > at 3 ends the
    // mask at 4; the << pair would have ended at 5. In the case with a nested opening, the first
    // }} stands at 7 and 8, so the mask ends at 9 and the rest, c}}, is plain text.
    std::vector<Cas> const cas = {
        {"pair", {u"{{"}, {u"}}"}, u"a{{b}}c", {{1, 6}}},
        {"no closing tag", {u"{{"}, {u"}}"}, u"a{{b", {}},
        {"same string both ways", {u"$$"}, {u"$$"}, u"$$x$$", {{0, 5}}},
        {"first pair in list order wins", {u"<", u"<<"}, {u">", u">>"}, u"<<a>>b", {{0, 4}}},
        {"tags inside a masked span are not read", {u"[", u"("}, {u"]", u")"}, u"[(]x)", {{0, 3}}},
        {"the first closing tag ends the pair", {u"{{"}, {u"}}"}, u"{{a {{b}}c}}", {{0, 9}}},
        {"an opening tag with no closing tag after it stays", {u"{{"}, {u"}}"}, u"b}} {{a", {}},
        {"extra opening tags are unused", {u"<", u"["}, {u">"}, u"[x]<y>", {{3, 6}}},
        {"case counts", {u"<B>"}, {u"</B>"}, u"<b>x</b><B>y</B>", {{8, 16}}},
        {"an empty tag pairs with nothing", {u"", u"{"}, {u"}", u"}"}, u"a{b}", {{1, 4}}},
        {"several pairs", {u"{{"}, {u"}}"}, u"{{a}} b {{c}}", {{0, 5}, {8, 13}}},
        {"empty lists", {}, {}, u"{{a}}", {}},
        {"empty text", {u"{"}, {u"}"}, u"", {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The lists are temporaries that are gone once this declaration ends, and a new filter for
        // each case keeps one case from acting on the next.
        ConvertisseurBalises filtre(ListeBalises(c.ouvrantes), ListeBalises(c.fermantes));
        EXPECT_EQ(Masques(filtre, c.texte), c.masques);
    }
}

// The lists live on the heap so that reset() destroys them before the first conversion; a filter
// holding references to them would then read freed memory.
TEST(ConvertisseurBalises, KeepsItsOwnCopyOfTheLists)
{
    auto ouvrantes = std::make_unique<nbk::ListeC<ChaineN>>(ListeBalises({u"{{"}));
    auto fermantes = std::make_unique<nbk::ListeC<ChaineN>>(ListeBalises({u"}}"}));
    ConvertisseurBalises filtre(*ouvrantes, *fermantes);
    ouvrantes.reset();
    fermantes.reset();
    VerifieDeuxModes(filtre, u"a{{b}}c", u"ac", u"a\a\a\a\a\ac");
    Conversion const c = Convertis(filtre, u"a{{b}}c", kRemplacement);
    // In the internal text ac, the c is at 1 to 2. The correction must land at position 6 of the
    // source, past the dropped span, and leave the tags as they were.
    EXPECT_EQ(CorrigeSource(c, 1, 2, u"C"), u"a{{b}}C");
}

// Looking again for a closing tag from each of the 200,000 openings would cost about 4×10^10
// steps, so one failed search has to serve for the later ones. The assertion covers the masks; a
// quadratic search would show in the running time.
TEST(ConvertisseurBalises, StaysLinearOnManyUnclosedTags)
{
    std::u16string texte;
    for (int i = 0; i < 200000; ++i)
        texte += u"{{";
    ConvertisseurBalises filtre(ListeBalises({u"{{"}), ListeBalises({u"}}"}));
    EXPECT_TRUE(Masques(filtre, texte).empty());
}

TEST(ConvertisseurChainesExclues, MasksEveryOccurrenceJoined)
{
    // The strings in vigimel count only when courriel is true, and they are trimmed and matched
    // across apostrophe variants. Those in exclues are compared exactly in both settings.
    struct Cas {
        char const *nom;
        std::vector<std::u16string> exclues, vigimel;
        bool courriel;
        std::u16string texte;
        std::vector<I> masques;
    };
    // Overlapping or touching finds give one mask: abc at 1 to 4 and cde at 3 to 6 become {1, 6}.
    // In aaa, the search for aa resumes after the first find, hence {0, 2} and not {0, 3}. A \n in
    // a string also matches \r\n in the text, which makes that mask one character longer.
    std::vector<Cas> const cas = {
        {"occurrences in a row join", {u"ab"}, {}, false, u"abab", {{0, 4}}},
        {"two strings that overlap", {u"abc", u"cde"}, {}, false, u"xabcdex", {{1, 6}}},
        {"two strings that touch", {u"ab", u"cd"}, {}, false, u"abcd", {{0, 4}}},
        {"one string never overlaps itself", {u"aa"}, {}, false, u"aaa", {{0, 2}}},
        {"apart", {u"Brenmar"}, {}, false, u"Brenmar et Brenmar", {{0, 7}, {11, 18}}},
        {"user strings compare exactly", {u"l'eau"}, {}, true, u"l\u2019eau", {}},
        {"e-mail strings ignore typographic variants", {}, {u" l'eau "}, true, u"de l\u2019eau", {{3, 8}}},
        {"e-mail strings ignored outside e-mails", {}, {u"eau"}, false, u"eau", {}},
        {"case counts", {u"Eau"}, {}, false, u"eau", {}},
        {"empty string finds nothing", {u""}, {}, false, u"abc", {}},
        {"string longer than the text", {u"abcd"}, {}, false, u"abc", {}},
        {"Windows line breaks", {u"a\nb"}, {}, false, u"x a\r\nb", {{2, 6}}},
        {"a string already written with \\r\\n", {u"a\r\nb"}, {}, false, u"x a\r\nb", {{2, 6}}},
        {"bare line breaks stay bare", {u"a\nb"}, {}, false, u"a\nb", {{0, 3}}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ConvertisseurChainesExclues filtre(ListeChaines(c.exclues), ListeChaines(c.vigimel), c.courriel, false);
        EXPECT_EQ(Masques(filtre, c.texte), c.masques);
        // The same object converts twice, so whatever the first run prepares, such as widened line
        // breaks, must not be applied again.
        EXPECT_EQ(Masques(filtre, c.texte), c.masques) << "a second conversion gives the same masks";
    }
}

TEST(ConvertisseurChainesExclues, KeepsItsOwnCopyAndLeavesTheCallersLists)
{
    auto exclues = std::make_unique<nbk::ListeT<UniChaine>>(ListeChaines({u"a\nb"}));
    auto vigimel = std::make_unique<nbk::ListeT<UniChaine>>(ListeChaines({u" c "}));
    ConvertisseurChainesExclues filtre(*exclues, *vigimel, true, true);
    // The c is found at the end of the text, where no blank follows it, so the string " c " must
    // have been trimmed.
    EXPECT_EQ(Masques(filtre, u"a\r\nb c"), (std::vector<I>{{0, 4}, {5, 6}}));
    // These two checks have to come before the resets below, which destroy the lists.
    EXPECT_EQ(U(T((*exclues)[0])), u"a\nb") << "the caller's string is not widened";
    EXPECT_EQ(U(T((*vigimel)[0])), u" c ") << "nor trimmed";
    exclues.reset();
    vigimel.reset();
    VerifieDeuxModes(filtre, u"x a\r\nb c", u"x  ", u"x \a\a\a\a \a");
    EXPECT_EQ(CorrigeSource(Convertis(filtre, u"x a\r\nb c", kRemplacement), 0, 1, u"y"), u"y a\r\nb c");
}

TEST(ConvertisseurChainesExclues, ParallelPathGivesTheSequentialMasks)
{
    std::u16string texte;
    while (texte.size() <= ConvertisseurChainesExclues::kSeuilCalculParallele)
        texte += u"Le projet Brenmar de Quorvel, Brenmar et l\u2019outil. ";
    // The strings overlap on purpose: "et Bren" runs from "projet" into "Brenmar", and "l'outil"
    // contains "outil". Joining is thus tested on the parallel path as well.
    std::vector<std::u16string> const exclues = {u"Brenmar", u"Quorvel", u"et Bren", u"outil"};
    ConvertisseurChainesExclues parallele(ListeChaines(exclues), ListeChaines({u"l'outil"}), true, true);
    ConvertisseurChainesExclues sequentiel(ListeChaines(exclues), ListeChaines({u"l'outil"}), true, false);
    std::vector<I> const attendus = Masques(sequentiel, texte);
    // Keeps the comparison from passing on two empty lists. The sentence is 50 characters long and
    // gives four joined masks, well above the one per 50 characters asked for here.
    EXPECT_GT(attendus.size(), texte.size() / 50);
    EXPECT_EQ(Masques(parallele, texte), attendus);
}

TEST(ConvertisseurPourCourriels, MasksQuotationMarksOrQuotedLines)
{
    struct Cas {
        char const *nom;
        bool exclus;
        std::u16string texte;
        std::vector<I> masques;
    };
    // A mark counts only as the first character of a line. In "> > mot" the run covers both marks
    // and the blank between them, {0, 3}, and leaves the blank before the word. With exclus the
    // mask goes to the end of the line but leaves out the line break, \r included.
    std::vector<Cas> const cas = {
        {"marks only", false, u"> > mot", {{0, 3}}},
        {"whole line", true, u"> > mot", {{0, 7}}},
        {"whole line without its line break", true, u"a\n> b\nc", {{2, 5}}},
        {"a space before the mark", false, u" > mot", {}},
        {"bar as a mark", false, u"|| x", {{0, 2}}},
        {"marks inside a line stay", false, u"a > b | c", {}},
        {"the run stops at a line break", false, u">\n>x", {{0, 1}, {2, 3}}},
        {"each quoted line", true, u">a\r\n>b", {{0, 2}, {4, 6}}},
        {"empty quoted line", true, u">\n>", {{0, 1}, {2, 3}}},
        {"carriage return alone ends a line", false, u"a\r>b", {{2, 3}}},
        {"empty text", false, u"", {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ConvertisseurPourCourriels filtre(c.exclus);
        EXPECT_EQ(Masques(filtre, c.texte), c.masques);
    }
}

TEST(ConvertisseurPourCourriels, QuotedTextStaysOutOfCorrections)
{
    // With false, only the marks are masked, so the quoted words stay in the internal text and can
    // still be corrected; the marks come back untouched in the source.
    ConvertisseurPourCourriels filtre(false);
    VerifieDeuxModes(filtre, u"Bonjour\n> > citaton\nfin", u"Bonjour\n citaton\nfin",
                     u"Bonjour\n\a\a\a citaton\nfin");
    Conversion const c = Convertis(filtre, u"Bonjour\n> > citaton\nfin", kRemplacement);
    EXPECT_EQ(CorrigeMot(c, u"citaton", u"citation"), u"Bonjour\n> > citation\nfin");
}
