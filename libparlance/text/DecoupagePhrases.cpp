#include "libparlance/text/DecoupagePhrases.h"

#include <QLoggingCategory>
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/text/FinDePhrase.h"
#include "libparlance/text/FinDePhrase_p.h"
#include "libparlance/text/ListesFinDePhrase.h"
#include "libparlance/text/UnitesASCII.h"

namespace {
Q_LOGGING_CATEGORY(lcDecoupage, "quorvel.parlance.phrases", QtWarningMsg)
}

namespace finphrase {

using UC = UniCaractere;
using namespace detail;

namespace {

bool Contient(ListeMotsFinDePhrase const &liste, Mot const &w) { return liste.Contient(w.debut, w.n); }

Pos DebutDeLigne(Texte const &t, Pos p)
{
    while (p > t.debut && !UC::EstReturn(p[-1]))
        --p;
    return p;
}

Pos FinDeLigne(Texte const &t, Pos p)
{
    while (p < t.fin && !UC::EstReturn(*p))
        ++p;
    return p;
}

// The start of the line after the line break at r (the LF of a CR LF pair passed).
Pos LigneSuivante(Texte const &t, Pos r)
{
    Pos p = r + 1;
    if (*r == u'\r' && t[p] == u'\n')
        ++p;
    return p;
}

bool CommenceParMinuscules(Texte const &t, Pos p, std::u16string_view debut)
{
    for (std::size_t i = 0; i < debut.size(); ++i)
        if (UC::Minuscule(t[p + i]) != debut[i])
            return false;
    return true;
}

// 33. A list number at the start of a line: "2.", "3)", "4 -", or indented.
bool EstNumeroListe(Texte const &t, Pos p)
{
    if (!UC::EstChiffre(t[p]))
        return false;
    Pos e = p;
    while (UC::EstChiffre(t[e]))
        ++e;
    if (e - p == 4)
        return false;
    char16_t const avant = t[p - 1];
    if (avant != 0 && UC::EstBlanc(avant) && !UC::EstReturn(avant))
        return true;
    Pos const s = PasseBlancs(t, e);
    char16_t const c = t[s];
    if (!t.Dedans(s))
        return false;
    if (UC::EstReturn(c) || c == u'.')
        return true;
    return (UC::EstTiretOuTDU(c) || c == u')') && UC::EstBlanc(t[s + 1]);
}

// 34. A Roman-numeral label: "IV.", "(ii)", "III -".
bool EstEtiquetteRomaine(Texte const &t, Pos p, int profondeur = 0)
{
    bool const parenthese = t[p] == u'(';
    if (parenthese)
        ++p;
    std::size_t const l = LongueurRomain(t, p);
    if (l == 0)
        return false;
    Pos const a = p + l;
    Pos const s = PasseBlancs(t, a);
    if (!t.Dedans(s))
        return true;
    char16_t const c = *s;
    if ((UC::EstTiretOuTDU(c) && !parenthese) || c == u')')
        return UC::EstBlanc(t[s + 1]);
    if (c == u'.') {
        std::u16string_view const forme(p, l);
        if (forme == u"M" || forme == u"MM")
            return false;
        if (UC::EstLettre(t[s + 1]))
            return profondeur < 4 && EstEtiquetteRomaine(t, s + 1, profondeur + 1);
        return true;
    }
    return false;
}

// 35. An attachment or copy notation: "pj", "p.j", "p. j.", "cc", "c.c", ...
bool EstNotationPieceJointe(Texte const &t, Pos p)
{
    static constexpr std::u16string_view kFormes[] = {u"p. j.", u"p. p.", u"c. c.", u"p.j", u"p.p",
                                                      u"c.c",   u"pj",    u"cc"};
    for (std::u16string_view f : kFormes) {
        if (!CommenceParMinuscules(t, p, f))
            continue;
        char16_t const apres = t[p + f.size()];
        return apres == 0 || !UC::EstAlphaNumerique(apres);
    }
    return false;
}

// 36. A line of a table of contents: "Introduction ..... 5", or a next line that
// begins "Chapitre IV" or "Part 2".
bool EstLigneTableMatieres(Texte const &t, Pos dernier, Pos suivante)
{
    Pos p = dernier;
    if (UC::EstChiffre(t[p])) {
        while (p >= t.debut && UC::EstChiffre(*p))
            --p;
        while (p >= t.debut && UC::EstTransparent(*p) && !UC::EstReturn(*p))
            --p;
        int points = 0;
        while (p >= t.debut && (*p == u'.' || *p == u' ')) {
            points += *p == u'.' ? 1 : 0;
            --p;
        }
        if (points > 1)
            return true;
    }
    Mot const division = MotApres(t, suivante);
    if (division.n < 4 || !Contient(kNomsIntertitres, division))
        return false;
    Pos const s = PasseBlancs(t, suivante + division.n);
    if (!t.Dedans(s) || s == suivante + division.n)
        return false;
    Mot const numero = MotApres(t, s);
    if (EstRomain(t, numero))
        return true;
    if (numero.n == 0)
        return false;
    for (std::size_t i = 0; i < numero.n; ++i) {
        char16_t const c = s[i];
        if (!UC::EstChiffre(c) && !UC::EstPonctuation(c) && !UC::EstTiretOuTDU(c))
            return false;
    }
    return true;
}

// 38. A line holds the end of a sentence: a period at its end or before a blank
// and a capital, that is no initial and no "inc.".
bool LigneAFinDePhrase(Texte const &t, Pos debut, Pos fin)
{
    for (Pos p = debut; p < fin; ++p) {
        if (*p != u'.')
            continue;
        Pos const s = PasseBlancs(t, p + 1);
        bool const fait = s >= fin || (s > p + 1 && UC::EstMajuscule(t[s]));
        if (!fait)
            continue;
        if (UC::EstLettre(t[p - 1]) && p - 1 > t.debut && !UC::EstLettre(t[p - 2]))
            continue;
        if (p - 3 >= debut && CommenceParMinuscules(t, p - 3, u"inc") && (p - 4 < t.debut || UC::EstBlanc(t[p - 4])))
            continue;
        return true;
    }
    return false;
}

struct Ligne {
    Pos debut;
    Pos fin;  // its line break, or the end of the text
    std::ptrdiff_t Longueur() const { return fin - debut; }
};

// The lines before (sens -1) or after (sens 1) a line, at most six.
int LignesVoisines(Texte const &t, Ligne ligne, int sens, Ligne *voisines)
{
    int n = 0;
    while (n < 6) {
        if (sens < 0) {
            if (ligne.debut <= t.debut)
                break;
            Pos fin = ligne.debut - 1;
            if (*fin == u'\n' && fin > t.debut && fin[-1] == u'\r')
                --fin;
            ligne = Ligne{DebutDeLigne(t, fin), fin};
        } else {
            if (ligne.fin >= t.fin)
                break;
            Pos const debut = LigneSuivante(t, ligne.fin);
            if (debut >= t.fin)
                break;
            ligne = Ligne{debut, FinDeLigne(t, debut)};
        }
        voisines[n++] = ligne;
    }
    return n;
}

bool CommenceParMajusculeSansFin(Texte const &t, Ligne const &l)
{
    Pos const s = PasseBlancs(t, l.debut);
    return s < l.fin && UC::EstMajuscule(*s) && !LigneAFinDePhrase(t, l.debut, l.fin);
}

// 37. Line lengths that show lines set one by one (verse, addresses, lists).
bool EstLigneCourteParLongueurs(Texte const &t, Pos retour, bool phraseCommenceLigne, std::size_t premierMotSuivant)
{
    Ligne const ligne{DebutDeLigne(t, retour), retour};
    std::ptrdiff_t const longueur = ligne.Longueur() + (ligne.debut > t.debut ? 1 : 0);
    if (longueur < 10)
        return true;
    Ligne avant[6], apres[6];
    int const nbAvant = LignesVoisines(t, ligne, -1, avant);
    int const nbApres = LignesVoisines(t, ligne, 1, apres);
    if (phraseCommenceLigne && CommenceParMajusculeSansFin(t, ligne)) {
        int suite = 1;
        for (int i = 0; i < nbApres && CommenceParMajusculeSansFin(t, apres[i]); ++i)
            ++suite;
        for (int i = 0; i < nbAvant && CommenceParMajusculeSansFin(t, avant[i]); ++i)
            ++suite;
        if (suite >= 4)
            return true;
    }
    if (longueur >= 120)
        return false;
    std::ptrdiff_t plusLongue = 0;
    int proches = 0;
    auto compte = [&](Ligne const &l) {
        std::ptrdiff_t const lg = l.Longueur() + 1;
        plusLongue = std::max(plusLongue, lg);
        if (std::abs(lg - longueur) < 10)
            ++proches;
    };
    for (int i = 0; i < nbAvant; ++i)
        compte(avant[i]);
    for (int i = 0; i < nbApres; ++i)
        compte(apres[i]);
    std::ptrdiff_t const marge = std::min<std::ptrdiff_t>(20, plusLongue / 6);
    return longueur + marge + std::ptrdiff_t(premierMotSuivant) < plusLongue && proches <= 4;
}

struct Lettres {
    int minuscules = 0;
    int autres = 0;
    bool Aucune() const { return minuscules + autres == 0; }
};

Lettres CompteLettres(Pos debut, Pos fin)
{
    Lettres l;
    for (Pos p = debut; p < fin; ++p) {
        if (!UC::EstLettre(*p))
            continue;
        if (UC::EstMinuscule(*p))
            ++l.minuscules;
        else
            ++l.autres;
    }
    return l;
}

bool CommenceParAdresse(Pos p, Mot const &premier)
{
    for (std::u16string_view prefixe : kPrefixesURL)
        if (premier.n >= prefixe.size() && std::u16string_view(p, prefixe.size()) == prefixe)
            return true;
    bool arobase = false, point = false;
    for (std::size_t i = 0; i < premier.n; ++i) {
        arobase = arobase || p[i] == u'@';
        point = point || p[i] == u'.';
    }
    return arobase && point;
}

// "(12)" at the start of a line, ending its word or followed by a digit.
bool CommenceParNumeroEntreParentheses(Texte const &t, Pos p)
{
    if (t[p] != u'(')
        return false;
    Pos e = p + 1;
    while (UC::EstChiffre(t[e]))
        ++e;
    std::ptrdiff_t const n = e - p - 1;
    if (n < 1 || n > 4 || t[e] != u')')
        return false;
    char16_t const apres = t[e + 1];
    return apres == 0 || UC::EstChiffre(apres) || !(UC::EstAlphaNumerique(apres) || UC::EstApostrophe(apres));
}

// The label of a header line before its colon ("De :", "Objet:", "Sans frais :").
bool CommenceParEnTete(Texte const &t, Pos p)
{
    Pos deuxPoints = p;
    while (deuxPoints < t.fin && deuxPoints - p <= 16 && *deuxPoints != u':' && !UC::EstReturn(*deuxPoints))
        ++deuxPoints;
    if (t[deuxPoints] != u':')
        return false;
    Pos fin = deuxPoints;
    while (fin > p && EstBlancSimple(fin[-1]))
        --fin;
    std::size_t const n = std::size_t(fin - p);
    return n >= 1 && n <= 14 && kChampsEnTete.Contient(p, n);
}

} // namespace

bool RetourTerminePhrase(char16_t const *texte, int indexRetour, char16_t const *debutRecherche, char16_t const *fin,
                         int indexDebutPhrase, int longueur)
{
    if (!texte || indexRetour < 0 || indexRetour >= longueur || fin != texte + longueur)
        return true;
    Texte const t{texte, fin, debutRecherche ? debutRecherche : texte};
    Pos const r = texte + indexRetour;
    Pos const premier = texte + std::clamp(indexDebutPhrase, 0, indexRetour);
    // 1. A hard break.
    if (UC::EstSaut(*r))
        return true;
    // 2. The next line; an empty line ends the sentence.
    Pos const suivante = PasseBlancs(t, LigneSuivante(t, r));
    if (suivante >= fin)
        return false;
    if (UC::EstReturn(*suivante))
        return true;
    // 3. The last significant character of the current line.
    Pos d = r - 1;
    while (d >= texte && (EstBlancSimple(*d) || *d == u'\r'))
        --d;
    if (d < t.recherche || d < texte || UC::EstReturn(*d))
        return false;
    // 4. Letters of both lines.
    Pos const debutLigne = DebutDeLigne(t, r);
    Pos const finSuivante = FinDeLigne(t, suivante);
    Lettres const ligne = CompteLettres(debutLigne, r);
    Lettres const prochaine = CompteLettres(suivante, finSuivante);
    if (ligne.Aucune())
        return true;
    // 5. A decorative line, a bullet, an attachment notation.
    if (FinRunDecoratif(t, suivante) != suivante)
        return true;
    if ((EstPuceDeListe(suivante, fin) || EstNotationPieceJointe(t, suivante)) && suivante + 1 < fin)
        return true;
    // 6. The last word of the line, the first of the next.
    Texte const tPhrase{texte, fin, premier};
    Mot const w = MotAvant(tPhrase, d + 1);
    Mot const premierMot = MotApres(t, suivante);
    if (EstLigneTableMatieres(t, d, suivante))
        return true;
    // 7. A word whose final period also ends the sentence.
    if (w.n > 1 && w.Dernier() == u'.' && EstMotPointFinal(t, Mot{w.debut, w.n - 1}, d))
        return !UC::EstMinuscule(*suivante);
    // 8. A line that ends with a colon.
    if (w.n == 1 && *w.debut == u':') {
        if (UC::EstMinuscule(*suivante) && (t[suivante + 1] == u'.' || t[suivante + 1] == u')'))
            return true;
        return (UC::EstMajuscule(*suivante) && prochaine.minuscules > 0) || EstNumeroListe(t, suivante) ||
               EstEtiquetteRomaine(t, suivante);
    }
    // 9.
    if (EstMotFonction(t, w))
        return false;
    if ((ligne.minuscules > 0 && prochaine.autres > 0 && prochaine.minuscules == 0) ||
        (ligne.minuscules == 0 && prochaine.minuscules > 0))
        return true;
    if (EstEtiquetteRomaine(t, suivante))
        return true;
    char16_t const c = *suivante;
    bool const phraseCommenceLigne = PhraseCommenceSaLigne(t, premier);
    if (c == u'"' || c == 0x00AB || c == 0x201C || c == 0x2039) {
        if (w.n == 1 && EstFermant(t, w.debut))
            return true;
        char16_t const apres = t[PasseBlancs(t, suivante + 1)];
        if ((UC::EstMajuscule(apres) || UC::EstChiffre(apres)) &&
            EstLigneCourteParLongueurs(t, r, true, premierMot.n))
            return true;
    }
    if (CommenceParEnTete(t, suivante))
        return true;
    if (!(UC::EstChiffre(c) || (UC::EstMajuscule(c) && prochaine.minuscules > 0))) {
        bool continuer = CommenceParAdresse(suivante, premierMot) ||
                         CommenceParNumeroEntreParentheses(t, suivante) ||
                         (premierMot.n >= 1 && premierMot.n <= 4 && Contient(kEtCetera, premierMot));
        if (!continuer)
            return false;
    }
    // 10. What the last word and the next line say.
    std::ptrdiff_t const L = r - debutLigne;
    std::ptrdiff_t const S = r - premier;
    bool const courte = phraseCommenceLigne && L < 60;
    bool const tresCourte = phraseCommenceLigne && L < 30;
    bool capitalise = false;
    if (w.n >= 2 && UC::EstTiretOuTDU(w.Dernier()) && UC::EstAlphaNumerique(w.debut[w.n - 2]))
        return false;
    bool const virgule = w.n == 1 && *w.debut == u',';
    if (UC::EstChiffre(c)) {
        if ((w.n <= 9 && Contient(kSymbolesJoursEtMois, w)) || (w.n <= 14 && Contient(kNomsNumerotation, w)))
            return false;
        if (w.n >= 2 && w.Dernier() == u'.') {
            Mot const sansPoint{w.debut, w.n - 1};
            if ((sansPoint.n <= 5 && Contient(kAbreviationsReferences, sansPoint)) ||
                (sansPoint.n <= 4 && Contient(kAbreviationsSuiviesDUnNombre, sansPoint)))
                return false;
        }
        if (virgule)
            return false;
        if (EstNumeroListe(t, suivante))
            return true;
        Pos e = suivante;
        while (UC::EstChiffre(t[e]))
            ++e;
        if (EstAnnee(suivante, std::size_t(e - suivante)))
            return false;
    } else if (UC::EstMajuscule(c) && prochaine.minuscules > 0) {
        if (!EstMotOuvrant(t, suivante) || (premierMot.n == 1 && c == u'I')) {
            char16_t const dernier = w.Dernier();
            if (dernier == u')' || dernier == u']')
                return true;
            if (virgule)
                return courte && S <= L && UC::EstMajuscule(*premier);
            bool forme = UC::EstMajuscule(w.debut[0]);
            for (std::size_t i = 0; forme && i < w.n; ++i)
                forme = UC::EstLettre(w.debut[i]) || w.debut[i] == u'.' || UC::EstTiretOuTDU(w.debut[i]);
            if (forme) {
                capitalise = true;
                bool chiffre = false;
                for (Pos p = premier; p < w.debut && !chiffre; ++p)
                    chiffre = UC::EstChiffre(*p);
                if (courte && chiffre && !EstMotOuvrant(t, premier))
                    return true;
            }
        } else {
            Pos s = PasseBlancs(t, suivante + premierMot.n);
            Mot second = MotApres(t, s);
            for (std::size_t i = 0; i + 1 < second.n; ++i) {
                if (!UC::EstApostrophe(s[i]))
                    continue;
                std::size_t const reste = second.n - i - 1;
                if (reste <= 2 && kFinsContractionsAnglaises.Contient(s + i + 1, reste)) {
                    second.n = i;
                    break;
                }
            }
            return !(second.n >= 1 && second.n <= 10 && Contient(kNomsHonorifiques, second));
        }
    } else if (virgule) {
        return false;
    }
    // 11. The tail.
    if (tresCourte)
        return true;
    {
        Pos p = PasseTransparents(t, debutLigne);
        bool alphanumerique = false;
        int blancs = 0;
        for (; p < r; ++p) {
            if (EstBlancSimple(*p)) {
                ++blancs;
                continue;
            }
            if (blancs > 3 && alphanumerique)
                return true;
            if (blancs > 0)
                alphanumerique = false;
            blancs = 0;
            alphanumerique = alphanumerique || UC::EstAlphaNumerique(*p);
        }
    }
    if (EstLigneCourteParLongueurs(t, r, phraseCommenceLigne, premierMot.n))
        return true;
    if (capitalise)
        return false;
    if (courte && S <= L)
        return true;
    if (phraseCommenceLigne) {
        for (Pos p = suivante; p < fin && p - suivante < 60; ++p) {
            if (UC::EstDelimiteur(*p))
                return false;
            if (UC::EstReturn(*p)) {
                Pos e = p;
                while (e > suivante && EstBlancSimple(e[-1]))
                    --e;
                Texte const tLigne{texte, fin, suivante};
                return !EstMotFonction(t, MotAvant(tLigne, e));
            }
        }
        return false;
    }
    return false;
}

namespace {

// Whether the tables class every ASCII letter and digit as alphanumeric and
// no blank, and the space as a blank: the search for a sentence's end may
// then pass over them, and over a space before one, without reading them.
bool MotsASCIISimples()
{
    static bool const simples = [] {
        for (char16_t c = 0; c < 128; ++c) {
            bool const alnum = char16_t((c | 0x20) - u'a') < 26 || char16_t(c - u'0') < 10;
            if (alnum && (!UC::EstAlphaNumerique(c) || UC::EstEspace(c)))
                return false;
        }
        return UC::EstEspace(u' ');
    }();
    return simples;
}

// DecoupePhraseSuivante, copying the sentence's text only when phrase is
// given: a zone's cut keeps the bounds alone.
int CoupePhraseSuivante(InterfaceRovavo *interface, char16_t const *texte, int longueur, int &position,
                        nbk::ChaineN *phrase, int &debutPhrase, int16_t &nbRetours, bool retourEstFin,
                        std::optional<int> &decalageBlanc, bool *phraseCoupee)
{
    if (phrase != nullptr)
        *phrase = nbk::ChaineN();
    nbRetours = 0;
    if (phraseCoupee)
        *phraseCoupee = false;
    if (!texte || longueur <= 0 || position < 0 || position >= longueur) {
        position = std::max(longueur, 0);
        return 0;
    }
    Pos const fin = texte + longueur;
    Texte t{texte, fin, texte + position, interface};

    // 1. The sentence starts at the first character that is neither transparent
    // nor part of a decorative run.
    Pos debut = texte + position;
    for (;;) {
        while (debut < fin && UC::EstTransparent(*debut))
            ++debut;
        Pos const apres = debut < fin ? FinRunDecoratif(t, debut) : debut;
        if (apres == debut)
            break;
        debut = apres;
    }
    debutPhrase = int(debut - texte);
    if (debut >= fin) {
        position = longueur;
        return 0;
    }

    // 2. The first confirmed end.
    int const indexDebut = int(debut - texte);
    Pos q = debut;
    bool const parHuit = MotsASCIISimples() && !unites_ascii::UnParUn();
    for (; q < fin; ++q) {
        // Letters and digits never end a sentence: most of the text is passed
        // over here, without a call into the rules for each of its characters.
        // Nor does a blank other than a tab that does not begin four blanks,
        // as the rules' own first tests answer. ASCII letters and digits, and
        // spaces before one, are passed over sixteen at a time, then eight
        // near the end of the text.
        if (parHuit) {
            bool arrete = false;
            while (q + 17 <= fin) {
                unsigned const m = unites_ascii::MasqueMots16(q);
                if (m != 0xFFFFu) {
                    q += std::countr_one(m);
                    arrete = true;
                    break;
                }
                q += 16;
            }
            while (!arrete && q + 9 <= fin) {
                unsigned const m = unites_ascii::MasqueMots8(q);
                if (m != 0xFFu) {
                    q += std::countr_one(m);
                    break;
                }
                q += 8;
            }
        }
        if (UC::EstAlphaNumerique(*q) ||
            (*q != u'\t' && UC::EstEspace(*q) &&
             !(q + 3 < fin && UC::EstEspace(q[1]) && UC::EstEspace(q[2]) && UC::EstEspace(q[3]))) ||
            !EstFinDePhrase(interface, debut, q, fin, texte, indexDebut))
            continue;
        if (UC::EstReturn(*q) && !retourEstFin && q + 1 < fin &&
            !RetourTerminePhrase(texte, int(q - texte), debut, fin, indexDebut, longueur))
            continue;
        break;
    }

    // 3. Back to the last visible character.
    Pos e = std::min(q, fin - 1);
    while (e > debut && (UC::EstTransparent(*e) || *e == 0))
        --e;

    // 4. The punctuation and closing marks that follow the end.
    t.recherche = debut;
    Pos finPhrase = e + 1;
    while (finPhrase < fin) {
        char16_t const c = *finPhrase;
        if (c == u'\t')
            break;
        bool const prend = UC::EstDelimiteur(c) || c == u';' || EstFermant(t, finPhrase) ||
                           (c == u' ' && finPhrase[-1] == u'.' && t[finPhrase + 1] == u'.');
        if (!prend)
            break;
        ++finPhrase;
    }

    // 5. Nothing visible: no sentence.
    bool visible = false;
    for (Pos p = debut; p < finPhrase && !visible; ++p)
        visible = !UC::EstTransparent(*p);
    if (!visible) {
        position = longueur;
        return 0;
    }

    // 6. The blanks that follow belong to the sentence.
    Pos g = finPhrase;
    while (g < fin && UC::EstTransparent(*g) && !UC::EstReturn(*g) && *g != u'\t') {
        if (UC::EstBlanc(*g) && !decalageBlanc)
            decalageBlanc = int(g - debut);
        ++g;
    }
    std::ptrdiff_t longueurPhrase = g - debut;
    if (longueurPhrase > kLongueurMaxPhrase) {
        qCWarning(lcDecoupage) << "sentence of" << longueurPhrase << "code units at" << debutPhrase
                               << "cut to" << kLongueurMaxPhrase;
        longueurPhrase = kLongueurMaxPhrase;
        if (phraseCoupee)
            *phraseCoupee = true;
    }
    if (phrase != nullptr)
        *phrase = nbk::ChaineN(debut, std::size_t(longueurPhrase));

    // 7. The whitespace after the sentence.
    bool retourVu = false;
    Pos h = g;
    while (h < fin) {
        char16_t const c = *h;
        if (!UC::EstTransparent(c)) {
            Pos const apres = FinRunDecoratif(t, h);
            if (apres == h)
                break;
            h = apres;
            continue;
        }
        int const decalage = int(h - debut);
        if (c == u'\r' && h + 1 < fin && h[1] == u'\n')
            ++h;
        if (UC::EstReturn(c) || (c == u'\t' && !retourVu)) {
            retourVu = retourVu || UC::EstReturn(c);
            if (nbRetours == 0 || !decalageBlanc)
                decalageBlanc = decalage;
            if (nbRetours < INT16_MAX)
                ++nbRetours;
        } else if (!decalageBlanc) {
            decalageBlanc = decalage;
        }
        ++h;
    }

    // 8. The start of the next search.
    bool reste = false;
    for (Pos p = h; p < fin && !reste; ++p)
        reste = !(UC::EstDelimiteurOuReturn(*p) || UC::EstTransparent(*p));
    position = reste ? int(h - texte) : longueur;
    return int(longueurPhrase);
}

} // namespace

int DecoupePhraseSuivante(InterfaceRovavo *interface, char16_t const *texte, int longueur, int &position,
                          nbk::ChaineN &phrase, int &debutPhrase, int16_t &nbRetours, bool retourEstFin,
                          std::optional<int> &decalageBlanc, bool *phraseCoupee)
{
    return CoupePhraseSuivante(interface, texte, longueur, position, &phrase, debutPhrase, nbRetours, retourEstFin,
                               decalageBlanc, phraseCoupee);
}

// ---- Cutting an edited text again ----
//
// The cutter keeps no state from one sentence to the next but the position
// where its next search starts, so a cut restarted at the search start of an
// old sentence gives the full cut's sentences from there, provided every
// sentence before it is the same in both texts; and once the new cut reaches
// the search start of an old sentence after the change (shifted by the
// change's length), the rest of the old cut holds, provided none of the rest
// reads back into the change. What the cutter reads for one sentence:
// - around its characters, at most a word (kLongueurMotMax), a run without a
//   lowercase letter or a run of letters, or the 60-character windows of the
//   semicolon rule (at most eleven); the runs are bounded by refusing texts
//   that hold one longer than kSerieMaxRedecoupe;
// - the whole line of a tab, of four blanks and of a dash or slash before a
//   blank (indentation and repeated separators);
// - at a line break it tests, the line of the break and the six lines before
//   and after it;
// - for a closing “ or ‘, whether a „ or ‚ occurs anywhere before it, which
//   only a change holding one of those can alter.
// Away from line reads, no read reaches further than the semicolon rule's
// windows (660 units from the semicolon, the digits before a semicolon in
// them aside) or than the blanks and transparent units after a character
// (a run, at most kSerieMaxRedecoupe), a word (kLongueurMotMax) and a run
// after it: 656 units. A restart and a rejoining are placed kPorteeLecture
// beyond the margin from the change, which leaves more than 300 units to
// spare, and never where the line rules of the sentences they keep could
// reach it. A boundary rule that reads further must widen these bounds: the
// re-cut tests cut the kept sentences again under the sanitizer with the
// change and its margin poisoned.

namespace {

constexpr int kSerieMaxRedecoupe = 200;
constexpr int kPorteeLecture = 1024;
// Line breaks between a kept sentence's tested line break and the change: six
// lines and the line itself, counted in characters (a CR LF pair counts two)
// with one line to spare.
constexpr int kRetoursSurs = 18;

// A character whose boundary rules read its whole line: a tab, the first of
// four blanks, a dash or slash before a blank or at the end.
bool LitSaLigne(std::u16string_view t, std::size_t q)
{
    char16_t const c = t[q];
    if (c == u'\t')
        return true;
    if (UC::EstEspace(c) && q + 3 < t.size() && UC::EstEspace(t[q + 1]) && UC::EstEspace(t[q + 2]) &&
        UC::EstEspace(t[q + 3]))
        return true;
    return (UC::EstTiretOuTDU(c) || c == u'/') && (q + 1 >= t.size() || UC::EstBlanc(t[q + 1]));
}

// Whether [a, b) holds a run of more than kSerieMaxRedecoupe characters without
// a lowercase letter, or of letters.
bool SerieLongueDans(std::u16string_view t, std::size_t a, std::size_t b)
{
    int sansMinuscule = 0;
    int lettres = 0;
    for (std::size_t i = a; i < b; ++i) {
        char16_t const c = t[i];
        sansMinuscule = UC::EstMinuscule(c) ? 0 : sansMinuscule + 1;
        lettres = UC::EstLettre(c) ? lettres + 1 : 0;
        if (sansMinuscule > kSerieMaxRedecoupe || lettres > kSerieMaxRedecoupe)
            return true;
    }
    return false;
}

void ReperesDans(std::u16string_view t, std::size_t a, std::size_t b, std::vector<int> &retours,
                 std::vector<int> &lignes)
{
    for (std::size_t i = a; i < b; ++i) {
        if (UC::EstReturn(t[i]))
            retours.push_back(int(i));
        if (LitSaLigne(t, i))
            lignes.push_back(int(i));
    }
}

// Entries of v in [a, b).
std::ptrdiff_t CompteDans(std::vector<int> const &v, int a, int b)
{
    if (b <= a)
        return 0;
    return std::lower_bound(v.begin(), v.end(), b) - std::lower_bound(v.begin(), v.end(), a);
}

constexpr uint64_t kPeutMarquer =
    UC::Masque(UC::kEstReturn) | UC::Masque(UC::kEstEspace) | UC::Masque(UC::kEstTiretOuTDU);

// Whether the tables class the printable ASCII units as the block scan
// below takes them: a to z small letters, A to Z and a to z the only letters,
// none of them but '-' and '/' a line break, blank or dash (so that none
// marks anything, nor makes a space before it begin four blanks), and the
// space no line break, dash, letter or small letter.
bool ReperesASCIISimples()
{
    static bool const simples = [] {
        for (char16_t c = u' '; c < 0x7F; ++c) {
            uint64_t const drapeaux = gInfoUniCaractere[c].drapeaux;
            bool const minuscule = char16_t(c - u'a') < 26;
            bool const lettre = char16_t((c | 0x20) - u'a') < 26;
            if (((drapeaux & UC::Masque(UC::kEstMinuscule)) != 0) != minuscule ||
                ((drapeaux & UC::Masque(UC::kEstLettre)) != 0) != lettre)
                return false;
            if (c != u' ' && c != u'-' && c != u'/' && (drapeaux & kPeutMarquer) != 0)
                return false;
        }
        uint64_t const espace = gInfoUniCaractere[u' '].drapeaux;
        return (espace & UC::Masque(UC::kEstReturn)) == 0 && (espace & UC::Masque(UC::kEstTiretOuTDU)) == 0;
    }();
    return simples;
}

// ReperesDans over the whole text and SerieLongueDans of it, in one pass
// that reads each unit's classes once. A printable ASCII unit other than
// '-' and '/', and a space before one, marks nothing: most of a text is made
// of them, and they are passed over sixteen at a time, the two runs' lengths
// following from where the block's small letters and letters lie.
bool ReperesEtSerieDans(std::u16string_view t, std::vector<int> &retours, std::vector<int> &lignes)
{
    bool const parSeize = ReperesASCIISimples() && !unites_ascii::UnParUn();
    std::size_t const n = t.size();
    int sansMinuscule = 0;
    int lettres = 0;
    bool serieLongue = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (parSeize) {
            while (i + 17 <= n) {
                unites_ascii::Masques16 const m = unites_ascii::MasquesReperes16(t.data() + i);
                int const k = std::countr_one(m.simples);
                if (k == 0)
                    break;
                // Over the k units passed, a run grows only from its value
                // before them up to their first unit that ends it; any run
                // begun among them is at most k < kSerieMaxRedecoupe long.
                unsigned const passes = (1u << k) - 1;
                unsigned const minuscules = m.minuscules & passes;
                unsigned const nonLettres = ~m.lettres & passes;
                int const avantMinuscule = std::countr_zero(minuscules | (1u << k));
                int const avantNonLettre = std::countr_zero(nonLettres | (1u << k));
                serieLongue |= (sansMinuscule + avantMinuscule > kSerieMaxRedecoupe) |
                               (lettres + avantNonLettre > kSerieMaxRedecoupe);
                sansMinuscule = minuscules == 0 ? sansMinuscule + k : k - std::bit_width(minuscules);
                lettres = nonLettres == 0 ? lettres + k : k - std::bit_width(nonLettres);
                i += std::size_t(k);
                if (k < 16)
                    break;
            }
        }
        char16_t const c = t[i];
        uint64_t const drapeaux = gInfoUniCaractere[c].drapeaux;
        if ((drapeaux & kPeutMarquer) != 0 || c == u'\t' || c == u'/') {
            if ((drapeaux & UC::Masque(UC::kEstReturn)) != 0)
                retours.push_back(int(i));
            if (LitSaLigne(t, i))
                lignes.push_back(int(i));
        }
        sansMinuscule = (drapeaux & UC::Masque(UC::kEstMinuscule)) != 0 ? 0 : sansMinuscule + 1;
        lettres = (drapeaux & UC::Masque(UC::kEstLettre)) != 0 ? lettres + 1 : 0;
        serieLongue = serieLongue || sansMinuscule > kSerieMaxRedecoupe || lettres > kSerieMaxRedecoupe;
    }
    return serieLongue;
}

bool ContientOuvrantBas(std::u16string_view t, std::size_t a, std::size_t b)
{
    for (std::size_t i = a; i < b; ++i)
        if (t[i] == 0x201E || t[i] == 0x201A)
            return true;
    return false;
}

// Cuts from position on, appending to coupes; stops at the end of the text, or
// when arret(position) says the old cut takes over there.
template <typename Arret>
void CoupeDepuis(InterfaceRovavo *interface, std::u16string_view texte, int position, bool retourEstFin,
                 std::vector<CoupeTexte> &coupes, int &appels, Arret &&arret)
{
    int const fin = int(texte.size());
    while (position < fin) {
        if (arret(position))
            return;
        int const avant = position;
        CoupeTexte c;
        int16_t nbRetours = 0;
        std::optional<int> decalageBlanc;
        int const lg = CoupePhraseSuivante(interface, texte.data(), fin, position, nullptr, c.debut, nbRetours,
                                           retourEstFin, decalageBlanc, nullptr);
        ++appels;
        if (lg > 0 && c.debut >= 0 && c.debut < fin) {
            c.recherche = avant;
            c.longueur = lg;
            c.nbRetours = nbRetours;
            c.decalageBlanc = decalageBlanc;
            coupes.push_back(std::move(c));
        }
        // The cutter always moves on; a position that did not would loop.
        if (position <= avant)
            position = avant + 1;
    }
}

} // namespace

