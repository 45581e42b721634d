// The definitions pane on the program's real viewer: the viewer it makes and
// sets up, the refresh rules, the relayed signals and zoom, a headword taken from elsewhere, and a double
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
#include "Quorvel/works/DAfficheurDefsOuLocs.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/works/DAfficheurHtmlQWebKit.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/ContextePersoImpl.h"

namespace {

// Gives the pane's real viewer a selection report, as the page script sends it.
void RapporteSelection(DAfficheurHtmlAbstraitPourQuorvel *afficheur, QString const &contexte, int position)
{
    // ASSERT_NE needs a void function and on failure leaves only this helper, so the calling test
    // goes on. The cast fails when the viewer is null or of another class.
    auto *vue = dynamic_cast<DAfficheurHtmlQWebKit *>(afficheur);
    ASSERT_NE(vue, nullptr);
    // The text is percent-encoded so that an "&", a "=" or a space in it can't be taken for the
    // link's own syntax. The selection "x" and the language "fr" are fixed, whatever the text: one
    // case below expects that "x", another sends an English sentence with "fr".
    QString const lien = QStringLiteral("qorvetatselection:&contexte=") +
                         QString::fromLatin1(QUrl::toPercentEncoding(contexte)) + QStringLiteral("&position=") +
                         QString::number(position) + QStringLiteral("&selection=x&fragment=&langue=fr");
    vue->PriseTraiteUrlQorvProtocole(QUrl(lien));
}

// Reads the content held in the viewer's state, not the rendered page, so callers need not wait
// for a load. A viewer of another class gives an empty string, which fails the callers' prefix
// check.
QString ContenuAffiche(DAfficheurHtmlAbstraitPourQuorvel *afficheur)
{
    auto *vue = dynamic_cast<DAfficheurHtmlQWebKit *>(afficheur);
    return vue ? vue->DonneEtat().monContenu.toString() : QString();
}

// Stands in for the definitions controller and notes the calls it gets as lines of text, in order,
// so that one list comparison checks which calls came, with what and in what sequence.
class ControleurFactice : public CtrlDefinitionsLocutions {
public:
    void ChercheVedette(UniChaine const &v, InterfaceRovavo_MotResultat const *, int options) override
    {
        appels << QStringLiteral("ChercheVedette %1 %2").arg(QString(v)).arg(options);
    }
    void PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte) override
    {
        // The canonical form goes into the log and the form met in the text into dernierMot: for
        // "portes" the line starts with "PrendsMot porte [" while dernierMot is "portes". A null
        // word gives an empty form in both.
        appels << QStringLiteral("PrendsMot %1 [%2]").arg(QString(mot ? mot->FormeCanonique() : UniChaine()), QString(texte));
        dernierMot = mot ? QString(mot->ChaineMot()) : QString();
    }
    bool RafraichisSiNecessaire() override
    {
        appels << QStringLiteral("Rafraichis");
        return true;
    }
    UniChaine DonneDonneesEtat() override { return UniChaine(QStringLiteral("<page %1/>").arg(++pages)); }
    eLangue DonneLangue() const override { return langue; }

    QStringList appels;
    QString dernierMot;
    int pages = 0;
    eLangue langue = eLangue::Francais;
};

class VoletDefinitions : public ::testing::Test {
protected:
    void SetUp() override
    {
        fenetre = std::make_unique<QWidget>();
        new QVBoxLayout(fenetre.get());
        // No personal context here, which is enough for the cases that don't look words up. The 7
        // is an arbitrary type that the construction case reads back.
        volet = new DAfficheurDefsOuLocs(nullptr, 7, fenetre.get(), nullptr);
        fenetre->layout()->addWidget(volet);
        // The pane gets the address of a fixture member, so the controller has to stay alive as
        // long as the pane does.
        volet->MetsSource(&controleur);
        afficheur = dynamic_cast<DAfficheurHtmlQWebKit *>(volet->DonneAfficheur());
    }
    // Destroying the window deletes the pane, its child, while the controller still exists. volet
    // and afficheur point to nothing valid after this.
    void TearDown() override { fenetre.reset(); }

    DAfficheurHtmlQWebKit *afficheur = nullptr;
    ControleurFactice controleur;
    std::unique_ptr<QWidget> fenetre;
    // Owned by the window through Qt's parent link, like the viewer inside it; never delete it
    // here.
    DAfficheurDefsOuLocs *volet = nullptr;
};

