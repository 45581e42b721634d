/*
 * Tells one click on the icon from two by watching the window's left-button releases. The first
 * release over the icon starts a one-shot timer, a second one only changes the state, and the
 * timeout does the work: it shows the system menu or closes the window, then returns to idle. The
 * menu is rebuilt at each showing, so its enabled entries follow the window's current state.
 */
#include "Quorvel/shell-windows/DIconeApplication.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleHints>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/shell-windows/PoigneeFenetre.h"

DIconeApplication::DIconeApplication(QWidget *fenetre)
    : QSvgWidget(QStringLiteral(":/Images/iconeFiole.svg"), fenetre), maFenetre(fenetre)
{
    setFixedSize(16, 16);
    maMinuterie.setSingleShot(true);
    maMinuterie.setInterval(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    connect(&maMinuterie, &QTimer::timeout, this, &DIconeApplication::PriseClicSurIconeApplication);
    if (fenetre)
        fenetre->installEventFilter(this);
}

DIconeApplication::~DIconeApplication()
{
    // The menu is created without a parent, so nothing else in this class's widget tree would
    // delete it.
    if (monMenuSysteme)
        delete monMenuSysteme.data();
}

bool DIconeApplication::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == maFenetre && evenement->type() == QEvent::MouseButtonRelease) {
        auto const *souris = static_cast<QMouseEvent *>(evenement);
        // The event was sent to the window, so the point goes through global coordinates before it
        // is compared with the icon's own rectangle.
        bool const dedans = rect().contains(mapFromGlobal(souris->globalPosition().toPoint()));
        if (souris->button() == Qt::LeftButton && dedans) {
            if (monEtat == 0) {
                monEtat = 2;
                maMinuterie.start();
            } else if (monEtat == 2) {
                monEtat = 4;
            }
        }
    }
    // The release is only observed; the window still receives it.
    return false;
}

void DIconeApplication::PriseClicSurIconeApplication()
{
    // With an interval of 400 ms, releases at 0 and 200 ms give states 2 then 4, and the window
    // closes at 400 ms, not at the second click. A further release in state 4 changes nothing.
    if (monEtat == 2)
        MontreMenuSysteme();
    else if (monEtat == 4 && maFenetre)
        window()->close();
    monEtat = 0;
}

void DIconeApplication::MontreMenuSysteme()
{
    QWidget *fenetre = window();
    if (monMenuSysteme)
        delete monMenuSysteme.data();
    auto *menu = new QMenu();
    monMenuSysteme = menu;
    // The closed menu has to survive for DonneMenuSysteme; it is deleted at the next showing or by
    // the destructor.
    menu->setAttribute(Qt::WA_DeleteOnClose, false);
    bool const maximisee = fenetre->isMaximized();
    bool const minimisee = fenetre->isMinimized();
    QAction *restaurer = menu->addAction(TraduisPourApplication("&Restaurer"), fenetre, &QWidget::showNormal);
    restaurer->setEnabled(maximisee || minimisee);
    QAction *deplacer = menu->addAction(TraduisPourApplication("&Déplacer"), fenetre,
                                        [fenetre]() { PoigneeFenetre::DemarreDeplacementSysteme(fenetre); });
    deplacer->setEnabled(!maximisee);
    QAction *taille = menu->addAction(TraduisPourApplication("&Taille"), fenetre, [fenetre]() {
        PoigneeFenetre::DemarreRedimensionnementSysteme(fenetre, Qt::BottomEdge | Qt::RightEdge);
    });
    taille->setEnabled(!maximisee);
    QAction *reduire = menu->addAction(TraduisPourApplication("Réd&uire"), fenetre, &QWidget::showMinimized);
    reduire->setEnabled(!minimisee);
    QAction *agrandir = menu->addAction(TraduisPourApplication("Ag&randir"), fenetre, &QWidget::showMaximized);
    agrandir->setEnabled(!maximisee);
    menu->addSeparator();
    QAction *fermer = menu->addAction(TraduisPourApplication("&Fermer"), fenetre, &QWidget::close);
    fermer->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    for (QAction *action : {restaurer, deplacer, taille, reduire, agrandir, fermer})
        action->setObjectName(QStringLiteral("MenuSysteme"));
    menu->popup(mapToGlobal(rect().bottomLeft()) + QPoint(0, 5));
}
