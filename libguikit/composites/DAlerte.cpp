/*
 * Turns each public alert call into a Demande on the stack, checks it and routes it by the alert's
 * kind to a transient message, a wait dialog, a notification or a message box. The overloads fill
 * the request through Synchrone; the asynchronous ones then clear synchrone and add a callback or
 * a receiver. Callback overloads enter by AfficheAvecRappel, the others by VerifieEtAfficheAlerte,
 * and both end in AfficheAlerteSelonType, which alone picks the presentation. An installed
 * CrochetAlertes replaces the first three presentations there, while the box path hands over to
 * CtrlDialogueAlerte.
 */
#include "libguikit/composites/DAlerte.h"

#include <memory>
#include <utility>

#include <QApplication>
#include <QDialog>
#include <QPixmap>
#include <QTimer>

#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/DAlerteEphemere.h"
#include "libguikit/composites/DAlerteNotification.h"
#include "libguikit/composites/DDialogueProgressionInfinie.h"
#include "libguikit/composites/DMessageBox.h"
#include "libguikit/composites/StockageReponse.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/desktop/HoteFenetreNative.h"
#include "libguikit/desktop/RoutinesFenetre.h"

using namespace DDialogue;

namespace {

QString const kImageEphemere = QStringLiteral(":/Images/fiole_32");

// One request, as the public functions describe it.
struct Demande {
    QWidget *parent = nullptr;
    DAlerteReceveur *receveur = nullptr;
    // Points at the caller's object, not owned, so a Demande must not outlive the public call that
    // filled it. It has to be set before any of the functions below run, as they read it without a
    // test.
    DAlerteInfo const *alerte = nullptr;
    eTypStockeur type = StockeurParDefaut;
    UniChaine cle;
    int masque = kBoutonOk;
    eBoutons defaut = kBoutonOk;
    eBoutons echap = kBoutonOk;
    bool synchrone = false;
    std::vector<UniChaine> textes;
    FonctionReponse rappel;
    bool modalAFenetre = false;
    // Read only by the admission rules; the box's controller is given modalAFenetre alone.
    bool modalAApplication = false;
};

std::vector<UniChaine> CinqTextes(UniChaine const &t1, UniChaine const &t2, UniChaine const &t3,
                                  UniChaine const &t4, UniChaine const &t5)
{
    return {t1, t2, t3, t4, t5};
}

std::vector<UniChaine> CinqTextes(std::vector<UniChaine> const &liste)
{
    // The result has five entries whatever the list holds: two texts give those two and three
    // empty ones, seven texts lose the last two.
    std::vector<UniChaine> textes(5);
    for (size_t i = 0; i < textes.size() && i < liste.size(); ++i)
        textes[i] = liste[i];
    return textes;
}

bool ContexteGraphique()
{
    // The instance test comes first, so the thread is not looked at when there is no application.
    return QCoreApplication::instance() != nullptr && RoutinesGeneralesQt::EstThreadGraphique();
}


// Copies the request into a record that can outlive it. Only the presentations without a box use
// this, so avecCaseACocher keeps its default of false.
AlerteInterceptee Decris(Demande const &d, AlerteInterceptee::ePresentation presentation)
{
    AlerteInterceptee a;
    a.presentation = presentation;
    a.type = d.alerte->DonneTypeDialogue();
    a.message = d.alerte->DonneMessage();
    a.explication = d.alerte->DonneExplication();
    a.titre = d.alerte->DonneTitreFenetre();
    a.masque = d.masque;
    a.defaut = d.defaut;
    a.echap = d.echap;
    a.textes = d.textes;
    a.synchrone = d.synchrone;
    return a;
}

eBoutons AfficheAlerteSelonType(Demande const &d)
{
    int const type = d.alerte->DonneTypeDialogue();
    CrochetAlertes *const crochet = CrochetAlertes::Courant();
    // A transient alert has no buttons: the hook's answer is dropped and neither the receiver nor
    // the callback is called. In silent mode it is neither shown nor recorded.
    if (type == kTypeEphemere) {
        if (!ExecutionEstSilencieuse()) {
            if (crochet)
                crochet->Intercepte(Decris(d, AlerteInterceptee::kEphemere));
            else
                DAlerteEphemere::Affiche(d.parent, *d.alerte, QPixmap(kImageEphemere));
        }
        return kBoutonAucun;
    }
    if (type == kTypeAttente) {
        if (!ExecutionEstSilencieuse()) {
            if (crochet) {
                crochet->Intercepte(Decris(d, AlerteInterceptee::kAttente));
            } else {
                auto *const attente =
                    new DDialogueProgressionInfinie(d.parent, d.alerte->DonneMessage(),
                                                    DonneTexteInformatif(*d.alerte),
                                                    Qt::ToolTip | Qt::FramelessWindowHint);
                RoutinesFenetre::CentrageWidgetDansParentOuEcran(attente, false);
                attente->show();
            }
        }
        return kBoutonAucun;
    }
    // In silent mode, or where the desktop takes no notification, the alert goes on to the message
    // box path below, so the hook does not see it here as kNotification.
    if (type == kTypeNotification && !ExecutionEstSilencieuse() && DDialogueNotification::PeutUtiliserAPIToastNotification()) {
        // The answer reaches the receiver as it would from a box, else the callback.
        FonctionReponse reponse = d.rappel;
        // The identifier is read now, so the answer carries the one the receiver had when the
        // alert was shown. The receiver is held by plain pointer and must still exist when the
        // answer comes.
        if (DAlerteReceveur *const receveur = d.receveur) {
            int const id = receveur->DonneIdMessage();
            reponse = [receveur, id](eBoutons const &b) { receveur->TraiteReponseDAlerte(id, b); };
        }
        if (crochet) {
            CrochetAlertes::Reponse const r = crochet->Intercepte(Decris(d, AlerteInterceptee::kNotification));
            // Posted to the next turn of the event loop, so the caller has its return value before
            // the answer arrives, as with a real notification. Only the button of the hook's
            // answer is used here.
            if (reponse)
                QTimer::singleShot(0, qApp, [reponse, b = r.bouton] { reponse(b); });
            return kBoutonAucun;
        }
        if (DDialogueNotification::Affiche(*d.alerte, d.masque, d.defaut, d.echap, d.textes, reponse))
            return kBoutonAucun;
        // Refused by the centre: the same alert as a message box, which waits
        // for its answer when the caller does.
    }

    // Requests that name no store come here with StockeurParDefaut and an empty key, so both sorts
    // of alert share this path.
    StockageReponse const *const stockeur = StockageReponse::Instance(d.type, d.cle);
    auto *const controleur = new CtrlDialogueAlerte(d.parent, d.receveur, *d.alerte, stockeur, d.masque, d.defaut,
                                                    d.echap, d.textes, d.rappel, d.synchrone, d.modalAFenetre);
    // Only this branch gives the caller a real button. Every asynchronous request returns
    // kBoutonAucun, which says nothing about the user's choice.
    if (d.synchrone)
        return controleur->ExecuteSynchrone();
    controleur->AfficheAsynchrone();
    return kBoutonAucun;
}

// The admission rules of every overload but the callback ones.
eBoutons VerifieEtAfficheAlerte(Demande const &d)
{
    if (d.alerte->DonneMessage().EstVide())
        return kBoutonAucun;
    int const type = d.alerte->DonneTypeDialogue();
    // Neither presentation yields a button, so a caller waiting for one is turned away before
    // anything is shown.
    if (d.synchrone && (type == kTypeEphemere || type == kTypeAttente))
        return kBoutonAucun;
    if (d.synchrone && d.modalAApplication && (d.receveur || d.rappel))
        return kBoutonAucun;
    // A request has one destination for its answer. This is what lets the notification path above
    // prefer the receiver without losing a callback.
    if (d.receveur && d.rappel)
        return kBoutonAucun;
    if (!ContexteGraphique())
        return kBoutonAucun;
    return AfficheAlerteSelonType(d);
}

// The callback overloads show an empty message too.
void AfficheAvecRappel(Demande const &d)
{
    // The one admission rule kept for callbacks. A refusal is silent: the callback is not called,
    // so callers must not count on it to release something.
    if (!ContexteGraphique())
        return;
    AfficheAlerteSelonType(d);
}

// Common start of every overload, asynchronous ones included: those must set synchrone back to
// false afterwards, or the call would wait. The store, receiver, callback and both modal flags
// keep their defaults until the overload sets them.
Demande Synchrone(QWidget *parent, DAlerteInfo const &alerte, int masque, eBoutons defaut, eBoutons echap,
                  std::vector<UniChaine> textes)
{
    Demande d;
    d.parent = parent;
    d.alerte = &alerte;
    d.masque = masque;
    d.defaut = defaut;
    d.echap = echap;
    d.synchrone = true;
    d.textes = std::move(textes);
    return d;
}

// The host of a native window, for a call that waits (it goes with the call).
std::unique_ptr<DHoteFenetreNative> Hote(WId fenetre)
{
    // Zero gives a null host, hence a request without a parent.
    return fenetre != 0 ? std::make_unique<DHoteFenetreNative>(fenetre) : nullptr;
}

} // namespace

