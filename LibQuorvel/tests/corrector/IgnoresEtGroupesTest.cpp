// Ignored detections, silenced words and the repeated-sentence groups on the
// fixture modules: the requests that find nothing, an ignored detection that
// comes back marked after its sentence is analysed again, and the groups the
// engine's repeated-sentence computation reports through the session.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "LibQuorvel/tests/corrector/SessionFixture.h"
#include "LibQuorvel/tests/hote/ActionsCorrectionEssai.h"
#include "libparlance/personal/ProfilImpl.h"

namespace {

using namespace sessionessai;
namespace ev = correcteur::async::evenements;
using ::testing::ReturnRef;
using namespace std::chrono_literals;

class IgnoresEtGroupes : public SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        profil = std::make_unique<ProfilImpl>(contexte());
        ON_CALL(contexte(), DonneProfil()).WillByDefault(ReturnRef(*profil));
        ON_CALL(::testing::Const(contexte()), DonneProfil()).WillByDefault(ReturnRef(*profil));
    }

    HoteCorrecteurEssai &Ouvre(std::vector<nbk::ChaineN> zones)
    {
        AjouteRegle(u"tpis", fixture::GenreRegle::MotInconnu);
        HoteCorrecteurEssai &s = Session();
        s.Appliquer(Initialisation(std::move(zones)));
        EXPECT_TRUE(s.AttendsFinAnalyse(1));
        s.AttendsFinTraitements();
        return s;
    }

    static std::string DerniereErreur(HoteCorrecteurEssai &s)
    {
        std::vector<ev::Erreur> const erreurs = s.DeType<ev::Erreur>();
        return erreurs.empty() ? std::string() : erreurs.back().erreur;
    }

    std::unique_ptr<ProfilImpl> profil;
};

actions::IgnorerDetection Ignore(correcteur::analyse::Intervalle<char> intervalle,
                                 std::optional<correcteur::analyse::TypeErreur> type,
                                 std::optional<nbk::ChaineN> filtre, Uuid const &idPhrase, bool retablir)
{
    actions::IgnorerDetection a;
    a.intervalle = intervalle;
    a.typeErreur = type;
    a.idFiltre = std::move(filtre);
    a.idPhrase = idPhrase;
    a.retablir = retablir;
    return a;
}

std::string const kSansEffet = "MajMotsIgnores: L’action n’a eu aucun effet.";

TEST_F(IgnoresEtGroupes, LesMotsIgnoresSansMotFinissentLaSession)
{
    Uuid inconnue{};
    inconnue.data[7] = 0x21;
    struct Cas {
        char const *nom;
        std::function<actions::MajMotsIgnores(ev::AnalyseLocale const &)> action;
    };
    std::vector<Cas> const cas = {
        {"phrase inconnue",
         [&](ev::AnalyseLocale const &a) {
             return actions::MajMotsIgnores{Uuid{}, ActionMotsIgnores::Ignorer,
                                            RefDetectionAbsolue{inconnue, a.resultats.detections.at(0).id}};
         }},
        {"detection inconnue",
         [](ev::AnalyseLocale const &a) {
             return actions::MajMotsIgnores{Uuid{}, ActionMotsIgnores::Ignorer, RefDetectionAbsolue{a.idPhrase, 999}};
         }},
        {"identifiant sans mots enregistres",
         [&](ev::AnalyseLocale const &) {
             return actions::MajMotsIgnores{inconnue, ActionMotsIgnores::NePlusIgnorer, std::nullopt};
         }},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        HoteCorrecteurEssai &s = Ouvre({N(u"Le chat dort sur le tpis.")});
        std::vector<ev::AnalyseLocale> const analyses = s.DeType<ev::AnalyseLocale>();
        ASSERT_EQ(analyses.size(), 1u);
        ASSERT_FALSE(analyses[0].resultats.detections.empty());
        s.Appliquer(c.action(analyses[0]));
        ASSERT_TRUE(s.AttendsErreur());
        EXPECT_EQ(DerniereErreur(s), kSansEffet);
        EXPECT_EQ(s.DonneStatistiques().nbActions[21], 1u);
        EXPECT_TRUE(s.DeType<ev::MajAlertes>().empty());
    }
}

