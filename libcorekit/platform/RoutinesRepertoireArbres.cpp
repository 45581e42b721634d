#include "libcorekit/platform/RoutinesRepertoireArbres.h"

#include <chrono>
#include <thread>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include "libcorekit/platform/Journal.h"
#include "libcorekit/platform/Ouvreur.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/settings/RoutinesGenerales.h"

namespace {

QString Q(UniChaine const &u)
{
    return static_cast<QString>(u);
}

void Journal(QString const &texte)
{
    if (JournalAbs *j = PreteBoiteNoire())
        j->AjouteEntree(UniChaine(texte), true, true);
}

bool PasseCopie(QString const &source, QString const &destination)
{
    QDir const dossier(source);
    if (!dossier.exists())
        return false;
    bool resultat = false;
    QFileInfoList const entrees =
        dossier.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                              QDir::Unsorted);
    for (QFileInfo const &e : entrees) {
        QString const cible = destination + u'/' + e.fileName();
        if (e.isDir()) {
            if (e.isSymLink())
                continue;
            if (!QFileInfo::exists(cible) && !QDir(destination).mkdir(e.fileName()))
                continue;
            PasseCopie(e.filePath(), cible);
            resultat = true;
        } else {
            if (QFileInfo::exists(cible) || QFileInfo(cible).isSymLink()) {
                QFile f(cible);
                if (!(f.permissions() & QFileDevice::WriteOwner))
                    f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
                if (!f.remove())
                    continue;
            }
            if (QFile::copy(e.filePath(), cible))
                resultat = true;
        }
    }
    return resultat;
}

QList<UniChaine> Liste(QString const &dossier, bool avecDossiers, int profondeur, int maximum, bool racineAutorisee,
                       QStringList const &motifs, bool complets)
{
    QList<UniChaine> resultat;
    if (profondeur < 0)
        return resultat;
    QDir const d(dossier);
    if (!racineAutorisee) {
        QDir parent(d);
        if (!parent.cdUp() || parent.absolutePath() == d.absolutePath())
            return resultat;
    }
    QDir::Filters filtres = QDir::Files | QDir::Hidden | QDir::NoSymLinks;
    if (avecDossiers)
        filtres |= QDir::Dirs | QDir::NoDotAndDotDot;
    for (QString const &nom : d.entryList(motifs, filtres, QDir::Name | QDir::IgnoreCase | QDir::DirsLast))
        resultat.append(complets ? UniChaine(d.filePath(nom)) : UniChaine(nom));
    if (profondeur > 0) {
        for (QString const &sous :
             d.entryList(QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name)) {
            for (UniChaine const &n :
                 Liste(d.filePath(sous), avecDossiers, profondeur - 1, maximum, racineAutorisee, motifs, complets))
                resultat.append(complets ? n : UniChaine(sous + u'/' + Q(n)));
        }
    }
    while (resultat.size() > maximum && !resultat.isEmpty())
        resultat.removeLast();
    return resultat;
}

} // namespace

