// Building the add-in menu: a recording host (a fake menu tree and the log of
// every host call) checks the walk for single entries and pop-ups at both
// levels, the positions, and that every holder made is released once.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "libappcore/connector/InfoMenuQuorvel.h"
#include "libappcore/tests/connector/SoutienConnecteur.h"
#include "libcorekit/strings/LanguesEtLocales.h"

namespace {

using soutien::Utf8;

// A menu configuration given as text (the version line and the entries), and a
// host whose menus are named lists of entries.
class HoteEnregistreur : public InfoMenuQuorvel {
public:
    struct Noeud {
        std::string nom;
        std::vector<std::string> entrees; // "position:libelle[code]" ("+" marks a pop-up)
    };
    struct Element {
        Noeud *sousMenu = nullptr;
    };
    struct Liste {
        Noeud *noeud = nullptr;
    };

    explicit HoteEnregistreur(std::vector<std::string> lignes, int positionSousMenu = 0)
        : mesLignes(std::move(lignes))
    {
        MetsPositionSousMenu(positionSousMenu);
        Initialise();
        MetsPositionSousMenu(positionSousMenu);
    }

    UniChaine DonneContenuFichier() override
    {
        std::string texte = "401\n";
        for (std::string const &l : mesLignes)
            texte += l + "/\n";
        return soutien::DeUtf8(texte);
    }

    Noeud hote{"hote", {}};
    std::vector<std::unique_ptr<Noeud>> sousMenus;
    std::vector<std::string> journal;
    std::set<void *> vivants;
    int liberations = 0;
    std::vector<bool> passes;

