#pragma once

// Helpers shared by the controller's source files.

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

class ContextePerso;

namespace ctrldicoperso {

// A localised text of the context "Ling", {1} and {2} replaced by the arguments.
UniChaine Message(ContextePerso const &contexte, char const *texte, char const *commentaire,
                  UniChaine const &valeur1 = UniChaine(), UniChaine const &valeur2 = UniChaine());

// The XML archive beside a dictionary file: the same path with "xml".
UniChemin ArchivePour(UniChemin const &chemin);

} // namespace ctrldicoperso
