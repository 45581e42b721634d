#pragma once

// What the tests of the etymology and historical dictionary readers share: the
// texts they compare as UTF-16, the writers' sources kept in the source tree, and
// the bytes they write into a file of a temporary folder for a reader to map.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

namespace essaisdicos {

using Octets = std::vector<unsigned char>;

inline std::u16string S(nbk::ChaineN const &c)
{
    return std::u16string(c.Prete());
}

inline std::u16string S(UniChaine const &u)
{
    return std::u16string(u);
}

// A UTF-8 literal as the UTF-16 text the readers answer.
inline std::u16string U8(char const *t)
{
    return std::u16string(UniChaine(t, UniChaine::kCodageUTF8));
}

// A text file of the source tree (a writer's source), whole; empty when missing,
// so that the reader's test then fails on its content, not here.
inline std::string SourceEssai(char const *cheminDansLesSources)
{
    std::ifstream f(std::string(QUORVEL_SOURCE_DIR) + "/" + cheminDansLesSources, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Writes the bytes to a file of the folder and answers its path.
inline UniChemin EcrisFichierEssai(QTemporaryDir const &dossier, char const *nom, Octets const &octets)
{
    QString const chemin = dossier.filePath(nom);
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(reinterpret_cast<char const *>(octets.data()), qint64(octets.size())) != qint64(octets.size()))
        ADD_FAILURE() << "cannot write " << chemin.toStdString();
    return UniChemin(UniChaine(chemin));
}

} // namespace essaisdicos
