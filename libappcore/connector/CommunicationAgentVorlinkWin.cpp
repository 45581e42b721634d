// The agent link's transport, notices, e-mail hand-over and registry values.

#include "libappcore/connector/CommunicationAgentVorlinkWin.h"

#include <unistd.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSharedMemory>
#include <QVariant>

#include <nlohmann/json.hpp>

#include "libappcore/connector/CommandesJson.h"
#include "libappcore/connector/CommandesJson_p.h"
#include "libappcore/connector/ConnexionQuorvelWin.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappcore/connector/LiensConnecteur_p.h"
#include "libappcore/connector/OutilsConnexion_p.h"
#include "libappcore/connector/ReponsesConnecteur_p.h"
#include "libappcore/connector/ReseauIniVorlink.h"
#include "libcorekit/markup/Contournement.h"
#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/platform/CanalLocal.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libcorekit/settings/RoutinesFichiersQt.h"

using nlohmann::json;
using namespace appcore;

Q_LOGGING_CATEGORY(lcLienAgent, "quorvel.appcore.agent")

namespace lien_agent {

constexpr int kDispidRequete = 1;
constexpr int kDispidLanceOutil = 2;
constexpr int kDispidDesenregistreCourriel = 3;

constexpr char kMessageFermeEditeurs[] = "Quorvel_FermerEditeursInternes";
constexpr char kMessageOuvrirQuorvel[] = "AgentVorlink_OuvrirQuorvel";
constexpr char kMessageQuitterQuorvel[] = "AgentVorlink_QuitterQuorvel";
constexpr char kMessageEnregistreCourriel[] = "Quorvel_EnregistreTexteCourriel";
constexpr char kMessageDesenregistreCourriel[] = "Quorvel_DesenregistreTexteCourriel";
constexpr char kClasseFenetreAgent[] = "QorvQPalette";

constexpr char kValeurIdCourriel[] = "Quorvel_EnregistreTexteCourriel_ID";
// So spelled: the agent reads this name.
constexpr char kValeurTexteCourriel[] = "Quorvel_EnregistreTexteCourriel_Xexte";

std::mutex verrouLecteurMaj;
CommunicationAgentVorlinkWin::LecteurToucheMaj &LecteurMaj()
{
    static CommunicationAgentVorlinkWin::LecteurToucheMaj lecteur;
    return lecteur;
}

bool ToucheMajEnfonceeMaintenant()
{
    std::lock_guard<std::mutex> garde(verrouLecteurMaj);
    return LecteurMaj() ? LecteurMaj()() : false;
}

json RequeteAgent(char const *message, bool synchrone)
{
    json r = json::object();
    r[kMembreRoutage] = kRoutageAgent;
    r[kMembreMessage] = message;
    r[kMembreSynchrone] = synchrone;
    return r;
}

// A string member: the UTF-8 form of the whole text.
std::string Utf8(UniChaine const &texte)
{
    return UniChaine::ConvertisseurUTF8DuFil().to_bytes(texte.Texte());
}

int64_t ValeurFenetre(IdFenetre fenetre)
{
    return static_cast<int64_t>(fenetre);
}


UniChaine CleConnecteurCourriel()
{
    return EnvironnementConnexion::DonneCleVorlink(true) + UniChaine(u"/vigimel");
}

} // namespace lien_agent

CommunicationAgentVorlinkWin::CommunicationAgentVorlinkWin()
    : CommunicationAgentVorlinkWin(std::make_unique<ConnexionAgentVorlink>())
{
}

CommunicationAgentVorlinkWin::CommunicationAgentVorlinkWin(std::unique_ptr<ConnexionAgentVorlink> connexion)
    : maConnexion(std::move(connexion))
{
}

CommunicationAgentVorlinkWin::~CommunicationAgentVorlinkWin() = default;

bool CommunicationAgentVorlinkWin::CorrectionAutomatiqueEstActivee()
{
    return CommunicationAgentVorlink::CorrectionAutomatiqueEstActivee();
}

bool CommunicationAgentVorlinkWin::DetectionPiecesManquantesEstActivee()
{
    return CommunicationAgentVorlink::DetectionPiecesManquantesEstActivee();
}

bool CommunicationAgentVorlinkWin::DonneSiEnleveTexteRepris()
{
    return CommunicationAgentVorlink::DonneSiEnleveTexteRepris();
}

