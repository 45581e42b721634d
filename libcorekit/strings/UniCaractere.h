#pragma once

#include <cstdint>
#include <memory>

#include "libcorekit/foundation/ListeT.h"

// One record of the character table: the class flags and the seven mappings of one
// UTF-16 code unit. The layout and the bit numbers are read directly by the string
// operations' inner loops.
struct InfoUniCaractere {
    uint64_t drapeaux;               // bit n set: the code unit is in class n (UniCaractere::Bit)
    char16_t majuscule;              // Majuscule
    char16_t minuscule;              // Minuscule
    char16_t sansAccent;             // SansAccent: one level of decomposition removed
    char16_t substitut;              // Substitut: the other case, controls to a space
    char16_t normaliseBlancsEtPonct; // NormaliseBlancsEtPonct
    char16_t normaliseBlancs;        // NormaliseBlancs
    char16_t normaliseVariante;      // NormaliseVarianteMinusculiseSansAccent
};

// A key with the letters that differ from it by an accent and by case (indices into
// gListesCaracteresInfoExpansion, 0 for none).
struct InfoExpansionUniCaractere {
    char16_t cle;
    uint16_t debutAccents;
    uint16_t debutCasses;
};

constexpr int kNbInfoUniCaractere = 65536;
constexpr int kNbInfoExpansionUniCaractere = 1914;
constexpr int kNbSeparateursMots = 184;

// The character table, indexed by the code unit itself. It is expanded once while
// libcorekit loads, before any other code of the library runs, and is read-only
// from then on: never write to it.
extern InfoUniCaractere gInfoUniCaractere[kNbInfoUniCaractere];

// Expansion records sorted by key, and the 0-terminated lists they point into
// (element 0 is the empty list).
extern InfoExpansionUniCaractere const gInfoExpansionUniCaractere[kNbInfoExpansionUniCaractere];
extern char16_t const gListesCaracteresInfoExpansion[];

// The word separators in ascending order, followed by 0.
extern char16_t const gListeSeparateurMots[kNbSeparateursMots + 1];
extern int const gTailleListeSeparateurMots;

// Classes and conversions of single UTF-16 code units. Every function is total.
class UniCaractere {
public:
    // Bit numbers of InfoUniCaractere::drapeaux, named after their predicate.
    enum Bit : unsigned {
        kEstCaractereDeControle = 0,
        kEstInvisible = 1,
        kEstTransparent = 2,
        kEstMajuscule = 3,
        kEstMinuscule = 4,
        kEstConsonne = 5,
        kEstVoyelle = 6,
        kEstChiffre = 7,
        kEstLettre = 8,
        kEstIntronOuvrant = 9,
        kEstIntronFermant = 10,
        kEstIntronAmbigu = 11,
        kAAccent = 12,
        kATrema = 13,
        kACedille = 14,
        kATilde = 15,
        kEstPonctuation = 16,
        kEstBlanc = 17,
        kEstEspace = 18,
        kEstDelimiteur = 19,
        kEstReturn = 20,
        kEstLettreSansAccent = 21,
        kEstTiret = 22,
        kEstTDU = 23,
        kEstPonctuationOuBlanc = 24,
        kEstSeparateurDeMots = 25,
        kEstDelimiteurOuReturn = 26,
        kEstSaut = 27,
        kEstPonctuationOuEspace = 28,
        kEstEspaceOuTDU = 29,
        kEstDelimiteurStrict = 30,
        kEstFermant = 31,
        kEstIntron = 32,
        kEstSymbole = 33,
        kEstPermisDansFinURL = 34,
        kEstPermisDansAdrElect = 35,
        kEstApostrophe = 36,
        kPeutEtreErreurDApostrophe = 37,
        kEstTiretOuTDU = 38,
        kEstAlphaNumerique = 39,
        kEstLettreSansAccentOuChiffre = 40,
        kEstVoyelleOuH = 41,
        kEstVoyelleSaufY = 42,
        kADiacritique = 43,
        kEstLettreFormantMotEliday = 44,
        kEstVoyelleMinus = 45,
        kEstConsonneMinus = 46,
        kEstEspaceInsecable = 47,
        kEstMajusculeAccentuee = 48,
        kEstLigature = 49,
        kEstAccentuayNonBase = 50,
        kEstDiacritique = 51,
        kEstEspaceFine = 52,
    };
    static constexpr uint64_t Masque(Bit b) { return uint64_t(1) << b; }
    static bool ABit(char16_t c, Bit b) { return (gInfoUniCaractere[c].drapeaux >> b) & 1; }