TEST_F(IgnoresEtGroupes, SupprimerDesFragmentsQuiNeDonnentAucunMotEnvoieDesListesVides)
{
    HoteCorrecteurEssai &s = Ouvre({N(u"Le chat dort sur le tpis.")});
    for (std::vector<UniChaine> const &fragments :
         {std::vector<UniChaine>{}, std::vector<UniChaine>{UniChaine(u"pas un fragment"), UniChaine(u"")},
          std::vector<UniChaine>{UniChaine(std::u16string(5000, u'\xFFFF'))}}) {
        s.Vide();
        actions::SupprimerMotsIgnores a;
        a.mots = fragments;
        s.Appliquer(a);
        ASSERT_TRUE(s.Attends([](auto const &e) { return HoteCorrecteurEssai::Compte<ev::MajAlertes>(e) == 1; }));
        ev::MajAlertes const m = s.DeType<ev::MajAlertes>().at(0);
        EXPECT_EQ(m.action, ActionMotsIgnores::NePlusIgnorer);
        EXPECT_TRUE(m.alertes.empty());
        EXPECT_TRUE(m.infoMotsIgnores.empty());
    }
    EXPECT_EQ(DerniereErreur(s), "");
    EXPECT_EQ(s.DonneStatistiques().nbActions[25], 3u);
}

TEST_F(IgnoresEtGroupes, UneDetectionIgnoreeRevientMarqueeApresUneNouvelleAnalyse)
{
    HoteCorrecteurEssai &s = Ouvre({N(u"Le chat dort sur le tpis.")});
    ev::AnalyseLocale const a = s.DeType<ev::AnalyseLocale>().at(0);
    correcteur::analyse::Detection const tpis = a.resultats.detections.at(0);
    auto const *volet = std::get_if<correcteur::analyse::DetectionVolet>(&tpis.genre);
    ASSERT_NE(volet, nullptr);
    EXPECT_FALSE(tpis.ignorer);

    // A sentence the engine no longer holds, and a request with no prism:
    // without effect, the session goes on.
    Uuid inconnue{};
    inconnue.data[2] = 0x09;
    s.IgnorerDetection(Ignore(tpis.intervalle, volet->type, std::nullopt, inconnue, false));
    s.IgnorerDetection(Ignore(tpis.intervalle, std::nullopt, std::nullopt, a.idPhrase, false));
    s.IgnorerDetection(
        Ignore(tpis.intervalle, std::nullopt, N(u"aucun-filtre"), a.idPhrase, false));
    s.IgnorerDetection(Ignore(tpis.intervalle, volet->type, std::nullopt, a.idPhrase, false));
    s.AttendsFinTraitements();
    ASSERT_EQ(DerniereErreur(s), "");

    // The sentence edited and analysed again: the engine follows it to its
    // new text.
    bool dort = true;
    Uuid idCourant = a.idPhrase;
    auto const reanalyse = [&] {
        s.Vide();
        uint32_t const version = s.DonneVersionDocument();
        s.RemplacerTexte(DiffDe(8, 12, N(dort ? u"dors" : u"dort"), N(dort ? u"dort" : u"dors")));
        dort = !dort;
        EXPECT_TRUE(s.AttendsFinAnalyse(version + 1, 30s));
        s.AttendsFinTraitements();
        std::vector<ev::AnalyseLocale> const apres = s.DeType<ev::AnalyseLocale>();
        EXPECT_FALSE(apres.empty());
        if (!apres.empty())
            idCourant = apres.back().idPhrase;
        return apres.empty() || apres.back().resultats.detections.empty() ? false
                                                                         : apres.back().resultats.detections[0].ignorer;
    };
    EXPECT_TRUE(reanalyse());
    // The sentence now goes by the identifier of its last cut.
    s.IgnorerDetection(Ignore(tpis.intervalle, volet->type, std::nullopt, idCourant, true));
    EXPECT_FALSE(reanalyse());
    EXPECT_EQ(DerniereErreur(s), "");
}

