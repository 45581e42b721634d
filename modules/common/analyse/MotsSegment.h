#pragma once

// The words of a segment that the spelling check looks at, cut from the
// sentence's tokens. The tokeniser makes one token of a run of letters, one of
// a run of digits and one of each other character, so "l'avion", "peut-être",
// "don't" and "e.g." are several tokens; a word here is a run of touching
// tokens of letters and digits joined by apostrophes, hyphens and dots, without
// the joiners at its ends. Its tokens are the segment's own (a daughter
// segment's are the daughter's), not marked "ignore", and not inside a special
// form the standard detector finds in the sentence (addresses, URLs, dates,
// times, numbers, hashtags...). Words of other scripts than Latin are left to
// their own dictionaries: none here.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class PhraseImpl;
class Segment;
struct JetonPhrase;

namespace analyseur {

struct MotSegment {
    int32_t jetonDebut = 0; // first token
    int32_t jetonFin = 0;   // after the last token of the word (its trailing empty tokens not included)
    std::size_t debut = 0;  // position in the sentence's analysed text
    std::u16string texte;
    // A full stop touches the end of the word: an abbreviation may own it.
    bool pointFinal = false;
    // An apostrophe touches the end of the word ("jusqu' à"): an elided word.
    bool apostropheFinale = false;
};

// The words of the segment, in the order of the text; none for a segment
// without a tokenised sentence.
std::vector<MotSegment> DonneMotsSegment(Segment const &segment);
// The same words in mots, emptied first: a caller that keeps the list from
// one segment to the next allocates it once.
void DonneMotsSegment(Segment const &segment, std::vector<MotSegment> &mots);

// The position and length of token j in the sentence's analysed text
// (PosDansTexteOrigAnalyse, LgJetonDansTexteOrigAnalyse): read in the
// records the sentence lends (jetons, its PreteJetons()) for a token it
// holds, by the checked accessors otherwise, which refuse it as they always
// did. The walks over every token of a segment read them this way.
struct PlaceJeton {
    std::size_t pos = 0;
    std::size_t lg = 0;
};
PlaceJeton LisPlaceJeton(PhraseImpl const &phrase, std::span<JetonPhrase const> jetons, int32_t j);

} // namespace analyseur
