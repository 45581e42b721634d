#pragma once

// The toolkit's two-state button with a text, so that code handles its check boxes
// (DCheckBox) and radio buttons (DRadioButton) alike: read and set the state, read
// the text, be told of every change through SignalCochageChangay. GUI thread only.

#include <QWidget>

class QAbstractButton;

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"

class LIBGUIKIT_EXPORT DBoutonAbstrait : public QWidget {
    Q_OBJECT

public:
    explicit DBoutonAbstrait(QWidget *parent = nullptr);

    virtual bool EstCochay() const = 0;
    virtual void MetsCochay(bool coche) = 0;
    virtual UniChaine DonneTexte() const = 0;
    // The bare box or indicator inside: the widget that takes the focus, and
    // the one a screen reader announces as the check box or radio button.
    virtual QAbstractButton *DonneBoutonInterne() const = 0;

    // The accessible name of the button and of its inner box, which has no
    // caption of its own: without it a screen reader would announce an
    // unnamed check box.
    void MetsNomAccessible(QString const &nom);

signals:
    void SignalCochageChangay(bool coche);
};