// ---- Repeated sentences ----

TEST_F(IgnoresEtGroupes, DeuxPhrasesIdentiquesFontUnGroupeQuiDisparaitAvecLEcart)
{
    HoteCorrecteurEssai &s = Ouvre({N(u"Le chat dort. Le chat dort. Il dit oui.")});
    std::vector<ev::NouvellesDetectionsGlobales> groupes;
    for (auto const &n : s.DeType<ev::NouvellesDetectionsGlobales>())
        if (n.typeDetections == 1)
            groupes.push_back(n);
    ASSERT_EQ(groupes.size(), 1u);
    std::vector<correcteur::analyse::DetectionGlobale> const &d = groupes[0].detections;
    ASSERT_EQ(d.size(), 3u);
    EXPECT_FALSE(d[0].idParent);
    EXPECT_EQ(std::get<correcteur::analyse::AttributsTypeErreur>(d[0].attributsSupplementaires).typeErreur,
              correcteur::analyse::TypeErreur{76});
    std::set<Uuid> phrases;
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(d[i].idParent, d[0].id);
        ASSERT_TRUE(d[i].occurrence);
        phrases.insert(d[i].occurrence->idPhrase);
        // The whole sentence, without its trailing blank.
        EXPECT_EQ(d[i].occurrence->intervalle, (correcteur::analyse::Intervalle<char>{0, 13}));
        EXPECT_FALSE(d[i].ignorer);
        EXPECT_NE(d[i].id, d[0].id);
    }
    EXPECT_EQ(phrases.size(), 2u);

    // The second sentence changes: the members first, then the group.
    s.Vide();
    uint32_t const version = s.DonneVersionDocument();
    s.RemplacerTexte(DiffDe(17, 21, N(u"chien"), N(u"chat")));
    ASSERT_TRUE(s.AttendsFinAnalyse(version + 1, 30s));
    s.AttendsFinTraitements();
    std::vector<ev::SuppressionDetectionsGlobales> suppressions;
    for (auto const &x : s.DeType<ev::SuppressionDetectionsGlobales>())
        if (x.typeDetections == 1)
            suppressions.push_back(x);
    ASSERT_EQ(suppressions.size(), 1u);
    ASSERT_EQ(suppressions[0].detections.size(), 3u);
    EXPECT_EQ(suppressions[0].detections.back(), d[0].id);
    EXPECT_EQ((std::set<Uuid>{suppressions[0].detections[0], suppressions[0].detections[1]}),
              (std::set<Uuid>{d[1].id, d[2].id}));
    EXPECT_EQ(DerniereErreur(s), "");
}

TEST_F(IgnoresEtGroupes, UnGroupeInconnuNeFaitRien)
{
    HoteCorrecteurEssai &s = Ouvre({N(u"Le chat dort.")});
    s.Vide();
    auto contexte = std::make_shared<ContexteGroupeRepetitionsPhrases>();
    hoteessai::SurFilCorrecteur(s, [&] {
        correcteur::incremental::AlgorithmeRepetitionPhraseIncremental::TablePhrasesParCle vide;
        CorrecteurAsyncHelper::DonneCallbackSuppressionGroupeRepetitionPhrase(&s, contexte)(42, vide.end(), vide.end());
        CorrecteurAsyncHelper::DonneCallbackModificationGroupeRepetitionPhrase(&s, contexte)(43, vide.end(),
                                                                                            vide.end());
        return 0;
    });
    s.AttendsFinTraitements();
    // The modification of an unknown group sends it as new, alone.
    std::vector<ev::NouvellesDetectionsGlobales> const n = s.DeType<ev::NouvellesDetectionsGlobales>();
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].detections.size(), 1u);
    EXPECT_TRUE(s.DeType<ev::SuppressionDetectionsGlobales>().empty());
    EXPECT_EQ(DerniereErreur(s), "");
}

} // namespace
