// The verb with its subject in person and number: a subject pronoun ("he
// go", "they was", "she don't"), a pronoun of one ("everyone know"), or a
// noun phrase that opens a clause ("the dogs barks", "the child play
// outside"). The verb is the word right after the subject, adverbs apart
// ("he often go"), or after the head's phrase with a preposition ("the list
// of files are"), the relative that opens on it ("the dogs that barks", "the
// man who lives here are"), a second subject joined by "and" ("the dog and
// the cat plays"). A form of "be" after "there" agrees with the noun phrase
// that follows ("there is many books"), and one of "be", "do" or "have"
// that opens a question with the noun phrase after it ("Does the files
// exist?"). A modal, a subjunctive after "that" or "lest", a quantity ("a
// number of"), a collective noun, a name, and a noun phrase whose head the
// readings do not settle say nothing.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QChar>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/lexique/TraitsLexique.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/common/regles/OutilsGrammaire.h"
#include "modules/common/regles/OutilsRegles.h"
#include "modules/en/grammaire/ChoixLecturesEN.h"
#include "modules/en/grammaire/GrammaireEN.h"
#include "modules/en/grammaire/OutilsGrammaireEN.h"

using namespace std::string_view_literals;

namespace regles::en {

namespace {

using lexique::Bit;
using lexique::Categorie;
using E = lexique::Etiquette;
using Lecture = lexique::Lexique::Lecture;
using Masque = lexique::MasqueEtiquettes;
namespace t = lexique::traits;

constexpr Masque kVerbes = Bit(E::VerbeFini) | Bit(E::AuxFini) | Bit(E::VerbeInfinitif) | Bit(E::AuxInfinitif) |
                           Bit(E::VerbeParticipePasse) | Bit(E::AuxParticipePasse) |
                           Bit(E::VerbeParticipePresent) | Bit(E::AuxParticipePresent);
constexpr Masque kVerbesFinis = Bit(E::VerbeFini) | Bit(E::AuxFini);
constexpr Masque kNoms = Bit(E::Nom) | Bit(E::NomPropre);
// After a verb that may also be a noun, the words that show it is the verb:
// a determiner, a preposition, an adverb, a pronoun, a sign or the end.
constexpr Masque kApresVerbe =
    Bit(E::Determinant) | Bit(E::Preposition) | Bit(E::Adverbe) | Bit(E::Pronom) | Bit(E::Conjonction);
// A word with one of these readings is no adjective between a determiner
// and its noun ("a few", "every two weeks").
constexpr Masque kPasAdjectif = kVerbes | Bit(E::Determinant) | Bit(E::Pronom) | Bit(E::Numeral);
// The determiners that may open a subject noun phrase.
constexpr std::u16string_view kDeterminantsSujet[] = {
    u"the", u"a",   u"an",   u"this", u"that",  u"these", u"those", u"every", u"each", u"another",
    u"my",  u"our", u"their", u"his", u"her",   u"its",   u"your",  u"many",  u"several", u"both",
};
// Words that may introduce a subjunctive ("I insist that he go").
constexpr std::u16string_view kAvantSubjonctif[] = {u"that", u"lest"};
// "need" and "dare" are also modals ("he need not worry").
constexpr std::u16string_view kSemiModaux[] = {u"need", u"dare"};
// The verbs whose past is their bare form: "he put" is no fault (the
// lexicon also lists rare regular pasts such as "putted").
constexpr std::u16string_view kPassesCommeBase[] = {
    u"beat",  u"bet",    u"bid",    u"broadcast", u"burst", u"cast",   u"cost",   u"cut",    u"fit",
    u"forecast", u"hit", u"hurt",   u"input",     u"knit",  u"let",    u"offset", u"output", u"put",
    u"quit",  u"read",   u"reset",  u"rid",       u"set",   u"shed",   u"shut",   u"slit",   u"spit",
    u"split", u"spread", u"sublet", u"thrust",    u"upset", u"wed",    u"wet",    u"sweat",  u"typeset",
    u"outbid", u"overcast", u"undercut", u"recast", u"misread", u"proofread", u"lip-read", u"preset",
};
// The words that may put the verb before its subject in a question or a
// condition ("does he", "had they known"), beside the modals and the
// auxiliaries: a verb of another kind before a pronoun ends a clause of its
// own ("the book we read", "I think he goes").
constexpr std::u16string_view kFormesDeDo[] = {u"do", u"does", u"did", u"don't", u"doesn't", u"didn't",
                                               u"don\u2019t", u"doesn\u2019t", u"didn\u2019t"};
// Before a singular subject, the words after which "were" may be the
// subjunctive ("if he were", "I wish it were", "as though she were").
constexpr std::u16string_view kAvantSubjonctifPasse[] = {
    u"if", u"unless", u"wish", u"wished", u"wishes", u"wishing", u"though", u"suppose", u"supposing",
    u"imagine", u"rather", u"whether", u"lest", u"even",
};
// The possessive determiners, which open a noun phrase and nothing else: a
// word between a subject noun and one of them is the verb ("the baker open
// his shop"). "her" is also an object.
constexpr std::u16string_view kPossessifs[] = {u"my", u"your", u"his", u"its", u"our", u"their"};
// Words between a noun subject and a conjugated verb that may all be nouns
// make a compound noun, not a verb and its object ("the socket receive
// buffer space is").
constexpr std::size_t kNomsComposesMax = 3;
// Adverbs at most between subject and verb.
constexpr std::size_t kAdverbesMax = 2;
// The prepositions whose phrase may stand between a subject's head and its
// verb ("the list of files is", "the keys to the car are"). Not "to" nor
// "by", which also open an infinitive or an agent.
constexpr std::u16string_view kPrepositionsComplement[] = {
    u"of",    u"in",     u"on",     u"at",    u"for",    u"with",   u"from",   u"near",  u"under",
    u"behind", u"beside", u"between", u"inside", u"above", u"below", u"without", u"about", u"across",
    u"along", u"around", u"over",   u"through", u"among", u"beneath", u"outside"};
// The determiners of a noun inside such a phrase.
constexpr std::u16string_view kDeterminantsComplement[] = {
    u"the", u"a",   u"an",    u"this",  u"these", u"those", u"my",   u"our", u"their", u"his", u"her",
    u"its", u"your", u"every", u"each", u"many",  u"several", u"some", u"all", u"no",   u"both"};
// The heads that give the verb the number of the noun after their "of" ("a
// kind of tools are", "the bulk of the files are"), and quantities: they
// leave the verb alone.
constexpr std::u16string_view kTetesPartitives[] = {
    u"kind",    u"kinds",  u"sort",     u"sorts",  u"type",     u"types",   u"variety", u"range",  u"set",
    u"pair",    u"bunch",  u"handful",  u"percentage", u"proportion", u"fraction", u"portion", u"part",
    u"bulk",    u"plenty", u"lots",     u"third",  u"quarter",  u"fifth",   u"tenth",   u"average", u"host",
    u"array",   u"mass",   u"heap",     u"pile",   u"load",     u"loads",   u"ton",     u"tons",    u"body",
    u"wealth",  u"myriad", u"multitude", u"dozens", u"hundreds", u"thousands", u"millions", u"sum",  u"amount",
    u"none",    u"most",   u"all",      u"some",   u"any",      u"remainder", u"share", u"collection",
    u"group",   u"series", u"pack",     u"flock",  u"herd",     u"crowd",   u"team",    u"family", u"class"};
// The bare forms of the verbs that take an infinitive with "to" ("need to
// be finished"), whose "to" and what follows say nothing of a compound.
constexpr std::u16string_view kVerbesAvantInfinitif[] = {
    u"need", u"want", u"have", u"plan", u"hope", u"try", u"seem", u"appear", u"expect", u"intend", u"deserve",
    u"like", u"hate", u"love", u"prefer", u"refuse", u"agree", u"promise", u"tend", u"fail", u"manage", u"wish"};
// The pronouns of one person or thing ("everyone", "nothing"), whose verb
// is singular.
constexpr std::u16string_view kPronomsIndefinis[] = {u"everyone", u"everybody", u"someone", u"somebody",
                                                     u"anyone",   u"anybody",   u"nobody",  u"everything",
                                                     u"something", u"anything", u"nothing"};
// "each of the students", "one of the dogs": a singular subject whose
// phrase with "of" stands before the verb.
constexpr std::u16string_view kPartitifsSinguliers[] = {u"each", u"one", u"either"};
// The forms of "be", "do" and "have" in the other number, for a verb
// before its subject ("Does the files", "there is many").
struct FormeInversee {
    std::u16string_view singulier, pluriel;
};
constexpr FormeInversee kFormesInversees[] = {
    {u"is", u"are"},         {u"was", u"were"},       {u"does", u"do"},         {u"has", u"have"},
    {u"isn't", u"aren't"},   {u"wasn't", u"weren't"}, {u"doesn't", u"don't"},   {u"hasn't", u"haven't"},
    {u"isn\u2019t", u"aren\u2019t"}, {u"wasn\u2019t", u"weren\u2019t"}, {u"doesn\u2019t", u"don\u2019t"},
    {u"hasn\u2019t", u"haven\u2019t"},
};
// The verbs that take a clause after them, whose own subject and verb may
// follow ("the men who said the dog is ill").
constexpr std::u16string_view kVerbesDeClause[] = {
    u"say",    u"says",    u"said",   u"think",   u"thinks", u"thought", u"know",   u"knows",   u"knew",
    u"believe", u"believes", u"believed", u"feel", u"feels",  u"felt",    u"hope",   u"hopes",   u"hoped",
    u"claim",  u"claims",  u"claimed", u"tell",   u"tells",  u"told",    u"show",   u"shows",   u"showed",
    u"find",   u"finds",   u"found",  u"notice",  u"noticed", u"see",    u"sees",   u"saw",     u"hear",
    u"hears",  u"heard",   u"realize", u"realized", u"learn", u"learned", u"mean",  u"means",   u"meant",
    u"ensure", u"ensures", u"check",  u"checks",  u"guess",  u"suggest", u"suggests", u"suggested", u"ask",
    u"asks",   u"asked",   u"wonder", u"wonders", u"wondered", u"agree", u"agreed", u"decide",  u"decided"};
// The question words before an inverted verb ("Where is the keys?").
constexpr std::u16string_view kMotsQuestion[] = {u"what", u"where", u"when", u"why", u"how", u"which", u"who"};
// After "a", the words that make a quantity ("there are a lot of", "a few").
constexpr std::u16string_view kQuantitesApresA[] = {
    u"lot",   u"few",    u"number", u"couple", u"great",  u"good",  u"dozen", u"total", u"variety", u"range",
    u"bunch", u"handful", u"pair",  u"series", u"host",   u"plethora", u"myriad", u"hundred", u"thousand",
    u"million", u"set",  u"group",  u"majority", u"minority", u"lack", u"score", u"multitude", u"list"};

struct Sujet {
    std::size_t fin = 0; // the first word after the subject
    ePersonne personne = ePersonne::TroisiemeSingulier;
    std::u16string texte; // the pronoun or the noun, in small letters
    bool pronom = false;
    // Words stand between the head and the verb (a phrase with "of", the
    // second subject joined by "and"): only a word that is nothing but a
    // verb is taken for the verb.
    bool eloigne = false;
    // The subject is a relative's antecedent ("the dogs that bark"): the
    // word after "who" or "that" is its verb where it may be one.
    bool relatif = false;
    // A phrase with "to" stands between ("the keys to the door are"): only
    // an auxiliary is taken for the verb, "to" being as often the start of
    // a phrase of the verb ("pointers to the data blocks").
    bool auxiliaireSeul = false;
};

// The other number of a form of "be", "do" or "have" before its subject,
// or an empty view.
std::u16string_view FormeInverseeAutre(std::u16string_view petit, ePersonne voulue)
{
    for (FormeInversee const &f : kFormesInversees) {
        if (voulue == ePersonne::Pluriel && petit == f.singulier)
            return f.pluriel;
        if (voulue == ePersonne::TroisiemeSingulier && petit == f.pluriel)
            return f.singulier;
    }
    return {};
}
bool FormeInverseeConnue(std::u16string_view petit)
{
    return std::any_of(std::begin(kFormesInversees), std::end(kFormesInversees),
                       [petit](FormeInversee const &f) { return petit == f.singulier || petit == f.pluriel; });
}

class AccordSujetVerbe {
public:
    AccordSujetVerbe(ContexteRegles const &contexte, std::vector<Detection> &detections)
        : c(contexte), sortie(detections), code(contexte.phrase.DonneTexteOrigAnalyse().Prete())
    {
    }

