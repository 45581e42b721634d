#include "libguikit/core/LocalisationGui.h"

#include <memory>
#include <mutex>

#include <QtGlobal>

#include "libcorekit/strings/LanguesEtLocales.h"
#include "libcorekit/strings/UniChemin.h"

// Outside any namespace, as the resource macro requires: the catalogues, the
// style sheets and the images.
static void EnregistreRessourcesGui()
{
    Q_INIT_RESOURCE(guikit_catalogues);
    Q_INIT_RESOURCE(guikit_ressources);
}

namespace {

// The context is released when the library unloads, after every widget: the
// shared owner lives in this library-static slot.
std::shared_ptr<ContexteLocalisation> &Emplacement()
{
    static std::shared_ptr<ContexteLocalisation> contexte;
    return contexte;
}

} // namespace

ContexteLocalisation &DonneContexteLocalisationGui()
{
    static std::once_flag fait;
    std::call_once(fait, [] { Emplacement() = std::make_shared<ContexteLocalisation>(); });
    return *Emplacement();
}

void InitialiseLocalisationGui()
{
    static std::once_flag fait;
    std::call_once(fait, [] {
        EnregistreRessourcesGui();
        UniChemin const chemin(":/fichiers/GUI", UniChaine::kCodageUTF8, -1);
        ContexteLocalisation &contexte = DonneContexteLocalisationGui();
        InitLocaleLibNoyau(contexte);
        contexte.AjouteDomaine("GUI", to_string(chemin));
    });
}

DLocale DonneLocaleGui()
{
    return Traductions::DonneLocalePourApplicationCourante();
}

LocalisateurContextuel LocaliserPourGui(ChaineLocalisable texte)
{
    return LocalisateurContextuel(texte, DonneContexteLocalisationGui(), DonneLocaleGui());
}

LocalisateurContextuel LocaliserPourGuiPluriel(ChaineLocalisablePluriel texte, uint64_t nombre)
{
    return LocalisateurContextuel(texte, nombre, DonneContexteLocalisationGui(), DonneLocaleGui());
}
