#pragma once

// The lexical interface of the engine: the look-ups of words, their results, and the
// option and value types they take and give. The one object through which the
// program, the service library, the corrector and the article generators find
// words in the dictionaries of the active languages.
//
// Created by CreeInstance for one personal context (which must outlive it); owned
// by the caller and deleted through the virtual destructor. It keeps no state but
// its context, so every look-up starts afresh. Word results that a look-up hands
// out belong to the caller. Look-ups report no error: a text that no dictionary
// knows gives an empty list, null or false.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/IdMot.h"
#include "libparlance/types/OperateurCritereMot.h"

class BornePrisme;
class ContextePerso;
class InterfaceRovavo;
class PrefsLing;
class PrefsLingPub;
class StructureFlexionsVariantesML;
class ValeurRechercheAvancee;
enum class eLangue : int32_t;
// The kind of written form whose inflection is named (the alert-rule editor asks
// for 2); the language modules give the values meaning.
enum class eTypForme : int32_t;
// The kinds of works, favourite results and result pages that the titles are
// chosen by (libparlance/lexical/TypesOuvrages.h).
enum eTypOuvrage : int32_t;
enum eTypResultat : int32_t;
enum eChaineTitreMotInconnu : int32_t;
namespace nbk {
class FileOperations;
} // namespace nbk
namespace rdico {
class GestionnaireRechercheDico;
class InfoFormeDico;
} // namespace rdico
namespace indexdefloc {
struct AnalogieMot;
struct InfoLocutionAnalogie;
} // namespace indexdefloc

// The kind of a word result: 0 ordinary, 1 a wildcard result, 2 a kind never valid
// for discoveries that marks multi-word entries and rebuilt fragments. The
// language modules may carry other values.
enum typeMotRes : int32_t {
    kMotResNormal = 0,
    kMotResJoker = 1,
    kMotResMultimot = 2,
};

// The primary keys of a word result: the word (1), its variant (2), its inflected
// form (3).
enum eTypClePrimaireMotResultat : uint8_t {
    kClePrimaireMot = 1,
    kClePrimaireVariante = 2,
    kClePrimaireFormeFlechie = 3,
};

// Bits of the format mask of word results as the lexical interface sets and reads
// them.
inline constexpr uint32_t kMasqueMotHorsDico = 0x4;       // no dictionary word (unknown, rebuilt)
inline constexpr uint32_t kMasqueMarqueAutre = 0x10;      // a further mark of the modules
inline constexpr uint32_t kMasqueHomographeTete = 0x100;  // same spelling as the head of its list
inline constexpr uint32_t kMasqueToujoursValide = 0x200;  // valid whatever its dictionary
inline constexpr uint32_t kMasqueMultimot = 0x300;        // a multi-word expression entry
inline constexpr uint32_t kMasqueInconnuConnu = 0x400;    // unknown entry whose text the dictionaries know
inline constexpr uint32_t kMasqueExcluProches = 0x800;    // left out of the near words of suggestions

// A word found by a look-up of the lexical interface.
class LIBPARLANCE_EXPORT InterfaceRovavo_MotResultat {
public:
    InterfaceRovavo_MotResultat() = default;
    InterfaceRovavo_MotResultat(InterfaceRovavo_MotResultat const &) = default;
    virtual ~InterfaceRovavo_MotResultat();

    // ---- Forms ----
    // Prefix + spelling without affixes + suffix.
    virtual UniChaine ChaineMot() const = 0;
    virtual UniChaine ChaineMotPourTri() const = 0;
    virtual UniChaine const &ChaineMotSansAffixes() const = 0;
    virtual UniChaine ChaineMotSelonReglages(ContextePerso const &contexte) const = 0;
    // The headword with its affixes, and without.
    virtual UniChaine FormeCanonique() const = 0;
    virtual UniChaine FormeCanoniqueSansAffixes() const = 0;
    virtual UniChaine FormeCanoniqueHTML() const = 0;
    virtual UniChaine const &ChaineCateg() const = 0;
    virtual UniChaine ChaineCategPourTri() const = 0;
    virtual UniChaine const &Prefixe() const = 0;
    virtual UniChaine const &Suffixe() const = 0;
    virtual UniChaine const &Etiquette() const = 0;
    virtual UniChaine const &Terminaison() const = 0;
    // The category under which the word is stored outside the engine.
    virtual UniChaine DonneCategPourEntreposageExterne() const = 0;

