// The three-way merge of dictionary folders, as a table of what the parent,
// left and right folders hold of one dictionary, on dictionaries written and
// edited by the real engines; the missing side, the result folder that
// already holds a file, exclusions, and an engine that cannot merge.

#include "LibQuorvel/tests/settings/OutilsDicosPersos.h"

namespace essaisreglages {
namespace {

// What one folder holds of a dictionary.
enum class Version { Absent, Base, Changee, Neuve, NeuveAutre, CommeGauche };
// Where the result's file comes from.
enum class Issue { Absent, Gauche, Droite, Fusion };

// Gives a test three input folders, a result folder and a scratch folder. Dictionaries are made in
// the scratch folder when their identifier must exist before it is decided which inputs hold them;
// a file created straight in an input would already count as an addition there.
class FusionDicos : public DicosPersos {
protected:
    void SetUp() override
    {
        DicosPersos::SetUp();
        parent = Dossier("parent");
        gauche = Dossier("gauche");
        droite = Dossier("droite");
        resultat = Dossier("resultat");
        brouillon = Dossier("brouillon");
    }

    // Runs the merge on the fixture's folders. No value means the merge failed, while an empty
    // list is a success with nothing to write, so callers test has_value() before they look at the
    // contents. A null exclus excludes nothing.
    std::optional<std::vector<nbk::ChaineN>> Fusionne(dicoperso::eTypeDico type = dicoperso::TypeDicoMots,
                                                      std::set<nbk::ChaineN> const *exclus = nullptr)
    {
        return Service::FusionneDicosPersos(trace, Contexte(), parent, gauche, droite, resultat, type, exclus);
    }
    // The forms of the result's dictionary, loaded alone.
    std::vector<std::string> FormesResultat(nbk::ChaineN const &ident)
    {
        // The dictionary is copied to a folder of its own so that the engine loads it without the
        // other results. copy_file refuses an existing target, so a test can call this once per
        // identifier.
        fs::path const seul = Dossier("seul-" + Id(ident));
        fs::copy_file(resultat / Id(ident), seul / Id(ident));
        EXPECT_TRUE(Service::InitialiseDicosPersosMots(trace, Contexte(), seul));
        std::vector<std::string> formes = Formes(ident);
        // Unloading here keeps one dictionary's forms from still being loaded when the next one is
        // read.
        Service::DechargeDicosPersos(trace, Contexte(), dicoperso::MasqueDicoMots);
        return formes;
    }

