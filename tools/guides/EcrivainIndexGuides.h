#pragma once

// The writer of the guides' permuted index ("IndexPermute.plist"), which the
// guide-article search maps and reads in place. Three blocks back to back:
//   - articles: a numbered block (EcrivainDonneesIndexeesParNo), record i is
//     article i: the entry count 1, then its InfoArticle;
//   - forms: the compiled automaton of every indexed form (lower-case words);
//   - occurrences: a numbered block, record m holds the occurrences of the form
//     that the automaton numbers m (a count, then InfoPourForme::Ecris each).
//
// What an article gives the index (AnalyseArticleGuide), on exactly the UTF-8
// text that the engine's to_string gives of the article's text, so that every
// byte offset matches what the search's highlighting will slice:
//   - words are runs of letters and digits: an apostrophe, a hyphen, a blank, a
//     sign or a character reference ends a word ("l’accord" gives "l" and
//     "accord"); words inside tags and comments are not indexed;
//   - the words of the body's first h1, the article's visible title, are title
//     occurrences (kind 2); without an h1, those of the head's title are;
//   - every other word of the body is a text occurrence (kind 1); the words of
//     the headings h2 to h4 carry drapeau2, which the search scores higher;
//     drapeau1 is never set;
//   - blocks are numbered from 0 and the next one begins at each block element
//     (paragraph, heading, list item, title...) that follows indexed words, so
//     that words of one paragraph share a block;
//   - the body, where extracts are taken from, begins after that first h1 (or
//     after the body tag when there is none); the preview is the start of the
//     body's text, at most kLongueurApercu characters cut at a blank;
//   - the long title is the head's title (or the h1, or the file name);
//   - no range is excluded: what precedes the body is already out of reach of
//     the extracts.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/results/RechercheGuidesPropositions.h"

namespace guides {

struct ArticleIndexe {
    RechercheGuidesPropositions::InfoArticle info;
    // The indexed form of each occurrence, with the occurrence (its noArticle is
    // set when the index is written).
    std::vector<std::pair<UniChaine, RechercheGuidesPropositions::InfoPourForme>> occurrences;
};

inline constexpr int kLongueurApercu = 200;

// Analyses the bytes of an article file (UTF-8) named nomFichier (without ".xml").
ArticleIndexe AnalyseArticleGuide(UniChaine const &nomFichier, std::string const &octets);

class EcrivainIndexGuides {
public:
    // Article numbers follow the order of addition.
    void Ajoute(ArticleIndexe article) { articles.push_back(std::move(article)); }
    // The index file's bytes. Throws nbk::exceptions::Exception on what the
    // formats cannot hold.
    std::vector<unsigned char> Ecris() const;

private:
    std::vector<ArticleIndexe> articles;
};

} // namespace guides
