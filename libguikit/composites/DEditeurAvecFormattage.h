#pragma once

// Short formatted notes (the explanation of a personal-dictionary entry): an editor
// whose content is kept as the limited HTML of HtmlLimite.h (bold, italic, web
// links, line breaks), with a maximum number of characters held while typing and
// pasting, and a placeholder. DEditeurAvecFormattageWYSIWYG adds the tool row
// under the text (bold, italic, link, characters left), Ctrl+B and Ctrl+I, links
// selected by a first Backspace and a link menu.
//
// The characters are UTF-16 units of the plain text. Text typed beyond the maximum
// is refused by undoing the edit; Ctrl+V pastes at most what fits; pasting by other
// means that overflows is undone whole. Pasted or set HTML loads nothing (images,
// files) and keeps only the limited HTML when read back. GUI thread only.

#include <QFrame>
#include <QList>
#include <QString>

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"

class DDefileurTactile;
class DDialogueAjoutLien;
class EditeurDeLien;
class QLabel;
class QTextCursor;
class QTextDocument;
class QTextEdit;
class QToolButton;

class LIBGUIKIT_EXPORT DEditeurAvecFormattage : public QFrame {
    Q_OBJECT

public:
    explicit DEditeurAvecFormattage(QWidget *parent = nullptr);
    ~DEditeurAvecFormattage() override;

    virtual int DonnePositionDuCurseur() const;
    // The editor's document as limited HTML, cut at the maximum.
    virtual UniChaine DonneTexteRiche() const;
    virtual void MetsPositionDuCurseur(int position);
    virtual void MetsNombreMaxCaracteres(int maximum);
    // The placeholder may be HTML: its plain text is shown.
    virtual void MetsPlaceholder(UniChaine const &texte);
    // Sets rich text (the maximum is not checked here).
    virtual void MetsTexteRiche(UniChaine const &texte);

    int DonneNombreMaxCaracteres() const { return maximum; }
    QTextEdit *PreteQTextEdit() const { return editeur; }

    bool eventFilter(QObject *objet, QEvent *evenement) override;

Q_SIGNALS:
    // After each accepted change of the text, and after each formatting action.
    void SignalTexteAChangay();

protected:
    // Any document as limited HTML, cut after `maximum` characters.
    UniChaine DonneTexteRiche(QTextDocument const &document, int maximum) const;
    QList<QString> balisesAEchapper;

private Q_SLOTS:
    void PriseChangementTexte();

private:
    void ColleTexteLimite();

    QTextEdit *editeur = nullptr;
    DDefileurTactile *defileur = nullptr;
    QTextEdit *editeurConversion = nullptr;
    int maximum = 2147483647;
    bool enCollage = false;
    bool enAnnulation = false;
};

class LIBGUIKIT_EXPORT DEditeurAvecFormattageWYSIWYG : public DEditeurAvecFormattage {
    Q_OBJECT

public:
    enum mesIdentificateurBouton : int { eBoutonGras = 0, eBoutonItalique = 1, eBoutonLien = 2 };

    explicit DEditeurAvecFormattageWYSIWYG(QWidget *parent = nullptr);
    ~DEditeurAvecFormattageWYSIWYG() override;

    void MetsBalisesAEchapper(QList<QString> const &balises) { balisesAEchapper = balises; }
    void CacheLimiteCaracteres();
    // The bold, italic or link button; null for any other value.
    QToolButton *PreteBouton(mesIdentificateurBouton bouton) const;
    DDialogueAjoutLien *PreteDialogueAjoutLien() const { return dialogueLien; }
    EditeurDeLien *PreteEditeurDeLien() const { return editeurLien; }
    QLabel *PreteLabelCarsRestants() const { return labelCarsRestants; }

    bool eventFilter(QObject *objet, QEvent *evenement) override;

public Q_SLOTS:
    void PriseActualiseLblNbCarsRestants();
    void PriseBouton(DEditeurAvecFormattageWYSIWYG::mesIdentificateurBouton identificateurBouton);
    void PriseMiseAJourBouton();

private:
    QTextCursor DonneQTextCursor() const;
    void ActualiseLblNbCarsRestants();
    void AppliqueStyleBoutonFormattage(QToolButton *bouton, bool estBoutonLien);
    void OuvreDialogueLien(bool modification);
    // The link menu at a global position; whether the press was consumed.
    bool MenuLien(QPoint const &positionGlobale);

    QToolButton *boutonGras = nullptr;
    QToolButton *boutonItalique = nullptr;
    QToolButton *boutonLien = nullptr;
    QLabel *labelCarsRestants = nullptr;
    EditeurDeLien *editeurLien = nullptr;
    DDialogueAjoutLien *dialogueLien = nullptr;
};
