/*
 * Finds the native window of a widget's top level, then has either a replacement operation or Qt
 * itself start the move or resize. The replacements sit in two function-local statics, written by
 * the setter and read at each start, so a change takes effect from the next request.
 */
#include "Quorvel/shell-windows/PoigneeFenetre.h"

#include <utility>

#include <QWidget>
#include <QWindow>

namespace {

PoigneeFenetre::FonctionDeplacement &DeplacementPoigneeFenetre()
{
    static PoigneeFenetre::FonctionDeplacement fonction;
    return fonction;
}

PoigneeFenetre::FonctionRedimensionnement &RedimensionnementPoigneeFenetre()
{
    static PoigneeFenetre::FonctionRedimensionnement fonction;
    return fonction;
}

QWindow *FenetreNativePoigneeFenetre(QWidget *widget)
{
    QWidget *haut = widget ? widget->window() : nullptr;
    // windowHandle() stays null until the top-level widget has its native window; both starts then
    // answer false.
    return haut ? haut->windowHandle() : nullptr;
}

} // namespace

namespace PoigneeFenetre {

bool DemarreDeplacementSysteme(QWidget *widget)
{
    QWindow *fenetre = FenetreNativePoigneeFenetre(widget);
    if (!fenetre)
        return false;
    if (auto const &fonction = DeplacementPoigneeFenetre())
        return fonction(fenetre);
    return fenetre->startSystemMove();
}

bool DemarreRedimensionnementSysteme(QWidget *widget, Qt::Edges bords)
{
    QWindow *fenetre = FenetreNativePoigneeFenetre(widget);
    // Without an edge there is no direction to resize in, so even a replacement is not asked.
    if (!fenetre || bords == Qt::Edges())
        return false;
    if (auto const &fonction = RedimensionnementPoigneeFenetre())
        return fonction(fenetre, bords);
    return fenetre->startSystemResize(bords);
}

void MetsFonctions(FonctionDeplacement deplacement, FonctionRedimensionnement redimensionnement)
{
    DeplacementPoigneeFenetre() = std::move(deplacement);
    RedimensionnementPoigneeFenetre() = std::move(redimensionnement);
}

} // namespace PoigneeFenetre
