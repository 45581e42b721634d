#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QStyleOption>
#include <QTextDocument>
#include <QPainter>
#include <QStyleOptionButton>

#include "libguikit/core/DBoutonAbstrait.h"
#include "libguikit/core/DBoutonLegende.h"
#include "libguikit/core/DCheckBox.h"
#include "libguikit/core/DRadioButton.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/style/DStyleProxy.h"

DBoutonAbstrait::DBoutonAbstrait(QWidget *parent) : QWidget(parent, Qt::WindowFlags()) {}

void DBoutonAbstrait::MetsNomAccessible(QString const &nom)
{
    setAccessibleName(nom);
    if (QAbstractButton *interne = DonneBoutonInterne())
        interne->setAccessibleName(nom);
}

namespace {

// A release of any mouse button on the caption of an enabled button.
bool EstClicSurLegende(QObject *objet, QLabel const *label, QWidget const *bouton, QEvent const *evenement)
{
    return objet == label && bouton->isEnabled() && evenement->type() == QEvent::MouseButtonRelease;
}

// A caption drawn by its button shows what a label of automatic format would:
// plain text, no markup, nothing rich text would show otherwise.
bool LegendeDessinable(QString const &texte)
{
    return !RoutinesGeneralesQt::DemandeTexteRiche(texte) && !Qt::mightBeRichText(texte);
}

// The size a label gives a one-line plain caption in the button's font.
QSize TailleLegende(QWidget const *bouton, QString const &texte)
{
    if (texte.isEmpty())
        return {0, 0};
    return bouton->fontMetrics().boundingRect(0, 0, 2000, 2000, Qt::AlignLeft, texte).size();
}

// The caption's place in the row, sized as its label would be (never below its
// text, free to grow). The text is measured when the layout first asks, in
// the font the button has by then: a panel makes its buttons before it gives
// them their font, and shaping every caption at once is most of a button's
// making.
class LegendeMesuree : public QSpacerItem {
public:
    LegendeMesuree(QWidget const *bouton, QString const &texte)
        : QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), bouton(bouton), texte(texte)
    {
    }
    // The font or the style changed: measured again when next asked.
    void Oublie() { mesuree = false; }
    QSize sizeHint() const override
    {
        Mesure();
        return QSpacerItem::sizeHint();
    }
    QSize minimumSize() const override
    {
        Mesure();
        return QSpacerItem::minimumSize();
    }
    QSize maximumSize() const override
    {
        Mesure();
        return QSpacerItem::maximumSize();
    }

private:
    void Mesure() const
    {
        if (mesuree)
            return;
        mesuree = true;
        QSize const taille = TailleLegende(bouton, texte);
        const_cast<LegendeMesuree *>(this)->changeSize(taille.width(), taille.height(), QSizePolicy::Minimum,
                                                      QSizePolicy::Minimum);
    }

    QWidget const *bouton;
    QString texte;
    mutable bool mesuree = false;
};

QSpacerItem *CreeLegende(QWidget const *bouton, QString const &texte)
{
    return new LegendeMesuree(bouton, texte);
}

void MesureLegende(QHBoxLayout *rangee, QSpacerItem *legende)
{
    static_cast<LegendeMesuree *>(legende)->Oublie();
    rangee->invalidate();
}

// Draws the caption as a label draws its plain text.
void DessineLegende(QWidget *bouton, QSpacerItem const *legende, QString const &texte)
{
    if (texte.isEmpty())
        return;
    QPainter painter(bouton);
    QStyleOption option;
    option.initFrom(bouton);
    bouton->style()->drawItemText(&painter, legende->geometry(), Qt::AlignLeft | Qt::AlignVCenter, option.palette,
                                  bouton->isEnabled(), texte, QPalette::WindowText);
}

// The label that takes the drawn caption's place in the row.
QLabel *RemplaceLegende(QWidget *bouton, QHBoxLayout *rangee, QSpacerItem *&legende, QString const &texte,
                        bool riche)
{
    auto *label = new QLabel(texte, bouton);
    label->installEventFilter(bouton);
    if (riche && RoutinesGeneralesQt::DemandeTexteRiche(texte))
        label->setTextFormat(Qt::RichText);
    int index = 1;
    if (legende != nullptr) {
        index = rangee->indexOf(legende);
        rangee->removeItem(legende);
        delete legende;
        legende = nullptr;
    }
    rangee->insertWidget(index, label);
    if (texte.isEmpty())
        label->hide();
    else if (bouton->isVisible())
        label->show();
    bouton->update();
    return label;
}

// Draws an inner button as its style does, hovered while its owner is under the
// pointer (option is the button's own, from initStyleOption).
void DessineBoutonInterne(QWidget *bouton, QStyleOptionButton option, bool survol, QStyle::ControlElement element)
{
    QPainter painter(bouton);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (survol)
        option.state |= QStyle::State_MouseOver;
    bouton->style()->drawControl(element, &option, &painter, bouton);
}

bool EstClicSurLegendeDessinee(QWidget const *bouton, QSpacerItem const *legende, QMouseEvent const *evenement)
{
    return legende != nullptr && bouton->isEnabled() && legende->geometry().contains(evenement->position().toPoint());
}

} // namespace

void DCheckBox::CheckBoxHover::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    DessineBoutonInterne(this, option, survol, QStyle::CE_CheckBox);
}

