// The process's controller over the favourites file of the folder in force:
// apart from the controller itself, whose readers need no account folders.

#include "Quorvel/favourites-model/CtrlFavoris.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "Quorvel/cloud-sync/SynchroNuvaris.h"

std::unique_ptr<CtrlFavoris> CreeCtrlFavoris(ContextePerso *contexte)
{
    QString const nom = QStringLiteral("Favoris.afav");
    QString const personnel = QDir(QString(UniChaine(DonneDossierFichiersPersonnels()))).filePath(nom);
    QString const nuage = QDir(QString(UniChaine(DonneDossierNuvarisCompte()))).filePath(nom);
    bool const synchro = EstSynchroFavorisEnService();
    QString const source = synchro ? personnel : nuage;
    QString const cible = synchro ? nuage : personnel;
    // The file follows the synchronisation; one already there is kept.
    if (QFile::exists(source) && !QFile::exists(cible)) {
        QDir().mkpath(QFileInfo(cible).absolutePath());
        QFile::rename(source, cible);
    }
    return CreeCtrlFavorisSur(contexte, cible);
}
