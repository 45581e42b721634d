#pragma once

#include <atomic>
#include <compare>
#include <cstdarg>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "libcorekit/foundation/Objet.h"
#include "libcorekit/strings/ArgumentsFormat.h"
#include "libcorekit/strings/TagStatique.h"

class QString;
class DLocale;
class ContexteLocalisation;

namespace nbk {
class ChaineN;
}

// The text type of the whole system: UTF-16 code units held by value, with a
// lending buffer that receives converted copies and a cached answer to whether
// the text holds an accent in decomposed form.
class UniChaine : public nbk::Objet {
public:
    // A fixed underlying type: callers may pass values outside the list, which
    // decode as UTF-8 and encode as Windows-1252.
    enum Codage : int {
        kCodageMacRoman = 0,
        kCodageLatin9 = 1,
        kCodageWinLatin1 = 2,
        kCodageUTF8 = 3,
        kCodageDOS = 4,
    };
    static constexpr Codage kCodageDefautPlateforme = kCodageWinLatin1;

    UniChaine() = default;
    UniChaine(UniChaine const &s);
    UniChaine(UniChaine &&s) noexcept;
    UniChaine(char16_t const *p, int n);
    UniChaine(char16_t const *p, int n, TagStatique);
    UniChaine(std::u16string_view v);
    UniChaine(std::u16string_view v, TagStatique);
    UniChaine(char16_t *p);
    // String literals and constant texts: a copy up to the first zero unit (a
    // null pointer gives the empty string). An exact match, so a constant
    // pointer never has to choose between the view, standard-string and
    // engine-string conversions.
    UniChaine(char16_t const *p) : UniChaine(p, -1) {}
    UniChaine(char16_t const &c);
    UniChaine(std::u16string const &s);
    UniChaine(char const *p, Codage c, int n = -1);
    UniChaine(std::string const &s, Codage c);
    UniChaine(nbk::ChaineN const &s);
    UniChaine(QString const &q);
    ~UniChaine() override;

    UniChaine &operator=(UniChaine const &s);
    UniChaine &operator=(UniChaine &&s) noexcept;
    UniChaine &operator=(QString const &q);
    UniChaine &Mets(UniChaine const &s) { return *this = s; }
    UniChaine &Mets(UniChaine &&s) { return *this = std::move(s); }
    UniChaine &Mets(char16_t const *p, int n);
    UniChaine &Mets(char const *p, Codage c, int n);
    UniChaine &Mets(std::string const &s, Codage c);

    UniChaine &Vide();
    bool EstVide() const { return texte.empty(); }
    int Longueur() const { return static_cast<int>(texte.size()); }
    char16_t operator[](unsigned int i) const;
    char16_t operator[](int i) const;
    char16_t operator[](int64_t i) const;
    char16_t PremierCar() const { return texte.empty() ? 0 : texte.front(); }
    char16_t DernierCar() const { return texte.empty() ? 0 : texte.back(); }
    char16_t CarDepuisFin(int k) const;
    UniChaine &MetsCarAIndex(char16_t c, unsigned int i);
    int DonneFinDuCaractere(int i) const;
    uint64_t hash() const override;

    // Direct read access to the units, for the library's own algorithms.
    std::u16string const &Texte() const { return texte; }
    char16_t const *Donnees() const { return texte.c_str(); }

