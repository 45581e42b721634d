#include "Quorvel/dictionaries/CtrlDictionnaires.h"

#include "libparlance/types/InterfaceRovavo.h"

CtrlDictionnaires::MotResultat::MotResultat() = default;

CtrlDictionnaires::MotResultat::~MotResultat() = default;

CtrlDictionnaires::CtrlDictionnaires() = default;

CtrlDictionnaires::~CtrlDictionnaires() = default;

CtrlDefinitionsLocutions::CtrlDefinitionsLocutions() = default;

CtrlDefinitionsLocutions::~CtrlDefinitionsLocutions() = default;

bool CtrlDictionnaires::ExecuterActionQorvdico(TypeAction, ParametresLien const &)
{
    return false;
}

UniChaine CtrlDictionnaires::DonneTitrePage(UniChaine const &mot, bool)
{
    return mot;
}

int CtrlDictionnaires::DonneTypeOuvrage() const
{
    return 15;
}

UniChaine CtrlDictionnaires::DonneTexteMot() const
{
    return UniChaine();
}

CtrlDictionnaires *CtrlDictionnaires::DonneCtrlDefinitions() const
{
    return nullptr;
}

void CtrlDictionnaires::MetsListeMots(InterfaceRovavo_MotResultat const *, UniChaine const &, UniChaine const &, int) {}

void CtrlDictionnaires::MarqueARafraichir() {}

void CtrlDictionnaires::MetsModeListe(bool) {}

CtrlDictionnaires::ListeGroupes const *CtrlDictionnaires::DonneListeGroupes()
{
    return nullptr;
}

bool CtrlDictionnaires::ASelection() const
{
    return false;
}

bool CtrlDictionnaires::EstCensuray() const
{
    return false;
}

UniChaine CtrlDefinitionsLocutions::DonneXmlPanneauSecondaire()
{
    return UniChaine();
}

CtrlSynonymesAntonymes::CtrlSynonymesAntonymes() = default;

CtrlSynonymesAntonymes::~CtrlSynonymesAntonymes() = default;

void CtrlSynonymesAntonymes::MetsOptionsAffichage(OptionsAffichageSynonymes const &, bool) {}

InterfaceRovavo_MotResultat const *CtrlSynonymesAntonymes::DonneMotSelectionne() const
{
    return nullptr;
}

bool CtrlSynonymesAntonymes::EstMultiMot() const
{
    return false;
}

CtrlOuvragesDictionnaires::CtrlOuvragesDictionnaires() = default;

CtrlOuvragesDictionnaires::~CtrlOuvragesDictionnaires() = default;

int CtrlOuvragesDictionnaires::DonneTypeOuvrageCourant() const
{
    CtrlDictionnaires const *const courant = DonneCtrlCourant();
    return courant ? courant->DonneTypeOuvrage() : -1;
}

CtrlDictionnaires *CtrlOuvragesDictionnaires::DonneCtrlCourant() const
{
    return courant;
}

void CtrlOuvragesDictionnaires::MetsCtrlCourant(CtrlDictionnaires *ctrl)
{
    courant = ctrl;
}

CtrlDictionnaires *CtrlOuvragesDictionnaires::DonneCtrlOuvrage(int type) const
{
    for (CtrlDictionnaires *ctrl : liste) {
        if (ctrl != nullptr && ctrl->DonneTypeOuvrage() == type)
            return ctrl;
    }
    return nullptr;
}

bool CtrlOuvragesDictionnaires::OuvrageEstDisponible(CtrlDictionnaires const *ctrl) const
{
    return ctrl != nullptr;
}

void CtrlOuvragesDictionnaires::MetsAJourResumes(InterfaceRovavo_MotResultat const *) {}

CtrlBibliotheque::CtrlBibliotheque(ContextePerso *contexte) : contexte(contexte) {}

CtrlBibliotheque::~CtrlBibliotheque() = default;

CtrlOuvragesDictionnaires *CtrlBibliotheque::DonneCtrlOuvrages()
{
    return &ouvrages;
}

void CtrlBibliotheque::OuvreOuvrage(int type)
{
    if (CtrlOuvragesDictionnaires *o = DonneCtrlOuvrages())
        o->MetsCtrlCourant(o->DonneCtrlOuvrage(type));
}

eLangue CtrlBibliotheque::DonneLangueCourante() const
{
    return eLangue::Francais;
}

int CtrlDictionnaires::DonneNoSelection() const
{
    return 0;
}

UniChaine CtrlDictionnaires::DonneResumeAffiche(UniChaine *source)
{
    if (source != nullptr)
        *source = UniChaine();
    return UniChaine();
}

UniChaine CtrlDictionnaires::DonneNom(int) const
{
    return UniChaine();
}
