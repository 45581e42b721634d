// "Publications non attribuées" against the fake cloud: the orphans listed
// with the names read from their data, checked, recovered by the real client
// signed in to the fake account; the service's failures shown with their
// code; answers that come after the dialog closed, or never.

#include <memory>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/cloud-sync/ClientNuvaris.h"
#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/personal-dictionary-editor/FenAbonnerPublicationLibres.h"
#include "Quorvel/personal-dictionary-editor/FenRecuperationDicoPerso.h"
#include "Quorvel/online-account/InfosCompte.h"
#include "Quorvel/personal-dictionaries-window/CstFenetreDicoPerso.h"
#include "Quorvel/tests/cloud-sync/EssaiNuage.h"
#include "Quorvel/tests/personal-dictionary-editor/FenDicoPersoQtEssai.h"
#include "Quorvel/tests/soutien/GestionnaireNotesEssai.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libappgui/gui/DMenu.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"

namespace {

using soutien_quorvel::MoteurCorrecteur;

// Sets up what the dialogs reach through globals: a ClientNuvaris installed by pointer, the
// metadata instance and the account folder. The fixture owns the client and the notes manager
// behind it; the globals are given raw pointers, so TearDown has to withdraw them before the
// objects go. Tests that need the real dictionaries manager install a second client over this one.
class RecuperationDicoPerso : public essai_nuage::EssaiNuage {
protected:
    void SetUp() override
    {
        EssaiNuage::SetUp();
        // A failure here skips the test body, but gtest still runs TearDown, so the teardown must
        // cope with client and notes being null. Resetting an empty unique_ptr does nothing.
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        synchro::GestionnaireMetadonnees::LibereInstance();
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin(dossierNuage.path()));
        // The manager has to exist before the client, which is handed its raw pointer under type
        // 2.
        notes = std::make_unique<soutien_quorvel::GestionnaireNotesEssai>(dossierPersonnel.path());
        notes->MetsActive(true);
        client = std::make_unique<synchro::ClientNuvaris>();
        client->AjouteGestionnaire(notes.get(), 2);
        synchro::MetsClientNuvarisPourEssais(client.get());
    }
    void TearDown() override
    {
        // The reverse of SetUp: the global pointer is withdrawn first, so that nothing can reach
        // the client once it is destroyed, then the client goes before the notes manager whose
        // address it was given.
        synchro::MetsClientNuvarisPourEssais(nullptr);
        client.reset();
        notes.reset();
        synchro::GestionnaireMetadonnees::LibereInstance();
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin());
        EssaiNuage::TearDown();
    }
    // The Base64 of an empty dictionary the engine wrote under that name.
    QString Dictionnaire(QString const &nom)
    {
        // The file is named after the dictionary in the test's temporary folder, so two calls with
        // the same name in one test target the same path.
        QString const chemin = dossierPersonnel.filePath(nom + QStringLiteral(".atq"));
        UniChaine message;
        EXPECT_TRUE(MoteurCorrecteur::Contexte()->DonneCtrlDicoPerso().CreeDicoPersoVide(UniChemin(chemin), UniChaine(nom),
                                                                                           message))
            << QString(message).toStdString();
        QFile f(chemin);
        // A file that can't be opened gives an empty string and no failure of its own; the checks
        // of the calling test are what then show it.
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().toBase64()) : QString();
    }
    // Reads the view's model, so the texts come in the order the view shows and follow its
    // sorting.
    static QStringList Colonne(FenRecuperationDicoPerso const &f, int colonne)
    {
        QStringList textes;
        QAbstractItemModel *m = f.DonneVue()->model();
        for (int ligne = 0; ligne < m->rowCount(); ++ligne)
            textes << m->index(ligne, colonne).data().toString();
        return textes;
    }
    // Ticks through the model, without a mouse event. The row is a position in the view's current
    // order: after a sort the same number can mean another publication.
    static void Coche(FenRecuperationDicoPerso &f, int ligne, bool coche)
    {
        QAbstractItemModel *m = f.DonneVue()->model();
        m->setData(m->index(ligne, 0), coche ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }

    QTemporaryDir dossierNuage;
    QTemporaryDir dossierPersonnel;
    // Declared before client on purpose: members are destroyed in reverse order, so the client
    // goes first here too.
    std::unique_ptr<soutien_quorvel::GestionnaireNotesEssai> notes;
    std::unique_ptr<synchro::ClientNuvaris> client;
};

