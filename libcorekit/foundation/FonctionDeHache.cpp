#include "libcorekit/foundation/FonctionDeHache.h"

#include <cstring>

#include "libcorekit/foundation/HashLookup3.h"

namespace nbk {

namespace {

uint64_t HacheOctets(void const *octets, size_t longueur)
{
    uint32_t primaire = 0xAC867C1D;
    uint32_t secondaire = 0x5434E4C4;
    hashlittle2(octets, longueur, &primaire, &secondaire);
    return (static_cast<uint64_t>(primaire) << 32) | secondaire;
}

} // namespace

uint64_t FonctionDeHache<char const *>::operator()(char const *texte) const
{
    return HacheOctets(texte, std::strlen(texte));
}

uint64_t FonctionDeHache<std::string>::operator()(std::string const &texte) const
{
    return HacheOctets(texte.data(), texte.size());
}

} // namespace nbk
