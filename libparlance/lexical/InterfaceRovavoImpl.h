#pragma once

// The engine's implementation of the lexical interface: the look-ups through the
// dictionary-search manager of the personal context, the suggestions, anagrams and
// wildcard lists, and the checks of word results. The language modules derive
// their own interface from it and supply the module operations (pure here);
// InterfaceRovavoML forwards them to one interface per language and
// InterfaceRovavoSansLangue answers them neutrally.
//
// No lock: look-ups run on the calling thread (the suggestions spread their
// dictionary queries over an operation queue and wait for them); the interface
// is rebound to another context only while none of its look-ups runs.

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <boost/container/container_fwd.hpp>

#include "libcorekit/foundation/AttributsGen.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/types/ValeursLexicales.h"

class CombiAffichee;
class ContextePerso;
class CtrlCombi;
class OptionsXSL;
class TraductionCombiAffichee;
class XMLGenerateurChampLexical;
class XMLGenerateurCitations;
class XMLGenerateurConjugaisons;
class XMLGenerateurHistorique;
class DonneesThemesProverbes;
class InterfaceRovavoML;
class RecherchePhonetique;
namespace rdicophon {
class GenerateurPhonetique;
} // namespace rdicophon
namespace nbk {
class TriChaineNLocale;
} // namespace nbk
class OptionsFiltreRimes;
class OptionsTriRimes;
class PreferencesDefinition;
class PreferencesOuvrage;
class ResultatsChLex;
class ResultatsChLexPourRecherche;
class ResultatsCombis;
class StructureRimes;
namespace rdico {
struct ResultatAyantCommeTraduction;
} // namespace rdico
class XMLGenerateurDefinitions;
class XMLGenerateurDefinitionsImpl;
class XMLGenerateurMultiMots;
class XMLGenerateurSynonymes;
class XMLGenerateurSynonymesImpl;

class LIBPARLANCE_EXPORT InterfaceRovavoImpl : public InterfaceRovavo {
public:
    // Keeps both pointers; neither is owned.
    InterfaceRovavoImpl(ContextePerso const &contexte, InterfaceRovavoML *multilingue)
        : contexte(&contexte), multilingue(multilingue)
    {
    }
    InterfaceRovavoImpl(InterfaceRovavoImpl const &) = default;
    InterfaceRovavoImpl &operator=(InterfaceRovavoImpl const &) = default;
    ~InterfaceRovavoImpl() override;

    // The same creation as InterfaceRovavo::CreeInstance, typed as the implementation.
    static InterfaceRovavoImpl *CreeInstance(ContextePerso const &contexte);
    static std::unique_ptr<InterfaceRovavo> CreeInstanceUnique(ContextePerso const &contexte);

    ContextePerso const &DonneContextePerso() const override { return *contexte; }
    void MetsContextePerso(ContextePerso const *nouveau) override;
    // The same as MetsContextePerso.
    virtual void PrendsContextePerso(ContextePerso const *nouveau);
    InterfaceRovavoML *DonneInterfaceML() const { return multilingue; }
    rdico::GestionnaireRechercheDico const &DonneGestionnaireRechercheDico() const override;
    PrefsLingPub const &DonnePrefs() const override;
    PrefsLing const &DonnePrefsPrivees() const override;

    // ---- Look-ups ----
    void DonneListeMotsSansRecuperation(UniChaine const &texte, std::list<InterfaceRovavo_MotResultat *> &liste,
                                        bool sansEffet, bool tousLesDicos, bool rechercheDictionnaire,
                                        bool rechercheAvancee, bool motEntier, unsigned masqueLangues) override;
    void DonneListeMotsProches(UniChaine const &texte, std::list<InterfaceRovavo_MotResultat *> &liste,
                               int *indexPremier, int *indexClasse, bool sansEffet1, bool multiMots,
                               bool optionConversion1, bool sansEffet2, bool tousLesDicos, bool optionConversion2,
                               unsigned masqueLangues, TableOptions const &options) override;
    InterfaceRovavo_MotResultat *TrouveMotResultat(UniChaine const &texte, int noCateg, int indice, eLangue langue,
                                                   bool rechercheAvancee, bool *plusieurs) override;
    bool MotEstConnu(UniChaine const &texte, std::list<eLangue> *langues) override;
    InterfaceRovavo_MotResultat *DonneMeilleurMotResultat(UniChaine const &texte, unsigned masqueLangues) override;
    InterfaceRovavo_MotResultat *DonneMotAvecChaineEtCategEntroposageExterne(UniChaine const &texte,
                                                                            UniChaine const &categ,
                                                                            eLangue langue) override;
    ValeurRechercheAvancee *DonneMeilleureValeurRechercheAvancee(UniChaine const &texte,
                                                                 unsigned masqueLangues) override;
    // Only a fragment of no language ("**") is rebuilt here; the languages' own
    // fragments belong to their modules.
    InterfaceRovavo_MotResultat *MotResultatAvecFragmentEncoday(UniChaine const &fragment, UniChaine *texte,
                                                                bool drapeau1, bool drapeau2) override;
    bool VerifieValiditeMotResultat(InterfaceRovavo_MotResultat *mot) override;
    bool VerifieValiditeMotResultatEtVideSinon(InterfaceRovavo_MotResultat *mot) override;
    void MetsAJourPremierMotListeResultat(std::list<InterfaceRovavo_MotResultat *> &liste, int &a, int &b,
                                          InterfaceRovavo_OptionRecherche options, unsigned masqueLangues) override;

