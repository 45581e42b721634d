#pragma once

// The main program's texts: written in French in the code and translated
// through the program's catalogues (domain "Quorvel", served from
// ":/fichiers/Quorvel" + Fr, En or En_CA + ".mo") under the running
// application's locale. A text the catalogues lack comes back as written.

#include <functional>
#include <memory>
#include <string_view>

#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/UniChaine.h"

// The program's localisation context: created on first use (the catalogues'
// resources are registered then), shared, never null.
std::shared_ptr<ContexteLocalisation> ContexteLocalisationQuorvel();

// Makes a copy of the program's context, lets `complete` add catalogues to it
// and makes the copy the program's context. Contexts handed out earlier stay
// alive and unchanged until the process ends, so that a reader on another
// thread never sees a context change under it.
void CompleteContexteLocalisationQuorvel(std::function<void(ContexteLocalisation &)> const &complete);

// The translation of a French message identifier of the program. The
// identifier must outlive the result: pass a literal.
LocalisateurContextuel TraduisTexteQuorvel(std::string_view identifiantFrancais);

// The translation with its placeholders {1} and {2} replaced by the values.
UniChaine FormateTexteQuorvel(std::string_view identifiantFrancais, UniChaine const &valeur1,
                              UniChaine const &valeur2 = UniChaine());
