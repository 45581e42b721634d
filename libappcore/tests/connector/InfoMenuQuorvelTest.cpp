// The add-in menu description and its file: the command codes both ways, the
// default configuration line by line in the application's language (this
// program runs in French and in English), levels and lists, the file as
// written byte for byte, and the reading of accepted, refused and damaged
// files.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "libappcore/connector/InfoMenuQuorvel.h"
#include "libappcore/tests/connector/SoutienComposant.h"
#include "libappcore/tests/connector/SoutienConnecteur.h"
#include "libcorekit/strings/LanguesEtLocales.h"

namespace {

using soutien::Utf8;

bool MenuEnAnglais()
{
    return Traductions::DonneLanguePourApplicationCourante() == eLangue::Anglais;
}

// The default configuration as the tables give it, in both languages.
struct LigneDefaut {
    char const *code;
    int niveau;
    bool visible;
    char const *libelleFr;
    char const *descriptionFr;
    char const *libelleEn;
    char const *descriptionEn;
    char const *parent;
};

LigneDefaut const kDefauts[] = {
    {"C0", 1, true, "Correcteur", "Correcteur", "Corrector", "Corrector", ""},
    {"D0", 1, true, "Dictionnaires", "Dictionnaires", "Dictionaries", "Dictionaries", ""},
    {"G0", 1, true, "Guides", "Guides", "Guides", "Guides", ""},
    {"D1", 2, false, "Définitions", "Dictionnaire de définitions", "Definitions", "Definitions dictionary",
     "Dictionnaires"},
    {"D2", 2, false, "Synonymes", "Dictionnaire de synonymes", "Synonyms", "Synonyms dictionary", "Dictionnaires"},
    {"D3", 2, false, "Antonymes", "Dictionnaire d’antonymes", "Antonyms", "Antonyms dictionary", "Dictionnaires"},
    {"D5", 2, false, "Cooccurrences", "Dictionnaire de cooccurrences", "Co-occurrences", "Co-occurrences dictionary",
     "Dictionnaires"},
    {"D13", 2, false, "Champ lexical", "Dictionnaire de champs lexicaux", "Semantic field",
     "Semantic fields dictionary", "Dictionnaires"},
    {"D6", 2, false, "Famille", "Dictionnaire de familles", "Word family", "Word families dictionary",
     "Dictionnaires"},
    {"D10", 2, false, "Conjugaison", "Dictionnaire de conjugaison", "Conjugation", "Conjugation dictionary",
     "Dictionnaires"},
    {"D14", 2, false, "Rimes", "Dictionnaire de rimes", "Rhymes", "Rhymes dictionary", "Dictionnaires"},
    {"D8", 2, false, "Citations", "Dictionnaire de citations", "Quotations", "Quotations dictionary",
     "Dictionnaires"},
    {"D11", 2, false, "Historique", "Dictionnaire historique", "History", "Historical dictionary", "Dictionnaires"},
    {"G1", 2, false, "Orthographe", "Guide d’orthographe", "Spelling", "Spelling guide", "Guides"},
    {"G2", 2, false, "Lexique", "Guide du lexique", "Vocabulary", "Vocabulary guide", "Guides"},
    {"G3", 2, false, "Grammaire", "Guide de grammaire", "Grammar", "Grammar guide", "Guides"},
    {"G4", 2, false, "Syntaxe", "Guide de syntaxe", "Syntax", "Syntax guide", "Guides"},
    {"G5", 2, false, "Ponctuation", "Guide de ponctuation", "Punctuation", "Punctuation guide", "Guides"},
    {"G6", 2, false, "Style", "Guide de style", "Style", "Style guide", "Guides"},
    {"G7", 2, false, "Rédaction", "Guide de rédaction", "Writing", "Writing guide", "Guides"},
    {"G8", 2, false, "Typographie", "Guide de typographie", "Typography", "Typography guide", "Guides"},
    {"G13", 2, false, "Phonétique", "Guide de phonétique", "Phonetics", "Phonetics guide", "Guides"},
    {"G11", 2, false, "Historique", "Guide historique", "History", "Historical guide", "Guides"},
    {"G9", 2, false, "Points de langue", "Guide des points de langue", "Language points", "Language points guide",
     "Guides"},
};

std::string LigneAttendue(LigneDefaut const &d, int niveau, bool visible, bool sousMenu)
{
    std::string const libelle = MenuEnAnglais() ? d.libelleEn : d.libelleFr;
    std::string const description = MenuEnAnglais() ? d.descriptionEn : d.descriptionFr;
    return std::to_string(niveau) + "/" + (visible ? "oui" : "non") + "/" + libelle + "/Quorvel - " + libelle + "/" +
           description + "/" + d.parent + "/" + (sousMenu ? "oui" : "non") + "//" + d.code;
}

// Exposes the protected steps.
class MenuOuvert : public InfoMenuQuorvel {
public:
    using InfoMenuQuorvel::AjouteInfoElementMenu;
    using InfoMenuQuorvel::CreeInfoElementMenuParDefaut;
    using InfoMenuQuorvel::MetsListeMenuItem;
    using InfoMenuQuorvel::MetsMenusNiveaux;
    using InfoMenuQuorvel::RemplisListesPreferences;
};

// A menu whose configuration text is given by the test.
class MenuSurTexte : public InfoMenuQuorvel {
public:
    explicit MenuSurTexte(UniChaine texte) : monTexte(std::move(texte)) { Initialise(); }
    UniChaine DonneContenuFichier() override { return monTexte; }
    using InfoMenuQuorvel::MetsListeMenuItem;

private:
    UniChaine monTexte;
};

std::vector<int> Ids(std::list<idElementMenuQuorvel> const &liste)
{
    return std::vector<int>(liste.begin(), liste.end());
}

std::vector<std::string> Codes(std::vector<InfoElementMenuQuorvel> const &entrees)
{
    std::vector<std::string> codes;
    for (InfoElementMenuQuorvel const &e : entrees)
        codes.push_back(Utf8(e.code));
    return codes;
}

// Each test has its own configuration folder.
class MenuQuorvel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(monDossier.isValid());
        maConfig = std::make_unique<soutien::VariableTemporaire>("XDG_CONFIG_HOME",
                                                                 QFile::encodeName(monDossier.path()));
    }
    void TearDown() override { maConfig.reset(); }

    QString Fichier() const { return monDossier.path() + QStringLiteral("/Brenmar/Vorlink/ConfigurationMenuQuorvel12"); }
    void EcrisMenu(QByteArray const &octets) { soutien::EcrisFichier(Fichier(), octets); }
    QByteArray LisMenu() const
    {
        QFile f(Fichier());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The default lines, or changed ones, as the file holds them.
    static QByteArray FichierDe(std::vector<std::string> const &lignes, char const *version = "401",
                                char const *finLigne = "\r\n")
    {
        QByteArray octets("\xEF\xBB\xBF");
        octets += version;
        octets += finLigne;
        for (std::string const &l : lignes)
            octets += QByteArray::fromStdString(l) + "/" + finLigne;
        return octets;
    }
    static std::vector<std::string> LignesParDefaut()
    {
        std::vector<std::string> lignes;
        for (LigneDefaut const &d : kDefauts)
            lignes.push_back(LigneAttendue(d, d.niveau, d.visible, false));
        return lignes;
    }

    QTemporaryDir monDossier;
    std::unique_ptr<soutien::VariableTemporaire> maConfig;
};

