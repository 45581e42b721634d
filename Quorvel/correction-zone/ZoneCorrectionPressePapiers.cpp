// The correction zone's Cut, Copy and Paste, and what its lists put on the
// clipboard: the detections as an HTML table with a tab-separated twin, the
// prism-with-context rows as tab-separated text.

#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/prism-panels/PanneauParent.h"

#include <algorithm>
#include <list>

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QMetaObject>
#include <QMimeData>
#include <QTextEdit>

#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/ListeCorrModele.h"
#include "Quorvel/detections/ElementLDD.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libguikit/core/DTreeViewRapide.h"

namespace {

bool AppelEntrant()
{
    ICApp *application = ICApp::Instance();
    return application != nullptr && application->AppelEntrantEnCours();
}

QString Brut(UniChaineFormatee const &texte)
{
    return QString::fromStdU16String(texte.DonneChaineNonFormatee().Texte());
}

QModelIndexList LignesSelectionnees(QAbstractItemView const *liste)
{
    if (liste == nullptr || liste->selectionModel() == nullptr)
        return {};
    QModelIndexList lignes = liste->selectionModel()->selectedRows(0);
    std::sort(lignes.begin(), lignes.end());
    return lignes;
}

// The pane of a prism offers its own copy through the invokable
// "DonneMimePressePapiers" (the recurrences pane does); the first widget from
// the focus up to the zone that has one answers.
bool CopieDuVolet(QWidget *focus, QWidget *zone, bool &copie)
{
    copie = false;
    for (QWidget *w = focus; w != nullptr && w != zone; w = w->parentWidget()) {
        QMetaObject const *meta = w->metaObject();
        if (meta->indexOfMethod("DonneMimePressePapiers()") < 0)
            continue;
        QMimeData *donnees = nullptr;
        QMetaObject::invokeMethod(w, "DonneMimePressePapiers", Qt::DirectConnection,
                                  Q_RETURN_ARG(QMimeData *, donnees));
        if (donnees != nullptr) {
            QGuiApplication::clipboard()->setMimeData(donnees, QClipboard::Clipboard);
            copie = true;
        }
        return true;
    }
    return false;
}

} // namespace

void ZoneCorrection::Couper()
{
    if (!EstPrete())
        return;
    if (auto *edition = qobject_cast<QTextEdit *>(QApplication::focusWidget()))
        edition->cut();
}

void ZoneCorrection::Coller()
{
    if (!EstPrete())
        return;
    if (auto *edition = qobject_cast<QTextEdit *>(QApplication::focusWidget()))
        edition->paste();
}

void ZoneCorrection::Copier()
{
    if (!EstPrete())
        return;
    QWidget *focus = QApplication::focusWidget();
    // A panel in the text's place copies its figures, unless a list beside it
    // has the focus: the hidden text is not what the user copies.
    if (PanneauParent *panneau = DonnePanneauCourant();
        panneau != nullptr && !panneau->EstPanneauLateral() && panneau->PeutCopier() &&
        (focus == nullptr || (focus != vueDetections && focus != vueContexte))) {
        if (!AppelEntrant())
            QGuiApplication::clipboard()->setText(panneau->DonneDonneesCopie(), QClipboard::Clipboard);
        return;
    }
    if (focus == nullptr)
        return;
    if (focus == vue) {
        if (InfobulleVisible() && InfobulleATexteSelectionne())
            CopieTexteInfobulle();
        else
            vue->copy();
        return;
    }
    bool const appel = AppelEntrant();
    // A pane copies only when it has the focus: the lists keep their own copy.
    bool copie = false;
    if (!appel && CopieDuVolet(focus, this, copie))
        return;
    if (focus == vueDetections) {
        if (!appel)
            if (QMimeData *donnees = DonneMimeListeDetections())
                QGuiApplication::clipboard()->setMimeData(donnees, QClipboard::Clipboard);
        return;
    }
    if (focus == vueContexte) {
        if (!appel)
            if (QMimeData *donnees = DonneMimeListePrismeAvecContexte())
                QGuiApplication::clipboard()->setMimeData(donnees, QClipboard::Clipboard);
        return;
    }
    if (infobulle != nullptr && infobulle->isAncestorOf(focus))
        CopieTexteInfobulle();
}

QMimeData *ZoneCorrection::DonneMimeListeDetections() const
{
    if (!EstPrete() || vueDetections == nullptr || modeleDetections == nullptr)
        return nullptr;
    QString html = QStringLiteral("<table>");
    QString texte;
    for (QModelIndex const &index : LignesSelectionnees(vueDetections)) {
        ElementLDD const *element = modeleDetections->DonneElement(index);
        if (element == nullptr)
            continue;
        QStringList cellules;
        if (element->DonneNbTextes() == 1) {
            cellules = recherche_zone::DecoupeEnCellules(Brut(element->DonneTexteAffiche(0)));
            if (element->EstElementStatistique())
                cellules << Brut(element->DonneTexteAffiche(1)).trimmed();
        } else {
            UniChaineFormatee compose;
            std::list<UniChaineFormatee> lignes;
            int choix = 0;
            element->ComposeTexte(compose, lignes, choix);
            // A row that comes with no text has an empty second cell.
            cellules << Brut(compose).trimmed() << (lignes.empty() ? QString() : Brut(lignes.front()).trimmed());
        }
        recherche_zone::LigneCopiee const ligne = recherche_zone::FormateLigne(cellules);
        html += ligne.html;
        texte += ligne.texte;
    }
    html += QStringLiteral("</table>");
    if (texte.trimmed().isEmpty())
        return nullptr;
    auto *donnees = new QMimeData;
    donnees->setHtml(html);
    donnees->setText(texte);
    return donnees;
}

QMimeData *ZoneCorrection::DonneMimeListePrismeAvecContexte() const
{
    if (!EstPrete() || vueContexte == nullptr || !vueContexte->isVisible() || vueContexte->model() == nullptr)
        return nullptr;
    QAbstractItemModel const *modele = vueContexte->model();
    QString texte;
    for (QModelIndex const &index : LignesSelectionnees(vueContexte)) {
        QStringList cellules;
        int const colonnes = modele->columnCount(index.parent());
        for (int colonne = 0; colonne < std::max(colonnes, 1); ++colonne)
            cellules << modele->index(index.row(), colonne, index.parent()).data(Qt::DisplayRole).toString();
        texte += recherche_zone::FormateLigne(cellules).texte;
    }
    if (texte.trimmed().isEmpty())
        return nullptr;
    auto *donnees = new QMimeData;
    donnees->setText(texte);
    return donnees;
}
