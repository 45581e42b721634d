/*
 * Sends an address one of two ways: a web address goes straight to the external launcher, while
 * the path of a local file is first judged, which can refuse it, put a question to the user or let
 * it through. Both ways end in the same launcher, whose result is returned, so false can mean a
 * refusal, a cancelled question or a launch that did not succeed.
 */
#include "Quorvel/works/OuvertureLiensOuvrage.h"

#include <QDir>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/works/FichiersLiensOuvrage.h"
#include "libcorekit/platform/FureteurExterne.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"

namespace OuvertureLiensOuvrage {

bool OuvreFichier(QWidget *parent, QUrl const &url)
{
    // A web resource of a page (a source's site, an external article) goes to
    // the browser: only http and https with a host, handed over whole as the
    // opener's one argument, under the administrator's rule on external links.
    if (!url.isLocalFile()) {
        QString const schema = url.scheme().toLower();
        // An address without a scheme, such as "page.html", is not a local file either and is
        // refused here.
        if ((schema != QLatin1String("http") && schema != QLatin1String("https")) || url.host().isEmpty() ||
            !url.isValid())
            return false;
        return RoutinesGeneralesQt::LanceFureteurExterne(DonneContexteLocalisationApplication(),
                                                         DonneLocaleApplication(),
                                                         QString::fromUtf8(url.toEncoded(QUrl::FullyEncoded)),
                                                         QString());
    }
    QString const chemin = url.toLocalFile();
    using FichiersLiensOuvrage::eOuverture;
    eOuverture const decision =
        FichiersLiensOuvrage::DecideOuverture(chemin, FichiersLiensOuvrage::DonneDossiersRessources());
    if (decision == eOuverture::Refuser)
        return false;
    // Decisions other than Refuser and Demander open the file without a question.
    if (decision == eOuverture::Demander) {
        QString const question = QString(TraduisPourApplication("Ouvrir le fichier « {1} » ?"))
                                     .replace(QStringLiteral("{1}"), QDir::toNativeSeparators(chemin));
        DAlerteInfo const alerte(DAlerteInfo::kInformation, UniChaine(question),
                                 UniChaine(TraduisPourApplication(
                                     "Ce fichier est hors des dossiers de Quorvel ; il sera ouvert par le système.")),
                                 UniChaine());
        // Only an explicit Continuer goes on; any other result of the dialog counts as a no.
        if (DAlerte(parent, alerte, DDialogue::kBoutonContinuer | DDialogue::kBoutonAnnuler,
                    DDialogue::kBoutonAnnuler, DDialogue::kBoutonAnnuler) != DDialogue::kBoutonContinuer)
            return false;
    }
    return RoutinesGeneralesQt::LanceFureteurExterne(DonneContexteLocalisationApplication(), DonneLocaleApplication(),
                                                     url.toString(QUrl::RemoveFragment), QString());
}

} // namespace OuvertureLiensOuvrage
