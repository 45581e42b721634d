#pragma once

// The closed vocabulary that ties an error type to the prism that shows it, to the
// pane of the correction window and to the correction mode. The clients store the
// numbers of the types and of the panes; the prisms are those of the common table.
//
// The tables are built once per process on first use (or by
// PrechargeTablesTypesErreur) under the thread-safe initialisation of function
// statics, then only read, from any thread. Every lookup answers a neutral value
// (no value, 0 or the pane Langue) for a type or a prism absent from its table.

#include <optional>
#include <vector>

#include "libparlance/ExportParlance.h"
#include "libparlance/types/IdPrisme.h"
#include "libparlance/types/TypesAnalyse.h"

class ContextePerso;
class ErrInfo;

namespace correcteur::analyse {

// The highest error type a client may store.
inline constexpr int kTypeErreurMax = 77;

// The prism of the type in the forward table; no value when the type has none.
LIBPARLANCE_EXPORT std::optional<IdPrisme> PrismePourTypeErreur(TypeErreur type);
// The type of the prism's displayed filter in the reverse table of the style
// prisms; no value when the prism is unknown or its displayed filter is absent.
LIBPARLANCE_EXPORT std::optional<TypeErreur> TypeErreurPourPrisme(IdPrisme prisme);
// The type of the prism itself in the reverse table of the style prisms (no walk
// to the displayed filter); 0 when absent.
LIBPARLANCE_EXPORT TypeErreur TypeErreurPourPrismeStyle(IdPrisme prisme);
// The type of a vocabulary prism; 0 when absent.
LIBPARLANCE_EXPORT TypeErreur TypeErreurPourPrismeVocabulaire(IdPrisme prisme);
// The type of a prism of the revision branch, of the Vigimel branch; 0 when absent.
LIBPARLANCE_EXPORT TypeErreur TypeErreurPourPrismeRevision(IdPrisme prisme);
LIBPARLANCE_EXPORT TypeErreur TypeErreurPourPrismeVigimel(IdPrisme prisme);

// The pane of the type; Langue for a type that no table names.
LIBPARLANCE_EXPORT Volet VoletPourTypeErreur(TypeErreur type);
// The correction mode (a category mask): 2 for the typography types, 4 for every
// type whose pane is Vigimel to Logique, 1 for the others.
LIBPARLANCE_EXPORT int ModeCorrPourTypeErreur(TypeErreur type);
// The prism that groups the pane's types.
LIBPARLANCE_EXPORT IdPrisme PrismePourVolet(Volet volet);

// ---- Classification of one error ----
// The language type: 2 for an unknown word, else 0 for an error that is sure (certain
// and shown without a question mark) or whose unit is changed (the unit carries a
// change or the error its own correction), else 5.
LIBPARLANCE_EXPORT TypeErreur TypeErreurLangue(ErrInfo const &erreur, bool uniteChangee);
// The typography type: 7 spacing, else 8 conventions, else 6.
LIBPARLANCE_EXPORT TypeErreur TypeErreurTypographie(ErrInfo const &erreur);
// The types of the error's vocabulary prisms in the context, in the prisms' order,
// each through its displayed filter (0 for a displayed filter outside the
// vocabulary table); a prism without a displayed filter gives nothing.
LIBPARLANCE_EXPORT std::vector<TypeErreur> TypesErreurVocabulaire(ErrInfo const &erreur,
                                                                  ContextePerso const &contexte);
// Every type of the error, by its categories in the order language, typography,
// style; a style error outside the vocabulary is a repetition (9).
LIBPARLANCE_EXPORT std::vector<TypeErreur> TypesErreur(ErrInfo const &erreur, bool uniteChangee,
                                                       ContextePerso const &contexte);
// The panes of the error, by its categories: Langue, Typographie, then
// Vocabulaire or Repetitions for a style error.
LIBPARLANCE_EXPORT std::vector<Volet> VoletsErreur(ErrInfo const &erreur);
// The underline of a detection of that type: correctionManuelle is the filling's,
// perso and persoManuelle the error's personal-alert flags. 0: no underline.
LIBPARLANCE_EXPORT TypeSoulignement TypeSoulignementErreur(ErrInfo const &erreur, TypeErreur type,
                                                           bool correctionManuelle, bool perso, bool persoManuelle);

// Builds every table ahead of the first analysis; later calls do nothing.
LIBPARLANCE_EXPORT void PrechargeTablesTypesErreur();

} // namespace correcteur::analyse
