#pragma once

// A scope guard around paint code that changes a painter's pen, brush, font,
// transform or clipping: the state is saved when the guard is made and restored
// when it goes out of scope, on every path. A guard is neither copied nor
// assigned, so that each save has exactly one restore.

#include <QPainter>

#include "libguikit/ExportGuikit.h"

class LIBGUIKIT_EXPORT StPainterEtat {
public:
    // The painter is not owned and must outlive the guard.
    explicit StPainterEtat(QPainter *painter) : painter(painter) { painter->save(); }
    ~StPainterEtat() { painter->restore(); }

    StPainterEtat(StPainterEtat const &) = delete;
    StPainterEtat &operator=(StPainterEtat const &) = delete;

private:
    QPainter *painter;
};
