#include "Quorvel/rephrasing/ServiceReformulation.h"

#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QString>
#include <QThread>

#include "Quorvel/constants/AdressesServices.h"
#include "Quorvel/constants/IdentificationProduit.h"
#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"
#include "Quorvel/online-account/LiensCompte.h"
#include "Quorvel/online-account/RequetesCompte.h"
#include "Quorvel/preferences/ServeurJson.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libnetkit/http/ConnexionInternet.h"

namespace {

using namespace std::chrono_literals;

DJournalisation const kJournal(u"Reformulation");

constexpr char16_t kCheminReformuler[] = u"/bureau/reformuler";
constexpr char16_t kCheminConnexion[] = u"/reformulation/utilisateur/connexion";
constexpr char16_t kApplication[] = u"reformulation";
constexpr char16_t kCookie[] = u"__Secure-jeton";
constexpr std::chrono::nanoseconds kEcartConnexions = 10s;

DErreur Erreur(int64_t code) { return DErreur(kDomaineServicesBrenmar, code); }

// The code only: the details may quote what the service echoed back.
void JournaliseErreur(char const *etape, DErreur const &erreur)
{
    std::string const ligne = std::string(etape) + " erreur " + std::to_string(erreur.DonneCode());
    Journalisation::AjouteEntree(kJournal, NiveauErreur, ligne.c_str());
}

bool JetonPresent(std::optional<UniChaine> const &jeton) { return jeton.has_value() && !jeton->EstVide(); }

// The process's sign-in state.
struct EtatConnexion {
    std::mutex verrou;
    std::optional<UniChaine> jetonCourant;
    bool enCours = false;
    bool dejaLancee = false;
    std::chrono::steady_clock::time_point debutDerniere;
    // What the requests that wait for the running sign-in do once it ends.
    std::vector<std::function<void()>> attentes;
};

EtatConnexion &Etat()
{
    // Never destroyed: a late callback of the HTTP layer may still reach it
    // while the process ends.
    static EtatConnexion *const etat = new EtatConnexion;
    return *etat;
}

nbk::FileOperations *File() { return nbk::FileOperations::GlobaleDeDefaut(); }

// Runs the block on a worker when the caller is the GUI thread, else at once:
// the callbacks never run on the GUI thread.
void HorsFilGraphique(std::function<void()> bloc)
{
    QCoreApplication *const appli = QCoreApplication::instance();
    if (appli != nullptr && QThread::currentThread() == appli->thread() && File() != nullptr)
        File()->LanceBlocOperation(std::move(bloc));
    else
        bloc();
}

std::unique_ptr<ConnexionInternet> Connexion()
{
    return UsineConnexionInternet::CreeConnexionInternet(DonneAgentUtilisateurProcessus());
}

std::string Utf8(UniChaine const &texte) { return QString(texte).toStdString(); }

reponses_reformulation::EtatReponse EtatDe(ReponseRequete const &reponse, std::string const &corps)
{
    ReponseRequete::eErreurRequete const type = reponse.DonneErreur();
    reponses_reformulation::EtatReponse etat;
    etat.avecEtat = static_cast<int>(type) != 0;
    etat.erreurTransport = type != ReponseRequete::eAucuneErreur;
    etat.statut = reponse.DonneStatusCode();
    etat.corps = corps;
    return etat;
}

// The body as UTF-8, or nothing when it is beyond the cap (it is then not
// read at all).
std::optional<std::string> Corps(ReponseRequete const &reponse)
{
    if (reponse.DonneTailleContenuDisponible() > reponses_reformulation::kTailleMaxCorps)
        return std::nullopt;
    return Utf8(reponse.DonneContenuReponse());
}

struct Delais {
    std::chrono::milliseconds requete;
    std::chrono::milliseconds attente;
};

using RappelJeton = ServiceReformulation::RappelJeton;
using RappelConnexion = std::function<void(std::optional<UniChaine> const &, std::optional<UniChaine> const &,
                                           std::optional<DErreur> const &)>;

// Sends one rephrasing request with that token.
void DonneReformulations_(Delais delais, UniChaine const &jeton, std::shared_ptr<InformationPourRequete const> info,
                          RappelReformulations rappel)
{
    UniChaine const base = ServiceReformulation::DonneUrlServiceReformulation();
    if (base.EstVide())
        return rappel(std::nullopt, std::nullopt, Erreur(kErreurAucunServiceConfigure));
    // A token that could split a header or add a cookie is never sent.
    if (!reponses_reformulation::JetonTransportable(jeton))
        return rappel(std::nullopt, std::nullopt, Erreur(501));
    RequeteInternet requete;
    requete.MetsUrl(UniChaine(QString(base) + QString::fromUtf16(kCheminReformuler)));
    requete.MetsTypeContenu(UniChaine(u"application/json"));
    requete.MetsEntetePersonalisee(UniChaine(u"Cookie"),
                                   UniChaine(QString::fromUtf16(kCookie) + u'=' + QString(jeton)));
    requete.MetsTimeout(delais.requete);
    requete.MetsRedirectionMemeOrigine(true);
    std::string const corps = reponses_reformulation::CorpsRequete(*info);
    Connexion()->ExecutePost(
        requete, UniChaine(QString::fromStdString(corps)), [rappel = std::move(rappel)](std::shared_ptr<ReponseRequete> reponse) {
            if (!reponse) {
                DErreur const erreur = Erreur(101);
                JournaliseErreur("Reformuler", erreur);
                return rappel(std::nullopt, std::nullopt, erreur);
            }
            std::optional<std::string> const texte = Corps(*reponse);
            if (reponse->DonneErreur() == ReponseRequete::eAucuneErreur && reponse->DonneStatusCode() == 200) {
                std::optional<reponses_reformulation::ReponseLue> lue;
                if (texte)
                    lue = reponses_reformulation::LisReponse(*texte);
                if (lue)
                    return rappel(std::move(lue->propositions), lue->nbRequetesParalleles, std::nullopt);
                // An answer that cannot be read is a server failure, so that
                // the caller retries and reports instead of taking "none".
                DErreur const erreur = Erreur(500);
                JournaliseErreur("Reformuler", erreur);
                return rappel(std::nullopt, std::nullopt, erreur);
            }
            DErreur const erreur =
                reponses_reformulation::ErreurReponse(EtatDe(*reponse, texte.value_or(std::string())));
            JournaliseErreur("Reformuler", erreur);
            rappel(std::nullopt, std::nullopt, erreur);
        });
}

// GET of the sign-in with the consumable code: the rephrasing token from the
// answer's cookie and the sign-in information from its body.
void AuthentificationReformulation(Delais delais, UniChaine const &code, RappelConnexion rappel)
{
    UniChaine const base = ServiceReformulation::DonneUrlServiceReformulation();
    if (base.EstVide())
        return rappel(std::nullopt, std::nullopt, Erreur(kErreurAucunServiceConfigure));
    RequeteInternet requete;
    // The code is percent-encoded: a "&" or "+" of it must not change the query.
    requete.MetsUrl(UniChaine(QString(base) + QString::fromUtf16(kCheminConnexion) + QStringLiteral("?code=") +
                              QString(code.DonneChaineEchappayPourcent(UniChaine(), UniChaine(u":/")))));
    requete.MetsTimeout(delais.requete);
    requete.MetsRedirectionMemeOrigine(true);
    Connexion()->ExecuteGet(requete, [rappel = std::move(rappel)](std::shared_ptr<ReponseRequete> reponse) {
        if (!reponse)
            return rappel(std::nullopt, std::nullopt, Erreur(101));
        std::optional<std::string> const texte = Corps(*reponse);
        if (reponse->DonneErreur() == ReponseRequete::eAucuneErreur && reponse->DonneStatusCode() == 200) {
            if (!texte)
                return rappel(std::nullopt, std::nullopt, Erreur(500));
            UniChaine const cookie = reponse->DonneCookie(UniChaine(kCookie));
            std::optional<UniChaine> jeton;
            if (!cookie.EstVide())
                jeton = cookie;
            return rappel(jeton, UniChaine(QString::fromStdString(*texte)), std::nullopt);
        }
        rappel(std::nullopt, std::nullopt,
               reponses_reformulation::ErreurReponse(EtatDe(*reponse, texte.value_or(std::string()))));
    });
}

// The end of a sign-in: no longer running, and the waiting requests go on.
void TermineAuthentification()
{
    std::vector<std::function<void()>> attentes;
    {
        std::lock_guard<std::mutex> garde(Etat().verrou);
        Etat().enCours = false;
        attentes.swap(Etat().attentes);
    }
    for (std::function<void()> const &a : attentes)
        a();
}

// Keeps what a successful sign-in gave, then ends the sign-in.
void MemoriseJetonReformulation(std::optional<UniChaine> const &jeton, std::optional<UniChaine> const &infos)
{
    {
        std::lock_guard<std::mutex> garde(Etat().verrou);
        std::unique_ptr<GestionnaireJetonAuthentification> const magasin = CreeGestionnaireJetonAuthentification();
        if (jeton && infos) {
            magasin->SauveJetonReformulation(*jeton);
            std::optional<std::string> const reduites = reponses_reformulation::ReduitInfosConnexion(Utf8(*infos));
            if (reduites)
                magasin->SauveSessionReformulation(UniChaine(QString::fromStdString(*reduites)));
        }
        Etat().jetonCourant = magasin->DonneJetonReformulation();
        // A token the store refused is still the one in use for this run.
        if (jeton)
            Etat().jetonCourant = *jeton;
    }
    TermineAuthentification();
}

// A chain that ends without a token: the sign-in ends first.
void Echoue(RappelJeton const &rappel, std::optional<DErreur> const &erreur)
{
    if (erreur)
        JournaliseErreur("Connexion", *erreur);
    TermineAuthentification();
    rappel(std::nullopt, erreur);
}

// Asks the consumable code of the rephrasing application, renewing the
// account token once on its expiry (service code 121), then signs in.
void DemandeCodeConsommable(Delais delais, UniChaine const &jetonCompte, bool renouvellementPermis,
                            std::shared_ptr<RappelJeton const> fin)
{
    eLangue const langue = Traductions::DonneLanguePourApplicationCourante();
    DonneJetonConsommableAccesService(
        jetonCompte, UniChaine(kApplication), langue,
        [delais, jetonCompte, renouvellementPermis, fin, langue](std::optional<UniChaine> const &code,
                                                                 std::optional<DErreur> const &erreur) {
            if (erreur) {
                std::optional<UniChaine> const sousJacente = erreur->DonneDetailTexte(eCleErreurSousJacente);
                bool lu = false;
                int const service = sousJacente ? QString(*sousJacente).trimmed().toInt(&lu) : 0;
                if (!renouvellementPermis || !lu || service != 121)
                    return Echoue(*fin, erreur);
                std::optional<UniChaine> const relu = CreeGestionnaireJetonAuthentification()->DonneJetonCompte();
                UniChaine const ancien = JetonPresent(relu) ? *relu : jetonCompte;
                return RenouveleJetonCompteBrenmar(
                    ancien, langue,
                    [delais, fin](std::optional<UniChaine> const &nouveau, std::optional<DErreur> const &e) {
                        if (e)
                            return Echoue(*fin, e);
                        if (!JetonPresent(nouveau))
                            return Echoue(*fin, Erreur(999));
                        CreeGestionnaireJetonAuthentification()->SauveJetonCompte(*nouveau);
                        DemandeCodeConsommable(delais, *nouveau, false, fin);
                    });
            }
            if (!JetonPresent(code))
                return Echoue(*fin, Erreur(999));
            AuthentificationReformulation(
                delais, *code,
                [fin](std::optional<UniChaine> const &jeton, std::optional<UniChaine> const &infos,
                      std::optional<DErreur> const &e) {
                    // A token that cannot travel in a cookie is no token.
                    std::optional<UniChaine> const utilisable =
                        jeton && reponses_reformulation::JetonTransportable(*jeton) ? jeton : std::nullopt;
                    std::optional<DErreur> const issue =
                        e ? e : (utilisable ? std::nullopt : std::optional<DErreur>(Erreur(999)));
                    if (issue)
                        JournaliseErreur("Connexion", *issue);
                    MemoriseJetonReformulation(utilisable, issue ? std::nullopt : infos);
                    (*fin)(utilisable, issue);
                });
        });
}

void AuthentifieToi_(Delais delais, UniChaine jetonCompte, std::optional<UniChaine> jetonRefuse, RappelJeton rappel)
{
    auto travail = [delais, jetonCompte = std::move(jetonCompte), jetonRefuse = std::move(jetonRefuse),
                    rappel = std::move(rappel)]() mutable {
        std::unique_lock<std::mutex> garde(Etat().verrou);
        EtatConnexion &etat = Etat();
        if (JetonPresent(etat.jetonCourant) && (!jetonRefuse || *jetonRefuse != *etat.jetonCourant)) {
            std::optional<UniChaine> const jeton = etat.jetonCourant;
            garde.unlock();
            return rappel(jeton, std::nullopt);
        }
        if (etat.enCours) {
            // Goes on once the sign-in ends, or after the wait, whichever
            // comes first, with the token then in use.
            auto const fait = std::make_shared<std::atomic<bool>>(false);
            auto const suite = std::make_shared<RappelJeton const>(std::move(rappel));
            auto reprise = [fait, suite] {
                if (fait->exchange(true))
                    return;
                std::optional<UniChaine> jeton;
                {
                    std::lock_guard<std::mutex> g(Etat().verrou);
                    jeton = Etat().jetonCourant;
                }
                if (JetonPresent(jeton))
                    (*suite)(jeton, std::nullopt);
                else
                    (*suite)(std::nullopt, Erreur(999));
            };
            etat.attentes.push_back(reprise);
            garde.unlock();
            if (File() != nullptr)
                File()->LanceBlocOperationApresTemps(std::chrono::duration<double>(delais.attente).count(), reprise);
            return;
        }
        auto const maintenant = std::chrono::steady_clock::now();
        if (etat.dejaLancee && maintenant - etat.debutDerniere < kEcartConnexions) {
            garde.unlock();
            return rappel(std::nullopt, Erreur(599));
        }
        etat.enCours = true;
        etat.dejaLancee = true;
        etat.debutDerniere = maintenant;
        etat.jetonCourant.reset();
        garde.unlock();
        DemandeCodeConsommable(delais, jetonCompte, true, std::make_shared<RappelJeton const>(std::move(rappel)));
    };
    if (File() != nullptr)
        File()->LanceBlocOperation(std::move(travail));
    else
        travail();
}

} // namespace

