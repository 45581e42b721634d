#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionButton>

#include "libguikit/core/DBoutonAbstrait.h"
#include "libguikit/core/DCheckBox.h"
#include "libguikit/core/DRadioButton.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/style/DStyleProxy.h"

DBoutonAbstrait::DBoutonAbstrait(QWidget *parent) : QWidget(parent, Qt::WindowFlags()) {}

namespace {

// A release of any mouse button on the caption of an enabled button.
bool EstClicSurLegende(QObject *objet, QLabel const *label, QWidget const *bouton, QEvent const *evenement)
{
    return objet == label && bouton->isEnabled() && evenement->type() == QEvent::MouseButtonRelease;
}

} // namespace

void DCheckBox::CheckBoxHover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (survol)
        option.state |= QStyle::State_MouseOver;
    style()->drawControl(QStyle::CE_CheckBox, &option, &painter, this);
}

DCheckBox::DCheckBox(QString const &texte, QWidget *parent, bool texteRiche) : DBoutonAbstrait(parent)
{
    setMouseTracking(true);
    auto *rangee = new QHBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(rangee);
    boite = new CheckBoxHover(this);
    boite->setProperty(DStyleProxy::DonneNomAttributPourStyle(), true);
    connect(boite, &QCheckBox::toggled, this, &DBoutonAbstrait::SignalCochageChangay, Qt::UniqueConnection);
    connect(boite, &QCheckBox::stateChanged, this, &DCheckBox::stateChanged, Qt::UniqueConnection);
    connect(boite, &QCheckBox::clicked, this, &DCheckBox::clicked, Qt::UniqueConnection);
    connect(boite, &QCheckBox::pressed, this, &DCheckBox::pressed, Qt::UniqueConnection);
    connect(boite, &QCheckBox::released, this, &DCheckBox::released, Qt::UniqueConnection);
    connect(boite, &QCheckBox::toggled, this, &DCheckBox::toggled, Qt::UniqueConnection);
    label = new QLabel(texte, this);
    label->installEventFilter(this);
    if (texteRiche && RoutinesGeneralesQt::DemandeTexteRiche(texte))
        label->setTextFormat(Qt::RichText);
    rangee->addWidget(boite);
    rangee->addWidget(label);
    rangee->addStretch(1);
    if (texte.isEmpty())
        label->hide();
}

bool DCheckBox::EstCochay() const
{
    return boite->isChecked();
}

void DCheckBox::MetsCochay(bool coche)
{
    if (boite->isChecked() == coche)
        emit boite->toggled(coche);
    else
        boite->setChecked(coche);
}

UniChaine DCheckBox::DonneTexte() const
{
    return label->text();
}

void DCheckBox::MetsUtilisateurPeutChangerValeur(bool peut)
{
    setEnabled(peut);
}

bool DCheckBox::eventFilter(QObject *objet, QEvent *evenement)
{
    if (EstClicSurLegende(objet, label, this, evenement)) {
        MetsCochay(!EstCochay());
        return true;
    }
    return DBoutonAbstrait::eventFilter(objet, evenement);
}

void DCheckBox::enterEvent(QEnterEvent *evenement)
{
    boite->MetsSurvol(true);
    boite->repaint();
    DBoutonAbstrait::enterEvent(evenement);
}

void DCheckBox::leaveEvent(QEvent *evenement)
{
    boite->MetsSurvol(false);
    boite->repaint();
    DBoutonAbstrait::leaveEvent(evenement);
}

void DRadioButton::BoutonHover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (survol)
        option.state |= QStyle::State_MouseOver;
    style()->drawControl(QStyle::CE_RadioButton, &option, &painter, this);
}

DRadioButton::DRadioButton(QString const &texte, QWidget *parent, bool riche, QButtonGroup *groupe)
    : DBoutonAbstrait(parent)
{
    setMouseTracking(true);
    auto *rangee = new QHBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(rangee);
    bouton = new BoutonHover(this);
    connect(bouton, &QAbstractButton::toggled, this, &DBoutonAbstrait::SignalCochageChangay, Qt::UniqueConnection);
    label = new QLabel(texte, this);
    label->installEventFilter(this);
    if (riche && RoutinesGeneralesQt::DemandeTexteRiche(texte))
        label->setTextFormat(Qt::RichText);
    rangee->addWidget(bouton);
    rangee->addWidget(label);
    rangee->addStretch(1);
    AssocierAuGroupe(groupe);
}

void DRadioButton::MetsCochay(bool coche)
{
    bouton->setChecked(coche);
}

bool DRadioButton::EstCochay() const
{
    return bouton->isChecked();
}

UniChaine DRadioButton::DonneTexte() const
{
    return label->text();
}

void DRadioButton::AssocierAuGroupe(QButtonGroup *groupe)
{
    if (groupe != nullptr)
        groupe->addButton(bouton, -1);
}

bool DRadioButton::eventFilter(QObject *objet, QEvent *evenement)
{
    if (EstClicSurLegende(objet, label, this, evenement)) {
        MetsCochay(!EstCochay());
        return true;
    }
    return DBoutonAbstrait::eventFilter(objet, evenement);
}

void DRadioButton::enterEvent(QEnterEvent *evenement)
{
    bouton->MetsSurvol(true);
    bouton->repaint();
    DBoutonAbstrait::enterEvent(evenement);
}

void DRadioButton::leaveEvent(QEvent *evenement)
{
    bouton->MetsSurvol(false);
    bouton->repaint();
    DBoutonAbstrait::leaveEvent(evenement);
}
