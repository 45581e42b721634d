#pragma once

#include <atomic>
#include <compare>
#include <cstdint>
#include <mutex>
#include <vector>

#include <boost/property_tree/ptree_fwd.hpp>

#include "libcorekit/foundation/AttributsGen.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/Paire.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

class ConteneurPrefs;

namespace nbk::exceptions {

// A value operation (MetsValeur, ValeurBooleen, ValeurEntier, ...) asked of a
// setting whose class does not hold that kind of value. The explanation names
// the operation and the setting's key.
class ValeurReglageIncompatible : public Exception {
public:
    ValeurReglageIncompatible(char const *operation, UniChaine const &cle);
};

} // namespace nbk::exceptions

// The identifier of a setting in its settings set, one 32-bit word: bits 0-2 the
// kind of identifier (0: none), bits 3-10 the index of the table, bits 11-31 the
// index within that table. Fields wider than their bits lose their high bits.
class IdReglage {
public:
    // The kind of identifier of the settings that a catalogue numbers in its tables.
    static constexpr unsigned int kIdReglageCommun = 1;

    constexpr IdReglage() = default;
    constexpr IdReglage(unsigned int type, unsigned int tableau, unsigned int index)
        : mot((type & 0x7u) | ((tableau & 0xffu) << 3) | (index << 11))
    {
    }

    constexpr unsigned int DonneTypeIdentificateur() const { return mot & 0x7u; }
    constexpr unsigned int DonneIndexDuTableau() const { return (mot >> 3) & 0xffu; }
    constexpr unsigned int DonneIndexDansLeTableau() const { return mot >> 11; }
    constexpr uint32_t DonneMot() const { return mot; }
    constexpr bool EstValide() const { return DonneTypeIdentificateur() != 0; }

    // Kinds first, then tables, then indexes within the table.
    constexpr std::strong_ordering operator<=>(IdReglage const &autre) const
    {
        if (auto c = DonneTypeIdentificateur() <=> autre.DonneTypeIdentificateur(); c != 0)
            return c;
        if (auto c = DonneIndexDuTableau() <=> autre.DonneIndexDuTableau(); c != 0)
            return c;
        return DonneIndexDansLeTableau() <=> autre.DonneIndexDansLeTableau();
    }
    constexpr bool operator==(IdReglage const &autre) const { return mot == autre.mot; }

private:
    uint32_t mot = 0;
};

// The kind of a settings node, which fixes the children it accepts, whether it is
// a panel and how an integer takes and shows its values. The settings window
// draws each kind in its own way (noted per value). Values above 30 accept any
// child.
enum TypeReglage : uint32_t {
    kReglageRacine = 0,             // root of a tree; accepts sections only
    kReglageSection = 1,            // top-level section; accepts panels (2) only
    kReglagePanneau = 2,            // panel (scrolling page)
    kReglagePanneauCadre = 3,       // panel (frame)
    kReglagePanneauLangue = 4,      // panel of a third kind
    kReglageGroupe = 5,             // group of settings (group box)
    kReglageBooleenGroupe = 6,      // boolean heading a group
    kReglageBooleenDependants = 7,  // boolean whose dependent settings stand under it
    kReglageBooleen = 8,            // plain boolean (check box)
    kReglageEntierEchelle = 9,      // integer on a scale of levels (10); 0x40 + two children: bounds
    kReglageNiveau = 10,            // level of a scale (9 or 29)
    kReglageChoixBoutons = 11,      // choice among its values (13), exclusive buttons
    kReglageChoixListe = 12,        // choice among its values (14), drop-down list
    kReglageValeurBouton = 13,      // one value of a choice 11
    kReglageValeurListe = 14,       // one value of a choice 12
    kReglageChaine = 15,            // text
    kReglageListeChaines = 16,      // list of texts
    kReglageListeChainesEtBool = 17,// list of texts with active flags
    kReglageCouleur = 18,           // binary value: a colour
    kReglagePolice = 19,            // binary value: a font
    kReglagePanneauProgramme = 20,  // panel built by the program itself
    kReglageNote = 21,              // text without value
    kReglageConteneur = 22,         // container without restriction
    kReglageEntree = 23,            // entry without value (text with links)
    kReglageAction = 24,            // action (push button)
    kReglageActionIcone = 25,       // action (tool button with an icon)
    kReglageEntierBornes = 26,      // integer within bounds (two children 30: minimum, maximum)
    kReglageGroupeEtiquete = 27,    // labelled group without restriction
    kReglageReserve28 = 28,         // no rule of its own
    kReglageEchelle = 29,           // value on a scale of levels (10)
    kReglageBorne = 30,             // bound of an integer 26
};

