#pragma once

// The detector of special forms: the pieces of a sentence that are not words to
// look up (URLs, e-mail addresses, paths, postal codes, numbers, dates, hours,
// telephone numbers, sums of money, enumerators...). One detector holds one
// sentence, its token boundaries, two flags and the forms found so far. Each
// scanner looks at the sentence at one position and, when a form of its family
// starts exactly there, describes it in a record and hands it to AjouteForme, the
// one operation a concrete detector must supply (the language modules derive
// theirs; modules/common has the standard one). IdentCateg names a category.
//
// Scanner contract (every Scan* member): debut is the position tried, a form is
// recognised only when it starts exactly there; the units are read from the
// detector's own text, never past its end (the pointer argument is kept for the
// modules' calls and must be PreteUniCString() + debut: debug builds check it);
// a debut beyond the text gives false. Without a match a scanner returns false
// and calls nothing, leaving indexFrontiere and table untouched. On a match it
// builds one record and returns what AjouteForme(record, table, indexFrontiere,
// drapeau, true) returns. A scanner that has read kLectureMaxAdresse units of a
// would-be address (URL, e-mail) and could still read on gives up (false): an
// address longer than that is not recognised, which bounds the work per position.
#include <cstddef>
#include <cstdint>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableHache.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/forms/MoteurFormes.h"

// The categories of forms. The values are shared with the language modules.
enum CategFS : int32_t {
    kCategFSNul = 0,
    kCategFSNombreArabeCardinal = 1,
    kCategFSNombreArabeOrdinal = 2,
    kCategFSDate = 3,
    kCategFSCourriel = 4,
    kCategFSEnumerateur = 5,
    kCategFSFraction = 6,
    kCategFSHashtag = 7,
    kCategFSHeure = 8,
    kCategFSIdentifiant = 9,
    kCategFSInitiales = 10,
    kCategFSIntervalle = 11,
    kCategFSNombre = 12,
    kCategFSChemin = 13,
    kCategFSPosition = 14,
    kCategFSCodePostal = 15,
    kCategFSPonctuation = 16,
    kCategFSNombreRomainCardinal = 17,
    kCategFSNombreRomainOrdinal = 18,
    kCategFSSigle = 19,
    kCategFSMontant = 20,
    kCategFSSymbole = 21,
    kCategFSTelephone = 22,
    kCategFSURL = 23,
    kCategFSInitialesPossiblesNomPropre = 24,
    kCategFSEmoticone = 25,
    kCategFSInterpellation = 26,
    kCategFSDimensionImperiale = 27,
    kCategFSJoursCoordonnes = 28,
};

class LIBPARLANCE_EXPORT DetecteurFormesSpeciales {
public:
    // One form found: where it starts and how long it is, in code units of the
    // detector's text. The scanners leave marque false and contenu empty.
    struct _typForme {
        _typForme(std::size_t debut_, std::size_t longueur_, CategFS categ_, int sousType_, bool option_)
            : debut(debut_), longueur(longueur_), categ(categ_), sousType(sousType_), option(option_)
        {
        }
        std::size_t debut;
        std::size_t longueur;
        bool marque = false;
        CategFS categ;
        nbk::ChaineN contenu;
        int sousType; // -1 for none
        bool option;
    };
    using TableScanneur = nbk::TableHache<std::size_t, std::size_t>;
    using ListeFrontieres = nbk::ListeT<std::size_t>;
    using ListeFormes = nbk::ListeC<_typForme>;

    // The longest would-be address (URL, e-mail) a scanner reads before giving up.
    static constexpr std::size_t kLectureMaxAdresse = 2048;

    // Empty text, no boundaries, both flags false, no forms.
    DetecteurFormesSpeciales();
    // Takes the text and its boundaries (ascending positions, the first 0 and the
    // last the length, as chaineling::JetonisePourFormesSpeciales builds them); then
    // every blank other than U+0020 becomes U+0020 (a text of under two units is
    // kept as it is). The length does not change.
    DetecteurFormesSpeciales(nbk::ChaineN texte, ListeFrontieres frontieres, bool accepteFormesEnTete,
                             bool optionDetecteur);
    // Copies the text, the boundaries (same count and capacity), the flags and
    // every form found, in order.
    DetecteurFormesSpeciales(DetecteurFormesSpeciales const &autre);
    DetecteurFormesSpeciales &operator=(DetecteurFormesSpeciales const &autre);
    virtual ~DetecteurFormesSpeciales();

