#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/tests/soutien/EnvironnementEssais.h"

// One offscreen application for the prism panels' building blocks.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    soutien_quorvel::PrepareEnvironnementEssais(racine.path());
    QApplication app(argc, argv);
    soutien_quorvel::PrepareApparenceEssais();
    return soutien_quorvel::LanceEssais(argc, argv);
}
