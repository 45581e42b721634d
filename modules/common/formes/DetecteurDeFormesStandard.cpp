#include "modules/common/formes/DetecteurDeFormesStandard.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "libcorekit/strings/TagStatique.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/forms/LangagesFormesEnumerationsSymboles.h"
#include "libparlance/text/ElisionMots.h"

namespace {

DetecteurFormesSpeciales::ListeFrontieres Bornes(nbk::ChaineN const &texte)
{
    DetecteurFormesSpeciales::ListeFrontieres bornes;
    chaineling::JetonisePourFormesSpeciales(texte, bornes);
    return bornes;
}

} // namespace

DetecteurFormesSpecialesStandard::DetecteurFormesSpecialesStandard(nbk::ChaineN texte_, ListeFrontieres frontieres_,
                                                                   bool accepteFormesEnTete_, bool optionDetecteur_)
    : DetecteurFormesSpeciales(std::move(texte_), std::move(frontieres_), accepteFormesEnTete_, optionDetecteur_)
{
}

DetecteurFormesSpecialesStandard::DetecteurFormesSpecialesStandard(nbk::ChaineN const &texte_)
    : DetecteurFormesSpecialesStandard(texte_, Bornes(texte_))
{
}

DetecteurFormesSpeciales::ListeFormes const &DetecteurFormesSpecialesStandard::Detecte()
{
    return DetecteAvec<true>();
}

// Most boundaries start a plain word, which no scanner but a few can take: the
// position tests leave out, from what every form of a scanner holds, the scanners
// that would refuse the position anyway. A scanner refusing calls nothing, so
// leaving it out changes no answer.
template <bool kTestsDePosition>
DetecteurFormesSpeciales::ListeFormes const &DetecteurFormesSpecialesStandard::DetecteAvec()
{
    TableScanneur table; // its slots are made on first insertion: none here
    std::size_t const nombre = frontieres.Taille();
    std::size_t const longueur = texte.Longueur();
    std::u16string_view const vue = texte.Prete();
    std::size_t const dernierArobase = vue.rfind(u'@');
    std::size_t const dernierSeparateur = DernierSeparateurURL(vue);
    auto const possible = [](bool test) { return !kTestsDePosition || test; };
    for (std::size_t i = 0; i + 1 < nombre; ++i) {
        std::size_t const p = frontieres[i];
        if (p < finFormes || p >= longueur)
            continue;
        char16_t const *t = texte.PreteUniCString() + p;
        std::size_t index = i;
        // The scanners that cannot start with this unit are left out: most
        // boundaries start a plain word, which only a few languages can.
        uint32_t const m = ScanneursPossiblesA(*t);
        if (((m & kPeutCourriel) && possible(CourrielPossibleA(p, dernierArobase)) &&
             ScanCourriel(t, p, index, table, false)) ||
            ((m & kPeutURL) && possible(URLPossibleA(p, dernierSeparateur)) && ScanURL(t, p, index, table, false)) ||
            ((m & kPeutCheminWindows) && possible(CheminPossibleA(t, p, longueur)) &&
             ScanCheminWindows(t, p, index, table, false)) ||
            ((m & kPeutCodePostal) && possible(CodePostalPossibleA(t, p, longueur)) &&
             ScanCodePostal(t, p, index, table, false)))
            i = index;
        // List markers and whole texts of initials stand at the start only; the
        // scanners check accepteFormesEnTete themselves.
        else if (p == 0 && (((m & kPeutEnumerateur) && ScanEnumerateurTermineAvecBlancs(t, p, index, table, false)) ||
                            (possible(InitialesPossibles(longueur)) && ScanInitiales(t, p, index, table, false))))
            i = index;
        else if (((m & kPeutInterpellation) && ScanInterpellation(t, p, index, table, false)) ||
                 ((m & kPeutHashtag) && ScanHashtag(t, p, index, table, false)) ||
                 ((m & kPeutEmoticone) && ScanEmoticones(t, p, index, table, false)) ||
                 ((m & kPeutInitialesPossiblesPourNP) && ScanInitialesPossiblesPourNP(t, p, index, table, false)) ||
                 ((m & kPeutDimensionImp) && ScanDimensionImp(t, p, index, table, false)) ||
                 ((m & kPeutPositionGeo) && ScanPositionGeo(t, p, index, table, false)) ||
                 ((m & kPeutMontantArgent) && ScanMontantArgent(t, p, index, table, false)) ||
                 ((m & kPeutSuiteDeSoulignes) && ScanSuiteDeSoulignes(t, p, index, table, false)) ||
                 (*t != u' ' && possible(SymbolePossibleA(t, p, longueur)) && ScanSymbole(t, p, index, table, false)))
            i = index;
        // Dates, times, telephone numbers, then numbers, fractions and intervals.
        else if (possible(NumeriquePossibleA(*t)) && ScanneNumerique(p, index, table))
            i = index;
    }
    return formesTrouvees;
}

