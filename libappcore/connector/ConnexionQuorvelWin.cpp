#include "libappcore/connector/ConnexionQuorvelWin.h"

#include <atomic>
#include <optional>

#include <QString>

#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappcore/connector/OutilsConnexion_p.h"
#include "libappcore/connector/RoutinesConnexionVorlink.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/platform/InfoVersion.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"

namespace connexion_quorvel {

char16_t const kFermerSlmt[] = u"Quorvel_FermerQuorvelSlmt";
char16_t const kFermerSilencieusement[] = u"Quorvel_FermerQuorvelSlmtSilencieusement";
char16_t const kFermerAncien[] = u"Quorvel_FermerQuorvel";
char16_t const kQuitterAgent[] = u"Quorvel_QuitterAgent";

// Registered on first use and kept; a zero is asked for again.
unsigned Message(std::atomic<unsigned> &garde, char16_t const *nom)
{
    unsigned m = garde.load();
    if (m == 0) {
        m = canal::EnregistreMessageFenetre(QString::fromUtf16(nom));
        garde.store(m);
    }
    return m;
}

UniChaine CleInstallationQuorvel()
{
    return EnvironnementConnexion::DonneCleProduit(true) + UniChaine(u"/Installation");
}

} // namespace connexion_quorvel

ConnexionQuorvelWin::ConnexionQuorvelWin()
    : ConnexionComposantQuorvelWin(UniChaine(u"Quorvel.Application"), UniChaine(u"Prive_QuorvelQ"),
                                   UniChaine(u"Quorvel"), UniChaine(u"Quorvel"), UniChaine())
{
}

ConnexionQuorvelWin::~ConnexionQuorvelWin() = default;

UniChaine ConnexionQuorvelWin::DonneDossierApplication(bool b32)
{
    return RoutinesConnexionQuorvel::DonneDossierQuorvel(b32);
}

UniChaine ConnexionQuorvelWin::DonneDossierApplicationPourLancement(bool)
{
    return RoutinesConnexionQuorvel::DonneDossierQuorvelPourLancement();
}

int ConnexionQuorvelWin::DonneEtatLancement()
{
    std::optional<int64_t> const etat = outils_connexion::LisEntier(connexion_quorvel::CleInstallationQuorvel(),
                                                                    QStringLiteral("EtatDernierLancement"));
    return etat ? static_cast<int>(*etat) : 0;
}

void ConnexionQuorvelWin::MetsEtatLancement(int etat)
{
    outils_connexion::EcrisEntier(connexion_quorvel::CleInstallationQuorvel(), QStringLiteral("EtatDernierLancement"),
                                  etat);
}

unsigned ConnexionQuorvelWin::DonneMessageFermeApplication(bool silencieux)
{
    return DonneMessageFermeQuorvel(silencieux);
}

UniChaine ConnexionQuorvelWin::DonneNomMessageFermeApplication(bool silencieux)
{
    return UniChaine(silencieux ? connexion_quorvel::kFermerSilencieusement : connexion_quorvel::kFermerSlmt);
}

unsigned ConnexionQuorvelWin::DonneMessageFermeQuorvel(bool silencieux)
{
    static std::atomic<unsigned> slmt{0};
    static std::atomic<unsigned> silencieusement{0};
    return silencieux ? connexion_quorvel::Message(silencieusement, connexion_quorvel::kFermerSilencieusement)
                      : connexion_quorvel::Message(slmt, connexion_quorvel::kFermerSlmt);
}

unsigned ConnexionQuorvelWin::NePlusUtiliser_DonneMessageFermeQuorvelRetrocompatibilitay()
{
    static std::atomic<unsigned> ancien{0};
    return connexion_quorvel::Message(ancien, connexion_quorvel::kFermerAncien);
}

void ConnexionQuorvelWin::NePlusUtiliser_EnvoieFermeApplicationRetrocompatible()
{
    if (DonneFenetreApplication() != 0)
        canal::DiffuseMessageFenetre(QString::fromUtf16(connexion_quorvel::kFermerAncien), 0, 0);
}

bool ConnexionQuorvelWin::QuitterApplication()
{
    return QuitterApplicationAvecDelai(10000, false);
}

bool ConnexionQuorvelWin::QuitterQuorvel(int64_t delaiMs, bool silencieux)
{
    return QuitterApplicationAvecDelai(delaiMs, silencieux);
}

bool ConnexionQuorvelWin::NePlusUtiliser_QuitterQuorvelRetrocompatible(int64_t delaiMs)
{
    return NePlusUtiliser_QuitterApplicationRetrocompatibleAvecDelai(delaiMs);
}

bool ConnexionQuorvelWin::AttendreOuvertureQuorvel()
{
    return AttendreActionSurApplication(kOuverture, false);
}

int ConnexionQuorvelWin::DonneVersionApplication()
{
    QString const dossier = DonneDossierApplication(false);
    if (dossier.isEmpty())
        return 0;
    CVersionInfo const info(UniChaine(outils_connexion::Joins(dossier, QStringLiteral("Quorvel"))), UniChaine(),
                            UniChaine(), false);
    // "a,b,c,d": the first number.
    return QString(info.DonneVersionFichier()).section(u',', 0, 0).trimmed().toInt();
}

UniChaine ConnexionQuorvelWin::DonneDossierInstallationQuorvel()
{
    UniChaine dossier = RoutinesConnexionQuorvel::DonneDossierQuorvel(false);
    if (!RoutinesRepertoire::RepertoireExiste(dossier))
        return UniChaine();
    QString const base = outils_connexion::Parent(outils_connexion::Parent(dossier));
    return base.isEmpty() ? UniChaine() : UniChaine(base + u'/');
}

UniChaine ConnexionQuorvelWin::DonneDossierUtilisateurQuorvel()
{
    return RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurItinerantQuorvel();
}

QList<UniChaine> ConnexionQuorvelWin::DonneDossiersExtensions()
{
    UniChaine const dossier = RoutinesConnexionQuorvel::DonneDossierQuorvel(false);
    return {dossier.EstVide() ? UniChaine() : dossier + UniChaine(u"Extensions")};
}

bool ConnexionQuorvelWin::DonneEstInstallation64Bit()
{
    UniChaine dossier;
    return RoutinesConnexionQuorvel::DonneDossierQuorvelSelonCleRegistre(dossier, false) &&
           QString(dossier).endsWith(QStringLiteral("64/"));
}

ConnexionAgentVorlink::ConnexionAgentVorlink()
    : ConnexionComposantQuorvelWin(UniChaine(u"Quorvel.QuorvelBarre"), UniChaine(u"QorvQPalette"),
                                   UniChaine(u"ServiceVorlinkQuorvel"), UniChaine(u"ServiceVorlinkQuorvel"),
                                   UniChaine(connexion_quorvel::kQuitterAgent))
{
}

ConnexionAgentVorlink::~ConnexionAgentVorlink() = default;

UniChaine ConnexionAgentVorlink::DonneDossierApplication(bool b32)
{
    return RoutinesConnexionVorlink::DonneDossierVorlink(b32);
}

unsigned ConnexionAgentVorlink::DonneMessageFermeApplication(bool)
{
    return DonneMessageFermeAgentVorlink();
}

UniChaine ConnexionAgentVorlink::DonneNomMessageFermeApplication(bool)
{
    return UniChaine(connexion_quorvel::kQuitterAgent);
}

unsigned ConnexionAgentVorlink::DonneMessageFermeAgentVorlink()
{
    static std::atomic<unsigned> quitter{0};
    return connexion_quorvel::Message(quitter, connexion_quorvel::kQuitterAgent);
}
