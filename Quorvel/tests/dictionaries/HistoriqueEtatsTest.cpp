// The shared history: recording, provisional pages, suspension, navigation at
// both ends, another work for the same word, and the saved index form.

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/dictionaries/CtrlEtats.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "libparlance/personal/ContextePersoImpl.h"

namespace {

// A page shown by a test window: the word it shows and its work.
class SourceEssai final : public SourceEtats {
public:
    ContextePerso const *DonneContextePerso() const override { return &perso; }
    ContextePerso *DonneContextePerso() override { return &perso; }
    EtatAbstrait *CreeEtatCourant() override
    {
        if (mot.EstVide())
            return nullptr;
        auto *const e = new EtatDefinitionsLocutions;
        e->TypeDictionnaire = type;
        e->ChaineCourante = mot;
        e->ChaineMot = mot;
        e->Defilement = defilement;
        return e;
    }
    void OublieEtatCourant(EtatAbstrait *) override { ++oublis; }

    ContextePersoImpl perso;
    UniChaine mot;
    int32_t type = 17;
    int32_t defilement = 0;
    int oublis = 0;
};

UniChaine Mot(int i) { return UniChaine(u"mot") + UniChaine::DepuisNombre(i, 10, 0, false, false); }

std::vector<UniChaine> Mots(std::deque<EtatAbstrait *> const &etats)
{
    std::vector<UniChaine> mots;
    for (EtatAbstrait const *e : etats)
        mots.push_back(e->ChaineCourante);
    return mots;
}

// Shows each word in turn, recording as the window does on every page.
void Parcours(CtrlEtats &h, SourceEssai &s, std::initializer_list<char16_t const *> mots)
{
    for (char16_t const *m : mots) {
        s.mot = m;
        h.MemoriseEtatCourant();
    }
}

} // namespace

TEST(HistoriqueEtats, EnregistrementEtPageProvisoire)
{
    SourceEssai s;
    CtrlEtats h(&s);
    s.mot = u"maison";
    h.MemoriseEtatCourant();
    s.defilement = 50;
    // Still the page being shown: its provisional entry is replaced.
    h.MemoriseEtatCourant();
    ASSERT_EQ(h.DonneHistorique().size(), 1u);
    EXPECT_EQ(h.DonneHistorique()[0]->Defilement, 50);
    EXPECT_EQ(h.DonneRecents().size(), 1u);
    // The page shown changes without a look-up: still the one provisional entry.
    Parcours(h, s, {u"house"});
    EXPECT_EQ(Mots(h.DonneHistorique()), (std::vector<UniChaine>{u"house"}));
    EXPECT_EQ(Mots(h.DonneRecents()), (std::vector<UniChaine>{u"house"}));
    // Look-ups add their pages, the first in place of the provisional entry; a
    // page seen twice is held once in the recents, at the back.
    for (char16_t const *m : {u"maison", u"house"}) {
        s.mot = m;
        h.AjouteEtatCourant();
    }
    EXPECT_EQ(Mots(h.DonneRecents()), (std::vector<UniChaine>{u"maison", u"house"}));
    EXPECT_EQ(Mots(h.DonneHistorique()), (std::vector<UniChaine>{u"maison", u"house"}));
    EXPECT_EQ(h.DonnePosition(), 1u);
    // Recording the same page again once it is no longer provisional adds nothing.
    h.MemoriseEtatCourant();
    EXPECT_EQ(h.DonneHistorique().size(), 2u);
    EXPECT_FALSE(h.DonneHistorique().back()->EstCourant());
}

TEST(HistoriqueEtats, TrentePagesAuPlus)
{
    SourceEssai s;
    CtrlEtats h(&s);
    for (int i = 0; i < 31; ++i) {
        s.mot = Mot(i);
        h.AjouteEtatCourant();
    }
    ASSERT_EQ(h.DonneHistorique().size(), 30u);
    EXPECT_EQ(h.DonneHistorique().front()->ChaineCourante, Mot(1));
    EXPECT_EQ(h.DonnePosition(), 29u);
}

TEST(HistoriqueEtats, NavigationAuxDeuxBouts)
{
    SourceEssai s;
    CtrlEtats h(&s);
    s.mot = u"a";
    h.AjouteEtatCourant();
    s.mot = u"b";
    h.AjouteEtatCourant();
    s.mot = u"c";
    h.AjouteEtatCourant();
    // The pages shown are those reached.
    EtatAbstrait *e = h.Navigue(-1, true);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ChaineCourante, UniChaine(u"b"));
    s.mot = u"b";
    EXPECT_EQ(h.Navigue(-1, true)->ChaineCourante, UniChaine(u"a"));
    s.mot = u"a";
    EXPECT_EQ(h.Navigue(-1, true), nullptr);
    EXPECT_EQ(h.DonnePosition(), 0u);
    EXPECT_EQ(h.Navigue(3, false), nullptr);
    EXPECT_EQ(h.Navigue(2, false)->ChaineCourante, UniChaine(u"c"));
    s.mot = u"c";
    EXPECT_EQ(h.Navigue(1, true), nullptr);
    EXPECT_EQ(h.DonnePosition(), 2u);

    int32_t courant = -1;
    std::vector<UniChaine> const titres = h.DonneTitres(courant);
    EXPECT_EQ(titres, (std::vector<UniChaine>{u"a", u"b", u"c"}));
    EXPECT_EQ(courant, 2);
}

