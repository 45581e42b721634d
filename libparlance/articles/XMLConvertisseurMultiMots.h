#pragma once

// The converter of a multi-word search into its page: it takes the words found
// for a headword and gives the page generator (XMLGenerateurMultiMotsImpl), new and
// owned by the caller. It polls the progress context's stop request while it
// works.
//
// Writing the page (gathering the expressions, definitions, combinations and
// translations of the words) belongs to the page generation, which installs its
// conversion here; until one is installed Conv answers null. The lexical
// interface only builds the converter and calls Conv.

#include <functional>
#include <list>

#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/lexical/InterfaceRovavo.h"

class ContextePerso;
class InterfaceRovavoImpl;
class XMLGenerateurMultiMotsImpl;

class LIBPARLANCE_EXPORT XMLConvertisseurMultiMots {
public:
    using OptionsAffichage = nbk::TableTriee<UniChaine, UniChaine>;

    // Neither pointer is owned; the progress context may be null.
    XMLConvertisseurMultiMots(ContextePerso const &contexte, InterfaceRovavoImpl *interface,
                              InterfaceRovavo_ContexteProgressionRechercheMultiMots *progression);
    // The same, merging the inflected forms of a word when asked.
    XMLConvertisseurMultiMots(ContextePerso const &contexte, InterfaceRovavoImpl *interface,
                              InterfaceRovavo_ContexteProgressionRechercheMultiMots *progression,
                              bool fusionnerFlexions);

    // Everything a conversion is given.
    struct Demande {
        ContextePerso const &contexte;
        InterfaceRovavoImpl *interface;
        InterfaceRovavo_ContexteProgressionRechercheMultiMots *progression;
        bool fusionnerFlexions;
        UniChaine const &texte;
        std::list<InterfaceRovavo_MotResultat *> const &mots;
        bool nonTrouve;
        bool casseSeulement;
        InterfaceRovavo_OptionRecherche option;
        unsigned masqueLangues;
        OptionsAffichage const &optionsAffichage;
    };
    using Conversion = std::function<XMLGenerateurMultiMotsImpl *(Demande const &)>;
    // Installs the conversion (an empty function removes it). Installed while no
    // conversion runs.
    static void MetsConversion(Conversion conversion);

    // The page of the words found for the text (the words stay the caller's):
    // nonTrouve when the best word differs from the text, casseSeulement when it
    // differs only by case. Null without an installed conversion.
    XMLGenerateurMultiMotsImpl *Conv(UniChaine const &texte, std::list<InterfaceRovavo_MotResultat *> const &mots,
                                     bool nonTrouve, bool casseSeulement, InterfaceRovavo_OptionRecherche option,
                                     unsigned masqueLangues, OptionsAffichage const &optionsAffichage) const;

    bool FusionneFlexions() const { return fusionnerFlexions; }

private:
    ContextePerso const &contexte;
    InterfaceRovavoImpl *interface;
    InterfaceRovavo_ContexteProgressionRechercheMultiMots *progression;
    bool fusionnerFlexions = false;
};