    // Lending and giving the text as bytes in a code, or as zero-terminated UTF-16
    // (the UTF-16 forms stop at the first zero unit; their sizes and lengths are in
    // bytes). A Prete result lies, in order of choice, in the caller's buffer
    // tampon, in a new array the caller frees with delete[] (alloue), or among this
    // string's lent forms, valid until its destruction or a move out of it. A lent
    // form is never written again once handed out: lending the same form again
    // gives the same bytes back, so threads lending one string write nothing they
    // share. The string keeps its last kFormesPretees distinct forms (more than
    // the forms one text can take); an older one is freed by a later lending. *longueur receives the byte count without the terminator.
    // A caller's buffer that is too small keeps whole characters only (never part
    // of a UTF-8 sequence or of a surrogate pair) and *longueur then receives the
    // bytes kept; a buffer too small for the terminator receives nothing and
    // *longueur is 0. The Donne forms return a new array and leave the lending
    // buffer alone. In the four other codes a zero unit becomes the byte 07; a value
    // outside the enum gives Windows-1252 cut at the first zero.
    char const *PreteCString(Codage codage, unsigned int tailleTampon, char *const tampon, unsigned int *longueur,
                             bool alloue) const;
    char const *PreteUTF8() const;
    std::unique_ptr<char[]> DonneCString(Codage codage, unsigned int *longueur) const;
    std::unique_ptr<char[]> DonneUTF8() const;
    char16_t const *PreteUniCString(unsigned int tailleTampon, char16_t *const tampon, unsigned int *longueur,
                                    bool alloue) const;
    std::unique_ptr<char16_t[]> DonneUniCString(unsigned int *longueur) const;
    char16_t const *PreteChaineCodageSystemeFichier() const;
    std::unique_ptr<char16_t const[]> DonneChaineCodageSystemeFichier() const;
    operator QString() const;
    operator std::u16string() const;

    // Equality and concatenation needed by every layer.
    bool operator==(UniChaine const &autre) const { return texte == autre.texte; }
    bool operator!=(UniChaine const &autre) const { return texte != autre.texte; }
    UniChaine &AjouteFin(UniChaine const &s);
    UniChaine &AjouteFin(char16_t c);
    UniChaine &operator+=(UniChaine const &s) { return AjouteFin(s); }
    friend UniChaine operator+(UniChaine const &a, UniChaine const &b);

    // Decodes n bytes from p (n negative: up to the first zero byte) in code c and
    // returns the units. Undecodable bytes are dropped; a null p gives nothing.
    static std::u16string DecodeOctets(char const *p, int n, Codage c);
    static std::u16string DecodeTaille(char const *p, std::size_t taille, Codage c);

    // The calling thread's UTF-8 converter, made on its first use in the thread and
    // destroyed with it, so conversions on many threads need no lock.
    class ConvertisseurUTF8 {
    public:
        // All units as UTF-8; a surrogate pair becomes one 4-byte sequence, an
        // unpaired surrogate becomes U+FFFD (EF BF BD) so that the bytes handed to
        // files, Qt and peers are always well formed. Never throws on content.
        std::string to_bytes(std::u16string_view unites) const;
        // Byte count of to_bytes without building it.
        static std::size_t TailleUTF8(std::u16string_view unites);
        // Writes the UTF-8 form of whole characters into sortie while they fit in
        // capacite bytes and returns the bytes written: never splits a sequence.
        static std::size_t EcrisUTF8(std::u16string_view unites, char *sortie, std::size_t capacite);
        // Well-formed UTF-8 to units; throws std::range_error("bad conversion") on
        // any ill-formed sequence.
        std::u16string from_bytes(std::string_view octets) const;
        // Appends the units of octets to sortie, dropping ill-formed sequences.
        void AjouteUnites(std::string_view octets, std::u16string &sortie) const;
    };
    static ConvertisseurUTF8 &ConvertisseurUTF8DuFil();

    // ---- Comparison, options and ligature matchers ----
    // Differences that a comparison, search or replacement lets pass. Values
    // combine by bitwise or; the bits 32 and 64, which only nbk::ChaineN reads,
    // are accepted and ignored here.
    enum Malgray : uint32_t {
        kMalgrayRien = 0,          // exact comparison of the code units
        kMalgrayLigature = 1,      // oe, OE, ae, AE equal their ligature, in either string
        kMalgrayAccent = 2,        // each unit taken without its accent
        kMalgrayCasse = 4,         // each unit taken in small letters
        kMalgrayBlancsEtPonct = 8, // blanks, apostrophes, hyphens and dashes unified
        kMalgrayBlancs = 16,       // blanks unified
    };
    friend constexpr Malgray operator|(Malgray a, Malgray b)
    {
        return static_cast<Malgray>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
    }

