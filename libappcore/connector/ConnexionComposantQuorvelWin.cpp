#include "libappcore/connector/ConnexionComposantQuorvelWin.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

#include <QVariant>

#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappcore/connector/LigneCommandeQuorvel.h"
#include "libappcore/connector/LocalisationAppcore.h"
#include "libappcore/connector/OutilsConnexion_p.h"
#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/platform/CanalLocal.h"
#include "libcorekit/platform/Fenetres.h"
#include "libcorekit/platform/LancementProcessus.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/platform/UtilitairesBureau.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace connexion_composant {

constexpr int kTestsParSerie = 48;
QString const kTitreEnFermeture = QStringLiteral("F");

std::mutex verrouFenetres;
std::vector<canal::PointFenetreCanal *> &FenetresPrivees()
{
    static std::vector<canal::PointFenetreCanal *> fenetres;
    return fenetres;
}

// Gives a window of this process a new title; false when it is not one.
bool RetitreFenetrePrivee(IdFenetre fenetre, QString const &titre)
{
    std::lock_guard<std::mutex> garde(verrouFenetres);
    for (canal::PointFenetreCanal *f : FenetresPrivees()) {
        if (f->EstPublie() && f->Id() == fenetre) {
            f->MetsTitre(titre);
            return true;
        }
    }
    return false;
}

ChaineLocalisable const kLancer("Impossible de lancer l’application « {1} »", "", "Quorvel");
ChaineLocalisable const kQuitter("Impossible de quitter l’application « {1} »", "", "Quorvel");
ChaineLocalisable const kDossierIntrouvable("Le dossier de « {1} » est introuvable.", "", "Quorvel");
ChaineLocalisable const kLancerDepuisMenu(
    "Veuillez lancer {1} à partir du menu « Démarrer | Programmes | {2} » dans un compte administrateur.", "",
    "Quorvel");
ChaineLocalisable const kVerifiez("Vérifiez que:", "", "Quorvel");
ChaineLocalisable const kAdministrateur("– {1} et le texteur ne sont pas lancés « en tant qu’administrateur ».",
                                        "Suite de « Vérifiez que: » dans un message d’erreur", "Quorvel");
ChaineLocalisable const kCompatibilite("– {1} et le texteur n’ont pas d’options de compatibilité dans leur raccourci.",
                                       "Suite de « Vérifiez que: » dans un message d’erreur.", "Quorvel");

UniChaine const kDeuxLignes(u"\n\n");

} // namespace connexion_composant

ConnexionComposantQuorvelWin::ConnexionComposantQuorvelWin(UniChaine progId, UniChaine classeFenetre,
                                                           UniChaine nomExecutable, UniChaine nomComposant,
                                                           UniChaine nomMessageQuitter)
    : monProgId(std::move(progId)), maClasseFenetre(std::move(classeFenetre)),
      monNomExecutable(std::move(nomExecutable)), monNomComposant(std::move(nomComposant)),
      monNomMessageQuitter(std::move(nomMessageQuitter))
{
}

ConnexionComposantQuorvelWin::~ConnexionComposantQuorvelWin() = default;

void ConnexionComposantQuorvelWin::EnregistreFenetrePrivee(canal::PointFenetreCanal *fenetre)
{
    if (!fenetre)
        return;
    std::lock_guard<std::mutex> garde(connexion_composant::verrouFenetres);
    auto &fenetres = connexion_composant::FenetresPrivees();
    if (std::find(fenetres.begin(), fenetres.end(), fenetre) == fenetres.end())
        fenetres.push_back(fenetre);
}

void ConnexionComposantQuorvelWin::RetireFenetrePrivee(canal::PointFenetreCanal *fenetre)
{
    std::lock_guard<std::mutex> garde(connexion_composant::verrouFenetres);
    auto &fenetres = connexion_composant::FenetresPrivees();
    fenetres.erase(std::remove(fenetres.begin(), fenetres.end(), fenetre), fenetres.end());
}

bool ConnexionComposantQuorvelWin::ApplicationEstInstallay()
{
    UniChaine const programme = DonneDossierEtNomApplication(!RoutinesGeneralesQt::EstOS64Bits());
    return !programme.EstVide() && RoutinesFichier::FichierExiste(programme);
}

