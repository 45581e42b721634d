/*
 * Sends selections and corrections for one host text zone as JSON requests through the agent, and
 * turns the host's answer to a correction into a bool, a question to the user or an exception.
 * Both correction calls end in EnvoieCorrection and differ in whether the new text travels along.
 * The local text changes through RemplaceDansCopie alone: a correction the host applied leaves the
 * copy as it was, so a caller that wants both in step makes both calls.
 */
#include "Quorvel/application-core/ZoneDeTexteVorlink.h"

#include <string>

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include "Quorvel/application-core/AgentTexteurVorlink.h"
#include "libappcore/connector/CommandesJson.h"
#include "libappcore/connector/RoutinesVersions.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/composites/DDialogue.h"

Q_DECLARE_LOGGING_CATEGORY(lcAgentTexteurVorlink)

namespace {

// A missing member gives an empty string; a member that is not a JSON string makes get throw,
// which EnvoieCorrection catches as an unreadable answer.
UniChaine ZoneVorlinkDecode(nlohmann::json const &objet, char const *nom)
{
    auto const membre = objet.find(nom);
    if (membre == objet.end())
        return UniChaine();
    return DecodeChaineDeLaCommandeJson(membre->get<std::string>());
}

} // namespace

// The encoded identifier is built from the member, not from the moved-out parameter, so
// identifiant must stay declared before identifiantEncode.
ZoneDeTexteVorlink::ZoneDeTexteVorlink(AgentTexteurVorlink *agentDonne, TexteZone texteDonne, int32_t debut,
                                       int32_t fin, UniChaine identifiantDonne)
    : agent(agentDonne), texte(std::move(texteDonne)), debutSelection(debut), finSelection(fin),
      identifiant(std::move(identifiantDonne)), identifiantEncode(EncodeChainePourCommandeJson(identifiant))
{
}

ZoneDeTexteVorlink::~ZoneDeTexteVorlink() = default;

bool ZoneDeTexteVorlink::RemplaceDansCopie(int debut, int fin, UniChaine const &nouveau)
{
    // The interval is half-open and may be empty: with 10 characters, (10, 10) appends and (4, 11)
    // is refused with the copy untouched.
    if (debut < 0 || fin < debut || fin > static_cast<int>(texte.Longueur()))
        return false;
    // Remplace takes a position and a length, so (3, 7) becomes position 3, length 4.
    texte.Remplace(static_cast<TexteZone::P>(debut), static_cast<TexteZone::P>(fin - debut), T(nouveau));
    return true;
}

// Neither the result nor the reply is looked at, so the caller learns nothing of a failed send.
// The selection bounds kept in this object stay those given at construction.
void ZoneDeTexteVorlink::SelectionneIntervalle(int debut, int fin)
{
    nlohmann::json requete = nlohmann::json::object();
    agent->AjouteEnteteRequete(requete);
    requete["message"] = "_pb21d";
    requete["_dib99"] = to_string(identifiantEncode);
    requete["_dib49"] = debut;
    requete["_dib50"] = fin;
    requete["verifieConnexion"] = false;
    requete["Synchrone"] = false;
    UniChaine reponse;
    agent->EnvoieRequete(SerialiseJson(requete), reponse);
}

bool ZoneDeTexteVorlink::AppliqueCorrection(int debut, int fin, int longueurCorrection,
                                            UniChaine const &texteContexte, int debutContexte, int finContexte,
                                            bool plusieurs)
{
    // The null pointer means the host gets the length of the correction but not its text.
    return EnvoieCorrection(debut, fin, longueurCorrection, nullptr, texteContexte, debutContexte, finContexte,
                            plusieurs);
}

bool ZoneDeTexteVorlink::CorrigeAvecContexte(int debut, int fin, UniChaine const &nouveauTexte,
                                             UniChaine const &texteContexte, int debutContexte, int finContexte,
                                             bool plusieurs)
{
    bool const avecTexte = RoutinesAgentTexteur::VersionPrendEnChargePrimitiveCorrigeAvecContexte(agent->versionIATMax);
    return EnvoieCorrection(debut, fin, nouveauTexte.Longueur(), avecTexte ? &nouveauTexte : nullptr, texteContexte,
                            debutContexte, finContexte, plusieurs);
}

