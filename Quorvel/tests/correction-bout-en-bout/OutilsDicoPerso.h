#pragma once

// What the end-to-end tests of the personal dictionaries share: the user's
// documents made through the program's own managers (removed with their files
// when the test ends), the window as the user sees it, and the corrector
// window opened on a file as from the command line.

#include <algorithm>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QStandardItemModel>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/ModeleMots.h"
#include "Quorvel/personal-dictionaries-window/VueListeDicosQt.h"
#include "Quorvel/personal-dictionaries-window/VueListeMotsQt.h"
#include "Quorvel/personal-dictionary-editor/FenDicoPersoQt.h"
#include "Quorvel/personal-documents/DocumentPersonnel.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "Quorvel/tests/correction-bout-en-bout/OutilsCorrection.h"
#include "libguikit/composites/DMessageBox.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/personal/StOperationEnBlocSurMotsAbs.h"

namespace essais_dico_perso {

using namespace essais_correction;

inline std::string Utf8(QString const &s) { return s.toStdString(); }

inline FenDicoPersoQt *FenetreDicoPersoMontree()
{
    auto *f = dynamic_cast<FenDicoPersoQt *>(DonneFenDicoPerso());
    return f != nullptr && f->isVisible() ? f : nullptr;
}

class DocumentsUtilisateur {
public:
    DocumentsUtilisateur() = default;
    DocumentsUtilisateur(DocumentsUtilisateur const &) = delete;
    DocumentsUtilisateur &operator=(DocumentsUtilisateur const &) = delete;
    ~DocumentsUtilisateur() { Retire(); }

    // Every document the managers hold now that they did not hold when the
    // test began (those the test made and those the program added for it).
    void Retire()
    {
        for (int type : {1, 2}) {
            GestionnaireDocumentsPersonnels *g = DonneGestionnaireDocuments(type);
            if (g == nullptr)
                continue;
            std::vector<nbk::ChaineN> aRetirer;
            for (auto const &d : g->DonneDocuments())
                if (d && std::find(avant.begin(), avant.end(), d->DonneIdentifiant()) == avant.end())
                    aRetirer.push_back(d->DonneIdentifiant());
            for (nbk::ChaineN const &id : aRetirer)
                g->SupprimeDocument(id, true);
        }
    }

    // The documents held before the test, kept: the default ones the
    // managers make when the user has none included.
    void NoteExistants()
    {
        for (int type : {1, 2})
            if (GestionnaireDocumentsPersonnels *g = DonneGestionnaireDocuments(type))
                g->ChargeDocuments();
        avant.clear();
        for (int type : {1, 2})
            if (GestionnaireDocumentsPersonnels *g = DonneGestionnaireDocuments(type))
                for (auto const &d : g->DonneDocuments())
                    if (d)
                        avant.push_back(d->DonneIdentifiant());
    }

