#pragma once

// The tests of the linguistic settings that some filters depend on: a filter
// whose test fails is inactive, and so is every filter below it
// (Filtre::FiltreEtAncetresActifs). The table of the tests, by filter, is built
// when the library loads and only read afterwards, by any thread.
//
// Each test is a small function object holding plain accessor pointers and a
// signed threshold; evaluation stops at the first false condition.

#include <cstdint>

#include "libparlance/ExportParlance.h"

class ReglagesLing;

using AccesseurBooleenReglages = bool (*)(ReglagesLing const &);
using AccesseurEntierReglages = int32_t (*)(ReglagesLing const &);

// a(r).
struct LIBPARLANCE_EXPORT FoncteurTestReglages {
    AccesseurBooleenReglages accesseur;
    bool operator()(ReglagesLing const &reglages) const;
};

// not a(r).
struct LIBPARLANCE_EXPORT FoncteurTestReglagesNegation {
    AccesseurBooleenReglages accesseur;
    bool operator()(ReglagesLing const &reglages) const;
};

// a(r) >= s.
struct LIBPARLANCE_EXPORT FoncteurTestReglagesSeuil {
    AccesseurEntierReglages accesseur;
    int32_t seuil;
    bool operator()(ReglagesLing const &reglages) const;
};

// a(r) >= s, then b(r).
struct LIBPARLANCE_EXPORT FoncteurTestReglagesSeuilEtBooleen {
    AccesseurEntierReglages accesseur;
    int32_t seuil;
    AccesseurBooleenReglages booleen;
    bool operator()(ReglagesLing const &reglages) const;
};

// a(r) >= s, then not b(r).
struct LIBPARLANCE_EXPORT FoncteurTestReglagesSeuilEtNegationBooleen {
    AccesseurEntierReglages accesseur;
    int32_t seuil;
    AccesseurBooleenReglages booleen;
    bool operator()(ReglagesLing const &reglages) const;
};

// SensibiliteSemantique(r) >= s, then a(r).
struct LIBPARLANCE_EXPORT FoncteurTestReglagesSemantique {
    AccesseurBooleenReglages accesseur;
    int32_t seuil;
    bool operator()(ReglagesLing const &reglages) const;
};

// SensibiliteSemantique(r) >= s, then a(r), then SemantiquePosNie(r).
struct LIBPARLANCE_EXPORT FoncteurTestReglagesSemantiqueNie {
    AccesseurBooleenReglages accesseur;
    int32_t seuil;
    bool operator()(ReglagesLing const &reglages) const;
};