    // Whether a (of the text searched in) and b (of the other text) are equal
    // under the options: accents, then case, then blanks and punctuation, then
    // blanks are mapped on both sides, in that order, and the results compared.
    static bool UniCarEgalOption(char16_t a, char16_t b, Malgray options);
    // The units of s1 from debut1 and of s2 from debut2 are equal pairwise under
    // the options; false when the counts differ. Positions are read with bound
    // checks: one at or past its string's length throws IndexHorsBorne.
    static bool UniCarPtrEgalOption(UniChaine const &s1, int debut1, int nb1, UniChaine const &s2, int debut2,
                                    int nb2, Malgray options);
    // Matches texte[debut, fin) against motif[debutMotif, finMotif) forwards,
    // letting a ligature match its two letters when kMalgrayLigature is set. In
    // prefix mode only the motif has to be used up, otherwise both ranges. The
    // ranges are clipped to their strings. *nbUtilises receives the text units
    // that the match covers.
    static bool ContientMalgrayLigature(UniChaine const &texte, int debut, int fin, UniChaine const &motif,
                                        int debutMotif, int finMotif, Malgray options, bool prefixe,
                                        unsigned int *nbUtilises);
    // The text ends with the motif under the options, ligatures included. The last
    // argument is not read.
    static bool TermineMalgrayLigature(char16_t const *texte, uint64_t longueur, char16_t const *motif,
                                       uint64_t longueurMotif, Malgray options, bool nonLu = false);

    bool Egal(UniChaine const &autre) const { return texte == autre.texte; }
    bool Egal(UniChaine const &autre, Malgray options) const;
    bool operator==(QString const &q) const;
    bool operator!=(QString const &q) const { return !(*this == q); }
    // Order of the code units as unsigned numbers, shorter first on a common
    // prefix: -1, 0 or 1. No locale, no options.
    int Compare(UniChaine const &autre) const;
    bool operator<(UniChaine const &autre) const { return Compare(autre) < 0; }
    std::strong_ordering operator<=>(UniChaine const &autre) const;
    // ---- end comparison ----

    // ---- Search and character-class predicates ----
    // A range found by a search: its start and the units of this string it covers
    // (under options this may differ from the motif's length). A failed exact
    // search writes the position -1 (all bits set).
    struct Plage {
        unsigned int position;
        unsigned int longueur;
    };

    // Forward search of a motif from debut. The forms with a position pointer
    // write it only when found; the exact form with a range always writes it.
    // A start past the end finds nothing.
    bool Contient(UniChaine const &motif, unsigned int *position, unsigned int debut) const;
    bool Contient(UniChaine const &motif, unsigned int *position, unsigned int debut, Malgray options) const;
    bool Contient(UniChaine const &motif, Plage *plage, unsigned int debut) const;
    bool Contient(UniChaine const &motif, Plage *plage, unsigned int debut, Malgray options) const;
    bool Contient(UniChaine const &motif, Malgray options = kMalgrayRien) const;
    // Exact search of one unit; *position is always written, -1 when not found.
    bool Contient(char16_t c, unsigned int *position, unsigned int debut) const;
    // The motif matches the text from position; *nb receives the units matched.
    bool ContientALaPos(UniChaine const &motif, unsigned int position, Malgray options, unsigned int *nb) const;
    bool CommencePar(UniChaine const &motif) const;
    bool CommencePar(UniChaine const &motif, Malgray options) const;
    bool TerminePar(UniChaine const &motif) const;
    bool TerminePar(UniChaine const &motif, Malgray options) const;
    // Last exact occurrence starting at or before debut (negative: anywhere);
    // *position is always written, -1 when not found.
    bool TrouveDernier(UniChaine const &motif, int *position, int debut = -1) const;
    bool TrouveDernier(char16_t c, int *position, int debut = -1) const;
    // First position from debut whose unit is exactly one of ensemble.
    bool ContientUnCarDe(UniChaine const &ensemble, unsigned int *position, unsigned int debut = 0) const;
    // The motif standing as a whole word: a word separator (or the text's edge, or
    // a separator at that end of the motif) on both sides, before it only, or
    // after it only. An empty motif is found at once and leaves the range alone.
    bool ContientMotEntier(UniChaine const &motif, Plage *plage, unsigned int debut, Malgray options) const;
    bool CommenceMotEntier(UniChaine const &motif, Plage *plage, unsigned int debut, Malgray options) const;
    bool TermineMotEntier(UniChaine const &motif, Plage *plage, unsigned int debut, Malgray options) const;

