/*
 * Replaces an entity by a substitute chosen from its category. SubstitueEntite dispatches to fixed
 * texts, to random draws from lists, to letter-by-letter masking or to the language module's
 * overrides, then restores capitals where the category allows it. The draws go through Tire, so
 * their order decides what a seeded generator produces. TableRemplacements and MasqueTexte work
 * apart from the class, on the replacements of a whole text and on text to be covered by a mask.
 */
#include "libparlance/corrector/Anonymiseur.h"

#include "libcorekit/foundation/FluxChaineC.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/types/Anonymisation.h"

namespace {

using nbk::ChaineN;

uint32_t Tire()
{
    return static_cast<uint32_t>(GenerateurNombresAleatoires::DonneInstance()->DonneNombreAleatoire());
}

char16_t CarAleatoire(ChaineN const &lettres)
{
    // The list must not be empty, since its length is the divisor.
    return lettres[Tire() % lettres.Longueur()];
}

// A digit from premier to premier + base - 1.
char16_t ChiffreAleatoire(uint32_t base, uint32_t premier)
{
    // premier + base must not exceed 10, or the result passes '9'. With base 8 and premier 2, a
    // draw of 13 gives 13 % 8 = 5, then 2 + 5, the digit 7.
    return static_cast<char16_t>(u'0' + premier + Tire() % base);
}

} // namespace

Anonymiseur::~Anonymiseur() = default;

ChaineN Anonymiseur::SubstitueEntite(ChaineN const &texte, eCategEntite categ)
{
    if (texte.EstVide())
        return texte;
    // The unsigned conversion sends negative categories above 32 too: -1 becomes 4294967295 and is
    // masked like any unknown kind.
    uint32_t const c = static_cast<uint32_t>(categ);
    // An entity of an unknown kind is still an entity: masking it letter by
    // letter keeps the text's shape without leaving it readable.
    if (c > 32)
        return SubstitueInitiales(texte);
    ChaineN resultat;
    switch (c) {
    case 0: resultat = SubstitueCourriel(); break;
    case 1: resultat = SubstitueURL(); break;
    case 2: resultat = SubstitueCategorie2(texte); break;
    case 3: resultat = SubstitueFormeSpec(texte); break;
    case 4:
    case 5:
    case 6: resultat = SubstitueCategories4a6(texte, categ); break;
    case 7: resultat = SubstitueCategorie7(texte); break;
    case 8: resultat = SubstitueInitiales(texte); break;
    case 9: resultat = SubstitueCategorie9(texte); break;
    case 10: resultat = SubstitueCategorie10(texte); break;
    case 11: resultat = SubstitueCategorie11(texte); break;
    case 12: resultat = SubstitueCategorie12(texte); break;
    case 13:
    case 14: resultat = SubstitueVille(texte, categ); break;
    case 15: resultat = SubstitueCompagnie(); break;
    case 16: resultat = SubstitueMarque(texte); break;
    case 17: resultat = SubstitueMotInconnu(texte); break;
    case 32: resultat = SubstitueDateNum(); break;
    default: resultat = SubstitueAutresCategories(texte, categ); break;
    }
    // Fixed texts and list draws take no account of the case of the original, so capitals are put
    // back here, once for all the categories concerned.
    if ((c < 13 || c > 16) && texte.EstToutEnMajuscules())
        resultat.Majusculise();
    return resultat;
}

ChaineN Anonymiseur::SubstitueFormeSpec(ChaineN const &texte)
{
    std::size_t const n = texte.Longueur();
    if (n == 1 && UniCaractere::EstChiffre(texte[0])) {
        if (texte[0] == u'0' || texte[0] == u'1')
            return texte;
        return ChaineN(ChiffreAleatoire(8, 2));
    }
    // Between texts of four digits, text order is the same as number order. The bounds alone would
    // let "1a00" through, hence the check of each character that follows.
    bool annee = n == 4 && texte >= anonymisation::kAnneeMin && texte <= anonymisation::kAnneeMax;
    for (std::size_t i = 0; annee && i < n; ++i)
        annee = UniCaractere::EstChiffre(texte[i]);
    bool const apres2000 = annee && texte >= anonymisation::kAnneeDeuxMille;
    // A year keeps its first two digits: "1987" becomes 1900 to 1999, and "2015" becomes 2000 to
    // 2019 because its third digit is drawn from 0 and 1 only.
    std::size_t const debut = annee ? 2 : 0;
    ChaineN resultat = texte.SousChaine(0, debut);
    for (std::size_t i = debut; i < n; ++i) {
        char16_t const c = texte[i];
        // Separators and signs come back unchanged from the letter rule, so "12-34" keeps its
        // hyphen in place.
        if (!UniCaractere::EstChiffre(c))
            resultat.AjouteFin(DonneVoyelleOuConsonneAleatoire(c));
        else if (i == 0)
            resultat.AjouteFin(ChiffreAleatoire(9, 1));
        else if (i == 2 && apres2000)
            resultat.AjouteFin(ChiffreAleatoire(2, 0));
        else
            resultat.AjouteFin(ChiffreAleatoire(10, 0));
    }
    return resultat;
}

ChaineN Anonymiseur::DonneChAleatoireDsVect(std::vector<ChaineN> const &liste)
{
    // An empty list would make the divisor zero; the lists passed here must hold at least one
    // element.
    return liste[Tire() % liste.size()];
}

