#pragma once

// The events of the asynchronous correction protocol: what a corrector reports
// back, in answer to actions or as its analyses progress. The 33 events form, in
// a fixed order, the variant correcteur::async::Evenement; the position of an
// alternative is the event's index, which the client mirror applies events by and
// the counters count under. Never reorder them.
//
// Plain values whose special members, and the variant's, are defined in the
// library. Five events are the engine's own values: Vigimel, the two statistics
// updates, the complementary detections and the graph update.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "LibQuorvel/ExportQuorvel.h"
#include "LibQuorvel/lexical/ValeursLexicales.h"
#include "LibQuorvel/protocol/Actions.h"
#include "LibQuorvel/protocol/Valeur.h"
#include "LibQuorvel/protocol/Valeurs.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/types/Correction.h"
#include "libparlance/types/DetectionGlobale.h"
#include "libparlance/types/Intervalle.h"
#include "libparlance/types/ResultatsAnalyse.h"
#include "libparlance/types/Statistiques.h"

namespace correcteur::analyse::simple {

// One correction of a sentence's simplified analysis, with its two tooltips.
struct LIBQUORVEL_EXPORT Correction {
    Intervalle<char> intervalle;
    nbk::ChaineN chaine;
    nbk::ChaineN infobulleCorrection;
    nbk::ChaineN infobulleRetablissement;

    QUORVEL_VALEUR(Correction);
    bool operator==(Correction const &) const;
};

// One detection of a sentence's simplified analysis; idCorrection is an index into
// the sentence's corrections.
struct LIBQUORVEL_EXPORT Detection {
    int32_t id = 0;
    Intervalle<char> intervalle;
    int32_t typeSoulignement = 0;
    nbk::ChaineN titre;
    nbk::ChaineN description;
    std::optional<int32_t> idCorrection;
    uint32_t actions = 0;
    bool estIncomplete = false;

    QUORVEL_VALEUR(Detection);
    bool operator==(Detection const &) const;
};

// The simplified analysis of one sentence, ready for display.
struct LIBQUORVEL_EXPORT Resultats {
    std::vector<Correction> corrections;
    std::vector<Detection> detections;

    QUORVEL_VALEUR(Resultats);
    bool operator==(Resultats const &) const;
};

} // namespace correcteur::analyse::simple

namespace correcteur::async {

// One sentence of a new cut, in document positions; ouverte: no closing boundary
// yet.
struct LIBQUORVEL_EXPORT PhraseAnnoncee {
    Uuid idPhrase{};
    Coord1D debut;
    Coord1D fin;
    bool ouverte = false;

    bool operator==(PhraseAnnoncee const &) const = default;
};

// Two unsigned positions, start and end.
struct LIBQUORVEL_EXPORT IntervalleBornes {
    uint32_t borneDebut = 0;
    uint32_t borneFin = 0;

    bool operator==(IntervalleBornes const &) const = default;
};

namespace evenements {

// 0. idPhrase is absent when the position named no sentence.
struct LIBQUORVEL_EXPORT AnalyseDetaillee {
    Uuid id{};
    std::optional<Uuid> idPhrase;
    std::optional<int32_t> noAnalyse;
    int32_t nbAnalyses = 0;
    std::optional<int32_t> nbMots;
    std::vector<AnalyseMot> analysesMots;
    std::optional<int32_t> idArbre;

    QUORVEL_VALEUR(AnalyseDetaillee);
    bool operator==(AnalyseDetaillee const &) const;
};

// 1.
struct LIBQUORVEL_EXPORT AnalysesDetailleesImpression {
    Uuid id{};
    std::vector<AnalyseDetailleeSimple> analysesDetaillees;

    QUORVEL_VALEUR(AnalysesDetailleesImpression);
    bool operator==(AnalysesDetailleesImpression const &) const;
};

// 2.
struct LIBQUORVEL_EXPORT AnalyseLocale {
    Uuid idPhrase{};
    correcteur::analyse::ResultatsAnalyseInterface resultats;

    QUORVEL_VALEUR(AnalyseLocale);
    bool operator==(AnalyseLocale const &) const;
};

// 3.
struct LIBQUORVEL_EXPORT AnalyseLocaleSimple {
    Uuid idPhrase{};
    correcteur::analyse::simple::Resultats resultats;