template DetecteurFormesSpeciales::ListeFormes const &DetecteurFormesSpecialesStandard::DetecteAvec<false>();

namespace {

// The classes of units AucuneFormePossible reads, one byte for each unit of
// running text (the table of ScanneursPossiblesA's extent).
enum : uint8_t {
    // A form may start at the unit whatever its neighbours, or the unit lets one
    // start elsewhere.
    kUniteActive = 1u << 0,
    kUniteURL = 1u << 1,
    kUniteChemin = 1u << 2,
    kUniteDeuxPoints = 1u << 3,
    kUniteInitialesNP = 1u << 4,
    kUniteEmoticone = 1u << 5,
    kUniteEnumerateur = 1u << 6,
    // A blank the detector makes a space.
    kUniteBlanc = 1u << 7,
};
constexpr char16_t kFinClassesUnites = 0x2100;

uint8_t ClasseUnite(char16_t c)
{
    using D = DetecteurFormesSpecialesStandard;
    uint32_t const m = D::ScanneursPossiblesA(c);
    uint32_t const seulsDebut = D::kPeutInterpellation | D::kPeutHashtag | D::kPeutDimensionImp |
                                D::kPeutMontantArgent | D::kPeutSuiteDeSoulignes;
    uint8_t k = 0;
    // Active: the scanners Detecte tries on their first unit alone; the numeric
    // block (digits, "+", "(", O), which also holds a unit that every postal code
    // and every geographic position has; "@", that an e-mail address needs after
    // its first unit; "/" and "~", which start a path of this system ("/" is also
    // in every whole text of initials).
    if ((m & seulsDebut) != 0 || D::NumeriquePossibleA(c) || c == u'@' || c == u'/' || c == u'~')
        k |= kUniteActive;
    if (UniCaractere::EstBlanc(c) && c != u' ')
        k |= kUniteBlanc;
    if (m & D::kPeutURL)
        k |= kUniteURL;
    if (m & D::kPeutCheminWindows)
        k |= kUniteChemin;
    if (c == u':')
        k |= kUniteDeuxPoints;
    if (m & D::kPeutInitialesPossiblesPourNP)
        k |= kUniteInitialesNP;
    if (m & D::kPeutEmoticone)
        k |= kUniteEmoticone;
    if (m & D::kPeutEnumerateur)
        k |= kUniteEnumerateur;
    return k;
}

std::array<uint8_t, kFinClassesUnites> const &ClassesUnites()
{
    static std::array<uint8_t, kFinClassesUnites> const classes = [] {
        std::array<uint8_t, kFinClassesUnites> t{};
        for (char16_t u = 0; u < kFinClassesUnites; ++u)
            t[u] = ClasseUnite(u);
        return t;
    }();
    return classes;
}

bool Trouvee(formes::Automate const &langage, std::u16string_view texte, std::size_t p)
{
    return langage.PlusLongue(texte.data() + p, texte.data() + texte.size()).trouvee;
}

// Whether a list marker may be taken at the head: a match of its language that
// Retiens keeps (not a lone letter; a space or the end after it).
bool ListePossibleEnTete(std::u16string_view texte)
{
    formes::Correspondance const e = formes::AutomateEnumeration().PlusLongue(texte.data(), texte.data() + texte.size());
    if (!e.trouvee || e.etiquette.rejet)
        return false;
    std::size_t f = e.longueur;
    while (f > 0 && UniCaractere::EstBlanc(texte[f - 1]))
        --f;
    return !(f == 1 && UniCaractere::EstLettre(texte[0])) && (f >= texte.size() || texte[f] == u' ');
}

} // namespace

