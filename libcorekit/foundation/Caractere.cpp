/*
 * Classifies and converts single characters of a one-byte encoding whose codes above 0x7F follow
 * Mac Roman. Construit fills a 256-row table at compile time, and the methods read its columns
 * through Cl and Col: the class, the other case, the unaccented lowercase letter, the bracket or
 * quote role, and the diacritic. Some tests compare codes directly where the classes are too
 * coarse. The table is constant, so the methods share no mutable state.
 */
#include "libcorekit/foundation/Caractere.h"

#include <initializer_list>

namespace {

enum Colonne { kSubstitut = 0, kClasse = 1, kMinSansAccent = 2, kIntron = 3, kDiacritique = 4 };

// The methods test these values as bare numbers and ranges: below 5 is a letter, below 7 a letter
// or digit, 8 to 10 punctuation. Renumbering a class means changing those tests too.
enum Classe : unsigned char {
    kConsonneMin = 0,
    kVoyelleMin = 1,
    kConsonneMaj = 3,
    kVoyelleMaj = 4,
    kChiffre = 6,
    kPause = 8,
    kFinale = 9,
    kSymbole = 12,
    kBlanc = 16,
    kInvisible = 17,
};

struct Table {
    unsigned char t[256][5];
};

constexpr void Classe(Table &x, unsigned code, unsigned char classe)
{
    x.t[code][kClasse] = classe;
}

constexpr void Classes(Table &x, char const *codes, unsigned char classe)
{
    for (; *codes != 0; ++codes)
        Classe(x, static_cast<unsigned char>(*codes), classe);
}

// Both bounds are included.
constexpr void Plage(Table &x, unsigned debut, unsigned fin, unsigned char classe)
{
    for (unsigned c = debut; c <= fin; ++c)
        Classe(x, c, classe);
}

// One lowercase letter, its capital and the base letter of both.
struct Paire {
    unsigned char minuscule;
    unsigned char majuscule;
    // For the ligatures and for 0xBF this is the letter's own lowercase code, so removing accents
    // leaves them whole.
    unsigned char base;
    // 0 for none, 1 for an accent (the ring of 0x8C included), 2 for a diaeresis, 3 for a cedilla,
    // 4 for a tilde. AAccent, ATrema, ACedille and ATilde test for these numbers.
    unsigned char diacritique;
};

constexpr Paire kPaires[] = {
    {0x8A, 0x80, 'a', 2}, {0x8C, 0x81, 'a', 1}, {0x8D, 0x82, 'c', 3}, {0x8E, 0x83, 'e', 1}, {0x96, 0x84, 'n', 4},
    {0x9A, 0x85, 'o', 2}, {0x9F, 0x86, 'u', 2}, {0x87, 0xE7, 'a', 1}, {0x88, 0xCB, 'a', 1}, {0x89, 0xE5, 'a', 1},
    {0x8B, 0xCC, 'a', 4}, {0x8F, 0xE9, 'e', 1}, {0x90, 0xE6, 'e', 1}, {0x91, 0xE8, 'e', 2}, {0x92, 0xEA, 'i', 1},
    {0x93, 0xED, 'i', 1}, {0x94, 0xEB, 'i', 1}, {0x95, 0xEC, 'i', 2}, {0x97, 0xEE, 'o', 1}, {0x98, 0xF1, 'o', 1},
    {0x99, 0xEF, 'o', 1}, {0x9B, 0xCD, 'o', 4}, {0x9C, 0xF2, 'u', 1}, {0x9D, 0xF4, 'u', 1}, {0x9E, 0xF3, 'u', 1},
    {0xBE, 0xAE, 0xBE, 0}, {0xBF, 0xAF, 0xBF, 0}, {0xCF, 0xCE, 0xCF, 0}, {0xD8, 0xD9, 'y', 2},
};

// The order of steps matters: each row starts as a symbol that maps to itself, and later steps
// overwrite it, so a code that no step names stays a symbol. The intron and diacritic columns
// start at 0, meaning none.
constexpr Table Construit()
{
    Table x{};
    for (unsigned c = 0; c < 256; ++c) {
        x.t[c][kSubstitut] = static_cast<unsigned char>(c);
        x.t[c][kMinSansAccent] = static_cast<unsigned char>(c);
        x.t[c][kClasse] = kSymbole;
    }
    Classes(x, "bcdfghjklmnpqrstvwxz", kConsonneMin);
    Classes(x, "aeiouy", kVoyelleMin);
    Classes(x, "BCDFGHJKLMNPQRSTVWXZ", kConsonneMaj);
    Classes(x, "AEIOUY", kVoyelleMaj);
    // The substitute column swaps case both ways: 'a' gives 'A' and 'A' gives 'a'. Code that wants
    // one direction must check the class first, as DonneMajuscule does.
    for (unsigned c = 'a'; c <= 'z'; ++c) {
        x.t[c][kSubstitut] = static_cast<unsigned char>(c - 'a' + 'A');
        x.t[c - 'a' + 'A'][kSubstitut] = static_cast<unsigned char>(c);
        x.t[c - 'a' + 'A'][kMinSansAccent] = static_cast<unsigned char>(c);
    }
    Plage(x, '0', '9', kChiffre);
    // '[' and ']' are absent, so they stay symbols although they get an opening or closing role
    // below. '-' stays a symbol too, while the dashes 0xD0 and 0xD1 are pauses.
    Classes(x, "\"'(),:;{}", kPause);
    Plage(x, 0xD0, 0xD5, kPause);
    Classes(x, "!.?", kFinale);
    Classe(x, 0xC9, kFinale);

    // Each pair fills two rows. With {0x8E, 0x83, 'e', 1}, each code becomes the other's
    // substitute, both get the base 'e' and the mark 1, and the base makes both vowels.
    for (Paire const &p : kPaires) {
        bool const voyelle = p.base == 'a' || p.base == 'e' || p.base == 'i' || p.base == 'o' || p.base == 'u' ||
                             p.base == 'y' || p.base == 0xBE || p.base == 0xBF || p.base == 0xCF;
        Classe(x, p.minuscule, voyelle ? kVoyelleMin : kConsonneMin);
        Classe(x, p.majuscule, voyelle ? kVoyelleMaj : kConsonneMaj);
        x.t[p.minuscule][kSubstitut] = p.majuscule;
        x.t[p.majuscule][kSubstitut] = p.minuscule;
        x.t[p.minuscule][kMinSansAccent] = p.base;
        x.t[p.majuscule][kMinSansAccent] = p.base;
        x.t[p.minuscule][kDiacritique] = p.diacritique;
        x.t[p.majuscule][kDiacritique] = p.diacritique;
    }
    // Lowercase letters without a capital of their own: ß π ﬁ ﬂ.
    for (unsigned c : {0xA7u, 0xB9u, 0xDEu, 0xDFu})
        Classe(x, c, kConsonneMin);

    Classe(x, 0x05, kBlanc);
    Plage(x, 0x09, 0x0D, kBlanc);
    Classe(x, 0x11, kBlanc);
    Classe(x, 0x20, kBlanc);
    Classe(x, 0xCA, kBlanc);
    Plage(x, 0x00, 0x04, kInvisible);
    Plage(x, 0x06, 0x08, kInvisible);
    Plage(x, 0x0E, 0x10, kInvisible);
    Plage(x, 0x12, 0x1F, kInvisible);
    Classe(x, 0x7F, kInvisible);
    // Selects rows by class, so it must run after the blank and invisible classes are set. A tab,
    // for instance, gets a space as its substitute.
    for (unsigned c = 0; c < 256; ++c) {
        if (x.t[c][kClasse] == kBlanc || x.t[c][kClasse] == kInvisible) {
            x.t[c][kSubstitut] = 0x20;
            x.t[c][kMinSansAccent] = 0x20;
        }
    }

    for (unsigned c : {unsigned('('), unsigned('['), unsigned('{'), 0xC7u, 0xD2u, 0xD4u, 0xDCu})
        x.t[c][kIntron] = 1;
    for (unsigned c : {unsigned(')'), unsigned(']'), unsigned('}'), 0xC8u, 0xD3u, 0xD5u, 0xDDu})
        x.t[c][kIntron] = 2;
    // A straight quote opens and closes with the same code, hence a third value for an ambiguous
    // role.
    x.t['"'][kIntron] = 3;
    x.t['\''][kIntron] = 3;
    return x;
}

// Initialised at compile time, so it is ready even for code that runs while other static objects
// are being constructed.
constexpr Table extASCII = Construit();

// char may be signed: 0xCA would then be -54 and would index before the table.
inline unsigned Code(char c)
{
    return static_cast<unsigned char>(c);
}

inline unsigned char Col(char c, Colonne colonne)
{
    return extASCII.t[Code(c)][colonne];
}

inline unsigned char Cl(char c)
{
    return Col(c, kClasse);
}

// The terminating zero is not compared, so a zero character is never found.
inline bool Parmi(char c, char const *codes)
{
    for (; *codes != 0; ++codes)
        if (*codes == c)
            return true;
    return false;
}

} // namespace