    // ---- Identity ----
    // The word's dictionary identifier and number.
    virtual IdMot DonneIdMot() const = 0;
    virtual IdMot DonneIdMotRepresentant() const = 0;
    // The identifier of the dictionary the word comes from (empty: none).
    virtual nbk::ChaineN IdentDico() const = 0;
    // 0 for a result that is no dictionary word.
    virtual int32_t NoMot() const = 0;
    virtual int32_t NoMotRepresentant() const = 0;
    virtual int32_t NoCateg() const = 0;
    virtual int32_t NoInsertion() const = 0;
    virtual nbk::ListeC<uint8_t> const &NosFlexions() const = 0;
    // The letters of the word, with its prefix and suffix or without them, as the
    // advanced search counts them: ligatures split, then letters and digits only.
    virtual uint64_t NombreDeLettres(bool avecAffixes) const;
    virtual typeMotRes DonneTypeMot() const = 0;
    virtual uint32_t MasqueFormat() const = 0;
    // The language of the word.
    virtual eLangue DonneLangue() const = 0;
    // The dictionary form behind the result; may be empty.
    virtual std::shared_ptr<rdico::InfoFormeDico> InfoFormeDico() const = 0;
    virtual UniChaine DonneClePrimaire(eTypClePrimaireMotResultat type) const = 0;
    virtual UniChaine DonneFragmentEncoday(bool drapeau) const = 0;

    // ---- Copies and emptiness ----
    // An independent copy, owned by the caller.
    virtual InterfaceRovavo_MotResultat *Clone() const = 0;
    std::unique_ptr<InterfaceRovavo_MotResultat> Clone_unique_ptr() const
    {
        return std::unique_ptr<InterfaceRovavo_MotResultat>(Clone());
    }
    virtual bool EstVide() const = 0;
    virtual void Vide() = 0;

    // ---- Comparisons ----
    virtual bool CategEquivalente(InterfaceRovavo_MotResultat const *autre, bool drapeau) const = 0;
    virtual bool CategOKPourSubstitution(InterfaceRovavo_MotResultat const *autre) const = 0;
    // The same word (false for null).
    virtual bool MotEquivalent(InterfaceRovavo_MotResultat const *autre) const = 0;
    // The word named by an encoded fragment.
    virtual bool MotIdentique(UniChaine const &fragment) const = 0;

    // ---- Properties ----
    // The relevance of a word that occurs nbOccurrences times in a text of nbMots
    // words: a log-likelihood against the word's corpus frequency, 0 when it is not
    // a keyword.
    virtual double DonneScorePertinence(uint32_t nbOccurrences, uint32_t nbMots) const = 0;
    virtual int32_t DonneFreqTotaleDuMot() const = 0;
    // The number of typing errors between the searched text and the word.
    virtual int32_t DonneNbErreurs() const = 0;
    virtual bool EstJoker() const = 0;
    virtual bool EstInterjection() const = 0;
    virtual bool EstPresumay() const = 0;
    virtual bool EstNomPropre() const = 0;
    virtual bool EstCensurable() const = 0;
    virtual bool EstAffichayEnEntreeAuxDicos() const = 0;
    virtual bool EstAnalyseSlmt() const = 0;
    virtual bool VientDeDicoPerso() const = 0;
    virtual bool EstRetrocompatibleICloud() const = 0;
    virtual bool EstValidePourDecouvertes(ContextePerso const &contexte) const = 0;
    virtual bool EstValidePourJeux(ContextePerso const &contexte) const = 0;
    // The word's translations into a language, owned by the caller.
    virtual std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> Traductions(eLangue langue,
                                                                                 InterfaceRovavo *interface) const = 0;

