#pragma once

// A frame that owns one layout of a given kind and shows it: the layout is made
// with the frame and installed on it, so that a caller keeps one pointer for
// the box it draws (style sheets reach it by object name) and for the layout
// it fills.
//
// GUI thread only.

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>

#include "libguikit/ExportGuikit.h"

namespace RoutinesGeneralesQt {

template <class TLayout>
class FramePourLayout : public QFrame {
public:
    explicit FramePourLayout(QWidget *parent = nullptr);
    ~FramePourLayout() override;
    FramePourLayout(FramePourLayout const &) = delete;
    FramePourLayout &operator=(FramePourLayout const &) = delete;

    // The frame's layout, never null: it lives as long as the frame.
    TLayout *DonneLayout() const { return layoutPropre; }

private:
    TLayout *layoutPropre;
};

extern template class LIBGUIKIT_EXPORT FramePourLayout<QGridLayout>;
extern template class LIBGUIKIT_EXPORT FramePourLayout<QHBoxLayout>;

} // namespace RoutinesGeneralesQt
