#pragma once

// Counts how often each word occurs in running text, at build time, to give
// every form of a lexicon a frequency class (FORMAT.md: 0 never met, then 1 to
// 15, 15 for the most frequent). The texts are what installed packages ship:
// manual pages (roff, usually gzip'd), HTML documents, plain text, and
// WordNet's sense-tagged counts (cntlist.rev).
//
// Words are counted on their lower-case form, with the typographic apostrophe
// read as "'". A word is a run of letters (combining marks included) that may
// hold single hyphens and apostrophes between letters; such a word is counted
// whole and also by its parts: "peut-être" counts "peut-être", "peut" and
// "être"; "l'homme" counts "l'homme", "l'" and "homme".
//
// Sources are read in a fixed order (the entries of a folder sorted by name), so
// the counts depend only on the files present. A source that is missing is
// reported and skipped, never an error.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <QString>

namespace lexique {

class CompteurFrequences {
public:
    static constexpr uint8_t kClasseMax = 15;
    using Journal = std::function<void(std::string const &message)>;

    // Adds every word of a text; with a reader of texts set, hands it the text
    // instead (the n-gram models' writer reads the same sources this way).
    void AjouteTexte(std::u16string_view texte);
    using LecteurTexte = std::function<void(std::u16string_view texte)>;
    void MetsLecteurTexte(LecteurTexte lecteur) { lecteurTexte = std::move(lecteur); }
    // Adds n occurrences of one word (normalised as the text's words are).
    void AjouteMot(std::u16string_view mot, uint64_t n = 1);
    // WordNet's cntlist.rev: "sense_key sense_number count" per line; the count
    // goes to the lemma of the sense key (before "%", "_" read as a space).
    // Lines of another shape are passed over.
    void AjouteCntlist(std::string_view texte);

    // A file or a folder (read recursively, entries sorted by name). In a
    // folder, only the files whose name matches the wildcard filter (empty: all),
    // and a file reached again through a symbolic link is read once.
    // Files are decompressed when gzip'd (zlib reads plain files as they are),
    // and at most limiteOctets bytes are read from the whole source (0: no
    // limit). By name: "*.htm*" is HTML; a manual page ("*.N", "*.N.gz", "*.Nx")
    // is roff; "cntlist.rev" is WordNet's counts; anything else plain text.
    // Returns the number of files read; a missing source is logged and gives 0.
    uint64_t AjouteSource(QString const &chemin, QString const &filtre = {}, uint64_t limiteOctets = 0,
                          Journal const &journal = {});

    // The text of roff source (manual pages): requests, comments and escapes
    // taken out, the words of macro arguments kept.
    static std::u16string TexteDepuisRoff(std::u16string_view source);
    // The text of an HTML document: tags, comments, scripts and styles taken
    // out, character references decoded.
    static std::u16string TexteDepuisHtml(std::u16string_view source);

    uint64_t Compte(std::u16string_view mot) const;
    uint64_t NbMotsDifferents() const { return comptes.size(); }
    uint64_t NbOccurrences() const { return total; }
    uint64_t PlusGrandCompte() const { return maximum; }
    // 0 for a word never met; otherwise max(1, 15 - floor(log2(m / c))), with c
    // the word's count and m the largest count.
    uint8_t Classe(std::u16string_view mot) const;
    static uint8_t ClassePourCompte(uint64_t compte, uint64_t maximum);

private:
    static std::u16string Normalise(std::u16string_view mot);
    void Ajoute(std::u16string cle, uint64_t n);
    void AjouteFichier(QString const &chemin, uint64_t &restant);

    std::unordered_map<std::u16string, uint64_t> comptes;
    uint64_t total = 0;
    uint64_t maximum = 0;
    LecteurTexte lecteurTexte;
};

} // namespace lexique
