#pragma once

// The controller of the word family work (type 6): the family of the current
// word as groups of words, each group's members then its suppletive forms,
// for the list view. A member chosen in the list shows its definitions
// through the definitions controller the works set gives the work. GUI thread
// only.

#include <memory>

#include "Quorvel/dictionaries/CtrlDictionnaires.h"

class CtrlFamille : public CtrlDictionnaires {
public:
    // A word of the family: its long category text, read aloud with it, and
    // whether it is a suppletive form (rank 1: from the group's second list).
    struct MotResultat : CtrlDictionnaires::MotResultat {
        MotResultat() = default;
        MotResultat(std::unique_ptr<InterfaceRovavo_MotResultat> mot, UniChaine texteFamille, int rang);

        UniChaine description;
        bool suppletif = false;
        int rang = 0;
    };

    explicit CtrlFamille(IFenOuvrages *proprietaire = nullptr, CtrlDefinitionsLocutions *ctrlDefinitions = nullptr);
    ~CtrlFamille() override;

    UniChaine DonneNomOuvrage(int nombre) const override;
    UniChaine DonneNomOuvrageSelonOptions(eLangue langue, int nombre) const override;
    UniChaine DonneTitrePage(UniChaine const &vedette, bool gras) override;
    UniChaine DonneTitreOuvrage(UniChaine const &vedette, eLangue langue) override;
    QorvDefs::eTypeDictionnaire DonneTypeOuvrage() const override;
    bool RafraichisSiNecessaire() override;
    void PrepareContenu() override;
    void PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte) override;
    void MetsListeMots(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte, UniChaine const &complement,
                       int valeur) override;
    InterfaceRovavo_MotResultat const *DonneMotResultatSelectionne() const override;
    ListeGroupes const *DonneListeSpecifique() override;
    EtatAbstrait *CreeEtat() override;

    // The number of groups last built.
    std::size_t DonneNbGroupes() const { return groupes.size(); }

protected:
    // The engine's families of the current word (with their members when
    // listes is set); the count and the restricted number come back.
    virtual void DonneListeFamille(bool listes, std::list<InterfaceRovavo_ListeMotsFamille> *familles,
                                   int32_t &compte, int32_t &restreints);

private:
    ListeGroupes groupes;
    // A copy of the word last chosen in the list: the row it came from goes
    // when the list is built again.
    std::unique_ptr<InterfaceRovavo_MotResultat> motListe;
    // The count was made for the current word and nothing has changed since.
    bool compteDuMot = false;
};
