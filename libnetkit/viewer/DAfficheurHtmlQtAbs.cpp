/*
 * Translates the viewer's own orientation and scroll bar policy values into Qt's; neither
 * conversion can fail, since a value that is not tested for falls back to horizontal or to bars
 * shown as needed.
 */
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"

DAfficheurHtmlQtAbs::DAfficheurHtmlQtAbs(QWidget *parent) : QFrame(parent, Qt::WindowFlags()) {}

DAfficheurHtmlQtAbs::~DAfficheurHtmlQtAbs() = default;

Qt::Orientation DAfficheurHtmlQtAbs::DonneOrientationQt(eOrientation orientation)
{
    return orientation == eOrientationVerticale ? Qt::Vertical : Qt::Horizontal;
}

Qt::ScrollBarPolicy DAfficheurHtmlQtAbs::DonnePolitiqueBarreDefilementQt(ePolitiqueBarreDefilement politique)
{
    switch (politique) {
    case ePolitiqueToujours:
        return Qt::ScrollBarAlwaysOn;
    case ePolitiqueJamais:
        return Qt::ScrollBarAlwaysOff;
    default:
        return Qt::ScrollBarAsNeeded;
    }
}
