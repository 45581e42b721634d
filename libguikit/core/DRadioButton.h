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
#include "libguikit/core/DBoutonLegende.h"

class QButtonGroup;

class LIBGUIKIT_EXPORT DRadioButton : public DBoutonLegende {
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
    // A null group does nothing.
    void AssocierAuGroupe(QButtonGroup *groupe);

    BoutonHover *PreteBouton() const { return bouton; }
    QAbstractButton *DonneBoutonInterne() const override { return bouton; }

protected:
    void MontreSurvol(bool survol) override;

private:
    BoutonHover *bouton;
};