// A node of a settings tree: a setting with a value (derived classes), an action,
// a structural node (root, section, panel, group, note) or a combination of other
// settings. It holds its identifier, kind, title, explanation, storage key (parts
// separated by '.', '/' or '\'; an empty key is never stored), former key (read
// when the key is absent from a store), impact bits, option bits and
// synchronisation mode, and its links in the tree.
//
// Ownership: a node owns its strings and its value; it owns neither its children,
// nor its parent, nor its logical parent (the node that governs whether its
// detections are shown), nor the settings it combines. The settings set that
// holds it in a table destroys it. A tree is used by one thread at a time.
//
// Value operations asked of a class that does not hold that kind of value throw
// nbk::exceptions::ValeurReglageIncompatible (booleans also answer the integer
// forms).
// A settings object is shared by every session of a personal context: one
// session's analysis reads a value while another session writes it. A scalar
// value is therefore read and written whole (an atomic), and a text or list value
// is read and written under its node's own lock. Copies of a node copy its value
// the same way and get a lock of their own.
template <typename T>
class ValeurReglageAtomique {
public:
    ValeurReglageAtomique(T v = T()) : valeur(v) {}
    ValeurReglageAtomique(ValeurReglageAtomique const &autre) : valeur(autre.Lis()) {}
    ValeurReglageAtomique &operator=(ValeurReglageAtomique const &autre)
    {
        Mets(autre.Lis());
        return *this;
    }
    ValeurReglageAtomique &operator=(T v)
    {
        Mets(v);
        return *this;
    }
    operator T() const { return Lis(); }
    T Lis() const { return valeur.load(std::memory_order_acquire); }
    void Mets(T v) { valeur.store(v, std::memory_order_release); }

private:
    std::atomic<T> valeur;
};

class VerrouValeurReglage {
public:
    VerrouValeurReglage() = default;
    VerrouValeurReglage(VerrouValeurReglage const &) {}
    VerrouValeurReglage &operator=(VerrouValeurReglage const &) { return *this; }
    std::mutex &operator*() const { return verrou; }

private:
    mutable std::mutex verrou;
};

class Reglage {
public:
    // 0: as the parent; 1: synchronised; any other value: not synchronised.
    enum eSynchro : int32_t { kSynchroCommeParent = 0, kSynchronise = 1, kNonSynchronise = 2 };

    // Option bits read here and by the serialisations; the others are the
    // catalogues' own and are kept unchanged.
    static constexpr unsigned int kOptionVerrouille = 0x1;
    static constexpr unsigned int kOptionAncienneCleInverse = 0x2;
    static constexpr unsigned int kOptionEntreBornes = 0x40;
    static constexpr unsigned int kOptionAfficheSiFaux = 0x4000;

    // Sets the fields (no former key, no logical parent, initial-display flag
    // false); with a parent, the node is appended to its children (InsereEnfant),
    // so the parent also becomes its logical parent and a locked parent locks it.
    // The key is UTF-8; a null pointer gives the empty key.
    Reglage(IdReglage id, TypeReglage type, ChaineLocalisable titre, Reglage *parent,
            ChaineLocalisable explication, unsigned int impact, char const *cle, unsigned int options,
            eSynchro synchro);
    Reglage();
    // Every field but the children, the parent and the logical parent.
    Reglage(Reglage const &autre);
    Reglage &operator=(Reglage const &) = delete;
    virtual ~Reglage();

