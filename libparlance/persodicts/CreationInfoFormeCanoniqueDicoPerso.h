#pragma once

// The factory of personal-dictionary entries by language number: the engine's
// bilingual entry for 6, the entry of the loaded language module for a language
// it handles (English when bit 4 is set, else French when bit 2 is), the
// unmanaged-language entry otherwise. It also makes what a store builds from its
// entries: the word records it reads from its file, and the dictionary forms its
// searches answer, per language. The controller owns one and hands it to every
// store it opens.

#include <cstdint>
#include <memory>

#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libparlance/ExportParlance.h"

namespace nbk {
class ChaineN;
} // namespace nbk

namespace rdico {

class InfoFormeCanoniqueDicoPerso;
class InfoFormeDico;
class InfoFormeDicoPerso;
class InfoFormeFlechieDicoPerso;

class LIBPARLANCE_EXPORT CreationInfoFormeCanoniqueDicoPerso {
public:
    virtual ~CreationInfoFormeCanoniqueDicoPerso();
    // True for 6 and for a language whose module is loaded.
    virtual bool EstMasqueLanguesGere(uint32_t langue) const = 0;
    virtual std::shared_ptr<InfoFormeCanoniqueDicoPerso> CreeInfoFormeCanoniqueDicoPerso(uint32_t langue) const = 0;
    // An empty word record for a language number; by default the record of an
    // empty entry of that number. Never null.
    virtual std::shared_ptr<InfoFormeDicoPerso> CreeInfoFormeDicoPerso(uint32_t langue) const;
    // The dictionary form of an entry for one language (an eLangue value, 1
    // French, 2 English) found through one of its forms, or, with ...PourFlexion,
    // through a named inflected form (null for the canonical form); empty when
    // the entry gives no form in that language. None by default.
    virtual std::shared_ptr<InfoFormeDico> CreeInfoFormeDico(uint32_t langue,
                                                             std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &entree,
                                                             nbk::ChaineN const &forme) const;
    virtual std::shared_ptr<InfoFormeDico>
    CreeInfoFormeDicoPourFlexion(uint32_t langue, std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &entree,
                                 nbk::ChaineN const &forme, InfoFormeFlechieDicoPerso const *flexion) const;
    // The recovery of misspelt words of a language (eLangue value), or null
    // (the default): the searches then accept forms only unchanged.
    virtual nbk::RecuperationForme DonneRecuperationPourLangue(uint32_t langue) const;
};

// The controller's factory: the entries, records and forms of the loaded
// language modules (LibparlanceAbs), the engine's own entries for the rest.
class LIBPARLANCE_EXPORT CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso : public CreationInfoFormeCanoniqueDicoPerso {
public:
    ~CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso() override;
    bool EstMasqueLanguesGere(uint32_t langue) const override;
    // Never null: a module that builds no entry gives the unmanaged-language one.
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> CreeInfoFormeCanoniqueDicoPerso(uint32_t langue) const override;
    std::shared_ptr<InfoFormeDicoPerso> CreeInfoFormeDicoPerso(uint32_t langue) const override;
    std::shared_ptr<InfoFormeDico> CreeInfoFormeDico(uint32_t langue,
                                                     std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &entree,
                                                     nbk::ChaineN const &forme) const override;
    std::shared_ptr<InfoFormeDico>
    CreeInfoFormeDicoPourFlexion(uint32_t langue, std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &entree,
                                 nbk::ChaineN const &forme, InfoFormeFlechieDicoPerso const *flexion) const override;
    // The recovery of the loaded module of that language.
    nbk::RecuperationForme DonneRecuperationPourLangue(uint32_t langue) const override;
};

} // namespace rdico
