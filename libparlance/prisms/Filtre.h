#pragma once

// The filter record of a prism (Filtre), its highlight colour (CouleurFiltre) and
// the engine's constant table of the common prisms (donneesFiltres).
//
// A filter is a constant record: its identifier, title and singular label, parent
// identifier, guide article, explanation index, preferences panel, colour and
// option bits, plus four links computed once: the parent record, the displayed
// filter (the first of itself and its ancestors that is not invisible), the
// second-level filter (the first of itself and its ancestors that stands below a
// first-level prism or directly below "Style"; none for the root and the first
// level) and the linked filter. The common table's links are resolved at compile
// time. A language module builds its own table with the public constructor,
// giving its table for identifiers of its own source; the parents of a record
// must then be built before it (the displayed filter reads their options).
// Records are never changed once built and are read by any thread without a lock.

#include <cstdint>
#include <map>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/catalogue/PanneauPrefsLing.h"
#include "libparlance/types/IdPrisme.h"
#include "libparlance/types/IdMot.h"

class ContextePerso;
class InterfaceReglage;
class Reglage;
class UniChaine;
class UniChaineFormatee;
enum class eLangue : int32_t;
enum eTypeDenomPct : int32_t;

// The order of a prism's detection list, as its sort setting holds it.
enum eTriDetections : int32_t {};

// The index of a prism's explanation in the table of common explanations (0:
// none; 112 entries).
enum typFiltresCommunsExpl : uint32_t { kExplicationAucune = 0, kNbExplicationsCommunes = 112 };

// The index of a prism's highlight colour in the table of DonneCouleurFiltre.
enum eCouleurFiltre : uint8_t {
    kCouleurFiltreAucune = 0,
    kCouleurFiltreBleuCiel = 1,
    kCouleurFiltreGris = 2,
    kCouleurFiltreSaumon = 3,
    kCouleurFiltreAbricot = 4,
    kCouleurFiltreJaune = 5,
    kCouleurFiltreLavande = 6,
    kCouleurFiltreMauve = 7,
    kCouleurFiltreCyan = 8,
    kCouleurFiltreRose = 9,
    kCouleurFiltreVert = 10,
    kCouleurFiltreBeige = 11,
    kCouleurFiltreBleu = 12,
    kCouleurFiltrePervenche = 13,
    kCouleurFiltreRouge = 14,
    kCouleurFiltreVertSapin = 15,
    kCouleurFiltreBleuGris = 16,
    kCouleurFiltreSauge = 17,
    kCouleurFiltreSable = 18,
    kNbCouleursFiltre = 19,
};

// Three 8-bit components, red, green, blue; all zero means no colour.
class LIBPARLANCE_EXPORT CouleurFiltre {
public:
    constexpr CouleurFiltre() = default;
    constexpr CouleurFiltre(uint8_t rouge, uint8_t vert, uint8_t bleu) : rouge(rouge), vert(vert), bleu(bleu) {}

    constexpr bool EstNulle() const { return rouge == 0 && vert == 0 && bleu == 0; }
    constexpr bool operator==(CouleurFiltre const &autre) const = default;

    uint8_t rouge = 0;
    uint8_t vert = 0;
    uint8_t bleu = 0;
};

// The colour of the index; no colour for an index outside the table.
LIBPARLANCE_EXPORT CouleurFiltre DonneCouleurFiltre(eCouleurFiltre couleur);

