/*
 * Keeps a mark's range, segments and position key in step with a view that may hold back the
 * shifts its edits cause. The methods here have the view apply those shifts before they use the
 * bounds, and a newly set end is reported back to the view.
 */
#include "Quorvel/correction-zone/MarqueSurTexteCorrige.h"

#include <algorithm>
#include <climits>

#include "Quorvel/correction-zone/TexteCorrigeQt.h"

MarqueSurTexteCorrige::MarqueSurTexteCorrige(TexteCorrigeQt *vueTexte, int debutMarque, ElementLDD *element)
    : vue(vueTexte), elementMarque(element)
{
    // A mark made during a turn lies in the text as it is now.
    SuisEditionsEnAttente();
    debut = std::max(debutMarque, 0);
    // INT_MAX has no successor, so the mark is left empty there instead of overflowing.
    fin = debut == INT_MAX ? debut : debut + 1;
    if (vue != nullptr)
        vue->EtendBorneMarques(fin);
}

MarqueSurTexteCorrige::~MarqueSurTexteCorrige() = default;

void MarqueSurTexteCorrige::SuisEditionsEnAttente() const
{
    if (vue != nullptr)
        vue->AppliqueDecalagesEnAttente();
}

void MarqueSurTexteCorrige::MetsIntervalle(int d, int f)
{
    SuisEditionsEnAttente();
    debut = std::max(d, 0);
    if (f == 0)
        fin = debut == INT_MAX ? debut : debut + 1;
    else
        fin = std::max(f, debut);
    if (vue != nullptr)
        vue->EtendBorneMarques(fin);
}

bool MarqueSurTexteCorrige::RecalculeSegments()
{
    if (!vue)
        return false;
    SuisEditionsEnAttente();
    SegmentsTexte nouveaux = vue->DonneSegmentsIntervalle(debut, fin, elementMarque);
    if (nouveaux.isEmpty()) {
        segments.clear();
        return false;
    }
    segments = std::move(nouveaux);
    SegmentTexte const &dernier = segments.constLast();
    // The last segment alone decides: x 10 and width 30 give 40, and a change in earlier segments
    // goes unreported.
    QPoint const cle(dernier.x + dernier.largeur, dernier.y + dernier.hauteur);
    bool const bouge = cle != clePosition;
    clePosition = cle;
    return bouge;
}
