#include "Quorvel/preferences/ReglagesQuorvel.h"

ReglagesQuorvel::ReglagesQuorvel() = default;

ReglagesQuorvel::~ReglagesQuorvel() = default;

ReglagesQuorvel &ReglagesQuorvel::Instance()
{
    static ReglagesQuorvel reglages;
    return reglages;
}

void ReglagesQuorvel::Reinitialise()
{
    Instance() = ReglagesQuorvel();
}
