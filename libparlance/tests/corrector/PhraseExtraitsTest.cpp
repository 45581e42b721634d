#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/Segment.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/tests/fixture/ConstructeurPhrase.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using fixture::ConstructeurPhrase;
using fixture::ControleurPhraseFactice;

class DetectionFactice : public DetectPrisme {
public:
    DetectionFactice(int32_t debut, int32_t fin, std::optional<std::vector<ExtraitPhrase>> extraits,
                     uint32_t options = 0)
        : debut(debut), fin(fin), extraits(std::move(extraits)), options(options)
    {
    }
    int32_t DonneDebut() const override { return debut; }
    ErrInfo const *DonneErrInfo() const override { return nullptr; }
    int32_t DonneFin() const override { return fin; }
    Filtre const *DonneFiltre() const override { return nullptr; }
    IdPrisme DonneIdPrisme() const override { return {}; }
    nbk::ChaineN DonneInfoSuppl() const override { return {}; }
    uint32_t DonneNbMots() const override { return 0; }
    std::optional<std::vector<ExtraitPhrase>> ExtraitsPhrase() const override { return extraits; }
    eOptionsDetectPrisme Options() const override { return static_cast<eOptionsDetectPrisme>(options); }

private:
    int32_t debut, fin;
    std::optional<std::vector<ExtraitPhrase>> extraits;
    uint32_t options;
};

ExtraitPhrase E(int32_t debut, int32_t fin, uint32_t options = 0)
{
    ExtraitPhrase e;
    e.debut = debut;
    e.fin = fin;
    e.options = static_cast<eOptionsDetectPrisme>(options);
    return e;
}

// A piece of the expected result: "*text" bold, "~text" a separator (dark
// grey), anything else plain.
UniChaineFormatee Attendu(std::vector<char16_t const *> const &pieces)
{
    UniChaineFormatee r;
    for (char16_t const *p : pieces) {
        auto couleur = UniChaineFormatee::kCouleurAucune;
        auto style = UniChaineFormatee::kStyleAucun;
        if (p[0] == u'*') {
            style = UniChaineFormatee::kStyleGras;
            ++p;
        } else if (p[0] == u'~') {
            couleur = UniChaineFormatee::kCouleurGrisFonce;
            ++p;
        }
        r += UniChaineFormatee(UniChaine(p), couleur, style, UniChaineFormatee::kTailleNormale);
    }
    return r;
}

constexpr uint32_t kEnValeur = 32;
constexpr uint32_t kAccole = 64;
constexpr uint32_t kTout = 16;

