#pragma once

// The result set of an advanced search: the words found for a query, checked
// against it, marked with the dynamic filters they pass, sorted and grouped into
// the lines a writer browses, with the filters and sorts the page offers and the
// counts and times of the run.
//
// ResultatsRechercheAvancee is a thin handle that owns the engine state
// (ResultatsRechercheAvanceePriveeGenerique), which owns its filter store
// (ResultatsRechercheAvanceePriveeCommun). A copy of the handle clones the state,
// words included: two holders never disturb each other.
//
// One thread at a time uses a result set; the interruption flags alone are set
// from another thread (atomics, polled at fixed points of a run).

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "libcorekit/foundation/EnsembleTriay.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/Paire.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/CollationLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/articles/XMLGenerateurGenerique.h"
#include "libparlance/types/DelegueInterruptionRecherche.h"
#include "libparlance/search/TrieursResultatsRA.h"
#include "libparlance/searchcriteria/MotRechercheAvancee.h"

class ChaineLocalisable;
class ContextePerso;
class CritereRechercheAvancee;
class CtrlRechercheAvancee;
class InterfaceRovavo;
class MotRechercheAvanceeImpl;
enum class eLangue : int32_t;

namespace rdico {
class InfoFormeDico;
} // namespace rdico

// A candidate form that makes its own result word (the dictionaries' forms and the
// modules' forms implement it beside InfoFormeDico). A form without it yields no
// word.
class LIBPARLANCE_EXPORT SourceMotRechercheAvancee {
public:
    virtual ~SourceMotRechercheAvancee();
    virtual std::shared_ptr<MotRechercheAvancee> CreeMotRechercheAvancee() const = 0;
};

// Pseudo-criteria: filters that no criterion of the query carries.
enum : unsigned int {
    kCritereRATypeTraduction = 9983,
    kCritereRAContextes = 9984,
    kCritereRAPaysOrigine = 9985,
    kCritereRALangueEncyclopedique = 9986,
    kCritereRAMonnaie = 9987,
    kCritereRASuperficie = 9988,
    kCritereRAPopulation = 9989,
    kCritereRAContient = 9990,
    kCritereRANomsPropres = 9991,
    kCritereRAAnagramme = 9992,
    kCritereRADefinitionContient = 9993,
    kCritereRAHomographes = 9994,
    kCritereRAVariantesRimes = 9995,
    kCritereRARimes = 9996,
    kCritereRANonAlpha = 9997,
    kCritereRAFormesCanoniques = 9998,
    // Not a filter: the relevance column of the page.
    kCritereRAPertinence = 9999,
};

// False for the filters whose value tests nothing, the criterion numbers listed
// and the pseudo-criteria but the definition: validation neither sets nor needs
// their bit and leaves it clear.
inline bool FiltreAUnBit(unsigned int n)
{
    switch (n) {
    case 2: case 4: case 6: case 7: case 8: case 11: case 12: case 13: case 14: case 19: case 20:
    case kCritereRATypeTraduction: case kCritereRAContextes: case kCritereRAPaysOrigine:
    case kCritereRALangueEncyclopedique: case kCritereRAMonnaie: case kCritereRASuperficie:
    case kCritereRAPopulation: case kCritereRAContient: case kCritereRANomsPropres: case kCritereRAAnagramme:
    case kCritereRAHomographes: case kCritereRAVariantesRimes: case kCritereRARimes: case kCritereRANonAlpha:
    case kCritereRAFormesCanoniques:
        return false;
    default:
        return true;
    }
}

