#pragma once

// What the toolkit's check box and radio button share: a row holding the bare
// inner button, then its caption. A caption that shows the same as plain text is
// drawn by the button itself, in the label's place and manner, until PreteLabel
// asks for the label; a release on the caption, drawn or label, toggles the
// button; the inner button is drawn hovered while the pointer is anywhere over
// the widget. GUI thread only.

#include <QString>

#include "libguikit/ExportGuikit.h"
#include "libguikit/core/DBoutonAbstrait.h"

class QHBoxLayout;
class QLabel;
class QSpacerItem;

class LIBGUIKIT_EXPORT DBoutonLegende : public DBoutonAbstrait {
    Q_OBJECT

public:
    UniChaine DonneTexte() const override;
    // Makes the label on first call, with the caption as it stands (hidden
    // when the caption is empty).
    QLabel *PreteLabel() const;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

protected:
    // With riche, a caption that asks for rich text gets it in its label.
    DBoutonLegende(QString const &texte, QWidget *parent, bool riche);
    // Puts the inner button in the row, then the caption; the inner button's
    // maker calls it once, from its constructor.
    void PoseBoutonEtLegende(QWidget *interne);
    // Shows the inner button hovered or not.
    virtual void MontreSurvol(bool survol) = 0;

    void enterEvent(QEnterEvent *evenement) override;
    void leaveEvent(QEvent *evenement) override;
    // The caption while it has no label: drawn, measured again when the font
    // or the style changes, toggling on a release.
    void paintEvent(QPaintEvent *evenement) override;
    void mouseReleaseEvent(QMouseEvent *evenement) override;
    void changeEvent(QEvent *evenement) override;

private:
    void CreeLabel();

    QHBoxLayout *rangee;
    // The caption's place while it has no label.
    QSpacerItem *legende = nullptr;
    QLabel *label = nullptr;
    QString texte;
    bool riche;
};
