#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/lexique/TraitsLexique.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/common/regles/OutilsRegles.h"
#include "modules/fr/grammaire/GrammaireFR.h"
#include "modules/fr/grammaire/OutilsGrammaire.h"

using namespace std::string_view_literals;

namespace regles::fr {

namespace {

using lexique::Categorie;
using Lecture = lexique::Lexique::Lecture;
namespace t = lexique::traits;

// Fixed phrases written with the homophone of one of their words: the words
// in small letters (an elided word with its apostrophe), the one to replace,
// its right spelling, and why.
struct LocutionFautive {
    std::u16string_view mots[4];
    int faute;
    std::u16string_view juste;
    std::u16string_view explication;
};
constexpr std::u16string_view kPeuLocution = u"« Peu » (une petite quantité) dans la locution, non le verbe « pouvoir ».";
constexpr std::u16string_view kQuantLocution = u"« Quant à » (pour ce qui est de) s’écrit avec un « t ».";
constexpr std::u16string_view kLaAdverbe = u"L’adverbe de lieu « là » prend l’accent grave.";
constexpr LocutionFautive kLocutionsFautives[] = {
    {{u"à", u"peut", u"près"}, 1, u"peu", kPeuLocution},
    {{u"peut", u"à", u"peu"}, 0, u"peu", kPeuLocution},
    {{u"peu", u"à", u"peut"}, 2, u"peu", kPeuLocution},
    {{u"un", u"peut", u"de"}, 1, u"peu", kPeuLocution},
    {{u"très", u"peut", u"de"}, 1, u"peu", kPeuLocution},
    {{u"quand", u"à", u"moi"}, 0, u"quant", kQuantLocution},
    {{u"quand", u"à", u"toi"}, 0, u"quant", kQuantLocution},
    {{u"quand", u"à", u"lui"}, 0, u"quant", kQuantLocution},
    {{u"quand", u"à", u"elle"}, 0, u"quant", kQuantLocution},
    {{u"quand", u"à", u"elles"}, 0, u"quant", kQuantLocution},
    {{u"quand", u"à", u"eux"}, 0, u"quant", kQuantLocution},
    {{u"quand", u"à", u"nous"}, 0, u"quant", kQuantLocution},
    {{u"quand", u"à", u"vous"}, 0, u"quant", kQuantLocution},
    {{u"quand", u"à", u"cela"}, 0, u"quant", kQuantLocution},
    {{u"quand", u"à", u"ça"}, 0, u"quant", kQuantLocution},
    {{u"quand", u"au", u"reste"}, 0, u"quant", kQuantLocution},
    {{u"au", u"fur", u"et", u"a"}, 3, u"à", u"« Au fur et à mesure » : la préposition « à »."},
    {{u"la", u"où"}, 0, u"là", kLaAdverbe},
    {{u"par", u"là", u"même"}, 1, u"là", kLaAdverbe},
    {{u"là", u"ou"}, 1, u"où", u"Après « là », l’adverbe de lieu « où » prend l’accent grave."},
    {{u"jusqu'", u"ou"}, 1, u"où", u"« Jusqu’où » : l’adverbe de lieu « où » prend l’accent grave."},
    {{u"jusqu'", u"a"}, 1, u"à", u"« Jusqu’à » : la préposition « à » prend l’accent grave."},
    {{u"au", u"moment", u"ou"}, 2, u"où", u"« Au moment où » : le relatif de temps « où » prend l’accent grave."},
    {{u"sa", u"y", u"est"}, 0, u"ça", u"« Ça y est » : le pronom « ça », non le possessif « sa »."},
};

constexpr std::u16string_view kSujets3[] = {u"il", u"elle", u"on"};
constexpr std::u16string_view kSujets3Pluriels[] = {u"ils", u"elles"};
constexpr std::u16string_view kSujetsPeux[] = {u"je", u"tu"};
constexpr std::u16string_view kSujetsPeut[] = {u"il", u"elle", u"on", u"ça", u"cela"};
constexpr std::u16string_view kSujetsPersonnels[] = {u"je", u"tu", u"il", u"elle", u"on", u"ils", u"elles"};
// The clitics between a subject and its verb, elided ones with their
// apostrophe ("il ne le lui", "il n'en").
constexpr std::u16string_view kClitiques[] = {u"ne", u"n'", u"le", u"la", u"les", u"l'", u"lui", u"leur", u"y",
                                              u"en", u"me", u"m'", u"te", u"t'", u"nous", u"vous"};
// The determiners that open a noun phrase: after "ces" or "mes", the verb
// "c'est" or the conjunction "mais" ("ces un ami", "mes le temps presse").
constexpr std::u16string_view kDeterminants[] = {u"le",  u"la",  u"les", u"un",    u"une",   u"des",
                                                 u"du",  u"au",  u"aux", u"mon",   u"ton",   u"son",
                                                 u"ma",  u"ta",  u"sa",  u"notre", u"votre", u"leur", u"l'"};
// The nouns of a place or a time after which "ou" before a subject is the
// relative "où" ("la ville où je suis né", "le jour où il vint").
constexpr std::u16string_view kNomsLieuTemps[] = {
    u"ville",  u"village", u"pays",    u"région",  u"endroit", u"lieu",   u"maison",  u"quartier", u"rue",
    u"pièce",  u"chambre", u"jour",    u"soir",    u"matin",   u"nuit",   u"moment",  u"instant",  u"année",
    u"époque", u"période", u"semaine", u"mois",    u"heure",   u"siècle", u"saison",  u"minute", u"salle",
    u"musée",  u"rivière", u"ferme",   u"restaurant", u"café", u"magasin", u"école",  u"hôtel",   u"parc",
    u"jardin", u"plage",   u"lac",     u"gare",    u"bureau",  u"appartement", u"immeuble", u"cuisine", u"pays",
    u"boutique", u"bibliothèque", u"hôpital", u"montagne", u"forêt", u"campagne", u"cinéma", u"théâtre"};
// The indefinite and partitive determiners of an object ("du pain", "un chat").
constexpr std::u16string_view kDeterminantsObjet[] = {u"du", u"un", u"une", u"des"};
constexpr std::u16string_view kDeterminantsDefinis[] = {u"le",    u"la",  u"l'",  u"les", u"ce", u"cet",
                                                        u"cette", u"ces", u"du",  u"au",  u"aux"};
// The subjects after "où", which the conjunction "ou" seldom has after a
// noun without a comma ("nous" and "vous" often open its clause: "dans la
// semaine ou nous irons le voir").
constexpr std::u16string_view kSujetsApresOu[] = {u"je", u"j'", u"tu", u"il", u"elle", u"on", u"ils", u"elles"};
constexpr std::u16string_view kEtre[] = {u"être"};
constexpr std::u16string_view kNegationsNe[] = {u"ne", u"n'"};
constexpr std::u16string_view kNegations[] = {u"pas", u"jamais", u"rien", u"guère"};
// The adverbs of degree between "être" and its attribute ("est très long").
constexpr std::u16string_view kAdverbesDegre[] = {u"très", u"trop", u"si", u"assez", u"vraiment", u"bien",
                                                  u"toujours", u"souvent", u"déjà", u"encore", u"plutôt"};
// The imperatives of asking before "où" ("dis-moi où tu es").
constexpr std::u16string_view kImperatifsQuestion[] = {u"dis-moi",     u"dites-moi", u"dis-nous",    u"dites-nous",
                                                       u"explique-moi", u"expliquez-moi", u"montre-moi", u"montrez-moi",
                                                       u"demande-lui", u"demandez-lui", u"rappelle-moi", u"rappelez-moi"};
constexpr std::u16string_view kAvantCeQui[] = {u"qui", u"que", u"qu'", u"dont", u"quoi"};
constexpr std::u16string_view kAprepositions[] = {u"à",    u"avec", u"chez", u"contre", u"dans", u"de",
                                                  u"par",  u"pour", u"sans", u"sous",   u"sur",  u"vers",
                                                  u"entre", u"parmi", u"malgré", u"selon", u"après", u"avant"};
// The verbs after which "quelle" before a conjugated verb is "qu'elle" ("je
// crois quelle viendra"): conjugated verbs that take a clause.
constexpr std::u16string_view kVerbesExclusQuelle[] = {u"être", u"avoir", u"pouvoir", u"devoir", u"sembler",
                                                       u"paraître", u"vouloir"};
// The words after which a subject pronoun opens a clause ("et elle a",
// "parce qu'elle a").
constexpr std::u16string_view kOuvrentUneProposition[] = {u"et",    u"mais",   u"ou",      u"donc",  u"car",
                                                         u"que",   u"qu'",    u"quand",   u"si",    u"lorsque",
                                                         u"lorsqu'", u"puisque", u"puisqu'", u"comme", u"alors"};
// After "ça" or "sa", "ne" and "y" open the verb phrase ("ça ne marche pas").
constexpr std::u16string_view kApresCa[] = {u"ne", u"n'", u"y", u"en", u"me", u"m'", u"te", u"t'", u"nous", u"vous", u"lui"};

constexpr std::u16string_view kJoursMois[] = {u"lundi",   u"mardi", u"mercredi", u"jeudi",   u"vendredi", u"samedi",
                                              u"dimanche", u"janvier", u"février", u"mars", u"avril", u"mai", u"juin",
                                              u"juillet", u"août", u"septembre", u"octobre", u"novembre", u"décembre",
                                              u"matin", u"midi", u"soir"};
constexpr std::u16string_view kPrepositionsDeChoix[] = {u"en", u"à", u"par", u"avec", u"pour", u"dans", u"sur", u"chez"};
// The possessives, after which no verb comes.
constexpr std::u16string_view kPossessifs[] = {u"mon", u"ton", u"son", u"ma",    u"ta",    u"sa",   u"mes",  u"tes",
                                               u"ses", u"nos", u"vos", u"notre", u"votre", u"leur", u"leurs"};
constexpr std::u16string_view kDeterminantsSinguliers[] = {u"le",  u"la",  u"l'",    u"un",    u"une", u"mon",
                                                           u"ton", u"son", u"ma",    u"ta",    u"sa",  u"notre",
                                                           u"votre", u"leur", u"ce", u"cet", u"cette"};
// The nouns of the phrases of "avoir" without a determiner ("avoir raison").
constexpr std::u16string_view kNomsAvoir[] = {u"raison", u"tort",  u"faim", u"soif", u"peur",    u"besoin", u"envie",
                                              u"sommeil", u"hâte", u"honte", u"froid", u"chaud", u"confiance",
                                              u"mal",     u"rendez-vous"};
constexpr std::u16string_view kDeterminantsPluriels[] = {u"les", u"des", u"ces", u"mes", u"tes",
                                                         u"ses", u"nos", u"vos", u"leurs"};
constexpr std::u16string_view kVerbesSansQuestion[] = {u"croire", u"penser", u"espérer", u"estimer", u"trouver"};
// The words of degree before the adverb "peu" ("très peu", "un peu"); "l'un
// peut" is the verb.
constexpr std::u16string_view kDegres[] = {u"très", u"trop", u"assez", u"un", u"si"};
// The stressed pronouns after "quant à".
constexpr std::u16string_view kToniques[] = {u"moi", u"toi", u"lui", u"elle", u"nous", u"vous", u"eux", u"elles"};
// The verbs after which "ou" before a subject asks where ("je sais où tu vas").
constexpr std::u16string_view kVerbesQuestion[] = {u"savoir",   u"demander", u"ignorer", u"deviner",
                                                   u"indiquer", u"montrer",  u"expliquer", u"dire", u"oublier"};
// "prêt de" stays after these ("il est prêt de tout").
constexpr std::u16string_view kVerbesAttributPret[] = {u"être", u"sembler", u"paraître", u"devenir", u"rester",
                                                       u"avoir", u"accorder", u"demander", u"obtenir", u"rembourser"};
// The verbs that take "s'en" ("s'en aller", "s'en occuper", "s'en
// parler" between two people): "s'en" before their infinitive stays.
constexpr std::u16string_view kVerbesEnPronominaux[] = {
    u"aller",     u"occuper",  u"souvenir",  u"servir",   u"sortir",    u"rendre",   u"faire",    u"tenir",
    u"vouloir",   u"moquer",   u"ficher",    u"foutre",   u"passer",    u"douter",   u"remettre", u"charger",
    u"méfier",    u"apercevoir", u"excuser", u"inquiéter", u"réjouir",  u"plaindre", u"contenter", u"approcher",
    u"éloigner",  u"débarrasser", u"tirer",  u"mêler",    u"emparer",   u"vanter",   u"étonner",  u"lasser",
    u"priver",    u"retourner", u"venir",    u"revenir",  u"soucier",   u"prendre",  u"offrir",   u"acheter",
    u"procurer",  u"partager", u"garder",    u"protéger", u"défendre",  u"rappeler", u"abstenir", u"échapper",
    u"enfuir",    u"envoler",  u"laver",     u"mordre",   u"donner",    u"porter",   u"féliciter", u"parler",
    u"écrire",    u"expliquer", u"sentir",   u"trouver",  u"accommoder", u"remplir", u"nourrir",  u"inspirer",
    u"satisfaire", u"contenter", u"préoccuper", u"soucier", u"vouloir", u"remettre", u"aviser",  u"habituer"};
constexpr std::u16string_view kDeterminantsDeDans[] = {u"un", u"une", u"le", u"la", u"les", u"mon", u"ma", u"mes",
                                                       u"ton", u"ta", u"tes", u"son", u"sa", u"ses", u"ce", u"cette"};

class HomophonesParContexte {
public:
    HomophonesParContexte(ContexteRegles const &contexte, std::vector<Detection> &detections)
        : c(contexte), sortie(detections), code(contexte.phrase.DonneTexteOrigAnalyse().Prete())
    {
        cles.reserve(c.mots.size());
        for (analyseur::MotSegment const &m : c.mots) {
            std::u16string &cle = cles.emplace_back(Minuscules(m.texte));
            if (m.apostropheFinale)
                cle += u'\'';
        }
    }