eBoutons DAlerte(QWidget *parent, DAlerteInfo const &alerte)
{
    return DAlerte(parent, alerte, kBoutonOk, kBoutonOk, kBoutonOk);
}

eBoutons DAlerte(QWidget *parent, DAlerteInfo const &alerte, int masque, eBoutons defaut, eBoutons echap,
                 UniChaine const &texte1, UniChaine const &texte2, UniChaine const &texte3, UniChaine const &texte4,
                 UniChaine const &texte5)
{
    Demande d = Synchrone(parent, alerte, masque, defaut, echap, CinqTextes(texte1, texte2, texte3, texte4, texte5));
    d.modalAFenetre = true;
    return VerifieEtAfficheAlerte(d);
}

eBoutons DAlerteSynchroneEtModalFenetre(QWidget *parent, DAlerteInfo const &alerte)
{
    return DAlerte(parent, alerte);
}

eBoutons DAlerteSynchroneEtModalFenetre(QWidget *parent, DAlerteInfo const &alerte, int masque, eBoutons defaut,
                                        eBoutons echap, UniChaine const &texte1, UniChaine const &texte2,
                                        UniChaine const &texte3, UniChaine const &texte4, UniChaine const &texte5)
{
    return DAlerte(parent, alerte, masque, defaut, echap, texte1, texte2, texte3, texte4, texte5);
}