    QUORVEL_VALEUR(AnalyseLocaleSimple);
    bool operator==(AnalyseLocaleSimple const &) const;
};

// 4. The e-mail check's result.
using Vigimel = correcteur::analyse::Vigimel;

// 5.
struct LIBQUORVEL_EXPORT ChangeArbreAnalyse {
    Uuid idPhrase{};
    int32_t idArbre = 0;
    std::optional<Uuid> idAnalyseDetaillee;

    bool operator==(ChangeArbreAnalyse const &) const = default;
};

// 6.
using DetectionsComplementaires = correcteur::analyse::ResultatsAnalyseInterfaceComplementaires;

// 7. The corrector ended the session.
struct LIBQUORVEL_EXPORT Erreur {
    std::string erreur;
    std::string idSession;

    QUORVEL_VALEUR(Erreur);
    bool operator==(Erreur const &) const;
};

// 8.
struct LIBQUORVEL_EXPORT FinAnalyse {
    uint32_t versionDocument = 0;

    bool operator==(FinAnalyse const &) const = default;
};

// 9.
struct LIBQUORVEL_EXPORT InfobulleComplete {
    Uuid idPhrase{};
    std::vector<int32_t> idDetections;
    nbk::ChaineN titre;
    nbk::ChaineN description;
    uint32_t actions = 0;
    IntervalleBornes intervalle;
    nbk::ChaineN chaine;
    nbk::ChaineN infobulleCorrection;
    nbk::ChaineN infobulleRetablissement;

    QUORVEL_VALEUR(InfobulleComplete);
    bool operator==(InfobulleComplete const &) const;
};

// 10.
struct LIBQUORVEL_EXPORT LanguePrincipale {
    eLangue languePrincipale{};

    bool operator==(LanguePrincipale const &) const = default;
};

// 11.
using MajStatistiquesLangues = correcteur::analyse::StatistiquesLangues;

// 12.
struct LIBQUORVEL_EXPORT MajStatistiquesLisibilite {
    std::vector<double> indicesDeLisibilite;

    QUORVEL_VALEUR(MajStatistiquesLisibilite);
    bool operator==(MajStatistiquesLisibilite const &) const;
};

// 13.
using MajStatistiquesTotaux = correcteur::analyse::StatistiquesTotaux;

// 14. The answer to MajMotsIgnores.
struct LIBQUORVEL_EXPORT MajAlertes {
    ActionMotsIgnores action{};
    std::vector<RefDetectionAbsolue> alertes;
    std::vector<correcteur::analyse::MotIgnore> infoMotsIgnores;

    QUORVEL_VALEUR(MajAlertes);
    bool operator==(MajAlertes const &) const;
};

// 15. Edits made on the corrector's side, in the order the host applies them.
struct LIBQUORVEL_EXPORT ModificationDocument {
    std::vector<Diff> changements;

    QUORVEL_VALEUR(ModificationDocument);
    bool operator==(ModificationDocument const &) const;
};

// 16.
struct LIBQUORVEL_EXPORT Normalisation {
    Uuid idPhrase{};
    correcteur::analyse::ResultatsNormalisation resultats;

    QUORVEL_VALEUR(Normalisation);
    bool operator==(Normalisation const &) const;
};

// 17. A new cut for document version versionDocument: new or moved sentences,
// and those gone.
struct LIBQUORVEL_EXPORT NouveauDecoupage {
    uint32_t versionDocument = 0;
    std::vector<PhraseAnnoncee> nouvellesPhrases;
    std::vector<Uuid> suppressionsPhrases;
    // The text was cut short at the corrector's character limit.
    bool maLimiteCaracteresAtteinte = false;

    QUORVEL_VALEUR(NouveauDecoupage);
    bool operator==(NouveauDecoupage const &) const;
};

// 18.
struct LIBQUORVEL_EXPORT NouveauxMarqueurs {
    std::vector<correcteur::analyse::MarqueurAvecId> nouveauxMarqueurs;

