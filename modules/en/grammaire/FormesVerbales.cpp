// The verb's form after a modal or an auxiliary: "could of" for "could
// have", a past after "do" or a modal ("did went", "can went", "did you
// saw"), a past after the "to" of the infinitive ("to went").

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/lexique/TraitsLexique.h"
#include "modules/en/regles/ReglesEN.h"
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

// The modal verbs whose perfect is written "of" by ear ("could've").
constexpr std::u16string_view kModauxParfait[] = {
    u"could", u"should", u"would", u"must", u"might", u"may", u"couldn't", u"shouldn't", u"wouldn't", u"mustn't",
    u"mightn't",
};
// "do" as the auxiliary; "do" and "does" are also nouns ("a do", "the
// does"), which the word before settles.
constexpr std::u16string_view kFaire[] = {u"do", u"does", u"did", u"don't", u"doesn't", u"didn't"};
// The modals that are also nouns or names ("his will", "a can", "in May",
// "with all his might", "a must"): a modal only after a subject pronoun.
constexpr std::u16string_view kModauxAmbigus[] = {u"will", u"can", u"may", u"might", u"must"};
constexpr std::u16string_view kPronomsSujets[] = {u"i", u"you", u"he", u"she", u"it", u"we", u"they"};
// The words that may stand between an auxiliary and its verb ("have never
// seen", "did not go").
constexpr std::u16string_view kEntreAuxiliaireEtVerbe[] = {u"not",  u"never", u"already", u"just",  u"always",
                                                           u"ever", u"also",  u"really",  u"still", u"often"};
// The words that open a clause whose verb may follow an auxiliary ending
// it: "what he did was wrong", "the things that she does matter".
constexpr std::u16string_view kOuvrantsRelative[] = {u"what", u"whatever", u"which", u"that", u"who", u"whom",
                                                     u"all",  u"how",      u"where", u"when", u"why", u"whoever"};
// The question words before an inverted "do" ("where did you go").
constexpr std::u16string_view kInterrogatifs[] = {u"what", u"where", u"when", u"why", u"how", u"who", u"which"};

// The verbs before the "to" of an infinitive, after which a verb follows
// for sure ("want to go", "have to leave").
constexpr std::u16string_view kAvantInfinitif[] = {
    u"want", u"wants", u"wanted", u"need", u"needs", u"needed", u"going", u"have", u"has", u"had",
    u"used", u"try",   u"tried",  u"tries", u"decided", u"decide", u"hope", u"hoped", u"plan", u"plans",
    u"planned", u"forgot", u"promised", u"learn", u"learned", u"began", u"begin", u"able", u"refused",
    u"ought"};

// Which readings of the word after the auxiliary are left out before its
// form is read.
enum class eTri : uint8_t { Toutes, SansAdjectifs, VerbesSeuls };

constexpr std::u16string_view kExplicationOf =
    u"After \u201Ccould\u201D, \u201Cshould\u201D, \u201Cmust\u201D and the other modal verbs, the perfect is made "
    u"with \u201Chave\u201D: \u201Ccould have gone\u201D (said \u201Ccould\u2019ve\u201D), not \u201Ccould of\u201D.";
constexpr std::u16string_view kExplicationFaire =
    u"After \u201Cdo\u201D, \u201Cdoes\u201D and \u201Cdid\u201D, the verb takes its base form: \u201Cdid go\u201D, "
    u"not \u201Cdid went\u201D.";
constexpr std::u16string_view kExplicationModal =
    u"After a modal verb (\u201Ccan\u201D, \u201Cwill\u201D, \u201Cmust\u201D\u2026), the verb takes its base form: "
    u"\u201Ccan go\u201D, not \u201Ccan went\u201D.";
constexpr std::u16string_view kExplicationParfait =
    u"After \u201Chave\u201D, \u201Chas\u201D and \u201Chad\u201D, the verb takes its past participle: "
    u"\u201Chas gone\u201D, not \u201Chas went\u201D.";
constexpr std::u16string_view kExplicationSansAuxiliaire =
    u"Without \u201Chave\u201D, the past participle is no verb of its own: \u201CI saw him\u201D or "
    u"\u201CI have seen him\u201D, not \u201CI seen him\u201D.";
