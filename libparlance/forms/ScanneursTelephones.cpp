// Telephone numbers, European and North American: their languages as data for the
// shared engine, and the four scanners.

#include <array>
#include <string_view>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/forms/DetecteurDeFormes.h"
#include "libparlance/forms/LangagesNumeriques.h"

namespace formes {

namespace {

using F = Constructeur::Fragment;

// ---- European numbers ---------------------------------------------------------------------

namespace europe {

// The digits the literals name ("0", "1", "32", "33", "41", "800") each their own
// class, the others together; the capital O, which counts as a digit in most
// groups; each separator its own, so that a number can repeat one of them.
constexpr Classe k0 = 1, k1 = 2, k2 = 3, k3 = 4, k4 = 5, k8 = 6, kAutreChiffre = 7, kO = 8, kPlus = 9,
                 kParOuvrante = 10, kParFermante = 11, kCrochetOuvrant = 12, kCrochetFermant = 13, kMoins = 14,
                 kPoint = 15, kTiretDemi = 16, kTiretCadratin = 17, kEspace = 18, kBarre = 19, kAutre = 20;
constexpr Classes kD = Bit(k0) | Bit(k1) | Bit(k2) | Bit(k3) | Bit(k4) | Bit(k8) | Bit(kAutreChiffre);
// The groups built from this set accept "O" for zero, but the literals such as "0", "32" or "0800"
// do not, since their zero is the class k0 alone.
constexpr Classes kd = kD | Bit(kO);
// Used where a single digit stands in parentheses, or between spaces after 33, and zero would not
// do: "(1) 23 45 67 89" fits, "(0) 23 45 67 89" does not fit that shape.
constexpr Classes kn = kD & ~Bit(k0);
// The separators a number may repeat; kEspace stands for a run of spaces.
constexpr Classe kSeparateurs[] = {kMoins, kPoint, kTiretDemi, kTiretCadratin, kEspace};

// Fills the class table, hands it to the builder, then adds one shape after another with Accepte
// before Termine closes the language. Every shape carries the same label, 1, so a match does not
// tell which shape produced it.
Automate Construis()
{
    std::array<Classe, 256> t = TableClasses(kAutre);
    t[u'0'] = k0;
    t[u'1'] = k1;
    t[u'2'] = k2;
    t[u'3'] = k3;
    t[u'4'] = k4;
    t[u'8'] = k8;
    // No literal names these four digits, so one class is enough. A new literal with a 5, 6, 7 or
    // 9 would need a class of its own for that digit, otherwise the four could not be told apart.
    for (char16_t c : std::u16string_view(u"5679"))
        t[c] = kAutreChiffre;
    t[u'O'] = kO;
    t[u'+'] = kPlus;
    t[u'('] = kParOuvrante;
    t[u')'] = kParFermante;
    t[u'['] = kCrochetOuvrant;
    t[u']'] = kCrochetFermant;
    t[u'-'] = kMoins;
    t[u'.'] = kPoint;
    t[u' '] = kEspace;
    t[u'/'] = kBarre;
    // The two dashes lie above the 256 entries of the table, so they are given as ranges.
    Constructeur k(Classeur(t, {{0x2013, 0x2013, kTiretDemi}, {0x2014, 0x2014, kTiretCadratin}}, kAutre));
    auto un = [&](Classes c) { return k.Un(c); };
    auto texte = [&](std::u16string_view s) { return k.Texte(s); };
    auto d = [&] { return un(kd); };
    auto dd = [&] { return k.Suite({d(), d()}); };
    auto ddd = [&] { return k.Suite({d(), d(), d()}); };
    // Strict digits, without the capital O. Only the 0800 and 00 800 shapes at the end use these
    // two blocks.
    auto DD = [&] { return k.Suite({un(kD), un(kD)}); };
    auto DDD = [&] { return k.Suite({un(kD), un(kD), un(kD)}); };
    auto sp = [&] { return k.Plus(un(Bit(kEspace))); };
    auto sp0 = [&] { return k.Etoile(un(Bit(kEspace))); };
    auto point = [&] { return un(Bit(kPoint)); };
    // "(0)" or "[0]".
    auto zeroInterurbain = [&] {
        // The opening and closing marks go in pairs: "(0]" matches neither choice.
        return k.Choix({texte(u"(0)"), k.Suite({un(Bit(kCrochetOuvrant)), texte(u"0"), un(Bit(kCrochetFermant))})});
    };
    auto plusOptionnel = [&] { return k.Option(un(Bit(kPlus))); };

    // Each pass builds the whole set of shapes for one separator. That is how a repeated separator
    // is enforced: "12-34-56-78" matches in the pass for "-", while "12-34.56-78" matches in no
    // pass.
    for (Classe s : kSeparateurs) {
        bool const espaces = s == kEspace;
        // In the pass for spaces a separator is one or more of them, so the runs inside one number
        // may differ in length. The other separators are exactly one unit.
        auto sep = [&] { return espaces ? sp() : un(Bit(s)); };
        // The first separator may be a run of spaces whatever the others are.
        auto sep1 = [&] { return espaces ? sp() : k.Choix({un(Bit(s)), sp()}); };
        // After an area code: also a solidus with optional spaces around it.
        auto sep2 = [&] { return k.Choix({sep1(), k.Suite({sp0(), un(Bit(kBarre)), sp0()})}); };
        // sep dd, n times.
        auto paires = [&](int n) {
            // The first pair is made outside the loop, so n must be at least 1. In the pass for
            // "-", paires(3) reads "-34-56-78".
            F r = k.Suite({sep(), dd()});
            for (int i = 1; i < n; ++i)
                r = k.Suite({r, sep(), dd()});
            return r;
        };
        // The shapes differ in how the leading digits are grouped and in which separator may
        // follow them. For example "01 23-45-67-89" fits the second shape in the pass for "-",
        // because sep1 also takes spaces, and "02/123.45.67" fits the third in the pass for ".",
        // because sep2 also takes a solidus. The pairs that follow keep to the separator of the
        // pass.
        F const parSeparateur[] = {
            k.Suite({dd(), paires(3)}),
            k.Suite({k.Option(k.Suite({un(Bit(kPlus)), sp0()})), un(Bit(k0) | Bit(k1)), un(kD), sep1(), dd(),
                     paires(3)}),
            k.Suite({texte(u"0"), d(), sep2(), ddd(), paires(2)}),
            k.Suite({texte(u"0"), dd(), sep2(), dd(), paires(2)}),
            k.Suite({texte(u"0"), dd(), sep2(), ddd(), paires(2)}),
            k.Suite({texte(u"0"), d(), d(), d(), d(), paires(2)}),
            k.Suite({texte(u"0"), d(), d(), d(), d(), d(), paires(2)}),
            k.Suite({texte(u"0"), sp0(), texte(u"8"), dd(), paires(3)}),
            k.Suite({texte(u"(0"), d(), texte(u")"), sp0(), ddd(), paires(2)}),
            k.Suite({texte(u"(0"), dd(), texte(u")"), sp0(), ddd(), paires(2)}),
            k.Suite({texte(u"(0"), dd(), texte(u")"), sp0(), dd(), paires(2)}),
            k.Suite({texte(u"("), un(kn), texte(u")"), sp0(), dd(), paires(3)}),
            k.Suite({texte(u"(33)"), sp0(), texte(u"("), un(kn), texte(u")"), sp0(), dd(), paires(3)}),
            k.Suite({plusOptionnel(), texte(u"32"), sp0(), zeroInterurbain(), sp0(), d(), sep1(), ddd(), paires(2)}),
            k.Suite({plusOptionnel(), texte(u"32"), sp0(), zeroInterurbain(), sp0(), dd(), sep1(), dd(), paires(2)}),
            k.Suite({plusOptionnel(), texte(u"32"), sp0(), d(), sep(), ddd(), paires(2)}),
            k.Suite({plusOptionnel(), texte(u"32"), sp0(), dd(), paires(3)}),
            k.Suite({plusOptionnel(), texte(u"33"), sp0(), zeroInterurbain(), sp0(), d(), paires(4)}),
            k.Suite({plusOptionnel(), texte(u"33"), sp(), un(kn), sp(), dd(), paires(3)}),
            k.Suite({plusOptionnel(), texte(u"41"), sp0(), zeroInterurbain(), sp0(), dd(), sep(), ddd(), paires(2)}),
            k.Suite({plusOptionnel(), texte(u"41"), sp0(), dd(), sep(), ddd(), paires(2)}),
        };
        for (F const &f : parSeparateur)
            k.Accepte(f, {1});
    }
    // Full stops throughout, with up to two more pairs.
    auto pointsApres = [&](F tete) {
        auto paire = [&] { return k.Suite({point(), dd()}); };
        return k.Suite({tete, point(), ddd(), paire(), paire(), k.Option(k.Suite({paire(), k.Option(paire())}))});
    };
    k.Accepte(pointsApres(k.Suite({texte(u"0"), d()})), {1});
    k.Accepte(pointsApres(k.Suite({texte(u"0"), dd()})), {1});
    // Digits 0 to 9 and runs of spaces only.
    k.Accepte(k.Suite({texte(u"0800"), sp(), DDD(), sp(), DDD()}), {1});
    k.Accepte(k.Suite({texte(u"0800"), sp(), DD(), sp(), DDD()}), {1});
    // The prefix is split by spaces here, as in "00 800 12 34 56 78"; the two shapes above need
    // "0800" in one piece.
    k.Accepte(k.Suite({texte(u"00"), sp(), texte(u"800"), sp(), DD(), sp(), DD(), sp(), DD(), sp(), DD()}), {1});
    return k.Termine();
}

} // namespace europe

// ---- North American numbers in digits -----------------------------------------------------

namespace amerique {

// The digit 1 has its own class because the country prefix names it. These numbers hold only for
// the classifier built in this namespace: k1 is 1 here and 2 in the European one.
constexpr Classe k1 = 1, kChiffre = 2, kPlus = 3, kParOuvrante = 4, kParFermante = 5, kMoins = 6, kPoint = 7,
                 kTraitInsecable = 8, kTiretDemi = 9, kTiretCadratin = 10, kEspace = 11, kAutre = 12;
constexpr Classes kD = Bit(k1) | Bit(kChiffre);
// Marks that count as one joining unit, the full stop among them. The space is left out because it
// is matched as a run.
constexpr Classes kTiret = Bit(kMoins) | Bit(kPoint) | Bit(kTraitInsecable) | Bit(kTiretDemi) | Bit(kTiretCadratin);

// The separators are chosen independently here, so "212-555.1234" is accepted, unlike in the
// European language, where a number keeps to one separator after its first groups. The labels 1 to
// 6 number the shapes.
Automate Construis()
{
    std::array<Classe, 256> t = TableClasses(kAutre);
    t[u'1'] = k1;
    for (char16_t c : std::u16string_view(u"023456789"))
        t[c] = kChiffre;
    t[u'+'] = kPlus;
    t[u'('] = kParOuvrante;
    t[u')'] = kParFermante;
    t[u'-'] = kMoins;
    t[u'.'] = kPoint;
    t[u' '] = kEspace;
    Constructeur k(Classeur(
        t, {{0x2011, 0x2011, kTraitInsecable}, {0x2013, 0x2013, kTiretDemi}, {0x2014, 0x2014, kTiretCadratin}},
        kAutre));
    auto un = [&](Classes c) { return k.Un(c); };
    auto chiffres = [&](int n) {
        // The first digit is made before the loop, so n must be at least 1.
        F r = un(kD);
        for (int i = 1; i < n; ++i)
            r = k.Suite({r, un(kD)});
        return r;
    };
    auto sp = [&] { return k.Plus(un(Bit(kEspace))); };
    auto sp0 = [&] { return k.Etoile(un(Bit(kEspace))); };
    auto tiret = [&] { return un(kTiret); };
    // Each separator chosen by itself.
    auto sep = [&] { return k.Choix({tiret(), sp()}); };
    auto queue = [&] {
        // What may follow the first three digits: "-1234" completes a seven-digit number,
        // "-555-1234" a ten-digit one, and "555-1234" a ten-digit one whose area code is glued to
        // the next group.
        return k.Choix({k.Suite({sep(), chiffres(4)}), k.Suite({sep(), chiffres(3), sep(), chiffres(4)}),
                        k.Suite({chiffres(3), sep(), chiffres(4)})});
    };
    // The separator after the closing parenthesis may be missing, but the one before the last four
    // digits may not: "(212)555-1234" fits, "(212)5551234" does not fit this block.
    auto queueParentheses = [&] { return k.Suite({k.Option(sep()), chiffres(3), sep(), chiffres(4)}); };
    auto indicatif = [&] {
        // The plus sign goes directly before the 1, inside the parentheses if there are any:
        // "(+1)" fits, "+(1)" does not.
        return k.Choix({k.Texte(u"1"), k.Texte(u"+1"), k.Texte(u"(1)"), k.Texte(u"(+1)")});
    };
    auto paires = [&] {
        // Eight digits in four pairs, each with at least one space before it, so this block
        // follows a prefix directly and needs no separator of its own. Dashes and full stops do
        // not fit.
        return k.Suite({sp(), chiffres(2), sp(), chiffres(2), sp(), chiffres(2), sp(), chiffres(2)});
    };
    auto regionParentheses = [&] { return k.Suite({k.Texte(u"("), chiffres(3), k.Texte(u")")}); };

    k.Accepte(k.Suite({chiffres(3), queue()}), {1});
    // The second choice takes seven digits in one piece, as in "(212) 5551234". Only spaces, or
    // nothing, may stand before them.
    k.Accepte(k.Suite({regionParentheses(), k.Choix({queueParentheses(), k.Suite({sp0(), chiffres(7)})})}), {2});
    k.Accepte(k.Suite({indicatif(), sep(), chiffres(3), queue()}), {3});
    k.Accepte(k.Suite({indicatif(), sep(), regionParentheses(), queueParentheses()}), {4});
    k.Accepte(k.Suite({indicatif(), paires()}), {5});
    // A shape apart, because the prefixes of indicatif leave no room between the sign and the
    // digit: "+ 1 12 34 56 78".
    k.Accepte(k.Suite({k.Texte(u"+"), sp(), k.Texte(u"1"), paires()}), {6});
    return k.Termine();
}

} // namespace amerique

// ---- North American numbers spelled with capitals ---------------------------------------

namespace lettres {

constexpr Classe k1 = 1, kChiffre = 2, kLettre = 3, kMoins = 4, kPoint = 5, kEspace = 6, kTiretDemi = 7,
                 kTiretCadratin = 8, kParOuvrante = 9, kParFermante = 10, kAutre = 11;
constexpr Classes kD = Bit(k1) | Bit(kChiffre);

// Both languages of this namespace use this classifier, so the class numbers in Blocs mean the
// same in each.
Classeur FaisClasseur()
{
    std::array<Classe, 256> t = TableClasses(kAutre);
    t[u'1'] = k1;
    for (char16_t c : std::u16string_view(u"023456789"))
        t[c] = kChiffre;
    // Capitals only; a small letter falls into kAutre and ends a possible match.
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        t[c] = kLettre;
    t[u'-'] = kMoins;
    t[u'.'] = kPoint;
    t[u' '] = kEspace;
    t[u'('] = kParOuvrante;
    t[u')'] = kParFermante;
    return Classeur(t, {{0x2013, 0x2013, kTiretDemi}, {0x2014, 0x2014, kTiretCadratin}}, kAutre);
}

// Holds a reference to the builder and adds its fragments there, so the builder must be declared
// first and live as long as the blocks are used.
struct Blocs {
    Constructeur &k;
    F Repete(Classes c, int n)
    {
        F r = k.Un(c);
        for (int i = 1; i < n; ++i)
            r = k.Suite({r, k.Un(c)});
        return r;
    }
    F D(int n) { return Repete(kD, n); }
    F L(int n) { return Repete(Bit(kLettre), n); }
    // Only the plain hyphen joins the pieces of a local number, even when the separators around
    // the area code are full stops or long dashes.
    F Trait() { return k.Un(Bit(kMoins)); }
    // Letters that end the local number, and an optional eighth.
    F LFin(int n) { return k.Suite({L(n), k.Option(L(1))}); }
    // The seven characters of the local number, digits and capitals joined by "-".
    F Local()
    {
        // The choices split seven characters between digits and letters: "GO-4-HELP" is two
        // letters, one digit and four letters. Those that end in letters take an eighth character,
        // so "FLOWERSS" fits too, while those that end in digits stop at seven. There is no choice
        // made of digits alone.
        return k.Choix({
            k.Suite({D(1), Trait(), LFin(6)}),
            k.Suite({D(2), Trait(), LFin(5)}),
            k.Suite({D(3), Trait(), LFin(4)}),
            k.Suite({L(1), Trait(), D(1), Trait(), LFin(5)}),
            k.Suite({L(2), Trait(), D(1), Trait(), LFin(4)}),
            k.Suite({L(3), Trait(), D(1), Trait(), LFin(3)}),
            k.Suite({L(3), Trait(), D(4)}),
            k.Suite({L(4), Trait(), D(1), Trait(), LFin(2)}),
            k.Suite({L(4), Trait(), D(3)}),
            k.Suite({L(5), Trait(), D(1), Trait(), LFin(1)}),
            k.Suite({L(5), Trait(), D(2)}),
            k.Suite({L(6), Trait(), D(1)}),
            LFin(7),
        });
    }
};

Automate ConstruisFormat()
{
    Constructeur k(FaisClasseur());
    Blocs b{k};
    auto sp = [&] { return k.Plus(k.Un(Bit(kEspace))); };
    // A set of units, not of runs, so exactly one separator stands here: "800 555-HELP" fits, but
    // with two spaces after 800 it does not.
    Classes const unSeparateur = Bit(kMoins) | Bit(kPoint) | Bit(kEspace) | Bit(kTiretDemi) | Bit(kTiretCadratin);
    k.Accepte(k.Suite({b.D(3), k.Un(unSeparateur), b.D(3), b.Trait(), b.LFin(4)}), {1});
    // The same separator at both places (runs of spaces may differ in length).
    for (Classe s : {kMoins, kPoint, kTiretDemi, kTiretCadratin, kEspace}) {
        auto sep = [&] { return s == kEspace ? sp() : k.Un(Bit(s)); };
        // Both calls of sep use the s of this pass, so "1-800-FLOWERS" and "1.800.FLOWERS" match
        // and "1-800.FLOWERS" does not.
        k.Accepte(k.Suite({k.Un(Bit(k1)), sep(), b.D(3), sep(), b.Local()}), {2});
    }
    // With the area code in parentheses only spaces separate, and they are required on both sides:
    // "1 (800) FLOWERS".
    k.Accepte(k.Suite({k.Un(Bit(k1)), sp(), k.Un(Bit(kParOuvrante)), b.D(3), k.Un(Bit(kParFermante)), sp(), b.Local()}),
              {3});
    return k.Termine();
}

// The short form without an area code, such as "555-HELP". It is a language of its own, not one
// more shape of ConstruisFormat, so that its scanner can be called separately.
Automate ConstruisChiffreLettre()
{
    Constructeur k(FaisClasseur());
    Blocs b{k};
    k.Accepte(k.Suite({b.D(3), b.Trait(), b.LFin(4)}), {1});
    return k.Termine();
}

} // namespace lettres

} // namespace

// The build function is a template argument, so each of the four languages has its own
// instantiation. The scanners receive a const reference and cannot change the language.
Automate const &AutomateTelEurope() { return ConstruitUneFois<europe::Construis>(); }
Automate const &AutomateTelAmerique() { return ConstruitUneFois<amerique::Construis>(); }
Automate const &AutomateTelLettres() { return ConstruitUneFois<lettres::ConstruisFormat>(); }
Automate const &AutomateTelChiffreLettre() { return ConstruitUneFois<lettres::ConstruisChiffreLettre>(); }

} // namespace formes

