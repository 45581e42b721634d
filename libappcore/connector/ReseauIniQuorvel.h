#pragma once

// The product's network deployment ini (files of kind 1), as far as the
// e-mail check needs it: the two states of the e-mail check that the
// connector's network ini forces ("ReseauVorlink.ini" of the connector's
// configuration folder), read when the product's file is opened. The product's
// own paths and keys are given by the product's subclass.

#include "libappcore/ExportAppcore.h"
#include "libcorekit/settings/ReseauIni.h"
#include "libcorekit/strings/UniChaine.h"

class LIBAPPCORE_EXPORT ReseauIniQuorvel : public ReseauIni {
public:
    // The e-mail check's states from the connector's file; -1 when absent.
    struct sPrefVigimelReseau {
        eEtat etatCorrectionAuto = eEtatAucuneDirective;
        eEtat etatPiecesJointes = eEtatAucuneDirective;
    };

    ReseauIniQuorvel(ReseauIniQuorvel const &autre) = default;
    ReseauIniQuorvel(ReseauIniQuorvel &&autre) : ReseauIni(autre), prefVigimel(autre.prefVigimel) {}
    ReseauIniQuorvel &operator=(ReseauIniQuorvel const &autre) = default;
    ReseauIniQuorvel &operator=(ReseauIniQuorvel &&autre)
    {
        ReseauIni::operator=(autre);
        prefVigimel = autre.prefVigimel;
        return *this;
    }
    ~ReseauIniQuorvel() override;

    bool EstReseauIniQuorvel() const override { return true; }
    sPrefVigimelReseau DonnePrefVigimel() const { return prefVigimel; }

protected:
    ReseauIniQuorvel(bool ecriture, UniChaine const &chemin);

    // The base's, then the e-mail check's states from the connector's file
    // (read-only; unchanged when the connector is not installed).
    void Initialise() override;

private:
    sPrefVigimelReseau prefVigimel;
};
