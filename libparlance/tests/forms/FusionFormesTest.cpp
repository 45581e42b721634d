#include "libparlance/forms/FusionFormes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <QString>

#include "libparlance/forms/CompareInfoFormeDico.h"
#include "libparlance/forms/IndexRechercheAvancee.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/forms/FormeDicoEssai.h"

namespace {

using rdico::ListeFormesDico;
using ::testing::_;

std::string Texte(nbk::ChaineN const &c)
{
    return QString::fromStdU16String(std::u16string(c.Prete())).toStdString();
}

// What the merges did, in order: the texts of the merged forms joined by commas,
// with the maximum count each was placed with.
struct Journal {
    std::vector<std::string> fusions;
    std::vector<std::size_t> maximums;
};

// A merge that records itself and places its first form in the list.
class FusionEssai : public ResultatFusionFormes {
public:
    FusionEssai(Journal &journal, ListeFormesDico formes) : journal(journal), formes(std::move(formes)) {}
    void PlaceDansListePriorite(rdico::ListePrioriteFormes &liste, std::size_t maximum) override
    {
        std::string texte;
        for (auto const &f : formes)
            texte += (texte.empty() ? "" : ",") + Texte(f->Forme());
        journal.fusions.push_back(texte);
        journal.maximums.push_back(maximum);
        liste.AjouteBorne(formes[0], maximum);
    }

private:
    Journal &journal;
    ListeFormesDico formes;
};

// A form of a prefix search: its word, whether it suits the user's settings, and
// its merge, made only by the first form of the chosen list.
struct FormeFusion : FormeDicoEssai {
    unsigned int representant = 0;
    bool retenue = true;
    Journal *journal = nullptr;
    nbk::ChaineN const *motAttendu = nullptr;

