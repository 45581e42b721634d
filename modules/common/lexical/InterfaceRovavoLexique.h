#pragma once

// The lexical interface of a real language module and the word results it makes
// of the forms its main-dictionary search finds: spelling, lemma (the canonical
// form), category, inflections, frequency class and region, read from the
// lexicon's reading behind the form.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/prisms/AnalogieLocution.h"
#include "modules/common/lexical/PrononciationsLexique.h"
#include "modules/common/lexique/TraitsLexique.h"

class DicoHistorique;
namespace diacro {
class DicoDiacro;
} // namespace diacro

namespace modules {

class ModuleLangue;
class ResumesDicosModule;

// The word result of a dictionary form. A form of the language's lexicon gives
// its reading (lemma, category, features, region, frequency class); any other
// form (a personal dictionary's, a glossary's) its text, numbers and
// inflections only, with the category "autre".
class MotResultatLexique : public MotResultatImpl {
public:
    MotResultatLexique(std::shared_ptr<rdico::InfoFormeDico> const &forme, uint32_t masque, eLangue langue);
    MotResultatLexique(MotResultatLexique const &) = default;

    // ---- The lexicon's reading ----
    lexique::Categorie Categorie() const { return categorie; }
    // The reading's features (lexique::traits bits); the inflection numbers are
    // these bits, bit k as number k + 1.
    uint32_t Traits() const { return traits; }
    lexique::Region Region() const { return region; }
    // 0: never met in the corpora; 15: the most frequent words.
    uint8_t ClasseFrequence() const { return classeFrequence; }

    // ---- The word result ----
    eLangue DonneLangue() const override { return langue; }
    bool CategEquivalente(InterfaceRovavo_MotResultat const *autre, bool) const override;
    InterfaceRovavo_MotResultat *Clone() const override { return new MotResultatLexique(*this); }
    // Stored outside the engine under the category's token.
    UniChaine DonneCategPourEntreposageExterne() const override { return ChaineCateg(); }
    // A word of the language's lexicon: its universal identifier (language,
    // lexicon, entry number, category, spelling, affixes, inflections), which
    // the lexical interface turns back into the same form; empty for a word of
    // another dictionary.
    UniChaine DonneFragmentEncoday(bool) const override;
    // The frequency class stands for the word's frequency.
    int32_t DonneFreqTotaleDuMot() const override { return classeFrequence; }
    bool VientDeDicoPerso() const override;
    // Words of the main dictionary are shown as dictionary entries.
    bool EstAffichayEnEntreeAuxDicos() const override;
    bool EstInterjection() const override { return categorie == lexique::Categorie::Interjection; }
    bool EstNomPropre() const override { return categorie == lexique::Categorie::NomPropre; }
    bool EstAbrev() const override { return categorie == lexique::Categorie::Abreviation; }
    bool EstPresumay() const override { return false; }
    // A headword: the form is its lemma.
    bool EstEntree() const override;
    // Feminine-only nouns and adjectives.
    bool CategEstMasculin() const override;
    // The other words that sound like this form in a region they share, as
    // their entries, from the module's homophones file (none without it, nor for
    // a personal word).
    std::list<InterfaceRovavo_MotResultat *> DonneMotsHomophones(InterfaceRovavoImpl *interface) const override;
    // The combinations category of the lexicon's category (the data's word
    // numbers are the entry numbers: NoMot and NoMotRepresentant); -1 for the
    // categories the combinations do not hold.
    int32_t DonneCategCombi() const override;
    // A lexical field shows the word as its entry is written.
    UniChaine ChaineChLex() const override { return ChaineMot(); }
    // The forms of the word's entry under each of their inflection numbers
    // (a form of several features is under each), as the lexicon of the
    // word's module writes them, restricted to the forms given; none for a
    // personal word or without the module's lexicon. The rule editor lists
    // them, and a rule fires on the ones the user keeps.
    std::map<uint16_t, std::vector<nbk::ChaineN>>
    DonneListeGraphiesParFlexion(ContextePerso const &contexte,
                                 std::optional<std::set<nbk::ChaineN>> const &variantes) const override;

private:
    eLangue langue;
    lexique::Categorie categorie = lexique::Categorie::Autre;
    uint32_t traits = 0;
    lexique::Region region = lexique::Region::Partout;
    uint8_t classeFrequence = 0;
};

// The lexical interface of one language.
class InterfaceRovavoLexique : public InterfaceRovavoImpl {
public:
    // module: the language module whose data the phonetic services read (null:
    // none of them).
    InterfaceRovavoLexique(ContextePerso const &contexte, InterfaceRovavoML *proprietaire, eLangue langue,
                           ModuleLangue *module = nullptr);
    ~InterfaceRovavoLexique() override;

