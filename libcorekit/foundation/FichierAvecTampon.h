#pragma once

#include <memory>

#include "libcorekit/foundation/Fichier.h"

namespace nbk {

// A disk file with a read or write buffer of its own: single bytes and short
// runs are served from or gathered in the buffer, and the file is touched only
// to refill or empty it. Numbers are written as their raw little-endian bytes.
// The logical position is the buffer's; the underlying stream follows it only
// when the buffer is refilled or emptied.
//
// While writing, moving the position first writes the pending bytes and then
// moves the file, and reopening writes them before the old file is closed.
class FichierAvecTampon : public Fichier {
public:
    FichierAvecTampon(UniChaine const &chemin, int32_t mode, uint64_t capacite, ChaineN::Codage codage,
                      bool sansBOM = false);
    FichierAvecTampon(UniChaine const &chemin, int32_t mode, uint64_t capacite, CodageFichier codage,
                      bool sansBOM = false);
    FichierAvecTampon(UniChaine const &chemin, int32_t mode, uint64_t capacite, bool sansBOM = false);
    explicit FichierAvecTampon(uint64_t capacite);
    ~FichierAvecTampon() override;

    void Ouvre(UniChaine const &chemin, int32_t mode, ChaineN::Codage codage, bool sansBOM = false) override;
    void Ouvre(UniChaine const &chemin, int32_t mode, bool sansBOM = false) override;
    void Ouvre(UniChaine const &chemin, int32_t mode, CodageFichier codage, bool sansBOM = false) override;
    void OuvreEnLectureSeule(UniChaine const &chemin) override;
    // Writes the pending bytes, then closes; false when anything failed.
    bool Ferme() override;

    bool EstALaFin() override;
    uint64_t DonnePosition() override { return position; }
    void PositionneAuDebut() override { Positionne(0); }
    void Positionne(uint64_t p) override;
    void PositionneALaFin() override;
    bool EstEnBonEtat() override { return Fichier::EstEnBonEtat(); }

    uint64_t Donne(uint64_t nb, unsigned char *destination) override;
    // 0 at the end of the file (the position stays).
    unsigned char Donne() override;
    void RetireDonne() override;
    bool DonneLigne(char *ligne, uint64_t capacite) override;
    using Fichier::DonneLigne;

    using Fichier::Mets;
    uint64_t Mets(unsigned char const *octets, uint64_t nb) override;
    void Mets(unsigned char octet) override;
    uint64_t Ecris(unsigned char const *octets, uint64_t nb) override;

    using Fichier::operator<<;
    Fichier &operator<<(double x) override;
    Fichier &operator<<(float x) override;
    Fichier &operator<<(uint64_t n) override;
    Fichier &operator<<(int64_t n) override;
    Fichier &operator<<(unsigned int n) override;
    Fichier &operator<<(int n) override;
    Fichier &operator<<(unsigned short n) override;
    Fichier &operator<<(short n) override;
    Fichier &operator<<(char c) override;
    Fichier &operator<<(char const *texte) override;

    uint64_t DonneCapacite() const { return capacite; }

protected:
    bool AjusteTamponPourLecture();
    bool AjusteTamponPourEcriture();

private:
    bool EnEcriture() const { return (DonneMode() & kEcriture) != 0 && (DonneMode() & kLecture) == 0; }
    void Prepare();
    template <typename N>
    Fichier &EcritOctets(N n);

    std::unique_ptr<unsigned char[]> tampon;
    uint64_t debutTampon = 0;
    uint64_t nbTampon = 0;
    uint64_t capacite = 1;
    uint64_t position = 0;
};

} // namespace nbk
