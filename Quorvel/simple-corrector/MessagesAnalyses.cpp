// The messages of a sentence's analysis: local and detailed analyses,
// complementary detections, tree changes and full tooltips, with the detection
// object and its eleven kinds.

#include <variant>

#include "Quorvel/simple-corrector/JsonResultatsPhrase.h"
#include "Quorvel/simple-corrector/MessagesEvenements.h"
#include "Quorvel/simple-corrector/MessagesEvenements_p.h"

namespace correcteur::simple::json {

namespace an = correcteur::analyse;

namespace {

// StringRef keeps the key's pointer and copies nothing, so the key must outlive the JSON value;
// the callers here pass literals. A false flag leaves no trace, and a reader must take the missing
// key as false.
void AjouteSiVrai(Valeur &objet, char const *cle, bool drapeau, Allocateur &allocateur)
{
    if (drapeau)
        objet.AddMember(rapidjson::StringRef(cle), true, allocateur);
}

// Presence is tested, not the value: an optional holding 0 is written as 0, and an empty one
// leaves the key out.
void AjouteEntier(Valeur &objet, char const *cle, std::optional<int32_t> const &n, Allocateur &allocateur)
{
    if (n)
        objet.AddMember(rapidjson::StringRef(cle), Valeur(*n), allocateur);
}

// A text that is present but empty is still written; only a missing one drops the key.
void AjouteTexte(Valeur &objet, char const *cle, std::optional<nbk::ChaineN> const &t, Allocateur &allocateur)
{
    if (t)
        objet.AddMember(rapidjson::StringRef(cle), DonneJsonTexte(*t, allocateur), allocateur);
}

// The article and its language go together: a null guide writes neither. The language is not
// filtered here, unlike a segment's, which is left out when it is Autre.
void AjouteGuide(Valeur &objet, an::RefGuide const &guide, Allocateur &allocateur)
{
    if (!guide)
        return;
    objet.AddMember("guideIdArticle", Valeur(guide->noArticle), allocateur);
    objet.AddMember("guideLangue", DonneJsonLangue(guide->langue, allocateur), allocateur);
}

// The client receives the enumerator's number, so renumbering TypeErreur changes the messages.
Valeur Type(an::TypeErreur type)
{
    return Valeur(static_cast<int32_t>(type));
}

// DonneJson is overloaded, so its bare name would not say which function to pass; the lambda
// settles on the one for an extract.
Valeur Extraits(std::vector<an::Extrait> const &extraits, Allocateur &allocateur)
{
    return DonneJsonTableau(extraits, allocateur, [](an::Extrait const &e, Allocateur &a) { return DonneJson(e, a); });
}

// Each kind adds its members, in order, to the detection's object.
struct EcrivainGenre {
    // The writer refers to the object and allocator of the call that builds the detection and owns
    // neither, so it must not outlive that call. Its const operators can still add members, since
    // const does not reach through a reference.
    Valeur &o;
    Allocateur &a;

    // The members that a pane detection and a personal alert end with alike.
    template <typename D>
    void AjouteFinVoletOuAlerte(D const &d) const
    {
        // Both callers run this after their own members. Members keep the order in which they are
        // added, so moving a line here reorders the output of two kinds at once.
        AjouteEntier(o, "noEtage", d.noEtage, a);
        AjouteVisibilite(o, d.visibleSsi, a);
        AjouteTexte(o, "propositionRemplacement", d.propositionRemplacement, a);
        AjouteTexte(o, "identPrismeRegroupements", d.identPrismeRegroupements, a);
        AjouteSiVrai(o, "actionAjouter", d.actionAjouter, a);
        AjouteSiVrai(o, "cmdMotsProches", d.cmdMotsProches, a);
        AjouteSiVrai(o, "estTaisable", d.estTaisable, a);
        AjouteSiVrai(o, "estPerso", d.estPerso, a);
        AjouteSiVrai(o, "cmdSupprimer", d.cmdSupprimer, a);
    }

