#pragma once

// A sentence as its analysis result and the text's statistics read and change
// it, beyond what every component sees of it (Phrase): its next sentence, its
// tokens as a record, its controller, its paragraph start, its displayed text
// (A), the conversions from its analysed and displayed texts to the text
// processor's (T), the active segments and readability pieces of its segment
// tree as records, and the two writes of a correction, into A and into T. The
// corrector's sentence (PhraseImpl) implements it; the results and the
// statistics take this interface, never the corrector's class.

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "libcorekit/strings/ChaineTemplateAvecAttributs.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/Phrase.h"

class ControleurPhrase;
class JetonsPhrase;
struct JetonPhrase;
class JetonsSegment;
class ModifCorr;
class ResAnalyseML;
struct BornePhraseLisibilite;

class LIBPARLANCE_EXPORT PhraseAnalysee : public Phrase {
public:
    PhraseAnalysee() = default;
    PhraseAnalysee(PhraseAnalysee const &) = default;
    PhraseAnalysee &operator=(PhraseAnalysee const &) = default;
    ~PhraseAnalysee() override;

    // ---- Links ----
    // The next sentence, as this interface (the corrector's sentences link
    // only to each other).
    PhraseAnalysee *DonnePhraseSuiv() override = 0;
    PhraseAnalysee const *DonnePhraseSuiv() const override = 0;

    // ---- The sentence's result (null without one) ----
    virtual ResAnalyseML *DonneResAnalyse() const = 0;
    virtual void PrendsResAnalyse(ResAnalyseML *r) = 0;

    // ---- Tokens and controller ----
    virtual JetonsPhrase const &DonneJetons() const = 0;
    // Null without a controller.
    virtual ControleurPhrase *DonneCtrlCorr() const = 0;
    // What the owner forbids the analysis (0 without controller).
    virtual uint32_t DonneRestrictionsCorrecteur() const = 0;
    // The texts passed the 16-bit position limit: the sentence is analysed
    // without correction.
    virtual bool PositionsSaturees() const = 0;
    // Words of the displayed text, counted once until that text changes.
    virtual int32_t CompteNbMotsDansTexteAffiche() = 0;
    // DonneGraphieCouranteDeA's text lent in place, for the readers that only
    // scan it (a word count per word of every sentence): false when the
    // sentence cannot lend it, and the reader takes the copy. The view lasts
    // until the displayed text changes.
    virtual bool PreteGraphieCouranteDeA(int32_t premier, int32_t dernier, std::u16string_view &vue) const;
    // The displayed text and the tokens lent in place, for the readers that
    // find many spans' texts themselves (GraphieCouranteDansTexte): false
    // when the sentence cannot lend them, and the reader asks for each span.
    // They last until the displayed text or a position changes.
    virtual bool PreteTexteEtJetons(std::u16string_view &texte, std::span<JetonPhrase const> &jetons) const;
    // The sentence opens a paragraph, its analysis's dialogue state taken into
    // account (masked paragraph marks are not looked through).
    virtual bool EstVraiDebutDeParagrapheSansMasquage() const = 0;

    // ---- The displayed text (A) and T ----
    // A, tokenising the sentence first when it is not yet.
    virtual nbk::ChaineNAvecAttributs const &DonneTexteAffiche() = 0;
    // Characters of A that are not transparent (blanks, line breaks, invisible
    // marks).
    virtual int32_t DonneLgAfficheeSansBlancs() const = 0;
    // T, with or without the sentence's trailing blanks.
    using Phrase::DonneTexteTexteur;
    virtual nbk::ChaineN DonneTexteTexteur(bool avecBlancs) const = 0;
    virtual int32_t DebutDansTexteurPourDebutDansTexteAffiche(int32_t pos) const = 0;
    virtual int32_t FinDansTexteurPourFinDansTexteAffiche(int32_t pos) const = 0;
    virtual int32_t DebutDansTexteurPourDebutDansTexteOrigAnalyse(int32_t pos) const = 0;
    virtual int32_t FinDansTexteurPourFinDansTexteOrigAnalyse(int32_t pos) const = 0;
    // Positions of tokens premier to dernier in T, relative to the sentence,
    // then absolute.
    virtual void DonnePosJetonsDansTexteTexteur(int32_t premier, int32_t dernier, int32_t &debut,
                                                int32_t &fin) const = 0;
    virtual void DonnePosJetonsDansTexteur(int32_t premier, int32_t dernier, int32_t &debut, int32_t &fin) const = 0;
    // The token at an absolute position of T: -1 outside the sentence or before
    // the first token, the token count at the very end of T.
    virtual int32_t DonneNoJetonSelonPosDansTexteur(int32_t pos) const = 0;
    // The text-processor intervals that the displayed text leaves out.
    virtual std::vector<std::pair<int32_t, int32_t>> DonneIntervallesExclusParNormalisation() const = 0;

    // ---- The segment tree ----
    // The root's record; null before the sentence is segmented.
    virtual JetonsSegment *DonneJetonsSegmentRacine() const = 0;
    // Appends, depth first, every segment that is neither inactive nor a
    // mother of coordinated segments; nothing without root.
    virtual void DonneJetonsSegmentsActifs(std::vector<JetonsSegment *> &segments) const = 0;
    // Appends the readability pieces of the tree, daughters before mothers;
    // nothing without root.
    virtual void TrouveBornesLisibiliteSegments(std::vector<BornePhraseLisibilite> &bornes) const = 0;
    // Appends the readability pieces of the sentence, each with its word count.
    virtual void TrouveBornesPhraseLisibilite(std::vector<BornePhraseLisibilite> &bornes) const = 0;

    // ---- Writes of a correction ----
    // Applies it to the displayed text and the tokens' displayed starts.
    virtual void ChangeLaGraphieDansCorrecteur(ModifCorr const &modif) = 0;
    // Applies it to T and the position map, and has the controller move the
    // later sentences of the zone.
    virtual void ChangeLaGraphieDansTexteur(ModifCorr const &modif, nbk::ChaineN const &nouveau) = 0;
};
