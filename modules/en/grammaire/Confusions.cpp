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

using namespace std::string_view_literals;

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
// The verbs that open a clause after them ("I think it's time", "I hope
// you're ready"): a contraction there is no object of theirs.
constexpr std::u16string_view kVerbesDeclaratifs[] = {
    u"think", u"thinks", u"thought", u"know", u"knows", u"knew", u"say", u"says", u"said", u"hope", u"hoped",
    u"hopes", u"guess", u"believe", u"believed", u"feel", u"feels", u"felt", u"suppose", u"mean", u"means",
    u"meant", u"realize", u"realized", u"realise", u"realised", u"see", u"saw", u"seen", u"sees", u"bet",
    u"notice", u"noticed", u"wish", u"hear", u"heard", u"suspect", u"find", u"found", u"show", u"shows",
    u"showed", u"prove", u"proves", u"assume", u"swear", u"imagine", u"doubt", u"understand", u"remember",
    u"forget", u"admit", u"agree", u"decide", u"decided", u"expect", u"promise", u"fear", u"worry", u"figure",
    u"learn", u"read", u"claim", u"claims", u"argue", u"insist", u"reckon", u"gather", u"trust", u"tell",
    u"told", u"tells", u"check", u"ensure", u"make", u"let", u"sure", u"suggest", u"suggests", u"note",
    u"is", u"was", u"are", u"were", u"be", u"been", u"am",
};
// Words that are no possessive's noun: after them "there" stays the
// adverb ("went there days ago", "was there once").
constexpr std::u16string_view kApresThereAdverbe[] = {
    u"day",     u"days",  u"week",   u"weeks",   u"month",   u"months",   u"year",    u"years",  u"hour",
    u"hours",   u"minute", u"minutes", u"night", u"nights",  u"morning",  u"time",    u"times",  u"today",
    u"tonight", u"yesterday", u"tomorrow", u"once", u"twice", u"alone", u"together", u"first", u"early",
    u"late",    u"now",   u"then",   u"again",   u"lies",    u"stands",   u"comes",   u"goes",   u"remains",
    u"exists",  u"seems", u"appears", u"follows", u"arises", u"lived",   u"sat",     u"lay",
};
// The words after which "there" is the adverb or the subject, whatever
// follows ("over there children play", "is there water", "will there be").
constexpr std::u16string_view kAvantThereAdverbe[] = {
    u"over", u"in",  u"from", u"up",  u"down", u"out", u"here", u"under", u"back", u"and", u"or", u"right",
    u"just", u"get", u"got",  u"been", u"is",  u"are", u"was",  u"were",  u"be",   u"will", u"would",
    u"can",  u"could", u"should", u"might", u"may", u"must", u"shall", u"isn't", u"aren't", u"wasn't",
    u"weren't", u"near", u"through", u"along", u"across", u"around", u"inside", u"outside", u"not", u"if",
};
// The adjectives that do not stand for an attribute after a possessive
// ("your own", "its best", "their next", "your fill").
constexpr std::u16string_view kAdjectifsDePossessif[] = {u"own",  u"best", u"worst", u"next", u"last", u"first",
                                                         u"only", u"very", u"fill",  u"usual", u"all"};
// After an attribute, the words that show it ends the noun phrase: "your
// right about", "your able to", "Your lucky that".
constexpr std::u16string_view kApresAttribut[] = {u"about", u"that", u"to", u"for", u"with", u"of", u"enough",
                                                  u"now", u"again", u"too", u"when", u"if", u"at", u"in", u"as",
                                                  u"because", u"so", u"here", u"there"};
// The adverbs that may stand between "they're" and an -ing form ("Their
// still painting").
constexpr std::u16string_view kAdverbesDeProgressif[] = {u"still",   u"always", u"never",  u"already", u"just",
                                                         u"really",  u"probably", u"also", u"actually", u"finally",
                                                         u"currently", u"constantly"};
// The prepositions that no noun of a possessive may stand before ("waited
// their for an hour"): "there" goes there.
constexpr std::u16string_view kPrepositionsApresThere[] = {u"for", u"at", u"from", u"with", u"by", u"into",
                                                            u"since", u"during", u"until", u"without"};
