#pragma once

// The orders of the words of an advanced-search result. Each sorter answers
// whether word a comes before word b in the sorted ("croissant") list; a
// "decroissant" page reads that list from its end. The list sort is not stable,
// so every order between distinct words comes from the keys of the sorter; the
// few pairs a sorter leaves unordered compare as equal.
//
// Sorters live for one sort, on the sorting procedure's stack, and share nothing
// but the table of category ranks.

#include <memory>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/CollationLocale.h"
#include "libparlance/ExportParlance.h"

class MotRechercheAvancee;

using MotRAPtr = std::shared_ptr<MotRechercheAvancee>;

class LIBPARLANCE_EXPORT TrierBase {
public:
    TrierBase() = default;
    TrierBase(TrierBase const &) = default;
    virtual ~TrierBase();

    virtual bool operator()(MotRAPtr const &a, MotRAPtr const &b) const = 0;
    // The tie-break shared by several sorters.
    bool Departage(MotRAPtr const &a, MotRAPtr const &b) const;

    bool niveauDeLangueDansRequete = false;

protected:
    // -1, 0 or 1: the lower-case forms of the two words by collation.
    int64_t CompareFormesMinuscules(MotRechercheAvancee const &a, MotRechercheAvancee const &b) const;

    nbk::TriChaineNLocale triLocale;
};

class LIBPARLANCE_EXPORT TrierCroissantPertinence : public TrierBase {
public:
    bool ComparePertinence(MotRAPtr const &a, MotRAPtr const &b) const;
    bool nbSyllabesDansRequete = false;

protected:
    TrierCroissantPertinence() = default;
};

class LIBPARLANCE_EXPORT TrierCroissantPertinenceDynamique : public TrierCroissantPertinence {
public:
    explicit TrierCroissantPertinenceDynamique(nbk::ListeT<unsigned int> &&trisDynamiques);
    ~TrierCroissantPertinenceDynamique() override;
    bool operator()(MotRAPtr const &a, MotRAPtr const &b) const override;
    // 0 undecided, 1 a first, 2 b first, on the i-th dynamic sort.
    int CompareTriDynamique(unsigned int i, MotRAPtr const &a, MotRAPtr const &b) const;

    nbk::ListeT<unsigned int> trisDynamiques;
};

class LIBPARLANCE_EXPORT TrierCroissantAlphabetique : public TrierBase {
public:
    bool operator()(MotRAPtr const &a, MotRAPtr const &b) const override;
};

class LIBPARLANCE_EXPORT TrierAnagramme : public TrierCroissantAlphabetique {
public:
    bool operator()(MotRAPtr const &a, MotRAPtr const &b) const override;
};

class LIBPARLANCE_EXPORT TrierCroissantCateg : public TrierBase {
public:
    bool operator()(MotRAPtr const &a, MotRAPtr const &b) const override;
};

class LIBPARLANCE_EXPORT TrierCroissantCategOrdreDeterminay : public TrierBase {
public:
    bool operator()(MotRAPtr const &a, MotRAPtr const &b) const override;
    // Fills the shared table of category ranks once; safe from several threads.
    static void RemplisRangsCategories();
    // The rank of a category code; 0 for a code the table lacks (or before it is
    // filled).
    static unsigned int RangCategorie(int32_t code);
};

class LIBPARLANCE_EXPORT TrierCroissantNbLettres : public TrierBase {
public:
    bool operator()(MotRAPtr const &a, MotRAPtr const &b) const override;
};

class LIBPARLANCE_EXPORT TrierCroissantFrequence : public TrierBase {
public:
    bool operator()(MotRAPtr const &a, MotRAPtr const &b) const override;
};

class LIBPARLANCE_EXPORT TrierCroissantSensTraduction : public TrierBase {
public:
    bool operator()(MotRAPtr const &a, MotRAPtr const &b) const override;
};

class LIBPARLANCE_EXPORT TrierPertinenceRime : public TrierBase {
public:
    bool operator()(MotRAPtr const &a, MotRAPtr const &b) const override;
};

class LIBPARLANCE_EXPORT TrierPertinenceRimeAlphabetique : public TrierBase {
public:
    TrierPertinenceRimeAlphabetique(nbk::ChaineN cleRime, bool ordreDecroissant)
        : cleRime(std::move(cleRime)), ordreDecroissant(ordreDecroissant)
    {
    }
    ~TrierPertinenceRimeAlphabetique() override;
    bool operator()(MotRAPtr const &a, MotRAPtr const &b) const override;

    nbk::ChaineN cleRime;
    bool ordreDecroissant = false;
};

class LIBPARLANCE_EXPORT TrierPertinenceRimeCateg : public TrierBase {
public:
    TrierPertinenceRimeCateg(nbk::ChaineN cleRime, bool ordreDecroissant)
        : cleRime(std::move(cleRime)), ordreDecroissant(ordreDecroissant)
    {
    }
    ~TrierPertinenceRimeCateg() override;
    bool operator()(MotRAPtr const &a, MotRAPtr const &b) const override;

    nbk::ChaineN cleRime;
    bool ordreDecroissant = false;
};

// The richness of the word's rhyme for a rhyme key: the length of the first rhyme
// string of that key, 0 when the word has none.
LIBPARLANCE_EXPORT uint32_t DonneRichesseRime(MotRechercheAvancee const &mot, nbk::ChaineN const &cle);