    // Tests at a position; false when the position is not below the length.
    bool AUnRetourDeChariot(unsigned int const &position) const;
    bool AUnSeparateurDeMot(unsigned int const &position) const;
    bool AUnSeparateurDePhrase(unsigned int const &position) const;
    // Writes the positions of the word separators (line ends excepted), from the
    // last to the first, into at most maximum slots; true when there is one.
    bool ContientUnSeparateurDeMot(int *positions, unsigned int maximum) const;
    bool ContientMajuscule() const;
    bool EstToutEnMajuscules() const;
    bool EstToutEnMinuscules() const;
    bool CommenceParMajuscule() const;
    // Whether a combining accent is present; the answer is kept in the accent
    // cache byte until the text changes.
    bool ContientUnCaractereAccentuayNonBaseUniCode() const;
    // The first of '0'-'9' then 'A'-'Z' that the text lacks, letters in either
    // case; 'Z' and false when none is lacking.
    bool PossedeCaractereAlphaNumeriqueAbsent(char &absent) const;
    // Equal leading and trailing units; a zero unit ends the count.
    int LongueurPrefixeCommun(UniChaine const &autre) const;
    int LongueurSuffixeCommun(UniChaine const &autre) const;

protected:
    bool RechercheMotEntier(UniChaine const &motif, Plage *plage, unsigned int debut, Malgray options,
                            bool testeDebut, bool testeFin) const;

public:
    // ---- end search ----

    // ---- Editing, case, accents, blanks, replacement, ligatures ----
    // Each operation that has a const form returns a changed copy and leaves this
    // string alone. Positions clamp except in Remplace and Insere, where a
    // position past the length throws std::out_of_range.
    UniChaine AjouteFin(UniChaine const &s) const;
    UniChaine &AjouteFin(char const *p, Codage c, int n = -1);
    UniChaine AjouteFin(char const *p, Codage c, int n = -1) const;
    UniChaine &AjouteFin(char16_t const *p, int n = -1);
    UniChaine AjouteFin(char16_t const *p, int n = -1) const;
    UniChaine AjouteFin(char16_t c) const;
    UniChaine &AjouteDebut(UniChaine const &s);
    UniChaine AjouteDebut(UniChaine const &s) const;
    UniChaine &AjouteDebut(char const *p, Codage c, int n = -1);
    UniChaine AjouteDebut(char const *p, Codage c, int n = -1) const;
    UniChaine &AjouteDebut(char16_t c);
    UniChaine AjouteDebut(char16_t c) const;
    UniChaine &AjouteSousChaine(UniChaine const &source, int position, int nombre);
    UniChaine AjouteSousChaine(UniChaine const &source, int position, int nombre) const;
    UniChaine &AjouteSousChaine(UniChaine const &source, int position);
    UniChaine AjouteSousChaine(UniChaine const &source, int position) const;
    // A count of -1 takes the rest; the result stops at a zero unit inside the span.
    UniChaine SousChaine(int position, int nombre = -1) const;
    UniChaine &EnleveDebut(unsigned int nombre);
    UniChaine &EnleveFin(unsigned int nombre);
    UniChaine &EnleveIntervalle(unsigned int position, unsigned int nombre);
    UniChaine &Insere(int position, UniChaine const &s);
    UniChaine Insere(int position, UniChaine const &s) const;
    // A negative count, or one past the end, covers the rest of the text.
    UniChaine &Remplace(int position, int nombre, UniChaine const &s);
    UniChaine Remplace(int position, int nombre, UniChaine const &s) const;
    UniChaine &RemplaceRCParBlancs();
    UniChaine &CoupeAuPremierRC();
    UniChaine &CoupeAuDernierRC();

