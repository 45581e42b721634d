#include "Quorvel/application-core/ConfigurationSysteme.h"

#include <utility>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>

#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/application-core/ConfigurateurSysteme.h"
#include "Quorvel/application-core/DApplicationPourMessages.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/platform/LancementProcessus.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/settings/Reglage.h"
#include "libguikit/composites/DAlerte.h"

namespace {

ConfigurationSysteme *gConfigurationSysteme = nullptr;

ConfigurationSysteme::Lanceur &LanceurEssai()
{
    static ConfigurationSysteme::Lanceur lanceur;
    return lanceur;
}

int LanceConfigurateur(QStringList const &arguments, bool eleve)
{
    if (LanceurEssai())
        return LanceurEssai()(arguments, eleve);
    return LanceConfigurateurSysteme(arguments, eleve, 0, nullptr, true, false);
}

void JournaliseConfiguration(QString const &texte)
{
    Journalisation::AjouteEntree(DJournalisation(u"Lancement"), NiveauInfo, texte.toUtf8().constData());
}

QWidget *FenetreActiveConfiguration()
{
    ICApp const *app = ICApp::Instance();
    return app != nullptr ? app->DonneFenetreActive() : nullptr;
}

} // namespace

ConfigurationSysteme *ConfigurationSysteme::Instance(QString const &demande)
{
    QString const utilisateur =
        demande.isEmpty() ? RoutinesGeneralesQt::DonneIdentifiantUtilisateur() : demande;
    if (gConfigurationSysteme != nullptr && gConfigurationSysteme->utilisateur == utilisateur)
        return gConfigurationSysteme;
    delete gConfigurationSysteme;
    gConfigurationSysteme = new ConfigurationSysteme(utilisateur);
    return gConfigurationSysteme;
}

ConfigurationSysteme *ConfigurationSysteme::InstanceSiExiste() { return gConfigurationSysteme; }

void ConfigurationSysteme::LibereInstance()
{
    delete gConfigurationSysteme;
    gConfigurationSysteme = nullptr;
}

void ConfigurationSysteme::MetsLanceur(Lanceur lanceur) { LanceurEssai() = std::move(lanceur); }

ConfigurationSysteme::ConfigurationSysteme(QString const &utilisateur) : utilisateur(utilisateur)
{
    ConnecteMessages();
    Reinitialise();
}

ConfigurationSysteme::~ConfigurationSysteme()
{
    if (gConfigurationSysteme == this)
        gConfigurationSysteme = nullptr;
    // An exchange still open is finished, as the user would.
    Termine();
}

void ConfigurationSysteme::ConnecteMessages()
{
    auto *application = qobject_cast<DApplicationPourMessages *>(QCoreApplication::instance());
    if (application == nullptr)
        return;
    QString const prefixe = QLatin1String(ConfigurateurSysteme_Proxy::kPrefixeMessages);
    connect(application, &DApplicationPourMessages::SignalConfigurateurSystemeInitOk, this,
            [this, prefixe] { PriseMessageConfigurateur(prefixe + QStringLiteral("InitOK")); });
    connect(application, &DApplicationPourMessages::SignalConfigurateurSystemeSeQuitte, this,
            [this, prefixe] { PriseMessageConfigurateur(prefixe + QStringLiteral("SeQuitte")); });
    connect(application, &DApplicationPourMessages::SignalConfigurateurSystemeSucces, this,
            [this, prefixe] { PriseMessageConfigurateur(prefixe + QStringLiteral("Succes")); });
    connect(application, &DApplicationPourMessages::SignalConfigurateurSystemeEchec, this,
            [this, prefixe] { PriseMessageConfigurateur(prefixe + QStringLiteral("Echec")); });
}

void ConfigurationSysteme::PriseMessageConfigurateur(QString const &nom)
{
    // Without an exchange under way no program of ours is listened to.
    if (proxy)
        proxy->TraiteMessage(nom);
}

void ConfigurationSysteme::Reinitialise()
{
    proxy.reset();
    delete minuterie;
    minuterie = nullptr;
    parametres.clear();
    connecte = false;
    minuterie = new QTimer(this);
    minuterie->setInterval(kIntervalleMs);
    minuterie->setSingleShot(false);
    connect(minuterie, &QTimer::timeout, this, &ConfigurationSysteme::PriseTimer);
    parametres.push_back({QVariant(utilisateur), QVariant(QStringLiteral("UserID")), 0});
}

void ConfigurationSysteme::AjouteParametre(bool enTete, QVariant const &nom, QVariant const &valeur)
{
    ParametreConfigurateur const entree{valeur, nom, enTete ? 1 : 0};
    if (enTete)
        parametres.insert(parametres.begin(), entree);
    else
        parametres.push_back(entree);
}

void ConfigurationSysteme::Lance(int mode)
{
    if (connecte) {
        emit SignalEtatConnexion(true);
        minuterie->start();
        return;
    }
    nbTicks = 0;
    proxy = std::make_unique<ConfigurateurSysteme_Proxy>(mode, parametres);
    int const resultat = LanceConfigurateur(proxy->DonneLigneCommande(), true);
    if (resultat == kConfigurateurElevationImpossible && afficheErreurPrivileges) {
        DAlerte(FenetreActiveConfiguration(),
                DAlerteInfo(DAlerteInfo::kErreur, TraduisTexteQuorvel("Opération interrompue"),
                            TraduisTexteQuorvel("Cette opération requiert les privilèges d’administrateur."),
                            UniChaine()));
        Termine();
    } else if (resultat == kConfigurateurLance) {
        minuterie->start();
    } else {
        Termine();
    }
}

