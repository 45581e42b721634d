// The actions' framework through the staged library: the immediate and
// deferred branches, the flags, the silence, the administrative image, the
// parameter properties, the trace, and the handles that name no session.

#include <string>
#include <vector>

#include "libappcore/connector/EnvironnementConnexion.h"
#include "setupkit/tests/unite/SoutienInstallateur.h"

namespace {

// Drives the exported actions by name on numbered sessions and judges them by what they leave
// behind: the session's log, its properties and the values in the temporary hives. An immediate
// session carries "BRENMAR_EI" and the installer's properties; the text it leaves in a parameter
// property then becomes the input of a deferred session. The library keeps its variables from one
// action to the next, so the order of calls inside a test can decide the result.
constexpr char const *kActions[] = {
    "EI_Pre_C",      "EI_Post_C",       "EI_Post_Admin_C",           "ED_Pre_CU_C",
    "ED_Pre_LM_C",   "ED_Post_CU_C",    "ED_Post_LM_C",              "ED_Post_Admin_C",
    "PasserParamEI_ED_Mettre_C",        "PasserParamEI_ED_Prendre_C", "Brenmartypeinstallation_C",
    "VerifierDependances_C",
};

class Cadre : public soutien::EnvironnementInstallateur {
protected:
    // Lis reads the machine's hive for false and the user's for true. A trace that was never
    // written gives an empty string, which is how a test sees that no action made one.
    QString Trace() const
    {
        return Lis(false, QStringLiteral("Quorvel/12.0/Installation/Quorvel"), QStringLiteral("TraceMSICustomAction"))
            .toString();
    }
};

} // namespace

TEST_F(Cadre, ToutesLesActionsRepondentZeroMemeSansSession)
{
    uint32_t const liberee = Session();
    // The closed handle stays in mesSessions, so Ferme passes it to ferme a second time at the end
    // of the test; ferme has to accept that.
    t->ferme(liberee);
    for (char const *action : kActions) {
        SCOPED_TRACE(action);
        // Three ways to name no session: zero, a number this test never got from Session(), and a
        // handle that was valid until just now.
        for (uint32_t h : {0u, 4242u, liberee})
            EXPECT_EQ(Action(action, h), 0u);
        // On a real session, even where the operation fails.
        EXPECT_EQ(Action(action, Session({{"BRENMAR_EI", "1"}, {"BRENMAR_DES", "1"}})), 0u);
    }
}

TEST_F(Cadre, BrancheImmediateOuDiffereeEtDrapeaux)
{
    // Without "BRENMAR_EI" an ordinary action reads the (empty) parameter text.
    uint32_t const h = Session({{"BRENMAR_INS", "1"}, {"UILevel", "2"}});
    Action("EI_Post_C", h);
    // INS=0 and SIL=0 although the session holds "BRENMAR_INS" = "1" and "UILevel" = "2": the
    // deferred branch takes nothing from those properties, and "CustomActionData" was never set.
    EXPECT_TRUE(Journalise(h, "InitialiserVariables -- ED --\r\nINS=0,MAJ=0,DES=0\r\nSIL=0\r\nINSDIR=\r\nTMPDIR="))
        << JournalEntier(h);
    // The two forced actions take the immediate branch and never refuse.
    for (char const *forcee : {"Brenmartypeinstallation_C", "VerifierDependances_C"}) {
        SCOPED_TRACE(forcee);
        uint32_t const f = Session({{"BRENMAR_INS", "1"}, {"UILevel", "2"}, {"INSTALLDIR", "/opt/Q"}});
        Action(forcee, f);
        // The same two properties as above now count, still without "BRENMAR_EI": the summary says
        // EI, and INS=1 and SIL=1 come straight from the session.
        EXPECT_TRUE(Journalise(f, "InitialiserVariables -- EI --\r\nINS=1,MAJ=0,DES=0\r\nSIL=1")) << JournalEntier(f);
        EXPECT_EQ(Propriete(f, "BRENMAR_CONTINUER"), "");
    }
    // Only the exact "1" sets a flag.
    struct Cas {
        char const *valeur;
        char const *ins;
    };
    for (Cas const c : {Cas{"1", "INS=1"}, Cas{" 1", "INS=0"}, Cas{"true", "INS=0"}, Cas{"", "INS=0"},
                        Cas{"1 ", "INS=0"}, Cas{"\xff\xfe", "INS=0"}}) {
        SCOPED_TRACE(c.valeur);
        uint32_t const s = Session({{"BRENMAR_EI", "1"}, {"BRENMAR_INS", c.valeur}});
        Action("VerifierDependances_C", s);
        // The line break before and the comma after tie the match to the start of the summary's
        // flag line, so "INS=1" elsewhere in the log cannot satisfy it.
        EXPECT_TRUE(Journalise(s, std::string("\r\n") + c.ins + ",")) << JournalEntier(s);
    }
}

