/*
 * Reads the capitalisation of a text into a one-byte code and puts such a code back on another
 * text. Classe finds the code in one counting pass, followed when needed by a pass over the word
 * starts; Applique writes it back by raising letters in place. When a model is irregular,
 * Transfere cuts both texts into words, pairs them and runs the same two steps on each pair. The
 * exported functions mostly adapt string types to these helpers and choose the Separation that
 * tells words apart. The functions of chaineling work letter by letter or on separators of their
 * own, without case codes.
 */
#include "libparlance/text/CasseChaines.h"

#include <algorithm>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/lexicon/Jetoniseur.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

// What separates words: the word separators of the character table (the string
// classes) or every character that is not alphanumeric (the pointer forms).
enum class Separation { kSeparateursDeMots, kNonAlphaNumeriques };

bool EstSeparateur(char16_t c, Separation s)
{
    return s == Separation::kSeparateursDeMots ? UniCaractere::EstSeparateurDeMots(c)
                                               : !UniCaractere::EstAlphaNumerique(c);
}

bool EstCapitale(char16_t c)
{
    // A character flagged both lowercase and uppercase counts as lowercase, the same precedence as
    // the flag tests in Classe. The two must agree, since Classe mixes its counts with this test.
    return !UniCaractere::EstMinuscule(c) && UniCaractere::EstMajuscule(c);
}

// Classifies texte[0, n) and, when sortie is not null, writes its lowercase form there.
unsigned char Classe(char16_t const *texte, std::size_t n, char16_t *sortie, Separation sep)
{
    // Also guards the read of texte[0] after the counting pass.
    if (n == 0)
        return 1;
    constexpr uint64_t kMin = UniCaractere::Masque(UniCaractere::kEstMinuscule);
    constexpr uint64_t kMaj = UniCaractere::Masque(UniCaractere::kEstMajuscule);
    std::size_t nbMin = 0, nbMaj = 0;
    // The loop counts and lowers at once, but texte is read again further down to place the
    // capitals. sortie must therefore not overlap texte: lowered in place, "Paris" would no longer
    // show its capital and would come out as 7 instead of 6.
    for (std::size_t i = 0; i < n; ++i) {
        char16_t const c = texte[i];
        InfoUniCaractere const &info = gInfoUniCaractere[c];
        char16_t sortant = c;
        if (info.drapeaux & kMin) {
            ++nbMin;
        } else if (info.drapeaux & kMaj) {
            ++nbMaj;
            sortant = info.minuscule;
        }
        if (sortie)
            sortie[i] = sortant;
    }
    bool const premierMaj = EstCapitale(texte[0]);
    if (nbMaj == 0)
        return 1;
    // No lowercase letter: normally 2, and digits do not prevent it ("3M"). A lone capital, or one
    // followed by an apostrophe ("L'"), is read as 6, so that a word restored from it gets one
    // capital and not all of them.
    if (nbMin == 0) {
        if (n == 1 || (n == 2 && UniCaractere::EstApostrophe(texte[1])))
            return 6;
        return 2;
    }
    // This holds for several words too: "Saint jean" has one capital, in front, and gives 6. Codes
    // 0, 3 and 5 thus need at least two capitals.
    if (nbMaj == 1 && premierMaj)
        return 6;
    // mot numbers the words after the first: 1 is the second word, 2 the third. marqueA and
    // marqueB record that one of these starts without a capital. In "Charles de Gaulle", "de" is
    // word 1 and sets marqueA, giving 3; in "Saint Jean de Luz" it is word 2 and sets marqueB,
    // giving 5.
    bool marqueA = false, marqueB = false, dansSeparateurs = false;
    std::size_t mot = 0;
    for (std::size_t i = 1; i < n; ++i) {
        char16_t const c = texte[i];
        if (EstSeparateur(c, sep)) {
            dansSeparateurs = true;
            continue;
        }
        if (dansSeparateurs) {
            dansSeparateurs = false;
            ++mot;
            // A word that opens with a digit also counts as not capitalised. From the fourth word
            // on no code can express this, hence 4.
            if (!EstCapitale(c)) {
                if (mot == 1)
                    marqueA = true;
                else if (mot == 2)
                    marqueB = true;
                else
                    return 4;
            }
        } else if (EstCapitale(c)) {
            // A capital directly after a character of the same word, as in "iPhone", fits no
            // regular pattern.
            return 4;
        }
    }
    // Without a leading capital, 7 is the one regular pattern left, and it requires a capital on
    // each later word.
    if (!premierMaj)
        return marqueA || marqueB ? 4 : 7;
    if (marqueA && marqueB)
        return 4;
    return marqueA ? 3 : marqueB ? 5 : 0;
}

