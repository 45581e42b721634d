#include "Quorvel/detections/Tooltip.h"

#include "Quorvel/detections/ElementLDD.h"
#include "libcorekit/strings/UniChemin.h"

Tooltip::~Tooltip()
{
    // The row outlives the bubble: it must not point at it any more.
    if (element != nullptr && element->DonneProprietaire() == this)
        element->MetsProprietaire(nullptr);
}

void Tooltip::MetsCible(int nouveauDebut, int nouvelleFin, Affichage *nouvelAffichage, Souligne *nouveauSouligne,
                        ElementLDD *nouvelElement, int nouveauJeton, bool indicateur)
{
    noJeton = nouveauJeton;
    indicateurCible = indicateur;
    souligne = nouveauSouligne;
    debut = nouveauDebut;
    fin = nouvelleFin;
    affichage = nouvelAffichage;
    drapeau1 = false;
    affichageDirect = false;
    drapeau2 = false;
    drapeau3 = false;
    if (element != nullptr)
        element->MetsProprietaire(nullptr);
    element = nouvelElement;
    if (element != nullptr)
        element->MetsProprietaire(this);
}

void Tooltip::MetsEtat(int nouvelEtat)
{
    etat = nouvelEtat;
    if (etat == kFermee)
        masquee = false;
}

void Tooltip::AfficheXML(UniChaine const &xml) { AffichePage(xml, UniChemin()); }