void DAlerte(QWidget *parent, DAlerteInfo const &alerte, int masque, eBoutons defaut, eBoutons echap,
             FonctionReponse rappel)
{
    // The empty list selects the overload below and becomes five empty texts there.
    DAlerte(parent, alerte, masque, defaut, echap, std::vector<UniChaine>(), std::move(rappel));
}

void DAlerte(QWidget *parent, DAlerteInfo const &alerte, int masque, eBoutons defaut, eBoutons echap,
             std::vector<UniChaine> const &textes, FonctionReponse rappel)
{
    Demande d = Synchrone(parent, alerte, masque, defaut, echap, CinqTextes(textes));
    // Undoes what Synchrone set, before the request is shown.
    d.synchrone = false;
    d.rappel = std::move(rappel);
    AfficheAvecRappel(d);
}

void DAlerte(QWidget *parent, DAlerteReceveur *receveur, DAlerteInfo const &alerte)
{
    DAlerte(parent, receveur, alerte, kBoutonOk, kBoutonOk, kBoutonOk);
}

void DAlerte(QWidget *parent, DAlerteReceveur *receveur, DAlerteInfo const &alerte, int masque, eBoutons defaut,
             eBoutons echap, UniChaine const &texte1, UniChaine const &texte2, UniChaine const &texte3,
             UniChaine const &texte4, UniChaine const &texte5)
{
    Demande d = Synchrone(parent, alerte, masque, defaut, echap, CinqTextes(texte1, texte2, texte3, texte4, texte5));
    d.synchrone = false;
    d.receveur = receveur;
    // The result is dropped, since an asynchronous request yields kBoutonAucun whether it was
    // shown or refused. A refusal does not reach the receiver either.
    VerifieEtAfficheAlerte(d);
}

