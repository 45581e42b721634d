// A folder given to the application object opens one folder corrector window
// on the real engine: its documents listed, its "Encodage" menu, no tab bar;
// the same folder asked again brings that window to the front.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "Quorvel/application/CApp.h"
#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/corrector-window/FenCorrecteur.h"
#include "Quorvel/correction-zone/ListeCorrModele.h"
#include "Quorvel/corrector-window/MenusFenCorrecteur.h"
#include "Quorvel/correction-zone/VueMultiDocument.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/shell-windows/DEditeurCodeSource.h"
#include "Quorvel/tests/corrector-window/FenetresCorrecteurEssai.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/FichiersMultiDoc.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libappgui/gui/DMenu.h"
#include "libappgui/gui/DMenuBar.h"
#include "libguikit/composites/BarreDeFiltre.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/core/DTreeViewRapide.h"
#include "libguikit/core/DChampRecherche.h"
#include "libguikit/composites/StockageReponse.h"
#include "libguikit/views/DTabBar.h"
#include "libguikit/views/DTabWidget.h"

using soutien_quorvel::MoteurCorrecteur;

namespace {

using essais_fenetre::AttendsQue;
using essais_fenetre::VideSuppressions;

std::vector<FenCorrecteur *> FenetresDeDossier()
{
    std::vector<FenCorrecteur *> dossiers;
    for (FenCorrecteur *f : FenCorrecteur::DonneFenetresOuvertes())
        if (f->EstMultiDocument())
            dossiers.push_back(f);
    return dossiers;
}

// One application object for these tests, kept for the program's life: its
// destruction stops the preferences and the settings the other tests of
// this program go on using.
CApp *Application()
{
    static CApp *const application = new CApp();
    return application;
}

class DossierParLApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        ASSERT_TRUE(dossier.isValid());
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
        GestionnaireDeCorrecteurs::Instance()->MetsContextePerso(MoteurCorrecteur::Contexte());
        TexteurMultiDocument::InscrisFabrique();
        application = Application();
        ICApp::MetsInstance(application);
        avantPlan = FenCorrecteur::AvantPlan();
        FenCorrecteur::AvantPlan() = [this](QWidget *fenetre) { avantPlans.push_back(fenetre); };
        soutien_quorvel::EcrisFichier(dossier.filePath(QStringLiteral("lettre.txt")), "Le chat mangent la sourit.");
        soutien_quorvel::EcrisFichier(dossier.filePath(QStringLiteral("note.txt")), "Une phrase tout à fait correcte.");
        soutien_quorvel::EcrisFichier(dossier.filePath(QStringLiteral("memo.txt")), "The cats eats the mouse.");
    }
    void TearDown() override
    {
        // The folder may hold unsaved documents: they are left unsaved.
        CrochetAlertes sansEnregistrer(DDialogue::kBoutonMaison2);
        for (FenCorrecteur *fenetre : FenCorrecteur::DonneFenetresOuvertes())
            fenetre->Ferme(true);
        VideSuppressions();
        FenCorrecteur::AvantPlan() = avantPlan;
        ICApp::MetsInstance(nullptr);
        GestionnaireDeCorrecteurs::Instance()->MetsContextePerso(nullptr);
        StockageReponse::LibereSingletons();
    }

    QTemporaryDir dossier;
    AppliEnregistreuse appli;
    CApp *application = nullptr;
    std::vector<QWidget *> avantPlans;
    std::function<void(QWidget *)> avantPlan;
};