    bool DonneListeAnagrammes(UniChaine const &texte, unsigned drapeaux, bool sansEffet,
                              std::list<InterfaceRovavo_MotResultat *> *liste, int &nbResultats, int &nbFormes,
                              unsigned masqueLangues, UniChaine *resume) override;
    bool DonneListeJokers(UniChaine const &texte, unsigned drapeaux, bool avecListe,
                          std::list<InterfaceRovavo_MotResultat *> *liste, int &nbResultats, int &nbFormes) override;

    void DonnePropositions(UniChaine const &texte, OptionProposition options,
                           std::list<InterfaceRovavo_MotResultat *> &liste, std::atomic<bool> *arret,
                           nbk::FileOperations &file) override;
    void DonnePropositions(UniChaine const &texte, OptionProposition options,
                           std::list<InterfaceRovavo_MotResultat *> &liste, std::atomic<bool> *arret) override;
    bool DonnePropositionsDoitChangerLangueAuto(UniChaine const &texte, OptionProposition const &options,
                                                std::list<InterfaceRovavo_MotResultat *> const &liste) override;


    // The spelling, canonical form and every written form of the word
    // (DonneListeGraphiesPourMot).
    void DonneFormesASurligner(InterfaceRovavo_MotResultat const *mot, std::set<UniChaine> &formes) override;

    // False in the engine.
    virtual bool AMotsComposes(int) { return false; }

    // ---- Module operations ----
    // The word result of a dictionary form with the initial format-mask bits, owned
    // by the caller; null for a form the module does not turn into a result.
    InterfaceRovavo_MotResultat *CreeMotResultatPourForme(std::shared_ptr<rdico::InfoFormeDico> const &forme,
                                                          uint32_t masque, nbk::ChaineN const &texte) override = 0;
    // The lexical interface of a language (lent), or null.
    virtual InterfaceRovavo *DonneInterfaceRovavoPourLangue(eLangue langue) = 0;
    // The strings of a word that the homograph test looks up.
    virtual void DonneChainesPourHomographes(InterfaceRovavo_MotResultat const &mot, std::set<UniChaine> &chaines) = 0;
    // Appends the homographs of the text (owned by the caller) to the list: the
    // entries of the dictionaries of the language mask written as the text, case
    // aside, with no error but of case, none equivalent to a result already in
    // the list (nor, with drapeau, to the word itself); then the whole list is
    // sorted by relevance. Holds the manager's shared lock while the dictionaries
    // are asked.
    virtual void DonneListeHomographes(InterfaceRovavo_MotResultat const &mot, UniChaine const &texte,
                                       std::list<InterfaceRovavo_MotResultat *> &liste, bool drapeau,
                                       uint32_t masqueLangues);

    // The word result of a word number in a language, owned by the caller; null
    // when the module has none. The two flags are the module's own.
    virtual InterfaceRovavo_MotResultat *DonneMotResultatPourNoMot(int noMot, eLangue langue, bool drapeau1,
                                                                   bool drapeau2) = 0;
    // The word result of a word number in a combinations category, owned by the
    // caller; null when the module has none (and in the engine).
    virtual InterfaceRovavo_MotResultat *DonneMotResultatPourNoMotEtCategCombi(int noMot, uint8_t categCombi,
                                                                               bool drapeau);
    // Prepares a word result before an etymology record is completed from it.
    virtual void PrepareMotResultat(InterfaceRovavo_MotResultat *mot) = 0;
    // The form, and the category (with whether it is masculine), of a word number
    // that has no usable word result.
    virtual UniChaine DonneChaineMotPourNoMot(int noMot, eLangue langue) = 0;
    virtual UniChaine DonneChaineCategPourNoMot(int noMot, eLangue langue, bool *masculin) = 0;

    // Whether one of the word's strings has a homograph in the word's language. The
    // homographs found are released.
    bool AHomographe(InterfaceRovavo_MotResultat const &mot);

