#include "libparlance/engine/Tas.h"

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <string>

#include "libcorekit/foundation/ExceptionCode.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

#ifdef QUORVEL_TAS_EMPOISONNE
#include <sanitizer/asan_interface.h>
#define EMPOISONNE(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define DESEMPOISONNE(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define EMPOISONNE(p, n) ((void)(p), (void)(n))
#define DESEMPOISONNE(p, n) ((void)(p), (void)(n))
#endif

namespace {

// The code of the engine's integer exception for an arena the C heap refuses to
// grow.
constexpr int kCodeTasEpuise = 3000;

// A block's header is three 8-byte words, so its data area stays 8-byte aligned
// after malloc's alignment.
static_assert(sizeof(Tas::Bloc) % 8 == 0);

// Every segment's analysis opens arenas (its temporary one, the merge's cells)
// and frees them on the same worker, so each thread keeps a few freed blocks of
// the sizes arenas ask most, and the next arena takes one back instead of going
// to the C heap: a request of a kilobyte or more makes glibc merge all its small
// free chunks first, a cost paid several times per segment.
// A kept block stays poisoned, so that a read through a stale pointer is still
// caught under AddressSanitizer.
// Set when the thread's kept blocks are freed at its end: an arena freed later
// on that thread gives its blocks back to the C heap.
thread_local bool tBlocsGardesFermes = false;

class BlocsGardes {
public:
    BlocsGardes() = default;
    BlocsGardes(BlocsGardes const &) = delete;
    BlocsGardes &operator=(BlocsGardes const &) = delete;
    ~BlocsGardes()
    {
        tBlocsGardesFermes = true;
        for (std::size_t i = 0; i < nb; ++i) {
            DESEMPOISONNE(blocs[i]->Donnees(), blocs[i]->capacite);
            std::free(blocs[i]);
        }
    }

    // A kept block of exactly n bytes of data, or null.
    Tas::Bloc *Prends(std::size_t n)
    {
        for (std::size_t i = nb; i-- > 0;)
            if (blocs[i]->capacite == n) {
                Tas::Bloc *const bloc = blocs[i];
                blocs[i] = blocs[--nb];
                return bloc;
            }
        return nullptr;
    }

    // Keeps the block when there is room and its size is one worth keeping.
    bool Garde(Tas::Bloc *bloc)
    {
        if (nb == kNbMax || bloc->capacite < kTailleMin || bloc->capacite > kTailleMax)
            return false;
        EMPOISONNE(bloc->Donnees(), bloc->capacite);
        blocs[nb++] = bloc;
        return true;
    }

private:
    static constexpr std::size_t kNbMax = 8;
    static constexpr std::size_t kTailleMin = 0x400;
    static constexpr std::size_t kTailleMax = 0x10000;
    Tas::Bloc *blocs[kNbMax] = {};
    std::size_t nb = 0;
};

thread_local BlocsGardes tBlocsGardes;

void LibereBloc(Tas::Bloc *bloc)
{
    if (!tBlocsGardesFermes && tBlocsGardes.Garde(bloc))
        return;
    DESEMPOISONNE(bloc->Donnees(), bloc->capacite);
    std::free(bloc);
}

} // namespace

Tas::Tas(std::size_t taillePremierBloc, std::size_t tailleMinBloc_) : tailleMinBloc(tailleMinBloc_)
{
    NouveauBloc(taillePremierBloc);
    Raz();
}

Tas::~Tas()
{
    for (Bloc *bloc = premier; bloc != nullptr;) {
        Bloc *const suivant = bloc->suivant;
        LibereBloc(bloc);
        bloc = suivant;
    }
}

void Tas::LibereApres(Bloc *bloc)
{
    Bloc *b = bloc->suivant;
    bloc->suivant = nullptr;
    while (b != nullptr) {
        Bloc *const suivant = b->suivant;
        LibereBloc(b);
        b = suivant;
    }
}

void Tas::NouveauBloc(std::size_t n)
{
    if (courant != nullptr && courant->suivant != nullptr) {
        Bloc *const garde = courant->suivant;
        garde->libre = garde->Donnees();
        if (garde->capacite >= n) {
            courant = garde;
            libres = garde->capacite;
            return;
        }
        LibereApres(courant);
    }
    if (n > SIZE_MAX - sizeof(Bloc))
        LanceException(kCodeTasEpuise);
    Bloc *bloc = tBlocsGardesFermes ? nullptr : tBlocsGardes.Prends(n);
    if (bloc == nullptr) {
        void *const memoire = std::malloc(sizeof(Bloc) + n);
        if (memoire == nullptr)
            LanceException(kCodeTasEpuise);
        bloc = static_cast<Bloc *>(memoire);
    }
    bloc->capacite = n;
    bloc->libre = bloc->Donnees();
    bloc->suivant = nullptr;
    EMPOISONNE(bloc->Donnees(), n);
    if (courant != nullptr)
        courant->suivant = bloc;
    else
        premier = bloc;
    courant = bloc;
    libres = n;
}

