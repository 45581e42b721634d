#pragma once

// The dictionary summaries of a language module's words (Merlace.08.psi of
// the language folder, written by ecris_resumes). The module refuses only the
// kinds that name no work (0 and 15 and above): the file holds what the
// module's own data supports, and the filter bits are the engine's test.

#include "libparlance/phonetics/ResumesDicosGestionnaire.h"

namespace modules {

class ResumesDicosModule : public ResumesDicos::ResumesDicosGestionnaire {
public:
    using ResumesDicosGestionnaire::ResumesDicosGestionnaire;

protected:
    bool _AccepteResume(ContextePerso const &contexte, ResumesDicos::Resume const &resume) const override;
};

} // namespace modules
