#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"

namespace nbk::affixes {

// A fault in a Hunspell dictionary: the file, the line (1-based; 0 when the
// fault is not tied to a line, a missing file for one) and the reason.
// Message() is "fichier:ligne: raison".
class ErreurDictionnaire : public nbk::exceptions::Exception {
public:
    ErreurDictionnaire(std::string fichier, uint64_t ligne, std::string raison);

    std::string const &Fichier() const { return fichier; }
    uint64_t Ligne() const { return ligne; }
    std::string const &Raison() const { return raison; }
    // "fichier:ligne: raison", UTF-8.
    std::string Texte() const;

private:
    std::string fichier;
    uint64_t ligne;
    std::string raison;
};

// One element of an affix condition: any character, or a set (possibly negated).
struct ElementCondition {
    bool tout = false;
    bool negation = false;
    std::u32string caracteres;
    bool Accepte(char32_t c) const;
};

// One PFX or SFX rule of the affix file.
struct RegleAffixe {
    bool prefixe = false;
    uint32_t drapeau = 0;
    bool croise = false;                 // the class allows cross products (Y)
    std::u32string retire;               // stripped from the word ("0": nothing)
    std::u32string ajoute;               // added to the word ("0": nothing)
    std::vector<uint32_t> continuation;  // sorted flags after the "/"
    std::vector<ElementCondition> condition;
    std::vector<std::string> champs;     // morphological fields ("po:nom", ...)
    uint64_t ligne = 0;

    bool APourContinuation(uint32_t d) const;
};

// One REP pair of the affix file: a likely misspelling and what the dictionary
// spells instead. The "^" and "$" that bind the typed text to the start or the
// end of a word are taken off into the two booleans; "_" in either text has
// become a space.
struct PaireRemplacement {
    std::u32string tape;     // what is typed
    std::u32string correct;  // what the dictionary spells
    bool debut = false;
    bool fin = false;
    uint64_t ligne = 0;
};

// One line of the .dic file.
struct EntreeDictionnaire {
    std::u32string mot;
    std::vector<uint32_t> drapeaux;  // sorted
    std::vector<std::string> champs;
    uint64_t ligne = 0;

    bool APourDrapeau(uint32_t d) const;
};

// One form a dictionary entry gives: the entry alone, or with a prefix, one or
// two suffixes (suffixes[0] next to the root, suffixes[1] outside it).
struct FormeEngendree {
    std::string forme;  // UTF-8, in the dictionary's own spelling (no OCONV)
    EntreeDictionnaire const *entree = nullptr;
    RegleAffixe const *prefixe = nullptr;
    RegleAffixe const *suffixes[2] = {nullptr, nullptr};

    // The entry's morphological fields, then the prefix's, then the suffixes'
    // from the root outwards.
    std::vector<std::string> Champs() const;
    int NombreAffixes() const;
};

// A Hunspell dictionary (.aff + .dic) and its affix expansion: every word form
// the dictionary accepts, with the entry, the affixes and the morphological
// fields it comes from.
//
// Read: SET (UTF-8, ISO8859-1, ISO8859-15), FLAG (char, long, num, UTF-8), AF and
// AM aliases, PFX/SFX with strip, add, continuation classes and conditions,
// FULLSTRIP, NEEDAFFIX, FORBIDDENWORD, CIRCUMFIX, ONLYINCOMPOUND, ICONV, OCONV, the
// REP table of likely misspellings (kept for the writers of recovery data), and
// the flags the other directives name (KEEPCASE, NOSUGGEST, COMPOUNDRULE, ...), so
// that a .dic flag is either an affix class or a known flag. Other directives
// (TRY, MAP, KEY, BREAK, WORDCHARS, ...) concern suggestion and tokenising and are
// skipped.
//
// Expansion, as Hunspell accepts words: the root, one prefix, one or two suffixes
// (the second from the first's continuation class), a prefix with suffixes when
// both classes allow cross products (the prefix's flag on the entry or in a
// suffix's continuation, a suffix's flag on the entry or in the prefix's
// continuation). A form is left out when it would need another affix (NEEDAFFIX
// on the entry with no affix, or only virtual affixes), when a CIRCUMFIX affix
// lacks its partner, when it is only valid inside compounds (ONLYINCOMPOUND), or
// when it is a forbidden word (an entry flagged FORBIDDENWORD or any form of it).
// Compounding itself (COMPOUNDRULE, COMPOUNDFLAG and the rest) is not expanded:
// its languages are infinite. IGNORE and COMPLEXPREFIXES (two prefixes, suffix
// side reversed) are refused rather than ignored, since they change the forms.
//
// Every fault stops the reading with ErreurDictionnaire: a missing or unreadable
// file, text not valid in the declared encoding, an unsupported encoding, a
// malformed directive or rule, a rule count that does not match its lines, an
// alias number out of range, a flag that names no affix class and no known flag.
class DictionnaireHunspell {
public:
    DictionnaireHunspell(std::string const &cheminAff, std::string const &cheminDic);
    // From texts already in memory (tests); the names only label errors.
    static DictionnaireHunspell DepuisTextes(std::string_view aff, std::string_view dic,
                                             std::string const &nomAff = "essai.aff",
                                             std::string const &nomDic = "essai.dic");
    // The affix file alone, for callers that want its tables and not the words
    // (no entry then); faults as above.
    static DictionnaireHunspell AffixesSeules(std::string const &cheminAff);
    static DictionnaireHunspell AffixesSeulesDepuisTexte(std::string_view aff,
                                                         std::string const &nomAff = "essai.aff");