bool CommunicationAgentVorlinkWin::EstEnExecution() const
{
    return ApplicationEnExecution();
}

bool CommunicationAgentVorlinkWin::EstValide() const
{
    return EstEnExecution();
}

bool CommunicationAgentVorlinkWin::ApplicationEnExecution() const
{
    return maConnexion && maConnexion->ApplicationEstEnExecution();
}

bool CommunicationAgentVorlinkWin::CommunicationCOMEstDisponible()
{
    return maConnexion && maConnexion->CommunicationCOMEstDisponible();
}

bool CommunicationAgentVorlinkWin::LanceApplicationSilencieusementEtAttendreLancement()
{
    try {
        return LanceApplication(true, false, {});
    } catch (...) {
        return false;
    }
}

bool CommunicationAgentVorlinkWin::LanceApplication(bool attendre, bool lever, QList<QString> const &arguments)
{
    return maConnexion->LanceApplication(true, attendre, lever, arguments,
                                         ConnexionComposantQuorvelWin::kLancementNormal, false);
}

bool CommunicationAgentVorlinkWin::QuitterApplication(bool parForce)
{
    return parForce ? maConnexion->QuitterViolemmentApplication() : maConnexion->QuitterApplication();
}

// ---- The held connection and the requests ----

bool CommunicationAgentVorlinkWin::RechercheAgent(bool activer, Pilote &pilote) const
{
    return maConnexion->RetourneServeurApplication(pilote, true, false, ConnexionComposantQuorvelWin::kLancementNormal,
                                                   activer);
}

bool CommunicationAgentVorlinkWin::ActualiseDispatch(bool activer, Pilote &pilote) const
{
    if (monRenouvellement) {
        bool const trouve = RechercheAgent(activer, pilote);
        monRenouvellement = !trouve;
        return trouve;
    }
    try {
        if (pilote) {
            RoutinesGeneralesWin::LanceExceptionSiPointeurInvalide(pilote.get());
            return true;
        }
        return RechercheAgent(activer, pilote);
    } catch (...) {
        // A dead connection, or a first lookup that failed: one more try, whose
        // failure is the caller's.
    }
    return RechercheAgent(activer, pilote);
}

void CommunicationAgentVorlinkWin::PrepareRequete(UniChaine const &requete, bool prendFocusParDefaut) const
{
    liens::VerifieTailleRequete(requete);
    liens::MembresRequeteAgent const membres =
        liens::LisMembresRequeteAgent(UniChaine::ConvertisseurUTF8DuFil().to_bytes(requete.Texte()), prendFocusParDefaut);
    if (membres.verifieConnexion || !monPilote)
        ActualiseDispatch(membres.prendFocus, monPilote);
}

UniChaine CommunicationAgentVorlinkWin::ExecuteRequete(UniChaine requete) const
{
    PrepareRequete(requete, false);
    if (!monPilote)
        return UniChaine();
    return liens::TexteReponseAppel(monPilote->Appelle(lien_agent::kDispidRequete, QJsonArray{QString(requete)}));
}

UniChaine CommunicationAgentVorlinkWin::ExecuteRequeteLanceOutil(UniChaine requete, IDispatch *, IDispatch *) const
{
    PrepareRequete(requete, true);
    if (!monPilote)
        return UniChaine();
    // The hosts' automation objects have no meaning off Windows: null.
    monPilote->Appelle(lien_agent::kDispidLanceOutil, QJsonArray{QString(requete), QJsonValue(), QJsonValue()});
    return UniChaine(u"{\"_dib29\":true}");
}

void CommunicationAgentVorlinkWin::DesenregistreCourrielOutlook(int valeur, IDispatch *, bool drapeau)
{
    if (!EstEnExecution() || !monPilote)
        return;
    try {
        monPilote->Appelle(lien_agent::kDispidDesenregistreCourriel, QJsonArray{valeur, QJsonValue(), drapeau ? 1 : 0});
    } catch (...) {
        // Nothing is reported: the agent forgets the e-mail by itself.
    }
}

void CommunicationAgentVorlinkWin::EnvoieRequete(json const &requete) const
{
    ExecuteRequete(SerialiseJson(requete));
}

void CommunicationAgentVorlinkWin::ActiveJournalAgentVorlink(bool actif)
{
    json r = lien_agent::RequeteAgent("ActiveJournal", false);
    r[kMembreValeur] = actif;
    EnvoieRequete(r);
}

