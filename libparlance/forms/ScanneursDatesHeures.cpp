// Dates and times: their languages as data for the shared engine, and the four
// scanners with the checks they make after a match.

#include <array>
#include <string_view>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/forms/DetecteurDeFormes.h"
#include "libparlance/forms/LangagesNumeriques.h"

namespace formes {

namespace {

using F = Constructeur::Fragment;

// ---- Digits -----------------------------------------------------------------------------

// The digits as the bounds of days, months, hours and minutes need them: one class
// per digit 0 to 5, 6 to 9 together. Dates and times number them alike and give
// their other units the classes after these.
namespace chiffres {

constexpr Classe k0 = 1, k1 = 2, k2 = 3, k3 = 4, k4 = 5, k5 = 6, k69 = 7;
constexpr Classes kChiffre = Bit(k0) | Bit(k1) | Bit(k2) | Bit(k3) | Bit(k4) | Bit(k5) | Bit(k69);
constexpr Classes k0a5 = kChiffre & ~Bit(k69);

std::array<Classe, 256> TableAvecChiffres(Classe autre)
{
    std::array<Classe, 256> t = TableClasses(autre);
    t[u'0'] = k0;
    t[u'1'] = k1;
    t[u'2'] = k2;
    t[u'3'] = k3;
    t[u'4'] = k4;
    t[u'5'] = k5;
    for (char16_t c = u'6'; c <= u'9'; ++c)
        t[c] = k69;
    return t;
}

// 0 to 9, 00 to 19, 20 to 24.
F Heure(Constructeur &k)
{
    return k.Choix({k.Un(kChiffre), k.Suite({k.Un(Bit(k0) | Bit(k1)), k.Un(kChiffre)}),
                    k.Suite({k.Un(Bit(k2)), k.Un(Bit(k0) | Bit(k1) | Bit(k2) | Bit(k3) | Bit(k4))})});
}

// 00 to 59.
F Minute2(Constructeur &k)
{
    return k.Suite({k.Un(k0a5), k.Un(kChiffre)});
}

// A two-digit minute or one digit: 9h60 has the minute 6.
F Minute(Constructeur &k)
{
    return k.Choix({Minute2(k), k.Un(kChiffre)});
}

} // namespace chiffres

// ---- Dates ------------------------------------------------------------------------------

namespace date {

using namespace chiffres;

// The five separators each their own class, so that a shape can repeat one of them.
constexpr Classe kMoins = 8, kBarre = 9, kPoint = 10, kTiretDemi = 11, kTiretCadratin = 12, kDeuxPoints = 13,
                 kEspace = 14, kAutre = 15;
constexpr Classes k1a9 = kChiffre & ~Bit(k0);
constexpr Classe kSeparateurs[] = {kMoins, kBarre, kPoint, kTiretDemi, kTiretCadratin};

Automate Construis()
{
    std::array<Classe, 256> t = TableAvecChiffres(kAutre);
    t[u'-'] = kMoins;
    t[u'/'] = kBarre;
    t[u'.'] = kPoint;
    t[u':'] = kDeuxPoints;
    t[u' '] = kEspace;
    Constructeur k(Classeur(t, {{0x2013, 0x2013, kTiretDemi}, {0x2014, 0x2014, kTiretCadratin}}, kAutre));
    auto un = [&](Classes c) { return k.Un(c); };
    auto chiffre = [&] { return un(kChiffre); };
    // 1 to 9, 01 to 31.
    auto jour = [&] {
        return k.Choix({un(k1a9), k.Suite({un(Bit(k0)), un(k1a9)}), k.Suite({un(Bit(k1) | Bit(k2)), chiffre()}),
                        k.Suite({un(Bit(k3)), un(Bit(k0) | Bit(k1))})});
    };
    // 1 to 9, 01 to 12.
    auto mois = [&] {
        return k.Choix(
            {un(k1a9), k.Suite({un(Bit(k0)), un(k1a9)}), k.Suite({un(Bit(k1)), un(Bit(k0) | Bit(k1) | Bit(k2))})});
    };
    // 2 or 4 digits.
    auto annee = [&] {
        return k.Choix({k.Suite({chiffre(), chiffre()}), k.Suite({chiffre(), chiffre(), chiffre(), chiffre()})});
    };
    // 0 to 9, 00 to 24; a colon; 0 to 9, 00 to 59.
    auto temps = [&] { return k.Suite({Heure(k), un(Bit(kDeuxPoints)), Minute(k)}); };
    auto espaces = [&] { return k.Plus(un(Bit(kEspace))); };
    auto deuxPoints = [&] { return un(Bit(kDeuxPoints)); };

    for (Classe s : kSeparateurs) {
        auto sep = [&] { return un(Bit(s)); };
        k.Accepte(k.Suite({jour(), sep(), mois(), sep(), annee(), k.Option(k.Suite({sep(), temps()}))}), {1, 11});
        k.Accepte(k.Suite({mois(), sep(), jour(), sep(), annee()}), {2, 11});
        k.Accepte(k.Suite({annee(), sep(), mois(), sep(), jour(), k.Option(k.Suite({sep(), temps()}))}), {3, 11});
    }
    k.Accepte(k.Suite({jour(), deuxPoints(), mois(), deuxPoints(), annee()}), {4, 11});
    k.Accepte(k.Suite({annee(), deuxPoints(), mois(), deuxPoints(), jour()}), {5, 11});
    k.Accepte(k.Suite({jour(), espaces(), mois(), espaces(), annee(), espaces(), temps()}), {6, 11});
    k.Accepte(k.Suite({annee(), espaces(), mois(), espaces(), jour(), espaces(), temps()}), {7, 11});
    return k.Termine();
}

} // namespace date

// ---- Times ------------------------------------------------------------------------------

namespace heure {

using namespace chiffres;

// Each letter of the words and markers its own class (they are compared by exact
// code unit).
constexpr Classe kDeuxPoints = 8, kPoint = 9, kVirgule = 10,
                 kEspace = 11, ka = 12, kA = 13, kp = 14, kP = 15, km = 16, kM = 17, kh = 18, kH = 19, kr = 20,
                 ke = 21, ks = 22, kn = 23, ki = 24, kc = 25, kAutre = 26;
constexpr std::u16string_view kMotsHeure[] = {u"h", u"hr", u"hre", u"hres", u"hrs", u"H"};
constexpr std::u16string_view kMotsMinutes[] = {u"m", u"mn", u"min"};
constexpr std::u16string_view kMotsMinutesLongs[] = {u"mn", u"min"};
constexpr std::u16string_view kMotsSecondes[] = {u"s", u"s.", u"sec", u"sec."};

Classeur FaisClasseur()
{
    std::array<Classe, 256> t = TableAvecChiffres(kAutre);
    t[u':'] = kDeuxPoints;
    t[u'.'] = kPoint;
    t[u','] = kVirgule;
    t[u' '] = kEspace;
    t[u'a'] = ka;
    t[u'A'] = kA;
    t[u'p'] = kp;
    t[u'P'] = kP;
    t[u'm'] = km;
    t[u'M'] = kM;
    t[u'h'] = kh;
    t[u'H'] = kH;
    t[u'r'] = kr;
    t[u'e'] = ke;
    t[u's'] = ks;
    t[u'n'] = kn;
    t[u'i'] = ki;
    t[u'c'] = kc;
    return Classeur(t, {}, kAutre);
}

// The blocks of every time language.
struct Blocs {
    Constructeur &k;
    F Un(Classes c) { return k.Un(c); }
    F Chiffre() { return Un(kChiffre); }
    F Heure() { return chiffres::Heure(k); }
    F Minute2() { return chiffres::Minute2(k); }
    F Minute() { return chiffres::Minute(k); }
    F Espaces() { return k.Etoile(Un(Bit(kEspace))); }
    F EspacesPlus() { return k.Plus(Un(Bit(kEspace))); }
    F Point() { return Un(Bit(kPoint)); }
    F DeuxPoints() { return Un(Bit(kDeuxPoints)); }
    // am, a.m, a.m., PM, p.M. ...
    F Marque()
    {
        Classes const m = Bit(km) | Bit(kM);
        return k.Suite({Un(Bit(ka) | Bit(kA) | Bit(kp) | Bit(kP)),
                        k.Choix({Un(m), k.Suite({Point(), Un(m), k.Option(Point())})})});
    }
    F MotHeure() { return k.Mots(kMotsHeure); }
    F MotMinutes() { return k.Suite({k.Mots(kMotsMinutes), k.Option(Point())}); }
    F MotSecondes() { return k.Mots(kMotsSecondes); }
    F LettreM() { return Un(Bit(km)); }
};

Automate ConstruisHeure()
{
    Constructeur k(FaisClasseur());
    Blocs b{k};
    auto marqueFinale = [&] { return k.Option(k.Suite({b.Espaces(), b.Marque()})); };
    auto secondesFinales = [&] { return k.Option(k.Suite({b.Espaces(), b.MotSecondes()})); };
    auto heureMot = [&] { return k.Suite({b.Heure(), b.Espaces(), b.MotHeure()}); };

    k.Accepte(heureMot(), {1, 3, 1});
    k.Accepte(k.Suite({heureMot(), b.Espaces(), b.Minute(), marqueFinale()}), {2, 3});
    k.Accepte(k.Suite({heureMot(), b.Espaces(), b.Marque()}), {3, 3});
    k.Accepte(k.Suite({b.Heure(), b.Espaces(), b.Marque()}), {4, 3});
    k.Accepte(k.Suite({b.Heure(), b.Espaces(), b.DeuxPoints(), b.Espaces(), b.Minute2(), b.Espaces(), b.Marque()}),
              {5, 3});
    k.Accepte(k.Suite({b.Heure(), b.DeuxPoints(), b.Minute2(), b.Espaces(), b.MotHeure()}), {6, 3});
    k.Accepte(k.Suite({b.Heure(), b.Espaces(), b.Point(), b.Espaces(), b.Minute2(), b.Espaces(), b.Marque()}),
              {7, 3});
    k.Accepte(k.Suite({heureMot(), b.Espaces(), b.Minute(), b.Espaces(), b.MotMinutes(),
                       k.Option(k.Suite({b.Espaces(), b.Minute(), secondesFinales()})), marqueFinale()}),
              {8, 4});
    k.Accepte(k.Suite({b.Minute(), b.Espaces(), k.Mots(kMotsMinutesLongs), k.Option(b.Point()), b.Espaces(),
                       b.Minute(), secondesFinales()}),
              {9, 5});
    k.Accepte(k.Suite({b.Minute(), b.Espaces(), b.LettreM(),
                       k.Choix({b.EspacesPlus(), k.Suite({b.Point(), b.EspacesPlus()})}), b.Minute(),
                       secondesFinales()}),
              {10, 5});
    k.Accepte(k.Suite({b.Minute(), b.LettreM(), k.Option(b.Point()), b.Minute2(), k.Option(b.MotSecondes())}),
              {11, 5});
    k.Accepte(k.Suite({b.Minute(), b.LettreM(), k.Option(b.Point()), b.Chiffre(), b.MotSecondes()}), {12, 5});
    k.Accepte(k.Suite({b.Heure(), b.DeuxPoints(), b.Minute2(), b.DeuxPoints(), b.Minute2(), b.Un(Bit(kVirgule)),
                       b.Chiffre(), b.Chiffre(), b.Espaces(), b.Marque()}),
              {13, -1});
    return k.Termine();
}

Automate ConstruisHHMM()
{
    Constructeur k(FaisClasseur());
    Blocs b{k};
    k.Accepte(k.Suite({b.Heure(), b.DeuxPoints(), b.Minute2()}), {1, 3});
    return k.Termine();
}

Automate ConstruisHHMMSS()
{
    Constructeur k(FaisClasseur());
    Blocs b{k};
    k.Accepte(k.Suite({b.Heure(), b.Espaces(), b.DeuxPoints(), b.Espaces(), b.Minute2(), b.Espaces(), b.DeuxPoints(),
                       b.Espaces(), b.Minute2(), k.Option(k.Suite({b.Espaces(), b.MotSecondes()}))}),
              {1, 4});
    return k.Termine();
}

} // namespace heure

} // namespace

Automate const &AutomateDate() { return ConstruitUneFois<date::Construis>(); }
Automate const &AutomateHeure() { return ConstruitUneFois<heure::ConstruisHeure>(); }
Automate const &AutomateHeureHHMM() { return ConstruitUneFois<heure::ConstruisHHMM>(); }
Automate const &AutomateHeureHHMMSS() { return ConstruitUneFois<heure::ConstruisHHMMSS>(); }

} // namespace formes

