// The key indexes, the settings tree, the panels and the identifiers on the
// catalogue as its constructor builds it.

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/tests/catalogue/CatalogueEssai.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using essai_catalogue::Journal;
using essai_catalogue::Langue;
using ::testing::Const;
using ::testing::NiceMock;
using ::testing::Return;
using ::testing::ReturnRef;

// Decodes a narrow literal as UTF-8, so the tests can write keys as plain text and hand them over
// as the string type that the catalogue's lookups take.
UniChaine U(char const *texte)
{
    return UniChaine(texte, UniChaine::kCodageUTF8);
}

// The real catalogue, its table accessors by number.
class Reel : public ReglagesLing {
public:
    explicit Reel(ContextePerso const &contexte) : ReglagesLing(contexte) {}
    // Passes straight through to the inherited accessor. The pair is the position that a setting's
    // identifier carries: table 4, index 5 is the node that IdReglage(1, 4, 5) reaches below.
    Reglage *N(unsigned int table, unsigned int index) const { return Entree(table, index); }
    using ReglagesLing::DeplaceLangueAuDebut;
};

// A context and the catalogue built on it. The catalogue sits behind a pointer so that it can be
// built in the constructor's body, once the context has its locale and its active languages; as a
// plain member it would be built before them.
struct Monde {
    Monde(bool francais, bool anglais, DLocale::eLocalesDisponibles locale = DLocale::kFrancaisCanada)
    {
        contexte.locale = DLocale(locale);
        ON_CALL(contexte.prefs, LangueEstActive(eLangue::Francais)).WillByDefault(Return(francais));
        ON_CALL(contexte.prefs, LangueEstActive(eLangue::Anglais)).WillByDefault(Return(anglais));
        // This must stay after the locale and both ON_CALL lines, because the catalogue is built
        // for the languages that the context reports.
        catalogue = std::make_unique<Reel>(contexte);
    }
    // Declared before the catalogue, hence destroyed after it: the catalogue is built on a
    // reference to this object. NiceMock silences the warnings for calls that a test sets no
    // expectation on.
    NiceMock<fixture::ContextePersoFake> contexte;
    std::unique_ptr<Reel> catalogue;
};

// Returns the children by value, in tree order, so a test can compare them with a literal vector
// or loop over the temporary. The node must not be null.
std::vector<Reglage *> Enfants(Reglage const *r)
{
    return r->DonneEnfants();
}

