// The dictionary-search manager: selection by language and kind, activation,
// look-up by identifier, the searches it runs for its callers, and its lock
// shared by iterators and readers on several threads.

#include "libparlance/prisms/GestionnaireRechercheDico.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/tests/fixture/RechercheDicoFixture.h"

namespace {

using nbk::ChaineN;
using rdico::GestionnaireRechercheDico;
using Options = rdico::InterfaceRechercheDico::TableOptions;

// A dictionary that only says who it is and records the options of its searches.
class DicoNomme : public rdico::InterfaceRechercheDico {
public:
    DicoNomme(char16_t const *ident_, uint32_t masque_, bool merlace_)
        : ident(ident_), masque(masque_), merlace(merlace_)
    {
    }
    ChaineN DonneIdentDico() const override { return ident; }
    uint32_t DonneMasqueLangues() const override { return masque; }
    bool EstDicoMerlace() const override { return merlace; }
    void DonneMots(ChaineN const &, Options const &options, rdico::ListeInfoFormes &,
                   rdico::DelegueInterruptionRecherche *) override
    {
        bitsVus.push_back(options.ValeurPour(rdico::BitsLanguesActives));
    }
    void DonneMotPourNos(nbk::ListeT<unsigned int> const &, nbk::ListeT<rdico::ListeInfoFormes> &,
                         rdico::InterfaceRechercheDicoStructure *, rdico::DelegueInterruptionRecherche *) override
    {
    }
    void DonneMotsCommencant(ChaineN const &, Options const &, rdico::ListeInfoFormes &,
                             rdico::DelegueInterruptionRecherche *) override
    {
    }
    void DonneMotsAvecJoker(ChaineN const &, Options const &, rdico::ListeInfoFormes &,
                            rdico::DelegueInterruptionRecherche *) override
    {
    }
    void DonneMotsAnagrammes(ChaineN const &, Options const &, rdico::ListeInfoFormes &,
                             rdico::DelegueInterruptionRecherche *) override
    {
    }
    IndexRechercheAvancee *PrendsIndexRechercheAvancee() override { return nullptr; }
    void RelacheIndexRechercheAvancee(IndexRechercheAvancee *) override {}

    ChaineN ident;
    uint32_t masque;
    bool merlace;
    std::vector<uint64_t> bitsVus;
};

std::u16string Idents(std::vector<rdico::InterfaceRechercheDico *> const &recherches)
{
    std::u16string r;
    for (auto *d : recherches) {
        if (!r.empty())
            r += u',';
        r += std::u16string(d->DonneIdentDico().Prete());
    }
    return r;
}

std::vector<rdico::InterfaceRechercheDico *> Parcours(GestionnaireRechercheDico const &g, uint32_t masque,
                                                      unsigned filtre)
{
    std::vector<rdico::InterfaceRechercheDico *> r;
    auto it = g.IterRechercheDicos(masque, filtre);
    EXPECT_EQ(it.Objet(), nullptr);
    while (it.Prochain())
        r.push_back(it.Objet());
    EXPECT_EQ(it.Objet(), nullptr);
    EXPECT_FALSE(it.Prochain());
    return r;
}

class GestionnaireRechercheDicoSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        gestionnaire.Ajoute(fr);
        gestionnaire.Ajoute(en);
        gestionnaire.Ajoute(perso, true);
        gestionnaire.Ajoute(glossaire, false, true);
        gestionnaire.Ajoute(inactif);
        gestionnaire.MetsActif(ChaineN(u"INACTIF"), false);
    }

    std::shared_ptr<DicoNomme> fr = std::make_shared<DicoNomme>(u"FR", 2, true);
    std::shared_ptr<DicoNomme> en = std::make_shared<DicoNomme>(u"EN", 4, true);
    std::shared_ptr<DicoNomme> perso = std::make_shared<DicoNomme>(u"PERSO", 6, false);
    std::shared_ptr<DicoNomme> glossaire = std::make_shared<DicoNomme>(u"GLOSS", 2, false);
    std::shared_ptr<DicoNomme> inactif = std::make_shared<DicoNomme>(u"INACTIF", 6, true);
    GestionnaireRechercheDico gestionnaire;
};

