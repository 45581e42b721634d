/*
 * Keeps a replaceable launcher, clock and temporary folder as globals behind one mutex, and falls
 * back on the real one when the stored value is empty. Each reader copies its value under the lock
 * and uses the copy after releasing it, so a replacement that calls one of the setters does not
 * block on a mutex its own thread already holds.
 */
#include "setupkit/actions/EnvironnementSetupkit.h"

#include <unistd.h>

#include <mutex>

#include <QDir>

#include "libcorekit/platform/Lancement.h"

namespace setupkit {

namespace {

std::mutex verrou;
LanceurConfigurateur lanceurEssai;
std::function<QDateTime()> horlogeEssai;
QString dossierTemporaireEssai;

} // namespace

int LanceConfigurateur(std::string const &programme, std::string const &verbe, bool eleve, int &codeSortie,
                       bool &fini)
{
    LanceurConfigurateur lanceur;
    {
        std::lock_guard<std::mutex> garde(verrou);
        lanceur = lanceurEssai;
    }
    if (lanceur)
        return lanceur(programme, verbe, eleve, codeSortie, fini);
    // Five minutes at most; a program that outlives them is left running.
    unsigned long code = kCodeEncoreActif;
    int const resultat = LancementWin::LanceParShellSurFilCOM(
        eleve, 0, UniChaine(QString::fromStdString(programme)), UniChaine(QString::fromStdString(verbe)), 300000,
        &code, UniChaine());
    // codeSortie means something only when fini is true: a failed launch and a program still
    // running after the wait both give -1, which a finished program may return too.
    fini = resultat == ValRetourLancay && code != kCodeEncoreActif;
    codeSortie = fini ? static_cast<int>(code) : -1;
    return resultat;
}

void MetsLanceur(LanceurConfigurateur lanceur)
{
    std::lock_guard<std::mutex> garde(verrou);
    lanceurEssai = std::move(lanceur);
}

QDateTime Maintenant()
{
    std::function<QDateTime()> horloge;
    {
        std::lock_guard<std::mutex> garde(verrou);
        horloge = horlogeEssai;
    }
    return horloge ? horloge() : QDateTime::currentDateTime();
}

void MetsHorloge(std::function<QDateTime()> horloge)
{
    std::lock_guard<std::mutex> garde(verrou);
    horlogeEssai = std::move(horloge);
}

QString DossierPriveInstallation()
{
    QString base;
    {
        std::lock_guard<std::mutex> garde(verrou);
        base = dossierTemporaireEssai;
    }
    if (base.isEmpty())
        base = QDir::tempPath();
    if (!base.endsWith(u'/'))
        base += u'/';
    // With base "/tmp" and uid 1000 this gives "/tmp/quorvel-installation-1000/".
    // PrepareDossierPrive compares the folder's owner with the same effective uid.
    return base + QStringLiteral("quorvel-installation-%1/").arg(::geteuid());
}

void MetsDossierTemporaire(std::string const &dossier)
{
    std::lock_guard<std::mutex> garde(verrou);
    dossierTemporaireEssai = QString::fromStdString(dossier);
}

} // namespace setupkit
