#pragma once

// The value of an advanced-search criterion: the expected value of a simple criterion
// ("ResultatAttendu"), its dictionary-search options ("OptionsRecherche"), its
// operator ("Operateur"), or a criterion's default value. A tagged value: empty, a
// word (text, number, language, dictionary identifier and the word-link table the
// long form of a criterion attaches), a text, a number, an enumeration value (its
// identifier), a list of inflection numbers, or a dictionary-search options table.
//
// The accessors of one kind answer the shared empty value of that kind when the value
// is of another kind, by reference, so that callers never hold a dangling reference
// to a temporary. A value is copied deep; it may be read from several threads.

#include <cstdint>
#include <variant>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

enum class eLangue : int32_t;

class LIBPARLANCE_EXPORT ValeurRechercheAvancee {
public:
    enum class eType : int32_t {
        kVide = 0,
        kMot,
        kChaine,
        kNombre,
        kEnumeration,
        kNosFlexions,
        kOptionsRecherche,
    };

    using ListeNosFlexions = nbk::ListeT<uint8_t>;
    using TableOptions = nbk::TableTriee<UniChaine, uint64_t>;
    // Word-link keys to texts ("noMotPourFragment", "languePourFragment",
    // "identPourFragment"), read back by the result page for its word links.
    using TableLiens = nbk::TableTriee<UniChaine, UniChaine>;

    // A word of the dictionaries: its text, number, language and dictionary, and,
    // for a word taken from a word result, its category (display text and number)
    // and the numbers of the inflected forms meant.
    struct Mot {
        UniChaine texte;
        uint32_t noMot = 0;
        int32_t langue = 0;
        nbk::ChaineN identDico;
        TableLiens liens;
        UniChaine categorie;
        uint32_t noCategorie = 0;
        ListeNosFlexions nosFlexions;
    };

    ValeurRechercheAvancee() = default;
    // A word value from a word result: its form, category text and number,
    // inflection numbers, language and word number. The dictionary is the built-in
    // one of the language: "FR" for French, "EN" for any other language.
    ValeurRechercheAvancee(UniChaine forme, UniChaine categorie, uint32_t noCategorie,
                           nbk::ListeC<unsigned char> const &nosFlexions, eLangue langue, uint32_t noMot);
    // The same in a dictionary given by its identifier.
    ValeurRechercheAvancee(UniChaine forme, UniChaine categorie, uint32_t noCategorie,
                           nbk::ListeC<unsigned char> const &nosFlexions, eLangue langue, uint32_t noMot,
                           nbk::ChaineN identDico);
    static ValeurRechercheAvancee DepuisMot(UniChaine texte, uint32_t noMot, eLangue langue,
                                            nbk::ChaineN identDico);
    static ValeurRechercheAvancee DepuisChaine(UniChaine texte);
    static ValeurRechercheAvancee DepuisNombre(int64_t nombre);
    static ValeurRechercheAvancee DepuisEnumeration(UniChaine ident);
    static ValeurRechercheAvancee DepuisNosFlexions(ListeNosFlexions nos);
    static ValeurRechercheAvancee DepuisOptionsRecherche(TableOptions options);

    // The empty word and the empty text: the defaults of the word and text criteria.
    static ValeurRechercheAvancee const MotVide;
    static ValeurRechercheAvancee const ChaineVide;

    eType Type() const { return static_cast<eType>(contenu.index()); }
    bool EstVide() const { return Type() == eType::kVide; }

    // The text of a word, a text or an enumeration value (its identifier); else empty.
    UniChaine const &ValeurChaine() const;
    // The number of a number value; else 0.
    int64_t ValeurNombre() const;
    // The parts of a word; else 0, language 0, an empty identifier, no links, an
    // empty form and category.
    UniChaine const &ValeurForme() const;
    UniChaine const &ValeurCategorie() const;
    uint32_t ValeurNoCategorie() const;
    uint32_t ValeurNoMot() const;
    eLangue ValeurLangue() const;
    nbk::ChaineN const &ValeurIdentDico() const;
    TableLiens const &ValeurLiensMot() const;
    // Attaches the word-link table to a word; does nothing to another kind.
    void MetsLiensMot(TableLiens liens);
    // The inflection numbers of an inflection-numbers value, or of a word.
    ListeNosFlexions const &ValeurNosFlexions() const;
    TableOptions const &ValeurOptionsRecherche() const;

    friend LIBPARLANCE_EXPORT bool operator==(ValeurRechercheAvancee const &a, ValeurRechercheAvancee const &b);

private:
    struct Vide {
    };
    struct Chaine {
        UniChaine texte;
    };
    struct Enumeration {
        UniChaine ident;
    };
    std::variant<Vide, Mot, Chaine, int64_t, Enumeration, ListeNosFlexions, TableOptions> contenu;
};
