// Access to the linguistic settings by dotted key: the two indexes, what each
// access type reaches, the first node met keeping a shared key, the list of
// indexed settings before and after the build, copies indexing their own nodes,
// concurrent first callers, and the comparison of the search complements.

#include <algorithm>
#include <latch>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/tests/catalogue/CatalogueEssai.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using essai_catalogue::Catalogue;
using ::testing::NiceMock;
using ::testing::Return;

// Checks look-ups by comparing node addresses: the expected node is taken from the test catalogue
// by table and index with N, the actual one comes from DonneReglage with a dotted key. The first
// look-up by key, or an explicit InitialisationEnsembleReglages, builds the indexes once, so nodes
// must be added before that moment to be reachable. Most tests share a fixture whose panels are
// already in the tree; the others make their own catalogues to test the bare state, concurrent
// threads or comparison. The last two tests use no index: they call static functions on pairs of
// catalogues or on a context alone.
UniChaine U(char const *texte)
{
    return UniChaine(texte, UniChaine::kCodageUTF8);
}

// A catalogue whose panels were put into the tree before the first look-up, as
// the engine's first initialisation does (French and English active).
class ReglagesLinguistiquesParCle : public ::testing::Test {
protected:
    ReglagesLinguistiquesParCle()
    {
        // Must come before the panels are put in, so that any question about languages asked
        // during that step gets yes. The catalogue member already exists at this point, so its
        // constructor ran without this answer.
        ON_CALL(contexte.prefs, LangueEstActive(::testing::_)).WillByDefault(Return(true));
        catalogue.MetsPanneauxDansLArborescence();
    }

    // Declared before the catalogue, which receives it by reference: members are built in
    // declaration order and destroyed in reverse, so the context outlives its user.
    NiceMock<fixture::ContextePersoFake> contexte;
    Catalogue catalogue{contexte};
};

TEST_F(ReglagesLinguistiquesParCle, AccessTypesReachTheirIndexes)
{
    // A null attendu means that the key must not be reached through that access type, even if the
    // setting exists in the catalogue.
    struct Cas {
        char const *nom;
        char const *cle;
        eTypeAccesReglages acces;
        Reglage *attendu;
    };
    // Expected nodes are fetched by position rather than by key, so the table does not rely on the
    // look-up it tests.
    Reglage *const finDePhrase = catalogue.N(2, 1);
    Reglage *const gdt = catalogue.N(7, 3);
    Reglage *const filtrage = catalogue.N(6, 1);
    // Several keys appear under more than one access type to show which index holds them. For
    // example, the GDT key gives null as linguistic, then node (7, 3) as access control and again
    // with both, so the combined type goes on to the second index when the first has no match.
    Cas const cas[] = {
        {"panel setting, linguistic", "reglages.general.retourDeChariotEstFinDePhrase", kAccesReglagesLinguistiques,
         finDePhrase},
        {"panel setting, access control", "reglages.general.retourDeChariotEstFinDePhrase",
         kAccesReglagesControleDAcces, nullptr},
        {"panel setting, both", "reglages.general.retourDeChariotEstFinDePhrase", kAccesReglagesTous, finDePhrase},
        {"complement under the global switch, linguistic", "complementsRecherche.moteurGDT",
         kAccesReglagesLinguistiques, nullptr},
        {"complement, access control", "complementsRecherche.moteurGDT", kAccesReglagesControleDAcces, gdt},
        {"complement, both", "complementsRecherche.moteurGDT", kAccesReglagesTous, gdt},
        {"access control only, linguistic", "dictionnairesFiltrerContenuAdulte", kAccesReglagesLinguistiques,
         nullptr},
        {"access control only, both", "dictionnairesFiltrerContenuAdulte", kAccesReglagesTous, filtrage},
        {"setting under an access-control group", "dictionnairesDesactiverAudio", kAccesReglagesControleDAcces,
         catalogue.N(6, 4)},
        {"web administration under its root", "qweb.dictionnairesDesactiverTraductions", kAccesReglagesTous,
         catalogue.N(12, 2)},
        {"web administration is not linguistic", "qweb.dictionnairesDesactiverTraductions",
         kAccesReglagesLinguistiques, nullptr},
        {"user complements lie under no root", "complementsRecherche.complementsUtilisateur", kAccesReglagesTous,
         nullptr},
        {"map engine lies under no root", "complementsRecherche.moteurCartes", kAccesReglagesTous, nullptr},
        {"out-of-tree preference", "bibliotheque.conjPhonetique", kAccesReglagesLinguistiques, catalogue.N(13, 2)},
        {"style option under its section", "reglages.style.repetitions.empan", kAccesReglagesLinguistiques,
         catalogue.N(16, 3)},
        {"e-mail check setting in its panel", "vigimel.detectionPiecesJointes", kAccesReglagesLinguistiques,
         catalogue.N(4, 5)},
        {"inclusivity under its heading", "reglages.inclusivite.empan", kAccesReglagesLinguistiques,
         catalogue.N(21, 3)},
        {"unknown key", "pas.une.cle", kAccesReglagesTous, nullptr},
        {"keys are dotted, not slashed", "reglages/general/retourDeChariotEstFinDePhrase", kAccesReglagesTous,
         nullptr},
        {"keys are case-sensitive", "Reglages.general.retourDeChariotEstFinDePhrase", kAccesReglagesTous, nullptr},
        {"the empty key of a keyless node", "", kAccesReglagesTous, nullptr},
    };
    // The first row also triggers the build; later rows read the finished indexes. EXPECT lets the
    // remaining rows run after a failure, and the row's name tells which one failed.
    for (Cas const &c : cas)
        EXPECT_EQ(catalogue.DonneReglage(U(c.cle), c.acces), c.attendu) << c.nom;
    // Look-ups by identifier are still those of the settings set.
    EXPECT_EQ(catalogue.DonneReglage(ReglagesLing::IdReglageVigimelPiecesJointes()), catalogue.N(4, 5));
}

