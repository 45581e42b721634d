#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/Paire.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

class UniChemin;
struct _xsltStylesheet;

// Turns XML texts into the output of one XSL style sheet (the dictionary and
// guide articles into HTML). The sheet is read and compiled once, when the
// transformer is made; a sheet that cannot be read or compiled leaves the
// transformer not ready, and every text then transforms into the empty text.
//
// The texts transformed come from outside: they are parsed with no network, no
// DTD loading and no external entity (internal entities are expanded), so a
// document cannot pull in a local file or reach a server. The sheet itself is
// installation data: it may read local XML files with document(), never a
// network resource, and may write nothing.
//
// Output is decoded as UTF-8 whatever encoding the sheet names. Failures of any
// kind give the empty text; nothing throws.
class TransformateurXSL {
public:
    explicit TransformateurXSL(UniChaine const &cheminFeuilleStyle);
    TransformateurXSL(TransformateurXSL const &) = delete;
    TransformateurXSL &operator=(TransformateurXSL const &) = delete;
    virtual ~TransformateurXSL();

    // Parameters (UTF-8 names and values) reach the sheet as string values,
    // quoted, so that no value is evaluated as an expression.
    using Parametres = std::vector<std::pair<std::string, std::string>>;

    nbk::ChaineN Transforme(nbk::ChaineN const &xml, Parametres const &parametres = {});
    UniChaine Transforme(UniChaine const &xml, Parametres const &parametres = {});
    // The same on UTF-8 bytes, for callers that hold them already.
    std::string TransformeUTF8(std::string_view xml, Parametres const &parametres = {});

    bool EstPret() const { return estPret; }

private:
    bool estPret = false;
    _xsltStylesheet *feuilleStyle = nullptr;
    // One transformation at a time on a sheet.
    std::mutex verrou;
};

// Parameters for the sheet, names and values, passed to it as strings.
using ParametresXSL = nbk::ListeT<nbk::Paire<nbk::ChaineN, nbk::ChaineN>>;

// The transformation through the process-wide cache of transformers, one per
// sheet path (compared exactly). A path met for the first time is compiled and
// cached, unless siDejaChargay is set, which then gives the empty text. A sheet
// that failed stays cached (not ready) until the cache is emptied; a changed
// file on disk is not seen until then. An empty text gives the empty text
// without looking at the cache. Safe to call from any thread.
nbk::ChaineN TransformeSelonFichierXSL(nbk::ChaineN const &xml, UniChemin const &cheminFeuille,
                                       ParametresXSL const &parametres, bool siDejaChargay);
UniChaine TransformeSelonFichierXSL(UniChaine const &xml, UniChemin const &cheminFeuille,
                                    ParametresXSL const &parametres, bool siDejaChargay);

namespace RoutinesGenerales {
// Deletes every cached transformer; the next look-up starts a new cache. A
// transformation running meanwhile on another thread finishes with the
// transformer it holds.
void TermTransformateurXSL();
} // namespace RoutinesGenerales
