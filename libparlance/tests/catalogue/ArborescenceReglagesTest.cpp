// The settings window's tree: where the catalogue's roots go, how the panels are
// filled for the active languages, the panel identifiers and kinds, and the
// window's questions about panels and settings.

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "libparlance/catalogue/PanneauxReglages.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/tests/catalogue/CatalogueEssai.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using essai_catalogue::Catalogue;
using essai_catalogue::Journal;
using essai_catalogue::Langue;
using ::testing::NiceMock;
using ::testing::Return;

// Returns the list by value, so a test can keep it and compare it whatever moves in the tree
// afterwards.
std::vector<Reglage *> Enfants(Reglage const *noeud)
{
    return noeud->DonneEnfants();
}

// A catalogue bound to a context whose active languages a test chooses.
struct Monde {
    // The mock's answers are set before the catalogue is built, so the languages are already fixed
    // for anything that reads them during construction or later.
    Monde(bool francais, bool anglais)
    {
        ON_CALL(contexte.prefs, LangueEstActive(eLangue::Francais)).WillByDefault(Return(francais));
        ON_CALL(contexte.prefs, LangueEstActive(eLangue::Anglais)).WillByDefault(Return(anglais));
        catalogue = std::make_unique<Catalogue>(contexte);
    }
    // Declared before the catalogue and so destroyed after it. With the two members swapped, the
    // catalogue would outlive the context it was built on.
    NiceMock<fixture::ContextePersoFake> contexte;
    std::unique_ptr<Catalogue> catalogue;
};

// Each case starts from a new context and catalogue, so a node detached for one choice of
// languages cannot affect the next case.
TEST(ArborescenceReglagesPanneaux, TheActiveLanguagesShapeThePanels)
{
    struct Cas {
        char const *nom;
        bool francais, anglais;
        bool enTeteFrancais;     // "(Français seulement)" under "Inclusivité"
        // Read only when the French header is not expected. It then tells whether block (21, 0)
        // hangs directly under "Inclusivité" (French only) or has no parent at all (English only).
        bool inclusiviteAttachee;
        bool choixLanguesCourriel; // "vigimel.languesTraitees" stays in its group
    };
    Cas const cas[] = {
        {"French only", true, false, false, true, false},
        {"French and English", true, true, true, true, true},
        {"English only", false, true, false, false, false},
    };
    for (Cas const &c : cas) {
        Monde m(c.francais, c.anglais);
        Catalogue &cat = *m.catalogue;
        // The one call under test. Everything checked below is either placed by it or was linked
        // beforehand by the test catalogue's Lie.
        cat.MetsPanneauxDansLArborescence();
        // The same panels in every case, each table's loose nodes in order.
        std::pair<Reglage *, std::pair<unsigned int, unsigned int>> const places[] = {
            {cat.N(1, 1), {2, 0}},  {cat.N(1, 2), {3, 0}},  {cat.N(1, 4), {4, 0}},  {cat.N(1, 3), {5, 0}},
            {cat.N(15, 0), {16, 0}}, {cat.N(15, 1), {18, 0}}, {cat.N(15, 2), {17, 0}}, {cat.N(15, 3), {19, 0}},
            {cat.N(15, 5), {22, 0}}, {cat.N(15, 6), {23, 0}},
        };
        // Each pair holds a panel and the table and index of its expected first child: panel (1,
        // 4) must begin with node (4, 0). The assertion on the count comes first because a panel
        // left empty has no child at index 0 to compare.
        for (auto const &[panneau, premier] : places) {
            ASSERT_GT(panneau->NbEnfants(), 0) << c.nom;
            EXPECT_EQ(panneau->EnfantALIndex(0), cat.N(premier.first, premier.second)) << c.nom;
        }
        // A second node of table 2 is checked too, since the loop above looks only at first
        // children and would not notice a table of which only the head was attached.
        EXPECT_EQ(cat.N(2, 1)->DonneParent(), cat.N(1, 1)) << c.nom;

        Reglage *inclusivite = cat.N(15, 4);
        Reglage *enTete = cat.N(20, 0);
        if (c.enTeteFrancais) {
            // Stops the test before back() is called on an empty vector, which would be undefined.
            // The header is expected last, after whatever else the panel received.
            ASSERT_FALSE(Enfants(inclusivite).empty()) << c.nom;
            EXPECT_EQ(Enfants(inclusivite).back(), enTete) << c.nom;
            EXPECT_EQ(cat.N(21, 0)->DonneParent(), enTete) << c.nom;
        } else {
            // Without the header in the tree, the block goes one level up or nowhere: French only
            // gives it "Inclusivité" as parent, English only leaves it null.
            EXPECT_EQ(enTete->DonneParent(), nullptr) << c.nom;
            EXPECT_EQ(cat.N(21, 0)->DonneParent(), c.inclusiviteAttachee ? inclusivite : nullptr) << c.nom;
        }
        // Attaching or detaching a block moves it whole: its child stays with it in the three
        // cases, even when the block itself is loose.
        EXPECT_EQ(cat.N(21, 3)->DonneParent(), cat.N(21, 0)) << c.nom;
        // Lie puts both (4, 1) and (4, 5) under (4, 0), so a null parent here means that the call
        // took the language choice out. It stays only when both languages are active, while its
        // neighbour (4, 5) stays in every case.
        EXPECT_EQ(cat.N(4, 1)->DonneParent(), c.choixLanguesCourriel ? cat.N(4, 0) : nullptr) << c.nom;
        EXPECT_EQ(cat.N(4, 5)->DonneParent(), cat.N(4, 0)) << c.nom;
    }
}

