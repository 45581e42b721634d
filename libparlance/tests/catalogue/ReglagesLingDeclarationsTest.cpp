// The shared linguistic settings catalogue as its constructor builds it: every
// row of the declaration table gives exactly its node, and the rows agree with
// summaries of the catalogue written here by hand (counts by class and type,
// keys, untitled nodes, the impact, option, synchronisation and lock lists, the
// values of items and stops, the roots of each table), so that a slip in the
// table fails here. Then identifiers, copies and the translations of the texts.

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/settings/PrefsJson.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using Position = std::pair<unsigned int, unsigned int>; // table, index

// One freshly built catalogue without language objects. The context is declared before the
// catalogue because the catalogue's initializer uses it, and it is therefore also destroyed after
// it.
struct Catalogue {
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    ReglagesLing r{contexte};

    // Both lookups use at(), so a wrong position in a hand-written list throws instead of reading
    // outside the tables.
    Reglage *At(Position p) const { return r.DonneTableaux().at(p.first).at(p.second); }
};

// The string is copied before the temporary that owns the UTF-8 buffer goes away, so the result
// can be kept.
std::string Texte(UniChaine const &u)
{
    return std::string(u.DonneUTF8().get());
}

// The positions of a table's index range, both ends included.
std::vector<Position> Plage(unsigned int t, unsigned int de, unsigned int a)
{
    // The loop includes its upper end: Plage(3, 0, 11) gives twelve positions, {3, 0} to {3, 11}.
    std::vector<Position> p;
    for (unsigned int i = de; i <= a; ++i)
        p.emplace_back(t, i);
    return p;
}

// Lets the lists below mix single positions with ranges. The order given is kept and duplicates
// are not removed.
std::vector<Position> Joins(std::initializer_list<std::vector<Position>> listes)
{
    std::vector<Position> tout;
    for (auto const &l : listes)
        tout.insert(tout.end(), l.begin(), l.end());
    return tout;
}

// Names the exact class of a node. The overload for the declared class uses the same words, so
// that the two can be compared as text.
char const *NomClasse(Reglage const *n)
{
    // Dereferencing makes typeid give the object's real class. The comparisons are exact, so a
    // derived setting is not taken for a plain Reglage, and a class that is not listed gives "?".
    auto const &t = typeid(*n);
    if (t == typeid(ReglageDeTypeBooleen))
        return "bool";
    if (t == typeid(ReglageDeTypeEntier))
        return "int";
    if (t == typeid(ReglageDeTypeChaine))
        return "text";
    if (t == typeid(ReglageDeTypeListeDeChaines))
        return "list";
    if (t == typeid(ReglageDeTypeListeDeChainesEtBool))
        return "list+bool";
    if (t == typeid(ReglageAction))
        return "action";
    if (t == typeid(Reglage))
        return "node";
    return "?";
}

// There is no default label, so a compiler that checks switches can point out a class added to the
// enumeration but not here.
char const *NomClasse(eClasseReglageLing c)
{
    switch (c) {
    case eClasseReglageLing::Noeud: return "node";
    case eClasseReglageLing::Booleen: return "bool";
    case eClasseReglageLing::Entier: return "int";
    case eClasseReglageLing::Chaine: return "text";
    case eClasseReglageLing::ListeChaines: return "list";
    case eClasseReglageLing::ListeChainesEtBool: return "list+bool";
    case eClasseReglageLing::Action: return "action";
    }
    return "?";
}

// The form used in failure messages: position {4, 13} reads "4.13".
std::string Nom(Position p)
{
    return std::to_string(p.first) + "." + std::to_string(p.second);
}

// Tests the pointers and not the lengths. A text that is present but empty has non-null data and
// does not count as absent.
bool Vide(ChaineLocalisable const &c)
{
    return c.Chaine().data() == nullptr && c.Contexte().data() == nullptr && c.Domaine().data() == nullptr;
}

// ---- Every row gives its node ----