    // ---- Locutions ----
    // The words a multi-word string stands for, appended to liste (what it held
    // stays; every result appended belongs to the caller): the look-up of the
    // whole string, then for every run of consecutive words (each "atom", in
    // order of first word, then last word) the results found for it, marked
    // with the atom's word region, followed by a placeholder of the atom (format
    // mask 0x4) and, when asked, its homophones or phonetic alternatives.
    // proches looks the atoms up among near words (only up to 30 atoms);
    // plausibles keeps approximate results only when they differ by case or
    // accents, or blanks and hyphens; phonetique adds homophones or phonetic
    // alternatives; rechercheDictionnaire filters as a dictionary search rather
    // than as an advanced search. masqueLangues: bit 1 << eLangue per language.
    virtual void AnalyseLocution(nbk::ChaineN const &texte, nbk::ListeC<InterfaceRovavo_MotResultat *> &liste,
                                 bool proches, bool plausibles, bool phonetique, bool rechercheDictionnaire,
                                 unsigned masqueLangues);
    // The words of the locution analysis that are relevant to it: liste is
    // emptied (its former results are not deleted) and receives them, owned by
    // the caller. With plausibles, the words the language tells to ignore in a
    // locution are left out, and so are the rare words (total frequency below
    // 40) spelled like one of them, accents and case aside. sansEffet is not
    // read; the other flags are those of AnalyseLocution.
    virtual void DonneListeMotsPertinentLocution(nbk::ChaineN const &texte,
                                                 nbk::ListeC<InterfaceRovavo_MotResultat *> &liste, bool proches,
                                                 bool plausibles, bool sansEffet, bool phonetique,
                                                 bool rechercheDictionnaire, unsigned masqueLangues);
    // Through the simple corrector of the language: the dictionary entries of
    // its reading of the locution, favoured categories first, then the most
    // frequent, then by canonical form; the one spelled like the locution (case
    // aside), else the first. Null when the corrector reads no entry.
    InterfaceRovavo_MotResultat *DonneMotLePlusPertinentPourLocution(UniChaine const &locution,
                                                                     eLangue langue) override;
    // Without the corrector: the relevant words of the locution in the language,
    // entries only, in the order of the most relevant word (OrdreMotPertinent);
    // when some share the reference's category, only those. The one spelled like
    // the locution (case aside), else the first; null when none is left. Owned
    // by the caller; the reference is only read.
    virtual InterfaceRovavo_MotResultat *DonneMotLePlusPertinentSansAnalSyn(UniChaine const &locution,
                                                                            InterfaceRovavo_MotResultat const *reference,
                                                                            eLangue langue);

    // Module operations of the locution analysis, with the answer of a language
    // without phonetics (null). The phonetic generator of a language (index of
    // eLangue), shared with the module.
    virtual std::shared_ptr<rdicophon::GenerateurPhonetique> DonneGenerateurPhonetique(int32_t langue);
    // The phonetic search service of a language, owned by the interface.
    virtual RecherchePhonetique *DonneRecherchePhonetique(int32_t langue);
    // ---- Combinations and lexical fields ----
    // Filtering applies when the content-filtering level of the preferences is 1:
    // censored words and citations are then withheld. Every operation about a
    // word first lets the word's module prepare it (PrepareMotPourCombis, false).
    // The combinations controller of a language (lent by its module), or null.
    virtual CtrlCombi const *DonneCtrlCombi(eLangue langue);
    // The lexical field of the word, owned by the caller: empty for a censored
    // word under filtering or without a controller.
    virtual ResultatsChLex *DonneChampLexical(InterfaceRovavo_MotResultat *mot);
    // The same for the search, filtered when filtering applies; empty without a
    // controller.
    virtual std::unique_ptr<ResultatsChLexPourRecherche> DonneChampLexicalPourRecherche(
        InterfaceRovavo_MotResultat *mot);
    // The combinations of the word, owned by the caller; empty without a
    // controller.
    virtual ResultatsCombis *DonneCombis(InterfaceRovavo_MotResultat *mot);
    // Gives every combination of the caller's results its match among the other
    // word's combinations (ResultatsCombisImpl only); left as they are without a
    // controller for the other word's language.
    virtual void CompareCombisAvecAutreMot(ResultatsCombis *resultats, InterfaceRovavo_MotResultat *autre);
    // The counts of the tabs of the works: the controller's count under the
    // filtering rule (it writes the unfiltered number into *total); 0 without a
    // controller, total then unwritten. A null word gives 0 at once.
    virtual int32_t DonneNbChampLexical(InterfaceRovavo_MotResultat *mot, int32_t *total);
    virtual int32_t DonneNbCitations(InterfaceRovavo_MotResultat *mot, int32_t *total);
    virtual int32_t DonneNbCombis(InterfaceRovavo_MotResultat *mot, int32_t *total);
    // The preferences recommended for the works and definitions of a word, from
    // the linguistic preferences alone (the word is not read): the work's
    // "filtered content" bit under filtering; the definitions' world-heritage and
    // quick mobile search bits as the preferences ask.
    virtual void MetsPrefsOuvrageConseillees(InterfaceRovavo_MotResultat const *mot, PreferencesOuvrage &prefs);
    virtual void MetsPrefsDefinitionConseillees(InterfaceRovavo_MotResultat const *mot,
                                                PreferencesDefinition &prefs);
    // Module hook, called before the combination data of a word is read; nothing
    // here.
    virtual void PrepareMotPourCombis(InterfaceRovavo_MotResultat *mot, bool drapeau);
    // The words the text of a combination stands for, French and English alike
    // (a combination shown in one language may quote the other): its relevant
    // words as a locution, plausible spellings only. liste is emptied first (what
    // it held is not deleted) and receives them, owned by the caller.
    virtual void DonneListeMotsResultatPourCombi(UniChaine const &texte,
                                                 nbk::ListeC<InterfaceRovavo_MotResultat *> &liste);
    // The text of a set of usage marks (the language module's labels); empty
    // here.
    virtual UniChaine DonneChMarques(AttributsGen<uint8_t> const &marques, bool drapeau);

