// The product's network ini in temporary installations: every preference kind
// read and written, the speaker kinds, the proxy, the search engine and the
// folders, the dictionary lists (POSIX paths) and their writer, the instance
// rules, the e-mail check's states from the connector's file, the defaults
// with no file anywhere, damaged and cut files, and the proxy kind through
// QVariant and QDataStream.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QMetaType>
#include <QSettings>
#include <QVariant>

#include <random>

#include "libappcore/connector/ReseauIniQuorvel.h"
#include "libappcore/connector/ReseauIniVorlink.h"
#include "libappcore/tests/connector/SoutienComposant.h"
#include "libappcore/tests/connector/SoutienConnecteur.h"

namespace {

using Q = ReseauIniQuorvel;

// The ini instance is one slot for the whole process and its paths depend on the environment. This
// fixture gives each test an empty slot and its own configuration folder; without that, a test
// would receive the instance left by the one before.
class ReseauQuorvel : public soutien::EnvironnementComposant {
protected:
    void SetUp() override
    {
        // The base goes first because Chemin, used on the next line, gives paths in the folder it
        // prepares. The slot is emptied last, so no instance made before the variable was set can
        // survive.
        EnvironnementComposant::SetUp();
        maConfig = std::make_unique<soutien::VariableTemporaire>("XDG_CONFIG_HOME", QFile::encodeName(Chemin("config")));
        ReseauIni::LibereSingleton();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the instance is released while its files and the variable still
        // exist, then the variable, then the base's folder.
        ReseauIni::LibereSingleton();
        maConfig.reset();
        EnvironnementComposant::TearDown();
    }
    // A product installation found from its own program folder; the path of
    // its configuration folder's copy.
    QString Installe()
    {
        // Prepares the folders but no ini file: a test that calls nothing else starts with the
        // product's copy absent. The path is returned all the same, ready to be written.
        QString const bin = InstalleProduit(Chemin("Quorvel"), false);
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(bin));
        return Produit();
    }
    // Just builds the path; the file may not exist.
    QString Produit() const { return Chemin("Quorvel/App/Config/ReseauQuorvel.ini"); }
    // Lies under the folder that SetUp puts in XDG_CONFIG_HOME, so the real user's settings are
    // neither read nor changed.
    QString Utilisateur() const { return Chemin("config/Brenmar/Quorvel/ReseauQuorvel.ini"); }
    // A fresh instance on the product's copy holding this text.
    Q *OuvreProduit(QByteArray const &texte, bool ecriture = false)
    {
        // The file must be written and the slot emptied before Instance is called, since a held
        // instance is returned unchanged, with its old path and write flag. The result can be
        // null, hence the assertion in the callers.
        soutien::EcrisFichier(Installe(), texte);
        ReseauIni::LibereSingleton();
        return Q::Instance(ecriture);
    }
    // Reads the raw bytes, past any cache of QSettings. A file that cannot be opened gives an
    // empty array, the same as an empty file.
    static QByteArray Lis(QString const &chemin)
    {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Held by pointer so that TearDown can end it at a chosen moment, before the base is taken
    // down.
    std::unique_ptr<soutien::VariableTemporaire> maConfig;
};

// One row per preference kind. The table also serves the test with no file and the reader of
// damaged files, so a new kind added here is covered there too.
struct CasPreference {
    Q::eTypPreference type;
    char const *cle; // in "Configuration"
    // The result when the key is absent. Most rows give no directive; the two dictionary-creation
    // kinds are on unless a file says otherwise.
    ReseauIni::eEtat defaut;
};

// The keys are compared with the text of the file, so they are part of the stored format. Two of
// them, CDP and CDA, are not derived from the name of their kind.
CasPreference const kPreferences[] = {
    {Q::eAfficherPageNouveautes, "AfficherPageNouveautes", ReseauIni::eEtatAucuneDirective},
    {Q::eAfficherAccompagnement, "AfficherAccompagnement", ReseauIni::eEtatAucuneDirective},
    {Q::eAfficherPriseEnMain, "AfficherPriseEnMain", ReseauIni::eEtatAucuneDirective},
    {Q::eCtrlFiltreContenuDicosQuorvel, "CtrlFiltreContenuDicosQuorvel", ReseauIni::eEtatAucuneDirective},
    {Q::eCtrlFiltreContenuWikipedia, "CtrlFiltreContenuWikipedia", ReseauIni::eEtatAucuneDirective},
    {Q::eComplementGlobalAcces, "ComplementGlobalAcces", ReseauIni::eEtatAucuneDirective},
    {Q::eComplementWikipediaAcces, "ComplementWikipediaAcces", ReseauIni::eEtatAucuneDirective},
    {Q::eComplementMoteurCartesAcces, "ComplementMoteurCartesAcces", ReseauIni::eEtatAucuneDirective},
    {Q::eComplementGDTAcces, "ComplementGDTAcces", ReseauIni::eEtatAucuneDirective},
    {Q::eComplementTermiumAcces, "ComplementTermiumAcces", ReseauIni::eEtatAucuneDirective},
    {Q::eComplementAcademieMedecineAcces, "ComplementAcademieMedecineAcces", ReseauIni::eEtatAucuneDirective},
    {Q::eComplementAcademiePharmacieAcces, "ComplementAcademiePharmacieAcces", ReseauIni::eEtatAucuneDirective},
    {Q::eComplementMoteurRechercheAcces, "ComplementMoteurRechercheAcces", ReseauIni::eEtatAucuneDirective},
    {Q::eComplementAutreAcces, "ComplementAutreAcces", ReseauIni::eEtatAucuneDirective},
    {Q::eTaireMessageErreurModules, "TaireMessageErreurModules", ReseauIni::eEtatAucuneDirective},
    {Q::eCreationDicosPerso, "CDP", ReseauIni::eEtatForceActif},
    {Q::eCreationDicosAlerte, "CDA", ReseauIni::eEtatForceActif},
    {Q::ePermettreSynchroNuvaris, "PermettreSynchroNuvaris", ReseauIni::eEtatAucuneDirective},
    {Q::ePermettrePrononciation, "PermettrePrononciation", ReseauIni::eEtatAucuneDirective},
    {Q::eComplementGoogleNgramsAcces, "ComplementGoogleNgramsAcces", ReseauIni::eEtatAucuneDirective},
    {Q::eComplementGoogleTrendsAcces, "ComplementGoogleTrendsAcces", ReseauIni::eEtatAucuneDirective},
    {Q::eComplementUNTermAcces, "ComplementUNTermAcces", ReseauIni::eEtatAucuneDirective},
};

// Every kind: its default when absent, a stored state, a written state found
// under its own key, and the removal that brings the default back.
TEST_F(ReseauQuorvel, ChaquePreferenceLueEcriteEtRetiree)
{
    // The write flag is needed: through a read-only instance each MetsPreference below would
    // return false.
    Q *ini = OuvreProduit("[GestionnaireReseau]\ntypReseauIni=1\n", true);
    ASSERT_NE(ini, nullptr);
    for (CasPreference const &c : kPreferences) {
        SCOPED_TRACE(c.cle);
        EXPECT_EQ(ini->DonnePreference(c.type), c.defaut);
        ASSERT_TRUE(ini->MetsPreference(c.type, ReseauIni::eEtatInactifModifiable));
        EXPECT_EQ(ini->DonnePreference(c.type), ReseauIni::eEtatInactifModifiable);
        // A second reader on the same path, independent of the instance, shows that the value
        // reached the file under the right key. State eEtatInactifModifiable is stored as "2".
        QSettings relu(Produit(), QSettings::IniFormat);
        EXPECT_EQ(relu.value(QStringLiteral("Configuration/") + c.cle).toString(), QStringLiteral("2"));
        ASSERT_TRUE(ini->MetsPreference(c.type, ReseauIni::eEtatForceActif));
        EXPECT_EQ(ini->DonnePreference(c.type), ReseauIni::eEtatForceActif);
        // Writing "no directive" removes the key instead of storing -1. For CDP and CDA this
        // matters: the next reading gives their active default again, where a stored -1 would give
        // no directive.
        ASSERT_TRUE(ini->MetsPreference(c.type, ReseauIni::eEtatAucuneDirective));
        // The '=' ties the search to the end of a key, so a longer key that begins with the same
        // letters does not match.
        EXPECT_FALSE(Lis(Produit()).contains(QByteArray(c.cle) + '=')) << Lis(Produit()).constData();
        EXPECT_EQ(ini->DonnePreference(c.type), c.defaut);
    }
    // Kinds outside the table: -1, and nothing written.
    for (int t : {-1, 18, 23, 1000}) {
        // 18 is refused like the far values, so a number of small size is not enough: the kind
        // must be one the table knows.
        SCOPED_TRACE(t);
        auto const type = static_cast<Q::eTypPreference>(t);
        EXPECT_EQ(ini->DonnePreference(type), ReseauIni::eEtatAucuneDirective);
        EXPECT_FALSE(ini->MetsPreference(type, ReseauIni::eEtatForceActif));
    }
    // A state that is none is refused.
    EXPECT_FALSE(ini->MetsPreference(Q::eAfficherPriseEnMain, static_cast<ReseauIni::eEtat>(4)));
    // The loop above removed this key, so its absence shows that the refused state 4 left no trace
    // in the file.
    EXPECT_FALSE(Lis(Produit()).contains("AfficherPriseEnMain"));
    // The base's kinds keep their own keys.
    EXPECT_TRUE(ini->MetsPreference(ReseauIni::eLanceFureteurExterne, ReseauIni::eEtatForceInactif));
    // The enum's type picks the overload, so the base's kinds do not collide with the product's
    // even where their numbers are equal.
    EXPECT_EQ(ini->DonnePreference(ReseauIni::eLanceFureteurExterne), ReseauIni::eEtatForceInactif);
    EXPECT_TRUE(Lis(Produit()).contains("LanceFureteurExterne=0"));
}

// One stored text is read in two ways: as a state, limited to the known ones, and as a free
// integer.
struct CasValeur {
    char const *nom;
    char const *valeur; // null: absent
    ReseauIni::eEtat etat;
    // Has no upper limit within an int: "5" is no state but is a valid 5 here.
    int locuteur; // PersoGraphie, default -1
};

// Three outcomes to tell apart. Text that is not a whole number, such as "abc", "2.5" or "0x2",
// counts as 0 and so as forced off. A number too large for an int, such as 1099511627776 (2 to the
// 40th), gives -1. A number that fits but is no state gives no directive.
CasValeur const kValeurs[] = {
    {"absent", nullptr, ReseauIni::eEtatAucuneDirective, -1},
    {"zero", "0", ReseauIni::eEtatForceInactif, 0},
    {"trois", "3", ReseauIni::eEtatActifModifiable, 3},
    {"blancs", " 1 ", ReseauIni::eEtatForceActif, 1},
    {"cinq", "5", ReseauIni::eEtatAucuneDirective, 5},
    {"moinsTrois", "-3", ReseauIni::eEtatAucuneDirective, -3},
    {"moinsUn", "-1", ReseauIni::eEtatAucuneDirective, -1},
    {"texte", "abc", ReseauIni::eEtatForceInactif, 0},
    {"vide", "", ReseauIni::eEtatForceInactif, 0},
    {"decimal", "2.5", ReseauIni::eEtatForceInactif, 0},
    {"hexadecimal", "0x2", ReseauIni::eEtatForceInactif, 0},
    {"horsLimites", "99999999999999999999999", ReseauIni::eEtatAucuneDirective, -1},
    {"au40bits", "1099511627776", ReseauIni::eEtatAucuneDirective, -1},
    {"virgules", "1,2", ReseauIni::eEtatForceInactif, 0},
};

TEST_F(ReseauQuorvel, ValeursStockeesEnEtatsEtEnEntiers)
{
    int n = 0;
    for (CasValeur const &c : kValeurs) {
        SCOPED_TRACE(c.nom);
        // One file per case: the settings' cache tells files apart by path.
        QString const fichier = Chemin(QStringLiteral("cas-%1.ini").arg(n++));
        // The kind line is required because the file is opened by an explicit path: without
        // typReseauIni=1, Instance would return null.
        QByteArray texte = "[GestionnaireReseau]\ntypReseauIni=1\n[Configuration]\n";
        // A null pointer leaves the keys out, which is not the same as the empty value: absent
        // gives the default, empty gives 0.
        if (c.valeur) {
            texte += QByteArray("AfficherPageNouveautes=") + c.valeur + "\n";
            texte += QByteArray("PersoGraphie=") + c.valeur + "\n";
            texte += QByteArray("CDP=") + c.valeur + "\n";
        }
        soutien::EcrisFichier(fichier, texte);
        ReseauIni::LibereSingleton();
        Q *ini = Q::Instance(false, UniChaine(fichier));
        ASSERT_NE(ini, nullptr);
        EXPECT_EQ(ini->DonnePreference(Q::eAfficherPageNouveautes), c.etat);
        // The active default applies to an absent key alone. A stored but invalid value, such as
        // 5, gives no directive here and not the default.
        EXPECT_EQ(ini->DonnePreference(Q::eCreationDicosPerso),
                  c.valeur ? c.etat : ReseauIni::eEtatForceActif);
        EXPECT_EQ(ini->DonnePreference(Q::ePersoGraphie), c.locuteur);
    }
}

TEST_F(ReseauQuorvel, PreferencesDuLocuteur)
{
    // This file has no typReseauIni, and yet it is accepted: the kind is asked of a file handed
    // over by path, not of the product's own copy.
    Q *ini = OuvreProduit("[Configuration]\nPersoRegion=7\n", true);
    ASSERT_NE(ini, nullptr);
    struct Cas {
        Q::eTypPreferenceLocuteur type;
        char const *cle;
        int defaut;
    };
    // The defaults are not uniform: the user's language falls back to 0, the others to -1.
    Cas const cas[] = {
        {Q::ePersoLangueUtilisateur, "PersoLangueUtilisateur", 0},
        {Q::ePersoGraphie, "PersoGraphie", -1},
        {Q::ePersoRegionAnglaise, "PersoRegionAnglaise", -1},
    };
    EXPECT_EQ(ini->DonnePreference(Q::ePersoRegion), 7);
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.cle);
        EXPECT_EQ(ini->DonnePreference(c.type), c.defaut);
        // Stored unchanged, any integer.
        ASSERT_TRUE(ini->MetsPreference(c.type, 12345));
        EXPECT_EQ(ini->DonnePreference(c.type), 12345);
        EXPECT_TRUE(Lis(Produit()).contains(QByteArray(c.cle) + "=12345"));
        // -1 removes the key, so it cannot be stored as a value: after this call
        // PersoLangueUtilisateur reads 0, its default, and not -1.
        ASSERT_TRUE(ini->MetsPreference(c.type, -1));
        EXPECT_FALSE(Lis(Produit()).contains(QByteArray(c.cle) + '='));
        EXPECT_EQ(ini->DonnePreference(c.type), c.defaut);
    }
    // An unknown kind gives -1 on reading, whatever the defaults above, and refuses to be written.
    for (int t : {4, -1, 99}) {
        auto const type = static_cast<Q::eTypPreferenceLocuteur>(t);
        EXPECT_EQ(ini->DonnePreference(type), -1) << t;
        EXPECT_FALSE(ini->MetsPreference(type, 2)) << t;
    }
}