unsigned char *Tas::DonneAutreBloc(std::size_t n)
{
    if (n > SIZE_MAX - 7)
        LanceException(kCodeTasEpuise);
    n = AjusteTaille(n);
    if (static_cast<std::size_t>(courant->Fin() - courant->libre) < n)
        NouveauBloc(n > tailleMinBloc ? n : static_cast<std::size_t>(tailleMinBloc));
    unsigned char *const debut = courant->libre;
    DESEMPOISONNE(debut, n);
    courant->libre += n;
    libres -= n;
    dernier = debut;
    return debut;
}

std::size_t Tas::MemRequisePourChaine(char const *texte)
{
    return texte == nullptr ? 0 : AjusteTaille(std::strlen(texte) + 1);
}

char *Tas::MetsChaine(char const *texte)
{
    if (texte == nullptr)
        texte = "";
    return MetsChaine(texte, std::strlen(texte));
}

char *Tas::MetsChaine(char const *octets, std::size_t n)
{
    if (n == SIZE_MAX)
        LanceException(kCodeTasEpuise);
    char *const copie = reinterpret_cast<char *>(Donne(n + 1));
    if (n != 0)
        std::memcpy(copie, octets, n);
    copie[n] = '\0';
    return copie;
}

char *Tas::MetsChaine(nbk::ChaineN const &texte)
{
    std::string const utf8 = to_string(texte);
    return MetsChaine(utf8.data(), utf8.size());
}

char *Tas::MetsChaine(UniChaine const &texte)
{
    std::string const utf8 = to_string(texte);
    return MetsChaine(utf8.data(), utf8.size());
}

void Tas::Marque()
{
    blocMarque = courant;
    positionMarque = courant->libre;
    libresMarque = libres;
}

void Tas::OublieDernier()
{
    if (dernier == nullptr || dernier == courant->libre)
        return;
    // Only while the last allocation still ends the current block: after a new
    // block, it lies in an earlier one.
    if (dernier < courant->Donnees() || dernier > courant->libre)
        return;
    EMPOISONNE(dernier, static_cast<std::size_t>(courant->libre - dernier));
    libres += static_cast<uint64_t>(courant->libre - dernier);
    courant->libre = dernier;
}

void Tas::ReduisDernier(std::size_t n)
{
    if (dernier == nullptr || dernier < courant->Donnees() || dernier > courant->libre)
        return;
    unsigned char *const fin = dernier + AjusteTaille(n);
    assert(fin <= courant->libre);
    if (fin > courant->libre)
        return;
    EMPOISONNE(fin, static_cast<std::size_t>(courant->libre - fin));
    libres += static_cast<uint64_t>(courant->libre - fin);
    courant->libre = fin;
}

std::size_t Tas::DonneTailleTotale() const
{
    std::size_t total = 0;
    for (Bloc const *bloc = premier; bloc != nullptr; bloc = bloc->suivant)
        total += static_cast<std::size_t>(bloc->capacite);
    return total;
}

void Tas::Raz()
{
    LibereApres(premier);
    courant = premier;
    premier->libre = premier->Donnees();
    EMPOISONNE(premier->Donnees(), premier->capacite);
    dernier = nullptr;
    libres = premier->capacite;
    blocMarque = nullptr;
    positionMarque = nullptr;
    libresMarque = 0;
}

void Tas::Recule(Bloc *bloc, unsigned char *position, uint64_t libresDeLaMarque)
{
    if (position == nullptr)
        return;
    courant = bloc;
    bloc->libre = position;
    dernier = position;
    libres = libresDeLaMarque;
    EMPOISONNE(position, static_cast<std::size_t>(bloc->Fin() - position));
    for (Bloc *garde = bloc->suivant; garde != nullptr; garde = garde->suivant)
        EMPOISONNE(garde->Donnees(), garde->capacite);
}

void Tas::ReculeJusquaMarque()
{
    Recule(blocMarque, positionMarque, libresMarque);
}

void Tas::ReculeJusquaMarque(MarqueTas const &marque)
{
    Recule(marque.bloc, marque.position, marque.libres);
}

void ObjetSysto::ArenaNulle()
{
    assert(false && "an arena record needs an arena");
    throw nbk::exceptions::PointeurInvalide();
}

void *ObjetSysto::operator new(std::size_t taille, std::size_t extra, Tas *tas)
{
    assert(tas != nullptr && "an arena record needs an arena");
    if (tas == nullptr)
        throw nbk::exceptions::PointeurInvalide();
    if (extra > SIZE_MAX - taille)
        LanceException(kCodeTasEpuise);
    return tas->Donne(taille + extra);
}