TEST_F(DossierParLApplicationTest, UnDossierOuvreUneFenetreDeDossierAvecSesDocuments)
{
    application->PriseOuvrirDossier(dossier.path());
    ASSERT_TRUE(AttendsQue([] { return !FenetresDeDossier().empty(); }));
    std::vector<FenCorrecteur *> const fenetres = FenetresDeDossier();
    ASSERT_EQ(fenetres.size(), 1u);
    FenCorrecteur *fenetre = fenetres.front();
    EXPECT_EQ(fenetre->DonneOnglets()->DonneTotalOnglet(), 1);
    ZoneCorrection *zone = fenetre->DonneZoneCourante();
    ASSERT_NE(zone, nullptr);
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_TRUE(ctrl->estMultiDocument);
    auto *agent = dynamic_cast<TexteurMultiDocument *>(ctrl->texteur);
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->DonneNbDocumentsConnus(), 3);

    // The bar's summary counts them; the documents list, once its models are
    // in place, lists them.
    ASSERT_NE(fenetre->DonneEtiquetteResume(), nullptr);
    EXPECT_TRUE(fenetre->DonneEtiquetteResume()->isVisibleTo(fenetre));
    EXPECT_EQ(fenetre->DonneEtiquetteResume()->text(),
              FenCorrecteur::ResumeDocuments(dossier.path(), 3));
    EXPECT_TRUE(fenetre->DonneEtiquetteResume()->text().contains(QStringLiteral("(3 documents)")));
    // The summary comes from the catalogue, with its singular.
    QString const nomDossier = QDir(dossier.path()).dirName();
    EXPECT_EQ(FenCorrecteur::ResumeDocuments(dossier.path(), 1), nomDossier + QStringLiteral("/ (1 document)"));
    EXPECT_EQ(FenCorrecteur::ResumeDocuments(dossier.path(), 2), nomDossier + QStringLiteral("/ (2 documents)"));
    auto *vue = fenetre->findChild<VueMultiDocument *>();
    ASSERT_NE(vue, nullptr);
    if (vue->model() != nullptr) {
        ASSERT_TRUE(AttendsQue([vue] { return vue->model()->rowCount() == 3; })) << vue->model()->rowCount();
        QStringList noms;
        for (int i = 0; i < vue->model()->rowCount(); ++i)
            // The cards are painted; the name is in the tooltip.
            noms.append(vue->model()->index(i, 0).data(Qt::ToolTipRole).toString());
        for (char const *nom : {"lettre.txt", "note.txt", "memo.txt"})
            EXPECT_TRUE(noms.join(QLatin1Char('|')).contains(QLatin1String(nom))) << nom;
    }

    // A folder's window: its "Encodage" menu and no tab bar.
    DMenuBar *barre = fenetre->DonneBarreMenus();
    ASSERT_NE(barre, nullptr);
    EXPECT_NE(barre->DonneMenu(21), nullptr);
    for (int id = 1055; id <= 1063; ++id)
        EXPECT_NE(barre->DonneAction(id), nullptr) << id;
    EXPECT_FALSE(fenetre->DonneOnglets()->PreteBarre()->isVisibleTo(fenetre));
}

TEST_F(DossierParLApplicationTest, LeMemeDossierDemandeDeNouveauRevientAuPremierPlan)
{
    application->PriseOuvrirDossier(dossier.path());
    ASSERT_TRUE(AttendsQue([] { return !FenetresDeDossier().empty(); }));
    FenCorrecteur *fenetre = FenetresDeDossier().front();
    CtrlCorrecteur *ctrl = fenetre->DonneZoneCourante()->DonneCtrlCorrecteur();
    VideSuppressions();
    avantPlans.clear();

    // The same folder, written another way.
    struct Cas {
        char const *nom;
        QString chemin;
    };
    Cas const cas[] = {
        {"the same path", dossier.path()},
        {"with a trailing separator and a dot", dossier.path() + QStringLiteral("/./")},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        avantPlans.clear();
        application->PriseOuvrirDossier(c.chemin);
        VideSuppressions();
        ASSERT_EQ(FenetresDeDossier().size(), 1u);
        EXPECT_EQ(FenetresDeDossier().front(), fenetre);
        EXPECT_EQ(fenetre->DonneZoneCourante()->DonneCtrlCorrecteur(), ctrl);
        EXPECT_EQ(avantPlans, std::vector<QWidget *>{fenetre});
    }
}

