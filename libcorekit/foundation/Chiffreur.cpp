/*
 * Runs AES-256 through OpenSSL's EVP interface on whole buffers held in memory, and draws random
 * keys and vectors. A constructor copies the key and vector and checks their lengths;
 * ChiffreDonnees and DechiffreDonnees then both go through Traite, which differs only by a
 * direction flag. Traite sets up a new cipher context on each call and leaves the members
 * unchanged, so one object can process several buffers. Temporary output is wiped before it is
 * released.
 */
#include "libcorekit/foundation/Chiffreur.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

// These are minimum lengths: longer buffers are accepted, and the cipher reads only their first 32
// and 16 bytes.
constexpr uint64_t kTailleCle = 32;
constexpr uint64_t kTailleVecteur = 16;

// An unknown value throws instead of giving null, so Traite, which calls this first, never goes on
// without a cipher.
EVP_CIPHER const *Algorithme(int32_t algorithme)
{
    switch (algorithme) {
    case Chiffreur::kAES256CBC:
        return EVP_aes_256_cbc();
    case Chiffreur::kAES256ECB:
        return EVP_aes_256_ecb();
    default:
        throw std::runtime_error("Algorithme de chiffrement inconnu");
    }
}

// A copy of a buffer's meaningful bytes, whatever its position.
nbk::TamponMemoire Copie(nbk::TamponMemoire const &source)
{
    nbk::TamponMemoire copie(source.Taille() == 0 ? 1 : source.Taille());
    if (source.Taille() != 0)
        copie.Mets(source.PreteDonneesBrutes(), source.Taille());
    return copie;
}

// Wipes the full capacity, not just the meaningful bytes, and leaves alone memory the buffer does
// not own. OPENSSL_cleanse is used because a plain memset on memory about to be freed may be
// optimised away.
void Nettoie(nbk::TamponMemoire &t)
{
    if (t.PreteDonneesBrutes() && t.EstProprietaire())
        OPENSSL_cleanse(t.PreteDonneesBrutes(), t.TailleTampon());
}

// Lets unique_ptr free the context on every way out of Traite, exceptions included.
struct ContexteLibere {
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};

} // namespace

Chiffreur::Chiffreur(eAlgoChiffrement algo, nbk::TamponMemoire const &k, nbk::TamponMemoire const &v)
    : cle(Copie(k)), vecteur(Copie(v)), algorithme(algo)
{
    // A constructor that throws never reaches the class's destructor, so the copies are wiped here
    // first.
    auto refuse = [this](char const *texte) {
        Efface();
        throw std::runtime_error(texte);
    };
    if (algorithme == kAES256CBC) {
        if (cle.Taille() < kTailleCle)
            refuse("Clé chiffrement invalide");
        if (vecteur.Taille() < kTailleVecteur)
            refuse("Vecteur d'initialisation invalide");
    } else if (algorithme == kAES256ECB) {
        // ECB uses no vector, so its length is not tested.
        if (cle.Taille() < kTailleCle)
            refuse("Clé chiffrement invalide");
    }
}

Chiffreur::Chiffreur(Chiffreur const &autre)
    : cle(Copie(autre.cle)), vecteur(Copie(autre.vecteur)), algorithme(autre.algorithme)
{
}

Chiffreur::Chiffreur(Chiffreur &&autre) noexcept
    : cle(std::move(autre.cle)), vecteur(std::move(autre.vecteur)), algorithme(autre.algorithme)
{
}

Chiffreur &Chiffreur::operator=(Chiffreur &&autre) noexcept
{
    // Without this test, a self-move would wipe the object's own key.
    if (this != &autre) {
        // The old key must be wiped while the members still hold it, before the assignments
        // replace them.
        Efface();
        cle = std::move(autre.cle);
        vecteur = std::move(autre.vecteur);
        algorithme = autre.algorithme;
    }
    return *this;
}

Chiffreur::~Chiffreur()
{
    Efface();
}

void Chiffreur::Efface()
{
    Nettoie(cle);
    Nettoie(vecteur);
}

