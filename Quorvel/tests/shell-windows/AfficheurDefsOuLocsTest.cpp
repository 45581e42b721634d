// The definitions pane: the viewer it makes and sets up, the refresh rules,
// the relayed signals and zoom, a headword taken from elsewhere, and a double
// click led to the word under the mouse through the engine's identification on
// the staged French and English modules.

#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/shell-windows/DAfficheurDefsOuLocs.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/entry/LocaleLibparlance.h"
#include "libparlance/entry/RegistreModulesDeLangue.h"
#include "libparlance/lexical/InterfaceRovavo.h"
#include "libparlance/personal/ContextePerso.h"
#include "libparlance/personal/ContextePersoImpl.h"

namespace {

// Stands in for the real viewer. Setters store what the pane passes and the two question methods
// return answers the test chooses, so a test can see what the pane asked for without a web view.
// Several starting values are the opposite of what the pane should set, so a call that was never
// made shows up as a failure.
class AfficheurFactice : public DAfficheurHtmlAbstraitPourQuorvel {
public:
    explicit AfficheurFactice(QWidget *parent) : DAfficheurHtmlAbstraitPourQuorvel(parent) {}
    void MetsSignaleDoubleClic(bool actif) override { doubleClic = actif; }
    void MetsSignaleSelection(bool actif) override { selection = actif; }
    bool DoitAfficher(QEvent *) override { return reponseAfficher; }
    bool PeutCacher() override { return reponseCacher; }
    void PrendsPoliceParDefaut(QFont const &p, bool impose) override
    {
        police = p;
        imposeTaille = impose;
    }
    void PrendsCheminContenu(UniChaine const &c) override { chemin = c; }
    // Keeps the pages in order instead of replacing the last one, so a test can count the reloads
    // as well as read them.
    bool PrendsXml(UniChaine const &c) override
    {
        contenus.append(c);
        return true;
    }
    void Zoom(double f) override { zoom = f; }
    UniChaine DonneTexteContexte() const override { return texteContexte; }
    int DonnePositionContexte() const override { return positionContexte; }
    void ImprimeWebView(QPrinter *, QRect const &, bool, DImprimanteAbs *) override {}

    // False at first, like the selection flag below, so that true after construction can only come
    // from the pane.
    bool doubleClic = false;
    bool selection = false;
    // These two defaults are the reverse of what a pane without a viewer answers (false, then
    // true), so the relayed and the fallback answers can be told apart.
    bool reponseAfficher = true;
    bool reponseCacher = false;
    QFont police;
    // Starts true because the pane is expected to pass false.
    bool imposeTaille = true;
    QString chemin;
    QStringList contenus;
    double zoom = 0;
    UniChaine texteContexte;
    int positionContexte = 0;
};

// Writes each call as one line of text in the order received, so one list comparison checks the
// calls, their arguments and their order.
class ControleurFactice : public CtrlDefinitionsLocutions {
public:
    void ChercheVedette(UniChaine const &v, int options) override
    {
        appels << QStringLiteral("ChercheVedette %1 %2").arg(QString(v)).arg(options);
    }
    void PrendsMot(InterfaceRovavo_MotResultat const &mot, UniChaine const &texte) override
    {
        // The canonical form and the context text go into the log, while the word as written is
        // kept apart: for a click on "portes" the log says "porte" and dernierMot says "portes".
        appels << QStringLiteral("PrendsMot %1 [%2]").arg(QString(mot.FormeCanonique()), QString(texte));
        dernierMot = QString(mot.ChaineMot());
    }
    void RafraichisSiNecessaire() override { appels << QStringLiteral("Rafraichis"); }
    // Does not write to appels, so reading the page never disturbs the expected call list. The
    // rising number gives each page its own text: "<page 1/>", then "<page 2/>".
    UniChaine DonneDonneesEtat() override { return UniChaine(QStringLiteral("<page %1/>").arg(++pages)); }
    eLangue DonneLangue() const override { return langue; }