TEST(HistoriqueEtats, RetourPuisNouvellePage)
{
    SourceEssai s;
    CtrlEtats h(&s);
    for (char16_t const *m : {u"a", u"b", u"c"}) {
        s.mot = m;
        h.AjouteEtatCourant();
    }
    h.Navigue(-2, true);
    // A new page shown at the position takes its place; the newer pages stay.
    s.mot = u"d";
    h.MemoriseEtatCourant();
    EXPECT_EQ(Mots(h.DonneHistorique()), (std::vector<UniChaine>{u"d", u"b", u"c"}));
    EXPECT_EQ(h.Navigue(1, true)->ChaineCourante, UniChaine(u"b"));
    // Appending after going back cuts the pages after the position.
    s.mot = u"b";
    h.Navigue(-1, true);
    s.mot = u"e";
    h.AjouteEtatCourant();
    EXPECT_EQ(Mots(h.DonneHistorique()).back(), UniChaine(u"e"));
    EXPECT_EQ(h.DonnePosition() + 1, h.DonneHistorique().size());
}

TEST(HistoriqueEtats, SuspensionEtReprise)
{
    SourceEssai s;
    CtrlEtats h(&s);
    s.mot = u"a";
    h.MemoriseEtatCourant();
    EXPECT_FALSE(h.MetsEnregistrement(false));
    // While suspended, the snapshot stands for the page.
    s.mot = u"b";
    h.MemoriseEtatCourant();
    EXPECT_EQ(Mots(h.DonneHistorique()), (std::vector<UniChaine>{u"a"}));
    EXPECT_TRUE(h.MetsEnregistrement(true));
    h.MemoriseEtatCourant();
    EXPECT_EQ(Mots(h.DonneHistorique()), (std::vector<UniChaine>{u"a", u"b"}));
    // Resuming on the same page adds nothing.
    EXPECT_FALSE(h.MetsEnregistrement(false));
    EXPECT_FALSE(h.MetsEnregistrement(true));
    EXPECT_FALSE(h.MetsEnregistrement(true));
    CtrlEtats sansSource;
    EXPECT_FALSE(sansSource.MetsEnregistrement(false));
    sansSource.MemoriseEtatCourant();
    EXPECT_TRUE(sansSource.DonneHistorique().empty());
}

TEST(HistoriqueEtats, AutreOuvragePourLeMemeMot)
{
    SourceEssai s;
    CtrlEtats h(&s);
    s.mot = u"maison";
    s.type = 2;
    h.AjouteEtatCourant();
    s.type = 17;
    h.AjouteEtatCourant();
    h.MemoriseEtatCourant();
    EtatAbstrait const *const synonymes = h.DonneEtatPourOuvrage(2);
    ASSERT_NE(synonymes, nullptr);
    EXPECT_EQ(synonymes->TypeDictionnaire, 2);
    EXPECT_EQ(h.DonneEtatPourOuvrage(6), nullptr);
    s.mot = u"house";
    EXPECT_EQ(h.DonneEtatPourOuvrage(2), nullptr);
}

TEST(HistoriqueEtats, FormeSauvegardeeDansLesDeuxSens)
{
    SourceEssai s;
    CtrlEtats h(&s);
    for (char16_t const *m : {u"a", u"b", u"c", u"d", u"e"}) {
        s.mot = m;
        h.AjouteEtatCourant();
    }
    s.mot = u"e";
    h.Navigue(2, false);
    std::vector<int32_t> const index = h.DonneIndexHistorique();
    EXPECT_EQ(index, (std::vector<int32_t>{0, 1, 2, -3, -4}));

    CtrlEtats relu(&s);
    for (EtatAbstrait *e : h.DonneRecents()) {
        e->Retiens();
        relu.AjouteAuxRecents(e);
    }
    relu.RetablisHistorique(index);
    EXPECT_EQ(Mots(relu.DonneHistorique()), Mots(h.DonneHistorique()));
    EXPECT_EQ(relu.DonnePosition(), 2u);

    CtrlEtats zero(&s);
    for (EtatAbstrait *e : h.DonneRecents()) {
        e->Retiens();
        zero.AjouteAuxRecents(e);
    }
    zero.RetablisHistorique({1, INT32_MIN, 99, -99, INT32_MAX, 2, 2});
    EXPECT_EQ(Mots(zero.DonneHistorique()), (std::vector<UniChaine>{u"b", u"a", u"c", u"c"}));
    EXPECT_EQ(zero.DonnePosition(), 2u);
    // Index 0 after the position is written as the smallest integer.
    CtrlEtats inverse(&s);
    for (EtatAbstrait *e : h.DonneRecents()) {
        e->Retiens();
        inverse.AjouteAuxRecents(e);
    }
    inverse.RetablisHistorique({1, INT32_MIN});
    EXPECT_EQ(inverse.DonnePosition(), 0u);
    EXPECT_EQ(inverse.DonneIndexHistorique(), (std::vector<int32_t>{1, INT32_MIN}));
    CtrlEtats vide(&s);
    vide.RetablisHistorique({5, -1});
    EXPECT_TRUE(vide.DonneHistorique().empty());
    EXPECT_EQ(vide.DonnePosition(), 0u);
}