    virtual void AjouteOption(unsigned int options);
    // A new unlinked node (no children, parent or logical parent) with the same
    // fields and value, owned by the caller.
    virtual Reglage *Clone();
    // The argument is the parent, the parent's parent, and so on.
    virtual bool DescendantDe(Reglage *ancetre) const;
    // Reading from a property tree and from a store; nothing for nodes without value.
    virtual void Deserialise(boost::property_tree::ptree const &arbre);
    virtual void Deserialise(ConteneurPrefs *conteneur);
    // The key with every '.', '/' and '\' replaced by the separator.
    virtual UniChaine DonneCle(char16_t separateur) const;
    // The last part of the key split at '.' (empty parts kept): "a/b.c" gives "c",
    // "a/b" gives "a/b".
    virtual UniChaine DonneDernierJetonCle() const;
    virtual ChaineLocalisable DonneExplication() const;
    virtual ChaineLocalisable DonneExplicationBrute() const;
    virtual unsigned int DonneImpact() const;
    // Own impact OR the impacts of all descendants.
    virtual unsigned int DonneImpactHierarchique() const;
    virtual AttributsGen<unsigned int> DonneOptions() const;
    virtual Reglage *DonneParent() const;
    // The node shown for this one: itself, the parent of a level (10) or of a
    // list value (14), the first combined setting's for a combination.
    virtual Reglage const *DonneReglageAffiche() const;
    // This node alone, or the combined settings of a combination.
    virtual std::vector<Reglage *> DonneReglagesCombines() const;
    virtual ChaineLocalisable DonneTitre() const;
    virtual ChaineLocalisable DonneTitreBrut() const;
    virtual TypeReglage DonneType() const;
    // Structural nodes, actions and combinations: equal keys. Settings with a value:
    // the same class, equal keys and equal values.
    virtual bool Egal(Reglage const &autre) const;
    // The child at the index, or null outside 0 to NbEnfants() - 1.
    virtual Reglage *EnfantALIndex(int index) const;
    virtual bool EstVerrouille() const;
    // The former key (UTF-8); with inverse, a boolean read from it is inverted.
    virtual void MetsAncienneCle(char const *cle, bool inverse);
    virtual void MetsParentLogique(Reglage *parentLogique);
    virtual void MetsParentLogiqueAuxEnfants(Reglage *parentLogique);
    virtual void MetsTitre(ChaineLocalisable titre);
    virtual void MetsValeur(std::vector<UniChaine> const &valeur);
    virtual void MetsValeur(UniChaine valeur);
    virtual void MetsValeur(nbk::TamponMemoire const &valeur);
    virtual void MetsValeur(int valeur);
    virtual void MetsValeur(bool valeur);
    // A text literal is a text, never the boolean its pointer would convert to.
    void MetsValeur(char16_t const *valeur) { MetsValeur(UniChaine(valeur)); }
    virtual int NbEnfants() const;
    // The parent's NbEnfants() - 1; 0 without parent.
    virtual int NbFreres() const;
    // Whether the detections governed by this setting are shown; with
    // demanderParentLogique, the logical parent must agree too.
    virtual bool OnAfficheDetection(bool demanderParentLogique) const;
    // Whether the nodes this one governs show their detections.
    virtual bool OnAfficheDetectionLieeAUnEnfant() const;
    // Every bit of the argument is set.
    virtual bool PossedeOption(unsigned int options) const;
    // A random value from the thread's generator (booleans and integers only; a
    // node without key keeps its value).
    virtual void PrendsValeurAleatoire();
    virtual void Serialise(boost::property_tree::ptree &arbre) const;
    virtual void Serialise(ConteneurPrefs *conteneur) const;
    // Serialise(conteneur) when the key is not empty and the store lacks it.
    virtual void SerialiseSiAbsent(ConteneurPrefs *conteneur);
    // This node, then each child's subtree in order.
    virtual void SerialiseHierarchique(ConteneurPrefs *conteneur) const;
    virtual void TraceArbre();
    virtual nbk::TamponMemoire const *ValeurBlob() const;
    virtual bool ValeurBooleen() const;
    virtual UniChaine ValeurChaine() const;
    virtual nbk::ChaineN ValeurChaineN() const;
    virtual int ValeurEntier() const;
    virtual nbk::ListeT<UniChaine> ValeurListeDeChaines() const;
    // Mode 1: true; mode 0: the parent's answer (false without parent); else false.
    virtual bool PeutSynchroniser() const;

    IdReglage DonneId() const { return id; }
    eSynchro DonneModeSynchro() const { return synchro; }
    Reglage *DonneParentLogique() const { return parentLogique; }
    std::vector<Reglage *> const &DonneEnfants() const { return enfants; }
    UniChaine const &DonneCleBrute() const { return cle; }
    UniChaine const &DonneAncienneCleBrute() const { return ancienneCle; }

