/*
 * Makes the program's HTML viewer under a given parent, returning null if its memory cannot be
 * allocated.
 */
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"

#include <new>

#include "Quorvel/works/DAfficheurHtmlQWebKit.h"

DAfficheurHtmlAbstraitPourQuorvel::~DAfficheurHtmlAbstraitPourQuorvel() = default;

DAfficheurHtmlAbstraitPourQuorvel *CreeAfficheurHtml(QWidget *parent, WidgetRechercheAbstrait *widgetRecherche)
{
    return new (std::nothrow) DAfficheurHtmlQWebKit(parent, widgetRecherche);
}