TEST(MenuQuorvelCodes, CodesDansLesDeuxSens)
{
    struct Cas {
        char16_t const *code;
        int id;
        char const *outil;
    };
    Cas const cas[] = {
        {u"C0", 0, "Correcteur"},
        {u"C1", 12, "CorrecteurAutomatiqueCourriel"},
        {u"D0", 1, "DictionnaireDernierChoisi"},
        {u"D1", 2, "Definitions"},
        {u"D2", 4, "Synonymes"},
        {u"D3", 5, "Antonymes"},
        {u"D4", 2, "Definitions"},
        {u"D5", 6, "Cooccurrences"},
        {u"D6", 7, "Famille"},
        {u"D7", 2, "Definitions"},
        {u"D8", 9, "Citations"},
        {u"D9", 2, "Definitions"},
        {u"D10", 11, "Conjugaison"},
        {u"D11", 23, "DictionnaireHistorique"},
        {u"D12", 24, "Illustrations"},
        {u"D13", 27, "ChampLexical"},
        {u"D14", 48, "Rimes"},
        {u"G0", 12, "GuideDernierChoisi"},
        {u"G1", 13, "Orthographe"},
        {u"G2", 14, "Lexique"},
        {u"G3", 15, "Grammaire"},
        {u"G4", 16, "Syntaxe"},
        {u"G5", 17, "Ponctuation"},
        {u"G6", 18, "Style"},
        {u"G7", 20, "Redaction"},
        {u"G8", 19, "Typographie"},
        {u"G9", 21, "PointsDeLangue"},
        {u"G10", 13, "Orthographe"},
        {u"G11", 25, "GuideHistorique"},
        {u"G13", 29, "GuidePhonetique"},
        // Outside the table: the guides' defaults.
        {u"P0", 12, "GuideDernierChoisi"},
        {u"Q0", 12, "GuideDernierChoisi"},
        {u"Z9", 12, "GuideDernierChoisi"},
        {u"d1", 12, "GuideDernierChoisi"},
        {u"", 12, "GuideDernierChoisi"},
        {u"G12", 12, "GuideDernierChoisi"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(Utf8(UniChaine(c.code)));
        EXPECT_EQ(InfoMenuQuorvel::ConvertisCmdIdElementMenu(UniChaine(c.code)), c.id);
        EXPECT_EQ(Utf8(InfoMenuQuorvel::ConvertisCmd(UniChaine(c.code))), c.outil);
    }
    struct Retour {
        int id;
        char const *code;
    };
    Retour const retours[] = {
        {0, "C0"},  {1, "D0"},   {2, "D1"},   {4, "D2"},   {5, "D3"},   {6, "D5"},   {7, "D6"},  {9, "D8"},
        {11, "D10"}, {23, "D11"}, {24, "D12"}, {27, "D13"}, {48, "D14"}, {12, "G0"},  {13, "G1"}, {14, "G2"},
        {15, "G3"}, {16, "G4"},  {17, "G5"},  {18, "G6"},  {20, "G7"},  {19, "G8"},  {21, "G9"}, {25, "G11"},
        {29, "G13"}, {49, "P0"},  {3, "G0"},   {8, "G0"},   {-1, "G0"},  {1000, "G0"},
    };
    for (Retour const &r : retours) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(Utf8(InfoMenuQuorvel::ConvertisElementMenuACmd(static_cast<idElementMenuQuorvel>(r.id))), r.code);
    }
}

