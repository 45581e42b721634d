#pragma once

// The name of a cloud document from its data, as the cloud sends it for the
// publications nobody owns: Base64 text (strictly decoded: the standard
// alphabet, whole groups, padding only at the very end), then, for cloud type
// 2, the name attribute of the personal dictionary it holds, for type 4 the
// name of the rule list it holds. Empty for another type, for text that does
// not decode, and for data that does not read as a document of that type.
// Depends on the engine's readers only, so that the fuzz tree builds it.

#include "libcorekit/strings/UniChaine.h"

class ContextePerso;

namespace nom_document_recupere {

UniChaine DonneNom(ContextePerso &contexte, UniChaine const &donnees, int type);

} // namespace nom_document_recupere
