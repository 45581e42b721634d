#include "modules/en/grammaire/OutilsGrammaireEN.h"

#include <algorithm>

#include "modules/common/lexique/TraitsLexique.h"
#include "modules/common/regles/OutilsRegles.h"

namespace regles::en {

namespace {

namespace t = lexique::traits;
using lexique::Categorie;
using Lecture = lexique::Lexique::Lecture;

constexpr std::u16string_view kDeterminantsSinguliers[] = {u"a",    u"an",      u"another", u"each", u"either",
                                                           u"every", u"neither", u"this",    u"that"};
constexpr std::u16string_view kDeterminantsPluriels[] = {u"these", u"those",   u"many",     u"several",
                                                         u"both",  u"various", u"numerous", u"few"};
constexpr std::u16string_view kDeterminantsSeuls[] = {u"the", u"a",   u"an",    u"every", u"another",
                                                      u"my",  u"our", u"their", u"its",   u"your"};
constexpr std::u16string_view kModaux[] = {u"can",    u"could", u"may",    u"might",   u"must",
                                           u"shall",  u"should", u"will",  u"would",   u"ought",
                                           u"cannot", u"can't", u"couldn't", u"mustn't", u"shan't",
                                           u"shouldn't", u"won't", u"wouldn't", u"mightn't", u"needn't"};
// Plurals without an "s" that the lexicon holds as singulars, nouns of the
// same form in both numbers, and collective nouns that take either verb.
constexpr std::u16string_view kNombresIncertains[] = {
    u"aircraft", u"bison",    u"cattle",  u"clergy",   u"cod",       u"corps",    u"craft",    u"crew",
    u"deer",     u"elk",      u"family",  u"fish",     u"folk",      u"government", u"group",  u"headquarters",
    u"jury",     u"livestock", u"means",  u"moose",    u"offspring", u"people",   u"personnel", u"police",
    u"poultry",  u"salmon",   u"series",  u"sheep",    u"shrimp",    u"species",  u"staff",    u"swine",
    u"team",     u"trout",    u"tuna",    u"vermin",   u"committee", u"audience", u"class",    u"company",
    u"couple",   u"majority", u"minority", u"number",  u"public",    u"youth",    u"data",     u"media",
    u"crossroads", u"barracks", u"gallows", u"kudos",  u"news",      u"dice",     u"hundred",  u"thousand",
    u"million",  u"billion",  u"dozen",   u"score",    u"total",     u"lot",      u"half",     u"rest",
};
// The conjunctions after which a clause opens.
constexpr std::u16string_view kConjonctions[] = {
    u"and",    u"but",  u"or",     u"nor",     u"so",     u"because", u"when",  u"while", u"whereas",
    u"if",     u"although", u"though", u"since", u"unless", u"until",  u"once",  u"whenever", u"yet",
};

bool Negative(std::u16string_view forme)
{
    return forme.size() > 3 && (forme.ends_with(u"n't") || forme.ends_with(u"n\u2019t"));
}

bool EstVerbe(Lecture const &l)
{
    return l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire;
}

constexpr uint32_t kPersonnes = t::kPremierePersonne | t::kDeuxiemePersonne | t::kTroisiemePersonne;
constexpr uint32_t kNombres = t::kSingulier | t::kPluriel;

// Whether features of person and number (as the lexicon writes a finite
// form: "3 sg", "1 sg", "2", "pl", none) take that subject. Present without
// person is every subject but the third singular; another tense without
// person, every subject.
bool PersonneConvient(uint32_t traits, ePersonne sujet, bool present)
{
    uint32_t const p = traits & kPersonnes;
    uint32_t const n = traits & kNombres;
    if (p == 0 && n == 0)
        return !present || sujet != ePersonne::TroisiemeSingulier;
    switch (sujet) {
    case ePersonne::PremiereSingulier:
        return (p & t::kPremierePersonne) != 0 && (n == 0 || (n & t::kSingulier) != 0);
    case ePersonne::Deuxieme:
        return (p & t::kDeuxiemePersonne) != 0;
    case ePersonne::TroisiemeSingulier:
        return (p & t::kTroisiemePersonne) != 0 && (n == 0 || (n & t::kSingulier) != 0);
    case ePersonne::Pluriel:
        return p == 0 && (n & t::kPluriel) != 0;
    }
    return false;
}

} // namespace

std::optional<PronomSujet> DonnePronomSujet(std::u16string_view petit)
{
    if (petit == u"i")
        return PronomSujet{ePersonne::PremiereSingulier, false};
    if (petit == u"he" || petit == u"she")
        return PronomSujet{ePersonne::TroisiemeSingulier, false};
    if (petit == u"it")
        return PronomSujet{ePersonne::TroisiemeSingulier, true};
    if (petit == u"you")
        return PronomSujet{ePersonne::Deuxieme, true};
    if (petit == u"we" || petit == u"they")
        return PronomSujet{ePersonne::Pluriel, false};
    return std::nullopt;
}

eNombre NombreDeterminantEN(std::u16string_view petit)
{
    if (EstDansTable(kDeterminantsSinguliers, petit))
        return eNombre::Singulier;
    if (EstDansTable(kDeterminantsPluriels, petit))
        return eNombre::Pluriel;
    return eNombre::Inconnu;
}

bool DeterminantSeul(std::u16string_view petit)
{
    return EstDansTable(kDeterminantsSeuls, petit);
}

bool EstModal(std::u16string_view petit)
{
    return EstDansTable(kModaux, petit);
}

bool NombreIncertain(std::u16string_view petit)
{
    return EstDansTable(kNombresIncertains, petit);
}

bool OuvreProposition(ContexteRegles const &contexte, std::size_t i)
{
    if (i == 0)
        return true;
    if (i >= contexte.mots.size() || !SeSuivent(contexte.phrase, contexte.mots[i - 1], contexte.mots[i]))
        return true;
    return EstDansTable(kConjonctions, contexte.mots[i - 1].texte);
}

bool Accorde(Lecture const &l, ePersonne sujet)
{
    if (!EstVerbe(l))
        return false;
    if (l.traits & t::kIndicatifPresent)
        return PersonneConvient(l.traits, sujet, true);
    if (l.traits & t::kPasseSimple)
        return PersonneConvient(l.traits, sujet, false);
    // The subjunctive ("if he were") takes every subject.
    return (l.traits & (t::kSubjonctifPresent | t::kSubjonctifImparfait)) != 0;
}

std::optional<std::u16string> FormeAccordee(lexique::Lexique const &lexique, std::vector<Lecture> const &lectures,
                                            ePersonne sujet)
{
    std::optional<std::u16string> r;
    std::u16string lemme;
    std::vector<Lecture> formes;
    for (Lecture const &l : lectures) {
        if (!EstVerbe(l))
            continue;
        if (!lemme.empty() && l.lemme != lemme)
            return std::nullopt;
        lemme = l.lemme;
        uint32_t const temps = l.traits & (t::kIndicatifPresent | t::kPasseSimple);
        if (temps == 0)
            continue;
        bool const negative = Negative(l.forme);
        formes.clear();
        lexique.FormesEntree(l.noEntree, temps, formes);
        for (Lecture const &f : formes) {
            if (f.categorie != l.categorie || Negative(f.forme) != negative || f.region != lexique::Region::Partout ||
                !Accorde(f, sujet) || (f.traits & temps) == 0)
                continue;
            if (r && *r != f.forme)
                return std::nullopt;
            r = f.forme;
        }
    }
    return r;
}

} // namespace regles::en