// Three keys are read together and give one result, so a row holds their lines as a block.
struct CasProxy {
    char const *nom;
    char const *configuration; // the section's lines
    // Must end with a newline when not empty, since the test appends another line straight after
    // it.
    bool resultat;
    eTypeDetectionProxy type; // when the result is true
    // Compared when the result is true, or when the row has no line at all; in the latter case it
    // is the value the caller had before.
    char const *adresse;
    int port;
};

// A type outside 0 to 4, or one that is no number, makes the reading fail. An absent type does
// not, as long as another key is there: it then counts as eDetectionProxyAucun. A port that is
// absent, not numeric or too large gives -1, and the reading still succeeds.
CasProxy const kProxys[] = {
    {"rien", "", false, eDetectionProxySysteme, "avant", 1},
    {"seulementLePort", "PortProxy=8080\n", true, eDetectionProxyAucun, "", 8080},
    {"http", "TypeProxy=3\nAdresseProxy=proxy.example.org\nPortProxy=3128\n", true, eDetectionProxyHttp,
     "proxy.example.org", 3128},
    {"socks", "TypeProxy=4\nAdresseProxy=10.0.0.1\n", true, eDetectionProxySocks5, "10.0.0.1", -1},
    {"automatique", "TypeProxy=0\n", true, eDetectionProxyAutomatique, "", -1},
    {"seulementLAdresse", "AdresseProxy=p\n", true, eDetectionProxyAucun, "p", -1},
    {"portTexte", "TypeProxy=2\nPortProxy=huit\n", true, eDetectionProxySysteme, "", -1},
    {"portImmense", "TypeProxy=2\nPortProxy=99999999999\n", true, eDetectionProxySysteme, "", -1},
    {"typeHorsListe", "TypeProxy=5\nAdresseProxy=a\nPortProxy=1\n", false, eDetectionProxySysteme, "a", 1},
    {"typeNegatif", "TypeProxy=-1\n", false, eDetectionProxySysteme, "", -1},
    {"typeTexte", "TypeProxy=http\n", false, eDetectionProxySysteme, "", -1},
};