    fs::path parent, gauche, droite, resultat, brouillon;
};

TEST_F(FusionDicos, EachCaseOfParentLeftAndRight)
{
    // One row: the state of the parent, left and right folders, then the expected origin of the
    // result. The forms are filled in for Fusion rows alone, because the copied rows are compared
    // byte for byte.
    struct Cas {
        char const *nom;
        Version p, g, d;
        Issue issue;
        std::vector<std::string> formes; // of a merged result
    };
    using V = Version;
    using I = Issue;
    // The left adds garbure and the right adds cassoulet to a base of chouquette, so a true merge
    // must show three words; losing either side's edit, or the base, changes the list. The last
    // row has no parent and must join gizmo, common to both, with the word added on each side.
    std::vector<Cas> const cas{
        {"unchanged everywhere", V::Base, V::Base, V::Base, I::Droite, {}},
        {"changed on the left only", V::Base, V::Changee, V::Base, I::Gauche, {}},
        {"changed on the right only", V::Base, V::Base, V::Changee, I::Droite, {}},
        {"changed on both sides", V::Base, V::Changee, V::Changee, I::Fusion, {"cassoulet", "chouquette", "garbure"}},
        {"deleted on the left, unchanged on the right", V::Base, V::Absent, V::Base, I::Absent, {}},
        {"deleted on the left, changed on the right", V::Base, V::Absent, V::Changee, I::Droite, {}},
        {"changed on the left, deleted on the right", V::Base, V::Changee, V::Absent, I::Gauche, {}},
        {"deleted on both sides", V::Base, V::Absent, V::Absent, I::Absent, {}},
        {"added on the left only", V::Absent, V::Neuve, V::Absent, I::Gauche, {}},
        {"added on the right only", V::Absent, V::Absent, V::Neuve, I::Droite, {}},
        {"added on both sides alike", V::Absent, V::Neuve, V::CommeGauche, I::Droite, {}},
        {"added on both sides differently", V::Absent, V::Neuve, V::NeuveAutre, I::Fusion,
         {"doohickey", "gizmo", "thingamajig"}},
    };
    // One dictionary per case, the same identifier in each folder.
    std::vector<nbk::ChaineN> idents;
    // Each row makes its own two dictionaries, so the twelve rows sit side by side in the same
    // folders and a single merge decides them together.
    for (Cas const &c : cas) {
        nbk::ChaineN const ident = CreeDicoMots(brouillon, u"Cuisine", {Fr(u"chouquette")});
        fs::path const base = brouillon / Id(ident);
        nbk::ChaineN const neuf = CreeDicoMots(brouillon, u"Gadgets", {En(u"gizmo")});
        fs::path const neuve = brouillon / Id(neuf);
        // Each file is named by the identifier of the dictionary it holds.
        auto const place = [&](Version v, fs::path const &dossierCible, std::vector<Mot> const &changement) {
            // The state alone selects the file and its name: Base and Changee use the first
            // dictionary, Neuve, NeuveAutre and CommeGauche the second. The words passed in matter
            // to Changee alone, which is why the parent can be given an empty list.
            switch (v) {
            case V::Absent:
                break;
            case V::Base:
                fs::copy_file(base, dossierCible / Id(ident));
                break;
            case V::Changee:
                AjouteMots(base, changement, dossierCible / Id(ident));
                break;
            case V::Neuve:
                AjouteMots(neuve, {En(u"doohickey")}, dossierCible / Id(neuf));
                break;
            case V::NeuveAutre:
                AjouteMots(neuve, {En(u"thingamajig")}, dossierCible / Id(neuf));
                break;
            case V::CommeGauche:
                // Copying the left file makes the two sides equal to the byte, whatever the engine
                // would write if it saved the same edit twice. It also means the left folder must
                // be filled before the right one.
                fs::copy_file(gauche / Id(neuf), dossierCible / Id(neuf));
                break;
            }
        };
        place(c.p, parent, {});
        place(c.g, gauche, {Fr(u"garbure")});
        place(c.d, droite, {Fr(u"cassoulet")});
        // Remembers which of the two identifiers the row really placed. A row deleted on both
        // sides still has a parent, so it keeps the first one, and its absence from the result can
        // be checked.
        idents.push_back(c.p == V::Absent ? neuf : ident);
    }

    std::optional<std::vector<nbk::ChaineN>> const liste = Fusionne();
    // Fatal on failure, because the list is dereferenced further down.
    ASSERT_TRUE(liste.has_value()) << ::testing::PrintToString(Erreurs());
    EXPECT_TRUE(Erreurs().empty()) << ::testing::PrintToString(Erreurs());
    std::vector<std::string> attendus;
    // Two of the twelve rows expect no file, which leaves ten names.
    for (size_t i = 0; i < cas.size(); ++i)
        if (cas[i].issue != I::Absent)
            attendus.push_back(Id(idents[i]));
    // Identifiers do not follow the order of the rows, so the names are sorted before the
    // comparison.
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(Noms(resultat), attendus);
    std::vector<std::string> listes;
    for (nbk::ChaineN const &i : *liste)
        listes.push_back(Id(i));
    // The sorting is done on a copy: listes must keep the order the service returned for the
    // position check below.
    std::vector<std::string> triee = listes;
    std::sort(triee.begin(), triee.end());
    EXPECT_EQ(triee, attendus) << "the list names the result's files";

    // The table has two Fusion rows, so with ten names the merged ones must hold positions 8 and
    // 9. The 2 has to follow the table if a merged row is added or removed.
    size_t const premiereFusion = listes.size() - 2;
    for (size_t i = 0; i < cas.size(); ++i) {
        Cas const &c = cas[i];
        std::string const id = Id(idents[i]);
        switch (c.issue) {
        case I::Absent:
            EXPECT_FALSE(fs::exists(resultat / id)) << c.nom;
            break;
        case I::Gauche:
            // Equal bytes show that the file was copied as it stood, not loaded and saved again by
            // the engine.
            EXPECT_EQ(Octets(resultat / id), Octets(gauche / id)) << c.nom;
            break;
        case I::Droite:
            EXPECT_EQ(Octets(resultat / id), Octets(droite / id)) << c.nom;
            break;
        case I::Fusion: {
            // The bytes of a merged file match neither input, so its words are read back through
            // the engine instead.
            EXPECT_EQ(FormesResultat(idents[i]), c.formes) << c.nom;
            auto const place = std::find(listes.begin(), listes.end(), id);
            EXPECT_GE(static_cast<size_t>(place - listes.begin()), premiereFusion)
                << c.nom << ": merged dictionaries come after the copied ones";
            break;
        }
        }
    }
}

TEST_F(FusionDicos, EmptyFoldersGiveAnEmptyResult)
{
    // The folders exist but hold nothing: the answer must be a present, empty list, not the
    // missing value that stands for failure.
    std::optional<std::vector<nbk::ChaineN>> const liste = Fusionne();
    ASSERT_TRUE(liste.has_value());
    EXPECT_TRUE(liste->empty());
    EXPECT_TRUE(Noms(resultat).empty());
    // Every folder missing is no dictionary at all.
    EXPECT_EQ(Service::FusionneDicosPersos(trace, Contexte(), racine / "p", racine / "g", racine / "d", resultat,
                                           dicoperso::TypeDicoMots, nullptr),
              std::optional<std::vector<nbk::ChaineN>>(std::vector<nbk::ChaineN>{}));
}

// A folder that does not exist counts as equal to the parent. If it were read as an empty folder,
// the first dictionary, unchanged on the present side, would be taken for a deletion and vanish,
// as in the table's row "deleted on the left, unchanged on the right".
TEST_F(FusionDicos, AMissingSideIsUnchangedNeverEverythingDeleted)
{
    nbk::ChaineN const x = CreeDicoMots(parent, u"Cuisine", {Fr(u"chouquette")});
    nbk::ChaineN const y = CreeDicoMots(parent, u"Gadgets", {En(u"gizmo")});
    for (bool gaucheManque : {true, false}) {
        fs::path const present = gaucheManque ? droite : gauche;
        // The merge refuses to write over an existing file, so the first round's results must go
        // before the second round.
        fs::remove_all(resultat);
        fs::create_directory(resultat);
        fs::remove_all(gaucheManque ? gauche : droite);
        fs::remove_all(present);
        fs::create_directory(present);
        fs::copy_file(parent / Id(x), present / Id(x));
        // One dictionary stays as in the parent and the other is edited, so the result must keep
        // the first and take the present side's version of the second.
        AjouteMots(parent / Id(y), {En(u"doohickey")}, present / Id(y));
        // Emptied in each round so that the single warning expected below belongs to this round.
        JournalGlog::Instance().Vide();
        std::optional<std::vector<nbk::ChaineN>> const liste = Fusionne();
        ASSERT_TRUE(liste.has_value()) << gaucheManque;
        std::vector<std::string> attendus{Id(x), Id(y)};
        std::sort(attendus.begin(), attendus.end());
        EXPECT_EQ(Noms(resultat), attendus) << "left missing: " << gaucheManque;
        EXPECT_EQ(Octets(resultat / Id(y)), Octets(present / Id(y))) << gaucheManque;
        EXPECT_EQ(Avertissements().size(), 1u) << gaucheManque;
        // create_directories leaves an existing folder alone, so this pair restores whichever side
        // was missing.
        fs::create_directories(gauche);
        fs::create_directories(droite);
    }
}

TEST_F(FusionDicos, AResultFolderThatHoldsAFileOrIsMissing)
{
    // Present on the right alone, so the merge has to copy it, and the copy meets a file of the
    // same name.
    nbk::ChaineN const x = CreeDicoMots(droite, u"Cuisine", {Fr(u"chouquette")});
    EcrisOctets(resultat / Id(x), "déjà là");
    EXPECT_FALSE(Fusionne().has_value());
    EXPECT_EQ(Erreurs(), std::vector<std::string>{"Le fichier du dictionnaire " + Cite(droite / Id(x)) +
                                                  " n'a pas pu être copié en tant que " + Cite(resultat / Id(x)) +
                                                  "."});
    EXPECT_EQ(Octets(resultat / Id(x)), "déjà là") << "never replaced";
    EXPECT_EQ(Noms(resultat), std::vector<std::string>{Id(x)}) << "no temporary file left";

    // A merged dictionary is not written over a file there either.
    fs::remove(droite / Id(x));
    fs::remove(resultat / Id(x));
    nbk::ChaineN const m = CreeDicoMots(parent, u"Gadgets", {En(u"gizmo")});
    // Different edits on the two sides force a real merge instead of a copy.
    AjouteMots(parent / Id(m), {En(u"doohickey")}, gauche / Id(m));
    AjouteMots(parent / Id(m), {En(u"thingamajig")}, droite / Id(m));
    EcrisOctets(resultat / Id(m), "déjà là");
    JournalGlog::Instance().Vide();
    EXPECT_FALSE(Fusionne().has_value());
    EXPECT_EQ(Octets(resultat / Id(m)), "déjà là");
    EXPECT_EQ(Noms(resultat), std::vector<std::string>{Id(m)});
    // The blocked merge logs two errors, where the blocked copy above logged one.
    EXPECT_EQ(Erreurs().size(), 2u) << ::testing::PrintToString(Erreurs());
    fs::remove_all(parent);
    fs::remove_all(gauche);
    fs::remove_all(droite);
    // What remains is one dictionary to copy from the right, so the missing result folder is what
    // makes the call fail. The folder must not be created on the way.
    fs::create_directories(droite);
    CreeDicoMots(droite, u"Cuisine", {Fr(u"chouquette")});

    JournalGlog::Instance().Vide();
    EXPECT_FALSE(Service::FusionneDicosPersos(trace, Contexte(), parent, gauche, droite, racine / "absent",
                                              dicoperso::TypeDicoMots, nullptr)
                     .has_value());
    EXPECT_EQ(Erreurs().size(), 1u);
    EXPECT_FALSE(fs::exists(racine / "absent"));
}

TEST_F(FusionDicos, ExcludedDictionariesComeFromTheRightUnmerged)
{
    // Without the exclusion the first dictionary would be copied from the left and the second
    // merged. Excluded, the first has no right version and disappears, and the second is the right
    // file unchanged.
    nbk::ChaineN const seulGauche = CreeDicoMots(gauche, u"Gauche", {Fr(u"chouquette")});
    nbk::ChaineN const partout = CreeDicoMots(parent, u"Partout", {Fr(u"garbure")});
    AjouteMots(parent / Id(partout), {Fr(u"cassoulet")}, gauche / Id(partout));
    AjouteMots(parent / Id(partout), {Fr(u"tartiflette")}, droite / Id(partout));
    std::set<nbk::ChaineN> const exclus{seulGauche, partout};
    std::optional<std::vector<nbk::ChaineN>> const liste = Fusionne(dicoperso::TypeDicoMots, &exclus);
    ASSERT_TRUE(liste.has_value());
    EXPECT_EQ(*liste, std::vector<nbk::ChaineN>{partout});
    EXPECT_EQ(Noms(resultat), std::vector<std::string>{Id(partout)});
    EXPECT_EQ(Octets(resultat / Id(partout)), Octets(droite / Id(partout)));
}

TEST_F(FusionDicos, ADictionaryTheEngineCannotMergeFailsTheMergeBeforeAnythingIsWritten)
{
    // Without the check, the empty buffer of a failed merge would be written
    // as the dictionary.
    nbk::ChaineN const bon = CreeDicoMots(parent, u"Bon", {Fr(u"chouquette")});
    fs::copy_file(parent / Id(bon), droite / Id(bon));
    // Changed on the left alone, this dictionary could be copied without trouble. Its absence from
    // the result shows that the failing merge is found before the first copy is made.
    AjouteMots(parent / Id(bon), {Fr(u"garbure")}, gauche / Id(bon));
    nbk::ChaineN const x = CreeDicoMots(parent, u"Cuisine", {Fr(u"chouquette")});
    std::string const octets = Octets(parent / Id(x));
    // Half a file on the left and a few stray bytes on the right both differ from the parent, so
    // the service cannot settle for a copy and has to ask the engine.
    EcrisOctets(gauche / Id(x), octets.substr(0, octets.size() / 2));
    EcrisOctets(droite / Id(x), "abîmé");
    EXPECT_FALSE(Fusionne().has_value());
    EXPECT_EQ(Erreurs().size(), 1u) << ::testing::PrintToString(Erreurs());
    EXPECT_TRUE(Noms(resultat).empty());

    // Added on both sides, one of them damaged: no empty copy can be made.
    fs::remove(parent / Id(x));
    JournalGlog::Instance().Vide();
    EXPECT_FALSE(Fusionne().has_value());
    EXPECT_TRUE(Noms(resultat).empty());
    // Fatal, because the first error is indexed just below.
    ASSERT_EQ(Erreurs().size(), 1u);
    EXPECT_NE(Erreurs()[0].find("La création d'une copie de dictionnaire personnel"), std::string::npos)
        << Erreurs()[0];
}

TEST_F(FusionDicos, AlertRuleListsChangedOnBothSidesAreMergedByTheEngine)
{
    std::string const g1 = "6a1f0e4c-2b7d-4c55-9a51-0f3e1d2c3b4a";
    std::string const g2 = "0b2e5d7f-8c9a-4e1b-b3d4-5f6a7b8c9d0e";
    Regle const base{"r1", "pallier à", "pallier"};
    Regle const gaucheSeule{"r2", "au jour d'aujourd'hui", "aujourd'hui"};
    Regle const droiteSeule{"r3", "faire du sens", "avoir du sens"};
    // The three lists share one identifier, which is what makes them versions of the same list;
    // each side keeps the base rule and adds its own.
    nbk::ChaineN const l = CreeListeAlertes(parent, g1, "Tics", {base});
    CreeListeAlertes(gauche, g1, "Tics", {base, gaucheSeule});
    CreeListeAlertes(droite, g1, "Tics", {base, droiteSeule});
    // Added on both sides differently: merged over an empty copy.
    nbk::ChaineN const n = CreeListeAlertes(gauche, g2, "Nouvelle", {gaucheSeule});
    CreeListeAlertes(droite, g2, "Nouvelle", {droiteSeule});
    std::optional<std::vector<nbk::ChaineN>> const liste = Fusionne(dicoperso::TypeDicoAlertes);
    ASSERT_TRUE(liste.has_value()) << ::testing::PrintToString(Erreurs());
    // Compared as sets, since the order of the two identifiers is not what is tested here.
    EXPECT_EQ(std::set<nbk::ChaineN>(liste->begin(), liste->end()), (std::set<nbk::ChaineN>{l, n}));
    ASSERT_TRUE(Service::InitialiseDicosPersosAlertes(trace, Contexte(), resultat));
    // The first list keeps the base rule plus one from each side; the second never had a base and
    // holds the two added rules alone.
    EXPECT_EQ(Declencheurs(l), (std::vector<std::string>{"au jour d'aujourd'hui", "faire du sens", "pallier à"}));
    EXPECT_EQ(Declencheurs(n), (std::vector<std::string>{"au jour d'aujourd'hui", "faire du sens"}));
}

} // namespace
} // namespace essaisreglages