    // Properties the language modules answer; the engine's default is false.
    // A clitic pronoun.
    virtual bool EstClitique() const { return false; }
    // A word that can be an incise (a verb of saying placed after the words it
    // introduces).
    virtual bool PeutEtreIncise() const { return false; }
    // Whether a multi-word search keeps the word; the engine's word results
    // (MotResultatImpl) and the modules' say; false here.
    virtual bool AcceptePourRechercheMultimot() const { return false; }
    // Sets the word's start in the text it was read from; a multi-word search
    // numbers its words with it. A result that keeps no position ignores it.
    virtual void MetsDebut(int16_t) {}
    // A word the analysis leaves out (the modules know it); false here.
    virtual bool EstExcluDeLAnalyse(bool drapeau) const;
    // The word's written variants for the context's settings (the modules know
    // them); none here.
    virtual std::vector<nbk::ChaineN> DonneListeVariantes(ContextePerso const &contexte) const;
    // The written forms of each of the word's inflections, by inflection
    // number, limited to the variants given (no set: every variant); none here.
    virtual std::map<uint16_t, std::vector<nbk::ChaineN>>
    DonneListeGraphiesParFlexion(ContextePerso const &contexte,
                                 std::optional<std::set<nbk::ChaineN>> const &variantes) const;
    // The word's inflections and variants record (the modules read it from their
    // inflections data); none here.
    virtual std::shared_ptr<StructureFlexionsVariantesML> DonneFlexionsVariantes(ContextePerso const &contexte) const;
    // The language-guide articles that speak of the word (the modules know them);
    // none here.
    virtual nbk::ListeC<IdArticle> DonneArticlesGuides(ContextePerso const &contexte) const;
    // Whether a synonym (its dictionary form, may be empty) would not suit this
    // word in a text; the option is the caller's. The modules know; false here.
    virtual bool SynonymeInadequatPourMot(std::shared_ptr<rdico::InfoFormeDico> const &synonyme, bool option) const;
};

// One family of a word: its members and its suppletive forms, word results owned
// by the family (deleted with it), and its title. Copies clone the word results;
// a move leaves the source empty.
struct LIBPARLANCE_EXPORT InterfaceRovavo_ListeMotsFamille {
    InterfaceRovavo_ListeMotsFamille() = default;
    InterfaceRovavo_ListeMotsFamille(InterfaceRovavo_ListeMotsFamille const &autre);
    InterfaceRovavo_ListeMotsFamille(InterfaceRovavo_ListeMotsFamille &&autre) noexcept;
    InterfaceRovavo_ListeMotsFamille &operator=(InterfaceRovavo_ListeMotsFamille autre) noexcept;
    ~InterfaceRovavo_ListeMotsFamille();

    std::list<InterfaceRovavo_MotResultat *> mots;
    std::list<InterfaceRovavo_MotResultat *> formesSuppletives;
    UniChaine titre;
};

// The phonetic information of a word.
struct LIBPARLANCE_EXPORT InterfaceRovavo_InfoPhonetique {
    UniChaine phonetique;
    UniChaine phonetiqueAPI;
    UniChaine syllabes;
};

// Options of the homograph and multi-word searches.
struct LIBPARLANCE_EXPORT InterfaceRovavo_OptionRecherche {
    bool RechercheEclair = false;
    // Brings the first interjection among the leading homographs to the head.
    bool InterjectionEnTete = false;
    bool OptionConvertisseur1 = false;
    bool OptionConvertisseur2 = false;
    // The multi-word search adds the suggestions of the headword to its words.
    bool TousLesResultats = false;
    // A change of language from the homograph bar: the head update then sets its
    // counters to 0.
    bool ChangementLangue = false;
    eLangue Langue{};
};

// The category of a random pick. The language modules give 0 to 13 their
// meaning, except the proverbs (10) and the locutions (13); 14 asks for a frequent
// word.
enum eTypeCategoriePigeAleatoire : int32_t {
    kPigeProverbes = 10,
    kPigeLocutions = 13,
    kPigeMotFrequent = 14,
};

// The progress context of a multi-word search: the stop request that another
// thread may set while the search runs; the search only polls it.
class LIBPARLANCE_EXPORT InterfaceRovavo_ContexteProgressionRechercheMultiMots {
public:
    virtual ~InterfaceRovavo_ContexteProgressionRechercheMultiMots();
    virtual void Interromps() = 0;
    virtual bool EstInterrompue() const = 0;
};