    void Detecte()
    {
        if (c.lexique == nullptr || c.mots.empty())
            return;
        for (std::size_t i = 0; i < c.mots.size(); ++i) {
            // A word in capitals is an acronym ("Falcot SA"), no homophone.
            if (Inconnu(i) || Sigle(c.mots[i].texte))
                continue;
            // "je veux sa.": the full stop ends the sentence.
            if (c.mots[i].pointFinal) {
                if (Est(i, u"sa"sv))
                    SaCa(i);
                else if (Est(i, u"près"sv))
                    PresPret(i);
                else if (Est(i, u"peut"sv) || Est(i, u"peux"sv))
                    PeuPeut(i);
                continue;
            }
            // Each rule opens on one of these words, or on a compound in
            // "-la": the others are passed at the cost of one look-up.
            if (!Declencheur(cles[i]))
                continue;
            std::size_t const avant = sortie.size();
            static_cast<void>(Locutions(i) || Composes(i) || CeSe(i) || CestSest(i) || LeurLeurs(i) || LaLa(i) ||
                              PeuPeut(i) || SaCa(i) || AccentA(i) || QuandQuant(i) || MesMais(i) || QuelQuElle(i) || Davantage(i) || OuOu(i) || PresPret(i) || OntOn(i) || QuelQueSoit(i) || MaTa(i) ||
                              DansDEn(i) || SansSEn(i) || SonSont(i) || EtEst(i));
            if (sortie.size() != avant && sortie.back().jetonFin > c.mots[i].jetonFin)
                // A detection over several words: the words it covers are done.
                while (i + 1 < c.mots.size() && c.mots[i + 1].jetonDebut < sortie.back().jetonFin)
                    ++i;
        }
    }

private:
    // The words the rules open on (the first words of the fixed phrases
    // among them); a rule that opens on another word must be added here.
    static bool Declencheur(std::u16string_view cle)
    {
        static std::unordered_set<std::u16string_view> const kMots = [] {
            std::unordered_set<std::u16string_view> mots{
                u"à",    u"a",     u"peut", u"peux",  u"peu",     u"un",   u"très",  u"quand", u"quant",
                u"au",   u"la",    u"par",  u"là",    u"jusqu'",  u"sa",   u"ça",    u"se",    u"ce",
                u"c'",   u"s'",    u"ces",  u"ses",   u"leurs",   u"qu'",  u"mes",   u"mais",  u"quelle",
                u"quelles", u"d'", u"ou",   u"où",    u"prêt",    u"près", u"on",    u"ont",   u"quelque",
                u"quelques", u"m'", u"t'",  u"ma",    u"ta",      u"dans", u"sans",  u"son",   u"sont",
                u"est",  u"et",    u"prête", u"prêts", u"prêtes"};
            for (LocutionFautive const &l : kLocutionsFautives)
                mots.insert(l.mots[0]);
            return mots;
        }();
        return kMots.contains(cle) || (cle.size() > 3 && cle.ends_with(u"-la"));
    }

    bool Inconnu(std::size_t i) const { return i < c.inconnus.size() && c.inconnus[i]; }
    static bool Sigle(std::u16string const &mot)
    {
        return mot.size() >= 2 && std::all_of(mot.begin(), mot.end(), [](char16_t ch) {
                   return !UniCaractere::EstMinuscule(ch);
               });
    }
    std::u16string const &Cle(std::size_t i) const { return cles[i]; }
    bool Est(std::size_t i, std::u16string_view mot) const { return i < cles.size() && cles[i] == mot; }
    bool Dans(std::size_t i, std::span<std::u16string_view const> table) const
    {
        return i < cles.size() && std::find(table.begin(), table.end(), cles[i]) != table.end();
    }

    // Word b follows word a with blanks only between (or none, after an
    // elided word), and a owns no full stop.
    bool Suit(std::size_t a, std::size_t b) const
    {
        return b < c.mots.size() && !c.mots[a].pointFinal && SeSuivent(c.phrase, c.mots[a], c.mots[b]);
    }

    // Word i opens its sentence: the segment's first word, or the first
    // after a full stop; a capital after it is its first letter only.
    bool OuvrePhrase(std::size_t i) const
    {
        std::u16string const &texte = c.mots[i].texte;
        if (std::any_of(texte.begin() + 1, texte.end(), [](char16_t ch) { return !UniCaractere::EstMinuscule(ch) && ch != u'\''; }))
            return false;
        return i == 0 || c.mots[i - 1].pointFinal;
    }

    // The readings of word i, when it is known, in small letters or opening
    // its sentence, and no compound.
    std::vector<Lecture> Lectures(std::size_t i) const
    {
        std::vector<Lecture> lectures;
        if (i >= c.mots.size() || Inconnu(i))
            return lectures;
        analyseur::MotSegment const &m = c.mots[i];
        if (m.texte.empty() || m.texte.find(u'-') != std::u16string::npos)
            return lectures;
        // A capital says nothing of the word that opens its sentence ("Sont
        // chien aboie"), unless the word is also a name ("Marie", "Paris").
        bool const capitale = !UniCaractere::EstMinuscule(m.texte.front());
        if (capitale && !OuvrePhrase(i))
            return lectures;
        std::vector<Lecture> tampon;
        for (Lecture const &l : LecturesDe(c, i, tampon)) {
            if (capitale && !l.forme.empty() && UniCaractere::EstMajuscule(l.forme.front())) {
                lectures.clear();
                return lectures;
            }
            if ((l.traits & t::kAvantJe) == 0)
                lectures.push_back(l);
        }
        // "maîtresse", "professeur" are also stored as abbreviations: beside
        // a reading of another kind, that one says nothing of the word.
        if (std::any_of(lectures.begin(), lectures.end(),
                        [](Lecture const &l) { return l.categorie != Categorie::Abreviation; }))
            std::erase_if(lectures, [](Lecture const &l) { return l.categorie == Categorie::Abreviation; });
        return lectures;
    }

    // Every reading a conjugated verb (or, with infinitif, an infinitive).
    bool VerbeSeul(std::size_t i, bool infinitif = false) const
    {
        std::vector<Lecture> const l = Lectures(i);
        uint32_t const voulus = kTempsFinis | t::kImperatif | (infinitif ? t::kInfinitif : 0u);
        return !l.empty() && std::all_of(l.begin(), l.end(), [voulus](Lecture const &x) {
            return (x.categorie == Categorie::Verbe || x.categorie == Categorie::Auxiliaire) && (x.traits & voulus) != 0 &&
                   (x.traits & (t::kParticipePasse | t::kParticipePresent)) == 0;
        });
    }

    // A conjugated verb among the readings.
    bool AVerbe(std::size_t i) const
    {
        std::vector<Lecture> const l = Lectures(i);
        return std::any_of(l.begin(), l.end(), [](Lecture const &x) {
            return (x.categorie == Categorie::Verbe || x.categorie == Categorie::Auxiliaire) && (x.traits & kTempsFinis) != 0;
        });
    }

    // The lemmas of a word whose every reading is a conjugated verb.
    bool LemmesParmi(std::size_t i, std::span<std::u16string_view const> lemmes) const
    {
        std::vector<Lecture> const l = Lectures(i);
        return std::any_of(l.begin(), l.end(), [lemmes](Lecture const &x) {
            return std::find(lemmes.begin(), lemmes.end(), x.lemme) != lemmes.end();
        });
    }

    // Every reading a noun with the traits (all of them) of genre and nombre.
    bool NomSeul(std::size_t i, uint32_t voulus) const
    {
        std::vector<Lecture> const l = Lectures(i);
        return !l.empty() && std::all_of(l.begin(), l.end(), [voulus](Lecture const &x) {
            uint32_t traits = x.traits;
            if ((traits & t::kEpicene) != 0)
                traits |= t::kMasculin | t::kFeminin;
            return x.categorie == Categorie::Nom && (traits & voulus) == voulus;
        });
    }

    // Every reading a noun or an adjective with those traits.
    bool NomOuAdjectif(std::size_t i, uint32_t voulus) const
    {
        std::vector<Lecture> const l = Lectures(i);
        return !l.empty() && std::all_of(l.begin(), l.end(), [voulus](Lecture const &x) {
            return (x.categorie == Categorie::Nom || x.categorie == Categorie::Adjectif) && (x.traits & voulus) == voulus;
        });
    }

    // A past participle among the readings, and nothing but participles,
    // adjectives and nouns ("il c'est trompé").
    bool Participe(std::size_t i) const
    {
        std::vector<Lecture> const l = Lectures(i);
        bool participe = false;
        for (Lecture const &x : l) {
            if (x.categorie == Categorie::Verbe && (x.traits & t::kParticipePasse) != 0 && (x.traits & kTempsFinis) == 0)
                participe = true;
            else if (x.categorie != Categorie::Adjectif && x.categorie != Categorie::Nom)
                return false;
        }
        return participe;
    }

    // Word i may be a past participle, whatever its other readings.
    bool ParticipePossible(std::size_t i) const
    {
        std::vector<Lecture> const l = Lectures(i);
        return std::any_of(l.begin(), l.end(), [](Lecture const &x) {
            return x.categorie == Categorie::Verbe && (x.traits & t::kParticipePasse) != 0;
        });
    }

    // The subject pronoun before word i, past the clitics; npos without one.
    std::size_t SujetAvant(std::size_t i) const
    {
        std::size_t k = i;
        for (int n = 0; k > 0 && n < 4 && Suit(k - 1, k); ++n) {
            if (Dans(k - 1, kSujetsPersonnels) || Est(k - 1, u"ça"sv) || Est(k - 1, u"cela"sv))
                return k - 1;
            if (!Dans(k - 1, kClitiques))
                return std::u16string::npos;
            --k;
        }
        return std::u16string::npos;
    }

    // The start of a clause before word i: the sentence's start or a sign.
    bool DebutDeProposition(std::size_t i) const { return i == 0 || !Suit(i - 1, i); }

    // The replacement in the case of the word written (a capital stays).
    std::u16string Casse(std::size_t i, std::u16string_view juste) const
    {
        return CommeEcrit(c.mots[i].texte, std::u16string(juste));
    }

    // The elided word's own apostrophe, as the writer typed it.
    std::u16string Apostrophe(std::size_t i) const
    {
        std::u16string_view const texte = c.phrase.DonneTexteOrigAnalyse().Prete();
        std::size_t const p = c.mots[i].debut + c.mots[i].texte.size();
        return p < texte.size() && UniCaractere::EstApostrophe(texte[p]) ? std::u16string(1, texte[p]) : u"\u2019";
    }

    void Remplace(std::size_t i, std::u16string_view juste, std::u16string_view explication)
    {
        if (code.Present())
            return;
        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeHomophone, c.mots[i], Casse(i, juste), explication));
    }

    // Words first to last replaced by one text ("c'est" for "ces").
    void RemplaceMots(std::size_t premier, std::size_t dernier, std::u16string texte, std::u16string_view explication)
    {
        if (code.Present())
            return;
        Detection d = DetectionSurMot(eGenreRegle::Grammaire, kCodeHomophone, c.mots[premier], std::move(texte), explication);
        d.jetonFin = c.mots[dernier].jetonFin;
        sortie.push_back(std::move(d));
    }

    bool Locutions(std::size_t i)
    {
        for (LocutionFautive const &l : kLocutionsFautives) {
            // Asked of every word: the phrase's first word rules out nearly
            // all of them before its length is counted.
            if (!Est(i, l.mots[0]))
                continue;
            std::size_t n = 0;
            while (n < 4 && !l.mots[n].empty())
                ++n;
            if (i + n > c.mots.size())
                continue;
            bool egal = true;
            for (std::size_t k = 0; k < n && egal; ++k)
                egal = Est(i + k, l.mots[k]) && !Inconnu(i + k) && (k == 0 || Suit(i + k - 1, i + k));
            if (egal) {
                Remplace(i + static_cast<std::size_t>(l.faute), l.juste, l.explication);
                return true;
            }
        }
        return false;
    }

    // "ce jour-la" ("la-bas", "celui-la" are the spelling check's).
    bool Composes(std::size_t i)
    {
        // "ce jour-la": a noun and "-là" after a demonstrative.
        std::u16string const &cle = Cle(i);
        if (cle.size() > 3 && cle.ends_with(u"-la") && i > 0 && Suit(i - 1, i) &&
            (Est(i - 1, u"ce"sv) || Est(i - 1, u"cet"sv) || Est(i - 1, u"cette"sv) || Est(i - 1, u"ces"sv))) {
            std::u16string juste = c.mots[i].texte;
            juste.back() = juste.back() == u'A' ? u'À' : u'à';
            Remplace(i, juste, kLaAdverbe);
            return true;
        }
        return false;
    }

