#pragma once

// Private to the filling of a sentence's analysis records (the linguistic
// detections and the prism and pane detections share these); nothing outside
// libparlance/results uses it.

#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/types/Detection.h"

class ErrInfo;

namespace remplissage {

// Appends the detection unless a similar one exists (then its id serves), and
// lists the id once in the analysis's tree; avecEtages also marks it as one
// whose spelling the user chooses.
int InsereDetection(int noAnalyse, correcteur::analyse::ResultatsAnalyseInterface &interface,
                    correcteur::analyse::Intervalle<char> const &intervalle, correcteur::analyse::GenreDetection genre,
                    bool avecEtages);

// The word of the error may be added to a personal dictionary, when the
// preferences allow it at all.
bool ActionAjouter(ResAnalyseImpl const &resultat, ErrInfo const *erreur);

// The detections of a prism span of the style, e-mail-check and revision panes.
void InsereDetectionVoletStyle(ResAnalyseImpl const &resultat, int arbre, int noAnalyse, DetectPrisme const *span,
                               IdPrisme prisme, correcteur::analyse::ResultatsAnalyseComplets &resultats,
                               ResAnalyseImpl::IndexApostilles &apostilles);
void InsereDetectionVoletVigimel(ResAnalyseImpl const &resultat, int arbre, int noAnalyse, DetectPrisme const *span,
                                 IdPrisme prisme, correcteur::analyse::ResultatsAnalyseComplets &resultats,
                                 ResAnalyseImpl::IndexApostilles &apostilles);
void InsereDetectionVoletRevision(ResAnalyseImpl const &resultat, int arbre, int noAnalyse, DetectPrisme const *span,
                                  IdPrisme prisme, correcteur::analyse::ResultatsAnalyseComplets &resultats,
                                  ResAnalyseImpl::IndexApostilles &apostilles);

} // namespace remplissage
