#pragma once

// The value of one parameter of an advanced-search criterion: nothing (a null
// value), a text, a dictionary word, an integer or a table of search options. A
// simple criterion keeps its parameters ("Operateur", "ResultatAttendu",
// "OptionsRecherche") as values; the catalogue gives each criterion a default one.
//
// A value owns its payload alone and is copied deep. The accessors of one kind
// answer a neutral result for a value of any other kind, by reference to shared
// read-only objects, so that a caller never holds a reference to a temporary.
//
// Both saved forms (a property tree, a flat list of tokens) are part of every saved
// query: their keys, token order and tolerance of short or older input do not
// change. Their readers never throw for missing or unknown input: they answer a
// null value or the defaults. No locking: one thread at a time, like any value.

#include <cstdint>
#include <memory>
#include <vector>

#include <boost/property_tree/ptree_fwd.hpp>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

enum class eLangue : int32_t;

class LIBPARLANCE_EXPORT ValeurRechercheAvancee {
public:
    enum TypeValeur : int32_t { Nulle = 0, Chaine = 1, Mot = 2, Nombre = 3, OptionsRecherche = 4 };

    using ListeNosFlexions = nbk::ListeC<unsigned char>;
    // Search-option name to value, in ascending order of name.
    using TableOptions = nbk::TableTriee<UniChaine, uint64_t>;
    using Jetons = std::vector<UniChaine>;

    // The fields of a word value.
    struct DonneesMot {
        UniChaine forme;
        UniChaine categorie;        // display text
        uint32_t noCategorie = 0;
        ListeNosFlexions nosFlexions; // the inflected forms meant, in order
        eLangue langue{};
        uint32_t noMot = 0;         // 0: no word
        nbk::ChaineN identDico;     // "FR", "EN" for the built-in dictionaries
    };

    // A null value.
    ValeurRechercheAvancee() noexcept;
    // A string value.
    explicit ValeurRechercheAvancee(UniChaine const &chaine);
    // A number value.
    explicit ValeurRechercheAvancee(int nombre);
    // An options value.
    explicit ValeurRechercheAvancee(TableOptions const &options);
    // A word value in the built-in dictionary of its language: "FR" for French,
    // "EN" for any other language.
    ValeurRechercheAvancee(UniChaine const &forme, UniChaine const &categorie, unsigned int noCategorie,
                           ListeNosFlexions const &nosFlexions, eLangue langue, unsigned int noMot);
    // A word value in the dictionary of that identifier.
    ValeurRechercheAvancee(UniChaine const &forme, UniChaine const &categorie, unsigned int noCategorie,
                           ListeNosFlexions const &nosFlexions, eLangue langue, unsigned int noMot,
                           nbk::ChaineN identDico);
    ValeurRechercheAvancee(ValeurRechercheAvancee const &autre);
    ValeurRechercheAvancee(ValeurRechercheAvancee &&autre) noexcept;
    ValeurRechercheAvancee &operator=(ValeurRechercheAvancee const &autre);
    ValeurRechercheAvancee &operator=(ValeurRechercheAvancee &&autre) noexcept;
    ~ValeurRechercheAvancee();

    // Short names of the constructors, for callers that build values in tables.
    static ValeurRechercheAvancee DepuisChaine(UniChaine const &chaine) { return ValeurRechercheAvancee(chaine); }
    static ValeurRechercheAvancee DepuisNombre(int nombre) { return ValeurRechercheAvancee(nombre); }
    static ValeurRechercheAvancee DepuisOptionsRecherche(TableOptions const &options)
    {
        return ValeurRechercheAvancee(options);
    }

    // The empty text (default of text criteria) and the empty word: empty form and
    // category, numbers 0, no inflections, language 0, empty dictionary identifier
    // (default of word criteria). Both are empty but not null.
    static ValeurRechercheAvancee const ChaineVide;
    static ValeurRechercheAvancee const MotVide;
    // "FR" for French, "EN" for English, "?" for 3, empty otherwise; and back ("fr"
    // or "en" in any letter case, "?"; 0 for anything else).
    static UniChaine ChainePourLangue(eLangue langue);
    static eLangue LanguePourChaine(UniChaine const &code);

    TypeValeur Type() const { return type; }
    bool EstNulle() const { return !contenu; }
    // Null, or an empty text, a word without word number, the number 0, an empty
    // options table.
    bool EstVide() const;
    // The text of the value on a result page: the string, the word's form, the
    // number in decimal; empty for options and null values.
    UniChaine DonneChaineXML() const;

    UniChaine const &ValeurChaine() const;
    UniChaine const &ValeurForme() const;
    UniChaine const &ValeurCategorie() const;
    unsigned int ValeurNoCategorie() const;
    unsigned int ValeurNoMot() const;
    ListeNosFlexions const &ValeurNosFlexions() const;
    eLangue ValeurLangue() const;
    nbk::ChaineN ValeurIdentDico() const;
    int ValeurNombre() const;
    TableOptions const &ValeurOptionsRecherche() const;

    // A null value equals nothing, not even another null value; two words are
    // compared without their languages.
    friend LIBPARLANCE_EXPORT bool operator==(ValeurRechercheAvancee const &a, ValeurRechercheAvancee const &b);

    // The saved forms. The inflection numbers of a word pass through the language
    // module of the word's language on the way out and back in (unchanged when no
    // module of that language is loaded).
    void Serialise(boost::property_tree::ptree &arbre) const;
    void Serialise(Jetons &jetons) const;
    // A property tree whose inflection list holds a non-integer lets the tree
    // library's bad-data error through; anything else reads without throwing.
    static ValeurRechercheAvancee Deserialise(boost::property_tree::ptree const &arbre);
    // Reads from the current token and moves it past every token consumed.
    static ValeurRechercheAvancee Deserialise(Jetons::const_iterator &courant, Jetons::const_iterator fin);

protected:
    // Deep-copies the other's payload into this value, which holds none.
    void Copie(ValeurRechercheAvancee const &autre);
    // Releases the payload: a null value.
    void Init();

private:
    struct Contenu;
    TypeValeur type = Nulle;
    std::unique_ptr<Contenu> contenu;
};

// A 32-bit number of a saved query: an unsigned decimal up to 4294967295 widens
// with zeros, a negative one down to -2147483648 with its sign (as the options of
// page links do); leading blanks are skipped and text after the digits ignored.
// Anything else, an out-of-range number included, reads 0.
LIBPARLANCE_EXPORT uint64_t LisNombre32RechercheAvancee(UniChaine const &texte);
