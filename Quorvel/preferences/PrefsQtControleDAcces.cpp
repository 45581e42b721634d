// The two writes of the locked (access-control) settings into the machine
// configuration, through the configuration program's link.

#include <QLoggingCategory>
#include <QVariant>

#include "Quorvel/application-core/ConfigurationSysteme.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libcorekit/platform/LancementProcessus.h"
#include "libcorekit/platform/RoutinesRepertoireArbres.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/catalogue/ReglagesLing.h"

namespace {

Q_LOGGING_CATEGORY(lcControleDAcces, "quorvel.preferences.controleacces")

} // namespace

// Needs a link that is already open and closes it before returning, so each further write needs a
// new connection. The cause of a failure stays in echecControleDAcces.
bool PrefsQt::EcrisReglagesControleDAcces(ReglagesQuorvel const &catalogue)
{
    ConfigurationSysteme *configuration =
        ConfigurationSysteme::Instance(RoutinesGeneralesQt::DonneIdentifiantUtilisateur());
    if (configuration == nullptr || !configuration->EstConnecte()) {
        echecControleDAcces = kSansLien;
        return false;
    }
    ReglagesLing *ling = catalogue.DonneReglagesLing();
    bool envoye = true;
    if (ling != nullptr) {
        // Only the settings listed here, and the monolingual engines below, are sent. A new locked
        // setting must be added to the list to reach the machine configuration. Null entries are
        // skipped.
        Reglage const *const reglages[] = {
            ling->DonneAccesComplementGlobal(),   ling->DonneAccesWikipedia(),
            ling->DonneAccesRechercheWeb(),       ling->ComplementsUtilisateur(),
            ling->DonneFiltrerContenuAdulteWikipedia(), ling->DonneNiveauFiltrage(),
            ling->DonneDesactiverAudioDico(),     ling->DonneDesactiverReformulation(),
            ling->MoteurGDT(),                    ling->MoteurRechercheExterne(),
            ling->MoteurTermium(),                ling->MoteurGoogleNgrams(),
            ling->MoteurGoogleTrends(),           ling->MoteurUNTerm(),
            ling->MoteurAcademieMedecine(),       ling->MoteurAcademiePharmacie(),
            ling->DonneAccesMoteurCartes(),
        };
        for (Reglage const *reglage : reglages)
            if (reglage != nullptr)
                envoye = configuration->EcrisReglage(*reglage) && envoye;
        for (Reglage const *moteur : ling->DonneMoteursRechercheMonolingue())
            if (moteur != nullptr)
                envoye = configuration->EcrisReglage(*moteur) && envoye;
    }
    if (!envoye)
        qCWarning(lcControleDAcces) << "a locked setting could not be sent to the configuration program";
    // The configuration program's answer decides.
    bool const applique = configuration->AttendsResultat();
    // envoye only leads to the warning: if one setting was not sent but the program reports
    // success, the result is true with kSansEchec. Without success, EstEchec tells a refusal from
    // a missing answer, and it is asked before Termine closes the link.
    echecControleDAcces = applique ? kSansEchec : configuration->EstEchec() ? kRefusay : kSansReponse;
    configuration->Termine();
    return applique;
}

bool PrefsQt::ImposeReglagesControleDAcces()
{
    // EcrisReglagesControleDAcces looks up its link with this same identifier, so the connection
    // must be made under it.
    QString const utilisateur = RoutinesGeneralesQt::DonneIdentifiantUtilisateur();
    // The exchange's settings file is made in the user's runtime folder, the
    // one place the elevated program takes it from.
    if (!ConfigurationSysteme::Connecte(2, utilisateur)) {
        // Any failure to connect, refused rights or a program that did not answer in time, is
        // recorded as kSansLien; kRefusay and kSansReponse concern the answer to settings already
        // sent.
        echecControleDAcces = kSansLien;
        return false;
    }
    ReglagesQuorvel *catalogue = ReglagesQuorvel::Instance();
    return catalogue != nullptr && EcrisReglagesControleDAcces(*catalogue);
}
