#pragma once

// What a sentence and its segments ask of the corrector controller that owns
// them: the personal context, whether an analysis is running (so that a wait
// for another sentence's task ends when the analysis stops), the language the
// user forced for a zone of the document, where an intrusion closed in a
// sentence was opened in an earlier one, and the identification of a
// segment's language. The controller implements it; a sentence built outside
// a controller has none, and then waits end at once and nothing is forced.
//
// The calls come from the analysis worker threads: an implementation answers
// them without taking a lock the worker could already hold.

#include <cstdint>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/IntervallesSegments.h"

class ContextePerso;
class CtrlCorr;
class PhraseImpl;
class Segment;
struct sEmpanCitation;
struct sIntron;
namespace nbk {
class ChaineN;
}

namespace correcteur::incremental {
class ConteneurTexte;
}

class LIBPARLANCE_EXPORT ControleurPhrase {
public:
    ControleurPhrase() = default;
    ControleurPhrase(ControleurPhrase const &) = delete;
    ControleurPhrase &operator=(ControleurPhrase const &) = delete;
    virtual ~ControleurPhrase();

    // The personal context of the text under correction.
    virtual ContextePerso const &DonneContextePerso() const = 0;
    // True while the controller runs an analysis; a sentence's wait for a task
    // of another sentence ends as soon as this turns false.
    virtual bool AnalyseEnCours() const = 0;
    // The language the user forced for that zone of the document; 0 when none.
    virtual eLangue DonneLangueForceeZone(int32_t zone) const = 0;
    // The opening of the intrusion whose closing delimiter lies at posTexteur
    // (absolute position in the zone) in sentence phrase: walks back over the
    // earlier sentences of the zone; on success gives the sentence where it
    // opened and the position of the opening delimiter. False when it is not
    // found or not inside an earlier sentence of the zone.
    virtual bool TrouveOuvertureIntron(int32_t zone, PhraseImpl const *phrase, int32_t posTexteur,
                                       PhraseImpl *&phraseOuverture, int32_t &posOuverture) const = 0;
    // The language of the segment's own text. indetermine comes back true when
    // the identifier could not decide and would rather let the segment's
    // inserts settle it. By default the engine's language identifier decides,
    // with the controller's context.
    virtual eLangue IdentifieLangueSegment(Segment &segment, bool &indetermine) const;
    // The incremental text that holds the controller's sentences; null for a
    // controller without one (the positions its sentences' results give then
    // name no sentence).
    virtual correcteur::incremental::ConteneurTexte const *DonneConteneurTexte() const { return nullptr; }
    // How many times the string stands in the controller's table of potential
    // proper nouns (words seen with a capital where one was not due); 0 for a
    // controller without that table.
    virtual int32_t FrequenceNomProprePotentiel(nbk::ChaineN const &) const { return 0; }

    // ---- What the tokenisation, the intrusions and the corrections ask ----
    // The corrector controller behind this interface, whose options the
    // sentence reads (before the first text, anonymisation, displayed
    // languages, exclusions); null when there is none.
    virtual CtrlCorr *DonneCtrl() const { return nullptr; }
    // The paired signs found in the zone's text (positions absolute in the
    // zone, sorted) and its quotation spans; false when the controller has
    // none for the zone, and the sentence then finds them in its own text.
    virtual bool DonneIntronsZone(int32_t zone, std::vector<sIntron> const *&introns,
                                  std::vector<sEmpanCitation> const *&citations) const;
    // The number naming the signs DonneIntronsZone gives for the zone, fresh
    // whenever they are paired again (0: signs no check may rely on).
    virtual uint64_t DonneEpoqueSignesZone(int32_t zone) const;
    // The per-document state records forced-language intervals for some
    // sentence: only then does a tokenisation ask for its own.
    virtual bool ALanguesForcees() const { return false; }
    // The forced-language intervals recorded for a sentence text (its
    // text-processor text without trailing blanks): character positions of
    // that text to language bits (1 << language; 1 means none chosen). Empty
    // when the text has none. Tokenisations on worker threads read it while
    // the owner's thread does not change the state.
    virtual PlagesValeurs DonneLanguesForceesPhrase(nbk::ChaineN const &texte) const;
    // A correction changed the sentence's length in the text processor by
    // delta: every later sentence of its zone moves by delta.
    virtual void DecalePhrasesSuivantes(PhraseImpl *phrase, int32_t delta);
    // Something a take reads of a sentence of zone zone changed outside the
    // take (a re-correction asked, its segments, texts, tokens, intrusion
    // record or counted share): a take that keeps the zone as a block looks
    // at its sentences again. suivie: a change of a sentence the last take
    // found needing nothing (PhraseImpl::SuisLesChangements), or one that
    // stands for such changes. Called on any thread.
    virtual void NoteChangementPhrase(int32_t zone, bool suivie) const;
};
