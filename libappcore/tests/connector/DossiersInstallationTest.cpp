// The installation searches and records over temporary installation trees and
// hives: the product's program folder and its older versions, the connector's
// root, the folders and documents built from them, the launch and installation
// states, the recent items, the work-around switch and its override, the
// override files and the version texts.

#include <QDate>

#include "libappcore/connector/ConnexionQuorvelWin.h"
#include "libappcore/connector/ContournementBrenmarique.h"
#include "libappcore/connector/RoutinesConnexionVorlink.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "SoutienComposant.h"

namespace {

using soutien::EcrisFichier;

// Bringing both sides to QString lets the expected paths be joined with + from literals and
// folders, and gives EXPECT_EQ two values of one type to compare.
QString Q(UniChaine const &s)
{
    return QString(s);
}

// The hives and folders opened by the base class last for one test, not for one row of a table.
// Tests that loop over cases must undo the state between rows themselves.
class DossiersInstallation : public soutien::EnvironnementComposant {};

// Which candidate holds the installation, and which the search must give.
struct CasRecherche {
    char const *nom;
    bool programmeCourant;      // the running program's folder is an installation
    // Two more codes stand for values that the search must ignore: "entier" writes the integer 7,
    // and "relatif" a path that does not start from a root.
    char const *utilisateur;    // "A" an installation, "X" a folder without one, "" none
    char const *machine;        // the same for the machine's value
    char const *ancienne;       // the per-user value of this older version ("11.0"...) → installation "V"
    char const *machineDernier; // per-machine "DossierQuorvel" → installation "M"
    // This search stops at the "DossierQuorvelPrive" values, so neither an older version nor the
    // last per-machine value shows here: the row holding just "M" expects nothing in this column
    // and "M" in the next.
    char const *attenduSans;    // without older versions: "", "C", "A", "B", ...
    char const *attenduAvec;    // with older versions
};

// Rows with two candidates fix the order of precedence. The running program comes before the
// user's value ("C" over "A"), the machine's private value before older versions ("B" over 11.0),
// and older versions before the machine's "DossierQuorvel" ("V" over "M").
CasRecherche const kCasRecherche[] = {
    {"rien", false, "", "", "", "", "", ""},
    {"programme_courant_sans_registre", true, "A", "", "", "", "C", "C"},
    {"utilisateur", false, "A", "", "", "", "A", "A"},
    {"utilisateur_sans_installation_puis_machine", false, "X", "B", "", "", "B", "B"},
    {"machine_avant_anciennes", false, "", "B", "11.0", "", "B", "B"},
    {"ancienne_11", false, "", "", "11.0", "", "", "V"},
    {"ancienne_9", false, "", "", "9.0", "", "", "V"},
    {"ancienne_5", false, "", "", "5.0", "", "", "V"},
    {"machine_dossier_quorvel_en_dernier", false, "", "", "", "M", "", "M"},
    {"ancienne_avant_machine_dernier", false, "", "", "10.0", "M", "", "V"},
    {"valeur_non_texte_ignoree", false, "entier", "", "", "", "", ""},
    {"valeur_relative_ignoree", false, "relatif", "", "", "", "", ""},
};

// All the installations are created in every pass, so the result depends on what the row writes in
// the hives or sets as the running program's folder, not on what exists on disk.
TEST_F(DossiersInstallation, RechercheDuDossierProgrammes)
{
    for (CasRecherche const &c : kCasRecherche) {
        SCOPED_TRACE(c.nom);
        // The fixture has already run SetUp for the test, so each pass closes the open environment
        // before it opens a fresh one. Values written for one row would otherwise answer for the
        // next. The last SetUp is matched by the TearDown that the framework calls.
        TearDown();
        SetUp();
        // With false the program itself is not put in the folder, so the search has to recognise
        // an installation without it. The path given back is the program folder and ends with "/".
        QString const courant = InstalleProduit(Chemin("courant"), false);
        QString const a = InstalleProduit(Chemin("A"), false);
        QString const b = InstalleProduit(Chemin("B"), false);
        QString const v = InstalleProduit(Chemin("V"), false);
        QString const m = InstalleProduit(Chemin("M"), false);
        // This folder exists but holds no installation. A search that only tested for existence
        // would return it, while the row expects it to go on to "B".
        QDir().mkpath(Chemin("X/App/bin"));
        // An empty code falls through to an invalid QVariant, which the calls below take as "write
        // nothing". The return type has to be spelled out because the branches return different
        // types.
        auto dossier = [&](char const *cle) -> QVariant {
            QString const k = QString::fromLatin1(cle);
            if (k == "A")
                return a;
            if (k == "B")
                return b;
            if (k == "X")
                return Chemin("X/App/bin");
            if (k == "entier")
                return QVariant(int(7));
            if (k == "relatif")
                return QStringLiteral("A/App/bin");
            return {};
        };
        // The row that sets this also writes "A" as the user's value and expects "C" from both
        // searches, so the running program is looked at before the registry.
        if (c.programmeCourant)
            RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(courant));
        // The first argument of Ecris chooses the hive: true for the user's, false for the
        // machine's. Here the user's value sits under the version's key, the machine's directly
        // under the product's.
        if (QVariant const u = dossier(c.utilisateur); u.isValid())
            Ecris(true, QStringLiteral("Quorvel/12.0/Installation"), QStringLiteral("DossierQuorvelPrive"), u);
        if (QVariant const mv = dossier(c.machine); mv.isValid())
            Ecris(false, QStringLiteral("Quorvel"), QStringLiteral("DossierQuorvelPrive"), mv);
        if (*c.ancienne) {
            QString const version = QString::fromLatin1(c.ancienne);
            // The name of the value depends on the version: the rows for 10.0 and 11.0 are written
            // as "DossierQuorvelPrive", those for 9.0 and 5.0 as "DossierQuorvel". A row for a
            // further version must be sorted into one of the two here, or it lands under the
            // second name.
            bool const prive = version == "11.0" || version == "10.0";
            Ecris(true, QStringLiteral("Quorvel/%1/Installation").arg(version),
                  prive ? QStringLiteral("DossierQuorvelPrive") : QStringLiteral("DossierQuorvel"),
                  QString(v).chopped(1)); // without its "/": the reader adds it
        }
        if (*c.machineDernier)
            Ecris(false, QStringLiteral("Quorvel"), QStringLiteral("DossierQuorvel"), m);
        // A code that is not listed gives a null QString. It still equals an empty result, because
        // QString compares null and empty as the same.
        auto attendu = [&](char const *cle) {
            QString const k = QString::fromLatin1(cle);
            return k == "C" ? courant : k == "A" ? a : k == "B" ? b : k == "V" ? v : k == "M" ? m : QString();
        };
        // Both searches run over the same hives, so a row whose columns differ shows what the
        // wider one adds: for "ancienne_11" the first finds nothing and the second finds "V".
        EXPECT_EQ(Q(RoutinesConnexionQuorvel::DonneDossierQuorvel(false)), attendu(c.attenduSans));
        EXPECT_EQ(Q(RoutinesConnexionQuorvel::DonneCheminVersDossierQuorvelInstallayJusquaPrisme()),
                  attendu(c.attenduAvec));
    }
}

