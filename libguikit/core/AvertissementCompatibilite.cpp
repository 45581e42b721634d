/*
 * Walks the given folders for executables, keeps those that PossedeAppCompatFlags reports, and
 * shows one modal warning for each until the user chooses to leave or the folders run out. Leaving
 * goes through a replaceable hook held in a function-local static. Since a hook may return where
 * std::exit does not, the scan itself has to stop after calling Quitte.
 */
#include "libguikit/core/AvertissementCompatibilite.h"

#include <cstdlib>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStringList>

#include "libcorekit/platform/RoutinesRegistre.h"
#include "libcorekit/platform/RoutinesRepertoireArbres.h"
#include "libcorekit/strings/UniChemin.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/core/LocalisationGui.h"

namespace RoutinesGeneralesQt {

namespace {

std::function<void(int)> &CrochetSortie()
{
    // Built on first use, so the hook can be set even during static initialisation. The reference
    // returned lets the setter and Quitte share the one object.
    static std::function<void(int)> crochet;
    return crochet;
}

void Quitte()
{
    if (CrochetSortie())
        CrochetSortie()(0);
    else
        std::exit(0);
}

// The warning's explanation is markup (its line breaks).
class AlerteHtml : public DAlerteInfo {
public:
    AlerteHtml(UniChaine const &message, UniChaine const &explication)
        : DAlerteInfo(DAlerteInfo::kInformation, message, explication, UniChaine())
    {
        html = true;
    }
};

// The folder's executable files, hidden ones included, relative to it, in name
// order; a folder that does not exist lists none.
QStringList Programmes(QString const &dossier)
{
    QStringList programmes;
    QDir const racine(dossier);
    QDirIterator parcours(dossier, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                          QDirIterator::Subdirectories);
    while (parcours.hasNext()) {
        QFileInfo const info(parcours.next());
        // The System filter can also let through entries that are not regular files, such as
        // broken links on Unix; isFile drops them.
        if (info.isFile() && info.isExecutable())
            programmes << racine.relativeFilePath(info.filePath());
    }
    // The iterator promises no order. Sorting the relative paths keeps the warnings in the same
    // sequence from one run to the next.
    programmes.sort();
    return programmes;
}

} // namespace

void MetsCrochetSortieAppCompat(std::function<void(int)> crochet)
{
    CrochetSortie() = std::move(crochet);
}

void InformerUtilisationAppCompatFlags(std::list<UniChaine> dossiers, UniChaine const &cle)
{
    using namespace DDialogue;
    // Tested before the scan, so a user who has ticked the box does not pay for walking the
    // folders.
    if (DAlerteRappelDejaCochay(StockeurNePlusMAviser, cle)) {
        dossiers.clear();
        return;
    }
    for (UniChaine const &dossier : dossiers) {
        QString const racine = dossier;
        // QDir takes an empty path as the current directory, so an empty entry would otherwise
        // scan a folder that was not in the list.
        if (racine.isEmpty())
            continue;
        for (QString const &relatif : Programmes(racine)) {
            // Joins the relative name back to its folder: "C:/Jeux/" and "bin/a.exe" give
            // "C:/Jeux/bin/a.exe".
            QString const programme = QDir::cleanPath(QDir(racine).filePath(relatif));
            if (!PossedeAppCompatFlags(UniChaine(programme)))
                continue;
            // The file name is the user's: it goes into the markup as text.
            QString explication = LocaliserPourGui(ChaineLocalisable(
                "L’application suivante semble être exécutée en mode de compatibilité : {1}.<br><br>Nous vous "
                "suggérons de désactiver ce mode en ouvrant le menu du fichier, action propriétés, onglet "
                "compatibilité.<br>",
                "", "GUI"));
            // Filled in after localisation, so a translation may place {1} elsewhere. Only the
            // last suffix is dropped, and the name is escaped: "a&b.v2.exe" appears as "a&b.v2".
            explication.replace(QStringLiteral("{1}"), QFileInfo(programme).completeBaseName().toHtmlEscaped());
            AlerteHtml const alerte(
                UniChaine(QString(LocaliserPourGui(ChaineLocalisable("Avertissement de compatibilité", "", "GUI")))),
                UniChaine(explication));
            eBoutons const reponse = DAlerteRappel(
                nullptr, alerte, StockeurNePlusMAviser, cle, kBoutonIgnorer | kBoutonMaison1 | kBoutonMaison2,
                kBoutonIgnorer, kBoutonIgnorer, UniChaine(QString(LocaliserPourGui(ChaineLocalisable("Quitter", "", "GUI")))),
                UniChaine(QString(LocaliserPourGui(ChaineLocalisable("Parcourir...", "", "GUI")))));
            // kBoutonMaison1 is the quit button and kBoutonMaison2 the browse button, in the order
            // their texts are passed above. Another answer moves on to the next program.
            if (reponse == kBoutonMaison1) {
                Quitte();
                return;
            }
            if (reponse == kBoutonMaison2) {
                // The folder is opened before Quitte, which may not return.
                RoutinesRepertoire::OuvrirExplorateur(UniChemin(UniChaine(programme)));
                Quitte();
                return;
            }
        }
    }
    dossiers.clear();
}

} // namespace RoutinesGeneralesQt
