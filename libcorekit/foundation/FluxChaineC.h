#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

// Appends text to a caller's character array with <<, without allocating. The
// array has a capacity: writes stop at its end (what does not fit is cut and
// noted by Deborde), and one place is always kept for the terminating zero.
// Numbers and strings leave the text terminated; char and bool do not (the next
// DonneChaine terminates it).
class FluxChaineC {
public:
    FluxChaineC(char *tableau, std::size_t capacite);
    // On the default array.
    FluxChaineC();

    // The array later constructions without arguments write into. Set before
    // other threads use it.
    static void PrendsTamponDefaut(char *tableau, std::size_t capacite);

    FluxChaineC(FluxChaineC const &) = default;
    FluxChaineC(FluxChaineC &&) = default;
    FluxChaineC &operator=(FluxChaineC const &) = default;
    FluxChaineC &operator=(FluxChaineC &&) = default;

    FluxChaineC &operator<<(char c);
    FluxChaineC &operator<<(bool b);
    FluxChaineC &operator<<(short n);
    FluxChaineC &operator<<(int n);
    FluxChaineC &operator<<(unsigned short n);
    FluxChaineC &operator<<(unsigned int n);
    FluxChaineC &operator<<(int64_t n);
    FluxChaineC &operator<<(uint64_t n);
    FluxChaineC &operator<<(float x);
    FluxChaineC &operator<<(double x);
    FluxChaineC &operator<<(char const *s);

    // Terminates the text at the current place (which does not move); the start.
    char *DonneChaine();
    int64_t DonnePos() const { return courant - debut; }
    char *DonnePtrCourant() const { return courant; }
    // Moves the current place by n (backwards for negative n), kept inside the
    // array; the characters passed over are not written.
    void IncrementePos(int64_t n);
    void Raz() { courant = debut; }

    std::size_t DonneCapacite() const { return capacite; }
    // True once a write was cut short for want of room.
    bool Deborde() const { return deborde; }

private:
    // Copies what fits of n characters; terminates when asked.
    void Ecris(char const *texte, std::size_t n, bool termine);
    char *Fin() const { return capacite == 0 ? debut : debut + capacite - 1; }

    char *debut;
    char *courant;
    std::size_t capacite;
    bool deborde = false;

    static char *sTampon;
    static std::size_t sCapacite;
};

// The system's source of pseudo-random numbers: one 32-bit Mersenne Twister per
// thread, seeded from the system's random device on the thread's first use and
// destroyed with the thread. The pointer is not passed to other threads.
class GenerateurNombresAleatoires {
public:
    static GenerateurNombresAleatoires *DonneInstance();
    // 0 to 2,147,483,647.
    int DonneNombreAleatoire();
    // Restarts this thread's sequence from a chosen seed, so that a test can
    // replay a draw. Other threads' generators are not touched.
    void Amorce(uint32_t graine);

    GenerateurNombresAleatoires(GenerateurNombresAleatoires const &) = delete;
    GenerateurNombresAleatoires &operator=(GenerateurNombresAleatoires const &) = delete;

private:
    GenerateurNombresAleatoires();
    ~GenerateurNombresAleatoires();

    std::mt19937 generateur;
};