    // The name of a category (24 is named as 10, 25 as 21); "Nul" for 0 and for
    // every value outside 1 to 28. A copy of a constant that needs no code at load.
    static nbk::ChaineN IdentCateg(CategFS categ);

    // The separators of fractions and intervals: hyphen-minus, en dash, em dash,
    // non-breaking hyphen, solidus.
    static nbk::ChaineN const kSeparateursFractionIntervalle;

    nbk::ChaineN const &Texte() const { return texte; }
    ListeFrontieres const &Frontieres() const { return frontieres; }
    ListeFormes const &FormesTrouvees() const { return formesTrouvees; }

    // The scanners that may find a form starting with a unit, one bit each: a
    // scanner whose bit is clear for the unit at debut refuses that position
    // without calling AjouteForme, so that a caller running every scanner at
    // every boundary may leave it out there.
    enum : uint32_t {
        kPeutCourriel = 1u << 0,
        kPeutURL = 1u << 1,
        kPeutCheminWindows = 1u << 2,
        kPeutCodePostal = 1u << 3,
        kPeutEnumerateur = 1u << 4,
        kPeutInterpellation = 1u << 5,
        kPeutHashtag = 1u << 6,
        kPeutEmoticone = 1u << 7,
        kPeutInitialesPossiblesPourNP = 1u << 8,
        kPeutDimensionImp = 1u << 9,
        kPeutPositionGeo = 1u << 10,
        kPeutMontantArgent = 1u << 11,
        kPeutSuiteDeSoulignes = 1u << 12,
    };
    static uint32_t ScanneursPossiblesA(char16_t c);

protected:
    // An e-mail address: local part "@" domain of two labels or more (categ 4).
    bool ScanCourriel(char16_t const *texte, std::size_t debut, std::size_t &indexFrontiere, TableScanneur &table,
                      bool drapeau);
    // An absolute path with a drive letter, "X:\..." (categ 13); the last
    // component counts up to its first space. An absolute path of this system,
    // "/usr/share/doc" or "~/notes.txt", is one too (no space in it; a full stop
    // after it is the sentence's).
    bool ScanCheminWindows(char16_t const *texte, std::size_t debut, std::size_t &indexFrontiere,
                           TableScanneur &table, bool drapeau);
    // A United States ZIP+4, Canadian or British postal code (categ 15, sub-type
    // 7); drapeau becomes true when the code holds a letter.
    bool ScanCodePostal(char16_t const *texte, std::size_t debut, std::size_t &indexFrontiere, TableScanneur &table,
                        bool drapeau);
    // A web or mail address as typed in running text (categ 23), after its checks:
    // see FormesURL.cpp for the language.
    bool ScanURL(char16_t const *texte, std::size_t debut, std::size_t &indexFrontiere, TableScanneur &table,
                 bool drapeau);