    // "se qui", "se que": the demonstrative; "il ce lave": the reflexive.
    bool CeSe(std::size_t i)
    {
        if (Est(i, u"se"sv) && Suit(i, i + 1) && Dans(i + 1, kAvantCeQui)) {
            Remplace(i, u"ce", u"Devant « qui », « que » ou « dont », le pronom démonstratif « ce ».");
            return true;
        }
        // "Se matin", "Se livre est": opening the sentence before a word the
        // reflexive cannot go before (a noun only, or a noun then a verb that
        // can only be conjugated), the demonstrative.
        if (Est(i, u"se"sv) && i == 0 && Suit(i, i + 1) &&
            (NomSeul(i + 1, t::kMasculin | t::kSingulier) ||
             (NomLu(i + 1, t::kMasculin | t::kSingulier) && !InfinitifPossible(i + 1) && Suit(i + 1, i + 2) &&
              (VerbeSeul(i + 2) || (LemmesParmi(i + 2, kEtre) && AVerbe(i + 2)))))) {
            Remplace(i, u"ce", u"Devant un nom, le déterminant démonstratif « ce ».");
            return true;
        }
        // "Se sont mes amis", "Se n'est pas grave": opening the sentence, "être"
        // with no subject for a reflexive; "ce" presents what follows.
        if (Est(i, u"se"sv) && i == 0 && Suit(i, i + 1) && (Est(i + 1, u"sont"sv) || Est(i + 1, u"sera"sv)) &&
            Suit(i + 1, i + 2) && (Dans(i + 2, kDeterminants) || Dans(i + 2, kPossessifs))) {
            Remplace(i, u"ce", u"Pour présenter ce qui suit, le pronom démonstratif « ce ».");
            return true;
        }
        // "Se n'est pas grave": no reflexive stands before "ne", which comes
        // first ("il ne se lève pas"); "ce n'est".
        if (Est(i, u"se"sv) && Suit(i, i + 1) && Est(i + 1, u"n'"sv)) {
            Remplace(i, u"ce", u"Pour présenter ce qui suit, le pronom démonstratif « ce ».");
            return true;
        }
        // No determiner follows a subject pronoun: "ce" there leans on the verb.
        if (Est(i, u"ce"sv) && i > 0 && Suit(i, i + 1) && AVerbe(i + 1)) {
            std::size_t const s = SujetAvant(i);
            if (s != std::u16string::npos && s + 1 == i && (Dans(s, kSujets3) || Dans(s, kSujets3Pluriels))) {
                Remplace(i, u"se", u"Entre le sujet et son verbe, le pronom réfléchi « se ».");
                return true;
            }
        }
        return false;
    }

    // "il c'est trompé", "il ses trompé": the reflexive "s'est"; "s'est un
    // ami", "ces un ami": "c'est".
    bool CestSest(std::size_t i)
    {
        bool const cEst = Est(i, u"c'"sv) && Est(i + 1, u"est"sv) && Suit(i, i + 1);
        bool const sEst = Est(i, u"s'"sv) && Est(i + 1, u"est"sv) && Suit(i, i + 1);
        bool const cesSes = Est(i, u"ces"sv) || Est(i, u"ses"sv);
        std::size_t const apres = cEst || sEst ? i + 2 : i + 1;
        if (!cEst && !sEst && !cesSes)
            return false;
        if (!cesSes && Inconnu(i + 1))
            return false;
        bool const suivi = Suit(apres - 1, apres);
        // "ses jours-ci": "-ci" and "-là" point, as the demonstrative does.
        if (Est(i, u"ses"sv) && suivi && apres < cles.size() &&
            (cles[apres].ends_with(u"-ci") || cles[apres].ends_with(u"-là"))) {
            Remplace(i, u"ces", u"Devant un nom suivi de « -ci » ou « -là », le démonstratif « ces ».");
            return true;
        }
        // "J'aime c'est chaussures": before a noun in the plural only, the
        // demonstrative.
        if (cEst && suivi && NomSeul(apres, t::kPluriel) && !NomLu(apres, t::kSingulier) && i > 0 && Suit(i - 1, i)) {
            RemplaceMots(i, i + 1, Casse(i, u"ces"), u"Devant un nom pluriel, le déterminant démonstratif « ces ».");
            return true;
        }
        // "C'est enfants sont adorables": opening the sentence, before a
        // plural noun and its verb, the demonstrative.
        if (cEst && i == 0 && suivi && NomLu(apres, t::kPluriel) && !NomLu(apres, t::kSingulier) && Suit(apres, apres + 1) &&
            VerbeSeul(apres + 1)) {
            RemplaceMots(i, i + 1, Casse(i, u"ces"), u"Devant un nom pluriel, le déterminant démonstratif « ces ».");
            return true;
        }
        // "Ces dommage que tu partes": before a noun in the singular only
        // and "que", no plural determiner; "c'est" presents it.
        if (Est(i, u"ces"sv) && DebutDeProposition(i) && suivi && NomSeul(apres, t::kSingulier) &&
            !NomLu(apres, t::kPluriel) && Suit(apres, apres + 1) && (Est(apres + 1, u"que"sv) || Est(apres + 1, u"qu'"sv))) {
            RemplaceMots(i, i, Casse(i, u"c") + u"\u2019est", u"Pour présenter ce qui suit, « c’est » (ce + est).");
            return true;
        }
        // "S'est vraiment dommage": opening the sentence, no subject for a
        // reflexive verb; "c'est" presents what follows.
        if (sEst && i == 0 && suivi && !ParticipePossible(apres)) {
            RemplaceMots(i, i + 1, Casse(i, u"c") + Apostrophe(i) + u"est", u"Pour présenter ce qui suit, « c’est » (ce + est).");
            return true;
        }
        std::size_t const s = i > 0 ? SujetAvant(i) : std::u16string::npos;
        bool const apresSujet =
            s != std::u16string::npos && (Dans(s, kSujets3) || Est(s, u"ça"sv) || Est(s, u"cela"sv)) && s + 1 == i;
        // Right after the subject, neither "c'est" nor a determiner has its
        // place: a participle that is also a conjugated form ("elle ses
        // fait mal") is the participle there.
        if ((cEst || cesSes) && apresSujet && suivi && (Participe(apres) || ParticipePossible(apres))) {
            std::u16string const juste = Casse(i, u"s") + (cesSes ? u"\u2019" : Apostrophe(i)) + u"est";
            RemplaceMots(i, apres - 1, juste, u"Devant le participe d’un verbe pronominal, « s’est » (se + est).");
            return true;
        }
        // "Chacun a ces défauts": what each one has is his own, the
        // possessive.
        if (Est(i, u"ces"sv) && i >= 2 && suivi && Suit(i - 2, i - 1) && Suit(i - 1, i) &&
            (Est(i - 2, u"chacun"sv) || Est(i - 2, u"chacune"sv)) && AVerbe(i - 1) && NomLu(apres, t::kPluriel)) {
            Remplace(i, u"ses", u"Ce qui est à chacun : le possessif « ses », non le démonstratif « ces ».");
            return true;
        }
        // "Le technicien c'est trompé": the same after the noun phrase that
        // opens the sentence, before a participle and nothing else.
        if (cEst && i == 2 && Suit(0, 1) && Suit(1, 2) && suivi && Dans(0, kDeterminantsSinguliers) &&
            NomLu(1, t::kSingulier) && !AVerbe(1) && Participe(apres)) {
            RemplaceMots(i, i + 1, Casse(i, u"s") + Apostrophe(i) + u"est",
                         u"Devant le participe d’un verbe pronominal, « s’est » (se + est).");
            return true;
        }
        // "Ces vrai": no plural determiner before a singular adjective
        // alone; "c'est" presents it.
        // "Ses très aimable": past an adverb of degree, the same; "Ces pas
        // grave", past the negation spoken without its "ne".
        std::size_t const attribut =
            (Dans(apres, kAdverbesDegre) || Est(apres, u"pas"sv)) && Suit(apres, apres + 1) ? apres + 1 : apres;
        bool const finit = attribut + 1 >= c.mots.size() || !Suit(attribut, attribut + 1);
        // Past "pas", an adjective with no plural reading at all, whatever
        // verb of its spelling ("grave", "vrai").
        bool const apresPas = attribut != apres && Est(apres, u"pas"sv) && [&] {
            std::vector<Lecture> const l = Lectures(attribut);
            return std::any_of(l.begin(), l.end(), [](Lecture const &x) { return x.categorie == Categorie::Adjectif; }) &&
                   std::none_of(l.begin(), l.end(), [](Lecture const &x) { return (x.traits & t::kPluriel) != 0; });
        }();
        // "Ses vraiment sympa d'être venu": past an adverb of degree, an
        // adjective of both numbers that no noun follows ("ses très
        // nombreux amis" has its noun).
        bool const adjectifSansNom = attribut != apres && Est(apres, u"vraiment"sv) &&
                                     (finit || Est(attribut + 1, u"de"sv) || Est(attribut + 1, u"d'"sv)) && [&] {
                                         std::vector<Lecture> const l = Lectures(attribut);
                                         return !l.empty() && std::all_of(l.begin(), l.end(), [](Lecture const &x) {
                                             return x.categorie == Categorie::Adjectif;
                                         });
                                     }();
        if (cesSes && DebutDeProposition(i) && suivi &&
            (apresPas || adjectifSansNom || AdjectifSingulierSeul(attribut, finit || attribut != apres))) {
            RemplaceMots(i, i, Casse(i, u"c") + u"\u2019est", u"Pour présenter ce qui suit, « c’est » (ce + est).");
            return true;
        }
        // "J'aime c'est chaussures": before a plural noun, the determiner.
        if (cEst && suivi && NomSeul(apres, t::kPluriel) && !NomSeul(apres, t::kSingulier) && i > 0 && Suit(i - 1, i) &&
            VerbeSeul(i - 1, true)) {
            RemplaceMots(i, i + 1, Casse(i, u"ces"), u"Devant un nom pluriel, le déterminant démonstratif « ces ».");
            return true;
        }
        // "Ses bien de venir", "Ces à toi de jouer": opening a clause before
        // an adverb or "à", no determiner.
        static constexpr std::u16string_view kApresCEst[] = {u"à",  u"au",   u"bien",     u"mal",   u"ici",
                                                             u"là", u"juste", u"toujours", u"encore", u"pour"};
        if (cesSes && DebutDeProposition(i) && suivi && Dans(apres, kApresCEst)) {
            RemplaceMots(i, i, Casse(i, u"c") + u"\u2019est", u"Pour présenter ce qui suit, « c’est » (ce + est).");
            return true;
        }
        if ((sEst || cesSes) && DebutDeProposition(i) && suivi && Dans(apres, kDeterminants)) {
            std::u16string const juste = Casse(i, u"c") + (cesSes ? u"\u2019" : Apostrophe(i)) + u"est";
            RemplaceMots(i, apres - 1, juste, u"Pour présenter ce qui suit, « c’est » (ce + est).");
            return true;
        }
        return false;
    }

    // "je leurs donne": the pronoun before the verb stays in the singular.
    bool LeurLeurs(std::size_t i)
    {
        // A verb, and no plural noun of that spelling ("leurs devoirs").
        if (!Est(i, u"leurs"sv) || !Suit(i, i + 1))
            return false;
        std::vector<Lecture> const l = Lectures(i + 1);
        // "ils leurs ont donné": the auxiliary is a verb here.
        auto const estVerbe = [](Lecture const &x) {
            return x.categorie == Categorie::Verbe || x.categorie == Categorie::Auxiliaire;
        };
        bool const verbe = std::any_of(l.begin(), l.end(), [&estVerbe](Lecture const &x) {
            return estVerbe(x) && (x.traits & (kTempsFinis | t::kInfinitif)) != 0;
        });
        if (!verbe || std::any_of(l.begin(), l.end(), [&estVerbe](Lecture const &x) {
                return (!estVerbe(x) && x.categorie != Categorie::Nom) ||
                       (x.categorie == Categorie::Nom && (x.traits & t::kPluriel) != 0);
            }))
            return false;
        Remplace(i, u"leur", u"Devant un verbe, le pronom « leur » est invariable.");
        return true;
    }

    // "là maison": the article before a noun.
    bool LaLa(std::size_t i)
    {
        if (!Est(i, u"là"sv) || !Suit(i, i + 1) || !NomSeul(i + 1, t::kFeminin | t::kSingulier))
            return false;
        Remplace(i, u"la", u"Devant un nom, l’article « la », sans accent.");
        return true;
    }

