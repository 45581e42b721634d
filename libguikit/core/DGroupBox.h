#pragma once

// The toolkit's titled group: a title row above a container (a QGroupBox without
// title, so that the style frames the contents) that the caller fills. The title
// is a plain label, or a DCheckBox whose ticking enables the container and is
// forwarded as SignalCochageChangay. A group with a check box shows its tool tip
// only while the pointer is over the check box; its container never shows one.
// Object names for the style sheets: the title "DGroupBoxTitre", the group
// "DGroupBoxCochable" or "DGroupBoxNonCochable". GUI thread only; the title and
// the container are children of the group.

#include <QWidget>

#include "libguikit/ExportGuikit.h"

class DCheckBox;
class QGroupBox;
class QLabel;
class QLayout;

class LIBGUIKIT_EXPORT DGroupBox : public QWidget {
    Q_OBJECT

public:
    // Without texteRiche, a title holding markup is shown as written; with it,
    // a title that shows the same as plain text keeps the automatic format.
    DGroupBox(QString const &titre, bool cochable, QWidget *parent = nullptr, bool texteRiche = false);

    QGroupBox *DonneConteneur() const { return conteneur; }
    // The container's layout; the container takes it.
    void MetsLayout(QLayout *layout);

    // True when the group has no check box.
    bool DonneEstCochay() const;
    // Nothing without a check box.
    void MetsCochay(bool coche);
    // Enables the check box only (the container keeps its state); nothing without
    // a check box.
    void MetsUtilisateurPeutChangerValeur(bool peut);

    // The title widget: the check box (null when not checkable) or the label
    // (null when checkable).
    DCheckBox *PreteCaseACocher() const { return caseACocher; }
    QLabel *PreteTitre() const { return titre; }

    // The accessible name of the group and, when it has one, of its check box
    // and the box inside.
    void MetsNomAccessible(QString const &nom);

    bool eventFilter(QObject *objet, QEvent *evenement) override;

signals:
    void SignalCochageChangay(bool coche);

private slots:
    void PriseCochageChangay(bool coche);

private:
    // Whether the global position lies over the check box.
    bool PointeurSurCase(QPoint const &global) const;

    DCheckBox *caseACocher = nullptr;
    QLabel *titre = nullptr;
    QGroupBox *conteneur = nullptr;
};