TEST_F(RecuperationDicoPerso, LesOrphelinsSontListesCochesEtRecuperes)
{
    // Three cases: type 2 with a readable dictionary, type 2 whose data isn't Base64, and type 16
    // with data that is a valid dictionary. The last two are expected without a name, and type 16
    // shows as "Inconnu", so valid data alone isn't enough to give a name.
    QString const lexique = nuage.AjouteOrphelin(QStringLiteral("a"), 2, Dictionnaire(QStringLiteral("Lexique ancien")));
    QString const abime = nuage.AjouteOrphelin(QStringLiteral("b"), 2, QStringLiteral("pas du base64 !"));
    QString const autre = nuage.AjouteOrphelin(QStringLiteral("c"), 16, Dictionnaire(QStringLiteral("Autre")));
    QWidget parent;
    FenRecuperationDicoPerso f(&parent, *MoteurCorrecteur::Contexte());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Publications non attribuées"));
    f.show();
    // The list comes from the service asynchronously. qWaitFor runs the event loop until the three
    // rows are there, for 20 seconds at most; without the rows, the indices used below would mean
    // nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.DonneModele()->rowCount() == 3; }, 20000));
    // Sorted by name: the two that have none first, in the order received.
    EXPECT_EQ(Colonne(f, 1), (QStringList{QString(), QString(), QStringLiteral("Lexique ancien")}));
    EXPECT_EQ(Colonne(f, 2), (QStringList{QStringLiteral("Mots"), QStringLiteral("Inconnu"), QStringLiteral("Mots")}));
    EXPECT_FALSE(f.DonneBoutonAjouter()->isEnabled());

    // Checked, unchecked, checked again: the button follows.
    Coche(f, 2, true);
    EXPECT_TRUE(f.DonneBoutonAjouter()->isEnabled());
    Coche(f, 2, false);
    EXPECT_FALSE(f.DonneBoutonAjouter()->isEnabled());
    // A selection that mixes both offers both, "Cocher" first.
    Coche(f, 1, true);
    // Row 1 is ticked and rows 0 and 2 are not, so the whole selection is mixed.
    f.DonneVue()->selectAll();
    EXPECT_EQ(f.DonneEntreesMenu(), (QStringList{QStringLiteral("Cocher la sélection"), QStringLiteral("Décocher la sélection")}));
    // Leaves row 2, "Lexique ancien", as the one ticked row. The owners and the request body
    // checked at the end depend on it.
    Coche(f, 1, false);
    Coche(f, 2, true);
    // Sorting by the check column puts the checked row last.
    f.DonneVue()->sortByColumn(0, Qt::AscendingOrder);
    // Ascending order puts unticked rows before ticked ones, so the single ticked row ends up
    // last. From here on the row numbers used above no longer hold.
    EXPECT_EQ(Colonne(f, 1).last(), QStringLiteral("Lexique ancien"));

    QTest::mouseClick(f.DonneBoutonAjouter(), Qt::LeftButton);
    // The answer hasn't been handled yet: the dialog is busy and still open, and it closes with
    // Accepted once the service has replied.
    EXPECT_TRUE(f.EstOccupe());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 20000));
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_FALSE(f.EstOccupe());
    EXPECT_EQ(nuage.Proprietaire(lexique), QStringLiteral("anne"));
    EXPECT_TRUE(nuage.Proprietaire(abime).isEmpty());
    EXPECT_TRUE(nuage.Proprietaire(autre).isEmpty());
    QJsonObject corps;
    // Keeps the last POST to this path, leaving out requests made to it with another method. If
    // none was sent, corps stays an empty object and the comparison fails. The comparison covers
    // the whole object, so an additional key or a second identifier would fail it as well.
    for (serveurs_test::RequeteRecue const &r : nuage.Serveur().Requetes())
        if (r.chemin == "/nimbal/documents/orphelins" && r.methode == "POST")
            corps = QJsonDocument::fromJson(r.corps).object();
    EXPECT_EQ(corps, QJsonObject({{QStringLiteral("listeDocuments"), QJsonArray{lexique}}}));
}

