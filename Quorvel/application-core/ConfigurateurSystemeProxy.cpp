#include "Quorvel/application-core/ConfigurateurSystemeProxy.h"

#include <atomic>
#include <utility>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include "libappcore/connector/EnvironnementConnexion.h"
#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace {

ConfigurateurSysteme_Proxy::Pause &PauseEssai()
{
    static ConfigurateurSysteme_Proxy::Pause pause;
    return pause;
}

constexpr int kAttenteFinMs = 20000;
constexpr int kPasAttenteMs = 300;

QString NomMessage(char const *fin)
{
    return QLatin1String(ConfigurateurSysteme_Proxy::kPrefixeMessages) + QLatin1String(fin);
}

// The text of a value: a list of strings joined by ";".
QString TexteValeur(QVariant const &valeur)
{
    if (valeur.typeId() == QMetaType::QStringList)
        return valeur.toStringList().join(QLatin1Char(';'));
    return valeur.toString();
}

bool CheminSur(QString const &chemin) { return ParametresConfigurateur::CheminReglageSur(chemin); }

// The private folder of the settings files: the session's runtime folder
// (0700), else the user's temporary folder.
QString DossierFichiersReglages()
{
    QString dossier = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dossier.isEmpty())
        dossier = QDir::tempPath();
    return dossier;
}

} // namespace

ConfigurateurSysteme_Proxy::ConfigurateurSysteme_Proxy(int mode, std::vector<ParametreConfigurateur> parametres)
    : mode(mode), parametres(std::move(parametres))
{
    if (mode != kModeControleParental)
        return;
    for (ParametreConfigurateur const &parametre : this->parametres)
        if (parametre.genre == 1) {
            fichierReglages = parametre.nom.toString();
            return;
        }
    static std::atomic<int> compteur{0};
    fichierReglages = QDir(DossierFichiersReglages())
                          .filePath(QStringLiteral("QuorvelConfig-%1-%2.ini")
                                        .arg(QCoreApplication::applicationPid())
                                        .arg(++compteur));
    QFile::remove(fichierReglages);
    this->parametres.insert(this->parametres.begin(), {QVariant(QString()), QVariant(fichierReglages), 1});
}

ConfigurateurSysteme_Proxy::~ConfigurateurSysteme_Proxy()
{
    if (!fichierReglages.isEmpty())
        QFile::remove(fichierReglages);
}

QString ConfigurateurSysteme_Proxy::EncodeParametres(std::vector<ParametreConfigurateur> const &parametres)
{
    return ParametresConfigurateur::EncodeParametres(parametres);
}

std::optional<std::vector<ParametreConfigurateur>> ConfigurateurSysteme_Proxy::DecodeParametres(QString const &texte)
{
    return ParametresConfigurateur::DecodeParametres(texte);
}

QStringList ConfigurateurSysteme_Proxy::DonneLigneCommande() const
{
    QStringList ligne;
    if (mode == kModeControleParental)
        ligne << QStringLiteral("/ControleParental");
    ligne << EncodeParametres(parametres);
    return ligne;
}

bool ConfigurateurSysteme_Proxy::TraiteMessage(QString const &nom)
{
    if (nom.compare(NomMessage("InitOK"), Qt::CaseInsensitive) == 0)
        lanceOK = true;
    else if (nom.compare(NomMessage("SeQuitte"), Qt::CaseInsensitive) == 0)
        lanceOK = false;
    else if (nom.compare(NomMessage("Succes"), Qt::CaseInsensitive) == 0)
        succes = true;
    else if (nom.compare(NomMessage("Echec"), Qt::CaseInsensitive) == 0)
        echec = true;
    else
        return false;
    return true;
}

bool ConfigurateurSysteme_Proxy::EcrisReglage(QString const &groupe, QString const &cle, QVariant const &valeur)
{
    if (fichierReglages.isEmpty() || !CheminSur(groupe) || !CheminSur(cle))
        return false;
    QSettings fichier(fichierReglages, QSettings::IniFormat);
    fichier.setValue(groupe + QLatin1Char('/') + cle,
                     valeur.typeId() == QMetaType::QStringList ? QVariant(TexteValeur(valeur)) : valeur);
    fichier.sync();
    return fichier.status() == QSettings::NoError;
}

bool ConfigurateurSysteme_Proxy::EcrisValeurUtilisateur(QString const &nom, QVariant const &valeur)
{
    if (!CheminSur(nom))
        return false;
    PrefsGeneralesQt prefs(EnvironnementConnexion::DonneCleProduit(true), eModeDirect, eAccesLectureEcriture);
    return prefs.Mets(UniChaine(nom), valeur);
}

QVariant ConfigurateurSysteme_Proxy::DonneValeurImposee(QString const &groupe, QString const &nom)
{
    if (!CheminSur(groupe) || !CheminSur(nom))
        return {};
    PrefsGeneralesQt machine(EnvironnementConnexion::DonneCleProduit(false), eModeDirect, eAccesLecture);
    return machine.Donne(UniChaine(QStringLiteral("%1%2%3").arg(groupe, QStringLiteral("/"), nom)), QVariant(), true);
}

bool ConfigurateurSysteme_Proxy::FenetreConfigurateurExiste()
{
    return canal::TrouveFenetreCanal(QLatin1String(kClasseFenetreConfigurateur), std::nullopt) != 0;
}

bool ConfigurateurSysteme_Proxy::AppliqueChangements()
{
    IdFenetre const fenetre = canal::TrouveFenetreCanal(QLatin1String(kClasseFenetreConfigurateur), std::nullopt);
    return fenetre != 0 && canal::PosteMessageFenetre(fenetre, NomMessage("AppliquerChangements"), 0, 0);
}

void ConfigurateurSysteme_Proxy::Termine()
{
    IdFenetre const fenetre = canal::TrouveFenetreCanal(QLatin1String(kClasseFenetreConfigurateur), std::nullopt);
    if (fenetre == 0)
        return;
    canal::PosteMessageFenetre(fenetre, NomMessage("Terminay"), 0, 0);
    bool const curseur = qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
    if (curseur)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int attente = 0; attente < kAttenteFinMs && FenetreConfigurateurExiste(); attente += kPasAttenteMs)
        Patiente(kPasAttenteMs);
    if (curseur)
        QApplication::restoreOverrideCursor();
}

void ConfigurateurSysteme_Proxy::MetsPause(Pause pause) { PauseEssai() = std::move(pause); }

void ConfigurateurSysteme_Proxy::Patiente(int ms)
{
    if (PauseEssai()) {
        PauseEssai()(ms);
        return;
    }
    QEventLoop boucle;
    QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
    boucle.exec(QEventLoop::ExcludeUserInputEvents);
}
