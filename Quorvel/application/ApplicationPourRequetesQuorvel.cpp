// The requests' entry points on the running application objects.

#include "Quorvel/application/ApplicationPourRequetesQuorvel.h"

#include <chrono>
#include <string>

#include <QApplication>

#include <nlohmann/json.hpp>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application/CApp.h"
#include "Quorvel/application-core/EtatApplication.h"
#include "Quorvel/application/GestionnaireConnectionTexteursQuorvel.h"
#include "Quorvel/simple-corrector/GestionnaireMessageCorrecteurSimple.h"
#include "Quorvel/simple-corrector/TraitementVigimel.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"

#include "Quorvel/application/QuorvelLigneCommandes.h"
// Carries out on the running application objects what other programs request: reading the state,
// showing windows, launching tools, closing, running a forwarded command line. CApp and Appli are
// fetched at the time of the call, and a missing one generally means no action or a fixed answer.
// This macro selects the QuorvelLigneCommandes branch of the last two methods and is undefined at
// the end, so that it does not reach other code.
#define QUORVEL_REQUETES_AVEC_LIGNE_COMMANDES 1

namespace {

DJournalisation const kCategorieRequetesQuorvel(u"Lancement");

void JournaliseRequeteQuorvel(char const *texte)
{
    Journalisation::AjouteEntree(kCategorieRequetesQuorvel, NiveauInfo, texte);
}

} // namespace

// ApplicationPourRequetes::Courante comes here when no instance is installed. The object is built
// at that first use and is never owned by the caller.
ApplicationPourRequetes &ApplicationProduitPourRequetes()
{
    static ApplicationPourRequetesQuorvel application;
    return application;
}

bool ApplicationPourRequetesQuorvel::EnFermeture() const
{
    return EtatApplication::EnTrainDeQuitter();
}

bool ApplicationPourRequetesQuorvel::EstPrete() const
{
    // Nothing is cached: the conditions are read afresh at each retry of the deferred queue. With
    // a modal dialog open the answer is false, and the requests wait until a try after it has
    // closed. The null test on Appli has to stay before EstDemarre.
    Appli const *const appli = Appli::Instance();
    return CApp::Instance() != nullptr && appli != nullptr && appli->EstDemarre() &&
           !EtatApplication::EnTrainDeQuitter() && EtatApplication::FenetrePriveePubliee() &&
           QApplication::activeModalWidget() == nullptr;
}

void ApplicationPourRequetesQuorvel::RedemarreMinuterieFermetureTerminal()
{
    if (CApp *const app = CApp::Instance())
        app->ProlongeFermetureDifferee();
}

void ApplicationPourRequetesQuorvel::MetsModeSilencieux(bool silencieux)
{
    if (CApp *const app = CApp::Instance())
        app->MetsModeSilencieux(silencieux);
}

UniChaine ApplicationPourRequetesQuorvel::ExecuteRequeteCorrecteurSimple(nlohmann::json &requete)
{
    // Without a started engine no corrector can be made: the request is
    // answered and changes nothing.
    Appli *const appli = Appli::Instance();
    ContextePerso *const contexte = appli != nullptr ? appli->DonneContextePerso() : nullptr;
    // A context that is not null proves that Appli exists, so the order matters: testing
    // EstDemarre first would dereference a null Appli.
    if (contexte == nullptr || !appli->EstDemarre())
        return UniChaine();
    // The request is handed on by reference, so the bridge may change the caller's JSON as well as
    // return a text.
    return GestionnaireConnectionTexteursQuorvel::DonneInstance()->DonneHoteCorrecteurSimple().ExecuteRequete(*contexte,
                                                                                                            requete);
}

// Gathers what the handler needs (message name, context, engine state, activity callback) and
// leaves it to recognise the message. The time is static, so it carries over from one request to
// the next.
bool ApplicationPourRequetesQuorvel::TraiteRequeteVigimel(nlohmann::json &requete)
{
    // The time of the last check or reload.
    static std::chrono::steady_clock::time_point horodatage;
    std::string message;
    // The type is checked before the conversion, which would throw on anything but a string.
    // {"message": 5}, or a request without that member, leaves the name empty and goes on to the
    // handler.
    if (requete.is_object())
        if (auto const m = requete.find("message"); m != requete.end() && m->is_string())
            message = m->get<std::string>();
    Appli *const appli = Appli::Instance();
    ContextePerso *const contexte = appli != nullptr ? appli->DonneContextePerso() : nullptr;
    correcteur::simple::EnvironnementVigimel environnement;
    // The context is tested first because it may be null along with Appli. The handler can still
    // be called with a null context, and this flag is then false.
    environnement.moteurDemarre = contexte != nullptr && appli->EstDemarre();
    // Looks CApp up when it is called instead of capturing a pointer, so it does nothing if CApp
    // is gone by then.
    environnement.activite = [] {
        if (CApp *const app = CApp::Instance())
            app->ProlongeFermetureDifferee();
    };
    return correcteur::simple::TraiteRequeteVigimel(horodatage, contexte, message, requete, environnement);
}