    // "il peu venir": the verb "pouvoir"; "très peut", "un peut de": the
    // adverb, after a word of degree that no verb follows.
    bool PeuPeut(std::size_t i)
    {
        if ((Est(i, u"peut"sv) || Est(i, u"peux"sv)) && i > 0 && Suit(i - 1, i) && Dans(i - 1, kDegres) &&
            !(i >= 2 && Suit(i - 2, i - 1) && Est(i - 2, u"l'"sv))) {
            Remplace(i, u"peu", u"La quantité : l’adverbe « peu », non le verbe « pouvoir ».");
            return true;
        }
        // "J'ai peut de temps": right after a conjugated verb that has its
        // subject, no second conjugated verb; the quantity before "de".
        if ((Est(i, u"peut"sv) || Est(i, u"peux"sv)) && i > 0 && Suit(i - 1, i) && Suit(i, i + 1) &&
            (Est(i + 1, u"de"sv) || Est(i + 1, u"d'"sv)) &&
            (VerbeSeul(i - 1) || (AVerbe(i - 1) && SujetAvant(i - 1) != std::u16string::npos)) && !LemmesParmi(i - 1, kEtre) &&
            (SujetAvant(i - 1) != std::u16string::npos ||
             (i >= 2 && (Est(i - 2, u"j'"sv) || Est(i - 2, u"nous"sv) || Est(i - 2, u"vous"sv)) && Suit(i - 2, i - 1))) &&
            Suit(i + 1, i + 2) && NomLu(i + 2, 0) &&
            !Est(i + 2, u"nouveau"sv) && !Est(i + 2, u"abord"sv)) {
            Remplace(i, u"peu", u"La quantité : l’adverbe « peu », non le verbe « pouvoir ».");
            return true;
        }
        // "Il mange peut le soir": right after a conjugated verb with its
        // subject pronoun, and no infinitive to govern, the quantity.
        // "Ma fille parle peut à table": a noun subject with its determiner
        // too, and a preposition after ("peut être" without its hyphen is
        // the adverb "peut-être", not this).
        bool const sujetNomAvant = i >= 3 && Suit(i - 3, i - 2) && (Dans(i - 3, kDeterminants) || Dans(i - 3, kPossessifs)) &&
                                  NomSeul(i - 2, 0);
        if ((Est(i, u"peut"sv) || Est(i, u"peux"sv)) && i >= 2 && Suit(i - 1, i) && VerbeSeul(i - 1) &&
            Suit(i - 2, i - 1) && (Dans(i - 2, kSujetsPersonnels) || (sujetNomAvant && Est(i, u"peut"sv))) &&
            !LemmesParmi(i - 1, kEtre) &&
            (i + 1 >= c.mots.size() || c.mots[i].pointFinal || !Suit(i, i + 1) ||
             (Dans(i + 1, kAprepositions) && !Est(i + 1, u"être"sv)) ||
             ((Est(i + 1, u"le"sv) || Est(i + 1, u"la"sv) || Est(i + 1, u"les"sv)) && Suit(i + 1, i + 2) &&
              NomLu(i + 2, 0) && !InfinitifPossible(i + 2) && !AVerbe(i + 2)))) {
            Remplace(i, u"peu", u"La quantité : l’adverbe « peu », non le verbe « pouvoir ».");
            return true;
        }
        if (!Est(i, u"peu"sv) || i == 0 || !Suit(i, i + 1))
            return false;
        std::size_t s = SujetAvant(i);
        // "Ton frère peu passer": a determiner and its singular noun open
        // the sentence as the subject.
        bool const sujetNominal = s == std::u16string::npos && i == 2 && Suit(0, 1) && Suit(1, 2) &&
                                  Dans(0, kDeterminantsSinguliers) && NomLu(1, t::kSingulier);
        if (s == std::u16string::npos && !sujetNominal)
            return false;
        // "il y a peu", "il en faut peu": the adverb after its verb; here the
        // subject and its clitics come right before.
        // "je peu vous aider": past the clitics of the infinitive.
        std::size_t v = i + 1;
        while ((Est(v, u"vous"sv) || Est(v, u"nous"sv) || Est(v, u"te"sv) || Est(v, u"me"sv) || Est(v, u"le"sv) ||
                Est(v, u"les"sv) || Est(v, u"lui"sv) || Est(v, u"leur"sv) || Est(v, u"t'"sv) || Est(v, u"m'"sv) ||
                Est(v, u"l'"sv) || Est(v, u"y"sv) || Est(v, u"en"sv)) && v < i + 3 && Suit(v, v + 1))
            ++v;
        std::vector<Lecture> const apres = Lectures(v);
        bool const infinitif = !apres.empty() && std::all_of(apres.begin(), apres.end(), [](Lecture const &l) {
            return l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire || l.categorie == Categorie::Adverbe;
        });
        // "Je ne peu rien faire": "rien" before the infinitive.
        bool const rien = Est(i + 1, u"rien"sv) && Suit(i + 1, i + 2) && VerbeSeul(i + 2, true) &&
                          std::any_of(cles.begin(), cles.begin() + static_cast<std::ptrdiff_t>(i),
                                      [](std::u16string const &m) { return m == u"ne" || m == u"n'"; });
        if (!infinitif && !rien && !Est(i + 1, u"pas"sv) && !Est(i + 1, u"plus"sv) && !Est(i + 1, u"jamais"sv))
            return false;
        if (sujetNominal)
            Remplace(i, u"peut", u"Après le sujet, le verbe « pouvoir » : « peut », non l’adverbe « peu ».");
        else if (Dans(s, kSujetsPeux))
            Remplace(i, u"peux", u"Après « je » ou « tu », le verbe « pouvoir » : « peux ».");
        else if (Dans(s, kSujetsPeut))
            Remplace(i, u"peut", u"Après le sujet, le verbe « pouvoir » : « peut », non l’adverbe « peu ».");
        else
            return false;
        return true;
    }

    // "sa va", "je veux sa.": the pronoun "ça"; "ça maison": the possessive.
    bool SaCa(std::size_t i)
    {
        if (Est(i, u"sa"sv)) {
            bool const fin = i + 1 >= c.mots.size() || !Suit(i, i + 1);
            bool const verbe = !fin && (VerbeSeul(i + 1) || Dans(i + 1, kApresCa) || VerbeSansFeminin(i + 1));
            // At the end, after a verb: "je veux sa."; a title or a list item
            // ending in "sa" is rare enough, but a verb must come before.
            bool const complement = fin && i > 0 && Suit(i - 1, i) && VerbeSeul(i - 1, true);
            if (!verbe && !complement)
                return false;
            Remplace(i, u"ça", u"Le pronom démonstratif « ça » (cela), non le possessif « sa ».");
            return true;
        }
        if (Est(i, u"ça"sv) && Suit(i, i + 1) && NomSeul(i + 1, t::kFeminin | t::kSingulier)) {
            Remplace(i, u"sa", u"Devant un nom, le déterminant possessif « sa », non le pronom « ça ».");
            return true;
        }
        return false;
    }

    // A conjugated verb among the readings, and no noun, adjective or
    // participle that the possessive "sa" could open ("sa fait": "fait" is
    // masculine wherever it is no verb).
    bool VerbeSansFeminin(std::size_t i) const
    {
        std::vector<Lecture> const l = Lectures(i);
        return AVerbe(i) && std::none_of(l.begin(), l.end(), [](Lecture const &x) {
                   bool const nominal = x.categorie == Categorie::Nom || x.categorie == Categorie::Adjectif ||
                                        (x.traits & t::kParticipePasse) != 0;
                   return nominal && (x.traits & t::kMasculin) == 0;
               });
    }

    // "il à raison", "il y à", "elle à été": the verb "avoir" after its
    // subject pronoun, and before "été" anywhere. "elle", "ça" and "cela" are
    // also objects ("je pense à elle à Paris", "il a dit ça à Paul"): they are
    // the subject only where a clause begins.
    // A number in letters or in figures.
    bool Nombre(std::size_t i) const
    {
        if (i >= c.mots.size() || c.mots[i].texte.empty())
            return false;
        if (std::all_of(c.mots[i].texte.begin(), c.mots[i].texte.end(), [](char16_t ch) { return UniCaractere::EstChiffre(ch); }))
            return true;
        std::vector<Lecture> const l = Lectures(i);
        return std::any_of(l.begin(), l.end(), [](Lecture const &x) { return x.categorie == Categorie::Numeral; });
    }

    bool AccentA(std::size_t i)
    {
        if (!Est(i, u"à"sv) || !Suit(i, i + 1))
            return false;
        bool verbe = Est(i + 1, u"été"sv);
        bool deuxieme = false;
        if (!verbe) {
            std::size_t const s = SujetAvant(i);
            bool const debut = s != std::u16string::npos && (DebutDeProposition(s) || Dans(s - 1, kOuvrentUneProposition));
            // "tu" is also the participle of "se taire" ("il s'est tu à
            // jamais"): the subject only where a clause begins.
            deuxieme = s != std::u16string::npos && Est(s, u"tu"sv) && debut;
            verbe = deuxieme || (s != std::u16string::npos &&
                                 (Est(s, u"il"sv) || Est(s, u"on"sv) ||
                                  ((Est(s, u"elle"sv) || Est(s, u"ça"sv) || Est(s, u"cela"sv)) && debut)));
        }
        // "Mon père à cinquante ans", "Mon frère à raison": the noun phrase
        // that opens a sentence without a verb, then a number or the noun of
        // a phrase of "avoir" ("avoir raison", "avoir faim"); "avoir". After
        // a possessive, a noun that is also a verb ("voisine") is the noun.
        bool const sujetNominal =
            i == 2 && Suit(0, 1) && Suit(1, 2) &&
            ((Dans(0, kDeterminants) && NomPossible(1, 0)) || (Dans(0, kPossessifs) && NomLu(1, 0)));
        // "Un café à deux euros", "une chambre à deux lits" are right: after
        // an article, only an age ("à cinquante ans"); after a possessive, a
        // number of anything but a price or a measure.
        static constexpr std::u16string_view kMesures[] = {u"euros", u"euro", u"dollars", u"francs", u"centimes",
                                                           u"mètres", u"kilomètres", u"kilos", u"grammes", u"litres",
                                                           u"heures", u"minutes", u"degrés", u"pour"};
        bool const age = Nombre(i + 1) && Suit(i + 1, i + 2) && Est(i + 2, u"ans"sv);
        bool const nombrePossede = Nombre(i + 1) && Dans(0, kPossessifs) && !(Suit(i + 1, i + 2) && Dans(i + 2, kMesures));
        // "Mon fils à de la fièvre": a partitive or an indefinite object
        // after a possessive subject.
        bool const objetPossede = Dans(0, kPossessifs) &&
                                  (Est(i + 1, u"du"sv) || Est(i + 1, u"des"sv) || Est(i + 1, u"un"sv) || Est(i + 1, u"une"sv) ||
                                   (Est(i + 1, u"de"sv) && (Est(i + 2, u"la"sv) || Est(i + 2, u"l'"sv))));
        if (!verbe && sujetNominal &&
            (age || nombrePossede || objetPossede || (Dans(i + 1, kNomsAvoir) && !Est(i + 2, u"de"sv)))) {
            verbe = true;
            for (std::size_t k = 0; k < c.mots.size() && verbe; ++k)
                verbe = k == i || (!VerbeSeul(k) && !Inconnu(k));
        }
        if (!verbe)
            return false;
        if (deuxieme)
            Remplace(i, u"as", u"Le verbe « avoir » (tu as), non la préposition « à ».");
        else
            Remplace(i, u"a", u"Le verbe « avoir » (il a), sans accent, non la préposition « à ».");
        return true;
    }

