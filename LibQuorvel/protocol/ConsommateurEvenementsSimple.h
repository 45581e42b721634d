#pragma once

// Event consumers of sessions in simplified-analysis mode: each sentence's
// results come as AnalyseLocaleSimple events, ready for display, and the session
// processes the tooltips' XSL. They keep the journal and the waits of the full
// consumers; ClientCorrecteurSimple is their light mirror.

#include "LibQuorvel/ExportQuorvel.h"
#include "LibQuorvel/protocol/ConsommateurEvenements.h"

namespace correcteur::async {

class LIBQUORVEL_EXPORT ConsommateurEvenementsSimpleBase : public ConsommateurEvenementsBase {
public:
    // The options' simplified-analysis and XSL flags are set, whatever they say.
    explicit ConsommateurEvenementsSimpleBase(OptionsSessionCorrecteurAsync options);
    ~ConsommateurEvenementsSimpleBase() override;

private:
    static OptionsSessionCorrecteurAsync Simplifiees(OptionsSessionCorrecteurAsync options);
};

class LIBQUORVEL_EXPORT ConsommateurEvenementsSimple : public ConsommateurEvenementsSimpleBase {
public:
    // Opens the session on one zone holding the UTF-8 text.
    ConsommateurEvenementsSimple(OptionsSessionCorrecteurAsync options, char const *texte);
    ConsommateurEvenementsSimple(OptionsSessionCorrecteurAsync options, char const *texte, InitialiserAvecVigimel);
    ~ConsommateurEvenementsSimple() override;
};

} // namespace correcteur::async