TEST(ReglagesLingDeclarations, ChaqueRangeeDonneExactementSonNoeud)
{
    Catalogue c;
    auto const &tableaux = c.r.DonneTableaux();
    auto const rangees = DeclarationsReglagesLing();
    ASSERT_EQ(tableaux.size(), 25u);
    // The tables whose nodes are locked. Their nodes must carry option bit 1 and answer true to
    // EstVerrouille.
    std::set<unsigned int> const verrouilles = {6, 7, 9};

    std::size_t vues = 0;
    for (DeclarationReglageLing const &d : rangees) {
        Position const p{d.tableau, d.index};
        SCOPED_TRACE(Nom(p));
        // Checked before the unchecked indexing on the next line, which would read outside the
        // table for a row with a wrong index.
        ASSERT_LT(d.index, tableaux.at(d.tableau).size());
        Reglage *n = tableaux[d.tableau][d.index];
        ++vues;

        // Identifier: kind 1, the table, the index; found again through it.
        EXPECT_EQ(n->DonneId().DonneMot(), 1u + 8u * d.tableau + 2048u * d.index);
        // The factors leave three low bits for the kind and eight for the table, with the index
        // above them. Table 2, index 1 gives 1 + 16 + 2048 = 2065.
        EXPECT_EQ(c.r.DonneReglage(n->DonneId()), n);

        EXPECT_STREQ(NomClasse(n), NomClasse(d.classe));
        EXPECT_EQ(n->DonneType(), d.type);

        // Parent, logical parent and children in declaration order.
        Reglage *parent = d.parent < 0 ? nullptr : tableaux[d.tableau].at(static_cast<std::size_t>(d.parent));
        // A row names its parent by an index in its own table, and a negative index means a root.
        // Directly after construction the logical parent is the same node.
        EXPECT_EQ(n->DonneParent(), parent);
        EXPECT_EQ(n->DonneParentLogique(), parent);
        // The expected children are gathered by going through the rows again in order, so the
        // comparison checks their order as well as their presence.
        std::vector<Reglage *> enfants;
        for (DeclarationReglageLing const &e : rangees)
            if (e.tableau == d.tableau && e.parent == static_cast<int>(d.index))
                enfants.push_back(tableaux[e.tableau][e.index]);
        EXPECT_EQ(n->DonneEnfants(), enfants);

        // A null key and an empty key both read as empty text here. ClesEtAnciennesCles is the
        // test that tells them apart.
        EXPECT_EQ(Texte(n->DonneCleBrute()), d.cle == nullptr ? "" : d.cle);
        EXPECT_EQ(Texte(n->DonneAncienneCleBrute()), d.ancienneCle == nullptr ? "" : d.ancienneCle);

        // The messages, views included: an absent text has all three views null.
        EXPECT_EQ(n->DonneTitreBrut(), d.titre);
        EXPECT_EQ(n->DonneExplicationBrute(), d.explication);
        // Compared separately because an absent text and a present but empty one could pass for
        // equal when just their characters are compared.
        EXPECT_EQ(Vide(n->DonneTitreBrut()), Vide(d.titre));
        EXPECT_EQ(Vide(n->DonneExplicationBrute()), Vide(d.explication));

        EXPECT_EQ(n->DonneImpact(), d.impact);
        // The expected options come from three places: those declared with the row, those added
        // once the nodes exist, and the lock bit of tables 6, 7 and 9.
        unsigned int options = d.options | d.optionsAjoutees | (verrouilles.count(d.tableau) ? 1u : 0u);
        EXPECT_EQ(n->DonneOptions().DonneValeur(), options);
        EXPECT_EQ(n->EstVerrouille(), verrouilles.count(d.tableau) == 1);
        EXPECT_EQ(n->DonneModeSynchro(), d.synchro);
        EXPECT_FALSE(n->ForceSelectionAffichageInitial());

        // The value once construction ends is the row's default: the declared
        // value, or the one the default set gives.
        switch (d.classe) {
        case eClasseReglageLing::Booleen:
            // Defaults are written as text in the rows, so the node's value is turned into text
            // for the comparison. The ASSERT keeps a null default from being read.
            ASSERT_NE(d.defaut, nullptr);
            EXPECT_EQ(n->ValeurBooleen() ? "true" : "false", std::string(d.defaut));
            break;
        case eClasseReglageLing::Entier:
            ASSERT_NE(d.defaut, nullptr);
            EXPECT_EQ(std::to_string(n->ValeurEntier()), d.defaut);
            // For a stop or an item, the value is the number it stands for, so the declared number
            // and the default text must agree.
            if (d.type == kReglageNiveau || d.type == kReglageValeurListe) {
                EXPECT_EQ(n->ValeurEntier(), d.valeur);
            }
            break;
        case eClasseReglageLing::Chaine:
            ASSERT_NE(d.defaut, nullptr);
            // This marker is not a literal default. The folder depends on the context, so the
            // expected value is computed from the same context as the catalogue's.
            if (std::string_view(d.defaut) == DeclarationReglageLing::kDefautDossierTravail) {
                EXPECT_EQ(n->ValeurChaine(), UniChaine(EmplacementFichiers::RepDocumentsTravail(c.contexte)));
            } else {
                EXPECT_EQ(Texte(n->ValeurChaine()), d.defaut);
            }
            // What the row's valeur field means depends on the class: the maximum length for a
            // text, the tag for an action, the number carried by a stop or an item.
            EXPECT_EQ(dynamic_cast<ReglageDeTypeChaine &>(*n).DonneLgMax(), d.valeur);
            break;
        case eClasseReglageLing::ListeChaines:
            // A list's default is the empty text and not null. Null is reserved for plain nodes,
            // which hold no value.
            EXPECT_STREQ(d.defaut, "");
            EXPECT_EQ(n->ValeurListeDeChaines().Taille(), 0u);
            break;
        case eClasseReglageLing::ListeChainesEtBool:
            EXPECT_STREQ(d.defaut, "");
            EXPECT_EQ(dynamic_cast<ReglageDeTypeListeDeChainesEtBool &>(*n).ValeurListeDeChainesEtBool().Taille(), 0u);
            break;
        case eClasseReglageLing::Action: {
            auto &action = dynamic_cast<ReglageAction &>(*n);
            EXPECT_EQ(action.DonneTag(), d.valeur);
            EXPECT_EQ(Texte(action.DonneNomAction()), d.nomAction);
            EXPECT_TRUE(action.DonneNomIcone().EstVide());
            break;
        }
        case eClasseReglageLing::Noeud: EXPECT_EQ(d.defaut, nullptr); break;
        }
    }
    // Each row counted one node above, so a node added without a row makes the number of rows fall
    // short of the total size of the tables.
    std::size_t total = 0;
    for (auto const &t : tableaux)
        total += t.size();
    EXPECT_EQ(vues, total) << "a node that no row declares";
}

// ---- The rows against the hand-written summaries ----

TEST(ReglagesLingDeclarations, TaillesDesTablesEtComptesParClasseEtParType)
{
    Catalogue c;
    // Three independent tallies of the same nodes. Each of the lists below adds up to 303, so
    // adding or removing a node means updating all three.
    std::vector<std::size_t> tailles;
    std::map<std::string, int> parClasse;
    std::map<unsigned int, int> parType;
    for (auto const &t : c.r.DonneTableaux()) {
        tailles.push_back(t.size());
        for (Reglage *n : t) {
            // Counted by the object's real class and by its declared type number. The totals agree
            // across the two maps: types 6, 7 and 8 give 1 + 3 + 78, the 82 booleans.
            ++parClasse[NomClasse(n)];
            ++parType[n->DonneType()];
        }
    }
    EXPECT_EQ(tailles, (std::vector<std::size_t>{5, 16, 19, 13, 16, 2, 7, 17, 9, 2, 3, 5, 3,
                                                 33, 6, 7, 13, 8, 28, 17, 1, 8, 24, 14, 27}));
    EXPECT_EQ(parClasse, (std::map<std::string, int>{{"node", 94}, {"bool", 82}, {"int", 105}, {"text", 17},
                                                      {"list", 3}, {"list+bool", 1}, {"action", 1}}));
    EXPECT_EQ(parType, (std::map<unsigned int, int>{{1, 6},   {2, 16},  {3, 7},  {5, 16}, {6, 1},  {7, 3},  {8, 78},
                                                    {9, 10},  {10, 31}, {12, 17}, {14, 41}, {15, 17}, {16, 2},
                                                    {17, 1},  {20, 2},  {21, 18}, {23, 1}, {24, 1}, {26, 6},
                                                    {27, 29}}));
}

TEST(ReglagesLingDeclarations, ChaqueTypeASaClasseEtSesEnfantsPermis)
{
    // The classes each type is declared with.
    std::map<unsigned int, std::set<std::string>> const classes = {
        {1, {"node"}},  {2, {"node"}},  {3, {"node"}},  {5, {"node"}},  {21, {"node"}},       {23, {"node"}},
        {27, {"node"}}, {6, {"bool"}},  {7, {"bool"}},  {8, {"bool"}},  {9, {"int"}},         {10, {"int"}},
        {12, {"int"}},  {14, {"int"}},  {26, {"int"}},  {15, {"text"}}, {16, {"list"}},       {17, {"list+bool"}},
        {20, {"node", "list"}},         {24, {"action"}},
    };
    // Types that hold no child in the catalogue, and the only child type of the others that restrict.
    std::set<unsigned int> const sansEnfant = {10, 14, 15, 16, 17, 20, 21, 23, 24, 26};
    // Read as parent type to child type: a slider of type 9 holds just stops of type 10, and a
    // node of type 12 just items of type 14.
    std::map<unsigned int, unsigned int> const seulEnfant = {{1, 2}, {9, 10}, {12, 14}};
    // These parent types accept various children, so the test lists what they must not hold
    // instead of what they may.
    std::set<unsigned int> const structure = {2, 3, 5, 6, 7, 8};
    std::set<unsigned int> const horsStructure = {1, 10, 13, 14};
    Catalogue c;
    for (auto const &t : c.r.DonneTableaux())
        for (Reglage *n : t) {
            SCOPED_TRACE(Nom({n->DonneId().DonneIndexDuTableau(), n->DonneId().DonneIndexDansLeTableau()}));
            // Checked before the at() on the next line, which would throw on a type missing from
            // the table and end the test there.
            ASSERT_TRUE(classes.count(n->DonneType()));
            EXPECT_TRUE(classes.at(n->DonneType()).count(NomClasse(n))) << NomClasse(n);
            if (sansEnfant.count(n->DonneType())) {
                // These types are leaves. A child declared under one of them by a wrong parent
                // index fails here.
                EXPECT_EQ(n->NbEnfants(), 0);
            }
            for (Reglage *e : n->DonneEnfants()) {
                // Panels, groups and check boxes take anything but a section, a stop or an item.
                if (structure.count(n->DonneType())) {
                    EXPECT_FALSE(horsStructure.count(e->DonneType())) << e->DonneType();
                }
                if (seulEnfant.count(n->DonneType())) {
                    EXPECT_EQ(e->DonneType(), seulEnfant.at(n->DonneType()));
                }
                // A child stays in its parent's table and has a higher index. A parent therefore
                // comes before its children, and no cycle can arise.
                EXPECT_EQ(e->DonneId().DonneIndexDuTableau(), n->DonneId().DonneIndexDuTableau());
                EXPECT_GT(e->DonneId().DonneIndexDansLeTableau(), n->DonneId().DonneIndexDansLeTableau());
            }
        }
}