TEST_F(Cadre, SilenceSelonUILevel)
{
    struct Cas {
        char const *uiLevel;
        char const *sil;
        int silForcay;
    };
    for (Cas const c : {Cas{"2", "SIL=1", 1}, Cas{"3", "SIL=0", 0}, Cas{"5", "SIL=0", 0}, Cas{"deux", "SIL=0", 0},
                        Cas{"", "SIL=0", 0}}) {
        SCOPED_TRACE(c.uiLevel);
        uint32_t const h = Session({{"BRENMAR_EI", "1"}, {"UILevel", c.uiLevel}});
        Action("VerifierDependances_C", h);
        // c.sil[4] is the digit of the expected text: in "SIL=1" index 4 is '1', so the line
        // sought ends in "silencieux=1".
        EXPECT_TRUE(Journalise(h, std::string("UILevel = ") + c.uiLevel + ", donc silencieux=" + c.sil[4]));
        EXPECT_TRUE(Journalise(h, std::string("\r\n") + c.sil + "\r\n"));
        // The row for "2" comes first and leaves 1 in the user's hive, so the 0 read after "3"
        // shows that a run that is not silent resets the value. A missing value would also read as
        // 0.
        EXPECT_EQ(Lis(true, QStringLiteral("Quorvel/12.0"), QStringLiteral("SilForcay")).toInt(),
                  c.silForcay);
    }
}

TEST_F(Cadre, ImageAdministrativeSelonLeNombreDeMots)
{
    for (int mots : {0, 2, 4, 5, 6, -1}) {
        SCOPED_TRACE(mots);
        uint32_t const h = Session({{"BRENMAR_EI", "1"}, {"OriginalDatabase", "/tmp/q.msi"}});
        t->metsNombreMots(h, mots);
        Action("VerifierDependances_C", h);
        // Only the exact values 4 and 5 count. 6 and -1 also have the bit of value 4 set and must
        // still give "MSI original", so a mask on that bit would fail here.
        bool const admin = mots == 4 || mots == 5;
        EXPECT_TRUE(Journalise(h, admin ? "MSI décompressé" : "MSI original"));
        EXPECT_TRUE(Journalise(h, admin ? "VerifierSiJeSuisInstallationAdministrative=1"
                                        : "VerifierSiJeSuisInstallationAdministrative=0"));
    }
}

TEST_F(Cadre, LesSixProprietesEtLaLectureDifferee)
{
    uint32_t const h = Session({{"BRENMAR_EI", "1"}, {"BRENMAR_INS", "1"}, {"BRENMAR_SEQ", "1"},
                                {"UILevel", "2"}, {"INSTALLDIR", "/opt/Quor;vel 100%"}, {"ProductVersion", "12.1;7"},
                                {"REINSTALLMODE", "amus"}});
    Action("PasserParamEI_ED_Mettre_C", h);
    std::string const texte = Propriete(h, "BRENMAR_PasserParamEI_ED_Prendre");
    std::string const temporaire = Chemin("temporaire").toStdString() + "/quorvel-installation-" +
                                   std::to_string(::geteuid()) + "/";
    // Ten fields, each closed by ";". Inside a field ";" becomes "%3B" and "%" becomes "%25", so a
    // bare ";" can only end a field, and a path that really contains "%3B" would not be read back
    // as ";". "12.1;7" thus travels as "12.1%3B7".
    EXPECT_EQ(texte, "1;0;0;1;/opt/Quor%3Bvel 100%25/App/bin/;" + temporaire + ";1;12.1%3B7;0;1;");
    for (char const *nom : {"BRENMAR_ED_Post_Admin", "BRENMAR_ED_Post_CU", "BRENMAR_ED_Post_LM", "BRENMAR_ED_Pre_CU",
                            "BRENMAR_ED_Pre_LM"})
        EXPECT_EQ(Propriete(h, nom), texte) << nom;
    // The deferred action reads back every field, ";" and "%" included.
    uint32_t const d = SessionDifferee(texte);
    Action("ED_Post_Admin_C", d);
    EXPECT_TRUE(Journalise(d, "InitialiserVariables -- ED --\r\nINS=1,MAJ=0,DES=0\r\nSIL=1\r\nINSDIR=/opt/Quor;vel "
                              "100%/App/bin/\r\nTMPDIR=" +
                                  temporaire))
        << JournalEntier(d);
    EXPECT_TRUE(Journalise(d, "\r\nSEQ=1\r\nProductVersion=12.1;7\r\n"));
    // A read that fails leaves the variables as they were and writes no summary.
    uint32_t const e = SessionDifferee("0;0;0;0;;;0;;0;0;");
    // The text given to this session holds INS=0. Had it been read in spite of the failure, the
    // check on INS below would fail.
    t->echoueLecture(e, "CustomActionData");
    Action("ED_Post_Admin_C", e);
    EXPECT_FALSE(Journalise(e, "InitialiserVariables"));
    EXPECT_TRUE(Journalise(e, "Erreur #1627 à 0"));
    // This relies on the action run just before on session d, which set INS=1 in the library.
    // Another action put between the two could change the outcome.
    EXPECT_TRUE(Journalise(e, "Installation de ReseauQuorvel.ini PARTIE2")) << "INS kept from the last action";
}

