#pragma once

// The edit iterators of the detections list: each turns one protocol event or one
// sentence change into tree edits, one action (ActionLDD) per step, that an
// interface replays on its widget tree.
//
// Stepping: operator* does the work of one step (it changes the trees and returns
// the step's action); operator++ moves to the next element only when the step was
// complete. A client walks an iterator as
//     for (auto [it, fin] = ...; it != fin; ++it) Rejoue(*it);
// calling operator* exactly once per step.
//
// Global detections: IterateurInsereDetectionsGlobales (a NouvellesDetectionsGlobales
// event), IterateurAfficheDetectionsGlobales (copy one prism's subtree from the
// global tree into the display tree), IterateurSupprimeDetectionsGlobales (a
// SuppressionDetectionsGlobales event), IterateurRessusciteDetectionsGlobales (bring
// back a sentence's invalidated nodes). Each works on the display tree when a view
// prism is given, on the global tree when not.
//
// Sentences: IterateurInserePhrase (new results), IterateurInvalidePhrase (the
// sentence's text changed: its detections leave the display, global nodes anchored
// in it are set aside or re-anchored), IterateurLiberePhrase (the sentence left the
// document). They walk the display tree of one prism.
//
// An iterator holds references to the list, the mirror and the event it was built
// from; they must outlive it and stay unchanged during the walk.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

#include "LibQuorvel/ExportQuorvel.h"
#include "LibQuorvel/protocol/IterateursDetections.h"
#include "LibQuorvel/protocol/ListeDetections.h"

namespace correcteur::async {

// The state of the removing iterators.
enum ModeSuppression : int32_t {
    DetectionsPhrase = 0,
    SupprimerNoeudPrisme = 1,
    SupprimerLangueFrancais = 2,
    SupprimerLangueAnglais = 3,
    SupprimerLangueFrancaisParent = 4,
    SupprimerLangueAnglaisParent = 5,
    NoeudsGlobaux = 6,
    SupprimerParentGlobal = 7,
    NoeudsInvalides = 8,
    SuppressionTerminee = 9,
};

// What every edit iterator declares to the standard library.
struct IterateurActionsLDD {
    using iterator_category = std::input_iterator_tag;
    using value_type = ActionLDD;
    using reference = ActionLDD;
    using pointer = void;
    using difference_type = int64_t;
};

class LIBQUORVEL_EXPORT IterateurInsereDetectionsGlobales : public IterateurActionsLDD {
public:
    using Position = std::vector<correcteur::analyse::DetectionGlobale>::const_iterator;

    static IterateurInsereDetectionsGlobales Debut(LDD &ldd, ClientCorrecteurAsync const &client,
                                                   evenements::NouvellesDetectionsGlobales const &e,
                                                   std::optional<IdPrisme> vue);
    static IterateurInsereDetectionsGlobales Fin(LDD &ldd, ClientCorrecteurAsync const &client,
                                                 evenements::NouvellesDetectionsGlobales const &e,
                                                 std::optional<IdPrisme> vue);

    ActionLDD operator*();
    IterateurInsereDetectionsGlobales &operator++();
    IterateurInsereDetectionsGlobales operator++(int);
    bool operator==(IterateurInsereDetectionsGlobales const &autre) const;
    bool operator!=(IterateurInsereDetectionsGlobales const &autre) const { return !(*this == autre); }

    LDD *ldd;
    GrapheLDD *graphe;
    ClientCorrecteurAsync const *client;
    Position courant;
    Position fin;
    std::optional<IdPrisme> prismeVue;
    std::optional<IdPrisme> prismeDetections;
    bool avancer = false;
    ModeInsertion etat = Normal;

private:
    ActionLDD AjouteNoeud(correcteur::analyse::DetectionGlobale const &d);
    ActionLDD AjouteNoeudIncomplet(correcteur::analyse::DetectionGlobale q, correcteur::analyse::DetectionGlobale const &d,
                                   std::size_t profondeur);
    void SauteExclues();
};

class LIBQUORVEL_EXPORT IterateurAfficheDetectionsGlobales : public IterateurActionsLDD {
public:
    static IterateurAfficheDetectionsGlobales Debut(LDD &ldd, IdPrisme prisme);
    static IterateurAfficheDetectionsGlobales Fin(LDD &ldd, IdPrisme prisme);

