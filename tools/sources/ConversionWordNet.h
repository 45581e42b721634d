#pragma once

// The conversion of WordNet (Debian's wordnet-base: the four "data.*" files of
// synsets and the four "index.*" files of lemmas) into the text sources of our
// English dictionary files:
//   senses       (ecris_sens) one sense per synset and word: the gloss's
//                definition, its examples (" ; " between them), the
//                lexicographer file as domain label ("animal", "artifact"),
//                an empty fourth text, no marks nor translations, the
//                synset's offset as second list and the part of speech as
//                indicator (1 noun, 2 verb, 3 adjective, 4 adverb);
//   definitions  (ecris_definitions) each entry's senses in WordNet's sense
//                order, one definition per synset (its key: part of speech
//                × 10^8 + offset) with its examples;
//   synonyms     (ecris_synonymes) per entry, one super-sense per sense
//                (labelled with its definition) whose groups are typed:
//                1 synonyms (the synset's other words and those of the
//                synsets it is similar to: the kind the engine proposes in a
//                word's place), 2 hypernyms, 3 hyponyms; and per entry an
//                antonyms record whose groups (type 4) hold the
//                words WordNet gives as antonyms of that word in that sense;
//   word senses  (ecris_mots_sens) each entry's senses, ranked from 1.
// A lemma becomes the entry of its part of speech in the lexicon (nouns as
// nouns or proper nouns, verbs as verbs or auxiliaries); one the lexicon lacks
// is counted and dropped, as is a related word the lexicon lacks. The
// exception files ("*.exc") list inflected forms, which the lexicon already
// holds: they are not read.
//
// A missing file, a line that is not of the format, ill-formed UTF-8, or an
// index or pointer naming a synset the data lacks stops the conversion with
// ErreurConversion ("file:line: reason").

#include <cstdint>
#include <string>

#include "tools/sources/Conversion.h"

namespace sources {

struct ResultatWordNet {
    SourceTexte sens, definitions, synonymes, motsSens;
    uint64_t nbSynsets = 0;
    uint64_t nbEntrees = 0;
    uint64_t nbSens = 0;
    uint64_t nbLemmesAbsents = 0;
    uint64_t nbMotsLiesAbsents = 0;
    uint64_t nbGroupesVoirAussi = 0; // hyponym groups reached by see-also keys
};

ResultatWordNet ConvertisWordNet(std::string const &dossier, CorrespondanceLexique &lexique);

// The domain label of a lexicographer file number (0 to 44); empty for another.
std::string DomaineWordNet(unsigned numero);

} // namespace sources
