/*
 * Turns tree items into clipboard data in two steps: the cell texts are read into plain lists of
 * strings, then a static routine that touches no widget writes both forms in one pass, so the
 * table and the text lines hold the same rows in the same order.
 */
#include "Quorvel/prism-panels/BrenmarTreeWidget.h"

#include <QFrame>
#include <QMimeData>

BrenmarTreeWidget::BrenmarTreeWidget() : QTreeWidget(nullptr) {}

QStringList BrenmarTreeWidget::mimeTypes() const
{
    return {QStringLiteral("text/plain"), QStringLiteral("text/html")};
}

Qt::DropActions BrenmarTreeWidget::supportedDropActions() const { return Qt::CopyAction; }

void BrenmarTreeWidget::PrepareCommePanneau()
{
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(true);
    setIndentation(0);
    setFrameShape(QFrame::NoFrame);
}

BrenmarTreeWidget::Copie BrenmarTreeWidget::ComposeCopie(QList<QStringList> const &lignes)
{
    Copie copie;
    // No rows must give two empty strings, not an empty table: the caller takes an empty text to
    // mean nothing to copy.
    if (lignes.isEmpty())
        return copie;
    copie.html = QStringLiteral("<table>");
    for (QStringList const &cellules : lignes) {
        QString html;
        QString texte;
        for (qsizetype c = 0; c < cellules.size(); ++c) {
            QString const &cellule = cellules[c];
            // A document's word is text: its markup is shown, never applied.
            html += QStringLiteral("<td>") + cellule.toHtmlEscaped() + QStringLiteral("</td>");
            // A tab or a line break inside a cell would split the row.
            QString plate = cellule;
            // Works on a copy, so the HTML cell keeps its breaks. A carriage return followed by a
            // line feed becomes two spaces.
            for (QChar &ch : plate)
                if (ch == u'\t' || ch == u'\n' || ch == u'\r' || ch == QChar(0x2028) || ch == QChar(0x2029))
                    ch = u' ';
            texte += plate;
            if (c + 1 < cellules.size())
                texte += u'\t';
        }
        copie.html += QStringLiteral("<tr>") + html + QStringLiteral("</tr>");
        copie.texte += texte + u'\n';
    }
    copie.html += QStringLiteral("</table>");
    return copie;
}

QMimeData *BrenmarTreeWidget::DonneDonneesPressePapier(QList<QTreeWidgetItem *> const &items) const
{
    QList<QStringList> lignes;
    for (QTreeWidgetItem const *item : items) {
        if (item == nullptr)
            continue;
        QStringList cellules;
        for (int c = 0; c < item->columnCount(); ++c)
            cellules.append(item->text(c));
        lignes.append(cellules);
    }
    Copie const copie = ComposeCopie(lignes);
    // A row with no cells still adds a line feed, so the text is empty only when the list held no
    // item or only null ones.
    if (copie.texte.isEmpty())
        return nullptr;
    auto *donnees = new QMimeData;
    donnees->setHtml(copie.html);
    donnees->setText(copie.texte);
    return donnees;
}
