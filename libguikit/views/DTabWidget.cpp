/*
 * Keeps two parallel lists in step: the tabs of the strip and the pages of the stack, where tab i
 * belongs to page i. A tab's title, icon, free data and label pointers live in an InfosOnglet
 * stored as the strip's tab data, so a change reads a copy, alters it and writes it back with
 * setTabData. User actions arrive as signals of the strip; the slots bring the stack, the title
 * colours and the close buttons into line, then emit this widget's own signals.
 * ongletCourantPrecedent remembers the last current tab and has to follow insertions, removals and
 * moves.
 */
#include "libguikit/views/DTabWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include "libguikit/core/DLabelElision.h"
#include "libguikit/core/LocalisationGui.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/core/ThemesQt.h"
#include "libguikit/style/ReglesTexteRiche.h"
#include "libguikit/views/DTabBar.h"

namespace {

// An index that another tab's arrival or departure at `position` shifts.
int SuitInsertion(int suivi, int position)
{
    return suivi >= position ? suivi + 1 : suivi;
}

// Gives -1 when the tracked tab itself goes. Otherwise 3 becomes 2 when tab 1 is removed, and
// stays 3 when tab 5 is.
int SuitRetrait(int suivi, int position)
{
    if (suivi == position)
        return -1;
    return suivi > position ? suivi - 1 : suivi;
}

// The tabs between the two places shift by one towards the gap. For a move from 1 to 3, index 1
// becomes 3, 2 becomes 1, 3 becomes 2, and 0 and 4 stay.
int SuitDeplacement(int suivi, int depuis, int vers)
{
    if (suivi == depuis)
        return vers;
    if (depuis < suivi && suivi <= vers)
        return suivi - 1;
    if (vers <= suivi && suivi < depuis)
        return suivi + 1;
    return suivi;
}

// Style sheet rules that select on a dynamic property are evaluated when a widget is polished, so
// a changed property shows after this round trip.
void Repolis(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

DTabWidget::DTabWidget(QWidget *parent, QString const &groupe) : QFrame(parent)
{
    iconeFermeture = QIcon(QStringLiteral(":/Images/fermer.svg"));
    pages = new QStackedWidget();
    barre = new DTabBar(this, UniChaine(groupe));
    disposition = new QVBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(disposition);
    disposition->addWidget(barre);
    disposition->addWidget(pages);

    // These connections are made before the first tab exists, so adding that tab already runs
    // PriseOngletChangay.
    DTabBarInterne *bande = barre->PreteBarreInterne();
    connect(barre, &DTabBar::SignalAjouteOnglet, this, &DTabWidget::SignalAjouteOnglet, Qt::UniqueConnection);
    connect(bande, &DTabBarInterne::SignalAjouteOngletBarreExterne, this,
            &DTabWidget::PriseDeplaceOngletVersBarreExterne, Qt::UniqueConnection);
    connect(bande, &QTabBar::currentChanged, this, &DTabWidget::PriseOngletChangay, Qt::UniqueConnection);
    connect(bande, &QTabBar::tabMoved, this, &DTabWidget::PriseOngletDeplacay, Qt::UniqueConnection);
    connect(bande, &DTabBarInterne::SignalOngletNouvelleFenetre, this,
            &DTabWidget::PriseNouvelleFenetreOngletExistant, Qt::UniqueConnection);
    connect(bande, &QTabBar::tabCloseRequested, this, &DTabWidget::SignalDemandeFermetureOnglet,
            Qt::UniqueConnection);
}

DTabWidget::~DTabWidget() = default;

DTabBarInterne *DTabWidget::PreteBarreInterne() const
{
    return barre->PreteBarreInterne();
}

int DTabWidget::AjouteOnglet(QWidget *page, QString const &titre)
{
    // The page goes in before the tab: adding the first tab makes it current at once, and
    // PriseOngletChangay then looks for page 0.
    pages->addWidget(page);
    DTabBarInterne *bande = PreteBarreInterne();
    // The tab's own text stays empty because the title is drawn by the label that
    // ConstruisDecoration puts in the tab.
    bande->addTab(QString());
    int const i = bande->count() - 1;
    // Must come before the setters below, which do nothing on a tab without an InfosOnglet.
    ConstruisDecoration(i);
    MetsTitre(i, UniChaine(titre));
    // A new tab starts in the base colour even when it is not current; it turns grey once it has
    // been current and is left.
    MetsCouleurTitre(i, true);
    MetsInfobulle(i, titre);
    AjouteBoutonFermeture(i);
    return i;
}

void DTabWidget::InsereOnglet(QWidget *page, int index, QString const &titre)
{
    DTabBarInterne *bande = PreteBarreInterne();
    if (ongletCourantPrecedent != -1)
        ongletCourantPrecedent = SuitInsertion(ongletCourantPrecedent, qBound(0, index, bande->count()));
    // insertTab returns the place really used: index 9 in a strip of 3 tabs gives 3. The page and
    // the decoration take that value, not the one asked for.
    int const i = bande->insertTab(index, QString());
    pages->insertWidget(i, page);
    ConstruisDecoration(i);
    MetsTitre(i, UniChaine(titre));
    MetsCouleurTitre(i, true);
    MetsInfobulle(i, titre);
    AjouteBoutonFermeture(i);
}

void DTabWidget::RetireOnglet(int index)
{
    DTabBarInterne *bande = PreteBarreInterne();
    if (index < 0 || index >= bande->count())
        return;
    // Adjusted before removeTab, which can emit currentChanged during the call; PriseOngletChangay
    // would otherwise compare a new index with an old one.
    ongletCourantPrecedent = SuitRetrait(ongletCourantPrecedent, index);
    // The page leaves before the tab for the same reason: the index carried by currentChanged
    // counts the tabs that remain, and the stack must already match. removeWidget does not delete
    // the page.
    if (QWidget *page = pages->widget(index))
        pages->removeWidget(page);
    bande->removeTab(index);
}

void DTabWidget::MetsInfobulle(int index, QString const &titre)
{
    // A tool tip that looks like rich text would be shown as such: the title is
    // then given as the rich text of its own characters.
    PreteBarreInterne()->setTabToolTip(index, Qt::mightBeRichText(titre) ? Qt::convertFromPlainText(titre) : titre);
}

void DTabWidget::MetsTexteOnglet(int index, QString const &titre)
{
    DTabBarInterne::InfosOnglet infos;
    // Stops here for an index without tab data, so that the tool tip is not touched either.
    if (!DTabBarInterne::DonneInfos(*PreteBarreInterne(), index, &infos))
        return;
    MetsTitre(index, UniChaine(titre));
    MetsInfobulle(index, titre);
}

UniChaine DTabWidget::DonneTitre(int index) const
{
    DTabBarInterne::InfosOnglet infos;
    if (!DTabBarInterne::DonneInfos(*PreteBarreInterne(), index, &infos))
        return UniChaine();
    return infos.titre;
}

void DTabWidget::MetsIconeOnglet(int index, QIcon const &icone)
{
    DTabBarInterne *bande = PreteBarreInterne();
    DTabBarInterne::InfosOnglet infos;
    if (!DTabBarInterne::DonneInfos(*bande, index, &infos))
        return;
    // Stored as well as displayed, since DonneIconeOnglet and the move to another tab widget read
    // it from the tab data.
    infos.icone = icone;
    bande->setTabData(index, QVariant::fromValue(infos));
    if (infos.labelIcone == nullptr)
        return;
    // A hidden label takes no room in the row, so a tab without an icon has its title moved to the
    // left.
    if (icone.isNull()) {
        infos.labelIcone->hide();
    } else {
        infos.labelIcone->setPixmap(icone.pixmap(bande->DonneBoiteIcone(), QIcon::Normal, QIcon::Off));
        infos.labelIcone->show();
    }
}

QIcon DTabWidget::DonneIconeOnglet(int index) const
{
    DTabBarInterne::InfosOnglet infos;
    if (!DTabBarInterne::DonneInfos(*PreteBarreInterne(), index, &infos))
        return QIcon();
    return infos.icone;
}

void DTabWidget::MetsDataOnglet(int index, QVariant const &valeur, int role)
{
    DTabBarInterne *bande = PreteBarreInterne();
    DTabBarInterne::InfosOnglet infos;
    if (!DTabBarInterne::DonneInfos(*bande, index, &infos))
        return;
    infos.donnees.insert(role, valeur);
    bande->setTabData(index, QVariant::fromValue(infos));
}

QVariant DTabWidget::DonneDataOnglet(int index, int role) const
{
    DTabBarInterne::InfosOnglet infos;
    if (!DTabBarInterne::DonneInfos(*PreteBarreInterne(), index, &infos))
        return QVariant();
    // A role that was not set gives an invalid QVariant.
    return infos.donnees.value(role);
}

void DTabWidget::MetsIndexCourant(int index)
{
    // The strip's change comes back through PriseOngletChangay, which selects the same page again
    // with no effect. If the strip is already on this index, no signal follows.
    pages->setCurrentIndex(index);
    PreteBarreInterne()->setCurrentIndex(index);
}

int DTabWidget::DonneIndexCourant() const
{
    return PreteBarreInterne()->currentIndex();
}

int DTabWidget::DonneTotalOnglet() const
{
    return PreteBarreInterne()->count();
}

QWidget *DTabWidget::DonneWidget(int index) const
{
    // Null when the index is outside the stack.
    return pages->widget(index);
}

QWidget *DTabWidget::DonneWidgetCourant() const
{
    return pages->currentWidget();
}

void DTabWidget::MetsTailleOnglets(int largeur)
{
    DTabBarInterne *bande = PreteBarreInterne();
    bande->MetsLargeurOnglet(largeur);
    bande->adjustSize();
    // The room for a title is computed from the tab's geometry, so the titles are laid out again
    // once the width has changed.
    for (int i = 0; i < bande->count(); ++i)
        DisposeTitre(i);
}

void DTabWidget::MetsTailleIcone(QSize const &taille)
{
    PreteBarreInterne()->setIconSize(taille);
}

QSize DTabWidget::DonneTailleIcone() const
{
    return PreteBarreInterne()->iconSize();
}

QSize DTabWidget::DonneTailleBoutonAjout() const
{
    return PreteBarreInterne()->size();
}

void DTabWidget::MetsPeutGlisserDeposerOnglet(bool peut)
{
    PreteBarreInterne()->MetsPeutGlisserDeposer(peut);
}

void DTabWidget::AfficheBarreOnglets()
{
    barre->show();
}

void DTabWidget::CacheBarreOnglets()
{
    barre->hide();
}

void DTabWidget::CacheAjoutOnglet()
{
    barre->PreteBoutonAjout()->hide();
}

void DTabWidget::AjouteWidgetCommun(QWidget *widget)
{
    // Layout place 0 is the bar, so the first common widget goes to 1 and the second to 2, which
    // pushes the pages down.
    disposition->insertWidget(nombreWidgetsCommuns + 1, widget);
    ++nombreWidgetsCommuns;
}

// Builds the icon and title row of a tab and stores a fresh InfosOnglet, which replaces any data
// the tab had. It therefore runs once, right after the tab is created and before its title, icon
// or data are set.
void DTabWidget::ConstruisDecoration(int index)
{
    DTabBarInterne *bande = PreteBarreInterne();
    QSize const boite = bande->DonneBoiteIcone();
    auto *conteneur = new QFrame();
    auto *rangee = new QHBoxLayout(conteneur);
    RoutinesGeneralesQt::EnleveMargesDuLayout(rangee);
    conteneur->setMinimumHeight(boite.height());

    auto *icone = new QLabel(conteneur);
    // Lets mouse events through to what lies beneath, so that a press on the icon or the title can
    // still select or drag the tab.
    icone->setAttribute(Qt::WA_TransparentForMouseEvents);
    rangee->addWidget(icone);
    icone->setFixedSize(boite);
    icone->hide();

    auto *titre = new DLabelElision(conteneur);
    titre->setObjectName(QStringLiteral("TestUI_EditeurInterneEtiquetteTexte"));
    titre->setAttribute(Qt::WA_TransparentForMouseEvents);
    titre->PrendsPolice(bande->font());
    titre->PrendsModeElision(DLabelElision::ElisionFin);
    // With tabs 200 wide and an icon box 16 wide, the title gets 200 - 16 - 66 = 118 pixels. The
    // floor of 0 covers tabs narrower than the box and the reserve together.
    titre->setFixedWidth(qMax(0, bande->DonneLargeurOnglet() - boite.width() - 66));
    rangee->addSpacing(5);
    rangee->addWidget(titre);

    // The strip becomes the parent of the container and places it; until then the container has no
    // parent.
    bande->setTabButton(index, QTabBar::LeftSide, conteneur);
    DTabBarInterne::InfosOnglet infos;
    infos.labelIcone = icone;
    infos.labelTitre = titre;
    infos.conteneur = conteneur;
    // Has to precede DisposeTitre, which reads the labels back from the tab data.
    bande->setTabData(index, QVariant::fromValue(infos));
    DisposeTitre(index);
}

void DTabWidget::MetsTitre(int index, UniChaine const &titre)
{
    DTabBarInterne *bande = PreteBarreInterne();
    DTabBarInterne::InfosOnglet infos;
    if (!DTabBarInterne::DonneInfos(*bande, index, &infos))
        return;
    infos.titre = titre;
    bande->setTabData(index, QVariant::fromValue(infos));
    DisposeTitre(index);
}

// Fits the container to the room left in the tab and passes the title to its label. It is run
// again whenever the title, the tab width or the close button changes.
void DTabWidget::DisposeTitre(int index)
{
    DTabBarInterne *bande = PreteBarreInterne();
    DTabBarInterne::InfosOnglet infos;
    if (!DTabBarInterne::DonneInfos(*bande, index, &infos) || infos.labelTitre == nullptr)
        return;
    if (infos.titre.EstVide()) {
        // An empty title clears the label and leaves the container's width as it was.
        infos.labelTitre->PrendsTexte(QString(), true);
        return;
    }
    QRect const r = bande->tabRect(index);
    QWidget const *bouton = bande->tabButton(index, QTabBar::RightSide);
    // The button and the container are both children of the strip, so their x values compare
    // directly. With the button at 180 and the container at 4, the limit is 175 and the container
    // becomes 171 wide.
    int const limite = bouton != nullptr ? bouton->x() - 5 : r.width() - 15;
    if (infos.conteneur != nullptr)
        infos.conteneur->setFixedWidth(qMax(0, limite - infos.conteneur->x()));
    infos.labelTitre->adjustSize();
    // The title is the document's or the user's: its characters are shown as written.
    infos.labelTitre->PrendsTexte(texte_riche_style::EchappeTexteRiche(QString(infos.titre)), true);
}

void DTabWidget::MetsCouleurTitre(int index, bool base)
{
    DTabBarInterne::InfosOnglet infos;
    if (!DTabBarInterne::DonneInfos(*PreteBarreInterne(), index, &infos) || infos.labelTitre == nullptr)
        return;
    // Works on a copy of the label's palette, so its other colour roles are kept.
    QPalette palette = infos.labelTitre->palette();
    palette.setColor(QPalette::WindowText,
                     ThemesQt::Instance()->DonneCouleur(base ? QStringLiteral("couleurTexteDeBase")
                                                             : QStringLiteral("couleurTexteGris")));
    infos.labelTitre->PrendsPalette(palette);
}

void DTabWidget::AjouteBoutonFermeture(int index)
{
    auto *bouton = new QToolButton();
    bouton->setIcon(iconeFermeture);
    bouton->setObjectName(QStringLiteral("boutonFermeture"));
    bouton->setAccessibleName(LocaliserPourGui(ChaineLocalisable("Fermer l'onglet", "", "GUI")));
    bouton->setFixedSize(16, 16);
    // The slot is not given an index, because insertions, removals and moves would make it stale;
    // it finds the tab from the button that was clicked.
    connect(bouton, &QToolButton::clicked, this, &DTabWidget::PriseBoutonFermeture, Qt::UniqueConnection);
    PreteBarreInterne()->setTabButton(index, QTabBar::RightSide, bouton);
    // The title was first laid out without a button; this shortens it to end before the new one.
    DisposeTitre(index);
}

// Going from tab 0 to tab 2 shows page 2, puts title 2 in the base colour, greys title 0 and
// records 2 for the next change.
void DTabWidget::PriseOngletChangay(int index)
{
    DTabBarInterne *bande = PreteBarreInterne();
    pages->setCurrentIndex(index);
    // The index is -1 once the last tab is gone, and there is then no button to mark.
    if (QWidget *bouton = index >= 0 ? bande->tabButton(index, QTabBar::RightSide) : nullptr) {
        MetsCouleurTitre(index, true);
        bouton->setProperty("selectionnay", true);
        Repolis(bouton);
        if (auto *outil = qobject_cast<QToolButton *>(bouton))
            outil->setIcon(iconeFermeture);
    }
    // The tab left behind turns grey; when the current tab was removed, the tab
    // that takes its index is the new current one and stays as it is.
    if (ongletCourantPrecedent != -1 && ongletCourantPrecedent != index &&
        ongletCourantPrecedent < bande->count()) {
        MetsCouleurTitre(ongletCourantPrecedent, false);
        if (QWidget *bouton = bande->tabButton(ongletCourantPrecedent, QTabBar::RightSide)) {
            bouton->setProperty("selectionnay", false);
            Repolis(bouton);
        }
    }
    // Recorded before the signal, so that a receiver that changes the current tab again starts
    // from the right state.
    ongletCourantPrecedent = index;
    emit SignalOngletCourantChangay(index);
}

// The strip has already moved its tab; this makes the stack follow.
void DTabWidget::PriseOngletDeplacay(int depuis, int vers)
{
    // Taking out the current page makes the stack select another for a moment. Its signals are
    // held back so that this passing state is not announced, and the page is selected again below.
    QSignalBlocker const bloqueur(pages);
    QWidget *courante = pages->currentWidget();
    if (QWidget *page = pages->widget(depuis)) {
        pages->removeWidget(page);
        // `vers` counts places after the removal: moving A from 0 to 2 in A B C gives B C, then B
        // C A.
        pages->insertWidget(vers, page);
    }
    if (courante != nullptr)
        pages->setCurrentWidget(courante);
    if (ongletCourantPrecedent != -1)
        ongletCourantPrecedent = SuitDeplacement(ongletCourantPrecedent, depuis, vers);
    emit SignalOngletDeplacay(depuis, vers);
}

// Searches the strip for the button that sent the click and asks for its tab to be closed. The tab
// stays until RetireOnglet is called, and a button that is not found asks for nothing.
void DTabWidget::PriseBoutonFermeture()
{
    DTabBarInterne *bande = PreteBarreInterne();
    QObject const *source = sender();
    for (int i = 0; i < bande->count(); ++i)
        if (bande->tabButton(i, QTabBar::RightSide) == source) {
            emit SignalDemandeFermetureOnglet(i);
            return;
        }
}

void DTabWidget::PriseNouvelleFenetreOngletExistant()
{
    // Reports the current tab and page and moves nothing; the receiver decides what becomes of the
    // page.
    emit SignalOngletNouvelleFenetre(PreteBarreInterne()->currentIndex(), pages->currentWidget());
}

void DTabWidget::PriseDeplaceOngletVersBarreExterne(int index, QWidget *bandeCible, int position)
{
    DTabWidget *cible = nullptr;
    // Climbs from the widget dropped on to the nearest enclosing tab widget. Finding none, or
    // finding this one, ends the move with nothing changed.
    for (QWidget *w = bandeCible; w != nullptr && cible == nullptr; w = w->parentWidget())
        cible = qobject_cast<DTabWidget *>(w);
    DTabBarInterne *bande = PreteBarreInterne();
    if (cible == nullptr || cible == this || index < 0 || index >= bande->count())
        return;
    QWidget *page = pages->widget(index);
    DTabBarInterne::InfosOnglet infos;
    if (page == nullptr || !DTabBarInterne::DonneInfos(*bande, index, &infos))
        return;
    // Clamped here so that the calls below address the tab that InsereOnglet creates: position 7
    // in a target of 2 tabs gives 2.
    int const place = qBound(0, position, cible->DonneTotalOnglet());
    // The target builds its own labels and close button; title, icon and data are carried over
    // from the copy in `infos`.
    cible->InsereOnglet(page, place, QString(infos.titre));
    cible->MetsIconeOnglet(place, infos.icone);
    for (auto it = infos.donnees.cbegin(); it != infos.donnees.cend(); ++it)
        cible->MetsDataOnglet(place, it.value(), it.key());
    pages->removeWidget(page);
    // Same order as in RetireOnglet: the page and the tracked index are settled before removeTab
    // can emit currentChanged.
    ongletCourantPrecedent = SuitRetrait(ongletCourantPrecedent, index);
    bande->removeTab(index);
    cible->window()->activateWindow();
    // Sent once both widgets are up to date. `index` is the tab's former place here, `place` its
    // new one in the target.
    emit SignalOngletDeplacayVersBarreExterne(index, place, cible);
}
