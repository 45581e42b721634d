// The resynchronisation of a new zone record after the host changed its text,
// on the engine's real sentence cutting with the staged French and English
// modules: the previous sentences are those the engine cut from the previous
// record's interval.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/ZoneDeTexte.h"
#include "Quorvel/tests/application-core/zones/SoutienZones.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/personal/ContextePersoImpl.h"
#include "libcorekit/strings/UniCaractere.h"

namespace {

using soutien_zones::U16;
using soutien_zones::ZoneHote;

class ZoneSynchro : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        soutien_zones::MoteurZones::Demarre();
        contexte = soutien_zones::MoteurZones::contexte.get();
        ctrl = soutien_zones::MoteurZones::ctrl.get();
    }
    static void TearDownTestSuite() { soutien_zones::MoteurZones::Arrete(); }

    void SetUp() override
    {
        ASSERT_TRUE(soutien_zones::MoteurZones::Pret());
        francais = soutien_zones::ParagraphesReference("fr");
        anglais = soutien_zones::ParagraphesReference("en");
        ASSERT_GE(francais.size(), 12) << "debian-reference-fr is not installed";
        ASSERT_GE(anglais.size(), 12) << "debian-reference-en is not installed";
    }

    void TearDown() override { ZoneDeTexte::MetsHorlogeSynchroParDefaut(); }

    // A record over the text, filtered, with the interval set.
    std::unique_ptr<ZoneDeTexte> Record(std::u16string const &texte, int mode = 0, int debut = 0, int fin = 0)
    {
        auto r = std::make_unique<ZoneDeTexte>(proprietaire.get(), std::make_shared<ZoneHote>(texte, 0, 0), 0);
        r->AppliqueFiltres(*contexte);
        r->MetsIntervalle(mode, debut, fin);
        return r;
    }

    // The sentences the engine cuts from the record's interval.
    ZoneDeTexte::PhrasesSynchro Phrases(ZoneDeTexte const &r)
    {
        TexteACorriger texte(false);
        texte.Zones.push_back(r.DonneZoneACorriger());
        ZoneDeTexte::PhrasesSynchro phrases;
        ctrl->DecoupeTexteACorriger(texte, phrases);
        return phrases;
    }

    // The paragraphs from..to-1 joined as one text, and where each begins.
    std::u16string Texte(QStringList const &paragraphes, int de, int a, std::vector<int> *debuts = nullptr)
    {
        std::u16string r;
        for (int i = de; i < a; ++i) {
            if (debuts)
                debuts->push_back(static_cast<int>(r.size()));
            r += U16(paragraphes[i]) + u"\n";
        }
        return r;
    }

    static inline ContextePerso *contexte = nullptr;
    static inline CtrlCorr *ctrl = nullptr;

    std::unique_ptr<AgentTexteur> proprietaire = soutien_zones::NouveauProprietaire();
    QStringList francais;
    QStringList anglais;
};

std::u16string Sous(ZoneDeTexte const &r)
{
    return std::u16string(r.DonneTexteInterne().Chaine().Prete().substr(
        static_cast<std::size_t>(r.DonneDebutIntervalle()),
        static_cast<std::size_t>(r.DonneFinIntervalle() - r.DonneDebutIntervalle())));
}