TEST_F(DossierParLApplicationTest, UnAutreDossierNeRamenePasLaFenetreOuverte)
{
    application->PriseOuvrirDossier(dossier.path());
    ASSERT_TRUE(AttendsQue([] { return !FenetresDeDossier().empty(); }));
    FenCorrecteur *premiere = FenetresDeDossier().front();
    QTemporaryDir autre;
    ASSERT_TRUE(autre.isValid());
    soutien_quorvel::EcrisFichier(autre.filePath(QStringLiteral("seul.txt")), "Une autre phrase.");
    EXPECT_FALSE(GestionnaireDeCorrecteurs::Instance()->MetsDossierOuvertAuPremierPlan(autre.path()));
    EXPECT_FALSE(GestionnaireDeCorrecteurs::Instance()->MetsDossierOuvertAuPremierPlan(QString()));
    EXPECT_FALSE(GestionnaireDeCorrecteurs::Instance()->MetsDossierOuvertAuPremierPlan(
        dossier.filePath(QStringLiteral("absent"))));
    // The folder's own file is not the folder.
    EXPECT_FALSE(GestionnaireDeCorrecteurs::Instance()->MetsDossierOuvertAuPremierPlan(
        dossier.filePath(QStringLiteral("lettre.txt"))));
    EXPECT_EQ(FenetresDeDossier().front(), premiere);
}


// Five documents in three encodings, two of them in a subfolder, in the
// window the application opens for the folder: the documents list sorted,
// narrowed by a text, a folder and the files filter, the controller's
// document following the list, and a document's source text shown.
class ListeDocumentsDossierTest : public DossierParLApplicationTest {
protected:
    void SetUp() override
    {
        DossierParLApplicationTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(cinq.isValid());
        Ecris("alpha.txt", u"Le chat mangent la sourit.", RoutinesEncodage::kUTF8);
        Ecris("beta.txt", u"L'été était là, à l'école.", RoutinesEncodage::kWindows1252);
        Ecris("gamma.txt", u"The cats eats the mouse.", RoutinesEncodage::kUTF8BOM);
        Ecris("sous/delta.txt", u"Une phrase tout à fait correcte.", RoutinesEncodage::kUTF16LEBOM);
        Ecris("sous/epsilon.txt", u"Les enfant jouent dans le jardin.", RoutinesEncodage::kUTF8);
        application->PriseOuvrirDossier(cinq.path());
        ASSERT_TRUE(AttendsQue([] { return !FenetresDeDossier().empty(); }));
        fenetre = FenetresDeDossier().front();
        zone = fenetre->DonneZoneCourante();
        ASSERT_NE(zone, nullptr);
        ctrl = zone->DonneCtrlCorrecteur();
        ASSERT_NE(ctrl, nullptr);
        agent = dynamic_cast<TexteurMultiDocument *>(ctrl->texteur);
        ASSERT_NE(agent, nullptr);
        vue = zone->DonneVueDocuments();
        ASSERT_NE(vue, nullptr);
        ASSERT_NE(vue->DonneProxy(), nullptr);
        ASSERT_TRUE(AttendsQue([this] { return vue->DonneProxy()->rowCount() == 5; }))
            << vue->DonneProxy()->rowCount();
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        ASSERT_NE(zone->DonneBarreFiltreDocuments(), nullptr);
        champ = zone->DonneBarreFiltreDocuments()->PreteComboDeRecherche();
        ASSERT_NE(champ, nullptr);
    }

    void Ecris(char const *nom, char16_t const *texte, RoutinesEncodage::eTypeEncodage code)
    {
        textes[QString::fromLatin1(nom).section(QLatin1Char('/'), -1)] = QString::fromUtf16(texte);
        soutien_quorvel::EcrisFichier(cinq.filePath(QString::fromLatin1(nom)),
                                      soutien_quorvel::EncodeTexte(QString::fromUtf16(texte), code));
    }

    // The names the list shows, top to bottom.
    QStringList Affiches() const
    {
        QStringList noms;
        FiltreVueMultidocument *proxy = vue->DonneProxy();
        for (int i = 0; i < proxy->rowCount(); ++i)
            noms << QString(agent->DonneNomDocumentIndex(proxy->mapToSource(proxy->index(i, 0)).row()));
        return noms;
    }

    QString Courant() const { return QString(agent->DonneNomDocumentIndex(ctrl->documentCourant)); }
    QString Selectionne() const { return QString(agent->DonneNomDocumentIndex(zone->DonneLigneDocumentVue())); }