// Raises the first character of each word from position depuis on, leaving out the word that the
// code exempts. depuis must be at least 1, because each step looks at the unit before p. With code
// 3, "charles de gaulle" meets "d" with compteur 1 and skips it, then "g" with compteur 2 and
// raises it.
void MajusculiseDebutsDeMots(char16_t *texte, std::size_t n, std::size_t depuis, unsigned char code, Separation sep)
{
    unsigned compteur = 0;
    for (std::size_t p = depuis; p < n; ++p) {
        if (!EstSeparateur(texte[p - 1], sep))
            continue;
        // A separator that follows a separator does not start a word, so double blanks do not
        // shift the numbering.
        if (!EstSeparateur(texte[p], sep))
            ++compteur;
        if ((compteur == 1 && code == 3) || (compteur == 2 && code == 5))
            continue;
        texte[p] = UniCaractere::Majuscule(texte[p]);
    }
}

// Applies a case code to texte[0, n) in place.
void Applique(char16_t *texte, std::size_t n, unsigned char code, Separation sep)
{
    if (n == 0)
        return;
    // Bit 8 acts before and apart from the base code: 9 (8 + 1) turns "paris" into "Paris"
    // although code 1 alone changes nothing.
    if (code & 8)
        texte[0] = UniCaractere::Majuscule(texte[0]);
    unsigned char const base = code & 7;
    // Letters are only raised here, never lowered, so the text is expected in lowercase already:
    // code 6 leaves "PARIS" as it is.
    switch (base) {
    case 2:
        for (std::size_t i = 0; i < n; ++i)
            texte[i] = UniCaractere::Majuscule(texte[i]);
        break;
    case 6:
        texte[0] = UniCaractere::Majuscule(texte[0]);
        break;
    case 0:
    case 3:
    case 5:
        texte[0] = UniCaractere::Majuscule(texte[0]);
        MajusculiseDebutsDeMots(texte, n, 2, base, sep);
        break;
    case 7:
        MajusculiseDebutsDeMots(texte, n, 1, base, sep);
        break;
    // Codes 1 and 4 leave the text alone. A caller that holds the model handles 4 through
    // Transfere.
    default:
        break;
    }
}

// A word as a span of the text it was cut from: longueur is at least 1 and the span ends within
// the text. It holds no characters, so it stays usable while the text is rewritten without
// changing length.
struct Mot {
    std::size_t debut;
    std::size_t longueur;
};

// Runs of separators produce no empty words; a text made of separators alone gives an empty list.
std::vector<Mot> Mots(char16_t const *texte, std::size_t n, Separation sep)
{
    std::vector<Mot> mots;
    for (std::size_t i = 0; i < n;) {
        if (EstSeparateur(texte[i], sep)) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < n && !EstSeparateur(texte[j], sep))
            ++j;
        mots.push_back({i, j - i});
        i = j;
    }
    return mots;
}

// Both buffers must hold n units; callers compare the lengths first.
bool EgalesSansCasse(char16_t const *a, char16_t const *b, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        if (UniCaractere::Minuscule(a[i]) != UniCaractere::Minuscule(b[i]))
            return false;
    return true;
}

