#pragma once

// The co-occurrence extraction of the combinations data: sentences of running
// text (the engine's sentence cutter and word splitter), their words read with a
// lexicon, and the pairs of lemmas that fit the language's patterns, each
// pattern a display group ("nom + adjectif", "verb + object"...). Pairs are
// scored by logDice over the lemma counts,
//     logDice = 14 + log2(2 f(xy) / (f(x) + f(y))),
// and kept when met at least a minimum number of times above a threshold. A
// second reading of the same texts gives each kept pair its citations (the
// shortest well-formed sentences of 5 to 40 words that hold it, with their
// source) and each word of a kept pair its lexical field (the content words most
// associated with it within its sentences, by logDice).
//
// The result depends only on the texts and the lexicon: sentences are read in
// the order given, every tie is broken by word number, then text.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "modules/common/lexique/Lexique.h"

namespace cooccurrences {

// The combinations categories of the lemmas the patterns read.
enum class CategCooc : uint8_t { Nom = 0, Adjectif = 1, Verbe = 2, Adverbe = 3, NomPropre = 4 };

// A lemma of the lexicon in one category.
struct LemmeCooc {
    CategCooc categ = CategCooc::Nom;
    int32_t noMot = 0;
    std::u16string texte;
    bool operator<(LemmeCooc const &autre) const
    {
        return categ != autre.categ ? categ < autre.categ : noMot < autre.noMot;
    }
    bool operator==(LemmeCooc const &autre) const { return categ == autre.categ && noMot == autre.noMot; }
};

// Where a sentence comes from.
struct SourceCooc {
    std::string paquet;
    std::string titre;
    std::string section;
    std::string fichier;
};

struct CitationCooc {
    std::u16string phrase;
    // Into sources().
    int32_t source = 0;
    // The two words' places in the sentence (UTF-16 units).
    int32_t debut1 = 0, longueur1 = 0, debut2 = 0, longueur2 = 0;
};

struct PaireCooc {
    int32_t groupe = 0;
    LemmeCooc base;
    LemmeCooc collocatif;
    // The preposition between them, or empty.
    std::u16string preposition;
    uint64_t frequence = 0;
    double logDice = 0;
    std::vector<CitationCooc> citations;
    bool operator<(PaireCooc const &autre) const;
};

struct ElementChampCooc {
    LemmeCooc mot;
    uint64_t frequence = 0;
    double logDice = 0;
};

struct ParametresCooc {
    uint64_t frequenceMin = 3;
    double seuilLogDice = 0.0;
    std::size_t citationsMax = 7;
    std::size_t motsPhraseMin = 5;
    std::size_t motsPhraseMax = 40;
    std::size_t champMax = 20;
    // Lines longer than this are skipped as not running text.
    std::size_t ligneMax = 1u << 16;
};

class ExtracteurCooccurrences {
public:
    using Journal = std::function<void(std::string const &)>;

    // langue: "fr" or "en"; the lexicon is the caller's and outlives this object.
    ExtracteurCooccurrences(std::string langue, lexique::Lexique const &lexique, ParametresCooc parametres = {});

    // The display groups of the language, numbered from 1 in this order.
    std::vector<std::string> const &Groupes() const { return groupes; }

    // First reading: counts. The texts of a source, line by line.
    void CompteTexte(std::u16string_view texte);
    // Before Selectionne: a multi-word headword of a bilingual dictionary. When
    // every word of it is in the lexicon, written as its lemma (the preposition or
    // determiner between aside), and one of the patterns spans it, that pair is
    // kept by Selectionne however often the texts met it (the pair the texts met
    // most when several readings fit). Returns whether a pattern spans it.
    bool AjouteEntreeDictionnaire(std::u16string_view entree);
    // Between the readings: keeps the pairs that pass, and those of the
    // dictionary's headwords (scored as the texts score them when they pass, the
    // lowest score kept otherwise).
    void Selectionne();
    // Second reading: citations and lexical fields; source is the sentence's
    // origin for its citations.
    void CiteTexte(std::u16string_view texte, SourceCooc const &source);

    std::vector<PaireCooc> const &Paires() const { return paires; }
    std::map<LemmeCooc, std::vector<ElementChampCooc>> const &Champs() const { return champs; }
    std::vector<SourceCooc> const &Sources() const { return sources; }
    uint64_t NbPhrases() const { return nbPhrases; }
    uint64_t NbLignesIgnorees() const { return lignesIgnorees; }
    // The largest word number met; a number of 2^18 or more stops the writer.
    int32_t PlusGrandNoMot() const { return plusGrandNo; }