TEST_F(ReseauQuorvel, LectureDuProxy)
{
    int n = 0;
    for (CasProxy const &c : kProxys) {
        SCOPED_TRACE(c.nom);
        QString const fichier = Chemin(QStringLiteral("proxy-%1.ini").arg(n++));
        // The trailing AfficherPriseEnMain line keeps the section from being empty in the "rien"
        // row, so that row tests absent proxy keys and not an absent section.
        soutien::EcrisFichier(fichier, QByteArray("[GestionnaireReseau]\ntypReseauIni=1\n[Configuration]\n") +
                                           c.configuration + "AfficherPriseEnMain=1\n");
        ReseauIni::LibereSingleton();
        Q *ini = Q::Instance(false, UniChaine(fichier));
        ASSERT_NE(ini, nullptr);
        // Outputs that must stay untouched when nothing is read.
        eTypeDetectionProxy type = eDetectionProxySysteme;
        // Recognisable starting values: an output that still holds "avant" or 1 has not been
        // written.
        UniChaine adresse(u"avant");
        int port = 1;
        EXPECT_EQ(ini->DonnePreferenceProxy(type, adresse, port), c.resultat);
        // On failure the caller's type must stay as it was, so a caller may set its own default
        // before the call.
        EXPECT_EQ(type, c.resultat ? c.type : eDetectionProxySysteme);
        // For the rows that fail on a bad type, address and port are not compared, so callers
        // should not rely on them after a false result.
        if (c.resultat || std::string(c.configuration).empty()) {
            EXPECT_EQ(static_cast<QString>(adresse), QString::fromUtf8(c.adresse));
            EXPECT_EQ(port, c.port);
        }
    }
}

TEST_F(ReseauQuorvel, EcritureDuProxy)
{
    // The three keys are filled beforehand so that the first write has something to remove.
    Q *ini = OuvreProduit("[Configuration]\nTypeProxy=3\nAdresseProxy=ancien\nPortProxy=80\n", true);
    ASSERT_NE(ini, nullptr);
    // No address and no port: only the type stays.
    ASSERT_TRUE(ini->MetsPreferenceProxy(eDetectionProxyAucun, UniChaine(), -1));
    QSettings relu(Produit(), QSettings::IniFormat);
    relu.beginGroup(QStringLiteral("Configuration"));
    // An empty address and a port of -1 delete their keys. Had the old ones stayed, the next
    // reading would join the new type to the address "ancien" and to port 80.
    EXPECT_EQ(relu.childKeys(), QStringList{QStringLiteral("TypeProxy")});
    EXPECT_EQ(relu.value(QStringLiteral("TypeProxy")).toString(), QStringLiteral("1"));
    relu.endGroup();
    ASSERT_TRUE(ini->MetsPreferenceProxy(eDetectionProxySocks5, UniChaine(u"socks.example"), 1080));
    // These differ from the values just written, so the checks below cannot pass unless the three
    // outputs are filled.
    eTypeDetectionProxy type = eDetectionProxyAucun;
    UniChaine adresse;
    int port = 0;
    ASSERT_TRUE(ini->DonnePreferenceProxy(type, adresse, port));
    EXPECT_EQ(type, eDetectionProxySocks5);
    EXPECT_EQ(static_cast<QString>(adresse), QStringLiteral("socks.example"));
    EXPECT_EQ(port, 1080);

    // Read only: nothing changes, the answer is false.
    ReseauIni::LibereSingleton();
    Q *lecture = Q::Instance(false);
    ASSERT_NE(lecture, nullptr);
    // The bytes are taken after the release, so they hold what the writer left and serve as the
    // reference for both refused calls.
    QByteArray const avant = Lis(Produit());
    EXPECT_FALSE(lecture->MetsPreferenceProxy(eDetectionProxyHttp, UniChaine(u"h"), 8080));
    // Removing keys is a change as well, and must be refused like a write.
    EXPECT_FALSE(lecture->MetsPreferenceProxy(eDetectionProxyHttp, UniChaine(), -1));
    EXPECT_EQ(Lis(Produit()), avant);
}

