// Words confused with another by ear, each told by the words around it:
// its/it's, your/you're, their/there/they're, then/than, to/too,
// lose/loose, affect/effect, whose/who's. Each pattern is one where the
// written word cannot stand: "its a", "your not", "their is", "more then
// we", "to late to", "will loose the", "will effect everyone", "whose
// going". Anything the words around leave open says nothing.

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/lexique/TraitsLexique.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/common/regles/OutilsGrammaire.h"
#include "modules/common/regles/OutilsRegles.h"
#include "modules/en/grammaire/GrammaireEN.h"
#include "modules/en/grammaire/OutilsGrammaireEN.h"

namespace regles::en {

namespace {

using lexique::Categorie;
using Lecture = lexique::Lexique::Lecture;
namespace t = lexique::traits;
using Table = std::span<std::u16string_view const>;

constexpr std::u16string_view kArticles[] = {u"a", u"an", u"the"};
constexpr std::u16string_view kPronomsSujets[] = {u"i", u"you", u"he", u"she", u"it", u"we", u"they"};
constexpr std::u16string_view kPronomsObjets[] = {u"me",     u"him",      u"her",     u"us",      u"them",
                                                  u"you",    u"everyone", u"everybody", u"anyone", u"anybody",
                                                  u"people", u"someone",  u"somebody"};
// What may open the second term of a comparison after "than".
constexpr std::u16string_view kApresThan[] = {u"i",     u"you",   u"he",   u"she",   u"it",    u"we",   u"they",
                                              u"the",   u"a",     u"an",   u"my",    u"your",  u"his",  u"her",
                                              u"its",   u"our",   u"their", u"this", u"that",  u"these", u"those",
                                              u"ever",  u"before", u"usual", u"expected", u"anyone", u"anything",
                                              u"anybody", u"everyone", u"everything", u"any", u"last", u"planned",
                                              u"what",  u"when",  u"him",  u"them",  u"me",    u"us"};
// Words of comparison that the lexicon gives no comparative reading.
constexpr std::u16string_view kComparatifs[] = {u"more", u"less", u"fewer", u"rather", u"other", u"better",
                                                u"worse", u"further", u"farther", u"elder"};
// "and than we", "back than": "then" of time.
constexpr std::u16string_view kAvantThen[] = {u"and", u"back", u"since", u"until", u"till", u"by", u"just"};
// The prepositions after which a contraction or "there" cannot stand
// before a noun ("on it's side", "proud of there effort"); not those that
// make a phrase with "there" ("in there", "from there", "up there"), nor
// "for" and "like", which also open a clause ("for it's cold").
constexpr std::u16string_view kPrepositions[] = {u"of", u"with", u"on", u"at", u"by", u"into", u"onto",
                                                 u"about", u"to", u"towards", u"toward"};
constexpr std::u16string_view kPrepositionsContraction[] = {u"of", u"with", u"on", u"at", u"by", u"into",
                                                            u"from", u"in", u"under", u"about", u"onto"};
// The forms of "be" before an adjective ("is too late").
constexpr std::u16string_view kEtre[] = {
    u"is",     u"are",    u"was",    u"were",   u"be",      u"been",    u"being",  u"am",     u"isn't",
    u"aren't", u"wasn't", u"weren't", u"it's",  u"that's",  u"he's",    u"she's",  u"i'm",    u"you're",
    u"we're",  u"they're", u"there's", u"what's", u"seems", u"seemed",  u"looks",  u"looked", u"feel",
    u"feels",  u"felt",   u"got",    u"gets",   u"get",     u"became",  u"become", u"far",    u"much"};
constexpr std::u16string_view kEtreConjugue[] = {u"is",     u"are",    u"was",    u"were",    u"isn't",
                                                 u"aren't", u"wasn't", u"weren't", u"am"};
// The verbs before the "to" of an infinitive ("want to go").
constexpr std::u16string_view kAvantInfinitif[] = {
    u"want", u"wants", u"wanted", u"need", u"needs", u"needed", u"going", u"have", u"has", u"had", u"used",
    u"try",  u"tried", u"tries",  u"like", u"likes", u"liked",  u"decided", u"able", u"hope", u"hoped",
    u"plan", u"plans", u"planned", u"forgot", u"promised", u"learn", u"learned", u"began", u"begin"};
// The words after which a verb is in its base form: "to", the modals, "do".
constexpr std::u16string_view kAvantBase[] = {
    u"to",     u"will",     u"would",   u"could",    u"can",       u"should",  u"might",   u"may",
    u"must",   u"shall",    u"won't",   u"wouldn't", u"couldn't",  u"can't",   u"cannot",  u"shouldn't",
    u"mustn't", u"don't",   u"doesn't", u"didn't",   u"not",       u"never"};
// What one loses ("lose weight", "lose track").
constexpr std::u16string_view kPerdus[] = {u"weight", u"track", u"sleep", u"touch", u"interest", u"control",
                                           u"money",  u"time",  u"patience", u"hope", u"everything", u"face",
                                           u"sight",  u"heart", u"focus"};
// The question words and verbs after "whose" that only "who's" takes.
constexpr std::u16string_view kApresWhos[] = {u"going", u"been", u"the", u"a", u"an", u"not", u"coming", u"there"};

constexpr std::u16string_view kExplicationIts =
    u"\u201CIt\u2019s\u201D is \u201Cit is\u201D or \u201Cit has\u201D; \u201Cits\u201D is the possessive "
    u"(\u201Cits roof\u201D).";
constexpr std::u16string_view kExplicationYour =
    u"\u201CYou\u2019re\u201D is \u201Cyou are\u201D; \u201Cyour\u201D is the possessive (\u201Cyour keys\u201D).";
constexpr std::u16string_view kExplicationThere =
    u"\u201CThere\u201D says that something is or where (\u201Cthere is\u201D); \u201Ctheir\u201D is the "
    u"possessive (\u201Ctheir car\u201D); \u201Cthey\u2019re\u201D is \u201Cthey are\u201D.";
constexpr std::u16string_view kExplicationThan =
    u"\u201CThan\u201D introduces the second term of a comparison (\u201Cmore than\u201D); \u201Cthen\u201D "
    u"says when (\u201Cand then\u201D).";
constexpr std::u16string_view kExplicationToo =
    u"\u201CToo\u201D means \u201Cexcessively\u201D or \u201Calso\u201D (\u201Ctoo late\u201D); \u201Cto\u201D is "
    u"the preposition and the mark of the infinitive (\u201Cto the store\u201D, \u201Cto go\u201D).";
constexpr std::u16string_view kExplicationLose =
    u"\u201CLose\u201D is the verb (\u201Cto lose a key\u201D); \u201Cloose\u201D is the adjective, the opposite "
    u"of tight (\u201Ca loose screw\u201D).";
constexpr std::u16string_view kExplicationAffect =
    u"\u201CAffect\u201D is usually the verb (\u201Cit will affect us\u201D); \u201Ceffect\u201D the noun "
    u"(\u201Can effect on\u201D).";
constexpr std::u16string_view kExplicationWhose =
    u"\u201CWho\u2019s\u201D is \u201Cwho is\u201D or \u201Cwho has\u201D; \u201Cwhose\u201D is the possessive "
    u"(\u201Cwhose coat\u201D).";

std::u16string Cle(std::u16string_view mot)
{
    std::u16string r = Minuscules(mot);
    std::replace(r.begin(), r.end(), u'\u2019', u'\'');
    return r;
}

bool EstVerbe(Lecture const &l)
{
    return l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire;
}

class Confusions {
public:
    Confusions(ContexteRegles const &contexte, std::vector<Detection> &detections)
        : c(contexte), sortie(detections), code(contexte.phrase.DonneTexteOrigAnalyse().Prete())
    {
        cles.reserve(c.mots.size());
        for (analyseur::MotSegment const &m : c.mots)
            cles.push_back(Cle(m.texte));
    }