InfoLigature const gInfosLigature[4] = {{static_cast<char>(0xCE), {'O', 'E', 0}},
                                        {static_cast<char>(0xCF), {'o', 'e', 0}},
                                        {static_cast<char>(0xAE), {'A', 'E', 0}},
                                        {static_cast<char>(0xBE), {'a', 'e', 0}}};
// Must equal the number of entries in the array above.
int const gNbInfosLigature = 4;

// These strings take several bytes per sign, so the one-byte tests below do not apply to them.
char const *const Caractere::FlecheEnBasArialUTF8 = "\u25BC";
char const *const Caractere::FlecheADroiteArialUTF8 = "\u25B6";
char const *const Caractere::SigneUnionArialUTF8 = "\u222A";
char const *const Caractere::SigneIntersectionArialUTF8 = "\u2229";
char const *const Caractere::SigneTriangleSymbolUTF8 = "\u25B2";
char const *const Caractere::SigneLosangePleinSymbolUTF8 = "\u2666";
char const *const Caractere::SigneLosangeVideSymbolUTF8 = "\u2662";
char const *const Caractere::BouletArialUTF8 = "\u25CF";
char const *const Caractere::LosangeArialUTF8 = "\u25C6";
char const *const Caractere::SigneFlecheDoubleBasSymbolUTF8 = "\u00DD";
char const *const Caractere::SigneFlecheDoubleHautSymbolUTF8 = "\u00DF";