class LIBPARLANCE_EXPORT InterfaceRovavo {
public:
    using MotResultat = InterfaceRovavo_MotResultat;
    using InfoPhonetique = InterfaceRovavo_InfoPhonetique;
    using OptionRecherche = InterfaceRovavo_OptionRecherche;
    using ListeMots = std::list<InterfaceRovavo_MotResultat *>;
    using ListeMotsFamille = InterfaceRovavo_ListeMotsFamille;
    using TableOptions = nbk::TableTriee<UniChaine, uint64_t>;

    // Options of a random-word draw in one category. Default (-1, -1, false, true).
    struct LIBPARLANCE_EXPORT OptionsMotUneCategorie {
        OptionsMotUneCategorie() = default;
        OptionsMotUneCategorie(int32_t valeur1, int32_t valeur2, bool drapeau1, bool drapeau2)
            : valeur1(valeur1), valeur2(valeur2), drapeau1(drapeau1), drapeau2(drapeau2)
        {
        }

        int32_t valeur1 = -1;
        int32_t valeur2 = -1;
        bool drapeau1 = false;
        bool drapeau2 = true;

        bool operator==(OptionsMotUneCategorie const &) const = default;
    };

    // A draw over all categories: fifteen categories, each weighing 1/15 by default.
    // The first entry is the frequent words, then one entry per category 0 to 13.
    struct LIBPARLANCE_EXPORT OptionsMotTouteCategorie {
        static constexpr int kNbCategories = 15;

        // The word of the day: frequent words 0.3, categories 0 to 7 0.025 each,
        // category 8 0.3, category 11 0.2, none from the others; no shells.
        static OptionsMotTouteCategorie OptionsMotDuJour();

        struct OptionRepartition {
            float poids = 1.0f / 15.0f;
            OptionsMotUneCategorie options;

            bool operator==(OptionRepartition const &) const = default;
        };

        std::array<OptionRepartition, kNbCategories> repartition{};
    };

    // Options of the suggestions for a headword: a dictionary-search options table
    // (keys of namespace rdico), what the text is matched against ("Mot", "Definition"
    // or "Rime"), how (the operator) and the two flags that allow an automatic switch
    // of language. Built from a table, it takes the table over, sets the criterion to
    // "Mot", the operator to 0 and both flags to true, and adds rdico::LimiteTemps = 1
    // and rdico::MaxMotsATrouver = 10 when the table lacks them (values given stay).
    // A move leaves the source's table empty.
    class LIBPARLANCE_EXPORT OptionProposition {
    public:
        using TableOptions = nbk::TableTriee<UniChaine, uint64_t>;

        OptionProposition();
        explicit OptionProposition(TableOptions &&options);

        TableOptions options;
        UniChaine critere;
        rechercheavancee::eOperateurCritereMot operateur = rechercheavancee::kCorrespond;
        bool ChangementLangueAutoPermis = true;
        bool ChangementLangueAutoActif = true;
    };

    // A theme of proverbs.
    struct LIBPARLANCE_EXPORT ThemeProverbe {
        ThemeProverbe() = default;
        ThemeProverbe(UniChaine nom, uint16_t id) : nom(std::move(nom)), id(id) {}

        UniChaine const &Chaine() const { return nom; }
        uint16_t ID() const { return id; }

        UniChaine nom;
        uint16_t id = 0;
    };

    // What the co-occurrences work shows for the translation of a combination:
    // the kind of content and its HTML (empty with kAucun).
    struct LIBPARLANCE_EXPORT ContenuCoocDefinitionTraduction {
        enum eType : int32_t {
            kAucun = 0,
            // The definitions of the translated word.
            kDefinitionsMot = 1,
            // The definitions of a locution that holds the translation.
            kDefinitionsLocution = 2,
            // The multi-word page of all the translations.
            kPageMultiMots = 3,
        };
        int32_t type = kAucun;
        UniChaine html;
    };

    InterfaceRovavo() = default;
    InterfaceRovavo(InterfaceRovavo const &) = default;
    virtual ~InterfaceRovavo();

