#pragma once

// The settings object a language module gives each personal context: the
// settings of its language. The modules have no rule settings yet, so every
// question gets its neutral answer; the object only carries its language and
// copies itself as what it is.

#include <memory>

#include "libparlance/catalogue/ReglagesMonolingues.h"

namespace modules {

class ReglagesModule : public ReglagesMonolinguesNeutres {
public:
    explicit ReglagesModule(eLangue langue) : ReglagesMonolinguesNeutres(langue) {}
    ReglagesModule(ReglagesModule const &autre) = default;
    ReglagesModule(ReglagesModule const &autre, Correspondance &correspondance)
        : ReglagesMonolinguesNeutres(autre, correspondance)
    {
    }
    ~ReglagesModule() override;

    std::unique_ptr<ReglagesMonolingues> Clone(Correspondance &correspondance) const override;
    std::unique_ptr<ReglagesMonolingues> Clone() const override;
};

} // namespace modules
