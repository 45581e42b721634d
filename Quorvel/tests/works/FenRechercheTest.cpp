// The advanced-search view on the real catalogue of criteria, the real search
// work and the staged modules: the criteria area's height as rows come, up to
// and past the point where it scrolls; the first-row rule after a removal; the
// chooser and criteria texts by row count; a query relaunched unchanged runs
// nothing; rows rebuilt from a query, a criterion the catalogue lacks left
// out; Escape leaves the search; the shared split; and which page links the
// view takes.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolButton>

#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/CtrlRecherche.h"
#include "Quorvel/dictionaries/IFenOuvrages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/works/FamilleReelle.h"
#include "Quorvel/works/CritereRechercheAffichee.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "Quorvel/works/FenRecherche.h"
#include "libguikit/core/DComboBox.h"
#include "libguikit/core/DMiniSplitter.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"

namespace {

using Op = CritereGroupeRechercheAvancee::eTypeOperateurLogique;

// The dictionaries window without work views of its own (the view under
// test is the fixture's), recording the program links that reach it.
class FenetreEssai : public FenDictionnaires {
public:
    using FenDictionnaires::FenDictionnaires;
    bool TraiteLienInterne(CtrlDictionnaires *, TypeAction action, ParametresLien const &, ObjetMonoplateforme *) override
    {
        liens << static_cast<int>(action);
        return true;
    }
    QList<int> liens;
};

// The owner of the search work: it shows the work in the view, as the
// dictionaries window does.
class Proprietaire : public IFenOuvrages {
public:
    ContextePerso const *DonneContextePerso() const override { return famille_reelle::Moteur::contexte; }
    ContextePerso *DonneContextePerso() override { return famille_reelle::Moteur::contexte; }
    void AfficheOuvrage(CtrlDictionnaires *c) override
    {
        if (vue)
            vue->AssocieCtrl(c);
    }
    bool TraiteLienInterne(CtrlDictionnaires *, TypeAction, ParametresLien const &, ObjetMonoplateforme *) override
    {
        return false;
    }
    FenRecherche *vue = nullptr;
};

class RechercheEssai : public CtrlRecherche {
public:
    using CtrlRecherche::CtrlRecherche;
    void Interromps() override
    {
        ++interruptions;
        CtrlRecherche::Interromps();
    }
    int interruptions = 0;
};

class CompteLancements : public CtrlRechercheObserver {
public:
    explicit CompteLancements(FenRecherche *vue, int &n) : vue(vue), n(n) {}
    void ResultatsModifiays(CtrlRecherche *c) override { vue->ActualiseNombreResultats(c); }
    void RechercheLancay(CtrlRecherche *) override { ++n; }
    void CritereModifiay(CtrlRecherche *) override {}
    FenRecherche *vue;
    int &n;
};

DescriptionCritere const &Description(UniChaine const &ident)
{
    return PreteDescriptionsCritereCommun(*famille_reelle::Moteur::contexte, ident);
}

class VueRecherche : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        famille_reelle::Moteur::Demarre();
        FenDictionnaires::MetsFabriquesOuvrages({{{}, [](FenDictionnaires &) { return nullptr; }}});
    }
    static void TearDownTestSuite()
    {
        FenDictionnaires::MetsFabriquesOuvrages({});
        famille_reelle::Moteur::Arrete();
    }

    void SetUp() override
    {
        ASSERT_EQ(famille_reelle::Moteur::code, libparlance::kChargementReussi);
        PrefsQt::Instance()->MetsValeur(0, UniChaine(QString::fromLatin1(FenRecherche::kCleSeparateur)), QByteArray());
        // The window's own library controller, as the search view has it there.
        fenetre = std::make_unique<FenetreEssai>(famille_reelle::Moteur::contexte);
        ASSERT_NE(fenetre->DonneCtrl(), nullptr);
        vue = std::make_unique<FenRecherche>(fenetre.get(), fenetre->DonneCtrl());
        vue->resize(900, 600);
        proprietaire.vue = vue.get();
        ctrl = std::make_unique<RechercheEssai>(&proprietaire);
        ctrl->MetsOptionAffichage(static_cast<int>(eLangue::Francais));
        vue->AssocieCtrl(ctrl.get());
    }
    void TearDown() override
    {
        if (ctrl)
            ctrl->AttendsFiles();
        vue.reset();
        ctrl.reset();
        fenetre.reset();
    }

    AppliEnregistreuse appli;
    std::unique_ptr<FenetreEssai> fenetre;
    Proprietaire proprietaire;
    std::unique_ptr<FenRecherche> vue;
    std::unique_ptr<RechercheEssai> ctrl;
};

} // namespace

