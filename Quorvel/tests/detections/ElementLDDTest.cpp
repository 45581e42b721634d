// The detections list's base rows: visible children, truncation, flattening of
// a lone language group, orders, state aggregation, free search, membership and
// teardown.

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/ElementsStructureLDD.h"
#include "Quorvel/dictionaries/ObjetMonoplateforme.h"
#include "Quorvel/tests/soutien/TooltipEnregistreur.h"
#include "Quorvel/tests/detections/LignesEssai.h"

using essais_ldd::AffichageEssai;
using essais_ldd::LigneEssai;
using essais_ldd::ParentEssai;

namespace {

// Owns the leaves of a test; they detach themselves when deleted.
struct Feuilles {
    // The parent is handed bare pointers, so the rows live on the heap and keep their address when
    // the vector grows. Tests declare the parent before this holder, so the leaves are destroyed
    // while it is still alive.
    std::vector<std::unique_ptr<LigneEssai>> lignes;

    LigneEssai *Ajoute(ElementLDDParent &parent, int debut, UniChaine texte = {}, Affichage *affichage = nullptr)
    {
        lignes.push_back(std::make_unique<LigneEssai>(debut, debut + 1, std::move(texte), affichage));
        parent.AjouteEnfant(lignes.back().get());
        return lignes.back().get();
    }
};

// Reads the rows as displayed and reduces each to one number, so a whole list compares in one
// check. A null row gives -100 instead of being dereferenced; the leaves must start at 0 or more
// to stay distinct from both markers.
std::vector<int> DebutsAffiches(ElementLDDParent &parent)
{
    std::vector<int> debuts;
    int const nombre = parent.DonneNbEnfantsAffiches();
    for (int i = 0; i < nombre; ++i) {
        ElementLDD *ligne = parent.DonneEnfant(i, false);
        if (ligne == nullptr)
            debuts.push_back(-100);
        else if (ligne->EstTroncage())
            debuts.push_back(-1);
        else
            debuts.push_back(ligne->DonneDebutDansPhrase());
    }
    return debuts;
}

class CompteurObjets : public ObjetMonoplateforme {
public:
    explicit CompteurObjets(int &d) : detruits(d) {}
    ~CompteurObjets() override { ++detruits; }
    int &detruits;
};

class BulleEssai : public TooltipEnregistreur {
public:
    void Montre(ElementLDD *ligne)
    {
        // The link is set on both sides: the bubble knows its row, and the row knows the bubble to
        // tell when it is destroyed. Without the second half, element would keep pointing at a
        // dead row.
        element = ligne;
        ligne->MetsProprietaire(this);
    }
};

} // namespace

