#pragma once

// The catalogue of the linguistic settings that both languages share, one per
// personal context: 303 nodes in 25 tables, each declared by one row of a
// constant declaration table (DeclarationsReglagesLing) that the constructor
// walks once, in table then declaration order. A node's identifier is kind 1,
// its table and its index in the table; a node given a parent is appended to
// that parent's children, so children come in declaration order and a parent
// always precedes its children. The nodes are loose: the settings window's tree
// is assembled from the tables later, and some roots are never placed.
//
// After the declarations the constructor builds the map of nodes by key, gives
// the two renamed settings their former keys, adds the options that consumers
// read, and locks every node of the access-control, search-complement and
// locked out-of-tree tables (6, 7, 9). Construction has no failure of its own: an
// allocation failure propagates and releases every node built so far.
//
// The typed accessors read and write their fixed nodes without key look-ups: an
// accessor reads or writes one node and converts it (a boolean, an integer or an
// enumeration, a text, a path, or the node itself, non-owning). None has another
// effect and none reports a failure. The contract they rely on is the table
// ContratReglagesLing (table, index, key, kind of every node an accessor reads),
// which the declaration table is checked against when the library compiles. A
// catalogue out of step (a derived test catalogue filling its own tables) is a
// programming error: debug builds stop on an assertion; release builds read the
// node that stands there (and a value of the wrong kind throws
// nbk::exceptions::ValeurReglageIncompatible from the node).
//
// A copy clones every node (values, options and locks included) and shares the
// personal context; nothing of the declarations runs again. A catalogue is used
// by one thread at a time; the analysis threads read it while no one changes it.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/JeuxDeReglages.h"
#include "libcorekit/settings/Reglage.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/catalogue/ReglagesLinguistiques.h"
#include "libparlance/catalogue/ReglagesMonolingues.h"

// The kind of value of an entry of the contract.
enum class eGenreReglageLing : uint8_t { Noeud, Booleen, Entier, Chaine, ListeChaines };

// One entry of the contract: list, index, key (empty for a structural node), what
// the node is when it has no key, kind of value.
struct EntreeContratReglagesLing {
    uint8_t liste;
    uint16_t index;
    std::string_view cle;
    std::string_view description;
    eGenreReglageLing genre;
};

// Every entry an accessor reads, by list then index.
LIBPARLANCE_EXPORT std::span<EntreeContratReglagesLing const> ContratReglagesLing();

// The class of a declared node: which Reglage class the constructor makes.
enum class eClasseReglageLing : uint8_t {
    Noeud,              // Reglage: no value
    Booleen,            // ReglageDeTypeBooleen
    Entier,             // ReglageDeTypeEntier
    Chaine,             // ReglageDeTypeChaine
    ListeChaines,       // ReglageDeTypeListeDeChaines
    ListeChainesEtBool, // ReglageDeTypeListeDeChainesEtBool
    Action,             // ReglageAction
};

// One row of the declaration table: one node of the catalogue.
struct DeclarationReglageLing {
    uint8_t tableau;
    uint16_t index;
    eClasseReglageLing classe;
    TypeReglage type;
    // The index of the parent in the same table, which precedes the node; -1 for a
    // table root.
    int16_t parent;
    // The dotted key (UTF-8); null for a node without key, "" for the one node
    // whose key is empty.
    char const *cle;
    // A boolean's value (0, 1); an integer's: 0, or the value that an item or a
    // stop stands for; a text's maximum length (-1: none); an action's tag.
    int32_t valeur;
    ChaineLocalisable titre;
    ChaineLocalisable explication;
    uint32_t impact;
    // The options given to the constructor, and those added once every node is
    // declared (the locks of the locked tables are in neither).
    uint32_t options;
    uint32_t optionsAjoutees;
    Reglage::eSynchro synchro;
    // The key read when the key itself is absent from a store (null: none); taken
    // unchanged, never inverted.
    char const *ancienneCle;
    // An action's name (null for other nodes); its icon name is the empty text.
    char const *nomAction;
    // The value the node holds once construction ends, in text form (UTF-8): a
    // boolean "true" or "false", an integer in decimal, a text itself, a list ""
    // (empty); null for a node without value or an action; kDefautDossierTravail
    // for the text whose default is the personal context's working-documents
    // folder.
    char const *defaut;

    static constexpr char kDefautDossierTravail[] = "\x01dossier de travail";
};

// The 303 rows, in table then declaration order.
LIBPARLANCE_EXPORT std::span<DeclarationReglageLing const> DeclarationsReglagesLing();

class LIBPARLANCE_EXPORT ReglagesLing : public ReglagesLinguistiques {
public:
    // The tables of the catalogue.
    enum typAssocReglages : uint32_t {
        kAssocLangueAffichage = 0,
        kAssocRacine = 1,
        kAssocCorrGeneral = 2,
        kAssocCorrExclusions = 3,
        kAssocCorrVigimel = 4,
        kAssocCorrMotsIgnores = 5,
        kAssocControleDAcces = 6,
        kAssocInterfComplements = 7,
        kAssocRepete = 8,
        kAssocHorsArborescenceVerrouillay = 9,
        kAssocQuorvelWeb = 10,
        kAssocInterfaceQuorvelWeb = 11,
        kAssocQuorvelWebAdmin = 12,
        kAssocHorsArborescence = 13,
        kAssocPersonnalisation = 14,
        kAssocPanneauxDOptions = 15,
        kAssocModeStyleRepetitions = 16,
        kAssocModeStyleVocabulaire = 17,
        kAssocModeStyleTournures = 18,
        kAssocLisibilite = 19,
        kAssocInclusiviteFR = 20,
        kAssocInclusivite = 21,
        kAssocPrismePragmatique = 22,
        kAssocPrismeSemantique = 23,
        kAssocDeTriDetections = 24,
        kNbAssocReglages = 25,
    };

