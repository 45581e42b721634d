/*
 * Sends an alert to the desktop's notification centre and later hands the user's reaction to a
 * callback. Affiche fills the centre's content record from a DAlerteNotification and keeps the
 * callback in one process-wide map, under the id the centre returned. The centre's signals look up
 * their id in that map, and the first reaction removes the entry, so a callback runs at most once.
 * The general icon, image path and menu entry are static and are copied when an alert is
 * converted, so they must be set before the first Affiche.
 */
#include "libguikit/composites/DAlerteNotification.h"

#include <map>
#include <utility>

#include <QCoreApplication>
#include <QFileInfo>

#include "libcorekit/platform/InfosApplication.h"
#include "libguikit/composites/IServiceNotification.h"
#include "libguikit/composites/ServiceNotificationDBus.h"

using namespace DDialogue;

// Held as a QImage because a static object is built before the application object exists, which a
// QPixmap does not allow; the constructor below converts it.
QImage DAlerteNotification::iconeGenerale;
UniChemin DAlerteNotification::nomFichierSurDisque;
Raccourci::InfosPourRaccourci DAlerteNotification::raccourciGeneral;

DAlerteNotification::DAlerteNotification(DAlerteInfo const &alerte)
    : DAlerteInfo(alerte), icone(QPixmap::fromImage(iconeGenerale)), fichierImage(nomFichierSurDisque),
      raccourci(raccourciGeneral)
{
    EcrisIconeSiAbsente();
}

DAlerteNotification::DAlerteNotification(QPixmap const &icone, UniChemin const &fichierImage,
                                         Raccourci::InfosPourRaccourci const &raccourci, UniChaine const &message,
                                         UniChaine const &explication)
    : DAlerteInfo(static_cast<eTypeDialogue>(kTypeNotification), message, explication, UniChaine()), icone(icone),
      fichierImage(fichierImage), raccourci(raccourci)
{
    EcrisIconeSiAbsente();
}

// Copying does not write the image file again: the constructor that built the source has already
// tried to.
DAlerteNotification::DAlerteNotification(DAlerteNotification const &autre)
    : DAlerteInfo(autre), icone(autre.icone), fichierImage(autre.fichierImage), raccourci(autre.raccourci)
{
}

DAlerteNotification &DAlerteNotification::operator=(DAlerteNotification const &autre)
{
    DAlerteInfo::operator=(autre);
    icone = autre.icone;
    fichierImage = autre.fichierImage;
    raccourci = autre.raccourci;
    return *this;
}

DAlerteNotification::~DAlerteNotification() = default;

// Writes the icon only when there is a path, an icon and no file yet. An existing file is left as
// it is, even if its picture differs from the icon. QPixmap::save picks the image format from the
// path's suffix.
void DAlerteNotification::EcrisIconeSiAbsente()
{
    QString const chemin = QString(fichierImage);
    if (chemin.isEmpty() || icone.isNull() || QFileInfo::exists(chemin))
        return;
    icone.save(chemin);
}

void DAlerteNotification::MetsIconeGenerale(QPixmap const &nouvelle)
{
    iconeGenerale = nouvelle.toImage();
}

void DAlerteNotification::MetsNomFichierSurDisque(UniChemin const &chemin)
{
    nomFichierSurDisque = chemin;
}

void DAlerteNotification::MetsRaccourci(Raccourci::InfosPourRaccourci const &nouveau)
{
    raccourciGeneral = nouveau;
}

// --- DDialogueNotification ---------------------------------------------------------

namespace {

// "Duration long" of the notifications that ask something.
constexpr int kExpirationAvecBoutonsMs = 25000;

// What is kept for one shown notification. cacherSurReponse asks for the notification to be
// withdrawn once an action has answered it.
struct Attente {
    FonctionReponse rappel;
    bool cacherSurReponse = false;
};

// The notifications shown and not answered yet, and the receiving end of the
// centre's signals: a GUI-thread object, so that answers are always handed
// over on the GUI thread, whatever thread the centre spoke on.
struct Repartiteur {
    std::unique_ptr<IServiceNotification> service;
    std::map<uint32_t, Attente> enAttente;
    std::unique_ptr<QObject> contexte;

