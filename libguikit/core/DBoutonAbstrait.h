#pragma once

// The toolkit's two-state button with a text, so that code handles its check boxes
// (DCheckBox) and radio buttons (DRadioButton) alike: read and set the state, read
// the text, be told of every change through SignalCochageChangay. GUI thread only.

#include <QWidget>

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"

class LIBGUIKIT_EXPORT DBoutonAbstrait : public QWidget {
    Q_OBJECT

public:
    explicit DBoutonAbstrait(QWidget *parent = nullptr);

    virtual bool EstCochay() const = 0;
    virtual void MetsCochay(bool coche) = 0;
    virtual UniChaine DonneTexte() const = 0;

signals:
    void SignalCochageChangay(bool coche);
};