TEST(ReglagesLingDeclarations, RacinesDeChaqueTable)
{
    // Written in table order, then index order, which is the order of the walk below. The vectors
    // are compared whole, so a missing, added or misplaced root fails.
    std::vector<Position> const racines = {
        {0, 0},   {1, 0},   {1, 5},   {1, 12},  {2, 0},   {2, 3},   {2, 5},   {2, 11},  {2, 16},  {3, 0},
        {3, 10},  {3, 12},  {4, 0},   {4, 10},  {5, 0},   {5, 1},   {6, 0},   {6, 3},   {6, 5},   {7, 0},
        {8, 0},   {8, 4},   {9, 0},   {9, 1},   {10, 0},  {11, 0},  {12, 0},  {13, 0},  {14, 0},  {15, 0},
        {15, 1},  {15, 2},  {15, 3},  {15, 4},  {15, 5},  {15, 6},  {16, 0},  {17, 0},  {18, 0},  {18, 7},
        {18, 14}, {18, 21}, {19, 0},  {19, 1},  {19, 3},  {19, 10}, {20, 0},  {21, 0},  {21, 7},  {22, 0},
        {22, 4},  {22, 11}, {22, 17}, {23, 0},  {23, 8},  {24, 0},  {24, 3},  {24, 6},  {24, 9},  {24, 12},
        {24, 16}, {24, 20}, {24, 24},
    };
    Catalogue c;
    std::vector<Position> sansParent;
    // Positions are read back from the nodes' identifiers, so a node whose identifier disagrees
    // with its place would show up here too.
    for (auto const &t : c.r.DonneTableaux())
        for (Reglage *n : t)
            if (n->DonneParent() == nullptr)
                sansParent.emplace_back(n->DonneId().DonneIndexDuTableau(), n->DonneId().DonneIndexDansLeTableau());
    EXPECT_EQ(sansParent, racines);
    // The option panels have neither parent nor settings before the tree is assembled.
    for (unsigned int i = 0; i < 7; ++i)
        EXPECT_EQ(c.At({15, i})->NbEnfants(), 0);
}

TEST(ReglagesLingDeclarations, ClesEtAnciennesCles)
{
    Catalogue c;
    std::set<std::string> cles;
    int avecCle = 0, sansCle = 0;
    // Three cases are kept apart: a null key for a node that stores nothing under a key, a
    // non-empty key that must be unique, and the single empty key at {14, 1}. Together 135 + 167 +
    // 1 make the 303 rows.
    for (DeclarationReglageLing const &d : DeclarationsReglagesLing()) {
        if (d.cle == nullptr)
            ++sansCle;
        else if (*d.cle != '\0') {
            ++avecCle;
            // insert gives false in its second member when the key is already in the set, which is
            // how a duplicate is found.
            EXPECT_TRUE(cles.insert(d.cle).second) << "key twice: " << d.cle;
        } else
            EXPECT_EQ(Position(d.tableau, d.index), Position(14, 1)) << "the one empty key";
    }
    EXPECT_EQ(avecCle, 135);
    EXPECT_EQ(sansCle, 167);
    EXPECT_TRUE(c.At({14, 1})->DonneCleBrute().EstVide());
    // The map by key passes over it.
    EXPECT_EQ(c.r.ReglagePourCle(UniChaine()), nullptr);

    // Indexed by the current key, with the former key as the value. A former key added to another
    // setting makes the maps differ.
    std::map<std::string, std::string> anciennes;
    for (auto const &t : c.r.DonneTableaux())
        for (Reglage *n : t)
            if (!n->DonneAncienneCleBrute().EstVide())
                anciennes[Texte(n->DonneCleBrute())] = Texte(n->DonneAncienneCleBrute());
    EXPECT_EQ(anciennes, (std::map<std::string, std::string>{
                             {"vigimel.texteAExclure", "vigimel.motsExclus"},
                             {"vigimel.exclureAdresseDestination", "reglages.balises.exclureAdresseDestination"}}));
    // The former keys are read as they are, never inverted.
    EXPECT_FALSE(c.At({4, 13})->PossedeOption(Reglage::kOptionAncienneCleInverse));
    EXPECT_FALSE(c.At({4, 14})->PossedeOption(Reglage::kOptionAncienneCleInverse));
    // The map by key is built: the identifier of "vigimel.detectionPiecesJointes" is 10273.
    Reglage *pj = c.r.ReglagePourCle(UniChaine(u"vigimel/detectionPiecesJointes"));
    // The lookup uses slashes although the row declares its key with dots. The ASSERT keeps a
    // failed lookup from being dereferenced below.
    ASSERT_NE(pj, nullptr);
    EXPECT_EQ(pj->DonneId().DonneMot(), 10273u);
    // Kind 1, table 4, index 5 works out as 1 + 8 × 4 + 2048 × 5 = 1 + 32 + 10240 = 10273, so the
    // lookup by key and the lookup by identifier reach one node.
    EXPECT_EQ(c.r.DonneReglage(IdReglage(1, 4, 5)), pj);
}