TEST_F(VoletDefinitions, LaVisionneuseEstFaiteEtPrepareeALaConstruction)
{
    ASSERT_NE(afficheur, nullptr);
    EXPECT_EQ(afficheur->PreteMoiEnWidget()->parentWidget(), volet);
    EXPECT_EQ(volet->DonneType(), 7);
    EXPECT_TRUE(afficheur->MenuSelectionPermis());
    EXPECT_TRUE(afficheur->IndicateurHote());
    EXPECT_FALSE(afficheur->DonneEtat().monImposeTaillePolice);
    // Slot 9's font (the store gives slot 2's when 9 has none of its own).
    EXPECT_EQ(afficheur->DonneEtat().maPolice, PrefsQt::Instance()->DonnePolice(9));
    EXPECT_EQ(volet->layout()->contentsMargins(), QMargins());
    // Item 0 of the box layout has a stretch of 1, so it takes the spare room.
    EXPECT_EQ(static_cast<QBoxLayout *>(volet->layout())->stretch(0), 1);
}

TEST_F(VoletDefinitions, LaPoliceDeLaFenteNeufQuandElleExiste)
{
    QFont neuf(QStringLiteral("DejaVu Serif"), 17);
    PrefsQt::Instance()->MetsPolice(9, neuf);
    // Built after the font is stored, since the fixture's own pane already exists by then. Being a
    // local with the window as parent, it is destroyed at the end of the case and leaves the
    // window's children before the window goes.
    DAfficheurDefsOuLocs autre(nullptr, 0, fenetre.get(), nullptr);
    auto *sienne = dynamic_cast<DAfficheurHtmlQWebKit *>(autre.DonneAfficheur());
    ASSERT_NE(sienne, nullptr);
    EXPECT_EQ(sienne->DonneEtat().maPolice, neuf);
    // The store is a singleton that outlives the case, so the slot is emptied for the cases that
    // follow.
    PrefsQt::Instance()->DonneTablePolices()->remove(9);
}

TEST_F(VoletDefinitions, RechargeSelonVisibiliteEtDemande)
{
    // A reload takes a source, and a pane that is either visible or marked for refresh. The last
    // row meets both of the latter conditions, so the missing source alone stops it.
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
        int const pages = controleur.pages;
        // Counter and log are taken after the visibility, source and mark are set, so what is
        // checked below comes from MetsAJourContenu alone.
        controleur.appels.clear();
        volet->MetsAJourContenu();
        EXPECT_EQ(controleur.pages - pages, c.recharge ? 1 : 0);
        if (c.recharge) {
            // A reload also clears the mark; otherwise a hidden pane would load again at the next
            // update.
            EXPECT_FALSE(volet->EstARafraichir());
            EXPECT_EQ(controleur.appels, QStringList{QStringLiteral("Rafraichis")});
            EXPECT_TRUE(ContenuAffiche(afficheur).startsWith(QStringLiteral("<page ")));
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
    afficheur->PriseTraiteUrlQorvProtocole(QUrl(QStringLiteral("qorvdico:?action=mot&fragment=porte")));
    afficheur->PriseTraiteUrlQorvProtocole(QUrl(QStringLiteral("qorvdoubleclic:&langue=fr")));
    RapporteSelection(afficheur, QStringLiteral("la porte"), 3);
    // Emitted by hand, which tests the relay without waiting for a real page to load.
    emit afficheur->SignalChargementTerminay(true);
    ASSERT_EQ(url.count(), 1);
    EXPECT_EQ(url.first().first().toUrl(), QUrl(QStringLiteral("qorvdico:?action=mot&fragment=porte")));
    EXPECT_EQ(doubleClic.count(), 1);
    ASSERT_EQ(selection.count(), 1);
    EXPECT_EQ(selection.first().first().toString(), QStringLiteral("x"));
    EXPECT_EQ(page.count(), 1);
    // The slot called directly sends the same signal as a link from the viewer, so the count goes
    // from 1 to 2.
    volet->PriseUrlChangay(QUrl(QStringLiteral("quorvel://x")));
    EXPECT_EQ(url.count(), 2);
    volet->PriseZoom(1.5);
    EXPECT_EQ(afficheur->DonneZoom(), 1.5);
    EXPECT_TRUE(volet->DoitAfficher(nullptr));
    EXPECT_TRUE(volet->PeutCacher());
    volet->PriseDeplieur(true);
}

TEST_F(VoletDefinitions, UneChaineVenueDAilleursEstCherecheeCommeVedette)
{
    fenetre->show();
    // An empty string is dropped before it reaches the controller: no search and no refresh.
    volet->PrisePrendsChaine(QString());
    EXPECT_TRUE(controleur.appels.isEmpty());
    int const pages = controleur.pages;
    volet->PrisePrendsChaine(QStringLiteral("porte"));
    // The search comes first, with options 0, then two refreshes; yet only one page is fetched, as
    // the counter shows below.
    EXPECT_EQ(controleur.appels, (QStringList{QStringLiteral("ChercheVedette porte 0"), QStringLiteral("Rafraichis"),
                                              QStringLiteral("Rafraichis")}));
    EXPECT_EQ(controleur.pages - pages, 1);
}

// The engine on the staged modules, once for these cases.
class VoletDefinitionsMoteur : public VoletDefinitions {
protected:
    // The application folder is set first because the engine finds its modules from it, and the
    // context's locale is prepared before InitLib uses the context. The result is kept rather than
    // asserted here, and SetUp checks it for each case.
    static void SetUpTestSuite()
    {
        QString const bin = QFileInfo(QStringLiteral(QUORVEL_PROGRAMME)).absolutePath();
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(bin));
        contextePerso = libparlance::AlloueContextePerso().release();
        InitLocaleLibparlance(*contextePerso->DonneContexteLocalisation());
        libparlance::TableErreursChargement table;
        resultat = libparlance::InitLib(*contextePerso, typPlateformeLinux, 2 | 4, true, &table, false, true, false);
    }
    static void TearDownTestSuite()
    {
        // The engine is finalised while its context still exists; the context is deleted next, and
        // the library is unloaded last.
        libparlance::FinaliseLib();
        delete contextePerso;
        contextePerso = nullptr;
        libparlance::DechargeLib();
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine());
    }
    void SetUp() override
    {
        // A failed load stops here, and gtest then skips the body of the case.
        ASSERT_EQ(resultat, libparlance::kChargementReussi);
        VoletDefinitions::SetUp();
        // The base class built its pane without a context. That window is thrown away and rebuilt
        // with the engine's context, so volet and afficheur must both be set again: the old ones
        // died with it.
        fenetre.reset();
        fenetre = std::make_unique<QWidget>();
        new QVBoxLayout(fenetre.get());
        volet = new DAfficheurDefsOuLocs(contextePerso, 0, fenetre.get(), nullptr);
        fenetre->layout()->addWidget(volet);
        volet->MetsSource(&controleur);
        afficheur = dynamic_cast<DAfficheurHtmlQWebKit *>(volet->DonneAfficheur());
        fenetre->show();
    }

    static ContextePerso *contextePerso;
    static libparlance::ErreurChargement resultat;
};

