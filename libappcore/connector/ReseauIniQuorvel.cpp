#include "libappcore/connector/ReseauIniQuorvel.h"

#include <QVariant>

#include "libappcore/connector/ReseauIniVorlink.h"
#include "libappcore/connector/RoutinesConnexionVorlink.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

ReseauIniQuorvel::ReseauIniQuorvel(bool ecriture, UniChaine const &chemin) : ReseauIni(ecriture, chemin) {}

ReseauIniQuorvel::~ReseauIniQuorvel() = default;

void ReseauIniQuorvel::Initialise()
{
    ReseauIni::Initialise();
    UniChemin fichier = RoutinesConnexionVorlink::DonneDossierConfig();
    if (fichier.EstVide())
        return;
    fichier.AjouteComposantChemin(ReseauIniVorlink::DonneNomFichierReseau());
    PrefsGeneralesQt vorlink(fichier, eModeDirect, eAccesLecture, QSettings::IniFormat);
    prefVigimel.etatCorrectionAuto = DonneEtat(
        vorlink.Donne(UniChaine(u"Configuration/VigimelCorrectionAuto"), QVariant(prefVigimel.etatCorrectionAuto), true)
            .toInt());
    prefVigimel.etatPiecesJointes = DonneEtat(
        vorlink.Donne(UniChaine(u"Configuration/VigimelPiecesJointes"), QVariant(prefVigimel.etatPiecesJointes), true)
            .toInt());
}
