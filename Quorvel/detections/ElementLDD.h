#pragma once

// The rows of the detections list: the tree beside the corrected text that shows
// the detections of the current prism, with its sections, language groups,
// groups of identical cases and spelling-variant sets. ElementLDD is any row,
// ElementLDDParent a row with children. Parents own none of their children
// (detections belong to their sentence displays, structural rows to the
// controller's maps) except through DetruisEnfants; a parent owns its truncation
// row, a row its information provider and its platform object.
//
// Orders never depend on addresses: every row carries a creation number, and
// the child set is ordered by it, so that rows with equal sort keys keep the
// same order from run to run.
//
// GUI thread only.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <list>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Reglage.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/types/IdMot.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/types/CleDM.h"

#include "Quorvel/detections/CommandesCorrecteur.h"
#include "Quorvel/detections/VersionTextesLDD.h"

class Affichage;
class ContextePerso;
class CtrlCorrecteur;
class DetectPrisme;
class DetectionJeuDeVariantes;
class ElementLDDParent;
class ElementLDDTroncage;
class ObjetMonoplateforme;
class Souligne;
class Tooltip;

class ElementLDD {
public:
    // Row states, shared by rows, commands and counts.
    enum eEtat : int { kATraiter = 0, kCorrigee = 1, kIgnoree = 2, kTaisee = 3 };
    // Row types.
    enum eTypeLigne : int { kLigneOrdinaire = 0, kLigneLangue = 1, kLigneTitreSection = 2, kLigneTroncage = 3 };

    // Orders rows by creation number: the key of the ordered child sets.
    struct ParNumeroCreation {
        bool operator()(ElementLDD const *a, ElementLDD const *b) const
        {
            return a->numeroCreation < b->numeroCreation;
        }
    };
    using EnsembleEnfants = std::set<ElementLDD *, ParNumeroCreation>;

    ElementLDD();
    ElementLDD(ElementLDD const &) = delete;
    ElementLDD &operator=(ElementLDD const &) = delete;

