#include "LibQuorvel/corrector/CorrecteurSimple.h"

#include <utility>

namespace correcteur::async {

OptionsSessionCorrecteurAsync CorrecteurSimple::Simplifiees(OptionsSessionCorrecteurAsync options)
{
    options.analyseSimplifiee = true;
    return options;
}

CorrecteurSimple::CorrecteurSimple(OptionsSessionCorrecteurAsync options, Notification notification)
    : CorrecteurAsync(Simplifiees(std::move(options)), std::move(notification))
{
}

CorrecteurSimple::~CorrecteurSimple()
{
    // Idempotent: the session's tasks capture this object and must be over
    // before any member goes.
    InterrompreEtAttendre();
}

} // namespace correcteur::async
