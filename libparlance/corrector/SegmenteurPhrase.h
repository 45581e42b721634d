#pragma once

// Cuts a sentence into its tree of segments (Segment.h). Lives for one call of
// PhraseImpl::Segmente: finds the intrusions between delimiters, the passages
// left out of the analysis (text attribute 16) and the italic ones (attribute
// 1), assembles them under the root, then splits clauses at semicolons and
// after separating colons, slashes and dashes, sets apart passages in the other
// script of a non-Latin sentence, and applies the languages the user forced.
// Last, a segment with too many tokens of its own to be analysed whole is cut
// at blanks into pieces analysed one by one.
// Candidates that would cross or duplicate a passage already found are refused
// and destroyed silently.
//
// Positions are token numbers of the sentence unless said otherwise; character
// positions are in the sentence's analysed text.

#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "libparlance/ExportParlance.h"
#include "libparlance/types/IntervallesSegments.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/Segment.h"

class LIBPARLANCE_EXPORT SegmenteurPhrase {
public:
    // Token ranges with the value of the character range they came from.
    using PlagesJetons = PlagesValeurs;
    // Character ranges with a value (attribute bits or language bits).
    using PlagesCaracteres = PlagesValeurs;

    explicit SegmenteurPhrase(PhraseImpl *phrase);
    SegmenteurPhrase(SegmenteurPhrase const &) = delete;
    SegmenteurPhrase &operator=(SegmenteurPhrase const &) = delete;
    ~SegmenteurPhrase();

    // Cuts the sentence under its root.
    void Segmente(Segment *racine);
    // The same cuts with every walk made, even those the first look over the
    // tokens shows would find nothing: the plain form Segmente must match.
    void SegmenteEnEntier(Segment *racine);

    // ---- Tests of one-character tokens ----
    // A colon that separates (not in a URL scheme, not in a time).
    bool EstSeparateurDeuxPoints(int32_t jeton) const;
    // A slash that separates (not in km/h, 1/2, a path).
    bool EstSeparateurBarreOblique(int32_t jeton) const;
    // A semicolon that separates (not in an emoticon, tl;dr, or a contraction
    // typed with a semicolon).
    bool EstSeparateurPointVirgule(int32_t jeton) const;

    // Character ranges to token ranges. Strict: a range starting or ending
    // inside a token is dropped. Extended: a range ending inside a token takes
    // that whole token. Needs the character table (built by Segmente, or by
    // ConstruisTableCaracteres).
    PlagesJetons ConvertisPlages(PlagesCaracteres const &plages, bool strict) const;
    void ConstruisTableCaracteres();

private:
    void Coupe(Segment *racine, bool raccourcis);
    void Enregistre(Segment *s);
    void Introns(Segment *g);
    void PassagesAttribues();
    bool Accepte(Segment *candidat);
    void Assemble(Segment *racine);
    void CoupuresPointVirgule(Segment *racine);
    void CoupuresSeparateurs(Segment *racine);
    void PassagesAutreEcriture(Segment *s);
    void LanguesForcees(Segment *s, PlagesJetons const &plages, eLangue langueZone);
    // Cuts every segment of the subtree that has PhraseImpl::kNbJetonsMaxCorrection
    // tokens of its own or more into coordinated pieces of fewer.
    void Morceaux(Segment *s);
    // Where the pieces of the segment start, its own start left out.
    std::vector<int32_t> DebutsDesMorceaux(Segment const &s) const;
    nbk::ChaineN const &Texte() const { return phrase->DonneTexteOrigAnalyse(); }
    // The character at a position of the analysed text; 0 outside it.
    char16_t Car(int64_t pos) const
    {
        std::u16string_view const t = Texte().Prete();
        return pos >= 0 && static_cast<std::size_t>(pos) < t.size() ? t[static_cast<std::size_t>(pos)] : u'\0';
    }
    // The record of a token of the sentence (0 to NbJetons - 1), read in
    // place: the cuts walk every token, several times. Defined here so that
    // the walks inline these reads.
    JetonPhrase const &Enregistrement(int32_t jeton) const { return phrase->jetons[static_cast<std::size_t>(jeton)]; }
    bool EstJetonDUnCaractere(int32_t jeton, char16_t c) const
    {
        JetonPhrase const &r = Enregistrement(jeton);
        return r.lgDansTexteOrig == 1 && Car(r.posDansTexteOrig) == c;
    }

    PhraseImpl *phrase;
    SegmentsParPosition parPosition;
    std::vector<Segment *> enregistres;
    std::vector<int32_t> tableCaracteres;
};
