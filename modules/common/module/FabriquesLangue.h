#pragma once

// The table through which the shared machinery of modules/common creates every
// object of its language: each plug-in fills its own copy (this library is linked
// into each plug-in, its symbols hidden) from its language folder
// (modules/fr/LangueFR.cpp, modules/en/LangueEN.cpp) when it is loaded. A row
// left empty is a feature the language does not have yet: the module then gives
// the engine's neutral answer.
//
// Every issue that adds language content adds its rows here.

#include <functional>
#include <cstdint>
#include <memory>
#include <optional>

#include "modules/common/lexique/Lexique.h"
#include "modules/guides/TableGuides.h"

namespace combinaisons {
struct LangueCombi;
}

class ContextePerso;
class InterfaceRovavoImpl;
class MotResultatImpl;
class MotRechercheAvancee;
namespace recherche {
class FormeDicoLexique;
}

namespace modules {

class ConvertisseurSynonymesLexique;
struct ReglagesConjugaison;
struct TableConjugaison;
class DescriptionDicoPerso;
class GenerateurDefinitionsLexique;
class ModuleLangue;
struct LanguePhonetique;

struct FabriquesLangue {
    // ---- Personal dictionaries ----
    // The language's description of its entries; lives as long as the process.
    std::function<DescriptionDicoPerso const &()> dicoPerso;

    // ---- Language guides ----
    // The node table of the language's guide tree.
    std::function<guides::TableGuides()> guides;

    // ---- Combinations ----
    // The language's combination content (groups, value tables, text steps);
    // lives as long as the process.
    std::function<combinaisons::LangueCombi const &()> combinaisons;

    // ---- Phonetics ----
    // The language's alphabets and regions of pronunciation
    // (lexical/ServicesPhonetiquesModule.h); lives as long as the process.
    std::function<LanguePhonetique const &()> phonetique;

    // ---- Definitions ----
    // The language's definitions generator (lexical/GenerateurDefinitionsLexique.h)
    // for the context, the module and the lexical interface, all outliving it.
    std::function<std::unique_ptr<GenerateurDefinitionsLexique>(ContextePerso const &, ModuleLangue &,
                                                                InterfaceRovavoImpl *)>
        generateurDefinitions;

    // ---- Synonyms ----
    // The language's synonyms converter for a headword of its lexicon
    // (lexical/ConvertisseurSynonymesLexique.h), over the lexical interface and
    // the module that made it.
    std::function<std::unique_ptr<ConvertisseurSynonymesLexique>(std::shared_ptr<MotResultatImpl>,
                                                                 InterfaceRovavoImpl &, ModuleLangue &)>
        convertisseurSynonymes;

    // ---- Conjugation ----
    // The tables of a verb entry of the language's lexicon (as EntreePourNo
    // gave it) under the link's options (lexical/ConjugaisonsLexique.h);
    // nothing when the entry has no conjugation.
    std::function<std::optional<TableConjugaison>(lexique::Lexique const &, lexique::Lexique::Entree const &,
                                                  ReglagesConjugaison const &)>
        conjugaisons;

    // ---- Advanced search ----
    // The result word of a reading found by the advanced search
    // (recherche/MotRechercheLexique.h is the common one).
    std::function<std::shared_ptr<MotRechercheAvancee>(recherche::FormeDicoLexique const &)> motRecherche;
};

// The plug-in's table.
FabriquesLangue &DonneFabriquesLangue();

// Fills the table once, from a static object of the language folder.
struct InscriptionFabriquesLangue {
    explicit InscriptionFabriquesLangue(std::function<void(FabriquesLangue &)> const &remplis)
    {
        remplis(DonneFabriquesLangue());
    }
};

} // namespace modules