// Every key stands where it belongs: the keys the accessors read are those of
// their contract (each typed again in the accessors' tests); the others are
// typed here.
TEST(ReglagesLingDeclarations, ChaqueCleASaPlace)
{
    // Twenty keys that the accessors' contract does not cover. The contract must supply the other
    // 115 of the 135.
    std::map<Position, std::string> const autres = {
        {{3, 0}, "reglages.balises.exclureTexteEntreBalises"},
        {{3, 1}, "reglages.balises.exclureTexteEntreBalises1"},
        {{3, 2}, "reglages.balises.baliseOuvrante"},
        {{3, 3}, "reglages.balises.baliseFermante"},
        {{3, 4}, "reglages.balises.exclureTexteEntreBalises2"},
        {{3, 5}, "reglages.balises.baliseOuvrante2"},
        {{3, 6}, "reglages.balises.baliseFermante2"},
        {{3, 7}, "reglages.balises.exclureTexteEntreBalises3"},
        {{3, 8}, "reglages.balises.baliseOuvrante3"},
        {{3, 9}, "reglages.balises.baliseFermante3"},
        {{3, 10}, "reglages.exclusions.exclureChaines"},
        {{3, 11}, "reglages.exclusions.chainesExclues"},
        {{4, 12}, "vigimel.exclureTexte"},
        {{4, 13}, "vigimel.texteAExclure"},
        {{10, 1}, "qweb.interfaceCorrecteur.signalerAutomatiquement"},
        {{11, 2}, "preferences.interfaceGeneraleQW.couleurSurlignes"},
        {{11, 3}, "preferences.interfaceGeneraleQW.couleurSurlignesSecondaires"},
        {{11, 4}, "preferences.interfaceGeneraleQW.couleurSoulignes"},
        {{13, 8}, "reglages.plateforme"},
        {{13, 9}, "qweb.interfaceCorrecteur.qwebsignalerAutomatiquementChoisis"},
    };
    // Built from the contract's own list and index numbers, which are the table and index of the
    // node. Entries without a key are left out.
    std::map<Position, std::string> contrat;
    for (EntreeContratReglagesLing const &e : ContratReglagesLing())
        if (!e.cle.empty())
            contrat[{e.liste, e.index}] = std::string(e.cle);
    Catalogue c;
    int cles = 0;
    for (auto const &t : c.r.DonneTableaux())
        for (Reglage *n : t) {
            Position const p{n->DonneId().DonneIndexDuTableau(), n->DonneId().DonneIndexDansLeTableau()};
            std::string const cle = Texte(n->DonneCleBrute());
            if (cle.empty())
                continue;
            ++cles;
            // The contract is consulted first, then the hand-written list. A key found in neither
            // is compared with the empty text, so it fails and shows its position.
            if (contrat.count(p))
                EXPECT_EQ(cle, contrat.at(p)) << Nom(p);
            else
                EXPECT_EQ(cle, autres.count(p) ? autres.at(p) : "") << Nom(p);
        }
    EXPECT_EQ(cles, 135);
    // The loop shows that each of the 135 keyed nodes is covered by one of the two maps. As their
    // sizes also add up to 135, no position is in both and none is listed for a node without a
    // key.
    EXPECT_EQ(contrat.size() + autres.size(), 135u);
}

// Builds the expected values from lists grouped by number, then compares them node by node. A node
// in no list must have impact 0, no option and the parent's synchronisation mode.
TEST(ReglagesLingDeclarations, ImpactsOptionsSynchronisationEtVerrous)
{
    // Each entry is a whole impact value and not one bit: 768 is 512 + 256, and 770 is 768 + 2. A
    // node therefore belongs to one entry at most.
    std::map<unsigned int, std::vector<Position>> const impacts = {
        {1, Joins({{{2, 1}}, Plage(3, 0, 11), {{4, 11}}})},
        {2, {{2, 9}, {8, 1}}},
        {4, {{2, 2}, {2, 4}, {2, 6}, {2, 14}, {4, 5}, {5, 1}}},
        {8, Joins({{{6, 1}, {6, 4}, {13, 2}}, Plage(13, 4, 8), {{13, 30}, {13, 32}}})},
        {10, {{8, 4}}},
        {16, {{4, 1}, {4, 6}, {4, 7}}},
        {256, {{16, 3}}},
        {768, {{16, 6}, {16, 7}, {16, 10}, {16, 11}, {16, 12}}},
        {770, {{2, 10}}},
        {1024, Joins({{{17, 3}, {17, 7}, {18, 3}, {18, 10}, {18, 17}, {18, 24}, {19, 2}, {19, 6}, {19, 13},
                       {21, 3}, {21, 7}, {22, 3}},
                      Plage(22, 7, 10), Plage(22, 14, 16), Plage(22, 20, 23), {{23, 1}, {23, 7}}, Plage(23, 9, 13)})},
        {8192, {{24, 0}, {24, 3}, {24, 6}, {24, 9}, {24, 12}, {24, 16}, {24, 20}, {24, 24}}},
        {16384, {{6, 6}}},
    };
    // Grouped by single bit, unlike the impacts, so a node may appear under several bits. Bit 1 is
    // the lock and covers tables 6, 7 and 9 from end to end.
    std::map<unsigned int, std::vector<Position>> const options = {
        {1, Joins({Plage(6, 0, 6), Plage(7, 0, 16), Plage(9, 0, 1)})},
        {4, Joins({Plage(1, 6, 11), Plage(1, 13, 15)})},
        {16, {{3, 12}, {10, 2}}},
        {64, {{16, 3}}},
        {512, {{16, 0}, {17, 0}, {18, 0}, {18, 7}, {18, 14}, {18, 21}, {19, 3}, {19, 10}, {21, 0}, {22, 0}, {22, 4},
               {22, 11}, {22, 17}}},
        {4096, {{4, 13}, {4, 15}}},
        {32768, {{2, 15}}},
    };
    std::set<Position> const synchronises = {{2, 9}, {2, 10}, {5, 1}, {13, 3}};
    // The options added once every node is declared.
    std::map<Position, unsigned int> const ajoutees = {{{2, 15}, 32768}, {{4, 13}, 4096}, {{4, 15}, 4096},
                                                       {{16, 3}, 64}};

    // emplace refuses a position that is already there, so an impact listed twice fails. The
    // option bits are combined with |= because they can add up.
    std::map<Position, unsigned int> impactAttendu, optionsAttendues;
    for (auto const &[valeur, positions] : impacts)
        for (Position p : positions)
            EXPECT_TRUE(impactAttendu.emplace(p, valeur).second) << Nom(p);
    for (auto const &[bit, positions] : options)
        for (Position p : positions)
            optionsAttendues[p] |= bit;
    // Guards the longest hand-written list against a slip: 12 + 4 + 3 + 4 + 2 + 5 positions make
    // 30.
    EXPECT_EQ(impacts.at(1024).size(), 30u);

    Catalogue c;
    int verrouilles = 0;
    for (auto const &t : c.r.DonneTableaux())
        for (Reglage *n : t) {
            Position const p{n->DonneId().DonneIndexDuTableau(), n->DonneId().DonneIndexDansLeTableau()};
            SCOPED_TRACE(Nom(p));
            EXPECT_EQ(n->DonneImpact(), impactAttendu.count(p) ? impactAttendu.at(p) : 0u);
            EXPECT_EQ(n->DonneOptions().DonneValeur(), optionsAttendues.count(p) ? optionsAttendues.at(p) : 0u);
            EXPECT_EQ(n->DonneModeSynchro(),
                      synchronises.count(p) ? Reglage::kSynchronise : Reglage::kSynchroCommeParent);
            verrouilles += n->EstVerrouille() ? 1 : 0;
        }
    // The sizes of the three locked tables: 7 in table 6, 17 in table 7 and 2 in table 9.
    EXPECT_EQ(verrouilles, 26);
    for (DeclarationReglageLing const &d : DeclarationsReglagesLing()) {
        Position const p{d.tableau, d.index};
        // Compares just the options added after declaration, which the earlier check sees merged
        // with the others. Moving one of them into the declared options fails here while the
        // node's total stays the same.
        EXPECT_EQ(d.optionsAjoutees, ajoutees.count(p) ? ajoutees.at(p) : 0u) << Nom(p);
    }
    // The impacts the change computation adds itself are never declared.
    for (auto const &[valeur, positions] : impacts) {
        EXPECT_EQ(valeur & 32u, 0u);
        EXPECT_EQ(valeur & 64u, 0u);
    }
}

