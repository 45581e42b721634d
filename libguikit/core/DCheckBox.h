#pragma once

// The toolkit's check box: a bare box followed by its caption, so that the
// caption may be rich text (wrapping like a label) and a release on it toggles the
// box, and so that the box is drawn as under the pointer while the pointer is
// anywhere over the widget, caption included. The box is drawn in the toolkit's
// look (property "DStyleProxy"). A caption click toggles without the box's
// clicked, pressed or released. GUI thread only.
//
// A caption that shows the same as plain text is drawn by the check box itself,
// in the label's place and manner, until PreteLabel asks for the label: the
// settings panels hold many check boxes, and a label each is one widget more
// to make and to destroy.
// Markup and the other captions that need rich text get their label at once.
// Style-sheet rules reach a drawn caption through the check box (its font and
// palette); a rule written for the label needs PreteLabel.

#include <QCheckBox>

#include "libguikit/ExportGuikit.h"
#include "libguikit/core/DBoutonLegende.h"

class LIBGUIKIT_EXPORT DCheckBox : public DBoutonLegende {
    Q_OBJECT

public:
    // The bare box, drawn hovered while its owner is under the pointer.
    class LIBGUIKIT_EXPORT CheckBoxHover : public QCheckBox {
    public:
        explicit CheckBoxHover(QWidget *parent) : QCheckBox(parent) {}
        void MetsSurvol(bool survol) { this->survol = survol; }
        bool EstSurvolay() const { return survol; }

    protected:
        void paintEvent(QPaintEvent *evenement) override;

    private:
        bool survol = false;
    };

    // An empty text hides the label; with texteRiche the label shows rich text
    // (a caption that shows the same as plain text keeps the label's automatic
    // format, which spares it a rich-text document).
    explicit DCheckBox(QString const &texte, QWidget *parent = nullptr, bool texteRiche = false);

    bool EstCochay() const override;
    // With the current state, the box's toggled is emitted again (and with it
    // toggled and SignalCochageChangay), but not stateChanged.
    void MetsCochay(bool coche) override;
    // Enables or disables the box and the label together.
    void MetsUtilisateurPeutChangerValeur(bool peut);

    CheckBoxHover *PreteCase() const { return boite; }
    QAbstractButton *DonneBoutonInterne() const override { return boite; }

signals:
    // The inner box's signals, relayed from their first connection on.
    void stateChanged(int etat);
    void clicked(bool coche = false);
    void pressed();
    void released();
    void toggled(bool coche);

protected:
    void MontreSurvol(bool survol) override;
    void connectNotify(QMetaMethod const &signal) override;

private:
    CheckBoxHover *boite;
    // The box's signals already relayed as the check box's own.
    unsigned int relais = 0;
};