TEST_F(RecuperationDicoPerso, UneErreurSAfficheAvecSonCodeEtUneReponseTardiveNeFaitRien)
{
    // Created before the dialog, because the alert comes from the first loading of the list. The
    // test reads what the hook collected in Alertes().
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    serveurs_test::Reponse panne;
    panne.statut = 500;
    // The answer serves once, so it must be scripted before the dialog asks for its list.
    nuage.ScripteUneFois("/nimbal/documents/orphelins", panne);
    {
        FenRecuperationDicoPerso f(nullptr, *MoteurCorrecteur::Contexte());
        f.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !crochet.Alertes().empty(); }, 20000));
        EXPECT_EQ(crochet.Alertes()[0].message, QStringLiteral("Une erreur est survenue."));
        // Compares the start of the text, up to the non-breaking space and the colon. The code
        // that follows is left free, and the whole text is printed on failure.
        EXPECT_TRUE(crochet.Alertes()[0].explication.startsWith(QStringLiteral("Veuillez réessayer plus tard (code d’erreur\u00a0: ")))
            << crochet.Alertes()[0].explication.toStdString();
        // A failed loading leaves the dialog open with an empty list; closing it is up to the
        // user.
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.DonneModele()->rowCount(), 0);
    }

    // Closed before the list came: nothing happens when it comes.
    nuage.AjouteOrphelin(QStringLiteral("a"), 2, Dictionnaire(QStringLiteral("Tardif")));
    serveurs_test::Reponse lente;
    lente.delaiMs = 300;
    lente.corps = QByteArray(R"({"orphelins":[]})");
    nuage.ScripteUneFois("/nimbal/documents/orphelins", lente);
    // Counted before the dialog is built, since building it is enough to send the request.
    int const avant = static_cast<int>(nuage.Serveur().Requetes().size());
    {
        // Built and destroyed at once, never shown. The request outlives the dialog, and its
        // answer finds no dialog to fill.
        FenRecuperationDicoPerso f(nullptr, *MoteurCorrecteur::Contexte());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<int>(nuage.Serveur().Requetes().size()) > avant; }, 20000));
    // The answer is delayed by 300 ms; waiting 600 ms with the event loop running lets it arrive
    // inside the test. There is nothing to compare afterwards: a callback that still used the
    // destroyed dialog would misbehave during this wait.
    QTest::qWait(600);

    // An answer that never comes: the dialog still closes at "Annuler".
    serveurs_test::Reponse jamais;
    jamais.jamais = true;
    nuage.ScripteUneFois("/nimbal/documents/orphelins", jamais);
    FenRecuperationDicoPerso f(nullptr, *MoteurCorrecteur::Contexte());
    f.show();
    // The request is still pending here, so reject() must hide the dialog without waiting for an
    // answer.
    f.reject();
    EXPECT_FALSE(f.isVisible());
}

