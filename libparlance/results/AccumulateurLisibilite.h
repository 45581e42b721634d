#pragma once

// The running readability totals of a text, kept while its sentences are
// analysed, added and removed, and the five readability indices computed from
// them for the whole text or for one zone.
//
// The text container adds each analysed sentence (AjoutePhrase); when a sentence
// leaves, it adds that sentence to a fresh accumulator of the same zone tracking
// and takes that one away (Retire). Blocks of zones are created on first use and
// stay, possibly back at 0. The accumulator belongs to the container's thread and
// takes no lock. The personal context is not owned and must outlive it.
//
// The indices, in this order: 0 a composite index (0 to 100, higher reads more
// easily), 1 Flesch reading ease, 2 Flesch-Kincaid grade, 3 Gunning fog, 4
// Coleman-Liau.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "libparlance/ExportParlance.h"
#include "libparlance/types/JetonsPhrase.h"
#include "libparlance/types/Statistiques.h"
#include "libparlance/types/StatistiquesTexte.h"

class ContextePerso;
class Phrase;
class ResAnalyse;

// One block of totals (the text's or a zone's). A new block is all 0 with its
// histograms at their sizes.
struct LIBPARLANCE_EXPORT HistogrammesLisibilite {
    static constexpr int kNbLongueurs = 50;
    static constexpr int kNbValeurs = 101;

    int32_t nbBornes = 0;             // sentence pieces counted
    int32_t nbMotsBornes = 0;         // their words
    int32_t nbMots = 0;               // words of the segment data added
    int32_t nbSyllabes = 0;           // their syllables
    int32_t nbMotsComplexes = 0;      // their words of three syllables or more
    int64_t sommeScoresLongueur = 0;  // sum over pieces of words x length score
    int32_t poidsLongueur = 0;        // sum over pieces of words
    std::vector<int32_t> longueursFR = std::vector<int32_t>(kNbLongueurs); // French words by length (capped at 49)
    int32_t nbMotsFR = 0;
    std::vector<int32_t> longueursEN = std::vector<int32_t>(kNbLongueurs); // English words by length
    int32_t nbMotsEN = 0;
    int32_t sommeLongueursFR = 0;
    int32_t sommeLongueursEN = 0;
    std::vector<int32_t> valeursMots = std::vector<int32_t>(kNbValeurs); // words by value, 0 to 100
    int32_t nbValeursMots = 0;

    // Takes every number and bucket of the other away.
    void Retire(HistogrammesLisibilite const &autre);

    // The three scores of the composite index, each 0 to 100.
    double ScoreLongueurMots() const;
    double ScoreLongueurPhrases() const;
    double ScoreValeurMots() const;

    bool operator==(HistogrammesLisibilite const &) const = default;
};

class LIBPARLANCE_EXPORT AccumulateurLisibilite {
public:
    static constexpr int kNbIndices = 5;

    // Zone tracking keeps a block per zone besides the text's.
    AccumulateurLisibilite(bool parZone, ContextePerso const *contexte);

    // Adds an analysed sentence: its pieces' lengths (bornes, as the sentence
    // finds them, scored by the sentence's language), the lengths of its words
    // (its tokens) that start with a letter and have two characters or more,
    // then the segment data of each of its segment results.
    void AjoutePhrase(Phrase const &phrase, JetonsPhrase const &jetons,
                      std::vector<BornePhraseLisibilite> const &bornes, ResAnalyse const &analyse);
    // The same for a sentence (a PhraseImpl, whose class this file does not
    // need): the pieces it finds, its tokens.
    template <class PhraseAnalysee>
    void AjoutePhrase(PhraseAnalysee const &phrase, ResAnalyse const &analyse)
    {
        std::vector<BornePhraseLisibilite> bornes;
        phrase.TrouveBornesPhraseLisibilite(bornes);
        AjoutePhrase(phrase, phrase.DonneJetons(), bornes, analyse);
    }
    // Adds one segment's data to the text block and, with zone tracking, to the
    // zone's block. A word value above 100 is not counted.
    void AjouteDonnees(DonneesPourLisibilite const &donnees, int zone);
    // Takes away the other's text block and, with zone tracking, the other's
    // block of each zone that this accumulator also has.
    void Retire(AccumulateurLisibilite const &autre);

    // The five indices of the whole text into indices (resized to five): all 0
    // when the statistics have no sentence or no word.
    void CalculeIndicesTexte(std::vector<double> &indices, StatistiquesTexte const &stats) const;
    // The same for one zone; indices is left as it was when the zone has no
    // statistics or no block.
    void CalculeIndicesZone(std::vector<double> &indices, StatistiquesTexte::TableZones const &statsParZone,
                            int zone) const;

    // The five indices of counts and a block of totals.
    static void CalculeIndices(std::vector<double> &indices, CompteursTexte const &stats,
                               HistogrammesLisibilite const &bloc);
    // The piece length score of a piece of nbMots words (0 to 255).
    static int ScoreLongueurBorne(int32_t nbMots, bool francais);
    // The mean of the upper (from the last bucket) or lower quarter of the words
    // counted in a histogram of n words; 0 when n is 0.
    static double MoyenneQuartile(std::vector<int32_t> const &histogramme, int32_t n, bool superieur);

    bool DonneParZone() const { return parZone; }
    ContextePerso const *DonneContextePerso() const { return contexte; }
    HistogrammesLisibilite const &DonneTexte() const { return texte; }
    std::unordered_map<int, HistogrammesLisibilite> const &DonneZones() const { return zones; }

    bool operator==(AccumulateurLisibilite const &autre) const
    {
        return parZone == autre.parZone && texte == autre.texte && zones == autre.zones;
    }

private:
    bool parZone;
    HistogrammesLisibilite texte;
    std::unordered_map<int, HistogrammesLisibilite> zones;
    ContextePerso const *contexte;
};