    QUORVEL_VALEUR(NouveauxMarqueurs);
    bool operator==(NouveauxMarqueurs const &) const;
};

// 19. typeDetections names the list (2 to 6: the prisms' kinds, 6 paired signs
// across sentences).
struct LIBQUORVEL_EXPORT NouvellesDetectionsGlobales {
    int32_t typeDetections = 0;
    std::vector<correcteur::analyse::DetectionGlobale> detections;
    std::vector<correcteur::analyse::MotPourDetectionsGlobales> nouveauxMots;

    QUORVEL_VALEUR(NouvellesDetectionsGlobales);
    bool operator==(NouvellesDetectionsGlobales const &) const;
};

// 20.
struct LIBQUORVEL_EXPORT NouvellesDetectionsMultiples {
    std::vector<correcteur::analyse::AjoutDetectionMultiple> ajouts;

    QUORVEL_VALEUR(NouvellesDetectionsMultiples);
    bool operator==(NouvellesDetectionsMultiples const &) const;
};

// 21.
struct LIBQUORVEL_EXPORT PropositionAjoutsDicoPerso {
    std::vector<AjoutDicoPersoProposay> ajouts;

    QUORVEL_VALEUR(PropositionAjoutsDicoPerso);
    bool operator==(PropositionAjoutsDicoPerso const &) const;
};

// 22.
struct LIBQUORVEL_EXPORT PropositionAjoutsDicoPersoAlertes {
    std::vector<AjoutDicoPersoAlertesProposay> ajouts;

    QUORVEL_VALEUR(PropositionAjoutsDicoPersoAlertes);
    bool operator==(PropositionAjoutsDicoPersoAlertes const &) const;
};

// 23.
struct LIBQUORVEL_EXPORT PropositionsLexicales {
    eLangue langue{};
    std::vector<dictionnaires::Proposition> propositions;

    QUORVEL_VALEUR(PropositionsLexicales);
    bool operator==(PropositionsLexicales const &) const;
};

// 24. mot: the word found at the requested interval, intervalleMot its stretch.
struct LIBQUORVEL_EXPORT PropositionsSynonymiques {
    std::vector<PropositionSynonymique> propositions;
    std::optional<dictionnaires::Mot> mot;
    std::optional<std::pair<uint32_t, uint32_t>> intervalleMot;
    bool advEnMentExclus = false;

    QUORVEL_VALEUR(PropositionsSynonymiques);
    bool operator==(PropositionsSynonymiques const &) const;
};

// 25.
struct LIBQUORVEL_EXPORT RechercheLinguistiqueAppliquee {
    std::optional<nbk::ChaineN> versionRecherche;

    QUORVEL_VALEUR(RechercheLinguistiqueAppliquee);
    bool operator==(RechercheLinguistiqueAppliquee const &) const;
};

// 26. The content of the tooltips' style sheets.
struct LIBQUORVEL_EXPORT StylesInfobulles {
    nbk::ChaineN css;

    QUORVEL_VALEUR(StylesInfobulles);
    bool operator==(StylesInfobulles const &) const;
};

// 27.
struct LIBQUORVEL_EXPORT SuppressionDetectionsGlobales {
    int32_t typeDetections = 0;
    std::vector<Uuid> detections;
    std::vector<Uuid> suppressionMots;

    QUORVEL_VALEUR(SuppressionDetectionsGlobales);
    bool operator==(SuppressionDetectionsGlobales const &) const;
};

// 28.
struct LIBQUORVEL_EXPORT SuppressionDetectionsMultiples {
    std::vector<correcteur::analyse::SuppressionDetectionMultiple> suppressions;

    QUORVEL_VALEUR(SuppressionDetectionsMultiples);
    bool operator==(SuppressionDetectionsMultiples const &) const;
};

// 29.
struct LIBQUORVEL_EXPORT SuppressionMarqueurs {
    std::vector<Uuid> marqueurs;

    QUORVEL_VALEUR(SuppressionMarqueurs);
    bool operator==(SuppressionMarqueurs const &) const;
};

// 30. Put into a journal by a host, never built by the corrector.
struct LIBQUORVEL_EXPORT NouveauTexteRecent {
    Uuid idSession{};
    nbk::ChaineN texte;
    Uuid idNavigateur{};
    int32_t nbTextesRecents = 0;

    QUORVEL_VALEUR(NouveauTexteRecent);
    bool operator==(NouveauTexteRecent const &) const;
};

// 31.
struct LIBQUORVEL_EXPORT MiseAJourTexte {
    Uuid idSession{};
    nbk::ChaineN texte;

