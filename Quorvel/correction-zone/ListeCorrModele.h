#pragma once

// The item model through which a tree view shows a tree of detections-list
// rows (ElementLDD). Nothing is copied: each index carries its row's element,
// and each element indexed once keeps, in its platform object, the model's data
// for it: its persistent index, an open flag and a map of extra role values,
// which the delegates use as a per-row scratch area during paint.
//
// GUI thread only.

#include <QAbstractItemModel>
#include <QHash>
#include <QMetaType>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QVariant>

#include "Quorvel/dictionaries/ObjetMonoplateforme.h"

class ElementLDD;
class ListeCorrModele;

Q_DECLARE_OPAQUE_POINTER(ElementLDD *)
Q_DECLARE_METATYPE(ElementLDD *)

// A platform object holding one value of type T.
template <typename T>
class ObjetMonoplateformeQt : public ObjetMonoplateforme {
public:
    template <typename... A>
    explicit ObjetMonoplateformeQt(A &&...arguments) : valeur(std::forward<A>(arguments)...)
    {
    }
    ~ObjetMonoplateformeQt() override = default;
    virtual T *Donne() { return &valeur; }
    virtual T const *Donne() const { return &valeur; }

private:
    T valeur;
};

// The model's data for an ordinary row.
struct DonneePriveeModele {
    DonneePriveeModele(ListeCorrModele *modele, ElementLDD *element, QModelIndex const &index, bool ouvert);
    DonneePriveeModele(DonneePriveeModele const &) = delete;
    DonneePriveeModele &operator=(DonneePriveeModele const &) = delete;
    // An element that goes while its row is shown makes the model reset.
    ~DonneePriveeModele();

    QPointer<ListeCorrModele> modele;
    ElementLDD *element = nullptr;
    QPersistentModelIndex index;
    bool ouvert = false;
    QHash<int, QVariant> roles;
};

// Attached to the root: its destruction leaves the model without root.
struct NettoyeurRacine {
    explicit NettoyeurRacine(ListeCorrModele *m) : modele(m) {}
    NettoyeurRacine(NettoyeurRacine const &) = delete;
    NettoyeurRacine &operator=(NettoyeurRacine const &) = delete;
    ~NettoyeurRacine();
    QPointer<ListeCorrModele> modele;
};

class ListeCorrModele : public QAbstractItemModel {
    Q_OBJECT

public:
    enum eRoles : int {
        RoleEstElide = 256,
        RoleInfobulleForcee = 257,
        RoleBoutonsVisibles = 258,
        RoleDecalageBoutonInfo = 356,
        RoleDecalageBoutonTri = 357,
    };

    ListeCorrModele(ElementLDD *racine, int nombreColonnes);
    ~ListeCorrModele() override;

    QModelIndex index(int ligne, int colonne, QModelIndex const &parent = QModelIndex()) const override;
    QModelIndex parent(QModelIndex const &enfant) const override;
    int rowCount(QModelIndex const &parent = QModelIndex()) const override;
    bool hasChildren(QModelIndex const &parent = QModelIndex()) const override;
    int columnCount(QModelIndex const &parent = QModelIndex()) const override;
    Qt::ItemFlags flags(QModelIndex const &index) const override;
    QVariant data(QModelIndex const &index, int role = Qt::DisplayRole) const override;
    // Stores scratch values (roles 256 and up) without any signal; always false.
    bool setData(QModelIndex const &index, QVariant const &valeur, int role = Qt::EditRole) override;

    bool MetsRacine(ElementLDD *racine);
    // Every row read again from the elements (a free search changed which
    // of them show).
    void Reinitialise()
    {
        beginResetModel();
        endResetModel();
    }
    ElementLDD *DonneRacine() const { return racine; }
    ElementLDD *DonneElement(QModelIndex const &index) const;
    QModelIndex DonneIndexElement(ElementLDD *element) const;
    bool EstTitreDeSection(QModelIndex const &index) const;
    bool EstOuvert(QModelIndex const &index) const;
    void MetsOuvert(QModelIndex const &index, bool ouvert);

signals:
    void SignalNettoieElementLDD(ElementLDD *element);

private:
    friend struct DonneePriveeModele;
    friend struct NettoyeurRacine;
    static DonneePriveeModele *Donnee(ElementLDD const *element);
    void ElementParti(ElementLDD *element);
    QModelIndex DonneIndexElement(ElementLDD *element, int profondeur) const;

    ElementLDD *racine = nullptr;
    int nombreColonnes = 1;
};
