/*
 * Accepts summaries of type 1 to 14, bounds included, whatever the personal context.
 */
#include "modules/common/lexical/ResumesDicosModule.h"

namespace modules {

bool ResumesDicosModule::_AccepteResume(ContextePerso const &, ResumesDicos::Resume const &resume) const
{
    return resume.type >= 1 && resume.type <= 14;
}

} // namespace modules
