#pragma once

// A displayed translation of a word combination: the text of the translation, its
// context, the word or combination it names, and the languages of the translation
// and of the combination's pages. The combinations make them; the lexical
// interface and the article factories read them.

#include <cstdint>
#include <memory>
#include <vector>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class InterfaceRovavo;
class InterfaceRovavoImpl;
class InterfaceRovavo_MotResultat;
enum class eLangue : int32_t;

class LIBPARLANCE_EXPORT TraductionCombiAffichee {
public:
    virtual ~TraductionCombiAffichee();
    virtual bool DonneDrapeau2() const = 0;
    // The text of the translation, and its context.
    virtual UniChaine DonneTexte() const = 0;
    virtual UniChaine DonneContexte() const = 0;
    // The language of the translation, and the language its pages are labelled in.
    virtual eLangue DonneLangue() const = 0;
    virtual eLangue DonneLangueSource() const = 0;
    // When the translation names a target, hands out whether it is a word (else
    // a combination) and its number, and answers true; else false and the
    // outputs stay.
    virtual bool DonneCible(bool &estMot, int32_t &numero) const = 0;
    virtual bool ACible() const = 0;
    // The word results of the target, owned by the caller: the word; the words
    // of the combination, in order; without target, the words identified in the
    // text. Numbered 1, 2, 3... (their start). None without an interface.
    virtual std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>
    DonneMotsResultats(InterfaceRovavoImpl *interface) const = 0;

    // The word results of every translation, in order, owned by the caller.
    static std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>
    MotResultatPourTraductions(std::vector<TraductionCombiAffichee *> const &traductions, InterfaceRovavo *interface);
    // The same, without the word results equivalent to one already kept.
    static std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>
    MotResultatsUniquesPourTraductions(std::vector<TraductionCombiAffichee *> const &traductions,
                                       InterfaceRovavo *interface);
};
