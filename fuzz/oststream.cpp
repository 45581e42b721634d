// The engine's coded texts rendered as HTML: any UTF-16 text (the input's bytes
// taken in pairs) goes through the stream; outside verbatim spans the output
// holds no "<" that does not start one of the tag table's texts, a line break
// or the narrow no-break space.

#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/ContexteFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/models/oSTstream.h"

namespace {

std::string OctetsDe(std::u16string_view texte)
{
    return std::string(reinterpret_cast<char const *>(texte.data()), texte.size() * 2);
}

// The texts a "<" may start in the output: the table's, "<br />", "<nnbsp/>".
bool CommenceUneBaliseConnue(std::u16string_view reste)
{
    if (reste.starts_with(u"<br />") || reste.starts_with(u"<nnbsp/>"))
        return true;
    for (oSTstream::typInfoBalise const &info : oSTstream::gInfosBalises) {
        for (nbk::ChaineN const *t : {&info.ouverture, &info.fermeture}) {
            std::u16string_view v = t->Prete();
            if (!v.empty() && v.front() == u' ')
                v.remove_prefix(1);
            if (!v.empty() && reste.starts_with(v))
                return true;
        }
    }
    return false;
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    return {OctetsDe(u"\vGgras\vg et \vIitalique\vi: «mot»?"),
            OctetsDe(u"\n\nvoir \vX<liste type=\"marque\"><m>fam.</m></liste>\vx..\n"),
            OctetsDe(u"\vJlien: http://x\vj \vPse\vp \vMnote\vCconj \vVguide\vv"),
            OctetsDe(u"<img onerror=x> \vS\vs\vE\ve\vL\vl\vR\vr\vT\vt\vQ\vq\v")};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::u16string texte(taille / 2, u'\0');
    for (std::size_t i = 0; i < texte.size(); ++i)
        texte[i] = static_cast<char16_t>(donnees[2 * i] | (donnees[2 * i + 1] << 8));
    // Verbatim content is copied as it is: the check leaves it out, so the input
    // holds no verbatim code.
    bool const avecVerbatim = texte.find(u"\vX") != std::u16string::npos;
    for (eLangue langue : {eLangue::Francais, eLangue::Anglais}) {
        oSTstream flux(taille % 2 != 0 ? oSTstream::kCrochetEchappe : oSTstream::kSortieDefaut);
        flux << nbk::ChaineN(texte.data(), texte.size());
        nbk::ChaineN const html = flux.DonneChaineHTML(fuzz::Contexte(), langue);
        if (avecVerbatim)
            continue;
        std::u16string_view const v = html.Prete();
        for (std::size_t p = v.find(u'<'); p != std::u16string_view::npos; p = v.find(u'<', p + 1))
            if (!CommenceUneBaliseConnue(v.substr(p)))
                std::abort();
    }
    return 0;
}