ContextePerso *VoletDefinitionsMoteur::contextePerso = nullptr;
libparlance::ErreurChargement VoletDefinitionsMoteur::resultat = libparlance::kChargementReussi;

TEST_F(VoletDefinitionsMoteur, LeDoubleClicMeneAuMotSousLaSouris)
{
    // Position 4 is the "p" of "portes", after the four characters of "Les ".
    RapporteSelection(afficheur, QStringLiteral("Les portes claquent."), 4);
    int const pages = controleur.pages;
    volet->PriseAnalyseContexte(QStringLiteral("portes"));
    ASSERT_EQ(controleur.appels.size(), 3) << controleur.appels.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(controleur.appels[0].startsWith(QStringLiteral("PrendsMot porte [")))
        << controleur.appels[0].toStdString();
    EXPECT_EQ(controleur.dernierMot, QStringLiteral("portes"));
    EXPECT_EQ(controleur.pages - pages, 1);
}

TEST_F(VoletDefinitionsMoteur, SansMotDuDictionnaireLaPageResteLaMeme)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        int position;
        // The string given to PriseAnalyseContexte, apart from the reported text. Each row breaks
        // one thing: an empty string at a good position, a word the dictionary lacks, the ";" at
        // index 11, and a known word with position 400 in a text of 11 characters.
        char const *chaine;
    } const cas[] = {
        {"chaine_vide", u"Les portes claquent.", 4, ""},
        {"mot_inconnu", u"Les zqxwvk claquent.", 4, "zqxwvk"},
        {"ponctuation", u"Les portes ; claquent.", 11, ";"},
        {"position_hors_texte", u"Les portes.", 400, "portes"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        RapporteSelection(afficheur, QString(UniChaine(c.texte)), c.position);
        controleur.appels.clear();
        int const pages = controleur.pages;
        volet->PriseAnalyseContexte(QString::fromUtf8(c.chaine));
        EXPECT_TRUE(controleur.appels.isEmpty()) << controleur.appels.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(controleur.pages, pages);
    }
}

TEST_F(VoletDefinitionsMoteur, LaLangueDuControleurChoisitLeModule)
{
    // The report below still says "fr", yet "doors" leads to "door": the controller's language
    // decides, not the link's. It must be set before the analysis.
    controleur.langue = eLangue::Anglais;
    RapporteSelection(afficheur, QStringLiteral("The doors slam."), 4);
    volet->PriseAnalyseContexte(QStringLiteral("doors"));
    ASSERT_FALSE(controleur.appels.isEmpty());
    EXPECT_TRUE(controleur.appels[0].startsWith(QStringLiteral("PrendsMot door ["))) << controleur.appels[0].toStdString();
}

} // namespace