    eLangue Langue() const { return langue; }

    // A form of the other language (a look-up over both) keeps its language.
    InterfaceRovavo_MotResultat *CreeMotResultatPourForme(std::shared_ptr<rdico::InfoFormeDico> const &forme,
                                                          uint32_t masque, nbk::ChaineN const &texte) override;
    // Itself for its language; the others through the multilingual owner.
    InterfaceRovavo *DonneInterfaceRovavoPourLangue(eLangue demandee) override;
    // Pseudo entries (number 0) are no dictionary word: class 3; every other
    // word 0.
    int32_t DonneClasseMot(InterfaceRovavo_MotResultat const *mot) override;
    // The word is its own homograph key: its spelling.
    void DonneChainesPourHomographes(InterfaceRovavo_MotResultat const &mot, std::set<UniChaine> &chaines) override;
    // A word number is an entry number of the language's lexicon (its lemma and
    // category, lexique/NumerosMots.h), found through the context's search
    // manager as the entry's own form; a word of the other language through the
    // multilingual owner; null for a number without entry.
    InterfaceRovavo_MotResultat *DonneMotResultatPourNoMot(int noMot, eLangue demandee, bool drapeau1,
                                                           bool drapeau2) override;
    // The word of a combination: the entry of that number when its category is
    // the combination's.
    InterfaceRovavo_MotResultat *DonneMotResultatPourNoMotEtCategCombi(int noMot, uint8_t categCombi,
                                                                       bool drapeau) override;
    // The results are complete when made.
    void PrepareMotResultat(InterfaceRovavo_MotResultat *) override {}
    // The spelling and category token of a word number; empty for a number
    // without form.
    UniChaine DonneChaineMotPourNoMot(int noMot, eLangue demandee) override;
    UniChaine DonneChaineCategPourNoMot(int noMot, eLangue demandee, bool *masculin) override;
    // The token of an inflection number (a feature of the lexicon: "pl", "ipre").
    nbk::ChaineN DonneChaineFlexionModule(ContextePerso const &contexte, uint16_t flexion, uint32_t categ,
                                          eTypForme typeForme) override;
    // Features in the lexicon's order.
    int32_t DonneOrdreFlexionModule(uint16_t flexion) override { return flexion; }

    // ---- Random words ----
    // The draws of the discovery features among the entries of the language's
    // lexicon that the corpora met (frequency class 1 and above), uniformly,
    // with the calling thread's random generator; a capitalised headword is
    // only drawn as a proper noun or an abbreviation. The pick categories mean:
    // 0 common nouns, masculine or of no gender; 1 common nouns, feminine;
    // 2 adjectives; 3 adverbs; 4 verbs; 5 auxiliaries; 6 prepositions and
    // conjunctions; 7 determiners and pronouns; 8 uncommon words (nouns,
    // adjectives, verbs and adverbs of frequency class 1 to 5); 9
    // interjections; 11 proper nouns; 12 abbreviations and symbols; 13
    // locutions (entries of several words). The lexicon holds no proverbs
    // (10). A frequent word is a noun, adjective, verb or adverb of class 12
    // and above, and of the classes under it down to the one that makes at
    // least kMinMotsFrequents of them, never down to the uncommon ones: the
    // classes are measured from the language's most frequent word ("de",
    // "the"), which stands so far above the rest of the staged corpora that
    // class 12 holds a few dozen full words in either language. A list of
    // categories draws among all their entries; nothing
    // is drawn for a mask without the language's bit or a category without
    // entries. The option record is not read: no entry is a shell.
    void DonneMotFrequentAuHasard(InterfaceRovavo_MotResultat **motPige, OptionsMotUneCategorie const &options,
                                  unsigned masqueLangues) override;
    void DonneMotPourListeCategorieAuHasard(std::list<eTypeCategoriePigeAleatoire> const &categories,
                                            InterfaceRovavo_MotResultat **motPige,
                                            OptionsMotUneCategorie const &options, unsigned masqueLangues) override;
    static constexpr std::size_t kMinMotsFrequents = 1000;
    // The number of entries a category draws among (0 without a lexicon).
    std::size_t DonneNbMotsAuHasard(eTypeCategoriePigeAleatoire categorie) const;

    // The words whose staged transcription has the key of the searched one;
    // null when the module has no phonetic file (the search is off).
    RecherchePhonetique *DonneRecherchePhonetique(int32_t langueDemandee) override;