    int Ligne(QString const &nom) const
    {
        for (int i = 0; i < agent->DonneNbDocumentsConnus(); ++i)
            if (QString(agent->DonneNomDocumentIndex(i)) == nom)
                return i;
        ADD_FAILURE() << nom.toStdString();
        return -1;
    }

    // A choice of the filter bar's menu, as the user clicks it.
    void Choisis(char const *texte)
    {
        QMenu *menu = zone->DonneMenuVueMultiDoc();
        ASSERT_NE(menu, nullptr);
        for (QAction *action : menu->actions())
            if (action->text() == QString::fromUtf8(texte) && action->isCheckable()) {
                action->trigger();
                ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
                return;
            }
        FAIL() << texte;
    }

    // A folder mode of the search field's menu, as the user picks it.
    void ChoisisDossier(QString const &libelle)
    {
        champ->showPopup();
        champ->PreteMenu()->hide();
        for (QAction *action : champ->PreteMenu()->actions())
            if (action->text() == libelle) {
                action->trigger();
                ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
                return;
            }
        FAIL() << libelle.toStdString();
    }

    void Tape(QString const &texte)
    {
        champ->lineEdit()->setFocus();
        champ->lineEdit()->clear();
        QTest::keyClicks(champ->lineEdit(), texte);
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    }

    // The user picks the document's row in the list.
    void Montre(QString const &nom)
    {
        QModelIndex const index =
            vue->DonneProxy()->mapFromSource(zone->DonneModeleDocuments()->index(Ligne(nom), 0));
        ASSERT_TRUE(index.isValid());
        vue->setCurrentIndex(index);
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        ASSERT_EQ(Courant(), nom);
    }

    // Types at the start of the document shown, as the user does.
    void TapeDansLeTexte(QString const &texte)
    {
        zone->DonneVue()->setFocus();
        zone->DonneVue()->SelectionneIntervalle(0, 0, false, false);
        QTest::keyClicks(zone->DonneVue(), texte);
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        ASSERT_TRUE(AttendsQue([this] { return zone->DonneVue()->NombreOperationsEnAttente() == 0; }));
        ctrl->ReporteModificationEnAttente();
    }

    QByteArray Octets(char const *nom) const { return soutien_quorvel::LisFichier(cinq.filePath(QString::fromLatin1(nom))); }

    QTemporaryDir cinq;
    std::map<QString, QString> textes;
    FenCorrecteur *fenetre = nullptr;
    ZoneCorrection *zone = nullptr;
    CtrlCorrecteur *ctrl = nullptr;
    TexteurMultiDocument *agent = nullptr;
    VueMultiDocument *vue = nullptr;
    DChampRecherche *champ = nullptr;
};