class LIBPARLANCE_EXPORT Filtre {
public:
    // Option bits.
    static constexpr uint64_t kSeulementConteneur = uint64_t(1) << 0;
    static constexpr uint64_t kSansChevauchement = uint64_t(1) << 1;
    static constexpr uint64_t kFeminin = uint64_t(1) << 4;
    static constexpr uint64_t kInvisible = uint64_t(1) << 5;
    static constexpr uint64_t kReglage = uint64_t(1) << 6;
    static constexpr uint64_t kAfficheLienReglages = uint64_t(1) << 8;
    static constexpr uint64_t kAffichePourcentage = uint64_t(1) << 9;
    static constexpr uint64_t kCategPrincipale = uint64_t(1) << 10;
    static constexpr uint64_t kCategVerbe = uint64_t(1) << 11;
    static constexpr uint64_t kSansRegroupementDansListe = uint64_t(1) << 12;
    static constexpr uint64_t kResultatsParLangue = uint64_t(1) << 13;
    static constexpr uint64_t kNie = uint64_t(1) << 14;
    static constexpr uint64_t kAfficheNbMots = uint64_t(1) << 15;
    static constexpr uint64_t kVocabSurDeuxColonnes = uint64_t(1) << 16;
    static constexpr uint64_t kPermetAjoutAuDicoPerso = uint64_t(1) << 17;
    static constexpr uint64_t kSousTitre = uint64_t(1) << 18;
    static constexpr uint64_t kSansPanneauSecondaire = uint64_t(1) << 19;
    static constexpr uint64_t kTronqueDetections = uint64_t(1) << 20;
    static constexpr uint64_t kAfficheOptions = uint64_t(1) << 21;
    static constexpr uint64_t kModeCorrection = uint64_t(1) << 22;
    static constexpr uint64_t kModeFiltresParSection = uint64_t(1) << 23;
    static constexpr uint64_t kProvientCalculIncremental = uint64_t(1) << 24;
    static constexpr uint64_t kProposeSynonymes = uint64_t(1) << 25;
    static constexpr uint64_t kDenominateurPct1 = uint64_t(1) << 26;
    static constexpr uint64_t kDenominateurPct2 = uint64_t(1) << 27;
    static constexpr uint64_t kDenominateurPct3 = uint64_t(1) << 28;
    static constexpr uint64_t kDenominateurPct4 = uint64_t(1) << 29;
    static constexpr uint64_t kRegroupementAlertesPerso = uint64_t(1) << 31;
    static constexpr uint64_t kRegroupementErreurs = uint64_t(1) << 32;
    static constexpr uint64_t kRegroupementAlertes = uint64_t(1) << 33;
    static constexpr uint64_t kReformulation = uint64_t(1) << 34;
    static constexpr uint64_t kSansChevauchementPrioriserLarge = uint64_t(1) << 35;
    static constexpr uint64_t kErreurGrave = uint64_t(1) << 36;

    // Stores the values and resolves the links. An identifier of table 1 or 2
    // resolves to the record of its number in tableLangue (none without a table);
    // a common identifier of number 1 or more to the record of donneesFiltres (none
    // beyond the table); the identifier 0 to none.
    Filtre(IdPrisme id, ChaineLocalisable titre, ChaineLocalisable libelle, IdPrisme idParent, IdArticle article,
           typFiltresCommunsExpl explication, eTypePrefsLing panneau, eCouleurFiltre couleur, uint64_t options,
           IdPrisme idLie, Filtre const *tableLangue);
    constexpr Filtre(Filtre const &) = default;
    constexpr Filtre &operator=(Filtre const &) = default;

    constexpr IdPrisme DonneId() const { return id; }
    constexpr ChaineLocalisable const &DonneChaine() const { return titre; }
    constexpr ChaineLocalisable const &DonneLibelle() const { return libelle; }
    constexpr IdPrisme DonneIdParent() const { return idParent; }
    constexpr IdArticle const &DonneArticle() const { return article; }
    constexpr typFiltresCommunsExpl DonneIndexExplication() const { return explication; }
    constexpr eTypePrefsLing DonnePanneau() const { return panneau; }
    constexpr int DonnePanneauReglagesCommeEntier() const { return static_cast<int>(panneau); }
    constexpr eCouleurFiltre DonneCouleur() const { return couleur; }
    CouleurFiltre DonneCouleurSurlignes() const { return DonneCouleurFiltre(couleur); }
    bool EstColore() const { return !DonneCouleurSurlignes().EstNulle(); }
    constexpr uint64_t DonneOptionsCommeEntier() const { return options; }

    constexpr Filtre const *DonneParent() const { return parent; }
    constexpr Filtre const *DonneFiltreAffiche() const { return filtreAffiche; }
    constexpr Filtre const *DonneFiltrePrincipal() const { return filtreDeuxiemeNiveau; }
    constexpr Filtre const *DonneFiltreLie() const { return filtreLie; }