    void AjouteEnfant(Reglage *enfant);
    void InsereEnfantAuDebut(Reglage *enfant);
    // Just after the first occurrence of apres among the children, else at the end.
    void AjouteEnfantApres(Reglage *enfant, Reglage *apres);
    // Inserts at the position (clamped to the list): the child's parent becomes
    // this node, its logical parent too when it has none, and under a locked node
    // it and all its descendants are locked. A null child is ignored; the child's
    // kind is not checked.
    void InsereEnfant(Reglage *enfant, int position);
    // Moves the child at the index to the front; an index outside the children
    // (negative included) does nothing.
    void DeplaceEnfantAuDebut(int index);
    // Detaches the node from its parent (first occurrence only); not destroyed.
    void Supprime();
    void SupprimeParent();
    // Every child loses its parent and logical parent; the list itself stays.
    void SupprimeParentAuxEnfants();
    // The first node of kind 2, 3, 4 or 20 from DonneReglageAffiche() upwards, or null.
    Reglage const *DonnePanneau() const;
    bool ForceSelectionAffichageInitial() const { return forceSelectionAffichageInitial; }
    void MetsForceSelectionAffichageInitial(bool force) { forceSelectionAffichageInitial = force; }
    // The separator of the keys of settings trees, the same as the stores'.
    static char16_t DonneSeparateur() { return u'.'; }
    // The former key with every '.', '/' and '\' replaced by the separator.
    virtual UniChaine DonneAncienneCle(char16_t separateur) const;
    // Whether a child of that kind may stand under this node.
    bool VerifieTypeEnfant(Reglage const *enfant) const;

    // A number of the whole process that changes whenever the value of a
    // boolean or integer setting may have changed (set, drawn, read from a
    // store) and whenever a setting is made or destroyed: a reader that keeps
    // what it read of such values may keep it while the number stays. Read
    // the number before the values.
    static uint64_t GenerationValeurs();

protected:
    // Marks a value change when it goes, after whatever its function wrote.
    struct ChangementValeur {
        ChangementValeur() = default;
        ChangementValeur(ChangementValeur const &) = delete;
        ChangementValeur &operator=(ChangementValeur const &) = delete;
        ~ChangementValeur() { SignaleValeurChangee(); }
    };
    static void SignaleValeurChangee() noexcept;
    void VerrouilleRec();
    void TraceArbre_(int profondeur);
    // The key to use with a store, in the store's separator.
    UniChaine CleConteneur(ConteneurPrefs const *conteneur) const;
    [[noreturn]] void LanceIncompatible(char const *operation) const;

private:
    IdReglage id;
    TypeReglage type = kReglageRacine;
    ChaineLocalisable titre;
    ChaineLocalisable explication;
    UniChaine cle;
    UniChaine ancienneCle;
    unsigned int impact = 0;
    unsigned int options = 0;
    std::vector<Reglage *> enfants;
    Reglage *parent = nullptr;
    Reglage *parentLogique = nullptr;
    bool forceSelectionAffichageInitial = false;
    eSynchro synchro = kSynchroCommeParent;
};

// A boolean setting (kinds 6, 7 and 8). It also answers the integer forms: 1 or 0.
// With option 0x4000 its detections are shown while it is false.
class ReglageDeTypeBooleen : public Reglage {
public:
    ReglageDeTypeBooleen(IdReglage id, TypeReglage type, ChaineLocalisable titre, Reglage *parent,
                         ChaineLocalisable explication, unsigned int impact, char const *cle, bool valeur,
                         unsigned int options, eSynchro synchro);
    ReglageDeTypeBooleen(ReglageDeTypeBooleen const &autre) = default;
    ~ReglageDeTypeBooleen() override;

    Reglage *Clone() override;
    void Deserialise(boost::property_tree::ptree const &arbre) override;
    void Deserialise(ConteneurPrefs *conteneur) override;
    bool Egal(Reglage const &autre) const override;
    using Reglage::MetsValeur;
    // Stores whether the argument is not 0.
    void MetsValeur(int valeur) override;
    void MetsValeur(bool valeur) override;
    bool OnAfficheDetection(bool demanderParentLogique) const override;
    // Its value, whatever option 0x4000 says.
    bool OnAfficheDetectionLieeAUnEnfant() const override;
    void PrendsValeurAleatoire() override;
    void Serialise(boost::property_tree::ptree &arbre) const override;
    void Serialise(ConteneurPrefs *conteneur) const override;
    bool ValeurBooleen() const override;
    int ValeurEntier() const override;

private:
    ValeurReglageAtomique<bool> valeur;
};

// An integer setting: scales (9), levels (10), choices (11, 12) and their values
// (13, 14), bounded integers (26). Values read from a store are checked against
// the node's children (see Deserialise).
class ReglageDeTypeEntier : public Reglage {
public:
    ReglageDeTypeEntier(IdReglage id, TypeReglage type, ChaineLocalisable titre, Reglage *parent,
                        ChaineLocalisable explication, unsigned int impact, char const *cle, int valeur,
                        unsigned int options, eSynchro synchro);
    ReglageDeTypeEntier(ReglageDeTypeEntier const &autre) = default;
    ~ReglageDeTypeEntier() override;

