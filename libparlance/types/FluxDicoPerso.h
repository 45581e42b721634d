#pragma once

// The streams through which a personal dictionary is opened from and saved to
// memory instead of files (the tests, the synchronisation service's buffers):
// where its binary file is read from and written to, and where its XML archive
// is read from and written to. Any of the four may be empty (not used). Copies
// share the streams.

#include <memory>

#include "libcorekit/strings/ChaineN.h"

namespace nbk {
class FluxEntree;
class FluxSortie;
} // namespace nbk

namespace rdico {

struct FluxDicoPerso {
    std::shared_ptr<nbk::FluxEntree> entreeBinaire;
    std::shared_ptr<nbk::FluxSortie> sortieBinaire;
    std::shared_ptr<nbk::FluxEntree> entreeXML;
    std::shared_ptr<nbk::FluxSortie> sortieXML;
};

// The streams of one open dictionary, under the key by which the controller
// holds it.
struct InfoFluxDicoPerso {
    nbk::ChaineN identifiant;
    FluxDicoPerso flux;
};

} // namespace rdico
