// The messages of the whole text: global and multi-sentence detections with
// their words, groups of multiple detections, updates of the detections graph,
// and the lexical, synonym, personal-dictionary and alert-rule proposals.

#include <variant>

#include "Quorvel/simple-corrector/JsonMots.h"
#include "Quorvel/simple-corrector/MessagesEvenements.h"
#include "Quorvel/simple-corrector/MessagesEvenements_p.h"

namespace correcteur::simple::json {

namespace an = correcteur::analyse;

namespace {

template <typename Liste>
Valeur Tableau(Liste const &liste, Allocateur &allocateur)
{
    return DonneJsonTableau(liste, allocateur, [](auto const &e, Allocateur &a) { return DonneJson(e, a); });
}

// The single-precision values are widened first, as every reader of the
// messages takes numbers as doubles.
Valeur Flottant(float f)
{
    return DonneJsonDouble(static_cast<double>(f));
}

struct EcrivainAttributs {
    Valeur &o;
    Allocateur &a;

    void operator()(an::AucunAttribut const &) const {}
    void operator()(an::AttributsTypeErreur const &t) const
    {
        o.AddMember("typeErreur", Valeur(static_cast<int32_t>(t.typeErreur)), a);
    }
    void operator()(an::AttributsVariante const &v) const
    {
        o.AddMember("formeCanonique", DonneJsonTexte(v.formeCanonique, a), a);
        o.AddMember("titre", DonneJsonTexte(v.titre, a), a);
    }
    void operator()(an::AttributsTypePrisme const &p) const
    {
        if (!p.identPrisme.EstVide())
            o.AddMember("identPrisme", DonneJsonTexte(p.identPrisme, a), a);
        if (p.langue)
            o.AddMember("langue", DonneJsonLangue(*p.langue, a), a);
        if (p.idMot)
            o.AddMember("idMot", DonneJson(*p.idMot, a), a);
        if (p.versionRecherche)
            o.AddMember("versionRecherche", DonneJsonTexte(*p.versionRecherche, a), a);
    }
    void operator()(an::AttributsChaine const &c) const { o.AddMember("chaine", DonneJsonTexte(c.chaine, a), a); }
    void operator()(an::AttributsFloat const &f) const { o.AddMember("float", Flottant(f.valeur), a); }
    void operator()(an::AttributsIdentPrisme const &p) const
    {
        o.AddMember("identPrisme", DonneJsonTexte(p.identPrisme, a), a);
    }
    void operator()(an::AttributsChampLexical const &c) const
    {
        o.AddMember("chaine", DonneJsonTexte(c.chaine, a), a);
        o.AddMember("force", DonneJsonDouble(c.force), a);
    }
    void operator()(an::AttributsOccurrence const &c) const
    {
        o.AddMember("occurrence", DonneJson(c.occurrence, a), a);
    }
};

template <typename E>
bool PorteDetection(E const &element)
{
    return element.detection.has_value();
}

} // namespace

Valeur DonneJson(an::Occurrence const &occurrence, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("idPhrase", DonneJson(occurrence.idPhrase, allocateur), allocateur);
    objet.AddMember("intervalle", DonneJson(occurrence.intervalle, allocateur), allocateur);
    return objet;
}

Valeur DonneJson(an::AttributsDetectionGlobale const &attributs, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    // A valueless variant throws std::bad_variant_access here.
    std::visit(EcrivainAttributs{objet, allocateur}, attributs);
    return objet;
}

Valeur DonneJson(an::DetectionGlobale const &detection, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("id", DonneJson(detection.id, allocateur), allocateur);
    if (detection.idParent)
        objet.AddMember("idParent", DonneJson(*detection.idParent, allocateur), allocateur);
    if (detection.occurrence)
        objet.AddMember("occurrence", DonneJson(*detection.occurrence, allocateur), allocateur);
    if (detection.occurrenceMultiphrase)
        objet.AddMember("occurrenceMultiphrase", DonneJson(*detection.occurrenceMultiphrase, allocateur), allocateur);
    if (detection.ignorer)
        objet.AddMember("ignorer", true, allocateur);
    Valeur attributs = DonneJson(detection.attributsSupplementaires, allocateur);
    if (attributs.MemberCount() > 0)
        objet.AddMember("attributsSupplementaires", attributs, allocateur);
    return objet;
}

Valeur DonneJson(an::Origine const &origine, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("naissance", Valeur(unsigned{origine.naissance}), allocateur);
    objet.AddMember("noLangueSimple", Valeur(unsigned{origine.noLangueSimple}), allocateur);
    return objet;
}

Valeur DonneJson(an::MotPourDetectionsGlobales const &mot, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("id", DonneJson(mot.id, allocateur), allocateur);
    objet.AddMember("formeCanonique", DonneJsonTexte(mot.formeCanonique, allocateur), allocateur);
    objet.AddMember("categorieGrossiere", Valeur(mot.categorieGrossiere), allocateur);
    objet.AddMember("categorie", DonneJsonTexte(mot.categorie, allocateur), allocateur);
    objet.AddMember("langue", DonneJsonLangue(mot.langue, allocateur), allocateur);
    if (!mot.origines.empty())
        objet.AddMember("origines", Tableau(mot.origines, allocateur), allocateur);
    return objet;
}

Valeur DonneJson(an::Lien const &lien, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("parent", DonneJson(lien.parent, allocateur), allocateur);
    objet.AddMember("enfant", DonneJson(lien.enfant, allocateur), allocateur);
    return objet;
}

Valeur DonneJson(an::Noeud const &noeud, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("ident", DonneJson(noeud.ident, allocateur), allocateur);
    Valeur attributs(rapidjson::kObjectType);
    std::visit(EcrivainAttributs{attributs, allocateur}, noeud.attributs);
    objet.AddMember("attributs", attributs, allocateur);
    return objet;
}

Valeur DonneJson(an::MajGraphe const &maj, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("suppressionRacines", DonneJsonUuids(maj.suppressionRacines, allocateur), allocateur);
    objet.AddMember("suppressionLiens", Tableau(maj.suppressionLiens, allocateur), allocateur);
    objet.AddMember("suppressionNoeuds", DonneJsonUuids(maj.suppressionNoeuds, allocateur), allocateur);
    objet.AddMember("nouvellesRacines", DonneJsonUuids(maj.nouvellesRacines, allocateur), allocateur);
    objet.AddMember("nouveauxLiens", Tableau(maj.nouveauxLiens, allocateur), allocateur);
    objet.AddMember("nouveauxNoeuds", Tableau(maj.nouveauxNoeuds, allocateur), allocateur);
    return objet;
}

Valeur DonneJson(correcteur::async::PropositionSynonymique const &proposition, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("mot", DonneJsonMot(proposition.mot, allocateur), allocateur);
    objet.AddMember("marque", DonneJsonTexte(proposition.marque, allocateur), allocateur);
    objet.AddMember("graphieFlechie", DonneJsonTexte(proposition.graphieFlechie, allocateur), allocateur);
    objet.AddMember("graphieRemplacement", DonneJsonTexte(proposition.graphieRemplacement, allocateur), allocateur);
    Valeur intervalle(rapidjson::kObjectType);
    intervalle.AddMember("borneDebut", Valeur(static_cast<uint32_t>(proposition.intervalleRemplacement.borneDebut)),
                         allocateur);
    intervalle.AddMember("borneFin", Valeur(static_cast<uint32_t>(proposition.intervalleRemplacement.borneFin)),
                         allocateur);
    objet.AddMember("intervalleRemplacement", intervalle, allocateur);
    return objet;
}

Valeur DonneJson(correcteur::async::AjoutDicoPersoProposay const &ajout, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("detailMot", DonneJsonDetailMot(ajout.detailMot, allocateur), allocateur);
    objet.AddMember("chaineCategorie", DonneJsonTexte(ajout.chaineCategorie, allocateur), allocateur);
    return objet;
}

Valeur DonneJson(correcteur::async::AjoutDicoPersoAlertesProposay const &ajout, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("declencheur", DonneJsonDeclencheur(ajout.declencheur, allocateur), allocateur);
    // The one language of the protocol written as its number.
    objet.AddMember("langue", Valeur(static_cast<uint32_t>(ajout.langue)), allocateur);
    return objet;
}

// ---- The messages ------------------------------------------------------------

template <>
Valeur JSONAvecElement<ev::NouvellesDetectionsGlobales>(ev::NouvellesDetectionsGlobales const &evenement,
                                                        Allocateur &allocateur)
{
    int32_t const type = evenement.typeDetections;
    Valeur objet = DebutMessage(NomMessageGlobal(type, false), allocateur);
    if (type == 3 || type == 6) {
        // Detections across sentences: their words are not sent.
        objet.AddMember("nouvellesDetectionsMultiphrases", Tableau(evenement.detections, allocateur), allocateur);
        return objet;
    }
    objet.AddMember("nouvellesDetectionsGlobales", Tableau(evenement.detections, allocateur), allocateur);
    if (!evenement.nouveauxMots.empty())
        objet.AddMember("nouveauxMots", Tableau(evenement.nouveauxMots, allocateur), allocateur);
    return objet;
}

template <>
Valeur JSONAvecElement<ev::SuppressionDetectionsGlobales>(ev::SuppressionDetectionsGlobales const &evenement,
                                                          Allocateur &allocateur)
{
    int32_t const type = evenement.typeDetections;
    Valeur objet = DebutMessage(NomMessageGlobal(type, true), allocateur);
    if (type == 3 || type == 6) {
        objet.AddMember("suppressionDetectionsMultiphrases", DonneJsonUuids(evenement.detections, allocateur),
                        allocateur);
        return objet;
    }
    objet.AddMember("suppressionDetectionsGlobales", DonneJsonUuids(evenement.detections, allocateur), allocateur);
    if (!evenement.suppressionMots.empty())
        objet.AddMember("suppressionMots", DonneJsonUuids(evenement.suppressionMots, allocateur), allocateur);
    return objet;
}

template <>
Valeur JSONAvecElement<ev::NouvellesDetectionsMultiples>(ev::NouvellesDetectionsMultiples const &evenement,
                                                         Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::NouvellesDetectionsMultiples>(allocateur);
    objet.AddMember("nouvellesDetectionsMultiples",
                    DonneJsonGroupes(evenement.ajouts, PorteDetection<an::AjoutDetectionMultiple>, allocateur),
                    allocateur);
    return objet;
}

template <>
Valeur JSONAvecElement<ev::SuppressionDetectionsMultiples>(ev::SuppressionDetectionsMultiples const &evenement,
                                                           Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::SuppressionDetectionsMultiples>(allocateur);
    objet.AddMember(
        "suppressionDetectionsMultiples",
        DonneJsonGroupes(evenement.suppressions, PorteDetection<an::SuppressionDetectionMultiple>, allocateur),
        allocateur);
    return objet;
}

template <> Valeur JSONAvecElement<ev::MajGraphe>(ev::MajGraphe const &evenement, Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::MajGraphe>(allocateur);
    objet.AddMember("majGraphe", DonneJson(evenement, allocateur), allocateur);
    return objet;
}

template <>
Valeur JSONAvecElement<ev::PropositionsLexicales>(ev::PropositionsLexicales const &evenement, Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::PropositionsLexicales>(allocateur);
    objet.AddMember("langue", DonneJsonLangue(evenement.langue, allocateur), allocateur);
    objet.AddMember("propositions",
                    DonneJsonTableau(evenement.propositions, allocateur, DonneJsonPropositionLexicale), allocateur);
    return objet;
}

template <>
Valeur JSONAvecElement<ev::PropositionsSynonymiques>(ev::PropositionsSynonymiques const &evenement,
                                                     Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::PropositionsSynonymiques>(allocateur);
    objet.AddMember("propositions", Tableau(evenement.propositions, allocateur), allocateur);
    if (evenement.mot)
        objet.AddMember("mot", DonneJsonMot(*evenement.mot, allocateur), allocateur);
    if (evenement.intervalleMot) {
        Valeur intervalle(rapidjson::kObjectType);
        intervalle.AddMember("borneDebut", Valeur(evenement.intervalleMot->first), allocateur);
        intervalle.AddMember("borneFin", Valeur(evenement.intervalleMot->second), allocateur);
        objet.AddMember("intervalleMot", intervalle, allocateur);
    }
    if (evenement.advEnMentExclus)
        objet.AddMember("advEnMentExclus", true, allocateur);
    return objet;
}

template <>
Valeur JSONAvecElement<ev::PropositionAjoutsDicoPerso>(ev::PropositionAjoutsDicoPerso const &evenement,
                                                       Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::PropositionAjoutsDicoPerso>(allocateur);
    objet.AddMember("ajouts", Tableau(evenement.ajouts, allocateur), allocateur);
    return objet;
}

template <>
Valeur JSONAvecElement<ev::PropositionAjoutsDicoPersoAlertes>(ev::PropositionAjoutsDicoPersoAlertes const &evenement,
                                                              Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::PropositionAjoutsDicoPersoAlertes>(allocateur);
    objet.AddMember("ajouts", Tableau(evenement.ajouts, allocateur), allocateur);
    return objet;
}

} // namespace correcteur::simple::json
