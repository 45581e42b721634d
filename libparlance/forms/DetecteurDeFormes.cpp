#include "libparlance/forms/DetecteurDeFormes.h"

#include <cassert>
#include <string_view>
#include <utility>
#include <vector>

#include "libcorekit/strings/TagStatique.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/forms/LangagesFormes.h"
#include "libparlance/forms/LangagesFormesEnumerationsSymboles.h"
#include "libparlance/text/TestsCaracteres.h"

namespace {

using nbk::ChaineN;

// The 27 distinct names, borrowed literals: nothing runs at load.
constinit ChaineN const kNomsCategories[29] = {
    ChaineN(u"Nul", TagStatique()),           ChaineN(u"ArabicNumCard", TagStatique()),
    ChaineN(u"ArabicNumOrd", TagStatique()),  ChaineN(u"Date", TagStatique()),
    ChaineN(u"Email", TagStatique()),         ChaineN(u"Enumerator", TagStatique()),
    ChaineN(u"Fraction", TagStatique()),      ChaineN(u"Hashtag", TagStatique()),
    ChaineN(u"Hour", TagStatique()),          ChaineN(u"Identifier", TagStatique()),
    ChaineN(u"Initial", TagStatique()),       ChaineN(u"Interval", TagStatique()),
    ChaineN(u"Number", TagStatique()),        ChaineN(u"Path", TagStatique()),
    ChaineN(u"Position", TagStatique()),      ChaineN(u"PostCode", TagStatique()),
    ChaineN(u"Punctuation", TagStatique()),   ChaineN(u"RomanNumCard", TagStatique()),
    ChaineN(u"RomanNumOrd", TagStatique()),   ChaineN(u"Sigle", TagStatique()),
    ChaineN(u"SumOfMoney", TagStatique()),    ChaineN(u"Symbol", TagStatique()),
    ChaineN(u"TelNum", TagStatique()),        ChaineN(u"URL", TagStatique()),
    ChaineN(u"Initial", TagStatique()),       ChaineN(u"Symbol", TagStatique()),
    ChaineN(u"Interpellation", TagStatique()), ChaineN(u"DimensionImp", TagStatique()),
    ChaineN(u"JoursCoord", TagStatique()),
};

bool EstChiffreASCII(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The code units of a string followed by its end, read as zeros: nothing is
// read past the string whatever its storage.
class Unites {
public:
    explicit Unites(ChaineN const &s) : cars(s.PreteUniCString()), n(s.Longueur()) {}
    char16_t operator[](std::size_t i) const { return i < n ? cars[i] : u'\0'; }

private:
    char16_t const *cars;
    std::size_t n;
};

// Groups after a separator at m: three digits, then another group separator
// (continue), a closing unit (taken) or anything else (the end).
template <typename EstSep, typename EstFermant>
std::size_t GroupesSeparateur(Unites const &s, std::size_t m, EstSep estSep, EstFermant estFermant)
{
    std::size_t f = m;
    for (;;) {
        if (!(EstChiffreASCII(s[m + 1]) && EstChiffreASCII(s[m + 2]) && EstChiffreASCII(s[m + 3])))
            return f;
        std::size_t const q = m + 4;
        char16_t const x = s[q];
        if (estSep(x)) {
            f = m = q;
            continue;
        }
        return estFermant(x) ? q + 1 : q;
    }
}

std::size_t SauteEspaces(Unites const &s, std::size_t i)
{
    while (s[i] == u' ')
        ++i;
    return i;
}

// Groups after spaces, each of exactly three digits; a final comma or full stop is taken.
std::size_t GroupesEspacesStricts(Unites const &s, std::size_t m)
{
    std::size_t f = m;
    for (;;) {
        std::size_t const i = SauteEspaces(s, m);
        if (!(EstChiffreASCII(s[i]) && EstChiffreASCII(s[i + 1]) && EstChiffreASCII(s[i + 2])))
            return f;
        std::size_t const q = i + 3;
        char16_t const x = s[q];
        if (x == u' ') {
            f = m = q;
            continue;
        }
        return x == u',' || x == u'.' ? q + 1 : q;
    }
}

// Groups after spaces where the last may have one or two digits only.
template <typename EstFermant>
std::size_t GroupesEspacesSouples(Unites const &s, std::size_t m, EstFermant estFermant)
{
    std::size_t f = m;
    for (;;) {
        std::size_t const i = SauteEspaces(s, m);
        if (!EstChiffreASCII(s[i]))
            return f;
        if (!EstChiffreASCII(s[i + 1]))
            return i + 1;
        if (!EstChiffreASCII(s[i + 2]))
            return i + 2;
        std::size_t const q = i + 3;
        char16_t const x = s[q];
        if (x == u' ') {
            f = m = q;
            continue;
        }
        return estFermant(x) ? q + 1 : q;
    }
}

bool EstApostropheDeGroupe(char16_t c)
{
    return c == u'\'' || c == u'\u2019';
}

// The length of the number recognised from the start of s.
std::size_t LongueurGrandNombre(Unites const &s)
{
    auto const chiffre = [](char16_t c) { return EstChiffreASCII(c); };
    auto const virgule = [](char16_t c) { return c == u','; };
    auto const point = [](char16_t c) { return c == u'.'; };
    auto const virguleOuPoint = [](char16_t c) { return c == u',' || c == u'.'; };
    if (s[0] == u'0') {
        if (!EstChiffreASCII(s[1]))
            return 1;
        if (!EstChiffreASCII(s[2]))
            return 2;
        if (s[3] == u' ')
            return GroupesEspacesSouples(s, 3, chiffre);
        std::size_t l = 3;
        while (EstChiffreASCII(s[l]))
            ++l;
        return l;
    }
    std::size_t n = 1;
    while (n < 4 && EstChiffreASCII(s[n]))
        ++n;
    char16_t const c = s[n];
    if (EstChiffreASCII(c)) {
        while (EstChiffreASCII(s[n]))
            ++n;
        return n;
    }
    if (c == u' ') {
        if (n <= 2)
            return GroupesEspacesStricts(s, n);
        if (n == 3)
            return GroupesEspacesSouples(s, 3, [](char16_t x) { return x == u',' || x == u'.' || EstChiffreASCII(x); });
        return 4;
    }
    if (c == u',')
        return GroupesSeparateur(s, n, virgule, point);
    if (c == u'.')
        return GroupesSeparateur(s, n, point, virgule);
    if (EstApostropheDeGroupe(c))
        return GroupesSeparateur(s, n, EstApostropheDeGroupe, virguleOuPoint);
    return n;
}

} // namespace

ChaineN const DetecteurFormesSpeciales::kSeparateursFractionIntervalle(u"-\u2013\u2014\u2011/", TagStatique());

DetecteurFormesSpeciales::DetecteurFormesSpeciales() = default;

DetecteurFormesSpeciales::DetecteurFormesSpeciales(ChaineN texte_, ListeFrontieres frontieres_,
                                                   bool accepteFormesEnTete_, bool optionDetecteur_)
    : texte(std::move(texte_)), frontieres(std::move(frontieres_)), accepteFormesEnTete(accepteFormesEnTete_),
      optionDetecteur(optionDetecteur_)
{
    texte.NormaliseBlanc(u' ');
}

// The members copy as the detector needs: the boundary list keeps its count and
// capacity, the forms list gets new nodes in the same order.
DetecteurFormesSpeciales::DetecteurFormesSpeciales(DetecteurFormesSpeciales const &) = default;
DetecteurFormesSpeciales &DetecteurFormesSpeciales::operator=(DetecteurFormesSpeciales const &) = default;

DetecteurFormesSpeciales::~DetecteurFormesSpeciales() = default;

ChaineN DetecteurFormesSpeciales::IdentCateg(CategFS categ)
{
    int32_t const v = static_cast<int32_t>(categ);
    return v >= 0 && v <= 28 ? kNomsCategories[v] : kNomsCategories[0];
}

bool DetecteurFormesSpeciales::EstGrandNombre(ChaineN &nombre, std::size_t longueur)
{
    Unites const s(nombre);
    if (!EstChiffreASCII(s[0]))
        return false;
    if (LongueurGrandNombre(s) != longueur)
        return false;
    std::size_t position;
    if (nombre.ContientUnCarDe(ChaineN(u",.", TagStatique()), &position, 0, ChaineN::kMalgrayRien))
        nombre.EnleveLesCarsDe(ChaineN(u",.", TagStatique()), ChaineN::kMalgrayRien);
    return true;
}

namespace {

// The integer at the start of a part: blanks, one optional sign, then digits (an
// empty part reads 0), as ChaineN::DonneEntier reads it, but false instead of a
// clamped value when the digits pass 64 bits.
bool LisEntierVerifie(ChaineN const &partie, int64_t &valeur)
{
    std::u16string_view const t = partie.Prete();
    std::size_t i = 0;
    while (i < t.size() && (t[i] == u' ' || (t[i] >= u'\t' && t[i] <= u'\r')))
        ++i;
    bool negatif = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        negatif = t[i] == u'-';
        ++i;
    }
    uint64_t magnitude = 0;
    for (; i < t.size() && EstChiffreASCII(t[i]); ++i) {
        uint64_t const chiffre = static_cast<uint64_t>(t[i] - u'0');
        if (magnitude > (static_cast<uint64_t>(INT64_MAX) - chiffre) / 10)
            return false;
        magnitude = magnitude * 10 + chiffre;
    }
    valeur = negatif ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

} // namespace

bool DetecteurFormesSpeciales::FractionOuIntervalleEstValide(ChaineN const &forme, std::size_t position) const
{
    // The form must lie where the caller says: a position past the text is no place.
    if (position > texte.Longueur())
        return false;
    std::size_t p;
    if (forme.ContientUnCarDe(kSeparateursFractionIntervalle, &p, 0, ChaineN::kMalgrayRien)) {
        ChaineN gauche = forme.SousChaine(0, p);
        ChaineN droite = forme.SousChaine(p + 1);
        EstGrandNombre(gauche, gauche.Longueur());
        EstGrandNombre(droite, droite.Longueur());
        // Signed: a negative right part is smaller, not larger; a part beyond the
        // range cannot be compared and refuses the form.
        int64_t a = 0;
        int64_t b = 0;
        if (!LisEntierVerifie(gauche, a) || !LisEntierVerifie(droite, b) || !(a < b))
            return false;
    }
    if (position > 1) {
        char16_t const avant = texte[position - 1];
        if ((avant == u'.' || avant == u',') && UniCaractere::EstChiffre(texte[position - 2]))
            return false;
    }
    return true;
}

// ---- Found forms and boundaries --------------------------------------------------------

bool DetecteurFormesSpeciales::FormeEstPresente(_typForme const &forme) const
{
    for (_typForme const &l : formesTrouvees) {
        if (forme.categ == kCategFSNombreArabeCardinal) {
            if (l.debut == forme.debut && l.longueur >= forme.longueur &&
                (l.categ == kCategFSNombreArabeCardinal || l.categ == kCategFSNombreArabeOrdinal) && l.contenu.EstVide())
                return true;
        } else if (l.debut == forme.debut && l.longueur == forme.longueur && l.categ == forme.categ) {
            return true;
        }
    }
    return false;
}

void DetecteurFormesSpeciales::AvanceIndexFrontiereJeton(std::size_t &indexFrontiere, std::size_t position) const
{
    std::size_t const nombre = frontieres.Taille();
    for (std::size_t j = indexFrontiere + 1; j < nombre && j != 0; ++j) {
        std::size_t const f = frontieres[j];
        if (f == position) {
            indexFrontiere = j - 1;
            return;
        }
        if (f > position)
            return;
    }
}

bool DetecteurFormesSpeciales::PeutEtreIdentificateur(char16_t const *t)
{
    auto const capitale = [](char16_t c) { return c >= u'A' && c <= u'Z'; };
    auto const fin = [](char16_t c) { return c == u'\0' || c == u' '; };
    if (!capitale(t[0]))
        return false;
    if (fin(t[1]))
        return true;
    return capitale(t[1]) && fin(t[2]);
}

// ---- Checks of the language modules ------------------------------------------------------

bool DetecteurFormesSpeciales::VerifierExistenceEntreNEtMLettres(std::size_t debut, std::size_t n, std::size_t m,
                                                                std::size_t limite, std::size_t &nombre) const
{
    nombre = 0;
    // The limit never lets the count read past the text.
    std::size_t const borne = limite < texte.Longueur() ? limite : texte.Longueur();
    for (std::size_t i = debut; i < borne && nombre < m && UniCaractere::EstLettre(texte[i]); ++i)
        ++nombre;
    return nombre == n || nombre == m;
}

namespace {

// A digit and "m", or two digits (the first 0 to 5) and "m"; then nothing, ".",
// "in", "in.", "n" or "n.".
bool EstJetonMinutes(ChaineN const &f)
{
    std::u16string_view const t = f.Prete();
    std::size_t i = 0;
    if (t.size() > 0 && EstChiffreASCII(t[0]))
        i = 1;
    else
        return false;
    if (t.size() > 1 && EstChiffreASCII(t[1])) {
        if (t[0] > u'5')
            return false;
        i = 2;
    }
    if (i >= t.size() || t[i] != u'm')
        return false;
    std::u16string_view const reste = t.substr(i + 1);
    return reste.empty() || reste == u"." || reste == u"in" || reste == u"in." || reste == u"n" || reste == u"n.";
}

// One to four digits, then "H", "h", "hr", "hre", "hres" or "hrs".
bool EstJetonHeures(std::u16string_view t)
{
    std::size_t i = 0;
    while (i < t.size() && EstChiffreASCII(t[i]))
        ++i;
    if (i == 0 || i > 4)
        return false;
    std::u16string_view const s = t.substr(i);
    return s == u"H" || s == u"h" || s == u"hr" || s == u"hre" || s == u"hres" || s == u"hrs";
}

} // namespace

bool DetecteurFormesSpeciales::VerifierValiditayIdentificateur(ChaineN const &forme, std::size_t position) const
{
    if (position > 2 && position <= texte.Longueur() && UniCaractere::EstBlanc(texte[position - 1]) &&
        EstJetonMinutes(forme)) {
        std::size_t i = position - 1;
        while (i > 1 && UniCaractere::EstBlanc(texte[i]))
            --i;
        // Collected backwards: letters before any blank, one blank, digits throughout.
        std::u16string heures;
        bool blancPasse = false;
        for (std::size_t j = i + 1; j-- > 0;) {
            char16_t const c = texte[j];
            if (UniCaractere::EstBlanc(c)) {
                if (blancPasse)
                    break;
                blancPasse = true;
            } else if (EstChiffreASCII(c) || (!blancPasse && UniCaractere::EstLettre(c))) {
                heures.insert(heures.begin(), c);
            } else {
                break;
            }
        }
        return EstJetonHeures(heures);
    }
    std::u16string_view const t = forme.Prete();
    for (std::size_t k = 1; k < t.size(); ++k)
        if ((t[k] == u'-' || t[k] == u'.') && t[k - 1] == t[k])
            return true;
    return false;
}

// ---- Scanners -------------------------------------------------------------------------

namespace {

// Each scanner's first test, read from its language: the automaton's first
// transitions (or the scanner's own first unit).
uint32_t ScanneursPossiblesCalcules(char16_t c)
{
    using D = DetecteurFormesSpeciales;
    struct Langage {
        formes::Automate const &automate;
        uint32_t bit;
    };
    Langage const langages[] = {
        {formes::AutomateCourriel(), D::kPeutCourriel},
        {formes::AutomateURL(), D::kPeutURL},
        {formes::AutomateCheminWindows(), D::kPeutCheminWindows},
        {formes::AutomateCodePostal(), D::kPeutCodePostal},
        {formes::AutomateEnumeration(), D::kPeutEnumerateur},
        {formes::AutomateInterpellation(), D::kPeutInterpellation},
        {formes::AutomateHashtag(), D::kPeutHashtag},
        {formes::AutomateEmoticone(), D::kPeutEmoticone},
        {formes::AutomateInitialesNomPropre(), D::kPeutInitialesPossiblesPourNP},
        {formes::AutomateDimensionImperiale(), D::kPeutDimensionImp},
        {formes::AutomatePositionGeo(), D::kPeutPositionGeo},
        {formes::AutomateMontant(), D::kPeutMontantArgent},
    };
    uint32_t masque = c == u'_' ? uint32_t(D::kPeutSuiteDeSoulignes) : uint32_t(0);
    if (c == u'/' || c == u'~')
        masque |= D::kPeutCheminWindows; // a path of this system's kind
    for (Langage const &l : langages)
        if (l.automate.PeutCommencerPar(c))
            masque |= l.bit;
    return masque;
}

// The units of running text (Latin letters, their marks and the general
// punctuation, where the typographic apostrophe and dashes are) from a table
// made once; the others are rare enough to be read each time.
constexpr char16_t kFinTableScanneursPossibles = 0x2100;

} // namespace

uint32_t DetecteurFormesSpeciales::ScanneursPossiblesA(char16_t c)
{
    static std::vector<uint16_t> const table = [] {
        std::vector<uint16_t> t(kFinTableScanneursPossibles);
        for (char16_t u = 0; u < kFinTableScanneursPossibles; ++u)
            t[u] = static_cast<uint16_t>(ScanneursPossiblesCalcules(u));
        return t;
    }();
    return c < kFinTableScanneursPossibles ? table[c] : ScanneursPossiblesCalcules(c);
}

char16_t const *DetecteurFormesSpeciales::UnitesA([[maybe_unused]] char16_t const *donne, std::size_t debut) const
{
    if (debut > texte.Longueur())
        return nullptr;
    char16_t const *p = texte.PreteUniCString() + debut;
    assert(donne == p && "a scanner's units are the detector's own text at debut");
    return p;
}

bool DetecteurFormesSpeciales::Propose(std::size_t debut, std::size_t longueur, CategFS categ, int sousType,
                                       TableScanneur &table, std::size_t &indexFrontiere, bool drapeau)
{
    _typForme forme(debut, longueur, categ, sousType, true);
    return AjouteForme(forme, table, indexFrontiere, drapeau, true);
}

formes::Correspondance DetecteurFormesSpeciales::Cherche(formes::Automate const &langage, char16_t const *donne,
                                                        std::size_t debut, std::size_t limite) const
{
    char16_t const *p = UnitesA(donne, debut);
    if (!p)
        return {};
    return langage.PlusLongue(p, texte.PreteUniCString() + texte.Longueur(), limite);
}

bool DetecteurFormesSpeciales::ProposeCorrespondance(formes::Automate const &langage, char16_t const *donne,
                                                     std::size_t debut, CategFS categ, int sousType,
                                                     TableScanneur &table, std::size_t &indexFrontiere, bool drapeau,
                                                     std::size_t limite)
{
    formes::Correspondance const c = Cherche(langage, donne, debut, limite);
    return c.trouvee && Propose(debut, c.longueur, categ, sousType, table, indexFrontiere, drapeau);
}

bool DetecteurFormesSpeciales::ScanCourriel(char16_t const *t, std::size_t debut, std::size_t &indexFrontiere,
                                            TableScanneur &table, bool drapeau)
{
    return ProposeCorrespondance(formes::AutomateCourriel(), t, debut, kCategFSCourriel, -1, table, indexFrontiere,
                                 drapeau, kLectureMaxAdresse);
}

namespace {

// A character of a component of a path of this system's kind.
bool EstCaractereDeComposant(char16_t c)
{
    return UniCaractere::EstLettre(c) || UniCaractere::EstChiffre(c) || c == u'.' || c == u'_' || c == u'-' ||
           c == u'+' || c == u'@' || c == u'~';
}

// The length of an absolute path of this system ("/usr/share/doc", "~/notes.txt")
// starting at debut, 0 for none. It starts after a blank, an opening sign or "="
// ("et/ou", "km/h", "€/mois" are not paths); its first component starts with a letter, a dot or an
// underscore ("/2" is not one); a path of one component has three characters or
// more ("/etc", not "/h"); the signs that end a sentence after it are not its own.
std::size_t LongueurCheminSysteme(std::u16string_view texte, std::size_t debut)
{
    if (debut > 0) {
        char16_t const avant = texte[debut - 1];
        if (!UniCaractere::EstBlanc(avant) &&
            std::u16string_view(u"([{\u00AB\u201C\u2018\u2039\"'=").find(avant) == std::u16string_view::npos)
            return 0;
    }
    std::size_t k = debut;
    if (k < texte.size() && texte[k] == u'~')
        ++k;
    if (k >= texte.size() || texte[k] != u'/')
        return 0;
    std::size_t composants = 0, premier = 0;
    while (k < texte.size() && texte[k] == u'/') {
        std::size_t const d = ++k;
        while (k < texte.size() && EstCaractereDeComposant(texte[k]))
            ++k;
        if (k == d)
            break;
        if (composants++ == 0) {
            char16_t const c = texte[d];
            if (!UniCaractere::EstLettre(c) && c != u'.' && c != u'_')
                return 0;
            premier = k - d;
        }
    }
    while (k > debut && (texte[k - 1] == u'.' || texte[k - 1] == u'-'))
        --k;
    if (composants == 0 || (composants == 1 && premier < 3 && (k == 0 || texte[k - 1] != u'/')))
        return 0;
    return k - debut;
}

} // namespace

bool DetecteurFormesSpeciales::ScanCheminWindows(char16_t const *t, std::size_t debut, std::size_t &indexFrontiere,
                                                 TableScanneur &table, bool drapeau)
{
    char16_t const *p = UnitesA(t, debut);
    if (!p)
        return false;
    // The paths the writers of this system quote are of its own kind.
    if (*p == u'/' || *p == u'~') {
        std::size_t const n = LongueurCheminSysteme(std::u16string_view(texte.PreteUniCString(), texte.Longueur()), debut);
        return n != 0 && Propose(debut, n, kCategFSChemin, -1, table, indexFrontiere, drapeau);
    }
    return ProposeCorrespondance(formes::AutomateCheminWindows(), t, debut, kCategFSChemin, -1, table, indexFrontiere,
                                 drapeau);
}

bool DetecteurFormesSpeciales::ScanCodePostal(char16_t const *t, std::size_t debut, std::size_t &indexFrontiere,
                                              TableScanneur &table, bool drapeau)
{
    formes::Correspondance const c = Cherche(formes::AutomateCodePostal(), t, debut);
    if (!c.trouvee)
        return false;
    // A code with a letter (all but ZIP+4) tells the caller so.
    bool const avecLettre = chaineling::ContientUneLettre(texte, debut, c.longueur);
    return Propose(debut, c.longueur, kCategFSCodePostal, 7, table, indexFrontiere, avecLettre || drapeau);
}

namespace {

// The letters a trailing word of a URL is made of: ASCII and the Latin-1 letters
// but the signs and Ø, ø, Þ, ß, þ; plus Œ, œ and Ÿ.
bool EstLettreDeMotFinal(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD9 && c <= 0xDD) || (c >= 0xE0 && c <= 0xF6) || (c >= 0xF9 && c <= 0xFD) || c == 0xFF ||
           c == 0x152 || c == 0x153 || c == 0x178;
}

} // namespace