    // A numeric date, day, month and year in one of three orders with one kind of
    // separator, optionally followed by a time (categ 3, sub-type 11): see
    // ScanneursDatesHeures.cpp for the shapes. A date written with full stops that
    // could be a decimal number (12.05.2020, 5.12.09) is refused, and no shorter
    // date is tried instead.
    bool ScanDate(char16_t const *texte, std::size_t debut, std::size_t &indexFrontiere, TableScanneur &table,
                  bool drapeau);
    // A written time other than the plain colon ones: an hour word (9 h 30), an
    // am/pm marker (9.30 p.m.), minutes and seconds (5 min 30 s)... (categ 8; the
    // sub-type of the shape: 3, 4, 5 or -1). An hour alone with its word (9 h)
    // passes drapeau false. Minutes and seconds written with "m" must end with a
    // seconds word (5m30 is refused, and no shorter piece is tried).
    bool ScanHeure(char16_t const *texte, std::size_t debut, std::size_t &indexFrontiere, TableScanneur &table,
                   bool drapeau);
    // Hours and minutes, "H:MM" or "HH:MM" with no space (categ 8, sub-type 3).
    bool ScanHeureHHMM(char16_t const *texte, std::size_t debut, std::size_t &indexFrontiere, TableScanneur &table,
                       bool drapeau);
    // Hours, minutes and seconds, spaces allowed around the colons, then an
    // optional seconds word (categ 8, sub-type 4).
    bool ScanHeureHHMMSS(char16_t const *texte, std::size_t debut, std::size_t &indexFrontiere,
                         TableScanneur &table, bool drapeau);
    // A telephone number written the European way: pairs and triples of digits, the
    // codes 32, 33 and 41, 0800 numbers, area codes in parentheses (categ 22); see
    // ScanneursTelephones.cpp for the shapes.
    bool ScanTelNumerosEurope(char16_t const *texte, std::size_t debut, std::size_t &indexFrontiere,
                              TableScanneur &table, bool drapeau);
    // A North American number in digits, with or without the country code 1 (categ
    // 22). Refused when a dash and a digit follow it or a digit and a dash precede
    // it: it is then a piece of a longer run of numbers.
    bool ScanNoTelAmerique(char16_t const *texte, std::size_t debut, std::size_t &indexFrontiere,
                           TableScanneur &table, bool drapeau);
    // A North American number whose local part is spelled with capital letters,
    // 1-800-GO-2-SAVE, 800-555-HELP (categ 22).
    bool ScanNoTelFormatNordAmericain(char16_t const *texte, std::size_t debut, std::size_t &indexFrontiere,
                                      TableScanneur &table, bool drapeau);
    // Three digits, a hyphen-minus and four or five capitals: 555-HELP (categ 22).
    bool ScanNoTelChiffreLettreRestrictif(char16_t const *texte, std::size_t debut, std::size_t &indexFrontiere,
                                          TableScanneur &table, bool drapeau);
    // List markers, initials, interpellations (ScanneursEnumerations.cpp).
    // A list marker at the very start of the text, followed by its spaces: "-", "##",
    // "1.", "2)", "1.2.3", "3-4", "a)", "IV.", "MCM" (categ 5, sub-type 8). Only at
    // debut 0 with accepteFormesEnTete. A match ending on a currency sign ("1.5 $")
    // gives none; "A. B. Dupont" (initials), "M.Dupont", "x-ray", "mi-temps" give
    // none. drapeau becomes false for a decimal-looking marker ("1.5"). Once the form
    // is taken, indexFrontiere is put before the boundary after the spaces.
    bool ScanEnumerateurTermineAvecBlancs(char16_t const *texte, std::size_t debut, std::size_t &indexFrontiere,
                                          TableScanneur &table, bool drapeau);
    // A whole text of two or three groups of two or three letters separated by "/"
    // ("AB/cd", "JPD/ml/XY"; categ 10, option false). Only at debut 0 with
    // accepteFormesEnTete; reads the detector's text by index.
    bool ScanInitiales(char16_t const *texte, std::size_t debut, std::size_t &indexFrontiere, TableScanneur &table,
                       bool drapeau);
    // Two capital initials that may begin a proper name: "J-P", "J.-P.", "J. P."
    // (categ 24, option false); not after a letter or digit, nor before a letter,
    // a digit or an apostrophe.
    bool ScanInitialesPossiblesPourNP(char16_t const *texte, std::size_t debut, std::size_t &indexFrontiere,
                                      TableScanneur &table, bool drapeau);
    // "@" or "+" and the longest name after it, or "[~" name "]" (categ 26); a "+"
    // form needs a letter ("+33" is not one).
    bool ScanInterpellation(char16_t const *texte, std::size_t debut, std::size_t &indexFrontiere,
                            TableScanneur &table, bool drapeau);

    // Hashtags, symbols, emoticons (ScanneursSymboles.cpp).
    // "#" and a word of letters and digits, with at most one run of underscores
    // inside; not all digits (categ 7).
    bool ScanHashtag(char16_t const *texte, std::size_t debut, std::size_t &indexFrontiere, TableScanneur &table,
                     bool drapeau);
    // Two or more "_" (categ 21).
    bool ScanSuiteDeSoulignes(char16_t const *texte, std::size_t debut, std::size_t &indexFrontiere,
                              TableScanneur &table, bool drapeau);
    // One unit repeated four times or more, or three times for a dash or hyphen
    // (categ 21): separator lines.
    bool ScanSymbole(char16_t const *texte, std::size_t debut, std::size_t &indexFrontiere, TableScanneur &table,
                     bool drapeau);
    // An ASCII emoticon, ":-)", ";)", ">:-D", "(-:", "8-)", "=)" (categ 25, option
    // false), after a control, a blank or an invisible unit (or at debut 0).
    bool ScanEmoticones(char16_t const *texte, std::size_t debut, std::size_t &indexFrontiere,
                        TableScanneur &table, bool drapeau);

