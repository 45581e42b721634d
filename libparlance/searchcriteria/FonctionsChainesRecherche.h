#pragma once

// Small stateless text functions of the advanced search that the lexical interface
// and the result pages share: the dictionary pattern of a word operator, how a
// found word answers an anagram query or a "contains" query, and the letter count
// of the "number of letters" criterion, and the anagram marking of result words.
// The pattern and mark texts they write are in
// libparlance/constants/CriteresRechercheAvancee.h.

#include <cstdint>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"

class ContextePerso;
enum class eLangue : int32_t;
namespace dicophono {
class ConvertisseurPhonetique;
}

// How a candidate word w answers an anagram query q, the two compared as
// multisets of letters (after lower-casing, and without accents unless told).
enum eTypRechercheAnagramme : int32_t {
    kAnagrammeExact = 0,         // same length, same letters
    kAnagrammeLettresEnPlus = 1, // w holds every letter of q and more
    kAnagrammeLettresEnMoins = 2, // every letter of w is in q, q has letters left over
    kAnagrammeLettresEnPlusEtEnMoins = 3, // lengths differ, each has letters the other lacks
    kAnagrammeLettresDifferentes = 4,     // same length, some letters differ
};

// The dictionary pattern of a word criterion: w + "*" (CommencePar, NeCommencePasPar),
// w + "?*" (CommenceParExclusif), "*" + w + "*" (Contient, NeContientPas), "*?" + w +
// "?*" (ContientExclusif), "*" + w (TerminePar, NeTerminePasPar), "*?" + w
// (TermineParExclusif), w inside n levels of braces (Cousins, n from
// rdico::OrdreRechercheCousins, or 1 below 4 characters and 2 from 4 when that is 0);
// w unchanged for Correspond, Anagramme and any other identifier, and for a w that
// holds wildcards and reduces to a lone "*". negatif tells whether the operator
// negates the result (the three "ne ... pas" operators).
LIBPARLANCE_EXPORT nbk::ChaineN MotifPourCritereMot(nbk::ChaineN const &mot, UniChaine const &operateur,
                                                   nbk::TableTriee<UniChaine, uint64_t> const &options,
                                                   bool *negatif = nullptr);

// The result word of an anagram search with each letter that the searched word does
// not supply between "<no-b>" and "</no-b>" (neighbouring marked letters share one
// mark), each letter escaped for the article XML. Letters are compared lower-cased,
// and without accents unless accentsExacts. When nbAjoutees is given, the number of
// marked letters is added to it.
LIBPARLANCE_EXPORT nbk::ChaineN ColorieChaineAnagramme(nbk::ChaineN const &cherche, nbk::ChaineN const &resultat,
                                                      bool accentsExacts, uint64_t *nbAjoutees = nullptr);

// The wildcard pattern of a word for a word operator (by its identifier):
// "*" + w + "*" (Contient, NeContientPas), "*?" + w + "?*" (ContientExclusif),
// w + "*" (CommencePar, NeCommencePasPar), w + "?*" (CommenceParExclusif),
// "*" + w (TerminePar, NeTerminePasPar), "*?" + w (TermineParExclusif), w inside n
// pairs of braces for Cousins (n from rdico::OrdreRechercheCousins, else 1 below 4
// characters and 2 from 4). w itself for any other identifier and for a w that
// reduces to a lone "*". When negation is given it tells whether the operator is
// one of the three negating ones.
LIBPARLANCE_EXPORT nbk::ChaineN ConstruisMotifRecherche(nbk::ChaineN const &texte, UniChaine const &operateur,
                                                       nbk::TableTriee<UniChaine, uint64_t> const &options,
                                                       bool *negation = nullptr);

// The anagram kind of w against the query q. The letters of q are taken out of w
// one by one; m counts those of q that w lacks, e the letters of w left over. When
// difference is given it receives m + e for texts of different lengths, and for
// texts of one length d + e, d being the number of positions at which q and w
// themselves (case and accents included) differ. Lengths are in UTF-16 code units.
LIBPARLANCE_EXPORT eTypRechercheAnagramme DonneTypeRechercheAnagramme(nbk::ChaineN const &q, nbk::ChaineN const &w,
                                                                     bool accents,
                                                                     uint64_t *difference = nullptr);

// Where the typed text s stands in the word w: kCommencePar when w begins with it,
// else kTerminePar when w ends with it, else kContient (whether or not w contains
// it). Compared ignoring case, and ignoring accents too unless accents is true.
LIBPARLANCE_EXPORT CritereRechercheAvancee::eOperateurCritereMot
DonneTypeRechercheMotContient(nbk::ChaineN const &w, nbk::ChaineN const &s, bool accents);

// The number of letters of a text as the advanced search counts them: ligatures
// count as their letters, every letter or digit counts one, and with jokers the
// wildcards "?", "#" and "&" count one each ("*" never counts).
LIBPARLANCE_EXPORT uint64_t CompteNombreLettresPourRA(nbk::ChaineN const &texte, bool jokers);

// The label of a frequency class of the search (1 "très rare" to 6 "très
// fréquent"; context "critère de recherche par fréquence", domain "Ling"), class 6
// abbreviated ("très fréq.") when abrege; empty for any other number.
LIBPARLANCE_EXPORT ChaineLocalisable EtiquetteRangFrequenceRA(unsigned int classe, bool abrege);

// The same labels for the frequency shown under a word in the definitions and on
// result words, in the given language (domain "LingL"); empty for any other number.
LIBPARLANCE_EXPORT nbk::ChaineN EtiquetteRangFrequenceRALangue(ContextePerso const &contexte, unsigned int classe,
                                                              eLangue langue, bool abrege);

// The last rank of the frequency-rank scale (1,000,000 when the library loads).
// Writable by the embedding program; the engine only reads it.
extern LIBPARLANCE_EXPORT int32_t kDernierRangFrequence;

// The frequency-rank scale: steps 0 to 10 stand for the ranks 0, 100, 200, 500,
// 1000, 2000, 5000, 10000, 20000, 50000 and kDernierRangFrequence. The rank of a
// step, -1 outside 0 to 10; the step of a rank that is exactly one of them, else -1.
LIBPARLANCE_EXPORT int NoRangARang(int noRang);
LIBPARLANCE_EXPORT int RangANoRang(int rang);
// Rank 0: the word has no frequency to show.
LIBPARLANCE_EXPORT bool EstRangNePasAfficherFrequence(int rang);
// From rank 50000 the rank itself is not shown.
LIBPARLANCE_EXPORT bool EstRangNePasAfficherRangFrequence(int rang);

// Whether one character of the text is not a letter.
LIBPARLANCE_EXPORT bool PossedeCaractereNonAlphabetique(nbk::ChaineN const &texte);

// The rhyme endings a result word keeps: one must hold a vowel, and none may
// start with a mark of the syllables, as the language's converter classifies
// their characters. A null converter classifies nothing (no vowel; no mark).
LIBPARLANCE_EXPORT bool ContientVoyellePhonetique(nbk::ChaineN const &phonetique,
                                                  dicophono::ConvertisseurPhonetique *convertisseur);
LIBPARLANCE_EXPORT bool CommenceParSyllabe(nbk::ChaineN const &phonetique,
                                           dicophono::ConvertisseurPhonetique *convertisseur);

// Raw engine text made fit for the result XML: unknown "&" escaped, U+0007
// removed, "\<" and "\>" escaped, and with guillemets the double quotes; the
// engine's own markup is kept.
LIBPARLANCE_EXPORT nbk::ChaineN EchappeChaineBrute(nbk::ChaineN const &texte, bool guillemets);
