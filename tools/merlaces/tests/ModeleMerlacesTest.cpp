// The language-model writer: n-gram extraction, probabilities, the two file
// forms decoded here byte by byte (so that the writer cannot agree with a
// reader on a mistake), and its refusals of bad entries and damaged sources.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "libcorekit/foundation/EnsembleHache.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/ChaineN.h"
#include "tools/merlaces/ModeleMerlaces.h"

namespace {

using merlaces::EntreeNgramme;

std::vector<std::u16string> Ngrammes(std::u16string_view texte)
{
    std::vector<std::u16string> tous;
    merlaces::PourChaqueNgramme(texte, [&](std::u16string_view g) { tous.emplace_back(g); });
    return tous;
}

std::string EnUTF8(std::u16string const &texte)
{
    std::string s;
    for (char16_t c : texte) {
        if (c < 0x80) {
            s.push_back(char(c));
        } else if (c < 0x800) {
            s.push_back(char(0xC0 | (c >> 6)));
            s.push_back(char(0x80 | (c & 0x3F)));
        } else {
            s.push_back(char(0xE0 | (c >> 12)));
            s.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            s.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return s;
}

// A reader of the bytes written, independent of libcorekit's serialisers.
class Octets {
public:
    explicit Octets(nbk::TamponMemoire const &t)
        : octets(t.PreteDonneesBrutes(), t.PreteDonneesBrutes() + t.Taille())
    {
    }
    std::size_t Position() const { return position; }
    bool ALaFin() const { return position == octets.size(); }
    unsigned Octet()
    {
        if (position >= octets.size())
            throw std::out_of_range("past the end");
        return octets[position++];
    }
    // VarElias: the leading zero bits of the first byte give the length; each
    // length adds the bias of the shorter ones.
    uint64_t Elias()
    {
        unsigned const premier = Octet();
        unsigned n = 1;
        while (n <= 8 && !(premier & (0x80u >> (n - 1))))
            ++n;
        uint64_t v = premier & ~(0x80u >> (n - 1)) & 0xFFu;
        for (unsigned i = 1; i < n; ++i)
            v = (v << 8) | Octet();
        uint64_t biais = 0;
        for (unsigned k = 1; k < n; ++k)
            biais += uint64_t(1) << (7 * k);
        return v + biais;
    }
    uint64_t Nombre(unsigned largeur)
    {
        uint64_t v = 0;
        for (unsigned i = 0; i < largeur; ++i)
            v |= uint64_t(Octet()) << (8 * i);
        return v;
    }
    float Flottant()
    {
        uint32_t const bits = uint32_t(Nombre(4));
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    std::string ChaineZero()
    {
        std::string s;
        for (unsigned c = Octet(); c != 0; c = Octet())
            s.push_back(char(c));
        return s;
    }

private:
    std::vector<unsigned char> octets;
    std::size_t position = 0;
};

struct CasExtraction {
    char const *nom;
    std::u16string texte;
    std::vector<std::u16string> attendus;
};

class ExtractionNgrammesMerlaces : public testing::TestWithParam<CasExtraction> {};

TEST_P(ExtractionNgrammesMerlaces, CommeLIdentificateur)
{
    EXPECT_EQ(Ngrammes(GetParam().texte), GetParam().attendus);
}

CasExtraction const kCasExtraction[] = {
    {"mot", u"chat", {u"_c", u"_ch", u"_cha", u"chat", u"hat_"}},
    {"une_lettre", u"a", {u"_a", u"_a_"}},
    {"vide", u"", {}},
    {"minuscules", u"LE Chat", {u"_l", u"_le", u"_le_", u"_c", u"_ch", u"_cha", u"chat", u"hat_"}},
    {"apostrophe_typographique", u"l\u2019an", {u"_l", u"_l'", u"_l'a", u"l'an", u"'an_"}},
    {"trait_union_dans_le_mot", u"a-b", {u"_a", u"_a-", u"_a-b", u"a-b_"}},
    {"trait_union_final", u"ab- x", {u"_a", u"_ab", u"_ab_", u"_x", u"_x_"}},
    {"chiffres_et_ponctuation", u"12,ab!", {u"_a", u"_ab", u"_ab_"}},
    {"accents", u"été", {u"_é", u"_ét", u"_été", u"été_"}},
};

INSTANTIATE_TEST_SUITE_P(Cas, ExtractionNgrammesMerlaces, testing::ValuesIn(kCasExtraction),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(NettoiePhraseMerlaces, GardeLesMorceauxSansChiffres)
{
    EXPECT_EQ(merlaces::NettoiePhrase(u"  Le 12 mai,\tnous  partons. "), u"Le mai, nous partons.");
    EXPECT_EQ(merlaces::NettoiePhrase(u"covid-19 2e"), u"");
}

TEST(CompteurNgrammesMerlaces, ProbabilitesConditionnelles)
{
    merlaces::CompteurNgrammes compteur;
    compteur.AjouteTexte(8, u"chat");
    compteur.AjouteTexte(8, u"chien");
    compteur.AjouteTexte(2, u"cat");
    EXPECT_TRUE(compteur.LangueEstVide(0));
    EXPECT_FALSE(compteur.LangueEstVide(8));
    EXPECT_THROW(compteur.AjouteTexte(20, u"x"), std::out_of_range);

    std::vector<EntreeNgramme> const table = compteur.Table(1);
    auto trouve = [&](std::u16string const &g, uint16_t langue) -> EntreeNgramme const * {
        for (auto const &e : table)
            if (e.texte == g && e.langue == langue)
                return &e;
        return nullptr;
    };
    // Both French words start with "_c" then "h": certain; then "a" or "i": one chance in two.
    ASSERT_NE(trouve(u"_c", 8), nullptr);
    EXPECT_EQ(trouve(u"_c", 8)->logProba, 0.0f);
    EXPECT_EQ(trouve(u"_ch", 8)->logProba, 0.0f);
    ASSERT_NE(trouve(u"_cha", 8), nullptr);
    EXPECT_FLOAT_EQ(trouve(u"_cha", 8)->logProba, float(std::log10(0.5)));
    EXPECT_FLOAT_EQ(trouve(u"_chi", 8)->logProba, float(std::log10(0.5)));
    EXPECT_EQ(trouve(u"_cha", 8)->compte, 1u);
    EXPECT_EQ(trouve(u"_ch", 2), nullptr);
    EXPECT_NE(trouve(u"_ca", 2), nullptr);
    for (std::size_t i = 1; i < table.size(); ++i)
        EXPECT_TRUE(merlaces::PrecedeDansTable(table[i - 1], table[i])) << i;
    // The two languages' "_c" are adjacent, English first.
    for (std::size_t i = 0; i + 1 < table.size(); ++i)
        if (table[i].texte == u"_c" && table[i].langue == 2) {
            EXPECT_EQ(table[i + 1].texte, u"_c");
            EXPECT_EQ(table[i + 1].langue, 8);
        }
    // A minimal count drops what was seen once.
    for (auto const &e : compteur.Table(2))
        EXPECT_GE(e.compte, 2u);
}

TEST(EcrivainTableMerlaces, DecodeeALaMain)
{
    merlaces::CompteurNgrammes compteur;
    compteur.AjouteTexte(8, u"chat chien");
    compteur.AjouteTexte(2, u"cat");
    std::vector<EntreeNgramme> table = compteur.Table(1);
    merlaces::AligneTextes(table);
    nbk::TamponMemoire tampon;
    merlaces::EcrisTableNgrammes(tampon, table);

    Octets o(tampon);
    uint64_t const n = o.Elias();
    uint64_t const m = o.Elias();
    ASSERT_EQ(n, table.size());
    std::size_t const debutLongueurs = o.Position();
    std::vector<uint64_t> longueurs;
    for (uint64_t i = 0; i < n; ++i)
        longueurs.push_back(o.Elias());
    EXPECT_EQ(o.Position() - debutLongueurs, m);
    // The texts start at an even offset, so that they can be read in place.
    EXPECT_EQ(o.Position() % 2, 0u);
    std::vector<std::u16string> textes;
    for (uint64_t i = 0; i < n; ++i) {
        std::u16string t;
        for (uint64_t k = 0; k < longueurs[i]; ++k)
            t.push_back(char16_t(o.Nombre(2)));
        EXPECT_EQ(o.Nombre(2), 0u) << "zero unit after text " << i;
        textes.push_back(t);
    }
    for (uint64_t i = 0; i < n; ++i) {
        EXPECT_EQ(textes[i], table[i].texte);
        EXPECT_EQ(o.Nombre(2), table[i].langue);
        EXPECT_EQ(o.Flottant(), table[i].logProba);
        if (i > 0) { // code units from the first, a prefix first
            EXPECT_TRUE(textes[i - 1] < textes[i] || (textes[i - 1] == textes[i] && table[i - 1].langue < table[i].langue));
        }
    }
    EXPECT_TRUE(o.ALaFin());
}

TEST(EcrivainTableMerlaces, TableVide)
{
    nbk::TamponMemoire tampon;
    merlaces::EcrisTableNgrammes(tampon, {});
    Octets o(tampon);
    EXPECT_EQ(o.Elias(), 0u);
    EXPECT_EQ(o.Elias(), 0u);
    EXPECT_TRUE(o.ALaFin());
}

TEST(EcrivainTableMerlaces, AlignementParLesEntreesLesPlusFaibles)
{
    // 3 entries: 1 + 1 + 3 bytes before the texts, odd.
    std::vector<EntreeNgramme> table = {
        {u"_a", 0, -0.5f, 4}, {u"_b", 0, -0.5f, 1}, {u"_c", 0, -0.5f, 4}};
    ASSERT_EQ(merlaces::DecalageTextes(table) % 2, 1u);
    merlaces::AligneTextes(table);
    EXPECT_EQ(merlaces::DecalageTextes(table) % 2, 0u);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].texte, u"_a");
    EXPECT_EQ(table[1].texte, u"_c");
}

struct CasRefus {
    char const *nom;
    std::vector<EntreeNgramme> entrees;
};

class RefusEcrivainTableMerlaces : public testing::TestWithParam<CasRefus> {};

TEST_P(RefusEcrivainTableMerlaces, RienNEstEcrit)
{
    nbk::TamponMemoire tampon;
    EXPECT_THROW(merlaces::EcrisTableNgrammes(tampon, GetParam().entrees), std::invalid_argument);
    EXPECT_EQ(tampon.Taille(), 0u);
}

CasRefus const kCasRefus[] = {
    {"desordre", {{u"_b", 0, -1.0f, 1}, {u"_a", 0, -1.0f, 1}}},
    {"prefixe_apres", {{u"_ab", 0, -1.0f, 1}, {u"_a", 0, -1.0f, 1}}},
    {"repetition", {{u"_a", 3, -1.0f, 1}, {u"_a", 3, -1.0f, 1}}},
    {"langues_en_desordre", {{u"_a", 5, -1.0f, 1}, {u"_a", 3, -1.0f, 1}}},
    {"texte_vide", {{u"", 0, -1.0f, 1}}},
    {"unite_zero", {{std::u16string(u"_a\0b", 4), 0, -1.0f, 1}}},
    {"texte_trop_long", {{std::u16string(128, u'a'), 0, -1.0f, 1}}},
    {"langue_20", {{u"_a", 20, -1.0f, 1}}},
    {"probabilite_positive", {{u"_a", 0, 0.25f, 1}}},
    {"probabilite_nan", {{u"_a", 0, std::nanf(""), 1}}},
};

INSTANTIATE_TEST_SUITE_P(Cas, RefusEcrivainTableMerlaces, testing::ValuesIn(kCasRefus),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(MotsFrequentsMerlaces, DecoupageSelonLaLangue)
{
    using V = std::vector<std::u16string>;
    EXPECT_EQ(merlaces::MotsPourFrequences(u"L'homme qu\u2019il voit aujourd'hui, peut-être.", true),
              (V{u"l'homme", u"qu'il", u"voit", u"aujourd'hui", u"peut", u"être"}));
    EXPECT_EQ(merlaces::MotsPourFrequences(u"Don't do it, it's late.", false),
              (V{u"don", u"'t", u"do", u"it", u"it", u"'s", u"late"}));
    EXPECT_EQ(merlaces::MotsPourFrequences(u"' x'", false), (V{u"x"}));
}

TEST(MotsFrequentsMerlaces, LesPlusFrequentsAvecLesDeuxApostrophes)
{
    std::vector<std::u16string> const phrases = {u"C'est le chat.", u"C'est le chien, le vrai.", u"Un chat."};
    std::vector<std::u16string> const mots = merlaces::MotsFrequents(phrases, true, 2, 2);
    EXPECT_EQ(mots, (std::vector<std::u16string>{u"le", u"c'est", u"c\u2019est"}));
    EXPECT_TRUE(merlaces::MotsFrequents(phrases, true, 10, 4).empty());
}

TEST(EcrivainEnsemblesMerlaces, DecodesALaMainEtParLEnsemble)
{
    std::vector<std::vector<std::u16string>> const ensembles = {{u"the", u"don", u"'t"}, {u"le", u"c'est", u"été"}, {}};
    nbk::TamponMemoire tampon;
    merlaces::EcrisEnsemblesMots(tampon, ensembles);

    Octets o(tampon);
    ASSERT_EQ(o.Elias(), ensembles.size());
    for (auto const &attendus : ensembles) {
        EXPECT_EQ(o.Nombre(2), 100u) << "version \"d\"";
        unsigned const largeur = unsigned(o.Nombre(2));
        EXPECT_EQ(o.Nombre(2), 1u) << "info size";
        uint64_t const nbCases = o.Nombre(largeur);
        uint64_t const nombre = o.Nombre(largeur);
        float const charge = o.Flottant();
        EXPECT_GT(charge, 0.0f);
        EXPECT_LT(charge, 1.0f);
        EXPECT_EQ(nombre, attendus.size());
        std::set<std::string> lus;
        if (nombre > 0)
            for (uint64_t i = 0; i < nbCases; ++i) {
                unsigned const drapeau = o.Octet();
                if (drapeau == 0)
                    continue;
                ASSERT_EQ(drapeau, 1u);
                lus.insert(o.ChaineZero());
                EXPECT_EQ(o.Octet(), 2u) << "slot in use";
            }
        std::set<std::string> voulus;
        for (auto const &mot : attendus)
            voulus.insert(EnUTF8(mot));
        EXPECT_EQ(lus, voulus);
    }
    EXPECT_TRUE(o.ALaFin());

    // And through the set's own reader, which takes the slots as stored.
    tampon.PositionneAuDebut();
    uint64_t k = 0;
    nbk::SerialiseurVarElias::Lis(tampon, &k);
    nbk::EnsembleHache<nbk::ChaineN> anglais, francais;
    anglais.Lis(tampon);
    francais.Lis(tampon);
    EXPECT_TRUE(anglais.Contient(nbk::ChaineN(u"'t")));
    EXPECT_TRUE(francais.Contient(nbk::ChaineN(u"été")));
    EXPECT_FALSE(francais.Contient(nbk::ChaineN(u"ete")));

    nbk::TamponMemoire refus;
    EXPECT_THROW(merlaces::EcrisEnsemblesMots(refus, {{u"a", u""}}), std::invalid_argument);
    EXPECT_EQ(refus.Taille(), 0u);
}

class SourcesMerlaces : public testing::Test {
protected:
    void SetUp() override
    {
        dossier = std::filesystem::temp_directory_path() /
                  ("merlaces_sources_" + std::to_string(::getpid()) + "_" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dossier);
    }
    void TearDown() override { std::filesystem::remove_all(dossier); }
    std::string Fichier(std::string const &octets)
    {
        std::string const chemin = (dossier / "source.txt").string();
        std::ofstream(chemin, std::ios::binary) << octets;
        return chemin;
    }
    std::filesystem::path dossier;
};

TEST_F(SourcesMerlaces, LignesCommentairesMarqueEtFinsDeLigne)
{
    std::string const chemin = Fichier("\xEF\xBB\xBF# commentaire\r\nUne phrase.\r\n\r\n  \n\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(merlaces::LisLignes(chemin, true), (std::vector<std::u16string>{u"Une phrase.", u"été"}));
    EXPECT_EQ(merlaces::LisLignes(chemin, false),
              (std::vector<std::u16string>{u"# commentaire", u"Une phrase.", u"  ", u"été"}));
}

struct CasSourceAbimee {
    char const *nom;
    std::string octets;
    char const *message;
};

class SourceAbimeeMerlaces : public SourcesMerlaces, public testing::WithParamInterface<CasSourceAbimee> {};

TEST_P(SourceAbimeeMerlaces, RefuseeAvecLaLigne)
{
    std::string const chemin = Fichier(GetParam().octets);
    try {
        merlaces::LisLignes(chemin, true);
        FAIL() << "accepted";
    } catch (merlaces::ErreurSource const &e) {
        EXPECT_EQ(std::string(e.what()), chemin + GetParam().message);
    }
}

CasSourceAbimee const kCasSourcesAbimees[] = {
    {"sequence_tronquee_en_fin", "ok\nfin \xC3", ":2: invalid UTF-8"},
    {"suite_isolee", "\x80x", ":1: invalid UTF-8"},
    {"forme_trop_longue", "a\nb\n\xC0\xAF", ":3: invalid UTF-8"},
    {"surrogat", "\xED\xA0\x80", ":1: invalid UTF-8"},
    {"au_dela_de_10FFFF", "\xF4\x90\x80\x80", ":1: invalid UTF-8"},
    {"octet_nul", std::string("a\nb\0c", 5), ":2: NUL character"},
};

INSTANTIATE_TEST_SUITE_P(Cas, SourceAbimeeMerlaces, testing::ValuesIn(kCasSourcesAbimees),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST_F(SourcesMerlaces, FichierAbsentEtEchantillon)
{
    EXPECT_THROW(merlaces::LisLignes((dossier / "absent").string(), true), merlaces::ErreurSource);
    // Every third line of ten, and the damaged lines between them are not read.
    std::string const chemin = Fichier("a\nb\n\xFF\nd\ne\n\xFF\ng\nh\n\xFF\nj\n");
    EXPECT_EQ(merlaces::LisLignes(chemin, false, 4), (std::vector<std::u16string>{u"a", u"d", u"g", u"j"}));
    EXPECT_THROW(merlaces::LisLignes(chemin, false, 0), merlaces::ErreurSource);
    std::u16string quatre;
    ASSERT_TRUE(merlaces::DecodeUTF8("\xF0\x9F\x98\x80", quatre));
    EXPECT_EQ(quatre, u"\U0001F600");
}

} // namespace
