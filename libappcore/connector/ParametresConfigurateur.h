#pragma once

// The parameter text the main program gives the configuration program: each
// entry is "f" (kind 1) or "r" (any other kind), the Base64 of its name's
// UTF-8, ":" and the Base64 of its value's UTF-8; entries are joined by ";" and
// the whole is Base64 again. Every piece of outside text is Base64, so none can
// add an entry or change another. Both programs run this one encoder and this
// one decoder.
//
// The settings the configuration program copies into the machine's key are
// keys "<account identifier>/<setting path>": CleReglageImposeAutorisee is the
// one rule that decides which keys of a settings file may be copied.

#include <optional>
#include <vector>

#include <QString>
#include <QVariant>

#include "libappcore/ExportAppcore.h"

struct ParametreConfigurateur {
    QVariant valeur;
    QVariant nom;
    int genre = 0; // 1 written as "f", others as "r"
};

namespace ParametresConfigurateur {

LIBAPPCORE_EXPORT QString EncodeParametres(std::vector<ParametreConfigurateur> const &parametres);
// The entries of an encoded text; nullopt when any part is not what
// EncodeParametres writes (an empty list is an empty vector).
LIBAPPCORE_EXPORT std::optional<std::vector<ParametreConfigurateur>> DecodeParametres(QString const &texte);

// A setting path of "/" parts: none empty, "." or "..", no "\", at most 1,024
// characters.
LIBAPPCORE_EXPORT bool CheminReglageSur(QString const &chemin);
// Whether a key of a settings file may be copied for the account: it is
// "<utilisateur>/<safe path>", the account identifier itself being one safe
// part.
LIBAPPCORE_EXPORT bool CleReglageImposeAutorisee(QString const &utilisateur, QString const &cle);
// The most keys one settings file may bring.
inline constexpr int kClesReglagesMax = 10000;

} // namespace ParametresConfigurateur
