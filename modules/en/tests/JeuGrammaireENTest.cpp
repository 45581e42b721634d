// The English grammar over a table of cases of its families ("famille<TAB>
// typed<TAB>as it should be", as the benchmark reads them), named by
// QUORVEL_JEU_GRAMMAIRE_EN: for each family the faults caught by a detection
// of that family, those whose proposal gives the sentence back, and the
// alarms on the correct sentences, each miss and alarm printed, so that a set
// is measured in the sanitized build too. Not run without the variable.

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "modules/common/regles/ErrRegle.h"
#include "modules/en/tests/GrammaireSurPhrasesEN.h"
#include "modules/evaluation/JeuEvaluation.h"

namespace {

using essais_regles::Decris;

class JeuGrammaireEN : public essais_grammaire_en::GrammaireSurPhrasesEN {};

std::string FamilleDeCode(uint16_t code)
{
    switch (code) {
    case regles::kCodeArticleIndefini: return "a_an";
    case regles::kCodeAccordNombreGN: return "nombre_determinant";
    case regles::kCodeAccordSujetVerbe: return "sujet_verbe";
    case regles::kCodeFormeVerbale: return "modaux";
    case regles::kCodeConfusion: return "confusions";
    default: return "";
    }
}

TEST_F(JeuGrammaireEN, ACaseTableGivesItsFigures)
{
    char const *chemin = std::getenv("QUORVEL_JEU_GRAMMAIRE_EN");
    if (chemin == nullptr)
        GTEST_SKIP() << "QUORVEL_JEU_GRAMMAIRE_EN names no table";
    struct Compte {
        std::size_t fautes = 0, trouvees = 0, justes = 0;
    };
    std::map<std::string, Compte> familles;
    std::size_t correctes = 0, alarmes = 0;
    evaluation::PourChaqueLigneTabulee(evaluation::LisFichierEvaluation(chemin),
                                       [&](std::size_t, std::vector<std::string> const &champs) {
        if (champs.size() != 3)
            return;
        std::u16string const texte =
            QString::fromUtf8(champs[1].data(), static_cast<qsizetype>(champs[1].size())).toStdU16String();
        std::vector<essais_regles::Trouvee> const t = Grammaire(texte);
        if (champs[0] == "correct") {
            ++correctes;
            if (!t.empty()) {
                ++alarmes;
                std::printf("alarm: %s\n    %s\n", champs[1].c_str(), Decris(t).c_str());
            }
            return;
        }
        Compte &c = familles[champs[0]];
        ++c.fautes;
        bool trouvee = false, juste = false;
        for (essais_regles::Trouvee const &d : t) {
            if (FamilleDeCode(d.code) != champs[0])
                continue;
            trouvee = true;
            juste = juste || essais_regles::Utf8(d.corrigee) == champs[2];
        }
        c.trouvees += trouvee ? 1 : 0;
        c.justes += juste ? 1 : 0;
        if (!trouvee || !juste)
            std::printf("%s %s: %s\n    %s\n", trouvee ? "wrong proposal" : "missed", champs[0].c_str(),
                        champs[1].c_str(), Decris(t).c_str());
    });
    for (auto const &[nom, c] : familles)
        std::printf("%-18s %3zu faults, %3zu caught, %3zu right proposals\n", nom.c_str(), c.fautes, c.trouvees,
                    c.justes);
    std::printf("%zu alarms over %zu correct sentences\n", alarmes, correctes);
}

} // namespace
