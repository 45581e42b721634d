#pragma once

// The personal alerts of the user's profile, as far as the search for alert triggers
// uses them: the alerts attached to a trigger word, and the list of the best
// candidates that the search over the triggers' string table keeps.

#include <cstdint>
#include <forward_list>
#include <memory>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

class AlertePerso;
class UniChaine;

// The alert rules of a personal context. Of the collection itself only the
// operations the engine's start calls are declared so far; its subsystem adds the
// rest and the implementation.
class LIBPARLANCE_EXPORT AlertesPerso {
public:
    AlertesPerso() = default;
    AlertesPerso(AlertesPerso const &) = default;
    AlertesPerso &operator=(AlertesPerso const &) = default;
    virtual ~AlertesPerso();

    // Rebuilds the list of the alert-rule documents to load.
    virtual void InitialiseListeDocumentsACharger() = 0;
    // Reads the listed documents; a problem is described in message.
    virtual bool LisLesDicosSurDisque(UniChaine &message) = 0;
    // Marks the alerts as having no pending change.
    virtual void OublieModifications() = 0;
    // Documents are then opened read only.
    virtual void MetsOuvertureEnLectureSeule(bool lectureSeule) = 0;

    // One alert attached to a trigger word.
    struct AlertePourDeclencheur {
        std::shared_ptr<AlertePerso> alerte;
        int32_t valeur1 = 0;
        int32_t valeur2 = 0;
        nbk::ChaineN chaine;
    };

    // The alerts of one trigger word. A move leaves the source empty.
    struct LIBPARLANCE_EXPORT VectAlertesPersoPourDeclencheur {
        std::vector<AlertePourDeclencheur> alertes;
    };
};

// A form found by the trigger search, with the data the search attached to it, its
// score and the alerts of the trigger.
struct LIBPARLANCE_EXPORT CandidatAlerte {
    nbk::ChaineN forme;
    std::vector<uint64_t> donnees;
    double score = 0.0;
    AlertesPerso::VectAlertesPersoPourDeclencheur alertes;
};

// The best candidates: at most the limit given to InsereCandidat, distinct forms, in
// ascending order of score (the first has the lowest).
struct LIBPARLANCE_EXPORT ListeCandidats {
    std::forward_list<CandidatAlerte> candidats;
    uint32_t nb = 0;
};

// Keeps the candidate if it is among the limite best (limite >= 1). A form already
// listed only takes a higher score and its data; otherwise the candidate is appended
// while there is room, or replaces the lowest when it scores higher.
LIBPARLANCE_EXPORT void InsereCandidat(ListeCandidats &liste, CandidatAlerte const &candidat, uint32_t limite);