ServiceReformulation::ServiceReformulation(std::chrono::milliseconds requete, std::chrono::milliseconds attente)
    : delaiRequete(requete), delaiAttente(attente)
{
}

UniChaine ServiceReformulation::DonneUrlServiceReformulation()
{
    QString base;
    QString const valeur =
        DonneValeurServeurJson(UniChaine(adresses_services::DonneAdresseService(
                                             adresses_services::eServiceEnLigne::Reformulation)
                                             .cleServeurJson));
    if (valeur.startsWith(QStringLiteral("https://"))) {
        base = valeur;
    } else if (!valeur.isEmpty() && !valeur.contains(QStringLiteral("://"))) {
        // A bare server name, with its port at most.
        bool nom = true;
        for (QChar const c : valeur)
            nom = nom && (c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u':' || c == u'[' || c == u']');
        if (nom)
            base = QStringLiteral("https://") + valeur;
    }
    if (base.isEmpty()) {
        std::string_view const integree =
            adresses_services::DonneAdresseService(adresses_services::eServiceEnLigne::Reformulation).integree;
        QString const construction = QString::fromUtf8(integree.data(), static_cast<qsizetype>(integree.size()));
        // The address must be https, or the token would leave in the clear.
        if (construction.startsWith(QStringLiteral("https://")))
            base = construction;
    }
    while (base.endsWith(u'/'))
        base.chop(1);
    return UniChaine(base);
}