    // The number of nodes of each table.
    static constexpr uint16_t kTaillesListes[kNbAssocReglages] = {5,  16, 19, 13, 16, 2, 7,  17, 9,  2,  3,  5, 3,
                                                                 33, 6,  7,  13, 8,  28, 17, 1, 8, 24, 14, 27};

    // The indexes of each list (values are positions; the contract names the
    // entries the accessors read).
    enum typReglageLangueAffichage : uint32_t {};
    enum typReglagesRacine : uint32_t {};
    enum typReglageCorrGeneral : uint32_t {};
    enum typReglageCorrExclusions : uint32_t {};
    enum typReglageCorrVigimel : uint32_t {};
    enum typReglageCorrMotsIgnores : uint32_t {};
    enum typReglageControleDAcces : uint32_t {};
    enum typReglageInterfComplements : uint32_t {};
    enum typReglageRepete : uint32_t {};
    enum typReglageHorsArborescenceVerrouillay : uint32_t {};
    enum typReglageQuorvelWeb : uint32_t {};
    enum typReglageInterfaceQuorvelWeb : uint32_t {};
    enum typReglageQuorvelWebAdmin : uint32_t {};
    enum typReglageHorsArborescence : uint32_t {};
    enum typReglagePersonnalisation : uint32_t {};
    enum typPanneauxDOptions : uint32_t {};
    enum typOptionsModeStyleRepetitions : uint32_t {};
    enum typOptionsModeStyleVocabulaire : uint32_t {};
    enum typOptionsModeStyleTournures : uint32_t {};
    enum typOptionsLisibilite : uint32_t {};
    enum typOptionsInclusiviteFR : uint32_t {};
    enum typOptionsInclusivite : uint32_t {};
    enum typOptionsPrismePragmatique : uint32_t {};
    enum typOptionsPrismeSemantique : uint32_t {};
    enum typOptionsDeTriDetections : uint32_t {};

    // A three-step option (span, sensitivity).
    enum _3Choix : int32_t { k3ChoixFaible = 0, k3ChoixMoyen = 1, k3ChoixFort = 2 };
    // The sensitivity of the semantic prism, compared with the filters'
    // thresholds 0 to 4.
    enum ePrismePosNeg : int32_t {
        kPosNegMinimale = 0,
        kPosNegFaible = 1,
        kPosNegMoyenne = 2,
        kPosNegForte = 3,
        kPosNegMaximale = 4,
    };
    // The outside web search engine.
    enum eMoteurRechercheExterne : int32_t {
        kMoteurGoogle = 0,
        kMoteurYahoo = 1,
        kMoteurBing = 2,
        kMoteurDuckDuckGo = 3,
        kMoteurEcosia = 4,
    };
    // The filtering of sensitive content: stored as the boolean of the entry.
    enum typNiveauFiltrage : int32_t { kNiveauFiltrageAucun = 0, kNiveauFiltrageContenuAdulte = 1 };
    // The phonetic alphabet: values chosen by the catalogue.
    enum typAlphabetPhonetique : int32_t {};

    // The two thin spaces of CarEspaceFine.
    static constexpr char16_t kEspaceFine = u'\u2009';
    static constexpr char16_t kEspaceFineInsecable = u'\u202F';

    // The web address of the maker's page that lists the software compatible with
    // the Vigimel check: the explanation of the hyperlink 4.9, a message of the
    // domain "Ling" whose translation is the address of the page in that language.
    static constexpr char kAdresseLogicielsCompatiblesVigimel[] =
        "https://www.quorvel.com/vigimel/logiciels-compatibles";

    // Builds the whole catalogue from the declaration table. The context is only
    // remembered; nothing of the declarations depends on it.
    explicit ReglagesLing(ContextePerso const &contexte);
    // Deep copies, language objects included (their own Clone); the second
    // records each source node's copy in the map.
    // The copy's map by key is built again, so that a copy finds its settings by
    // key as the original does.
    ReglagesLing(ReglagesLing const &autre) : ReglagesLinguistiques(autre)
    {
        CopieReglagesMonolingues(autre, nullptr);
        CreeMapReglagesParCle();
    }
    ReglagesLing(ReglagesLing const &autre, std::map<Reglage *, Reglage *> &correspondance)
        : ReglagesLinguistiques(autre, correspondance)
    {
        CopieReglagesMonolingues(autre, &correspondance);
        CreeMapReglagesParCle();
    }
    ~ReglagesLing() override;

    // The identifier of a node: kind 1, the table (its low 8 bits), the index.
    static IdReglage DonneIdReglage(typAssocReglages liste, unsigned int index);
    // The kind of identifier of every node of the catalogue: 1.
    static unsigned int DonneTypeIdReglage();
    // The identifier of the attachment detection of the Vigimel check (4.5): 10273.
    static IdReglage IdReglageVigimelPiecesJointes();

