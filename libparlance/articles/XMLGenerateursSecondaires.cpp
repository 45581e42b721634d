/*
 * Defines the three abstract generators' destructors out of line: every derived page's destructor
 * ends by calling its base's, defaulted or not.
 */
#include "libparlance/articles/XMLGenerateursSecondaires.h"

#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/combinations/CitationAffichee.h"
#include "libparlance/constants/VocabulaireOuvrages.h"

XMLGenerateurCitations::~XMLGenerateurCitations() = default;
XMLGenerateurChampLexical::~XMLGenerateurChampLexical() = default;
XMLGenerateurConjugaisons::~XMLGenerateurConjugaisons() = default;

