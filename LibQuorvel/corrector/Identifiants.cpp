#include "LibQuorvel/corrector/Identifiants.h"

#include <chrono>

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

namespace libquorvel {

boost::uuids::uuid NouvelUuid()
{
    // One generator per thread, opened on first use: no lock on the hot path.
    thread_local boost::uuids::random_generator generateur;
    return generateur();
}

std::string TexteUuid(boost::uuids::uuid const &id)
{
    return boost::uuids::to_string(id);
}

int64_t Ticks100ns()
{
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace libquorvel
