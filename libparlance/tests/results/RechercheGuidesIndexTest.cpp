#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/results/RechercheGuidesDonnees.h"
#include "libparlance/results/RechercheGuidesPropositions.h"
#include "libparlance/tests/results/GuidesEssai.h"

namespace {

using essais::EntreeGuide;
using R = RechercheGuidesPropositions;
using Octets = std::vector<unsigned char>;
constexpr eLangue FR = eLangue::Francais;

// Two articles. "a": a head title, an h1 (the visible title), a paragraph and an
// h2; "b": a body alone, with a character reference.
std::string const kArticleA = "<title>T</title><body><h1>Oui</h1><p>x oui</p><h2>Non</h2></body>";
std::string const kArticleB = "<body><p>Non &amp; oui</p></body>";

// The articles block, by hand: version 1.0.0.0, W 1, N 2, D 38, offsets 0 and 19;
// each record the entry count 1, then nomFichier, titreLong, apercu, debutCorps
// (34: after the h1; 6: after the body tag), nomArticle and no range.
Octets const kBlocArticles{
    1, 0, 0, 0, 1, 2, 0, 0, 0, 38, 0, 0, 0, 0, 19,
    // article 0
    0x81, 0x81, 'a', 0x81, 'T', 0x89, 'x', ' ', 'o', 'u', 'i', ' ', 'N', 'o', 'n', 0xA2, 0x81, 'a', 0x80,
    // article 1: no title, so its file name
    0x81, 0x81, 'b', 0x81, 'b', 0x89, 'N', 'o', 'n', ' ', '&', ' ', 'o', 'u', 'i', 0x86, 0x81, 'b', 0x80};

// The occurrences block, by hand: one record per form in the automaton's order
// (x 0, oui 1, non 2: the compiler numbers the forms, not the writer), each a
// count, then debut, fin, bloc, article (Elias) and the flags (1: title, 4: a
// heading's word).
Octets const kBlocOccurrences{
    1, 0, 0, 0, 1, 3, 0, 0, 0, 33, 0, 0, 0, 0, 6, 22,
    // x
    0x81, 0xA5, 0xA6, 0x82, 0x80, 0x00,
    // oui: the h1 of a (a title), its paragraph, then b
    0x83, 0x9A, 0x9D, 0x81, 0x80, 0x01, 0xA7, 0xAA, 0x82, 0x80, 0x00, 0x93, 0x96, 0x80, 0x81, 0x00,
    // non: the h2 of a (block 3), then b
    0x82, 0xB2, 0xB5, 0x83, 0x80, 0x04, 0x89, 0x8C, 0x80, 0x81, 0x00};

Octets IndexDeuxArticles()
{
    guides::EcrivainIndexGuides ecrivain;
    ecrivain.Ajoute(guides::AnalyseArticleGuide(UniChaine(u"a"), kArticleA));
    ecrivain.Ajoute(guides::AnalyseArticleGuide(UniChaine(u"b"), kArticleB));
    return ecrivain.Ecris();
}

TEST(IndexGuides, TwoArticlesAgainstHandMadeBytes)
{
    Octets const index = IndexDeuxArticles();
    ASSERT_GT(index.size(), kBlocArticles.size() + kBlocOccurrences.size());
    EXPECT_EQ(Octets(index.begin(), index.begin() + long(kBlocArticles.size())), kBlocArticles);
    EXPECT_EQ(Octets(index.end() - long(kBlocOccurrences.size()), index.end()), kBlocOccurrences);

    // Between them, the automaton of the forms, numbered as the occurrences say.
    nbk::TamponMemoire tampon(reinterpret_cast<char *>(const_cast<unsigned char *>(index.data())), index.size(),
                              false);
    nbk::AutomateAcycliqueMin const formes(&tampon, kBlocArticles.size());
    EXPECT_EQ(formes.DonneTailleTotal(), index.size() - kBlocArticles.size() - kBlocOccurrences.size());
    ASSERT_EQ(formes.NombreDeFormes(), 3u);
    std::u16string_view const attendues[] = {u"x", u"oui", u"non"};
    for (uint32_t no = 0; no < 3; ++no) {
        nbk::AutomateAcycliqueMin::_Forme f;
        ASSERT_TRUE(formes.FormePourNo(no, f));
        EXPECT_EQ(std::u16string_view(f.forme.Prete()), attendues[no]);
    }
}

TEST(IndexGuides, ReadersReadTheHandMadeBlocks)
{
    Octets donnees = kBlocArticles;
    nbk::TamponMemoire tampon(reinterpret_cast<char *>(donnees.data()), donnees.size(), false);
    DonneesInfoArticles const articles(&tampon, 0);
    R::InfoArticle a;
    articles.DonneInfosPourNo(1, a);
    EXPECT_EQ(a.nomFichier.Texte(), u"b");
    EXPECT_EQ(a.apercu.Texte(), u"Non & oui");
    EXPECT_EQ(a.debutCorps, 6u);
    articles.DonneInfosPourNo(0, a);
    EXPECT_EQ(a.titreLong.Texte(), u"T");
    EXPECT_EQ(a.debutCorps, 34u);

    Octets occ = kBlocOccurrences;
    nbk::TamponMemoire tamponOcc(reinterpret_cast<char *>(occ.data()), occ.size(), false);
    DonneesRechercheGuides const occurrences(&tamponOcc, 0);
    nbk::ListeC<R::InfoPourForme> infos;
    occurrences.DonneInfosPourNo(1, infos);
    ASSERT_EQ(infos.Taille(), 3u);
    EXPECT_EQ(infos.Premier().typeForme, 2);
    EXPECT_EQ(infos.Premier().debut, 26u);
    occurrences.DonneInfosPourNo(2, infos);
    ASSERT_EQ(infos.Taille(), 5u);
    EXPECT_TRUE(infos[3].drapeau2);
    EXPECT_FALSE(infos[3].drapeau1);
    EXPECT_EQ(infos[3].typeForme, 1);
}

// The byte offsets are those of the text as the engine holds it: here the
// article's UTF-8, multi-byte characters and references counted in bytes.
TEST(IndexGuides, OffsetsAreBytesOfTheArticleText)
{
    std::string const texte = "<body><p>L\xE2\x80\x99\xC3\xA9lision &lt;b&gt; c\xC5\x93ur</p><!-- cach\xC3\xA9 --></body>";
    guides::ArticleIndexe const a = guides::AnalyseArticleGuide(UniChaine(u"e"), texte);
    std::vector<std::string> mots;
    for (auto const &[forme, o] : a.occurrences) {
        mots.push_back(texte.substr(o.debut, o.fin - o.debut));
        EXPECT_EQ(to_string(forme), to_string(UniChaine(UniChaine(mots.back(), UniChaine::kCodageUTF8)).Minusculise()));
    }
    // The apostrophe cuts "l", the reference is no word, the comment is not read.
    EXPECT_EQ(mots, (std::vector<std::string>{"L", "\xC3\xA9lision", "b", "c\xC5\x93ur"}));
}

struct Dommage {
    char const *nom;
    std::size_t position; // from the start of the index, or of the occurrences block
    bool depuisOccurrences;
    unsigned char valeur;
};

TEST(IndexGuides, DamagedAndTruncatedIndexesAreTreatedAsMissing)
{
    essais::Contextes const contextes;
    std::vector<NoeudGuideImpl> table{EntreeGuide(1, 0, u"Guide", u"guide"), EntreeGuide(10, 1, u"A", u"a"),
                                      EntreeGuide(11, 1, u"B", u"b")};
    essais::ArbreGuidesEssai arbre(table.data(), unsigned(table.size()));
    essais::LiensTemporaires const liens(essais::LiensArbres(contextes, {{FR, &arbre}}));
    essais::InterfaceGuidesEssai interface(contextes.Monolingue());
    Octets const sain = IndexDeuxArticles();
    auto cherche = [&](R const &r) {
        return r.TrouveArticlesPossibles(&interface, UniChaine(u"oui"), std::numeric_limits<unsigned>::max());
    };

    {
        essais::IndexEssai const index(sain, "sain");
        R const r(FR, nullptr, index.Chemin());
        ASSERT_TRUE(r.PossedeDonnees());
        EXPECT_EQ(cherche(r).Taille(), 2u);
        EXPECT_EQ(r.PreteInfoPourNoArticleQuorvel(11).nomFichier.Texte(), u"b");
    }

    std::size_t const debutOcc = sain.size() - kBlocOccurrences.size();
    Dommage const kDommages[] = {
        {"articleHorsIndex", 47, true, 0x85},       // b's occurrence of "non" names article 5
        {"finAvantDebut", 45, true, 0x88},          // b's "non" ends before it starts
        {"tropDOccurrences", 16, true, 0x8F},       // "x" announces 15 occurrences
        {"deplacementHorsDonnees", 14, true, 40},   // the record of "oui" starts past the data
        {"nombreDeFormes", 5, true, 4},             // four records for three forms
        {"largeurIndex", 4, true, 9},               // offsets nine bytes wide
        {"tailleArticles", 12, false, 0xFF},         // the articles' data past the file
        {"entreesArticle", 15, false, 0xFF},        // an article with 127 entries
        {"chaineArticle", 16, false, 0xBF},         // a file name of 63 bytes
        {"plagesArticle", 33, false, 0xBF},         // 63 excluded ranges
        {"automate", 53, false, 0xFF},              // the automaton's version
    };
    for (Dommage const &d : kDommages) {
        SCOPED_TRACE(d.nom);
        Octets abime = sain;
        std::size_t const p = d.position + (d.depuisOccurrences ? debutOcc : 0);
        ASSERT_LT(p, abime.size());
        abime[p] = d.valeur;
        essais::IndexEssai const index(abime, d.nom);
        R const r(FR, nullptr, index.Chemin());
        EXPECT_FALSE(r.PossedeDonnees());
        EXPECT_EQ(r.DonneNbArticles(), 0u);
        auto const l = cherche(r);
        ASSERT_EQ(l.Taille(), 1u);
        EXPECT_TRUE(l.Premier()->vide);
        EXPECT_FALSE(r.PossedeArticleAvecNoArticleQuorvel(10));
        EXPECT_TRUE(r.PreteInfoPourNoArticleQuorvel(10).nomFichier.EstVide());
    }

    // Every shorter file, and every single damaged byte: never read out of
    // bounds (the sanitizers watch), and a truncated index is never used.
    essais::IndexEssai index(sain, "abime");
    for (std::size_t n = 0; n < sain.size(); ++n) {
        index.Ecris(Octets(sain.begin(), sain.begin() + long(n)));
        R const r(FR, nullptr, index.Chemin());
        EXPECT_FALSE(r.PossedeDonnees()) << n;
        EXPECT_TRUE(cherche(r).Premier()->vide) << n;
    }
    for (std::size_t p = 0; p < sain.size(); ++p) {
        Octets abime = sain;
        abime[p] ^= 0xFF;
        index.Ecris(abime);
        R const r(FR, nullptr, index.Chemin());
        auto const l = cherche(r);
        EXPECT_GE(l.Taille(), 1u) << p;
        for (auto const &res : l)
            EXPECT_LT(res->noArticle, std::max(1u, r.DonneNbArticles())) << p;
    }
}

} // namespace
