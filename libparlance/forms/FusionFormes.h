#pragma once

// The merge and best choice of the forms found by a prefix search in a glossary
// or a personal dictionary. The search gathers its candidates by representative
// word (one key per word, the forms of that word under it); for each word the
// forms are grouped (by pronunciation when asked), censored forms are dropped
// when asked, the forms that suit the user's settings are preferred unless only
// the others spell the searched word, and the dictionary merges the chosen forms
// into one proposal that takes its place in the bounded list of the best ones.
//
// Nothing is kept between calls and nothing is reported: a form left out
// (censored, or without phonetic record under phonetic grouping) leaves no
// trace. The index, the table and the list must outlive the call; the forms are
// shared, so the groups and the merges hold their own references.

#include <cstddef>
#include <memory>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableHache.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/types/ResultatFusionFormes.h"

class IndexRechercheAvancee;

namespace rdico {

using ListeFormesDico = nbk::ListeT<std::shared_ptr<InfoFormeDico>>;
// The candidates of a search by representative word number.
using TableFormesCandidates = nbk::TableHache<unsigned int, ListeFormesDico>;

// For each key of the table, in the table's own order: groups its forms
// (RegroupeFormes), and for each group, in order, splits the forms into those
// that suit the index's personal context (PredicatFormeContexte) and the others,
// leaving out the forms to censor when `censure` is set; merges the others when
// they alone hold the searched word (ListeContientMot), else the retained ones;
// an empty choice places nothing. The merge (FusionneFormes of the chosen list's
// first form) places itself in `liste` with `maximum`; a dictionary that gives
// no merge places nothing.
LIBPARLANCE_EXPORT void FusionneEtChoisiMeilleurDansListe(IndexRechercheAvancee &index,
                                                          TableFormesCandidates const &candidats,
                                                          ListePrioriteFormes &liste, nbk::ChaineN const &mot,
                                                          bool regroupePhonetique, std::size_t maximum, bool censure);

// The groups of one key's forms. Without phonetic grouping, one group: the whole
// list (possibly empty). With it, one group per phonetic key (the numbers of the
// form's phonetic records in decimal, joined by commas, "12,7"), in ascending
// order of the keys, each in list order; a form without phonetic record is left
// out.
LIBPARLANCE_EXPORT nbk::ListeT<ListeFormesDico> RegroupeFormes(IndexRechercheAvancee &index, bool regroupePhonetique,
                                                               ListeFormesDico const &formes);

// Whether the text of one of the forms is the word, ignoring accents and case.
LIBPARLANCE_EXPORT bool ListeContientMot(ListeFormesDico const &formes, nbk::ChaineN const &mot);

} // namespace rdico
