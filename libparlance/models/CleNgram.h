#pragma once

// The key of an n-gram of the language model: its words, in order. A key is
// built once from the words a look-up cut and then moved into the model's
// tables, so its moves take the storage and leave the source with no word.

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT CleNgram {
public:
    using Mots = nbk::ListeT<nbk::ChaineN>;

    CleNgram() = default;
    explicit CleNgram(Mots &&mots) noexcept : mots(std::move(mots)) {}
    CleNgram(CleNgram &&autre) noexcept = default;
    CleNgram &operator=(CleNgram &&autre) noexcept = default;
    CleNgram(CleNgram const &) = default;
    CleNgram &operator=(CleNgram const &) = default;
    // Destroys the words and frees their storage.
    ~CleNgram();

    Mots const &PreteMots() const { return mots; }

private:
    Mots mots;
};