TEST_F(MenuQuorvel, ConfigurationParDefautLigneParLigne)
{
    InfoMenuQuorvel menu;
    std::string const texte = Utf8(menu.DonneConfigurationParDefaut());
    ASSERT_FALSE(texte.empty());
    EXPECT_NE(texte.back(), '\n');
    std::vector<std::string> lignes;
    size_t debut = 0;
    for (size_t fin; (fin = texte.find('\n', debut)) != std::string::npos; debut = fin + 1)
        lignes.push_back(texte.substr(debut, fin - debut));
    lignes.push_back(texte.substr(debut));
    ASSERT_EQ(lignes.size(), std::size(kDefauts));
    for (size_t i = 0; i < lignes.size(); ++i) {
        SCOPED_TRACE(kDefauts[i].code);
        EXPECT_EQ(lignes[i], LigneAttendue(kDefauts[i], kDefauts[i].niveau, kDefauts[i].visible, false));
    }
}

TEST_F(MenuQuorvel, SansFichierLesDefautsEtLeursListes)
{
    InfoMenuQuorvel menu;
    EXPECT_FALSE(QFileInfo::exists(Fichier())) << "construction creates no file";
    EXPECT_FALSE(menu.DonneSiPossedeMenuQuorvel());
    EXPECT_EQ(menu.DonneNiveauMenuDictionnaires(), 1);
    EXPECT_EQ(menu.DonneNiveauMenuGuides(), 1);
    EXPECT_FALSE(menu.DonneSiMenuDicosPossedeSousMenu());
    EXPECT_FALSE(menu.DonneSiMenuGuidesPossedeSousMenu());
    EXPECT_EQ(menu.PreteElementsMenuEnLecture().size(), 24u);
    int visibles = 0;
    for (InfoElementMenuQuorvel const &e : menu.PreteElementsMenuEnLecture()) {
        EXPECT_FALSE(e.sousMenu);
        EXPECT_EQ(e.niveau, e.visible ? 1 : 2);
        visibles += e.visible ? 1 : 0;
    }
    EXPECT_EQ(visibles, 3);
    EXPECT_EQ(Ids(menu.PreteListeElementNiveau1EnLecture()), (std::vector<int>{0, 1, 12}));
    EXPECT_EQ(Ids(menu.PreteListeElementNiveau2DicoEnLecture()), (std::vector<int>{2, 4, 5, 6, 27, 7, 11, 48, 9, 23}));
    EXPECT_EQ(Ids(menu.PreteListeElementNiveau2GuideEnLecture()),
              (std::vector<int>{13, 14, 15, 16, 17, 18, 20, 19, 29, 25, 21}));
    EXPECT_EQ(Utf8(menu.PreteNomLongMenuCorrecteur()), MenuEnAnglais() ? "Quorvel - Corrector" : "Quorvel - Correcteur");
    // A copy carries everything.
    InfoMenuQuorvel copie(menu);
    EXPECT_EQ(Codes(copie.PreteElementsMenuEnLecture()), Codes(menu.PreteElementsMenuEnLecture()));
    EXPECT_EQ(Ids(copie.PreteListeElementNiveau2GuideEnLecture()), Ids(menu.PreteListeElementNiveau2GuideEnLecture()));
}