    // ---- Families, homographs and written forms ----
    // The homographs of the word's written form without affixes (see the
    // protected overload).
    void DonneListeHomographes(InterfaceRovavo_MotResultat const &mot, std::list<InterfaceRovavo_MotResultat *> &liste,
                               bool equivalence, unsigned masqueLangues);
    // Module operation: fills familles (when given) with the families of the word,
    // each with its members; the two counts are the module's own. Nothing here.
    virtual void DonneFamillesMot(InterfaceRovavo_MotResultat const *mot, bool listes,
                                  std::list<InterfaceRovavo_ListeMotsFamille> *familles, int32_t *compte1,
                                  int32_t *compte2, int32_t option);
    // Every written form of every member of the word's families (variants and
    // inflected forms, then the canonical form), sorted, each once.
    virtual void DonneListeFlexionsMotFamille(InterfaceRovavo_MotResultat const *mot,
                                              std::vector<nbk::ChaineN> &formes);
    // The representative identities, and the word numbers, of the members of the
    // word's families.
    virtual void DonneListeIDMotFamille(InterfaceRovavo_MotResultat const *mot, std::set<IdMot> &ids);
    virtual void DonneListeNoMotFamille(InterfaceRovavo_MotResultat const *mot, std::set<int> &nos);
    // The identities, and the identities with their scores, of the words of the
    // word's lexical field for the search.
    virtual void DonneListeIDMotChampLex(InterfaceRovavo_MotResultat *mot, std::set<IdMot> &ids);
    virtual void DonneMapIDMotScoreChampLex(InterfaceRovavo_MotResultat *mot,
                                            boost::container::flat_map<IdMot, float> &scores);
    // Every written form of the word from its inflections and variants record:
    // the canonical form and its inflected forms, or, when it has variants, each
    // variant and its inflected forms. Empty for null or a word without record.
    virtual std::set<nbk::ChaineN> DonneListeGraphiesPourMot(InterfaceRovavo_MotResultat const *mot);
    // The identities of the word's plain synonyms, added to ids.
    virtual void DonneListeIDMotSynonymes(InterfaceRovavo_MotResultat *mot, std::set<IdMot> &ids);

    // ---- Contextual replacement ----
    // The synonyms that can replace the word at position in texte, inflected like
    // it and ranked (RemplacementContextuel::TrouveRemplacements).
    void TrouveRemplacementsContextuels(UniChaine const &texte, InterfaceRovavo_MotResultat *mot,
                                        UniChaine::Plage const &position,
                                        nbk::ListeC<RemplacementContextuel::Remplacement> &remplacements,
                                        uint64_t maxRemplacements, bool epicenesDAbord, bool optionInadequation,
                                        bool plusCourtsSeulement);
    // Module operation: what replaces the word (its form formeMot) at position in
    // texte when the synonym form (its inflection flexion of formeSynonyme) takes
    // its place, with the words around it adjusted (an elided article, say):
    // the replacement text and the range it covers. False when the language
    // adjusts nothing (the default): the synonym then replaces the range alone.
    virtual bool RemplaceDansTexte(UniChaine const &texte, std::shared_ptr<rdico::InfoFormeDico> const &formeMot,
                                   std::shared_ptr<rdico::InfoFormeDico> const &formeSynonyme,
                                   UniChaine const &synonyme, uint16_t flexion, UniChaine::Plage const &position,
                                   UniChaine &remplacement, UniChaine::Plage &plage);

    // ---- Summaries ----
    // The summary of the word's entry in one kind of dictionary, from the word's
    // own dictionary; empty for an unknown word (number 0) or a dictionary that is
    // not searched. A non-zero flag asks for the dictionary's flagged form.
    virtual UniChaine DonneResumePourMotEtOuvrage(InterfaceRovavo_MotResultat const *mot, unsigned int type,
                                                  unsigned short drapeau);
    // Appends to resumes (which may be null) the summaries of the word's entries in
    // its own dictionary, their HTML entities decoded when asked; false for an
    // unknown word or a dictionary that is not searched, else the dictionary's
    // answer.
    virtual bool DonneResumesPourMot(InterfaceRovavo_MotResultat const *mot,
                                     nbk::ListeT<ResumesDicos::Resume> *resumes, bool decode, bool drapeau);