    // 1. Clears the bubble's link to this row, leaves the parent, deletes the
    // information provider and the platform object.
    virtual ~ElementLDD();
    // 2. Sibling order: rank, then count for prisms sorted by count, then text order.
    virtual bool EstAvant(ElementLDD const &autre) const;
    virtual bool EstEnChargement() const;
    virtual bool EstElementStatistique() const;
    virtual bool AfficheBoutonInfo() const;
    virtual bool AfficheCaseACocher() const;
    virtual bool EstNoeudDeStructure() const;
    // Text 0 is what ComposeTexte writes; other texts are empty.
    virtual UniChaineFormatee DonneTexteAffiche(int noTexte) const;
    virtual UniChaineFormatee DonneTexteAfficheAlternatif(int noTexte) const;
    virtual void ComposeTexte(UniChaineFormatee &texte, std::list<UniChaineFormatee> &lignes, int &choix) const;
    // The personal context of the root; null for a row outside a tree with a
    // controller.
    virtual ContextePerso *DonneContextePerso();
    virtual ContextePerso const *DonneContextePersoConst() const;
    virtual CouleurFiltre DonneCouleur() const;
    virtual CouleurFiltre DonneCouleurSurlignes() const;
    virtual UniChaine DonneExplication() const;
    virtual Filtre const *DonneFiltre() const;
    virtual int DonneIndex() const;
    virtual CleDM::FournisseurDInfoDetection *DonneFournisseurDInfo() const;
    virtual IdReglage DonneIdReglage() const;
    virtual int DonneTypeLigne() const;
    // The row shown at the index (truncation applied unless brut); null outside.
    virtual ElementLDD *DonneEnfant(int index, bool brut);
    virtual bool EstCoche() const;
    virtual bool EstCorrigee() const;
    virtual bool EstTraitee() const;
    virtual bool EstIgnoree() const;
    virtual bool EstNavigable() const;
    // Whether the row changed since the view last took the change; clears it.
    virtual bool ConsommeChangement();
    virtual bool EstEntete() const;
    virtual bool EstTitreDeSection() const;
    virtual bool EstContenu() const;
    virtual bool EstRegroupement() const;
    virtual bool EstElementReformulation() const;
    virtual int DonneDebut() const;
    virtual int DonneFin() const;
    virtual Reglage *DonneOptionsDeTri() const;
    // The row takes ownership of the provider and deletes the previous one.
    virtual void MetsFournisseurDInfo(CleDM::FournisseurDInfoDetection *fournisseur);
    virtual void MetsCoche(bool coche);
    virtual int DonneNbEnfantsPourTexte() const;
    virtual int DonneNbTextes() const = 0;
    virtual int DonneNbEnfants();
    virtual int DonneNbEnfantsAffiches();
    virtual ElementLDDParent *DonneParent() const;
    // The parent, or the grandparent when the parent is shown flattened.
    virtual ElementLDDParent *DonneParentAffiche() const;
    virtual bool AffichePourcentage() const;
    virtual void InvalideParent();
    virtual IdArticle DonneArticleGuides() const;
    virtual void MetsEtat(int etat, bool propager, bool groupe);
    virtual bool PermetCommande(eCommandesCorrecteur commande) const;
    // Negative when this row counts more than the other.
    virtual int ComparePourTriParNombre(ElementLDD const &autre) const;
    virtual int ComparePourTriAlphabetique(ElementLDD const &autre) const;
    virtual CtrlCorrecteur *DonneCtrlCorrecteur() const;
    virtual DetectPrisme *DonneContexte() const;
    virtual ElementLDD *DonneElementRepresente();
    virtual DetectionJeuDeVariantes *DonneJeuDeVariantes() const;
    virtual void DonneEnfantsTries(std::vector<ElementLDD *> &enfants) const;
    virtual EnsembleEnfants const *DonneEnsembleEnfants() const;
    virtual void DonneDetectionsTriees(std::vector<ElementLDD *> &detections) const;
    virtual Filtre const *DonneFiltreDetection() const;
    virtual eLangue DonneLangue() const;
    virtual int DonneRangTri() const;
    virtual std::pair<int, int> DonneIntervalleDansPhrase() const;
    // Adds the (start, end) pairs of this row and its visible descendants.
    virtual void AjouteIntervalles(std::set<std::pair<int, int>> &intervalles);
    virtual int DonneDebutDansPhrase() const;
    // Window-text bounds used by the text order.
    virtual void DonneBornesDansPhrase(int &debut, int &fin) const;
    virtual bool DonneIntervalleMarque(int &debut, int &fin) const;
    virtual ElementLDD *DonnePremiereSectionATraiter();
    virtual ElementLDDParent *DonneRacine() const;
    virtual ElementLDD *DonneRepresentant() const;
    virtual Souligne *DonneSouligne() const;
    virtual ElementLDD *DonneElementEffectif();
    virtual bool EstVisible() const;
    // Visible, and holding the free-search text in one of its texts.
    virtual bool EstVisibleSelonRecherche() const;
    virtual bool AncetreEstIgnore() const;
    // False when DonneEtat is read without the visible children: a leaf's
    // own state, or a parent that keeps its own.
    virtual bool EtatSuitEnfantsVisibles() const;
    // While one lives, nothing changes a row's state or a parent's children:
    // AncetreEstIgnore answers each ancestor once, and an ancestor whose
    // children cannot be ignored nor flattened into it is known not ignored
    // without rebuilding its sorted visible list. A prism change marks every
    // display of the view under one.
    class StAncetresIgnoresMemorises {
    public:
        StAncetresIgnoresMemorises();
        ~StAncetresIgnoresMemorises();
        StAncetresIgnoresMemorises(StAncetresIgnoresMemorises const &) = delete;
        StAncetresIgnoresMemorises &operator=(StAncetresIgnoresMemorises const &) = delete;

    private:
        std::unordered_map<ElementLDDParent const *, bool> ancetres;
        std::unordered_map<ElementLDDParent const *, bool> *precedent;
        friend class ElementLDD;
    };
    virtual bool CouvreIntervalle(int debut, int fin) const;
    virtual bool EstAvantDansTexte(ElementLDD const &autre) const;
    virtual bool EstErreurMotAvecAnalyse() const;
    virtual bool EstFeuille() const;
    virtual bool AChange() const;
    virtual bool EstTroncage() const;
    virtual bool EstChargementDeResultats() const;
    virtual bool ChargementEstInterrompu() const;
    virtual bool EstMarqueeSpeciale() const;
    virtual int DonneEtat();
    virtual void DonneBornes(int &debut, int &fin) const;
    virtual void RetablisTroncage();
    virtual void InvalideTout();
    virtual void MarqueChange();
    virtual void MarqueChangeRecursivement();
    virtual void MetsParent(ElementLDDParent *nouveauParent);
    // Counts take a document number, -1 for every document.
    virtual int DonneNbATraiter(int document);
    virtual int DonneNbActives(int document);
    virtual int DonneNbTotal();
    virtual int DonneNbOccurrences() const;
    virtual int CompteFeuilles();
    virtual int DonnePosition() const;
    virtual Affichage *DonneAffichage() const;
    virtual void MetsIndex(int nouvelIndex);
    // The bubble that shows this row, or null.
    virtual void MetsProprietaire(Tooltip *bulle);
    // Deletes every row below (the whole subtree).
    virtual void DetruisEnfants();

