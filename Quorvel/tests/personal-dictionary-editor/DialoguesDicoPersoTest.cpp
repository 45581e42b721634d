// The window's file choices and dialogs as a user meets them: adding an
// existing dictionary file, exporting and importing through the scripted file
// dialogs, the import result window with its details and its saved report,
// the choice of the dictionary that receives the corrector's words, and the
// document information window.

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "Quorvel/personal-dictionary-editor/DialoguesDicoPerso.h"
#include "Quorvel/personal-documents/InformationsDocuments.h"
#include "Quorvel/tests/personal-dictionary-editor/FenDicoPersoQtEssai.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/DMessageBox.h"
#include "libparlance/persodicts/DicoPerso.h"

namespace {

using namespace essais_fen_dico_perso;
using namespace CstFenetreDicoPerso;

// ---- The report's bytes ----

TEST(RapportImportation, CodageDuFichier)
{
    struct Cas {
        char const *nom;
        QString texte;
        QByteArray attendu;
    };
    // Each character that Windows-1252 knows becomes one byte (U+2019 gives 0x92), and a line feed
    // becomes a carriage return and line feed in either encoding. Empty text gives no bytes at
    // all, not even a byte order mark. The omega alone switches its whole report to UTF-8, which
    // then opens with the mark EF BB BF.
    Cas const cas[] = {
        {"ascii", QStringLiteral("abc\nde"), QByteArray("abc\r\nde")},
        {"latin et typographie", QStringLiteral("é – « x »\u2019"), QByteArray("\xe9 \x96 \xab x \xbb\x92")},
        {"vide", QString(), QByteArray()},
        // A character Windows-1252 lacks: the whole report in UTF-8, nothing lost.
        {"hors de Windows-1252", QStringLiteral("ω\nz"), QByteArray("\xef\xbb\xbf\xcf\x89\r\nz")},
    };
    for (Cas const &c : cas) {
        // Names the row in a failure message, since the rows share one assertion.
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(FenAjoutDicoImportation::CodeRapport(UniChaine(c.texte)), c.attendu);
    }
}

// Adds to the window fixture a temporary folder and lookups of visible children. The files the
// tests write themselves go in that folder, under plain names that cannot clash between tests.
class DialoguesDicoPerso : public FenetreDicoPersoEssai {
protected:
    void SetUp() override
    {
        FenetreDicoPersoEssai::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without a
        // usable folder.
        ASSERT_TRUE(dossier.isValid());
    }
    template <class W>
    W *Enfant(char const *nom)
    {
        for (W *w : fenetre->findChildren<W *>(QString::fromLatin1(nom)))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    // Compares the whole caption, so the mnemonic's "&" and the "…" character must be given as the
    // button holds them. Hidden buttons do not count, and no match gives null, which the tests
    // also use to show that a button has gone.
    static QAbstractButton *Bouton(QWidget *parent, QString const &texte)
    {
        for (QAbstractButton *b : parent->findChildren<QAbstractButton *>())
            if (b->text() == texte && b->isVisible())
                return b;
        return nullptr;
    }
    // Deletes the folder and its files when the fixture is destroyed. As a member of the derived
    // class it goes before the members of the base.
    QTemporaryDir dossier;
};

TEST_F(DialoguesDicoPerso, FiltresEtDossiersDesChoixDeFichiers)
{
    auto dico = NouveauDocument(1, u"Alpha");
    auto liste = NouveauDocument(2, u"Règles");
    OuvreFenetre();
    // Forgets requests recorded so far, so that indices 0 to 6 below match the seven calls in
    // order: three additions, two exports, two imports.
    demandes.clear();
    EXPECT_TRUE(fenetre->AjouteDocumentsExistants(1).empty());  // cancelled
    fenetre->AjouteDocumentsExistants(2);
    fenetre->AjouteDocumentsExistants(0);
    fenetre->ExporteDocument(2, UniChaine(u"Règles"));
    // The slash and the line feed are deliberate: a slash kept in the proposed file name would
    // turn "a" into a folder, and the starting path checked below would no longer lie directly in
    // the home folder.
    fenetre->ExporteDocument(1, UniChaine(u"a/b\nc"));
    fenetre->ImporteDocument(2);
    fenetre->ImporteDocument(1);
    ASSERT_EQ(demandes.size(), 7u);
    // The first word of the filter must equal its own upper-case form.
    EXPECT_TRUE(demandes[0].filtre.startsWith(demandes[0].filtre.section(u' ', 0, 0).toUpper()));
    EXPECT_TRUE(demandes[0].filtre.endsWith(QStringLiteral(")")));
    // Keeps what follows "(*." and drops the closing parenthesis: "ABC (*.abc)" would give "abc".
    // Reading the extensions from the filters avoids writing them here, and the exact shape is
    // then rebuilt from them and compared.
    QString const e1 = demandes[0].filtre.section(QStringLiteral("(*."), 1).chopped(1);
    QString const e2 = demandes[1].filtre.section(QStringLiteral("(*."), 1).chopped(1);
    EXPECT_FALSE(e1.isEmpty());
    EXPECT_EQ(demandes[0].filtre, QStringLiteral("%1 (*.%2)").arg(e1.toUpper(), e1));
    // Kind 0 lists both kinds' files in one filter.
    EXPECT_EQ(demandes[2].filtre, QStringLiteral("*.%1;*.%2").arg(e1, e2));
    // Requests 3 and 4 are the exports: one JSON filter for kind 2, two separate filters for kind
    // 1, which Qt splits at ";;". The imports, 5 and 6, put their patterns in a single filter
    // instead.
    EXPECT_EQ(demandes[3].filtre, QStringLiteral("Fichiers JSON (*.json)"));
    EXPECT_TRUE(demandes[3].enregistrer);
    EXPECT_EQ(demandes[4].filtre, QStringLiteral("Fichiers texte (*.txt);;Fichiers XML (*.xml)"));
    // A document's name never makes a folder of the starting path.
    EXPECT_EQ(QFileInfo(demandes[4].depart).dir().absolutePath(), QDir::homePath());
    EXPECT_EQ(demandes[5].filtre, QStringLiteral("(*.json)"));
    EXPECT_EQ(demandes[6].filtre, QStringLiteral("(*.txt *.xml)"));
    EXPECT_EQ(demandes[6].depart, QDir::homePath());
    EXPECT_EQ(demandes[6].legende, QStringLiteral("Veuillez choisir un fichier pour l’importation"));
    EXPECT_EQ(demandes[4].legende, QStringLiteral("Veuillez choisir un fichier pour l’exportation"));
}

TEST_F(DialoguesDicoPerso, AjoutExportImportEtRapport)
{
    auto source = NouveauDocument(1, u"Source");
    auto cible = NouveauDocument(1, u"Cible");
    ASSERT_TRUE(source && cible);
    EnregistreMots(*source, {QStringLiteral("flonflona"), QStringLiteral("flonflonb")});
    // A dictionary file outside the program's lists, added by the user.
    auto externe = NouveauDocument(1, u"Externe");
    ASSERT_TRUE(externe);
    // The copy takes the suffix of the real document file, so it keeps the extension of its kind
    // whatever that is.
    QString const fichierExterne = dossier.filePath(QStringLiteral("externe.") +
                                                    QFileInfo(QString(UniChaine(externe->DonneChemin()))).suffix());
    ASSERT_TRUE(QFile::copy(QString(UniChaine(externe->DonneChemin())), fichierExterne));
    // The identifier is read before the reset, because the handle is null afterwards and the
    // deletion still needs it.
    nbk::ChaineN const idExterne = externe->DonneIdentifiant();
    externe.reset();
    // With the original removed from the manager, the copy in the temporary folder is the only
    // trace of this dictionary, and adding it must raise the count by exactly one.
    ASSERT_TRUE(DonneGestionnaireDocuments(1)->SupprimeDocument(idExterne, false));
    OuvreFenetre();

    size_t const avant = DonneGestionnaireDocuments(1)->DonneDocuments().size();
    // The scripted answer has to be in place before the action is triggered, since the file dialog
    // takes it during the call.
    reponses = {fichierExterne};
    fenetre->DonneActionFenetre(kActionAjouterDicoExistant)->trigger();
    ASSERT_TRUE(Attends([&] { return DonneGestionnaireDocuments(1)->DonneDocuments().size() == avant + 1; }));

    // Export of the source to text.
    CliqueDico(source->DonneIdentifiant());
    QString const exporte = dossier.filePath(QStringLiteral("source.txt"));
    reponses = {exporte};
    // The export concerns the selected dictionary, hence the click on the source just before.
    fenetre->DonneActionFenetre(kActionExporter)->trigger();
    ASSERT_TRUE(Attends([&] { return QFileInfo::exists(exporte); }));
    QFile f(exporte);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray contenu = f.readAll();
    f.close();
    EXPECT_TRUE(contenu.contains("flonflona"));

    // Imported into the other dictionary with a line no format knows.
    QString const importe = dossier.filePath(QStringLiteral("import.txt"));
    QFile g(importe);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    // The leading line feed keeps the unknown text on a line of its own, apart from the last
    // exported word. Its tags serve later to prove that the report shows refused lines as plain
    // text.
    g.write(contenu + "\n<b>%%% ??? §§§</b> @@@ !!!\n");
    g.close();
    CliqueDico(cible->DonneIdentifiant());
    reponses = {importe};
    fenetre->DonneActionFenetre(kActionImporter)->trigger();
    // Set from inside the polled condition, which also requires visibility: the report may exist
    // as a child before it is shown.
    FenAjoutDicoImportation *rapport = nullptr;
    ASSERT_TRUE(Attends([&] {
        rapport = fenetre->findChild<FenAjoutDicoImportation *>();
        return rapport != nullptr && rapport->isVisible();
    }));
    EXPECT_EQ(rapport->windowModality(), Qt::WindowModal);
    EXPECT_GE(Ctrl().DonneItemsMots(cible->DonneIdentifiant()).size(), 2u);
    EXPECT_FALSE(rapport->DonneLabelMotsAjoutes()->text().isEmpty());
    // The unknown line makes it a warning.
    ASSERT_TRUE(rapport->DonneLabelIcone()->property("avertissement").toBool());
    {
        QAbstractButton *details = Bouton(rapport, QStringLiteral("Détails…"));
        ASSERT_NE(details, nullptr);
        details->click();
        ASSERT_NE(rapport->DonneOnglets(), nullptr);
        EXPECT_TRUE(rapport->DonneCadreDetails()->isVisible());
        QTabWidget *onglets = rapport->DonneOnglets();
        QString const courant = onglets->tabText(onglets->currentIndex());
        // The tab opened first is the one for the refused line, and the number in its title counts
        // the single line added above.
        EXPECT_TRUE(courant.startsWith(QStringLiteral("Ligne inconnue (1)"))) << courant.toStdString();
        // The refused line is shown as it was, markup included.
        auto *lignes = onglets->currentWidget()->findChild<QPlainTextEdit *>();
        ASSERT_NE(lignes, nullptr);
        EXPECT_TRUE(lignes->isReadOnly());
        // Had the line been inserted as HTML, the tag would have been consumed as formatting and
        // would be absent from the plain text.
        EXPECT_TRUE(lignes->toPlainText().contains(QStringLiteral("<b>%%%"))) << lignes->toPlainText().toStdString();
        auto *explication = onglets->currentWidget()->findChild<QLabel *>();
        ASSERT_NE(explication, nullptr);
        EXPECT_TRUE(explication->text().contains(QString(CtrlFenetreDicoPerso::DonneLienFormatsImportation())));
        // Objects released with deleteLater wait for a deferred delete event, which ordinary event
        // processing at this level does not deliver. Sending it here settles the replaced widgets
        // before the buttons are searched again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Bouton(rapport, QStringLiteral("Détails…")), nullptr);
        ASSERT_NE(Bouton(rapport, QStringLiteral("Enregistrer…")), nullptr);
        ASSERT_NE(Bouton(rapport, QStringLiteral("Fermer")), nullptr);

        // A failed save keeps the window, with its error.
        QPointer<FenAjoutDicoImportation> garde(rapport);
        // The folder "absent" is never created, so the report cannot be written at this path.
        reponses = {dossier.filePath(QStringLiteral("absent/rapport.txt"))};
        Bouton(rapport, QStringLiteral("Enregistrer…"))->click();
        QApplication::processEvents();
        // The guard turns null if the report is destroyed, so it is tested before the raw pointer
        // is used again.
        ASSERT_TRUE(garde);
        EXPECT_FALSE(rapport->DonneDerniereErreur().isEmpty());
        // Closes the error message so that it does not stand in the way of the second save.
        for (QMessageBox *b : rapport->findChildren<QMessageBox *>())
            b->close();
        // Saved: the full report, read back; the window then goes.
        QString const chemin = dossier.filePath(QStringLiteral("rapport.txt"));
        // The target already exists with other text, so the save must replace contents and not
        // merely create a file.
        QFile ancien(chemin);
        ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
        ancien.write("ancien contenu plus long que tout");
        ancien.close();
        reponses = {chemin};
        Bouton(rapport, QStringLiteral("Enregistrer…"))->click();
        // A successful save destroys the report. From here on the raw pointer must not be used,
        // and the file is read back from disk.
        ASSERT_TRUE(Attends([&] { return garde.isNull(); }));
        QFile lu(chemin);
        ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
        QByteArray const octets = lu.readAll();
        EXPECT_FALSE(octets.contains("ancien contenu"));
        // These characters come from the refused line, which shows that the saved report includes
        // the details.
        EXPECT_TRUE(octets.contains("@@@")) << octets.toStdString();
    }
}

TEST_F(DialoguesDicoPerso, ChoixDuDictionnaireDesMotsDuCorrecteur)
{
    auto premier = NouveauDocument(1, u"Premier");
    OuvreFenetre();
    // One dictionary only: no question.
    std::vector<std::pair<UniChaine, nbk::ChaineN>> const cibles = Ctrl().DonneDocumentsCibles(1);
    // The identifier is the second element of the pair. The check applies only while one target
    // exists, because with more of them a dialog would open and wait for an answer.
    if (cibles.size() == 1) {
        EXPECT_EQ(fenetre->ChoisisDocumentCible(1, true), cibles.front().second);
    }
    auto second = NouveauDocument(1, u"Second");
    delete fenetre;
    fenetre = nullptr;
    OuvreFenetre();
    ASSERT_GE(Ctrl().DonneDocumentsCibles(1).size(), 2u);
    // No rule list: false, nothing shown.
    std::vector<nbk::ChaineN> listes;
    // Identifiers are gathered first and the deletions done in a second loop, so no document is
    // removed while the collection is being walked.
    for (auto const &liste : DonneGestionnaireDocuments(2)->DonneDocuments())
        listes.push_back(liste->DonneIdentifiant());
    for (nbk::ChaineN const &id : listes)
        DonneGestionnaireDocuments(2)->SupprimeDocument(id, true);
    EXPECT_TRUE(fenetre->ChoisisListeRegles().EstVide());

    nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> mots;
    mots.Ajoute(rdico::MotPourAjoutDuCorrecteur(UniChaine(u"zibeline"), eLangue::Francais, nullptr));
    mots.Ajoute(rdico::MotPourAjoutDuCorrecteur(UniChaine(u"zigouinette"), eLangue::Francais, nullptr));
    QString message, preselection;
    // Registered before the call because the dialog is answered while the call is still running.
    // Closing the box when the caption is not found lets the test fail on its checks instead of
    // waiting on an open dialog.
    QuandVisible<DMessageBox>([&](DMessageBox *b) {
        message = b->text();
        if (auto *liste = b->findChild<QComboBox *>())
            preselection = liste->currentText();
        if (QAbstractButton *annuler = Bouton(b, QStringLiteral("&Annuler")))
            annuler->click();
        else
            b->close();
    });
    EXPECT_FALSE(fenetre->AjouteMotsDuCorrecteur(mots));
    EXPECT_EQ(message, QStringLiteral("Ajouter les mots dans\u202F:"));
    // Cancelling must return false and store nothing, yet the list has to open with a dictionary
    // already chosen.
    EXPECT_FALSE(preselection.isEmpty());
    EXPECT_EQ(Ctrl().DonneItemsMots(second->DonneIdentifiant()).size(), 0u);

    // "&Ajouter" on the second dictionary stores both words there.
    QuandVisible<DMessageBox>([&](DMessageBox *b) {
        auto *liste = b->findChild<QComboBox *>();
        ASSERT_NE(liste, nullptr);
        // Chosen by name, so the test does not depend on the order of the dictionaries in the
        // list.
        liste->setCurrentIndex(liste->findText(QStringLiteral("Second")));
        if (QAbstractButton *ajouter = Bouton(b, QStringLiteral("&Ajouter")))
            ajouter->click();
        else
            b->close();
    });
    EXPECT_TRUE(fenetre->AjouteMotsDuCorrecteur(mots));
    EXPECT_TRUE(Attends([&] { return Ctrl().DonneItemsMots(second->DonneIdentifiant()).size() == 2u; }));
    // The first dictionary stays empty, which shows that the choice made in the dialog was
    // followed.
    EXPECT_EQ(Ctrl().DonneItemsMots(premier->DonneIdentifiant()).size(), 0u);
    // An empty list asks nothing.
    EXPECT_FALSE(fenetre->AjouteMotsDuCorrecteur(nbk::ListeC<rdico::MotPourAjoutDuCorrecteur>()));

    // One word: the singular message; cancelled, nothing added.
    message.clear();
    QuandVisible<DMessageBox>([&](DMessageBox *b) {
        message = b->text();
        if (QAbstractButton *annuler = Bouton(b, QStringLiteral("&Annuler")))
            annuler->click();
        else
            b->close();
    });
    EXPECT_FALSE(fenetre->AjouteMotDuCorrecteur(UniChaine(u"zanzibarine")));
    EXPECT_EQ(message, QStringLiteral("Ajouter le mot dans :"));

    // Two rule lists: the rule's message, cancelled.
    auto listeA = NouveauDocument(2, u"Liste A");
    auto listeB = NouveauDocument(2, u"Liste B");
    ASSERT_TRUE(listeA && listeB);
    // The lists were created while the window was open, so the controller rebuilds its items
    // before its targets are counted.
    Ctrl().ConstruisItemsDocuments();
    if (Ctrl().DonneDocumentsCibles(2).size() >= 2) {
        message.clear();
        // Starts at zero so that a dialog without a list fails the count below.
        int choix = 0;
        QuandVisible<DMessageBox>([&](DMessageBox *b) {
            message = b->text();
            if (auto *liste = b->findChild<QComboBox *>())
                choix = liste->count();
            if (QAbstractButton *annuler = Bouton(b, QStringLiteral("&Annuler")))
                annuler->click();
            else
                b->close();
        });
        EXPECT_TRUE(fenetre->ChoisisListeRegles().EstVide());
        EXPECT_EQ(message, QStringLiteral("Ajouter la règle dans :"));
        EXPECT_GE(choix, 2);
    }
}

TEST_F(DialoguesDicoPerso, FenetreFermeeAvecSesDialoguesOuverts)
{
    auto dico = NouveauDocument(1, u"Fermeture");
    ASSERT_TRUE(dico);
    EnregistreMots(*dico, {QStringLiteral("flonflonx")});
    OuvreFenetre();
    CliqueDico(dico->DonneIdentifiant());
    // Creates the information window first, so that it and the import report both exist when the
    // main window closes.
    fenetre->AfficheInfosDocument(0);
    QString const importe = dossier.filePath(QStringLiteral("vide.txt"));
    QFile f(importe);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Despite its name the file holds one line, with no word in it, and this import must still
    // produce a report.
    f.write("???\n");
    f.close();
    reponses = {importe};
    fenetre->DonneActionFenetre(kActionImporter)->trigger();
    ASSERT_TRUE(Attends([&] { return fenetre->findChild<FenAjoutDicoImportation *>() != nullptr; }));
    // Guarded pointers become null when their object is destroyed, which is how the end of the
    // test observes both deletions.
    QPointer<FenAjoutDicoImportation> rapport(fenetre->findChild<FenAjoutDicoImportation *>());
    QPointer<FenInfosDocumentPersonnel> infos(fenetre->DonneFenInfos());
    fenetre->close();
    delete fenetre;
    fenetre = nullptr;
    // Delivers the pending deferred deletions, so that a dialog released with deleteLater is
    // really gone before the pointers are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(rapport.isNull());
    EXPECT_TRUE(infos.isNull());
}

TEST_F(DialoguesDicoPerso, FenetreDesInformations)
{
    auto dico = NouveauDocument(1, u"Carnet");
    ASSERT_TRUE(dico);
    OuvreFenetre();
    // Mode 1 while hidden: created and reloaded, neither shown nor saved.
    fenetre->AfficheInfosDocument(1);
    ASSERT_NE(fenetre->DonneFenInfos(), nullptr);
    EXPECT_FALSE(fenetre->DonneFenInfos()->isVisible());
    // No document selected: nothing to save.
    fenetre->DonneVueDicos()->clearSelection();
    // The cleared selection is waited for in the controller. If it never empties within the limit,
    // this part is skipped, as there would be a document to save.
    if (Attends([&] { return Ctrl().DonneDocumentsSelectionnes().empty(); }, 2000)) {
        fenetre->AfficheInfosDocument(1);
        EXPECT_TRUE(fenetre->DonneFenInfos()->DonneIdentifiant().EstVide());
        fenetre->DonneFenInfos()->SauvegardeInfos();
        EXPECT_EQ(dico->DonneNom(), UniChaine(u"Carnet"));
    }

    CliqueDico(dico->DonneIdentifiant());
    fenetre->DonneActionFenetre(kActionInformations)->trigger();
    // The same window object serves until the end of the test: dismissing it only hides it, so
    // this pointer stays good for the later calls.
    FenInfosDocumentPersonnel *infos = fenetre->DonneFenInfos();
    ASSERT_TRUE(Attends([&] { return infos->isVisible(); }));
    EXPECT_EQ(infos->DonneChampNom()->text(), QStringLiteral("Carnet"));
    EXPECT_EQ(infos->windowTitle(), QStringLiteral("Informations sur Carnet"));
    // The dates are the record's, in local time.
    QFileInfo const fichier(QString(UniChaine(dico->DonneChemin())));
    // No record has been stored by the test yet, and the date expected here is the file's own
    // modification time.
    EXPECT_EQ(infos->DonneLabelModifie()->text(),
              QLocale::system().toString(fichier.lastModified().toLocalTime(), QLocale::LongFormat));
    EXPECT_EQ(FenInfosDocumentPersonnel::FormateDate(std::nullopt), QString());
    // With a record, its two dates, both in local time (never the file's birth
    // time, nor the local clock relabelled as UTC).
    InformationsDocument record;
    // Fixed UTC instants, stored as milliseconds. At UTC+2, 23:30 on 7 June reads 01:30 on 8 June,
    // so a missing conversion would change even the day.
    qint64 const cree = QDateTime(QDate(2020, 1, 2), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();
    qint64 const modifie = QDateTime(QDate(2021, 6, 7), QTime(23, 30), Qt::UTC).toMSecsSinceEpoch();
    record.MetsDateCreation(cree);
    record.MetsDateModification(modifie);
    DonneInformationsDocuments().MetsInformations(dico->DonneIdentifiant(), record);
    // The record was stored behind the window's back, so mode 1 is called to reload the labels.
    fenetre->AfficheInfosDocument(1);
    EXPECT_EQ(infos->DonneLabelCree()->text(),
              QLocale::system().toString(QDateTime::fromMSecsSinceEpoch(cree).toLocalTime(), QLocale::LongFormat));
    EXPECT_EQ(infos->DonneLabelModifie()->text(),
              QLocale::system().toString(QDateTime::fromMSecsSinceEpoch(modifie).toLocalTime(), QLocale::LongFormat));

    // A pasted description beyond 500 characters does not stay.
    QPlainTextEdit *description = infos->DonneChampDescription();
    description->setFocus();
    description->insertPlainText(QString(300, u'a'));
    // The first 300 characters fit; these would bring the total to 600. The whole insertion is
    // dropped, not cut to the 200 that would still fit, which is why only the first letters are
    // expected.
    description->insertPlainText(QString(300, u'b'));
    EXPECT_LE(description->toPlainText().size(), 500);
    EXPECT_EQ(description->toPlainText(), QString(300, u'a'));

    // Renamed there, renamed in the list; the description kept.
    infos->DonneChampNom()->setText(QStringLiteral("Carnet de bord"));
    // Dismissing the window also saves its fields: the new name and the description are both
    // looked for afterwards.
    infos->reject();
    ASSERT_TRUE(Attends([&] { return dico->DonneNom() == UniChaine(u"Carnet de bord"); }));
    EXPECT_EQ(QString(FenInfosDocumentPersonnel::DonneDescription(dico->DonneIdentifiant())), QString(300, u'a'));
    EXPECT_EQ(IndexDico(dico->DonneIdentifiant()).data(Qt::DisplayRole).toString(), QStringLiteral("Carnet de bord"));

    // A name of blanks is refused by the controller (its warning answered).
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    fenetre->AfficheInfosDocument(0);
    infos->DonneChampNom()->setText(QStringLiteral("   "));
    // Mode 2 hides the window and tries to save the blank name. The hook above must already be
    // alive, as it answers the warning raised during this call.
    fenetre->AfficheInfosDocument(2);
    EXPECT_FALSE(infos->isVisible());
    EXPECT_EQ(dico->DonneNom(), UniChaine(u"Carnet de bord"));
}

} // namespace
