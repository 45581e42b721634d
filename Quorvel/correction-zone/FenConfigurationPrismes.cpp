/*
 * Provides a small window around a list widget it is given, and the delegate that draws and
 * toggles that list's rows. The window keeps its geometry in the preferences under one key prefix,
 * and closing it goes through Ferme, which saves it. The delegate reads the node each row holds,
 * paints a check box and a name from it, and on a mouse release asks the zone to switch the
 * favourite. It never changes the node itself, so the next painting shows whatever the zone has
 * made of it.
 */
#include "Quorvel/correction-zone/FenConfigurationPrismes.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/correction-zone/EntreePrisme.h"
#include "Quorvel/correction-zone/IServicesZoneTexte.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/desktop/RoutinesFenetre.h"
#include "libparlance/prisms/Filtre.h"

namespace {

// Prefix of all this window's keys, its final slash included: the position is read from and saved
// to this text followed by "X" and "Y".
QString const kCle = QStringLiteral("fenetres_DPI/ConfigurationPrismes/");

int LisEntier(QString const &nom, int defaut)
{
    bool ok = false;
    // The ok flag tells a stored 0, which is kept, from a value that is not a number, which gives
    // the default.
    int const valeur = PrefsQt::Instance()->DonneValeur(0, UniChaine(kCle + nom), QVariant(defaut)).toInt(&ok);
    return ok ? valeur : defaut;
}

} // namespace

FenConfigurationPrismes::FenConfigurationPrismes(ContextePerso *contexte, QWidget *parent, QWidget *liste)
    : FenModuleQt(contexte)
{
    // The one-argument setParent would reset the window flags; this form passes the current ones
    // on.
    if (parent != nullptr)
        setParent(parent, windowFlags());
    setFont(QApplication::font());
    AjusteTailleMinimaleSelonPolice(this);
    // Replaces all the flags set so far. Qt hides a visible window when its flags change, so this
    // belongs before any show().
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint);
    auto *centre = new QWidget(this);
    setCentralWidget(centre);
    auto *disposition = new QVBoxLayout(centre);
    RoutinesGeneralesQt::EnleveMargesDuLayout(disposition);
    disposition->setContentsMargins(30, 10, 10, 10);
    auto *legende = new QLabel(QString(UniChaine(TraduisTexteQuorvel("Afficher ces éléments :"))), centre);
    legende->setObjectName(QStringLiteral("LegendeConfigurationPrismes"));
    legende->setStyleSheet(QStringLiteral("QLabel { color: gray; font-weight: bold; }"));
    disposition->addWidget(legende);
    auto *ligne = new QHBoxLayout();
    RoutinesGeneralesQt::EnleveMargesDuLayout(ligne);
    ligne->setContentsMargins(10, 5, 0, 0);
    if (liste != nullptr)
        ligne->addWidget(liste);
    // Attaching the row to the outer layout makes the list a child of centre: it is destroyed with
    // this window unless it is given another parent first.
    disposition->addLayout(ligne);
    setMinimumHeight(220);
}

FenConfigurationPrismes::~FenConfigurationPrismes()
{
    // Runs while the object is being destroyed: a virtual call made on it from there reaches this
    // class's version at most, not that of a derived class.
    if (Appli *appli = Appli::Instance())
        appli->TraiteFermetureFenModule(this);
}

void FenConfigurationPrismes::Affiche()
{
    RetablisFenetre(false);
    // Comes just before show(), so the contents decide the size on screen, whatever size the
    // window had, with the minimum height of 220 still holding.
    adjustSize();
    show();
    RoutinesFenetre::MetsFenetreEnAvantPlanEtActive(this, true);
}

bool FenConfigurationPrismes::Ferme(bool)
{
    SauvegardeFenetre();
    return true;
}

void FenConfigurationPrismes::closeEvent(QCloseEvent *evenement)
{
    Ferme(false);
    evenement->accept();
}

GeometrieFenetre FenConfigurationPrismes::DonneClesGeometrie(bool, bool)
{
    GeometrieFenetre g;
    // Same values as the defaults in DonnePositionSauvegardee, so both give (-1, 0) when nothing
    // is stored. The structure gets keys for size, zoom and maximised state only; the position
    // goes through the two methods below.
    g.x = -1;
    g.y = 0;
    g.largeur = 200;
    g.hauteur = 260;
    g.maximisee = false;
    g.zoom = 1;
    g.cleLargeur = kCle + QStringLiteral("W");
    g.cleHauteur = kCle + QStringLiteral("H");
    g.cleZoom = kCle + QStringLiteral("Z");
    g.cleMaximisee = kCle + QStringLiteral("max");
    return g;
}

