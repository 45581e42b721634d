/*
 * Reads and writes a table of strictly increasing integer keys, each paired with the position of
 * its list in a data area that follows the entries. The layout is the count, the key width, the
 * position width, the data size, the fixed-width entries, then the lists. The writer gathers
 * everything in memory through Ajoute before Ecris emits it. On the reading side, Ouvre validates
 * the header and the key order, and the accessors then work directly on the stream's memory, which
 * must outlive the table.
 */
#include "libparlance/engine/DonneesClefsEntierTriesSurDisque.h"

#include <stdexcept>

#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libparlance/engine/LectureDonnees_p.h"

namespace nbk {

void DonneesClefsEntierTriesSurDisque::Ouvre(FluxEntree &flux, uint64_t position)
{
    uint64_t const n = flux.Taille();
    if (position > n)
        lecturedonnees::Invalide("table de clés : position hors du fichier");
    // The address depends on the stream's position, so the stream is rewound to get its first
    // byte, then put back where the caller had it.
    uint64_t const avant = flux.DonnePosition();
    flux.PositionneAuDebut();
    unsigned char const *debut = flux.DonneAdresse();
    flux.Positionne(avant);
    if (debut == nullptr)
        lecturedonnees::Invalide("table de clés : flux sans adresse");
    TamponMemoire vue(const_cast<char *>(reinterpret_cast<char const *>(debut)), n, false);
    vue.Positionne(position);
    uint64_t compte = 0;
    SerialiseurVarElias::Lis(vue, &compte);
    uint8_t const k = lecturedonnees::Lis<unsigned char>(vue);
    uint8_t const w = lecturedonnees::Lis<unsigned char>(vue);
    uint64_t tailleAnnoncee = 0;
    SerialiseurVarElias::Lis(vue, &tailleAnnoncee);
    uint64_t const base = vue.DonnePosition();
    uint64_t const largeur = uint64_t(k) + w;
    // The order matters: base > n is excluded before n - base, and non-zero widths before the
    // division. With k = 2 and w = 1 an entry takes 3 bytes, so 10 bytes left hold at most 3
    // entries.
    if (k == 0 || k > 8 || w == 0 || w > 8 || base > n || compte > (n - base) / largeur)
        lecturedonnees::Invalide("table de clés : en-tête abîmé");
    // Strictly increasing keys, checked once here so that every search can
    // bisect.
    uint64_t precedente = 0;
    for (uint64_t i = 0; i < compte; ++i) {
        uint64_t cle = 0;
        for (uint8_t j = 0; j < k; ++j)
            cle |= uint64_t(debut[base + i * largeur + j]) << (8 * j);
        // The first key may be 0; after it, a duplicate is refused just like a decrease.
        if (i > 0 && cle <= precedente)
            lecturedonnees::Invalide("table de clés : clés hors d'ordre");
        precedente = cle;
    }
    // Fields are set only after every check, so a refused table leaves the object as it was.
    octets = debut;
    taille = n;
    nombre = compte;
    largeurCle = k;
    largeurPosition = w;
    baseCles = base;
    // The count check guarantees that this does not exceed the size, so the subtraction in
    // VueDonnees cannot wrap.
    baseDonnees = base + largeur * compte;
    tailleDonnees = tailleAnnoncee;
}

uint64_t DonneesClefsEntierTriesSurDisque::Nombre(uint64_t debut, uint8_t largeur) const
{
    // No bounds check here: callers test the index first, and Ouvre has established that all
    // entries lie within the bytes.
    uint64_t v = 0;
    for (uint8_t i = 0; i < largeur; ++i)
        v |= uint64_t(octets[debut + i]) << (8 * i);
    return v;
}

uint64_t DonneesClefsEntierTriesSurDisque::Cle(uint64_t i) const
{
    if (i >= nombre)
        lecturedonnees::Invalide("table de clés : entrée hors de la table");
    return Nombre(baseCles + i * (uint64_t(largeurCle) + largeurPosition), largeurCle);
}

uint64_t DonneesClefsEntierTriesSurDisque::Position(uint64_t i) const
{
    if (i >= nombre)
        lecturedonnees::Invalide("table de clés : entrée hors de la table");
    // The position follows the key in its entry. With widths 2 and 1, entry 4 starts at baseCles +
    // 12 and its position at baseCles + 14.
    return Nombre(baseCles + i * (uint64_t(largeurCle) + largeurPosition) + largeurCle, largeurPosition);
}

TamponMemoire DonneesClefsEntierTriesSurDisque::VueDonnees(uint64_t position) const
{
    if (octets == nullptr || position > taille - baseDonnees)
        lecturedonnees::Invalide("table de clés : données hors du fichier");
    uint64_t const debut = baseDonnees + position;
    // The view runs to the end of the stream's bytes, not of the list, so the reader must know
    // where the list stops.
    return TamponMemoire(const_cast<char *>(reinterpret_cast<char const *>(octets + debut)), taille - debut, false);
}

namespace {

uint8_t Largeur(uint64_t v)
{
    uint8_t n = 1;
    // Zero still takes one byte, as Ouvre refuses a width of 0; 0x1FF takes two. The limit of 8
    // keeps the shift below 64.
    while (n < 8 && (v >> (8 * n)) != 0)
        ++n;
    return n;
}

} // namespace

void EcrivainClefsEntierTriesSurDisque::Ajoute(uint64_t cle, TamponMemoire const &liste)
{
    if (!entrees.empty() && cle <= entrees.back().first)
        throw std::invalid_argument("table de clés : clés hors d'ordre");
    // The position is the data size before the list is appended. Lists of 5, 0 and 3 bytes get
    // positions 0, 5 and 5.
    entrees.emplace_back(cle, donnees.Taille());
    if (liste.Taille() != 0) {
        // Rewinding a copy leaves the caller's buffer and its position alone.
        TamponMemoire copie(liste);
        copie.PositionneAuDebut();
        donnees.PositionneALaFin();
        donnees.Mets(copie.DonneAdresse(), copie.Taille());
    }
}

uint64_t EcrivainClefsEntierTriesSurDisque::Ecris(FluxSortie &flux) const
{
    uint64_t const debut = flux.DonnePosition();
    // Keys increase and positions never decrease, so the last entry holds the largest of both and
    // its widths suit every entry.
    uint8_t const largeurCle = Largeur(entrees.empty() ? 0 : entrees.back().first);
    uint8_t const largeurPosition = Largeur(entrees.empty() ? 0 : entrees.back().second);
    SerialiseurVarElias::Ecris(flux, entrees.size());
    flux.Mets(largeurCle);
    flux.Mets(largeurPosition);
    SerialiseurVarElias::Ecris(flux, donnees.Taille());
    for (auto const &[cle, position] : entrees) {
        SerialiseNombreSurNbOctets::Ecris(flux, cle, largeurCle);
        SerialiseNombreSurNbOctets::Ecris(flux, position, largeurPosition);
    }
    if (donnees.Taille() != 0) {
        TamponMemoire copie(donnees);
        copie.PositionneAuDebut();
        flux.Mets(copie.DonneAdresse(), copie.Taille());
    }
    // The start of the table in the stream, which is what Ouvre expects as its position.
    return debut;
}

} // namespace nbk