    // The list model's data for this row; the row owns it.
    ObjetMonoplateforme *DonneObjetMonoplateforme() const { return objetMonoplateforme; }
    // Deletes the previous object and keeps the new one.
    void MetsObjetMonoplateforme(ObjetMonoplateforme *objet);

    Tooltip *DonneProprietaire() const { return infobulle; }
    uint64_t DonneNumeroCreation() const { return numeroCreation; }

    // The plain text of text 0, as the alphabetical order and searches read it.
    UniChaine DonneTexteSimple(int noTexte = 0) const;

    // ---- Memoised composed texts ----
    // Composing a detection's text (its proposals and their character diffs)
    // is the dearest part of reading the list, and the list is read again at
    // every paint and every rebuild check. Rows whose texts are memoised say
    // what their texts are made from: a process-wide generation, bumped by
    // whatever can change many rows' texts at once (a setting, the interface
    // language); the row's own generation, bumped with every change mark;
    // and what the row reads of its neighbours (its token, its filter, its
    // display's state and generation, which an analysis taken, another
    // reading chosen or new underline states move, a group's representative).
    using VersionTextes = VersionTextesLDD;
    // False for rows whose texts are composed afresh at each reading.
    virtual bool DonneVersionTextes(VersionTextes &version) const;
    uint64_t DonneGenerationPropre() const { return generationPropre; }
    // Forgets every row's memoised texts.
    static void InvalideTextesMemorises() { ++generationGlobale; }
    static uint64_t DonneGenerationGlobale() { return generationGlobale; }
    // Off, texts are composed afresh: the reference the tests compare with.
    static void MetsMemoireTextesActive(bool active) { memoireTextesActive = active; }
    static bool MemoireTextesActive() { return memoireTextesActive; }
    // When set, every memoised text read is composed afresh too and compared;
    // the function hears of each row whose memo was stale (a change that no
    // path marked), and the fresh texts are given.
    using VerificateurTextes = std::function<void(ElementLDD const &element, UniChaine const &memorise,
                                                  UniChaine const &frais)>;
    static void MetsVerificateurTextes(VerificateurTextes verificateur);
    static bool VerificationTextesActive() { return static_cast<bool>(verificateurTextes); }

    // While a parent sorts its visible rows, each row keeps what the base order
    // reads of it (rank, the prism's sort order, count, document and bounds),
    // read once instead of at every comparison; forgotten after the sort.
    void PrepareCleTri();
    void OublieCleTri() { cleTri.valide = false; }

protected:
    // The memoised path of ComposeTexte, for rows that give a version.
    void ComposeTexteMemorise(UniChaineFormatee &texte, std::list<UniChaineFormatee> &lignes, int &choix) const;
    // The composition itself, for rows that memoise it.
    virtual void ComposeTexteFrais(UniChaineFormatee &texte, std::list<UniChaineFormatee> &lignes, int &choix) const;
    // Every change mark goes through here, so that the memoised texts follow.
    void NoteChangement()
    {
        change = true;
        ++generationPropre;
    }

    ElementLDDParent *parent = nullptr;
    CleDM::FournisseurDInfoDetection *fournisseurDInfo = nullptr;
    Tooltip *infobulle = nullptr;
    int32_t index = -1;
    bool change = true;

private:
    struct CleTri {
        int32_t rang = 0;
        int32_t ordre = 0;
        int32_t nombre = 0;
        int32_t debut = 0;
        int32_t fin = 0;
        int32_t document = 0;
        bool avecAffichage = false;
        bool valide = false;
    };

    struct MemoTextes {
        VersionTextes version;
        UniChaineFormatee texte;
        std::list<UniChaineFormatee> lignes;
        int choix = 0;
    };

    uint64_t numeroCreation;
    ObjetMonoplateforme *objetMonoplateforme = nullptr;
    CleTri cleTri;
    uint64_t generationPropre = 0;
    mutable std::unique_ptr<MemoTextes> memo;

    static inline uint64_t generationGlobale = 1;
    static inline bool memoireTextesActive = true;
    static VerificateurTextes verificateurTextes;
};

class ElementLDDParent : public ElementLDD {
public:
    // Bits of etatsParent.
    static constexpr uint8_t kAReconstruire = 0x01;
    static constexpr uint8_t kAplati = 0x02;
    static constexpr uint8_t kDejaDeploye = 0x04;
    // Truncation modes.
    static constexpr int kSansTroncage = 0;
    static constexpr int kDeploye = 1;
    static constexpr int kTronque = 2;

