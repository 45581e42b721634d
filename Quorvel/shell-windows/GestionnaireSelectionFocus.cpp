/*
 * Tracks focus through an event filter: AjouteWidget registers a widget and gives it its starting
 * "enFocus" value and style sheet, then eventFilter updates the property at each focus change and
 * sets the sheet again. The list holds guarded pointers that do not own the widgets; EstSuivi, the
 * filter and the destructor all work from it.
 */
#include "Quorvel/shell-windows/GestionnaireSelectionFocus.h"

#include <QEvent>
#include <QFont>
#include <QVariant>

#include "libappgui/gui/RoutinesQuorvelQtGui.h"
#include "libappgui/gui/ThemesSysteme.h"

GestionnaireSelectionFocus *GestionnaireSelectionFocus::instance = nullptr;

GestionnaireSelectionFocus::GestionnaireSelectionFocus() : QObject(nullptr) {}

GestionnaireSelectionFocus::~GestionnaireSelectionFocus()
{
    for (QPointer<QWidget> const &widget : widgets)
        if (widget)
            widget->removeEventFilter(this);
}

GestionnaireSelectionFocus *GestionnaireSelectionFocus::Instance()
{
    if (!instance)
        instance = new GestionnaireSelectionFocus();
    return instance;
}

void GestionnaireSelectionFocus::LibereInstance()
{
    // Deleting null does nothing, so a second call has no effect. With the pointer cleared, a
    // later Instance() builds a new tracker with an empty list.
    delete instance;
    instance = nullptr;
}

bool GestionnaireSelectionFocus::EstSuivi(QWidget const *widget) const
{
    if (!widget)
        return false;
    for (QPointer<QWidget> const &suivi : widgets)
        if (suivi.data() == widget)
            return true;
    return false;
}

void GestionnaireSelectionFocus::AjouteWidget(QWidget *widget)
{
    if (!widget || EstSuivi(widget))
        return;
    widgets.append(QPointer<QWidget>(widget));
    // A destroyed widget leaves the list, so its address can be tracked again.
    connect(widget, &QObject::destroyed, this, [this](QObject *objet) {
        // Qt clears guarded pointers before it emits destroyed, so the dying widget's entry is
        // found by its null pointer.
        widgets.removeIf([objet](QPointer<QWidget> const &p) {
            return p.isNull() || static_cast<QObject *>(p.data()) == objet;
        });
    });
    widget->installEventFilter(this);
    // A widget that already holds the focus gets no FocusIn now, so the property is set by hand,
    // before the sheet that tests it.
    widget->setProperty("enFocus", widget->hasFocus());
    if (!ThemesSysteme::DonneDesactiveThemeComplet())
        widget->setStyleSheet(widget->styleSheet() +
                              RoutinesQuorvelQtGui::FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuilleSuiviFocus, QFont(),
                                                                   true));
}

bool GestionnaireSelectionFocus::eventFilter(QObject *objet, QEvent *evenement)
{
    QEvent::Type const type = evenement->type();
    if (type != QEvent::FocusIn && type != QEvent::FocusOut)
        return false;
    QWidget *widget = qobject_cast<QWidget *>(objet);
    if (!widget || !EstSuivi(widget))
        return false;
    widget->setProperty("enFocus", type == QEvent::FocusIn);
    // Setting the same sheet again makes the style read the property selectors anew.
    if (!ThemesSysteme::DonneDesactiveThemeComplet())
        widget->setStyleSheet(widget->styleSheet());
    return false;
}