namespace {

// Most units of running text are small letters and spaces, which start no form
// and let none start elsewhere while no URL is possible; the scan sifts such
// runs eight units at a time and reads the others one by one.
constexpr std::size_t kBlocCalme = 8;

bool UniteCalme(char16_t c)
{
    return (c >= u'a' && c <= u'z') || c == u' ';
}

// The classes the calm units hold, together (made once).
uint8_t ClassesDesUnitesCalmes()
{
    static uint8_t const classes = [] {
        uint8_t k = 0;
        for (char16_t c = 0; c < 0x80; ++c)
            if (UniteCalme(c))
                k |= ClassesUnites()[c];
        return k;
    }();
    return classes;
}

// How many of the kBlocCalme units at t, from the first, are calm and start no
// run of three units alike (t + kBlocCalme + 1 must still be in the text): the
// plain scan does nothing at such units.
std::size_t UnitesCalmes(char16_t const *t)
{
#if defined(__SSE2__)
    __m128i const v0 = _mm_loadu_si128(reinterpret_cast<__m128i const *>(t));
    __m128i const v1 = _mm_loadu_si128(reinterpret_cast<__m128i const *>(t + 1));
    __m128i const v2 = _mm_loadu_si128(reinterpret_cast<__m128i const *>(t + 2));
    __m128i const zero = _mm_setzero_si128();
    // c - 'a' at most 25, read without sign: a small letter.
    __m128i const decale = _mm_sub_epi16(v0, _mm_set1_epi16(static_cast<short>(u'a')));
    __m128i const lettre = _mm_cmpeq_epi16(_mm_subs_epu16(decale, _mm_set1_epi16(25)), zero);
    __m128i const espace = _mm_cmpeq_epi16(v0, _mm_set1_epi16(static_cast<short>(u' ')));
    __m128i const triple = _mm_andnot_si128(espace, _mm_and_si128(_mm_cmpeq_epi16(v0, v1), _mm_cmpeq_epi16(v0, v2)));
    __m128i const calme = _mm_andnot_si128(triple, _mm_or_si128(lettre, espace));
    // Two bits a unit; the first unit that is not calm ends the count.
    unsigned const pasCalmes = ~static_cast<unsigned>(_mm_movemask_epi8(calme)) & 0xFFFFu;
    return pasCalmes == 0 ? kBlocCalme : static_cast<std::size_t>(std::countr_zero(pasCalmes)) / 2;
#else
    for (std::size_t i = 0; i < kBlocCalme; ++i)
        if (!UniteCalme(t[i]) || (t[i + 1] == t[i] && t[i + 2] == t[i] && t[i] != u' '))
            return i;
    return kBlocCalme;
#endif
}

// The tests of DetecteAvec<true>, made at every position (a superset of the
// boundaries) before any detector exists. The scanners it tries on their first
// unit that plain words can start are run as far as their first refusal: initials
// before a name and an emoticon (not glued to what precedes) as far as their
// language, a list marker at the head as far as Retiens. The text is read as
// the detector reads it: a text with a blank other than a space, once its blanks
// are made spaces. With kCrible, the runs of calm units are sifted.
template <bool kCrible>
bool AucuneForme(std::u16string_view texte)
{
    using D = DetecteurFormesSpecialesStandard;
    std::array<uint8_t, kFinClassesUnites> const &classes = ClassesUnites();
    std::size_t const n = texte.size();
    if (n == 0)
        return true;
    if (texte[0] < kFinClassesUnites && (classes[texte[0]] & kUniteEnumerateur) && ListePossibleEnTete(texte))
        return false;
    std::size_t const separateur =
        kCrible ? D::DernierSeparateurURL(texte) : D::DernierSeparateurURLUniteParUnite(texte);
    // What still counts at each unit: the list marker was the head's, a path with
    // a drive letter is looked for at its colon, and without a separator no unit
    // starts a URL.
    uint8_t const comptees = static_cast<uint8_t>(
        ~(kUniteEnumerateur | kUniteChemin | (separateur == std::u16string_view::npos ? kUniteURL : 0)));
    // The sift skips only units at which the scan below would do nothing.
    bool const crible = kCrible && (ClassesDesUnitesCalmes() & comptees) == 0;
    std::size_t p = 0;
    while (p < n) {
        std::size_t fin = n;
        if (crible && p + kBlocCalme + 2 <= n) {
            // The calm units go at once; the scan reads the first other one.
            std::size_t const calmes = UnitesCalmes(texte.data() + p);
            p += calmes;
            if (calmes == kBlocCalme)
                continue;
            fin = p + 1;
        }
        for (; p < fin; ++p) {
            char16_t const c = texte[p];
            if (c >= kFinClassesUnites)
                return false;
            if (p + 2 < n && texte[p + 1] == c && texte[p + 2] == c && c != u' ')
                return false; // a repeated symbol
            uint8_t const k = classes[c] & comptees;
            if (k == 0)
                continue;
            if (k & kUniteBlanc) {
                // The detector keeps a text of one unit as it is.
                if (n < 2)
                    return false;
                nbk::ChaineN espaces{texte};
                espaces.NormaliseBlanc(u' ');
                return AucuneForme<kCrible>(espaces.Prete());
            }
            if ((k & kUniteActive) || ((k & kUniteURL) && D::URLPossibleA(p, separateur)) ||
                ((k & kUniteDeuxPoints) && p > 0 && (classes[texte[p - 1]] & kUniteChemin)) ||
                ((k & kUniteInitialesNP) && Trouvee(formes::AutomateInitialesNomPropre(), texte, p)) ||
                ((k & kUniteEmoticone) && (p == 0 || UniCaractere::EstTransparent(texte[p - 1])) &&
                 Trouvee(formes::AutomateEmoticone(), texte, p)))
                return false;
        }
    }
    return true;
}

} // namespace