// One dynamic filter.
struct LIBPARLANCE_EXPORT FiltrePourUnCritere {
    // The label is a feminine noun ("aucune"/"autre" agree with it).
    bool estFeminin = false;
    // Not listed in the filters column (the proper-noun filter is a link).
    bool horsColonne = false;
    // Order of creation; -1 for the filters drawn from the word criterion.
    int32_t rang = 0;
    nbk::ChaineN etiquette;
    // For each occurrence of the criterion: (operator label, value label).
    nbk::ListeT<std::pair<nbk::ChaineN, nbk::ChaineN>> libellays;
    nbk::EnsembleTriay<nbk::ChaineN> operateurs;
    // For each occurrence, its description in the small markup of the page:
    // plain text already escaped, "<su>" emphasis and "<fragment_mot>" links,
    // then, after " — ", the note of the languages where it selects nothing
    // (PreteNoteSansDonneesCritere).
    nbk::ListeT<UniChaine> descriptions;
    // The value picked; empty lets every word through.
    nbk::ChaineN valeurCourante;
    // Filled by the counts.
    int32_t nbGroupes = 0;
    nbk::TableTriee<nbk::ChaineN, int32_t> decomptes;
    nbk::TableTriee<nbk::ChaineN, nbk::ChaineN> identsValeurs;
    nbk::TableTriee<nbk::ChaineN, uint32_t> clesTri;
    nbk::EnsembleTriay<nbk::ChaineN> valeursExclues;
};

class LIBPARLANCE_EXPORT ResultatsRechercheAvanceePriveeCommun {
public:
    ResultatsRechercheAvanceePriveeCommun() = default;
    virtual ~ResultatsRechercheAvanceePriveeCommun();
    ResultatsRechercheAvanceePriveeCommun *Clone() const;

    static ChaineLocalisable ChaineTraduiteAucune();
    static ChaineLocalisable ChaineTraduiteAutre();
    static ChaineLocalisable ChaineTraduiteNonRectifiee();

    nbk::TableTriee<unsigned int, FiltrePourUnCritere> filtres;
    nbk::EnsembleTriay<unsigned int> criteresSupplementaires;
    nbk::TableTriee<nbk::ChaineN, int64_t> phonetiquesRimes;
    // The category value (number and shown label) of each category number met,
    // localised once per result set: its words are many, their categories few.
    nbk::TableTriee<int, std::pair<int, nbk::ChaineN>> etiquettesCategories;
};

// The result set's own interruption flags, set by its holder.
class LIBPARLANCE_EXPORT _DelegueResultatRechercheAvancee : public rdico::DelegueInterruptionRecherche {
public:
    ~_DelegueResultatRechercheAvancee() override;
    bool DoitInterrompre() override;
    bool EstInterrompuParLUtilisateur() override;

    std::atomic<bool> interrompreBrusquement{false};
    std::atomic<bool> interrompuParUtilisateur{false};
};

// The checks that drop a word.
enum eVerifMotASupprimer : uint8_t {
    kVerifSansLettres = 0,
    kVerifNonAlphaRefusay = 1,
    kVerifFormesCanoniquesSeulement = 2,
    kVerifRimesRequises = 3,
    kVerifVerbesRefusays = 4,
};

class LIBPARLANCE_EXPORT ResultatsRechercheAvanceePriveeGenerique {
public:
    using TableOptionsRecherche = nbk::TableTriee<UniChaine, uint64_t>;
    using TableOptionsAffichage = nbk::TableTriee<UniChaine, UniChaine>;
    // A result line: its representative and, when it stands for several words,
    // the words grouped under it, the representative first.
    using Ligne = nbk::Paire<MotRAPtr, nbk::ListeT<MotRAPtr>>;
    using ListeLignes = nbk::ListeT<Ligne>;
    using ListeFormes = nbk::ListeT<std::shared_ptr<rdico::InfoFormeDico>>;
    // Draws the interruption quota's random number.
    using Tirage = std::function<uint32_t()>;

    ResultatsRechercheAvanceePriveeGenerique(TableOptionsRecherche const *optionsRecherche,
                                             TableOptionsAffichage const *optionsAffichage);
    ResultatsRechercheAvanceePriveeGenerique(ResultatsRechercheAvanceePriveeGenerique const &) = delete;
    ResultatsRechercheAvanceePriveeGenerique &operator=(ResultatsRechercheAvanceePriveeGenerique const &) = delete;
    virtual ~ResultatsRechercheAvanceePriveeGenerique();

