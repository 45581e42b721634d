#pragma once

// Spelling variants: words with several accepted spellings. The analysis reports
// each variant it meets in a text as a Variante grouped in a JeuDeVariantes, one
// set per word and kind of variant; the program lists them among its detections
// and keeps the sets in its saved data.

#include <cstdint>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/ExportParlance.h"

class ContextePerso;
class IdArticle;
class UniChaineFormatee;
namespace nbk {
class ChaineN;
class FluxSortie;
} // namespace nbk

// The set a word's variants belong to.
class LIBPARLANCE_EXPORT JeuDeVariantes {
public:
    JeuDeVariantes() = default;
    JeuDeVariantes(JeuDeVariantes const &) = delete;
    JeuDeVariantes &operator=(JeuDeVariantes const &) = delete;
    virtual ~JeuDeVariantes();

    virtual bool operator<(JeuDeVariantes const &autre) const = 0;
    virtual eLangue DonneLangue() const = 0;
    // Its stored form; the serialiser's answer for the first field.
    virtual uint64_t Ecris(nbk::FluxSortie &flux) const = 0;
};

// One spelling of a set.
class LIBPARLANCE_EXPORT Variante {
public:
    Variante() = default;
    Variante(Variante const &) = default;
    Variante &operator=(Variante const &) = default;
    virtual ~Variante();

    virtual bool operator<(Variante const &autre) const = 0;
    virtual bool AAfficher() const = 0;
    virtual IdArticle ArticleGuides() const = 0;
    // The first key of the order of variants.
    virtual int32_t DonneRangDeTri() const = 0;
    // The spelling shown: the canonical form while the set shows one form for
    // all its variants, else the variant's own.
    virtual UniChaineFormatee DonneTitre(ContextePerso const &contexte, bool formate) const = 0;
    virtual nbk::ChaineN DonneTitreSemantique(ContextePerso const &contexte) const = 0;
    virtual nbk::ChaineN const &FormeCanonique() const = 0;
    virtual JeuDeVariantes const *Jeu() const = 0;
    virtual void Trace() const = 0;
};