    // ---- Creation ----
    // The interface for the loaded language modules: none, a no-language interface;
    // one, that module's own; several, a multilingual interface that forwards to one
    // interface per language. Owned by the caller.
    static InterfaceRovavo *CreeInstance(ContextePerso const &contexte);
    static std::unique_ptr<InterfaceRovavo> CreeInstanceUnique(ContextePerso const &contexte);
    // Tests stand in for the loaded modules here: while a factory is installed,
    // CreeInstance answers what it makes (owned by the caller as usual). An empty
    // function restores the modules' interfaces. Installed while no other thread
    // creates an interface.
    using FabriqueInstance = std::function<InterfaceRovavo *(ContextePerso const &)>;
    static void MetsFabriqueInstance(FabriqueInstance fabrique);

    // ---- Static services ----
    // Cleans a typed headword: blanks trimmed and collapsed, canonical composition, a
    // lone U+0007 emptied; a text of 150 characters or more is cut before its last
    // space at or below position 149 (emptied when there is none, or it is first).
    static void NettoieVedette(UniChaine &vedette);
    // The first result's equivalence applied to the second.
    static bool MotsSontEquivalents(InterfaceRovavo_MotResultat const *a, InterfaceRovavo_MotResultat const *b);
    // The language of an encoded fragment ("FR" 1, "EN" 2, "**" and "AM" 0); false
    // for any other prefix.
    static bool DonneLanguePourFragmentEncoday(UniChaine const &fragment, eLangue &langue);
    // The category under which the language's module stores words of that category
    // outside the engine; empty when the language's module is not loaded.
    static UniChaine DonneCategPourEntreposageExterne(eLangue langue, UniChaine const &categ);

    // Whether a headword holds wildcards (a text of more than two characters between
    // braces, or one of "#", "&", "*", "?", "_") and is not only stars.
    static bool VedetteContientJokers(UniChaine const &vedette);
    // The anagram class of a proposal against the typed letters, accents ignored: 0
    // the same letters, 1 made from part of them, 2 all of them and more, 3 lengths
    // and letters differ, 4 same length, other letters.
    static int32_t DonneTypeRechercheAnagrammes(UniChaine const &proposition, UniChaine const &texte);
    // Where the typed text stands in a proposal (accents and case ignored): begins
    // (1), ends (7), elsewhere or nowhere (4).
    static rechercheavancee::eOperateurCritereMot DonneTypeRechercheMotContient(UniChaine const &proposition,
                                                                               UniChaine const &texte);
    // The proposal with the letters the typed letters do not supply marked for
    // display (accents ignored); their number in *nbAjoutees when given.
    static UniChaine ColorieChainePropositionAnagramme(UniChaine const &proposition, UniChaine const &texte,
                                                       uint64_t *nbAjoutees);

    // Presets of the suggestion options.
    static OptionProposition DonneOptionsPropositionChangeVedetteEtOuvrage(eLangue langue);
    static OptionProposition
    DonneOptionsPropositionRechercheALaFrappe(rechercheavancee::eOperateurCritereMot operateur, eLangue langue,
                                              UniChaine const &texte);
    static OptionProposition DonneOptionsPropositionRechercheALaFrappeNbResultatsAutreLangue(eLangue langue);
    static OptionProposition DonneOptionsPropositionRechercheALaFrappePourAnalyse(eLangue langue);
    // Adjusts a search-as-you-type record to the typed text.
    static void ModifieOptionsPropositionRechercheALaFrappe(OptionProposition &options, UniChaine const &texte);
    static InterfaceRovavo_OptionRecherche DonneOptionsRechercheChangementLangueBarreHomographes(eLangue langue);

    // ---- The personal context ----
    virtual ContextePerso const &DonneContextePerso() const = 0;
    // Later look-ups use the new context's dictionaries, preferences and
    // localisation. Not while a look-up of this interface runs.
    virtual void MetsContextePerso(ContextePerso const *contexte) = 0;
    virtual rdico::GestionnaireRechercheDico const &DonneGestionnaireRechercheDico() const = 0;
    virtual PrefsLingPub const &DonnePrefs() const = 0;
    virtual PrefsLing const &DonnePrefsPrivees() const = 0;