// The interval runs over the same paragraphs after each change of the host's
// text: insertions and deletions before, inside and after it, in both languages.
TEST_F(ZoneSynchro, MemesPhrasesApresUnChangement)
{
    struct Cas {
        char const *nom;
        bool anglais;
        // The text before the change: paragraphs 0..6; the interval: 2..4.
        std::function<std::u16string(std::u16string const &, std::vector<int> const &)> change;
        bool intervalleChange;
    };
    std::u16string const insere = U16(francais[10]) + u"\n";
    std::u16string const insereEn = U16(anglais[10]) + u"\n";
    Cas const cas[] = {
        {"identique", false, [](std::u16string const &t, std::vector<int> const &) { return t; }, false},
        {"insertionAvant", false,
         [&](std::u16string const &t, std::vector<int> const &d) {
             return t.substr(0, static_cast<std::size_t>(d[1])) + insere + t.substr(static_cast<std::size_t>(d[1]));
         },
         false},
        {"suppressionAvant", false,
         [](std::u16string const &t, std::vector<int> const &d) {
             return t.substr(0, static_cast<std::size_t>(d[0])) + t.substr(static_cast<std::size_t>(d[1]));
         },
         false},
        {"insertionApres", false,
         [&](std::u16string const &t, std::vector<int> const &d) {
             return t.substr(0, static_cast<std::size_t>(d[5])) + insere + t.substr(static_cast<std::size_t>(d[5]));
         },
         false},
        {"suppressionApres", false,
         [](std::u16string const &t, std::vector<int> const &d) { return t.substr(0, static_cast<std::size_t>(d[6])); },
         false},
        {"insertionDedans", false,
         [&](std::u16string const &t, std::vector<int> const &d) {
             return t.substr(0, static_cast<std::size_t>(d[3])) + insere + t.substr(static_cast<std::size_t>(d[3]));
         },
         true},
        {"insertionAvantAnglais", true,
         [&](std::u16string const &t, std::vector<int> const &d) {
             return t.substr(0, static_cast<std::size_t>(d[1])) + insereEn + t.substr(static_cast<std::size_t>(d[1]));
         },
         false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QStringList const &paragraphes = c.anglais ? anglais : francais;
        std::vector<int> debuts;
        std::u16string const ancien = Texte(paragraphes, 0, 7, &debuts);
        auto precedent = Record(ancien, ZoneDeTexte::kModeBorne, debuts[2], debuts[5]);
        std::u16string const avant = Sous(*precedent);
        ZoneDeTexte::PhrasesSynchro const phrases = Phrases(*precedent);
        ASSERT_GE(phrases.size(), 3u);

        auto nouveau = Record(c.change(ancien, debuts));
        nouveau->Resynchronise(*precedent, phrases, *ctrl);
        EXPECT_EQ(nouveau->DonneModeIntervalle(), ZoneDeTexte::kModeBorne);
        std::u16string const apres = Sous(*nouveau);
        if (!c.intervalleChange) {
            // The same paragraphs, up to the end of the last sentence.
            EXPECT_EQ(apres.substr(0, 40), avant.substr(0, 40));
            EXPECT_EQ(apres.size() <= avant.size() + 2 && apres.size() + 2 >= avant.size(), true)
                << apres.size() << " / " << avant.size();
        } else {
            // The inserted paragraph is inside the interval now.
            EXPECT_EQ(apres.substr(0, 40), avant.substr(0, 40));
            EXPECT_NE(apres.find(insere.substr(0, 60)), std::u16string::npos);
        }
    }
}

TEST_F(ZoneSynchro, ModeDepuisPhraseEtModeJusquA)
{
    std::vector<int> debuts;
    std::u16string const ancien = Texte(francais, 0, 6, &debuts);
    std::u16string const nouveauTexte =
        ancien.substr(0, static_cast<std::size_t>(debuts[1])) + U16(francais[9]) + u"\n" +
        ancien.substr(static_cast<std::size_t>(debuts[1]));
    int const decalage = static_cast<int>(francais[9].size()) + 1;

    // Mode 2: from the sentence of the caret to the end; only the start moves.
    auto precedent = Record(ancien, ZoneDeTexte::kModeDepuisPhrase, debuts[3], static_cast<int>(ancien.size()));
    auto nouveau = Record(nouveauTexte);
    nouveau->Resynchronise(*precedent, Phrases(*precedent), *ctrl);
    EXPECT_EQ(nouveau->DonneModeIntervalle(), ZoneDeTexte::kModeDepuisPhrase);
    EXPECT_EQ(nouveau->DonneDebutIntervalle(), debuts[3] + decalage);
    EXPECT_EQ(nouveau->DonneFinIntervalle(), static_cast<int>(nouveauTexte.size()));

    // Mode 4: from the start of the text to a lowered end; only the end moves.
    auto jusqua = Record(ancien, ZoneDeTexte::kModeJusquA, 0, debuts[4]);
    auto nouveau4 = Record(nouveauTexte);
    nouveau4->Resynchronise(*jusqua, Phrases(*jusqua), *ctrl);
    EXPECT_EQ(nouveau4->DonneModeIntervalle(), ZoneDeTexte::kModeJusquA);
    EXPECT_EQ(nouveau4->DonneDebutIntervalle(), 0);
    EXPECT_NEAR(nouveau4->DonneFinIntervalle(), debuts[4] + decalage, 2);
}

TEST_F(ZoneSynchro, ToutLeTexteSansDecoupe)
{
    std::u16string const ancien = Texte(francais, 0, 3);
    auto precedent = Record(ancien, ZoneDeTexte::kModeToutLeTexte, 0, static_cast<int>(ancien.size()));
    std::u16string const nouveauTexte = Texte(francais, 0, 5);
    auto nouveau = Record(nouveauTexte, ZoneDeTexte::kModeBorne, 7, 9);
    // A clock that fails the test if the search began: mode 1 cuts nothing.
    ZoneDeTexte::MetsHorlogeSynchro([]() -> uint64_t {
        ADD_FAILURE() << "the search ran";
        return 0;
    });
    nouveau->Resynchronise(*precedent, {}, *ctrl);
    EXPECT_EQ(nouveau->DonneModeIntervalle(), ZoneDeTexte::kModeToutLeTexte);
    EXPECT_EQ(nouveau->DonneDebutIntervalle(), 0);
    EXPECT_EQ(nouveau->DonneFinIntervalle(), static_cast<int>(nouveauTexte.size()));
}

TEST_F(ZoneSynchro, PremiereFenetreSansPhrase)
{
    std::u16string const ancien = Texte(francais, 0, 4);
    auto precedent = Record(ancien, ZoneDeTexte::kModeBorne, 40, 300);
    ZoneDeTexte::PhrasesSynchro const phrases = Phrases(*precedent);
    // The host emptied the zone down to blanks: the numbers stay as taken.
    auto nouveau = Record(std::u16string(600, u' '));
    nouveau->Resynchronise(*precedent, phrases, *ctrl);
    EXPECT_EQ(nouveau->DonneModeIntervalle(), ZoneDeTexte::kModeBorne);
    EXPECT_EQ(nouveau->DonneDebutIntervalle(), 40);
    EXPECT_EQ(nouveau->DonneFinIntervalle(), 300);
}

TEST_F(ZoneSynchro, UnePhrasePrecedenteTrouveeUneFois)
{
    std::u16string const phrase = u"Le paquet est installé par le gestionnaire de paquets. ";
    std::u16string const ancien = phrase + U16(francais[0]) + u"\n";
    auto precedent = Record(ancien, ZoneDeTexte::kModeBorne, 0, static_cast<int>(phrase.size()));
    ZoneDeTexte::PhrasesSynchro const phrases = Phrases(*precedent);
    ASSERT_EQ(phrases.size(), 1u);
    std::u16string const avant = U16(francais[1]) + u"\n";
    auto nouveau = Record(avant + ancien);
    nouveau->Resynchronise(*precedent, phrases, *ctrl);
    EXPECT_EQ(nouveau->DonneDebutIntervalle(), static_cast<int>(avant.size()));
    EXPECT_EQ(Sous(*nouveau).substr(0, phrase.size() - 1), phrase.substr(0, phrase.size() - 1));
    EXPECT_LE(Sous(*nouveau).size(), phrase.size());
}

TEST_F(ZoneSynchro, BudgetEpuiseDebutALaPremierePhrase)
{
    // The old interval is far into a long text, and its sentences are not in
    // the first window; the clock says the budget is spent at once, so no other
    // window is cut.
    std::u16string ancien;
    while (ancien.size() < 20000)
        ancien += Texte(francais, 0, 12);
    int const debut = static_cast<int>(ancien.size()) - 3000;
    auto precedent = Record(ancien, ZoneDeTexte::kModeBorne, debut, debut + 600);
    // Sentences of another text (not of the reference, whose translation keeps
    // some English paragraphs as they are).
    std::u16string const autre = u"Le chat dort sur le canapé du salon. Il pleut depuis trois jours sur la ville. "
                                 u"Les enfants jouent dans la cour de l’école.";
    ZoneDeTexte::PhrasesSynchro const autres =
        Phrases(*Record(autre, ZoneDeTexte::kModeToutLeTexte, 0, static_cast<int>(autre.size())));
    auto nouveau = Record(ancien);
    uint64_t t = 0;
    ZoneDeTexte::MetsHorlogeSynchro([&t] { return t += ZoneDeTexte::kBudgetSynchro; });
    nouveau->Resynchronise(*precedent, autres, *ctrl);
    // The interval starts at the first sentence of the only (earliest) window:
    // the sentence around the old start minus its margin, and ends with it.
    EXPECT_EQ(nouveau->DonneModeIntervalle(), ZoneDeTexte::kModeBorne);
    EXPECT_LE(nouveau->DonneDebutIntervalle(), debut - 300);
    EXPECT_GE(nouveau->DonneDebutIntervalle(), debut - 300 - 2000);
    EXPECT_GE(nouveau->DonneFinIntervalle(), debut + 600);
    EXPECT_LE(nouveau->DonneFinIntervalle(), debut + 900);
    EXPECT_EQ(UniCaractere::EstTransparent(ancien[static_cast<std::size_t>(nouveau->DonneDebutIntervalle())]), false);
}

TEST_F(ZoneSynchro, FinsInverseesEchangees)
{
    // Two previous sentences in the other order than the new text has them,
    // each edited (one word changed): the start is found on the later one and
    // the end on the earlier one, then swapped.
    std::u16string const a = u"Le gestionnaire de paquets installe les logiciels et leurs dépendances sans intervention. ";
    std::u16string const b = u"Les mises à jour de sécurité sont publiées régulièrement pour chaque version stable. ";
    auto precedent = Record(b + a, ZoneDeTexte::kModeBorne, 0, static_cast<int>(b.size() + a.size()));
    ZoneDeTexte::PhrasesSynchro const phrases = Phrases(*precedent);
    ASSERT_EQ(phrases.size(), 2u);
    std::u16string const a2 = u"Le gestionnaire de paquets installe les programmes et leurs dépendances sans intervention. ";
    std::u16string const b2 = u"Les mises à jour de sécurité sont publiées souvent pour chaque version stable. ";
    auto nouveau = Record(a2 + b2);
    nouveau->Resynchronise(*precedent, phrases, *ctrl);
    EXPECT_EQ(nouveau->DonneDebutIntervalle(), 0);
    EXPECT_GE(nouveau->DonneFinIntervalle(), static_cast<int>(a2.size() + b2.size()) - 1);
}

} // namespace