// The pronouns that are subjects only: "it" and "you" are objects too ("get
// it done").
constexpr std::u16string_view kSujetsSeulement[] = {u"i", u"he", u"she", u"we", u"they"};
// What may open the clause before its subject: a conjunction.
constexpr std::u16string_view kAvantProposition[] = {u"and", u"but", u"so", u"then", u"because", u"when", u"if",
                                                     u"since", u"after", u"before", u"until", u"while", u"or"};
// "have" as the auxiliary of the perfect.
constexpr std::u16string_view kAvoir[] = {u"have", u"has", u"had", u"haven't", u"hasn't", u"hadn't", u"'ve", u"'d"};
constexpr std::u16string_view kExplicationTo =
    u"After the \u201Cto\u201D of the infinitive, the verb takes its base form: \u201Cto go\u201D, not \u201Cto "
    u"went\u201D.";

constexpr std::u16string_view kExplicationModalSansTo =
    u"After a modal verb (\u201Ccan\u201D, \u201Cmust\u201D, \u201Cshould\u201D\u2026), the verb comes without "
    u"\u201Cto\u201D: \u201Cmust go\u201D, not \u201Cmust to go\u201D.";

// The word in small letters, its apostrophes straight.
std::u16string Cle(std::u16string_view mot)
{
    std::u16string r = Minuscules(mot);
    std::replace(r.begin(), r.end(), u'\u2019', u'\'');
    return r;
}

class FormesVerbales {
public:
    FormesVerbales(ContexteRegles const &contexte, std::vector<Detection> &detections)
        : c(contexte), sortie(detections), code(contexte.phrase.DonneTexteOrigAnalyse().Prete())
    {
        cles.reserve(c.mots.size());
        for (analyseur::MotSegment const &m : c.mots)
            cles.push_back(Cle(m.texte));
    }

