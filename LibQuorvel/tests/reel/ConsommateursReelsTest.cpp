// The event consumers and their consuming client on the staged real modules:
// a French and an English paragraph with spelling and typography errors driven
// in a straight line, as a script would: open, wait for the cut and the
// analyses, apply the first suggested correction, wait for the new analysis
// with a counter, check that the correction took and that no error came.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LibQuorvel/protocol/ClientConsommateurEvenements.h"
#include "LibQuorvel/protocol/ConsommateurEvenements.h"
#include "LibQuorvel/protocol/ConsommateurEvenementsSimple.h"
#include "LibQuorvel/tests/reel/SessionReelleEssai.h"

namespace {

using namespace correcteur::async;
namespace ev = correcteur::async::evenements;

// A misspelt word, a missing capital, a repeated word and a comma with its
// space on the wrong side; the first sentence's misspelling has no single
// correction, so the first suggested one lies further on.
std::string const kFrancais = "Le jardinn de ma grand-mère est magnifique au printemps. elle y plante des fleurs. "
                              "Nous avons mangé mangé des cerises sous le cerisier ,puis nous sommes rentrés.";
std::string const kAnglais = "My grandmother's gardne is beautiful in spring. she plants flowers there. "
                             "We ate ate cherries under the tree ,then we went home.";

class ConsommateursReels : public hoteessai::SessionReelleEssai {
protected:
    ConsommateursReels() : SessionReelleEssai("ConsommateursReels", "consommateurs-reels") {}

    void TearDown() override
    {
        // The consumers go before the pool their sessions run on.
        consommateurs.clear();
        SessionReelleEssai::TearDown();
    }

    OptionsSessionCorrecteurAsync Options()
    {
        if (!pool)
            pool = std::make_unique<boost::asio::thread_pool>(2);
        OptionsSessionCorrecteurAsync o{
            *pool, racine, *boutenbout::Moteur::contexte, DonneBassinAnalyseurs(), {}, 1, nomSession};
        o.loggeur.info = [](StTrace const &, char const *) {};
        o.loggeur.erreur = [](StTrace const &, char const *) {};
        return o;
    }

    template <class T = ConsommateurEvenements> T &Nouveau(std::string const &texte)
    {
        auto c = std::make_unique<T>(Options(), texte.c_str());
        T &r = *c;
        consommateurs.push_back(std::move(c));
        return r;
    }

    // The first analysis in a language loads its data, which in a sanitized
    // build can outlast one wait's budget: each paragraph is analysed once to
    // its end first, so that the scenarios wait for the engine's steady pace.
    void Rechauffe(std::string const &texte)
    {
        ConsommateurEvenements k(Options(), texte.c_str());
        auto const fin = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (std::chrono::steady_clock::now() < fin)
            if (std::optional<Evenement> e = k.AttendsProchainEvenement();
                e && std::holds_alternative<ev::FinAnalyse>(*e))
                return;
        ADD_FAILURE() << "no end of analysis";
    }

    static std::string Texte(CorrecteurAsync &c)
    {
        std::string t;
        for (nbk::ChaineN const &z : c.DonneZonesBloquant())
            t += to_string(z);
        return t;
    }

