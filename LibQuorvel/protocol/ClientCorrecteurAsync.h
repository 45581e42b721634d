#pragma once

// The client's mirror of what an asynchronous corrector knows about one document.
// The client hands it every action it sends (Appliquer) and every event it gets
// back (Consomme); from them the mirror rebuilds the sentence cut, each sentence's
// analysis, normalisations, detailed analyses, global and multiple detections,
// statistics, the analysis graph and the corrections already applied, so that an
// interface can ask where a sentence lies or whether a detection was corrected
// without asking the corrector.
//
// The client usually types faster than the corrector answers, so every stored
// position follows the client's own text: a local edit shifts positions at once;
// sentences the corrector announces for an older version are mapped forward
// through the edits made since; sentences an edit touched are set aside until the
// corrector cuts them again.
//
// A plain value with no lock, used on its owner's thread. Its fields are public for
// reading; the operations keep them consistent: decoupageSelonOrdre sorted by start
// and equal, element for element, to decoupageSelonIdentificateur; no sentence
// interval reversed; correctionsAppliquees and the graph's lists sorted. Input that
// refers to unknown sentences, parents, nodes or groups is ignored and leaves the
// state as it was; positions computed from events are held in the 32-bit range.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "LibQuorvel/ExportQuorvel.h"
#include "LibQuorvel/protocol/Actions.h"
#include "LibQuorvel/protocol/DecalagesCorrection.h"
#include "LibQuorvel/protocol/Evenements.h"
#include "LibQuorvel/protocol/InfoDetectionsMultiples.h"
#include "LibQuorvel/protocol/Valeur.h"
#include "LibQuorvel/protocol/Valeurs.h"
#include "libparlance/types/IdPrisme.h"

class ContexteIdentificateurPhrase;

namespace correcteur::async {

// One placed sentence of the cut.
struct LIBQUORVEL_EXPORT PhraseDecoupee {
    Uuid idPhrase{};
    Coord1D debut;
    Coord1D fin;

    bool operator<(PhraseDecoupee const &autre) const { return debut.position < autre.debut.position; }
    bool operator==(PhraseDecoupee const &) const = default;
};

// The key of one applied correction: the sentence, the corrected detection's
// interval relative to the sentence start and its error type. Ordered by the
// sentence's uuid (bytes as unsigned), then start, end and type.
struct LIBQUORVEL_EXPORT IdCorrectionAppliquee {
    Uuid idPhrase{};
    int32_t debut = 0;
    int32_t fin = 0;
    correcteur::analyse::TypeErreur type{};

    bool operator==(IdCorrectionAppliquee const &) const = default;
    bool operator<(IdCorrectionAppliquee const &autre) const;
};

// The analysis graph kept by MajGraphe: nodes sorted by uuid, roots sorted, links
// (parent, child) sorted by parent then child.
struct LIBQUORVEL_EXPORT Graphe {
    using Lien = std::pair<Uuid, Uuid>;

    std::vector<correcteur::analyse::Noeud> noeuds;
    std::vector<Uuid> racines;
    std::vector<Lien> liens;

    QUORVEL_VALEUR(Graphe);

    // The node with exactly that uuid, or null.
    correcteur::analyse::Noeud const *TrouveNoeud(Uuid const &id) const;
    // The links whose parent is id.
    std::pair<std::vector<Lien>::const_iterator, std::vector<Lien>::const_iterator>
    TrouveEnfants(Uuid const &id) const;
    // The tree under the nil uuid, depth first: one line per node, one space per
    // level, "* " and the node's label. A node met again on its own path (a cycle)
    // is not followed again.
    void Print(std::ostream &out) const;

    // Applies one update: removals of roots, links and nodes, then additions of
    // nodes (replacing one of the same uuid), links and roots (duplicates kept).
    void Applique(correcteur::analyse::MajGraphe const &maj);

    bool operator==(Graphe const &) const;
};

// The positions of each sentence's detections in its results, sorted by (start,
// end): what the detection iterators walk, since the results keep their own
// order. Derived from the analyses, so it takes no part in comparisons.
struct LIBQUORVEL_EXPORT IndexDetectionsPhrases {
    std::map<Uuid, std::vector<uint32_t>> parPhrase;

    bool operator==(IndexDetectionsPhrases const &) const { return true; }
};

class LIBQUORVEL_EXPORT ClientCorrecteurAsync {
public:
    using IntervalleAbsolu = IntervalleDocument;
    using IntervalleCar = correcteur::analyse::Intervalle<char>;
    using Decalages = std::multimap<int32_t, std::pair<Coord1D, int32_t>>;
    using NoeudsGlobaux = std::map<Uuid, NoeudDetectionGlobale>;
    using Ordre = std::vector<PhraseDecoupee>;

    QUORVEL_VALEUR(ClientCorrecteurAsync);

    // Feeding the mirror. A variant without a value throws std::bad_variant_access.
    void Appliquer(Action action);
    void AppliquerCorrection(actions::AppliquerCorrection action);
    void RemplacerTexte(Diff const &diff);
    void Synchro(actions::Synchro action);
    void InterrompreAnalyse(std::optional<Uuid> const &idPhrase);
    void Consomme(Evenement evenement);
    void InitCompteEvenements();