// The steps share one root and build on each other, so their order matters: "first" and "last" are
// judged against what the earlier calls have added.
TEST(ArborescenceReglagesRacine, TheWindowsRootReceivesTheCataloguesRoots)
{
    Catalogue cat;
    Journal journal;
    cat.AjouteReglagesMonolingues(std::make_unique<Langue>(eLangue::Francais, "a", journal), false);
    Reglage racine;
    cat.CreeArborescence(&racine);
    // Compares the whole list, so an extra root, a missing one or another order fails. These three
    // are the sections of table 1; their panels come along beneath them.
    EXPECT_EQ(Enfants(&racine), (std::vector<Reglage *>{cat.N(1, 0), cat.N(1, 5), cat.N(1, 12)}));

    // The display language first; the user's complements without the map engine.
    cat.AjouteLangueDAffichage(&racine);
    EXPECT_EQ(racine.EnfantALIndex(0), cat.N(0, 0));
    cat.AjouteComplementsUtilisateur(&racine);
    EXPECT_EQ(Enfants(&racine).back(), cat.N(9, 0));
    EXPECT_EQ(cat.N(9, 1)->DonneParent(), nullptr);
    cat.AjouteMoteurRechercheExterne(&racine);
    // Only the global switch is added to the root. The search complements follow as its children,
    // because Lie has already put them under it.
    EXPECT_EQ(cat.N(7, 0)->DonneParent(), &racine);
    EXPECT_EQ(cat.N(7, 3)->DonneParent(), cat.N(7, 0));

    // The web edition's interface moves to the front, wherever it was.
    cat.N(1, 1)->AjouteEnfant(cat.N(11, 0));
    cat.AjouteApparenceQW(&racine);
    EXPECT_EQ(racine.EnfantALIndex(0), cat.N(11, 0));
    EXPECT_EQ(cat.N(11, 0)->DonneParent(), &racine);
    // Holds only because the panels have not been filled yet. MetsPanneauxDansLArborescence,
    // called further down, gives this same panel other children.
    EXPECT_TRUE(Enfants(cat.N(1, 1)).empty());
    // A second call must not list the section twice; the count below stays at 1.
    cat.AjouteApparenceQW(&racine);
    std::vector<Reglage *> const enfants = Enfants(&racine);
    EXPECT_EQ(std::count(enfants.begin(), enfants.end(), cat.N(11, 0)), 1);

    // The web edition's section moves to the end of the corrector's "Général".
    cat.MetsPanneauxDansLArborescence();
    // The panel is filled just before, so being last has a meaning: the section must come after
    // the nodes already there.
    cat.AjouteSignalerAutomatiquement();
    EXPECT_EQ(Enfants(cat.N(1, 1)).back(), cat.N(10, 0));

    // The languages' search engines.
    Langue const *fr = static_cast<Langue *>(cat.DonneReglagesMonolingues()[0]);
    // The catalogue passes the request on to its language objects. Langue attaches its engine to
    // the given root only while the engine has no parent.
    cat.AjouteMoteursMonolingues(&racine);
    EXPECT_EQ(fr->moteur->DonneParent(), &racine);

    // The root was declared after the catalogue and is destroyed first, but its children belong to
    // the catalogue and its language object. They are taken out while both are alive. The list
    // shrinks at each turn, hence index 0 every time.
    while (racine.NbEnfants() > 0)
        racine.EnfantALIndex(0)->Supprime();
}