TEST_F(MenuQuorvel, EcritureParDefautOctetPourOctet)
{
    InfoMenuQuorvel menu;
    menu.InitialiseBitLangue(3);
    ASSERT_TRUE(menu.MetsAjourMenuInfoQuorvel());
    QByteArray const attendu = FichierDe(LignesParDefaut());
    EXPECT_EQ(LisMenu().toStdString(), attendu.toStdString());
    EXPECT_EQ(LisMenu().count("\r\n"), 25);
    EXPECT_EQ(menu.DonneBitLangue(), 3u);

    // With the dictionaries pop-up: "D0" opens it, the ten dictionaries show.
    menu.MetsMenuDicosPossedeSousMenu(true);
    ASSERT_TRUE(menu.MetsAjourMenuInfoQuorvel());
    std::vector<std::string> lignes;
    for (LigneDefaut const &d : kDefauts) {
        bool const dico = std::string(d.parent) == "Dictionnaires";
        lignes.push_back(LigneAttendue(d, d.niveau, d.visible || dico, std::string(d.code) == "D0"));
    }
    EXPECT_EQ(LisMenu().toStdString(), FichierDe(lignes).toStdString());

    // Read back by a new instance: the pop-up and the lists come back.
    InfoMenuQuorvel relu;
    EXPECT_TRUE(relu.DonneSiMenuDicosPossedeSousMenu());
    EXPECT_FALSE(relu.DonneSiMenuGuidesPossedeSousMenu());
    EXPECT_EQ(relu.DonneNiveauMenuDictionnaires(), 1);
    EXPECT_EQ(Ids(relu.PreteListeElementNiveau2DicoEnLecture()), Ids(menu.PreteListeElementNiveau2DicoEnLecture()));
}

TEST_F(MenuQuorvel, ListesEditeesPuisEcrites)
{
    InfoMenuQuorvel menu;
    // A dictionary taken out of its list keeps its default line at the end;
    // the order of the lists is the order of the file.
    auto &dicos = menu.PreteListeElementNiveau2Dico();
    dicos.remove(eIdDictionnaireSynonymes);
    dicos.push_front(eIdDictionnaireRimes);
    ASSERT_TRUE(menu.MetsAjourMenuInfoQuorvel());
    InfoMenuQuorvel relu;
    std::vector<std::string> const codes = Codes(relu.PreteElementsMenuEnLecture());
    ASSERT_EQ(codes.size(), 24u);
    EXPECT_EQ(codes[3], "D14");
    EXPECT_EQ(codes.back(), "D2");
    EXPECT_EQ(Ids(relu.PreteListeElementNiveau2DicoEnLecture()).front(), 48);
}

