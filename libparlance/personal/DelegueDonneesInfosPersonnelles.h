#pragma once

// The delegate a client installs in a holder of personal data (MetsDelegue) to
// be told what changed: states of alert rules or of words, saved dictionaries,
// modified and removed words. The first argument always identifies the
// dictionary or alert-rule list concerned. No data; copying copies nothing.

#include <cstdint>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT DelegueDonneesInfosPersonnelles {
public:
    DelegueDonneesInfosPersonnelles() = default;
    DelegueDonneesInfosPersonnelles(DelegueDonneesInfosPersonnelles const &) = default;
    DelegueDonneesInfosPersonnelles &operator=(DelegueDonneesInfosPersonnelles const &) = default;
    virtual ~DelegueDonneesInfosPersonnelles();

    // The states of these entries (alert rules, by identifier) changed.
    virtual void EtatsMotDicoOntChange(nbk::ChaineN const &idDico, nbk::ListeC<nbk::ChaineN> const &ids) = 0;
    // The states of these words (by number) changed.
    virtual void EtatsMotDicoOntChange(nbk::ChaineN const &idDico, nbk::ListeC<uint32_t> const &mots) = 0;
    // The dictionary or list was saved.
    virtual void DicoAEteEnregistray(nbk::ChaineN const &idDico) const = 0;
    virtual void MotsModifiay(nbk::ChaineN const &idDico, nbk::ListeC<uint32_t> const &mots) = 0;
    virtual void MotsSupprimay(nbk::ChaineN const &idDico, nbk::ListeC<uint32_t> const &mots) = 0;
};