// The word-by-word transfer. motUniqueAuDebut: a single model word pairs with the
// first target word (the string classes) rather than by the general rule.
void Transfere(char16_t const *modele, std::size_t lgModele, char16_t *cible, std::size_t lgCible, Separation sep,
               bool motUniqueAuDebut)
{
    // The target is rewritten in place and keeps its length, which keeps the spans computed below
    // valid during the writes.
    if (lgModele == 0 || lgCible == 0)
        return;
    std::vector<Mot> const mm = Mots(modele, lgModele, sep);
    std::vector<Mot> const mc = Mots(cible, lgCible, sep);
    std::size_t const m = mm.size(), c = mc.size();
    if (m == 0 || c == 0)
        return;
    // A regular code is applied to the target word alone. An irregular word cannot be described by
    // a code, so its letters are copied, and only onto the same word: "iPhone" turns "iphone" into
    // "iPhone" but leaves "ipad" unchanged.
    auto traite = [&](Mot const &dm, Mot const &dc) {
        unsigned char const code = Classe(modele + dm.debut, dm.longueur, nullptr, sep);
        if (code != 4) {
            Applique(cible + dc.debut, dc.longueur, code, sep);
        } else if (dm.longueur == dc.longueur && EgalesSansCasse(modele + dm.debut, cible + dc.debut, dm.longueur)) {
            std::copy(modele + dm.debut, modele + dm.debut + dm.longueur, cible + dc.debut);
        }
    };
    if (motUniqueAuDebut && m == 1 && c > 1) {
        traite(mm[0], mc[0]);
    } else if (c >= m) {
        // With 3 model words and 5 target words, the pairs are 0-0, 1-3 and 2-4; target words 1
        // and 2 in the middle keep their case. Without motUniqueAuDebut, a single model word has m
        // / 2 equal to 0 and lands on the last target word.
        for (std::size_t i = 0; i < m; ++i)
            traite(mm[i], mc[i < m / 2 ? i : c - m + i]);
    } else {
        // The mirror case: with 5 model words and 3 target words, model words 0, 3 and 4 serve
        // targets 0, 1 and 2, and the middle ones are ignored.
        for (std::size_t i = 0; i < c; ++i)
            traite(mm[i < c / 2 ? i : m - c + i], mc[i]);
    }
}

std::u16string Unites(nbk::ChaineN const &s)
{
    return std::u16string(s.Prete());
}

void Mets(nbk::ChaineN &s, std::u16string const &u)
{
    s.Mets(u.data(), u.size());
}

// The in-place case change of the first character and of the character after
// each separator.
template <typename Forme>
void DebutEtApresSep(nbk::ChaineN &texte, Forme forme)
{
    if (texte.EstVide())
        return;
    // This fixed list is separate from EstSeparateur: changing the character table's word
    // separators does not change it.
    auto const separateur = [](char16_t c) {
        return c == 0x0020 || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
               c == 0x205F || c == 0x3000 || c == 0x0027 || c == 0x002D || c == 0x00B4 || c == 0x2011 ||
               c == 0x2013 || c == 0x2014 || c == 0x2019;
    };
    // The edit is made on a copy and stored back whole by Mets at the end.
    std::u16string u = Unites(texte);
    u[0] = forme(u[0]);
    // The scan starts at 0, so a leading separator also passes the change on: "-ab" becomes "-Ab"
    // in the raising form. The bound i + 1 keeps the access to the next unit inside the text, and
    // the extra step skips the unit just changed.
    for (std::size_t i = 0; i + 1 < u.size(); ++i) {
        if (separateur(u[i])) {
            u[i + 1] = forme(u[i + 1]);
            ++i;
        }
    }
    Mets(texte, u);
}

} // namespace

unsigned char MinusculiseChaine(nbk::ChaineN const &texte)
{
    return Classe(texte.Prete().data(), texte.Longueur(), nullptr, Separation::kSeparateursDeMots);
}

unsigned char MinusculiseChaine(nbk::ChaineN const &texte, nbk::ChaineN &minuscule)
{
    // The code is taken before minuscule is assigned, so both parameters may be the same object.
    unsigned char const code = Classe(texte.Prete().data(), texte.Longueur(), nullptr, Separation::kSeparateursDeMots);
    if (&texte != &minuscule)
        minuscule = texte;
    // Only the capitals are written, so a text without one stays shared.
    if (code != 1) {
        char16_t *p = minuscule.begin();
        for (std::size_t i = 0, n = minuscule.Longueur(); i < n; ++i)
            if (EstCapitale(p[i]))
                p[i] = UniCaractere::Minuscule(p[i]);
    }
    return code;
}

