#pragma once

// The lexical-field work (type 14): the words of the headword's lexical field
// by sense and category group, as a cloud page the engine writes and as the
// results the window's tree is filled from, with the tree's filter and the
// cloud histories (the pages reached by clicking words in the cloud, see
// HistoriquesNuage). The window reads and writes the public cloud fields
// directly.
//
// GUI thread only; the mutex only guards the deletion of the results.

#include <cstdint>
#include <memory>
#include <vector>

#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/dictionaries/FiltreListe.h"
#include "libcorekit/foundation/Fil.h"
#include "libcorekit/strings/UniChaineFormatee.h"

class ChLex;
class GroupeChLex;
class ResultatsChLex;
class SensChLex;

class CtrlChampLexical : public CtrlDictionnaires {
public:
    explicit CtrlChampLexical(IFenOuvrages *proprietaire = nullptr, CtrlDefinitionsLocutions *ctrlDefinitions = nullptr);
    ~CtrlChampLexical() override;

    UniChaine DonneNomOuvrage(int nombre) const override;
    UniChaine DonneNomOuvrageSelonOptions(eLangue langue, int nombre) const override;
    UniChaine DonneTitrePage(UniChaine const &vedette, bool gras) override;
    QorvDefs::eTypeDictionnaire DonneTypeOuvrage() const override;
    bool RafraichisSiNecessaire() override;
    void PrepareContenu() override;
    void PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte) override;
    void MetsListeMots(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte, UniChaine const &complement,
                       int valeur) override;
    InterfaceRovavo_MotResultat const *DonneMotResultatSelectionne() const override;
    EtatAbstrait *CreeEtat() override;
    void RetablisEtat(EtatAbstrait const *etat) override;
    // A click on a word of the cloud (action 0 with its "fragment"): the
    // word's page is shown and joins the current cloud history.
    bool ExecuterActionQorvdico(TypeAction action, ParametresLien const &parametres) override;

    // The results of the last refresh (the controller's; null without a
    // headword or before the first refresh). Each refresh replaces them, and
    // the generation then changes.
    ResultatsChLex *DonneResultats() const { return resultats.get(); }
    uint64_t DonneGeneration() const { return generation; }

    // The cloud page (null text without results); the sizes are not used.
    UniChaine DonneXmlChampLexical(int largeur, int hauteur);
    std::vector<UniChaine> DonneLibellesSens() const;
    // "Toutes les catégories", then the groups of the selected sense.
    std::vector<UniChaine> DonneCategoriesSens() const;
    // The words of the current cloud history that have an entry (new word
    // results, the caller's), and the position of the page shown in it.
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> DonneMotsHistorique() const;
    int DonneIndexHistorique() const { return IndexHistoriqueNavigationNuage; }
    // Shows the page at that position of the current cloud history (among
    // those DonneMotsHistorique gives); nothing outside them.
    void AfficheEntreeHistorique(int position);
    // The item's text (null: the headword's) in the case of the headword.
    void DonneTexteItemSelectionne(ChLex const *item, UniChaine &texte) const;
    static void DonneTextesItem(ChLex const &item, UniChaine &texte, UniChaine &texte2, float &score);
    static UniChaineFormatee DonneLibelleSens(SensChLex const &sens);
    static UniChaine DonneNomGroupe(GroupeChLex const &groupe);
    // The tree's filter on one word: strength, then polarity, then the text
    // (ligatures and apostrophes made plain on both sides, case ignored,
    // accents kept).
    static bool AccepteSelonFiltre(UniChaine const &texteItem, int32_t traitsValeur, int32_t traitsDegre,
                                   FiltreListe const &filtre);
    // Forgets every cloud history and saves the empty lists.
    static void EffaceHistoriquesNavigationNuage();

    bool NuageMaximisay = false;
    int32_t IndexSelectionSens = 0;
    uint32_t IdentificateurHistoriqueNavigationNuage = 0;
    int32_t IndexFiltreCategorie = 0;
    UniChaine ChaineRecherche;
    int32_t DegreRecherche = 0;
    int32_t ValeurRecherche = 0;
    int32_t IndexHistoriqueNavigationNuage = 0;

private:
    // The states of the current history that have an entry.
    std::size_t CompteEntreesHistorique() const;

    int32_t reserve = 0;
    nbk::DMutex mutex;
    std::unique_ptr<ResultatsChLex> resultats;
    uint64_t generation = 0;
    // A copy of the word chosen in the tree: the row it came from goes with
    // the next refresh.
    std::unique_ptr<InterfaceRovavo_MotResultat> motListe;
};
