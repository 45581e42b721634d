/*
 * Builds sample pages of the toolkit's widgets and checks that they draw. Each builder returns a
 * new widget without a parent, filled with fixed sample content; DonnePages pairs the builders
 * with their titles and appends the lists of DonnePagesPanneaux and DonnePagesChercherFiltrer.
 * Nothing is built until a page's construis is called. PrepareApplication sets the font, style and
 * style sheet for the whole application, so it comes before the pages are built. VerifiePages then
 * builds, shows, grabs and deletes the pages in turn.
 */
#include "libguikit/galerie/Galerie.h"

#include <cstdio>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QToolButton>
#include <QVBoxLayout>

#include "libguikit/core/DChampRecherche.h"
#include "libguikit/core/DCheckBox.h"
#include "libguikit/core/DComboBox.h"
#include "libguikit/core/DComboBoxAvecDLabelElision.h"
#include "libguikit/core/DComboJetonable.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libguikit/core/DLabelElision.h"
#include "libguikit/core/DLineEditRaccourci.h"
#include "libguikit/core/DRadioButton.h"
#include "libguikit/core/DSlider.h"
#include "libguikit/core/DSpinBox.h"
#include "libguikit/core/DToolButtonRiche.h"
#include "libguikit/core/ThemesQt.h"
#include "libguikit/style/DListView.h"
#include "libguikit/style/DStyleProxy.h"
#include "libguikit/views/DLineEdit.h"
#include "libguikit/views/DTabWidget.h"
#include "libguikit/views/DTreeView.h"