// The user's way in: the window's add menu offers "Récupérer…" once he is
// signed in to the cloud, and it opens the dialog over the window.
TEST_F(RecuperationDicoPerso, LeMenuDAjoutOffreRecupererUneFoisConnecte)
{
    ContextePerso *contexte = MoteurCorrecteur::Contexte();
    // The preferences instance is shared by the whole process, so another test may already have
    // created it.
    if (PrefsQt::InstanceSiExiste() == nullptr)
        ASSERT_NE(PrefsQt::Cree(contexte), nullptr);
    QString const donnees = QString(DonneDossierDonneesApplication());
    // This folder is about to be deleted with all it holds. An empty path would make QDir mean the
    // current directory, hence the check.
    ASSERT_FALSE(donnees.isEmpty());
    // Stops the test when the folder is under the user's home, unless it is also under the
    // temporary folder. A temporary folder that itself lies inside the home therefore passes.
    ASSERT_FALSE(donnees.startsWith(QDir::homePath()) && !donnees.startsWith(QDir::tempPath()));
    QDir(donnees).removeRecursively();
    QDir().mkpath(donnees);
    contexte->DonnePrefsPrivees().MetsDicoPersoDefautInitialisay(true);
    contexte->DonnePrefsPrivees().MetsDicoAlerteDefautInitialisay(true);
    DemarreDocumentsPersonnels(contexte);
    // A local object, so that the cleanup also runs when an ASSERT leaves the test early. The
    // windows are declared after it and are thus destroyed before the document managers they work
    // with.
    struct Fin {
        ~Fin()
        {
            OublieSessionNuvaris();
            DetruisGestionnairesDocuments();
        }
    } const fin;
    QString const orphelin = nuage.AjouteOrphelin(QStringLiteral("a"), 2, Dictionnaire(QStringLiteral("Lexique ancien")));
    // Emits aboutToShow by hand, as opening the menu would, so that the entries are in the state
    // the user would see. Hidden entries and separators are passed over; the result is null when
    // no visible entry starts with the text.
    auto menuAjout = [](FenDicoPersoQt &f, QString const &debut = QStringLiteral("Récupérer")) {
        QMenu *menu = f.DonneBoutonAjout()->menu();
        emit menu->aboutToShow();
        QAction *trouvee = nullptr;
        for (QAction *a : menu->actions())
            if (!a->isSeparator() && a->isVisible() && a->text().startsWith(debut))
                trouvee = a;
        return trouvee;
    };
    {
        // Signed in to the account but not to the cloud: not offered.
        FenDicoPersoQt f(contexte);
        f.Affiche();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        EXPECT_EQ(menuAjout(f), nullptr);
        EXPECT_FALSE(f.ActionEstActive(CstFenetreDicoPerso::kActionRecuperer));
        EXPECT_FALSE(f.ActionEstActive(CstFenetreDicoPerso::kActionAbonner));
    }
    // Being signed in to the cloud depends on this session, as the check that follows confirms;
    // the recover and subscribe entries are expected from then on.
    MemoriseSessionNuvaris(UniChaine(u"session-de-l-essai"), std::nullopt);
    ASSERT_TRUE(DonneInfosCompte().EstConnecte());
    FenDicoPersoQt f(contexte);
    f.Affiche();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QAction *recuperer = menuAjout(f);
    ASSERT_NE(recuperer, nullptr);
    EXPECT_TRUE(f.ActionEstActive(CstFenetreDicoPerso::kActionAbonner));
    QStringList noms;
    QWidget *parent = nullptr;
    // Must be registered before trigger(): the dialog is handled while trigger() runs, and the
    // values captured by reference are compared after it returns. If the row never comes, noms
    // differs from the expected list and the test fails there.
    essais_fen_dico_perso::QuandVisible<FenRecuperationDicoPerso>([&](FenRecuperationDicoPerso *d) {
        parent = d->parentWidget();
        essais_fen_dico_perso::Attends([&] { return d->DonneModele()->rowCount() == 1; });
        noms = Colonne(*d, 1);
        d->reject();
    });
    recuperer->trigger();
    EXPECT_EQ(noms, QStringList{QStringLiteral("Lexique ancien")});
    EXPECT_EQ(parent, &f);
    // Cancelling the dialog claims nothing: the orphan still has no owner.
    EXPECT_TRUE(nuage.Proprietaire(orphelin).isEmpty());

    // "S’abonner…" opens the free publications over the window.
    nuage.AjouteDocumentPublic(QStringLiteral("bruno"), QStringLiteral("glossaire"), 2,
                               QString::fromLatin1(QByteArray("terme\n").toBase64()));
    QAction *abonner = menuAjout(f, QStringLiteral("S’abonner"));
    ASSERT_NE(abonner, nullptr);
    QString publication;
    // Cleared so that the check after the second dialog can't succeed on the value left by the
    // first.
    parent = nullptr;
    essais_fen_dico_perso::QuandVisible<FenAbonnerPublicationLibres>([&](FenAbonnerPublicationLibres *d) {
        parent = d->parentWidget();
        essais_fen_dico_perso::Attends([&] { return d->DonneModele()->rowCount() == 1; });
        // The wait may end without a row, and DonneInfos(0) needs one. The dialog is rejected in
        // either case, so trigger() can return.
        if (d->DonneModele()->rowCount() == 1)
            publication = QString(d->DonneInfos(0).nom);
        d->reject();
    });
    abonner->trigger();
    EXPECT_EQ(publication, QStringLiteral("glossaire"));
    EXPECT_EQ(parent, &f);
}