    // A copy with its own words (grouped lines keep pointing at the copies), its
    // own filter store, no dynamic sort and no contained text.
    virtual ResultatsRechercheAvanceePriveeGenerique *Clone() const;

    ContextePerso &DonneContextePerso() const;

    // ---- Run ----
    void Init(CtrlRechercheAvancee *ctrl, std::shared_ptr<CritereRechercheAvancee> requete, ListeFormes &formes,
              TableOptionsAffichage const *optionsAffichage, rdico::DelegueInterruptionRecherche *delegue,
              InterfaceRovavo *rovavo);
    void InitResultatsVides(CtrlRechercheAvancee *ctrl, std::shared_ptr<CritereRechercheAvancee> requete,
                            TableOptionsAffichage const *optionsAffichage);
    static int32_t DonneNoCriterePourOptionAffichageEntete(UniChaine const &valeur);
    void MetsTirage(Tirage tirage) { tirage_ = std::move(tirage); }

    // ---- Criteria ----
    void ObtiensLesCriteres();

    // ---- Words ----
    // A rhyme word that stands for several syllable counts is added as one word
    // per count.
    bool AjouteMot(std::shared_ptr<rdico::InfoFormeDico> forme, MotRAPtr mot);
    // Fills a word of the library's word class from its form: the common values,
    // then the value of each criterion the query has a filter for, in increasing
    // number. Other words are the source's own and are left as they are.
    void RemplisMot(rdico::InfoFormeDico const *forme, MotRechercheAvancee &mot);
    // The value of one criterion (its number, or a pseudo-criterion's); a number
    // without a value of its own does nothing.
    void RemplisMotsResultats(rdico::InfoFormeDico const *forme, unsigned int critere, MotRechercheAvanceeImpl &mot);
    bool EstMotASupprimer(MotRAPtr mot) const;
    void InitialiseVerifMotsASupprimer();
    void InitialiseValiditayCritere();
    void MettreAJourMotsValides();
    // Whether the word passes filter n at value z (z not empty).
    bool PasseFiltre(MotRechercheAvancee const &mot, unsigned int n, nbk::ChaineN const &z) const;
    // Sets or clears the bit of filter n in the word's mask; a number without a
    // bit is ignored.
    void MarqueValide(MotRechercheAvancee &mot, unsigned int n, bool valide) const;
    // Sets the bits of every filter (MasqueTousFiltres) in the word's mask.
    void MarqueValideTousFiltres(MotRechercheAvancee &mot, uint32_t tousFiltres) const;
    uint32_t MasqueTousFiltres() const;

    // ---- Filters ----
    static void TrierFiltresSelonCritere(nbk::ListeT<nbk::Paire<nbk::ChaineN, unsigned int>> &liste,
                                         unsigned int critere);
    void InitialiseCritereRetarday(unsigned int critere);
    void InitialiseValeurFiltreDefaut();
    // The filter of that number, created empty when absent.
    FiltrePourUnCritere &Filtre(unsigned int critere);
    bool AFiltre(unsigned int critere) const;
    // Registers a criterion number in the validity table (no-op when present).
    void EnregistreBitValiditay(unsigned int critere);
    // nbTotalResultat from the displayed lines.
    void RafraichisCardinalitay();
    // The value counts of every filter, over the lines the other filters let
    // through (decomptes, nbGroupes and clesTri made again; identsValeurs and
    // valeursExclues are added to).
    void RemplisDecompteDesFiltres();
    // The filter values of the page state: an entry per criterion number in
    // decimal, "tous" for none; an empty entry ends the pass.
    void RemplisValeurDynamiqueCriteres(TableOptionsAffichage const &options);
    // The lines the last count gave the value of that identifier.
    int32_t DecomptePourValeur(unsigned int critere, nbk::ChaineN const &ident) const;
    // While no line is displayed, clears (or, for the rhyme variant, replaces) the
    // chosen values that no line has, in increasing criterion number.
    void RelacheFiltresSansMot();

