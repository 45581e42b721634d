#pragma once

// The tree in which the words panels keep their rows, their sort and their
// selection: rows dragged only as copies, plain text and HTML announced, and
// a list of rows turned into clipboard data, an HTML table and the same rows
// as tab-separated text. The panels never show it.
//
// GUI thread only.

#include <QList>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

class QMimeData;

class BrenmarTreeWidget : public QTreeWidget {
    Q_OBJECT

public:
    BrenmarTreeWidget();

    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;
    // The set-up both words panels give the tree.
    void PrepareCommePanneau();

    // The copy data of the rows, owned by the caller; null for no row.
    QMimeData *DonneDonneesPressePapier(QList<QTreeWidgetItem *> const &items) const;

    // The two forms of the copy of rows of cells: tab-separated lines, and a
    // table whose cells are escaped, since they hold words of the document.
    struct Copie {
        QString texte;
        QString html;
    };
    static Copie ComposeCopie(QList<QStringList> const &lignes);
};