std::unique_ptr<nbk::TamponMemoire> Chiffreur::Traite(nbk::TamponMemoire const &entree, bool chiffre) const
{
    EVP_CIPHER const *algo = Algorithme(algorithme);
    char const *const echec = chiffre ? "Chiffrement échoué"
                                      : "Déchiffrement échoué : clé invalide ou données endommagées";
    // EVP lengths are int; the margin of 32 keeps the input size plus the output slack within int
    // too.
    if (entree.Taille() > static_cast<uint64_t>(std::numeric_limits<int>::max() - 32))
        throw std::runtime_error(echec);
    // A moved-from object has no key left: never run the cipher without one.
    if (cle.Taille() < kTailleCle || (algorithme == kAES256CBC && vecteur.Taille() < kTailleVecteur))
        throw std::runtime_error(echec);
    std::unique_ptr<EVP_CIPHER_CTX, ContexteLibere> ctx(EVP_CIPHER_CTX_new());
    // ECB passes a null vector to the cipher.
    unsigned char const *iv = algorithme == kAES256CBC ? vecteur.PreteDonneesBrutes() : nullptr;
    if (!ctx || EVP_CipherInit_ex(ctx.get(), algo, nullptr, cle.PreteDonneesBrutes(), iv, chiffre ? 1 : 0) != 1)
        throw std::runtime_error(echec);
    int const tailleEntree = static_cast<int>(entree.Taille());
    // The output never exceeds the input plus one block.
    std::vector<unsigned char> sortie(static_cast<std::size_t>(tailleEntree) + 32);
    int n1 = 0;
    int n2 = 0;
    unsigned char const vide = 0;
    // Empty input may come with a null pointer, so a dummy byte stands in with length 0.
    // Enciphering nothing still gives one 16-byte padding block.
    unsigned char const *donnees = entree.PreteDonneesBrutes() ? entree.PreteDonneesBrutes() : &vide;
    // Final writes after the n1 bytes from Update, and runs only if Update succeeded. It adds the
    // padding when enciphering and checks it when deciphering: 20 bytes in give n1 = 16 and n2 =
    // 16.
    bool const ok = EVP_CipherUpdate(ctx.get(), sortie.data(), &n1, donnees, tailleEntree) == 1 &&
                    EVP_CipherFinal_ex(ctx.get(), sortie.data() + n1, &n2) == 1;
    if (!ok) {
        // The vector may already hold part of the plaintext, and its destructor would free it
        // without clearing it.
        OPENSSL_cleanse(sortie.data(), sortie.size());
        throw std::runtime_error(echec);
    }
    uint64_t const total = static_cast<uint64_t>(n1) + static_cast<uint64_t>(n2);
    // Deciphering an empty text gives a total of 0: the caller gets a buffer object, not null.
    auto resultat = std::make_unique<nbk::TamponMemoire>();
    if (total != 0)
        resultat->Mets(sortie.data(), total);
    OPENSSL_cleanse(sortie.data(), sortie.size());
    return resultat;
}

std::unique_ptr<nbk::TamponMemoire> Chiffreur::ChiffreDonnees(nbk::TamponMemoire const &clair) const
{
    return Traite(clair, true);
}

std::unique_ptr<nbk::TamponMemoire> Chiffreur::DechiffreDonnees(nbk::TamponMemoire const &chiffre) const
{
    return Traite(chiffre, false);
}

std::unique_ptr<nbk::TamponMemoire> Chiffreur::GenereTamponAleatoire(int taille)
{
    // Zero or a negative size returns early, without drawing any random bytes.
    if (taille <= 0)
        return std::make_unique<nbk::TamponMemoire>(256);
    // Room for every byte at once: a buffer that grew would leave a copy of the
    // key behind in the block it gave up.
    auto resultat = std::make_unique<nbk::TamponMemoire>(std::max<uint64_t>(256, static_cast<uint64_t>(taille)));
    std::vector<unsigned char> octets(static_cast<std::size_t>(taille));
    if (RAND_bytes(octets.data(), taille) != 1)
        throw std::runtime_error("Générateur aléatoire en échec");
    resultat->Mets(octets.data(), octets.size());
    // The bytes now live in the result, so this working copy of a possible key is wiped.
    OPENSSL_cleanse(octets.data(), octets.size());
    return resultat;
}

std::unique_ptr<nbk::TamponMemoire> Chiffreur::GenereCleChiffrement()
{
    return GenereTamponAleatoire(64);
}

// The constructor refuses a key of fewer than 32 bytes, so smaller sizes cannot serve there.
std::unique_ptr<nbk::TamponMemoire> Chiffreur::GenereCleChiffrementDeTaille(int taille)
{
    return GenereTamponAleatoire(taille);
}

std::unique_ptr<nbk::TamponMemoire> Chiffreur::GenereVecteurInitialisation()
{
    return GenereTamponAleatoire(16);
}