    // A detection with a tooltip: the tooltip's ids and its text.
    template <typename D>
    void AjouteInfobulle(D const &d) const
    {
        // Both ids are plain numbers in the kinds that come here, and are written even when 0. A
        // pane detection, whose tooltip id is optional, writes its members itself.
        o.AddMember("idApostille", Valeur(d.idApostille), a);
        o.AddMember("idApostilleInfobulle", Valeur(d.idApostilleInfobulle), a);
        o.AddMember("texte", DonneJsonTexte(d.texte, a), a);
    }
    // What a tooltip of the style panel offers the user.
    template <typename D>
    void AjouteActionsInfobulle(D const &d) const
    {
        // Nothing here is mandatory: a tooltip that offers no action adds no key at all.
        AjouteTexte(o, "propositionRemplacement", d.propositionRemplacement, a);
        AjouteSiVrai(o, "actionAjouter", d.actionAjouter, a);
        AjouteSiVrai(o, "cmdMotsProches", d.cmdMotsProches, a);
    }
    template <typename D>
    void AjouteExtraits(D const &d) const
    {
        // Both keys are unconditional, so an empty list still gives "extraits": []. The prism kind
        // cannot share this, as its list and its presentation are optional.
        o.AddMember("extraits", Extraits(d.extraits, a), a);
        o.AddMember("presentation", Valeur(d.presentation), a);
    }

