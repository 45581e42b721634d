#pragma once

// The engine's implementation of the lexical interface, as far as the word records
// call it: the personal context and the multilingual interface it works on, the
// homograph look-up and the test of whether a word has homographs. The lexical
// analysis completes this class; the per-language operations are supplied by
// InterfaceRovavoML and InterfaceRovavoSansLangue.

#include <cstdint>
#include <list>
#include <set>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/lexical/InterfaceRovavo.h"

class ContextePerso;
class InterfaceRovavoML;

class LIBPARLANCE_EXPORT InterfaceRovavoImpl : public InterfaceRovavo {
public:
    // Keeps both pointers; neither is owned.
    InterfaceRovavoImpl(ContextePerso const &contexte, InterfaceRovavoML *multilingue)
        : contexte(&contexte), multilingue(multilingue)
    {
    }
    InterfaceRovavoImpl(InterfaceRovavoImpl const &) = default;
    InterfaceRovavoImpl &operator=(InterfaceRovavoImpl const &) = default;
    ~InterfaceRovavoImpl() override;

    ContextePerso const &DonneContextePerso() const { return *contexte; }
    InterfaceRovavoML *DonneInterfaceML() const { return multilingue; }

    // The strings of a word that the homograph test looks up.
    virtual void DonneChainesPourHomographes(InterfaceRovavo_MotResultat const &mot, std::set<UniChaine> &chaines) = 0;
    // Appends the homographs of the text (owned by the caller) to the list.
    virtual void DonneListeHomographes(InterfaceRovavo_MotResultat const &mot, UniChaine const &texte,
                                       std::list<InterfaceRovavo_MotResultat *> &liste, bool drapeau,
                                       uint32_t masqueLangues) = 0;

    // Whether one of the word's strings has a homograph in the word's language. The
    // homographs found are released.
    bool AHomographe(InterfaceRovavo_MotResultat const &mot);

private:
    ContextePerso const *contexte;
    InterfaceRovavoML *multilingue;
};
