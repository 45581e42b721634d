#include "libparlance/forms/LangagesFormes.h"

#include <array>
#include <string_view>

#include "libparlance/forms/TablesClasses_p.h"

namespace formes {

namespace {

using F = Constructeur::Fragment;

// The accented letters that addresses accept: Latin-1 letters but the multiplication
// and division signs, Ø, ø, Þ, ß and þ (U+0178 is added as a run above).
void MetsLettresAccentuees(std::array<Classe, 256> &t, Classe c)
{
    MetsClasse(t, 0xC0, 0xD6, c);
    MetsClasse(t, 0xD9, 0xDD, c);
    MetsClasse(t, 0xE0, 0xF6, c);
    MetsClasse(t, 0xF9, 0xFD, c);
    t[0xFF] = c;
}

// ---- URL ------------------------------------------------------------------------------

namespace url {

// Classes: each small ASCII letter its own (the scheme words, "www" and the listed
// final labels are literals), then the rest.
constexpr Classe kPetite = 1; // 'a' .. 'z' are 1 .. 26
constexpr Classe kCapitale = 27, kChiffre = 28, kMoins = 29, kSouligne = 30, kEgal = 31, kPourcent = 32,
                 kPoint = 33, kDeuxPoints = 34, kBarre = 35, kEspace = 36, kControle = 37, kDelimiteur = 38,
                 kAccent = 39, kTiretLong = 40, kFaible = 41, kAutre = 42;

constexpr Classes Petites()
{
    Classes r = 0;
    for (Classe c = kPetite; c < kPetite + 26; ++c)
        r |= Bit(c);
    return r;
}

constexpr Classes kLettreHote = Petites() | Bit(kCapitale);
constexpr Classes kCarHote = kLettreHote | Bit(kChiffre) | Bit(kMoins);
constexpr Classes kCarHoteEtendu = Bit(kSouligne) | Bit(kAccent) | Bit(kTiretLong);
constexpr Classes kCarPrefixe = kCarHote | kCarHoteEtendu | Bit(kEgal);
constexpr Classes kLettreChemin = kLettreHote | Bit(kAccent);
constexpr Classes kFaibles = Bit(kFaible) | Bit(kPoint) | Bit(kDeuxPoints);
constexpr Classes kSolides = Bit(kChiffre) | Bit(kPourcent) | Bit(kEgal) | Bit(kSouligne) | Bit(kTiretLong) | Bit(kAutre);

Classeur FaisClasseur()
{
    std::array<Classe, 256> t = TableClasses(kAutre);
    for (char16_t c = u'a'; c <= u'z'; ++c)
        t[c] = static_cast<Classe>(kPetite + (c - u'a'));
    MetsClasse(t, u'A', u'Z', kCapitale);
    MetsClasse(t, u'0', u'9', kChiffre);
    t[u'-'] = kMoins;
    t[u'_'] = kSouligne;
    t[u'='] = kEgal;
    t[u'%'] = kPourcent;
    t[u'.'] = kPoint;
    t[u':'] = kDeuxPoints;
    t[u'/'] = kBarre;
    t[u' '] = kEspace;
    MetsClasse(t, 0x09, 0x0D, kControle);
    MetsClasse(t, u"\"()<>", kDelimiteur);
    MetsClasse(t, u"!',;?[]`{}\u00AB\u00BB", kFaible);
    MetsLettresAccentuees(t, kAccent);
    return Classeur(t,
                    {{0x0178, 0x0178, kAccent},
                     {0x2013, 0x2014, kTiretLong},
                     {0x2018, 0x2019, kFaible},
                     {0x201C, 0x201D, kFaible}},
                    kAutre);
}

// Final labels of five letters or more, in small letters only.
constexpr std::u16string_view kMotsFinals[] = {
    u"academy", u"africa",    u"agency",  u"alsace",     u"boston",  u"brussels", u"center",  u"click",
    u"cloud",   u"company",   u"corsica", u"cymru",      u"design",  u"digital",  u"education", u"email",
    u"expert",  u"finance",   u"games",   u"global",     u"group",   u"health",   u"irish",   u"london",
    u"market",  u"marketing", u"media",   u"miami",      u"monster", u"moscow",   u"network", u"ninja",
    u"online",  u"paris",     u"press",   u"quebec",     u"rocks",   u"school",   u"services", u"social",
    u"solutions", u"space",   u"store",   u"stream",     u"studio",  u"swiss",    u"today",   u"tokyo",
    u"tools",   u"travel",    u"vegas",   u"video",      u"vlaanderen", u"wales", u"website", u"world",
    u"zuerich",
};
static_assert(std::size(kMotsFinals) == 57);

// The path, as a table: rows are positions, columns the class of the next unit.
enum Position : int16_t {
    kDebut, kSegment, kBarreP, kMot, kTrait, kEspacesDebut, kEspacesSegment, kEspacesMot, kBarreEspacee,
    kEspaceApresBarre, kLache, kSeparateurLache, kNbPositions
};
constexpr Classes kColonnes[] = {kLettreChemin, Bit(kMoins), kSolides, kFaibles, Bit(kBarre), Bit(kEspace),
                                 Bit(kControle)};
constexpr std::size_t kNbColonnes = std::size(kColonnes);
using C = Constructeur::Cellule;
constexpr C _{};
constexpr C V(Position p) { return C{p, false}; }
constexpr C P(Position p) { return C{p, true}; } // the path may end after this unit

// clang-format off
constexpr C kChemin[kNbPositions * kNbColonnes] = {
    //               letter            "-"                   solid              weak                  "/"                      space                        control
    /* start */      V(kSegment),      V(kSegment),          V(kSegment),       V(kSegment),          V(kBarreP),              V(kEspacesDebut),            _,
    /* segment */    P(kSegment),      P(kSegment),          P(kSegment),       V(kSegment),          P(kBarreP),              V(kEspacesSegment),          _,
    /* slash */      P(kMot),          P(kTrait),            P(kSegment),       V(kSegment),          P(kBarreP),              V(kEspaceApresBarre),        _,
    /* word */       P(kMot),          P(kTrait),            P(kSegment),       V(kSegment),          P(kBarreP),              V(kEspacesMot),              _,
    /* hyphen */     P(kMot),          P(kTrait),            P(kSegment),       V(kSegment),          P(kBarreP),              V(kTrait),                   _,
    /* lead sp */    _,                _,                    _,                 _,                    V(kBarreEspacee),        V(kEspacesDebut),            _,
    /* sp seg */     _,                _,                    _,                 _,                    P(kBarreEspacee),        V(kEspacesSegment),          _,
    /* sp word */    _,                V(kTrait),            _,                 _,                    P(kBarreEspacee),        V(kEspacesMot),              _,
    /* sp slash */   V(kMot),          V(kTrait),            _,                 _,                    _,                       V(kBarreEspacee),            _,
    /* sp after / */ V(kMot),          V(kSeparateurLache),  V(kLache),         V(kLache),            P(kSeparateurLache),     V(kSeparateurLache),         V(kLache),
    /* loose */      P(kSegment),      P(kLache),            P(kLache),         V(kLache),            P(kSeparateurLache),     V(kLache),                   V(kLache),
    /* loose sep */  P(kMot),          P(kSeparateurLache),  P(kLache),         V(kLache),            P(kSeparateurLache),     V(kSeparateurLache),         V(kLache),
};
// clang-format on

Automate Construis()
{
    Constructeur k(FaisClasseur());
    auto un = [&](Classes c) { return k.Un(c); };
    auto espaces = [&] { return k.Etoile(un(Bit(kEspace))); };
    auto chemin = [&](Classes sansDepart = 0) { return k.Table(kColonnes, kChemin, kDebut, sansDepart); };
    auto etiquetteFinale = [&] {
        F lettres = k.Suite({un(kLettreHote), un(kLettreHote), k.Option(un(kLettreHote)), k.Option(un(kLettreHote))});
        return k.Choix({lettres, k.Mots(kMotsFinals)});
    };
    auto point = [&] { return un(Bit(kPoint)); };
    auto barre = [&] { return un(Bit(kBarre)); };
    // label ("." label)* "." final label; a label is two units or more.
    auto hoteStrict = [&] {
        auto etiquette = [&] { return k.Suite({un(kCarHote | kCarHoteEtendu), k.Plus(un(kCarHote | kCarHoteEtendu))}); };
        return k.Suite({etiquette(), k.Etoile(k.Suite({point(), etiquette()})), point(), etiquetteFinale()});
    };
    auto hoteASCII = [&] { return k.Suite({k.Plus(un(kCarHote | Bit(kPoint))), point(), etiquetteFinale()}); };
    auto hoteWww = [&] {
        return k.Suite({k.Option(k.Suite({k.Etoile(un(kCarHote | Bit(kPoint))), point()})), etiquetteFinale()});
    };
    auto prefixe = [&] {
        return k.Suite({k.Etoile(un(kCarPrefixe)), barre(), k.Etoile(k.Suite({k.Plus(un(kCarPrefixe)), barre()}))});
    };
    auto motSchema = [&] {
        return k.Suite({un(kLettreHote), k.Plus(un(kLettreHote | Bit(kChiffre) | Bit(kMoins) | Bit(kSouligne)))});
    };
    // After the colon: a unit that opens the path, or spaces around a slash that opens
    // a path whose first unit is not a space.
    auto apresDeuxPoints = [&] {
        return k.Choix({k.Suite({un(Bit(kPourcent) | Bit(kChiffre) | kLettreHote), chemin()}),
                        k.Suite({espaces(), barre(), espaces(), chemin(Bit(kEspace))})});
    };
    auto deuxPoints = [&] { return un(Bit(kDeuxPoints)); };

    k.Accepte(hoteStrict(), {1});
    k.Accepte(k.Suite({hoteASCII(), espaces(), barre(), chemin()}), {2});
    k.Accepte(k.Suite({prefixe(), hoteStrict()}), {3});
    k.Accepte(k.Suite({motSchema(), deuxPoints(), apresDeuxPoints()}), {4});
    k.Accepte(k.Suite({k.Choix({k.Texte(u"http"), k.Texte(u"https"), k.Texte(u"ftp"), k.Texte(u"mailto")}),
                       k.Plus(un(Bit(kEspace))), deuxPoints(), apresDeuxPoints()}),
              {5});
    F chiffres = k.Suite({k.Option(un(Bit(kChiffre))), k.Option(un(Bit(kChiffre))), k.Option(un(Bit(kChiffre)))});
    k.Accepte(k.Suite({k.Texte(u"www"), chiffres, point(),
                       k.Choix({chemin(), k.Suite({hoteWww(), espaces(), barre(), chemin()})})}),
              {6});
    return k.Termine();
}

} // namespace url

// ---- E-mail addresses -----------------------------------------------------------------

namespace courriel {

constexpr Classe kLettre = 1, kChiffre = 2, kMoins = 3, kSymbole = 4, kAccent = 5, kPoint = 6, kArobase = 7,
                 kAutre = 8;

Automate Construis()
{
    std::array<Classe, 256> t = TableClasses(kAutre);
    MetsClasse(t, u'A', u'Z', kLettre);
    MetsClasse(t, u'a', u'z', kLettre);
    MetsClasse(t, u'0', u'9', kChiffre);
    t[u'-'] = kMoins;
    MetsClasse(t, u"!#$%&'*+/=?^_`{|}~", kSymbole);
    MetsLettresAccentuees(t, kAccent);
    t[u'.'] = kPoint;
    t[u'@'] = kArobase;
    Constructeur k(Classeur(t, {{0x0178, 0x0178, kAccent}}, kAutre));
    Classes const local = Bit(kLettre) | Bit(kChiffre) | Bit(kMoins) | Bit(kSymbole) | Bit(kAccent);
    Classes const domaine = Bit(kLettre) | Bit(kChiffre);
    auto un = [&](Classes c) { return k.Un(c); };
    // A "." only between two local units.
    F partieLocale = k.Suite({un(local), k.Etoile(k.Suite({k.Option(un(Bit(kPoint))), un(local)}))});
    // Runs of "-" only between two domain units.
    auto etiquette = [&] { return k.Suite({un(domaine), k.Etoile(k.Suite({k.Etoile(un(Bit(kMoins))), un(domaine)}))}); };
    k.Accepte(k.Suite({partieLocale, un(Bit(kArobase)), etiquette(), un(Bit(kPoint)), etiquette(),
                       k.Etoile(k.Suite({un(Bit(kPoint)), etiquette()}))}),
              {1});
    return k.Termine();
}

} // namespace courriel

// ---- Paths with a drive letter --------------------------------------------------------

namespace chemin {

constexpr Classe kLettre = 1, kDeuxPoints = 2, kSeparateur = 3, kTerminateur = 4, kEspace = 5, kAutre = 6;

Automate Construis()
{
    std::array<Classe, 256> t = TableClasses(kAutre);
    MetsClasse(t, u'A', u'Z', kLettre);
    MetsClasse(t, u'a', u'z', kLettre);
    t[u':'] = kDeuxPoints;
    t[u'\\'] = kSeparateur;
    MetsClasse(t, u"\n\r\"*/<>?|", kTerminateur);
    t[u' '] = kEspace;
    Constructeur k(Classeur(t, {}, kAutre));
    Classes const car = Bit(kLettre) | Bit(kEspace) | Bit(kAutre);
    Classes const carSansEspace = Bit(kLettre) | Bit(kAutre);
    // A separator confirms the spaces of the component before it; the last
    // component counts up to its first space.
    k.Accepte(k.Suite({k.Un(Bit(kLettre)), k.Un(Bit(kDeuxPoints)), k.Un(Bit(kSeparateur)),
                       k.Etoile(k.Suite({k.Plus(k.Un(car)), k.Un(Bit(kSeparateur))})), k.Etoile(k.Un(carSansEspace))}),
              {1});
    return k.Termine();
}

} // namespace chemin

// ---- Postal codes -----------------------------------------------------------------------

namespace postal {

// Each capital its own class (the shapes pick capitals by name), then the rest.
constexpr Classe kMaj = 1; // 'A' .. 'Z' are 1 .. 26
constexpr Classe kChiffre = 27, kMinuscule = 28, kEspace = 29, kMoins = 30, kAutre = 31;

constexpr Classes Capitales(std::u16string_view lettres)
{
    Classes r = 0;
    for (char16_t c : lettres)
        r |= Bit(static_cast<Classe>(kMaj + (c - u'A')));
    return r;
}
constexpr Classes kToutesCapitales = Capitales(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
constexpr Classes kD = Bit(kChiffre);
constexpr Classes kDO = kD | Capitales(u"O");
constexpr Classes kL = kToutesCapitales | Bit(kMinuscule);
// The letters of the inward code.
constexpr Classes kInterieur = Capitales(u"ABDEFGHJLNPQRSTUWXYZ");

Automate Construis()
{
    std::array<Classe, 256> t = TableClasses(kAutre);
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        t[c] = static_cast<Classe>(kMaj + (c - u'A'));
    MetsClasse(t, u'0', u'9', kChiffre);
    MetsClasse(t, u'a', u'z', kMinuscule);
    t[u' '] = kEspace;
    t[u'-'] = kMoins;
    Constructeur k(Classeur(t, {}, kAutre));
    auto un = [&](Classes c) { return k.Un(c); };
    auto s0 = [&] { return k.Etoile(un(Bit(kEspace))); };
    auto espace = [&] { return un(Bit(kEspace)); };
    // s*, a digit, two inward letters.
    auto codeInterieur = [&] { return k.Suite({s0(), un(kD), un(kInterieur), un(kInterieur)}); };
    // s*, a digit-or-O, a letter, a digit-or-O.
    auto finCanadienne = [&] { return k.Suite({s0(), un(kDO), un(kL), un(kDO)}); };
    // After a capital and a digit (third unit on), as after a capital and a letter then a digit.
    auto apresChiffre32 = [&] {
        return k.Choix({k.Suite({un(kD | Capitales(u"ABCDEFGHJKPRSTUW")), espace(), codeInterieur()}),
                        k.Suite({espace(), codeInterieur()})});
    };

    // ZIP+4.
    k.Accepte(k.Suite({un(kD), un(kD), un(kD), un(kD), un(kD), un(Bit(kMoins)), un(kD), un(kD), un(kD), un(kD)}), {1});
    // Canadian, first letter Q, V, X or small.
    k.Accepte(k.Suite({un(Capitales(u"QVX") | Bit(kMinuscule)), un(kDO), un(kL), finCanadienne()}), {2});
    Classes const premiere = kToutesCapitales & ~Capitales(u"QVX");
    // A capital, then a digit.
    F apresCapitaleChiffre = k.Choix({
        k.Suite({un(kD), espace(), codeInterieur()}),
        k.Suite({espace(), codeInterieur()}),
        k.Suite({un(Capitales(u"ABCDEFGHKLMNOPQRSTUVWXY")),
                 k.Choix({k.Suite({un(kDO), un(kL), un(kDO)}),
                          k.Suite({k.Plus(espace()),
                                   k.Choix({k.Suite({un(Capitales(u"O")), un(kL), un(kDO)}),
                                            k.Suite({un(kD), un(kInterieur), un(kD | Capitales(u"ABDEFGHJLNOPQRSTUWXYZ"))}),
                                            k.Suite({un(kD), un(Capitales(u"CIKMOV") | Bit(kMinuscule)), un(kDO)})})})})}),
        k.Suite({un(Capitales(u"IJZ") | Bit(kMinuscule)), finCanadienne()}),
    });
    k.Accepte(k.Suite({un(premiere), un(kD), apresCapitaleChiffre}), {3});
    // A capital, then another (not O): a digit, then as above.
    k.Accepte(k.Suite({un(premiere), un(Capitales(u"ABCDEFGHKLMNPQRSTUVWXY")), un(kD), apresChiffre32()}), {4});
    // A capital, then O.
    k.Accepte(k.Suite({un(premiere), un(Capitales(u"O")),
                       k.Choix({k.Suite({un(kD), apresChiffre32()}), k.Suite({un(kL), finCanadienne()})})}),
              {5});
    return k.Termine();
}

} // namespace postal

} // namespace

Automate const &AutomateURL() { return ConstruitUneFois<url::Construis>(); }
Automate const &AutomateCourriel() { return ConstruitUneFois<courriel::Construis>(); }
Automate const &AutomateCheminWindows() { return ConstruitUneFois<chemin::Construis>(); }
Automate const &AutomateCodePostal() { return ConstruitUneFois<postal::Construis>(); }

} // namespace formes