    void Detecte()
    {
        for (std::size_t i = 0; i < c.mots.size(); ++i) {
            if (Inconnu(i) || Sigle(c.mots[i].texte))
                continue;
            std::u16string const &m = cles[i];
            if (m == u"its")
                Its(i);
            else if (m == u"it's" || m == u"you're" || m == u"they're" || m == u"who's")
                Contraction(i);
            else if (m == u"your")
                Your(i);
            else if (m == u"their")
                Their(i);
            else if (m == u"there")
                There(i);
            else if (m == u"then")
                Then(i);
            else if (m == u"than")
                Than(i);
            else if (m == u"to")
                To(i);
            else if (m == u"too")
                Too(i);
            else if (m == u"loose")
                Loose(i);
            else if (m == u"lose")
                Lose(i);
            else if (m == u"effect")
                Effect(i);
            else if (m == u"affect")
                Affect(i);
            else if (m == u"whose")
                Whose(i);
        }
    }

private:
    bool Inconnu(std::size_t i) const { return i < c.inconnus.size() && c.inconnus[i]; }
    // A word in capitals is a title's or an acronym's.
    static bool Sigle(std::u16string const &mot)
    {
        return mot.size() >= 2 &&
               std::all_of(mot.begin(), mot.end(), [](char16_t ch) { return !UniCaractere::EstMinuscule(ch); });
    }

