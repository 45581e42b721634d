/*
 * Helpers for apostrophes, elided words and the cutting of text into words or tokens. They read
 * the caller's string through views and classify it one UTF-16 unit at a time with the
 * UniCaractere tests. What counts as a separator differs between functions: some cut wherever a
 * unit is not alphanumeric, some use EstSeparateurDeMots, and others keep the full stop inside
 * words, so one cannot be swapped for another. The token functions append boundary positions to a
 * list, and the jeton builder turns each neighbouring pair into a string.
 */
#include "libparlance/text/ElisionMots.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/text/CasseChaines.h"
#include "libparlance/text/ParcoursMorceaux.h"
#include "libparlance/text/UnitesASCII.h"

using UC = UniCaractere;

namespace {

// Lower case, without the apostrophe. The longest has 6 units, the bound used by
// ChaineCommenceParMotPouvantEtreEliday; a longer form needs that bound raised.
constexpr std::u16string_view kFormesElidables[] = {u"qu", u"lorsqu", u"puisqu", u"quoiqu", u"jusqu"};

bool EgalSansCasse(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UC::Minuscule(a[i]) != UC::Minuscule(b[i]))
            return false;
    return true;
}

// A single unit is judged by the character test alone, longer text by the list whatever its case.
// An empty view matches nothing.
bool EstFormeElidable(std::u16string_view v)
{
    if (v.size() == 1)
        return UC::EstLettreFormantMotEliday(v[0]);
    for (std::u16string_view f : kFormesElidables)
        if (EgalSansCasse(v, f))
            return true;
    return false;
}

// Every apostrophe of u becomes cible (not in a text of one unit); returns the first met.
char16_t Normalise(std::u16string &u, char16_t cible)
{
    char16_t premiere = 0;
    for (char16_t &c : u) {
        if (!UC::EstApostrophe(c))
            continue;
        if (!premiere)
            premiere = c;
        // An apostrophe standing alone keeps its own character but is still returned as the first
        // met.
        if (u.size() != 1)
            c = cible;
    }
    return premiere;
}

nbk::ChaineN Morceau(std::u16string_view v, std::size_t debut, std::size_t fin)
{
    return nbk::ChaineN(v.substr(debut, fin - debut));
}

} // namespace

// All three fields take part, so a set merges two atoms only when positions and text are equal,
// and it lists them by first word, then by last.
bool typAtomeLocution::operator<(typAtomeLocution const &autre) const
{
    if (premier != autre.premier)
        return premier < autre.premier;
    if (dernier != autre.dernier)
        return dernier < autre.dernier;
    return texte < autre.texte;
}

bool EstChaineFormantMotEliday(char16_t const *texte, int n)
{
    // A negative n must be stopped here: cast to size_t it would become a huge length.
    if (!texte || n <= 0)
        return false;
    return EstFormeElidable(std::u16string_view(texte, static_cast<std::size_t>(n)));
}

// Tries lengths from 1 up, so the shortest match wins and its length goes to longueur, which is
// left untouched on failure. The unit after the match is not looked at: "quand" is accepted,
// through "qu" at the latest, so checking for an apostrophe there is up to the caller.
bool ChaineCommenceParMotPouvantEtreEliday(char16_t const *texte, uint64_t n, int *longueur)
{
    if (!texte)
        return false;
    uint64_t const max = n < 6 ? n : 6;
    for (uint64_t l = 1; l <= max; ++l) {
        if (EstFormeElidable(std::u16string_view(texte, l))) {
            if (longueur)
                *longueur = static_cast<int>(l);
            return true;
        }
    }
    return false;
}

// Units to drop from the end before an apostrophe: "moi" loses 2 and leaves "m", "le" loses 1 and
// leaves "l", "y" loses none. The comparison is exact, so "moi", "toi" and "y" are recognised in
// lower case only.
int DonneNbCarsAEnleverPourChaineAElider(nbk::ChaineN const &mot)
{
    std::u16string_view const v = mot.Prete();
    if (v == u"moi" || v == u"toi")
        return 2;
    if (v == u"y")
        return 0;
    return 1;
}