    static bool EstCaractereDeControle(char16_t c) { return ABit(c, kEstCaractereDeControle); }
    static bool EstInvisible(char16_t c) { return ABit(c, kEstInvisible); }
    static bool EstTransparent(char16_t c) { return ABit(c, kEstTransparent); }
    static bool EstMajuscule(char16_t c) { return ABit(c, kEstMajuscule); }
    static bool EstMinuscule(char16_t c) { return ABit(c, kEstMinuscule); }
    static bool EstConsonne(char16_t c) { return ABit(c, kEstConsonne); }
    static bool EstVoyelle(char16_t c) { return ABit(c, kEstVoyelle); }
    static bool EstChiffre(char16_t c) { return ABit(c, kEstChiffre); }
    static bool EstLettre(char16_t c) { return ABit(c, kEstLettre); }
    static bool EstIntronOuvrant(char16_t c) { return ABit(c, kEstIntronOuvrant); }
    static bool EstIntronFermant(char16_t c) { return ABit(c, kEstIntronFermant); }
    static bool EstIntronAmbigu(char16_t c) { return ABit(c, kEstIntronAmbigu); }
    static bool AAccent(char16_t c) { return ABit(c, kAAccent); }
    static bool ATrema(char16_t c) { return ABit(c, kATrema); }
    static bool ACedille(char16_t c) { return ABit(c, kACedille); }
    static bool ATilde(char16_t c) { return ABit(c, kATilde); }
    static bool EstPonctuation(char16_t c) { return ABit(c, kEstPonctuation); }
    static bool EstBlanc(char16_t c) { return ABit(c, kEstBlanc); }
    static bool EstEspace(char16_t c) { return ABit(c, kEstEspace); }
    static bool EstDelimiteur(char16_t c) { return ABit(c, kEstDelimiteur); }
    static bool EstReturn(char16_t c) { return ABit(c, kEstReturn); }
    static bool EstLettreSansAccent(char16_t c) { return ABit(c, kEstLettreSansAccent); }
    static bool EstTiret(char16_t c) { return ABit(c, kEstTiret); }
    static bool EstTDU(char16_t c) { return ABit(c, kEstTDU); }
    static bool EstPonctuationOuBlanc(char16_t c) { return ABit(c, kEstPonctuationOuBlanc); }
    static bool EstSeparateurDeMots(char16_t c) { return ABit(c, kEstSeparateurDeMots); }
    static bool EstDelimiteurOuReturn(char16_t c) { return ABit(c, kEstDelimiteurOuReturn); }
    static bool EstSaut(char16_t c) { return ABit(c, kEstSaut); }
    static bool EstPonctuationOuEspace(char16_t c) { return ABit(c, kEstPonctuationOuEspace); }
    static bool EstEspaceOuTDU(char16_t c) { return ABit(c, kEstEspaceOuTDU); }
    static bool EstDelimiteurStrict(char16_t c) { return ABit(c, kEstDelimiteurStrict); }
    static bool EstFermant(char16_t c) { return ABit(c, kEstFermant); }
    static bool EstIntron(char16_t c) { return ABit(c, kEstIntron); }
    static bool EstSymbole(char16_t c) { return ABit(c, kEstSymbole); }
    static bool EstPermisDansFinURL(char16_t c) { return ABit(c, kEstPermisDansFinURL); }
    static bool EstPermisDansAdrElect(char16_t c) { return ABit(c, kEstPermisDansAdrElect); }
    static bool EstApostrophe(char16_t c) { return ABit(c, kEstApostrophe); }
    static bool PeutEtreErreurDApostrophe(char16_t c) { return ABit(c, kPeutEtreErreurDApostrophe); }
    static bool EstTiretOuTDU(char16_t c) { return ABit(c, kEstTiretOuTDU); }
    static bool EstAlphaNumerique(char16_t c) { return ABit(c, kEstAlphaNumerique); }
    static bool EstLettreSansAccentOuChiffre(char16_t c) { return ABit(c, kEstLettreSansAccentOuChiffre); }
    static bool EstVoyelleOuH(char16_t c) { return ABit(c, kEstVoyelleOuH); }
    static bool EstVoyelleSaufY(char16_t c) { return ABit(c, kEstVoyelleSaufY); }
    static bool ADiacritique(char16_t c) { return ABit(c, kADiacritique); }
    static bool EstLettreFormantMotEliday(char16_t c) { return ABit(c, kEstLettreFormantMotEliday); }
    static bool EstVoyelleMinus(char16_t c) { return ABit(c, kEstVoyelleMinus); }
    static bool EstConsonneMinus(char16_t c) { return ABit(c, kEstConsonneMinus); }
    static bool EstEspaceInsecable(char16_t c) { return ABit(c, kEstEspaceInsecable); }
    static bool EstMajusculeAccentuee(char16_t c) { return ABit(c, kEstMajusculeAccentuee); }
    static bool EstLigature(char16_t c) { return ABit(c, kEstLigature); }
    static bool EstAccentuayNonBase(char16_t c) { return ABit(c, kEstAccentuayNonBase); }
    static bool EstDiacritique(char16_t c) { return ABit(c, kEstDiacritique); }
    static bool EstEspaceFine(char16_t c) { return ABit(c, kEstEspaceFine); }