TEST_F(ListeDocumentsDossierTest, LaListeSeTrieSeFiltreEtLeDocumentCourantSuit)
{
    QStringList const croissant{"alpha.txt", "beta.txt", "delta.txt", "epsilon.txt", "gamma.txt"};
    QStringList const decroissant{"gamma.txt", "epsilon.txt", "delta.txt", "beta.txt", "alpha.txt"};
    EXPECT_EQ(Affiches(), croissant);
    EXPECT_EQ(Selectionne(), Courant());
    QString const premier = Courant();

    // The window gave the search field its folder modes: every folder, then
    // the subfolder.
    EXPECT_TRUE(champ->ModeDeRechercheExiste(0));
    EXPECT_TRUE(champ->ModeDeRechercheExiste(1));
    EXPECT_FALSE(champ->ModeDeRechercheExiste(2));
    ASSERT_EQ(zone->DonneDossiersVueMultiDoc().size(), 1u);
    QString const sous = QString(zone->DonneDossiersVueMultiDoc().front());
    EXPECT_TRUE(sous.contains(QStringLiteral("sous"))) << sous.toStdString();

    Choisis("Décroissant");
    EXPECT_EQ(Affiches(), decroissant);
    // Sorting moves no document: the one under correction stays.
    EXPECT_EQ(Courant(), premier);
    EXPECT_EQ(Selectionne(), premier);
    EXPECT_FALSE(zone->DonneBarreFiltreDocuments()->DonneIconeBoutonFiltre().contains(QStringLiteral("Activer")));

    // A name text: the list keeps the paths that hold it, in the order
    // chosen; the document shown went, so the first one left in the folder's
    // order becomes the corrected one.
    Tape(QStringLiteral("TA"));
    EXPECT_EQ(Affiches(), (QStringList{"delta.txt", "beta.txt"}));
    EXPECT_EQ(Courant(), QStringLiteral("beta.txt"));
    EXPECT_EQ(Selectionne(), QStringLiteral("beta.txt"));
    EXPECT_EQ(ctrl->documentCourant, Ligne(QStringLiteral("beta.txt")));

    // The subfolder: the text still holds.
    ChoisisDossier(sous);
    EXPECT_EQ(Affiches(), QStringList{"delta.txt"});
    EXPECT_EQ(Courant(), QStringLiteral("delta.txt"));

    // The text emptied: the subfolder's two documents, still descending.
    Tape(QString());
    EXPECT_EQ(Affiches(), (QStringList{"epsilon.txt", "delta.txt"}));
    EXPECT_EQ(Courant(), QStringLiteral("delta.txt"));

    // Every folder again; the files filter keeps the documents the engine
    // found something in, and lights the bar's indicator.
    ChoisisDossier(QStringLiteral("Tous"));
    EXPECT_EQ(Affiches(), decroissant);
    Choisis("Avec détections");
    QStringList attendus;
    for (QString const &nom : decroissant)
        if (ctrl->DonneNbDetectionsDocument({}, Ligne(nom)) > 0)
            attendus << nom;
    EXPECT_TRUE(attendus.contains(QStringLiteral("alpha.txt"))) << attendus.join(u',').toStdString();
    EXPECT_EQ(Affiches(), attendus);
    EXPECT_TRUE(attendus.contains(Courant())) << Courant().toStdString();
    EXPECT_EQ(Selectionne(), Courant());
    EXPECT_TRUE(zone->DonneBarreFiltreDocuments()->DonneIconeBoutonFiltre().contains(QStringLiteral("Activer")));

    // The files filter back to every file, ascending again.
    Choisis("Tous");
    Choisis("Croissant");
    EXPECT_EQ(Affiches(), croissant);
    EXPECT_FALSE(zone->DonneBarreFiltreDocuments()->DonneIconeBoutonFiltre().contains(QStringLiteral("Activer")));
}

TEST_F(ListeDocumentsDossierTest, LeCodeSourceSOuvreSurLeTexteDuDocument)
{
    DEditeurCodeSource *editeur = agent->DonneEditeur();
    ASSERT_NE(editeur, nullptr);
    struct Cas {
        char const *nom;
        char const *document;
    };
    // The row's context menu names any document; the text menu's
    // "Modifier dans le document original" shows the current one.
    Cas const cas[] = {{"Windows-1252", "beta.txt"}, {"UTF-16 with its mark", "delta.txt"}, {"UTF-8 with its mark", "gamma.txt"}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        editeur->hide();
        std::unique_ptr<QMenu> menu(zone->CreeMenuContextuelDocument(Ligne(QString::fromLatin1(c.document))));
        ASSERT_NE(menu, nullptr);
        QAction *source = nullptr;
        for (QAction *action : menu->actions())
            if (action->text() == QStringLiteral("Afficher le code source"))
                source = action;
        ASSERT_NE(source, nullptr);
        EXPECT_TRUE(source->isEnabled());
        source->trigger();
        EXPECT_TRUE(editeur->isVisible());
        EXPECT_EQ(editeur->DonneEditeur()->toPlainText(), textes.at(QString::fromLatin1(c.document)));
        EXPECT_TRUE(editeur->DonneChemin().endsWith(QString::fromLatin1(c.document)))
            << editeur->DonneChemin().toStdString();
    }

    editeur->hide();
    int const courant = ctrl->documentCourant;
    fenetre->PriseActionMenu(1033);
    EXPECT_TRUE(editeur->isVisible());
    EXPECT_EQ(editeur->DonneEditeur()->toPlainText(),
              textes.at(QString(agent->DonneNomDocumentIndex(courant))));
    editeur->hide();
}


