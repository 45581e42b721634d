#pragma once

// The inconsistent spellings of the detections list: one row per set of
// spelling variants used in the text, one row per variant used, one row per
// occurrence of that variant. The set finds its majority variant, has the
// sentences mark the other variants' occurrences, and carries the state of the
// whole inconsistency (to treat, uniform, ignored). Sentence displays own the
// occurrences; the controller keeps the set and variant rows.

#include <cstdint>
#include <map>

#include "Quorvel/detections/ElementLDD.h"

class JeuDeVariantes;
class Variante;
class DetectionVariante;

// Variants ordered by the engine's own order (never by address).
struct OrdreVariantes {
    bool operator()(Variante const *a, Variante const *b) const;
};

class DetectionJeuDeVariantes : public ElementLDDParent {
public:
    // States of a set.
    static constexpr int kUniforme = 1;

    explicit DetectionJeuDeVariantes(JeuDeVariantes const *jeu);

    UniChaineFormatee DonneTexteAffiche(int noTexte) const override;
    int DonneNbTextes() const override;
    int CompteFeuilles() override;
    bool EstEntete() const override;
    bool EstRegroupement() const override;
    IdArticle DonneArticleGuides() const override;
    void MetsEtat(int etat, bool propager, bool groupe) override;
    bool PermetCommande(eCommandesCorrecteur commande) const override;
    ElementLDD *DonneRepresentant() const override;
    void DonneBornesDansPhrase(int &debut, int &fin) const override;
    bool EstVisible() const override;
    int DonneEtat() override;
    // Its own state, whatever its children show.
    bool EtatSuitEnfantsVisibles() const override { return false; }
    DetectionJeuDeVariantes *DonneJeuDeVariantes() const override;
    EnsembleEnfants const *DonneEnsembleEnfants() const override;

    void RecalculeEtat();
    // changee: the row that just gained (gain) or lost one occurrence, when
    // that is the only change since the last computation.
    void CalculeMajoritaire(DetectionVariante const *changee = nullptr, bool gain = false);
    void MarqueChangeVariantes();
    void DonneOccurrencesAutresVariantes(DetectionVariante const *exclue, std::vector<ElementLDD *> &occurrences) const;
    bool AutreVarianteUtilisee(DetectionVariante const *variante) const;

    // The variant row of the engine variant, or null.
    DetectionVariante *DonneVariante(Variante const *variante) const;
    // Records a new variant row (the controller adds it as a child).
    void EnregistreVariante(Variante const *variante, DetectionVariante *ligne);
    size_t DonneNbVariantes() const { return variantes.size(); }
    Variante const *DonneMajoritaire() const { return majoritaire; }
    JeuDeVariantes const *DonneJeu() const { return jeu; }
    void MetsMasque(bool valeur) { masque = valeur; }
    void ForceVisible() { forceVisible = true; }

protected:
    static bool MeilleureQue(DetectionVariante const *ligne, DetectionVariante const *meilleure);

    std::map<Variante const *, DetectionVariante *, OrdreVariantes> variantes;
    JeuDeVariantes const *jeu;
    Variante const *majoritaire = nullptr;
    // The row of the majority variant as of the last computation.
    DetectionVariante *meilleure = nullptr;
    bool meilleureAJour = false;
    int32_t etat = kATraiter;
    bool forceVisible = false;
    bool masque = false;
};

class DetectionVariante : public ElementLDDParent {
public:
    explicit DetectionVariante(Variante const *variante);

    bool EstAvant(ElementLDD const &autre) const override;
    UniChaineFormatee DonneTexteAffiche(int noTexte) const override;
    int DonneNbTextes() const override;
    int CompteFeuilles() override;
    int DonneNbEnfantsPourTexte() const override;
    IdArticle DonneArticleGuides() const override;
    void MetsEtat(int etat, bool propager, bool groupe) override;
    bool EstTraitee() const override;
    bool PermetCommande(eCommandesCorrecteur commande) const override;
    DetectionJeuDeVariantes *DonneJeuDeVariantes() const override;
    EnsembleEnfants const *DonneEnsembleEnfants() const override;
    void DonneBornesDansPhrase(int &debut, int &fin) const override;
    Souligne *DonneSouligne() const override;
    bool EstVisible() const override;
    int DonneEtat() override;
    // Its own state, whatever its children show.
    bool EtatSuitEnfantsVisibles() const override { return false; }
    void AjouteEnfant(ElementLDD *enfant) override;
    void RetireEnfant(ElementLDD *enfant) override;

    Variante const *DonneVariante() const { return variante; }
    bool EstMinoritaire() const { return minoritaire; }
    void MetsMinoritaire(bool valeur) { minoritaire = valeur; }
    // The plain title of the variant, as the sort and the set's text read it.
    UniChaine DonneTitreSimple() const;

protected:
    void ApresChangement(bool avaitDesMembres, bool gain);

    Variante const *variante;
    bool minoritaire = false;
};

class OccVariante : public ElementLDD {
public:
    OccVariante(Variante const *variante, Affichage *affichage, int premierJeton, int dernierJeton, int noMot);

    // Every text is the occurrence's words, memoised (see
    // ElementLDD::DonneVersionTextes).
    UniChaineFormatee DonneTexteAffiche(int noTexte) const override;
    bool DonneVersionTextes(VersionTextes &version) const override;
    int DonneNbTextes() const override;
    int DonnePosition() const override;
    Affichage *DonneAffichage() const override;
    bool DonneIntervalleMarque(int &debut, int &fin) const override;
    void DonneBornesDansPhrase(int &debut, int &fin) const override;
    IdArticle DonneArticleGuides() const override;
    Souligne *DonneSouligne() const override;
    void MetsEtat(int etat, bool propager, bool groupe) override;
    bool EstTraitee() const override;
    bool PermetCommande(eCommandesCorrecteur commande) const override;

    Variante const *DonneVarianteMajoritaire() const;
    void MetsVarianteCible(Variante const *cible);
    Variante const *DonneVariante() const { return variante; }
    Variante const *DonneVarianteCible() const { return varianteCible; }
    int DonnePremierJeton() const { return premierJeton; }
    int DonneDernierJeton() const { return dernierJeton; }
    int DonneNoMot() const { return noMot; }

protected:
    void ComposeTexteFrais(UniChaineFormatee &texte, std::list<UniChaineFormatee> &lignes, int &choix) const override;
    DetectionJeuDeVariantes *Jeu() const;

    Variante const *variante;
    Variante const *varianteCible = nullptr;
    Affichage *affichage;
    int32_t premierJeton;
    int32_t dernierJeton;
    int32_t noMot;
};

// The order of a display's occurrences: by display (its creation number, never
// its address), first token, last token, then variant.
struct OrdreOccVariantes {
    bool operator()(OccVariante const *a, OccVariante const *b) const;
};
