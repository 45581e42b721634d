#pragma once

// Alerts of kind 6 in the desktop's notification centre. DAlerteNotification is
// the alert with what a notification needs besides its texts: an icon, an image
// file the centre can read, and the program's menu entry (the desktop entry the
// notification is sent under). DDialogueNotification shows it with the buttons
// of the mask as actions and turns the user's reaction into an answer for the
// caller, on the GUI thread: the chosen action's button, kBoutonAucun for a
// click on the body, a notification closed or lost. Where no notification can
// be shown the caller falls back to a message box.

#include <memory>
#include <vector>

#include <QImage>
#include <QPixmap>

#include "libcorekit/platform/Raccourci.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/strings/UniChemin.h"
#include "libguikit/ExportGuikit.h"
#include "libguikit/composites/DDialogue.h"

class IServiceNotification;

class LIBGUIKIT_EXPORT DAlerteNotification : public DAlerteInfo {
public:
    // The alert with the program's icon, image file and menu entry (the icon is
    // saved to the file when none exists there).
    explicit DAlerteNotification(DAlerteInfo const &alerte);
    DAlerteNotification(QPixmap const &icone, UniChemin const &fichierImage,
                        Raccourci::InfosPourRaccourci const &raccourci, UniChaine const &message,
                        UniChaine const &explication);
    DAlerteNotification(DAlerteNotification const &autre);
    DAlerteNotification &operator=(DAlerteNotification const &autre);
    ~DAlerteNotification() override;

    QPixmap DonneIcone() const { return icone; }
    UniChemin DonneNomFichierImage() const { return fichierImage; }
    Raccourci::InfosPourRaccourci DonneInfosPourRaccourcis() const { return raccourci; }

    static void MetsIconeGenerale(QPixmap const &icone);
    static void MetsNomFichierSurDisque(UniChemin const &chemin);
    static void MetsRaccourci(Raccourci::InfosPourRaccourci const &raccourci);

private:
    void EcrisIconeSiAbsente();

    QPixmap icone;
    UniChemin fichierImage;
    Raccourci::InfosPourRaccourci raccourci;

    static QImage iconeGenerale;
    static UniChemin nomFichierSurDisque;
    static Raccourci::InfosPourRaccourci raccourciGeneral;
};

class LIBGUIKIT_EXPORT DDialogueNotification {
public:
    // Whether the notification centre is there.
    static bool PeutUtiliserAPIToastNotification();
    // True when the notification is up; the answer then reaches the callback
    // later. The default and escape values play no part here.
    static bool Affiche(DAlerteInfo const &alerte, int masque, DDialogue::eBoutons defaut,
                        DDialogue::eBoutons echap, std::vector<UniChaine> const &textes,
                        DDialogue::FonctionReponse rappel);

    // The centre the alerts use: the session bus's unless replaced (tests).
    // Null puts the session bus's back; returns the previous one.
    static std::unique_ptr<IServiceNotification> MetsService(std::unique_ptr<IServiceNotification> service);
    static IServiceNotification &Service();
    // The notifications waiting for an answer.
    static int NombreEnAttente();
};