TEST_F(ReglagesLinguistiquesParCle, TheBuildLeavesTheTreesAsTheyWere)
{
    // Taken before the build as a reference: the root starts without a parent, so a null parent
    // afterwards means its earlier state was restored.
    ASSERT_EQ(catalogue.N(1, 0)->DonneParent(), nullptr);
    // This look-up is what runs the build. If it found nothing, the parent checks below would
    // prove nothing, hence ASSERT.
    ASSERT_NE(catalogue.DonneReglage(U("reglages.general.retourDeChariotEstFinDePhrase"), kAccesReglagesTous),
              nullptr);
    // The roots attached to the temporary root are loose again.
    for (auto [t, i] : {std::pair{1u, 0u}, {1u, 5u}, {1u, 12u}, {13u, 0u}, {13u, 5u}})
        EXPECT_EQ(catalogue.N(t, i)->DonneParent(), nullptr) << t << "." << i;
    // Links inside the tree must survive the detachment of the roots: panel (1, 1) stays under
    // root (1, 0), and setting (2, 1) under that panel.
    EXPECT_EQ(catalogue.N(1, 1)->DonneParent(), catalogue.N(1, 0));
    EXPECT_EQ(catalogue.N(2, 1)->DonneParent(), catalogue.N(1, 1));
}

TEST_F(ReglagesLinguistiquesParCle, TheFirstNodeMetKeepsASharedKey)
{
    // Under a panel of the sections, walked before the out-of-tree preferences.
    Reglage *doublon = catalogue.NouveauNoeud("bibliotheque.conjPhonetique", catalogue.N(1, 6));
    // Without the duplicate this key gives node (13, 2), as the access type table shows. The
    // duplicate had to be created before this line, since the look-up freezes the index.
    EXPECT_EQ(catalogue.DonneReglage(U("bibliotheque.conjPhonetique"), kAccesReglagesLinguistiques), doublon);
    // Makes sure the two nodes sharing the key are distinct, otherwise the check above could not
    // tell which one won.
    EXPECT_NE(doublon, catalogue.N(13, 2));
}

