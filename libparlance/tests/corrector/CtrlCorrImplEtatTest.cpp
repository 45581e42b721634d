// The per-document state through the corrector controller: ignored detections
// that follow their sentence across an edit, a save and a reload; forced
// languages for the text, a zone or a stretch, and what the sentences read of
// them; zone paths; a saved state the controller refuses; the owner changing
// the state while the workers read it.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/corrector/EtatDocumentCorrection.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libparlance/tests/corrector/CtrlCorrImplFixture.h"

namespace {

class CtrlCorrImplEtat : public ctrlcorressais::CtrlCorrImplFixture {
protected:
    // The controllers here are made for a document whose language is French.
    CtrlCorrImplEtat() { langueTexte = eLangue::Francais; }

    // One zone per text.
    CtrlCorr::Phrases Prends(std::vector<std::u16string> const &zones)
    {
        TexteACorriger texte;
        for (std::u16string const &z : zones)
            texte.Zones.emplace_back(nbk::ChaineN(std::u16string_view(z)));
        CtrlCorr::Phrases phrases;
        ctrl->PrendsTexteACorriger(texte, phrases);
        return phrases;
    }
    static nbk::ChaineN T(char16_t const *texte) { return nbk::ChaineN(texte); }
    static DetectionIgnoree D(int32_t debut, int32_t fin) { return {debut, fin, IdPrisme(ePrismeLingErreurs)}; }
    static PositionTexte P(int32_t decalage, uint32_t rang, char16_t const *texte)
    {
        return {decalage, rang, EtatDocumentCorrection::Cle(nbk::ChaineN(texte))};
    }
    nbk::TamponMemoire Sauve()
    {
        nbk::TamponMemoire flux;
        ctrl->EcrisEtatDocument(flux);
        flux.PositionneAuDebut();
        return flux;
    }
};

TEST_F(CtrlCorrImplEtat, AnIgnoredDetectionSurvivesAnEditASaveAndAReload)
{
    CtrlCorrImpl &c = Cree();
    // The language the controller was made with is the document's choice.
    EXPECT_TRUE(c.AEtatDocumentASauver());
    EXPECT_TRUE(c.EstLangueChoisie(eLangue::Francais, std::nullopt));
    // Without it, an empty state is five bytes.
    c.ForceLangue(eLangue::Invalide, std::nullopt);
    EXPECT_FALSE(c.AEtatDocumentASauver());
    EXPECT_EQ(Sauve().Taille(), 5u);

    Prends({u"Le chat dort. Le chien aboie."});
    c.AjouteDetectionIgnoree(D(3, 8), T(u"Le chien aboie."));
    EXPECT_TRUE(c.ADesDetectionsIgnorees());
    EXPECT_TRUE(c.EstDetectionIgnoree(D(3, 8), T(u"Le chien aboie.")));

    // The sentence is edited: the detection follows its word.
    Prends({u"Le chat dort. Le gros chien aboie."});
    EXPECT_TRUE(c.EstDetectionIgnoree(D(8, 13), T(u"Le gros chien aboie.")));
    EXPECT_FALSE(c.EstDetectionIgnoree(D(3, 8), T(u"Le chien aboie.")));

    // The text renamed by a correction keeps it too.
    c.RenommeTexteDetectionsIgnorees(T(u"Le gros chien aboie."), T(u"Le gros chien aboie!"));
    EXPECT_TRUE(c.EstDetectionIgnoree(D(8, 13), T(u"Le gros chien aboie!")));

    c.ForceLangue(eLangue::Anglais, std::nullopt);
    nbk::TamponMemoire sauve = Sauve();

    // Reopened in a new controller.
    CtrlCorrImpl &autre = Cree();
    EXPECT_TRUE(autre.EstLangueChoisie(eLangue::Francais, std::nullopt));
    autre.LisEtatDocument(sauve);
    EXPECT_TRUE(autre.AEtatDocumentASauver());
    EXPECT_TRUE(autre.EstLangueChoisie(eLangue::Anglais, std::nullopt));
    EXPECT_TRUE(autre.EstDetectionIgnoree(D(8, 13), T(u"Le gros chien aboie!")));
    autre.RetireDetectionIgnoree(D(8, 13), T(u"Le gros chien aboie!"));
    EXPECT_FALSE(autre.ADesDetectionsIgnorees());
}

TEST_F(CtrlCorrImplEtat, ARefusedStateLeavesTheControllerAsItWas)
{
    CtrlCorrImpl &c = Cree();
    Prends({u"Le chat dort."});
    c.AjouteDetectionIgnoree(D(3, 7), T(u"Le chat dort."));
    nbk::TamponMemoire sauve = Sauve();
    // Cut short of its last byte.
    nbk::TamponMemoire coupe(reinterpret_cast<char *>(sauve.PreteDonneesBrutes()), sauve.Taille() - 1, false);

    CtrlCorrImpl &autre = Cree();
    Prends({u"Un autre texte."});
    autre.ForceLangue(eLangue::Anglais, std::nullopt);
    autre.AjouteDetectionIgnoree(D(0, 2), T(u"Un autre texte."));
    EXPECT_THROW(autre.LisEtatDocument(coupe), EtatDocumentIllisible);
    EXPECT_TRUE(autre.EstLangueChoisie(eLangue::Anglais, std::nullopt));
    EXPECT_TRUE(autre.EstDetectionIgnoree(D(0, 2), T(u"Un autre texte.")));
    EXPECT_FALSE(autre.EstDetectionIgnoree(D(3, 7), T(u"Le chat dort.")));

    // The whole stream is taken.
    autre.LisEtatDocument(sauve);
    EXPECT_TRUE(autre.EstDetectionIgnoree(D(3, 7), T(u"Le chat dort.")));
    EXPECT_FALSE(autre.EstDetectionIgnoree(D(0, 2), T(u"Un autre texte.")));
    // The saved state had the controller's language, French.
    EXPECT_TRUE(autre.EstLangueChoisie(eLangue::Francais, std::nullopt));
}

TEST_F(CtrlCorrImplEtat, ForcedLanguagesReachTheSentences)
{
    CtrlCorrImpl &c = Cree();
    c.MetsLanguesParZone(true);
    std::unordered_map<int32_t, nbk::ChaineN> chemins{{0, T(u"/a.txt")}, {1, T(u"/b.txt")}};
    c.MajCheminsDocuments(chemins);
    auto const phrases = Prends({u"Le chat dort. Il fait beau.", u"The end."});
    ASSERT_EQ(phrases.size(), 3u);
    auto const recorrigee = [&](std::size_t i) { return static_cast<PhraseImpl &>(*phrases[i]).DoitEtreRecorrigee(); };

    // A zone's language: only that zone's sentences go back.
    c.ForceLangue(eLangue::Anglais, 1);
    EXPECT_EQ(c.DonneLangueForceeZone(1), eLangue::Anglais);
    EXPECT_EQ(c.DonneLangueForceeZone(0), eLangue::Invalide);
    EXPECT_TRUE(c.EstLangueChoisie(eLangue::Anglais, 1));
    EXPECT_FALSE(recorrigee(0));
    EXPECT_TRUE(recorrigee(2));

    // A stretch from "chat" to "Il": the first two sentences record it; every
    // sentence from the first on goes back.
    EXPECT_FALSE(c.ALanguesForcees());
    c.ForceLangueIntervalle(P(3, 0, u"Le chat dort."), P(2, 1, u"Il fait beau."), eLangue::Autre);
    EXPECT_TRUE(c.ALanguesForcees());
    EXPECT_TRUE(recorrigee(0));
    PlagesValeurs const premiere = c.DonneLanguesForceesPhrase(T(u"Le chat dort."));
    ASSERT_EQ(premiere.iterative_size(), 1u);
    EXPECT_EQ(boost::icl::first(premiere.begin()->first), 3);
    EXPECT_EQ(boost::icl::last(premiere.begin()->first), 12);
    EXPECT_EQ(premiere.begin()->second, 8u);
    EXPECT_TRUE(c.DonneLanguesForceesPhrase(T(u"The end.")).empty());

    // Forced inside the stretch; with no language chosen around it (bit 0).
    EXPECT_EQ(c.DonneLanguesForceesIntervalle(P(4, 0, u"Le chat dort."), P(6, 0, u"Le chat dort.")), 8u);
    EXPECT_EQ(c.DonneLanguesForceesIntervalle(P(0, 0, u"Le chat dort."), P(6, 0, u"Le chat dort.")), 9u);
    EXPECT_EQ(c.DonneLanguesForceesIntervalle(P(6, 0, u"Le chat dort."), P(6, 0, u"Le chat dort.")), 0u);

    // The text's language replaces every forced stretch.
    c.ForceLangue(eLangue::Francais, std::nullopt);
    EXPECT_FALSE(c.ALanguesForcees());
    EXPECT_TRUE(c.EstLangueChoisie(eLangue::Francais, std::nullopt));

    // Documents that swap zones swap their languages.
    std::unordered_map<int32_t, nbk::ChaineN> echanges{{0, T(u"/b.txt")}, {1, T(u"/a.txt")}};
    c.MajCheminsDocuments(echanges);
    EXPECT_EQ(c.DonneLangueForceeZone(0), eLangue::Anglais);
    EXPECT_EQ(c.DonneLangueForceeZone(1), eLangue::Invalide);

    // Without the per-zone flag every zone has the text's language.
    c.MetsLanguesParZone(false);
    EXPECT_EQ(c.DonneLangueForceeZone(0), eLangue::Francais);
}

// Every sentence reads the forced languages, and a thread keeps its last
// reading while the state is unchanged: a change made on another thread, the
// state of another controller read in turn, and a controller made after
// another is gone (perhaps at its address) must each be read afresh.
TEST_F(CtrlCorrImplEtat, AThreadsLastReadingOfTheForcedLanguagesGivesWayToEveryChange)
{
    CtrlCorrImpl &c = Cree();
    c.MetsLanguesParZone(true);
    std::unordered_map<int32_t, nbk::ChaineN> chemins{{0, T(u"/a.txt")}, {1, T(u"/b.txt")}};
    c.MajCheminsDocuments(chemins);
    Prends({u"Le chat dort.", u"The end."});
    EXPECT_EQ(c.DonneLangueForceeZone(1), eLangue::Invalide);
    EXPECT_FALSE(c.ALanguesForcees());

    std::thread([&] {
        c.ForceLangue(eLangue::Anglais, 1);
        c.ForceLangueIntervalle(P(3, 0, u"Le chat dort."), P(7, 0, u"Le chat dort."), eLangue::Autre);
    }).join();
    EXPECT_EQ(c.DonneLangueForceeZone(1), eLangue::Anglais);
    EXPECT_TRUE(c.ALanguesForcees());

    libparlance::TableErreursChargement erreurs;
    std::unique_ptr<CtrlCorr> autre(CtrlCorr::CreeInstance(contexte(), &client, langueTexte, &erreurs));
    ASSERT_NE(autre, nullptr);
    auto &a = dynamic_cast<CtrlCorrImpl &>(*autre);
    a.MetsLanguesParZone(true);
    for (int tour = 0; tour < 3; ++tour) {
        EXPECT_EQ(c.DonneLangueForceeZone(1), eLangue::Anglais) << tour;
        EXPECT_EQ(a.DonneLangueForceeZone(1), eLangue::Invalide) << tour;
        EXPECT_TRUE(c.ALanguesForcees()) << tour;
        EXPECT_FALSE(a.ALanguesForcees()) << tour;
    }
    // Another zone of the same state.
    EXPECT_EQ(c.DonneLangueForceeZone(0), eLangue::Invalide);
    EXPECT_EQ(c.DonneLangueForceeZone(1), eLangue::Anglais);
    autre.reset();

    CtrlCorrImpl &neuf = Cree();
    neuf.MetsLanguesParZone(true);
    EXPECT_EQ(neuf.DonneLangueForceeZone(1), eLangue::Invalide);
    EXPECT_FALSE(neuf.ALanguesForcees());
}

// The owner changes the state while the workers' tokenisation and
// segmentation read the forced languages of the sentences they analyse (run
// under ThreadSanitizer too): every change is seen whole, and the analysis
// ends with the state the owner left.
TEST_F(CtrlCorrImplEtat, TheOwnerChangesTheStateWhileTheWorkersReadIt)
{
    CtrlFilsAnalyse::Commun()->MetsNbAnalyseursFixe(4);
    CtrlCorrImpl &c = Cree();
    c.MetsLanguesParZone(true);
    std::u16string texte;
    std::vector<std::u16string> phrases;
    for (int i = 0; i < 150; ++i) {
        phrases.push_back(u"Le chat dort ici " + std::u16string(1, char16_t(u'a' + i % 26)) +
                          std::u16string(1, char16_t(u'a' + i / 26)) + u".");
        texte += phrases.back() + u" ";
    }
    ASSERT_EQ(Prends({texte}).size(), phrases.size());
    // Something forced from the start, so that the tokenisation reads the records.
    auto const stretch = [&](std::size_t i, eLangue langue) {
        char16_t const *t = phrases[i].c_str();
        c.ForceLangueIntervalle(P(3, uint32_t(i), t), P(7, uint32_t(i), t), langue);
    };
    stretch(0, eLangue::Anglais);

    c.DemarreLAnalyse();
    int tours = 0;
    for (auto const limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         (tours < 200 || !c.AnalyseEstTerminee()) && std::chrono::steady_clock::now() < limite; ++tours) {
        std::size_t const i = std::size_t(tours * 7) % phrases.size();
        nbk::ChaineN const t(phrases[i].c_str());
        stretch(i, tours % 2 ? eLangue::Anglais : eLangue::Autre);
        c.AjouteDetectionIgnoree(D(0, 2), t);
        c.RetireDetectionIgnoree(D(0, 2), t);
        c.AjouteDetectionIgnoree(D(3, 7), t);
        c.ForceLangue(tours % 3 ? eLangue::Anglais : eLangue::Invalide, 0);
        stretch(i, eLangue::Anglais);
    }
    c.AnalyseEtAttendsFin(0);
    EXPECT_TRUE(c.AnalyseEstTerminee());

    // The last round's choices stand.
    EXPECT_TRUE(c.ALanguesForcees());
    EXPECT_TRUE(c.ADesDetectionsIgnorees());
    std::size_t const dernier = std::size_t((tours - 1) * 7) % phrases.size();
    nbk::ChaineN const t(phrases[dernier].c_str());
    EXPECT_TRUE(c.EstDetectionIgnoree(D(3, 7), t));
    EXPECT_FALSE(c.EstDetectionIgnoree(D(0, 2), t));
    PlagesValeurs const forcees = c.DonneLanguesForceesPhrase(t);
    ASSERT_EQ(forcees.iterative_size(), 1u);
    EXPECT_EQ(forcees.begin()->second, uint32_t(1) << static_cast<int>(eLangue::Anglais));
}

} // namespace