    Reglage *Clone() override;
    void Deserialise(boost::property_tree::ptree const &arbre) override;
    // A value found (under the key or the former key) is accepted only where the
    // node allows it: a choice (11, 12) with children takes a child's value; a
    // scale (9) a child's value, or with 0x40 and two children a value between
    // theirs; a bounded integer (26) with two children a value between theirs and
    // with another number of children but 0 nothing. A refused value leaves the
    // setting unchanged.
    void Deserialise(ConteneurPrefs *conteneur) override;
    Reglage const *DonneReglageAffiche() const override;
    bool Egal(Reglage const &autre) const override;
    using Reglage::MetsValeur;
    void MetsValeur(int valeur) override;
    // Levels (10): shown while the parent's value is at least this one's; list
    // values (14): while it equals this one's.
    bool OnAfficheDetection(bool demanderParentLogique) const override;
    // A child's value for a choice or a scale, a value between the bounds with
    // 0x40; a scale without children, or whose maximum is below its minimum,
    // keeps its value.
    void PrendsValeurAleatoire() override;
    void Serialise(boost::property_tree::ptree &arbre) const override;
    void Serialise(ConteneurPrefs *conteneur) const override;
    int ValeurEntier() const override;

protected:
    bool TrouveValeurParmiEnfants(int v) const;
    // Whether a value read from a store may be taken (writes the wrong-count line
    // of a bounded integer to the standard error output).
    bool ValeurAcceptable(int v) const;

private:
    ValeurReglageAtomique<int> valeur;
};

// A text setting (15) with its maximum length.
class ReglageDeTypeChaine : public Reglage {
public:
    ReglageDeTypeChaine(IdReglage id, TypeReglage type, ChaineLocalisable titre, Reglage *parent,
                        ChaineLocalisable explication, unsigned int impact, char const *cle, int lgMax);
    ReglageDeTypeChaine(ReglageDeTypeChaine const &autre) = default;
    ~ReglageDeTypeChaine() override;

    Reglage *Clone() override;
    void Deserialise(boost::property_tree::ptree const &arbre) override;
    void Deserialise(ConteneurPrefs *conteneur) override;
    bool Egal(Reglage const &autre) const override;
    using Reglage::MetsValeur;
    void MetsValeur(UniChaine valeur) override;
    void Serialise(boost::property_tree::ptree &arbre) const override;
    void Serialise(ConteneurPrefs *conteneur) const override;
    UniChaine ValeurChaine() const override;
    nbk::ChaineN ValeurChaineN() const override;
    virtual int DonneLgMax() const;

private:
    VerrouValeurReglage verrou;
    UniChaine valeur;
    int lgMax;
};

// A list of texts (16, and some panels built by the program, 20).
class ReglageDeTypeListeDeChaines : public Reglage {
public:
    ReglageDeTypeListeDeChaines(IdReglage id, TypeReglage type, ChaineLocalisable titre, Reglage *parent,
                                ChaineLocalisable explication, unsigned int impact, char const *cle);
    ReglageDeTypeListeDeChaines(ReglageDeTypeListeDeChaines const &autre) = default;
    ~ReglageDeTypeListeDeChaines() override;

    Reglage *Clone() override;
    void Deserialise(boost::property_tree::ptree const &arbre) override;
    void Deserialise(ConteneurPrefs *conteneur) override;
    bool Egal(Reglage const &autre) const override;
    using Reglage::MetsValeur;
    // Empties the list and appends copies of the texts in order.
    void MetsValeur(std::vector<UniChaine> const &valeur) override;
    void Serialise(boost::property_tree::ptree &arbre) const override;
    void Serialise(ConteneurPrefs *conteneur) const override;
    nbk::ListeT<UniChaine> ValeurListeDeChaines() const override;
    // The list itself, modifiable, for the thread that edits the settings while
    // no analysis reads them (a settings window); other threads read the copy.
    virtual nbk::ListeT<UniChaine> &ValeurListeDeChaines();

private:
    VerrouValeurReglage verrou;
    nbk::ListeT<UniChaine> valeur;
};

// A list of texts each with an active flag (17).
class ReglageDeTypeListeDeChainesEtBool : public Reglage {
public:
    using Liste = nbk::ListeT<nbk::Paire<UniChaine, bool>>;

