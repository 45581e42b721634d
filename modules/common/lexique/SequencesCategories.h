#pragma once

// How often the categories of words follow each other in running text, for the
// reading choice of the grammar: where the context leaves a word several
// readings, the one whose category the counts make by far the most likely
// between its neighbours' categories.
//
// The counts are of tag trigrams (left word, word, right word), each sentence
// bounded by the tag Limite on both sides: the choice weighs a word between
// its two neighbours, which is exactly a trigram, and the trigrams' marginals
// give the bigrams (a word after its left neighbour, before its right one) and
// the unigrams it falls back on. Words are read in the lexicon; a word of k
// distinct tags counts 1/k for each, so that ambiguous words (the common ones:
// "la", "des", "est") count too, spread over their readings.
//
// The file ("sequences.<langue>.qsc", staged beside the lexicon), little-endian:
//   0  "QSQC"                magic
//   4  u16 1, u16 0          major and minor version
//   8  char[4]               language ("fr", NUL-padded)
//   12 u32 N                 number of tags (kNbEtiquettes)
//   16 u32 unit              count units per occurrence (a count of unit is one
//                            occurrence; fractions are rounded to the unit)
//   20 u32 sentences         sentences read
//   24 u64 offset of names   64
//   32 u64 length of names   N names, each ended by '\n', in tag order
//   40 u64 offset of counts  the names' end rounded up to 8
//   48 u64 total             the sum of every count
//   56 u64 file size         offset of counts + 8 N³
//   then the names, zeros up to the counts, and N³ u64 counts: the count of
//   (a, b, c) at index (a N + b) N + c.
// The reader checks every field against the file: the magic and version, the
// language, N and the names against its own tags, each offset and the size
// against the file's, the total against the counts' sum, a unit above 0, no
// count in the middle of a trigram for Limite. A file that fails raises
// nbk::exceptions::TableNonValide.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/lexique/Lexique.h"

class UniChemin;

namespace lexique {

// The tags counted: the lexicon's categories, the verbs and auxiliaries by
// form (finite, infinitive, past and present participle, which the grammar
// tells apart), a word the lexicon lacks, a sign inside the sentence, and the
// sentence's bounds.
enum class Etiquette : uint8_t {
    Limite = 0,
    Inconnu,
    Ponctuation,
    Nom,
    NomPropre,
    Adjectif,
    VerbeFini,
    VerbeInfinitif,
    VerbeParticipePasse,
    VerbeParticipePresent,
    AuxFini,
    AuxInfinitif,
    AuxParticipePasse,
    AuxParticipePresent,
    Adverbe,
    Preposition,
    Conjonction,
    Determinant,
    Pronom,
    Interjection,
    Numeral,
    Abreviation,
    Autre,
};
inline constexpr uint32_t kNbEtiquettes = 23;
// A set of tags, one bit each.
using MasqueEtiquettes = uint32_t;
inline constexpr MasqueEtiquettes Bit(Etiquette e) { return MasqueEtiquettes(1) << uint32_t(e); }

// The name of a tag, as the file lists it ("nom", "verbe-fini").
std::string_view NomEtiquette(Etiquette e);
// The tag of one reading.
Etiquette EtiquetteDeLecture(Lexique::Lecture const &lecture);
// The tags of a word's readings; Inconnu alone for a word without readings.
MasqueEtiquettes EtiquettesDeLectures(std::vector<Lexique::Lecture> const &lectures);

// The counts of a file, read whole and checked when opened.
class SequencesCategories {
public:
    // Reads and checks the file; OuvertureEchouee when it cannot be read,
    // TableNonValide when it is damaged.
    explicit SequencesCategories(UniChemin const &chemin);
    // From bytes (tests and fuzzing).
    explicit SequencesCategories(std::string_view octets);

    std::string const &Langue() const { return langue; }
    uint32_t Unite() const { return unite; }
    uint32_t NbPhrases() const { return phrases; }
    uint64_t Total() const { return total; }

    // In the file's units.
    uint64_t Trigramme(Etiquette a, Etiquette b, Etiquette c) const;
    // (a, b) with anything after, (b, c) with anything before, b alone.
    uint64_t BigrammeGauche(Etiquette a, Etiquette b) const;
    uint64_t BigrammeDroite(Etiquette b, Etiquette c) const;
    uint64_t Unigramme(Etiquette b) const;

