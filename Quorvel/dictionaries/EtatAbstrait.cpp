#include "Quorvel/dictionaries/EtatAbstrait.h"

EtatAbstrait::~EtatAbstrait() = default;

EtatOuvrageHTML::~EtatOuvrageHTML() = default;

EtatDefinitionsLocutions::~EtatDefinitionsLocutions() = default;
EtatOuvrageListe::~EtatOuvrageListe() = default;
EtatFamille::~EtatFamille() = default;
