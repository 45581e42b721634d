#pragma once

// The accepted ways of writing one French word that the lexicon holds side by
// side ("événement" and "évènement", "connaître" and "connaitre", "clé" and
// "clef"): each is correct alone, and a text that mixes them is inconsistent.
// The engine gathers the variants of a text into inconsistency groups, and
// the corrector offers to harmonise them.
//
// Two lemmas of one category are variants of each other when one turns into
// the other by the changes of the 1990 spelling rules that the lexicon keeps
// both ways (a grave for an acute accent, the circumflex of i and u, a welded
// hyphen), or by a pair of a small table of older spellings. Both must be
// lemmas of the lexicon in that category: "près" and "prés" are not variants.
//
// One registry per language module, made with its lexicon and living as
// long; a lemma's answer is computed once. Safe to call from the analysis
// threads.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/definitions/JeuDeVariantesImpl.h"
#include "libparlance/results/Incoherences.h"
#include "modules/common/lexique/Lexique.h"

namespace modules {

class VariantesLexique;

// What the variants of one word share: the word's spelling with the variable
// marks folded, and its category.
class CleVariantesLexique : public correcteur::incremental::CleIncoherence {
public:
    CleVariantesLexique(std::u16string texte, lexique::Categorie categorie)
        : texte(std::move(texte)), categorie(categorie)
    {
    }
    bool Precede(correcteur::incremental::CleIncoherence const &autre) const override;

    std::u16string texte;
    lexique::Categorie categorie;
};

// One variant: a lemma of the lexicon, as the corrector's sets and the
// engine's groups both see it.
class VarianteLexique : public VarianteMinimale, public correcteur::incremental::VarianteIncoherence {
public:
    VarianteLexique(JeuDeVariantesImpl *jeu, CleVariantesLexique const *cle, VariantesLexique const *registre,
                    std::u16string const &lemme, lexique::Categorie categorie, int32_t rang);

    correcteur::incremental::CleIncoherence const *DonneCle() const override { return cle; }
    bool Precede(correcteur::incremental::VarianteIncoherence const &autre) const override;

    std::u16string const &Lemme() const { return lemme; }
    lexique::Categorie Categorie() const { return categorie; }
    VariantesLexique const *Registre() const { return registre; }

private:
    CleVariantesLexique const *cle;
    VariantesLexique const *registre;
    std::u16string lemme;
    lexique::Categorie categorie;
};

class VariantesLexique {
public:
    VariantesLexique(eLangue langue, lexique::Lexique const &lexique);
    ~VariantesLexique();
    VariantesLexique(VariantesLexique const &) = delete;
    VariantesLexique &operator=(VariantesLexique const &) = delete;

    // The variant the lemma is, in its category; null when the lexicon holds
    // no other spelling of it (or the language has no rules).
    VarianteLexique const *Pour(std::u16string const &lemme, lexique::Categorie categorie) const;

    // The form of the variant's lemma that carries the features; empty when
    // the lexicon has none.
    std::u16string Forme(VarianteLexique const &variante, uint32_t traits) const;

    // The spellings the rules and the table give for a lemma (itself left
    // out), whether or not the lexicon holds them; and the folded key.
    static std::vector<std::u16string> Candidates(std::u16string const &lemme);
    static std::u16string Plie(std::u16string const &lemme);

private:
    struct Jeu {
        std::unique_ptr<CleVariantesLexique> cle;
        std::unique_ptr<JeuDeVariantesImpl> jeu; // owns the variants
        std::map<std::u16string, VarianteLexique *> parLemme;
    };

    // The answer of the registry shared by all threads, computed on first ask.
    VarianteLexique const *PourTous(std::u16string const &lemme, lexique::Categorie categorie) const;
    VarianteLexique *Variante(Jeu &jeu, std::u16string const &lemme, lexique::Categorie categorie) const;
    bool EstLemme(std::u16string const &lemme, lexique::Categorie categorie) const;

    eLangue langue;
    lexique::Lexique const &lexique;
    // Shared for the answers already known, which every analysed word asks.
    mutable std::shared_mutex verrou;
    // By folded key and category.
    mutable std::map<std::pair<std::u16string, int>, Jeu> jeux;
    // Every lemma asked, with its answer (null: no variant).
    mutable std::map<std::pair<std::u16string, int>, VarianteLexique const *> reponses;
    mutable int32_t prochainNumero = 1;
    // Names this registry in the answers each thread keeps of it; never reused,
    // so that a registry made where a freed one lay finds none of its answers.
    uint64_t const numero;
};

} // namespace modules