TEST_F(ReseauQuorvel, MoteurDeRechercheEtDossiers)
{
    // The folder holds "=", a non-ASCII letter and a final slash: the value starts after the first
    // "=" of the line and keeps the rest as it is.
    Q *ini = OuvreProduit("[Configuration]\nMoteurRechercheExterne=DuckDuckGo\n"
                          "EmplacementDicoPersoDefaut=/srv/dicos/équipe=1/\n"
                          "EmplacementFichPers=/home/partage/perso\n",
                          true);
    ASSERT_NE(ini, nullptr);
    bool present = false;
    EXPECT_EQ(static_cast<QString>(ini->DonneMoteurRechercheExterne(present)), QStringLiteral("DuckDuckGo"));
    EXPECT_TRUE(present);
    EXPECT_EQ(static_cast<QString>(ini->DonneDossierDefautDicoPerso()), QStringLiteral("/srv/dicos/équipe=1/"));
    EXPECT_EQ(static_cast<QString>(ini->DonneEmplacementFichiersPersonnels()), QStringLiteral("/home/partage/perso"));
    // Any text is handed over unchanged.
    ASSERT_TRUE(ini->MetsMoteurRechercheExterne(UniChaine(u"Yahoo!")));
    EXPECT_EQ(static_cast<QString>(ini->DonneMoteurRechercheExterne(present)), QStringLiteral("Yahoo!"));
    // An unquoted comma would make QSettings read a list of values. The path coming back whole
    // shows that the writer and the reader agree on the quoting.
    ASSERT_TRUE(ini->MetsDossierDefautDicoPerso(UniChemin(UniChaine(u"/mnt/a, b/c"))));
    EXPECT_EQ(static_cast<QString>(ini->DonneDossierDefautDicoPerso()), QStringLiteral("/mnt/a, b/c"));

    // Writes over the file directly, then empties the slot, so the next instance starts from a
    // file without these keys.
    soutien::EcrisFichier(Produit(), "[Configuration]\nAutre=1\n");
    ReseauIni::LibereSingleton();
    Q *lecture = Q::Instance(false);
    ASSERT_NE(lecture, nullptr);
    // Set to true first, because the reader must put it to false itself when the key is absent; an
    // empty text alone does not tell absent from empty.
    present = true;
    EXPECT_TRUE(lecture->DonneMoteurRechercheExterne(present).EstVide());
    EXPECT_FALSE(present);
    EXPECT_TRUE(lecture->DonneDossierDefautDicoPerso().EstVide());
    EXPECT_TRUE(lecture->DonneEmplacementFichiersPersonnels().EstVide());
    EXPECT_FALSE(lecture->MetsMoteurRechercheExterne(UniChaine(u"Bing")));
    EXPECT_FALSE(lecture->MetsDossierDefautDicoPerso(UniChemin(UniChaine(u"/x"))));
    // Byte equality shows that neither the refused writes nor the readings rewrote the file.
    EXPECT_EQ(Lis(Produit()), QByteArray("[Configuration]\nAutre=1\n"));
}

TEST_F(ReseauQuorvel, ListesDeDictionnaires)
{
    // The entries vary the order of fields, add unknown ones and put "=" inside a path. In the
    // entry 1, AUTRE is skipped and the path, being last, runs to the end of the text.
    Q *ini = OuvreProduit("[Dictionnaires]\n"
                          "10=\"CHEMIN=/srv/dicos/dix.dic/LECTURESEULE=0/ACTIF=2\"\n"
                          "0=\"CHEMIN=/srv/dicos/a=b/équipe.dic/LECTURESEULE=1/ACTIF=1\"\n"
                          "1=\"AUTRE=9/LECTURESEULE=1/ACTIF=0/CHEMIN=/home/x/y z.dic\"\n"
                          "[DictionnairesAlerte]\n"
                          "a=\"COULEUR=rouge/CHEMIN=/srv/alertes/règles.dic/ACTIF=1\"\n"
                          "b=\"ACTIF=1/LECTURESEULE=1\"\n"
                          "c=\"CHEMIN=/srv/x/NOTE=1/ACTIF=3\"\n");
    ASSERT_NE(ini, nullptr);
    std::list<InfoDicoReseau> const perso = ini->LisInfosDicosPersoReseau();
    // The ini reader's key order, not the numbers'.
    QSettings relu(Produit(), QSettings::IniFormat);
    relu.beginGroup(QStringLiteral("Dictionnaires"));
    // Keys sort as text, so "10" would come before "2". The order of the list depends on this;
    // whoever writes entries must not count on numeric order beyond nine.
    ASSERT_EQ(relu.childKeys(), (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("10")}));
    struct Attendu {
        char const *chemin;
        bool lectureSeule;
        int etat;
    };
    // Follows the key order 0, 1, 10 and not the order of the lines in the file, where 10 comes
    // first.
    Attendu const attendusPerso[] = {
        {"/srv/dicos/a=b/équipe.dic", true, 1},
        {"/home/x/y z.dic", true, 0},
        {"/srv/dicos/dix.dic", false, 2},
    };
    // Fatal, because the loop advances the iterator once per expected row and would otherwise run
    // past the end of a shorter list.
    ASSERT_EQ(perso.size(), std::size(attendusPerso));
    auto it = perso.begin();
    for (Attendu const &a : attendusPerso) {
        SCOPED_TRACE(a.chemin);
        EXPECT_EQ(static_cast<QString>(it->chemin), QString::fromUtf8(a.chemin));
        EXPECT_EQ(it->lectureSeule, a.lectureSeule);
        EXPECT_EQ(it->etat, a.etat);
        EXPECT_EQ(it->type, Q::kTypeDicoPerso);
        ++it;
    }
    // A path ends only at a known field: what follows it up to one is the
    // path's (a POSIX path may hold "/" and "=").
    std::list<InfoDicoReseau> const alertes = ini->LisInfosDicosAlerteReseau();
    ASSERT_EQ(alertes.size(), 3u);
    // COULEUR is unknown and comes before the path, so it is dropped.
    EXPECT_EQ(static_cast<QString>(alertes.front().chemin), QStringLiteral("/srv/alertes/règles.dic"));
    EXPECT_FALSE(alertes.front().lectureSeule);
    EXPECT_EQ(alertes.front().etat, 1);
    EXPECT_EQ(alertes.front().type, Q::kTypeDicoAlerte);
    // An entry without a path keeps the rest of its fields.
    InfoDicoReseau const &sansChemin = *std::next(alertes.begin());
    EXPECT_TRUE(sansChemin.chemin.EstVide());
    EXPECT_TRUE(sansChemin.lectureSeule);
    EXPECT_EQ(sansChemin.type, Q::kTypeDicoAlerte);
    // NOTE is no known field, so "/NOTE=1" belongs to the path, which stops at ACTIF. A
    // consequence: a folder whose name looks like a known field followed by "=" would end the path
    // there.
    EXPECT_EQ(static_cast<QString>(alertes.back().chemin), QStringLiteral("/srv/x/NOTE=1"));
    EXPECT_EQ(alertes.back().etat, 3);

    // Missing groups: empty lists.
    soutien::EcrisFichier(Produit(), "[Configuration]\nCDP=0\n");
    // The same instance is used without a release, so the lists are read from the file at each
    // call and not kept from the first reading.
    EXPECT_TRUE(ini->LisInfosDicosPersoReseau().empty());
    EXPECT_TRUE(ini->LisInfosDicosAlerteReseau().empty());
}

