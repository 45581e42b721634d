#pragma once

// What the profile tests need around a profile: a small lexicon of word results
// found again by their encoded fragment (installed as the lexical interface every
// CreeInstance makes), the words of a text that name them, a dictionary search
// and a corrector controller that find them by number, a temporary personal files
// folder, and a recorder of the alerts shown to the user.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include <gmock/gmock.h>

#include "libcorekit/settings/DAlerteInfo.h"
#include "libparlance/tests/fixture/FauxCtrlCorr.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/text/InterfaceRechercheDico.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FauxMoteur.h"
#include "libparlance/tests/fixture/FormeDicoNeutre.h"
#include "libparlance/tests/fixture/InterfaceRovavoFixture.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"
#include "libparlance/types/IdMot.h"

namespace essai_profil {

struct EntreeMot {
    UniChaine fragment;
    nbk::ChaineN dico;
    int32_t no = 0;
    UniChaine forme;
    UniChaine categ;
};

class MotTu : public fixture::MotResultatNeutre {
public:
    explicit MotTu(EntreeMot e, bool vide = false) : entree(std::move(e)), vide(vide) {}

    UniChaine ChaineMot() const override { return entree.forme; }
    UniChaine FormeCanonique() const override { return entree.forme; }
    UniChaine const &ChaineCateg() const override { return entree.categ; }
    nbk::ChaineN IdentDico() const override { return entree.dico; }
    int32_t NoMot() const override { return entree.no; }
    UniChaine DonneFragmentEncoday(bool) const override { return entree.fragment; }
    UniChaine DonneClePrimaire(eTypClePrimaireMotResultat type) const override
    {
        return UniChaine(type == kClePrimaireMot ? u"mot:" : u"flex:") + entree.forme;
    }
    InterfaceRovavo_MotResultat *Clone() const override { return new MotTu(*this); }
    bool EstVide() const override { return vide; }

    EntreeMot entree;
    bool vide;
};

// French and English words; "FR:zero" has word number 0.
inline std::vector<EntreeMot> LexiqueProfil()
{
    return {
        {u"FR:chat", u"DFR", 101, u"chat", u"n.m."},
        {u"FR:chien", u"DFR", 102, u"chien", u"n.m."},
        {u"FR:Chien", u"DFR", 110, u"Chien", u"n.pr."},
        {u"FR:pallier", u"DFR", 103, u"pallier", u"v.tr."},
        {u"FR:éléphant", u"DFR", 104, u"éléphant", u"n.m."},
        {u"FR:zero", u"DFR", 0, u"zéro", u"n.m."},
        {u"EN:colour", u"DEN", 201, u"colour", u"n."},
        {u"EN:use", u"DEN", 204, u"use", u"v."},
    };
}

// Finds a word by its fragment; "VIDE" gives an empty word result, an unknown
// fragment null.
class RovavoProfil : public fixture::InterfaceRovavoNeutre {
public:
    explicit RovavoProfil(std::vector<EntreeMot> const &entrees = LexiqueProfil())
    {
        for (EntreeMot const &e : entrees)
            lexique.emplace(e.fragment.Texte(), e);
    }
    InterfaceRovavo_MotResultat *MotResultatAvecFragmentEncoday(UniChaine const &fragment, UniChaine *, bool,
                                                                bool) override
    {
        if (fragment == UniChaine(u"VIDE"))
            return new MotTu(EntreeMot{}, true);
        auto const it = lexique.find(fragment.Texte());
        return it == lexique.end() ? nullptr : new MotTu(it->second);
    }
    std::map<std::u16string, EntreeMot> lexique;
};

// A word result of the lexicon, owned.
inline std::unique_ptr<InterfaceRovavo_MotResultat const> Mot(char16_t const *fragment)
{
    for (EntreeMot const &e : LexiqueProfil())
        if (e.fragment == UniChaine(fragment))
            return std::make_unique<MotTu>(e);
    return nullptr;
}

// Every lexical interface made while it lives is a RovavoProfil.
class LexiqueInstalle {
public:
    LexiqueInstalle()
    {
        InterfaceRovavo::MetsFabriqueInstance([this](ContextePerso const &) -> InterfaceRovavo * {
            ++creations;
            return new RovavoProfil();
        });
    }
    LexiqueInstalle(LexiqueInstalle const &) = delete;
    LexiqueInstalle &operator=(LexiqueInstalle const &) = delete;
    ~LexiqueInstalle() { InterfaceRovavo::MetsFabriqueInstance(nullptr); }

    int creations = 0;
};

// A word of a text, with its identity and whether it may be silenced.
class InfoMotTu : public InfoMot {
public:
    InfoMotTu(IdMot id, bool taisable) : id(std::move(id)), taisable(taisable) {}
    eLangue DonneLangue() const override { return eLangue::Francais; }
    void DonneIdentDicoEtNoMot(IdMot &resultat, bool) const override { resultat = id; }
    bool EstMotPourPrismeMots(bool) const override { return false; }
    int DonneTypeLexical() const override { return 0; }
    void DonneEtymologies(std::vector<Etymologie> &, bool) const override {}
    MotPourPrismeMots *CreeMotPourPrismeMots(bool) const override { return nullptr; }
    bool EstTaisable(ContextePerso const &) const override { return taisable; }

    IdMot id;
    bool taisable;
};

// The French dictionary "DFR" of the lexicon, searched by word number.
class DicoProfil : public rdico::InterfaceRechercheDico {
public:
    using Options = rdico::InterfaceRechercheDico::TableOptions;

