/*
 * Turns an editable combo box into a search field with a mode menu in place of the list. Typing
 * reaches PriseTexteChangay, which keeps texteVide; that flag decides which icon paintEvent draws
 * and which action a click on it triggers in eventFilter. ActualiseMenuModeRecherche rebuilds the
 * menu from the modes map, and a choice made there comes back through PriseModeRechercheTriggered,
 * which sets the placeholder and emits a signal. Mouse moves are recorded in dernierePosition,
 * which serves both the click test and the place where the menu opens.
 */
#include "libguikit/core/DChampRecherche.h"

#include <QAccessible>
#include <QActionGroup>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QSvgRenderer>
#include <QWidgetAction>

#include "libcorekit/platform/InfosApplication.h"
#include "libguikit/core/LocalisationGui.h"
#include "libguikit/style/DStyleProxy.h"

DChampRecherche::DChampRecherche(QWidget *parent) : DComboBox(parent)
{
    // Comes first: a combo has a line edit only once it is editable, and lineEdit() is used below
    // without a null test.
    setEditable(true);
    titre = QString();
    connect(&actionLoupe, &QAction::triggered, this, &DChampRecherche::PriseActionLoupe, Qt::UniqueConnection);
    connect(&actionVide, &QAction::triggered, this, &DChampRecherche::PriseActionVide, Qt::UniqueConnection);
    connect(lineEdit(), &QLineEdit::textChanged, this, &DChampRecherche::PriseTexteChangay, Qt::UniqueConnection);
    connect(&menu, &QMenu::triggered, this, &DChampRecherche::PriseModeRechercheTriggered, Qt::UniqueConnection);
    lineEdit()->setPlaceholderText(TexteRecherche());
    // Has to exist before ActualiseMenuModeRecherche runs at the end, since that walks
    // groupe->actions().
    groupe = new QActionGroup(this);
    groupe->setExclusive(true);
    texteVide = lineEdit()->text().isEmpty();
    emit SignalTexteChangay();
    // Without tracking, moves would arrive only while a button is held, and eventFilter would test
    // a click against an old position.
    setMouseTracking(true);
    installEventFilter(this);
    // Escape is released in the line edit, which has the focus; it does not always
    // pass the release on to the field.
    lineEdit()->installEventFilter(this);
    ActualiseMenuModeRecherche();
}

DChampRecherche::~DChampRecherche()
{
    // The menu's actions (mode actions and the title entry) are the field's
    // children: the menu must stop pointing at them before they go.
    menu.clear();
}

QString DChampRecherche::TexteRecherche()
{
    return LocaliserPourGui(ChaineLocalisable("Recherche", "", "GUI"));
}

void DChampRecherche::AjouteModeRecherche(int mode, UniChaine const &texteIndicatif, UniChaine const &texteMenu)
{
    if (modes.count(mode) != 0)
        return;
    modes.emplace(mode, std::make_pair(texteIndicatif, texteMenu));
    ActualiseMenuModeRecherche();
}

void DChampRecherche::RetireModeRecherche(int mode)
{
    if (modes.erase(mode) != 0)
        ActualiseMenuModeRecherche();
}

void DChampRecherche::VideToutModeRecherche()
{
    modes.clear();
    ActualiseMenuModeRecherche();
    if (lineEdit() != nullptr)
        lineEdit()->setPlaceholderText(TexteRecherche());
}

bool DChampRecherche::ModeDeRechercheExiste(int mode) const
{
    return modes.count(mode) != 0;
}

// Sends no SignalModeRechercheChangay, unlike a choice in the menu. Register the mode first: after
// MetsModeActif(3), a later AjouteModeRecherche for 3 gets the check mark but leaves the old
// placeholder.
void DChampRecherche::MetsModeActif(int mode)
{
    modeActif = mode;
    auto const it = modes.find(mode);
    if (it != modes.end())
        if (lineEdit() != nullptr)
            lineEdit()->setPlaceholderText(it->second.first);
}

void DChampRecherche::MetsTitreGroupeAction(QString const &nouveau)
{
    titre = nouveau;
}

QWidgetAction *DChampRecherche::AjouteTitreGroupeAction(QString const &texte)
{
    auto *label = new QLabel(texte);
    if (QAccessible::isActive()) {
        label->setAccessibleName(texte);
        label->setFocusPolicy(Qt::StrongFocus);
    }
    label->setStyleSheet(QStringLiteral("margin-left: %1px;color: gray;").arg(26));
    auto *action = new QWidgetAction(this);
    action->setDefaultWidget(label);
    return action;
}

