#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "Quorvel/application/ServicesExternesQuorvel.h"
#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/works/DAfficheurHtmlQWebKit.h"
#include "libnetkit/tests/soutien/DemarrageAfficheurs.h"

// The settings panels that hold a viewer run the real web engine, started as
// every test program with viewers starts it, and the engine on the staged
// French and English modules, with the services the program lends it.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    soutien_quorvel::PrepareEnvironnementEssais(racine.path());
    soutien_afficheur::PrepareAvantApplication();
    DAfficheurHtmlQWebKit::InstalleSchemesCommandes();
    QApplication app(argc, argv);
    soutien_quorvel::PrepareApparenceEssais();
    InstallationServicesExternesQuorvel services;
    ::testing::AddGlobalTestEnvironment(new soutien_quorvel::MoteurCorrecteur);
    return soutien_quorvel::LanceEssais(argc, argv);
}
