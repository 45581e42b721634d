#include "libparlance/combinations/AssistantCombi.h"

AssistantCombi::~AssistantCombi() = default;

void AssistantCombi::TransmetsAttributsConfLex(Combi *, CombiAnalyse *) {}
