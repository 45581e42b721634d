/*
 * Defines the constant-initialised colon token and the default text that ValeurOuDefaut returns by
 * reference.
 */
#include "libparlance/constants/ObjetsChargement.h"

constinit nbk::ChaineN const kJetonDeuxPoints(u":", TagStatique{});
UniChaine const kValeurTexteParDefaut;
