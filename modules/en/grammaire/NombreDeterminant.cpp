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
            eNombre const nombre = NombreDeterminantEN(petit);
            // "that" is also a conjunction and a relative ("I know that
            // apples grow"): it says nothing of the number after it.
            if (nombre == eNombre::Inconnu || petit == u"that"sv)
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
        while (Lie(j) && (ch.Etiquettes(j) & Bit(E::Adjectif)) != 0 && (ch.Etiquettes(j) & kPasAdjectif) == 0 &&
               !ch.Peut(j, E::Preposition) &&
               !EstNombreEnLettres(ch.Texte(j)) && Lie(j + 1) && ch.Peut(j + 1, E::Nom) &&
               !ch.Peut(j + 1, E::Preposition) && adjectifs < kAdjectifsMax) {
            ++j;
            ++adjectifs;
        }
        if (!Lie(j) || !ch.Peut(j, E::Nom))
            return;
        analyseur::MotSegment const &mot = c.mots[j];
        // A name, a title in capitals: not a common noun.
        if (mot.texte.empty() || UniCaractere::EstMajuscule(mot.texte.front()))
            return;
        std::u16string const petit = Minuscules(mot.texte);
        if (NombreIncertain(petit))
            return;
        // The head of the phrase: no noun after it that it would modify
        // ("these book covers"); a word that may also be an auxiliary, an
        // adverb or a preposition ("is", "yesterday", "in") is none.
        if (Lie(j + 1) && (ch.Etiquettes(j + 1) & kNoms) != 0 && (ch.Etiquettes(j + 1) & kHorsGroupe) == 0)
            return;
        LisLectures(c, j, lectures);
        // "is", "has", "was" are also nouns in the lexicon ("i", "ha"):
        // they are the verbs.
        if (std::any_of(lectures.begin(), lectures.end(),
                        [](Lecture const &l) { return l.categorie == Categorie::Auxiliaire; }))
            return;
        if (!NomSur(i, j, nombre))
            return;
        std::erase_if(lectures, [](Lecture const &l) { return l.categorie != Categorie::Nom; });
        eNombre const nom = NombreDesLectures(lectures);

        if (nom == eNombre::Inconnu || nom == nombre)
            return;
        // "This books are mine": the verb after the noun is of the noun's
        // number, so the demonstrative is the word to change.
        if (std::optional<std::u16string_view> const autre = DemonstratifDuNombre(determinant, nom);
            autre && NombreDeEtreOuAvoir(j + 1) == nom) {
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
        std::optional<std::u16string> const forme = FormeEnNombre(nombre);
        if (!forme || *forme == petit || code.Present())
            return;
        std::u16string explication = u"After \u201C" + determinant + u"\u201D, the noun is " +
                                     (nombre == eNombre::Pluriel ? u"plural." : u"singular.");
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
        if (!ch.Peut(j, E::Nom) || (ch.Etiquettes(j) & ~(kNoms | kVerbes)) != 0)
            return false;
        bool const verbe = std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
            return l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire;
        });
        if (!verbe)
            return true;
        if (Lie(j + 1) && (ch.Etiquettes(j + 1) & Bit(E::AuxFini)) != 0)
            return true;
        bool const troisieme = std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
            return l.categorie == Categorie::Verbe && (l.traits & t::kIndicatifPresent) != 0 &&
                   (l.traits & t::kTroisiemePersonne) != 0;
        });
        if (troisieme) {
            // "the project as a whole produces": the word before may end the
            // phrase as its noun, and this one is its verb.
            if (j > i + 1) {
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
