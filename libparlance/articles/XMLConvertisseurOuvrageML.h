#pragma once

// The base of the multilingual article converters: the work's generator, the word
// result being converted and the lexical interfaces it was found through, and a
// callback the conversion calls. None of the pointers is owned. The converters
// themselves add their conversion members.

#include <functional>
#include <utility>

#include "libparlance/ExportParlance.h"

class InterfaceRovavoImpl;
class InterfaceRovavoML;
class MotResultatImpl;
class XMLGenerateurOuvrageImpl;

class LIBPARLANCE_EXPORT XMLConvertisseurOuvrageML {
public:
    // The word result the caller's pointer holds at construction (none for a null
    // pointer); the generator comes later, when the conversion starts.
    XMLConvertisseurOuvrageML(MotResultatImpl **mot, InterfaceRovavoImpl *interfaceRovavo,
                              InterfaceRovavoML *interfaceML)
        : mot(mot ? *mot : nullptr), interfaceRovavo(interfaceRovavo), interfaceML(interfaceML)
    {
    }
    // The four pointers as they are and a copy of the callback (empty stays empty).
    XMLConvertisseurOuvrageML(XMLConvertisseurOuvrageML const &) = default;
    XMLConvertisseurOuvrageML &operator=(XMLConvertisseurOuvrageML const &) = default;
    virtual ~XMLConvertisseurOuvrageML();

    XMLGenerateurOuvrageImpl *PreteGenerateur() const { return generateur; }
    MotResultatImpl *PreteMotResultat() const { return mot; }
    InterfaceRovavoImpl *PreteInterfaceRovavo() const { return interfaceRovavo; }
    InterfaceRovavoML *PreteInterfaceRovavoML() const { return interfaceML; }

    // Called by the conversion without arguments; may be empty.
    std::function<void()> const &DonneRappel() const { return rappel; }
    void MetsRappel(std::function<void()> nouveau) { rappel = std::move(nouveau); }

protected:
    void MetsGenerateur(XMLGenerateurOuvrageImpl *nouveau) { generateur = nouveau; }

private:
    XMLGenerateurOuvrageImpl *generateur = nullptr;
    MotResultatImpl *mot;
    InterfaceRovavoImpl *interfaceRovavo;
    InterfaceRovavoML *interfaceML;
    std::function<void()> rappel;
};
