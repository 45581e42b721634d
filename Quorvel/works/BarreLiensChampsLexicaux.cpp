/*
 * Lays out a list of words as a row of flat buttons inside a scroll area whose scroll bars stay
 * hidden. MetsHistorique stores the list and Reconstruis remakes the whole row, then raises
 * lienCourantAMontrer. The next resize of the inner frame or of the area leads to
 * PriseAjusteNavigation, which scrolls to the current link once and updates the two arrows. Links
 * and separators alternate in the row, and the position sent on a click is computed from that
 * order.
 */
#include "Quorvel/works/BarreLiensChampsLexicaux.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include "Quorvel/preferences/PrefsQt.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace {

// The links' font: the dictionaries display font, else the lists' font.
QFont PoliceLiens(QFont const &defaut)
{
    PrefsQt *const prefs = PrefsQt::InstanceSiExiste();
    if (!prefs)
        return defaut;
    PrefsQt::TablePolices const *const table = prefs->DonneTablePolices();
    // A missing table counts as one without entry 9, so the choice falls to 2.
    return prefs->DonnePolice(table && table->contains(9) ? 9 : 2);
}

QString TexteMot(InterfaceRovavo_MotResultat const *mot)
{
    return mot ? QString(mot->ChaineMot()) : QString();
}

// Compares by content, not by pointer: two lists are the same when the texts and encoded fragments
// agree at each place.
bool MemesMots(BarreLiensChampsLexicaux::ListeMots const &a, BarreLiensChampsLexicaux::ListeMots const &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Past this test both entries are null or neither is, so checking a[i] alone is enough
        // before b[i] is read.
        if ((a[i] == nullptr) != (b[i] == nullptr))
            return false;
        if (a[i] && (a[i]->ChaineMot() != b[i]->ChaineMot() ||
                     a[i]->DonneFragmentEncoday(false) != b[i]->DonneFragmentEncoday(false)))
            return false;
    }
    return true;
}

} // namespace

// ---- PushButtonAlpha ----

PushButtonAlpha::PushButtonAlpha(QString const &texte, QWidget *barre, QWidget *vueDefilement, QWidget *parent)
    : QPushButton(texte, parent), barre(barre), vueDefilement(vueDefilement)
{
}

void PushButtonAlpha::paintEvent(QPaintEvent *evenement)
{
    QPushButton::paintEvent(evenement);
    if (!barre || !vueDefilement)
        return;
    // Button and viewport sit at different levels of the widget tree, so both rectangles are
    // mapped to the bar before they are compared.
    QRect const vue(vueDefilement->mapTo(barre, QPoint(0, 0)), vueDefilement->size());
    QRect const bouton(mapTo(barre, QPoint(0, 0)), size());
    if (!bouton.intersects(vue) || vue.contains(bouton))
        return;
    // Back to the button's own coordinates, where the painter works. A button at 10, 80 wide,
    // under a view starting at 30 has its visible part from 20, and the fade runs from white at 20
    // to clear at 70.
    QRect const visible = bouton.intersected(vue).translated(-bouton.topLeft());
    QLinearGradient degrade;
    if (bouton.left() < vue.left()) {
        degrade = QLinearGradient(visible.left(), 0, visible.left() + 50, 0);
        degrade.setColorAt(0, QColor(255, 255, 255, 255));
        degrade.setColorAt(1, QColor(255, 255, 255, 0));
    } else {
        // Here the visible part starts at the button's left edge. If only 30 pixels show, the fade
        // runs from -20 to 30, so it is already 40% white at 0.
        degrade = QLinearGradient(visible.width() - 50, 0, visible.width(), 0);
        degrade.setColorAt(0, QColor(255, 255, 255, 0));
        degrade.setColorAt(1, QColor(255, 255, 255, 255));
    }
    QPainter peintre(this);
    peintre.fillRect(visible, degrade);
}

// ---- FrameRedimensionnable, ScrollAreaAvecSignal ----

