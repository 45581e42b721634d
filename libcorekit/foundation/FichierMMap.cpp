/*
 * Maps a file, or a window of it, through QFile and serves reads by moving a position over the
 * mapped bytes. A read-only mapping made while the thread has an opening is noted in that opening,
 * and each side points at the other under one global lock. When the opening ends, it passes its
 * mappings to the enclosing one or, if there is none, releases the pages of those not warmed. A
 * mapping that dies earlier strikes itself off first, so the opening's list holds live objects
 * only.
 */
#include "libcorekit/foundation/FichierMMap.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

#include <sys/mman.h>
#include <unistd.h>

#include <QFile>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/FonctionMath.h"

namespace nbk {

namespace {

// The notes of every opening: taken only while a thread has an opening or a
// mapping was noted by one.
std::mutex gVerrouOuvertures;
thread_local OuvertureDonneesMappees *gOuverture = nullptr;

} // namespace

// Openings form a per-thread stack linked through englobante, so they must end in reverse order on
// the thread that made them.
OuvertureDonneesMappees::OuvertureDonneesMappees() : englobante(gOuverture)
{
    gOuverture = this;
}

OuvertureDonneesMappees::~OuvertureDonneesMappees()
{
    gOuverture = englobante;
    std::lock_guard const verrou(gVerrouOuvertures);
    for (FichierMMap *f : fichiers) {
        if (englobante != nullptr) {
            // The enclosing opening gives them back when it ends.
            englobante->fichiers.push_back(f);
            f->ouverture.store(englobante);
            continue;
        }
        // The lock is held while the pages are released, so a mapping being destroyed on another
        // thread waits in Oublie and stays mapped until this is done.
        if (!f->rechauffee.load())
            f->RelachePages();
        f->ouverture.store(nullptr);
    }
}

void FichierMMap::Oublie()
{
    // Mappings that no opening noted skip the global lock. The pointer is read again under the
    // lock because the opening may end in between.
    if (ouverture.load() == nullptr)
        return;
    std::lock_guard const verrou(gVerrouOuvertures);
    if (OuvertureDonneesMappees *o = ouverture.load()) {
        o->fichiers.erase(std::remove(o->fichiers.begin(), o->fichiers.end(), this), o->fichiers.end());
        ouverture.store(nullptr);
    }
}

FichierMMap::FichierMMap(UniChaine const &chemin, int mode)
{
    Ouvrir(chemin, 0, 0, mode);
}

FichierMMap::FichierMMap(UniChaine const &chemin, uint64_t decalage, uint64_t t, int mode)
{
    Ouvrir(chemin, decalage, t, mode);
}

FichierMMap::FichierMMap() = default;

FichierMMap::~FichierMMap()
{
    // Must come before the unmapping: an opening that ends later would otherwise release pages
    // through a dead object.
    Oublie();
    if (fichier && adresse)
        fichier->unmap(adresse);
}

void FichierMMap::Ouvrir(UniChaine const &chemin, uint64_t decalage, uint64_t t, int mode)
{
    if (chemin.EstVide())
        return;
    fichier = std::make_unique<QFile>(static_cast<QString>(chemin));
    lectureSeule = mode != 1;
    if (!fichier->open(mode == 1 ? QIODevice::ReadWrite : QIODevice::ReadOnly))
        throw exceptions::OuvertureEchouee(chemin);
    uint64_t const tailleFichier = static_cast<uint64_t>(fichier->size());
    // Zero stands for the full file size, not for what remains after decalage: on a 100-byte file,
    // decalage 10 with t 0 asks for 100 bytes where 90 remain, and is refused.
    if (t == 0)
        t = tailleFichier;
    // Pages past the end of the file would fault when read: such a window is
    // refused, as a mapping that cannot be made.
    if (decalage > tailleFichier || t > tailleFichier - decalage)
        throw exceptions::MemoireInsuffisante(UniChaine());
    taille = t;
    if (taille == 0) {
        // An empty file maps nothing and reads as an empty stream.
        return;
    }
    adresse = fichier->map(static_cast<qint64>(decalage), static_cast<qint64>(taille));
    if (adresse == nullptr) {
        // After a direct call to Ouvrir fails here, the object still reads as an empty stream.
        taille = 0;
        throw exceptions::MemoireInsuffisante(UniChaine());
    }
    if (OuvertureDonneesMappees *o = gOuverture; o != nullptr && lectureSeule) {
        std::lock_guard const verrou(gVerrouOuvertures);
        o->fichiers.push_back(this);
        ouverture.store(o);
    }
}

uint64_t FichierMMap::Donne(uint64_t nb, unsigned char *destination)
{
    // Positionne and Avance do not check their argument, so the position may already lie past the
    // end; testing it first keeps the subtraction from wrapping.
    if (position > taille || nb > taille - position)
        exceptions::LanceIndexHorsBorne(position + nb, 0, taille);
    // An empty mapping has a null address, which memcpy must not receive even for zero bytes.
    if (nb != 0)
        std::memcpy(destination, adresse + position, nb);
    position += nb;
    return nb;
}

unsigned char FichierMMap::Donne()
{
    if (position >= taille)
        exceptions::LanceIndexHorsBorne(position, 0, taille);
    return adresse[position++];
}

void *FichierMMap::Ptr()
{
    return PtrALaPos(position);
}

void *FichierMMap::PtrALaPos(uint64_t p)
{
    if (p > taille)
        exceptions::LanceIndexHorsBorne(p, 0, taille);
    return adresse ? adresse + p : nullptr;
}

void *FichierMMap::PtrEtAvance(uint64_t nb)
{
    void *p = Ptr();
    position += nb;
    return p;
}

TamponMemoire *FichierMMap::TamponEnPretantDonnees()
{
    auto *t = new (std::nothrow) TamponMemoire(reinterpret_cast<char *>(adresse), taille, false);
    if (t == nullptr)
        throw exceptions::MemoireInsuffisante(UniChaine());
    return t;
}

TamponMemoire FichierMMap::NouveauTamponEnPretantDonnees()
{
    return TamponMemoire(reinterpret_cast<char *>(adresse), taille, false);
}

void FichierMMap::Touche(std::atomic<bool> const *arret) const
{
    // Set even when the file is too small to be read below, so the end of an opening leaves this
    // mapping's pages alone.
    rechauffee.store(true);
    uint64_t const page = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
    uint64_t somme = 0;
    if (adresse == nullptr || taille <= 8 + page / 2)
        return;
    // Reads the middle of each page. With 4096-byte pages and a taille of 10000, the words at 2048
    // and 6144 are read; 10240 is past the end, so the short last page is not. The test above also
    // keeps taille - 8 from wrapping.
    for (uint64_t decalage = page / 2; decalage < taille - 8; decalage += page) {
        if (arret && arret->load(std::memory_order_relaxed))
            break;
        uint64_t mot = 0;
        std::memcpy(&mot, adresse + decalage, sizeof mot);
        somme += mot;
    }
    // Using the sum keeps the reads from being optimised away.
    uint64_t volatile puits = FonctionMath::NbOctetPourCoder(somme);
    static_cast<void>(puits);
}

void FichierMMap::RelachePages(uint64_t debut, uint64_t nb) const
{
    if (adresse == nullptr || !lectureSeule || debut >= taille)
        return;
    uint64_t const page = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
    // Comparing with what remains avoids overflowing debut + nb when nb is the default UINT64_MAX.
    uint64_t const fin = nb > taille - debut ? taille : debut + nb;
    // Whole pages only: the bytes either side of the range may share a page
    // with it. The mapping's last page is its own to its end.
    auto const base = reinterpret_cast<uintptr_t>(adresse);
    // With 4096-byte pages, debut 100 and nb 10000 give fin 10100: in a larger mapping only
    // offsets 4096 to 8192 go, but if taille is 10100 the end rounds up to 12288.
    uintptr_t const premier = (base + debut + page - 1) / page * page;
    uintptr_t const dernier = fin == taille ? (base + fin + page - 1) / page * page : (base + fin) / page * page;
    if (dernier > premier)
        ::madvise(reinterpret_cast<void *>(premier), dernier - premier, MADV_DONTNEED);
}

} // namespace nbk