void DChampRecherche::ActualiseMenuModeRecherche()
{
    menu.clear();
    // The mode actions of the previous menu are dropped with it; so is the title.
    for (QAction *ancienne : groupe->actions()) {
        // Deletion is deferred because a slot of SignalModeRechercheChangay may change the modes,
        // and so come here, while one of these actions is still emitting.
        groupe->removeAction(ancienne);
        ancienne->deleteLater();
    }
    if (actionTitre != nullptr) {
        actionTitre->deleteLater();
        actionTitre = nullptr;
    }
    if (!titre.isEmpty()) {
        actionTitre = AjouteTitreGroupeAction(titre);
        menu.addAction(actionTitre);
    }
    // The map sorts by number, so the menu does too: modes registered as 5 then 2 appear as 2, 5.
    // If modeActif is not registered, no entry is checked.
    for (auto const &[numero, textes] : modes) {
        auto *action = new QAction(static_cast<QString>(textes.second), this);
        action->setCheckable(true);
        action->setChecked(numero == modeActif);
        action->setData(QVariant(numero));
        groupe->addAction(action);
        menu.addAction(action);
    }
    int const n = static_cast<int>(menu.actions().size());
    setProperty(DStyleProxy::DonneNomAttributStyleComboBoxSansFleche(), n == 0);
    if (WindowsEstAuMoins(typWindows11))
        return;
    setStyleSheet(n > 0 ? QString()
                        : QStringLiteral("QComboBox::drop-down, QComboBox::down-arrow { width:0; height: 0; }"));
}

void DChampRecherche::PriseModeRechercheTriggered(QAction *action)
{
    // The title carries no data, which toInt() would read as 0, and 0 may be a registered mode.
    if (action == nullptr || action == actionTitre)
        return;
    int const mode = action->data().toInt();
    auto const it = modes.find(mode);
    // The menu may have been rebuilt while it was open: only a registered number
    // counts.
    if (it == modes.end())
        return;
    modeActif = mode;
    if (lineEdit() != nullptr)
        lineEdit()->setPlaceholderText(it->second.first);
    emit SignalModeRechercheChangay(mode);
}

void DChampRecherche::showPopup()
{
    ActualiseMenuModeRecherche();
    // popup() returns at once; the choice arrives later through QMenu::triggered. Before any
    // recorded mouse move dernierePosition is (0, 0), so the menu then opens at the field's top
    // left corner.
    if (!menu.actions().isEmpty())
        menu.popup(mapToGlobal(dernierePosition));
}

void DChampRecherche::PriseTexteChangay(QString const &texte)
{
    // Set before the signal, so that a slot asking TexteEstVide gets the new state.
    texteVide = texte.length() <= 0;
    emit SignalTexteChangay();
}

void DChampRecherche::PriseActionVide()
{
    if (lineEdit() != nullptr)
        lineEdit()->clear();
}

void DChampRecherche::PriseActionLoupe()
{
    showPopup();
}

// Shared by paintEvent and eventFilter, so the icon is clicked where it is drawn. For a field 200
// pixels wide the top right corner is at x = 199, and the icon covers x 164 to 179 and y 3 to 18.
QRect DChampRecherche::DonneRectIconeAction() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    QPoint const coin = option.rect.topRight();
    return QRect(coin.x() - 35, coin.y() + 3, 16, 16);
}

bool DChampRecherche::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet != nullptr && objet == lineEdit()) {
        if (evenement->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(evenement)->key() == Qt::Key_Escape)
            lineEdit()->clear();
        // Leaves before the mouse branches: positions in the line edit's events are in its own
        // coordinates and would spoil dernierePosition.
        return DComboBox::eventFilter(objet, evenement);
    }
    if (evenement->type() == QEvent::MouseMove) {
        dernierePosition = static_cast<QMouseEvent *>(evenement)->position().toPoint();
    } else if (evenement->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent *>(evenement)->button() == Qt::LeftButton) {
        if (DonneRectIconeAction().contains(dernierePosition)) {
            if (texteVide)
                actionLoupe.trigger();
            else
                actionVide.trigger();
        }
    }
    return DComboBox::eventFilter(objet, evenement);
}

void DChampRecherche::keyReleaseEvent(QKeyEvent *evenement)
{
    if (evenement->key() == Qt::Key_Escape && lineEdit() != nullptr)
        lineEdit()->clear();
    QComboBox::keyReleaseEvent(evenement);
}

void DChampRecherche::paintEvent(QPaintEvent *evenement)
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Keeps the text clear of the icon: at a width of 200 the line edit gets at most 160 pixels,
    // and the icon starts at 164.
    if (lineEdit() != nullptr)
        lineEdit()->setMaximumWidth(std::max(0, option.rect.width() - 40));
    QComboBox::paintEvent(evenement);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QString const image = texteVide ? QStringLiteral(":/Images/iconeLoupe16.svg")
                                    : QStringLiteral(":/Images/boutonNettoyerRecherche.svg");
    // The clear icon belongs to the host program: without it, nothing is drawn
    // (and nothing is complained of at every paint).
    if (!QFile::exists(image))
        return;
    QSvgRenderer rendu(image);
    rendu.setAspectRatioMode(Qt::KeepAspectRatio);
    if (rendu.isValid())
        rendu.render(&painter, DonneRectIconeAction());
}
