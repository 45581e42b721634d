// The application object of the messages as a real process, for its tests:
// it builds DApplicationPourMessages on a target that writes what it is asked
// on standard output, publishes the private window "Prive_QuorvelQ", says
// "pret" and runs the event loop; it ends with the loop's code ("fin <code>").
//
// A close that is not silent runs a nested event loop of 500 ms (the closing
// questions), says "fin-questions" and is refused; a silent one leaves the loop.

#include <cstdio>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "Quorvel/application-core/CibleMessagesApplication.h"
#include "Quorvel/application-core/DApplicationPourMessages.h"
#include "libguikit/desktop/RoutinesFenetre.h"

namespace {

void EcrisLigneAide(char const *texte)
{
    std::fputs(texte, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class CibleMessagesAideProcessus final : public CibleMessagesApplication {
public:
    bool ApplicationExiste() override { return true; }
    bool AppliExiste() override { return true; }
    bool Quitte() override { return quitte; }
    void MetsQuitte() override { quitte = true; }
    bool FermetureEnCours() override { return fermetureEnCours; }
    void MetsFermetureEnCours(bool enCours) override { fermetureEnCours = enCours; }
    bool ApplicationDesactivee() override { return false; }
    bool FenetreMiseEnAvantParProgramme() override { return false; }
    void TermineDemarrage() override {}
    int DemandeFermeture(bool silencieux, bool editeurs) override
    {
        EcrisLigneAide(silencieux ? (editeurs ? "fermeture 1 1" : "fermeture 1 0")
                                  : (editeurs ? "fermeture 0 1" : "fermeture 0 0"));
        quitte = true;
        if (silencieux) {
            QCoreApplication::exit(0);
            return 1;
        }
        QEventLoop questions;
        QTimer::singleShot(500, &questions, &QEventLoop::quit);
        questions.exec();
        EcrisLigneAide("fin-questions");
        quitte = false;
        return 0;
    }
    void MetsFenetreActive(QWidget *) override {}
    void TraiteApplicationActivee() override {}
    void TraiteApplicationDesactivee() override {}
    void FermeFenetresModules() override { EcrisLigneAide("modules"); }
    void EcrisPreferencesSiAppli() override { EcrisLigneAide("preferences"); }

    bool quitte = false;
    bool fermetureEnCours = false;
};

} // namespace

int main(int argc, char **argv)
{
    DApplicationPourMessages app(argc, argv);
    CibleMessagesAideProcessus cible;
    MetsCibleMessagesApplication(&cible);
    QObject::connect(&app, &DApplicationPourMessages::SignalConfigurateurSystemeInitOk,
                     [] { EcrisLigneAide("InitOk"); });
    QObject::connect(&app, &DApplicationPourMessages::SignalConfigurateurSystemeSeQuitte,
                     [] { EcrisLigneAide("SeQuitte"); });
    QObject::connect(&app, &DApplicationPourMessages::SignalConfigurateurSystemeSucces,
                     [] { EcrisLigneAide("Succes"); });
    QObject::connect(&app, &DApplicationPourMessages::SignalConfigurateurSystemeEchec,
                     [] { EcrisLigneAide("Echec"); });
    if (RoutinesFenetre::SingletonApplicationCreeFenetre(u"Prive_QuorvelQ", u"Quorvel") == 0) {
        EcrisLigneAide("echec");
        return 1;
    }
    EcrisLigneAide("pret");
    int const code = QApplication::exec();
    std::printf("fin %d\n", code);
    std::fflush(stdout);
    MetsCibleMessagesApplication(nullptr);
    return code;
}