void CommunicationAgentVorlinkWin::AfficheAlerteEphemere(IdFenetre fenetre, UniChaine const &message,
                                                         UniChaine const &explication)
{
    json r = lien_agent::RequeteAgent("AfficheAlerteEphemere", true);
    r[kMembrePrendFocus] = true;
    r["fenetre"] = lien_agent::ValeurFenetre(fenetre);
    r["alerteMessage"] = lien_agent::Utf8(message);
    r["alerteExplication"] = lien_agent::Utf8(explication);
    EnvoieRequete(r);
}

void CommunicationAgentVorlinkWin::AfficheDialoguePatience(IdFenetre fenetre, UniChaine const &message, int delai,
                                                           int duree)
{
    if (!EstEnExecution())
        return;
    json r = lien_agent::RequeteAgent("AfficheDialoguePatience", true);
    r["fenetre"] = lien_agent::ValeurFenetre(fenetre);
    r["alerteMessage"] = lien_agent::Utf8(message);
    r["delai"] = delai;
    r["duree"] = duree;
    EnvoieRequete(r);
}

void CommunicationAgentVorlinkWin::CacheDialoguePatience()
{
    if (!EstEnExecution())
        return;
    EnvoieRequete(lien_agent::RequeteAgent("CacheDialoguePatience", true));
}

UniChaine CommunicationAgentVorlinkWin::DonneTexteRepris(UniChaine const &idCourriel)
{
    json r = lien_agent::RequeteAgent("DonneTexteRepris", true);
    r[kMembreIdentifiant] = lien_agent::Utf8(idCourriel);
    return liens::LisReponseTexte(ExecuteRequete(SerialiseJson(r)));
}

UniChaine CommunicationAgentVorlinkWin::ReinitialiseInfosCourrielVG(UniChaine const &idCourriel,
                                                                    UniChaine const &texteRepris)
{
    json r = lien_agent::RequeteAgent("ReinitialiseInfosCourrielVG", true);
    r[kMembreIdentifiant] = lien_agent::Utf8(idCourriel);
    r["texteRepris"] = lien_agent::Utf8(texteRepris);
    return liens::LisReponseTexte(ExecuteRequete(SerialiseJson(r)));
}

UniChaine CommunicationAgentVorlinkWin::DonneNomOutilApi(QorvDefs::eTypeModule module)
{
    switch (module) {
    case QorvDefs::kModuleCorrecteur:
        return UniChaine(u"Correcteur");
    case QorvDefs::kModuleDictionnaires:
        return UniChaine(u"DictionnaireDernierChoisi");
    case QorvDefs::kModuleGuides:
        return UniChaine(u"GuideDernierChoisi");
    case QorvDefs::kModuleDicoPerso:
        return UniChaine(u"DicoPerso");
    case QorvDefs::kModuleEditeurInterne:
        return UniChaine(u"editeur");
    case QorvDefs::kModulePreferences:
        return UniChaine(u"options");
    default:
        return UniChaine();
    }
}

bool CommunicationAgentVorlinkWin::LanceOutilQuorvelPourConnecteur(
    UniChaine const &, IdFenetre fenetre, UniChaine const &outil, UniChaine const &nomExpediteur,
    UniChaine const &versionPont, UniChaine const &versionMin, UniChaine const &versionMax,
    UniChaine const &chaineReservee, IDispatch *objet1, IDispatch *objet2)
{
    json r = json::object();
    r[kMembreMessage] = "LanceOutil";
    r[kMembreRoutage] = "requeteTexteur";
    r[kMembreSynchrone] = false;
    r["outilApi"] = lien_agent::Utf8(outil);
    r["fenetre"] = lien_agent::ValeurFenetre(fenetre);
    r["nomExpediteur"] = lien_agent::Utf8(nomExpediteur);
    r["versionPont"] = lien_agent::Utf8(versionPont);
    r["versionIATMin"] = lien_agent::Utf8(versionMin);
    r["versionIATMax"] = lien_agent::Utf8(versionMax);
    r["chaineReservee"] = lien_agent::Utf8(chaineReservee);
    r[kMembrePrendFocus] = true;
    return liens::LisReponseLanceOutil(ExecuteRequeteLanceOutil(SerialiseJson(r), objet1, objet2));
}