TEST(ArborescenceReglagesIdentifiants, KindsAndIdentifiersCorrespond)
{
    // Kind n (1 to 13) has the identifier of the table; others none.
    std::optional<IdPanneauReglages> const attendus[] = {
        std::nullopt, IdPanneauReglages{6},  IdPanneauReglages{5},  IdPanneauReglages{2}, IdPanneauReglages{8},
        IdPanneauReglages{9}, IdPanneauReglages{10}, IdPanneauReglages{11}, IdPanneauReglages{14},
        IdPanneauReglages{13}, IdPanneauReglages{15}, IdPanneauReglages{4}, IdPanneauReglages{12},
        IdPanneauReglages{7}, std::nullopt, std::nullopt,
    };
    // The position in the array is the kind: 0, 14 and 15 give no identifier, 7 gives 11 and 13
    // gives 7. The numbers follow no order, so neither side can be computed from the other.
    for (uint32_t type = 0; type < std::size(attendus); ++type)
        EXPECT_EQ(ReglagesLing::DonneIdPanneau(static_cast<eTypePrefsLing>(type)), attendus[type]) << type;
    // A kind far beyond the table must give no identifier either, like those just outside it.
    EXPECT_EQ(ReglagesLing::DonneIdPanneau(static_cast<eTypePrefsLing>(0xFFFFFFFFu)), std::nullopt);

    // Back: every identifier of the table to its kind, the others to 0.
    for (uint32_t type = 1; type <= 13; ++type)
        EXPECT_EQ(Catalogue::DonnePanneau(*ReglagesLing::DonneIdPanneau(static_cast<eTypePrefsLing>(type))),
                  static_cast<eTypePrefsLing>(type));
    // Identifiers 1, 3 and 16 do belong to panels, as the next test shows, but no kind leads to
    // them. They therefore share the answer of numbers such as 0 or -1.
    for (int32_t id : {0, 1, 3, 16, 17, -1})
        EXPECT_EQ(Catalogue::DonnePanneau(static_cast<IdPanneauReglages>(id)), kPrefsLingAucun) << id;
}

TEST(ArborescenceReglagesIdentifiants, ThePanelsOfTheCatalogueAndOfTheLanguages)
{
    Catalogue cat;
    Journal journal;
    cat.AjouteReglagesMonolingues(std::make_unique<Langue>(eLangue::Francais, "a", journal), false);
    Langue *fr = static_cast<Langue *>(cat.DonneReglagesMonolingues()[0]);
    struct Cas {
        char const *nom;
        Reglage const *panneau;
        std::optional<int> attendu;
    };
    // Identifiers do not follow the index in table 1: (1, 3) has 4 and (1, 4) has 3, while (1, 8)
    // has 8. Identifier 7 belongs to no node of the catalogue but to the language object's panel
    // of kind 13.
    Cas const cas[] = {
        {"corrector Général", cat.N(1, 1), 1},   {"Exclusions", cat.N(1, 2), 2},
        {"e-mail check", cat.N(1, 4), 3},        {"Alertes masquées", cat.N(1, 3), 4},
        {"language Général", cat.N(1, 6), 5},    {"Auteur", cat.N(1, 7), 6},
        {"Langage", cat.N(1, 8), 8},             {"Confusions", cat.N(1, 9), 9},
        {"Majuscules", cat.N(1, 10), 10},        {"Ponctuation", cat.N(1, 11), 11},
        {"typography Général", cat.N(1, 13), 13}, {"Espaces", cat.N(1, 14), 14},
        {"Conventions", cat.N(1, 15), 15},       {"Apparence", cat.N(11, 1), 16},
        {"a language's own panel", fr->panneaux.at(static_cast<eTypePrefsLing>(13)), 7},
        {"a section", cat.N(1, 0), std::nullopt}, {"a setting", cat.N(2, 1), std::nullopt},
        {"null", nullptr, std::nullopt},
    };
    for (Cas const &c : cas) {
        std::optional<IdPanneauReglages> const id = cat.DonneIdPanneau(c.panneau);
        // Presence is compared first and the number only when both sides have one, so a wrong
        // presence is reported without reading an empty optional.
        EXPECT_EQ(id.has_value(), c.attendu.has_value()) << c.nom;
        if (id && c.attendu) {
            EXPECT_EQ(static_cast<int>(*id), *c.attendu) << c.nom;
        }
    }
}