unsigned char Caractere::DonneClasse(char c)
{
    return Cl(c);
}

char Caractere::DonneSubstitut(char c)
{
    return static_cast<char>(Col(c, kSubstitut));
}

// The class check keeps capitals from turning into lowercase and tabs from turning into spaces. A
// lowercase letter without a capital, such as 0xA7, is its own substitute and comes back
// unchanged.
char Caractere::DonneMajuscule(char c)
{
    unsigned char const k = Cl(c);
    return (k == 0 || k == 1 || k == 14) ? static_cast<char>(Col(c, kSubstitut)) : c;
}

char Caractere::DonneMinuscule(char c)
{
    unsigned char const k = Cl(c);
    return (k == 3 || k == 4 || k == 13) ? static_cast<char>(Col(c, kSubstitut)) : c;
}

// 0x83 and 'E' both give 'e', while 0xCE gives 0xCF, still a ligature. The condition leaves out
// blanks and invisible characters, whose entry in this column is a space, so they come back as
// they are.
char Caractere::DonneMinSansAccent(char c)
{
    unsigned char const k = Cl(c);
    return (ADiacritique(c) || k == 3 || k == 4 || k == 13) ? static_cast<char>(Col(c, kMinSansAccent)) : c;
}

// One character gives one character, so a converted text keeps its length and positions. 0x09,
// 0x0A and 0x0D become spaces; invisible characters pass through.
char Caractere::NormaliseBlancsEtPonct(char c)
{
    if (EstApostrophe(c))
        return '\'';
    if (EstBlanc(c))
        return ' ';
    if (EstTiretOuTDU(c))
        return '-';
    return c;
}