TEST_F(VueRecherche, HauteurDeLaZoneEtPremiereRangee)
{
    EXPECT_EQ(vue->DonneZoneCriteres()->height(), 0);
    EXPECT_TRUE(vue->DonneTexteCriteres().isEmpty());
    DescriptionCritere const &mot = Description(kCritereMot);
    // One to eight rows grow the area by 30 pixels each; from the ninth on it
    // keeps its height and scrolls; fifty rows stay usable.
    for (int n = 1; n <= 50; ++n) {
        vue->AjouteCritere(&mot);
        ASSERT_EQ(vue->DonneRangees().size(), static_cast<std::size_t>(n));
        EXPECT_EQ(vue->DonneZoneCriteres()->height(), 30 * std::min(n, 8)) << n;
        EXPECT_TRUE(vue->DonneRangees().front()->EstPremier());
        EXPECT_EQ(vue->DonneRangees().back()->EstPremier(), n == 1);
        EXPECT_EQ(vue->DonneTexteCriteres(),
                  n == 1 ? QStringLiteral("le critère suivant :") : QStringLiteral("critères suivants :"));
    }
    EXPECT_GT(vue->DonneZoneCriteres()->widget()->minimumSizeHint().height(), 240) << "the rows scroll";

    // Removed down to two, then the first one: the next becomes first and
    // loses its logical word.
    while (vue->DonneRangees().size() > 2)
        vue->DonneRangees().back()->DonneBoutonSuppression()->click();
    EXPECT_EQ(vue->DonneZoneCriteres()->height(), 60);
    CritereRechercheAffichee *const seconde = vue->DonneRangees().back();
    EXPECT_EQ(seconde->DonneTexteOperateurLogique(), QStringLiteral("et"));
    vue->DonneRangees().front()->DonneBoutonSuppression()->click();
    ASSERT_EQ(vue->DonneRangees().size(), 1u);
    EXPECT_EQ(vue->DonneRangees().front(), seconde);
    EXPECT_TRUE(seconde->DonneTexteOperateurLogique().isEmpty());
    EXPECT_EQ(vue->DonneZoneCriteres()->height(), 30);
    // A first row no longer follows the operator.
    vue->DonneChoixOperateur()->setCurrentIndex(0);
    EXPECT_TRUE(seconde->DonneTexteOperateurLogique().isEmpty());
    seconde->DonneBoutonSuppression()->click();
    EXPECT_EQ(vue->DonneZoneCriteres()->height(), 0);
}