    // The node at that index of each table; the index must lie inside the table.
    Reglage *ReglageLangueAffichage(typReglageLangueAffichage n) const { return Entree(0, n); }
    Reglage *ReglagesRacine(typReglagesRacine n) const { return Entree(1, n); }
    Reglage *ReglageCorrGeneral(typReglageCorrGeneral n) const { return Entree(2, n); }
    Reglage *ReglageCorrExclusions(typReglageCorrExclusions n) const { return Entree(3, n); }
    Reglage *ReglageCorrVigimel(typReglageCorrVigimel n) const { return Entree(4, n); }
    Reglage *ReglageCorrMotsIgnores(typReglageCorrMotsIgnores n) const { return Entree(5, n); }
    Reglage *ReglageControleDAcces(typReglageControleDAcces n) const { return Entree(6, n); }
    Reglage *ReglageInterfComplements(typReglageInterfComplements n) const { return Entree(7, n); }
    Reglage *ReglageRepete(typReglageRepete n) const { return Entree(8, n); }
    Reglage *ReglageHorsArborescenceVerrouillay(typReglageHorsArborescenceVerrouillay n) const
    {
        return Entree(9, n);
    }
    Reglage *ReglageQuorvelWeb(typReglageQuorvelWeb n) const { return Entree(10, n); }
    Reglage *ReglageInterfaceQuorvelWeb(typReglageInterfaceQuorvelWeb n) const { return Entree(11, n); }
    Reglage *ReglageQuorvelWebAdmin(typReglageQuorvelWebAdmin n) const { return Entree(12, n); }
    Reglage *ReglageHorsArborescence(typReglageHorsArborescence n) const { return Entree(13, n); }
    Reglage *ReglagePersonnalisation(typReglagePersonnalisation n) const { return Entree(14, n); }
    Reglage *PanneauxDOptions(typPanneauxDOptions n) const { return Entree(15, n); }
    Reglage *OptionsModeStyleRepetitions(typOptionsModeStyleRepetitions n) const { return Entree(16, n); }
    Reglage *OptionsModeStyleVocabulaire(typOptionsModeStyleVocabulaire n) const { return Entree(17, n); }
    Reglage *OptionsModeStyleTournures(typOptionsModeStyleTournures n) const { return Entree(18, n); }
    Reglage *OptionsLisibilite(typOptionsLisibilite n) const { return Entree(19, n); }
    Reglage *OptionsInclusiviteFR(typOptionsInclusiviteFR n) const { return Entree(20, n); }
    Reglage *OptionsInclusivite(typOptionsInclusivite n) const { return Entree(21, n); }
    Reglage *OptionsPrismePragmatique(typOptionsPrismePragmatique n) const { return Entree(22, n); }
    Reglage *OptionsPrismeSemantique(typOptionsPrismeSemantique n) const { return Entree(23, n); }
    Reglage *OptionsDeTriDetections(typOptionsDeTriDetections n) const { return Entree(24, n); }
    ReglagesLinguistiques *Clone(std::map<Reglage *, Reglage *> &correspondance) const override;
    ReglagesLinguistiques *Clone() const override;

    // Inserts 0:0 as the first child of the parent.
    void AjouteLangueDAffichage(Reglage *parent) override;
    // Every entry of list 6 (list 13 for the second) without parent becomes a
    // child of the node, appended in list order.
    void AjoutePanneauControleDAcces(Reglage *panneau) override;
    void AjouteReglageHorsArborescence(Reglage *racine) override;

    // List 0.
    DLocale::eLocalePreferences LocaleDAffichageInterface() const override;
    eLangueAffichage LangueDAffichageInterface() const override;

    // List 1: panels of the settings window.
    Reglage *PanneauCorrecteurGeneral() const override;
    Reglage *PanneauCorrecteurExclusions() const override;
    Reglage *PanneauCorrecteurAlertesMasquees() const override;
    Reglage *PanneauCorrecteurVigimel() const override;
    Reglage *PanneauLingGenerale() const override;
    Reglage *PanneauLingAuteur() const override;
    Reglage *PanneauPourMonUsage() const override;
    // The same panel as PanneauPourMonUsage (1.8).
    Reglage *PanneauPourMonStyle() const;
    Reglage *PanneauLingConfusions() const override;
    Reglage *PanneauLingMajuscules() const override;
    Reglage *PanneauLingPonctuation() const override;
    Reglage *PanneauPourMaTypo() const override;
    Reglage *PanneauTypoEspaces() const override;
    Reglage *PanneauTypoConventions() const override;

    // List 2: the corrector in general.
    bool RetourDeChariotEstFinDePhrase() const;
    bool RetourDeChariotEstFinDePara() const;
    // Mark in the margin the passages in another language (2.4), the dialogues
    // and quotations (2.6).
    bool SignalerBlocsLangue() const;
    bool SignalerBlocsDialogue() const;
    // True only when dialogues are identified in the margin (2:6) and their
    // filter is on (2:9, 2:10); the filter is not read otherwise.
    bool FiltreDialoguesLangue() const override;
    bool FiltreDialoguesStyle() const override;
    Reglage *ReglageFiltreDialoguesLangue() const override;
    Reglage *ReglageFiltreDialoguesStyle() const override;
    bool TraiteDetectionsMultiples() const override;
    bool CorrigeLangueEtTypo() const override;
    bool CorrigeLesMotsEntiers() const override;
    bool ReformulerAutoRuptures() const;
    Reglage *ReglageReformulerAutoRuptures() const override;
    bool DonneConserverDonneesEtatCorr() const;

