#pragma once

#include <cstdint>

#include "libcorekit/strings/ChaineN.h"

// Plain routines on NUL-terminated 8-bit texts (unless a length is given), for the
// places where the engine works on raw bytes. None of them allocates; the
// conversions never look at the locale.

// Decimal reading: an optional leading "-", then digits up to the first other
// character; no blank or "+" accepted (they end the number at once, giving 0).
// The arithmetic wraps in the result's width.
int32_t mon_atoi(char const *texte);
int64_t mon_atoi_ent8(char const *texte);
// Digits only, no sign.
uint32_t mon_atoi_ent4ss(char const *texte);
uint64_t mon_atoi_ent8ss(char const *texte);
// Hexadecimal digits 0-9 and upper-case A-F only, up to the first other character.
uint32_t mon_atoi_ent4ss_hexa(char const *texte);
uint64_t mon_atoi_ent8ss_hexa(char const *texte);

// Decimal writing; each returns the address of the NUL it wrote. The destination
// holds at least 12 bytes (mon_itoa), 22 (mon_itoa_ent8), 11 (mon_itoa_ent4ss) or
// 21 (mon_itoa_ent8ss).
char *mon_itoa(char *destination, int32_t valeur);
char *mon_itoa_ent8(char *destination, int64_t valeur);
char *mon_itoa_ent4ss(char *destination, uint32_t valeur);
char *mon_itoa_ent8ss(char *destination, uint64_t valeur);
// The value in the radix (2 to 36, small letters), with a "-" for a negative value
// in radix 10 and the two's-complement bits in any other radix; the destination
// holds at least 34 bytes. Returns the destination. Another radix writes "".
char *LongAChaine(long valeur, char *destination, int radix);

// The C library's strtod, in the classic locale whatever the process's locale
// (narrowed to float for mon_strtof).
double mon_strtod(char const *texte);
float mon_strtof(char const *texte);

// The first occurrence of c before the terminating NUL, or null (searching for the
// NUL itself gives null).
char const *mon_strchr(char const *texte, char c);
char *mon_strchr(char *texte, char c);

// Cuts texte in place at the separator characters: each token's start goes to the
// next of the n slots of jetons (and nb counts them), each separator met becomes a
// NUL. Adjacent separators give empty tokens. When no text remains, the next slot
// receives null and the cut stops; when the slots are full, the rest stays uncut.
void mon_jetonise(char *texte, char const *separateurs, char **jetons, int n, int &nb);

// Copies the characters at curseur into destination (NUL-terminated) up to the
// separator or the end character (or the NUL). Past a separator the cursor moves
// beyond it; on the end character it stays there. True when the cursor moved.
bool DonneProchainJeton(char const *&curseur, char separateur, char fin, char *destination);

bool ChaineEstVide(nbk::ChaineN const &chaine);
bool ChaineEstNonVide(nbk::ChaineN const &chaine);

// Byte-for-byte equality up to and including the NUL.
bool EgalChCh_nul(char const *a, char const *b);
// False when the lengths differ; two null texts are equal, one null text equals
// nothing; otherwise strncmp over the length.
bool EgalChLgChLg(char const *a, uint64_t la, char const *b, uint64_t lb);
// The first n units are equal (true for n = 0).
bool EgalUniChUniChLg(char16_t const *a, char16_t const *b, uint64_t n);

// Removes c from the first longueur bytes, moving the rest left; longueur becomes
// the count kept, and with terminer a NUL follows the kept bytes (the text then
// holds at least longueur + 1 bytes). The second form removes only the
// occurrences before the first other character.
void EnleveCarDeChaine(char c, bool terminer, char *texte, uint64_t &longueur);
void EnleveCarAGaucheDeChaine(char c, bool terminer, char *texte, uint64_t &longueur);