// Builds a new catalogue for each choice of languages and compares whole child lists, so a
// missing, extra or misplaced child fails. An index left out of a list is not a direct child:
// under 1.1 the list goes from 2.0 to 2.3, so 2.1 and 2.2 must stand elsewhere.
TEST(ReglagesLingReelArborescence, FrenchOnlyBothAndEnglishOnly)
{
    struct Cas {
        char const *nom;
        bool francais, anglais;
    };
    for (Cas const c : {Cas{"French only", true, false}, Cas{"both", true, true}, Cas{"English only", false, true}}) {
        Monde m(c.francais, c.anglais);
        Reel &cat = *m.catalogue;
        cat.MetsPanneauxDansLArborescence();
        using V = std::vector<Reglage *>;
        EXPECT_EQ(Enfants(cat.N(1, 1)), (V{cat.N(2, 0), cat.N(2, 3), cat.N(2, 5), cat.N(2, 11), cat.N(2, 16)}))
            << c.nom;
        EXPECT_EQ(Enfants(cat.N(1, 2)), (V{cat.N(3, 0), cat.N(3, 10), cat.N(3, 12)})) << c.nom;
        EXPECT_EQ(Enfants(cat.N(1, 4)), (V{cat.N(4, 0), cat.N(4, 10)})) << c.nom;
        EXPECT_EQ(Enfants(cat.N(1, 3)), (V{cat.N(5, 0), cat.N(5, 1)})) << c.nom;
        EXPECT_EQ(Enfants(cat.N(15, 0)), (V{cat.N(16, 0)})) << c.nom;
        EXPECT_EQ(Enfants(cat.N(15, 1)), (V{cat.N(18, 0), cat.N(18, 7), cat.N(18, 14), cat.N(18, 21)})) << c.nom;
        EXPECT_EQ(Enfants(cat.N(15, 2)), (V{cat.N(17, 0)})) << c.nom;
        EXPECT_EQ(Enfants(cat.N(15, 3)), (V{cat.N(19, 0), cat.N(19, 1), cat.N(19, 3), cat.N(19, 10)})) << c.nom;
        EXPECT_EQ(Enfants(cat.N(15, 5)), (V{cat.N(22, 0), cat.N(22, 4), cat.N(22, 11), cat.N(22, 17)})) << c.nom;
        EXPECT_EQ(Enfants(cat.N(15, 6)), (V{cat.N(23, 0), cat.N(23, 8)})) << c.nom;

        Reglage *inclusivite = cat.N(15, 4);
        Reglage *enTete = cat.N(20, 0);
        V const reglagesInclusivite{cat.N(21, 0), cat.N(21, 7)};
        // The heading 20.0 is used only when both languages are active. With French alone, 21.0
        // and 21.7 hang directly under 15.4 and the heading has no parent; with English alone,
        // 15.4 has no children and both the heading and 21.0 stay out of the tree.
        if (c.francais && c.anglais) {
            EXPECT_EQ(Enfants(inclusivite), V{enTete});
            EXPECT_EQ(Enfants(enTete), reglagesInclusivite);
        } else if (c.francais) {
            EXPECT_EQ(Enfants(inclusivite), reglagesInclusivite);
            EXPECT_EQ(enTete->DonneParent(), nullptr);
        } else {
            EXPECT_TRUE(Enfants(inclusivite).empty());
            EXPECT_EQ(cat.N(21, 0)->DonneParent(), nullptr);
            EXPECT_EQ(enTete->DonneParent(), nullptr);
        }
        // With a single active language there is no choice of languages to offer, so the lookup by
        // key gives null even with the widest access, and node 4.1 is left without a parent.
        Reglage *langues = cat.DonneReglage(U("vigimel.languesTraitees"), kAccesReglagesTous);
        EXPECT_EQ(langues != nullptr, c.francais && c.anglais) << c.nom;
        EXPECT_EQ(cat.N(4, 1)->DonneParent(), c.francais && c.anglais ? cat.N(4, 0) : nullptr) << c.nom;
        // Its items stay under it.
        EXPECT_EQ(cat.N(4, 2)->DonneParent(), cat.N(4, 1)) << c.nom;
    }
}

