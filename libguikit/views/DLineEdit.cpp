#include "libguikit/views/DLineEdit.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>

#include "libguikit/core/ThemesQt.h"

DLineEdit::DLineEdit(QWidget *parent) : QLineEdit(parent)
{
    installEventFilter(this);
    // Hover events reach the filter only when the widget asks for them.
    setAttribute(Qt::WA_Hover, true);
    paletteNormale = QApplication::palette(this);
    paletteErreur = paletteNormale;
    QColor const erreur = ThemesQt::Instance()->DonneCouleur(QStringLiteral("couleurErreurLineEdit"));
    for (QPalette::ColorGroup groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        paletteErreur.setColor(groupe, QPalette::Text, erreur);
}

DLineEdit::~DLineEdit() = default;

void DLineEdit::MetsErreur(bool erreur)
{
    if (enErreur == erreur)
        return;
    enErreur = erreur;
    setProperty("erreur", QVariant(erreur));
    style()->unpolish(this);
    style()->polish(this);
    // A style that does not know the field leaves the palette to us.
    MetsAJourPalette();
    update();
}

void DLineEdit::MetsAJourPalette()
{
    setPalette(!enErreur || survole || hasFocus() ? paletteNormale : paletteErreur);
}

bool DLineEdit::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet != this)
        return QLineEdit::eventFilter(objet, evenement);
    // The hover is followed in every state, so that an error set while the pointer
    // is over the field, or after it left, starts in the right colours.
    QEvent::Type const type = evenement->type();
    if (type == QEvent::HoverEnter)
        survole = true;
    else if (type == QEvent::HoverLeave)
        survole = false;
    if (!enErreur)
        return false;
    switch (type) {
    case QEvent::HoverEnter:
    case QEvent::FocusIn:
        setPalette(paletteNormale);
        break;
    case QEvent::HoverLeave:
        if (!hasFocus())
            setPalette(paletteErreur);
        break;
    case QEvent::FocusOut:
        if (!survole)
            setPalette(paletteErreur);
        break;
    default:
        break;
    }
    return false;
}
