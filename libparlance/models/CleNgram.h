#pragma once

// The key of an n-gram of the language model: its words, in order. A key is
// built once from the words a look-up cut and then moved into the model's
// tables, so its moves take the storage and leave the source with no word.
//
// Keys sort by order first (fewer words first), then word by word with the
// exact string comparison. CleNgramTemp views a run of words inside a list, so
// that a look-up can compare a part of a sentence with stored keys without
// copying it.

#include <cstdint>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

class CleNgramTemp;

class LIBPARLANCE_EXPORT CleNgram {
public:
    using Mots = nbk::ListeT<nbk::ChaineN>;

    CleNgram() = default;
    explicit CleNgram(Mots &&mots) noexcept : mots(std::move(mots)) {}
    explicit CleNgram(CleNgramTemp const &vue);
    CleNgram(CleNgram &&autre) noexcept = default;
    CleNgram &operator=(CleNgram &&autre) noexcept = default;
    CleNgram(CleNgram const &) = default;
    CleNgram &operator=(CleNgram const &) = default;
    // Destroys the words and frees their storage.
    ~CleNgram();

    Mots const &PreteMots() const { return mots; }
    uint64_t Ordre() const { return mots.Taille(); }

    // Negative, 0 or positive: by order, then by the first differing word.
    int64_t Compare(CleNgram const &autre) const;
    int64_t Compare(CleNgramTemp const &autre) const;
    bool operator<(CleNgram const &autre) const { return Compare(autre) < 0; }
    bool operator<(CleNgramTemp const &autre) const { return Compare(autre) < 0; }
    bool operator==(CleNgram const &autre) const { return Compare(autre) == 0; }

    // The words joined with blanks, runs of blanks made single and the ends
    // trimmed; the null string for a key with no word.
    nbk::ChaineN DonneChaine() const;

private:
    Mots mots;
};

// A run of nb words of a list from index debut. It does not own the list, which
// must outlive it; a run reaching past the list's end is cut at the end.
class LIBPARLANCE_EXPORT CleNgramTemp {
public:
    CleNgramTemp(CleNgram::Mots const &liste, uint64_t debut, uint64_t nb);

    CleNgram::Mots const &Liste() const { return *liste; }
    uint64_t Debut() const { return debut; }
    uint64_t Ordre() const { return nb; }
    nbk::ChaineN const &operator[](uint64_t i) const { return (*liste)[debut + i]; }

    int64_t Compare(CleNgram const &autre) const { return -autre.Compare(*this); }
    bool operator<(CleNgram const &autre) const { return Compare(autre) < 0; }

private:
    CleNgram::Mots const *liste;
    uint64_t debut;
    uint64_t nb;
};
