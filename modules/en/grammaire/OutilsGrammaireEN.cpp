/*
 * Answers small questions about English words and verb readings so that rules can test agreement
 * between subject and verb. Word tables and fixed comparisons classify pronouns, determiners,
 * modals and numbers, while two position tests tell from the context where a sentence or a clause
 * begins. For verbs, Accorde judges one lexicon reading against a subject through
 * PersonneConvient, and FormeAccordee applies that same judgement to the forms of an entry to pick
 * a replacement. Nothing is kept between calls, and an unsure case ends in an empty optional or
 * Inconnu rather than a guess.
 */
#include "modules/en/grammaire/OutilsGrammaireEN.h"

#include <algorithm>

#include "libparlance/corrector/PhraseImpl.h"
#include "modules/common/lexique/TraitsLexique.h"
#include "modules/common/regles/OutilsRegles.h"

using namespace std::string_view_literals;

namespace regles::en {

namespace {

namespace t = lexique::traits;
using lexique::Categorie;
using Lecture = lexique::Lexique::Lecture;

// No word stands both here and in the plural table, so the order in which NombreDeterminantEN
// tries them does not matter.
constexpr std::u16string_view kDeterminantsSinguliers[] = {u"a",    u"an",      u"another", u"each", u"either",
                                                           u"every", u"neither", u"this",    u"that"};
// Not "both", which the nouns it joins follow ("both programming and
// interactive use").
constexpr std::u16string_view kDeterminantsPluriels[] = {u"these",   u"those",    u"many", u"several",
                                                         u"various", u"numerous", u"few"};
// Words of the singular table such as "this", "each" and "neither" are left out because they can
// also stand alone as pronouns.
constexpr std::u16string_view kDeterminantsSeuls[] = {u"the", u"a",   u"an",    u"every", u"another",
                                                      u"my",  u"our", u"their", u"its",   u"your"};
// Negatives are entries of their own: "cannot" has no "n't" ending, and EstModal does not strip
// one from a contraction.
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
// The tens also serve compounds, since EstNombreEnLettres looks up what comes before the first
// hyphen.
constexpr std::u16string_view kNombresEnLettres[] = {
    u"one",      u"two",      u"three",   u"four",    u"five",     u"six",      u"seven",   u"eight",
    u"nine",     u"ten",      u"eleven",  u"twelve",  u"thirteen", u"fourteen", u"fifteen", u"sixteen",
    u"seventeen", u"eighteen", u"nineteen", u"twenty", u"thirty",  u"forty",    u"fifty",   u"sixty",
    u"seventy",  u"eighty",   u"ninety",  u"hundred", u"thousand", u"million",  u"billion", u"dozen",
    u"couple",   u"few",
};
// The conjunctions after which a clause opens.
constexpr std::u16string_view kConjonctions[] = {
    u"and",    u"but",  u"or",     u"nor",     u"so",     u"because", u"when",  u"while", u"whereas",
    u"if",     u"although", u"though", u"since", u"unless", u"until",  u"once",  u"whenever", u"yet",
};

// Accepts the straight and the curly apostrophe. The length test asks for at least one letter
// before the ending, so a bare "n't" is not a negative form.
bool Negative(std::u16string_view forme)
{
    return forme.size() > 3 && (forme.ends_with(u"n't") || forme.ends_with(u"n\u2019t"));
}

bool EstVerbe(Lecture const &l)
{
    return l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire;
}

// How many frequency classes a proposal must stand above another form.
constexpr int kEcartFrequence = 3;

// Masks that isolate the person and number bits, so that a zero result means the lexicon wrote
// none.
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
    // A bare present such as "go" fits "I", "you" and "they" but not "he"; a bare past such as
    // "went" fits them all.
    if (p == 0 && n == 0)
        return !present || sujet != ePersonne::TroisiemeSingulier;
    // From here the reading carries a person or a number. "3 sg" passes for TroisiemeSingulier
    // alone, and a person without a number is accepted as singular. Pluriel wants the plural mark
    // with no person beside it, so a reading "2" does not fit "they", nor a reading "pl" fit
    // "you".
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

// The comparisons are exact, so a capital "I" gives nothing. "they" always counts as plural, even
// when it refers to one person.
std::optional<PronomSujet> DonnePronomSujet(std::u16string_view petit)
{
    if (petit == u"i"sv)
        return PronomSujet{ePersonne::PremiereSingulier, false};
    if (petit == u"he"sv || petit == u"she"sv)
        return PronomSujet{ePersonne::TroisiemeSingulier, false};
    if (petit == u"it"sv)
        return PronomSujet{ePersonne::TroisiemeSingulier, true};
    if (petit == u"you"sv)
        return PronomSujet{ePersonne::Deuxieme, true};
    if (petit == u"we"sv || petit == u"they"sv)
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

bool EstNombreEnLettres(std::u16string_view petit)
{
    // Without a hyphen, find gives npos and substr keeps the whole word. "twenty-one" is looked up
    // as "twenty"; what follows the hyphen is not examined.
    std::size_t const tiret = petit.find(u'-');
    return EstDansTable(kNombresEnLettres, petit.substr(0, tiret));
}

bool DebutDePhrase(ContexteRegles const &contexte, analyseur::MotSegment const &mot)
{
    std::u16string_view const texte = contexte.phrase.DonneTexteOrigAnalyse().Prete();
    // The iterator range below would run past the end of the text if the offset were larger than
    // its size. An offset of 0 gives an empty range, for which all_of is true.
    if (mot.debut > texte.size())
        return false;
    // A list of single characters, not a pattern: the hyphen between the guillemet and the long
    // dash is itself an opening sign, not a range.
    constexpr std::u16string_view kOuvrants = u" \t\u00A0\"'(\u201C\u2018[\u00AB-\u2014*";
    return std::all_of(texte.begin(), texte.begin() + static_cast<std::ptrdiff_t>(mot.debut),
                       [&kOuvrants](char16_t ch) { return kOuvrants.find(ch) != std::u16string_view::npos; });
}

bool OuvreProposition(ContexteRegles const &contexte, std::size_t i)
{
    // Must come first, as the tests below read the word at i - 1.
    if (i == 0)
        return true;
    // The bound is tested before the words are indexed; an index past the end counts as an
    // opening.
    if (i >= contexte.mots.size() || !SeSuivent(contexte.phrase, contexte.mots[i - 1], contexte.mots[i]))
        return true;
    return EstDansTable(kConjonctions, contexte.mots[i - 1].texte);
}

// Present is tested before past, so a reading marked with both is judged as a present. An
// infinitive or a participle without any finite mark falls through to the last line and gives
// false.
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

// Works in three steps: keep the readings that matter and check that they share a lemma, gather
// the agreeing forms of their entries, then choose by frequency. For "go" in the present with a
// third person singular subject, "go" fails in Accorde and "goes" remains.
std::optional<std::u16string> FormeAccordee(lexique::Lexique const &lexique, std::vector<Lecture> const &lectures,
                                            ePersonne sujet)
{
    // An auxiliary's forms are the sure ones: the verb of the same lemma
    // also holds rare and dialect forms ("bes", "haves").
    bool const auxiliaire = std::any_of(lectures.begin(), lectures.end(),
                                        [](Lecture const &l) { return l.categorie == Categorie::Auxiliaire; });
    // Each form that agrees, with its frequency class.
    std::vector<std::pair<std::u16string, int>> candidates;
    // Stays empty until a first verb reading is kept; later readings are compared with it.
    std::u16string lemme;
    std::vector<Lecture> formes;
    for (Lecture const &l : lectures) {
        if (!EstVerbe(l) || (auxiliaire && l.categorie != Categorie::Auxiliaire))
            continue;
        // This comes before the tense test, so even a reading without a usable tense can make the
        // lemma ambiguous. With readings from both "find" and "found", the word "found" gives
        // nothing.
        if (!lemme.empty() && l.lemme != lemme)
            return std::nullopt;
        lemme = l.lemme;
        // The tense of the original is carried over: a past reading asks for past forms, a present
        // one for present forms.
        uint32_t const temps = l.traits & (t::kIndicatifPresent | t::kPasseSimple);
        if (temps == 0)
            continue;
        bool const negative = Negative(l.forme);
        // The buffer is shared by all the readings, so it is emptied before each query.
        formes.clear();
        lexique.FormesEntree(l.noEntree, temps, formes);
        for (Lecture const &f : formes) {
            // A candidate must keep the category and the polarity of the original, belong to no
            // particular region, and not be a clitic such as "'s". The tense is tested again after
            // Accorde because Accorde also accepts subjunctives, which would fit any subject.
            if (f.categorie != l.categorie || Negative(f.forme) != negative || f.region != lexique::Region::Partout ||
                f.forme.empty() || f.forme.front() == u'\'' || f.forme.front() == u'\u2019' || !Accorde(f, sujet) ||
                (f.traits & temps) == 0)
                continue;
            // The same form can come from several readings or entries. It is held once with its
            // highest class; otherwise it would compete with itself below and the result would be
            // lost as unsure.
            auto const it = std::find_if(candidates.begin(), candidates.end(),
                                         [&f](auto const &c) { return c.first == f.forme; });
            if (it == candidates.end())
                candidates.emplace_back(f.forme, f.classeFrequence);
            else
                it->second = std::max(it->second, int(f.classeFrequence));
        }
    }
    if (candidates.empty())
        return std::nullopt;
    // Of several forms, the most frequent by far ("were" before the noise
    // "bed"); two of like frequency leave it unsure.
    std::sort(candidates.begin(), candidates.end(), [](auto const &x, auto const &y) { return x.second > y.second; });
    // Only the two best need comparing after the descending sort. Classes 9 and 6 pass, since 6 +
    // 3 does not exceed 9, while 9 and 7 are too close and give nothing. Equal classes also give
    // nothing, so the order in which the sort leaves ties has no effect.
    if (candidates.size() > 1 && candidates[1].second + kEcartFrequence > candidates[0].second)
        return std::nullopt;
    return candidates[0].first;
}

} // namespace regles::en
