#pragma once

// The user's profile: the words the user told the corrector to stop flagging
// (silenced words, MotIgnore.h). One per personal context; the analysis asks it
// whether a word is silenced, the hosts add, remove, list and replace silenced
// words through it and move them in and out in its JSON and binary forms.
//
// By default the profile keeps the words in a file of its own, which every
// change rewrites; a host that stores them in a document of its own turns that
// file off (MetsUtiliseFichierProfil(false)) and uses the forms.
//
// Errors of the forms: a binary list of another version, and a JSON document
// that is empty, has a missing or invalid "version" or a badly formed entry,
// throw the integer -1; other JSON errors (a document nested deeper than 512
// levels among them) are the JSON library's exceptions.
//
// No lock: const operations may run side by side; a change must not overlap any
// other operation on the same profile.

#include <memory>
#include <set>
#include <vector>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class ContextePerso;
class ControleurMotsTus;
class IdMot;
class InfoMot;
class InterfaceRovavo_MotResultat;
class MotIgnore;

namespace nbk {
class FluxEntree;
class FluxSortie;
} // namespace nbk

class LIBPARLANCE_EXPORT Profil {
public:
    using MotsResultats = std::vector<std::unique_ptr<InterfaceRovavo_MotResultat const>>;
    using MotsTexte = std::set<InfoMot const *>;

    Profil() = default;
    Profil(Profil const &) = default;
    Profil &operator=(Profil const &) = default;
    virtual ~Profil();

    // Whether the profile reads and writes its own file (true at construction).
    virtual void MetsUtiliseFichierProfil(bool utilise) { utiliseFichierProfil = utilise; }

    // ---- Changes: each ends by writing the own file and answers that write ----
    // Word results not yet silenced are added; with ajoutes, a pointer to each
    // new word is appended to it.
    virtual bool AjouteMotsTus(MotsResultats const &mots, std::vector<MotIgnore const *> *ajoutes) = 0;
    // Words of a text that may be silenced, looked up through the controller.
    virtual bool AjouteMotsTus(MotsTexte const &mots, ControleurMotsTus *ctrl) = 0;
    virtual bool EnleveMotsTus(MotsResultats const &mots) = 0;
    virtual bool EnleveMotsTus(MotsTexte const &mots, ControleurMotsTus *ctrl) = 0;
    // Replaces the silenced words by copies of the listed ones (each a
    // MotIgnoreImpl; of several with one identifier the first listed wins).
    virtual bool ListeMotsTusModifiee(std::vector<MotIgnore const *> const &mots) = 0;

    // ---- Questions ----
    // The own file may be written.
    virtual bool Disponible() const = 0;
    virtual ContextePerso &DonneContextePerso() = 0;
    virtual ContextePerso const &DonneContextePerso() const = 0;
    // Appends a pointer to every silenced word, in order, after what the vector
    // holds; valid until the words next change.
    virtual void DonneLesMotsTus(std::vector<MotIgnore const *> &mots) const = 0;
    virtual bool EstTu(InfoMot const *mot) const = 0;
    virtual bool EstTu(IdMot const &id) const = 0;
    // No silenced word and no unresolved fragment.
    virtual bool EstVide() const = 0;
    virtual bool PeutTaireLeMot(InfoMot const *mot) const = 0;

    // ---- Loading ----
    // Reloads the words from the own file (the engine calls it once the
    // preferences are read).
    virtual void RechargeMotsTus() = 0;
    virtual void Initialise() = 0;
    // Replaces nothing: adds the words of a binary list.
    virtual void Initialise(nbk::FluxEntree &entree) = 0;
    // Empties the profile; writes nothing.
    virtual void Raz() = 0;

    // ---- Forms ----
    virtual void Serialise(nbk::FluxSortie &sortie, std::vector<UniChaine> const &fragments) const = 0;
    virtual void Serialise(nbk::FluxSortie &sortie) const = 0;
    virtual std::vector<UniChaine> Deserialise(nbk::FluxEntree &entree) const = 0;
    virtual void InitialiseJSON(nbk::FluxEntree &entree) = 0;
    // Rewrites the document read from entree with the current words.
    virtual void SerialiseJSON(nbk::FluxSortie &sortie, nbk::FluxEntree &entree) const = 0;
    virtual void SerialiseJSON(nbk::FluxSortie &sortie, std::vector<UniChaine> const &fragments) const = 0;
    virtual void SerialiseJSON(nbk::FluxSortie &sortie) const = 0;
    virtual std::vector<UniChaine> DeserialiseJSON(nbk::FluxEntree &entree) const = 0;
    // Union of two copies of a document, by fragment; false, writing nothing,
    // when a present version is not valid.
    virtual bool FusionneJSON(nbk::FluxEntree &premier, nbk::FluxEntree &second, nbk::FluxSortie &sortie) const = 0;
    // Three-way merge of two copies against the copy they both started from
    // (empty stream: none): a word removed in either copy stays removed, a word
    // added in either copy is kept. The entries and members of the most recent
    // copy are written. False, writing nothing, when a present version is not
    // valid.
    virtual bool FusionneJSON(nbk::FluxEntree &ancetre, nbk::FluxEntree &premier, nbk::FluxEntree &second,
                              nbk::FluxSortie &sortie) const = 0;
    // Adds the words of the older profile files.
    virtual void ImporteProfilPreQ11() = 0;

protected:
    bool utiliseFichierProfil = true;
};
