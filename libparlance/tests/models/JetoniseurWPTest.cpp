/*
 * Tests the WordPiece tokenizer on small vocabularies written byte by byte, so that each expected
 * identifier is simply a string's place in the list. CreeWordpieceManuel builds the tokenizer and
 * CoupeWordpiece turns its result into plain vectors of texts, intervals and identifiers for the
 * comparisons. The tests go from the cutting rules to case, missing tokens, the word length limit
 * and damaged files. The last one compares the direct index with the virtual lookup, by way of two
 * subclasses that override JetonAId.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/models/JetoniseurWP.h"
#include "libparlance/tests/fixture/DonneesJetoniseurs.h"

namespace {

using AnalyseNeuronale::Jeton;
using AnalyseNeuronale::Jetoniseur;
using AnalyseNeuronale::JetoniseurWordpiece;
namespace dj = donneesjetoniseurs;

// The vocabulary file written byte by byte: two Elias counts (0x80 | n below 128),
// then each string in UTF-8 with a zero byte after it.
std::string VocabulaireWordpieceManuel(std::vector<std::string> const &chaines)
{
    std::string s;
    // The same count is written twice because the format starts with two. For the 27 strings
    // below, 0x80 | 27 gives the byte 0x9B.
    s += static_cast<char>(0x80 | chaines.size());
    s += static_cast<char>(0x80 | chaines.size());
    for (std::string const &c : chaines) {
        s += c;
        // The zero ends the last string too, so a file without its final byte is incomplete.
        s += '\0';
    }
    return s;
}

std::vector<std::string> const kVocabulaireWordpieceManuel = {
    "[PAD]", "[UNK]", "[CLS]", "[SEP]", "jou", "##er", "l", "'", "arbre", "paris", "Paris", ",", "\xE2\x80\xA6",
    "\"", "a", "##a", "oui", "<sep>", "mot", "suite", "12e", "12", "e", "si\xC3\xA8" "cle", "!", "x", "##y"};

JetoniseurWordpiece CreeWordpieceManuel(bool minuscules)
{
    // Static, so the file is written at the first call only; the tokenizers with and without
    // lower-casing read the same one.
    static std::string const chemin = dj::EcrisFichier("wp-manuel.bin", VocabulaireWordpieceManuel(kVocabulaireWordpieceManuel));
    return JetoniseurWordpiece(dj::Chemin(chemin), minuscules, nbk::ChaineN(u"[UNK]"), nbk::ChaineN(u"[CLS]"),
                               nbk::ChaineN(u"[SEP]"), 100);
}

// Three parallel lists: the same index gives one token's text, its start and end in the text
// given, and its identifier.
struct PiecesWordpiece {
    std::vector<std::u16string> textes;
    std::vector<std::pair<int, int>> intervalles;
    std::vector<int> ids;
};

// Here the sequence tokens are left out unless asked for, so the expected lists hold only what the
// text itself gives.
PiecesWordpiece CoupeWordpiece(Jetoniseur const &j, std::u16string const &texte, bool bornes = false)
{
    Jetoniseur::ListeJetons r;
    j.Jetonise(r, Jetoniseur::Textes{nbk::ChaineN(texte)}, bornes);
    PiecesWordpiece p;
    for (Jeton const &x : r[0]) {
        // The text is copied into a string because the tokens go away with r when the function
        // returns.
        p.textes.emplace_back(x.Chaine().Prete());
        p.intervalles.emplace_back(x.Debut(), x.Fin());
        p.ids.push_back(x.Id());
    }
    return p;
}

TEST(JetoniseurWordpiece, LongestPiecesAndPunctuation)
{
    JetoniseurWordpiece const j = CreeWordpieceManuel(false);
    // Intervals are in the caller's text, even where normalisation changes its length: in
    // "l''arbre" the pair at 1 to 3 is one quote. One missing piece loses the whole word: "xz" has
    // "x" but no "##z", so [UNK] covers 0 to 2. The separator marker gives an empty interval at
    // its own start: in "a <sep>a!<sep>" the markers start at 2 and 9, hence {2, 2} and {9, 9}.
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::vector<std::u16string> jetons;
        std::vector<std::pair<int, int>> intervalles;
    } const kCas[] = {
        {"longest piece then ##", u"x jouer", {u"x", u"jou", u"##er"}, {{0, 1}, {2, 5}, {5, 7}}},
        {"apostrophe is punctuation", u"l'arbre", {u"l", u"'", u"arbre"}, {{0, 1}, {1, 2}, {2, 7}}},
        {"typographic apostrophe keeps its place", u"l\u2019arbre", {u"l", u"'", u"arbre"}, {{0, 1}, {1, 2}, {2, 7}}},
        {"case counts without the flag", u"Paris", {u"Paris"}, {{0, 5}}},
        {"a part without a piece: the whole word unknown", u"xz jouz", {u"[UNK]", u"[UNK]"}, {{0, 2}, {3, 7}}},
        {"blank runs give nothing", u"a \t\u00A0  a", {u"a", u"a"}, {{0, 1}, {6, 7}}},
        {"guillemets carry their own positions", u"\u00AB\u00A0oui\u00A0\u00BB", {u"\"", u"oui", u"\""},
         {{0, 1}, {2, 5}, {6, 7}}},
        {"two apostrophes are one quote", u"l''arbre", {u"l", u"\"", u"arbre"}, {{0, 1}, {1, 3}, {3, 8}}},
        {"no blank removal here", u"mot , suite", {u"mot", u",", u"suite"}, {{0, 3}, {4, 5}, {6, 11}}},
        {"digits and letters are one word", u"12e", {u"12e"}, {{0, 3}}},
        {"separator marker", u"a <sep>a!<sep>", {u"a", u"<sep>", u"a", u"!", u"<sep>"},
         {{0, 1}, {2, 2}, {7, 8}, {8, 9}, {9, 9}}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        PiecesWordpiece const p = CoupeWordpiece(j, c.texte);
        EXPECT_EQ(p.textes, c.jetons);
        EXPECT_EQ(p.intervalles, c.intervalles);
    }
}

TEST(JetoniseurWordpiece, CaseFoldingAndIdentifiers)
{
    JetoniseurWordpiece const j = CreeWordpieceManuel(true);
    // PiecesWordpiece are looked up lower-cased and keep that form; punctuation as written.
    PiecesWordpiece const p = CoupeWordpiece(j, u"Paris, XY", true);
    EXPECT_EQ(p.textes, (std::vector<std::u16string>{u"[CLS]", u"paris", u",", u"x", u"##y", u"[SEP]"}));
    // The vocabulary has both "paris" at 9 and "Paris" at 10; lower-casing must lead to 9. "XY"
    // becomes "x" and "##y", 25 and 26.
    EXPECT_EQ(p.ids, (std::vector<int>{2, 9, 11, 25, 26, 3}));
    // The intervals still point at the capitals in the text given. The closing token has an empty
    // interval at 9, the length of "Paris, XY".
    EXPECT_EQ(p.intervalles, (std::vector<std::pair<int, int>>{{0, 0}, {0, 5}, {5, 6}, {7, 8}, {8, 9}, {9, 9}}));
    EXPECT_EQ(j.IdJetonPAD(), 0);
    EXPECT_EQ(j.IdJetonVirgule(), 11);
    EXPECT_EQ(j.IdJetonInconnu(), 1);
    EXPECT_EQ(j.JetonPointsDeSuspension().Id(), 12);
    EXPECT_EQ(j.JetonPointsDeSuspension().Chaine(), nbk::ChaineN(u"\u2026"));
    // "non" is not in the vocabulary and gives 1, the identifier of [UNK]; the list keeps one
    // identifier for each string.
    EXPECT_EQ(j.JetonsAIds(nbk::ListeT<nbk::ChaineN>{nbk::ChaineN(u"oui"), nbk::ChaineN(u"non")}),
              (std::vector<int>{16, 1}));
    // An empty text and a text of blanks: the sequence tokens alone, at 0 and at the end.
    EXPECT_EQ(CoupeWordpiece(j, u"", true).intervalles, (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}}));
    EXPECT_EQ(CoupeWordpiece(j, u"   ", true).intervalles, (std::vector<std::pair<int, int>>{{0, 0}, {3, 3}}));
    // An empty list of texts gives an empty result; a list replaces what was there.
    Jetoniseur::ListeJetons r;
    j.Jetonise(r, Jetoniseur::Textes{nbk::ChaineN(u"a"), nbk::ChaineN(u"a a")}, true);
    ASSERT_EQ(r.Taille(), 2u);
    // Two words and the two sequence tokens make 4.
    EXPECT_EQ(r[1].Taille(), 4u);
    // The same r is passed again on purpose: its two earlier results must be gone.
    j.Jetonise(r, Jetoniseur::Textes{}, true);
    EXPECT_EQ(r.Taille(), 0u);
    // The unknown token's own text counts as absent; "," missing gives the unknown
    // identifier.
    JetoniseurWordpiece const sansVirgule(dj::Chemin(dj::EcrisFichier("wp-sans.bin", VocabulaireWordpieceManuel({"a", "[UNK]"}))),
                                          false, nbk::ChaineN(u"[UNK]"), nbk::ChaineN(u"[CLS]"),
                                          nbk::ChaineN(u"[SEP]"), 100);
    EXPECT_EQ(sansVirgule.IdJetonVirgule(), 1);
    // [CLS] is missing from this vocabulary as well, so its identifier also falls back to that of
    // [UNK].
    EXPECT_EQ(sansVirgule.IdJetonCLS(), 1);
    // The text is cut at its brackets, which are punctuation, into "[", "UNK" and "]". None of the
    // three is found, hence three unknown identifiers and not one.
    EXPECT_EQ(CoupeWordpiece(sansVirgule, u"[UNK]").ids, (std::vector<int>{1, 1, 1}));
    // No unknown token in the vocabulary: its identifier is 0.
    JetoniseurWordpiece const sansInconnu(dj::Chemin(dj::EcrisFichier("wp-sansunk.bin", VocabulaireWordpieceManuel({"a", "b"}))),
                                          false, nbk::ChaineN(u"[UNK]"), nbk::ChaineN(u"[CLS]"),
                                          nbk::ChaineN(u"[SEP]"), 100);
    // 0 is also the index of "a" in this file, so here an identifier of 0 does not by itself mean
    // an unknown word.
    EXPECT_EQ(sansInconnu.IdJetonInconnu(), 0);
    // A string met again takes its last index.
    JetoniseurWordpiece const doublon(dj::Chemin(dj::EcrisFichier("wp-doublon.bin", VocabulaireWordpieceManuel({"a", "b", "a"}))),
                                      false, nbk::ChaineN(u"[UNK]"), nbk::ChaineN(u"[CLS]"), nbk::ChaineN(u"[SEP]"),
                                      100);
    EXPECT_EQ(doublon.JetonAId(nbk::ChaineN(u"a")), 2);
}

TEST(JetoniseurWordpiece, WordLengthLimit)
{
    JetoniseurWordpiece const j = CreeWordpieceManuel(false);
    // The limit is the 100 given to the constructor, and a word of exactly 100 units is still cut.
    // It gives "a" and then 99 times "##a", as the vocabulary has no longer run of that letter.
    struct Cas {
        char const *nom;
        std::size_t longueur;
        std::size_t nbPieces;
    } const kCas[] = {
        {"100 units are cut", 100, 100},
        {"101 units are one unknown word", 101, 1},
        {"100,000 units are one unknown word", 100000, 1},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        PiecesWordpiece const p = CoupeWordpiece(j, u"x " + std::u16string(c.longueur, u'a') + u" x");
        // The 2 stands for the "x" before and the "x" after, which must still be found beside an
        // over-long word.
        ASSERT_EQ(p.textes.size(), c.nbPieces + 2);
        EXPECT_EQ(p.intervalles[1].first, 2);
        // Token 0 is the first "x", so the long word's last piece is at index nbPieces. For 101
        // units that is token 1, covering 2 to 103.
        EXPECT_EQ(p.intervalles[c.nbPieces].second, static_cast<int>(2 + c.longueur));
        if (c.nbPieces == 1)
            EXPECT_EQ(p.textes[1], u"[UNK]");
        else
            EXPECT_EQ(p.textes[2], u"##a");
    }
    // The move leaves the source without vocabulary.
    JetoniseurWordpiece source = CreeWordpieceManuel(false);
    JetoniseurWordpiece const cible(std::move(source));
    EXPECT_EQ(cible.JetonAId(nbk::ChaineN(u"oui")), 16);
    // Compared with the source's own unknown identifier and not with 1, since the test fixes only
    // that lookups after the move find nothing.
    EXPECT_EQ(source.JetonAId(nbk::ChaineN(u"oui")), source.IdJetonInconnu());
}

TEST(JetoniseurWordpiece, DamagedVocabularies)
{
    std::string const bon = VocabulaireWordpieceManuel({"un", "deux", "trois"});
    // Every truncation, every byte changed: a clear error or a vocabulary, never
    // a crash or an allocation sized by the file.
    for (std::size_t n = 0; n < bon.size(); ++n) {
        SCOPED_TRACE(n);
        // The whole file has 16 bytes: two counts, then 3, 5 and 6 bytes for the strings with
        // their zeros. At n = 15 only the last zero is gone, and that too must be refused.
        std::string const f = dj::EcrisFichier("wp-coupe.bin", bon.substr(0, n));
        EXPECT_THROW(JetoniseurWordpiece(dj::Chemin(f), false, nbk::ChaineN(u"[UNK]"), nbk::ChaineN(u"[CLS]"),
                                         nbk::ChaineN(u"[SEP]"), 100),
                     nbk::exceptions::ErreurDeserialisation);
    }
    for (std::size_t n = 0; n < bon.size(); ++n) {
        // A zero ends a string early, 0xFF never occurs in UTF-8, and 0xC3 opens a sequence of two
        // bytes that the next byte may not complete. On the first two bytes the same values change
        // the counts.
        for (unsigned char o : {0x00, 0x7F, 0xFF, 0xC3}) {
            std::string abime = bon;
            abime[n] = static_cast<char>(o);
            std::string const f = dj::EcrisFichier("wp-abime.bin", abime);
            // Both outcomes are accepted, as some changes still leave a readable file. Only the
            // deserialisation error is caught, so an exception of another type fails the test.
            try {
                JetoniseurWordpiece const j(dj::Chemin(f), false, nbk::ChaineN(u"[UNK]"), nbk::ChaineN(u"[CLS]"),
                                            nbk::ChaineN(u"[SEP]"), 100);
                // A vocabulary that loads is also used once, so that damage which shows only in a
                // lookup is met here.
                CoupeWordpiece(j, u"un deux trois");
            } catch (nbk::exceptions::ErreurDeserialisation const &) {
            }
        }
    }
    // A count of 2^40 strings in a file of a few bytes is refused before any
    // allocation.
    for (uint64_t compte : {uint64_t(1) << 40, uint64_t(1000)}) {
        nbk::TamponMemoire tampon;
        // The real writer is needed for these counts, because the one-byte form of
        // VocabulaireWordpieceManuel ends at 127. The count of 1000 covers the case where an
        // allocation would succeed but only two strings follow.
        nbk::SerialiseurVarElias::Ecris(tampon, compte);
        nbk::SerialiseurVarElias::Ecris(tampon, compte);
        // The length of 8 is given because the zeros are part of the data; without it the string
        // would end after "un".
        std::string const octets = tampon.ConvertisEnString() + std::string("un\0deux\0", 8);
        std::string const f = dj::EcrisFichier("wp-enorme.bin", octets);
        EXPECT_THROW(JetoniseurWordpiece(dj::Chemin(f), false, nbk::ChaineN(u"[UNK]"), nbk::ChaineN(u"[CLS]"),
                                         nbk::ChaineN(u"[SEP]"), 100),
                     nbk::exceptions::ErreurDeserialisation);
    }
    // An absent file raises another type than a damaged one, so a caller can tell the two apart.
    EXPECT_THROW(JetoniseurWordpiece(dj::Chemin((dj::Dossier() / "absent.bin").string()), false, nbk::ChaineN(u"[UNK]"),
                                     nbk::ChaineN(u"[CLS]"), nbk::ChaineN(u"[SEP]"), 100),
                 nbk::exceptions::OuvertureEchouee);
    // Our writer gives the bytes the reader is tested on by hand.
    EXPECT_EQ(JetoniseurWordpiece::OctetsVocabulaire({nbk::ChaineN(u"un"), nbk::ChaineN(u"\u00E9t\u00E9")}),
              VocabulaireWordpieceManuel({"un", "\xC3\xA9t\xC3\xA9"}));
}

} // namespace

namespace {

// A subclass whose lookup is the base's: it takes the general path, one string
// per candidate piece through the virtual lookup, where the class itself looks
// pieces up in its own index.
class WordpieceParLaRecherche : public JetoniseurWordpiece {
public:
    using JetoniseurWordpiece::JetoniseurWordpiece;
    // Copies the vocabulary of j, so both tokenizers have the same identifiers and differ only in
    // how they look them up.
    explicit WordpieceParLaRecherche(JetoniseurWordpiece const &j) : JetoniseurWordpiece(j) {}
    int JetonAId(nbk::ChaineN const &jeton) const override
    {
        ++nbRecherches;
        // The qualified name calls the base's version directly; a plain call would come back to
        // this override without end.
        return JetoniseurWordpiece::JetonAId(jeton);
    }
    // Mutable because JetonAId is const and still has to count.
    mutable int nbRecherches = 0;
};

// A subclass with identifiers of its own: "suite" is unknown to it.
class WordpieceSansSuite : public JetoniseurWordpiece {
public:
    explicit WordpieceSansSuite(JetoniseurWordpiece const &j) : JetoniseurWordpiece(j) {}
    int JetonAId(nbk::ChaineN const &jeton) const override
    {
        // Other strings go to the base, so "suite" is the one difference from the tokenizer
        // copied.
        return jeton == nbk::ChaineN(u"suite") ? IdJetonInconnu() : JetoniseurWordpiece::JetonAId(jeton);
    }
};

} // namespace

TEST(JetoniseurWordpiece, IndexedLookupsCutAsTheVirtualLookup)
{
    // Words longer than any vocabulary string, unknown pieces, continuation
    // pieces, punctuation, case, and real text of the manuals on a vocabulary
    // written from it.
    std::u16string const texte = u"jouer joueraaa arbrearbrearbre xyyyy xyz Paris, paris ! \u2026 12e si\u00E8cle "
                                 u"\"oui\" l'arbre suiteaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa <sep> mot";
    // Both settings are compared, as lower-casing changes the string that is looked up.
    for (bool minuscules : {false, true}) {
        SCOPED_TRACE(minuscules);
        JetoniseurWordpiece const j = CreeWordpieceManuel(minuscules);
        WordpieceParLaRecherche const general(j);
        PiecesWordpiece const a = CoupeWordpiece(j, texte, true);
        PiecesWordpiece const b = CoupeWordpiece(general, texte, true);
        // Proves that the override was really called. Otherwise both results could come from the
        // same path and the comparisons below would say nothing.
        EXPECT_GT(general.nbRecherches, 0);
        EXPECT_EQ(a.textes, b.textes);
        EXPECT_EQ(a.intervalles, b.intervalles);
        EXPECT_EQ(a.ids, b.ids);
    }

    std::string const manuel = dj::TexteManuel("fr", 40000) + dj::TexteManuel("en", 40000);
    // Without manual text this block is passed over and the hand-written text above remains the
    // only comparison.
    if (!manuel.empty()) {
        // The vocabulary is drawn from the same text that is then cut.
        JetoniseurWordpiece const j(dj::Chemin(dj::EcrisVocabulaireWordpiece(manuel, 1500, "wp-index.bin")), true,
                                    nbk::ChaineN(u"[UNK]"), nbk::ChaineN(u"[CLS]"), nbk::ChaineN(u"[SEP]"), 100);
        WordpieceParLaRecherche const general(j);
        Jetoniseur::Textes textes;
        for (std::string const &p : dj::Phrases(manuel, 400))
            textes.Ajoute(nbk::ChaineN(p, nbk::ChaineN::kCodageUTF8));
        Jetoniseur::ListeJetons ra, rb;
        // The sentences go in as one list, so results of many texts in one call are compared too,
        // not only single ones.
        j.Jetonise(ra, textes, true);
        general.Jetonise(rb, textes, true);
        // Fatal, because the loops index both results with the sizes of the first.
        ASSERT_EQ(ra.Taille(), rb.Taille());
        for (uint64_t s = 0; s < ra.Taille(); ++s) {
            ASSERT_EQ(ra[s].Taille(), rb[s].Taille()) << s;
            for (uint64_t t = 0; t < ra[s].Taille(); ++t) {
                EXPECT_EQ(ra[s][t].Id(), rb[s][t].Id());
                EXPECT_EQ(ra[s][t].Debut(), rb[s][t].Debut());
                EXPECT_EQ(ra[s][t].Fin(), rb[s][t].Fin());
                EXPECT_TRUE(ra[s][t].Chaine() == rb[s][t].Chaine());
            }
        }
    }

    // A subclass's own identifiers are still asked for.
    WordpieceSansSuite const sansSuite(CreeWordpieceManuel(false));
    PiecesWordpiece const p = CoupeWordpiece(sansSuite, u"suite");
    ASSERT_EQ(p.ids.size(), 1U);
    // "suite" is in the vocabulary at 19. Getting the unknown identifier shows that the override
    // decides and not the base's index.
    EXPECT_EQ(p.ids[0], sansSuite.IdJetonInconnu());
    // Copies and moves keep the index.
    JetoniseurWordpiece const source = CreeWordpieceManuel(false);
    JetoniseurWordpiece copie(source);
    JetoniseurWordpiece deplace(std::move(copie));
    // The tokenizer has been copied and then moved by now, and must still cut like the source that
    // was left untouched.
    EXPECT_EQ(CoupeWordpiece(deplace, texte).ids, CoupeWordpiece(source, texte).ids);
    JetoniseurWordpiece affecte = CreeWordpieceManuel(true);
    // The target was built with lower-casing on. The assignment must replace that setting as well
    // as the vocabulary, or "Paris" in the text would give 9 where the source gives 10.
    affecte = std::move(deplace);
    EXPECT_EQ(CoupeWordpiece(affecte, texte).ids, CoupeWordpiece(source, texte).ids);
}