// Each function must report that nothing was found, and not return a suffix such as "/App/Config"
// that would be taken for a path from the root of the disk.
TEST_F(DossiersInstallation, SansInstallationLesDossiersSontVides)
{
    EXPECT_EQ(Q(RoutinesConnexionQuorvel::DonneDossierQuorvel(false)), QString());
    // The program's name is joined on even when the folder is empty, so this result cannot be
    // tested for emptiness to learn whether the product is installed. Test the folder itself.
    EXPECT_EQ(Q(RoutinesConnexionQuorvel::DonneDossierEtNomQuorvel(false)), QStringLiteral("/Quorvel"));
    // Nothing is read from the working folder.
    EXPECT_EQ(Q(RoutinesQuorvelQt::DonneDossierConfiguration()), QString());
    EXPECT_EQ(Q(RoutinesConnexionQuorvel::DonneDossierConfig()), QString());
    EXPECT_EQ(Q(RoutinesQuorvelQt::DonneDossierDictionnaires()), QString());
    EXPECT_EQ(Q(RoutinesQuorvel::DonneCheminDocumentation()), QString());
    EXPECT_EQ(Q(RoutinesQuorvelQt::DonneCheminMentionsLegales()), QString());
    EXPECT_EQ(Q(RoutinesConnexionVorlink::DonneDossierVorlink(false)), QString());
    EXPECT_EQ(Q(RoutinesConnexionVorlink::DonneDossierConfig()), QString());
    EXPECT_EQ(Q(RoutinesVorlinkQt::DonneDossierConfiguration()), QString());
    EXPECT_EQ(Q(RoutinesConnexionVorlink::DonneCheminDocumentation()), QString());
    // No installation is told by a _typVersion built from empty braces, not by an error, and the
    // launch below reports it by returning false.
    EXPECT_EQ(RoutinesConnexionVorlink::TrouveDossierEtDonneInfosVersionVorlink(), _typVersion{});
    EXPECT_EQ(RoutinesConnexionQuorvel::TrouveDossierEtDonneInfosVersionQuorvel(), _typVersion{});
    EXPECT_FALSE(RoutinesConnexionVorlink::LanceVorlink(UniChaine()));
    EXPECT_EQ(ConnexionQuorvelWin().DonneDossierInstallationQuorvel(), UniChaine());
}