ChaineN Anonymiseur::DonneSousChaineChiffresAPartirDebut(ChaineN const &texte)
{
    std::size_t n = 0;
    while (n < texte.Longueur() && UniCaractere::EstChiffre(texte[n]))
        ++n;
    return texte.SousChaine(0, n);
}

char16_t Anonymiseur::DonneVoyelleOuConsonneAleatoire(char16_t c)
{
    if (!UniCaractere::EstLettre(c))
        return c;
    char16_t const tire =
        CarAleatoire(UniCaractere::EstVoyelle(c) ? anonymisation::kVoyelles : anonymisation::kConsonnes);
    // A small letter is returned just as the table holds it; only capitals are converted.
    return UniCaractere::EstMajuscule(c) ? UniCaractere::Majuscule(tire) : tire;
}

ChaineN Anonymiseur::SubstitueCompagnie()
{
    return DonneChAleatoireDsVect(anonymisation::kCompagnies);
}

ChaineN Anonymiseur::SubstitueCourriel()
{
    return anonymisation::kCourriel;
}

ChaineN Anonymiseur::SubstitueDateNum()
{
    return anonymisation::kDateNumerique;
}

ChaineN Anonymiseur::SubstitueURL()
{
    return anonymisation::kURL;
}

ChaineN Anonymiseur::SubstitueInitiales(ChaineN const &texte)
{
    ChaineN resultat;
    for (char16_t c : texte.Prete())
        resultat.AjouteFin(DonneVoyelleOuConsonneAleatoire(c));
    return resultat;
}

ChaineN Anonymiseur::SubstitueMarque(ChaineN const &texte)
{
    ChaineN marque = DonneChAleatoireDsVect(anonymisation::kMarques);
    // A final small s, as in a plural, is carried over to the drawn brand; a final capital S is
    // not.
    if (!texte.EstVide() && texte.DernierCar() == u's')
        marque.AjouteFin(u's');
    return marque;
}

ChaineN Anonymiseur::SubstitueMotInconnu(ChaineN const &texte)
{
    std::size_t const n = texte.Longueur();
    if (n == 0)
        return texte;
    std::size_t prefixe = 0;
    // The test looks one character past b, up to index 4, so the word needs at least five
    // characters for the reads to stay inside it.
    if (n > 4) {
        for (std::size_t b = 1; b <= 3; ++b) {
            char16_t const c = texte[b];
            if (UniCaractere::EstApostrophe(c) || (UniCaractere::EstMinuscule(c) && UniCaractere::EstMajuscule(texte[b + 1]))) {
                // The prefix includes the character at b: "l'abcd" keeps "l'", and "abCdef" keeps
                // "ab", since the small b comes before a capital.
                prefixe = b + 1;
                break;
            }
        }
    }
    ChaineN resultat = texte.SousChaine(0, prefixe);
    // The prefix is at most 4 long and then n is at least 5, so the last character is never part
    // of it and is handled once, after the loop.
    for (std::size_t i = prefixe; i + 1 < n; ++i)
        resultat.AjouteFin(DonneVoyelleOuConsonneAleatoire(texte[i]));
    char16_t const dernier = texte[n - 1];
    resultat.AjouteFin(dernier == u's' || dernier == u'S' ? dernier : DonneVoyelleOuConsonneAleatoire(dernier));
    return resultat;
}

ChaineN Anonymiseur::SubstitueVille(ChaineN const &texte, eCategEntite categ)
{
    // The first letter chooses the list, and an empty text counts as a consonant. Only category 13
    // is tested below, so any other value draws from the lists of 14.
    bool const voyelle = !texte.EstVide() && UniCaractere::EstVoyelleOuH(texte[0]);
    if (categ == eCategEntiteLieu13)
        return DonneChAleatoireDsVect(voyelle ? anonymisation::kLieux13Voyelle : anonymisation::kLieux13Consonne);
    return DonneChAleatoireDsVect(voyelle ? anonymisation::kLieux14VoyelleOuH : anonymisation::kLieux14Consonne);
}

// ---- Anonymised texts ----

nbk::ChaineN const kMasqueTexteEtranger(u"\u5916\u56FD\u8A9E\u30C6\u30AD\u30B9\u30C8");

ChaineN TableRemplacements::RemplacementCoherent(ChaineN const &remplacement, ChaineN const &texteRemplace,
                                                 int32_t genre)
{
    // A text seen for the first time gets an empty list here, which the line after the loop fills.
    // The kinds of one text stay separate: a replacement recorded for kind 8 is not returned for
    // kind 17.
    std::vector<std::pair<int32_t, ChaineN>> &paires = table[texteRemplace];
    for (auto const &[g, r] : paires)
        if (g == genre)
            return r;
    paires.emplace_back(genre, remplacement);
    return paires.back().second;
}

ChaineN MasqueTexte(ChaineN const &texte, ChaineN const &masque)
{
    // An empty mask has no character to give, and its length would be a zero divisor below.
    if (masque.EstVide())
        return texte;
    ChaineN resultat;
    std::size_t suivant = 0;
    for (char16_t c : texte.Prete()) {
        if (UniCaractere::EstPonctuationOuBlanc(c) || UniCaractere::EstIntron(c)) {
            resultat.AjouteFin(c);
            continue;
        }
        resultat.AjouteFin(masque[suivant]);
        // The mask moves on only when a character is replaced, not on blanks or punctuation: "ab,
        // cd" under "xyz" gives "xy, zx".
        suivant = (suivant + 1) % masque.Longueur();
    }
    return resultat;
}
