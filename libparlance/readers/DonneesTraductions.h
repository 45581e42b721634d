#pragma once

// The reader of the translations data: the translation records of the senses of
// the multilingual dictionary (StructureTraduction), which the language modules
// complete with the look-up of a record by its number.

#include <cstdint>
#include <memory>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/engine/IndexParCle.h"
#include "libparlance/lexical/StructureTraduction.h"

namespace nbk {
class FichierMMap;
} // namespace nbk
class StructureSensML;
class UniChemin;
enum class eLangue : int32_t;

// The reader of a translations data file: the file mapped read-only and two keyed
// indexes (IndexParCle), the first at offset 0, the second right after the first.
// What they hold and how a translation number leads to its record are the
// language module's (CreeTraduction).
class LIBPARLANCE_EXPORT DonneesTraductions {
public:
    // Fails with nbk::exceptions::OuvertureEchouee when the file cannot be opened,
    // TableNonValide when an index is damaged.
    explicit DonneesTraductions(UniChemin const &chemin);
    DonneesTraductions(DonneesTraductions const &) = delete;
    DonneesTraductions &operator=(DonneesTraductions const &) = delete;
    virtual ~DonneesTraductions();

    // A new translation read from the data, or null when the number has none.
    virtual std::unique_ptr<StructureTraduction> CreeTraduction(uint32_t numero) const = 0;

    // For each number in order, its translation when there is one and its target
    // language is the one asked for.
    std::vector<std::unique_ptr<StructureTraduction>> DonneTraductions(nbk::ListeC<uint32_t> const &numeros,
                                                                       eLangue langue) const;
    // The same for the translation numbers of each sense, sense after sense.
    std::vector<std::unique_ptr<StructureTraduction>>
    DonneTraductions(std::vector<std::shared_ptr<StructureSensML>> const &sens, eLangue langue) const;

protected:
    nbk::FichierMMap &Fichier() const { return *fichier; }
    IndexParCle const &Table1() const { return table1; }
    IndexParCle const &Table2() const { return table2; }

private:
    std::unique_ptr<nbk::FichierMMap> fichier;
    IndexParCle table1;
    IndexParCle table2;
};