// "Enregistrer" writes the document on screen, in its own encoding;
// "Tout enregistrer" writes the others.
TEST_F(ListeDocumentsDossierTest, EnregistrerEcritLeDocumentAfficheToutEnregistrerLesAutres)
{
    QByteArray const betaAvant = Octets("beta.txt");
    Montre(QStringLiteral("beta.txt"));
    TapeDansLeTexte(QStringLiteral("Oui. "));
    Montre(QStringLiteral("alpha.txt"));
    TapeDansLeTexte(QStringLiteral("Oui. "));
    ASSERT_TRUE(agent->DocumentEstModifie(Ligne(QStringLiteral("alpha.txt"))));
    ASSERT_TRUE(agent->DocumentEstModifie(Ligne(QStringLiteral("beta.txt"))));
    QAction *enregistrer = fenetre->DonneBarreMenus()->DonneAction(411);
    ASSERT_NE(enregistrer, nullptr);
    EXPECT_TRUE(enregistrer->isEnabled());

    fenetre->PriseActionMenu(411);
    EXPECT_EQ(Octets("alpha.txt"), soutien_quorvel::EncodeTexte(QStringLiteral("Oui. ") + textes.at(QStringLiteral("alpha.txt")),
                                                               RoutinesEncodage::kUTF8));
    EXPECT_FALSE(agent->DocumentEstModifie(Ligne(QStringLiteral("alpha.txt"))));
    EXPECT_EQ(Octets("beta.txt"), betaAvant) << "a document not on screen waits for \"Tout enregistrer\"";
    EXPECT_TRUE(agent->DocumentEstModifie(Ligne(QStringLiteral("beta.txt"))));
    EXPECT_FALSE(enregistrer->isEnabled());

    fenetre->PriseActionMenu(412);
    EXPECT_EQ(Octets("beta.txt"), soutien_quorvel::EncodeTexte(QStringLiteral("Oui. ") + textes.at(QStringLiteral("beta.txt")),
                                                              RoutinesEncodage::kWindows1252));
    EXPECT_FALSE(agent->DocumentEstModifie(Ligne(QStringLiteral("beta.txt"))));
    // The others were never changed: their bytes are the ones written.
    EXPECT_EQ(Octets("gamma.txt"), soutien_quorvel::EncodeTexte(textes.at(QStringLiteral("gamma.txt")), RoutinesEncodage::kUTF8BOM));
    EXPECT_EQ(Octets("sous/delta.txt"),
              soutien_quorvel::EncodeTexte(textes.at(QStringLiteral("delta.txt")), RoutinesEncodage::kUTF16LEBOM));
}

} // namespace

