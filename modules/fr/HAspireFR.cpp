#include "modules/fr/HAspireFR.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "libcorekit/strings/UniCaractere.h"

namespace modules::fr {

namespace {

// Sorted: looked up by binary search on the word's lower-case form.
constexpr std::u16string_view kMots[] = {
    u"hache", u"hachis", u"haie", u"haillon", u"haine", u"hall", u"halte", u"hamac", u"hameau", u"hamster",
    u"hanche", u"handicap", u"hangar", u"hanneton", u"hanter", u"happer", u"harceler", u"hardi", u"hareng",
    u"hargne", u"haricot", u"harpe", u"hasard", u"hausse", u"haut", u"hauteur", u"havre", u"haïr", u"hennir",
    u"hernie", u"heurter", u"hibou", u"hideux", u"hisser", u"hocher", u"hockey", u"homard", u"honte", u"hoquet",
    u"horde", u"hors", u"hotte", u"houblon", u"houle", u"housse", u"hublot", u"huer", u"huit", u"hurler",
    u"hutte", u"hâte", u"hérisson", u"héron", u"héros", u"hêtre",
};

} // namespace

std::size_t NbMotsHAspire()
{
    return std::size(kMots);
}

char16_t const *MotHAspire(std::size_t i)
{
    return i < std::size(kMots) ? kMots[i].data() : nullptr;
}

bool CommenceParHAspire(nbk::ChaineN const &mot)
{
    std::u16string bas;
    for (char16_t c : mot.Prete()) {
        if (c == u' ' || c == u'-' || c == u'\'' || c == u'\u2019')
            break;
        bas += UniCaractere::Minuscule(c);
    }
    if (bas.empty() || bas[0] != u'h')
        return false;
    // The word itself or a lemma it begins with ("hauteurs", "hardiment"), the
    // longest such lemma being at most a few letters shorter.
    for (std::size_t n = bas.size(); n >= 3 && n + 6 >= bas.size(); --n) {
        std::u16string_view const debut(bas.data(), n);
        if (std::binary_search(std::begin(kMots), std::end(kMots), debut))
            return true;
    }
    return false;
}

} // namespace modules::fr
