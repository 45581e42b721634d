/*
 * Narrows the tag mask of each word of a sentence in passes that feed one another. MotsDuContexte
 * builds the words, and Choisis then alternates the language's AppliqueRegles with the sequence
 * counts, all working in place on mots. The rules go through Garde and Retire, which leave a word
 * alone rather than empty its mask. The tags as they stood before the counts are kept in
 * selonRegles, which VerbeImprobable judges from, while Sure reads the final ones.
 */
#include "modules/common/regles/ChoixLectures.h"

#include <bit>

#include "modules/common/regles/OutilsGrammaire.h"

namespace regles {

namespace {

using lexique::Bit;
using E = lexique::Etiquette;
using Masque = lexique::MasqueEtiquettes;

constexpr Masque kVerbes = Bit(E::VerbeFini) | Bit(E::AuxFini) | Bit(E::VerbeInfinitif) | Bit(E::AuxInfinitif) |
                           Bit(E::VerbeParticipePasse) | Bit(E::AuxParticipePasse) |
                           Bit(E::VerbeParticipePresent) | Bit(E::AuxParticipePresent);

} // namespace

ChoixLecturesBase::ChoixLecturesBase(std::vector<Mot> mots_, lexique::SequencesCategories const *sequences_)
    : mots(std::move(mots_)), sequences(sequences_)
{
    // A mask of 0 would mean no reading at all, so such a word gets Inconnu as its one tag.
    for (Mot &m : mots) {
        if (m.etiquettes == 0)
            m.etiquettes = Bit(E::Inconnu);
    }
}

// Calls a pure virtual method, so it has to run after the base constructor, from the derived
// class.
void ChoixLecturesBase::Choisis(uint32_t regles)
{
    AppliqueRegles(regles);
    AppliqueRegles(regles);
    if (sequences != nullptr) {
        // Copied before the counts overwrite the masks; without sequences it stays empty and
        // VerbeImprobable answers false.
        selonRegles.reserve(mots.size());
        for (Mot const &m : mots)
            selonRegles.push_back(m.etiquettes);
        ChoisitParFrequences(*sequences);
        AppliqueRegles(regles);
    }
}

std::vector<ChoixLecturesBase::Mot> ChoixLecturesBase::MotsDuContexte(ContexteRegles const &contexte)
{
    std::vector<Mot> mots(contexte.mots.size());
    std::vector<lexique::Lexique::Lecture> lectures;
    for (std::size_t i = 0; i < mots.size(); ++i) {
        mots[i].texte = Minuscules(contexte.mots[i].texte);
        for (char16_t &c : mots[i].texte) {
            if (c == u'\u2019')
                c = u'\'';
        }
        mots[i].etiquettes = lexique::EtiquettesDeLectures(LecturesDe(contexte, i, lectures));
        mots[i].apresSigne = i > 0 && !SeSuivent(contexte.phrase, contexte.mots[i - 1], contexte.mots[i]);
    }
    return mots;
}

bool ChoixLecturesBase::Sure(std::size_t i, lexique::Etiquette &etiquette) const
{
    // Past the last word the mask is 0, whose bit count is not 1, so the answer is false. A mask
    // of 0b1000 gives the tag numbered 3.
    Masque const m = Etiquettes(i);
    if (std::popcount(m) != 1)
        return false;
    etiquette = E(std::countr_zero(m));
    return true;
}

bool ChoixLecturesBase::VerbeImprobable(std::size_t i, Masque gauche) const
{
    if (sequences == nullptr || i >= selonRegles.size())
        return false;
    Masque const m = selonRegles[i];
    // The question only makes sense for a word that can be both a verb and something else.
    if ((m & kVerbes) == 0 || (m & ~kVerbes) == 0)
        return false;
    Masque const droite = i + 1 == mots.size() ? Bit(E::Limite) : !Lie(i + 1) ? 0 : mots[i + 1].etiquettes;
    Masque const improbables = sequences->Improbables(gauche, m, droite);
    // True only when no verb tag survives: with two verb tags and just one of them improbable, the
    // other remains and the answer is false.
    return (m & kVerbes & ~improbables) == 0;
}

void ChoixLecturesBase::Garde(std::size_t i, Masque garde)
{
    if ((mots[i].etiquettes & garde) != 0)
        mots[i].etiquettes &= garde;
}

void ChoixLecturesBase::Retire(std::size_t i, Masque retire)
{
    if ((mots[i].etiquettes & ~retire) != 0)
        mots[i].etiquettes &= ~retire;
}

void ChoixLecturesBase::ChoisitParFrequences(lexique::SequencesCategories const &sequences)
{
    // Goes left to right, so a word's left neighbour is already narrowed by the counts while its
    // right one is still as the rules left it.
    for (std::size_t i = 0; i < mots.size(); ++i) {
        Masque const m = mots[i].etiquettes;
        if (std::popcount(m) < 2)
            continue;
        // At the sentence's bounds the bound; across a sign, anything.
        Masque const gauche = i == 0 ? Bit(E::Limite) : mots[i].apresSigne ? 0 : mots[i - 1].etiquettes;
        Masque const droite = i + 1 == mots.size() ? Bit(E::Limite) : !Lie(i + 1) ? 0 : mots[i + 1].etiquettes;
        lexique::Etiquette choisie{};
        if (sequences.Choisis(gauche, m, droite, choisie))
            mots[i].etiquettes = Bit(choisie);
        else
            mots[i].etiquettes &= ~sequences.Improbables(gauche, m, droite);
    }
}

} // namespace regles