    // ---- Look-ups ----
    // Appends to liste the word results whose spelling is texte, with no recovery of
    // misspelt words (nothing when the text is no known word); the caller owns and
    // deletes them. The first flag has no effect; the others choose all dictionaries,
    // dictionary-search or advanced-search filtering and whole-word matching;
    // masqueLangues holds bit 1 << eLangue of each language searched.
    virtual void DonneListeMotsSansRecuperation(UniChaine const &texte, std::list<InterfaceRovavo_MotResultat *> &liste,
                                                bool sansEffet, bool tousLesDicos, bool rechercheDictionnaire,
                                                bool rechercheAvancee, bool motEntier, unsigned masqueLangues) = 0;

    // Appends the words close to the text, misspellings recovered, behind a pseudo
    // entry for the typed text when the head allows one (see the implementation). The
    // first and fourth flags have no effect; *indexPremier (when given) receives the
    // position of the first real dictionary result, or -1.
    virtual void DonneListeMotsProches(UniChaine const &texte, std::list<InterfaceRovavo_MotResultat *> &liste,
                                       int *indexPremier, int *indexClasse, bool sansEffet1, bool multiMots,
                                       bool optionConversion1, bool sansEffet2, bool tousLesDicos,
                                       bool optionConversion2, unsigned masqueLangues, TableOptions const &options) = 0;
    // The result of the text whose canonical form is the text (variants of blanks and
    // punctuation aside), of a category (-1 any), index (-1 any) and language (0
    // any); owned by the caller, or null. Further matches set *plusieurs to true.
    virtual InterfaceRovavo_MotResultat *TrouveMotResultat(UniChaine const &texte, int noCateg, int indice,
                                                           eLangue langue, bool rechercheAvancee, bool *plusieurs) = 0;
    // Whether some dictionary knows the text; its languages are merged into langues.
    virtual bool MotEstConnu(UniChaine const &texte, std::list<eLangue> *langues) = 0;
    // The best word result for a text, owned by the caller, or null.
    virtual InterfaceRovavo_MotResultat *DonneMeilleurMotResultat(UniChaine const &texte, unsigned masqueLangues) = 0;
    // The best word result for a text as a value of the advanced search, owned by
    // the caller, or null.
    virtual ValeurRechercheAvancee *DonneMeilleureValeurRechercheAvancee(UniChaine const &texte,
                                                                         unsigned masqueLangues) = 0;
    // The first word of the language whose external category is categ (any category
    // for the null string), owned by the caller, or null.
    virtual InterfaceRovavo_MotResultat *DonneMotAvecChaineEtCategEntroposageExterne(UniChaine const &texte,
                                                                                    UniChaine const &categ,
                                                                                    eLangue langue) = 0;
    // Whether a word result still names a word of an active dictionary.
    virtual bool VerifieValiditeMotResultat(InterfaceRovavo_MotResultat *mot) = 0;
    // The same, emptying an invalid result.
    virtual bool VerifieValiditeMotResultatEtVideSinon(InterfaceRovavo_MotResultat *mot) = 0;
    // Reorders the head of a result list and sets the two counters of the caller.
    virtual void MetsAJourPremierMotListeResultat(std::list<InterfaceRovavo_MotResultat *> &liste, int &a, int &b,
                                                  InterfaceRovavo_OptionRecherche options, unsigned masqueLangues) = 0;

    // The anagrams of the typed letters ("&" a vowel, "#" a consonant, "?" and "_"
    // any character that must be added), under the flags 0x1 accents ignored, 0x2
    // canonical forms only, 0x4 non-letters accepted, 0x8 two letters may be added,
    // 0x10 two may be removed, 0x20 proper nouns kept. At most 500 results; the
    // counters count the distinct forms; the summary lists their texts. False for a
    // request made only of markers.
    virtual bool DonneListeAnagrammes(UniChaine const &texte, unsigned drapeaux, bool sansEffet,
                                      std::list<InterfaceRovavo_MotResultat *> *liste, int &nbResultats,
                                      int &nbFormes, unsigned masqueLangues, UniChaine *resume) = 0;
    // The words matching a wildcard pattern, in both languages, under the flags 0x1,
    // 0x2 and 0x4 above. False for an empty pattern or one made only of "*".
    virtual bool DonneListeJokers(UniChaine const &texte, unsigned drapeaux, bool avecListe,
                                  std::list<InterfaceRovavo_MotResultat *> *liste, int &nbResultats,
                                  int &nbFormes) = 0;

