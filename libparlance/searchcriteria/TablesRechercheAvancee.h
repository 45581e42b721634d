#pragma once

// What the advanced search reads of a dictionary's index: the stored lists of
// numbers and of (form key, word number) pairs, the scans of the on-disk sorted
// integer-key tables by an operator, and the word operators over a forms
// automaton.
//
// Every reader here takes bytes from a dictionary file: a count is held against
// the bytes left before anything is allocated (nbk::exceptions::TableNonValide).

#include <cstdint>
#include <functional>
#include <vector>

#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/prisms/PaireNoFormeNoMot.h"

class ValeurRechercheAvancee;

namespace nbk {
class DonneesClefsEntierTriesSurDisque;
class FluxEntree;
} // namespace nbk

// A list of numbers: the count (VarElias), then 3 bytes per number.
struct LIBPARLANCE_EXPORT SerialiseListeNoForme {
    // Appends the numbers read to nos.
    static void Lis(nbk::FluxEntree &flux, std::vector<uint32_t> *nos);
};

// A list of pairs: the count (VarElias), then per pair a form key and a word
// number on 3 bytes each. Each pair read has rank 0 and the default mark.
struct LIBPARLANCE_EXPORT SerialisePaireNoFormeNoMot {
    static void Lis(nbk::FluxEntree &flux, nbk::ListeT<PaireNoFormeNoMot> &paires);
};

// How a key of a sorted table is compared with the searched value.
enum class eOperateurClef : int32_t {
    kInferieur = 0,
    kInferieurOuEgal = 1,
    kEgal = 2,
    kSuperieurOuEgal = 3,
    kSuperieur = 4,
    kDifferent = 5,
};

LIBPARLANCE_EXPORT bool CompareClef(eOperateurClef operateur, uint64_t cle, uint64_t valeur);
// The comparison an operator asks of an enumerated criterion (equality, or
// difference under "NEstPas") and of a numeric one (the five comparisons by their
// names, equality for any other).
LIBPARLANCE_EXPORT eOperateurClef OperateurEnumerationClefTriesPourOp(ValeurRechercheAvancee const &operateur);
LIBPARLANCE_EXPORT eOperateurClef OperateurNombreClefTriesPourOp(ValeurRechercheAvancee const &operateur);

// Appends to the container the stored pairs of every entry of the table whose key
// satisfies the predicate, entry after entry in key order.
LIBPARLANCE_EXPORT void RempliTableauSelon(nbk::DonneesClefsEntierTriesSurDisque const &table,
                                          std::function<bool(uint64_t)> const &accepte,
                                          ConteneurPaireNoFormeNoMot &conteneur);
// The same for the entries whose key compares with the value as the operator
// says: a table keyed by a code (categories) and one keyed by a count (letters).
LIBPARLANCE_EXPORT void RempliTableauNombre(nbk::DonneesClefsEntierTriesSurDisque const &table,
                                           eOperateurClef operateur, uint64_t valeur,
                                           ConteneurPaireNoFormeNoMot &conteneur);
LIBPARLANCE_EXPORT void RempliTableauPaireNombre(nbk::DonneesClefsEntierTriesSurDisque const &table,
                                                eOperateurClef operateur, uint64_t valeur,
                                                ConteneurPaireNoFormeNoMot &conteneur);

// Prepares the text of an anagram criterion: blanks and wildcards leave the
// text, and each "?" asks one more letter to be added (the count of letters to
// add, bits 6-11 of the options, held at 63).
LIBPARLANCE_EXPORT void ModifieChaineEtAjusteOptionsPourAnagrammes(nbk::ChaineN &chaine,
                                                                  nbk::OptionRechercheAutomate &options);

// Appends to formes the forms of the automaton that satisfy the word operator
// with the text (its dictionary pattern, see MotifPourCritereMot); the three
// negating operators give every form that the pattern does not match, even
// across blanks and hyphens (flag 128 for the excluded forms). The
// options are the criterion's search options, the flags those of the automaton.
LIBPARLANCE_EXPORT void TrouveFormeDansAutomateAvecOperateur(nbk::AutomateAcycliqueMin const *automate,
                                                            nbk::ChaineN const &texte, UniChaine const &operateur,
                                                            nbk::TableTriee<UniChaine, uint64_t> const &options,
                                                            uint32_t drapeaux,
                                                            nbk::AutomateAcycliqueMin::ListeFormes &formes,
                                                            nbk::DelegueInterruptionAutomateAcycliqueMin *delegue);