// Everything here derives from one stored value, the program folder. Paths to the configuration,
// the dictionaries and the documents start from the root above it, others from the program folder
// itself.
TEST_F(DossiersInstallation, DossiersEtDocumentsDuProduit)
{
    QString const base = Chemin("Produit");
    QString const bin = InstalleProduit(base, false);
    Ecris(true, QStringLiteral("Quorvel/12.0/Installation"), QStringLiteral("DossierQuorvelPrive"), bin);
    // The documentation folder carries the code that the library gives for eLangue::Invalide.
    // Building the expected paths with the same call, and not with a fixed "fr" or "en", lets the
    // test pass in either language.
    QString const iso = Q(DonneLangueEnFormatISO(eLangue::Invalide));
    EXPECT_EQ(Q(RoutinesConnexionQuorvel::DonneDossierQuorvel(false)), bin);
    EXPECT_EQ(Q(RoutinesConnexionQuorvel::DonneDossierEtNomQuorvel(false)), bin + "Quorvel");
    EXPECT_EQ(Q(RoutinesQuorvelQt::DonneDossierConfiguration()), base + "/App/Config");
    EXPECT_EQ(Q(RoutinesQuorvelQt::DonneDossierDictionnaires()), base + "/Ling");
    EXPECT_EQ(Q(RoutinesQuorvelQt::DonneDossierAffichageDictionnaires()), base + "/Ling/AffichageDictionnaires");
    EXPECT_EQ(Q(RoutinesQuorvel::DonneCheminAffichageDictionnaires()), base + "/Ling/AffichageDictionnaires");
    EXPECT_EQ(Q(RoutinesQuorvel::DonneCheminDocumentation()), base + "/Documents/Documentation-" + iso + "/");
    EXPECT_EQ(Q(RoutinesQuorvelQt::DonneCheminMentionsLegales()), base + "/Documents/Legal.html");
    EXPECT_EQ(Q(RoutinesQuorvelQt::DonneCheminModuleDossierTex()), bin + "ZovizezIzE");
    // The name of the page follows the application's language, so the expected name is chosen at
    // run time as well.
    bool const francais = Traductions::DonneLanguePourApplicationCourante() == eLangue::Francais;
    EXPECT_EQ(Q(RoutinesQuorvelQt::DonneCheminNouveautees()),
              base + (francais ? "/App/Config/Nouveautés.html" : "/App/Config/What's New.html"));
    // This root ends with "/", while the configuration and dictionary folders above do not. Code
    // that joins a name to one of these paths must know which function gave it.
    EXPECT_EQ(Q(ConnexionQuorvelWin().DonneDossierInstallationQuorvel()), base + "/");
    QList<UniChaine> const extensions = ConnexionQuorvelWin().DonneDossiersExtensions();
    // An assertion that ends the test is needed here, since front() on an empty list is undefined.
    ASSERT_EQ(extensions.size(), 1);
    EXPECT_EQ(Q(extensions.front()), bin + "Extensions");

    struct CasDocument {
        RoutinesQuorvelQt::eFichierDocumentation fichier;
        eLangue langue;
        QString attendu;
    };
    // The language asked for changes the file's name but not its folder: Shortcuts.html and
    // Raccourcis.html both lie under the folder named with iso. The last row forces the value 7
    // into the enumeration and expects an empty path.
    CasDocument const documents[] = {
        {RoutinesQuorvelQt::kLisezMoi, eLangue::Anglais, base + "/Documents/Read Me.html"},
        {RoutinesQuorvelQt::kLisezMoi, eLangue::Francais, base + "/Documents/Lisez-moi.html"},
        {RoutinesQuorvelQt::kRaccourcis, eLangue::Anglais,
         base + "/Documents/Documentation-" + iso + "/Shortcuts.html"},
        {RoutinesQuorvelQt::kRaccourcis, eLangue::Francais,
         base + "/Documents/Documentation-" + iso + "/Raccourcis.html"},
        {static_cast<RoutinesQuorvelQt::eFichierDocumentation>(7), eLangue::Anglais, QString()},
    };
    for (CasDocument const &c : documents) {
        SCOPED_TRACE(qPrintable(c.attendu));
        // The function writes to this argument only when it gives a path. Starting from 5 makes
        // both outcomes visible: 0 after a document was found, still 5 after an empty result. A
        // start at 0 would hide a call that wrote nothing.
        auto type = static_cast<RoutinesQuorvelQt::eTypeDocumentExterne>(5);
        EXPECT_EQ(Q(RoutinesQuorvelQt::DonneNomFichierDocumentationSelonLangue(c.fichier, c.langue, type)), c.attendu);
        EXPECT_EQ(type, c.attendu.isEmpty() ? 5 : 0);
    }
    bool const interfaceFrancaise = DonneELangueValide(eLangue::Invalide) == eLangue::Francais;
    struct CasEvaluation {
        unsigned type;
        QString attendu;
    };
    // Types 2 and 4 have a fixed folder and name whatever the interface language. Type 6 follows
    // the language twice, in the folder's code and in the file's name. Type 3 gives the common
    // prefix alone, so a result that is not empty does not prove that a document exists.
    CasEvaluation const evaluations[] = {
        {6, base + "/Documents/Evaluation-" + iso + "/" +
                (interfaceFrancaise ? "Exemple de texte bilingue.html" : "Sample bilingual text.html")},
        {2, base + "/Documents/Evaluation-fr/Demonstration de correction.html"},
        {4, base + "/Documents/Evaluation-en/Correction Demo.html"},
        {3, base + "/Documents/Evaluation-"},
    };
    for (CasEvaluation const &c : evaluations) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(Q(RoutinesQuorvelQt::DonneNomFichierEvaluationSelonLangue(c.type)), c.attendu);
    }
}