    // "je suis près à partir": ready to, the adjective "prêt", agreed with
    // the subject pronoun's gender and the verb's number. "près de partir"
    // (about to) is right.
    bool PresPret(std::size_t i)
    {
        // "Assieds-toi prêt de moi": after an imperative and its pronoun,
        // before a stressed pronoun or a determiner, near.
        if (Est(i, u"prêt"sv) && i > 0 && Suit(i - 1, i) && Suit(i, i + 1) && Suit(i + 1, i + 2) &&
            (Est(i + 1, u"de"sv) || Est(i + 1, u"d'"sv)) && (Dans(i + 2, kToniques) || Dans(i + 2, kDeterminants)) &&
            (cles[i - 1].ends_with(u"-toi") || cles[i - 1].ends_with(u"-vous") || cles[i - 1].ends_with(u"-nous") ||
             cles[i - 1].ends_with(u"-moi"))) {
            Remplace(i, u"près", u"Non loin de : l’adverbe « près de », non l’adjectif « prêt ».");
            return true;
        }
        // "il habite prêt de la gare": after a verb other than "être", near.
        if (Est(i, u"prêt"sv) && i > 0 && Suit(i - 1, i) && Suit(i, i + 1) &&
            (Est(i + 1, u"de"sv) || Est(i + 1, u"du"sv) || Est(i + 1, u"des"sv) || Est(i + 1, u"d'"sv)) &&
            (VerbeSeul(i - 1, true) || (i >= 2 && Suit(i - 2, i - 1) && Dans(i - 2, kDeterminants) && NomLu(i - 1, 0))) &&
            !LemmesParmi(i - 1, kVerbesAttributPret)) {
            Remplace(i, u"près", u"Non loin de : l’adverbe « près de », non l’adjectif « prêt ».");
            return true;
        }
        // "Je suis prêt de la gare": after "être", before a determiner and
        // its noun, near; "prêt à" takes what it is ready for.
        bool const pret = Est(i, u"prêt"sv) || Est(i, u"prête"sv) || Est(i, u"prêts"sv) || Est(i, u"prêtes"sv);
        if (pret && i > 0 && Suit(i - 1, i) && Suit(i, i + 1) && LemmesParmi(i - 1, kEtre) &&
            AVerbe(i - 1) && Suit(i + 1, i + 2) &&
            (((Est(i + 1, u"de"sv) || Est(i + 1, u"d'"sv)) && Dans(i + 2, kDeterminantsDefinis) && !Est(i + 2, u"ce"sv)) ||
             ((Est(i + 1, u"du"sv) || Est(i + 1, u"des"sv)) && NomLu(i + 2, 0)))) {
            Remplace(i, u"près", u"Non loin de : l’adverbe « près de », non l’adjectif « prêt ».");
            return true;
        }
        // "Le dîner est près.": ending the sentence after "être", ready.
        // "Le dîner est près depuis une heure": ready since, the same.
        bool const finPres = Est(i, u"près"sv) && i > 0 && Suit(i - 1, i) &&
                             (i + 1 >= c.mots.size() || c.mots[i].pointFinal ||
                              (Suit(i, i + 1) && (Est(i + 1, u"depuis"sv) ||
                                                  (Est(i + 1, u"dans"sv) && Suit(i + 1, i + 2) && Nombre(i + 2))))) &&
                             LemmesParmi(i - 1, kEtre) && AVerbe(i - 1);
        if (!finPres && (!Est(i, u"près"sv) || i == 0 || !Suit(i - 1, i) || (!Est(i + 1, u"à"sv) && !Est(i + 1, u"pour"sv)) ||
            !Suit(i, i + 1) || !Suit(i + 1, i + 2)))
            return false;
        std::vector<Lecture> const etre = Lectures(i - 1);
        bool pluriel = false;
        bool estEtre = false;
        for (Lecture const &x : etre) {
            if ((x.categorie == Categorie::Verbe || x.categorie == Categorie::Auxiliaire) && x.lemme == u"être"sv &&
                (x.traits & kTempsFinis) != 0) {
                estEtre = true;
                pluriel = pluriel || (x.traits & t::kPluriel) != 0;
            }
        }
        std::vector<Lecture> const apres = Lectures(i + 2);
        bool const infinitif = std::any_of(apres.begin(), apres.end(), [](Lecture const &x) {
            return (x.categorie == Categorie::Verbe || x.categorie == Categorie::Auxiliaire) &&
                   (x.traits & t::kInfinitif) != 0;
        });
        // "Tout est près pour la fête": ready for, before what it is ready for.
        bool const pour = Est(i + 1, u"pour"sv) && (Dans(i + 2, kDeterminants) || infinitif);
        if (!estEtre || (!finPres && ((!infinitif && !pour) || (Est(i + 1, u"à"sv) && !infinitif))))
            return false;
        std::size_t const s = SujetAvant(i - 1);
        bool feminin = s != std::u16string::npos && (Est(s, u"elle"sv) || Est(s, u"elles"sv));
        // "Les valises sont près": a noun subject of the feminine only.
        if (s == std::u16string::npos && i >= 3 && Suit(i - 2, i - 1) && Dans(i - 3, kDeterminants)) {
            std::vector<Lecture> nom = Lectures(i - 2);
            std::erase_if(nom, [](Lecture const &x) { return x.categorie != Categorie::Nom; });
            feminin = !nom.empty() && std::all_of(nom.begin(), nom.end(), [](Lecture const &x) {
                return (x.traits & t::kFeminin) != 0 && (x.traits & t::kMasculin) == 0 && (x.traits & t::kEpicene) == 0;
            });
        }
        std::u16string juste = feminin ? u"prête" : u"prêt";
        if (pluriel)
            juste += u's';
        Remplace(i, juste, u"Disposé à : l’adjectif « prêt à », non l’adverbe « près » (près de : sur le point de).");
        return true;
    }

    // "Ont va au parc": opening a clause, before a verb of the third person
    // singular (past "ne"), the pronoun "on"; "ont" has no subject there.
    bool OntOn(std::size_t i)
    {
        // "On a jamais vu ça": before "pas", "jamais", "rien", the
        // negation's "n'" after "on" is heard in the liaison only ("pas
        // mal de" is no negation).
        if (Est(i, u"on"sv) && Suit(i, i + 1) && Suit(i + 1, i + 2) && i + 1 < c.mots.size() &&
            !c.mots[i + 1].texte.empty() && EstVoyelleInitiale(c.mots[i + 1].texte.front()) && AVerbe(i + 1) &&
            Dans(i + 2, kNegations) && !(Est(i + 2, u"pas"sv) && Est(i + 3, u"mal"sv))) {
            // On the verb alone: "on" and the verb are two units of the text.
            Remplace(i + 1, u"n\u2019" + c.mots[i + 1].texte,
                         u"La négation « ne » s’élide après « on » devant une voyelle : « on n’a pas ».");
            return true;
        }
        // "Mes voisins on un chien": after a plural noun phrase that opens
        // the sentence, before what "avoir" takes, the verb.
        static constexpr std::u16string_view kApresAvoir[] = {u"un",   u"une",   u"des",  u"du",    u"deux",
                                                              u"peur", u"faim",  u"soif", u"raison", u"tort",
                                                              u"besoin", u"envie", u"froid", u"chaud", u"sommeil"};
        if (Est(i, u"on"sv) && i == 2 && Suit(0, 1) && Suit(1, 2) && Suit(i, i + 1) && Dans(0, kDeterminantsPluriels) &&
            NomLu(1, t::kPluriel) && !AVerbe(1) && Dans(i + 1, kApresAvoir)) {
            Remplace(i, u"ont", u"Après un sujet pluriel, le verbe « avoir » (ils ont), non le pronom « on ».");
            return true;
        }
        if (!Est(i, u"ont"sv) || !(DebutDeProposition(i) || Dans(i - 1, kOuvrentUneProposition)) || !Suit(i, i + 1))
            return false;
        // "Ont se retrouve": past "ne" and the clitics.
        std::size_t v = i + 1;
        for (int n = 0; n < 3 && (Dans(v, kClitiques) || Est(v, u"se"sv) || Est(v, u"s'"sv)) && Suit(v, v + 1); ++n)
            ++v;
        // At the sentence's start, "Ont" has no place but before its
        // inverted subject ("Ont-ils"): a verb reading is enough ("Ont
        // part demain").
        if (!VerbeSeul(v) && !(i == 0 && AVerbe(v)))
            return false;
        std::vector<Lecture> const l = Lectures(v);
        if (std::none_of(l.begin(), l.end(), [](Lecture const &x) {
                return (x.traits & t::kTroisiemePersonne) != 0 && (x.traits & t::kSingulier) != 0;
            }))
            return false;
        Remplace(i, u"on", u"Devant son verbe, le pronom « on », non le verbe « avoir » (ils ont).");
        return true;
    }

    // "quelque soit ton choix": before "être" in the subjunctive, "quel
    // que" in two words, agreed with the subject after it (a determiner and
    // a noun of one gender).
    bool QuelQueSoit(std::size_t i)
    {
        if ((!Est(i, u"quelque"sv) && !Est(i, u"quelques"sv)) || !Suit(i, i + 1) || !Suit(i + 1, i + 2) ||
            !Suit(i + 2, i + 3))
            return false;
        bool pluriel;
        if (Est(i + 1, u"soit"sv) || Est(i + 1, u"fût"sv))
            pluriel = false;
        else if (Est(i + 1, u"soient"sv) || Est(i + 1, u"fussent"sv))
            pluriel = true;
        else
            return false;
        static constexpr std::u16string_view kDeterminantsSujet[] = {
            u"le",    u"la",   u"les", u"l'",  u"un",  u"une", u"des", u"mon",   u"ton",   u"son",  u"ma",  u"ta",
            u"sa",    u"mes",  u"tes", u"ses", u"notre", u"votre", u"nos", u"vos", u"leur", u"leurs", u"ce", u"cet",
            u"cette", u"ces"};
        if (!Dans(i + 2, kDeterminantsSujet))
            return false;
        // The verb gives the number ("choix" has one spelling in both).
        std::u16string_view juste;
        if (NomSeul(i + 3, t::kFeminin) && !NomSeul(i + 3, t::kMasculin))
            juste = pluriel ? u"quelles que" : u"quelle que";
        else if (NomSeul(i + 3, t::kMasculin) && !NomSeul(i + 3, t::kFeminin))
            juste = pluriel ? u"quels que" : u"quel que";
        else
            return false;
        Remplace(i, juste, u"Devant « soit », « quel que » en deux mots, accordé avec le sujet qui suit.");
        return true;
    }

    // "quant il viendra": the conjunction of time.
    bool QuandQuant(std::size_t i)
    {
        // "je me demande qu'en il viendra": before a subject pronoun, no
        // "en" has its place; the conjunction of time.
        // Opening the sentence, "Qu'en tu seras prêt" too.
        // "Ils ont peur qu'en il pleut": after any word, before a subject
        // pronoun that is nothing else ("il", "ils", "je"...).
        if (Est(i, u"qu'"sv) && Est(i + 1, u"en"sv) && Suit(i, i + 1) && Suit(i + 1, i + 2) &&
            (((Dans(i + 2, kSujetsPersonnels) || Est(i + 2, u"nous"sv) || Est(i + 2, u"vous"sv)) && i > 0 &&
              Suit(i - 1, i) && (VerbeSeul(i - 1, true) || AVerbe(i - 1))) ||
             (i == 0 && (Dans(i + 2, kSujetsPersonnels) || Est(i + 2, u"j'"sv))) ||
             (i > 0 && Dans(i + 2, kSujetsPersonnels) && !Est(i + 2, u"elle"sv) && !Est(i + 2, u"elles"sv)))) {
            RemplaceMots(i, i + 1, Casse(i, u"quand"), u"La conjonction de temps « quand » s’écrit avec un « d ».");
            return true;
        }
        // "Je ne sais pas quand penser": "penser" alone after it asks what
        // one thinks of it, "qu'en penser"; "quand penser à" asks when.
        if (Est(i, u"quand"sv) && i > 0 && Suit(i, i + 1) && Est(i + 1, u"penser"sv) &&
            (i + 2 >= c.mots.size() || c.mots[i + 1].pointFinal || !Suit(i + 1, i + 2))) {
            Remplace(i, u"qu’en", u"« Qu’en penser » (que penser de cela) : « qu’en », non la conjonction « quand ».");
            return true;
        }
        // "Quand est-il de ma demande ?": what of it, "qu'en est-il"; "de"
        // then a determiner (or "du", "des") is no time ("Quand est-il de
        // retour ?" asks when).
        if (Est(i, u"quand"sv) && Suit(i, i + 1)) {
            std::size_t k = std::u16string::npos;
            if (Est(i + 1, u"est-il"sv) || Est(i + 1, u"est-elle"sv))
                k = i + 2;
            if (k != std::u16string::npos && Suit(k - 1, k) &&
                (Est(k, u"du"sv) || Est(k, u"des"sv) ||
                 (Est(k, u"de"sv) && Suit(k, k + 1) && (Dans(k + 1, kPossessifs) || Dans(k + 1, kDeterminants))))) {
                Remplace(i, u"qu’en", u"« Qu’en est-il de » (que dire de cela) : « qu’en », non la conjonction « quand ».");
                return true;
            }
        }
        // "Quand à moi, je reste": as for me, "quant à" before a stressed
        // pronoun that the comma closes.
        if (Est(i, u"quand"sv) && Suit(i, i + 1) && Est(i + 1, u"à"sv) && Suit(i + 1, i + 2) &&
            Dans(i + 2, kToniques) && (i + 3 >= c.mots.size() || !Suit(i + 2, i + 3))) {
            Remplace(i, u"quant", u"« Quant à » (pour ce qui est de) s’écrit avec un « t ».");
            return true;
        }
        // "Quand à ton frère, il arrive": opening the sentence, "à" or
        // "au", then a noun phrase that a comma closes, no verb in it.
        if (Est(i, u"quand"sv) && i == 0 && Suit(i, i + 1) &&
            (Est(i + 1, u"à"sv) || Est(i + 1, u"au"sv) || Est(i + 1, u"aux"sv))) {
            std::size_t k = i + 2;
            if (Est(i + 1, u"à"sv) && (Dans(k, kDeterminants) || Dans(k, kPossessifs)) && Suit(k - 1, k))
                ++k;
            bool nom = false;
            for (; k < c.mots.size() && k < i + 6 && Suit(k - 1, k); ++k) {
                if (!NomLu(k, 0) && !Qualifiant(k))
                    break;
                nom = nom || NomLu(k, 0);
                if (!Suit(k, k + 1))
                    break;
            }
            bool const virgule = k + 1 < c.mots.size() && !c.mots[k].pointFinal && !Suit(k, k + 1) &&
                                 k > i + 1 && nom;
            if (virgule) {
                Remplace(i, u"quant", u"« Quant à » (pour ce qui est de) s’écrit avec un « t ».");
                return true;
            }
        }
        if (!Est(i, u"quant"sv) || !Suit(i, i + 1) || Est(i + 1, u"à"sv) || Est(i + 1, u"au"sv) || Est(i + 1, u"aux"sv))
            return false;
        // "Quant est-ce que tu viens": the question of time.
        if (!Dans(i + 1, kSujetsPersonnels) && !Est(i + 1, u"nous"sv) && !Est(i + 1, u"vous"sv) && !Est(i + 1, u"j'"sv) &&
            !Est(i + 1, u"est-ce"sv))
            return false;
        Remplace(i, u"quand", u"La conjonction de temps « quand » s’écrit avec un « d ».");
        return true;
    }