    void Detecte()
    {
        for (std::size_t i = 0; i + 1 < c.mots.size(); ++i) {
            std::u16string const petit = Minuscules(c.mots[i].texte);
            bool const pronom = DonnePronomSujet(petit).has_value();
            bool const indefini = EstDansTable(kPronomsIndefinis, petit);
            bool const partitif = EstDansTable(kPartitifsSinguliers, petit) && Lie(i + 1) &&
                                  Minuscules(c.mots[i + 1].texte) == u"of"sv;
            bool const there = petit == u"there"sv;
            bool const inverse = FormeInverseeConnue(petit);
            bool const nomPropre = i == 0 || !Lie(i);
            if (!pronom && !indefini && !partitif && !there && !inverse && !EstDansTable(kDeterminantsSujet, petit) &&
                !nomPropre)
                continue;
            if (!choix)
                choix.emplace(ChoixLecturesEN::DuContexte(c));
            if (!pronom && !indefini && !partitif && !there && !inverse && !EstDansTable(kDeterminantsSujet, petit)) {
                if (std::optional<Sujet> const nom = SujetNom(i))
                    Verifie(i, *nom);
                continue;
            }
            if (there) {
                VerifieThere(i);
                continue;
            }
            if (inverse) {
                VerifieInversion(i);
                continue;
            }
            std::optional<Sujet> sujet = partitif ? SujetPartitif(i)
                                         : indefini ? SujetIndefini(i, petit)
                                         : pronom   ? SujetPronom(i, petit)
                                                    : SujetGroupeNom(i);
            if (!sujet)
                continue;
            // "The dog and the cat plays", "He and she goes": the verb of two
            // subjects is plural.
            if (std::optional<Sujet> const compose = SujetCompose(i, *sujet))
                sujet = compose;
            std::size_t verbe = Verifie(i, *sujet);
            // "The car that he bought": the relative's verb after its own
            // subject.
            if (verbe == 0 && sujet->relatif && Lie(sujet->fin) && Lie(sujet->fin + 1) &&
                DonnePronomSujet(Minuscules(c.mots[sujet->fin].texte)) && VerbeFiniDuLexique(sujet->fin + 1))
                verbe = sujet->fin + 1;
            if (verbe == 0)
                continue;
            if (sujet->relatif)
                VerifieApresRelative(*sujet, verbe);
            else
                VerifieVerbeCoordonne(i, *sujet, verbe);
        }
    }

private:
    // "She sings and dance": a second verb joined to the first by "and"
    // alone has the same subject.
    void VerifieVerbeCoordonne(std::size_t i, Sujet const &sujet, std::size_t v)
    {
        // Only for a subject that opens the sentence: in "Check if the type
        // exists and determine its size" the second verb is the first
        // clause's.
        if (!Lie(v + 1) || !Lie(v + 2) || Minuscules(c.mots[v + 1].texte) != u"and"sv || !DebutDePhrase(c, c.mots[i]))
            return;
        Sujet second = sujet;
        second.fin = v + 2;
        second.pronom = true; // what follows the word shows it the verb
        second.eloigne = false;
        second.relatif = false;
        if ((choix->Etiquettes(v + 2) & (Bit(E::Determinant) | Bit(E::Pronom))) != 0)
            return;
        Verifie(i, second);
    }

    // "The man who lives here are kind", "the car that he bought were
    // expensive": after the relative, the first form of "be" or "have" is
    // the main verb, where nothing but a noun phrase, an adverb or a
    // preposition stands between. A verb that takes a clause ("who said
    // the dog is ill") or another subject ends the search.
    void VerifieApresRelative(Sujet const &sujet, std::size_t r)
    {
        if (EstDansTable(kVerbesDeClause, Minuscules(c.mots[r].texte)))
            return;
        ChoixLecturesEN const &ch = *choix;
        constexpr Masque kArrets = Bit(E::Pronom) | Bit(E::Conjonction) | Bit(E::AuxFini) | kVerbesFinis;
        for (std::size_t k = r + 1; k < r + 7 && Lie(k); ++k) {
            std::u16string const petit = Minuscules(c.mots[k].texte);
            Masque const m = ch.Etiquettes(k);
            if (FormeInverseeConnue(petit) && (m & Bit(E::AuxFini)) != 0 && !petit.starts_with(u"do")) {
                ePersonne const voulue =
                    sujet.personne == ePersonne::Pluriel ? ePersonne::Pluriel : ePersonne::TroisiemeSingulier;
                std::u16string_view const autre = FormeInverseeAutre(petit, voulue);
                if (autre.empty() || code.Present())
                    return;
                analyseur::MotSegment const &mot = c.mots[k];
                sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordSujetVerbe, mot,
                                                 CommeEcrit(mot.texte, std::u16string(autre)),
                                                 Redige(c,
                                                        sujet.personne == ePersonne::Pluriel
                                                            ? u"The verb agrees with its subject, \u201C{1}\u201D (plural)."
                                                            : u"The verb agrees with its subject, \u201C{1}\u201D (singular).",
                                                        {sujet.texte})));
                return;
            }
            if (EstModal(petit) || petit == u"that"sv || petit == u"who"sv || petit == u"which"sv || petit == u"whom"sv ||
                (m & kArrets) != 0 || c.mots[k].texte.empty() || !UniCaractere::EstMinuscule(c.mots[k].texte.front()))
                return;
        }
    }

    // "each of the students", "one of the dogs": a singular subject that
    // opens the clause, the verb after its phrase.
    std::optional<Sujet> SujetPartitif(std::size_t i) const
    {
        if (!OuvreProposition(c, i) || SujetCoordonne(i))
            return std::nullopt;
        std::size_t const fin = FinComplements(i + 1);
        if (fin == 0 || fin == i + 1)
            return std::nullopt;
        Sujet sujet{fin, ePersonne::TroisiemeSingulier, Minuscules(c.mots[i].texte), false, true};
        sujet.auxiliaireSeul = AvecTo(i + 1, fin);
        return sujet;
    }

    // "Everyone know", "Nobody have": a pronoun of one, opening a clause.
    std::optional<Sujet> SujetIndefini(std::size_t i, std::u16string const &petit) const
    {
        if (!OuvreProposition(c, i) || SujetCoordonne(i))
            return std::nullopt;
        // "Everybody in the room were quiet".
        if (Lie(i + 1) && PrepositionComplement(i + 1)) {
            std::size_t const fin = FinComplements(i + 1);
            if (fin == 0 || fin == i + 1)
                return std::nullopt;
            return Sujet{fin, ePersonne::TroisiemeSingulier, petit, false, true};
        }
        // "Anyone who want to come": the verb of the relative that opens on
        // the pronoun.
        if (Lie(i + 1) && Lie(i + 2) && Minuscules(c.mots[i + 1].texte) == u"who"sv)
            return Sujet{i + 2, ePersonne::TroisiemeSingulier, petit, false, true, true};
        return Sujet{i + 1, ePersonne::TroisiemeSingulier, petit, true};
    }

