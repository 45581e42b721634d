// The e-mail check before sending and the reload of the engine's files.

#include "Quorvel/simple-corrector/TraitementVigimel.h"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "libcorekit/platform/Journalisation.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/ContextePerso.h"
#include "libtextfilters/converters/FiltresCorrecteur.h"

namespace correcteur::simple {

namespace {

// Answers two connector messages: a reload of the engine's files and a check of an e-mail's text.
// For the check, the text and the quick flag are read from the JSON request, the text goes through
// the user's filters, the engine's controller returns a set of bits, and these become a list of
// findings written back into the same request. TraiteRequeteVigimel drives these steps and turns
// an exception from them into an error code, so the helpers may throw freely.
DJournalisation const kCategorieVigimel(u"Connecteur");

using Erreur = VigimelVorlink::ResultatsVigimel;

// Replaces any earlier answer under the key. With a JSON array, string or number operator[] would
// throw, which is why the caller checks for an object first.
void EcrisReponse(nlohmann::json &requete, Erreur::typErreurVigimel code,
                  VigimelVorlink::ResultatsVigimel::ListeDetections const &detections)
{
    requete["_dib29"] = VigimelVorlink::ResultatsVigimel(code, detections);
}

} // namespace

nbk::ChaineNAvecAttributs LisTexteCourriel(nlohmann::json const &requete)
{
    // On a request that is not an object, find returns end(), so the result is an empty text and
    // not an exception.
    auto const texte = requete.find("texteCourriel");
    if (texte == requete.end() || !texte->is_object())
        return nbk::ChaineNAvecAttributs();
    return nbk::ChaineNAvecAttributs::DecodeDeJSON(*texte, true);
}

bool LisAnalyseRapide(nlohmann::json const &requete)
{
    auto const rapide = requete.find("AnalyseRapide");
    // The kind is tested before get<bool>, which throws on other kinds. The number 1 or the string
    // "true" therefore gives false, and so the full check.
    return rapide != requete.end() && rapide->is_boolean() && rapide->get<bool>();
}

// The filters are built anew for each call, so a changed setting applies to the next check. The
// parameters must be complete before CreeFiltres reads them.
nbk::ChaineNAvecAttributs PrepareTexteCourriel(ContextePerso &contexte, nbk::ChaineNAvecAttributs const &texte)
{
    ReglagesLing const &reglages = contexte.DonneReglagesLing();
    FiltresCorrecteur::Params params;
    params.chainesExclues = reglages.ListeChainesExclues();
    params.chainesExcluesVigimel = reglages.ListeChainesExcluesVigimel();
    reglages.DonneBalises(params.balisesOuvrantes, params.balisesFermantes);
    params.format = FormatAucun;
    params.estCourriel = true;
    params.exclusTexteReprisCourriel = reglages.ExclusTexteReprisCourriel();
    params.calculParallele = true;
    FiltresCorrecteur filtres(MapFiltres::ModeNormal);
    filtres.CreeFiltres(params);
    return filtres.Mappeur().ConvertisExterneAInterne(texte);
}

::ResultatsVigimel AnalyseVigimel(ContextePerso &contexte, nbk::ChaineNAvecAttributs const &texte, bool rapide)
{
    // Quick: the attachment mention only, stopping once found; full: every
    // check, stopping once an error is found.
    uint32_t const demandees = rapide ? CtrlCorrVigimel::kPiecesJointes
                                      : (CtrlCorrVigimel::kLangue | CtrlCorrVigimel::kTypo |
                                         CtrlCorrVigimel::kPiecesJointes | CtrlCorrVigimel::kLangueInactive |
                                         CtrlCorrVigimel::kTonVexant);
    // In both modes this is a subset of demandees: the checks whose finding ends the analysis
    // early.
    uint32_t const attendues = rapide ? CtrlCorrVigimel::kPiecesJointes : CtrlCorrVigimel::kLangue;
    libparlance::InterrompsToucheMDL();
    nbk::ChaineNAvecAttributs const prepare = PrepareTexteCourriel(contexte, texte);
    CtrlCorrVigimel controleur(contexte);
    return controleur.DonneDetectionsVigimel(prepare, demandees, attendues);
}

VigimelVorlink::ResultatsVigimel::ListeDetections DonneDetectionsVorlink(::ResultatsVigimel const &resultats)
{
    using D = VigimelVorlink::Detection;
    struct Ligne {
        uint32_t bit;
        D::typDetectionVigimel type;
    };
    // The order of the rows is the order of the findings in the answer. A new engine bit stays out
    // of the answer until it has a row here.
    static constexpr Ligne kLignes[] = {
        {CtrlCorrVigimel::kLangue, D::kFautes},
        {CtrlCorrVigimel::kTypo, D::kTypos},
        {CtrlCorrVigimel::kPiecesJointes, D::kPieceJointe},
        {CtrlCorrVigimel::kLangueInactive, D::kLangueInactive},
        {CtrlCorrVigimel::kTonVexant, D::kTonVexant},
    };
    VigimelVorlink::ResultatsVigimel::ListeDetections detections;
    for (Ligne const &ligne : kLignes) {
        // With kTypo and kPiecesJointes set, for example, the loop skips three rows and returns
        // two findings, kTypos then kPieceJointe. With no bit set the list is empty.
        if ((static_cast<uint32_t>(resultats.Detections) & ligne.bit) == 0)
            continue;
        D detection;
        detection.type = ligne.type;
        // Default for the findings that name no language; the inactive-language case below
        // replaces it with the engine's mask.
        detection.langues = 1;
        if (ligne.type == D::kPieceJointe)
            detection.mention = resultats.TextePieceJointe.PreteUTF8();
        if (ligne.type == D::kLangueInactive) {
            detection.mention = resultats.ExtraitLangueInactive.PreteUTF8();
            detection.langues = static_cast<uint32_t>(resultats.LanguesInactives);
        }
        detections.push_back(std::move(detection));
    }
    return detections;
}

bool TraiteRequeteVigimel(std::chrono::steady_clock::time_point &horodatage, ContextePerso *contexte,
                          std::string const &message, nlohmann::json &requete, EnvironnementVigimel const &environnement)
{
    if (message == "RechargeFichierLibparlance") {
        if (environnement.recharge)
            environnement.recharge(6);
        else
            libparlance::RechargeFichiersSurDisque(6);
    } else if (message == "VigimelAnalyseTexte") {
        // Refused before anything is written, so the activity notice and the timestamp are left
        // alone as well.
        if (!requete.is_object())
            return false;
        // The null test also guards the dereference of contexte in the other branch.
        if (!environnement.moteurDemarre || contexte == nullptr) {
            EcrisReponse(requete, Erreur::kLibparlanceNonChargee, {});
        } else {
            // Reading the text is inside the try too: a member that cannot be decoded gives the
            // same failure code as a failure of the engine.
            try {
                ::ResultatsVigimel const resultats =
                    AnalyseVigimel(*contexte, LisTexteCourriel(requete), LisAnalyseRapide(requete));
                // If converting or writing the findings throws, the handlers below write the
                // failure code under the same key, so no partial answer stays.
                EcrisReponse(requete, Erreur::kAucune, DonneDetectionsVorlink(resultats));
            } catch (std::exception const &e) {
                Journalisation::AjouteEntree(kCategorieVigimel, NiveauErreur,
                                             (std::string("Vérification du courriel en échec : ") + e.what()).c_str());
                EcrisReponse(requete, Erreur::kEchecDerniereIntervention, {});
            } catch (...) {
                Journalisation::AjouteEntree(kCategorieVigimel, NiveauErreur, "Vérification du courriel en échec");
                EcrisReponse(requete, Erreur::kEchecDerniereIntervention, {});
            }
        }
    } else {
        return false;
    }
    // Reached for both messages, and also when the check answered with an error code: the client
    // was active either way.
    if (environnement.activite)
        environnement.activite();
    // The cast drops what is below a millisecond: 12.3456 s is stored as 12.345 s.
    horodatage = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now());
    return true;
}

} // namespace correcteur::simple
