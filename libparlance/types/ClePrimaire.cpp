#include "libparlance/types/ClePrimaire.h"

#include <string>
#include <string_view>

#include "libcorekit/strings/Base64.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

constexpr char16_t kSeparateurCle = u'\uF1F7';

} // namespace

UniChaine GenereClePrimaire(std::initializer_list<UniChaine> elements)
{
    // The Base64 code of the joined elements' UTF-8 bytes. Every article
    // writes its headword's keys: the joined text, its bytes and the code go
    // through buffers of the thread, and only the key is a new string.
    thread_local std::u16string texte;
    thread_local std::string octets;
    thread_local std::u16string code;
    texte.clear();
    for (UniChaine const &e : elements) {
        if (!texte.empty())
            texte += kSeparateurCle;
        texte += e.Texte();
    }
    // At most three bytes a unit (a surrogate pair takes four for two).
    octets.resize(texte.size() * 3);
    std::size_t const n = UniChaine::ConvertisseurUTF8::EcrisUTF8(texte, octets.data(), octets.size());
    if (n == 0)
        return UniChaine();
    code.clear();
    nbk::Base64::AjouteCodeOctets(reinterpret_cast<unsigned char const *>(octets.data()), n, code);
    return UniChaine(std::u16string_view(code));
}