    // "mes il pleut": the conjunction; "avec mais amis": the possessive.
    bool MesMais(std::size_t i)
    {
        if (Est(i, u"mes"sv) && Suit(i, i + 1) &&
            (Dans(i + 1, kSujetsPersonnels) || Est(i + 1, u"j'"sv) || Dans(i + 1, kDeterminants))) {
            Remplace(i, u"mais", u"Pour opposer, la conjonction « mais », non le possessif « mes ».");
            return true;
        }
        // "fort mes lent": no plural determiner before a singular adjective
        // or an adverb alone.
        if (Est(i, u"mes"sv) && i > 0 && Suit(i, i + 1) && (AdjectifSingulierSeul(i + 1) || AdverbeSeul(i + 1))) {
            Remplace(i, u"mais", u"Pour opposer, la conjonction « mais », non le possessif « mes ».");
            return true;
        }
        if (Est(i, u"mes"sv) && EntreDeuxAttributs(i)) {
            Remplace(i, u"mais", u"Pour opposer, la conjonction « mais », non le possessif « mes ».");
            return true;
        }
        // "j'ai rangé mais affaires", "tous mais amis": after a verb or
        // "tous", before a noun in the plural only, the possessive.
        if (Est(i, u"mais"sv) && i > 0 && Suit(i - 1, i) &&
            (Est(i - 1, u"tous"sv) || VerbeSeul(i - 1, true) || Participe(i - 1)) && Suit(i, i + 1) &&
            NomPossible(i + 1, t::kPluriel) && !NomLu(i + 1, t::kSingulier)) {
            Remplace(i, u"mes", u"Devant un nom pluriel, le déterminant possessif « mes ».");
            return true;
        }
        if (Est(i, u"mais"sv) && i > 0 && Suit(i - 1, i) && Dans(i - 1, kAprepositions) && Suit(i, i + 1) &&
            NomOuAdjectif(i + 1, t::kPluriel)) {
            Remplace(i, u"mes", u"Devant un nom pluriel, le déterminant possessif « mes ».");
            return true;
        }
        return false;
    }

    // "qu'elle heure": the interrogative; "je crois quelle viendra": "qu'elle".
    bool QuelQuElle(std::size_t i)
    {
        if (Est(i, u"qu'"sv) && (Est(i + 1, u"elle"sv) || Est(i + 1, u"elles"sv)) && Suit(i, i + 1) && Suit(i + 1, i + 2)) {
            bool const pluriel = Est(i + 1, u"elles"sv);
            uint32_t const nombre = pluriel ? t::kPluriel : t::kSingulier;
            std::u16string_view juste;
            if (NomSeul(i + 2, t::kFeminin | nombre))
                juste = pluriel ? u"quelles" : u"quelle";
            else if (NomSeul(i + 2, t::kMasculin | nombre) && !NomSeul(i + 2, t::kFeminin))
                juste = pluriel ? u"quels" : u"quel";
            // "qu'elle robe choisir": a noun that is also a verb, then the
            // infinitive that no "elle" subject takes.
            else if (!pluriel && Suit(i + 2, i + 3) && VerbeSeul(i + 3, true) && InfinitifSeul(i + 3) &&
                     NomLu(i + 2, t::kFeminin | t::kSingulier))
                juste = u"quelle";
            // "Qu'elle belle journée": an adjective, then its noun; opening
            // the sentence, a noun that is also a participle ("surprise").
            else if (!pluriel && Suit(i + 2, i + 3) && AdjectifFeminin(i + 2) &&
                     (NomSeul(i + 3, t::kFeminin | t::kSingulier) ||
                      (i == 0 && NomLu(i + 3, t::kFeminin | t::kSingulier) && !AVerbe(i + 3))))
                juste = u"quelle";
            else
                return false;
            RemplaceMots(i, i + 1, Casse(i, juste), u"Devant un nom, le déterminant interrogatif ou exclamatif « quel ».");
            return true;
        }
        // "Il dit quelle est malade": "être" then an attribute alone, no
        // noun phrase asked of, after a verb: "qu'elle".
        if ((Est(i, u"quelle"sv) || Est(i, u"quelles"sv)) && i > 0 && Suit(i - 1, i) && Suit(i, i + 1) &&
            Suit(i + 1, i + 2) && AVerbe(i - 1) && LemmesParmi(i + 1, kEtre) && AVerbe(i + 1) &&
            AttributSeul(i + 2)) {
            Remplace(i, Est(i, u"quelles"sv) ? u"qu’elles" : u"qu’elle",
                     u"Devant un verbe, « qu’elle » (que + elle), non le déterminant « quelle ».");
            return true;
        }
        bool const quelle = Est(i, u"quelle"sv) || Est(i, u"quelles"sv);
        // After "croire", "penser", "espérer", which take no indirect
        // question, "quelle" before any verb is "qu'elle" ("je crois quelle a
        // raison"); after the others "quelle est" may ask.
        // "Ma sœur dit quelle viendra": a verb that is also a participle or
        // a noun ("dit", "porte") before a verb that is nothing else.
        if (!quelle || i == 0 || !Suit(i - 1, i) || !Suit(i, i + 1) ||
            !(VerbeSeul(i - 1) || (AVerbe(i - 1) && VerbeSeul(i + 1))))
            return false;
        bool const sansQuestion = LemmesParmi(i - 1, kVerbesSansQuestion);
        if (sansQuestion ? !AVerbe(i + 1) : (!VerbeSeul(i + 1) || LemmesParmi(i + 1, kVerbesExclusQuelle)))
            return false;
        Remplace(i, Est(i, u"quelles"sv) ? u"qu’elles" : u"qu’elle",
                 u"Devant un verbe, « qu’elle » (que + elle), non le déterminant « quelle ».");
        return true;
    }

    // "la ville ou je suis né": after the noun of a place or a time and its
    // definite determiner, before a subject, the relative "où". "du thé ou
    // du café", "la ville ou la campagne" keep the conjunction.
    bool OuOu(std::size_t i)
    {
        if (Est(i, u"ou"sv) && i > 0 && Suit(i - 1, i) && Suit(i, i + 1) && Dans(i - 1, kImperatifsQuestion) &&
            (Dans(i + 1, kSujetsApresOu) || Est(i + 1, u"nous"sv) || Est(i + 1, u"vous"sv))) {
            Remplace(i, u"où", u"Pour demander le lieu, l’adverbe « où » prend l’accent grave.");
            return true;
        }
        // "en train où en voiture", "lundi où mardi": between
        // two words of one kind, the same preposition before each, the
        // conjunction.
        if (Est(i, u"où"sv) && i >= 1 && Suit(i - 1, i) && Suit(i, i + 1) &&
            ((Dans(i - 1, kJoursMois) && Dans(i + 1, kJoursMois)) ||
             (i >= 2 && Suit(i - 2, i - 1) && Dans(i - 2, kPrepositionsDeChoix) && Est(i + 1, Cle(i - 2)) && NomLu(i - 1, 0) &&
              Suit(i + 1, i + 2) && NomLu(i + 2, 0)))) {
            Remplace(i, u"ou", u"Pour offrir un choix, la conjonction « ou », sans accent.");
            return true;
        }
        // "Ou as-tu mis", "Ou vont-ils": opening the sentence before a verb
        // and its inverted pronoun, the interrogative.
        if (Est(i, u"ou"sv) && DebutDeProposition(i) && Suit(i, i + 1) && i + 1 < cles.size()) {
            static constexpr std::u16string_view kInversions[] = {u"-tu", u"-il", u"-elle", u"-on", u"-nous",
                                                                  u"-vous", u"-ils", u"-elles", u"-je"};
            std::u16string_view const verbe = cles[i + 1];
            if (std::any_of(std::begin(kInversions), std::end(kInversions),
                            [verbe](std::u16string_view f) { return verbe.size() > f.size() + 1 && verbe.ends_with(f); })) {
                Remplace(i, u"où", u"Pour demander le lieu, l’adverbe « où » prend l’accent grave.");
                return true;
            }
        }
        // "Ou est mon téléphone ?", "Ou sont passés mes gants": opening the
        // sentence before "être" or "aller", the question of place.
        static constexpr std::u16string_view kVerbesDuLieu[] = {u"est", u"sont", u"va", u"vont", u"était", u"étaient",
                                                                u"vas", u"allez", u"es", u"êtes"};
        if (Est(i, u"ou"sv) && i == 0 && Suit(i, i + 1) && Dans(i + 1, kVerbesDuLieu)) {
            Remplace(i, u"où", u"Pour demander le lieu, l’adverbe « où » prend l’accent grave.");
            return true;
        }
        // "rouge où bleu": between two adjectives, no relative clause.
        if (Est(i, u"où"sv) && i > 0 && Suit(i - 1, i) && Suit(i, i + 1) && AdjectifSansVerbe(i - 1) &&
            AdjectifSansVerbe(i + 1) && (i < 2 || !Suit(i - 2, i - 1) || !Dans(i - 2, kDeterminants))) {
            Remplace(i, u"ou", u"Pour offrir un choix, la conjonction « ou », sans accent.");
            return true;
        }
        // "Tu viens ce soir où demain ?", "oui où non", "tu viens où pas":
        // before an adverb that ends the sentence as the second term of a
        // choice, the conjunction.
        static constexpr std::u16string_view kSecondsTermes[] = {u"demain", u"hier",
                                                                 u"maintenant", u"non", u"pas", u"jamais"};
        if (Est(i, u"où"sv) && i > 0 && Suit(i - 1, i) && Suit(i, i + 1) && Dans(i + 1, kSecondsTermes) &&
            (i + 2 >= c.mots.size() || c.mots[i + 1].pointFinal || !Suit(i + 1, i + 2))) {
            Remplace(i, u"ou", u"Pour offrir un choix, la conjonction « ou », sans accent.");
            return true;
        }
        // "le train où le bus.": between two noun phrases that end the
        // sentence, no relative clause, the conjunction.
        if (Est(i, u"où"sv) && i >= 2 && Suit(i - 2, i - 1) && Suit(i - 1, i) && Suit(i, i + 1) && Suit(i + 1, i + 2) &&
            Dans(i - 2, kDeterminants) && Dans(i + 1, kDeterminants) &&
            (NomPossible(i - 1, 0) || (Dans(i - 2, kIndefinis) && NomLu(i - 1, 0))) &&
            (NomPossible(i + 2, 0) || (Dans(i + 1, kIndefinis) && NomLu(i + 2, 0))) &&
            (i + 3 >= c.mots.size() || c.mots[i + 2].pointFinal)) {
            Remplace(i, u"ou", u"Pour offrir un choix, la conjonction « ou », sans accent.");
            return true;
        }
        // "Je sais ou tu vas", "je ne sais pas ou il habite": after a verb
        // of knowing or asking, before a subject, the interrogative "où".
        if (Est(i, u"ou"sv) && i > 0 && Suit(i - 1, i) && Suit(i, i + 1) && Dans(i + 1, kSujetsApresOu)) {
            std::size_t v = i - 1;
            if ((Est(v, u"pas"sv) || Est(v, u"plus"sv)) && v > 0 && Suit(v - 1, v))
                --v;
            bool const verbe = VerbeSeul(v, true) || (AVerbe(v) && SujetAvant(v) != std::u16string::npos);
            if (verbe && LemmesParmi(v, kVerbesQuestion)) {
                Remplace(i, u"où", u"Pour demander le lieu, l’adverbe « où » prend l’accent grave.");
                return true;
            }
        }
        if (!Est(i, u"ou"sv) || i < 2 || !Suit(i - 1, i) || !Suit(i, i + 1) || !Dans(i - 1, kNomsLieuTemps) ||
            !Suit(i - 2, i - 1) || (!Dans(i - 2, kDeterminantsDefinis) && !Dans(i - 2, kDeterminants)))
            return false;
        // The clause after a place: a subject pronoun; "nous" or "vous" with
        // a verb of their own ("le village où nous passons"); a determiner,
        // its noun and a verb ("un restaurant où les plats sont").
        bool const sujet =
            Dans(i + 1, kSujetsApresOu) ||
            ((Est(i + 1, u"nous"sv) || Est(i + 1, u"vous"sv)) && Suit(i + 1, i + 2) &&
             VerbeDeLaPersonne(i + 2, Est(i + 1, u"nous"sv) ? t::kPremierePersonne : t::kDeuxiemePersonne)) ||
            // "le village ou ma grand-mère a grandi": a compound noun after
            // its determiner, an auxiliary before its participle.
            (Dans(i + 1, kDeterminants) && Suit(i + 1, i + 2) &&
             (NomLu(i + 2, 0) || (cles[i + 2].find(u'-') != std::u16string::npos && !Inconnu(i + 2) &&
                                  UniCaractere::EstMinuscule(c.mots[i + 2].texte.front()))) &&
             Suit(i + 2, i + 3) &&
             (VerbeSeul(i + 3) || (AVerbe(i + 3) && Suit(i + 3, i + 4) && Participe(i + 4))));
        if (!sujet)
            return false;
        Remplace(i, u"où", u"Après un nom de lieu ou de temps, le relatif « où » prend l’accent grave.");
        return true;
    }

    // After these, a word that is a noun is the noun, whatever verb of its
    // spelling ("une pomme").
    static constexpr std::u16string_view kIndefinis[] = {u"un", u"une", u"des"};

    bool AdjectifSansVerbe(std::size_t i) const
    {
        std::vector<Lecture> const l = Lectures(i);
        return std::any_of(l.begin(), l.end(), [](Lecture const &x) { return x.categorie == Categorie::Adjectif; }) &&
               std::none_of(l.begin(), l.end(), [](Lecture const &x) {
                   return x.categorie == Categorie::Verbe || x.categorie == Categorie::Auxiliaire;
               });
    }

