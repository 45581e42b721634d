/*
 * Gives the grammar rules the readings of a word, from the segment's table when it belongs to the
 * context's word list, otherwise straight from the lexicon. Both ways end in LisDuLexique, which
 * drops the names a small-letter word would wrongly match, so they yield the same readings. Filtre
 * then removes unwanted traits, and NombreDesLectures reduces what is left to one number. The
 * remaining helpers deal with letter case and with the tokens between two words.
 */
#include "modules/common/regles/OutilsGrammaire.h"

#include <string>
#include <string_view>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "modules/common/lexique/TraitsLexique.h"

namespace regles {

std::u16string Minuscules(std::u16string_view mot)
{
    // Converted one UTF-16 unit at a time, so the length and the positions stay those of the word
    // given.
    std::u16string r(mot);
    for (char16_t &ch : r)
        ch = UniCaractere::Minuscule(ch);
    return r;
}

std::u16string CommeEcrit(std::u16string_view ecrit, std::u16string juste)
{
    // Both emptiness tests come before front(), which is undefined on an empty string. Only the
    // first letter changes, and a capital already in juste is never lowered.
    if (!juste.empty() && !ecrit.empty() && UniCaractere::EstMajuscule(ecrit.front()))
        juste.front() = UniCaractere::Majuscule(juste.front());
    return juste;
}

bool SeSuivent(PhraseImpl const &phrase, analyseur::MotSegment const &premier, analyseur::MotSegment const &second)
{
    // The words must come in order without overlapping.
    if (second.jetonDebut < premier.jetonFin || premier.jetonFin < 1)
        return false;
    // jetonFin is one past the word's last token. If the first word ends at 4 and the second
    // starts at 6, tokens 4 and 5 must both have length 0; if it starts at 4, nothing lies between
    // and the answer is true.
    for (int32_t j = premier.jetonFin; j < second.jetonDebut; ++j)
        if (phrase.LgJetonDansTexteOrigAnalyse(j) != 0)
            return false;
    return true;
}

namespace {

// The readings of word i as the lexicon (through the memorised readings
// when the context has them) gives them.
void LisDuLexique(ContexteRegles const &contexte, std::size_t i, std::vector<lexique::Lexique::Lecture> &lectures)
{
    lectures.clear();
    std::u16string const &texte = contexte.mots[i].texte;
    // An empty text has no first letter to look at, so nothing is filtered for it.
    bool const sansNoms = !texte.empty() && !UniCaractere::EstMajuscule(texte.front());
    auto const nom = [](lexique::Lexique::Lecture const &l) {
        return !l.forme.empty() && UniCaractere::EstMajuscule(l.forme.front());
    };
    if (contexte.lectures != nullptr) {
        // The memorised readings copied once, without the names.
        std::vector<lexique::Lexique::Lecture> const &toutes = contexte.lectures->De(texte);
        lectures.reserve(toutes.size());
        for (lexique::Lexique::Lecture const &l : toutes)
            if (!sansNoms || !nom(l))
                lectures.push_back(l);
        return;
    }
    // The search ignores case and so also brings back capitalised forms, which is why the names
    // are removed afterwards.
    contexte.lexique->Lectures(nbk::ChaineN(std::u16string_view(texte)), lectures, nbk::ChaineN::kMalgrayCasse);
    if (sansNoms)
        std::erase_if(lectures, nom);
}

// The readings without those that carry one of the traits, in their order.
void Filtre(std::vector<lexique::Lexique::Lecture> const &lectures, uint32_t traits,
            std::vector<lexique::Lexique::Lecture> &sans)
{
    sans.clear();
    for (lexique::Lexique::Lecture const &l : lectures)
        if ((l.traits & traits) == 0)
            sans.push_back(l);
}

} // namespace

std::vector<lexique::Lexique::Lecture> const &LecturesSegment::Sans(ContexteRegles const &contexte, std::size_t i,
                                                                    uint32_t traits,
                                                                    std::vector<lexique::Lexique::Lecture> &tampon)
{
    std::vector<lexique::Lexique::Lecture> const &toutes = Lectures(contexte, i);
    // lues gets its size in the constructor and is not resized here, so this reference stays
    // valid; i must be an index into the same word list.
    Lues &l = lues[i];
    if (l.sansFaites && l.traitsSans == traits)
        return l.sans;
    // The kept list belongs to the first set of traits asked for this word. Overwriting it would
    // change a list an earlier caller may still hold by reference, so another set is filtered into
    // tampon at each call.
    if (l.sansFaites) {
        Filtre(toutes, traits, tampon);
        return tampon;
    }
    Filtre(toutes, traits, l.sans);
    l.traitsSans = traits;
    l.sansFaites = true;
    return l.sans;
}

std::vector<lexique::Lexique::Lecture> const &LecturesSans(ContexteRegles const &contexte, std::size_t i,
                                                           uint32_t traits,
                                                           std::vector<lexique::Lexique::Lecture> &tampon)
{
    // De compares the address of the list, not its words: an equal copy of the list does not match
    // and takes the path below.
    if (contexte.lecturesMots != nullptr && contexte.lecturesMots->De(contexte.mots))
        return contexte.lecturesMots->Sans(contexte, i, traits, tampon);
    // Read into a local list because tampon receives the filtered result and is what the caller
    // gets back; it must outlive the returned reference.
    std::vector<lexique::Lexique::Lecture> toutes;
    LisDuLexique(contexte, i, toutes);
    Filtre(toutes, traits, tampon);
    return tampon;
}

std::vector<lexique::Lexique::Lecture> const &LecturesSegment::Lectures(ContexteRegles const &contexte, std::size_t i)
{
    Lues &l = lues[i];
    // A flag rather than a test for an empty list, so that a word without readings is not looked
    // up again each time.
    if (!l.faites) {
        LisDuLexique(contexte, i, l.lectures);
        l.faites = true;
    }
    return l.lectures;
}

std::vector<lexique::Lexique::Lecture> const &LecturesDe(ContexteRegles const &contexte, std::size_t i,
                                                         std::vector<lexique::Lexique::Lecture> &tampon)
{
    if (contexte.lecturesMots != nullptr && contexte.lecturesMots->De(contexte.mots))
        return contexte.lecturesMots->Lectures(contexte, i);
    LisDuLexique(contexte, i, tampon);
    return tampon;
}

void LisLectures(ContexteRegles const &contexte, std::size_t i, std::vector<lexique::Lexique::Lecture> &lectures)
{
    // Always fills the caller's own list, which can therefore be changed without touching the
    // table.
    if (contexte.lecturesMots != nullptr && contexte.lecturesMots->De(contexte.mots))
        lectures = contexte.lecturesMots->Lectures(contexte, i);
    else
        LisDuLexique(contexte, i, lectures);
}

eNombre NombreDesLectures(std::vector<lexique::Lexique::Lecture> const &lectures)
{
    // Inconnu here means no reading seen yet, and is also the answer for an empty list. There is
    // no confusion with disagreement, since that returns at once.
    eNombre r = eNombre::Inconnu;
    for (lexique::Lexique::Lecture const &l : lectures) {
        bool const sg = (l.traits & lexique::traits::kSingulier) != 0;
        bool const pl = (l.traits & lexique::traits::kPluriel) != 0;
        // Equal flags mean both numbers or neither, and neither case settles anything. One such
        // reading is enough to decide the whole word.
        if (sg == pl || (l.traits & lexique::traits::kInvariable) != 0)
            return eNombre::Inconnu;
        eNombre const n = sg ? eNombre::Singulier : eNombre::Pluriel;
        // Two singular readings give Singulier; a singular then a plural one stop here with
        // Inconnu.
        if (r != eNombre::Inconnu && r != n)
            return eNombre::Inconnu;
        r = n;
    }
    return r;
}

} // namespace regles