    // The homophones of a word of this language (MotResultatLexique's answer).
    std::list<InterfaceRovavo_MotResultat *> DonneHomophones(MotResultatLexique const &mot);
    // The dictionary's pronunciations of a word's form, in the data's notation;
    // empty without the module's phonetic index.
    std::vector<Prononciation> DonnePrononciations(InterfaceRovavo_MotResultat const &mot);

    // The definitions article of a word of the language: the language's
    // generator (lexical/GenerateurDefinitionsLexique.h) with the headword and
    // its inflected forms, censorship from the work preferences; a new one per
    // call, owned by the caller. A word of another language goes to its own
    // interface; null without the language's generator.
    using InterfaceRovavoImpl::DonneGenerateurDefImpl;
    XMLGenerateurDefinitionsImpl *DonneGenerateurDefImpl(InterfaceRovavo_MotResultat const *mot, bool drapeau1,
                                                        bool drapeau2, PreferencesOuvrage const &prefsOuvrage,
                                                        PreferencesDefinition const &prefsDefinition) override;

    // ---- Index of definitions and locutions ----
    // The module's index (ModuleLangue::DonneIndexDefLoc) for the language's
    // bit of the mask: the occurrences of a word of the language, each hit
    // carrying the language; the multi-word entries holding an entry. A
    // damaged list gives nothing, with a log line. A hit of another language
    // goes to its own interface.
    void DonneAnalogiesMot(InterfaceRovavo_MotResultat const *mot, std::list<indexdefloc::AnalogieMot> &analogies,
                           unsigned masqueLangues) override;
    void DonneLocutionsNoMot(int32_t noMot, std::list<int32_t> &nos, unsigned masqueLangues) override;
    // The engine's forms, and every form of the word's entry in the lexicon
    // (its inflected forms); a word of another language goes to its own
    // interface.
    void DonneFormesASurligner(InterfaceRovavo_MotResultat const *mot, std::set<UniChaine> &formes) override;
    // The headword's word result, and the details that DonneAnalogiesMot read
    // with that hit (none when the hit lies in no locution of its article).
    InterfaceRovavo_MotResultat *DonneMotAnalogie(indexdefloc::AnalogieMot const &analogie,
                                                  indexdefloc::InfoLocutionAnalogie &details) override;

protected:
    eLangue langue;
    ModuleLangue *module = nullptr;
    // The locution details of the hits handed out last that have some, by
    // (article, kind, place); the hits themselves carry none.
    std::map<std::tuple<uint32_t, uint8_t, uint16_t>, indexdefloc::InfoLocutionAnalogie> detailsAnalogies;
    std::once_flag creationRecherchePhonetique;
    std::unique_ptr<RecherchePhonetique> recherchePhonetique;

public:
    // The synonyms and the antonyms articles of a word of the language, from the
    // module's thesaurus through the language's converter
    // (lexical/ConvertisseurSynonymesLexique.h): censorship from the work
    // preferences, sort, intensity and marks from the options. A word of
    // another language goes to its own interface. The generators' see-also
    // requests are answered while this interface lives.
    using InterfaceRovavoImpl::DonneGenerateurSynAntImpl;
    void DonneGenerateurSynAntImpl(InterfaceRovavo_MotResultat const *mot, bool drapeau,
                                   XMLGenerateurSynonymesImpl **synonymes, XMLGenerateurSynonymesImpl **antonymes,
                                   PreferencesOuvrage const &prefsOuvrage, OptionsAffichage const &options) override;

    // The conjugation tables of a word of the language, from the lexicon's
    // forms of its verb entry through the language's tables
    // (lexical/ConjugaisonsLexique.h); a word of another language goes to its
    // own interface. Never null: a word without conjugation gets the article
    // that says so.
    XMLGenerateurConjugaisons *DonneGenerateurConjugaisons(
        InterfaceRovavo_MotResultat const *mot, nbk::TableTriee<UniChaine, unsigned int> const &options) override;

