/*
 * Builds an empty accumulator whose counter tables already have their full length, ready to be
 * indexed.
 */
#include "libparlance/types/AccumulateurLisibilite.h"

AccumulateurLisibilite::AccumulateurLisibilite(bool parZone, ContextePerso *contexte)
    : parZone(parZone), tables{{std::vector<uint32_t>(50), 0}, {std::vector<uint32_t>(50), 0}, {std::vector<uint32_t>(101), 0}},
      contexte(contexte)
{
}
