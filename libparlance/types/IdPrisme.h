#pragma once

// The identifier of a prism (a display category of detections): one 16-bit word
// whose bits 0-1 name the table the prism comes from (0 the engine's common table,
// 1 the French module's, 2 the English module's, 3 the root) and bits 2-15 its
// number in that table. A plain value, copied and compared freely.

#include <compare>
#include <cstddef>
#include <cstdint>

#include "libparlance/ExportParlance.h"

class Filtre;

// The prisms of the common table, by number. Only the visible categories are
// named; the invisible sub-categories are reached by number (ePrisme(72)).
enum ePrisme : uint16_t {
    ePrismeInvalide = 0,
    ePrismeRacine = 1,
    ePrismeCorrection = 2,
    ePrismeLangue = 3,
    ePrismeTypographie = 4,
    ePrismeLangueEtTypographie = 5,
    ePrismeStyle = 6,
    ePrismeVigimel = 7,
    ePrismeRevision = 8,
    ePrismePragmatique = 9,
    ePrismeSemantique = 10,
    ePrismeLogique = 11,
    ePrismeStatistiques = 12,
    ePrismeTailles = 13,
    ePrismePerformances = 14,
    ePrismeRegroupements = 15,
    ePrismeLangues = 16,
    ePrismeMots = 17,
    ePrismeChampsLexicaux = 18,
    ePrismeEtymologie = 19,
    ePrismeTemps = 20,
    ePrismeCategoriesStats = 21,
    ePrismeInspection = 22,
    ePrismeCategories = 23,
    ePrismeGroupes = 24,
    ePrismeFonctions = 25,
    ePrismeConjugaison = 26,
    ePrismeRechercheLibre = 27,
    ePrismeLingErreurs = 28,
    ePrismeLingIncoherences = 29,
    ePrismeLingMotsInconnus = 30,
    ePrismeLingRuptures = 31,
    ePrismeLingAmbiguites = 32,
    ePrismeLingAlertes = 33,
    ePrismeTypoTypographie = 34,
    ePrismeTypoGeneral = 35,
    ePrismeTypoEspaces = 36,
    ePrismeTypoConventions = 37,
    ePrismeTonVexant = 38,
    ePrismeDocumentsMentionnes = 41,
    ePrismeStyleRepetitions = 42,
    ePrismeStyleTournures = 43,
    ePrismeStyleVocabulaire = 44,
    ePrismeStyleLisibilite = 45,
    ePrismeStyleInclusivite = 46,
    ePrismeQui = 47,
    ePrismeSigles = 49,
    ePrismeCombien = 50,
    ePrismeQuand = 55,
    ePrismeOu = 59,
    ePrismeCoordonnees = 60,
    ePrismeLocuteurs = 68,
    ePrismeReferencesInternes = 70,
    ePrismeFaible = 71,
    ePrismeFort = 97,
    ePrismeNegatif = 123,
    ePrismePositif = 174,
    ePrismeCharnieres = 200,
    ePrismeEntreGuillemets = 201,
    ePrismeEntreParentheses = 202,
    ePrismeIncises = 203,
    ePrismePresent = 204,
    ePrismePasse = 205,
    ePrismeFutur = 206,
    ePrismeMotsRepetes = 207,
    ePrismeAdverbesEnMent = 208,
    ePrismeTournuresRepetees = 209,
    ePrismePhrasesRepetees = 212,
    ePrismeAdverbesEnLy = 213,
    ePrismePassives = 214,
    ePrismeImpersonnelles = 218,
    ePrismeNegatives = 222,
    ePrismeParticipiales = 226,
    ePrismeAverbales = 227,
    ePrismeInfinitifsClives = 231,
    ePrismePrepositionsDetachees = 232,
    ePrismeComplementsEnTete = 233,
    ePrismeLourdeurs = 234,
    ePrismeTempsComplexes = 235,
    ePrismeFuturProche = 236,
    ePrismePleonasmes = 237,
    ePrismeNiveauDeLangue = 238,
    ePrismeInconvenant = 239,
    ePrismeOffensant = 240,
    ePrismeRegionalismes = 241,
    ePrismeVerbesTernes = 242,
    ePrismeNominalisations = 249,
    ePrismeFormesNonContractees = 250,
    ePrismeIndicesDeLisibilite = 251,
    ePrismePhrasesLongues = 252,
    ePrismeCascadesDeComplements = 253,
    ePrismeMotsLongs = 255,
    ePrismeMotsRares = 259,
    ePrismeExpressionsEtrangeres = 263,
    ePrismeMotsInconnus = 264,
    ePrismeAbreviations = 265,
    ePrismeAntecedentsIncertains = 266,
    ePrismeNegationsDeDegre = 267,
    ePrismeInclusiviteNoms = 268,
    ePrismeInclusiviteAccords = 275,
    ePrismeInclusivitePronoms = 282,
    ePrismeDoublets = 289,
    ePrismeDoubletsAbreges = 294,
    ePrismeReformulation = 299,
    ePrismeReformulationReecrire = 300,
    ePrismeReformulationRetoucher = 301,
    ePrismeReformulationEpiceniser = 302,
    ePrismeReformulationModerer = 303,
    ePrismeReformulationRaccourcir = 304,
};

