#pragma once

// The description column of an advanced search's results: the definition of the
// sense a result stands for, its usage marks in italics before it and the words
// of a definition criterion highlighted in it; the entry's summary for a result
// that names neither a sense nor a host entry. Also the first definition of one
// locution of an entry.
//
// The calculator reads the dictionary's articles through SourceDefinitionsRA,
// which the layers that build articles answer (the lexical interface's
// definitions generator, the language module's marks); it keeps no state.

#include <cstdint>
#include <list>
#include <memory>
#include <span>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class InterfaceRovavo;
class MotRechercheAvanceeImpl;
enum class eLangue : int32_t;

// One sense of an entry as its article lists it: its elements in order. Kind 1
// is a group of usage marks (the text is the group's label, the numbers its
// marks), kind 2 the definition proper (with its markup); other kinds are not
// read here.
struct LIBPARLANCE_EXPORT ElementSensRA {
    int type = 0;
    nbk::ListeC<uint16_t> marques;
    UniChaine texte;
};
using SensRA = std::list<ElementSensRA>;

// One locution or proverb of an entry: its written forms (the locution, then its
// variants) and its senses.
struct LIBPARLANCE_EXPORT LocutionRA {
    std::list<UniChaine> formes;
    std::list<SensRA> sens;
};

class LIBPARLANCE_EXPORT SourceDefinitionsRA {
public:
    virtual ~SourceDefinitionsRA();
    // The dictionary's summary of a kind for the word's entry; empty when none.
    virtual nbk::ChaineN DonneResume(MotRechercheAvanceeImpl const &mot, int type) = 0;
    // The senses and locutions of the entry the word names (by its identifier,
    // else, for an expression, by the host number in its language); false when no
    // entry is found.
    virtual bool DonneArticle(MotRechercheAvanceeImpl const &mot, unsigned int noMot, std::list<SensRA> &sens,
                              std::list<LocutionRA> &locutions) = 0;
    // The locutions of the entry of that number; false when there is none.
    virtual bool DonneLocutions(unsigned int noMot, std::list<LocutionRA> &locutions) = 0;
    // The long label of a usage mark when it is a textual one; false otherwise.
    virtual bool DonneLibelleMarqueTextuelle(eLangue langue, uint16_t noMarque, UniChaine &libelle) = 0;
    // The forms that stand for those words in a definition, longest first.
    virtual std::list<UniChaine> DonneFormesASurligner(nbk::ListeT<unsigned int> const &nosMots, eLangue langue) = 0;
};

// The article source of a lexical interface for one language, owned by the
// caller; null when the interface has no module for that language. The layer
// that builds articles installs the maker when the library loads (the word
// results sit below it and cannot name it); none is installed before.
using FabriqueSourceDefinitionsRA = std::unique_ptr<SourceDefinitionsRA> (*)(InterfaceRovavo *rovavo, eLangue langue);
LIBPARLANCE_EXPORT void MetsFabriqueSourceDefinitionsRA(FabriqueSourceDefinitionsRA fabrique);
// Null without a lexical interface or without an installed maker.
LIBPARLANCE_EXPORT std::unique_ptr<SourceDefinitionsRA> CreeSourceDefinitionsRA(InterfaceRovavo *rovavo,
                                                                                eLangue langue);

// The marks joined in the language's way: ", " between two and " ou " before the
// last in French, blanks in English, nothing in the other languages; each mark
// between "<i>" and "</i>".
LIBPARLANCE_EXPORT UniChaine ConcateneMarques(std::list<UniChaine> const &marques, eLangue langue);

class LIBPARLANCE_EXPORT CalculeurDefinitionSensRechercheAvancee {
public:
    static CalculeurDefinitionSensRechercheAvancee *Partagee();

    // The description text of a result word.
    nbk::ChaineN DonneDefinition(SourceDefinitionsRA &source, MotRechercheAvanceeImpl const &mot) const;
    // The text of the first element of the first sense with one of the locution
    // that holds written form number noForme (counted across the entry's
    // locutions) of entry noMot; no marks, nothing highlighted.
    nbk::ChaineN DonneDefinition(SourceDefinitionsRA &source, unsigned int noMot, unsigned short noForme) const;

    // The definition of a sense in language langue: the labels joined by
    // ConcateneMarques; then, when there are labels, a no-break space, ":" and a
    // space in French, ": " in English; then the definition, with its highlights
    // already in place.
    static UniChaine DonneDefinition(eLangue langue, std::span<UniChaine const> etiquettes,
                                     UniChaine const &definition);

protected:
    // The senses the definition is taken from: those of the word's locution when
    // it is an expression of a host entry, else those of its entry.
    std::list<SensRA> DonneListeDefinition(SourceDefinitionsRA &source, MotRechercheAvanceeImpl const &mot) const;
    nbk::ChaineN TrouveSurlignements(SourceDefinitionsRA &source, UniChaine const &texte,
                                     MotRechercheAvanceeImpl const &mot) const;
};
