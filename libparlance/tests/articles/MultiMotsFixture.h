#pragma once

// Fakes for the tests of the multi-word search: query words placed in the query,
// a lexical interface answering from tables that a test fills, and a page maker
// installed for the life of a test.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/articles/XMLConvertisseurMultiMots.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace multimots {

// A word of the query: its text, its number and the stretch [debut, fin) of the
// query it covers.
class Mot : public fixture::MotResultatImplNeutre {
public:
    Mot(char16_t const *texte, int32_t noMot, int16_t debut, int16_t fin, eLangue langue = eLangue::Anglais,
        uint32_t masque = 0, char16_t const *ident = nullptr)
        : MotResultatImplNeutre(UniChaine(texte), UniChaine(), UniChaine(u"n."), UniChaine(), 1, {}, 0, 0, masque, 0,
                                debut, fin, noMot, noMot, kMotResNormal,
                                nbk::ChaineN(ident ? ident : (langue == eLangue::Francais ? u"FR" : u"EN")), nullptr),
          langue(langue)
    {
    }
    InterfaceRovavo_MotResultat *Clone() const override { return new Mot(*this); }
    eLangue DonneLangue() const override { return langue; }
    typeMotRes DonneTypeMot() const override { return typeMot ? *typeMot : MotResultatImplNeutre::DonneTypeMot(); }
    UniChaine DonneFragmentEncoday(bool) const override { return UniChaine(u"frag:") + ChaineMot(); }
    int32_t DonneFreqTotaleDuMot() const override { return frequence; }
    bool VientDeDicoPerso() const override { return perso; }
    bool EstCensurable() const override { return censurable; }
    bool EstPrefixe() const override { return prefixe; }
    int32_t DonneCategCombi() const override { return categCombi; }
    UniChaine ChaineCategAuLong() const override { return UniChaine(u"nom"); }
    bool AcceptePourRechercheMultimot() const override { return accepte && NoMot() != 0; }
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> Traductions(eLangue cible,
                                                                         InterfaceRovavo *) const override
    {
        std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> r;
        for (Mot const &t : traductions)
            if (t.DonneLangue() == cible)
                r.emplace_back(t.Clone());
        return r;
    }

    eLangue langue;
    int32_t frequence = 0;
    bool perso = false;
    bool censurable = false;
    bool prefixe = false;
    bool accepte = true;
    int32_t categCombi = 5;
    std::vector<Mot> traductions;
    std::optional<typeMotRes> typeMot;
};

// A lexical interface whose module operations answer from tables.
class Interface : public InterfaceRovavoImpl {
public:
    explicit Interface(ContextePerso const &contexte) : InterfaceRovavoImpl(contexte, nullptr) {}

    InterfaceRovavo_MotResultat *CreeMotResultatPourForme(std::shared_ptr<rdico::InfoFormeDico> const &, uint32_t,
                                                          nbk::ChaineN const &) override
    {
        return nullptr;
    }
    InterfaceRovavo *DonneInterfaceRovavoPourLangue(eLangue) override { return this; }
    void DonneChainesPourHomographes(InterfaceRovavo_MotResultat const &, std::set<UniChaine> &) override {}
    InterfaceRovavo_MotResultat *DonneMotResultatPourNoMot(int noMot, eLangue, bool, bool) override
    {
        auto it = motsParNumero.find(noMot);
        return it == motsParNumero.end() ? nullptr : it->second.Clone();
    }
    void PrepareMotResultat(InterfaceRovavo_MotResultat *) override {}
    UniChaine DonneChaineMotPourNoMot(int, eLangue) override { return UniChaine(); }
    UniChaine DonneChaineCategPourNoMot(int, eLangue, bool *) override { return UniChaine(); }
    int32_t DonneClasseMot(InterfaceRovavo_MotResultat const *) override { return 0; }

    UniChaine DonneResumePourMotEtOuvrage(InterfaceRovavo_MotResultat const *mot, unsigned int type,
                                          unsigned short) override
    {
        ++resumesDemandes;
        typesResume.insert(type);
        auto it = resumes.find(mot->NoMot());
        return it == resumes.end() ? UniChaine() : it->second;
    }

    std::map<int32_t, UniChaine> resumes;
    std::map<int32_t, Mot> motsParNumero;
    int resumesDemandes = 0;
    std::set<unsigned> typesResume;
};

// The page the tests read: the results and what the converter set.
class Page : public XMLGenerateurMultiMotsImpl {
public:
    using XMLGenerateurMultiMotsImpl::XMLGenerateurMultiMotsImpl;
    UniChaine GenereJavaScriptMiseAJourDynamique(InterfaceRovavo_MotResultat *, InterfaceRovavo *,
                                                 ParametresLien &) override
    {
        return UniChaine();
    }
    UniChaine GenereXMLContenuConnexe(InterfaceRovavo *, ParametresLien const &, bool) override { return UniChaine(); }
    UniChaine DonneXMLPartiel(eTypeContenu) override { return UniChaine(); }
    XMLGenerateurMultiMotsImpl *Clone() const override { return new Page(*this); }
};

// Installs the page maker and the engine's conversion for the life of the object.
class StPagesFactices {
public:
    StPagesFactices()
    {
        XMLConvertisseurMultiMots::MetsFabriquePage(
            [](ContextePerso &contexte, UniChaine const &requete) { return new Page(contexte, requete); });
        XMLConvertisseurMultiMots::MetsConversion(&XMLConvertisseurMultiMots::ConversionMoteur);
    }
    ~StPagesFactices()
    {
        XMLConvertisseurMultiMots::MetsFabriquePage({});
        XMLConvertisseurMultiMots::MetsConversion({});
    }
    StPagesFactices(StPagesFactices const &) = delete;
    StPagesFactices &operator=(StPagesFactices const &) = delete;
};

} // namespace multimots
