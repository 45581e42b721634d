#pragma once

// The rows that structure the detections list: one root per root prism, a title
// per prism section (with its counts or percentage), language groups, the
// readability indices and the truncation row of a long list. The controller
// creates the first four and decides where they go; none of them owns its
// children.

#include <unordered_map>

#include "Quorvel/detections/ElementLDD.h"

class ElementLDDRacine : public ElementLDDParent {
public:
    ElementLDDRacine(CtrlCorrecteur *ctrl, Filtre const *prisme);

    // Roots follow their prisms' order.
    bool EstAvant(ElementLDD const &autre) const override;
    ContextePerso *DonneContextePerso() override;
    ContextePerso const *DonneContextePersoConst() const override;
    Filtre const *DonneFiltre() const override;
    void DonneDetectionsTriees(std::vector<ElementLDD *> &detections) const override;
    CtrlCorrecteur *DonneCtrlCorrecteur() const override;

protected:
    CtrlCorrecteur *ctrlCorrecteur;
    Filtre const *prisme;
};

class ElementLDDTitreDeSection : public ElementLDDParent {
public:
    ElementLDDTitreDeSection(CtrlCorrecteur *ctrl, Filtre const *prisme);

    // Sections follow their prisms' order, whatever their counts.
    bool EstAvant(ElementLDD const &autre) const override;
    bool AfficheBoutonInfo() const override;
    bool AfficheCaseACocher() const override;
    bool EstNoeudDeStructure() const override;
    bool EstEntete() const override;
    bool EstTitreDeSection() const override;
    bool EstContenu() const override;
    UniChaineFormatee DonneTexteAffiche(int noTexte) const override;
    UniChaineFormatee DonneTexteAfficheAlternatif(int noTexte) const override;
    CouleurFiltre DonneCouleurSurlignes() const override;
    UniChaine DonneExplication() const override;
    Filtre const *DonneFiltre() const override;
    int DonneTypeLigne() const override;
    bool EstCoche() const override;
    // Treated while the controller does not show the prism.
    bool EstTraitee() const override;
    Reglage *DonneOptionsDeTri() const override;
    void MetsCoche(bool coche) override;
    int DonneNbTextes() const override;
    bool AffichePourcentage() const override;
    EnsembleEnfants const *DonneEnsembleEnfants() const override;
    ElementLDD *DonneRepresentant() const override;
    void DonneDetectionsTriees(std::vector<ElementLDD *> &detections) const override;
    int DonneRangTri() const override;
    int DonneEtat() override;
    // Its own state, whatever its children show.
    bool EtatSuitEnfantsVisibles() const override { return false; }
    int DonneNbATraiter(int document) override;
    int DonneNbActives(int document) override;
    int DonneNbTotal() override;
    int CompteFeuilles() override;
    CtrlCorrecteur *DonneCtrlCorrecteur() const override;
    void Invalide() override;
    void InvalideSection() override;
    void ReconstruisListeVisible() override;
    virtual void MetsRangTri(int rang);

    // The prism's unique identifier, by which the list view knows the section.
    UniChaine DonneIdPrisme() const;
    // The prism's name alone (short or full), and its count or percentage as
    // " (n)": the two halves of the displayed title.
    UniChaineFormatee DonneTitre(bool abrege) const;
    UniChaineFormatee DonneTexteNombre() const;

protected:
    UniChaineFormatee Titre(bool abrege) const;
    void VideCaches();
    // The cached count of the document, else the sum over the children (0 for
    // a hidden section), cached.
    int CompteEnCache(std::unordered_map<int32_t, int32_t> &cache, int document, int (ElementLDDParent::*somme)(int));
    // Whether the percentages are shown at all (current prism and user choice).
    bool PourcentagesDemandes() const;

    CtrlCorrecteur *ctrlCorrecteur;
    Filtre const *prisme;
    int32_t rangTri = 0;
    int32_t etat = 0;
    std::unordered_map<int32_t, int32_t> cacheNbATraiter;
    std::unordered_map<int32_t, int32_t> cacheNbActives;
    int32_t cacheNbTotal = -1;
};

class ElementLDDRegroupementLangue : public ElementLDDParent {
public:
    explicit ElementLDDRegroupementLangue(eLangue langue);

    UniChaineFormatee DonneTexteAffiche(int noTexte) const override;
    int DonneTypeLigne() const override;
    bool EstNavigable() const override;
    bool EstContenu() const override;
    bool EstEntete() const override;
    bool EstRegroupement() const override;
    bool PeutEtreAplati() const override;
    int DonneNbTextes() const override;
    eLangue DonneLangue() const override;
    int DonneRangTri() const override;
    int DonneEtat() override;
    // Its own state, whatever its children show.
    bool EtatSuitEnfantsVisibles() const override { return false; }
    void DonneDetectionsTriees(std::vector<ElementLDD *> &detections) const override;
    virtual void MetsRangTri(int rang);

protected:
    eLangue langue;
    int32_t rangTri = 0;
};

class ElementLDDIndiceLisibilite : public ElementLDD {
public:
    // The kinds of index: the product's own, Flesch, Flesch-Kincaid, Gunning fog,
    // Coleman-Liau.
    static constexpr int kNbIndices = 5;

    ElementLDDIndiceLisibilite(CtrlCorrecteur *ctrl, int indice);

    bool EstElementStatistique() const override;
    bool EstContenu() const override;
    UniChaineFormatee DonneTexteAffiche(int noTexte) const override;
    int DonneNbTextes() const override;
    int DonneRangTri() const override;
    int DonneNbATraiter(int document) override;
    int DonneNbActives(int document) override;
    int DonneNbTotal() override;

    int DonneIndice() const { return indice; }

protected:
    CtrlCorrecteur *ctrlCorrecteur;
    int32_t indice;
};

class ElementLDDTroncage : public ElementLDD {
public:
    ElementLDDTroncage() = default;

    UniChaineFormatee DonneTexteAffiche(int noTexte) const override;
    bool EstTroncage() const override;
    int DonneTypeLigne() const override;
    bool EstContenu() const override;
    int DonneNbTextes() const override;
};
