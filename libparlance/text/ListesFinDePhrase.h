#pragma once

// The word lists and strings of sentence cutting. At a period, question mark,
// exclamation mark, colon or line break, the sentence-boundary test consults
// them: abbreviations whose period does not end a sentence, words that begin
// one, function words, interjections, pronouns, header words of letters and
// e-mails, domain endings and prefixes of web addresses.
//
// Each list is a constant table sorted by length, shortest first (within one
// length in the order given), with the index where each length starts, built
// at compile time: nothing runs at load. A list is read only through Contient,
// which compares the word with the entries of its own length alone and
// allocates nothing; a lower-cased list compares the word turned to lower case
// one code unit at a time (in a small fixed buffer), an exact list compares it
// as typed. Read by any number of threads at once.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "libparlance/ExportParlance.h"

namespace finphrase {

class LIBPARLANCE_EXPORT ListeMotsFinDePhrase {
public:
    enum Comparaison : uint8_t { kExacte = 0, kMinuscules = 1 };
    // No entry is longer than this.
    static constexpr std::size_t kLongueurMax = 16;

    // The entries must be sorted by length and none longer than kLongueurMax
    // nor empty: a list that is not does not compile as a constant.
    template <std::size_t N>
    constexpr ListeMotsFinDePhrase(std::u16string_view const (&entrees_)[N], Comparaison comparaison_)
        : entrees(entrees_), nbEntrees(N), comparaison(comparaison_)
    {
        std::size_t longueur = 0;
        for (std::size_t i = 0; i < N; ++i) {
            std::size_t const l = entrees_[i].size();
            if (l == 0 || l > kLongueurMax || l < longueur)
                throw "word list not sorted by length";
            while (longueur < l)
                debuts[++longueur] = static_cast<uint16_t>(i);
        }
        longueurMaxEntrees = longueur;
        while (longueur <= kLongueurMax)
            debuts[++longueur] = static_cast<uint16_t>(N);
    }

    // Whether the word (n code units) is an entry: never for an empty word or
    // one longer than the longest entry.
    bool Contient(char16_t const *mot, std::size_t n) const;
    bool Contient(std::u16string_view mot) const { return Contient(mot.data(), mot.size()); }

