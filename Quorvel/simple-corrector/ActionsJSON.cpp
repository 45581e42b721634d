/*
 * Translates the corrector's actions between JSON text and their structures. Reading parses the
 * text, picks a reader by the "message" member and wraps its result in the common Action; a reader
 * that lacks a required member yields nothing, so no half-filled action gets through. Writing
 * builds a document with the same member names and serialises it. A member renamed on one side
 * must be renamed on the other, or a written action no longer reads back.
 */
#include "Quorvel/simple-corrector/ActionsJSON.h"

#include <cstring>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace correcteur::simple::json {

namespace {

using IntervalleCar = correcteur::analyse::Intervalle<char>;

std::optional<IntervalleCar> LisIntervalle(Valeur const &message, char const *cle)
{
    return LisJSON<IntervalleCar>(message, cle);
}

// Serialises without added whitespace. The result is a copy of the buffer, so it outlives both the
// writer and the document.
std::string Texte(Valeur const &valeur)
{
    rapidjson::StringBuffer tampon;
    rapidjson::Writer<rapidjson::StringBuffer> ecrivain(tampon);
    valeur.Accept(ecrivain);
    return std::string(tampon.GetString(), tampon.GetSize());
}

Valeur Intervalle(int32_t debut, int32_t fin, Allocateur &allocateur)
{
    return DonneJsonIntervalle(debut, fin, allocateur);
}

} // namespace

// Zones and locale are required. Style and options are not: an absent or unreadable style keeps
// the structure's default.
std::optional<actions::Initialiser> LisActionInitialiser(Valeur const &message)
{
    auto zones = LisJSON<std::vector<nbk::ChaineN>>(message, "zones");
    auto const locale = LisJSON<DLocale>(message, "locale");
    if (!zones || !locale)
        return std::nullopt;
    actions::Initialiser action;
    action.zones = std::move(*zones);
    action.locale = *locale;
    if (auto styles = LisJSON<std::vector<correcteur::async::IntervalleStylisay>>(message, "style"))
        action.style = std::move(*styles);
    // Options without a readable "vigimel" give false; without options at all, the structure's
    // default stands.
    if (Valeur const *options = Membre(message, "options"))
        action.options.vigimel = LisJSON<bool>(*options, "vigimel").value_or(false);
    return action;
}

std::optional<actions::RemplacerTexte> LisActionRemplacerTexte(Valeur const &message)
{
    auto const intervalle = LisIntervalle(message, "intervalle");
    auto texte = LisJSON<nbk::ChaineN>(message, "texte");
    auto texteOriginal = LisJSON<nbk::ChaineN>(message, "texteOriginal");
    auto phrases = LisJSON<std::vector<Uuid>>(message, "phrasesInvalidees");
    // An insertion or a deletion must still send both texts: a member left out refuses the whole
    // action, it is not taken as empty text.
    if (!intervalle || !texte || !texteOriginal || !phrases)
        return std::nullopt;
    actions::RemplacerTexte action;
    // The bounds are read as a character interval, then stored as the pair of positions this
    // action uses; the writer takes them back from first.position and second.position.
    action.intervalle = {intervalle->borneDebut, intervalle->borneFin};
    action.texte = std::move(*texte);
    action.texteOriginal = std::move(*texteOriginal);
    action.phrasesInvalidees = std::move(*phrases);
    return action;
}

// Seven members are required, among them two intervals, "intervalle" and "intervalleAbsolu". They
// are carried side by side as received; nothing here checks that they agree.
std::optional<actions::AppliquerCorrection> LisActionAppliquerCorrection(Valeur const &message)
{
    auto const idPhrase = LisJSON<Uuid>(message, "idPhrase");
    auto const intervalle = LisIntervalle(message, "intervalle");
    auto const intervalleAbsolu = LisIntervalle(message, "intervalleAbsolu");
    auto texte = LisJSON<nbk::ChaineN>(message, "texte");
    auto texteOriginal = LisJSON<nbk::ChaineN>(message, "texteOriginal");
    auto const idDetection = LisJSON<int32_t>(message, "idDetection");
    // In JSON "typeAction" is a boolean, not the number the structure holds: true becomes
    // Appliquer and false Annuler. A number sent here is not converted by this code.
    auto const appliquer = LisJSON<bool>(message, "typeAction");
    if (!idPhrase || !intervalle || !intervalleAbsolu || !texte || !texteOriginal || !idDetection || !appliquer)
        return std::nullopt;
    actions::AppliquerCorrection action;
    action.idPhrase = *idPhrase;
    action.intervalle = *intervalle;
    action.intervalleAbsolu = *intervalleAbsolu;
    action.texte = std::move(*texte);
    action.texteOriginal = std::move(*texteOriginal);
    action.idDetection = *idDetection;
    action.typeAction = static_cast<uint32_t>(*appliquer ? correcteur::async::ActionCorrection::Appliquer
                                                         : correcteur::async::ActionCorrection::Annuler);
    return action;
}

std::optional<correcteur::async::actions::DonnerInfobulleComplete> LisActionDonnerInfobulleComplete(
    Valeur const &message)
{
    auto const idPhrase = LisJSON<Uuid>(message, "idPhrase");
    auto idDetections = LisJSON<std::vector<int32_t>>(message, "idDetections");
    if (!idPhrase || !idDetections)
        return std::nullopt;
    correcteur::async::actions::DonnerInfobulleComplete action;
    action.idPhrase = *idPhrase;
    action.idDetections = std::move(*idDetections);
    return action;
}