    // ---- Page values ----
    // The text the page shows for the word in the column of that criterion (a
    // catalogue number or a pseudo-criterion; 9999 is the relevance as a
    // percentage of the best); empty for a criterion without a shown value.
    // The rhyme header (9996) is XML: two "phon" elements, house notation then
    // international alphabet.
    UniChaine const DonneValeurPourCritere(MotRAPtr const &mot, unsigned int critere) const;

    // ---- Result word XML ----
    // One displayed line as the page writes it: "<resultat>", the word (the
    // group's representative form and common category for a grouped line), the
    // group's other forms, the rhymes with their phonetics and sound files, the
    // definition, the value of each criterion, "</resultat>" and a line feed.
    UniChaine DonneXMLUnMotResultat(Ligne const &ligne) const;
    // The "mot" element of a line shown as forme with the category categ,
    // identified by mot, and the numbers it highlights.
    UniChaine DonneXMLMot(nbk::ChaineN const &forme, nbk::ChaineN const &categ, MotRAPtr const &mot,
                          nbk::ListeT<MotRAPtr> const &groupe) const;

    // ---- Search-option boxes of the filters column ----
    // Whether the box of that search option is shown for this result.
    bool CaseDoitEtreAffichay(UniChaine const &cle) const;
    // Whether the box is ticked, the option's value being not 0 (valeur): the
    // boxes of inflected forms and exact accents say the opposite of their option.
    bool CocheLaCasePourPrefsOptionsRecherche(UniChaine const &cle, bool valeur) const;
    // The box's label (not yet localised); the empty text for an unknown key.
    ChaineLocalisable DonneEtiquettePourPrefsOptionsRecherche(UniChaine const &cle) const;

    // ---- Page ----
    // The current page kept between 1 and the last page the words handed to
    // the run fill (0 when there were none).
    void AssureLimitePageCourante();

    // ---- Grouping ----
    void RegrouperMotsValides();
    void _RegrouperMotsValides(ListeLignes &liste);
    void RegrouperMotsCritereTraduction();

    // ---- Sorting ----
    void TrierMotsResultats();
    void AjouteTriDynamique(unsigned int critere);
    void EnleveTriDynamique(unsigned int critere, bool sansDefaut);
    void InitTriDynamiqueDefaut();

    // ---- Dynamic filters (the page's picks) ----
    void AjouteFiltreDynamique(unsigned int critere, nbk::ChaineN const &valeur);
    void EnleveFiltreDynamique(unsigned int critere);