    // ---- Rhymes ----
    // The rhymes of the word, owned by the caller; the language modules run the
    // rhyme search, the engine has none (null).
    virtual StructureRimes *DonneStructureRimes(InterfaceRovavo_MotResultat *mot, OptionsTriRimes const &tri,
                                                OptionsFiltreRimes const &filtre, UniChaine phonetique,
                                                bool drapeau);
    // Marks in the structure the rhyming words of the lexical fields of the words
    // given (the union of their fields replaces the earlier marking); nothing for
    // a null structure, no words, or fields that are all empty.
    virtual void MetAJourSelonChampsLexicaux(StructureRimes *structure,
                                             std::list<InterfaceRovavo_MotResultat *> const &mots);
    // Appends to a structure built without them the quasi-rhyme groups of the
    // headword, sorted by the options; a structure that already holds them is
    // left as it is. The engine has no rhyme search: nothing is added.
    virtual void AjouteQuasiRimesDansStructure(StructureRimes *structure, InterfaceRovavo_MotResultat *mot,
                                               OptionsTriRimes const &tri);
    // The number of words that rhyme with the word under the filter of its
    // language, and in restreint (may be null) whether part of them is
    // withheld; 0 from the engine.
    virtual int32_t DonneNbRimes(InterfaceRovavo_MotResultat *mot, bool *restreint);
    // The word's pronunciations: each a key (given back to DonneStructureRimes
    // as its transcription) and the text shown, in the international alphabet
    // when api is set, else in the house notation; none from the engine.
    virtual std::vector<std::pair<UniChaine, UniChaine>> DonneListePhonetiques(InterfaceRovavo_MotResultat const *mot,
                                                                                bool api);

    // ---- Inflection names ----
    // The name of an inflection and its display rank, as the module of the
    // language spells them, asked of that language's interface with its own
    // context; empty and 0 when no module serves the language.
    UniChaine DonneChaineFlexion(uint16_t const &flexion, uint32_t categ, eLangue langue,
                                 eTypForme typeForme) override;
    virtual int32_t DonneOrdreFlexion(uint16_t const &flexion, eLangue langue);
    // Module operations behind them; the engine answers empty and 0.
    virtual nbk::ChaineN DonneChaineFlexionModule(ContextePerso const &contexte, uint16_t flexion, uint32_t categ,
                                                  eTypForme typeForme);
    virtual int32_t DonneOrdreFlexionModule(uint16_t flexion);

