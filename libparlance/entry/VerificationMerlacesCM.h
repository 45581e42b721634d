#pragma once

// The installation data the engine checks before it starts: the two shared
// "Merlace" data files of the common data folder, each with the size it was
// staged with. The list is a table the build generates from the staged files.

#include "libcorekit/strings/VerificationMerlaces.h"
#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT VerificationMerlacesCM : public VerificationMerlaces {
public:
    // "Merlace.01.CM.psi", then "Merlace.02.CM.psi".
    VerificationMerlacesCM();
    VerificationMerlacesCM(VerificationMerlacesCM const &) = default;
    ~VerificationMerlacesCM() override;

    // EmplacementFichiers::DonneCheminDeBaseDonneesCommunes.
    UniChemin DonneDossierBase() const override;

    // The base check, which is false without a common data folder: the names
    // alone would be looked up in the working folder.
    bool EffectueVerifications() const;
};