TEST_F(ReglagesLinguistiquesParCle, SettingsAddedAfterTheBuildAreNotReached)
{
    // Built explicitly so that the next node is certainly late. Its parent (1, 6) is the one under
    // which the duplicate of the previous test was reached, so timing alone explains the null
    // result.
    catalogue.InitialisationEnsembleReglages();
    catalogue.NouveauNoeud("ajout.tardif", catalogue.N(1, 6));
    EXPECT_EQ(catalogue.DonneReglage(U("ajout.tardif"), kAccesReglagesTous), nullptr);
    // A second explicit build changes nothing.
    catalogue.InitialisationEnsembleReglages();
    EXPECT_EQ(catalogue.DonneReglage(U("ajout.tardif"), kAccesReglagesTous), nullptr);
}

TEST_F(ReglagesLinguistiquesParCle, TheListIsEmptyBeforeTheBuildThenInKeyOrder)
{
    // The access-control group "Contenu audio" also shown in a panel: its
    // setting is then in both indexes.
    catalogue.N(1, 2)->AjouteEnfant(catalogue.N(6, 3));
    // Asking for the list does not start the build, unlike a look-up by key. This line must
    // therefore stay ahead of the look-up below, which is there to fill the indexes.
    EXPECT_TRUE(catalogue.DonneEnsembleReglages(kAccesReglagesTous).empty());
    ASSERT_NE(catalogue.DonneReglage(U("vigimel.detectionPiecesJointes"), kAccesReglagesTous), nullptr);

    // Reads keys with the dot separator, the form used for look-ups, because the order being
    // checked is that of the dotted keys.
    auto const cles = [](std::vector<Reglage *> const &reglages) {
        std::vector<UniChaine> c;
        for (Reglage *r : reglages)
            c.push_back(r->DonneCle(u'.'));
        return c;
    };
    std::vector<Reglage *> const linguistiques = catalogue.DonneEnsembleReglages(kAccesReglagesLinguistiques);
    std::vector<Reglage *> const controle = catalogue.DonneEnsembleReglages(kAccesReglagesControleDAcces);
    std::vector<Reglage *> const tous = catalogue.DonneEnsembleReglages(kAccesReglagesTous);
    std::vector<UniChaine> const clesLing = cles(linguistiques), clesControle = cles(controle);
    EXPECT_TRUE(std::is_sorted(clesLing.begin(), clesLing.end()));
    EXPECT_TRUE(std::is_sorted(clesControle.begin(), clesControle.end()));
    // The combined list is the linguistic one followed by the access-control one, neither merged
    // nor sorted again. A setting present in both indexes therefore appears twice, as (6, 4) does
    // here, and callers must allow for it.
    std::vector<Reglage *> attendu = linguistiques;
    attendu.insert(attendu.end(), controle.begin(), controle.end());
    EXPECT_EQ(tous, attendu);
    EXPECT_EQ(std::count(tous.begin(), tous.end(), catalogue.N(6, 4)), 2);
    // Keyless nodes never appear; the settings under them do.
    for (Reglage *r : tous)
        EXPECT_FALSE(r->DonneCleBrute().EstVide());
    EXPECT_EQ(std::count(linguistiques.begin(), linguistiques.end(), catalogue.N(2, 1)), 1);
    // The eleven complements, the global switch, the filters and the two groups'
    // settings, the web administration's.
    EXPECT_EQ(controle.size(), 12u + 2u + 2u + 1u);
}

TEST(ReglagesLinguistiquesSansPanneaux, PanelSettingsNeedThePanelsInTheTree)
{
    Catalogue catalogue;
    // The setting exists in the catalogue, but the build walks trees, and its panel is not
    // attached to one here.
    EXPECT_EQ(catalogue.DonneReglage(U("reglages.general.retourDeChariotEstFinDePhrase"), kAccesReglagesTous),
              nullptr);
    // Found by the same build, which shows that the null above comes from the absent panels and
    // not from an empty index.
    EXPECT_NE(catalogue.DonneReglage(U("bibliotheque.conjPhonetique"), kAccesReglagesTous), nullptr);
}