// ---- Scanners -------------------------------------------------------------------------------

bool DetecteurFormesSpeciales::ScanTelNumerosEurope(char16_t const *t, std::size_t debut,
                                                    std::size_t &indexFrontiere, TableScanneur &table, bool drapeau)
{
    // The neighbours of the match are not examined here, in contrast to ScanNoTelAmerique.
    return ProposeCorrespondance(formes::AutomateTelEurope(), t, debut, kCategFSTelephone, -1, table, indexFrontiere, drapeau);
}

bool DetecteurFormesSpeciales::ScanNoTelAmerique(char16_t const *t, std::size_t debut, std::size_t &indexFrontiere,
                                                 TableScanneur &table, bool drapeau)
{
    formes::Correspondance const c = Cherche(formes::AutomateTelAmerique(), t, debut);
    if (!c.trouvee)
        return false;
    std::size_t const n = texte.Longueur();
    // A dash and a digit after the number, or a digit and a dash before it: the
    // number is a piece of a longer run (212-555-1234-56), not a number of its own.
    // Two units after the match are enough to hold the dash and the digit.
    std::size_t const fin = debut + c.longueur;
    // The bound covers both reads. In "212-555-1234-56" the match has 12 units, so fin is 12, the
    // dash is at 12 and the digit at 13, and the number is refused. With only a dash after it, fin
    // + 1 equals n and the number is kept.
    if (fin + 1 < n && UniCaractere::EstTiretOuTDU(texte[fin]) && UniCaractere::EstChiffre(texte[fin + 1]))
        return false;
    // Requiring a start of at least 2 keeps the unsigned subtractions from wrapping. In
    // "56-212-555-1234" a match starting at 3 sees the dash at 2 and the digit at 1, and is
    // refused.
    if (debut >= 2 && UniCaractere::EstTiretOuTDU(texte[debut - 1]) && UniCaractere::EstChiffre(texte[debut - 2]))
        return false;
    return Propose(debut, c.longueur, kCategFSTelephone, -1, table, indexFrontiere, drapeau);
}

bool DetecteurFormesSpeciales::ScanNoTelFormatNordAmericain(char16_t const *t, std::size_t debut,
                                                            std::size_t &indexFrontiere, TableScanneur &table,
                                                            bool drapeau)
{
    return ProposeCorrespondance(formes::AutomateTelLettres(), t, debut, kCategFSTelephone, -1, table, indexFrontiere, drapeau);
}

bool DetecteurFormesSpeciales::ScanNoTelChiffreLettreRestrictif(char16_t const *t, std::size_t debut,
                                                                std::size_t &indexFrontiere, TableScanneur &table,
                                                                bool drapeau)
{
    return ProposeCorrespondance(formes::AutomateTelChiffreLettre(), t, debut, kCategFSTelephone, -1, table, indexFrontiere, drapeau);
}