bool ConnexionComposantQuorvelWin::ApplicationEstEnExecution()
{
    return ApplicationSingletonDejaEnExecution(false, monNomComposant, -1, false);
}

int ConnexionComposantQuorvelWin::DonneEtatLancement()
{
    return 0;
}

void ConnexionComposantQuorvelWin::MetsEtatLancement(int)
{
}

void ConnexionComposantQuorvelWin::NePlusUtiliser_EnvoieFermeApplicationRetrocompatible()
{
}

UniChaine ConnexionComposantQuorvelWin::DonneDossierApplicationPourLancement(bool b32)
{
    return DonneDossierApplication(b32);
}

UniChaine ConnexionComposantQuorvelWin::DonneDossierEtNomApplication(bool b32)
{
    QString const dossier = DonneDossierApplication(b32);
    return dossier.isEmpty() ? UniChaine() : UniChaine(outils_connexion::Joins(dossier, monNomExecutable));
}

IdFenetre ConnexionComposantQuorvelWin::DonneFenetreApplication()
{
    return canal::TrouveFenetreCanal(maClasseFenetre, QString(monNomComposant));
}

bool ConnexionComposantQuorvelWin::CommunicationCOMEstDisponible()
{
    return ApplicationEstEnExecution() && DonneFenetreApplication() != 0;
}

bool ConnexionComposantQuorvelWin::EstEnFermeture()
{
    return canal::TrouveFenetreCanal(maClasseFenetre, connexion_composant::kTitreEnFermeture) != 0;
}

void ConnexionComposantQuorvelWin::MetsEtatEnFermeture(bool enFermeture)
{
    if (enFermeture) {
        if (IdFenetre const fenetre = DonneFenetreApplication())
            connexion_composant::RetitreFenetrePrivee(fenetre, connexion_composant::kTitreEnFermeture);
    } else if (IdFenetre const fenetre =
                   canal::TrouveFenetreCanal(maClasseFenetre, connexion_composant::kTitreEnFermeture)) {
        connexion_composant::RetitreFenetrePrivee(fenetre, monNomComposant);
    }
}

void ConnexionComposantQuorvelWin::EnvoieFermeApplication(bool silencieux)
{
    if (DonneFenetreApplication() != 0)
        canal::DiffuseMessageFenetre(DonneNomMessageFermeApplication(silencieux), 0, 0);
}

bool ConnexionComposantQuorvelWin::QuitterApplicationAvecDelai(int64_t delaiMs, bool silencieux)
{
    if (IdFenetre const fenetre = DonneFenetreApplication()) {
        canal::MetsFenetreAuPremierPlan(fenetre);
        EnvoieFermeApplication(silencieux);
    }
    return AttendreFermetureApplication(delaiMs);
}

bool ConnexionComposantQuorvelWin::NePlusUtiliser_QuitterApplicationRetrocompatibleAvecDelai(int64_t delaiMs)
{
    IdFenetre const fenetre = DonneFenetreApplication();
    if (fenetre == 0)
        return true;
    canal::MetsFenetreAuPremierPlan(fenetre);
    NePlusUtiliser_EnvoieFermeApplicationRetrocompatible();
    return AttendreFermetureApplication(delaiMs);
}

bool ConnexionComposantQuorvelWin::QuitterApplication()
{
    if (DonneFenetreApplication() != 0 && !monNomMessageQuitter.EstVide())
        canal::DiffuseMessageFenetre(monNomMessageQuitter, 0, 0);
    EnvironnementConnexion::Dors(100);
    for (int test = 0; test < connexion_composant::kTestsParSerie; ++test) {
        if (!ApplicationEstEnExecution())
            return true;
        EnvironnementConnexion::Dors(250);
    }
    return false;
}

bool ConnexionComposantQuorvelWin::QuitterViolemmentApplication()
{
    outils_connexion::TueProcessusDuDossier(DonneDossierApplication(!RoutinesGeneralesQt::EstOS64Bits()),
                                            monNomExecutable);
    return !ApplicationEstEnExecution();
}

bool ConnexionComposantQuorvelWin::AttendreFermetureApplication(int64_t delaiMs)
{
    int64_t const nombrePauses = delaiMs / 250;
    EnvironnementConnexion::Dors(100);
    if (!ApplicationEstEnExecution())
        return true;
    // At least one pause, also for a delay under 250 ms or a negative one.
    for (int64_t pauses = 1;; ++pauses) {
        EnvironnementConnexion::Dors(250);
        if (pauses >= nombrePauses)
            return false;
        if (!ApplicationEstEnExecution())
            return true;
    }
}

