#include "Quorvel/online-account/LiensCompte.h"

#include <QString>

#include "libappcore/connector/SiteWeb.h"

UniChaine DonneUrlSiteWebCompte()
{
    return UniChaine(QString(siteweb::DonneBaseSiteQuorvel()) + QStringLiteral("espace-client/"));
}