// The prisms of the language modules' tables: their numbers are the modules' own.
enum ePrismeFR : uint16_t {};
enum ePrismeEN : uint16_t {};

class LIBPARLANCE_EXPORT IdPrisme {
public:
    // The table bits (0-1).
    enum eTable : uint16_t { kIdPrismeCommun = 0, kIdPrismeFR = 1, kIdPrismeEN = 2, kIdPrismeRacine = 3 };

    constexpr IdPrisme() = default;
    constexpr IdPrisme(ePrisme n) : mot(static_cast<uint16_t>(n << 2)) {}
    constexpr IdPrisme(ePrismeFR n) : mot(static_cast<uint16_t>((n << 2) | kIdPrismeFR)) {}
    constexpr IdPrisme(ePrismeEN n) : mot(static_cast<uint16_t>((n << 2) | kIdPrismeEN)) {}
    // The filter's own identifier; 0 for a null pointer.
    IdPrisme(Filtre const *filtre);

    // The identifier stored as that 16-bit word (saved documents, data files).
    // Code names prisms through ePrisme or a module's enum instead: a bare number
    // is easily mistaken for a prism number.
    static constexpr IdPrisme DepuisMot(uint16_t mot)
    {
        IdPrisme id;
        id.mot = mot;
        return id;
    }

    constexpr uint16_t DonneMot() const { return mot; }
    constexpr eTable DonneTable() const { return static_cast<eTable>(mot & 0x3u); }
    constexpr uint16_t DonneNumero() const { return static_cast<uint16_t>(mot >> 2); }
    // A common identifier of that number.
    constexpr bool EstCommun(uint16_t numero) const { return mot == static_cast<uint16_t>(numero << 2); }
    // Not the word 0 (the common number 0); the French number 0 is valid.
    constexpr bool EstValide() const { return mot != 0; }
    // The language mask of the table: 2 (French) for the French table, 4 (English)
    // for the English one, 6 (both) for the common table and the root.
    constexpr unsigned int DonneLangues() const
    {
        switch (DonneTable()) {
        case kIdPrismeFR: return 2u;
        case kIdPrismeEN: return 4u;
        default: return 6u;
        }
    }

    constexpr bool operator==(IdPrisme const &autre) const { return mot == autre.mot; }
    // By table, then by number.
    constexpr std::strong_ordering operator<=>(IdPrisme const &autre) const
    {
        if (auto c = DonneTable() <=> autre.DonneTable(); c != 0)
            return c;
        return DonneNumero() <=> autre.DonneNumero();
    }

private:
    uint16_t mot = 0;
};

// Hash over the 16 bits, for the unordered containers keyed by prism.
struct HachageIdPrisme {
    constexpr std::size_t operator()(IdPrisme id) const noexcept { return id.DonneMot(); }
};
