#include "libcorekit/foundation/ExceptionCode.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

std::string EnUTF8(UniChaine const &u)
{
    unsigned int n = 0;
    std::unique_ptr<char[]> octets = u.DonneCString(UniChaine::kCodageUTF8, &n);
    return octets ? std::string(octets.get(), n) : std::string();
}

} // namespace

ExceptionCode::ExceptionCode(DAlerteInfo const &a) : alerte(a)
{
}

ExceptionCode::~ExceptionCode() = default;

char const *ExceptionCode::what() const noexcept
{
    try {
        texte = EnUTF8(alerte.DonneChainePourStdException());
    } catch (...) {
        texte.clear();
    }
    return texte.c_str();
}

ExceptionFmt::ExceptionFmt(UniChaine const &m) : message(EnUTF8(m))
{
}

ExceptionFmt::ExceptionFmt(UniChaine::Codage codage, char const *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    va_list copie;
    va_copy(copie, arguments);
    int const n = std::vsnprintf(nullptr, 0, format, copie);
    va_end(copie);
    std::vector<char> tampon(n > 0 ? static_cast<std::size_t>(n) + 1 : 1, '\0');
    if (n > 0)
        std::vsnprintf(tampon.data(), tampon.size(), format, arguments);
    va_end(arguments);
    message = EnUTF8(UniChaine(tampon.data(), codage, n > 0 ? n : 0));
}

ExceptionFmt::~ExceptionFmt() = default;

void LanceException(int n)
{
    throw n;
}
