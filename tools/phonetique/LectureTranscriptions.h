#pragma once

// The reader of the staged transcriptions (phonetique_<langue>.tsv, written by
// transcrit_espeak; layout in TranscriptionEspeak.h) for the writers of the
// phonetic files. Every field is checked: a line of another number of fields, a
// number that is not one or is beyond the data's limits (22-bit word numbers,
// 8-bit form indexes, regions 0 to 3), an empty transcription or ill-formed
// UTF-8 stops the reading with the line's number; nothing is written from half
// a list.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/phonetique/TranscriptionEspeak.h"

namespace phonetique_outils {

class ErreurTranscriptions : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Transcriptions {
    std::string entete; // the header line without "# "
    std::vector<Ligne> lignes;
};

Transcriptions LisTranscriptions(std::string_view texte, std::string const &nomFichier);

// The transcriptions of the file at source, read whole; nullopt, with
// "<source>: cannot be read" on the error output, when it cannot be opened.
std::optional<Transcriptions> LisFichierTranscriptions(std::string const &source);

} // namespace phonetique_outils
