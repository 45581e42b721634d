/*
 * Two readers of numbered records, and a writer for the second framing. Opening a block closes the
 * previous one, reads the header at the given base, checks the announced sizes against the stream
 * and only then fills the fields that lookups rely on. DonneesIndexeesParNo keeps offsets relative
 * to its base and looks records up in lent memory without moving a shared position.
 * DonneesSimpleIndexeesParNo keeps absolute stream positions and moves the stream itself, so its
 * lookups depend on the mutex. In both, a lookup reads one index entry, checks it against the data
 * size, then adds it to the start of the data area.
 */
#include "libcorekit/lexicon/DonneesIndexeesParNo.h"

#include <algorithm>
#include <bit>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Fichier.h"
#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/foundation/FonctionMath.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"

namespace nbk {

namespace {

[[noreturn]] void LanceDonneesAbimees(char const *explication)
{
    throw exceptions::TableNonValide(UniChaine(explication, UniChaine::kCodageUTF8));
}

void LisOctets(FluxEntree &flux, unsigned char *destination, uint64_t n)
{
    if (flux.Donne(n, destination) != n)
        LanceDonneesAbimees("Données indexées : en-tête tronqué");
}

// Least significant byte first: 0x34 0x12 with n = 2 gives 0x1234. With n = 0 nothing is read and
// the result is 0, which is how an index of width 0 places its records at offset 0. n must not
// exceed 8, the size of the result; both Init methods refuse wider entries.
uint64_t AssembleLE(unsigned char const *p, unsigned n)
{
    uint64_t v = 0;
    for (unsigned i = 0; i < n; ++i)
        v |= uint64_t(p[i]) << (8 * i);
    return v;
}

// Turns a decoding failure into TableNonValide, so that a damaged header is reported the same way
// whether its fields are VarElias or raw bytes.
uint64_t LisElias(FluxEntree &flux)
{
    uint64_t v = 0;
    try {
        SerialiseurVarElias::Lis(flux, &v);
    } catch (exceptions::ErreurDeserialisation const &) {
        LanceDonneesAbimees("Données indexées : en-tête illisible");
    }
    return v;
}

// Sets the stream on the first byte of a block at base; returns the stream's size.
uint64_t PositionneSurBloc(FluxEntree &flux, uint64_t base)
{
    // A base equal to the size passes this check; the header read that follows then finds no bytes
    // to read.
    uint64_t const taille = flux.Taille();
    if (base > taille)
        LanceDonneesAbimees("Données indexées : position hors du fichier");
    flux.Positionne(base);
    return taille;
}

} // namespace

// ---- DonneesIndexeesParNo ----

DonneesIndexeesParNo::DonneesIndexeesParNo(UniChemin const &chemin, uint64_t base_)
{
    Ouvre(chemin, base_);
}

DonneesIndexeesParNo::DonneesIndexeesParNo(FluxEntreeMemoire *flux_, uint64_t base_)
{
    Ouvre(flux_, base_);
}

// Defaulted here and not in the header, because destroying fluxPossede needs the complete stream
// type, which the header only forward-declares.
DonneesIndexeesParNo::~DonneesIndexeesParNo() = default;

void DonneesIndexeesParNo::Ouvre(UniChemin const &chemin, uint64_t base_)
{
    // A failed open leaves the object closed, never half open on a stream
    // whose header was refused nor still open on the previous block.
    Ferme();
    auto fichier = std::make_unique<FichierMMap>(chemin, 2);
    // The plain pointer is taken before the move, which leaves fichier empty.
    FluxEntreeMemoire *f = fichier.get();
    fluxPossede = std::move(fichier);
    flux = f;
    try {
        Init(base_);
    } catch (...) {
        Ferme();
        throw;
    }
}

void DonneesIndexeesParNo::Ouvre(FluxEntreeMemoire *flux_, uint64_t base_)
{
    // Closing comes before the null check, so a null stream closes whatever was open and then
    // throws.
    Ferme();
    if (flux_ == nullptr)
        throw exceptions::PointeurInvalide();
    flux = flux_;
    try {
        Init(base_);
    } catch (...) {
        Ferme();
        throw;
    }
}

// Works for both kinds of opening: fluxPossede is empty when the stream was lent, so the caller's
// stream is left alone. Setting nombre to 0 also makes number checks refuse every record of a
// closed object.
void DonneesIndexeesParNo::Ferme()
{
    flux = nullptr;
    fluxPossede.reset();
    std::fill(version, version + kNbOctetVersion, 0);
    largeur = 0;
    nombre = 0;
    decalageIndex = 0;
    decalageDonnees = 0;
    tailleDonnees = 0;
    base = 0;
}

void DonneesIndexeesParNo::Init(uint64_t base_)
{
    base = base_;
    nombre = 0;
    largeur = 0;
    tailleDonnees = 0;
    uint64_t const taille = PositionneSurBloc(*flux, base);
    unsigned char entete[kTailleEntete];
    LisOctets(*flux, entete, kTailleEntete);
    std::copy(entete, entete + kNbOctetVersion, version);
    uint8_t const w = entete[4];
    uint32_t const n = uint32_t(AssembleLE(entete + 5, 4));
    uint32_t const d = uint32_t(AssembleLE(entete + 9, 4));
    if (w > 4)
        LanceDonneesAbimees("Données indexées : largeur d'index non gérée");
    // This cannot wrap: the 13 header bytes have just been read at base. The index is checked
    // first so that the subtraction for d cannot wrap either. With n = 3, w = 2 and d = 10, at
    // least 16 bytes must remain, and the data area starts 19 bytes after base.
    uint64_t const reste = taille - base - kTailleEntete;
    if (uint64_t(n) * w > reste || d > reste - uint64_t(n) * w)
        LanceDonneesAbimees("Données indexées : bloc tronqué");
    largeur = w;
    nombre = n;
    tailleDonnees = d;
    decalageIndex = kTailleEntete;
    decalageDonnees = kTailleEntete + uint64_t(n) * w;
}

std::unique_ptr<TamponMemoire> DonneesIndexeesParNo::Tampon() const
{
    if (flux == nullptr)
        throw exceptions::OperationInvalide();
    return std::unique_ptr<TamponMemoire>(flux->TamponEnPretantDonnees());
}

std::unique_ptr<TamponMemoire> DonneesIndexeesParNo::PositionneAuDebutInfo() const
{
    // The lent buffer spans the whole stream, not just the block, so base has to be added to the
    // block-relative offset.
    auto t = Tampon();
    t->MetsPosition(base + decalageDonnees);
    return t;
}

// octets is the start of the stream, and no must already have been checked against nombre. For no
// = 2 and a width of 2, the entry is read 4 bytes into the index.
uint64_t DonneesIndexeesParNo::DecalagePourNo(unsigned char const *octets, int no) const
{
    unsigned char const *index = octets + base + decalageIndex + uint64_t(no) * largeur;
    uint64_t const decalage = AssembleLE(index, largeur);
    // A record holds at least its item count.
    if (decalage >= tailleDonnees)
        LanceDonneesAbimees("Données indexées : enregistrement hors des données");
    return decalage;
}

std::unique_ptr<TamponMemoire> DonneesIndexeesParNo::PositionnePourNo(int no) const
{
    if (no < 0 || uint64_t(no) >= nombre)
        exceptions::LanceIndexHorsBorne(uint64_t(int64_t(no)), 0, uint64_t(nombre) - 1);
    auto t = Tampon();
    t->MetsPosition(base + decalageDonnees + DecalagePourNo(t->PreteDonneesBrutes(), no));
    return t;
}

DonneesIndexeesParNo::Octets DonneesIndexeesParNo::OctetsPourNo(int no) const
{
    if (no < 0 || uint64_t(no) >= nombre)
        exceptions::LanceIndexHorsBorne(uint64_t(int64_t(no)), 0, uint64_t(nombre) - 1);
    uint32_t const n = static_cast<uint32_t>(no);
    Octets octets;
    OctetsPourNos(&n, 1, &octets);
    return octets;
}

// Entries are filled in order, so when a number or an offset is refused, those before it in sortie
// are already written. An empty request returns before the stream is looked at and succeeds even
// on a closed object.
void DonneesIndexeesParNo::OctetsPourNos(uint32_t const *nos, std::size_t n, Octets *sortie) const
{
    if (n == 0)
        return;
    if (flux == nullptr)
        throw exceptions::OperationInvalide();
    // A buffer on the stack only to reach the bytes: no allocation.
    TamponMemoire const t = flux->NouveauTamponEnPretantDonnees();
    unsigned char const *const octets = t.PreteDonneesBrutes();
    for (std::size_t i = 0; i < n; ++i) {
        if (nos[i] >= nombre)
            exceptions::LanceIndexHorsBorne(nos[i], 0, uint64_t(nombre) - 1);
        uint64_t const decalage = DecalagePourNo(octets, static_cast<int>(nos[i]));
        // The length runs to the end of the data area, not to the next record: with 10 data bytes
        // and an offset of 4, taille is 6. The reader finds the record's real end by decoding it.
        sortie[i] = Octets{octets + base + decalageDonnees + decalage, tailleDonnees - decalage};
    }
}

std::unique_ptr<TamponMemoire> DonneesIndexeesParNo::PositionnePourNo(int no, uint32_t &nbInfos) const
{
    // Reading the count advances the buffer, so the caller receives it placed on the first item.
    auto t = PositionnePourNo(no);
    ProchainInfo(*t, nbInfos);
    return t;
}

void DonneesIndexeesParNo::ProchainInfo(TamponMemoire &tampon, uint32_t &valeur)
{
    SerialiseurVarElias::Lis(tampon, &valeur);
}

// ---- DonneesSimpleIndexeesParNo ----

DonneesSimpleIndexeesParNo::DonneesSimpleIndexeesParNo(UniChemin const &chemin, uint64_t base)
{
    Ouvre(chemin, base);
}

DonneesSimpleIndexeesParNo::DonneesSimpleIndexeesParNo(FluxEntree *flux_, uint64_t base)
{
    Ouvre(flux_, base);
}

DonneesSimpleIndexeesParNo::~DonneesSimpleIndexeesParNo() = default;

void DonneesSimpleIndexeesParNo::Ouvre(UniChemin const &chemin, uint64_t base)
{
    // A failed open leaves the object closed, as for DonneesIndexeesParNo.
    Ferme();
    // Raw bytes: a leading byte-order mark is data, not to be skipped.
    auto fichier = std::make_unique<Fichier>(chemin, Fichier::kLecture, true);
    FluxEntree *f = fichier.get();
    fluxPossede = std::move(fichier);
    flux = f;
    try {
        Init(base);
    } catch (...) {
        Ferme();
        throw;
    }
}

void DonneesSimpleIndexeesParNo::Ouvre(FluxEntree *flux_, uint64_t base)
{
    Ferme();
    if (flux_ == nullptr)
        throw exceptions::PointeurInvalide();
    flux = flux_;
    try {
        Init(base);
    } catch (...) {
        Ferme();
        throw;
    }
}

void DonneesSimpleIndexeesParNo::Ferme()
{
    flux = nullptr;
    fluxPossede.reset();
    positionIndex = 0;
    nombre = 0;
    largeur = 0;
    tailleDonnees = 0;
    positionDonnees = 0;
    tailleEntete = 0;
}

void DonneesSimpleIndexeesParNo::Init(uint64_t base)
{
    nombre = 0;
    largeur = 0;
    tailleDonnees = 0;
    uint64_t const taille = PositionneSurBloc(*flux, base);
    uint64_t const n = LisElias(*flux);
    unsigned char w = 0;
    LisOctets(*flux, &w, 1);
    uint64_t const d = LisElias(*flux);
    // The VarElias fields make the header's length variable, so the index position is known only
    // once all three fields have been read.
    uint64_t const p = flux->DonnePosition();
    if (w > 8)
        LanceDonneesAbimees("Données indexées : largeur d'index non gérée");
    if (p > taille)
        LanceDonneesAbimees("Données indexées : en-tête tronqué");
    // n comes from the file and may be any 64-bit value, so it is compared with reste / w rather
    // than multiplied first, which could overflow. Once it passes, n * w fits in reste and the
    // subtraction cannot wrap. With reste = 20, w = 2 and n = 8, d may be at most 4. A width of 0
    // skips the division.
    uint64_t const reste = taille - p;
    if ((w != 0 && n > reste / w) || d > reste - n * w)
        LanceDonneesAbimees("Données indexées : bloc tronqué");
    nombre = n;
    largeur = w;
    tailleDonnees = d;
    positionIndex = p;
    tailleEntete = p - base;
    positionDonnees = p + w * n;
}

uint8_t DonneesSimpleIndexeesParNo::DonneNbOctetsAdr(uint64_t x)
{
    // 0 must be caught here, since x - 1 would wrap. Offsets run from 0 to x - 1: 256 bytes need 1
    // byte (255), 257 need 2 (256).
    if (x <= 1)
        return 0;
    unsigned const bits = 64 - unsigned(std::countl_zero(x - 1));
    return uint8_t((bits + 7) / 8);
}

uint64_t DonneesSimpleIndexeesParNo::PositionnePourNo(uint64_t no)
{
    // 0 cannot be mistaken for a record's position, because an open block has header bytes before
    // its data.
    if (flux == nullptr)
        return 0;
    if (no >= nombre)
        exceptions::LanceIndexHorsBorne(no, 0, nombre - 1);
    flux->Positionne(positionIndex + no * largeur);
    // Eight bytes are enough because Init refuses a larger width.
    unsigned char octets[8];
    LisOctets(*flux, octets, largeur);
    uint64_t const decalage = AssembleLE(octets, largeur);
    // A record of the user's layout may be empty, at the very end included.
    if (decalage > tailleDonnees)
        LanceDonneesAbimees("Données indexées : enregistrement hors des données");
    flux->Positionne(positionDonnees + decalage);
    return positionDonnees + decalage;
}

// ---- EcrivainDonneesSimpleIndexeesParNo ----

uint64_t EcrivainDonneesSimpleIndexeesParNo::Ajoute(unsigned char const *octets, uint64_t n)
{
    // The start is the size before insertion: records of 3, 0 and 2 bytes start at 0, 3 and 3.
    debuts.push_back(donnees.size());
    donnees.insert(donnees.end(), octets, octets + n);
    return debuts.size() - 1;
}

uint64_t EcrivainDonneesSimpleIndexeesParNo::Ajoute(TamponMemoire const &enregistrement)
{
    return Ajoute(enregistrement.PreteDonneesBrutes(), enregistrement.Taille());
}

uint64_t EcrivainDonneesSimpleIndexeesParNo::Ecris(FluxSortie &sortie) const
{
    uint64_t const debut = sortie.DonnePosition();
    // Starts never decrease here, so the last one is the largest.
    uint64_t const plusGrand = debuts.empty() ? 0 : debuts.back();
    uint8_t const w = uint8_t(FonctionMath::NbOctetPourCoder(plusGrand));
    // Field order must match what Init reads: count, width, data size, index, data.
    SerialiseurVarElias::Ecris(sortie, debuts.size());
    sortie.Mets(w);
    SerialiseurVarElias::Ecris(sortie, donnees.size());
    for (uint64_t d : debuts)
        SerialiseNombreSurNbOctets::Ecris(sortie, d, w);
    if (!donnees.empty())
        sortie.Mets(donnees.data(), donnees.size());
    return debut;
}

} // namespace nbk
