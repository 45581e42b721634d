#pragma once

// The reduced set of actions that a simple client speaks (the main program's
// bridge, which answers the JSON messages of other applications, or a web
// page), and their conversion into the asynchronous actions a corrector takes.
// The six alternatives form, in a fixed order, correcteur::simple::Action:
// never reorder them.

#include <cstdint>
#include <variant>
#include <vector>

#include "LibQuorvel/ExportQuorvel.h"
#include "LibQuorvel/protocol/Actions.h"
#include "LibQuorvel/protocol/Valeur.h"
#include "LibQuorvel/protocol/Valeurs.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"

namespace correcteur::simple {

// What a simple client chooses of the session's options.
struct LIBQUORVEL_EXPORT Options {
    // The e-mail check runs.
    bool vigimel = false;

    bool operator==(Options const &) const = default;
};

namespace actions {

using IntervalleCar = correcteur::analyse::Intervalle<char>;

// Apply the correction of one detection (typeAction 0), or restore the text it
// replaced (1).
struct LIBQUORVEL_EXPORT AppliquerCorrection {
    correcteur::async::Uuid idPhrase{};
    IntervalleCar intervalle;
    IntervalleCar intervalleAbsolu;
    nbk::ChaineN texte;
    nbk::ChaineN texteOriginal;
    int32_t idDetection = 0;
    uint32_t typeAction = 0;

    QUORVEL_VALEUR(AppliquerCorrection);
    bool operator==(AppliquerCorrection const &) const;
};

struct LIBQUORVEL_EXPORT DonnerStylesInfobulles {
    bool operator==(DonnerStylesInfobulles const &) const = default;
};

// An error detected by the client.
struct LIBQUORVEL_EXPORT Erreur {
    bool operator==(Erreur const &) const = default;
};

struct LIBQUORVEL_EXPORT Initialiser {
    std::vector<nbk::ChaineN> zones;
    DLocale locale{DLocale::kFrancaisCanada};
    std::vector<correcteur::async::IntervalleStylisay> style;
    Options options;

    QUORVEL_VALEUR(Initialiser);
    bool operator==(Initialiser const &) const;
};

// One edit of the client's text and the sentences it invalidates (only the
// first two are carried over).
struct LIBQUORVEL_EXPORT RemplacerTexte {
    correcteur::async::IntervalleDocument intervalle;
    nbk::ChaineN texte;
    nbk::ChaineN texteOriginal;
    std::vector<correcteur::async::Uuid> phrasesInvalidees;

    QUORVEL_VALEUR(RemplacerTexte);
    bool operator==(RemplacerTexte const &) const;
};

} // namespace actions

// The six simple actions, by index. The complete-tooltip request is the
// asynchronous action itself.
using Action = std::variant<actions::AppliquerCorrection, correcteur::async::actions::DonnerInfobulleComplete,
                            actions::DonnerStylesInfobulles, actions::Erreur, actions::Initialiser,
                            actions::RemplacerTexte>;

// The asynchronous action a simple action stands for; the simple action is
// consumed. A valueless action throws std::bad_variant_access.
LIBQUORVEL_EXPORT correcteur::async::Action DonneActionCorrecteurAsync(Action action);

// The default session options with the simple client's choices.
LIBQUORVEL_EXPORT correcteur::async::Options DonneOptionsInitialiserCorrecteurAsync(Options const &options);

} // namespace correcteur::simple
