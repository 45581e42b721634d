// The training of the pronunciation guesser: the model's notation, the held-out
// words, the contexts built as the search builds them, a small lexicon trained,
// written by the engine's writer and searched by the engine's generator (its
// words and new words of the same sounds come back), and the rows' text read
// back whole, cut short and damaged.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/phonetics/GenerationPhonetique.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "tools/phonetique/EntrainementGeneration.h"
#include "tools/phonetique/LectureTranscriptions.h"

namespace phonetique_outils {
namespace {

std::string U8(std::u16string const &t)
{
    return QString::fromStdU16String(t).toStdString();
}

TEST(EntrainementGeneration, NotationAndSymbols)
{
    EXPECT_EQ(NotationGeneration(Langue::Anglais, u"ˈbʌ_tə"), u"bʌtə");
    EXPECT_EQ(NotationGeneration(Langue::Anglais, u"ˌvɪ_ʒən"), u"vɪZən");
    EXPECT_EQ(DepuisNotationGeneration(Langue::Anglais, u"vɪZən"), u"vɪʒən");
    EXPECT_EQ(NotationGeneration(Langue::Francais, u"bôZur"), u"bôZur");
    EXPECT_EQ(DepuisNotationGeneration(Langue::Francais, u"bôZur"), u"bôZur");
    // Several words, or the search's own marks, are not trained on.
    EXPECT_EQ(NotationGeneration(Langue::Francais, u"pòm de tèr"), u"");
    EXPECT_EQ(NotationGeneration(Langue::Francais, u"a!b"), u"");
    EXPECT_EQ(NotationGeneration(Langue::Francais, u"a$"), u"");
    EXPECT_EQ(Symboles(u"tʃiːz"), (std::vector<std::u16string>{u"t", u"ʃ", u"iː", u"z"}));
    EXPECT_EQ(Symboles(u"ɑ̃"), (std::vector<std::u16string>{u"ɑ̃"}));
    EXPECT_TRUE(Symboles(u"").empty());
}

TEST(EntrainementGeneration, ATenthOfTheWordsIsHeldOutForGood)
{
    int reserves = 0;
    for (uint32_t n = 0; n < 20000; ++n)
        reserves += EstReserve(n) ? 1 : 0;
    EXPECT_GT(reserves, 1700);
    EXPECT_LT(reserves, 2300);
    // The choice is by word: every form of a word goes the same way.
    std::vector<Ligne> lignes;
    for (uint32_t n = 1; n <= 200; ++n) {
        lignes.push_back(Ligne{"chat", n, 0, 1, "Sa"});
        lignes.push_back(Ligne{"chats", n, 1, 1, "Sa"});
    }
    Preparation const p = PrepareExemples(Langue::Francais, lignes);
    EXPECT_EQ(p.reserve.size() % 2, 0u);
    for (Ligne const &l : p.reserve)
        EXPECT_TRUE(EstReserve(l.noMot));
    // Equal pairs are trained once.
    EXPECT_EQ(p.entrainement.size(), 2u);
    // English trains on the US voice; forms of no letters are left out.
    Preparation const en = PrepareExemples(
        Langue::Anglais, {Ligne{"cat", 1, 0, 1, "kˈæt"}, Ligne{"cat", 1, 0, 2, "kˈat"}, Ligne{"4x4", 1, 1, 1, "fɔɹ"}});
    ASSERT_EQ(en.entrainement.size(), 1u);
    EXPECT_EQ(en.entrainement[0].sons, (std::vector<std::u16string>{u"k", u"æ", u"t"}));
    EXPECT_EQ(en.ignorees, 1u);
}

TEST(EntrainementGeneration, ContextsAreTheSearchs)
{
    struct Cas {
        std::u16string_view traitees;
        uint8_t l;
        std::u16string graphique, phonetique;
    } const cas[] = {
        {u"", 0, u"", u""},
        {u"", 1, u"!", u"!"},
        {u"", 3, u"__!", u"__!"},
        {u"ch", 1, u"h", u"h"},
        {u"bonj", 3, u"onj", u"onj"},
        // The filling before a short word and the end mark are no letters.
        {u"_l", 3, u"__l", u"__l"},
        {u"__", 2, u"_!", u"__"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(U8(std::u16string(c.traitees)) + "/" + std::to_string(c.l));
        EXPECT_EQ(ContexteGraphique(c.traitees, c.l), c.graphique);
        EXPECT_EQ(ContextePhonetique(c.traitees, c.l), c.phonetique);
    }
}

class Generateur : public rdicophon::GenerateurPhonetiqueDonnees {
public:
    explicit Generateur(std::vector<unsigned char> octets_) : octets(std::move(octets_)) {}

protected:
    std::unique_ptr<rdicophon::DonneesGenerationPhonetique> CreeDonneesGenerationPhonetique() override
    {
        auto *t = new nbk::TamponMemoire(octets.size(), true);
        t->Mets(octets.data(), octets.size());
        t->Positionne(0);
        return std::make_unique<rdicophon::DonneesGenerationPhonetique>(t);
    }
    bool AccepteTranscription(ContextePerso const &, nbk::ChaineN const &) override { return true; }

private:
    std::vector<unsigned char> octets;
};

std::vector<unsigned char> Ecris(Modele const &modele)
{
    rdicophon::EcrivainGenerationPhonetique e;
    for (auto const &[taille, longueurs] : modele.regroupements)
        e.AjouteRegroupement(taille, longueurs);
    for (LigneModele const &l : modele.lignes)
        e.Ajoute(l.unite, l.graphique, l.phonetique, l.son, l.frequence);
    return rdicophon::EcrivainGenerationPhonetique::EcrisDonnees({e.EcrisBloc()});
}

std::vector<std::u16string> Devine(Generateur &g, std::u16string const &mot)
{
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    std::vector<std::u16string> r;
    for (auto const &[p, t] : g.Genere(contexte, nbk::ChaineN(std::u16string_view(mot)), 3))
        r.emplace_back(t.Prete());
    return r;
}

struct Mot {
    char const *forme, *son;
};

// 5 points below the measure of StagedGuessersOnHeldOutWords on 4,000 words
// each (65.2 % French, 37.5 % English). A sample of 400 words moved by more
// than a point when one lexicon entry shifted which words are held out; the
// first measure on 400 words gave 72.2 % French, 35.8 % English.
constexpr double kPlancherFrancais = 60;
constexpr double kPlancherAnglais = 32;
Mot const kLexique[] = {
    {"chat", "Sa"}, {"chats", "Sa"}, {"rat", "ra"}, {"rats", "ra"}, {"plat", "pla"}, {"bateau", "bato"}, {"chapeau", "Sapo"}, {"gâteau", "gàto"}, {"eau", "o"}, {"beau", "bo"}, {"peau", "po"}, {"rideau", "rido"}, {"matin", "matê"}, {"lapin", "lapê"}, {"sapin", "sapê"}, {"jardin", "Zardê"}, {"bon", "bô"}, {"son", "sô"}, {"ton", "tô"}, {"maison", "mèzô"}, {"raison", "rèzô"}, {"saison", "sèzô"}, {"poisson", "pwasô"}, {"garçon", "garsô"}, {"bonjour", "bôZur"}, {"jour", "Zur"}, {"tour", "tur"}, {"pour", "pur"}, {"four", "fur"}, {"parler", "parlé"}, {"chanter", "Sâté"}, {"danser", "dâsé"}, {"marcher", "marSé"}, {"toucher", "tuSé"}, {"chanson", "Sâsô"}, {"lapins", "lapê"}, {"matins", "matê"}, {"sapins", "sapê"}, {"bateaux", "bato"}, {"chapeaux", "Sapo"}, {"chaton", "Satô"}, {"cheval", "Seval"}, {"chemin", "Semê"}, {"blanc", "blâ"}, {"manteau", "mâto"}, {"santé", "sâté"}, {"planter", "plâté"}, {"chercher", "SèrSé"}, {"marché", "marSé"}, {"tante", "tât"}, {"lampe", "lâp"}, {"ballon", "balô"}, {"salon", "salô"}, {"mouton", "mutô"}, {"bouton", "butô"}, {"poule", "pul"}, {"route", "rut"},
};

TEST(EntrainementGeneration, ATrainedLexiconIsGuessedBack)
{
    std::vector<Ligne> lignes;
    uint32_t n = 0;
    for (Mot const &m : kLexique) {
        // Word numbers that are never held out: every word trains.
        do
            ++n;
        while (EstReserve(n));
        lignes.push_back(Ligne{m.forme, n, 0, 1, m.son});
    }
    Preparation const p = PrepareExemples(Langue::Francais, lignes);
    ASSERT_EQ(p.entrainement.size(), std::size(kLexique));
    BilanEntrainement bilan;
    Modele const modele = Entraine(p.entrainement, bilan);
    EXPECT_EQ(bilan.sansAlignement, 0u);
    EXPECT_EQ(bilan.iterations, 5u);
    ASSERT_EQ(modele.regroupements.size(), 3u);
    EXPECT_EQ(modele.regroupements[0].first, 3);
    // Training twice gives the same rows.
    BilanEntrainement encore;
    EXPECT_EQ(TexteModele("x", Entraine(p.entrainement, encore)), TexteModele("x", modele));

    // The trained words come back, as their best guess or among the three
    // (a lexicon this small leaves a few sounds ambiguous: "he" in chemin and
    // chercher).
    Generateur g(Ecris(modele));
    int premiers = 0, parmiTrois = 0;
    for (Mot const &m : kLexique) {
        std::u16string const forme = QString::fromUtf8(m.forme).toStdU16String();
        std::u16string const son = QString::fromUtf8(m.son).toStdU16String();
        std::vector<std::u16string> const r = Devine(g, forme);
        premiers += !r.empty() && r[0] == son ? 1 : 0;
        parmiTrois += std::find(r.begin(), r.end(), son) != r.end() ? 1 : 0;
    }
    EXPECT_GE(premiers, int(std::size(kLexique)) * 9 / 10);
    EXPECT_GE(parmiTrois, int(std::size(kLexique)) * 19 / 20);
    // New words made of the lexicon's sounds.
    struct Nouveau {
        std::u16string mot, son;
    } const nouveaux[] = {{u"chapon", u"Sapô"}, {u"ratin", u"ratê"}, {u"tourteau", u"turto"}, {u"lapon", u"lapô"}};
    for (Nouveau const &c : nouveaux)
        EXPECT_THAT(Devine(g, c.mot), ::testing::Contains(c.son)) << U8(c.mot);
    // Words of no known letter give nothing, within the search's bounds.
    EXPECT_TRUE(Devine(g, u"xyzw").empty());
    EXPECT_TRUE(Devine(g, u"").empty());
}

TEST(EntrainementGeneration, RowsReadBackWholeAndRefusedDamaged)
{
    Modele m;
    m.regroupements = {{3, {3, 2, 1, 0}}, {1, {0}}};
    m.lignes = {{u"ch", u"", u"", u"S", 4}, {u"eau$", u"__!", u"__!", u"", 2}, {u"é", u"_t", u"_t", u"é", 1}};
    std::string const texte = TexteModele("generation fr (espeak-ng 1.51 fr)", m);
    Modele const lu = LisModele(texte, "m.tsv");
    EXPECT_EQ(TexteModele("generation fr (espeak-ng 1.51 fr)", lu), texte);
    ASSERT_EQ(lu.lignes.size(), 3u);
    EXPECT_EQ(lu.lignes[1].son, u"");
    EXPECT_EQ(lu.regroupements[1].second, std::vector<uint8_t>{0});

    // Every cut: the text whole up to a line's end, or refused.
    for (std::size_t n = 0; n < texte.size(); ++n) {
        try {
            Modele const part = LisModele(texte.substr(0, n), "m.tsv");
            EXPECT_EQ(texte[n - 1], '\n');
            EXPECT_LE(part.lignes.size(), 3u);
        } catch (ErreurModele const &) {
        }
    }
    struct Cas {
        char const *nom;
        std::string texte;
    } const abimes[] = {
        {"no header", "=\t1\t0\n"},
        {"no grouping", "# x\n"},
        {"four fields", "# x\n=\t1\t0\na\t\t\tb\n"},
        {"count 0", "# x\n=\t1\t0\na\t\t\tb\t0\n"},
        {"count not a number", "# x\n=\t1\t0\na\t\t\tb\t1e3\n"},
        {"count too large", "# x\n=\t1\t0\na\t\t\tb\t99999999999\n"},
        {"empty unit", "# x\n=\t1\t0\n\t\t\tb\t1\n"},
        {"bad UTF-8", "# x\n=\t1\t0\na\xff\t\t\tb\t1\n"},
        {"grouping after rows", "# x\n=\t1\t0\na\t\t\tb\t1\n=\t1\t0\n"},
        {"unit size 0", "# x\n=\t0\t0\n"},
        {"context length 9", "# x\n=\t1\t9\n"},
        {"grouping without lengths", "# x\n=\t1\n"},
        {"no end of line", "# x\n=\t1\t0\na\t\t\tb\t1"},
    };
    for (Cas const &c : abimes)
        EXPECT_THROW(LisModele(c.texte, "m.tsv"), ErreurModele) << c.nom;
}

// The staged guessers on words they never saw: a floor under the share of
// held-out words whose three guesses hold espeak's transcription, 5 points
// below the first measure (bench_generation_phonetique prints it on 5,000).
TEST(EntrainementGeneration, StagedGuessersOnHeldOutWords)
{
    char const *phonetique = std::getenv("QUORVEL_PHONETIQUE_DIR");
    char const *stage = std::getenv("QUORVEL_STAGE_DIR");
    if (phonetique == nullptr || stage == nullptr)
        GTEST_SKIP() << "QUORVEL_PHONETIQUE_DIR and QUORVEL_STAGE_DIR name the staged data";
    struct Cas {
        Langue langue;
        char const *code, *modele;
        double plancher; // percent
    } const cas[] = {
        {Langue::Francais, "fr", "/LingFR/Merlace.11-1.psi", kPlancherFrancais},
        {Langue::Anglais, "en", "/LingEN/Merlace.11-1.EN.psi", kPlancherAnglais},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.code);
        std::string const reserve = std::string(phonetique) + "/reserve_generation_" + c.code + ".tsv";
        std::ifstream f(reserve, std::ios::binary);
        ASSERT_TRUE(f) << reserve;
        std::ostringstream texte;
        texte << f.rdbuf();
        Transcriptions const t = LisTranscriptions(texte.str(), reserve);
        ASSERT_GT(t.lignes.size(), 10000u);
        std::ifstream m(std::string(stage) + c.modele, std::ios::binary);
        ASSERT_TRUE(m);
        std::vector<unsigned char> const octets((std::istreambuf_iterator<char>(m)), std::istreambuf_iterator<char>());
        Generateur g(octets);
        int mots = 0, trouves = 0;
        for (std::size_t i = 0; i < t.lignes.size() && mots < 4000; i += t.lignes.size() / 4000) {
            Ligne const &l = t.lignes[i];
            std::u16string const attendue =
                NotationGeneration(c.langue, QString::fromStdString(l.transcription).toStdU16String());
            if (attendue.empty() || l.forme.find(' ') != std::string::npos)
                continue;
            ++mots;
            std::vector<std::u16string> const r = Devine(g, QString::fromStdString(l.forme).toLower().toStdU16String());
            trouves += std::find(r.begin(), r.end(), attendue) != r.end() ? 1 : 0;
        }
        double const part = 100.0 * trouves / std::max(mots, 1);
        std::printf("%s: %d held-out words, %.1f %% guessed among three\n", c.code, mots, part);
        EXPECT_GE(part, c.plancher);
    }
}

} // namespace
} // namespace phonetique_outils
