#pragma once

#include <memory>

#include "libcorekit/foundation/TamponMemoire.h"

// Enciphers and deciphers memory buffers with AES-256 (CBC or ECB, PKCS#7
// padding; the ciphertext is the bare cipher output). The key and vector come
// from the caller; the copies held here are wiped when the object goes.
// Failures throw std::runtime_error: a wrong key or damaged ciphertext is
// reported, never handed back as a partial plaintext.
class Chiffreur {
public:
    enum eAlgoChiffrement : int32_t { kAES256CBC = 0, kAES256ECB = 1 };

    // Checks the key (32 bytes at least: "Clé chiffrement invalide") and, for CBC,
    // the vector (16 bytes at least: "Vecteur d'initialisation invalide").
    Chiffreur(eAlgoChiffrement algorithme, nbk::TamponMemoire const &cle, nbk::TamponMemoire const &vecteur);
    Chiffreur(Chiffreur const &autre);
    Chiffreur(Chiffreur &&autre) noexcept;
    Chiffreur &operator=(Chiffreur &&autre) noexcept;
    Chiffreur &operator=(Chiffreur const &) = delete;
    ~Chiffreur();

    std::unique_ptr<nbk::TamponMemoire> ChiffreDonnees(nbk::TamponMemoire const &clair) const;
    std::unique_ptr<nbk::TamponMemoire> DechiffreDonnees(nbk::TamponMemoire const &chiffre) const;

    // 64 random bytes (the first 32 serve as the key), n bytes, 16 bytes.
    static std::unique_ptr<nbk::TamponMemoire> GenereCleChiffrement();
    static std::unique_ptr<nbk::TamponMemoire> GenereCleChiffrementDeTaille(int taille);
    static std::unique_ptr<nbk::TamponMemoire> GenereVecteurInitialisation();

private:
    static std::unique_ptr<nbk::TamponMemoire> GenereTamponAleatoire(int taille);
    std::unique_ptr<nbk::TamponMemoire> Traite(nbk::TamponMemoire const &entree, bool chiffre) const;
    void Efface();

    nbk::TamponMemoire cle;
    nbk::TamponMemoire vecteur;
    eAlgoChiffrement algorithme;
};
