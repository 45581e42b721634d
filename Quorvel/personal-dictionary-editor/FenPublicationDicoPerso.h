#pragma once

// The publication options of the document selected in the personal
// dictionaries window: the organisation's groups, each checked one with its
// usage ("Usage recommandé" or "Usage requis"), and the offer to everyone.
// "Publier" (a first publication) or "Enregistrer" (already shared) sends the
// choice through the application's cloud client; the window's list is
// rebuilt and the dialog closes once the service agreed. A failure shows the
// service's error with its code and keeps the user's choices. Answers come on
// the main queue through a guard: after the dialog closed they do nothing.
// Window-modal, GUI thread.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QDialog>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTimer>

#include "Quorvel/cloud-sync/DErreur.h"
#include "Quorvel/cloud-sync/DonneesNuvaris.h"
#include "libguikit/core/DComboBox.h"

class CtrlFenetreDicoPerso;
class FenPublicationDicoPerso;
class QAction;
class QCheckBox;
class QDialogButtonBox;
class QPushButton;
class QStandardItemModel;
class QTableView;

enum eEtatPublication : int { kAucunUsage = 0, kUsageRecommande = 1, kUsageRequis = 2 };
Q_DECLARE_METATYPE(eEtatPublication)

// The usage a cell holds, whether stored as the enumeration or as a number.
int DonneUsage(QVariant const &valeur);

// Usage 1 and 2 by value; check state in column 0; names otherwise.
class ProxyModelFenPublication : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(QModelIndex const &gauche, QModelIndex const &droite) const override;
};

// The usage cell's combo: only its list shows. For half a second after it
// opened, the release of the opening click and the loss of focus of its list
// are swallowed, so the list stays open under the pointer.
class ComboBoxFenPublication : public DComboBox {
    Q_OBJECT

public:
    explicit ComboBoxFenPublication(QWidget *parent);
    void Bloque();
    bool EstBloque() const { return bloque; }

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private slots:
    void PriseFinBloquerHidePopup() { bloque = false; }

private:
    bool bloque = false;
    QTimer minuterie;
};

using LibellesUsage = std::shared_ptr<std::map<int, QString> const>;

// The usage column: drawn as a combo, greyed on an unchecked row; a press
// inside the combo of a checked row opens its list.
class FenPublicationComboDelegate : public QStyledItemDelegate {
public:
    FenPublicationComboDelegate(LibellesUsage libelles, FenPublicationDicoPerso *fenetre);

    void paint(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    QSize sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    QWidget *createEditor(QWidget *parent, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    void setEditorData(QWidget *editeur, QModelIndex const &index) const override;
    void setModelData(QWidget *, QAbstractItemModel *, QModelIndex const &) const override {}
    bool editorEvent(QEvent *evenement, QAbstractItemModel *modele, QStyleOptionViewItem const &option,
                     QModelIndex const &index) override;

    // The combo's place inside a cell.
    QRect DonneRectCombo(QRect const &cellule) const;
    // The text a usage is drawn with.
    QString DonneLibelle(int usage) const;
    ComboBoxFenPublication *DonneDernierEditeur() const { return dernier; }

private:
    LibellesUsage libelles;
    FenPublicationDicoPerso *fenetre;
    DComboBox *gabarit;
    mutable ComboBoxFenPublication *dernier = nullptr;
};

// Columns 0 and 1: the whole row hovered, and the selection's accent mark.
class FenPublicationDelegate : public QStyledItemDelegate {
public:
    explicit FenPublicationDelegate(FenPublicationDicoPerso *fenetre);
    void paint(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index) const override;

private:
    FenPublicationDicoPerso *fenetre;
};

class FenPublicationDicoPerso : public QDialog {
    Q_OBJECT

public:
    static constexpr int RoleIdGroupe = Qt::UserRole + 2;
    static constexpr int RoleUsage = Qt::UserRole + 3;

    FenPublicationDicoPerso(CtrlFenetreDicoPerso *ctrl, QWidget *parent, Qt::WindowFlags drapeaux = {});

    int DonneLigneSurvolee() const { return ligneSurvolee; }
    ProxyModelFenPublication *DonneModeleTri() const { return tri; }
    QStandardItemModel *DonneModele() const { return modele; }
    QTableView *DonneVue() const { return vue; }
    QCheckBox *DonneCaseOffrir() const { return caseOffrir; }
    QPushButton *DonneBoutonPublier() const { return boutonPublier; }
    bool EstOccupe() const { return occupe; }
    // The options "Publier" would send, in the rows' order.
    std::vector<OptionsPublication> DonneOptions() const;
    // The context menu's entries, and one of them run on the selection.
    QStringList DonneEntreesMenu() const;
    void AppliqueUsageSelection(int usage);

signals:
    void SignalChargementInfosGroupeTermine(std::shared_ptr<std::optional<std::vector<InfosGroupe>>> groupes,
                                            std::optional<DErreur> erreur);
    void SignalPublicationReussi();
    void SignalErreur(std::optional<DErreur> erreur);

public slots:
    void PriseAnnuler();
    void PrisePublier();
    void PriseChargementInfosGroupeTermine(std::shared_ptr<std::optional<std::vector<InfosGroupe>>> groupes,
                                           std::optional<DErreur> erreur);
    void PrisePublicationReussi();
    void PriseErreur(std::optional<DErreur> erreur);
    void PriseAfficheMenuContextuelle(QPoint const &position);
    void PriseMetsAJourBoutonPublier();
    void PriseActionMenuContext(QAction *action);

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    void PeuplerListeGroupe();
    void QuitteOccupe();

    CtrlFenetreDicoPerso *ctrl;
    QStandardItemModel *modele = nullptr;
    ProxyModelFenPublication *tri = nullptr;
    QTableView *vue = nullptr;
    QCheckBox *caseOffrir = nullptr;
    QPushButton *boutonPublier = nullptr;
    QDialogButtonBox *boutons = nullptr;
    LibellesUsage libelles;
    bool dejaPartage = false;
    int ligneSurvolee = -1;
    bool occupe = false;
    bool actionMenuEnCours = false;
};
