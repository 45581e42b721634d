/*
 * Small widgets whose minimum width does not depend on their text, so that layouts can make them
 * narrow. The check box, radio button and label keep the complete text apart from the displayed
 * one, and their resize events shorten it again with an ellipsis. The line edit and slider only
 * replace the minimum size hint.
 */
#include "Quorvel/prism-panels/PetitesClasses.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QStyle>

#include "libguikit/style/DStyleProxy.h"

namespace PetitesClasses {

namespace {

// Used as a width by DLabel::minimumSizeHint: so wide that text wraps only at its own line breaks.
constexpr int kHauteurSansLimite = 16777215;
// The room a button's indicator takes beside its text.
constexpr int kMargeIndicateur = 20;

// An invalid size means no width is known yet, so the text stays whole. A width of 120 leaves 100
// pixels for the text.
QString TexteBouton(QAbstractButton const &bouton, QString const &complet, QSize const &taille)
{
    if (!taille.isValid())
        return complet;
    return QFontMetrics(bouton.font()).elidedText(complet, Qt::ElideRight, taille.width() - kMargeIndicateur);
}

// Measures the complete text, so shortening it does not alter the height. The mnemonic flag keeps
// an "&" marker from being measured as a drawn character.
int HauteurTexteBouton(QAbstractButton const &bouton, QString const &complet)
{
    return bouton.style()
        ->itemTextRect(QFontMetrics(bouton.font()), QRect(0, 0, 1, 1), Qt::TextShowMnemonic, false, complet)
        .height();
}

} // namespace

// ---- Check box ----

DCheckBox::DCheckBox(QWidget *parent, int largeur) : QCheckBox(QString(), parent), largeurMinimale(largeur)
{
    setProperty(DStyleProxy::DonneNomAttributPourStyle(), true);
}

void DCheckBox::MetsTexte(QString const &texte)
{
    // QSize() is invalid, so the full text is displayed until a resize event shortens it.
    // DRadioButton does the same, whereas DLabel uses its current size at once.
    texteComplet = texte;
    AjusteTexte(QSize());
}

void DCheckBox::AjusteTexte(QSize const &taille) { setText(TexteBouton(*this, texteComplet, taille)); }

QSize DCheckBox::minimumSizeHint() const { return {largeurMinimale, HauteurTexteBouton(*this, texteComplet)}; }

void DCheckBox::resizeEvent(QResizeEvent *evenement)
{
    QWidget::resizeEvent(evenement);
    // Shortening restarts from texteComplet, so widening the box brings the hidden letters back.
    AjusteTexte(evenement->size());
}

// ---- Radio button ----

DRadioButton::DRadioButton(QWidget *parent, int largeur) : QRadioButton(QString(), parent), largeurMinimale(largeur)
{
    setProperty(DStyleProxy::DonneNomAttributPourStyle(), true);
}

void DRadioButton::MetsTexte(QString const &texte)
{
    texteComplet = texte;
    AjusteTexte(QSize());
}

void DRadioButton::AjusteTexte(QSize const &taille) { setText(TexteBouton(*this, texteComplet, taille)); }

QSize DRadioButton::minimumSizeHint() const { return {largeurMinimale, HauteurTexteBouton(*this, texteComplet)}; }

void DRadioButton::resizeEvent(QResizeEvent *evenement)
{
    QWidget::resizeEvent(evenement);
    AjusteTexte(evenement->size());
}

// ---- Label ----

DLabel::DLabel(QWidget *parent, int largeur, bool eliding)
    : QLabel(parent, Qt::WindowFlags()), elide(eliding), largeurMinimale(largeur)
{
    setMinimumWidth(largeurMinimale);
}

void DLabel::MetsTexte(QString const &texte)
{
    texteComplet = texte;
    AjusteTexte(size());
}

void DLabel::AjusteTexte(QSize const &taille)
{
    if (!taille.isValid() || !elide)
        setText(texteComplet);
    else
        setText(QFontMetrics(font()).elidedText(texteComplet, Qt::ElideRight, taille.width()));
}

QSize DLabel::minimumSizeHint() const
{
    // A label that does not wrap has no height for a width (-1): its own
    // minimum height then, never a negative one.
    int const hauteur = heightForWidth(kHauteurSansLimite);
    return {largeurMinimale, hauteur >= 0 ? hauteur : QLabel::minimumSizeHint().height()};
}

void DLabel::resizeEvent(QResizeEvent *evenement)
{
    QLabel::resizeEvent(evenement);
    // Without elision the label already holds the complete text, and a resize has nothing to
    // update.
    if (elide)
        AjusteTexte(evenement->size());
}

// ---- Line edit and slider ----

DLineEdit::DLineEdit(QWidget *parent) : QLineEdit(parent) {}

// A zero width lets a layout squeeze the field, while the height stays that of the normal hint.
QSize DLineEdit::minimumSizeHint() const { return {0, sizeHint().height()}; }

DSlider::DSlider(Qt::Orientation orientation, QWidget *parent, int largeur, int hauteur)
    : QSlider(orientation, parent), largeurMinimale(largeur), hauteurMinimale(hauteur)
{
    setMinimumWidth(largeurMinimale);
}

QSize DSlider::minimumSizeHint() const { return {largeurMinimale, hauteurMinimale}; }

} // namespace PetitesClasses