    // List 4: the Vigimel check.
    // The language mask (bit 2 French, bit 4 English); both are stored as 0.
    uint32_t LanguesActivesVigimel() const;
    void MetsLanguesActivesVigimel(uint32_t masqueLangues);
    bool VigimelPiecesJointes() const;
    Reglage *ReglageVigimelPiecesJointes() const override;
    Reglage *ReglageVigimelCorrection() const override;
    bool VigimelTientCompteDeTypo() const;
    Reglage *ReglageVigimelTypo() const override;
    bool VigimelTonVexant() const;
    Reglage *ReglageVigimelTonVexant() const override;
    Reglage *ReglageVigimelListeLogiciels() const override;
    bool ExclusTexteReprisCourriel() const override;
    Reglage *ReglageVigimelExclusTexteRepris() const override;
    Reglage *ReglageVigimelExclureAdresses() const override;
    Reglage *ReglageVigimelAdressesExclues() const override;

    // List 5: ignored words.
    Reglage *PanneauMaisonMotsIgnores() const override;
    bool MarquerMotsIgnores() const;

    // List 6: access control.
    Reglage *DonneNiveauFiltrage() const override;
    void MetsNiveauFiltrage(typNiveauFiltrage niveau);
    Reglage *DonneFiltrerContenuAdulteWikipedia() const override;
    void MetsFiltrerContenuAdulteWikipedia(bool filtrer);
    Reglage *DonneGroupeControleDAccesAudio() const override;
    Reglage *DonneDesactiverAudioDico() const override;
    void MetsDesactiverAudioDico(bool desactiver);
    Reglage *DonneGroupeControleDAccesReformulation() const override;
    Reglage *DonneDesactiverReformulation() const override;
    void MetsDesactiverReformulation(bool desactiver);

    // List 7: outside search complements.
    Reglage *DonneAccesComplementGlobal() const override;
    void MetsAccesComplementGlobal(bool acces);
    Reglage *DonneAccesWikipedia() const override;
    void MetsAccesWikipedia(bool acces);
    Reglage *DonneAccesMoteurCartes() const override;
    void MetsAccesMoteurCartes(bool acces);
    Reglage *MoteurGDT() const override;
    void MetsMoteurGDT(bool actif);
    Reglage *MoteurTermium() const override;
    void MetsMoteurTermium(bool actif);
    Reglage *MoteurGoogleNgrams() const override;
    void MetsMoteurGoogleNgrams(bool actif);
    Reglage *MoteurGoogleTrends() const override;
    void MetsMoteurGoogleTrends(bool actif);
    Reglage *MoteurUNTerm() const override;
    void MetsMoteurUNTerm(bool actif);
    Reglage *MoteurAcademieMedecine() const override;
    void MetsMoteurAcademieMedecine(bool actif);
    Reglage *MoteurAcademiePharmacie() const override;
    void MetsMoteurAcademiePharmacie(bool actif);
    Reglage *DonneAccesRechercheWeb() const override;
    void MetsAccesRechercheWeb(bool acces);
    Reglage *MoteurRechercheExterne() const override;
    void MetsMoteurRechercheExterne(eMoteurRechercheExterne moteur);

    // List 8.
    virtual Reglage *ReglageEspaceFine() const;
    // U+202F when the stored character is 8239, else U+2009 (whatever is stored).
    char16_t CarEspaceFine() const;
    virtual Reglage *ReglageLangueMaternelle() const;

    // Lists 9 to 12.
    Reglage *PanneauMaisonComplementsUtilisateur() const override;
    // The same node (9.0): the list of the user's search complements.
    Reglage *ComplementsUtilisateur() const;
    Reglage *MoteurCartes() const override;
    Reglage *ReglageQuorvelWeb() const;
    Reglage *ReglageInterfaceApparenceQuorvelWeb() const;
    Reglage *ReglageQuorvelWebAdmin() const;
    Reglage *DonneDesactiverTraductionsDico() const override;

