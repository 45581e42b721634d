// What the grammar reports on the sentences of QUORVEL_PHRASES_FR (one a
// line), for studying a text by hand; skipped without it.

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include <QString>

#include "modules/fr/tests/GrammaireSurPhrases.h"

namespace {

class EssaiLibre : public essais_grammaire::GrammaireSurPhrases {};

TEST_F(EssaiLibre, ReportsOnTheGivenSentences)
{
    char const *fichier = std::getenv("QUORVEL_PHRASES_FR");
    if (fichier == nullptr)
        GTEST_SKIP() << "QUORVEL_PHRASES_FR names no file";
    std::ifstream flux(fichier);
    std::string ligne;
    while (std::getline(flux, ligne)) {
        std::u16string const p = QString::fromStdString(ligne).toStdU16String();
        std::string const d = essais_regles::Decris(Grammaire(p));
        if (!d.empty())
            std::cout << ligne << "\t" << d << "\n";
    }
}

} // namespace
