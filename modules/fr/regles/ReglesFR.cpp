// The French tables and texts of the rules beyond spelling, and the French
// grammar among them.
#include "libcorekit/settings/DLocale.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/common/regles/ReglesLangue.h"
#include "modules/fr/grammaire/GrammaireFR.h"
#include "modules/fr/regles/ReglesFR.h"

namespace regles::fr {

namespace {

// The words whose doubling is said on purpose: a reflexive pronoun after its
// subject ("nous nous levons", "vous vous trompez"), emphasis ("très très")
// and the sounds and nursery words written twice ("bla bla", "ha ha").
constexpr std::u16string_view kDoublements[] = {
    u"ah",   u"bla",  u"bye",  u"cha",   u"chut", u"coin", u"cui",  u"dring", u"euh",  u"glou",
    u"ha",   u"hi",   u"ho",   u"hop",   u"hé",   u"miam", u"nous", u"oh",    u"pan",  u"pom",
    u"tam",  u"tic",  u"toc",  u"tsoin", u"vite", u"vous", u"zou",  u"ô",     u"très",
};

// The abbreviations a sentence goes on after, written without their full
// stop: the lexicon holds some of them under other categories ("etc" as an
// adverb), or not at all.
constexpr std::u16string_view kAbreviations[] = {
    u"apr", u"art", u"av",  u"bd",  u"cf",  u"chap", u"cie", u"coll", u"dr",  u"env", u"etc", u"ex", u"fig",
    u"ibid", u"id", u"m",   u"me",  u"mlle", u"mm",  u"mme", u"mmes", u"no",  u"p",   u"pp",  u"pr", u"réf",
    u"st",  u"ste", u"tél", u"vol", u"vs",
};

// After a capital "A" that opens a sentence, the words that show it is the
// letter or a name ("A et B", "A est le point...") rather than "À".
constexpr std::u16string_view kApresLettreA[] = {
    u"et",     u"ou",        u"ni",       u"est",     u"a",         u"sont",   u"était",   u"sera",
    u"serait", u"vaut",      u"valait",   u"égale",   u"représente", u"désigne", u"signifie", u"correspond",
    u"indique", u"comme",    u"plus",     u"moins",   u"puis",      u"donc",   u"mais",    u"contre",
};

// The verbs that open an incise after a question or an exclamation ("Viens !
// cria Paul."), by their lemma.
constexpr std::u16string_view kVerbesIncise[] = {
    u"ajouter",   u"avouer",     u"bredouiller", u"continuer", u"crier",      u"demander",   u"dire",
    u"exclamer",  u"écrier",     u"expliquer",   u"faire",     u"grogner",    u"hurler",     u"insister",
    u"interroger", u"lancer",    u"murmurer",    u"objecter",  u"observer",   u"poursuivre", u"protester",
    u"rappeler",  u"reprendre",  u"répliquer",   u"répondre",  u"rétorquer",  u"soupirer",
    u"souffler",  u"suggérer",   u"supplier",    u"étonner",   u"chuchoter",
    u"annoncer",  u"conclure",   u"déclarer",    u"penser",    u"songer",     u"risquer",    u"gémir",
};

// The interjections after which a sentence may go on in lower case ("Oh !
// que c'est beau.", "Eh bien ! tu viens ?").
constexpr std::u16string_view kInterjections[] = {
    u"ah", u"oh", u"eh", u"hé", u"ha", u"ho", u"hélas", u"ô", u"bah", u"bof", u"ouf", u"hein",
    u"bien", u"là", u"las", u"aïe", u"ouais", u"euh", u"hum", u"tiens", u"allons", u"zut", u"quoi",
};

constexpr ReglesLangue::TitreDetection kTitres[] = {
    {1, u"Mot inconnu"},
    {kCodeEspaceManquant, u"Espacement"},
    {kCodeEspaceEnTrop, u"Espacement"},
    {kCodeEspacesMultiples, u"Espacement"},
    {kCodeTypeEspace, u"Type d\u2019espace"},
    {kCodeApostrophe, u"Apostrophe"},
    {kCodeGuillemets, u"Guillemets"},
    {kCodeLigature, u"Ligature"},
    {kCodePointsSuspension, u"Points de suspension"},
    {kCodeMajusculeAccentuee, u"Majuscule accentu\u00E9e"},
    {kCodeTiret, u"Tiret"},
    {kCodeMotRepete, u"R\u00E9p\u00E9tition"},
    {kCodeMajusculeDebut, u"Majuscule"},
    {kCodeAccordNombreGN, u"Accord en nombre"},
    {kCodeAccordGenreGN, u"Accord en genre"},
    {kCodeElision, u"\u00C9lision"},
    {kCodeAccordSujetVerbe, u"Accord du verbe"},
    {kCodeModeVerbe, u"Mode du verbe"},
    {kCodeParticipeInfinitif, u"Participe ou infinitif"},
    {kCodeAccordParticipe, u"Accord du participe"},
    {kCodeHomophone, u"Homophone"},
};

// The guide article of each code (numbers of modules/guides/manifeste_fr.tsv).
constexpr ReglesLangue::ArticleCode kArticles[] = {
    {1, 103},                         // mot_inconnu
    {kCodeEspaceManquant, 501},       // espaces_ponctuation
    {kCodeEspaceEnTrop, 501},
    {kCodeEspacesMultiples, 507},     // espaces_multiples
    {kCodeTypeEspace, 506},           // espaces_insecables
    {kCodeApostrophe, 503},           // apostrophe
    {kCodeGuillemets, 502},           // guillemets
    {kCodeLigature, 105},             // ligatures
    {kCodePointsSuspension, 504},     // points_suspension
    {kCodeMajusculeAccentuee, 102},   // accents_majuscules
    {kCodeTiret, 505},                // tirets
    {kCodeMotRepete, 601},            // mot_repete
    {kCodeMajusculeDebut, 804},       // majuscule_phrase
    {kCodeAccordNombreGN, 305},       // accord_groupe_nominal
    {kCodeAccordGenreGN, 306},        // accord_genre
    {kCodeElision, 104},              // elision
    {kCodeAccordSujetVerbe, 307},     // accord_sujet_verbe
    {kCodeModeVerbe, 309},            // mode_apres_si
    {kCodeParticipeInfinitif, 311},   // participe_ou_infinitif
    {kCodeAccordParticipe, 312},      // participe_passe_etre
    {kCodeHomophone, 1102},           // homophones
};

// The words that name their own article: the homophones by pair, and the
// agreements of a few words that have theirs.
constexpr ReglesLangue::ArticleMot kArticlesMots[] = {
    {kCodeHomophone, u"à", 1103},      {kCodeHomophone, u"a", 1103},       {kCodeHomophone, u"as", 1103},
    {kCodeHomophone, u"où", 1104},     {kCodeHomophone, u"ou", 1104},      {kCodeHomophone, u"ces", 1105},
    {kCodeHomophone, u"ses", 1105},    {kCodeHomophone, u"c'est", 1105},   {kCodeHomophone, u"s'est", 1105},
    {kCodeHomophone, u"sais", 1105},   {kCodeHomophone, u"sait", 1105},    {kCodeHomophone, u"est", 1106},
    {kCodeHomophone, u"et", 1106},     {kCodeHomophone, u"sont", 1107},    {kCodeHomophone, u"son", 1107},
    {kCodeHomophone, u"ont", 1108},    {kCodeHomophone, u"on", 1108},      {kCodeHomophone, u"n'a", 1108},
    {kCodeHomophone, u"qu'elle", 1109},
    {kCodeHomophone, u"qu'elles", 1109}, {kCodeHomophone, u"quel", 1109},  {kCodeHomophone, u"quelle", 1109},
    {kCodeHomophone, u"quels", 1109},  {kCodeHomophone, u"quelles", 1109}, {kCodeHomophone, u"quelque", 1101},
    {kCodeHomophone, u"quelques", 1101}, {kCodeHomophone, u"ce", 1110},    {kCodeHomophone, u"cet", 1110},
    {kCodeHomophone, u"se", 1110},     {kCodeHomophone, u"là", 1111},      {kCodeHomophone, u"la", 1111},
    {kCodeHomophone, u"l'a", 1111},    {kCodeHomophone, u"ça", 1112},      {kCodeHomophone, u"sa", 1112},
    {kCodeHomophone, u"peu", 1113},    {kCodeHomophone, u"peut", 1113},    {kCodeHomophone, u"peux", 1113},
    {kCodeHomophone, u"quant", 1114},  {kCodeHomophone, u"quand", 1114},   {kCodeHomophone, u"qu'en", 1114},
    {kCodeHomophone, u"mais", 1115},   {kCodeHomophone, u"mes", 1115},     {kCodeHomophone, u"prêt", 1116},
    {kCodeHomophone, u"prête", 1116},  {kCodeHomophone, u"prêts", 1116},   {kCodeHomophone, u"prêtes", 1116},
    {kCodeHomophone, u"près", 1116},   {kCodeHomophone, u"ni", 1117},      {kCodeHomophone, u"n'y", 1117},
    {kCodeHomophone, u"davantage", 1118}, {kCodeHomophone, u"leur", 303},  {kCodeHomophone, u"leurs", 303},
    {kCodeHomophone, u"tout", 304},    {kCodeHomophone, u"tous", 304},     {kCodeAccordNombreGN, u"leur", 303},
    {kCodeAccordNombreGN, u"leurs", 303}, {kCodeAccordNombreGN, u"tout", 304}, {kCodeAccordNombreGN, u"tous", 304},
    {kCodeAccordNombreGN, u"toute", 304}, {kCodeAccordNombreGN, u"toutes", 304}, {kCodeAccordGenreGN, u"tout", 304},
    {kCodeAccordGenreGN, u"toute", 304}, {kCodeAccordGenreGN, u"tous", 304}, {kCodeAccordGenreGN, u"toutes", 304},
    {kCodeAccordNombreGN, u"vingt", 315}, {kCodeAccordNombreGN, u"vingts", 315}, {kCodeAccordNombreGN, u"cent", 315},
    {kCodeAccordNombreGN, u"cents", 315}, {kCodeAccordNombreGN, u"mille", 315}, {kCodeAccordNombreGN, u"milles", 315},
    {kCodeAccordNombreGN, u"quatre-vingt", 315}, {kCodeAccordNombreGN, u"quatre-vingts", 315},
};

ReglesLangue Remplis()
{
    ReglesLangue r;
    r.typographieFrancaise = true;
    r.doublements = kDoublements;
    r.gerondifEnEn = true;
    r.abreviations = kAbreviations;
    r.apresLettreA = kApresLettreA;
    r.majusculeApresQuestion = true;
    r.verbesIncise = kVerbesIncise;
    r.interjections = kInterjections;
    r.titres = kTitres;
    r.articles = kArticles;
    r.articlesMots = kArticlesMots;
    r.explicationMotInconnu = u"Ce mot ne figure pas dans le dictionnaire.";
    r.explicationRepetition = u"Mot répété.";
    r.explicationMajuscule = u"Majuscule attendue en début de phrase.";
    r.conventions = {u"Apostrophe typographique (\u2019) attendue.",
                     u"Guillemets fran\u00E7ais (\u00AB\u00A0\u00BB) attendus.",
                     u"Guillemets anglais (\u201C \u201D) attendus.",
                     u"Points de suspension (\u2026) attendus.",
                     u"\u00AB\u00A0etc.\u00A0\u00BB ne prend pas de points de suspension.",
                     u"Ce mot s\u2019\u00E9crit avec sa ligature.",
                     u"La majuscule garde son accent.",
                     u"Tiret (\u2013) attendu plut\u00F4t qu\u2019un trait d\u2019union."};
    r.grammaire = DetecteGrammaire;
    RedactionEspaces &e = r.espaces;
    e.pointVirgule = u"le point-virgule";
    e.exclamation = u"le point d\u2019exclamation";
    e.interrogation = u"le point d\u2019interrogation";
    e.deuxPoints = u"le deux-points";
    e.virgule = u"la virgule";
    e.point = u"le point";
    e.guillemetOuvrant = u"le guillemet ouvrant";
    e.guillemetFermant = u"le guillemet fermant";
    e.autreSigne = u"ce signe";
    e.manquant = u"Espace attendue";
    e.manquantFine = u"Espace fine ins\u00E9cable attendue";
    e.manquantInsecable = u"Espace ins\u00E9cable attendue";
    e.type = u"L\u2019espace";
    e.finType = u" doit \u00EAtre ins\u00E9cable.";
    e.enTrop = u"Pas d\u2019espace";
    e.multiples = u"Une seule espace";
    e.avant = u" avant ";
    e.apres = u" apr\u00E8s ";
    return r;
}

} // namespace

ReglesLangue const &DonneReglesFR()
{
    static ReglesLangue const regles = Remplis();
    return regles;
}

namespace {
InscriptionReglesLangue const inscription(eLangue::Francais, DonneReglesFR());
} // namespace

} // namespace regles::fr
