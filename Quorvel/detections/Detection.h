#pragma once

// The detections of the detections list: one finding of the engine, a span of a
// sentence flagged by a prism. Interval detections cover a range of tokens found
// by a prism (style, words, etymology, free search, passages over several
// sentences); word detections cover one word flagged by a correction. Sentence
// displays create and own them; the list only points at them.
//
// GUI thread only.

#include <cstdint>
#include <list>
#include <optional>
#include <vector>

#include "Quorvel/detections/ElementLDD.h"
#include "libparlance/types/PositionsPhrase.h"
#include "libparlance/results/AccumulateurMotsPourPrismeMots.h"

class AffichageJeton;
class DetectionMultiple;
class ErrInfo;

// Ignored and silenced rows are hidden from the list while the user's
// preference says so.
bool MasqueDetectionsIgnorees();

class Detection : public ElementLDD {
public:
    // Bits of indicateurs.
    static constexpr uint16_t kActive = 0x02;
    static constexpr uint16_t kUneSeuleLigne = 0x04;
    static constexpr uint16_t kMarqueeSpeciale = 0x08;

    Detection(Affichage *affichage, Filtre const *filtre);
    // Forgets the error records (they are the engine's) and leaves the parent.
    ~Detection() override;

    // The prism under which the detection is listed.
    Filtre const *DonneFiltre() const override;
    Filtre const *DonneFiltreDetection() const override;
    IdReglage DonneIdReglage() const override;
    IdArticle DonneArticleGuides() const override;
    void MetsEtat(int etat, bool propager, bool groupe) override;
    bool PermetCommande(eCommandesCorrecteur commande) const override;
    ElementLDD *DonneElementRepresente() override;
    eLangue DonneLangue() const override;
    void DonneBornesDansPhrase(int &debut, int &fin) const override;
    bool EstVisible() const override;
    bool EstMarqueeSpeciale() const override;
    int DonneEtat() override;
    void MarqueChange() override;
    int DonneNbATraiter(int document) override;
    int DonneNbActives(int document) override;
    int DonneNbTotal() override;
    Affichage *DonneAffichage() const override;
    bool DonneIntervalleMarque(int &debut, int &fin) const override;

    virtual Affichage *DonneAffichageFin() const;
    virtual void DonneBornesDansPhraseDetection(int &debut, int &fin) const = 0;
    // Whether the detection may take the state: 0 and 2 always.
    virtual bool PermetTypeAction(int etat) const;
    virtual std::optional<std::vector<ExtraitPhrase>> DonneExtraitsPhrase() const;
    // Document positions, relative to the sentence start; they identify the
    // detection in the engine's list of ignored detections.
    virtual void DonnePositionsAbsolues(int &debut, int &fin) const;

    // Becomes active (when it was not) and joins the parent; a detection the
    // engine lists as ignored takes state 2.
    void Attache(ElementLDDParent *nouveauParent);
    void MetsActive(bool active);
    bool EstActive() const { return (indicateurs & kActive) != 0; }
    // A new key: leaves the parent, joins its group when the key has a type, and
    // otherwise goes under the node the controller gives.
    void MetsCle(CleDM const &nouvelle);
    void OublieCle();
    // Joins the group of its (displayed filter, key), creating it when needed.
    void Regroupe();
    DetectionMultiple *DonneGroupe() const;
    CleDM const &DonneCle() const { return cle; }
    int DonneModeCorr() const;
    void MetsMarqueeSpeciale(bool marquee);

    bool EstFiltreAlertes() const;
    bool EstFiltreErreurs() const;
    bool EstFiltreMotsInconnus() const;
    bool EstFiltreRuptures() const;

    // The engine's error records, in the order the token records added them.
    void AjouteErreur(ErrInfo const *erreur) { erreurs.push_back(erreur); }
    std::list<ErrInfo const *> const &DonneErreurs() const { return erreurs; }

    // The order in which a sentence display marks the detections of the
    // current prism: the reference after the rows of other prisms, then by
    // first token, the longer span first, the later prism first.
    static bool EstAvantPourMarquage(Detection const *reference, Detection const *a, Detection const *b);

protected:
    Affichage *affichage;
    Filtre const *filtre;
    std::list<ErrInfo const *> erreurs;
    CleDM cle;
    uint16_t etat = 0;
    uint16_t indicateurs = 0;
};

class DetectionIntervalle : public Detection {
public:
    DetectionIntervalle(Affichage *affichage, int premier, int dernier, Filtre const *filtre,
                        DetectPrisme const *contexte);

