#pragma once

// The event messages of the simple corrector: one JSON object per event of the
// asynchronous corrector, whose member "message" names the event, built by the
// writer JSONAvecElement of the event's type. Nested values are written by
// DonneJson overloads, one per value type. Writers check nothing and keep no
// state; each message is built in the allocator of its own document.
//
// A variant that holds no alternative (the event itself, a detection's kind, a
// global detection's or a node's attributes, a word detail, an alert trigger)
// raises std::bad_variant_access out of the writer: the host that sends the
// messages catches it for that event alone and goes on with the next.

#include "LibQuorvel/protocol/Evenements.h"
#include "Quorvel/simple-corrector/EncodagesJSON.h"

namespace correcteur::simple::json {

namespace ev = correcteur::async::evenements;

// The writer of one event type: an object whose first member is "message".
template <typename E>
Valeur JSONAvecElement(E const &evenement, Allocateur &allocateur);

// The message of whichever event the variant holds.
Valeur JSONEvenement(correcteur::async::Evenement const &evenement, Allocateur &allocateur);

// The catalogue's "message" of an event (for the global-detection events, by
// their kind).
char const *NomMessage(correcteur::async::Evenement const &evenement);

#define QUORVEL_ECRIVAIN_EVENEMENT(E) \
    template <> Valeur JSONAvecElement<E>(E const &evenement, Allocateur &allocateur)
QUORVEL_ECRIVAIN_EVENEMENT(ev::AnalyseDetaillee);
QUORVEL_ECRIVAIN_EVENEMENT(ev::AnalysesDetailleesImpression);
QUORVEL_ECRIVAIN_EVENEMENT(ev::AnalyseLocale);
QUORVEL_ECRIVAIN_EVENEMENT(ev::AnalyseLocaleSimple);
QUORVEL_ECRIVAIN_EVENEMENT(ev::Vigimel);
QUORVEL_ECRIVAIN_EVENEMENT(ev::ChangeArbreAnalyse);
QUORVEL_ECRIVAIN_EVENEMENT(ev::DetectionsComplementaires);
QUORVEL_ECRIVAIN_EVENEMENT(ev::Erreur);
QUORVEL_ECRIVAIN_EVENEMENT(ev::FinAnalyse);
QUORVEL_ECRIVAIN_EVENEMENT(ev::InfobulleComplete);
QUORVEL_ECRIVAIN_EVENEMENT(ev::LanguePrincipale);
QUORVEL_ECRIVAIN_EVENEMENT(ev::MajStatistiquesLangues);
QUORVEL_ECRIVAIN_EVENEMENT(ev::MajStatistiquesLisibilite);
QUORVEL_ECRIVAIN_EVENEMENT(ev::MajStatistiquesTotaux);
QUORVEL_ECRIVAIN_EVENEMENT(ev::MajAlertes);
QUORVEL_ECRIVAIN_EVENEMENT(ev::ModificationDocument);
QUORVEL_ECRIVAIN_EVENEMENT(ev::Normalisation);
QUORVEL_ECRIVAIN_EVENEMENT(ev::NouveauDecoupage);
QUORVEL_ECRIVAIN_EVENEMENT(ev::NouveauxMarqueurs);
QUORVEL_ECRIVAIN_EVENEMENT(ev::NouvellesDetectionsGlobales);
QUORVEL_ECRIVAIN_EVENEMENT(ev::NouvellesDetectionsMultiples);
QUORVEL_ECRIVAIN_EVENEMENT(ev::PropositionAjoutsDicoPerso);
QUORVEL_ECRIVAIN_EVENEMENT(ev::PropositionAjoutsDicoPersoAlertes);
QUORVEL_ECRIVAIN_EVENEMENT(ev::PropositionsLexicales);
QUORVEL_ECRIVAIN_EVENEMENT(ev::PropositionsSynonymiques);
QUORVEL_ECRIVAIN_EVENEMENT(ev::RechercheLinguistiqueAppliquee);
QUORVEL_ECRIVAIN_EVENEMENT(ev::StylesInfobulles);
QUORVEL_ECRIVAIN_EVENEMENT(ev::SuppressionDetectionsGlobales);
QUORVEL_ECRIVAIN_EVENEMENT(ev::SuppressionDetectionsMultiples);
QUORVEL_ECRIVAIN_EVENEMENT(ev::SuppressionMarqueurs);
QUORVEL_ECRIVAIN_EVENEMENT(ev::NouveauTexteRecent);
QUORVEL_ECRIVAIN_EVENEMENT(ev::MiseAJourTexte);
QUORVEL_ECRIVAIN_EVENEMENT(ev::MajGraphe);
#undef QUORVEL_ECRIVAIN_EVENEMENT

// ---- Nested values of the document, cut, marker, alert and statistics events.
Valeur DonneJson(correcteur::async::Diff const &changement, Allocateur &allocateur);
Valeur DonneJson(correcteur::async::PhraseAnnoncee const &phrase, Allocateur &allocateur);
Valeur DonneJson(correcteur::analyse::MarqueurAvecId const &marqueur, Allocateur &allocateur);
Valeur DonneJson(correcteur::async::RefDetectionAbsolue const &alerte, Allocateur &allocateur);
Valeur DonneJson(correcteur::analyse::DetectionMultiphrase const &alerte, Allocateur &allocateur);
Valeur DonneJson(correcteur::analyse::StatistiquesTotaux const &totaux, Allocateur &allocateur);
Valeur DonneJson(correcteur::analyse::StatistiquesLangues const &langues, Allocateur &allocateur);

// ---- Nested values of the analysis results.
Valeur DonneJson(correcteur::analyse::ResultatsAnalyseInterface const &resultats, Allocateur &allocateur);
Valeur DonneJson(correcteur::analyse::ResultatsAnalyseInterfaceComplementaires const &resultats,
                 Allocateur &allocateur);
Valeur DonneJson(correcteur::analyse::Apostille const &apostille, Allocateur &allocateur);
Valeur DonneJson(correcteur::analyse::Arbre const &arbre, Allocateur &allocateur);
Valeur DonneJson(correcteur::analyse::Correction const &correction, Allocateur &allocateur);
Valeur DonneJson(correcteur::analyse::Segment const &segment, Allocateur &allocateur);
Valeur DonneJson(correcteur::analyse::MotPerso const &mot, Allocateur &allocateur);
Valeur DonneJson(correcteur::analyse::Detection const &detection, Allocateur &allocateur);
Valeur DonneJson(correcteur::analyse::Extrait const &extrait, Allocateur &allocateur);
Valeur DonneJson(correcteur::async::AnalyseMot const &analyse, Allocateur &allocateur);
Valeur DonneJson(correcteur::async::AnalyseDetailleeSimple const &analyse, Allocateur &allocateur);

// ---- Nested values of the global detections, the graph and the proposals.
Valeur DonneJson(correcteur::analyse::DetectionGlobale const &detection, Allocateur &allocateur);
// The additional attributes' object, possibly empty.
Valeur DonneJson(correcteur::analyse::AttributsDetectionGlobale const &attributs, Allocateur &allocateur);
Valeur DonneJson(correcteur::analyse::Occurrence const &occurrence, Allocateur &allocateur);
Valeur DonneJson(correcteur::analyse::MotPourDetectionsGlobales const &mot, Allocateur &allocateur);
Valeur DonneJson(correcteur::analyse::Origine const &origine, Allocateur &allocateur);
Valeur DonneJson(correcteur::analyse::MajGraphe const &maj, Allocateur &allocateur);
Valeur DonneJson(correcteur::analyse::Lien const &lien, Allocateur &allocateur);
Valeur DonneJson(correcteur::analyse::Noeud const &noeud, Allocateur &allocateur);
Valeur DonneJson(correcteur::async::PropositionSynonymique const &proposition, Allocateur &allocateur);
Valeur DonneJson(correcteur::async::AjoutDicoPersoProposay const &ajout, Allocateur &allocateur);
Valeur DonneJson(correcteur::async::AjoutDicoPersoAlertesProposay const &ajout, Allocateur &allocateur);

// The groups of multiple detections: {"idGroupe", "detection"} for each element
// the predicate keeps, in order.
template <typename Element, typename Predicat>
Valeur DonneJsonGroupes(std::vector<Element> const &elements, Predicat &&garde, Allocateur &allocateur)
{
    Valeur tableau(rapidjson::kArrayType);
    tableau.Reserve(static_cast<rapidjson::SizeType>(elements.size()), allocateur);
    for (Element const &element : elements) {
        if (!garde(element))
            continue;
        Valeur objet(rapidjson::kObjectType);
        objet.AddMember("idGroupe", DonneJson(element.idGroupe, allocateur), allocateur);
        objet.AddMember("detection", DonneJson(*element.detection, allocateur), allocateur);
        tableau.PushBack(objet, allocateur);
    }
    return tableau;
}

} // namespace correcteur::simple::json