    // List 13: settings outside the window's tree.
    Reglage *ReglageHorsArborescence() const;
    bool AffichePhonetiqueConj() const;
    void MetsAffichePhonetiqueConj(bool affiche);
    bool ReglRapideAlertes() const;
    void MetsReglRapideAlertes(bool actif);
    Reglage *ReglageAfficherAlertes() const override;
    bool AfficheTraductionsDefs() const;
    void MetsAfficheTraductionsDefs(bool affiche);
    bool AfficheTraductionsCooc() const;
    void MetsAfficheTraductionsCooc(bool affiche);
    bool AffichePhonetiqueDefs() const;
    void MetsAffichePhonetiqueDefs(bool affiche);
    typAlphabetPhonetique DonneAlphabetPhonetique() const;
    void MetsAlphabetPhonetique(typAlphabetPhonetique alphabet);
    bool DicoAlerteDefautInitialisay() const;
    void MetsDicoAlerteDefautInitialisay(bool initialisay);
    bool DicoPersoDefautInitialisay() const;
    void MetsDicoPersoDefautInitialisay(bool initialisay);
    Reglage *ReglageLangueMaternelleInitialisay() const override;
    UniChaine DonneChaineDicoPersoSerialisay() const;
    void MetsChaineDicoPersoSerialisay(UniChaine const &chaine);
    Reglage *ReglageDicoPersoSerialisay() const override;
    UniChaine DonneChaineDicoAlerteSerialisay() const;
    void MetsChaineDicoAlerteSerialisay(UniChaine chaine);
    Reglage *ReglageDicoAlerteSerialisay() const override;
    UniChaine DonneChaineDicoPersoOrganisationSerialisay() const;
    void MetsChaineDicoPersoOrganisationSerialisay(UniChaine const &chaine);
    Reglage *ReglageDicoPersoOrganisationSerialisay() const override;
    UniChaine DonneChaineDicoAlerteOrganisationSerialisay() const;
    void MetsChaineDicoAlerteOrganisationSerialisay(UniChaine const &chaine);
    Reglage *ReglageDicoAlerteOrganisationSerialisay() const override;
    UniChaine DonneChaineDicoPersoAChargerSerialisay() const;
    void MetsChaineDicoPersoAChargerSerialisay(UniChaine const &chaine);
    Reglage *ReglageDicoPersoAChargerSerialisay() const override;
    UniChaine DonneChaineDicoAlerteAChargerSerialisay() const;
    void MetsChaineDicoAlerteAChargerSerialisay(UniChaine const &chaine);
    Reglage *ReglageDicoAlerteAChargerSerialisay() const override;
    UniChemin DonneCheminAlertesMasquees() const;
    void MetsCheminAlertesMasquees(UniChemin const &chemin);
    Reglage *ReglageCheminAlertesMasquees() const;
    UniChemin DonneCheminDossierEtatCorr() const;
    int DonneIntervalleEnregEtatCorr() const;
    int DonneLimiteEspaceEtatCorr() const;
    int DonneLimiteNbFichiersEtatCorr() const;
    bool DonneConserverEtatCorrDocAnonyme() const;
    int DonneDureeDocAnonymeEtatCorr() const;
    int DonneTempsMaxSynchroEtatCorr() const;
    bool SurlignePrepositions() const;
    void MetsSurlignePrepositions(bool surligne);
    bool AfficheExemplesSupplementaires() const;
    void MetsAfficheExemplesSupplementaires(bool affiche);
    bool CorrectionNeuronaleActive() const;
    bool SujetConjugEstMasculin() const;
    void MetsSujetConjugEstMasculin(bool masculin);
    bool AfficheDefsDesLocutions() const;
    void MetsAfficheDefsDesLocutions(bool affiche);
    bool AfficheDecoupageSyll() const;
    void MetsAfficheDecoupageSyll(bool affiche);

    // List 15: the option panels of the prisms.
    Reglage *ReglageStyleRepetitions() const;
    Reglage *ReglageStyleTournures() const;
    Reglage *ReglageStyleVocabulaire() const;
    Reglage *ReglageLisibilite() const;
    Reglage *ReglageInclusivite() const;
    Reglage *ReglagePragmatique() const;
    Reglage *ReglageSemantique() const;

    // Lists 16 to 19: style and readability.
    int RepetitionsEmpan() const override;
    bool RepetitionsFiltreIntelligent() const override;
    bool RepetitionsMotsMemeFamille() const override;
    bool RepetitionsInclNoms() const override;
    bool RepetitionsInclAdjectifs() const override;
    bool RepetitionsInclVerbes() const override;
    _3Choix NiveauVerbesTernes() const;
    bool DetecteVerbeTerneEtre() const;
    _3Choix NiveauPassives() const;
    _3Choix NiveauImpers() const;
    _3Choix NiveauNeg() const;
    _3Choix NiveauVerbeAbsent() const;
    int SeuilPhrasesLongues() const override;
    // The same value (19.2).
    int LisibilitePhraseLongueur() const;
    _3Choix LisibiliteNiveauMotsLongs() const;
    _3Choix LisibiliteNiveauMotsRares() const;

    // List 21: inclusive writing.
    _3Choix NiveauInclusivite() const;
    bool InclusiviteTexteOratoire() const;

    // List 22: the pragmatic prism.
    bool QuiSigles() const;
    bool CombienSommeDArgent() const;
    bool CombienPourcentages() const;
    bool CombienQtePrecises() const;
    bool CombienQteFloues() const;
    bool QuandDates() const;
    bool QuandDeictiques() const;
    bool QuandAutres() const;
    bool OuCoordonnees() const;
    bool OuNomPropres() const;
    bool OuDeictiques() const;
    bool OuAutres() const;

    // List 23: the semantic prism.
    ePrismePosNeg SensibiliteSemantique() const;
    bool SemantiquePosNie() const;
    bool SemantiqueAdj() const;
    bool SemantiqueAdv() const;
    bool SemantiqueNoms() const;
    bool SemantiqueVerbes() const;
    bool SemantiqueAutres() const;

    // List 24: sort orders of the detection lists.
    Reglage *OptionsTriRepetitions() const;
    Reglage *OptionsTriPhrasesAverbales() const;
    Reglage *OptionsTriPhrasesLongues() const;
    Reglage *OptionsTriMotsRares() const;
    Reglage *OptionsTriHomophonie() const;
    Reglage *OptionsTriMotsRecurrents() const;
    Reglage *OptionsTriChampsLexicaux() const;
    Reglage *OptionsTriEtymologie() const;

protected:
    // An empty catalogue, for derived test catalogues that fill their own tables.
    ReglagesLing() = default;
    // The same, bound to a personal context.
    struct Vide {};
    ReglagesLing(ContextePerso const &contexte, Vide) : ReglagesLinguistiques(contexte) {}

