#pragma once

// The synonyms and antonyms generator and the converter that consolidates their
// levels, as far as their shared values go: the kinds of levels with their XML
// codes, the merge separators and the filter indication. The generator and the
// converter themselves complete these classes.

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT XMLGenerateurSynonymes {
public:
    // The kind of a level of synonyms.
    enum ElementAffichable : int32_t {
        kSynonymes = 0,
        kHyponymes = 1,
        kHyperonymes = 2,
        kEnsembles = 3,
        kAntonymes = 4,
        kConversifs = 5,
        kReversifs = 6,
        kNonP = 7,
        kElements = 8,
    };
};

class LIBPARLANCE_EXPORT XMLGenerateurSynonymesImpl {
public:
    struct PaireElementCode {
        XMLGenerateurSynonymes::ElementAffichable element;
        UniChaine code;
    };
    // The XML codes of the kinds of levels, in the order they are searched:
    // hyperonyme, hyponyme, synant, ensemble, element, synant (antonyms), conversif,
    // reversif, nonP.
    static constexpr int kNbElemAffXML = 9;
    static PaireElementCode const mesElemAffXML[kNbElemAffXML];

    // The code of the first pair of the table whose kind is the given one (kinds 0
    // and 4 both give "synant"); empty for a kind that no pair holds.
    static UniChaine DonneCodeXMLSelonTypNivSyn(XMLGenerateurSynonymes::ElementAffichable element);

    // The separator written after a synonym: "/" when it has alternative forms,
    // else its own separator, which is empty when its end marker is "F".
    static UniChaine DonneSeparateurSyn(bool aFormesAlternatives, UniChaine const &separateur,
                                        UniChaine const &marqueFin);
};

class LIBPARLANCE_EXPORT XMLConvertisseurSynonymesML {
public:
    // No-break space, ";" and a space: between merged sub-levels of a level.
    static UniChaine const kSeparateurPointVirgule;
};

// The filter indication of the article: singular and plural wording of the active
// filter, 1 when several filters are active. Static storage, no work at load.
extern LIBPARLANCE_TEST_EXPORT nbk::ChaineN const kFiltreActive;
