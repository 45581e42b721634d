#include "libparlance/types/Correction.h"

#include <utility>

ModifCorr::ModifCorr(bool memeTexte, int premierJeton, int dernierJeton, UniChaine nouveauTexte,
                     UniChaine texteProposay, int debutDocument, int finDocument, int debutCorrecteur,
                     int finCorrecteur, Insertion insertion, bool dernier)
    : valide(true), memeTexte(memeTexte), premierJeton(premierJeton), dernierJeton(dernierJeton),
      nouveauTexte(std::move(nouveauTexte)), texteProposay(std::move(texteProposay)),
      intervalleDocument{debutDocument, finDocument}, intervalleCorrecteur{debutCorrecteur, finCorrecteur},
      insertion(insertion), dernier(dernier)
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