    void Detecte()
    {
        for (std::size_t i = 1; i < c.mots.size(); ++i) {
            if (Inconnu(i) || !Suit(i - 1, i))
                continue;
            if (cles[i] == u"of"sv) {
                if (EstDansTable(kModauxParfait, cles[i - 1]) && Participe(i + 1))
                    Signale(i, u"have", kExplicationOf);
                continue;
            }
            // The auxiliary before the verb, "not" or an adverb of time or
            // degree between them allowed ("have never saw", "has already
            // gave", "did not understood").
            std::size_t aux = i - 1;
            if (EstDansTable(kEntreAuxiliaireEtVerbe, cles[aux]) && aux > 0 && Suit(aux - 1, aux))
                --aux;
            if (cles[i] == u"to"sv) {
                // "He must to go": no "to" between a modal and its verb.
                if (EstModal(cles[aux]) && cles[aux] != u"ought"sv &&
                    (!EstDansTable(kModauxAmbigus, cles[aux]) || ApresPronom(aux)) && Infinitif(i + 1))
                    SignaleSansTo(i);
                continue;
            }
            if (EstDansTable(kAvoir, cles[aux])) {
                SignaleParticipe(i, aux + 1 < i);
            } else if (EstDansTable(kFaire, cles[aux])) {
                // "he did painted": after the auxiliary, a word that is also
                // an adjective is the verb ("did good" has no verb reading).
                // After a negative one, no noun either ("doesn't likes"), nor
                // before a simple past that is no participle ("did ate").
                if (FaireAuxiliaire(aux)) {
                    if (std::optional<std::u16string_view> const base = BaseDuPasseCourant(cles[i]))
                        Signale(i, std::u16string(*base), kExplicationFaire);
                    else
                        SignaleBase(i, kExplicationFaire,
                                    cles[aux].ends_with(u"n't") || PasseSimpleSeul(i) ? eTri::VerbesSeuls
                                                                                      : eTri::SansAdjectifs);
                }
            } else if ((EstModal(cles[aux]) || cles[aux].ends_with(u"'ll"sv)) && cles[aux] != u"ought"sv) {
                // No noun or adjective follows a modal: "goes" is the verb.
                // A modal that is also a noun is one after a subject pronoun
                // or a plural noun ("the guests will arrives").
                if (!EstDansTable(kModauxAmbigus, cles[aux]) || ApresPronom(aux) || ApresNomPluriel(aux)) {
                    // "must has forgotten": "have" after a modal. A
                    // passive that lost its "be" ("can also made to
                    // perform") the base form would not mend.
                    if (cles[i] == u"has"sv)
                        Signale(i, u"have", kExplicationModal);
                    else if (!PassifSansEtre(i))
                        SignaleBase(i, kExplicationModal, eTri::VerbesSeuls);
                }
            } else if (aux == i - 1 && cles[aux] == u"to"sv) {
                // A past only: "to" before a third person is the preposition
                // before a noun the lexicon reads as a verb ("refer to
                // commits"). After "want to", "have to", the verb for sure.
                bool const infinitif = i >= 2 && Suit(i - 2, i - 1) && EstDansTable(kAvantInfinitif, cles[i - 2]);
                // Elsewhere a participle before a noun is an adjective after
                // the preposition ("applies to generated columns"), and "from
                // A to B" names two states ("from unlogged to logged").
                // There a third person is as sure a fault as a past ("ought
                // to goes"), and "saw" is the past of "see" ("hope to saw").
                // A simple past that is no participle ("too hot to ate"), or
                // a past before the determiner of its object ("not to lost
                // your passport"), is the verb whatever else the lexicon
                // reads in it: no noun or adjective stands there.
                bool const verbeSur = !ApresFrom(i - 1) && (PasseSimpleSeul(i) || (Passe(i) && AvantObjet(i + 1)));
                if (std::optional<std::u16string_view> const base = BaseDuPasseCourant(cles[i]); base && infinitif)
                    Signale(i, std::u16string(*base), kExplicationTo);
                else if (verbeSur)
                    SignaleBase(i, kExplicationTo, eTri::VerbesSeuls, true);
                else if (infinitif || (!(Participe(i) && AvantNom(i + 1)) && !ApresFrom(i - 1)))
                    SignaleBase(i, kExplicationTo, infinitif ? eTri::VerbesSeuls : eTri::Toutes, !infinitif);
            } else if (i >= 2 && EstDansTable(kPronomsSujets, cles[i - 1]) && Suit(i - 2, i - 1) &&
                       EstDansTable(kFaire, cles[i - 2]) && QuestionEnTete(i - 2)) {
                // "Did you saw it?": the inverted auxiliary of a question.
                if (std::optional<std::u16string_view> const base = BaseDuPasseCourant(cles[i]))
                    Signale(i, std::u16string(*base), kExplicationFaire);
                else
                    SignaleBase(i, kExplicationFaire, eTri::SansAdjectifs);
            } else if (i >= 2 && EstDansTable(kPronomsSujets, cles[i - 1]) && Suit(i - 2, i - 1) &&
                       QuestionEnTete(i - 2) && EstDansTable(kAvoir, cles[i - 2])) {
                // "Has he spoke to you?": the inverted "have" of the perfect.
                SignaleParticipe(i, false);
            } else if (i >= 2 && EstDansTable(kPronomsSujets, cles[i - 1]) && Suit(i - 2, i - 1) &&
                       QuestionEnTete(i - 2) && EstModal(cles[i - 2]) && cles[i - 2] != u"ought"sv) {
                // "Could you helped me?", "Can you came?": the inverted modal.
                SignaleBase(i, kExplicationModal, eTri::VerbesSeuls);
            } else if (aux == i - 1 && EstDansTable(kSujetsSeulement, cles[aux]) && OuvreProposition(aux)) {
                SignalePasse(i);
            }
        }
    }

private:
    bool Inconnu(std::size_t i) const { return i < c.inconnus.size() && c.inconnus[i]; }

    bool Suit(std::size_t a, std::size_t b) const
    {
        return b < c.mots.size() && !c.mots[a].pointFinal && SeSuivent(c.phrase, c.mots[a], c.mots[b]);
    }

    // The readings of word i in small letters (a capital is a name's or a
    // title's: "Went" is left alone inside a sentence).
    std::vector<Lecture> const &Lectures(std::size_t i) const
    {
        lectures.clear();
        if (i >= c.mots.size() || Inconnu(i))
            return lectures;
        analyseur::MotSegment const &m = c.mots[i];
        if (m.texte.empty() || !UniCaractere::EstMinuscule(m.texte.front()))
            return lectures;
        LisLectures(c, i, lectures);
        return lectures;
    }

    // Word i follows and may be a past participle ("could of gone"): "of
    // course", "of all" are not.
    bool Participe(std::size_t i) const
    {
        if (i >= c.mots.size() || !Suit(i - 1, i))
            return false;
        std::vector<Lecture> const &l = Lectures(i);
        return std::any_of(l.begin(), l.end(), [](Lecture const &x) {
            return (x.categorie == Categorie::Verbe || x.categorie == Categorie::Auxiliaire) &&
                   (x.traits & t::kParticipePasse) != 0;
        });
    }

