// Sessions over the staged real modules, loaded by the engine's loader: a
// two-zone document, French then English, corrected by a session on pools of
// 1 and 4 threads, compared sentence by sentence with the same text corrected
// through the engine's controller directly.

#include <map>
#include <set>
#include <string>
#include <vector>

#include <boost/asio/thread_pool.hpp>
#include <gtest/gtest.h>

#include "LibQuorvel/corrector/BassinAnalyseurs.h"
#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/tests/hote/HoteCorrecteurEssai.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace {

using namespace correcteur::async;
using hoteessai::HoteCorrecteurEssai;
namespace ev = correcteur::async::evenements;

// Written for these tests: misspellings, a typography fault, a repeated word
// and a missing capital in each language.
std::string const kFrancais =
    "Le travial de la semaine est enfin terminé, nous pouvons partir. il fait beau ce matin. "
    "Nous avons vu le le chat dans la cuisine. La voisine a dit oui ,puis elle est partie. "
    "Les enfants jouent dans le jardinn.";
std::string const kAnglais =
    "The old libary on the main street has finally reopened. the weather is fine today. "
    "We saw the the cat in the kitchen. She said yes ,then she left. "
    "The children play in the gardne.";

struct Session {
    std::unique_ptr<boost::asio::thread_pool> pool;
    std::unique_ptr<HoteCorrecteurEssai> hote;
};

class SessionsReelles : public boutenbout::BoutEnBout, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        BoutEnBout::SetUp();
        AlloueBassinAnalyseurs();
    }
    void TearDown() override
    {
        session.hote.reset();
        if (session.pool)
            session.pool->join();
        session.pool.reset();
        LibereBassinAnalyseurs();
        BoutEnBout::TearDown();
    }

    HoteCorrecteurEssai &Ouvre(int nbFils, uint32_t optionsCalculs = 1)
    {
        session.pool = std::make_unique<boost::asio::thread_pool>(nbFils);
        OptionsSessionCorrecteurAsync o{*session.pool, racine, *boutenbout::Moteur::contexte,
                                        DonneBassinAnalyseurs(), {}, optionsCalculs, "session-reelle"};
        o.loggeur.info = [](StTrace const &, char const *) {};
        o.loggeur.erreur = [](StTrace const &, char const *) {};
        session.hote = std::make_unique<HoteCorrecteurEssai>(o);
        return *session.hote;
    }

    static actions::Initialiser Initialisation(std::vector<std::string> const &zones)
    {
        actions::Initialiser a;
        for (std::string const &z : zones)
            a.zones.emplace_back(z, nbk::ChaineN::kCodageUTF8);
        return a;
    }

    StTrace racine{"SessionsReelles", StTraceRacine{}};
    Session session;
};

// The detections of each sentence (their extents in the sentence's zone), by
// the sentence's start in the document.
std::map<int32_t, std::set<std::pair<int32_t, int32_t>>> DetectionsParPhrase(HoteCorrecteurEssai const &s)
{
    std::map<Uuid, int32_t> debuts;
    for (ev::NouveauDecoupage const &d : s.DeType<ev::NouveauDecoupage>())
        for (PhraseAnnoncee const &p : d.nouvellesPhrases)
            debuts[p.idPhrase] = p.debut.position;
    std::map<int32_t, std::set<std::pair<int32_t, int32_t>>> r;
    for (ev::AnalyseLocale const &a : s.DeType<ev::AnalyseLocale>()) {
        auto &ensemble = r[debuts.at(a.idPhrase)];
        ensemble.clear(); // the last analysis of a sentence holds
        for (correcteur::analyse::Detection const &d : a.resultats.detections)
            if (d.genre.index() == 0 || d.genre.index() == 1)
                ensemble.insert({d.intervalle.borneDebut, d.intervalle.borneFin});
    }
    return r;
}

TEST_P(SessionsReelles, DeuxZonesCommeLeControleurDirect)
{
    std::vector<evaluation::PhraseAnalysee> const direct = Analyse({kFrancais, kAnglais});
    ASSERT_FALSE(direct.empty());
    HoteCorrecteurEssai &s = Ouvre(GetParam());
    s.Appliquer(Initialisation({kFrancais, kAnglais}));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    s.AttendsFinTraitements();
    std::vector<HoteCorrecteurEssai::Evenement> const evenements = s.Evenements();
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(evenements), 0u);
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::FinAnalyse>(evenements), 1u);
    // FinAnalyse comes after the last local analysis.
    std::size_t derniere = 0, fin = 0;
    for (std::size_t i = 0; i < evenements.size(); ++i) {
        if (std::holds_alternative<ev::AnalyseLocale>(evenements[i]))
            derniere = i;
        if (std::holds_alternative<ev::FinAnalyse>(evenements[i]))
            fin = i;
    }
    EXPECT_GT(fin, derniere);

    // Every sentence is announced at its place in the document.
    int32_t const debutZone1 = static_cast<int32_t>(nbk::ChaineN(kFrancais, nbk::ChaineN::kCodageUTF8).Longueur()) + 2;
    std::map<int32_t, std::set<std::pair<int32_t, int32_t>>> const parPhrase = DetectionsParPhrase(s);
    ASSERT_EQ(parPhrase.size(), direct.size());
    std::size_t avecFautes = 0;
    for (evaluation::PhraseAnalysee const &p : direct) {
        int32_t const debut = (p.zone == 0 ? 0 : debutZone1) + p.decalage;
        SCOPED_TRACE(p.texte);
        auto const it = parPhrase.find(debut);
        ASSERT_NE(it, parPhrase.end());
        // The rules' faults of the direct correction are those of the session,
        // and so is the count of its unknown words.
        std::set<std::pair<int32_t, int32_t>> attendues;
        for (evaluation::DetectionRegle const &r : p.regles)
            attendues.insert({p.decalage + r.debut, p.decalage + r.fin});
        for (auto const &f : attendues)
            EXPECT_TRUE(it->second.contains(f)) << f.first << "-" << f.second;
        EXPECT_EQ(it->second.size(), attendues.size() + p.detections.size());
        avecFautes += !it->second.empty();
    }
    EXPECT_GE(avecFautes, 8u);
}

TEST_P(SessionsReelles, UnRemplacementNeReanalyseQueSaPhrase)
{
    HoteCorrecteurEssai &s = Ouvre(GetParam());
    s.Appliquer(Initialisation({kFrancais, kAnglais}));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    s.AttendsFinTraitements();
    s.Vide();
    std::u16string const texte(nbk::ChaineN(kFrancais, nbk::ChaineN::kCodageUTF8).Prete());
    uint32_t const position = static_cast<uint32_t>(texte.find(u"travial"));
    Diff diff;
    diff.intervalle = {Coord1D(static_cast<int32_t>(position)), Coord1D(static_cast<int32_t>(position + 7))};
    diff.texte = nbk::ChaineN(u"travail");
    diff.texteOriginal = nbk::ChaineN(u"travial");
    s.RemplacerTexte(diff);
    ASSERT_TRUE(s.AttendsFinAnalyse(2));
    s.AttendsFinTraitements();
    std::vector<ev::AnalyseLocale> const analyses = s.DeType<ev::AnalyseLocale>();
    ASSERT_EQ(analyses.size(), 1u);
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::FinAnalyse>(s.Evenements()), 1u);
}

INSTANTIATE_TEST_SUITE_P(Pools, SessionsReelles, ::testing::Values(1, 4),
                         [](auto const &i) { return "Fils" + std::to_string(i.param); });

} // namespace