// After "came", "work" and the like, "loose" says how ("came loose").
constexpr std::u16string_view kAvantLoose[] = {
    u"came", u"come", u"comes", u"coming", u"break", u"broke", u"broken", u"breaks", u"work", u"worked",
    u"works", u"working", u"shake", u"shook", u"cut", u"turn", u"turned", u"hang", u"hangs", u"hung", u"pull",
    u"pulled", u"tear", u"tore", u"torn", u"wriggle", u"wriggled", u"slip", u"slipped", u"shaken", u"set"};
// The determiners of the thing lost ("if we loose this game").
constexpr std::u16string_view kDeterminantsObjet[] = {u"the", u"a",   u"an",  u"my",   u"your",  u"his",
                                                      u"her", u"its", u"our", u"their", u"this", u"that",
                                                      u"these", u"those", u"some", u"all", u"any", u"every"};
// The things one effects, to bring them about ("effect a change", "effect
// their release"): after these "effect" is the verb as written.
constexpr std::u16string_view kEffetsProduits[] = {
    u"change",  u"changes",  u"transformation", u"reform",   u"reforms",  u"cure",    u"repair",  u"repairs",
    u"release", u"escape",   u"transfer",       u"rescue",   u"entry",    u"improvement", u"improvements",
    u"merger",  u"compromise", u"reconciliation", u"solution", u"recovery", u"settlement", u"arrest", u"sale",
    u"payment", u"payments", u"delivery",       u"withdrawal", u"turnaround", u"shift",  u"revolution",
    u"changeover", u"transition", u"conversion", u"restoration", u"closure", u"exchange", u"purchase"};
