/*
 * Checks the tokenizers from text normalisation up to long texts, with most detail on the
 * SentencePiece one. A text is normalised with a map back to the caller's positions, has its case
 * adjusted and goes to the model as UTF-8; the byte interval of a piece then returns through the
 * maps to the text given. Models and sample sentences come from one shared set, and the fixture
 * checks that the trained model exists before its tests load it. The last tests run three
 * tokenizers on the same texts and check that intervals stay ordered and inside the text, and that
 * token texts join up to the sentence again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <sentencepiece_processor.h>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/models/JetoniseurBPE.h"
#include "libparlance/models/JetoniseurUnigramme.h"
#include "libparlance/models/JetoniseurWP.h"
#include "libparlance/models/UsineJetoniseur.h"
#include "libparlance/tests/fixture/DonneesJetoniseurs.h"

namespace {

using AnalyseNeuronale::ArchitectureModele;
using AnalyseNeuronale::Jeton;
using AnalyseNeuronale::Jetoniseur;
using AnalyseNeuronale::JetoniseurSentencePiece;
using AnalyseNeuronale::UsineJetoniseur;
namespace dj = donneesjetoniseurs;

// Wraps the text in a list of one and copies the tokens of r[0] into a vector that outlives r.
// With bornes the sequence tokens come too, so in the tests below front() is the CLS token, back()
// the SEP token and size() - 2 the last token of the text itself.
std::vector<Jeton> JetonsDeTexte(Jetoniseur const &j, nbk::ChaineN const &texte, bool bornes = true)
{
    Jetoniseur::ListeJetons r;
    j.Jetonise(r, Jetoniseur::Textes{texte}, bornes);
    return std::vector<Jeton>(r[0].begin(), r[0].end());
}

class SentencePieceEntraine : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // An empty path is how the shared data reports a failed training. Checking it here gives
        // one readable message for the suite.
        ASSERT_FALSE(dj::DonneesPartagees().sentencepiece.empty()) << "the model could not be trained";
    }
    // Loads the model from its file at each call, so each test has a tokenizer of its own.
    static JetoniseurSentencePiece Cree() { return JetoniseurSentencePiece(dj::Chemin(dj::DonneesPartagees().sentencepiece)); }
};

TEST(JetoniseurNormalisation, BlanksAndPositions)
{
    // The blank of an ordinal is deleted only with the flag, after a digit and before an "e" that
    // a blank follows: "12 es", "x e y" and a final "12 e" stay as they are. Apostrophes pair from
    // the left, so three of them give one quote and one apostrophe. Replacing special blanks,
    // guillemets and the grave accent does not depend on the flag.
    struct Cas {
        char const *nom;
        std::u16string texte;
        bool supprimeBlancs;
        std::u16string normalise;
    } const kCas[] = {
        {"ordinal with the flag", u"12 e si\u00E8cle", true, u"12e si\u00E8cle"},
        {"ordinal without", u"12 e si\u00E8cle", false, u"12 e si\u00E8cle"},
        {"comma with the flag", u"mot , suite", true, u"mot, suite"},
        {"comma without", u"mot , suite", false, u"mot , suite"},
        {"no-break blank before a comma is deleted", u"mot\u00A0, suite", true, u"mot, suite"},
        {"narrow no-break space becomes a space", u"oui\u202F!", true, u"oui !"},
        {"tab and line feed become spaces", u"a\tb\nc", false, u"a b c"},
        {"no digit before the e", u"x e y", true, u"x e y"},
        {"no blank after the e", u"12 es", true, u"12 es"},
        {"e at the end", u"12 e", true, u"12 e"},
        {"guillemets and quotes", u"\u00ABa\u00BB \u201Cb\u201D", false, u"\"a\" \"b\""},
        {"two apostrophes", u"\u2019'x", false, u"\"x"},
        {"three apostrophes", u"'''", false, u"\"'"},
        {"grave accent as apostrophe", u"l`a", false, u"l'a"},
        {"empty", u"", true, u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Jetoniseur::TexteNormalise const n(nbk::ChaineN(c.texte), c.supprimeBlancs);
        EXPECT_EQ(std::u16string(n.texte.Prete()), c.normalise);
    }
    // Positions after deletions and joined apostrophes are the caller's.
    Jetoniseur::TexteNormalise const n(nbk::ChaineN(u"12 e si\u00E8cle, ''oui''"), true);
    EXPECT_EQ(n.carte.IntervalleInterneAExterne({4, 10}), (nbk::MapPos::Intervalle{5, 11}));
    // The two apostrophes at 13 and 14 became one quote at 12, so an interval of one unit maps
    // back to one of two units.
    EXPECT_EQ(n.carte.IntervalleInterneAExterne({12, 13}), (nbk::MapPos::Intervalle{13, 15}));
    // After the joined pair the shift changes: "oui" is at 13 to 16 inside and at 15 to 18
    // outside, two units away instead of one.
    EXPECT_EQ(n.carte.IntervalleInterneAExterne({13, 16}), (nbk::MapPos::Intervalle{15, 18}));
}

TEST_F(SentencePieceEntraine, CaseAdjustmentsAndPositions)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::u16string ajuste;
    } const kCas[] = {
        {"all capitals are lowered, the first raised", u"BONJOUR \u00C0 TOUS", u"Bonjour \u00E0 tous"},
        {"first letter raised", u"bonjour", u"Bonjour"},
        {"guillemets", u"\u00AB oui \u00BB", u"\" Oui \""},
        {"ordinal: the e is the first letter", u"12 e si\u00E8cle", u"12E si\u00E8cle"},
        {"comma", u"mot , suite", u"Mot, suite"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Jetoniseur::TexteNormalise const n(nbk::ChaineN(c.texte), true);
        EXPECT_EQ(std::u16string(JetoniseurSentencePiece::TexteAjuste(n.texte).Prete()), c.ajuste);
    }
    JetoniseurSentencePiece const j = Cree();
    // The tokens of « oui » cover the caller's characters: the last token is the
    // closing guillemet, at 6.
    std::vector<Jeton> const oui = JetonsDeTexte(j, nbk::ChaineN(u"\u00AB oui \u00BB"));
    // Fatal on purpose, since the lines below index the list from its end. The text has 7 units,
    // from the opening guillemet at 0 to the closing one at 6.
    ASSERT_GE(oui.size(), 4u);
    EXPECT_EQ(oui.front().Debut(), 0);
    EXPECT_EQ(oui.front().Id(), j.IdJetonCLS());
    EXPECT_EQ(oui.back().Debut(), 7);
    EXPECT_EQ(oui.back().Id(), j.IdJetonSEP());
    EXPECT_EQ(oui[oui.size() - 2].Fin(), 7);
    // The token's text is the normalised form, a straight quote, although its interval covers a
    // guillemet in the caller's text.
    EXPECT_EQ(oui[oui.size() - 2].Chaine(), nbk::ChaineN(u"\""));
    // A piece over a leading blank carries no blank in its text while its interval
    // still covers the blank.
    std::vector<Jeton> const mots = JetonsDeTexte(j, nbk::ChaineN(u"le paquet"));
    bool blancCouvert = false;
    for (Jeton const &t : mots) {
        EXPECT_EQ(t.Chaine().Prete().find(u' '), std::u16string_view::npos);
        // In "le paquet" the blank is at 2 and the "p" at 3. A token that starts at 2 and ends
        // after 3 covers the blank and at least one letter; a token for the blank alone would end
        // at 3 and not count.
        if (t.Debut() == 2 && t.Fin() > 3)
            blancCouvert = true;
    }
    EXPECT_TRUE(blancCouvert);
    // An empty text: the two sequence tokens at 0; without them, nothing.
    std::vector<Jeton> const vide = JetonsDeTexte(j, nbk::ChaineN());
    ASSERT_EQ(vide.size(), 2u);
    EXPECT_EQ(vide[1].Debut(), 0);
    EXPECT_TRUE(JetonsDeTexte(j, nbk::ChaineN(), false).empty());
    // Ordinal: the deleted blank's neighbours keep the caller's positions; the
    // end token is at the length of the text given.
    std::vector<Jeton> const siecle = JetonsDeTexte(j, nbk::ChaineN(u"12 e si\u00E8cle"));
    // The text given has 11 units and its normalised form 10. An end at 11 shows that the
    // positions went back through the map.
    EXPECT_EQ(siecle.back().Debut(), 11);
    EXPECT_EQ(siecle[siecle.size() - 2].Fin(), 11);
}

TEST_F(SentencePieceEntraine, IdentifiersOfTheModel)
{
    JetoniseurSentencePiece const j = Cree();
    // These four identifiers are fixed by the trained model, and the tokenizer must report them
    // without a shift.
    EXPECT_EQ(j.IdJetonCLS(), 0);
    EXPECT_EQ(j.IdJetonPAD(), 1);
    EXPECT_EQ(j.IdJetonSEP(), 2);
    EXPECT_EQ(j.IdJetonInconnu(), 3);
    // The model is loaded a second time straight through the library, as a reference that does not
    // depend on the tokenizer's own lookups.
    sentencepiece::SentencePieceProcessor p;
    ASSERT_TRUE(p.Load(dj::DonneesPartagees().sentencepiece).ok());
    EXPECT_EQ(j.IdJetonVirgule(), p.PieceToId(","));
    // PieceToId gives the unknown identifier for a piece the model lacks, so the equality above
    // could also hold between two misses. This line rules that out.
    EXPECT_NE(j.IdJetonVirgule(), j.IdJetonInconnu());
    // The model knows the ellipsis as three dots after U+2581, SentencePiece's mark for a word
    // start. The token shown to callers has the single character U+2026 as its text, but carries
    // that piece's identifier.
    EXPECT_EQ(j.JetonPointsDeSuspension().Id(), p.PieceToId("\xE2\x96\x81..."));
    EXPECT_NE(j.JetonPointsDeSuspension().Id(), j.IdJetonInconnu());
    EXPECT_EQ(j.JetonPointsDeSuspension().Chaine(), nbk::ChaineN(u"\u2026"));
}

// The tokenizer's table of byte offsets against the string's own position map,
// over the manual's sentences and odd texts.
TEST_F(SentencePieceEntraine, ByteOffsetsMatchTheStringsMap)
{
    JetoniseurSentencePiece const j = Cree();
    sentencepiece::SentencePieceProcessor p;
    ASSERT_TRUE(p.Load(dj::DonneesPartagees().sentencepiece).ok());
    std::vector<nbk::ChaineN> textes;
    for (std::string const &phrase : dj::DonneesPartagees().phrases)
        textes.push_back(dj::N(phrase));
    // Added because units and bytes diverge here: lone surrogates, a pair that takes two units and
    // four bytes, a combining accent, and characters of two and three bytes.
    for (char16_t const *t : {u"\xD800 seul \xDC00 et \U0001F600 \u00E9\u0301 \u20AC\u00A0\u00BB", u"\u4E2D\u6587 x"})
        textes.push_back(nbk::ChaineN(t));
    for (nbk::ChaineN const &texte : textes) {
        // Blanks must be deleted here as the SentencePiece tokenizer deletes them, or the
        // reference pieces would be cut from another text.
        Jetoniseur::TexteNormalise const n(texte, true);
        nbk::ChaineN const ajuste = JetoniseurSentencePiece::TexteAjuste(n.texte);
        nbk::MapPos octets;
        // The conversion also fills octets, which maps byte positions in the UTF-8 back to units
        // of the adjusted text.
        std::unique_ptr<char const[]> const utf8 = ajuste.PreteUTF8(0, nullptr, nullptr, &octets);
        sentencepiece::ImmutableSentencePieceText pieces;
        ASSERT_TRUE(p.Encode(std::string_view(utf8.get()), pieces.mutable_proto()).ok());
        // Without the sequence tokens, since the library's pieces have no counterpart for them and
        // the counts could not match.
        std::vector<Jeton> const jetons = JetonsDeTexte(j, texte, false);
        ASSERT_EQ(jetons.size(), pieces.pieces_size());
        for (std::size_t k = 0; k < jetons.size(); ++k) {
            auto const piece = pieces.pieces(static_cast<int>(k));
            nbk::MapPos::Intervalle const i = n.carte.IntervalleInterneAExterne(octets.IntervalleInterneAExterne(
                {static_cast<int32_t>(piece.begin()), static_cast<int32_t>(piece.end())}));
            EXPECT_EQ(jetons[k].Debut(), i.debut) << to_string(texte);
            EXPECT_EQ(jetons[k].Fin(), i.fin) << to_string(texte);
            EXPECT_EQ(jetons[k].Id(), static_cast<int>(piece.id()));
        }
    }
}

TEST(JetoniseurSentencePiece, ModelsThatCannotBeLoaded)
{
    std::string const modele = dj::DonneesPartagees().sentencepiece;
    ASSERT_FALSE(modele.empty());
    std::ifstream f(modele, std::ios::binary);
    // The extra parentheses around the first iterator make this a variable; without them the line
    // would declare a function.
    std::string const octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Files that must be refused: an empty one, two truncated models, plain text, a run of one
    // byte, and the byte table of the BPE tokenizer, which is a well-formed file of another
    // format.
    std::vector<std::string> const mauvais = {
        "",
        octets.substr(0, octets.size() / 2),
        octets.substr(0, 17),
        "not a model at all",
        std::string(4096, '\xFF'),
        AnalyseNeuronale::JetoniseurBPE::OctetsTableOctets(),
    };
    for (std::size_t i = 0; i < mauvais.size(); ++i) {
        SCOPED_TRACE(i);
        // The same file name is written again at each turn, so only the index in the trace tells
        // which content failed.
        std::string const chemin = dj::EcrisFichier("sp-mauvais.model", mauvais[i]);
        EXPECT_THROW(JetoniseurSentencePiece(dj::Chemin(chemin)), nbk::exceptions::OuvertureEchouee);
    }
    // A try block instead of EXPECT_THROW, because the message is read as well: it must name the
    // file that could not be opened.
    try {
        JetoniseurSentencePiece const j(dj::Chemin((dj::Dossier() / "absent.model").string()));
        ADD_FAILURE();
    } catch (nbk::exceptions::OuvertureEchouee const &e) {
        EXPECT_NE(to_string(e.Explication()).find("absent.model"), std::string::npos);
    }
}

TEST(UsineJetoniseur, ByArchitecture)
{
    dj::Donnees const &d = dj::DonneesPartagees();
    UniChemin const sp = dj::Chemin(d.sentencepiece);
    UniChemin const wp = dj::Chemin(d.wordpiece);
    // An empty genre means that the factory returns null. Values 1 and 2 both give SentencePiece,
    // 3 and 5 both WordPiece and 4 BPE; 0, 6 and -1 give no tokenizer and no exception.
    struct Cas {
        int architecture;
        UniChemin premier;
        char const *genre;
    } const kCas[] = {
        {0, sp, ""},
        {1, sp, "sp"},
        {2, sp, "sp"},
        {3, wp, "wp"},
        {4, dj::Chemin(d.bpe.vocabulaire), "bpe"},
        {5, wp, "wp"},
        {6, sp, ""},
        {-1, sp, ""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.architecture);
        auto const a = static_cast<ArchitectureModele>(c.architecture);
        auto const un = UsineJetoniseur::CreeJetoniseurPartage(a, c.premier, true, dj::Chemin(d.bpe.octets),
                                                               dj::Chemin(d.bpe.fusions));
        // dynamic_cast on a null pointer gives null, so a null result falls through the chain to
        // the empty string and needs no test of its own.
        std::string const genre = dynamic_cast<JetoniseurSentencePiece const *>(un.get()) != nullptr ? "sp"
                                  : dynamic_cast<AnalyseNeuronale::JetoniseurWordpiece const *>(un.get()) != nullptr
                                      ? "wp"
                                  : dynamic_cast<AnalyseNeuronale::JetoniseurBPE const *>(un.get()) != nullptr ? "bpe"
                                                                                                               : "";
        EXPECT_EQ(genre, c.genre);
        if (un != nullptr) {
            auto const deux = UsineJetoniseur::CreeJetoniseurPartage(a, c.premier, true, dj::Chemin(d.bpe.octets),
                                                                     dj::Chemin(d.bpe.fusions));
            // Both objects are alive at this point, so different addresses prove that each call
            // builds a new tokenizer and that the factory keeps no cache.
            EXPECT_NE(un.get(), deux.get());
        }
    }
    // A known architecture with an absent vocabulary throws; the null result is kept for
    // architectures without a tokenizer.
    EXPECT_THROW(UsineJetoniseur::CreeJetoniseurPartage(ArchitectureModele::Electra,
                                                        dj::Chemin((dj::Dossier() / "absent").string()), false, UniChemin(),
                                                        UniChemin()),
                 nbk::exceptions::OuvertureEchouee);
    EXPECT_EQ(AnalyseNeuronale::NomArchitectureModele(ArchitectureModele::DebertaV2), nbk::ChaineN(u"deberta-v2"));
    // A value without a name gives an empty string, not an error.
    EXPECT_TRUE(AnalyseNeuronale::NomArchitectureModele(static_cast<ArchitectureModele>(9)).EstVide());
    EXPECT_EQ(AnalyseNeuronale::ArchitectureModelePourNom(nbk::ChaineN(u"roberta")), ArchitectureModele::Roberta);
    // A name that is not recognised falls back to Electra. The next line shows that "Bert" with a
    // capital is treated the same way.
    EXPECT_EQ(AnalyseNeuronale::ArchitectureModelePourNom(nbk::ChaineN(u"gpt")), ArchitectureModele::Electra);
    EXPECT_EQ(AnalyseNeuronale::ArchitectureModelePourNom(nbk::ChaineN(u"Bert")), ArchitectureModele::Electra);
}

// The three tokenizers on the benchmark data.
std::vector<std::shared_ptr<Jetoniseur>> LesTroisJetoniseurs()
{
    dj::Donnees const &d = dj::DonneesPartagees();
    // The order is a contract: RealSentencesOfTheManual goes by index, 0 for BPE, 1 for WordPiece
    // and 2 for SentencePiece. WordPiece is the one built with lower-casing on, which is why that
    // test compares it without regard to case.
    return {std::make_shared<AnalyseNeuronale::JetoniseurBPE>(dj::Chemin(d.bpe.vocabulaire), false, dj::Chemin(d.bpe.octets),
                                                              dj::Chemin(d.bpe.fusions), nbk::ChaineN(u"<unk>"),
                                                              nbk::ChaineN(u"<s>"), nbk::ChaineN(), 100),
            std::make_shared<AnalyseNeuronale::JetoniseurWordpiece>(dj::Chemin(d.wordpiece), true,
                                                                    nbk::ChaineN(u"[UNK]"), nbk::ChaineN(u"[CLS]"),
                                                                    nbk::ChaineN(u"[SEP]"), 100),
            std::make_shared<JetoniseurSentencePiece>(dj::Chemin(d.sentencepiece))};
}

// Every interval lies inside the text given and the tokens come by ascending start.
void VerifieIntervallesJetons(std::vector<Jeton> const &jetons, std::size_t longueur)
{
    // Equal starts are allowed, as the opening sequence token and the first token of a text can
    // both start at 0. A failed ASSERT leaves this function only, so the caller goes on to its
    // next text.
    int precedent = 0;
    for (Jeton const &t : jetons) {
        ASSERT_LE(0, t.Debut());
        ASSERT_LE(t.Debut(), t.Fin());
        ASSERT_LE(static_cast<std::size_t>(t.Fin()), longueur);
        ASSERT_LE(precedent, t.Debut());
        precedent = t.Debut();
    }
}

TEST(Jetoniseurs, IntervalsInsideAnyText)
{
    std::vector<std::shared_ptr<Jetoniseur>> const jetoniseurs = LesTroisJetoniseurs();
    // The first text is given its length because the constructor would otherwise stop at the zero
    // character. Those of 100 and 101 units lie on both sides of the word length limit given to
    // the BPE and WordPiece tokenizers.
    std::vector<std::u16string> textes = {
        std::u16string(u"a\0b", 3),
        u"\xD800 lone \xDC00 surrogates \xDBFF",
        u"no\u00A0break\u202Fnarrow\u2009thin",
        u"<sep>start",
        u"end<sep>",
        u"twice<sep><sep>",
        u" <sep> <sep>",
        u"<sep",
        u"''''\u00AB\u00BB\u2019\u2019 ,  , 1 e 2 e ",
        std::u16string(100, u'x'),
        std::u16string(101, u'x') + u" x",
        std::u16string(100000, u'a'),
        u"\U0001F600\U0001F601 \u00E9\u0301",
    };
    // Generated texts: characters drawn from a mix of letters, digits, blanks,
    // apostrophes, quotes, punctuation, surrogates and controls.
    std::mt19937 alea(87);
    std::u16string const alphabet = u"aZé9 \u00A0\u202F\t\n'\u2019`\u00AB\u00BB\"<sep>,.!?-\u0000\xD83D\xDE00\xDC00\u0301e1";
    for (int i = 0; i < 200; ++i) {
        std::u16string t;
        // Lengths go from 0 to 39. The fixed seed and the plain remainders give the same texts at
        // each run, so a failure can be reproduced.
        std::size_t const n = alea() % 40;
        for (std::size_t k = 0; k < n; ++k)
            t += alphabet[alea() % alphabet.size()];
        textes.push_back(t);
    }
    // About 1 MB of the manual, in one text.
    std::string manuel = dj::TexteManuel("fr", 1u << 20);
    textes.push_back(std::u16string(dj::N(manuel).Prete()));
    for (std::shared_ptr<Jetoniseur> const &j : jetoniseurs) {
        // Positions and t.size() both count UTF-16 units, so a surrogate pair counts for two in
        // the limit as well.
        for (std::u16string const &t : textes) {
            // Cut to 40 units, or a failure on the long texts would print the whole of them.
            SCOPED_TRACE(to_string(nbk::ChaineN(t.substr(0, 40))));
            for (bool bornes : {true, false})
                VerifieIntervallesJetons(JetonsDeTexte(*j, nbk::ChaineN(t), bornes), t.size());
        }
    }
}

// On real sentences, the token texts read in order give back the sentence's words,
// and every interval covers the characters its token stands for.
TEST(Jetoniseurs, RealSentencesOfTheManual)
{
    dj::Donnees const &d = dj::DonneesPartagees();
    // Without this check an empty or very short list of sentences would pass with next to nothing
    // compared.
    ASSERT_GE(d.phrases.size(), 100u);
    std::vector<std::shared_ptr<Jetoniseur>> const jetoniseurs = LesTroisJetoniseurs();
    // Blanks are left out of the comparisons because the tokenizers treat them differently; a
    // SentencePiece interval, for one, can cover a leading blank that its text does not have.
    auto const sansBlancs = [](std::u16string_view s) {
        std::u16string r;
        for (char16_t c : s)
            if (!UniCaractere::EstBlanc(c))
                r += c;
        return r;
    };
    for (std::string const &phrase : d.phrases) {
        nbk::ChaineN const texte = dj::N(phrase);
        SCOPED_TRACE(phrase);
        Jetoniseur::TexteNormalise const normalise(texte, false);
        Jetoniseur::TexteNormalise const sp(texte, true);
        for (std::size_t k = 0; k < jetoniseurs.size(); ++k) {
            std::vector<Jeton> const jetons = JetonsDeTexte(*jetoniseurs[k], texte, false);
            std::u16string recolle;
            for (Jeton const &t : jetons) {
                std::u16string_view const couvert = texte.Prete().substr(
                    static_cast<std::size_t>(t.Debut()), static_cast<std::size_t>(t.Fin() - t.Debut()));
                std::u16string piece(t.Chaine().Prete());
                // WordPiece marks a piece that continues a word with "##". The mark is not in the
                // sentence, so "##er" counts as "er".
                if (k == 1 && piece.starts_with(u"##"))
                    piece.erase(0, 2);
                // The unknown token's text says nothing of the word it replaces, so the covered
                // text is used in its place and the joined string stays complete.
                if (k == 1 && piece == u"[UNK]")
                    piece = sansBlancs(couvert);
                recolle += sansBlancs(piece);
                // The token's text is the covered text once normalised
                // (the case of WordPiece's lowered pieces and of SentencePiece's
                // adjusted text aside).
                Jetoniseur::TexteNormalise const n(nbk::ChaineN(couvert), k == 2);
                // BPE keeps the case and is compared exactly; the other two change it, so both
                // sides are lower-cased first.
                if (k == 0)
                    EXPECT_EQ(sansBlancs(n.texte.Prete()), sansBlancs(piece));
                else
                    EXPECT_EQ(nbk::ChaineN(sansBlancs(n.texte.Prete())).Minusculise(),
                              nbk::ChaineN(sansBlancs(piece)).Minusculise());
            }
            // The joined string catches what the check of single tokens cannot: a word left out or
            // a piece given twice.
            std::u16string attendu = sansBlancs((k == 2 ? sp : normalise).texte.Prete());
            if (k != 0) {
                EXPECT_EQ(nbk::ChaineN(recolle).Minusculise(), nbk::ChaineN(attendu).Minusculise()) << k;
            } else {
                EXPECT_EQ(recolle, attendu) << k;
            }
        }
    }
}

} // namespace
