#pragma once

// Keys of the options table of dictionary look-ups (a nbk::TableTriee from UniChaine
// to uint64_t, rdico::TableOptionsRecherche), the kinds of dictionary search, the
// identifiers of the two main dictionaries, the wildcard characters of search
// patterns and the identification of the one glossary that needs special handling.
//
// A key's text is its own name (rdico::MotEntier is "MotEntier"); an absent key reads
// as 0, so off, no limit and absent are the same unless a reader states a default.
// The keys are built from UTF-8 while the library loads (group kOrdreClesOptions),
// read-only afterwards, from any thread.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libparlance/ExportParlance.h"

class UniChaine;
enum class eLangue : int32_t;
namespace nbk {
class ChaineN;
struct OptionRechercheAutomate;
} // namespace nbk

namespace rdico {

using TableOptionsRecherche = nbk::TableTriee<UniChaine, uint64_t>;

#define CLE(nom) extern LIBPARLANCE_EXPORT UniChaine const nom;
#include "libparlance/constants/OptionsRechercheDico.inc"
#undef CLE

// The kind of a dictionary search, as the options name it (kind 2 is not used).
enum class eTypeDico : int32_t {
    kRechercheAvancee = 0,
    kRechercheALaFrappe = 1,
    kRechercheDictionnaire = 3,
    kRechercheCorrecteur = 4,
    kRechercheMultimot = 5,
};

// Identifiers (IdentDico) of the main French ("FR") and English ("EN") dictionaries,
// fixed when the library is built.
extern LIBPARLANCE_EXPORT nbk::ChaineN const kIdentDicoQuorvelFR;
extern LIBPARLANCE_EXPORT nbk::ChaineN const kIdentDicoQuorvelAN;

// French (1) for "FR", English (2) for "EN", 0 for every other identifier.
LIBPARLANCE_EXPORT eLangue LanguePourIdentDico(nbk::ChaineN const &identDico);

// Wildcards of search strings: "*" any sequence, "**" collapsed to "*" before a
// search, "?" any one character, "{" and "}" around a string of more than two
// characters for its variants with one character per brace level replaced by "?".
extern LIBPARLANCE_EXPORT nbk::ChaineN const kJokerEtoile;
extern LIBPARLANCE_EXPORT nbk::ChaineN const kJokerEtoileDouble;
extern LIBPARLANCE_EXPORT nbk::ChaineN const kJokerPointInterrogation;
extern LIBPARLANCE_EXPORT nbk::ChaineN const kJokerAccoladeOuvrante;
extern LIBPARLANCE_EXPORT nbk::ChaineN const kJokerAccoladeFermante;

// The one glossary whose forms its search restricts by version: its identifier and
// the two versions it recognises.
extern LIBPARLANCE_EXPORT nbk::ChaineN const kIdentGlossaireParticulier;
extern LIBPARLANCE_EXPORT nbk::ChaineN const kVersionGlossaire134;
extern LIBPARLANCE_EXPORT nbk::ChaineN const kVersionGlossaire15;

// Reads the values of several keys of an options table in one walk of the
// table in its order, beside the keys sorted the same way, instead of one tree
// search a key: a dictionary look-up reads a dozen keys of the same table. Built
// once (after the keys are), then read-only, from any thread.
class LIBPARLANCE_EXPORT LectureOptions {
public:
    LectureOptions(std::initializer_list<UniChaine const *> cles);
    std::size_t Taille() const { return triees.size(); }
    // valeurs[i] (Taille() of them) receives the value of the i-th key given to
    // the constructor, 0 when the table lacks it, as ValeurPour reads it.
    void Lis(TableOptionsRecherche const &options, uint64_t *valeurs) const;

private:
    // The keys in the table's order, each with its place in the caller's list.
    std::vector<std::pair<UniChaine const *, std::size_t>> triees;
};

// The automaton option bits of an options table: 1 MalgrayLigature, 2 MalgrayAccent,
// 4 MalgrayCasse, 8 MalgrayVariante, 128 AccepteNonAlpha, 256 LimiteTemps, 512
// RechercheParPrefixe, 1024 AnalyseDePhrase, 2048 FFG, each when its key is not 0.
LIBPARLANCE_EXPORT uint32_t OptionsAutomate(TableOptionsRecherche const &options);
// The same bits as the personal-dictionary search builds them: 512 comes from
// ModePrefixe, and 2048 is never set.
LIBPARLANCE_EXPORT uint32_t OptionsAutomateDicoPerso(TableOptionsRecherche const &options);

// The option bits and the five anagram counts, each cut to its low 6 bits (a count
// of 64 reads as 0): bits 0-5 NbDeCaracteresAEnleverOptionnel, 6-11
// NbDeCaracteresAAjouterObligatoire, 12-17 NbDeCaracteresAAjouterOptionnel, 18-23
// NbDeConsonnesAAjouterObligatoire, 24-29 NbDeVoyellesAAjouterObligatoire.
LIBPARLANCE_EXPORT nbk::OptionRechercheAutomate OptionsAutomatePlus(TableOptionsRecherche const &options);

// The kind of search the options name, testing RechercheAAvancee, RechercheALaFrappe,
// RechercheDictionnaire, RechercheCorrecteur and RechercheMultimot in that order; the
// first one on decides; with none, defaut.
LIBPARLANCE_EXPORT eTypeDico TypeDicoSelonOptionsRechercheDico(TableOptionsRecherche const &options,
                                                               eTypeDico defaut);

// Labels of the check boxes of the advanced-search result page (domain "Ling"):
// SlmtFormeCanonique ("flexions", ticked when 0), AccepteNonAlpha ("avec espaces"),
// NbDeCaracteresAAjouterOptionnel ("ajouter"), NbDeCaracteresAEnleverOptionnel
// ("enlever") and MalgrayAccent ("accents exacts", ticked when 0).
inline constexpr ChaineLocalisable kEtiquetteCaseFlexions{"flexions", "Case à cocher dans la recherche avancée.",
                                                          "Ling"};
inline constexpr ChaineLocalisable kEtiquetteCaseAvecEspaces{"avec espaces",
                                                             "Case à cocher dans la recherche avancée.", "Ling"};
inline constexpr ChaineLocalisable kEtiquetteCaseAjouter{
    "ajouter", "Case à cocher dans la recherche anagramme pour obtenir des résultat en ajoutant des lettres.",
    "Ling"};
inline constexpr ChaineLocalisable kEtiquetteCaseEnlever{
    "enlever", "Case à cocher dans la recherche anagramme pour obtenir des résultat en enlevant des lettres.",
    "Ling"};
inline constexpr ChaineLocalisable kEtiquetteCaseAccentsExacts{"accents exacts", "", "Ling"};

} // namespace rdico

// Set to 1 by the analysis of multi-word expressions in the options of the phonetic
// look-up it asks of a dictionary: the phonetics come from the generator, and the
// search is approximate.
extern LIBPARLANCE_EXPORT UniChaine const PhonetiqueProvientDeGenerateur;
extern LIBPARLANCE_EXPORT UniChaine const RechercheApproximative;