    ActionLDD operator*();
    IterateurAfficheDetectionsGlobales &operator++();
    IterateurAfficheDetectionsGlobales operator++(int);
    bool operator==(IterateurAfficheDetectionsGlobales const &autre) const;
    bool operator!=(IterateurAfficheDetectionsGlobales const &autre) const { return !(*this == autre); }

    LDD *ldd;
    IdPrisme prisme;
    Uuid courant{};
    bool avancer = false;
    std::optional<IdPrisme> prismeLangues;
    ModeInsertion etat = Termine;

private:
    ActionLDD AfficheNoeud();
};

class LIBQUORVEL_EXPORT IterateurSupprimeDetectionsGlobales : public IterateurActionsLDD {
public:
    using Position = std::vector<Uuid>::const_iterator;

    static IterateurSupprimeDetectionsGlobales Debut(LDD &ldd, evenements::SuppressionDetectionsGlobales const &e,
                                                     std::optional<IdPrisme> vue);
    static IterateurSupprimeDetectionsGlobales Fin(LDD &ldd, evenements::SuppressionDetectionsGlobales const &e,
                                                   std::optional<IdPrisme> vue);

    ActionLDD operator*();
    IterateurSupprimeDetectionsGlobales &operator++();
    IterateurSupprimeDetectionsGlobales operator++(int);
    bool operator==(IterateurSupprimeDetectionsGlobales const &autre) const;
    bool operator!=(IterateurSupprimeDetectionsGlobales const &autre) const { return !(*this == autre); }

    LDD *ldd;
    GrapheLDD *graphe;
    Position courant;
    Position fin;
    std::optional<IdPrisme> prismeVue;
    std::optional<IdPrisme> prismeDetections;
    ModeSuppression etat = DetectionsPhrase;
};

class LIBQUORVEL_EXPORT IterateurRessusciteDetectionsGlobales : public IterateurActionsLDD {
public:
    using Position = std::multimap<ReferenceIdentificateurPhrase, ELDD>::iterator;

    static IterateurRessusciteDetectionsGlobales Debut(LDD &ldd, ClientCorrecteurAsync const &client,
                                                       Uuid const &idPhrase, std::optional<IdPrisme> vue);
    static IterateurRessusciteDetectionsGlobales Fin(LDD &ldd, ClientCorrecteurAsync const &client,
                                                     Uuid const &idPhrase, std::optional<IdPrisme> vue);

    ActionLDD operator*();
    IterateurRessusciteDetectionsGlobales &operator++();
    IterateurRessusciteDetectionsGlobales operator++(int);
    bool operator==(IterateurRessusciteDetectionsGlobales const &autre) const;
    bool operator!=(IterateurRessusciteDetectionsGlobales const &autre) const { return !(*this == autre); }

    LDD *ldd;
    GrapheLDD *graphe;
    ClientCorrecteurAsync const *client;
    Position courant;
    Position fin;
    std::optional<IdPrisme> prismeVue;
    std::optional<IdPrisme> prismeLangues;
    bool avancer = false;
    ModeInsertion etat = Termine;

private:
    ActionLDD RessusciteNoeud(Uuid const &idPhrase, ELDD const &e);
    std::pair<ActionLDD, GrapheLDD::iterator> RessusciteOuTrouveNoeudParent(ELDD const &e);
};

class LIBQUORVEL_EXPORT IterateurInserePhrase : public IterateurActionsLDD {
public:
    IterateurInserePhrase(LDD &ldd, IterateurDetectionsPhrase courant, IterateurDetectionsPhrase fin, IdPrisme prisme)
        : ldd(&ldd), resultats(nullptr), courant(courant), fin(fin), prisme(prisme)
    {
    }
    static IterateurInserePhrase Debut(LDD &ldd, ClientCorrecteurAsync const &client, Uuid const &idPhrase,
                                       IdPrisme prisme);
    static IterateurInserePhrase Fin(LDD &ldd, ClientCorrecteurAsync const &client, Uuid const &idPhrase,
                                     IdPrisme prisme);

    ActionLDD operator*();
    IterateurInserePhrase &operator++();
    IterateurInserePhrase operator++(int);
    bool operator==(IterateurInserePhrase const &autre) const;
    bool operator!=(IterateurInserePhrase const &autre) const { return !(*this == autre); }