    // The subject that opens at word i, then "and" and a second subject: a
    // subject pronoun, or a noun phrase with a determiner of its own ("the
    // dog and the cat", "my wife and I"). Not "every", "each", nor a first
    // subject with a phrase after it.
    std::optional<Sujet> SujetCompose(std::size_t i, Sujet const &premier) const
    {
        if (premier.eloigne || !OuvreProposition(c, i) || !Lie(premier.fin) || !Lie(premier.fin + 1) ||
            Minuscules(c.mots[premier.fin].texte) != u"and"sv)
            return std::nullopt;
        std::u16string const debut = Minuscules(c.mots[i].texte);
        if (debut == u"each"sv || debut == u"every"sv)
            return std::nullopt;
        std::size_t const k = premier.fin + 1;
        std::u16string const second = Minuscules(c.mots[k].texte);
        std::u16string const texte = premier.texte + u" and " + second;
        if (std::optional<PronomSujet> const p = DonnePronomSujet(second)) {
            if (second == u"i"sv && c.mots[k].texte != u"I"sv)
                return std::nullopt;
            return Sujet{k + 1, ePersonne::Pluriel, texte};
        }
        if (!EstDansTable(kDeterminantsSujet, second) || second == u"each"sv || second == u"every"sv)
            return std::nullopt;
        std::size_t const nom = TeteGroupeNom(k, false);
        if (nom == 0)
            return std::nullopt;
        std::u16string const tete = Minuscules(c.mots[nom].texte);
        return Sujet{nom + 1, ePersonne::Pluriel, premier.texte + u" and " + tete};
    }

    // The head noun of the noun phrase whose determiner is word k: after
    // at most three adjectives, a word that is nothing but a noun, in small
    // letters, of a number the lexicon is sure of; compound nouns end at
    // their last noun. 0 for none.
    std::size_t TeteGroupeNom(std::size_t k, bool composes = true, bool souple = false) const
    {
        ChoixLecturesEN const &ch = *choix;
        std::size_t j = k + 1;
        while (Lie(j) && (ch.Etiquettes(j) & Bit(E::Adjectif)) != 0 && (ch.Etiquettes(j) & kPasAdjectif) == 0 &&
               !EstNombreEnLettres(ch.Texte(j)) && Lie(j + 1) && ch.Peut(j + 1, E::Nom) &&
               !EstModal(Minuscules(ch.Texte(j + 1))) && j < k + 4)
            ++j;
        // After a determiner that is also a pronoun ("many", "two"), a
        // noun that may also be a verb ("There is many books").
        if (!Lie(j) || !(ch.NomSeul(j) || (souple && ch.Peut(j, E::Nom) &&
                                            (ch.Etiquettes(j) & (Bit(E::AuxFini) | Bit(E::Pronom) |
                                                                 Bit(E::Determinant) | Bit(E::Adverbe))) == 0)))
            return 0;
        // A compound goes on over words the lexicon holds for nouns alone
        // ("the file system"; not "the dogs bark").
        while (composes && Lie(j + 1) && ch.NomSeul(j + 1) && NomDuLexique(j + 1) && j < k + 6)
            ++j;
        std::u16string const &texte = c.mots[j].texte;
        if (texte.empty() || UniCaractere::EstMajuscule(texte.front()) || NombreIncertain(Minuscules(texte)))
            return 0;
        return j;
    }

    // Every reading of word j in the lexicon is a noun.
    bool NomDuLexique(std::size_t j) const
    {
        LisLectures(c, j, lectures);
        return !lectures.empty() &&
               std::all_of(lectures.begin(), lectures.end(), [](Lecture const &l) { return l.categorie == Categorie::Nom; });
    }

    // The number of the noun at word j, from its readings as a noun.
    eNombre NombreDuNom(std::size_t j) const
    {
        LisLectures(c, j, lectures);
        std::erase_if(lectures, [](Lecture const &l) { return l.categorie != Categorie::Nom; });
        return NombreDesLectures(lectures);
    }

    // From word k, at most two phrases of a preposition and a noun ("of
    // the old files", "on the shelf in the hall"): the first word after
    // them, k itself where none opens there, 0 where one leaves the head
    // unsure (no noun, "and" after it).
    std::size_t FinComplements(std::size_t k) const
    {
        ChoixLecturesEN const &ch = *choix;
        std::size_t fin = k;
        for (int n = 0; n < 2; ++n) {
            if (!Lie(fin) || !PrepositionComplement(fin))
                break;
            std::size_t m = fin + 1;
            if (Lie(m) && EstDansTable(kDeterminantsComplement, Minuscules(c.mots[m].texte)))
                ++m;
            std::size_t const premier = m;
            // Not before a modal, which is no noun ("of a number will": not
            // the adjective "numb-er" before the noun "will").
            while (Lie(m) && (ch.Etiquettes(m) & Bit(E::Adjectif)) != 0 && (ch.Etiquettes(m) & kPasAdjectif) == 0 &&
                   Lie(m + 1) && ch.Peut(m + 1, E::Nom) && !EstModal(Minuscules(ch.Texte(m + 1))) && m < premier + 3)
                ++m;
            // The first noun may be a verb as well ("the list of files"),
            // those after it make a compound ("of the file names").
            if (!Lie(m) || !ch.Peut(m, E::Nom) || (ch.Etiquettes(m) & (Bit(E::AuxFini) | Bit(E::Pronom))) != 0 ||
                c.mots[m].texte.empty() || !UniCaractere::EstMinuscule(c.mots[m].texte.front()) ||
                EstModal(Minuscules(c.mots[m].texte)))
                return 0;
            ++m;
            // A compound goes on over words the lexicon holds for nouns
            // alone ("of a number will contain": "will" is the modal).
            while (Lie(m) && ch.NomSeul(m) && NomDuLexique(m) && m < premier + 6)
                ++m;
            if (Lie(m)) {
                std::u16string const apres = Minuscules(c.mots[m].texte);
                if (apres == u"and"sv || apres == u"or"sv || apres == u"nor"sv)
                    return 0;
            }
            fin = m;
        }
        return fin;
    }