// Recovered through the dialog, the orphan becomes one of the user's
// dictionaries: the real dictionaries manager, synchronised, takes it.
TEST_F(RecuperationDicoPerso, UnOrphelinRecupereDevientUnDictionnaire)
{
    ContextePerso *contexte = MoteurCorrecteur::Contexte();
    QString const donnees = QString(DonneDossierDonneesApplication());
    ASSERT_FALSE(donnees.startsWith(QDir::homePath()) && !donnees.startsWith(QDir::tempPath()));
    QDir(donnees).removeRecursively();
    QDir().mkpath(donnees);
    contexte->DonnePrefsPrivees().MetsDicoPersoDefautInitialisay(true);
    contexte->DonnePrefsPrivees().MetsDicoAlerteDefautInitialisay(true);
    synchro_nuvaris_essais::MetsServiceNuvarisUtilisable(true);
    SourcesSynchroNuvaris sources;
    // Turns synchronisation on for type 2 alone. The sources are set before the personal documents
    // are started.
    sources.sorteActivee = [](int sorte) { return sorte == 2; };
    MetsSourcesSynchroNuvaris(sources);
    DemarreDocumentsPersonnels(contexte);
    struct Fin {
        ~Fin()
        {
            synchro::MetsClientNuvarisPourEssais(nullptr);
            DetruisGestionnairesDocuments();
            MetsSourcesSynchroNuvaris({});
            synchro_nuvaris_essais::MetsServiceNuvarisUtilisable(false);
        }
    } const fin;
    // The numbering differs on the two sides: the dictionaries manager is number 1 here, and type
    // 2 for the client and the service.
    GestionnaireDocumentsPersonnels *dicos = DonneGestionnaireDocuments(1);
    ASSERT_NE(dicos, nullptr);
    dicos->ActiveSynchronisation();
    ASSERT_TRUE(dicos->EstSynchroActive());
    // The fixture's client is tied to the notes manager, so a dictionary it recovered would never
    // reach dicos. This one is tied to the real manager and takes its place.
    auto reel = std::make_unique<synchro::ClientNuvaris>();
    reel->AjouteGestionnaire(dicos, 2);
    synchro::MetsClientNuvarisPourEssais(reel.get());
    auto noms = [&] {
        QStringList l;
        for (auto const &d : dicos->DonneDocuments())
            l << QString(d->DonneNom());
        return l;
    };
    // Makes the final check meaningful: the name can't have been in the list from the start.
    ASSERT_FALSE(noms().contains(QStringLiteral("Lexique ancien")));
    QString const orphelin = nuage.AjouteOrphelin(QStringLiteral("Lexique ancien"), 2, Dictionnaire(QStringLiteral("Lexique ancien")));

    FenRecuperationDicoPerso f(nullptr, *contexte);
    f.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.DonneModele()->rowCount() == 1; }, 20000));
    Coche(f, 0, true);
    QTest::mouseClick(f.DonneBoutonAjouter(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 20000));
    EXPECT_EQ(nuage.Proprietaire(orphelin), QStringLiteral("anne"));
    // The service has recorded the new owner by the time the dialog closes, but the manager may
    // take the dictionary in later, hence a separate wait. On failure the names present are
    // printed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return noms().contains(QStringLiteral("Lexique ancien")); }, 5000))
        << noms().join(QStringLiteral(", ")).toStdString();
}

// ---- "Publications libres" ----