// Fault mended: a label holding "/" shifted every later field and left the
// file unreadable; it is escaped and comes back whole.
TEST_F(MenuQuorvel, ChampAvecBarreObliqueRelu)
{
    MenuOuvert menu;
    UniChaine const libelle(u"Et/ou \\ rien");
    UniChaine const ligne =
        menu.DonneRepresentationInfosElementMenu(2, true, libelle, UniChaine(u"a/b"), UniChaine(u"Guides"), true,
                                                 UniChaine(u"G4"));
    EXPECT_EQ(Utf8(ligne), "2/oui/Et\\/ou \\\\ rien/Quorvel - Et\\/ou \\\\ rien/a\\/b/Guides/oui//G4");
    bool ok = false;
    InfoElementMenuQuorvel const e = InfoMenuQuorvel::CreeInfoElementMenu(ligne + UniChaine(u"/"), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(Utf8(e.libelle), Utf8(libelle));
    EXPECT_EQ(Utf8(e.libelleHote), "Quorvel - " + Utf8(libelle));
    EXPECT_EQ(Utf8(e.description), "a/b");
    EXPECT_EQ(Utf8(e.parent), "Guides");
    EXPECT_TRUE(e.sousMenu);
    EXPECT_EQ(Utf8(e.code), "G4");

    // Through a whole file.
    std::vector<std::string> lignes = LignesParDefaut();
    lignes[16] = Utf8(ligne);
    EcrisMenu(FichierDe(lignes));
    InfoMenuQuorvel relu;
    ASSERT_EQ(relu.PreteElementsMenuEnLecture().size(), 24u);
    EXPECT_EQ(Utf8(relu.PreteElementsMenuEnLecture()[16].libelle), Utf8(libelle));
    EXPECT_EQ(Utf8(relu.PreteElementsMenuEnLecture()[16].code), "G4");
}

TEST(MenuQuorvelLignes, LectureDUneLigne)
{
    struct Cas {
        char const *nom;
        char16_t const *ligne;
        bool ok;
        int niveau;
        char const *code;
    };
    Cas const cas[] = {
        {"neufChamps", u"2/oui/L/Quorvel - L/D/Guides/non//G4", true, 2, "G4"},
        {"dixChamps", u"2/oui/L/Quorvel - L/D/Guides/non//G4/", true, 2, "G4"},
        {"onzeChamps", u"2/oui/L/Quorvel - L/D/Guides/non//G4/x/y", true, 2, "G4"},
        {"huitChamps", u"2/oui/L/Quorvel - L/D/Guides/non/", false, 0, ""},
        {"vide", u"", false, 0, ""},
        {"niveauLettres", u"x2/oui/L/H/D//non//C0", true, 0, "C0"},
        {"niveauBlancsEtSigne", u"  -3z/oui/L/H/D//non//C0", true, -3, "C0"},
        {"niveauEnorme", u"99999999999999999999/oui/L/H/D//non//C0", true, -1, "C0"},
        {"retourChariot", u"1/oui/L/H/D//non//C0/\r", true, 1, "C0"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        bool ok = !c.ok;
        InfoElementMenuQuorvel const e = InfoMenuQuorvel::CreeInfoElementMenu(UniChaine(c.ligne), ok);
        EXPECT_EQ(ok, c.ok);
        if (std::string(c.nom) != "niveauEnorme") {
            EXPECT_EQ(e.niveau, c.niveau);
        }
        EXPECT_EQ(Utf8(e.code), c.code);
        EXPECT_EQ(e.EstValide(), c.ok);
    }
    InfoElementMenuQuorvel const vide;
    EXPECT_EQ(vide.niveau, 0);
    EXPECT_TRUE(vide.visible);
    EXPECT_FALSE(vide.sousMenu);
    EXPECT_FALSE(vide.EstValide());
}

TEST(MenuQuorvelNiveaux, NiveauxSelonLesComptes)
{
    struct Cas {
        char const *nom;
        int correcteur, dicos2, guides2, dicos3, guides3;
        bool produit;
        int dicos, guides;
    };
    Cas const cas[] = {
        {"rien", 0, 0, 0, 0, 0, false, 0, 0},
        {"niveau2", 1, 3, 2, 0, 0, false, 1, 1},
        {"unDicoNiveau3", 1, 0, 4, 1, 0, true, 2, 0},
        {"correcteurNiveau2", 2, 5, 0, 0, 0, true, 0, 0},
        {"lesDeuxNiveau3", 2, 0, 0, 2, 1, true, 2, 2},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        MenuOuvert menu;
        menu.MetsMenusNiveaux(c.correcteur, c.dicos2, c.guides2, c.dicos3, c.guides3);
        EXPECT_EQ(menu.DonneSiPossedeMenuQuorvel(), c.produit);
        EXPECT_EQ(menu.DonneNiveauMenuDictionnaires(), c.dicos);
        EXPECT_EQ(menu.DonneNiveauMenuGuides(), c.guides);
    }
}

TEST(MenuQuorvelNiveaux, AjoutSansDoublonDIdentifiant)
{
    MenuOuvert menu;
    std::vector<InfoElementMenuQuorvel> liste;
    InfoElementMenuQuorvel e;
    e.code = UniChaine(u"D1");
    EXPECT_TRUE(menu.AjouteInfoElementMenu(liste, e));
    e.code = UniChaine(u"D4");
    EXPECT_FALSE(menu.AjouteInfoElementMenu(liste, e));
    e.code = UniChaine(u"G0");
    EXPECT_TRUE(menu.AjouteInfoElementMenu(liste, e));
    e.code = UniChaine(u"Z9");
    EXPECT_FALSE(menu.AjouteInfoElementMenu(liste, e));
    EXPECT_EQ(Codes(liste), (std::vector<std::string>{"D1", "G0"}));
    EXPECT_FALSE(menu.CreeInfoElementMenuParDefaut(eIdP0).EstValide());
    EXPECT_EQ(Utf8(menu.CreeInfoElementMenuParDefaut(eIdGuidePhonetique).code), "G13");
}

// The version line and the presence of the two group entries decide whether
// the file's configuration is taken.
TEST_F(MenuQuorvel, VersionsAccepteesEtRefusees)
{
    struct Cas {
        char const *nom;
        char const *version;
        bool accepte;
    };
    Cas const cas[] = {
        {"401", "401", true},       {"500", "500", true},       {"450", "450", true},
        {"501", "501", false},      {"400", "400", false},      {"lettresApres", "401abc", true},
        {"lettresAvant", "v401", false}, {"vide", "", false},   {"negatif", "-401", false},
    };
    std::vector<std::string> lignes = LignesParDefaut();
    // A recognisable change: the synonyms shown.
    lignes[4] = LigneAttendue(kDefauts[4], 2, true, false);
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EcrisMenu(FichierDe(lignes, c.version));
        MenuOuvert menu;
        EXPECT_EQ(menu.MetsListeMenuItem(), c.accepte);
        InfoMenuQuorvel lu;
        EXPECT_EQ(lu.PreteElementsMenuEnLecture()[4].visible, c.accepte);
    }
}

// The file cut inside the host label of its sixth entry line.
QByteArray CoupeDansLaSixiemeLigne(QByteArray const &octets)
{
    qsizetype position = -1;
    for (int i = 0; i < 6; ++i)
        position = octets.indexOf("Quorvel - ", position + 1);
    return octets.left(position + 3);
}

TEST_F(MenuQuorvel, FichiersAbimesDonnentLesDefauts)
{
    std::vector<std::string> const lignes = LignesParDefaut();
    QByteArray const bon = FichierDe(lignes);
    std::vector<std::string> sansD0 = lignes;
    sansD0.erase(sansD0.begin() + 1);
    std::vector<std::string> sansG0 = lignes;
    sansG0.erase(sansG0.begin() + 2);
    std::vector<std::string> courte = lignes;
    courte[5] = "2/non/Synonymes/Quorvel - Synonymes";
    struct Cas {
        char const *nom;
        QByteArray octets;
    };
    Cas const cas[] = {
        {"vide", QByteArray()},
        {"marqueSeule", QByteArray("\xEF\xBB\xBF")},
        {"versionSeule", QByteArray("\xEF\xBB\xBF" "401\r\n")},
        {"correcteurSeul", FichierDe({lignes[0]})},
        {"sansD0", FichierDe(sansD0)},
        {"sansG0", FichierDe(sansG0)},
        {"ligneTronquee", FichierDe(courte)},
        {"coupeDansUneLigne", CoupeDansLaSixiemeLigne(bon)},
        {"binaire", QByteArray("\x00\xff\xfe\x01/\n\r\x00", 8)},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EcrisMenu(c.octets);
        MenuOuvert menu;
        EXPECT_FALSE(menu.MetsListeMenuItem());
        InfoMenuQuorvel lu;
        EXPECT_EQ(Codes(lu.PreteElementsMenuEnLecture()), Codes(lu.PreteElementsMenuParDefautEnLecture()));
        EXPECT_EQ(lu.DonneNiveauMenuDictionnaires(), 1);
        EXPECT_FALSE(lu.DonneSiPossedeMenuQuorvel());
    }
}

TEST_F(MenuQuorvel, FormesDeFichierLuesCommeLOriginal)
{
    std::vector<std::string> lignes = LignesParDefaut();
    lignes[4] = LigneAttendue(kDefauts[4], 2, true, false);
    QByteArray const crlf = FichierDe(lignes);
    QByteArray sansMarque = crlf.mid(3);
    QByteArray crcrlf = crlf;
    crcrlf.replace("\r\n", "\r\r\n");
    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    QByteArray lignesVides = crlf;
    lignesVides.replace("\r\n", "\r\n\r\n");
    QByteArray nonUtf8 = crlf;
    nonUtf8.replace("Synonymes", "Syno\xff\xc3nymes");
    struct Cas {
        char const *nom;
        QByteArray octets;
    };
    Cas const cas[] = {
        {"crlf", crlf}, {"sansMarque", sansMarque}, {"crcrlf", crcrlf}, {"lf", lf}, {"lignesVides", lignesVides},
        {"nonUtf8", nonUtf8},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EcrisMenu(c.octets);
        MenuOuvert menu;
        EXPECT_TRUE(menu.MetsListeMenuItem());
        InfoMenuQuorvel lu;
        ASSERT_EQ(lu.PreteElementsMenuEnLecture().size(), 24u);
        InfoElementMenuQuorvel const &synonymes = lu.PreteElementsMenuEnLecture()[4];
        EXPECT_TRUE(synonymes.visible);
        EXPECT_EQ(Utf8(synonymes.code), "D2");
        EXPECT_EQ(Utf8(synonymes.parent), "Dictionnaires");
        if (std::string(c.nom) != "nonUtf8") {
            EXPECT_EQ(Utf8(synonymes.libelle), MenuEnAnglais() ? "Synonyms" : "Synonymes");
        }
    }
}

TEST_F(MenuQuorvel, CheminsQuiNeSontPasUnFichier)
{
    // A folder in the file's place, and a file far larger than a menu.
    QDir().mkpath(Fichier());
    EXPECT_EQ(Utf8(InfoMenuQuorvel::DonneRepresentation()), "");
    InfoMenuQuorvel dossier;
    EXPECT_EQ(dossier.PreteElementsMenuEnLecture().size(), 24u);
    EXPECT_FALSE(dossier.MetsAjourMenuInfoQuorvel());
    QDir(Fichier()).removeRecursively();

    QByteArray grand = FichierDe(LignesParDefaut());
    grand.append(QByteArray(50 * 1024 * 1024, 'x'));
    EcrisMenu(grand);
    EXPECT_EQ(Utf8(InfoMenuQuorvel::DonneRepresentation()), "");
    InfoMenuQuorvel lu;
    EXPECT_EQ(Codes(lu.PreteElementsMenuEnLecture()), Codes(lu.PreteElementsMenuParDefautEnLecture()));
}

// Fault mended: the file was truncated in place, and a failed write still
// answered true. A write that cannot replace the file answers false and leaves
// the old one whole.
TEST_F(MenuQuorvel, EcritureRefuseeGardeLAncienFichier)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    std::vector<std::string> lignes = LignesParDefaut();
    lignes[4] = LigneAttendue(kDefauts[4], 2, true, false);
    QByteArray const ancien = FichierDe(lignes);
    EcrisMenu(ancien);
    QString const dossier = QFileInfo(Fichier()).absolutePath();
    ASSERT_TRUE(QFile::setPermissions(dossier, QFile::ReadOwner | QFile::ExeOwner));
    InfoMenuQuorvel menu;
    menu.MetsMenuGuidesPossedeSousMenu(true);
    bool const ecrit = menu.MetsAjourMenuInfoQuorvel();
    QFile::setPermissions(dossier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(ecrit);
    EXPECT_EQ(LisMenu().toStdString(), ancien.toStdString());
}

// The same fault with a write that fails midway (the file-size limit binds
// every user, root included): the old file stays whole.
TEST_F(MenuQuorvel, EcritureInterrompueGardeLAncienFichier)
{
    std::vector<std::string> lignes = LignesParDefaut();
    lignes[4] = LigneAttendue(kDefauts[4], 2, true, false);
    QByteArray const ancien = FichierDe(lignes);
    EcrisMenu(ancien);
    InfoMenuQuorvel menu;
    menu.MetsMenuGuidesPossedeSousMenu(true);
    rlimit limite{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limite), 0);
    rlimit const avant = limite;
    limite.rlim_cur = 256;
    auto const signalAvant = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
    bool const ecrit = menu.MetsAjourMenuInfoQuorvel();
    ::setrlimit(RLIMIT_FSIZE, &avant);
    ::signal(SIGXFSZ, signalAvant);
    EXPECT_FALSE(ecrit);
    EXPECT_EQ(LisMenu().toStdString(), ancien.toStdString());
    QStringList const restes = QDir(QFileInfo(Fichier()).absolutePath()).entryList(QDir::Files);
    EXPECT_EQ(restes, QStringList{QStringLiteral("ConfigurationMenuQuorvel12")});
}

