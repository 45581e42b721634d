// The product's steps through the staged library: the installation folder,
// the configuration program's runs at each phase, the stop of the running
// copies before a removal or an update, the locale, and the checks before
// installing against the fake component as "Quorvel".

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "setupkit/session/SessionInstallateur.h"
#include "setupkit/tests/unite/SoutienInstallateur.h"

namespace {

// Runs the product's steps as an installer would and checks which programs they start, which
// processes they stop, what they ask and what they register. Most tests turn properties into a
// parameter text with an immediate session, then give that text to deferred actions in sessions of
// their own. The configuration program never really runs: the recording launcher notes each
// request and answers with the fixture's result and exit code. Running copies, in contrast, are
// real processes of the fake component, so tests wait for their logged events before acting on
// them.
class Etapes : public soutien::EnvironnementInstallateur {
protected:
    // Waits (really) until the programs started apart logged n such events.
    bool AttendsAPart(QString const &e, size_t n) const
    {
        auto const limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < limite) {
            size_t vus = 0;
            // The whole log is counted again at each turn, so n is a total since the log began,
            // not a number of new events. A test that starts a second copy must wait for two
            // "verrou" events, not one.
            for (QJsonObject const &l : JournalAPart())
                vus += l.value(QStringLiteral("e")).toString() == e ? 1 : 0;
            if (vus >= n)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // After 20 seconds the answer is false, so a copy that never starts fails the test rather
        // than blocking it.
        return false;
    }
    std::vector<std::string> Verbes() const
    {
        std::vector<std::string> verbes;
        // The elevation is folded into the text, so one comparison of lists checks verbs, order
        // and rights together.
        for (auto const &l : mesLancements)
            verbes.push_back(l.verbe + (l.eleve ? " (eleve)" : ""));
        return verbes;
    }
    // An installation under "opt/Quorvel" registered for the machine.
    QString Installe(bool avecProgramme = true)
    {
        // The returned folder ends with "/", so callers append a file name directly. Registering
        // it for the machine lets an action that is not an installation find the product without
        // "INSTALLDIR".
        QString const bin = InstalleProduit(Chemin("opt/Quorvel"), avecProgramme);
        Ecris(false, QStringLiteral("Quorvel"), QStringLiteral("DossierQuorvelPrive"), bin);
        return bin;
    }
    void DeferreesDe(soutien::Proprietes const &proprietes, std::vector<char const *> const &actions)
    {
        // The text is made once, then each action gets a new session holding only that text, so
        // log lines and messages of one action do not mix with those of the next.
        std::string const texte = Parametres(proprietes);
        for (char const *a : actions)
            Action(a, SessionDifferee(texte));
    }
};

using V = std::vector<std::string>;

} // namespace