// Builds the expected number of each stop and item, from one explicit list and one regular pattern
// for the sliders, then walks the whole catalogue. It also checks the length limits of the texts.
TEST(ReglagesLingDeclarations, ValeursDeConstruction)
{
    // What each item and stop stands for.
    std::map<Position, int> const choix = {
        {{0, 1}, 2},     {{0, 2}, 4},     {{0, 3}, 3},     {{0, 4}, 1},     {{4, 2}, 0},     {{4, 3}, 2},
        {{4, 4}, 4},     {{7, 12}, 0},    {{7, 13}, 1},    {{7, 14}, 2},    {{7, 15}, 3},    {{7, 16}, 4},
        {{8, 2}, 8201},  {{8, 3}, 8239},  {{8, 5}, 2},     {{8, 6}, 4},     {{8, 7}, 6},     {{8, 8}, 8},
        {{14, 2}, 2},    {{14, 3}, 4},    {{14, 4}, 6},    {{14, 5}, 8},    {{16, 4}, 0},    {{16, 5}, 100},
        {{23, 2}, 0},    {{23, 3}, 1},    {{23, 4}, 2},    {{23, 5}, 3},    {{23, 6}, 4},    {{24, 1}, 0},
        {{24, 2}, 1},    {{24, 4}, 0},    {{24, 5}, 2},    {{24, 7}, 0},    {{24, 8}, 2},    {{24, 10}, 0},
        {{24, 11}, 1},   {{24, 13}, 0},   {{24, 14}, 3},   {{24, 15}, 1},   {{24, 17}, 3},   {{24, 18}, 4},
        {{24, 19}, 1},   {{24, 21}, 5},   {{24, 22}, 1},   {{24, 23}, 3},   {{24, 25}, 3},   {{24, 26}, 1},
    };
    // The level sliders: three stops 0, 1, 2, the middle one without title.
    std::vector<Position> const curseurs = {{17, 3}, {18, 3}, {18, 10}, {18, 17}, {18, 24}, {19, 6}, {19, 13}, {21, 3}};
    // The opening and closing tag texts, limited to 3 characters. The other text settings are
    // expected to answer -1.
    std::set<Position> const balises = {{3, 2}, {3, 3}, {3, 5}, {3, 6}, {3, 8}, {3, 9}};

    Catalogue c;
    // Starts with the 48 positions written above. The eight sliders each add three, 48 + 24, which
    // gives the 72 checked below.
    std::map<Position, int> attendus = choix;
    for (Position p : curseurs) {
        Reglage *curseur = c.At(p);
        // The loop and the calls below rely on exactly three stops, so the test ends here when the
        // number differs.
        ASSERT_EQ(curseur->NbEnfants(), 3) << Nom(p);
        // A slider's stops directly follow it in its table. The slider at {17, 3} gives {17, 4} =
        // 0, {17, 5} = 1 and {17, 6} = 2.
        for (int k = 0; k < 3; ++k)
            attendus[{p.first, p.second + 1 + k}] = k;
        EXPECT_TRUE(Vide(curseur->EnfantALIndex(1)->DonneTitreBrut())) << Nom(p);
        EXPECT_EQ(curseur->EnfantALIndex(0)->DonneTitreBrut().Chaine(), "Min.");
        EXPECT_EQ(curseur->EnfantALIndex(2)->DonneTitreBrut().Chaine(), "Max.");
    }
    EXPECT_EQ(attendus.size(), 72u) << "every item and stop";

    for (auto const &t : c.r.DonneTableaux())
        for (Reglage *n : t) {
            Position const p{n->DonneId().DonneIndexDuTableau(), n->DonneId().DonneIndexDansLeTableau()};
            SCOPED_TRACE(Nom(p));
            // Items and stops keep what they stand for; the settings' values are
            // checked against each row's default by ChaqueRangeeDonneExactementSonNoeud.
            if (n->DonneType() == kReglageNiveau || n->DonneType() == kReglageValeurListe) {
                // -12345 is carried by no stop or item, so a node missing from the expected map
                // fails instead of passing by chance.
                EXPECT_EQ(n->ValeurEntier(), attendus.count(p) ? attendus.at(p) : -12345);
            } else if (auto const *texte = dynamic_cast<ReglageDeTypeChaine const *>(n)) {
                EXPECT_EQ(texte->DonneLgMax(), balises.count(p) ? 3 : -1);
            }
        }
    // The display language holds 0, which no item carries, until the default set
    // and loading give it a value.
    EXPECT_EQ(c.r.LocaleDAffichageInterface(), 0);
    // The Vigimel languages' 0 stands for both; the thin space's 0 for U+2009.
    EXPECT_EQ(c.r.LanguesActivesVigimel(), 6u);
    // Item {8, 2} carries 8201, which is 0x2009, the same character as the one given here for 0.
    // In the same way the 6 for the Vigimel languages is 2 + 4, the values of items {4, 3} and {4,
    // 4}.
    EXPECT_EQ(c.r.CarEspaceFine(), u'\u2009');
    // This slider has two stops, 0 and 100, and the option lets it hold a value between them. The
    // copy test below sets it to 73.
    EXPECT_EQ(c.At({16, 3})->NbEnfants(), 2);
    EXPECT_TRUE(c.At({16, 3})->PossedeOption(Reglage::kOptionEntreBornes));
    // The map service has no items in the catalogue.
    EXPECT_EQ(c.r.MoteurCartes()->NbEnfants(), 0);
}

TEST(ReglagesLingDeclarations, UneSeuleActionEtUnSeulGroupeEnTable20)
{
    Catalogue c;
    // The cast gives null for a node of another class, and the ASSERT then stops the test before
    // the name and the tag are read.
    auto *action = dynamic_cast<ReglageAction *>(c.At({2, 18}));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(Texte(action->DonneNomAction()), "supprimerDonneesDeCorrection");
    EXPECT_EQ(action->DonneTag(), 0);
    EXPECT_TRUE(action->DonneNomIcone().EstVide());
    EXPECT_TRUE(action->DonneCleBrute().EstVide());
    // The size is checked first because the next lines reach for index 0 of that table.
    ASSERT_EQ(c.r.DonneTableaux()[20].size(), 1u);
    EXPECT_EQ(c.At({20, 0})->DonneType(), kReglageGroupe);
    EXPECT_EQ(c.At({20, 0})->DonneTitreBrut().Chaine(), "(Français seulement)");
}

// ---- The texts ----