CoupeMemorisee DecoupeTexte(InterfaceRovavo *interface, nbk::ChaineN const &texte, int debut, bool retourEstFin)
{
    CoupeMemorisee m;
    m.texte = texte;
    m.debut = debut;
    std::u16string_view const t = m.texte.Prete();
    // Room for a sentence every 64 units, about what running text holds: the
    // list of most zones is then allocated once, not at every doubling.
    m.coupes.reserve(t.size() / 64 + 1);
    int appels = 0;
    CoupeDepuis(interface, t, std::max(debut, 0), retourEstFin, m.coupes, appels, [](int) { return false; });
    m.serieLongue = ReperesEtSerieDans(t, m.retours, m.lignesEntieres);
    return m;
}

CoupeMemorisee DecoupeTexte(InterfaceRovavo *interface, std::u16string_view texte, int debut, bool retourEstFin)
{
    return DecoupeTexte(interface, nbk::ChaineN(texte), debut, retourEstFin);
}

// Compared a block at a time: the byte comparison is far faster than one code
// unit after the other, and an edit compares a whole book's zone. The block
// that differs is then compared a small block at a time, and only the small
// block that differs one code unit after the other.
constexpr std::size_t kBlocComparaison = 2048;
constexpr std::size_t kPetitBlocComparaison = 64;