eBoutons DAlerteCentrageNatif(DAlerteInfo const &alerte)
{
    return DAlerteCentrageNatif(alerte, kBoutonOk, kBoutonOk, kBoutonOk);
}

eBoutons DAlerteCentrageNatif(DAlerteInfo const &alerte, int masque, eBoutons defaut, eBoutons echap,
                              UniChaine const &texte1, UniChaine const &texte2, UniChaine const &texte3,
                              UniChaine const &texte4, UniChaine const &texte5)
{
    // The typed zero means no native window: Hote returns null and the box gets no parent.
    return DAlerteCentrageNatif(WId(0), alerte, masque, defaut, echap, texte1, texte2, texte3, texte4, texte5);
}

eBoutons DAlerteCentrageNatif(WId fenetre, DAlerteInfo const &alerte)
{
    return DAlerteCentrageNatif(fenetre, alerte, kBoutonOk, kBoutonOk, kBoutonOk);
}

eBoutons DAlerteCentrageNatif(WId fenetre, DAlerteInfo const &alerte, int masque, eBoutons defaut, eBoutons echap,
                              UniChaine const &texte1, UniChaine const &texte2, UniChaine const &texte3,
                              UniChaine const &texte4, UniChaine const &texte5)
{
    // Held for the whole function, because the request uses it as parent until the synchronous
    // call returns; it is destroyed only after that.
    std::unique_ptr<DHoteFenetreNative> const hote = Hote(fenetre);
    Demande d =
        Synchrone(hote.get(), alerte, masque, defaut, echap, CinqTextes(texte1, texte2, texte3, texte4, texte5));
    d.modalAApplication = true;
    return VerifieEtAfficheAlerte(d);
}

void DAlerteCentrageNatif(DAlerteReceveur *receveur, DAlerteInfo const &alerte)
{
    DAlerteCentrageNatif(WId(0), receveur, alerte);
}

void DAlerteCentrageNatif(WId fenetre, DAlerteReceveur *receveur, DAlerteInfo const &alerte)
{
    // A plain pointer, unlike in the waiting overload: the box may still be open when this
    // function returns, and its parent must not go with the call. The code after the display
    // decides when to delete it.
    DHoteFenetreNative *const hote = fenetre != 0 ? new DHoteFenetreNative(fenetre) : nullptr;
    Demande d = Synchrone(hote, alerte, kBoutonOk, kBoutonOk, kBoutonAucun, CinqTextes({}));
    d.synchrone = false;
    d.receveur = receveur;
    VerifieEtAfficheAlerte(d);
    if (!hote)
        return;
    // The host stays as long as a box it carries.
    QList<QDialog *> const boites = hote->findChildren<QDialog *>(Qt::FindDirectChildrenOnly);
    // No dialog hangs from the host, for instance because the request was refused, so there is no
    // later destruction to wait for and the host goes now.
    if (boites.isEmpty()) {
        delete hote;
        return;
    }
    for (QDialog *const boite : boites)
        QObject::connect(boite, &QObject::destroyed, hote, [hote] {
            // Runs while a box is being destroyed, so the host is deleted later, from the event
            // loop, and not in the middle of its own child's destructor. With the host as context,
            // the connection ends when the host does.
            if (hote->findChildren<QDialog *>(Qt::FindDirectChildrenOnly).size() <= 1)
                hote->deleteLater();
        });
}

