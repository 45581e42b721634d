#pragma once

// A tool button drawn without the arrow that marks its menu: the chevron of a
// chevron frame, the filter button of the filter bar.

#include <QToolButton>

#include "libguikit/ExportGuikit.h"

class LIBGUIKIT_EXPORT DBoutonSansFleche : public QToolButton {
    Q_OBJECT

public:
    explicit DBoutonSansFleche(QWidget *parent = nullptr);
    ~DBoutonSansFleche() override;

protected:
    void paintEvent(QPaintEvent *evenement) override;
};
