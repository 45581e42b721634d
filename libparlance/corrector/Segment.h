#pragma once

// A segment of a sentence. The analysis cuts each sentence into a tree of
// segments: the whole sentence at the root, below it the stretches set apart by
// intrusions (parentheses, quotation marks, dashes, italics) or by semicolons.
// Building the tree, identifying each segment's language, analysing it and
// reading its last characters belong to the analysis results, which derive from
// this record and supply the two character operations left abstract here.
//
// A copy copies every field: the two interval sets and the missing-word tokens
// deeply, the pointers (sentence, mother, daughters, result) as they are.

#include <cstdint>

#include <boost/icl/interval_set.hpp>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/text/EnregistrementsIdentificationLangue.h"
#include "libparlance/types/JetonNeuronal.h"

class ResAnalyseImpl;

enum eTypeSegment : int32_t {
    eTypeSegmentRacine = 0,
    eTypeSegmentEntreIntrons = 2,
    eTypeSegmentPointVirgule = 4,
    eTypeSegmentItalique = 5,
};

enum eIndependance : int32_t {
    eIndependanceActif = 0,
    eIndependanceInactif = 1,
};

class LIBPARLANCE_EXPORT Segment {
public:
    using Intervalles = boost::icl::interval_set<int32_t>;
    using JetonsMotsManquants = nbk::ListeT<AnalyseNeuronale::Jeton>;

    Segment(PhraseImpl *phrase, int32_t debut, int32_t fin, eTypeSegment typeSegment, eNiveauIntron niveauIntron,
            eTypeIntron typeIntron, bool coordonne);
    Segment(Segment const &autre);
    Segment &operator=(Segment const &autre);
    virtual ~Segment();

    // The last character of the segment and the character just before it.
    virtual char16_t DonneDernierCar() const = 0;
    virtual char16_t DonneCarAvant() const = 0;

    // ---- Read by the language identifier ----
    // The segment's text without the text of its daughters.
    virtual nbk::ChaineN DonneTexteExcluantFilles() const = 0;
    // The segment is written in a non-Latin script.
    virtual bool EstNonLatin() const = 0;
    // An insert between parentheses that is one word.
    virtual bool EstUnSeulMotEntreParentheses() const = 0;
    // Appends the text around the segment (its mothers' text, then earlier and
    // later sentences) until 100 letters are gathered; true when it gathered
    // that many.
    virtual bool DonneContextePourIdentificationLangue(nbk::ListeT<UnSegmentAIdentifier> &liste) const = 0;

    ResAnalyseImpl *DonneResAnalyse() const { return resAnalyse; }
    void PrendsResAnalyse(ResAnalyseImpl *r) { resAnalyse = r; }
    bool DonneTonVexant() const { return tonVexant; }
    void MetsTonVexant(bool t) { tonVexant = t; }
    bool EstCoordonne() const { return coordonne; }
    void MetsIndependance(eIndependance i) { independance = i; }
    bool EstInactif() const { return independance == eIndependanceInactif; }

    bool EstRacine() const { return typeSegment == eTypeSegmentRacine; }
    bool EstEntreIntrons() const { return typeSegment == eTypeSegmentEntreIntrons; }
    bool EstEntreIntronsOuItalique() const
    {
        return typeSegment == eTypeSegmentEntreIntrons || typeSegment == eTypeSegmentItalique;
    }
    bool EstSepareParPointVirgule() const { return typeSegment == eTypeSegmentPointVirgule; }
    bool EstEntreParentheses() const { return EstEntreIntrons() && typeIntron == eTypeIntronParentheses; }
    bool EstEntreGuillemets() const { return EstEntreIntrons() && EstGuillemets(); }
    bool EstEntreIntronsSaufGuillemets() const { return EstEntreIntrons() && !EstGuillemets(); }
    bool EstASupprimer() const { return intervalles.empty(); }
    bool MemeLangueQueMere() const { return mere != nullptr && mere->langue == langue; }

    bool EstPrecedeDeDeuxPoints() const { return DonneCarAvant() == u':'; }
    bool EstPrecedeDePointVirgule() const { return DonneCarAvant() == u';'; }
    bool FinitParDeuxPoints() const { return DonneDernierCar() == u':'; }
    bool FinitParPoint() const { return DonneDernierCar() == u'.'; }
    bool FinitParPointDExclam() const { return DonneDernierCar() == u'!'; }
    bool FinitParPointDInterrogation() const { return DonneDernierCar() == u'?'; }
    bool FinitParPointVirgule() const { return DonneDernierCar() == u';'; }

    // Replaces the missing-word tokens by the given ones.
    void MetsResultatMotsManquants(JetonsMotsManquants &&jetons) { motsManquants = std::move(jetons); }
    JetonsMotsManquants const &DonneResultatMotsManquants() const { return motsManquants; }

    // The single token positions of the segment's intervals.
    Intervalles::element_const_iterator begin() const { return boost::icl::elements_begin(intervalles); }
    Intervalles::element_const_iterator end() const { return boost::icl::elements_end(intervalles); }
    Intervalles::const_iterator beginIntervalles() const { return intervalles.begin(); }
    Intervalles::const_iterator endIntervalles() const { return intervalles.end(); }
    Intervalles::const_iterator beginIntervallesLangueEtrangereAbsorbes() const { return etrangersAbsorbes.begin(); }
    Intervalles::const_iterator endIntervallesLangueEtrangereAbsorbes() const { return etrangersAbsorbes.end(); }

    Segment *DonneMere() const { return mere; }
    nbk::ListeC<Segment *> const &DonneFilles() const { return filles; }
    PhraseImpl *DonnePhrase() const { return phrase; }
    eLangue DonneLangue() const { return langue; }
    int32_t DonneDebut() const { return debut; }
    int32_t DonneFin() const { return fin; }
    eTypeSegment DonneTypeSegment() const { return typeSegment; }
    eTypeIntron DonneTypeIntron() const { return typeIntron; }
    eNiveauIntron DonneNiveauIntron() const { return niveauIntron; }

protected:
    bool EstGuillemets() const
    {
        return EstTypeIntronGuillemetsDoubles(typeIntron) || EstTypeIntronGuillemetsSimples(typeIntron);
    }

    PhraseImpl *phrase;
    int32_t debut;
    int32_t fin;
    eTypeSegment typeSegment;
    eNiveauIntron niveauIntron;
    eTypeIntron typeIntron;
    bool coordonne;
    eIndependance independance = eIndependanceActif;
    Segment *mere = nullptr;
    nbk::ListeC<Segment *> filles;
    eLangue langue{};
    uint8_t drapeau1 = 0;
    Intervalles intervalles;
    Intervalles etrangersAbsorbes;
    ResAnalyseImpl *resAnalyse = nullptr;
    JetonsMotsManquants motsManquants = JetonsMotsManquants(16);
    bool drapeau2 = false;
    bool tonVexant = false;
};
