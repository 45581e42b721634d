#pragma once

// The engine's entry to the visual dictionary, an optional data module installed as
// "ModuleVisuel.psi": where the module file lies, whether it is installed, and the
// one shared reading object, which the French language module creates and holds
// (the engine only forwards to it). The French module's subclass supplies the read
// operations; the operations it adds to this class are declared with that reader.

#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/personal/AccesDonneesVisuel.h"

class ContextePerso;
class PrefsLingPub;

namespace visuel {

class LIBPARLANCE_EXPORT DonneesVisuelFormatQuorvel : public virtual AccesDonneesVisuel {
public:
    DonneesVisuelFormatQuorvel() = default;
    DonneesVisuelFormatQuorvel(DonneesVisuelFormatQuorvel const &) = default;
    ~DonneesVisuelFormatQuorvel() override;

    // The module file: the folder of the context's preferences, a separator, then
    // "ModuleVisuel.psi". An empty folder gives an empty path: the module is not
    // installed, and nothing is looked for at the root of the file system.
    static UniChemin CheminModule(ContextePerso const &contexte);
    // The module file exists and the preferences do not switch the module off.
    static bool ModuleEstInstallay(ContextePerso const &contexte);
    // Has the loaded French module create the shared instance for the context;
    // nothing without that module.
    static void NouvelleInstance(ContextePerso &contexte);
    // The French module's shared instance; null without that module.
    static DonneesVisuelFormatQuorvel *PreteInstance();

    // Whether the data may be shown with these preferences (thumbnails in the
    // definitions). The French module's reader answers for its data; this one
    // accepts any.
    virtual bool UtilisableAvecPrefs(PrefsLingPub const &prefs) const;
};

} // namespace visuel