std::size_t DetecteurFormesSpecialesStandard::DernierSeparateurURL(std::u16string_view texte)
{
    std::size_t fin = texte.size();
    while (fin > 0 && texte[fin - 1] == u' ')
        --fin;
    // Before the last unit other than a space; a sentence of plain words has
    // none but its full stop, so the whole of it is read, eight units at a time.
    std::size_t q = fin - (fin > 0);
#if defined(__SSE2__)
    __m128i const point = _mm_set1_epi16(static_cast<short>(u'.'));
    __m128i const deuxPoints = _mm_set1_epi16(static_cast<short>(u':'));
    for (; q >= kBlocCalme; q -= kBlocCalme) {
        __m128i const v = _mm_loadu_si128(reinterpret_cast<__m128i const *>(texte.data() + q - kBlocCalme));
        unsigned const trouves = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, point), _mm_cmpeq_epi16(v, deuxPoints))));
        // Two bits a unit: the last unit found is the highest pair.
        if (trouves != 0)
            return q - kBlocCalme + static_cast<std::size_t>(std::bit_width(trouves) - 1) / 2;
    }
#endif
    while (q-- > 0)
        if (texte[q] == u'.' || texte[q] == u':')
            return q;
    return std::u16string_view::npos;
}

bool DetecteurFormesSpecialesStandard::AucuneFormePossible(std::u16string_view texte)
{
    return AucuneForme<true>(texte);
}

bool DetecteurFormesSpecialesStandard::AucuneFormePossibleUniteParUnite(std::u16string_view texte)
{
    return AucuneForme<false>(texte);
}

