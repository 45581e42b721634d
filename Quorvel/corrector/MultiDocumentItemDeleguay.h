#pragma once

// Paints each row of a folder correction's documents list as a card: the lock
// or save icon, the name, the folder relative to the corrected folder, the
// format and language badges, the date and the analysis state. A click on the
// save icon of a document with unsaved changes writes that document.

#include <QRect>
#include <QStyledItemDelegate>

class AgentTexteur;
class AgentTexteurQuorvelEtendu;
class CtrlCorrecteur;
class QAbstractProxyModel;

// What the card reads of the list's owner (the correction zone of the window).
class ProprietaireListeMultiDocument {
public:
    virtual ~ProprietaireListeMultiDocument();
    virtual CtrlCorrecteur *DonneCtrlCorrecteur() const = 0;
    // The controller's wrapper of the folder's agent.
    virtual AgentTexteur *DonneAgentTexteur() const = 0;
    // The sort-and-filter model between the view and the documents.
    virtual QAbstractProxyModel *DonneModeleProxy() const = 0;
};

class MultiDocumentItemDeleguay : public QStyledItemDelegate {
    Q_OBJECT

public:
    // The areas of a row, from its rectangle.
    struct Geometrie {
        QRect interieur;
        QRect icone;
        QRect nombre;
        QRect fleche;
        QRect date;
        QRect premiereLangue;
        QRect format;
        QRect clic;
    };
    static Geometrie CalculeGeometrie(QRect const &rangee);

    MultiDocumentItemDeleguay(ProprietaireListeMultiDocument *proprietaire, QObject *parent);
    ~MultiDocumentItemDeleguay() override;

    void paint(QPainter *peintre, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    QSize sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    bool editorEvent(QEvent *evenement, QAbstractItemModel *modele, QStyleOptionViewItem const &option,
                     QModelIndex const &index) override;

    // The folder line of a document: its folder relative to the corrected one,
    // between "/"; empty for the corrected folder itself.
    static QString DossierRelatif(QString const &dossierDocument, QString const &dossierCorrige);

private:
    int IndexDocument(QModelIndex const &index) const;
    AgentTexteurQuorvelEtendu *Agent() const;

    AgentTexteur *agent = nullptr;
    ProprietaireListeMultiDocument *proprietaire = nullptr;
    bool presse = false;
};
