/*
 * Compares the bytes of a freshly computed Huffman code with tables assembled by hand, then sends
 * texts through the encoder and back. Expected tables are laid down in the order header, slots,
 * escape code, decoding tree. A builder must have its code computed before it can write or encode,
 * and a stream just written has to go back to its start before it is read. Characters absent from
 * the sample travel as the escape code followed by their 16 raw bits.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CodeHuffmanCalcul.h"
#include "libcorekit/strings/UniChemin.h"

using nbk::ChaineN;
using nbk::CodeHuffmanCalculUniChaine;
using nbk::CodeHuffmanUniChaine;
using nbk::TamponMemoire;
using Octets = std::vector<unsigned char>;

namespace {

// Opens the built code to the tests.
struct Sonde : CodeHuffmanCalculUniChaine {
    using CodeHuffmanCalculUniChaine::echappement;
    using CodeHuffmanCalculUniChaine::table;
};

Octets OctetsDe(TamponMemoire const &t)
{
    unsigned char const *p = t.PreteDonneesBrutes();
    // A null address yields an empty vector, so the range is formed on a real address alone.
    return p ? Octets(p, p + t.Taille()) : Octets();
}

// Takes the base class, so the plain builder and Sonde can both be passed. The check on the
// returned 0 is not fatal: on a mismatch the bytes still go back to the caller for comparison.
Octets Ecris(nbk::CodeHuffmanCalcul<char16_t> const &code)
{
    TamponMemoire sortie(64);
    EXPECT_EQ(code.Ecris(sortie), 0u);
    return OctetsDe(sortie);
}

// The header of a character table of 113 slots with n characters at 0.8.
Octets Entete113(unsigned char n)
{
    // Low byte first throughout: 0x64 is 100, 113 and n fill four bytes each, and CD CC 4C 3F is
    // the float 0.8.
    return {0x64, 0, 4, 0, 1, 0, 113, 0, 0, 0, n, 0, 0, 0, 0xCD, 0xCC, 0x4C, 0x3F};
}

void Ajoute(Octets &o, Octets const &suite)
{
    o.insert(o.end(), suite.begin(), suite.end());
}

struct Occupee {
    unsigned place;
    unsigned char car;
    Octets code;
};

// The 113 slots, empty but for the characters given with their slot and
// written code.
Octets Cases(std::vector<Occupee> const &occupees)
{
    Octets o;
    // Slots come out in increasing order whatever the order of the list. An empty slot takes one
    // byte; an occupied one takes a flag, the character on two bytes and its code. For "aab" that
    // makes 111 + 2 * 6 = 123 bytes.
    for (unsigned i = 0; i < 113; ++i) {
        auto it = std::find_if(occupees.begin(), occupees.end(), [&](Occupee const &p) { return p.place == i; });
        if (it == occupees.end()) {
            o.push_back(0);
            continue;
        }
        o.push_back(1);
        o.push_back(it->car);
        // High byte of the character, which limits the helper to characters below 256.
        o.push_back(0);
        Ajoute(o, it->code);
    }
    return o;
}

// The decoding tree of "aab": the root, 'a' on bit 1, then a node with 'b' on
// bit 1 and the escape on bit 0.
Octets const kArbreAAB = {
    0, 0, 0, 1,      // root, has bit-1 child
    'a', 0, 0, 0, 0, // leaf 'a'
    1,               // root has a bit-0 child
    0, 0, 0, 1,      // inner node
    'b', 0, 0, 0, 0, // leaf 'b'
    1, 0, 0, 1, 0, 0 // the escape leaf
};

ChaineN Decode(CodeHuffmanUniChaine const &code, TamponMemoire &flux)
{
    ChaineN s;
    code.DecodeLeFluxAvecLongueur(flux, s);
    return s;
}

} // namespace

TEST(CodeHuffmanCalcul, SampleAABGivesTheExpectedCodesAndTableBytes)
{
    Sonde code;
    code.CalculCodeAvecDonnees(ChaineN(u"aab"));
    // Ends the test if 'a' is missing, since the next lines dereference the pointer.
    ASSERT_NE(code.table.DonneValeur(u'a'), nullptr);
    EXPECT_EQ(code.table.DonneValeur(u'a')->bits, 1u);
    EXPECT_EQ(code.table.DonneValeur(u'a')->longueur, 1);
    EXPECT_EQ(code.table.DonneValeur(u'b')->bits, 1u);
    EXPECT_EQ(code.table.DonneValeur(u'b')->longueur, 2);
    EXPECT_EQ(code.echappement.bits, 0u);
    EXPECT_EQ(code.echappement.longueur, 2);

    Octets attendu = Entete113(2);
    // The slot is the character's value modulo 113, which leaves 97 and 98 unchanged. A code is
    // written as its bits, its length and its count of pieces, so 'b' as 01 gives 81 02 80, with
    // no piece yet.
    Ajoute(attendu, Cases({{97, 'a', {0x81, 1, 0x80}}, {98, 'b', {0x81, 2, 0x80}}}));
    Ajoute(attendu, {0x80, 2, 0x80}); // escape 00
    Ajoute(attendu, kArbreAAB);
    EXPECT_EQ(Ecris(code), attendu);

    // Encoding cuts the codes used into pieces, which are written with them.
    TamponMemoire poubelle(16);
    code.EncodeTouteLaChaine(ChaineN(u"ab"), poubelle);
    attendu = Entete113(2);
    Ajoute(attendu, Cases({{97, 'a', {0x81, 1, 0x81, 0x81, 1, 0x80}}, {98, 'b', {0x81, 2, 0x81, 0x81, 2, 0x80}}}));
    // "ab" needs no escape, so the escape code has not been cut and still shows zero pieces.
    Ajoute(attendu, {0x80, 2, 0x80});
    Ajoute(attendu, kArbreAAB);
    EXPECT_EQ(Ecris(code), attendu);
}

TEST(CodeHuffmanCalcul, NoCharacterAndOneCharacter)
{
    struct Cas {
        char const *nom;
        std::u16string echantillon;
        Octets attendu;
    };
    // With a count of 0 no slot bytes follow the header, which is why Cases is not called here.
    Octets vide = Entete113(0);
    Ajoute(vide, {0x80, 0, 0x80});      // the escape alone, 0 bits
    Ajoute(vide, {0, 0, 1, 0, 0});      // the tree: one escape leaf
    Octets un = Entete113(1);
    // 122 % 113 = 9, so nine empty slots come before 'z'.
    Ajoute(un, Cases({{122 % 113, 'z', {0x81, 1, 0x80}}}));
    Ajoute(un, {0x80, 1, 0x80});        // escape 0
    Ajoute(un, {0, 0, 0, 1, 'z', 0, 0, 0, 0, 1, 0, 0, 1, 0, 0});
    Cas const cas[] = {{"vide", u"", vide}, {"un_caractere", u"zzz", un}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        CodeHuffmanCalculUniChaine code;
        code.CalculCodeAvecDonnees(ChaineN(std::u16string_view(c.echantillon)));
        EXPECT_EQ(Ecris(code), c.attendu);
        // Any character still goes through, as the escape and its raw bits.
        TamponMemoire flux(16);
        // Four code units, the last character being a surrogate pair. With the empty sample all
        // four go as raw bits behind a zero-bit escape; with "zzz" the 'z' takes one bit and the
        // other three units use the escape.
        code.EncodeTouteLaChaineAvecLongueur(ChaineN(u"zé\U0001F600"), flux);
        flux.PositionneAuDebut();
        EXPECT_EQ(Decode(code, flux).Prete(), std::u16string_view(u"zé\U0001F600"));
    }
}

TEST(CodeHuffmanCalcul, CountingFromAStream)
{
    struct Cas {
        char const *nom;
        Octets octets;
        uint64_t debut;
        uint64_t nbCaracteres;
    };
    Cas const cas[] = {
        {"deja_a_la_fin", {'a', 0, 'b', 0}, 4, 0},
        {"octet_impair_ignore", {'a', 0, 'b', 0, 'c'}, 0, 2},
        {"petit_boutiste", {0x00, 0x01, 0x01, 0x00}, 0, 2},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The cases are const while the buffer wants a char *, so a modifiable copy is made, which
        // lives as long as the stream using it.
        Octets o = c.octets;
        TamponMemoire flux(reinterpret_cast<char *>(o.data()), o.size(), false);
        flux.Positionne(c.debut);
        CodeHuffmanCalculUniChaine code;
        // Counting alone builds no code, so the count can still be read afterwards; after a build
        // it is back to 0, as ASecondBuildReplacesTheWholeCode checks.
        code.AugmenteCodeAvecDonnees(flux);
        EXPECT_EQ(code.NbCaracteresComptes(), c.nbCaracteres);
    }
    // A stream longer than one read gives the same code as the string.
    std::u16string texte;
    // k % 7 * (k % 3) takes ten values from 0 to 12, which gives letters between 'a' and 'm' with
    // uneven counts; k = 5 gives 5 * 2 = 10, hence 'k'.
    for (int k = 0; k < 5000; ++k)
        texte += char16_t(u'a' + k % 7 * (k % 3));
    TamponMemoire flux(reinterpret_cast<char *>(texte.data()), texte.size() * 2, false);
    CodeHuffmanCalculUniChaine parFlux, parChaine;
    parFlux.CalculCodeAvecDonnees(flux);
    parChaine.CalculCodeAvecDonnees(ChaineN(std::u16string_view(texte)));
    EXPECT_EQ(Ecris(parFlux), Ecris(parChaine));
}

TEST(CodeHuffmanCalcul, WrittenTableReadBackDecodesWhatTheBuilderEncodes)
{
    CodeHuffmanCalculUniChaine code;
    UniChaine const echantillon(std::u16string_view(u"Le cœur a ses raisons que la raison ne connaît point ; "
                                                    u"l’été, à Noël, déjà… Ça ira."));
    code.CalculCodeAvecDonnees(echantillon);
    TamponMemoire table(64);
    code.Ecris(table);
    // Writing leaves the position after the last byte. Once back at the start, the reader must
    // consume the table exactly, neither stopping short nor asking for more.
    table.PositionneAuDebut();
    CodeHuffmanUniChaine lu;
    lu.Lis(table);
    EXPECT_TRUE(table.EstALaFin());

    std::u16string const textes[] = {u"", u"raison", u"Ça, déjà", u"inconnu: XYZ ΩЖ\U0001F600", u"ééééééééé"};
    TamponMemoire flux(64);
    // The texts share one stream and are read back in the same order, so a decoder stopping on the
    // wrong byte after one text would misread the length of the next.
    for (auto const &t : textes)
        code.EncodeTouteLaChaineAvecLongueur(ChaineN(std::u16string_view(t)), flux);
    flux.PositionneAuDebut();
    for (auto const &t : textes)
        EXPECT_EQ(Decode(lu, flux).Prete(), std::u16string_view(t));
    EXPECT_TRUE(flux.EstALaFin());
}

TEST(CodeHuffmanCalcul, SkewedCountsKeepEveryCodeWithin32Bits)
{
    // Fibonacci counts make the deepest Huffman tree: 45 characters would need
    // codes of 44 bits.
    Sonde code;
    uint64_t a = 1, b = 1;
    std::u16string tous;
    for (char16_t c = u'A'; c < u'A' + 45; ++c) {
        // Counts are added directly because a real text would need 1 + 1 + 2 + 3 + ... =
        // 2,971,215,072 characters. They shape the code once ConstruitCodeHuffman runs.
        code.AugmenteFrequence(c, a);
        tous.push_back(c);
        uint64_t const s = a + b;
        a = b;
        b = s;
    }
    code.ConstruitCodeHuffman();
    // The escape is kept outside the table, so the search for the longest code starts from it.
    unsigned plusLong = code.echappement.longueur;
    for (auto const &e : code.table)
        plusLong = std::max<unsigned>(plusLong, e.second.longueur);
    EXPECT_LE(plusLong, 32u);
    // The limit on length must not be met by dropping rare characters: all 45 keep a code.
    EXPECT_EQ(code.table.Taille(), 45u);

    TamponMemoire table(64);
    code.Ecris(table);
    table.PositionneAuDebut();
    CodeHuffmanUniChaine lu;
    ASSERT_NO_THROW(lu.Lis(table));
    TamponMemoire flux(64);
    // 'é' lies outside the range 'A' to 'm', so the escape is used between two runs of ordinary
    // codes.
    std::u16string texte = tous + u"é" + tous;
    code.EncodeTouteLaChaineAvecLongueur(ChaineN(std::u16string_view(texte)), flux);
    flux.PositionneAuDebut();
    EXPECT_EQ(Decode(lu, flux).Prete(), std::u16string_view(texte));
}

TEST(CodeHuffmanCalcul, ASecondBuildReplacesTheWholeCode)
{
    CodeHuffmanCalculUniChaine code;
    code.CalculCodeAvecDonnees(ChaineN(u"aab"));
    code.CalculCodeAvecDonnees(ChaineN(u"cc"));
    // 'a' had the code 1, which is now 'c''s: it must go through the escape.
    TamponMemoire flux(16);
    code.EncodeTouteLaChaineAvecLongueur(ChaineN(u"acb"), flux);
    flux.PositionneAuDebut();
    EXPECT_EQ(Decode(code, flux).Prete(), std::u16string_view(u"acb"));
    EXPECT_EQ(code.NbCaracteresComptes(), 0u);
}

TEST(CodeHuffmanCalcul, CopiesAreIndependentAndAnEmptyBuilderCannotWrite)
{
    CodeHuffmanCalculUniChaine sans;
    TamponMemoire sortie(16);
    EXPECT_THROW(sans.Ecris(sortie), nbk::exceptions::OperationInvalide);
    // The refusal must come before the first byte, so that the caller's stream is left as it was.
    EXPECT_EQ(sortie.Taille(), 0u);

    CodeHuffmanCalculUniChaine a;
    a.CalculCodeAvecDonnees(ChaineN(u"aab"));
    CodeHuffmanCalculUniChaine b = a;
    // Rebuilding the copy must leave a's table, escape and tree alone; sharing one of them would
    // change the bytes compared below.
    b.CalculCodeAvecDonnees(ChaineN(u"xyyzzz"));
    Octets attendu = Entete113(2);
    Ajoute(attendu, Cases({{97, 'a', {0x81, 1, 0x80}}, {98, 'b', {0x81, 2, 0x80}}}));
    Ajoute(attendu, {0x80, 2, 0x80});
    Ajoute(attendu, kArbreAAB);
    EXPECT_EQ(Ecris(a), attendu);
    EXPECT_NE(Ecris(b), attendu);
}

TEST(CodeHuffmanCalcul, AskingForASourceFileWritesNothing)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    UniChemin const chemin(UniChaine(QDir(dossier.path()).filePath(QStringLiteral("Code.h"))));
    CodeHuffmanCalculUniChaine code;
    code.CalculCodeAvecDonnees(ChaineN(u"aab"));
    code.EcrisEnFichierCode(UniChaine(std::u16string_view(u"CodeFr")), chemin);
    // The directory is new, so a file created in it under any name would show here, not just
    // Code.h.
    EXPECT_TRUE(QDir(dossier.path()).isEmpty());
}
