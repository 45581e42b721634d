/*
 * Writes four small visual value types to a binary stream and reads them back. Each Lis mirrors
 * its Ecris field for field, and the stream carries no tags or field names, so the two must change
 * together. A Crochet delegates to its four Coordonnee, so the point layout is defined in one
 * place. Each Ecris returns the position given by its first write, which is where the value
 * starts.
 */
#include "libparlance/types/Visuel.h"

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/strings/UniChaine.h"

namespace visuel {

using nbk::Serialiseur;

Coordonnee::~Coordonnee() = default;
Crochet::~Crochet() = default;
IdEcran::~IdEcran() = default;
SousImage::~SousImage() = default;

uint64_t Coordonnee::Ecris(nbk::FluxSortie &flux) const
{
    uint64_t const position = Serialiseur<double>::Ecris(flux, x);
    Serialiseur<double>::Ecris(flux, y);
    return position;
}

void Coordonnee::Lis(nbk::FluxEntree &flux)
{
    Serialiseur<double>::Lis(flux, &x);
    Serialiseur<double>::Lis(flux, &y);
}

Crochet::Crochet(Coordonnee const &p1, Coordonnee const &p2, Coordonnee const &p3, Coordonnee const &p4,
                 eTypePoint type)
    : points{p1, p2, p3, p4}, type(type)
{
}

uint64_t Crochet::Ecris(nbk::FluxSortie &flux) const
{
    uint64_t const position = points[0].Ecris(flux);
    for (int i = 1; i < 4; ++i)
        points[i].Ecris(flux);
    Serialiseur<unsigned int>::Ecris(flux, static_cast<unsigned int>(type));
    return position;
}

void Crochet::Lis(nbk::FluxEntree &flux)
{
    for (Coordonnee &p : points)
        p.Lis(flux);
    // The kind travels as unsigned while the enum is signed, so it goes through a local and a cast
    // on the way back.
    unsigned int t = 0;
    Serialiseur<unsigned int>::Lis(flux, &t);
    type = static_cast<eTypePoint>(t);
}

uint64_t IdEcran::Ecris(nbk::FluxSortie &flux) const
{
    uint64_t const position = Serialiseur<unsigned int>::Ecris(flux, premier);
    Serialiseur<int>::Ecris(flux, second);
    return position;
}

void IdEcran::Lis(nbk::FluxEntree &flux)
{
    // Both reads go to locals, so an exception from the second leaves the old pair whole, not half
    // replaced.
    unsigned int p = 0;
    int s = 0;
    Serialiseur<unsigned int>::Lis(flux, &p);
    Serialiseur<int>::Lis(flux, &s);
    premier = p;
    second = s;
}

uint64_t SousImage::Ecris(nbk::FluxSortie &flux) const
{
    uint64_t const position = Serialiseur<unsigned int>::Ecris(flux, numero);
    nbk::SerialiseurVarElias::Ecris(flux, parties.Taille());
    for (uint32_t partie : parties)
        Serialiseur<unsigned int>::Ecris(flux, partie);
    return position;
}

void SousImage::Lis(nbk::FluxEntree &flux)
{
    unsigned int n = 0;
    Serialiseur<unsigned int>::Lis(flux, &n);
    uint64_t nb = 0;
    // The bound divides the remaining bytes because multiplying a huge 64-bit count by four could
    // wrap. With 11 bytes left, 11 / 4 = 2, so a count of 3 throws before the list is built.
    nbk::SerialiseurVarElias::Lis(flux, &nb);
    // Each part takes four bytes: a count beyond what remains is damaged data.
    if (nb > flux.DonneNbOctetsRestants() / 4)
        throw nbk::exceptions::ErreurDeserialisation(UniChaine(u"SousImage : nombre de parties au-delà des données"));
    Parties lues(nb == 0 ? Parties::kCapaciteDefaut : nb);
    for (uint64_t i = 0; i < nb; ++i) {
        unsigned int partie = 0;
        Serialiseur<unsigned int>::Lis(flux, &partie);
        lues.Ajoute(partie);
    }
    // The members change only once every part has been read, so a throw above leaves the object as
    // it was.
    numero = n;
    parties = std::move(lues);
}

} // namespace visuel