bool DetecteurFormesSpeciales::ScanURL(char16_t const *t, std::size_t debut, std::size_t &indexFrontiere,
                                       TableScanneur &table, bool drapeau)
{
    formes::Correspondance const c = Cherche(formes::AutomateURL(), t, debut, kLectureMaxAdresse);
    if (!c.trouvee || c.longueur < 2)
        return false;
    char16_t const *p = UnitesA(t, debut);
    std::size_t const longueurTexte = texte.Longueur();
    std::size_t const n = c.longueur;
    std::u16string_view const m(p, n);
    std::size_t fin = debut + n;

    // A dash never starts an address.
    if (UniCaractere::EstTiretOuTDU(m[0]))
        return false;
    if (!(m.starts_with(u"http") || m.starts_with(u"ftp") || m.starts_with(u"mailto"))) {
        std::size_t const point = m.find(u'.');
        // "word:word" is not an address.
        if (point == m.npos && m.find(u':') != m.npos)
            return false;
        // One dot between a small letter and a letter: a missing space between two
        // sentences or words ("mot.Mot", "fin.l'autre"), not a host.
        if (point != m.npos && point > 0 && point < n - 1 && m.find(u'.', point + 1) == m.npos &&
            UniCaractere::EstMinuscule(m[point - 1]) && UniCaractere::EstLettre(m[point + 1])) {
            if (UniCaractere::EstMajuscule(m[point + 1]))
                return false;
            if (debut + n < longueurTexte) {
                char16_t const apres = texte[debut + n];
                if (UniCaractere::EstApostrophe(apres) || UniCaractere::EstTiretOuTDU(apres))
                    return false;
            }
        }
        if (m.find(u"...") != m.npos)
            return false;
    }
    // A last word of letters after a space belongs to the sentence, unless the space
    // follows "//".
    std::size_t s = m.rfind(u' ');
    if (s != m.npos && s < n - 1) {
        bool lettres = true;
        for (std::size_t k = s + 1; k < n && lettres; ++k)
            lettres = EstLettreDeMotFinal(m[k]);
        if (lettres && !(s > 1 && m[s - 1] == u'/' && m[s - 2] == u'/')) {
            while (s > 0 && m[s - 1] == u' ')
                --s;
            fin = debut + s;
        }
    }
    return Propose(debut, fin - debut, kCategFSURL, -1, table, indexFrontiere, drapeau);
}
