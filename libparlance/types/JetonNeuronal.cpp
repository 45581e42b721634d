#include "libparlance/types/JetonNeuronal.h"

namespace AnalyseNeuronale {

Jeton::Jeton(int32_t debut, int32_t fin, int32_t valeur3, nbk::ChaineN texte)
    : debut(debut), fin(fin), valeur3(valeur3), texte(std::move(texte))
{
}

Jeton::~Jeton() = default;

} // namespace AnalyseNeuronale