void ApplicationPourRequetesQuorvel::AfficheAlerteSansParent(UniChaine const &message, UniChaine const &explication)
{
    // The empty title shows the application's name.
    DAlerte(nullptr, DAlerteInfo(DAlerteInfo::kAvertissement, message, explication, UniChaine()));
}

void ApplicationPourRequetesQuorvel::FermeCorrecteurDocument(UniChaine const &idDocument)
{
    if (CApp *const app = CApp::Instance())
        app->FermeCorrecteurDocument(idDocument);
}

void ApplicationPourRequetesQuorvel::NouveauDocumentInterne()
{
    if (CApp *const app = CApp::Instance())
        app->PriseNouveauDocumentInterne();
}

void ApplicationPourRequetesQuorvel::MontreFenAPropos()
{
    if (CApp *const app = CApp::Instance())
        app->MontreFenAPropos();
}

void ApplicationPourRequetesQuorvel::OuvrePreferencesSurPage(int section)
{
    // The request names a section only, so the second argument is fixed at 0.
    if (Appli *const appli = Appli::Instance())
        appli->OuvrePreferencesSurPage(section, 0);
}

void ApplicationPourRequetesQuorvel::MontreDictionnairePersonnel(QString const &nom)
{
    if (CApp *const app = CApp::Instance())
        app->PriseMontreDictionnairePersonnel(nom);
}

void ApplicationPourRequetesQuorvel::LanceOutil(QorvDefs::eTypeModule module, uint32_t ouvrage, UniChaine const &mot,
                                                eLangue langue)
{
    // The module, work, word and language come from the request; the remaining arguments are the
    // same for every launch.
    if (Appli *const appli = Appli::Instance())
        appli->LanceOutil(nullptr, module, ouvrage, 0, 0, mot, langue);
}

bool ApplicationPourRequetesQuorvel::DemandeFermeture(bool silencieux, bool fermeEditeurs)
{
    CApp *const app = CApp::Instance();
    // Reduces CApp's result to yes or no: 0 gives false and any other value gives true. Without
    // CApp the answer is false, as no close was asked of anything.
    return app != nullptr && app->DemandeFermeture(silencieux, fermeEditeurs) != 0;
}

bool ApplicationPourRequetesQuorvel::AucuneFenetreVisible() const
{
    CApp const *const app = CApp::Instance();
    // Without CApp there is no window to count, so the answer is true, the opposite default to
    // DemandeFermeture.
    return app == nullptr || app->AucuneFenetreVisible();
}

void ApplicationPourRequetesQuorvel::CacheFenetresModules()
{
    if (CApp *const app = CApp::Instance())
        app->CacheFenetresModules();
}

void ApplicationPourRequetesQuorvel::MontreFenetresModules()
{
    if (CApp *const app = CApp::Instance())
        app->MontreFenetresModules();
}

void ApplicationPourRequetesQuorvel::RafraichitMenuContextuel()
{
    // The add-ins' context-menu description lives in the application
    // preferences, which do not hold it yet.
    JournaliseRequeteQuorvel("Menu contextuel des compléments : rien à rafraîchir");
}

bool ApplicationPourRequetesQuorvel::TraiteOptionsAvantDemarrage(QStringList &arguments)
{
#ifdef QUORVEL_REQUETES_AVEC_LIGNE_COMMANDES
    // The caller's own list is passed on, so the options' handling can alter it before
    // ExecuteLigneCommande receives it.
    return QuorvelLigneCommandes::Instance()->TraiteOptionsAvantDemarrage(arguments);
#else
    (void)arguments;
    // False tells the caller that the arguments were not handled here.
    return false;
#endif
}

void ApplicationPourRequetesQuorvel::ExecuteLigneCommande(QStringList const &arguments)
{
#ifdef QUORVEL_REQUETES_AVEC_LIGNE_COMMANDES
    QuorvelLigneCommandes *const commandes = QuorvelLigneCommandes::Instance();
    // The context is set before the arguments run, because they may need it. Without Appli this
    // step is skipped and the arguments are still carried out, with whatever context the object
    // already had.
    if (Appli *const appli = Appli::Instance())
        commandes->MetsContextePerso(appli->DonneContextePerso());
    // A copy that the command line is free to modify, while the caller's constant list stays as it
    // was.
    QStringList liste = arguments;
    commandes->ExecuteLigneCommande(liste);
#else
    (void)arguments;
#endif
}

#ifdef QUORVEL_REQUETES_AVEC_LIGNE_COMMANDES
#undef QUORVEL_REQUETES_AVEC_LIGNE_COMMANDES
#endif