unsigned char MinusculiseChaine(char16_t const *texte, char16_t *sortie, int n)
{
    // sortie needs room for one unit here even when n is 0.
    if (!texte || n <= 0) {
        if (sortie)
            *sortie = 0;
        return 1;
    }
    return Classe(texte, static_cast<std::size_t>(n), sortie, Separation::kNonAlphaNumeriques);
}

unsigned char MinusculiseUniChaine(UniChaine const &texte, UniChaine &minuscule)
{
    // The lowered text is built in its own buffer, which keeps Classe's input intact when texte
    // and minuscule are the same object.
    std::u16string sortie(texte.Texte().size(), u'\0');
    unsigned char const code = Classe(texte.Texte().data(), texte.Texte().size(), sortie.data(),
                                      Separation::kSeparateursDeMots);
    minuscule = UniChaine(sortie);
    return code;
}

void DeMinusculiseChaineSelonCode(nbk::ChaineN const &source, nbk::ChaineN &cible, unsigned char code)
{
    if (source.EstVide())
        return;
    if (&source != &cible)
        cible = source;
    // These codes change nothing, so the function stops before asking for writable characters;
    // cible has already received the source. With bit 8 set the first letter still has to be
    // raised.
    if ((code & 8) == 0 && ((code & 7) == 1 || (code & 7) == 4))
        return;
    Applique(cible.begin(), cible.Longueur(), code, Separation::kNonAlphaNumeriques);
}

void DeMinusculiseUniChaineSelonCode(UniChaine const &source, UniChaine &cible, unsigned char code)
{
    if (source.EstVide())
        return;
    // Working on a copy allows source and cible to be one object. Codes 1 and 4 need no early
    // return, as Applique passes over them.
    std::u16string u = source.Texte();
    Applique(u.data(), u.size(), code, Separation::kSeparateursDeMots);
    cible = UniChaine(u);
}

void DeMinusculiseChaineSelonChaine(char16_t const *modele, int lgModele, char16_t *cible, int lgCible)
{
    if (!modele || !cible || lgModele <= 0 || lgCible <= 0)
        return;
    auto const nm = static_cast<std::size_t>(lgModele), nc = static_cast<std::size_t>(lgCible);
    // A regular code covers the whole target whatever its number of words. With the irregular
    // model "iPhone", the target "mon iphone" becomes "mon iPhone", because the single model word
    // pairs with the last target word.
    unsigned char const code = Classe(modele, nm, nullptr, Separation::kNonAlphaNumeriques);
    if (code != 4)
        Applique(cible, nc, code, Separation::kNonAlphaNumeriques);
    else
        Transfere(modele, nm, cible, nc, Separation::kNonAlphaNumeriques, false);
}

void TransfertCasse(nbk::ChaineN const &modele, nbk::ChaineN &cible)
{
    // The transfer runs word by word even for a regular model: "PARIS" on "paris nord" gives
    // "PARIS nord", where UniformiseCasse gives "PARIS NORD".
    std::u16string const m = Unites(modele);
    std::u16string c = Unites(cible);
    Transfere(m.data(), m.size(), c.data(), c.size(), Separation::kSeparateursDeMots, true);
    Mets(cible, c);
}

void UniformiseCasse(UniChaine const &modele, UniChaine &cible)
{
    std::u16string const m = modele.Texte();
    std::u16string c = cible.Texte();
    unsigned char const code = Classe(m.data(), m.size(), nullptr, Separation::kSeparateursDeMots);
    if (code != 4)
        Applique(c.data(), c.size(), code, Separation::kSeparateursDeMots);
    else
        Transfere(m.data(), m.size(), c.data(), c.size(), Separation::kSeparateursDeMots, true);
    cible = UniChaine(c);
}

