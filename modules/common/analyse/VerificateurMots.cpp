/*
 * Decides whether a word is spelled as the dictionaries know it, by asking the injected look-up
 * for candidate forms and filtering them on capitals and accents. Verifie normalises the joints,
 * tries the whole word through Trouve, and only then cuts it at an apostrophe, a hyphen or a dot,
 * calling itself on the pieces. Each unknown verdict carries a range relative to the text that
 * call received, so whoever passed a piece shifts the range by the piece's offset. A per-thread
 * depth counter bounds this recursion.
 */
#include "modules/common/analyse/VerificateurMots.h"

#include <algorithm>
#include <array>
#include <utility>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/types/InfoFormeDico.h"
#include "modules/common/recherche/RechercheDicoLexique.h"

namespace analyseur {

namespace {

// A chain of pieces deeper than this is not a word but a pattern ("l'l'l'..."):
// it is not taken apart further.
constexpr int kProfondeurMax = 8;

char16_t Minuscule(char16_t c)
{
    return UniCaractere::Minuscule(c);
}

bool EgalSansCasse(std::u16string_view a, std::u16string_view b)
{
    // The sizes are compared first because this form of std::equal reads as many characters of b
    // as a has, and would run past a shorter b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return Minuscule(x) == Minuscule(y); });
}

bool FinitParSansCasse(std::u16string_view mot, std::u16string_view fin)
{
    // The word must be strictly longer than the ending, so a bare "'s" does not match and the stem
    // left after the cut has at least one character.
    return mot.size() > fin.size() && EgalSansCasse(mot.substr(mot.size() - fin.size()), fin);
}

// The French words that drop their vowel before another word.
constexpr std::array<std::u16string_view, 13> kElisions = {
    u"l", u"d", u"qu", u"j", u"n", u"s", u"t", u"m", u"c", u"jusqu", u"lorsqu", u"puisqu", u"quoiqu",
};

// The French pronouns that follow a verb after a hyphen ("dis-le", "allons-y").
constexpr std::array<std::u16string_view, 18> kPronomsPostposes = {
    u"je",  u"tu",  u"il", u"elle", u"on",  u"nous", u"vous", u"ils", u"elles",
    u"moi", u"toi", u"lui", u"leur", u"le", u"la",   u"les",  u"en",  u"y",
};

// The English endings after an apostrophe, the longer first.
constexpr std::array<std::u16string_view, 7> kContractions = {u"n't", u"'ll", u"'re", u"'ve", u"'s", u"'d", u"'m"};

// The stems that "n't" changes: can't, won't, shan't.
std::u16string_view RadicalNegation(std::u16string_view radical)
{
    // "can't" without "n't" leaves "ca", and "won't" leaves "wo", neither of which is the verb. A
    // regular stem, such as "do" from "don't", goes through unchanged.
    if (EgalSansCasse(radical, u"ca"))
        return u"can";
    if (EgalSansCasse(radical, u"wo"))
        return u"will";
    if (EgalSansCasse(radical, u"sha"))
        return u"shall";
    return radical;
}

bool Contient(std::u16string_view mot, bool (*predicat)(char16_t))
{
    return std::any_of(mot.begin(), mot.end(), predicat);
}

bool EstChiffre(char16_t c)
{
    return UniCaractere::EstChiffre(c);
}

} // namespace

bool EstApostrophe(char16_t c)
{
    return c == u'\'' || c == u'\u2019' || c == u'\u02BC';
}

bool EstTrait(char16_t c)
{
    // U+2010 is the typographic hyphen and U+2011 the non-breaking one. Longer dashes are not
    // joints: they stay in the word as they are and it is not cut at them.
    return c == u'-' || c == u'\u2010' || c == u'\u2011';
}

bool SeulementAvantJe(rdico::InfoFormeDico const &forme)
{
    // A form of another class makes the cast null and counts as an ordinary form, accepted with or
    // without "je".
    auto const *lexique = dynamic_cast<recherche::FormeDicoLexique const *>(&forme);
    return lexique != nullptr && lexique->SeulementAvantJe();
}

eCasse DonneCasse(std::u16string_view mot)
{
    // Only letters are counted, so apostrophes, hyphens and dots do not change the result: "État"
    // is Titre, "l'État" is Mixte because its one capital is not its first letter.
    int lettres = 0, majuscules = 0;
    bool premiereMajuscule = false;
    for (char16_t c : mot) {
        if (!UniCaractere::EstLettre(c))
            continue;
        bool const majuscule = UniCaractere::EstMajuscule(c);
        if (lettres == 0)
            premiereMajuscule = majuscule;
        ++lettres;
        majuscules += majuscule ? 1 : 0;
    }
    if (lettres == 0)
        return eCasse::SansLettre;
    if (majuscules == 0)
        return eCasse::Minuscules;
    // Tested before the all-capitals case, so that a lone capital such as "A", where both counts
    // are 1, is Titre and not Majuscules.
    if (premiereMajuscule && majuscules == 1)
        return eCasse::Titre;
    if (majuscules == lettres)
        return eCasse::Majuscules;
    return eCasse::Mixte;
}

std::u16string AppliqueCasse(std::u16string_view forme, eCasse casse)
{
    std::u16string resultat(forme);
    if (casse == eCasse::Majuscules) {
        for (char16_t &c : resultat)
            c = UniCaractere::Majuscule(c);
    } else if (casse == eCasse::Titre) {
        // The capital goes to the first letter, not the first character, so a leading apostrophe
        // or hyphen is stepped over. A form without letters comes back unchanged.
        auto const premiere = std::find_if(resultat.begin(), resultat.end(), UniCaractere::EstLettre);
        if (premiere != resultat.end())
            *premiere = UniCaractere::Majuscule(*premiere);
    }
    return resultat;
}

bool GraphieAdmise(std::u16string_view forme, std::u16string_view mot, bool accentsFacultatifs)
{
    // The cases below use positions found in mot to index forme, which needs equal lengths. It
    // also means that "coeur" can never match "cœur" here; Trouve handles that with a second
    // search.
    if (forme.size() != mot.size())
        return false;
    if (forme == mot)
        return true;
    // Exact matches have already returned, so a word in small or mixed letters is refused from
    // here on: "paris" is not a writing of "Paris".
    switch (DonneCasse(mot)) {
    case eCasse::Titre: {
        // The form with a capital at its first letter, the rest as the form has it.
        std::size_t const i = static_cast<std::size_t>(
            std::find_if(mot.begin(), mot.end(), UniCaractere::EstLettre) - mot.begin());
        // "Etat" for "État": the capital's missing accent is a matter of
        // typographic convention, which the conventions rule reports.
        char16_t const capitale = UniCaractere::Majuscule(forme[i]);
        // For "Etat" against "État", i is 0, the capital "É" loses its accent to equal "E", and
        // "tat" must match exactly. "Onu" is refused for "ONU", since "nu" differs from "NU".
        return forme.substr(0, i) == mot.substr(0, i) &&
               (capitale == mot[i] || (accentsFacultatifs && UniCaractere::SansAccent(capitale) == mot[i])) &&
               forme.substr(i + 1) == mot.substr(i + 1);
    }
    case eCasse::Majuscules:
        for (std::size_t i = 0; i < mot.size(); ++i) {
            char16_t const c = UniCaractere::Majuscule(forme[i]);
            // "ETE" passes for "été" only with accentsFacultatifs; without it each capital must
            // carry the form's accent.
            if (c != mot[i] && !(accentsFacultatifs && UniCaractere::SansAccent(c) == mot[i]))
                return false;
        }
        return true;
    default: return false;
    }
}

namespace {

// The word with each "oe" and "ae" written as the ligature: "oe" gives "œ",
// "Oe" and "OE" give "Œ", likewise for "æ".
std::u16string AvecLigatures(std::u16string_view mot)
{
    // The replacement is blind and would also turn "coexister" into "cœxister". That does no harm,
    // because Trouve tries the text as written first and the changed spelling must still be found
    // in a dictionary.
    std::u16string resultat;
    resultat.reserve(mot.size());
    for (std::size_t i = 0; i < mot.size(); ++i) {
        char16_t const a = mot[i];
        char16_t const b = i + 1 < mot.size() ? mot[i + 1] : u'\0';
        char16_t ligature = 0;
        if ((a == u'o' && b == u'e') || (a == u'O' && (b == u'e' || b == u'E')))
            ligature = a == u'o' ? u'\u0153' : u'\u0152';
        else if ((a == u'a' && b == u'e') || (a == u'A' && (b == u'e' || b == u'E')))
            ligature = a == u'a' ? u'\u00E6' : u'\u00C6';
        resultat += ligature != 0 ? ligature : a;
        // A ligature stands for two letters, so the second one is skipped.
        i += ligature != 0 ? 1 : 0;
    }
    return resultat;
}

} // namespace

std::u16string NormaliseJonctions(std::u16string_view mot)
{
    // Each joint is replaced one for one, so the length does not change and ranges computed on the
    // normalised word also hold for the caller's text.
    std::u16string resultat(mot);
    for (char16_t &c : resultat) {
        if (EstApostrophe(c))
            c = u'\'';
        else if (EstTrait(c))
            c = u'-';
    }
    return resultat;
}

VerificateurMots::VerificateurMots(eLangue langue_, Recherche recherche_)
    : langue(langue_), recherche(std::move(recherche_))
{
}

bool VerificateurMots::EstElision(std::u16string_view mot)
{
    return std::any_of(kElisions.begin(), kElisions.end(), [mot](std::u16string_view e) { return EgalSansCasse(mot, e); });
}

VerificateurMots::Forme VerificateurMots::Trouve(std::u16string const &texte, bool avantJe) const
{
    // Calling an empty std::function would throw, so a checker without a look-up finds nothing
    // instead.
    if (texte.empty() || !recherche)
        return nullptr;
    // French drops the accents of capitals often enough that a word in capitals
    // without them is no spelling error.
    bool const accentsFacultatifs = langue == eLangue::Francais;
    // The look-up ignores case and accents and may return several forms that the text does not
    // spell. The first one that passes both filters wins, so the order of the look-up's results
    // matters.
    auto const cherche = [&](std::u16string const &graphie) -> Forme {
        for (Forme const &forme : recherche(graphie))
            if (forme && (avantJe || !SeulementAvantJe(*forme)) &&
                GraphieAdmise(forme->DonneChaine().Prete(), graphie, accentsFacultatifs))
                return forme;
        return nullptr;
    };
    if (Forme forme = cherche(texte))
        return forme;
    // "coeur" for "cœur": writing the ligature out is a matter of typographic
    // convention, which the conventions rule reports; the word is known.
    std::u16string const ligatures = AvecLigatures(texte);
    // The changed spelling is also the one given to GraphieAdmise, so the lengths agree: "COEUR"
    // is compared as "CŒUR".
    return ligatures != texte ? cherche(ligatures) : nullptr;
}

VerificateurMots::Verdict VerificateurMots::Inconnu(std::size_t debut, std::size_t lg)
{
    Verdict v;
    v.debutInconnu = debut;
    v.lgInconnu = lg;
    return v;
}

VerificateurMots::Verdict VerificateurMots::Verifie(std::u16string_view texte) const
{
    thread_local int profondeur = 0;
    Verdict connu;
    connu.connu = true;
    // Empty text and words holding a digit are known with a null form, so a caller must not take
    // connu as a promise that forme is set.
    if (texte.empty() || Contient(texte, EstChiffre))
        return connu;
    std::u16string const mot = NormaliseJonctions(texte);
    if ((connu.forme = Trouve(mot)) != nullptr)
        return connu;
    // Tested after the look-up: a piece at the limit is still accepted when a dictionary holds it
    // whole, but it is not cut again.
    if (profondeur >= kProfondeurMax)
        return Inconnu(0, mot.size());
    ++profondeur;
    // The destructor lowers the counter on each way out, exceptions from the look-up included.
    // Otherwise the count would stay raised for the thread and later compounds would be refused.
    struct Sortie {
        int &p;
        ~Sortie() { --p; }
    } sortie{profondeur};

    // The apostrophe is cut before the hyphen, so that "l'arc-en-ciel" first gives "arc-en-ciel",
    // which the nested call looks up whole before splitting it at its hyphens.
    std::size_t const apostrophe = mot.find(u'\'');
    if (apostrophe != std::u16string::npos)
        return VerifieAvecApostrophe(mot, apostrophe);
    if (mot.find(u'-') != std::u16string::npos)
        return VerifieParties(mot, u'-');
    if (mot.find(u'.') != std::u16string::npos)
        return VerifieParties(mot, u'.');
    return Inconnu(0, mot.size());
}

VerificateurMots::Verdict VerificateurMots::VerifieAvecApostrophe(std::u16string const &mot,
                                                                  std::size_t apostrophe) const
{
    auto const decale = [](Verdict v, std::size_t decalage) {
        v.debutInconnu += decalage;
        return v;
    };
    if (langue == eLangue::Francais) {
        std::u16string_view const avant = std::u16string_view(mot).substr(0, apostrophe);
        // In "l'abre" the piece "abre" is unknown at 0 for 4 characters, and the shift makes it 2
        // for 4. An elision with nothing after it, "l'", is not accepted here and goes to
        // VerifieParties.
        if (EstElision(avant) && apostrophe + 1 < mot.size())
            return decale(Verifie(std::u16string_view(mot).substr(apostrophe + 1)), apostrophe + 1);
    } else if (langue == eLangue::Anglais) {
        // Endings are taken from the end of the word, not at its first apostrophe, and the stem is
        // checked in full: "shouldn't've" loses "'ve", then the nested call takes "n't" off and
        // looks up "should".
        for (std::u16string_view const fin : kContractions) {
            if (!FinitParSansCasse(mot, fin))
                continue;
            std::u16string_view radical = std::u16string_view(mot).substr(0, mot.size() - fin.size());
            if (fin == u"n't")
                radical = RadicalNegation(radical);
            if (radical.empty() || radical.back() == u'\'')
                break;
            Verdict v = Verifie(radical);
            // The stem of can't is "can", longer than "ca": its unknown piece is
            // the written one.
            if (!v.connu && v.debutInconnu + v.lgInconnu > mot.size() - fin.size())
                v.lgInconnu = mot.size() - fin.size() - v.debutInconnu;
            return v;
        }
    }
    // Two words joined by an apostrophe with no elision ("entr'ouvert" is found
    // whole before this): each side on its own.
    return VerifieParties(mot, u'\'');
}

VerificateurMots::Verdict VerificateurMots::VerifieParties(std::u16string const &mot, char16_t separateur) const
{
    Verdict resultat;
    resultat.connu = true;
    std::size_t debut = 0;
    bool premiere = true;
    // The bound is inclusive so that a final separator yields one last empty part. Empty parts are
    // accepted, which lets "e.g." pass on "e" and "g"; a word of separators alone is known with a
    // null form.
    while (debut <= mot.size()) {
        std::size_t fin = mot.find(separateur, debut);
        if (fin == std::u16string::npos)
            fin = mot.size();
        std::u16string_view const partie = std::u16string_view(mot).substr(debut, fin - debut);
        bool const derniere = fin == mot.size();
        bool accepte = partie.empty();
        // The first part never gets this shortcut, since a pronoun or "t" is only postposed after
        // something. Parts accepted here are not looked up and give no form.
        if (!accepte && langue == eLangue::Francais && separateur == u'-' && !premiere) {
            // va-t-il, dis-le, allons-y.
            accepte = (EgalSansCasse(partie, u"t") && !derniere) ||
                      std::any_of(kPronomsPostposes.begin(), kPronomsPostposes.end(),
                                  [partie](std::u16string_view p) { return EgalSansCasse(partie, p); });
        }
        if (!accepte && langue == eLangue::Francais && separateur == u'-' && !derniere) {
            // aimè-je, eussé-je: a first person that only stands before "je".
            std::size_t const finSuivante = mot.find(separateur, fin + 1);
            // The part is not the last, so fin is the index of a separator and fin + 1 is at most
            // the word's size, which substr accepts.
            std::u16string_view const suivante = std::u16string_view(mot).substr(
                fin + 1, finSuivante == std::u16string::npos ? std::u16string::npos : finSuivante - fin - 1);
            if (EgalSansCasse(suivante, u"je")) {
                // With avantJe set, ordinary forms count too, so "dis-je" finds "dis" here. When
                // nothing is found the part still goes through Verifie below.
                if (Forme forme = Trouve(std::u16string(partie), true)) {
                    accepte = true;
                    if (!resultat.forme)
                        resultat.forme = std::move(forme);
                }
            }
        }
        if (!accepte) {
            // The first unknown part ends the search, its range moved to the whole word: in
            // "porte-xyz" the part starts at 6, so 0 for 3 becomes 6 for 3.
            Verdict v = Verifie(partie);
            if (!v.connu) {
                v.debutInconnu += debut;
                return v;
            }
            // The first part that has a form gives the verdict its form; later parts do not
            // replace it.
            if (!resultat.forme)
                resultat.forme = v.forme;
        }
        premiere = false;
        debut = fin + 1;
    }
    return resultat;
}

} // namespace analyseur
