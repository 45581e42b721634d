#include "modules/en/grammaire/ChoixLecturesEN.h"

#include "modules/en/grammaire/OutilsGrammaireEN.h"

using namespace std::string_view_literals;

namespace regles::en {

namespace {

using lexique::Bit;
using E = lexique::Etiquette;
using Masque = lexique::MasqueEtiquettes;

constexpr Masque kVerbesFinis = Bit(E::VerbeFini) | Bit(E::AuxFini);
constexpr Masque kVerbes = kVerbesFinis | Bit(E::VerbeInfinitif) | Bit(E::AuxInfinitif) |
                           Bit(E::VerbeParticipePasse) | Bit(E::AuxParticipePasse) |
                           Bit(E::VerbeParticipePresent) | Bit(E::AuxParticipePresent);

} // namespace

ChoixLecturesEN::ChoixLecturesEN(std::vector<Mot> mots_, lexique::SequencesCategories const *sequences_,
                                 uint32_t regles)
    : ChoixLecturesBase(std::move(mots_), sequences_)
{
    Choisis(regles);
}

ChoixLecturesEN ChoixLecturesEN::DuContexte(ContexteRegles const &contexte)
{
    return ChoixLecturesEN(MotsDuContexte(contexte), contexte.sequences);
}

bool ChoixLecturesEN::NomSeul(std::size_t i) const
{
    return Etiquettes(i) == Bit(E::Nom);
}

bool ChoixLecturesEN::VerbeSeul(std::size_t i) const
{
    Masque const m = Etiquettes(i);
    return (m & kVerbes) != 0 && (m & ~kVerbes) == 0;
}

bool ChoixLecturesEN::AdverbeSeul(std::size_t i) const
{
    return Etiquettes(i) == Bit(E::Adverbe);
}

void ChoixLecturesEN::AppliqueRegles(uint32_t regles)
{
    std::size_t const n = mots.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::u16string const &mot = mots[i].texte;
        bool const enTete = i == 0 || mots[i].apresSigne;
        // A subject pronoun: the first word after it that is not an adverb
        // is its verb ("he often goes"). "you" and "it" are also objects:
        // only where a sentence or a clause after a sign opens.
        if (regles & kSujetAvantVerbe) {
            std::optional<PronomSujet> const sujet = DonnePronomSujet(mot);
            if (sujet && (!sujet->ambigu || enTete)) {
                Garde(i, Bit(E::Pronom));
                std::size_t k = i + 1;
                while (Lie(k) && AdverbeSeul(k))
                    ++k;
                if (Lie(k))
                    Garde(k, kVerbesFinis);
            }
        }
        // A modal or "do" and the verb after it ("can go", "does not know").
        if ((regles & kModalAvantVerbe) && (EstModal(mot) || mot == u"do"sv || mot == u"does"sv || mot == u"did"sv)) {
            std::size_t k = i + 1;
            while (Lie(k) && (AdverbeSeul(k) || mots[k].texte == u"not"sv))
                ++k;
            if (k > i + 1 || (Lie(k) && EstModal(mot)))
                if (Lie(k))
                    Garde(k, kVerbes);
        }
        if (!Lie(i + 1))
            continue;
        // A determiner that is nothing else opens a noun phrase: no verb, no
        // pronoun after it.
        if ((regles & kDeterminantAvantNom) && DeterminantSeul(mot)) {
            Garde(i, Bit(E::Determinant));
            Retire(i + 1, kVerbes | Bit(E::Pronom));
            // Through its adjectives, the noun it opens on is no verb
            // either ("the old man").
            std::size_t k = i + 1;
            while (k < i + 4 && Lie(k + 1) && (mots[k].etiquettes & Bit(E::Adjectif)) != 0 &&
                   !EstNombreEnLettres(mots[k].texte) &&
                   (mots[k].etiquettes & kVerbes) == 0 && (mots[k + 1].etiquettes & Bit(E::Nom)) != 0) {
                Retire(k + 1, kVerbes | Bit(E::Pronom));
                ++k;
            }
        }
        // Between such a determiner and a noun, a word that is also an
        // adjective is the adjective ("the old man"); not a quantity ("a
        // few friends", "every two weeks").
        if ((regles & kAdjectifAvantNom) && DeterminantSeul(mot) && Lie(i + 2) &&
            (mots[i + 1].etiquettes & Bit(E::Adjectif)) &&
            (mots[i + 1].etiquettes & (Bit(E::Determinant) | Bit(E::Numeral) | Bit(E::Pronom))) == 0 &&
            !EstNombreEnLettres(mots[i + 1].texte) && NomSeul(i + 2))
            Garde(i + 1, Bit(E::Adjectif));
    }
}

} // namespace regles::en
