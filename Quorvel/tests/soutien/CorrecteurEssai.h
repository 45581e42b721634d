#pragma once

// A corrector controller as the controller tests open one: on the personal
// context, with the recording window both ways, known to the corrector
// manager; taken out of the manager before it goes.

#include <memory>
#include <string>

#include "Quorvel/application-core/GestionnaireDeCorrecteurs.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "libparlance/corrector/PhraseImpl.h"

namespace soutien_quorvel {

inline std::unique_ptr<CtrlCorrecteur> CreeCorrecteur(ContextePerso &contexte, FenCorrecteurEnregistreuse &fenetre,
                                                      bool multiDocument = false)
{
    auto ctrl = std::make_unique<CtrlCorrecteur>(contexte, multiDocument);
    ctrl->fenetre = &fenetre;
    fenetre.MetsCtrlCorrecteur(ctrl.get());
    GestionnaireDeCorrecteurs::Instance()->AjouteCtrlCorrecteur(ctrl.get());
    return ctrl;
}

inline void DetruisCorrecteur(std::unique_ptr<CtrlCorrecteur> &ctrl)
{
    if (ctrl != nullptr)
        GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(ctrl.get());
    ctrl.reset();
}

// The window's text, paragraph marks read as the document's.
inline std::u16string TexteFenetre(FenCorrecteurEnregistreuse const &fenetre)
{
    QString vue = fenetre.Texte();
    vue.replace(QChar(u'\r'), QChar(u'\n'));
    return vue.toStdU16String();
}

// What the engine's sentences hold of the document, in the displays' order.
inline std::u16string TexteMoteur(CtrlCorrecteur const &ctrl)
{
    std::u16string texte;
    for (Affichage *a : ctrl.affichages)
        if (auto *impl = dynamic_cast<PhraseImpl *>(a->DonnePhrase()))
            texte += impl->DonneTexteTexteur(true).Prete();
    return texte;
}

} // namespace soutien_quorvel