TEST(ReglagesLingReelCle, KeysOfTheRealCatalogue)
{
    Monde m(true, true);
    Reel &cat = *m.catalogue;
    cat.MetsPanneauxDansLArborescence();
    // The list is still empty here, before a lookup by key, although the panels are in place.
    // After the lookups in the loop below it is expected to be filled, so the checks on its
    // contents have to come after that loop.
    EXPECT_TRUE(cat.DonneEnsembleReglages(kAccesReglagesTous).empty());
    struct Cas {
        char const *cle;
        eTypeAccesReglages acces;
        Reglage *attendu;
    };
    // The same key may answer differently by kind of access: moteurGDT gives null among the
    // linguistic settings and its node under access control or under both. A null expected with
    // kAccesReglagesTous marks a key that the lookup does not give out, as for
    // complementsUtilisateur and moteurCartes, though the tables hold nodes with these keys.
    Cas const cas[] = {
        {"complementsRecherche.moteurGDT", kAccesReglagesLinguistiques, nullptr},
        {"complementsRecherche.moteurGDT", kAccesReglagesControleDAcces, cat.MoteurGDT()},
        {"complementsRecherche.moteurGDT", kAccesReglagesTous, cat.MoteurGDT()},
        {"complementsRecherche.moteurRecherche", kAccesReglagesControleDAcces, cat.MoteurRechercheExterne()},
        {"complementsRecherche.complementsUtilisateur", kAccesReglagesTous, nullptr},
        {"complementsRecherche.moteurCartes", kAccesReglagesTous, nullptr},
        {"dictionnairesFiltrerContenuAdulte", kAccesReglagesLinguistiques, nullptr},
        {"dictionnairesFiltrerContenuAdulte", kAccesReglagesTous, cat.DonneNiveauFiltrage()},
        {"dictionnairesDesactiverAudio", kAccesReglagesControleDAcces, cat.DonneDesactiverAudioDico()},
        {"correcteurDesactiverReformulation", kAccesReglagesControleDAcces, cat.DonneDesactiverReformulation()},
        {"qweb.dictionnairesDesactiverTraductions", kAccesReglagesLinguistiques, nullptr},
        {"qweb.dictionnairesDesactiverTraductions", kAccesReglagesControleDAcces, cat.DonneDesactiverTraductionsDico()},
        {"reglages.general.retourDeChariotEstFinDePhrase", kAccesReglagesLinguistiques, cat.N(2, 1)},
        {"qweb.interfaceCorrecteur.signalerAutomatiquement", kAccesReglagesLinguistiques, cat.N(10, 1)},
        {"preferences.interfaceGeneraleQW.couleurSoulignes", kAccesReglagesLinguistiques, cat.N(11, 4)},
        {"reglages.style.repetitions.empan", kAccesReglagesLinguistiques, cat.N(16, 3)},
        {"reglages.pragmatique.quand.dates", kAccesReglagesLinguistiques, cat.N(22, 14)},
        {"dicoPerso.chaineDicoAlerte", kAccesReglagesLinguistiques, cat.ReglageDicoAlerteSerialisay()},
        {"vigimel.texteAExclure", kAccesReglagesLinguistiques, cat.N(4, 13)},
        {"", kAccesReglagesTous, nullptr},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(cat.DonneReglage(U(c.cle), c.acces), c.attendu) << c.cle << " " << c.acces;

    // Every listed setting has a key that leads back to it; node 14.1, with an
    // empty key, is never listed.
    std::vector<Reglage *> const tous = cat.DonneEnsembleReglages(kAccesReglagesTous);
    EXPECT_EQ(std::count(tous.begin(), tous.end(), cat.N(14, 1)), 0);
    // The key is put together with a dot as separator, the form that the lookup takes. Two listed
    // settings with one key would fail here, since the lookup can return just one of them.
    for (Reglage *r : cat.DonneEnsembleReglages(kAccesReglagesLinguistiques))
        EXPECT_EQ(cat.DonneReglage(r->DonneCle(u'.'), kAccesReglagesLinguistiques), r) << r->DonneCle(u'.');
    // The sum is 17, group by group: two adult content filters, one audio setting, one
    // reformulation setting, twelve search complements and one setting for translations. A new
    // access-control setting has to be added to its own term.
    EXPECT_EQ(cat.DonneEnsembleReglages(kAccesReglagesControleDAcces).size(), 2u + 1u + 1u + 12u + 1u);
}

TEST(ReglagesLingReelCle, ACopyIndexesItsOwnNodesNotTheContextsOnes)
{
    Monde m(true, true);
    Reel &original = *m.catalogue;
    // The context holds the original: a copy must still answer with its own nodes.
    ON_CALL(m.contexte, DonneReglagesLing()).WillByDefault(ReturnRef(original));
    // The accessor has a const and a non-const overload, and gmock sets them separately. Const()
    // picks the const one, so a copy that asked the context by either way would get the original
    // and fail the comparisons below.
    ON_CALL(Const(m.contexte), DonneReglagesLing()).WillByDefault(ReturnRef(original));
    ON_CALL(Const(m.contexte), DonneReglagesLinguistiques()).WillByDefault(ReturnRef(original));
    original.MetsPanneauxDansLArborescence();
    // Clone fills this map from each original node to its copy, which gives the test the exact
    // node to expect rather than just a different one.
    std::map<Reglage *, Reglage *> correspondance;
    std::unique_ptr<ReglagesLinguistiques> copie(original.Clone(correspondance));
    for (char const *cle : {"dictionnairesFiltrerContenuAdulte", "complementsRecherche.moteurGDT",
                            "qweb.dictionnairesDesactiverTraductions", "reglages.style.repetitions.empan",
                            "qweb.interfaceCorrecteur.signalerAutomatiquement", "dicoPerso.chaineDicoAlerte",
                            "preferences.interfaceGeneraleQW.couleurSoulignes", "reglages.general.motsEntiers"}) {
        Reglage *sien = copie->DonneReglage(U(cle), kAccesReglagesTous);
        Reglage *source = original.DonneReglage(U(cle), kAccesReglagesTous);
        // A key that the original does not resolve must not resolve in the copy either. The
        // continue also keeps a null pointer away from at(), which throws for an absent key.
        if (source == nullptr) {
            EXPECT_EQ(sien, nullptr) << cle;
            continue;
        }
        EXPECT_EQ(sien, correspondance.at(source)) << cle;
    }
    // Writing through the copy and reading the original shows that the two hold separate values,
    // not just separate indexes.
    copie->DonneReglage(U("dictionnairesFiltrerContenuAdulte"), kAccesReglagesTous)->MetsValeur(true);
    EXPECT_FALSE(original.DonneNiveauFiltrage()->ValeurBooleen());
}

TEST(ReglagesLingReelIdentifiants, EveryNodeResolvesThroughTheContext)
{
    Monde m(true, true);
    Reel &cat = *m.catalogue;
    ON_CALL(m.contexte, DonneReglagesLing()).WillByDefault(ReturnRef(cat));
    ON_CALL(Const(m.contexte), DonneReglagesLing()).WillByDefault(ReturnRef(cat));
    std::size_t n = 0;
    for (auto const &table : cat.DonneTableaux())
        for (Reglage *r : table) {
            ++n;
            // These are the free functions that start from the context, tried on its non-const and
            // const forms. ASSERT stops at the first bad node, where EXPECT could repeat the
            // failure for hundreds of them.
            ASSERT_EQ(DonneReglage(m.contexte, r->DonneId()), r);
            ASSERT_EQ(DonneReglage(Const(m.contexte), r->DonneId()), r);
            // The same table and index under another kind is not the catalogue's.
            IdReglage const autre(0, r->DonneId().DonneIndexDuTableau(), r->DonneId().DonneIndexDansLeTableau());
            ASSERT_EQ(DonneReglage(m.contexte, autre), nullptr);
        }
    // Proves that the loop really visited the whole catalogue, since empty tables would pass it
    // without a check. Adding or removing a node changes this number.
    EXPECT_EQ(n, 303u);
    EXPECT_EQ(DonneReglage(m.contexte, IdReglage(1, 4, 5))->DonneCleBrute(), U("vigimel.detectionPiecesJointes"));
}

TEST(ReglagesLingReelPanneaux, PanelsSettingsAndActionsOfTheRealCatalogue)
{
    Monde m(true, true);
    Reel &cat = *m.catalogue;
    Journal journal;
    // The French module is added before the panels are placed, because it receives the shared
    // panels during that step and the test then reads them from its record. The catalogue takes
    // ownership, hence the pointer fetched back below.
    cat.AjouteReglagesMonolingues(std::make_unique<Langue>(eLangue::Francais, "a", journal), false);
    cat.MetsPanneauxDansLArborescence();
    auto *fr = static_cast<Langue *>(cat.DonneReglagesMonolingues()[0]);
    // The module places its sub-panel in the shared "Ponctuation" it received.
    fr->recus.at("MetsPanneauPonctuation")->AjouteEnfant(fr->panneaux.at(static_cast<eTypePrefsLing>(7)));

    // The answer is an optional: a setting under an identified panel gives that panel's number,
    // and one without such a panel gives nullopt. Here the setting belongs to the sub-panel that
    // was just attached by hand.
    EXPECT_EQ(cat.DonneIdPanneauDuReglage(fr->reglagePonctuation), IdPanneauReglages{11});
    EXPECT_EQ(cat.DonneIdPanneauDuReglage(cat.N(2, 1)), IdPanneauReglages{1});
    EXPECT_EQ(cat.DonneIdPanneauDuReglage(cat.N(4, 5)), IdPanneauReglages{3});
    // An item of the e-mail check's language list belongs to its panel.
    EXPECT_EQ(cat.DonneIdPanneauDuReglage(cat.N(4, 3)), IdPanneauReglages{3});
    // The style option panels have no identifier.
    EXPECT_EQ(cat.DonneIdPanneauDuReglage(cat.N(16, 3)), std::nullopt);
    EXPECT_EQ(cat.DonneIdPanneauDuReglage(cat.N(24, 1)), std::nullopt);

    // Only a French module was added, yet asking for English works: these two panels belong to the
    // catalogue itself and do not depend on a language module.
    EXPECT_EQ(cat.PanneauPourID(kPanneauCorrecteurExclusions, eLangue::Anglais), cat.PanneauCorrecteurExclusions());
    EXPECT_EQ(cat.PanneauPourID(kPanneauCorrecteurAlertesMasquees, eLangue::Anglais),
              cat.PanneauCorrecteurAlertesMasquees());
    EXPECT_EQ(cat.DonneReglagePourPanneau(static_cast<eTypePrefsLing>(5), eLangue::Invalide), nullptr);
    // The catalogue's own button stands under no language sub-panel.
    EXPECT_EQ(cat.PanneauPourAction(static_cast<ReglageAction const *>(cat.N(2, 18))), nullptr);
    EXPECT_EQ(cat.PanneauPourAction(fr->action), fr->panneaux.at(static_cast<eTypePrefsLing>(13)));

    // Names are written here with slashes where keys have dots. The first name leads to the
    // catalogue's own setting, the second to one of the French module, and the same name in
    // English gives null because no English module was added.
    EXPECT_EQ(cat.ReglagePourNomEtLangue(U("reglages/auteur/langueMaternelle"), eLangue::Francais),
              cat.ReglageLangueMaternelle());
    EXPECT_EQ(cat.ReglagePourNomEtLangue(U("commune/cle"), eLangue::Francais), fr->commune);
    EXPECT_EQ(cat.ReglagePourNomEtLangue(U("commune/cle"), eLangue::Anglais), nullptr);
}

TEST(ReglagesLingReelLangues, AnEnglishUserSeesTheEnglishChoicesFirst)
{
    // English is the context's locale and active: the preferred active language.
    Monde m(true, true, DLocale::kAnglaisEtatsUnis);
    Reel &cat = *m.catalogue;
    Journal journal;
    cat.AjouteReglagesMonolingues(std::make_unique<Langue>(eLangue::Anglais, "e", journal), true);
    std::vector<int> valeurs;
    for (Reglage *r : Enfants(cat.ReglageLangueAffichage(ReglagesLing::typReglageLangueAffichage{0})))
        valeurs.push_back(r->ValeurEntier());
    // The values are compared in child order, so the test covers the place of all four choices and
    // not just the first.
    EXPECT_EQ(valeurs, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(Enfants(cat.N(0, 0)).front(), cat.N(0, 2));
    EXPECT_EQ(Enfants(cat.ReglageLangueMaternelle()).front()->ValeurEntier(), 4);
    EXPECT_EQ(Enfants(cat.N(14, 1)).front()->ValeurEntier(), 4);
    // Copies keep the order and clone the object.
    std::unique_ptr<ReglagesLinguistiques> copie(cat.Clone());
    // Clone returns the base type, and the accessors used below belong to the derived class. The
    // cast is unchecked and relies on a copy of a catalogue being a catalogue too.
    auto *c = static_cast<ReglagesLing *>(copie.get());
    EXPECT_EQ(Enfants(c->ReglageLangueAffichage(ReglagesLing::typReglageLangueAffichage{0})).front()->ValeurEntier(),
              4);
    EXPECT_EQ(c->DonneReglagesMonolingues().size(), 1u);
}

} // namespace