    // The suggestions for a typed headword, best first, into liste (emptied first;
    // the caller owns the results). The dictionaries are queried in parallel on the
    // operation queue; another thread may set *arret to stop, leaving what was built.
    virtual void DonnePropositions(UniChaine const &texte, OptionProposition options,
                                   std::list<InterfaceRovavo_MotResultat *> &liste, std::atomic<bool> *arret,
                                   nbk::FileOperations &file) = 0;
    // The same on the default global operation queue.
    virtual void DonnePropositions(UniChaine const &texte, OptionProposition options,
                                   std::list<InterfaceRovavo_MotResultat *> &liste, std::atomic<bool> *arret) = 0;

    // Whether the suggestions for the typed text (liste, best first) call for an
    // automatic switch to the other language: never unless both switch flags of the
    // options are set; then when the head is no dictionary word, carries a mark the
    // typed text does not explain, has errors, or (for an always-valid head) when
    // the language identified for it is not the searched one (English when the
    // options' language bits hold English, else French).
    virtual bool DonnePropositionsDoitChangerLangueAuto(UniChaine const &texte, OptionProposition const &options,
                                                        std::list<InterfaceRovavo_MotResultat *> const &liste) = 0;

    // The module's classification of a word result; 3 marks an entry that the near
    // words skip when they report their head.
    virtual int32_t DonneClasseMot(InterfaceRovavo_MotResultat const *mot) = 0;
    // A word result rebuilt from an encoded fragment, owned by the caller, or null.
    virtual InterfaceRovavo_MotResultat *MotResultatAvecFragmentEncoday(UniChaine const &fragment, UniChaine *texte,
                                                                        bool drapeau1, bool drapeau2) = 0;
    // The word result of a dictionary form, with the initial format-mask bits and
    // the text it was found as (may be empty), owned by the caller; null for a form
    // the interface does not turn into a result. The engine's interfaces and the
    // modules' make them; null here.
    virtual InterfaceRovavo_MotResultat *CreeMotResultatPourForme(std::shared_ptr<rdico::InfoFormeDico> const &forme,
                                                                  uint32_t masque, nbk::ChaineN const &texte);

    // Lets the word's module prepare a word found again by its code (null
    // accepted). The engine's own interfaces do nothing.
    virtual void PrepareMotRetrouve(InterfaceRovavo_MotResultat *mot, bool drapeau);
    // The long label of the word's category (the modules know it); empty here.
    virtual UniChaine DonneCategLongueMot(InterfaceRovavo_MotResultat const *mot, bool drapeau1, bool drapeau2,
                                          bool drapeau3);
    // The name of an inflection of a category in a language, for a kind of form
    // (the modules know it); empty here.
    virtual UniChaine DonneChaineFlexion(uint16_t const &flexion, uint32_t categ, eLangue langue,
                                         eTypForme typeForme);

    // ---- Locutions ----
    // The single headword that best stands for a multi-word expression, as the
    // simple corrector of the language reads it (the definitions, combinations
    // and multi-word works show that word for the expression); owned by the
    // caller, null when no dictionary word stands for it. Null here.
    virtual InterfaceRovavo_MotResultat *DonneMotLePlusPertinentPourLocution(UniChaine const &locution,
                                                                             eLangue langue);

