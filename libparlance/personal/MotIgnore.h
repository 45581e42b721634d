#pragma once

// A silenced word: a dictionary word that the user told the corrector to stop
// flagging. MotIgnore is the read-only view handed to callers (the lists of
// silenced words the hosts show, the detections that must hide them);
// MotIgnoreImpl is the value the user profile keeps in its ordered set.
//
// A silenced word is identified by its IdMot alone (dictionary identifier and
// word number). Its five texts come from the word result when the word was added
// or loaded, so that a list can be shown and stored without looking every word
// up again; the encoded fragment is the text form of the word's universal
// identifier, from which the lexical services rebuild the word at any time, and
// the only text the profile files keep.
//
// The texts take no part in the ordering and are mutable: a word already stored
// in the profile's set is completed in place (CompleteMotIgnore is const).

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/IdMot.h"

class ContextePerso;
class InterfaceRovavo_MotResultat;

class LIBPARLANCE_EXPORT MotIgnore {
public:
    MotIgnore() = default;
    MotIgnore(MotIgnore const &) = default;
    MotIgnore &operator=(MotIgnore const &) = default;
    virtual ~MotIgnore();

    // The HTML text of the personal alerts that apply to the word now, rebuilt
    // from its fragment; empty when the word cannot be rebuilt.
    virtual UniChaine DonneAlerte(ContextePerso const &contexte) const = 0;
    virtual UniChaine DonneChaineCateg() const = 0;
    // The canonical form of the word.
    virtual UniChaine DonneChaineMot() const = 0;
    virtual UniChaine DonneClePrimaireMot() const = 0;
    virtual UniChaine DonneClePrimaireMotFlexion() const = 0;
    virtual UniChaine DonneFragmentEncoday() const = 0;
};

class LIBPARLANCE_EXPORT MotIgnoreImpl : public MotIgnore {
public:
    // The identifier is copied; the five texts start empty.
    explicit MotIgnoreImpl(IdMot const &id) : idMot(id) {}
    MotIgnoreImpl(MotIgnoreImpl const &) = default;
    MotIgnoreImpl &operator=(MotIgnoreImpl const &) = default;
    ~MotIgnoreImpl() override;

    // Word number first, as a signed comparison, then the dictionary identifier:
    // the order of IdMot. Two words with one IdMot are equivalent whatever their
    // texts.
    bool operator<(MotIgnoreImpl const &autre) const { return idMot < autre.idMot; }

    // Replaces the five texts by those of a non-null word result (fragment with
    // the "complete" flag, key of the word, key of the inflection, canonical form,
    // category). The identifier stays; nothing checks that the result is that
    // word.
    void CompleteMotIgnore(InterfaceRovavo_MotResultat const *mot) const;

    IdMot const &DonneIdMot() const { return idMot; }

    UniChaine DonneAlerte(ContextePerso const &contexte) const override;
    UniChaine DonneChaineCateg() const override { return chaineCateg; }
    UniChaine DonneChaineMot() const override { return chaineMot; }
    UniChaine DonneClePrimaireMot() const override { return clePrimaireMot; }
    UniChaine DonneClePrimaireMotFlexion() const override { return clePrimaireMotFlexion; }
    UniChaine DonneFragmentEncoday() const override { return fragmentEncoday; }

private:
    IdMot idMot;
    mutable UniChaine fragmentEncoday;
    mutable UniChaine clePrimaireMot;
    mutable UniChaine clePrimaireMotFlexion;
    mutable UniChaine chaineMot;
    mutable UniChaine chaineCateg;
};
