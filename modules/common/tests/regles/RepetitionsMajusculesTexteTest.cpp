// The repeated words and the capitals over the held-out running text: every
// line of it is correct, so whatever these rules report there is a false alarm
// (each one found has become a case of RepetitionsTest or MajusculesTest).

#include <QString>

#include <string>
#include <vector>

#include "modules/common/tests/regles/ReglesSurPhrases.h"
#include "modules/evaluation/JeuEvaluation.h"

namespace {

using essais_regles::Decris;

class RepetitionsMajusculesTexte : public essais_regles::ReglesSurPhrases {};

TEST_F(RepetitionsMajusculesTexte, TheHeldOutTextReportsNothing)
{
    std::set<uint16_t> const codes{regles::kCodeMotRepete, regles::kCodeMajusculeDebut, regles::kCodePronomI};
    struct Fichier {
        char const *chemin;
        eLangue langue;
    };
    for (Fichier const f : {Fichier{"modules/evaluation/texte_fr.txt", eLangue::Francais},
                            Fichier{"modules/evaluation/texte_en.txt", eLangue::Anglais}}) {
        std::vector<std::string> const lignes =
            evaluation::LignesTexte(evaluation::LisFichierEvaluation(std::string(QUORVEL_SOURCE_DIR) + "/" + f.chemin));
        ASSERT_GT(lignes.size(), 100u) << f.chemin;
        for (std::string const &ligne : lignes) {
            SCOPED_TRACE(ligne);
            EXPECT_EQ(Decris(Trouve(f.langue, QString::fromUtf8(ligne.data(), static_cast<qsizetype>(ligne.size())).toStdU16String(),
                                    codes)),
                      "");
        }
    }
}

} // namespace
