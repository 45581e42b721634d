#pragma once

// What the advanced search reads of a dictionary's index: the stored lists of
// numbers and of (form key, word number) pairs, the scans of the on-disk sorted
// integer-key tables by an operator, and the word operators over a forms
// automaton.
//
// Every reader here takes bytes from a dictionary file: a count is held against
// the bytes left before anything is allocated (nbk::exceptions::TableNonValide).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/lexicon/DonneesIndexeesParNo.h"
#include "libcorekit/foundation/Paire.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/text/PaireNoFormeNoMot.h"
#include "libparlance/text/RechercheJokers.h"

class ValeurRechercheAvancee;

namespace nbk {
class DonneesClefsEntierTriesSurDisque;
class FluxEntreeMemoire;
class FluxEntree;
class FluxSortie;
} // namespace nbk

// The records of the advanced-search data. Each list is a VarElias count, then
// its items; every reader first empties the list it fills, holds the count
// against the bytes left before reserving room for it
// (nbk::exceptions::TableNonValide), and reads the items in file order. Each
// writer returns the stream position of its record's start.

// A list of form numbers: the count, then 3 bytes per number.
struct LIBPARLANCE_EXPORT SerialiseListeNoForme {
    static void Lis(nbk::FluxEntree &flux, std::vector<uint32_t> *nos);
    // Numbers above 0xFFFFFF are refused (std::out_of_range) before any byte is
    // written.
    static uint64_t Ecris(nbk::FluxSortie &flux, std::vector<uint32_t> const &nos);
};

// A list of (form, word) pairs: the count, then per pair a form number and a
// word number on 3 bytes each. The pairs read have tag 0, any meaning and no
// match chain.
struct LIBPARLANCE_EXPORT SerialisePaireNoFormeNoMot {
    static void Lis(nbk::FluxEntree &flux, nbk::ListeT<PaireNoFormeNoMot> &paires);
    // The low 24 bits of each form number and the word numbers are written;
    // a word number above 0xFFFFFF is refused (std::out_of_range) first.
    static uint64_t Ecris(nbk::FluxSortie &flux, nbk::ListeT<PaireNoFormeNoMot> const &paires);
};

// A list of word numbers: the count, then 3 bytes per number. The pairs read
// name a word only (no form), with any meaning.
struct LIBPARLANCE_EXPORT SerialiseListeNoMot {
    static void Lis(nbk::FluxEntree &flux, nbk::ListeT<PaireNoFormeNoMot> &paires);
    static uint64_t Ecris(nbk::FluxSortie &flux, std::vector<uint32_t> const &nos);
};

// A list of (word, meaning) pairs: the count, then per pair the word number on
// 3 bytes and a byte whose bits 0-6 are the meaning and bit 7 a flag. The
// reader skips the flagged pairs when it is asked to exclude them.
class LIBPARLANCE_EXPORT SerialiseListeNoMotSens {
public:
    struct Entree {
        uint32_t noMot = 0;
        uint8_t sens = 0;
        bool marque = false;
    };
    explicit SerialiseListeNoMotSens(bool exclureMarques = false) : exclureMarques(exclureMarques) {}
    void Lis(nbk::FluxEntree &flux, nbk::ListeT<PaireNoFormeNoMot> &paires) const;
    // Word numbers above 0xFFFFFF and meanings above 127 are refused
    // (std::out_of_range) before any byte is written.
    static uint64_t Ecris(nbk::FluxSortie &flux, std::vector<Entree> const &entrees);

private:
    bool exclureMarques;
};

// One encyclopedic datum of a word: its code, its kind (one byte of it is
// stored) and its value.
struct LIBPARLANCE_EXPORT InfoFiltreEncyclopedique {
    uint8_t code = 0;
    uint32_t genre = 0;
    uint32_t valeur = 0;
    bool operator==(InfoFiltreEncyclopedique const &) const = default;
};

// The count, then per datum: the code byte, the low byte of the kind, the value
// as a VarElias number.
struct LIBPARLANCE_EXPORT SerialiseListeInfoFiltreEncyclopedique {
    static void Lis(nbk::FluxEntree &flux, nbk::ListeT<InfoFiltreEncyclopedique> *infos);
    static uint64_t Ecris(nbk::FluxSortie &flux, nbk::ListeT<InfoFiltreEncyclopedique> const &infos);
};

