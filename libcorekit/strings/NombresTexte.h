#pragma once

// Number reading and writing shared by the two string classes. Every routine
// here works in the classic conventions (ASCII digits, the point as decimal
// separator) whatever locale the process has set.

#include <cstddef>
#include <cstdint>
#include <string>

namespace nbk::nombres {

// Appends the digits of magnitude in base (2 to the length of chiffres) to texte.
void AjouteChiffres(std::string &texte, uint64_t magnitude, unsigned base, char const *chiffres);

// Adds fill characters to reach largeur: "0" or spaces, before or after.
void Remplis(std::string &texte, std::size_t largeur, bool zeros, bool aDroite);

// Fixed notation with exactly decimales decimals, correctly rounded (ties to
// even, as the C library's printf); "inf", "-inf", "nan" and "-nan" otherwise.
std::string EcrisFixe(double valeur, std::size_t decimales);

// The value of a hexadecimal digit (either case), -1 for any other unit.
int ValeurHex(char16_t c);

// Readers over UTF-16 units (n units; a zero unit ends the text). Only ASCII
// takes part: any other unit stops a number.
int LisEntier(char16_t const *unites, std::size_t n);
int LisEntierHex(char16_t const *unites, std::size_t n);
unsigned int LisEntierss(char16_t const *unites, std::size_t n);
double LisDouble(char16_t const *unites, std::size_t n);

} // namespace nbk::nombres