namespace {

// The word's detection made current from the detections list, as a click on
// its row does; false when no row selects it.
bool ChoisisDetection(ZoneCorrection *zone, QString const &mot)
{
    DTreeViewRapide *liste = zone->DonneVueDetections();
    liste->setFocus();
    liste->expandAll();
    for (QModelIndex i = liste->model()->index(0, 0); i.isValid(); i = liste->indexBelow(i)) {
        ElementLDD *e = zone->DonneModeleDetections()->DonneElement(i);
        if (e == nullptr || !e->EstContenu() || e->EstTitreDeSection())
            continue;
        liste->setCurrentIndex(i);
        QTest::qWait(20);
        if (QString::fromStdU16String(zone->DonneTexteSelectionne().Texte()) == mot)
            return true;
    }
    return false;
}

// A user's session over the five documents: the list sorted and narrowed,
// one document corrected from the "Détections" menu and saved, another's
// edit dropped after the question, a third read again in another encoding
// after the question; each file then holds the bytes it must.
TEST_F(ListeDocumentsDossierTest, CorrigerEnregistrerAnnulerEtRechargerChangentLesBonsOctets)
{
    Choisis("Décroissant");
    Choisis("Avec détections");
    ASSERT_TRUE(Affiches().contains(QStringLiteral("epsilon.txt"))) << Affiches().join(u',').toStdString();
    QByteArray const betaAvant = Octets("beta.txt");
    QByteArray const deltaAvant = Octets("sous/delta.txt");

    // Corrected from the menu, then saved: only this file changes.
    Montre(QStringLiteral("epsilon.txt"));
    ASSERT_TRUE(ChoisisDetection(zone, QStringLiteral("enfant")));
    DMenuBar *barre = fenetre->DonneBarreMenus();
    fenetre->DonneMenus()->PriseDesactiveActionsAuBesoin(barre->DonneMenu(14));
    QAction *corriger = barre->DonneAction(979);
    ASSERT_NE(corriger, nullptr);
    ASSERT_TRUE(corriger->isEnabled());
    corriger->trigger();
    ASSERT_TRUE(AttendsQue([this] { return agent->DocumentEstModifie(Ligne(QStringLiteral("epsilon.txt"))); }));
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    // Its only detection corrected, the document left the list's filter;
    // it is still the one on screen, and the one "Enregistrer" writes.
    EXPECT_FALSE(Affiches().contains(QStringLiteral("epsilon.txt")));
    EXPECT_EQ(Courant(), QStringLiteral("epsilon.txt"));
    EXPECT_TRUE(barre->DonneAction(411)->isEnabled());
    fenetre->PriseActionMenu(411);
    EXPECT_EQ(Octets("sous/epsilon.txt"),
              soutien_quorvel::EncodeTexte(QStringLiteral("Les enfants jouent dans le jardin."), RoutinesEncodage::kUTF8));
    EXPECT_FALSE(agent->DocumentEstModifie(Ligne(QStringLiteral("epsilon.txt"))));

    // An edit dropped after the question: the file's text is back, the file
    // untouched.
    Montre(QStringLiteral("alpha.txt"));
    QByteArray const alphaAvant = Octets("alpha.txt");
    TapeDansLeTexte(QStringLiteral("Oh. "));
    ASSERT_TRUE(agent->DocumentEstModifie(Ligne(QStringLiteral("alpha.txt"))));
    {
        CrochetAlertes crochet(DDialogue::kBoutonOui);
        zone->AnnulerLesModifications(Ligne(QStringLiteral("alpha.txt")));
        ASSERT_TRUE(AttendsQue([&] { return !crochet.Alertes().empty(); }, 2000));
        ASSERT_TRUE(AttendsQue([this] { return !agent->DocumentEstModifie(Ligne(QStringLiteral("alpha.txt"))); }));
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        // The document read again is shown once its sentences are analysed,
        // by a timer that may fire after the display's end: a document picked
        // before it would be left again.
        ASSERT_TRUE(AttendsQue([this] { return !zone->RelectureEnAttente(); }));
    }
    EXPECT_EQ(Octets("alpha.txt"), alphaAvant);
    EXPECT_FALSE(zone->DonneVue()->document()->toPlainText().startsWith(QStringLiteral("Oh. ")));

    // Every file again; a changed document read in another encoding after
    // the question, its edit saved first in the encoding it had.
    Choisis("Tous");
    Montre(QStringLiteral("gamma.txt"));
    TapeDansLeTexte(QStringLiteral("Oh. "));
    ASSERT_TRUE(agent->DocumentEstModifie(Ligne(QStringLiteral("gamma.txt"))));
    {
        CrochetAlertes crochet(DDialogue::kBoutonMaison1);
        fenetre->MetsEncodageDocumentCourant(RoutinesEncodage::kWindows1252);
        EXPECT_EQ(crochet.Alertes().size(), 1u);
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    }
    EXPECT_EQ(Octets("gamma.txt"), soutien_quorvel::EncodeTexte(QStringLiteral("Oh. ") + textes.at(QStringLiteral("gamma.txt")),
                                                                RoutinesEncodage::kUTF8BOM));
    EXPECT_EQ(static_cast<int>(agent->DonneDocument(Ligne(QStringLiteral("gamma.txt")))->DonneEncodage()),
              static_cast<int>(RoutinesEncodage::kWindows1252));

    // The documents nobody touched keep their bytes.
    EXPECT_EQ(Octets("beta.txt"), betaAvant);
    EXPECT_EQ(Octets("sous/delta.txt"), deltaAvant);
}

} // namespace
