// The changes to push between the last synchronised folder and the current
// one (and those of a first synchronisation), and the whole round between two
// devices: their folders diverge, are merged, loaded into the real context
// whose corrector then knows the words of both sides, and compared with the
// last synchronised folder.

#include "LibQuorvel/tests/settings/OutilsDicosPersos.h"

namespace essaisreglages {
namespace {

// Compares a reference folder with a current one and checks the exact list of changes, order
// included. The fixture owns the two folder paths and the two information tables; a test fills the
// folders, then Compare hands these members to the service. The merge test also passes sentences
// to the real corrector, before and after loading the merged folder, to see that the words took
// effect. State is read when Compare is called, so a test changes the scenario by editing files,
// filling a table or pointing the paths elsewhere.
class DiffDicos : public DicosPersos {
protected:
    void SetUp() override
    {
        DicosPersos::SetUp();
        reference = Dossier("reference");
        courant = Dossier("courant");
    }

    // A null set means that no dictionary gets that special treatment. The paths and tables are
    // not parameters: they are taken from the members as they stand at the call.
    std::optional<std::vector<Diff>> Compare(std::set<nbk::ChaineN> const *reprises = nullptr,
                                             std::set<nbk::ChaineN> const *suspendus = nullptr,
                                             std::set<nbk::ChaineN> const *exclus = nullptr,
                                             std::set<nbk::ChaineN> const *ajouts = nullptr, bool journal = false)
    {
        return Service::DonneDiffDicosPersos(trace, Contexte(), reference, courant, infosReference, infosCourantes,
                                             dicoperso::TypeDicoMots, reprises, suspendus, exclus, ajouts, journal);
    }
    // The folder in the path is part of what is compared: additions and modifications point into
    // the current folder, removals into the reference folder, the only place where the file still
    // exists.
    static Diff D(eChangement changement, fs::path const &fichier)
    {
        return Diff{changement, fichier, dicoperso::TypeDicoMots};
    }
    // Collects the word of each detection, whatever its kind. An empty result therefore means that
    // the corrector found nothing at all in the sentence, not just that it knows the added words.
    std::vector<std::string> Inconnus(std::string const &phrase)
    {
        std::vector<std::string> inconnus;
        for (boutenbout::PhraseAnalysee const &p : Analyse({phrase}))
            for (auto const &d : p.detections)
                inconnus.push_back(d.mot);
        return inconnus;
    }