// Yields nothing for text that does not parse, a "message" that is missing or not a string, an
// unknown name, or a known name whose reader refuses. The caller cannot tell these cases apart.
std::optional<Action> LisAction(std::string_view texte)
{
    Document document;
    if (!AnalyseJSON(texte, document))
        return std::nullopt;
    Valeur const *message = Membre(document, "message");
    if (message == nullptr || !message->IsString())
        return std::nullopt;
    // A view into the document's memory, valid while document lives. Taking the explicit length
    // makes the comparisons below cover the whole string, even past an embedded NUL.
    std::string_view const nom(message->GetString(), message->GetStringLength());
    // Each reader returns an optional of its own type; this turns them all into an optional
    // Action, keeping a refusal empty. A new action needs its reader, a branch below and a
    // matching writer.
    auto enAction = [](auto lu) -> std::optional<Action> {
        if (!lu)
            return std::nullopt;
        return Action(std::move(*lu));
    };
    if (nom == "initialiser")
        return enAction(LisActionInitialiser(document));
    if (nom == "texte")
        return enAction(LisActionRemplacerTexte(document));
    if (nom == "appliquerCorrection")
        return enAction(LisActionAppliquerCorrection(document));
    if (nom == "donnerInfobulleComplete")
        return enAction(LisActionDonnerInfobulleComplete(document));
    return std::nullopt;
}

// Style and options are written even when they hold defaults, though the reader can do without
// them.
std::string EcrisAction(actions::Initialiser const &action)
{
    Document d(rapidjson::kObjectType);
    // Every value added must be built with this document's allocator, which owns the memory; the
    // text is produced before the document goes away.
    auto &a = d.GetAllocator();
    d.AddMember("message", "initialiser", a);
    d.AddMember("zones",
                DonneJsonTableau(action.zones, a, [](nbk::ChaineN const &z, Allocateur &al) { return DonneJsonTexte(z, al); }),
                a);
    d.AddMember("locale", DonneJsonTexte(action.locale.DonneChaineFormatISO(), a), a);
    d.AddMember("style",
                DonneJsonTableau(action.style, a,
                                 [](correcteur::async::IntervalleStylisay const &s, Allocateur &al) {
                                     // A span from 3 to 7 is written as its "style" beside
                                     // "intervalle":{"borneDebut":3,"borneFin":7}.
                                     Valeur objet(rapidjson::kObjectType);
                                     objet.AddMember("style", Valeur(s.style), al);
                                     Valeur intervalle(rapidjson::kObjectType);
                                     intervalle.AddMember("borneDebut", Valeur(s.borneDebut), al);
                                     intervalle.AddMember("borneFin", Valeur(s.borneFin), al);
                                     // AddMember moves the value and leaves the source null, so
                                     // both bounds must be in place before this line.
                                     objet.AddMember("intervalle", intervalle, al);
                                     return objet;
                                 }),
                a);
    Valeur options(rapidjson::kObjectType);
    options.AddMember("vigimel", Valeur(action.options.vigimel), a);
    d.AddMember("options", options, a);
    return Texte(d);
}

std::string EcrisAction(actions::RemplacerTexte const &action)
{
    Document d(rapidjson::kObjectType);
    auto &a = d.GetAllocator();
    // The name on the wire is "texte", which is also the name of a member of the same object;
    // LisAction looks for it under "message".
    d.AddMember("message", "texte", a);
    d.AddMember("intervalle", Intervalle(action.intervalle.first.position, action.intervalle.second.position, a), a);
    d.AddMember("texte", DonneJsonTexte(action.texte, a), a);
    d.AddMember("texteOriginal", DonneJsonTexte(action.texteOriginal, a), a);
    d.AddMember("phrasesInvalidees", DonneJsonUuids(action.phrasesInvalidees, a), a);
    return Texte(d);
}

std::string EcrisAction(actions::AppliquerCorrection const &action)
{
    Document d(rapidjson::kObjectType);
    auto &a = d.GetAllocator();
    d.AddMember("message", "appliquerCorrection", a);
    d.AddMember("idPhrase", DonneJson(action.idPhrase, a), a);
    d.AddMember("intervalle", DonneJson(action.intervalle, a), a);
    d.AddMember("intervalleAbsolu", DonneJson(action.intervalleAbsolu, a), a);
    d.AddMember("texte", DonneJsonTexte(action.texte, a), a);
    d.AddMember("texteOriginal", DonneJsonTexte(action.texteOriginal, a), a);
    d.AddMember("idDetection", Valeur(action.idDetection), a);
    // Turns the number back into the reader's boolean. Any value other than Appliquer is written
    // as false, and so reads back as Annuler.
    d.AddMember("typeAction",
                Valeur(action.typeAction == static_cast<uint32_t>(correcteur::async::ActionCorrection::Appliquer)), a);
    return Texte(d);
}

// Writes both members that the reader requires, so an action without detections still carries its
// "idDetections" member.
std::string EcrisAction(correcteur::async::actions::DonnerInfobulleComplete const &action)
{
    Document d(rapidjson::kObjectType);
    auto &a = d.GetAllocator();
    d.AddMember("message", "donnerInfobulleComplete", a);
    d.AddMember("idPhrase", DonneJson(action.idPhrase, a), a);
    d.AddMember("idDetections", DonneJsonEntiers(action.idDetections, a), a);
    return Texte(d);
}

} // namespace correcteur::simple::json
