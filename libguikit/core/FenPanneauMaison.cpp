/*
 * Gives the panel base a constructor and destructor that add nothing.
 */
#include "libguikit/core/FenPanneauMaison.h"

FenPanneauMaison::FenPanneauMaison(QWidget *parent) : QFrame(parent) {}

FenPanneauMaison::~FenPanneauMaison() = default;
