/*
 * Supplies the defaults of the optional operations: actions do nothing and queries answer false or
 * the null string, so a concrete work overrides just what it supports.
 */
#include "Quorvel/dictionary-works/OuvrageAbstrait.h"

OuvrageAbstrait::~OuvrageAbstrait() = default;

void OuvrageAbstrait::QuitteAffichage() {}

bool OuvrageAbstrait::OperationReservee()
{
    return false;
}

UniChaine OuvrageAbstrait::DonneSelection()
{
    return kUniChaineNulle;
}

bool OuvrageAbstrait::VueAFocus()
{
    return false;
}

void OuvrageAbstrait::MetsCtrlDefinitions(CtrlDictionnaires *) {}

void OuvrageAbstrait::MetsCtrlDefinitionsListe(CtrlDictionnaires *) {}

void OuvrageAbstrait::ExecuteJavaScript(UniChaine const &) {}

bool OuvrageAbstrait::TraiteLienInterne(CtrlDictionnaires *, TypeAction, ParametresLien const &,
                                        ObjetMonoplateforme *)
{
    return false;
}

void OuvrageAbstrait::CacheBoutonInfo() {}

bool OuvrageAbstrait::ACtrlDefinitions(CtrlDictionnaires *)
{
    return false;
}

// Doing nothing agrees with ACtrlDefinitions answering false; a work that keeps a controller needs
// to override both.
void OuvrageAbstrait::OublieCtrlDefinitions(CtrlDictionnaires *) {}

void OuvrageAbstrait::PriseChangeUrl(QUrl const &) {}