bool ConfigurationSysteme::Connecte(int mode, QString const &utilisateur)
{
    ConfigurationSysteme *configuration = Instance(utilisateur);
    QEventLoop boucle;
    QPointer<QEventLoop> garde(&boucle);
    QMetaObject::Connection const lien = connect(
        configuration, &ConfigurationSysteme::SignalEtatConnexion, &boucle,
        [garde](bool) {
            if (garde)
                garde->quit();
        },
        Qt::QueuedConnection);
    configuration->Lance(mode);
    boucle.exec(QEventLoop::ExcludeUserInputEvents);
    disconnect(lien);
    // The object may have been replaced while the loop ran.
    ConfigurationSysteme const *courante = InstanceSiExiste();
    return courante != nullptr && courante->EstConnecte();
}

bool ConfigurationSysteme::EstConnecte() const { return proxy && proxy->EstLanceOK(); }
bool ConfigurationSysteme::EstSucces() const { return proxy && proxy->EstSucces(); }
bool ConfigurationSysteme::EstEchec() const { return proxy && proxy->EstEchec(); }

void ConfigurationSysteme::PriseTimer()
{
    if (connecte && !EstConnecte()) {
        Termine();
    } else if (!connecte && EstConnecte()) {
        connecte = true;
        emit SignalEtatConnexion(true);
    }
    if (nbTicks++ > kTicksMax) {
        emit SignalIgnorerModifications();
        Termine();
    }
}

void ConfigurationSysteme::Termine()
{
    if (minuterie != nullptr)
        minuterie->stop();
    if (proxy && connecte)
        proxy->Termine();
    Reinitialise();
    emit SignalEtatConnexion(false);
}

bool ConfigurationSysteme::AttendsResultat()
{
    if (!EstConnecte())
        return false;
    proxy->EffaceResultats();
    proxy->AppliqueChangements();
    bool const curseur = qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
    if (curseur)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    int budget = kAttenteResultatMs;
    // The proxy may go while the loop runs (the configuration program quit).
    while (proxy && !proxy->EstSucces() && !proxy->EstEchec()) {
        ConfigurateurSysteme_Proxy::Patiente(300);
        budget -= 300;
        if (budget < 1)
            break;
    }
    if (curseur)
        QApplication::restoreOverrideCursor();
    return EstSucces();
}

int ConfigurationSysteme::AppliqueSansAttendre()
{
    if (proxy) {
        proxy->EffaceResultats();
        proxy->AppliqueChangements();
    }
    return 2;
}

bool ConfigurationSysteme::EcrisReglage(Reglage const &reglage)
{
    if (utilisateur.isEmpty() || !EstConnecte())
        return false;
    QVariant valeur;
    switch (reglage.DonneType()) {
    case kReglageBooleenGroupe:
    case kReglageBooleenDependants:
    case kReglageBooleen:
        valeur = reglage.ValeurBooleen();
        break;
    case kReglageEntierEchelle:
    case kReglageChoixBoutons:
    case kReglageChoixListe:
    case kReglageEntierBornes:
        valeur = reglage.ValeurEntier();
        break;
    case kReglageChaine:
        valeur = QString(reglage.ValeurChaine());
        break;
    case kReglageListeChaines: {
        QStringList textes;
        for (UniChaine const &texte : reglage.ValeurListeDeChaines()) {
            // An item holding the separator would split into two on the other
            // side: refused rather than sent altered.
            if (QString(texte).contains(DonneSeparateurListe())) {
                JournaliseConfiguration(QStringLiteral("Réglage imposé %1 refusé : un élément contient « ; »")
                                            .arg(QString(reglage.DonneCle(u'/'))));
                return false;
            }
            textes << QString(texte);
        }
        valeur = textes.join(DonneSeparateurListe());
        break;
    }
    default:
        return false;
    }
    return proxy->EcrisReglage(utilisateur, QString(reglage.DonneCle(u'/')), valeur);
}

bool ConfigurationSysteme::EcrisValeur(QString const &nom, QVariant const &valeur, bool parUtilisateur)
{
    if (!EstConnecte())
        return false;
    if (parUtilisateur)
        return proxy->EcrisValeurUtilisateur(nom, valeur);
    return !utilisateur.isEmpty() && proxy->EcrisReglage(utilisateur, nom, valeur);
}

QVariant ConfigurationSysteme::DonneValeurImposee(QString const &nom) const
{
    if (utilisateur.isEmpty())
        return QVariant(false);
    ConfigurateurSysteme_Proxy const temporaire(ConfigurateurSysteme_Proxy::kModeAucun, {});
    return temporaire.DonneValeurImposee(utilisateur, nom);
}

void ConfigurationSysteme::Redemarre(bool fermetureSilencieuse, bool lancementSilencieux)
{
    if (EstConnecte())
        Termine();
    proxy = std::make_unique<ConfigurateurSysteme_Proxy>(ConfigurateurSysteme_Proxy::kModeAucun,
                                                         std::vector<ParametreConfigurateur>{});
    QStringList arguments{QStringLiteral("/RedemarrerQuorvel")};
    if (fermetureSilencieuse)
        arguments << QStringLiteral("/FermetureQuorvel_Silence");
    if (lancementSilencieux)
        arguments << QStringLiteral("/LancementQuorvel_Silence");
    if (LanceConfigurateur(arguments, false) != kConfigurateurLance)
        Termine();
}
