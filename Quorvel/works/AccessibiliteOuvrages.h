#pragma once

// Whether a screen reader listens, as the works' views ask it before they
// compute and announce spoken names. One seam over QAccessible::isActive, so
// that tests can turn it on without an assistive technology. GUI thread only.

#include <optional>

namespace AccessibiliteOuvrages {

bool EstActive();
// Forces the answer (tests); nullopt gives it back to Qt.
void ForceActive(std::optional<bool> active);

} // namespace AccessibiliteOuvrages
