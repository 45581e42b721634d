/*
 * Codes word-pair scores on 16 bits and back, and answers look-ups from a mapped file. Opening a
 * file reads min, max and niveaux, builds the serialiser from them, then has the index read its
 * own header. A look-up goes from the public method to the virtual one, which takes the lock,
 * finds the list under the smaller number and decodes it in the mapped bytes. Lis and Ecris handle
 * whole lists through streams in that same layout.
 */
#include "libparlance/readers/DonneesProximites.h"

#include <cmath>
#include <mutex>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/foundation/Fil.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/engine/CurseurBorne.h"

namespace {

constexpr uint64_t kTailleEntete = 20;
// A pair takes at least a one-byte word number and its two-byte score.
constexpr uint64_t kTaillePaireMin = 3;

} // namespace

StructureProximite::~StructureProximite() = default;

SerialiseurProximite::SerialiseurProximite(double min, double max, int32_t niveaux)
    : min(min), max(max), niveaux(niveaux)
{
    // Written as !(max > min) so that NaN bounds are refused too. The finite test also stops two
    // ordinary bounds whose difference overflows, which would make the division in Quantize
    // meaningless.
    if (niveaux < 1 || niveaux > kNiveauxMax || !(max > min) || !std::isfinite(max - min))
        throw nbk::exceptions::OperationInvalide();
}

uint16_t SerialiseurProximite::Quantize(double x) const
{
    double const v = (x - min) / (max - min) * niveaux;
    if (!(v > 0)) // below min, or not a number
        return 0;
    if (v >= niveaux)
        return static_cast<uint16_t>(niveaux);
    return static_cast<uint16_t>(static_cast<int32_t>(v));
}

// The truncation in Quantize is not undone: with min 0, max 1 and 10 steps, 0.57 codes as 5 and
// comes back as 0.5, so a score within the range can lose up to one step.
double SerialiseurProximite::Dequantize(uint16_t q) const
{
    return static_cast<double>(q) / niveaux * (max - min) + min;
}

void SerialiseurProximite::Lis(nbk::FluxEntree &entree, StructureProximite &structure) const
{
    uint64_t n = 0;
    nbk::SerialiseurVarElias::Lis(entree, &n);
    // Dividing the bytes left, rather than multiplying n, cannot overflow: 10 bytes allow 3 pairs
    // at most. The test must come before reserve, or a damaged count could ask for a huge
    // allocation.
    if (n > entree.DonneNbOctetsRestants() / kTaillePaireMin)
        throw nbk::exceptions::ErreurDeserialisation(UniChaine(u"Proximités : compte plus grand que les données"));
    structure.paires.reserve(structure.paires.size() + n);
    for (uint64_t i = 0; i < n; ++i) {
        uint64_t mot = 0;
        nbk::SerialiseurVarElias::Lis(entree, &mot);
        uint16_t q = 0;
        nbk::Serialiseur<unsigned short>::Lis(entree, &q);
        structure.paires.emplace_back(static_cast<uint32_t>(mot), Dequantize(q));
    }
}

uint64_t SerialiseurProximite::Ecris(nbk::FluxSortie &sortie, StructureProximite const &structure) const
{
    uint64_t const debut = nbk::SerialiseurVarElias::Ecris(sortie, structure.paires.size());
    for (auto const &[mot, score] : structure.paires) {
        nbk::SerialiseurVarElias::Ecris(sortie, mot);
        nbk::Serialiseur<unsigned short>::Ecris(sortie, Quantize(score));
    }
    return debut;
}

DonneesProximites::DonneesProximites(UniChemin const &chemin)
    : fichier(std::make_unique<nbk::FichierMMap>(chemin, 2)), index(std::make_unique<IndexParCle>())
{
    nbk::TamponMemoire entete = fichier->NouveauTamponEnPretantDonnees();
    double min = 0;
    double max = 0;
    int32_t niveaux = 0;
    nbk::Serialiseur<double>::Lis(entete, &min);
    nbk::Serialiseur<double>::Lis(entete, &max);
    nbk::Serialiseur<int>::Lis(entete, &niveaux);
    try {
        serialiseur = SerialiseurProximite(min, max, niveaux);
    } catch (nbk::exceptions::OperationInvalide const &) {
        throw nbk::exceptions::TableNonValide(UniChaine(u"Proximités : quantification invalide"));
    }
    index->LisEntete(*fichier, kTailleEntete);
}

DonneesProximites::~DonneesProximites()
{
    // The index lends the mapping's bytes: it goes first.
    index.reset();
    fichier.reset();
}

std::optional<double> DonneesProximites::DonneProximiteEntreMots(uint32_t a, uint32_t b) const
{
    return DonneProximite(*index, a, b);
}

std::optional<double> DonneesProximites::DonneProximite(IndexParCle const &table, uint32_t a, uint32_t b) const
{
    std::unique_lock<nbk::DMutex> verrou;
    // With no mutex, verrou owns nothing; otherwise the lock is held until return, over both the
    // index search and the scan.
    if (nbk::DMutex *mutex = DonneMutex())
        verrou = std::unique_lock<nbk::DMutex>(*mutex);
    // For (9, 4) the list of 4 is searched for 9, as it is for (4, 9).
    uint32_t const cle = std::min(a, b);
    uint32_t const autre = std::max(a, b);
    unsigned char const *liste = nullptr;
    uint64_t nbOctets = 0;
    if (!table.ChercheOctets(cle, liste, nbOctets))
        return std::nullopt;
    // The list is scanned in place as it is decoded, up to the first pair of the
    // other word: nothing is allocated or copied per look-up, and the cursor keeps
    // every read inside the data area. The count is checked as Lis checks it.
    CurseurBorne curseur(liste, nbOctets);
    uint64_t const n = curseur.LisCompte(kTaillePaireMin);
    for (uint64_t i = 0; i < n; ++i) {
        uint64_t const mot = curseur.LisElias();
        // The score is read even when the word does not match, since this moves the cursor to the
        // next pair.
        auto const q = static_cast<uint16_t>(curseur.LisNombre(2));
        if (mot == autre)
            return serialiseur.Dequantize(q);
    }
    return std::nullopt;
}
