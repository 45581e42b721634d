#pragma once

// The corrector controller. So far it holds the search for the sentences that
// speak to or about their reader; the rest of the controller comes with the
// corrector. The word splitting is given by the caller (the text analysis's
// chaineling::SepareEnMots with attached apostrophes and hyphens).

#include <functional>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

class PhraseImpl;
class PrefsLingPub;

class LIBPARLANCE_EXPORT CtrlCorrImpl {
public:
    using SeparationMots = std::function<std::vector<nbk::ChaineN>(nbk::ChaineN const &)>;

    // Marks each sentence of the list that contains an interlocutor word. The
    // lists may be shared out among several threads, one sentence to one thread;
    // the mark, set once and never cleared here, may be read meanwhile.
    static void RechercheInterlocuteurMultifil(std::vector<PhraseImpl *> const &phrases, PrefsLingPub const &prefs,
                                               SeparationMots const &separe);
    // The test of one sentence: its text split into words; when French is
    // active, each word against the French words then the French exact words;
    // otherwise, or without a match, when English is active, the same with the
    // English lists. The first match marks the sentence. True when marked here.
    static bool MarqueSiInterlocuteur(PhraseImpl &phrase, PrefsLingPub const &prefs, SeparationMots const &separe);
};
