#pragma once

// The reader of the optional server-selection file "serveur.json": an
// installation may point the online services at other servers (a test server)
// and change the cloud synchronisation delay. Read afresh at every call, never
// cached, never written. Nothing here needs the program: the file's place is
// the caller's.
//
// Whoever can write the configuration folder could redirect sign-in, cloud,
// pronunciation, rephrasing or encyclopedia traffic, so the file is read only
// when it and its folder belong to root or to the running user and neither is
// writable by group or others. A value that is a URL ("scheme://…") is taken
// only with the https scheme; a bare server name is taken as given. Each
// accepted override is logged once per process (category "quorvel.settings").
//
// The text must be one strict JSON object: UTF-8 without a byte-order mark, no
// comments, nothing after the object, no key twice at the top level nor inside
// the object values read member by member, at most 512 levels of nesting and
// 1 MiB. Anything else gives the empty answer, without a message.

#include <cstdint>
#include <optional>
#include <vector>

#include <QByteArray>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

namespace serveur_json {

inline constexpr qint64 kTailleMaxServeurJson = 1 << 20;

// The readers on a text already read (the fuzz harnesses and the tests call
// them directly): the string value of the key (https or bare name), else
// empty; the string value of one member of the object value of the key, under
// the same rule, else empty; the delay when "ServiceNuvaris" is one of the
// names (compared exactly, in order) and "DelaiSynchroNuvaris" is a number
// (fractions dropped, true as 1) within 0 to 2^31-1; else nothing.
UniChaine LisValeur(QByteArray const &texte, UniChaine const &cle);
UniChaine LisMembreObjet(QByteArray const &texte, UniChaine const &cle, UniChaine const &membre);
std::optional<int32_t> LisDelaiSynchro(QByteArray const &texte, std::vector<UniChaine> const &nomsAcceptes);

// The same read from a file (trust checked first, size capped).
UniChaine LisValeurFichier(UniChemin const &chemin, UniChaine const &cle);
UniChaine LisMembreObjetFichier(UniChemin const &chemin, UniChaine const &cle, UniChaine const &membre);
std::optional<int32_t> LisDelaiSynchroFichier(UniChemin const &chemin, std::vector<UniChaine> const &nomsAcceptes);

// Whether the file at that path and its folder may be trusted (see above).
bool FichierDeConfianceServeurJson(UniChemin const &chemin);

} // namespace serveur_json
