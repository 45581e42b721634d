#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"

#include <utility>

namespace {

FabriqueAfficheurHtml &FabriqueAfficheurHtmlInstallee()
{
    static FabriqueAfficheurHtml fabrique;
    return fabrique;
}

} // namespace

DAfficheurHtmlAbstraitPourQuorvel::DAfficheurHtmlAbstraitPourQuorvel(QWidget *parent) : QWidget(parent) {}

DAfficheurHtmlAbstraitPourQuorvel::~DAfficheurHtmlAbstraitPourQuorvel() = default;

void InstalleFabriqueAfficheurHtml(FabriqueAfficheurHtml fabrique)
{
    FabriqueAfficheurHtmlInstallee() = std::move(fabrique);
}

DAfficheurHtmlAbstraitPourQuorvel *CreeAfficheurHtml(QWidget *parent, QWidget *widgetRecherche)
{
    auto const &fabrique = FabriqueAfficheurHtmlInstallee();
    return fabrique ? fabrique(parent, widgetRecherche) : nullptr;
}
