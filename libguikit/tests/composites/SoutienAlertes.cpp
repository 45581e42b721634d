/*
 * Implements what the alert tests share: reading the journals, waiting on the event loop and
 * swapping the notification service. Every path derives from Dossier(), which must be set before
 * the journals are read. VideJournaux erases nothing: it stores each file's current size, and
 * later reads start there.
 */
#include "SoutienAlertes.h"

#include <map>
#include <memory>

#include <QElapsedTimer>
#include <QFileInfo>

#include "libcorekit/platform/Raccourci.h"
#include "libcorekit/platform/Journal.h"
#include "libcorekit/settings/RoutinesGenerales.h"
#include "libguikit/composites/DAlerteNotification.h"

namespace soutien_alertes {

QString &Dossier()
{
    static QString dossier;
    return dossier;
}

QString FichierBoiteNoire()
{
    return Dossier() + QStringLiteral("/boite_noire.txt");
}

namespace {

// Where each journal stood at the last VideJournaux: the journals are read from there.
std::map<QString, qint64> &Depuis()
{
    static std::map<QString, qint64> depuis;
    return depuis;
}

QString LisTout(QString const &chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return QString();
    // A journal first seen after the last VideJournaux gets offset 0 from the map and is read
    // whole. With 120 stored and 150 bytes in the file, the last 30 are returned.
    fichier.seek(Depuis()[chemin]);
    // The journals are written in UTF-8.
    return QString::fromUtf8(fichier.readAll());
}

QStringList Journaux()
{
    QStringList chemins{FichierBoiteNoire()};
    for (QFileInfo const &f : QDir(DossierJournaux()).entryInfoList(QDir::Files))
        chemins << f.filePath();
    return chemins;
}

} // namespace

QString JournalSilencieux()
{
    QString tout;
    for (QString const &chemin : Journaux())
        if (chemin != FichierBoiteNoire())
            tout += LisTout(chemin);
    return tout;
}

QString BoiteNoire()
{
    return LisTout(FichierBoiteNoire());
}

void VideJournaux()
{
    for (QString const &chemin : Journaux())
        Depuis()[chemin] = QFileInfo(chemin).size();
}

bool Attends(std::function<bool()> condition, int delaiMs)
{
    QElapsedTimer chrono;
    chrono.start();
    while (!condition()) {
        // The condition is tested before the clock, so one that already holds succeeds whatever
        // the delay.
        if (chrono.elapsed() > delaiMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

CentreFictif::CentreFictif(bool disponible) : service(new FauxServiceNotification)
{
    service->disponible = disponible;
    // Ownership passes to the service holder; the member stays a borrowed pointer for the test to
    // inspect.
    DDialogueNotification::MetsService(std::unique_ptr<IServiceNotification>(service));
}

CentreFictif::~CentreFictif()
{
    // An unavailable fake takes the place, so later tests still find a service to ask.
    auto absent = std::make_unique<FauxServiceNotification>();
    absent->disponible = false;
    DDialogueNotification::MetsService(std::move(absent));
}

void EcrisEntreeBureau(QString const &nomFichier)
{
    QString const dossier = Raccourci::DonneDossierMenuDemarrerProgrammes();
    QDir().mkpath(dossier);
    QFile fichier(dossier + u'/' + nomFichier);
    fichier.open(QIODevice::WriteOnly);
    fichier.write("[Desktop Entry]\nType=Application\nName=Quorvel\nExec=/bin/true\n");
}

} // namespace soutien_alertes