    // Fields.
    nbk::TriChaineNLocale triLocale;
    nbk::ListeT<UniChaine> trisDisponibles;
    struct BitsValiditay {
        uint8_t nb = 0;
        nbk::TableTriee<unsigned int, unsigned char> bits;
    } bitsValiditay;
    int32_t nbMaxMots = 0;
    int32_t nbMotsParPage = 0;
    int32_t nbPagesMax = 0;
    int32_t nbTotalResultat = 0;
    int32_t nbTotalAffiche = 0;
    bool estVide = false;
    bool interrompuParUtilisateur = false;
    // The run was abandoned at a stop the user did not ask for.
    bool interrompuBrusquement = false;
    double tempsExecutionTotal = 0;
    double tempsExecutionCalculMots = 0;
    nbk::ListeT<nbk::Paire<nbk::ChaineN, double>> tempsExecutionCalculMotsDicos;
    double tempsExecutionCalculResultats = 0;
    nbk::ListeT<unsigned int> trisDynamiques;
    UniChaine triAppliquay;
    UniChaine ordreTri;
    bool masquerApercu = false;
    int32_t noCritereEntete = 0;
    int32_t noCritereUnique = 0;
    int32_t pageCourante = 0;
    int32_t pertinenceMax = 0;
    int32_t pertinenceMin = 0;
    uint64_t nbLettresMax = 0;
    uint64_t nbLettresMin = 0;
    nbk::EnsembleTriay<uint8_t> verifMotsASupprimer;
    std::shared_ptr<CritereRechercheAvancee> requete;
    InterfaceRovavo *rovavo = nullptr;
    int32_t typeRecherche = 0;
    nbk::ListeT<MotRAPtr> motsResultats;
    ListeLignes motsValides;
    ListeLignes tousLesMots;
    eLangue langue{};
    nbk::TableTriee<nbk::ChaineN, nbk::Paire<uint64_t, nbk::ListeT<nbk::ChaineN>>> terminaisonsRimes;
    nbk::TableTriee<unsigned int, nbk::ChaineN> valeursFiltresDefaut;
    bool aNomsPropresMasquables = false;
    bool anagrammeAvecAccents = false;
    nbk::ChaineN lettresAnagramme;
    // The words of the definition criteria whose forms the description column
    // highlights (word number to its text, empty until known).
    nbk::TableTriee<unsigned int, nbk::ChaineN> motsASurligner;
    nbk::ChaineN texteContenu;
    nbk::ChaineN motRecherchay;
    bool motRecherchayTrouvay = false;
    bool rechercheMotExact = false;
    bool aMotsSansNonAlpha = false;
    bool aMotsAvecNonAlpha = false;
    bool aFormesCanoniques = false;
    bool aFormesFlechies = false;
    int32_t operateurRacine = 0;
    TableOptionsRecherche const *optionsRecherche;
    TableOptionsAffichage const *optionsAffichage;
    ResultatsRechercheAvanceePriveeCommun *commun;
    CtrlRechercheAvancee *ctrl = nullptr;
    rdico::DelegueInterruptionRecherche *delegueInterruption = nullptr;
    int32_t tailleTexte = 100;

private:
    // User request: flag it and go on (true); other stop: abandon (false).
    bool VerifieInterruption();
    bool MotASupprimer(MotRechercheAvancee const &mot) const;
    // Groups the lines of liste and, when given, of toutes (every word).
    void RegroupeListes(ListeLignes &liste, ListeLignes *toutes);
    void Rafraichis(bool recompte);
    bool ContientCritere(char16_t const *ident) const;
    unsigned int NbCriteresDifferents() const;

    Tirage tirage_;
    // The masks the last validation gave, word by word in the order of
    // motsResultats. The count that follows a validation reads them here rather
    // than from words far apart in memory; it trusts them only while it runs
    // from Rafraichis and only for the word each was computed for.
    struct MasqueCalcule {
        MotRechercheAvancee const *mot;
        ValiditayCritere validitay;
    };
    std::vector<MasqueCalcule> masquesCalcules_;
    bool decompteSurMasquesCalcules_ = false;
};

class LIBPARLANCE_EXPORT ResultatsRechercheAvancee : public virtual XMLGenerateurGenerique {
public:
    using TableOptionsRecherche = ResultatsRechercheAvanceePriveeGenerique::TableOptionsRecherche;
    using TableOptionsAffichage = ResultatsRechercheAvanceePriveeGenerique::TableOptionsAffichage;
    using ListeFormes = ResultatsRechercheAvanceePriveeGenerique::ListeFormes;

    explicit ResultatsRechercheAvancee(ContextePerso &contexte);
    ResultatsRechercheAvancee(ResultatsRechercheAvancee const &autre);
    ResultatsRechercheAvancee &operator=(ResultatsRechercheAvancee const &autre);
    // Takes the other's words and state whole, without copying a word (a
    // result set handed back by value); the other is left without a result.
    ResultatsRechercheAvancee(ResultatsRechercheAvancee &&autre);
    ResultatsRechercheAvancee &operator=(ResultatsRechercheAvancee &&autre) noexcept;
    virtual ~ResultatsRechercheAvancee();

