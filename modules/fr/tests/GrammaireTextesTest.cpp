// The French grammar over the held-out correct text of the evaluation set:
// every line of it, and every sentence of the rules' table as it should be,
// is correct, so whatever the grammar reports there is a false alarm (each
// one found becomes a case of the families' tests, or a documented limit).

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "modules/common/regles/ErrRegle.h"
#include "modules/common/tests/regles/ReglesSurPhrases.h"
#include "modules/fr/tests/GrammaireSurPhrases.h"
#include "modules/evaluation/JeuEvaluation.h"

namespace {

using essais_regles::Decris;

class GrammaireTextes : public essais_regles::ReglesSurPhrases {
protected:
    static std::string Grammaire(std::string const &ligne)
    {
        return Decris(Trouve(eLangue::Francais,
                             QString::fromUtf8(ligne.data(), static_cast<qsizetype>(ligne.size())).toStdU16String(),
                             essais_grammaire::kCodesGrammaire));
    }
    static std::string Source(char const *chemin)
    {
        return evaluation::LisFichierEvaluation(std::string(QUORVEL_SOURCE_DIR) + "/" + chemin);
    }
};

TEST_F(GrammaireTextes, TheHeldOutTextReportsNothing)
{
    for (char const *chemin : {"modules/evaluation/texte_fr.txt", "modules/evaluation/phrases_regles_fr.txt"}) {
        std::vector<std::string> const lignes = evaluation::LignesTexte(Source(chemin));
        ASSERT_GT(lignes.size(), 80u) << chemin;
        for (std::string const &ligne : lignes) {
            SCOPED_TRACE(ligne);
            EXPECT_EQ(Grammaire(ligne), "");
        }
    }
}

TEST_F(GrammaireTextes, TheRulesTableCorrectSentencesReportNothing)
{
    std::vector<evaluation::CasRegle> const cas = evaluation::LisCasRegles(Source("modules/evaluation/regles_fr.tsv"));
    ASSERT_FALSE(cas.empty());
    for (evaluation::CasRegle const &c : cas) {
        SCOPED_TRACE(c.correcte);
        EXPECT_EQ(Grammaire(c.correcte), "");
    }
}

// Sentences of real text one a line, named by QUORVEL_TEXTE_GRAMMAIRE (the
// French Debian documents, cut by tools/evaluation/texte_debian_fr.py): each
// alarm printed is judged, and a false one turned into a case of the
// families' tests or a documented limit. Not run without the variable.
TEST_F(GrammaireTextes, ARealTextGivesItsFalseAlarms)
{
    char const *chemin = std::getenv("QUORVEL_TEXTE_GRAMMAIRE");
    if (chemin == nullptr)
        GTEST_SKIP() << "QUORVEL_TEXTE_GRAMMAIRE names no text";
    std::vector<std::string> const lignes = evaluation::LignesTexte(evaluation::LisFichierEvaluation(chemin));
    std::size_t alarmes = 0;
    for (std::string const &ligne : lignes) {
        std::string const trouve = Grammaire(ligne);
        if (trouve.empty())
            continue;
        ++alarmes;
        std::printf("%s\n    %s\n", ligne.c_str(), trouve.c_str());
    }
    std::printf("%zu alarms over %zu sentences\n", alarmes, lignes.size());
}


// A table of cases of the grammar's families ("famille<TAB>typed<TAB>as it
// should be", as the benchmark reads them), named by QUORVEL_JEU_GRAMMAIRE:
// for each family the faults caught by a detection of that family, those
// whose proposal gives the sentence back, and the alarms on the correct
// sentences, each miss and alarm printed, so that a set is measured in the
// sanitized build too. Not run without the variable.
TEST_F(GrammaireTextes, ACaseTableGivesItsFigures)
{
    char const *chemin = std::getenv("QUORVEL_JEU_GRAMMAIRE");
    if (chemin == nullptr)
        GTEST_SKIP() << "QUORVEL_JEU_GRAMMAIRE names no table";
    struct Compte {
        std::size_t fautes = 0, trouvees = 0, justes = 0;
    };
    std::map<std::string, Compte> familles;
    std::size_t correctes = 0, alarmes = 0;
    auto const famille = [](uint16_t code) -> std::string {
        switch (code / 10) {
        case 5: return "accord_groupe_nom";
        case 6: return "sujet_verbe";
        case 7: return "participes";
        case 8: return "homophones";
        default: return "";
        }
    };
    evaluation::PourChaqueLigneTabulee(evaluation::LisFichierEvaluation(chemin),
                                       [&](std::size_t, std::vector<std::string> const &champs) {
        if (champs.size() != 3)
            return;
        std::u16string const texte =
            QString::fromUtf8(champs[1].data(), static_cast<qsizetype>(champs[1].size())).toStdU16String();
        std::vector<essais_regles::Trouvee> const t = Trouve(eLangue::Francais, texte, essais_grammaire::kCodesGrammaire);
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
            if (famille(d.code) != champs[0])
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

namespace {

class FaussesAlertesDebian : public essais_grammaire::GrammaireSurPhrases {};

// Sentences of Debian's French handbook on which the grammar once raised a
// false alarm (the noun taken for a verb after an adjective that opens the
// noun phrase, a company's "SA", "bien entendu" after a modal, nouns in
// apposition taken for adjectives).
TEST_F(FaussesAlertesDebian, ReportNothing)
{
    std::u16string const phrases[] = {
        u"Il renvoie encore plus de détails, ainsi que les dernières lignes de log en rapport avec le service.",
        u"La base de données locale reste employée mais les autres bases de données sont accessibles en lecture.",
        u"Les administrateurs de Falcot SA ont retenu Postfix comme serveur de courrier.",
        u"Nous pouvons bien entendu créer plusieurs images.",
        // Nouns in apposition, a foreign phrase, "mêmes" before its noun.
        u"Installer un paquet revient à donner les droits administrateur à son concepteur.",
        u"Les sessions utilisateur ne sont pas restreintes.",
        u"Les paquets source de Debian fournissent un mécanisme de construction.",
        u"Les contributeurs bénéficient d'un processus similaire aux pull requests de GitHub.",
        u"S'adossant sur les mêmes briques de base, elles peuvent être étendues.",
    };
    VerifieSilence(phrases);
}

} // namespace
