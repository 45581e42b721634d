#pragma once

// The editable entry of one personal alert rule: every field of the rule in
// editable form, the stored rule it came from (shared with the user's alert
// tables; none for a rule never saved) and the way back into its rule list
// (Enregistre). Whether it is modified is recomputed by comparing with the
// stored rule (or the default rule for a new one) on each call.
//
// GUI thread only. The calls that reach the lexical interface (the order of
// inflections, the long category, the stored rule's words) are serialised by
// one process-wide mutex of this class, never taken twice.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Quorvel/personal-documents/MotModifiable.h"
#include "libparlance/personal/AlertePerso.h"

class AlertesPerso;
class DicoAlertesPerso;
class InterfaceRovavo;

class MotModifiableDicoAlerte : public MotModifiable {
public:
    using Exemple = AlertePerso::Exemple;
    using DeclencheurSupp = AlertePerso::DeclencheurSupp;

    // 1. The rule of that list whose integer identifier is identAlerte; the
    // default rule for 1 (the list is then not looked for) or when the list
    // holds no such rule. Throws nbk::exceptions::Exception "Le dictionnaire
    // n’existe pas" when no loaded list has that identifier.
    MotModifiableDicoAlerte(ContextePerso *contexte, InterfaceRovavo *rovavo, nbk::ChaineN const &identDico,
                            unsigned int identAlerte);
    // 2. A new rule triggered by a dictionary word, in that language number.
    MotModifiableDicoAlerte(ContextePerso *contexte, InterfaceRovavo *rovavo, nbk::ChaineN const &identDico,
                            std::unique_ptr<InterfaceRovavo_MotResultat> declencheur, unsigned int noLangue);
    // 3. The words are cloned, the stored rule shared.
    MotModifiableDicoAlerte(MotModifiableDicoAlerte const &autre);
    ~MotModifiableDicoAlerte() override;

    void AccepterLaMorpho(CtrlDicoPerso &ctrl) override;
    bool EstHorsLanguesDisponibles() const override;
    std::vector<DAlerteInfo> DonneMessagesEtat() const override;
    unsigned int DonneCategorieMotReference() const override;
    nbk::ChaineN DonneCategAbregee() const override;
    nbk::ChaineN DonneCategLongue() const override;
    unsigned char DonneEtat() const override;
    // The explanation; the language is not used.
    nbk::ChaineN DonneDefinition(eLangue langue, bool parDefaut = false) const override;
    nbk::ChaineN DonneForme() const override;
    std::vector<IdMot> DonneIdMot() const override;
    unsigned int DonneIdEntier() const override;
    nbk::ChaineN const &DonneIdentDico() const override { return identDico; }
    unsigned int DonneLangues() const override { return langues; }
    unsigned int DonneLangue() const override;
    bool EstModifie() const override;
    // Empties the list first, then gives the engine's checks of the rule built
    // from the entry.
    bool EstValide(std::vector<UniChaine> &problemes) const override;
    bool EstNouveau() const override { return !alerteStockee; }
    // Recomputes the default explanation; the arguments are not used.
    void MetsDefinition(eLangue langue, UniChaine const &texte) override;
    void MetsIdentDico(nbk::ChaineN const &identifiant) override { identDico = identifiant; }
    void Reinitialise() override;

    // ---- Plain accessors ----
    eTypeAlertePerso DonneTypeAlerte() const { return type; }
    UniChaine const &DonneTitre() const { return titre; }
    bool DonneRespecteCasse() const { return respecteCasse; }
    void MetsLangues(unsigned int masque) { langues = masque; }
    void MetsRespecteCasse(bool oui) { respecteCasse = oui; }
    AlertePerso::Flexions &DonneFlexions() { return flexions; }
    AlertePerso::Flexions const &DonneFlexions() const { return flexions; }
    AlertePerso::Variantes &DonneVariantes() { return variantes; }
    AlertePerso::Variantes const &DonneVariantes() const { return variantes; }
    nbk::ChaineN const &DonneDeclencheurTexte() const { return declencheurTexte; }
    nbk::ChaineN const &DonneCorrectionTexte() const { return correctionTexte; }
    InterfaceRovavo_MotResultat const *DonneMotDeclencheur() const { return motDeclencheur.get(); }
    InterfaceRovavo_MotResultat const *DonneMotCorrection() const { return motCorrection.get(); }
    std::shared_ptr<AlertePerso> const &DonneAlerteStockee() const { return alerteStockee; }
    bool DonneExplicationPersoUtilisee() const { return explicationPersoUtilisee; }

