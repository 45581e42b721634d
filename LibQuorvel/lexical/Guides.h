#pragma once

// The language guides for front ends other than the main program: the guides
// of a language with their summaries, the XML of an article (optionally with
// words highlighted), its equivalents in the other language, article proposals
// for a typed text, and titles and previews for favourites. Callable from any
// thread; nothing throws. Articles are named by their IdArticle (language and
// number).

#include <cstdint>
#include <memory>
#include <vector>

#include "LibQuorvel/ExportQuorvel.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/results/RechercheGuidesPropositions.h"
#include "libparlance/types/IdMot.h"

class ContextePerso;
class NoeudGuide;
class StTrace;

namespace guides {

struct LIBQUORVEL_EXPORT Article {
    int32_t noArticle = 0;      // 0: no such article
    int32_t noArticleGuide = 0; // the article of its main guide
    UniChaine xml;
};

struct LIBQUORVEL_EXPORT Guide {
    int32_t noArticle = 0;
    int32_t nbFeuilles = 0;
    UniChaine titre;
    // The titles of its sections but the introduction, joined by ", ".
    UniChaine sommaire;
};

struct LIBQUORVEL_EXPORT TraductionArticle {
    eLangue langue{};
    int32_t noArticle = 0;
    int32_t noArticleGuide = 0;
    UniChaine titre;
};

using ResultatGuide = std::shared_ptr<RechercheGuidesPropositions::Resultat>;

// Only leaf articles go to the favourites.
LIBQUORVEL_EXPORT bool ArticlePeutEtreAjoutayAuxFavoris(ContextePerso const &contexte, IdArticle const &id);
LIBQUORVEL_EXPORT UniChaine DonneApercuFavorisAvecIdentificateur(IdArticle const &id);
LIBQUORVEL_EXPORT Article DonneArticleAvecNomArticle(StTrace const &trace, ContextePerso const &contexte,
                                                    eLangue langue, UniChaine const &nomArticle, DLocale locale);
// The article of the main guide that holds the article; 0 when none.
LIBQUORVEL_EXPORT int DonneIdNoeudGuideAvecIdentificateur(IdArticle const &id);
LIBQUORVEL_EXPORT int DonneIdentificateurArticleAvecResultat(eLangue langue, ResultatGuide resultat);
LIBQUORVEL_EXPORT std::vector<Guide> DonneListeGuides(ContextePerso const &contexte, eLangue langue);
// Owned by the engine's tree; null when none.
LIBQUORVEL_EXPORT NoeudGuide const *DonneNoeudAvecIdentificateur(ContextePerso const &contexte, IdArticle const &id);
// Best score first, then in the locale's order of their titles.
LIBQUORVEL_EXPORT nbk::ListeC<ResultatGuide> DonnePropositionsAvecChaine(ContextePerso const &contexte, eLangue langue,
                                                                         UniChaine texte);
LIBQUORVEL_EXPORT UniChaine DonneTitreLongAvecIdentificateur(IdArticle const &id);
LIBQUORVEL_EXPORT std::vector<TraductionArticle> DonneTraductions(ContextePerso const &contexte, IdArticle const &id);
LIBQUORVEL_EXPORT UniChaine DonneXMLArticleAvecIdentificateur(StTrace const &trace, ContextePerso const &contexte,
                                                             IdArticle const &id, DLocale locale);
LIBQUORVEL_EXPORT UniChaine DonneXMLArticleAvecMotSurlignay(StTrace const &trace, ContextePerso const &contexte,
                                                           IdArticle const &id, UniChaine const &mot, DLocale locale);
LIBQUORVEL_EXPORT UniChaine DonneXMLArticleSurlignayAvecListeInfoPourForme(
    StTrace const &trace, ContextePerso const &contexte, IdArticle const &id,
    RechercheGuidesPropositions::EnsembleFormes const &formes, DLocale locale);

} // namespace guides