    QUORVEL_VALEUR(MiseAJourTexte);
    bool operator==(MiseAJourTexte const &) const;
};

// 32.
using MajGraphe = correcteur::analyse::MajGraphe;

} // namespace evenements

// The 33 events, by index. The order is part of the protocol.
using Evenement = std::variant<
    evenements::AnalyseDetaillee, evenements::AnalysesDetailleesImpression, evenements::AnalyseLocale,
    evenements::AnalyseLocaleSimple, evenements::Vigimel, evenements::ChangeArbreAnalyse,
    evenements::DetectionsComplementaires, evenements::Erreur, evenements::FinAnalyse, evenements::InfobulleComplete,
    evenements::LanguePrincipale, evenements::MajStatistiquesLangues, evenements::MajStatistiquesLisibilite,
    evenements::MajStatistiquesTotaux, evenements::MajAlertes, evenements::ModificationDocument,
    evenements::Normalisation, evenements::NouveauDecoupage, evenements::NouveauxMarqueurs,
    evenements::NouvellesDetectionsGlobales, evenements::NouvellesDetectionsMultiples,
    evenements::PropositionAjoutsDicoPerso, evenements::PropositionAjoutsDicoPersoAlertes,
    evenements::PropositionsLexicales, evenements::PropositionsSynonymiques,
    evenements::RechercheLinguistiqueAppliquee, evenements::StylesInfobulles,
    evenements::SuppressionDetectionsGlobales, evenements::SuppressionDetectionsMultiples,
    evenements::SuppressionMarqueurs, evenements::NouveauTexteRecent, evenements::MiseAJourTexte,
    evenements::MajGraphe>;

// The name of the event an index stands for ("Vigimel" for 4), empty outside 0
// to 32.
LIBQUORVEL_EXPORT char const *NomEvenement(std::size_t index);

} // namespace correcteur::async

#define QUORVEL_ALTERNATIVES_EVENEMENT                                                                              \
    correcteur::async::evenements::AnalyseDetaillee, correcteur::async::evenements::AnalysesDetailleesImpression,   \
        correcteur::async::evenements::AnalyseLocale, correcteur::async::evenements::AnalyseLocaleSimple,           \
        correcteur::analyse::Vigimel, correcteur::async::evenements::ChangeArbreAnalyse,                            \
        correcteur::analyse::ResultatsAnalyseInterfaceComplementaires, correcteur::async::evenements::Erreur,       \
        correcteur::async::evenements::FinAnalyse, correcteur::async::evenements::InfobulleComplete,                \
        correcteur::async::evenements::LanguePrincipale, correcteur::analyse::StatistiquesLangues,                  \
        correcteur::async::evenements::MajStatistiquesLisibilite, correcteur::analyse::StatistiquesTotaux,          \
        correcteur::async::evenements::MajAlertes, correcteur::async::evenements::ModificationDocument,             \
        correcteur::async::evenements::Normalisation, correcteur::async::evenements::NouveauDecoupage,              \
        correcteur::async::evenements::NouveauxMarqueurs, correcteur::async::evenements::NouvellesDetectionsGlobales, \
        correcteur::async::evenements::NouvellesDetectionsMultiples,                                               \
        correcteur::async::evenements::PropositionAjoutsDicoPerso,                                                 \
        correcteur::async::evenements::PropositionAjoutsDicoPersoAlertes,                                          \
        correcteur::async::evenements::PropositionsLexicales, correcteur::async::evenements::PropositionsSynonymiques, \
        correcteur::async::evenements::RechercheLinguistiqueAppliquee, correcteur::async::evenements::StylesInfobulles, \
        correcteur::async::evenements::SuppressionDetectionsGlobales,                                              \
        correcteur::async::evenements::SuppressionDetectionsMultiples,                                             \
        correcteur::async::evenements::SuppressionMarqueurs, correcteur::async::evenements::NouveauTexteRecent,     \
        correcteur::async::evenements::MiseAJourTexte, correcteur::analyse::MajGraphe

// The variant's members are instantiated once, in the library.
QUORVEL_VARIANTE_EXTERNE(QUORVEL_ALTERNATIVES_EVENEMENT);
