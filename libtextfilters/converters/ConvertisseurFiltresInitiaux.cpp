/*
 * Turns an interval and its new text into one call of the given callback, masking being a
 * replacement by empty text.
 */
#include "libtextfilters/converters/ConvertisseurFiltresInitiaux.h"

ConvertisseurFiltresInitiaux::~ConvertisseurFiltresInitiaux() = default;

void ConvertisseurFiltresInitiaux::RemplaceIntervalle(uint64_t debut, uint64_t fin, nbk::ChaineN const &texte,
                                                      eRemplacable remplacable, CallbackRemplacement const &rappel)
{
    // Remplacable is 0, so the flag comes from a comparison; converting the enum straight to bool
    // would invert it.
    rappel(IntervalleFiltre(debut, fin), texte, nbk::MapPos::Attributs{false, remplacable == Remplacable});
}

void ConvertisseurFiltresInitiaux::MasqueIntervalle(uint64_t debut, uint64_t fin, eRemplacable remplacable,
                                                    CallbackRemplacement const &rappel)
{
    RemplaceIntervalle(debut, fin, nbk::ChaineN(), remplacable, rappel);
}