bool CommunicationAgentVorlinkWin::LanceOutilQuorvelPourConnecteur(
    UniChaine const &inutilise, IdFenetre fenetre, QorvDefs::eTypeModule const &module, UniChaine const &nomExpediteur,
    UniChaine const &versionPont, UniChaine const &versionMin, UniChaine const &versionMax,
    UniChaine const &chaineReservee, IDispatch *objet1, IDispatch *objet2)
{
    return LanceOutilQuorvelPourConnecteur(inutilise, fenetre, DonneNomOutilApi(module), nomExpediteur, versionPont,
                                           versionMin, versionMax, chaineReservee, objet1, objet2);
}

// ---- Notices ----

unsigned CommunicationAgentVorlinkWin::DonneMessageFermeEditeursInternes()
{
    static std::atomic<unsigned> numero{0};
    if (numero == 0)
        numero = canal::EnregistreMessageFenetre(QString::fromLatin1(lien_agent::kMessageFermeEditeurs));
    return numero;
}

void CommunicationAgentVorlinkWin::FermeEditeursInternes() const
{
    if (!EstEnExecution())
        return;
    if (DonneMessageFermeEditeursInternes() != 0)
        canal::DiffuseMessageFenetre(QString::fromLatin1(lien_agent::kMessageFermeEditeurs), 0, 0);
}

void CommunicationAgentVorlinkWin::InformeAgentQuQuorvelSOuvre() const
{
    canal::DiffuseMessageFenetre(QString::fromLatin1(lien_agent::kMessageOuvrirQuorvel), 0, 0);
}

void CommunicationAgentVorlinkWin::InformeAgentQuQuorvelSeQuitte() const
{
    canal::DiffuseMessageFenetre(QString::fromLatin1(lien_agent::kMessageQuitterQuorvel), 0, 0);
}

// ---- The Shift key ----

void CommunicationAgentVorlinkWin::MetsLecteurToucheMaj(LecteurToucheMaj lecteur)
{
    std::lock_guard<std::mutex> garde(lien_agent::verrouLecteurMaj);
    lien_agent::LecteurMaj() = std::move(lecteur);
}

bool CommunicationAgentVorlinkWin::DonneSiToucheMajEnfoncee()
{
    if (!lien_agent::ToucheMajEnfonceeMaintenant())
        return false;
    ReseauIniVorlink const *ini = ReseauIniVorlink::Instance(false);
    if (!ini)
        return true;
    // No file, or no directive in it, reads "not set", which allows it too.
    return ReseauIni::EtatPermis(ini->DonnePreference(ReseauIniVorlink::eVigimelInhiberParToucheShift));
}

// ---- The e-mail hand-over ----

QString CommunicationAgentVorlinkWin::DonneCleSegmentCourriel(QString const &nom)
{
    // Per user: another user's agent can neither read nor squat the segments.
    return QStringLiteral("S-1-22-1-%1_").arg(static_cast<qulonglong>(::getuid())) + nom;
}

namespace lien_agent {

// Writes one segment of the hand-over; a segment left by a program that ended
// without releasing it is cleared once.
bool EcrisSegmentCourriel(QSharedMemory &segment, QString const &nom, QString const &texte)
{
    QString const cle = CommunicationAgentVorlinkWin::DonneCleSegmentCourriel(nom);
    if (RoutinesGeneralesQt::MettreChaineDansMemoirePartagee(segment, cle, texte))
        return true;
    if (segment.error() != QSharedMemory::AlreadyExists)
        return false;
    {
        QSharedMemory ancien(cle);
        if (ancien.attach())
            ancien.detach();
    }
    return RoutinesGeneralesQt::MettreChaineDansMemoirePartagee(segment, cle, texte);
}

} // namespace lien_agent

void CommunicationAgentVorlinkWin::EnregistreCorrectionDuTexteur(UniChaine const &idCourriel,
                                                                 UniChaine const &texteCorrigay)
{
    RemetCorrectionDuTexteur(true, idCourriel, texteCorrigay);
}

void CommunicationAgentVorlinkWin::DesenregistreCorrectionDuTexteur(UniChaine const &idCourriel)
{
    RemetCorrectionDuTexteur(false, idCourriel, UniChaine());
}

