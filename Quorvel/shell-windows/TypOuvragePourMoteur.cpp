#include "Quorvel/shell-windows/TypOuvragePourMoteur.h"

int DonneTypOuvragePourMoteur(int typeOuvrage)
{
    switch (typeOuvrage) {
    case 2: return 3;   // synonyms
    case 3: return 4;   // antonyms
    case 4: return 2;   // locutions
    case 5: return 6;   // co-occurrences
    case 6: return 8;   // word family
    case 8: return 10;  // citations
    case 9: return 9;   // history
    case 10: return 13; // encyclopedia
    case 12: return 12; // illustrations
    case 13: return 5;  // conjugation
    case 14: return 7;  // lexical field
    case 15:            // search results
    case 16: return 11; // advanced search results
    case 20: return 14; // rhymes
    default: return 1;  // definitions
    }
}