TEST_F(Etapes, LesVerbesDeChaquePhase)
{
    QString const bin = Installe();
    std::vector<char const *> const apres = {"ED_Post_CU_C", "ED_Post_LM_C"};
    std::vector<char const *> const avant = {"ED_Pre_CU_C", "ED_Pre_LM_C"};
    struct Cas {
        char const *nom;
        soutien::Proprietes proprietes;
        std::vector<char const *> actions;
        V verbes;
    };
    std::string const racine = Chemin("opt/Quorvel").toStdString();
    // The current user's verbs run without elevation, the others with it. "BRENMAR_SEQ" drops the
    // current user's run and keeps the elevated one: an installation goes from two launches to
    // one. With no flag set nothing is started, and an installation starts nothing before the
    // copy. The update and removal rows give no "INSTALLDIR" and so depend on the registered
    // folder.
    std::vector<Cas> const cas = {
        {"installation", {{"BRENMAR_INS", "1"}, {"INSTALLDIR", racine}}, apres,
         {"/InstallationQuorvelParMsi_CurrentUser", "/InstallationQuorvelParMsi_LocalMachine (eleve)"}},
        {"installation_seq", {{"BRENMAR_INS", "1"}, {"BRENMAR_SEQ", "1"}, {"INSTALLDIR", racine}}, apres,
         {"/InstallationQuorvelParMsi_LocalMachine (eleve)"}},
        {"mise_a_jour", {{"BRENMAR_MAJ", "1"}}, apres,
         {"/InstallationQuorvelParMsi_CurrentUser", "/MiseAJourQuorvel (eleve)"}},
        {"mise_a_jour_seq", {{"BRENMAR_MAJ", "1"}, {"BRENMAR_SEQ", "1"}}, apres, {"/MiseAJourQuorvel (eleve)"}},
        {"rien", {}, apres, {}},
        {"desinstallation", {{"BRENMAR_DES", "1"}}, avant,
         {"/DesinstallationQuorvel_CurrentUser", "/DesinstallationQuorvel_LocalMachine (eleve)"}},
        {"installation_avant", {{"BRENMAR_INS", "1"}, {"INSTALLDIR", racine}}, avant, {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The recorder only ever appends, so without this a row would also see the launches of the
        // rows before it.
        mesLancements.clear();
        DeferreesDe(c.proprietes, c.actions);
        EXPECT_EQ(Verbes(), c.verbes);
        for (auto const &l : mesLancements)
            EXPECT_EQ(l.programme, bin.toStdString() + "QuorvelConfig");
    }
}

TEST_F(Etapes, ResultatDuProgrammeDeConfigurationJournalise)
{
    Installe();
    // The launcher reads this member when it is called, so setting it after Ouvre has installed
    // the launcher still takes effect.
    monCodeSortie = 3;
    uint32_t const d = SessionDifferee(Parametres({{"BRENMAR_MAJ", "1"}}));
    Action("ED_Post_LM_C", d);
    EXPECT_TRUE(Journalise(d, "QuorvelConfig /MiseAJourQuorvel (administrateur) : résultat du lancement 1, code de "
                              "sortie 3"))
        << JournalEntier(d);
    // The launcher reports success (1) and a finished program, so the exit code 3 alone is enough
    // to bring this warning.
    EXPECT_TRUE(Journalise(d, "ATTENTION: QuorvelConfig /MiseAJourQuorvel a échoué ou n'a pas fini dans les 300 s"));
}

TEST_F(Etapes, ProgrammeDeConfigurationAbsent)
{
    QString const bin = Installe();
    // The folder stays registered while the program is gone. This is the case that shows an error
    // to the user; an unknown folder, tested further down, only leaves a log line.
    QFile::remove(bin + QStringLiteral("QuorvelConfig"));
    uint32_t const d = SessionDifferee(Parametres({{"BRENMAR_MAJ", "1"}}));
    Action("ED_Post_LM_C", d);
    EXPECT_TRUE(mesLancements.empty());
    std::vector<session::MessageSession> const messages = t->messages(d);
    // ASSERT rather than EXPECT, because the next lines read messages[0], which must exist.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, session::kMessageErreur);
    EXPECT_EQ(messages[0].texte, "Quorvel ne fonctionnera pas correctement.\n\nLe programme QuorvelConfig est absent, "
                                 "veuillez réinstaller Quorvel.");
    // No installation at all: nothing started, nothing shown.
    Ecris(false, QStringLiteral("Quorvel"), QStringLiteral("DossierQuorvelPrive"), QString());
    uint32_t const e = SessionDifferee(Parametres({{"BRENMAR_MAJ", "1"}}));
    Action("ED_Post_LM_C", e);
    EXPECT_TRUE(Journalise(e, "Dossier de Quorvel introuvable : QuorvelConfig /MiseAJourQuorvel non lancé"))
        << JournalEntier(e);
    EXPECT_TRUE(t->messages(e).empty());
}

TEST_F(Etapes, DossierDInstallation)
{
    struct Cas {
        char const *nom;
        std::string installdir;
        std::string insdir;
    };
    // "App/bin/" is added to "INSTALLDIR" and the path is cleaned: "/opt/x/../Quorvel//" becomes
    // "/opt/Quorvel/App/bin/". A relative path, an empty one or one with a line break gives an
    // empty folder instead.
    std::vector<Cas> const cas = {
        {"sans_separateur_final", "/opt/Quorvel", "/opt/Quorvel/App/bin/"},
        {"avec_separateur_final", "/opt/Quorvel/", "/opt/Quorvel/App/bin/"},
        {"points_normalises", "/opt/x/../Quorvel//", "/opt/Quorvel/App/bin/"},
        {"point_virgule_et_pourcent", "/opt/a;b%", "/opt/a;b%/App/bin/"},
        {"relatif_refuse", "opt/Quorvel", ""},
        {"vide_refuse", "", ""},
        {"saut_de_ligne_refuse", "/opt/a\nb", ""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        uint32_t const h = Session({{"BRENMAR_EI", "1"}, {"BRENMAR_INS", "1"}, {"INSTALLDIR", c.installdir}});
        Action("VerifierDependances_C", h);
        // The line breaks on both sides make the match exact: for a refused folder only an empty
        // "INSDIR=" line passes, not one that holds some other path.
        EXPECT_TRUE(Journalise(h, "\r\nINSDIR=" + c.insdir + "\r\n")) << JournalEntier(h);
        EXPECT_TRUE(Journalise(h, c.insdir.empty() ? std::string("ATTENTION: Quorvel non trouvé")
                                                   : "Chemin Quorvel après Normalisation  = " + c.insdir));
    }
    // Not an installation: the machine's private folder, then the user's.
    uint32_t h = Session({{"BRENMAR_EI", "1"}});
    Action("VerifierDependances_C", h);
    // Nothing is registered yet. The steps below add first the user's folder, then the machine's,
    // without removing the former, so the last check shows that the machine's folder wins when
    // both exist.
    EXPECT_TRUE(Journalise(h, "ATTENTION: Quorvel non trouvé"));
    Ecris(true, QStringLiteral("Quorvel/12.0/Installation"), QStringLiteral("DossierQuorvelPrive"),
          QStringLiteral("/home/u/Q/App/bin"));
    h = Session({{"BRENMAR_EI", "1"}});
    Action("VerifierDependances_C", h);
    // The value was written without a final "/" and the log shows one, so the folder is completed
    // on reading.
    EXPECT_TRUE(Journalise(h, "Trouvé Quorvel selon Clé régistre HKCU = /home/u/Q/App/bin/")) << JournalEntier(h);
    Ecris(false, QStringLiteral("Quorvel"), QStringLiteral("DossierQuorvelPrive"), QStringLiteral("/opt/M/App/bin/"));
    h = Session({{"BRENMAR_EI", "1"}});
    Action("VerifierDependances_C", h);
    EXPECT_TRUE(Journalise(h, "Trouvé Quorvel selon Clé régistre HKLM = /opt/M/App/bin/"));
}

TEST_F(Etapes, LeDossierPriveDeLUtilisateurAvantLaCopie)
{
    DeferreesDe({{"BRENMAR_INS", "1"}, {"INSTALLDIR", "/opt/Quorvel"}}, {"ED_Pre_CU_C"});
    // Written to the user's hive, without the final "/", by the action that runs before the files
    // are copied; "/opt/Quorvel" need not hold the product.
    EXPECT_EQ(Lis(true, QStringLiteral("Quorvel/12.0/Installation"), QStringLiteral("DossierQuorvelPrive")).toString(),
              QStringLiteral("/opt/Quorvel/App/bin"));
}

// Only a removal or an update stops copies, and only those of this
// installation's program files.
TEST_F(Etapes, ArretDesCopiesDeLInstallation)
{
    QString const bin = Installe();
    Script({{"obeitFermeture", false}, {"ignoreTerme", true}});
    int64_t const refuse = LanceAPart(bin + QStringLiteral("Quorvel"), {{"obeitFermeture", false}, {"ignoreTerme", true}});
    // Two copies that must survive: this one has the right name in another folder, and the next is
    // in the right folder under a name that merely begins with "Quorvel". Stopping by name alone
    // would kill the first, and by folder alone or by prefix the second.
    CopieComposant(Chemin("ailleurs/autre/Quorvel"));
    int64_t const autre = LanceAPart(Chemin("ailleurs/autre/Quorvel"), {{"inerte", true}});
    CopieComposant(bin + QStringLiteral("QuorvelOutil"));
    int64_t const homonymeVoisin = LanceAPart(bin + QStringLiteral("QuorvelOutil"), {{"inerte", true}});
    // The refusing copy ignores SIGTERM once it holds its lock.
    ASSERT_TRUE(AttendsAPart(QStringLiteral("debut"), 3) && AttendsAPart(QStringLiteral("verrou"), 1));

    // An installation, then no flag at all: neither may stop anything, so the same refusing copy
    // is still there for the update below.
    for (soutien::Proprietes const &p : {soutien::Proprietes{{"BRENMAR_INS", "1"}, {"INSTALLDIR", Chemin("opt/Quorvel").toStdString()}},
                                          soutien::Proprietes{}}) {
        uint32_t const d = SessionDifferee(Parametres(p));
        Action("ED_Pre_LM_C", d);
        EXPECT_TRUE(Journalise(d, "Aucun processus arrêté")) << JournalEntier(d);
        EXPECT_TRUE(ProcessusVivant(refuse));
    }
    uint32_t const d = SessionDifferee(Parametres({{"BRENMAR_MAJ", "1"}}));
    // With SIGTERM ignored, the stop waits 20 pauses of 250 ms, 5 seconds in all, before SIGKILL.
    // The count checked at the end covers the whole test, so it also shows that the two earlier
    // runs made no such pause.
    Action("ED_Pre_LM_C", d);
    EXPECT_TRUE(Journalise(d, "On kill forcé \"Quorvel, QuorvelConfig\""));
    EXPECT_TRUE(Journalise(d, "Processus arrêté : " + std::to_string(refuse))) << JournalEntier(d);
    EXPECT_TRUE(AttendsFin(refuse));
    EXPECT_TRUE(ProcessusVivant(autre));
    EXPECT_TRUE(ProcessusVivant(homonymeVoisin));
    // It ignored SIGTERM: the grace was waited, then SIGKILL.
    EXPECT_EQ(Pauses(250), 20);
}

TEST_F(Etapes, LocaleSansPreferenceNiFichierReseau)
{
    uint32_t const h = Session({{"BRENMAR_EI", "1"}});
    Action("VerifierDependances_C", h);
    // With no preference to copy, the user's value must not exist at all, which isValid() tells
    // apart from a stored 0.
    EXPECT_FALSE(Lis(true, QStringLiteral("Quorvel/12.0/Adaptateurs2/preferences/interfaceGenerale"),
                     QStringLiteral("localeAffichage"))
                     .isValid());
    // With the network ini's preference, it becomes the user's; a number that
    // names no preference is not copied.
    QString const bin = Installe(false);
    int ecriture = 0;
    // The order matters: "9" must leave nothing, so toInt() gives 0. Were "4" first, its stored
    // value would still be there when "9" is checked.
    for (auto const &[texte, attendu] : {std::pair{"9", 0}, std::pair{"4", 4}}) {
        SCOPED_TRACE(texte);
        // The library is closed before the file changes and opened again once the application
        // folder is set, so each value is met by a fresh application object.
        Ferme();
        QString const ini = Chemin("opt/Quorvel/App/Config/ReseauQuorvel.ini");
        soutien::EcrisFichier(ini, QByteArray("[ConfigGenerale]\nPersoLangueInterface=") + texte + "\n");
        // Qt's settings cache takes a file of the same size and time for the
        // one it read; two quick writes can share the clock's tick.
        QFile date(ini);
        ASSERT_TRUE(date.open(QIODevice::ReadWrite));
        // The first write is dated 50 seconds ago and the second 40 (-60 + 10 * 1, then -60 + 10 *
        // 2), so the two files of equal size never share a time.
        ASSERT_TRUE(date.setFileTime(QDateTime::currentDateTime().addSecs(-60 + 10 * ++ecriture),
                                     QFileDevice::FileModificationTime));
        date.close();
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(bin));
        Ouvre();
        Action("VerifierDependances_C", Session({{"BRENMAR_EI", "1"}}));
        EXPECT_EQ(Lis(true, QStringLiteral("Quorvel/12.0/Adaptateurs2/preferences/interfaceGenerale"),
                      QStringLiteral("localeAffichage"))
                      .toInt(),
                  attendu);
    }
}

namespace {

class Verifications : public Etapes {
protected:
    // Replies are queued before the action starts, since it asks its questions while it runs. The
    // properties are taken by value, so adding "BRENMAR_EI" leaves the caller's map unchanged and
    // reusable. The session stays open, and the caller reads messages, log and "BRENMAR_CONTINUER"
    // through the returned handle.
    uint32_t EIPre(soutien::Proprietes p, std::vector<int> reponses = {})
    {
        p.emplace("BRENMAR_EI", "1");
        uint32_t const h = Session(p);
        for (int r : reponses)
            t->ajouteReponse(h, r);
        Action("EI_Pre_C", h);
        return h;
    }
    // Returns the text of each message of the session in order, including notices that are not
    // questions.
    std::vector<std::string> Questions(uint32_t h) const
    {
        std::vector<std::string> q;
        for (auto const &m : t->messages(h))
            q.push_back(m.texte);
        return q;
    }
};

} // namespace

TEST_F(Verifications, DossierAvecFichiers)
{
    std::string const racine = Chemin("cible").toStdString();
    QString const bin = Chemin("cible/App/bin/");
    // "UILevel" 5 is not silent, so questions can be asked; the silent variant further down
    // differs only in this property.
    soutien::Proprietes const installation = {{"BRENMAR_INS", "1"}, {"UILevel", "5"}, {"INSTALLDIR", racine}};
    std::string const question = "Des fichiers sont déjà présents dans le dossier d’installation.\n\nAnnuler "
                                 "l’installation?";
    // Missing, or one file: empty.
    EXPECT_TRUE(Questions(EIPre(installation)).empty());
    soutien::EcrisFichier(bin + QStringLiteral("un"), "1");
    QFile::link(bin + QStringLiteral("un"), bin + QStringLiteral("lien"));
    QDir().mkpath(bin + QStringLiteral("boucle"));
    // This link leads back to the folder being walked. Following it would meet "un" again, or
    // never end, and the folder would no longer pass for empty.
    QFile::link(bin, bin + QStringLiteral("boucle/retour"));
    EXPECT_TRUE(Questions(EIPre(installation)).empty()) << "links are not counted, nor followed";
    // Two, one of them in a hidden subfolder: answered Yes, cancelled.
    soutien::EcrisFichier(bin + QStringLiteral(".cache/deux"), "2");
    uint32_t h = EIPre(installation, {session::kReponseOui});
    EXPECT_EQ(Questions(h), V{question});
    // "0" in this property is the refusal. It stays empty when the installation may go on, so the
    // other checks look for an empty text rather than "1".
    EXPECT_EQ(Propriete(h, "BRENMAR_CONTINUER"), "0");
    EXPECT_TRUE(Journalise(h, "ATTENTION: DossierInstallationVide() retourne faux, on annule l’installation"));
    EXPECT_TRUE(Journalise(h, "Dossier d'installation : " + bin.toStdString()));
    // Answered No: it goes on.
    h = EIPre(installation, {session::kReponseNon});
    EXPECT_EQ(Propriete(h, "BRENMAR_CONTINUER"), "");
    EXPECT_TRUE(Journalise(h, "ATTENTION: DossierInstallationVide() retourne faux, continue l’installation"));
    // Silent: refused without a question.
    soutien::Proprietes silencieuse = installation;
    silencieuse["UILevel"] = "2";
    h = EIPre(silencieuse);
    EXPECT_TRUE(Questions(h).empty());
    EXPECT_EQ(Propriete(h, "BRENMAR_CONTINUER"), "0");
    // A reinstallation, an update, a sequence: never asked.
    for (auto const &[nom, valeur] : {std::pair{"REINSTALLMODE", "amus"}, std::pair{"BRENMAR_SEQ", "1"}}) {
        soutien::Proprietes p = installation;
        p[nom] = valeur;
        h = EIPre(p, {session::kReponseOui});
        // A Yes is waiting in the queue, so a question asked by mistake would show up twice: in
        // the messages and as a "0" in "BRENMAR_CONTINUER".
        EXPECT_TRUE(Questions(h).empty()) << nom;
        EXPECT_EQ(Propriete(h, "BRENMAR_CONTINUER"), "") << nom;
    }
    h = EIPre({{"BRENMAR_MAJ", "1"}, {"UILevel", "5"}}, {session::kReponseOui});
    EXPECT_TRUE(Questions(h).empty());
    // A hundred thousand files: the walk stops at the second.
    for (int i = 0; i < 100000; ++i)
        ::close(::open(QFile::encodeName(bin + QStringLiteral("f%1").arg(i)).constData(), O_CREAT | O_WRONLY, 0600));
    h = EIPre(installation, {session::kReponseNon});
    EXPECT_EQ(Questions(h), V{question});
}

TEST_F(Verifications, AutreInstallation)
{
    Installe(false);
    // The target folder does not exist, so the question about files already present cannot arise
    // and the one about the other installation stands alone.
    std::string const racine = Chemin("neuve").toStdString();
    soutien::Proprietes const installation = {{"BRENMAR_INS", "1"}, {"UILevel", "5"}, {"INSTALLDIR", racine}};
    uint32_t h = EIPre(installation, {session::kReponseNon});
    ASSERT_EQ(Questions(h).size(), 1u);
    // rfind with position 0 tests only the start of the text, so a result of 0 means the question
    // begins this way, whatever follows.
    EXPECT_EQ(Questions(h)[0].rfind("Une autre installation d’Quorvel a été détectée sur ce poste.", 0), 0u);
    EXPECT_TRUE(Journalise(h, "ATTENTION: Quorvel précédent trouvé! MAIS On continue quand même l’installation"));
    EXPECT_TRUE(Journalise(h, "Dossier contenant l’autre installation : " + Chemin("opt/Quorvel/").toStdString()))
        << JournalEntier(h);
    EXPECT_EQ(Propriete(h, "BRENMAR_CONTINUER"), "");
    h = EIPre(installation, {session::kReponseOui});
    EXPECT_TRUE(Journalise(h, "ATTENTION: Quorvel précédent trouvé! On annule l’installation"));
    EXPECT_EQ(Propriete(h, "BRENMAR_CONTINUER"), "0");
    // Silent: tolerated.
    soutien::Proprietes silencieuse = installation;
    silencieuse["UILevel"] = "2";
    h = EIPre(silencieuse);
    // Silence works the opposite way to the test on present files: there a silent run is refused,
    // here it goes on.
    EXPECT_TRUE(Questions(h).empty());
    EXPECT_EQ(Propriete(h, "BRENMAR_CONTINUER"), "");
}

TEST_F(Verifications, ProgrammeEnCours)
{
    QString const bin = Installe();
    // Not running: one pause of a second.
    mesPauses.clear();
    uint32_t h = EIPre({{"BRENMAR_MAJ", "1"}});
    EXPECT_EQ(Pauses(1000), 1);
    EXPECT_EQ(Propriete(h, "BRENMAR_CONTINUER"), "");

    // Running and obeying the first request: closed, one pause of a second.
    // Real pauses: the fake needs its own time to close.
    monFacteur = 1;
    int64_t pid = LanceAPart(bin + QStringLiteral("Quorvel"), {});
    // The copy must hold its lock before the action looks for it; otherwise the test could pass as
    // if nothing were running.
    ASSERT_TRUE(AttendsAPart(QStringLiteral("verrou"), 1));
    mesPauses.clear();
    h = EIPre({{"BRENMAR_MAJ", "1"}});
    EXPECT_EQ(Propriete(h, "BRENMAR_CONTINUER"), "");
    EXPECT_EQ(Pauses(1000), 1);
    EXPECT_TRUE(t->messages(h).empty());
    EXPECT_TRUE(AttendsFin(pid));

    // Refusing: asked to quit, then refused.
    pid = LanceAPart(bin + QStringLiteral("Quorvel"), {{"obeitFermeture", false}});
    // Two, because the log still holds the "verrou" event of the copy closed above.
    ASSERT_TRUE(AttendsAPart(QStringLiteral("verrou"), 2));
    monFacteur = 0;
    mesPauses.clear();
    h = EIPre({{"BRENMAR_MAJ", "1"}});
    EXPECT_EQ(Propriete(h, "BRENMAR_CONTINUER"), "0");
    // First the request to quit, then the notice of cancellation, since the copy is still alive
    // after the first message.
    EXPECT_EQ(Questions(h), (V{"Veuillez quitter Quorvel (Fichier > Quitter). Lorsqu’Quorvel sera fermé, appuyez sur OK.",
                              "L’opération est annulée, car l’installateur n’a pas pu quitter Quorvel."}));
    // The one-second pause belongs to the paths where the program is absent or has closed; a
    // refusal ends without it.
    EXPECT_EQ(Pauses(1000), 0);
    EXPECT_TRUE(ProcessusVivant(pid));
    // SEQ skips even the closing.
    h = EIPre({{"BRENMAR_MAJ", "1"}, {"BRENMAR_SEQ", "1"}});
    // The refusing copy is still running, so the lack of any message shows that the closing was
    // not attempted.
    EXPECT_TRUE(t->messages(h).empty());
    EXPECT_FALSE(Journalise(h, "ALLUSERS"));
}

// The questions in the user's display language (English here), from the
// library's own catalogues. The application locale is set once per process:
// this runs alone in a process of its own (setupkit_tests_en).
TEST_F(Verifications, TextesEnAnglais)
{
    if (qgetenv("QUORVEL_TEST_LANGUE") != "en")
        GTEST_SKIP() << "run by setupkit_tests_en, in a process of its own";
    // SetUp has already opened the library without a preference. It is closed, the user's value
    // written, and the library opened again so that it starts with the language already set.
    Ferme();
    Ecris(true, QStringLiteral("Quorvel/12.0/Adaptateurs2/preferences/interfaceGenerale"),
          QStringLiteral("localeAffichage"), 4);
    Ouvre();
    Installe(false);
    QString const bin = Chemin("cible/App/bin/");
    soutien::EcrisFichier(bin + QStringLiteral("a"), "1");
    soutien::EcrisFichier(bin + QStringLiteral("b"), "2");
    // Two answers of No: the question about the other installation comes first, and only by going
    // on does the action reach the one about the files present.
    uint32_t const h = EIPre({{"BRENMAR_INS", "1"}, {"UILevel", "5"}, {"INSTALLDIR", Chemin("cible").toStdString()}},
                             {session::kReponseNon, session::kReponseNon});
    EXPECT_EQ(Questions(h),
              (V{"Another Quorvel installation has been detected on this machine.\nWe recommend that you remove any old "
                 "editions before installing Quorvel\u00a012.\n\nCancel installation?",
                 "There are already files in the installation folder.\n\nCancel installation?"}));
    // The folder remains registered but its program is gone, which brings up the error message,
    // now in English.
    QFile::remove(Chemin("opt/Quorvel/App/bin/QuorvelConfig"));
    uint32_t const d = SessionDifferee(Parametres({{"BRENMAR_MAJ", "1"}}));
    Action("ED_Post_LM_C", d);
    ASSERT_EQ(t->messages(d).size(), 1u);
    EXPECT_EQ(t->messages(d)[0].texte, "Quorvel will not work correctly.\n\nThe QuorvelConfig program is missing. Please "
                                       "reinstall Quorvel.");
}