    // ---- Index of definitions and locutions ----
    // Each language module keeps an index of its articles: for every entry, the
    // places where it occurs in the definitions, locutions, synonym lists and
    // history entries of other articles. The multi-word search cross-matches the
    // query words through it. Without a module index every answer is empty; a
    // damaged index answers empty too (its reader logs why).
    // Appends the index hits of the word, for each language of the mask (bit
    // 1 << eLangue, languages in increasing order) in that language's index;
    // each hit carries its language. A word of another language has none there.
    virtual void DonneAnalogiesMot(InterfaceRovavo_MotResultat const *mot,
                                   std::list<indexdefloc::AnalogieMot> &analogies, unsigned masqueLangues);
    // Appends, for each language of the mask, the entry numbers of the headwords
    // whose locutions contain the word of that number in that language.
    virtual void DonneLocutionsNoMot(int32_t noMot, std::list<int32_t> &nos, unsigned masqueLangues);
    // The word result of the hit's headword (owned by the caller), with the
    // details of the hit (whether it lies in a locution, which one); null when
    // the hit's language has no index or the headword is unknown. details is
    // emptied first.
    virtual InterfaceRovavo_MotResultat *DonneMotAnalogie(indexdefloc::AnalogieMot const &analogie,
                                                          indexdefloc::InfoLocutionAnalogie &details);
    // Adds the written forms of the word that an article highlights for it:
    // its spelling, canonical form, variants and inflected forms. Nothing for
    // null.
    virtual void DonneFormesASurligner(InterfaceRovavo_MotResultat const *mot, std::set<UniChaine> &formes);

    // ---- Titles and labels of the works ----
    // Texts of the engine's catalogue, in the interface language given (French,
    // or English as the context's locale spells it); a text the catalogue lacks
    // shows in French. A count of 0 asks for the "none" or restricted text, -1
    // for the work in general, any other value for that many entries. Work kinds
    // and other kinds outside their tables give the empty string. The word is
    // inserted as it is, counts in decimal.
    // The name of a work (menus, tabs); the restricted flag counts only with 0.
    static UniChaine DonneNomOuvrage(ContextePerso const &contexte, eTypOuvrage type, int nb, bool restreint,
                                     eLangue langue);
    // The title of a work's page for a word; masque tells a work the user chose
    // to hide from one that is restricted. Families have their own title.
    static UniChaine DonneTitreOuvrage(ContextePerso const &contexte, eTypOuvrage type, int nb, bool restreint,
                                       UniChaine const &mot, eLangue langue, bool masque);
    // The title of the family page: with the number of families from 2 on, a
    // single family for 1 or a negative number.
    static UniChaine DonneTitreFamille(ContextePerso const &contexte, int nbFamilles, bool restreint,
                                       UniChaine const &mot, eLangue langue, bool masque);
    // The title of a page of results that are no dictionary word.
    static UniChaine DonneTitreMotInconnu(ContextePerso const &contexte, int nb, eChaineTitreMotInconnu type,
                                          eLangue langue);
    // Fixed labels: restricted content, column headers, the suppletive form.
    static UniChaine DonneChaineAccesControle(ContextePerso const &contexte, eLangue langue);
    static UniChaine DonneChaineAbregeeCategorie(ContextePerso const &contexte, eLangue langue);
    static UniChaine DonneChaineEnteteForce(ContextePerso const &contexte, eLangue langue);
    static UniChaine DonneChaineEnteteFrequence(ContextePerso const &contexte, eLangue langue);
    static UniChaine DonneChaineEnteteTraduction(ContextePerso const &contexte, eLangue langue);
    static UniChaine DonneChaineEnteteTranscription(ContextePerso const &contexte, eLangue langue);
    static UniChaine DonneChaineSuppletif(ContextePerso const &contexte, eLangue langue);
    // The short and long category labels of a favourite search result.
    static UniChaine DonneChaineCategCourteFavoriResultat(ContextePerso const &contexte, eTypResultat type,
                                                          eLangue langue);
    static UniChaine DonneChaineCategLongueFavoriResultat(ContextePerso const &contexte, eTypResultat type,
                                                          eLangue langue);
    // ---- Words-prism bounds (the language's own) ----
    // The bound of the words prism for a word text with its coarse category, or
    // for a dictionary form (with a value and a text the language may use); a
    // new bound owned by the caller, or null when the language makes none (the
    // default).
    virtual BornePrisme *CreeBornePrismePourTexte(nbk::ChaineN const &texte, int32_t categGrossiere);
    virtual BornePrisme *CreeBornePrismePourForme(rdico::InfoFormeDico const &forme, int32_t valeur,
                                                  nbk::ChaineN const &texte);
};