TEST_F(GestionnaireRechercheDicoSelection, ByMaskAndFilter)
{
    struct Cas {
        uint32_t masque;
        unsigned filtre;
        std::u16string iteration; // IterRechercheDicos
        std::u16string liste;     // RecherchesDicos
    } const kCas[] = {
        {6, 0, u"FR,EN,PERSO,GLOSS", u"FR,EN,PERSO,GLOSS"},
        {2, 0, u"FR,PERSO,GLOSS", u"FR,PERSO,GLOSS"},
        {4, 0, u"EN,PERSO", u"EN,PERSO"},
        {6, 2, u"FR,EN", u"FR,EN"},
        {6, 1, u"PERSO,GLOSS", u"PERSO,GLOSS"},
        {4, 1, u"PERSO", u"PERSO"},
        {6, 3, u"FR,EN,PERSO,GLOSS", u"PERSO"},
        {8, 0, u"", u""},
        {0, 0, u"", u""},
        {6, 9, u"", u""},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(testing::Message() << "masque " << c.masque << " filtre " << c.filtre);
        EXPECT_EQ(Idents(Parcours(gestionnaire, c.masque, c.filtre)), c.iteration);
        auto const liste = gestionnaire.RecherchesDicos(c.masque, c.filtre);
        std::vector<rdico::InterfaceRechercheDico *> v;
        for (std::size_t i = 0; i < liste.Taille(); ++i)
            v.push_back(liste[i]);
        EXPECT_EQ(Idents(v), c.liste);
    }
}

TEST_F(GestionnaireRechercheDicoSelection, IdentifiersActivationAndReplacement)
{
    EXPECT_EQ(gestionnaire.ProxyRechercheDicoIdent(ChaineN(u"EN")), en.get());
    EXPECT_EQ(gestionnaire.ProxyRechercheDicoIdent(ChaineN(u"INACTIF")), nullptr);
    EXPECT_EQ(gestionnaire.ProxyRechercheDicoIdent(ChaineN(u"ABSENT")), nullptr);
    EXPECT_TRUE(gestionnaire.EstActif(ChaineN(u"FR")));
    EXPECT_FALSE(gestionnaire.EstActif(ChaineN(u"INACTIF")));
    EXPECT_FALSE(gestionnaire.EstActif(ChaineN(u"ABSENT")));
    EXPECT_TRUE(gestionnaire.EstGlossaire(ChaineN(u"GLOSS")));
    EXPECT_FALSE(gestionnaire.EstGlossaire(ChaineN(u"FR")));
    EXPECT_FALSE(gestionnaire.MetsActif(ChaineN(u"ABSENT"), true));

    // The same identifier again replaces the search in its place.
    auto const autreFr = std::make_shared<DicoNomme>(u"FR", 2, true);
    gestionnaire.Ajoute(autreFr);
    EXPECT_EQ(Idents(Parcours(gestionnaire, 6, 0)), u"FR,EN,PERSO,GLOSS");
    EXPECT_EQ(gestionnaire.ProxyRechercheDicoIdent(ChaineN(u"FR")), autreFr.get());
    gestionnaire.Ajoute(nullptr);
    EXPECT_TRUE(gestionnaire.Retire(ChaineN(u"PERSO")));
    EXPECT_FALSE(gestionnaire.Retire(ChaineN(u"PERSO")));
    EXPECT_EQ(Idents(Parcours(gestionnaire, 6, 0)), u"FR,EN,GLOSS");
    EXPECT_TRUE(gestionnaire.MetsActif(ChaineN(u"INACTIF"), true));
    EXPECT_EQ(Idents(Parcours(gestionnaire, 6, 2)), u"FR,EN,INACTIF");
}

TEST_F(GestionnaireRechercheDicoSelection, ChercheSetsTheLanguageBit)
{
    Options options;
    options[rdico::BitsLanguesActives] = 6;
    rdico::ListeInfoFormes trouvees;
    gestionnaire.Cherche(ChaineN(u"chien"), options, trouvees, eLangue::Anglais);
    EXPECT_TRUE(fr->bitsVus.empty());
    EXPECT_EQ(en->bitsVus, std::vector<uint64_t>{4});
    EXPECT_EQ(perso->bitsVus, std::vector<uint64_t>{4});
    EXPECT_TRUE(glossaire->bitsVus.empty());
    EXPECT_TRUE(inactif->bitsVus.empty());
    // The caller's table is left as it was.
    EXPECT_EQ(options[rdico::BitsLanguesActives], 6u);
}