    std::shared_ptr<DocumentPersonnelMots> Nouveau(int type, QString const &nom)
    {
        UniChaine erreur;
        auto document = std::dynamic_pointer_cast<DocumentPersonnelMots>(
            DonneGestionnaireDocuments(type)->CreeNouveauDocument(&erreur));
        EXPECT_TRUE(document) << nbk::to_string(T(erreur));
        if (document) {
            EXPECT_TRUE(document->Renomme(UniChaine(nom), &erreur)) << nbk::to_string(T(erreur));
        }
        return document;
    }

private:
    std::vector<nbk::ChaineN> avant;
};

// French words written to the dictionary in one batch, each with the first
// category the module accepts for it.
inline void EnregistreMots(DocumentPersonnelMots &document, QStringList const &formes)
{
    std::vector<std::unique_ptr<MotModifiable>> mots;
    std::vector<MotModifiable *> pointeurs;
    for (QString const &f : formes) {
        std::unique_ptr<MotModifiable> mot = document.NouveauMot(2, UniChaine(f));
        auto *dico = dynamic_cast<MotModifiableDicoPerso *>(mot.get());
        if (dico == nullptr)
            continue;
        for (unsigned int categ : CtrlDicoPerso::DonneListeCategPourLangue(2)) {
            MotModifiableDicoPerso essai(*dico);
            essai.MetsCateg(categ);
            std::vector<UniChaine> problemes;
            if (essai.EstValide(problemes)) {
                dico->MetsCateg(categ);
                break;
            }
        }
        pointeurs.push_back(mot.get());
        mots.push_back(std::move(mot));
    }
    std::unique_ptr<StOperationEnBlocSurMotsAbs> bloc = document.DonneStOperationEnBlocSurMots();
    ASSERT_TRUE(document.EnregistreMots(pointeurs));
}

// The row of a document in the list of dictionaries (column 1 the name).
inline QModelIndex IndexDico(FenDicoPersoQt *fenetre, nbk::ChaineN const &id, int colonne = 1)
{
    QStandardItem *section = nullptr;
    int ligne = 0;
    VueListeDicosQt *dicos = fenetre->DonneVueDicos();
    if (!dicos->TrouveLigne(id, UniChaine(), section, ligne))
        return {};
    return dicos->DonneModele()->index(ligne, colonne, section->index());
}

// A click on the document's row, as the user makes it; then the wait for its
// words.
inline void CliqueDico(FenDicoPersoQt *fenetre, nbk::ChaineN const &id)
{
    VueListeDicosQt *dicos = fenetre->DonneVueDicos();
    QModelIndex const i = IndexDico(fenetre, id);
    ASSERT_TRUE(i.isValid());
    dicos->scrollTo(i);
    QTest::mouseClick(dicos->viewport(), Qt::LeftButton, {}, dicos->visualRect(i).center());
    ASSERT_TRUE(AttendsQue([&] {
        return fenetre->DonneCtrl()->DonneDocumentsSelectionnes() == std::vector<nbk::ChaineN>{id} &&
               !fenetre->DonneVueMots()->EstEnConstruction();
    }));
}

// The words the word list shows, top to bottom, without the category that
// follows each.
inline QStringList MotsMontres(FenDicoPersoQt *fenetre)
{
    QStringList formes;
    QAbstractItemModel *m = fenetre->DonneVueMots()->DonneModeleMontre();
    if (m == nullptr)
        return formes;
    for (int i = 0; i < m->rowCount(); ++i)
        formes << m->index(i, 1).data(Qt::DisplayRole).toString().section(QStringLiteral(", "), 0, 0);
    return formes;
}

// The corrector window opened on a new file of that text, from the command
// line, once its analysis is shown.
inline FenCorrecteur *OuvreCorrecteur(QTemporaryDir const &dossier, QString const &nom, QByteArray const &texte)
{
    QString const chemin = dossier.filePath(nom);
    {
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly))
            return nullptr;
        f.write(texte);
    }
    ExecuteLigne({chemin});
    FenCorrecteur *fen = nullptr;
    if (!AttendsQue([&] {
            for (FenCorrecteur *f : FenetresCorrecteur())
                if (TexteurDocumentLocal *doc = DocumentLocal(f->DonneZoneCourante());
                    doc != nullptr && QString(doc->DonneNomDocument()) == nom)
                    fen = f;
            return fen != nullptr;
        }))
        return nullptr;
    return AttendsAnalyse(fen->DonneZoneCourante()) ? fen : nullptr;
}

// The window's question "which document?" answered as the user does: the
// document of that name chosen in its list, then "Ajouter". Polls from the
// event loop for a few seconds (the question runs its own loop); a question
// that never comes leaves nothing behind.
inline void ChoisisDansLaQuestion(QString const &nom, int ms = 8000)
{
    // Owned by the application, so that a question that never comes leaves
    // nothing behind.
    auto *minuterie = new QTimer(QCoreApplication::instance());
    auto *chrono = new QElapsedTimer;
    chrono->start();
    QObject::connect(minuterie, &QTimer::destroyed, [chrono] { delete chrono; });
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [minuterie, chrono, nom, ms] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *boite = qobject_cast<DMessageBox *>(w); boite != nullptr && boite->isVisible())
                if (auto *liste = boite->findChild<QComboBox *>(); liste != nullptr && liste->findText(nom) >= 0) {
                    liste->setCurrentIndex(liste->findText(nom));
                    for (QAbstractButton *b : boite->findChildren<QAbstractButton *>())
                        if (b->text() == QStringLiteral("&Ajouter") && b->isVisible()) {
                            minuterie->stop();
                            minuterie->deleteLater();
                            b->click();
                            return;
                        }
                }
        if (chrono->elapsed() > ms) {
            minuterie->stop();
            minuterie->deleteLater();
        }
    });
    minuterie->start(20);
}

} // namespace essais_dico_perso
