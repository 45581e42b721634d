#include "Quorvel/preferences/PrefsQt.h"

#include "libappcore/connector/EnvironnementConnexion.h"

PrefsQt *PrefsQt::instance = nullptr;

PrefsQt::PrefsQt()
    : prefsRegistre(EnvironnementConnexion::DonneCleProduit(true), eModeAdaptateurs2, eAccesLectureEcriture),
      polices(std::make_unique<TablePolices>())
{
    prefsRegistre.Lis();
}

PrefsQt::~PrefsQt() = default;

PrefsQt *PrefsQt::Instance()
{
    if (!instance)
        instance = new PrefsQt();
    return instance;
}

void PrefsQt::LibereInstance()
{
    delete instance;
    instance = nullptr;
}

QFont &PrefsQt::DonnePolice(int slot)
{
    if (!polices)
        polices = std::make_unique<TablePolices>();
    // The non-constant find detaches a table shared with a copy, so the
    // reference given out belongs to this table alone.
    TablePolices::iterator trouve = polices->find(slot);
    if (trouve != polices->end())
        return trouve.value();
    return (*polices)[kPoliceParDefaut];
}

void PrefsQt::MetsPolice(int slot, QFont const &police)
{
    if (!polices)
        polices = std::make_unique<TablePolices>();
    polices->insert(slot, police);
}

void PrefsQt::MetsValeur(UniChaine const &cle, QVariant const &valeur)
{
    prefsRegistre.Mets(cle, valeur);
    modifiay = true;
}

QVariant PrefsQt::DonneValeur(UniChaine const &cle, QVariant const &defaut)
{
    return prefsRegistre.Donne(cle, defaut);
}

void PrefsQt::Ecris(bool force)
{
    if (!force && !modifiay)
        return;
    if (prefsRegistre.Ecris())
        modifiay = false;
}