    std::size_t NbEntrees() const { return nbEntrees; }
    std::size_t NbEntreesDeLongueur(std::size_t l) const
    {
        return l == 0 || l > kLongueurMax ? 0 : std::size_t(debuts[l + 1] - debuts[l]);
    }
    std::size_t LongueurMaxEntrees() const { return longueurMaxEntrees; }
    std::u16string_view Entree(std::size_t i) const { return entrees[i]; }
    bool EstEnMinuscules() const { return comparaison == kMinuscules; }

private:
    std::u16string_view const *entrees;
    std::size_t nbEntrees;
    std::size_t longueurMaxEntrees = 0;
    // debuts[l] is the index of the first entry of length l, debuts[l + 1] the
    // end of those entries.
    std::array<uint16_t, kLongueurMax + 2> debuts{};
    Comparaison comparaison;
};

// Words directly before a period whose period may also end the sentence.
LIBPARLANCE_EXPORT extern ListeMotsFinDePhrase const kAbreviationsPointFinal;

// Titles and common abbreviations before a period: the sentence goes on unless a
// capitalised sentence-start word follows (or an era marker does).
LIBPARLANCE_EXPORT extern ListeMotsFinDePhrase const kTitresEtAbreviations;

// The branch-office abbreviation: a period after it never ends the sentence.
LIBPARLANCE_EXPORT extern ListeMotsFinDePhrase const kAbreviationSuccursale;

// Name and company suffixes, tested on a capitalised word before a period.
LIBPARLANCE_EXPORT extern ListeMotsFinDePhrase const kSuffixesNomsEtSocietes;

// The short abbreviation of versus, before a period.
LIBPARLANCE_EXPORT extern ListeMotsFinDePhrase const kAbreviationVs;

// Et cetera, with and without its period.
LIBPARLANCE_EXPORT extern ListeMotsFinDePhrase const kEtCetera;

// Abbreviations written with a period, months among them: followed by a number,
// their period does not end the sentence.
LIBPARLANCE_EXPORT extern ListeMotsFinDePhrase const kAbreviationsSuiviesDUnNombre;

// Reference abbreviations (page, number, figure, table, volume, section, chapter,
// apartment): their period does not end the sentence before a number or a lone capital.
LIBPARLANCE_EXPORT extern ListeMotsFinDePhrase const kAbreviationsReferences;

// Operators, weekdays and months.
LIBPARLANCE_EXPORT extern ListeMotsFinDePhrase const kSymbolesJoursEtMois;

// Nouns that introduce a number or a letter.
LIBPARLANCE_EXPORT extern ListeMotsFinDePhrase const kNomsNumerotation;

// Nouns that head a division of a text.
LIBPARLANCE_EXPORT extern ListeMotsFinDePhrase const kNomsIntertitres;

// Capitalised words that begin a sentence.
LIBPARLANCE_EXPORT extern ListeMotsFinDePhrase const kMotsDebutPhrase;

// Function words: articles, determiners, prepositions.
LIBPARLANCE_EXPORT extern ListeMotsFinDePhrase const kMotsFonction;

// Conjunctions.
LIBPARLANCE_EXPORT extern ListeMotsFinDePhrase const kConjonctions;

// French function words and conjunctions (before an ellipsis or a dash).
LIBPARLANCE_EXPORT extern ListeMotsFinDePhrase const kMotsFonctionEtConjonctionsFrancais;

// Interjections, before an exclamation mark.
LIBPARLANCE_EXPORT extern ListeMotsFinDePhrase const kInterjections;

// Object pronouns, after a question or exclamation mark.
LIBPARLANCE_EXPORT extern ListeMotsFinDePhrase const kPronomsComplements;

// Subject pronouns, after a hyphen that follows a question or exclamation mark.
LIBPARLANCE_EXPORT extern ListeMotsFinDePhrase const kPronomsSujets;

// Domain endings of web addresses.
LIBPARLANCE_EXPORT extern ListeMotsFinDePhrase const kDomainesInternet;

// Names of header fields of letters and e-mails, before a colon.
LIBPARLANCE_EXPORT extern ListeMotsFinDePhrase const kChampsEnTete;

// Reply and forward prefixes of e-mail subjects, before a colon.
LIBPARLANCE_EXPORT extern ListeMotsFinDePhrase const kPrefixesObjetCourriel;

// Honorific nouns.
LIBPARLANCE_EXPORT extern ListeMotsFinDePhrase const kNomsHonorifiques;

// Endings of English contractions after an apostrophe.
LIBPARLANCE_EXPORT extern ListeMotsFinDePhrase const kFinsContractionsAnglaises;

// Era markers, before "J.-C.".
LIBPARLANCE_EXPORT extern ListeMotsFinDePhrase const kMarqueursEre;

// The interjection test before an exclamation mark: a word whose first letter
// is a capital counts as an interjection without consulting the list; any other
// word is looked up in kInterjections.
LIBPARLANCE_EXPORT bool EstInterjection(char16_t const *mot, std::size_t n);

// Single strings of the detector, compared exactly.
// A token that begins with one of these is a web address.
inline constexpr std::u16string_view kPrefixesURL[] = {u"http", u"HTTP", u"www.", u"WWW."};
// A word of three or more characters that begins with one of these is a web address.
inline constexpr std::u16string_view kPrefixesWWW[] = {u"www", u"WWW"};
// An apostrophe followed by these three characters does not end a word (the
// French word for today stays whole).
inline constexpr std::u16string_view kSuiteAujourdhui = u"hui";
// A word after a blank that begins with it, preceded by an era marker, keeps its period.
inline constexpr std::u16string_view kJesusChrist = u"J.-C.";
// A text of three characters equal to it ignoring case is not a sequence of
// short tokens separated by periods.
inline constexpr std::u16string_view kPostScriptum = u"P.S";
// The separator of that sequence of tokens.
inline constexpr std::u16string_view kSeparateurJetonsCourts = u".";
// A period inside a text that begins with it does not end the sentence.
inline constexpr std::u16string_view kPhD = u"Ph. D.";
// The characters after which a subject pronoun is looked for after a question or
// exclamation mark: hyphen-minus, non-breaking hyphen, period, exclamation mark,
// question mark, semicolon, ellipsis.
inline constexpr std::u16string_view kArretsVerbeInverse = u"-\u2011.!?;\u2026";

} // namespace finphrase