void NormaliseApostrophes(nbk::ChaineN &texte, char16_t *premiere, char16_t cible)
{
    std::u16string u(texte.Prete());
    char16_t const p = Normalise(u, cible);
    if (premiere)
        *premiere = p;
    // The string is written back only when an apostrophe really changed.
    if (texte.Prete() != u)
        texte.Mets(u.data(), u.size());
}

void NormaliseApostrophes(UniChaine &texte, char16_t *premiere, char16_t cible)
{
    std::u16string u(texte.Texte());
    char16_t const p = Normalise(u, cible);
    if (premiere)
        *premiere = p;
    texte = UniChaine(u);
}

void NormaliseCh(nbk::ChaineN &texte)
{
    texte.Ligature();
    NormaliseApostrophes(texte, nullptr, 0x2019);
    MinusculiseChSlmtMaj(texte);
}

// False for an empty text. premiere is cleared first, so it holds 0 after every false result.
bool ContientJusteApostrophes(nbk::ChaineN const &texte, char16_t *premiere)
{
    if (premiere)
        *premiere = 0;
    if (texte.EstVide())
        return false;
    for (char16_t c : texte.Prete())
        if (!UC::EstApostrophe(c))
            return false;
    if (premiere)
        *premiere = texte[0];
    return true;
}

// One separator anywhere is enough, even at the start or the end.
bool EstLocution(nbk::ChaineN const &texte)
{
    for (char16_t c : texte.Prete())
        if (UC::EstSeparateurDeMots(c))
            return true;
    return false;
}