TEST(ReglagesLingDeclarations, TextesExactsEtDomaines)
{
    // Goes through the title and the explanation of each node and applies the same typographic
    // rules to both, then compares a few texts byte for byte. The counters and the list of
    // positions are checked once the walk is over.
    Catalogue c;
    int sansTitre = 0, sansExplication = 0;
    std::vector<Position> joints;
    for (auto const &t : c.r.DonneTableaux())
        for (Reglage *n : t) {
            Position const p{n->DonneId().DonneIndexDuTableau(), n->DonneId().DonneIndexDansLeTableau()};
            SCOPED_TRACE(Nom(p));
            ChaineLocalisable const titre = n->DonneTitreBrut();
            ChaineLocalisable const explication = n->DonneExplicationBrute();
            sansTitre += Vide(titre) ? 1 : 0;
            sansExplication += Vide(explication) ? 1 : 0;
            if (!Vide(titre)) {
                // The one title without a domain. The translation test passes over texts outside
                // "Ling", so this name stays out of its count.
                if (p == Position(5, 0)) {
                    EXPECT_EQ(titre.Chaine(), "MotsIgnores");
                    EXPECT_EQ(titre.Domaine().data(), nullptr);
                } else
                    EXPECT_EQ(titre.Domaine(), "Ling");
                EXPECT_EQ(titre.Contexte().data(), nullptr);
                EXPECT_FALSE(titre.Chaine().empty());
            }
            if (!Vide(explication)) {
                EXPECT_EQ(explication.Domaine(), "Ling");
                // The explanation at {4, 9} must be the one with a context. It is also the text
                // that holds an address and has a different English version.
                EXPECT_EQ(explication.Contexte().empty(), p != Position(4, 9));
                // U+2060 is an invisible word joiner. Collecting the positions where it occurs
                // makes a stray one visible, since just the two thin space items are expected to
                // have it.
                if (explication.Chaine().find("\u2060") != std::string_view::npos)
                    joints.push_back(p);
            }
            // French typography: a no-break space before ":" and inside guillemets,
            // the typographic apostrophe. The web edition's colour titles are
            // written with a plain space before ":", one of them with a straight
            // apostrophe, and keep their own bytes.
            for (std::string_view texte : {titre.Chaine(), explication.Chaine()}) {
                // An absent text gives an empty string here and passes the checks below, so no
                // separate case is needed.
                std::string s(texte);
                // Table 11 is exempt from this rule alone. The rules on guillemets and on the
                // balance of tags still apply to it.
                if (p.first != 11) {
                    EXPECT_EQ(s.find(" :"), std::string::npos) << s;
                }
                EXPECT_EQ(s.find("\u00AB "), std::string::npos) << s;
                EXPECT_EQ(s.find(" \u00BB"), std::string::npos) << s;
                if (p != Position(11, 4)) {
                    EXPECT_EQ(s.find('\''), std::string::npos) << s;
                }
                // Counts opening and closing tags separately: "Inclure <i>être</i>" has one of
                // each. A tag left open or closed twice gives unequal counts.
                std::size_t ouvrants = 0, fermants = 0;
                for (std::size_t i = s.find("<i>"); i != std::string::npos; i = s.find("<i>", i + 1))
                    ++ouvrants;
                for (std::size_t i = s.find("</i>"); i != std::string::npos; i = s.find("</i>", i + 1))
                    ++fermants;
                EXPECT_EQ(ouvrants, fermants) << s;
            }
        }
    // Out of 303 nodes, 108 without a title leave 195 titles, and 198 without an explanation leave
    // 105.
    EXPECT_EQ(sansTitre, 108);
    EXPECT_EQ(sansExplication, 198);
    EXPECT_EQ(joints, (std::vector<Position>{{8, 2}, {8, 3}}));

    // A sample with escaped characters, so that no-break spaces, the typographic apostrophe and
    // the word joiner are visible in the test. The boolean chooses the title or the explanation of
    // the node.
    struct Cas {
        Position p;
        bool titre;
        std::string_view attendu;
    } const cas[] = {
        {{0, 0}, true, "Langue d\u2019affichage\u00A0:"},
        {{11, 4}, true, "Soulign\u00E9s d'erreur corrig\u00E9e :"},
        {{17, 7}, true, "Inclure <i>\u00EAtre</i>"},
        {{9, 0}, true, "ComplementsUtilisateur"},
        {{4, 9}, true, "Liste des logiciels compatibles\u2026"},
        {{22, 3}, false, "Surligne les sigles et les acronymes (\u00AB\u00A0O.N.U.\u00A0\u00BB, \u00AB\u00A0NASA\u00A0\u00BB)."},
        {{8, 2}, false,
         "Quand il corrige une espace fine, Quorvel utilise par d\u00E9faut le caract\u00E8re Unicode \u00AB\u00A0U\u2060+2009 "
         "espace fine\u00A0\u00BB, ce qui convient le plus souvent. Dans certains environnements, le caract\u00E8re "
         "\u00AB\u00A0U+202F espace ins\u00E9cable \u00E9troite\u00A0\u00BB pourrait \u00EAtre pr\u00E9f\u00E9rable."},
        {{4, 9}, false, ReglagesLing::kAdresseLogicielsCompatiblesVigimel},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(Nom(k.p));
        Reglage *n = c.At(k.p);
        EXPECT_EQ((k.titre ? n->DonneTitreBrut() : n->DonneExplicationBrute()).Chaine(), k.attendu);
    }
    EXPECT_TRUE(std::string_view(ReglagesLing::kAdresseLogicielsCompatiblesVigimel).starts_with("https://"));
}

// Every message of the catalogue is in the engine's catalogues: French gives it
// back unchanged, English translates it (but for names and abbreviations that
// English writes the same), and the address gives the English page.
TEST(ReglagesLingDeclarations, ChaqueTexteATraductionAnglaise)
{
    // Texts for which the English result must equal the French one. For any text not listed the
    // two must differ, so a translation that is missing and falls back to the French text is
    // noticed.
    std::set<std::string_view> const memesEnAnglais = {
        "Exclusions", "Vigimel!", "Confusions", "Conventions", "Interface", "Google", "Yahoo!", "Bing", "DuckDuckGo",
        "Ecosia", "Termium Plus", "Google Ngrams", "Google Trends", "UNTerm", "Acad\u00E9mie de m\u00E9decine",
        "Acad\u00E9mie de pharmacie", "Grand dictionnaire terminologique", "Quorvel Web", "ComplementsUtilisateur",
        "Min.", "Max.", "Passives", "Dates"};
    ContexteLocalisation localisation;
    // The engine's texts are registered in a context local to this test, before the first lookup.
    InitLocaleLibparlance(localisation);
    DLocale const francais(DLocale::kFrancaisCanada), anglais(DLocale::kAnglaisEtatsUnis),
        canadien(DLocale::kAnglaisCanada);
    int traduits = 0;
    for (DeclarationReglageLing const &d : DeclarationsReglagesLing())
        for (ChaineLocalisable const &m : {d.titre, d.explication}) {
            // Leaves out the absent texts, which have no domain, and the panel name that is not
            // meant for translation.
            if (m.Domaine() != "Ling")
                continue;
            SCOPED_TRACE(std::string(m.Chaine()));
            // The French text is itself the message looked up, so asking for French must return it
            // as it is.
            EXPECT_EQ(localisation.DonneChaine(m, francais), m.Chaine());
            std::string const en = localisation.DonneChaine(m, anglais);
            EXPECT_FALSE(en.empty());
            if (memesEnAnglais.count(m.Chaine()))
                EXPECT_EQ(en, m.Chaine());
            else
                EXPECT_NE(en, m.Chaine());
            // Canadian English has to give some text for each message. Its exact words are
            // compared just for the address and the colour title below.
            EXPECT_FALSE(localisation.DonneChaine(m, canadien).empty());
            ++traduits;
        }
    // 195 titles but the panel name "MotsIgnores", and 105 explanations.
    EXPECT_EQ(traduits, 299);

    Catalogue c;
    ChaineLocalisable const adresse = c.At({4, 9})->DonneExplicationBrute();
    std::string const en = localisation.DonneChaine(adresse, anglais);
    EXPECT_NE(en, adresse.Chaine());
    EXPECT_TRUE(en.starts_with("https://"));
    // The address needs no Canadian variant of its own: both kinds of English lead to the same
    // page.
    EXPECT_EQ(localisation.DonneChaine(adresse, canadien), en);
    // Canadian English keeps its own spelling.
    ChaineLocalisable const couleur = c.At({11, 2})->DonneTitreBrut();
    EXPECT_EQ(localisation.DonneChaine(couleur, anglais), "Highlight color:");
    EXPECT_EQ(localisation.DonneChaine(couleur, canadien), "Highlight colour:");
}

