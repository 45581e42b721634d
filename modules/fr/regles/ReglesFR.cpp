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
