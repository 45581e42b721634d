/*
 * Sets up and clears the state around each window test, and pumps the Qt event loop until an
 * expected state is reached. SetUp prepares context, preferences, user folder and managers in that
 * order; a test may then create and fill documents before OuvreFenetre puts the window over them.
 * Ctrl, IndexDico, CliqueDico and MotsMontres dereference fenetre unchecked, so they come after
 * OuvreFenetre.
 */
#pragma once

// What the tests of the personal dictionaries window share: a user folder
// with real dictionaries and rule lists made through their managers, the real
// window over them, shown offscreen, its file dialogs answered from a script
// that records what was asked, and the waits and clicks of a user.

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/VueListeDicosQt.h"
#include "Quorvel/personal-dictionaries-window/VueListeMotsQt.h"
#include "Quorvel/personal-dictionary-editor/ChoixFichiers.h"
#include "Quorvel/personal-dictionary-editor/FenDicoPersoQt.h"
#include "Quorvel/personal-documents/DocumentDicoAlerte.h"
#include "Quorvel/personal-documents/DocumentDicoPerso.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/DocumentsPersoEssai.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/personal/StOperationEnBlocSurMotsAbs.h"

namespace essais_fen_dico_perso {

// The condition is tested before the clock, so one that already holds returns true at once, even
// with ms at 0. The limit is checked between rounds, so a slow handler can overrun it.
inline bool Attends(std::function<bool()> const &condition, int ms = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Runs the action once a top-level widget of the class shows (a modal box
// run by the code under test), polling from the event loop.
template <class W>
void QuandVisible(std::function<void(W *)> action, int ms = 20000)
{
    auto chrono = std::make_shared<QElapsedTimer>();
    chrono->start();
    auto essai = std::make_shared<std::function<void()>>();
    *essai = [action, chrono, essai, ms] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *voulu = qobject_cast<W *>(w); voulu != nullptr && voulu->isVisible()) {
                // No other poll is armed at this point, so an action that runs its own event loop
                // is not called a second time.
                action(voulu);
                *essai = nullptr;
                // The assignment above released the closure and its captures, so nothing may use
                // action, chrono or essai from here on.
                return;
            }
        // Past the limit polling stops with no failure reported, so the test has to check that its
        // action ran.
        if (chrono->elapsed() < ms)
            QTimer::singleShot(20, [essai] {
                if (*essai)
                    (*essai)();
            });
    };
    // The first look also waits for the event loop, so call this before the code that opens the
    // modal box, whose own loop then fires the timer.
    QTimer::singleShot(20, [essai] {
        if (*essai)
            (*essai)();
    });
}

class FenetreDicoPersoEssai : public ::testing::Test {
protected:
    void SetUp() override
    {
        contexte = soutien_quorvel::MoteurCorrecteur::Contexte();
        ASSERT_NE(contexte, nullptr);
        if (PrefsQt::InstanceSiExiste() == nullptr) {
            ASSERT_NE(PrefsQt::Cree(contexte), nullptr);
        }
        donnees = soutien_quorvel::RepartDocumentsPersonnels(*contexte, true, true);
        ASSERT_FALSE(donnees.isEmpty());
        DemarreDocumentsPersonnels(contexte);
        // The preferences instance outlives a test, so sizes saved by an earlier window would
        // otherwise change the first-opening proportions.
        for (char const *cle : {"X", "Y", "W", "H", "max", "positionSeparateur"})
            PrefsQt::Instance()->MetsValeur(
                0, UniChaine(QStringLiteral("fenetres_DPI/DictionnairesPersonnels/") + QLatin1String(cle)), QVariant());
        MetsRepondeurChoixFichiers([this](QWidget *, DemandeChoixFichier const &d) {
            demandes.push_back(d);
            // With two answers queued and three requests, the third gets a null string and
            // demandes still holds all three.
            if (reponses.empty())
                return QString();
            QString const r = reponses.front();
            reponses.pop_front();
            return r;
        });
    }

    void TearDown() override
    {
        // The window goes before the managers it works on are ended. The pointer is null when no
        // window was opened, which delete accepts.
        delete fenetre;
        fenetre = nullptr;
        // The installed lambda captures this fixture and must not outlive it.
        MetsRepondeurChoixFichiers({});
        soutien_quorvel::TermineDocumentsPersonnels(*contexte);
    }

    // Returns null, with a failure recorded, when no DocumentPersonnelMots could be made, so
    // callers check the result. A failed rename is recorded too, but the document is still
    // returned.
    std::shared_ptr<DocumentPersonnelMots> NouveauDocument(int type, char16_t const *nom)
    {
        UniChaine erreur;
        auto document = std::dynamic_pointer_cast<DocumentPersonnelMots>(
            DonneGestionnaireDocuments(type)->CreeNouveauDocument(&erreur));
        EXPECT_TRUE(document) << to_string(erreur);
        if (document) {
            EXPECT_TRUE(document->Renomme(UniChaine(nom), &erreur)) << to_string(erreur);
        }
        return document;
    }