void FrameRedimensionnable::resizeEvent(QResizeEvent *evenement)
{
    QFrame::resizeEvent(evenement);
    emit SignalRedimensionnementFini();
}

void ScrollAreaAvecSignal::resizeEvent(QResizeEvent *evenement)
{
    // The base class first updates the inner widget's size and the scroll range; the signal
    // follows so that its slot reads the new geometry.
    QScrollArea::resizeEvent(evenement);
    emit SignalRedimensionnementFini();
}

// ---- BarreLiensChampsLexicaux ----

BarreLiensChampsLexicaux::BarreLiensChampsLexicaux(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("BarreHistoriqueChampsLexicaux"));
    grille = new QGridLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(grille);

    boutonRecule = new QPushButton(QStringLiteral("<"), this);
    boutonRecule->setObjectName(QStringLiteral("BarreHistoriqueNavigation"));
    grille->addWidget(boutonRecule, 0, 0);
    // The column keeps the arrow's width while the arrow is hidden, so showing or hiding it does
    // not shift or resize the links' area.
    grille->setColumnMinimumWidth(0, boutonRecule->sizeHint().width());

    zone = new ScrollAreaAvecSignal(this);
    zone->setObjectName(QStringLiteral("BarreHistoriqueLexicauxInterne"));
    zone->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    zone->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    zone->setWidgetResizable(true);
    zone->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    grille->addWidget(zone, 0, 1);

    cadre = new FrameRedimensionnable();
    cadre->setObjectName(QStringLiteral("BarreHistoriqueLexicauxInterne"));
    rangee = new QHBoxLayout(cadre);
    RoutinesGeneralesQt::EnleveMargesDuLayout(rangee);
    // setWidget takes ownership of the frame, created without a parent; its layout is set
    // beforehand, as Qt requires.
    zone->setWidget(cadre);

    boutonAvance = new QPushButton(QStringLiteral(">"), this);
    boutonAvance->setObjectName(QStringLiteral("BarreHistoriqueNavigation"));
    grille->addWidget(boutonAvance, 0, 2);
    grille->setColumnMinimumWidth(2, boutonAvance->sizeHint().width());

    connect(cadre, &FrameRedimensionnable::SignalRedimensionnementFini, this,
            &BarreLiensChampsLexicaux::PriseAjusteNavigation);
    connect(zone, &ScrollAreaAvecSignal::SignalRedimensionnementFini, this,
            &BarreLiensChampsLexicaux::PriseAjusteNavigation);
    connect(boutonRecule, &QPushButton::clicked, this, &BarreLiensChampsLexicaux::PriseHistoriqueRecule);
    connect(boutonAvance, &QPushButton::clicked, this, &BarreLiensChampsLexicaux::PriseHistoriqueAvance);
}

// Defined here, where the word type is complete: the header only declares it, and the unique_ptr
// list needs the full type to delete its words.
BarreLiensChampsLexicaux::~BarreLiensChampsLexicaux() = default;

void BarreLiensChampsLexicaux::MetsHistorique(ListeMots nouveaux, int positionCourante, bool forcer)
{
    // On this return the words just handed over are destroyed with the parameter, and the row
    // keeps its scroll position.
    if (!forcer && positionCourante == position && MemesMots(nouveaux, mots))
        return;
    position = positionCourante;
    mots = std::move(nouveaux);
    Reconstruis();
}

void BarreLiensChampsLexicaux::Rafraichis()
{
    Reconstruis();
}