    unsigned int NoMotRepresentant() const override { return representant; }
    bool PredicatFormeContexte(ContextePerso const &) const override { return retenue; }
    std::shared_ptr<ResultatFusionFormes> FusionneFormes(ListeFormesDico const &liste,
                                                         nbk::ChaineN const &mot) const override
    {
        EXPECT_EQ(liste[0].get(), this) << "the merge is asked of the chosen list's first form";
        if (motAttendu) {
            EXPECT_EQ(mot, *motAttendu);
        }
        return journal ? std::make_shared<FusionEssai>(*journal, liste) : nullptr;
    }
};

class IndexEssai : public IndexRechercheAvancee {
public:
    explicit IndexEssai(ContextePerso const &contexte) : IndexRechercheAvancee(contexte) {}
    MOCK_METHOD(bool, DonnePhonetiquesForme,
                (unsigned int, int, unsigned char const *, nbk::ChaineN const &, nbk::ListeC<PhonetiqueForme> &, bool,
                 bool),
                (override));
};

struct FormeCas {
    char16_t const *texte;
    unsigned int cle;
    bool retenue = true;
    bool censuree = false;
    std::vector<uint32_t> phonetiques = {};
};

struct CasFusion {
    char const *nom;
    std::vector<FormeCas> formes;
    char16_t const *mot;
    bool phonetique;
    bool censure;
    // The merges expected for each key, in order; the keys come in the table's order.
    std::map<unsigned int, std::vector<std::string>> attendu;
};

CasFusion const kCasFusion[] = {
    {"tableVide", {}, u"chat", false, false, {}},
    {"sansPhonetiqueUnGroupeParCle",
     {{u"chat", 1}, {u"chats", 1}, {u"Chat", 1}, {u"chien", 2}},
     u"ch",
     false,
     false,
     {{1, {"chat,chats,Chat"}}, {2, {"chien"}}}},
    {"clesDansLOrdreDeLaTable",
     {{u"a", 900}, {u"b", 4}, {u"c", 57}, {u"d", 1200}, {u"e", 33}, {u"f", 114}},
     u"x",
     false,
     false,
     {{900, {"a"}}, {4, {"b"}}, {57, {"c"}}, {1200, {"d"}}, {33, {"e"}}, {114, {"f"}}}},
    {"toutesCensurees",
     {{u"merde", 1, true, true}, {u"merdes", 1, false, true}, {u"mère", 2}},
     u"mer",
     false,
     true,
     {{2, {"mère"}}}},
    {"censureNonDemandee", {{u"merde", 1, true, true}}, u"mer", false, false, {{1, {"merde"}}}},
    {"phonetiqueSansEnregistrement", {{u"chat", 1}, {u"chats", 1}}, u"chat", true, false, {}},
    {"phonetiqueOrdreDesCles",
     {{u"a", 1, true, false, {12, 7}}, {u"b", 1, true, false, {12}}, {u"c", 1, true, false, {12, 7}},
      {u"d", 1, true, false, {}}, {u"e", 1, true, false, {2}}},
     u"x",
     true,
     false,
     // Text order of the keys: "12" < "12,7" < "2"; d has no record.
     {{1, {"b", "a,c", "e"}}}},
    {"autresSeulesAvecLeMot",
     {{u"coter", 1, true}, {u"Côte", 1, false}, {u"coté", 1, false}},
     u"cote",
     false,
     false,
     {{1, {"Côte,coté"}}}},
    {"retenuesAvecLeMotAussi", {{u"COTE", 1, true}, {u"côte", 1, false}}, u"cote", false, false, {{1, {"COTE"}}}},
    {"autresSansLeMot", {{u"coter", 1, true}, {u"coteau", 1, false}}, u"cote", false, false, {{1, {"coter"}}}},
    {"aucuneRetenueNiMot", {{u"chats", 1, false}, {u"chaton", 1, false}}, u"chat", false, false, {}},
    {"aucuneRetenueAvecMot", {{u"chats", 1, false}, {u"CHAT", 1, false}}, u"chat", false, false, {{1, {"chats,CHAT"}}}},
    // A censored spelling of the word does not make the others win.
    {"censureAvantLeChoix",
     {{u"chatte", 1, true}, {u"chat", 1, false, true}, {u"chats", 1, false}},
     u"chat",
     false,
     true,
     {{1, {"chatte"}}}},
    // The ligature and the typographic apostrophe are not ignored by the choice.
    {"ligatureNonIgnoree", {{u"oeil", 1, true}, {u"œil", 1, false}}, u"oeil", false, false, {{1, {"oeil"}}}},
    {"ligatureDansLesAutres", {{u"oei", 1, true}, {u"œil", 1, false}}, u"oeil", false, false, {{1, {"oei"}}}},
};

class FusionFormesCas : public ::testing::TestWithParam<CasFusion> {
protected:
    fixture::ContextePersoFake contexte;
};

TEST_P(FusionFormesCas, MergesAndPlaces)
{
    CasFusion const &c = GetParam();
    Journal journal;
    nbk::ChaineN const mot(c.mot);
    ::testing::NiceMock<IndexEssai> index(contexte);
    std::map<std::u16string, std::vector<uint32_t>> phonetiques;
    rdico::TableFormesCandidates table;
    for (FormeCas const &f : c.formes) {
        auto forme = std::make_shared<FormeFusion>();
        forme->texte = nbk::ChaineN(f.texte);
        forme->representant = f.cle;
        forme->retenue = f.retenue;
        forme->aCensurer = f.censuree;
        forme->journal = &journal;
        forme->motAttendu = &mot;
        table[f.cle].Ajoute(forme);
        phonetiques[f.texte] = f.phonetiques;
    }
    ON_CALL(index, DonnePhonetiquesForme(_, _, _, _, _, _, _))
        .WillByDefault([&](unsigned int, int, unsigned char const *, nbk::ChaineN const &forme,
                           nbk::ListeC<PhonetiqueForme> &liste, bool, bool) {
            for (uint32_t no : phonetiques[std::u16string(forme.Prete())])
                liste.Ajoute(PhonetiqueForme{no, {}, {}, {}});
            return true;
        });
    EXPECT_CALL(index, DonnePhonetiquesForme(_, _, _, _, _, _, _)).Times(c.phonetique ? int(c.formes.size()) : 0);

    std::vector<std::string> attendu;
    for (auto const &entree : table) {
        auto const it = c.attendu.find(entree.first);
        if (it != c.attendu.end())
            attendu.insert(attendu.end(), it->second.begin(), it->second.end());
    }
    rdico::ListePrioriteFormes liste(rdico::CompareInfoFormeDico(contexte, mot, {}, false));
    rdico::FusionneEtChoisiMeilleurDansListe(index, table, liste, mot, c.phonetique, 50, c.censure);
    EXPECT_EQ(journal.fusions, attendu);
    EXPECT_EQ(liste.Taille(), attendu.size());
    for (std::size_t m : journal.maximums)
        EXPECT_EQ(m, 50u);
}

INSTANTIATE_TEST_SUITE_P(FusionFormes, FusionFormesCas, ::testing::ValuesIn(kCasFusion),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(FusionFormesListe, MergesPlaceThemselvesUnderTheMaximum)
{
    fixture::ContextePersoFake contexte;
    IndexRechercheAvancee index(contexte);
    Journal journal;
    rdico::TableFormesCandidates table;
    unsigned int cle = 1;
    for (char16_t const *texte : {u"achat", u"chaton", u"chat", u"zébu", u"chats"}) {
        auto forme = std::make_shared<FormeFusion>();
        forme->texte = nbk::ChaineN(texte);
        forme->representant = cle;
        forme->journal = &journal;
        table[cle++].Ajoute(forme);
    }
    nbk::ChaineN const mot(u"chat");
    rdico::ListePrioriteFormes liste(rdico::CompareInfoFormeDico(contexte, mot, {}, false));
    // The base index gives no phonetics: phonetic grouping would place nothing.
    rdico::FusionneEtChoisiMeilleurDansListe(index, table, liste, mot, true, 2, false);
    EXPECT_TRUE(journal.fusions.empty());

    rdico::FusionneEtChoisiMeilleurDansListe(index, table, liste, mot, false, 2, false);
    EXPECT_EQ(journal.fusions.size(), 5u);
    EXPECT_EQ(journal.maximums, std::vector<std::size_t>(5, 2));
    nbk::ListeT<std::shared_ptr<rdico::InfoFormeDico>> meilleures = liste.VideDuMeilleurAuPire();
    ASSERT_EQ(meilleures.Taille(), 2u);
    EXPECT_EQ(Texte(meilleures[0]->Forme()), "chat");
}

TEST(FusionFormesListe, DictionaryWithoutMergePlacesNothing)
{
    fixture::ContextePersoFake contexte;
    IndexRechercheAvancee index(contexte);
    rdico::TableFormesCandidates table;
    auto forme = std::make_shared<FormeFusion>();
    forme->texte = nbk::ChaineN(u"chat");
    table[1].Ajoute(forme);
    nbk::ChaineN const mot(u"chat");
    rdico::ListePrioriteFormes liste(rdico::CompareInfoFormeDico(contexte, mot, {}, false));
    rdico::FusionneEtChoisiMeilleurDansListe(index, table, liste, mot, false, 5, false);
    EXPECT_TRUE(liste.EstVide());
}

TEST(FusionFormesRegroupe, AsksTheIndexWithTheFormsValues)
{
    fixture::ContextePersoFake contexte;
    IndexEssai index(contexte);
    static unsigned char const flexions[] = {3, 1, 0, 0, 0xFF, 0, 0, 0};
    struct FormeFlexions : FormeFusion {
        unsigned char const *DonneNosFlexions() const override { return flexions; }
    };
    auto forme = std::make_shared<FormeFlexions>();
    forme->texte = nbk::ChaineN(u"chantons");
    forme->representant = 77;
    forme->noCateg = 9;
    EXPECT_CALL(index, DonnePhonetiquesForme(77u, 9, flexions, nbk::ChaineN(u"chantons"), _, true, false))
        .WillOnce([](unsigned int, int, unsigned char const *, nbk::ChaineN const &,
                     nbk::ListeC<PhonetiqueForme> &liste, bool, bool) {
            liste.Ajoute(PhonetiqueForme{40, {}, {}, {}});
            liste.Ajoute(PhonetiqueForme{4000000000u, {}, {}, {}});
            return false; // the answer is not read: the records count
        });
    ListeFormesDico formes;
    formes.Ajoute(forme);
    nbk::ListeT<ListeFormesDico> const groupes = rdico::RegroupeFormes(index, true, formes);
    ASSERT_EQ(groupes.Taille(), 1u);
    ASSERT_EQ(groupes[0].Taille(), 1u);
    EXPECT_EQ(groupes[0][0], formes[0]);

    // Without phonetic grouping the index is not asked, and an empty list is one
    // empty group.
    EXPECT_CALL(index, DonnePhonetiquesForme(_, _, _, _, _, _, _)).Times(0);
    nbk::ListeT<ListeFormesDico> const vide = rdico::RegroupeFormes(index, false, ListeFormesDico());
    ASSERT_EQ(vide.Taille(), 1u);
    EXPECT_TRUE(vide[0].EstVide());
}

TEST(FusionFormesListeContientMot, AccentsAndCaseOnly)
{
    struct Cas {
        char const *nom;
        std::vector<char16_t const *> formes;
        char16_t const *mot;
        bool attendu;
    } const kCas[] = {
        {"listeVide", {}, u"ete", false},
        {"accentsEtCasse", {u"chat", u"ÉTÉ"}, u"ete", true},
        {"prefixeNeSuffitPas", {u"étés"}, u"ete", false},
        {"ligatureDistincte", {u"œuvre"}, u"oeuvre", false},
        {"apostropheTypographiqueDistincte", {u"l’eau"}, u"l'eau", false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        ListeFormesDico formes;
        for (char16_t const *t : c.formes)
            formes.Ajoute(FormeEssai(t));
        EXPECT_EQ(rdico::ListeContientMot(formes, nbk::ChaineN(c.mot)), c.attendu);
    }
}

} // namespace
