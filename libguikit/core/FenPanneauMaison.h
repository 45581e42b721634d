#pragma once

// The base of the programs' own settings panels: a settings window asks each
// panel whether it holds unsaved changes, tells it to save or to discard them,
// and recognises a panel's kind (the proxy panel among them). GUI thread only.

#include <QFrame>

#include "libguikit/ExportGuikit.h"

enum eTypePanneauMaison : int {
    ePanneauMaisonOrdinaire = 0,
    ePanneauMaisonProxy = 1,
};

class LIBGUIKIT_EXPORT FenPanneauMaison : public QFrame {
    Q_OBJECT

public:
    explicit FenPanneauMaison(QWidget *parent = nullptr);
    ~FenPanneauMaison() override;

    // Whether the panel holds changes not yet saved.
    virtual bool ContientModifications() const { return false; }
    virtual eTypePanneauMaison DonneType() const { return ePanneauMaisonOrdinaire; }

public slots:
    virtual void PriseSauvegardePreferences() = 0;
    virtual void PriseIgnoreModifications() = 0;
};
