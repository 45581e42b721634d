#pragma once

// The program's application objects started in the test process as the
// program's entry starts them (the application object of the windows, the
// application with its engine on the staged modules, the preferences), and
// what the end-to-end tests of the corrector window share: the command line,
// the window and its current zone, the waits.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application/CAppWin.h"
#include "Quorvel/application-core/EtatApplication.h"
#include "Quorvel/application-core/FenModule.h"
#include "Quorvel/application/GestionLigneCommandes.h"
#include "Quorvel/application/QuorvelLigneCommandes.h"
#include "Quorvel/corrector/TexteurDocumentLocal.h"
#include "Quorvel/application-core/processus/IdentiteApplication.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector-window/FenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/shell-windows/DTexteDocument.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"

namespace essais_correction {

// Waits run the event loop until the condition holds; the sanitized build
// runs several times slower, hence the generous deadline.
inline bool AttendsQue(std::function<bool()> const &condition, int millisecondes = 20000)
{
    QElapsedTimer chrono;
    chrono.start();
    while (!condition()) {
        if (chrono.elapsed() > millisecondes)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

class ProgrammeEnProcessus : public ::testing::Environment {
public:
    void SetUp() override
    {
        ExecutionSilencieuse::Instance(CAppWin::DonneCleInstallationSilencieuse(),
                                       UniChaine(QDir::tempPath()));
        QApplication::setQuitOnLastWindowClosed(false);
        EtatApplication::MetsLigneCommande({QStringLiteral("Quorvel")});
        InitialiseIdentiteApplication();
        appWin = std::make_unique<CAppWin>();
        ICApp::MetsInstance(appWin.get());
        demarre = appWin->Demarre();
        ASSERT_TRUE(demarre) << "the application did not start";
        ASSERT_NE(Appli::Instance(), nullptr);
        QuorvelLigneCommandes::Instance()->MetsContextePerso(Appli::Instance()->DonneContextePerso());
    }

    void TearDown() override
    {
        FermeTout();
        GestionLigneCommandes::LibereInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        ICApp::MetsInstance(nullptr);
        appWin.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Every corrector and dictionaries window closed without a question, their
    // tabs deleted.
    static void FermeTout()
    {
        if (Appli *appli = Appli::Instance()) {
            std::vector<FenModule *> const fenetres = appli->DonneFenetresModules();
            for (FenModule *f : fenetres)
                if (dynamic_cast<FenCorrecteur *>(f) != nullptr ||
                    f->DonneTypeModule() == QorvDefs::kModuleDictionnaires)
                    f->Ferme(true);
        }
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

private:
    std::unique_ptr<CAppWin> appWin;
    bool demarre = false;
};

// The open corrector windows, in the order the application lists them.
inline std::vector<FenCorrecteur *> FenetresCorrecteur()
{
    std::vector<FenCorrecteur *> fenetres;
    if (Appli *appli = Appli::Instance())
        for (FenModule *f : appli->DonneFenetresModules())
            if (auto *c = dynamic_cast<FenCorrecteur *>(f); c != nullptr && c->isVisible())
                fenetres.push_back(c);
    return fenetres;
}

// The program's command line, as a user types it ("Quorvel" first).
inline void ExecuteLigne(QStringList const &arguments)
{
    QuorvelLigneCommandes::Instance()->ExecuteLigneCommande(QStringList{QStringLiteral("Quorvel")} + arguments);
}

inline QString Donnees(QString const &nom)
{
    return QDir::cleanPath(QStringLiteral(QUORVEL_SOURCE_DIR "/Quorvel/tests/bout-en-bout/donnees/") + nom);
}

inline QByteArray LisOctets(QString const &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The local document a zone corrects; null for another agent.
inline TexteurDocumentLocal *DocumentLocal(ZoneCorrection *zone)
{
    CtrlCorrecteur *ctrl = zone != nullptr ? zone->DonneCtrlCorrecteur() : nullptr;
    if (ctrl == nullptr || ctrl->enveloppeTexteur == nullptr)
        return nullptr;
    return dynamic_cast<TexteurDocumentLocal *>(ctrl->enveloppeTexteur->DonneAgent());
}

// True once the zone's analysis has been displayed and its view has applied
// the insertions queued for it.
inline bool AttendsAnalyse(ZoneCorrection *zone)
{
    if (zone == nullptr || zone->DonneCtrlCorrecteur() == nullptr)
        return false;
    return soutien_quorvel::AttendsFinAffichage(*zone->DonneCtrlCorrecteur(), 120000) &&
           AttendsQue([zone] { return zone->DonneVue()->NombreOperationsEnAttente() == 0; });
}

// A file opened from the command line, as a user names it: the zone of the
// tab that shows it once its analysis is displayed, or null.
inline ZoneCorrection *OuvreEnLigneDeCommande(QString const &chemin)
{
    ExecuteLigne({chemin});
    QString const nom = QFileInfo(chemin).fileName();
    ZoneCorrection *trouvee = nullptr;
    bool const ok = AttendsQue([&] {
        for (FenCorrecteur *f : FenetresCorrecteur())
            if (TexteurDocumentLocal *doc = DocumentLocal(f->DonneZoneCourante());
                doc != nullptr && QString(doc->DonneNomDocument()) == nom) {
                trouvee = f->DonneZoneCourante();
                return true;
            }
        return false;
    });
    return ok && AttendsAnalyse(trouvee) ? trouvee : nullptr;
}

} // namespace essais_correction