    // Option predicates.
    constexpr bool EstSeulementConteneur() const { return Option(kSeulementConteneur); }
    constexpr bool AfficheLigneTous() const { return !Option(kSeulementConteneur); }
    constexpr bool EstSansChevauchement() const { return Option(kSansChevauchement); }
    constexpr bool EstFeminin() const { return Option(kFeminin); }
    constexpr bool EstInvisible() const { return Option(kInvisible); }
    constexpr bool EstReglage() const { return Option(kReglage); }
    constexpr bool AfficheLienReglages() const { return Option(kAfficheLienReglages); }
    constexpr bool AffichePourcentage() const { return Option(kAffichePourcentage); }
    constexpr bool EstCategPrincipale() const { return Option(kCategPrincipale); }
    constexpr bool EstCategVerbe() const { return Option(kCategVerbe); }
    constexpr bool ResultatsParLangue() const { return Option(kResultatsParLangue); }
    constexpr bool EstNie() const { return Option(kNie); }
    constexpr bool AfficheNbMots() const { return Option(kAfficheNbMots); }
    constexpr bool EstFiltreVocabSurDeuxColonnes() const { return Option(kVocabSurDeuxColonnes); }
    constexpr bool PermetAjoutAuDicoPerso() const { return Option(kPermetAjoutAuDicoPerso); }
    constexpr bool EstSousTitre() const { return Option(kSousTitre); }
    constexpr bool TronqueDetections() const { return Option(kTronqueDetections); }
    constexpr bool AfficheOptions() const { return Option(kAfficheOptions); }
    constexpr bool ModeCorrection() const { return Option(kModeCorrection); }
    constexpr bool ModeFiltresParSection() const { return Option(kModeFiltresParSection); }
    constexpr bool ProvientCalculIncremental() const { return Option(kProvientCalculIncremental); }
    constexpr bool ProposeSynonymes() const { return Option(kProposeSynonymes); }
    constexpr bool EstRegroupementAlertesPerso() const { return Option(kRegroupementAlertesPerso); }
    constexpr bool EstSansChevauchementPrioriserLarge() const { return Option(kSansChevauchementPrioriserLarge); }
    constexpr bool EstErreurGrave() const { return Option(kErreurGrave); }

    // Predicates on the identifier and the parent identifier ("common n" below is
    // the identifier of number n in the common table).
    constexpr bool EstValide() const { return id.EstValide(); }
    // Parent is common 1 (the root).
    constexpr bool EstPremierNiveau() const { return idParent.EstCommun(ePrismeRacine); }
    constexpr bool EstFiltreDeCorrectionSaufStyle() const { return idParent.EstCommun(ePrismeCorrection); }
    constexpr bool EstFiltreDeStyle() const { return idParent.EstCommun(ePrismeStyle); }
    constexpr bool EstFiltreDVigimel() const { return idParent.EstCommun(ePrismeVigimel); }
    constexpr bool EstFiltreDInspection() const { return idParent.EstCommun(ePrismeInspection); }
    constexpr bool EstFiltreDeReformulation() const { return idParent.EstCommun(ePrismeReformulation); }
    // Parent is common 2, 6 or 7.
    constexpr bool EstFiltreDeCorrection() const
    {
        return EstFiltreDeCorrectionSaufStyle() || EstFiltreDeStyle() || EstFiltreDVigimel();
    }
    constexpr bool EstToujoursOuvert() const { return id.EstCommun(ePrismeCorrection); }
    // A parent whose parent is common 1, or a parent that is common 6 ("Style").
    constexpr bool EstDeuxiemeNiveau() const
    {
        return parent != nullptr && (parent->idParent.EstCommun(ePrismeRacine) || EstFiltreDeStyle());
    }
    constexpr bool APanneauSecondaire() const { return EstDeuxiemeNiveau() && !Option(kSansPanneauSecondaire); }
    constexpr bool AfficheChiffres() const
    {
        return EstDeuxiemeNiveau() && (EstFiltreDeCorrection() || EstFiltreDeReformulation());
    }
    constexpr bool ModeCorrectionOuRegroupements() const
    {
        return Option(kModeCorrection) || id.EstCommun(ePrismeRegroupements);
    }
    constexpr bool ModeCorrectionOuStyle() const
    {
        return ModeCorrectionOuRegroupements() || EstFiltreDeStyle() || id.EstCommun(ePrismeVigimel);
    }
    // The rephrasing prisms and "Langue" and "Langue & Typogr.": the prisms whose
    // shortcuts the user may remove.
    constexpr bool PeutSupprimerDesRaccourcis() const
    {
        return EstFiltreDeReformulation() || id.EstCommun(ePrismeLangue) ||
               id.EstCommun(ePrismeLangueEtTypographie);
    }
    // The rephrasings that are shown as detections: every child of "Reformulation"
    // but "Réécrire" and "Raccourcir", which replace the whole text.
    constexpr bool EstFiltreReformulationSansDetection() const
    {
        return id.EstCommun(ePrismeReformulationReecrire) || id.EstCommun(ePrismeReformulationRaccourcir);
    }
    constexpr bool EstFiltreReformulationAvecDetection() const
    {
        return EstFiltreDeReformulation() && !EstFiltreReformulationSansDetection();
    }
    constexpr unsigned int DonneLangues() const { return id.DonneLangues(); }
    // Whether the record serves one of the languages of the mask (bit 2 French,
    // bit 4 English).
    constexpr bool ActifPourLanguesTexte(unsigned int masqueLangues) const
    {
        return (id.DonneLangues() & masqueLangues) != 0;
    }