    void Branche();
    void Repond(uint32_t id, eBoutons reponse, bool depuisAction);
    void ToutPerdu();
};

Repartiteur &LeRepartiteur()
{
    static Repartiteur repartiteur;
    return repartiteur;
}

// Connects the current service to a new context object. The connections live only as long as that
// object, so destroying it cuts them all at once. Being queued, they run Repond from the event
// loop and not inside the service's emit, so a signal emitted during Cache cannot re-enter Repond.
void Repartiteur::Branche()
{
    contexte = std::make_unique<QObject>();
    if (!service)
        return;
    QObject::connect(
        service.get(), &IServiceNotification::SignalAction, contexte.get(),
        [this](uint id, QString const &cle) { Repond(id, DonneBoutonSelonNom(cle), true); }, Qt::QueuedConnection);
    QObject::connect(
        service.get(), &IServiceNotification::SignalFermee, contexte.get(),
        [this](uint id, uint) { Repond(id, kBoutonAucun, false); }, Qt::QueuedConnection);
    QObject::connect(
        service.get(), &IServiceNotification::SignalServicePerdu, contexte.get(), [this] { ToutPerdu(); },
        Qt::QueuedConnection);
}

void Repartiteur::Repond(uint32_t id, eBoutons reponse, bool depuisAction)
{
    auto const trouve = enAttente.find(id);
    if (trouve == enAttente.end())
        return; // not ours, or already answered
    // The entry leaves the map before the callback runs: the callback may show another
    // notification and change the map, and the closing signal that may follow Cache then finds
    // nothing to answer.
    Attente const attente = std::move(trouve->second);
    enAttente.erase(trouve);
    if (depuisAction && attente.cacherSurReponse && service)
        service->Cache(id);
    if (attente.rappel)
        attente.rappel(reponse);
}

// Answers everything still waiting with kBoutonAucun. The map is swapped out first, so a callback
// that shows a new notification adds to the emptied map and not to the one being walked.
void Repartiteur::ToutPerdu()
{
    std::map<uint32_t, Attente> perdues;
    perdues.swap(enAttente);
    for (auto &[id, attente] : perdues)
        if (attente.rappel)
            attente.rappel(kBoutonAucun);
}

// The session bus's objects must go before the application object does.
void LibereServiceALaFin()
{
    // The context goes first so that no signal reaches the map during the teardown. Callbacks
    // still waiting are dropped without being called.
    Repartiteur &r = LeRepartiteur();
    r.contexte.reset();
    r.service.reset();
    r.enAttente.clear();
}

// Reduces the menu entry's path to its bare name: "menu/outil.desktop" gives "outil", the 8
// characters removed being ".desktop".
QString NomEntreeBureau(Raccourci::InfosPourRaccourci const &raccourci)
{
    QString nom = QFileInfo(QString(Raccourci::NomFichierRaccourci(raccourci.cheminRelatif))).fileName();
    if (nom.endsWith(QLatin1String(".desktop")))
        nom.chop(8);
    return nom;
}

} // namespace

std::unique_ptr<IServiceNotification> DDialogueNotification::MetsService(std::unique_ptr<IServiceNotification> service)
{
    Repartiteur &r = LeRepartiteur();
    // Destroying the context before the exchange also discards signals already queued from the old
    // service, which stays alive in the caller's hands. With a null argument, the next call of
    // Service creates the D-Bus one.
    r.contexte.reset();
    std::unique_ptr<IServiceNotification> ancien = std::move(r.service);
    r.service = std::move(service);
    r.Branche();
    return ancien;
}

IServiceNotification &DDialogueNotification::Service()
{
    Repartiteur &r = LeRepartiteur();
    if (!r.service) {
        r.service = std::make_unique<ServiceNotificationDBus>();
        r.Branche();
        if (QCoreApplication::instance())
            qAddPostRoutine(LibereServiceALaFin);
    }
    return *r.service;
}

int DDialogueNotification::NombreEnAttente()
{
    return static_cast<int>(LeRepartiteur().enAttente.size());
}

bool DDialogueNotification::PeutUtiliserAPIToastNotification()
{
    return Service().EstDisponible();
}

bool DDialogueNotification::Affiche(DAlerteInfo const &alerte, int masque, eBoutons, eBoutons,
                                    std::vector<UniChaine> const &textes, FonctionReponse rappel)
{
    // An alert that already is a DAlerteNotification keeps its own icon, file and menu entry; any
    // other gets the general ones.
    auto const *const deja = dynamic_cast<DAlerteNotification const *>(&alerte);
    DAlerteNotification const notification = deja ? *deja : DAlerteNotification(alerte);
    Raccourci::InfosPourRaccourci const raccourci = notification.DonneInfosPourRaccourcis();
    // Checked before Service is called, so a program without a menu entry does not create the
    // session bus service for nothing.
    if (!Raccourci::RaccourciProgrammesExiste(raccourci))
        return false;
    IServiceNotification &service = Service();
    if (!service.EstDisponible())
        return false;

    IServiceNotification::Contenu contenu;
    contenu.application = RoutinesGeneralesQt::DonneNomApplication();
    contenu.titre = notification.DonneMessage();
    contenu.corps = notification.DonneExplication();
    contenu.image = QString(notification.DonneNomFichierImage());
    contenu.entreeBureau = NomEntreeBureau(raccourci);
    std::vector<eBoutons> const boutons = DonneListeBoutons(masque);
    // A mask with OK alone, or with no button, sends no action and leaves the expiry at its
    // default. With Yes and No, for example, two actions are sent and the expiry becomes 25000 ms.
    if (!boutons.empty() && !(boutons.size() == 1 && boutons.front() == kBoutonOk)) {
        contenu.expirationMs = kExpirationAvecBoutonsMs;
        for (eBoutons const bouton : boutons) {
            QString texte = DonneTexteBouton(bouton, textes);
            // The ampersand marks a keyboard shortcut in Qt button texts and would show as a plain
            // character in a notification.
            texte.remove(u'&');
            // Actions go in pairs, key then label. The key is the button's name, which
            // DonneBoutonSelonNom turns back into the button when the action's signal arrives.
            contenu.actions << DonneNomBouton(bouton) << texte;
        }
    }
    uint32_t const id = service.Montre(contenu);
    if (id == 0)
        return false;
    // Recorded only once the centre has given a non-zero id. On the earlier false returns the
    // callback has been neither kept nor called, so the caller can still ask in another way.
    LeRepartiteur().enAttente[id] = Attente{std::move(rappel), masque == static_cast<int>(kBoutonOk)};
    return true;
}
