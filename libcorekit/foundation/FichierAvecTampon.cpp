#include "libcorekit/foundation/FichierAvecTampon.h"

#include <algorithm>
#include <cstring>

namespace nbk {

FichierAvecTampon::FichierAvecTampon(UniChaine const &chemin, int32_t mode, uint64_t cap, ChaineN::Codage codage,
                                     bool sansBOM)
    : Fichier(chemin, mode, codage, sansBOM), capacite(std::max<uint64_t>(cap, 1))
{
    Prepare();
}

FichierAvecTampon::FichierAvecTampon(UniChaine const &chemin, int32_t mode, uint64_t cap, CodageFichier codage,
                                     bool sansBOM)
    : Fichier(chemin, mode, codage, sansBOM), capacite(std::max<uint64_t>(cap, 1))
{
    Prepare();
}

FichierAvecTampon::FichierAvecTampon(UniChaine const &chemin, int32_t mode, uint64_t cap, bool sansBOM)
    : Fichier(chemin, mode, sansBOM), capacite(std::max<uint64_t>(cap, 1))
{
    Prepare();
}

FichierAvecTampon::FichierAvecTampon(uint64_t cap) : capacite(std::max<uint64_t>(cap, 1))
{
    tampon = std::make_unique<unsigned char[]>(capacite);
}

FichierAvecTampon::~FichierAvecTampon()
{
    Ferme();
}

void FichierAvecTampon::Prepare()
{
    if (!tampon)
        tampon = std::make_unique<unsigned char[]>(capacite);
    uint64_t const p = Fichier::DonnePosition();
    position = p == kAucune ? 0 : p;
    debutTampon = position;
    nbTampon = 0;
}

void FichierAvecTampon::Ouvre(UniChaine const &chemin, int32_t mode, ChaineN::Codage codage, bool sansBOM)
{
    Ferme();
    Fichier::Ouvre(chemin, mode, codage, sansBOM);
    Prepare();
}

void FichierAvecTampon::Ouvre(UniChaine const &chemin, int32_t mode, bool sansBOM)
{
    Ferme();
    Fichier::Ouvre(chemin, mode, sansBOM);
    Prepare();
}

void FichierAvecTampon::Ouvre(UniChaine const &chemin, int32_t mode, CodageFichier codage, bool sansBOM)
{
    Ferme();
    Fichier::Ouvre(chemin, mode, codage, sansBOM);
    Prepare();
}

void FichierAvecTampon::OuvreEnLectureSeule(UniChaine const &chemin)
{
    Ferme();
    Fichier::OuvreEnLectureSeule(chemin);
    Prepare();
}

bool FichierAvecTampon::Ferme()
{
    bool ecrit = true;
    if (EnEcriture() && tampon)
        ecrit = AjusteTamponPourEcriture();
    nbTampon = 0;
    bool const ferme = Fichier::Ferme();
    return ecrit && ferme;
}

bool FichierAvecTampon::EstALaFin()
{
    return position >= Taille();
}

void FichierAvecTampon::Positionne(uint64_t p)
{
    if (EnEcriture()) {
        if (p == position)
            return;
        AjusteTamponPourEcriture();
        Fichier::Positionne(p);
        debutTampon = p;
    }
    position = p;
}

void FichierAvecTampon::PositionneALaFin()
{
    if (EnEcriture())
        AjusteTamponPourEcriture();
    Fichier::PositionneALaFin();
    uint64_t const p = Fichier::DonnePosition();
    position = p == kAucune ? Taille() : p;
    if (EnEcriture())
        debutTampon = position;
}

bool FichierAvecTampon::AjusteTamponPourLecture()
{
    Fichier::Positionne(position);
    nbTampon = Fichier::DonneLePlus(capacite, tampon.get());
    debutTampon = position;
    return nbTampon != 0;
}

bool FichierAvecTampon::AjusteTamponPourEcriture()
{
    if (position > debutTampon) {
        if (!Fichier::EstEnBonEtat())
            return false;
        uint64_t const n = position - debutTampon;
        if (Fichier::Ecris(tampon.get(), n) != n)
            return false;
    }
    debutTampon = position;
    return true;
}

unsigned char FichierAvecTampon::Donne()
{
    if (!(position >= debutTampon && position < debutTampon + nbTampon) && !AjusteTamponPourLecture())
        return 0;
    return tampon[position++ - debutTampon];
}

uint64_t FichierAvecTampon::Donne(uint64_t nb, unsigned char *destination)
{
    uint64_t copies = 0;
    while (copies < nb) {
        if (!(position >= debutTampon && position < debutTampon + nbTampon) && !AjusteTamponPourLecture())
            break;
        uint64_t const disponibles = debutTampon + nbTampon - position;
        uint64_t const n = std::min(disponibles, nb - copies);
        std::memcpy(destination + copies, tampon.get() + (position - debutTampon), n);
        copies += n;
        position += n;
    }
    return copies;
}

void FichierAvecTampon::RetireDonne()
{
    if (position != 0)
        --position;
}

bool FichierAvecTampon::DonneLigne(char *ligne, uint64_t cap)
{
    Fichier::Positionne(position);
    bool const r = Fichier::DonneLigne(ligne, cap);
    uint64_t const p = Fichier::DonnePosition();
    position = p == kAucune ? Taille() : p;
    return r;
}

void FichierAvecTampon::Mets(unsigned char octet)
{
    Mets(&octet, 1);
}

uint64_t FichierAvecTampon::Mets(unsigned char const *octets, uint64_t nb)
{
    uint64_t acceptes = 0;
    while (acceptes < nb && Fichier::EstEnBonEtat()) {
        if (position < debutTampon || position >= debutTampon + capacite) {
            if (!AjusteTamponPourEcriture())
                break;
            if (position < debutTampon || position >= debutTampon + capacite)
                debutTampon = position;
        }
        uint64_t const place = debutTampon + capacite - position;
        uint64_t const n = std::min(place, nb - acceptes);
        std::memcpy(tampon.get() + (position - debutTampon), octets + acceptes, n);
        position += n;
        acceptes += n;
    }
    return acceptes;
}

uint64_t FichierAvecTampon::Ecris(unsigned char const *octets, uint64_t nb)
{
    if (!Fichier::EstEnBonEtat())
        return 0;
    return Mets(octets, nb);
}

template <typename N>
Fichier &FichierAvecTampon::EcritOctets(N n)
{
    unsigned char octets[sizeof(N)];
    std::memcpy(octets, &n, sizeof(N));
    Mets(octets, sizeof(N));
    return *this;
}

Fichier &FichierAvecTampon::operator<<(double x) { return EcritOctets(x); }
Fichier &FichierAvecTampon::operator<<(float x) { return EcritOctets(x); }
Fichier &FichierAvecTampon::operator<<(uint64_t n) { return EcritOctets(n); }
Fichier &FichierAvecTampon::operator<<(int64_t n) { return EcritOctets(n); }
Fichier &FichierAvecTampon::operator<<(unsigned int n) { return EcritOctets(n); }
Fichier &FichierAvecTampon::operator<<(int n) { return EcritOctets(n); }
Fichier &FichierAvecTampon::operator<<(unsigned short n) { return EcritOctets(n); }
Fichier &FichierAvecTampon::operator<<(short n) { return EcritOctets(n); }
Fichier &FichierAvecTampon::operator<<(char c) { return EcritOctets(c); }

Fichier &FichierAvecTampon::operator<<(char const *texte)
{
    Mets(reinterpret_cast<unsigned char const *>(texte), std::strlen(texte));
    return *this;
}

} // namespace nbk
