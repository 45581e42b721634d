/*
 * Turns clicks in the correction bubble into signals, paints the proposition dots and takes down a
 * spelling row's frames. A released dot reports itself to its BasculeInfobulle, which looks up its
 * position and emits the index; the dot darkens only when SelectionneIndex is then called. Dots
 * are rebuilt whenever the maximum index changes.
 */
#include "Quorvel/correction-zone/BoutonContextuelInfobulle.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>

// ---- BoutonContextuelInfobulle ----

BoutonContextuelInfobulle::BoutonContextuelInfobulle(eCommandesCorrecteur c, int l, QWidget *parent)
    : QToolButton(parent), commande(c), ligne(l)
{
    connect(this, &QToolButton::clicked, this, &BoutonContextuelInfobulle::PriseBoutonAppuyay, Qt::UniqueConnection);
}

void BoutonContextuelInfobulle::PriseBoutonAppuyay() { emit SignalActionCorrecteur(commande, ligne); }

// ---- IndicateurOngletBascule ----

IndicateurOngletBascule::IndicateurOngletBascule(QWidget *parent) : QWidget(parent)
{
    static int const enregistre = qRegisterMetaType<IndicateurOngletBascule *>("IndicateurOngletBascule*");
    Q_UNUSED(enregistre);
    // Without tracking, moves arrive only while a button is held, and the hover cursor would not
    // follow the pointer.
    setMouseTracking(true);
}

bool IndicateurOngletBascule::EstDansCercle(QPoint const &point) const
{
    // For a 6 pixel dot the radius is 3: point (1, 1) gives 4 + 4 = 8, within 9, while the corner
    // (0, 0) gives 18 and is outside.
    double const rayon = width() / 2.0;
    double const dx = point.x() - rayon;
    double const dy = point.y() - rayon;
    return dx * dx + dy * dy <= rayon * rayon;
}

void IndicateurOngletBascule::mouseReleaseEvent(QMouseEvent *e)
{
    if (EstDansCercle(e->position().toPoint()))
        emit SignalDemandeSelection(this);
}

void IndicateurOngletBascule::mouseMoveEvent(QMouseEvent *e)
{
    // cursor() may return one inherited from the parent, so the attribute tells whether this dot
    // set its own.
    bool const main = testAttribute(Qt::WA_SetCursor) && cursor().shape() == Qt::PointingHandCursor;
    if (EstDansCercle(e->position().toPoint())) {
        if (!main)
            setCursor(Qt::PointingHandCursor);
    } else if (main) {
        unsetCursor();
    }
}

void IndicateurOngletBascule::paintEvent(QPaintEvent *)
{
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(selectionne ? QColor(80, 80, 80) : QColor(180, 180, 180));
    peintre.drawEllipse(rect());
}

// ---- BasculeInfobulle ----

BasculeInfobulle::BasculeInfobulle(QWidget *parent) : QFrame(parent), layout(new QHBoxLayout(this))
{
    setStyleSheet(QStringLiteral("background-color: rgb(245, 249, 254);"));
    layout->setContentsMargins(0, 6, 0, 15);
    layout->setSpacing(5);
    MetsIndexMaximal(1);
    SelectionneIndex(0);
}

void BasculeInfobulle::MetsIndexMaximal(int n)
{
    if (n == indexMaximal || n < 0)
        return;
    // takeAt gives up ownership of the item, and deleting an item does not delete its widget,
    // hence both deletes. The stretches have a null widget.
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    indicateurs.clear();
    indexMaximal = n;
    layout->addStretch();
    // The bound is inclusive: a maximum index of 1 makes two dots.
    for (int i = 0; i <= n; ++i) {
        auto *indicateur = new IndicateurOngletBascule(this);
        indicateur->setFixedSize(6, 6);
        indicateurs.push_back(indicateur);
        layout->addWidget(indicateur);
        connect(indicateur, &IndicateurOngletBascule::SignalDemandeSelection, this,
                &BasculeInfobulle::PriseDemandeSelection, Qt::UniqueConnection);
    }
    layout->addStretch();
}

void BasculeInfobulle::SelectionneIndex(int i)
{
    if (i < 0 || i > indexMaximal || static_cast<size_t>(i) >= indicateurs.size())
        return;
    // indexCourant survives a rebuild and may exceed the new row of dots, so it is checked before
    // use.
    if (indexCourant != -1 && static_cast<size_t>(indexCourant) < indicateurs.size()) {
        indicateurs[static_cast<size_t>(indexCourant)]->MetsSelectionne(false);
        indicateurs[static_cast<size_t>(indexCourant)]->update();
    }
    indicateurs[static_cast<size_t>(i)]->MetsSelectionne(true);
    indicateurs[static_cast<size_t>(i)]->update();
    // Selecting the current index again darkens its dot but emits nothing. The index is stored
    // before the signal, so a receiver calling back with the same value does not loop.
    if (i != indexCourant) {
        indexCourant = i;
        emit SignalDemandeSelectionIndex(i);
    }
}

void BasculeInfobulle::PriseDemandeSelection(IndicateurOngletBascule *indicateur)
{
    for (size_t i = 0; i < indicateurs.size(); ++i)
        if (indicateurs[i] == indicateur) {
            emit SignalDemandeSelectionIndex(static_cast<int>(i));
            return;
        }
}

// ---- sDonneesTT ----

namespace {

void Retire(QFrame *cadre)
{
    if (cadre == nullptr)
        return;
    cadre->hide();
    if (QWidget *parent = cadre->parentWidget())
        if (QLayout *l = parent->layout())
            l->removeWidget(cadre);
    // Deletion waits for the event loop, so a row can be dropped while a signal from a button in
    // its frame is still being handled.
    cadre->deleteLater();
}

} // namespace

sDonneesTT::~sDonneesTT()
{
    Retire(cadreGraphie);
    Retire(cadreBoutons);
    Retire(cadreMenu);
    boutonMenu = nullptr;
}
