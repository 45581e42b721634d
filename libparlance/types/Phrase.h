#pragma once

// A sentence of the text being corrected, as the other components see it.
// The corrector implements it (PhraseImpl). So far the interface declares the
// operations that the sentence's own accessors rely on; the corrector adds the
// rest (text changes, display positions, similar sentences...).

#include <cstdint>
#include <optional>

#include <boost/uuid/uuid.hpp>

#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/PositionsPhrase.h"

class ContextePerso;
class DetectPrisme;
class UniChaineFormatee;
namespace nbk {
class ChaineN;
}

class LIBPARLANCE_EXPORT Phrase {
public:
    Phrase() = default;
    Phrase(Phrase const &) = default;
    Phrase &operator=(Phrase const &) = default;
    virtual ~Phrase();

    // The carriage returns at the end of the sentence, counted by the engine.
    virtual int32_t CalculeRCFinaux() const = 0;
    // Start and end of a token in the displayed text, computed by the engine.
    virtual int32_t DebutJetonDansTexteAffiche(int32_t noJeton) const = 0;
    virtual int32_t FinJetonDansTexteAffiche(int32_t noJeton, bool inclureBlancs) const = 0;

    virtual int32_t DonneDebutJetDsTexteur(int32_t noJeton) const = 0;
    virtual int32_t DonneFinJetDsTexteur(int32_t noJeton, bool inclureBlancs) const = 0;
    virtual int32_t DonneDebutPhDsCorrecteur() const = 0;
    virtual int32_t DonneDebutPhDsTexteur() const = 0;
    virtual int32_t DonneFinPhDsTexteur(bool inclureBlancs) const = 0;
    virtual uint64_t DonneIDPhrase() const = 0;
    virtual std::optional<int32_t> DonneIndexBlancConservay() const = 0;
    virtual void *DonneInfo() const = 0;
    virtual uint32_t DonneLangues() const = 0;
    virtual eLangue DonneLangueJeton(int32_t noJeton) const = 0;
    virtual int32_t DonneLgDansTexteurExclBlancs() const = 0;
    virtual int32_t DonneLgDansTexteurInclBlancs() const = 0;
    virtual int32_t DonneLgTexteAffiche(bool avecRCFinaux) const = 0;
    virtual Phrase *DonnePhrasePrec() = 0;
    virtual Phrase const *DonnePhrasePrec() const = 0;
    virtual Phrase *DonnePhraseSuiv() = 0;
    virtual Phrase const *DonnePhraseSuiv() const = 0;
    virtual uint32_t DonneRang() const = 0;
    virtual uint32_t DonneRangOrig() const = 0;
    virtual boost::uuids::uuid const &DonneUUID() const = 0;
    virtual bool EstALInterieurDeGuillemets() = 0;
    virtual bool EstALInterieurDeGuillemets(int32_t noJeton) = 0;
    virtual bool EstDernierePhraseDuBloc() const = 0;
    virtual int32_t IndexZone() const = 0;
    virtual void MetsDebutDansCorrecteur(int32_t debut) = 0;
    virtual void MetsInfo(void *info) = 0;
    virtual int32_t NbJetons() const = 0;
    virtual int32_t NbreDeRC() const = 0;

    // The sentence's text as the text processor holds it.
    virtual nbk::ChaineN DonneTexteTexteur() const = 0;
    // The source text from the start of token premier (from the end of the token
    // before it when depuisFinPrecedent is true and premier is not the first
    // token) to the end of token dernier (with its trailing blanks when
    // avecBlancsApres is true); empty when dernier precedes premier.
    virtual nbk::ChaineN DonneGraphieOrigDeA(int32_t premier, int32_t dernier, bool depuisFinPrecedent,
                                             bool avecBlancsApres) const = 0;

    // ---- Re-correction, similarity, extracts and language spans ----
    // The sentence must be analysed again even if its text did not change.
    virtual void ForceRecorrection() = 0;
    // The two texts (without their trailing blanks) are close enough for the
    // one to pass for an edit of the other; forcer compares texts of very
    // different lengths too.
    virtual bool PhrasesSimilaires(Phrase const &autre, bool forcer) const = 0;
    // The stretch of the sentence a prism detection shows, with its extracts
    // emphasised and the gaps between them elided.
    virtual UniChaineFormatee DonneChainePourDetectPrisme(DetectPrisme const &detection) const = 0;
    // The token spans of the sentence in that language, in order.
    virtual std::vector<EmpanLangue> DonneEmpansLangue(eLangue langue) const = 0;

    // ---- Read by the incremental text and its iterators ----
    // The sentence is shown under the languages chosen for display.
    virtual bool DoitAfficherPhrase() const = 0;
    // The token count once the sentence is tokenised, else nothing.
    virtual std::optional<int32_t> NbJetonsOpt() const = 0;
    // The current text from token premier to token dernier, inclusive.
    virtual nbk::ChaineN DonneGraphieCouranteDeA(int32_t premier, int32_t dernier) const = 0;
    // A title (a line of its own that opens a paragraph, without final
    // punctuation).
    virtual bool EstTitre() = 0;
    // The personal context the sentence is corrected under (its settings decide
    // the reach of repetitions).
    virtual ContextePerso const &DonneContextePerso() const = 0;
};