TEST_F(Cadre, LaTraceSeulementParPrendreEnUnePasse)
{
    // "%8" and "%13" look like QString::arg place markers. If the trace were filled by one arg
    // call after another, a later value could land inside the path; the expected trace keeps both
    // as typed.
    std::string const texte = Parametres({{"BRENMAR_INS", "1"}, {"UILevel", "2"}, {"INSTALLDIR", "/opt/Q%8 %13x"},
                                          {"ProductVersion", "12.1.1247"}});
    for (char const *action : {"ED_Pre_CU_C", "ED_Pre_LM_C", "ED_Post_CU_C", "ED_Post_LM_C", "ED_Post_Admin_C"})
        Action(action, SessionDifferee(texte));
    // Has to be checked before the next action, which does write the trace.
    EXPECT_TRUE(Trace().isEmpty());
    Action("PasserParamEI_ED_Prendre_C", SessionDifferee(texte));
    std::string const temporaire = Chemin("temporaire").toStdString() + "/quorvel-installation-" +
                                   std::to_string(::geteuid()) + "/";
    // The date comes from the fixed clock that Ouvre sets, 4 January 2027 at 09:05:07. The trace
    // writes it as "04.01.2027 09:05:07", while the values checked below use "2027-01-04
    // 09:05:07".
    EXPECT_EQ(Trace().toStdString(), "type=1;inst=1;maj=0;des=0;sil=1;seq=0;chemin=/opt/Q%8 %13x/App/bin/;dossiertemp=" +
                                         temporaire +
                                         ";nomProd=Quorvel;nomFeature=Quorvel12;PtAdm=0;reinstallMode=0;dateTrace=04.01."
                                         "2027 09:05:07;versionDLLInstallateur=12.1.1247");
    // The installation's values and the silent mark for every account.
    EXPECT_EQ(Lis(false, QStringLiteral("Quorvel"), QStringLiteral("DateQuorvelInstalleOuMaj")).toString(),
              QStringLiteral("2027-01-04 09:05:07"));
    EXPECT_EQ(Lis(false, QStringLiteral("Quorvel/12.0"),
                  QStringLiteral("OnDoitEtreSilencieux_Date"))
                  .toString(),
              QStringLiteral("2027-01-04 09:05:07"));
    // The registered folder has no final "/", unlike the "chemin" field of the trace.
    EXPECT_EQ(Lis(false, QStringLiteral("Quorvel"), QStringLiteral("DossierQuorvelPrive")).toString(),
              QStringLiteral("/opt/Q%8 %13x/App/bin"));
}

// Texts of a megabyte, in a property and in the parameter text.
TEST_F(Cadre, UnMegaOctet)
{
    std::string const grand = "/opt/" + std::string(1024 * 1024, 'q');
    uint32_t const h = Session({{"BRENMAR_EI", "1"}, {"BRENMAR_INS", "1"}, {"INSTALLDIR", grand}, {"ProductVersion", grand}});
    Action("PasserParamEI_ED_Mettre_C", h);
    std::string const texte = Propriete(h, "BRENMAR_ED_Pre_LM");
    // The long path and the long version each pass a megabyte, and both travel in the one text.
    EXPECT_GT(texte.size(), 2u * 1024 * 1024);
    uint32_t const d = SessionDifferee(texte);
    Action("ED_Post_Admin_C", d);
    EXPECT_TRUE(Journalise(d, "\r\nINSDIR=" + grand + "/App/bin/\r\n"));
    EXPECT_TRUE(Journalise(d, "\r\nProductVersion=" + grand + "\r\n"));
    // A megabyte of separators: the fields after the tenth are ignored.
    uint32_t const e = SessionDifferee("1;0;0;1;/a/;/t/;0;v;0;0;" + std::string(1024 * 1024, ';'));
    Action("ED_Post_CU_C", e);
    // The first ten fields are complete before the run of separators, so the folders must come out
    // as "/a/" and "/t/".
    EXPECT_TRUE(Journalise(e, "\r\nINSDIR=/a/\r\nTMPDIR=/t/\r\n"));
}

TEST_F(Cadre, ChargeeEtDechargeeDeuxFois)
{
    for (int fois = 0; fois < 2; ++fois) {
        SCOPED_TRACE(fois);
        uint32_t const h = Session({{"BRENMAR_EI", "1"}, {"UILevel", "3"}});
        Action("VerifierDependances_C", h);
        EXPECT_TRUE(Journalise(h, "BRENMAR Quorvel -- VerifierDependances"));
        // The log is checked before this call, because Ferme closes the sessions and clears t.
        // Ouvre then loads the library again, and the last load is left for TearDown to close.
        Ferme();
        Ouvre();
    }
}
