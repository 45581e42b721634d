#pragma once

// The toolkit's step-by-step wizard: the numbered steps listed on the left, the
// current step's page on the right, and "Annuler", "Précédent", "Suivant" and
// "Terminer" below. Each step (a DAssistantEtape page) decides whether the user
// may go on, go back, finish or close, and may handle previous and next itself.
// The wizard keeps the path of visited steps for "Précédent", lets the user jump
// to a reachable step from the list, and carries named values the steps share.
// GUI thread only.

#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>
#include <QStyledItemDelegate>
#include <QVariant>
#include <QWidget>

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"

class DListViewClique;
class QItemSelection;
class QPushButton;
class QStackedWidget;

class LIBGUIKIT_EXPORT DAssistantEtape : public QWidget {
    Q_OBJECT

public:
    explicit DAssistantEtape(QWidget *parent = nullptr);
    ~DAssistantEtape() override;

    // The window title while the step is current.
    QString titre;

    virtual UniChaine DonneTitreEtape() = 0;
    virtual void EtapeActivay() {}
    virtual void EtapeAnnulay() {}
    virtual bool PeutReculer() { return true; }
    virtual bool PeutAvancer() { return true; }
    virtual bool PeutTerminer() { return true; }
    // True: the step handled the command and the wizard does nothing more.
    virtual bool GerePrecedent() { return false; }
    // Asked after going back to a step with an empty path: false disables "Précédent".
    virtual bool APrecedentInterne() { return false; }
    virtual bool GereSuivant() { return false; }
    virtual bool PeutFermer() { return true; }
};

class DAssistant;

// Rows 30 pixels high; unreached steps never show a hover highlight.
class LIBGUIKIT_EXPORT DelegayVueEtapes : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit DelegayVueEtapes(DAssistant *assistant);
    void paint(QPainter *peintre, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    QSize sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const override;

private:
    DAssistant *assistant;
};

class LIBGUIKIT_EXPORT DAssistant : public QDialog {
    Q_OBJECT

public:
    explicit DAssistant(QWidget *parent = nullptr);
    ~DAssistant() override;

    // A step already in the wizard is not added again.
    void AjouteEtape(DAssistantEtape *etape, bool inutilise = false);
    void ActiveBoutonAnnuler(bool actif);
    void ActiveBoutonPrecedent(bool actif);
    void ActiveBoutonSuivant(bool actif);
    void ActiveBoutonTermine(bool actif);
    void RenommeBoutonSuivant(QString const &texte);
    void ActiveBarreEtapes();
    void DesactiveBarreEtapes();
    void CacheBarreEtapes();
    void DebarreToutesLesEtapes();
    void Reinitialise();
    int DonneMaxEtapeParcouru() const { return maxEtape; }
    void PrendsOption(QString const &cle, QVariant const &valeur);
    QVariant DonneOption(QString const &cle) const;
    void EnleveOption(QString const &cle);
    UniChaine DonneTitreGenerique(DAssistantEtape *etape) const;

    DAssistantEtape *PreteEtapeCourante() const { return courante; }
    QList<DAssistantEtape *> const &PreteChemin() const { return chemin; }
    DListViewClique *PreteListeEtapes() const { return listeEtapes; }
    QPushButton *PreteBoutonAnnuler() const { return boutonAnnuler; }
    QPushButton *PreteBoutonPrecedent() const { return boutonPrecedent; }
    QPushButton *PreteBoutonSuivant() const { return boutonSuivant; }
    QPushButton *PreteBoutonTermine() const { return boutonTermine; }
    QStackedWidget *PretePages() const { return pages; }

public slots:
    void PriseBoutonAnnuler();
    void PriseBoutonPrecedent();
    bool PriseBoutonSuivant();
    void PriseBoutonTermine();
    void PriseSelectionEtape(QItemSelection const &nouvelle, QItemSelection const &ancienne);

protected:
    void ChangeTitre();
    void closeEvent(QCloseEvent *evenement) override;
    void showEvent(QShowEvent *evenement) override;

private:
    void SelectionneLigne(int ligne);
    void DebarreLigne(int ligne);

    QList<DAssistantEtape *> etapes;
    QList<DAssistantEtape *> chemin;
    DAssistantEtape *courante = nullptr;
    QMap<QString, QVariant> options;
    QStackedWidget *pages = nullptr;
    QPushButton *boutonAnnuler = nullptr;
    QPushButton *boutonPrecedent = nullptr;
    QPushButton *boutonSuivant = nullptr;
    QPushButton *boutonTermine = nullptr;
    DListViewClique *listeEtapes = nullptr;
    int maxEtape = 0;
    // Set while the wizard selects a row itself, so that its selection handler
    // does not take it for a click.
    bool selectionInterne = false;
};
