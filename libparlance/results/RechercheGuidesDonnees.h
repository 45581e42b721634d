#pragma once

// The readers of the two numbered blocks of the guides' permuted index: the
// article records and the occurrences of each form. Both read in place from the
// mapped index and confine every record to its block's data area: a record that
// runs past it, or a count that announces more entries than the area holds,
// raises nbk::exceptions::TableNonValide (or ErreurDeserialisation from the
// entry readers) instead of reading the next block or past the file.

#include <cstdint>
#include <memory>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/lexicon/DonneesIndexeesParNo.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/results/RechercheGuidesPropositions.h"

namespace nbk {
class FluxEntreeMemoire;
class TamponMemoire;
} // namespace nbk

// A numbered block whose records are read through buffers that end where the
// block's data area ends.
class LIBPARLANCE_TEST_EXPORT DonneesIndexeesGuides : public nbk::DonneesIndexeesParNo {
public:
    DonneesIndexeesGuides(nbk::FluxEntreeMemoire *flux, uint64_t decalage);

    // A buffer over the record of number no, up to the end of the data area,
    // positioned after its entry count; an index outside [0, N) raises
    // nbk::exceptions::IndexHorsBorne.
    std::unique_ptr<nbk::TamponMemoire> Enregistrement(int no, uint32_t &nbEntrees) const;
    // A buffer over the whole data area, at its start.
    std::unique_ptr<nbk::TamponMemoire> Donnees() const;

protected:
    // The same position in a buffer that ends with the data area.
    std::unique_ptr<nbk::TamponMemoire> Borne(nbk::TamponMemoire const &tampon) const;

private:
    uint64_t finDonnees = 0;
};

// The articles block: record i is article i, an entry count and that many
// serialised InfoArticle entries, each replacing the previous one.
class LIBPARLANCE_TEST_EXPORT DonneesInfoArticles : public DonneesIndexeesGuides {
public:
    using DonneesIndexeesGuides::DonneesIndexeesGuides;

    void DonneInfosPourNo(int no, RechercheGuidesPropositions::InfoArticle &article) const;
    // Reads the record that starts at the buffer's position (sequential reading).
    static void LisProchainInfoArticle(nbk::TamponMemoire &tampon, RechercheGuidesPropositions::InfoArticle &article);
};

// The occurrences block: record m holds the occurrences of the form numbered m.
class LIBPARLANCE_TEST_EXPORT DonneesRechercheGuides : public DonneesIndexeesGuides {
public:
    using DonneesIndexeesGuides::DonneesIndexeesGuides;

    // Appends the occurrences of form no, with empty forme and mot.
    void DonneInfosPourNo(int no, nbk::ListeC<RechercheGuidesPropositions::InfoPourForme> &infos) const;
};