    QStringList appels;
    QString dernierMot;
    int pages = 0;
    // Plain data, so a test can switch the language before it asks for an analysis.
    eLangue langue = eLangue::Francais;
};

// Builds a pane of type 7 in a window that is not yet shown, with the fake viewer and the fake
// controller plugged in. The pane gets no personal context here, so cases that need the engine use
// the derived fixture.
class VoletDefinitions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The factory must be installed before the pane is built, since the pane asks for its
        // viewer in its constructor. The lambda also notes the search widget received and keeps a
        // pointer to the newest viewer.
        InstalleFabriqueAfficheurHtml([this](QWidget *parent, QWidget *recherche) {
            rechercheRecue = recherche;
            auto *a = new AfficheurFactice(parent);
            afficheur = a;
            return a;
        });
        fenetre = std::make_unique<QWidget>();
        new QVBoxLayout(fenetre.get());
        volet = new DAfficheurDefsOuLocs(nullptr, 7, fenetre.get(), &recherche);
        fenetre->layout()->addWidget(volet);
        volet->MetsSource(&controleur);
    }
    void TearDown() override
    {
        // Deletes the pane and its viewer with the window. The factory goes next, because its
        // lambda captures this fixture and must not outlive it.
        fenetre.reset();
        InstalleFabriqueAfficheurHtml({});
    }

    QWidget recherche;
    QWidget *rechercheRecue = nullptr;
    // Not owned: the viewer belongs to its parent widget. It follows the last pane built, so
    // building a second pane redirects it.
    AfficheurFactice *afficheur = nullptr;
    ControleurFactice controleur;
    std::unique_ptr<QWidget> fenetre;
    DAfficheurDefsOuLocs *volet = nullptr;
};

TEST_F(VoletDefinitions, LaVisionneuseEstFaiteEtPrepareeALaConstruction)
{
    ASSERT_NE(afficheur, nullptr);
    EXPECT_EQ(volet->DonneAfficheur(), afficheur);
    EXPECT_EQ(afficheur->parentWidget(), volet);
    EXPECT_EQ(rechercheRecue, &recherche);
    EXPECT_EQ(volet->DonneType(), 7);
    EXPECT_TRUE(afficheur->doubleClic);
    EXPECT_TRUE(afficheur->selection);
    // The pane hands over a font without imposing its size.
    EXPECT_FALSE(afficheur->imposeTaille);
    // Slot 9's font (the store gives slot 2's when 9 has none of its own).
    EXPECT_EQ(afficheur->police, PrefsQt::Instance()->DonnePolice(9));
    EXPECT_EQ(volet->layout()->contentsMargins(), QMargins());
    // Stretch 1 on the first layout item, together with the zero margins, lets the viewer fill the
    // pane.
    EXPECT_EQ(static_cast<QBoxLayout *>(volet->layout())->stretch(0), 1);
}

TEST_F(VoletDefinitions, LaPoliceDeLaFenteNeufQuandElleExiste)
{
    QFont neuf(QStringLiteral("DejaVu Serif"), 17);
    PrefsQt::Instance()->MetsPolice(9, neuf);
    // Building a second pane makes the factory store that pane's viewer in afficheur, so the next
    // check reads the new viewer and not the one from SetUp. Being local, this pane is destroyed
    // before TearDown deletes its parent window.
    DAfficheurDefsOuLocs autre(nullptr, 0, fenetre.get(), nullptr);
    EXPECT_EQ(afficheur->police, neuf);
    // The preferences object is shared by the whole process, so the slot is emptied again to keep
    // this font out of later cases.
    PrefsQt::Instance()->DonneTablePolices()->remove(9);
}