    // A category the module takes for a plain word of the language (2, 4).
    static unsigned int CategorieValide(DocumentPersonnelMots &document, uint32_t langue)
    {
        std::unique_ptr<MotModifiable> mot = document.NouveauMot(langue, UniChaine(u"flonflon"));
        auto *dico = dynamic_cast<MotModifiableDicoPerso *>(mot.get());
        // A document whose words are of another class gives 0, which EnregistreMots rejects.
        if (dico == nullptr)
            return 0;
        for (unsigned int categ : CtrlDicoPerso::DonneListeCategPourLangue(langue)) {
            MotModifiableDicoPerso essai(*dico);
            essai.MetsCateg(categ);
            std::vector<UniChaine> problemes;
            if (essai.EstValide(problemes))
                return categ;
        }
        return 0;
    }

    void EnregistreMots(DocumentPersonnelMots &document, QStringList const &formes, uint32_t langue = 2)
    {
        unsigned int const categ = CategorieValide(document, langue);
        ASSERT_NE(categ, 0u);
        std::vector<std::unique_ptr<MotModifiable>> mots;
        std::vector<MotModifiable *> pointeurs;
        for (QString const &f : formes) {
            std::unique_ptr<MotModifiable> mot = document.NouveauMot(langue, UniChaine(f));
            if (auto *dico = dynamic_cast<MotModifiableDicoPerso *>(mot.get())) {
                dico->MetsCateg(categ);
                // mots owns the words and pointeurs lends them to the save; the raw pointer is
                // taken first because the move leaves mot null.
                pointeurs.push_back(mot.get());
                mots.push_back(std::move(mot));
            }
        }
        // Declared after mots, so it spans the save and ends before the words are destroyed.
        std::unique_ptr<StOperationEnBlocSurMotsAbs> bloc = document.DonneStOperationEnBlocSurMots();
        ASSERT_TRUE(document.EnregistreMots(pointeurs));
    }

    // Overwrites fenetre, so a test that reopens the window first deletes the old one and nulls
    // the pointer. A failed assertion leaves only this method; the test body goes on.
    void OuvreFenetre()
    {
        fenetre = new FenDicoPersoQt(contexte);
        fenetre->Affiche();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre));
        fenetre->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
        ASSERT_TRUE(Attends([&] { return !fenetre->DonneVueMots()->EstEnConstruction(); }));
    }

    CtrlFenetreDicoPerso &Ctrl() { return *fenetre->DonneCtrl(); }

    QModelIndex IndexDico(nbk::ChaineN const &id, int colonne = 1)
    {
        QStandardItem *section = nullptr;
        int ligne = 0;
        if (!fenetre->DonneVueDicos()->TrouveLigne(id, UniChaine(), section, ligne))
            return {};
        return fenetre->DonneVueDicos()->DonneModele()->index(ligne, colonne, section->index());
    }

    void CliqueDico(nbk::ChaineN const &id)
    {
        VueListeDicosQt *dicos = fenetre->DonneVueDicos();
        QModelIndex const i = IndexDico(id);
        ASSERT_TRUE(i.isValid());
        // A row scrolled out of view has its rectangle outside the viewport, and the click would
        // miss it.
        dicos->scrollTo(i);
        QTest::mouseClick(dicos->viewport(), Qt::LeftButton, {}, dicos->visualRect(i).center());
        // Waiting on the selection alone could let MotsMontres read a list still being built.
        ASSERT_TRUE(Attends([&] {
            return Ctrl().DonneDocumentsSelectionnes() == std::vector<nbk::ChaineN>{id} &&
                   !fenetre->DonneVueMots()->EstEnConstruction();
        }));
    }

    QStringList MotsMontres()
    {
        QStringList l;
        // A null model gives an empty list. Rows come in displayed order, which the sorting tests
        // compare.
        DModelMots *m = fenetre->DonneVueMots()->DonneModeleMontre();
        for (int r = 0; m != nullptr && r < m->rowCount(); ++r)
            // The cell shows the word, then its category after a comma.
            l << m->index(r, 1).data(Qt::DisplayRole).toString().section(u',', 0, 0);
        return l;
    }

    // The window's File menu as it shows.
    QStringList TextesMenu(QMenu *menu)
    {
        // Emitted by hand so that whatever is connected to it updates the entries without the menu
        // being popped up.
        emit menu->aboutToShow();
        QStringList textes;
        for (QAction *a : menu->actions())
            if (!a->isSeparator() && a->isVisible())
                textes << a->text();
        return textes;
    }

    ContextePerso *contexte = nullptr;
    QString donnees;
    AppliEnregistreuse appli;
    FenDicoPersoQt *fenetre = nullptr;
    std::vector<DemandeChoixFichier> demandes;
    std::deque<QString> reponses;
};

} // namespace essais_fen_dico_perso