    int DonneDebut() const override;
    int DonneFin() const override;
    int DonnePosition() const override;
    void DonneBornes(int &debut, int &fin) const override;
    DetectPrisme *DonneContexte() const override;
    void ComposeTexte(UniChaineFormatee &texte, std::list<UniChaineFormatee> &lignes, int &choix) const override;
    int DonneNbTextes() const override;
    bool DonneIntervalleMarque(int &debut, int &fin) const override;
    bool CouvreIntervalle(int debut, int fin) const override;
    void DonneBornesDansPhraseDetection(int &debut, int &fin) const override;
    bool PermetCommande(eCommandesCorrecteur commande) const override;
    std::optional<std::vector<ExtraitPhrase>> DonneExtraitsPhrase() const override;
    virtual bool EstMultiphrase() const;

protected:
    // The extracts of the engine detection that mark the detection, when its
    // options let them.
    std::optional<std::vector<ExtraitPhrase>> ExtraitsMarquants() const;

    int32_t premierJeton;
    int32_t dernierJeton;
    DetectPrisme const *contexte;

private:
    // The bounds within the sentence, kept while the sentence's tokens, the
    // display's measures and its number of tokens stay those they were
    // measured on: a prism change asks them of every detection more than once.
    struct BornesMesurees {
        uint64_t mesures = 0;
        uint32_t texte = 0;
        int32_t jetons = -1;
        int32_t debut = 0;
        int32_t fin = 0;
        bool valides = false;
    };
    mutable BornesMesurees bornes;
};

class DetectionIntervalleAvecCardinalitay : public DetectionIntervalle {
public:
    DetectionIntervalleAvecCardinalitay(Affichage *affichage, int premier, int dernier, Filtre const *filtre,
                                        DetectPrisme const *contexte, int cardinalite);

    bool EstElementStatistique() const override;
    bool EstAvant(ElementLDD const &autre) const override;
    eLangue DonneLangue() const override;
    UniChaineFormatee DonneTexteAffiche(int noTexte) const override;
    int DonneCardinalite() const { return cardinalite; }

protected:
    int32_t cardinalite;
};

class DetectionIntervalleAvecContexte : public DetectionIntervalle {
public:
    DetectionIntervalleAvecContexte(Affichage *affichage, int premier, int dernier, Filtre const *filtre);

    int DonneNbTextes() const override;
    UniChaineFormatee DonneTexteAffiche(int noTexte) const override;
};

class DetectionIntervalleMultiphrase : public DetectionIntervalle {
public:
    DetectionIntervalleMultiphrase(Affichage *affichage, Affichage *affichageFin, int premier, int dernier,
                                   Filtre const *filtre);

    Affichage *DonneAffichageFin() const override;
    void DonneBornesDansPhraseDetection(int &debut, int &fin) const override;
    void ComposeTexte(UniChaineFormatee &texte, std::list<UniChaineFormatee> &lignes, int &choix) const override;
    bool EstMultiphrase() const override;

protected:
    Affichage *affichageFin;
};

class DetectionEtymo : public DetectionIntervalle {
public:
    DetectionEtymo(Affichage *affichage, int premier, int dernier, Filtre const *filtre, DetectPrisme const *contexte,
                   uint16_t codeOrigine);

    uint16_t DonneCodeOrigine() const { return codeOrigine; }

protected:
    uint16_t codeOrigine;
};

class DetectionPrismeMots : public DetectionIntervalle {
public:
    DetectionPrismeMots(Affichage *affichage, int premier, int dernier, Filtre const *filtre,
                        DetectPrisme const *contexte, sMotPourPrismeMots const &mot);

    sMotPourPrismeMots const *DonneMotPrismeMots() const { return &mot; }

protected:
    sMotPourPrismeMots mot;
};

class DetectionMot : public Detection {
public:
    DetectionMot(AffichageJeton *jeton, Filtre const *filtre);

    int DonnePosition() const override;
    Souligne *DonneSouligne() const override;
    void DonneBornes(int &debut, int &fin) const override;
    void DonneBornesDansPhraseDetection(int &debut, int &fin) const override;
    bool DonneIntervalleMarque(int &debut, int &fin) const override;
    bool EstErreurMotAvecAnalyse() const override;
    // Memoised: see ElementLDD::DonneVersionTextes.
    void ComposeTexte(UniChaineFormatee &texte, std::list<UniChaineFormatee> &lignes, int &choix) const override;
    bool DonneVersionTextes(VersionTextes &version) const override;
    int DonneNbTextes() const override;
    bool PermetTypeAction(int etat) const override;
    virtual bool EstVocabulaire() const;

    bool EstAlerteErreurOuVocabulaire() const;
    bool EstAlertePerso() const;
    AffichageJeton *DonneJeton() const { return jeton; }

protected:
    void ComposeTexteFrais(UniChaineFormatee &texte, std::list<UniChaineFormatee> &lignes, int &choix) const override;

    AffichageJeton *jeton;
};