DBoutonLegende::DBoutonLegende(QString const &texte, QWidget *parent, bool riche)
    : DBoutonAbstrait(parent), texte(texte), riche(riche)
{
    setMouseTracking(true);
    rangee = new QHBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(rangee);
}

void DBoutonLegende::PoseBoutonEtLegende(QWidget *interne)
{
    rangee->addWidget(interne);
    if (LegendeDessinable(texte)) {
        legende = CreeLegende(this, texte);
        rangee->addItem(legende);
    }
    rangee->addStretch(1);
    if (legende == nullptr)
        CreeLabel();
}

void DBoutonLegende::CreeLabel()
{
    label = RemplaceLegende(this, rangee, legende, texte, riche);
}

QLabel *DBoutonLegende::PreteLabel() const
{
    if (label == nullptr)
        const_cast<DBoutonLegende *>(this)->CreeLabel();
    return label;
}

UniChaine DBoutonLegende::DonneTexte() const
{
    return label != nullptr ? label->text() : texte;
}

bool DBoutonLegende::eventFilter(QObject *objet, QEvent *evenement)
{
    if (EstClicSurLegende(objet, label, this, evenement)) {
        MetsCochay(!EstCochay());
        return true;
    }
    return DBoutonAbstrait::eventFilter(objet, evenement);
}

void DBoutonLegende::enterEvent(QEnterEvent *evenement)
{
    MontreSurvol(true);
    DBoutonAbstrait::enterEvent(evenement);
}

void DBoutonLegende::leaveEvent(QEvent *evenement)
{
    MontreSurvol(false);
    DBoutonAbstrait::leaveEvent(evenement);
}

void DBoutonLegende::paintEvent(QPaintEvent *evenement)
{
    if (legende != nullptr)
        DessineLegende(this, legende, texte);
    DBoutonAbstrait::paintEvent(evenement);
}

void DBoutonLegende::mouseReleaseEvent(QMouseEvent *evenement)
{
    if (EstClicSurLegendeDessinee(this, legende, evenement)) {
        MetsCochay(!EstCochay());
        evenement->accept();
        return;
    }
    DBoutonAbstrait::mouseReleaseEvent(evenement);
}

void DBoutonLegende::changeEvent(QEvent *evenement)
{
    if (legende != nullptr && (evenement->type() == QEvent::FontChange || evenement->type() == QEvent::StyleChange))
        MesureLegende(rangee, legende);
    DBoutonAbstrait::changeEvent(evenement);
}

DCheckBox::DCheckBox(QString const &texte, QWidget *parent, bool texteRiche)
    : DBoutonLegende(texte, parent, texteRiche)
{
    boite = new CheckBoxHover(this);
    boite->setProperty(DStyleProxy::DonneNomAttributPourStyle(), true);
    // The box's other signals are relayed once somebody listens (connectNotify).
    connect(boite, &QCheckBox::toggled, this, &DBoutonAbstrait::SignalCochageChangay);
    PoseBoutonEtLegende(boite);
}

void DCheckBox::MontreSurvol(bool survol)
{
    boite->MetsSurvol(survol);
    boite->repaint();
}

void DCheckBox::connectNotify(QMetaMethod const &signal)
{
    DBoutonAbstrait::connectNotify(signal);
    // Each relay is made once, the first time its signal gets a receiver: a
    // panel of check boxes listens to SignalCochageChangay only, and five
    // connections more per box would be most of its making.
    auto const relaie = [&](unsigned int bit, auto signalBoite, auto signalPropre) {
        if ((relais & bit) == 0 && signal == QMetaMethod::fromSignal(signalPropre)) {
            relais |= bit;
            connect(boite, signalBoite, this, signalPropre);
        }
    };
    relaie(0x1, &QCheckBox::stateChanged, &DCheckBox::stateChanged);
    relaie(0x2, &QCheckBox::clicked, &DCheckBox::clicked);
    relaie(0x4, &QCheckBox::pressed, &DCheckBox::pressed);
    relaie(0x8, &QCheckBox::released, &DCheckBox::released);
    relaie(0x10, &QCheckBox::toggled, &DCheckBox::toggled);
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

void DCheckBox::MetsUtilisateurPeutChangerValeur(bool peut)
{
    setEnabled(peut);
}

void DRadioButton::BoutonHover::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    DessineBoutonInterne(this, option, survol, QStyle::CE_RadioButton);
}

DRadioButton::DRadioButton(QString const &texte, QWidget *parent, bool riche, QButtonGroup *groupe)
    : DBoutonLegende(texte, parent, riche)
{
    bouton = new BoutonHover(this);
    connect(bouton, &QAbstractButton::toggled, this, &DBoutonAbstrait::SignalCochageChangay);
    PoseBoutonEtLegende(bouton);
    AssocierAuGroupe(groupe);
}

void DRadioButton::MontreSurvol(bool survol)
{
    bouton->MetsSurvol(survol);
    bouton->repaint();
}

void DRadioButton::MetsCochay(bool coche)
{
    bouton->setChecked(coche);
}

bool DRadioButton::EstCochay() const
{
    return bouton->isChecked();
}

void DRadioButton::AssocierAuGroupe(QButtonGroup *groupe)
{
    if (groupe != nullptr)
        groupe->addButton(bouton, -1);
}