bool ServiceReformulation::EstConfigure()
{
    return !DonneUrlServiceReformulation().EstVide() && EstSiteWebCompteConfigure();
}

void ServiceReformulation::OublieEtat()
{
    std::lock_guard<std::mutex> garde(Etat().verrou);
    Etat().jetonCourant.reset();
    Etat().enCours = false;
    Etat().dejaLancee = false;
    Etat().attentes.clear();
}

void ServiceReformulation::DonneReformulations(InformationPourRequete info, RappelReformulations rappel)
{
    if (!EstConfigure()) {
        return HorsFilGraphique([rappel = std::move(rappel)] {
            rappel(std::nullopt, std::nullopt, Erreur(kErreurAucunServiceConfigure));
        });
    }
    Delais const delais{delaiRequete, delaiAttente};
    auto const requete = std::make_shared<InformationPourRequete const>(std::move(info));
    std::optional<UniChaine> jeton;
    {
        std::lock_guard<std::mutex> garde(Etat().verrou);
        if (!Etat().jetonCourant)
            Etat().jetonCourant = CreeGestionnaireJetonAuthentification()->DonneJetonReformulation();
        jeton = Etat().jetonCourant;
    }
    auto const appelant = std::make_shared<RappelReformulations const>(std::move(rappel));
    // A sign-in, then the request with its token; the answer of that request is
    // final.
    auto connecte = [delais, requete, appelant](std::optional<UniChaine> const &refuse) {
        std::optional<UniChaine> const compte = CreeGestionnaireJetonAuthentification()->DonneJetonCompte();
        if (!JetonPresent(compte)) {
            return HorsFilGraphique(
                [appelant] { (*appelant)(std::nullopt, std::nullopt, Erreur(994)); });
        }
        AuthentifieToi_(delais, *compte, refuse,
                       [delais, requete, appelant](std::optional<UniChaine> const &nouveau,
                                                   std::optional<DErreur> const &erreur) {
                           if (JetonPresent(nouveau))
                               return DonneReformulations_(delais, *nouveau, requete, *appelant);
                           (*appelant)(std::nullopt, std::nullopt, erreur ? erreur : Erreur(999));
                       });
    };
    if (!JetonPresent(jeton) || !reponses_reformulation::JetonTransportable(*jeton))
        return connecte(JetonPresent(jeton) ? jeton : std::nullopt);
    UniChaine const envoye = *jeton;
    DonneReformulations_(delais, envoye, requete,
                         [connecte, appelant, envoye](std::optional<PropositionsReformulation> propositions,
                                                      std::optional<int> nb, std::optional<DErreur> erreur) {
                             // The token was refused: one new sign-in, one resend.
                             if (erreur && (erreur->DonneCode() == 501 || erreur->DonneCode() == 302))
                                 return connecte(envoye);
                             (*appelant)(std::move(propositions), nb, std::move(erreur));
                         });
}


void ServiceReformulation::AuthentifieToi(UniChaine jetonCompte, std::optional<UniChaine> jetonRefuse,
                                          RappelJeton rappel)
{
    AuthentifieToi_(Delais{delaiRequete, delaiAttente}, std::move(jetonCompte), std::move(jetonRefuse),
                    std::move(rappel));
}
