/*
 * Holds the neutral defaults of the language helper: hooks that do nothing, a candidate test that
 * passes, and a category code cut to its low eight bits.
 */
#include "libparlance/combinations/AssistantCombi.h"

AssistantCombi::~AssistantCombi() = default;

void AssistantCombi::AjusteNoSens(int32_t, uint64_t &) {}

uint8_t AssistantCombi::CategPourAnalyse(uint16_t code)
{
    return static_cast<uint8_t>(code);
}

SensCombi AssistantCombi::SensIdiom()
{
    return SensCombi();
}

bool AssistantCombi::AccepteCandidat(CombiAnalyse *)
{
    return true;
}

void AssistantCombi::TransmetsAttributsConfLex(Combi *, CombiAnalyse *) {}

bool AssistantCombi::BranchesParNoMot()
{
    return false;
}
