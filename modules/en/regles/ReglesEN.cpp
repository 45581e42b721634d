// The English tables and texts of the rules beyond spelling, and the English
// grammar among them.
#include "libcorekit/settings/DLocale.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/common/regles/ReglesLangue.h"
#include "modules/en/grammaire/GrammaireEN.h"
#include "modules/en/regles/ReglesEN.h"

namespace regles::en {

namespace {

// The words whose doubling is said on purpose: "that that" and "had had"
// where the grammar calls for both, "her her" (the object and the
// possessive), "do do" (the emphatic auxiliary before the verb), emphasis
// ("very very") and the sounds written twice ("bye bye", "ha ha").
constexpr std::u16string_view kDoublements[] = {
    u"ah",    u"blah",  u"boo",   u"bye",   u"cha",  u"chop", u"choo",  u"do",   u"ha",   u"had",  u"her",
    u"hip",   u"ho",    u"knock", u"la",    u"night", u"no",  u"now",   u"oh",   u"pom",  u"so",
    u"that",  u"there", u"tut",   u"uh",    u"very", u"wah",  u"well",  u"yada", u"yum",  u"bang",
};

// "is is" is a slip ("The floor is is wet"), but not after a clause that
// opens with "what" or "all" and ends on its own "is": "What it is is a
// problem", "All it is is a habit".
constexpr std::u16string_view kAvantIsIs[] = {u"what", u"whatever", u"all"};
constexpr ReglesLangue::DoublementApres kDoublementsApres[] = {{u"is", kAvantIsIs}};

// The abbreviations a sentence goes on after, written without their full
// stop.
constexpr std::u16string_view kAbreviations[] = {
    u"al",  u"approx", u"cf",  u"ch",  u"co",   u"corp", u"dept", u"dr",  u"e.g", u"ed",  u"eds", u"etc",
    u"fig", u"i.e",    u"inc", u"jr",  u"ltd",  u"mr",   u"mrs",  u"ms",  u"no",  u"p",   u"pp",  u"prof",
    u"sr",  u"st",     u"vol", u"vs",
};

// The names of languages and peoples the dictionary also holds in small
// letters, with the words of their common use: "french fries", "go dutch",
// "a danish" (the pastry), "to welsh on a bet". "polish", "china", "turkey",
// "roman" and "catholic" are common words first and are not listed.
constexpr std::u16string_view kAvantFrench[] = {
    u"fries", u"fry",     u"toast", u"door",   u"doors",  u"window", u"windows", u"horn",  u"horns",  u"kiss",
    u"kisses", u"kissing", u"press", u"braid", u"braids", u"polish", u"dressing", u"bread", u"beans", u"seam",
    u"seams", u"curve",   u"knot",  u"knots",  u"cuff",   u"cuffs",  u"twist",   u"drain", u"tip",    u"tips",
    u"manicure", u"letter", u"leave"};
constexpr std::u16string_view kAvantGerman[] = {u"measles", u"shepherd", u"shepherds", u"silver", u"chocolate",
                                                u"cockroach"};
constexpr std::u16string_view kAvantDutch[] = {u"oven",    u"ovens",   u"courage", u"door",  u"doors", u"uncle",
                                               u"auction", u"auctions", u"treat",  u"treats", u"elm",  u"baby"};
constexpr std::u16string_view kApresDutch[] = {u"go", u"goes", u"going", u"went", u"gone", u"double"};
// "mandarin oranges", "a mandarin collar"; "basque" is also a bodice, and
// both are the language's name only beside a language's words.
constexpr std::u16string_view kAvantMandarin[] = {u"orange", u"oranges", u"collar", u"collars", u"duck", u"ducks",
                                                  u"jacket", u"jackets", u"sleeve", u"sleeves"};
constexpr ReglesLangue::NomPropre kNomsPropres[] = {
    {u"english", {}, {}, false},
    {u"french", kAvantFrench, {}, false},
    {u"german", kAvantGerman, {}, false},
    {u"dutch", kAvantDutch, kApresDutch, false},
    {u"danish", {}, {}, true},
    {u"welsh", {}, {}, true},
    {u"mandarin", kAvantMandarin, {}, true},
    {u"basque", {}, {}, true},
};
// The words that show the name of a language before or after it.
constexpr std::u16string_view kAvantLangue[] = {
    u"speak",  u"speaks",  u"spoke",  u"spoken", u"speaking", u"learn",  u"learns",  u"learned", u"learning",
    u"learnt", u"study",   u"studies", u"studied", u"studying", u"teach", u"teaches", u"taught", u"teaching",
    u"in",     u"into",    u"from",   u"understand", u"understands", u"understood", u"know", u"knows", u"knew",
    u"fluent", u"native", u"translate", u"translated", u"translates"};
constexpr std::u16string_view kApresLangue[] = {u"language", u"languages", u"speaker", u"speakers", u"lesson",
                                                u"lessons",  u"class",     u"classes", u"course",   u"courses",
                                                u"teacher",  u"teachers",  u"grammar", u"dictionary", u"translation",
                                                u"people",   u"government", u"coast",  u"border"};

constexpr ReglesLangue::TitreDetection kTitres[] = {
    {1, u"Unknown word"},
    {kCodeEspaceManquant, u"Spacing"},
    {kCodeEspaceEnTrop, u"Spacing"},
    {kCodeEspacesMultiples, u"Spacing"},
    {kCodeTypeEspace, u"Kind of space"},
    {kCodeApostrophe, u"Apostrophe"},
    {kCodeGuillemets, u"Quotation marks"},
    {kCodeLigature, u"Ligature"},
    {kCodePointsSuspension, u"Ellipsis"},
    {kCodeMajusculeAccentuee, u"Accented capital"},
    {kCodeTiret, u"Dash"},
    {kCodeMotRepete, u"Repetition"},
    {kCodeMajusculeDebut, u"Capital letter"},
    {kCodePronomI, u"Capital I"},
    {kCodeNomPropre, u"Capital letter"},
    {kCodeAccordNombreGN, u"Agreement in number"},
    {kCodeAccordGenreGN, u"Agreement in gender"},
    {kCodeArticleIndefini, u"A or an"},
    {kCodeAccordSujetVerbe, u"Subject\u2013verb agreement"},
    {kCodeParticipeInfinitif, u"Participle or infinitive"},
    {kCodeAccordParticipe, u"Participle agreement"},
    {kCodeFormeVerbale, u"Verb form"},
    {kCodeHomophone, u"Homophone"},
    {kCodeConfusion, u"Word confusion"},
};

// The guide article of each code (numbers of modules/guides/manifeste_en.tsv).
constexpr ReglesLangue::ArticleCode kArticles[] = {
    {1, 103},                         // unknown_words
    {kCodeEspaceManquant, 505},       // spaces_punctuation
    {kCodeEspaceEnTrop, 505},
    {kCodeEspacesMultiples, 505},
    {kCodeTypeEspace, 505},
    {kCodeApostrophe, 503},           // apostrophes
    {kCodeGuillemets, 502},           // quotation_marks
    {kCodeLigature, 102},             // british_american_spelling
    {kCodePointsSuspension, 506},     // ellipsis
    {kCodeMajusculeAccentuee, 804},   // sentence_capitals
    {kCodeTiret, 507},                // dashes
    {kCodeMotRepete, 601},            // repeated_words
    {kCodeMajusculeDebut, 804},
    {kCodePronomI, 308},              // pronoun_i
    {kCodeNomPropre, 804},            // sentence_capitals
    {kCodeAccordNombreGN, 305},       // determiners
    {kCodeAccordGenreGN, 305},
    {kCodeArticleIndefini, 304},      // a_an
    {kCodeAccordSujetVerbe, 302},     // subject_verb_agreement
    {kCodeParticipeInfinitif, 307},   // past_forms
    {kCodeAccordParticipe, 307},
    {kCodeFormeVerbale, 306},         // modal_verbs
    {kCodeHomophone, 1108},           // confused_words
    {kCodeConfusion, 1108},
};

// The words that name their own article: the pairs the confusions rule
// tells apart, and the comparatives.
constexpr ReglesLangue::ArticleMot kArticlesMots[] = {
    {kCodeConfusion, u"its", 301},      {kCodeConfusion, u"it's", 301},     {kCodeConfusion, u"your", 1104},
    {kCodeConfusion, u"you're", 1104},  {kCodeConfusion, u"their", 1103},   {kCodeConfusion, u"there", 1103},
    {kCodeConfusion, u"they're", 1103}, {kCodeConfusion, u"than", 1105},    {kCodeConfusion, u"then", 1105},
    {kCodeConfusion, u"too", 1106},     {kCodeConfusion, u"to", 1106},      {kCodeConfusion, u"two", 1106},
    {kCodeConfusion, u"lose", 203},     {kCodeConfusion, u"loose", 203},    {kCodeConfusion, u"affect", 1101},
    {kCodeConfusion, u"effect", 1101},  {kCodeConfusion, u"affects", 1101}, {kCodeConfusion, u"effects", 1101},
    {kCodeConfusion, u"whose", 1107},   {kCodeConfusion, u"who's", 1107},   {kCodeConfusion, u"more", 310},
    {kCodeConfusion, u"most", 310},     {kCodeConfusion, u"fewer", 1102},   {kCodeConfusion, u"less", 1102},
    {kCodeConfusion, u"accept", 204},   {kCodeConfusion, u"except", 204},
};

ReglesLangue Remplis()
{
    ReglesLangue r;
    r.doublements = kDoublements;
    r.doublementsApres = kDoublementsApres;
    r.abreviations = kAbreviations;
    r.pronomMajuscule = true;
    r.nomsPropres = kNomsPropres;
    r.avantLangue = kAvantLangue;
    r.apresLangue = kApresLangue;
    r.titres = kTitres;
    r.articles = kArticles;
    r.articlesMots = kArticlesMots;
    r.explicationMotInconnu = u"This word is not in the dictionary.";
    r.explicationRepetition = u"Repeated word.";
    r.explicationMajuscule = u"A sentence starts with a capital letter.";
    r.explicationPronom = u"The pronoun \u201CI\u201D is written as a capital letter.";
    r.explicationNomPropre = u"The names of languages and peoples, and their adjectives, take a capital letter.";
    r.conventions = {u"Typographic apostrophe (\u2019) expected.",
                     u"French quotation marks (\u00AB \u00BB) expected.",
                     u"Curly quotation marks (\u201C \u201D) expected.",
                     u"Ellipsis character (\u2026) expected.",
                     u"\u201Cetc.\u201D takes no ellipsis.",
                     u"This word is written with its ligature.",
                     u"The capital keeps its accent.",
                     u"Dash (\u2013) expected rather than a hyphen."};
    r.grammaire = DetecteGrammaire;
    RedactionEspaces &e = r.espaces;
    e.pointVirgule = u"the semicolon";
    e.exclamation = u"the exclamation mark";
    e.interrogation = u"the question mark";
    e.deuxPoints = u"the colon";
    e.virgule = u"the comma";
    e.point = u"the full stop";
    e.guillemetOuvrant = u"the opening quotation mark";
    e.guillemetFermant = u"the closing quotation mark";
    e.autreSigne = u"this sign";
    e.manquant = u"A space is needed";
    e.manquantFine = e.manquant;
    e.manquantInsecable = e.manquant;
    e.type = u"A single space";
    e.finType = u".";
    e.enTrop = u"No space";
    e.multiples = u"A single space";
    e.avant = u" before ";
    e.apres = u" after ";
    return r;
}

} // namespace

ReglesLangue const &DonneReglesEN()
{
    static ReglesLangue const regles = Remplis();
    return regles;
}

namespace {
InscriptionReglesLangue const inscription(eLangue::Anglais, DonneReglesEN());
} // namespace

} // namespace regles::en
