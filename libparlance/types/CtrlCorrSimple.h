#pragma once

// The simple corrector controller: corrects a short text for one language and
// personal context, outside any document, so that the dictionaries side can ask
// which word the analysis read at a place of a sentence, or every word it read.
// CtrlCorrSimpleImpl implements it over an engine corrector controller; a test
// may install a factory of its own in its place. The interface sits below the
// text and lexical code that asks it; CreeInstance and the implementation are
// the corrector's.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "libparlance/ExportParlance.h"

class ContextePerso;
class InterfaceRovavo_MotResultat;
class MotAnalyse;
class UniChaine;
enum class eLangue : int32_t;

class LIBPARLANCE_EXPORT CtrlCorrSimple {
public:
    using Fabrique = std::function<std::unique_ptr<CtrlCorrSimple>(ContextePerso const &, eLangue)>;

    CtrlCorrSimple() = default;
    CtrlCorrSimple(CtrlCorrSimple const &) = delete;
    CtrlCorrSimple &operator=(CtrlCorrSimple const &) = delete;
    virtual ~CtrlCorrSimple();

    // A new controller for the context and the language, made by the installed
    // factory, else by the engine's corrector; null when no language module can
    // correct. Any thread.
    static std::unique_ptr<CtrlCorrSimple> CreeInstance(ContextePerso const &contexte, eLangue langue);
    // Installs the factory (an empty one uninstalls it, and the engine's
    // corrector serves again) and returns the previous one. Tests install their
    // fakes.
    static Fabrique MetsFabrique(Fabrique fabrique);

    // Corrects the text as one zone and returns the word result that the analysis
    // recorded for the word between debut and fin (which it may adjust), owned by
    // the caller; null when there is none.
    virtual std::unique_ptr<InterfaceRovavo_MotResultat> IdentifieMot(UniChaine const &texte, int &debut,
                                                                      int &fin) = 0;
    // Analyses the text and appends the word results of its words, in text order,
    // to mots (entries may be null). What was appended stays in mots when the
    // analysis throws.
    virtual void AnalyseEtCollecteMots(UniChaine const &texte,
                                       std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> &mots) = 0;
    // Analyses the text and appends the words that each analysed segment gives
    // from its lexical analysis, respectively from its complete analysis, in text
    // order.
    virtual void DonneMotsAnalyseLexicale(UniChaine const &texte, std::vector<std::unique_ptr<MotAnalyse>> &mots) = 0;
    virtual void DonneMotsAnalyses(UniChaine const &texte, std::vector<std::unique_ptr<MotAnalyse>> &mots) = 0;
};