TEST_F(VueRecherche, ChoixDeLOperateurEtRelanceInchangee)
{
    int lancements = 0;
    DescriptionCritere const &mot = Description(kCritereMot);
    vue->AjouteCritere(&mot);
    vue->show();
    EXPECT_TRUE(vue->DonneChoixOperateur()->isHidden()) << "one row: no chooser";
    vue->AjouteCritere(&mot);
    EXPECT_FALSE(vue->DonneChoixOperateur()->isHidden());
    EXPECT_EQ(vue->DonneChoixOperateur()->currentText(), QStringLiteral("tous les"));
    EXPECT_EQ(vue->DonneOperateur(), Op::kEt);

    vue->DonneRangees().front()->DonneChampTexte()->setText(QStringLiteral("chev"));
    ctrl->MetsObservateur(std::make_unique<CompteLancements>(vue.get(), lancements));
    EXPECT_TRUE(vue->PriseLanceRecherche());
    // The launch may come back through the event loop (a query still being
    // interrupted on a loaded machine): wait for it, within bounds.
    for (int essai = 0; essai < 200 && lancements == 0; ++essai) {
        ctrl->AttendsFiles();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    int const apres = lancements;
    EXPECT_GT(apres, 0);
    // The same query once more: nothing runs.
    EXPECT_TRUE(vue->PriseLanceRecherche());
    EXPECT_EQ(lancements, apres);

    // "un des": the rows follow and the query runs again.
    vue->DonneChoixOperateur()->setCurrentIndex(vue->DonneChoixOperateur()->findText(QStringLiteral("un des")));
    EXPECT_EQ(vue->DonneOperateur(), Op::kOu);
    EXPECT_EQ(vue->DonneRangees().back()->DonneTexteOperateurLogique(), QStringLiteral("ou"));
    EXPECT_GT(lancements, apres);
    auto const requete = vue->ConstruisRequete();
    ASSERT_NE(requete, nullptr);
    EXPECT_EQ(requete->TypeOperateurLogique(), Op::kOu);
    EXPECT_EQ(requete->DonneCriteres().size(), 2u);

    // Folded: the summary between guillemets, no chooser.
    vue->DonneBoutonRepli()->click();
    EXPECT_TRUE(vue->DonneZoneCriteres()->isHidden());
    EXPECT_TRUE(vue->DonneTexteCriteres().startsWith(QStringLiteral("« "))) << vue->DonneTexteCriteres().toStdString();
    EXPECT_TRUE(vue->DonneChoixOperateur()->isHidden());
    vue->DonneBoutonRepli()->click();
    EXPECT_FALSE(vue->DonneZoneCriteres()->isHidden());
    ctrl->AttendsFiles();
}

TEST_F(VueRecherche, RangeesReconstruitesDepuisUneRequete)
{
    auto groupe = std::make_shared<CritereGroupeRechercheAvancee>(Op::kOu);
    auto mot = Description(kCritereMot).CreerCritere(famille_reelle::Moteur::contexte->DonnePrefs());
    mot->MetsParametre(kParametreOperateur, ValeurRechercheAvancee(kOperateurTerminePar));
    mot->MetsParametre(kParametreResultatAttendu, ValeurRechercheAvancee(UniChaine(u"tion")));
    groupe->AjouteCritere(mot);
    // A criterion no catalogue entry names: no row for it.
    groupe->AjouteCritere(std::make_shared<CritereSimpleRechercheAvancee>(UniChaine(u"CritereDisparu")));
    auto syllabes = Description(kCritereNombreDeSyllabes).CreerCritere(famille_reelle::Moteur::contexte->DonnePrefs());
    syllabes->MetsParametre(kParametreResultatAttendu, ValeurRechercheAvancee(3));
    groupe->AjouteCritere(syllabes);
    ctrl->LanceRechercheAvancee(groupe);
    vue->AssocieCtrl(ctrl.get());
    ASSERT_EQ(vue->DonneRangees().size(), 2u);
    EXPECT_EQ(vue->DonneOperateur(), Op::kOu);
    EXPECT_EQ(vue->DonneChoixOperateur()->currentText(), QStringLiteral("un des"));
    EXPECT_EQ(vue->DonneRangees().front()->DonneChampTexte()->text(), QStringLiteral("tion"));
    EXPECT_EQ(vue->DonneRangees().front()->DonneChoixOperateur()->currentData().toString(), QStringLiteral("TerminePar"));
    ASSERT_NE(vue->DonneRangees().back()->DonneChampNombre(), nullptr);
    EXPECT_EQ(vue->DonneRangees().back()->DonneChampNombre()->value(), 3);
    EXPECT_EQ(vue->DonneRangees().back()->DonneTexteOperateurLogique(), QStringLiteral("ou"));
    ctrl->AttendsFiles();
}

TEST_F(VueRecherche, EchapSeparateurEtLiens)
{
    // A split the user moved reaches the other works, and comes back from them.
    QSignalSpy deplace(vue.get(), &FenRecherche::SignalValeurSeparateurChangay);
    vue->PriseSeparateurBouge();
    ASSERT_EQ(deplace.size(), 1);
    vue->PriseValeurSeparateurChangay(deplace.front().front().toByteArray());
    EXPECT_EQ(vue->DonneSeparateur()->saveState(), deplace.front().front().toByteArray());

    // Escape in the page leaves the search, stopping its query.
    QWidget *const page = vue->DonneAfficheurPrincipal()->PreteMoiEnWidget();
    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(vue->eventFilter(page, &echap));
    EXPECT_EQ(ctrl->interruptions, 1);
    QKeyEvent lettre(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_FALSE(vue->eventFilter(page, &lettre));

    // Links: one without action does nothing; a program link goes to the
    // window; only related content is the view's own.
    vue->PriseUrlChangay(QUrl(QStringLiteral("qorvdico:?rien=1")));
    EXPECT_TRUE(fenetre->liens.isEmpty());
    vue->PriseUrlChangay(QUrl(QStringLiteral("qorvdico:?action=executeRecherche")));
    EXPECT_EQ(fenetre->liens, QList<int>{kActionExecuteRecherche});
    EXPECT_FALSE(vue->TraiteLienInterne(ctrl.get(), kActionSynonyme, {}, nullptr));
}
