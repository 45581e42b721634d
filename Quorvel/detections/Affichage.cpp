#include "Quorvel/detections/Affichage.h"

Affichage::~Affichage() = default;
