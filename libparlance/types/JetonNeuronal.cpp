/*
 * Maps neural model architectures to their names and back through one table indexed by the
 * enumeration's value, so the table's order must follow the enumeration, and holds Jeton's
 * out-of-line constructor and destructor.
 */
#include "libparlance/types/JetonNeuronal.h"

#include <array>
#include <string_view>

namespace AnalyseNeuronale {

namespace {

// Indexed by the architecture's value.
constexpr std::array<std::u16string_view, 6> kNomsArchitecturesModeles = {
    u"bert", u"camembert", u"deberta-v2", u"distilbert", u"roberta", u"electra"};

} // namespace

Jeton::Jeton(int32_t debut, int32_t fin, int32_t id, nbk::ChaineN chaine)
    : debut(debut), fin(fin), id(id), chaine(std::move(chaine))
{
}

Jeton::~Jeton() = default;

nbk::ChaineN NomArchitectureModele(ArchitectureModele architecture)
{
    auto const valeur = static_cast<int32_t>(architecture);
    // Tested while still signed: a negative value cast to an index first would become a huge one.
    if (valeur < 0 || valeur >= static_cast<int32_t>(kNomsArchitecturesModeles.size()))
        return nbk::ChaineN();
    return nbk::ChaineN(kNomsArchitecturesModeles[static_cast<std::size_t>(valeur)]);
}

ArchitectureModele ArchitectureModelePourNom(nbk::ChaineN const &nom)
{
    // The matching index is itself the result: "roberta" is found at 4, which is Roberta.
    for (std::size_t i = 0; i < kNomsArchitecturesModeles.size(); ++i)
        if (nom.Prete() == kNomsArchitecturesModeles[i])
            return static_cast<ArchitectureModele>(i);
    return ArchitectureModele::Electra;
}

} // namespace AnalyseNeuronale
