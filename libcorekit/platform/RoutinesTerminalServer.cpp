#include "libcorekit/platform/RoutinesTerminalServer.h"

#include <ctime>
#include <optional>

#include <QStringList>

#include "libcorekit/markup/Contournement.h"
#include "libcorekit/platform/Registre.h"
#include "libcorekit/platform/UtilitairesBureau.h"

UniChaine RoutinesTerminalServer::derniereLectureCmdStr;
int64_t RoutinesTerminalServer::derniereLectureCmdTemps = 0;

namespace {

ExecuteurCommande executeur;
std::function<int64_t()> horloge;
std::optional<bool> reponseTerminalServer;

int64_t Maintenant()
{
    return horloge ? horloge() : static_cast<int64_t>(std::time(nullptr));
}

// The "ProductSuite" list of the machine names the terminal server.
bool SuiteTerminalServer()
{
    nbk::registre::CleRegistre cle;
    if (cle.Ouvre(nbk::registre::kRucheMachine, QStringLiteral("SYSTEM\\CurrentControlSet\\Control\\ProductOptions")) !=
        nbk::registre::kSucces)
        return false;
    QStringList suite;
    if (cle.LisMultiChaine(QStringLiteral("ProductSuite"), suite) != nbk::registre::kSucces)
        return false;
    qsizetype octets = 2;
    for (QString const &s : suite)
        octets += (s.size() + 1) * 2;
    if (octets > 520)
        return false; // more than the value's reader takes
    for (QString const &s : suite)
        if (s.toUpper().contains(QStringLiteral("TERMINAL SERVER")))
            return true;
    return false;
}

} // namespace

void RoutinesTerminalServer::MetsExecuteur(ExecuteurCommande e)
{
    executeur = std::move(e);
    derniereLectureCmdStr = UniChaine();
    derniereLectureCmdTemps = 0;
    reponseTerminalServer.reset();
}

void RoutinesTerminalServer::MetsHorloge(std::function<int64_t()> h)
{
    horloge = std::move(h);
    derniereLectureCmdStr = UniChaine();
    derniereLectureCmdTemps = 0;
    reponseTerminalServer.reset();
}

void RoutinesTerminalServer::RemplaceCaracteresNonASCIIParBlanc(UniChaine &texte)
{
    QString q = texte;
    for (QChar &c : q)
        if (c.unicode() & 0x80)
            c = u' ';
    texte = UniChaine(q);
}

UniChaine RoutinesTerminalServer::Normalise(UniChaine texte)
{
    RemplaceCaracteresNonASCIIParBlanc(texte);
    return UniChaine(QString(texte).toUpper());
}

bool RoutinesTerminalServer::LisCmd()
{
    int64_t const maintenant = Maintenant();
    if (derniereLectureCmdTemps != 0 && derniereLectureCmdTemps + 1 >= maintenant)
        return true;
    if (!executeur)
        return false;
    ResultatCommande const r =
        executeur(QStringLiteral("change.exe"), {QStringLiteral("user"), QStringLiteral("/query")}, 10000);
    if (!r.lancee)
        return false;
    derniereLectureCmdStr = Normalise(UniChaine(QString::fromUtf8(r.sortie)));
    derniereLectureCmdTemps = maintenant;
    return true;
}

bool RoutinesTerminalServer::ChercheSelonContournement(char16_t const *cle, bool &trouve)
{
    trouve = false;
    if (!ContournementWin::EstValide())
        return false;
    ContournementWin *contournement = ContournementWin::Singleton();
    UniChaine phrase;
    while (contournement->LisStrMultiple(u"SystemeTerminalServer", cle, phrase)) {
        if (QString(derniereLectureCmdStr).contains(QString(Normalise(phrase)))) {
            trouve = true;
            break;
        }
    }
    contournement->FinisLectureXyzMultiple();
    return true;
}

bool RoutinesTerminalServer::EstUnTerminalServer()
{
    bool force = false;
    if (Contournement::LisBool(u"Choix", u"TerminalServer", force))
        return force;
    if (reponseTerminalServer)
        return *reponseTerminalServer;
    bool const reponse = EstWindowsServeur() && SuiteTerminalServer() && !EstRemoteAdmin();
    reponseTerminalServer = reponse;
    return reponse;
}

bool RoutinesTerminalServer::EstRemoteAdmin()
{
    if (!LisCmd())
        return true;
    bool trouve = false;
    if (ChercheSelonContournement(u"ModeAdminDist", trouve))
        return trouve;
    QString const sortie = derniereLectureCmdStr;
    return sortie.contains(QString(Normalise(u"Install mode does not apply"))) ||
           sortie.contains(QString(Normalise(u"installation ne s'applique pas")));
}

bool RoutinesTerminalServer::EstEnInstallMode()
{
    bool force = false;
    if (Contournement::LisBool(u"Choix", u"TerminalServerInstallation", force))
        return force;
    if (!EstUnTerminalServer() || !LisCmd())
        return false;
    bool trouve = false;
    if (ChercheSelonContournement(u"ModeInstallation", trouve))
        return trouve;
    QString const sortie = derniereLectureCmdStr;
    return sortie.contains(QString(Normalise(u"Application INSTALL mode is enabled"))) ||
           sortie.contains(QString(Normalise(u"Le mode Installation d'application est activé")));
}