class AbonnementPublicationsLibres : public RecuperationDicoPerso {
protected:
    static QModelIndex Index(FenAbonnerPublicationLibres &f, int ligne) { return f.DonneVue()->model()->index(ligne, 0); }
    // The cast is unchecked: it holds as long as the dialog gives column 0 a FenAbonnerDelegate.
    static FenAbonnerDelegate *Delegue(FenAbonnerPublicationLibres &f)
    {
        return static_cast<FenAbonnerDelegate *>(f.DonneVue()->itemDelegateForColumn(0));
    }
    // Builds the option the view would pass for this row. The rectangle is the row's current one
    // in the viewport, so the option has to be built again after the row changes height, and the
    // window must already be laid out.
    static QStyleOptionViewItem Option(FenAbonnerPublicationLibres &f, int ligne)
    {
        QStyleOptionViewItem o;
        o.initFrom(f.DonneVue()->viewport());
        o.rect = f.DonneVue()->visualRect(Index(f, ligne));
        o.font = f.DonneVue()->font();
        return o;
    }
    // A mouse event of that type at the point, handed to the row's delegate
    // as the view would.
    static bool Souris(FenAbonnerPublicationLibres &f, int ligne, QEvent::Type type, QPoint const &point)
    {
        // The point is in viewport coordinates, like the option's rectangle. The result is
        // editorEvent's: true when the delegate handled the event.
        QMouseEvent evenement(type, QPointF(point), f.DonneVue()->viewport()->mapToGlobal(QPointF(point)), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
        return Delegue(f)->editorEvent(&evenement, f.DonneVue()->model(), Option(f, ligne), Index(f, ligne));
    }
};

TEST_F(AbonnementPublicationsLibres, LesPublicationsSontListeesCocheesEtSuivies)
{
    // 40 letters and " mot" make 44 characters, repeated 30 times: 1320 characters, enough to need
    // folding. The unbroken runs of 40 also put the wrapping to the test.
    QString const longue = QString(40, u'x').append(QStringLiteral(" mot")).repeated(30);
    QString const glossaire = nuage.AjouteDocumentPublic(QStringLiteral("bruno"), QStringLiteral("glossaire"), 2,
                                                         QString::fromLatin1(QByteArray("terme\n").toBase64()),
                                                         QStringLiteral("Termes <b>du</b> métier"));
    QString const alertes = nuage.AjouteDocumentPublic(QStringLiteral("claire"), QStringLiteral("alertes"), 4,
                                                       QString::fromLatin1(QByteArray("r\n").toBase64()), longue);
    FenAbonnerPublicationLibres f(nullptr, nullptr);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Publications libres"));
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.DonneModele()->rowCount() == 2; }, 20000));
    // By document name, ascending.
    EXPECT_EQ(QString(f.DonneInfos(0).nom), QStringLiteral("alertes"));
    EXPECT_EQ(QString(f.DonneInfos(1).nom), QStringLiteral("glossaire"));
    // The tags come back unchanged as part of the text.
    EXPECT_EQ(QString(f.DonneInfos(1).informationsDescription), QStringLiteral("Termes <b>du</b> métier"));
    EXPECT_TRUE(f.DonneChangements().empty());

    // A press on the box ticks; the double click that follows is the same
    // click: once toggled, not twice.
    QPoint const caseGlossaire = Delegue(f)->DonneRectCase(Option(f, 1)).center();
    EXPECT_TRUE(Souris(f, 1, QEvent::MouseButtonPress, caseGlossaire));
    EXPECT_FALSE(Souris(f, 1, QEvent::MouseButtonDblClick, caseGlossaire));
    EXPECT_TRUE(f.DonneInfos(1).estAbonnay);
    // Ticked and unticked again: nothing to send for it.
    EXPECT_TRUE(Souris(f, 0, QEvent::MouseButtonPress, Delegue(f)->DonneRectCase(Option(f, 0)).center()));
    EXPECT_TRUE(Souris(f, 0, QEvent::MouseButtonPress, Delegue(f)->DonneRectCase(Option(f, 0)).center()));
    auto const changements = f.DonneChangements();
    ASSERT_EQ(changements.size(), 1u);
    EXPECT_EQ(QString(changements[0].first), glossaire);
    // The flag is false for a subscription to be added, just as in the pair the unsubscription
    // test sends in order to subscribe.
    EXPECT_FALSE(changements[0].second);

    // The long description folds behind "Afficher plus": a press on the link
    // unfolds it and the row grows; the short one has no link.
    QStyleOptionViewItem o = Option(f, 0);
    int const plie = Delegue(f)->sizeHint(o, Index(f, 0)).height();
    QStyleOptionViewItem retreci = o;
    // The delegate places the link inside the row's rectangle reduced by 2 pixels on each side, so
    // a row 400 wide leaves 396. The same reduction is needed here for the press to land on the
    // link.
    retreci.rect = o.rect.adjusted(2, 2, -2, -2);
    EXPECT_TRUE(Souris(f, 0, QEvent::MouseButtonPress, Delegue(f)->DonneRectLienAfficher(retreci, false).center()));
    EXPECT_TRUE(f.DonneVue()->model()->data(Index(f, 0), FenAbonnerPublicationLibres::RoleDeploye).toBool());
    EXPECT_GT(Delegue(f)->sizeHint(Option(f, 0), Index(f, 0)).height(), plie);
    // The press on the link unfolds the row without ticking its box.
    EXPECT_FALSE(f.DonneInfos(0).estAbonnay);
    QStyleOptionViewItem court = Option(f, 1);
    court.rect = court.rect.adjusted(2, 2, -2, -2);
    // Presses where the link would be if there were one. The return value is ignored; what counts
    // is that the row stays folded.
    Souris(f, 1, QEvent::MouseButtonPress, Delegue(f)->DonneRectLienAfficher(court, false).center());
    EXPECT_FALSE(f.DonneVue()->model()->data(Index(f, 1), FenAbonnerPublicationLibres::RoleDeploye).toBool());
    // Forces a painting of the dialog with one row unfolded and one description containing tags.
    // The image isn't compared; the aim is to run the drawing code.
    f.grab();

    // The selection's menu offers both when both are there.
    f.DonneVue()->selectAll();
    EXPECT_EQ(f.DonneEntreesMenu(), (QStringList{QStringLiteral("Cocher la sélection"), QStringLiteral("Décocher la sélection")}));

    QTest::mouseClick(f.DonneBoutonOk(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 20000));
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Exactly the ticked publication is subscribed to. The one ticked and unticked must not
    // appear.
    EXPECT_EQ(nuage.Abonnements(QStringLiteral("anne")), std::set<QString>{glossaire});
    EXPECT_EQ(nuage.Abonnements(QStringLiteral("anne")).count(alertes), 0u);
}

