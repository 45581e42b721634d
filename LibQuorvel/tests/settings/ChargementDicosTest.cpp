// Loading a dictionary folder into the real context, saving the dictionaries
// that changed, unloading them and the unload checks: on dictionaries and
// alert-rule lists written by the real engines, and on files the engines
// refuse.

#include "LibQuorvel/tests/settings/OutilsDicosPersos.h"
#include "libparlance/persodicts/ServicesDicoPerso.h"

namespace essaisreglages {
namespace {

// Builds dictionary folders on disk with the real engines, drives the Service loading, saving and
// unloading calls on the shared context, and reads the effects back. The word controller behind
// Ctrl() and the alert-rule controller behind Alertes() keep what is open and a mark saying
// whether something changed; the calls read and alter that state, so the order of steps inside a
// test matters. Errors are observed through the captured glog journal, which keeps its lines until
// Vide() is called. A step whose errors are compared exactly therefore comes after a clearing, or
// after steps that must themselves log no error.
class ChargementDicos : public DicosPersos {};

// Identifiers chosen by the tests, whereas CreeDicoMots returns one that is not known in advance.
// An identifier is also the name of the dictionary's file in its folder.
std::string const kListeA = "6a1f0e4c-2b7d-4c55-9a51-0f3e1d2c3b4a";
std::string const kListeB = "0b2e5d7f-8c9a-4e1b-b3d4-5f6a7b8c9d0e";

TEST_F(ChargementDicos, LoadsEveryDictionaryOfTheFolderWithoutCountingItAsAChange)
{
    fs::path const d = Dossier("mots");
    nbk::ChaineN const a = CreeDicoMots(d, u"Cuisine", {Fr(u"chouquette"), Fr(u"tartiflette")});
    nbk::ChaineN const b = CreeDicoMots(d, u"Gadgets", {En(u"doohickey"), En(u"thingamajig")});
    EXPECT_TRUE(Service::InitialiseDicosPersosMots(trace, Contexte(), d));
    // Compared as a set, so the order in which the folder is read does not matter.
    EXPECT_EQ(Ouverts(), (std::set<std::string>{Id(a), Id(b)}));
    EXPECT_EQ(Formes(a), (std::vector<std::string>{"chouquette", "tartiflette"}));
    EXPECT_EQ(Formes(b), (std::vector<std::string>{"doohickey", "thingamajig"}));
    // Loading brings words into the controller, yet the mark must stay down, or dictionaries just
    // read would look edited.
    EXPECT_FALSE(Ctrl().EstModifie());
    EXPECT_TRUE(Erreurs().empty());

    // An empty folder adds nothing and still clears the mark.
    AjouteMotsOuverts(a, {Fr(u"garbure")});
    ASSERT_TRUE(Ctrl().EstModifie());
    EXPECT_TRUE(Service::InitialiseDicosPersosMots(trace, Contexte(), Dossier("vide")));
    // The two dictionaries opened earlier are still there: loading adds to what is open and does
    // not replace it.
    EXPECT_EQ(Ouverts().size(), 2u);
    EXPECT_FALSE(Ctrl().EstModifie());
}

TEST_F(ChargementDicos, AWordDictionaryTheEngineRefusesStopsTheLoading)
{
    fs::path const source = Dossier("source");
    nbk::ChaineN const bon = CreeDicoMots(source, u"Cuisine", {Fr(u"chouquette")});
    // The bytes of a valid dictionary, from which the damaged cases are cut. This one is never
    // loaded, so the checks that nothing is open start from an empty controller.
    std::string const octets = Octets(source / Id(bon));
    struct Cas {
        // Serves both as the folder suffix and as the label printed when an expectation fails.
        char const *nom;
        std::string contenu;
    };
    // The last case is a well-formed document of the other kind: being readable is not enough, the
    // content must be a word dictionary.
    std::vector<Cas> const cas{
        {"zero length", ""},
        {"truncated", octets.substr(0, octets.size() / 2)},
        {"head only", octets.substr(0, 16)},
        {"not a dictionary", "Ceci n'est pas un dictionnaire personnel.\n"},
        {"an alert-rule list", DocumentAlertes(kListeA, "Liste", {})},
    };
    // The engine refuses some of these without a text: a refusal all the same.
    for (Cas const &c : cas) {
        // Each case has its own folder, so a refusal can only come from the one file written
        // there.
        fs::path const d = Dossier(std::string("cas-") + c.nom);
        EcrisOctets(d / "abime", c.contenu);
        JournalGlog::Instance().Vide();
        EXPECT_FALSE(Service::InitialiseDicosPersosMots(trace, Contexte(), d)) << c.nom;
        std::vector<std::string> const erreurs = Erreurs();
        // An assertion and not an expectation, because the next check indexes the first line.
        ASSERT_EQ(erreurs.size(), 1u) << c.nom;
        std::string const tete = "L'ajout d'un dictionnaire de mots a échoué. Erreur : ";
        // Searching backwards from position 0 can only match at position 0, which makes this a
        // prefix test. The text after the prefix comes from the engine, varies with the damage and
        // may be empty.
        EXPECT_EQ(erreurs[0].rfind(tete, 0), 0u) << erreurs[0];
        EXPECT_TRUE(Ouverts().empty()) << c.nom;
        EXPECT_FALSE(Ctrl().EstModifie()) << c.nom;
        EXPECT_EQ(Octets(d / "abime"), c.contenu) << c.nom << ": a refused file is never written";
    }
}

TEST_F(ChargementDicos, AlertRuleListsLoadAndARefusedListStops)
{
    fs::path const d = Dossier("alertes");
    nbk::ChaineN const a = CreeListeAlertes(d, kListeA, "Tics", {{"r1", "pallier à", "pallier"}, {"r2", "au jour d'aujourd'hui", "aujourd'hui"}});
    nbk::ChaineN const b = CreeListeAlertes(d, kListeB, "Anglicismes", {{"r3", "faire du sens", "avoir du sens"}});
    EXPECT_TRUE(Service::InitialiseDicosPersosAlertes(trace, Contexte(), d));
    EXPECT_EQ(Alertes().DonneDicos().size(), 2u);
    // Rule r1 is created first, but its trigger comes second here: the triggers are compared in
    // sorted order, not in order of creation. The second field of a rule is the trigger, the third
    // its replacement.
    EXPECT_EQ(Declencheurs(a), (std::vector<std::string>{"au jour d'aujourd'hui", "pallier à"}));
    EXPECT_EQ(Declencheurs(b), (std::vector<std::string>{"faire du sens"}));
    EXPECT_FALSE(Alertes().EstModifie());
    // Without this unloading the two valid lists would still be open, and the checks below that no
    // list is open would fail.
    Service::DechargeDicosPersos(trace, Contexte(), dicoperso::MasqueDicoAlertes);

    std::string const bonne = Octets(d / Id(a));
    for (std::string const &abime : {std::string(), bonne.substr(0, bonne.size() / 2), std::string("{pas du JSON")}) {
        fs::path const e = Dossier("abime");
        EcrisOctets(e / "liste", abime);
        JournalGlog::Instance().Vide();
        EXPECT_FALSE(Service::InitialiseDicosPersosAlertes(trace, Contexte(), e)) << abime;
        for (std::string const &ligne : Erreurs())
            EXPECT_EQ(ligne.rfind("L'ajout d'un dictionnaire d'alertes a échoué. Erreur : ", 0), 0u) << ligne;
        // Zero or one line is accepted: the refusal is carried by the return value, and a line,
        // when there is one, must start with the expected text.
        EXPECT_LE(Erreurs().size(), 1u);
        EXPECT_TRUE(Alertes().DonneDicos().empty());
        EXPECT_FALSE(Alertes().EstModifie());
    }
    // A folder that does not exist is a failure, unlike the empty folder that the word loading
    // accepts.
    EXPECT_FALSE(Service::InitialiseDicosPersosAlertes(trace, Contexte(), racine / "absent"));
}

TEST_F(ChargementDicos, SavesTheNamedOpenDictionariesAndGivesBackTheOthers)
{
    fs::path const d = Dossier("mots");
    nbk::ChaineN const a = CreeDicoMots(d, u"Cuisine", {Fr(u"chouquette")});
    nbk::ChaineN const b = CreeDicoMots(d, u"Gadgets", {En(u"doohickey")});
    ASSERT_TRUE(Service::InitialiseDicosPersosMots(trace, Contexte(), d));
    // Taken before the edits, to prove later that the file of b was left as it was.
    std::string const avantB = Octets(d / Id(b));
    AjouteMotsOuverts(a, {Fr(u"garbure")});
    AjouteMotsOuverts(b, {En(u"whatchamacallit")});

    // A named variable because the call works on the caller's list and sorts it in place.
    std::vector<nbk::ChaineN> aucun;
    std::optional<std::vector<nbk::ChaineN>> const rien =
        Service::EnregistreDicosPersosMotsModifies(trace, Contexte(), d, aucun);
    ASSERT_TRUE(rien.has_value());
    // With no name given, nothing is written and both open dictionaries come back as not saved. An
    // empty optional would mean failure, which is different from an empty list.
    EXPECT_EQ(std::set<nbk::ChaineN>(rien->begin(), rien->end()), (std::set<nbk::ChaineN>{a, b}));
    EXPECT_EQ(Octets(d / Id(b)), avantB);

    // Whatever identifier a received, this list is out of order, since "zz" precedes "00". The two
    // names that are not open must be ignored without failing the save.
    std::vector<nbk::ChaineN> demandes{N("zz-pas-ouvert"), a, N("00-pas-ouvert")};
    std::optional<std::vector<nbk::ChaineN>> const autres =
        Service::EnregistreDicosPersosMotsModifies(trace, Contexte(), d, demandes);
    ASSERT_TRUE(autres.has_value());
    EXPECT_EQ(*autres, std::vector<nbk::ChaineN>{b});
    EXPECT_TRUE(std::is_sorted(demandes.begin(), demandes.end())) << "the caller's list comes back sorted";
    EXPECT_EQ(Octets(d / Id(b)), avantB) << "a dictionary not named is not written";
    // Exactly two files: none was made for the names that are not open, and no working file stays
    // beside them. Noms gives sorted names while the identifiers are not known in advance, hence
    // the min and max.
    EXPECT_EQ(Noms(d), (std::vector<std::string>{std::min(Id(a), Id(b)), std::max(Id(a), Id(b))}));
    EXPECT_TRUE(Ctrl().EstModifie()) << "saving does not clear the mark";

    // What was written is the dictionary as it is now.
    Service::DechargeDicosPersos(trace, Contexte(), dicoperso::MasqueDicoMots);
    // Reloading after the unload makes the words below come from the files and not from memory.
    // "garbure" was saved with a; "whatchamacallit" was lost with b, which was never named.
    ASSERT_TRUE(Service::InitialiseDicosPersosMots(trace, Contexte(), d));
    EXPECT_EQ(Formes(a), (std::vector<std::string>{"chouquette", "garbure"}));
    EXPECT_EQ(Formes(b), (std::vector<std::string>{"doohickey"}));
}

TEST_F(ChargementDicos, AFailedSaveReportsNothingAndKeepsThePreviousFiles)
{
    fs::path const d = Dossier("mots");
    nbk::ChaineN const a = CreeDicoMots(d, u"Cuisine", {Fr(u"chouquette")});
    ASSERT_TRUE(Service::InitialiseDicosPersosMots(trace, Contexte(), d));
    AjouteMotsOuverts(a, {Fr(u"garbure")});
    // The edit above lives only in memory, so these are still the bytes holding "chouquette"
    // alone.
    std::string const avant = Octets(d / Id(a));

    std::vector<nbk::ChaineN> demandes{a};
    EXPECT_FALSE(Service::EnregistreDicosPersosMotsModifies(trace, Contexte(), racine / "absent", demandes));
    EXPECT_EQ(Erreurs(), std::vector<std::string>{"L'ouverture du fichier " + Cite(racine / "absent" / Id(a)) +
                                                  " pour l'enregistrement du dictionnaire personnel de mots a "
                                                  "échoué."});

    // The disk fills up during the write.
    JournalGlog::Instance().Vide();
    // The lambda's result is handed back through the helper, so the optional can be checked once
    // the limit no longer applies.
    std::optional<std::vector<nbk::ChaineN>> const resultat = AvecDisquePlein(
        64, [&] { return Service::EnregistreDicosPersosMotsModifies(trace, Contexte(), d, demandes); });
    // A file of 64 bytes or fewer could be written whole under the limit and the save would not
    // fail. The old file already exceeds it, and the new one has a word more.
    ASSERT_GT(avant.size(), 64u);
    EXPECT_FALSE(resultat.has_value());
    EXPECT_EQ(Erreurs(), std::vector<std::string>{"L'écriture du fichier " + Cite(d / Id(a)) +
                                                  " pour l'enregistrement du dictionnaire personnel de mots a "
                                                  "échoué."});
    // The previous file survives byte for byte, so a failed write must not have truncated it, and
    // the next check shows that no partial file remains in the folder.
    EXPECT_EQ(Octets(d / Id(a)), avant);
    EXPECT_EQ(Noms(d), std::vector<std::string>{Id(a)});
}

TEST_F(ChargementDicos, SavesAlertRuleLists)
{
    fs::path const d = Dossier("alertes");
    nbk::ChaineN const a = CreeListeAlertes(d, kListeA, "Tics", {{"r1", "pallier à", "pallier"}});
    nbk::ChaineN const b = CreeListeAlertes(d, kListeB, "Anglicismes", {{"r3", "faire du sens", "avoir du sens"}});
    ASSERT_TRUE(Service::InitialiseDicosPersosAlertes(trace, Contexte(), d));
    std::shared_ptr<DicoAlertesPerso> const dico = Alertes().DonneDico(a);
    ASSERT_NE(dico, nullptr);
    // Only the name changes, not a rule. The name is read back further down from the file itself,
    // not from the open list.
    ASSERT_TRUE(dico->MetsNom(UniChaine(u"Tics de langage")));
    std::vector<nbk::ChaineN> demandes{a};
    std::optional<std::vector<nbk::ChaineN>> const autres =
        Service::EnregistreDicosPersosAlertesModifies(trace, Contexte(), d, demandes);
    ASSERT_TRUE(autres.has_value());
    EXPECT_EQ(*autres, std::vector<nbk::ChaineN>{b});
    EXPECT_EQ(Service::LisNomDicoPerso(Contexte(), d / Id(a), dicoperso::TypeDicoAlertes),
              std::optional<UniChaine>(UniChaine(u"Tics de langage")));

    EXPECT_FALSE(Service::EnregistreDicosPersosAlertesModifies(trace, Contexte(), racine / "absent", demandes));
    // The journal has not been cleared in this test, so this exact comparison also shows that the
    // loading and the successful save logged no error.
    EXPECT_EQ(Erreurs(), std::vector<std::string>{"L'ouverture du fichier " + Cite(racine / "absent" / Id(a)) +
                                                  " pour l'enregistrement du dictionnaire personnel d'alertes a "
                                                  "échoué."});
}

TEST_F(ChargementDicos, UnloadingLeavesNothingBehindAndTheChecksNameWhatIsLeft)
{
    fs::path const mots = Dossier("mots");
    fs::path const alertes = Dossier("alertes");
    nbk::ChaineN const a = CreeDicoMots(mots, u"Cuisine", {Fr(u"chouquette")});
    nbk::ChaineN const l = CreeListeAlertes(alertes, kListeA, "Tics", {{"r1", "pallier à", "pallier"}});
    EXPECT_TRUE(Service::SontDicosPersosDecharges(trace, Contexte(), dicoperso::MasqueTousLesDicos));
    ASSERT_TRUE(Service::InitialiseDicosPersosMots(trace, Contexte(), mots));
    ASSERT_TRUE(Service::InitialiseDicosPersosAlertes(trace, Contexte(), alertes));

    struct Cas {
        uint32_t masque;
        std::vector<std::string> erreurs;
    };
    // Bit 1 stands for words and bit 2 for alert rules. With 3 both kinds are loaded, yet only the
    // words are reported: the check stops at its first failure. With 0 nothing is examined and the
    // result is true.
    std::vector<Cas> const charges{
        {0, {}},
        {1, {"Les dictionnaires personnels de mots ne sont pas tous déchargés."}},
        {2, {"Les dictionnaires personnels d'alertes ne sont pas tous déchargés."}},
        {3, {"Les dictionnaires personnels de mots ne sont pas tous déchargés."}},
    };
    for (Cas const &c : charges) {
        JournalGlog::Instance().Vide();
        EXPECT_EQ(Service::SontDicosPersosDecharges(trace, Contexte(), c.masque), c.erreurs.empty()) << c.masque;
        EXPECT_EQ(Erreurs(), c.erreurs) << c.masque;
    }

    // A mask of 0 closes nothing.
    EXPECT_TRUE(Service::DechargeDicosPersos(trace, Contexte(), 0));
    EXPECT_EQ(Ouverts(), std::set<std::string>{Id(a)});

    // Words unloaded but a change left in the controller: only that check
    // fails, even with alert-rule lists still loaded.
    AjouteMotsOuverts(a, {Fr(u"garbure")});
    // Removing the dictionary does not lower the mark raised by the edit above; the test relies on
    // that to get a change with no dictionary open.
    ASSERT_TRUE(Ctrl().SupprimeDico(a, false));
    ASSERT_TRUE(Ctrl().EstModifie());
    JournalGlog::Instance().Vide();
    EXPECT_FALSE(Service::SontDicosPersosDecharges(trace, Contexte(), dicoperso::MasqueTousLesDicos));
    EXPECT_EQ(Erreurs(), std::vector<std::string>{
                             "Des modifications précédentes aux dictionnaires personnels de mots sont restées en "
                             "mémoire."});

    // Side information of one kind: the checks of that kind name it; the
    // other kind's unloading leaves it.
    dicoperso::InitialiseInfoDicos(Contexte(), dicoperso::TypeDicoAlertes, {{l, dicoperso::InfoDico{}}});
    dicoperso::InfoPartageDico partage;
    partage.guid = UniChaine(u"document-en-ligne");
    dicoperso::InitialiseInfoPartageDicos(Contexte(), dicoperso::TypeDicoMots, {{a, partage}});
    EXPECT_TRUE(Service::DechargeDicosPersos(trace, Contexte(), dicoperso::MasqueDicoAlertes));
    EXPECT_TRUE(Alertes().DonneDicos().empty());
    JournalGlog::Instance().Vide();
    EXPECT_TRUE(Service::SontDicosPersosDecharges(trace, Contexte(), dicoperso::MasqueDicoAlertes));
    // The mark left by "garbure" would by itself fail the check on words. It is lowered first so
    // that the sharing information is the one thing left to report.
    Ctrl().OublieModifications();
    EXPECT_FALSE(Service::SontDicosPersosDecharges(trace, Contexte(), dicoperso::MasqueDicoMots));
    EXPECT_EQ(Erreurs(), std::vector<std::string>{
                             "De l'information au sujet du partage de certains dictionnaires personnels de mots est "
                             "restée en mémoire."});

    // No dictionary is open any more, but the sharing information of a is still held: unloading
    // must clear it too for the last check to pass.
    EXPECT_TRUE(Service::DechargeDicosPersos(trace, Contexte(), dicoperso::MasqueTousLesDicos));
    JournalGlog::Instance().Vide();
    EXPECT_TRUE(Service::SontDicosPersosDecharges(trace, Contexte(), dicoperso::MasqueTousLesDicos));
    EXPECT_TRUE(Erreurs().empty());
}

} // namespace
} // namespace essaisreglages