    // Word i is a participle before "by", or the participle of a verb
    // whose active takes a bare infinitive before "to" ("made to perform",
    // "seen to work"): a passive that lost its "be", not a past for the base
    // form ("would liked to come").
    bool PassifSansEtre(std::size_t i) const
    {
        static constexpr std::u16string_view kInfinitifNu[] = {u"make", u"let", u"see", u"hear", u"watch", u"feel"};
        if (i + 1 >= cles.size() || !Suit(i, i + 1) || (cles[i + 1] != u"to"sv && cles[i + 1] != u"by"sv))
            return false;
        std::vector<Lecture> const &l = Lectures(i);
        return std::any_of(l.begin(), l.end(), [this, i](Lecture const &x) {
            return x.categorie == Categorie::Verbe && (x.traits & t::kParticipePasse) != 0 &&
                   (cles[i + 1] == u"by"sv || EstDansTable(kInfinitifNu, x.lemme));
        });
    }

    // Word i follows and may be a noun or an adjective, or is a name ("to
    // generated Visual Studio projects").
    bool AvantNom(std::size_t i) const
    {
        if (i >= c.mots.size() || !Suit(i - 1, i) || Inconnu(i) || c.mots[i].texte.empty())
            return false;
        if (UniCaractere::EstMajuscule(c.mots[i].texte.front()))
            return true;
        std::vector<Lecture> const &l = Lectures(i);
        return std::any_of(l.begin(), l.end(), [](Lecture const &x) {
            return x.categorie == Categorie::Nom || x.categorie == Categorie::Adjectif;
        });
    }

    // The "to" at i closes "from ... to", a few words of one clause apart.
    bool ApresFrom(std::size_t i) const
    {
        for (std::size_t k = i, n = 0; k > 0 && n < 5 && Suit(k - 1, k); --k, ++n)
            if (cles[k - 1] == u"from"sv)
                return true;
        return false;
    }

    // "do" at i is the auxiliary before a verb: after a subject pronoun,
    // in a clause that no relative word opens before it ("what he did was
    // wrong" is "did" ending the subject).
    bool FaireAuxiliaire(std::size_t i) const
    {
        // After the noun phrase or the indefinite pronoun that opens the
        // sentence, before a simple past that is no participle ("The twins
        // did ate", "Nobody did took"): "did" ends no clause there.
        if (!ApresPronom(i))
            return SujetEnTete(i) && PasseSimpleSeul(i + 1);
        for (std::size_t j = 0; j + 1 < i; ++j)
            if (EstDansTable(kOuvrantsRelative, cles[j]))
                return false;
        return true;
    }

    // The words before "do" at i are the subject that opens the sentence:
    // an indefinite pronoun ("nobody"), or a determiner and a noun, with an
    // adjective at most between them (the noun may be a verb as well: "the
    // twins").
    bool SujetEnTete(std::size_t i) const
    {
        static constexpr std::u16string_view kIndefinis[] = {u"nobody", u"somebody", u"everybody", u"anybody",
                                                             u"someone", u"everyone", u"anyone", u"no one"};
        static constexpr std::u16string_view kDeterminants[] = {u"the", u"a", u"an", u"my", u"your", u"his",
                                                                u"her", u"our", u"their", u"this", u"that",
                                                                u"these", u"those"};
        if (i == 0 || i > 3 || !DebutDePhrase(c, c.mots[0]))
            return false;
        for (std::size_t k = 1; k <= i; ++k)
            if (!Suit(k - 1, k))
                return false;
        if (i == 1)
            return EstDansTable(kIndefinis, cles[0]);
        if (!EstDansTable(kDeterminants, cles[0]))
            return false;
        std::vector<Lecture> const &l = Lectures(i - 1);
        return std::any_of(l.begin(), l.end(), [](Lecture const &x) { return x.categorie == Categorie::Nom; });
    }

