// Compiled automata read back by the reader: every word found with its number,
// every number spelled back to its word, per-word records reached by number.

#include <gtest/gtest.h>

#include <QString>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "libcorekit/lexicon/DonneesIndexeesParNo.h"
#include "libcorekit/lexicon/ListeMotsTexte.h"

using nbk::AutomateAcycliqueMin;
using nbk::ChaineN;
using nbk::CompilateurAutomateAcycliqueMin;

namespace {

std::set<std::u16string> Mots(std::size_t n, unsigned graine)
{
    std::mt19937 gen(graine);
    std::vector<std::u16string> const morceaux = {u"chant", u"ch", u"a", u"port", u"é", u"\U0001F600",
                                                  u"er",    u"s",  u"ons", u"ent", u"ï", u"x"};
    std::set<std::u16string> mots;
    while (mots.size() < n) {
        std::u16string m;
        int const k = 1 + static_cast<int>(gen() % 4);
        for (int i = 0; i < k; ++i)
            m += morceaux[gen() % morceaux.size()];
        mots.insert(m);
    }
    return mots;
}

void VerifieAllerRetour(std::set<std::u16string> const &mots, uint64_t options, uint64_t parBloc)
{
    nbk::ListeT<ChaineN> liste;
    for (auto const &m : mots)
        liste.Ajoute(ChaineN(std::u16string_view(m)));
    CompilateurAutomateAcycliqueMin c(std::move(liste), options, parBloc);
    nbk::TamponMemoire tampon(256);
    c.FormeCompactay(tampon);
    AutomateAcycliqueMin lecteur(&tampon, 0);
    ASSERT_EQ(lecteur.NombreDeFormes(), mots.size());
    EXPECT_EQ(lecteur.DonneTailleTotal(), tampon.Taille());
    std::set<uint32_t> vus;
    for (auto const &m : mots) {
        ChaineN const mot{std::u16string_view(m)};
        uint64_t const no = c.NoPourMot(mot);
        AutomateAcycliqueMin::ListeFormes formes;
        lecteur.FormesPour(mot, formes);
        ASSERT_EQ(formes.size(), 1u) << QString::fromStdU16String(m).toStdString();
        EXPECT_EQ(formes[0].no, no);
        AutomateAcycliqueMin::_Forme forme;
        ASSERT_TRUE(lecteur.FormePourNo(static_cast<uint32_t>(no), forme));
        EXPECT_EQ(std::u16string(forme.forme.Prete()), m);
        vus.insert(forme.no);
    }
    EXPECT_EQ(vus.size(), mots.size());
    AutomateAcycliqueMin::_Forme forme;
    EXPECT_FALSE(lecteur.FormePourNo(static_cast<uint32_t>(mots.size()), forme));

    // Spelled together in increasing order, each walk resumed from the one
    // before: every number, then a sparse list with a repeat (words far apart
    // share little of their path), each word as spelled alone.
    std::vector<std::u16string> parNo(mots.size());
    for (auto const &m : mots)
        parNo[c.NoPourMot(ChaineN(std::u16string_view(m)))] = m;
    std::vector<uint32_t> tous(mots.size());
    for (uint32_t i = 0; i < tous.size(); ++i)
        tous[i] = i;
    std::vector<uint32_t> epars;
    for (uint32_t i = 0; i < mots.size(); i += 1 + i % 5) {
        epars.push_back(i);
        if (i % 3 == 0)
            epars.push_back(i);
    }
    for (std::vector<uint32_t> const *nos : {&tous, &epars}) {
        std::u16string textes = u"avant";
        std::vector<std::size_t> fins;
        ASSERT_TRUE(lecteur.TextesPourNosCroissants(nos->data(), nos->size(), textes, fins));
        ASSERT_EQ(fins.size(), nos->size());
        std::size_t debut = 5;
        for (std::size_t k = 0; k < nos->size(); ++k) {
            EXPECT_EQ(textes.substr(debut, fins[k] - debut), parNo[(*nos)[k]]) << k;
            debut = fins[k];
        }
    }
    // A number past the words, or one smaller than the one before, stops the list.
    std::u16string textes;
    std::vector<std::size_t> fins;
    uint32_t const horsListe[] = {0, static_cast<uint32_t>(mots.size())};
    EXPECT_FALSE(lecteur.TextesPourNosCroissants(horsListe, 2, textes, fins));
    EXPECT_EQ(fins.size(), 1u);
    if (mots.size() > 1) {
        uint32_t const desordre[] = {1, 0};
        fins.clear();
        EXPECT_FALSE(lecteur.TextesPourNosCroissants(desordre, 2, textes, fins));
        EXPECT_EQ(fins.size(), 1u);
    }
}

} // namespace

