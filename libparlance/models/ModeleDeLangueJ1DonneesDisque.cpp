/*
 * Maps a model file and turns its header into checked sizes and offsets. The constructor opens the
 * mapping, then LisEntete walks the header once, in file order, through LecteurEnteteJ1, filling
 * the level table, the table of counts and the positions of the automaton and the level arrays. A
 * header read or skip past the end throws, so a constructed object describes ranges that lie
 * inside the file. The warming methods share two file-wide atomics, a cancellation flag and a
 * running count, and so act across all instances.
 */
#include "libparlance/models/ModeleDeLangueJ1DonneesDisque.h"

#include <QString>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"

namespace {

// Cancelled since the engine started; warmings under way.
std::atomic<bool> gMiseEnCacheJ1Annulee{false};
std::atomic<int> gMisesEnCacheJ1EnCours{0};

[[noreturn]] void LanceModeleJ1NonValide(UniChemin const &chemin, char const *raison)
{
    UniChaine explication(chemin);
    explication += UniChaine(" : ", UniChaine::kCodageUTF8);
    explication += UniChaine(raison, UniChaine::kCodageUTF8);
    throw nbk::exceptions::TableNonValide(explication);
}

// A little-endian reader over the mapped header that refuses to pass the end.
class LecteurEnteteJ1 {
public:
    LecteurEnteteJ1(unsigned char const *octets, uint64_t taille, UniChemin const &chemin)
        : octets(octets), taille(taille), chemin(chemin)
    {
    }
    uint64_t Lis(unsigned nb)
    {
        // position never exceeds taille, so this subtraction cannot wrap, whereas position + nb
        // could for a huge nb.
        if (taille - position < nb)
            LanceModeleJ1NonValide(chemin, "fichier tronqué dans l'en-tête");
        uint64_t v = 0;
        // Assembling by shifts makes the result independent of the host's byte order: bytes 0x34
        // 0x12 give 0x1234. nb must stay at 8 or less, or the shift would reach the width of the
        // type.
        for (unsigned i = 0; i < nb; ++i)
            v |= uint64_t(octets[position + i]) << (8 * i);
        position += nb;
        return v;
    }
    uint64_t Position() const { return position; }
    uint64_t Reste() const { return taille - position; }
    void Avance(uint64_t nb)
    {
        if (Reste() < nb)
            LanceModeleJ1NonValide(chemin, "table hors du fichier");
        position += nb;
    }

private:
    unsigned char const *octets;
    uint64_t taille;
    // Held by reference, so the path must outlive the reader; LisEntete keeps the reader as a
    // local.
    UniChemin const &chemin;
    uint64_t position = 0;
};

} // namespace

ModeleDeLangueJ1DonneesDisque::ModeleDeLangueJ1DonneesDisque(UniChemin chemin_) : chemin(std::move(chemin_))
{
    fichier = std::make_unique<nbk::FichierMMap>(chemin, 0);
    tailleFichier = fichier->Taille();
    // An empty file leaves octets null; the first four-byte read of LisEntete then throws before
    // dereferencing it.
    octets = tailleFichier > 0 ? static_cast<unsigned char const *>(fichier->PtrALaPos(0)) : nullptr;
    LisEntete();
    enMemoire = true;
}

// The mapping object is owned through a pointer, so octets stays valid in the destination. The
// source keeps enMemoire true but loses fichier, which is why MettreEnCache tests both.
ModeleDeLangueJ1DonneesDisque::ModeleDeLangueJ1DonneesDisque(ModeleDeLangueJ1DonneesDisque &&) noexcept = default;
ModeleDeLangueJ1DonneesDisque &
ModeleDeLangueJ1DonneesDisque::operator=(ModeleDeLangueJ1DonneesDisque &&) noexcept = default;
// Defined here because the header only forward-declares FichierMMap, and unique_ptr needs the
// complete type to delete it.
ModeleDeLangueJ1DonneesDisque::~ModeleDeLangueJ1DonneesDisque() = default;

