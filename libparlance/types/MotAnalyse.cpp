/*
 * Defines the constructor and destructors of the analysed word; the accessors are inline in the
 * header.
 */
#include "libparlance/types/MotAnalyse.h"

// Needs a body although the class is abstract, because the destructor of MotAnalyseImpl calls it.
MotAnalyse::~MotAnalyse() = default;

// In each initialiser the outer name is the member and the inner one the parameter.
MotAnalyseImpl::MotAnalyseImpl(int posDeb, int posFin, int posFinInclBlancs, UniChaine const &graphieOrig,
                               UniChaine const &chLexie, int noCateg, int noMot, int noMotRepr, bool analyseSlmt,
                               bool aDesErreurs, bool estInferay, bool estDoublon, bool estAutreLangue,
                               bool aRupture, bool estDansContexteNegatif)
    : posDeb(posDeb), posFin(posFin), posFinInclBlancs(posFinInclBlancs), graphieOrig(graphieOrig), chLexie(chLexie),
      noCateg(noCateg), noMot(noMot), noMotRepr(noMotRepr), analyseSlmt(analyseSlmt), aDesErreurs(aDesErreurs),
      estInferay(estInferay), estDoublon(estDoublon), estAutreLangue(estAutreLangue), aRupture(aRupture),
      estDansContexteNegatif(estDansContexteNegatif)
{
}

MotAnalyseImpl::~MotAnalyseImpl() = default;
