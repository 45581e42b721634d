#pragma once

// Dictionary consultation for front ends other than the main program: the XML
// contents of the works (definitions, synonyms, conjugation, citations...)
// ready for the dictionaries' style sheets, the identity of a word, and the
// proposals of search as you type. Words are named by their encoded fragment,
// the fragmentEncoday of a Mot.
//
// Every service runs on the caller's thread, from any thread: it borrows one
// lexical interface for the call and gives it back on every way out, and calls
// about one personal context are serialised by that context's mutex. Nothing
// throws: a failure is an empty content, an empty optional or an empty vector,
// and the lines logged start with "Dictionnaires: " and the trace's prefix.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "LibQuorvel/ExportQuorvel.h"
#include "LibQuorvel/lexical/ValeursLexicales.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"

class ContextePerso;
class InterfaceRovavo;
class InterfaceRovavo_MotResultat;
class StTrace;

namespace dictionnaires {

// What a front end may ask for. The value decides the service: XML contents
// (DonneContenuXML), search contents, tree contents, and the one variant
// content (DonneContenuXMLVariant). 16 to 20, 22 and 25 no longer name a
// content; BorneSuperieure is a bound, never a content.
enum eTypeContenu : int32_t {
    Definitions = 0,
    Synonymes = 1,
    Antonymes = 2,
    Cooccurrences = 3,
    ExemplesCooccurrence = 4,
    ChampLexicalArborescent = 5,
    ChampLexical = 6,
    Conjugaison = 7,
    Famille = 8,
    Citations = 9,
    Historique = 10,
    RechercheAvancee = 11,
    DefinitionsLocutionsSecondaires = 12,
    RechercheMultiMotsOption = 13,
    RechercheMultiMots = 14,
    ColonnePrecisions = 15,
    DefinitionsCooccurrence = 21,
    DefinitionsSynonyme = 23,
    DefinitionsSecondaires = 24,
    TraductionExemplesCooccurrence = 26,
    DefinitionOuTraductionCooccurrence = 27,
    Rimes = 28,
    CooccurrencesCroisees = 29,
    BorneSuperieure = 30,
};

// The kind of a dictionary work; its numbering is its own (0, 9 and 10 unused).
enum eOuvrage : int32_t {
    OuvrageSynonymes = 1,
    OuvrageAntonymes = 2,
    OuvrageCooccurrences = 3,
    OuvrageChampLexical = 4,
    OuvrageConjugaison = 5,
    OuvrageFamille = 6,
    OuvrageCitations = 7,
    OuvrageHistorique = 8,
    OuvrageDefinitions = 11,
    OuvrageRimes = 12,
};

// One row of a works table: the work and its name in the table's language.
struct LIBQUORVEL_EXPORT Ouvrage {
    eOuvrage type = OuvrageDefinitions;
    UniChaine nom;

