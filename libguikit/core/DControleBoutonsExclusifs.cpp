/*
 * Builds a row of exclusive buttons from a list of descriptions, and draws the chevron and accent
 * bar of those that ask for one. The constructor puts the chosen entry first, and CreeControle
 * creates each button, stores its identifier on it as a dynamic property and adds it to the
 * QButtonGroup. No other table exists: lookups scan the group's buttons and compare that property.
 * The group turns the former button off when another is turned on, and the buttons' toggled
 * signals are forwarded as the row's own. In DBoutonAvecMenu, painting sets the anchor that the
 * next mouse press is tested against.
 */
#include "libguikit/core/DControleBoutonsExclusifs.h"

#include <algorithm>

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QSvgRenderer>

#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/core/ThemesQt.h"
#include "libguikit/style/DStyleProxy.h"

namespace {

// Measures in a rectangle far larger than a label needs, so that the text is neither wrapped nor
// limited by the button's current size.
int LargeurTexte(QFont const &police, QString const &texte)
{
    return QFontMetrics(police).boundingRect(QRect(0, 0, 0xFFFFFF, 0xFFFFFF), Qt::AlignLeft, texte).width();
}

} // namespace

DBoutonAvecMenu::DBoutonAvecMenu(bool avecMenu, bool barreEnBas, bool barreEnHaut, QColor couleurBarre,
                                 QWidget *parent)
    : QPushButton(parent), avecMenu(avecMenu), barreEnBas(barreEnBas), barreEnHaut(barreEnHaut),
      couleurBarre(couleurBarre)
{
    // Without tracking, moves would arrive only while a button is held, and the cursor and chevron
    // highlight would not follow the pointer.
    setMouseTracking(true);
}

QSize DBoutonAvecMenu::minimumSizeHint() const
{
    // The 24 pixels hold the chevron: for a text 50 wide the anchor is at x = 58, the chevron's
    // rectangle covers 54 to 70, and the minimum width is 74. The height of 0 sets no minimum of
    // its own.
    return QSize(LargeurTexte(font(), text()) + (avecMenu ? 24 : 8), 0);
}

QRect DBoutonAvecMenu::DonneRectChevron() const
{
    return QRect(ancre.x() - 4, ancre.y() - 5, 16, 16);
}

// For a 100 × 30 rectangle, a text 40 wide, no menu and a bar at the bottom, alignedRect gives x =
// 30, y = 28, and the shift raises it to y = 26, leaving two pixels free below. With a menu the
// bar starts at the left edge instead of being centred.
QRect DBoutonAvecMenu::DonneRectBarre(QRect const &rectOption, int largeurTexte, bool avecMenu, bool enBas)
{
    Qt::Alignment alignement = avecMenu ? Qt::AlignLeft : Qt::AlignHCenter;
    alignement |= enBas ? Qt::AlignBottom : Qt::AlignTop;
    QRect barre = QStyle::alignedRect(Qt::LeftToRight, alignement, QSize(largeurTexte, 2), rectOption);
    if (enBas)
        barre.translate(0, -2);
    return barre;
}

// Both the press handling and the painting use this test, so a chevron reacts only when it is also
// drawn. A menu without entries counts as no menu.
bool DBoutonAvecMenu::MenuMontrable() const
{
    return avecMenu && menu() != nullptr && !menu()->isEmpty();
}

void DBoutonAvecMenu::mouseMoveEvent(QMouseEvent *evenement)
{
    // The arrow is set first so that a button that is on, or a pointer dragged outside, loses the
    // hand. The repaint is needed because paintEvent works out the chevron's highlight from the
    // pointer's position.
    setCursor(Qt::ArrowCursor);
    update();
    if (rect().contains(evenement->position().toPoint()) && !isChecked())
        setCursor(Qt::PointingHandCursor);
    QPushButton::mouseMoveEvent(evenement);
}

void DBoutonAvecMenu::mousePressEvent(QMouseEvent *evenement)
{
    // While the button is off, a right press anywhere on it opens the menu, a left press only on
    // the chevron. Returning here keeps the button from also being selected.
    if (MenuMontrable() && !isChecked() &&
        (DonneRectChevron().contains(evenement->position().toPoint()) || evenement->button() == Qt::RightButton)) {
        showMenu();
        return;
    }
    // Without its menu, the button handles the press as a plain button: a press
    // elsewhere selects it and never opens the menu.
    QMenu *const m = menu();
    // QPushButton opens its menu in answer to the pressed signal, which the call below emits, so
    // the menu has to be detached during that call and put back after it. setMenu does not take
    // ownership, so detaching deletes nothing.
    setMenu(nullptr);
    QAbstractButton::mousePressEvent(evenement);
    setMenu(m);
}