void CommunicationAgentVorlinkWin::RemetCorrectionDuTexteur(bool enregistrement, UniChaine const &idCourriel,
                                                            UniChaine const &texte)
{
    using namespace lien_agent;
    IdFenetre const premiere = canal::TrouveFenetreCanal(QString::fromLatin1(kClasseFenetreAgent), std::nullopt);
    if (premiere == 0)
        return;
    int64_t const pid = canal::PidFenetreCanal(premiere);
    std::vector<IdFenetre> const fenetres = pid > 0 ? canal::FenetresDuProcessusCanal(pid) : std::vector<IdFenetre>();
    if (fenetres.empty())
        return;
    QString const nomMessage =
        QString::fromLatin1(enregistrement ? kMessageEnregistreCourriel : kMessageDesenregistreCourriel);
    uint32_t const numero = canal::EnregistreMessageFenetre(nomMessage);
    if (numero == 0)
        return;

    bool parRegistre = false;
    if (bool nouveau = true; Contournement::LisBool(UniChaine(u"Choix"), UniChaine(u"NouveauEnregistreCorrectionDuTexteur"),
                                                    nouveau))
        parRegistre = !nouveau;

    // Released when the hand-over ends, whatever the path.
    QSharedMemory segmentId;
    QSharedMemory segmentTexte;
    if (parRegistre) {
        PrefsGeneralesQt prefs(CleConnecteurCourriel(), eModeDirect, eAccesLectureEcriture);
        bool ecrit = prefs.Mets(UniChaine(QString::fromLatin1(kValeurIdCourriel)), QVariant(QString(idCourriel)));
        if (ecrit && enregistrement)
            ecrit = prefs.Mets(UniChaine(QString::fromLatin1(kValeurTexteCourriel)), QVariant(QString(texte)));
        if (!ecrit) {
            qCWarning(lcLienAgent) << "E-mail text hand-over: the registry values cannot be written; nothing sent";
            return;
        }
    } else {
        bool ecrit = EcrisSegmentCourriel(segmentId, QStringLiteral("QuorvelVigimelId"), idCourriel);
        if (ecrit && enregistrement)
            ecrit = EcrisSegmentCourriel(segmentTexte, QStringLiteral("QuorvelVigimelTexte"), texte);
        if (!ecrit) {
            qCWarning(lcLienAgent) << "E-mail text hand-over: a shared-memory segment cannot be written ("
                                   << (segmentTexte.key().isEmpty() ? segmentId.errorString()
                                                                    : segmentTexte.errorString())
                                   << "); nothing sent";
            return;
        }
    }

    // Each window in turn, each given the channel's limit; one that does not
    // answer in time counts as not answering.
    for (IdFenetre const fenetre : fenetres) {
        std::optional<int64_t> const reponse = canal::EnvoieMessageFenetre(fenetre, nomMessage, 0, 0);
        if (reponse && *reponse == static_cast<int64_t>(numero))
            break;
    }

    if (parRegistre && !enregistrement) {
        // The text of a withdrawn e-mail stays nowhere.
        PrefsGeneralesQt prefs(CleConnecteurCourriel(), eModeDirect, eAccesLectureEcriture);
        prefs.Detruit(UniChaine(QString::fromLatin1(kValeurIdCourriel)));
        prefs.Detruit(UniChaine(QString::fromLatin1(kValeurTexteCourriel)));
    }
}

// ---- Registry values ----

int CommunicationAgentVorlinkWin::DonneEtatLanceOutil()
{
    std::optional<int64_t> const etat = outils_connexion::LisEntier(
        EnvironnementConnexion::DonneCleVorlink(true) + UniChaine(u"/Installation"), QStringLiteral("EtatDernierLanceOutil"));
    return etat ? static_cast<int>(*etat) : 0;
}

void CommunicationAgentVorlinkWin::MetsEtatLanceOutil(int etat)
{
    outils_connexion::EcrisEntier(EnvironnementConnexion::DonneCleVorlink(true) + UniChaine(u"/Installation"),
                                  QStringLiteral("EtatDernierLanceOutil"), etat);
}

void CommunicationAgentVorlinkWin::SuspendsVigimel(bool suspendu) const
{
    PrefsGeneralesQt prefs(EnvironnementConnexion::DonneCleProduit(true) + UniChaine(u"/vigimel"), eModeDirect,
                           eAccesLectureEcriture);
    prefs.Mets(UniChaine(u"Suspendu"), QVariant(suspendu ? 1 : 0));
}

namespace _FinProtectionAgentVorlinkWin {

int DonneEtatLancement()
{
    return CommunicationAgentVorlinkWin::DonneEtatLanceOutil();
}

} // namespace _FinProtectionAgentVorlinkWin