    // ---- Translations ----
    // A word whose reverse translations are asked for: its dictionary identifier
    // and representative word number.
    using CleTraduction = std::pair<nbk::ChaineN, unsigned int>;
    // The words of the dictionaries (the personal ones only, with
    // persoSeulement) that give the word of the key as one of their
    // translations, owned by the caller. Another thread may set *interruption
    // (null: none): set while the dictionaries are asked, nothing comes back;
    // set while the word results are made, those made so far.
    virtual std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>
    DonneMotsAyantCommeTraduction(CleTraduction const &cle, bool persoSeulement, std::atomic<bool> *interruption);
    // The dictionary forms behind those words, every active dictionary of both
    // languages asked in turn; what was gathered when the flag was set.
    static nbk::ListeT<rdico::ResultatAyantCommeTraduction>
    DonneInfosAyantCommeTraduction(ContextePerso const &contexte, CleTraduction const &cle, bool persoSeulement,
                                   std::atomic<bool> *interruption);
    // The words that translate combination noCombi of the word, owned by the
    // caller; the texts of the translations are appended to textes. When the
    // first translation names a combination, combiCible receives its number;
    // otherwise it is left as it was.
    virtual std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>
    DonneMotsResultatsTraductionPourCombi(InterfaceRovavo_MotResultat *mot, int noCombi, std::vector<UniChaine> &textes,
                                          std::optional<unsigned int> &combiCible);
    // ---- Random words and proverbs ----
    // The draws use the calling thread's random generator. Word results handed out
    // belong to the caller; a pick that finds nothing leaves null.
    // A word of a category chosen by weight among the frequent words and the
    // categories the modules draw (the proverbs and the locutions are not drawn
    // this way: the weights of the others are scaled to fill the whole draw).
    // *categorie (when given) receives the category drawn; nothing is written
    // when every drawable weight is 0.
    virtual void DonneMotTouteCategorieAuHasard(InterfaceRovavo_MotResultat **motPige,
                                                eTypeCategoriePigeAleatoire *categorie,
                                                OptionsMotTouteCategorie const &repartition, unsigned masqueLangues);
    // A word of one category, or of either of two (the first given first).
    virtual void DonneMotPourCategorieAuHasard(eTypeCategoriePigeAleatoire categorie,
                                               InterfaceRovavo_MotResultat **motPige,
                                               OptionsMotUneCategorie const &options, unsigned masqueLangues);
    virtual void DonneMotPour2CategorieAuHasard(eTypeCategoriePigeAleatoire categorie1,
                                                eTypeCategoriePigeAleatoire categorie2,
                                                InterfaceRovavo_MotResultat **motPige,
                                                OptionsMotUneCategorie const &options, unsigned masqueLangues);
    // Module operations of the random picks; nothing drawn here.
    virtual void DonneMotFrequentAuHasard(InterfaceRovavo_MotResultat **motPige, OptionsMotUneCategorie const &options,
                                          unsigned masqueLangues);
    virtual void DonneMotPourListeCategorieAuHasard(std::list<eTypeCategoriePigeAleatoire> const &categories,
                                                    InterfaceRovavo_MotResultat **motPige,
                                                    OptionsMotUneCategorie const &options, unsigned masqueLangues);
    // A locution drawn at random and, into texteLocution, the first definition of
    // its article; both are emptied first. A drawn locution whose article gives no
    // definition still comes back, with an empty text.
    virtual void DonneLocutionAuHasard(InterfaceRovavo_MotResultat **motPige, UniChaine &texteLocution,
                                       OptionsMotUneCategorie const &options, unsigned masqueLangues);
    // A proverb drawn at random: its text as the settings write it (texteProverbe),
    // the same ended by a full stop when it ends without punctuation and with the
    // word of the proverb marked up (proverbeMarque), and the first definition of
    // its article (explication, only when the caller's is empty and the proverb
    // holds no "/"). *motPige (set to null first; may be null when the caller
    // wants no word) receives the word the proverb is about, when the dictionary
    // links one. Nothing drawn: the three texts are left as they were.
    virtual void DonneMotAvecUnProverbeAuHasard(InterfaceRovavo_MotResultat **motPige, UniChaine &proverbeMarque,
                                                UniChaine &texteProverbe, UniChaine &explication,
                                                OptionsMotUneCategorie const &options, unsigned masqueLangues);
    // The proverb themes of the language that start with the typed text (every
    // theme for an empty text), in the collation order of the language, themes of
    // equal texts in the data's order; the list is emptied first. The themes are
    // the language module's data: a language whose module keeps none lists none.
    virtual void DonnePropositionsThemesProverbes(UniChaine const &texte, eLangue langue,
                                                  std::list<InterfaceRovavo::ThemeProverbe> &themes);
    // Whether a drawn word has enough definition text to be shown by a discovery
    // feature: not a shell unless the options allow them, not censored, at least 8
    // words of article besides the masked headword (and, unless quick, its
    // family's words masked too); then, unless quick, enough relevant definitions
    // and not refused by the module.
    virtual bool MotAAssezDeDefinitionPourHasard(InterfaceRovavo_MotResultat *motCandidat,
                                                 OptionsMotUneCategorie const &options, bool rapide);
    // The definition of a proverb in the article of a word: the first locution or
    // proverb of the article written as the proverb (a final full stop aside).
    // False, definitionProverbe untouched, when the article has none.
    virtual bool DonneDefinitionPourProverbe(InterfaceRovavo_MotResultat *motEntree, UniChaine const &texteProverbe,
                                             UniChaine &definitionProverbe);

    // ---- Article generators ----
    // Every generator handed out is new and owned by the caller. The
    // generation of the articles belongs to the language modules' generators;
    // the engine primes them with what the article needs from the lexicon.
    using OptionsAffichage = nbk::TableTriee<UniChaine, UniChaine>;