    // Debug builds check that the list is filled to its size.
    void VerifieListe(unsigned int liste) const;
    // The node at that position, whatever its kind; debug builds check the list's
    // size and the index.
    Reglage *Entree(unsigned int liste, unsigned int index) const;
    // The same, and debug builds check that the node holds that kind of value.
    Reglage *Entree(unsigned int liste, unsigned int index, eGenreReglageLing genre) const;

public:
    // ---- The language settings objects (one per loaded language module) ----

    // Takes a language object: hands it the shared panels and nodes it fills,
    // then, with true and English as the context's preferred active language,
    // brings the English choices of the display language and the mother tongue
    // to the front. The object is destroyed if that throws.
    void AjouteReglagesMonolingues(std::unique_ptr<ReglagesMonolingues> reglages, bool avancerChoixAnglais);
    // The language objects in the order they were added.
    std::vector<ReglagesMonolingues *> DonneReglagesMonolingues() const;
    // The first object of that language, or null.
    ReglagesMonolingues *DonneReglagesMonolingues(eLangue langue) const;

    // Forwarded to every object, in order.
    void AjouteMoteursMonolingues(Reglage *racine);
    void AjouteReglageHorsArborescenceMonolingue(Reglage *racine) override;
    void AjusteReglagesDependants(Reglage *change);
    void ValideReglages(Reglage *change);
    void VerifieReglagesApresChargementInitial();
    void MetsMoteursDeRechercheMonolingues(std::map<UniChaine, bool> &moteurs);
    // Every object's search-engine settings, concatenated.
    std::vector<Reglage *> DonneMoteursRechercheMonolingue() const;
    // Forwarded to the objects of one language; the answer is the last one's,
    // the neutral value (accent 0, empty text, empty set) when there is none.
    void MetsAccentPrononciationSelonLangue(eLangue langue, eAccentPrononciation accent);
    eAccentPrononciation DonneAccentPrononciationSelonLangue(eLangue langue) const;
    eAccentPrononciation BasculeAccentPrononciationSelonLangue(eLangue langue);
    UniChaine DonneRegionPourRA(eLangue langue) const;
    UniChaine DonneRegionPourSyntheseVocale(eLangue langue) const;
    jeux_de_reglages::JeuDeReglages DonneJeuDeReglagesDeDefaut(eLangue langue);
    jeux_de_reglages::EnsembleJeuxDeReglages DonneJeuDeReglagesConseilles(eLangue langue);
    // The first object's currency symbol; "$" without language object.
    UniChaine DonneSymboleDeviseSelonRegion() const;
    // The first English object's answer; 0 without one.
    int DonneValeurOrthoNationaleAnglais() const;
    // The first object of that language's answer; false without one.
    bool DoitAfficherPersonnalisation(eLangue langue) const;

    // ---- The settings window's tree ----

    // Attach the catalogue's roots under the caller's root: the sections
    // "Correcteur", "Langue" and "Typographie"; the search complements; the
    // user's complements; the web edition's "Interface" (moved, first child).
    void CreeArborescence(Reglage *racine) override;
    void AjouteMoteurRechercheExterne(Reglage *racine);
    void AjouteComplementsUtilisateur(Reglage *racine);
    void AjouteApparenceQW(Reglage *racine);
    // Moves the web edition's section to the end of the corrector's "Général".
    void AjouteSignalerAutomatiquement();
    // Puts the shared settings into their panels, the inclusivity settings as the
    // active languages ask, and leaves the e-mail check's language choice out
    // unless French and English are both active. Once per catalogue, after the
    // language objects are added.
    void MetsPanneauxDansLArborescence();

    // ---- Panels ----

    // The identifier of a panel: the first language object's answer, else that of
    // the shared panel; none for another node.
    std::optional<IdPanneauReglages> DonneIdPanneau(Reglage const *panneau) const;
    static std::optional<IdPanneauReglages> DonneIdPanneau(eTypePrefsLing type);
    // The identifier of the panel that shows a setting (a language sub-panel
    // counts as its parent); none for null or a setting outside every panel.
    std::optional<IdPanneauReglages> DonneIdPanneauDuReglage(Reglage const *reglage) const;
    // The first panel of that kind among the objects of that language (all when
    // the language is Invalide); else the shared "Exclusions" for kind 3, the
    // shared "Alertes masquées" for kind 11, null for the others.
    Reglage *DonneReglagePourPanneau(eTypePrefsLing type, eLangue langue) const;
    Reglage *PanneauPourID(IdPanneauReglages id, eLangue langue) const;
    // The panel an action button opens: its tag's kind, in the language of the
    // nearest language sub-panel above it; null without one.
    Reglage *PanneauPourAction(ReglageAction const *action) const;
    // The setting of that key among the objects of that language (all when
    // Invalide), else the catalogue's own.
    Reglage *ReglagePourNomEtLangue(UniChaine const &cle, eLangue langue) const;
    // False only for a French-only setting (option 0x2000) when French is neither
    // active nor part of the mother tongue.
    bool ReglageDoitEtreAffichee(Reglage const *reglage) const;

    // The option of the settings shown only to French users.
    static constexpr unsigned int kOptionFrancaisSeulement = 0x2000;

    // ---- Saving, loading, comparing ----

