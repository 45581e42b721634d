/*
 * Cuts words such as "l'homme" in two, so that the grammar rules see the elided word and the word
 * it leans on separately, then maps what they find back onto whole words. The constructor fills
 * the word list and the unknown flags in step, index for index, and the context built from them
 * carries both in place of the original lists. A detection made on the cut words goes through
 * Etend, which widens it to the tokens of the original words.
 */
#include "modules/fr/grammaire/Elisions.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "modules/common/analyse/VerificateurMots.h"
#include "modules/common/lexique/Lexique.h"

namespace regles::fr {

namespace {

// The last token of the elided word inside the word: the one that ends with
// its apostrophe (the tokeniser makes the apostrophe a token of its own, or
// keeps it with the letters before it, as in "qu'"); -1 when no token ends
// there.
int32_t JetonApostrophe(PhraseImpl const &phrase, analyseur::MotSegment const &mot, std::size_t apostrophe)
{
    // One past the apostrophe, in positions of the analysed text: a word at 10 with its apostrophe
    // at index 1 gives 12.
    std::size_t const fin = mot.debut + apostrophe + 1;
    // Stopping one token short of the word's end leaves at least one token for the second half.
    for (int32_t j = mot.jetonDebut; j + 1 < mot.jetonFin && j + 1 < phrase.NbJetons(); ++j) {
        std::size_t const pos = phrase.PosDansTexteOrigAnalyse(j);
        if (pos >= fin)
            break;
        if (pos + phrase.LgJetonDansTexteOrigAnalyse(j) == fin)
            return phrase.PosDansTexteOrigAnalyse(j + 1) == fin ? j : -1;
    }
    return -1;
}

} // namespace

MotsGrammaire::MotsGrammaire(ContexteRegles const &contexte) : original(contexte)
{
    mots.reserve(contexte.mots.size() + contexte.mots.size() / 4);
    inconnus.reserve(mots.capacity());
    std::vector<lexique::Lexique::Lecture> lectures;
    for (std::size_t i = 0; i < contexte.mots.size(); ++i) {
        analyseur::MotSegment const &mot = contexte.mots[i];
        // The flags may be fewer than the words; a word without one counts as known.
        bool const inconnu = i < contexte.inconnus.size() && contexte.inconnus[i];
        // Only the first apostrophe matters; with none, this is the text's size and the test below
        // fails.
        std::size_t const apostrophe =
            std::find_if(mot.texte.begin(), mot.texte.end(), [](char16_t ch) { return analyseur::EstApostrophe(ch); }) -
            mot.texte.begin();
        bool coupe = apostrophe > 0 && apostrophe + 1 < mot.texte.size() &&
                     analyseur::VerificateurMots::EstElision(std::u16string_view(mot.texte).substr(0, apostrophe));
        // A word the lexicon knows whole ("c'est-à-dire" as a phrase, "d'abord")
        // is one word.
        if (coupe && contexte.lexique != nullptr) {
            if (contexte.lectures != nullptr) {
                coupe = contexte.lectures->De(mot.texte).empty();
            } else {
                contexte.lexique->Lectures(nbk::ChaineN(std::u16string_view(mot.texte)), lectures,
                                           nbk::ChaineN::kMalgrayCasse);
                coupe = lectures.empty();
            }
        }
        int32_t const jeton = coupe ? JetonApostrophe(contexte.phrase, mot, apostrophe) : -1;
        // Without a token boundary right after the apostrophe, the word stays whole.
        if (jeton < 0) {
            mots.push_back(mot);
            inconnus.push_back(inconnu);
            continue;
        }
        // The elided word keeps its apostrophe's token, so that nothing lies
        // between it and the word it leans on.
        analyseur::MotSegment elide;
        // With "l'homme" at 10 and tokens 4 to 6 ("l", "'", "homme"), the elided half gets tokens
        // [4, 6) and the text "l", the rest [6, 7), position 12 and "homme".
        elide.jetonDebut = mot.jetonDebut;
        elide.jetonFin = jeton + 1;
        elide.debut = mot.debut;
        elide.texte = mot.texte.substr(0, apostrophe);
        elide.apostropheFinale = true;
        analyseur::MotSegment reste = mot;
        reste.jetonDebut = jeton + 1;
        reste.debut = mot.debut + apostrophe + 1;
        reste.texte = mot.texte.substr(apostrophe + 1);
        mots.push_back(std::move(elide));
        inconnus.push_back(inconnu);
        mots.push_back(std::move(reste));
        // Both halves inherit the flag of the whole word.
        inconnus.push_back(inconnu);
    }
}

ContexteRegles MotsGrammaire::Contexte() const
{
    return ContexteRegles{original.segment, original.phrase, original.langue, mots,  inconnus,
                          original.reglages, original.lexique, original.cherche, original.sequences,
                          original.lectures, original.sons};
}

// Token ranges exclude their end. On false the detection is left untouched.
bool MotsGrammaire::Etend(Detection &detection) const
{
    std::vector<analyseur::MotSegment> const &entiers = original.mots;
    auto const contenant = [&entiers](int32_t jeton) -> analyseur::MotSegment const * {
        // The search relies on words sorted by first token; a token lying between two words yields
        // null.
        auto const it = std::upper_bound(entiers.begin(), entiers.end(), jeton,
                                         [](int32_t j, analyseur::MotSegment const &m) { return j < m.jetonDebut; });
        if (it == entiers.begin())
            return nullptr;
        analyseur::MotSegment const &m = *(it - 1);
        return jeton < m.jetonFin ? &m : nullptr;
    };
    std::u16string_view const texte = original.phrase.DonneTexteOrigAnalyse().Prete();
    auto const position = [&](int32_t jeton) -> std::size_t { return original.phrase.PosDansTexteOrigAnalyse(jeton); };
    std::u16string avant, apres;
    int32_t debut = detection.jetonDebut, fin = detection.jetonFin;
    // A detection on "homme" alone, [6, 7), correcting to "hommes", takes "l'" in front and
    // becomes "l'hommes" over [4, 7).
    if (analyseur::MotSegment const *m = contenant(detection.jetonDebut); m != nullptr && m->jetonDebut < debut) {
        std::size_t const p = position(debut);
        if (p < m->debut || p > texte.size())
            return false;
        avant = std::u16string(texte.substr(m->debut, p - m->debut));
        debut = m->jetonDebut;
    }
    // The mirror case: a detection ending on the elided half takes the rest of the word behind its
    // correction.
    if (analyseur::MotSegment const *m = contenant(detection.jetonFin - 1); m != nullptr && fin < m->jetonFin) {
        std::size_t const p = position(fin);
        std::size_t const bout = m->debut + m->texte.size();
        if (p > bout || bout > texte.size())
            return false;
        apres = std::u16string(texte.substr(p, bout - p));
        fin = m->jetonFin;
    }
    if (debut == detection.jetonDebut && fin == detection.jetonFin)
        return true;
    detection.correction = avant + detection.correction + apres;
    detection.jetonDebut = debut;
    detection.jetonFin = fin;
    return true;
}

} // namespace regles::fr
