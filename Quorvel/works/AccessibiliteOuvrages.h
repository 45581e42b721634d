#pragma once

// Whether a screen reader listens, and the announcements sent to it, as the
// works' views use them: they compute and announce spoken names only while a
// reader is active. One seam over QAccessible::isActive and
// QAccessible::updateAccessibility, so that tests can turn it on and hear the
// announcements without an assistive technology (the offscreen platform has
// none, and Qt drops every event there). GUI thread only.

#include <functional>
#include <optional>

#include <QAccessible>

class QObject;

namespace AccessibiliteOuvrages {

bool EstActive();
// Forces the answer (tests); nullopt gives it back to Qt.
void ForceActive(std::optional<bool> active);

// Sends the event for the object to the reader (and to the listener).
void Annonce(QObject *objet, QAccessible::Event type);
// A listener of every announcement (tests); an empty function removes it.
void MetsEcouteur(std::function<void(QObject *, QAccessible::Event)> ecouteur);

} // namespace AccessibiliteOuvrages