// The steps build on each other and their order matters: the user's 11.0 value written halfway is
// still in the hive when the per-machine values are tried, and the older-installations search
// falls back on it.
TEST_F(DossiersInstallation, RacineDuConnecteur)
{
    QString const racine = Chemin("Vorlink");
    QString const bin = InstalleVorlink(racine);
    // Its own program finds it without the registry.
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(bin));
    // The argument chooses between two sibling folders of the same root: false gives Bin64, true
    // gives Bin32.
    EXPECT_EQ(Q(RoutinesConnexionVorlink::DonneDossierVorlink(false)), racine + "/Application/Bin64/");
    EXPECT_EQ(Q(RoutinesConnexionVorlink::DonneDossierVorlink(true)), racine + "/Application/Bin32/");
    EXPECT_EQ(Q(RoutinesConnexionVorlink::DonneDossierConfig()), racine + "/Application/Config");
    EXPECT_EQ(Q(RoutinesVorlinkQt::DonneDossierConfiguration()), racine + "/Application/Config");
    EXPECT_EQ(Q(RoutinesConnexionVorlink::DonneCheminDocumentation()), racine + "/Documents");
    EXPECT_EQ(Q(RoutinesConnexionVorlink::DonneDossierTexteurs()), racine + "/Connect");
    // The outer parentheses keep the commas inside the braces from being read by the preprocessor
    // as further macro arguments.
    EXPECT_EQ(RoutinesConnexionVorlink::TrouveDossierEtDonneInfosVersionVorlink(), (_typVersion{12, 1, 1397}));
    // This takes away the only source used so far. The empty result that follows shows that the
    // folder found before is not remembered between calls.
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(Chemin("ailleurs")));
    EXPECT_EQ(Q(RoutinesConnexionVorlink::DonneDossierVorlink(false)), QString());

    // Only the user's 11.0 value: the older-installations search finds it.
    Ecris(true, QStringLiteral("Vorlink/11.0/Installation"), QStringLiteral("DossierVorlink"), bin);
    EXPECT_EQ(Q(RoutinesConnexionVorlink::DonneDossierVorlink(false)), QString());
    EXPECT_EQ(Q(RoutinesConnexionVorlink::DonneCheminVersDossierVorlinkInstallayJusqua10()), bin);
    // A per-machine value naming a folder without the agent or service is passed over.
    QDir().mkpath(Chemin("vide/Application/Bin64"));
    Ecris(false, QStringLiteral("Vorlink"), QStringLiteral("DossierVorlink"), Chemin("vide/Application/Bin64"));
    UniChaine machine;
    // The registry reader does not judge the folder. It returns true and adds the closing "/" that
    // was not stored; it is DonneDossierVorlink that rejects the folder, as the empty result below
    // shows.
    EXPECT_TRUE(RoutinesConnexionVorlink::DonneDossierVorlinkSelonCleRegistre(machine));
    EXPECT_EQ(Q(machine), Chemin("vide/Application/Bin64/"));
    EXPECT_EQ(Q(RoutinesConnexionVorlink::DonneDossierVorlink(false)), QString());
    // The unusable per-machine value does not end the wider search, which goes on to the user's
    // 11.0 value.
    EXPECT_EQ(Q(RoutinesConnexionVorlink::DonneCheminVersDossierVorlinkInstallayJusqua10()), bin);
    // The per-machine value of an installation, through a symbolic link.
    ASSERT_TRUE(QFile::link(racine, Chemin("lien")));
    Ecris(false, QStringLiteral("Vorlink"), QStringLiteral("DossierVorlink"), Chemin("lien/Application/Bin64"));
    // The path comes back as it was stored, through "lien", and is not resolved to the real folder
    // behind the link.
    EXPECT_EQ(Q(RoutinesConnexionVorlink::DonneDossierVorlink(false)), Chemin("lien/Application/Bin64/"));
    // A value of another type counts as none.
    Ecris(false, QStringLiteral("Vorlink"), QStringLiteral("DossierVorlink"), QVariant(int(1)));
    // The variable still holds the folder read earlier, so the empty text checked next proves that
    // a failed read clears its output.
    EXPECT_FALSE(RoutinesConnexionVorlink::DonneDossierVorlinkSelonCleRegistre(machine));
    EXPECT_EQ(Q(machine), QString());
}