namespace RoutinesRepertoire {

UniChaine DonneDossierTelechargement()
{
    QString dossier = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (dossier == QDir::homePath() || !QFileInfo(dossier).isDir())
        dossier.clear();
    Journal(QStringLiteral("RoutinesRepertoire::DonneDossierTelechargement: %1").arg(dossier));
    if (dossier.isEmpty()) {
        dossier = Q(DonneDossierBureauUtilisateur());
        Journal(QStringLiteral("RoutinesRepertoire::DonneDossierTelechargement: DonneDossierBureauUtilisateur: %1")
                    .arg(dossier));
    }
    return UniChaine(dossier);
}

UniChaine DonneNomFichierAleatoire(UniChaine const &prefixe, UniChaine const &extension)
{
    QString const hex = QUuid::createUuid().toString(QUuid::Id128);
    return UniChaine(Q(prefixe) + hex + u'.' + Q(extension));
}

void DonneCheminFichierTemporaire(UniChaine &resultat, UniChaine const &prefixe, UniChaine const &extension)
{
    QString dossier = QDir::tempPath();
    if (!dossier.endsWith(u'/'))
        dossier += u'/';
    resultat = UniChaine(QDir::toNativeSeparators(dossier + Q(DonneNomFichierAleatoire(prefixe, extension))));
}

void DonneDossierAvecNomAleatoire(UniChaine &dossier)
{
    auto const bas = static_cast<uint32_t>(DonneTempsAbsoluEnMilliSecondes() & 0xFFFFFFFFull);
    dossier += UniChaine(QString::number(bas));
}

bool RepertoireLisible(UniChaine chemin)
{
    if (!RoutinesFichier::FichierExiste(chemin))
        return false;
    QFileInfo const info(Q(chemin));
    if (info.isDir()) {
        QDir const d(Q(chemin));
        if (!d.isReadable())
            return true;
        return !d.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    return info.size() != 0;
}

bool DetruisRepertoireVide(UniChaine dossier)
{
    QDir::root().rmdir(Q(dossier));
    return !QFileInfo(Q(dossier)).isDir();
}

void OuvrirExplorateur(UniChemin const &chemin)
{
    QFileInfo const info(Q(chemin));
    if (!info.exists())
        return;
    Ouvreur::Ouvre(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}

bool CopieRecursivement(UniChaine const &source, UniChaine const &destination)
{
    QString const d = Q(destination);
    if (!QFileInfo::exists(d))
        QDir().mkdir(d);
    bool resultat = PasseCopie(Q(source), d);
    if (!resultat)
        resultat = PasseCopie(Q(source), d);
    return resultat;
}

bool EffaceRecursivement(UniChaine dossier, UniChaine terminaison)
{
    if (!QFileInfo::exists(Q(dossier)) && !QFileInfo(Q(dossier)).isSymLink())
        return true;
    EnleveBackslashFinRepertoire(dossier);
    EnleveBackslashFinRepertoire(terminaison);
    // The last component must be the required name itself, not merely end with it.
    if (terminaison.EstVide() || dossier == terminaison)
        return false;
    QString const d = Q(dossier);
    QString const t = Q(terminaison);
    if (!d.endsWith(u'/' + t))
        return false;
    QFileInfo const info(d);
    if (!info.isDir() || info.isSymLink() || info.isRoot())
        return false;
    if (QDir(d).removeRecursively())
        return true;
    for (int i = 0; i < 40; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!QFileInfo::exists(d))
            return true;
    }
    return false;
}

int64_t DonneTailleRepertoire(UniChaine const &dossier)
{
    QString const d = Q(dossier);
    int64_t total = 0;
    for (UniChaine const &nom : ListeTousLesFichiers(dossier, false, 4096, 33554432, true, UniChaine(u"*"), false))
        total += QFileInfo(d + u'/' + Q(nom)).size();
    return total;
}

QList<UniChaine> ListeTousLesFichiers(UniChaine const &dossier, bool avecDossiers, bool suivreLiens, bool recursif,
                                      UniChaine const &motif, bool complets)
{
    QList<UniChaine> resultat;
    QDir const d(Q(dossier));
    QDir::Filters filtres = QDir::Files | QDir::Hidden;
    if (avecDossiers)
        filtres |= QDir::Dirs | QDir::NoDotAndDotDot;
    if (!suivreLiens)
        filtres |= QDir::NoSymLinks;
    for (QString const &nom : d.entryList({Q(motif)}, filtres, QDir::Name | QDir::IgnoreCase | QDir::DirsLast))
        resultat.append(complets ? UniChaine(d.filePath(nom)) : UniChaine(nom));
    if (recursif) {
        QDir::Filters f = QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot;
        if (!suivreLiens)
            f |= QDir::NoSymLinks;
        for (QString const &sous : d.entryList(f, QDir::Name)) {
            for (UniChaine const &n : ListeTousLesFichiers(UniChaine(Q(dossier) + u'/' + sous), avecDossiers,
                                                           suivreLiens, true, motif, complets))
                resultat.append(complets ? n : UniChaine(sous + u'/' + Q(n)));
        }
    }
    return resultat;
}

QList<UniChaine> ListeTousLesFichiers(UniChaine const &dossier, bool avecDossiers, int profondeur, int maximum,
                                      bool racineAutorisee, QStringList const &motifs, bool complets)
{
    return Liste(Q(dossier), avecDossiers, profondeur, maximum, racineAutorisee, motifs, complets);
}

QList<UniChaine> ListeTousLesFichiers(UniChaine const &dossier, bool avecDossiers, int profondeur, int maximum,
                                      bool racineAutorisee, UniChaine const &motif, bool complets)
{
    return Liste(Q(dossier), avecDossiers, profondeur, maximum, racineAutorisee, QStringList {Q(motif)}, complets);
}

} // namespace RoutinesRepertoire