// True means that c is a ligature, not that its letters fitted. For 0xCE, capacity 1 writes only
// 'O', capacity 2 writes 'O' and 'E' without a terminating zero, and 3 adds the zero. When the
// result is false, destination is untouched.
bool Caractere::DecompositionLigature(char c, char *destination, std::size_t capacite)
{
    for (InfoLigature const &info : gInfosLigature) {
        if (info.ligature != c)
            continue;
        std::size_t i = 0;
        for (; i < capacite && info.decomposition[i] != 0; ++i)
            destination[i] = info.decomposition[i];
        if (i < capacite)
            destination[i] = 0;
        return true;
    }
    return false;
}

bool Caractere::EstLettre(char c) { return Cl(c) < 5; }
bool Caractere::EstAlphanumerique(char c) { return Cl(c) < 7; }
bool Caractere::EstChiffre(char c) { return Cl(c) == 6; }
bool Caractere::EstNumerique(char c) { return Cl(c) == 6; }
bool Caractere::EstMinuscule(char c)
{
    unsigned char const k = Cl(c);
    return k == 0 || k == 1 || k == 14;
}
bool Caractere::EstMajuscule(char c)
{
    unsigned char const k = Cl(c);
    return k == 3 || k == 4 || k == 13;
}
bool Caractere::EstMinusOuNum(char c)
{
    unsigned char const k = Cl(c);
    return k == 0 || k == 1 || k == 6 || k == 14;
}
bool Caractere::EstVoyelle(char c) { return Cl(c) == 1 || Cl(c) == 4; }
bool Caractere::EstVoyelleMinus(char c) { return Cl(c) == 1; }
bool Caractere::EstVoyelleOuH(char c) { return EstVoyelle(c) || c == 'H' || c == 'h'; }
bool Caractere::EstConsonne(char c) { return Cl(c) == 0 || Cl(c) == 3; }
bool Caractere::EstConsonneMinus(char c) { return Cl(c) == 0; }
bool Caractere::EstLettreSansAccent(char c) { return Cl(c) <= 4 && !ADiacritique(c); }
bool Caractere::EstLettreSansAccentOuChiffre(char c) { return Cl(c) <= 6 && !ADiacritique(c); }
// Compares the lowercase partner with the bare letter. For 0x83 they are 0x8E and 'e', so the
// result is true; for 'E' both are 'e', so it is false.
bool Caractere::EstMajusculeAccentuee(char c)
{
    return EstMajuscule(c) && Col(c, kSubstitut) != Col(c, kMinSansAccent);
}
bool Caractere::AAccent(char c) { return Col(c, kDiacritique) == 1; }
bool Caractere::ATrema(char c) { return Col(c, kDiacritique) == 2; }
bool Caractere::ACedille(char c) { return Col(c, kDiacritique) == 3; }
bool Caractere::ATilde(char c) { return Col(c, kDiacritique) == 4; }
bool Caractere::ADiacritique(char c) { return Col(c, kDiacritique) != 0; }
bool Caractere::EstLigature(char c) { return c == kAELig || c == kaeLig || c == kOELig || c == koeLig; }
bool Caractere::EstLettreFormantMotEliday(char c) { return Parmi(c, "CDJLMNSTcdjlmnst"); }
bool Caractere::EstBlanc(char c) { return Cl(c) == 16; }
bool Caractere::EstInvisible(char c) { return Cl(c) == 17; }
bool Caractere::EstTransparent(char c) { return Cl(c) == 16 || Cl(c) == 17; }
bool Caractere::EstEspace(char c) { return c == ' ' || Code(c) == 0xCA; }
bool Caractere::EstInsecable(char c) { return Code(c) == 0xCA; }
bool Caractere::EstEspaceOuTDU(char c) { return c == ' ' || c == '-'; }
bool Caractere::EstTiret(char c) { return Code(c) == 0xD0 || Code(c) == 0xD1; }
bool Caractere::EstTiretOuTDU(char c) { return c == '-' || EstTiret(c); }
// 0x0E counts as a return although its class is invisible, so EstBlanc is false for it. Tab is
// left out.
bool Caractere::EstReturn(char c) { return (Code(c) >= 0x0A && Code(c) <= 0x0E) || Code(c) == 0x11; }
bool Caractere::EstSaut(char c) { return Code(c) == 0x0C || Code(c) == 0x0E; }
bool Caractere::EstPause(char c) { return Cl(c) == 8; }
bool Caractere::EstDelimiteurStrict(char c) { return Cl(c) == 9; }
bool Caractere::EstDelimiteur(char c) { return Cl(c) == 9 || Code(c) == 0x09 || c == '|'; }
// Starting the range at 0x09 adds tab to the codes that EstReturn accepts.
bool Caractere::EstDelimiteurOuReturn(char c)
{
    return Cl(c) == 9 || (Code(c) >= 0x09 && Code(c) <= 0x0E) || Code(c) == 0x11 || c == '|';
}
bool Caractere::EstPonctuation(char c) { return Cl(c) >= 8 && Cl(c) <= 10; }
bool Caractere::EstPonctuationOuBlanc(char c) { return EstPonctuation(c) || Cl(c) == 16; }
bool Caractere::EstPonctuationOuEspace(char c) { return EstPonctuation(c) || c == ' '; }
// 0xAF, 0xB9 and 0xBF are classed as letters, so EstLettre and EstSymbole are both true for them.
bool Caractere::EstSymbole(char c)
{
    unsigned char const k = Cl(c);
    return k == 12 || k == 13 || k == 14 || Code(c) == 0xAF || Code(c) == 0xB9 || Code(c) == 0xBF;
}
bool Caractere::EstApostrophe(char c)
{
    unsigned const k = Code(c);
    return c == '\'' || c == '`' || k == 0xAB || k == 0xD4 || k == 0xD5;
}
bool Caractere::PeutEtreErreurDApostrophe(char c) { return c == ',' || Code(c) == 0xE2; }
bool Caractere::EstIntron(char c) { return Col(c, kIntron) != 0; }
bool Caractere::EstIntronOuvrant(char c) { return Col(c, kIntron) == 1; }
bool Caractere::EstIntronFermant(char c) { return Col(c, kIntron) == 2; }
bool Caractere::EstIntronAmbigu(char c) { return Col(c, kIntron) == 3; }
// Unlike EstIntronFermant, accepts the ambiguous straight quotes and leaves out 0xD5 and 0xDD.
bool Caractere::EstFermant(char c) { return Parmi(c, "\"')]}") || Code(c) == 0xC8 || Code(c) == 0xD3; }
bool Caractere::EstGuillemetDoubleFermant(char c) { return Code(c) == 0xC8; }
// '@' is refused, so this applies to the parts around it, not to a whole address.
bool Caractere::EstPermisDansAdrElect(char c)
{
    return (Cl(c) < 7 && !ADiacritique(c)) || Parmi(c, "%-._");
}
// '/' and ':' are refused, so a run of accepted characters stops at them.
bool Caractere::EstPermisDansFinURL(char c)
{
    return (Cl(c) < 7 && !ADiacritique(c)) || Parmi(c, "#%&-.=?_~");
}
// Works from its own code lists, not from the classes: '+' and '=' separate words, while '|', '@'
// and '_' do not.
bool Caractere::EstSeparateurDeMots(char c)
{
    unsigned const k = Code(c);
    if ((k >= 0x09 && k <= 0x0E) || k == 0x11 || k == 0x20)
        return true;
    if (k < 0x80)
        return Parmi(c, "!\"&'()*+,-./:;<=>?[\\]`{}");
    switch (k) {
    case 0xA8: case 0xAA: case 0xAB: case 0xC3: case 0xC7: case 0xC8: case 0xC9: case 0xCA:
    case 0xD0: case 0xD1: case 0xD2: case 0xD3: case 0xD4: case 0xD5: case 0xDC: case 0xDD:
    case 0xE2: case 0xE3:
        return true;
    default:
        return false;
    }
}
// The zero character is not a separator and so counts as part of a word; a scan of a
// zero-terminated string must test for the end itself.
bool Caractere::FaitPartieDUnMot(char c) { return !EstSeparateurDeMots(c); }