void DBoutonAvecMenu::mouseReleaseEvent(QMouseEvent *evenement)
{
    QAbstractButton::mouseReleaseEvent(evenement);
}

void DBoutonAvecMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Keeps the style from drawing its own menu indicator beside the chevron painted below.
    if (avecMenu && menu() != nullptr)
        option.features &= ~QStyleOptionButton::HasMenu;
    bool const avecBarre = barreEnBas || barreEnHaut;
    QFont normale = font();
    normale.setWeight(QFont::Normal);
    // A button with a bar shows that it is on by the bar and its heavier font, so the style is not
    // told about hover, press or on. While off, and always without a bar, the text is drawn in
    // normal weight.
    if (avecBarre) {
        option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On);
        if (!isChecked())
            painter.setFont(normale);
    } else {
        painter.setFont(normale);
    }
    // Must come after the states are cleared above, since it gives hover back to buttons with a
    // bar. The property can be set on the whole row with AppliqueProprieteStyleBoutons.
    if (property("DStyleProxyBoutonsStyleHomographes").toBool()) {
        if (isChecked())
            option.state |= QStyle::State_Selected;
        if (underMouse())
            option.state |= QStyle::State_MouseOver;
    }
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);

    if (MenuMontrable() && !isChecked()) {
        // Recomputed at each such paint because text, font and height can change. The width is
        // measured with font(), even when the text is drawn lighter, so it agrees with
        // minimumSizeHint.
        ancre = QPoint(LargeurTexte(font(), text()) + 8, height() / 2);
        QRect const chevron = DonneRectChevron();
        painter.setPen(Qt::transparent);
        if (chevron.contains(mapFromGlobal(QCursor::pos()))) {
            painter.setOpacity(0.2);
            painter.setBrush(Qt::white);
            painter.drawRoundedRect(chevron, 2, 2);
        }
        // Undoes the 0.2 of the highlight, which would otherwise make the chevron itself nearly
        // invisible.
        painter.setOpacity(1);
        QSvgRenderer rendu(QStringLiteral(":/Images/chevronBlanc.svg"));
        rendu.setAspectRatioMode(Qt::KeepAspectRatio);
        rendu.render(&painter, QRectF(chevron.x() + 4, chevron.y(), 8, 16));
    }

    // If both bar flags are set, one bar is drawn, at the bottom.
    if (avecBarre && isChecked()) {
        QRect const barre = DonneRectBarre(option.rect, LargeurTexte(font(), text()), avecMenu, barreEnBas);
        painter.fillRect(barre, couleurBarre);
    }
}

DControleBoutonsExclusifs::DControleBoutonsExclusifs(std::vector<InfosBouton> infos,
                                                     QVariant const &identifiantCoche, QFont const &police,
                                                     QWidget *parent)
    : QFrame(parent, Qt::WindowFlags()), nomIdentifiant(QStringLiteral("identifiant")),
      nomEtiquette(QStringLiteral("etiquette"))
{
    groupe = new QButtonGroup(this);
    groupe->setExclusive(true);
    auto *rangee = new QHBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(rangee);
    auto const choisi = std::find_if(infos.begin(), infos.end(),
                                     [&](InfosBouton const &i) { return i.identifiant == identifiantCoche; });
    // Moves the chosen entry to the front and keeps the order of the others: A B C D with C chosen
    // becomes C A B D. The test is required, as choisi + 1 would pass the end when nothing
    // matches.
    if (choisi != infos.end())
        std::rotate(infos.begin(), choisi, choisi + 1);
    bool dejaCoche = false;
    QPushButton *premier = nullptr;
    QPushButton *dernier = nullptr;
    for (InfosBouton &info : infos) {
        QPushButton *bouton = CreeControle(info.etiquette, info.identifiant, info.avecMenu, info.barreEnBas,
                                           info.barreEnHaut, info.couleurBarre);
        // The first button created receives the focus given to the row.
        if (focusProxy() == nullptr)
            setFocusProxy(bouton);
        rangee->addWidget(bouton);
        if (info.separateurApres)
            rangee->addWidget(CreeSeparateur());
        QFont policeBouton = police;
        if (info.barreEnBas || info.barreEnHaut)
            policeBouton.setWeight(QFont::DemiBold);
        bouton->setFont(policeBouton);
        // Duplicate identifiers: only the first of them is turned on.
        bool const coche = !dejaCoche && info.identifiant == identifiantCoche;
        bouton->setChecked(coche);
        dejaCoche = dejaCoche || coche;
        if (premier == nullptr)
            premier = bouton;
        dernier = bouton;
    }
    // A single button gets both properties; an empty list leaves both pointers null.
    if (premier != nullptr)
        premier->setProperty("AGauche", true);
    if (dernier != nullptr)
        dernier->setProperty("ADroite", true);
}