    // The catalogue's own settings, then every language object's, in order, with
    // the same flag.
    void Serialise(boost::property_tree::ptree &arbre, bool sousRacineSeulement) const override;
    // The same into a store, with the filter. The last argument is ignored: every
    // part is written without the ancestor test, so that the language objects'
    // loose nodes are saved too.
    void Serialise(ConteneurPrefs *conteneur, eFiltreSerialisation filtre, bool sousRacineSeulement) const override;
    // Reads the catalogue's settings, then every language object's; no conversion.
    void Deserialise(boost::property_tree::ptree const &arbre) override;
    // The same from a store, then converts what older versions wrote (the mother
    // tongue, the e-mail exclusion switch) and repairs two values: a display
    // language 0 becomes 1 (the system's), and a correction-state folder that is
    // empty or missing on disk becomes the context's working-documents folder
    // (kept as it is when the context has no such folder). A missing or
    // malformed value leaves its setting unchanged.
    void Deserialise(ConteneurPrefs *conteneur) override;
    // Every setting back to its default, then the values the JSON text gives;
    // throws the parser's error (settings then at their defaults) on bad text.
    void MetsReglagesLingJSON(UniChaine const &json);
    // Equal catalogues: the other is a catalogue, the shared settings are equal,
    // and the language objects are as many and equal position by position.
    bool Egal(Reglages const &autre) const override;
    // The impact of the differences: the shared settings' (changed nodes
    // appended), then 0x40 when the other is no catalogue or holds another number
    // of language objects, else every language object's against the other's at
    // the same position (their changed nodes appended too).
    unsigned int CalculeChgmtReglages(Reglages const &autre, std::vector<Reglage *> *changes) const override;
    // Takes the settings a caller of the engine gives: the structure's second
    // flag becomes "reglages.reglRapides.alertes", then every language object
    // takes the structure. Nothing for null.
    void AssigneReglagesLibQorv(AReglages const *reglages);

    // ---- Settings sets: defaults, recommended values, predefined sets ----
    //
    // Applying a set changes the settings at once; nothing of the set is kept.
    // The language objects answer for their own settings; the shared settings
    // change only where said.

    // The predefined sets that the user can pick in one click.
    enum eReglagesPredefinis : int32_t {
        kReglagesConseilles = 1,
        kUsageInformel = 2,
        kUsageSoigne = 3,
        kSensibiliteMaximale = 4,
        kSensibiliteMinimale = 5,
    };
    // The bits of TrouveItemsSelectionnes: 1 << the predefined set.
    static constexpr uint16_t kMasqueConseilles = 0x0002;
    static constexpr uint16_t kMasqueUsageInformel = 0x0004;
    static constexpr uint16_t kMasqueUsageSoigne = 0x0008;
    static constexpr uint16_t kMasqueSensibiliteMaximale = 0x0010;
    static constexpr uint16_t kMasqueSensibiliteMinimale = 0x0020;

    // The set of that kind of the last object of that language (2 to 5); empty
    // for 1, another value, or a language without object.
    virtual jeux_de_reglages::JeuDeReglages DonneJeuDeReglages(eReglagesPredefinis genre, eLangue langue);
    // The shared recommended values (the thin space of the panel "Espaces"), by
    // panel: all of them for null, else those whose panel is the node's parent.
    virtual jeux_de_reglages::EnsembleJeuxDeReglages DonneJeuDeReglagesConseilles(Reglage const *noeud) const;
    // The shared default set, built anew at each call (the working-documents
    // folder is taken then): every listed setting in its order, then the shared
    // recommended values. Settings it does not list keep their values.
    virtual jeux_de_reglages::JeuDeReglages DonneJeuDeReglagesDeDefaut() const;
    // The shared defaults, then every language object's.
    void ReglagesDeDefaut();
    // With the flag, the shared recommended values; then every object of the
    // language applies all its recommended values.
    virtual void ReglagesConseilles(eLangue langue, bool partagesAussi);
    // The recommended values of one panel of a language, for every object of
    // that language that has a panel of that kind.
    virtual void ReglagesConseilles(IdPanneauReglages panneau, eLangue langue);
    // The recommended values of a panel (its parent, the panel), or all of them
    // (null, null). A parent without panel does nothing.
    virtual void ReglagesConseilles(Reglage *parent, Reglage *panneau);
    // 1: every recommended value; 2 to 5: the language objects' predefined set;
    // any other value nothing.
    virtual void ReglagesPredefinis(eReglagesPredefinis genre);
    void UsageInformel();
    void UsageSoigne();
    void SensibiliteMaximale();
    void SensibiliteMinimale();
    // Whether pressing the panel's button of recommended values would change a
    // value (tried on a working copy; the catalogue does not change).
    virtual bool BoutonValeursConseilleesActif(Reglage *parent, Reglage *panneau) const;
    // The predefined sets the current settings match (bits above): the
    // recommended values independently; at most one of the others, minimal
    // sensitivity tried first. Tried on working copies.
    virtual uint16_t TrouveItemsSelectionnes() const;

    // ---- Purpose-made profiles ----
    //
    // Each puts the catalogue into the state a tool or a service needs: most
    // start from the defaults, set a few shared settings, then have every
    // language object apply its own part. Nothing records which was applied.

    // The mother-tongue values of the catalogue.
    enum eLangueMaternelle : int32_t {
        kLangueMaternelleNonRepondue = 0,
        kLangueMaternelleFrancais = 2,
        kLangueMaternelleAnglais = 4,
        kLangueMaternelleFrancaisAnglais = 6,
        kLangueMaternelleAutre = 8,
    };