// ---- Scanners -------------------------------------------------------------------------------

namespace {

bool EstChiffreASCII(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool Est1a9(char16_t c)
{
    return c >= u'1' && c <= u'9';
}

// Whether a date that starts with the units c(0), c(1), ... is written with full
// stops in a way a decimal number could be (12.05.2020, 5.12.09, 1.1.2020). Only
// dates with a full stop among their first units can be refused; a date with a
// four-digit year first, or whose third group starts with 0 after two groups of
// two digits (05.12.09), passes.
template <typename Unite>
bool DateAPointsRefusee(Unite c)
{
    if (!EstChiffreASCII(c(0)))
        return false;
    if (Est1a9(c(0)) && c(1) == u'.') {
        std::size_t second = 0;
        if (EstChiffreASCII(c(2)) && c(3) == u'.')
            second = 3;
        else if (EstChiffreASCII(c(2)) && EstChiffreASCII(c(3)) && c(4) == u'.')
            second = 4;
        return second != 0 && EstChiffreASCII(c(second + 1));
    }
    std::size_t p;
    if (c(0) == u'0' && c(1) == u'.')
        p = 1;
    else if (EstChiffreASCII(c(1)) && c(2) == u'.')
        p = 2;
    else
        return false;
    char16_t const u = c(p + 1);
    char16_t const v = c(p + 2);
    if (u == u'0' || Est1a9(u)) {
        if (v == u'.')
            return u == u'0' ? Est1a9(c(p + 3)) : EstChiffreASCII(c(p + 3));
        if (EstChiffreASCII(v) && c(p + 3) == u'.')
            return Est1a9(c(p + 4));
    }
    return false;
}

// Whether a minutes-and-seconds piece written with the bare word "m" lacks its
// seconds word: it ends with a digit, its only letter is "m", and that "m" is
// neither first nor last (5m30, 5 m. 30). Such a piece reads as a measure in
// metres. Read on the units, so that the check builds no string.
bool MinutesSecondesRefusees(std::u16string_view morceau)
{
    if (morceau.empty() || !UniCaractere::EstChiffre(morceau.back()))
        return false;
    std::size_t lettres = 0;
    for (char16_t u : morceau)
        if (UniCaractere::EstLettre(u))
            ++lettres;
    std::size_t const m = morceau.find(u'm');
    return lettres == 1 && m != std::u16string_view::npos && m != 0 && m < morceau.size() - 1;
}

} // namespace

bool DetecteurFormesSpeciales::ScanDate(char16_t const *t, std::size_t debut, std::size_t &indexFrontiere,
                                        TableScanneur &table, bool drapeau)
{
    formes::Correspondance const c = Cherche(formes::AutomateDate(), t, debut);
    if (!c.trouvee)
        return false;
    char16_t const *p = UnitesA(t, debut);
    std::size_t const longueurTexte = texte.Longueur();
    auto const unite = [&](std::size_t i) { return debut + i < longueurTexte ? p[i] : u'\0'; };
    if (DateAPointsRefusee(unite))
        return false;
    return Propose(debut, c.longueur, kCategFSDate, 11, table, indexFrontiere, drapeau);
}

bool DetecteurFormesSpeciales::ScanHeureHHMM(char16_t const *t, std::size_t debut, std::size_t &indexFrontiere,
                                             TableScanneur &table, bool drapeau)
{
    return ProposeCorrespondance(formes::AutomateHeureHHMM(), t, debut, kCategFSHeure, 3, table, indexFrontiere, drapeau);
}

bool DetecteurFormesSpeciales::ScanHeureHHMMSS(char16_t const *t, std::size_t debut, std::size_t &indexFrontiere,
                                               TableScanneur &table, bool drapeau)
{
    return ProposeCorrespondance(formes::AutomateHeureHHMMSS(), t, debut, kCategFSHeure, 4, table, indexFrontiere, drapeau);
}

bool DetecteurFormesSpeciales::ScanHeure(char16_t const *t, std::size_t debut, std::size_t &indexFrontiere,
                                         TableScanneur &table, bool drapeau)
{
    formes::Correspondance const c = Cherche(formes::AutomateHeure(), t, debut);
    if (!c.trouvee)
        return false;
    int const sousType = c.etiquette.sousType;
    if (sousType == 5 && MinutesSecondesRefusees(std::u16string_view(UnitesA(t, debut), c.longueur)))
        return false;
    // An hour with its word and nothing else (9 h) tells the caller it is weak.
    bool const drapeauPasse = c.etiquette.genre == 1 ? false : drapeau;
    return Propose(debut, c.longueur, kCategFSHeure, sousType, table, indexFrontiere, drapeauPasse);
}