    void Init(CtrlRechercheAvancee *ctrl, std::shared_ptr<CritereRechercheAvancee> requete, ListeFormes &formes,
              TableOptionsRecherche const *optionsRecherche, TableOptionsAffichage const *optionsAffichage,
              rdico::DelegueInterruptionRecherche *delegue, InterfaceRovavo *rovavo);
    void InitResultatsVides(CtrlRechercheAvancee *ctrl, std::shared_ptr<CritereRechercheAvancee> requete,
                            TableOptionsRecherche const *optionsRecherche,
                            TableOptionsAffichage const *optionsAffichage);
    // The quota's draw for the next Init (tests seed their own); the library's
    // generator by default.
    void MetsTirage(ResultatsRechercheAvanceePriveeGenerique::Tirage tirage) { tirage_ = std::move(tirage); }

    bool EstValide() const { return privee != nullptr; }
    bool RechercheValideAvecLangue(eLangue langue) const;
    bool EstEnExecutionDeRequete() const { return enExecutionDeRequete; }
    bool DoitInterrompreBrusquement() const;
    void InterrompreBrusquement();
    void InterrompreBrusquementParLUtilisateur();
    // The run stopped early: at the user's request, or abandoned. A page reads it
    // so that a cut result never passes for "no result".
    bool EstInterrompuParUtilisateur() const;
    bool EstInterrompuBrusquement() const;

    int64_t NbTotalResultat() const;
    int64_t NbTotalAffiche() const;
    void MetsTempsExecutionTotal(double t);
    void MetsTempsExecutionCalculMots(double t);
    void MetsTempsExecutionCalculResultats(double t);
    void MetsTempsExecutionCalculMotsDicos(nbk::ListeT<nbk::Paire<nbk::ChaineN, double>> const &temps);
    double TempsExecutionTotal() const;
    double TempsExecutionCalculMots() const;
    double TempsExecutionCalculResultats() const;
    nbk::ListeT<nbk::Paire<nbk::ChaineN, double>> TempsExecutionCalculMotsDicos() const;

    bool AffichageCompact() const { return affichageCompact; }
    void MetsAffichageCompact(bool oui) { affichageCompact = oui; }
    static UniChaine IdentifiantOuvrage();

    // The page's picks: a criterion number in decimal and a value identifier.
    void AjouteFiltreDynamique(UniChaine const &critere, UniChaine const &valeur);
    void EnleveFiltreDynamique(UniChaine const &critere);

    // The filters column: the dynamic filters with their values and counts and
    // the search-option boxes ("<filtres>" ... "</filtres>" and a line feed);
    // empty without a result.
    UniChaine DonneXMLFiltreDynamique() const;
    // The links of the column, each empty when it does not apply: the switch of
    // the phonetic alphabet and the link that changes it (rhyme or syllable
    // filters), showing or hiding proper nouns, showing or hiding the preview.
    UniChaine DonneXMLBasculePhonetique() const;
    UniChaine DonneXMLLienChangerPhonetique() const;
    UniChaine DonneXMLMasquerAnagrammesNP() const;
    UniChaine DonneXMLMasquerApercu() const;

    static ChaineLocalisable ChaineTraduiteTri(UniChaine const &tri);
    // The sort choices of the page.
    UniChaine DonneXMLTri() const;

    // ---- The result page ----
    // The whole page (content kind 39) with its style-sheet options, and the
    // filters column alone (kind 40) with its own.
    UniChaine DonneXML();
    UniChaine DonneXMLColonneFiltre();
    // Kind 39 or 40 without style-sheet options; empty for any other kind.
    UniChaine DonneXMLPartiel(eTypeContenu type) override;
    // The filters column when the link's "typeContenu" names kind 40.
    UniChaine GenereXMLContenuConnexe(InterfaceRovavo *interface, ParametresLien const &parametres,
                                      bool drapeau) override;
    UniChaine GenereJavaScriptMiseAJourDynamique(InterfaceRovavo_MotResultat *mot, InterfaceRovavo *interface,
                                                 ParametresLien &parametres) override;
    // "et" for 1, "ou" for 2, empty otherwise.
    static ChaineLocalisable ChaineTraduiteOperateur(int32_t operateur);