bool ConnexionComposantQuorvelWin::AttendreActionSurApplication(eTypeActionApplication action, bool lever)
{
    EnvironnementConnexion::Dors(100);
    int dernierEtat = 0;
    while (true) {
        for (int test = 0; test < connexion_composant::kTestsParSerie; ++test) {
            bool const reussi = action == kOuverture ? ApplicationEstEnExecution() && DonneFenetreApplication() != 0
                                                     : !ApplicationEstEnExecution();
            if (reussi)
                return true;
            EnvironnementConnexion::Dors(250);
        }
        if (action != kOuverture)
            break;
        // A start still under way (a higher launch state) earns another series.
        int const etat = DonneEtatLancement();
        if (etat <= dernierEtat)
            break;
        dernierEtat = etat;
    }
    if (!lever)
        return false;
    UniChaine message = RoutinesLocalisationAppcore::Formate(
        action == kOuverture ? connexion_composant::kLancer : connexion_composant::kQuitter, monNomComposant);
    if (!RoutinesGeneralesQt::EstOS64Bits())
        message += UniChaine(u" (32 bits)");
    throw DException(message, 21, -2);
}

bool ConnexionComposantQuorvelWin::LanceApplication(bool commeServeur, bool attendre, bool lever,
                                                    QList<QString> arguments, eTypeLancement type, bool activer)
{
    IdFenetre const fenetre = DonneFenetreApplication();
    if (fenetre != 0 && !EstEnFermeture()) {
        if (activer)
            canal::MetsFenetreAuPremierPlan(fenetre);
        return true;
    }
    if (RoutinesGeneralesWin::EstVirtualisay())
        return false;
    // A copy that runs without a usable window must end before another starts.
    if (fenetre != 0 || ApplicationEstEnExecution()) {
        if (!QuitterApplication()) {
            if (lever)
                throw DException(22, -1);
            return false;
        }
    }
    QString const dossier = DonneDossierApplicationPourLancement(!RoutinesGeneralesQt::EstOS64Bits());
    UniChaine const programme =
        dossier.isEmpty() ? UniChaine() : UniChaine(outils_connexion::Joins(dossier, monNomExecutable));
    if (programme.EstVide() || !FichierExiste(programme, UniChaine())) {
        if (!lever)
            return false;
        UniChaine message =
            RoutinesLocalisationAppcore::Formate(connexion_composant::kDossierIntrouvable, monNomComposant);
        message += connexion_composant::kDeuxLignes;
        message += RoutinesLocalisationAppcore::Formate(connexion_composant::kLancerDepuisMenu, monNomComposant,
                                                        monNomComposant);
        throw DException(message, 21, -2);
    }
    MetsEtatLancement(0);
    if (commeServeur)
        arguments.prepend(QStringLiteral("-activex"));
    if (type == kLancementPourOuvrirCorrecteur)
        arguments.append(QStringLiteral("-pourOuvrirCorrecteur"));
    else if (type == kLancementVigimel)
        arguments.append(QString(LigneCommandeQuorvel::kPrefixes[0] + LigneCommandeQuorvel::kLancementVigimel[0]));
    if (!RoutinesGeneralesQt::LanceProcessusDetachay(programme, arguments)) {
        if (lever)
            throw DException(20, -1);
        return false;
    }
    if (!attendre)
        return true;
    return AttendreActionSurApplication(kOuverture, lever);
}

bool ConnexionComposantQuorvelWin::TrouveServeurSiDejaActif(Pilote &pilote)
{
    canal::ResultatConnexion r = canal::TrouveObjetActif(monProgId);
    switch (r.etat) {
    case canal::ResultatConnexion::eEtat::Absent:
        return false;
    case canal::ResultatConnexion::eEtat::NomInvalide:
        throw DException(r.code, 1);
    case canal::ResultatConnexion::eEtat::Echec:
        throw DException(r.code, 2);
    case canal::ResultatConnexion::eEtat::Connectay:
        break;
    }
    if (!r.connexion)
        throw DException(-1, 2);
    pilote = std::move(r.connexion);
    return true;
}