    // Word b follows word a with blanks only between, a owning no full stop.
    bool Suit(std::size_t a, std::size_t b) const
    {
        return b < c.mots.size() && !c.mots[a].pointFinal && SeSuivent(c.phrase, c.mots[a], c.mots[b]);
    }
    // Word i + 1 follows word i and is in the table.
    bool Avant(std::size_t i, Table table) const { return Suit(i, i + 1) && EstDansTable(table, cles[i + 1]); }
    bool AvantMot(std::size_t i, std::u16string_view mot) const { return Suit(i, i + 1) && cles[i + 1] == mot; }
    // Word i - 1 comes right before word i and is in the table.
    bool Apres(std::size_t i, Table table) const
    {
        return i > 0 && Suit(i - 1, i) && EstDansTable(table, cles[i - 1]);
    }
    // Word i ends the sentence or its clause: the last word, or a sign after it.
    bool Finit(std::size_t i) const { return i + 1 >= c.mots.size() || !Suit(i, i + 1); }

    // The readings of word i, a known word in small letters.
    std::vector<Lecture> const &Lectures(std::size_t i) const
    {
        lectures.clear();
        if (i >= c.mots.size() || Inconnu(i))
            return lectures;
        std::u16string const &texte = c.mots[i].texte;
        if (texte.empty() || !UniCaractere::EstMinuscule(texte.front()))
            return lectures;
        LisLectures(c, i, lectures);
        return lectures;
    }

    template <typename Condition>
    bool Toutes(std::size_t i, Condition condition) const
    {
        std::vector<Lecture> const &l = Lectures(i);
        return !l.empty() && std::all_of(l.begin(), l.end(), condition);
    }