TEST_F(ReglagesLinguistiquesParCle, ACopyIndexesItsOwnNodes)
{
    // The original is indexed before being cloned, so a copy that reused the original's index
    // would return the original's nodes and fail the comparison below.
    ASSERT_NE(catalogue.DonneReglage(U("complementsRecherche.moteurGDT"), kAccesReglagesTous), nullptr);
    // Filled by Clone: maps a node of the original to its counterpart in the copy.
    std::map<Reglage *, Reglage *> correspondance;
    std::unique_ptr<ReglagesLinguistiques> copie(catalogue.Clone(correspondance));
    for (char const *cle : {"reglages.general.retourDeChariotEstFinDePhrase", "complementsRecherche.moteurGDT",
                            "dictionnairesFiltrerContenuAdulte", "bibliotheque.conjPhonetique",
                            "reglages.style.repetitions.empan", "qweb.dictionnairesDesactiverTraductions"}) {
        Reglage *original = catalogue.DonneReglage(U(cle), kAccesReglagesTous);
        Reglage *sien = copie->DonneReglage(U(cle), kAccesReglagesTous);
        ASSERT_NE(sien, nullptr) << cle;
        // The at call throws if the original node is null or was not recorded by Clone, so a gap
        // in the map fails the test instead of inserting a null entry.
        EXPECT_EQ(sien, correspondance.at(original)) << cle;
    }
    // Changing the copy's setting leaves the original's alone.
    copie->DonneReglage(U("complementsRecherche.moteurGDT"), kAccesReglagesTous)->MetsValeur(true);
    // The value was set to true through the copy's index; a node shared by both catalogues would
    // read true here as well.
    EXPECT_FALSE(catalogue.N(7, 3)->ValeurBooleen());
}

TEST(ReglagesLinguistiquesConcurrence, ConcurrentFirstCallersShareOneBuild)
{
    Catalogue catalogue;
    constexpr int kFils = 8;
    // Holds the threads until the eighth has arrived, so that their first look-ups start close
    // together and compete for the build.
    std::latch depart(kFils);
    // Sized before the threads start: each writes its own element i, so no lock is needed and no
    // reallocation can move the results.
    std::vector<Reglage *> trouves(kFils), panneaux(kFils);
    std::vector<std::size_t> tailles(kFils);
    std::vector<std::thread> fils;
    for (int i = 0; i < kFils; ++i)
        fils.emplace_back([&, i] {
            depart.arrive_and_wait();
            trouves[i] = catalogue.DonneReglage(U("complementsRecherche.moteurGDT"), kAccesReglagesTous);
            // The thread's own look-up on the previous line guarantees that the build is finished,
            // so the list may not be empty or partial here.
            tailles[i] = catalogue.DonneEnsembleReglages(kAccesReglagesTous).size();
            panneaux[i] = catalogue.DonneReglage(U("bibliotheque.conjPhonetique"), kAccesReglagesLinguistiques);
        });
    // Results are read after the joins, which make the threads' writes visible to this one.
    for (std::thread &f : fils)
        f.join();
    for (int i = 0; i < kFils; ++i) {
        EXPECT_EQ(trouves[i], catalogue.N(7, 3)) << i;
        EXPECT_EQ(panneaux[i], catalogue.N(13, 2)) << i;
        EXPECT_EQ(tailles[i], tailles[0]) << i;
    }
    // Equal sizes would also be obtained if the lists were all empty; this rules it out.
    EXPECT_GT(tailles[0], 0u);
}

