/*
 * Gives both abstract interfaces their destructor definitions, out of line.
 */
#include "Quorvel/correction-zone/IFenCorrecteur.h"

IGestionnaireUndo::~IGestionnaireUndo() = default;

IFenCorrecteur::~IFenCorrecteur() = default;