    void operator()(an::DetectionVolet const &d) const
    {
        o.AddMember("idApostille", Valeur(d.idApostille), a);
        // Optional here but mandatory for a personal alert, which is why the two kinds share only
        // the end of their members and not the start.
        AjouteEntier(o, "idApostilleInfobulle", d.idApostilleInfobulle, a);
        // Written whatever its value, unlike the flags that follow, which show up only when set.
        o.AddMember("correctionManuelle", Valeur(d.correctionManuelle), a);
        AjouteSiVrai(o, "graphieTresDifferente", d.graphieTresDifferente, a);
        AjouteSiVrai(o, "erreurPasSiSure", d.erreurPasSiSure, a);
        AjouteSiVrai(o, "nePlusSignaler", d.nePlusSignaler, a);
        o.AddMember("texte", DonneJsonTexte(d.texte, a), a);
        o.AddMember("type", Type(d.type), a);
        o.AddMember("typeSoulignement", Valeur(static_cast<int32_t>(d.typeSoulignement)), a);
        AjouteEntier(o, "idCorrection", d.idCorrection, a);
        AjouteTexte(o, "cleCM", d.cleCM, a);
        if (d.intervalleContexte)
            o.AddMember("intervalleContexte", DonneJson(*d.intervalleContexte, a), a);
        // The shared members go between the context interval and the last flag, which belongs to
        // this kind alone and so stays out of the shared helper.
        AjouteFinVoletOuAlerte(d);
        AjouteSiVrai(o, "estErreurPersoManuelle", d.estErreurPersoManuelle, a);
    }
    void operator()(an::DetectionAlerte const &d) const
    {
        o.AddMember("idApostille", Valeur(d.idApostille), a);
        o.AddMember("idApostilleInfobulle", Valeur(d.idApostilleInfobulle), a);
        AjouteSiVrai(o, "erreurPasSiSure", d.erreurPasSiSure, a);
        AjouteSiVrai(o, "nePlusSignaler", d.nePlusSignaler, a);
        // Unlike the optional texts, this one is always there, so an empty text is written as an
        // empty string.
        o.AddMember("texte", DonneJsonTexte(d.texte, a), a);
        // A personal alert carries no error kind of its own: its type is the alert.
        o.AddMember("type", Valeur(5), a);
        // As with the error type, the underline travels as its enumerator's number.
        o.AddMember("typeSoulignement", Valeur(static_cast<int32_t>(d.typeSoulignement)), a);
        AjouteFinVoletOuAlerte(d);
    }
    void operator()(an::DetectionVoletVigimel const &d) const
    {
        // This kind has an identPrisme as the prism kind does, but also a type, which the prism
        // kind lacks. A reader can tell the two apart by that.
        o.AddMember("identPrisme", DonneJsonTexte(d.identPrisme, a), a);
        o.AddMember("type", Type(d.type), a);
        o.AddMember("idApostille", Valeur(d.idApostille), a);
        AjouteGuide(o, d.guide, a);
    }
    void operator()(an::DetectionVoletStyleSimple const &d) const
    {
        o.AddMember("type", Type(d.type), a);
        o.AddMember("idApostille", Valeur(d.idApostille), a);
        // Between the mandatory members and the guide, so the object ends with the synonyms flag
        // and the guide pair when they exist.
        AjouteSiVrai(o, "cmdSynonymes", d.cmdSynonymes, a);
        AjouteGuide(o, d.guide, a);
    }
    void operator()(an::DetectionVoletStyleExtraits const &d) const
    {
        o.AddMember("type", Type(d.type), a);
        // Adds the list of extracts and the presentation shared by them. Each extract in the list
        // also carries a presentation of its own, so the same key appears at two levels.
        AjouteExtraits(d);
        o.AddMember("idApostille", Valeur(d.idApostille), a);
        AjouteSiVrai(o, "cmdSynonymes", d.cmdSynonymes, a);
        AjouteGuide(o, d.guide, a);
    }
    void operator()(an::DetectionVoletStyleInfobulle const &d) const
    {
        o.AddMember("type", Type(d.type), a);
        AjouteInfobulle(d);
        // The helper writes the replacement and the first two commands; the flags below are
        // spelled out because the kind that joins extracts and a tooltip takes only the last two
        // of them.
        AjouteActionsInfobulle(d);
        AjouteSiVrai(o, "estTaisable", d.estTaisable, a);
        AjouteSiVrai(o, "nePlusSignaler", d.nePlusSignaler, a);
        AjouteSiVrai(o, "cmdSynonymes", d.cmdSynonymes, a);
        AjouteSiVrai(o, "cmdSupprimer", d.cmdSupprimer, a);
    }
    void operator()(an::DetectionVoletStyleCardinalitay const &d) const
    {
        o.AddMember("type", Type(d.type), a);
        o.AddMember("cardinalitay", Valeur(d.cardinalitay), a);
        o.AddMember("idApostille", Valeur(d.idApostille), a);
        AjouteGuide(o, d.guide, a);
    }
    // The only kind that writes no type: a reader must recognise it by identPrisme without a type
    // beside it.
    void operator()(an::DetectionPrisme const &d) const
    {
        o.AddMember("identPrisme", DonneJsonTexte(d.identPrisme, a), a);
        // The presentation means something only for extracts.
        if (d.extraits) {
            // The optional is tested, not the length: a list that is present but empty gives an
            // empty array, and the presentation may then follow.
            o.AddMember("extraits", Extraits(*d.extraits, a), a);
            AjouteEntier(o, "presentation", d.presentation, a);
        }
        AjouteVisibilite(o, d.visibleSsi, a);
        // Here it is emptiness that drops the key, as the settings are a plain list and not an
        // optional one.
        if (!d.reglages.empty())
            o.AddMember("reglages",
                        DonneJsonTableau(d.reglages, a,
                                         [](nbk::ChaineN const &r, Allocateur &al) { return DonneJsonTexte(r, al); }),
                        a);
    }
    void operator()(an::DetectionVoletStyleExtraitsEtInfobulle const &d) const
    {
        o.AddMember("type", Type(d.type), a);
        // Extracts first, then the tooltip, then its actions: the helpers add disjoint keys, which
        // matters because AddMember does not look for a key already there.
        AjouteExtraits(d);
        AjouteInfobulle(d);
        AjouteActionsInfobulle(d);
        AjouteSiVrai(o, "cmdSynonymes", d.cmdSynonymes, a);
        AjouteSiVrai(o, "cmdSupprimer", d.cmdSupprimer, a);
    }
    void operator()(an::DetectionVoletRevision const &d) const
    {
        // A revision carries neither text nor apostille, only its type and, when set, the negation
        // flag.
        o.AddMember("type", Type(d.type), a);
        AjouteSiVrai(o, "estNie", d.estNie, a);
    }
    void operator()(an::DetectionVoletInspectionInfobulle const &d) const
    {
        o.AddMember("type", Type(d.type), a);
        AjouteInfobulle(d);
        AjouteGuide(o, d.guide, a);
    }
};

// Leaves the key out for an empty list, so a reader must take a missing key as an empty list. The
// element's type selects the DonneJson overload at compile time, and a new element type needs one
// of its own.
template <typename Liste>
void AjouteSiNonVide(Valeur &objet, char const *cle, Liste const &liste, Allocateur &allocateur)
{
    if (liste.empty())
        return;
    objet.AddMember(rapidjson::StringRef(cle),
                    DonneJsonTableau(liste, allocateur, [](auto const &e, Allocateur &a) { return DonneJson(e, a); }),
                    allocateur);
}

// The counterpart of AjouteSiNonVide for lists whose key must be present: an empty list becomes
// [].
template <typename Liste>
Valeur Tableau(Liste const &liste, Allocateur &allocateur)
{
    return DonneJsonTableau(liste, allocateur, [](auto const &e, Allocateur &a) { return DonneJson(e, a); });
}

} // namespace

Valeur DonneJson(an::Apostille const &apostille, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("id", Valeur(apostille.id), allocateur);
    objet.AddMember("texte", DonneJsonTexte(apostille.texte, allocateur), allocateur);
    return objet;
}

Valeur DonneJson(an::Arbre const &arbre, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("id", Valeur(arbre.id), allocateur);
    // Detections are given by number, not embedded, and the key stays even when the list is empty.
    // The list of those with floors to choose appears only when it has something to say.
    objet.AddMember("detections", DonneJsonEntiers(arbre.detections, allocateur), allocateur);
    if (!arbre.detectionsAvecEtagesAChoisir.empty())
        objet.AddMember("detectionsAvecEtagesAChoisir", DonneJsonEntiers(arbre.detectionsAvecEtagesAChoisir, allocateur),
                        allocateur);
    return objet;
}

Valeur DonneJson(an::Correction const &correction, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("id", Valeur(correction.id), allocateur);
    objet.AddMember("intervalle", DonneJson(correction.intervalle, allocateur), allocateur);
    objet.AddMember("sousChaineARemplacer", DonneJsonTexte(correction.sousChaineARemplacer, allocateur), allocateur);
    objet.AddMember("correction", DonneJsonTexte(correction.correction, allocateur), allocateur);
    objet.AddMember("nbBlancsSuiv", Valeur(correction.nbBlancsSuiv), allocateur);
    objet.AddMember("nbBlancsPrec", Valeur(correction.nbBlancsPrec), allocateur);
    // The braces turn the field into an unsigned number, so that it is written as a number
    // whatever small unsigned type holds it. They also refuse, at compile time, a signed field
    // that could lose its value in the conversion.
    objet.AddMember("typeEspaceSuiv", Valeur(unsigned{correction.typeEspaceSuiv}), allocateur);
    objet.AddMember("typeEspacePrec", Valeur(unsigned{correction.typeEspacePrec}), allocateur);
    objet.AddMember("attributs", Valeur(correction.attributs), allocateur);
    return objet;
}

Valeur DonneJson(an::Segment const &segment, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    // A missing language therefore means Autre, and a reader must not take it for an error.
    if (segment.langue != eLangue::Autre)
        objet.AddMember("langue", DonneJsonLangue(segment.langue, allocateur), allocateur);
    objet.AddMember("intervalle", DonneJson(segment.intervalle, allocateur), allocateur);
    // The initial tree is one number and the trees a list of numbers; neither embeds a tree
    // object.
    objet.AddMember("arbreInitial", Valeur(segment.arbreInitial), allocateur);
    objet.AddMember("arbres", DonneJsonEntiers(segment.arbres, allocateur), allocateur);
    return objet;
}

Valeur DonneJson(an::MotPerso const &mot, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("intervalle", DonneJson(mot.intervalle, allocateur), allocateur);
    objet.AddMember("arbres", DonneJsonEntiers(mot.arbres, allocateur), allocateur);
    return objet;
}

Valeur DonneJson(an::Extrait const &extrait, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    // An extract keeps its bounds as two separate fields, so it goes through the helper taking two
    // bounds rather than through the overload for an interval.
    objet.AddMember("intervalle", DonneJsonIntervalle(extrait.borneDebut, extrait.borneFin, allocateur), allocateur);
    objet.AddMember("presentation", Valeur(extrait.presentation), allocateur);
    return objet;
}

Valeur DonneJson(an::Detection const &detection, Allocateur &allocateur)
{
    // The kind writes its members first, then the common ones follow. AddMember does not check for
    // duplicates, so no kind may write id, intervalle or ignorer itself, or the object would hold
    // the key twice. Each alternative of the variant also needs an operator it can call in
    // EcrivainGenre, or the visit does not compile.
    Valeur objet(rapidjson::kObjectType);
    // A kind left valueless throws std::bad_variant_access here.
    std::visit(EcrivainGenre{objet, allocateur}, detection.genre);
    objet.AddMember("id", Valeur(detection.id), allocateur);
    objet.AddMember("intervalle", DonneJson(detection.intervalle, allocateur), allocateur);
    if (detection.ignorer)
        objet.AddMember("ignorer", true, allocateur);
    return objet;
}

// Empty lists are dropped to keep the message short, except the segments. With nothing found in
// the sentence, the object holds just idPhrase and segments.
Valeur DonneJson(an::ResultatsAnalyseInterface const &resultats, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("idPhrase", DonneJson(resultats.idPhrase, allocateur), allocateur);
    AjouteSiNonVide(objet, "apostilles", resultats.apostilles, allocateur);
    AjouteSiNonVide(objet, "arbres", resultats.arbres, allocateur);
    AjouteSiNonVide(objet, "corrections", resultats.corrections, allocateur);
    AjouteSiNonVide(objet, "detections", resultats.detections, allocateur);
    // Uses Tableau so that the key is present even for an empty list, unlike its neighbours.
    objet.AddMember("segments", Tableau(resultats.segments, allocateur), allocateur);
    AjouteSiNonVide(objet, "intervallesLangueEtrangere", resultats.intervallesLangueEtrangere, allocateur);
    AjouteSiNonVide(objet, "motsPerso", resultats.motsPerso, allocateur);
    return objet;
}

// Carries trees and detections alone. When both lists are empty the object is reduced to its
// idPhrase.
Valeur DonneJson(an::ResultatsAnalyseInterfaceComplementaires const &resultats, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("idPhrase", DonneJson(resultats.idPhrase, allocateur), allocateur);
    AjouteSiNonVide(objet, "arbres", resultats.arbres, allocateur);
    AjouteSiNonVide(objet, "detections", resultats.detections, allocateur);
    return objet;
}

Valeur DonneJson(correcteur::async::AnalyseMot const &analyse, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("chaineHTML", DonneJsonTexte(analyse.chaineHTML, allocateur), allocateur);
    if (analyse.intervalle)
        objet.AddMember("intervalle", DonneJson(*analyse.intervalle, allocateur), allocateur);
    // An index of 0 is a real value and is written, since the test is on the optional.
    if (analyse.indexAffiche)
        objet.AddMember("indexAffiche", Valeur(*analyse.indexAffiche), allocateur);
    return objet;
}

Valeur DonneJson(correcteur::async::AnalyseDetailleeSimple const &analyse, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    // Same key as in the detailed analysis message, and likewise left out when there is no number.
    AjouteEntier(objet, "noAnalyse", analyse.noAnalyse, allocateur);
    objet.AddMember("analysesMots", Tableau(analyse.analysesMots, allocateur), allocateur);
    return objet;
}

// ---- The messages ------------------------------------------------------------

template <> Valeur JSONAvecElement<ev::AnalyseLocale>(ev::AnalyseLocale const &evenement, Allocateur &allocateur)
{
    // DebutMessage opens the object with its "message" member, so the name comes ahead of the
    // content. The results, sentence id included, are nested under one key.
    Valeur objet = DebutMessage<ev::AnalyseLocale>(allocateur);
    objet.AddMember("analyseLocale", DonneJson(evenement.resultats, allocateur), allocateur);
    return objet;
}

template <>
Valeur JSONAvecElement<ev::AnalyseLocaleSimple>(ev::AnalyseLocaleSimple const &evenement, Allocateur &allocateur)
{
    // This event shares the message name "analyseLocale" with the previous one. The two are told
    // apart by their content: here idPhrase and resultats stand at the top level, there everything
    // sits under analyseLocale.
    Valeur objet = DebutMessage<ev::AnalyseLocaleSimple>(allocateur);
    objet.AddMember("idPhrase", DonneJson(evenement.idPhrase, allocateur), allocateur);
    objet.AddMember("resultats", DonneJsonResultatsPhrase(evenement.resultats, allocateur), allocateur);
    return objet;
}

template <>
Valeur JSONAvecElement<ev::DetectionsComplementaires>(ev::DetectionsComplementaires const &evenement,
                                                      Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::DetectionsComplementaires>(allocateur);
    // The event itself is passed as the results, with no intermediate field; its idPhrase ends up
    // inside the nested object.
    objet.AddMember("detectionsComplementaires", DonneJson(evenement, allocateur), allocateur);
    return objet;
}

template <>
Valeur JSONAvecElement<ev::ChangeArbreAnalyse>(ev::ChangeArbreAnalyse const &evenement, Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::ChangeArbreAnalyse>(allocateur);
    objet.AddMember("idPhrase", DonneJson(evenement.idPhrase, allocateur), allocateur);
    objet.AddMember("idArbre", Valeur(evenement.idArbre), allocateur);
    // The detailed analysis is named by its id and not embedded; without one the message tells
    // only the sentence and its tree.
    if (evenement.idAnalyseDetaillee)
        objet.AddMember("idAnalyseDetaillee", DonneJson(*evenement.idAnalyseDetaillee, allocateur), allocateur);
    return objet;
}

template <>
Valeur JSONAvecElement<ev::AnalyseDetaillee>(ev::AnalyseDetaillee const &evenement, Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::AnalyseDetaillee>(allocateur);
    objet.AddMember("id", DonneJson(evenement.id, allocateur), allocateur);
    if (evenement.idPhrase)
        objet.AddMember("idPhrase", DonneJson(*evenement.idPhrase, allocateur), allocateur);
    AjouteEntier(objet, "noAnalyse", evenement.noAnalyse, allocateur);
    // The count is always sent, while the number of the analysis, the word count and the tree
    // appear only when known.
    objet.AddMember("nbAnalyses", Valeur(evenement.nbAnalyses), allocateur);
    // Sent as the event gives it and not computed from analysesMots, so nothing here ties it to
    // the length of that array.
    AjouteEntier(objet, "nbMots", evenement.nbMots, allocateur);
    objet.AddMember("analysesMots", Tableau(evenement.analysesMots, allocateur), allocateur);
    AjouteEntier(objet, "idArbre", evenement.idArbre, allocateur);
    return objet;
}

template <>
Valeur JSONAvecElement<ev::AnalysesDetailleesImpression>(ev::AnalysesDetailleesImpression const &evenement,
                                                         Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::AnalysesDetailleesImpression>(allocateur);
    objet.AddMember("id", DonneJson(evenement.id, allocateur), allocateur);
    // Each element is an analysis in its simple form, with a number and words but no ids. An empty
    // list is still written.
    objet.AddMember("analysesDetaillees", Tableau(evenement.analysesDetaillees, allocateur), allocateur);
    return objet;
}

template <>
Valeur JSONAvecElement<ev::InfobulleComplete>(ev::InfobulleComplete const &evenement, Allocateur &allocateur)
{
    Valeur objet = DebutMessage<ev::InfobulleComplete>(allocateur);
    objet.AddMember("idPhrase", DonneJson(evenement.idPhrase, allocateur), allocateur);
    objet.AddMember("idDetections", DonneJsonEntiers(evenement.idDetections, allocateur), allocateur);
    objet.AddMember("titre", DonneJsonTexte(evenement.titre, allocateur), allocateur);
    objet.AddMember("description", DonneJsonTexte(evenement.description, allocateur), allocateur);
    objet.AddMember("actions", Valeur(evenement.actions), allocateur);
    // Built by hand from the event's two bounds. Both must be in place before the object is added
    // below, because AddMember moves the value and leaves the local one null.
    Valeur intervalle(rapidjson::kObjectType);
    intervalle.AddMember("borneDebut", Valeur(evenement.intervalle.borneDebut), allocateur);
    intervalle.AddMember("borneFin", Valeur(evenement.intervalle.borneFin), allocateur);
    objet.AddMember("intervalle", intervalle, allocateur);
    objet.AddMember("chaine", DonneJsonTexte(evenement.chaine, allocateur), allocateur);
    objet.AddMember("infobulleCorrection", DonneJsonTexte(evenement.infobulleCorrection, allocateur), allocateur);
    objet.AddMember("infobulleRetablissement", DonneJsonTexte(evenement.infobulleRetablissement, allocateur),
                    allocateur);
    return objet;
}

} // namespace correcteur::simple::json