    nbk::ChaineN DonneIdentDico() const override { return nbk::ChaineN(u"DFR"); }
    uint32_t DonneMasqueLangues() const override { return 2; }
    void DonneMotPourNos(nbk::ListeT<unsigned int> const &nos, nbk::ListeT<rdico::ListeInfoFormes> &formes,
                         rdico::InterfaceRechercheDicoStructure *, rdico::DelegueInterruptionRecherche *) override
    {
        for (std::size_t i = 0; i < nos.Taille(); ++i) {
            rdico::ListeInfoFormes liste;
            for (EntreeMot const &e : LexiqueProfil())
                if (e.dico == nbk::ChaineN(u"DFR") && static_cast<unsigned>(e.no) == nos[i])
                    liste.Ajoute(std::make_shared<fixture::FormeDicoNeutre>(nbk::ChaineN(e.forme.Texte()),
                                                                            static_cast<unsigned>(e.no)));
            formes.Ajoute(std::move(liste));
        }
    }
    void DonneMots(nbk::ChaineN const &texte, Options const &, rdico::ListeInfoFormes &resultats,
                   rdico::DelegueInterruptionRecherche *) override
    {
        for (EntreeMot const &e : LexiqueProfil())
            if (e.dico == nbk::ChaineN(u"DFR") && nbk::ChaineN(e.forme.Texte()) == texte)
                resultats.Ajoute(std::make_shared<fixture::FormeDicoNeutre>(texte, static_cast<unsigned>(e.no)));
    }
    void DonneMotsCommencant(nbk::ChaineN const &, Options const &, rdico::ListeInfoFormes &,
                             rdico::DelegueInterruptionRecherche *) override
    {
    }
    void DonneMotsAvecJoker(nbk::ChaineN const &, Options const &, rdico::ListeInfoFormes &,
                            rdico::DelegueInterruptionRecherche *) override
    {
    }
    void DonneMotsAnagrammes(nbk::ChaineN const &, Options const &, rdico::ListeInfoFormes &,
                             rdico::DelegueInterruptionRecherche *) override
    {
    }
    IndexRechercheAvancee *PrendsIndexRechercheAvancee() override { return nullptr; }
    void RelacheIndexRechercheAvancee(IndexRechercheAvancee *) override {}
};

// The controller's lexical interface turns a form into the lexicon's word of that
// number.
class RovavoCtrl : public fixture::InterfaceRovavoFixtureFR {
public:
    explicit RovavoCtrl(ContextePerso const &contexte) : InterfaceRovavoFixtureFR(contexte, nullptr) {}
    InterfaceRovavo_MotResultat *CreeMotResultatPourForme(std::shared_ptr<rdico::InfoFormeDico> const &forme,
                                                          uint32_t, nbk::ChaineN const &) override
    {
        ++demandes;
        for (EntreeMot const &e : LexiqueProfil())
            if (forme && static_cast<unsigned>(e.no) == forme->DonneNoMot())
                return new MotTu(e);
        return nullptr;
    }
    int demandes = 0;
};

class CtrlCorrProfil : public fixture::FauxCtrlCorr {
public:
    explicit CtrlCorrProfil(ContextePerso const &contexte) : fixture::FauxCtrlCorr(contexte), rovavo(contexte) {}
    InterfaceRovavoImpl *DonneInterfaceRovavo() const override { return &rovavo; }
    mutable RovavoCtrl rovavo;
};

// A temporary personal files folder, given to the engine through the installed
// services for the life of the object.
class DossierPerso {
public:
    DossierPerso()
    {
        using ::testing::Return;
        EmplacementFichiers::OublieDossiersCalcules();
        ON_CALL(services, DonneDossierDonneesItinerant()).WillByDefault(Return(UniChemin(UniChaine(Chemin()))));
    }
    DossierPerso(DossierPerso const &) = delete;
    DossierPerso &operator=(DossierPerso const &) = delete;
    ~DossierPerso() { EmplacementFichiers::OublieDossiersCalcules(); }

    QString Chemin(QString const &nom = QString()) const { return nom.isEmpty() ? dossier.path() : dossier.filePath(nom); }

    QTemporaryDir dossier;
    ::testing::NiceMock<fixture::ServicesExternesFake> services;
    fixture::ServicesInstalles installes{&services};
};

// Records every alert shown while it lives.
class AlertesEnregistrees : public DAlerteDeleguay {
public:
    AlertesEnregistrees() { DAlerteDeleguay::MetsDAlerteDeleguay(this); }
    AlertesEnregistrees(AlertesEnregistrees const &) = delete;
    AlertesEnregistrees &operator=(AlertesEnregistrees const &) = delete;
    ~AlertesEnregistrees() override { DAlerteDeleguay::MetsDAlerteDeleguay(nullptr); }
    int TraiteDAlerte(DAlerteInfo const &alerte) override
    {
        alertes.push_back(alerte);
        return 0;
    }
    int TraiteDAlerteRappel(DAlerteInfo const &alerte, UniChaine const &) override { return TraiteDAlerte(alerte); }

    std::vector<DAlerteInfo> alertes;
};

// The fixture context with a real settings catalogue (the profile reads the
// hidden-alerts path there) and a search manager holding the dictionary "DFR".
class ContexteProfil : public ::testing::NiceMock<fixture::ContextePersoFake> {
public:
    ContexteProfil()
    {
        using ::testing::Const;
        using ::testing::ReturnRef;
        ON_CALL(Const(*this), DonneReglagesLing()).WillByDefault(ReturnRef(catalogue));
        ON_CALL(*this, DonneReglagesLing()).WillByDefault(ReturnRef(catalogue));
        ON_CALL(Const(*this), DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
        ON_CALL(*this, DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
        gestionnaire.Ajoute(std::make_shared<DicoProfil>());
    }

    ReglagesLing catalogue{*this};
    rdico::GestionnaireRechercheDico gestionnaire;
};

} // namespace essai_profil
