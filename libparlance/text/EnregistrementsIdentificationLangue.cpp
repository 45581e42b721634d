#include "libparlance/text/EnregistrementsIdentificationLangue.h"

#include <cstring>
#include <string_view>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/engine/ContextePerso.h"

namespace identlangue {

eLangue LangueSelonModele(int langueModele)
{
    if (langueModele == kLangueModeleFrancais)
        return eLangue::Francais;
    if (langueModele == kLangueModeleAnglais)
        return eLangue::Anglais;
    return eLangue::Autre;
}

} // namespace identlangue

namespace {

// Whether the text holds a blank other than a space, or two spaces in a row.
bool ABlancsANormaliserUnite(std::u16string_view v, std::size_t i)
{
    return UniCaractere::EstBlanc(v[i]) && (v[i] != u' ' || (i + 1 < v.size() && v[i + 1] == u' '));
}

} // namespace

bool ABlancsANormaliser(std::u16string_view v)
{
    std::size_t i = 0;
    // Eight units at a time: a printable ASCII unit (0x21 to 0x7E, no blank
    // among them) needs no look, nor a space followed by no space; any other
    // unit sends its eight to the plain test.
    using Huit = uint16_t __attribute__((vector_size(16)));
    for (; i + 9 <= v.size(); i += 8) {
        Huit u0;
        Huit u1;
        std::memcpy(&u0, v.data() + i, sizeof u0);
        std::memcpy(&u1, v.data() + i + 1, sizeof u1);
        auto const aLire = (u0 < 0x20) | (u0 > 0x7E) | ((u0 == 0x20) & (u1 == 0x20));
        uint64_t moities[2];
        std::memcpy(moities, &aLire, sizeof moities);
        if ((moities[0] | moities[1]) == 0)
            continue;
        for (std::size_t j = i; j < i + 8; ++j)
            if (ABlancsANormaliserUnite(v, j))
                return true;
    }
    for (; i < v.size(); ++i)
        if (ABlancsANormaliserUnite(v, i))
            return true;
    return false;
}

ScoresLangues NouveauxScoresLangues()
{
    // Every identification makes a few: a copy of one made once, never
    // changed after, is one block copied instead of twenty entries added.
    static ScoresLangues const prototype = [] {
        ScoresLangues scores(identlangue::kNbLanguesModele);
        for (int32_t k = 0; k < identlangue::kNbLanguesModele; ++k)
            scores.Ajoute(ScoreLangue{0.0f, 0.0f, k});
        return scores;
    }();
    return prototype;
}

UnSegmentAIdentifier::UnSegmentAIdentifier(ContextePerso const &contexte, nbk::ChaineN const &t, bool titre,
                                           uint32_t optionsInitiales)
    : texte(t), options(optionsInitiales)
{
    if (titre)
        marques |= kMarqueCasseNeutre;
    texte.NettoieBlancs();
    // Most texts hold no blank but single spaces, which both steps below leave
    // as they are: the text is then read once, not copied twice.
    std::u16string_view const v = texte.Prete();
    bool const blancs = ABlancsANormaliser(v);
    if (blancs) {
        texte.NormaliseBlanc(u' ');
        texte.ConsolideBlancs(false);
    }
    if (contexte.LangueEstActive(eLangue::Anglais))
        options |= kOptionAnglais;
    if (contexte.LangueEstActive(eLangue::Francais))
        options |= kOptionFrancais;
}
