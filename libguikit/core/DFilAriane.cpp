/*
 * Lays out numbered steps in a strip and shows each step's state by swapping its icon and its
 * label's object name together. DFilAriane creates the steps and files them by number; callers
 * then fetch one with PreteUnElement and set its text and state. Steps know nothing of each other,
 * so advancing the trail means setting the state of both the step left and the step entered.
 */
#include "libguikit/core/DFilAriane.h"

#include <iterator>

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QSvgRenderer>
#include <QSvgWidget>

#include "libguikit/core/RoutinesGeneralesQt.h"

namespace {

struct EtatFilAriane {
    char const *icone;
    char const *nomLabel;
};

// Indexed by the value of eEtat, so the rows must keep the enum's order. Steps to do and steps
// done share a label name and differ only by icon.
constexpr EtatFilAriane kEtatsFilAriane[] = {
    {":/Images/iconeArianeActif.svg", "ArianeTexteBienvenue"},
    {":/Images/iconeArianeAffaire.svg", "ArianeTexteInactif"},
    {":/Images/iconeArianeEnCours.svg", "ArianeTexteActif"},
    {":/Images/iconeArianeFait.svg", "ArianeTexteInactif"},
};

// Style sheet rules that select by object name are resolved when a widget is polished, so a new
// name alone would leave the old look.
void RepolitLabelAriane(QLabel *label)
{
    label->style()->unpolish(label);
    label->style()->polish(label);
}

} // namespace

ElementFilAriane::ElementFilAriane(QWidget *parent) : QWidget(parent)
{
    auto *rangee = new QHBoxLayout();
    RoutinesGeneralesQt::EnleveMargesDuLayout(rangee);
    rangee->setSpacing(0);
    icone = new QSvgWidget();
    icone->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    label = new QLabel();
    label->setFocusPolicy(Qt::TabFocus);
    rangee->addWidget(icone);
    rangee->addWidget(label);
    setLayout(rangee);
    // A new step starts as still to do.
    ChargeIcone(QString::fromLatin1(kEtatsFilAriane[eAFaire].icone));
    label->setObjectName(QString::fromLatin1(kEtatsFilAriane[eAFaire].nomLabel));
    RepolitLabelAriane(label);
    icone->setFixedSize(16, 16);
}

void ElementFilAriane::ChargeIcone(QString const &chemin)
{
    cheminIcone = chemin;
    icone->load(chemin);
    // Loading resets the renderer's aspect-ratio mode.
    icone->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
}

void ElementFilAriane::MetsEtat(eEtat etat)
{
    int const valeur = static_cast<int>(etat);
    // With four rows, values 0 to 3 pass; a cast value such as 7 would read past the table.
    if (valeur >= 0 && valeur < static_cast<int>(std::size(kEtatsFilAriane))) {
        ChargeIcone(QString::fromLatin1(kEtatsFilAriane[valeur].icone));
        label->setObjectName(QString::fromLatin1(kEtatsFilAriane[valeur].nomLabel));
    }
    RepolitLabelAriane(label);
}

void ElementFilAriane::MetsTailleIcone(QSize const &taille)
{
    icone->setFixedSize(taille);
}

void ElementFilAriane::PrendChaine(QString texte)
{
    label->setText(texte);
}

void ElementFilAriane::CacheIcone(bool cache)
{
    icone->setVisible(!cache);
}

DFilAriane::DFilAriane(QWidget *parent) : QFrame(parent)
{
    rangee = new QHBoxLayout();
    RoutinesGeneralesQt::EnleveMargesDuLayout(rangee);
    rangee->setSpacing(0);
    // The two stretches share the free width equally, which centres the steps inserted between
    // them.
    rangee->addStretch(0);
    rangee->addStretch(0);
    setLayout(rangee);
}

DFilAriane::~DFilAriane() = default;

void DFilAriane::CreeUnElement(int numero)
{
    auto *element = new ElementFilAriane(this);
    elements.insert(numero, element);
    element->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    // The last item is the trailing stretch: with only the two stretches count() is 2 and the
    // first step goes to index 1, the next to index 2.
    rangee->insertWidget(rangee->count() - 1, element);
}

ElementFilAriane *DFilAriane::PreteUnElement(int numero) const
{
    return elements.value(numero, nullptr);
}