    // Case and accents, unit by unit from the character table.
    UniChaine &Majusculise();
    UniChaine Majusculise() const;
    UniChaine &Minusculise();
    UniChaine Minusculise() const;
    UniChaine &MajusculisePremiereLettre();
    UniChaine &MinusculisePremiereLettre();
    UniChaine DonneChaineMajusculiseePremiereLettre() const;
    UniChaine DonneChaineSansAccents() const;
    UniChaine DonneChaineMinusculiseSansAccents() const;
    // Composed canonical form through the platform's normaliser; a text without a
    // combining accent comes back as a plain copy.
    UniChaine DonneCompositionCanonique() const;
    void NormaliseApostrophe(char16_t cible);
    // Every run of blanks becomes one space.
    UniChaine &ConsolideBlancs();
    UniChaine ConsolideBlancs() const;
    UniChaine &NettoieBlancs();
    UniChaine NettoieBlancs() const;

    // Every exact occurrence, left to right; inserted text is never searched again.
    UniChaine &Remplace(UniChaine const &cherchee, UniChaine const &remplacement);
    UniChaine Remplace(UniChaine const &cherchee, UniChaine const &remplacement) const;
    UniChaine &Remplace(char16_t cherche, char16_t remplacement);
    UniChaine Remplace(char16_t cherche, char16_t remplacement) const;
    // Every occurrence of mot standing as a whole word, compared exactly, left to
    // right; an empty word changes nothing.
    UniChaine &RemplaceMotEntier(UniChaine const &mot, UniChaine const &remplacement);
    UniChaine RemplaceMotEntier(UniChaine const &mot, UniChaine const &remplacement) const;

    // The ligatures œ, Œ, æ, Æ become their two letters.
    UniChaine &Deligature();

protected:
    // After text s went into this string: a string known to hold a decomposed
    // accent may have lost it (unknown); one known to hold none now holds what s holds.
    void DeriveEtatAccent(UniChaine const &s);

public:
    // ---- end editing ----

    // ---- Three-way merge ----
    // Merges the edits that led from base to this string with those that led from
    // base to autre. True when merged (this string now holds the result); false
    // when both edits change the same place differently (this string unchanged).
    // Units are compared exactly.
    bool AppliqueDiff3(UniChaine const &base, UniChaine const &autre);
    // ---- end merge ----

    // ---- Locale collation ----
    // The process-wide collation locale used by CompareLocale (an ICU locale name,
    // "fr_CA" by default); a name that is not one of the cached collators falls
    // back to the default.
    static void InitialiseOuUtiliseLocale(UniChaine const &nom);
    static void ChangeLocale(UniChaine const &nom) { InitialiseOuUtiliseLocale(nom); }
    // -1, 0 or 1 in the order of the collation locale.
    int CompareLocale(UniChaine const &autre) const;
    // ---- end locale collation ----

    // ---- Numbers, formatting and escapes ----
    // Integers written in a base (0 means 10, else 2 to 36: digits, then small
    // letters), filled to a width with "0" or spaces, on the left (before the
    // sign: -5 in width 4 gives "00-5") or on the right. Another base throws
    // IndexHorsBorne.
    static UniChaine DepuisNombre(int valeur, int base, int largeur, bool zeros, bool aDroite);
    static UniChaine DepuisNombre(unsigned int valeur, int base, int largeur, bool zeros, bool aDroite);
    static UniChaine DepuisNombre(int64_t valeur, int base, int largeur, bool zeros, bool aDroite);
    static UniChaine DepuisNombre(uint64_t valeur, int base, int largeur, bool zeros, bool aDroite);
    // Fixed notation with that many decimals (a negative count: none), point
    // U+002E, whatever the process locale; "inf", "-inf" and "nan" otherwise.
    static UniChaine DepuisNombre(double valeur, int decimales);