    // Word v, or the one after a reflexive "nous"/"vous" ("où nous nous
    // baignions"), is a verb of that person in the plural only.
    bool VerbeDeLaPersonne(std::size_t v, uint32_t personne) const
    {
        if ((Est(v, u"nous"sv) || Est(v, u"vous"sv)) && Suit(v, v + 1))
            ++v;
        std::vector<Lecture> const l = Lectures(v);
        // A future or a conditional leaves the conjunction as likely ("dans
        // la semaine ou nous irons le voir").
        return !l.empty() && std::all_of(l.begin(), l.end(), [personne](Lecture const &x) {
            return (x.categorie == Categorie::Verbe || x.categorie == Categorie::Auxiliaire) &&
                   (x.traits & personne) != 0 && (x.traits & t::kPluriel) != 0 &&
                   (x.traits & (t::kFutur | t::kConditionnel)) == 0;
        });
    }

    // "il faut travailler d'avantage.": the adverb, in one word.
    bool Davantage(std::size_t i)
    {
        if (!Est(i, u"d'"sv) || !Est(i + 1, u"avantage"sv) || !Suit(i, i + 1) || i == 0 || !Suit(i - 1, i) ||
            !VerbeSeul(i - 1, true) || LemmesParmi(i - 1, kVerbesExclusQuelle))
            return false;
        bool const fin = i + 2 >= c.mots.size() || !Suit(i + 1, i + 2) || Est(i + 2, u"que"sv) || Est(i + 2, u"qu'"sv);
        if (!fin)
            return false;
        RemplaceMots(i, i + 1, Casse(i, u"davantage"), u"L’adverbe « davantage » (plus) s’écrit en un mot.");
        return true;
    }

    // Every reading an adjective in the singular only, or a participle
    // that is no conjugated form: what no plural determiner opens alone.
    // nomPermis: a noun of the same spelling is no other reading ("Ces
    // vrai." ends there, where no noun phrase would).
    bool AdjectifSingulierSeul(std::size_t i, bool nomPermis = false) const
    {
        std::vector<Lecture> const l = Lectures(i);
        bool adjectif = false;
        for (Lecture const &x : l) {
            if ((x.traits & t::kPluriel) != 0 || (x.traits & t::kSingulier) == 0)
                return false;
            if (x.categorie == Categorie::Adjectif)
                adjectif = true;
            else if (nomPermis && x.categorie == Categorie::Nom)
                continue;
            else if (x.categorie != Categorie::Verbe || (x.traits & t::kParticipePasse) == 0 ||
                     (x.traits & kTempsFinis) != 0)
                return false;
        }
        return adjectif;
    }

    // A noun with those traits among the readings, and no conjugated verb
    // but of the first or second person, which no noun phrase takes ("les
    // routes": "tu routes").
    bool NomPossible(std::size_t i, uint32_t voulus) const
    {
        std::vector<Lecture> const l = Lectures(i);
        bool nom = false;
        for (Lecture const &x : l) {
            uint32_t traits = x.traits;
            if ((traits & t::kEpicene) != 0)
                traits |= t::kMasculin | t::kFeminin;
            if (x.categorie == Categorie::Nom && (traits & voulus) == voulus)
                nom = true;
            else if ((x.categorie == Categorie::Verbe || x.categorie == Categorie::Auxiliaire) &&
                     (x.traits & kTempsFinis) != 0 && (x.traits & t::kTroisiemePersonne) != 0)
                return false;
        }
        return nom;
    }

    // An adjective in the feminine singular among the readings, and no verb.
    bool AdjectifFeminin(std::size_t i) const
    {
        std::vector<Lecture> const l = Lectures(i);
        return std::any_of(l.begin(), l.end(), [](Lecture const &x) {
                   return x.categorie == Categorie::Adjectif && (x.traits & t::kFeminin) != 0 &&
                          (x.traits & t::kPluriel) == 0;
               }) &&
               std::none_of(l.begin(), l.end(), [](Lecture const &x) {
                   return x.categorie == Categorie::Verbe || x.categorie == Categorie::Auxiliaire;
               });
    }

    // A noun with those traits among the readings, whatever the others.
    bool NomLu(std::size_t i, uint32_t voulus) const
    {
        std::vector<Lecture> const l = Lectures(i);
        return std::any_of(l.begin(), l.end(), [voulus](Lecture const &x) {
            uint32_t traits = x.traits;
            if ((traits & t::kEpicene) != 0)
                traits |= t::kMasculin | t::kFeminin;
            return x.categorie == Categorie::Nom && (traits & voulus) == voulus;
        });
    }

    // Every reading an adjective or a participle that is no conjugated
    // form: an attribute, no noun phrase ("est malade", "est partie").
    bool AttributSeul(std::size_t i) const
    {
        std::vector<Lecture> const l = Lectures(i);
        bool adjectif = false;
        for (Lecture const &x : l) {
            if (x.categorie == Categorie::Adjectif)
                adjectif = true;
            // A noun of the same spelling without its determiner is none.
            else if (x.categorie != Categorie::Nom &&
                     (x.categorie != Categorie::Verbe || (x.traits & t::kParticipePasse) == 0 ||
                      (x.traits & kTempsFinis) != 0))
                return false;
        }
        return adjectif;
    }

    // An adjective among the readings, and nothing but words that may
    // qualify ("fort" is also an adverb, "distrait" also a verb): no
    // determiner, pronoun, preposition or conjunction.
    bool Qualifiant(std::size_t i) const
    {
        std::vector<Lecture> const l = Lectures(i);
        return std::any_of(l.begin(), l.end(), [](Lecture const &x) { return x.categorie == Categorie::Adjectif; }) &&
               std::all_of(l.begin(), l.end(), [](Lecture const &x) {
                   return x.categorie == Categorie::Adjectif || x.categorie == Categorie::Nom ||
                          x.categorie == Categorie::Adverbe || x.categorie == Categorie::Verbe;
               });
    }

    // "est grand est fort", "est gentil mes distrait": word i stands between
    // two attributes of the same "être", whose subject is a personal pronoun
    // or the noun phrase that opens the sentence ("ce qui est vrai est vrai"
    // keeps its second verb).
    bool EntreDeuxAttributs(std::size_t i) const
    {
        // "il fait froid est humide": the weather's "faire" as "être".
        static constexpr std::u16string_view kFaire[] = {u"faire"};
        bool const meteo = i >= 3 && LemmesParmi(i - 2, kFaire) && Est(i - 3, u"il"sv) && Suit(i - 3, i - 2);
        if (i < 2 || !Suit(i - 2, i - 1) || !Suit(i - 1, i) || !Suit(i, i + 1) || (!LemmesParmi(i - 2, kEtre) && !meteo) ||
            !AVerbe(i - 2) || !Qualifiant(i - 1) || !Qualifiant(i + 1) || VerbeSeul(i + 1))
            return false;
        std::size_t const s = SujetAvant(i - 2);
        if (s != std::u16string::npos)
            return DebutDeProposition(s);
        return i == 4 && Suit(0, 1) && Suit(1, 2) && Dans(0, kDeterminants) && NomPossible(1, 0);
    }

    // Every reading of word i in the third person plural.
    bool VerbePluriel(std::size_t i) const
    {
        std::vector<Lecture> const l = Lectures(i);
        return !l.empty() && std::all_of(l.begin(), l.end(), [](Lecture const &x) {
            return (x.traits & t::kPluriel) != 0 && (x.traits & t::kTroisiemePersonne) != 0;
        });
    }

    // Every reading an adverb.
    bool AdverbeSeul(std::size_t i) const
    {
        std::vector<Lecture> const l = Lectures(i);
        return !l.empty() &&
               std::all_of(l.begin(), l.end(), [](Lecture const &x) { return x.categorie == Categorie::Adverbe; });
    }

    // "Elle ma aidé", "Qui ta dit ça": before a masculine singular
    // participle, which no possessive "ma" or "ta" opens, the pronoun and
    // "avoir". A feminine reading leaves it ("ma chérie", "ta fiancée").
    bool MaTa(std::size_t i)
    {
        // "J'ai vu m'a sœur": before a feminine noun, no pronoun and
        // "avoir" but the possessive.
        // Opening the sentence, "m'a" has no subject before it either ("M'a
        // mère habite").
        if ((Est(i, u"m'"sv) || Est(i, u"t'"sv)) && Est(i + 1, u"a"sv) && Suit(i, i + 1) && Suit(i + 1, i + 2) &&
            (i == 0 || (Suit(i - 1, i) && !Dans(i - 1, kSujetsPersonnels))) &&
            (NomSeul(i + 2, t::kFeminin | t::kSingulier) ||
             // "J'ai perdu m'a montre": after a verb, a feminine noun that is
             // also a verb is the noun.
             (i > 0 && (ParticipePossible(i - 1) || VerbeSeul(i - 1, true)) && NomLu(i + 2, t::kFeminin | t::kSingulier) &&
              !NomLu(i + 2, t::kMasculin) && !ParticipePossible(i + 2))) &&
            !NomSeul(i + 2, t::kMasculin)) {
            bool const m = Est(i, u"m'"sv);
            RemplaceMots(i, i + 1, Casse(i, m ? u"ma" : u"ta"),
                         m ? u"Devant un nom, le possessif « ma », non « m’a » (me + a)."
                           : u"Devant un nom, le possessif « ta », non « t’a » (te + a).");
            return true;
        }
        bool const ma = Est(i, u"ma"sv);
        if ((!ma && !Est(i, u"ta"sv)) || !Suit(i, i + 1))
            return false;
        std::vector<Lecture> const l = Lectures(i + 1);
        bool participe = false;
        for (Lecture const &x : l) {
            uint32_t traits = x.traits;
            if ((traits & t::kEpicene) != 0)
                traits |= t::kMasculin | t::kFeminin;
            bool const invariable = x.categorie == Categorie::Verbe && (x.traits & t::kParticipePasse) != 0 &&
                                    (x.traits & t::kEpicene) != 0;
            if (!invariable && ((traits & t::kFeminin) != 0 || (traits & t::kPluriel) != 0))
                return false;
            // "menti", "dormi": a participle stored invariable has no gender.
            if (x.categorie == Categorie::Verbe && (x.traits & t::kParticipePasse) != 0 &&
                ((traits & t::kMasculin) != 0 || (traits & (t::kMasculin | t::kFeminin)) == 0))
                participe = true;
        }
        if (!participe)
            return false;
        RemplaceMots(i, i, Casse(i, ma ? u"m\u2019a" : u"t\u2019a"),
                     ma ? u"Devant un participe, « m’a » (me + a), non le possessif « ma »."
                        : u"Devant un participe, « t’a » (te + a), non le possessif « ta ».");
        return true;
    }

    // "Il vient dans parler": before an infinitive, "d'en"; "d'en une
    // grande ville": before a determiner, the preposition "dans".
    bool DansDEn(std::size_t i)
    {
        if (Est(i, u"dans"sv) && Suit(i, i + 1) && InfinitifSeul(i + 1)) {
            // "Il faut dans parler": after a verb that takes the infinitive
            // without "de", the pronoun "en" alone.
            static constexpr std::u16string_view kSansDe[] = {u"falloir", u"pouvoir", u"devoir", u"vouloir",
                                                              u"aller",   u"savoir",  u"oser",   u"préférer"};
            if (i > 0 && Suit(i - 1, i) && VerbeSeul(i - 1) && LemmesParmi(i - 1, kSansDe)) {
                Remplace(i, u"en", u"Devant un infinitif, le pronom « en », non la préposition « dans ».");
                return true;
            }
            Remplace(i, u"d’en", u"Devant un infinitif, « d’en » (de + en), non la préposition « dans ».");
            return true;
        }
        if (Est(i, u"d'"sv) && Est(i + 1, u"en"sv) && Suit(i, i + 1) && Suit(i + 1, i + 2) &&
            Dans(i + 2, kDeterminantsDeDans) && i > 0 && Suit(i - 1, i) && (VerbeSeul(i - 1) || AVerbe(i - 1))) {
            RemplaceMots(i, i + 1, Casse(i, u"dans"), u"Devant un nom, la préposition « dans », non « d’en ».");
            return true;
        }
        return false;
    }

    // An infinitive among the readings, the others nouns in the singular
    // ("parler", "devoir"), which no "dans" takes without a determiner.
    bool InfinitifPossible(std::size_t i) const
    {
        std::vector<Lecture> const l = Lectures(i);
        return std::any_of(l.begin(), l.end(), [](Lecture const &x) {
            return (x.categorie == Categorie::Verbe || x.categorie == Categorie::Auxiliaire) &&
                   (x.traits & (t::kInfinitif | t::kParticipePasse)) != 0;
        });
    }

    bool InfinitifSeul(std::size_t i) const
    {
        std::vector<Lecture> const l = Lectures(i);
        auto const infinitif = [](Lecture const &x) {
            return (x.categorie == Categorie::Verbe || x.categorie == Categorie::Auxiliaire) &&
                   (x.traits & t::kInfinitif) != 0;
        };
        return std::any_of(l.begin(), l.end(), infinitif) && std::all_of(l.begin(), l.end(), [&infinitif](Lecture const &x) {
            return infinitif(x) || (x.categorie == Categorie::Nom && (x.traits & t::kPluriel) == 0);
        });
    }