eBoutons DAlerteRappel(QWidget *parent, DAlerteInfo const &alerte, eTypStockeur type, UniChaine const &cle,
                       int masque, eBoutons defaut, eBoutons echap, UniChaine const &texte1, UniChaine const &texte2,
                       UniChaine const &texte3, UniChaine const &texte4, UniChaine const &texte5)
{
    Demande d = Synchrone(parent, alerte, masque, defaut, echap, CinqTextes(texte1, texte2, texte3, texte4, texte5));
    // The kind and the key together choose the StockageReponse given to the controller. The same
    // pair must be used in DAlerteRappelDejaCochay to ask about this answer.
    d.type = type;
    d.cle = cle;
    d.modalAApplication = true;
    return VerifieEtAfficheAlerte(d);
}

void DAlerteRappel(QWidget *parent, DAlerteInfo const &alerte, eTypStockeur type, UniChaine const &cle, int masque,
                   eBoutons defaut, eBoutons echap, FonctionReponse rappel)
{
    DAlerteRappel(parent, alerte, type, cle, masque, defaut, echap, std::vector<UniChaine>(), std::move(rappel));
}

void DAlerteRappel(QWidget *parent, DAlerteInfo const &alerte, eTypStockeur type, UniChaine const &cle, int masque,
                   eBoutons defaut, eBoutons echap, std::vector<UniChaine> const &textes, FonctionReponse rappel)
{
    Demande d = Synchrone(parent, alerte, masque, defaut, echap, CinqTextes(textes));
    d.synchrone = false;
    d.type = type;
    d.cle = cle;
    d.rappel = std::move(rappel);
    // Goes round the rules of VerifieEtAfficheAlerte, so an empty message is shown here while the
    // receiver overload below refuses it.
    AfficheAvecRappel(d);
}

void DAlerteRappel(QWidget *parent, DAlerteReceveur *receveur, DAlerteInfo const &alerte, eTypStockeur type,
                   UniChaine const &cle, int masque, eBoutons defaut, eBoutons echap, UniChaine const &texte1,
                   UniChaine const &texte2, UniChaine const &texte3, UniChaine const &texte4, UniChaine const &texte5)
{
    Demande d = Synchrone(parent, alerte, masque, defaut, echap, CinqTextes(texte1, texte2, texte3, texte4, texte5));
    d.synchrone = false;
    d.receveur = receveur;
    d.type = type;
    d.cle = cle;
    VerifieEtAfficheAlerte(d);
}

eBoutons DAlerteRappelSynchroneEtModalAFenetre(QWidget *parent, DAlerteInfo const &alerte, eTypStockeur type,
                                               UniChaine const &cle, int masque, eBoutons defaut, eBoutons echap,
                                               UniChaine const &texte1, UniChaine const &texte2,
                                               UniChaine const &texte3, UniChaine const &texte4,
                                               UniChaine const &texte5)
{
    Demande d = Synchrone(parent, alerte, masque, defaut, echap, CinqTextes(texte1, texte2, texte3, texte4, texte5));
    d.type = type;
    d.cle = cle;
    // The only difference from the synchronous DAlerteRappel, which sets modalAApplication
    // instead; both wait for the answer.
    d.modalAFenetre = true;
    return VerifieEtAfficheAlerte(d);
}

bool DAlerteRappelDejaCochay(eTypStockeur type, UniChaine const &cle)
{
    // Looks in the store that AfficheAlerteSelonType would hand to the box for this pair, so it
    // can be asked beforehand without showing anything.
    return StockageReponse::Instance(type, cle)->UtilisateurADejaRepondu();
}

void DAlerteOublieToutesLesReponses(eTypStockeur type)
{
    StockageReponse::ReinitialiseToutLeStockeur(type);
}

void InitQApplication()
{
    // Qt allows one application object per process, so an existing one is left alone, whoever made
    // it.
    if (QCoreApplication::instance())
        return;
    // Static because QApplication keeps a reference to the count and uses the array for as long as
    // it lives; locals would dangle once this function returned.
    static int nombreArguments = 0;
    static char *arguments[] = {nullptr};
    // The pointer is not kept here: the object is reached through QCoreApplication::instance(),
    // which also makes a second call do nothing.
    new QApplication(nombreArguments, arguments);
}