    // Word i follows, and its verb readings are simple pasts that are no
    // participles ("ate", "took", "went"), of one verb; a noun's reading
    // may be there too ("ate"), no adjective's.
    bool PasseSimpleSeul(std::size_t i) const
    {
        if (i >= c.mots.size() || !Suit(i - 1, i))
            return false;
        std::vector<Lecture> const &l = Lectures(i);
        bool verbe = false;
        for (Lecture const &x : l) {
            if (x.categorie == Categorie::Adjectif || x.categorie == Categorie::Auxiliaire)
                return false;
            if (x.categorie != Categorie::Verbe)
                continue;
            if ((x.traits & t::kPasseSimple) == 0 || (x.traits & (t::kParticipePasse | t::kInfinitif)) != 0 ||
                x.lemme == u"be"sv || x.lemme == u"have"sv || x.lemme == u"do"sv)
                return false;
            verbe = true;
        }
        return verbe;
    }

    // Word i has a verb's reading of a past or a participle, and none of
    // the base form.
    bool Passe(std::size_t i) const
    {
        std::vector<Lecture> const &l = Lectures(i);
        bool passe = false;
        for (Lecture const &x : l) {
            if (x.categorie != Categorie::Verbe)
                continue;
            if ((x.traits & (t::kInfinitif | t::kImperatif)) != 0)
                return false;
            passe = passe || (x.traits & (t::kPasseSimple | t::kParticipePasse)) != 0;
        }
        return passe;
    }

    // Word i follows and is the determiner or the possessive that opens an
    // object ("your passport", "the keys"), or an object pronoun.
    bool AvantObjet(std::size_t i) const
    {
        static constexpr std::u16string_view kOuvrantsObjet[] = {
            u"the", u"a", u"an", u"my", u"your", u"his", u"her", u"our", u"their", u"its", u"this", u"these",
            u"those", u"me", u"him", u"us", u"them"};
        return i < c.mots.size() && Suit(i - 1, i) && EstDansTable(kOuvrantsObjet, cles[i]);
    }

    // Word i follows a noun the lexicon reads as plural only ("the guests
    // will"): no compound with "will" or "can" as its noun.
    bool ApresNomPluriel(std::size_t i) const
    {
        if (i == 0 || !Suit(i - 1, i))
            return false;
        std::vector<Lecture> const &l = Lectures(i - 1);
        return !l.empty() && std::all_of(l.begin(), l.end(), [](Lecture const &x) {
            return x.categorie == Categorie::Nom && (x.traits & t::kPluriel) != 0 && (x.traits & t::kSingulier) == 0;
        });
    }

    // The pasts that are also the base form of a rarer verb ("saw", "to
    // saw"; "fell", "to fell"): after "did" and its subject the past of the
    // common verb is what was meant. Not "found", whose verb "to found" is
    // as common in a question ("Did they found a company?").
    static std::optional<std::u16string_view> BaseDuPasseCourant(std::u16string_view passe)
    {
        struct Passe {
            std::u16string_view passe, base;
        };
        static constexpr Passe kPasses[] = {{u"saw", u"see"}, {u"fell", u"fall"}, {u"felt", u"feel"}};
        for (Passe const &p : kPasses)
            if (p.passe == passe)
                return p.base;
        return std::nullopt;
    }

    bool ApresPronom(std::size_t i) const
    {
        return i > 0 && Suit(i - 1, i) && EstDansTable(kPronomsSujets, cles[i - 1]);
    }

    // "do" at i opens a question: first in the sentence, or after a question
    // word that is.
    bool QuestionEnTete(std::size_t i) const
    {
        return i == 0 || (i == 1 && Suit(0, 1) && EstDansTable(kInterrogatifs, cles[0]));
    }

    // Word i is a finite verb and nothing else, never the base form: a past
    // ("went"), a third person ("goes"), a participle ("gone"); "be" and
    // "have" aside (the main verb after a clause: "all it does is help").
    // tri: the readings left out first (those that cannot stand after the
    // word before); passeSeul: a past or a participle only. Its base form,
    // when its readings give one.
    std::optional<std::u16string> Base(std::size_t i, eTri tri, bool passeSeul) const
    {
        std::vector<Lecture> l = Lectures(i);
        if (tri == eTri::VerbesSeuls)
            std::erase_if(l, [](Lecture const &x) {
                return x.categorie != Categorie::Verbe && x.categorie != Categorie::Auxiliaire;
            });
        else if (tri == eTri::SansAdjectifs)
            std::erase_if(l, [](Lecture const &x) { return x.categorie == Categorie::Adjectif; });
        if (l.empty())
            return std::nullopt;
        for (Lecture const &x : l) {
            if (x.categorie != Categorie::Verbe || x.lemme == u"be"sv || x.lemme == u"have"sv || x.lemme == u"do"sv)
                return std::nullopt;
            if ((x.traits & (t::kInfinitif | t::kImperatif | t::kParticipePresent)) != 0)
                return std::nullopt;
            bool const troisieme = !passeSeul && (x.traits & t::kIndicatifPresent) != 0 &&
                                   (x.traits & t::kTroisiemePersonne) != 0;
            if ((x.traits & (t::kPasseSimple | t::kParticipePasse)) == 0 && !troisieme)
                return std::nullopt;
        }
        std::u16string const &lemme = l.front().lemme;
        if (std::any_of(l.begin(), l.end(), [&lemme](Lecture const &x) { return x.lemme != lemme; }))
            return std::nullopt;
        return FormeUnique(lemme, t::kInfinitif);
    }

