#include "libappgui/gui/LocalisationAppgui.h"

#include <mutex>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <QThread>

#include "libappcore/connector/CommunicationAgentVorlinkWin.h"
#include "libappgui/gui/RoutinesQuorvelQtGui.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/InitialisationGenerale.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libcorekit/settings/Localisation.h"

// Outside any namespace, as the resource macro requires.
static void EnregistreRessourcesAppgui()
{
    Q_INIT_RESOURCE(appgui_catalogues);
    Q_INIT_RESOURCE(appgui_images);
}

namespace {

std::shared_ptr<ContexteLocalisation> &EmplacementContexteAppgui()
{
    static std::shared_ptr<ContexteLocalisation> contexte;
    return contexte;
}

struct MiseEnPlaceAppgui {
    MiseEnPlaceAppgui() { InitialiseLibrairieAppgui(); }
};

} // namespace

std::shared_ptr<ContexteLocalisation> ContexteLocalisationLibrairie()
{
    static std::once_flag fait;
    std::call_once(fait, [] { EmplacementContexteAppgui() = std::make_shared<ContexteLocalisation>(); });
    return EmplacementContexteAppgui();
}

void InitialiseLibrairieAppgui()
{
    static std::once_flag fait;
    std::call_once(fait, [] {
        EnregistreRessourcesAppgui();
        std::shared_ptr<ContexteLocalisation> const contexte = ContexteLocalisationLibrairie();
        InitLocaleLibNoyau(*contexte);
        contexte->AjouteDomaine("Quorvel", ":/fichiers/Libappgui");
        InitialisationGenerale::AjouterAuxAppelsApresQApp([] { RoutinesQuorvelQtGui::ConstruisJumpListDuProgramme(); });
        // The connector link reads Shift through the windowing system; the
        // core library alone always reads it up. The platform is asked only
        // on the thread of a GUI application: anywhere else Shift reads up.
        CommunicationAgentVorlinkWin::MetsLecteurToucheMaj([] {
            auto const *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
            if (app == nullptr || QThread::currentThread() != app->thread())
                return false;
            return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
        });
    });
}

LocalisateurContextuel TraduisTexteLibrairie(std::string_view identifiantFrancais)
{
    return LocalisateurContextuel(ChaineLocalisable(identifiantFrancais, std::string_view(), "Quorvel"),
                                  *ContexteLocalisationLibrairie(), Traductions::DonneLocalePourApplicationCourante());
}

QString RemplaceParametresNumerotes(QString const &modele, QString const &valeur1, QString const &valeur2)
{
    return ::RemplaceParametresNumerotes(modele, QStringList{valeur1, valeur2});
}

UniChaine FormateTexteLibrairie(std::string_view identifiantFrancais, UniChaine const &valeur1,
                                UniChaine const &valeur2)
{
    QString const modele = TraduisTexteLibrairie(identifiantFrancais);
    return UniChaine(RemplaceParametresNumerotes(modele, valeur1, valeur2));
}

// Loaded with the library: its catalogues and images are ready before any use.
static MiseEnPlaceAppgui const sMiseEnPlaceAppgui;