    // Readers, never affected by the process locale. DonneEntier reads like atoi
    // (blanks, sign, digits; beyond the int range the nearest limit), DonneDouble
    // like atof (0.0 when nothing can be read), DonneEntierHex reads hexadecimal
    // digits from the first unit, modulo 2^32, with no sign or prefix.
    // DonneEntierss reads an unsigned 32-bit number in base 10 ("-1" gives
    // 4294967295) and throws std::invalid_argument("invalid stoul argument") when
    // there is no digit, std::out_of_range("stoul argument out of range") beyond.
    int DonneEntier() const;
    int DonneEntierHex() const;
    unsigned int DonneEntierss() const;
    double DonneDouble() const;

    // Numbers for the user, in the locale's separators and grouping; every space
    // of the result is a no-break space. enleveZeros drops trailing zeros of the
    // decimals, and the separator when none is left.
    static UniChaine DonneNombreFormatay(DLocale locale, double valeur, int decimales, bool enleveZeros);
    static UniChaine DonneNombreFormatay(DLocale locale, int valeur);
    static UniChaine DonneNombreFormatay(DLocale locale, unsigned int valeur);
    // fraction x 100 in the locale's percentage message; 1.0 is "100" without decimals.
    static UniChaine DonnePourcentageFormatay(ContexteLocalisation const &contexte, DLocale locale, double fraction,
                                              int decimales, bool enleveZeros);

    // Printf-like formatting over UniChaine text: "%%", flags "-" and "0", a
    // width, and the conversions s (a UniChaine pointer, may be null), d, u, x,
    // X (small digits), f (decimals = the width, 10 without one), p and c. No
    // precision: in "%.2f" the point is an unknown conversion. An unknown conversion writes
    // nothing and takes no argument; a placeholder cut by the end of the format
    // throws IndexHorsBorne. The text is replaced; the format may be this string.
    // Format takes its arguments with their types: a conversion whose argument
    // is missing writes nothing, one whose argument has another type converts it
    // or writes nothing ("%s" of a number), so a bad format never reads memory.
    template <typename... A>
    UniChaine &Format(UniChaine format, A const &...arguments)
    {
        nbk::ArgumentFormat const liste[sizeof...(A) + 1] = {nbk::ArgumentFormat(arguments)..., nbk::ArgumentFormat(0)};
        return vFormat(std::move(format), nbk::ListeArgumentsFormat{liste, sizeof...(A)});
    }
    UniChaine &vFormat(UniChaine format, nbk::ListeArgumentsFormat arguments);
    // The same over a C argument list, read with the type of each conversion.
    UniChaine &vFormat(UniChaine format, va_list arguments);
    // An 8-bit format decoded from codage (null is ""), then Format.
    template <typename... A>
    UniChaine(Codage codage, char const *format, A const &...arguments)
    {
        Format(UniChaine(format ? format : "", codage), arguments...);
    }
    // The C library's formatting in the classic locale, whatever the process
    // locale; the bytes are read as UTF-8 (invalid UTF-8 throws
    // std::range_error("bad conversion") and keeps the text) or, in the forms
    // with a code, decoded from that code.
    UniChaine &vsprintf(char const *format, va_list arguments);
    UniChaine &sprintf(char const *format, ...) __attribute__((format(printf, 2, 3)));
    UniChaine &vsprintf(Codage codage, char const *format, va_list arguments);
    UniChaine &sprintf(Codage codage, char const *format, ...) __attribute__((format(printf, 3, 4)));

    // Escapes. HTML: & < > " ' / and their entities ("&amp;" first each way; no
    // other entity is known). NettoieHTML removes every "<...>" tag.
    UniChaine &EncodeCaracteresReservesHTML();
    UniChaine &DecodeCaracteresReservesHTML();
    UniChaine &NettoieHTML();
    // Backslash escapes of the backslash and of the units of supplementaires.
    UniChaine &EncodeBackslash(UniChaine const &supplementaires);
    UniChaine EncodeBackslash(UniChaine const &supplementaires) const;
    UniChaine &DecodeBackslash(UniChaine const &supplementaires);
    UniChaine DecodeBackslash(UniChaine const &supplementaires) const;
    // A backslash followed by this string without its backslashes.
    UniChaine ListeCaracteresTraitementBackslashAvecCaracteresSupplementaires() const;
    // Percent-encoding of the UTF-8 bytes: letters, digits, "-._~", ":", "/" and
    // the bytes of aGarder stay, unless they are bytes of aEchapper.
    UniChaine DonneChaineEchappayPourcent(UniChaine const &aGarder, UniChaine const &aEchapper) const;
    // Percent-decoding; a "%" without two following characters, or with a "%"
    // among them, leaves the whole text unchanged. The argument is not read.
    UniChaine DonneChaineDesechappeePourcent(UniChaine const &nonLu) const;
    UniChaine DonneChaineDesechappeePourcent() const { return DonneChaineDesechappeePourcent(UniChaine()); }
    // ASCII letters turn by 13, digits by 5; twice restores the text.
    UniChaine &CrypterRot13();
    // ---- end numbers, formatting and escapes ----