TEST(HistoriqueEtats, HistoriquesDeLApplication)
{
    AppliEnregistreuse appli;
    std::shared_ptr<CtrlEtats> const dictionnaires = appli.DonneCtrlBibliotheque(0, nullptr);
    ASSERT_NE(dictionnaires, nullptr);
    EXPECT_EQ(appli.DonneCtrlBibliotheque(0, nullptr), dictionnaires);
    EXPECT_NE(appli.DonneCtrlBibliotheque(1, nullptr), dictionnaires);
    EXPECT_EQ(appli.DonneCtrlBibliotheque(2, nullptr), nullptr);
    EXPECT_EQ(appli.DonneCtrlBibliotheque(-1, nullptr), nullptr);

    SourceEssai s;
    appli.DonneCtrlBibliotheque(0, &s);
    EXPECT_EQ(dictionnaires->DonneSource(), &s);
    for (char16_t const *m : {u"maison", u"house", u"l'eau"}) {
        s.mot = m;
        dictionnaires->AjouteEtatCourant();
    }
    dictionnaires->Navigue(-1, true);
    s.mot = u"house";
    std::vector<UniChaine> xml = DonneXmlEtatsRecents();
    std::vector<int32_t> const index = DonneIndexHistoriqueDictionnaires();
    ASSERT_EQ(xml.size(), 3u);
    // The page reached was recorded again, so it is the newest recent.
    EXPECT_EQ(index, (std::vector<int32_t>{0, 2, -1}));

    // A saved file with damaged texts among the good ones.
    dictionnaires->Vide();
    xml.insert(xml.begin() + 1, UniChaine(u"<EtatAbstrait><TypeDictionnaire>7"));
    xml.push_back(UniChaine());
    ChargeEtatsRecents(s.perso, xml);
    RetablisHistoriqueDictionnaires(index);
    EXPECT_EQ(Mots(dictionnaires->DonneHistorique()), (std::vector<UniChaine>{u"maison", u"house", u"l'eau"}));
    EXPECT_EQ(dictionnaires->DonnePosition(), 1u);

    // No dictionaries window yet: logged, and the modules window shows.
    appli.ViderJournal();
    appli.AfficheEtatDictionnaires(dictionnaires->DonneHistorique()[0], false);
    EXPECT_EQ(appli.Journal(),
              (QStringList{QStringLiteral("AfficheEtatDictionnaires \"maison\" 17 0"),
                           QStringLiteral("DonneFenModule 2 1"), QStringLiteral("MontreFenModulesAuLieuDe 2")}))
        << appli.Journal().join(u'\n').toStdString();
    dictionnaires->OublieSource(&s);
    EXPECT_EQ(dictionnaires->DonneSource(), nullptr);
}

// Removing a page from the recents waits for whoever holds the history's
// mutex (the favourites window reads the recents under it), and the last
// page's removal is told to the window outside the mutex.
TEST(HistoriqueEtats, RetirerDesRecentsSousLeVerrou)
{
    SourceEssai s;
    CtrlEtats h(&s);
    for (char16_t const *m : {u"un", u"deux", u"trois"}) {
        s.mot = m;
        h.AjouteEtatCourant();
    }
    ASSERT_EQ(h.DonneRecents().size(), 3u);
    EtatAbstrait *const premier = h.DonneRecents().front();
    premier->Retiens();
    std::atomic<bool> fini{false};
    h.DonneMutex().Verrouille();
    std::thread retrait([&] {
        EXPECT_TRUE(h.RetireDesRecents(premier, true));
        fini = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fini) << "the recents changed under another reader's lock";
    EXPECT_EQ(h.DonneRecents().size(), 3u);
    h.DonneMutex().Deverrouille();
    retrait.join();
    EXPECT_TRUE(fini);
    EXPECT_EQ(Mots(h.DonneRecents()), (std::vector<UniChaine>{UniChaine(u"deux"), UniChaine(u"trois")}));
    premier->Libere();
    // The last page: the window hears of it, and may read the history back
    // then without a deadlock.
    int const avant = s.oublis;
    EXPECT_TRUE(h.RetireDesRecents(h.DonneRecents().back(), false));
    EXPECT_EQ(s.oublis, avant + 1);
    EXPECT_FALSE(h.RetireDesRecents(nullptr, false));
}