QPoint FenConfigurationPrismes::DonnePositionSauvegardee()
{
    return QPoint(LisEntier(QStringLiteral("X"), -1), LisEntier(QStringLiteral("Y"), 0));
}

void FenConfigurationPrismes::SauvegardePosition(QPoint position)
{
    PrefsQt::Instance()->MetsValeur(0, UniChaine(kCle + QStringLiteral("X")), position.x());
    PrefsQt::Instance()->MetsValeur(0, UniChaine(kCle + QStringLiteral("Y")), position.y());
}

// ---- TablePrismesDeleguay ----

TablePrismesDeleguay::TablePrismesDeleguay(IServicesZoneTexte *zone, QObject *parent)
    : QStyledItemDelegate(parent), proprietaire(zone)
{
}

TablePrismesDeleguay::~TablePrismesDeleguay() = default;

void TablePrismesDeleguay::PriseZoom(double facteur)
{
    // Only the upper bound is applied here: 2.0 becomes 1.38, while 0 or a negative factor is
    // stored as it is and sizeHint counts it as 1. The signal then tells the views that the row
    // sizes have changed.
    facteurZoom = std::min(facteur, kZoomMax);
    emit sizeHintChanged(QModelIndex());
}

QString TablePrismesDeleguay::TexteLigne(QString const &nom, QFontMetrics const &metriques, int largeur)
{
    return metriques.elidedText(nom, Qt::ElideRight, std::max(largeur, 0));
}

QSize TablePrismesDeleguay::sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const
{
    QSize const base = QStyledItemDelegate::sizeHint(option, index);
    // A factor of 0 or below would make rows nobody can click.
    double const zoom = facteurZoom > 0 ? facteurZoom : 1.0;
    // Adding 0.5 rounds to the nearest pixel: a base height of 20 at zoom 1.38 gives 27.6, so 28.
    // The width is not scaled.
    return QSize(base.width(), std::max(1, static_cast<int>(base.height() * zoom + 0.5)));
}

void TablePrismesDeleguay::paint(QPainter *peintre, QStyleOptionViewItem const &option, QModelIndex const &index) const
{
    peintre->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Null when the role holds no node; the row then shows an unticked box and no name.
    auto *entree = index.data(Qt::UserRole + 1).value<EntreePrisme *>();
    peintre->save();
    peintre->resetTransform();
    peintre->setPen(Qt::black);

    QStyleOptionButton caseACocher;
    caseACocher.rect = option.rect;
    caseACocher.state = (entree != nullptr && entree->favori ? QStyle::State_On : QStyle::State_Off) |
                        QStyle::State_Enabled;

    QRect texte = option.rect;
    // Moves the text 18 pixels right of the check box, which is drawn in the same row rectangle.
    texte.translate(18, 0);
    QString const nom = entree != nullptr && entree->prisme != nullptr
                            ? QString(UniChaine(LocaliserPourApplication(entree->prisme->DonneChaine())))
                            : QString();
    peintre->drawText(texte, Qt::AlignVCenter | Qt::AlignLeft, TexteLigne(nom, peintre->fontMetrics(), texte.width()));

    // The option may come without a widget; the application's style then draws the box.
    QStyle *style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_CheckBox, &caseACocher, peintre, option.widget);
    peintre->restore();
}

bool TablePrismesDeleguay::editorEvent(QEvent *evenement, QAbstractItemModel *modele,
                                       QStyleOptionViewItem const &option, QModelIndex const &index)
{
    // A release on a model stops in this method. The base class would otherwise handle it too, and
    // toggle the model's own check state on a checkable item.
    if (evenement->type() != QEvent::MouseButtonRelease || modele == nullptr)
        return QStyledItemDelegate::editorEvent(evenement, modele, option, index);
    // The node is read from column 0 of the row, so a release in another column acts on the same
    // prism.
    auto *entree = modele->index(index.row(), 0, index.parent()).data(Qt::UserRole + 1).value<EntreePrisme *>();
    // The zone receives the state as it is before the toggle; updating favori is left to it.
    if (entree != nullptr && proprietaire != nullptr)
        proprietaire->BasculeFavoriEntree(entree->favori, entree);
    return true;
}