TEST_F(AbonnementPublicationsLibres, UneErreurGardeLesCochesEtUneReponseTardiveNeFaitRien)
{
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    QString const glossaire = nuage.AjouteDocumentPublic(QStringLiteral("bruno"), QStringLiteral("glossaire"), 2,
                                                         QString::fromLatin1(QByteArray("terme\n").toBase64()));
    FenAbonnerPublicationLibres f(nullptr, nullptr);
    f.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.DonneModele()->rowCount() == 1; }, 20000));
    f.DonneVue()->selectAll();
    f.MetsCocheSelection(true);
    serveurs_test::Reponse panne;
    panne.statut = 500;
    // Scripted after the list has arrived: the list is read from this same path, and an earlier
    // failure would have been used up by that loading instead of by the sending of the ticks.
    nuage.ScripteUneFois("/nimbal/documents/abonnementPublic", panne);
    QTest::mouseClick(f.DonneBoutonOk(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !crochet.Alertes().empty(); }, 20000));
    EXPECT_EQ(crochet.Alertes()[0].message, QStringLiteral("Une erreur est survenue."));
    EXPECT_TRUE(f.isVisible());
    // After a refusal the dialog is ready for another try: still open, no longer busy, the tick
    // kept and the button enabled, while the service has recorded nothing.
    EXPECT_FALSE(f.EstOccupe());
    EXPECT_TRUE(f.DonneInfos(0).estAbonnay);
    EXPECT_TRUE(f.DonneBoutonOk()->isEnabled());
    EXPECT_TRUE(nuage.Abonnements(QStringLiteral("anne")).empty());

    // Closed before the list came: nothing happens when it comes.
    serveurs_test::Reponse lente;
    lente.delaiMs = 300;
    lente.corps = QByteArray(R"({"documentsPublics":[]})");
    nuage.ScripteUneFois("/nimbal/documents/abonnementPublic", lente);
    int const avant = static_cast<int>(nuage.Serveur().Requetes().size());
    {
        // The first dialog stays open meanwhile; this second one is destroyed before its delayed
        // answer.
        FenAbonnerPublicationLibres tardive(nullptr, nullptr);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<int>(nuage.Serveur().Requetes().size()) > avant; }, 20000));
    QTest::qWait(600);
    // Still the single alert of the refusal: the late answer raised none.
    EXPECT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_EQ(glossaire.isEmpty(), false);
}

