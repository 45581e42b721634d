// The elevation questions of RoutinesVista beyond the basic ones: another
// process's elevation, split tokens and the system account.
#include <unistd.h>

#include <QFile>
#include <QStringList>

#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"

bool RoutinesVista::DonneSiProcessusElevay(int64_t const &pid, bool &eleve)
{
    eleve = false;
    // A pid of 0 stands for the calling process and needs no reading of /proc.
    if (pid == 0) {
        eleve = ::geteuid() == 0;
        return true;
    }
    if (pid < 0)
        return false;
    QFile statut(QStringLiteral("/proc/%1/status").arg(pid));
    if (!statut.open(QIODevice::ReadOnly))
        return false;
    // "Uid:" then the real, effective, saved and file-system user ids.
    for (QByteArray const &ligne : statut.readAll().split('\n')) {
        if (!ligne.startsWith("Uid:"))
            continue;
        // A line holding the ids 1000, 0, 0, 0 becomes "1000 0 0 0" once tabs are simplified.
        // champs[1] is the effective id, so this process counts as elevated although user 1000
        // started it.
        QList<QByteArray> const champs = ligne.mid(4).simplified().split(' ');
        if (champs.size() < 2)
            return false;
        bool ok = false;
        unsigned long const effectif = champs[1].toULong(&ok);
        if (!ok)
            return false;
        eleve = effectif == 0;
        return true;
    }
    return false;
}

RoutinesVista::eEtatElevation RoutinesVista::DonneEtatElevationDeApplicationX(int64_t const &pid)
{
    bool eleve = false;
    // A process that can't be read is reported with the non-elevated states; callers that must
    // tell the two apart need DonneSiProcessusElevay and its return value.
    bool const lu = DonneSiProcessusElevay(pid, eleve);
    bool const uac = DonneUACActivay();
    if (lu && eleve)
        return uac ? EleveUACActif : EleveUACInactif;
    return uac ? NonEleveUACActif : NonEleveUACInactif;
}

bool RoutinesVista::DonneJetonSplit_NEPASUTILISER()
{
    return false;
}

bool RoutinesVista::DonneUtilisateurPeutSeleverEnRestantLuiMeme()
{
    // DonneJetonSplit_NEPASUTILISER answers false, so the result is that of DonneEstEleve.
    return DonneEstEleve() || (DonneUACActivay() && DonneJetonSplit_NEPASUTILISER());
}

bool RoutinesVista::DonneSiApplicationRouleDansCompteSysteme(bool &estSysteme)
{
    estSysteme = false;
    UniChaine sid;
    // False means that the account could not be determined, not that it is an ordinary one;
    // estSysteme is already false by then.
    if (!DonneSIDCompteUtilisateurProcessusCourant(sid))
        return false;
    estSysteme = QString(sid).compare(QStringLiteral("S-1-22-1-0"), Qt::CaseInsensitive) == 0;
    return true;
}