bool DetecteurFormesSpecialesStandard::AjouteForme(_typForme forme, TableScanneur &, std::size_t &indexFrontiere,
                                                   bool, bool)
{
    if (essai) {
        if (!meilleure || forme.longueur > meilleure->longueur)
            meilleure.emplace(std::move(forme));
        return false;
    }
    return Retiens(std::move(forme), indexFrontiere);
}

namespace {

bool EstChiffre(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The units a large number is written with: digits, spaces, commas, full stops
// and apostrophes.
bool EstUniteDeNombre(char16_t c)
{
    return EstChiffre(c) || c == u' ' || c == u',' || c == u'.' || c == u'\'' || c == u'\u2019';
}

} // namespace

bool DetecteurFormesSpecialesStandard::ScanneNumerique(std::size_t p, std::size_t &indexFrontiere,
                                                       TableScanneur &table)
{
    char16_t const *t = texte.PreteUniCString() + p;
    if (!NumeriquePossibleA(*t))
        return false;
    using Scanneur = bool (DetecteurFormesSpecialesStandard::*)(char16_t const *, std::size_t, std::size_t &,
                                                                TableScanneur &, bool);
    static constexpr Scanneur kOrdre[] = {
        &DetecteurFormesSpecialesStandard::ScanHeureHHMMSS,
        &DetecteurFormesSpecialesStandard::ScanHeure,
        &DetecteurFormesSpecialesStandard::ScanHeureHHMM,
        &DetecteurFormesSpecialesStandard::ScanDate,
        &DetecteurFormesSpecialesStandard::ScanTelNumerosEurope,
        &DetecteurFormesSpecialesStandard::ScanNoTelAmerique,
        &DetecteurFormesSpecialesStandard::ScanNoTelFormatNordAmericain,
        &DetecteurFormesSpecialesStandard::ScanNoTelChiffreLettreRestrictif,
    };
    essai = true;
    meilleure.reset();
    std::size_t index = indexFrontiere;
    for (Scanneur s : kOrdre)
        (this->*s)(t, p, index, table, false);
    essai = false;
    if (meilleure) {
        _typForme forme = std::move(*meilleure);
        meilleure.reset();
        return Retiens(std::move(forme), indexFrontiere);
    }
    return EtapeNombre(p, indexFrontiere, table);
}

bool DetecteurFormesSpecialesStandard::HeureCommenceA(std::size_t q, TableScanneur &table)
{
    char16_t const *t = texte.PreteUniCString() + q;
    essai = true;
    meilleure.reset();
    std::size_t index = 0; // trials record nothing and move no boundary
    ScanHeureHHMMSS(t, q, index, table, false);
    ScanHeure(t, q, index, table, false);
    ScanHeureHHMM(t, q, index, table, false);
    essai = false;
    bool const heure = meilleure.has_value() && meilleure->categ == kCategFSHeure;
    meilleure.reset();
    return heure;
}

std::size_t DetecteurFormesSpecialesStandard::FinGrandNombre(std::size_t q) const
{
    std::size_t const longueur = texte.Longueur();
    char16_t const *u = texte.PreteUniCString();
    std::size_t fin = q;
    while (fin < longueur && EstUniteDeNombre(u[fin])) {
        if (fin - q == kLongueurMaxNombre)
            return 0;
        ++fin;
    }
    // The longest piece that ends a run of digits and holds a separator; the checks
    // are few (one per group) and each reads only its piece.
    for (std::size_t e = fin; e > q; --e) {
        if (!EstChiffre(u[e - 1]) || (e < longueur && EstChiffre(u[e])))
            continue;
        std::size_t k = q;
        while (k < e && EstChiffre(u[k]))
            ++k;
        if (k == e)
            return 0; // digits alone
        nbk::ChaineN morceau(u + q, e - q, TagStatique());
        if (EstGrandNombre(morceau, e - q))
            return e;
    }
    return 0;
}

std::size_t DetecteurFormesSpecialesStandard::FinPartie(std::size_t q) const
{
    std::size_t const longueur = texte.Longueur();
    std::size_t chiffres = q;
    while (chiffres < longueur && EstChiffre(texte[chiffres]))
        ++chiffres;
    std::size_t const nombre = FinGrandNombre(q);
    return nombre > chiffres ? nombre : chiffres;
}

namespace {

// Two digits from p, between lo and hi.
bool DeuxChiffresEntre(nbk::ChaineN const &texte, std::size_t p, int lo, int hi)
{
    if (p + 1 >= texte.Longueur() || !EstChiffre(texte[p]) || !EstChiffre(texte[p + 1]))
        return false;
    int const valeur = (texte[p] - u'0') * 10 + (texte[p + 1] - u'0');
    return valeur >= lo && valeur <= hi;
}

} // namespace

bool DetecteurFormesSpecialesStandard::EtapeNombre(std::size_t p, std::size_t &indexFrontiere, TableScanneur &table)
{
    std::size_t const longueur = texte.Longueur();
    if (!EstChiffre(texte[p]))
        return false;
    // Digits after a digit and group separators are the inside of a longer run
    // (a number too long, one the checks refused, a decimal part): no number
    // starts there.
    // One group separator: a run of spaces, or one comma, full stop or apostrophe
    // ("2000, 3/4" has two, and 3/4 starts a form of its own).
    std::size_t k = p;
    while (k > 0 && texte[k - 1] == u' ')
        --k;
    if (k == p && k > 0 && EstUniteDeNombre(texte[k - 1]))
        --k;
    if (k < p && k > 0 && EstChiffre(texte[k - 1]))
        return false;
    // A fraction or an interval first: "1 000-2 000" is one interval, not two numbers.
    std::size_t const a = FinPartie(p);
    if (a + 1 < longueur && kSeparateursFractionIntervalle.Prete().find(texte[a]) != std::u16string_view::npos &&
        EstChiffre(texte[a + 1])) {
        std::size_t const b = FinPartie(a + 1);
        // A day and a month without a year ("05/12"): no fraction is written with
        // a leading zero, so two groups of two digits, one of them zero-led, are
        // a date.
        if (texte[a] == u'/' && a == p + 2 && b == a + 3 && (texte[p] == u'0' || texte[a + 1] == u'0') &&
            DeuxChiffresEntre(texte, p, 1, 31) && DeuxChiffresEntre(texte, a + 1, 1, 12))
            return Retiens(_typForme(p, b - p, kCategFSDate, 11, true), indexFrontiere);
        // A time that starts at the second number ("10-12 h") is that time: the
        // first number stays a word of its own and the time is read at its own
        // boundary.
        if (texte[a] != u'/' && HeureCommenceA(a + 1, table))
            return false;
        nbk::ChaineN const forme(texte.PreteUniCString() + p, b - p, TagStatique());
        if (FractionOuIntervalleEstValide(forme, p))
            return Retiens(_typForme(p, b - p, texte[a] == u'/' ? kCategFSFraction : kCategFSIntervalle, -1, true),
                           indexFrontiere);
    }
    if (std::size_t const fin = FinGrandNombre(p); fin != 0)
        return Retiens(_typForme(p, fin - p, kCategFSNombreArabeCardinal, -1, true), indexFrontiere);
    return false;
}

bool DetecteurFormesSpecialesStandard::Retiens(_typForme forme, std::size_t &indexFrontiere)
{
    if (FormeEstPresente(forme))
        return false;
    if (forme.categ == kCategFSEnumerateur) {
        std::size_t const apres = forme.debut + forme.longueur;
        if (forme.longueur == 1 && UniCaractere::EstLettre(texte[forme.debut]))
            return false;
        if (apres < texte.Longueur() && texte[apres] != u' ')
            return false;
    }
    std::size_t const fin = forme.debut + forme.longueur;
    formesTrouvees.Ajoute(std::move(forme));
    if (fin > finFormes)
        finFormes = fin;
    AvanceIndexFrontiereJeton(indexFrontiere, fin);
    return true;
}