    // The pieces of the page, in the order the page writes them; the page's
    // scripts ask for some of them alone.
    UniChaine DonneXMLResultatsRA();
    UniChaine DonneXMLFiltresRA();
    UniChaine DonneXMLDebutContenant(eTypeContenu type) const;
    // The description of the query's single criterion when it has exactly one.
    UniChaine DonneChaineEnteteRecherche() const;
    // "-1" before any page, else the localised "1 résultat" or "{1} résultats",
    // the number written as the context's locale writes it. Not escaped.
    UniChaine DonneChaineCardinalitay(uint32_t nombre) const;
    UniChaine DonneXMLCriteres() const;
    // "typeContenu=11&amp;criteres=" and the query with its options,
    // percent-encoded; with pourScript, "&" in place of "&amp;".
    UniChaine DonneCriteresPourParametresContenu(bool pourScript) const;
    // The lines of the current page (the page brought within bounds first; on a
    // result with no line, the filters no line passes are released).
    UniChaine DonneXMLMotsSelonPage();
    UniChaine DonneXMLMotsSelonPageMobile() const;
    UniChaine GenereTitreEntete(UniChaine const &texte) const;
    UniChaine GenereBaliseSeparateurEntete(int nbMots, int64_t idx, bool decroissant) const;
    // The lines at positions aPartirDe to aPartirDe + nb - 2 (the page's script
    // asks for one more than it shows); positions outside the lines are skipped.
    UniChaine DonneXMLMotsSelonIdx(int aPartirDe, int nb) const;
    UniChaine DonneXMLPagination() const;
    UniChaine DonneXMLBalisesDOption() const;
    UniChaine DonneXMLPourTempsCalcul() const;

    // ---- The page's scripts ----
    // The answer to the page's action named by "actionJavaScript": a script
    // statement for "ajouterOverlay", else a compact JSON object whose
    // "nomAction" tells the page what to do with the HTML it carries. The
    // action is applied to the result set and recorded in the caller's option
    // tables first. Empty, and nothing changed, for a missing or unknown action
    // and for parameters the action cannot take.
    UniChaine DonneJavaScript(ParametresLien const &parametres, TableOptionsAffichage &optionsAffichage,
                              TableOptionsRecherche &optionsRecherche);
    UniChaine DonneJavaScriptChangementTri(UniChaine const &type, UniChaine const &ordre);
    UniChaine DonneJavaScriptChangementPage(int page);
    UniChaine DonneJavaScriptChangementFiltre(UniChaine const &critere, UniChaine const &valeur);
    UniChaine DonneJavaScriptChangementCaseACocher(UniChaine const &cle, UniChaine const &valeur);
    // Every fragment of the page after a change, as a "rafraichirRecherche" answer.
    UniChaine GenerePage();
    UniChaine DonneHTMLFiltresDynamique();
    UniChaine DonneHTMLTri();
    // The fragment wrapped as a partial page (the wrapped XML is left in xml),
    // turned into HTML by the sheet of the content kind, without the XHTML
    // namespace declaration nor a DOCTYPE: the page inserts it as it stands.
    UniChaine ConvertirXMLVersHTML(UniChaine &xml, eTypeContenu type) const;

    // The engine state, null without a result.
    ResultatsRechercheAvanceePriveeGenerique *Privee() const { return privee; }
    _DelegueResultatRechercheAvancee &Delegue() const { return *delegue; }

private:
    ContextePerso *contextePerso;
    ResultatsRechercheAvanceePriveeGenerique *privee = nullptr;
    bool enExecutionDeRequete = false;
    _DelegueResultatRechercheAvancee *delegue;
    bool affichageCompact = false;
    ResultatsRechercheAvanceePriveeGenerique::Tirage tirage_;
};