    std::size_t NombreEntrees() const { return entrees.size(); }
    EntreeDictionnaire const &Entree(std::size_t i) const { return entrees[i]; }

    // The forms of one entry (the vector is cleared first). A form can come out
    // twice when two affix paths spell it the same.
    void FormesDe(std::size_t i, std::vector<FormeEngendree> &formes) const;
    // Every form of every entry, one entry at a time.
    void PourChaqueEntree(std::function<void(EntreeDictionnaire const &, std::vector<FormeEngendree> const &)> const &f) const;

    // ICONV applied to a text (for callers that look up outside text), and
    // OCONV (the dictionary's preferred output spelling).
    std::string ConvertitEntree(std::string_view texte) const;
    std::string ConvertitSortie(std::string_view texte) const;

    // The flag as the files write it, and the reverse for one flag.
    std::string TexteDrapeau(uint32_t d) const;
    uint32_t DrapeauDepuisTexte(std::string_view texte) const;
    std::vector<RegleAffixe> const *ReglesDe(uint32_t d) const;
    std::string const &Encodage() const { return encodage; }
    // The REP pairs in file order.
    std::vector<PaireRemplacement> const &Remplacements() const { return remplacements; }

    static std::string EnUtf8(std::u32string_view s);
    // Strict UTF-8 decoding; false on an ill-formed sequence.
    static bool DepuisUtf8(std::string_view s, std::u32string &sortie);
    // The word with the rule's strip taken off and its text added (the caller
    // has checked that the rule applies).
    static std::u32string AppliqueRegle(RegleAffixe const &r, std::u32string_view mot);

private:
    DictionnaireHunspell() = default;
    void LisAff(std::string const &nom, std::string_view octets);
    void LisDic(std::string const &nom, std::string_view octets);
    void CalculeInterdits();
    void Engendre(EntreeDictionnaire const &e, std::vector<FormeEngendree> &formes, bool ignoreInterdit) const;

    enum class TypeDrapeau { Caractere, Long, Nombre, Utf8 };
    struct Classe {
        bool prefixe = false;
        bool croise = false;
        std::vector<RegleAffixe> regles;
    };
    struct Conversion {
        std::vector<std::pair<std::u32string, std::u32string>> paires;  // longest match first
        std::string Applique(std::string_view texte) const;
    };

    std::vector<uint32_t> LisDrapeaux(std::string_view texte, std::string const &fichier, uint64_t ligne) const;
    std::u32string Decode(std::string_view octets, std::string const &fichier, uint64_t ligne) const;

    std::string encodage = "ISO8859-1";
    TypeDrapeau typeDrapeau = TypeDrapeau::Caractere;
    bool fullstrip = false;
    uint32_t needaffix = 0, forbiddenword = 0, circumfix = 0, onlyincompound = 0;
    std::unordered_set<uint32_t> drapeauxConnus;
    std::unordered_map<uint32_t, Classe> classes;
    std::vector<std::vector<uint32_t>> aliasDrapeaux;       // AF, numbered from 1
    std::vector<std::vector<std::string>> aliasChamps;      // AM, numbered from 1
    Conversion iconv, oconv;
    std::vector<PaireRemplacement> remplacements;
    std::vector<EntreeDictionnaire> entrees;
    std::unordered_set<std::u32string> interdits;
};

} // namespace nbk::affixes
