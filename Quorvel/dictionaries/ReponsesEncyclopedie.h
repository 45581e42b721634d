#pragma once

// The encyclopedia service's answers, apart from the controller that asks for
// them, so that they can be read (and fuzzed) alone.

#include <cstdint>
#include <vector>

#include <QByteArray>

#include "libcorekit/strings/UniChaine.h"

class QString;

// The readers of the service's answers, pure functions of their bytes.
namespace encyclopedie {

// The first address of the last array of an open-search answer, when it is an
// https address of that host; empty otherwise (not JSON, nested past 512
// levels, a last element that is no array, another host or scheme).
UniChaine LisReponseRechercheOuverte(QByteArray const &reponse, UniChaine const &hote);
// The title the language links give for the language code ("fr", "en"): the
// "*" of the first link whose "lang" is that code; empty when none.
UniChaine LisReponseLiensLangues(QByteArray const &reponse, QString const &code);
// Whether the text reads as an https address of one of the hosts.
bool EstAdresseDesHotes(UniChaine const &adresse, std::vector<UniChaine> const &hotes);

// The largest page or answer taken from the service.
inline constexpr int64_t kTailleMaxReponse = int64_t{16} << 20;

} // namespace encyclopedie