    // The tree as text: each menu and what it holds.
    std::string Arbre() const
    {
        std::string t = Texte(hote);
        for (auto const &n : sousMenus)
            t += " | " + Texte(*n);
        return t;
    }

protected:
    void Ajoute(void *liste, UniChaine const &libelle, UniChaine const &code, int position, void **element,
                bool popup, bool passe)
    {
        passes.push_back(passe);
        journal.push_back(std::string(popup ? "popup " : "entree ") + Utf8(code));
        auto *l = static_cast<Liste *>(liste);
        if (!l || !l->noeud) {
            journal.back() += " (liste sans menu)";
            return;
        }
        l->noeud->entrees.push_back(std::to_string(position) + ":" + Utf8(libelle) + "[" + Utf8(code) + "]" +
                                    (popup ? "+" : ""));
        if (popup && element && *element) {
            sousMenus.push_back(std::make_unique<Noeud>(Noeud{Utf8(code), {}}));
            static_cast<Element *>(*element)->sousMenu = sousMenus.back().get();
        }
    }
    void AjouteElementMenu(void *liste, UniChaine const &libelle, UniChaine const &, UniChaine const &code,
                           int position, void *, void *, void **element, bool passe) override
    {
        Ajoute(liste, libelle, code, position, element, false, passe);
    }
    void AjouteElementMenuPopup(void *liste, UniChaine const &libelle, UniChaine const &, UniChaine const &code,
                                int position, void *correspondant, void *, void **element, bool passe) override
    {
        if (code == UniChaine(u"Q0")) {
            EXPECT_EQ(reinterpret_cast<intptr_t>(correspondant), 100);
        }
        Ajoute(liste, libelle, code, position, element, true, passe);
    }
    void AjouteSeparateurDsMenu(void *liste, void *menu) override
    {
        EXPECT_EQ(menu, &hote);
        journal.push_back("separateur");
        if (auto *l = static_cast<Liste *>(liste); l && l->noeud)
            l->noeud->entrees.push_back("---");
    }
    void *CreeElementMenu() override
    {
        auto *e = new Element;
        vivants.insert(e);
        return e;
    }
    void *CreeListeElementsMenu() override
    {
        auto *l = new Liste;
        vivants.insert(l);
        return l;
    }
    void *DonneElementMenuCorrespondant(UniChaine const &) override { return nullptr; }
    void PretesListeElementMenu(void *menuOuElement, void **liste) override
    {
        auto *l = static_cast<Liste *>(*liste);
        if (menuOuElement == &hote)
            l->noeud = &hote;
        else
            l->noeud = static_cast<Element *>(menuOuElement)->sousMenu;
    }
    void TueListeElementsMenu(void *liste) override
    {
        journal.push_back("tueListe");
        Libere(liste);
        delete static_cast<Liste *>(liste);
    }
    void TueElementMenu(void *element) override
    {
        journal.push_back(element ? "tueElement" : "tueElement(null)");
        Libere(element);
        delete static_cast<Element *>(element);
    }

private:
    void Libere(void *p)
    {
        if (!p)
            return;
        EXPECT_EQ(vivants.erase(p), 1u) << "released twice or never made";
        ++liberations;
    }
    static std::string Texte(Noeud const &n)
    {
        std::string t = n.nom + ":";
        for (std::string const &e : n.entrees)
            t += " " + e;
        return t;
    }
    std::vector<std::string> mesLignes;
};

bool EnAnglais()
{
    return Traductions::DonneLanguePourApplicationCourante() == eLangue::Anglais;
}

// Entry lines in the French of the file (labels are only shown, so the tests
// write their own).
std::string L(int niveau, bool visible, char const *libelle, char const *parent, bool popup, char const *code)
{
    return std::to_string(niveau) + "/" + (visible ? "oui" : "non") + "/" + libelle + "/Quorvel - " + libelle + "/" +
           libelle + "/" + parent + "/" + (popup ? "oui" : "non") + "//" + code;
}

std::string Correcteur(int niveau)
{
    return L(niveau, true, EnAnglais() ? "Corrector" : "Correcteur", "", false, "C0");
}

TEST(ConstructionMenuQuorvel, ConfigurationParDefaut)
{
    HoteEnregistreur hote({});
    hote.AjouteElementsMenuQuorvel(&hote.hote, true, true);
    std::string const correcteur = EnAnglais() ? "Corrector" : "Correcteur";
    std::string const dicos = EnAnglais() ? "Dictionaries" : "Dictionnaires";
    EXPECT_EQ(hote.Arbre(), "hote: --- 0:Quorvel - " + correcteur + "[C0] 1:Quorvel - " + dicos +
                                "[D0] 2:Quorvel - Guides[G0]");
    EXPECT_TRUE(hote.vivants.empty());
    // E0, ED, EG, the corrector's holder; four lists.
    EXPECT_EQ(hote.liberations, 8);
    std::vector<std::string> const fin(hote.journal.end() - 7, hote.journal.end());
    EXPECT_EQ(fin, (std::vector<std::string>{"tueListe", "tueListe", "tueListe", "tueElement", "tueElement",
                                              "tueElement", "tueListe"}));
    for (bool p : hote.passes)
        EXPECT_TRUE(p);
}

TEST(ConstructionMenuQuorvel, SansRienAjouterToutEstLibere)
{
    // A plain InfoMenuQuorvel does nothing; a host with an empty configuration
    // still releases every holder, null ones included.
    InfoMenuQuorvel simple;
    simple.AjouteElementsMenuQuorvel(nullptr, true, false);
    HoteEnregistreur hote({Correcteur(1), L(1, true, "Dictionnaires", "", false, "D0")});
    hote.PreteElementsMenu().clear();
    hote.AjouteElementsMenuQuorvel(&hote.hote, true, false);
    EXPECT_EQ(hote.Arbre(), "hote: ---");
    EXPECT_TRUE(hote.vivants.empty());
    EXPECT_EQ(std::count(hote.journal.begin(), hote.journal.end(), "tueElement(null)"), 2);
}

struct CasConstruction {
    char const *nom;
    std::vector<std::string> lignes;
    bool popupsPermis;
    char const *arbre;
};

class ConstructionMenuQuorvelCas : public ::testing::TestWithParam<CasConstruction> {};

TEST_P(ConstructionMenuQuorvelCas, Arbre)
{
    CasConstruction const &c = GetParam();
    HoteEnregistreur hote(c.lignes, 10);
    hote.AjouteElementsMenuQuorvel(&hote.hote, c.popupsPermis, false);
    std::string arbre = hote.Arbre();
    // The corrector's label is the only translated one.
    std::string const correcteur = EnAnglais() ? "Corrector" : "Correcteur";
    for (size_t p; (p = arbre.find(correcteur)) != std::string::npos;)
        arbre.replace(p, correcteur.size(), "COR");
    EXPECT_EQ(arbre, c.arbre);
    EXPECT_TRUE(hote.vivants.empty());
}

// Lines whose corrector label is written per language at run time.
std::vector<std::string> AvecCorrecteur(int niveau, std::vector<std::string> suite)
{
    suite.insert(suite.begin(), Correcteur(niveau));
    return suite;
}

INSTANTIATE_TEST_SUITE_P(
    Cas, ConstructionMenuQuorvelCas,
    ::testing::Values(
        // The dictionaries pop-up in the host menu lists the visible level-2
        // dictionaries from the sub-menu position.
        CasConstruction{"popupDicosNiveau1",
                        AvecCorrecteur(1, {L(1, true, "Dicos", "", true, "D0"), L(1, true, "Guides", "", false, "G0"),
                                           L(2, true, "Syno", "Dictionnaires", false, "D2"),
                                           L(2, false, "Anto", "Dictionnaires", false, "D3"),
                                           L(2, true, "Rimes", "Dictionnaires", true, "D14")}),
                        false,
                        "hote: --- 0:Quorvel - COR[C0] 1:Quorvel - Dicos[D0]+ 2:Quorvel - Guides[G0] | D0: "
                        "10:Syno[D2] 11:Rimes[D14]"},
        // An ordinary entry marked as a pop-up opens only when pop-ups are
        // allowed.
        CasConstruction{"popupsPermis",
                        AvecCorrecteur(1, {L(1, true, "Dicos", "", true, "D0"), L(1, true, "Guides", "", false, "G0"),
                                           L(2, true, "Rimes", "Dictionnaires", true, "D14")}),
                        true,
                        "hote: --- 0:Quorvel - COR[C0] 1:Quorvel - Dicos[D0]+ 2:Quorvel - Guides[G0] | D0: "
                        "10:Rimes[D14]+ | D14:"},
        // "D0" plain, no product pop-up: visible dictionaries are not inserted.
        CasConstruction{"dicosSansPopup",
                        AvecCorrecteur(1, {L(1, true, "Dicos", "", false, "D0"), L(1, true, "Guides", "", false, "G0"),
                                           L(2, true, "Syno", "Dictionnaires", false, "D2")}),
                        true, "hote: --- 0:Quorvel - COR[C0] 1:Quorvel - Dicos[D0] 2:Quorvel - Guides[G0]"},
        // The product pop-up at the host position, the corrector first inside
        // it; the dictionaries entry (level 2) inside it too, the guides entry
        // (level 1) in the host menu with its host label; with no group
        // pop-up, the works go into the product pop-up.
        CasConstruction{"popupProduit",
                        AvecCorrecteur(2, {L(2, true, "Dicos", "", false, "D0"), L(1, true, "Guides", "", false, "G0"),
                                           L(2, true, "Ortho", "Guides", false, "G1"),
                                           L(3, true, "Syno", "Dictionnaires", false, "D2")}),
                        false,
                        "hote: --- 0:Quorvel[Q0]+ 1:Quorvel - Guides[G0] | Q0: 10:COR[C0] 11:Dicos[D0] 12:Ortho[G1] "
                        "13:Syno[D2]"},
        // Level-3 dictionaries in their pop-up inside the product pop-up.
        CasConstruction{"popupDicosDansProduit",
                        AvecCorrecteur(2, {L(2, true, "Dicos", "", true, "D0"), L(2, true, "Guides", "", false, "G0"),
                                           L(3, true, "Syno", "Dictionnaires", false, "D2"),
                                           L(3, true, "Cita", "Dictionnaires", false, "D8")}),
                        false,
                        "hote: --- 0:Quorvel[Q0]+ | Q0: 10:COR[C0] 11:Dicos[D0]+ 12:Guides[G0] | D0: 10:Syno[D2] "
                        "11:Cita[D8]"},
        // A visible level-2 entry without parent is not inserted; at level 1
        // it goes into the host menu. An entry met before its group's pop-up
        // does not go into it.
        CasConstruction{"niveauxEtOrdre",
                        AvecCorrecteur(1, {L(2, true, "Cita", "Dictionnaires", false, "D8"),
                                           L(1, true, "Dicos", "", true, "D0"), L(1, true, "Guides", "", false, "G0"),
                                           L(2, true, "Orphelin", "", false, "D5"),
                                           L(1, true, "Haut", "", false, "D6")}),
                        false,
                        "hote: --- 0:Quorvel - COR[C0] 1:Quorvel - Dicos[D0]+ 2:Quorvel - Guides[G0] 3:Quorvel - "
                        "Haut[D6] | D0:"},
        // The group entry twice: the first holder is released before the
        // second is made.
        CasConstruction{"groupeEnDouble",
                        AvecCorrecteur(1, {L(1, true, "Dicos", "", false, "D0"), L(1, true, "Guides", "", false, "G0"),
                                           L(1, true, "Encore", "", false, "D0")}),
                        false,
                        "hote: --- 0:Quorvel - COR[C0] 1:Quorvel - Dicos[D0] 2:Quorvel - Guides[G0] 3:Quorvel - "
                        "Encore[D0]"}),
    [](auto const &i) { return std::string(i.param.nom); });

} // namespace
