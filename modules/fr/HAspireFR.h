#pragma once

// The French words whose initial h is aspirated ("le hibou", "la haie", never
// "l'hibou"): elision before them is forbidden. Every French rule that elides
// (personal-dictionary entries, conjugation, agreement) reads this one table;
// words that it does not list keep the default elision rules.

#include "libcorekit/strings/ChaineN.h"

namespace modules::fr {

// Whether the word (any case; its first word when it has several) begins with an
// aspirated h: the word or its stem is in the table ("hauts", "hautement").
bool CommenceParHAspire(nbk::ChaineN const &mot);

// The table, in alphabetical order, each word a lemma of the French lexicon.
std::size_t NbMotsHAspire();
char16_t const *MotHAspire(std::size_t i);

} // namespace modules::fr
