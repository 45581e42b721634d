#pragma once

// The program's application objects in the test process, as the corrector's
// end-to-end tests start them, kept by one environment that a test may stop
// and start again on the same folders (a restart of the program).

#include "Quorvel/tests/correction-bout-en-bout/ProgrammeEnProcessus.h"

namespace essais_favoris {

inline essais_correction::ProgrammeEnProcessus *&ProgrammeCourant()
{
    static essais_correction::ProgrammeEnProcessus *programme = nullptr;
    return programme;
}

// Made once, owned by GoogleTest.
inline ::testing::Environment *Programme()
{
    ProgrammeCourant() = new essais_correction::ProgrammeEnProcessus;
    return ProgrammeCourant();
}

} // namespace essais_favoris
