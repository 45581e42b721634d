#pragma once

// The user's languages as the personal documents and their window see them:
// the languages the personal context's preferences make available, and the
// mask of the preferred active language.

#include <cstdint>

class ContextePerso;

// The mask shares a bit with the languages of the context's preferences.
bool EstLangueDisponible(ContextePerso const &contexte, uint32_t masque);
// 1 shifted left by the preferred active language's number (1 for none).
uint32_t DonneMasqueLanguePreferee(ContextePerso const &contexte);
