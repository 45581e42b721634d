#pragma once

// The special-forms detector the language modules share: it walks the token
// boundaries of a sentence once, from the first, and at each boundary tries the
// scanners in this fixed order, keeping the first form taken:
//   1. e-mail address, 2. URL, 3. path with a drive letter, 4. postal code,
//   5. interpellation, 6. hashtag, 7. emoticon, 8. initials before a name,
//   9. feet and inches, 10. geographic position, 11. sum of money,
//   12. run of underscores, 13. repeated symbol (not on spaces: runs of spaces
//   are layout, left to the typography rules).
// (An address is tried before a URL so that "nom@site.fr" is one e-mail form; feet
// and inches before a position, so that "5'10″" is a height rather than an arc of
// minutes and seconds.)
// At the start of the text, when accepteFormesEnTete is set (the default: a
// sentence given whole starts there), a list marker is tried first, then a whole
// text of initials ("AB/CD"); a list marker taken moves the walk past its spaces.
// A list marker is taken only when a space or the end of the text follows it and
// it is not a lone letter: "Mardi", "C'est", "I am" do not open a list.
// Then, at a boundary none of those took, dates, times and telephone numbers: all
// their scanners are tried and the longest form wins; on equal lengths the first
// of: hours-minutes-seconds, written time, hours-minutes, date, European number,
// North American number in digits, spelled with letters, digits and letters (so
// 12:05:20 is a time, 12:05:2020 a date). Then, at a digit still not taken, the
// number step: a fraction or an interval, two numbers around one of
// kSeparateursFractionIntervalle that FractionOuIntervalleEstValide accepts,
// category 6 ("Fraction") with a solidus, else 11 ("Interval"). Two exceptions:
// a day and a month of two digits each, one zero-led, around a solidus ("05/12")
// are a date (category 3), and no interval is taken whose second number starts a
// time ("10-12 h": the time is read from its own boundary). Failing that, a
// large number that EstGrandNombre accepts and that holds a group separator,
// category 1 ("ArabicNumCard"); a plain run of digits is a word of its own and is
// not recorded. A number is read over kLongueurMaxNombre units at most, and none
// starts right after a digit and group separators (inside a longer run). The sums,
// lengths and positions come before this step, so that their digits are theirs.
// A boundary that lies inside a form already taken is skipped, so a long form is
// read once and not again from each of its inner boundaries. The forms come out
// in the order of the text.

#include <optional>
#include <string_view>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/forms/DetecteurDeFormes.h"

class DetecteurFormesSpecialesStandard : public DetecteurFormesSpeciales {
public:
    // The text with its boundaries (chaineling::JetonisePourFormesSpeciales).
    DetecteurFormesSpecialesStandard(nbk::ChaineN texte, ListeFrontieres frontieres, bool accepteFormesEnTete = true,
                                     bool optionDetecteur = false);
    // The text alone: the boundaries are built here.
    explicit DetecteurFormesSpecialesStandard(nbk::ChaineN const &texte);

    // The longest number the number step reads.
    static constexpr std::size_t kLongueurMaxNombre = 64;

    // Tries the scanners over the whole text; the forms found, in order. Allocates
    // only for the forms taken. Calling it again finds nothing new.
    ListeFormes const &Detecte();