// "Se désabonner…" on a followed publication: the service forgets the
// subscription and the dictionary leaves the user's list; a refusal shows the
// service's error and leaves it there.
TEST_F(RecuperationDicoPerso, SeDesabonnerRetireLaPublicationSuivie)
{
    ContextePerso *contexte = MoteurCorrecteur::Contexte();
    if (PrefsQt::InstanceSiExiste() == nullptr)
        ASSERT_NE(PrefsQt::Cree(contexte), nullptr);
    QString const donnees = QString(DonneDossierDonneesApplication());
    ASSERT_FALSE(donnees.startsWith(QDir::homePath()) && !donnees.startsWith(QDir::tempPath()));
    QDir(donnees).removeRecursively();
    QDir().mkpath(donnees);
    contexte->DonnePrefsPrivees().MetsDicoPersoDefautInitialisay(true);
    contexte->DonnePrefsPrivees().MetsDicoAlerteDefautInitialisay(true);
    synchro_nuvaris_essais::MetsServiceNuvarisUtilisable(true);
    SourcesSynchroNuvaris sources;
    sources.sorteActivee = [](int sorte) { return sorte == 2; };
    MetsSourcesSynchroNuvaris(sources);
    DemarreDocumentsPersonnels(contexte);
    MemoriseSessionNuvaris(UniChaine(u"session-de-l-essai"), std::nullopt);
    // Declared before fin, so it outlives it: the cleanup withdraws the global pointer while the
    // client still exists.
    auto reel = std::make_unique<synchro::ClientNuvaris>();
    struct Fin {
        ~Fin()
        {
            synchro::MetsClientNuvarisPourEssais(nullptr);
            OublieSessionNuvaris();
            DetruisGestionnairesDocuments();
            MetsSourcesSynchroNuvaris({});
            synchro_nuvaris_essais::MetsServiceNuvarisUtilisable(false);
        }
    } const fin;
    GestionnaireDocumentsPersonnels *dicos = DonneGestionnaireDocuments(1);
    ASSERT_NE(dicos, nullptr);
    dicos->ActiveSynchronisation();
    reel->AjouteGestionnaire(dicos, 2);
    synchro::MetsClientNuvarisPourEssais(reel.get());
    QString const publication = nuage.AjouteDocumentPublic(QStringLiteral("bruno"), QStringLiteral("Glossaire suivi"), 2,
                                                           Dictionnaire(QStringLiteral("Glossaire suivi")));
    bool fini = false;
    // Subscribes directly through the client, without the dialog. The callback ignores the error
    // it receives; a failed subscription shows below, where suivi() finds nothing.
    reel->AbonnerDocumentsAbonnementPublic(6, {{UniChaine(publication), false}}, [&](std::optional<DErreur> const &) { fini = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return fini; }, 20000));
    // Searches the manager's list again at each call, by the identifier the service gave, and
    // returns null once the dictionary has left. Keeping the first result instead would hide the
    // removal, since the shared pointer keeps the document alive.
    auto suivi = [&]() -> std::shared_ptr<DocumentPersonnel> {
        for (auto const &d : dicos->DonneDocuments())
            if (QString(d->DonneGuid()) == publication)
                return d;
        return nullptr;
    };
    ASSERT_TRUE(suivi());
    EXPECT_TRUE(suivi()->EstAbonnementPublic());
    EXPECT_FALSE(suivi()->EstProprietaire());

    FenDicoPersoQt f(contexte);
    f.Affiche();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // The window selects by the document's own identifier, not by the service's. It is kept as a
    // value for the second selection below.
    nbk::ChaineN const id = suivi()->DonneIdentifiant();
    f.DonneCtrl()->MetsDocumentsSelectionnes({id}, true);
    ASSERT_TRUE(f.ActionEstActive(CstFenetreDicoPerso::kActionDesabonner));

    // Refused: the error with its code, the subscription kept.
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    serveurs_test::Reponse panne;
    panne.statut = 500;
    // Scripted once the subscription above has gone through, as that uses the same path. It serves
    // once, so the second attempt gets the service's normal answer.
    nuage.ScripteUneFois("/nimbal/documents/abonnementPublic", panne);
    f.DonneCtrl()->FaireAction(CstFenetreDicoPerso::kActionDesabonner);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !crochet.Alertes().empty(); }, 20000));
    EXPECT_EQ(crochet.Alertes()[0].message, QStringLiteral("Une erreur est survenue."));
    EXPECT_TRUE(suivi());
    EXPECT_EQ(nuage.Abonnements(QStringLiteral("anne")).count(publication), 1u);

    // Through the File menu, as the user does.
    f.DonneCtrl()->MetsDocumentsSelectionnes({id}, true);
    auto *fichier = f.DonneMenuFichier();
    // Emitted by hand to bring the menu's entries up to date before they are searched and their
    // state is checked.
    emit fichier->aboutToShow();
    QAction *desabonner = nullptr;
    for (QAction *a : fichier->actions())
        if (a->text().startsWith(QStringLiteral("Se désabonner")))
            desabonner = a;
    ASSERT_NE(desabonner, nullptr);
    EXPECT_TRUE(desabonner->isEnabled());
    desabonner->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return nuage.Abonnements(QStringLiteral("anne")).empty(); }, 20000));
    // Two steps, two waits: the service drops the subscription first, and the dictionary may leave
    // the local list a little later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !suivi(); }, 5000));
    // Still the alert of the refusal: the accepted unsubscription showed no error.
    EXPECT_EQ(crochet.Alertes().size(), 1u);
}

} // namespace