QPushButton *DControleBoutonsExclusifs::CreeControle(UniChaine const &texte, QVariant const &identifiant,
                                                     bool avecMenu, bool barreEnBas, bool barreEnHaut,
                                                     QColor const &couleurBarre)
{
    // The plain button has no parent yet; adding it to the row's layout gives it one. The label is
    // also kept as a property, apart from the displayed text.
    QPushButton *bouton = nullptr;
    if (avecMenu || barreEnBas || barreEnHaut)
        bouton = new DBoutonAvecMenu(avecMenu, barreEnBas, barreEnHaut, couleurBarre, this);
    else
        bouton = new QPushButton();
    QString const libelle = texte;
    bouton->setProperty(nomIdentifiant.toUtf8().constData(), identifiant);
    bouton->setProperty(nomEtiquette.toUtf8().constData(), libelle);
    bouton->setFlat(true);
    bouton->setText(libelle);
    bouton->setObjectName(QStringLiteral("ControleBascule"));
    bouton->setCheckable(true);
    groupe->addButton(bouton);
    // Switching emits the row's toggled twice, with false for the button turned off and true for
    // the one turned on. The signal does not say which button changed; DonneIdentifiantCochay
    // gives the current choice.
    connect(bouton, &QAbstractButton::toggled, this, &DControleBoutonsExclusifs::toggled, Qt::UniqueConnection);
    return bouton;
}

QFrame *DControleBoutonsExclusifs::CreeSeparateur()
{
    auto *separateur = new QFrame();
    separateur->setFixedWidth(1);
    // The palette's Window colour is painted only with this on. The theme's colour is read once,
    // at creation.
    separateur->setAutoFillBackground(true);
    QPalette palette = separateur->palette();
    palette.setColor(QPalette::Window, ThemesQt::Instance()->DonneCouleur(QStringLiteral("couleurSeparateur")));
    separateur->setPalette(palette);
    return separateur;
}

// The group lists buttons in the order they were added, which the constructor makes the order of
// the row.
std::vector<QAbstractButton *> DControleBoutonsExclusifs::DonneBoutons() const
{
    std::vector<QAbstractButton *> boutons;
    for (QAbstractButton *b : groupe->buttons())
        boutons.push_back(b);
    return boutons;
}

QAbstractButton *DControleBoutonsExclusifs::DonneBouton(QVariant const &identifiant) const
{
    for (QAbstractButton *b : groupe->buttons())
        if (b->property(nomIdentifiant.toUtf8().constData()) == identifiant)
            return b;
    return nullptr;
}

QVariant DControleBoutonsExclusifs::DonneIdentifiant(QAbstractButton const *bouton) const
{
    return bouton != nullptr ? bouton->property(nomIdentifiant.toUtf8().constData()) : QVariant();
}

QVariant DControleBoutonsExclusifs::DonneIdentifiantCochay() const
{
    for (QAbstractButton *b : groupe->buttons())
        if (b->isChecked())
            return DonneIdentifiant(b);
    // Reached only while no button has been turned on.
    return QVariant();
}

void DControleBoutonsExclusifs::MetsCochay(QVariant const &identifiant, bool coche)
{
    if (QAbstractButton *b = DonneBouton(identifiant))
        b->setChecked(coche);
}

void DControleBoutonsExclusifs::MetsTooltipSurBouton(QVariant const &identifiant, UniChaine const &texte)
{
    if (auto *b = qobject_cast<QPushButton *>(DonneBouton(identifiant)))
        b->setToolTip(texte);
}

void DControleBoutonsExclusifs::AjusterAffichageMenuBoutons(QVariant const &identifiant, bool afficher)
{
    // The cast yields null for a plain QPushButton, which has no chevron to show or hide, so such
    // a button is left as it is.
    if (auto *b = qobject_cast<DBoutonAvecMenu *>(DonneBouton(identifiant)))
        b->MetsAvecMenu(afficher);
}

void DControleBoutonsExclusifs::AppliqueProprieteStyleBoutons(char const *nom)
{
    if (nom == nullptr)
        return;
    for (QAbstractButton *b : groupe->buttons())
        b->setProperty(nom, true);
}