// ---- Former keys ----

std::vector<UniChaine> Liste(Reglage const *n)
{
    // Copies the list into a vector, which the assertions can compare as a whole, order included.
    std::vector<UniChaine> v;
    for (UniChaine const &u : n->ValeurListeDeChaines())
        v.push_back(u);
    return v;
}

// A store written before the two settings were renamed gives its values under
// the old keys, unchanged (a boolean is not inverted); when both keys are
// present the current one wins.
TEST(ReglagesLingAnciennesCles, UnFichierAncienDonneSesValeurs)
{
    // Used purely in memory: the values are set and loaded without Ecris or Lis, so the path is
    // not expected to exist.
    PrefsJson ancien(UniChemin(UniChaine(u"/inexistant/prefs.json")));
    ancien.MetsListeChaines(UniChaine(u"vigimel.motsExclus"),
                            ConteneurPrefs::ListeChaines{UniChaine(u"Cordialement"), UniChaine(u"--")});
    ancien.MetsBooleen(UniChaine(u"reglages.balises.exclureAdresseDestination"), true);
    Catalogue c;
    // This store holds just the former keys, so the values checked next can have come from nowhere
    // else.
    c.r.Deserialise(&ancien);
    EXPECT_EQ(Liste(c.At({4, 13})), (std::vector<UniChaine>{UniChaine(u"Cordialement"), UniChaine(u"--")}));
    EXPECT_TRUE(c.r.ReglageVigimelExclureAdresses()->ValeurBooleen());

    // A copy of the old store with the current keys added, so that both names are present with
    // different values.
    PrefsJson lesDeux = ancien;
    lesDeux.MetsListeChaines(UniChaine(u"vigimel.texteAExclure"), ConteneurPrefs::ListeChaines{UniChaine(u"Merci")});
    // False under the current key against true under the former one. A load that took false for
    // "not given" would fall back to the former key and fail below.
    lesDeux.MetsBooleen(UniChaine(u"vigimel.exclureAdresseDestination"), false);
    // A second catalogue, so that the values loaded by the first cannot be mistaken for those of
    // this load.
    Catalogue d;
    d.r.Deserialise(&lesDeux);
    EXPECT_EQ(Liste(d.At({4, 13})), std::vector<UniChaine>{UniChaine(u"Merci")});
    EXPECT_FALSE(d.r.ReglageVigimelExclureAdresses()->ValeurBooleen());
}

// ---- Identifiers ----

TEST(ReglagesLingIdentifiants, DansLesDeuxSens)
{
    // Checks the way from identifier to node and back, for each node and for the static functions
    // that need no catalogue.
    EXPECT_EQ(ReglagesLing::DonneTypeIdReglage(), 1u);
    EXPECT_EQ(ReglagesLing::IdReglageVigimelPiecesJointes().DonneMot(), 10273u);
    Catalogue c;
    for (auto const &t : c.r.DonneTableaux())
        for (Reglage *n : t) {
            IdReglage const id = n->DonneId();
            EXPECT_EQ(id.DonneTypeIdentificateur(), 1u);
            // Takes the identifier apart into table and index, then builds it again. The two must
            // match, or identifiers made by the static function would miss their nodes.
            EXPECT_EQ(ReglagesLing::DonneIdReglage(static_cast<ReglagesLing::typAssocReglages>(id.DonneIndexDuTableau()),
                                                   id.DonneIndexDansLeTableau()),
                      id);
            EXPECT_EQ(c.r.DonneReglage(id), n);
        }
    // Outside the tables there is no node.
    EXPECT_EQ(c.r.DonneReglage(IdReglage(1, 25, 0)), nullptr);
    // Table 20 holds one node, so index 1 is the first one outside it, just as table 25 is the
    // first after the 25 tables numbered from 0. Both must give null and not throw.
    EXPECT_EQ(c.r.DonneReglage(IdReglage(1, 20, 1)), nullptr);
    // The table accessors reach the same nodes.
    EXPECT_EQ(c.r.ReglageCorrVigimel(static_cast<ReglagesLing::typReglageCorrVigimel>(5)), c.At({4, 5}));
    // Index 26 is the last node of table 24, which has 27.
    EXPECT_EQ(c.r.OptionsDeTriDetections(static_cast<ReglagesLing::typOptionsDeTriDetections>(26)), c.At({24, 26}));
    EXPECT_EQ(c.r.OptionsInclusiviteFR(static_cast<ReglagesLing::typOptionsInclusiviteFR>(0)), c.At({20, 0}));
}

// ---- Copies ----

