#include "libguikit/galerie/Galerie.h"

#include <cstdio>

#include <QAction>
#include <QApplication>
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

#include "libguikit/core/DLabelElision.h"
#include "libguikit/core/ThemesQt.h"
#include "libguikit/style/DListView.h"
#include "libguikit/style/DStyleProxy.h"
#include "libguikit/views/DLineEdit.h"
#include "libguikit/views/DTabWidget.h"
#include "libguikit/views/DTreeView.h"

namespace galerie {

namespace {

QWidget *PageControles()
{
    auto *page = new QWidget();
    auto *grille = new QFormLayout(page);
    auto *defaut = new QPushButton(QStringLiteral("Bouton par défaut"));
    defaut->setDefault(true);
    grille->addRow(QStringLiteral("Boutons"), defaut);
    grille->addRow(QString(), new QPushButton(QStringLiteral("Bouton <b>gras</b>")));
    auto *monochrome = new QPushButton(QStringLiteral("Monochrome désactivé"));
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
    auto *menu = new QMenu(outil);
    menu->setProperty(DStyleProxy::DonneNomProprietePossedeRegleTexteRiche(), true);
    MapDeRegles regles;
    regles[eContexteNormal] = DStyleProxy::DonneReglesDeBase();
    regles[eContexteItemMenuSelectionne] = DStyleProxy::DonneReglesDeBase();
    menu->setProperty(DStyleProxy::DonneNomProprieteEnsembleReglesTexteRiche(), QVariant::fromValue(regles));
    menu->addAction(QStringLiteral("Texte <i>riche</i>\tCtrl+R"));
    outil->setMenu(menu);
    outil->setPopupMode(QToolButton::InstantPopup);
    grille->addRow(QStringLiteral("Outils"), outil);
    return page;
}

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
    colonne->addStretch();
    return page;
}

QStandardItemModel *ModeleExemple(QObject *parent, int rangees)
{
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
    arbre->setCurrentIndex(arbre->model()->index(1, 0));
    arbre->selectionModel()->select(arbre->model()->index(1, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    arbre->MetsRedimensionnementAvecResizeEvent(true);
    auto *vide = new DTreeView();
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
    liste->setCurrentIndex(modele->index(2, 0));
    return liste;
}

QWidget *PageOnglets()
{
    auto *onglets = new DTabWidget(nullptr, QStringLiteral("galerie"));
    onglets->MetsPeutGlisserDeposerOnglet(true);
    for (QString const &titre : {QStringLiteral("Lettre"), QStringLiteral("Rapport annuel"),
                                 QStringLiteral("<img src=x> reste du texte")})
        onglets->AjouteOnglet(new QLabel(QStringLiteral("Page « %1 »").arg(titre.toHtmlEscaped())), titre);
    onglets->MetsIndexCourant(1);
    return onglets;
}

QWidget *PageEtiquetteElision()
{
    auto *page = new QWidget();
    auto *colonne = new QVBoxLayout(page);
    auto *etiquette = new DLabelElision(QStringLiteral("Un texte <b>assez long</b> pour être coupé au bout de la ligne"));
    etiquette->PrendsModeElision(DLabelElision::ElisionFin);
    etiquette->setFixedWidth(180);
    colonne->addWidget(etiquette);
    colonne->addStretch();
    return page;
}

} // namespace

std::vector<Page> DonnePages()
{
    return {
        {QStringLiteral("Contrôles sous le style"), PageControles},
        {QStringLiteral("DLineEdit"), PageChampErreur},
        {QStringLiteral("DTreeView"), PageArbre},
        {QStringLiteral("DListView"), PageListe},
        {QStringLiteral("DTabWidget"), PageOnglets},
        {QStringLiteral("DLabelElision"), PageEtiquetteElision},
    };
}

void PrepareApplication()
{
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(13);
    QApplication::setFont(police);
    QApplication::setStyle(new DStyleProxy(QStyleFactory::create(QStringLiteral("Fusion"))));
    QFile feuille(QStringLiteral(":/Style/StyleGeneralGui.qss"));
    if (feuille.open(QIODevice::ReadOnly))
        qApp->setStyleSheet(ThemesQt::Instance()->AppliquerVariable(QString::fromUtf8(feuille.readAll())));
}

int VerifiePages(QString const &dossierImages)
{
    int echecs = 0;
    std::vector<Page> const pages = DonnePages();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        QWidget *widget = pages[i].construis();
        widget->resize(480, 360);
        widget->show();
        QCoreApplication::processEvents();
        QPixmap const image = widget->grab();
        // Of the page's size, and drawn: not a single colour.
        QImage const pixels = image.toImage();
        bool dessine = false;
        for (int y = 0; y < pixels.height() && !dessine; y += 2)
            for (int x = 0; x < pixels.width() && !dessine; x += 2)
                dessine = pixels.pixel(x, y) != pixels.pixel(0, 0);
        bool const bon = !image.isNull() && dessine && image.size() == widget->size() * image.devicePixelRatio();
        std::printf("%s %s (%dx%d)\n", bon ? "ok  " : "VIDE", pages[i].nom.toUtf8().constData(), image.width(),
                    image.height());
        if (!bon)
            ++echecs;
        if (!dossierImages.isEmpty())
            image.save(QStringLiteral("%1/page%2.png").arg(dossierImages).arg(i));
        delete widget;
    }
    return echecs;
}

} // namespace galerie
