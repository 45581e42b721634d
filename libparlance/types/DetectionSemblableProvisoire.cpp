// Provisional similarity of detections, until the comparisons of the records
// give the definitive one.
#include "libparlance/types/Detection.h"

namespace correcteur::analyse {
namespace {

// The text without its tags; a '<' that no '>' closes stays text.
std::u16string TexteVisible(nbk::ChaineN const &texte)
{
    std::u16string_view const v = texte.Prete();
    std::u16string visible;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == u'<') {
            std::size_t const fin = v.find(u'>', i);
            if (fin != std::u16string_view::npos) {
                i = fin;
                continue;
            }
        } else if (v[i] == u'>') {
            continue;
        }
        visible.push_back(v[i]);
    }
    return visible;
}

template <typename T>
bool SemblablesParTexte(T a, T b)
{
    bool const textes = TexteVisible(a.texte) == TexteVisible(b.texte);
    a.texte = b.texte;
    if constexpr (std::is_same_v<T, DetectionVolet>) {
        a.cmdSupprimer = b.cmdSupprimer;
        a.estErreurPersoManuelle = b.estErreurPersoManuelle;
    }
    return textes && a == b;
}

} // namespace

bool Detection::EstSemblable(Detection const &autre) const
{
    if (!(intervalle == autre.intervalle) || genre.index() != autre.genre.index())
        return false;
    return std::visit(
        [&autre](auto const &a) {
            using T = std::decay_t<decltype(a)>;
            T const &b = std::get<T>(autre.genre);
            if constexpr (std::is_same_v<T, DetectionVolet> || std::is_same_v<T, DetectionAlerte> ||
                          std::is_same_v<T, DetectionVoletStyleInfobulle> ||
                          std::is_same_v<T, DetectionVoletStyleExtraitsEtInfobulle> ||
                          std::is_same_v<T, DetectionVoletInspectionInfobulle>)
                return SemblablesParTexte(a, b);
            else
                return a == b;
        },
        genre);
}

} // namespace correcteur::analyse