    // The module's definitions generator for the word, with its homographs in
    // its own language and, when the work preferences ask for them, in the
    // other language; null when the module has none.
    virtual XMLGenerateurDefinitions *DonneGenerateurDef(InterfaceRovavo_MotResultat const *mot, bool drapeau1,
                                                        bool drapeau2, PreferencesOuvrage const &prefsOuvrage,
                                                        PreferencesDefinition const &prefsDefinition);
    // The definitions generator a link asks for: the recommended preferences,
    // with the bits of the link parameter "preferencesDef" added to the
    // definition preferences.
    virtual XMLGenerateurDefinitionsImpl *DonneGenerateurDefImpl(InterfaceRovavo_MotResultat const *mot,
                                                                ParametresLien options);
    // The synonyms and antonyms generators a link asks for: each out-pointer that
    // is not null receives a generator or null. The sort, intensity and marks
    // shown come from the link parameters of the same names, else "Pertinence",
    // "Toute" and "Toute".
    virtual void DonneGenerateurSynAnt(InterfaceRovavo_MotResultat const *mot, XMLGenerateurSynonymes **synonymes,
                                       XMLGenerateurSynonymes **antonymes, ParametresLien const &options);
    virtual void DonneGenerateurSynAnt(InterfaceRovavo_MotResultat const *mot, bool drapeau,
                                       XMLGenerateurSynonymes **synonymes, XMLGenerateurSynonymes **antonymes,
                                       PreferencesOuvrage const &prefsOuvrage, OptionsAffichage const &options);
    virtual void DonneGenerateurSynAntImpl(InterfaceRovavo_MotResultat const *mot,
                                           XMLGenerateurSynonymesImpl **synonymes,
                                           XMLGenerateurSynonymesImpl **antonymes, ParametresLien const &options);
    // The multi-word page of a headword: its relevant words as a locution (with
    // the suggestions first when the option's TousLesResultats is set), converted
    // under the search and display options. A repeated search is answered from
    // the process's cache of pages unless the search options hold
    // kOptionMultiMotsPasDeCacheIntegree. The progress context (may be null)
    // lets another thread stop the conversion. The suggestions run on the
    // operation queue (the global default queue for the first form).
    virtual XMLGenerateurMultiMots *DonneGenerateurMultiMots(
        UniChaine const &vedette, InterfaceRovavo_OptionRecherche option, OptionsAffichage const &optionsRecherche,
        unsigned masqueLangues, OptionsAffichage const &optionsAffichage,
        InterfaceRovavo_ContexteProgressionRechercheMultiMots *progression);
    virtual XMLGenerateurMultiMots *DonneGenerateurMultiMots(
        UniChaine const &vedette, InterfaceRovavo_OptionRecherche option, OptionsAffichage const &optionsRecherche,
        unsigned masqueLangues, OptionsAffichage const &optionsAffichage,
        InterfaceRovavo_ContexteProgressionRechercheMultiMots *progression, nbk::FileOperations &file);
    // A new progress context, not stopped; owned by the caller, who keeps it
    // while a search that was given it runs.
    virtual InterfaceRovavo_ContexteProgressionRechercheMultiMots *CreeContexteProgressionRechercheMultiMots();

    // The multi-word page of the translations of a combination: their words,
    // their texts joined by ", ", the languages of them all; the inflections
    // merged when the search options give "1" for
    // kOptionMultiMotsFusionnerFlexions. A page of translations (page kind 1);
    // never cached. Null when no page generation is installed.
    virtual XMLGenerateurMultiMots *DonneGenerateurMultiMots(std::vector<TraductionCombiAffichee *> const &traductions,
                                                             InterfaceRovavo_OptionRecherche option,
                                                             OptionsAffichage const &optionsRecherche,
                                                             OptionsAffichage const &optionsAffichage);
    // The same for the caller's words (they stay the caller's) and text, in one
    // language.
    virtual XMLGenerateurMultiMots *DonneGenerateurMultiMots(
        std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> const &mots, UniChaine const &texte, eLangue langue,
        InterfaceRovavo_OptionRecherche option, OptionsAffichage const &optionsRecherche,
        OptionsAffichage const &optionsAffichage);

    // ---- Articles of the combinations ----
    // The definitions in which combination noCombi of the word is used, tried
    // from the most precise to the most general: the word's own article with
    // the combination's text among its locutions, then the locutions of the
    // word the combination pairs it with (highlighting the combination, then,
    // for a multi-word collocate, its most relevant word's locution). trouve
    // tells whether a try found the combination; when none does, the
    // collocate's locutions come back with trouve false. Null without a word,
    // a combination, a collocate or the module's generator.
    virtual XMLGenerateurDefinitions *DonneGenerateurDefCollocatif(InterfaceRovavo_MotResultat const *mot,
                                                                  int noCombi, bool &trouve);
    // The quotations of combination noCombi of the word, headed by the
    // combination's text; null without the combination. Quotations are left
    // out under content filtering.
    virtual XMLGenerateurCitations *DonneGenerateurCitations(InterfaceRovavo_MotResultat *mot, int noCombi);
    // The quotations of a displayed combination (the caller's); headed by its
    // text without the "<v>" tags when a word is given.
    virtual XMLGenerateurCitations *DonneGenerateurCitations(InterfaceRovavo_MotResultat *mot,
                                                             CombiAffichee *combi);
    // Every quotation of the word, filtered as asked, or under the content
    // filtering without a value; an empty page for a null word.
    virtual XMLGenerateurCitations *DonneGenerateurCitations(InterfaceRovavo_MotResultat *mot,
                                                             std::optional<bool> filtrage);
    // The quotations of the word or combination that a displayed translation
    // names, marked as a translation's page; null without target, loaded
    // language, word or combination.
    virtual XMLGenerateurCitations *DonneGenerateurCitations(TraductionCombiAffichee const *traduction);
    // The quotations of the first translation of combination noCombi that has
    // any page; null when none has.
    virtual XMLGenerateurCitations *DonneGenerateurCoocExempleTraduction(InterfaceRovavo_MotResultat *mot,
                                                                        int noCombi);
    // What the co-occurrences work shows for the translations of combination
    // noCombi: with a single translation, the definitions of its word, else of
    // a locution holding it; failing that (or with several), the multi-word
    // page of all of them; kind 0 and no text when nothing is found.
    virtual InterfaceRovavo::ContenuCoocDefinitionTraduction
    DonneContenuCoocDefinitionTraduction(InterfaceRovavo_MotResultat *mot, int noCombi, OptionsXSL const &options);