void ConnexionComposantQuorvelWin::EnregistreEchecConnexion()
{
    PrefsGeneralesQt prefs(EnvironnementConnexion::DonneCleProduit(true), eModeDirect, eAccesLectureEcriture);
    prefs.Mets(UniChaine(u"Installation/EchecConnexion/") + monNomComposant, QVariant(true));
}

void ConnexionComposantQuorvelWin::LeveExceptionSiApplicationPasAccessible()
{
    if (!ApplicationEstEnExecution())
        return;
    IdFenetre const fenetre = DonneFenetreApplication();
    int64_t const pid = fenetre != 0 ? canal::PidFenetreCanal(fenetre) : 0;
    if (EnvironnementConnexion::DonneEtatElevation(0) == EnvironnementConnexion::DonneEtatElevation(pid))
        return;
    UniChaine message = LocaliseDansLib(connexion_composant::kVerifiez);
    message += connexion_composant::kDeuxLignes;
    message += RoutinesLocalisationAppcore::Formate(connexion_composant::kAdministrateur, monNomComposant);
    message += connexion_composant::kDeuxLignes;
    message += RoutinesLocalisationAppcore::Formate(connexion_composant::kCompatibilite, monNomComposant);
    throw DException(message, 0, 12);
}

bool ConnexionComposantQuorvelWin::RetourneServeurApplication(Pilote &pilote, bool lancer, bool commeServeur,
                                                              eTypeLancement type, bool activer)
{
    std::optional<DException> retenue;
    if (lancer) {
        try {
            LanceApplication(commeServeur, true, true, {}, type, activer);
        } catch (DException const &e) {
            retenue = e;
        } catch (...) {
        }
    }
    if (TrouveServeurSiDejaActif(pilote))
        return true;
    EnregistreEchecConnexion();
    if (!lancer)
        return false;
    LeveExceptionSiApplicationPasAccessible();
    if (retenue)
        throw *retenue;
    throw DException(-1, 14);
}

namespace connexion_composant {

UniChaine Texte(char const *francais)
{
    return LocaliseDansLib(ChaineLocalisable(francais, "", "Quorvel"));
}

UniChaine Note()
{
    UniChaine note = Texte("Veuillez noter les codes d’erreur ci-dessus, puis vous référer à la rubrique FAQ de notre "
                           "site Web pour de plus amples informations (");
    note += EnvironnementConnexion::DonneAdresseSiteBrenmar();
    note += UniChaine(u").");
    return note;
}

} // namespace connexion_composant

namespace _FinProtectionQuorvelWin {

UniChaine DonneChaineErreur1()
{
    return connexion_composant::Texte("Erreur Type 1");
}

UniChaine DonneChaineErreur2()
{
    return connexion_composant::Texte("Erreur Type 2");
}

UniChaine DonneChaineErreur3()
{
    return connexion_composant::Texte("Erreur Type 3");
}

UniChaine DonneChaineErreurI()
{
    return connexion_composant::Texte("Erreur indéfinie");
}

UniChaine DonneChaineErreur()
{
    return connexion_composant::Note();
}

int DonneEtatLancement()
{
    std::optional<int64_t> const etat =
        outils_connexion::LisEntier(EnvironnementConnexion::DonneCleProduit(true) + UniChaine(u"/Installation"),
                                    QStringLiteral("EtatDernierLanceOutil"));
    return etat ? static_cast<int>(*etat) : 0;
}

} // namespace _FinProtectionQuorvelWin

namespace _FinProtectionAgentVorlinkWin {

UniChaine DonneChaineErreur1()
{
    return _FinProtectionQuorvelWin::DonneChaineErreur1();
}

UniChaine DonneChaineErreur2()
{
    return _FinProtectionQuorvelWin::DonneChaineErreur2();
}

UniChaine DonneChaineErreur3()
{
    return _FinProtectionQuorvelWin::DonneChaineErreur3();
}

UniChaine DonneChaineErreurI()
{
    return _FinProtectionQuorvelWin::DonneChaineErreurI();
}

UniChaine DonneChaineErreur()
{
    return _FinProtectionQuorvelWin::DonneChaineErreur();
}

} // namespace _FinProtectionAgentVorlinkWin