    // State and sentence queries.
    bool EstAnalyseEnCours() const { return versionAnalysee < versionDocument; }
    // The sentence containing x, the earlier one on a shared boundary; else the
    // first sentence after x (possibly end).
    Ordre::const_iterator TrouvePhrase(Coord1D x) const;
    // The first sentence starting where the recorded start of id lies; end when
    // unknown.
    Ordre::const_iterator TrouvePhrase(Uuid const &id) const;
    // The one sentence the interval lies in, or end.
    Ordre::const_iterator TrouvePhraseEnglobante(IntervalleAbsolu const &intervalle) const;
    // The last sentence starting at or before x if it ends at or after x (the later
    // one on a shared boundary), else null.
    PhraseDecoupee const *DonnePhraseEnglobante(Coord1D x) const;
    PhraseDecoupee const *DonnePhraseEnglobante(uint32_t x) const;
    PhraseDecoupee const *DonnePhraseEnglobante(IntervalleAbsolu const &intervalle) const;
    std::optional<IntervalleCar> Conv(IntervalleAbsolu const &intervalle, PhraseDecoupee const *phrase) const;
    std::optional<std::pair<Uuid, IntervalleCar>> Conv(IntervalleAbsolu const &intervalle) const;
    // The first and the last sentence an edit of the interval touches, nil where
    // unused.
    std::array<Uuid, 2> DonnePhrasesInvalidees(IntervalleAbsolu const &intervalle) const;
    // A sentence starts before the end of the one before it (the first compared with
    // position 0).
    bool DecoupageContientDesCollisions() const;
    std::vector<correcteur::analyse::Segment> const *DonneSegments(Uuid const &id) const;
    // The sentence's detections by (start, end), as positions in its results;
    // null when the sentence has no results. Rebuilt when the results were
    // changed from outside the mirror's operations.
    std::vector<uint32_t> const *DonneOrdreDetections(Uuid const &id) const;
    // The context that gives the references to sentence identifiers that the
    // iterators and the detections list hold.
    ContexteIdentificateurPhrase const &DonneContexteIdentificateurPhrase() const;

    // Detection and result queries.
    std::optional<evenements::AnalyseDetaillee> DonneAnalyseDetailleeRecue(Uuid const &id) const;
    // The detections of the one sentence holding the interval that cover exactly
    // the interval, that the pane shows and that carry a correction: (sentence,
    // detection number) in (start, end) order.
    std::vector<std::pair<Uuid, int32_t>> DonneDetectionsACorriger(IntervalleAbsolu const &intervalle,
                                                                   IdPrisme volet) const;
    bool IntervalleCorrespondAUneSuggestionDeCorrection(IntervalleAbsolu const &intervalle, IdPrisme volet) const;
    bool EstDetectionCorrigee(IntervalleAbsolu const &intervalle, int32_t idDetection) const;
    bool EstDetectionCorrigee(IntervalleAbsolu const &intervalle, correcteur::analyse::DetectionVolet volet) const;
    int64_t DonneNbDetectionsGlobalesIgnorees() const;
    bool ADetectionGlobalePourTypeErreur(correcteur::analyse::TypeErreur type) const;

    bool operator==(ClientCorrecteurAsync const &) const;

    int32_t versionDocument = 0;
    int32_t versionServeur = 0;
    int32_t versionAnalysee = 0;
    int32_t languePrincipale = 0;
    correcteur::analyse::StatistiquesLangues statistiquesLangues;
    bool erreur = false;
    bool erreurPrecedente = false;
    correcteur::analyse::Vigimel vigimel;
    correcteur::analyse::StatistiquesTotaux statistiquesTotaux;
    std::vector<double> indicesDeLisibilite;
    Decalages decalages;
    std::vector<Evenement> evenementsRecus;
    std::map<int32_t, int32_t> compteEvenements;
    bool comptageActif = false;
    Ordre decoupageSelonOrdre;
    std::set<Uuid> tamponPhrasesEnRedecoupage;
    std::map<Uuid, PhraseDecoupee> decoupageSelonIdentificateur;
    std::map<Uuid, correcteur::analyse::ResultatsAnalyseInterface> analysesLocales;
    std::map<Uuid, correcteur::analyse::ResultatsNormalisation> normalisations;
    std::map<Uuid, evenements::AnalyseDetaillee> analysesDetaillees;
    std::vector<evenements::AnalysesDetailleesImpression> analysesDetailleesImpression;
    std::vector<evenements::AnalyseDetaillee> analysesDetailleesSansPhrase;
    Graphe graphe;
    InfoDetectionsMultiples detectionsMultiples;
    NoeudsGlobaux detectionsGlobales;
    std::map<int32_t, NoeudsGlobaux> detectionsGlobalesParType;
    std::map<Uuid, correcteur::analyse::MotPourDetectionsGlobales> motsDetectionsGlobales;
    std::optional<nbk::ChaineN> rechercheLinguistiqueAppliquee;
    std::vector<IdCorrectionAppliquee> correctionsAppliquees;
    nbk::ChaineN stylesInfobulles;
    mutable IndexDetectionsPhrases indexDetections;

private:
    void IndexeDetections(Uuid const &id) const;
    void MetsDeCote(Coord1D d, Coord1D f);
    void Decale(Coord1D d, int32_t delta);
    void AjusteCorrection(int32_t ancre, DecalagesCorrection const &s, IntervalleCar const &i,
                          IntervalleCar const &j);
    void Place(evenements::NouveauDecoupage const &decoupage);
    void AjouteDetectionsGlobales(evenements::NouvellesDetectionsGlobales const &evenement);
    void SupprimeDetectionsGlobales(evenements::SuppressionDetectionsGlobales const &evenement);
};

} // namespace correcteur::async
