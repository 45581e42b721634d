#pragma once

#include <cstddef>

// Classes and conversions of single 8-bit characters of the Mac Roman code page,
// the code of the engine's older text and data. Every operation reads its
// argument as an unsigned code 0x00 to 0xFF and answers from one constant table.
class Caractere {
public:
    // Conversions.
    static char DonneSubstitut(char c);
    static char DonneMajuscule(char c);
    static char DonneMinuscule(char c);
    static char DonneMinSansAccent(char c);
    static char NormaliseBlancsEtPonct(char c);
    // Writes the decomposition of Œ, œ, Æ or æ (at most capacite characters, a
    // zero after them when there is room) and answers true; false for other codes.
    static bool DecompositionLigature(char c, char *destination, std::size_t capacite);

    // Tests.
    static bool EstLettre(char c);
    static bool EstAlphanumerique(char c);
    static bool EstChiffre(char c);
    static bool EstNumerique(char c);
    static bool EstMinuscule(char c);
    static bool EstMajuscule(char c);
    static bool EstMinusOuNum(char c);
    static bool EstVoyelle(char c);
    static bool EstVoyelleMinus(char c);
    static bool EstVoyelleOuH(char c);
    static bool EstConsonne(char c);
    static bool EstConsonneMinus(char c);
    static bool EstLettreSansAccent(char c);
    static bool EstLettreSansAccentOuChiffre(char c);
    static bool EstMajusculeAccentuee(char c);
    static bool AAccent(char c);
    static bool ATrema(char c);
    static bool ACedille(char c);
    static bool ATilde(char c);
    static bool ADiacritique(char c);
    static bool EstLigature(char c);
    static bool EstLettreFormantMotEliday(char c);
    static bool EstBlanc(char c);
    static bool EstInvisible(char c);
    static bool EstTransparent(char c);
    static bool EstEspace(char c);
    static bool EstInsecable(char c);
    static bool EstEspaceOuTDU(char c);
    static bool EstTiret(char c);
    static bool EstTiretOuTDU(char c);
    static bool EstReturn(char c);
    static bool EstSaut(char c);
    static bool EstPause(char c);
    static bool EstDelimiteurStrict(char c);
    static bool EstDelimiteur(char c);
    static bool EstDelimiteurOuReturn(char c);
    static bool EstPonctuation(char c);
    static bool EstPonctuationOuBlanc(char c);
    static bool EstPonctuationOuEspace(char c);
    static bool EstSymbole(char c);
    static bool EstApostrophe(char c);
    static bool PeutEtreErreurDApostrophe(char c);
    static bool EstIntron(char c);
    static bool EstIntronOuvrant(char c);
    static bool EstIntronFermant(char c);
    static bool EstIntronAmbigu(char c);
    static bool EstFermant(char c);
    static bool EstGuillemetDoubleFermant(char c);
    static bool EstPermisDansAdrElect(char c);
    static bool EstPermisDansFinURL(char c);
    static bool EstSeparateurDeMots(char c);
    static bool FaitPartieDUnMot(char c);

    // The class of a code (column 1 of the table), for callers that switch on it.
    static unsigned char DonneClasse(char c);

    // Named codes.
    static constexpr char kOELig = static_cast<char>(0xCE);
    static constexpr char kAELig = static_cast<char>(0xAE);
    static constexpr char koeLig = static_cast<char>(0xCF);
    static constexpr char kaeLig = static_cast<char>(0xBE);
    static constexpr char kGuillemetFrancaisOuvrant = static_cast<char>(0xC7);
    static constexpr char kGuillemetFrancaisFermant = static_cast<char>(0xC8);
    static constexpr char kGuillemetAnglaisOuvrant = static_cast<char>(0xD2);
    static constexpr char kGuillemetAnglaisFermant = static_cast<char>(0xD3);
    static constexpr char kGuillemetSimpleOuvrant = static_cast<char>(0xD4);
    static constexpr char kAposCourbe = static_cast<char>(0xD5);
    static constexpr char kAccentAigu = static_cast<char>(0xAB);
    static constexpr char kTrema = static_cast<char>(0xAC);
    static constexpr char kCCedilleMaj = static_cast<char>(0x82);
    static constexpr char kSymboleEuro = static_cast<char>(0xDB);
    static constexpr char kSymboleLivre = static_cast<char>(0xA3);
    static constexpr char kTiretEM = static_cast<char>(0xD1);
    static constexpr char kIAccentCirconflexeMin = static_cast<char>(0x94);
    static constexpr char kIAccentCirconflexeMaj = static_cast<char>(0xEB);
    static constexpr char Losange = static_cast<char>(0xD7);
    static constexpr char DeuxPoints = 0x3A;

    // Display symbols, UTF-8.
    static char const *const FlecheEnBasArialUTF8;
    static char const *const FlecheADroiteArialUTF8;
    static char const *const SigneUnionArialUTF8;
    static char const *const SigneIntersectionArialUTF8;
    static char const *const SigneTriangleSymbolUTF8;
    static char const *const SigneLosangePleinSymbolUTF8;
    static char const *const SigneLosangeVideSymbolUTF8;
    static char const *const BouletArialUTF8;
    static char const *const LosangeArialUTF8;
    // For a font with the Symbol encoding, where these codes draw double arrows.
    static char const *const SigneFlecheDoubleBasSymbolUTF8;
    static char const *const SigneFlecheDoubleHautSymbolUTF8;
};

struct InfoLigature {
    char ligature;
    char decomposition[3];
};
extern InfoLigature const gInfosLigature[4];
extern int const gNbInfosLigature;