    // ---- Place in the shared prism tree (ArborescencePrisme) ----
    // Detections are ignorable below "Correction".
    bool PermetIgnorer() const;
    // Below "Regroupements".
    bool EstRegroupement() const;
    // The grouping option on the prism or on one of its ancestors.
    bool EstRegroupementErreurs() const;
    bool EstRegroupementAlertes() const;
    // The tree's agreement prism is set and is this prism or one of its ancestors.
    bool EstFiltreDAccord() const;
    // 1 below "Langue", 2 below "Typographie", 4 anywhere below "Style", else 0.
    int ModeCorr() const;
    bool EstConteneur() const;
    unsigned int NbEnfants() const;
    // The n-th child, from 0, in tree order; null past the last.
    Filtre const *EnfantALIndex(unsigned int n) const;
    // The position among its parent's children; all bits set when not in the tree.
    unsigned int DonneIndex() const;
    // The untranslated name.
    nbk::ChaineN ChaineBrute() const;
    // The path of untranslated names below the main filter, joined by " › ";
    // empty down to the second level and for the children of "Style".
    nbk::ChaineN CheminSousFiltrePrincipal() const;

    // The record is the other one (same identifier) or lies below it: its
    // ancestors are compared by address.
    bool DescendantDe(Filtre const *autre) const;
    bool DescendantDeOuEgal(Filtre const *autre) const;

    // Whether the filter and all its ancestors pass their setting tests (the
    // filters without a test pass) with the context's linguistic settings.
    bool FiltreEtAncetresActifs(ContextePerso const &contexte) const;

    // ---- Settings of the prism ----
    // The keys of the settings behind each semantic sub-filter, in order: negated
    // positives (negated sub-filters only), word class, sensitivity threshold.
    static std::multimap<IdPrisme, nbk::ChaineN> const &DonneReglagesSelonFiltres();
    // The context's prism setting of that key; null when none.
    static InterfaceReglage *DonneInterfaceReglage(ContextePerso &contexte, nbk::ChaineN const &cle);
    // The settings pane the prism opens, in the language of the prism's source
    // (any language for a common prism).
    Reglage *PanneauReglages(ContextePerso &contexte) const;
    // The options pane of the revision and style prisms that have one; null
    // otherwise.
    Reglage *PanneauOptions(ContextePerso const &contexte) const;
    // The sort setting of the prisms whose lists the user sorts; null otherwise.
    Reglage *OptionsDeTri(ContextePerso const &contexte) const;
    // The order of the prism's list: its own sort setting, else its parent's, else
    // 0.
    eTriDetections OrdreDeTri(ContextePerso const &contexte) const;

    // The identifier the clients know the prism by: the parent's unique identifier
    // (empty for the root), "_" when both it and the prism's own title are not
    // empty, then the untranslated title. A record without a title has its
    // parent's identifier.
    nbk::ChaineN DonneIdUnique() const;

    // The detection-key type of the filter's detections in a language: 0x2 (keyed
    // on the detected word) for English in the prism of identifier word 0x430;
    // otherwise 0 when the detections are not grouped in the list, else 0x2.
    uint32_t TypeCorrMultiple(eLangue langue) const;

