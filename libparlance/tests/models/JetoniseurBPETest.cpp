/*
 * Checks the byte-pair tokeniser against small vocabularies, byte tables and merge files that the
 * tests write themselves, then against the shared test data. The helpers turn byte strings into
 * table symbols and merge lines, the fixture writes its three files once for the suite, and Cree
 * builds a tokeniser from them. DecoupeBPE runs one text through it and returns texts, intervals
 * and identifiers to compare. The last test cuts the words itself and compares the tokeniser, word
 * by word, with a plainly written merge loop that uses the same merge file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/models/JetoniseurBPE.h"
#include "libparlance/tests/fixture/DonneesJetoniseurs.h"

namespace {

using AnalyseNeuronale::Jeton;
using AnalyseNeuronale::JetoniseurBPE;
namespace dj = donneesjetoniseurs;

// The hand-made byte table of these tests: byte k stands for U+0100 + k, so that no
// symbol is a byte's own character.
char16_t OctetBPEManuel(unsigned char o)
{
    // Byte 0 is U+0100 and byte 255 is U+01FF. Each of these characters takes two bytes in UTF-8,
    // so a line of the table file is three bytes long with its line end.
    return static_cast<char16_t>(0x100 + o);
}

std::string TableOctetsBPEManuelle()
{
    std::string s;
    // Line k is the symbol of byte k. The counter is wider than a byte because an unsigned char
    // never reaches 256 and the loop would not end.
    for (unsigned o = 0; o < 256; ++o)
        s += to_string(nbk::ChaineN(OctetBPEManuel(static_cast<unsigned char>(o)))) + "\n";
    return s;
}

// The symbol of the UTF-8 bytes of a text, in the hand-made table, as UTF-8.
std::string SymboleBPE(std::string_view texte)
{
    // Works byte by byte, not by character: "é" is the bytes C3 A9 and becomes the two symbols
    // U+01C3 and U+01A9.
    std::string s;
    for (char c : texte)
        s += to_string(nbk::ChaineN(OctetBPEManuel(static_cast<unsigned char>(c))));
    return s;
}

// Merge lines that build each word from its first byte, left to right.
std::string FusionsMotsBPE(std::vector<std::string> const &mots)
{
    std::string lignes;
    std::vector<std::string> vues;
    for (std::string const &m : mots)
        for (std::size_t k = 1; k < m.size(); ++k) {
            // In symbols, "don" gives the line "d o" and then "do n"; a word of one byte gives
            // none.
            std::string const ligne = SymboleBPE(m.substr(0, k)) + " " + SymboleBPE(m.substr(k, 1)) + "\n";
            // A line already written is skipped and so keeps its first rank; written again, it
            // would take the later one.
            if (std::find(vues.begin(), vues.end(), ligne) == vues.end()) {
                vues.push_back(ligne);
                lignes += ligne;
            }
        }
    return lignes;
}

struct JetonsBPETest {
    std::vector<std::u16string> textes;
    std::vector<std::pair<int, int>> intervalles;
    std::vector<int> ids;
};

// Cuts a single text, hence the list at r[0]. With bornes, the sequence-start and sequence-end
// tokens stand around the others. The token texts are copied out because r ends with the function.
JetonsBPETest DecoupeBPE(AnalyseNeuronale::Jetoniseur const &j, std::u16string const &texte, bool bornes = false)
{
    AnalyseNeuronale::Jetoniseur::ListeJetons r;
    j.Jetonise(r, AnalyseNeuronale::Jetoniseur::Textes{nbk::ChaineN(texte)}, bornes);
    JetonsBPETest t;
    for (Jeton const &x : r[0]) {
        t.textes.emplace_back(x.Chaine().Prete());
        t.intervalles.emplace_back(x.Debut(), x.Fin());
        t.ids.push_back(x.Id());
    }
    return t;
}

// " don" comes before "don" so that its own merges rank first.
std::vector<std::string> const kMotsBPEManuels = {" don", "don", "'t", "'m", "you", "'re", "it",
                                              " b",   "abc", "123", "?!", "  ", "\xC3\xA9t\xC3\xA9"};

class BPEManuel : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string vocab = "<s>\n<pad>\n</s>\n<unk>\nI\nS\n!\n'\nx\ny\na\n";
        for (std::string const &m : kMotsBPEManuels)
            vocab += SymboleBPE(m) + "\n";
        vocab += SymboleBPE("'") + "\n" + SymboleBPE("t") + "\n\"\n";
        vocabulaire = dj::EcrisFichier("bpe-manuel-vocab.txt", vocab);
        octets = dj::EcrisFichier("bpe-manuel-octets.txt", TableOctetsBPEManuelle());
        // "été" holds "é" twice: its last merge joins "ét" and "é".
        fusions = dj::EcrisFichier("bpe-manuel-fusions.txt", FusionsMotsBPE(kMotsBPEManuels) + SymboleBPE("\xC3\xA9t") + " " +
                                                             SymboleBPE("\xC3\xA9") + "\n");
    }
    // Default arguments are evaluated at each call, so they see the paths that SetUpTestSuite has
    // stored. The three texts are the unknown token, the sequence start and the sequence end,
    // which is empty here.
    static JetoniseurBPE Cree(std::string const &v = vocabulaire, std::string const &f = fusions)
    {
        return JetoniseurBPE(dj::Chemin(v), false, dj::Chemin(octets), dj::Chemin(f), nbk::ChaineN(u"<unk>"),
                             nbk::ChaineN(u"<s>"), nbk::ChaineN(), 100);
    }
    // Static, because gtest makes a new fixture object for each test while the files are written
    // once for the suite.
    static inline std::string vocabulaire, octets, fusions;
};

TEST_F(BPEManuel, WordCutting)
{
    JetoniseurBPE const j = Cree();
    // Of several blanks before a word the last one joins the word and the others form a run of
    // their own: three blanks between "a" and "b" give a token of two blanks and then " b". A
    // contraction is kept together only in lower case; before "S" the apostrophe stands alone.
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::vector<std::u16string> jetons;
    } const kCas[] = {
        {"contraction t", u"don't", {u"don", u"'t"}},
        {"contraction m, one-byte word", u"I'm", {u"I", u"'m"}},
        {"contraction re", u"you're", {u"you", u"'re"}},
        {"capital after the apostrophe", u"it'S", {u"it", u"'", u"S"}},
        {"blank joins the next word", u"a b", {u"a", u" b"}},
        {"blank run", u"a   b", {u"a", u"  ", u" b"}},
        {"letters then digits", u"abc123", {u"abc", u"123"}},
        {"punctuation run", u"x?!y", {u"x", u"?!", u"y"}},
        {"blank at the end gives nothing", u"a ", {u"a"}},
        {"blank run at the end", u"a  ", {u"a", u"  "}},
        // The first blank is a one-byte word that the vocabulary lacks as itself.
        {"two blanks before a word", u"it  don", {u"it", u" don"}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(DecoupeBPE(j, c.texte).textes, c.jetons);
    }
}

TEST_F(BPEManuel, IntervalsAreInTheCallersText)
{
    JetoniseurBPE const j = Cree();
    // The guillemets become straight quotes, the no-break space a space; the
    // tokens keep the caller's positions.
    JetonsBPETest const t = DecoupeBPE(j, u"\u00AByou\u00BB\u00A0don\u2019t");
    EXPECT_EQ(t.textes, (std::vector<std::u16string>{u"\"", u"you", u"\"", u" don", u"'t"}));
    // Half-open ranges in UTF-16 units of the text as passed in. The no-break space at 5 belongs
    // to " don", which thus covers 5 to 9, and the curly apostrophe at 9 starts "'t".
    EXPECT_EQ(t.intervalles, (std::vector<std::pair<int, int>>{{0, 1}, {1, 4}, {4, 5}, {5, 9}, {9, 11}}));
    // Two apostrophes are one double quote: the tokens after them are one unit
    // further in the caller's text than in the normalised text.
    JetonsBPETest const d = DecoupeBPE(j, u"x''you");
    EXPECT_EQ(d.textes, (std::vector<std::u16string>{u"x", u"\"", u"you"}));
    EXPECT_EQ(d.intervalles, (std::vector<std::pair<int, int>>{{0, 1}, {1, 3}, {3, 6}}));
}

TEST_F(BPEManuel, FixedIdentifiersAndSequenceTokens)
{
    JetoniseurBPE const j = Cree();
    EXPECT_EQ(j.IdJetonPAD(), 1);
    EXPECT_EQ(j.IdJetonVirgule(), 6);
    // 1174 lies far beyond the 27 lines of this vocabulary, so it is a fixed number and not a line
    // that was looked up.
    EXPECT_EQ(j.JetonPointsDeSuspension().Id(), 1174);
    EXPECT_EQ(j.JetonPointsDeSuspension().Chaine(), nbk::ChaineN(u"\u2026"));
    EXPECT_EQ(j.IdJetonCLS(), 0);
    EXPECT_EQ(j.IdJetonInconnu(), 3);
    // No empty line in the vocabulary: the empty sequence-end text is added with 0.
    EXPECT_EQ(j.IdJetonSEP(), 0);
    JetonsBPETest const vide = DecoupeBPE(j, u"", true);
    EXPECT_EQ(vide.intervalles, (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}}));
    EXPECT_EQ(vide.ids, (std::vector<int>{0, 0}));
    EXPECT_EQ(vide.textes, (std::vector<std::u16string>{u"<s>", u""}));
    JetonsBPETest const avec = DecoupeBPE(j, u"it", true);
    // The end token has an empty interval at the text's length, (2, 2) after "it".
    EXPECT_EQ(avec.intervalles, (std::vector<std::pair<int, int>>{{0, 0}, {0, 2}, {2, 2}}));
    EXPECT_EQ(DecoupeBPE(j, u"it", false).intervalles.size(), 1u);

    // An empty line gives the sequence-end token its identifier (line 2 here).
    std::string const avecVide = dj::EcrisFichier("bpe-vide-vocab.txt", "<s>\n<unk>\n\nit\n");
    JetoniseurBPE const k = Cree(avecVide);
    EXPECT_EQ(k.IdJetonSEP(), 2);
    // "<sep>" takes the number of entries (4 lines here).
    EXPECT_EQ(k.JetonAId(nbk::ChaineN(u"<sep>")), 4);
    EXPECT_EQ(k.JetonAId(nbk::ChaineN(u"absent")), 1);
    EXPECT_EQ(k.JetonsAIds(nbk::ListeT<nbk::ChaineN>{nbk::ChaineN(u"it"), nbk::ChaineN(u"?")}),
              (std::vector<int>{3, 1}));
    // A line met again takes its last number.
    std::string const doublon = dj::EcrisFichier("bpe-doublon-vocab.txt", "<s>\nit\n<unk>\nit\n");
    EXPECT_EQ(Cree(doublon).JetonAId(nbk::ChaineN(u"it")), 3);
}

TEST_F(BPEManuel, SeparatorMarkers)
{
    JetoniseurBPE const j = Cree();
    int const idSep = j.JetonAId(nbk::ChaineN(u"<sep>"));
    // The marker takes five units in the caller's text, but its token has an empty interval at the
    // marker's start. What follows counts those five units: "it" after a leading marker covers 5
    // to 7, and the second of two markers sits at 5.
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::vector<std::u16string> jetons;
        std::vector<std::pair<int, int>> intervalles;
    } const kCas[] = {
        {"after punctuation", u"!<sep>", {u"!", u"<sep>"}, {{0, 1}, {1, 1}}},
        {"at the start", u"<sep>it", {u"<sep>", u"it"}, {{0, 0}, {5, 7}}},
        {"at the end after a blank", u"it <sep>", {u"it", u"<sep>"}, {{0, 2}, {3, 3}}},
        {"twice in a row", u"<sep><sep>", {u"<sep>", u"<sep>"}, {{0, 0}, {5, 5}}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        JetonsBPETest const t = DecoupeBPE(j, c.texte);
        EXPECT_EQ(t.textes, c.jetons);
        EXPECT_EQ(t.intervalles, c.intervalles);
        for (std::size_t k = 0; k < t.textes.size(); ++k) {
            if (t.textes[k] == u"<sep>") {
                EXPECT_EQ(t.ids[k], idSep);
            }
        }
    }
}

TEST_F(BPEManuel, IdentifiersOfSymbolsAndOneByteWords)
{
    JetoniseurBPE const j = Cree();
    // "qw" has no merge and its byte symbols are not in the vocabulary: identifier
    // 0 for each, not the unknown token's.
    JetonsBPETest const qw = DecoupeBPE(j, u"qw");
    EXPECT_EQ(qw.textes, (std::vector<std::u16string>{u"q", u"w"}));
    EXPECT_EQ(qw.ids, (std::vector<int>{0, 0}));
    // A one-byte word is looked up as itself; absent, it gives no token.
    EXPECT_TRUE(DecoupeBPE(j, u"w").textes.empty());
    // 10 is the line of the plain "a". The symbol of "a" has no line of its own, so a lookup
    // through the byte table would not have found it.
    EXPECT_EQ(DecoupeBPE(j, u"a").ids, (std::vector<int>{10}));
    // The lone apostrophe takes the vocabulary's "'".
    EXPECT_EQ(DecoupeBPE(j, u"it'S").ids[1], 7);
}

TEST_F(BPEManuel, HalfCharactersAndWholeCharacters)
{
    JetoniseurBPE const j = Cree();
    // "été" is merged whole: one token over the three characters.
    JetonsBPETest const ete = DecoupeBPE(j, u"\u00E9t\u00E9");
    // The five bytes C3 A9 74 C3 A9 start as five symbols. The first merge joins C3 and A9 at both
    // places, the next joins "é" and "t", and the pair of "ét" and "é" finishes the word.
    EXPECT_EQ(ete.textes, (std::vector<std::u16string>{u"\u00E9t\u00E9"}));
    EXPECT_EQ(ete.intervalles, (std::vector<std::pair<int, int>>{{0, 3}}));
    // "ê" has no merge: its two byte symbols, each a character of its value, both
    // inside the character's interval.
    JetonsBPETest const e = DecoupeBPE(j, u"\u00EA");
    EXPECT_EQ(e.textes, (std::vector<std::u16string>{u"\u00C3", u"\u00AA"}));
    for (auto const &[debut, fin] : e.intervalles) {
        EXPECT_GE(debut, 0);
        EXPECT_LE(fin, 1);
        EXPECT_LE(debut, fin);
    }
    nbk::MapPos positions;
    EXPECT_EQ(j.ByteEncodeMot(nbk::ChaineN(u"a\u00E9"), positions),
              nbk::ChaineN(std::u16string{OctetBPEManuel('a'), OctetBPEManuel(0xC3), OctetBPEManuel(0xA9)}));
    // A lone C3 is no complete UTF-8 sequence and is decoded as the character of its own value.
    // The four bytes of the next check are complete and become one character, a surrogate pair in
    // UTF-16.
    EXPECT_EQ(j.ByteDecodeMot(nbk::ChaineN(std::u16string{OctetBPEManuel(0xC3)})), nbk::ChaineN(u"\u00C3"));
    EXPECT_EQ(j.ByteDecodeMot(nbk::ChaineN(std::u16string{OctetBPEManuel(0xF0), OctetBPEManuel(0x9F),
                                                          OctetBPEManuel(0x98), OctetBPEManuel(0x80)})),
              nbk::ChaineN(u"\U0001F600"));
}

// Merges by rank, including rules whose merges make a pair of lower rank.
TEST(JetoniseurBPE, MergesByRank)
{
    std::string const octets = dj::EcrisFichier("bpe-rangs-octets.txt", TableOctetsBPEManuelle());
    std::string const vocab = dj::EcrisFichier("bpe-rangs-vocab.txt", "<s>\n<unk>\n");
    struct Cas {
        char const *nom;
        std::string fusions;
        std::u16string mot;
        std::vector<std::u16string> symboles;
    } const kCas[] = {
        {"lower line first", SymboleBPE("b") + " " + SymboleBPE("c") + "\n" + SymboleBPE("a") + " " + SymboleBPE("b") + "\n", u"abc",
         {u"a", u"bc"}},
        {"the other order", SymboleBPE("a") + " " + SymboleBPE("b") + "\n" + SymboleBPE("b") + " " + SymboleBPE("c") + "\n", u"abc",
         {u"ab", u"c"}},
        {"equal symbols left to right", SymboleBPE("a") + " " + SymboleBPE("a") + "\n", u"aaa", {u"aa", u"a"}},
        {"equal symbols twice", SymboleBPE("a") + " " + SymboleBPE("a") + "\n" + SymboleBPE("aa") + " " + SymboleBPE("aa") + "\n", u"aaaaa",
         {u"aaaa", u"a"}},
        // (ab, a) ranks before (a, b) but is made only by (a, b), which merges at
        // every place first.
        {"every place of a rank before the pairs it makes",
         SymboleBPE("ab") + " " + SymboleBPE("a") + "\n" + SymboleBPE("a") + " " + SymboleBPE("b") + "\n", u"abab",
         {u"ab", u"ab"}},
        {"a later duplicate takes the later rank",
         SymboleBPE("a") + " " + SymboleBPE("b") + "\n" + SymboleBPE("b") + " " + SymboleBPE("c") + "\n" + SymboleBPE("a") + " " + SymboleBPE("b") + "\n",
         u"abc", {u"a", u"bc"}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        std::string const f = dj::EcrisFichier("bpe-rangs-fusions.txt", c.fusions);
        JetoniseurBPE const j(dj::Chemin(vocab), false, dj::Chemin(octets), dj::Chemin(f), nbk::ChaineN(u"<unk>"),
                              nbk::ChaineN(u"<s>"), nbk::ChaineN(), 100);
        EXPECT_EQ(DecoupeBPE(j, c.mot).textes, c.symboles);
    }
}

TEST(JetoniseurBPE, DamagedFilesAreRefused)
{
    std::string const bonne = TableOctetsBPEManuelle();
    std::string const vocab = dj::EcrisFichier("bpe-mal-vocab.txt", "<s>\n<unk>\n");
    std::string const fusions = dj::EcrisFichier("bpe-mal-fusions.txt", SymboleBPE("a") + " " + SymboleBPE("b") + "\n");
    std::string const octets = dj::EcrisFichier("bpe-mal-octets.txt", bonne);
    // The table keeps its 256 lines, but U+0101 now stands for bytes 0 and 1 and U+0100 for none,
    // so counting lines would not reveal it.
    std::string doublon = bonne;
    doublon.replace(0, to_string(nbk::ChaineN(OctetBPEManuel(0))).size(),
                    to_string(nbk::ChaineN(OctetBPEManuel(1))));
    std::string const trop = bonne + "x\n";
    std::string const longue(2u << 20, 'a');
    // An empty field means the good file, so each case damages exactly one of the three. Cutting
    // three bytes off the good table removes its last line: a two-byte symbol and the line end.
    struct Cas {
        char const *nom;
        std::string vocabulaire, octets, fusions;
    } const kCas[] = {
        {"byte table of 255 lines", "", bonne.substr(0, bonne.size() - 3), ""},
        {"byte table of 257 lines", "", trop, ""},
        {"byte line of two characters", "", "ab\n" + bonne.substr(bonne.find('\n') + 1), ""},
        {"empty byte line", "", "\n" + bonne.substr(bonne.find('\n') + 1), ""},
        {"a character for two bytes", "", doublon, ""},
        {"merge line without a blank", "", "", SymboleBPE("ab") + "\n"},
        {"empty merge line", "", "", SymboleBPE("a") + " " + SymboleBPE("b") + "\n\n"},
        {"empty first symbol", "", "", " " + SymboleBPE("b") + "\n"},
        {"empty second symbol", "", "", SymboleBPE("a") + " \n"},
        {"line of 2 MiB", longue, "", ""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        std::string const v = c.vocabulaire.empty() ? vocab : dj::EcrisFichier("bpe-mal-v.txt", c.vocabulaire);
        std::string const o = c.octets.empty() ? octets : dj::EcrisFichier("bpe-mal-o.txt", c.octets);
        std::string const f = c.fusions.empty() ? fusions : dj::EcrisFichier("bpe-mal-f.txt", c.fusions);
        EXPECT_THROW(JetoniseurBPE(dj::Chemin(v), false, dj::Chemin(o), dj::Chemin(f), nbk::ChaineN(u"<unk>"),
                                   nbk::ChaineN(u"<s>"), nbk::ChaineN(), 100),
                     nbk::exceptions::TableNonValide);
    }
    EXPECT_THROW(JetoniseurBPE(dj::Chemin(vocab), false, dj::Chemin(octets), dj::Chemin((dj::Dossier() / "absent.txt").string()),
                               nbk::ChaineN(u"<unk>"), nbk::ChaineN(u"<s>"), nbk::ChaineN(), 100),
                 nbk::exceptions::OuvertureEchouee);
    // A 100-MB line is refused as soon as it passes the limit, never held whole.
    {
        std::ofstream f(dj::Dossier() / "bpe-enorme.txt", std::ios::binary);
        std::string const bloc(1u << 20, 'z');
        for (int i = 0; i < 100; ++i)
            f << bloc;
    }
    EXPECT_THROW(JetoniseurBPE(dj::Chemin((dj::Dossier() / "bpe-enorme.txt").string()), false, dj::Chemin(octets),
                               dj::Chemin(fusions), nbk::ChaineN(u"<unk>"), nbk::ChaineN(u"<s>"), nbk::ChaineN(), 100),
                 nbk::exceptions::TableNonValide);
    // Removed at once, so that 100 MiB do not stay in the test directory.
    std::filesystem::remove(dj::Dossier() / "bpe-enorme.txt");
    // Line ends: "\r\n" as "\n", a last line without "\n".
    std::string const crlf = dj::EcrisFichier("bpe-crlf-vocab.txt", "<s>\r\n<unk>\r\nit");
    JetoniseurBPE const j(dj::Chemin(crlf), false, dj::Chemin(octets), dj::Chemin(fusions), nbk::ChaineN(u"<unk>"),
                          nbk::ChaineN(u"<s>"), nbk::ChaineN(), 100);
    // The "\r" must not become part of an entry, or the plain texts would not be found under their
    // line numbers.
    EXPECT_EQ(j.JetonAId(nbk::ChaineN(u"<unk>")), 1);
    EXPECT_EQ(j.JetonAId(nbk::ChaineN(u"it")), 2);
    // Our own byte table is a bijection the reader takes.
    EXPECT_NO_THROW(JetoniseurBPE(dj::Chemin(vocab), false,
                                  dj::Chemin(dj::EcrisFichier("bpe-notre-octets.txt", JetoniseurBPE::OctetsTableOctets())),
                                  dj::Chemin(fusions), nbk::ChaineN(u"<unk>"), nbk::ChaineN(u"<s>"), nbk::ChaineN(), 100));
    // The built-in table differs from the hand-made one: "A" stands for itself, while the blank
    // becomes U+0120.
    EXPECT_EQ(JetoniseurBPE::CaractereOctet('A'), u'A');
    EXPECT_EQ(JetoniseurBPE::CaractereOctet(' '), u'\u0120');
}

// The Part's merge loop written plainly: the fast loop must give the same symbols.
std::vector<std::u16string> FusionsSimplesBPE(std::vector<std::u16string> symboles,
                                           std::map<std::pair<std::u16string, std::u16string>, int> const &rangs)
{
    // Each round gathers the neighbouring pairs, picks the one of lowest rank and joins it at all
    // its places before looking again. It ends when one symbol is left or no pair has a rank.
    while (symboles.size() > 1) {
        std::set<std::pair<std::u16string, std::u16string>> paires;
        for (std::size_t i = 1; i < symboles.size(); ++i)
            paires.insert({symboles[i - 1], symboles[i]});
        // The ranks in the map are negative, so 0 can mean that no pair has been found.
        int meilleur = 0;
        std::pair<std::u16string, std::u16string> choisie;
        for (auto const &p : paires) {
            auto const it = rangs.find(p);
            if (it != rangs.end() && it->second < meilleur) {
                meilleur = it->second;
                choisie = p;
            }
        }
        if (meilleur == 0)
            break;
        std::vector<std::u16string> nouveaux;
        // The step depends on the match: two symbols after a merge, one otherwise. Going left to
        // right without overlap, a, a, a becomes aa, a.
        for (std::size_t i = 0; i < symboles.size();) {
            if (i + 1 < symboles.size() && symboles[i] == choisie.first && symboles[i + 1] == choisie.second) {
                nouveaux.push_back(choisie.first + choisie.second);
                i += 2;
            } else {
                nouveaux.push_back(symboles[i++]);
            }
        }
        symboles = std::move(nouveaux);
    }
    return symboles;
}

TEST(JetoniseurBPE, FastMergeLoopMatchesThePlainOneOnTheManual)
{
    dj::Donnees const &d = dj::DonneesPartagees();
    JetoniseurBPE const j(dj::Chemin(d.bpe.vocabulaire), false, dj::Chemin(d.bpe.octets), dj::Chemin(d.bpe.fusions),
                          nbk::ChaineN(u"<unk>"), nbk::ChaineN(u"<s>"), nbk::ChaineN(), 100);
    std::map<std::pair<std::u16string, std::u16string>, int> rangs;
    {
        std::ifstream f(d.bpe.fusions);
        std::string ligne;
        for (int n = 0; std::getline(f, ligne); ++n) {
            std::size_t const p = ligne.find(' ');
            rangs[{std::u16string(dj::N(ligne.substr(0, p)).Prete()), std::u16string(dj::N(ligne.substr(p + 1)).Prete())}] =
                n - 2147483647 - 1;
        }
    }
    // An unreadable or empty file would leave no ranks, and the comparison would prove nothing.
    ASSERT_GT(rangs.size(), 100u);
    std::size_t mots = 0;
    for (std::string const &phrase : d.phrases) {
        std::size_t debut = 0;
        nbk::ChaineN const p = dj::N(phrase);
        std::u16string_view const v = p.Prete();
        while (debut < v.size()) {
            // A word here is one unit of whatever kind and the letters after it, so " don" stays
            // whole and each round moves on by at least one.
            std::size_t fin = debut + 1;
            while (fin < v.size() && UniCaractere::EstLettre(v[fin]))
                ++fin;
            AnalyseNeuronale::Jetoniseur::TexteNormalise const n(nbk::ChaineN(v.substr(debut, fin - debut)), false);
            nbk::ChaineN const &mot = n.texte;
            // Moved on before the skip below, which would otherwise repeat the same word for ever.
            debut = fin;
            nbk::MapPos positions;
            nbk::ChaineN const b = j.ByteEncodeMot(mot, positions);
            // A word of one symbol has nothing to merge and takes the direct vocabulary lookup
            // instead.
            if (b.Longueur() < 2)
                continue;
            std::vector<std::u16string> symboles;
            for (char16_t c : b.Prete())
                symboles.emplace_back(1, c);
            // The merged symbols are decoded back because the tokens carry decoded text.
            std::vector<std::u16string> attendus;
            for (std::u16string const &s : FusionsSimplesBPE(symboles, rangs))
                attendus.emplace_back(j.ByteDecodeMot(nbk::ChaineN(s)).Prete());
            AnalyseNeuronale::Jetoniseur::Jetons liste;
            // Called for the one word, so that the word cutting of Jetonise plays no part in the
            // comparison.
            j.JetoniseUnMot(liste, 0, n.texte, n.carte);
            std::vector<std::u16string> obtenus;
            for (Jeton const &x : liste)
                obtenus.emplace_back(x.Chaine().Prete());
            EXPECT_EQ(obtenus, attendus) << to_string(mot);
            ++mots;
        }
    }
    // Keeps the test from passing with few or no words compared.
    EXPECT_GT(mots, 1000u);
}

} // namespace
