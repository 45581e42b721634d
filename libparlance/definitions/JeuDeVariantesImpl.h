#pragma once

// The engine's variant sets and variants. A set is identified by its language,
// the number of its root word, its kind of variant and a text; it owns its
// variants, ordered by their own order. A set shows one canonical spelling for
// all its variants (its unified form) as soon as they disagree; the flag only
// rises through the merging of variants, and it is read without lock.

#include <atomic>
#include <cstdint>
#include <set>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/definitions/JeuDeVariantes.h"

class VarianteImpl;
namespace nbk {
class FluxEntree;
}

// Orders variant pointers by the variants' own order.
struct LIBPARLANCE_EXPORT CompVariantes {
    bool operator()(VarianteImpl const *a, VarianteImpl const *b) const;
};

class LIBPARLANCE_EXPORT JeuDeVariantesImpl : public JeuDeVariantes {
public:
    using Variantes = std::set<VarianteImpl *, CompVariantes>;

    // The version written; 2 is still read.
    static constexpr int32_t kVersion = 3;

    JeuDeVariantesImpl(eLangue langue, int32_t noMotRacine, int32_t typeDeVariante, nbk::ChaineN const &texte);
    // Deletes its variants.
    ~JeuDeVariantesImpl() override;

    // Language, root word number, kind (all signed), then the text.
    bool operator<(JeuDeVariantes const &autre) const override;
    eLangue DonneLangue() const override { return langue; }
    // The version 3, the language, the root word number, the kind, then the text.
    uint64_t Ecris(nbk::FluxSortie &flux) const override;
    // A new set, without variants, owned by the caller. Version 3 as written;
    // version 2 holds, after the language, a block of bytes with the marker 1,
    // the root word number and the kind, and no text. Another version or
    // marker throws the integer -1; a block longer than the stream throws
    // nbk::exceptions::ErreurDeserialisation, a stream cut short the stream's
    // own nbk::exceptions error.
    static JeuDeVariantesImpl *Lis(nbk::FluxEntree &flux);

    int32_t DonneNoMotRacine() const { return noMotRacine; }
    int32_t DonneTypeDeVariante() const { return typeDeVariante; }
    nbk::ChaineN const &DonneTexte() const { return texte; }
    Variantes &PreteVariantes() { return variantes; }
    Variantes const &PreteVariantes() const { return variantes; }

    bool UtiliseFormeUnifiee() const { return formeUnifiee.load(); }
    void MetsUtiliseFormeUnifiee(bool unifiee) { formeUnifiee.store(unifiee); }
    // After a variant joined the set: unless the set already shows its unified
    // form, it does once its variants give more than one distinct criterion.
    void NouvelleVarianteAjoutee();

private:
    eLangue langue;
    int32_t noMotRacine;
    int32_t typeDeVariante;
    nbk::ChaineN texte;
    Variantes variantes;
    std::atomic<bool> formeUnifiee{false};
};

// A variant as the analysis reports it. The concrete variants of each
// language's analysis give the rank and the choice of order within a set.
class LIBPARLANCE_EXPORT VarianteImpl : public Variante {
public:
    VarianteImpl(JeuDeVariantesImpl *jeu, nbk::ChaineN const &forme, nbk::ChaineN const &formeCanonique,
                 int32_t noMot, uint8_t noVarianteRacine);
    VarianteImpl(VarianteImpl const &) = default;
    VarianteImpl &operator=(VarianteImpl const &) = default;
    ~VarianteImpl() override;

    // Rank first, then the sets, then within one set the word numbers or the
    // canonical forms (TrieParNoMot).
    bool operator<(Variante const &autre) const override;
    bool AAfficher() const override { return aAfficher; }
    // No guide article.
    IdArticle ArticleGuides() const override;
    UniChaineFormatee DonneTitre(ContextePerso const &contexte, bool formate) const override;
    nbk::ChaineN DonneTitreSemantique(ContextePerso const &contexte) const override;
    nbk::ChaineN const &FormeCanonique() const override { return formeCanonique; }
    JeuDeVariantes const *Jeu() const override { return jeu; }
    void Trace() const override {}

    // What makes two variants of a set disagree: their word numbers.
    virtual int32_t CriterePourUtiliserFormeNonUnifiee() const { return noMot; }
    virtual bool TrieParNoMot() const = 0;
    // Another variant equivalent to this one is merged into it: the set shows
    // its unified form when their spellings differ.
    virtual void FusionneAvec(VarianteImpl *autre);
    virtual bool UtiliseFormeUnifiee() const;

    JeuDeVariantesImpl *JeuImpl() const { return jeu; }
    void MetsJeu(JeuDeVariantesImpl *nouveau) { jeu = nouveau; }
    nbk::ChaineN const &DonneForme() const { return forme; }
    int32_t DonneNoMot() const { return noMot; }
    uint8_t NoVarianteRacine() const { return noVarianteRacine; }
    void MetsAAfficher() { aAfficher = true; }

private:
    JeuDeVariantesImpl *jeu;
    nbk::ChaineN forme;
    nbk::ChaineN formeCanonique;
    bool aAfficher = true;
    int32_t noMot;
    uint8_t noVarianteRacine;
    // Kept for the language modules' variants, which copy them along.
    uint8_t octetReserve1 = 0;
    uint8_t octetReserve2 = 0;
};

// The least a variant can be where no language's analysis supplies its own:
// rank 0, ordered by canonical form within its set.
class LIBPARLANCE_EXPORT VarianteMinimale : public VarianteImpl {
public:
    using VarianteImpl::VarianteImpl;
    int32_t DonneRangDeTri() const override { return 0; }
    bool TrieParNoMot() const override { return false; }
};
