// A determiner and its noun in number: "these book" is "these books", "a
// apples"... "an apple" (a/an is its own family), "each players" is "each
// player". The noun is the first word after the determiner and its
// adjectives that the readings make a noun alone; a noun that modifies the
// next one ("these book covers") is not the head and says nothing.

#include <algorithm>
#include <optional>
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
namespace t = lexique::traits;

constexpr lexique::MasqueEtiquettes kVerbesFinis = Bit(E::VerbeFini) | Bit(E::AuxFini);
constexpr lexique::MasqueEtiquettes kNoms = Bit(E::Nom) | Bit(E::NomPropre);
constexpr lexique::MasqueEtiquettes kVerbes = kVerbesFinis | Bit(E::VerbeInfinitif) | Bit(E::AuxInfinitif) |
                                              Bit(E::VerbeParticipePasse) | Bit(E::AuxParticipePasse) |
                                              Bit(E::VerbeParticipePresent) | Bit(E::AuxParticipePresent);
// A word with one of these readings is no adjective between a determiner
// and its noun ("a few", "every two weeks").
constexpr lexique::MasqueEtiquettes kPasAdjectif =
    kVerbes | Bit(E::Determinant) | Bit(E::Pronom) | Bit(E::Numeral);
// Readings that end a noun phrase.
constexpr lexique::MasqueEtiquettes kHorsGroupe = Bit(E::AuxFini) | Bit(E::Adverbe) | Bit(E::Preposition) |
                                                  Bit(E::Determinant) | Bit(E::Pronom) | Bit(E::Conjonction);
// The verbs a bare infinitive may follow ("it helps avoid", "it lets go").
constexpr std::u16string_view kVerbesAvantInfinitif[] = {u"help", u"make", u"let", u"bid"};
// Adjectives at most between the determiner and its noun.
constexpr std::size_t kAdjectifsMax = 3;

class NombreDeterminant {
public:
    NombreDeterminant(ContexteRegles const &contexte, std::vector<Detection> &detections)
        : c(contexte), sortie(detections), code(contexte.phrase.DonneTexteOrigAnalyse().Prete())
    {
    }

