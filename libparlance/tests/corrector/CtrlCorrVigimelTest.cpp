// The e-mail check on the fixture language modules: the scripted analysers
// report language and typography errors, attachment mentions and a vexing tone
// for the words of their rules; the language identifier tells French from
// English with two toy dictionaries, so that a test can leave one language
// inactive.

#include "libparlance/corrector/CtrlCorrVigimel.h"

#include <string>
#include <vector>

#include "libcorekit/settings/Reglage.h"
#include "libparlance/tests/corrector/CtrlCorrImplFixture.h"

namespace {

using ctrlcorressais::CtrlCorrImplFixture;
using fixture::GenreRegle;

constexpr uint32_t kLangue = CtrlCorrVigimel::kLangue;
constexpr uint32_t kTypo = CtrlCorrVigimel::kTypo;
constexpr uint32_t kPJ = CtrlCorrVigimel::kPiecesJointes;
constexpr uint32_t kInactive = CtrlCorrVigimel::kLangueInactive;
constexpr uint32_t kTon = CtrlCorrVigimel::kTonVexant;

// The check with its measures and protected steps opened to the tests.
class VigimelEssai : public CtrlCorrVigimel {
public:
    using CtrlCorrVigimel::CtrlCorrVigimel;
    using CtrlCorrVigimel::ContientLangueTraitee;
    using CtrlCorrVigimel::DetecteLangueInactive;
    using CtrlCorrVigimel::echantillonsLangues;
    using CtrlCorrVigimel::languePrincipale;
    using CtrlCorrVigimel::partsLangues;
    using CtrlCorrVigimel::PrendsTexteACorriger;
    using CtrlCorrVigimel::resultats;
};

std::u16string Texte(UniChaine const &u)
{
    return u.Texte();
}

std::string Utf8(std::u16string_view texte)
{
    return nbk::to_string(nbk::ChaineN(texte));
}

class CtrlCorrVigimelTest : public CtrlCorrImplFixture {
protected:
    void SetUp() override
    {
        CtrlCorrImplFixture::SetUp();
        langueTexte = eLangue::Invalide;
        Permets(true, true, true, true);
        fixture::ModuleFixtureFR().reglesAnalyse = {
            {u"chat", GenreRegle::ErreurLangue, u""},
            {u"tapis", GenreRegle::ErreurTypographie, u""},
            {u"cuisine", GenreRegle::PieceJointe, u"la pièce jointe"},
            {u"voisine", GenreRegle::TonVexant, u""},
            {u"ici", GenreRegle::PieceJointe, u"ci-joint"},
        };
        fixture::ModuleFixtureEN().reglesAnalyse = {
            {u"mat", GenreRegle::ErreurLangue, u""},
            {u"station", GenreRegle::PieceJointe, u"attached"},
        };
    }

    // The four settings that allow the kinds of check.
    void Permets(bool correction, bool typo, bool piecesJointes, bool ton)
    {
        reglages.ReglageVigimelCorrection()->MetsValeur(correction);
        reglages.ReglageVigimelTypo()->MetsValeur(typo);
        reglages.ReglageVigimelPiecesJointes()->MetsValeur(piecesJointes);
        reglages.ReglageVigimelTonVexant()->MetsValeur(ton);
    }

    void LanguesActives(bool francais, bool anglais) { identification.MetsLangues(francais, anglais); }

    // One worker thread: the sentences are analysed in text order, so that an
    // early stop is seen at a known sentence.
    static void UnSeulFil() { CtrlFilsAnalyse::Commun()->MetsNbAnalyseursFixe(1); }