TEST(PhraseExtraits, TheStretchOfAPrismDetection)
{
    // Tokens: Le0 petit1 chat2 noir3 dort4 ici5 .6; the detections cover 1 to 5.
    auto p = ConstructeurPhrase(u"Le petit chat noir dort ici .").Construis();
    struct Cas {
        char const *nom;
        std::optional<std::vector<ExtraitPhrase>> extraits;
        uint32_t options;
        std::vector<char16_t const *> attendu;
    };
    Cas const cas[] = {
        {"no extracts", std::nullopt, 0, {u"petit chat noir dort ici"}},
        {"an empty list of extracts", std::vector<ExtraitPhrase>{}, 0, {u"petit chat noir dort ici"}},
        {"two touching extracts", std::vector{E(1, 2, kEnValeur), E(2, 3, kEnValeur)}, 0,
         {u"*petit", u" ", u"*chat", u"~\u2026"}},
        {"a first extract inside the stretch", std::vector{E(3, 4, kEnValeur)}, 0, {u"*noir", u"~\u2026"}},
        {"a first extract joined to what precedes", std::vector{E(3, 4, kEnValeur | kAccole)}, 0,
         {u"~\u2026", u"*noir"}},
        {"the whole stretch shown", std::vector{E(3, 4, kEnValeur)}, kTout, {u"petit chat ", u"*noir", u" dort ici"}},
        {"a gap between two extracts", std::vector{E(1, 2, kEnValeur), E(4, 5)}, 0,
         {u"*petit", u"~\u2026", u"~ ", u"dort", u"~\u2026"}},
        {"extracts out of order and repeated", std::vector{E(4, 5), E(1, 2, kEnValeur), E(1, 2), E(1, 2, kEnValeur)},
         0, {u"*petit", u"~\u2026", u"~ ", u"dort", u"~\u2026"}},
        {"a joined extract after a gap", std::vector{E(1, 2), E(4, 6, kAccole)}, 0,
         {u"petit", u"~ ", u"~\u2026", u"dort ici"}},
        {"an extract reaching the end", std::vector{E(4, 6, kEnValeur)}, 0, {u"*dort ici"}},
        {"extracts outside the stretch only", std::vector{E(0, 1, kEnValeur), E(5, 7)}, 0,
         {u"petit chat noir dort ici"}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        UniChaineFormatee const r = p->DonneChainePourDetectPrisme(DetectionFactice(1, 6, c.extraits, c.options));
        UniChaineFormatee const attendu = Attendu(c.attendu);
        EXPECT_EQ(to_string(r.DonneChaineNonFormatee()), to_string(attendu.DonneChaineNonFormatee()));
        EXPECT_EQ(to_string(r.DonneChaineFormatee()), to_string(attendu.DonneChaineFormatee()));
    }
    // An empty stretch gives nothing.
    EXPECT_EQ(p->DonneChainePourDetectPrisme(DetectionFactice(3, 3, std::vector{E(3, 4)})).Longueur(), 0);
}

class PhraseLangues : public ::testing::Test {
protected:
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    ControleurPhraseFactice ctrl{contexte};

    std::shared_ptr<fixture::PhraseConstruite> Identifiee(ConstructeurPhrase c)
    {
        ctrl.identification = fixture::IdentificationSelonMarques;
        auto p = c.Controleur(&ctrl).Construis();
        p->Segmente(false);
        p->IdentifieLanguesSegments();
        return p;
    }
};

std::string Empans(std::vector<EmpanLangue> const &empans)
{
    std::string r;
    for (EmpanLangue const &e : empans)
        r += "[" + std::to_string(e.debut) + "," + std::to_string(e.fin) + ")" +
             std::to_string(static_cast<int>(e.langue));
    return r;
}

TEST_F(PhraseLangues, SpansOfAQuotationInAnotherLanguage)
{
    // Tokens: fr:0 le1 texte2 (3 en:4 inside5 )6 fin7.
    auto p = Identifiee(ConstructeurPhrase(u"fr: le texte (|en: inside|) fin").Intron(3, 6, eTypeIntronParentheses));
    EXPECT_EQ(Empans(p->DonneEmpansLangue(eLangue::Anglais)), "[4,6)2");
    EXPECT_EQ(Empans(p->DonneEmpansLangue(eLangue::Francais)), "[0,4)1[6,8)1");
    EXPECT_EQ(Empans(p->DonneEmpansLangue(eLangue::Autre)), "");

    Segment const *racine = p->DonneSegmentRacine();
    int32_t const fr = racine->DonneLgExcluantFilles();
    int32_t const en = racine->DonneFilles()->Premier()->DonneLgExcluantFilles();
    ASSERT_GT(fr, en);
    EXPECT_EQ(p->DonneLgParLangue(), (std::vector<int32_t>{fr + en, fr, en, 0}));

    InfoLangues const deux = p->DonneInfoLangues(6);
    EXPECT_EQ(deux.lgTotale, fr + en);
    EXPECT_EQ(deux.langueDominante, 1);
    EXPECT_DOUBLE_EQ(deux.ratio, 1.0);
    // Both languages measured make the whole sentence; its main one, French, less.
    EXPECT_DOUBLE_EQ(deux.partLangueDominante, double(fr) / double(fr + en));
    InfoLangues const anglais = p->DonneInfoLangues(4);
    EXPECT_EQ(anglais.lgTotale, en);
    EXPECT_EQ(anglais.langueDominante, 2);
    EXPECT_DOUBLE_EQ(anglais.ratio, double(en) / double(fr + en));
    EXPECT_DOUBLE_EQ(anglais.partLangueDominante, double(en) / double(fr + en));
    InfoLangues const autre = p->DonneInfoLangues(8);
    EXPECT_EQ(autre.lgTotale, 0);
    EXPECT_EQ(autre.langueDominante, 0);
    EXPECT_DOUBLE_EQ(autre.partLangueDominante, 0.0);
}

TEST_F(PhraseLangues, AnAllFrenchSentence)
{
    auto p = Identifiee(ConstructeurPhrase(u"fr: le texte (|entre|) fin").Intron(3, 5, eTypeIntronParentheses));
    EXPECT_EQ(Empans(p->DonneEmpansLangue(eLangue::Francais)), "[0,7)1");
    EXPECT_EQ(Empans(p->DonneEmpansLangue(eLangue::Anglais)), "");
    InfoLangues const info = p->DonneInfoLangues(6);
    EXPECT_EQ(info.lgTotale, p->DonneLgParLangue()[1]);
    EXPECT_EQ(info.langueDominante, 1);
    EXPECT_DOUBLE_EQ(info.ratio, 1.0);

    // Not segmented, or without tokens: nothing to measure.
    auto brute = ConstructeurPhrase(u"un texte").Construis();
    EXPECT_EQ(brute->DonneLgParLangue(), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(brute->DonneInfoLangues(6).ratio, 0.0);
    EXPECT_TRUE(ConstructeurPhrase(u"").Construis()->DonneEmpansLangue(eLangue::Francais).empty());
}

TEST(PhraseExtraits, OrdinalOfAWord)
{
    struct Cas {
        char const *nom;
        char16_t const *phrase;
        char16_t const *mot;
        int32_t jeton;
        int32_t attendu;
    };
    Cas const cas[] = {
        {"first occurrence", u"le chat voit le chien et lequel le suit .", u"le", 0, 1},
        {"second occurrence", u"le chat voit le chien et lequel le suit .", u"le", 3, 2},
        {"inside a longer word is not counted", u"le chat voit le chien et lequel le suit .", u"le", 7, 3},
        {"no occurrence at the token: the count", u"le chat voit le chien et lequel le suit .", u"le", 1, 3},
        {"an empty word", u"le chat", u"", 0, 0},
        {"a hyphen word glued to the one before", u"dit|-il et -il", u"-il", 1, 1},
        {"an elided word glued to the one after", u"l'|avion et l'|oiseau", u"l'", 3, 2},
        {"a digit after the word", u"x le2 le", u"le", 2, 2},
        {"a letter after the word", u"x les le", u"le", 2, 1},
    };
    for (Cas const &c : cas) {
        auto p = ConstructeurPhrase(c.phrase).Construis();
        EXPECT_EQ(p->DonneOrdreMotDansPhrase(nbk::ChaineN(c.mot), c.jeton), c.attendu) << c.nom;
    }
}

TEST_F(PhraseLangues, PotentialProperNounsComeFromTheController)
{
    auto seule = ConstructeurPhrase(u"Paris est loin").Construis();
    EXPECT_EQ(seule->FrequenceChaineDansNPsPotentiels(nbk::ChaineN(u"Paris")), 0);
    ctrl.nomsPropresPotentiels[u"Paris"] = 3;
    auto p = ConstructeurPhrase(u"Paris est loin").Controleur(&ctrl).Construis();
    EXPECT_EQ(p->FrequenceChaineDansNPsPotentiels(nbk::ChaineN(u"Paris")), 3);
    EXPECT_EQ(p->FrequenceChaineDansNPsPotentiels(nbk::ChaineN(u"Lyon")), 0);
}

} // namespace