// Three addresses of a word's definition data, each at most 0xFFFFFF.
struct LIBPARLANCE_EXPORT AdressesInfoDef {
    uint32_t premiere = 0;
    uint32_t deuxieme = 0;
    uint32_t troisieme = 0;
    bool operator==(AdressesInfoDef const &) const = default;
};

// The three addresses on 3 bytes each: 9 bytes.
struct LIBPARLANCE_EXPORT SerialiseAdressesInfoDef {
    static constexpr uint32_t kAdresseMax = 0xFFFFFF;
    static uint64_t TailleOctetPourUneAdresse() { return 9; }
    // The stored layout: an address above 0xFFFFFF is reported on the standard
    // error stream and keeps its low three bytes only. Writers of data files
    // call Verifie first, so that they never store such a record.
    static uint64_t Ecris(nbk::FluxSortie &flux, AdressesInfoDef const &adresses);
    static void Lis(nbk::FluxEntree &flux, AdressesInfoDef *adresses);
    // Throws std::out_of_range naming the record when an address does not fit.
    static void Verifie(AdressesInfoDef const &adresses, std::string const &enregistrement);
};

// The word numbers filed under each form number of a dictionary's automaton:
// one record per form number in an indexed block (nbk::DonneesIndexeesParNo),
// each a VarElias count and that many VarElias word numbers. A damaged block
// raises nbk::exceptions::TableNonValide when it is opened or read.
class LIBPARLANCE_EXPORT DonneesPetitsMotsDicos {
public:
    // The stream stays the caller's and must outlive this object.
    DonneesPetitsMotsDicos(nbk::FluxEntreeMemoire *flux, uint64_t decalage);
    DonneesPetitsMotsDicos(DonneesPetitsMotsDicos const &) = delete;
    DonneesPetitsMotsDicos &operator=(DonneesPetitsMotsDicos const &) = delete;

    uint32_t DonneNombreInfo() const { return donnees.DonneNombreInfo(); }
    uint64_t DonneTailleTotal() const { return donnees.DonneTailleTotal(); }
    // Replaces the list with the word numbers of that form number; a number
    // outside the block raises nbk::exceptions::IndexHorsBorne. Any thread.
    void DonneInfosPourNo(int no, nbk::ListeT<uint32_t> &infos) const;

private:
    nbk::DonneesIndexeesParNo donnees;
};

// How a key of a sorted table is compared with the searched value.
enum class eOperateurClef : int32_t {
    kInferieur = 0,
    kInferieurOuEgal = 1,
    kEgal = 2,
    kSuperieurOuEgal = 3,
    kSuperieur = 4,
    kDifferent = 5,
};

LIBPARLANCE_EXPORT bool CompareClef(eOperateurClef operateur, uint64_t cle, uint64_t valeur);
// The comparison an operator asks of an enumerated criterion (equality, or
// difference under "NEstPas") and of a numeric one (the five comparisons by their
// names, equality for any other).
LIBPARLANCE_EXPORT eOperateurClef OperateurEnumerationClefTriesPourOp(ValeurRechercheAvancee const &operateur);
LIBPARLANCE_EXPORT eOperateurClef OperateurNombreClefTriesPourOp(ValeurRechercheAvancee const &operateur);

// Unites into the set the lists of every entry of the table
// whose key compares with the value as the operator says; an unopened or empty
// table adds nothing. The keys are found by bisection and read outwards from
// the value: below it from the nearest key down, above it upwards. A damaged
// list raises, and the lists united before it stay. The lists are word lists,
// (word, meaning) lists (the flag says whether flagged meanings are left out)
// and (form, word) lists.
LIBPARLANCE_EXPORT void RempliTableauNombre(nbk::DonneesClefsEntierTriesSurDisque const &table,
                                           eOperateurClef operateur, uint64_t valeur,
                                           ConteneurPaireNoFormeNoMot &conteneur);
LIBPARLANCE_EXPORT void RempliTableauNombreSens(nbk::DonneesClefsEntierTriesSurDisque const &table,
                                               eOperateurClef operateur, uint64_t valeur,
                                               ConteneurPaireNoFormeNoMot &conteneur, bool exclureMarques);
LIBPARLANCE_EXPORT void RempliTableauPaireNombre(nbk::DonneesClefsEntierTriesSurDisque const &table,
                                                eOperateurClef operateur, uint64_t valeur,
                                                ConteneurPaireNoFormeNoMot &conteneur);
