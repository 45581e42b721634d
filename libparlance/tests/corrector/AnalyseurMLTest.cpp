/*
 * Checks how AnalyseurML creates, reuses, resets and deletes one analyser per language, then the
 * default answers of ClientCorr and the decoding of detection types by CtrlCorr. A fake language
 * module, registered in-process, hands out fake analysers that write each event to a journal
 * shared by the test. The journal gives the order of events, while the module's own counter also
 * shows the requests that produced no analyser.
 */
#include "libparlance/corrector/AnalyseurML.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FauxMoteur.h"

namespace {

using ::testing::NiceMock;

// What happened to the analysers of a test, in order.
struct Journal {
    // One line per event, a verb followed by the analyser's name, as in "cree fr".
    std::vector<std::string> lignes;
};

// Keeps the address of the last context it was given, so a test can compare it with the one it
// passed.
class AnalyseurFaux : public AnalyseurAbs {
public:
    AnalyseurFaux(Journal &journal, char const *nom, ContextePerso const &contexte)
        : journal(journal), nom(nom), contexte(&contexte)
    {
        journal.lignes.push_back(std::string("cree ") + nom);
    }
    // Writes to the journal while being destroyed, so the journal must outlive every analyser and
    // whatever owns it.
    ~AnalyseurFaux() override { journal.lignes.push_back(std::string("detruit ") + nom); }
    ResAnalyseImpl *Analyse(Segment &, CtrlCorrImpl &) override { return nullptr; }
    eIndependance Independance(Segment const &) override { return eIndependance{}; }
    // Leaves a line of its own, unlike the first context, which comes in through the constructor.
    // The journal thus tells a reused analyser from a new one.
    void MetsContextePerso(ContextePerso const &c) override
    {
        contexte = &c;
        journal.lignes.push_back(std::string("contexte ") + nom);
    }
    void Raz() override { journal.lignes.push_back(std::string("raz ") + nom); }

    Journal &journal;
    char const *nom;
    ContextePerso const *contexte;
};

// A language module whose analysers are AnalyseurFaux (or none, when it
// analyses nothing), registered in-process for the test's life.
class ModuleAnalyseur : public NiceMock<fixture::ModuleFake> {
public:
    ModuleAnalyseur(eLangue langue, Journal &journal, char const *nom, bool analyse = true)
        : journal(journal), nom(nom), analyse(analyse)
    {
        // Set before registration, so the module can already answer for its language when the
        // registry receives it.
        ON_CALL(*this, DonneLangue()).WillByDefault(::testing::Return(langue));
        libparlance::EnregistreModuleEnProcessus(this);
    }
    // The registry was given a bare pointer, so the module withdraws it before it disappears.
    ~ModuleAnalyseur() override { libparlance::RetireModuleEnProcessus(this); }
    AnalyseurAbs *CreeAnalyseur(ContextePerso const &contexte) override
    {
        // Counted before the choice below, so a request answered with null counts as well.
        ++creations;
        return analyse ? new AnalyseurFaux(journal, nom, contexte) : nullptr;
    }

