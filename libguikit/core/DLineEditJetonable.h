#pragma once

// The editable field of the token combo (DComboJetonable): a line edit that can
// show a chosen value as a token, a coloured chip with the value's text, in place
// of editable text. Showing the token empties the field (without textChanged);
// typing, Escape or any change of the text turns it off again. The token text is
// drawn as plain text: markup in it shows as written.
//
// Internal to the toolkit (the combo builds and drives it). GUI thread only.

#include <QFont>
#include <QLineEdit>
#include <QRect>
#include <QString>

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"

class LIBGUIKIT_TEST_EXPORT DLineEditJetonable : public QLineEdit {
    Q_OBJECT

public:
    DLineEditJetonable();

    // Line feeds become spaces and runs of blanks one space.
    void PrendsTexteJeton(UniChaine texte);
    QString DonneTexteJeton() const { return texteJeton; }
    void PrendsPoliceJeton(QFont const &police) { policeJeton = police; }
    QFont DonnePoliceJeton() const { return policeJeton; }
    void MetsJetonActif(bool actif);
    bool JetonEstActif() const { return jetonActif; }
    // Clears the text, then turns the token off.
    void RetireJeton();

    // Where the chip is drawn and the text it shows (elided), from the field's
    // geometry; an empty rectangle when the token is off.
    struct Puce {
        QRect zoneTexte;
        QRect rect;
        QString texte;
    };
    Puce DonnePuce() const;

public slots:
    void PriseTexteChangee(QString const &texte);

signals:
    void SignalChangementEtat();
    void SignalCliquay();

protected:
    bool event(QEvent *evenement) override;
    void focusInEvent(QFocusEvent *evenement) override;
    void keyPressEvent(QKeyEvent *evenement) override;
    void mouseMoveEvent(QMouseEvent *evenement) override;
    void mousePressEvent(QMouseEvent *evenement) override;
    void mouseReleaseEvent(QMouseEvent *evenement) override;
    void paintEvent(QPaintEvent *evenement) override;

private:
    bool jetonActif = false;
    bool selectionneAuRelachement = false;
    QString texteJeton;
    QFont policeJeton;
};