TEST_F(VoletDefinitions, RechargeSelonVisibiliteEtDemande)
{
    // The rule behind the table: a reload needs a source, and then either a visible pane or a
    // pending refresh request. The last row has both visibility and a request but no source, and
    // still nothing is loaded.
    struct Cas {
        char const *nom;
        bool visible;
        bool aRafraichir;
        bool avecSource;
        bool recharge;
    } const cas[] = {
        {"visible", true, false, true, true},
        {"cache_a_rafraichir", false, true, true, true},
        {"cache_pas_a_rafraichir", false, false, true, false},
        {"visible_sans_source", true, true, false, false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        fenetre->setVisible(c.visible);
        volet->MetsSource(c.avecSource ? &controleur : nullptr);
        volet->MetsARafraichir(c.aRafraichir);
        // Cleared after the three setters, so that only what MetsAJourContenu causes is counted.
        afficheur->contenus.clear();
        controleur.appels.clear();
        volet->MetsAJourContenu();
        EXPECT_EQ(afficheur->contenus.size(), c.recharge ? 1 : 0);
        if (c.recharge) {
            // A reload uses up the request. Without this, a hidden pane would reload at each later
            // update.
            EXPECT_FALSE(volet->EstARafraichir());
            EXPECT_EQ(controleur.appels, QStringList{QStringLiteral("Rafraichis")});
            EXPECT_EQ(afficheur->chemin, QString(RoutinesQuorvel::DonneCheminAffichageDictionnaires()));
            // Only the prefix is compared, because the page counter keeps running from one row to
            // the next.
            EXPECT_TRUE(afficheur->contenus.first().startsWith(QStringLiteral("<page ")));
        } else {
            EXPECT_TRUE(controleur.appels.isEmpty());
        }
    }
}

TEST_F(VoletDefinitions, SignauxZoomEtQuestionsRelayes)
{
    QSignalSpy url(volet, &DAfficheurDefsOuLocs::SignalUrlChangay);
    QSignalSpy doubleClic(volet, &DAfficheurDefsOuLocs::SignalDoubleCliquay);
    QSignalSpy selection(volet, &DAfficheurDefsOuLocs::SignalSelection);
    QSignalSpy page(volet, &DAfficheurDefsOuLocs::SignalPageChargay);
    // Emitted from the viewer while the spies listen to the pane, so a count of 1 proves that the
    // signal is connected through, and connected once.
    emit afficheur->SignalUrlChangay(QUrl(QStringLiteral("quorvel://definitions/porte")));
    emit afficheur->SignalDoubleCliquay(QStringLiteral("porte"));
    emit afficheur->SignalSelection(QStringLiteral("por"));
    emit afficheur->SignalChargementTerminay(true);
    ASSERT_EQ(url.count(), 1);
    EXPECT_EQ(url.first().first().toUrl(), QUrl(QStringLiteral("quorvel://definitions/porte")));
    EXPECT_EQ(doubleClic.count(), 1);
    ASSERT_EQ(selection.count(), 1);
    EXPECT_EQ(selection.first().first().toString(), QStringLiteral("por"));
    EXPECT_EQ(page.count(), 1);
    // Calling the slot directly emits the same signal again, which brings the count from 1 to 2.
    volet->PriseUrlChangay(QUrl(QStringLiteral("quorvel://x")));
    EXPECT_EQ(url.count(), 2);
    volet->PriseZoom(1.5);
    EXPECT_EQ(afficheur->zoom, 1.5);
    EXPECT_TRUE(volet->DoitAfficher(nullptr));
    EXPECT_FALSE(volet->PeutCacher());
    // Both answers are flipped and asked again, so a pane that returned constants would fail one
    // of the two rounds.
    afficheur->reponseAfficher = false;
    afficheur->reponseCacher = true;
    EXPECT_FALSE(volet->DoitAfficher(nullptr));
    EXPECT_TRUE(volet->PeutCacher());
    volet->PriseDeplieur(true);
}

TEST_F(VoletDefinitions, UneChaineVenueDAilleursEstCherecheeCommeVedette)
{
    // The pane has to be visible for the headword to lead to a reload, since no refresh was
    // requested beforehand.
    fenetre->show();
    volet->PrisePrendsChaine(QString());
    // Covers two things at once: showing the window does not call the controller, and a null
    // string starts no search.
    EXPECT_TRUE(controleur.appels.isEmpty());
    volet->PrisePrendsChaine(QStringLiteral("porte"));
    // The search comes first, so the refresh works on the new headword. The controller is asked to
    // refresh twice, yet the next check allows a single page in the viewer.
    EXPECT_EQ(controleur.appels, (QStringList{QStringLiteral("ChercheVedette porte 0"), QStringLiteral("Rafraichis"),
                                              QStringLiteral("Rafraichis")}));
    EXPECT_EQ(afficheur->contenus.size(), 1);
}

// Uses no fixture, because the fixture would install a factory. With an empty one the pane has no
// viewer, and each entry point called here has to cope with that.
TEST(VoletDefinitionsSansVisionneuse, ResteVideSansPlanter)
{
    InstalleFabriqueAfficheurHtml({});
    // Declared before the window so that it is destroyed after it: the pane holds a bare pointer
    // to this controller.
    ControleurFactice controleur;
    QWidget fenetre;
    auto *volet = new DAfficheurDefsOuLocs(nullptr, 0, &fenetre, nullptr);
    volet->MetsSource(&controleur);
    fenetre.show();
    EXPECT_EQ(volet->DonneAfficheur(), nullptr);
    volet->MetsAJourContenu();
    volet->PriseAnalyseContexte(QStringLiteral("porte"));
    volet->PriseZoom(2);
    EXPECT_FALSE(volet->DoitAfficher(nullptr));
    EXPECT_TRUE(volet->PeutCacher());
    // The whole sequence asks for one refresh and no word, so a visible pane with a source still
    // refreshes its controller when there is no viewer to fill.
    EXPECT_EQ(controleur.appels, QStringList{QStringLiteral("Rafraichis")});
}

// The engine on the staged modules, once for these cases.
class VoletDefinitionsMoteur : public VoletDefinitions {
protected:
    static void SetUpTestSuite()
    {
        // The modules are looked for from the folder of the built program, not from that of the
        // test binary, so the application folder is redirected before the library starts.
        QString const bin = QFileInfo(QStringLiteral(QUORVEL_PROGRAMME)).absolutePath();
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(bin));
        // Ownership leaves the smart pointer for a static one, and TearDownTestSuite deletes it.
        contextePerso = libparlance::AlloueContextePerso().release();
        InitLocaleLibparlance(*contextePerso->DonneContexteLocalisation());
        libparlance::TableErreursChargement table;
        // The result is stored rather than asserted here, and SetUp checks it for each case.
        resultat = libparlance::InitLib(*contextePerso, typPlateformeLinux, 2 | 4, true, &table, false, true, false);
    }
    static void TearDownTestSuite()
    {
        // The order matters: the library is finalised while the context still exists, then the
        // context is deleted, and the library is unloaded last.
        libparlance::FinaliseLib();
        delete contextePerso;
        contextePerso = nullptr;
        libparlance::DechargeLib();
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine());
    }
    void SetUp() override
    {
        // A fatal failure here makes the framework skip the test body, so no case runs on an
        // engine that did not load. TearDown still runs and accepts the null window.
        ASSERT_EQ(resultat, libparlance::kChargementReussi);
        VoletDefinitions::SetUp();
        // The base fixture's pane was built without a context, so window and pane are made anew.
        // Until the new pane is built, afficheur points to a deleted viewer; the factory then
        // replaces it.
        fenetre.reset();
        fenetre = std::make_unique<QWidget>();
        new QVBoxLayout(fenetre.get());
        volet = new DAfficheurDefsOuLocs(contextePerso, 0, fenetre.get(), nullptr);
        fenetre->layout()->addWidget(volet);
        volet->MetsSource(&controleur);
        fenetre->show();
    }

    static ContextePerso *contextePerso;
    static libparlance::ErreurChargement resultat;
};

