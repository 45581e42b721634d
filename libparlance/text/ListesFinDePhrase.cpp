/*
 * Tells whether a word belongs to one of a set of fixed French and English lists that help decide
 * where a sentence ends. Each list is built from an array of entries, a check of its count and a
 * constant object that points into the array and indexes it by length. A lookup uses the word's
 * length to pick a slice of the array, then compares the word with that slice, lower-casing it
 * first if the list asks for it. The interjection test puts a shortcut for capitals in front of
 * one of these lookups. A word may stand in several lists, so an answer holds for the list asked
 * and not for the word in general.
 */
#include "libparlance/text/ListesFinDePhrase.h"

#include <iterator>

#include "libcorekit/strings/UniCaractere.h"

namespace finphrase {

// The word needs no terminator, and n counts UTF-16 code units, not visible characters. Nothing is
// trimmed or stripped of accents: a period, blank or apostrophe passed with the word must be in
// the entry too.
bool ListeMotsFinDePhrase::Contient(char16_t const *mot, std::size_t n) const
{
    // This test must come first. It keeps n + 1 inside debuts and n within the 16 units of the
    // buffer below, and an empty word returns before mot is read.
    if (n == 0 || n > longueurMaxEntrees)
        return false;
    // For "Dr" in kTitresEtAbreviations, n is 2 and the bounds are 0 and 19: the nineteen
    // two-letter entries. The lower-cased "dr" is then found at index 3.
    std::size_t const debut = debuts[n];
    std::size_t const fin = debuts[n + 1];
    // A length between the shortest and the longest may have no entry. kAbreviationsPointFinal has
    // lengths 2 and 4 only, so for n = 3 both bounds are 2 and the word is refused before any
    // lower-casing.
    if (debut == fin)
        return false;
    char16_t minuscules[kLongueurMax];
    // Only the word is lowered, not the entries, so a capital in an entry of a kMinuscules list
    // would make that entry impossible to match.
    if (comparaison == kMinuscules) {
        for (std::size_t i = 0; i < n; ++i)
            minuscules[i] = UniCaractere::Minuscule(mot[i]);
        // From here mot points to the local copy, and the caller's text stays unchanged. Only the
        // first n units of the buffer are written, and the view below reads no more than those.
        mot = minuscules;
    }
    std::u16string_view const cherche(mot, n);
    // The slice is in no alphabetical order, so it is scanned from end to end; a new entry may go
    // anywhere among those of its length.
    for (std::size_t i = debut; i < fin; ++i)
        if (entrees[i] == cherche)
            return true;
    return false;
}

// The capital is tested on the word as typed, before any lower-casing, so "Paris" passes as well
// as "Bravo". An empty word skips that test and gets false from the list.
bool EstInterjection(char16_t const *mot, std::size_t n)
{
    if (n > 0 && UniCaractere::EstMajuscule(mot[0]))
        return true;
    return kInterjections.Contient(mot, n);
}

// Entries leave out the period that follows the word but keep inner ones: "É.-U" for "É.-U.". The
// list must stay exact, since a lowered word could not equal "É.-U"; it also keeps "MM" from
// matching "mm".
constexpr std::u16string_view kAbreviationsPointFinalEntrees[] = {
    u"mm", u"al", u"É.-U", u"E.-U",
};
// Checks the count alone, so adding or removing an entry means changing this number too. Order and
// length are checked by the constructor, whose throw stops the constant from compiling.
static_assert(std::size(kAbreviationsPointFinalEntrees) == 4);
constinit ListeMotsFinDePhrase const kAbreviationsPointFinal(kAbreviationsPointFinalEntrees, ListeMotsFinDePhrase::kExacte);

// Lengths count code units: "s.ém" stands among the entries of four, so its "é" is a single unit.
// A word typed with a separate combining accent is one unit longer and does not match.
constexpr std::u16string_view kTitresEtAbreviationsEntrees[] = {
    u"av", u"ch", u"pl", u"dr", u"cf", u"me", u"cc", u"pj", u"sc", u"mm", u"mr", u"ms", u"st", u"pr", u"ap",
    u"vs", u"mt", u"lt", u"éq", u"mme", u"mrs", u"ave", u"hon", u"dre", u"drs", u"bld", u"apr", u"rég",
    u"ste", u"gen", u"cpl", u"dep", u"gov", u"maj", u"pvt", u"rev", u"sgt", u"mss", u"sen", u"blvd", u"boul",
    u"succ", u"prof", u"mlle", u"mmes", u"dres", u"s.ém", u"s.gr", u"v.ém", u"dépt", u"dept", u"capt",
    u"cmdr", u"supt", u"mses", u"mlles", u"nn.ss", u"s.exc", u"vv.mm", u"c.-à-d",
};
static_assert(std::size(kTitresEtAbreviationsEntrees) == 60);
constinit ListeMotsFinDePhrase const kTitresEtAbreviations(kTitresEtAbreviationsEntrees, ListeMotsFinDePhrase::kMinuscules);

constexpr std::u16string_view kAbreviationSuccursaleEntrees[] = {
    u"succ",
};
static_assert(std::size(kAbreviationSuccursaleEntrees) == 1);
// "succ" is also in kTitresEtAbreviations, so the word matches both lists; code that treats it
// apart has to ask this one as well.
constinit ListeMotsFinDePhrase const kAbreviationSuccursale(kAbreviationSuccursaleEntrees, ListeMotsFinDePhrase::kMinuscules);

constexpr std::u16string_view kSuffixesNomsEtSocietesEntrees[] = {
    u"Jr", u"Sr", u"Co", u"Com", u"Ltd", u"Corp",
};
static_assert(std::size(kSuffixesNomsEtSocietesEntrees) == 6);
// Case matters: "Co" matches, but "co" and "CO" do not.
constinit ListeMotsFinDePhrase const kSuffixesNomsEtSocietes(kSuffixesNomsEtSocietesEntrees, ListeMotsFinDePhrase::kExacte);

constexpr std::u16string_view kAbreviationVsEntrees[] = {
    u"vs",
};
static_assert(std::size(kAbreviationVsEntrees) == 1);
// Exact, unlike the same entry in kTitresEtAbreviations: "vs" matches both lists, "Vs" and "VS"
// only the other one.
constinit ListeMotsFinDePhrase const kAbreviationVs(kAbreviationVsEntrees, ListeMotsFinDePhrase::kExacte);

constexpr std::u16string_view kEtCeteraEntrees[] = {
    u"etc", u"etc.",
};
static_assert(std::size(kEtCeteraEntrees) == 2);
constinit ListeMotsFinDePhrase const kEtCetera(kEtCeteraEntrees, ListeMotsFinDePhrase::kMinuscules);

// Short forms only, of two to four letters. "apr" is also in kTitresEtAbreviations, so the two
// lists can both claim one word.
constexpr std::u16string_view kAbreviationsSuiviesDUnNombreEntrees[] = {
    u"op", u"kv", u"pt", u"ed", u"éd", u"jan", u"fév", u"feb", u"avr", u"apr", u"jui", u"aug", u"sep", u"oct",
    u"nov", u"déc", u"dec", u"ext", u"tél", u"bwv", u"art", u"mar", u"jun", u"jul", u"jly", u"janv", u"févr",
    u"febr", u"juil", u"sept",
};
static_assert(std::size(kAbreviationsSuiviesDUnNombreEntrees) == 30);
constinit ListeMotsFinDePhrase const kAbreviationsSuiviesDUnNombre(kAbreviationsSuiviesDUnNombreEntrees, ListeMotsFinDePhrase::kMinuscules);

constexpr std::u16string_view kAbreviationsReferencesEntrees[] = {
    u"p", u"pp", u"no", u"eq", u"yr", u"ex", u"al", u"ch", u"fig", u"tab", u"vol", u"dép", u"sec", u"dep",
    u"apt", u"app", u"yrs", u"nos", u"figs", u"sect", u"chap", u"dept", u"apts", u"apps", u"sects",
};
static_assert(std::size(kAbreviationsReferencesEntrees) == 25);
constinit ListeMotsFinDePhrase const kAbreviationsReferences(kAbreviationsReferencesEntrees, ListeMotsFinDePhrase::kMinuscules);

// The order is by length, which mixes symbols, weekdays and months. Weekdays are in French and
// English, months in English only. The non-breaking hyphen is written as an escape because it
// looks like the plain hyphen before it.
constexpr std::u16string_view kSymbolesJoursEtMoisEntrees[] = {
    u"=", u"+", u"-", u"x", u"÷", u"/", u"#", u"\u2011", u"##", u"may", u"june", u"july", u"lundi", u"mardi",
    u"jeudi", u"march", u"april", u"samedi", u"monday", u"friday", u"sunday", u"august", u"tuesday",
    u"january", u"october", u"dimanche", u"mercredi", u"vendredi", u"thursday", u"saturday", u"february",
    u"november", u"december", u"wednesday", u"september",
};
static_assert(std::size(kSymbolesJoursEtMoisEntrees) == 35);
constinit ListeMotsFinDePhrase const kSymbolesJoursEtMois(kSymbolesJoursEtMoisEntrees, ListeMotsFinDePhrase::kMinuscules);

// Whole words are compared, so plurals and hyphenated spellings need their own entries. "nº" and
// "n°" look alike but end in different characters, the ordinal sign and the degree sign.
constexpr std::u16string_view kNomsNumerotationEntrees[] = {
    u"§", u"no", u"nº", u"n°", u"an", u"§§", u"os", u"row", u"page", u"tome", u"year", u"book", u"team",
    u"unit", u"part", u"room", u"pages", u"année", u"folio", u"livre", u"promo", u"tomes", u"years", u"books",
    u"teams", u"units", u"table", u"parts", u"rooms", u"annex", u"numéro", u"figure", u"alinéa", u"années",
    u"équipe", u"folios", u"livres", u"nombre", u"partie", u"promos", u"volume", u"number", u"clause",
    u"annexe", u"iphone", u"rangée", u"numéros", u"figures", u"tableau", u"section", u"alinéas", u"article",
    u"édition", u"équipes", u"nombres", u"parties", u"version", u"volumes", u"numbers", u"chapter",
    u"edition", u"clauses", u"annexes", u"vitamin", u"chapitre", u"tableaux", u"sections", u"articles",
    u"éditions", u"versions", u"division", u"chapters", u"editions", u"equation", u"vitamine", u"chapitres",
    u"promotion", u"divisions", u"paragraph", u"apartment", u"equations", u"subclause", u"paragraphe",
    u"promotions", u"sousalinéa", u"paragraphs", u"apartments", u"sub-clause", u"subclauses", u"paragraphes",
    u"sous-alinéa", u"sousalinéas", u"subdivision", u"sub-clauses", u"sous-alinéas", u"subdivisions",
    u"subparagraph", u"subparagraphs", u"sub-paragraph", u"sub-paragraphs",
};
static_assert(std::size(kNomsNumerotationEntrees) == 100);
constinit ListeMotsFinDePhrase const kNomsNumerotation(kNomsNumerotationEntrees, ListeMotsFinDePhrase::kMinuscules);

// Apart from "bibliography" and "bibliographie", these words are also in kNomsNumerotation. The
// reverse does not hold: "section" is only there.
constexpr std::u16string_view kNomsIntertitresEntrees[] = {
    u"tome", u"book", u"part", u"livre", u"tomes", u"books", u"annex", u"livres", u"nombre", u"partie",
    u"volume", u"clause", u"annexe", u"parties", u"volumes", u"chapter", u"annexes", u"chapitre", u"chapters",
    u"chapitres", u"bibliography", u"bibliographie",
};
static_assert(std::size(kNomsIntertitresEntrees) == 22);
constinit ListeMotsFinDePhrase const kNomsIntertitres(kNomsIntertitresEntrees, ListeMotsFinDePhrase::kMinuscules);

// Here the final period belongs to the entry: "Q.S." matches, "Q.S" does not. Exact comparison
// makes the capital count, so "Il" matches and "il" does not.
constexpr std::u16string_view kMotsDebutPhraseEntrees[] = {
    u"I", u"Je", u"Tu", u"Il", u"On", u"Ne", u"He", u"It", u"We", u"Ils", u"You", u"She", u"Elle", u"Nous",
    u"Vous", u"Q.S.", u"They", u"Avec", u"Chez", u"Elles", u"Selon", u"Parmi", u"Comme", u"Après", u"Avant",
    u"Merci", u"P.c.c.", u"Q.S.P.", u"Depuis", u"Devant", u"Malgré",
};
static_assert(std::size(kMotsDebutPhraseEntrees) == 31);
constinit ListeMotsFinDePhrase const kMotsDebutPhrase(kMotsDebutPhraseEntrees, ListeMotsFinDePhrase::kExacte);

constexpr std::u16string_view kMotsFonctionEntrees[] = {
    u"à", u"a", u"&", u"le", u"la", u"de", u"un", u"du", u"au", u"ce", u"en", u"to", u"my", u"in", u"of",
    u"les", u"une", u"des", u"aux", u"mon", u"ton", u"son", u"nos", u"vos", u"que", u"par", u"sur", u"ces",
    u"cet", u"the", u"its", u"our", u"leur", u"pour", u"dans", u"your", u"that", u"notre", u"votre", u"leurs",
    u"selon", u"cette", u"their", u"quant",
};
static_assert(std::size(kMotsFonctionEntrees) == 44);
constinit ListeMotsFinDePhrase const kMotsFonction(kMotsFonctionEntrees, ListeMotsFinDePhrase::kMinuscules);

constexpr std::u16string_view kConjonctionsEntrees[] = {
    u"et", u"si", u"ou", u"or", u"if", u"and", u"but", u"mais", u"puis", u"quand",
};
static_assert(std::size(kConjonctionsEntrees) == 10);
constinit ListeMotsFinDePhrase const kConjonctions(kConjonctionsEntrees, ListeMotsFinDePhrase::kMinuscules);

// Each entry is also in kMotsFonction or kConjonctions, but the table is separate: a French word
// added to one of those does not appear here by itself. "puis" and "quant" are in those lists and
// not in this one.
constexpr std::u16string_view kMotsFonctionEtConjonctionsFrancaisEntrees[] = {
    u"à", u"&", u"le", u"la", u"de", u"un", u"du", u"au", u"et", u"ce", u"en", u"si", u"ou", u"or", u"les",
    u"une", u"des", u"aux", u"mon", u"ton", u"son", u"nos", u"vos", u"que", u"par", u"sur", u"ces", u"cet",
    u"leur", u"pour", u"dans", u"mais", u"notre", u"votre", u"leurs", u"selon", u"quand", u"cette",
};
static_assert(std::size(kMotsFonctionEtConjonctionsFrancaisEntrees) == 38);
constinit ListeMotsFinDePhrase const kMotsFonctionEtConjonctionsFrancais(kMotsFonctionEtConjonctionsFrancaisEntrees, ListeMotsFinDePhrase::kMinuscules);

constexpr std::u16string_view kInterjectionsEntrees[] = {
    u"ô", u"ah", u"ay", u"eh", u"ha", u"hé", u"ho", u"lo", u"my", u"no", u"oh", u"uh", u"um", u"aïe", u"bah",
    u"bof", u"erm", u"gee", u"grr", u"hey", u"hmm", u"hop", u"hum", u"nay", u"non", u"ouf", u"oui", u"ugh",
    u"uhm", u"umm", u"wow", u"yes", u"yup", u"zut", u"ahem", u"alas", u"amen", u"argh", u"berk", u"boom",
    u"bouh", u"chut", u"damn", u"gosh", u"grrr", u"heck", u"hell", u"hmmm", u"miam", u"oops", u"ouch",
    u"oups", u"sure", u"well", u"whoa", u"yeah", u"allez", u"beurk", u"bravo", u"hélas", u"right", u"voilà",
};
static_assert(std::size(kInterjectionsEntrees) == 62);
// Through EstInterjection, lower-casing matters only for capitals after the first letter, as in
// "oUI", because a leading capital has already given the answer.
constinit ListeMotsFinDePhrase const kInterjections(kInterjectionsEntrees, ListeMotsFinDePhrase::kMinuscules);

constexpr std::u16string_view kPronomsComplementsEntrees[] = {
    u"me", u"te", u"se", u"nous", u"vous", u"leur",
};
static_assert(std::size(kPronomsComplementsEntrees) == 6);
constinit ListeMotsFinDePhrase const kPronomsComplements(kPronomsComplementsEntrees, ListeMotsFinDePhrase::kExacte);

constexpr std::u16string_view kPronomsSujetsEntrees[] = {
    u"I", u"je", u"tu", u"il", u"on", u"he", u"it", u"we", u"ils", u"you", u"she", u"nous", u"vous", u"elle",
    u"they", u"elles",
};
static_assert(std::size(kPronomsSujetsEntrees) == 16);
// Must stay exact: "I" keeps its capital and would be out of reach of a lowered word. "Il" at the
// head of a new sentence does not match "il".
constinit ListeMotsFinDePhrase const kPronomsSujets(kPronomsSujetsEntrees, ListeMotsFinDePhrase::kExacte);

// Endings are stored without their dot. "in" and "au" are also in kMotsFonction, so a match here
// does not by itself prove a web address.
constexpr std::u16string_view kDomainesInternetEntrees[] = {
    u"ca", u"fr", u"be", u"ch", u"uk", u"ie", u"nz", u"in", u"au", u"com", u"net", u"org", u"edu",
};
static_assert(std::size(kDomainesInternetEntrees) == 13);
constinit ListeMotsFinDePhrase const kDomainesInternet(kDomainesInternetEntrees, ListeMotsFinDePhrase::kMinuscules);

// "sans frais" and "free of charge" contain plain spaces, so the caller must pass the whole phrase
// as one word. Forms such as "tél" and "tél." are separate entries because no period is removed.
constexpr std::u16string_view kChampsEnTeteEntrees[] = {
    u"à", u"au", u"de", u"du", u"re", u"to", u"fax", u"nom", u"aux", u"des", u"exp", u"tél", u"tel", u"for",
    u"loc", u"pour", u"date", u"dest", u"état", u"exp.", u"lieu", u"tél.", u"noms", u"tel.", u"from", u"name",
    u"time", u"loc.", u"item", u"dest.", u"heure", u"objet", u"pièce", u"sujet", u"dates", u"lieux", u"names",
    u"phone", u"items", u"email", u"hours", u"prénom", u"raison", u"statut", u"heures", u"pièces", u"status",
    u"sender", u"object", u"intent", u"emails", u"e-mail", u"prénoms", u"senders", u"objects", u"purpose",
    u"subject", u"e-mails", u"concerne", u"courriel", u"location", u"attached", u"téléphone", u"télécopie",
    u"courriels", u"locations", u"recipient", u"telephone", u"téléphones", u"expéditeur", u"sans frais",
    u"concerning", u"recipients", u"télécopieur", u"expéditeurs", u"destinataire", u"destinataires",
    u"free of charge",
};
static_assert(std::size(kChampsEnTeteEntrees) == 78);
constinit ListeMotsFinDePhrase const kChampsEnTete(kChampsEnTeteEntrees, ListeMotsFinDePhrase::kMinuscules);

// Accents are not folded, hence both "réexp" and "reexp". "re" is also in kChampsEnTete.
constexpr std::u16string_view kPrefixesObjetCourrielEntrees[] = {
    u"fw", u"re", u"tr", u"fwd", u"rép", u"réexp", u"reexp",
};
static_assert(std::size(kPrefixesObjetCourrielEntrees) == 7);
constinit ListeMotsFinDePhrase const kPrefixesObjetCourriel(kPrefixesObjetCourrielEntrees, ListeMotsFinDePhrase::kMinuscules);

constexpr std::u16string_view kNomsHonorifiquesEntrees[] = {
    u"Père", u"Father", u"Majesté", u"Majesty", u"Altesse", u"Highness", u"Excellence", u"Excellency",
};
static_assert(std::size(kNomsHonorifiquesEntrees) == 8);
constinit ListeMotsFinDePhrase const kNomsHonorifiques(kNomsHonorifiquesEntrees, ListeMotsFinDePhrase::kExacte);

// The apostrophe is not part of an entry: for "we've" the word to pass is "ve".
constexpr std::u16string_view kFinsContractionsAnglaisesEntrees[] = {
    u"d", u"s", u"t", u"ve", u"ll",
};
static_assert(std::size(kFinsContractionsAnglaisesEntrees) == 5);
constinit ListeMotsFinDePhrase const kFinsContractionsAnglaises(kFinsContractionsAnglaisesEntrees, ListeMotsFinDePhrase::kMinuscules);

// Abbreviations keep their period here, while kTitresEtAbreviations has "av", "ap" and "apr"
// without it. Passing "av" finds an empty slice, as the shortest entry has three units.
constexpr std::u16string_view kMarqueursEreEntrees[] = {
    u"av.", u"ap.", u"apr.", u"avant", u"après",
};
static_assert(std::size(kMarqueursEreEntrees) == 5);
constinit ListeMotsFinDePhrase const kMarqueursEre(kMarqueursEreEntrees, ListeMotsFinDePhrase::kMinuscules);
} // namespace finphrase