    static bool FaitPartieDUnMot(char16_t c) { return !EstSeparateurDeMots(c); }
    static bool EstLettreOuDiacritique(char16_t c)
    {
        return (gInfoUniCaractere[c].drapeaux & (Masque(kEstLettre) | Masque(kEstDiacritique))) != 0;
    }

    static char16_t Majuscule(char16_t c) { return gInfoUniCaractere[c].majuscule; }
    static char16_t Minuscule(char16_t c) { return gInfoUniCaractere[c].minuscule; }
    static char16_t SansAccent(char16_t c) { return gInfoUniCaractere[c].sansAccent; }
    static char16_t Substitut(char16_t c) { return gInfoUniCaractere[c].substitut; }
    static char16_t NormaliseBlancs(char16_t c) { return gInfoUniCaractere[c].normaliseBlancs; }
    static char16_t NormaliseBlancsEtPonct(char16_t c) { return gInfoUniCaractere[c].normaliseBlancsEtPonct; }
    static char16_t NormaliseVarianteMinusculiseSansAccent(char16_t c) { return gInfoUniCaractere[c].normaliseVariante; }

    static char16_t DonneMinSansAccent(char16_t c) { return SansAccent(Minuscule(c)); }
    static bool CarsUnifient(char16_t a, char16_t b) { return DonneMinSansAccent(a) == DonneMinSansAccent(b); }
    static bool CarsUnifientOUEspaceTDU(char16_t a, char16_t b)
    {
        return CarsUnifient(a, b) || (EstEspaceOuTDU(a) && EstEspaceOuTDU(b));
    }
    static char16_t const *DonneCarsSeparateurMots() { return gListeSeparateurMots; }

    // Predicates by code-point range, without the table.
    static bool EstHexadecimale(char16_t c)
    {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
    }
    static bool EstHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
    static bool EstLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
    static bool EstPrive(char16_t c) { return c >= 0xE000 && c <= 0xF8FF; }
    static bool EstVariationSelector(char16_t c) { return c >= 0xFE00 && c <= 0xFE0F; }
    // The skin-tone modifiers U+1F3FB to U+1F3FF.
    static bool EstVariationSelector(char16_t haut, char16_t bas) { return haut == 0xD83C && bas >= 0xDFFB && bas <= 0xDFFF; }
    // A code point of U+1F300 to U+1FBFF (pictographs and symbols used with Latin text).
    static bool EstCaractereLatinDansSupplementaryPlanes(char16_t haut, char16_t bas)
    {
        return (haut == 0xD83C && bas >= 0xDF00 && bas <= 0xDFFF) ||
               (haut >= 0xD83D && haut <= 0xD83E && bas >= 0xDC00 && bas <= 0xDFFF);
    }
    static bool EstTiretCourt(char16_t c);
    static bool EstTiretLong(char16_t c);
    static bool EstCaractereLatin(char16_t c, bool etendu);

    // A ligature and its letters, 0-terminated.
    struct typInfoLigature {
        char16_t ligature;
        char16_t decomposition[3];
    };
    static constexpr int gNbInfosLigature = 4;
    static typInfoLigature const gInfosLigature[gNbInfosLigature];

    // Writes the letters of ligature c into tampon, at most capacite units, with a 0 after
    // them when room is left; stores the number of letters written in *nbEcrits when given.
    // False, writing nothing, when c is not a ligature.
    static bool DecompositionLigature(char16_t c, char16_t *tampon, unsigned int capacite, unsigned int *nbEcrits = nullptr);

    // The characters that differ from c only by accent, respectively only by case.
    using ListeCars = nbk::ListeT<char16_t>;
    static std::unique_ptr<ListeCars> DonneCarsAccentsEquivalents(char16_t c);
    static std::unique_ptr<ListeCars> DonneCarsCassesEquivalentes(char16_t c);

    // Characters that the typographic replacement walks, group by group (no terminating 0).
    static char16_t const sFinsDeLigne[3];
    static char16_t const sEspaces[13];
    static char16_t const sEspacesInsecables[3];
    static char16_t const sTraitsDUnion[10];
    static char16_t const sTiretsLongs[8];
    static char16_t const sTiretsCourts[4];
    static constexpr int sNbSymbolesLatin1NonMac = 7;
    static char16_t const sSymbolesLatin1NonMac[sNbSymbolesLatin1NonMac];
    static constexpr int kNbGroupesARemplacer = 6;
    static char16_t const *const sCarsARemplacer[kNbGroupesARemplacer];
    static int const sNbCarsARemplacer[kNbGroupesARemplacer];

protected:
    // Index of the expansion record whose key is c, or -1.
    static int _TrouveInfoExpansion(char16_t c);
};
