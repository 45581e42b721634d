#include "libparlance/text/EnregistrementsIdentificationLangue.h"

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

ScoresLangues NouveauxScoresLangues()
{
    ScoresLangues scores(identlangue::kNbLanguesModele);
    for (int32_t k = 0; k < identlangue::kNbLanguesModele; ++k)
        scores.Ajoute(ScoreLangue{0.0f, 0.0f, k});
    return scores;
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
    bool blancs = false;
    for (std::size_t i = 0; i < v.size() && !blancs; ++i)
        blancs = UniCaractere::EstBlanc(v[i]) && (v[i] != u' ' || (i + 1 < v.size() && v[i + 1] == u' '));
    if (blancs) {
        texte.NormaliseBlanc(u' ');
        texte.ConsolideBlancs(false);
    }
    if (contexte.LangueEstActive(eLangue::Anglais))
        options |= kOptionAnglais;
    if (contexte.LangueEstActive(eLangue::Francais))
        options |= kOptionFrancais;
}
