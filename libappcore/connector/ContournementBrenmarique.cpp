#include "libappcore/connector/ContournementBrenmarique.h"

#include <QString>

#include "libappcore/connector/OutilsConnexion_p.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/markup/Contournement.h"
#include "libcorekit/platform/InfoVersion.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/platform/RoutinesRepertoireArbres.h"

namespace ContournementBrenmarique {

namespace {

void Ouvre(UniChemin const &dossier)
{
    if (dossier.EstVide() || !RoutinesRepertoire::RepertoireLisible(dossier))
        return;
    Contournement::CreeContournement(AjouteNomFichierContournement(dossier));
}

} // namespace

UniChemin AjouteNomFichierContournement(UniChemin const &dossier)
{
    return UniChemin(outils_connexion::Joins(dossier, QStringLiteral("Config.xml")));
}

void CreeContournementQuorvel()
{
    Ouvre(UniChemin(RoutinesQuorvelQt::DonneDossierConfiguration()));
}

void CreeContournementVorlink()
{
    Ouvre(UniChemin(RoutinesVorlinkQt::DonneDossierConfiguration()));
}

void CreeContournementCueillor(UniChemin const &dossierConfiguration)
{
    Ouvre(dossierConfiguration);
}

} // namespace ContournementBrenmarique

namespace RoutinesIdentification {

UniChaine Copyright()
{
    return UniChaine(u"© 2026 Brenmar zuvivazoruzo inc.");
}

UniChaine VersionNumerique()
{
    CVersionInfo const info(UniChaine(RoutinesGeneralesQt::DonneCheminApplicationCourant()), UniChaine(), UniChaine(),
                            false);
    _typVersion const v = info.DonneTypVersionFichier();
    return UniChaine(QStringLiteral("%1.%2.%3").arg(v.majeur).arg(v.mineur).arg(v.build));
}

} // namespace RoutinesIdentification
