/*
 * Builds, orders and prints the word keys of the language model. Stored keys and views share one
 * comparison template, so a view sorts exactly as the key copied from it would.
 */
#include "libparlance/models/CleNgram.h"

#include <algorithm>

#include "libparlance/models/ModeleDeLangueConstantes.h"

namespace {

template <typename A, typename B>
int64_t CompareCleNgramMots(A const &a, uint64_t na, B const &b, uint64_t nb)
{
    // The order decides before any word is read, so the loop can index both sides up to na.
    if (na != nb)
        return na < nb ? -1 : 1;
    for (uint64_t i = 0; i < na; ++i) {
        int64_t const c = a[i].Compare(b[i]);
        if (c != 0)
            return c;
    }
    return 0;
}

} // namespace

CleNgram::CleNgram(CleNgramTemp const &vue) : mots(vue.Ordre() > 0 ? vue.Ordre() : 1)
{
    for (uint64_t i = 0; i < vue.Ordre(); ++i)
        mots.Ajoute(vue[i]);
}

CleNgram::~CleNgram() = default;

int64_t CleNgram::Compare(CleNgram const &autre) const
{
    return CompareCleNgramMots(mots, mots.Taille(), autre.mots, autre.mots.Taille());
}

int64_t CleNgram::Compare(CleNgramTemp const &autre) const
{
    return CompareCleNgramMots(mots, mots.Taille(), autre, autre.Ordre());
}

nbk::ChaineN CleNgram::DonneChaine() const
{
    if (mots.EstVide())
        return nbk::kChaineNNulle;
    nbk::ChaineN texte = modele_langue::kSeparateurMotsNgram.Joindre(mots);
    nbk::ChaineN const double_(u"  ");
    // Repeated because one pass can leave pairs: four blanks become two, then one. An empty word
    // between two others also yields a double blank.
    while (texte.Contient(double_, nbk::ChaineN::kMalgrayRien))
        texte.Remplace(double_, modele_langue::kSeparateurMotsNgram, nbk::ChaineN::kMalgrayRien);
    texte.NettoieBlancs();
    return texte;
}

// The start is clipped before the subtraction, which therefore cannot wrap below zero. On a list
// of 5 words, start 3 with 10 words gives 2, and start 9 gives an empty view at 5.
CleNgramTemp::CleNgramTemp(CleNgram::Mots const &liste_, uint64_t debut_, uint64_t nb_)
    : liste(&liste_), debut(std::min<uint64_t>(debut_, liste_.Taille())),
      nb(std::min<uint64_t>(nb_, liste_.Taille() - std::min<uint64_t>(debut_, liste_.Taille())))
{
}
