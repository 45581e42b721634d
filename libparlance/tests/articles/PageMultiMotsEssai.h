#pragma once

// The multi-word page of the page's tests: the generator itself with its
// protected writers open, its headword the query given, as the converter makes it.

#include <string>

#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/tests/fixture/RenduArticle.h"

namespace pagemm {

using G = XMLGenerateurMultiMotsImpl;

inline std::string U8(UniChaine const &t)
{
    return fixture::EnUTF8Rendu(t);
}

class Page : public G {
public:
    Page(ContextePerso &contexte, UniChaine const &vedette) : G(contexte, vedette)
    {
        MetsVedette(MotHomographePourLien(nullptr, eLangue::Francais, vedette, vedette, vedette), false);
    }
    using G::AjouteFiltreDynamique;
    using G::DonneCriteresPourParametresContenu;
    using G::EnleveFiltreDynamique;
    using G::GenereElementMultiMots;
    using G::GenereFiltres;
    using G::GenereTris;
    G *Clone() const override { return new Page(*this); }

    // The XML one writer appends, alone.
    template <class F>
    std::string Seul(F &&ecris)
    {
        PreteXML() = UniChaine();
        ecris();
        return U8(PreteXML());
    }

    // A result of one element, found in the content or in the entry's title.
    void Ajoute(G::ElementMultiMots element, bool dansContenu = true)
    {
        G::ResultatMultiMots r;
        r.MetsElement(std::move(element));
        r.MetsDansContenu(dansContenu);
        PreteResultats().push_back(std::move(r));
    }
};

} // namespace pagemm