    // The history article of a word of the language (types 4 and 5, and the
    // etymon bubble) from the module's historical dictionary, with its
    // etymology dictionary when it has one; a new one per call, owned by the
    // caller. Null when the module holds no historical dictionary: the work is
    // then not offered. A word of another language goes to its own interface.
    XMLGenerateurHistorique *DonneHistorique(InterfaceRovavo_MotResultat const *mot,
                                             PreferencesOuvrage const &prefsOuvrage,
                                             PreferencesDefinition const &prefsDefinition) override;

protected:
    // The module's history data (null: none), and the word check of its
    // families: a word the lexicon knows is shown.
    virtual DicoHistorique const *DonneDicoHistoriqueModule();
    virtual diacro::DicoDiacro *DonneDicoDiacroModule();
    virtual bool EstMotHistoriqueAdmis(int32_t noMot);

public:
    // The form a word result of this lexicon encoded (MotResultatLexique's
    // fragment), found again by its entry number, spelling and category; null
    // when the lexicon no longer has it. Other fragments as the engine reads
    // them.
    InterfaceRovavo_MotResultat *MotResultatAvecFragmentEncoday(UniChaine const &fragment, UniChaine *texte,
                                                                bool drapeau1, bool drapeau2) override;
    // The module's pronunciation guesser for its language, the other's through
    // the multilingual owner; null without generation data.
    std::shared_ptr<rdicophon::GenerateurPhonetique> DonneGenerateurPhonetique(int32_t langueDemandee) override;

    // The rhymes of a word of the language (lexical/RimesLexique.h), pronounced
    // as the transcription given (the data's notation) or, without one, as the
    // dictionary says in the user's region; filtered and sorted by the options,
    // with the quasi-rhymes when the flag or the filter's first flag asks for
    // them. Null for a word without transcription or a module without phonetic
    // file. A word of the other language goes to its own interface.
    StructureRimes *DonneStructureRimes(InterfaceRovavo_MotResultat *mot, OptionsTriRimes const &tri,
                                        OptionsFiltreRimes const &filtre, UniChaine phonetique,
                                        bool drapeau) override;
    // The quasi-rhyme groups that the same search with the quasi-rhymes asked
    // gives (same transcription, same filter), moved into the structure, which
    // is then ordered and sorted as that search orders and sorts its own.
    void AjouteQuasiRimesDansStructure(StructureRimes *structure, InterfaceRovavo_MotResultat *mot,
                                       OptionsTriRimes const &tri) override;
    // The rhyming words a search under the filter of the language shows (its
    // rhymes proper: neither the imperfect rhymes nor the quasi-rhymes). Asked
    // for every headword the works list shows, on the GUI thread: the search
    // leaves out the groups the count does not read, and the counts of the
    // last kMemoireNbRimes words are kept. Any thread.
    int32_t DonneNbRimes(InterfaceRovavo_MotResultat *mot, bool *restreint) override;
    static constexpr std::size_t kMemoireNbRimes = 256;
    // One pair per distinct pronunciation of the word: the data's notation and
    // its text in the alphabet asked.
    std::vector<std::pair<UniChaine, UniChaine>> DonneListePhonetiques(InterfaceRovavo_MotResultat const *mot,
                                                                        bool api) override;

    // The summaries of a dictionary word of the language, from the module's
    // summaries file (ModuleLangue::DonneResumesDicos), appended to resumes
    // (which may be null) filtered for the context, their HTML entities
    // decoded when asked; false for a word the file has no key for. A
    // non-zero flag forces the content filter. A word of another language
    // goes to its own interface; a word of a personal dictionary to the
    // engine's search of that dictionary.
    bool DonneResumesPourMot(InterfaceRovavo_MotResultat const *mot, nbk::ListeT<ResumesDicos::Resume> *resumes,
                             bool decode, bool drapeau) override;
    UniChaine DonneResumePourMotEtOuvrage(InterfaceRovavo_MotResultat const *mot, unsigned int type,
                                          unsigned short drapeau) override;

private:
    // The module's summaries for a word of the main dictionary of this
    // language; null otherwise.
    ResumesDicosModule *ResumesPourMot(InterfaceRovavo_MotResultat const *mot) const;
    // DonneStructureRimes, with the imperfect rhymes left out when not asked.
    StructureRimes *ConstruisRimes(InterfaceRovavo_MotResultat *mot, OptionsTriRimes const &tri,
                                   OptionsFiltreRimes const &filtre, UniChaine const &phonetique, bool quasiRimes,
                                   bool imparfaites);

    // A count is the same for the same form of the same entry as long as the
    // user's region and filtering level stay.
    struct CleNbRimes {
        int32_t noMot = 0;
        std::u16string texte;
        int region = 0;
        int32_t niveau = 0;
        bool operator==(CleNbRimes const &) const = default;
    };
    std::mutex mutexNbRimes;
    // The oldest first.
    std::vector<std::pair<CleNbRimes, int32_t>> memoireNbRimes;
};

} // namespace modules