    // ---- Other works ----
    // The lexical-field page of the results (not owned), headed by the word when
    // one is given; the flags and numbers go to the page.
    virtual XMLGenerateurChampLexical *DonneGenerateurChampLexical(InterfaceRovavo_MotResultat const *mot,
                                                                   ResultatsChLex *resultats, bool drapeau1,
                                                                   bool drapeau2, int valeur1, int valeur2);
    // The module's conjugation tables of the word under the options the link
    // names; null when the module has none.
    virtual XMLGenerateurConjugaisons *DonneGenerateurConjugParams(InterfaceRovavo_MotResultat const *mot,
                                                                   ParametresLien options);
    // The module's history article of the word under the recommended work
    // preferences; the link is not read. Null when the module has none.
    virtual XMLGenerateurHistorique *DonneGenerateurHistorique(InterfaceRovavo_MotResultat const *mot,
                                                               ParametresLien options);
    // The guide pages are made through the interface by DonneGenerateurGuide
    // (results/PagesGuide.h).

    // Module operations of the generators, answered here as by a language
    // without articles: null, nothing.
    // The definitions generator of the word.
    virtual XMLGenerateurDefinitionsImpl *DonneGenerateurDefImpl(InterfaceRovavo_MotResultat const *mot,
                                                                bool drapeau1, bool drapeau2,
                                                                PreferencesOuvrage const &prefsOuvrage,
                                                                PreferencesDefinition const &prefsDefinition);
    // The definitions generator of the word's locutions (the locution text and
    // the word it is about).
    virtual XMLGenerateurDefinitionsImpl *DonneGenerateurDefLocution(InterfaceRovavo_MotResultat const *mot,
                                                                    UniChaine const &locution,
                                                                    InterfaceRovavo_MotResultat const *motLocution,
                                                                    bool drapeau);
    // Completes the generator for the word.
    virtual void CompleteGenerateurDef(InterfaceRovavo_MotResultat const *mot, bool drapeau,
                                       XMLGenerateurDefinitionsImpl *generateur);
    // Fills each out-pointer that is not null with a new generator or null.
    virtual void DonneGenerateurSynAntImpl(InterfaceRovavo_MotResultat const *mot, bool drapeau,
                                           XMLGenerateurSynonymesImpl **synonymes,
                                           XMLGenerateurSynonymesImpl **antonymes,
                                           PreferencesOuvrage const &prefsOuvrage, OptionsAffichage const &options);
    // The conjugation tables of the word under the options.
    virtual XMLGenerateurConjugaisons *DonneGenerateurConjugaisons(InterfaceRovavo_MotResultat const *mot,
                                                                   nbk::TableTriee<UniChaine, unsigned int> const &options);
    // The history article of the word.
    virtual XMLGenerateurHistorique *DonneHistorique(InterfaceRovavo_MotResultat const *mot,
                                                     PreferencesOuvrage const &prefsOuvrage,
                                                     PreferencesDefinition const &prefsDefinition);

protected:
    // The proverb words that start with the typed text, in the data's order.
    virtual void DonnePropositionsSousMotsProverbesImpl(UniChaine const &texteSaisi,
                                                        DonneesThemesProverbes *donneesProverbes,
                                                        std::list<UniChaine> &listeSousMots);
    // The proverb themes that start with the typed text, in the collation order of
    // the locale given; themes with equal texts keep the data's order.
    virtual void DonnePropositionsThemesProverbesImpl(UniChaine const &texteSaisi,
                                                      DonneesThemesProverbes *donneesProverbes,
                                                      std::list<InterfaceRovavo::ThemeProverbe> &listeThemes,
                                                      nbk::TriChaineNLocale const &triLocale);

    // Turns the forms a search found into word results appended to liste, best
    // first, fall-back forms only when nothing else is there; with enTete, a pseudo
    // entry for the text goes in front when the list has no homograph of it at its
    // head (multiMots: only when the list is empty). Sets the counters, each when
    // given: *indexPremier the position of the first real result or -1,
    // *indexClasse the first result the module does not classify 3.
    void TraduisListe(nbk::ListeT<std::shared_ptr<rdico::InfoFormeDico>> &formes,
                      std::list<InterfaceRovavo_MotResultat *> &liste, UniChaine const &texte, int *indexPremier,
                      int *indexClasse, bool sansEffet1, bool sansEffet2, bool enTete, unsigned masqueLangues,
                      bool multiMots);

    // Orders the forms found for a text before they become word results.
    void TrieFormes(nbk::ListeT<std::shared_ptr<rdico::InfoFormeDico>> &formes, nbk::ChaineN const &texte) const;

private:
    ContextePerso const *contexte;
    InterfaceRovavoML *multilingue;
};
