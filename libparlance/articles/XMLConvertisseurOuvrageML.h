#pragma once

// The base of the multilingual article converters (definitions, synonyms): the
// work's generator being filled, the word result being converted and the
// lexical interfaces it was found through. The conversion runs in a fixed
// order: the initialisation callback makes the generator, the headword's own
// data is copied into it, then the concrete converter fills the body. None of
// the pointers is owned; the generator is the caller's once the conversion is
// done.
//
// A concrete converter comes with a language module and derives from this base
// and from its work's converter, which reaches the word result and the
// interfaces through a cross cast to this base.

#include <functional>
#include <utility>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class ContextePerso;
class InterfaceRovavoImpl;
class InterfaceRovavoML;
class MotResultatImpl;
class XMLGenerateurOuvrage;
class XMLGenerateurOuvrageImpl;

class LIBPARLANCE_EXPORT XMLConvertisseurOuvrageML {
public:
    // The word result the caller's pointer holds at construction (none for a null
    // pointer); the generator comes later, when the callback makes it.
    XMLConvertisseurOuvrageML(MotResultatImpl **mot, InterfaceRovavoImpl *interfaceRovavo,
                              InterfaceRovavoML *interfaceML, std::function<void()> rappel = {})
        : mot(mot ? *mot : nullptr), interfaceRovavo(interfaceRovavo), interfaceML(interfaceML),
          rappel(std::move(rappel))
    {
    }
    // The four pointers as they are and a copy of the callback (empty stays empty).
    XMLConvertisseurOuvrageML(XMLConvertisseurOuvrageML const &) = default;
    XMLConvertisseurOuvrageML &operator=(XMLConvertisseurOuvrageML const &) = default;

protected:
    // Calls the initialisation callback, which makes the generator and hands it
    // to MetsGenerateur; an empty callback throws std::bad_function_call.
    virtual void Init();
    // Fills the body of the article into the generator.
    virtual void CorpsConv() = 0;

public:
    virtual ~XMLConvertisseurOuvrageML();

    // The conversion: Init; with a word result and a generator, the headword's
    // encoded fragment, whether it may be censored and whether titles drop its
    // final period; CorpsConv (also without a word result). The generator's
    // public face, or null when the callback made none.
    virtual XMLGenerateurOuvrage *Conv();

    MotResultatImpl *MotResultat() const { return mot; }
    MotResultatImpl *PreteMotResultat() const { return mot; }
    InterfaceRovavoImpl *PreteInterfaceRovavo() const { return interfaceRovavo; }
    InterfaceRovavoML *PreteInterfaceRovavoML() const { return interfaceML; }
    XMLGenerateurOuvrageImpl *PreteGenerateur() const { return generateur; }
    // The personal context of the lexical interface (of the multilingual one
    // when there is no other); null without either.
    ContextePerso const *DonneContextePerso() const;

    // Called by Init without arguments; may be empty.
    std::function<void()> const &DonneRappel() const { return rappel; }
    void MetsRappel(std::function<void()> nouveau) { rappel = std::move(nouveau); }

    // The headword as a homograph for links (its record, both primary keys and
    // its parent word's number) becomes the generator's headword; nothing
    // without a word result or a generator.
    void GenereMotHomographe();
    // The words of the personal dictionaries that give the headword as one of
    // their translations become the generator's translation words, in the order
    // found, each setting its has-translations flag. Nothing when the user
    // switched the dictionaries' translations off, or without a word result,
    // a generator or an interface to ask.
    void RemplisMotsTraductions();

protected:
    XMLGenerateurOuvrageImpl *GenerateurOuvrage() const { return generateur; }
    void MetsGenerateur(XMLGenerateurOuvrageImpl *nouveau) { generateur = nouveau; }
    // A trace of the conversion: a label and a message; this engine keeps none.
    void EcrisMessageTrace(UniChaine const &, UniChaine const &) {}

private:
    XMLGenerateurOuvrageImpl *generateur = nullptr;
    MotResultatImpl *mot;
    InterfaceRovavoImpl *interfaceRovavo;
    InterfaceRovavoML *interfaceML;
    std::function<void()> rappel;
};
