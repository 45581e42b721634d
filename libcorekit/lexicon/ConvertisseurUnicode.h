#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "libcorekit/lexicon/MapChaines.h"
#include "libcorekit/strings/ChaineN.h"

namespace nbk {

// Walks a UTF-16 text once and reports every run that is not in composed canonical
// form: the interval [debut, fin) of the text and the composed run that replaces it.
// Runs are reported in increasing order and never overlap. Works on code units of
// the Basic Multilingual Plane with the library's own tables: surrogates, Hangul
// syllables and conjoining jamo pass through, and two starters that form a
// canonical pair are joined only when they come from one character's decomposition.
using RapportCompositionCanonique = std::function<void(int32_t debut, int32_t fin, std::u16string_view compose)>;
void ParcoursCompositionCanonique(std::u16string_view texte, RapportCompositionCanonique const &rapport);

// The composing converter of the string maps: it reports each run that changes as
// a replacement of the external text (not one-to-one, replaceable) and never calls
// the style callback. Stateless.
template <typename T>
class ConvertisseurUnicode : public MapChaines<T>::Convertisseur {
public:
    using Base = typename MapChaines<T>::Convertisseur;
    using CallbackRemplacement = typename MapChaines<T>::CallbackRemplacement;
    using CallbackStyle = typename MapChaines<T>::CallbackStyle;

    // The kind of a replacement: 0 marks the interval as replaceable.
    enum eRemplacable : int32_t {
        kRemplacable = 0,
        kNonRemplacable = 1,
    };

    ConvertisseurUnicode() = default;
    ConvertisseurUnicode(ConvertisseurUnicode const &) = default;
    ConvertisseurUnicode(ConvertisseurUnicode &&) = default;
    ConvertisseurUnicode &operator=(ConvertisseurUnicode const &) = default;
    ConvertisseurUnicode &operator=(ConvertisseurUnicode &&) = default;
    ~ConvertisseurUnicode() override = default;

    void ConvertisExterneAInterne(T const &texte, CallbackRemplacement const &rappel, CallbackStyle const &) override
    {
        ParcoursCompositionCanonique(MapChaines<T>::Traits::Texte(texte),
                                     [&rappel](int32_t debut, int32_t fin, std::u16string_view compose) {
                                         rappel({debut, fin}, ChaineN(compose), {false, true});
                                     });
    }

protected:
    void RemplaceIntervalle(uint64_t debut, uint64_t fin, ChaineN const &texte, eRemplacable sorte,
                            CallbackRemplacement const &rappel) const
    {
        rappel({static_cast<int32_t>(debut), static_cast<int32_t>(fin)}, texte, {false, sorte == kRemplacable});
    }
};

extern template class ConvertisseurUnicode<ChaineN>;
extern template class ConvertisseurUnicode<ChaineTemplateAvecAttributs<ChaineN>>;

// The composed canonical form of engine text, through the converter and a string
// map: in place (returns the string) and as a copy (the source is unchanged, and the
// copy shares its storage when nothing changes).
ChaineN &NormaliseChaineNFC(ChaineN &chaine);
ChaineN DonneChaineNormaliseeNFC(ChaineN const &chaine);

} // namespace nbk