    // The one spelling of the verb's forms with those traits; none when there
    // is none or several.
    std::optional<std::u16string> FormeUnique(std::u16string const &lemme, uint32_t traits) const
    {
        std::vector<Lecture> formes;
        c.lexique->Formes(nbk::ChaineN(lemme), traits, formes, Categorie::Verbe);
        std::optional<std::u16string> r;
        for (Lecture const &f : formes) {
            if (r && *r != f.forme)
                return std::nullopt;
            r = f.forme;
        }
        return r;
    }

    // "has went", "had ate": after the perfect's "have", a past that is no
    // participle (every reading a past of one verb) takes the participle.
    // adverbe: an adverb stands between "have" and the word.
    void SignaleParticipe(std::size_t i, bool adverbe)
    {
        // "have got" is the British perfect, "gotten" the American one.
        if (cles[i] == u"got"sv)
            return;
        // "have never saw": the past of "see", not the base of "to saw";
        // but "has saw blades", a noun that qualifies the next one.
        if (std::optional<std::u16string_view> const base = BaseDuPasseCourant(cles[i])) {
            if (!adverbe && AvantNom(i + 1))
                return;
            if (std::optional<std::u16string> const participe = Participe(std::u16string(*base), cles[i]);
                participe && *participe != cles[i])
                Signale(i, *participe, kExplicationParfait);
            return;
        }
        std::vector<Lecture> l = Lectures(i);
        // "have ate", "had spoke": a singular noun of the same spelling
        // ("a spoke", "a drove") takes no place after "have" without its
        // determiner.
        // Nor an adjective of the same spelling ("broke"): "have" takes no
        // bare adjective, and a participle of the verb keeps the word right.
        std::erase_if(l, [](Lecture const &x) {
            return (x.categorie == Categorie::Nom && (x.traits & t::kPluriel) == 0) ||
                   x.categorie == Categorie::Adjectif;
        });
        if (l.empty() || std::any_of(l.begin(), l.end(), [&l](Lecture const &x) {
                return x.categorie != Categorie::Verbe || (x.traits & t::kPasseSimple) == 0 ||
                       (x.traits & (t::kParticipePasse | t::kInfinitif | t::kIndicatifPresent | t::kImperatif)) != 0 ||
                       x.lemme != l.front().lemme;
            }))
            return;
        if (std::optional<std::u16string> const participe = Participe(l.front().lemme, cles[i]))
            Signale(i, *participe, kExplicationParfait);
    }

    // The verb's past participle in place of the past written: the one
    // form, or where the lexicon lists several ("flown" and the "flied" of
    // baseball, "eaten" and a dialect's "ate"), the one that is no past.
    std::optional<std::u16string> Participe(std::u16string const &lemme, std::u16string const &ecrit) const
    {
        if (std::optional<std::u16string> const r = FormeUnique(lemme, t::kParticipePasse))
            return r;
        std::vector<Lecture> participes, passes;
        c.lexique->Formes(nbk::ChaineN(lemme), t::kParticipePasse, participes, Categorie::Verbe);
        c.lexique->Formes(nbk::ChaineN(lemme), t::kPasseSimple, passes, Categorie::Verbe);
        std::optional<std::u16string> r;
        for (Lecture const &f : participes) {
            if (f.forme == ecrit || std::any_of(passes.begin(), passes.end(),
                                                [&f](Lecture const &p) { return p.forme == f.forme; }))
                continue;
            if (r && *r != f.forme)
                return std::nullopt;
            r = f.forme;
        }
        return r;
    }

