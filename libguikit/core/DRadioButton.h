#pragma once

// The toolkit's radio button: a bare indicator and a separate label, so that the
// caption can be rich text and wrap; a release on the caption toggles the button
// (Qt refuses to uncheck the checked button of a group) and the indicator is drawn
// hovered while the pointer is anywhere over the widget. GUI thread only.
//
// As DCheckBox does, a caption that shows the same as plain text is drawn by
// the button itself until PreteLabel asks for the label.

#include <QRadioButton>

#include "libguikit/ExportGuikit.h"
#include "libguikit/core/DBoutonAbstrait.h"

class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QSpacerItem;

class LIBGUIKIT_EXPORT DRadioButton : public DBoutonAbstrait {
    Q_OBJECT

public:
    class LIBGUIKIT_EXPORT BoutonHover : public QRadioButton {
    public:
        explicit BoutonHover(QWidget *parent) : QRadioButton(parent) {}
        void MetsSurvol(bool survol) { this->survol = survol; }
        bool EstSurvolay() const { return survol; }

    protected:
        void paintEvent(QPaintEvent *evenement) override;

    private:
        bool survol = false;
    };

    // With rich the caption is rich text, otherwise Qt decides (Qt::AutoText); a
    // rich caption that shows the same as plain text is left to Qt too, which
    // spares the label a rich-text document. A group, when given, gets the
    // button.
    DRadioButton(QString const &texte, QWidget *parent = nullptr, bool riche = false, QButtonGroup *groupe = nullptr);

    void MetsCochay(bool coche) override;
    bool EstCochay() const override;
    UniChaine DonneTexte() const override;
    // A null group does nothing.
    void AssocierAuGroupe(QButtonGroup *groupe);

    BoutonHover *PreteBouton() const { return bouton; }
    QAbstractButton *DonneBoutonInterne() const override { return bouton; }
    // Makes the label on first call, with the caption as it stands.
    QLabel *PreteLabel() const;

    bool eventFilter(QObject *objet, QEvent *evenement) override;

protected:
    void enterEvent(QEnterEvent *evenement) override;
    void leaveEvent(QEvent *evenement) override;
    void paintEvent(QPaintEvent *evenement) override;
    void mouseReleaseEvent(QMouseEvent *evenement) override;
    void changeEvent(QEvent *evenement) override;

private:
    void CreeLabel();

    BoutonHover *bouton;
    QHBoxLayout *rangee;
    QSpacerItem *legende = nullptr;
    QLabel *label = nullptr;
    QString texte;
    bool riche;
};
