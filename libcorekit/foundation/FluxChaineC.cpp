#include "libcorekit/foundation/FluxChaineC.h"

#include <charconv>
#include <cstring>

char *FluxChaineC::sTampon = nullptr;
std::size_t FluxChaineC::sCapacite = 0;

FluxChaineC::FluxChaineC(char *tableau, std::size_t cap)
    : debut(tableau), courant(tableau), capacite(tableau == nullptr ? 0 : cap)
{
}

FluxChaineC::FluxChaineC() : FluxChaineC(sTampon, sCapacite) {}

void FluxChaineC::PrendsTamponDefaut(char *tableau, std::size_t cap)
{
    sTampon = tableau;
    sCapacite = tableau == nullptr ? 0 : cap;
}

void FluxChaineC::Ecris(char const *texte, std::size_t n, bool termine)
{
    if (capacite == 0) {
        deborde = deborde || n > 0;
        return;
    }
    auto const place = static_cast<std::size_t>(Fin() - courant);
    if (n > place) {
        n = place;
        deborde = true;
    }
    std::memcpy(courant, texte, n);
    courant += n;
    if (termine)
        *courant = '\0';
}

FluxChaineC &FluxChaineC::operator<<(char c)
{
    Ecris(&c, 1, false);
    return *this;
}

FluxChaineC &FluxChaineC::operator<<(bool b)
{
    char const c = b ? '1' : '0';
    Ecris(&c, 1, false);
    return *this;
}

namespace {

template <typename T>
std::size_t Decimal(char (&tampon)[32], T valeur)
{
    auto r = std::to_chars(tampon, tampon + sizeof tampon, valeur);
    return static_cast<std::size_t>(r.ptr - tampon);
}

} // namespace

FluxChaineC &FluxChaineC::operator<<(short n)
{
    return *this << static_cast<int>(n);
}

FluxChaineC &FluxChaineC::operator<<(int n)
{
    char t[32];
    Ecris(t, Decimal(t, n), true);
    return *this;
}

FluxChaineC &FluxChaineC::operator<<(unsigned short n)
{
    return *this << static_cast<unsigned int>(n);
}

FluxChaineC &FluxChaineC::operator<<(unsigned int n)
{
    char t[32];
    Ecris(t, Decimal(t, n), true);
    return *this;
}

FluxChaineC &FluxChaineC::operator<<(int64_t n)
{
    char t[32];
    Ecris(t, Decimal(t, n), true);
    return *this;
}

FluxChaineC &FluxChaineC::operator<<(uint64_t n)
{
    char t[32];
    Ecris(t, Decimal(t, n), true);
    return *this;
}

FluxChaineC &FluxChaineC::operator<<(float x)
{
    return *this << static_cast<double>(x);
}

FluxChaineC &FluxChaineC::operator<<(double x)
{
    // As a string stream in its default state writes it (printf's %g, six
    // significant digits), independently of the process locale.
    char t[64];
    auto r = std::to_chars(t, t + sizeof t, x, std::chars_format::general, 6);
    Ecris(t, static_cast<std::size_t>(r.ptr - t), true);
    return *this;
}

FluxChaineC &FluxChaineC::operator<<(char const *s)
{
    if (s == nullptr)
        s = "";
    Ecris(s, std::strlen(s), true);
    return *this;
}

char *FluxChaineC::DonneChaine()
{
    if (capacite != 0)
        *courant = '\0';
    return debut;
}

void FluxChaineC::IncrementePos(int64_t n)
{
    int64_t const pos = DonnePos() + n;
    int64_t const max = Fin() - debut;
    courant = debut + (pos < 0 ? 0 : (pos > max ? max : pos));
}

// ---------------------------------------------------------------------------

GenerateurNombresAleatoires::GenerateurNombresAleatoires()
{
    std::random_device source;
    generateur.seed(static_cast<std::mt19937::result_type>(source()));
}

GenerateurNombresAleatoires::~GenerateurNombresAleatoires() = default;

GenerateurNombresAleatoires *GenerateurNombresAleatoires::DonneInstance()
{
    thread_local GenerateurNombresAleatoires instance;
    return &instance;
}

int GenerateurNombresAleatoires::DonneNombreAleatoire()
{
    return static_cast<int>(generateur() >> 1);
}

void GenerateurNombresAleatoires::Amorce(uint32_t graine)
{
    generateur.seed(static_cast<std::mt19937::result_type>(graine));
}