namespace galerie {

namespace {

// Plain Qt widgets, so that the page shows what the application style alone makes of them. The
// form layout gives them the page as parent, and deleting the page deletes them too.
QWidget *PageControles()
{
    auto *page = new QWidget();
    auto *grille = new QFormLayout(page);
    auto *defaut = new QPushButton(QStringLiteral("Bouton par défaut"));
    defaut->setDefault(true);
    grille->addRow(QStringLiteral("Boutons"), defaut);
    grille->addRow(QString(), new QPushButton(QStringLiteral("Bouton <b>gras</b>")));
    auto *monochrome = new QPushButton(QStringLiteral("Monochrome désactivé"));
    // The property's name comes from DStyleProxy, so the page and the style cannot disagree on its
    // spelling.
    monochrome->setProperty(DStyleProxy::DonneNomAttributPourStyleMonochrome(), true);
    monochrome->setEnabled(false);
    grille->addRow(QString(), monochrome);
    auto *combo = new QComboBox();
    combo->addItems({QStringLiteral("Premier"), QStringLiteral("Second")});
    grille->addRow(QStringLiteral("Liste"), combo);
    grille->addRow(QStringLiteral("Cases"), new QCheckBox(QStringLiteral("Case à cocher")));
    grille->addRow(QString(), new QRadioButton(QStringLiteral("Bouton radio")));
    auto *outil = new QToolButton();
    outil->setText(QStringLiteral("Menu"));
    outil->setAutoRaise(true);
    // The button is the menu's parent because setMenu does not take ownership.
    auto *menu = new QMenu(outil);
    menu->setProperty(DStyleProxy::DonneNomProprietePossedeRegleTexteRiche(), true);
    // The normal and the selected menu item both get the base rules, under a key of their own.
    MapDeRegles regles;
    regles[eContexteNormal] = DStyleProxy::DonneReglesDeBase();
    regles[eContexteItemMenuSelectionne] = DStyleProxy::DonneReglesDeBase();
    // The QVariant holds a copy of the map: the rules must be complete by now, as a later change
    // to regles would not reach the menu.
    menu->setProperty(DStyleProxy::DonneNomProprieteEnsembleReglesTexteRiche(), QVariant::fromValue(regles));
    // The tab splits the text, and a menu shows what follows it in the shortcut column. It is only
    // text: no Ctrl+R shortcut is registered.
    menu->addAction(QStringLiteral("Texte <i>riche</i>\tCtrl+R"));
    outil->setMenu(menu);
    outil->setPopupMode(QToolButton::InstantPopup);
    grille->addRow(QStringLiteral("Outils"), outil);
    return page;
}

// The same field twice, without and with the error state, so that the two looks can be compared.
QWidget *PageChampErreur()
{
    auto *page = new QWidget();
    auto *colonne = new QVBoxLayout(page);
    auto *normal = new DLineEdit();
    normal->setText(QStringLiteral("Valeur correcte"));
    auto *erreur = new DLineEdit();
    erreur->setText(QStringLiteral("Valeur fautive"));
    erreur->MetsErreur(true);
    colonne->addWidget(normal);
    colonne->addWidget(erreur);
    // The stretch takes the spare height; without it the layout would spread the fields over the
    // page.
    colonne->addStretch();
    return page;
}

// A model of two columns that belongs to the given parent, since a view's setModel does not take
// ownership. Categories alternate: i = 0 gives "mot 1", "nom" and i = 1 gives "mot 2", "verbe".
// With rangees at 0 the model still has its columns and headers.
QStandardItemModel *ModeleExemple(QObject *parent, int rangees)
{
    // Starts with no row because appendRow adds them; a model created with rangees rows would show
    // that many blank ones first.
    auto *modele = new QStandardItemModel(0, 2, parent);
    modele->setHorizontalHeaderLabels({QStringLiteral("Mot"), QStringLiteral("Catégorie")});
    for (int i = 0; i < rangees; ++i)
        modele->appendRow({new QStandardItem(QStringLiteral("mot %1").arg(i + 1)),
                           new QStandardItem(i % 2 == 0 ? QStringLiteral("nom") : QStringLiteral("verbe"))});
    return modele;
}

QWidget *PageArbre()
{
    auto *page = new QWidget();
    auto *colonne = new QVBoxLayout(page);
    auto *arbre = new DTreeView();
    arbre->setModel(ModeleExemple(arbre, 6));
    // Row 1 is the second one, "mot 2". This comes after setModel, which gives the view a new
    // selection model and so drops an earlier current index or selection.
    arbre->setCurrentIndex(arbre->model()->index(1, 0));
    // The Rows flag widens the selection from the single cell to both columns.
    arbre->selectionModel()->select(arbre->model()->index(1, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    arbre->MetsRedimensionnementAvecResizeEvent(true);
    auto *vide = new DTreeView();
    // No rows at all: the case that the message below is for.
    vide->setModel(ModeleExemple(vide, 0));
    vide->AfficheMessageSiVide(QStringLiteral("Aucun mot dans cette liste."));
    colonne->addWidget(arbre);
    colonne->addWidget(vide);
    return page;
}

QWidget *PageListe()
{
    auto *liste = new DListView();
    auto *modele = ModeleExemple(liste, 5);
    liste->setModel(modele);
    // Counted from 0, so this is "mot 3" of the five rows.
    liste->setCurrentIndex(modele->index(2, 0));
    return liste;
}

QWidget *PageOnglets()
{
    auto *onglets = new DTabWidget(nullptr, QStringLiteral("galerie"));
    onglets->MetsPeutGlisserDeposerOnglet(true);
    // The third title holds an image tag followed by text. The tab receives it as it is, while the
    // label inside the page receives it escaped and so shows the tag as characters; a QLabel would
    // otherwise read it as rich text.
    for (QString const &titre : {QStringLiteral("Lettre"), QStringLiteral("Rapport annuel"),
                                 QStringLiteral("<img src=x> reste du texte")})
        onglets->AjouteOnglet(new QLabel(QStringLiteral("Page « %1 »").arg(titre.toHtmlEscaped())), titre);
    // The second tab, "Rapport annuel"; set once the tabs exist.
    onglets->MetsIndexCourant(1);
    return onglets;
}

QWidget *PageEtiquetteElision()
{
    auto *page = new QWidget();
    auto *colonne = new QVBoxLayout(page);
    auto *etiquette = new DLabelElision(QStringLiteral("Un texte <b>assez long</b> pour être coupé au bout de la ligne"));
    etiquette->PrendsModeElision(DLabelElision::ElisionFin);
    // Narrower than the sentence, so that the elision has something to cut.
    etiquette->setFixedWidth(180);
    colonne->addWidget(etiquette);
    colonne->addStretch();
    return page;
}

// A page of widgets one under the other, each with its caption.
QWidget *PageEnColonne(std::vector<std::pair<QString, QWidget *>> const &widgets)
{
    // Rows follow the order of the vector. addRow gives the widgets this page as parent, so the
    // callers hand over bare pointers and have nothing to delete.
    auto *page = new QWidget();
    auto *grille = new QFormLayout(page);
    for (auto const &[legende, widget] : widgets)
        grille->addRow(legende, widget);
    return page;
}

QWidget *PageCombos()
{
    auto *combo = new DComboBox();
    combo->addItems({QStringLiteral("(caché)"), QStringLiteral("Français"), QStringLiteral("Anglais")});
    // The separator takes an index of its own: the three entries above are 0 to 2, the separator
    // is 3 and "Autre langue" becomes 4.
    combo->insertSeparator(3);
    combo->addItem(QStringLiteral("Autre langue"));
    combo->CachePremierElement();
    combo->setCurrentIndex(1);
    auto *sansDeco = new DComboSansDeco();
    sansDeco->addItems({QStringLiteral("Tous les mots"), QStringLiteral("Mots rares")});
    return PageEnColonne({{QStringLiteral("DComboBox"), combo}, {QStringLiteral("DComboSansDeco"), sansDeco}});
}

QWidget *PageComboRiche()
{
    auto *combo = new DComboBoxAvecDLabelElision();
    // Both entries carry the syllabe_sec tag, which is not an HTML one; the second also has an
    // ordinary i tag, to show the two kinds side by side.
    combo->addItems({QStringLiteral("chan<syllabe_sec>ter</syllabe_sec>"),
                     QStringLiteral("par<syllabe_sec>ler</syllabe_sec> <i>tel quel</i>")});
    return PageEnColonne({{QStringLiteral("Syllabes"), combo}});
}

QWidget *PageChampRecherche()
{
    auto *vide = new DChampRecherche();
    vide->MetsTitreGroupeAction(QStringLiteral("Chercher"));
    vide->AjouteModeRecherche(1, UniChaine(u"Mot exact"), UniChaine(u"Mot exact"));
    vide->AjouteModeRecherche(2, UniChaine(u"Début du mot"), UniChaine(u"Début du mot"));
    // 2 is the number given to "Début du mot" in the call above.
    vide->MetsModeActif(2);
    auto *rempli = new DChampRecherche();
    // Fills the edit line only; no entry is added to the list.
    rempli->setEditText(QStringLiteral("maison"));
    return PageEnColonne({{QStringLiteral("Vide"), vide}, {QStringLiteral("Avec texte"), rempli}});
}

QWidget *PageComboJetonable()
{
    // Both fields are built with the same arguments. They differ in what follows: the first
    // receives a token's texts, the second only a placeholder.
    auto *combo = new DComboJetonable(nullptr, true, UniChaine(u":/Images/iconeLoupe16.svg"), UniChaine(),
                                      UniChaine(u":/Images/fermer.svg"), UniChaine());
    combo->PrendsTexteJeton(UniChaine(u"maison"), UniChaine(u"Nom féminin"));
    auto *vide = new DComboJetonable(nullptr, true, UniChaine(u":/Images/iconeLoupe16.svg"), UniChaine(),
                                     UniChaine(u":/Images/fermer.svg"), UniChaine());
    vide->PrendsTextePlaceHolder(UniChaine(u"Mot à chercher"));
    return PageEnColonne({{QStringLiteral("Jeton"), combo}, {QStringLiteral("Vide"), vide}});
}

QWidget *PageCasesEtRadios()
{
    // Created without a parent because the radio buttons need the group before the page exists.
    // Once PageEnColonne has returned, the page becomes its parent and deletes it.
    auto *groupe = new QButtonGroup();
    auto *page = PageEnColonne({
        {QStringLiteral("DCheckBox"), new DCheckBox(QStringLiteral("Corriger les <b>majuscules</b>"), nullptr, true)},
        {QString(), new DCheckBox(QString())},
        {QStringLiteral("DRadioButton"), new DRadioButton(QStringLiteral("Français <i>(Canada)</i>"), nullptr, true, groupe)},
        {QString(), new DRadioButton(QStringLiteral("Français (France)"), nullptr, false, groupe)},
    });
    groupe->setParent(page);
    // Relies on the radio buttons having joined the group as they were built, because value(0) of
    // an empty list is a null pointer. Braced lists are evaluated from left to right, so the first
    // button is "Français (Canada)".
    groupe->buttons().value(0)->setChecked(true);
    return page;
}

QWidget *PageBoutonsExclusifs()
{
    std::vector<DControleBoutonsExclusifs::InfosBouton> infos(3);
    QColor const accent = ThemesQt::Instance()->DonneCouleur(QStringLiteral("couleurAccentDictionnaires"));
    UniChaine const textes[] = {UniChaine(u"Définitions"), UniChaine(u"Exemples"), UniChaine(u"Synonymes")};
    // The identifier is the position: "Définitions" 0, "Exemples" 1, "Synonymes" 2. The vector's
    // size, the number of texts and this bound must change together.
    for (int i = 0; i < 3; ++i) {
        infos[static_cast<std::size_t>(i)].etiquette = textes[i];
        infos[static_cast<std::size_t>(i)].identifiant = i;
        infos[static_cast<std::size_t>(i)].barreEnBas = true;
        infos[static_cast<std::size_t>(i)].couleurBarre = accent;
    }
    infos[0].separateurApres = true;
    return PageEnColonne({{QStringLiteral("Vues"), new DControleBoutonsExclusifs(infos, 1, QApplication::font())}});
}

QWidget *PageSpinBox()
{
    auto *spin = new DSpinBox();
    // The range goes first because a spin box clamps a value to the range in force: one above the
    // default maximum would be cut down if it were set earlier.
    spin->setRange(0, 100);
    spin->setValue(12);
    return PageEnColonne({{QStringLiteral("Valeur"), spin}});
}

QWidget *PageRaccourci()
{
    auto *raccourci = new DLineEditRaccourci();
    raccourci->setText(QStringLiteral("Ctrl+Shift+F5"));
    return PageEnColonne({{QStringLiteral("Raccourci"), raccourci}});
}

QWidget *PageOutilRiche()
{
    auto *outil = new DToolButtonRiche();
    outil->setHtml(QStringLiteral("<b>A</b><sup>2</sup>"));
    outil->setAutoRaise(true);
    // Must precede setChecked, which a button ignores as long as it is not checkable.
    outil->setCheckable(true);
    outil->setChecked(true);
    return PageEnColonne({{QStringLiteral("Exposant"), outil}});
}

QWidget *PageCurseur()
{
    auto *curseur = new DSlider(Qt::Horizontal);
    // 0 to 2 makes three positions, one for each of the three texts below; the 3 passed with them
    // is their number, so a change of range concerns all of these.
    curseur->setRange(0, 2);
    curseur->MetsTooltips({UniChaine(u"Peu d'alertes"), UniChaine(u"Alertes usuelles"),
                           UniChaine(u"Toutes les alertes")},
                          3);
    return PageEnColonne({{QStringLiteral("Niveau"), curseur}});
}

} // namespace

// The order matters to VerifiePages, which numbers the saved images by position from 0: the
// sixteen pages here are 0 to 15, the ten of DonnePagesPanneaux 16 to 25 and the eight of
// DonnePagesChercherFiltrer 26 to 33. A page inserted earlier shifts the numbers after it.
std::vector<Page> DonnePages()
{
    std::vector<Page> pages{
        {QStringLiteral("Contrôles sous le style"), PageControles},
        {QStringLiteral("DLineEdit"), PageChampErreur},
        {QStringLiteral("DTreeView"), PageArbre},
        {QStringLiteral("DListView"), PageListe},
        {QStringLiteral("DTabWidget"), PageOnglets},
        {QStringLiteral("DLabelElision"), PageEtiquetteElision},
        {QStringLiteral("DComboBox et DComboSansDeco"), PageCombos},
        {QStringLiteral("DComboBoxAvecDLabelElision"), PageComboRiche},
        {QStringLiteral("DChampRecherche"), PageChampRecherche},
        {QStringLiteral("DComboJetonable"), PageComboJetonable},
        {QStringLiteral("DCheckBox et DRadioButton"), PageCasesEtRadios},
        {QStringLiteral("DControleBoutonsExclusifs"), PageBoutonsExclusifs},
        {QStringLiteral("DSpinBox"), PageSpinBox},
        {QStringLiteral("DLineEditRaccourci"), PageRaccourci},
        {QStringLiteral("DToolButtonRiche"), PageOutilRiche},
        {QStringLiteral("DSlider"), PageCurseur},
    };
    // Panels, zoom and layouts.
    for (Page &page : DonnePagesPanneaux())
        pages.push_back(std::move(page));
    // The returned vector lives until the loop ends, so its pages can be moved out instead of
    // copied.
    for (Page &page : DonnePagesChercherFiltrer())
        pages.push_back(std::move(page));
    return pages;
}

// Needs an existing QApplication, since the style sheet is set on qApp.
void PrepareApplication()
{
    QFont police(QStringLiteral("DejaVu Sans"));
    // A size in pixels, not points, does not vary with the screen's resolution, which keeps the
    // text the same size in the images.
    police.setPixelSize(13);
    QApplication::setFont(police);
    // The application takes ownership of the style.
    QApplication::setStyle(new DStyleProxy(QStyleFactory::create(QStringLiteral("Fusion"))));
    QFile feuille(QStringLiteral(":/Style/StyleGeneralGui.qss"));
    // ThemesQt transforms the sheet's text before Qt parses it. If the resource cannot be opened,
    // the application simply goes on with the style and font alone.
    if (feuille.open(QIODevice::ReadOnly))
        qApp->setStyleSheet(ThemesQt::Instance()->AppliquerVariable(QString::fromUtf8(feuille.readAll())));
}

int VerifiePages(QString const &dossierImages)
{
    int echecs = 0;
    std::vector<Page> const pages = DonnePages();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        QWidget *widget = pages[i].construis();
        // Only a request: a widget's minimum or maximum size can hold it to another one. That is
        // why the image is compared below with the widget's actual size and not with 480 by 360.
        widget->resize(480, 360);
        widget->show();
        // No event loop runs between the pages, so the events queued by show, layout and painting
        // are handled here before the grab.
        QCoreApplication::processEvents();
        QPixmap const image = widget->grab();
        // Of the page's size, and drawn: not a single colour.
        QImage const pixels = image.toImage();
        // Samples every second pixel in both directions and stops at the first that differs from
        // the top left one. A plain 480 by 360 image costs 240 x 180 = 43200 comparisons. A null
        // image has no rows, so dessine stays false.
        bool dessine = false;
        for (int y = 0; y < pixels.height() && !dessine; y += 2)
            for (int x = 0; x < pixels.width() && !dessine; x += 2)
                dessine = pixels.pixel(x, y) != pixels.pixel(0, 0);
        // The image counts device pixels and the widget logical ones: at a ratio of 2, a widget of
        // 480 by 360 must give an image of 960 by 720.
        bool const bon = !image.isNull() && dessine && image.size() == widget->size() * image.devicePixelRatio();
        std::printf("%s %s (%dx%d)\n", bon ? "ok  " : "VIDE", pages[i].nom.toUtf8().constData(), image.width(),
                    image.height());
        if (!bon)
            ++echecs;
        // The folder must already exist, because saving an image does not create it.
        if (!dossierImages.isEmpty())
            image.save(QStringLiteral("%1/page%2.png").arg(dossierImages).arg(i));
        // The page has no parent, so it is deleted here, before the next one is built.
        delete widget;
    }
    return echecs;
}

} // namespace galerie
