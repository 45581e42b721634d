#pragma once

// What the tests of libappgui share: the run's folder (black box, hives), the
// black box read back, an override file written for one test, the alerts'
// hook recording every box, and a stepped clock for the wait dialog.

#include <cstdint>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QString>

#include "libcorekit/markup/Contournement.h"
#include "libcorekit/strings/UniChaine.h"
#include "libguikit/composites/CrochetAlertes.h"

namespace soutien_appgui {

// The run's folder, made by main.
QString &Dossier();
inline QString FichierBoiteNoire() { return Dossier() + QStringLiteral("/boite_noire.txt"); }

// The black box's whole content (written in UTF-8), whether it holds a text,
// and emptying it.
inline QByteArray BoiteNoire()
{
    QFile f(FichierBoiteNoire());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
inline QByteArray EnOctetsBoiteNoire(QString const &texte)
{
    return texte.toUtf8();
}
inline void VideBoiteNoire()
{
    QFile f(FichierBoiteNoire());
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.close();
}

// Drops every reference to the process's override store.
inline void OublieContournementAppgui()
{
    for (int i = 0; i < 64 && Contournement::EstValide(); ++i)
        Contournement::DetruitContournement();
    for (int i = 0; i < 64; ++i)
        Contournement::DetruitContournement();
}

// An override file "Config.xml" whose section "Choix" holds the pairs, read
// into the process's store for the object's life.
class ContournementTemporaire {
public:
    explicit ContournementTemporaire(std::vector<std::pair<QString, QString>> const &cles);
    ~ContournementTemporaire();
    ContournementTemporaire(ContournementTemporaire const &) = delete;
    ContournementTemporaire &operator=(ContournementTemporaire const &) = delete;
};

// The wait dialog's clock, stepped by the test, for the object's life.
class HorlogeManuelle {
public:
    HorlogeManuelle();
    ~HorlogeManuelle();
    HorlogeManuelle(HorlogeManuelle const &) = delete;
    HorlogeManuelle &operator=(HorlogeManuelle const &) = delete;
    void Avance(int64_t ms) { maintenant += ms; }
    int64_t maintenant = 1'700'000'000'000;
};

} // namespace soutien_appgui
