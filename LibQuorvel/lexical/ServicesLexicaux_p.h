#pragma once

// What the dictionary and guide services share inside the library: the loan
// of a lexical interface held by a scope guard, the mutex of each personal
// context, the prefix of their log lines, the guarded formatting of the
// engine's marked-up strings, and the display options of each content kind.

#include <memory>
#include <mutex>
#include <string>

#include <glog/logging.h>

#include "LibQuorvel/ExportQuorvel.h"
#include "LibQuorvel/lexical/Dictionnaires.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/markup/InterpreteurChaineSemantique.h"
#include "libparlance/types/OptionsXSL.h"

class CritereRechercheAvancee;
class InterfaceRovavo;
class InterfaceRovavoImpl;
class InterfaceRovavo_MotResultat;

namespace libquorvel {
struct OptionsLibQuorvel;
}

namespace serviceslexicaux {

// One interface borrowed from the library's pool for the length of a call,
// given back by the destructor whatever way the call leaves. Null (and
// nothing borrowed) while the engine is not started.
class LIBQUORVEL_TEST_EXPORT EmpruntInterface {
public:
    explicit EmpruntInterface(ContextePerso const &contexte);
    EmpruntInterface(EmpruntInterface const &) = delete;
    EmpruntInterface &operator=(EmpruntInterface const &) = delete;
    ~EmpruntInterface();

    InterfaceRovavo *Interface() const { return interface; }
    // The engine's implementation behind it, which carries the generators.
    InterfaceRovavoImpl *Impl() const { return impl; }

private:
    InterfaceRovavo *interface = nullptr;
    InterfaceRovavoImpl *impl = nullptr;
};

// The mutex of a personal context, made on first use; every dictionary, guide
// and personal-data service holds it for its whole call, since the engine
// objects of a context are not safe for two callers at once.
LIBQUORVEL_TEST_EXPORT std::unique_lock<std::mutex> VerrouilleContexte(ContextePerso const &contexte);
// Drops the mutexes (at Finalisation, when no service runs).
void LibereVerrousContextes();

// "Dictionnaires: " (or the source given) and the trace's message prefix.
LIBQUORVEL_TEST_EXPORT std::string Prefixe(char const *source, StTrace const &trace);
LIBQUORVEL_TEST_EXPORT std::string EnUTF8(UniChaine const &texte);
// A text that came from outside (a page link, a document) as a log line may
// quote it: at most that many characters, "…" after a cut, control characters
// written as \u escapes.
LIBQUORVEL_TEST_EXPORT std::string ExtraitPourJournal(UniChaine const &texte, std::size_t longueur = 40);

// The value of a content parameter when it holds the alternative asked for. A
// key of another alternative is the caller's mistake: it counts as absent and
// is logged, so that the call still gives its content.
template <typename T>
T const *LisParametre(char const *source, StTrace const &trace, dictionnaires::ParametresContenu const &parametres,
                      UniChaine const &cle)
{
    auto const it = parametres.find(cle);
    if (it == parametres.end())
        return nullptr;
    if (T const *valeur = std::get_if<T>(&it->second))
        return valeur;
    LOG(WARNING) << Prefixe(source, trace) << "Le paramètre « " << EnUTF8(cle)
                 << " » du contenu n'est pas du type attendu ; il est ignoré.\n";
    return nullptr;
}

using TableBalises = InterpreteurChaineSemantique::TableBalises;
// The tags of word summaries in previews: each becomes a span of its class.
LIBQUORVEL_TEST_EXPORT TableBalises const &TableBalisesApercu();
// A table whose every tag opens with its text and closes with "</span>".
LIBQUORVEL_TEST_EXPORT TableBalises CreeTableBalisesSpan(std::initializer_list<std::pair<char16_t const *, char16_t const *>> entrees);
// The marked-up text rewritten through the table; a text the interpreter
// rejects comes back without its HTML, after one ERROR line naming where it
// came from (contexte).
LIBQUORVEL_TEST_EXPORT UniChaine DonneChaineFormateeAwTrace(StTrace const &trace, char const *source,
                                                           UniChaine const &texte, TableBalises const &table,
                                                           char const *contexte);

// The word a fragment names. A fragment that names one spelling of a word is
// resolved again from the word's own fragment; an empty word result counts as
// not found (null).
std::unique_ptr<InterfaceRovavo_MotResultat> ResousMot(InterfaceRovavo &interface, UniChaine const &fragment);

} // namespace serviceslexicaux

namespace dictionnaires {

// The query of an advanced search as content parameters describe it: the
// display options of the page, the search options keyed by the engine's option
// names, and the criterion, null when the parameters name no usable search.
struct LIBQUORVEL_TEST_EXPORT RequeteRechercheAvancee {
    nbk::TableTriee<UniChaine, UniChaine> optionsAffichage;
    nbk::TableTriee<UniChaine, uint64_t> optionsRecherche;
    std::shared_ptr<CritereRechercheAvancee> critere;
};
// Reads "criteres" and "etat", or a headword search ("langue", "vedette",
// "mode"), then adds the default options. With langueEnTexte (a page's
// script, whose parameters are all texts) "langue" is read from its ISO code.
LIBQUORVEL_TEST_EXPORT RequeteRechercheAvancee LisRequeteRechercheAvancee(StTrace const &trace,
                                                                          ParametresContenu const &parametres,
                                                                          bool langueEnTexte = false);

// The display options of a content kind; an unhandled kind gets the large
// format and the fixed header after an ERROR line.
LIBQUORVEL_TEST_EXPORT OptionsXSL DonneOptionsXSL(StTrace const &trace, eTypeContenu type);
// The work kind whose overview receives a summary of that dictionary type;
// none for a type outside the table.
LIBQUORVEL_TEST_EXPORT std::optional<eOuvrage> DonneOuvragePourTypeResume(int32_t typeDictionnaire);

// The library's start of the dictionaries service for its first personal
// context, and its stop.
void InitialiseDictionnaires(ContextePerso &contexte, libquorvel::OptionsLibQuorvel const &options);
void FinaliseDictionnaires();

} // namespace dictionnaires