void ModeleDeLangueJ1DonneesDisque::LisEntete()
{
    LecteurEnteteJ1 lecteur(octets, tailleFichier, chemin);
    entete = static_cast<uint32_t>(lecteur.Lis(4));
    nbNiveaux = static_cast<uint8_t>(lecteur.Lis(1));
    if (nbNiveaux == 0 || nbNiveaux > kNbNiveauxMax)
        LanceModeleJ1NonValide(chemin, "nombre de niveaux hors de 1 à 32");
    niveaux = std::make_unique<typInfoNGram[]>(nbNiveaux);
    for (uint8_t l = 0; l < nbNiveaux; ++l) {
        typInfoNGram &n = niveaux[l];
        n.bitsForme = static_cast<uint8_t>(lecteur.Lis(1));
        n.bitsFrequence = static_cast<uint8_t>(lecteur.Lis(1));
        n.bitsEnfant = static_cast<uint8_t>(lecteur.Lis(1));
        n.taille = lecteur.Lis(8);
        bool const dernier = l + 1 == nbNiveaux;
        if (n.bitsFrequence < 1 || n.bitsFrequence > 64)
            LanceModeleJ1NonValide(chemin, "largeur des fréquences hors de 1 à 64");
        if (l > 0 && (n.bitsForme < 1 || n.bitsForme > 32))
            LanceModeleJ1NonValide(chemin, "largeur des formes hors de 1 à 32");
        // Level 0 always has a child field; the last of the others has none.
        bool const avecEnfant = l == 0 || !dernier;
        if (avecEnfant && (n.bitsEnfant < 1 || n.bitsEnfant > 64))
            LanceModeleJ1NonValide(chemin, "largeur des enfants hors de 1 à 64");
        // Bounding taille by the file also keeps the multiplication by 8 below from wrapping.
        if (n.taille > tailleFichier)
            LanceModeleJ1NonValide(chemin, "niveau plus grand que le fichier");
        // Shifting a 64-bit value by 64 is undefined, hence the separate case. A width of 3 gives
        // 7.
        n.masqueEnfant = n.bitsEnfant >= 64 ? ~uint64_t(0) : (uint64_t(1) << n.bitsEnfant) - 1;
        unsigned bits = n.bitsFrequence;
        if (l > 0)
            bits += n.bitsForme;
        if (avecEnfant)
            bits += n.bitsEnfant;
        // bits is at least 1 because the frequency width was checked. With widths 17, 8 and 7 a
        // record takes 32 bits, so 10 bytes hold 80 / 32 = 2 records and 16 bits are left over.
        n.nbEnregistrements = n.taille * 8 / bits;
    }
    totalOccurrences = lecteur.Lis(8);
    uint64_t const largeur = lecteur.Lis(1);
    // A zero width would divide by zero just below, and more than 8 bytes would not fit the
    // uint64_t that Lis builds.
    if (largeur < 1 || largeur > 8)
        LanceModeleJ1NonValide(chemin, "largeur des comptes hors de 1 à 8");
    uint64_t const nbFrequences = lecteur.Lis(4);
    // Checked before the list is allocated, so a false count cannot ask for a huge table. With 10
    // bytes left and a width of 4, at most 2 counts pass.
    if (nbFrequences > lecteur.Reste() / largeur)
        LanceModeleJ1NonValide(chemin, "table des comptes hors du fichier");
    frequences = nbk::ListeT<uint64_t>(nbFrequences > 0 ? nbFrequences : 1);
    for (uint64_t i = 0; i < nbFrequences; ++i)
        frequences.Ajoute(lecteur.Lis(static_cast<unsigned>(largeur)));

    debutAutomate = lecteur.Position();
    // The automaton's length is not in the header fields; it is computed from the automaton
    // itself. Failures there are rethrown as TableNonValide, so callers see one error for a
    // malformed file.
    try {
        nbk::TamponMemoire tampon(reinterpret_cast<char *>(const_cast<unsigned char *>(octets)), tailleFichier,
                                  false);
        tailleAutomate = nbk::AutomateAcycliqueMin::DonneTailleTotal(tampon, debutAutomate);
    } catch (nbk::exceptions::Exception const &) {
        LanceModeleJ1NonValide(chemin, "automate des formes illisible");
    }
    lecteur.Avance(tailleAutomate);
    // The arrays follow the automaton back to back. Each size was checked alone above; Avance
    // checks their sum. In a 100-byte file at position 40, sizes 30 and 40 pass singly, but the
    // second array starts at 70 with 30 bytes left and throws.
    for (uint8_t l = 0; l < nbNiveaux; ++l) {
        niveaux[l].debut = lecteur.Position();
        lecteur.Avance(niveaux[l].taille);
    }
}

uint64_t ModeleDeLangueJ1DonneesDisque::Frequence(uint64_t index) const
{
    if (index >= frequences.Taille())
        nbk::exceptions::LanceIndexHorsBorne(index, 0, frequences.Taille() - 1);
    return frequences[index];
}

void ModeleDeLangueJ1DonneesDisque::MettreEnCache()
{
    if (!enMemoire || fichier == nullptr || gMiseEnCacheJ1Annulee.load())
        return;
    if (!VautLaPeineDessayerDeMettreEnCacheLeModele(chemin))
        return;
    // A count rather than a flag, since warmings of several instances may overlap.
    ++gMisesEnCacheJ1EnCours;
    // A cancellation made at any moment, before this point included, stops it.
    fichier->Touche(&gMiseEnCacheJ1Annulee);
    --gMisesEnCacheJ1EnCours;
}

void ModeleDeLangueJ1DonneesDisque::AnnuleMettreEnCache()
{
    gMiseEnCacheJ1Annulee.store(true);
}

bool ModeleDeLangueJ1DonneesDisque::EnTrainDeMettreEnCache()
{
    return gMisesEnCacheJ1EnCours.load() > 0;
}

void ModeleDeLangueJ1DonneesDisque::RearmeMettreEnCache()
{
    gMiseEnCacheJ1Annulee.store(false);
}

bool ModeleDeLangueJ1DonneesDisque::MiseEnCacheAnnulee()
{
    return gMiseEnCacheJ1Annulee.load();
}
