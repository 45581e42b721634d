#pragma once

// The lexical interface of an installation without any language module: every
// language-dependent operation answers with nothing (null, false, an empty
// list), and the engine's own look-ups find nothing since no dictionary is
// there, so that the rest of the program works unchanged.

#include "libparlance/ExportParlance.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"

class LIBPARLANCE_EXPORT InterfaceRovavoSansLangue : public InterfaceRovavoImpl {
public:
    explicit InterfaceRovavoSansLangue(ContextePerso const &contexte) : InterfaceRovavoImpl(contexte, nullptr) {}
    ~InterfaceRovavoSansLangue() override;

    // 3: no word is classified.
    int32_t DonneClasseMot(InterfaceRovavo_MotResultat const *) override { return 3; }
    InterfaceRovavo_MotResultat *CreeMotResultatPourForme(std::shared_ptr<rdico::InfoFormeDico> const &, uint32_t,
                                                          nbk::ChaineN const &) override
    {
        return nullptr;
    }
    InterfaceRovavo *DonneInterfaceRovavoPourLangue(eLangue) override { return nullptr; }
    InterfaceRovavo_MotResultat *MotResultatAvecFragmentEncoday(UniChaine const &, UniChaine *, bool,
                                                                bool) override
    {
        return nullptr;
    }
    void DonneChainesPourHomographes(InterfaceRovavo_MotResultat const &, std::set<UniChaine> &) override {}
    InterfaceRovavo_MotResultat *DonneMotResultatPourNoMot(int, eLangue, bool, bool) override { return nullptr; }
    void PrepareMotResultat(InterfaceRovavo_MotResultat *) override {}
    UniChaine DonneChaineMotPourNoMot(int, eLangue) override { return UniChaine(); }
    UniChaine DonneChaineCategPourNoMot(int, eLangue, bool *) override { return UniChaine(); }
    void DonneListeHomographes(InterfaceRovavo_MotResultat const &, UniChaine const &,
                               std::list<InterfaceRovavo_MotResultat *> &, bool, uint32_t) override
    {
    }

    // No language, no combinations, families or written forms.
    using InterfaceRovavoImpl::DonneListeHomographes;
    ResultatsChLex *DonneChampLexical(InterfaceRovavo_MotResultat *) override { return nullptr; }
    std::unique_ptr<ResultatsChLexPourRecherche> DonneChampLexicalPourRecherche(InterfaceRovavo_MotResultat *) override;
    ResultatsCombis *DonneCombis(InterfaceRovavo_MotResultat *) override { return nullptr; }
    int32_t DonneNbChampLexical(InterfaceRovavo_MotResultat *, int32_t *) override { return 0; }
    int32_t DonneNbCitations(InterfaceRovavo_MotResultat *, int32_t *) override { return 0; }
    int32_t DonneNbCombis(InterfaceRovavo_MotResultat *, int32_t *) override { return 0; }
    void MetsPrefsOuvrageConseillees(InterfaceRovavo_MotResultat const *, PreferencesOuvrage &) override {}
    void MetsPrefsDefinitionConseillees(InterfaceRovavo_MotResultat const *, PreferencesDefinition &) override {}
    std::set<nbk::ChaineN> DonneListeGraphiesPourMot(InterfaceRovavo_MotResultat const *) override { return {}; }
};