// Mode 0 shows the children alone. Mode 2 keeps the first five and a truncation row, except with
// six children: the row would hide a single one, so that child is shown in its place. Mode 1 shows
// all the children and, from six up, adds the row that folds them back.
TEST(ElementLDD, TroncageAutourDeLaLimite)
{
    struct Cas {
        char const *nom;
        int nbEnfants;
        int mode;
        std::vector<int> attendus; // starts shown, -1 for the truncation row
    };
    Cas const cas[] = {
        {"mode 0, 7 children", 7, 0, {0, 1, 2, 3, 4, 5, 6}},
        {"mode 2, 5 children", 5, 2, {0, 1, 2, 3, 4}},
        {"mode 2, 6 children: the last child takes the row", 6, 2, {0, 1, 2, 3, 4, 5}},
        {"mode 2, 7 children", 7, 2, {0, 1, 2, 3, 4, -1}},
        {"mode 1, 5 children", 5, 1, {0, 1, 2, 3, 4}},
        {"mode 1, 6 children", 6, 1, {0, 1, 2, 3, 4, 5, -1}},
        {"mode 1, 7 children", 7, 1, {0, 1, 2, 3, 4, 5, 6, -1}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ParentEssai parent;
        Feuilles feuilles;
        // The highest start goes in first, so the ascending lists expected above come from the
        // parent's sort and not from insertion order.
        for (int i = c.nbEnfants - 1; i >= 0; --i)
            feuilles.Ajoute(parent, i);
        parent.MetsModeTroncage(c.mode);
        EXPECT_EQ(DebutsAffiches(parent), c.attendus);
        // Raw access ignores truncation; outside the list answers null.
        EXPECT_EQ(parent.DonneEnfant(c.nbEnfants - 1, true)->DonneDebutDansPhrase(), c.nbEnfants - 1);
        EXPECT_EQ(parent.DonneEnfant(-1, false), nullptr);
        EXPECT_EQ(parent.DonneEnfant(std::numeric_limits<int>::max(), false), nullptr);
        EXPECT_EQ(parent.DonneEnfant(std::numeric_limits<int>::min(), true), nullptr);
        ElementLDD *troncage = parent.DonneTroncage();
        if (troncage != nullptr) {
            EXPECT_EQ(troncage->DonneParent(), &parent);
            EXPECT_EQ(troncage->DonneTypeLigne(), ElementLDD::kLigneTroncage);
            // Never a member, never counted.
            EXPECT_EQ(parent.DonneNbTotal(), c.nbEnfants);
        }
    }
}

TEST(ElementLDD, ModeDeTroncageHorsBornesRefuse)
{
    ParentEssai parent;
    for (int mode : {-1, 3, 1000, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(mode);
        parent.MetsModeTroncage(mode);
        EXPECT_EQ(parent.DonneModeTroncage(), ElementLDDParent::kSansTroncage);
    }
}

TEST(ElementLDD, TexteDuTroncageSelonLeMode)
{
    ParentEssai parent;
    Feuilles feuilles;
    for (int i = 0; i < 8; ++i)
        feuilles.Ajoute(parent, i);
    parent.MetsModeTroncage(ElementLDDParent::kTronque);
    // Five children and the truncation row make six. The row is therefore at index 5 and stands
    // for 8 - 5 = 3 hidden children, the number in its text.
    ASSERT_EQ(parent.DonneNbEnfantsAffiches(), 6);
    ElementLDD *troncage = parent.DonneEnfant(5, false);
    ASSERT_NE(troncage, nullptr);
    ASSERT_TRUE(troncage->EstTroncage());
    EXPECT_EQ(QString(troncage->DonneTexteSimple()), QStringLiteral("et 3 autres…"));
    parent.MetsModeTroncage(ElementLDDParent::kDeploye);
    // Expanded, the eight children take indexes 0 to 7 and the same row object moves to index 8.
    // Its text follows the parent's current mode, so the pointer taken earlier gives the other
    // wording.
    EXPECT_EQ(parent.DonneEnfant(8, false), troncage);
    EXPECT_EQ(QString(troncage->DonneTexteSimple()), QStringLiteral("Réduire à 5 résultats…"));
    ElementLDDTroncage seul;
    EXPECT_TRUE(seul.DonneTexteSimple().EstVide());
}

TEST(ElementLDD, GroupeDeLangueSeulEstAplatiPuisRevient)
{
    ElementLDDTitreDeSection section(nullptr, nullptr);
    ElementLDDRegroupementLangue francais(eLangue::Francais);
    ElementLDDRegroupementLangue anglais(eLangue::Anglais);
    anglais.MetsRangTri(3);
    section.AjouteEnfant(&francais);
    section.AjouteEnfant(&anglais);
    Feuilles feuilles;
    for (int i = 0; i < 7; ++i)
        feuilles.Ajoute(francais, 10 + i);
    francais.MetsModeTroncage(ElementLDDParent::kDeploye);

    // Only French has rows: its rows stand in its place, with its mode.
    EXPECT_EQ(section.DonneNbEnfants(), 7);
    EXPECT_TRUE(francais.EstAplati());
    EXPECT_FALSE(anglais.EstAplati());
    EXPECT_EQ(section.DonneModeTroncage(), ElementLDDParent::kDeploye);
    // The leaf was added to the French group but is displayed under the section.
    // DonneParentAffiche follows the display, so it answers the section while the group is
    // flattened.
    EXPECT_EQ(section.DonneEnfant(0, true)->DonneParentAffiche(), &section);
    EXPECT_EQ(section.DonneNbEnfantsAffiches(), 8);

    // The node's choice moves back to the group when the groups reappear.
    section.MetsModeTroncage(ElementLDDParent::kTronque);
    // One English row is enough to end the flattening: the section shows two groups again, and the
    // mode chosen on it meanwhile has passed to French, whose seven rows show as five plus the
    // truncation row.
    feuilles.Ajoute(anglais, 1);
    EXPECT_EQ(section.DonneNbEnfants(), 2);
    EXPECT_FALSE(francais.EstAplati());
    EXPECT_EQ(section.DonneEnfant(0, true), &francais);
    EXPECT_EQ(section.DonneEnfant(1, true), &anglais);
    EXPECT_EQ(francais.DonneModeTroncage(), ElementLDDParent::kTronque);
    EXPECT_EQ(francais.DonneNbEnfantsAffiches(), 6);
}

TEST(ElementLDD, RetablisTroncageRameneLesGroupesEnMode2)
{
    ParentEssai section;
    ElementLDDRegroupementLangue francais(eLangue::Francais);
    ElementLDDRegroupementLangue anglais(eLangue::Anglais);
    section.AjouteEnfant(&francais);
    section.AjouteEnfant(&anglais);
    // All three parents start expanded, and a single call on the top one must reset its groups as
    // well as itself, even though the groups are empty.
    francais.MetsModeTroncage(ElementLDDParent::kDeploye);
    anglais.MetsModeTroncage(ElementLDDParent::kDeploye);
    section.MetsModeTroncage(ElementLDDParent::kDeploye);
    section.RetablisTroncage();
    EXPECT_EQ(francais.DonneModeTroncage(), ElementLDDParent::kTronque);
    EXPECT_EQ(anglais.DonneModeTroncage(), ElementLDDParent::kTronque);
    EXPECT_EQ(section.DonneModeTroncage(), ElementLDDParent::kTronque);
    // A mode 0 stays 0.
    ParentEssai sans;
    sans.RetablisTroncage();
    EXPECT_EQ(sans.DonneModeTroncage(), ElementLDDParent::kSansTroncage);
}

// A visible child in state 0 wins, then one in state 1; failing both, the parent takes the state
// of its first visible child in text order. So 2, 0, 1 gives 0 and 2, 1, 2 gives 1, but 3, 2 gives
// 3 because the row at position 0 has it.
TEST(ElementLDD, EtatDUnParent)
{
    struct Cas {
        char const *nom;
        std::vector<int> etats;
        int attendu;
    };
    Cas const cas[] = {
        {"2, 1, 2 gives 1", {2, 1, 2}, 1},
        {"2 and 3 give 2", {2, 3}, 2},
        {"3 and 2 give 3 (the first in text order)", {3, 2}, 3},
        {"any 0 gives 0", {2, 0, 1}, 0},
        {"no visible child gives 0", {}, 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ParentEssai parent;
        Feuilles feuilles;
        for (size_t i = 0; i < c.etats.size(); ++i)
            feuilles.Ajoute(parent, static_cast<int>(i))->etat = c.etats[i];
        EXPECT_EQ(parent.DonneEtat(), c.attendu);
        EXPECT_EQ(parent.DonneNbATraiter(-1), static_cast<int>(std::count(c.etats.begin(), c.etats.end(), 0)));
    }
    // A hidden child does not count in the state, but counts in the sums.
    ParentEssai parent;
    Feuilles feuilles;
    feuilles.Ajoute(parent, 0)->etat = 2;
    // The hidden row keeps the state 0 it was created with. Counted in the state, it would make
    // the parent 0 instead of 2; in the sums it is the one row to treat out of two.
    LigneEssai *cachee = feuilles.Ajoute(parent, 1);
    cachee->visible = false;
    // The field visible is written directly, which tells no parent, so the list has to be marked
    // for a rebuild by hand.
    parent.Invalide();
    EXPECT_EQ(parent.DonneEtat(), 2);
    EXPECT_EQ(parent.DonneNbATraiter(-1), 1);
    EXPECT_EQ(parent.DonneNbTotal(), 2);
}

TEST(ElementLDD, RechercheLibre)
{
    // Locals are destroyed in reverse order: leaves first, then the parents, then the display and
    // the controller that the rows refer to. Keep the controller declared first.
    CtrlCorrecteur ctrl;
    AffichageEssai affichage(&ctrl);
    ParentEssai racine;
    ParentEssai groupe;
    racine.AjouteEnfant(&groupe);
    Feuilles feuilles;
    LigneEssai *chat = feuilles.Ajoute(racine, 0, UniChaine(u"Le Chat dort"), &affichage);
    LigneEssai *chien = feuilles.Ajoute(groupe, 5, UniChaine(u"un chien (noir)"), &affichage);
    LigneEssai *sans = feuilles.Ajoute(racine, 9, UniChaine(u"chat sans affichage"));

    struct Cas {
        char const *nom;
        std::u16string recherche;
        bool chatVisible;
        bool chienVisible;
    };
    // Folding works both ways: chat finds Chat, and CHIEN finds chien. Read as a pattern, c.at
    // would match Chat once folded, so the row staying hidden shows that the dot is compared as it
    // stands.
    Cas const cas[] = {
        {"empty text shows every row", u"", true, true},
        {"case folded", u"chat", true, false},
        {"group follows its member", u"CHIEN", false, true},
        {"regular-expression characters are plain text", u"(noir)", false, true},
        {"dot is not a wildcard", u"c.at", false, false},
        {"lone surrogate", u"\xD800", false, false},
        {"longer than the row's text", u"un chien (noir) et bien plus long encore", false, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ctrl.texteRecherche = UniChaine(c.recherche);
        // Writing texteRecherche tells no row, so the whole tree is marked: the nested group's
        // visibility depends on the search as much as the root's list does.
        racine.InvalideTout();
        EXPECT_EQ(chat->EstVisibleSelonRecherche(), c.chatVisible);
        EXPECT_EQ(chien->EstVisibleSelonRecherche(), c.chienVisible);
        // A row without controller always passes.
        EXPECT_TRUE(sans->EstVisibleSelonRecherche());
        EXPECT_EQ(racine.Contient(chien), c.chienVisible);
        EXPECT_EQ(groupe.EstVisible(), c.chienVisible);
        // The 1 is the row without display, shown whatever the search. The group counts as one
        // child when chien passes: empty text gives 3, CHIEN gives 2 and c.at gives 1.
        EXPECT_EQ(racine.DonneNbEnfants(), 1 + (c.chatVisible ? 1 : 0) + (c.chienVisible ? 1 : 0));
    }
    ctrl.texteRecherche = UniChaine();
}

TEST(ElementLDD, OrdreDansLeTexte)
{
    AffichageEssai document0(nullptr, 0);
    AffichageEssai document1(nullptr, 1);
    ParentEssai parent;
    Feuilles feuilles;
    // Inserted out of order; equal starts order by end; the document first.
    LigneEssai *d1 = feuilles.Ajoute(parent, 0, {}, &document1);
    LigneEssai *longue = feuilles.Ajoute(parent, 4, {}, &document0);
    longue->fin = 9;
    LigneEssai *courte = feuilles.Ajoute(parent, 4, {}, &document0);
    LigneEssai *premiere = feuilles.Ajoute(parent, 2, {}, &document0);
    ParentEssai vide;
    parent.AjouteEnfant(&vide);
    ASSERT_EQ(parent.DonneNbEnfants(), 4);
    // The order is 2 to 3, 4 to 5, 4 to 9, then d1, which starts at 0 but belongs to document 1.
    // The empty parent is a child too, but it is not visible and takes no place.
    EXPECT_EQ(parent.DonneEnfant(0, true), premiere);
    EXPECT_EQ(parent.DonneEnfant(1, true), courte);
    EXPECT_EQ(parent.DonneEnfant(2, true), longue);
    EXPECT_EQ(parent.DonneEnfant(3, true), d1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(parent.DonneEnfant(i, true)->DonneIndex(), i);
    // The first in text order among all children, visible or not.
    int debut = 0;
    int fin = 0;
    // The start is the 2 of premiere and not the 0 of d1: the bounds come from the first row in
    // order, not from the smallest number.
    parent.DonneBornesDansPhrase(debut, fin);
    EXPECT_EQ(debut, 2);
    // An empty parent has the largest bounds and sorts after every row.
    vide.DonneBornesDansPhrase(debut, fin);
    EXPECT_EQ(debut, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(fin, std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(d1->EstAvantDansTexte(vide));
    EXPECT_FALSE(vide.EstAvantDansTexte(*d1));
    // The index is a place in the visible list, so a child that is not shown there answers -1.
    EXPECT_EQ(vide.DonneIndex(), -1);
}

TEST(ElementLDD, OrdreStableAClesEgales)
{
    // The same tree built twice with rows allocated in another order: rows of
    // equal keys keep their creation order, whatever their addresses.
    auto construis = [](bool inverse) {
        std::vector<std::unique_ptr<LigneEssai>> reserve;
        for (int i = 0; i < 6; ++i)
            reserve.push_back(std::make_unique<LigneEssai>(3, 4, UniChaine(std::u16string(1, u'a' + i))));
        // Reversing changes the insertion order to f, e, d, c, b, a. The result must still be
        // abcdef, so the order of insertion cannot be what settles a tie.
        if (inverse)
            std::reverse(reserve.begin(), reserve.end());
        ParentEssai parent;
        for (auto &ligne : reserve)
            parent.AjouteEnfant(ligne.get());
        std::u16string ordre;
        for (int i = 0; i < parent.DonneNbEnfants(); ++i)
            ordre += parent.DonneEnfant(i, true)->DonneTexteSimple().Texte();
        return ordre;
    };
    EXPECT_EQ(construis(false), u"abcdef");
    EXPECT_EQ(construis(true), u"abcdef");
}

TEST(ElementLDD, AppartenanceEtRetrait)
{
    ParentEssai parent;
    ParentEssai autre;
    LigneEssai ligne(1, 2);
    parent.AjouteEnfant(&ligne);
    // Adding the row again, adding null and adding the parent to itself are ignored. A parent
    // inside itself would make a walk up or down the tree endless.
    parent.AjouteEnfant(&ligne);
    parent.AjouteEnfant(nullptr);
    parent.AjouteEnfant(&parent);
    EXPECT_EQ(parent.DonneNbOccurrences(), 1);
    EXPECT_EQ(ligne.DonneParent(), &parent);
    EXPECT_EQ(ligne.DonneRacine(), &parent);
    EXPECT_EQ(parent.DonneNbEnfants(), 1);

    // Moving to another parent leaves the first.
    autre.AjouteEnfant(&ligne);
    EXPECT_EQ(parent.DonneNbOccurrences(), 0);
    EXPECT_EQ(autre.DonneNbOccurrences(), 1);

    // Removing clears the parent and empties the visible list until the rebuild.
    autre.RetireEnfant(&ligne);
    EXPECT_EQ(ligne.DonneParent(), nullptr);
    EXPECT_EQ(ligne.DonneRacine(), nullptr);
    // Checked before the children are asked for again, since that call rebuilds the list and the
    // state in between would no longer be seen.
    EXPECT_FALSE(autre.EstVisible());
    EXPECT_TRUE(autre.EstAReconstruire());
    // Removing a row that is absent changes nothing.
    autre.RetireEnfant(&ligne);
    autre.RetireEnfant(nullptr);
    EXPECT_EQ(autre.DonneNbEnfants(), 0);
}

TEST(ElementLDD, RetraitPendantUneReconstruction)
{
    // A child deleted after being marked, before the rebuild: the rebuild never
    // sees it.
    ParentEssai parent;
    auto *ligne = new LigneEssai(1, 2);
    LigneEssai reste(3, 4);
    parent.AjouteEnfant(ligne);
    parent.AjouteEnfant(&reste);
    // This first read builds a visible list that holds both pointers, including the one about to
    // be freed.
    ASSERT_EQ(parent.DonneNbEnfants(), 2);
    parent.Invalide();
    // The destructor takes the row out of its parent. If it stayed a member, the rebuild made for
    // the next count would read freed memory.
    delete ligne;
    EXPECT_EQ(parent.DonneNbEnfants(), 1);
    EXPECT_EQ(parent.DonneEnfant(0, true), &reste);
    int debut = 0;
    int fin = 0;
    parent.DonneBornesDansPhrase(debut, fin);
    EXPECT_EQ(debut, 3);
}

TEST(ElementLDD, InvalidationEtChangements)
{
    ParentEssai racine;
    ElementLDDTitreDeSection section(nullptr, nullptr);
    racine.AjouteEnfant(&section);
    LigneEssai ligne(0, 1);
    section.AjouteEnfant(&ligne);
    ASSERT_EQ(racine.DonneNbEnfants(), 1);
    // Clears the marks left by building the tree, so that those seen below come from the calls
    // below. The casts give the list a single element type.
    for (ElementLDD *l : {static_cast<ElementLDD *>(&racine), static_cast<ElementLDD *>(&section),
                          static_cast<ElementLDD *>(&ligne)})
        l->ConsommeChangement();
    EXPECT_FALSE(ligne.AChange());

    // A change of state through InvalideSection marks the section and the
    // parents above it, not the other rows.
    section.InvalideSection();
    EXPECT_TRUE(section.EstAReconstruire());
    EXPECT_TRUE(racine.EstAReconstruire());
    // The first call answers the mark and clears it, so the second answers false: one change is
    // reported once.
    EXPECT_TRUE(section.ConsommeChangement());
    EXPECT_FALSE(section.ConsommeChangement());
    EXPECT_FALSE(ligne.AChange());

    racine.MarqueChangeDescendants();
    EXPECT_TRUE(ligne.AChange());
    racine.InvalideTout();
    EXPECT_TRUE(section.EstAReconstruire());
}

TEST(ElementLDD, PremiereSectionATraiterEtElementCouvrant)
{
    CtrlCorrecteur ctrl;
    ElementLDDRacine racine(&ctrl, nullptr);
    // Sections without prism are treated (the controller shows no such prism),
    // so they count nothing to treat.
    ElementLDDTitreDeSection section(&ctrl, nullptr);
    racine.AjouteEnfant(&section);
    Feuilles feuilles;
    // The row is in place at 4 to 5, but its section counts as treated: the section is not offered
    // as one to treat, and the search for a covering row passes over its leaves.
    LigneEssai *a = feuilles.Ajoute(section, 4);
    EXPECT_EQ(racine.DonnePremiereSectionATraiter(), nullptr);
    EXPECT_EQ(racine.TrouveElementCouvrant(4, 5), nullptr);

    // A plain parent below the root: its leaves are searched.
    ParentEssai groupe;
    racine.AjouteEnfant(&groupe);
    LigneEssai *b = feuilles.Ajoute(groupe, 8);
    // b spans 8 to 9, so it covers exactly that range. A range ending at 10 runs past it and finds
    // nothing, and a third argument of 2 also rules it out.
    EXPECT_EQ(racine.TrouveElementCouvrant(8, 9), b);
    EXPECT_EQ(racine.TrouveElementCouvrant(8, 10), nullptr);
    EXPECT_EQ(racine.TrouveElementCouvrant(8, 9, 2), nullptr);
    (void)a;
}

TEST(ElementLDD, DestructionEtDetruisEnfants)
{
    // A destroyed parent leaves its children alive and detached.
    LigneEssai survivante(0, 1);
    {
        ParentEssai parent;
        parent.AjouteEnfant(&survivante);
        parent.MetsModeTroncage(ElementLDDParent::kTronque);
    }
    EXPECT_EQ(survivante.DonneParent(), nullptr);

    // DetruisEnfants deletes the whole subtree (LeakSanitizer checks the rest).
    ParentEssai racine;
    // The rows below racine are made with new because DetruisEnfants deletes them; a local row in
    // this tree would be destroyed twice.
    auto *groupe = new ParentEssai;
    racine.AjouteEnfant(groupe);
    for (int i = 0; i < 7; ++i)
        groupe->AjouteEnfant(new LigneEssai(i, i + 1));
    groupe->MetsModeTroncage(ElementLDDParent::kTronque);
    // Seven rows in truncated mode put the truncation row at index 5. Reading it makes sure that
    // row exists when the teardown runs.
    ASSERT_NE(groupe->DonneEnfant(5, false), nullptr);
    racine.AjouteEnfant(new LigneEssai(9, 10));
    racine.DetruisEnfants();
    EXPECT_EQ(racine.DonneNbOccurrences(), 0);
    EXPECT_EQ(racine.DonneNbEnfants(), 0);

    // The bubble's back-link is cleared when its row goes.
    BulleEssai bulle;
    {
        // The row ends before the bubble, and its destructor reaches the bubble through the owner
        // set by Montre.
        LigneEssai montree(0, 1);
        bulle.Montre(&montree);
        EXPECT_EQ(bulle.DonneElement(), &montree);
    }
    EXPECT_EQ(bulle.DonneElement(), nullptr);
}

TEST(ElementLDD, ObjetMonoplateformeAppartientALaLigne)
{
    int detruits = 0;
    {
        LigneEssai ligne(0, 1);
        EXPECT_EQ(ligne.DonneObjetMonoplateforme(), nullptr);
        auto *premier = new CompteurObjets(detruits);
        ligne.MetsObjetMonoplateforme(premier);
        // The same pointer is given again on purpose: deleting the old object before storing the
        // new one would leave the row holding a destroyed object. The count has to stay 0.
        ligne.MetsObjetMonoplateforme(premier);
        EXPECT_EQ(detruits, 0);
        // A different object replaces the first, which is deleted at once and brings the count to
        // 1. The second goes with the row at the end of the block, which makes 2.
        ligne.MetsObjetMonoplateforme(new CompteurObjets(detruits));
        EXPECT_EQ(detruits, 1);
    }
    EXPECT_EQ(detruits, 2);
}

TEST(ElementLDD, AjouteIntervallesEtFeuilles)
{
    ParentEssai racine;
    ParentEssai groupe;
    racine.AjouteEnfant(&groupe);
    Feuilles feuilles;
    feuilles.Ajoute(racine, 5);
    feuilles.Ajoute(groupe, 1);
    feuilles.Ajoute(groupe, 5);
    std::set<std::pair<int, int>> intervalles;
    racine.AjouteIntervalles(intervalles);
    // Two rows at different depths cover 5 to 6, and the set keeps that interval once: two
    // intervals for three rows.
    EXPECT_EQ(intervalles, (std::set<std::pair<int, int>>{{1, 2}, {5, 6}}));
    std::vector<ElementLDD *> triees;
    racine.DonneDetectionsTriees(triees);
    ASSERT_EQ(triees.size(), 3u);
    EXPECT_EQ(triees[0]->DonneDebutDansPhrase(), 1);
    EXPECT_EQ(racine.CompteFeuilles(), 3);
    ParentEssai vide;
    // A parent without children counts as a leaf itself, hence 1 and not 0.
    EXPECT_EQ(vide.CompteFeuilles(), 1);
}
