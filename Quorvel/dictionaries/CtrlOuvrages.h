#pragma once

// The works set: it owns the controllers of the works a window hosts, knows
// the current one, hands a new word to all of them, records the page shown for
// the dictionaries history (as its source) and passes the works' calls on to
// the hosting window. The dictionaries window's set builds every dictionaries
// work in a fixed order, with three auxiliary definitions controllers, and
// keeps the works listed only for a while and the ordinary work to return to.
//
// GUI thread only; the temporary works are guarded by a mutex. Included
// through CtrlDictionnaires.h.

#include <memory>
#include <vector>

#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/dictionaries/CtrlEtats.h"
#include "libcorekit/foundation/Fil.h"
#include "libparlance/types/InterfaceRovavo.h"

class CtrlOuvrages : public SourceEtats, public IFenOuvrages {
public:
    // The source is what the set registers with the dictionaries history (the
    // library controller; null: the set itself, when it has a context).
    CtrlOuvrages(ContextePerso *contexte, IFenOuvrages *fenetre, IOuvrageActuelListener *ecouteur,
                 SourceEtats *source);
    CtrlOuvrages(CtrlOuvrages const &) = delete;
    CtrlOuvrages &operator=(CtrlOuvrages const &) = delete;
    ~CtrlOuvrages() override;

    // ---- SourceEtats ----
    ContextePerso const *DonneContextePerso() const override { return contexte; }
    ContextePerso *DonneContextePerso() override { return contexte; }
    EtatAbstrait *CreeEtatCourant() override;
    void OublieEtatCourant(EtatAbstrait *etat) override;

    virtual void ChoisisOuvrage(int typeOuvrage);
    virtual UniChaine DonneTitrePourType(int typeOuvrage, UniChaine const &vedette);
    virtual void PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte,
                           InterfaceRovavo_OptionRecherche const &options, bool forcer);

    // ---- IFenOuvrages, passed on to the window ----
    void PrepareNouvelleRequete(CtrlDictionnaires *ctrl) override;
    void RafraichisListeOuvrages() override;
    void OperationReservee(int a, int b, void *c) override;
    void AfficheOuvrage(CtrlDictionnaires *ctrl) override;
    void RetablisEtat(CtrlDictionnaires *ctrl, EtatAbstrait const *etat) override;
    void MemoriseEtat(CtrlDictionnaires *ctrl, EtatAbstrait *etat) override;
    void ExecuteJavaScript(CtrlDictionnaires *ctrl, UniChaine const &script) override;
    bool TraiteLienInterne(CtrlDictionnaires *ctrl, TypeAction action, ParametresLien const &parametres,
                           ObjetMonoplateforme *source) override;

    // Chooses the work, showing its earlier page for the same word when the
    // history holds one.
    void ChangeOuvrage(int typeOuvrage);
    // Shows a state in its work (a state of no work is ignored).
    void RetablisEtat(EtatAbstrait const *etat);

    // The work shown; null only in a set without works.
    virtual CtrlDictionnaires *DonneOuvrageCourant() const { return courant; }
    // The works, in the order the list of works shows them.
    std::vector<CtrlDictionnaires *> const &DonneListe() const { return liste; }
    IOuvrageActuelListener *DonneEcouteur() const { return ecouteur; }
    bool EnregistrementArrete() const { return enregistrementArrete; }
    void MetsVarianteContenuOuvrages(XMLGenerateurOuvrage::VarianteContenu const &v) { variante = v; }
    ContextePerso *DonneContexte() const { return contexte; }

protected:
    // Takes the work over and adds it to the list.
    void AjouteOuvrage(CtrlDictionnaires *ctrl);
    CtrlDictionnaires *PremierOuvrageDeType(int typeOuvrage) const;
    void MetsOuvrageCourant(CtrlDictionnaires *ctrl) { courant = ctrl; }

    ContextePerso *contexte;
    std::unique_ptr<InterfaceRovavoImpl> interface;
    // The list shown; a test set may fill it with works it keeps itself.
    std::vector<CtrlDictionnaires *> liste;

private:
    CtrlDictionnaires *courant = nullptr;
    std::vector<std::unique_ptr<CtrlDictionnaires>> possedes;
    IFenOuvrages *fenetre;
    IOuvrageActuelListener *ecouteur;
    XMLGenerateurOuvrage::VarianteContenu variante;
    bool enregistrementArrete = false;
    SourceEtats *source;
};

// The works set of the dictionaries window.
class CtrlOuvragesDictionnaires : public CtrlOuvrages {
public:
    // Without a personal context the set builds no work (a test set fills the
    // list itself).
    explicit CtrlOuvragesDictionnaires(ContextePerso *contexte = nullptr, IFenOuvrages *fenetre = nullptr,
                                       IOuvrageActuelListener *ecouteur = nullptr, SourceEtats *source = nullptr);
    ~CtrlOuvragesDictionnaires() override;

    void ChoisisOuvrage(int typeOuvrage) override;
    UniChaine DonneTitrePourType(int typeOuvrage, UniChaine const &vedette) override;
    void PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte,
                   InterfaceRovavo_OptionRecherche const &options, bool forcer) override;

    // The first work of that type; null when none.
    virtual CtrlDictionnaires *DonneCtrlOuvrage(int typeOuvrage) const;
    // The current work's type; -1 when none is current.
    virtual int DonneTypeOuvrageCourant() const;
    int DonneNoSelectionOuvrage(int typeOuvrage) const;
    int DonneTypeOuvrageEffectif() const;
    void MetsOptionAffichageOuvrages(int langue);
    UniChaine DonneNomOuvragePourType(int typeOuvrage) const;
    // Whether the list of works shows the work.
    virtual bool EstOuvrageListe(CtrlDictionnaires const *ctrl) const;
    // The works' summaries for the word (null: the current one).
    virtual void MetsAJourResumes(InterfaceRovavo_MotResultat const *mot);
    void RetourneOuvrageMemorise(bool forcer);

    CtrlDefinitionsLocutions *DonneDefinitionsBulle() const { return definitionsBulle.get(); }
    CtrlDefinitionsLocutions *DonneDefinitionsSecondaires() const { return definitionsSecondaires.get(); }
    CtrlDefinitionsLocutions *DonneDefinitionsSynonymes() const { return definitionsSynonymes.get(); }
    int DonneTypeOuvrageMemorise() const { return typeMemorise; }
    int DonneOptionAffichage() const { return langueAffichage; }
    std::vector<CtrlDictionnaires *> DonneOuvragesTemporaires() const;

    // The work type a summary of the dictionaries stands for (0: none).
    static int TypeOuvragePourResume(int typeResume, bool avecIllustrations);

private:
    void RetireTemporaires(bool sauf);

    int langueAffichage = 0;
    std::vector<CtrlDictionnaires *> temporaires;
    int typeMemorise = 0;
    std::unique_ptr<CtrlDefinitionsLocutions> definitionsBulle;
    std::unique_ptr<CtrlDefinitionsLocutions> definitionsSynonymes;
    std::unique_ptr<CtrlDefinitionsLocutions> definitionsSecondaires;
    bool avecIllustrations = false;
    mutable nbk::DMutex mutex;
};