// The same keeping only the pairs of the words garde accepts (a criterion met
// against a word set: the others would be dropped by the intersection).
LIBPARLANCE_EXPORT void RempliTableauPaireNombre(nbk::DonneesClefsEntierTriesSurDisque const &table,
                                                eOperateurClef operateur, uint64_t valeur,
                                                ConteneurPaireNoFormeNoMot &conteneur,
                                                std::function<bool(uint32_t noMot)> const &garde);
// Unites the (form, word) lists of every entry whose key the predicate accepts
// (the bit tests of a word's flag byte), in key order.
LIBPARLANCE_EXPORT void RempliTableauSelon(nbk::DonneesClefsEntierTriesSurDisque const &table,
                                          std::function<bool(uint64_t)> const &accepte,
                                          ConteneurPaireNoFormeNoMot &conteneur);

// Prepares the text of an anagram criterion: its wildcards become counts of
// the options ("&" a vowel, "#" a consonant, "?", "_" and "*" any character to
// add; each count held at 63) and leave the text, as its blanks do. Then the
// letters that may be left out are capped by the length left (4 from 9
// letters, 3 from 5, 2 at 4, 1 at 3, 0 below), and the letters that may be
// added are cut so that, with those that must be, they make at most 3.
LIBPARLANCE_EXPORT void ModifieChaineEtAjusteOptionsPourAnagrammes(nbk::ChaineN &chaine,
                                                                  nbk::OptionRechercheAutomate &options);

// Appends to formes the forms of the automaton that satisfy the word operator
// with the text (its dictionary pattern, see MotifPourCritereMot); the three
// negating operators give, in increasing number order and with empty texts,
// every form number that the pattern does not reach, even across blanks and
// hyphens (flag 128 for the excluded forms): the complement reads no form. The
// options are the criterion's search options, the flags those of the automaton.
LIBPARLANCE_EXPORT void TrouveFormeDansAutomateAvecOperateur(nbk::AutomateAcycliqueMin const *automate,
                                                            nbk::ChaineN const &texte, UniChaine const &operateur,
                                                            nbk::TableTriee<UniChaine, uint64_t> const &options,
                                                            uint32_t drapeaux,
                                                            nbk::AutomateAcycliqueMin::ListeFormes &formes,
                                                            nbk::DelegueInterruptionAutomateAcycliqueMin *delegue);

// The wildcard patterns of a word criterion: its dictionary pattern
// (MotifPourCritereMot) expanded by rdico::DonneMotifsRechercheJokers and
// appended to motifs; negatif, when given, tells whether the operator negates.
LIBPARLANCE_EXPORT void DonneMotifsRechercheJokersPourOperateur(nbk::ChaineN const &texte, UniChaine const &operateur,
                                                               nbk::TableTriee<UniChaine, uint64_t> const &options,
                                                               std::vector<rdico::MotifJoker> &motifs,
                                                               bool *negatif = nullptr);

// The words that hold every token of the text (tokens without separators),
// each with its cost: the tokens are taken longest first (equal lengths in
// string order); each token's forms (FormesPour with the options; with a
// recovery filter, the error allowance of the token's length and language and
// only the 10 best forms) give the words filed under them in petitsMots, each
// at the lowest cost of its forms; a word is kept when every token reaches it,
// its costs added (held at 255). The search stops at the first token that
// leaves no word. mots is replaced by the (word, cost) pairs in increasing
// word order. A form number past petitsMots has no word.
LIBPARLANCE_EXPORT void TrouveMotEntierDansAutomateAvecOperateur(
    nbk::ChaineN const &texte, nbk::OptionRechercheAutomate const &options, nbk::RecuperationForme recuperation,
    nbk::AutomateAcycliqueMin const *automate, DonneesPetitsMotsDicos const *petitsMots,
    nbk::ListeT<nbk::Paire<unsigned int, unsigned char>> &mots, eLangue langue);

// The default counts of an anagram or approximate search for a string of that
// length: letters that may be left out (4 from 9, 3 from 5, 2 at 4, 1 at 3, 0
// below) and letters that may be added (3 when limite is false; else 2 below 5
// letters and 1 from 5).
LIBPARLANCE_EXPORT uint32_t NbCaracteresAEnleverOptionnelParDefaut(uint64_t longueur);
LIBPARLANCE_EXPORT uint32_t NbCaracteresAAjouterOptionnelParDefaut(uint64_t longueur, bool limite);
// Whether a character of the string is a hyphen or a joiner.
LIBPARLANCE_EXPORT bool ContientTiretOuTDU(nbk::ChaineN const &texte);
