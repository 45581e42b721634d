#pragma once

// The sounds of written forms for the rules beyond spelling (regles::SonsMots):
// the module's phonetic index over its lexicon, and for a form the index
// lacks, the pronunciation guesser's best guesses. Each analyser keeps one,
// with the sounds of the forms it has met.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "modules/common/regles/ReglesSegment.h"

class ContextePerso;
namespace lexique {
class Lexique;
}
namespace rdicophon {
class GenerateurPhonetique;
}

namespace modules {

class PrononciationsLexique;

class SonsMotsModule : public regles::SonsMots {
public:
    // Forms met beyond this many are forgotten all at once, so that a long
    // text's rare words do not pile up.
    static constexpr std::size_t kFormesMax = 4096;
    // Guesses asked of the guesser; they must agree for the sound to count.
    static constexpr int kDevinettes = 2;
    // Longer forms are not guessed (the guesser refuses them anyway).
    static constexpr std::size_t kLongueurDevinableMax = 40;

    // prononciations and generateur may be null (the feature is then off);
    // everything must outlive this object.
    SonsMotsModule(ContextePerso const &contexte, lexique::Lexique const &lexique,
                   PrononciationsLexique const *prononciations,
                   std::shared_ptr<rdicophon::GenerateurPhonetique> generateur);
    ~SonsMotsModule() override;

    Sons De(std::u16string_view forme) const override;
    // Another personal context: its region may give other pronunciations.
    void MetsContextePerso(ContextePerso const &contexte);

private:
    Sons Cherche(std::u16string_view forme) const;

    ContextePerso const *contexte;
    lexique::Lexique const &lexique;
    PrononciationsLexique const *prononciations;
    std::shared_ptr<rdicophon::GenerateurPhonetique> generateur;
    mutable std::unordered_map<std::u16string, Sons> memoire;
};

} // namespace modules