TEST(ArborescenceReglagesIdentifiants, ThePanelThatShowsASetting)
{
    Catalogue cat;
    cat.MetsPanneauxDansLArborescence();
    Journal journal;
    cat.AjouteReglagesMonolingues(std::make_unique<Langue>(eLangue::Francais, "a", journal), false);
    Langue *fr = static_cast<Langue *>(cat.DonneReglagesMonolingues()[0]);
    // The module puts its sub-panel under the shared "Ponctuation".
    Reglage *sousPanneau = fr->panneaux.at(static_cast<eTypePrefsLing>(7));
    // The sub-panel is still loose and has no identifier of its own, so nothing above the setting
    // can name a panel.
    EXPECT_EQ(cat.DonneIdPanneauDuReglage(fr->reglagePonctuation), std::nullopt);
    cat.N(1, 11)->AjouteEnfant(sousPanneau);
    // Now the way up is setting, sub-panel, shared panel (1, 11), which has the identifier 11.
    // Only the attachment changed between the two answers.
    EXPECT_EQ(cat.DonneIdPanneauDuReglage(fr->reglagePonctuation), IdPanneauReglages{11});
    EXPECT_EQ(cat.DonneIdPanneauDuReglage(cat.N(2, 1)), IdPanneauReglages{1});
    // The search begins at the node itself: a panel answers with its own identifier, not with one
    // from above.
    EXPECT_EQ(cat.DonneIdPanneauDuReglage(cat.N(1, 2)), IdPanneauReglages{2});
    // An item belongs to the panel of its list.
    cat.N(1, 7)->AjouteEnfant(cat.N(8, 4));
    // Two steps up: from the item to its list (8, 4), then to panel (1, 7), whose identifier is 6.
    EXPECT_EQ(cat.DonneIdPanneauDuReglage(cat.N(8, 4)->EnfantALIndex(0)), IdPanneauReglages{6});
    EXPECT_EQ(cat.DonneIdPanneauDuReglage(cat.N(13, 2)), std::nullopt);
    EXPECT_EQ(cat.DonneIdPanneauDuReglage(nullptr), std::nullopt);
}

TEST(ArborescenceReglagesIdentifiants, PanelsByKindIdentifierAndAction)
{
    Catalogue cat;
    // Without language objects: kinds 3 and 11 give the shared panels.
    EXPECT_EQ(cat.DonneReglagePourPanneau(static_cast<eTypePrefsLing>(3), eLangue::Invalide), cat.N(1, 2));
    EXPECT_EQ(cat.DonneReglagePourPanneau(static_cast<eTypePrefsLing>(11), eLangue::Francais), cat.N(1, 3));
    EXPECT_EQ(cat.DonneReglagePourPanneau(static_cast<eTypePrefsLing>(5), eLangue::Invalide), nullptr);
    // The way by identifier joins the way by kind: identifier 2 corresponds to kind 3, which gave
    // the same panel above.
    EXPECT_EQ(cat.PanneauPourID(kPanneauCorrecteurExclusions, eLangue::Francais), cat.N(1, 2));
    // Not every identifier leads to a panel this way; this one gives null even though a language
    // is named.
    EXPECT_EQ(cat.PanneauPourID(kPanneauCorrecteurGeneral, eLangue::Francais), nullptr);

    Journal journal;
    cat.AjouteReglagesMonolingues(std::make_unique<Langue>(eLangue::Francais, "a", journal), false);
    Langue *fr = static_cast<Langue *>(cat.DonneReglagesMonolingues()[0]);
    Reglage *panneau7 = fr->panneaux.at(static_cast<eTypePrefsLing>(13));
    EXPECT_EQ(cat.PanneauPourID(kPanneauLangueModule7, eLangue::Francais), panneau7);
    // The identifier is known, but no English object exists to supply the panel. The French one
    // must not answer in its place.
    EXPECT_EQ(cat.PanneauPourID(kPanneauLangueModule7, eLangue::Anglais), nullptr);
    // With no language named, the object present answers, and with its own sub-panel of kind 7
    // rather than the shared panel (1, 11).
    EXPECT_EQ(cat.PanneauPourID(kPanneauLanguePonctuation, eLangue::Invalide),
              fr->panneaux.at(static_cast<eTypePrefsLing>(7)));

    // The action under the French sub-panel opens the French panel of its tag.
    EXPECT_EQ(cat.PanneauPourAction(fr->action), panneau7);
    EXPECT_EQ(cat.PanneauPourAction(nullptr), nullptr);
    // Without a sub-panel above it, or without an object of the sub-panel's
    // language, no panel.
    ReglageAction seule(IdReglage(1, 30, 0), kReglageAction, ChaineLocalisable(), cat.N(1, 1), ChaineLocalisable(),
                        UniChaine(u"x"), 13, UniChaine(), 0);
    EXPECT_EQ(cat.PanneauPourAction(&seule), nullptr);
    // This node is a local variable that ends before the catalogue does, so it must leave the
    // children of (1, 1) first.
    seule.Supprime();
    // The value of a sub-panel is its language. Changing it to one for which no object was added
    // makes the same action, with the same tag, find nothing.
    fr->panneaux.at(static_cast<eTypePrefsLing>(7))->MetsValeur(2);
    EXPECT_EQ(cat.PanneauPourAction(fr->action), nullptr);
}