TEST_F(DossiersInstallation, VersionsDesExecutables)
{
    // Without the false used elsewhere, the folder also receives the program file, which carries
    // the version record read below.
    QString const bin = InstalleProduit(Chemin("Produit"));
    // The first table shows that DonneDossierQuorvel(false) does not reach this value, yet the
    // version lookup must find the folder through it.
    Ecris(false, QStringLiteral("Quorvel"), QStringLiteral("DossierQuorvel"), bin);
    EXPECT_EQ(RoutinesConnexionQuorvel::TrouveDossierEtDonneInfosVersionQuorvel(), (_typVersion{12, 1, 1397}));
    // The running test program's own record.
    EXPECT_EQ(Q(RoutinesIdentification::VersionNumerique()), QStringLiteral("12.1.1397"));
    EXPECT_TRUE(Q(RoutinesIdentification::Copyright()).startsWith(QStringLiteral("© ")));

    Ecris(true, QStringLiteral("Quorvel/12.0/Installation"), QStringLiteral("DossierQuorvelPrive"), bin);
    // The connection reports just the first number of the version, 12 out of {12, 1, 1397}.
    EXPECT_EQ(ConnexionQuorvelWin().DonneVersionApplication(), 12);
    // A damaged copy (cut in the middle) and a file without a record read as 0.
    QFile original(bin + "Quorvel");
    // If the file could not be opened, the bytes would be empty and the first damaged copy would
    // become the same case as the empty file.
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray const octets = original.readAll();
    original.close();
    // Each pass writes over the program file in place, which is why its bytes were read
    // beforehand. The folder stays a valid installation throughout, so the zeros come from the
    // file's content and not from a failed search.
    for (QByteArray const &contenu :
         {octets.left(octets.size() / 2), QByteArray("#!/bin/sh\nexit 0\n"), QByteArray()}) {
        EcrisFichier(bin + "Quorvel", contenu);
        EXPECT_EQ(RoutinesConnexionQuorvel::TrouveDossierEtDonneInfosVersionQuorvel(), _typVersion{});
        EXPECT_EQ(ConnexionQuorvelWin().DonneVersionApplication(), 0);
    }
}

