#pragma once

// The pronunciations and homophones of a language's words, from the module's
// dictionary files: the phonetic index with its form table (Merlace.11.psi,
// Merlace.11.EN.psi: key (word number, form index, region) to transcriptions in
// the data's notation) and the homophones (Merlace.26.FR.psi,
// Merlace.26.EN.psi). A form index is the rank of a form among its word's forms
// as the lexicon lists them (the word's own form first); a region is 0 for
// every region, 1 for France or the United States, 2 for the United Kingdom.
//
// Both readers take the whole file when built and check it: a damaged file
// raises the foundation's exceptions there, and the module then goes without
// that feature. Read-only afterwards: any number of threads may look up at once.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ContextePerso;
class DonneesHomophones;
class IndexFormePourNoForme;
class UniChemin;

namespace dicophono {
class IndexationPhonetisation;
}
namespace nbk {
class CodeHuffmanCalculUniChaine;
class TamponMemoire;
} // namespace nbk

namespace lexique {
class Lexique;
}

namespace modules {

struct Prononciation {
    uint8_t region = 0;
    std::u16string transcription;

    friend bool operator==(Prononciation const &, Prononciation const &) = default;
};

class PrononciationsLexique {
public:
    explicit PrononciationsLexique(UniChemin const &chemin);
    // The bytes are copied.
    PrononciationsLexique(unsigned char const *octets, uint64_t taille);
    PrononciationsLexique(PrononciationsLexique const &) = delete;
    PrononciationsLexique &operator=(PrononciationsLexique const &) = delete;
    ~PrononciationsLexique();

    // The transcriptions of one form of a word, by region then variant; empty
    // when the index has none (or its values are damaged).
    std::vector<Prononciation> DeForme(ContextePerso const &contexte, uint32_t noMot, uint8_t indiceForme) const;
    // This object among every one the process opened, never given to another:
    // a key for what callers derive from it and keep.
    uint64_t Ident() const { return ident; }

private:
    void Ouvre();

    uint64_t ident;
    std::unique_ptr<nbk::TamponMemoire> tampon;
    std::unique_ptr<nbk::CodeHuffmanCalculUniChaine> code;
    std::unique_ptr<dicophono::IndexationPhonetisation> index;
    std::unique_ptr<IndexFormePourNoForme> formes;
};

// The rank of the form among the forms of word noMot, as the data numbers it;
// -1 when the word has no such form.
int IndiceFormeDansMot(lexique::Lexique const &lexique, uint32_t noMot, std::u16string_view forme);

// The distinct forms of word noMot, at the ranks the data numbers them by.
std::vector<std::u16string> FormesDuMot(lexique::Lexique const &lexique, uint32_t noMot);

// The pronunciations of a written form, over every word that has it (the
// English grammar's "a" or "an" reads them), without duplicates.
std::vector<Prononciation> PrononciationsDeTexte(ContextePerso const &contexte, lexique::Lexique const &lexique,
                                                PrononciationsLexique const &prononciations, std::u16string_view forme);

// One homophone of a form: another word, the form of it that sounds alike and
// the regions where it does (bit r for region r; bit 0: every region).
struct Homophone {
    uint32_t noMot = 0;
    uint8_t indiceForme = 0;
    uint8_t regions = 0;

    friend bool operator==(Homophone const &, Homophone const &) = default;
};

// The forms of other words pronounced as form indiceForme of word noMot in a
// region they share and spelt otherwise, capitals aside (a homograph is no
// homophone), one per word (the lowest form index), by word number.
std::vector<Homophone> HomophonesDeForme(DonneesHomophones const &donnees, lexique::Lexique const &lexique,
                                         uint32_t noMot, uint8_t indiceForme);

} // namespace modules
