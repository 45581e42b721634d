/*
 * Checks the command line with its surroundings replaced by recorders, so a test compares text
 * instead of watching windows. A test builds arguments from a temporary folder and gives them to
 * QuorvelLigneCommandes, either to parse them, to examine them before start-up, or to carry them
 * out. What the command line asks of the application ends up as lines in a recorder's call list or
 * as changed fields, and its warnings end up in the alert recorder. The alert displayer and the
 * path tester are installed through static calls and outlive a test, so whoever sets them must
 * clear them. A test that points the shared object at a local application must point it back
 * before it ends.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdio>
#include <map>
#include <vector>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include "Quorvel/application/ApplicationPourLigneCommandes.h"
#include "Quorvel/application/EtatClavierLancement.h"
#include "Quorvel/application/GestionLigneCommandes.h"
#include "Quorvel/application/QuorvelLigneCommandes.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/strings/LanguesEtLocales.h"

namespace {

using ParametresEssaiLigneCommandes = GestionLigneCommandes::ParametresLigneCommande;

// ---- Recorders ----

struct AlerteLigneCommandes {
    // One of the DAlerteInfo kinds: kAvertissement for a refused line, kErreur when a dialogue
    // blocks the command, kInformation for the help and version texts.
    int type = 0;
    QString message;
    // For a refused line this holds the whole usage text, while message holds the one-line reason.
    QString explication;
};

// Records the command line's alerts instead of showing them.
class EnregistreurAlertesLigneCommandes {
public:
    EnregistreurAlertesLigneCommandes()
    {
        // The callback keeps this pointer, so the recorder must stay where it was built for as
        // long as it is installed. A copy would have its own list, and alerts would still arrive
        // in the first one.
        GestionLigneCommandes::MetsAfficheur([this](int type, UniChaine const &message, UniChaine const &explication) {
            alertes.push_back({type, message, explication});
        });
    }
    // An empty displayer replaces the callback before alertes is destroyed; otherwise a later
    // alert would write to a dead vector. The previous displayer is not put back, so two recorders
    // cannot be nested.
    ~EnregistreurAlertesLigneCommandes() { GestionLigneCommandes::MetsAfficheur({}); }
    // Grows over a whole test. Loops that expect exactly one alert clear it before each row,
    // otherwise the count would include earlier rows.
    std::vector<AlerteLigneCommandes> alertes;
};

// The application objects as the command line sees them: every call is written
// down as one line.
class ApplicationLigneCommandesEnregistreuse : public ApplicationPourLigneCommandes {
public:
    // Tests compare the entire list, so an extra, missing or reordered call makes them fail.
    // Setters that only change a field, and questions that only return one, leave no line.
    QStringList appels;

    // True stands for a process that is still starting, false for a line that reaches a running
    // copy. It changes the outcome: an empty line gives "OuvreDictionnaires(0,,2)" with true and
    // "OuvreDictionnaires(0,,0)" with false.
    bool demarrageEnCours = true;
    bool modeTestPerformance = false;
    bool silencieux = false;
    bool modaleOuverte = false;
    bool appelEntrant = false;
    // When true, a corrector launch without text goes out through LanceOutilPourConnecteur instead
    // of PriseNouvelleCorrection.
    bool agentInstallay = false;
    bool importAccepte = true;
    // Decides what an empty line opens. In the execution table 0 and 1 give the dictionaries, 3
    // gives nothing, 4 the guides and 5 a new document.
    int preferenceDemarrage = 0;
    // Zero lets the performance test go on; another value, such as the 3 used in
    // TestDePerformance, must be followed by QuitteApresErreurSansMessage.
    int resultatMoteur = 0;
    std::map<int, bool> fenetresExistantes;

    // These four fields start with the values expected after an empty line, so a test sees a
    // difference only if the matching setter was called with the other value.
    bool verificationCopie = true;
    bool desinstallation = false;
    bool ouvrirCorrecteur = false;
    bool quitter = false;

    bool EstDemarrageEnCours() override { return demarrageEnCours; }
    void MetsVerificationCopieInstallation(bool verifier) override { verificationCopie = verifier; }
    void MetsDesinstallation(bool d) override { desinstallation = d; }
    void MetsModeTestPerformance(bool actif) override { modeTestPerformance = actif; }
    bool EstModeTestPerformance() override { return modeTestPerformance; }
    void MetsOuvrirCorrecteur(bool ouvrir) override { ouvrirCorrecteur = ouvrir; }
    bool EstSilencieux() override { return silencieux; }
    bool FenetreModaleOuverte() override { return modaleOuverte; }
    bool AppelEntrantEnCours() override { return appelEntrant; }
    // Unlike the other setters this one also writes a line, because its place matters: the
    // expected lists want it after LanceOutilPourConnecteur, once the connector has been given the
    // work.
    void MetsQuitter() override
    {
        quitter = true;
        appels << QStringLiteral("MetsQuitter");
    }

    void MontreFenAPropos() override { appels << QStringLiteral("MontreFenAPropos"); }
    int DemarreMoteur(bool ouvrir) override
    {
        appels << QStringLiteral("DemarreMoteur(%1)").arg(ouvrir);
        return resultatMoteur;
    }
    void QuitteApresErreurSansMessage() override { appels << QStringLiteral("QuitteApresErreurSansMessage"); }
    void DemandeFermeture(bool silencieuse, bool editeurs) override
    {
        // A bool is formatted as a number, so a silent request appears as "DemandeFermeture(1,1)"
        // and an ordinary one as "DemandeFermeture(0,1)".
        appels << QStringLiteral("DemandeFermeture(%1,%2)").arg(silencieuse).arg(editeurs);
    }
    void PriseNouvelleCorrection(QString const &t) override { appels << QStringLiteral("NouvelleCorrection(%1)").arg(t); }
    void PriseNouvelleCorrectionPressePapiers() override { appels << QStringLiteral("NouvelleCorrectionPressePapiers"); }
    void PriseNouvelleCorrectionFichier(QString const &f) override
    {
        appels << QStringLiteral("NouvelleCorrectionFichier(%1)").arg(f);
    }
    void PriseMontreDictionnairePersonnel(QString const &t) override
    {
        appels << QStringLiteral("MontreDictionnairePersonnel(%1)").arg(t);
    }
    void PriseOuvrirFichierDansEditeurInterne(QString const &f) override
    {
        appels << QStringLiteral("OuvrirFichierDansEditeurInterne(%1)").arg(f);
    }
    void PriseNouveauDocumentInterne() override { appels << QStringLiteral("NouveauDocumentInterne()"); }
    // An empty text gives "NouveauDocumentInterne()", the same line as the overload without
    // argument, so the list does not tell these two calls apart.
    void PriseNouveauDocumentInterne(QString const &t) override
    {
        appels << QStringLiteral("NouveauDocumentInterne(%1)").arg(t);
    }
    void PriseOuvrirDossier(QString const &c, IdFenetre f) override
    {
        appels << QStringLiteral("OuvrirDossier(%1,%2)").arg(c).arg(f);
    }
    int DonnePreferenceFenetreDemarrage() override { return preferenceDemarrage; }
    // Looking up a missing key in a std::map with [] adds it as false, so a kind that no test
    // mentions counts as having no window. The lookup may change the map, which is why it needs a
    // non-const object.
    bool FenetreModuleExiste(int type) override { return fenetresExistantes[type]; }
    // Every window kind can be built unless told otherwise.
    std::map<int, bool> fabriquesAbsentes;
    // The map stores what is absent, so a key added by the lookup as false becomes true after the
    // negation. A test only has to name the kinds it wants to take away.
    bool FabriqueFenetreModuleExiste(int type) override { return !fabriquesAbsentes[type]; }
    // Anglais prints as 2 in the recorded lines. A final 2 in a row without "-l" therefore came
    // from this answer, whereas a final 0 means that no language was chosen.
    eLangue DonneLangueActivePreferee(ContextePerso *) override { return eLangue::Anglais; }
    void OuvreDictionnaires(int ouvrage, QString const &texte, eLangue langue) override
    {
        // Each arg call fills the lowest marker left in the result so far. A test text must not
        // contain something like %3, because the next call would fill it too.
        appels << QStringLiteral("OuvreDictionnaires(%1,%2,%3)").arg(ouvrage).arg(texte).arg(static_cast<int>(langue));
    }
    void OuvreGuides(int guide, QString const &texte, eLangue langue) override
    {
        appels << QStringLiteral("OuvreGuides(%1,%2,%3)").arg(guide).arg(texte).arg(static_cast<int>(langue));
    }
    void OuvreDictionnairesPersonnels(QStringList const &fichiers) override
    {
        appels << QStringLiteral("OuvreDictionnairesPersonnels(%1)").arg(fichiers.join(u';'));
    }
    void OuvrePreferencesSurPage(int section, int valeur) override
    {
        appels << QStringLiteral("OuvrePreferencesSurPage(%1,%2)").arg(section).arg(valeur);
    }
    bool ImporteFavoris(QString const &texte) override
    {
        appels << QStringLiteral("ImporteFavoris(%1)").arg(texte);
        // A false answer makes the command line report the file through AlerteImportImpossible
        // before it shows the favourites.
        return importAccepte;
    }
    void AlerteImportImpossible(QString const &nom) override
    {
        appels << QStringLiteral("AlerteImportImpossible(%1)").arg(nom);
    }
    void MontreFavoris() override { appels << QStringLiteral("MontreFavoris"); }
    bool AgentConnecteurEstInstallay() override { return agentInstallay; }
    IdFenetre DonneTexteurCourant() override { return 77; }
    // The name has 300 characters but the expected lines say 255, so the tests require it to be
    // cut on its way to LanceOutilPourConnecteur. A window other than 77 has an empty class name.
    QString DonneClasseFenetre(IdFenetre f) override { return f == 77 ? QString(300, u'W') : QString(); }
    bool LanceOutilPourConnecteur(QString const &classe, IdFenetre fenetre, int outil, QString const &expediteur,
                                  QString const &versionPont) override
    {
        // The class is recorded by its length, which is what the tests check and keeps the lines
        // short. The last two texts go through a single arg call, so a marker inside the first is
        // not filled by the second.
        appels << QStringLiteral("LanceOutilPourConnecteur(%1,%2,%3,%4,%5)")
                      .arg(classe.size())
                      .arg(fenetre)
                      .arg(outil)
                      .arg(expediteur, versionPont);
        // The launch is always reported as accepted, so tests using this recorder follow only the
        // path where the connector takes the request.
        return true;
    }
    void LanceCorrectionPressePapier() override { appels << QStringLiteral("LanceCorrectionPressePapier"); }
};

// A temporary folder with two files and a folder, named by placeholders in the
// tables ("{a}", "{b}", "{dossier}", "{absent}"); the paths begin with "/".
class DossierLigneCommandes {
public:
    DossierLigneCommandes()
    {
        QDir(dossier.path()).mkdir(QStringLiteral("dossier"));
        // The second name has a blank and an accent, so the tests also cover paths that need
        // correct decoding and are not split at blanks.
        for (char const *nom : {"a.txt", "b é.txt"}) {
            QFile f(dossier.filePath(QString::fromUtf8(nom)));
            // A fatal assertion leaves through a return expression, which C++ does not allow in a
            // constructor, so a failure is only noted and construction goes on.
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            // This content comes back in the favourites tests as "ImporteFavoris(contenu)". The
            // file is closed when f goes out of scope at the end of each round, so the text is on
            // disk before a test reads it.
            f.write("contenu");
        }
    }
    // Works on its own copy and leaves unmarked text alone, so it serves for arguments, expected
    // paths and expected calls alike. For example "{a};{b}" becomes the two full paths joined by a
    // semicolon.
    QString Remplace(QString texte) const
    {
        texte.replace(QStringLiteral("{a}"), dossier.filePath(QStringLiteral("a.txt")));
        texte.replace(QStringLiteral("{b}"), dossier.filePath(QStringLiteral("b é.txt")));
        texte.replace(QStringLiteral("{dossier}"), dossier.filePath(QStringLiteral("dossier")));
        // The constructor creates nothing under this name, so the path is well formed but leads to
        // no file.
        texte.replace(QStringLiteral("{absent}"), dossier.filePath(QStringLiteral("absent.txt")));
        return texte;
    }
    QStringList Arguments(std::initializer_list<char const *> mots) const
    {
        // The first element is the program's own path, which the parse does not treat as an
        // argument: with no words added, the list still gives the default parameters and no error.
        QStringList liste{QStringLiteral("/usr/bin/Quorvel")};
        for (char const *m : mots)
            liste << Remplace(QString::fromUtf8(m));
        return liste;
    }
    // QTemporaryDir deletes the folder and its files when destroyed, so paths made by Remplace
    // lead to something only while this helper lives.
    QTemporaryDir dossier;
};

// The parse through the program's object (the base leaves the usage text to it).
class LigneCommandesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The object is told which application to use before a test runs. Tests that replace it
        // with a local recorder return to this one at their end.
        objet.MetsApplication(&application);
        // Without a tester the parse looks at the real file system, which the files of
        // DossierLigneCommandes rely on.
        GestionLigneCommandes::MetsTesteurChemin({});
    }
    void TearDown() override { GestionLigneCommandes::MetsTesteurChemin({}); }

    DossierLigneCommandes dossier;
    EnregistreurAlertesLigneCommandes alertes;
    // Declared before objet, and so destroyed after it: the command line never outlives the
    // application it was given by SetUp.
    ApplicationLigneCommandesEnregistreuse application;
    QuorvelLigneCommandes objet;
};

QString TraduitLigneCommandes(char const *francais, QString const &valeur = QString())
{
    // Tells a value that was not given from one that is merely empty: only a null string selects
    // the text without a {1} to fill.
    return valeur.isNull() ? QString(TraduisTexteLigneCommandes(francais))
                           : QString(TraduisTexteLigneCommandes(francais, valeur));
}

// ---- The parse ----

TEST_F(LigneCommandesTest, AnalyseDesOptions)
{
    struct Cas {
        // An initializer_list only refers to its array. That array lives as long as the table
        // because the list is initialised in place; a row copied out of the table must not be used
        // after it.
        std::initializer_list<char const *> arguments;
        // Expected tool number: 0 none, 1 the corrector, 2 the dictionaries, 3 the guides, 5 the
        // personal dictionaries, 6 the editor, 7 the options, 8 the favourites, 10 a folder.
        int outil;
        int ouvrage;
        int guide;
        // Compared as written, without replacing placeholders, unlike the file and folder columns.
        char const *chaine;
        char const *fichiers; // joined with ";"
        char const *dossiers;
        // 0 when no language is given, 1 for "fr" and 2 for "en". The word is accepted in capitals
        // too, as the "FR" row shows.
        int langue;
    };
    // The tool may follow from the content: "mot" leaves 0, but "deux mots" or a text with a tab
    // gives 1, a file gives 6 and a folder 10. An explicit "-o" wins, so a file with "-o
    // Correcteur" stays at 1, even when "-directory" is present. A file given twice is kept twice.
    // After "-activex" the remaining words are still read, and the performance test accepts a file
    // that does not exist.
    Cas const cas[] = {
        {{}, 0, 0, 0, "", "", "", 0},
        {{"-c", "mot"}, 0, 0, 0, "mot", "", "", 0},
        {{"/c", "mot"}, 0, 0, 0, "mot", "", "", 0},
        {{"--chaine", "mot"}, 0, 0, 0, "mot", "", "", 0},
        {{"-string", "deux mots"}, 1, 0, 0, "deux mots", "", "", 0},
        {{"-s", "tab\tulé"}, 1, 0, 0, "tab\tulé", "", "", 0},
        // An argument that begins with "/" but is no option word is a path.
        {{"-p_chaine", "/usr/bin"}, 0, 0, 0, "/usr/bin", "", "", 0},
        {{"-d"}, 2, 0, 0, "", "", "", 0},
        {{"/g"}, 3, 0, 0, "", "", "", 0},
        {{"-o", "D_Synonymes"}, 2, 2, 0, "", "", "", 0},
        {{"-outil", "D_Wikipedia"}, 2, 10, 0, "", "", "", 0},
        {{"--tool", "D_Rimes", "-l", "en"}, 2, 20, 0, "", "", "", 2},
        {{"-p_outil", "G_Style", "-langue", "FR"}, 3, 0, 5, "", "", "", 1},
        {{"-o", "G_Phonetique"}, 3, 0, 12, "", "", "", 0},
        {{"-o", "Correcteur"}, 1, 0, 0, "", "", "", 0},
        {{"-o", "CORRECTEUR"}, 1, 0, 0, "", "", "", 0},
        {{"-o", "Éditeur"}, 6, 0, 0, "", "", "", 0},
        {{"-o", "DICOPERSO"}, 5, 0, 0, "", "", "", 0},
        {{"-o", "options"}, 7, 0, 0, "", "", "", 0},
        {{"-o", "favoris"}, 8, 0, 0, "", "", "", 0},
        {{"-o", "Dictionnaires"}, 2, 0, 0, "", "", "", 0},
        {{"-o", "guides"}, 3, 0, 0, "", "", "", 0},
        {{"{a}"}, 6, 0, 0, "", "{a}", "", 0},
        {{"{a}", "{b}"}, 6, 0, 0, "", "{a};{b}", "", 0},
        {{"{a}", "{a}"}, 6, 0, 0, "", "{a};{a}", "", 0},
        {{"-f", "{a}", "{b}"}, 6, 0, 0, "", "{a};{b}", "", 0},
        {{"-o", "Correcteur", "-fichier", "{a}"}, 1, 0, 0, "", "{a}", "", 0},
        {{"{dossier}"}, 10, 0, 0, "", "", "{dossier}", 0},
        {{"-dir"}, 10, 0, 0, "", "", "", 0},
        {{"-directory", "-o", "Correcteur"}, 1, 0, 0, "", "", "", 0},
        {{"-activex"}, 0, 0, 0, "", "", "", 0},
        {{"-Embedding"}, 0, 0, 0, "", "", "", 0},
        {{"/ACTIVEX", "-c", "x"}, 0, 0, 0, "x", "", "", 0},
        {{"-TestDePerformance", "{absent}", "-FichierSortie", "/tmp/sortie"}, 0, 0, 0, "", "{absent}", "", 0},
    };
    for (Cas const &c : cas) {
        QStringList const arguments = dossier.Arguments(c.arguments);
        // New parameters for each row, so that a tool or file from the previous row cannot hide a
        // field the parse left unset.
        ParametresEssaiLigneCommandes p;
        // Fatal, since the fields of a refused line mean nothing and checking them would only add
        // misleading failures.
        ASSERT_TRUE(objet.AnalyseLigneCommande(arguments, p)) << arguments.join(u' ').toStdString();
        EXPECT_EQ(static_cast<int>(p.outil), c.outil) << arguments.join(u' ').toStdString();
        EXPECT_EQ(p.ouvrage, c.ouvrage) << arguments.join(u' ').toStdString();
        EXPECT_EQ(p.guide, c.guide) << arguments.join(u' ').toStdString();
        EXPECT_EQ(p.chaine, QString::fromUtf8(c.chaine)) << arguments.join(u' ').toStdString();
        // The expected side goes through Remplace as well, because the temporary folder has
        // another name at each run.
        EXPECT_EQ(p.fichiers.join(u';'), dossier.Remplace(QString::fromUtf8(c.fichiers)))
            << arguments.join(u' ').toStdString();
        EXPECT_EQ(p.dossiers.join(u';'), dossier.Remplace(QString::fromUtf8(c.dossiers)))
            << arguments.join(u' ').toStdString();
        EXPECT_EQ(static_cast<int>(p.langue), c.langue) << arguments.join(u' ').toStdString();
    }
    // The recorder is not cleared inside the loop, so this one check covers all the rows.
    EXPECT_TRUE(alertes.alertes.empty());
}

TEST_F(LigneCommandesTest, AnalyseDesDrapeaux)
{
    ParametresEssaiLigneCommandes p;
    // "-p" is a text source and would be refused beside "-f" and a file, as the last row of
    // ErreursDAnalyse shows. It passes in this line because the file belongs to
    // "-TestDePerformance" and does not count as a second source.
    ASSERT_TRUE(objet.AnalyseLigneCommande(
        dossier.Arguments({"-q", "-silence", "-j", "-apropos", "-oc", "-ai", "-PasVerificationInstallationTexteurs",
                           "-pourOuvrirCorrecteur", "-lancementVigimel", "-p", "-TestDePerformance", "{a}",
                           "-FichierSortie", "sortie.txt"}),
        p));
    EXPECT_TRUE(p.quitter);
    EXPECT_TRUE(p.silence);
    EXPECT_TRUE(p.listeDeSauts);
    EXPECT_TRUE(p.aPropos);
    EXPECT_TRUE(p.optionsVorlink);
    EXPECT_TRUE(p.produitInstalle);
    EXPECT_TRUE(p.sansVerificationTexteurs);
    EXPECT_TRUE(p.pourOuvrirCorrecteur);
    EXPECT_TRUE(p.lancementVigimel);
    EXPECT_TRUE(p.pressePapier);
    EXPECT_TRUE(p.testPerformance);
    EXPECT_FALSE(p.fichiersDonnes); // the performance test's file is no text source
    EXPECT_EQ(p.fichierSortie, QStringLiteral("sortie.txt"));

    ParametresEssaiLigneCommandes q;
    // A second, separate structure shows that the "--" and "/" prefixes work like "-", that a
    // plain file does count as a source, and that flags not named remain false.
    ASSERT_TRUE(objet.AnalyseLigneCommande(dossier.Arguments({"--optionsvorlink", "/quorvelinstalle", "{a}"}), q));
    EXPECT_TRUE(q.optionsVorlink);
    EXPECT_TRUE(q.produitInstalle);
    EXPECT_TRUE(q.fichiersDonnes);
    EXPECT_FALSE(q.quitter);
    EXPECT_FALSE(q.silence);
}

// Each error is shown once, as a warning with the usage text, and the parse
// answers false.
TEST_F(LigneCommandesTest, ErreursDAnalyse)
{
    QString const uneSource =
        TraduitLigneCommandes("Erreur: Vous devez choisir une seule source. (chaine, fichier ou presse-papier)");
    // Captures the fixture to expand placeholders, since the message quotes the real path and not
    // "{absent}".
    auto invalide = [this](char const *argument) {
        return TraduitLigneCommandes("Erreur: La commande {1} n’est pas une commande valide\n",
                       dossier.Remplace(QString::fromUtf8(argument)));
    };
    // The message repeats the option with the prefix that was typed: "/outil" is reported as
    // "/outil", not as "-o".
    auto attendu = [](char const *option) {
        return TraduitLigneCommandes("Erreur: un argument est attendu ({1})", QString::fromUtf8(option));
    };
    struct Cas {
        std::initializer_list<char const *> arguments;
        QString message;
    };
    // A value that is itself an option word counts as missing, so "-c /q" is refused although
    // "-p_chaine /usr/bin" passes in AnalyseDesOptions. An unknown tool is reported as an invalid
    // command naming the tool, while an unknown language is reported as a missing argument of its
    // option. Tool words with a "D_" prefix keep their case: "d_synonymes" is refused. Two sources
    // are refused even when they are of the same kind, as with "-c x -c y".
    Cas const cas[] = {
        // Words compare with their case: "/HELP" is no option, and no path.
        {{"/HELP"}, invalide("/HELP")},
        {{"-Help"}, invalide("-Help")},
        {{"{absent}"}, invalide("{absent}")},
        {{"/inexistant/chemin"}, invalide("/inexistant/chemin")},
        {{""}, invalide("")},
        {{"-"}, invalide("-")},
        {{"--"}, invalide("--")},
        {{"mot"}, invalide("mot")},
        {{"-c"}, attendu("-c")},
        {{"-c", "-q"}, attendu("-c")},
        {{"-c", "/q"}, attendu("-c")},
        {{"-c", "--d"}, attendu("-c")},
        {{"-o"}, attendu("-o")},
        {{"/outil", "-c", "x"}, attendu("/outil")},
        {{"-o", "d_synonymes"}, invalide("d_synonymes")},
        {{"-o", "Rien"}, invalide("Rien")},
        {{"-l"}, attendu("-l")},
        {{"-langue", "de"}, attendu("-langue")},
        {{"-f"}, attendu("-f")},
        {{"-f", "-q"}, attendu("-f")},
        {{"-f", "{absent}"}, invalide("{absent}")},
        {{"-TestDePerformance"}, attendu("-TestDePerformance")},
        {{"-FichierSortie"}, attendu("-FichierSortie")},
        {{"-c", "x", "-p"}, uneSource},
        {{"-c", "x", "-c", "y"}, uneSource},
        {{"-c", "x", "{a}"}, uneSource},
        {{"{a}", "{dossier}"}, uneSource},
        {{"-p", "-f", "{a}"}, uneSource},
    };
    for (Cas const &c : cas) {
        alertes.alertes.clear();
        QStringList const arguments = dossier.Arguments(c.arguments);
        ParametresEssaiLigneCommandes p;
        EXPECT_FALSE(objet.AnalyseLigneCommande(arguments, p)) << arguments.join(u' ').toStdString();
        // Fatal, because the lines below read element 0. The exact count also proves that the
        // parse does not pile up several boxes for one bad line.
        ASSERT_EQ(alertes.alertes.size(), 1u) << arguments.join(u' ').toStdString();
        EXPECT_EQ(alertes.alertes[0].type, DAlerteInfo::kAvertissement);
        EXPECT_EQ(alertes.alertes[0].message, c.message) << arguments.join(u' ').toStdString();
        EXPECT_EQ(alertes.alertes[0].explication, QString(objet.DonneTexteUtilisation()));
    }
}

// Outside arguments of any size and encoding: the message quotes at most a short
// part of a long argument.
TEST_F(LigneCommandesTest, ArgumentsLongsEtMalEncodes)
{
    QString const long64k(64 * 1024, u'z');
    // The length is given explicitly, and the bytes do not form valid UTF-8. The decoded text
    // depends on the local encoding, so the test asks only for a refusal and a short message, not
    // for exact wording.
    QString const malEncode = QString::fromLocal8Bit(QByteArray("\xff\xfe\xc3(\xed\xa0\x80", 7));
    // The third text is one null character: its length is 1, so it is not an empty argument. The
    // last one adds a dash to the long text, which covers the long unknown option beside the long
    // unknown path.
    for (QString const &argument : {long64k, malEncode, QString(1, QChar(0)), QStringLiteral("-") + long64k}) {
        alertes.alertes.clear();
        ParametresEssaiLigneCommandes p;
        EXPECT_FALSE(objet.AnalyseLigneCommande(QStringList{QStringLiteral("Quorvel"), argument}, p));
        ASSERT_EQ(alertes.alertes.size(), 1u);
        // The long arguments have 65,536 characters, so quoting one in full would go far past this
        // limit.
        EXPECT_LT(alertes.alertes[0].message.size(), 400);
    }
    // A 64 KiB string is a fine argument.
    ParametresEssaiLigneCommandes p;
    EXPECT_TRUE(objet.AnalyseLigneCommande(QStringList{QStringLiteral("Quorvel"), QStringLiteral("-c"), long64k}, p));
    // Only messages shorten an argument; an accepted text must arrive whole.
    EXPECT_EQ(p.chaine, long64k);
}

// A command line forwarded by a second copy is refused inside the channel
// call that copy waits on: its box opens once the call has answered, and a
// box shown outside such a call still opens at once.
TEST_F(LigneCommandesTest, LaBoiteDUneLigneTransmiseSOuvreApresLAppel)
{
    QStringList const mauvaise{QStringLiteral("Quorvel"), QStringLiteral("-zz")};
    {
        // Alerts raised while this object lives are held back. The block limits its life to the
        // parse, as the channel call would.
        GestionLigneCommandes::AlertesDifferees const differees;
        ParametresEssaiLigneCommandes p;
        EXPECT_FALSE(objet.AnalyseLigneCommande(mauvaise, p));
        EXPECT_TRUE(alertes.alertes.empty()) << "a box inside the call keeps the second copy waiting";
    }
    // The end of the block does not show the box by itself; it is only waiting for the event loop,
    // which the next line runs.
    EXPECT_TRUE(alertes.alertes.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(alertes.alertes.size(), 1u);
    EXPECT_EQ(alertes.alertes[0].type, DAlerteInfo::kAvertissement);
    EXPECT_EQ(alertes.alertes[0].explication, QString(objet.DonneTexteUtilisation()));

    alertes.alertes.clear();
    ParametresEssaiLigneCommandes p;
    // With no deferring object alive, the alert must be there as soon as the parse returns, with
    // no events processed in between.
    EXPECT_FALSE(objet.AnalyseLigneCommande(mauvaise, p));
    EXPECT_EQ(alertes.alertes.size(), 1u);
}

TEST_F(LigneCommandesTest, TesteurDeCheminsRemplacable)
{
    // Answers for two invented paths and calls the rest absent, so the result depends on this
    // function alone and not on the disk.
    GestionLigneCommandes::MetsTesteurChemin([](QString const &chemin) {
        if (chemin == QStringLiteral("/virtuel/fichier"))
            return GestionLigneCommandes::eNatureChemin::Fichier;
        if (chemin == QStringLiteral("/virtuel/dossier"))
            return GestionLigneCommandes::eNatureChemin::Dossier;
        return GestionLigneCommandes::eNatureChemin::Absent;
    });
    ParametresEssaiLigneCommandes p;
    EXPECT_TRUE(objet.AnalyseLigneCommande(
        QStringList{QStringLiteral("Q"), QStringLiteral("-f"), QStringLiteral("/virtuel/fichier")}, p));
    EXPECT_EQ(p.fichiers, QStringList{QStringLiteral("/virtuel/fichier")});
    ParametresEssaiLigneCommandes q;
    EXPECT_TRUE(objet.AnalyseLigneCommande(QStringList{QStringLiteral("Q"), QStringLiteral("/virtuel/dossier")}, q));
    EXPECT_EQ(q.dossiers, QStringList{QStringLiteral("/virtuel/dossier")});
    // A folder given alone also selects the folder tool, the 10 of the table in AnalyseDesOptions.
    EXPECT_EQ(q.outil, QorvDefs::kModuleDossier);
    ParametresEssaiLigneCommandes r;
    // The file really exists, yet the line is refused: once a tester is installed, the disk is no
    // longer asked.
    EXPECT_FALSE(objet.AnalyseLigneCommande(QStringList{QStringLiteral("Q"), dossier.Remplace("{a}")}, r));
}

TEST(DecodeMotOutil, MotsDeLAide)
{
    struct Cas {
        char const *mot;
        int outil;
        // Set to 1 only by "CorrecteurAutomatiqueCourriel", which otherwise decodes to the same
        // tool as "Correcteur".
        int courriel;
        int ouvrage;
        int guide;
    };
    // The decoder wants the exact word: "correcteur", "D_Conjugaisons" and "C" all give zeros. The
    // parse does accept "CORRECTEUR" after "-o", so that tolerance for case is not found in this
    // function. A "D_" word fills ouvrage and a "G_" word fills guide, never both.
    Cas const cas[] = {
        {"Correcteur", 1, 0, 0, 0},          {"CorrecteurAutomatiqueCourriel", 1, 1, 0, 0},
        {"D_Definitions", 2, 0, 17, 0},      {"D_Conjugaison", 2, 0, 13, 0},
        {"D_Synonymes", 2, 0, 2, 0},         {"D_Famille", 2, 0, 6, 0},
        {"D_Antonymes", 2, 0, 3, 0},         {"D_Citations", 2, 0, 8, 0},
        {"D_Cooccurrences", 2, 0, 5, 0},     {"D_Historique", 2, 0, 9, 0},
        {"D_ChampLexical", 2, 0, 14, 0},     {"D_Wikipedia", 2, 0, 10, 0},
        {"D_Rimes", 2, 0, 20, 0},            {"G_Orthographe", 3, 0, 0, 1},
        {"G_Lexique", 3, 0, 0, 2},           {"G_Grammaire", 3, 0, 0, 3},
        {"G_Syntaxe", 3, 0, 0, 4},           {"G_Style", 3, 0, 0, 5},
        {"G_Ponctuation", 3, 0, 0, 6},       {"G_Typographie", 3, 0, 0, 7},
        {"G_Redaction", 3, 0, 0, 8},         {"G_PointsDeLangue", 3, 0, 0, 9},
        {"G_Historique", 3, 0, 0, 11},       {"G_Phonetique", 3, 0, 0, 12},
        {"correcteur", 0, 0, 0, 0},          {"D_Conjugaisons", 0, 0, 0, 0},
        {"C", 0, 0, 0, 0},                   {"", 0, 0, 0, 0},
    };
    for (Cas const &c : cas) {
        GestionLigneCommandes::OutilDecoday const d = GestionLigneCommandes::DecodeMotOutil(QString::fromUtf8(c.mot));
        EXPECT_EQ(static_cast<int>(d.outil), c.outil) << c.mot;
        EXPECT_EQ(d.courriel, c.courriel) << c.mot;
        EXPECT_EQ(d.ouvrage, c.ouvrage) << c.mot;
        EXPECT_EQ(d.guide, c.guide) << c.mot;
    }
}

// ---- The usage and version texts ----

TEST_F(LigneCommandesTest, TexteDUtilisation)
{
    QString const texte = objet.DonneTexteUtilisation();
    // The words that change with the language are translated first, so the partial checks hold in
    // whatever language the program runs.
    QString const ou = TraduitLigneCommandes("ou");
    QString const outil = TraduitLigneCommandes("OUTIL");
    // The word the parse accepts, with the two blanks before " - ".
    EXPECT_TRUE(texte.contains(QStringLiteral("/o ") + outil + u' ' + ou + QStringLiteral(" /outil ") + ou +
                               QStringLiteral(" /tool ") + outil + QStringLiteral("   - ")))
        << texte.toStdString();
    EXPECT_FALSE(texte.contains(QStringLiteral("/outils")));
    // The tool names and the tabs between them are checked literally in any language, since users
    // type these words as they stand.
    EXPECT_TRUE(texte.contains(QStringLiteral(":\n• Correcteur\n\n• D_Definitions \t \t \t • D_Conjugaison \n")));
    EXPECT_TRUE(texte.endsWith(QStringLiteral("• G_Ponctuation \t \t \t • G_PointsDeLangue \n• G_Style \n")));
    // The full text below is French, so under another language the test ends after the partial
    // checks.
    if (Traductions::DonneLocalePourApplicationCourante().Langue() != eLangue::Francais)
        return;
    QString const attendu = QString::fromUtf8(
        "Utilisation : Quorvel [/a][/c CHAINE][/f FICHIER][/d][/g][/o OUTIL][/p][/q][/v]\n"
        "/? ou /a ou /aide ou /h ou /help - Affiche la liste des arguments puis quitte\n"
        "/c CHAINE ou /chaine ou /s ou /string CHAINE   - Utilise la chaîne spécifiée au lancement de l’outil "
        "demandé\n"
        "/f FICHIER ou /fichier FICHIER ou /file FICHIER   - Demande à Quorvel d’ouvrir le(s) fichier(s) "
        "spécifié(s)\n"
        "/o OUTIL ou /outil ou /tool OUTIL   - Lance l’outil spécifié\n"
        "/p ou /clipboard - Utilise le presse-papier au lancement de l’outil demandé\n"
        "/q ou /quitter ou /quit - Quitte Quorvel\n"
        "/v ou /version - Affiche les informations sur la version de Quorvel puis quitte\n"
        "\n"
        "OUTILS:\n• Correcteur\n\n• D_Definitions \t \t \t • D_Conjugaison \n• D_Synonymes \t \t \t • D_Famille \n"
        "• D_Antonymes \t \t \t • D_Citations \n• D_Cooccurrences \t \t • D_Historique \n"
        "• D_ChampLexical \t \t • D_Wikipedia \n• D_Rimes\n\n• G_Orthographe \t \t • G_Redaction \n"
        "• G_Lexique \t \t \t • G_Typographie\t \n• G_Grammaire \t \t \t • G_Phonetique \n"
        "• G_Syntaxe \t \t \t • G_Historique \n• G_Ponctuation \t \t \t • G_PointsDeLangue \n• G_Style \n");
    EXPECT_EQ(texte, attendu);
}

TEST_F(LigneCommandesTest, TexteDeVersion)
{
    QString const version = QuorvelLigneCommandes::DonneTexteVersion();
    EXPECT_TRUE(version.startsWith(QStringLiteral("Quorvel 12 v1.1.1 (12.1.1397) -- ©"))) << version.toStdString();
}

// ---- Before start-up ----

TEST_F(LigneCommandesTest, PreExamen)
{
    using Issue = QuorvelLigneCommandes::eIssuePreExamen;
    struct Cas {
        std::initializer_list<char const *> arguments;
        bool demarrageEnCours;
        bool arret;
        Issue issue;
        // What the list must contain after the call. It differs from the arguments only where a
        // start-up flag was taken out; when the examination stops the program, the line is left
        // untouched.
        std::initializer_list<char const *> reste;
        int typeAlerte; // 0: none
    };
    // The first of the help and version words decides: "/version -a" shows the version. A help
    // word is found behind other options too, as in "-c x /h". "/HELP" does not match because of
    // its case and ends as a parse error.
    Cas const cas[] = {
        {{"-a"}, true, true, Issue::Aide, {"-a"}, DAlerteInfo::kInformation},
        {{"/help"}, true, true, Issue::Aide, {"/help"}, DAlerteInfo::kInformation},
        {{"--?"}, true, true, Issue::Aide, {"--?"}, DAlerteInfo::kInformation},
        {{"-c", "x", "/h"}, true, true, Issue::Aide, {"-c", "x", "/h"}, DAlerteInfo::kInformation},
        {{"-v"}, true, true, Issue::Version, {"-v"}, DAlerteInfo::kInformation},
        {{"/version", "-a"}, true, true, Issue::Version, {"/version", "-a"}, DAlerteInfo::kInformation},
        {{"/HELP"}, true, true, Issue::ErreurAnalyse, {"/HELP"}, DAlerteInfo::kAvertissement},
        {{"-l"}, true, true, Issue::ErreurAnalyse, {"-l"}, DAlerteInfo::kAvertissement},
        // Removals one after the other: the second word is examined once the
        // first has gone.
        {{"-Desinstallation", "-PasVerificationInstallationCopie", "-c", "x"}, true, false, Issue::Continuer,
         {"-c", "x"}, 0},
        {{"-PasVerificationInstallationCopie", "-PasVerificationInstallationCopie"}, true, false, Issue::Continuer,
         {}, 0},
        // "activex" at process start belongs to the automation layer; forwarded, it
        // stops the command line.
        {{"-activex"}, true, false, Issue::Continuer, {"-activex"}, 0},
        {{"-c", "x", "-ActiveX"}, false, true, Issue::ActiveX, {"-c", "x", "-ActiveX"}, 0},
        {{}, true, false, Issue::Continuer, {}, 0},
    };
    for (Cas const &c : cas) {
        alertes.alertes.clear();
        application.demarrageEnCours = c.demarrageEnCours;
        QStringList arguments = dossier.Arguments(c.arguments);
        // Taken before the call, because the examination may remove words and the failure text
        // should show the line as it was given.
        std::string const trace = arguments.join(u' ').toStdString();
        EXPECT_EQ(objet.TraiteOptionsAvantDemarrage(arguments), c.arret) << trace;
        // Reads the result stored by the call just above, so these two checks must stay in this
        // order.
        EXPECT_EQ(objet.DonneIssuePreExamen(), c.issue) << trace;
        EXPECT_EQ(arguments, dossier.Arguments(c.reste)) << trace;
        if (c.typeAlerte == 0) {
            EXPECT_TRUE(alertes.alertes.empty()) << trace;
        } else {
            ASSERT_EQ(alertes.alertes.size(), 1u) << trace;
            EXPECT_EQ(alertes.alertes[0].type, c.typeAlerte) << trace;
        }
    }
}

TEST_F(LigneCommandesTest, PreExamenAideEtVersion)
{
    QStringList aide = dossier.Arguments({"-h"});
    ASSERT_TRUE(objet.TraiteOptionsAvantDemarrage(aide));
    ASSERT_EQ(alertes.alertes.size(), 1u);
    EXPECT_EQ(alertes.alertes[0].message, QString(objet.DonneTexteUtilisation()));
    QStringList version = dossier.Arguments({"-version"});
    ASSERT_TRUE(objet.TraiteOptionsAvantDemarrage(version));
    // The recorder is not cleared between the two calls, so the help is element 0 and the version
    // element 1.
    ASSERT_EQ(alertes.alertes.size(), 2u);
    EXPECT_EQ(alertes.alertes[1].message, QString(QuorvelLigneCommandes::DonneTexteVersion()));
}

// A terminal user sees the help and the version: both go to standard output too.
TEST_F(LigneCommandesTest, AideEtVersionSurLaSortieStandard)
{
    QTemporaryFile capture;
    ASSERT_TRUE(capture.open());
    // Empties the buffer while it still leads to the real output; otherwise text printed by
    // earlier tests would land in the capture.
    std::fflush(stdout);
    // Keeps a second descriptor for the real output, the only way back once dup2 has replaced it.
    int const sauvegarde = ::dup(STDOUT_FILENO);
    ASSERT_GE(sauvegarde, 0);
    ASSERT_GE(::dup2(capture.handle(), STDOUT_FILENO), 0);
    QStringList aide = dossier.Arguments({"/?"});
    // The answers are kept and checked after the output is restored. A failure reported in between
    // would be written into the capture, and a fatal one would leave the whole test program
    // redirected.
    bool const arretAide = objet.TraiteOptionsAvantDemarrage(aide);
    QStringList version = dossier.Arguments({"--v"});
    bool const arretVersion = objet.TraiteOptionsAvantDemarrage(version);
    // Pushes buffered text into the capture before the descriptor is put back; without it that
    // text would appear on the real output and the capture would fall short.
    std::fflush(stdout);
    ::dup2(sauvegarde, STDOUT_FILENO);
    ::close(sauvegarde);
    EXPECT_TRUE(arretAide);
    EXPECT_TRUE(arretVersion);
    // The duplicated descriptor shares its position with the file, which stands at the end after
    // the writing, so reading must start again from 0.
    capture.seek(0);
    QString const sortie = QString::fromUtf8(capture.readAll());
    // The usage text already ends with a line break, while the version text gets one added when
    // printed, hence the single "\n" at the end.
    EXPECT_EQ(sortie, QString(objet.DonneTexteUtilisation()) + QString(QuorvelLigneCommandes::DonneTexteVersion()) +
                          QStringLiteral("\n"));
}

TEST_F(LigneCommandesTest, PreExamenDrapeauxDeDemarrage)
{
    struct Cas {
        std::initializer_list<char const *> arguments;
        bool verificationCopie;
        bool desinstallation;
        bool ouvrirCorrecteur;
        bool testPerformance;
    };
    // "-Desinstallation" changes two fields, as it also turns off the check of the installed copy.
    // The corrector flag follows the tool found by the parse, so "-c" with two words sets it
    // without "-o", and "-pourOuvrirCorrecteur" sets it even though "-d" selects the dictionaries.
    Cas const cas[] = {
        {{}, true, false, false, false},
        {{"-PasVerificationInstallationCopie"}, false, false, false, false},
        {{"-Desinstallation"}, false, true, false, false},
        {{"-o", "Correcteur"}, true, false, true, false},
        {{"-c", "deux mots"}, true, false, true, false},
        {{"-pourOuvrirCorrecteur", "-d"}, true, false, true, false},
        {{"-TestDePerformance", "{a}"}, true, false, false, true},
        {{"-d"}, true, false, false, false},
    };
    for (Cas const &c : cas) {
        // A new recorder for each row, because a flag set by one row would otherwise still be set
        // in the next.
        ApplicationLigneCommandesEnregistreuse neuve;
        objet.MetsApplication(&neuve);
        QStringList arguments = dossier.Arguments(c.arguments);
        std::string const trace = arguments.join(u' ').toStdString();
        EXPECT_FALSE(objet.TraiteOptionsAvantDemarrage(arguments)) << trace;
        EXPECT_EQ(neuve.verificationCopie, c.verificationCopie) << trace;
        EXPECT_EQ(neuve.desinstallation, c.desinstallation) << trace;
        EXPECT_EQ(neuve.ouvrirCorrecteur, c.ouvrirCorrecteur) << trace;
        EXPECT_EQ(neuve.modeTestPerformance, c.testPerformance) << trace;
        // The examination may only set flags; at this stage no window, engine or document may be
        // asked for.
        EXPECT_TRUE(neuve.appels.isEmpty()) << trace;
    }
    // The last local recorder is gone by now, and the object would keep pointing at it.
    objet.MetsApplication(&application);
}

// ---- Execution and the tool launcher ----

struct CasExecution {
    std::initializer_list<char const *> arguments;
    // Expected calls in order; an empty list means that the line must do nothing to the
    // application.
    std::initializer_list<char const *> appels;
    // The application's state.
    bool demarrageEnCours = true;
    // Rows fill these fields by position and stop at the last one they need. A new field therefore
    // belongs at the end, otherwise the values in existing rows shift to the wrong meaning.
    bool agent = false;
    int preference = 0;
    bool silencieux = false;
    bool appelEntrant = false;
};

TEST_F(LigneCommandesTest, ExecutionEtOutils)
{
    // The about window wins over "-q". One word goes to the dictionaries, several go to the
    // corrector. A silent start without a tool opens nothing, but a given text is still corrected.
    // With the agent, a corrector launch without text goes to the connector: during start-up the
    // program then quits, while a running copy answering a call stays. "-d" with "-j" takes the
    // same way and names "JumpList" as the sender.
    CasExecution const cas[] = {
        {{"-apropos", "-q"}, {"MontreFenAPropos"}},
        {{"-q"}, {"DemandeFermeture(0,1)"}},
        {{"-quit", "-silence"}, {"DemandeFermeture(1,1)"}},
        // Without a tool, the start-up tool of the preferences: during start-up,
        // no window yet, no language: the engine's preferred language.
        {{}, {"OuvreDictionnaires(0,,2)"}},
        {{}, {"OuvreDictionnaires(0,,0)"}, false},
        {{}, {"OuvreDictionnaires(0,,0)"}, false, false, 1},
        {{}, {"OuvreGuides(0,,2)"}, true, false, 4},
        {{}, {"NouveauDocumentInterne()"}, true, false, 5},
        {{}, {}, true, false, 3},
        {{}, {}, true, false, 0, true},
        {{"-c", "mot"}, {"OuvreDictionnaires(0,mot,2)"}},
        {{"-c", "mot", "-l", "fr"}, {"OuvreDictionnaires(0,mot,1)"}},
        {{"-c", "deux mots"}, {"NouvelleCorrection(deux mots)"}},
        {{"-c", "deux mots"}, {"NouvelleCorrection(deux mots)"}, true, false, 0, true},
        {{"-o", "D_Conjugaison", "-c", "aller"}, {"OuvreDictionnaires(13,aller,2)"}},
        {{"-o", "G_Grammaire"}, {"OuvreGuides(3,,2)"}},
        // The preferences open on section 1 whatever the files.
        {{"-o", "options", "{a}"}, {"OuvrePreferencesSurPage(1,0)"}},
        // The corrector without text: here when no connector agent could carry it.
        {{"-o", "Correcteur"}, {"NouvelleCorrection()"}},
        {{"-o", "Correcteur"}, {"LanceOutilPourConnecteur(255,77,1,,0)", "MetsQuitter"}, true, true},
        {{"-o", "Correcteur"}, {"LanceOutilPourConnecteur(255,77,1,,0)"}, false, true, 0, false, true},
        {{"-o", "Correcteur", "{a}", "{b}"}, {"NouvelleCorrectionFichier({a})", "NouvelleCorrectionFichier({b})"}},
        {{"-d", "-j"}, {"LanceOutilPourConnecteur(255,77,2,JumpList,0)", "MetsQuitter"}, true, true},
        {{"-g", "-j"}, {"OuvreGuides(0,,2)"}},
        {{"-o", "DicoPerso", "-c", "mes mots"}, {"MontreDictionnairePersonnel(mes mots)"}},
        {{"-o", "DicoPerso", "{a}"}, {"OuvreDictionnairesPersonnels({a})"}},
        {{"{a}"}, {"OuvrirFichierDansEditeurInterne({a})"}},
        {{"-f", "{a}", "{b}"}, {"OuvrirFichierDansEditeurInterne({a})", "OuvrirFichierDansEditeurInterne({b})"}},
        {{"-o", "editeur"}, {"NouveauDocumentInterne()"}},
        {{"-o", "editeur", "-p"}, {"NouveauDocumentInterne()"}},
        {{"-o", "editeur", "-p"}, {"LanceCorrectionPressePapier"}, true, true},
        {{"-o", "editeur", "-c", "un texte"}, {"NouveauDocumentInterne(un texte)"}},
        {{"{dossier}"}, {"OuvrirDossier({dossier},0)"}},
        {{"-dossier"}, {"OuvrirDossier(,0)"}},
        {{"-o", "Favoris"}, {"MontreFavoris"}},
        {{"-o", "Favoris", "{a}"}, {"ImporteFavoris(contenu)", "MontreFavoris"}},
        // A parse error carries nothing out.
        {{"-o"}, {}},
    };
    for (CasExecution const &c : cas) {
        ApplicationLigneCommandesEnregistreuse app;
        app.demarrageEnCours = c.demarrageEnCours;
        app.agentInstallay = c.agent;
        app.preferenceDemarrage = c.preference;
        app.silencieux = c.silencieux;
        app.appelEntrant = c.appelEntrant;
        objet.MetsApplication(&app);
        QStringList const arguments = dossier.Arguments(c.arguments);
        objet.ExecuteLigneCommande(arguments);
        QStringList attendus;
        for (char const *a : c.appels)
            attendus << dossier.Remplace(QString::fromUtf8(a));
        // Compares the complete lists, so a window opened in addition to the expected one is an
        // error too.
        EXPECT_EQ(app.appels, attendus) << arguments.join(u' ').toStdString();
    }
    objet.MetsApplication(&application);
}

// Until the dictionaries window can be built, a start that would show it opens
// the corrector instead: on an empty text, or on the word given; the other
// start-up tools and a connector's request are left as they are.
TEST_F(LigneCommandesTest, SansFenetreDesDictionnairesLeDemarrageOuvreLeCorrecteur)
{
    struct Cas {
        std::initializer_list<char const *> arguments;
        std::initializer_list<char const *> appels;
        // Rows with 0 and 1 would show the dictionaries and fall back to the corrector; 4 and 5
        // name other tools and must not be affected.
        int preference = 0;
        bool agent = false;
    } const cas[] = {
        {{}, {"NouvelleCorrection()"}},
        {{}, {"NouvelleCorrection()"}, 1},
        {{"-c", "mot"}, {"NouvelleCorrection(mot)"}},
        {{"-p"}, {"NouvelleCorrectionPressePapiers"}},
        {{"-o", "Correcteur", "-p"}, {"NouvelleCorrectionPressePapiers"}},
        {{}, {"OuvreGuides(0,,2)"}, 4},
        {{}, {"NouveauDocumentInterne()"}, 5},
        // With the connector the corrector goes to it, as any corrector launch.
        {{}, {"LanceOutilPourConnecteur(255,77,1,,0)"}, 0, true},
    };
    for (Cas const &c : cas) {
        ApplicationLigneCommandesEnregistreuse app;
        // Marks the dictionaries window as impossible to build; the recorder answers yes for the
        // other kinds.
        app.fabriquesAbsentes[QorvDefs::kModuleDictionnaires] = true;
        app.preferenceDemarrage = c.preference;
        app.agentInstallay = c.agent;
        // Start-up and an incoming call are both true in these rows. The connector row therefore
        // ends without "MetsQuitter", whereas ExecutionEtOutils expects that line for a start-up
        // without a call.
        app.appelEntrant = true;
        objet.MetsApplication(&app);
        QStringList const arguments = dossier.Arguments(c.arguments);
        objet.ExecuteLigneCommande(arguments);
        QStringList attendus;
        for (char const *a : c.appels)
            attendus << dossier.Remplace(QString::fromUtf8(a));
        EXPECT_EQ(app.appels, attendus) << arguments.join(u' ').toStdString() << " preference " << c.preference;
    }
    objet.MetsApplication(&application);
}

TEST_F(LigneCommandesTest, DictionnairesDejaOuvertsGardentLeurLangue)
{
    application.fenetresExistantes[QorvDefs::kModuleDictionnaires] = true;
    objet.ExecuteLigneCommande(dossier.Arguments({"-d", "-c", "mot"}));
    // The final 0 is the point: the window exists, so no language is imposed, although the same
    // kind of line gives 2 when there is no window yet.
    EXPECT_EQ(application.appels, QStringList{QStringLiteral("OuvreDictionnaires(0,mot,0)")});
}

TEST_F(LigneCommandesTest, FavorisRefusesSignalesParLeurNom)
{
    application.importAccepte = false;
    objet.ExecuteLigneCommande(dossier.Arguments({"-o", "Favoris", "{b}", "{absent}"}));
    // The missing file is no file source: the parse refuses it.
    EXPECT_TRUE(application.appels.isEmpty());
    objet.ExecuteLigneCommande(dossier.Arguments({"-o", "Favoris", "{b}"}));
    // The import receives the file's content, but the alert names the file without its folder. The
    // favourites are shown even after a refused import.
    EXPECT_EQ(application.appels, (QStringList{QStringLiteral("ImporteFavoris(contenu)"),
                                               QString::fromUtf8("AlerteImportImpossible(b é.txt)"),
                                               QStringLiteral("MontreFavoris")}));
}

TEST_F(LigneCommandesTest, FenetreModaleOuverte)
{
    application.modaleOuverte = true;
    // The line itself is valid, so the error comes from the open dialogue and not from the parse,
    // and the correction is dropped rather than kept for later.
    objet.ExecuteLigneCommande(dossier.Arguments({"-c", "deux mots"}));
    EXPECT_TRUE(application.appels.isEmpty());
    ASSERT_EQ(alertes.alertes.size(), 1u);
    EXPECT_EQ(alertes.alertes[0].type, DAlerteInfo::kErreur);
    EXPECT_EQ(alertes.alertes[0].message,
              TraduitLigneCommandes("L’opération a échoué. Fermez le dialogue, puis refaites votre commande."));
    // Quitting and the about window do not wait for the dialogue.
    alertes.alertes.clear();
    objet.ExecuteLigneCommande(dossier.Arguments({"-q"}));
    EXPECT_EQ(application.appels, QStringList{QStringLiteral("DemandeFermeture(0,1)")});
    EXPECT_TRUE(alertes.alertes.empty());
}

TEST_F(LigneCommandesTest, TestDePerformance)
{
    // The mode is set directly because this test skips TraiteOptionsAvantDemarrage, which sets it
    // from the option.
    application.modeTestPerformance = true;
    objet.ExecuteLigneCommande(dossier.Arguments({"-TestDePerformance", "{a}", "-FichierSortie", "x"}));
    EXPECT_EQ(application.appels, QStringList{QStringLiteral("DemarreMoteur(0)")});
    application.appels.clear();
    // The first run returned 0 and needed nothing more. With 3, the program must leave without a
    // message, after the same engine start.
    application.resultatMoteur = 3;
    objet.ExecuteLigneCommande(dossier.Arguments({"-TestDePerformance", "{absent}"}));
    EXPECT_EQ(application.appels,
              (QStringList{QStringLiteral("DemarreMoteur(0)"), QStringLiteral("QuitteApresErreurSansMessage")}));
}

TEST(QuorvelLigneCommandesInstance, UnSeulObjetLibereParLaBase)
{
    // With true, Instance only looks and creates nothing; with false it creates the object if
    // there is none. This first check requires that no earlier test in the process has left an
    // instance behind.
    EXPECT_EQ(QuorvelLigneCommandes::Instance(true), nullptr);
    QuorvelLigneCommandes *const premier = QuorvelLigneCommandes::Instance(false);
    ASSERT_NE(premier, nullptr);
    // Both forms must now return the same pointer, so asking again never builds a second object.
    EXPECT_EQ(QuorvelLigneCommandes::Instance(true), premier);
    EXPECT_EQ(QuorvelLigneCommandes::Instance(false), premier);
    GestionLigneCommandes::LibereInstance();
    EXPECT_EQ(QuorvelLigneCommandes::Instance(true), nullptr);
    GestionLigneCommandes::LibereInstance(); // nothing left: no effect
}

TEST(EtatClavierLancement, VariableDEssai)
{
    using EtatClavierLancement::eTouches;
    struct Cas {
        char const *texte;
        eTouches touches;
    };
    // Only the exact words "ctrl" and "ctrl+shift" count. Other case, "shift" alone or an
    // additional key gives Aucune, and so does a null pointer, as for a variable that is not set.
    Cas const cas[] = {{nullptr, eTouches::Aucune}, {"", eTouches::Aucune},         {"ctrl", eTouches::Ctrl},
                       {"ctrl+shift", eTouches::CtrlMaj}, {"CTRL", eTouches::Aucune}, {"shift", eTouches::Aucune},
                       {"ctrl+shift+x", eTouches::Aucune}};
    for (Cas const &c : cas)
        EXPECT_EQ(EtatClavierLancement::LisTouchesEssai(c.texte), c.touches) << (c.texte ? c.texte : "null");
    EXPECT_FALSE(EtatClavierLancement::CtrlEnfonce(eTouches::Aucune));
    EXPECT_TRUE(EtatClavierLancement::CtrlEnfonce(eTouches::Ctrl));
    // Ctrl alone must not pass for the pair, or the two launch shortcuts could not be told apart.
    EXPECT_FALSE(EtatClavierLancement::CtrlEtMajEnfonces(eTouches::Ctrl));
    EXPECT_TRUE(EtatClavierLancement::CtrlEtMajEnfonces(eTouches::CtrlMaj));
    // This test build reads the variable.
    qputenv("QUORVEL_TOUCHES_LANCEMENT", "ctrl+shift");
    EXPECT_EQ(EtatClavierLancement::DonneTouchesLancement(), eTouches::CtrlMaj);
    // Removes the variable so that later tests do not see pressed keys. The check that follows
    // also proves that the value is read again at each call and not remembered.
    qunsetenv("QUORVEL_TOUCHES_LANCEMENT");
    EXPECT_EQ(EtatClavierLancement::DonneTouchesLancement(), eTouches::Aucune);
}

} // namespace
