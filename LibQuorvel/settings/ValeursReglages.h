#pragma once

// The value list of linguistic settings that the settings service, the
// asynchronous corrector and the library's clients exchange: pairs of a setting's
// full key ("reglages.style.phrasesLongues.nbMots", tokens joined by ".") and its
// value. Order is kept everywhere: a list is applied from first to last, so that
// of two pairs with the same key the later one stays.

#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

#include "libcorekit/strings/UniChaine.h"

// The value of one setting. The alternative index is part of the exchanged type:
// 0 a string setting, 1 an integer-valued one, 2 a boolean, 3 a list of strings,
// 4 a list of strings with a flag each. Never reorder.
using ValeurReglage =
    std::variant<UniChaine, int, bool, std::vector<UniChaine>, std::vector<std::pair<UniChaine, bool>>>;

// One setting and its value.
using PaireReglage = std::pair<UniChaine, ValeurReglage>;

// The settings value list.
using ValeursReglages = std::vector<PaireReglage>;

// The value of one attribute of a settings document (its identity: identifier,
// name, current flag, parent set): 0 a text, 1 a flag. Never reorder.
using ValeurAttributReglages = std::variant<UniChaine, bool>;

// The attribute list that travels beside a value list, in order; it maps onto
// the attributes section of a preference document.
using AttributsReglages = std::vector<std::pair<UniChaine, ValeurAttributReglages>>;

// The predefined settings sets a client can apply in one request; the settings
// service passes the value on to the linguistic settings, which apply nothing for
// a value outside the list.
enum eReglagesPredefinis : int32_t {
    kReglagesPredefinisConseilles = 1,
    kReglagesPredefinisUsageInformel = 2,
    kReglagesPredefinisUsageSoigne = 3,
    kReglagesPredefinisSensibiliteMaximale = 4,
    kReglagesPredefinisSensibiliteMinimale = 5,
};
