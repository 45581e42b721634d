#pragma once

// The settings a caller of the engine hands over when it starts using it (the
// client library, the services): what the engine cannot find out on its own.
// A plain value; the engine copies what it keeps.

class AReglages {
public:
    // The caller offers personal dictionaries: the linguistic preferences keep it.
    bool dicoPersoPresent = true;
    // The quick settings of the alerts are shown: becomes the catalogue's
    // "reglages.reglRapides.alertes".
    bool reglRapideAlertes = false;
};