TEST_F(DossiersInstallation, DernierLancementEtEtatInstallation)
{
    struct Cas {
        char const *nom;
        QVariant version; // "Installation/EtatDernierLancement" of 12.0, what the main program writes
        QVariant racine;  // the root key's older value
        bool reussi;
    };
    // No value, 0 and 1040 count as success; 1039 and 1041 fail, so 1040 is matched exactly and is
    // not a limit. Text is read as a number when it can be ("0" succeeds), but "abc" or a list
    // counts as a failure, not as an absent value. "racine_1" shows that the root key is also
    // consulted.
    Cas const cas[] = {
        {"absents", {}, {}, true},
        {"zero", QVariant(int(0)), {}, true},
        {"1040", QVariant(int(1040)), {}, true},
        {"un", QVariant(int(1)), {}, false},
        {"1039", QVariant(int(1039)), {}, false},
        {"1041", QVariant(int(1041)), {}, false},
        {"racine_1", {}, QVariant(int(1)), false},
        {"racine_1040", QVariant(int(0)), QVariant(int(1040)), true},
        {"texte_zero", QVariant(QStringLiteral("0")), {}, true},
        {"texte_illisible", QVariant(QStringLiteral("abc")), {}, false},
        {"liste", QVariant(QStringList{QString()}), {}, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Without a fresh hive, "racine_1" would still find the 1041 of the row before it under
        // 12.0, and its false would prove nothing about the root key.
        TearDown();
        SetUp();
        if (c.version.isValid())
            Ecris(true, QStringLiteral("Quorvel/12.0/Installation"), QStringLiteral("EtatDernierLancement"), c.version);
        if (c.racine.isValid())
            Ecris(true, QStringLiteral("Quorvel"), QStringLiteral("EtatDernierLancement"), c.racine);
        EXPECT_EQ(RoutinesConnexionQuorvel::DernierLancementReussi(), c.reussi);
    }

    // What the connection writes is what the test reads.
    TearDown();
    SetUp();
    QString const bin = InstalleProduit(Chemin("Produit"), false);
    Ecris(true, QStringLiteral("Quorvel/12.0/Installation"), QStringLiteral("DossierQuorvelPrive"), bin);
    // The folder is found but the program is not in it yet, and that is reported ahead of any
    // launch state.
    EXPECT_EQ(RoutinesConnexionQuorvel::DonneEtatInstallationQuorvel(), CstConnexionQuorvel::kExecutableIntrouvable);
    CopieComposant(bin + "Quorvel");
    // No launch state has been written since the last SetUp, and none counts as a success.
    EXPECT_EQ(RoutinesConnexionQuorvel::DonneEtatInstallationQuorvel(), CstConnexionQuorvel::kInstallayLancementReussi);
    ConnexionQuorvelWin lien;
    // A recorded 1 turns the installed product into one whose launch failed; the 0 written further
    // down turns it back, so a failure lasts only until the next state is stored.
    lien.MetsEtatLancement(1);
    EXPECT_EQ(lien.DonneEtatLancement(), 1);
    EXPECT_EQ(RoutinesConnexionQuorvel::DonneEtatInstallationQuorvel(),
              CstConnexionQuorvel::kInstallayLancementEchouay);
    lien.MetsEtatLancement(0);
    EXPECT_EQ(RoutinesConnexionQuorvel::DonneEtatInstallationQuorvel(), CstConnexionQuorvel::kInstallayLancementReussi);
    // An executable without a record still counts as installed.
    EcrisFichier(bin + "Quorvel", "#!/bin/sh\n");
    EXPECT_EQ(RoutinesConnexionQuorvel::DonneEtatInstallationQuorvel(), CstConnexionQuorvel::kInstallayLancementReussi);
}

// Both lists run from the newest to the oldest. The file list is cut to four entries, and adding
// an entry again moves it to the front.
TEST_F(DossiersInstallation, ElementsRecents)
{
    QDir().mkpath(Chemin("dossier un"));
    QDir().mkpath(Chemin("dossier deux"));
    std::vector<QString> fichiers;
    // The files must exist, since a path that names nothing is not recorded. Their names hold
    // spaces, "&" and "é" to check that such characters come back from the list unchanged.
    for (int i = 0; i < 6; ++i) {
        fichiers.push_back(Chemin(QStringLiteral("fichier & %1 é.txt").arg(i)));
        EcrisFichier(fichiers.back(), "x");
    }
    // The two lists live under different products: folders under Quorvel, files under Vorlink,
    // although the same function writes both.
    auto liste = [&](bool dossiers) {
        return dossiers ? Lis(true, QStringLiteral("Quorvel/12.0/ElementsRecents"), QStringLiteral("Dossiers"))
                        : Lis(true, QStringLiteral("Vorlink/12.0/ElementsRecents"), QStringLiteral("Fichiers"));
    };
    // A list with empty entries, left by an older writer.
    Ecris(true, QStringLiteral("Vorlink/12.0/ElementsRecents"), QStringLiteral("Fichiers"),
          QStringList{QString(), fichiers[5], QString()});
    RoutinesQuorvelQt::AjouteAuElementRecent(UniChemin(fichiers[0]));
    // Writing the list also drops the two empty entries, and the new file goes ahead of the one
    // already there.
    EXPECT_EQ(liste(false).toStringList(), (QStringList{fichiers[0], fichiers[5]}));
    RoutinesQuorvelQt::AjouteAuElementRecent(UniChemin(fichiers[1]));
    RoutinesQuorvelQt::AjouteAuElementRecent(UniChemin(fichiers[0]));
    EXPECT_EQ(liste(false).toStringList(), (QStringList{fichiers[0], fichiers[1], fichiers[5]}));
    // Starting from 0, 1, 5: adding 2 gives 2, 0, 1, 5, which is full; adding 3 pushes out 5 and
    // gives 3, 2, 0, 1; adding 4 pushes out 1 and gives 4, 3, 2, 0.
    for (int i = 2; i < 5; ++i)
        RoutinesQuorvelQt::AjouteAuElementRecent(UniChemin(fichiers[i]));
    EXPECT_EQ(liste(false).toStringList(), (QStringList{fichiers[4], fichiers[3], fichiers[2], fichiers[0]}));
    // A path that names nothing changes nothing; folders go to their own list.
    RoutinesQuorvelQt::AjouteAuElementRecent(UniChemin(Chemin("absent.txt")));
    RoutinesQuorvelQt::AjouteAuElementRecent(UniChemin(Chemin("dossier un")));
    RoutinesQuorvelQt::AjouteAuElementRecent(UniChemin(Chemin("dossier deux")));
    EXPECT_EQ(liste(false).toStringList(), (QStringList{fichiers[4], fichiers[3], fichiers[2], fichiers[0]}));
    EXPECT_EQ(liste(true).toStringList(), (QStringList{Chemin("dossier deux"), Chemin("dossier un")}));
    // A value of another type is replaced.
    Ecris(true, QStringLiteral("Quorvel/12.0/ElementsRecents"), QStringLiteral("Dossiers"), QVariant(int(3)));
    // The two folders recorded above went when the integer was written over them, so the new list
    // holds this folder alone.
    RoutinesQuorvelQt::AjouteAuElementRecent(UniChemin(Chemin("dossier un")));
    EXPECT_EQ(liste(true).toStringList(), (QStringList{Chemin("dossier un")}));
}

TEST_F(DossiersInstallation, EnregistrementsDesErreursEtDesLancementsOutils)
{
    EXPECT_EQ(_FinProtectionQuorvelWin::DonneEtatLancement(), 0);
    // This writer and the reader below share one stored value, "EtatDernierLanceOutil". It is
    // separate from the "EtatDernierLancement" that DernierLancementReussi reads under the same
    // key, so a state stored in one does not show in the other.
    RoutinesQuorvel::EnregistreEtatLorsAppelQuorvel(6035);
    EXPECT_EQ(_FinProtectionQuorvelWin::DonneEtatLancement(), 6035);
    RoutinesQuorvelQt::EnregistreErreur(42, UniChaine(u"échec"));
    EXPECT_EQ(Lis(true, QStringLiteral("Quorvel/12.0/Installation"), QStringLiteral("DerniereErreur")).toInt(), 42);
    // A text where a number is expected reads as none.
    Ecris(true, QStringLiteral("Quorvel/12.0/Installation"), QStringLiteral("EtatDernierLanceOutil"),
          QStringLiteral("six mille"));
    // The text replaced the 6035 stored earlier, so the 0 shows that neither the old number nor
    // part of the text is used.
    EXPECT_EQ(_FinProtectionQuorvelWin::DonneEtatLancement(), 0);
}

// Days to come are counted exactly, but the past is not: yesterday and 900 days ago both give -1,
// so the result tells that a date has passed and not for how long.
TEST_F(DossiersInstallation, JoursAvantDate)
{
    QDate const aujourdhui = QDate::currentDate();
    auto jours = [](QDate d) { return RoutinesQuorvelQt::DonneNombreDeJoursAvantDate(d.year(), d.month(), d.day()); };
    EXPECT_EQ(jours(aujourdhui), 0);
    EXPECT_EQ(jours(aujourdhui.addDays(1)), 1);
    EXPECT_EQ(jours(aujourdhui.addDays(400)), 400);
    EXPECT_EQ(jours(aujourdhui.addDays(-1)), -1);
    EXPECT_EQ(jours(aujourdhui.addDays(-900)), -1);
    // 30 February is no date and gives 0, the same answer as for today. A caller that must tell
    // them apart has to check the date first.
    EXPECT_EQ(RoutinesQuorvelQt::DonneNombreDeJoursAvantDate(2026, 2, 30), 0);
}

TEST_F(DossiersInstallation, InstallationSoixanteQuatreBits)
{
    EXPECT_FALSE(ConnexionQuorvelWin().DonneEstInstallation64Bit());
    struct Cas {
        QVariant valeur;
        bool attendu;
    };
    // The stored text must end in "64", with or without a closing "/". A "64" in the middle of the
    // path does not count, nor does the integer 64. The test creates none of these folders, so the
    // answer rests on the text and not on the disk.
    Cas const cas[] = {{QStringLiteral("/opt/Quorvel/bin64/"), true},
                       {QStringLiteral("/opt/Quorvel/bin64"), true},
                       {QStringLiteral("/opt/Quorvel/bin"), false},
                       {QStringLiteral("/opt/Quorvel/64/x"), false},
                       {QVariant(int(64)), false}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(qPrintable(c.valeur.toString()));
        // Each row writes over the same value, so no reset is needed between passes.
        Ecris(false, QStringLiteral("Quorvel"), QStringLiteral("DossierQuorvelPrive"), c.valeur);
        EXPECT_EQ(ConnexionQuorvelWin().DonneEstInstallation64Bit(), c.attendu);
    }
}

TEST_F(DossiersInstallation, InterrupteurDeContournement)
{
    QString const bin = InstalleProduit(Chemin("Produit"), false);
    Ecris(true, QStringLiteral("Quorvel/12.0/Installation"), QStringLiteral("DossierQuorvelPrive"), bin);
    QString const cle = QStringLiteral("ContournementOfficeP400");
    struct Cas {
        char const *nom;
        QVariant registre;
        char const *surcharge; // the override file's value, or null: none
        bool attendu;
    };
    // From the registry only the int 1 turns the switch on; 2, the text "1" and a qlonglong 1
    // leave it off. The override file wins both ways: "0" beats a registry 1, and "1" beats a
    // registry 2.
    Cas const cas[] = {
        {"absent", {}, nullptr, false},
        {"dword_1", QVariant(int(1)), nullptr, true},
        {"dword_2", QVariant(int(2)), nullptr, false},
        {"texte_1", QVariant(QStringLiteral("1")), nullptr, false},
        {"qword_1", QVariant(qlonglong(1)), nullptr, false},
        {"surcharge_eteint", QVariant(int(1)), "0", false},
        {"surcharge_allume", {}, "1", true},
        {"surcharge_allume_sur_dword_2", QVariant(int(2)), "1", true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // An open store is not replaced by a later opening, so the store of the row before must be
        // dropped or its file would go on answering.
        soutien::OublieContournement();
        // The environment is kept across the rows here, so the registry value has to be removed by
        // hand. "surcharge_allume" must run with no value, not with the 1 written by
        // "surcharge_eteint" just before it.
        PrefsGeneralesQt(EnvironnementConnexion::DonneCleProduit(false), eModeDirect, eAccesLectureEcriture)
            .Detruit(UniChaine(QStringLiteral("Installation/") + cle));
        if (c.registre.isValid())
            Ecris(false, QStringLiteral("Quorvel/12.0/Installation"), cle, c.registre);
        QString const config = Chemin("Produit/App/Config/Config.xml");
        // A row without an override must not meet a file written for another row, whatever the
        // order of the table.
        QFile::remove(config);
        if (c.surcharge) {
            // "%1" stands in both the opening and the closing tag, and arg() fills every place
            // that carries the same number, so the element's name cannot differ between the two.
            EcrisFichier(config, QStringLiteral("<Config><Choix><%1>%2</%1></Choix></Config>")
                                     .arg(cle, QString::fromLatin1(c.surcharge))
                                     .toUtf8());
            // The store is opened only for rows that have a file. The others run without one, and
            // the switch is then decided by the registry. The assertion after it reports an
            // unreadable file as such, and not as a wrong switch value.
            ContournementBrenmarique::CreeContournementQuorvel();
            ASSERT_TRUE(Contournement::EstValide());
        }
        EXPECT_EQ(LisBoolContournementQuorvelPourOfficeP400(UniChaine(cle)), c.attendu);
    }
}

// The store is shared by all the openers. The first one that succeeds keeps it until
// OublieContournement is called, while a failed attempt leaves it free for the next.
TEST_F(DossiersInstallation, FichiersDeContournementOuvertsUneFois)
{
    QString const bin = InstalleProduit(Chemin("Produit"), false);
    Ecris(true, QStringLiteral("Quorvel/12.0/Installation"), QStringLiteral("DossierQuorvelPrive"), bin);
    QString const vorlink = InstalleVorlink(Chemin("Vorlink"));
    Ecris(false, QStringLiteral("Vorlink"), QStringLiteral("DossierVorlink"), vorlink);
    // Each configuration file gives its own name under "Qui", so reading that one value tells
    // which file the store was opened from.
    EcrisFichier(Chemin("Vorlink/Application/Config/Config.xml"), "<Config><Choix><Qui>vorlink</Qui></Choix></Config>");
    UniChaine qui;
    // The product's configuration folder is still missing: no store.
    QDir(Chemin("Produit/App/Config")).removeRecursively();
    ContournementBrenmarique::CreeContournementQuorvel();
    EXPECT_FALSE(Contournement::EstValide());
    // A damaged file makes no valid store either.
    EcrisFichier(Chemin("Produit/App/Config/Config.xml"), "<Config><Choix><Qui>quorvel</Qui></Ch");
    ContournementBrenmarique::CreeContournementQuorvel();
    EXPECT_FALSE(Contournement::EstValide());
    // The same call now succeeds after two failures, so a failed opening must not be remembered as
    // the one attempt allowed.
    EcrisFichier(Chemin("Produit/App/Config/Config.xml"), "<Config><Choix><Qui>quorvel</Qui></Choix></Config>");
    ContournementBrenmarique::CreeContournementQuorvel();
    ASSERT_TRUE(Contournement::EstValide());
    // The connector's file is present and readable, yet the value read next is still "quorvel":
    // with a valid store in place this call changes nothing.
    ContournementBrenmarique::CreeContournementVorlink();
    ASSERT_TRUE(Contournement::LisStr(UniChaine(u"Choix"), UniChaine(u"Qui"), qui));
    EXPECT_EQ(Q(qui), QStringLiteral("quorvel"));

    soutien::OublieContournement();
    // The same call that had no effect above now opens the connector's file, because the store has
    // been forgotten.
    ContournementBrenmarique::CreeContournementVorlink();
    ASSERT_TRUE(Contournement::LisStr(UniChaine(u"Choix"), UniChaine(u"Qui"), qui));
    EXPECT_EQ(Q(qui), QStringLiteral("vorlink"));

    soutien::OublieContournement();
    EcrisFichier(Chemin("Cueillor/Config.xml"), "<Config><Choix><Qui>cueillor</Qui></Choix></Config>");
    // This opener takes its folder from the caller and expects Config.xml directly in it. A folder
    // that does not exist gives no store, and the next call can still succeed.
    ContournementBrenmarique::CreeContournementCueillor(UniChemin(Chemin("absent")));
    EXPECT_FALSE(Contournement::EstValide());
    ContournementBrenmarique::CreeContournementCueillor(UniChemin(Chemin("Cueillor")));
    ASSERT_TRUE(Contournement::LisStr(UniChaine(u"Choix"), UniChaine(u"Qui"), qui));
    EXPECT_EQ(Q(qui), QStringLiteral("cueillor"));
}

TEST_F(DossiersInstallation, DossierVisuel)
{
    EXPECT_EQ(Q(RoutinesQuorvelQt::DonneDossierVisuel()), QString());
    QDir().mkpath(Chemin("visuel"));
    Ecris(false, QStringLiteral("visuel"), QStringLiteral("cheminVisuel"), Chemin("visuel"));
    EXPECT_EQ(Q(RoutinesQuorvelQt::DonneDossierVisuel()), Chemin("visuel"));
    // This folder was not created. The stored path is checked against the disk on each call, so
    // the result goes back to empty although the previous call gave a folder.
    Ecris(false, QStringLiteral("visuel"), QStringLiteral("cheminVisuel"), Chemin("parti"));
    EXPECT_EQ(Q(RoutinesQuorvelQt::DonneDossierVisuel()), QString());
}

} // namespace
