#pragma once

// Rows that gather detections: groups of identical cases (one row for the
// detections of one prism that share a grouping key, with their count), and the
// statistic rows of the words prism (one per word) and of the etymology prism
// (one per language of origin). The controller keeps them in its maps; they own
// none of their children.

#include <cstdint>

#include "Quorvel/detections/ElementLDD.h"
#include "libparlance/results/AccumulateurMotsPourPrismeMots.h"

class Detection;

class DetectionMultiple : public ElementLDDParent {
public:
    explicit DetectionMultiple(int etatGroupe);

    bool EstAvant(ElementLDD const &autre) const override;
    // Memoised: see ElementLDD::DonneVersionTextes.
    void ComposeTexte(UniChaineFormatee &texte, std::list<UniChaineFormatee> &lignes, int &choix) const override;
    bool DonneVersionTextes(VersionTextes &version) const override;
    int DonneNbEnfantsPourTexte() const override;
    int DonneNbTextes() const override;
    // A group met with one member only stands for it (0 children shown).
    int DonneNbEnfants() override;
    eLangue DonneLangue() const override;
    int DonneRangTri() const override;
    Souligne *DonneSouligne() const override;
    ElementLDD *DonneElementEffectif() override;
    // A group counts as one detection.
    int DonneNbATraiter(int document) override;
    int DonneNbActives(int document) override;
    int CompteFeuilles() override;
    void AjouteEnfant(ElementLDD *enfant) override;
    virtual bool IgnoreIndividuellement() const;

    // The representative is shown in the group's place.
    bool AfficheRepresentant() const;
    int DonneEtatGroupe() const { return etatGroupe; }
    void MetsEtatGroupe(int etat) { etatGroupe = etat; }
    bool ADejaEuPlusieursEnfants() const { return aDejaEuPlusieursEnfants; }

protected:
    void ComposeTexteFrais(UniChaineFormatee &texte, std::list<UniChaineFormatee> &lignes, int &choix) const override;
    Detection *RepresentantDetection() const;
    // The alphabetical rule of groups of alphabetically sorted prisms; 0 when
    // it does not apply or does not decide.
    int CompareAlphabetiqueSiTrie(ElementLDD const &autre) const;
    int OrdreDuPrisme() const;

    int32_t etatGroupe;
    bool aDejaEuPlusieursEnfants = false;
};

class DetectionMultipleIgnoreIndividuellement : public DetectionMultiple {
public:
    DetectionMultipleIgnoreIndividuellement();
    bool IgnoreIndividuellement() const override;
};

class DetectionMultipleScore : public DetectionMultiple {
public:
    DetectionMultipleScore(int etatGroupe, float score);
    bool EstAvant(ElementLDD const &autre) const override;
    float DonneScore() const { return score; }

protected:
    float score;
};

class NoeudMotOuLangueEtymo : public ElementLDDParent {
public:
    NoeudMotOuLangueEtymo(CtrlCorrecteur *ctrl, Filtre const *prisme, int selectionne);

    bool EstAvant(ElementLDD const &autre) const override;
    bool EstElementStatistique() const override;
    bool EstNoeudDeStructure() const override;
    int DonneNbTextes() const override;
    CtrlCorrecteur *DonneCtrlCorrecteur() const override;
    ElementLDD *DonneRepresentant() const override;
    void DonneDetectionsTriees(std::vector<ElementLDD *> &detections) const override;
    Filtre const *DonneFiltre() const override;

    virtual UniChaineFormatee DonneTexteNombre();
    virtual int EstSelectionne() const;
    virtual void MetsSelectionne(int valeur);

protected:
    CtrlCorrecteur *ctrlCorrecteur;
    Filtre const *prisme;
    int32_t selectionne;
};

class NoeudLangueEtymo : public NoeudMotOuLangueEtymo {
public:
    NoeudLangueEtymo(CtrlCorrecteur *ctrl, Filtre const *prisme, int selectionne, uint16_t codeOrigine);

    UniChaineFormatee DonneTexteAffiche(int noTexte) const override;
    uint16_t DonneCodeOrigine() const { return codeOrigine; }

protected:
    uint16_t codeOrigine;
};

class NoeudPrismeMots : public NoeudMotOuLangueEtymo {
public:
    NoeudPrismeMots(CtrlCorrecteur *ctrl, Filtre const *prisme, int selectionne, sMotPourPrismeMots const &mot);

    // In the words prism's category order, categories first (by the locale's
    // collation); then the order of word nodes.
    bool EstAvant(ElementLDD const &autre) const override;
    // Text 0: the word and its category, from the engine's word result (empty
    // without one); text 1: the count.
    UniChaineFormatee DonneTexteAffiche(int noTexte) const override;
    sMotPourPrismeMots const *DonneMotPrismeMots() const { return &mot; }

protected:
    sMotPourPrismeMots mot;
};
