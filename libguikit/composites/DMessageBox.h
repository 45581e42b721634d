#pragma once

// The message box of the alerts and the controller that carries it from its
// creation to its answer. Every way of closing a box (a button, the window's
// close button, Escape, a numeric link, a remembered or silent answer) ends in
// the controller's TraiteReponse, once: the answer is remembered when the
// don't-ask-again box is ticked, handed to the receiver or the callback, then
// the box closes and, having Qt::WA_DeleteOnClose, deletes itself and its
// controller.

#include <memory>
#include <utility>
#include <vector>

#include <QMessageBox>
#include <QVariant>
#include <QWidget>

#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"
#include "libguikit/composites/DDialogue.h"

class CtrlDialogueAlerte;
class DHoteFenetreNative;
class QAbstractButton;
class QCheckBox;
class QFont;
class StockageReponse;

class LIBGUIKIT_EXPORT DMessageBox : public QMessageBox {
    Q_OBJECT
public:
    // The box owns the controller from here on.
    DMessageBox(CtrlDialogueAlerte *controleur, QWidget *parent, DAlerteInfo const &alerte);
    ~DMessageBox() override;

    virtual bool EstCaseCochee() const { return false; }
    int DonneResultat() const { return resultat; }
    CtrlDialogueAlerte *PreteControleur() const { return controleur; }

    // The closing sequence: the controller handles the answer, then the box
    // closes with it. Later calls (the box is already answering) do nothing.
    void Repond(DDialogue::eBoutons reponse);

signals:
    void SignalDejaRepondu(QVariant reponse);
    void SignalEnFermeture(int reponse);

public slots:
    void PriseBoutonCliquay(QAbstractButton *bouton);
    void PriseDejaRepondu(QVariant reponse);
    void PriseLienActivay(QString const &lien);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Qt's own handling of a click never closes the box: Repond does.
    void done(int) override {}
    void reject() override;

    // Links of the labels reach PriseLienActivay (Qt resets the labels'
    // interaction when the style or font changes).
    void PrepareEtiquettes();

    CtrlDialogueAlerte *controleur;
    QWidget *parentInitial;
    bool texteHtml = false;
    int resultat = 0;
    bool enReponse = false;
    bool fermetureParReponse = false;
};

class LIBGUIKIT_EXPORT DMessageBoxAvecCaseACocher : public DMessageBox {
    Q_OBJECT
public:
    DMessageBoxAvecCaseACocher(CtrlDialogueAlerte *controleur, QWidget *parent, DAlerteInfo const &alerte);
    bool EstCaseCochee() const override;
    QCheckBox *PreteCaseACocher() const { return caseACocher; }

private:
    QCheckBox *caseACocher;
};

class LIBGUIKIT_EXPORT CtrlDialogueAlerte {
public:
    // stockeur may be null (no memory); the controller keeps its own copy. The
    // box is built here, with Qt::WA_DeleteOnClose; it owns the controller.
    CtrlDialogueAlerte(QWidget *parent, DDialogue::DAlerteReceveur *receveur, DAlerteInfo const &alerte,
                       StockageReponse const *stockeur, int masque, DDialogue::eBoutons defaut,
                       DDialogue::eBoutons echap, std::vector<UniChaine> const &textes,
                       DDialogue::FonctionReponse rappel, bool synchrone, bool modalAFenetre);
    CtrlDialogueAlerte(CtrlDialogueAlerte const &) = delete;
    CtrlDialogueAlerte &operator=(CtrlDialogueAlerte const &) = delete;
    ~CtrlDialogueAlerte();

    // Waits for the answer: remembered, silent, the test hook's, or the user's.
    // The box and this controller are gone when it returns.
    DDialogue::eBoutons ExecuteSynchrone();
    // Returns at once; the answer comes later, from the event loop.
    void AfficheAsynchrone();

    // Remembers the answer when allowed and tells the receiver or the callback.
    void TraiteReponse(DDialogue::eBoutons reponse);
    // "Réponse=<name>\t<alert>\t<store>", line ends turned into tabs.
    UniChaine DonneTexteJournal(DDialogue::eBoutons reponse) const;

    DMessageBox *PreteBoite() const { return boite; }
    std::vector<std::pair<DDialogue::eBoutons, QAbstractButton *>> const &DonneBoutons() const { return boutons; }
    DDialogue::eBoutons DonneValeurBouton(QAbstractButton const *bouton) const;
    // The value of the box's default button; kBoutonAucun when none.
    DDialogue::eBoutons DonneValeurDefaut() const;

private:
    void AjouteBoutons(int masque, std::vector<UniChaine> const &textes);
    // The remembered answer, the silent one or the test hook's, when one applies.
    bool ReponseSansBoite(DDialogue::eBoutons &reponse, UniChaine &statut, bool synchrone);
    void EcrisBoiteNoire(UniChaine const &statut, UniChaine const &texteJournal) const;

    QWidget *parent;
    DDialogue::DAlerteReceveur *receveur;
    int idMessage;
    DDialogue::FonctionReponse rappel;
    std::unique_ptr<DAlerteInfo> alerte;
    std::unique_ptr<StockageReponse> stockeur;
    std::vector<std::pair<DDialogue::eBoutons, QAbstractButton *>> boutons;
    DMessageBox *boite = nullptr;
    int masque;
    DDialogue::eBoutons defaut;
    DDialogue::eBoutons echap;
    std::vector<UniChaine> textes;
};

namespace DDialogueAbs {
// The box's labels and check box in the font's family, the message 2 points
// larger than the font, the informative text and the check box at its size.
LIBGUIKIT_EXPORT UniChaine DonneStyleSheet(QFont const &police);
} // namespace DDialogueAbs

// A hidden top-level widget standing for a native window (of another program)
// that dialogs are centred on; wait dialogs whose parent it is close when it
// emits SignalFermerDialogue.
class LIBGUIKIT_EXPORT BrenmarWidgetCentrageNatif : public QWidget {
    Q_OBJECT
public:
    explicit BrenmarWidgetCentrageNatif(WId const &fenetre);
    ~BrenmarWidgetCentrageNatif() override;

    // The native host, null when no window was given.
    DHoteFenetreNative *PreteHote() const { return hote; }
    void LanceSignal();

signals:
    void SignalFermerDialogue();

private:
    DHoteFenetreNative *hote = nullptr;
    QString nonUtilise;
};
