/*
 * Checks that a StTrace writes a start line when built with a name and an end line when destroyed,
 * and that both carry its identifier and its parent's in a bracketed prefix. The log lines are
 * captured by the JournalGlog singleton, which the fixture empties before a test and reads back
 * afterwards. Scopes under test sit in inner blocks where the end line matters, since that line
 * exists once the destructor has run. The remaining tests cover the validators and the textual
 * form of identifiers, and need no log.
 */
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "LibQuorvel/corrector/Identifiants.h"
#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/tests/soutien/JournalGlog.h"

namespace {

using soutienquorvel::JournalGlog;

std::string const kNil = "00000000-0000-0000-0000-000000000000";

class StTraceTest : public ::testing::Test {
protected:
    // The journal outlives a test, so lines left by an earlier one would break the exact counts
    // below.
    void SetUp() override { JournalGlog::Instance().Vide(); }
    static std::vector<JournalGlog::Ligne> Lignes() { return JournalGlog::Instance().Lignes(); }
};

TEST_F(StTraceTest, UnScopeParDefautNEcritRien)
{
    {
        StTrace trace;
        EXPECT_TRUE(trace.DonneNom().empty());
        EXPECT_TRUE(trace.DonneId().is_nil());
        EXPECT_EQ(trace.DonnePrefixeDeTrace(), "[" + kNil + "," + kNil + "] ");
    }
    EXPECT_TRUE(Lignes().empty());
}

TEST_F(StTraceTest, RacineEtEnfantEcriventDebutEtFin)
{
    // Kept outside the block because the root is already destroyed when the log lines are
    // compared.
    std::string idRacine;
    {
        StTrace racine("Session", StTraceRacine{});
        idRacine = libquorvel::TexteUuid(racine.DonneId());
        EXPECT_EQ(racine.DonneId().version(), boost::uuids::uuid::version_random_number_based);
        StTrace enfant("CorrecteurAsync", racine, StTrace::kAucuneOption);
        EXPECT_EQ(enfant.DonnePrefixeDeTrace(), "[" + libquorvel::TexteUuid(enfant.DonneId()) + "," + idRacine + "] ");
        EXPECT_NE(enfant.DonneId(), racine.DonneId());
    }
    auto const lignes = Lignes();
    // Locals die in reverse order of declaration, so the child's end line comes before the root's:
    // start root, start child, end child, end root.
    ASSERT_EQ(lignes.size(), 4u);
    EXPECT_EQ(lignes[0].texte, "[" + idRacine + "," + kNil + "] Début - Session");
    EXPECT_EQ(lignes[0].gravite, google::GLOG_INFO);
    EXPECT_NE(lignes[1].texte.find("," + idRacine + "] Début - CorrecteurAsync"), std::string::npos);
    EXPECT_NE(lignes[2].texte.find("," + idRacine + "] Fin - CorrecteurAsync"), std::string::npos);
    EXPECT_EQ(lignes[3].texte, "[" + idRacine + "," + kNil + "] Fin - Session");
}

TEST_F(StTraceTest, EnfantDUnScopeParDefautPorteLeNil)
{
    StTrace defaut;
    StTrace enfant("Service", defaut, StTrace::kAucuneOption);
    // Skips "[", the 36 characters of the child's own identifier and ",", 38 in all, which leaves
    // the parent part.
    EXPECT_EQ(enfant.DonnePrefixeDeTrace().substr(38), kNil + "] ");
}

TEST_F(StTraceTest, DeplacerEcritUneSeuleFinEtSignaleLeDoubleDeplacement)
{
    {
        StTrace premier("Travail", StTraceRacine{});
        StTrace second(std::move(premier));
        EXPECT_EQ(second.DonneNom(), "Travail");
        EXPECT_TRUE(premier.DonneNom().empty());
        StTrace troisieme(std::move(premier));
        // Copied by value, as Lignes() returns a temporary vector that is gone after this
        // statement.
        JournalGlog::Ligne derniere = Lignes().back();
        EXPECT_EQ(derniere.gravite, google::GLOG_ERROR);
        EXPECT_EQ(derniere.texte, "Erreur dans le constructeur de copie: l'instance StTrace reçue en paramètre a "
                                  "déjà été déplacée!");
    }
    int nbFins = 0, nbErreurs = 0;
    for (auto const &l : Lignes()) {
        nbFins += l.texte.find("Fin - Travail") != std::string::npos;
        nbErreurs += l.gravite == google::GLOG_ERROR;
    }
    // Three objects leave the block, but the two emptied by a move write no end line.
    EXPECT_EQ(nbFins, 1);
    EXPECT_EQ(nbErreurs, 1);
}

TEST_F(StTraceTest, PrefixesDeMessage)
{
    EXPECT_EQ(StTrace::DonnePrefixeDeMessage(std::nullopt), "[-,-] ");
    StTrace trace("Requete", StTraceRacine{});
    std::string const id = libquorvel::TexteUuid(trace.DonneId());
    EXPECT_EQ(StTrace::DonnePrefixeDeMessage(DonneTraceParent(trace)), "[-," + id + "] ");
    // Taking the trace parent of a trace parent changes nothing, so code may convert twice.
    EXPECT_EQ(StTrace::DonnePrefixeDeMessage(DonneTraceParent(DonneTraceParent(trace))), "[-," + id + "] ");
    EXPECT_EQ(StTrace::DonnePrefixeDeMessage(std::optional(trace.DonneId())), "[-," + id + "] ");
}

TEST(Validateurs, Table)
{
    ValidationGenerique<int> entier;
    EXPECT_FALSE(entier(-1));
    EXPECT_TRUE(entier(0));
    ValidationGenerique<eLangue> langue;
    // The values just outside the accepted range, 0 and 3, frame the two valid ones.
    EXPECT_FALSE(langue(static_cast<eLangue>(0)));
    EXPECT_TRUE(langue(static_cast<eLangue>(1)));
    EXPECT_TRUE(langue(static_cast<eLangue>(2)));
    EXPECT_FALSE(langue(static_cast<eLangue>(3)));
    EXPECT_FALSE(UniChaineNonNulle{}(UniChaine()));
    EXPECT_TRUE(UniChaineNonNulle{}(UniChaine(u"a")));
}

TEST(Identifiants, TexteEtVersion)
{
    EXPECT_EQ(libquorvel::TexteUuid(boost::uuids::uuid{}), kNil);
    auto const a = libquorvel::NouvelUuid();
    auto const b = libquorvel::NouvelUuid();
    EXPECT_NE(a, b);
    EXPECT_EQ(a.version(), boost::uuids::uuid::version_random_number_based);
    std::string const texte = libquorvel::TexteUuid(a);
    ASSERT_EQ(texte.size(), 36u);
    // The dashes follow groups of 8, 4, 4 and 4 digits: 8, 8+1+4 = 13, then 18 and 23.
    for (std::size_t i : {8u, 13u, 18u, 23u})
        EXPECT_EQ(texte[i], '-');
}

} // namespace
