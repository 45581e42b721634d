#include "libparlance/corrector/Anonymiseur.h"

Anonymiseur::~Anonymiseur() = default;
