#include "Quorvel/dictionaries/MotResultatDictionnaire.h"

namespace Dictionnaire {

MotResultat::MotResultat() = default;

MotResultat::~MotResultat() = default;

int MotResultat::DonneCategorie() const
{
    return motResultat ? static_cast<int>(motResultat->NoCateg()) : -1;
}

} // namespace Dictionnaire
