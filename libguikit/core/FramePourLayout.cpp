#include "libguikit/core/FramePourLayout.h"

namespace RoutinesGeneralesQt {

template <class TLayout>
FramePourLayout<TLayout>::FramePourLayout(QWidget *parent) : QFrame(parent), layoutPropre(new TLayout(this))
{
    // The layout was given the frame as parent, which installs it.
}

template <class TLayout>
FramePourLayout<TLayout>::~FramePourLayout() = default;

template class FramePourLayout<QGridLayout>;
template class FramePourLayout<QHBoxLayout>;

} // namespace RoutinesGeneralesQt