// Every node of the source paired with the node at the same place in the copy.
void VerifieCopie(ReglagesLing const &source, ReglagesLing const &copie)
{
    // A failed ASSERT leaves this helper and not the test that called it. It is needed because the
    // loops below index both sets of tables with the source's sizes.
    ASSERT_EQ(copie.DonneTableaux().size(), source.DonneTableaux().size());
    // All the source's nodes in one set, built once, so that asking whether a copied node or a
    // parent belongs to the source takes one lookup.
    std::set<Reglage const *> const noeudsSource = [&] {
        std::set<Reglage const *> s;
        for (auto const &t : source.DonneTableaux())
            s.insert(t.begin(), t.end());
        return s;
    }();
    for (std::size_t t = 0; t < source.DonneTableaux().size(); ++t) {
        auto const &ts = source.DonneTableaux()[t];
        auto const &tc = copie.DonneTableaux()[t];
        ASSERT_EQ(tc.size(), ts.size());
        for (std::size_t i = 0; i < ts.size(); ++i) {
            SCOPED_TRACE(Nom({unsigned(t), unsigned(i)}));
            Reglage const *s = ts[i];
            Reglage const *k = tc[i];
            EXPECT_EQ(noeudsSource.count(k), 0u) << "a node shared with the source";
            EXPECT_STREQ(NomClasse(k), NomClasse(s));
            EXPECT_EQ(k->DonneId(), s->DonneId());
            // The properties after this line are compared one by one as well, so that a failure
            // names the one that was not copied.
            EXPECT_TRUE(k->Egal(*s));
            EXPECT_EQ(k->DonneOptions().DonneValeur(), s->DonneOptions().DonneValeur());
            EXPECT_EQ(k->DonneImpact(), s->DonneImpact());
            EXPECT_EQ(k->DonneModeSynchro(), s->DonneModeSynchro());
            EXPECT_EQ(k->DonneTitreBrut(), s->DonneTitreBrut());
            EXPECT_EQ(k->DonneExplicationBrute(), s->DonneExplicationBrute());
            EXPECT_EQ(k->DonneCleBrute(), s->DonneCleBrute());
            EXPECT_EQ(k->DonneAncienneCleBrute(), s->DonneAncienneCleBrute());
            EXPECT_EQ(k->NbEnfants(), s->NbEnfants());
            // A parent inside the source must correspond to the copy's own node with the same
            // identifier. A root, or a node whose parent lies outside the catalogue, must have no
            // parent in the copy.
            if (s->DonneParent() != nullptr && noeudsSource.count(s->DonneParent()))
                EXPECT_EQ(k->DonneParent(), copie.DonneReglage(s->DonneParent()->DonneId()));
            else
                EXPECT_EQ(k->DonneParent(), nullptr);
        }
    }
    EXPECT_TRUE(copie.Egal(source));
    EXPECT_EQ(copie.CalculeChgmtReglages(source, nullptr), 0u);
    // The context is the one thing that both share. It is compared by address.
    EXPECT_EQ(copie.DonneContextePerso(), source.DonneContextePerso());
}

TEST(ReglagesLingCopies, UneCopieNePartageAucunNoeudEtGardeValeursEtOptions)
{
    Catalogue c;
    // Values away from construction, to see that the copy holds the current ones.
    c.At({16, 3})->MetsValeur(73);
    c.At({2, 1})->MetsValeur(true);
    c.At({3, 2})->MetsValeur(UniChaine(u"[["));
    c.At({4, 15})->MetsValeur(std::vector<UniChaine>{UniChaine(u"@exemple.org")});
    // This bit appears in no declaration, so a copy rebuilt from the declaration table instead of
    // from the current nodes would lack it.
    c.At({10, 1})->AjouteOption(0x100000);

    // Clone gives back an object that the caller owns, typed as the base class. The reference cast
    // throws if it is not a ReglagesLing.
    std::unique_ptr<ReglagesLinguistiques> clone(c.r.Clone());
    auto &copie = dynamic_cast<ReglagesLing &>(*clone);
    VerifieCopie(c.r, copie);
    // 73 was set on node {16, 3}, which is neither the construction value nor one of its two
    // stops, so it can have come just from the source's current value.
    EXPECT_EQ(copie.RepetitionsEmpan(), 73);
    EXPECT_TRUE(copie.DonneReglage(IdReglage(1, 10, 1))->PossedeOption(0x100000));

    // The other overload also fills a map from each source node to its copy. It must name all 303
    // nodes, and each pair must share its identifier.
    std::map<Reglage *, Reglage *> correspondance;
    std::unique_ptr<ReglagesLinguistiques> clone2(c.r.Clone(correspondance));
    auto &copie2 = dynamic_cast<ReglagesLing &>(*clone2);
    VerifieCopie(c.r, copie2);
    EXPECT_EQ(correspondance.size(), 303u);
    for (auto const &[s, k] : correspondance)
        EXPECT_EQ(copie2.DonneReglage(s->DonneId()), k);

    // Changing the copy leaves the source as it was.
    copie.DonneReglage(IdReglage(1, 16, 3))->MetsValeur(5);
    // Together with the lines around it this changes a number, a boolean and a text, so that
    // sharing would be noticed for three kinds of value.
    copie.DonneReglage(IdReglage(1, 2, 1))->MetsValeur(false);
    copie.DonneReglage(IdReglage(1, 3, 2))->MetsValeur(UniChaine(u"<"));
    EXPECT_EQ(c.r.RepetitionsEmpan(), 73);
    // The accessor reads node {2, 1}, which was set to true in the source and to false in the
    // copy.
    EXPECT_TRUE(c.r.RetourDeChariotEstFinDePhrase());
    EXPECT_EQ(c.At({3, 2})->ValeurChaine(), UniChaine(u"[["));
    std::vector<Reglage *> changes;
    EXPECT_NE(copie.CalculeChgmtReglages(c.r, &changes), 0u);
    // Just the three nodes changed in the copy are reported. The list at {4, 15} and the added
    // option were copied and do not count as changes.
    EXPECT_EQ(changes.size(), 3u);
}

// A root can be given a parent that is not among the catalogue's nodes. The copy must not point to
// it, while the links inside the copied tables are rebuilt as usual.
TEST(ReglagesLingCopies, UneRacinePlaceeHorsDuCatalogueRevientSansParent)
{
    Catalogue c;
    Reglage panneau(IdReglage(4, 0, 0), kReglagePanneau, ChaineLocalisable(), nullptr, ChaineLocalisable(), 0,
                    nullptr, 0, Reglage::kSynchroCommeParent);
    c.r.AjoutePanneauControleDAcces(&panneau);
    // Confirms that the root really hangs from the outside panel. Without this, the null parent
    // expected in the copy would prove nothing.
    ASSERT_EQ(c.At({6, 0})->DonneParent(), &panneau);
    std::unique_ptr<ReglagesLinguistiques> clone(c.r.Clone());
    EXPECT_EQ(clone->DonneReglage(IdReglage(1, 6, 0))->DonneParent(), nullptr);
    EXPECT_EQ(clone->DonneReglage(IdReglage(1, 6, 1))->DonneParent(), clone->DonneReglage(IdReglage(1, 6, 0)));
    // Detaching the root from the outside panel must not cost it its lock.
    EXPECT_TRUE(clone->DonneReglage(IdReglage(1, 6, 0))->EstVerrouille());
}

// The context takes no part in the comparison: two catalogues built alike are equal although each
// has its own.
TEST(ReglagesLingCopies, DeuxCataloguesDeDeuxContextesSontEgaux)
{
    Catalogue a, b;
    EXPECT_NE(a.r.DonneContextePerso(), b.r.DonneContextePerso());
    EXPECT_TRUE(a.r.Egal(b.r));
    EXPECT_EQ(a.r.CalculeChgmtReglages(b.r, nullptr), 0u);
    b.At({24, 0})->MetsValeur(1);
    std::vector<Reglage *> changes;
    // 8192 is the impact declared for {24, 0}, here the one setting that differs, so no other bit
    // may be added.
    EXPECT_EQ(b.r.CalculeChgmtReglages(a.r, &changes), 8192u);
    // The reported node is the one of b, the catalogue on which the method was called.
    EXPECT_EQ(changes, std::vector<Reglage *>{b.At({24, 0})});
}

} // namespace