bool CasseCompatible(unsigned char attendu, unsigned char obtenu)
{
    // Patterns 0 and 6 also accept a word without capitals, and 2 accepts any word; the others
    // need the exact code. The whole byte is compared, so an expected code carrying bit 8 reaches
    // the default and agrees with everything.
    switch (attendu) {
    case 0:
        return obtenu == 0 || obtenu == 1;
    case 2:
        return true;
    case 6:
        return obtenu == 6 || obtenu == 1;
    case 1:
    case 3:
    case 4:
    case 5:
    case 7:
        return obtenu == attendu;
    default:
        return true;
    }
}

void DecontracteCasse(unsigned char code, unsigned char *premier, unsigned char *second)
{
    unsigned char a = 1, b = 1;
    if (code == 2) {
        a = b = 2;
    } else if (code == 6) {
        a = 6;
    }
    // Either output may be null when the caller needs only one part.
    if (premier)
        *premier = a;
    if (second)
        *second = b;
}

void MajusculiseCar(nbk::ChaineN &texte, uint64_t index)
{
    if (index >= texte.Longueur())
        nbk::exceptions::LanceIndexHorsBorne(index, 0, texte.Longueur());
    char16_t const c = texte[index];
    // A capital, digit or sign causes no write to the text.
    if (UniCaractere::EstMinuscule(c))
        texte.MetsCarAIndex(UniCaractere::Majuscule(c), index);
}

void MinusculiseChSlmtMaj(nbk::ChaineN &texte)
{
    std::u16string u = Unites(texte);
    bool change = false;
    for (char16_t &c : u) {
        // The second test leaves out an uppercase character that has no distinct small letter, so
        // the text is stored back only after a real change.
        if (UniCaractere::EstMajuscule(c) && UniCaractere::Minuscule(c) != c) {
            c = UniCaractere::Minuscule(c);
            change = true;
        }
    }
    if (change)
        Mets(texte, u);
}

void MinusculiseOteTrematTildeAccentChaine(nbk::ChaineN &texte)
{
    // One unit replaces one unit, so the length and all positions stay the same.
    std::u16string u = Unites(texte);
    for (char16_t &c : u)
        c = (c == 0x00F8 || c == 0x00D8 || c == 0x00BA) ? u'o' : UniCaractere::DonneMinSansAccent(c);
    Mets(texte, u);
}

bool ChaineContientMajuscule(nbk::ChaineN const &texte)
{
    // The mapping decides here, not the uppercase flag: a capital without a small letter of its
    // own is not reported.
    for (char16_t c : texte.Prete())
        if (UniCaractere::Minuscule(c) != c)
            return true;
    return false;
}

