#include "libparlance/text/ScanneursNombres.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"

using UC = UniCaractere;

char16_t const kCarsPoints[5] = {u'.', u'!', u'?', 0x2026, 0};

namespace {

bool Ascii(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool EstPoint(char16_t c)
{
    return c == u'.' || c == u'!' || c == u'?' || c == 0x2026;
}

// The ASCII digits from p, at most up to fin.
std::size_t Chiffres(char16_t const *p, char16_t const *fin)
{
    char16_t const *q = p;
    while (q < fin && Ascii(*q))
        ++q;
    return static_cast<std::size_t>(q - p);
}

int64_t Valeur(char16_t const *p, std::size_t n)
{
    int64_t v = 0;
    for (std::size_t i = 0; i < n; ++i)
        v = v * 10 + (p[i] - u'0');
    return v;
}

bool Valide(char16_t const *debut, char16_t const *fin)
{
    return debut && fin && debut < fin;
}

// Two runs of digits around one separator: "3/4", "1914-1918", "2-5".
struct DeuxNombres {
    // The digits before the separator, the character after it, the digits from there.
    std::size_t n1 = 0;
    char16_t const *second = nullptr;
    std::size_t n2 = 0;
    int64_t Premier(char16_t const *debut) const { return Valeur(debut, n1); }
    int64_t Second() const { return Valeur(second, n2); }
    int64_t Longueur(char16_t const *debut) const { return (second + n2) - debut; }
    // Nothing but a word separator (or the end) may follow the second number.
    bool FinitMot(char16_t const *fin) const { return second + n2 >= fin || UC::EstSeparateurDeMots(second[n2]); }
};

// The digits at debut, then a character estSeparateur accepts, then the digits
// after it; nothing when no such separator follows the first digits.
template <typename Separateur>
std::optional<DeuxNombres> LisDeuxNombres(char16_t const *debut, char16_t const *fin, Separateur estSeparateur)
{
    DeuxNombres d;
    d.n1 = Chiffres(debut, fin);
    char16_t const *p = debut + d.n1;
    if (p >= fin || !estSeparateur(*p))
        return std::nullopt;
    d.second = p + 1;
    d.n2 = Chiffres(d.second, fin);
    return d;
}

int64_t EntierDecimal(std::u16string_view v)
{
    int64_t valeur = 0;
    int chiffres = 0;
    for (char16_t c : v) {
        if (!Ascii(c))
            continue;
        if (++chiffres > 18)
            return kEntierDebordement;
        valeur = valeur * 10 + (c - u'0');
    }
    return valeur;
}

} // namespace

int64_t BouffeGrandEntier(char16_t const *debut, char16_t const *fin, char16_t *separateur, char16_t *decimal,
                          bool refuseFin)
{
    if (decimal)
        *decimal = 0;
    if (!Valide(debut, fin) || !Ascii(*debut) || *debut == u'0')
        return 0;
    std::size_t const tete = Chiffres(debut, fin);
    if (tete > 4 || fin - (debut + tete) < 4)
        return 0;
    char16_t connu = separateur ? *separateur : u'?';
    char16_t const *p = debut + tete;
    int groupes = 0;
    while (fin - p >= 4) {
        char16_t const q = *p;
        if (connu != u'?' && q != connu)
            break;
        if (connu == u'?') {
            bool const virguleOuPoint = q == u',' || q == u'.';
            bool const accepte =
                UC::EstBlanc(q) || q == 0x0027 || q == 0x2019 ||
                (virguleOuPoint && !(p + 4 < fin && Ascii(p[4])) && !(refuseFin && p + 4 == fin));
            if (!accepte)
                break;
        }
        if (!Ascii(p[1]) || !Ascii(p[2]) || !Ascii(p[3]))
            break;
        connu = q;
        p += 4;
        p += Chiffres(p, fin);
        ++groupes;
    }
    if (groupes == 0)
        return 0;
    if (separateur)
        *separateur = connu;
    if (decimal && p < fin && (*p == u',' || *p == u'.') && *p != connu)
        *decimal = *p;
    return p - debut;
}

int64_t BouffeGrandeDecimale(char16_t const *debut, char16_t const *fin, char16_t &separateur, bool virgule)
{
    if (!Valide(debut, fin) || fin - debut < 4)
        return 0;
    char16_t connu = separateur;
    char16_t const *p = debut;
    int groupes = 0;
    while (fin - p >= 4 && Ascii(p[0]) && Ascii(p[1]) && Ascii(p[2])) {
        char16_t const c = p[3];
        if (connu != 0 ? c != connu : !(c == u' ' || (virgule && c == u',')))
            break;
        connu = c;
        auto const restant = fin - p;
        p += 4;
        ++groupes;
        if (restant <= 7)
            break;
    }
    if (groupes == 0)
        return 0;
    std::size_t const k = Chiffres(p, fin);
    if (k > 4)
        return 0;
    if (k == 0) {
        if (groupes < 2)
            return 0;
        separateur = connu;
        return (p - 1) - debut;
    }
    if (k <= 2 && p + k + 1 < fin && p[k] == u' ' && Ascii(p[k + 1]))
        return 0;
    separateur = connu;
    return (p + k) - debut;
}

int64_t ChaineAFraction(char16_t const *debut, char16_t const *fin)
{
    if (!Valide(debut, fin))
        return 0;
    auto const d = LisDeuxNombres(debut, fin, [](char16_t c) { return c == u'/'; });
    if (!d || d->n1 < 1 || d->n1 > 3 || *debut == u'0')
        return 0;
    if (d->n2 < 1 || d->n2 > 4 || *d->second == u'0' || !d->FinitMot(fin))
        return 0;
    if (d->Second() < d->Premier(debut))
        return 0;
    return d->Longueur(debut);
}

int64_t ChaineAIntervalleAnnee(nbk::ChaineN const &texte)
{
    std::u16string_view const v = texte.Prete();
    if (v.size() <= 3)
        return 0;
    char16_t const *debut = v.data(), *fin = v.data() + v.size();
    auto const d = LisDeuxNombres(debut, fin, UC::EstTDU);
    if (!d || (d->n1 != 2 && d->n1 != 4) || (d->n2 != 2 && d->n2 != 4))
        return 0;
    int64_t const a = d->Premier(debut), b = d->Second();
    if (d->n1 == 2 && d->n2 == 2 && !(a == 14 || a == 39 || b == 18 || b == 45))
        return 0;
    if (d->n1 == 4 && d->n2 == 4 && (a > 2100 || b > 2100))
        return 0;
    if (a >= b)
        return 0;
    return d->Longueur(debut);
}

int64_t ChaineAIntervalleNombres(char16_t const *debut, char16_t const *fin, int64_t *premier, int64_t *second)
{
    if (!Valide(debut, fin))
        return 0;
    auto const d = LisDeuxNombres(debut, fin, UC::EstTDU);
    if (!d || d->n1 < 1 || d->n1 > 4 || (d->n1 > 1 && *debut == u'0'))
        return 0;
    if (d->n2 < 1 || d->n2 > 4 || *d->second == u'0' || !d->FinitMot(fin))
        return 0;
    int64_t const a = d->Premier(debut), b = d->Second();
    if (a >= b)
        return 0;
    if (premier)
        *premier = a;
    if (second)
        *second = b;
    return d->Longueur(debut);
}

int64_t ChaineANoTelAvecLettres(char16_t const *debut, char16_t const *fin, bool troisChiffres)
{
    if (!Valide(debut, fin))
        return 0;
    auto capitales = [fin](char16_t const *p) {
        char16_t const *q = p;
        while (q < fin && UC::EstMajuscule(*q))
            ++q;
        return static_cast<std::size_t>(q - p);
    };
    if (Ascii(*debut)) {
        std::size_t const n = Chiffres(debut, fin);
        if (n > 3 || (troisChiffres && n != 3))
            return 0;
        char16_t const *p = debut + n;
        if (p >= fin || !UC::EstTDU(*p))
            return 0;
        std::size_t const total = n + 1 + capitales(p + 1);
        return total == 8 || total == 9 ? static_cast<int64_t>(total) : 0;
    }
    if (troisChiffres || !UC::EstMajuscule(*debut))
        return 0;
    std::size_t const k = capitales(debut);
    if (k == 7 || k == 8)
        return static_cast<int64_t>(k);
    if (k > 6)
        return 0;
    char16_t const *p = debut + k;
    if (p >= fin || !UC::EstTDU(*p))
        return 0;
    ++p;
    std::size_t const d = Chiffres(p, fin);
    if (d == 0)
        return 0;
    std::size_t total = k + 1 + d;
    if (total == 8 && d <= 4)
        return 8;
    if (total < 8 && d == 1) {
        p += d;
        if (p < fin && UC::EstTDU(*p)) {
            total += 1 + capitales(p + 1);
            if (total == 9 || total == 10)
                return static_cast<int64_t>(total);
        }
    }
    return 0;
}

int64_t ChaineANombreRomain(char16_t const *debut, char16_t const *fin, char16_t const *typay, int64_t &valeur)
{
    valeur = 0;
    if (!Valide(debut, fin))
        return 0;
    if (typay && UC::EstMajuscule(typay[0])) {
        std::size_t n = 0;
        while (debut + n < fin && UC::EstMajuscule(typay[n]))
            ++n;
        fin = debut + n;
    }
    char16_t const *p = debut;
    int64_t v = 0;
    while (p < fin && *p == u'm') {
        v = std::min(v + 1000, kEntierDebordement);
        ++p;
    }
    auto niveau = [&](char16_t unite, char16_t cinq, char16_t dix, int64_t u) {
        if (p < fin && *p == unite) {
            v += u;
            ++p;
            if (p < fin && *p == unite) {
                v += u;
                ++p;
                if (p < fin && *p == unite) {
                    v += u;
                    ++p;
                }
            } else if (p < fin && *p == cinq) {
                v += 3 * u;
                ++p;
            } else if (dix && p < fin && *p == dix) {
                v += 8 * u;
                ++p;
            }
        } else if (p < fin && *p == cinq) {
            v += 5 * u;
            ++p;
            for (int k = 0; k < 3 && p < fin && *p == unite; ++k, ++p)
                v += u;
        }
    };
    niveau(u'c', u'd', 0, 100);
    niveau(u'x', u'l', u'c', 10);
    niveau(u'i', u'v', u'x', 1);
    valeur = std::min(v, kEntierDebordement);
    return p - debut;
}

int64_t ChaineANumero(char16_t const *debut, char16_t const *fin)
{
    if (!Valide(debut, fin) || !Ascii(*debut))
        return 0;
    char16_t const *p = debut;
    int separateurs = 0;
    while (p < fin) {
        char16_t const c = *p;
        if (Ascii(c)) {
            ++p;
            continue;
        }
        if (c == u'.') {
            char16_t const *q = p;
            while (q < fin && *q == u'.')
                ++q;
            if (q - p >= 3 && (q == fin || *q == u' '))
                break;
        } else if (!UC::EstTDU(c)) {
            break;
        }
        if (!Ascii(p[-1]))
            return 0;
        ++separateurs;
        ++p;
    }
    if (p[-1] == u'.') {
        --p;
        --separateurs;
    }
    if (p - debut < 3 || !Ascii(p[-1]))
        return 0;
    if (separateurs == 0 && *debut != u'0')
        return 0;
    return p - debut;
}

int64_t ChaineAPoints(char16_t const *debut, char16_t const *fin)
{
    if (!Valide(debut, fin))
        return 0;
    char16_t const *p = debut;
    while (p < fin && EstPoint(*p))
        ++p;
    return p - debut;
}

int64_t ChaineACaracteresConsecutifs(char16_t const *debut, char16_t const *fin)
{
    if (!Valide(debut, fin) || EstPoint(*debut))
        return 0;
    char16_t const *p = debut;
    while (p < fin && *p == *debut)
        ++p;
    return p - debut;
}

int64_t DonneMarqueTemps(char16_t const *debut, char16_t const *fin, char16_t initiale, bool *abreviation)
{
    if (abreviation)
        *abreviation = true;
    if (!Valide(debut, fin))
        return 0;
    struct Forme {
        std::u16string_view texte;
        bool motComplet;
        bool veutSuite;   // at least one character after it
        bool veutNonLettre; // the end or a non-letter after it
    };
    static constexpr Forme kH[] = {{u"heures", true, false, false}, {u"heure", true, false, false},
                                   {u"hres", false, false, false},  {u"hre", false, false, false},
                                   {u"h.", false, true, false},     {u"h", false, false, false}};
    static constexpr Forme kM[] = {{u"minutes", true, false, false}, {u"minute", true, false, false},
                                   {u"min.", false, false, false},   {u"min", false, false, true},
                                   {u"m.", false, true, false},      {u"m", false, false, true}};
    static constexpr Forme kS[] = {{u"secondes", true, false, false}, {u"seconde", true, false, false},
                                   {u"sec.", false, false, false},    {u"sec", false, false, true},
                                   {u"s.", false, true, false},       {u"s", false, false, true}};
    Forme const *formes = initiale == u'h' ? kH : initiale == u'm' ? kM : initiale == u's' ? kS : nullptr;
    if (!formes)
        return 0;
    std::size_t const n = static_cast<std::size_t>(fin - debut);
    std::u16string_view const v(debut, n);
    for (int k = 0; k < 6; ++k) {
        Forme const &f = formes[k];
        std::size_t const l = f.texte.size();
        if (n < l || v.substr(0, l) != f.texte)
            continue;
        if (f.veutSuite && n == l)
            continue;
        if (f.veutNonLettre && n > l && UC::EstLettre(v[l]))
            continue;
        if (f.motComplet && abreviation)
            *abreviation = false;
        return static_cast<int64_t>(l);
    }
    return 0;
}

int64_t DonneNbChiffres(char16_t const *debut, char16_t const *fin)
{
    if (!Valide(debut, fin))
        return 0;
    return static_cast<int64_t>(Chiffres(debut, fin));
}

int64_t ChaineAEntier(nbk::ChaineN const &texte)
{
    return EntierDecimal(texte.Prete());
}

int64_t ChaineAEntier(char16_t const *texte, int n)
{
    if (!texte || n <= 0)
        return 0;
    return EntierDecimal(std::u16string_view(texte, static_cast<std::size_t>(n)));
}

int64_t ChaineHexadecimaleAEntier(nbk::ChaineN const &texte)
{
    int64_t valeur = 0;
    int chiffres = 0;
    for (char16_t c : texte.Prete()) {
        if (!UC::EstHexadecimale(c))
            continue;
        if (++chiffres > 15)
            return kEntierDebordement;
        int const d = c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10;
        valeur = valeur * 16 + d;
    }
    return valeur;
}