std::size_t LongueurDebutCommun(std::u16string_view a, std::u16string_view b)
{
    std::size_t const n = std::min(a.size(), b.size());
    std::size_t i = 0;
    for (std::size_t const bloc : {kBlocComparaison, kPetitBlocComparaison})
        while (i + bloc <= n && std::memcmp(a.data() + i, b.data() + i, bloc * sizeof(char16_t)) == 0)
            i += bloc;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

std::size_t LongueurFinCommune(std::u16string_view a, std::u16string_view b)
{
    std::size_t const n = std::min(a.size(), b.size());
    char16_t const *const finA = a.data() + a.size();
    char16_t const *const finB = b.data() + b.size();
    std::size_t i = 0;
    for (std::size_t const bloc : {kBlocComparaison, kPetitBlocComparaison})
        while (i + bloc <= n && std::memcmp(finA - i - bloc, finB - i - bloc, bloc * sizeof(char16_t)) == 0)
            i += bloc;
    while (i < n && finA[-1 - std::ptrdiff_t(i)] == finB[-1 - std::ptrdiff_t(i)])
        ++i;
    return i;
}

BordsCommuns MesureBordsCommuns(std::u16string_view a, std::u16string_view b)
{
    BordsCommuns communs;
    communs.debut = LongueurDebutCommun(a, b);
    communs.fin = LongueurFinCommune(a.substr(communs.debut), b.substr(communs.debut));
    return communs;
}

CoupeMemorisee RedecoupeTexte(InterfaceRovavo *interface, CoupeMemorisee const &ancienne, std::u16string_view nouveau,
                              int debut, bool retourEstFin, BilanRedecoupe *bilan, BordsCommuns const *communs)
{
    return RedecoupeTexte(interface, ancienne, nbk::ChaineN(nouveau), debut, retourEstFin, bilan, communs);
}

CoupeMemorisee RedecoupeTexte(InterfaceRovavo *interface, CoupeMemorisee const &ancienne,
                              nbk::ChaineN const &texteNouveau, int debut, bool retourEstFin, BilanRedecoupe *bilan,
                              BordsCommuns const *communs)
{
    return RedecoupeTexte(interface, CoupeMemorisee(ancienne), texteNouveau, debut, retourEstFin, bilan, communs);
}

namespace {

// v with [a, b) replaced by par, moving what follows b once at most.
template <typename T>
void RemplaceIntervalle(std::vector<T> &v, std::size_t a, std::size_t b, std::vector<T> const &par)
{
    std::size_t const commun = std::min(b - a, par.size());
    std::copy_n(par.begin(), commun, v.begin() + std::ptrdiff_t(a));
    if (par.size() < b - a)
        v.erase(v.begin() + std::ptrdiff_t(a + commun), v.begin() + std::ptrdiff_t(b));
    else
        v.insert(v.begin() + std::ptrdiff_t(b), par.begin() + std::ptrdiff_t(commun), par.end());
}

} // namespace

CoupeMemorisee RedecoupeTexte(InterfaceRovavo *interface, CoupeMemorisee &&ancienne, nbk::ChaineN const &texteNouveau,
                              int debut, bool retourEstFin, BilanRedecoupe *bilan, BordsCommuns const *communs)
{
    if (ancienne.debut != debut || debut < 0)
        return DecoupeTexte(interface, texteNouveau, debut, retourEstFin);
    std::u16string_view const avant = ancienne.texte.Prete();
    std::u16string_view const nouveau = texteNouveau.Prete();
    int const na = int(avant.size());
    int const nn = int(nouveau.size());
    BordsCommuns const bords = communs != nullptr ? *communs : MesureBordsCommuns(avant, nouveau);
    int const e0 = int(bords.debut);
    int const suffixe = int(bords.fin);
    int const e1a = na - suffixe;
    int const e1n = nn - suffixe;
    int const delta = nn - na;

    CoupeMemorisee m;
    m.texte = texteNouveau;
    m.debut = debut;
    // The marks of the new text: the old ones outside the change (those after
    // it moved), those inside found again, in the old marks' own storage. A
    // line-reading character depends on the three after it.
    auto const reprends = [&](std::vector<int> &anciens, std::vector<int> &nouveaux, int avantFin, bool lignes) {
        std::size_t const coupure =
            std::size_t(std::lower_bound(anciens.begin(), anciens.end(), avantFin) - anciens.begin());
        std::size_t const suite = std::size_t(std::lower_bound(anciens.begin(), anciens.end(), e1a) - anciens.begin());
        std::vector<int> retoursMilieu, lignesMilieu;
        ReperesDans(nouveau, std::size_t(avantFin), std::size_t(e1n), retoursMilieu, lignesMilieu);
        for (std::size_t k = suite; k < anciens.size(); ++k)
            anciens[k] += delta;
        RemplaceIntervalle(anciens, coupure, suite, lignes ? lignesMilieu : retoursMilieu);
        nouveaux = std::move(anciens);
    };
    reprends(ancienne.retours, m.retours, e0, false);
    reprends(ancienne.lignesEntieres, m.lignesEntieres, std::max(e0 - 3, 0), true);
    // A long run of the new text lies in the old one or crosses the change.
    m.serieLongue = ancienne.serieLongue
                        ? SerieLongueDans(nouveau, 0, nouveau.size())
                        : SerieLongueDans(nouveau, std::size_t(std::max(e0 - kSerieMaxRedecoupe - 2, 0)),
                                          std::size_t(std::min(e1n + kSerieMaxRedecoupe + 2, nn)));

    BilanRedecoupe b;
    b.debutEdition = e0;
    b.finAncienne = e1a;
    b.finNouvelle = e1n;
    std::vector<CoupeTexte> &anciennes = ancienne.coupes;
    bool const local = !m.serieLongue && !ancienne.serieLongue;

    // The restart: the last old sentence far enough before the change whose
    // sentences before it read nothing of it, by their line rules either.
    std::size_t reprise = 0;
    if (local) {
        int const limite = e0 - kMargeRedecoupe;
        auto const sur = [&](int p) {
            if (p > limite - kPorteeLecture)
                return false;
            auto const retour = std::lower_bound(m.retours.begin(), m.retours.end(), p);
            if (retour != m.retours.begin() && CompteDans(m.retours, p, limite - 4) < kRetoursSurs)
                return false;
            auto const dernier = std::lower_bound(m.retours.begin(), m.retours.end(), limite);
            int const debutLigne = dernier == m.retours.begin() ? 0 : *std::prev(dernier) + 1;
            return CompteDans(m.lignesEntieres, debutLigne, p) == 0;
        };
        auto it = std::upper_bound(anciennes.begin(), anciennes.end(), limite - kPorteeLecture,
                                   [](int p, CoupeTexte const &c) { return p < c.recherche; });
        for (int essais = 0; it != anciennes.begin() && essais < 256; ++essais) {
            --it;
            if (sur(it->recherche)) {
                reprise = std::size_t(it - anciennes.begin());
                b.reprise = int(reprise);
                break;
            }
        }
    }
    int const depart = b.reprise >= 0 ? anciennes[reprise].recherche : debut;

    // The rejoining: an old sentence's search start, shifted, far enough after
    // the change, whose sentences read nothing before it. A „ or ‚ in the
    // change can turn any later “ or ‘ into a closing mark or back.
    bool const rejoindre =
        local && !ContientOuvrantBas(avant, std::size_t(e0), std::size_t(e1a)) &&
        !ContientOuvrantBas(nouveau, std::size_t(e0), std::size_t(e1n));
    int const limiteApres = e1n + kMargeRedecoupe;
    auto const premierRetour = std::lower_bound(m.retours.begin(), m.retours.end(), limiteApres);
    int const finLigne = premierRetour == m.retours.end() ? nn : *premierRetour;
    auto const arret = [&](int p) {
        if (!rejoindre || p < limiteApres + kPorteeLecture)
            return false;
        int const ancien = p - delta;
        auto const it = std::lower_bound(anciennes.begin() + std::ptrdiff_t(reprise), anciennes.end(), ancien,
                                         [](CoupeTexte const &c, int v) { return c.recherche < v; });
        if (it == anciennes.end() || it->recherche != ancien)
            return false;
        auto const retour = std::lower_bound(m.retours.begin(), m.retours.end(), p);
        if (retour != m.retours.end() && CompteDans(m.retours, limiteApres + 4, p) < kRetoursSurs)
            return false;
        if (CompteDans(m.lignesEntieres, p, finLigne) != 0)
            return false;
        b.rejointe = int(it - anciennes.begin());
        return true;
    };
    // The sentences cut again, then put in the old cut's place in its own
    // storage: those kept before stay where they are, those kept after move
    // by the change's length.
    std::vector<CoupeTexte> milieu;
    CoupeDepuis(interface, nouveau, depart, retourEstFin, milieu, b.appels, arret);
    std::size_t const finMilieu = b.rejointe >= 0 ? std::size_t(b.rejointe) : anciennes.size();
    for (std::size_t k = finMilieu; k < anciennes.size(); ++k) {
        anciennes[k].recherche += delta;
        anciennes[k].debut += delta;
    }
    RemplaceIntervalle(anciennes, reprise, finMilieu, milieu);
    m.coupes = std::move(anciennes);
    if (bilan != nullptr)
        *bilan = b;
    return m;
}

} // namespace finphrase