    LDD *ldd;
    correcteur::analyse::ResultatsAnalyseInterface const *resultats;
    IterateurDetectionsPhrase courant;
    IterateurDetectionsPhrase fin;
    IdPrisme prisme;
    bool avancer = false;
    bool ajoutLangues = false;
};

// What the two walks that take a sentence out share: its own detections first
// (their display nodes, a prism node left empty, language nodes left alone), then
// the global nodes anchored in it.
class LIBQUORVEL_EXPORT IterateurRetirePhrase : public IterateurActionsLDD {
public:
    using PositionGlobale = std::multimap<ReferenceIdentificateurPhrase, Uuid>::iterator;

    LDD *ldd;
    correcteur::analyse::ResultatsAnalyseInterface const *resultats;
    Uuid idPhrase{};
    IterateurDetectionsPhrase courant;
    IterateurDetectionsPhrase fin;
    PositionGlobale courantGlobal;
    PositionGlobale finGlobal;
    IdPrisme prisme;
    bool avancer = false;
    ModeSuppression etat = DetectionsPhrase;

protected:
    IterateurRetirePhrase(LDD &ldd, IterateurDetectionsPhrase courant, IterateurDetectionsPhrase fin, IdPrisme prisme)
        : ldd(&ldd), resultats(nullptr), courant(courant), fin(fin), prisme(prisme)
    {
    }
    // The step of the states over the sentence's own detections; nothing in the
    // other states, which each walk handles.
    std::optional<ActionLDD> EtapeDetectionsPhrase();
    // Moves past a complete step: the next shown detection, or the next global node.
    void Avance();
    bool MemePosition(IterateurRetirePhrase const &autre) const;
};

class LIBQUORVEL_EXPORT IterateurInvalidePhrase : public IterateurRetirePhrase {
public:
    IterateurInvalidePhrase(LDD &ldd, IterateurDetectionsPhrase courant, IterateurDetectionsPhrase fin, IdPrisme prisme)
        : IterateurRetirePhrase(ldd, courant, fin, prisme)
    {
    }

    static IterateurInvalidePhrase Debut(LDD &ldd, ClientCorrecteurAsync const &client, Uuid const &idPhrase,
                                         IdPrisme prisme);
    static IterateurInvalidePhrase Fin(LDD &ldd, ClientCorrecteurAsync const &client, Uuid const &idPhrase,
                                       IdPrisme prisme);

    ActionLDD operator*();
    IterateurInvalidePhrase &operator++();
    IterateurInvalidePhrase operator++(int);
    bool operator==(IterateurInvalidePhrase const &autre) const;
    bool operator!=(IterateurInvalidePhrase const &autre) const { return !(*this == autre); }

    std::optional<Uuid> noeudPrismeLangues;
    Uuid parentGlobal{};
    Uuid parentAffichage{};

private:
    ActionLDD SupprimeNoeudGlobal(ReferenceIdentificateurPhrase const &r, Uuid const &i);
    ActionLDD InvalideNoeudGlobal(ReferenceIdentificateurPhrase const &r, Uuid const &i);
    ActionLDD DeplaceNoeudAffichageEtDetectionsGlobales(Uuid const &i, Uuid const &enfant);
    ActionLDD SupprimeParentDetectionGlobale(ReferenceIdentificateurPhrase const &r);
};

class LIBQUORVEL_EXPORT IterateurLiberePhrase : public IterateurRetirePhrase {
public:
    IterateurLiberePhrase(LDD &ldd, IterateurDetectionsPhrase courant, IterateurDetectionsPhrase fin, IdPrisme prisme)
        : IterateurRetirePhrase(ldd, courant, fin, prisme)
    {
    }
    using PositionInvalide = std::multimap<ReferenceIdentificateurPhrase, ELDD>::iterator;

    static IterateurLiberePhrase Debut(LDD &ldd, ClientCorrecteurAsync const &client, Uuid const &idPhrase,
                                       IdPrisme prisme);
    static IterateurLiberePhrase Fin(LDD &ldd, ClientCorrecteurAsync const &client, Uuid const &idPhrase,
                                     IdPrisme prisme);

    ActionLDD operator*();
    IterateurLiberePhrase &operator++();
    IterateurLiberePhrase operator++(int);
    bool operator==(IterateurLiberePhrase const &autre) const;
    bool operator!=(IterateurLiberePhrase const &autre) const { return !(*this == autre); }

    PositionInvalide invalideCourant;
    PositionInvalide invalideFin;
};

} // namespace correcteur::async
