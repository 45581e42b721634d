#pragma once

// Small controls for narrow side panels: each has a minimum width its creator
// chooses and a minimum height taken from its content; the check box, the
// radio button and the eliding label keep their full text aside and show it
// shortened with "…" to the width they get, starting again from the full text
// at each resize so that a wider control shows more of it. The check box and
// the radio button carry the proxy style's attribute.
//
// GUI thread only.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QString>

namespace PetitesClasses {

class DCheckBox : public QCheckBox {
    Q_OBJECT

public:
    Q_INVOKABLE explicit DCheckBox(QWidget *parent = nullptr, int largeurMinimale = 0);

    void MetsTexte(QString const &texte);
    QString const &DonneTexteComplet() const { return texteComplet; }
    // The full text for the size: whole when the size is invalid, else
    // elided on the right to its width less the indicator's room.
    void AjusteTexte(QSize const &taille);
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *evenement) override;

private:
    QString texteComplet;
    int largeurMinimale = 0;
};

class DRadioButton : public QRadioButton {
    Q_OBJECT

public:
    Q_INVOKABLE explicit DRadioButton(QWidget *parent = nullptr, int largeurMinimale = 0);

    void MetsTexte(QString const &texte);
    QString const &DonneTexteComplet() const { return texteComplet; }
    void AjusteTexte(QSize const &taille);
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *evenement) override;

private:
    QString texteComplet;
    int largeurMinimale = 0;
};

class DLabel : public QLabel {
    Q_OBJECT

public:
    Q_INVOKABLE explicit DLabel(QWidget *parent = nullptr, int largeurMinimale = 0, bool elide = true);

    void MetsTexte(QString const &texte);
    QString const &DonneTexteComplet() const { return texteComplet; }
    void AjusteTexte(QSize const &taille);
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *evenement) override;

private:
    QString texteComplet;
    bool elide = true;
    int largeurMinimale = 0;
};

class DLineEdit : public QLineEdit {
    Q_OBJECT

public:
    Q_INVOKABLE explicit DLineEdit(QWidget *parent = nullptr);
    QSize minimumSizeHint() const override;
};

class DSlider : public QSlider {
    Q_OBJECT

public:
    Q_INVOKABLE explicit DSlider(Qt::Orientation orientation = Qt::Horizontal, QWidget *parent = nullptr,
                                 int largeurMinimale = 0, int hauteurMinimale = 0);
    QSize minimumSizeHint() const override;

private:
    int largeurMinimale = 0;
    int hauteurMinimale = 0;
};

} // namespace PetitesClasses