    ElementLDDParent();
    // Detaches every child (they stay alive) and deletes the truncation row.
    ~ElementLDDParent() override;

    ElementLDD *DonneEnfant(int index, bool brut) override;
    int DonneNbTextes() const override;
    int DonneNbEnfants() override;
    int DonneNbEnfantsAffiches() override;
    void DonneEnfantsTries(std::vector<ElementLDD *> &enfants) const override;
    EnsembleEnfants const *DonneEnsembleEnfants() const override;
    void DonneDetectionsTriees(std::vector<ElementLDD *> &detections) const override;
    void DonneBornesDansPhrase(int &debut, int &fin) const override;
    bool DonneIntervalleMarque(int &debut, int &fin) const override;
    ElementLDD *DonnePremiereSectionATraiter() override;
    ElementLDD *DonneRepresentant() const override;
    bool EstVisible() const override;
    bool EstVisibleSelonRecherche() const override;
    bool EstFeuille() const override;
    int DonneEtat() override;
    bool EtatSuitEnfantsVisibles() const override;
    void RetablisTroncage() override;
    void InvalideTout() override;
    int DonneNbATraiter(int document) override;
    int DonneNbActives(int document) override;
    int DonneNbTotal() override;
    int DonneNbOccurrences() const override;
    int CompteFeuilles() override;
    int DonnePosition() const override;
    Affichage *DonneAffichage() const override;
    void DetruisEnfants() override;

    virtual bool EstDejaDeploye() const;
    // Nothing for null or for a child already there.
    virtual void AjouteEnfant(ElementLDD *enfant);
    // The leaves below whose underline is analysed and shown in the mode asked.
    virtual void DonneDetectionsPhrasesAnalysees(std::vector<ElementLDD *> &resultat, bool modeZero,
                                                 bool premierSeulement);
    virtual int DonneModeTroncage() const;
    virtual int DonneNbEnfantsAvantTroncage() const;
    virtual bool PeutEtreAplati() const;
    virtual bool EstAplati() const;
    // Every other child is a parent with nothing visible.
    virtual bool EstSeulEnfantNonVide(ElementLDD const &enfant);
    // Marks this row and its ancestors for rebuilding.
    virtual void Invalide();
    virtual void InvalideSection();
    virtual void InvalideSousGroupes();
    virtual void MarqueChangeDescendants();
    virtual void MarqueDejaDeploye();
    // Modes outside 0-2 are refused.
    virtual void MetsModeTroncage(int mode);
    virtual EnsembleEnfants const *DonneEnsembleEnfantsConst() const;
    // Nothing for a row that is not a child.
    virtual void RetireEnfant(ElementLDD *enfant);
    virtual bool Contient(ElementLDD const *element);
    virtual void DonneFeuilles(std::vector<ElementLDD *> &feuilles) const;
    virtual void ReconstruisListeVisible();
    // Whether DonneEtat answers ignored or silenced, without rebuilding the
    // visible list when no child can make it so.
    bool EstIgnoreSansListeVisible() const;
    // Whether the visible list holds a row (DonneNbEnfants() != 0), without
    // sorting this one's rows: the children are rebuilt, in order, only
    // until one is found shown.
    bool AUnEnfantVisible();

    // The row of the subtree that covers exactly the window-text range (of the
    // document, when one is given; -1 for none), preferring rows of the filter.
    ElementLDD *TrouveElementCouvrant(int debut, int fin, int document = -1, Filtre const *filtre = nullptr);

    // The truncation row, or null before it was first needed.
    ElementLDDTroncage *DonneTroncage() const { return troncage; }
    bool EstAReconstruire() const { return (etatsParent & kAReconstruire) != 0; }

protected:
    void ReconstruisSiBesoin()
    {
        if (etatsParent & kAReconstruire)
            ReconstruisListeVisible();
    }
    ElementLDDTroncage *DonneOuCreeTroncage();
    // The rebuild itself, for subclasses that add to it.
    void ReconstruisListeVisibleBase();
    ElementLDD *CouvrantDansEnfants(int debut, int fin, int document, Filtre const *filtre);
    // The sums over every child, for subclasses that cache them.
    int DonneNbATraiterBase(int document) { return ElementLDDParent::DonneNbATraiter(document); }
    int DonneNbActivesBase(int document) { return ElementLDDParent::DonneNbActives(document); }

    EnsembleEnfants enfants;
    std::vector<ElementLDD *> enfantsVisibles;
    uint8_t etatsParent = 0;
    ElementLDD *premierDansTexte = nullptr;
    int32_t modeTroncage = kSansTroncage;
    ElementLDDTroncage *troncage = nullptr;
};
