#pragma once

// What the grammars of both languages share: the readings of a word of the
// segment, the words that follow each other with blanks only between, the
// number the readings agree on, and the case of a proposal.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/lexique/Lexique.h"
#include "modules/common/regles/ReglesSegment.h"

namespace regles {

enum class eNombre : uint8_t { Inconnu, Singulier, Pluriel };

// The word in small letters.
std::u16string Minuscules(std::u16string_view mot);

// The replacement of a word, opening with a capital where the word written
// does ("Cent" gives "Cents").
std::u16string CommeEcrit(std::u16string_view ecrit, std::u16string juste);

// Nothing but blanks between the two words: no sign, no quotation mark.
bool SeSuivent(PhraseImpl const &phrase, analyseur::MotSegment const &premier, analyseur::MotSegment const &second);

// The readings of word i of the segment in the context's lexicon (which
// must be there), whatever its case; a word in small letters is not the
// name its capital would make ("blanche" is no "Blanche").
void LisLectures(ContexteRegles const &contexte, std::size_t i, std::vector<lexique::Lexique::Lecture> &lectures);

// The same readings without a copy: those the context's table keeps for the
// word (valid as long as the table), or, without a table for these words,
// tampon filled.
std::vector<lexique::Lexique::Lecture> const &LecturesDe(ContexteRegles const &contexte, std::size_t i,
                                                         std::vector<lexique::Lexique::Lecture> &tampon);

// The same without the readings that carry one of the traits (the forms
// written only before an inverted "je", say).
std::vector<lexique::Lexique::Lecture> const &LecturesSans(ContexteRegles const &contexte, std::size_t i,
                                                           uint32_t traits,
                                                           std::vector<lexique::Lexique::Lecture> &tampon);

// The readings of the words of one list (a segment's, or the grammar's words
// with their elisions cut), each word read the first time a rule asks: the
// families of a segment read the same words over and over. Lives as long as
// the analysis of the segment; not shared between threads.
class LecturesSegment {
public:
    explicit LecturesSegment(std::vector<analyseur::MotSegment> const &mots) : mots(&mots), lues(mots.size()) {}
    // Whether the table is that of these words.
    bool De(std::vector<analyseur::MotSegment> const &autres) const { return &autres == mots; }
    // Word i's readings, as LisLectures gives them.
    std::vector<lexique::Lexique::Lecture> const &Lectures(ContexteRegles const &contexte, std::size_t i);
    // Those without the traits, as LecturesSans gives them (one set of
    // traits kept a word; another is filtered into tampon).
    std::vector<lexique::Lexique::Lecture> const &Sans(ContexteRegles const &contexte, std::size_t i, uint32_t traits,
                                                       std::vector<lexique::Lexique::Lecture> &tampon);

private:
    struct Lues {
        bool faites = false;
        std::vector<lexique::Lexique::Lecture> lectures;
        bool sansFaites = false;
        uint32_t traitsSans = 0;
        std::vector<lexique::Lexique::Lecture> sans;
    };
    std::vector<analyseur::MotSegment> const *mots;
    std::vector<Lues> lues;
};

// The number every reading has, alone: Inconnu when a reading is of both,
// invariable, or without number, or when readings differ.
eNombre NombreDesLectures(std::vector<lexique::Lexique::Lecture> const &lectures);

} // namespace regles