    // ---- Setters ----
    void MetsTitre(UniChaine const &titre);
    // Type 1 drops the correction word (its text stays).
    void MetsTypeAlerte(eTypeAlertePerso type);
    // A textual trigger: the trigger word goes, the text is normalised and the
    // chosen inflections and variants are reset.
    void MetsDeclencheurTexte(nbk::ChaineN const &texte);
    // A new word also sets the languages to its own; inflections and variants reset.
    void MetsMotDeclencheur(std::unique_ptr<InterfaceRovavo_MotResultat> mot);
    void MetsCorrectionTexte(nbk::ChaineN const &texte);
    // A word with a form also becomes the correction text.
    void MetsMotCorrection(std::unique_ptr<InterfaceRovavo_MotResultat> mot);
    void MetsExplication(UniChaine const &texte, bool utilisee);

    // Examples and supplementary triggers. A position outside the list changes
    // nothing (a slot of the panel must never raise).
    void AjouteExemple(UniChaine const &texte, AlertePerso::eTypeExempleAlerte sorte);
    void MetsExemple(Exemple const &exemple, int64_t index);
    void RetireExemple(int64_t index);
    // Moves one example to the target position; those in between shift by one.
    void DeplaceExemple(int64_t de, int64_t vers);
    void AjouteDeclencheurSupp(UniChaine const &declencheur, UniChaine const &correction);
    void MetsDeclencheurSupp(std::pair<UniChaine, UniChaine> const &paire, int64_t index);
    void RetireDeclencheurSupp(int64_t index);
    void DeplaceDeclencheurSupp(int64_t de, int64_t vers);

    // ---- Queries ----
    int64_t DonneNbExemples() const { return static_cast<int64_t>(exemples.size()); }
    std::optional<Exemple> DonneExemple(int64_t index) const;
    int64_t DonneNbDeclencheursSupp() const { return static_cast<int64_t>(declencheursSupp.size()); }
    std::optional<DeclencheurSupp> DonneDeclencheurSupp(int64_t index) const;
    AlertePerso::FlexionsPossibles DonneFlexionsPossibles() const;
    std::vector<nbk::ChaineN> DonneVariantesPossibles() const;
    // The stored rule's identifier; the null string for a new rule.
    nbk::ChaineN DonneIdUnique() const;
    bool EstRegleTextuelle() const { return !motDeclencheur; }
    bool EstSansMotCorrection() const { return !motCorrection; }
    // Words compare by their encoded fragments; the entry without a word
    // differs from any given word (two missing correction words are equal).
    bool MotDeclencheurDiffere(InterfaceRovavo_MotResultat const *mot) const;
    bool MotCorrectionDiffere(InterfaceRovavo_MotResultat const *mot) const;
    // 2 gives 1, 4 gives 2, anything else 0.
    unsigned int DonneNoLangue() const;
    bool CompareOrdreFlexions(uint16_t premiere, uint16_t seconde) const;
    nbk::ChaineN DonneCategCorrection() const;
    nbk::ChaineN DonneFormeCorrection() const;

    // Writes the entry into its list: the stored rule is updated, or a new rule
    // is added to the list (which writes it). False, nothing stored, for a rule
    // without trigger or a new rule given no list.
    bool Enregistre(std::shared_ptr<DicoAlertesPerso> const &liste);

private:
    AlertesPerso &Alertes() const;
    void ChargeAlerte(std::shared_ptr<AlertePerso> stockee, InterfaceRovavo *rovavo);
    void Initialise(std::unique_ptr<InterfaceRovavo_MotResultat> declencheur,
                    std::unique_ptr<InterfaceRovavo_MotResultat> correction, InterfaceRovavo *rovavo,
                    unsigned int noLangue);
    void MetsAJourExplicationDefaut();
    std::shared_ptr<AlertePerso> CreeAlerte() const;
    void RemplisAlertePerso(AlertePerso *alerte) const;

    bool respecteCasse = false;
    bool explicationPersoUtilisee = false;
    nbk::ChaineN declencheurTexte;
    nbk::ChaineN correctionTexte;
    uint32_t langues = 1;
    AlertePerso::Variantes variantes;
    AlertePerso::Flexions flexions;
    InterfaceRovavo *rovavo = nullptr;
    std::shared_ptr<AlertePerso> alerteStockee;
    nbk::ChaineN identDico;
    UniChaine titre;
    eTypeAlertePerso type = kTypeAlertePersoNonChoisi;
    nbk::ChaineN explicationPerso;
    nbk::ChaineN explicationDefaut;
    std::unique_ptr<InterfaceRovavo_MotResultat> motDeclencheur;
    std::unique_ptr<InterfaceRovavo_MotResultat> motCorrection;
    unsigned char etat = 0;
    bool pret = true;
    std::vector<Exemple> exemples;
    std::vector<DeclencheurSupp> declencheursSupp;
};

// 1 stands for "no rule" throughout the rule entries and their documents.
unsigned int IdEntierDeAlerte(AlertePerso const *alerte);
unsigned int IdEntierPourIdentifiant(nbk::ChaineN const &identifiant);
