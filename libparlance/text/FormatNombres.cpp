/*
 * Reads how a number is written and writes numbers, times and angles back in a matching form.
 * DetermineFormatNombre reports separators and a suffix in the shape FormateNombre takes them,
 * with the integer and decimal digits travelling as two separate strings. The smaller functions
 * prepare or compare such digit strings. Nothing is kept between calls, but the suffix found is a
 * pointer into the analysed text, so that text must stay alive and unchanged while the suffix is
 * used.
 */
#include "libparlance/text/FormatNombres.h"

#include <string>
#include <string_view>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/text/ScanneursNombres.h"

using UC = UniCaractere;

namespace {

// True for 0 to 9 only; digits of other scripts count as ordinary characters throughout.
bool Ascii(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Zeros are added before the sign, so largeur counts digits only: -5 on width 2 gives "-05".
std::u16string Decimal(int64_t v, std::size_t largeur)
{
    bool const negatif = v < 0;
    // Negating in unsigned arithmetic keeps the smallest int64_t defined, where -v would overflow.
    uint64_t u = negatif ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    std::u16string r;
    // The body runs at least once, so 0 gives "0" and not an empty string.
    do {
        r.insert(r.begin(), static_cast<char16_t>(u'0' + u % 10));
        u /= 10;
    } while (u);
    while (r.size() < largeur)
        r.insert(r.begin(), u'0');
    if (negatif)
        r.insert(r.begin(), u'-');
    return r;
}

// Must run before the elements are read; 2 is the highest index the callers use. Extra values are
// accepted and ignored.
void VerifieTroisValeurs(ListeValeursTemps const &valeurs)
{
    if (valeurs.Taille() < 3)
        nbk::exceptions::LanceIndexHorsBorne(2, 0, valeurs.Taille());
}

} // namespace

void DetermineFormatNombre(nbk::ChaineN const &texte, bool &groupe, char16_t &separateurMilliers,
                           char16_t &separateurDecimal, char16_t const *&suffixe, bool &chiffres,
                           char16_t &separateurDecimales, bool virguleGroupeDecimales, bool refuseFin)
{
    // Every output is set before the first return, so a text without a digit leaves "?" as
    // thousands separator, a comma as decimal separator and no suffix, even if it holds letters.
    groupe = false;
    separateurDecimales = 0;
    separateurMilliers = u'?';
    separateurDecimal = u',';
    suffixe = nullptr;
    chiffres = false;
    std::u16string_view const v = texte.Prete();
    if (v.empty())
        return;
    char16_t const *p = v.data();
    char16_t const *fin = v.data() + v.size();
    while (p < fin && !Ascii(*p))
        ++p;
    if (p == fin)
        return;
    char16_t const *finNombre = fin;
    // Only letters that end the text form the suffix: "12 km" gives "km", while "5 km2" gives
    // none. The walk cannot pass p, which is a digit.
    while (finNombre > p && UC::EstLettre(finNombre[-1]))
        --finNombre;
    if (finNombre < fin)
        suffixe = finNombre;
    for (char16_t const *q = p; q < finNombre; ++q)
        if (Ascii(*q))
            chiffres = true;
    char16_t decimal = 0;
    int64_t const entier = BouffeGrandEntier(p, finNombre, &separateurMilliers, &decimal, refuseFin);
    char16_t const *apres = nullptr;
    if (entier > 0) {
        groupe = true;
        if (decimal == 0) {
            // Grouped integer with no decimal part: the decimal separator is deduced as the mark
            // not already taken, a period when commas group, otherwise a comma.
            separateurDecimal = separateurMilliers == u',' ? u'.' : u',';
            return;
        }
        separateurDecimal = decimal;
        apres = p + entier + 1;
    } else {
        separateurMilliers = 0;
        // Without grouping, the last comma or period is taken as the decimal separator: "1234.5"
        // gives a period, with the decimals starting at "5".
        char16_t const *dernier = nullptr;
        for (char16_t const *q = p; q < finNombre; ++q)
            if (*q == u',' || *q == u'.')
                dernier = q;
        if (!dernier)
            return;
        separateurDecimal = *dernier;
        apres = dernier + 1;
    }
    char16_t groupement = 0;
    if (apres < finNombre && BouffeGrandeDecimale(apres, finNombre, groupement, virguleGroupeDecimales) > 0) {
        separateurDecimales = groupement;
        // Lends the decimals' separator to the thousands while groupe stays false. FormateNombre
        // groups decimals only when its thousands separator is not 0.
        if (!groupe)
            separateurMilliers = groupement;
    }
}

nbk::ChaineN FormateNombre(nbk::ChaineN const &remplace, nbk::ChaineN const &entier, nbk::ChaineN const &decimales,
                           char16_t separateurMilliers, char16_t separateurDecimal, char16_t const *&suffixe,
                           bool zeroSiVide, char16_t separateurDecimalesRemplace, bool grouperEntier,
                           bool grouperDecimales)
{
    std::u16string r;
    // If the replaced text has no digit, all of it is kept as the prefix.
    for (char16_t c : remplace.Prete()) {
        if (Ascii(c))
            break;
        r.push_back(c);
    }
    std::u16string_view const e = entier.Prete();
    if (e.empty()) {
        if (zeroSiVide)
            r.push_back(u'0');
    } else {
        bool const grouper = separateurMilliers != 0 && grouperEntier;
        for (std::size_t i = 0; i < e.size(); ++i) {
            // Counts from the right, so 1234567 gets a separator before indexes 1 and 4. A "?"
            // left undetermined would be written as is.
            if (grouper && i > 0 && (e.size() - i) % 3 == 0)
                r.push_back(separateurMilliers);
            r.push_back(e[i]);
        }
    }
    std::u16string_view const d = decimales.Prete();
    if (!d.empty()) {
        r.push_back(separateurDecimal);
        // separateurDecimalesRemplace only switches the grouping on; the character written is
        // separateurMilliers.
        bool const grouper = separateurDecimalesRemplace != 0 && grouperDecimales && separateurMilliers != 0;
        for (std::size_t i = 0; i < d.size(); ++i) {
            // Decimals group from the left: 12345 becomes 123, separator, 45.
            if (grouper && i > 0 && i % 3 == 0)
                r.push_back(separateurMilliers);
            r.push_back(d[i]);
        }
    }
    for (char16_t const *p = suffixe; p && *p; ++p)
        r.push_back(*p);
    return nbk::ChaineN(std::u16string_view(r));
}

// With n = 1, "1234567" becomes "1234" and "567", and "5" becomes an empty integer and "005". When
// n is 0 or less, the integer is unchanged and the decimals still end up empty.
void DecaleNombre(nbk::ChaineN &entier, nbk::ChaineN &decimales, int n)
{
    std::size_t const k = n > 0 ? static_cast<std::size_t>(n) * 3 : 0;
    std::u16string d;
    if (entier.Longueur() < k) {
        d.assign(k - entier.Longueur(), u'0');
        // The digits must be copied out before entier is emptied or shortened.
        d.append(entier.Prete());
        entier.Vide();
    } else {
        d.assign(entier.Prete().substr(entier.Longueur() - k));
        entier.EnleveFin(k);
    }
    while (!d.empty() && d.back() == u'0')
        d.pop_back();
    decimales.Mets(d.data(), d.size());
}

uint64_t DonneLgSansZerosFinaux(nbk::ChaineN const &texte)
{
    std::u16string_view const v = texte.Prete();
    std::size_t n = v.size();
    while (n > 0 && v[n - 1] == u'0')
        --n;
    return n;
}

// Trailing zeros carry no value after the decimal separator, so "5" equals "50", and "000" equals
// an empty string.
bool DecimalesEgales(nbk::ChaineN const &a, nbk::ChaineN const &b)
{
    return a.Prete().substr(0, DonneLgSansZerosFinaux(a)) == b.Prete().substr(0, DonneLgSansZerosFinaux(b));
}

bool ChaineASlmtTroisZerosApresChqVirguleOuPoint(nbk::ChaineN const &texte)
{
    std::u16string_view const v = texte.Prete();
    std::size_t p = v.find(u',');
    if (p == std::u16string_view::npos)
        p = v.find(u'.');
    if (p == std::u16string_view::npos)
        return false;
    std::u16string_view reste = v.substr(p + 1);
    while (true) {
        // Fewer than three remaining characters also fail here, so "1," and "1,000," are false.
        if (reste.substr(0, 3) != u"000")
            return false;
        reste.remove_prefix(3);
        if (reste.empty())
            return true;
        // Only a comma may continue the run, even when the first mark was a period: "1,000,000" is
        // true, "1.000.000" is false.
        if (reste[0] != u',')
            return false;
        reste.remove_prefix(1);
    }
}

bool ChaineTermineParPointEtDeuxChiffres(nbk::ChaineN const &texte)
{
    std::u16string_view const v = texte.Prete();
    std::size_t const n = v.size();
    // n > 3 requires a character before the period: "1.50" is true, ".50" is false.
    return n > 3 && v[n - 3] == u'.' && Ascii(v[n - 2]) && Ascii(v[n - 1]);
}

// The sign is not counted: -120 gives 3.
int DonneNbCarsPourEcrireChiffre(int64_t valeur)
{
    uint64_t u = valeur < 0 ? 0 - static_cast<uint64_t>(valeur) : static_cast<uint64_t>(valeur);
    int n = 0;
    while (u) {
        ++n;
        u /= 10;
    }
    return n;
}

void InsereUnCarAvantTousCar(nbk::ChaineN &texte, char16_t aInserer, char16_t avant)
{
    // Built apart because texte is being read during the loop; inserted characters are not
    // examined again, even when aInserer equals avant.
    std::u16string r;
    for (char16_t c : texte.Prete()) {
        if (c == avant)
            r.push_back(aInserer);
        r.push_back(c);
    }
    texte.Mets(r.data(), r.size());
}

void CopieChiffres(char16_t const *texte, uint64_t n, nbk::ChaineN &sortie)
{
    // A null texte copies nothing. The loop stops at n, not at a zero unit.
    for (uint64_t i = 0; texte && i < n; ++i)
        if (Ascii(texte[i]))
            sortie.AjouteFin(texte[i]);
}

void FormateHeure(nbk::ChaineN &texte, int, int64_t const *valeurs, bool uniteMinutes, bool heures2, bool minutes2,
                  typEspaces espaces)
{
    static constexpr std::u16string_view kUnites[] = {u"h", u"min", u"s"};
    char16_t const espace = espaces == kEspacesSimples ? u' ' : char16_t(0x00A0);
    std::u16string r;
    int const premier = valeurs[0] < 0 ? 1 : 0;
    bool ecrit = false;
    for (int f = premier; f < 3; ++f) {
        int64_t const v = valeurs[f];
        bool const deuxChiffres = f == 0 ? heures2 : f == 1 ? minutes2 : false;
        // The first field shows even when zero; later ones need a positive value, except minutes
        // when minutes2 is set. With spaces and minutes2, {14, 0, 0} gives "14 h 00"; without
        // minutes2, "14 h".
        bool const aEcrire = f == premier ? (v >= 0 || deuxChiffres) : (v > 0 || (f == 1 && minutes2));
        if (!aEcrire)
            continue;
        // Tests what was really written, not the field index, so a skipped first field leaves no
        // leading space.
        if (ecrit && espaces != kEspacesAucun)
            r.push_back(espace);
        r += Decimal(v, deuxChiffres ? 2 : 1);
        if (f != 1 || uniteMinutes) {
            if (espaces != kEspacesAucun)
                r.push_back(espace);
            r += kUnites[f];
        }
        ecrit = true;
    }
    texte.AjouteFin(std::u16string_view(r));
}

void FormateHeure(nbk::ChaineN &texte, int inutilise, ListeValeursTemps const &valeurs, bool uniteMinutes,
                  bool heures2, bool minutes2, typEspaces espaces)
{
    VerifieTroisValeurs(valeurs);
    int64_t const v[3] = {valeurs[0], valeurs[1], valeurs[2]};
    FormateHeure(texte, inutilise, v, uniteMinutes, heures2, minutes2, espaces);
}

void FormateDegre(nbk::ChaineN &texte, int64_t const *valeurs)
{
    // Minutes are written even when 0, and each value carries its own sign.
    std::u16string r = Decimal(valeurs[0], 1) + u"\u00B0 " + Decimal(valeurs[1], 1) + u"'";
    if (valeurs[2] != 0)
        r += u" " + Decimal(valeurs[2], 1) + u"\"";
    texte.Mets(r.data(), r.size());
}

void FormateDegre(nbk::ChaineN &texte, ListeValeursTemps const &valeurs)
{
    VerifieTroisValeurs(valeurs);
    int64_t const v[3] = {valeurs[0], valeurs[1], valeurs[2]};
    FormateDegre(texte, v);
}

namespace chaineling {

// A text of zeros becomes empty; FormateNombre can write it back as "0" through zeroSiVide.
nbk::ChaineN SupprimeZerosInitiaux(nbk::ChaineN const &texte)
{
    std::u16string_view v = texte.Prete();
    while (!v.empty() && v[0] == u'0')
        v.remove_prefix(1);
    return nbk::ChaineN(v);
}

// Signs and separators go too, so "-1 234,5" becomes "12345" and the decimal position is lost.
nbk::ChaineN SupprimeNonNumeriques(nbk::ChaineN const &texte)
{
    nbk::ChaineN r;
    CopieChiffres(texte.Prete().data(), texte.Longueur(), r);
    return r;
}

} // namespace chaineling