    // ---- Typography, line breaks and 8-bit encoding ----
    // Defined in UniChaineTypographie.h, which brings in the expression engine.
    struct TableCarTypographiques;

    // French typography without thin spaces: a thin (U+2009) or narrow no-break
    // (U+202F) space inside guillemets becomes a space, one before ! ? ; is
    // dropped. Spaces before a colon stay.
    UniChaine &AjusteTypographieSansEspaceFine();
    UniChaine AjusteTypographieSansEspaceFine() const;
    // Before conversion to an 8-bit code: line separators become a line feed,
    // unusual spaces a space, thin spaces a no-break space, hyphens "-", long
    // dashes an em dash and short dashes an en dash. UTF-8 changes nothing.
    void ConvertisCarsTypographiques(Codage codage);
    // A copy of the typographic table; the expressions are compiled once per process.
    TableCarTypographiques DonneTableCarTypographiques() const;
    // Every line break (CR LF, CR or LF) becomes CR for Mac Roman, LF for ISO
    // 8859-15 and CR LF for Windows-1252; other codes leave the text alone.
    void ConvertisRetoursDeCharriot(Codage codage);
    // What encoding into an 8-bit code works on: the text composed (only when it
    // holds a decomposed accent) and typographically reduced for that code.
    UniChaine DonneCopiePreparee8Bits(Codage codage) const;

private:
    static char16_t const sCarsCanoniques[6];
    static char16_t const sCarCanoniqueLatin1NonMac;

public:
    // ---- end typography, line breaks and 8-bit encoding ----

protected:
    // One lent form: its bytes, terminator included, never written after it is
    // published; the forms are chained from the latest.
    struct FormePretee {
        std::unique_ptr<char[]> octets;
        std::size_t taille;
        FormePretee *suivante;
    };
    static constexpr int kFormesPretees = 8;
    // Hands back the lent form holding these taille bytes, publishing them as a
    // new form when none does.
    char const *PreteForme(std::unique_ptr<char[]> octets, std::size_t taille) const;
    // The latest lent form and its size, for the tests' probes.
    char const *DernierPret() const;
    std::size_t TailleDernierPret() const;
    // Hands over one-byte-per-character encoded bytes and a zero byte as every
    // lending does: into the caller's buffer, a new array, or the lending buffer.
    char const *LivreOctets(std::string const &octets, unsigned int tailleTampon, char *tampon,
                            unsigned int *longueur, bool alloue) const;
    void Modifiay() { etatAccentNonBase = 255; }

    std::u16string texte;
    mutable std::atomic<FormePretee *> formesPretees{nullptr};
    mutable uint8_t etatAccentNonBase = 255;

private:
    // 8-bit text without a code must not convert implicitly.
    UniChaine(char const *);
    UniChaine(char *);
    void Init(bool vider);
};

std::ostream &operator<<(std::ostream &o, UniChaine const &s);
// The UTF-8 form of the whole string, as many bytes as the conversion gives: an
// embedded zero unit stays a zero byte, an unpaired surrogate becomes U+FFFD.
std::string to_string(UniChaine const &s);
// The diagnostic form: the text in double quotes, with its double quotes, line
// feeds and carriage returns written as \", \n and \r.
void PrintTo(UniChaine const &s, std::ostream *o);

extern UniChaine const kUniChaineNulle;
