#include "modules/common/module/ReglagesModule.h"

namespace modules {

ReglagesModule::~ReglagesModule() = default;

std::unique_ptr<ReglagesMonolingues> ReglagesModule::Clone(Correspondance &correspondance) const
{
    return std::make_unique<ReglagesModule>(*this, correspondance);
}

std::unique_ptr<ReglagesMonolingues> ReglagesModule::Clone() const
{
    return std::make_unique<ReglagesModule>(*this);
}

} // namespace modules