bool ZoneDeTexteVorlink::EnvoieCorrection(int debut, int fin, int longueurCorrection, UniChaine const *nouveauTexte,
                                          UniChaine const &texteContexte, int debutContexte, int finContexte,
                                          bool plusieurs)
{
    // The agent's header goes in first, so a field set below would replace a header field of the
    // same name.
    nlohmann::json requete = nlohmann::json::object();
    agent->AjouteEnteteRequete(requete);
    requete["message"] = "_pb15d";
    requete["_dib99"] = to_string(identifiantEncode);
    requete["_dib49"] = debut;
    requete["_dib50"] = fin;
    requete["longueurCorrection"] = longueurCorrection;
    requete["_dib37"] = to_string(EncodeChainePourCommandeJson(texteContexte));
    requete["debutContexte"] = debutContexte;
    requete["finContexte"] = finContexte;
    requete["Synchrone"] = true;
    requete["verifieConnexion"] = false;
    requete["_dib51"] = plusieurs;
    // The key is left out when there is no text to send; an empty replacement, which deletes the
    // interval, still sends it.
    if (nouveauTexte != nullptr)
        requete["texteCorrection"] = to_string(EncodeChainePourCommandeJson(*nouveauTexte));
    UniChaine texteReponse;
    // A failed send and an empty reply both end here as false, without a log line.
    if (!agent->EnvoieRequete(SerialiseJson(requete), texteReponse) || texteReponse.EstVide())
        return false;

    // Declared outside the try, so that the question and the exceptions below work on values
    // already read.
    UniChaine message;
    UniChaine explication;
    UniChaine messagePluriel;
    int typeTraite = 0;
    int ensBoutons = 0;
    int boutonDefaut = 0;
    int boutonAnnuler = 0;
    UniChaine texteBouton1;
    UniChaine texteBouton2;
    std::string cleRappel;
    try {
        nlohmann::json const r = ConvertisChaineEnJSON(to_string(texteReponse));
        // An absent flag counts as not applied and the reading goes on; a flag of the wrong type,
        // or an answer that is not an object, throws and ends in the handler.
        if (r.value("_dib29", false))
            return true;
        message = ZoneVorlinkDecode(r, "alerteMessage");
        explication = ZoneVorlinkDecode(r, "alerteExplication");
        messagePluriel = ZoneVorlinkDecode(r, "alerteMessageAuPluriel");
        typeTraite = r.value("typeTraiteDetection", 0);
        ensBoutons = r.value("alerteEnsBoutons", 0);
        // Button details are read only when there is a question, so a malformed one cannot spoil
        // an answer without buttons.
        if (ensBoutons != 0) {
            boutonDefaut = r.value("alerteBoutonDefaut", 0);
            boutonAnnuler = r.value("alerteBoutonAnnuler", 0);
            texteBouton1 = ZoneVorlinkDecode(r, "alerteChaineBouton1");
            texteBouton2 = ZoneVorlinkDecode(r, "alerteChaineBouton2");
            cleRappel = r.value("alerteGuidRappel", std::string());
        }
    } catch (nlohmann::json::exception const &) {
        qCWarning(lcAgentTexteurVorlink).noquote()
            << "unreadable answer to _pb15d:" << QString::fromStdString(to_string(texteReponse).substr(0, 200));
        return false;
    }
    // A question comes before both exceptions: once buttons are given, the outcome is the user's
    // answer and no refusal is thrown.
    if (ensBoutons != 0) {
        // The toolkit shows no alert without a message: a question that has only
        // an explanation shows it as its message, so that the user still decides.
        bool const sansMessage = message.EstVide();
        DAlerteInfo const alerte(DAlerteInfo::kAvertissement, sansMessage ? explication : message,
                                 sansMessage ? UniChaine() : explication, UniChaine());
        DDialogue::eBoutons const reponse = DAlerteRappel(
            nullptr, alerte, DDialogue::StockeurNePlusMAviser, UniChaine(cleRappel, UniChaine::kCodageUTF8),
            ensBoutons, static_cast<DDialogue::eBoutons>(boutonDefaut),
            static_cast<DDialogue::eBoutons>(boutonAnnuler), texteBouton1, texteBouton2);
        return reponse == DDialogue::kBoutonOui;
    }
    // The presence of a plural form selects the general exception even for a single correction;
    // plusieurs only picks which wording it carries. The explanation and typeTraite are not passed
    // on in this case.
    if (!messagePluriel.EstVide())
        throw nbk::exceptions::Exception(plusieurs ? messagePluriel : message, UniChaine());
    if (!message.EstVide())
        throw ExceptionTraiteDetection(message, explication, typeTraite);
    // The host neither applied the correction nor gave a message, so the caller gets a plain
    // false.
    return false;
}