    // The subject at i opens the sentence or a clause after a sign or a
    // conjunction ("the film I seen" is a relative clause, left alone).
    bool OuvreProposition(std::size_t i) const
    {
        return i == 0 || !Suit(i - 1, i) || EstDansTable(kAvantProposition, cles[i - 1]);
    }

    // "I seen him", "they done it": a past participle right after its
    // subject, with no auxiliary, is the simple past, where the verb has one
    // of its own spelling ("saw", "did"). Every reading a participle of one
    // verb, or an adjective ("broken"); "been" has two pasts and says nothing.
    void SignalePasse(std::size_t i)
    {
        std::vector<Lecture> const l = Lectures(i);
        std::u16string lemme;
        for (Lecture const &x : l) {
            if (x.categorie == Categorie::Adjectif)
                continue;
            if ((x.categorie != Categorie::Verbe && x.categorie != Categorie::Auxiliaire) ||
                (x.traits & t::kParticipePasse) == 0 ||
                (x.traits & (t::kPasseSimple | t::kInfinitif | t::kIndicatifPresent | t::kImperatif)) != 0 ||
                (!lemme.empty() && x.lemme != lemme))
                return;
            lemme = x.lemme;
        }
        if (lemme.empty())
            return;
        // A past that is also a participle of the verb ("seed", a rare past
        // and participle of "see") is no better than the word written; a
        // negative contraction ("didn't") is another word.
        std::vector<Lecture> passes, participes;
        c.lexique->Formes(nbk::ChaineN(lemme), t::kPasseSimple, passes, Categorie::Verbe);
        c.lexique->Formes(nbk::ChaineN(lemme), t::kParticipePasse, participes, Categorie::Verbe);
        std::optional<std::u16string> passe;
        for (Lecture const &f : passes) {
            if (std::any_of(participes.begin(), participes.end(), [&f](Lecture const &p) { return p.forme == f.forme; }) ||
                f.forme.find_first_of(u"'\u2019") != std::u16string::npos)
                continue;
            if (passe && *passe != f.forme)
                return;
            passe = f.forme;
        }
        if (passe)
            Signale(i, *passe, kExplicationSansAuxiliaire);
    }

    void SignaleBase(std::size_t i, std::u16string_view explication, eTri tri, bool passeSeul = false)
    {
        if (std::optional<std::u16string> const base = Base(i, tri, passeSeul))
            Signale(i, *base, explication);
    }

    // Word i follows and may be the base form of a verb ("must to go"):
    // "must to the end" has none.
    bool Infinitif(std::size_t i) const
    {
        if (i >= c.mots.size() || !Suit(i - 1, i))
            return false;
        std::vector<Lecture> const &l = Lectures(i);
        return std::any_of(l.begin(), l.end(), [](Lecture const &x) {
            return (x.categorie == Categorie::Verbe || x.categorie == Categorie::Auxiliaire) &&
                   (x.traits & t::kInfinitif) != 0;
        });
    }

    // "to" goes, with the blanks before it, so that one blank stays between
    // the modal and its verb.
    void SignaleSansTo(std::size_t i)
    {
        if (code.Present())
            return;
        Detection d = DetectionSurMot(eGenreRegle::Grammaire, kCodeFormeVerbale, c.mots[i], {}, kExplicationModalSansTo);
        d.espacement.corrigeEspacesPrec = true;
        d.espacement.nbBlancsPrec = 0;
        d.espacement.typeEspacePrec = 0;
        sortie.push_back(std::move(d));
    }

    void Signale(std::size_t i, std::u16string juste, std::u16string_view explication)
    {
        // A command or a path quoted in the text ("run make to build").
        if (code.Present())
            return;
        Detection d = DetectionSurMot(eGenreRegle::Grammaire, kCodeFormeVerbale, c.mots[i],
                                      CommeEcrit(c.mots[i].texte, std::move(juste)), explication);
        // The past participle has its own article, apart from the base form
        // after a modal.
        if (explication == kExplicationParfait || explication == kExplicationSansAuxiliaire)
            d.article = en::kArticleFormesDuPasse;
        sortie.push_back(std::move(d));
    }

    ContexteRegles const &c;
    std::vector<Detection> &sortie;
    IndiceCode code;
    std::vector<std::u16string> cles;
    mutable std::vector<Lecture> lectures;
};

} // namespace

void DetecteFormesVerbales(ContexteRegles const &contexte, std::vector<Detection> &detections)
{
    FormesVerbales(contexte, detections).Detecte();
}

} // namespace regles::en
