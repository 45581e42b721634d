#pragma once

// An environment variable set for a test's length, then given back the value
// it had, or unset if it had none: the test programs run with their own
// settings and data folders in the environment, and a test that merely unset
// its variable sent the tests after it to the user's folders.

#include <QByteArray>
#include <QtGlobal>

namespace soutien {

class VariableTemporaire {
public:
    VariableTemporaire(char const *nom, QByteArray const &valeur)
        : nom(nom), avait(qEnvironmentVariableIsSet(nom)), ancienne(qgetenv(nom))
    {
        qputenv(nom, valeur);
    }
    // Unset for the test's length.
    explicit VariableTemporaire(char const *nom)
        : nom(nom), avait(qEnvironmentVariableIsSet(nom)), ancienne(qgetenv(nom))
    {
        qunsetenv(nom);
    }
    ~VariableTemporaire()
    {
        if (avait)
            qputenv(nom, ancienne);
        else
            qunsetenv(nom);
    }
    VariableTemporaire(VariableTemporaire const &) = delete;
    VariableTemporaire &operator=(VariableTemporaire const &) = delete;

private:
    char const *nom;
    bool avait;
    QByteArray ancienne;
};

} // namespace soutien