namespace chaineling {

bool ASlmtDesMajuscules(nbk::ChaineN const &texte)
{
    // Digits and signs are skipped, and a text without letters fails: "3M" is accepted, "123" is
    // not.
    bool lettre = false;
    for (char16_t c : texte.Prete()) {
        if (!UniCaractere::EstLettre(c))
            continue;
        lettre = true;
        if (!EstCapitale(c))
            return false;
    }
    return lettre;
}

bool ASlmtDesMinuscules(nbk::ChaineN const &texte)
{
    bool lettre = false;
    for (char16_t c : texte.Prete()) {
        if (!UniCaractere::EstLettre(c))
            continue;
        lettre = true;
        // Only a capital refuses the text, so a letter with neither case is accepted as well.
        if (EstCapitale(c))
            return false;
    }
    return lettre;
}

bool AUneCasseMelangee(nbk::ChaineN const &texte)
{
    bool maj = false, min = false;
    for (char16_t c : texte.Prete()) {
        if (!UniCaractere::EstLettre(c))
            continue;
        // A letter with neither case sets neither flag.
        if (EstCapitale(c))
            maj = true;
        else if (UniCaractere::EstMinuscule(c))
            min = true;
    }
    return maj && min;
}

bool EstAcronyme(nbk::ChaineN const &texte)
{
    std::u16string_view const v = texte.Prete();
    if (v.empty())
        return false;
    // Without dots each character must be a capital, digits included in the refusal, and at least
    // two are needed.
    std::size_t compte = 0;
    if (v.find(u'.') == std::u16string_view::npos) {
        for (char16_t c : v) {
            if (!EstCapitale(c))
                return false;
            ++compte;
        }
        return compte >= 2;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        char16_t const c = v[i];
        if (c == u'.') {
            // Looking one unit ahead refuses two dots in a row and a dot before a small letter; a
            // final dot is allowed.
            if (i + 1 < v.size() && !EstCapitale(v[i + 1]))
                return false;
        } else if (!EstCapitale(c)) {
            return false;
        }
        // Dots are counted along with letters, which is how "A." reaches the minimum of 2 while
        // "A" does not.
        ++compte;
    }
    return compte >= 2;
}

nbk::ChaineN MinusculiseSaufAcronymes(nbk::ChaineN const &texte)
{
    std::vector<nbk::ChaineN> const jetons = nbk::JetoniseurChaineN::Jetonise(texte, u' ', true);
    nbk::ChaineN resultat;
    bool premierJeton = true;
    for (nbk::ChaineN const &jeton : jetons) {
        if (!premierJeton)
            resultat.AjouteFin(u' ');
        premierJeton = false;
        std::u16string_view const v = jeton.Prete();
        std::size_t debut = 0;
        bool premiere = true;
        // Runs at least once per token. After a final hyphen debut equals the size of v, which
        // gives one last empty part and so keeps the hyphen in the result.
        while (true) {
            std::size_t fin = debut;
            while (fin < v.size() && v[fin] != u'-' && v[fin] != 0x2011)
                ++fin;
            std::u16string partie(v.substr(debut, fin - debut));
            // A capital followed by another capital marks an acronym and stays, as does a part of
            // one letter: "Paris" becomes "paris", "ONU" and "A" are kept.
            if (!partie.empty() && EstCapitale(partie[0]) && partie.size() > 1 && !EstCapitale(partie[1]))
                partie[0] = UniCaractere::Minuscule(partie[0]);
            // In "L'Homme" the test above has lowered the "L"; here "H" is followed by a small
            // letter and is lowered too. In "L'ONU" the "N" protects the "O", giving "l'ONU".
            if (partie.size() > 3 && UniCaractere::EstApostrophe(partie[1]) && EstCapitale(partie[2]) &&
                !EstCapitale(partie[3]))
                partie[2] = UniCaractere::Minuscule(partie[2]);
            if (!premiere)
                resultat.AjouteFin(u'-');
            premiere = false;
            resultat.AjouteFin(std::u16string_view(partie));
            if (fin >= v.size())
                break;
            debut = fin + 1;
        }
    }
    return resultat;
}

void AjusteCasseDansCorrection(nbk::ChaineN &correction, nbk::ChaineN const &remplace)
{
    if (remplace.Egal(correction, nbk::ChaineN::kMalgrayCasse) || !remplace.CommenceParMajuscule())
        return;
    // One capital letter alone ("A", "I") opens the word; it says nothing of
    // the letters the correction adds ("A" corrected to "an" is "An").
    std::u16string_view const texte = remplace.Prete();
    // Only letters are counted, so "L'" has one and leads to a single capital.
    std::size_t const lettres = static_cast<std::size_t>(
        std::count_if(texte.begin(), texte.end(), [](char16_t c) { return UniCaractere::EstLettre(c); }));
    if (lettres > 1 && remplace.EstToutEnMajuscules())
        correction.Majusculise();
    else
        correction.MajusculisePremiereLettre();
}

nbk::ChaineN &MajusculiseDebutEtApresSep(nbk::ChaineN &texte)
{
    DebutEtApresSep(texte, [](char16_t c) { return UniCaractere::Majuscule(c); });
    return texte;
}

nbk::ChaineN &MinusculiseDebutEtApresSep(nbk::ChaineN &texte)
{
    DebutEtApresSep(texte, [](char16_t c) { return UniCaractere::Minuscule(c); });
    return texte;
}

// No rule special to these words is applied; the result is that of the general form.
nbk::ChaineN &MajusculiseChaineAdjEtHab(nbk::ChaineN &texte)
{
    return MajusculiseDebutEtApresSep(texte);
}

nbk::ChaineN &MinusculiseChaineAdjEtHab(nbk::ChaineN &texte)
{
    return MinusculiseDebutEtApresSep(texte);
}

} // namespace chaineling
