/*
 * Checks a cipher class by round trips, exact error texts and the reporting of failed decryption.
 * Two small helpers convert between strings and memory buffers, and a third turns a constructor
 * failure into a string that can be compared. Every test builds its own keys, vectors and ciphers,
 * so no state passes from one test to the next.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "libcorekit/foundation/Chiffreur.h"

using nbk::TamponMemoire;

namespace {

TamponMemoire Tampon(std::string const &s)
{
    TamponMemoire t;
    t.Mets(s.data(), s.size());
    return t;
}

std::string Texte(TamponMemoire const &t)
{
    return t.ConvertisEnString();
}

// An empty result means the constructor accepted the key and vector. Only std::runtime_error is
// turned into text; an exception of another type leaves the helper and fails the calling test.
std::string Message(Chiffreur::eAlgoChiffrement a, TamponMemoire const &k, TamponMemoire const &v)
{
    try {
        Chiffreur c(a, k, v);
    } catch (std::runtime_error const &e) {
        return e.what();
    }
    return std::string();
}

TEST(Chiffreur, CbcRoundTripsWithPadding)
{
    TamponMemoire const cle = Tampon(std::string(32, 'k'));
    TamponMemoire const vecteur = Tampon(std::string(16, 'v'));
    Chiffreur const c(Chiffreur::kAES256CBC, cle, vecteur);
    struct Cas {
        std::size_t taille;
        // Padding adds 1 to 16 bytes, so the size is (taille / 16 + 1) * 16: 15 gives 16, an exact
        // block of 16 gains a whole block and gives 32, and 1000 gives 63 * 16 = 1008.
        uint64_t tailleChiffree;
    } const cas[] = {{0, 16}, {5, 16}, {15, 16}, {16, 32}, {17, 32}, {1000, 1008}};
    for (auto const &k : cas) {
        std::string clair(k.taille, 'x');
        // The bytes step by 7 modulo 256, so the text starts with a null byte and the 1000-byte
        // case holds all 256 values. Code that stopped at a null would not give the text back.
        for (std::size_t i = 0; i < clair.size(); ++i)
            clair[i] = static_cast<char>(i * 7);
        std::unique_ptr<TamponMemoire> chiffre = c.ChiffreDonnees(Tampon(clair));
        EXPECT_EQ(chiffre->Taille(), k.tailleChiffree);
        EXPECT_EQ(Texte(*c.DechiffreDonnees(*chiffre)), clair);
        // Deterministic: no random part is added.
        EXPECT_TRUE(*c.ChiffreDonnees(Tampon(clair)) == *chiffre);
    }
}

TEST(Chiffreur, KeyAndVectorChecks)
{
    TamponMemoire const cle = Tampon(std::string(32, 'k'));
    TamponMemoire const courte = Tampon(std::string(31, 'k'));
    TamponMemoire const vecteur = Tampon(std::string(16, 'v'));
    // ECB accepts an empty vector, while CBC below refuses one of 15 bytes.
    EXPECT_EQ(Message(Chiffreur::kAES256ECB, cle, TamponMemoire()), "");
    EXPECT_EQ(Message(Chiffreur::kAES256CBC, cle, Tampon(std::string(15, 'v'))), "Vecteur d'initialisation invalide");
    EXPECT_EQ(Message(Chiffreur::kAES256CBC, courte, vecteur), "Clé chiffrement invalide");
    EXPECT_EQ(Message(Chiffreur::kAES256ECB, courte, vecteur), "Clé chiffrement invalide");
    // An unknown algorithm value passes the constructor when the key and vector are good; the
    // error comes at the first encryption or decryption.
    Chiffreur const inconnu(static_cast<Chiffreur::eAlgoChiffrement>(7), cle, vecteur);
    try {
        inconnu.ChiffreDonnees(Tampon("x"));
        FAIL();
    } catch (std::runtime_error const &e) {
        EXPECT_STREQ(e.what(), "Algorithme de chiffrement inconnu");
    }
    EXPECT_THROW(inconnu.DechiffreDonnees(Tampon("x")), std::runtime_error);
}

TEST(Chiffreur, LongKeysUseTheirFirst32Bytes)
{
    std::unique_ptr<TamponMemoire> longue = Chiffreur::GenereCleChiffrement();
    ASSERT_EQ(longue->Taille(), 64u);
    TamponMemoire debut;
    // Copies the first half of the 64-byte key. With the same vector, equal ciphertexts from both
    // keys show that bytes 32 to 63 play no part.
    debut.Mets(longue->PreteDonneesBrutes(), 32);
    std::unique_ptr<TamponMemoire> v = Chiffreur::GenereVecteurInitialisation();
    ASSERT_EQ(v->Taille(), 16u);
    Chiffreur const a(Chiffreur::kAES256CBC, *longue, *v);
    Chiffreur b(Chiffreur::kAES256CBC, debut, *v);
    TamponMemoire const clair = Tampon("message secret");
    EXPECT_TRUE(*a.ChiffreDonnees(clair) == *b.ChiffreDonnees(clair));
    Chiffreur const ecb(Chiffreur::kAES256ECB, debut, TamponMemoire());
    // The text is 14 bytes, hence a single block, so the two modes differ here only by the vector
    // that CBC mixes into it.
    EXPECT_FALSE(*ecb.ChiffreDonnees(clair) == *a.ChiffreDonnees(clair));
    EXPECT_EQ(Texte(*ecb.DechiffreDonnees(*ecb.ChiffreDonnees(clair))), "message secret");
    Chiffreur const copie(a);
    EXPECT_EQ(Texte(*copie.DechiffreDonnees(*a.ChiffreDonnees(clair))), "message secret");
    Chiffreur deplace(std::move(b));
    EXPECT_EQ(Texte(*deplace.DechiffreDonnees(*a.ChiffreDonnees(clair))), "message secret");

    EXPECT_EQ(Chiffreur::GenereCleChiffrementDeTaille(0)->Taille(), 0u);
    EXPECT_EQ(Chiffreur::GenereCleChiffrementDeTaille(5)->Taille(), 5u);
    // Two random 64-byte keys are equal with negligible probability, so equality would point to a
    // generator that repeats itself.
    EXPECT_FALSE(*Chiffreur::GenereCleChiffrement() == *Chiffreur::GenereCleChiffrement());
}

// A wrong key, a damaged or a truncated ciphertext is reported, never returned
// as plaintext.
TEST(Chiffreur, DecipherFailuresAreReported)
{
    TamponMemoire const cle = Tampon(std::string(32, 'k'));
    TamponMemoire const autreCle = Tampon(std::string(32, 'K'));
    TamponMemoire const vecteur = Tampon(std::string(16, 'v'));
    Chiffreur const c(Chiffreur::kAES256CBC, cle, vecteur);
    Chiffreur const faux(Chiffreur::kAES256CBC, autreCle, vecteur);
    std::string const clair(100, 'z');
    std::unique_ptr<TamponMemoire> chiffre = c.ChiffreDonnees(Tampon(clair));
    // The 100 bytes of text give 112 bytes of ciphertext, and the lengths cut below are chosen
    // around that.
    std::string const octets = Texte(*chiffre);

    int signales = 0;
    int essais = 0;
    // Wrong key: the padding check fails (overwhelmingly; a lucky pad would
    // still not give back the plaintext).
    try {
        std::unique_ptr<TamponMemoire> r = faux.DechiffreDonnees(*chiffre);
        EXPECT_NE(Texte(*r), clair);
    } catch (std::runtime_error const &) {
        ++signales;
    }
    ++essais;
    // Truncations that are not a whole number of blocks always fail.
    for (std::size_t n : {std::size_t(1), std::size_t(15), std::size_t(17), std::size_t(111)}) {
        // 1 and 15 fall short of one block, 17 just passes one, and 111 is one byte short of the
        // full ciphertext.
        EXPECT_THROW(c.DechiffreDonnees(Tampon(octets.substr(0, n))), std::runtime_error) << n;
    }
    // Damaged last block.
    std::string abime = octets;
    // One flipped bit scrambles the whole last block once deciphered. That block holds 4 bytes of
    // text and 12 of padding, so the pad check nearly always fails.
    abime.back() = static_cast<char>(abime.back() ^ 0x01);
    try {
        std::unique_ptr<TamponMemoire> r = c.DechiffreDonnees(Tampon(abime));
        EXPECT_NE(Texte(*r), clair);
    } catch (std::runtime_error const &) {
        ++signales;
    }
    ++essais;
    // Either attempt could end in a valid pad by chance, so one report out of two is enough. Keys,
    // vector and text are fixed, which makes the outcome the same on every run.
    EXPECT_GE(signales, 1);
    EXPECT_LE(signales, essais);
}

} // namespace
