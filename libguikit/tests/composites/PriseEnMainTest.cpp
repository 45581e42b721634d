/*
 * Tests the getting-started window and the controller behind it. The controller reads a JSON
 * description into rows, builds the link of each from the program's name, version and language
 * modules, and takes the marks from the settings. CtrlPriseEnMainTest plays the program and
 * records the marks written, while a replaced Ouvreur records the pages opened. The window finds
 * its controller through the static monCtrl, which must be set before AlloueInstance and outlive
 * the window, so the tests release the singleton before they clear it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include "libcorekit/platform/Ouvreur.h"
#include "libcorekit/settings/Reglage.h"
#include "libguikit/composites/FenPriseEnMain.h"

namespace {

bool EnAnglais()
{
    // Decides which set of expected texts applies. Any value but "en", or none, means French, so
    // covering both languages takes two runs.
    return qgetenv("QUORVEL_TEST_LANGUE") == "en";
}

// The program's side: its name, version and modules, and the marks it stores.
class CtrlPriseEnMainTest : public CtrlFenPriseEnMainInterface {
public:
    QString produit = QStringLiteral("quorvel-bureau");
    QString version = QStringLiteral("12.0");
    // Writes in the order they came, so back() is the latest.
    std::vector<std::pair<QString, bool>> ecrits;

    void EcrisReglage(UniChaine const &cle, bool valeur) override { ecrits.emplace_back(QString(cle), valeur); }
    UniChaine DonneParametreNomProduit() override { return UniChaine(produit); }
    UniChaine DonneParametreVersion() override { return UniChaine(version); }
    UniChaine DonneParametreModulesLangue(bool francais, bool anglais) override
    {
        // "b" stands for both modules, "f" for French alone, "e" for English alone; with neither
        // the text is empty.
        return UniChaine(francais && anglais ? u"b" : francais ? u"f" : anglais ? u"e" : u"");
    }
    using CtrlFenPriseEnMainInterface::LisReglage;
};

// Starts nothing: it notes the arguments as one string and reports success. The list belongs to
// the test and is held by pointer, because the recorder itself is given away to Ouvreur.
struct EnregistreurPriseEnMain : Ouvreur {
    QStringList *ouverts;
    explicit EnregistreurPriseEnMain(QStringList *o) : ouverts(o) {}
    bool Lance(QString const &, QStringList const &arguments) override
    {
        *ouverts << arguments.join(u' ');
        return true;
    }
};

QString RessourcePriseEnMain()
{
    QFile f(QString::fromLatin1(kRessourcePriseEnMain));
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value. If the
    // resource does not open, the failure is recorded and an empty text is returned.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll());
}

} // namespace

// The shipped description, in the interface's language.
TEST(PriseEnMain, RangeesDeLaDescription)
{
    CtrlPriseEnMainTest ctrl;
    // The two flags are the French and English modules; both set give "modules-langue=b" in the
    // query.
    ctrl.Initialise(UniChaine(RessourcePriseEnMain()), true, true);
    auto const &rangees = ctrl.PreteVecteurRangeesPriseEnMain();
    ASSERT_EQ(rangees.size(), 5u);
    QString const requete =
        QStringLiteral("?nom-produit=quorvel-bureau&plateforme=win&modules-langue=b&version-numerique-produit=12.0");
    if (EnAnglais()) {
        EXPECT_EQ(QString(ctrl.DonneTitreFenetre()), "Discover Quorvel");
        EXPECT_EQ(QString(ctrl.DonneExplication()), "Click on a topic to see a brief introduction.");
        EXPECT_EQ(QString(rangees[0].titre), "Corrector");
        EXPECT_EQ(QString(rangees[4].titre), QString::fromUtf8("What\xE2\x80\x99s new"));
        EXPECT_EQ(QString(rangees[0].lien), "https://www.quorvel.com/en/discover/get-started/corrector" + requete);
        EXPECT_EQ(QString(rangees[2].lien), "https://www.quorvel.com/en/discover/get-started/guides" + requete);
    } else {
        // The literal is cut after \xA9 because a hex escape takes in every hex digit that
        // follows, and the "c" of "couvrir" is one.
        EXPECT_EQ(QString(ctrl.DonneTitreFenetre()), QString::fromUtf8("D\xC3\xA9" "couvrir Quorvel"));
        EXPECT_EQ(QString(rangees[0].titre), "Correcteur");
        EXPECT_EQ(QString(rangees[4].titre), QString::fromUtf8("Nouveaut\xC3\xA9s"));
        EXPECT_EQ(QString(rangees[0].lien), "https://www.quorvel.com/fr/decouvrir/prise-en-main/correcteur" + requete);
        EXPECT_EQ(QString(rangees[2].lien),
                  "https://www.quorvel.com/fr/decouvrir/prise-en-main/guides-linguistiques" + requete);
    }
    EXPECT_EQ(QString(rangees[1].cle), "preferences.priseEnMain.lienDictionnaires");
    // A second reading adds the rows again.
    ctrl.Initialise(UniChaine(RessourcePriseEnMain()), true, false);
    // Initialise appends and does not clear: 5 rows become 10. The later ones carry the flags of
    // their own reading, here French alone, hence "f".
    EXPECT_EQ(ctrl.PreteVecteurRangeesPriseEnMain().size(), 10u);
    EXPECT_TRUE(QString(ctrl.PreteVecteurRangeesPriseEnMain()[9].lien).contains(QStringLiteral("modules-langue=f&")));
}

// Query values are percent-encoded: no product name can break the address.
TEST(PriseEnMain, ValeursEncodeesDansLaRequete)
{
    // Reserved characters are escaped: "&" becomes %26, "=" %3D, the space %20 and "#" %23. A
    // value that already holds %26 is not escaped a second time, which would give %2526. Accented
    // letters go byte by byte in UTF-8, so "é" becomes %C3%A9.
    struct {
        char const *produit;
        char const *attendu;
    } const cas[] = {
        {"a&b=c #d", "nom-produit=a%26b%3Dc%20%23d&plateforme="},
        {"a%26b", "nom-produit=a%26b&plateforme="},
        {"caf\xC3\xA9", "nom-produit=caf%C3%A9&plateforme="},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.produit);
        CtrlPriseEnMainTest ctrl;
        ctrl.produit = QString::fromUtf8(c.produit);
        ctrl.version = QStringLiteral("1.0&x=y");
        ctrl.Initialise(UniChaine(RessourcePriseEnMain()), true, true);
        ASSERT_FALSE(ctrl.PreteVecteurRangeesPriseEnMain().empty());
        QString const lien = ctrl.PreteVecteurRangeesPriseEnMain()[0].lien;
        EXPECT_TRUE(lien.contains(QString::fromUtf8(c.attendu))) << lien.toStdString();
        QUrl const url(lien);
        // The expected value is unescaped as well, since "a%26b" and "a&b" give the same query
        // text: both are read back as "a&b".
        EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("nom-produit"), QUrl::FullyDecoded),
                  QString(UniChaine(QString::fromUtf8(c.produit)).DonneChaineDesechappeePourcent()));
        // The "&x=y" must stay inside the version and not become a parameter of its own.
        EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("version-numerique-produit"), QUrl::FullyDecoded),
                  "1.0&x=y");
        // An unescaped "#" would have cut the address there and turned the rest into a fragment.
        EXPECT_TRUE(url.fragment().isEmpty());
    }
}

TEST(PriseEnMain, DescriptionsEndommagees)
{
    // One complete topic with five members, all strings; the lone-object case below relies on that
    // number.
    QString const rangee =
        QStringLiteral(R"({"cle":"k","titreFR":"T","titreEN":"T","lienFR":"/fr","lienEN":"/en"})");
    QString const entete = QStringLiteral(
        R"("titreFenetreFR":"F","titreFenetreEN":"E","explicationFR":"xf","explicationEN":"xe")");
    // titreLu tells whether the window title was read, and rangeesPleines has one flag per
    // expected row. Text that does not parse gives nothing at all, even when the header came
    // through whole, as in "tronquee". A faulty topic keeps its place as a blank row: a good one
    // followed by {"cle":1} and 3 gives true, false, false. A null list gives no row, while a lone
    // 3 gives one blank row.
    struct {
        char const *nom;
        QString json;
        bool titreLu;
        std::vector<bool> rangeesPleines;
    } const cas[] = {
        {"vide", "", false, {}},
        {"tronquee", "{" + entete + R"(,"itemsPriseEnMain":[)" + rangee.left(20), false, {}},
        {"pas_json", "<html>", false, {}},
        {"sans_sujets", "{" + entete + "}", true, {}},
        {"sujets_nuls", "{" + entete + R"(,"itemsPriseEnMain":null})", true, {}},
        {"sujet_sans_lien", "{" + entete + R"(,"itemsPriseEnMain":[)" + rangee + R"(,{"cle":"k","titreFR":"T","titreEN":"T"}]})",
         true, {true, false}},
        {"sujet_de_mauvais_type", "{" + entete + R"(,"itemsPriseEnMain":[)" + rangee + R"(,{"cle":1}, 3]})", true,
         {true, false, false}},
        {"sujets_en_objet", "{" + entete + R"(,"itemsPriseEnMain":{"a":)" + rangee + "}}", true, {true}},
        // A lone object is read as its values: five rows, none whole.
        {"sujet_seul", "{" + entete + R"(,"itemsPriseEnMain":)" + rangee + "}", true,
         {false, false, false, false, false}},
        {"valeur_seule", "{" + entete + R"(,"itemsPriseEnMain":3})", true, {false}},
        {"titre_de_mauvais_type", R"({"titreFenetreFR":1,"titreFenetreEN":1,"itemsPriseEnMain":[]})", false, {}},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        CtrlPriseEnMainTest ctrl;
        ctrl.Initialise(UniChaine(c.json), false, false);
        EXPECT_EQ(ctrl.DonneTitreFenetre().Longueur() > 0, c.titreLu);
        auto const &rangees = ctrl.PreteVecteurRangeesPriseEnMain();
        ASSERT_EQ(rangees.size(), c.rangeesPleines.size());
        for (std::size_t i = 0; i < rangees.size(); ++i) {
            EXPECT_EQ(rangees[i].lien.Longueur() > 0, c.rangeesPleines[i]) << i;
            // Title and link stand or fall together: the topic without a link has titles in its
            // JSON, yet its row shows none.
            EXPECT_EQ(rangees[i].titre.Longueur() > 0, c.rangeesPleines[i]) << i;
        }
    }
}

TEST(PriseEnMain, MarquesLuesDesReglages)
{
    // The settings separate their path with slashes or backslashes, while the rows use dots; both
    // forms must be matched to the row's key. They are declared before the controller, which
    // receives their addresses, and so outlive it.
    ReglageDeTypeBooleen guides(IdReglage(), kReglageBooleen, ChaineLocalisable(), nullptr, ChaineLocalisable(), 0,
                                "preferences/priseEnMain/lienGuides", true, 0, Reglage::kSynchroCommeParent);
    ReglageDeTypeBooleen nouveautes(IdReglage(), kReglageBooleen, ChaineLocalisable(), nullptr, ChaineLocalisable(),
                                    0, "preferences\\priseEnMain\\lienNouveautes", false, 0,
                                    Reglage::kSynchroCommeParent);
    CtrlPriseEnMainTest ctrl;
    ctrl.MetsReglages({&guides, &nouveautes});
    ctrl.Initialise(UniChaine(RessourcePriseEnMain()), true, true);
    auto const &rangees = ctrl.PreteVecteurRangeesPriseEnMain();
    ASSERT_EQ(rangees.size(), 5u);
    std::vector<bool> coches;
    for (auto const &r : rangees)
        coches.push_back(r.cochee);
    // Just the third topic has a setting that is true. A topic with no setting counts as not seen,
    // like the one whose setting is false.
    EXPECT_EQ(coches, (std::vector<bool>{false, false, true, false, false}));
    EXPECT_FALSE(ctrl.LisReglage(UniChaine(u"preferences.priseEnMain.lienNouveautes")));
    EXPECT_FALSE(ctrl.LisReglage(UniChaine(u"")));
}

TEST(PriseEnMain, FenetreLiensEtMarques)
{
    QStringList ouverts;
    Ouvreur::Remplace(std::make_unique<EnregistreurPriseEnMain>(&ouverts));
    CtrlPriseEnMainTest ctrl;
    // The window reads its controller from here, so it has to be in place before the instance is
    // created.
    FenPriseEnMain::monCtrl = &ctrl;
    FenPriseEnMain *fenetre = FenPriseEnMain::AlloueInstance(true, true);
    ASSERT_EQ(FenPriseEnMain::Instance(), fenetre);
    // A second request returns the existing window, even with other flags.
    EXPECT_EQ(FenPriseEnMain::AlloueInstance(false, false), fenetre);
    std::vector<QPoint> fermetures;
    fenetre->MetsCallbackFermeture([&](QPoint p) { fermetures.push_back(p); });
    fenetre->show();
    EXPECT_EQ(fenetre->PreteTitre()->text(), QString(ctrl.DonneTitreFenetre()));
    QList<QPushButton *> const boutons = fenetre->findChildren<QPushButton *>(QStringLiteral("BoutonListeLien"));
    QList<QCheckBox *> const cases = fenetre->findChildren<QCheckBox *>(QStringLiteral("CheckBoxListeLien"));
    ASSERT_EQ(boutons.size(), 5);
    ASSERT_EQ(cases.size(), 5);
    // One click on the link does three things: it opens the page, ticks the box beside it and
    // writes the mark.
    QTest::mouseClick(boutons[1], Qt::LeftButton);
    ASSERT_EQ(ouverts.size(), 1);
    EXPECT_EQ(ouverts[0], QString(ctrl.PreteVecteurRangeesPriseEnMain()[1].lien));
    EXPECT_TRUE(cases[1]->isChecked());
    ASSERT_FALSE(ctrl.ecrits.empty());
    EXPECT_EQ(ctrl.ecrits.back(), (std::pair<QString, bool>{"preferences.priseEnMain.lienDictionnaires", true}));
    // 24,126,188 is the link colour, which a visited topic no longer has.
    EXPECT_FALSE(boutons[1]->styleSheet().contains(QStringLiteral("24,126,188")));
    // Unchecked by hand: the mark goes and the button takes the link colour again.
    cases[1]->click();
    EXPECT_FALSE(cases[1]->isChecked());
    EXPECT_EQ(ctrl.ecrits.back(), (std::pair<QString, bool>{"preferences.priseEnMain.lienDictionnaires", false}));
    EXPECT_TRUE(boutons[1]->styleSheet().contains(QStringLiteral("24,126,188")));
    // Removing a mark opens nothing, so the count stays at 1; the next click adds a mark, which
    // does open the page.
    EXPECT_EQ(ouverts.size(), 1);
    // Checked by hand: the page opens.
    cases[3]->click();
    EXPECT_EQ(ouverts.size(), 2);
    // Ctrl+W closes the window and the program learns where it was.
    fenetre->activateWindow();
    QTest::keyClick(fenetre, Qt::Key_W, Qt::ControlModifier);
    fenetre->done(QDialog::Rejected);
    EXPECT_FALSE(fenetre->isVisible());
    // The list just has to hold something: the shortcut and done() both close the window, and the
    // number of reports is left open.
    EXPECT_FALSE(fermetures.empty());
    // The window goes first, while the controller it uses is still there. The recorder is dropped
    // last, before the local list it points to disappears.
    FenPriseEnMain::LibereSingleton();
    EXPECT_EQ(FenPriseEnMain::Instance(), nullptr);
    FenPriseEnMain::monCtrl = nullptr;
    Ouvreur::Remplace(nullptr);
}

// More than eight topics: the window stops growing after the eighth.
TEST(PriseEnMain, HauteurLimiteeAHuitSujets)
{
    // These topics are loaded before the window exists, and creating it adds the 5 shipped ones: 3
    // + 5 = 8 sits on the limit, 4 + 5 = 9 just past it.
    for (int avant : {3, 4}) {
        SCOPED_TRACE(avant);
        CtrlPriseEnMainTest ctrl;
        QString sujets;
        // arg() replaces every occurrence of the lowest marker, so the first call fills in the
        // comma, left out before the first topic, and the second puts the index in all three
        // places.
        for (int i = 0; i < avant; ++i)
            sujets += QStringLiteral(R"(%1{"cle":"k%2","titreFR":"T%2","titreEN":"T%2","lienFR":"/fr","lienEN":"/en"})")
                          .arg(i == 0 ? "" : ",")
                          .arg(i);
        ctrl.Initialise(UniChaine(QStringLiteral(R"({"titreFenetreFR":"F","titreFenetreEN":"E","explicationFR":"x",)"
                                                 R"("explicationEN":"x","itemsPriseEnMain":[)") +
                                  sujets + "]}"),
                        true, true);
        FenPriseEnMain::monCtrl = &ctrl;
        FenPriseEnMain *fenetre = FenPriseEnMain::AlloueInstance(true, true);
        ASSERT_EQ(fenetre->PreteLayoutsRangees().size(), static_cast<std::size_t>(avant + 5));
        // 900 is more than the window may keep with nine topics, so its maximum height must fall
        // below that. With eight, the maximum stays at QWIDGETSIZE_MAX, Qt's value for no limit.
        fenetre->resize(400, 900);
        fenetre->show();
        QCoreApplication::processEvents();
        if (avant + 5 > 8)
            EXPECT_LT(fenetre->maximumHeight(), 900);
        else
            EXPECT_EQ(fenetre->maximumHeight(), QWIDGETSIZE_MAX);
        // Released in each pass; otherwise the next AlloueInstance would return this window, built
        // for a controller that is gone.
        FenPriseEnMain::LibereSingleton();
        FenPriseEnMain::monCtrl = nullptr;
    }
}