    // Nothing but a noun.
    bool NomSeul(std::size_t i) const
    {
        return Toutes(i, [](Lecture const &l) { return l.categorie == Categorie::Nom; });
    }
    // Nothing but a finite verb, and never a participle ("runs", "broke",
    // not "made"); a finite form of "be" whatever else the lexicon reads in
    // it ("was" is also the plural of "wa").
    bool VerbeFiniSeul(std::size_t i) const
    {
        auto const fini = [](Lecture const &l) {
            return EstVerbe(l) && (l.traits & (t::kIndicatifPresent | t::kPasseSimple)) != 0 &&
                   (l.traits & (t::kParticipePasse | t::kInfinitif | t::kImperatif)) == 0;
        };
        std::vector<Lecture> const &l = Lectures(i);
        if (std::any_of(l.begin(), l.end(), [&fini](Lecture const &x) { return fini(x) && x.lemme == u"be"; }))
            return true;
        return !l.empty() && std::all_of(l.begin(), l.end(), fini);
    }
    // A noun among the readings, and no adjective ("roof", "keys"; not
    // "cold").
    bool PeutEtreNom(std::size_t i) const
    {
        std::vector<Lecture> const &l = Lectures(i);
        return NomPossible(l) && std::none_of(l.begin(), l.end(), [](Lecture const &x) {
                   return x.categorie == Categorie::Adjectif ||
                          (EstVerbe(x) && (x.traits & (t::kParticipePresent | t::kParticipePasse)) != 0);
               });
    }
    // A noun among the readings, and no adverb nor auxiliary: "now" (also
    // a noun) and "is" (also the plural of "i") are not.
    static bool NomPossible(std::vector<Lecture> const &l)
    {
        return std::any_of(l.begin(), l.end(), [](Lecture const &x) { return x.categorie == Categorie::Nom; }) &&
               std::none_of(l.begin(), l.end(), [](Lecture const &x) {
                   return x.categorie == Categorie::Adverbe || x.categorie == Categorie::Auxiliaire ||
                          x.lemme == u"be";
               });
    }
    bool NomApresPreposition(std::size_t i) const { return NomPossible(Lectures(i)); }
    // A finite form of "be" ("was", "is", "are").
    bool EtreFini(std::size_t i) const
    {
        std::vector<Lecture> const &l = Lectures(i);
        return std::any_of(l.begin(), l.end(), [](Lecture const &x) {
            return EstVerbe(x) && x.lemme == u"be" && (x.traits & (t::kIndicatifPresent | t::kPasseSimple)) != 0;
        });
    }
    // Nothing but the -ing form of a verb ("raining").
    bool ParticipePresentSeul(std::size_t i) const
    {
        return Toutes(i, [](Lecture const &l) { return EstVerbe(l) && (l.traits & t::kParticipePresent) != 0; });
    }
    // The -ing form of a verb, perhaps an adjective, never a noun ("raining",
    // "amazing"; not "training").
    bool ParticipePresentSansNom(std::size_t i) const
    {
        std::vector<Lecture> const &l = Lectures(i);
        return std::any_of(l.begin(), l.end(),
                           [](Lecture const &x) { return EstVerbe(x) && (x.traits & t::kParticipePresent) != 0; }) &&
               std::none_of(l.begin(), l.end(), [](Lecture const &x) { return x.categorie == Categorie::Nom; }) &&
               std::all_of(l.begin(), l.end(), [](Lecture const &x) {
                   return EstVerbe(x) || x.categorie == Categorie::Adjectif;
               });
    }
    // A known word that can be neither a noun nor an adjective ("again",
    // "a", "outside").
    bool NiNomNiAdjectif(std::size_t i) const
    {
        std::vector<Lecture> const &l = Lectures(i);
        return !l.empty() && std::none_of(l.begin(), l.end(), [](Lecture const &x) {
            return x.categorie == Categorie::Nom || x.categorie == Categorie::Adjectif ||
                   x.categorie == Categorie::NomPropre;
        });
    }
    // A base form among the verb's readings ("go", "stay").
    bool AInfinitif(std::size_t i) const
    {
        std::vector<Lecture> const &l = Lectures(i);
        return std::any_of(l.begin(), l.end(),
                           [](Lecture const &x) { return EstVerbe(x) && (x.traits & t::kInfinitif) != 0; });
    }
    // An adjective or an adverb only, an adjective among them ("late", "hot").
    bool AdjectifSeul(std::size_t i) const
    {
        std::vector<Lecture> const &l = Lectures(i);
        return !l.empty() &&
               std::all_of(l.begin(), l.end(),
                           [](Lecture const &x) {
                               return x.categorie == Categorie::Adjectif || x.categorie == Categorie::Adverbe;
                           }) &&
               std::any_of(l.begin(), l.end(), [](Lecture const &x) { return x.categorie == Categorie::Adjectif; });
    }
    bool Comparatif(std::size_t i) const
    {
        if (EstDansTable(kComparatifs, cles[i]))
            return true;
        std::vector<Lecture> const &l = Lectures(i);
        return std::any_of(l.begin(), l.end(), [](Lecture const &x) { return (x.traits & t::kComparatif) != 0; });
    }

    void Signale(std::size_t i, std::u16string_view juste, std::u16string_view explication)
    {
        // A command or a path quoted in the text.
        if (code.Present())
            return;
        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeConfusion, c.mots[i],
                                         CommeEcrit(c.mots[i].texte, std::u16string(juste)), explication));
    }

    // "its a", "its not", "its been", "its raining": only "it is" or "it
    // has" goes there. An -ing word that may be an adjective needs no noun
    // after it ("its raining again", not "its amazing view").
    void Its(std::size_t i)
    {
        if (!Suit(i, i + 1))
            return;
        bool const participe = ParticipePresentSeul(i + 1) ||
                               (ParticipePresentSansNom(i + 1) && (Finit(i + 1) || NiNomNiAdjectif(i + 2)));
        if (EstDansTable(kArticles, cles[i + 1]) || cles[i + 1] == u"not" || cles[i + 1] == u"been" || participe)
            Signale(i, u"it's", kExplicationIts);
    }

