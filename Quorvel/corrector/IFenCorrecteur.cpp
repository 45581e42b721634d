/*
 * Gives the corrector window interface its fallback behaviour, so that a window which draws no
 * separators, underlines or highlights can still serve the controller.
 */
#include "Quorvel/corrector/IFenCorrecteur.h"

#include <climits>

IGestionnaireUndo::~IGestionnaireUndo() = default;

IFenCorrecteur::~IFenCorrecteur() = default;

void IFenCorrecteur::RemplaceTexteAttribue(nbk::ChaineNAvecAttributs const &texte, int, int position)
{
    // An empty range, from position to position, makes the replacement an insertion; the
    // attributes and the state are dropped, only the characters go in.
    RemplaceIntervalle(position, position, UniChaine(texte.Chaine()), false);
}

void IFenCorrecteur::ChangeAttributTexte(int, int, int) {}

bool IFenCorrecteur::TexteAttribueEnPlace(nbk::ChaineNAvecAttributs const &, int, int) const { return false; }

Separateur *IFenCorrecteur::CreeSeparateur() { return nullptr; }

Separateur *IFenCorrecteur::InitialiseSeparateur(Separateur *separateur, int) { return separateur; }

Souligne *IFenCorrecteur::CreeSouligneIntervalle(AffichageJeton *, int, int) { return nullptr; }

void IFenCorrecteur::DeplaceSouligne(Souligne *, int, int) {}

void IFenCorrecteur::IntervalleAnalyse(int, int) {}

void IFenCorrecteur::DonneZoneVisible(int &debut, int &fin) const
{
    // With no layout known, positions from 0 up to INT_MAX count as shown.
    debut = 0;
    fin = INT_MAX;
}

void IFenCorrecteur::AjouteSurlignement(int, int, CouleurSurlignage const &, OptionsSurlignage const &, ElementLDD *) {}

void IFenCorrecteur::SurligneIntervalle(int, int, bool) {}

void IFenCorrecteur::ActualiseMarques(int, int) {}

void IFenCorrecteur::SelectionneIntervalle(int, int, bool, bool, bool, bool, int, int, bool) {}
