#pragma once

// The alerts: every message the programs show the user goes through these
// functions. The alert's kind chooses the presentation: a transient floating
// message (5), a wait dialog (7), a notification in the desktop's notification
// centre (6, a message box where there is none) or a message box (every other
// kind). Answers are DDialogue::eBoutons values, returned to a synchronous
// caller or handed, later and on the GUI thread, to a callback or a receiver.
//
// Where no buttons are given the mask is kBoutonOk, the default and escape
// buttons kBoutonOk. Custom texts 1 to 5 caption kBoutonMaison1 to
// kBoutonMaison5 (kBoutonMaisonElevee1 uses text 1); an own button without text
// is not made. A store kind and key (DAlerteRappel) make the answer
// rememberable: with StockeurNePlusMAviser the box offers "don't ask again",
// and an answer remembered for the key comes back without any box.
//
// Refused, showing nothing (synchronous callers get kBoutonAucun, callbacks are
// dropped): calls off the GUI thread or without a Qt application; except for
// the callback overloads, an empty message, a synchronous transient or wait
// alert, both a receiver and a callback. Silent mode answers the default
// button without showing anything.

#include <vector>

#include <QWidget>

#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"
#include "libguikit/composites/DDialogue.h"

// --- Message boxes modal to their window, answered at once -------------------

LIBGUIKIT_EXPORT DDialogue::eBoutons DAlerte(QWidget *parent, DAlerteInfo const &alerte);
LIBGUIKIT_EXPORT DDialogue::eBoutons DAlerte(QWidget *parent, DAlerteInfo const &alerte, int masque,
                                             DDialogue::eBoutons defaut, DDialogue::eBoutons echap,
                                             UniChaine const &texte1 = UniChaine(),
                                             UniChaine const &texte2 = UniChaine(),
                                             UniChaine const &texte3 = UniChaine(),
                                             UniChaine const &texte4 = UniChaine(),
                                             UniChaine const &texte5 = UniChaine());
LIBGUIKIT_EXPORT DDialogue::eBoutons DAlerteSynchroneEtModalFenetre(QWidget *parent, DAlerteInfo const &alerte);
LIBGUIKIT_EXPORT DDialogue::eBoutons
DAlerteSynchroneEtModalFenetre(QWidget *parent, DAlerteInfo const &alerte, int masque, DDialogue::eBoutons defaut,
                               DDialogue::eBoutons echap, UniChaine const &texte1 = UniChaine(),
                               UniChaine const &texte2 = UniChaine(), UniChaine const &texte3 = UniChaine(),
                               UniChaine const &texte4 = UniChaine(), UniChaine const &texte5 = UniChaine());

// --- Answered later, to the callback (window-modal) ---------------------------

LIBGUIKIT_EXPORT void DAlerte(QWidget *parent, DAlerteInfo const &alerte, int masque, DDialogue::eBoutons defaut,
                              DDialogue::eBoutons echap, DDialogue::FonctionReponse rappel);
// Custom texts from the first five elements of the list.
LIBGUIKIT_EXPORT void DAlerte(QWidget *parent, DAlerteInfo const &alerte, int masque, DDialogue::eBoutons defaut,
                              DDialogue::eBoutons echap, std::vector<UniChaine> const &textes,
                              DDialogue::FonctionReponse rappel);

// --- Answered later, to the receiver (window-modal with a parent) -------------

LIBGUIKIT_EXPORT void DAlerte(QWidget *parent, DDialogue::DAlerteReceveur *receveur, DAlerteInfo const &alerte);
LIBGUIKIT_EXPORT void DAlerte(QWidget *parent, DDialogue::DAlerteReceveur *receveur, DAlerteInfo const &alerte,
                              int masque, DDialogue::eBoutons defaut, DDialogue::eBoutons echap,
                              UniChaine const &texte1 = UniChaine(), UniChaine const &texte2 = UniChaine(),
                              UniChaine const &texte3 = UniChaine(), UniChaine const &texte4 = UniChaine(),
                              UniChaine const &texte5 = UniChaine());

// --- Without a parent widget, over a native window (application-modal) ---------

LIBGUIKIT_EXPORT DDialogue::eBoutons DAlerteCentrageNatif(DAlerteInfo const &alerte);
LIBGUIKIT_EXPORT DDialogue::eBoutons DAlerteCentrageNatif(DAlerteInfo const &alerte, int masque,
                                                          DDialogue::eBoutons defaut, DDialogue::eBoutons echap,
                                                          UniChaine const &texte1 = UniChaine(),
                                                          UniChaine const &texte2 = UniChaine(),
                                                          UniChaine const &texte3 = UniChaine(),
                                                          UniChaine const &texte4 = UniChaine(),
                                                          UniChaine const &texte5 = UniChaine());