TEST(CompilateurLecteur, EveryWordReadsBackWithItsNumber)
{
    VerifieAllerRetour({u"a"}, 0, CompilateurAutomateAcycliqueMin::kMotsParBlocDefaut);
    VerifieAllerRetour({u"a", u"ab", u"b"}, 1, 1);
    for (unsigned graine : {1u, 2u})
        for (uint64_t options : {uint64_t(0), uint64_t(1)})
            VerifieAllerRetour(Mots(graine == 1 ? 50 : 1500, graine), options,
                               graine == 1 ? 3 : CompilateurAutomateAcycliqueMin::kMotsParBlocDefaut);
}

// Nodes of many transitions (a lexicon's root has dozens): the number-to-word
// walk halves them, and every position among them, first, middle and last,
// must still lead to its word.
TEST(CompilateurLecteur, WideNodesReadBackEveryWord)
{
    std::set<std::u16string> mots;
    for (char16_t premier = u'A'; premier < u'A' + 200; ++premier) {
        mots.insert(std::u16string(1, premier));
        // Uneven subtrees, so that the counts of a node's transitions differ.
        for (char16_t second = u'a'; second < u'a' + (premier % 7); ++second)
            mots.insert(std::u16string{premier, second});
    }
    for (uint64_t options : {uint64_t(0), uint64_t(1)})
        VerifieAllerRetour(mots, options, CompilateurAutomateAcycliqueMin::kMotsParBlocDefaut);
}

// Words far longer than any of a lexicon, sharing long prefixes and ending
// at every depth around the ones where the walk's path outgrows its first
// room: spelled together, each walk resumes deep inside the one before.
TEST(CompilateurLecteur, LongWordsReadBack)
{
    std::set<std::u16string> mots;
    std::u16string tronc;
    for (int i = 0; i < 300; ++i)
        tronc += static_cast<char16_t>(u'a' + i % 26);
    for (std::size_t longueur : {1u, 2u, 46u, 47u, 48u, 49u, 50u, 95u, 96u, 97u, 200u, 300u}) {
        mots.insert(tronc.substr(0, longueur));
        mots.insert(tronc.substr(0, longueur) + u"\u00E9");
        mots.insert(tronc.substr(0, longueur / 2) + u"z" + tronc.substr(0, longueur / 2));
    }
    for (uint64_t options : {uint64_t(0), uint64_t(1)})
        VerifieAllerRetour(mots, options, CompilateurAutomateAcycliqueMin::kMotsParBlocDefaut);
}

TEST(CompilateurLecteur, EmptyListReadsAsEmptyAutomaton)
{
    CompilateurAutomateAcycliqueMin c(nbk::ListeT<ChaineN>{});
    nbk::TamponMemoire tampon(64);
    c.FormeCompactay(tampon);
    AutomateAcycliqueMin lecteur(&tampon, 0);
    EXPECT_EQ(lecteur.NombreDeFormes(), 0u);
    AutomateAcycliqueMin::_Forme forme;
    EXPECT_FALSE(lecteur.FormePourNo(0, forme));
}

TEST(CompilateurLecteur, PerWordRecordsFollowTheAutomaton)
{
    nbk::ListeMotsTexte texte;
    std::string const source = "chat\t1 2\nchien\t3\nchats\nété\t70000 5 6\n";
    texte.Lis(source.data(), source.size());
    CompilateurAutomateAcycliqueMin c(texte.DonneMots());
    nbk::SerialiseurListeNombres s(texte);
    nbk::TamponMemoire tampon(64);
    c.FormeCompactay(tampon, &s);
    AutomateAcycliqueMin lecteur(&tampon, 0);
    nbk::DonneesIndexeesParNo donnees(&tampon, lecteur.DonneTailleTotal());
    ASSERT_EQ(donnees.DonneNombreInfo(), 4u);
    EXPECT_EQ(lecteur.DonneTailleTotal() + donnees.DonneTailleTotal(), tampon.Taille());
    for (std::u16string_view m : {u"chat", u"chien", u"chats", u"été"}) {
        ChaineN const mot(m);
        uint32_t nb = 0;
        auto t = donnees.PositionnePourNo(static_cast<int>(c.NoPourMot(mot)), nb);
        std::vector<uint64_t> lus;
        for (uint32_t k = 0; k < nb; ++k) {
            uint32_t v = 0;
            nbk::DonneesIndexeesParNo::ProchainInfo(*t, v);
            lus.push_back(v);
        }
        EXPECT_EQ(lus, texte.DonneesDe(mot)) << std::string(m.begin(), m.end());
    }
}
