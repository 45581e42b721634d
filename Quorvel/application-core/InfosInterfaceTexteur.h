#pragma once

// The description of a text source from which a text agent is found or made
// and a tool launched: filled from a connector's "LanceOutil", from the
// program's own windows, or for a folder to correct.

#include <cstdint>
#include <memory>

#include "libcorekit/strings/UniChaine.h"

class InfosInterfaceTexteur {
public:
    UniChaine texteSource;       // the folder to correct; null from a connector
    UniChaine idDocument;        // the document's identifier (decoded)
    UniChaine versionPont;       // the version of the caller's bridge
    UniChaine nomExpediteur;     // the sender's name of a mail
    int module = 0;              // 1 corrector, 2 dictionaries, 3 guides, others passed on
    uint32_t ouvrage = 0;        // the work to open within the tool
    int valeur1 = 1;
    uint64_t valeur2 = 0;
    std::shared_ptr<void> partage;
    UniChaine versionCommuneMin; // lowest common connection version
    UniChaine versionCommuneMax; // highest common connection version
    UniChaine mot;               // a word to open directly
    int64_t fenetre = 0;         // the caller's window handle
    int64_t dispatch = 0;        // the caller's automation references
    int64_t dispatchSupp = 0;
};