    ReglageDeTypeListeDeChainesEtBool(IdReglage id, TypeReglage type, ChaineLocalisable titre, Reglage *parent,
                                      ChaineLocalisable explication, unsigned int impact, char const *cle);
    ReglageDeTypeListeDeChainesEtBool(ReglageDeTypeListeDeChainesEtBool const &autre) = default;
    ~ReglageDeTypeListeDeChainesEtBool() override;

    Reglage *Clone() override;
    void Deserialise(boost::property_tree::ptree const &arbre) override;
    void Deserialise(ConteneurPrefs *conteneur) override;
    bool Egal(Reglage const &autre) const override;
    void Serialise(boost::property_tree::ptree &arbre) const override;
    void Serialise(ConteneurPrefs *conteneur) const override;
    // A copy of the list, and the list itself (for the thread that edits the
    // settings while no analysis reads them).
    virtual Liste ValeurListeDeChainesEtBool() const;
    virtual Liste &ValeurListeDeChainesEtBool();
    // Replaces the list whole, under the node's lock.
    void MetsListe(Liste liste);

private:
    VerrouValeurReglage verrou;
    Liste valeur;
};

// A binary value (18: colours, 19: fonts), stored as its Base64 text.
class ReglageDeTypeBlob : public Reglage {
public:
    ReglageDeTypeBlob(IdReglage id, TypeReglage type, ChaineLocalisable titre, Reglage *parent,
                      ChaineLocalisable explication, unsigned int impact, char const *cle);
    ReglageDeTypeBlob(ReglageDeTypeBlob const &autre) = default;
    ~ReglageDeTypeBlob() override;

    Reglage *Clone() override;
    // Emptied first; an absent path or a text that is not Base64 leaves it empty.
    void Deserialise(boost::property_tree::ptree const &arbre) override;
    void Deserialise(ConteneurPrefs *conteneur) override;
    bool Egal(Reglage const &autre) const override;
    using Reglage::MetsValeur;
    // Empties the buffer and copies the given bytes into it.
    void MetsValeur(nbk::TamponMemoire const &valeur) override;
    void Serialise(boost::property_tree::ptree &arbre) const override;
    void Serialise(ConteneurPrefs *conteneur) const override;
    nbk::TamponMemoire const *ValeurBlob() const override;

private:
    nbk::TamponMemoire valeur{256, false};
};

// An action of the settings window (24: push button, 25: tool button with an
// icon): no value, no key, never stored.
class ReglageAction : public Reglage {
public:
    ReglageAction(IdReglage id, TypeReglage type, ChaineLocalisable titre, Reglage *parent,
                  ChaineLocalisable explication, UniChaine const &nomAction, int tag, UniChaine const &nomIcone,
                  unsigned int options);
    ReglageAction(ReglageAction const &autre) = default;
    ~ReglageAction() override;

    Reglage *Clone() override;
    virtual UniChaine DonneNomAction() const;
    virtual UniChaine DonneNomIcone() const;
    virtual int DonneTag() const;

private:
    UniChaine nomAction;
    int tag;
    UniChaine nomIcone;
};

// Combinations of settings that govern one detection together: shown when every
// combined setting shows it (ET; true for none) or when one does (OU; false for
// none). A combination is a plain node (kind 0, no key); its clone is a plain
// Reglage with the base fields only.
class ReglageCombineET : public Reglage {
public:
    explicit ReglageCombineET(std::vector<Reglage *> reglages);
    ReglageCombineET(ReglageCombineET const &autre) = default;
    ReglageCombineET(ReglageCombineET &&autre) noexcept;
    ~ReglageCombineET() override;

    Reglage const *DonneReglageAffiche() const override;
    std::vector<Reglage *> DonneReglagesCombines() const override;
    bool OnAfficheDetection(bool demanderParentLogique) const override;

private:
    std::vector<Reglage *> reglages;
};

class ReglageCombineOU : public Reglage {
public:
    explicit ReglageCombineOU(std::vector<Reglage *> reglages);
    ReglageCombineOU(ReglageCombineOU const &autre) = default;
    ReglageCombineOU(ReglageCombineOU &&autre) noexcept;
    ~ReglageCombineOU() override;

    Reglage const *DonneReglageAffiche() const override;
    std::vector<Reglage *> DonneReglagesCombines() const override;
    bool OnAfficheDetection(bool demanderParentLogique) const override;

private:
    std::vector<Reglage *> reglages;
};