TEST(ReglagesLinguistiquesComplements, EachComparedSettingCounts)
{
    struct Cas {
        char const *nom;
        unsigned int table, index;
    };
    Cas const cas[] = {
        {"global switch", 7, 0},      {"map access", 7, 2},         {"map engine", 9, 1},
        {"web search engine", 7, 11}, {"GDT", 7, 3},                {"Termium", 7, 4},
        {"Google Ngrams", 7, 5},      {"Google Trends", 7, 6},      {"UNTerm", 7, 7},
        {"medicine", 7, 8},           {"pharmacy", 7, 9},           {"Wikipedia", 7, 1},
    };
    // Stays at its default values throughout, as the reference for the comparisons.
    Catalogue avant;
    for (Cas const &c : cas) {
        // A new catalogue per row keeps the differences from adding up: exactly one setting
        // differs when the change is checked.
        Catalogue apres;
        // Two untouched catalogues must compare equal first, so that the true below can be
        // credited to the single change.
        EXPECT_FALSE(ReglagesLinguistiques::ComplementsDeRechercheOntChange(&avant, &apres)) << c.nom;
        Reglage *r = apres.N(c.table, c.index);
        // The value's type must suit the setting: integer settings get 3, the others in the table
        // are switched on.
        if (dynamic_cast<ReglageDeTypeEntier *>(r) != nullptr)
            r->MetsValeur(3);
        else
            r->MetsValeur(true);
        EXPECT_TRUE(ReglagesLinguistiques::ComplementsDeRechercheOntChange(&avant, &apres)) << c.nom;
        // Swapping the arguments checks that a setting turned off counts as a change just as one
        // turned on does.
        EXPECT_TRUE(ReglagesLinguistiques::ComplementsDeRechercheOntChange(&apres, &avant)) << c.nom;
    }
    Catalogue apres;
    // Node (9, 0) holds a list of strings, not a boolean or an integer, so it is tested outside
    // the table.
    apres.N(9, 0)->MetsValeur(std::vector<UniChaine>{UniChaine(u"https://exemple.ca/?q=%s")});
    EXPECT_TRUE(ReglagesLinguistiques::ComplementsDeRechercheOntChange(&avant, &apres));
    // A setting outside the complements changes nothing; null answers false.
    Catalogue autre;
    autre.N(2, 1)->MetsValeur(true);
    EXPECT_FALSE(ReglagesLinguistiques::ComplementsDeRechercheOntChange(&avant, &autre));
    // This catalogue does differ from the reference, as checked above, so false comes from the
    // null argument and not from equal settings.
    EXPECT_FALSE(ReglagesLinguistiques::ComplementsDeRechercheOntChange(nullptr, &apres));
    EXPECT_FALSE(ReglagesLinguistiques::ComplementsDeRechercheOntChange(&avant, nullptr));
}

TEST(ReglagesLinguistiquesComplements, TerminologyDefaultFollowsFrenchAndTheCountry)
{
    struct Cas {
        char const *nom;
        bool francaisActif;
        DLocale::eLocalesDisponibles locale;
        bool attendu;
    };
    // The default is false in one combination alone: US locale with French inactive. Activating
    // French with the same locale turns it to true, and so does changing the locale to Canadian
    // English while French stays inactive.
    Cas const cas[] = {
        {"US locale without French", false, DLocale::kAnglaisEtatsUnis, false},
        {"US locale with French", true, DLocale::kAnglaisEtatsUnis, true},
        {"Canadian English without French", false, DLocale::kAnglaisCanada, true},
        {"French Canada without French", false, DLocale::kFrancaisCanada, true},
        {"no locale without French", false, DLocale::kAucune, true},
    };
    for (Cas const &c : cas) {
        // A fresh context per row keeps the locale and the mocked answer of one case from reaching
        // the next.
        NiceMock<fixture::ContextePersoFake> contexte;
        contexte.locale = DLocale(c.locale);
        ON_CALL(contexte.prefs, LangueEstActive(eLangue::Francais)).WillByDefault(Return(c.francaisActif));
        EXPECT_EQ(ReglagesLinguistiques::DonneValeurDefautGDTEtTermium(contexte), c.attendu) << c.nom;
    }
}

} // namespace