// Fault mended: the writer wrote through a read-only instance, and keys beyond
// the new list stayed, bringing removed dictionaries back.
TEST_F(ReseauQuorvel, LEcrivainRemplaceLeGroupeEtRespecteLaLectureSeule)
{
    // Four old entries against two new ones, with a gap before 10, so a writer that overwrote 0
    // and 1 and removed just the next key would still leave one behind.
    QByteArray const depart = "[Dictionnaires]\n0=\"CHEMIN=/a.dic/LECTURESEULE=0/ACTIF=1\"\n"
                              "1=\"CHEMIN=/b.dic/LECTURESEULE=0/ACTIF=1\"\n"
                              "2=\"CHEMIN=/c.dic/LECTURESEULE=0/ACTIF=1\"\n"
                              "10=\"CHEMIN=/d.dic/LECTURESEULE=0/ACTIF=1\"\n"
                              "[DictionnairesAlerte]\n0=\"CHEMIN=/alerte.dic/LECTURESEULE=1/ACTIF=1\"\n";
    Q *lecture = OuvreProduit(depart, false);
    ASSERT_NE(lecture, nullptr);
    InfoDicoReseau premier;
    premier.chemin = UniChemin(UniChaine(u"/srv/partage/Dupont=Jean/perso.dic"));
    premier.lectureSeule = true;
    premier.etat = 2;
    InfoDicoReseau second;
    // The comma tests the quoting, as the "=" in the first path tests the field split.
    // lectureSeule is not set here and must read back as false.
    second.chemin = UniChemin(UniChaine(u"/srv/partage/commun, 2024.dic"));
    second.etat = 1;
    // Refused as a whole and before any change: the file must keep its exact bytes, not a cleared
    // group.
    EXPECT_FALSE(lecture->EcrisInfosDicoPersoReseau({premier, second}));
    EXPECT_EQ(Lis(Produit()), depart);

    ReseauIni::LibereSingleton();
    // The read-only instance has to be released first, or this call would return it again and the
    // write flag would have no effect.
    Q *ecriture = Q::Instance(true);
    ASSERT_NE(ecriture, nullptr);
    ASSERT_TRUE(ecriture->EcrisInfosDicoPersoReseau({premier, second}));
    QSettings relu(Produit(), QSettings::IniFormat);
    relu.beginGroup(QStringLiteral("Dictionnaires"));
    // The old keys 2 and 10 are gone, so the group now holds exactly the list that was passed,
    // numbered from 0.
    EXPECT_EQ(relu.childKeys(), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    relu.endGroup();
    std::list<InfoDicoReseau> const relus = ecriture->LisInfosDicosPersoReseau();
    ASSERT_EQ(relus.size(), 2u);
    EXPECT_EQ(static_cast<QString>(relus.front().chemin), QStringLiteral("/srv/partage/Dupont=Jean/perso.dic"));
    EXPECT_TRUE(relus.front().lectureSeule);
    EXPECT_EQ(relus.front().etat, 2);
    EXPECT_EQ(static_cast<QString>(relus.back().chemin), QStringLiteral("/srv/partage/commun, 2024.dic"));
    EXPECT_FALSE(relus.back().lectureSeule);
    // The alert group is not touched.
    ASSERT_EQ(ecriture->LisInfosDicosAlerteReseau().size(), 1u);
    // An empty list empties the group.
    ASSERT_TRUE(ecriture->EcrisInfosDicoPersoReseau({}));
    EXPECT_TRUE(ecriture->LisInfosDicosPersoReseau().empty());
}

TEST_F(ReseauQuorvel, LecrivainRefuseUnFichierProtege)
{
    // For root the system ignores the file's permissions, so the write would succeed and the test
    // would fail without cause.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    QByteArray const depart = "[Dictionnaires]\n0=\"CHEMIN=/a.dic/LECTURESEULE=0/ACTIF=1\"\n";
    soutien::EcrisFichier(Installe(), depart, QFile::ReadOwner);
    // The instance is given even though the file cannot be written; the refusal comes with each
    // write, so callers must test those results.
    Q *ini = Q::Instance(true);
    ASSERT_NE(ini, nullptr);
    InfoDicoReseau info;
    info.chemin = UniChemin(UniChaine(u"/b.dic"));
    EXPECT_FALSE(ini->EcrisInfosDicoPersoReseau({info}));
    EXPECT_FALSE(ini->MetsPreference(Q::eCreationDicosPerso, ReseauIni::eEtatForceInactif));
    // Gives the write permission back before the comparison, so the protected state does not
    // outlast the test.
    QFile::setPermissions(Produit(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(Lis(Produit()), depart);
}

TEST_F(ReseauQuorvel, SansFichierNullePartLesDefauts)
{
    // The path alone: nothing is written there, so the file does not exist when the instance is
    // made.
    QString const produit = Installe();
    Q *ini = Q::Instance(false);
    ASSERT_NE(ini, nullptr);
    EXPECT_TRUE(ini->EstReseauIniQuorvel());
    EXPECT_FALSE(ini->EstReseauIniVorlink());
    EXPECT_EQ(static_cast<QString>(Q::DonneNomFichierReseau()), QStringLiteral("ReseauQuorvel.ini"));
    // The path of the product's copy is reported although the file is absent, so a path is no
    // proof of a file; DonneReseauIniPresent gives that answer.
    EXPECT_EQ(static_cast<QString>(ini->DonneCheminFichierPreferencesChargay()), produit);
    EXPECT_FALSE(ini->DonneReseauIniPresent());
    for (CasPreference const &c : kPreferences)
        EXPECT_EQ(ini->DonnePreference(c.type), c.defaut) << c.cle;
    EXPECT_EQ(ini->DonnePreference(Q::ePersoLangueUtilisateur), 0);
    EXPECT_EQ(ini->DonnePreference(Q::ePersoRegion), -1);
    eTypeDetectionProxy type = eDetectionProxyHttp;
    UniChaine adresse;
    int port = 0;
    EXPECT_FALSE(ini->DonnePreferenceProxy(type, adresse, port));
    EXPECT_TRUE(ini->LisInfosDicosPersoReseau().empty());
    EXPECT_EQ(ini->DonnePrefVigimel().etatCorrectionAuto, ReseauIni::eEtatAucuneDirective);
    EXPECT_EQ(ini->DonnePrefVigimel().etatPiecesJointes, ReseauIni::eEtatAucuneDirective);
    EXPECT_EQ(ini->DonnePreferenceLangue(), DLocale::kPrefAucune);
    // Read only: no file is made.
    EXPECT_FALSE(ini->MetsPreference(Q::eAfficherAccompagnement, ReseauIni::eEtatForceActif));
    // Readings and refused writes must not create an empty file, in either place.
    EXPECT_FALSE(QFileInfo::exists(produit));
    EXPECT_FALSE(QFileInfo::exists(Utilisateur()));

    // A writer with no file anywhere writes the product's copy.
    ReseauIni::LibereSingleton();
    Q *ecriture = Q::Instance(true);
    ASSERT_NE(ecriture, nullptr);
    // The first successful write creates the file, in the product's folder and not in the user's.
    EXPECT_TRUE(ecriture->MetsPreference(Q::eAfficherAccompagnement, ReseauIni::eEtatForceActif));
    EXPECT_TRUE(Lis(produit).contains("AfficherAccompagnement=1"));
    EXPECT_FALSE(QFileInfo::exists(Utilisateur()));
}

// No program folder found (no installation) and no user copy: no path from
// the root or the working folder is read or written.
TEST_F(ReseauQuorvel, SansInstallationRienNEstLuNiEcrit)
{
    // Installe is not called, and the write flag is set on purpose: the refusals below come from
    // the lack of a path, not from a read-only instance.
    Q *ini = Q::Instance(true);
    ASSERT_NE(ini, nullptr);
    EXPECT_EQ(static_cast<QString>(ini->DonneCheminFichierPreferencesChargay()), QString());
    EXPECT_EQ(ini->DonnePreference(Q::eCreationDicosAlerte), ReseauIni::eEtatForceActif);
    EXPECT_FALSE(ini->MetsPreference(Q::eCreationDicosAlerte, ReseauIni::eEtatForceInactif));
    EXPECT_FALSE(ini->EcrisInfosDicoPersoReseau({InfoDicoReseau()}));
    // An empty program folder joined to the relative path would give exactly this place at the
    // root of the disk, and the bare name would fall in the working folder.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/App/Config/ReseauQuorvel.ini")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("ReseauQuorvel.ini")));
}

TEST_F(ReseauQuorvel, LaCopieItineranteDeLUtilisateurPasseAvant)
{
    QString const produit = Installe();
    soutien::EcrisFichier(produit, "[Configuration]\nCDA=0\nPersoRegion=2\n");
    // The two copies disagree on CDA, and PersoRegion is in the product's copy alone. The first
    // shows which file wins, the second whether the other one fills the gaps.
    soutien::EcrisFichier(Utilisateur(), "[Configuration]\nCDA=3\n");
    Q *ini = Q::Instance(false);
    ASSERT_NE(ini, nullptr);
    EXPECT_EQ(static_cast<QString>(ini->DonneCheminFichierPreferencesChargay()), Utilisateur());
    EXPECT_EQ(ini->DonnePreference(Q::eCreationDicosAlerte), ReseauIni::eEtatActifModifiable);
    // One file is read, not a merge of both.
    EXPECT_EQ(ini->DonnePreference(Q::ePersoRegion), -1);
    // Without the user's copy, the product's.
    ReseauIni::LibereSingleton();
    // The choice between the two files is made when the instance is created, so the slot is
    // emptied before the file is taken away and asked for again.
    QFile::remove(Utilisateur());
    ini = Q::Instance(false);
    ASSERT_NE(ini, nullptr);
    EXPECT_EQ(static_cast<QString>(ini->DonneCheminFichierPreferencesChargay()), produit);
    EXPECT_EQ(ini->DonnePreference(Q::eCreationDicosAlerte), ReseauIni::eEtatForceInactif);
}

TEST_F(ReseauQuorvel, ReglesDeLInstance)
{
    QString const produit = Installe();
    // Each file has its own CDP value, so the value read tells which one was opened: 0 for the
    // product's copy, 2 for the explicit path, and the active default when no file holds the key.
    soutien::EcrisFichier(produit, "[GestionnaireReseau]\ntypReseauIni=1\n[Configuration]\nCDP=0\n");
    QString const vorlink = Chemin("Vorlink.ini");
    soutien::EcrisFichier(vorlink, "[GestionnaireReseau]\ntypReseauIni=2\n");
    QString const sansGenre = Chemin("SansGenre.ini");
    soutien::EcrisFichier(sansGenre, "[Configuration]\nCDP=0\n");
    QString const explicite = Chemin("Explicite.ini");
    soutien::EcrisFichier(explicite, "[GestionnaireReseau]\ntypReseauIni=1\n[Configuration]\nCDP=2\n");

    // A file of another kind handed over: no instance, the slot stays empty.
    for (QString const &autre : {vorlink, sansGenre, Chemin("Quorvel")}) {
        SCOPED_TRACE(autre.toStdString());
        EXPECT_EQ(Q::Instance(false, UniChaine(autre)), nullptr);
        EXPECT_EQ(ReseauIni::DonneSingleton(), nullptr);
    }
    // The product's kind at an explicit path: that file.
    Q *ini = Q::Instance(false, UniChaine(explicite));
    ASSERT_NE(ini, nullptr);
    EXPECT_EQ(ini->DonnePreference(Q::eCreationDicosPerso), ReseauIni::eEtatInactifModifiable);
    // Held: given unchanged whatever the path and flag.
    EXPECT_EQ(Q::Instance(true, UniChaine(vorlink)), ini);
    EXPECT_EQ(Q::Instance(true), ini);
    // The instance was made read-only and stays so: asking for a writer does not upgrade it. To
    // write, release the slot first.
    EXPECT_FALSE(ini->MetsPreference(Q::eCreationDicosPerso, ReseauIni::eEtatForceActif));

    // The slot holds the connector's ini: released, and a product instance made.
    ReseauIni::LibereSingleton();
    // Both classes share the slot of their base. The product's Instance must therefore check the
    // kind of what it finds, since a plain cast would treat the connector's object as its own.
    ASSERT_NE(ReseauIniVorlink::Instance(false, UniChaine(vorlink)), nullptr);
    ASSERT_TRUE(ReseauIni::DonneSingleton()->EstReseauIniVorlink());
    Q *apres = Q::Instance(false);
    ASSERT_NE(apres, nullptr);
    EXPECT_EQ(ReseauIni::DonneSingleton(), apres);
    EXPECT_EQ(static_cast<QString>(apres->DonneCheminFichierPreferencesChargay()), produit);
    EXPECT_EQ(apres->DonnePreference(Q::eCreationDicosPerso), ReseauIni::eEtatForceInactif);

    // A missing file at an explicit path: an instance made there all the same.
    ReseauIni::LibereSingleton();
    QString const nouveau = Chemin("nouveau/ReseauQuorvel.ini");
    // An absent file is accepted where an existing one of another kind is refused, which lets a
    // caller create a file at a place of its choice. The folder is created too, as the write below
    // shows.
    Q *vide = Q::Instance(true, UniChaine(nouveau));
    ASSERT_NE(vide, nullptr);
    EXPECT_EQ(vide->DonnePreference(Q::eCreationDicosPerso), ReseauIni::eEtatForceActif);
    EXPECT_TRUE(vide->MetsPreference(Q::eCreationDicosPerso, ReseauIni::eEtatForceInactif));
    EXPECT_TRUE(Lis(nouveau).contains("CDP=0"));
    // The external-link rule of libcorekit reads the same instance.
    EXPECT_EQ(ReseauIni::DonneSingleton(), vide);
}

TEST_F(ReseauQuorvel, EtatsDuCourrielDepuisLeConnecteur)
{
    // The product is installed but the connector is not, which is the first state tested.
    Installe();
    {
        // No connector: both -1 even with the connector's file elsewhere.
        Q *ini = Q::Instance(false);
        ASSERT_NE(ini, nullptr);
        EXPECT_EQ(ini->DonnePrefVigimel().etatCorrectionAuto, ReseauIni::eEtatAucuneDirective);
        EXPECT_EQ(ini->DonnePrefVigimel().etatPiecesJointes, ReseauIni::eEtatAucuneDirective);
    }
    // The connector's installation is found through its per-machine value.
    InstalleVorlink(Chemin("Vorlink"));
    // The stored value names the program folder, while the ini lies in the Config folder beside
    // it, so the reader has to go up one level from the value.
    Ecris(false, QStringLiteral("Vorlink"), QStringLiteral("DossierVorlink"), Chemin("Vorlink/Application/Bin64/"));
    struct Cas {
        char const *nom;
        char const *texte;
        ReseauIni::eEtat correction;
        ReseauIni::eEtat pieces;
    };
    // The same rules as for the product's own states: numbers outside the known states give no
    // directive, text gives 0 and so forced off, and an absent key affects its own state alone.
    Cas const cas[] = {
        {"lesDeux", "[Configuration]\nVigimelCorrectionAuto=1\nVigimelPiecesJointes=2\n", ReseauIni::eEtatForceActif,
         ReseauIni::eEtatInactifModifiable},
        {"horsLimites", "[Configuration]\nVigimelCorrectionAuto=9\nVigimelPiecesJointes=-4\n",
         ReseauIni::eEtatAucuneDirective, ReseauIni::eEtatAucuneDirective},
        {"texte", "[Configuration]\nVigimelCorrectionAuto=oui\n", ReseauIni::eEtatForceInactif,
         ReseauIni::eEtatAucuneDirective},
        {"absents", "[Configuration]\nAutre=1\n", ReseauIni::eEtatAucuneDirective, ReseauIni::eEtatAucuneDirective},
        {"binaire", "\x00\xff\xfe[[=\n\x01", ReseauIni::eEtatAucuneDirective, ReseauIni::eEtatAucuneDirective},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        soutien::EcrisFichier(Chemin("Vorlink/Application/Config/ReseauVorlink.ini"),
                              QByteArray(c.texte, static_cast<int>(std::strlen(c.texte))) + QByteArray(c.nom));
        // The pair belongs to the instance, so a new one is made for each version of the
        // connector's file.
        ReseauIni::LibereSingleton();
        Q *ini = Q::Instance(false);
        ASSERT_NE(ini, nullptr);
        EXPECT_EQ(ini->DonnePrefVigimel().etatCorrectionAuto, c.correction);
        EXPECT_EQ(ini->DonnePrefVigimel().etatPiecesJointes, c.pieces);
        // Copies keep the pair.
        Q copie(*ini);
        EXPECT_EQ(copie.DonnePrefVigimel().etatCorrectionAuto, c.correction);
        // The copy is moved from, not the held instance: the slot must keep its object, and the
        // last line still compares with it.
        Q deplace(std::move(copie));
        EXPECT_EQ(deplace.DonnePrefVigimel().etatPiecesJointes, c.pieces);
        EXPECT_EQ(deplace.DonnePreference(Q::eCreationDicosPerso), ini->DonnePreference(Q::eCreationDicosPerso));
    }
}

// Every reader over a file that is no ini, damaged, huge or cut: nothing
// throws, each answer is one its reader can give.
void LisToutSansEchec(Q const &ini)
{
    // Called for files whose content cannot be predicted, so it checks ranges and kinds, not exact
    // values. An exception from any reader fails the calling test.
    for (CasPreference const &c : kPreferences) {
        ReseauIni::eEtat const e = ini.DonnePreference(c.type);
        EXPECT_TRUE(e >= ReseauIni::eEtatAucuneDirective && e <= ReseauIni::eEtatActifModifiable) << c.cle;
    }
    for (int t = 0; t < 4; ++t)
        (void)ini.DonnePreference(static_cast<Q::eTypPreferenceLocuteur>(t));
    eTypeDetectionProxy type = eDetectionProxyAucun;
    UniChaine adresse;
    int port = -1;
    // The type is checked after a true result alone, because on false it still holds the starting
    // value.
    if (ini.DonnePreferenceProxy(type, adresse, port)) {
        EXPECT_TRUE(EstTypeDetectionProxyValide(type));
    }
    bool present = false;
    (void)ini.DonneMoteurRechercheExterne(present);
    (void)ini.DonneDossierDefautDicoPerso();
    (void)ini.DonneEmplacementFichiersPersonnels();
    // The kind comes from the group that is read and not from the file's text, so it must be right
    // even for a damaged entry.
    for (InfoDicoReseau const &info : ini.LisInfosDicosPersoReseau())
        EXPECT_EQ(info.type, Q::kTypeDicoPerso);
    for (InfoDicoReseau const &info : ini.LisInfosDicosAlerteReseau())
        EXPECT_EQ(info.type, Q::kTypeDicoAlerte);
    (void)ini.DonneReseauIniPresent();
    (void)ini.DonnePreferenceLangue();
    (void)ini.DonnePreference(ReseauIni::eDeploiementParGesRes);
}

QByteArray Garbage(int taille, unsigned graine)
{
    // A fixed seed with a generator whose sequence the C++ standard defines: the same seed gives
    // the same bytes in each run, so a failure can be repeated.
    std::mt19937 alea(graine);
    QByteArray octets(taille, '\0');
    for (char &c : octets)
        c = static_cast<char>(alea());
    return octets;
}

TEST_F(ReseauQuorvel, FichiersEndommages)
{
    // 40009 characters, to go past any fixed buffer a path might be read into.
    QByteArray const longChemin = "/srv/" + QByteArray(40000, 'a') + ".dic";
    QByteArray enorme;
    enorme.reserve(10 * 1024 * 1024 + 100);
    enorme += "[Configuration]\nCDP=2\n[Bourrage]\n";
    // The padding goes into its own section after CDP, so the key must still be found in a file of
    // more than ten million bytes.
    for (int i = 0; enorme.size() < 10 * 1024 * 1024; ++i)
        enorme += "cle" + QByteArray::number(i) + "=" + QByteArray(200, 'x') + "\n";
    struct Cas {
        char const *nom;
        QByteArray texte;
        // 9 lies outside the states, which run from -1 to 3, so it cannot be mistaken for an
        // expected one.
        ReseauIni::eEtat cdp; // expected, or 9 for "any"
    };
    Cas const cas[] = {
        {"pasUnIni", "Ceci n'est pas un fichier ini.\nNi ceci.", ReseauIni::eEtatForceActif},
        {"binaire", Garbage(4096, 7), static_cast<ReseauIni::eEtat>(9)},
        {"nuls", QByteArray(3000, '\0'), ReseauIni::eEtatForceActif},
        {"enorme", enorme, ReseauIni::eEtatInactifModifiable},
        {"doublons", "[Configuration]\nCDP=0\nCDP=3\n[Configuration]\nCDP=2\n", static_cast<ReseauIni::eEtat>(9)},
        {"sectionsAbsentes", "CDP=0\nTypeProxy=3\n", ReseauIni::eEtatForceActif},
        {"sectionOuverte", "[Configuration\nCDP=0\n", static_cast<ReseauIni::eEtat>(9)},
        {"longsChemins",
         "[Configuration]\nEmplacementDicoPersoDefaut=" + longChemin + "\n[Dictionnaires]\n0=\"CHEMIN=" + longChemin +
             "/LECTURESEULE=1/ACTIF=1\"\n1=\"FOO=1/BAR\"\n2=\"/////===///\"\n3=\n",
         ReseauIni::eEtatForceActif},
        {"guillemetsOuverts", "[Dictionnaires]\n0=\"CHEMIN=/a.dic\n1=@Variant(\\0\\0\\0\\x7f)\n",
         ReseauIni::eEtatForceActif},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Written as the user's copy, which is looked for first and needs no installation. Since
        // no path is passed to Instance, the kind of the file is not asked for, and a damaged file
        // still gives an instance.
        soutien::EcrisFichier(Utilisateur(), c.texte);
        ReseauIni::LibereSingleton();
        Q *ini = Q::Instance(false);
        ASSERT_NE(ini, nullptr);
        LisToutSansEchec(*ini);
        if (c.cdp != 9) {
            EXPECT_EQ(ini->DonnePreference(Q::eCreationDicosPerso), c.cdp);
        }
        // Handed over explicitly, none of them is of the product's kind.
        ReseauIni::LibereSingleton();
        // The same file by explicit path is refused, because no case holds typReseauIni=1 in its
        // section.
        EXPECT_EQ(Q::Instance(false, UniChaine(Utilisateur())), nullptr);
    }
    // The long path comes back whole.
    soutien::EcrisFichier(Utilisateur(), cas[7].texte);
    ReseauIni::LibereSingleton();
    Q *ini = Q::Instance(false);
    ASSERT_NE(ini, nullptr);
    std::list<InfoDicoReseau> const infos = ini->LisInfosDicosPersoReseau();
    // The three malformed entries (unknown fields, bare separators, an empty value) still count:
    // each gives an element without stopping the reading, so a caller must expect elements with an
    // empty path.
    ASSERT_EQ(infos.size(), 4u);
    EXPECT_EQ(static_cast<QString>(infos.front().chemin).size(), longChemin.size());
    EXPECT_EQ(static_cast<QString>(ini->DonneDossierDefautDicoPerso()).toUtf8(), longChemin);
}

TEST_F(ReseauQuorvel, FichiersCoupes)
{
    QByteArray const complet = "[GestionnaireReseau]\ntypReseauIni=1\n[NumeroDeVersion]\nVersion=12.1\n"
                               "[Configuration]\nCDP=2\nTypeProxy=3\nAdresseProxy=proxy.example\nPortProxy=3128\n"
                               "MoteurRechercheExterne=Bing\nPersoRegion=4\n"
                               "[Dictionnaires]\n0=\"CHEMIN=/srv/a=b.dic/LECTURESEULE=1/ACTIF=1\"\n"
                               "[DictionnairesAlerte]\n0=\"CHEMIN=/srv/alerte.dic/LECTURESEULE=0/ACTIF=2\"\n";
    // Steps of three bytes put the cut inside section names, keys, numbers and open quotes in
    // turn. The values then depend on the place of the cut, so what is checked is that an instance
    // is given and its readers hold.
    for (qsizetype longueur = 0; longueur <= complet.size(); longueur += 3) {
        SCOPED_TRACE(longueur);
        soutien::EcrisFichier(Utilisateur(), complet.left(longueur));
        ReseauIni::LibereSingleton();
        Q *ini = Q::Instance(false);
        ASSERT_NE(ini, nullptr);
        LisToutSansEchec(*ini);
    }
}

TEST(TypeDetectionProxy, VariantEtFlux)
{
    // The registration must come before the look-up by name and the stream tests. The number it
    // returns is given by Qt at run time and must be compared, never stored.
    int const id = EnregistreTypeDetectionProxy();
    EXPECT_EQ(QMetaType::fromName("eTypeDetectionProxy").id(), id);
    EXPECT_EQ(QMetaType::fromType<eTypeDetectionProxy>().id(), id);
    EXPECT_EQ(QMetaType::fromType<eTypeDetectionProxy>().sizeOf(), 4);
    EXPECT_TRUE(QMetaType::fromType<eTypeDetectionProxy>().hasRegisteredDataStreamOperators());
    struct Cas {
        eTypeDetectionProxy type;
        int valeur;
    };
    // These numbers are the stored format, in the ini file as in the stream. A kind added in the
    // middle would change the meaning of existing data.
    Cas const cas[] = {{eDetectionProxyAutomatique, 0},
                       {eDetectionProxyAucun, 1},
                       {eDetectionProxySysteme, 2},
                       {eDetectionProxyHttp, 3},
                       {eDetectionProxySocks5, 4}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.valeur);
        EXPECT_EQ(static_cast<int>(c.type), c.valeur);
        EXPECT_TRUE(EstTypeDetectionProxyValide(c.valeur));
        QVariant const v = QVariant::fromValue(c.type);
        EXPECT_EQ(v.metaType().id(), id);
        EXPECT_EQ(v.value<eTypeDetectionProxy>(), c.type);
        EXPECT_EQ(v, QVariant::fromValue(c.type));
        // The next kind in a circle, 4 going back to 0, so the comparison is made with a valid but
        // different value each time.
        EXPECT_NE(v, QVariant::fromValue(static_cast<eTypeDetectionProxy>((c.valeur + 1) % 5)));
        // Through a stream, inside a QVariant: 32 bits.
        QByteArray octets;
        {
            QDataStream ecriture(&octets, QIODevice::WriteOnly);
            // The inner block ends the writing stream before the bytes are read back.
            ecriture << v;
        }
        QVariant relu;
        QDataStream lecture(octets);
        lecture >> relu;
        EXPECT_EQ(lecture.status(), QDataStream::Ok);
        EXPECT_EQ(relu, v);
        QByteArray seul;
        {
            QDataStream ecriture(&seul, QIODevice::WriteOnly);
            ecriture << c.type;
        }
        // QDataStream writes big-endian, so the digit stands in the last of eight:
        // eDetectionProxyHttp gives 00000003, four bytes with no type name before them, unlike the
        // stream of the QVariant above.
        EXPECT_EQ(seul, QByteArray::fromHex("0000000" + QByteArray::number(c.valeur)));
    }
    // Ordering by value.
    EXPECT_EQ(QVariant::compare(QVariant::fromValue(eDetectionProxyAucun), QVariant::fromValue(eDetectionProxyHttp)),
              QPartialOrdering::Less);
    EXPECT_EQ(QVariant::compare(QVariant::fromValue(eDetectionProxySocks5), QVariant::fromValue(eDetectionProxyAucun)),
              QPartialOrdering::Greater);
    EXPECT_LT(eDetectionProxySysteme, eDetectionProxyHttp);
    for (int v : {-1, 5, 1 << 20})
        EXPECT_FALSE(EstTypeDetectionProxyValide(v)) << v;

    // Damaged and cut streams leave the value and mark the stream.
    struct Abime {
        char const *nom;
        QByteArray octets;
        QDataStream::Status statut;
    };
    // Two different failures: fewer than four bytes is a read past the end, while four bytes that
    // hold no known kind, such as 5 or -1, are corrupt data.
    Abime const abimes[] = {
        {"vide", QByteArray(), QDataStream::ReadPastEnd},
        {"coupe", QByteArray::fromHex("000000"), QDataStream::ReadPastEnd},
        {"horsListe", QByteArray::fromHex("00000005"), QDataStream::ReadCorruptData},
        {"negatif", QByteArray::fromHex("ffffffff"), QDataStream::ReadCorruptData},
    };
    for (Abime const &a : abimes) {
        SCOPED_TRACE(a.nom);
        QDataStream lecture(a.octets);
        // A valid kind as starting value, which the operator must leave alone on failure. The
        // stream's status is therefore the one sign of an error, and callers have to test it.
        eTypeDetectionProxy type = eDetectionProxySysteme;
        lecture >> type;
        EXPECT_EQ(type, eDetectionProxySysteme);
        EXPECT_EQ(lecture.status(), a.statut);
    }
}

} // namespace
