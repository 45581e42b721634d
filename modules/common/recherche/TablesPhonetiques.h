#pragma once

// The phonetic tables of the advanced-search index (FORMAT.md): the readings by
// syllable count ("NombreDeSyllabes"), the readings by rhyme ("Rime"), the
// texts of the rhymes, and the rhymes of the readings of each form, from which
// the search finds the rhymes of the word asked for. The transcriptions
// themselves stay in the module's pronunciation data: the results read theirs
// there when they are made.
//
// A rhyme is cut as the rhymes list cuts it (lexical/RimesLexique.h): the last
// nucleus of the transcription's key and the consonants after it. Two readings
// rhyme when one of their transcriptions has the same rhyme.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "libparlance/searchcriteria/MotRechercheAvanceeImpl.h"
#include "modules/common/lexical/ServicesPhonetiquesModule.h"
#include "modules/common/lexique/Lexique.h"

class ContextePerso;
class CritereRechercheAvancee;
class CritereSimpleRechercheAvancee;
class ConteneurPaireNoFormeNoMot;

namespace dicophono {
class Syllabation;
}
namespace nbk {
class TamponMemoire;
}

namespace recherche {

class IndexRechercheLexique;

namespace index_recherche {
// Sections that serve the criterion "Rime" beside its key table; their codes
// are no criterion's.
inline constexpr uint32_t kSectionTextesRimes = 0x10009;
inline constexpr uint32_t kSectionRimesFormes = 0x30009;
inline constexpr uint32_t kSansRime = 0xFFFFFF;
} // namespace index_recherche

// One transcription of the staged data: form indiceForme (the rank of the
// form among the entry's forms, as Lexique::NosFormesEntree gives them) of
// entry noMot, in the data's notation.
struct TranscriptionIndex {
    uint32_t noMot = 0;
    uint32_t indiceForme = 0;
    std::u16string transcription;
};

// What the phonetic tables are written from.
struct SourcesPhonetiquesIndex {
    std::vector<TranscriptionIndex> transcriptions;
    modules::LanguePhonetique::ClassesRimes const *classes = nullptr;
    dicophono::Syllabation const *syllabation = nullptr;
};

// The rhyme of a transcription: its key's last nucleus and what follows;
// empty when the key has no nucleus.
std::u16string RimeDeTranscription(std::u16string_view transcription,
                                   modules::LanguePhonetique::ClassesRimes const &classes);

// Appends the tables to the index being written (the directory's list of
// (code, position)). bitsForme: the low bits of a form key that hold the
// form number; rangMax: the highest rank of an entry a key can hold. Refuses
// (std::invalid_argument, naming the item) a transcription of an entry beyond
// the lexicon or of a form index the entry does not have, one longer than 255
// units, and a form with more than 255 (entry, rhyme) pairs.
void AjouteTablesPhonetiques(lexique::Lexique const &lexique, SourcesPhonetiquesIndex const &sources,
                             unsigned bitsForme, uint32_t rangMax, nbk::TamponMemoire &donnees,
                             std::vector<std::pair<uint32_t, uint64_t>> &repertoire);

// One rhyme of a reading of a form, as the index keeps it.
struct RimeLecture {
    uint32_t noMot = 0;
    uint32_t noRime = index_recherche::kSansRime;
};

// The rhymes of the readings of form noForme (nothing when the index has none
// for it). A damaged record raises nbk::exceptions::TableNonValide.
std::vector<RimeLecture> RimesDeForme(IndexRechercheLexique const &index, uint32_t noForme);
// The number of a rhyme, when some reading has it.
std::optional<uint32_t> NoRime(IndexRechercheLexique const &index, std::u16string_view rime);
// The text of rhyme no (empty when there is none).
std::u16string TexteRime(IndexRechercheLexique const &index, uint32_t no);

// What a rhyme criterion asks: the word (its form, and its entry when the
// value names one) whose rhymes the results share.
struct CibleRime {
    uint32_t noForme = 0;
    uint32_t noMot = 0; // 0: every entry of the form
    std::vector<uint32_t> rimes;
    std::vector<std::u16string> textes; // the texts of those rhymes
    std::vector<uint32_t> entrees; // the word's own entries, which rhyme with no other word's
};
// The target of a "Rime" criterion; nothing when its word is no form of the
// lexicon or has no transcription with a rhyme.
std::optional<CibleRime> CibleDeCritere(IndexRechercheLexique const &index, lexique::Lexique const &lexique,
                                        CritereSimpleRechercheAvancee const &critere);
// The readings of every word but the target's whose transcription has one of
// its rhymes.
void AjoutePairesRimes(IndexRechercheLexique const &index, CibleRime const &cible,
                       ConteneurPaireNoFormeNoMot &conteneur);

// The transcriptions of form indiceForme (its rank among the entry's forms) of
// entry noMot, every region's, in the data's notation: the module's
// pronunciation data.
using PrononciationsDeForme =
    std::function<std::vector<std::u16string>(ContextePerso const &contexte, uint32_t noMot, uint32_t indiceForme)>;

// The rhyme and syllable criteria of a query, read once for all its results;
// shared by them, which read their values when they are made.
class ValeursPhonetiquesRequete {
public:
    // classes: the language's sound classes, without which no transcription
    // is known to rhyme.
    ValeursPhonetiquesRequete(IndexRechercheLexique const &index, lexique::Lexique const &lexique,
                              CritereRechercheAvancee const &requete, dicophono::Syllabation const *syllabation,
                              modules::LanguePhonetique::ClassesRimes const *classes,
                              PrononciationsDeForme prononciations);
    bool EstVide() const { return cibles.empty() && syllabes.empty(); }
    // The phonetic texts by which the reading (form, entry) meets each
    // criterion: ("Rime", transcription) for a transcription with a target's
    // rhyme, ("NombreDeSyllabes", transcription) for one whose syllable count
    // meets the criterion; then ("RimeAvec", transcription) for each
    // transcription of the targets with their rhyme, which the results compare
    // their rhymes with.
    InfoFormeRechercheAvancee::ValeursParCritere Valeurs(ContextePerso const &contexte, uint32_t noForme,
                                                         uint32_t noMot) const;
    // Whether a syllable count meets the criterion (operator, value).
    static bool SyllabesConviennent(unsigned nombre, UniChaine const &operateur, int valeur);

private:
    // The distinct transcriptions of the reading (form, entry).
    std::vector<std::u16string> Transcriptions(ContextePerso const &contexte, uint32_t noForme,
                                               uint32_t noMot) const;

    lexique::Lexique const &lexique;
    dicophono::Syllabation const *syllabation;
    modules::LanguePhonetique::ClassesRimes const *classes;
    PrononciationsDeForme prononciations;
    std::vector<CibleRime> cibles;
    std::vector<std::pair<UniChaine, int>> syllabes;
    // The targets' transcriptions, read with the first result's context.
    mutable std::once_flag lectureCibles;
    mutable std::vector<std::u16string> transcriptionsCibles;
    // The forms of the entries already read, by entry.
    mutable std::mutex verrouFormes;
    mutable std::unordered_map<uint32_t, std::vector<uint32_t>> formesEntrees;
};

} // namespace recherche