// Inserts every run of consecutive words, with the indexes of its first and last word. Three words
// give 6 atoms: "pomme de terre" yields "pomme", "pomme de", "pomme de terre", "de", "de terre"
// and "terre". The separators between the words of a run are kept as they stand in the text.
void SepareEnAtomeLocution(nbk::ChaineN const &texte, std::set<typAtomeLocution> &atomes)
{
    std::u16string_view const v = texte.Prete();
    if (v.empty())
        return;
    struct Mot {
        std::size_t debut, fin;
    };
    std::vector<Mot> mots;
    for (std::size_t i = 0; i < v.size();) {
        if (chaineling::EstUnSeparateurDeMotAuMilieu(v[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < v.size() && !chaineling::EstUnSeparateurDeMotAuMilieu(v[j]))
            ++j;
        mots.push_back({i, j});
        i = j;
    }
    // A text made only of separators still gives one atom, the whole text, with both indexes 0.
    if (mots.empty())
        mots.push_back({0, v.size()});
    for (std::size_t i = 0; i < mots.size(); ++i)
        for (std::size_t j = i; j < mots.size(); ++j)
            atomes.insert({Morceau(v, mots[i].debut, mots[j].fin), static_cast<int32_t>(i), static_cast<int32_t>(j)});
}

int DonneNbJeton(char16_t const *texte, int n, char16_t separateur)
{
    // Pieces are one more than separators, so an empty or null text counts 1 and "a;b;" cut at ';'
    // counts 3.
    int nombre = 1;
    for (int i = 0; texte && i < n; ++i)
        if (texte[i] == separateur)
            ++nombre;
    return nombre;
}

// When allowed, a length above 1 is accepted without reading the text; a single unit must lie
// inside the text and be y or a, in either case.
bool MotEstDecontractable(nbk::ChaineN const &texte, uint64_t position, uint64_t longueur, bool autorise)
{
    if (!autorise)
        return false;
    if (longueur > 1)
        return true;
    if (longueur == 0 || position >= texte.Longueur())
        return false;
    char16_t const c = texte[position];
    return c == u'y' || c == u'Y' || c == u'a' || c == u'A';
}

namespace chaineling {

bool ContientApostrophe(nbk::ChaineN const &texte)
{
    for (char16_t c : texte.Prete())
        if (UC::EstApostrophe(c))
            return true;
    return false;
}

// droite is set by U+2019, simple by U+0027 and autre by any other apostrophe. The flags are reset
// on entry, but premiereAutre is written only when such an apostrophe is met, so the caller gives
// it a starting value.
bool ContientApostrophe(nbk::ChaineN const &texte, bool &droite, bool &simple, bool &autre, char16_t &premiereAutre)
{
    droite = simple = autre = false;
    for (char16_t c : texte.Prete()) {
        if (c == 0x2019) {
            droite = true;
        } else if (c == 0x0027) {
            simple = true;
        } else if (UC::EstApostrophe(c) && !autre) {
            autre = true;
            premiereAutre = c;
        }
    }
    return droite || simple || autre;
}

// Gives the correction the apostrophe style of the text it replaces. U+2019 wins as soon as the
// replaced text holds one, even beside U+0027; typographique decides only when the replaced text
// has neither; another apostrophe is kept only when it is the sole kind there and garderAutre is
// set.
void AjusteApostropheDansCorrection(nbk::ChaineN &correction, nbk::ChaineN const &remplace, bool typographique,
                                    bool garderAutre, bool *nonTypographique)
{
    bool droite = false, simple = false, autre = false;
    char16_t premiereAutre = 0;
    ContientApostrophe(remplace, droite, simple, autre, premiereAutre);
    // Describes the replaced text, not the character chosen below.
    if (nonTypographique)
        *nonTypographique = simple || autre;
    char16_t choisie;
    if (autre && !droite && !simple && garderAutre)
        choisie = premiereAutre;
    else if (droite || (!simple && typographique))
        choisie = 0x2019;
    else
        choisie = 0x0027;
    if (correction.Longueur() == 1 && UC::EstApostrophe(correction[0]))
        correction.MetsCarAIndex(choisie, 0);
    else
        correction.NormaliseApostrophe(choisie);
}

// A text that begins with a separator gives an empty string; one without separators comes back
// whole.
nbk::ChaineN DonnePremierMotLocution(nbk::ChaineN const &texte)
{
    std::u16string_view const v = texte.Prete();
    std::size_t i = 0;
    while (i < v.size() && !UC::EstSeparateurDeMots(v[i]))
        ++i;
    return Morceau(v, 0, i);
}

// The full stop counts as part of a word, so "3.5" stays in one piece.
bool EstUnSeparateurDeMotAuMilieu(char16_t c)
{
    return !UC::EstAlphaNumerique(c) && c != u'.';
}

// True when separators stand between two words. Leading separators are skipped first and something
// must follow the inner ones: "a b" is true, " a " and "a" are false.
bool ContientUnSeparateurDeMotAuMilieu(nbk::ChaineN const &texte)
{
    std::u16string_view const v = texte.Prete();
    std::size_t i = 0;
    while (i < v.size() && EstUnSeparateurDeMotAuMilieu(v[i]))
        ++i;
    std::size_t const debutMot = i;
    while (i < v.size() && !EstUnSeparateurDeMotAuMilieu(v[i]))
        ++i;
    if (i == debutMot)
        return false;
    std::size_t const debutSep = i;
    while (i < v.size() && EstUnSeparateurDeMotAuMilieu(v[i]))
        ++i;
    return i > debutSep && i < v.size();
}

// The results are views into v and last no longer than its storage. The previous contents of
// morceaux are dropped.
void SepareEnMorceaux(std::u16string_view v, bool attaches, std::vector<std::u16string_view> &morceaux,
                      std::optional<uint64_t> debut, std::optional<uint64_t> fin)
{
    morceaux.clear();
    std::size_t const d = std::min<uint64_t>(debut.value_or(0), v.size());
    // Never below d, so a reversed or outlying range becomes empty: with 5 units and debut 9, both
    // bounds are 5.
    std::size_t const f = std::max<uint64_t>(d, std::min<uint64_t>(fin.value_or(v.size()), v.size()));
    detail::ParcoursMorceaux(v, attaches, d, f, [&morceaux](std::u16string_view m) {
        morceaux.push_back(m);
        return false;
    });
}

bool TrouveMorceau(std::u16string_view texte, bool attaches, TestMorceau test, void const *contexte)
{
    return detail::ParcoursMorceaux(texte, attaches, 0, texte.size(),
                            [test, contexte](std::u16string_view m) { return test(contexte, m); });
}

// Gives voit each later word that begins with a capital: "Une Maison et Deux" yields "Maison" and
// "Deux". A word here is a run of alphanumeric units, so a leading number counts as the first
// word. The views passed on point into texte.
void PourChaqueMotCapitaliseApresLePremier(std::u16string_view texte, VoitMot voit, void *contexte)
{
    // Whether no ASCII unit but A to Z is a capital, as the tables say: a
    // block of eight such units then holds no word to give.
    static bool const capitalesASCIISimples = [] {
        // The cast wraps for units below 'A' ('@' gives 65535), so one comparison tests both ends
        // of the range.
        for (char16_t c = 0; c < 0x80; ++c)
            if (char16_t(c - u'A') >= 26 && UC::EstMajuscule(c))
                return false;
        return true;
    }();
    bool const parHuit = capitalesASCIISimples && !unites_ascii::UnParUn();
    char16_t const *const t = texte.data();
    std::size_t const n = texte.size();
    // The first word, never given.
    std::size_t i = 0;
    while (i < n && !UC::EstAlphaNumerique(t[i]))
        ++i;
    while (i < n && UC::EstAlphaNumerique(t[i]))
        ++i;
    // From here each unit follows another (i > 0): a word begins at a letter
    // or digit after a unit that is neither.
    while (i < n) {
        if (parHuit && i + 8 <= n) {
            unsigned const m = unites_ascii::MasqueSansCapitale8(t + i);
            if (m == 0xFFu) {
                i += 8;
                continue;
            }
            // Set low bits stand for units that need no look: a mask ending in 0111 moves on by 3.
            // The mask is not full here, so the move is at most 7 and i stays below n.
            i += std::size_t(std::countr_one(m));
        }
        char16_t const c = t[i];
        // The unit before must not be alphanumeric, so the capital inside "abCd" starts no word.
        if (UC::EstMajuscule(c) && UC::EstAlphaNumerique(c) && !UC::EstAlphaNumerique(t[i - 1])) {
            std::size_t const debut = i;
            while (i < n && UC::EstAlphaNumerique(t[i]))
                ++i;
            voit(contexte, texte.substr(debut, i - debut));
            continue;
        }
        ++i;
    }
}

// Returns copies that outlive texte, unlike the views of SepareEnMorceaux.
std::vector<nbk::ChaineN> SepareEnMots(nbk::ChaineN const &texte, bool attaches, std::optional<uint64_t> debut,
                                       std::optional<uint64_t> fin)
{
    std::vector<std::u16string_view> vus;
    SepareEnMorceaux(texte.Prete(), attaches, vus, debut, fin);
    std::vector<nbk::ChaineN> morceaux;
    morceaux.reserve(vus.size());
    for (std::u16string_view m : vus)
        morceaux.emplace_back(m);
    return morceaux;
}

uint64_t CompteNbMots(nbk::ChaineN const &texte)
{
    return CompteNbMotsDans(texte.Prete());
}

// Counts numbers and words in one pass; a unit that is neither a letter nor a digit is stepped
// over when no word is open. "l'eau" counts 2.
uint64_t CompteNbMotsDans(std::u16string_view const v)
{
    std::size_t const n = v.size();
    uint64_t nombre = 0;
    std::size_t i = 0;
    while (i < n) {
        char16_t const c = v[i];
        if (UC::EstChiffre(c)) {
            ++nombre;
            ++i;
            while (i < n) {
                if (UC::EstChiffre(v[i])) {
                    // One blank, full stop or comma between two digits continues the number: "12
                    // 500,75" counts 1. Two blanks in a row break it, so the parts then count
                    // separately. v[i - 1] exists because a digit has already been consumed.
                    ++i;
                } else if ((UC::EstBlanc(v[i]) || v[i] == u'.' || v[i] == u',') && i + 1 < n &&
                           UC::EstChiffre(v[i + 1]) && UC::EstChiffre(v[i - 1])) {
                    ++i;
                } else {
                    break;
                }
            }
            // Letters stuck to the number belong to it: "3e" and "4x4" each count 1.
            while (i < n && UC::EstAlphaNumerique(v[i]))
                ++i;
        } else if (UC::EstLettre(c)) {
            ++nombre;
            while (i < n && UC::EstAlphaNumerique(v[i]))
                ++i;
            // A final 's stays with its word, so "dog's" counts 1. When another letter or digit
            // follows the s, as in "l'std", the part after the apostrophe is counted as a word of
            // its own.
            if (i + 1 < n && UC::EstApostrophe(v[i]) && (v[i + 1] == u's' || v[i + 1] == u'S') &&
                !(i + 2 < n && UC::EstAlphaNumerique(v[i + 2])))
                i += 2;
        } else {
            ++i;
        }
    }
    return nombre;
}

// Cuts between letters and digits, and between differing units when either is not alphanumeric; a
// repeated sign stays together. "ab12--," gives 0, 2, 4, 6, 7. An empty text adds no boundary.
void JetonisePourFormesSpeciales(nbk::ChaineN const &texte, ListeBornes &bornes)
{
    std::u16string_view const v = texte.Prete();
    if (v.empty())
        return;
    bornes.Ajoute(0);
    for (std::size_t i = 1; i < v.size(); ++i) {
        char16_t const a = v[i - 1], b = v[i];
        bool const alnum = UC::EstAlphaNumerique(a) && UC::EstAlphaNumerique(b);
        if ((alnum && UC::EstLettre(a) != UC::EstLettre(b)) || (!alnum && a != b))
            bornes.Ajoute(i);
    }
    bornes.Ajoute(v.size());
}

// Cuts only where the text passes between alphanumeric and other units, so letters stay with
// digits and mixed signs stay together: "ab12--," gives 0, 4, 7.
void JetonisePourRechercheDico(nbk::ChaineN const &texte, ListeBornes &bornes)
{
    std::u16string_view const v = texte.Prete();
    if (v.empty())
        return;
    bornes.Ajoute(0);
    // Each unit's class looked up once: the identifier cuts every sentence so.
    bool avant = UC::EstAlphaNumerique(v[0]);
    for (std::size_t i = 1; i < v.size(); ++i) {
        bool const classe = UC::EstAlphaNumerique(v[i]);
        if (classe != avant)
            bornes.Ajoute(i);
        avant = classe;
    }
    bornes.Ajoute(v.size());
}

nbk::ListeC<nbk::ChaineN> JetonsSansSeparateurPourRechercheDicos(nbk::ChaineN const &texte, bool sansDoublons,
                                                                 bool avecVirgules)
{
    ListeBornes bornes;
    JetonisePourRechercheDico(texte, bornes);
    nbk::ListeC<nbk::ChaineN> jetons;
    std::u16string_view const v = texte.Prete();
    // Written as k + 1 so that an empty text, which has no boundary, never enters the loop.
    // Boundaries strictly increase, so each jeton has a first unit to test.
    for (uint64_t k = 0; k + 1 < bornes.Taille(); ++k) {
        nbk::ChaineN jeton = Morceau(v, bornes[k], bornes[k + 1]);
        if (UC::EstAlphaNumerique(jeton[0])) {
        } else if (jeton[0] == u',' && avecVirgules) {
            jeton.NettoieBlancs();
        } else {
            continue;
        }
        // Compared after the blanks are cleaned; the first occurrence is kept, in text order.
        if (sansDoublons && jetons.Contient(jeton))
            continue;
        jetons.Ajoute(jeton);
    }
    return jetons;
}

// Skips to the first letter, then runs to the next word separator, so digits after the letter
// stay: "12 abc3 d" gives "abc3". Without a letter both pointers end at fin and the result is
// empty.
nbk::ChaineN PremierMotCommencantParUneLettre(char16_t const *debut, char16_t const *fin)
{
    if (!debut || !fin || debut >= fin)
        return nbk::ChaineN();
    char16_t const *p = debut;
    while (p < fin && !UC::EstLettre(*p))
        ++p;
    char16_t const *q = p;
    while (q < fin && !UC::EstSeparateurDeMots(*q))
        ++q;
    return nbk::ChaineN(p, static_cast<std::size_t>(q - p));
}

nbk::ChaineN PremierMotCommencantParUneLettre(nbk::ChaineN const &texte)
{
    std::u16string_view const v = texte.Prete();
    return PremierMotCommencantParUneLettre(v.data(), v.data() + v.size());
}

// Returns 0 when the range is empty, starts at null or holds no letter.
char16_t PremiereLettre(char16_t const *debut, char16_t const *fin)
{
    for (char16_t const *p = debut; p && p < fin; ++p)
        if (UC::EstLettre(*p))
            return *p;
    return 0;
}

char16_t PremiereLettre(nbk::ChaineN const &texte)
{
    std::u16string_view const v = texte.Prete();
    return PremiereLettre(v.data(), v.data() + v.size());
}

} // namespace chaineling