TEST_F(MenuQuorvel, DossierManquantCreeALEcriture)
{
    ASSERT_FALSE(QFileInfo::exists(QFileInfo(Fichier()).absolutePath()));
    InfoMenuQuorvel menu;
    EXPECT_TRUE(menu.MetsAjourMenuInfoQuorvel());
    EXPECT_TRUE(QFileInfo(Fichier()).isFile());
    EXPECT_TRUE(LisMenu().startsWith("\xEF\xBB\xBF" "401\r\n"));
}

TEST_F(MenuQuorvel, ListesDesPreferencesSelonLeFichier)
{
    // The product pop-up (a level-3 dictionary), "D0" a pop-up at level 2.
    std::vector<std::string> lignes;
    for (LigneDefaut const &d : kDefauts) {
        std::string const code = d.code;
        bool const dico = std::string(d.parent) == "Dictionnaires";
        bool const guide = std::string(d.parent) == "Guides";
        int const niveau = code == "C0" || code == "D0" || code == "G0" ? 2 : dico ? 3 : 2;
        lignes.push_back(LigneAttendue(d, niveau, !guide, code == "D0"));
    }
    EcrisMenu(FichierDe(lignes));
    InfoMenuQuorvel menu;
    EXPECT_TRUE(menu.DonneSiPossedeMenuQuorvel());
    EXPECT_EQ(menu.DonneNiveauMenuDictionnaires(), 2);
    // "G0" is no pop-up: its own level.
    EXPECT_EQ(menu.DonneNiveauMenuGuides(), 2);
    EXPECT_TRUE(menu.DonneSiMenuDicosPossedeSousMenu());
    EXPECT_FALSE(menu.DonneSiMenuGuidesPossedeSousMenu());
    // Level-2 guides with the product pop-up sit at the top; level-3
    // dictionaries in their list.
    std::vector<int> haut = Ids(menu.PreteListeElementNiveau1EnLecture());
    EXPECT_EQ(haut.size(), 3u + 11u);
    EXPECT_EQ(Ids(menu.PreteListeElementNiveau2DicoEnLecture()).size(), 10u);
    EXPECT_TRUE(menu.PreteListeElementNiveau2GuideEnLecture().empty());
}

} // namespace
