#pragma once

// A multi-word page for the tests of the lexical interface: the page generation
// is not the interface's, so the tests install a conversion that lists the words
// it was given as the page's results, counts its conversions and polls the stop
// request as the real conversion does.

#include <atomic>
#include <chrono>
#include <thread>

#include "libparlance/articles/XMLConvertisseurMultiMots.h"
#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/lexical/MotResultat.h"

namespace lexicalfactice {

class PageMultiMotsFactice : public XMLGenerateurMultiMotsImpl {
public:
    PageMultiMotsFactice(ContextePerso const &contexte, UniChaine const &texte)
        : XMLGenerateurMultiMotsImpl(const_cast<ContextePerso &>(contexte), texte)
    {
    }
    UniChaine GenereJavaScriptMiseAJourDynamique(InterfaceRovavo_MotResultat *, InterfaceRovavo *,
                                                 ParametresLien &) override
    {
        return UniChaine();
    }
    UniChaine GenereXMLContenuConnexe(InterfaceRovavo *, ParametresLien const &, bool) override { return UniChaine(); }
    // The headword, then the results' texts, "|" between them.
    UniChaine DonneXMLPartiel(eTypeContenu) override
    {
        UniChaine xml = PreteChaineRecherchee();
        for (ResultatMultiMots const &r : PreteResultats())
            xml += UniChaine(u"|") + r.PreteMonElement().PreteChaine();
        return xml;
    }
    XMLGenerateurMultiMotsImpl *Clone() const override { return new PageMultiMotsFactice(*this); }

    // Stopped by the progress context before it listed every word.
    bool interrompue = false;
    bool nonTrouve = false;
};

// Installs the conversion for the life of the object.
class ConversionFactice {
public:
    // attenteArret: the conversion waits (up to two seconds) for the stop request
    // before it lists anything.
    explicit ConversionFactice(bool attenteArret = false)
    {
        XMLConvertisseurMultiMots::MetsConversion([this, attenteArret](XMLConvertisseurMultiMots::Demande const &d) {
            ++conversions;
            auto page = std::make_unique<PageMultiMotsFactice>(d.contexte, d.texte);
            page->nonTrouve = d.nonTrouve;
            page->ProvientDeMotInconnu(d.nonTrouve);
            page->MetsASlmtDesErreursDeCasse(d.casseSeulement);
            page->MetsRechercheEclair(d.option.RechercheEclair);
            if (attenteArret) {
                commencee = true;
                auto const limite = std::chrono::steady_clock::now() + std::chrono::seconds(2);
                while (!(d.progression && d.progression->EstInterrompue()) &&
                       std::chrono::steady_clock::now() < limite)
                    std::this_thread::yield();
            }
            for (InterfaceRovavo_MotResultat const *mot : d.mots) {
                if (d.progression && d.progression->EstInterrompue()) {
                    page->interrompue = true;
                    break;
                }
                XMLGenerateurMultiMotsImpl::ResultatMultiMots r;
                r.MetsElement(XMLGenerateurMultiMotsImpl::ElementMultiMots(
                    mot->DonneLangue(), XMLGenerateurMultiMotsImpl::ktemMot, mot->ChaineMot()));
                r.MetsCardinalitay(mot->NoMot());
                page->PreteResultats().push_back(r);
            }
            return page.release();
        });
    }
    ~ConversionFactice() { XMLConvertisseurMultiMots::MetsConversion({}); }
    ConversionFactice(ConversionFactice const &) = delete;
    ConversionFactice &operator=(ConversionFactice const &) = delete;

    std::atomic<int> conversions{0};
    std::atomic<bool> commencee{false};
};

} // namespace lexicalfactice