    fs::path reference, courant;
    // Empty by default on both sides, and then no information differs. Entries are found by
    // dictionary type, then by identifier.
    dicoperso::TableInfosDicos infosReference, infosCourantes;
};

TEST_F(DiffDicos, AdditionsThenRemovalsThenModificationsInNameOrder)
{
    // Made in the current folder, then placed under names whose order is known.
    auto const place = [&](fs::path const &d, std::string const &nom, std::vector<Mot> const &mots) {
        nbk::ChaineN const i = CreeDicoMots(d, u"Essai", mots);
        fs::rename(d / Id(i), d / nom);
    };
    place(reference, "b-inchange", {Fr(u"chouquette")});
    // A byte copy, so that the two sides are equal and this name must not appear in the result.
    fs::copy_file(reference / "b-inchange", courant / "b-inchange");
    place(reference, "c-change", {Fr(u"garbure")});
    // Reads the reference file and writes the enlarged dictionary to the current folder: same name
    // on both sides, different content.
    AjouteMots(reference / "c-change", {Fr(u"cassoulet")}, courant / "c-change");
    place(reference, "a-supprime", {En(u"gizmo")});
    place(reference, "d-supprime", {En(u"gizmo")});
    place(courant, "e-ajoute", {En(u"doohickey")});
    place(courant, "0-ajoute", {En(u"doohickey")});
    // Both copies of "f-infos" hold the same bytes. Only the name put in the current information
    // table sets them apart, and that must be enough to report a modification.
    fs::copy_file(reference / "b-inchange", reference / "f-infos");
    fs::copy_file(reference / "b-inchange", courant / "f-infos");
    dicoperso::InfoDico info;
    info.informations = dicoperso::Informations{};
    info.informations->nom = UniChaine(u"Renommé");
    infosCourantes[dicoperso::TypeDicoMots][N("f-infos")] = info;

    std::optional<std::vector<Diff>> const diff = Compare();
    ASSERT_TRUE(diff.has_value());
    // Kinds come first, names second: "0-ajoute" precedes "e-ajoute" although it was created after
    // it, and "a-supprime" follows both because removals come after additions.
    EXPECT_EQ(*diff, (std::vector<Diff>{D(eChangement::Ajout, courant / "0-ajoute"),
                                        D(eChangement::Ajout, courant / "e-ajoute"),
                                        D(eChangement::Suppression, reference / "a-supprime"),
                                        D(eChangement::Suppression, reference / "d-supprime"),
                                        D(eChangement::Modification, courant / "c-change"),
                                        D(eChangement::Modification, courant / "f-infos")}));

    // Two identical folders with equal information give nothing.
    infosCourantes = infosReference;
    fs::remove_all(courant);
    // The folder was just removed, so the copy recreates it along with the files directly inside
    // it.
    fs::copy(reference, courant);
    ASSERT_TRUE(Compare().has_value());
    EXPECT_TRUE(Compare()->empty());
}

TEST_F(DiffDicos, TheSetsOfExcludedSuspendedResumedAndAdditionsAsModifications)
{
    for (char const *nom : {"inchange", "change", "ajoute", "supprime"}) {
        // Plain text, not real dictionaries: the comparison does not need files that the engine
        // can read.
        EcrisOctets(reference / nom, std::string("version 1 de ") + nom);
        EcrisOctets(courant / nom, std::string("version 1 de ") + nom);
    }
    // From here "change" differs, "ajoute" exists only in the current folder, "supprime" only in
    // the reference one, and "inchange" is equal on both sides.
    EcrisOctets(courant / "change", "version 2");
    fs::remove(reference / "ajoute");
    fs::remove(courant / "supprime");
    struct Cas {
        char const *nom;
        std::set<nbk::ChaineN> reprises, suspendus, exclus, ajouts;
        std::vector<Diff> attendu;
        // Lines expected when the journal is requested: one for each dictionary whose outcome a
        // set altered.
        size_t lignesJournal;
    };
    // A resumed dictionary is reported as modified even with equal bytes. A suspended one is not
    // reported although it changed, and suspension wins when a name is in both sets, with one line
    // and not two. Exclusion applies to additions, removals and modifications alike, hence 3 lines
    // and no change. An addition turned into a modification keeps its place among the additions,
    // ahead of the removals.
    std::vector<Cas> const cas{
        {"none", {}, {}, {}, {},
         {D(eChangement::Ajout, courant / "ajoute"), D(eChangement::Suppression, reference / "supprime"),
          D(eChangement::Modification, courant / "change")}, 0},
        {"resumed unchanged", {N("inchange")}, {}, {}, {},
         {D(eChangement::Ajout, courant / "ajoute"), D(eChangement::Suppression, reference / "supprime"),
          D(eChangement::Modification, courant / "change"), D(eChangement::Modification, courant / "inchange")}, 1},
        {"suspended changed", {}, {N("change")}, {}, {},
         {D(eChangement::Ajout, courant / "ajoute"), D(eChangement::Suppression, reference / "supprime")}, 1},
        {"resumed and suspended", {N("change")}, {N("change")}, {}, {},
         {D(eChangement::Ajout, courant / "ajoute"), D(eChangement::Suppression, reference / "supprime")}, 1},
        {"excluded", {}, {}, {N("ajoute"), N("supprime"), N("change")}, {}, {}, 3},
        {"addition as modification", {}, {}, {}, {N("ajoute")},
         {D(eChangement::Modification, courant / "ajoute"), D(eChangement::Suppression, reference / "supprime"),
          D(eChangement::Modification, courant / "change")}, 1},
    };
    for (Cas const &c : cas) {
        // The journal flag must affect the lines written and never the changes returned.
        for (bool journal : {false, true}) {
            JournalGlog::Instance().Vide();
            std::optional<std::vector<Diff>> const diff =
                Compare(&c.reprises, &c.suspendus, &c.exclus, &c.ajouts, journal);
            ASSERT_TRUE(diff.has_value()) << c.nom;
            EXPECT_EQ(*diff, c.attendu) << c.nom;
            EXPECT_EQ(Lignes(google::GLOG_INFO).size(), journal ? c.lignesJournal : 0u) << c.nom;
        }
    }
    JournalGlog::Instance().Vide();
    std::set<nbk::ChaineN> const exclus{N("supprime")};
    // The result is ignored here; this call is made for the wording of its journal line.
    Compare(nullptr, nullptr, &exclus, nullptr, true);
    EXPECT_EQ(Lignes(google::GLOG_INFO), std::vector<std::string>{
                                             "On exclut volontairement la suppression du dico perso supprime des "
                                             "changements à envoyer."});
}

TEST_F(DiffDicos, MissingFoldersAndFirstSynchronisation)
{
    EcrisOctets(courant / "a", "un");
    EcrisOctets(courant / "b", "deux");
    EcrisOctets(courant / "c", "trois");
    // A missing reference folder counts as an empty one, so the three current files are additions
    // and the comparison succeeds.
    fs::remove_all(reference);
    std::optional<std::vector<Diff>> diff = Compare();
    ASSERT_TRUE(diff.has_value());
    EXPECT_EQ(*diff, (std::vector<Diff>{D(eChangement::Ajout, courant / "a"), D(eChangement::Ajout, courant / "b"),
                                        D(eChangement::Ajout, courant / "c")}));
    // Exchanges the two paths, not the files. The missing folder is now the current one, and the
    // same three files become removals.
    std::swap(reference, courant);
    diff = Compare();
    ASSERT_TRUE(diff.has_value());
    EXPECT_EQ(*diff, (std::vector<Diff>{D(eChangement::Suppression, reference / "a"),
                                        D(eChangement::Suppression, reference / "b"),
                                        D(eChangement::Suppression, reference / "c")}));
    std::swap(reference, courant);

    std::set<nbk::ChaineN> const exclus{N("a")};
    std::set<nbk::ChaineN> const ajouts{N("b")};
    // There is no reference folder to give here. Of the three files, "a" is excluded, "b" is
    // turned into a modification and "c" stays an addition, which leaves two changes.
    std::optional<std::vector<Diff>> const initial = Service::DonneDiffInitialDicosPersos(
        trace, Contexte(), courant, dicoperso::TypeDicoAlertes, &exclus, &ajouts, true);
    ASSERT_TRUE(initial.has_value());
    ASSERT_EQ(initial->size(), 2u);
    // Sorted on a copy before comparing, so the test does not depend on the order in which the
    // first synchronisation lists its changes.
    std::vector<Diff> trie = *initial;
    std::sort(trie.begin(), trie.end(), [](Diff const &x, Diff const &y) { return x.fichier < y.fichier; });
    EXPECT_EQ(trie, (std::vector<Diff>{{eChangement::Modification, courant / "b", dicoperso::TypeDicoAlertes},
                                       {eChangement::Ajout, courant / "c", dicoperso::TypeDicoAlertes}}));
    // One line for the exclusion of "a" and one for the conversion of "b"; the plain addition of
    // "c" logs nothing. The earlier comparisons ran with the journal off.
    EXPECT_EQ(Lignes(google::GLOG_INFO).size(), 2u);

    // A current folder that cannot be listed fails the comparison.
    fs::remove_all(courant);
    // A file now sits at the folder's path. This differs from a missing folder, which was accepted
    // above as empty.
    EcrisOctets(courant, "un fichier");
    JournalGlog::Instance().Vide();
    EXPECT_FALSE(Compare().has_value());
    EXPECT_EQ(Erreurs().back(), "L'énumération des fichiers de dictionnaires personnels à comparer a échoué.");
}

TEST_F(DiffDicos, TwoDevicesDivergeAreMergedLoadedAndCompared)
{
    fs::path const synchro = Dossier("synchro");
    fs::path const ici = Dossier("ici");
    fs::path const labas = Dossier("labas");
    fs::path const fusion = Dossier("fusion");
    // The last synchronised state: one dictionary both devices will edit, one that is deleted here
    // and edited there, and one that neither touches.
    nbk::ChaineN const commun = CreeDicoMots(synchro, u"Cuisine", {Fr(u"chouquette")});
    nbk::ChaineN const conflit = CreeDicoMots(synchro, u"Gadgets", {En(u"gizmo")});
    nbk::ChaineN const stable = CreeDicoMots(synchro, u"Stable", {Fr(u"tartiflette")});
    for (fs::path const &d : {ici, labas})
        fs::copy_file(synchro / Id(stable), d / Id(stable));
    // Edited on both sides; deleted here and edited there; added on each side.
    AjouteMots(synchro / Id(commun), {Fr(u"Vromboschaud")}, ici / Id(commun));
    AjouteMots(synchro / Id(commun), {En(u"flonkwidget")}, labas / Id(commun));
    // Nothing is written to the folder "ici" for this dictionary, and that absence is what makes
    // it deleted on this side.
    AjouteMots(synchro / Id(conflit), {En(u"doohickey")}, labas / Id(conflit));
    nbk::ChaineN const ajoutIci = CreeDicoMots(ici, u"Ici", {Fr(u"Quenouillard")});
    nbk::ChaineN const ajoutLabas = CreeDicoMots(labas, u"Là-bas", {En(u"zorblax")});

    std::string const francais = "Monsieur Vromboschaud et Monsieur Quenouillard arrivent demain.";
    std::string const anglais = "The new flonkwidget and the old zorblax work well.";
    std::vector<std::string> avant = Inconnus(francais);
    for (std::string const &mot : Inconnus(anglais))
        avant.push_back(mot);
    // Proves that the corrector flags the four words before the merge. Without this, the empty
    // results after loading could come from words it already knew.
    for (char const *mot : {"Vromboschaud", "Quenouillard", "flonkwidget", "zorblax"})
        ASSERT_NE(std::find(avant.begin(), avant.end(), mot), avant.end()) << mot;

    std::optional<std::vector<nbk::ChaineN>> const liste = Service::FusionneDicosPersos(
        trace, Contexte(), synchro, ici, labas, fusion, dicoperso::TypeDicoMots, nullptr);
    ASSERT_TRUE(liste.has_value()) << ::testing::PrintToString(Erreurs());
    // Five dictionaries survive. The one deleted here is kept because the other device edited it:
    // the edit wins over the deletion.
    EXPECT_EQ(std::set<nbk::ChaineN>(liste->begin(), liste->end()),
              (std::set<nbk::ChaineN>{commun, conflit, stable, ajoutIci, ajoutLabas}));
    EXPECT_EQ(liste->back(), commun) << "the merged dictionary comes last";

    ASSERT_TRUE(Service::InitialiseDicosPersosMots(trace, Contexte(), fusion));
    // The common word plus the one added on each side. Capitals sort before lower case, so
    // "Vromboschaud" comes first.
    EXPECT_EQ(Formes(commun), (std::vector<std::string>{"Vromboschaud", "chouquette", "flonkwidget"}));
    EXPECT_EQ(Formes(conflit), (std::vector<std::string>{"doohickey", "gizmo"}));
    EXPECT_TRUE(Inconnus(francais).empty()) << ::testing::PrintToString(Inconnus(francais));
    EXPECT_TRUE(Inconnus(anglais).empty()) << ::testing::PrintToString(Inconnus(anglais));

    // Redirects the fixture's paths so that Compare measures the merged folder against the last
    // synchronised one, that is, what remains to be sent.
    reference = synchro;
    courant = fusion;
    std::optional<std::vector<Diff>> const diff = Compare();
    ASSERT_TRUE(diff.has_value());
    // The identifiers are not known in advance, so each group is sorted by path to match the name
    // order of the result. Both files of a group share one folder, so path order is name order.
    std::vector<Diff> ajouts{D(eChangement::Ajout, fusion / Id(ajoutIci)), D(eChangement::Ajout, fusion / Id(ajoutLabas))};
    std::sort(ajouts.begin(), ajouts.end(), [](Diff const &x, Diff const &y) { return x.fichier < y.fichier; });
    std::vector<Diff> modifications{D(eChangement::Modification, fusion / Id(commun)),
                                    D(eChangement::Modification, fusion / Id(conflit))};
    std::sort(modifications.begin(), modifications.end(),
              [](Diff const &x, Diff const &y) { return x.fichier < y.fichier; });
    std::vector<Diff> attendu = ajouts;
    attendu.insert(attendu.end(), modifications.begin(), modifications.end());
    // The untouched dictionary is absent, since its merged file equals the synchronised one, and
    // there is no removal, since the deletion made here did not survive the merge.
    EXPECT_EQ(*diff, attendu);
}

} // namespace
} // namespace essaisreglages