    bool operator==(Ouvrage const &) const = default;
};

// The ten works offered, in the order a front end lists them: the French table
// for French, the English one for every other language.
LIBQUORVEL_EXPORT std::vector<Ouvrage> const &DonneListeDictionnaires(eLangue langue);

// True for 0 to 29 but 16 to 20, 22 and 25.
LIBQUORVEL_EXPORT bool EstTypeContenuValide(eTypeContenu type);

// The option keys of the conjugation content (integer values), and of the
// synonyms content (text values: sort, intensity, marks), one call per key in
// their fixed order. An empty function raises std::bad_function_call.
LIBQUORVEL_EXPORT void ForeachOptionConjugaison(std::function<void(UniChaine const &)> const &fonction);
LIBQUORVEL_EXPORT void ForeachOptionSynonyme(std::function<void(UniChaine const &)> const &fonction);
// Whether the value is one the synonyms key accepts (exact comparison).
LIBQUORVEL_EXPORT bool ValideOptionSynonyme(UniChaine const &cle, UniChaine const &valeur);

// The extra inputs of a content: "idCombi" (int), "fragmentSyn" (text), the
// synonyms options (text) and the conjugation options (int). A key given with
// another alternative counts as absent, with a WARNING line; so does a
// synonyms option whose value ValideOptionSynonyme refuses.
using ValeurParametreContenu = std::variant<UniChaine, int, eLangue, std::set<UniChaine>, std::set<int>>;
using ParametresContenu = std::map<UniChaine, ValeurParametreContenu>;
// Facts about a content: "estMotInconnu" (the XML is the multi-word page of an
// unknown word), "cardinalitay" (synonyms shown under a filter), "typeContenu"
// (the kind a variant content became).
using InformationsContenu = std::map<UniChaine, std::variant<int, bool>>;

struct LIBQUORVEL_EXPORT ContenuXML {
    UniChaine xml; // empty when nothing could be produced
    InformationsContenu informations;
};

struct LIBQUORVEL_EXPORT ContenuXMLVariant {
    bool trouve = false;
    eTypeContenu typeContenu = Definitions;
    UniChaine xml;
    InformationsContenu informations;
};

// The XML of one content kind of the word, with the display options of its
// kind. The locale and the number are accepted for the callers' convenience
// and not read.
LIBQUORVEL_EXPORT ContenuXML DonneContenuXML(StTrace const &trace, ContextePerso const &contexte,
                                             eTypeContenu type, UniChaine const &fragment, DLocale locale,
                                             uint32_t code, ParametresContenu const &parametres);
// The definition or translation of one combination ("idCombi"): only kind 27.
LIBQUORVEL_EXPORT ContenuXMLVariant DonneContenuXMLVariant(StTrace const &trace, ContextePerso const &contexte,
                                                           eTypeContenu type, UniChaine const &fragment,
                                                           DLocale locale, uint32_t code,
                                                           ParametresContenu const &parametres);
// The page HTML the engine makes for a shown page's link parameters (UTF-8).
LIBQUORVEL_EXPORT UniChaine DonneContenuXMLGenerique(ContextePerso const &contexte,
                                                     std::unordered_map<std::string, std::string> const &parametres,
                                                     DLocale locale, uint32_t code);

// ---- Search contents ----
// The result page of kinds 11 (an advanced search: "criteres" with "etat", or
// a headword search from "langue", "vedette" and "mode"), 13 and 14 (the
// multi-word page of "vedette" in "langue", with "optionsAffichage" as
// key|value|... pieces), ready for the search sheets. nombre receives the
// number of results of those kinds and is left as it was otherwise (and when
// nothing could be searched); "cardinalitay" always holds it after the call,
// 0 when negative. Any other kind gives an empty page, with an ERROR line for
// 0 to 30. The locale and the number are not read.
LIBQUORVEL_EXPORT ContenuXML DonneContenuResultatsRecherche(StTrace const &trace, ContextePerso const &contexte,
                                                            eTypeContenu type, DLocale locale, uint32_t code,
                                                            ParametresContenu const &parametres, int &nombre);
// The answer of the engine to a shown page's action, for the pages that update
// in place: 1 (a synonyms see-also request, "fragment" naming the word), 7 (a
// conjugation option; the engine redraws those tables instead, so the answer
// is empty), 11 (the advanced-search page, the query named by "criteres" and
// "etat"), 13 and 14 (multi-word pages, "langue" as an ISO code and
// "vedette"). liens holds the page's link parameters and action its action
// ("actionJavaScript", "cle", "valeur"), all UTF-8. Empty when there is none.
LIBQUORVEL_EXPORT UniChaine DonneJavaScriptMiseAJourDynamique(StTrace const &trace, ContextePerso const &contexte,
                                                              eTypeContenu type, DLocale locale,
                                                              std::unordered_map<std::string, std::string> const &liens,
                                                              std::unordered_map<std::string, std::string> const &action);
// The engine's script for a shown page's link parameters (UTF-8).
LIBQUORVEL_EXPORT UniChaine DonneJavaScriptMiseAJourDynamiqueGenerique(
    ContextePerso const &contexte, DLocale locale, std::unordered_map<std::string, std::string> const &liens);

// ---- Content trees ----
// Combinations, crossed combinations, lexical fields, families and rhymes come
// as a tree of named values that the caller renders itself. The attribute
// names are a format; a builder adds each name at most once per node.
struct NoeudArborescence;
using ValeurAttribut = std::variant<UniChaine, int, double, bool, std::vector<UniChaine>, std::vector<int>>;
using AttributNoeud = std::pair<UniChaine, ValeurAttribut>;

struct LIBQUORVEL_EXPORT NoeudArborescence {
    std::vector<NoeudArborescence> enfants;
    std::vector<AttributNoeud> attributs;

