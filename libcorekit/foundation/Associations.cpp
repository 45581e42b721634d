/*
 * Keeps the slots in one heap array sized to the count, so a look-up is a bounds check and an
 * index. Associe grows the array through Agrandi when the key lies beyond it. Assignment, growth
 * and reading build the new array aside and install it last, so a failed allocation or a short
 * read leaves the target as it was. The array pointer may be null when the count is 0, hence the
 * count is tested before a slot is used.
 */
#include "libcorekit/foundation/Associations.h"

#include <algorithm>
#include <cstring>

#include "libcorekit/foundation/Exceptions.h"

namespace nbk {

Associations::Associations(Associations const &autre) : taille(autre.taille)
{
    if (taille > 0) {
        valeurs = std::make_unique<unsigned char[]>(taille);
        std::memcpy(valeurs.get(), autre.valeurs.get(), taille);
    }
}

Associations &Associations::operator=(Associations const &autre)
{
    if (this != &autre) {
        Associations copie(autre);
        valeurs = std::move(copie.valeurs);
        taille = copie.taille;
    }
    return *this;
}

// New slots are filled with kVide before the old ones are copied over them. Going from 3 slots to
// 6, slots 0 to 2 keep their values and 3 to 5 hold 255.
void Associations::Agrandi(unsigned char nouvelleTaille)
{
    auto nouvelles = std::make_unique<unsigned char[]>(nouvelleTaille == 0 ? 1 : nouvelleTaille);
    std::fill_n(nouvelles.get(), nouvelleTaille, kVide);
    std::copy_n(valeurs.get(), std::min(taille, nouvelleTaille), nouvelles.get());
    valeurs = std::move(nouvelles);
    taille = nouvelleTaille;
}

void Associations::Associe(unsigned char cle, unsigned char valeur)
{
    if (cle == kVide)
        return;
    // cle is at most 254 here, so cle + 1 fits the one-byte count.
    if (cle >= taille)
        Agrandi(static_cast<unsigned char>(cle + 1));
    valeurs[cle] = valeur;
}

unsigned char Associations::Donne(unsigned char cle) const
{
    return cle < taille ? valeurs[cle] : kVide;
}

bool Associations::Possede(unsigned char cle) const
{
    return cle < taille && valeurs[cle] != kVide;
}

bool Associations::operator==(Associations const &autre) const
{
    // The slot count takes part: a map whose last slot was emptied differs from one that never had
    // that slot.
    return taille == autre.taille && std::equal(valeurs.get(), valeurs.get() + taille, autre.valeurs.get());
}

std::ostream &operator<<(std::ostream &sortie, Associations const &a)
{
    sortie << "Associations(";
    for (unsigned i = 0; i < a.taille; ++i) {
        if (i > 0)
            sortie << ',';
        if (a.valeurs[i] == Associations::kVide)
            sortie << "Vide";
        else
            sortie << '[' << i << ',' << static_cast<unsigned>(a.valeurs[i]) << ']';
    }
    return sortie << ')';
}

uint64_t Serialiseur<Associations>::Ecris(FluxSortie &flux, Associations const &associations)
{
    // Taken before the count byte is written, so the result is where this map's bytes start.
    uint64_t const debut = flux.DonnePosition();
    flux.Mets(associations.taille);
    if (associations.taille > 0)
        flux.Mets(associations.valeurs.get(), associations.taille);
    return debut;
}

void Serialiseur<Associations>::Lis(FluxEntree &flux, Associations *associations)
{
    unsigned char taille = 0;
    if (flux.Donne(1, &taille) != 1)
        throw exceptions::ErreurDeserialisation(u"Associations : taille absente");
    auto valeurs = std::make_unique<unsigned char[]>(taille == 0 ? 1 : taille);
    if (taille > 0 && flux.Donne(taille, valeurs.get()) != taille)
        throw exceptions::ErreurDeserialisation(u"Associations : valeurs tronquées");
    associations->valeurs = taille > 0 ? std::move(valeurs) : nullptr;
    associations->taille = taille;
}

} // namespace nbk
