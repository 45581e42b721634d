/*
 * Prepares the product's notification, opens documentation files by kind and publishes the
 * launcher tasks. The tasks come from one constant table: each title is translated for display,
 * and each tool name becomes part of the service program's arguments. ConstruisJumpListDuProgramme
 * finds the two program paths and leaves the checks and the building to ConstruisJumpList. Task
 * titles and the opener's messages use the library's localisation context, which is created on
 * first use.
 */
#include "libappgui/gui/RoutinesQuorvelQtGui.h"

#include <QAction>
#include <QDir>
#include <QPixmap>
#include <QStringList>
#include <QUrl>

#include "libappcore/connector/ConnexionQuorvelWin.h"
#include "libappcore/connector/RoutinesConnexionVorlink.h"
#include "libappgui/gui/LocalisationAppgui.h"
#include "libcorekit/platform/FureteurExterne.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/Lancement.h"
#include "libcorekit/platform/Raccourci.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/composites/JumpList.h"

namespace {

constexpr char16_t kNomImageNotificationAppgui[] = u"Quorvel64DialogueNotification.png";

// The title is a catalogue key and is translated; the tool name goes to the service program as
// written and must stay the same in every language.
struct TacheJumpListAppgui {
    char const *titre; // French message identifier
    char const *outil;
};

constexpr TacheJumpListAppgui kTachesJumpListAppgui[] = {
    {"Correcteur", "Correcteur"},
    {"Dictionnaires", "Dictionnaires"},
    {"Guides", "Guides"},
    {"Nouveau document", "editeur"},
    {"Données personnalisées", "DicoPerso"},
    {"Options d’Quorvel", "options"},
};

} // namespace

namespace RoutinesQuorvelQtGui {

DAlerteNotification DonneDAlerteNotification(UniChaine const &titre, UniChaine const &message)
{
    Raccourci::InfosPourRaccourci raccourci;
    raccourci.idApplication = UniChaine(u"Brenmar.Quorvel_12");
    // The installed product's program, else the program beside this one (a
    // staged tree, App/bin).
    UniChemin programme = ConnexionQuorvelWin().DonneDossierApplication(false);
    if (programme.EstVide())
        programme = RoutinesGeneralesQt::DonneDossierApplicationCourant();
    // Both sources above give a folder, so the program's name is added after the choice, whichever
    // one was used.
    programme.AjouteComposantChemin(UniChemin(UniChaine(u"Quorvel")));
    raccourci.cible = programme;
    raccourci.cheminRelatif = UniChaine(u"Quorvel 12.lnk");
    raccourci.description = UniChaine(u"Quorvel");
    raccourci.icone = UniChaine();

    UniChemin dossier = RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurLocalQuorvel();
    // mkpath also creates missing parent folders and succeeds when the folder is already there.
    QDir().mkpath(QString(dossier));
    UniChemin fichier = dossier;
    fichier.AjouteComposantChemin(UniChemin(UniChaine(kNomImageNotificationAppgui)));

    QPixmap const image(QStringLiteral(":/Images/Quorvel64DialogueNotification.png"));
    return DAlerteNotification(image, fichier, raccourci, titre, message);
}

void LanceDocumentExterne(QString const &chemin, RoutinesQuorvelQt::eTypeDocumentExterne type)
{
    std::shared_ptr<ContexteLocalisation> const contexte = ContexteLocalisationLibrairie();
    DLocale const locale = Traductions::DonneLocalePourApplicationCourante();
    int const genre = static_cast<int>(type);
    if (genre == 0) {
        // Going through QUrl escapes what has a meaning in a URL: a '#' in a file name becomes %23
        // instead of starting a fragment.
        QString const url = QUrl::fromLocalFile(chemin).toString();
        RoutinesGeneralesQt::LanceFureteurExterne(*contexte, locale, url, QString());
        return;
    }
    if (genre < 1 || genre > 3)
        return;
    UniChaine message;
    if (!OuvreDocAvecLogicielExterne(*contexte, locale, UniChaine(chemin), message))
        DAlerte(nullptr, DAlerteInfo(DAlerteInfo::kAvertissement, message, UniChaine(), UniChaine()));
}

bool ConstruisJumpList(UniChemin const &cheminProgramme, UniChemin const &cheminService)
{
    if (!WindowsEstAuMoins(typWindows7))
        return false;
    // The library's start-up registers this build in whatever program loads it, so the name test
    // keeps other programs from publishing the tasks. The comparison is case-sensitive: "quorvel"
    // is refused.
    if (QString(cheminProgramme.DonneDernierComposantCheminSaufExtension()) != QLatin1String("Quorvel"))
        return false;
    JumpList *const liste = JumpList::Instance(cheminProgramme, cheminService, nullptr);
    if (liste == nullptr)
        return false;
    liste->Vide(false);
    for (TacheJumpListAppgui const &tache : kTachesJumpListAppgui) {
        QString const titre = TraduisTexteLibrairie(tache.titre);
        // The tool's argument, then the service's option that opens it.
        QString const arguments = QStringLiteral("%1 /%2").arg(QString::fromUtf8(tache.outil), QStringLiteral("j"));
        // The list is the action's QObject parent and so owns it; nothing is deleted here.
        auto *const action = new QAction(titre, liste);
        action->setWhatsThis(titre);
        // The data is a pair, title first and arguments second. For the tool "options", arguments
        // is "options /j" and the second string becomes "/o options /j".
        action->setData(QStringList{action->text(),
                                    RemplaceParametresNumerotes(QStringLiteral("/o {1}"), arguments)});
        liste->AjouteElement(action);
    }
    // Publishing has to come before the list is emptied, or there would be no tasks left to
    // publish.
    liste->ActualiseMenu();
    liste->Vide(true);
    return true;
}

bool ConstruisJumpListDuProgramme()
{
    UniChemin service = RoutinesConnexionVorlink::DonneDossierVorlink(false);
    service.AjouteComposantChemin(UniChemin(UniChaine(u"ServiceVorlinkQuorvel")));
    return ConstruisJumpList(RoutinesGeneralesQt::DonneCheminApplicationCourant(), service);
}

} // namespace RoutinesQuorvelQtGui