    // Dimensions, sums of money, positions (ScanneursMesures.cpp).
    // Feet and inches, "5'10″", "6′ 2½″", "5' – 7 3/4″" (categ 27); not right after
    // a degree sign nor after a degree sign and one blank.
    bool ScanDimensionImp(char16_t const *texte, std::size_t debut, std::size_t &indexFrontiere,
                          TableScanneur &table, bool drapeau);
    // Digits, a full stop and a dash: "12.-", "250.–" (categ 20).
    bool ScanMontantArgent(char16_t const *texte, std::size_t debut, std::size_t &indexFrontiere,
                           TableScanneur &table, bool drapeau);
    // Degrees, minutes and seconds with an optional hemisphere letter, "45°30'15″N"
    // (categ 14, sub-type the shape: 14 to 20, -1). marque says a value is out of
    // range; drapeau becomes false for degrees alone. Not before an alphanumeric
    // unit, nor a hemisphere consonant before an apostrophe and a letter ("N'a").
    bool ScanPositionGeo(char16_t const *texte, std::size_t debut, std::size_t &indexFrontiere,
                         TableScanneur &table, bool drapeau);

    // Receives every form a scanner found; its result becomes the scanner's, and
    // true means the form was taken. depuisScanneur is true in the scanners' calls.
    virtual bool AjouteForme(_typForme forme, TableScanneur &table, std::size_t &indexFrontiere, bool drapeau,
                             bool depuisScanneur) = 0;

    // Whether formesTrouvees already holds the form: the same start, length and
    // category; for categ 1 a form at the same start, at least as long, of categ
    // 1 or 2 and with an empty contenu.
    bool FormeEstPresente(_typForme const &forme) const;
    // Puts indexFrontiere on the boundary just before the one at position, looking
    // only after the current one; unchanged when no boundary equals position.
    void AvanceIndexFrontiereJeton(std::size_t &indexFrontiere, std::size_t position) const;
    // One or two ASCII capitals followed by the end of the text or a space.
    static bool PeutEtreIdentificateur(char16_t const *texte);


    // Whether nombre, read from its start as a number written in groups of three
    // digits (separated by spaces, commas, full stops or apostrophes), is
    // recognised over exactly longueur code units. Then every comma and full stop
    // of nombre is removed, so that it reads as an integer; otherwise nombre is
    // left unchanged. Reads nothing past the string and allocates only to remove.
    static bool EstGrandNombre(nbk::ChaineN &nombre, std::size_t longueur);

    // Whether forme, found at position in texte, is an acceptable fraction or
    // interval: around its first separator, the left number (read after the
    // big-number test: leading digits after an optional sign) is smaller than the
    // right one, compared as signed numbers (so 5--3 is refused); a part too large
    // for 64 bits refuses the form; and forme does not follow a digit and a
    // decimal sign in texte. A position beyond texte gives false.
    bool FractionOuIntervalleEstValide(nbk::ChaineN const &forme, std::size_t position) const;

    // Counts into nombre the letters of texte from debut, stopping before limite,
    // at the first other unit or once m are counted; true when the count is n or m.
    bool VerifierExistenceEntreNEtMLettres(std::size_t debut, std::size_t n, std::size_t m, std::size_t limite,
                                           std::size_t &nombre) const;
    // For a minutes token ("45min", "7m.") after a blank at position: whether the
    // text before ends with an hours token ("10h", "10 hrs"). Otherwise: whether
    // forme holds "--" or "..".
    bool VerifierValiditayIdentificateur(nbk::ChaineN const &forme, std::size_t position) const;

    nbk::ChaineN texte;
    ListeFrontieres frontieres;
    bool accepteFormesEnTete = false;
    // Kept for the concrete detector; nothing here reads it.
    bool optionDetecteur = false;
    ListeFormes formesTrouvees;

private:
    // The units at debut, or null when debut is beyond the text; checks in debug
    // builds that the caller's pointer is the same.
    char16_t const *UnitesA(char16_t const *donne, std::size_t debut) const;
    bool Propose(std::size_t debut, std::size_t longueur, CategFS categ, int sousType, TableScanneur &table,
                 std::size_t &indexFrontiere, bool drapeau);
    // The longest match of a language at debut, read up to the end of the text
    // (limite as for Automate::PlusLongue); not found when debut is beyond the text.
    formes::Correspondance Cherche(formes::Automate const &langage, char16_t const *donne, std::size_t debut,
                                   std::size_t limite = formes::Automate::kSansLimite) const;
    // A match of a language at debut proposed as it stands, for the scanners that
    // check nothing around it.
    bool ProposeCorrespondance(formes::Automate const &langage, char16_t const *donne, std::size_t debut,
                               CategFS categ, int sousType, TableScanneur &table, std::size_t &indexFrontiere,
                               bool drapeau, std::size_t limite = formes::Automate::kSansLimite);
};
