// The verb with its subject in person and number: a subject pronoun ("he
// go", "they was", "she don't") or a simple noun phrase that opens a clause
// ("the dogs barks", "the child play outside"). The verb is the word right
// after the subject, adverbs apart ("he often go"); a modal, a subjunctive
// after "that" or "lest", a question's inverted subject ("does he go") and
// a noun phrase whose head the readings do not settle say nothing.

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

struct Sujet {
    std::size_t fin = 0; // the first word after the subject
    ePersonne personne = ePersonne::TroisiemeSingulier;
    std::u16string texte; // the pronoun or the noun, in small letters
    bool pronom = false;
};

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
            if (!pronom && !EstDansTable(kDeterminantsSujet, petit))
                continue;
            if (!choix)
                choix.emplace(ChoixLecturesEN::DuContexte(c));
            std::optional<Sujet> const sujet = pronom ? SujetPronom(i, petit) : SujetGroupeNom(i);
            if (sujet)
                Verifie(i, *sujet);
        }
    }

private:
    // Word i follows "and", "or" or "nor" with no conjugated verb before
    // them in the clause: it is part of a compound subject ("the dog and
    // the cat play", "he and she go"), whose verb is plural.
    bool SujetCoordonne(std::size_t i) const
    {
        if (i < 2 || !Lie(i))
            return false;
        std::u16string const conjonction = Minuscules(c.mots[i - 1].texte);
        if (conjonction != u"and" && conjonction != u"or" && conjonction != u"nor")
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
        if (petit == u"i" && Lie(i) &&
            (UniCaractere::EstMajuscule(c.mots[i - 1].texte.front()) || precedent == u"part"))
            return std::nullopt;
        // The letter "i", a lowercase "i" the capitals rule reports.
        if (petit == u"i" && mot.texte != u"I")
            return std::nullopt;
        return Sujet{i + 1, p.personne, petit, true};
    }

    std::optional<Sujet> SujetGroupeNom(std::size_t i) const
    {
        if (!OuvreProposition(c, i) || SujetCoordonne(i))
            return std::nullopt;
        ChoixLecturesEN const &ch = *choix;
        std::size_t j = i + 1;
        // A modal is no noun after an adjective ("the caller can specify",
        // "the key will expire").
        while (Lie(j) && (ch.Etiquettes(j) & Bit(E::Adjectif)) != 0 && (ch.Etiquettes(j) & kPasAdjectif) == 0 &&
               !EstNombreEnLettres(ch.Texte(j)) && Lie(j + 1) && ch.Peut(j + 1, E::Nom) &&
               !EstModal(Minuscules(ch.Texte(j + 1))) && j < i + 4)
            ++j;
        if (!Lie(j) || !ch.NomSeul(j))
            return std::nullopt;
        analyseur::MotSegment const &nom = c.mots[j];
        if (nom.texte.empty() || UniCaractere::EstMajuscule(nom.texte.front()))
            return std::nullopt;
        std::u16string const petit = Minuscules(nom.texte);
        if (NombreIncertain(petit))
            return std::nullopt;
        LisLectures(c, j, lectures);
        std::erase_if(lectures, [](Lecture const &l) { return l.categorie != Categorie::Nom; });
        eNombre const nombre = NombreDesLectures(lectures);
        if (nombre == eNombre::Inconnu)
            return std::nullopt;
        // A determiner of the other number is the noun phrase's own fault.
        eNombre const determinant = NombreDeterminantEN(Minuscules(c.mots[i].texte));
        if (determinant != eNombre::Inconnu && determinant != nombre)
            return std::nullopt;
        return Sujet{j + 1, nombre == eNombre::Singulier ? ePersonne::TroisiemeSingulier : ePersonne::Pluriel, petit,
                     false};
    }

    void Verifie(std::size_t i, Sujet const &sujet)
    {
        ChoixLecturesEN const &ch = *choix;
        std::size_t v = sujet.fin;
        std::size_t adverbes = 0;
        while (Lie(v) && ch.AdverbeSeul(v) && c.mots[v].texte != u"not" && adverbes < kAdverbesMax) {
            ++v;
            ++adverbes;
        }
        if (!Lie(v))
            return;
        analyseur::MotSegment const &mot = c.mots[v];
        std::u16string const petit = Minuscules(mot.texte);
        if (EstModal(petit) || EstDansTable(kSemiModaux, petit))
            return;
        // A word of capitals is a keyword or a name quoted ("The form COMMIT
        // TRANSACTION is"), not a verb.
        if (mot.texte.size() >= 2 && std::all_of(mot.texte.begin(), mot.texte.end(), [](char16_t ch) {
                return !QChar(ch).isLetter() || UniCaractere::EstMajuscule(ch);
            }))
            return;
        Masque const m = ch.Etiquettes(v);
        if ((m & kVerbesFinis) == 0)
            return;
        if (!sujet.pronom && DansNomCompose(v))
            return;
        // "he still appears", "it even comes": a word that may be an adverb,
        // before another adverb or a word that may be the verb, is the adverb.
        if (Lie(v + 1) && (ch.Etiquettes(v + 1) & (kVerbesFinis | Bit(E::Adverbe))) != 0 && PeutEtreAdverbe(v))
            return;
        // A word that is also a noun or an adjective is the verb only where
        // what follows it shows it.
        if (!ch.VerbeSeul(v) && (m & Bit(E::AuxFini)) == 0) {
            // After a pronoun that may also be an object, opening a clause
            // ("when you steps on it"): a determiner, a preposition, an
            // adverb, a pronoun, a conjunction or nothing after the word
            // ("if you guys want" says nothing).
            // A word that is also a noun after a noun is most often a
            // compound ("the completion code now uses", "a bug report to"):
            // only a plural subject before a form in "-s" that may be the
            // verb ("the dogs barks loudly"), with the same words after it.
            if (sujet.pronom || (sujet.personne == ePersonne::Pluriel && TroisiemeSingulier(v))) {
                if (Lie(v + 1) && (ch.Etiquettes(v + 1) & kApresVerbe) == 0)
                    return;
            } else if (!SuiviCommeUnVerbe(v)) {
                return;
            }
        }
        LisLectures(c, v, lectures);
        std::erase_if(lectures, [](Lecture const &l) {
            return (l.categorie != Categorie::Verbe && l.categorie != Categorie::Auxiliaire) ||
                   (l.traits & (t::kIndicatifPresent | t::kPasseSimple | t::kSubjonctifPresent |
                                t::kSubjonctifImparfait)) == 0;
        });
        if (lectures.empty())
            return;
        // "he were", "the door were": the subjunctive only where a
        // condition or a wish comes before the subject ("if he were", "I
        // wish it were", "as it were").
        if ((petit == u"were" || petit == u"weren't" || petit == u"weren\u2019t") &&
            (sujet.personne == ePersonne::TroisiemeSingulier || sujet.personne == ePersonne::PremiereSingulier) &&
            !SubjonctifPossible(i)) {
            Signale(i, sujet, mot, petit == u"were" ? std::u16string(u"was") : u"wasn" + petit.substr(5));
            return;
        }
        if (std::any_of(lectures.begin(), lectures.end(),
                        [&sujet](Lecture const &l) { return Accorde(l, sujet.personne); }))
            return;
        // "he put", "she read": the bare form may also be the past, which
        // the lexicon does not always list.
        if (sujet.personne == ePersonne::TroisiemeSingulier && PeutEtrePasse(petit))
            return;
        // "that he go": the subjunctive has the bare form.
        if (sujet.personne == ePersonne::TroisiemeSingulier && i > 0 && Lie(i) &&
            EstDansTable(kAvantSubjonctif, c.mots[i - 1].texte))
            return;
        std::optional<std::u16string> const forme = FormeAccordee(*c.lexique, lectures, sujet.personne);
        if (forme)
            Signale(i, sujet, mot, *forme);
    }

    void Signale(std::size_t i, Sujet const &sujet, analyseur::MotSegment const &mot, std::u16string const &forme)
    {
        if (forme == Minuscules(mot.texte) || code.Present())
            return;
        std::u16string explication =
            sujet.pronom ? u"The verb agrees with its subject, \u201C" + std::u16string(c.mots[i].texte) + u"\u201D."
                         : u"The verb agrees with its subject, \u201C" + sujet.texte + u"\u201D (" +
                               (sujet.personne == ePersonne::Pluriel ? u"plural)." : u"singular).");
        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordSujetVerbe, mot,
                                         CommeEcrit(mot.texte, forme), explication));
    }

    // A question with "do" and a subject pronoun ("did you bring", "does it
    // work"): the verb after the subject takes its bare form, never the
    // third person's "-s".
    void VerifieApresDo(std::size_t i)
    {
        ChoixLecturesEN const &ch = *choix;
        std::size_t v = i + 1;
        std::size_t adverbes = 0;
        while (Lie(v) && (ch.AdverbeSeul(v) || c.mots[v].texte == u"not") && adverbes < kAdverbesMax) {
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
        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordSujetVerbe, mot,
                                         CommeEcrit(mot.texte, *forme),
                                         u"After \u201C" + std::u16string(c.mots[i - 1].texte) + u" " +
                                             std::u16string(c.mots[i].texte) +
                                             u"\u201D, the verb takes its bare form."));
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
        return i >= 2 && Lie(i) && Lie(i - 1) && Minuscules(c.mots[i - 2].texte) == u"how" &&
               (choix->Etiquettes(i - 1) & (Bit(E::Adverbe) | Bit(E::Adjectif))) != 0;
    }

    // Whether "were" may be the subjunctive for the subject that opens at
    // word i: a word of condition or wish before it in the sentence, or
    // "as" right before it ("as it were").
    bool SubjonctifPossible(std::size_t i) const
    {
        if (i > 0 && Lie(i) && Minuscules(c.mots[i - 1].texte) == u"as")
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
    bool DansNomCompose(std::size_t v) const
    {
        ChoixLecturesEN const &ch = *choix;
        std::size_t k = v + 1;
        while (Lie(k) && ch.Peut(k, E::Nom) && (ch.Etiquettes(k) & Bit(E::AuxFini)) == 0 && k <= v + kNomsComposesMax)
            ++k;
        if (k == v + 1 || !Lie(k))
            return false;
        Masque const m = ch.Etiquettes(k);
        return (m & Bit(E::AuxFini)) != 0 || (ch.VerbeSeul(k) && (m & kVerbesFinis) != 0);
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
        return !Lie(v + 2) || (ch.Etiquettes(v + 2) & kVerbes) == 0;
    }

    // Word v has an adverb among its readings in the lexicon, before the
    // reading choice.
    bool PeutEtreAdverbe(std::size_t v) const
    {
        LisLectures(c, v, lectures);
        return std::any_of(lectures.begin(), lectures.end(),
                           [](Lecture const &l) { return l.categorie == Categorie::Adverbe; });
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