    void Detecte()
    {
        for (std::size_t i = 0; i + 1 < c.mots.size(); ++i) {
            std::u16string const petit = Minuscules(c.mots[i].texte);
            if (petit == u"much"sv) {
                VerifieMuch(i);
                continue;
            }
            if (petit == u"one"sv) {
                VerifieUnDes(i);
                continue;
            }
            // "both" joins two nouns as often as it counts one ("both
            // programming and interactive use"): plural only without an
            // "and" after it.
            eNombre const nombre =
                petit == u"both"sv && !EtSuit(i) ? eNombre::Pluriel : NombreDeterminantEN(petit);
            // "that" is also a conjunction and a relative ("I know that
            // apples grow"): it says nothing of the number after it, but
            // where it opens the sentence before a noun and its verb ("That
            // boxes go in the attic").
            if (nombre == eNombre::Inconnu || (petit == u"that"sv && !DebutDePhrase(c, c.mots[i])))
                continue;
            // A capital "A" inside a sentence is the letter ("the %a/%A
            // conversions").
            if (c.mots[i].texte == u"A"sv && !DebutDePhrase(c, c.mots[i]))
                continue;
            // "either inserts or updates": the conjunction of a choice.
            if ((petit == u"either"sv || petit == u"neither"sv) && ChoixSuit(i))
                continue;
            if (!choix)
                choix.emplace(ChoixLecturesEN::DuContexte(c));
            Examine(i, petit, nombre);
        }
    }

private:
    void Examine(std::size_t i, std::u16string const &determinant, eNombre nombre)
    {
        ChoixLecturesEN const &ch = *choix;
        std::size_t j = i + 1;
        std::size_t adjectifs = 0;
        // A word that may be a preposition ends the phrase ("a number in
        // parentheses": "number" is no adjective of "in").
        // Nor does a word that may be a preposition stand for an adjective
        // ("those on disk").
        // An adjective that is also a verb qualifies a word that can be
        // nothing but a noun ("those blue folder").
        // So does one before a noun and an auxiliary ("several long
        // meeting were"), "are" and "is" included, which the lexicon also
        // holds for nouns ("that big red boxes are").
        auto const adjectif = [&ch, this](std::size_t k) {
            lexique::MasqueEtiquettes const m = ch.Etiquettes(k);
            return (m & Bit(E::Adjectif)) != 0 &&
                   ((m & kPasAdjectif) == 0 ||
                    ((m & ~(kVerbes | Bit(E::Adjectif) | kNoms | Bit(E::Adverbe))) == 0 && Lie(k + 1) &&
                     (ch.NomSeul(k + 1) ||
                      (ch.Peut(k + 1, E::Nom) && Lie(k + 2) && (ch.Etiquettes(k + 2) & Bit(E::AuxFini)) != 0 &&
                       ((ch.Etiquettes(k + 2) & kNoms) == 0 || NombreDeEtreOuAvoir(k + 2) != eNombre::Inconnu)))));
        };
        // Nor before a form in "-s" that may be the verb of an object ("a
        // cryptographic key equals the size").
        while (Lie(j) && adjectif(j) && !ch.Peut(j, E::Preposition) &&
               !EstNombreEnLettres(ch.Texte(j)) && Lie(j + 1) && ch.Peut(j + 1, E::Nom) &&
               !ch.Peut(j + 1, E::Preposition) &&
               !(TroisiemeSingulierApres(j + 1) && Lie(j + 2) &&
                 (ch.Etiquettes(j + 2) & (Bit(E::Determinant) | Bit(E::Pronom))) != 0) &&
               adjectifs < kAdjectifsMax) {
            ++j;
            ++adjectifs;
        }
        if (!Lie(j) || !ch.Peut(j, E::Nom))
            return;
        // "These two calls": a number is no noun of its own; after "this"
        // or "that" it is the demonstrative that is wrong ("That three
        // books are": "those").
        if (EstNombreEnLettres(Minuscules(c.mots[j].texte))) {
            VerifieDemonstratifAvantNombre(i, j, determinant);
            return;
        }
        analyseur::MotSegment const &mot = c.mots[j];
        // A name, a title in capitals: not a common noun.
        if (mot.texte.empty() || UniCaractere::EstMajuscule(mot.texte.front()))
            return;
        std::u16string const petit = Minuscules(mot.texte);
        if (NombreIncertain(petit))
            return;
        // A word the lexicon lacks or a name after it may be the head ("several
        // basic MTA operations"), and so may the noun after "and" ("these
        // viewer and file features").
        if (Lie(j + 1)) {
            std::u16string const apres = Minuscules(c.mots[j + 1].texte);
            if ((j + 1 < c.inconnus.size() && c.inconnus[j + 1]) || c.mots[j + 1].texte.empty() ||
                UniCaractere::EstMajuscule(c.mots[j + 1].texte.front()) ||
                (nombre == eNombre::Pluriel && (apres == u"and"sv || apres == u"or"sv)))
                return;
        }
        // The head of the phrase: no noun after it that it would modify
        // ("these book covers"); a word that may also be an auxiliary, an
        // adverb or a preposition ("is", "yesterday", "in") is none.
        // Only a demonstrative has another number to give ("a great many
        // different use cases matching" is a compound before a participle).
        bool const demonstratif =
            DemonstratifDuNombre(determinant, eNombre::Pluriel) || DemonstratifDuNombre(determinant, eNombre::Singulier);
        // An adverb that follows a subject pronoun, between them, leaves the
        // demonstrative a pronoun ("This only makes sense here").
        static constexpr std::u16string_view kAdverbesDuSujet[] = {
            u"only", u"also", u"just", u"even", u"still", u"really", u"often", u"always", u"never", u"already",
            u"usually", u"rarely", u"simply", u"merely", u"further"};
        bool adverbeDuPronom = false;
        for (std::size_t k = i + 1; k < j; ++k)
            adverbeDuPronom = adverbeDuPronom || EstDansTable(kAdverbesDuSujet, Minuscules(c.mots[k].texte));
        eNombre verbeApres = demonstratif && !adverbeDuPronom ? VerbeDuNom(j) : eNombre::Inconnu;
        if (demonstratif && !adverbeDuPronom && verbeApres == eNombre::Inconnu)
            verbeApres = VerbeAvantObjet(i, j);
        if (verbeApres == eNombre::Inconnu && Lie(j + 1) && (ch.Etiquettes(j + 1) & kNoms) != 0 &&
            (ch.Etiquettes(j + 1) & kHorsGroupe) == 0 && CompositionPossible(j, nombre))
            return;
        LisLectures(c, j, lectures);
        // "is", "has", "was" are also nouns in the lexicon ("i", "ha"):
        // they are the verbs.
        if (std::any_of(lectures.begin(), lectures.end(),
                        [](Lecture const &l) { return l.categorie == Categorie::Auxiliaire; }))
            return;
        if (verbeApres == eNombre::Inconnu && !NomSur(i, j, nombre))
            return;
        std::erase_if(lectures, [](Lecture const &l) { return l.categorie != Categorie::Nom; });
        eNombre const nom = NombreDesLectures(lectures);
        if (verbeApres != eNombre::Inconnu && verbeApres != nom)
            return;

        if (nom == eNombre::Inconnu || nom == nombre)
            return;
        // "This books are mine": the verb after the noun is of the noun's
        // number, so the demonstrative is the word to change.
        if (std::optional<std::u16string_view> const autre = DemonstratifDuNombre(determinant, nom);
            autre && (verbeApres == nom || NombreDeEtreOuAvoir(j + 1) == nom || NombreDuVerbe(j + 1) == nom ||
                      NombreDeEtreOuAvoir(ApresComplement(j + 1)) == nom)) {
            if (code.Present())
                return;
            std::u16string const voulu(*autre);
            sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordNombreGN, c.mots[i],
                                             CommeEcrit(c.mots[i].texte, voulu),
                                             u"The noun and its verb are " +
                                                 std::u16string(nom == eNombre::Pluriel ? u"plural" : u"singular") +
                                                 u": the demonstrative is \u201C" + voulu + u"\u201D."));
            return;
        }
        // "these year", "those morning": a noun of time in the singular,
        // which no verb shows plural, is the time the phrase names ("this
        // year"): the demonstrative takes its number.
        if (std::optional<std::u16string_view> const autre = DemonstratifDuNombre(determinant, nom);
            autre && nom == eNombre::Singulier && verbeApres == eNombre::Inconnu && NomDeTemps(petit)) {
            if (code.Present())
                return;
            std::u16string const voulu(*autre);
            sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordNombreGN, c.mots[i],
                                             CommeEcrit(c.mots[i].texte, voulu),
                                             u"Before a time in the singular, the demonstrative is \u201C" + voulu +
                                                 u"\u201D."));
            return;
        }
        // "that" keeps its other readings: only the verb after the noun
        // shows it the demonstrative.
        if (determinant == u"that"sv)
            return;
        std::optional<std::u16string> const forme = FormeEnNombre(nombre);
        if (!forme || *forme == petit || code.Present())
            return;
        std::u16string explication = Redige(c,
                                            nombre == eNombre::Pluriel ? u"After \u201C{1}\u201D, the noun is plural."
                                                                       : u"After \u201C{1}\u201D, the noun is singular.",
                                            {determinant});
        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordNombreGN, mot,
                                         CommeEcrit(mot.texte, *forme), explication));
    }

    // Word j is the noun, not a verb after a pronoun ("these book well",
    // "the letter a is"): a word the lexicon reads as no verb, or one that a
    // conjugated verb follows ("these book is"), or after a preposition ("in
    // these book"). lectures: word j's.
    bool NomSur(std::size_t i, std::size_t j, eNombre nombre) const
    {
        ChoixLecturesEN const &ch = *choix;
        // A noun of time after a demonstrative is no verb of the pronoun
        // ("to the coast this weekends").
        std::u16string const determinant = Minuscules(c.mots[i].texte);
        if (NomDeTemps(Minuscules(c.mots[j].texte)) && (DemonstratifDuNombre(determinant, eNombre::Pluriel) ||
                                                        DemonstratifDuNombre(determinant, eNombre::Singulier)))
            return true;
        // The reading choice leaves the word a noun alone ("a letters to",
        // "several customer complained"; an adjective reading too where no
        // noun follows that it could qualify).
        // Not past an adjective that may be the noun ("as a whole
        // produces").
        bool apresNom = false;
        if (j > i + 1) {
            LisLectures(c, j - 1, suivantes);
            apresNom = std::any_of(suivantes.begin(), suivantes.end(),
                                   [](Lecture const &l) { return l.categorie == Categorie::Nom; });
        }
        // Nor an adjective before an -ing form ("various dynamic linking
        // events").
        if (!apresNom && (ch.NomSeul(j) || (ch.Peut(j, E::Nom) && (ch.Etiquettes(j) & ~(kNoms | Bit(E::Adjectif))) == 0 &&
                                            !(Lie(j + 1) && (ch.Peut(j + 1, E::Nom) ||
                                                             ch.Peut(j + 1, E::VerbeParticipePresent))))))
            return true;
        if (!ch.Peut(j, E::Nom) || (ch.Etiquettes(j) & ~(kNoms | kVerbes)) != 0)
            return false;
        bool const verbe = std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
            return l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire;
        });
        if (!verbe || ObjetDuVerbe(i))
            return true;
        if (Lie(j + 1) && (ch.Etiquettes(j + 1) & Bit(E::AuxFini)) != 0)
            return true;
        bool const troisieme = std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
            return l.categorie == Categorie::Verbe && (l.traits & t::kIndicatifPresent) != 0 &&
                   (l.traits & t::kTroisiemePersonne) != 0;
        });
        if (troisieme) {
            // "the project as a whole produces": the word before may end the
            // phrase as its noun, and this one is its verb; not before a
            // verb in "-s" that the choice leaves a verb ("every little
            // details matters").
            bool const verbeApres = Lie(j + 1) && !ch.NomSeul(j + 1) && (ch.Etiquettes(j + 1) & kVerbesFinis) != 0 &&
                                    TroisiemeSingulierApres(j + 1);
            if (j > i + 1 && !verbeApres) {
                LisLectures(c, j - 1, suivantes);
                if (std::any_of(suivantes.begin(), suivantes.end(),
                                [](Lecture const &l) { return l.categorie == Categorie::Nom; }))
                    return false;
            }
            // "This preserves commits", "this offers control": the pronoun
            // and its verb; the noun only when a verb that a plural subject
            // takes follows.
            if (j == i + 1 && Minuscules(c.mots[i].texte) == u"this"sv && !VerbeDUnSujetPluriel(j + 1))
                return false;
        }
        // "Each tickets costs ten dollars": a singular determiner that is
        // no demonstrative ("this affects costs" is the pronoun and its
        // verb), a plural that is also a verb in "-s", then a verb in "-s"
        // before what opens its object: the noun and the phrase's verb.
        // Past adjectives too, or before the end, after a determiner that is
        // nothing else ("Every little details matters.").
        std::u16string const det = Minuscules(c.mots[i].texte);
        if ((j == i + 1 || DeterminantSeul(det)) && nombre == eNombre::Singulier &&
            !DemonstratifDuNombre(det, eNombre::Pluriel) && TroisiemeSingulierApres(j) && Lie(j + 1) &&
            TroisiemeSingulierApres(j + 1) && (ch.Etiquettes(j + 1) & Bit(E::VerbeFini)) != 0 &&
            ((!Lie(j + 2) && DeterminantSeul(det) && c.mots.back().pointFinal) ||
             (Lie(j + 2) &&
              (EstNombreEnLettres(ch.Texte(j + 2)) ||
               (!ch.NomSeul(j + 2) && (ch.Etiquettes(j + 2) & (Bit(E::Determinant) | Bit(E::Numeral) | Bit(E::Pronom) |
                                                               Bit(E::Preposition) | Bit(E::Adverbe))) != 0)))))
            return true;
        // "Many house in the village are empty": a phrase with a
        // preposition after the word, then "be" or "have" of one number:
        // the word heads the subject.
        if (Lie(j + 1) && ApresComplement(j + 1) != j + 1 && NombreDeEtreOuAvoir(ApresComplement(j + 1)) != eNombre::Inconnu)
            return true;
        // "Both parent work full time": a plural determiner, a singular
        // noun that is also a verb, then a present that a plural subject
        // takes, before a word that opens no object (an adjective, an
        // adverb, a preposition): the verb of the phrase, which the
        // determiner makes plural ("both parent" as "they both parent"
        // would want an object).
        if (j == i + 1 && nombre == eNombre::Pluriel && Lie(j + 1) && Lie(j + 2) &&
            VerbeDUnSujetPluriel(j + 1) && (ch.Etiquettes(j + 1) & Bit(E::VerbeFini)) != 0 &&
            (ch.Etiquettes(j + 2) & (Bit(E::Adjectif) | Bit(E::Adverbe) | Bit(E::Preposition))) != 0 &&
            (ch.Etiquettes(j + 2) & (Bit(E::Determinant) | Bit(E::Pronom))) == 0 && !ch.NomSeul(j + 2) &&
            !ch.VerbeSeul(j + 2))
            return true;
        // "those building the project", "many living here": a plural
        // determiner that is also a pronoun, and a present participle
        // right after it.
        if (j == i + 1 && nombre == eNombre::Pluriel &&
            std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                return l.categorie == Categorie::Verbe && (l.traits & t::kParticipePresent) != 0;
            }))
            return false;
        if (Lie(j + 1) && ch.VerbeSeul(j + 1) && (ch.Etiquettes(j + 1) & kVerbesFinis) != 0) {
            // "This helps avoid line-wrapping": the singular pronoun with one
            // of the verbs a bare infinitive follows, which could not be the
            // verb of a singular subject ("this books go" stays a fault).
            bool const verbeDuPronom =
                nombre == eNombre::Singulier && std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                    return l.categorie == Categorie::Verbe && (l.traits & t::kIndicatifPresent) != 0 &&
                           (l.traits & t::kTroisiemePersonne) != 0 && EstDansTable(kVerbesAvantInfinitif, l.lemme);
                });
            if (!verbeDuPronom)
                return true;
            LisLectures(c, j + 1, suivantes);
            return std::none_of(suivantes.begin(), suivantes.end(), [](Lecture const &l) {
                return l.categorie == Categorie::Verbe && (l.traits & t::kInfinitif) != 0;
            });
        }
        return i > 0 && Lie(i) && ch.Peut(i - 1, E::Preposition) && (ch.Etiquettes(i - 1) & kVerbes) == 0;
    }

    // The determiner at i follows a verb that takes an object and no clause
    // nor a bare infinitive after it ("I like this flowers", "she answers
    // each emails"): it is no subject, and the word after it no verb.
    bool ObjetDuVerbe(std::size_t i) const
    {
        // Verbs after which a clause or an object and its bare verb may come
        // ("I think this works", "make these work", "see this happen").
        static constexpr std::u16string_view kVerbesSansObjetSeul[] = {
            u"think", u"thinks", u"thought", u"know", u"knows", u"knew", u"say", u"says", u"said", u"hope",
            u"hopes", u"hoped", u"believe", u"believes", u"believed", u"guess", u"suppose", u"mean", u"means",
            u"make", u"makes", u"made", u"let", u"lets", u"help", u"helps", u"helped", u"have", u"has", u"had",
            u"see", u"sees", u"saw", u"watch", u"watches", u"watched", u"hear", u"hears", u"heard", u"feel",
            u"feels", u"felt", u"bid", u"like", u"likes", u"liked", u"ensure", u"ensures", u"find", u"finds",
            u"found", u"show", u"shows", u"showed", u"notice", u"noticed", u"check", u"checks", u"is", u"was",
            u"are", u"were", u"be", u"been", u"being", u"do", u"does", u"did", u"get", u"gets", u"got",
            u"bet", u"bets", u"suspect", u"suspects", u"suspected", u"expect", u"expects", u"expected", u"assume",
            u"assumes", u"assumed", u"doubt", u"doubts", u"fear", u"fears", u"realize", u"realizes", u"realized",
            u"realise", u"realises", u"realised", u"reckon", u"suggest", u"suggests", u"suggested", u"understand",
            u"understands", u"predict", u"predicts", u"claim", u"claims", u"claimed", u"admit", u"admits",
            u"imagine", u"imagines", u"wish", u"wishes", u"wished", u"prove", u"proves", u"noticed", u"notices"};
        if (i == 0 || !Lie(i))
            return false;
        ChoixLecturesEN const &ch = *choix;
        std::u16string const avant = Minuscules(c.mots[i - 1].texte);
        if (EstDansTable(kVerbesSansObjetSeul, avant))
            return false;
        // "Please sign these form": after "please", the verb of a request;
        // "Can you print this pages": the verb of a question that opens on a
        // modal or "do" and its pronoun (a clause is rare there, unlike "I
        // suspect this breaks").
        std::u16string const avantVerbe = i >= 2 ? Minuscules(c.mots[i - 2].texte) : std::u16string();
        bool const question = i == 3 && Lie(i - 2) && DonnePronomSujet(avantVerbe) &&
                              (EstModal(Minuscules(c.mots[0].texte)) || Minuscules(c.mots[0].texte) == u"do"sv ||
                               Minuscules(c.mots[0].texte) == u"did"sv);
        if (i >= 2 && Lie(i - 1) && (avantVerbe == u"please"sv || question)) {
            LisLectures(c, i - 1, suivantes);
            if (std::any_of(suivantes.begin(), suivantes.end(), [](Lecture const &l) {
                    return l.categorie == Categorie::Verbe && (l.traits & t::kInfinitif) != 0;
                }))
                return true;
        }
        if (!ch.VerbeSeul(i - 1))
            return false;
        return (ch.Etiquettes(i - 1) & (Bit(E::VerbeFini) | Bit(E::VerbeInfinitif) | Bit(E::VerbeParticipePasse))) != 0;
    }

    // After a phrase with a preposition that starts at k ("on the corner",
    // "in the back row"), the word that follows it; k where none starts.
    std::size_t ApresComplement(std::size_t k) const
    {
        static constexpr std::u16string_view kPrepositions[] = {
            u"of", u"in", u"on", u"at", u"for", u"with", u"from", u"near", u"under", u"behind", u"beside",
            u"around", u"over", u"inside", u"outside", u"across", u"above", u"below"};
        static constexpr std::u16string_view kDeterminants[] = {u"the", u"a",   u"an",  u"my", u"your", u"his",
                                                                u"her", u"its", u"our", u"their", u"this", u"that"};
        if (!Lie(k) || !EstDansTable(kPrepositions, Minuscules(c.mots[k].texte)))
            return k;
        ChoixLecturesEN const &ch = *choix;
        std::size_t m = k + 1;
        if (Lie(m) && EstDansTable(kDeterminants, Minuscules(c.mots[m].texte)))
            ++m;
        for (std::size_t n = 0; n < 2 && Lie(m + 1) && ch.Peut(m, E::Adjectif) && ch.Peut(m + 1, E::Nom) &&
                                (ch.Etiquettes(m) & (kVerbesFinis | Bit(E::Determinant))) == 0;
             ++n)
            ++m;
        if (!Lie(m) || !ch.Peut(m, E::Nom) || (ch.Etiquettes(m) & Bit(E::AuxFini)) != 0)
            return k;
        return m + 1;
    }

    // "That three books are overdue": "this" or "that", a number in words
    // above one, then a plural noun that nothing else reads (its verb or a
    // sign after it): the demonstrative takes the plural.
    void VerifieDemonstratifAvantNombre(std::size_t i, std::size_t j, std::u16string const &determinant)
    {
        std::u16string const nombreEcrit = Minuscules(c.mots[j].texte);
        if ((determinant != u"this"sv && determinant != u"that"sv) || nombreEcrit == u"one"sv || !Lie(j + 1) ||
            !choix->Peut(j + 1, E::Nom) || c.mots[j + 1].texte.empty() ||
            UniCaractere::EstMajuscule(c.mots[j + 1].texte.front()))
            return;
        LisLectures(c, j + 1, suivantes);
        std::erase_if(suivantes, [](Lecture const &l) { return l.categorie != Categorie::Nom; });
        if (NombreDesLectures(suivantes) != eNombre::Pluriel || NombreIncertain(Minuscules(c.mots[j + 1].texte)) ||
            code.Present())
            return;
        std::u16string const voulu(determinant == u"this"sv ? u"these" : u"those");
        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordNombreGN, c.mots[i],
                                         CommeEcrit(c.mots[i].texte, voulu),
                                         u"Before a number and a plural noun, the demonstrative is \u201C" + voulu +
                                             u"\u201D."));
    }

    // "These new printer works well", "That shoes look expensive": word j
    // + 1 is a present of the number of noun j, no adjective nor adverb,
    // and a word that cannot go on with a noun phrase follows (an adverb,
    // an adjective, a determiner; no participle, which may qualify a
    // compound: "these use cases matching"): j + 1 is the verb of noun j,
    // not a noun that j qualifies. Its number; Inconnu otherwise.
    eNombre VerbeDuNom(std::size_t j) const
    {
        if (!Lie(j + 1) || !Lie(j + 2))
            return eNombre::Inconnu;
        ChoixLecturesEN const &ch = *choix;
        lexique::MasqueEtiquettes const apres = ch.Etiquettes(j + 2);
        if ((ch.Etiquettes(j + 1) & (Bit(E::Adjectif) | Bit(E::Adverbe) | Bit(E::Preposition) | Bit(E::Pronom))) != 0 ||
            (ch.Etiquettes(j + 1) & Bit(E::VerbeFini)) == 0 ||
            (apres & (Bit(E::Adjectif) | Bit(E::Adverbe) | Bit(E::Determinant))) == 0 ||
            (apres & (Bit(E::AuxFini) | Bit(E::Preposition) | Bit(E::VerbeParticipePresent) |
                      Bit(E::VerbeParticipePasse))) != 0 ||
            !ch.Peut(j, E::Nom))
            return eNombre::Inconnu;
        LisLectures(c, j, suivantes);
        if (std::any_of(suivantes.begin(), suivantes.end(),
                        [](Lecture const &l) { return l.categorie == Categorie::Adjectif; }))
            return eNombre::Inconnu;
        // A noun that is also a verb may be the verb of a pronoun, and j + 1
        // its object ("This helps people a lot"): only an adjective or an
        // adverb after j + 1 then shows it a verb ("That shoes look
        // expensive").
        if (std::any_of(suivantes.begin(), suivantes.end(),
                        [](Lecture const &l) { return l.categorie == Categorie::Verbe; }) &&
            (apres & (Bit(E::Adjectif) | Bit(E::Adverbe))) == 0)
            return eNombre::Inconnu;
        std::erase_if(suivantes, [](Lecture const &l) { return l.categorie != Categorie::Nom; });
        eNombre const nom = NombreDesLectures(suivantes);
        if (nom == eNombre::Inconnu)
            return eNombre::Inconnu;
        LisLectures(c, j + 1, suivantes);
        bool singulier = false, pluriel = false;
        for (Lecture const &l : suivantes) {
            if (l.categorie != Categorie::Verbe || (l.traits & t::kIndicatifPresent) == 0)
                continue;
            if ((l.traits & t::kTroisiemePersonne) != 0)
                singulier = true;
            else
                pluriel = true;
        }
        if (singulier == pluriel)
            return eNombre::Inconnu;
        eNombre const verbe = pluriel ? eNombre::Pluriel : eNombre::Singulier;
        return verbe == nom ? verbe : eNombre::Inconnu;
    }

    // "This apples come from", "These song makes me happy", "This shoes
    // hurt my feet": demonstrative i before noun j, word j + 1 a
    // present of the noun's number, before what opens its object, and no
    // finite verb: j + 1 is the verb of noun j, no noun of a compound
    // ("this sales report is" has its verb after). Its number; Inconnu
    // otherwise.
    eNombre VerbeAvantObjet(std::size_t i, std::size_t j) const
    {
        ChoixLecturesEN const &ch = *choix;
        if (!Lie(j + 1) || (ch.Etiquettes(j + 1) & (Bit(E::Adverbe) | Bit(E::Preposition) | Bit(E::Pronom) |
                                                   Bit(E::Determinant) | Bit(E::AuxFini))) != 0)
            return eNombre::Inconnu;
        // What follows opens an object (a determiner, a pronoun) or, after a
        // plural noun, a complement (a preposition): a compound's plural
        // head is followed by a preposition as often ("these port numbers
        // in"), by a sign or the end more often still.
        if (!Lie(j + 2))
            return eNombre::Inconnu;
        lexique::MasqueEtiquettes const apres = ch.Etiquettes(j + 2);
        LisLectures(c, j, suivantes);
        // A word right after it that may be the demonstrative pronoun's
        // verb ("This helps make", "These copy files") leaves it a pronoun.
        eNombre const demonstratif = NombreDeterminantEN(Minuscules(c.mots[i].texte));
        for (Lecture const &l : suivantes)
            if (j == i + 1 && l.categorie == Categorie::Verbe && (l.traits & t::kIndicatifPresent) != 0 &&
                ((l.traits & t::kTroisiemePersonne) != 0) == (demonstratif == eNombre::Singulier))
                return eNombre::Inconnu;
        std::erase_if(suivantes, [](Lecture const &l) { return l.categorie != Categorie::Nom; });
        eNombre const nom = NombreDesLectures(suivantes);
        if (nom == eNombre::Inconnu)
            return eNombre::Inconnu;
        lexique::MasqueEtiquettes const ouvrants = Bit(E::Determinant) | Bit(E::Pronom) |
                                                   (nom == eNombre::Pluriel ? Bit(E::Preposition) : 0);
        if ((apres & ouvrants) == 0 || (apres & kVerbesFinis) != 0 || ch.NomSeul(j + 2))
            return eNombre::Inconnu;
        LisLectures(c, j + 1, suivantes);
        bool singulier = false, pluriel = false, adjectif = false;
        for (Lecture const &l : suivantes) {
            adjectif = adjectif || l.categorie == Categorie::Adjectif;
            if (l.categorie != Categorie::Verbe || (l.traits & t::kIndicatifPresent) == 0)
                continue;
            if ((l.traits & t::kTroisiemePersonne) != 0)
                singulier = true;
            else
                pluriel = true;
        }
        // An adjective that is also a verb takes no object ("this shoes
        // hurt my feet" has one).
        if (singulier == pluriel || (adjectif && (apres & (Bit(E::Determinant) | Bit(E::Pronom))) == 0))
            return eNombre::Inconnu;
        eNombre const verbe = pluriel ? eNombre::Pluriel : eNombre::Singulier;
        return verbe == nom ? verbe : eNombre::Inconnu;
    }

    // The nouns of a time that a demonstrative names ("this year", "that
    // morning"), singular or plural; not those that are common verbs
    // ("spring", "fall", "time").
    static bool NomDeTemps(std::u16string_view petit)
    {
        static constexpr std::u16string_view kNoms[] = {
            u"year", u"years", u"month", u"months", u"week", u"weeks", u"weekend", u"weekends",
            u"morning", u"mornings", u"afternoon", u"afternoons", u"evening", u"evenings", u"night", u"nights",
            u"summer", u"summers", u"winter", u"winters", u"autumn", u"autumns", u"semester", u"semesters"};
        return EstDansTable(kNoms, petit);
    }

    // Word k has a reading of the third person singular present.
    bool TroisiemeSingulierApres(std::size_t k) const
    {
        LisLectures(c, k, suivantes);
        return std::any_of(suivantes.begin(), suivantes.end(), [](Lecture const &l) {
            return l.categorie == Categorie::Verbe && (l.traits & t::kIndicatifPresent) != 0 &&
                   (l.traits & t::kTroisiemePersonne) != 0 && (l.traits & t::kSingulier) != 0;
        });
    }

    // The demonstrative of the other number: "this" and "these", "that" and
    // "those".
    static std::optional<std::u16string_view> DemonstratifDuNombre(std::u16string_view determinant, eNombre nombre)
    {
        bool const pluriel = nombre == eNombre::Pluriel;
        if (determinant == (pluriel ? u"this" : u"these"))
            return pluriel ? u"these" : u"this";
        if (determinant == (pluriel ? u"that" : u"those"))
            return pluriel ? u"those" : u"that";
        return std::nullopt;
    }

    // The number of word k when it is a conjugated form of "be" or "have"
    // of one number only ("is", "are", "has", "were"); Inconnu otherwise.
    eNombre NombreDeEtreOuAvoir(std::size_t k) const
    {
        if (!Lie(k))
            return eNombre::Inconnu;
        LisLectures(c, k, suivantes);
        bool singulier = false, pluriel = false;
        for (Lecture const &l : suivantes) {
            if (l.categorie != Categorie::Verbe && l.categorie != Categorie::Auxiliaire)
                continue;
            if (l.lemme != u"be"sv && l.lemme != u"have"sv)
                return eNombre::Inconnu;
            singulier = singulier || (l.traits & t::kSingulier) != 0;
            pluriel = pluriel || (l.traits & t::kPluriel) != 0;
        }
        if (singulier == pluriel)
            return eNombre::Inconnu;
        return pluriel ? eNombre::Pluriel : eNombre::Singulier;
    }

    // Word j + 1, a noun as well, may make a compound with noun j ("these
    // book covers", "many text processing tools", "various feature test
    // macros"), except where it may be the verb of the phrase: after a plural
    // j, a form in "-s" ("neither options works", "every employees gets";
    // a plural rarely qualifies a noun), or a present of the determiner's
    // number with no noun after it ("these room come from").
    bool CompositionPossible(std::size_t j, eNombre nombre) const
    {
        LisLectures(c, j, suivantes);
        // The noun's readings tell its number ("tickets" is also a verb in
        // "-s").
        std::erase_if(suivantes, [](Lecture const &l) { return l.categorie != Categorie::Nom; });
        bool const pluriel = NombreDesLectures(suivantes) == eNombre::Pluriel;
        bool const nomApres = Lie(j + 2) && (choix->Etiquettes(j + 2) & kNoms) != 0 &&
                              (choix->Etiquettes(j + 2) & kHorsGroupe) == 0;
        LisLectures(c, j + 1, suivantes);
        return std::none_of(suivantes.begin(), suivantes.end(), [&](Lecture const &l) {
            if (l.categorie != Categorie::Verbe || (l.traits & t::kIndicatifPresent) == 0)
                return false;
            bool const troisieme = (l.traits & t::kTroisiemePersonne) != 0;
            if (pluriel && troisieme)
                return true;
            return !nomApres && troisieme == (nombre == eNombre::Singulier);
        });
    }

    // The number of word k when it is nothing but a verb in the present of
    // one number: "belongs" singular, "apply" plural (a bare form right
    // after a noun is its verb, not an infinitive); Inconnu otherwise.
    eNombre NombreDuVerbe(std::size_t k) const
    {
        if (!Lie(k) || !choix->VerbeSeul(k) || (choix->Etiquettes(k) & kVerbesFinis) == 0)
            return eNombre::Inconnu;
        LisLectures(c, k, suivantes);
        bool singulier = false, pluriel = false;
        for (Lecture const &l : suivantes) {
            if (l.categorie == Categorie::Adjectif || l.categorie == Categorie::Nom)
                return eNombre::Inconnu;
            if (l.categorie != Categorie::Verbe || (l.traits & t::kIndicatifPresent) == 0)
                continue;
            if ((l.traits & t::kTroisiemePersonne) != 0)
                singulier = true;
            else
                pluriel = true;
        }
        if (singulier == pluriel)
            return eNombre::Inconnu;
        return pluriel ? eNombre::Pluriel : eNombre::Singulier;
    }

    // The one form of the noun's entries in that number, of every region.
    std::optional<std::u16string> FormeEnNombre(eNombre nombre) const
    {
        uint32_t const voulu = nombre == eNombre::Pluriel ? t::kPluriel : t::kSingulier;
        std::optional<std::u16string> r;
        std::vector<Lecture> formes;
        for (Lecture const &l : lectures) {
            formes.clear();
            c.lexique->FormesEntree(l.noEntree, voulu, formes);
            for (Lecture const &f : formes) {
                // Not the possessive ("book's", "books'").
                if (f.forme.find_first_of(u"'\u2019") != std::u16string::npos)
                    continue;
                if (f.categorie != Categorie::Nom || f.region != lexique::Region::Partout ||
                    (f.traits & t::kInvariable) != 0 || ((f.traits & t::kSingulier) && (f.traits & t::kPluriel)))
                    continue;
                if (r && *r != f.forme)
                    return std::nullopt;
                r = f.forme;
            }
        }
        return r;
    }

    // Word k follows and is a verb that a plural subject takes, and no
    // adjective: "this books went", not "this offers low-level control".
    bool VerbeDUnSujetPluriel(std::size_t k) const
    {
        if (!Lie(k))
            return false;
        LisLectures(c, k, suivantes);
        bool verbe = false;
        for (Lecture const &l : suivantes) {
            if (l.categorie == Categorie::Adjectif)
                return false;
            bool const present = (l.traits & t::kIndicatifPresent) != 0 && (l.traits & t::kTroisiemePersonne) == 0 &&
                                 (l.traits & t::kSingulier) == 0;
            verbe = verbe || ((l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                              (present || (l.traits & t::kPasseSimple) != 0));
        }
        return verbe;
    }

    // "much" before a plural noun that has a singular, which is counted:
    // "much books" is "many books" (not "much larger files", where it
    // qualifies the adjective).
    void VerifieMuch(std::size_t i)
    {
        if (!Lie(i + 1))
            return;
        if (!choix)
            choix.emplace(ChoixLecturesEN::DuContexte(c));
        std::size_t const j = i + 1;
        // A noun that is also a verb, where no object follows it ("much
        // books at home"; not "much prefers tea", which has no noun).
        bool const nom = choix->NomSeul(j) ||
                         (choix->Peut(j, E::Nom) && (choix->Etiquettes(j) & ~(kNoms | kVerbes)) == 0 &&
                          !(Lie(j + 1) && (choix->Etiquettes(j + 1) & (Bit(E::Determinant) | Bit(E::Pronom))) != 0));
        if (!nom || c.mots[j].texte.empty() || UniCaractere::EstMajuscule(c.mots[j].texte.front()))
            return;
        std::u16string const petit = Minuscules(c.mots[j].texte);
        if (NombreIncertain(petit))
            return;
        LisLectures(c, j, lectures);
        if (std::any_of(lectures.begin(), lectures.end(),
                        [](Lecture const &l) { return l.categorie != Categorie::Nom && l.categorie != Categorie::Verbe; }))
            return;
        std::erase_if(lectures, [](Lecture const &l) { return l.categorie != Categorie::Nom; });
        if (NombreDesLectures(lectures) != eNombre::Pluriel || !FormeEnNombre(eNombre::Singulier) || code.Present())
            return;
        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordNombreGN, c.mots[i],
                                         CommeEcrit(c.mots[i].texte, u"many"),
                                         u"\u201CMuch\u201D goes with what is not counted; before a plural "
                                         u"noun, the word is \u201Cmany\u201D."));
    }

    // "one of the" and a singular noun that has a plural: "one of the
    // student was late" is "one of the students".
    void VerifieUnDes(std::size_t i)
    {
        static constexpr std::u16string_view kDeterminantsDes[] = {
            u"the", u"my", u"your", u"his", u"her", u"its", u"our", u"their", u"these", u"those"};
        if (!Lie(i + 1) || !Lie(i + 2) || Minuscules(c.mots[i + 1].texte) != u"of"sv ||
            !EstDansTable(kDeterminantsDes, Minuscules(c.mots[i + 2].texte)))
            return;
        if (!choix)
            choix.emplace(ChoixLecturesEN::DuContexte(c));
        ChoixLecturesEN const &ch = *choix;
        // "part one of the tutorial": the number after a noun.
        if (i > 0 && Lie(i) && ch.Peut(i - 1, E::Nom) && !ch.Peut(i - 1, E::AuxFini) &&
            !ch.Peut(i - 1, E::Preposition) && !ch.Peut(i - 1, E::Conjonction))
            return;
        std::size_t j = i + 3;
        std::size_t adjectifs = 0;
        // "one of the most popular", "one of the best": the adverb of a
        // superlative and the adjectives before the noun.
        if (Lie(j) && (Minuscules(c.mots[j].texte) == u"most"sv || Minuscules(c.mots[j].texte) == u"least"sv))
            ++j;
        while (Lie(j) && (ch.Etiquettes(j) & Bit(E::Adjectif)) != 0 && (ch.Etiquettes(j) & kPasAdjectif) == 0 &&
               Lie(j + 1) && ch.Peut(j + 1, E::Nom) && adjectifs < kAdjectifsMax) {
            ++j;
            ++adjectifs;
        }
        if (!Lie(j) || !ch.Peut(j, E::Nom) || (ch.Etiquettes(j) & ~(kNoms | Bit(E::Adjectif) | kVerbes)) != 0)
            return;
        analyseur::MotSegment const &mot = c.mots[j];
        if (mot.texte.empty() || UniCaractere::EstMajuscule(mot.texte.front()))
            return;
        std::u16string const petit = Minuscules(mot.texte);
        if (NombreIncertain(petit) || EstNombreEnLettres(petit))
            return;
        // The head: no noun after it ("one of the book covers").
        if (Lie(j + 1) && (ch.Etiquettes(j + 1) & kNoms) != 0 && (ch.Etiquettes(j + 1) & kHorsGroupe) == 0)
            return;
        LisLectures(c, j, lectures);
        // "one of the following": a participle that stands for what follows;
        // not after an adjective ("one of the oldest building").
        if (adjectifs == 0 && std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                return l.categorie == Categorie::Verbe && (l.traits & t::kParticipePresent) != 0;
            }))
            return;
        std::erase_if(lectures, [](Lecture const &l) { return l.categorie != Categorie::Nom; });
        if (NombreDesLectures(lectures) != eNombre::Singulier)
            return;
        std::optional<std::u16string> const forme = FormeEnNombre(eNombre::Pluriel);
        if (!forme || *forme == petit || code.Present())
            return;
        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordNombreGN, mot,
                                         CommeEcrit(mot.texte, *forme),
                                         u"After \u201Cone of\u201D, the noun is plural."));
    }

    // An "and" follows word i within a few words ("both field 1 and field
    // 2": numbers and signs between).
    bool EtSuit(std::size_t i) const
    {
        for (std::size_t k = i + 1; k < c.mots.size() && k <= i + 6; ++k)
            if (Minuscules(c.mots[k].texte) == u"and"sv)
                return true;
        return false;
    }

    // An "or" (or "nor") follows word i within a few words of its clause.
    bool ChoixSuit(std::size_t i) const
    {
        for (std::size_t k = i + 1; k < c.mots.size() && k <= i + 6 && Lie(k); ++k) {
            std::u16string const petit = Minuscules(c.mots[k].texte);
            if (petit == u"or"sv || petit == u"nor"sv)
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
    std::vector<Lecture> lectures;
    mutable std::vector<Lecture> suivantes;
};

} // namespace

void DetecteNombreDeterminant(ContexteRegles const &contexte, std::vector<Detection> &detections)
{
    NombreDeterminant(contexte, detections).Detecte();
}

} // namespace regles::en
