/*
 * Defines three destructors out of line; each is defaulted, so it does nothing beyond destroying
 * members and bases.
 */
#include "libparlance/personal/DelegueDonneesInfosPersonnelles.h"
#include "libparlance/personal/InfoDocPersonnelModifie.h"
#include "libparlance/personal/StOperationEnBlocSurMotsAbs.h"

InfoDocPersonnelModifie::~InfoDocPersonnelModifie() = default;
DelegueDonneesInfosPersonnelles::~DelegueDonneesInfosPersonnelles() = default;
StOperationEnBlocSurMotsAbs::~StOperationEnBlocSurMotsAbs() = default;
