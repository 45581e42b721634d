#include "Quorvel/shell-windows/CtrlFenPriseEnMainQuorvel.h"

#include <QString>

#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libappcore/connector/SiteWeb.h"
#include "libcorekit/settings/Reglage.h"

CtrlFenPriseEnMainQuorvel::CtrlFenPriseEnMainQuorvel()
{
    std::vector<Reglage *> liens;
    if (ReglagesQuorvel const *catalogue = ReglagesQuorvel::Instance())
        catalogue->DonneLiensPriseEnMain(liens);
    MetsReglages(std::move(liens));
}

void CtrlFenPriseEnMainQuorvel::EcrisReglage(UniChaine const &cle, bool valeur)
{
    for (Reglage *reglage : reglages) {
        if (reglage == nullptr || !CleCorrespond(*reglage, cle))
            continue;
        reglage->MetsValeur(valeur);
        if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
            prefs->SauvegardeSection(UniChaine(u"preferences"));
    }
}

UniChaine CtrlFenPriseEnMainQuorvel::DonneParametreNomProduit()
{
    return UniChaine(u"quorvel-bureau");
}

UniChaine CtrlFenPriseEnMainQuorvel::DonneParametreVersion()
{
    return UniChaine(u"12.0");
}

UniChaine CtrlFenPriseEnMainQuorvel::DonneParametreModulesLangue(bool francais, bool anglais)
{
    if (francais && anglais)
        return UniChaine(u"b");
    if (francais)
        return UniChaine(u"fr");
    if (anglais)
        return UniChaine(u"en");
    return UniChaine();
}

UniChaine CtrlFenPriseEnMainQuorvel::DonneAdresseSite()
{
    // The setting ends with "/"; the description's paths begin with one.
    QString base = QString(siteweb::DonneBaseSiteQuorvel());
    while (base.endsWith(u'/'))
        base.chop(1);
    return UniChaine(base);
}
