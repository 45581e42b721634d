#pragma once

// The window-handle seam of the frameless module windows: start a move or a
// resize driven by the window system. Each answers whether the platform took
// it (a platform that refuses leaves the window where it is; the window base
// may then move or resize it by hand). Tests replace the two operations to see
// what was asked. GUI thread only.

#include <functional>

#include <Qt>

class QWidget;
class QWindow;

namespace PoigneeFenetre {

using FonctionDeplacement = std::function<bool(QWindow *fenetre)>;
using FonctionRedimensionnement = std::function<bool(QWindow *fenetre, Qt::Edges bords)>;

// The top-level window of the widget is moved or resized; false without a
// native window or when the platform refuses.
bool DemarreDeplacementSysteme(QWidget *widget);
bool DemarreRedimensionnementSysteme(QWidget *widget, Qt::Edges bords);

// Replaces the platform's operations; empty functions restore them.
void MetsFonctions(FonctionDeplacement deplacement, FonctionRedimensionnement redimensionnement);

} // namespace PoigneeFenetre