    // "Il sans va": after the subject, before its verb, "s'en" (se + en).
    bool SansSEn(std::size_t i)
    {
        // "parti s'en son manteau": before a determiner, the preposition.
        if (Est(i, u"s'"sv) && Est(i + 1, u"en"sv) && Suit(i, i + 1) && Suit(i + 1, i + 2) &&
            Dans(i + 2, kDeterminantsDeDans) && !Est(i + 2, u"le"sv) && !Est(i + 2, u"la"sv) && !Est(i + 2, u"les"sv)) {
            RemplaceMots(i, i + 1, Casse(i, u"sans"), u"Devant un nom, la préposition « sans », non « s’en ».");
            return true;
        }
        // "s'en jamais se plaindre", "s'en cesse": the preposition's fixed
        // phrases; no "s'en" comes before these.
        // Not "doute": "Paul s'en doute".
        static constexpr std::u16string_view kApresSans[] = {u"jamais", u"cesse", u"arrêt", u"problème",
                                                             u"hésiter", u"hésitation", u"exception"};
        if (Est(i, u"s'"sv) && Est(i + 1, u"en"sv) && Suit(i, i + 1) && Suit(i + 1, i + 2) && Dans(i + 2, kApresSans) &&
            i > 0 && Suit(i - 1, i) && !Dans(i - 1, kSujetsPersonnels) && !Dans(i - 1, kNegationsNe)) {
            RemplaceMots(i, i + 1, Casse(i, u"sans"), u"La préposition « sans », non « s’en » (se + en).");
            return true;
        }
        // "Elle est partie s'en dire au revoir": after a participle, before
        // an infinitive that never takes "s'en", the preposition.
        if (Est(i, u"s'"sv) && Est(i + 1, u"en"sv) && Suit(i, i + 1) && Suit(i + 1, i + 2) && i > 0 && Suit(i - 1, i) &&
            Participe(i - 1) && InfinitifSeul(i + 2) &&
            // "s'en prendre" only to someone: "à" after it.
            (!LemmesParmi(i + 2, kVerbesEnPronominaux) ||
             (Est(i + 2, u"prendre"sv) && !(Suit(i + 2, i + 3) && (Est(i + 3, u"à"sv) || Est(i + 3, u"au"sv) ||
                                                                  Est(i + 3, u"aux"sv)))))) {
            RemplaceMots(i, i + 1, Casse(i, u"sans"), u"Devant un infinitif, la préposition « sans », non « s’en ».");
            return true;
        }
        if (!Est(i, u"sans"sv) || i == 0 || !Suit(i, i + 1) || !VerbeSeul(i + 1))
            return false;
        std::size_t const s = SujetAvant(i);
        // "Mon voisin sans occupe": the noun phrase that opens the sentence.
        bool const sujetNominal = i == 2 && Suit(0, 1) && Suit(1, 2) && Dans(0, kDeterminantsSinguliers) &&
                                  NomLu(1, t::kSingulier) && !AVerbe(1);
        if (!sujetNominal && (s == std::u16string::npos || (!Dans(s, kSujets3) && !Dans(s, kSujets3Pluriels))))
            return false;
        Remplace(i, u"s’en", u"Entre le sujet et son verbe, « s’en » (se + en), non la préposition « sans ».");
        return true;
    }

    // "Les enfants son fatigués": before an adjective or a participle in
    // the plural, which no "son" opens, the verb "être"; "il a perdu sont
    // portefeuille": after a verb, before a singular noun, the possessive.
    bool SonSont(std::size_t i)
    {
        if (Est(i, u"son"sv) && i > 0 && Suit(i - 1, i) && Suit(i, i + 1)) {
            std::vector<Lecture> const l = Lectures(i + 1);
            // A noun of the same spelling ("contents") takes no "son" in the
            // plural either.
            // A conjugated form of the same spelling ("tu partis") is none
            // that "son" opens either. "très", "bien" before it are looked past.
            std::size_t a = i + 1;
            if (Dans(a, kAdverbesDegre) && Suit(a, a + 1))
                ++a;
            std::vector<Lecture> const la = a == i + 1 ? l : Lectures(a);
            auto const conjugue = [](Lecture const &x) {
                return (x.categorie == Categorie::Verbe || x.categorie == Categorie::Auxiliaire) &&
                       (x.traits & kTempsFinis) != 0 && (x.traits & t::kTroisiemePersonne) == 0 &&
                       (x.traits & t::kParticipePasse) == 0;
            };
            bool const pluriel = !la.empty() && std::all_of(la.begin(), la.end(), [&conjugue](Lecture const &x) {
                bool const participe = x.categorie == Categorie::Verbe && (x.traits & t::kParticipePasse) != 0 &&
                                       (x.traits & kTempsFinis) == 0;
                return conjugue(x) ||
                       ((x.categorie == Categorie::Adjectif || x.categorie == Categorie::Nom || participe) &&
                        (x.traits & t::kPluriel) != 0 && (x.traits & t::kSingulier) == 0);
            }) && std::any_of(la.begin(), la.end(), [&conjugue](Lecture const &x) {
                return x.categorie != Categorie::Nom && !conjugue(x);
            });
            // "Mes enfants son à l'école": no possessive before a preposition.
            bool const preposition = Dans(i + 1, kAprepositions) || Est(i + 1, u"au"sv) || Est(i + 1, u"aux"sv) ||
                                     Est(i + 1, u"en"sv);
            // "Les résultats du concours son très bons": the plural noun
            // that opens the sentence, past its complement.
            bool const complement = i == 4 && Suit(0, 1) && Suit(1, 2) && Suit(2, 3) && Suit(3, 4) &&
                                    Dans(0, kDeterminantsPluriels) && NomSeul(1, t::kPluriel) &&
                                    (Est(2, u"du"sv) || Est(2, u"des"sv)) && NomLu(3, 0);
            if ((pluriel || preposition) &&
                (NomSeul(i - 1, t::kPluriel) || complement ||
                 (i >= 2 && Suit(i - 2, i - 1) && Dans(i - 2, kDeterminantsPluriels) && NomPossible(i - 1, t::kPluriel)))) {
                Remplace(i, u"sont", u"Le verbe « être » (ils sont), non le possessif « son ».");
                return true;
            }
        }
        // A noun that is also a verb ("téléphone") is the noun there: no
        // verb follows "sont" but a participle.
        bool const nomSingulier = NomSeul(i + 1, t::kSingulier) ||
                                  (NomLu(i + 1, t::kSingulier) && !NomLu(i + 1, t::kPluriel) && !ParticipePossible(i + 1) &&
                                   !Qualifiant(i + 1) && !InfinitifPossible(i + 1));
        // "Sont chien aboie": opening the sentence, a noun of the singular
        // that is also an adjective, then a verb that is nothing else.
        if (Est(i, u"sont"sv) && i == 0 && Suit(i, i + 1) && Suit(i + 1, i + 2) && NomLu(i + 1, t::kSingulier) &&
            !NomLu(i + 1, t::kPluriel) && !ParticipePossible(i + 1) &&
            (VerbeSeul(i + 2) || (LemmesParmi(i + 2, kEtre) && AVerbe(i + 2)))) {
            Remplace(i, u"son", u"Devant un nom, le déterminant possessif « son », non le verbe « être ».");
            return true;
        }
        // "Sont ordinateur est lent": opening the sentence, no subject for
        // "être"; the possessive of the noun.
        if (Est(i, u"sont"sv) && Suit(i, i + 1) && nomSingulier && !NomSeul(i + 1, t::kPluriel) &&
            (i == 0 ||
             (i > 0 && Suit(i - 1, i) && (ParticipePossible(i - 1) || VerbeSeul(i - 1, true))))) {
            Remplace(i, u"son", u"Devant un nom, le déterminant possessif « son », non le verbe « être ».");
            return true;
        }
        return false;
    }

    // "Le repas et prêt": a determiner and its noun open the sentence, then
    // "et" and a word that may be an adjective or a participle, and no verb
    // anywhere: "est".
    bool EtEst(std::size_t i)
    {
        // "Mon frère est ma sœur viennent": between two noun phrases, before
        // a verb in the plural, the conjunction of two subjects.
        if (Est(i, u"est"sv) && i >= 2 && Suit(i - 2, i - 1) && Suit(i - 1, i) && Suit(i, i + 1) && Suit(i + 1, i + 2) &&
            Suit(i + 2, i + 3) && Dans(i - 2, kDeterminants) && NomLu(i - 1, 0) && Dans(i + 1, kDeterminants) &&
            NomLu(i + 2, 0) && VerbeSeul(i + 3) && VerbePluriel(i + 3)) {
            Remplace(i, u"et", u"Pour joindre deux sujets, la conjonction « et », non le verbe « être ».");
            return true;
        }
        if (Est(i, u"est"sv) && EntreDeuxAttributs(i)) {
            Remplace(i, u"et", u"Pour joindre deux attributs, la conjonction « et », non le verbe « être ».");
            return true;
        }
        // "J'ai acheté du pain est du fromage": between two objects of a
        // verb, each with an indefinite or partitive determiner, the
        // conjunction. Not after a relative ("celui qui a un chat est un
        // homme heureux").
        if (Est(i, u"est"sv) && i >= 3 && Suit(i - 3, i - 2) && Suit(i - 2, i - 1) && Suit(i - 1, i) && Suit(i, i + 1) &&
            Suit(i + 1, i + 2) && Dans(i - 2, kDeterminantsObjet) && NomLu(i - 1, 0) && Dans(i + 1, kDeterminantsObjet) &&
            NomLu(i + 2, 0) &&
            (VerbeSeul(i - 3) || Participe(i - 3) || (AVerbe(i - 3) && SujetAvant(i - 3) != std::u16string::npos)) &&
            std::none_of(cles.begin(), cles.begin() + static_cast<std::ptrdiff_t>(i),
                         [](std::u16string const &m) { return m == u"qui" || m == u"que" || m == u"qu'"; })) {
            Remplace(i, u"et", u"Pour joindre deux compléments, la conjonction « et », non le verbe « être ».");
            return true;
        }
        if (!Est(i, u"et"sv) || i != 2 || !Suit(0, 1) || !Suit(1, 2) || !Suit(i, i + 1) ||
            (!Dans(0, kDeterminants) && !Est(0, u"ce"sv) && !Est(0, u"cet"sv) && !Est(0, u"cette"sv)) ||
            !NomLu(1, 0) || (!NomSeul(1, t::kSingulier) && NomSeul(1, t::kPluriel)))
            return false;
        // "Le chat et sur le lit": a preposition of place after the opening
        // noun phrase, and no verb anywhere.
        static constexpr std::u16string_view kPrepositionsDeLieu[] = {u"sur",      u"sous",    u"dans", u"chez",
                                                                      u"devant",   u"derrière", u"au",   u"à",
                                                                      u"en",       u"près"};
        if (Suit(i, i + 1) && Dans(i + 1, kPrepositionsDeLieu) && Dans(0, kDeterminantsDefinis)) {
            bool verbe = false;
            for (std::size_t k = 0; k < c.mots.size() && !verbe; ++k)
                verbe = k != i && (VerbeSeul(k) || Inconnu(k));
            if (!verbe) {
                Remplace(i, u"est", u"Le verbe « être » (il est), non la conjonction « et ».");
                return true;
            }
        }
        // "Mon frère et médecin.": a noun alone, no determiner, ends the
        // sentence: an attribute.
        if (Suit(i, i + 1) && NomSeul(i + 1, t::kSingulier) && (i + 2 >= c.mots.size() || c.mots[i + 1].pointFinal) &&
            !Dans(0, kDeterminantsPluriels)) {
            Remplace(i, u"est", u"Le verbe « être » (il est), non la conjonction « et ».");
            return true;
        }
        // "Ce film et très long": an adverb of degree before the attribute.
        std::size_t const a = Dans(i + 1, kAdverbesDegre) && Suit(i + 1, i + 2) ? i + 2 : i + 1;
        std::vector<Lecture> const l = Lectures(a);
        bool const attribut = !l.empty() && std::all_of(l.begin(), l.end(), [](Lecture const &x) {
            bool const participe = x.categorie == Categorie::Verbe && (x.traits & t::kParticipePasse) != 0;
            return x.categorie == Categorie::Adjectif || x.categorie == Categorie::Nom || participe ||
                   ((x.categorie == Categorie::Verbe || x.categorie == Categorie::Auxiliaire) &&
                    (x.traits & kTempsFinis) != 0);
        }) && std::any_of(l.begin(), l.end(), [](Lecture const &x) {
            return x.categorie == Categorie::Adjectif || (x.traits & t::kParticipePasse) != 0;
        });
        if (!attribut)
            return false;
        // "Ma sœur et amie Claire est venue": a later "être" (also the noun
        // "est") is the verb the apposition waits for. A name past the
        // opening ("à Nantes") is no verb.
        // "Le café et froid, je t'en refais un": the clause another sign
        // opens has its own verb.
        std::size_t finProposition = a + 1;
        while (finProposition < c.mots.size() && Suit(finProposition - 1, finProposition))
            ++finProposition;
        for (std::size_t k = 0; k < finProposition; ++k) {
            if (k == a)
                continue;
            bool const nom = k > i && !c.mots[k].texte.empty() && UniCaractere::EstMajuscule(c.mots[k].texte.front());
            if ((!nom && (VerbeSeul(k) || Inconnu(k))) || (k > a && LemmesParmi(k, kEtre) && AVerbe(k)))
                return false;
        }
        Remplace(i, u"est", u"Le verbe « être » (il est), non la conjonction « et ».");
        return true;
    }

    ContexteRegles const &c;
    std::vector<Detection> &sortie;
    IndiceCode code;
    std::vector<std::u16string> cles;
};

} // namespace

void DetecteHomophonesParContexte(ContexteRegles const &contexte, std::vector<Detection> &detections)
{
    HomophonesParContexte(contexte, detections).Detecte();
}

} // namespace regles::fr
