#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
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


// The phrases that open with the preposition "à", by the words after it:
// "a cause de" is always "à cause de" ("avoir" takes none of them).
struct Locution {
    std::u16string_view mot;
    std::u16string_view suivant; // empty: the phrase is the one word
};
constexpr Locution kLocutions[] = {
    {u"cause", u"de"},   {u"cause", u"d"},    {u"cause", u"du"},  {u"cause", u"des"},  {u"partir", u"de"},
    {u"partir", u"d"},   {u"partir", u"du"},  {u"partir", u"des"}, {u"travers", u""},  {u"côté", u"de"},
    {u"côté", u"du"},    {u"côté", u"des"},   {u"propos", u"de"},  {u"propos", u"du"}, {u"propos", u"des"},
    {u"nouveau", u""},   {u"peu", u"près"},   {u"moins", u"que"},  {u"moins", u"de"},  {u"condition", u"que"},
};

// The prepositions after which "sont" before a noun is the possessive.
constexpr std::u16string_view kPrepositionsAvantSon[] = {
    u"à",    u"après", u"avant", u"avec",  u"chez",   u"contre", u"dans",  u"de",   u"derrière",
    u"devant", u"entre", u"malgré", u"par", u"parmi", u"pour",   u"sans",  u"selon", u"sous", u"sur", u"vers",
};

// The clitics between a subject and its verb ("ils ne le lui"), and their
// elided forms.
constexpr std::u16string_view kClitiques[] = {u"ne", u"le", u"la", u"les", u"lui", u"leur", u"y", u"en", u"se"};
constexpr std::u16string_view kClitiquesElides[] = {u"n", u"l", u"s"};

// The words past which "a" is no longer read as closing a verb's clause:
// subjects and clitics (the auxiliary's own), conjunctions and relatives.
constexpr std::u16string_view kArretsAvantA[] = {
    u"je",   u"j",    u"tu",   u"il",    u"elle",  u"on",      u"nous",  u"vous",   u"ils",   u"elles", u"y",
    u"en",   u"ne",   u"n",    u"me",    u"m",     u"te",      u"t",     u"se",     u"s",     u"lui",   u"que",
    u"qu",   u"qui",  u"dont", u"où",    u"et",    u"ou",      u"mais",  u"si",     u"quand", u"comme", u"lorsque",
    u"puisque", u"car", u"ni", u"cela",  u"ça",    u"ce",      u"c",     u"ceci",   u"tout",  u"rien",  u"personne",
    // "Quelle a été ta réponse", "je crois quelle a raison": the verb.
    u"quel",  u"quels", u"quelle", u"quelles",
};
// The subject pronouns and clitics that make the next word a verb.
constexpr std::u16string_view kAvantVerbe[] = {u"je", u"j",  u"tu",  u"il",  u"elle", u"on", u"nous", u"vous",
                                               u"ils", u"elles", u"ne", u"n", u"me", u"m",  u"te",  u"t",
                                               u"se",  u"s",  u"lui", u"y",  u"en",  u"le", u"la",  u"les", u"leur"};
// "a priori", "a fortiori": Latin, written without the accent.
constexpr std::u16string_view kLocutionsLatines[] = {u"priori", u"posteriori", u"fortiori", u"minima", u"maxima",
                                                     u"contrario", u"capella"};
constexpr std::u16string_view kRelatifs[] = {u"que", u"qu", u"qui", u"dont", u"où", u"quoi", u"lequel", u"laquelle"};
// The words that make "que" after them a conjunction ("chaque fois que",
// "parce que", "pendant que").
constexpr std::u16string_view kAvantQueConjonction[] = {
    u"fois", u"parce", u"pendant", u"tandis", u"dès",  u"alors",  u"avant", u"après", u"bien",  u"pour",
    u"sans", u"depuis", u"ainsi",  u"sorte",  u"façon", u"manière", u"même", u"moins", u"sitôt", u"aussitôt"};
