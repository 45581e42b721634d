// The reader of the translations data, and the translation records of a word's
// senses read through its language module.

#include "libparlance/readers/DonneesTraductions.h"

#include <utility>

#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/engine/DonneesMotNoSens.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/readers/DonneesSensML.h"

DonneesTraductions::DonneesTraductions(UniChemin const &chemin)
    : fichier(std::make_unique<nbk::FichierMMap>(chemin, 2))
{
    table1.LisEntete(*fichier, 0);
    // The second index has no stored offset: it starts where the first one ends, so the header of
    // table1 must be read before Fin() is asked.
    table2.LisEntete(*fichier, table1.Fin());
}

DonneesTraductions::~DonneesTraductions() = default;

std::vector<std::unique_ptr<StructureTraduction>> DonneesTraductions::DonneTraductions(
    nbk::ListeC<uint32_t> const &numeros, eLangue langue) const
{
    std::vector<std::unique_ptr<StructureTraduction>> traductions;
    traductions.reserve(numeros.Taille());
    for (uint32_t numero : numeros)
        if (auto t = CreeTraduction(numero); t && t->LangueCible() == langue)
            traductions.push_back(std::move(t));
    return traductions;
}

std::vector<std::unique_ptr<StructureTraduction>>
DonneesTraductions::DonneTraductions(std::vector<std::shared_ptr<StructureSensML>> const &sens, eLangue langue) const
{
    // The total counts the numbers before the language filter, so it is an upper bound that spares
    // reallocations while the records are moved in.
    uint64_t total = 0;
    for (auto const &s : sens)
        if (s)
            total += s->traductions.Taille();
    std::vector<std::unique_ptr<StructureTraduction>> traductions;
    traductions.reserve(total);
    for (auto const &s : sens)
        if (s)
            for (auto &t : DonneTraductions(s->traductions, langue))
                traductions.push_back(std::move(t));
    return traductions;
}

std::vector<std::unique_ptr<StructureTraduction>> MotResultatImpl::StructureTraductions(eLangue langue) const
{
    std::vector<std::unique_ptr<StructureTraduction>> traductions;
    LibparlanceAbs *module = DonneModuleDeLangue(DonneLangue());
    // A missing module, missing word data or missing translations data gives an empty result, not
    // an error.
    DonneesMotNoSens const *motsSens = module ? module->DonneDonneesMotNoSens() : nullptr;
    if (motsSens == nullptr)
        return traductions;
    DonneesSensML const &sens = motsSens->DonneDonneesSens();
    DonneesTraductions const *donnees = sens.DonneDonneesTraductions();
    if (donnees == nullptr)
        return traductions;
    StructureMotNoSens structure;
    // Going through 32 bits first prevents sign extension: a value of -1 would be passed as
    // 4294967295, not as 2^64 - 1.
    motsSens->DonneMotNoSens(static_cast<uint64_t>(static_cast<uint32_t>(NoMotRepresentant())), structure);
    traductions = donnees->DonneTraductions(structure.Sens(sens), langue);
    // DonneTraductions filters by language alone, so the records for which EstComplementaire holds
    // are removed here. The null test must stay first, as it guards the call.
    std::erase_if(traductions, [](auto const &t) { return !t || t->EstComplementaire(); });
    return traductions;
}