    std::vector<std::unique_ptr<ConsommateurEvenementsBase>> consommateurs;
};

TEST_F(ConsommateursReels, UnParagrapheCorrigeEnLigneDroite)
{
    for (std::string const &texte : {kFrancais, kAnglais}) {
        SCOPED_TRACE(texte);
        Rechauffe(texte);
        // The consumer alone: the cut and one analysis per sentence come.
        ConsommateurEvenements &seul = Nouveau(texte);
        EXPECT_TRUE(seul.AttendsDecoupageEtAnalyses());
        EXPECT_TRUE(seul.AucuneErreur());
        EXPECT_FALSE(seul.UneErreur());

        ConsommateurEvenements &k = Nouveau(texte);
        ClientConsommateurEvenements client(k);
        ASSERT_TRUE(client.ConsommeDecoupageEtAnalyses());
        client.ConsommeTout();
        ClientCorrecteurAsync const &miroir = client.DonneClient();
        ASSERT_EQ(miroir.decoupageSelonOrdre.size(), 3u);

        std::optional<std::pair<Uuid, int32_t>> const premiere = client.AppliquePremiereCorrectionSuggeree();
        ASSERT_TRUE(premiere) << "the engine suggests no correction";
        // Where the corrected detection lay, and what it was.
        auto const phrase = miroir.decoupageSelonIdentificateur.find(premiere->first);
        ASSERT_NE(phrase, miroir.decoupageSelonIdentificateur.end());
        int32_t position = -1;
        correcteur::analyse::TypeErreur type{};
        for (correcteur::analyse::Detection const &d : miroir.analysesLocales.at(premiere->first).detections)
            if (d.id == premiere->second) {
                position = phrase->second.debut.position + d.intervalle.borneDebut;
                type = std::get<correcteur::analyse::DetectionVolet>(d.genre).type;
            }
        ASSERT_GE(position, 0);

        // The new analysis of the document version the correction made.
        int32_t const version = miroir.versionDocument;
        auto const deCetteVersion = [version](Evenement const &e) {
            return static_cast<int32_t>(std::get<ev::FinAnalyse>(e).versionDocument) >= version;
        };
        EXPECT_TRUE(client.Consomme(CompteurEvenements({{ev::FinAnalyse{}, 1}}, deCetteVersion)));
        EXPECT_TRUE(client.AucuneErreur());
        EXPECT_FALSE(client.UneErreur());
        EXPECT_NE(Texte(k), texte);

        // The sentence now at that place no longer carries the detection.
        correcteur::async::PhraseDecoupee const *corrigee = miroir.DonnePhraseEnglobante(static_cast<uint32_t>(position));
        ASSERT_NE(corrigee, nullptr);
        ASSERT_NE(corrigee->idPhrase, premiere->first) << "the corrected sentence was not cut again";
        auto const analyse = miroir.analysesLocales.find(corrigee->idPhrase);
        ASSERT_NE(analyse, miroir.analysesLocales.end());
        for (correcteur::analyse::Detection const &d : analyse->second.detections)
            if (auto const *volet = std::get_if<correcteur::analyse::DetectionVolet>(&d.genre)) {
                EXPECT_FALSE(corrigee->debut.position + d.intervalle.borneDebut == position && volet->type == type)
                    << "the corrected detection is still there";
            }

        // An action naming an unknown sentence ends the session with one error.
        actions::AppliquerCorrection inconnue;
        inconnue.idPhrase.data[0] = 0x5a;
        inconnue.intervalle = {0, 1};
        inconnue.intervalleAbsolu = {0, 1};
        inconnue.texte = nbk::ChaineN(u"X");
        inconnue.texteOriginal = nbk::ChaineN(u"x");
        inconnue.idDetections = {1};
        k.AppliquerCorrection(inconnue);
        EXPECT_TRUE(k.UneErreur());
        EXPECT_FALSE(k.AucuneErreur());
        EXPECT_TRUE(client.UneErreur());
        EXPECT_FALSE(client.AucuneErreur());
        consommateurs.clear();
    }
}

TEST_F(ConsommateursReels, LeConsommateurSimpleRecoitDesAnalysesSimples)
{
    for (std::string const &texte : {kFrancais, kAnglais}) {
        SCOPED_TRACE(texte);
        Rechauffe(texte);
        ConsommateurEvenementsSimple &k = Nouveau<ConsommateurEvenementsSimple>(texte);
        EXPECT_TRUE(k.AttendsDecoupageEtAnalyses());
        EXPECT_TRUE(k.AucuneErreur());
        consommateurs.clear();
    }
}

} // namespace
