// The gallery's pages of the panels, zoom and layouts: group boxes, the proxy
// settings panel, the zoom panel and button, a grid of thumbnails, switches, a
// collapsed mini splitter, a menu of rows, elided and clickable labels, the
// click-rule views and a breadcrumb trail.

#include <QLabel>
#include <QListWidget>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include "libguikit/core/DBoutonZoom.h"
#include "libguikit/core/DCheckBox.h"
#include "libguikit/core/DComboBox.h"
#include "libguikit/core/DFilAriane.h"
#include "libguikit/core/DFlowLayout.h"
#include "libguikit/core/DFrameProxy.h"
#include "libguikit/core/DGlissoirZoom.h"
#include "libguikit/core/DGroupBox.h"
#include "libguikit/core/DLabelClickable.h"
#include "libguikit/core/DMenuAction.h"
#include "libguikit/core/DMiniSplitter.h"
#include "libguikit/core/DToggleButton.h"
#include "libguikit/core/ElidedLabel.h"
#include "libguikit/galerie/Galerie.h"

namespace galerie {

namespace {

// Two boxes, a plain one and a checkable one with markup in its title.
QWidget *PageGroupes()
{
    auto *page = new QWidget();
    auto *colonne = new QVBoxLayout(page);
    auto *simple = new DGroupBox(QStringLiteral("Correction"), false);
    auto *contenuSimple = new QVBoxLayout();
    contenuSimple->addWidget(new DCheckBox(QStringLiteral("Corriger les majuscules")));
    simple->MetsLayout(contenuSimple);
    auto *cochable = new DGroupBox(QStringLiteral("Mode <b>expert</b>"), true, nullptr, true);
    auto *contenuCochable = new QVBoxLayout();
    contenuCochable->addWidget(new QLabel(QStringLiteral("Réglages avancés")));
    cochable->MetsLayout(contenuCochable);
    // Unchecked once its content is in place, so that the page shows how a box with content looks
    // when it is off.
    cochable->MetsCochay(false);
    colonne->addWidget(simple);
    colonne->addWidget(cochable);
    colonne->addStretch();
    return page;
}

// The values the gallery's proxy panel edits, for the life of the program.
struct ReglagesProxyGalerie {
    // Sample values the panel starts from. DFrameProxy receives the addresses of these three
    // fields, not copies.
    eTypeDetectionProxy type = eDetectionProxyHttp;
    int port = 3128;
    UniChaine adresse = UniChaine(u"proxy.exemple.org");
};

QWidget *PageProxy()
{
    // Static because the panel keeps working with these addresses after the function has returned;
    // a local variable would be gone by then. Building the page again finds the same values.
    static ReglagesProxyGalerie reglages;
    auto *page = new QWidget();
    // The result is not kept: the layout installs itself on the page, which owns it. It is in
    // place before the panel is built with that page as its parent.
    new QVBoxLayout(page);
    // No target name is set in the gallery: no credential is read or written.
    new DFrameProxy(DFrameProxy::ReglagesProxy(&reglages.type, &reglages.port, &reglages.adresse), page, true);
    return page;
}

QWidget *PageZoom()
{
    auto *page = new QWidget();
    auto *colonne = new QVBoxLayout(page);
    auto *panneau = new DGlissoirZoom(nullptr, 53);
    auto *apercu = new QLabel(QStringLiteral("Aperçu du texte"));
    // The label is the connection's context object: when it is destroyed the connection ends, so
    // the captured pointer is not used after that.
    QObject::connect(panneau, &DGlissoirZoom::SignalValeurChangee, apercu, [apercu](double taille) {
        QFont police = apercu->font();
        // Pixel sizes are whole numbers and the cast drops the fraction: 16.7 gives 16.
        police.setPixelSize(static_cast<int>(taille));
        apercu->setFont(police);
    });
    // Comes after the connection, so that the preview starts at the panel's current value; sent
    // earlier, the signal would not reach the label.
    panneau->ForceEnvoiSignal();
    colonne->addWidget(new DBoutonZoom(nullptr, 16, 33));
    colonne->addWidget(panneau);
    colonne->addWidget(apercu);
    colonne->addStretch();
    return page;
}

// Twelve numbered boxes of one size, so that the way they are laid out is easy to follow.
QWidget *PageVignettes()
{
    auto *page = new QWidget();
    auto *grille = new DFlowLayout(page, true, 8, 10, 10);
    for (int i = 0; i < 12; ++i) {
        auto *vignette = new QLabel(QStringLiteral("%1").arg(i + 1));
        vignette->setAlignment(Qt::AlignCenter);
        vignette->setFrameShape(QFrame::Box);
        // With the 480 pixels of width that VerifiePages asks for, five boxes would need 500: a
        // row holds at most four, and the twelve take at least three rows.
        vignette->setFixedSize(100, 70);
        grille->addWidget(vignette);
    }
    return page;
}

// Four switches: off, on, on with the two sizes exchanged (8 and 10 instead of 10 and 8), and
// disabled.
QWidget *PageInterrupteurs()
{
    auto *page = new QWidget();
    auto *colonne = new QVBoxLayout(page);
    auto *dedans = new DToggleButton(10, 8);
    auto *coche = new DToggleButton(10, 8);
    coche->setChecked(true);
    auto *debordant = new DToggleButton(8, 10);
    debordant->setChecked(true);
    auto *desactive = new DToggleButton(10, 8);
    desactive->setEnabled(false);
    for (QWidget *w : {static_cast<QWidget *>(dedans), static_cast<QWidget *>(coche),
                       static_cast<QWidget *>(debordant), static_cast<QWidget *>(desactive)})
        colonne->addWidget(w);
    colonne->addStretch();
    return page;
}

QWidget *PageSeparateur()
{
    auto *separateur = new DMiniSplitter();
    separateur->addWidget(new QLabel(QStringLiteral("Volet replié")));
    separateur->addWidget(new QLabel(QStringLiteral("Volet principal")));
    separateur->MetsAffichePoignee(true);
    separateur->setChildrenCollapsible(true);
    // The sizes follow the order in which the panes were added, so they are set after them. 0
    // folds the first pane away; 400 is the share of the second, which the splitter adapts to its
    // real width.
    separateur->setSizes({0, 400});
    // setSizes does not emit splitterMoved, which only a moved handle does, so the handle's
    // display is brought up to date by an explicit call.
    separateur->RafraichisAffichagePoignee();
    return separateur;
}

QWidget *PageMenuRangees()
{
    auto *page = new QWidget();
    auto *colonne = new QVBoxLayout(page);
    // The page is given as parent since the menu is not placed in the layout.
    auto *menu = new DMenuAction(page);
    auto *langue = new DComboBox();
    langue->addItems({QStringLiteral("Français"), QStringLiteral("Anglais")});
    menu->AjouteWidget(new QLabel(QStringLiteral("Langue")), langue);
    menu->AjouteSeparateur();
    menu->AjouteWidget(new QLabel(QStringLiteral("Filtre")), new DCheckBox(QStringLiteral("Mots rares")));
    auto *bouton = new QToolButton();
    bouton->setText(QStringLiteral("Filtres"));
    // The menu opens only on a click, so the image of this page shows just the button. The
    // button's bottom left corner is converted from its own coordinates to the screen's, which
    // puts the menu right under it.
    QObject::connect(bouton, &QToolButton::clicked, menu,
                     [menu, bouton] { menu->OuvrirMenuALaPosition(bouton->mapToGlobal(bouton->rect().bottomLeft())); });
    colonne->addWidget(bouton);
    colonne->addStretch();
    return page;
}

QWidget *PageEtiquettes()
{
    auto *page = new QWidget();
    auto *colonne = new QVBoxLayout(page);
    auto *elidee = new ElidedLabel(QStringLiteral(
        "Un texte assez long pour tenir sur plusieurs lignes, coupé par une ellipse au bout de la dernière ligne."));
    // The width limits the line and the height the number of lines; together they force the
    // ellipsis.
    elidee->setFixedSize(220, 40);
    auto *lien = new DLabelClickable(QStringLiteral("Étiquette cliquable"));
    auto *coupee = new DLabelElisionClickable(QStringLiteral("Étiquette cliquable coupée au bout de la ligne"));
    // Narrower than the text, so that this label is cut whereas the one above shows whole.
    coupee->setFixedWidth(160);
    colonne->addWidget(elidee);
    colonne->addWidget(lien);
    colonne->addWidget(coupee);
    colonne->addStretch();
    return page;
}

QWidget *PageVuesClics()
{
    auto *page = new QWidget();
    auto *colonne = new QVBoxLayout(page);
    auto *liste = new DListViewClique();
    liste->addItems({QStringLiteral("maison"), QStringLiteral("jardin"), QStringLiteral("rivière")});
    auto *table = new DTableView();
    auto *modele = new QStandardItemModel(2, 2, table);
    for (int r = 0; r < 2; ++r) {
        auto *coche = new QStandardItem(QStringLiteral("Actif"));
        // Lets the user toggle the box; the state set next is what makes the view draw it. Row 0
        // starts checked and row 1 unchecked, so both looks are on the page.
        coche->setCheckable(true);
        coche->setCheckState(r == 0 ? Qt::Checked : Qt::Unchecked);
        modele->setItem(r, 0, coche);
        modele->setItem(r, 1, new QStandardItem(QStringLiteral("Dictionnaire %1").arg(r + 1)));
    }
    table->setModel(modele);
    colonne->addWidget(liste);
    colonne->addWidget(table);
    return page;
}

QWidget *PageFilAriane()
{
    auto *fil = new DFilAriane();
    // This array and the next are read with the same index: "Bienvenue" is eActif, "Langues"
    // eFait, "Style" eEnCours and "Terminé" eAFaire. A new step needs an entry in both and a
    // higher loop bound.
    char16_t const *const etapes[] = {u"Bienvenue", u"Langues", u"Style", u"Terminé"};
    ElementFilAriane::eEtat const etats[] = {ElementFilAriane::eActif, ElementFilAriane::eFait,
                                             ElementFilAriane::eEnCours, ElementFilAriane::eAFaire};
    for (int i = 0; i < 4; ++i) {
        // The element is created first, then fetched by the same number to be filled; the trail
        // lends the pointer, and the page does not delete it.
        fil->CreeUnElement(i);
        ElementFilAriane *element = fil->PreteUnElement(i);
        element->PrendChaine(QString::fromUtf16(etapes[i]));
        element->MetsTailleIcone(QSize(20, 20));
        element->MetsEtat(etats[i]);
    }
    return fil;
}

} // namespace

// The functions are only stored here, not called. The order given is the one the pages keep in
// DonnePages.
std::vector<Page> DonnePagesPanneaux()
{
    return {
        {QStringLiteral("DGroupBox"), PageGroupes},
        {QStringLiteral("DFrameProxy"), PageProxy},
        {QStringLiteral("DGlissoirZoom et DBoutonZoom"), PageZoom},
        {QStringLiteral("DFlowLayout"), PageVignettes},
        {QStringLiteral("DToggleButton"), PageInterrupteurs},
        {QStringLiteral("DMiniSplitter"), PageSeparateur},
        {QStringLiteral("DMenuAction"), PageMenuRangees},
        {QStringLiteral("ElidedLabel et étiquettes cliquables"), PageEtiquettes},
        {QStringLiteral("DListViewClique et DTableView"), PageVuesClics},
        {QStringLiteral("DFilAriane"), PageFilAriane},
    };
}

} // namespace galerie
