#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "Quorvel/works/DAfficheurHtmlQWebKit.h"
#include "libnetkit/tests/soutien/DemarrageAfficheurs.h"

// The program's viewer and the windows around it run the real web engine,
// started as every test program with viewers starts it, with the program's
// command schemes registered before it.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    soutien_quorvel::PrepareEnvironnementEssais(racine.path());
    soutien_afficheur::PrepareAvantApplication();
    DAfficheurHtmlQWebKit::InstalleSchemesCommandes();
    QApplication app(argc, argv);
    soutien_quorvel::PrepareApparenceEssais();
    return soutien_quorvel::LanceEssais(argc, argv);
}
