#include "libappcore/connector/ValeursInstallation.h"

#include <mutex>
#include <utility>

#include <QDir>

#include "libappcore/connector/EnvironnementConnexion.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace {

char16_t const kDateInstallation[] = u"DateQuorvelInstalleOuMaj";
char16_t const kTampon[] = u"DAI";
char16_t const kDossierPrive[] = u"DossierQuorvelPrive";

std::mutex gVerrouHorloge;
ValeursInstallation::Horloge gHorloge;

bool DetruitValeur(UniChaine const &cle, UniChaine const &nom)
{
    PrefsGeneralesQt prefs(cle, eModeDirect, eAccesLectureEcriture);
    if (!prefs.Existe(nom))
        return true;
    return prefs.Detruit(nom);
}

} // namespace

namespace ValeursInstallation {

UniChaine CleMachine() { return EnvironnementConnexion::DonneCleRacineProduit(false); }

UniChaine CleInstallationUtilisateur()
{
    return EnvironnementConnexion::DonneCleProduit(true) + UniChaine(u"/Installation");
}

UniChaine LisValeurRegistre(UniChaine const &cle, UniChaine const &nom, UniChaine const &defaut)
{
    PrefsGeneralesQt prefs(cle, eModeDirect, eAccesLecture);
    return UniChaine(prefs.Donne(nom, QVariant(QString(defaut))).toString());
}

bool EcrisChaineRegistre(UniChaine const &cle, UniChaine const &nom, UniChaine const &texte)
{
    PrefsGeneralesQt prefs(cle, eModeDirect, eAccesLectureEcriture);
    return prefs.Mets(nom, QVariant(QString(texte)));
}

UniChaine DonneDateInstallation() { return LisValeurRegistre(CleMachine(), UniChaine(kDateInstallation)); }

bool MetsDateInstallation(bool parUtilisateur, QDateTime const &date)
{
    return EcrisChaineRegistre(EnvironnementConnexion::DonneCleRacineProduit(parUtilisateur),
                               UniChaine(kDateInstallation),
                               UniChaine(date.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
}

void MetsHorloge(Horloge horloge)
{
    std::lock_guard<std::mutex> garde(gVerrouHorloge);
    gHorloge = std::move(horloge);
}

bool MetsDateInstallationMaintenant()
{
    Horloge horloge;
    {
        std::lock_guard<std::mutex> garde(gVerrouHorloge);
        horloge = gHorloge;
    }
    return MetsDateInstallation(false, horloge ? horloge() : QDateTime::currentDateTime());
}

bool MetsTamponVersion(UniChaine const &stamp) { return EcrisChaineRegistre(CleMachine(), UniChaine(kTampon), stamp); }

UniChaine DonneTamponVersion() { return LisValeurRegistre(CleMachine(), UniChaine(kTampon)); }

bool DetruitValeursInstallation()
{
    bool const tampon = DetruitValeur(CleMachine(), UniChaine(kTampon));
    bool const date = DetruitValeur(CleMachine(), UniChaine(kDateInstallation));
    return tampon && date;
}

bool MetsDossierPrive(UniChaine const &dossier, bool parUtilisateur)
{
    QString const propre = QString(dossier).isEmpty() ? QString() : QDir::cleanPath(QString(dossier));
    // Here one registry view holds both of Windows' views: one write.
    return EcrisChaineRegistre(parUtilisateur ? CleInstallationUtilisateur() : CleMachine(), UniChaine(kDossierPrive),
                               UniChaine(propre));
}

UniChaine DonneDossierPrive(bool parUtilisateur)
{
    return LisValeurRegistre(parUtilisateur ? CleInstallationUtilisateur() : CleMachine(), UniChaine(kDossierPrive));
}

bool DetruitDossierPriveUtilisateur() { return DetruitValeur(CleInstallationUtilisateur(), UniChaine(kDossierPrive)); }

} // namespace ValeursInstallation