// A native window (0: none) hosted as the box's parent for the call.
LIBGUIKIT_EXPORT DDialogue::eBoutons DAlerteCentrageNatif(WId fenetre, DAlerteInfo const &alerte);
LIBGUIKIT_EXPORT DDialogue::eBoutons DAlerteCentrageNatif(WId fenetre, DAlerteInfo const &alerte, int masque,
                                                          DDialogue::eBoutons defaut, DDialogue::eBoutons echap,
                                                          UniChaine const &texte1 = UniChaine(),
                                                          UniChaine const &texte2 = UniChaine(),
                                                          UniChaine const &texte3 = UniChaine(),
                                                          UniChaine const &texte4 = UniChaine(),
                                                          UniChaine const &texte5 = UniChaine());
// Answered later to the receiver; escape is kBoutonAucun. The host of the
// native window lives as long as the box.
LIBGUIKIT_EXPORT void DAlerteCentrageNatif(DDialogue::DAlerteReceveur *receveur, DAlerteInfo const &alerte);
LIBGUIKIT_EXPORT void DAlerteCentrageNatif(WId fenetre, DDialogue::DAlerteReceveur *receveur,
                                           DAlerteInfo const &alerte);

// --- Rememberable answers --------------------------------------------------------

// Application-modal, answered at once.
LIBGUIKIT_EXPORT DDialogue::eBoutons DAlerteRappel(QWidget *parent, DAlerteInfo const &alerte,
                                                   DDialogue::eTypStockeur type, UniChaine const &cle, int masque,
                                                   DDialogue::eBoutons defaut, DDialogue::eBoutons echap,
                                                   UniChaine const &texte1 = UniChaine(),
                                                   UniChaine const &texte2 = UniChaine(),
                                                   UniChaine const &texte3 = UniChaine(),
                                                   UniChaine const &texte4 = UniChaine(),
                                                   UniChaine const &texte5 = UniChaine());
// Window-modal, answered later to the callback.
LIBGUIKIT_EXPORT void DAlerteRappel(QWidget *parent, DAlerteInfo const &alerte, DDialogue::eTypStockeur type,
                                    UniChaine const &cle, int masque, DDialogue::eBoutons defaut,
                                    DDialogue::eBoutons echap, DDialogue::FonctionReponse rappel);
LIBGUIKIT_EXPORT void DAlerteRappel(QWidget *parent, DAlerteInfo const &alerte, DDialogue::eTypStockeur type,
                                    UniChaine const &cle, int masque, DDialogue::eBoutons defaut,
                                    DDialogue::eBoutons echap, std::vector<UniChaine> const &textes,
                                    DDialogue::FonctionReponse rappel);
// Answered later to the receiver.
LIBGUIKIT_EXPORT void DAlerteRappel(QWidget *parent, DDialogue::DAlerteReceveur *receveur, DAlerteInfo const &alerte,
                                    DDialogue::eTypStockeur type, UniChaine const &cle, int masque,
                                    DDialogue::eBoutons defaut, DDialogue::eBoutons echap,
                                    UniChaine const &texte1 = UniChaine(), UniChaine const &texte2 = UniChaine(),
                                    UniChaine const &texte3 = UniChaine(), UniChaine const &texte4 = UniChaine(),
                                    UniChaine const &texte5 = UniChaine());
// Window-modal, answered at once.
LIBGUIKIT_EXPORT DDialogue::eBoutons
DAlerteRappelSynchroneEtModalAFenetre(QWidget *parent, DAlerteInfo const &alerte, DDialogue::eTypStockeur type,
                                      UniChaine const &cle, int masque, DDialogue::eBoutons defaut,
                                      DDialogue::eBoutons echap, UniChaine const &texte1 = UniChaine(),
                                      UniChaine const &texte2 = UniChaine(), UniChaine const &texte3 = UniChaine(),
                                      UniChaine const &texte4 = UniChaine(), UniChaine const &texte5 = UniChaine());

// Whether the store of the kind holds an answer for the key.
LIBGUIKIT_EXPORT bool DAlerteRappelDejaCochay(DDialogue::eTypStockeur type, UniChaine const &cle);
// Forgets every answer of the kind's store.
LIBGUIKIT_EXPORT void DAlerteOublieToutesLesReponses(DDialogue::eTypStockeur type);

// Makes a QApplication (no arguments) when the process has no Qt application:
// for hosts that load the library without one. Otherwise does nothing.
LIBGUIKIT_EXPORT void InitQApplication();
