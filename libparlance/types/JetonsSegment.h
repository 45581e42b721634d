#pragma once

// What the analysis results read of a segment of a sentence: its kind, its
// token span, its own intervals (the tokens it analyses itself) and the
// foreign-language intervals it absorbed, whether it is inactive, its
// language, the vexing-tone mark, its mother and its result. A plain record
// with no virtual function: the segment (corrector/Segment.h) is built on it
// and keeps the tree, the texts and the language identification, so that the
// results read a segment's tokens directly, without the segment's class.
//
// Token spans are right-open: a segment covers its first token up to, not
// including, its end token.

#include <cstdint>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/IntervallesSegments.h"

class ResAnalyseImpl;

enum eTypeSegment : int32_t {
    eTypeSegmentRacine = 0,
    // A passage whose language the user forced.
    eTypeSegmentLangueForcee = 1,
    // Between two paired delimiters.
    eTypeSegmentEntreIntrons = 2,
    // From a delimiter without partner to the end of the enclosing segment.
    eTypeSegmentIntronNonJumele = 3,
    eTypeSegmentPointVirgule = 4,
    eTypeSegmentItalique = 5,
    // A passage carrying the text attribute 16 (left out of the analysis); its
    // language is always 3.
    eTypeSegmentHorsAnalyse = 6,
    // A passage in the script opposite to the dominant one of a non-Latin sentence.
    eTypeSegmentAutreEcriture = 7,
    // What follows a colon, slash or dash used as a separator.
    eTypeSegmentApresSeparateur = 8,
    // A piece of a segment too long to be analysed whole, cut at a blank: its
    // edges are no ends of the sentence.
    eTypeSegmentMorceau = 9,
};

enum eIndependance : int32_t {
    eIndependanceActif = 0,
    eIndependanceInactif = 1,
};

class LIBPARLANCE_EXPORT JetonsSegment {
public:
    using Intervalles = IntervallesJetons;
    // The own intervals: nearly always one run, kept without a tree.
    using IntervallesPropres = IntervallesJetonsEnLigne;

    JetonsSegment(JetonsSegment const &) = delete;
    JetonsSegment &operator=(JetonsSegment const &) = delete;

    int32_t JetonDebut() const { return debut; }
    int32_t JetonFin() const { return fin; }
    eTypeSegment DonneType() const { return type; }
    eIndependance DonneIndependance() const { return independance; }
    void MetsIndependance(eIndependance i)
    {
        independance = i;
        ++version;
    }
    bool EstInactif() const { return independance == eIndependanceInactif; }
    // The mother's record; null at the root.
    JetonsSegment *DonneMere() const { return mere; }
    eLangue DonneLangue() const { return langue; }
    bool EstASupprimer() const { return intervalles.empty(); }
    ResAnalyseImpl *DonneResAnalyse() const { return resAnalyse; }
    void PrendsResAnalyse(ResAnalyseImpl *r) { resAnalyse = r; }
    bool DonneTonVexant() const { return tonVexant; }
    void MetsTonVexant(bool t) { tonVexant = t; }

    // ---- Own intervals: the tokens this segment analyses itself ----
    IntervallesPropres::element_const_iterator begin() const { return intervalles.elements_begin(); }
    IntervallesPropres::element_const_iterator end() const { return intervalles.elements_end(); }
    IntervallesPropres::const_iterator beginIntervalles() const { return intervalles.begin(); }
    IntervallesPropres::const_iterator endIntervalles() const { return intervalles.end(); }
    Intervalles::const_iterator beginIntervallesLangueEtrangereAbsorbes() const { return etrangersAbsorbes.begin(); }
    Intervalles::const_iterator endIntervallesLangueEtrangereAbsorbes() const { return etrangersAbsorbes.end(); }
    // False for an inactive segment; else whether an own interval holds the token.
    bool JetonAMoi(int32_t jeton) const;
    // The own interval holding the token; false when there is none.
    bool DonneIntervalleDeJetonsALaPos(int32_t jeton, int32_t &premier, int32_t &fin) const;
    // Changes with every change of what JetonAMoi answers (the independence,
    // the own intervals): a reader that found a run of tokens to be the
    // segment's own knows it still is while the number stays the same.
    uint32_t DonneVersion() const { return version; }

protected:
    JetonsSegment(int32_t debut_, int32_t fin_, eTypeSegment type_) : debut(debut_), fin(fin_), type(type_) {}
    ~JetonsSegment() = default;
    // Whoever changes the intervals says so.
    void MarqueIntervallesChanges() { ++version; }

    int32_t debut;
    int32_t fin;
    eTypeSegment type;
    eIndependance independance = eIndependanceActif;
    JetonsSegment *mere = nullptr;
    eLangue langue = eLangue::Invalide;
    IntervallesPropres intervalles;
    Intervalles etrangersAbsorbes;
    ResAnalyseImpl *resAnalyse = nullptr;
    bool tonVexant = false;
    uint32_t version = 0;
};
