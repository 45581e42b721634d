#pragma once

// The documents list of a folder correction: the list view, its model over the
// folder agent's documents, and the proxy that filters them with the
// controller's list criteria and sorts them by the zone's sort mode. The
// correction zone builds and owns the three, and the encoding submenu of a
// document's context menu comes from here.
//
// GUI thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include <QAbstractListModel>
#include <QCollator>
#include <QListView>
#include <QPointer>
#include <QSortFilterProxyModel>

#include "libcorekit/strings/UniChaine.h"

class AgentTexteur;
class AgentTexteurQuorvelEtendu;
class IServicesZoneTexte;
class ProprietaireListeMultiDocument;
class QMenu;

// The zone's criteria of the documents list.
struct CriteresVueMultiDoc {
    int32_t critereDocument = 0; // 0 all, 1 with detections of the prism, 2 modified, 3 locked
    int32_t critereLangue = 0;   // 0 all, 1 French, 2 English, 3 both
    UniChaine texteNom;
    UniChaine texteDossier;
    // The filter button is lit by the kind and language criteria only.
    bool ACritereActif() const { return critereDocument != 0 || critereLangue != 0; }
};

// The rank of a document's language flags in the language sort: unknown 1,
// French and English 2, English 3, French 4, language code 3 only 5.
int RangLangueDocument(unsigned int etat);

// The number of documents of the agent (0 without agent).
int CompteDocumentsAgent(AgentTexteurQuorvelEtendu *agent);

class MultiDocumentModel : public QAbstractListModel {
    Q_OBJECT

public:
    MultiDocumentModel(AgentTexteur *agentTexteur, QObject *parent = nullptr);
    ~MultiDocumentModel() override;

    QModelIndex index(int row, int column, QModelIndex const &parent = QModelIndex()) const override;
    int rowCount(QModelIndex const &parent = QModelIndex()) const override;
    // Only the tooltip ("name\npath"); the card delegate paints the rest.
    QVariant data(QModelIndex const &index, int role) const override;
    AgentTexteurQuorvelEtendu *DonneAgent() const;

private:
    AgentTexteur *agentTexteur = nullptr;
};

class FiltreVueMultidocument : public QSortFilterProxyModel {
    Q_OBJECT

public:
    FiltreVueMultidocument(IServicesZoneTexte *zone, QObject *parent = nullptr);
    ~FiltreVueMultidocument() override;

    void TrieDocuments(bool decroissant);
    // The criteria or the documents changed: everything is filtered and sorted again.
    void ActualiseFiltre();
    // The documents' statistics changed: the rows are filtered and sorted
    // again without a reset, so the current row and the selection stay.
    void ActualiseSelonStatistiques();

    // While a change of the current row is delivered, the selection model and
    // the view that made it still hold plain indexes of this model's layout,
    // and keep one of them as a persistent index once the handlers return: a
    // layout change or a reset made meanwhile would leave it pointing at the
    // freed mapping. The refreshes asked for meanwhile wait for the event
    // loop; one of each kind is run.
    class ChangementCourantEnCours {
    public:
        explicit ChangementCourantEnCours(FiltreVueMultidocument *filtre);
        ~ChangementCourantEnCours();
        ChangementCourantEnCours(ChangementCourantEnCours const &) = delete;
        ChangementCourantEnCours &operator=(ChangementCourantEnCours const &) = delete;

    private:
        QPointer<FiltreVueMultidocument> filtre;
    };

protected:
    bool filterAcceptsRow(int sourceRow, QModelIndex const &sourceParent) const override;
    bool lessThan(QModelIndex const &gauche, QModelIndex const &droite) const override;

private:
    // The keys of a sort, read once per sort rather than once per comparison.
    void PrepareCles() const;
    void OublieCles();
    // True when the refresh must wait: it is then queued (once).
    bool DiffereSiChangementCourant(bool filtre);
    void ExecuteActualisationsDifferees();

    IServicesZoneTexte *zone = nullptr;
    int changementsCourantEnCours = 0;
    bool filtreDiffere = false;
    bool statistiquesDifferees = false;
    QCollator collateur;
    mutable int modeCles = -1;
    mutable std::vector<QString> textes;
    mutable std::vector<qint64> nombres;
};

class VueMultiDocument : public QListView {
    Q_OBJECT

public:
    VueMultiDocument(IServicesZoneTexte *zone, QWidget *parent = nullptr);
    ~VueMultiDocument() override;

    void InitialiseModeles(MultiDocumentModel *modele, FiltreVueMultidocument *proxy);
    void SelectionneIndex(QModelIndex const &index);
    void RafraichisDocumentCourant();
    void RafraichisDocuments();
    FiltreVueMultidocument *DonneProxy() const { return proxy; }

    // "Encodage" and its nine checkable encodings, action i for code i,
    // neither ticked nor connected: the zone does both. Owned by the caller.
    static QMenu *CreeMenuEncodage();

signals:
    void IndexSelectionayChangay(QModelIndex actuel, QModelIndex precedent);

private:
    IServicesZoneTexte *zone = nullptr;
    FiltreVueMultidocument *proxy = nullptr;
    std::unique_ptr<ProprietaireListeMultiDocument> proprietaireCartes;
};