void BarreLiensChampsLexicaux::Reconstruis()
{
    while (QLayoutItem *const item = rangee->takeAt(0)) {
        if (QWidget *const w = item->widget()) {
            // Hidden at once so that the bar never shows old and new links
            // together; deleted once the events that may name it are done.
            w->hide();
            w->deleteLater();
        }
        // takeAt gives the item to the caller, and deleting it leaves its widget alive. The final
        // stretch has no widget, so only its item goes.
        delete item;
    }
    QFont const police = PoliceLiens(font());
    for (std::size_t i = 0; i < mots.size(); ++i) {
        // The row was just emptied, so the first link gets no separator. Three words give links at
        // 0, 2 and 4, separators at 1 and 3, and the stretch at 5.
        if (rangee->count() > 0) {
            auto *const separateur = new QPushButton(QStringLiteral("\u2022"), cadre);
            separateur->setObjectName(QStringLiteral("BarreHistoriqueSeparateur"));
            separateur->setFocusPolicy(Qt::NoFocus);
            rangee->addWidget(separateur);
        }
        auto *const lien = new PushButtonAlpha(TexteMot(mots[i].get()), this, zone->viewport(), cadre);
        lien->setFont(police);
        bool const courant = position >= 0 && static_cast<std::size_t>(position) == i;
        // MontreLienCourant finds the current link by this object name, so the two must change
        // together.
        lien->setObjectName(courant ? QStringLiteral("BarreHistoriqueLienSelectionnay")
                                    : QStringLiteral("BarreHistoriqueLien"));
        lien->setAccessibleName(lien->text());
        connect(lien, &QPushButton::clicked, this, &BarreLiensChampsLexicaux::PriseLienCliquay);
        rangee->addWidget(lien);
    }
    rangee->addStretch();
    // Consumed by the next resize of the frame or the area, once the new
    // links have their places.
    lienCourantAMontrer = true;
}

QList<PushButtonAlpha *> BarreLiensChampsLexicaux::DonneLiens() const
{
    QList<PushButtonAlpha *> liens;
    // Separators are plain QPushButtons and the stretch has no widget, so the cast drops both.
    for (int i = 0; i < rangee->count(); ++i)
        if (auto *const lien = qobject_cast<PushButtonAlpha *>(rangee->itemAt(i)->widget()))
            liens.append(lien);
    return liens;
}

void BarreLiensChampsLexicaux::PriseLienCliquay()
{
    auto *const source = qobject_cast<QWidget *>(sender());
    // A call without a sender, or from a widget no longer in the row, gives -1 and emits nothing.
    // The third link is at layout index 4, hence position 2.
    int const index = source ? rangee->indexOf(source) : -1;
    if (index >= 0)
        emit SignalLienCliquay(index / 2);
}

void BarreLiensChampsLexicaux::MontreLienCourant()
{
    for (PushButtonAlpha *const lien : DonneLiens())
        if (lien->objectName() == QLatin1String("BarreHistoriqueLienSelectionnay"))
            zone->ensureWidgetVisible(lien, 10, 50);
}

// Scrolls at once and clears the request, so the next resize does not scroll again.
void BarreLiensChampsLexicaux::PriseAjusteTaille()
{
    MontreLienCourant();
    lienCourantAMontrer = false;
}

void BarreLiensChampsLexicaux::PriseAjusteNavigation()
{
    // Served once: if the request stayed raised, each arrow click would end by pulling the view
    // back to the current link.
    if (lienCourantAMontrer) {
        MontreLienCourant();
        lienCourantAMontrer = false;
    }
    QWidget *const vue = zone->viewport();
    QPoint const vueDroite = vue->mapTo(this, vue->rect().topRight());
    QPoint const vueGauche = vue->mapTo(this, vue->rect().topLeft());
    QPoint const cadreDroite = cadre->mapTo(this, cadre->rect().topRight());
    QPoint const cadreGauche = cadre->mapTo(this, cadre->rect().topLeft());
    // An arrow shows only when the frame passes the view on its side: a frame ending at 420 under
    // a view ending at 300 shows this one, equal edges hide it.
    boutonAvance->setVisible(vueDroite.x() < cadreDroite.x());
    boutonRecule->setVisible(cadreGauche.x() < vueGauche.x());
}

void BarreLiensChampsLexicaux::PriseHistoriqueAvance()
{
    // The hidden scroll bar still holds the range and stops at its ends. Scrolling resizes
    // nothing, so the arrows are updated explicitly afterwards.
    zone->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    PriseAjusteNavigation();
}

void BarreLiensChampsLexicaux::PriseHistoriqueRecule()
{
    zone->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
    PriseAjusteNavigation();
}