    // Tests of a position that Detecte makes before some scanners, from what
    // every form of theirs holds: false only where the scanner finds none.
    // An e-mail address has an "@" after its first unit (dernierArobase: the
    // text's last "@", npos for none); a path with a drive letter has ":" for
    // its second unit, unless it is one of this system's ("/", "~").
    static bool CourrielPossibleA(std::size_t p, std::size_t dernierArobase)
    {
        return dernierArobase != std::u16string_view::npos && dernierArobase > p;
    }
    static bool CheminPossibleA(char16_t const *t, std::size_t p, std::size_t longueur)
    {
        return *t == u'/' || *t == u'~' || (p + 1 < longueur && t[1] == u':');
    }
    // Every URL holds a "." or a ":" (a host's dots, the colon after a scheme,
    // "www.") with more of the address after it, and ends on a unit other than a
    // space: so it starts at or before the text's last "." or ":" that a unit other
    // than a space follows (DernierSeparateurURL, npos for none). The plain words of
    // a sentence that ends with its full stop have none after them.
    static std::size_t DernierSeparateurURL(std::u16string_view texte);
    // The same, read unit by unit (the plain form the sifted one is held to).
    static std::size_t DernierSeparateurURLUniteParUnite(std::u16string_view texte)
    {
        std::size_t fin = texte.size();
        while (fin > 0 && texte[fin - 1] == u' ')
            --fin;
        // Before the last unit other than a space.
        for (std::size_t q = fin - (fin > 0); q-- > 0;)
            if (texte[q] == u'.' || texte[q] == u':')
                return q;
        return std::u16string_view::npos;
    }
    static bool URLPossibleA(std::size_t p, std::size_t dernierSeparateur)
    {
        return dernierSeparateur != std::u16string_view::npos && dernierSeparateur >= p;
    }
    // Each shape of postal code has a digit first (ZIP+4), a digit or a capital O
    // second (Canadian, British), or a digit third after two capitals (British).
    static bool CodePostalPossibleA(char16_t const *t, std::size_t p, std::size_t longueur)
    {
        auto chiffre = [](char16_t c) { return c >= u'0' && c <= u'9'; };
        return chiffre(t[0]) || (p + 1 < longueur && (chiffre(t[1]) || t[1] == u'O')) ||
               (p + 2 < longueur && chiffre(t[2]));
    }
    // A repeated symbol is the same unit three times at least.
    static bool SymbolePossibleA(char16_t const *t, std::size_t p, std::size_t longueur)
    {
        return p + 2 < longueur && t[1] == t[0] && t[2] == t[0];
    }
    // A whole text of initials is two or three groups of two or three letters with
    // a solidus between them: five to eleven units.
    static bool InitialesPossibles(std::size_t longueur) { return longueur >= 5 && longueur <= 11; }
    // Every form of the numeric block starts with a digit, "+", "(" or the capital O
    // that European pairs accept as a zero.
    static bool NumeriquePossibleA(char16_t c)
    {
        return (c >= u'0' && c <= u'9') || c == u'+' || c == u'(' || c == u'O';
    }

    // True only where Detecte finds no form in the text (given whole, the forms at
    // its head accepted): no position of it passes the tests above or the first
    // units a scanner without one needs. Then the detector need not be built: most
    // sentences of running text are letters, spaces and ordinary punctuation. False
    // for a text that may hold a form, or holds a unit outside the table of running
    // text (the detector is then built and decides).
    static bool AucuneFormePossible(std::u16string_view texte);
    // The same answer, read unit by unit without sifting the runs of small
    // letters and spaces (the plain form the sift is held to).
    static bool AucuneFormePossibleUniteParUnite(std::u16string_view texte);

protected:
    // Detecte without the position tests above: every scanner is tried at every
    // boundary it could start at. The same forms, only slower; for tests.
    ListeFormes const &DetecteSansTestsDePosition() { return DetecteAvec<false>(); }

    // Takes the form unless the same one is already listed (then false), or it is a
    // list marker that does not open a list (above); and puts the boundary index
    // just before the boundary at the form's end.
    bool AjouteForme(_typForme forme, TableScanneur &table, std::size_t &indexFrontiere, bool drapeau,
                     bool depuisScanneur) override;

private:
    template <bool kTestsDePosition>
    ListeFormes const &DetecteAvec();

    // The record taken: the body of AjouteForme outside trials.
    bool Retiens(_typForme forme, std::size_t &indexFrontiere);

    // Dates, times and telephone numbers at p, the longest form; then the number step.
    bool ScanneNumerique(std::size_t p, std::size_t &indexFrontiere, TableScanneur &table);
    bool EtapeNombre(std::size_t p, std::size_t &indexFrontiere, TableScanneur &table);
    // Whether a time starts at q (the time scanners tried, nothing taken).
    bool HeureCommenceA(std::size_t q, TableScanneur &table);
    // The end of the large number starting at q (digits and group separators), or 0.
    std::size_t FinGrandNombre(std::size_t q) const;
    // The end of one side of a fraction or an interval: a large number or a run of digits.
    std::size_t FinPartie(std::size_t q) const;

    std::size_t finFormes = 0;
    // While the scanners of one block are tried, AjouteForme keeps the longest
    // form here and answers false.
    bool essai = false;
    std::optional<_typForme> meilleure;
};
