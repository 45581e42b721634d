#pragma once

#include <cstdint>
#include <locale>
#include <string>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

// Sorting text for display by a language's collation (ICU through Boost.Locale)
// rather than by code units. Both sides are compared in lower case and in
// composed form, so that case and the encoding of accents never decide an order;
// accents do, in the language's own way (Canadian French weighs the last accent
// of a word first: cote < côte < coté < côté).

// Makes the locale named "<name>.UTF8" (such as "fr_CA") the collation locale of
// UniChaine, replacing the previous one; every call generates a new locale.
// Called at start-up, before other threads compare by locale. Until then the
// collation is that of the process's global locale at load.
void UniChaineInitialiseOuUtiliseLocale(UniChaine const &nom);
// -1, 0 or 1: a against b by the collation locale of UniChaine.
int UniChaineCompareLocale(UniChaine const &a, UniChaine const &b);

// Orders UniChaine values by the collation locale, for sorted containers.
struct ComparateurUniChainePlusPetitLocale {
    bool operator()(UniChaine const &a, UniChaine const &b) const { return UniChaineCompareLocale(a, b) < 0; }
};

namespace nbk {

// The collation locale of an identifier: null (the default locale: the system's
// interface locale when available, else French of Canada), kfr_CA or ken_CA
// (the pointers themselves, or texts equal to them). Built once per identifier
// and kept until the library is unloaded; null for any other identifier.
std::locale const *CollatorDansCache(char const *identifiant);

// A sorter of ChaineN bound to one of the cached collation locales. Cheap to
// copy; the locale is shared and only read.
class TriChaineNLocale {
public:
    static char const *const kfr_CA;
    static char const *const ken_CA;

    // An identifier that names no cached locale selects the default one.
    explicit TriChaineNLocale(char const *identifiant = nullptr);

    // -1, 0 or 1; neither operand changes.
    int64_t Compare(ChaineN const &a, ChaineN const &b) const;
    bool operator()(ChaineN const &a, ChaineN const &b) const { return Compare(a, b) < 0; }
    // Compare in two halves, for a text compared many times: the text as the
    // collation reads it (lower case, composed, UTF-8), prepared once, then two
    // prepared texts compared (-1, 0 or 1, as Compare of their texts).
    static std::string PrepareTri(ChaineN const &texte);
    int64_t ComparePrepares(std::string const &a, std::string const &b) const;

    std::locale const &Locale() const { return *locale; }

    // kfr_CA for French, ken_CA for English, null (the default) otherwise.
    static char const *IdentLocalePourLangue(eLangue langue);

private:
    std::locale const *locale;
};

} // namespace nbk