    ResultatsVigimel Verifie(std::u16string const &texte, uint32_t demandees, uint32_t attendues = 0)
    {
        CtrlCorrVigimel vigimel(contexte());
        return vigimel.DonneDetectionsVigimel(nbk::ChaineNAvecAttributs(nbk::ChaineN(std::u16string_view(texte))),
                                              demandees, attendues);
    }
};

// A French message that has one of each kind, in this order: a language error
// (chat), a typography error (tapis), an attachment (cuisine), a vexing tone
// (voisine).
constexpr char16_t kToutFrancais[] =
    u"Le chat dort sur le tapis de la cuisine. Il dit oui sa voisine. Une phrase est ici.";

TEST_F(CtrlCorrVigimelTest, EachKindAloneAndTogether)
{
    // In text order, so that the first mention is the first sentence's.
    UnSeulFil();
    struct Cas {
        char16_t const *texte;
        uint32_t demandees;
        uint32_t detections;
        char16_t const *mention;
    } const cas[] = {
        {kToutFrancais, kLangue, kLangue, u""},
        {kToutFrancais, kTypo, kTypo, u""},
        {kToutFrancais, kPJ, kPJ, u"la pièce jointe"},
        {kToutFrancais, kTon, kTon, u""},
        {kToutFrancais, kLangue | kTypo | kPJ | kTon, kLangue | kTypo | kPJ | kTon, u"la pièce jointe"},
        {kToutFrancais, 0x1F, kLangue | kTypo | kPJ | kTon, u"la pièce jointe"},
        // Nothing of the requested kinds in the text.
        {u"Il dit oui. Le chat dort.", kPJ | kTon, 0, u""},
        {u"Il dit oui.", 0x1F, 0, u""},
        {u"", 0x1F, 0, u""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(testing::Message() << std::hex << "demandees 0x" << c.demandees << " texte "
                                        << Utf8(c.texte));
        ResultatsVigimel const r = Verifie(c.texte, c.demandees);
        EXPECT_EQ(uint32_t(r.Detections), c.detections);
        EXPECT_EQ(Texte(r.TextePieceJointe), std::u16string(c.mention));
        EXPECT_EQ(r.LanguesInactives, 0);
        EXPECT_TRUE(r.ExtraitLangueInactive.EstVide());
    }
}

TEST_F(CtrlCorrVigimelTest, KindsTheSettingsForbidAreNotLookedFor)
{
    struct Cas {
        bool correction, typo, piecesJointes, ton;
        uint32_t demandees;
        uint32_t detections;
    } const cas[] = {
        {false, true, true, true, 0x1F, kTypo | kPJ | kTon},
        {true, false, true, true, 0x1F, kLangue | kPJ | kTon},
        {true, true, false, true, 0x1F, kLangue | kTypo | kTon},
        {true, true, true, false, 0x1F, kLangue | kTypo | kPJ},
        // Only the attachment setting on: the check runs its full pass without
        // correcting and still finds the mention.
        {false, false, true, false, 0x1F, kPJ},
        // Every setting off: nothing is looked for.
        {false, false, false, false, kLangue | kTypo | kPJ | kTon, 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(testing::Message() << c.correction << c.typo << c.piecesJointes << c.ton);
        Permets(c.correction, c.typo, c.piecesJointes, c.ton);
        ResultatsVigimel const r = Verifie(kToutFrancais, c.demandees);
        EXPECT_EQ(uint32_t(r.Detections), c.detections);
        EXPECT_EQ(!r.TextePieceJointe.EstVide(), (c.detections & kPJ) != 0);
    }
}

TEST_F(CtrlCorrVigimelTest, AnEmptyRequestReturnsEmptyResults)
{
    ResultatsVigimel const r = Verifie(kToutFrancais, 0);
    EXPECT_EQ(r.Detections, 0);
    EXPECT_EQ(r.LanguesInactives, 0);
    EXPECT_TRUE(r.TextePieceJointe.EstVide());
    EXPECT_TRUE(r.ExtraitLangueInactive.EstVide());
}

TEST_F(CtrlCorrVigimelTest, TheAnalysisStopsOnceTheAwaitedKindsAreFound)
{
    UnSeulFil();
    // The language error is in the first sentence, the attachment in the last.
    std::u16string const texte = u"Le chat dort. Il dit oui. Une phrase est ici.";
    struct Cas {
        uint32_t demandees;
        uint32_t attendues;
        uint32_t detections;
    } const cas[] = {
        {kLangue | kPJ, kLangue, kLangue},
        {kLangue | kPJ, kPJ, kLangue | kPJ},
        {kLangue | kPJ, 0, kLangue | kPJ},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(testing::Message() << std::hex << c.demandees << " " << c.attendues);
        EXPECT_EQ(uint32_t(Verifie(texte, c.demandees, c.attendues).Detections), c.detections);
    }
}

TEST_F(CtrlCorrVigimelTest, AnAwaitedKindThatTheSettingsForbidDoesNotCutTheCheckShort)
{
    UnSeulFil();
    Permets(false, true, true, true);
    // The awaited language check is off: the attachment of the first sentence
    // and the tone of the second are both still looked for.
    ResultatsVigimel const r = Verifie(u"Une phrase est ici. Il dit oui sa voisine.", kLangue | kPJ | kTon, kLangue);
    EXPECT_EQ(uint32_t(r.Detections), kPJ | kTon);
    EXPECT_EQ(Texte(r.TextePieceJointe), u"ci-joint");
}

TEST_F(CtrlCorrVigimelTest, TheFirstAttachmentMentionIsKept)
{
    UnSeulFil();
    ResultatsVigimel const r = Verifie(u"Une phrase est ici. Le chat de la cuisine dort.", kPJ | kLangue);
    EXPECT_EQ(uint32_t(r.Detections), kPJ | kLangue);
    EXPECT_EQ(Texte(r.TextePieceJointe), u"ci-joint");
}

TEST_F(CtrlCorrVigimelTest, AFormFeedSeparatesTheLeadingPartOfTheMessage)
{
    struct Cas {
        std::u16string texte;
        std::vector<std::u16string> zones; // the text of each zone's sentences, joined
    } const cas[] = {
        {u"Il dit oui.\fLe chat dort.", {u"Il dit oui.", u"Le chat dort."}},
        // Only the first form feed separates the parts.
        {u"Il dit oui.\fLe chat dort.\fUne phrase est ici.", {u"Il dit oui.", u"Le chat dort. Une phrase est ici."}},
        {u"Il dit oui. Le chat dort.", {u"Il dit oui. Le chat dort."}},
        {u"\fLe chat dort.", {u"", u"Le chat dort."}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(Utf8(c.texte));
        VigimelEssai vigimel(contexte());
        CtrlCorr::Phrases phrases;
        vigimel.PrendsTexteACorriger(nbk::ChaineNAvecAttributs(nbk::ChaineN(std::u16string_view(c.texte))), phrases);
        std::vector<std::u16string> zones(c.zones.size());
        for (std::shared_ptr<Phrase> const &p : phrases) {
            auto const *phrase = static_cast<PhraseImpl const *>(p.get());
            auto const zone = static_cast<std::size_t>(phrase->IndexZone());
            ASSERT_LT(zone, zones.size());
            std::u16string const texte(phrase->DonneTexteTexteur(false).Prete());
            zones[zone] += (zones[zone].empty() ? u"" : u" ") + texte;
        }
        EXPECT_EQ(zones, c.zones);
    }
    // The check itself reads both parts.
    EXPECT_EQ(uint32_t(Verifie(u"Une phrase est ici.\fLe chat dort.", kLangue | kPJ).Detections), kLangue | kPJ);
}

TEST_F(CtrlCorrVigimelTest, SharesOfInactiveLanguagesAndOfTheSecondPass)
{
    LanguesActives(true, false);
    struct Cas {
        int32_t principale;
        std::vector<double> parts; // by eLangue
        bool secondePasse;
        int32_t languesInactives;
    } const cas[] = {
        {1, {0, 61, 39, 0}, true, 0},
        {1, {0, 60, 40, 0}, true, 0x04},
        {2, {0, 30, 70, 0}, true, 0x04}, // the main language is inactive
        {2, {0, 14.9, 85.1, 0}, false, 0x04},
        {2, {0, 15.0, 85.0, 0}, true, 0x04},
        {1, {0, 55, 5, 40}, true, 0x08}, // the third language, active nowhere
        {0, {0, 0, 0, 0}, false, 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(testing::Message() << c.principale << " " << c.parts[1] << "/" << c.parts[2] << "/"
                                        << c.parts[3]);
        VigimelEssai vigimel(contexte());
        vigimel.languePrincipale = c.principale;
        vigimel.partsLangues = c.parts;
        vigimel.echantillonsLangues = {UniChaine(), UniChaine(u"le chat"), UniChaine(u"the cat"), UniChaine(u"der")};
        EXPECT_EQ(vigimel.ContientLangueTraitee(), c.secondePasse);
        vigimel.DetecteLangueInactive();
        EXPECT_EQ(vigimel.resultats.LanguesInactives, c.languesInactives);
        EXPECT_EQ(uint32_t(vigimel.resultats.Detections), c.languesInactives != 0 ? kInactive : 0u);
        std::u16string const extrait = c.languesInactives == 0x04   ? u"the cat"
                                       : c.languesInactives == 0x08 ? u"der"
                                                                    : u"";
        EXPECT_EQ(Texte(vigimel.resultats.ExtraitLangueInactive), extrait);
    }
}

TEST_F(CtrlCorrVigimelTest, OneActiveLanguage)
{
    LanguesActives(true, false);
    // English only: the inactive-language check reports English with its first
    // words, and with too little text in an active language the full pass does
    // not run, so its errors are not looked for.
    ResultatsVigimel r = Verifie(u"The cat is sleeping on the kitchen mat. We will see them at the station tomorrow.",
                                 kLangue | kPJ | kInactive);
    EXPECT_EQ(uint32_t(r.Detections), kInactive);
    EXPECT_EQ(r.LanguesInactives, 0x04);
    EXPECT_EQ(Texte(r.ExtraitLangueInactive).rfind(u"The cat", 0), 0u) << Utf8(r.ExtraitLangueInactive.Texte());

    // A French message with a short English passage: French is active, so the
    // full pass runs, and English stays under the reporting share.
    r = Verifie(u"Le chat dort sur le tapis de la cuisine. Il dit oui sa voisine. Une phrase est ici. The cat.",
                kLangue | kInactive);
    EXPECT_EQ(uint32_t(r.Detections), kLangue);
    EXPECT_EQ(r.LanguesInactives, 0);

    // Both active: nothing is inactive.
    LanguesActives(true, true);
    r = Verifie(u"The cat is sleeping on the kitchen mat. We will see them at the station tomorrow.",
                kLangue | kPJ | kInactive);
    EXPECT_EQ(uint32_t(r.Detections), kLangue | kPJ);
    EXPECT_EQ(Texte(r.TextePieceJointe), u"attached");
}

TEST_F(CtrlCorrVigimelTest, OnlyTheAttachmentCheckTakesTheQuickPath)
{
    VigimelEssai vigimel(contexte());
    EXPECT_FALSE(vigimel.AnalyseRapidePourPieceJointe());
    vigimel.DonneDetectionsVigimel(nbk::ChaineNAvecAttributs(nbk::ChaineN(u"Il dit oui.")), kPJ, 0);
    EXPECT_TRUE(vigimel.AnalyseRapidePourPieceJointe());
    EXPECT_TRUE(vigimel.AnalyseVigimelAFaire(eAnalyseVigimelPiecesJointes));
    EXPECT_FALSE(vigimel.AnalyseVigimelAFaire(eAnalyseVigimelTonVexant));
    vigimel.DonneDetectionsVigimel(nbk::ChaineNAvecAttributs(nbk::ChaineN(u"Une phrase est ici.")), kPJ | kTon, 0);
    EXPECT_FALSE(vigimel.AnalyseRapidePourPieceJointe());
    EXPECT_FALSE(vigimel.AnalyseVigimelAFaire(eAnalyseVigimelPiecesJointes)) << "already found";
    EXPECT_TRUE(vigimel.AnalyseVigimelAFaire(eAnalyseVigimelTonVexant));
}

} // namespace
