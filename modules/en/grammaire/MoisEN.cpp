// "may", "march" and "august" are a modal, a verb or a noun, and an
// adjective before they are months: the spelling check accepts them in small
// letters, so the month goes unreported unless the words around it leave only
// the date. The other months and the days are words only with their capital,
// and the spelling check already proposes it.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/common/regles/OutilsRegles.h"
#include "modules/en/grammaire/GrammaireEN.h"

namespace regles::en {

namespace {

constexpr std::u16string_view kMoisAmbigus[] = {u"may", u"march", u"august"};

// The words after which a month is a date: prepositions of time and the
// words that place a month in the year ("early may", "last march"). Neither
// "this" nor "that" ("This may, in some cases, fail") nor an article ("an
// august body", "the march").
constexpr std::u16string_view kAvantMois[] = {
    u"in",     u"since", u"until", u"till",  u"during", u"from", u"through", u"throughout", u"by",
    u"before", u"after", u"of",    u"early", u"late",   u"mid",  u"last",    u"next",       u"every"};

// The months, to read "from may to june" and "in march or april".
constexpr std::u16string_view kMois[] = {u"january", u"february", u"march",     u"april",   u"may",
                                         u"june",    u"july",     u"august",    u"september", u"october",
                                         u"november", u"december"};

// The words that join a month to the next date.
constexpr std::u16string_view kLiensMois[] = {u"and", u"or", u"to", u"through", u"until", u"till"};

// The signs that end the phrase a date closes ("in may.", "by march, we").
bool FinDeGroupe(char16_t c)
{
    switch (c) {
    case u'.':
    case u',':
    case u';':
    case u':':
    case u'!':
    case u'?':
    case u')':
        return true;
    default:
        return false;
    }
}

std::u16string EnPetites(std::u16string_view mot)
{
    std::u16string r(mot);
    for (char16_t &c : r)
        c = UniCaractere::Minuscule(c);
    return r;
}

// What follows a word in the text: a number (a day or a year), a sign that
// closes the phrase, the end, or a word (its small letters, with the word
// after it for a joining word).
struct Suite {
    bool nombre = false;
    bool fin = false;
    std::u16string mot;
    std::u16string motApres;
};

// The run of letters or digits that starts at i, and where it ends.
std::u16string_view Run(std::u16string_view texte, std::size_t i, std::size_t &fin)
{
    fin = i;
    while (fin < texte.size() && (UniCaractere::EstLettre(texte[fin]) || UniCaractere::EstChiffre(texte[fin])))
        ++fin;
    return texte.substr(i, fin - i);
}

std::size_t SauteBlancs(std::u16string_view texte, std::size_t i)
{
    while (i < texte.size() && UniCaractere::EstBlanc(texte[i]))
        ++i;
    return i;
}

Suite LisSuite(std::u16string_view texte, std::size_t apresMot)
{
    Suite s;
    std::size_t i = SauteBlancs(texte, apresMot);
    if (i >= texte.size()) {
        s.fin = true;
        return s;
    }
    if (UniCaractere::EstChiffre(texte[i])) {
        s.nombre = true;
        return s;
    }
    if (FinDeGroupe(texte[i])) {
        // "in may.5" or "by march,2" is no prose; a full stop that ends the
        // text or comes before a blank closes the date.
        s.fin = i + 1 >= texte.size() || !UniCaractere::EstLettre(texte[i + 1]);
        return s;
    }
    std::size_t fin = i;
    s.mot = EnPetites(Run(texte, i, fin));
    if (fin == i || (fin < texte.size() && (texte[fin] == u'-' || texte[fin] == u'\'' || texte[fin] == u'\u2019')))
        return Suite{};
    std::size_t j = SauteBlancs(texte, fin);
    if (j < texte.size() && UniCaractere::EstChiffre(texte[j]))
        s.motApres = u"0";
    else
        s.motApres = EnPetites(Run(texte, j, fin));
    return s;
}

// The word before position debut, in small letters, when only blanks stand
// between; "0" for a number ("5 may 2024").
std::u16string MotAvant(std::u16string_view texte, std::size_t debut)
{
    std::size_t i = debut;
    if (i == 0 || !UniCaractere::EstBlanc(texte[i - 1]))
        return {};
    while (i > 0 && UniCaractere::EstBlanc(texte[i - 1]))
        --i;
    std::size_t const fin = i;
    while (i > 0 && (UniCaractere::EstLettre(texte[i - 1]) || UniCaractere::EstChiffre(texte[i - 1])))
        --i;
    if (i == fin || (i > 0 && !UniCaractere::EstBlanc(texte[i - 1]) && texte[i - 1] != u'(' &&
                     texte[i - 1] != u'\u201C' && texte[i - 1] != u'"'))
        return {};
    std::u16string_view const mot = texte.substr(i, fin - i);
    if (std::all_of(mot.begin(), mot.end(), [](char16_t c) { return UniCaractere::EstChiffre(c); }))
        return u"0";
    return EnPetites(mot);
}

} // namespace

void DetecteMoisEnMinuscules(ContexteRegles const &contexte, std::vector<Detection> &detections)
{
    std::u16string_view const texte = contexte.phrase.DonneTexteOrigAnalyse().Prete();
    IndiceCode code(texte);
    for (std::size_t k = 0; k < contexte.mots.size(); ++k) {
        analyseur::MotSegment const &mot = contexte.mots[k];
        // "mid-may" is one word: the month after the prefix of a date.
        std::size_t const prefixe = mot.texte.starts_with(u"mid-") ? 4 : 0;
        std::u16string_view const mois = std::u16string_view(mot.texte).substr(prefixe);
        if (std::find(std::begin(kMoisAmbigus), std::end(kMoisAmbigus), mois) == std::end(kMoisAmbigus))
            continue;
        std::size_t const fin = mot.debut + mot.texte.size();
        if (mot.debut > texte.size() || fin > texte.size())
            continue;
        // "may-be", "august's": not a date of its own.
        if (fin < texte.size() && !UniCaractere::EstBlanc(texte[fin]) && !FinDeGroupe(texte[fin]))
            continue;
        std::u16string avant = MotAvant(texte, mot.debut);
        if (prefixe > 0 || (mot.debut >= 4 && EnPetites(texte.substr(mot.debut - 4, 4)) == u"mid-"))
            avant = u"mid";
        Suite const apres = LisSuite(texte, fin);
        bool const lienVersDate =
            EstDansTable(kLiensMois, apres.mot) && (apres.motApres == u"0" || EstDansTable(kMois, apres.motApres));
        bool date = false;
        if (avant == u"mid")
            // "mid-may" is nothing but the month.
            date = true;
        else if (EstDansTable(kAvantMois, avant))
            // "in may.", "since march 2020", "from may to june".
            date = apres.fin || apres.nombre || lienVersDate;
        else if (avant == u"0")
            // "5 may 2024", "on 12 march." ("Chapter 5 may change" has a
            // verb after it).
            date = apres.fin || apres.nombre;
        if (!date || code.Present())
            continue;
        std::u16string correction = mot.texte;
        correction[prefixe] = UniCaractere::Majuscule(correction[prefixe]);
        detections.push_back(DetectionSurMot(eGenreRegle::Majuscule, kCodeNomPropre, mot, std::move(correction),
                                             u"The names of months and days take a capital letter."));
    }
}

} // namespace regles::en