TEST(ArborescenceReglagesIdentifiants, ASettingByKeyAndLanguage)
{
    Catalogue cat;
    Journal journal;
    // English is added first on purpose of the lookup without a language: the objects are asked in
    // the order they were added, so its node wins there.
    cat.AjouteReglagesMonolingues(std::make_unique<Langue>(eLangue::Anglais, "ccc", journal), false);
    cat.AjouteReglagesMonolingues(std::make_unique<Langue>(eLangue::Francais, "a", journal), false);
    auto *en = static_cast<Langue *>(cat.DonneReglagesMonolingues()[0]);
    auto *fr = static_cast<Langue *>(cat.DonneReglagesMonolingues()[1]);
    UniChaine const commune(u"commune/cle");
    EXPECT_EQ(cat.ReglagePourNomEtLangue(commune, eLangue::Francais), fr->commune);
    EXPECT_EQ(cat.ReglagePourNomEtLangue(commune, eLangue::Anglais), en->commune);
    EXPECT_EQ(cat.ReglagePourNomEtLangue(commune, eLangue::Invalide), en->commune);
    // The key exists, but in the French object; naming a language keeps the search out of the
    // other objects.
    EXPECT_EQ(cat.ReglagePourNomEtLangue(UniChaine(u"fr/a/moteur"), eLangue::Anglais), nullptr);
    // The catalogue's own settings answer last.
    EXPECT_EQ(cat.ReglagePourNomEtLangue(UniChaine(u"vigimel/detectionPiecesJointes"), eLangue::Francais),
              cat.N(4, 5));
    EXPECT_EQ(cat.ReglagePourNomEtLangue(UniChaine(u"pas/une/cle"), eLangue::Invalide), nullptr);
}

TEST(ArborescenceReglagesAffichage, FrenchOnlySettingsFollowFrenchAndTheMotherTongue)
{
    struct Cas {
        char const *nom;
        bool optionFrancais, francaisActif;
        int langueMaternelle;
        bool attendu;
    };
    // The rows work in pairs: the first two differ only in the option, the second and the last
    // only in French being active. With the option set and French inactive, the mother tongue
    // decides: 2 and 6 include French, 4 and 8 do not.
    Cas const cas[] = {
        {"any setting without the option", false, false, 4, true},
        {"English-only user, English mother tongue", true, false, 4, false},
        {"English-only user, another mother tongue", true, false, 8, false},
        {"English-only user, French and English mother tongue", true, false, 6, true},
        {"English-only user, French mother tongue", true, false, 2, true},
        {"French active, English mother tongue", true, true, 4, true},
    };
    for (Cas const &c : cas) {
        Monde m(c.francaisActif, true);
        Catalogue &cat = *m.catalogue;
        // The value must be set before the question is asked, since the answer depends on the
        // current value of (8, 4).
        cat.N(8, 4)->MetsValeur(c.langueMaternelle);
        Reglage *r = cat.NouveauNoeud("essai.francais", nullptr, kReglageBooleen,
                                      c.optionFrancais ? ReglagesLing::kOptionFrancaisSeulement : 0);
        EXPECT_EQ(cat.ReglageDoitEtreAffichee(r), c.attendu) << c.nom;
    }
}

} // namespace