// Subject pronouns that may come before the verb "lose".
constexpr std::u16string_view kSujetsAvantVerbe[] = {u"i", u"you", u"we", u"they"};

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
            if (m == u"its"sv)
                Its(i);
            else if (m == u"it's"sv || m == u"you're"sv || m == u"they're"sv || m == u"who's"sv)
                Contraction(i);
            else if (m == u"your"sv)
                Your(i);
            else if (m == u"their"sv)
                Their(i);
            else if (m == u"there"sv)
                There(i);
            else if (m == u"then"sv)
                Then(i);
            else if (m == u"than"sv)
                Than(i);
            else if (m == u"to"sv)
                To(i);
            else if (m == u"too"sv)
                Too(i);
            else if (m == u"loose"sv)
                Loose(i);
            else if (m == u"lose"sv)
                Lose(i);
            else if (m == u"effect"sv)
                Effect(i);
            else if (m == u"affect"sv)
                Affect(i);
            else if (m == u"whose"sv)
                Whose(i);
            else if (m == u"more"sv || m == u"most"sv)
                Comparaison(i, m == u"more"sv);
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

    // The readings of the sentence's first word whatever its capital.
    std::vector<Lecture> const &LecturesEnTete(std::size_t i) const
    {
        lectures.clear();
        if (i < c.mots.size() && !Inconnu(i) && DebutDePhrase(c, c.mots[i]))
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
        if (std::any_of(l.begin(), l.end(), [&fini](Lecture const &x) { return fini(x) && x.lemme == u"be"sv; }))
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
    // A noun among the readings, and no adverb, auxiliary nor word of
    // grammar: "now" (also a noun), "is" (also the plural of "i") and "for"
    // are not.
    static bool NomPossible(std::vector<Lecture> const &l)
    {
        return std::any_of(l.begin(), l.end(), [](Lecture const &x) { return x.categorie == Categorie::Nom; }) &&
               std::none_of(l.begin(), l.end(), [](Lecture const &x) {
                   return x.categorie == Categorie::Adverbe || x.categorie == Categorie::Auxiliaire ||
                          x.categorie == Categorie::Preposition || x.categorie == Categorie::Conjonction ||
                          x.categorie == Categorie::Determinant || x.categorie == Categorie::Pronom ||
                          x.lemme == u"be"sv;
               });
    }
    bool NomApresPreposition(std::size_t i) const { return NomPossible(Lectures(i)); }
    // A finite form of "be" ("was", "is", "are").
    bool EtreFini(std::size_t i) const
    {
        std::vector<Lecture> const &l = Lectures(i);
        return std::any_of(l.begin(), l.end(), [](Lecture const &x) {
            return EstVerbe(x) && x.lemme == u"be"sv && (x.traits & (t::kIndicatifPresent | t::kPasseSimple)) != 0;
        });
    }
    // A simple past among the readings ("said", "parked").
    bool PasseSimple(std::size_t i) const
    {
        std::vector<Lecture> const &l = Lectures(i);
        return std::any_of(l.begin(), l.end(),
                           [](Lecture const &x) { return EstVerbe(x) && (x.traits & t::kPasseSimple) != 0; });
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
    // The -ing word at i qualifies a noun after it, perhaps through "and"
    // and another adjective: "its triggering event", "its existing and
    // future partitions".
    bool DevantUnNom(std::size_t i) const
    {
        auto const nominal = [this](std::size_t k) { return Suit(k - 1, k) && !Lectures(k).empty() && !NiNomNiAdjectif(k); };
        if (!Suit(i, i + 1))
            return false;
        if ((cles[i + 1] == u"and"sv || cles[i + 1] == u"or"sv) && i + 2 < cles.size())
            return nominal(i + 2);
        return nominal(i + 1);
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

    // A word that may be a verb taking an object ("licks", "leave", "did"),
    // not "be", a modal, nor a verb that opens a clause after it ("think").
    bool VerbeAvecObjet(std::size_t i) const
    {
        if (EstDansTable(kVerbesDeclaratifs, cles[i]) || EstModal(cles[i]))
            return false;
        if (cles[i] == u"did"sv || cles[i] == u"does"sv || cles[i] == u"do"sv)
            return true;
        // The sentence's first word, a capital its only sign ("Finish
        // you're homework").
        std::vector<Lecture> const &l = i == 0 ? LecturesEnTete(i) : Lectures(i);
        return std::any_of(l.begin(), l.end(), [](Lecture const &x) {
            return EstVerbe(x) && x.lemme != u"be"sv &&
                   (x.traits & (t::kIndicatifPresent | t::kPasseSimple | t::kInfinitif | t::kImperatif)) != 0;
        });
    }
    // An adjective that may be an attribute and no noun ("lucky", "tired",
    // "ready"; not "cold", also a noun, nor "own").
    bool AttributSansNom(std::size_t i) const
    {
        if (EstDansTable(kAdjectifsDePossessif, cles[i]))
            return false;
        std::vector<Lecture> const &l = Lectures(i);
        return std::any_of(l.begin(), l.end(), [](Lecture const &x) { return x.categorie == Categorie::Adjectif; }) &&
               std::all_of(l.begin(), l.end(), [](Lecture const &x) {
                   return x.categorie == Categorie::Adjectif || x.categorie == Categorie::Adverbe ||
                          (EstVerbe(x) && (x.traits & (t::kParticipePasse | t::kPasseSimple)) != 0);
               }) &&
               std::none_of(l.begin(), l.end(), [](Lecture const &x) {
                   return (x.traits & (t::kSuperlatif | t::kComparatif)) != 0;
               });
    }
    // After a possessive, word i is an attribute that ends its phrase ("your
    // lucky that", "If your tired,", "your right about"): no possessive goes
    // there, whose noun is missing.
    bool AttributApresPossessif(std::size_t i) const
    {
        if (!Suit(i, i + 1))
            return false;
        std::size_t const a = i + 1;
        bool const finit = Finit(a) || Avant(a, kApresAttribut);
        if (cles[a] == u"right"sv || cles[a] == u"wrong"sv)
            return Finit(a) || AvantMot(a, u"about"sv) || AvantMot(a, u"again"sv);
        return finit && AttributSansNom(a);
    }
    // From word k, at most two adjectives then a word that may be a noun
    // ("it's best painting", "you're new car"): the noun's index, or 0.
    std::size_t NomApresAdjectifs(std::size_t k) const
    {
        for (std::size_t n = 0; n < 3 && k < c.mots.size(); ++n, ++k) {
            if (PeutEtreNom(k))
                return k;
            std::vector<Lecture> const &l = Lectures(k);
            bool const adjectif = !l.empty() && std::any_of(l.begin(), l.end(), [](Lecture const &x) {
                return x.categorie == Categorie::Adjectif;
            }) && std::none_of(l.begin(), l.end(), [](Lecture const &x) { return EstVerbe(x); });
            if (!adjectif || !Suit(k, k + 1))
                return 0;
        }
        return 0;
    }

    // "more taller than", "the most smartest": the adjective is already a
    // comparative or a superlative, and "more" or "most" goes with the
    // blanks before it. "more older people" counts people: "more" is only
    // one too many before "than" or a sign, "most" after "the".
    void Comparaison(std::size_t i, bool plus)
    {
        uint32_t const degre = plus ? t::kComparatif : t::kSuperlatif;
        if (!Suit(i, i + 1) ||
            !Toutes(i + 1, [degre](Lecture const &l) {
                return l.categorie == Categorie::Adjectif && (l.traits & degre) != 0;
            }))
            return;
        if (plus ? !(Finit(i + 1) || AvantMot(i + 1, u"than"sv)) : !(i > 0 && Suit(i - 1, i) && cles[i - 1] == u"the"sv))
            return;
        if (code.Present())
            return;
        Detection d = DetectionSurMot(eGenreRegle::Grammaire, kCodeConfusion, c.mots[i], {},
                                      plus ? u"The adjective is already a comparative: \u201Cmore\u201D is one "
                                             u"too many (\u201Ctaller\u201D, not \u201Cmore taller\u201D)."
                                           : u"The adjective is already a superlative: \u201Cmost\u201D is one "
                                             u"too many (\u201Cthe smartest\u201D, not \u201Cthe most smartest\u201D).");
        d.espacement.corrigeEspacesPrec = true;
        d.espacement.nbBlancsPrec = 0;
        d.espacement.typeEspacePrec = 0;
        sortie.push_back(std::move(d));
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
        bool const participe = (ParticipePresentSeul(i + 1) ||
                                (ParticipePresentSansNom(i + 1) && (Finit(i + 1) || NiNomNiAdjectif(i + 2)))) &&
                               !DevantUnNom(i + 1);
        // "its too late", "and its final.": no noun of "its" is there.
        // "Its going to rain": "going" is also a noun, not before "to" and
        // a verb.
        bool const futur = cles[i + 1] == u"going"sv && AvantMot(i + 1, u"to"sv) && Suit(i + 2, i + 3) && AInfinitif(i + 3);
        if (EstDansTable(kArticles, cles[i + 1]) || cles[i + 1] == u"not"sv || cles[i + 1] == u"been"sv || participe ||
            cles[i + 1] == u"too"sv || futur || AttributApresPossessif(i))
            Signale(i, u"it's", kExplicationIts);
    }

    // "it's own", and a contraction before a noun and its verb: "it's roof
    // was damaged", "they're car broke down", "the boy who's bike was
    // stolen". No "it is" takes a bare noun then a verb.
    void Contraction(std::size_t i)
    {
        std::u16string_view const possessif = cles[i] == u"it's"sv      ? u"its"
                                              : cles[i] == u"you're"sv  ? u"your"
                                              : cles[i] == u"they're"sv ? u"their"
                                                                       : u"whose";
        std::u16string_view const explication = cles[i] == u"it's"sv      ? kExplicationIts
                                                : cles[i] == u"you're"sv  ? kExplicationYour
                                                : cles[i] == u"they're"sv ? kExplicationThere
                                                                         : kExplicationWhose;
        if (AvantMot(i, u"own"sv) && cles[i] != u"who's"sv) {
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
        // The object of a verb, a noun perhaps after adjectives: "licks it's
        // paws", "leave you're bags", "opened it's new library", "Did you're
        // cousin". No "it is" goes there ("I think it's time" has a verb that
        // opens a clause).
        if (cles[i] != u"who's"sv && i > 0 && Suit(i - 1, i) && VerbeAvecObjet(i - 1) &&
            NomApresAdjectifs(i + 1) != 0) {
            Signale(i, possessif, explication);
            return;
        }
        // At the head of the sentence, a noun then a past: "You're sister
        // said", "You're neighbor parked".
        if (cles[i] != u"it's"sv && cles[i] != u"who's"sv && i == 0 && PeutEtreNom(i + 1) && Suit(i + 1, i + 2) &&
            PasseSimple(i + 2)) {
            Signale(i, possessif, explication);
            return;
        }
        // "a woman who's son plays", "the author who's book we read": after a
        // noun, a noun then a verb or a pronoun.
        if (cles[i] == u"who's"sv && i > 0 && Suit(i - 1, i) && PeutEtreNom(i - 1) && Suit(i + 1, i + 2) &&
            ((PeutEtreNom(i + 1) && EstDansTable(kPronomsSujets, cles[i + 2])) ||
             (NomSeul(i + 1) && (VerbeAvecObjet(i + 2) || EtreFini(i + 2)) && cles[i + 2] != u"of"sv))) {
            Signale(i, possessif, explication);
            return;
        }
        // After a preposition, a noun: "on it's side", "with you're keys".
        if (cles[i] != u"who's"sv && Apres(i, kPrepositionsContraction) && NomApresPreposition(i + 1)) {
            Signale(i, possessif, explication);
            return;
        }
        // "who's idea it was", "who's coat this is".
        constexpr std::u16string_view kDemonstratifs[] = {u"it", u"this", u"that", u"these", u"those"};
        if (cles[i] == u"who's"sv && PeutEtreNom(i + 1) && Avant(i + 1, kDemonstratifs) && Suit(i + 2, i + 3) &&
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
            EstDansTable(kArticles, apres) || apres == u"not"sv ||
            (apres == u"going"sv && AvantMot(i + 1, u"to"sv) && Suit(i + 2, i + 3) && AInfinitif(i + 3)) ||
            (apres == u"welcome"sv && ((i == 0 && Finit(i + 1)) ||
                                     (AvantMot(i + 1, u"to"sv) && Suit(i + 2, i + 3) && AInfinitif(i + 3)))) ||
            (apres != u"welcome"sv && AttributApresPossessif(i));
        if (faute)
            Signale(i, u"you're", kExplicationYour);
    }

    // "their is", "their are": "there"; "over their.": "there"; "their
    // going to win": "they're".
    void Their(std::size_t i)
    {
        if (Avant(i, kEtreConjugue) || (i > 0 && Finit(i) && Suit(i - 1, i) && c.mots[i].pointFinal) ||
            Avant(i, kPrepositionsApresThere)) {
            Signale(i, u"there", kExplicationThere);
            return;
        }
        // "their going to win", "their planning a trip", "their too tired",
        // "their not here".
        bool const participe = Suit(i, i + 1) && Suit(i + 1, i + 2) && ParticipeAvantArticle(i + 1);
        // "Their still painting the kitchen": an adverb, then the -ing form
        // before its object.
        bool const adverbe = Avant(i, kAdverbesDeProgressif) && Suit(i + 1, i + 2) && Suit(i + 2, i + 3) &&
                             ParticipeAvantObjet(i + 2);
        if ((AvantMot(i, u"going"sv) && AvantMot(i + 1, u"to"sv) && Suit(i + 2, i + 3) && AInfinitif(i + 3)) ||
            participe || adverbe || AvantMot(i, u"too"sv) || AvantMot(i, u"not"sv) || AttributApresPossessif(i))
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

    // An -ing form then a determiner: "painting the kitchen".
    bool ParticipeAvantObjet(std::size_t i) const
    {
        std::vector<Lecture> const &l = Lectures(i);
        return std::any_of(l.begin(), l.end(),
                           [](Lecture const &x) { return EstVerbe(x) && (x.traits & t::kParticipePresent) != 0; }) &&
               Avant(i, kDeterminantsObjet);
    }

    // "there own": "their own"; after a preposition, before a noun:
    // "proud of there effort", "next to there bed".
    void There(std::size_t i)
    {
        if (AvantMot(i, u"own"sv) || (Apres(i, kPrepositions) && Suit(i, i + 1) && PeutEtreNom(i + 1))) {
            Signale(i, u"their", kExplicationThere);
            return;
        }
        // "left there umbrellas", "while there parents talk", "There garden
        // is": a word that is nothing but a noun is owned. Not after "is",
        // "over", "in" and the like ("is there water"), nor before a word of
        // time ("went there days ago").
        // A word that may also be a verb is the noun after a verb that takes
        // an object ("washed there hands") or before a finite verb ("There
        // garden is").
        // "you will find there information": after a verb of finding or
        // seeing, "there" is where.
        if (!Suit(i, i + 1) || EstDansTable(kApresThereAdverbe, cles[i + 1]) || NombreIncertain(cles[i + 1]) ||
            (i > 0 && Suit(i - 1, i) &&
             (EstDansTable(kAvantThereAdverbe, cles[i - 1]) || EstDansTable(kVerbesDeclaratifs, cles[i - 1]))))
            return;
        bool const apresVerbe = i > 0 && Suit(i - 1, i) && VerbeAvecObjet(i - 1) && PeutEtreNom(i + 1);
        // At the head of the sentence, a past as well ("There dog barked").
        bool const avantVerbe = PeutEtreNom(i + 1) && Suit(i + 1, i + 2) &&
                                (EtreFini(i + 2) || VerbeFiniSeul(i + 2) || (i == 0 && PasseSimple(i + 2)));
        if (NomSeul(i + 1) || apresVerbe || avantVerbe)
            Signale(i, u"their", kExplicationThere);
    }

    // "more then we hoped", "longer then the book".
    void Then(std::size_t i)
    {
        // "would rather walk then drive": two verbs compared.
        if (i > 1 && Suit(i - 2, i - 1) && Suit(i - 1, i) && cles[i - 2] == u"rather"sv && AInfinitif(i - 1) &&
            Suit(i, i + 1) && AInfinitif(i + 1)) {
            Signale(i, u"than", kExplicationThan);
            return;
        }
        if (i == 0 || !Suit(i - 1, i) || !Avant(i, kApresThan))
            return;
        // The comparative right before, or before a noun or an adjective of
        // its own ("more water then these", "more comfortable then that").
        if (Comparatif(i - 1) ||
            (i > 1 && Suit(i - 2, i - 1) && (cles[i - 2] == u"more"sv || cles[i - 2] == u"less"sv || cles[i - 2] == u"fewer"sv) &&
             (PeutEtreNom(i - 1) || AttributSansNom(i - 1))))
            Signale(i, u"than", kExplicationThan);
    }

    // "and than we added", "back than", "Than we left.".
    void Than(std::size_t i)
    {
        bool const debut = i == 0 && Suit(i, i + 1) && Avant(i, kPronomsSujets);
        // "and than put it away": a verb after "and than".
        bool const verbe = Apres(i, kAvantThen) && cles[i - 1] == u"and"sv && Suit(i, i + 1) &&
                           !EstDansTable(kApresThan, cles[i + 1]) && PasseSimple(i + 1) && !AttributSansNom(i + 1) &&
                           std::none_of(Lectures(i + 1).begin(), Lectures(i + 1).end(),
                                        [](Lecture const &l) { return l.categorie == Categorie::Adjectif; });
        // "We cleaned the kitchen, than we sat": after a sign, a subject,
        // with no comparative in the words before.
        bool apresSigne = i > 0 && !Suit(i - 1, i) && Avant(i, kPronomsSujets);
        for (std::size_t k = i; apresSigne && k-- > 0 && k + 6 > i;)
            if (Comparatif(k) || cles[k] == u"as"sv || cles[k] == u"so"sv)
                apresSigne = false;
        if (debut || verbe || apresSigne || (Apres(i, kAvantThen) && (Finit(i) || Avant(i, kApresThan))))
            Signale(i, u"then", kExplicationThan);
    }

    // "it's to late to call", "the soup is to hot.": "too".
    void To(std::size_t i)
    {
        if (!Apres(i, kEtre) || !Suit(i, i + 1))
            return;
        // "were to many people": no "to" of the infinitive before them.
        if (cles[i + 1] == u"much"sv || cles[i + 1] == u"many"sv) {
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
        bool const suite = AvantMot(i + 1, u"to"sv) || AvantMot(i + 1, u"for"sv);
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
        // "If you loose the key", "if we loose this game": after a subject,
        // before what is lost.
        bool const apresSujet = Apres(i, kSujetsAvantVerbe) && Avant(i, kDeterminantsObjet);
        if ((Apres(i, kAvantBase) && (Avant(i, kPerdus) || (Suit(i, i + 1) && DeterminantSeul(cles[i + 1])))) ||
            apresSujet)
            Signale(i, u"lose", kExplicationLose);
    }

    // "the knot was lose.": the adjective "loose".
    void Lose(std::size_t i)
    {
        bool const attribut = Finit(i) || AvantMot(i, u"and"sv) || AvantMot(i, u"enough"sv);
        // "came lose during the storm", "a lose board": how it came, or
        // before a noun.
        bool const apresVenir = Apres(i, kAvantLoose) && (attribut || NiNomNiAdjectif(i + 1));
        bool const avantNom = Apres(i, kArticles) && Suit(i, i + 1) && NomApresAdjectifs(i + 1) != 0;
        if ((Apres(i, kEtreConjugue) && attribut) || apresVenir || avantNom)
            Signale(i, u"loose", kExplicationLose);
    }

    // "will effect everyone": the verb "affect" ("effect" as a verb, to
    // bring about, takes no person after it).
    void Effect(std::size_t i)
    {
        if (!Apres(i, kAvantBase))
            return;
        constexpr std::u16string_view kQuestions[] = {u"how", u"whether", u"what", u"everything", u"anything"};
        // "can effect the battery", "will not effect our plans": a thing
        // not among those one brings about ("effect a change").
        constexpr std::u16string_view kDeterminantsDefinis[] = {u"the", u"our", u"their", u"my", u"your",
                                                                u"his", u"her", u"its", u"this", u"these", u"those"};
        std::size_t const nom = Avant(i, kDeterminantsDefinis) && Suit(i + 1, i + 2) ? NomApresAdjectifs(i + 2)
                                : Suit(i, i + 1) && NomSeul(i + 1)                   ? i + 1
                                                                                      : 0;
        bool const chose = nom != 0 && !EstDansTable(kEffetsProduits, cles[nom]);
        if (Avant(i, kPronomsObjets) || Avant(i, kQuestions) || chose)
            Signale(i, u"affect", kExplicationAffect);
    }

    // "no affect on", "the affect on": the noun "effect".
    void Affect(std::size_t i)
    {
        constexpr std::u16string_view kAvantNom[] = {u"the", u"a", u"an", u"no", u"any", u"this", u"its",
                                                     u"their", u"his", u"her", u"our", u"your", u"my", u"little"};
        // "What affect will this have?": the noun before a question's verb.
        constexpr std::u16string_view kAuxQuestion[] = {u"will", u"would", u"does", u"did", u"do", u"can",
                                                        u"could", u"has", u"had", u"might"};
        if (i > 0 && cles[i - 1] == u"what"sv && Suit(i - 1, i) && Avant(i, kAuxQuestion)) {
            Signale(i, u"effect", kExplicationAffect);
            return;
        }
        // "The affect of the medicine": the noun before "of".
        if (i > 0 && AvantMot(i, u"of"sv) && Apres(i, kArticles) && cles[i - 1] == u"the"sv) {
            Signale(i, u"effect", kExplicationAffect);
            return;
        }
        if (!AvantMot(i, u"on"sv))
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
        // "Tell me whose ready": an attribute with no noun after it.
        bool const attribut = Suit(i, i + 1) && (Finit(i + 1) || Avant(i + 1, kApresAttribut)) && AttributSansNom(i + 1);
        if (Avant(i, kApresWhos) || (Suit(i, i + 1) && ParticipePresentSeul(i + 1)) || attribut)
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
