#include "libparlance/types/Correction.h"

#include <utility>

ModifCorr::ModifCorr(bool texteurConforme, int premierJeton, int dernierJeton, UniChaine remplacement,
                     UniChaine graphie, int debutTexteur, int finTexteur, int debutAffiche, int finAffiche,
                     Insertion insertion, bool suppression)
    : valide(true), texteurConforme(texteurConforme), premierJeton(premierJeton), dernierJeton(dernierJeton),
      remplacement(std::move(remplacement)), graphie(std::move(graphie)), debutTexteur(debutTexteur),
      finTexteur(finTexteur), debutAffiche(debutAffiche), finAffiche(finAffiche), insertion(insertion),
      suppression(suppression)
{
}

CleRepetition::CleRepetition(nbk::ChaineN texte, int no, nbk::ChaineN texteSecond, int noSecond)
    : texte(std::move(texte)), no(no), texteSecond(std::move(texteSecond)), noSecond(noSecond)
{
}

bool CleRepetition::operator<(CleRepetition const &autre) const
{
    if (no != autre.no)
        return no < autre.no;
    if (int64_t const c = texte.Compare(autre.texte); c != 0)
        return c < 0;
    if (int64_t const c = texteSecond.Compare(autre.texteSecond); c != 0)
        return c < 0;
    return noSecond < autre.noSecond;
}

bool CleRepetition::operator==(CleRepetition const &autre) const
{
    return no == autre.no && noSecond == autre.noSecond && texte == autre.texte && texteSecond == autre.texteSecond;
}