    // "it's own", and a contraction before a noun and its verb: "it's roof
    // was damaged", "they're car broke down", "the boy who's bike was
    // stolen". No "it is" takes a bare noun then a verb.
    void Contraction(std::size_t i)
    {
        std::u16string_view const possessif = cles[i] == u"it's"      ? u"its"
                                              : cles[i] == u"you're"  ? u"your"
                                              : cles[i] == u"they're" ? u"their"
                                                                       : u"whose";
        std::u16string_view const explication = cles[i] == u"it's"      ? kExplicationIts
                                                : cles[i] == u"you're"  ? kExplicationYour
                                                : cles[i] == u"they're" ? kExplicationThere
                                                                         : kExplicationWhose;
        if (AvantMot(i, u"own") && cles[i] != u"who's") {
            Signale(i, possessif, explication);
            return;
        }
        if (!Suit(i, i + 1))
            return;
        // Its noun then its verb: "it's roof was damaged"; a form of "be"
        // after a word that may be a noun settles it ("you're keys are").
        if (Suit(i + 1, i + 2) && ((NomSeul(i + 1) && VerbeFiniSeul(i + 2)) || (PeutEtreNom(i + 1) && EtreFini(i + 2)))) {
            Signale(i, possessif, explication);
            return;
        }
        // After a preposition, a noun: "on it's side", "with you're keys".
        if (cles[i] != u"who's" && Apres(i, kPrepositionsContraction) && NomApresPreposition(i + 1)) {
            Signale(i, possessif, explication);
            return;
        }
        // "who's idea it was", "who's coat this is".
        constexpr std::u16string_view kDemonstratifs[] = {u"it", u"this", u"that", u"these", u"those"};
        if (cles[i] == u"who's" && PeutEtreNom(i + 1) && Avant(i + 1, kDemonstratifs) && Suit(i + 2, i + 3) &&
            EtreFini(i + 3))
            Signale(i, possessif, explication);
    }

    // "your not", "your a genius", "your going to win", "Your welcome!",
    // "your welcome to stay".
    void Your(std::size_t i)
    {
        if (!Suit(i, i + 1))
            return;
        std::u16string const &apres = cles[i + 1];
        bool const faute =
            EstDansTable(kArticles, apres) || apres == u"not" ||
            (apres == u"going" && AvantMot(i + 1, u"to") && Suit(i + 2, i + 3) && AInfinitif(i + 3)) ||
            (apres == u"welcome" && ((i == 0 && Finit(i + 1)) ||
                                     (AvantMot(i + 1, u"to") && Suit(i + 2, i + 3) && AInfinitif(i + 3))));
        if (faute)
            Signale(i, u"you're", kExplicationYour);
    }

    // "their is", "their are": "there"; "over their.": "there"; "their
    // going to win": "they're".
    void Their(std::size_t i)
    {
        if (Avant(i, kEtreConjugue) || (i > 0 && Finit(i) && Suit(i - 1, i) && c.mots[i].pointFinal)) {
            Signale(i, u"there", kExplicationThere);
            return;
        }
        // "their going to win", "their planning a trip", "their too tired",
        // "their not here".
        bool const participe = Suit(i, i + 1) && Suit(i + 1, i + 2) && ParticipeAvantArticle(i + 1);
        if ((AvantMot(i, u"going") && AvantMot(i + 1, u"to") && Suit(i + 2, i + 3) && AInfinitif(i + 3)) ||
            participe || AvantMot(i, u"too") || AvantMot(i, u"not"))
            Signale(i, u"they're", kExplicationThere);
    }

    // An -ing form then an article: "planning a trip".
    bool ParticipeAvantArticle(std::size_t i) const
    {
        std::vector<Lecture> const &l = Lectures(i);
        return std::any_of(l.begin(), l.end(),
                           [](Lecture const &x) { return EstVerbe(x) && (x.traits & t::kParticipePresent) != 0; }) &&
               Avant(i, kArticles);
    }

    // "there own": "their own"; after a preposition, before a noun:
    // "proud of there effort", "next to there bed".
    void There(std::size_t i)
    {
        if (AvantMot(i, u"own") || (Apres(i, kPrepositions) && Suit(i, i + 1) && PeutEtreNom(i + 1)))
            Signale(i, u"their", kExplicationThere);
    }

    // "more then we hoped", "longer then the book".
    void Then(std::size_t i)
    {
        if (i > 0 && Suit(i - 1, i) && Comparatif(i - 1) && Avant(i, kApresThan))
            Signale(i, u"than", kExplicationThan);
    }

    // "and than we added", "back than", "Than we left.".
    void Than(std::size_t i)
    {
        bool const debut = i == 0 && Suit(i, i + 1) && Avant(i, kPronomsSujets);
        if (debut || (Apres(i, kAvantThen) && (Finit(i) || Avant(i, kApresThan))))
            Signale(i, u"then", kExplicationThan);
    }