ContextePerso *VoletDefinitionsMoteur::contextePerso = nullptr;
libparlance::ErreurChargement VoletDefinitionsMoteur::resultat = libparlance::kChargementReussi;

TEST_F(VoletDefinitionsMoteur, LeDoubleClicMeneAuMotSousLaSouris)
{
    afficheur->texteContexte = UniChaine(u"Les portes claquent.");
    // Offset 4 is the "p" of "portes": "Les" takes 0 to 2 and the space is 3.
    afficheur->positionContexte = 4;
    volet->PriseAnalyseContexte(QStringLiteral("portes"));
    // Fatal, because the next line reads the first entry of the list.
    ASSERT_EQ(controleur.appels.size(), 3) << controleur.appels.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(controleur.appels[0].startsWith(QStringLiteral("PrendsMot porte [")))
        << controleur.appels[0].toStdString();
    EXPECT_EQ(controleur.dernierMot, QStringLiteral("portes"));
    EXPECT_EQ(afficheur->contenus.size(), 1);
}

TEST_F(VoletDefinitionsMoteur, SansMotDuDictionnaireLaPageResteLaMeme)
{
    // Each row must leave the controller uncalled and the page untouched. In the first the offset
    // is on a real word but the clicked string is empty; in the third, offset 11 is the semicolon;
    // in the last, 400 lies far beyond the 11 characters of the text.
    struct Cas {
        char const *nom;
        char16_t const *texte;
        int position;
        char const *chaine;
    } const cas[] = {
        {"chaine_vide", u"Les portes claquent.", 4, ""},
        {"mot_inconnu", u"Les zqxwvk claquent.", 4, "zqxwvk"},
        {"ponctuation", u"Les portes ; claquent.", 11, ";"},
        {"position_hors_texte", u"Les portes.", 400, "portes"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        controleur.appels.clear();
        afficheur->contenus.clear();
        afficheur->texteContexte = UniChaine(c.texte);
        afficheur->positionContexte = c.position;
        volet->PriseAnalyseContexte(QString::fromUtf8(c.chaine));
        EXPECT_TRUE(controleur.appels.isEmpty()) << controleur.appels.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(afficheur->contenus.isEmpty());
    }
}

TEST_F(VoletDefinitionsMoteur, LaLangueDuControleurChoisitLeModule)
{
    // Changed before the analysis, which reads the language from the controller. The English
    // module then brings "doors" back to "door".
    controleur.langue = eLangue::Anglais;
    afficheur->texteContexte = UniChaine(u"The doors slam.");
    afficheur->positionContexte = 4;
    volet->PriseAnalyseContexte(QStringLiteral("doors"));
    ASSERT_FALSE(controleur.appels.isEmpty());
    EXPECT_TRUE(controleur.appels[0].startsWith(QStringLiteral("PrendsMot door ["))) << controleur.appels[0].toStdString();
}

} // namespace
