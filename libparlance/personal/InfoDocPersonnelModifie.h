#pragma once

// What a holder of personal documents (the alert rules, the personal-dictionary
// controller) answers the corrector about its changes: whether its documents
// changed since the reference state, and whether a given sentence is concerned.
// No data; copying copies nothing.

#include <cstdint>
#include <set>

#include "libparlance/ExportParlance.h"

class InfoMot;
class UniChaine;

class LIBPARLANCE_EXPORT InfoDocPersonnelModifie {
public:
    // The state change a holder records against one of its documents. What each
    // value asks of the analysis is decided by the holder; the two values are the
    // ones the holders store.
    enum eTypeChangementEtatDicoPerso : int32_t {
        // The document's own entries are to be examined (it became active, or
        // was removed).
        kExamineEntrees = 0,
        // Every sentence is to be analysed again (it became inactive, or was
        // added).
        kReanalyseTout = 1,
    };

    InfoDocPersonnelModifie() = default;
    InfoDocPersonnelModifie(InfoDocPersonnelModifie const &) = default;
    InfoDocPersonnelModifie &operator=(InfoDocPersonnelModifie const &) = default;
    virtual ~InfoDocPersonnelModifie();

    // The documents changed since the last OublieModifications.
    virtual bool EstModifie() const = 0;
    // The change came from another application.
    virtual bool ModificationParApplicationExterne() const = 0;
    // The change concerns the sentence whose words and text are given: it must
    // be analysed again.
    virtual bool PhraseDoitEtreReanalysee(std::set<InfoMot const *> const &mots, UniChaine const &texte) const = 0;
    // The current state becomes the reference.
    virtual void OublieModifications() = 0;
};