// Determiners NombreDeterminant leaves out (their number depends on the noun).
constexpr std::u16string_view kArticles[] = {u"l", u"leur"};

bool Egal(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
               return UniCaractere::Minuscule(x) == y;
           });
}

class Homophones {
public:
    Homophones(ContexteRegles const &contexte, std::vector<Detection> &detections)
        : c(contexte), sortie(detections), code(contexte.phrase.DonneTexteOrigAnalyse().Prete())
    {
    }

    void Detecte()
    {
        if (c.lexique == nullptr || c.mots.size() < 2)
            return;
        for (std::size_t i = 0; i + 1 < c.mots.size(); ++i) {
            analyseur::MotSegment const &m = c.mots[i];
            // "a" in small letters: a capital "A" opening a sentence is the
            // conventions' (the accented capital).
            if (m.texte != u"a"sv || Inconnu(i) || Inconnu(i + 1) || m.pointFinal || m.apostropheFinale ||
                !SeSuivent(c.phrase, m, c.mots[i + 1]))
                continue;
            if (Locution(i) || (i > 0 && SeSuivent(c.phrase, c.mots[i - 1], m) && VerbeEtInfinitif(i)) ||
                ComplementApresVerbe(i) || ApresCEst(i))
                Signale(i);
        }
        for (std::size_t i = 0; i < c.mots.size(); ++i)
            if (!Inconnu(i))
                AutresHomophones(i);
    }

private:
    bool Inconnu(std::size_t i) const { return i < c.inconnus.size() && c.inconnus[i]; }

    void Lis(std::size_t i, std::vector<Lecture> &lectures) const { LisLectures(c, i, lectures); }

    // "a cause de", "a peu près", "a travers".
    bool Locution(std::size_t i) const
    {
        analyseur::MotSegment const &mot = c.mots[i + 1];
        for (::regles::fr::Locution const &l : kLocutions) {
            if (!Egal(mot.texte, l.mot) || mot.apostropheFinale)
                continue;
            if (l.suivant.empty())
                return true;
            if (i + 2 < c.mots.size() && SeSuivent(c.phrase, mot, c.mots[i + 2]) && Egal(c.mots[i + 2].texte, l.suivant))
                return true;
        }
        return false;
    }

    // "c'est a toi", "c'était a lui de": "c'est" has its verb already, and
    // "avoir" cannot follow it; what it presents opens on the preposition.
    bool ApresCEst(std::size_t i) const
    {
        if (i < 2 || EstDansTable(kLocutionsLatines, c.mots[i + 1].texte))
            return false;
        analyseur::MotSegment const &ce = c.mots[i - 2];
        analyseur::MotSegment const &est = c.mots[i - 1];
        return Egal(ce.texte, u"c") && ce.apostropheFinale && !ce.pointFinal && !est.pointFinal &&
               (est.texte == u"est"sv || est.texte == u"était"sv) && SeSuivent(c.phrase, est, c.mots[i]) &&
               (ce.debut + ce.texte.size() + 1 == est.debut);
    }