    // "There is many books", "there are a problem", "Is there many
    // people?": after "there", a form of "be" agrees with the noun phrase
    // that follows. Word i is "there".
    void VerifieThere(std::size_t i)
    {
        std::size_t etre = 0;
        std::size_t groupe = 0;
        if (OuvreProposition(c, i) && Lie(i + 1)) {
            etre = i + 1;
            groupe = i + 2;
            // "there has been", "there have been".
            std::u16string const e = Minuscules(c.mots[etre].texte);
            if ((e == u"has"sv || e == u"have"sv || e == u"hasn't"sv || e == u"haven't"sv) && Lie(groupe) &&
                Minuscules(c.mots[groupe].texte) == u"been"sv)
                ++groupe;
        } else if (i > 0 && Lie(i) && DebutDePhrase(c, c.mots[i - 1])) {
            // "Is there", "Are there" opening a question.
            etre = i - 1;
            groupe = i + 1;
        } else {
            return;
        }
        std::u16string const e = Minuscules(c.mots[etre].texte);
        if (!FormeInverseeConnue(e) || e == u"does"sv || e == u"do"sv || e == u"doesn't"sv || e == u"don't"sv ||
            e.starts_with(u"doesn") || e.starts_with(u"don"))
            return;
        if (!Lie(groupe))
            return;
        // "there is not", "there are also".
        std::size_t adverbes = 0;
        while (Lie(groupe) && (choix->AdverbeSeul(groupe) || c.mots[groupe].texte == u"not"sv) && adverbes < kAdverbesMax) {
            ++groupe;
            ++adverbes;
        }
        if (!Lie(groupe))
            return;
        std::optional<eNombre> const nombre = NombreApresThere(groupe);
        if (!nombre)
            return;
        ePersonne const voulue = *nombre == eNombre::Singulier ? ePersonne::TroisiemeSingulier : ePersonne::Pluriel;
        std::u16string_view const autre = FormeInverseeAutre(e, voulue);
        if (autre.empty() || code.Present())
            return;
        analyseur::MotSegment const &mot = c.mots[etre];
        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordSujetVerbe, mot,
                                         CommeEcrit(mot.texte, std::u16string(autre)),
                                         u"After \u201Cthere\u201D, the verb agrees with what follows (" +
                                             std::u16string(voulue == ePersonne::Pluriel ? u"plural" : u"singular") +
                                             u")."));
    }

    // The number of the noun phrase after "there is" at word k, where the
    // words settle it: a determiner of one number ("a", "these", "two") with
    // a noun of the same number, or a noun alone or after "no", "some",
    // "the", adjectives. Nothing for a quantity ("a lot of"), a compound
    // subject ("a dog and two cats"), a pronoun, a name.
    std::optional<eNombre> NombreApresThere(std::size_t k) const
    {
        std::u16string const det = Minuscules(c.mots[k].texte);
        eNombre nombreDet = eNombre::Inconnu;
        std::size_t debut = k; // the determiner, or the word before the noun phrase
        if (det == u"a"sv || det == u"an"sv || det == u"another"sv || det == u"one"sv || det == u"each"sv || det == u"every"sv ||
            det == u"this"sv) {
            if (Lie(k + 1) && EstDansTable(kQuantitesApresA, Minuscules(c.mots[k + 1].texte)))
                return std::nullopt;
            nombreDet = eNombre::Singulier;
        } else if (det == u"these"sv || det == u"those"sv || det == u"many"sv || det == u"several"sv || det == u"various"sv ||
                   det == u"numerous"sv || (EstNombreEnLettres(det) && det != u"one"sv && det != u"few"sv &&
                                          det != u"couple"sv && det != u"dozen"sv && det != u"hundred"sv &&
                                          det != u"thousand"sv && det != u"million"sv && det != u"billion"sv)) {
            nombreDet = eNombre::Pluriel;
        } else if (det == u"no"sv || det == u"some"sv || det == u"the"sv || det == u"any"sv || DeterminantSeul(det)) {
        } else {
            debut = k - 1; // the noun phrase opens with its adjective or noun
        }
        // "There was many people": after a plural quantity, a noun whose
        // number the lexicon cannot tell is plural, where it ends the phrase.
        if (nombreDet == eNombre::Pluriel && debut == k && Lie(k + 1) &&
            NombreIncertain(Minuscules(c.mots[k + 1].texte)) && UniCaractere::EstMinuscule(c.mots[k + 1].texte.front()) &&
            !(Lie(k + 2) && choix->NomSeul(k + 2)))
            return eNombre::Pluriel;
        // Without a determiner, the noun must be nothing else ("there are
        // duplicate entries": "duplicate" is no noun there).
        std::size_t const tete = TeteGroupeNom(debut, false, debut != k - 1);
        if (tete == 0)
            return std::nullopt;
        if (Lie(tete + 1)) {
            std::u16string const apres = Minuscules(c.mots[tete + 1].texte);
            // "there are multiple id matches": a plural noun after the word
            // makes it the first of a compound.
            if (apres == u"and"sv || apres == u"or"sv || apres == u"nor"sv || apres == u"of"sv ||
                choix->NomSeul(tete + 1) || NombreDuNom(tete + 1) == eNombre::Pluriel)
                return std::nullopt;
        }
        eNombre const nombre = NombreDuNom(tete);
        if (nombre == eNombre::Inconnu || (nombreDet != eNombre::Inconnu && nombreDet != nombre))
            return std::nullopt;
        return nombre;
    }

    // "Does the files exist?", "Where is the keys?", "Has the children
    // eaten?": a form of "be", "do" or "have" that opens a question, its
    // subject the noun phrase after it. Word a is that form.
    void VerifieInversion(std::size_t a)
    {
        analyseur::MotSegment const &mot = c.mots[a];
        bool const tete = DebutDePhrase(c, mot) ||
                          (a > 0 && Lie(a) && DebutDePhrase(c, c.mots[a - 1]) &&
                           EstDansTable(kMotsQuestion, Minuscules(c.mots[a - 1].texte)));
        if (!tete || !Question() || !Lie(a + 1))
            return;
        std::u16string const petit = Minuscules(mot.texte);
        std::u16string const det = Minuscules(c.mots[a + 1].texte);
        if (DonnePronomSujet(det)) {
            VerifieInversionPronom(a, petit, det);
            return;
        }
        if (!EstDansTable(kDeterminantsSujet, det) || det == u"that"sv || det == u"both"sv)
            return;
        std::size_t const nom = TeteGroupeNom(a + 1);
        if (nom == 0)
            return;
        eNombre const nombre = NombreDuNom(nom);
        eNombre const nombreDet = NombreDeterminantEN(det);
        if (nombre == eNombre::Inconnu || (nombreDet != eNombre::Inconnu && nombreDet != nombre))
            return;
        // "do" and "have" are also verbs of their own ("Do the dishes",
        // "Have the car washed"): a verb after the subject shows them the
        // auxiliary.
        bool const faire = petit.starts_with(u"do");
        bool const avoir = petit.starts_with(u"ha");
        // A word that is also a noun ("know", "work") or an adjective
        // ("finished") is the verb there when the lexicon reads it so.
        if (faire || avoir) {
            if (!Lie(nom + 1))
                return;
            LisLectures(c, nom + 1, lectures);
            uint32_t const voulu = faire ? t::kInfinitif : t::kParticipePasse;
            bool const verbe = std::any_of(lectures.begin(), lectures.end(), [voulu](Lecture const &l) {
                return l.categorie == Categorie::Verbe && (l.traits & voulu) != 0;
            });
            // "Does the children like pizza?": a word that is also a
            // preposition is the verb before a noun without its determiner.
            Masque const apres = choix->Etiquettes(nom + 1);
            bool const preposition = (apres & Bit(E::Preposition)) != 0 && faire && Lie(nom + 2) &&
                                     (choix->Etiquettes(nom + 2) & (Bit(E::Determinant) | Bit(E::Pronom))) == 0 &&
                                     choix->Peut(nom + 2, E::Nom);
            if (!verbe || (apres & (Bit(E::Determinant) | Bit(E::Pronom))) != 0 ||
                ((apres & Bit(E::Preposition)) != 0 && !preposition))
                return;
        }
        ePersonne const voulue = nombre == eNombre::Singulier ? ePersonne::TroisiemeSingulier : ePersonne::Pluriel;
        std::u16string_view const autre = FormeInverseeAutre(petit, voulue);
        if (autre.empty() || code.Present())
            return;
        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordSujetVerbe, mot,
                                         CommeEcrit(mot.texte, std::u16string(autre)),
                                         Redige(c,
                                                nombre == eNombre::Pluriel
                                                    ? u"The verb agrees with its subject, \u201C{1}\u201D (plural)."
                                                    : u"The verb agrees with its subject, \u201C{1}\u201D (singular).",
                                                {Minuscules(c.mots[nom].texte)})));
    }

    // "Does they know?", "Do she work here?": "do" or "have" that opens a
    // question, a subject pronoun, and the verb after it (a base form after
    // "do", a participle after "have"). The forms of "be" stay out ("Were
    // he to come" is a condition).
    void VerifieInversionPronom(std::size_t a, std::u16string const &petit, std::u16string const &pronom)
    {
        bool const faire = petit.starts_with(u"do");
        bool const avoir = petit.starts_with(u"ha");
        if ((!faire && !avoir) || !Lie(a + 2))
            return;
        LisLectures(c, a + 2, lectures);
        uint32_t const voulu = faire ? t::kInfinitif : t::kParticipePasse;
        if (std::none_of(lectures.begin(), lectures.end(), [voulu](Lecture const &l) {
                return l.categorie == Categorie::Verbe && (l.traits & voulu) != 0;
            }))
            return;
        ePersonne const voulue =
            pronom == u"he"sv || pronom == u"she"sv || pronom == u"it"sv ? ePersonne::TroisiemeSingulier : ePersonne::Pluriel;
        std::u16string_view const autre = FormeInverseeAutre(petit, voulue);
        if (autre.empty() || code.Present())
            return;
        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordSujetVerbe, c.mots[a],
                                         CommeEcrit(c.mots[a].texte, std::u16string(autre)),
                                         Redige(c, u"The verb agrees with its subject, \u201C{1}\u201D.", {pronom})));
    }

    // The sentence is a question: its last sign is a question mark.
    bool Question() const
    {
        std::u16string_view const texte = c.phrase.DonneTexteOrigAnalyse().Prete();
        for (std::size_t k = texte.size(); k-- > 0;) {
            char16_t const ch = texte[k];
            if (ch == u'?')
                return true;
            if (ch != u' ' && ch != u'\t' && ch != u'"' && ch != u'\u201D' && ch != u')' && ch != u'\n' &&
                ch != u'\r')
                return false;
        }
        return false;
    }

    // "either" or "neither" opens the clause a few words before the "or"
    // or "nor" at k, no verb between.
    bool ChoixAvant(std::size_t k) const
    {
        std::u16string const attendu = Minuscules(c.mots[k].texte) == u"nor"sv ? u"neither" : u"either";
        for (std::size_t j = k, n = 0; j-- > 0 && n < 6; ++n) {
            if (Minuscules(c.mots[j].texte) == attendu)
                return OuvreProposition(c, j);
            Masque const m = choix->Etiquettes(j);
            if (!Lie(j + 1) || (m & Bit(E::AuxFini)) != 0 || (choix->VerbeSeul(j) && (m & kVerbesFinis) != 0))
                return false;
        }
        return false;
    }

    // Word i follows "and", "or" or "nor" with no conjugated verb before
    // them in the clause: it is part of a compound subject ("the dog and
    // the cat play", "he and she go"), whose verb is plural.
    bool SujetCoordonne(std::size_t i) const
    {
        if (i < 2 || !Lie(i))
            return false;
        std::u16string const conjonction = Minuscules(c.mots[i - 1].texte);
        if (conjonction != u"and"sv && conjonction != u"or"sv && conjonction != u"nor"sv)
            return false;
        // "Neither the students nor the teacher knows": after "either ... or"
        // and "neither ... nor", the nearer subject gives the verb its
        // number.
        if (conjonction != u"and"sv && ChoixAvant(i - 1))
            return false;
        for (std::size_t k = i - 1; k-- > 0;) {
            Masque const m = choix->Etiquettes(k);
            if ((m & Bit(E::AuxFini)) != 0 || (choix->VerbeSeul(k) && (m & kVerbesFinis) != 0))
                return false;
            if (!Lie(k))
                break;
        }
        return true;
    }

    std::optional<Sujet> SujetPronom(std::size_t i, std::u16string const &petit)
    {
        if (SujetCoordonne(i))
            return std::nullopt;
        PronomSujet const p = *DonnePronomSujet(petit);
        analyseur::MotSegment const &mot = c.mots[i];
        std::u16string const precedent = Lie(i) ? Minuscules(c.mots[i - 1].texte) : std::u16string();
        // "does he go", "can they": the subject of a question. "Did you go"
        // still wants the bare form after the subject.
        if (Lie(i) && Inverse(i - 1) && !OuvreProposition(c, i)) {
            if (EstDansTable(kFormesDeDo, precedent))
                VerifieApresDo(i);
            return std::nullopt;
        }
        // "how well you sleep", "how long it takes": a clause opens there too.
        if (p.ambigu && !OuvreProposition(c, i) && !ApresHowAdverbe(i))
            return std::nullopt;
        // "Henry I was", "part I is": the numeral.
        if (petit == u"i"sv && Lie(i) &&
            (UniCaractere::EstMajuscule(c.mots[i - 1].texte.front()) || precedent == u"part"sv))
            return std::nullopt;
        // The letter "i", a lowercase "i" the capitals rule reports.
        if (petit == u"i"sv && mot.texte != u"I"sv)
            return std::nullopt;
        return Sujet{i + 1, p.personne, petit, true};
    }

    std::optional<Sujet> SujetGroupeNom(std::size_t i) const
    {
        if (!OuvreProposition(c, i) || SujetCoordonne(i))
            return std::nullopt;
        // A capital "A" inside a sentence is the letter that names ("A can
        // revoke its grant").
        if (c.mots[i].texte == u"A"sv && !DebutDePhrase(c, c.mots[i]))
            return std::nullopt;
        ChoixLecturesEN const &ch = *choix;
        std::size_t j = i + 1;
        // A modal is no noun after an adjective ("the caller can specify",
        // "the key will expire").
        while (Lie(j) && (ch.Etiquettes(j) & Bit(E::Adjectif)) != 0 && (ch.Etiquettes(j) & kPasAdjectif) == 0 &&
               !EstNombreEnLettres(ch.Texte(j)) && Lie(j + 1) && ch.Peut(j + 1, E::Nom) &&
               !EstModal(Minuscules(ch.Texte(j + 1))) && j < i + 4)
            ++j;
        if (!Lie(j) || !(ch.NomSeul(j) || NomApresDeterminantSeul(i, j)))
            return std::nullopt;
        analyseur::MotSegment const &nom = c.mots[j];
        if (nom.texte.empty() || UniCaractere::EstMajuscule(nom.texte.front()))
            return std::nullopt;
        std::u16string const petit = Minuscules(nom.texte);
        // "The people who lives next door": "people" before its relative is
        // plural, though its number is uncertain elsewhere ("a people").
        if (petit == u"people"sv && j == i + 1 && Minuscules(c.mots[i].texte) == u"the"sv && Lie(j + 1) &&
            Lie(j + 2) && (Minuscules(c.mots[j + 1].texte) == u"who"sv || Minuscules(c.mots[j + 1].texte) == u"that"sv))
            return Sujet{j + 2, ePersonne::Pluriel, petit, false, true, true};
        if (NombreIncertain(petit))
            return std::nullopt;
        LisLectures(c, j, lectures);
        std::erase_if(lectures, [](Lecture const &l) { return l.categorie != Categorie::Nom; });
        eNombre const nombre = NombreDesLectures(lectures);
        if (nombre == eNombre::Inconnu)
            return std::nullopt;
        // A determiner of the other number is the noun phrase's own fault.
        std::u16string const article = Minuscules(c.mots[i].texte);
        eNombre const determinant = article == u"both"sv ? eNombre::Pluriel : NombreDeterminantEN(article);
        if (determinant != eNombre::Inconnu && determinant != nombre)
            return std::nullopt;
        ePersonne const personne = nombre == eNombre::Singulier ? ePersonne::TroisiemeSingulier : ePersonne::Pluriel;
        // "The list of files are", "the keys to the car is": the verb after
        // the head's phrase; a quantity's ("a kind of") leaves it alone.
        if (Lie(j + 1) && PrepositionComplement(j + 1)) {
            if (EstDansTable(kTetesPartitives, petit))
                return std::nullopt;
            std::size_t const fin = FinComplements(j + 1);
            if (fin == 0 || fin == j + 1)
                return std::nullopt;
            Sujet sujet{fin, personne, petit, false, true};
            sujet.auxiliaireSeul = AvecTo(j + 1, fin);
            return sujet;
        }
        // "The dogs that barks", "the man who live here": the verb of a
        // relative that opens on its subject.
        if (Lie(j + 1) && Lie(j + 2)) {
            std::u16string const relatif = Minuscules(c.mots[j + 1].texte);
            if (relatif == u"who"sv || relatif == u"that"sv || relatif == u"which"sv)
                return Sujet{j + 2, personne, petit, false, true, true};
        }
        return Sujet{j + 1, personne, petit, false};
    }

    // Checks the verb of the subject that opens at word i: the index of the
    // word taken for its verb, whether it agrees or was reported, or 0 where
    // no verb was judged.
    std::size_t Verifie(std::size_t i, Sujet const &sujet)
    {
        ChoixLecturesEN const &ch = *choix;
        std::size_t v = sujet.fin;
        std::size_t adverbes = 0;
        while (Lie(v) && ch.AdverbeSeul(v) && c.mots[v].texte != u"not"sv && adverbes < kAdverbesMax) {
            ++v;
            ++adverbes;
        }
        if (!Lie(v))
            return 0;
        analyseur::MotSegment const &mot = c.mots[v];
        std::u16string const petit = Minuscules(mot.texte);
        if (EstModal(petit) || (EstDansTable(kSemiModaux, petit) && SemiModal(v)))
            return 0;
        // A word of capitals is a keyword or a name quoted ("The form COMMIT
        // TRANSACTION is"), not a verb.
        if (mot.texte.size() >= 2 && std::all_of(mot.texte.begin(), mot.texte.end(), [](char16_t ch) {
                return !QChar(ch).isLetter() || UniCaractere::EstMajuscule(ch);
            }))
            return 0;
        Masque const m = ch.Etiquettes(v);
        if (sujet.auxiliaireSeul && (m & Bit(E::AuxFini)) == 0)
            return 0;
        // After "who" or "that", a word the lexicon holds for a verb among
        // other things ("the boys who plays football").
        // Past a phrase, a word the choice reads as an adjective, where
        // nothing else may be the verb ("one of my friends live in Rome").
        if ((m & kVerbesFinis) == 0 && !(sujet.relatif && (m & (Bit(E::Determinant) | Bit(E::Pronom))) == 0 &&
                                         VerbeFiniDuLexique(v)) &&
            !(sujet.eloigne && (m & (Bit(E::Determinant) | Bit(E::Pronom) | Bit(E::Preposition))) == 0 &&
              VerbeFiniDuLexique(v) && (SeulVerbePossible(i, sujet, v) || PlurielAvantObjet(i, sujet, v))))
            return 0;
        // Past a phrase or a second subject, only a word that can be nothing
        // but a verb ("the list of files are"; not "the owner of the dog
        // walks" read from "dog walks").
        if (sujet.relatif) {
            if ((m & (Bit(E::Determinant) | Bit(E::Pronom))) != 0)
                return 0;
        } else if (sujet.eloigne && !ch.VerbeSeul(v) && (m & Bit(E::AuxFini)) == 0) {
            // "The children in the park plays happily": a plural head before
            // a form in "-s" that what follows shows the verb.
            if ((sujet.personne != ePersonne::Pluriel || !TroisiemeSingulier(v) || !Lie(v + 1) ||
                 (ch.Etiquettes(v + 1) & kApresVerbe) == 0) &&
                !SeulVerbePossible(i, sujet, v) && !PlurielAvantObjet(i, sujet, v))
                return 0;
        }
        if (!sujet.pronom && !sujet.relatif && DansNomCompose(v))
            return 0;
        // "he still appears", "it even comes": a word that may be an adverb,
        // before another adverb or a word that may be the verb, is the adverb.
        // Right after "who", before a word that is no verb, it is the
        // relative's verb ("the man who live next door").
        bool const apresWho = sujet.relatif && Minuscules(c.mots[v - 1].texte) == u"who"sv && Lie(v + 1) &&
                              (ch.Etiquettes(v + 1) & kVerbes) == 0;
        // Nor before a preposition of place that is no verb ("one of my
        // friends live in Rome": "in" is no verb the adverb would qualify).
        static constexpr std::u16string_view kPrepositionsLieu[] = {u"in", u"at", u"on", u"near", u"with"};
        bool const avantLieu = !sujet.pronom && Lie(v + 1) &&
                               EstDansTable(kPrepositionsLieu, Minuscules(c.mots[v + 1].texte));
        if (Lie(v + 1) && (ch.Etiquettes(v + 1) & (kVerbesFinis | Bit(E::Adverbe))) != 0 && PeutEtreAdverbe(v) &&
            !apresWho && !avantLieu)
            return 0;
        // A word that is also a noun or an adjective is the verb only where
        // what follows it shows it.
        if (!ch.VerbeSeul(v) && (m & Bit(E::AuxFini)) == 0 && !sujet.relatif) {
            // After a pronoun that may also be an object, opening a clause
            // ("when you steps on it"): a determiner, a preposition, an
            // adverb, a pronoun, a conjunction or nothing after the word
            // ("if you guys want" says nothing).
            // A word that is also a noun after a noun is most often a
            // compound ("the completion code now uses", "a bug report to"):
            // only a plural subject before a form in "-s" that may be the
            // verb ("the dogs barks loudly"), with the same words after it.
            if (sujet.pronom || (sujet.personne == ePersonne::Pluriel && TroisiemeSingulier(v))) {
                if (Lie(v + 1) && (ch.Etiquettes(v + 1) & kApresVerbe) == 0 &&
                    !(sujet.eloigne && PlurielAvantObjet(i, sujet, v)))
                    return 0;
            } else if (!SuiviCommeUnVerbe(v) && !SeulVerbePossible(i, sujet, v)) {
                return 0;
            }
        }
        LisLectures(c, v, lectures);
        std::erase_if(lectures, [](Lecture const &l) {
            return (l.categorie != Categorie::Verbe && l.categorie != Categorie::Auxiliaire) ||
                   (l.traits & (t::kIndicatifPresent | t::kPasseSimple | t::kSubjonctifPresent |
                                t::kSubjonctifImparfait)) == 0;
        });
        // "feed" read as the past of "fee", "shed" of "she", "seed" of
        // "see": the lexicon's sources make regular pasts by rule, and a
        // form that is its own verb's bare form is that verb.
        if (std::any_of(lectures.begin(), lectures.end(), [&petit](Lecture const &l) {
                return l.lemme == petit && (l.traits & t::kIndicatifPresent) != 0;
            }))
            std::erase_if(lectures, [&petit](Lecture const &l) {
                return l.lemme != petit && (l.traits & t::kPasseSimple) != 0 &&
                       (petit == l.lemme + u"d" || petit == l.lemme + u"ed");
            });
        if (lectures.empty())
            return 0;
        // "he were", "the door were": the subjunctive only where a
        // condition or a wish comes before the subject ("if he were", "I
        // wish it were", "as it were").
        if ((petit == u"were"sv || petit == u"weren't"sv || petit == u"weren\u2019t"sv) &&
            (sujet.personne == ePersonne::TroisiemeSingulier || sujet.personne == ePersonne::PremiereSingulier) &&
            !SubjonctifPossible(i)) {
            Signale(i, sujet, mot, petit == u"were"sv ? std::u16string(u"was") : u"wasn" + petit.substr(5));
            return v;
        }
        if (std::any_of(lectures.begin(), lectures.end(),
                        [&sujet](Lecture const &l) { return Accorde(l, sujet.personne); }))
            return v;
        // "he put", "she read": the bare form may also be the past, which
        // the lexicon does not always list.
        if (sujet.personne == ePersonne::TroisiemeSingulier && PeutEtrePasse(petit))
            return 0;
        // "that he go": the subjunctive has the bare form.
        if (sujet.personne == ePersonne::TroisiemeSingulier && i > 0 && Lie(i) &&
            EstDansTable(kAvantSubjonctif, c.mots[i - 1].texte))
            return 0;
        std::optional<std::u16string> const forme = FormeAccordee(*c.lexique, lectures, sujet.personne);
        if (!forme)
            return 0;
        Signale(i, sujet, mot, *forme);
        return v;
    }

    void Signale(std::size_t i, Sujet const &sujet, analyseur::MotSegment const &mot, std::u16string const &forme)
    {
        if (forme == Minuscules(mot.texte) || code.Present())
            return;
        std::u16string explication =
            sujet.pronom ? Redige(c, u"The verb agrees with its subject, \u201C{1}\u201D.", {c.mots[i].texte})
                         : Redige(c,
                                  sujet.personne == ePersonne::Pluriel
                                      ? u"The verb agrees with its subject, \u201C{1}\u201D (plural)."
                                      : u"The verb agrees with its subject, \u201C{1}\u201D (singular).",
                                  {sujet.texte});
        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordSujetVerbe, mot,
                                         CommeEcrit(mot.texte, forme), explication));
    }

    // A question with "do" and a subject pronoun ("did you bring", "does it
    // work"): the verb after the subject takes its bare form, never the
    // third person's "-s". The subject is right and the auxiliary's verb is
    // not in its form: the fault is the verb-form family's, reported under
    // its code and switched off with it ("Does she knows?" as "did went").
    void VerifieApresDo(std::size_t i)
    {
        if (!c.reglages.formesVerbales)
            return;
        ChoixLecturesEN const &ch = *choix;
        std::size_t v = i + 1;
        std::size_t adverbes = 0;
        while (Lie(v) && (ch.AdverbeSeul(v) || c.mots[v].texte == u"not"sv) && adverbes < kAdverbesMax) {
            ++v;
            ++adverbes;
        }
        if (!Lie(v))
            return;
        analyseur::MotSegment const &mot = c.mots[v];
        std::u16string const petit = Minuscules(mot.texte);
        if (EstModal(petit) || EstDansTable(kSemiModaux, petit) || !TroisiemeSingulier(v))
            return;
        // A plural noun as well ("do you guys want") shows itself the verb
        // by what follows it.
        if (!ch.VerbeSeul(v) && Lie(v + 1) && (ch.Etiquettes(v + 1) & kApresVerbe) == 0)
            return;
        std::erase_if(lectures, [](Lecture const &l) {
            return l.categorie != Categorie::Verbe || (l.traits & t::kIndicatifPresent) == 0 ||
                   (l.traits & t::kTroisiemePersonne) == 0;
        });
        std::optional<std::u16string> const forme = FormeAccordee(*c.lexique, lectures, ePersonne::Pluriel);
        if (!forme || *forme == petit || code.Present())
            return;
        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeFormeVerbale, mot,
                                         CommeEcrit(mot.texte, *forme),
                                         Redige(c, u"After \u201C{1} {2}\u201D, the verb takes its bare form.",
                                                {c.mots[i - 1].texte, c.mots[i].texte})));
    }

    // Word k may put the verb before its subject: an auxiliary, a modal,
    // a form of "do".
    bool Inverse(std::size_t k) const
    {
        std::u16string const petit = Minuscules(c.mots[k].texte);
        return (choix->Etiquettes(k) & Bit(E::AuxFini)) != 0 || EstModal(petit) ||
               EstDansTable(kFormesDeDo, petit) || EstDansTable(kSemiModaux, petit);
    }

    // The pronoun i follows "how" and an adverb or an adjective ("how well
    // you", "how long it").
    bool ApresHowAdverbe(std::size_t i) const
    {
        return i >= 2 && Lie(i) && Lie(i - 1) && Minuscules(c.mots[i - 2].texte) == u"how"sv &&
               (choix->Etiquettes(i - 1) & (Bit(E::Adverbe) | Bit(E::Adjectif))) != 0;
    }

    // Whether "were" may be the subjunctive for the subject that opens at
    // word i: a word of condition or wish before it in the sentence, or
    // "as" right before it ("as it were").
    bool SubjonctifPossible(std::size_t i) const
    {
        if (i > 0 && Lie(i) && Minuscules(c.mots[i - 1].texte) == u"as"sv)
            return true;
        // The first such word, found once: a sentence of many "were" stays
        // linear.
        if (!premiereCondition) {
            premiereCondition = c.mots.size();
            for (std::size_t k = 0; k < c.mots.size(); ++k)
                if (EstDansTable(kAvantSubjonctifPasse, Minuscules(c.mots[k].texte))) {
                    premiereCondition = k;
                    break;
                }
        }
        return *premiereCondition < i;
    }

    // Word v, after a noun subject, opens a compound noun that a conjugated
    // verb follows ("the socket receive buffer space is shared"): words
    // that may all be nouns, then an auxiliary or a word that is only a
    // conjugated verb.
    // Word j, right after a determiner that opens nothing but a noun phrase
    // ("the", "my", "every"), read as a noun or a verb: no finite verb
    // comes right after such a determiner, so it is the noun ("the report
    // show", "my phone charge").
    bool NomApresDeterminantSeul(std::size_t i, std::size_t j) const
    {
        ChoixLecturesEN const &ch = *choix;
        // Adjectives and numbers that stand for a noun ("the latter are",
        // "the two are").
        static constexpr std::u16string_view kAdjectifsNoms[] = {
            u"former", u"latter", u"rest",  u"same",    u"following", u"above", u"below", u"rich",  u"poor",
            u"young",  u"old",    u"elderly", u"unemployed", u"wounded", u"dead", u"living", u"blind", u"deaf",
            u"injured", u"accused", u"other", u"first", u"last", u"next", u"latest", u"best", u"worst", u"few"};
        std::u16string const determinant = Minuscules(c.mots[i].texte);
        if (j != i + 1)
            return false;
        // "This plan sound good": "this" or "that" opening the sentence
        // before a singular noun whose verb reading is no third person (the
        // pronoun would take "plans") is the noun's determiner.
        // A modal or an auxiliary that is also a noun is the pronoun's verb
        // ("This will overwrite", "This can happen").
        if ((determinant == u"this"sv || determinant == u"that"sv) && DebutDePhrase(c, c.mots[i]) &&
            ch.Peut(j, E::Nom) && (ch.Etiquettes(j) & ~(kNoms | kVerbes)) == 0 &&
            !EstModal(Minuscules(c.mots[j].texte)) && !EstDansTable(kSemiModaux, Minuscules(c.mots[j].texte))) {
            LisLectures(c, j, lectures);
            bool troisieme = false, singulier = false;
            for (Lecture const &l : lectures) {
                if (l.categorie == Categorie::Auxiliaire)
                    return false;
                troisieme = troisieme || (l.categorie == Categorie::Verbe && (l.traits & t::kIndicatifPresent) != 0 &&
                                          (l.traits & t::kTroisiemePersonne) != 0);
                singulier = singulier || (l.categorie == Categorie::Nom && (l.traits & t::kSingulier) != 0 &&
                                          (l.traits & t::kPluriel) == 0);
            }
            return singulier && !troisieme;
        }
        if (!(DeterminantSeul(determinant) || EstDansTable(kPossessifs, determinant) || determinant == u"each"sv))
            return false;
        std::u16string const mot = Minuscules(c.mots[j].texte);
        if (EstDansTable(kAdjectifsNoms, mot) || EstNombreEnLettres(mot))
            return false;
        return ch.Peut(j, E::Nom) && (ch.Etiquettes(j) & ~(kNoms | kVerbes | Bit(E::Adjectif))) == 0;
    }

    // A singular noun subject that opens the sentence, and word v, a bare
    // form that is also a noun or an adjective ("the printer work fine",
    // "my aunt need help", "the color of the walls look nice"): v is the
    // verb when nothing else in the sentence may be one (no auxiliary, no
    // modal, no word that is only a finite verb, no relative or clause
    // that would bring its own), and no noun phrase follows it at once as
    // the head of a compound ("the bus stop sign").
    bool SeulVerbePossible(std::size_t i, Sujet const &sujet, std::size_t v) const
    {
        ChoixLecturesEN const &ch = *choix;
        if (sujet.pronom || sujet.personne != ePersonne::TroisiemeSingulier || !DebutDePhrase(c, c.mots[i]))
            return false;
        // The word must end the noun phrase: what follows is an adverb, a
        // preposition, a determiner, an adjective, a pronoun, a word that is
        // both a noun and a verb ("need help"), or the end.
        constexpr Masque kApres = Bit(E::Adverbe) | Bit(E::Preposition) | Bit(E::Determinant) |
                                  Bit(E::Adjectif) | Bit(E::Pronom) | Bit(E::Nom);
        // A word that can only be a noun after it would make it the first
        // noun of a compound ("the bus stop sign"), but for a person's
        // possessive that opens a sentence ending on its stop: "My boss love
        // long meetings." has no other verb, and a caption or a title opens
        // on "the" or a name.
        // Only with the noun alone between them: past an adjective, the
        // phrase may still go on ("my boss love" is no "my [boss] love").
        bool const possessif = v == i + 2 && EstDansTable(kPossessifs, Minuscules(c.mots[i].texte)) &&
                               c.mots.back().pointFinal;
        if (Lie(v + 1) &&
            ((ch.Etiquettes(v + 1) & kApres) == 0 || ch.VerbeSeul(v + 1) || (ch.NomSeul(v + 1) && !possessif)))
            return false;
        // A word after it that may be the verb of the singular subject (a
        // form in "-s", a past) makes it the end of a compound ("the museum
        // guide spoke", "the replacement function just returns").
        for (std::size_t k = v + 1; k < c.mots.size() && Lie(k); ++k) {
            if ((ch.Etiquettes(k) & kVerbesFinis) == 0)
                continue;
            // "need to be finished": a participle after "be", a verb after
            // "to" are no finite verb of the subject.
            std::u16string const avant = Minuscules(c.mots[k - 1].texte);
            if (avant == u"to"sv || avant == u"be"sv || avant == u"been"sv || avant == u"being"sv)
                continue;
            // After a number or a determiner, a form in "-s" is a plural
            // noun ("each player get two cards").
            if (EstNombreEnLettres(avant) || DeterminantSeul(avant) || EstDansTable(kPossessifs, avant))
                continue;
            LisLectures(c, k, lectures);
            if (std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                    return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                           ((l.traits & t::kPasseSimple) != 0 ||
                            ((l.traits & t::kIndicatifPresent) != 0 && (l.traits & t::kTroisiemePersonne) != 0));
                }))
                return false;
        }
        // A noun before "of" or "to" heads a phrase of its own in a title or
        // a description without a verb ("The user name of the owner.", "The
        // path prefix to the tools.").
        // "plan to hire": a "to" before a word that is nothing but a verb
        // is the infinitive's, after a verb as well as after a noun.
        // "walk to school": "to" before a noun without a determiner is the
        // preposition of a place the verb goes to.
        std::u16string const apres = Lie(v + 1) ? Minuscules(c.mots[v + 1].texte) : std::u16string();
        // A verb of smell or taste takes "of" after it ("the kitchen smell
        // of bread"), which a noun heading a title does not.
        static constexpr std::u16string_view kVerbesAvantOf[] = {u"smell", u"reek", u"stink", u"taste"};
        bool const verbeAvantOf = EstDansTable(kVerbesAvantOf, Minuscules(c.mots[v].texte));
        if ((apres == u"of"sv && !verbeAvantOf) ||
            (apres == u"to"sv && !(Lie(v + 2) && ch.VerbeSeul(v + 2) && !ch.Peut(v + 2, E::VerbeFini)) &&
             !(Lie(v + 2) && (c.mots[v + 2].texte == u"be"sv || c.mots[v + 2].texte == u"have"sv)) &&
             !(Lie(v + 2) && Lie(v + 3) && ch.Peut(v + 2, E::Nom) &&
               (ch.Etiquettes(v + 2) & (Bit(E::Determinant) | Bit(E::Pronom) | Bit(E::Adjectif))) == 0 &&
               !ch.Peut(v + 3, E::Nom))))
            return false;
        // A title or a description is a noun phrase without a verb ("The new
        // name of the event trigger.", "A child process command line."):
        // after the word, something that no noun phrase would hold (a
        // preposition, an adverb, a determiner, an adjective, a pronoun),
        // and no number ("The time zone 7 hours west").
        if (!Lie(v + 1) || (!c.mots[v + 1].texte.empty() && QChar(c.mots[v + 1].texte.front()).isDigit()))
            return false;
        bool predicat = false;
        for (std::size_t k = v + 1; k < c.mots.size() && Lie(k); ++k)
            predicat = predicat || (ch.Etiquettes(k) & (Bit(E::Adverbe) | Bit(E::Preposition) | Bit(E::Determinant) |
                                                        Bit(E::Pronom) | Bit(E::Adjectif))) != 0;
        // "Every child need love": no title opens on "every" or "each", nor
        // on a possessive before a sentence's stop.
        std::u16string const determinant = Minuscules(c.mots[i].texte);
        if (!predicat && !possessif && determinant != u"every"sv && determinant != u"each"sv)
            return false;
        for (std::size_t k = v + 1; k < c.mots.size(); ++k) {
            std::u16string const petit = Minuscules(c.mots[k].texte);
            Masque const mk = ch.Etiquettes(k);
            // "need to be finished": the infinitive and its participle after
            // a verb that takes one; "The language code to be executed." is
            // a title.
            std::u16string const avant = Minuscules(c.mots[k - 1].texte);
            if (Lie(k) && (avant == u"to"sv || avant == u"be"sv) && (mk & Bit(E::Conjonction)) == 0 &&
                EstDansTable(kVerbesAvantInfinitif, Minuscules(c.mots[v].texte)))
                continue;
            if ((mk & (Bit(E::AuxFini) | Bit(E::Conjonction))) != 0 || EstModal(petit) ||
                (ch.VerbeSeul(k) && (mk & kVerbesFinis) != 0) || petit == u"that"sv || petit == u"who"sv ||
                petit == u"which"sv)
                return false;
        }
        return true;
    }

    // "The flowers in the vase needs water": a plural head that opens the
    // sentence, past its phrase a form in "-s", then a word that can only
    // be a noun, ending the sentence or before a preposition, and no other
    // finite verb after it: the form is the verb, its object the noun.
    bool PlurielAvantObjet(std::size_t i, Sujet const &sujet, std::size_t v) const
    {
        ChoixLecturesEN const &ch = *choix;
        if (sujet.pronom || sujet.personne != ePersonne::Pluriel || !DebutDePhrase(c, c.mots[i]) ||
            !TroisiemeSingulier(v) || !Lie(v + 1) ||
            !(ch.NomSeul(v + 1) || (!Lie(v + 2) && ch.Peut(v + 1, E::Nom) && c.mots.back().pointFinal)) ||
            (Lie(v + 2) && (ch.Etiquettes(v + 2) & Bit(E::Preposition)) == 0))
            return false;
        for (std::size_t k = v + 2; k < c.mots.size() && Lie(k); ++k)
            if ((ch.Etiquettes(k) & kVerbesFinis) != 0 || EstModal(Minuscules(c.mots[k].texte)))
                return false;
        return true;
    }

    // A "to" among words debut to fin.
    bool AvecTo(std::size_t debut, std::size_t fin) const
    {
        for (std::size_t k = debut; k < fin && k < c.mots.size(); ++k)
            if (Minuscules(c.mots[k].texte) == u"to"sv)
                return true;
        return false;
    }

    // Word k opens a phrase between a subject's head and its verb: one of
    // the prepositions of a complement, or "to" before a determiner ("the
    // keys to the front door are"; not "to" before a verb).
    bool PrepositionComplement(std::size_t k) const
    {
        std::u16string const petit = Minuscules(c.mots[k].texte);
        if (EstDansTable(kPrepositionsComplement, petit))
            return true;
        return petit == u"to"sv && Lie(k + 1) && EstDansTable(kDeterminantsComplement, Minuscules(c.mots[k + 1].texte)) &&
               Minuscules(c.mots[k + 1].texte) != u"that"sv;
    }

    // "Sarah love her job": a name that opens the sentence, the lexicon's
    // only reading of it a proper noun, is a singular subject.
    std::optional<Sujet> SujetNom(std::size_t i) const
    {
        analyseur::MotSegment const &mot = c.mots[i];
        // "Mike and Anna is getting married": two first names make a plural
        // subject, but for a work's or a firm's name before what it is ("Tom
        // and Jerry is a cartoon"); only a word that can be nothing but a
        // verb is taken for its verb.
        if (DebutDePhrase(c, mot) && EstPrenom(i) && Lie(i + 1) && Lie(i + 2) && Lie(i + 3) &&
            Minuscules(c.mots[i + 1].texte) == u"and"sv && EstPrenom(i + 2) && !c.mots[i + 3].texte.empty() &&
            UniCaractere::EstMinuscule(c.mots[i + 3].texte.front()) &&
            !(Lie(i + 4) && EstDansTable(kDeterminantsSujet, Minuscules(c.mots[i + 4].texte))))
            return Sujet{i + 3, ePersonne::Pluriel, Minuscules(mot.texte) + u" and " + Minuscules(c.mots[i + 2].texte),
                         false, true};
        // "Tom and his sister lives in a flat": a name, "and", a possessive
        // and its noun make a plural subject; only a word that can be
        // nothing but a verb, or a form in "-s" that what follows shows the
        // verb, is taken for its verb; not before a determiner, where the
        // pair may name one work ("John and his wife is a film").
        if (DebutDePhrase(c, mot) && EstPrenom(i) && Lie(i + 1) && Lie(i + 2) && Lie(i + 3) && Lie(i + 4) &&
            Minuscules(c.mots[i + 1].texte) == u"and"sv && EstDansTable(kPossessifs, Minuscules(c.mots[i + 2].texte)) &&
            choix->NomSeul(i + 3) && !(Lie(i + 5) && EstDansTable(kDeterminantsSujet, Minuscules(c.mots[i + 5].texte))))
            return Sujet{i + 4, ePersonne::Pluriel,
                         Minuscules(mot.texte) + u" and " + Minuscules(c.mots[i + 2].texte) + u" " +
                             Minuscules(c.mots[i + 3].texte),
                         false, true};
        // "People who lives next door": "people" opening the sentence before
        // its relative is plural.
        if (DebutDePhrase(c, mot) && Minuscules(mot.texte) == u"people"sv && Lie(i + 1) && Lie(i + 2) &&
            (Minuscules(c.mots[i + 1].texte) == u"who"sv || Minuscules(c.mots[i + 1].texte) == u"that"sv))
            return Sujet{i + 2, ePersonne::Pluriel, u"people", false, true, true};
        if (mot.texte.size() < 2 || !UniCaractere::EstMajuscule(mot.texte.front()) || !DebutDePhrase(c, mot) ||
            choix->Etiquettes(i) != Bit(E::NomPropre) ||
            !std::all_of(mot.texte.begin() + 1, mot.texte.end(), [](char16_t ch) { return UniCaractere::EstMinuscule(ch); }))
            return std::nullopt;
        // "Sarah and Tom", "Sarah, my sister,": another subject or an apposition.
        if (!Lie(i + 1) || UniCaractere::EstMajuscule(c.mots[i + 1].texte.front()))
            return std::nullopt;
        return Sujet{i + 1, ePersonne::TroisiemeSingulier, Minuscules(mot.texte), false};
    }

    // Word k may be a name, a capital then small letters.
    bool EstPrenom(std::size_t k) const
    {
        std::u16string const &t = c.mots[k].texte;
        return t.size() >= 2 && UniCaractere::EstMajuscule(t.front()) && choix->Peut(k, E::NomPropre) &&
               std::all_of(t.begin() + 1, t.end(), [](char16_t ch) { return UniCaractere::EstMinuscule(ch); });
    }

    // "need" and "dare" are modals before "not" or a bare verb ("he need
    // not worry", "she dare go"), verbs before an object ("she need help").
    bool SemiModal(std::size_t v) const
    {
        if (!Lie(v + 1))
            return false;
        std::u16string const apres = Minuscules(c.mots[v + 1].texte);
        if (apres == u"not"sv)
            return true;
        Masque const m = choix->Etiquettes(v + 1);
        return (m & (Bit(E::VerbeInfinitif) | Bit(E::AuxInfinitif))) != 0 && (m & kNoms) == 0 &&
               (m & (Bit(E::Determinant) | Bit(E::Pronom) | Bit(E::Adverbe))) == 0;
    }

    bool DansNomCompose(std::size_t v) const
    {
        ChoixLecturesEN const &ch = *choix;
        auto const modal = [this](std::size_t k) { return EstModal(Minuscules(c.mots[k].texte)); };
        std::size_t k = v + 1;
        // A possessive opens the object ("the farmer feed his horses"),
        // though the lexicon also reads "his" as a noun.
        if (Lie(k) && EstDansTable(kPossessifs, Minuscules(c.mots[k].texte)))
            return false;
        // A number opens the object, it ends no compound ("each player get
        // two cards").
        while (Lie(k) && ch.Peut(k, E::Nom) && (ch.Etiquettes(k) & Bit(E::AuxFini)) == 0 && !modal(k) &&
               !TroisiemeSingulier(k) && !EstNombreEnLettres(Minuscules(c.mots[k].texte)) &&
               k <= v + kNomsComposesMax)
            ++k;
        if (!Lie(k))
            return false;
        // A base form right before an auxiliary or a modal is no verb of
        // its own: "an index rebuild is required", "the rebuild can lock".
        // So is one before a form in "-s" that what follows shows the verb:
        // "a standard index rebuild locks out writes".
        if (k == v + 1)
            return (ch.Etiquettes(k) & Bit(E::AuxFini)) != 0 || modal(k) ||
                   (TroisiemeSingulier(k) && Lie(k + 1) && (ch.Etiquettes(k + 1) & kApresVerbe) != 0);
        // Past the nouns and an adverb, the verb of the compound subject:
        // "the packet receive ring always stores".
        std::size_t a = k;
        if (ch.AdverbeSeul(a) && Lie(a + 1))
            ++a;
        Masque const m = ch.Etiquettes(a);
        return (m & Bit(E::AuxFini)) != 0 || modal(a) || (ch.VerbeSeul(a) && (m & kVerbesFinis) != 0) ||
               TroisiemeSingulier(a);
    }

    // After word v, an adverb, a determiner or a pronoun and nothing else,
    // with no verb after it ("the old man walk slowly"; not "the
    // completion code now uses", nor a sign).
    bool SuiviCommeUnVerbe(std::size_t v) const
    {
        ChoixLecturesEN const &ch = *choix;
        constexpr Masque kMotsOutils = Bit(E::Adverbe) | Bit(E::Determinant) | Bit(E::Pronom);
        // "the backup machine.": a noun as well.
        if (!Lie(v + 1))
            return false;
        // "the baker open his shop": a possessive opens the object.
        if (EstDansTable(kPossessifs, Minuscules(c.mots[v + 1].texte)))
            return true;
        Masque const apres = ch.Etiquettes(v + 1);
        if ((apres & ~kMotsOutils) != 0)
            return false;
        if (Lie(v + 2) && (ch.Etiquettes(v + 2) & kVerbes) != 0)
            return false;
        // "The interface number the socket is bound to": a noun phrase and
        // a verb of its own after the word make a relative without "that",
        // the word the end of a compound subject.
        return !(Lie(v + 2) && ch.Peut(v + 2, E::Nom) && Lie(v + 3) &&
                 ((ch.Etiquettes(v + 3) & Bit(E::AuxFini)) != 0 ||
                  (ch.VerbeSeul(v + 3) && (ch.Etiquettes(v + 3) & kVerbesFinis) != 0)));
    }

    // Word v has an adverb among its readings in the lexicon, before the
    // reading choice.
    bool PeutEtreAdverbe(std::size_t v) const
    {
        LisLectures(c, v, lectures);
        return std::any_of(lectures.begin(), lectures.end(),
                           [](Lecture const &l) { return l.categorie == Categorie::Adverbe; });
    }

    // Word v has a finite verb's reading in the lexicon.
    bool VerbeFiniDuLexique(std::size_t v) const
    {
        LisLectures(c, v, lectures);
        return std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
            return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                   (l.traits & (t::kIndicatifPresent | t::kPasseSimple)) != 0;
        });
    }

    // Word v has a reading of the third person singular present.
    bool TroisiemeSingulier(std::size_t v) const
    {
        LisLectures(c, v, lectures);
        return std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
            return l.categorie == Categorie::Verbe && (l.traits & t::kIndicatifPresent) &&
                   (l.traits & t::kTroisiemePersonne) && (l.traits & t::kSingulier);
        });
    }

    // Whether the verb's entries give no past, or this very form as their
    // past, or the verb is one whose past is its bare form ("put", "cost").
    bool PeutEtrePasse(std::u16string const &forme) const
    {
        if (EstDansTable(kPassesCommeBase, forme))
            return true;
        std::vector<Lecture> passes;
        for (Lecture const &l : lectures) {
            passes.clear();
            c.lexique->FormesEntree(l.noEntree, t::kPasseSimple, passes);
            if (passes.empty() || std::any_of(passes.begin(), passes.end(),
                                              [&forme](Lecture const &p) { return Minuscules(p.forme) == forme; }))
                return true;
        }
        return false;
    }

    bool Lie(std::size_t k) const
    {
        return k < c.mots.size() && k > 0 && SeSuivent(c.phrase, c.mots[k - 1], c.mots[k]);
    }

    ContexteRegles const &c;
    std::vector<Detection> &sortie;
    IndiceCode code;
    std::optional<ChoixLecturesEN> choix;
    mutable std::vector<Lecture> lectures;
    mutable std::optional<std::size_t> premiereCondition;
};

} // namespace

void DetecteAccordSujetVerbe(ContexteRegles const &contexte, std::vector<Detection> &detections)
{
    AccordSujetVerbe(contexte, detections).Detecte();
}

} // namespace regles::en
