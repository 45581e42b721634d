/*
 * Turns the outcome of a sentence's simple analysis into a JSON object, built from the inside out
 * with the caller's allocator. The entry point passes each list to a shared array helper together
 * with the function that turns one element into an object. Members come out in the order they are
 * added, so the order of the calls is the order in the message.
 */
#include "Quorvel/simple-corrector/JsonResultatsPhrase.h"

namespace correcteur::simple::json {

Valeur DonneJsonResultatsPhrase(correcteur::analyse::simple::Resultats const &resultats, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("corrections", DonneJsonTableau(resultats.corrections, allocateur, DonneJsonCorrection),
                    allocateur);
    objet.AddMember("detections", DonneJsonTableau(resultats.detections, allocateur, DonneJsonDetection),
                    allocateur);
    return objet;
}

Valeur DonneJsonCorrection(correcteur::analyse::simple::Correction const &correction, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("intervalle", DonneJson(correction.intervalle, allocateur), allocateur);
    objet.AddMember("chaine", DonneJsonTexte(correction.chaine, allocateur), allocateur);
    objet.AddMember("infobulleCorrection", DonneJsonTexte(correction.infobulleCorrection, allocateur), allocateur);
    objet.AddMember("infobulleRetablissement", DonneJsonTexte(correction.infobulleRetablissement, allocateur),
                    allocateur);
    return objet;
}

Valeur DonneJsonDetection(correcteur::analyse::simple::Detection const &detection, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("id", Valeur(detection.id), allocateur);
    objet.AddMember("intervalle", DonneJson(detection.intervalle, allocateur), allocateur);
    objet.AddMember("typeSoulignement", Valeur(detection.typeSoulignement), allocateur);
    objet.AddMember("titre", DonneJsonTexte(detection.titre, allocateur), allocateur);
    objet.AddMember("description", DonneJsonTexte(detection.description, allocateur), allocateur);
    // Presence is tested, not the number: a correction id of 0 is written, and without a
    // correction the key is left out rather than set to null.
    if (detection.idCorrection)
        objet.AddMember("idCorrection", Valeur(*detection.idCorrection), allocateur);
    objet.AddMember("actions", Valeur(detection.actions), allocateur);
    // Written only when set, so a reader must take a missing key as false.
    if (detection.estIncomplete)
        objet.AddMember("estIncomplete", true, allocateur);
    return objet;
}

} // namespace correcteur::simple::json