    // The value of the attribute of that name, or null.
    ValeurAttribut const *Attribut(UniChaine const &nom) const;
    bool operator==(NoeudArborescence const &) const = default;
};

struct LIBQUORVEL_EXPORT ParametresContenuArborescentAucun {
    bool operator==(ParametresContenuArborescentAucun const &) const = default;
};
// What the rhymes are searched with: the transcription to rhyme with (the
// word's own when absent or empty), two filter flags copied to the engine, the
// imperfect rhymes, and the words whose lexical fields restrict the rhymes.
struct LIBQUORVEL_EXPORT ParametresContenuArborescentRimes {
    std::optional<UniChaine> phonetique;
    bool drapeauFiltreInitial = false;
    bool avecRimesImparfaites = true;
    bool drapeauFiltreFinal = false;
    std::vector<UniChaine> fragmentsChampsLexicaux;
};
struct LIBQUORVEL_EXPORT ParametresContenuArborescentCooccurrencesCroisees {
    UniChaine fragmentAutreMot;
};
using ParametresContenuArborescent =
    std::variant<ParametresContenuArborescentAucun, ParametresContenuArborescentRimes,
                 ParametresContenuArborescentCooccurrencesCroisees>;

// The tree of kinds 3, 5, 8, 28 and 29; an empty root for any other kind (with
// an ERROR line for a kind from 0 to 30) or an unknown word (a WARNING line).
// The root ends with "cardinalitay" and "aContenuSansCensure" where the work
// counts its items.
LIBQUORVEL_EXPORT NoeudArborescence DonneContenuArborescent(StTrace const &trace, ContextePerso const &contexte,
                                                            eTypeContenu type, UniChaine fragment, DLocale locale,
                                                            uint32_t code,
                                                            ParametresContenuArborescent const &parametres);

// ---- Words ----
// A word with its definitions summary as display HTML (or the notice of
// controlled access) for lists.
struct LIBQUORVEL_EXPORT MotDetaillay {
    Mot mot;
    UniChaine apercu;
};

// What one work offers for a word: its number of items, its summary as
// display HTML (or the notice of controlled access), and whether the content
// filtering hides some of it.
struct LIBQUORVEL_EXPORT InfosContenuOuvrage {
    eOuvrage ouvrage = OuvrageDefinitions;
    int32_t nombre = 0;
    UniChaine resume;
    bool aContenuSansCensure = false;
};

// Everything a word page needs at once.
struct LIBQUORVEL_EXPORT InfosMot {
    Mot mot;
    std::vector<InfosContenuOuvrage> ouvrages;
    std::vector<Mot> homographes;
    std::vector<Mot> traductions;
};

// The works that have something for the word, in the order 11, 1, 2, 3, 4, 5,
// 6, 7, 8, 12; empty when the word cannot be found.
LIBQUORVEL_EXPORT std::vector<InfosContenuOuvrage> DonneInfosContenuOuvrage(StTrace const &trace,
                                                                            ContextePerso const &contexte,
                                                                            UniChaine const &fragment);
LIBQUORVEL_EXPORT std::optional<InfosMot> DonneInfosMot(StTrace const &trace, ContextePerso const &contexte,
                                                        UniChaine const &fragment);

// The translation to open for a combination of the word in the other
// language: its word's fragment and keys, and the combination number the
// engine gives with the translations. Silent; absent when none.
struct LIBQUORVEL_EXPORT InfosTraductionCooccurrence {
    UniChaine fragmentEncoday;
    UniChaine clePrimaire1;
    UniChaine clePrimaire3;
    std::optional<uint32_t> numero;
};
LIBQUORVEL_EXPORT std::optional<InfosTraductionCooccurrence>
DonneInfosTraductionCooccurrence(ContextePerso const &contexte, UniChaine const &fragment, int idCombi);

// The engine's word result as a front end's word; the caller owns both and
// calls it on its own thread.
LIBQUORVEL_EXPORT Mot DonneMotPourMotResultat(InterfaceRovavo &interface, InterfaceRovavo_MotResultat &mot);
LIBQUORVEL_EXPORT std::optional<MotDetaillay> DonneMotDetaillay(StTrace const &trace, ContextePerso const &contexte,
                                                                UniChaine const &fragment);
// The other entries written as the word (French and English), and its
// translations in the other language.
LIBQUORVEL_EXPORT std::vector<Mot> DonneHomographes(StTrace const &trace, ContextePerso const &contexte,
                                                    UniChaine const &fragment);
LIBQUORVEL_EXPORT std::vector<Mot> DonneTraductions(StTrace const &trace, ContextePerso const &contexte,
                                                    UniChaine const &fragment);

// ---- Word discovery ----
// The kind of word drawn: 0 any, 1 to 4 and 6, 10, 11 words of given
// categories, 5 a frequent word, 7 a word with an etymology remark, 8 a word
// with a proverb, 9 a locution. A value above 11 is 0.
enum eTypeMotHasard : int32_t {};

struct LIBQUORVEL_EXPORT MotADecouvrir {
    Mot mot;
    eOuvrage ouvrage = OuvrageDefinitions; // History for kind 7
    std::optional<UniChaine> texte;         // the proverb (8), the locution (9)
    bool dejaVu = false; // in the exclusion set, taken after too many excluded draws
};

// A word drawn at random in the language, none of those of the exclusion set
// (their first primary keys) unless more than fifty draws fell in it; absent
// when a hundred draws gave nothing. The set is only read.
LIBQUORVEL_EXPORT std::optional<MotADecouvrir> DonneMotAuHasard(ContextePerso const &contexte, eLangue langue,
                                                               eTypeMotHasard type, std::set<UniChaine> &exclus);

// ---- Search as you type ----
template <typename T>
struct Options;

// How proposals are searched. typeRecherche: 1 plain, 2 starts with, 3
// contains, 4 ends with, 5 anagram. mode: 0 search as you type, 1 and 2
// analysis proposals without language switch, 3 analysis proposals, 4 a short
// list (at most ten, no unknown word, no locution).
template <>
struct LIBQUORVEL_EXPORT Options<Proposition> {
    bool favoriseVerbe = false;
    bool sansChangementLangue = false;
    bool sansMotsInconnus = false;
    bool sansLocutions = false;
    std::optional<uint64_t> maxMots;
    int32_t typeRecherche = 1;
    int32_t mode = 0;
};

// The language of the proposals (the other one when the engine judged the
// query to belong to it) and the proposals, best first (anagrams by kind).
using ResultatPropositions = std::pair<eLangue, std::vector<Proposition>>;

LIBQUORVEL_EXPORT ResultatPropositions DonnePropositions(StTrace const &trace, ContextePerso const &contexte,
                                                         eLangue langue, UniChaine const &requete, DLocale locale,
                                                         uint32_t code);
LIBQUORVEL_EXPORT ResultatPropositions DonnePropositionsAvecOptions(StTrace const &trace,
                                                                    ContextePerso const &contexte, eLangue langue,
                                                                    UniChaine const &requete, DLocale locale,
                                                                    uint32_t code,
                                                                    Options<Proposition> const &options);
// The code only chooses the placeholders' form: 6 asks for the
// language-suffixed ones ("${MOT_INCONNU_FR}").
LIBQUORVEL_EXPORT ResultatPropositions
DonnePropositionsAvecOptionsEtLocaleCourante(StTrace const &trace, ContextePerso const &contexte, eLangue langue,
                                             UniChaine const &requete, uint32_t code,
                                             Options<Proposition> const &options);
// The best proposal of the query in that language, if any.
LIBQUORVEL_EXPORT std::optional<Proposition> DonnePropositionChangerLangue(StTrace const &trace,
                                                                          ContextePerso const &contexte,
                                                                          eLangue langue, UniChaine requete);
// The language an encoded fragment names.
LIBQUORVEL_EXPORT std::optional<eLangue> DonneLanguePourFragmentEncoday(UniChaine const &fragment);

} // namespace dictionnaires
