/*
 * Stores the installation's text values in the registry, and copies the account groups of version
 * 11.0 into 12.0. The getters and setters go through LisValeurRegistre and EcrisChaineRegistre and
 * the removals through DetruitValeur; each call works out its key and opens its own
 * PrefsGeneralesQt, so nothing read is kept between calls. The import works on the machine hive
 * through CleRegistre instead. The only state shared inside the process is the replaceable clock,
 * held under a mutex; MetsHorloge must run before MetsDateInstallationMaintenant to affect the
 * date it writes.
 */
#include "libappcore/connector/ValeursInstallation.h"

#include <mutex>
#include <utility>

#include <QDir>

#include "libappcore/connector/EnvironnementConnexion.h"
#include "libcorekit/platform/Registre.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace {

char16_t const kDateInstallation[] = u"DateQuorvelInstalleOuMaj";
char16_t const kTampon[] = u"DAI";
char16_t const kDossierPrive[] = u"DossierQuorvelPrive";

// Guards gHorloge, which any thread may replace; an empty gHorloge stands for the system clock.
std::mutex gVerrouHorloge;
ValeursInstallation::Horloge gHorloge;

// A missing value counts as removed, so repeating a removal still succeeds.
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
    // The date is converted first, so one given in UTC is stored as local time: 14:05 UTC is
    // written as 16:05:00 on a machine at UTC+2.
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
    // The clock is copied under the lock and called after its release: a clock that itself called
    // MetsHorloge would otherwise block on the mutex, which is not recursive.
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
    // Both removals run before their results are combined; chaining the calls with && would leave
    // the date in place when the stamp's removal fails.
    bool const tampon = DetruitValeur(CleMachine(), UniChaine(kTampon));
    bool const date = DetruitValeur(CleMachine(), UniChaine(kDateInstallation));
    return tampon && date;
}

bool MetsDossierPrive(UniChaine const &dossier, bool parUtilisateur)
{
    // cleanPath resolves "." and ".." and drops a trailing slash: "C:/a/../b/" is stored as
    // "C:/b".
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

bool ImportePreferencesVersion11()
{
    using nbk::registre::CleRegistre;
    using nbk::registre::kRucheMachine;
    using nbk::registre::kSucces;
    QString const racine = QString(EnvironnementConnexion::DonneCleFabricant()).replace(u'/', u'\\') +
                           QStringLiteral("\\Quorvel\\");
    CleRegistre v12;
    if (v12.Cree(kRucheMachine, racine + QStringLiteral("12.0")) != kSucces)
        return false;
    bool deja = false;
    // Only a mark read as true stops the import; a missing or false one lets it go on.
    if (v12.LisBool(QStringLiteral("preferencesDejaImportayQ11"), deja) == kSucces && deja)
        return false;
    if (v12.EcrisBool(QStringLiteral("preferencesDejaImportayQ11"), true) != kSucces)
        return false;
    CleRegistre v11;
    // Without an 11.0 key there is nothing to copy, yet the mark is now set, hence true.
    if (v11.Ouvre(kRucheMachine, racine + QStringLiteral("11.0")) != kSucces)
        return true;
    QStringList const presents = v12.NomsSousCles();
    for (QString const &groupe : v11.NomsSousCles()) {
        // A group already in 12.0 is skipped whole; its values are not merged.
        if (!groupe.startsWith(QLatin1String("S-")) || presents.contains(groupe, Qt::CaseSensitive))
            continue;
        CleRegistre source;
        if (source.Ouvre(kRucheMachine, racine + QStringLiteral("11.0\\") + groupe) != kSucces)
            continue;
        for (auto const &[chemin, valeur] : source.LisArborescence()) {
            if (chemin.isEmpty())
                continue;
            // The last element of the path is the value's name, the ones before it are subkeys: A,
            // B, x writes x under 12.0\<groupe>\A\B, and x alone goes directly into the group's
            // key.
            QStringList cles = chemin;
            QString const nom = cles.takeLast();
            CleRegistre destination;
            QString const cle = racine + QStringLiteral("12.0\\") + groupe +
                                (cles.isEmpty() ? QString() : QStringLiteral("\\") + cles.join(u'\\'));
            // A key that cannot be created skips this value only, and the loop goes on.
            if (destination.Cree(kRucheMachine, cle) == kSucces)
                destination.EcrisValeur(nom, valeur);
        }
    }
    return true;
}

} // namespace ValeursInstallation