    // "it's to late to call", "the soup is to hot.": "too".
    void To(std::size_t i)
    {
        if (!Apres(i, kEtre) || !Suit(i, i + 1))
            return;
        // "were to many people": no "to" of the infinitive before them.
        if (cles[i + 1] == u"much" || cles[i + 1] == u"many") {
            Signale(i, u"too", kExplicationToo);
            return;
        }
        // An adjective, then nothing, or the infinitive: "is to thick.",
        // "is to loose to hold" (a word that is also a verb only before
        // "to": "is to clean." is the infinitive).
        std::vector<Lecture> const &l = Lectures(i + 1);
        bool const adjectif =
            std::any_of(l.begin(), l.end(), [](Lecture const &x) { return x.categorie == Categorie::Adjectif; });
        bool const verbe = std::any_of(l.begin(), l.end(), [](Lecture const &x) { return EstVerbe(x); });
        bool const suite = AvantMot(i + 1, u"to") || AvantMot(i + 1, u"for");
        if (adjectif && ((Finit(i + 1) && !verbe) || suite))
            Signale(i, u"too", kExplicationToo);
    }

    // "went too the store", "want too go": "to".
    void Too(std::size_t i)
    {
        if (!Suit(i, i + 1))
            return;
        // "going too fast": a word that is also an adverb says how much.
        if (DeterminantSeul(cles[i + 1]) ||
            (Apres(i, kAvantInfinitif) && AInfinitif(i + 1) &&
             std::none_of(Lectures(i + 1).begin(), Lectures(i + 1).end(),
                          [](Lecture const &l) { return l.categorie == Categorie::Adverbe; })))
            Signale(i, u"to", kExplicationToo);
    }

    // "will loose the key", "don't loose weight": the verb "lose".
    void Loose(std::size_t i)
    {
        if (Apres(i, kAvantBase) && (Avant(i, kPerdus) || (Suit(i, i + 1) && DeterminantSeul(cles[i + 1]))))
            Signale(i, u"lose", kExplicationLose);
    }

    // "the knot was lose.": the adjective "loose".
    void Lose(std::size_t i)
    {
        if (Apres(i, kEtreConjugue) && (Finit(i) || AvantMot(i, u"and") || AvantMot(i, u"enough")))
            Signale(i, u"loose", kExplicationLose);
    }

    // "will effect everyone": the verb "affect" ("effect" as a verb, to
    // bring about, takes no person after it).
    void Effect(std::size_t i)
    {
        if (Apres(i, kAvantBase) && Avant(i, kPronomsObjets))
            Signale(i, u"affect", kExplicationAffect);
    }

    // "no affect on", "the affect on": the noun "effect".
    void Affect(std::size_t i)
    {
        constexpr std::u16string_view kAvantNom[] = {u"the", u"a", u"an", u"no", u"any", u"this", u"its",
                                                     u"their", u"his", u"her", u"our", u"your", u"my", u"little"};
        if (!AvantMot(i, u"on"))
            return;
        // One adjective may stand between: "a real affect on".
        std::vector<Lecture> const &avant = Lectures(i - 1);
        bool const adjectif =
            i > 1 && Suit(i - 1, i) && Apres(i - 1, kAvantNom) &&
            std::any_of(avant.begin(), avant.end(), [](Lecture const &x) { return x.categorie == Categorie::Adjectif; }) &&
            std::none_of(avant.begin(), avant.end(), [](Lecture const &x) { return EstVerbe(x); });
        if (Apres(i, kAvantNom) || adjectif)
            Signale(i, u"effect", kExplicationAffect);
    }

    // "Whose going to drive?", "whose the woman": "who's".
    void Whose(std::size_t i)
    {
        if (Avant(i, kApresWhos) || (Suit(i, i + 1) && ParticipePresentSeul(i + 1)))
            Signale(i, u"who's", kExplicationWhose);
    }

    ContexteRegles const &c;
    std::vector<Detection> &sortie;
    IndiceCode code;
    std::vector<std::u16string> cles;
    mutable std::vector<Lecture> lectures;
};

} // namespace

void DetecteConfusions(ContexteRegles const &contexte, std::vector<Detection> &detections)
{
    Confusions(contexte, detections).Detecte();
}

} // namespace regles::en