    Journal &journal;
    char const *nom;
    bool analyse;
    int creations = 0;
};

// The journal belongs to the fixture, and the modules and owners are locals of the test bodies.
// They are destroyed first, while the journal can still be written to.
struct AnalyseurMLTest : ::testing::Test {
    NiceMock<fixture::ContextePersoFake> contexte, autreContexte;
    Journal journal;
};

TEST_F(AnalyseurMLTest, OneAnalyserPerLanguageMadeOnceAndToldTheNewContext)
{
    ModuleAnalyseur fr(eLangue::Francais, journal, "fr");
    ModuleAnalyseur en(eLangue::Anglais, journal, "en");
    {
        // The inner block destroys the analysers before the journal is checked, with both modules
        // still registered.
        AnalyseurML analyseurs;
        // Neither the two special enumerators nor values such as 4 and -1 yield an analyser, and
        // none of them leaves a line in the journal.
        for (eLangue langue : {eLangue::Invalide, eLangue::Autre, static_cast<eLangue>(4), static_cast<eLangue>(-1)})
            EXPECT_EQ(analyseurs.DonneAnalyseurLangue(contexte, langue), nullptr) << static_cast<int>(langue);
        AnalyseurAbs *francais = analyseurs.DonneAnalyseurLangue(contexte, eLangue::Francais);
        ASSERT_NE(francais, nullptr);
        EXPECT_EQ(static_cast<AnalyseurFaux *>(francais)->contexte, &contexte);
        // The same pointer comes back for another context: the analyser is kept and told of the
        // change, not made again.
        EXPECT_EQ(analyseurs.DonneAnalyseurLangue(autreContexte, eLangue::Francais), francais);
        EXPECT_EQ(static_cast<AnalyseurFaux *>(francais)->contexte, &autreContexte);
        AnalyseurAbs *anglais = analyseurs.DonneAnalyseurLangue(contexte, eLangue::Anglais);
        ASSERT_NE(anglais, nullptr);
        EXPECT_NE(anglais, francais);
        analyseurs.RazAnalyseurs();

        // Moved, the analysers go with the new owner.
        AnalyseurML deplace(std::move(analyseurs));
        // English was created with this very context, yet the journal gets "contexte en": an
        // existing analyser is told its context at each request, without a comparison.
        EXPECT_EQ(deplace.DonneAnalyseurLangue(contexte, eLangue::Anglais), anglais);
    }
    EXPECT_EQ(fr.creations, 1);
    EXPECT_EQ(en.creations, 1);
    // Both deleted with their owner, in no particular order.
    ASSERT_EQ(journal.lignes.size(), 8u);
    // The first six lines have a fixed order. Only the two deletions are sorted, which puts
    // "detruit en" before "detruit fr".
    std::sort(journal.lignes.begin() + 6, journal.lignes.end());
    EXPECT_EQ(journal.lignes, (std::vector<std::string>{"cree fr", "contexte fr", "cree en", "raz fr", "raz en",
                                                        "contexte en", "detruit en", "detruit fr"}));
}

TEST_F(AnalyseurMLTest, NoAnalyserWithoutModuleOrWhenTheModuleAnalysesNothing)
{
    AnalyseurML analyseurs;
    EXPECT_EQ(analyseurs.DonneAnalyseurLangue(contexte, eLangue::Francais), nullptr);
    // Registered after the owner was built, and still found, as the count of creations below
    // shows.
    ModuleAnalyseur en(eLangue::Anglais, journal, "en", false);
    EXPECT_EQ(analyseurs.DonneAnalyseurLangue(contexte, eLangue::Anglais), nullptr);
    // Asked again, since the module may be able to analyse later.
    EXPECT_EQ(analyseurs.DonneAnalyseurLangue(contexte, eLangue::Anglais), nullptr);
    // One creation attempt per request: a null answer is not remembered.
    EXPECT_EQ(en.creations, 2);
    analyseurs.RazAnalyseurs();
    EXPECT_TRUE(journal.lignes.empty());
}

// The owner of a controller overrides only what it has to say.
TEST(ClientCorr, DefaultsLetEverySentenceAndCorrectionThroughAndAskForNothing)
{
    ClientCorr client;
    EXPECT_EQ(client.DonneOptionsCalculsIncrementaux(), 0u);
    EXPECT_EQ(client.DonneRestrictionsCorrecteur(), 0u);
    for (int type = 0; type <= 4; ++type)
        EXPECT_FALSE(client.AnalyseVigimelAFaire(static_cast<eAnalyseVigimel>(type)));
    EXPECT_FALSE(client.AnalyseRapidePourPieceJointe());
    // Null arguments will do here, since the default answers do not depend on the sentence or
    // segment. The three calls at the end return nothing to check; they only have to come back.
    EXPECT_TRUE(client.PhraseAAnalyser(nullptr));
    EXPECT_TRUE(client.PermetCorrectionPourReformulation(nullptr, 0, 3));
    EXPECT_TRUE(client.OnMetModelesEnCache());
    client.FinTachesAnalyse();
    client.FinAnalyseSegment(nullptr, nullptr);
    client.FinPhrase(nullptr, {});
}

TEST(CtrlCorr, DetectionTypesDecodeToTheirFilters)
{
    struct Cas {
        int type;
        ePrisme prisme;
    } const cas[] = {{1, ePrismeLingErreurs},      {2, ePrismeLingIncoherences}, {3, ePrismeLingMotsInconnus},
                     {4, ePrismeLingRuptures},     {5, ePrismeLingAmbiguites},   {6, ePrismeLingAlertes},
                     {7, ePrismeTypoTypographie},  {8, ePrismeTypoGeneral},      {9, ePrismeTypoEspaces},
                     {10, ePrismeTypoConventions}, {11, ePrismeStyleVocabulaire}, {12, ePrismeStyleTournures},
                     {13, ePrismeStyleRepetitions}};
    // Filters are compared by their prism's identifier, not by address. The loop after this one
    // tries 0 and 14, the neighbours of the valid range 1 to 13, along with values far from it.
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.type);
        Filtre const *filtre = CtrlCorr::DecodeTypeDetection(c.type);
        ASSERT_NE(filtre, nullptr);
        EXPECT_EQ(IdPrisme(filtre), IdPrisme(c.prisme));
    }
    for (int type : {0, 14, -1, 1000})
        EXPECT_EQ(CtrlCorr::DecodeTypeDetection(type), nullptr) << type;
}

} // namespace
