// The program's one information table, apart from the table itself so that
// the table's reader can be built alone (the fuzz harness).

#include "Quorvel/personal-documents/InformationsDocuments.h"
#include "Quorvel/application-core/DossiersQuorvel.h"

InformationsDocuments &DonneInformationsDocuments()
{
    // Built on first use and kept to the end of the process, as its users
    // (the managers, the cloud client) may ask until then.
    static InformationsDocuments *const table = [] {
        auto *nouvelle = new InformationsDocuments(
            DonneDossierNuvaris().DonneChaineEnAjoutantComposantChemin(UniChemin(std::u16string_view(kNomFichierInformationsDocuments))));
        nouvelle->Charge();
        return nouvelle;
    }();
    return *table;
}
