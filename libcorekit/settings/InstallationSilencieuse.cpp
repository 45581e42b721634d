#include "libcorekit/settings/InstallationSilencieuse.h"

#include <QVariant>

#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace {

PrefsGeneralesQt Ruche(bool machine)
{
    return PrefsGeneralesQt(machine ? UniChaine(u"HKEY_LOCAL_MACHINE\\") : UniChaine(u"HKEY_CURRENT_USER\\"),
                            eModeDirect, eAccesLectureEcriture, QSettings::NativeFormat);
}

// The value's path below the hive; empty when the program gave no key.
UniChaine Chemin(char16_t const *nom)
{
    UniChaine const cle = ExecutionSilencieuse::Instance()->DonneCleRegistre();
    if (cle.EstVide())
        return UniChaine();
    return UniChaine(QString(cle) + u'/' + QString::fromUtf16(nom));
}

bool Ecris(bool machine, char16_t const *nom, QVariant const &valeur)
{
    UniChaine const chemin = Chemin(nom);
    return !chemin.EstVide() && Ruche(machine).Mets(chemin, valeur);
}

bool Detruis(bool machine, char16_t const *nom)
{
    UniChaine const chemin = Chemin(nom);
    return !chemin.EstVide() && Ruche(machine).Detruit(chemin);
}

} // namespace

bool InstallationSilencieuse::MetsSilencieuxPourTousLesComptes(QString date)
{
    if (date.isEmpty())
        return false;
    return Ecris(true, u"OnDoitEtreSilencieux_Date", QVariant(date));
}

bool InstallationSilencieuse::EnleveSilencieuxPourTousLesComptes()
{
    return Detruis(true, u"OnDoitEtreSilencieux_Date");
}

bool InstallationSilencieuse::MetsSilencieuxPourCompteCourant()
{
    return Detruis(false, u"OnDoitEtreSilencieux_Date_SynchroHKLM");
}

bool InstallationSilencieuse::EnleveSilencieuxPourCompteCourant()
{
    QString date;
    if (!ExecutionSilencieuse::Instance()->EstSilencieuxPourTousLesComptes(date))
        return false;
    bool const ecrit = Ecris(false, u"OnDoitEtreSilencieux_Date_SynchroHKLM", QVariant(date));
    EnleveSilencieuxForcayPourCompteCourant();
    return ecrit;
}

void InstallationSilencieuse::MetsSilencieuxForcayPourCompteCourant(bool silencieux)
{
    Ecris(false, u"SilForcay", QVariant(silencieux ? 1 : 0));
}

void InstallationSilencieuse::EnleveSilencieuxForcayPourCompteCourant()
{
    Detruis(false, u"SilForcay");
}