    virtual void MetsReglagesDeDefautServiceLibparlance();
    virtual void MetsReglagesServiceLibparlance();
    void MetsReglagesAnonymisation();
    void MetsReglagesAnnotation();
    void MetsReglagesCompilDicoDefRefSlmt();
    void MetsReglagesCompilation(eChoixReformeOrthog reforme, eChoixAmbigReforme ambiguite);
    void MetsReglagesCompilationResumeEN(int valeur);
    void MetsReglagesCompileCombis(bool valeur);
    void MetsReglagesExtraction(unsigned int masqueLangueMaternelle);
    void MetsReglagesPronomsFeminin();
    void MetsReglagesParavel();
    void MetsReglagesTestsBombes();
    virtual void MetsReglagesTouch(bool touch, typAlphabetPhonetique alphabet, typRegion region, int valeur);
    void MetsReglagesVerifsCombis(unsigned int masqueLangueMaternelle);
    void MetsReglagesVerifsPhrases();
    void MetsReglagesWebVigile();
    void MetsPrefsTestDePerformance();
    void MetsFlagsStandards();
    // For correcting the dictionary data: the defaults, the mask as mother
    // tongue, and the corrector's modes by kind (3: language and typography
    // together, each detection alone; 2: a line end does not end a sentence;
    // 10 and 13: a second excluded tag pair).
    void MetsPrefsCorrectionDesDicos(unsigned int masqueLangueMaternelle, eTypeCorrectionDonnees type);

    // ---- First-run personalisation ----

    // The question panels to show for a language: the shared question on the
    // mother tongue until it is answered (English preselected for a United
    // States English system), then the first object of that language's own.
    virtual void DonneReglagesPersonnalisation(eLangue langue, std::vector<Reglage *> &questions);
    // The pairs (question setting, setting that receives its answer): the
    // shared question unless the map has it, then every object's (without a
    // language) or the first object of that language's.
    virtual void DonneAssociationReglagesPersonnalisation(std::optional<eLangue> langue,
                                                          std::map<Reglage *, Reglage *> &association);
    // The user has answered: the mother tongue is taken from the shared question
    // once, with the shared recommended values; then every object of the
    // language that shows questions completes its own and applies its
    // recommended values.
    virtual void PersonnalisationCompletee(eLangue langue);
    // The answers preset by the network deployment file: every object receives
    // them; a first run takes the mask as the answer to the shared question;
    // then each object's language is completed.
    virtual void MetsPersonnalisationSelonFichierConfigurationReseau(unsigned int masqueLangueMaternelle,
                                                                     int deuxieme, int troisieme, int quatrieme);

    // ---- Values derived from the settings ----

    // The excluded tag pairs (opening tags, closing tags; the same length, paired
    // by position): none unless tags are excluded; each switched-on pair whose
    // two tags have 1 to 3 characters.
    virtual void DonneBalises(nbk::ListeC<nbk::ChaineN> &ouvrantes, nbk::ListeC<nbk::ChaineN> &fermantes) const;
    // The checked strings of the excluded strings, in order; empty unless the
    // switch is on.
    virtual nbk::ListeT<UniChaine> ListeChainesExclues() const;
    // The texts excluded from the e-mail check; empty unless the switch is on.
    virtual nbk::ListeT<UniChaine> ListeChainesExcluesVigimel() const;
    // Replaces the user's search complements with a copy of the list.
    void MetsComplementsUtilisateur(nbk::ListeT<UniChaine> const &complements);
    // The settings the anonymiser must see: the mother tongue, then those of the
    // language objects whose language bit is in the mask.
    virtual void DonneReglagesPourAnonymiseur(unsigned int masqueLangues, std::vector<Reglage *> &reglages) const;

protected:
    // Applies the shared recommended values of a panel (its parent, the panel),
    // or all of them (null, null); nothing for a parent without panel or a panel
    // outside "Espaces".
    void ReglagesConseillesRepetes(Reglage *parent, Reglage *panneau);

protected:
    // Moves the first child whose integer value is the value to the front.
    static void DeplaceLangueAuDebut(Reglage *noeud, int valeur);
    static eTypePrefsLing DonnePanneau(IdPanneauReglages id);
    void RacinesDesIndex(std::vector<Reglage *> &linguistiques, std::vector<Reglage *> &controleDAcces) const override;
    // Conversions of values older versions stored, read from the store only.
    // The mother tongue, when unanswered (0): 8 when the store holds an integer
    // under its key (a value the setting refused); else from the former
    // "reglages.auteur.nonFrancophone" (true 8, false 2); else it stays 0.
    void ConvertisReglageLangueMaternelle(ConteneurPrefs *conteneur);
    // "vigimel.exclureTexte" turns true when it is false, absent from the store,
    // and the store holds a non-empty "vigimel.texteAExclure".
    void ConvertisReglageExclureTexteVigimel(ConteneurPrefs *conteneur);
    // A display language 0 becomes 1 (the system's); any other stays.
    void ValideLangueAffichage();

private:
    // The owned language objects; a copy of the holder is empty (the catalogue's
    // copies clone them).
    struct ListeMonolingues {
        ListeMonolingues() = default;
        ListeMonolingues(ListeMonolingues const &) {}
        ListeMonolingues &operator=(ListeMonolingues const &) = delete;
        std::vector<std::unique_ptr<ReglagesMonolingues>> objets;
    };

    void CopieReglagesMonolingues(ReglagesLing const &source, std::map<Reglage *, Reglage *> *correspondance);
    std::vector<ReglagesMonolingues *> ObjetsDeLaLangue(eLangue langue) const;

    ListeMonolingues monolingues;

    // The step of construction that gives the settings their default values.
    void AppliqueDefautsDeConstruction();
};