// Readers on several threads, a writer waiting for the iterators to end.
TEST_F(GestionnaireRechercheDicoSelection, ReadersAndAWriterOnSeveralThreads)
{
    std::atomic<int> fautes{0};
    std::vector<std::thread> lecteurs;
    for (int t = 0; t < 4; ++t)
        lecteurs.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                auto const vus = Parcours(gestionnaire, 2, 2);
                if (vus.empty() || vus.front() == nullptr)
                    ++fautes;
                if (gestionnaire.ProxyRechercheDicoIdent(ChaineN(u"EN")) == nullptr)
                    ++fautes;
            }
        });
    std::thread ecrivain([&] {
        for (int i = 0; i < 100; ++i) {
            gestionnaire.Ajoute(std::make_shared<DicoNomme>(u"AUTRE", 2, false));
            gestionnaire.Retire(ChaineN(u"AUTRE"));
        }
    });
    for (auto &l : lecteurs)
        l.join();
    ecrivain.join();
    EXPECT_EQ(fautes.load(), 0);
}

// The forms of a word number in a real dictionary.
TEST(GestionnaireRechercheDicoFormes, FormForAWordNumber)
{
    GestionnaireRechercheDico gestionnaire;
    auto const fr = std::make_shared<fixture::RechercheDicoFixture>(
        UniChemin(std::string(PARLANCE_LEXIQUES_FIXTURE) + "/lexique.fr.qlx", UniChaine::kCodageUTF8),
        eLangue::Francais);
    gestionnaire.Ajoute(fr);
    Options exact;
    rdico::ListeInfoFormes suis;
    fr->DonneMots(ChaineN(u"suis"), exact, suis, nullptr);
    ASSERT_EQ(suis.Taille(), 3u);
    int const no = static_cast<int>(suis[0]->DonneNoMot());
    ASSERT_NE(no, 0);
    auto const categVerbe = static_cast<int>(lexique::Categorie::Verbe);
    auto const categAux = static_cast<int>(lexique::Categorie::Auxiliaire);

    struct Cas {
        char const *nom;
        int no;
        char16_t const *ident;
        char16_t const *texte;
        int condition;
        uint16_t flexion;
        bool trouve;
        int categ; // of the form found
    } const kCas[] = {
        {"texte donné", no, u"FR", u"suis", -1, 0, true, -2},
        {"texte vide", no, u"FR", u"", -1, 0, true, -2},
        {"texte en capitales", no, u"FR", u"SUIS", -1, 0, true, -2},
        {"condition verbe", no, u"FR", u"suis", categVerbe, 0, true, categVerbe},
        {"condition auxiliaire", no, u"FR", u"", categAux, 0, true, categAux},
        {"condition absente", no, u"FR", u"suis", static_cast<int>(lexique::Categorie::Nom), 0, false, 0},
        {"flexion 2e personne (bit 18)", no, u"FR", u"suis", -1, 19, true, categVerbe},
        {"flexion absente : la première forme", no, u"FR", u"suis", -1, 22, true, -2},
        {"numéro 0", 0, u"FR", u"suis", -1, 0, false, 0},
        {"autre dictionnaire", no, u"EN", u"suis", -1, 0, false, 0},
        {"numéro d'un autre mot", no, u"FR", u"chien", -1, 0, false, 0},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        auto const f = gestionnaire.DonneInfoFormePourNoMotIdentDico(c.no, ChaineN(c.ident), UniChaine(c.texte),
                                                                     c.condition, c.flexion);
        ASSERT_EQ(static_cast<bool>(f), c.trouve);
        if (!f)
            continue;
        EXPECT_EQ(f->DonneChaine(), ChaineN(u"suis"));
        EXPECT_EQ(f->DonneNoMot(), static_cast<unsigned>(no));
        if (c.categ != -2) {
            EXPECT_EQ(static_cast<int>(f->DonneNoCateg()), c.categ);
        }
    }
    gestionnaire.MetsActif(ChaineN(u"FR"), false);
    EXPECT_FALSE(gestionnaire.DonneInfoFormePourNoMotIdentDico(no, ChaineN(u"FR"), UniChaine(u"suis"), -1, 0));
}

} // namespace
