#include "libparlance/persodicts/InfoFormeDico.h"

rdico::InfoFormeDico::~InfoFormeDico() = default;
