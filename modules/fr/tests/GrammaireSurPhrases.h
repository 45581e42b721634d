#pragma once

// What the French grammar's tests share: the grammar's detections on a
// sentence through the analyser, and the check of a table of faults (the
// word reported, its code, the corrected sentence, on which nothing is
// reported any more).

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/common/tests/regles/ReglesSurPhrases.h"

namespace essais_grammaire {

inline std::set<uint16_t> const kCodesGrammaire{regles::kCodeAccordNombreGN, regles::kCodeAccordGenreGN,
                                                regles::kCodeAccordSujetVerbe, regles::kCodeModeVerbe, regles::kCodeParticipeInfinitif, regles::kCodeAccordParticipe,
                                                regles::kCodeHomophone, regles::kCodeElision};

// One faulty sentence: the word reported and the sentence its proposal gives.
struct Faute {
    char const *nom;
    std::u16string texte;
    std::u16string mot;
    std::u16string corrigee;
};

class GrammaireSurPhrases : public essais_regles::ReglesSurPhrases {
protected:
    static std::vector<essais_regles::Trouvee> Grammaire(std::u16string const &texte)
    {
        return Trouve(eLangue::Francais, texte, kCodesGrammaire);
    }

    // Each sentence reports one error of the code, on the word, and its
    // proposal gives a sentence that reports nothing.
    template <std::size_t N>
    static void VerifieFautes(Faute const (&fautes)[N], uint16_t code)
    {
        for (Faute const &f : fautes) {
            SCOPED_TRACE(f.nom);
            std::vector<essais_regles::Trouvee> const t = Grammaire(f.texte);
            EXPECT_EQ(t.size(), 1u) << essais_regles::Decris(t);
            if (t.size() != 1)
                continue;
            EXPECT_EQ(t[0].code, code);
            EXPECT_EQ(t[0].genre, regles::eGenreRegle::Grammaire);
            EXPECT_EQ(essais_regles::Utf8(t[0].mots), essais_regles::Utf8(f.mot));
            EXPECT_EQ(essais_regles::Utf8(t[0].corrigee), essais_regles::Utf8(f.corrigee));
            EXPECT_FALSE(t[0].explication.empty());
            EXPECT_EQ(essais_regles::Decris(Grammaire(t[0].corrigee)), "") << essais_regles::Utf8(t[0].corrigee);
        }
    }

    // None of the sentences reports a grammar error.
    template <std::size_t N>
    static void VerifieSilence(std::u16string const (&phrases)[N])
    {
        for (std::u16string const &p : phrases) {
            SCOPED_TRACE(essais_regles::Utf8(p));
            EXPECT_EQ(essais_regles::Decris(Grammaire(p)), "");
        }
    }
};

} // namespace essais_grammaire
