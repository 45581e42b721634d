#pragma once

// The combinations work: the words that combine with the headword, from the
// co-occurrences of the staged corpora, by sense and group, each with its
// strength, marks, translations, definitions and quotations. The user filters
// them by text, strength and polarity, crosses them with another word's
// combinations, sorts them and opens a collocate or a translation. The window
// of the work keeps the engine's combinations in its rows: it reads them only
// while DonneGenerationResultats is the one it filled its tree from.
//
// GUI thread only, but for the filter field's search, which runs as search as
// you type does and answers the receiver on the GUI thread.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/dictionaries/RechercheALaFrappe.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/InterfaceRovavo.h"

class CombiAffichee;
class OptionsXSL;
class ResultatsCombis;
class TraductionCombiAffichee;
struct EtatAbstrait;

// The filter of the combinations list: the text, the strength and polarity
// masks, and the scope of the text (0 both texts of a combination, 1 its text,
// 2 its translations, 3 only the combinations with a crossed counterpart). The
// scope never makes a filter non-empty.
struct FiltreCombi {
    UniChaine texte;
    int32_t DegreRecherche = 0;
    int32_t ValeurRecherche = 0;
    int32_t modeRecherche = 0;

    bool EstVide() const { return texte.EstVide() && DegreRecherche == 0 && ValeurRecherche == 0; }
};

class CtrlCombinatoire : public CtrlDictionnaires {
public:
    // The sort criteria of ComparePourTri.
    enum eCritereTri : int32_t {
        kTriTexte = 2,
        kTriScore = 3,
        kTriTraduction = 4,
        kTriForceCroisee = 5,
        kTriDifference = 6,
        kTriTexteCroise = 7,
    };

    explicit CtrlCombinatoire(IFenOuvrages *proprietaire = nullptr,
                              CtrlDefinitionsLocutions *ctrlDefinitions = nullptr);
    ~CtrlCombinatoire() override;

    UniChaine DonneNomOuvrage(int nombre) const override;
    UniChaine DonneNomOuvrageSelonOptions(eLangue langue, int nombre) const override;
    UniChaine DonneTitrePage(UniChaine const &vedette, bool gras) override;
    QorvDefs::eTypeDictionnaire DonneTypeOuvrage() const override;
    bool RafraichisSiNecessaire() override;
    void PrepareContenu() override;
    void PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte) override;
    void Reinitialise() override;
    EtatAbstrait *CreeEtat() override;
    void RetablisEtat(EtatAbstrait const *etat) override;
    EtatAbstrait *CreeEtatPourLien(ParametresLien const &parametres) override;

    // ---- For the combinations window ----
    // The current results (the controller's), null before the first refresh.
    ResultatsCombis *DonneResultats() const { return resultats.get(); }
    // Changes whenever the results or their crossed counterparts are replaced:
    // the engine objects of an older generation are freed.
    uint64_t DonneGenerationResultats() const { return generation; }

    void MetsReceveur(ReceveurRechercheALaFrappe *r) { receveur = r; }
    // Propositions of words for the crossing field (at most ten, the typed text
    // itself left out); the running search is cancelled first.
    void LanceRechercheFiltre(UniChaine const &texte, InterfaceRovavo::OptionProposition options);
    void AnnuleRechercheFiltre();
    // Crossing with the best word for the text (kept when it is already the
    // crossing word), or with the given word (ownership passes; null: none).
    void ChangeModeRecherche(UniChaine const &texte);
    void MetsMotCroisement(InterfaceRovavo_MotResultat *mot);
    InterfaceRovavo_MotResultat const *DonneMotCroisement() const { return motCroisement.get(); }

    int ComparePourTri(CombiAffichee *a, CombiAffichee *b, int critere, int ordre) const;
    bool AccepteCombi(CombiAffichee *item, FiltreCombi filtre) const;
    UniChaine DonneTitreCroisement(int nombre) const;
    UniChaine DonneLibelleAffichageTraductions() const;
    UniChaine DonneTexteCombiSelectionnee(CombiAffichee const *item) const;
    UniChaine DonneTexteCombi(CombiAffichee const *item) const;
    UniChaine DonneTexteCombiCroisee(CombiAffichee const *item) const;
    UniChaine DonneMarquesCombi(CombiAffichee const *item) const;
    float DonneForceCombi(CombiAffichee const *item) const;
    // The collocate text of the combination: empty without a collocate.
    UniChaine DonneTexteCollocatif(CombiAffichee const *item) const;
    UniChaine DonneTexteTriMot(InterfaceRovavo_MotResultat const *mot) const;
    void DonneDefinitionCollocatif(CombiAffichee const *item, UniChaine &texte) const;
    // The collocate's own definitions, for a combination no locution holds
    // (the text is left as it is without them).
    void DonneDefinitionsDuCollocatif(CombiAffichee const *item, UniChaine &texte) const;
    void DonneContenuDefinitionTraduction(CombiAffichee const *item, UniChaine &texte) const;
    void DonneCitationsCombi(CombiAffichee *item, UniChaine &texte) const;
    bool DonneCitationsTraduction(TraductionCombiAffichee const *traduction, UniChaine &texte) const;
    // The word to open on a double click (the controller's), or null.
    InterfaceRovavo_MotResultat const *DonneMotCollocatifAOuvrir(CombiAffichee const *item);
    InterfaceRovavo_MotResultat const *DonneMotTraduction(CombiAffichee const *item, int32_t &numero);
    bool TesteCombi(CombiAffichee const *item) const;
    InterfaceRovavo_MotResultat const *DonneMotCombi(CombiAffichee const *item);
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> const &DonneMotsTraductions(CombiAffichee const *item);

    // The XSL options of the panes, from the engine preferences.
    OptionsXSL DonneOptionsPanneaux() const;

    UniChaine ChaineRecherche;
    int32_t DegreRecherche = 0;
    int32_t ValeurRecherche = 0;
    int32_t ModeRecherche = 0;
    int32_t NoCombi = 0;

private:
    void RemplaceResultats(ResultatsCombis *nouveaux);
    void Croise();
    // The two texts a filter reads of a combination, spelt out and with one
    // apostrophe: made once per combination of the current results, since
    // every keystroke reads them all again.
    std::pair<UniChaine, UniChaine> const &TextesNormalises(CombiAffichee const *item) const;

    int32_t reserve = 0;
    std::unique_ptr<ResultatsCombis> resultats;
    std::unique_ptr<InterfaceRovavo_MotResultat> motAOuvrir;
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> motsTraductions;
    std::unique_ptr<InterfaceRovavo_MotResultat> motCroisement;
    ReceveurRechercheALaFrappe *receveur = nullptr;
    std::shared_ptr<RechercheALaFrappeAsync> rechercheEnCours;
    uint64_t generation = 0;
    mutable std::unordered_map<CombiAffichee const *, std::pair<UniChaine, UniChaine>> textesNormalises;
};