    // "il commence a manger": after a conjugated verb, "avoir" has no place;
    // before an infinitive, the preposition.
    bool VerbeEtInfinitif(std::size_t i) const
    {
        std::vector<Lecture> lectures;
        Lis(i - 1, lectures);
        if (lectures.empty() || c.mots[i - 1].apostropheFinale ||
            !std::all_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                return l.categorie == Categorie::Verbe && (l.traits & (kTempsFinis | t::kImperatif)) != 0;
            }))
            return false;
        // An infinitive ("le manger" is a noun only after a determiner).
        Lis(i + 1, lectures);
        return std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) { return l.categorie == Categorie::Verbe; }) &&
               std::all_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                   return l.categorie == Categorie::Nom ||
                          (l.categorie == Categorie::Verbe && (l.traits & t::kInfinitif) != 0);
               });
    }

    // "il travaille a la maison", "ils ont reçu une prime a la fin", "pour
    // l'aider a déménager": "a" closes the verb's clause, after the verb and
    // what it governs (nouns, adjectives, adverbs, determiners, "de"), where
    // "avoir" would need a subject of its own. Nothing is said past a
    // pronoun, a conjunction or a sign, nor in a clause that "que" or "qui"
    // opens ("ce que Paul dit a raison"), nor before a participle ("ce qu'il
    // mange a été"), nor after an infinitive subject ("Savoir lire a son
    // prix").
    bool ComplementApresVerbe(std::size_t i) const
    {
        if (i == 0 || i + 1 >= c.mots.size())
            return false;
        if (EstDansTable(kLocutionsLatines, c.mots[i + 1].texte))
            return false;
        std::vector<Lecture> lectures;
        // An elided word ("a l'hôpital") is no participle.
        if (!c.mots[i + 1].apostropheFinale) {
            Lis(i + 1, lectures);
            if (lectures.empty() || std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                    return (l.traits & t::kParticipePasse) != 0;
                }))
                return false;
        }
        constexpr std::size_t kPortee = 6;
        for (std::size_t k = i; k > 0 && i - k < kPortee; --k) {
            std::size_t const j = k - 1;
            analyseur::MotSegment const &m = c.mots[j];
            if (Inconnu(j) || !Joints(j))
                return false;
            std::u16string const bas = Minuscules(m.texte);
            if (EstDansTable(kArretsAvantA, bas))
                return false;
            // The determiner of a noun passed ("la nuit"), whatever else it is.
            if (NombreDeterminant(bas) != eNombre::Inconnu || EstDansTable(kArticles, bas))
                continue;
            bool const apresDeterminant = j > 0 && Joints(j - 1) &&
                                          (NombreDeterminant(Minuscules(c.mots[j - 1].texte)) != eNombre::Inconnu ||
                                           EstDansTable(kArticles, Minuscules(c.mots[j - 1].texte)));
            Lis(j, lectures);
            if (lectures.empty())
                return false;
            bool verbe = false, infinitif = false, autre = false, nominal = false, auxiliaire = false;
            for (Lecture const &l : lectures) {
                nominal = nominal || l.categorie == Categorie::Nom || l.categorie == Categorie::Adjectif;
                bool const v = l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire;
                if (v && (l.traits & (kTempsFinis | t::kImperatif)) != 0)
                    verbe = true;
                else if (v && (l.traits & t::kInfinitif) != 0)
                    verbe = infinitif = true;
                else if (v && (l.traits & t::kParticipePasse) != 0 && ApresAuxiliaire(j))
                    verbe = auxiliaire = true;
                else if (l.categorie == Categorie::Pronom || l.categorie == Categorie::Conjonction)
                    autre = true;
            }
            if (autre && !(verbe && !apresDeterminant))
                return false;
            if (!verbe || apresDeterminant)
                continue;
            // A word that is also a noun or an adjective is the verb only after
            // its subject pronoun or a clitic ("il porte"); elsewhere it is
            // the noun and the walk goes on ("un fichier archive Debian a un
            // nom" holds no verb before "a"; "elle a écrit une lettre a",
            // "plus courtes a": "lettre", "plus" are no verbs there).
            if (nominal && !infinitif && !auxiliaire && !(j > 0 && Joints(j - 1) && EstDansTable(kAvantVerbe, Minuscules(c.mots[j - 1].texte))))
                continue;
            return infinitif ? ApresVerbeOuPreposition(j) : !ClauseRelative(j);
        }
        return false;
    }

    // Word j and the next are of one clause: blanks only between, or j
    // elided onto it ("l'aider").
    bool Joints(std::size_t j) const
    {
        analyseur::MotSegment const &m = c.mots[j];
        return j + 1 < c.mots.size() && !m.pointFinal &&
               (m.apostropheFinale || SeSuivent(c.phrase, m, c.mots[j + 1]));
    }

    bool ApresAuxiliaire(std::size_t j) const
    {
        if (j == 0 || !Joints(j - 1))
            return false;
        std::vector<Lecture> lectures;
        Lis(j - 1, lectures);
        // Before a participle, "a" is the auxiliary, whatever the letter of
        // its spelling.
        std::erase_if(lectures, [](Lecture const &l) { return l.categorie == Categorie::Nom; });
        return !lectures.empty() && std::all_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
            return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                   (l.lemme == u"avoir"sv || l.lemme == u"être"sv) && (l.traits & kTempsFinis) != 0;
        });
    }

    // A word before the infinitive at j, in its clause, is a conjugated verb
    // or a preposition ("pour l'aider", "vous pouvez laisser").
    bool ApresVerbeOuPreposition(std::size_t j) const
    {
        std::vector<Lecture> lectures;
        for (std::size_t k = j; k > 0 && j - k < 4; --k) {
            if (!Joints(k - 1))
                return false;
            Lis(k - 1, lectures);
            if (std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                    return l.categorie == Categorie::Preposition ||
                           ((l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                            (l.traits & kTempsFinis) != 0);
                }))
                return true;
        }
        return false;
    }

    // "que", "qui", "dont" or "où" open the clause of the verb at j, whose
    // "a" may then be the verb of the clause around it ("l'homme que je vois
    // a un chapeau"). A "que" that opens a subordinate or a completive clause
    // ("chaque fois que", "je crois que") leaves the verb at j its clause's
    // only verb.
    bool ClauseRelative(std::size_t j) const
    {
        for (std::size_t k = j; k > 0; --k) {
            analyseur::MotSegment const &m = c.mots[k - 1];
            if (!Joints(k - 1))
                return false;
            std::u16string const bas = Minuscules(m.texte);
            if (EstDansTable(kRelatifs, bas))
                return !((bas == u"que"sv || bas == u"qu"sv) && QueConjonction(k - 1));
        }
        return false;
    }

    // The "que" at q after the word of a conjunction ("parce que", "dès
    // que") or after a conjugated verb with no other reading ("je crois
    // que").
    bool QueConjonction(std::size_t q) const
    {
        if (q == 0 || !Joints(q - 1))
            return false;
        std::u16string const avant = Minuscules(c.mots[q - 1].texte);
        if (EstDansTable(kAvantQueConjonction, avant))
            return true;
        if (avant == u"ce"sv || avant == u"c"sv)
            return false;
        std::vector<Lecture> tamponLectures;
        std::vector<Lecture> const &lectures = LecturesDe(c, q - 1, tamponLectures);
        return !lectures.empty() && std::all_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
            return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                   (l.traits & (kTempsFinis | t::kImperatif)) != 0;
        });
    }

    // "ils son partis", "elles on fini", "il et parti", "avec sont chien",
    // "d'ou vient-il".
    void AutresHomophones(std::size_t i)
    {
        analyseur::MotSegment const &m = c.mots[i];
        if (m.pointFinal || m.apostropheFinale)
            return;
        // "d'ou": the elided preposition before the adverb of place.
        if (m.texte == u"ou"sv && i > 0 && c.mots[i - 1].apostropheFinale && Egal(c.mots[i - 1].texte, u"d"sv) &&
            SeSuivent(c.phrase, c.mots[i - 1], m)) {
            Remplace(i, u"où", u"« D’où », l’adverbe de lieu, prend l’accent grave.");
            return;
        }
        // "Se matin": the reflexive pronoun goes before a verb; before a word
        // that is only a masculine noun, the demonstrative.
        if (Egal(m.texte, u"se"sv) && NomSeul(i + 1) && !c.mots[i + 1].texte.empty()) {
            char16_t const initiale = UniCaractere::Minuscule(c.mots[i + 1].texte.front());
            bool const voyelle = EstVoyelleInitiale(initiale);
            if (initiale != u'h')
                Remplace(i, CommeEcrit(m.texte, voyelle ? u"cet" : u"ce"),
                         u"Devant un nom, le déterminant démonstratif « ce », non le pronom « se ».");
            return;
        }
        if (i == 0 || !SeSuivent(c.phrase, c.mots[i - 1], m) || c.mots[i - 1].pointFinal)
            return;
        // "Tous le monde": the pronoun or the adjective of the whole, singular.
        if (Egal(m.texte, u"le"sv) && Egal(c.mots[i - 1].texte, u"tous"sv) && i + 1 < c.mots.size() &&
            (c.mots[i + 1].texte == u"monde"sv || c.mots[i + 1].texte == u"temps"sv) &&
            SeSuivent(c.phrase, m, c.mots[i + 1]) && !m.pointFinal) {
            Remplace(i - 1, CommeEcrit(c.mots[i - 1].texte, u"tout"),
                     u"Devant un nom singulier, « tout » reste au singulier : « tout le monde ».");
            return;
        }
        // "Il est peut content": the adverb of quantity, not the verb
        // "pouvoir", which no form of "être" comes before ("un peut de" is a
        // fixed phrase of its own).
        if (m.texte == u"peut"sv && PeuApres(i)) {
            Remplace(i, u"peu", u"Ici, l’adverbe « peu », non le verbe « pouvoir ».");
            return;
        }
        // "ils l'on vu", "elles n'on rien": the subject before the clitics.
        bool const pluriel = SujetPluriel(i);
        if (c.mots[i - 1].apostropheFinale) {
            if (pluriel && m.texte == u"on"sv)
                Remplace(i, u"ont", u"Après « ils » ou « elles », le verbe « avoir » : « ont ».");
            return;
        }
        std::u16string_view const avant = c.mots[i - 1].texte;
        if (pluriel && m.texte == u"son"sv) {
            Remplace(i, u"sont", u"Après « ils » ou « elles », le verbe « être » : « sont ».");
        } else if (pluriel && m.texte == u"on"sv) {
            Remplace(i, u"ont", u"Après « ils » ou « elles », le verbe « avoir » : « ont ».");
        } else if (m.texte == u"on"sv && NomPluriel(i - 1) && ParticipeSeul(i + 1)) {
            // "Les enfants on mangé": "on" is never followed by a bare
            // participle; after a plural noun, the auxiliary "ont".
            Remplace(i, u"ont", u"Devant le participe passé, le verbe « avoir » : « ont », non le pronom « on ».");
        } else if (m.texte == u"on"sv && NomPluriel(i - 1) && ObjetDAvoir(i + 1)) {
            // "Mes parents on toujours raison": the nouns of "avoir raison",
            // "avoir faim", alone or past an adverb, follow no pronoun "on".
            Remplace(i, u"ont", u"Le verbe « avoir » (ils ont), non le pronom « on ».");
        } else if (m.texte == u"et"sv && (Egal(avant, u"il"sv) || Egal(avant, u"elle"sv) || Egal(avant, u"on"sv)) &&
                   (Attribut(i + 1) || (AdverbeDeDegre(i + 1) && Attribut(i + 2)))) {
            // "Elle et très fatiguée": past an adverb of degree too.
            Remplace(i, u"est", u"Après le sujet, le verbe « être » : « est », non la conjonction « et ».");
        } else if (m.texte == u"sont"sv && EstDansTable(kPrepositionsAvantSon, Minuscules(avant)) &&
                   NomSeul(i + 1)) {
            Remplace(i, u"son", u"Devant un nom, le déterminant possessif « son », non le verbe « être ».");
        }
    }

    // The word before "peut" at i is a form of "être" and the word after an
    // adjective or a participle ("est peut content").
    bool PeuApres(std::size_t i) const
    {
        if (i + 1 >= c.mots.size() || c.mots[i].pointFinal || !SeSuivent(c.phrase, c.mots[i], c.mots[i + 1]) ||
            c.mots[i - 1].apostropheFinale)
            return false;
        std::vector<Lecture> lectures;
        Lis(i - 1, lectures);
        if (Inconnu(i - 1) || std::none_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) && l.lemme == u"être"sv &&
                       (l.traits & kTempsFinis) != 0;
            }))
            return false;
        if (!LisSuivant(i + 1, lectures))
            return false;
        return std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
            return l.categorie == Categorie::Adjectif ||
                   (l.categorie == Categorie::Verbe && (l.traits & kFormesNonFinies) == t::kParticipePasse);
        });
    }

    // "ils" or "elles" before word i, past the clitics between ("ils ne
    // l'", "elles se").
    bool SujetPluriel(std::size_t i) const
    {
        std::size_t k = i;
        for (int n = 0; k > 0 && n < 4; ++n, --k) {
            analyseur::MotSegment const &avant = c.mots[k - 1];
            if (avant.pointFinal || !SeSuivent(c.phrase, avant, c.mots[k]))
                return false;
            if (!avant.apostropheFinale && (Egal(avant.texte, u"ils"sv) || Egal(avant.texte, u"elles"sv)))
                return true;
            if (!(avant.apostropheFinale ? EstDansTable(kClitiquesElides, avant.texte)
                                         : EstDansTable(kClitiques, avant.texte)))
                return false;
        }
        return false;
    }

    // The word after, right after: its readings, none when it is unknown,
    // behind a sign, in capitals or elided.
    bool LisSuivant(std::size_t i, std::vector<Lecture> &lectures) const
    {
        lectures.clear();
        if (i >= c.mots.size() || Inconnu(i) || !SeSuivent(c.phrase, c.mots[i - 1], c.mots[i]))
            return false;
        analyseur::MotSegment const &m = c.mots[i];
        if (m.apostropheFinale || m.texte.empty() || !UniCaractere::EstMinuscule(m.texte.front()) ||
            m.texte.find(u'-') != std::u16string::npos)
            return false;
        Lis(i, lectures);
        std::erase_if(lectures, [](Lecture const &l) { return (l.traits & t::kAvantJe) != 0; });
        return !lectures.empty();
    }

    bool AdverbeDeDegre(std::size_t i) const
    {
        static constexpr std::u16string_view kDegre[] = {u"très", u"trop", u"assez", u"vraiment", u"si", u"plutôt"};
        return i < c.mots.size() && !c.mots[i].pointFinal && SeSuivent(c.phrase, c.mots[i - 1], c.mots[i]) &&
               EstDansTable(kDegre, Minuscules(c.mots[i].texte));
    }

    // A participle or an adjective, whatever a noun of the same spelling, and
    // nothing else ("il et parti", "elle et contente").
    bool Attribut(std::size_t i) const
    {
        std::vector<Lecture> lectures;
        if (!LisSuivant(i, lectures))
            return false;
        bool attribut = false;
        for (Lecture const &l : lectures) {
            if (l.categorie == Categorie::Adjectif ||
                (l.categorie == Categorie::Verbe && (l.traits & kFormesNonFinies) == t::kParticipePasse &&
                 (l.traits & kTempsFinis) == 0))
                attribut = true;
            else if (l.categorie != Categorie::Nom)
                return false;
        }
        return attribut;
    }

    // A masculine singular noun and nothing else ("avec sont chien"; before
    // a feminine noun, "sa" or "son" would depend on its first sound).
    // Word i a plural noun: its only readings, or one of them after a plural
    // determiner ("les routes", where "routes" is also a verb).
    bool NomPluriel(std::size_t i) const
    {
        std::vector<Lecture> lectures;
        if (Inconnu(i) || c.mots[i].apostropheFinale)
            return false;
        Lis(i, lectures);
        auto const nomPluriel = [](Lecture const &l) {
            return l.categorie == Categorie::Nom && (l.traits & t::kPluriel) != 0 && (l.traits & t::kSingulier) == 0;
        };
        if (lectures.empty() || std::none_of(lectures.begin(), lectures.end(), nomPluriel))
            return false;
        return std::all_of(lectures.begin(), lectures.end(), nomPluriel) ||
               (i > 0 && SeSuivent(c.phrase, c.mots[i - 1], c.mots[i]) &&
                NombreDeterminant(Minuscules(c.mots[i - 1].texte)) == eNombre::Pluriel);
    }

    // A past participle among the readings of word i, and no conjugated form
    // ("mangé", "fini", "été" also a noun; not "dit", also a present): the
    // pronoun "on" is followed by none of its other readings.
    bool ParticipeSeul(std::size_t i) const
    {
        std::vector<Lecture> lectures;
        if (!LisSuivant(i, lectures))
            return false;
        bool participe = false;
        for (Lecture const &l : lectures) {
            bool const verbe = l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire;
            if (verbe && (l.traits & (kTempsFinis | t::kImperatif)) != 0)
                return false;
            if (!verbe && l.categorie != Categorie::Adjectif && l.categorie != Categorie::Nom)
                return false;
            participe = participe || (verbe && (l.traits & t::kParticipePasse) != 0);
        }
        return participe;
    }

    // The noun of a phrase of "avoir" without a determiner ("raison",
    // "faim"), right there or past an adverb of time or degree, or a
    // participle past that adverb ("on toujours aimé").
    bool ObjetDAvoir(std::size_t i) const
    {
        static constexpr std::u16string_view kNomsAvoir[] = {u"raison", u"tort", u"faim", u"soif", u"peur",
                                                             u"besoin", u"envie", u"sommeil", u"hâte", u"honte",
                                                             u"froid", u"chaud", u"mal", u"confiance"};
        static constexpr std::u16string_view kAdverbesAvoir[] = {u"toujours", u"souvent", u"déjà",  u"encore",
                                                                 u"bien",     u"beaucoup", u"vraiment", u"enfin",
                                                                 u"aussi",    u"parfois", u"tous", u"toutes"};
        auto const nomAvoir = [this](std::size_t k) {
            return k < c.mots.size() && !Inconnu(k) && SeSuivent(c.phrase, c.mots[k - 1], c.mots[k]) &&
                   EstDansTable(kNomsAvoir, Minuscules(c.mots[k].texte));
        };
        if (nomAvoir(i))
            return true;
        return i + 1 < c.mots.size() && !c.mots[i].pointFinal && SeSuivent(c.phrase, c.mots[i - 1], c.mots[i]) &&
               EstDansTable(kAdverbesAvoir, Minuscules(c.mots[i].texte)) && (nomAvoir(i + 1) || ParticipeSeul(i + 1));
    }

    bool NomSeul(std::size_t i) const
    {
        std::vector<Lecture> lectures;
        return LisSuivant(i, lectures) && std::all_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                   return l.categorie == Categorie::Nom && (l.traits & t::kSingulier) != 0 &&
                          (l.traits & (t::kMasculin | t::kEpicene)) != 0;
               });
    }

    void Remplace(std::size_t i, std::u16string forme, std::u16string_view explication)
    {
        if (code.Present())
            return;
        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeHomophone, c.mots[i], std::move(forme),
                                         explication));
    }

    void Signale(std::size_t i)
    {
        if (code.Present())
            return;
        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeHomophone, c.mots[i], u"à",
                                         u"Ici, la préposition « à » (avec l’accent), non le verbe « avoir »."));
    }

    ContexteRegles const &c;
    std::vector<Detection> &sortie;
    IndiceCode code;
};

} // namespace

void DetecteHomophones(ContexteRegles const &contexte, std::vector<Detection> &detections)
{
    Homophones(contexte, detections).Detecte();
}

} // namespace regles::fr