    // The pairs, their citations and the fields as tab-separated lines.
    std::string Texte() const;

private:
    // The reading of a word form, shared by its occurrences. The lemmas are
    // numbers into lemmes: the readings compare, count and pair them by number,
    // and only the output names them.
    struct Lecture {
        std::u16string forme;
        std::vector<int32_t> contenus;
        // A function word: its lower-case form and category.
        bool preposition = false;
        bool determinant = false;
        bool particule = false;
        bool outil = false;
        bool lettres = false;
        int32_t lemmeParticule = -1;
        // Into textesPrepositions: the form as a pair's preposition.
        int32_t noPreposition = 0;
    };
    // One word of a sentence: its reading and its place (UTF-16 units).
    struct MotPhrase {
        Lecture const *lecture = nullptr;
        int32_t debut = 0;
    };
    // A pair's key by numbers: the lemmas into lemmes, the preposition into
    // textesPrepositions (0: none).
    struct ClePaire {
        int32_t groupe = 0;
        int32_t base = 0;
        int32_t collocatif = 0;
        int32_t preposition = 0;
        bool operator==(ClePaire const &autre) const = default;
    };
    struct HacheClePaire {
        std::size_t operator()(ClePaire const &c) const noexcept;
    };
    struct HacheForme {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view s) const noexcept { return std::hash<std::u16string_view>{}(s); }
    };
    struct EgaleForme {
        using is_transparent = void;
        bool operator()(std::u16string_view a, std::u16string_view b) const noexcept { return a == b; }
    };

    // compte: the skipped lines are counted (in the first reading only).
    void Phrases(std::u16string_view texte, bool compte,
                 std::function<void(std::u16string_view, std::vector<MotPhrase> &)> f);
    void LisMots(std::u16string_view phrase, std::vector<MotPhrase> &mots);
    Lecture const &LisForme(std::u16string_view forme);
    int32_t NoLemme(CategCooc categ, int32_t noMot, std::u16string const &texte);
    int32_t NoPreposition(std::u16string texte);
    // The pairs the patterns find in a sentence, in the order of the words.
    template <typename F>
    void Motifs(std::vector<MotPhrase> const &mots, F &&rencontre) const;
    // The order of the output: group, lemmas (category, word number), preposition.
    bool Avant(ClePaire const &a, ClePaire const &b) const;
    static bool BienFormee(std::u16string_view phrase);

    std::string langue;
    lexique::Lexique const &lexique;
    ParametresCooc parametres;
    std::vector<std::string> groupes;
    std::set<std::u16string> prepositions;
    std::set<std::u16string> particules;
    // The lemmas met, each with its text as first read, and their counts.
    std::vector<LemmeCooc> lemmes;
    std::unordered_map<uint64_t, int32_t> indexLemmes;
    std::vector<uint64_t> frequences;
    std::vector<std::u16string> textesPrepositions;
    std::unordered_map<std::u16string, int32_t> indexPrepositions;
    std::unordered_map<ClePaire, uint64_t, HacheClePaire> comptes;
    std::unordered_map<ClePaire, size_t, HacheClePaire> retenues;
    // Per dictionary headword, the pairs of the patterns that span it.
    std::vector<std::vector<ClePaire>> entreesDictionnaire;
    std::vector<PaireCooc> paires;
    // Sentence co-occurrence counts of each kept base with the content words.
    std::unordered_map<int32_t, std::unordered_map<int32_t, uint64_t>> voisins;
    std::map<LemmeCooc, std::vector<ElementChampCooc>> champs;
    std::vector<SourceCooc> sources;
    std::map<std::string, int32_t> indexSources;
    uint64_t nbPhrases = 0;
    uint64_t lignesIgnorees = 0;
    int32_t plusGrandNo = 0;
    // The reading of each word form met, its position aside: the corpora
    // repeat their words, and the lexicon's look-up was most of the time.
    std::unordered_map<std::u16string, Lecture, HacheForme, EgaleForme> lecturesFormes;

public:
    // Ends the second reading: the lexical fields from the sentence counts.
    void CalculeChamps();
};

} // namespace cooccurrences
