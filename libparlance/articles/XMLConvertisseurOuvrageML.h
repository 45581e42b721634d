#pragma once

// The base of the multilingual article converters: the word result being converted
// and the lexical interfaces it was found through, given at construction and not
// owned. The converters themselves add their conversion members.

#include "libparlance/ExportParlance.h"

class InterfaceRovavoImpl;
class InterfaceRovavoML;
class MotResultatImpl;

class LIBPARLANCE_EXPORT XMLConvertisseurOuvrageML {
public:
    XMLConvertisseurOuvrageML(MotResultatImpl *mot, InterfaceRovavoImpl *interfaceRovavo,
                              InterfaceRovavoML *interfaceML)
        : mot(mot), interfaceRovavo(interfaceRovavo), interfaceML(interfaceML)
    {
    }
    XMLConvertisseurOuvrageML(XMLConvertisseurOuvrageML const &) = default;
    XMLConvertisseurOuvrageML &operator=(XMLConvertisseurOuvrageML const &) = default;
    virtual ~XMLConvertisseurOuvrageML();

    MotResultatImpl *PreteMotResultat() const { return mot; }
    InterfaceRovavoImpl *PreteInterfaceRovavo() const { return interfaceRovavo; }
    InterfaceRovavoML *PreteInterfaceRovavoML() const { return interfaceML; }

private:
    MotResultatImpl *mot;
    InterfaceRovavoImpl *interfaceRovavo;
    InterfaceRovavoML *interfaceML;
};