    // ---- Texts, explanations, guide links and display rules (TextesFiltres.cpp) ----
    // The short name shown where the name does not fit: the name itself for most
    // prisms.
    ChaineLocalisable DonneChaineAbregee() const;
    // "nié" for the negated semantic sub-filters, else empty.
    ChaineLocalisable DonneChaineEntreCrochets() const;
    // The name translated for the context; an English interface capitalises every
    // word (words end at spaces and slashes).
    UniChaine DonneChainePourTitre(ContextePerso const &contexte) const;
    // The label of one occurrence translated into the language; an invisible prism
    // without one gives its displayed filter's.
    UniChaine DonneChainePourOccurrence(ContextePerso const &contexte, eLangue langue) const;
    // The common explanation of the record's index (common prisms), the module's
    // explanation (module prisms), none for the root table.
    ChaineLocalisable DonneExplication() const;
    // The common explanation of that index; empty outside the table.
    static ChaineLocalisable DonneExplication(typFiltresCommunsExpl index);
    // The guide article explaining the prism in that language (0: the context's
    // preferred active language); an empty article when there is none.
    IdArticle DonneArticleGuides(ContextePerso const &contexte, eLangue langue) const;
    bool AfficheBoutonInfo(ContextePerso const &contexte) const;
    // For a prism below "Révision": sets the article, and the link text when the
    // guide tree has that article; both are left alone otherwise.
    void DonneLienGuides(ContextePerso const &contexte, UniChaineFormatee &lien, IdArticle &article,
                         eLangue langue) const;
    // Whether the prism's detections are cut inside dialogues and quotations.
    bool ACouperPourDialogues(ContextePerso const &contexte) const;
    // Whether the prism serves the language (prisms whose main filter sorts its
    // results by language serve their own table's language only).
    bool ActifPourLangue(eLangue langue) const;
    eTypeDenomPct DonneDenominateurPourPct() const;
    int DonneSeuilPhrasesIntermediaires() const;
    // A section of its parent's panel with a check box of its own.
    bool EstSectionAvecCaseACocher() const;
    bool RegroupeDetectionsDansListe(eLangue langue) const;

private:
    friend struct ConstructeurFiltresCommuns;

    constexpr Filtre(IdPrisme id, ChaineLocalisable titre, ChaineLocalisable libelle, IdPrisme idParent,
                     typFiltresCommunsExpl explication, eTypePrefsLing panneau, eCouleurFiltre couleur,
                     uint64_t options, Filtre const *parent, Filtre const *filtreAffiche,
                     Filtre const *filtreDeuxiemeNiveau)
        : id(id), titre(titre), libelle(libelle), idParent(idParent), explication(explication), panneau(panneau),
          couleur(couleur), options(options), parent(parent), filtreAffiche(filtreAffiche),
          filtreDeuxiemeNiveau(filtreDeuxiemeNiveau)
    {
    }

    constexpr bool Option(uint64_t bit) const { return (options & bit) != 0; }

    IdPrisme id;
    ChaineLocalisable titre;
    ChaineLocalisable libelle;
    IdPrisme idParent;
    IdArticle article;
    typFiltresCommunsExpl explication = kExplicationAucune;
    eTypePrefsLing panneau = kPrefsLingAucun;
    eCouleurFiltre couleur = kCouleurFiltreAucune;
    uint64_t options = 0;
    Filtre const *parent = nullptr;
    Filtre const *filtreAffiche = nullptr;
    Filtre const *filtreDeuxiemeNiveau = nullptr;
    Filtre const *filtreLie = nullptr;
};

// A filter pointer is its identifier; two filters differ by identifier.
inline bool operator==(Filtre const *filtre, IdPrisme id)
{
    return IdPrisme(filtre) == id;
}
inline bool operator!=(Filtre const &a, Filtre const &b)
{
    return a.DonneId() != b.DonneId();
}

inline constexpr int kNbFiltresCommuns = 305;

// The common prisms, record n being the common identifier n: 0 the invalid
// identifier, 1 the root.
extern LIBPARLANCE_EXPORT Filtre const donneesFiltres[kNbFiltresCommuns];
