// The history article of the module's lexical interface: from the module's
// historical dictionary, with its etymology dictionary when it has one.

#include <memory>

#include "libparlance/articles/XMLGenerateurHistoriqueImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/readers/DicoDiacro.h"
#include "libparlance/readers/DicoHistorique.h"
#include "modules/common/lexical/InterfaceRovavoLexique.h"
#include "modules/common/module/ModuleLangue.h"

namespace modules {

// Builds the history article of a word, handing a word of another language to that language's
// interface. The module must have a historical dictionary, while the etymology dictionary may be
// null and is passed on as it is. During the build, word numbers can be checked against this
// interface through EstMotHistoriqueAdmis. The caller owns the generator returned.
XMLGenerateurHistorique *InterfaceRovavoLexique::DonneHistorique(InterfaceRovavo_MotResultat const *mot,
                                                                 PreferencesOuvrage const &prefsOuvrage,
                                                                 PreferencesDefinition const &prefsDefinition)
{
    if (!mot)
        return nullptr;
    if (mot->DonneLangue() != langue) {
        auto *autre = dynamic_cast<InterfaceRovavoImpl *>(DonneInterfaceRovavoPourLangue(mot->DonneLangue()));
        if (autre != nullptr && autre != this)
            return autre->DonneHistorique(mot, prefsOuvrage, prefsDefinition);
        return nullptr;
    }
    // Without a historical dictionary the work is not offered.
    DicoHistorique const *historique = DonneDicoHistoriqueModule();
    if (historique == nullptr)
        return nullptr;
    auto const *impl = dynamic_cast<MotResultatImpl const *>(mot);
    // A word that is not a MotResultatImpl has no parent number to give, so 0 takes its place.
    XMLGenerateurOuvrageImpl::MotHomographePourLien const vedette(this, *mot, impl ? impl->NumeroMotParent() : 0);
    // The callback captures this interface by pointer, so it can be called only while the
    // interface lives.
    auto generateur = XMLGenerateurHistoriqueImpl::CreeDepuisDictionnaires(
        DonneContextePerso(), vedette, [this](int32_t noMot) { return EstMotHistoriqueAdmis(noMot); },
        DonneDicoDiacroModule(), historique, mot->EstCensurable(), this);
    return generateur.release();
}

DicoHistorique const *InterfaceRovavoLexique::DonneDicoHistoriqueModule()
{
    return module ? module->DonneDicoHistorique() : nullptr;
}

diacro::DicoDiacro *InterfaceRovavoLexique::DonneDicoDiacroModule()
{
    return module ? module->DonneDicoDiacro() : nullptr;
}

bool InterfaceRovavoLexique::EstMotHistoriqueAdmis(int32_t noMot)
{
    if (noMot <= 0)
        return false;
    // The word is made only to learn whether the look-up by number finds one in this language; the
    // unique_ptr deletes it on return.
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot(DonneMotResultatPourNoMot(noMot, langue, false, true));
    return mot != nullptr;
}

} // namespace modules