    // The one tag of candidats that the counts make sure between a left
    // neighbour of one of the tags of gauche and a right one of droite: its
    // share of the weight of every candidate is at least part (0.9: nine
    // tenths) and it was met at least minimum times (in occurrences). The
    // weight is the trigrams' sum over the neighbours' tags; when they leave
    // no candidate sure, the bigrams' product over the unigram, backed by the
    // count of the left pair.
    // Nothing (false) when none is sure.
    bool Choisis(MasqueEtiquettes gauche, MasqueEtiquettes candidats, MasqueEtiquettes droite, Etiquette &choisie,
                 double part = 0.9, uint64_t minimum = 20) const;

    // The tags of candidats whose share of the trigrams' weight between the
    // neighbours is below part, when the weight of all of them is at least
    // minimum occurrences; none when every candidate would be.
    MasqueEtiquettes Improbables(MasqueEtiquettes gauche, MasqueEtiquettes candidats, MasqueEtiquettes droite,
                                 double part = 0.05, uint64_t minimum = 100) const;

private:
    void Lis(std::string_view octets);
    // The trigrams' count of tag b between a left tag of gauche and a right
    // one of droite.
    uint64_t Entre(MasqueEtiquettes gauche, uint32_t b, MasqueEtiquettes droite) const;

    std::string langue;
    uint32_t unite = 0;
    uint32_t phrases = 0;
    uint64_t total = 0;
    std::vector<uint64_t> trigrammes;
    std::array<uint64_t, kNbEtiquettes * kNbEtiquettes> gauches{}, droites{};
    std::array<uint64_t, kNbEtiquettes> unigrammes{};
};

// Counts sentences given as the tags of their words, and writes the file.
class EcrivainSequencesCategories {
public:
    explicit EcrivainSequencesCategories(std::string langue, uint32_t unite = 16);
    // One sentence, a set of tags per word (an empty set counts as Inconnu);
    // an empty sentence is passed over.
    void AjoutePhrase(std::vector<MasqueEtiquettes> const &mots);
    uint32_t NbPhrases() const { return phrases; }
    // A word of several tags first counts an equal share for each; each
    // re-estimation shares it again by what the counts before say of its
    // neighbours ("la" before a noun mostly the determiner), which the
    // sentences added after this call are kept in memory for.
    void MetsReestimations(uint32_t n) { reestimations = n; }
    std::string Construis() const;

private:
    std::vector<double> Reestime(std::vector<double> const &avant) const;

    std::string langue;
    uint32_t unite;
    uint32_t phrases = 0;
    uint32_t reestimations = 0;
    std::vector<double> comptes;
    // The sentences with their bounds, for the re-estimations.
    std::vector<std::vector<MasqueEtiquettes>> gardees;
};

// Cuts running text into sentences and words and gives each word its tags from
// the lexicon, for the writer. A sentence ends at ".", "!", "?" or "…" before a
// blank or the end, and at an empty line; commas, semicolons, colons and
// dashes between words are Ponctuation; quotation marks, brackets and other
// signs are passed over. A word is a run of letters and digits with single
// hyphens and apostrophes inside: it is read whole when the lexicon has it,
// else cut after each apostrophe ("l'homme" is "l'" and "homme") and at each
// hyphen ("dit-il"; a "t" between hyphens is left out). A word is looked up as
// written, then in small letters; a number is Numeral.
class DecoupeurPhrases {
public:
    explicit DecoupeurPhrases(Lexique const &lexique) : lexique(lexique) {}
    // Hands each sentence of the text to f (a std::vector<MasqueEtiquettes>).
    template <typename F>
    void Decoupe(std::u16string_view texte, F &&f)
    {
        std::size_t i = 0;
        std::vector<MasqueEtiquettes> phrase;
        while (Phrase(texte, i, phrase)) {
            if (!phrase.empty())
                f(phrase);
        }
    }

private:
    // The next sentence from i (moved past it); false at the end.
    bool Phrase(std::u16string_view texte, std::size_t &i, std::vector<MasqueEtiquettes> &phrase);
    MasqueEtiquettes EtiquettesMot(std::u16string_view mot);
    MasqueEtiquettes Cherche(std::u16string_view mot);

    Lexique const &lexique;
    std::vector<Lexique::Lecture> lectures;
};

} // namespace lexique
