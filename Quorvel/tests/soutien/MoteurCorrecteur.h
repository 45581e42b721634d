#pragma once

// The engine of a corrector test program, started once for the program on the
// staged French and English modules, with a personal context whose saved
// correction states go into a temporary folder. Installed by the program's main
// as a GoogleTest environment; tests reach the context through Contexte().

#include <memory>

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libparlance/engine/ErreurChargement.h"

class ContextePerso;
class Reglage;

namespace soutien_quorvel {

class MoteurCorrecteur : public ::testing::Environment {
public:
    MoteurCorrecteur();
    ~MoteurCorrecteur() override;

    void SetUp() override;
    void TearDown() override;

    // The context of the started engine; null before SetUp and after TearDown.
    static ContextePerso *Contexte();
    // What the engine's start answered (kChargementReussi when both modules loaded).
    static libparlance::ErreurChargement CodeDemarrage();
    // The folder of the saved correction states (a temporary folder of its own).
    static QString DossierEtats();
    // A setting of the context's linguistic catalogue by its list and index (the
    // state folder is 13, 20; language and typography as one prism 2, 13).
    static Reglage *ReglageLing(unsigned int liste, unsigned int index);

private:
    std::unique_ptr<QTemporaryDir> dossierEtats;
};

} // namespace soutien_quorvel
