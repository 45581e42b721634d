#pragma once

// Incremental grouping of occurrences across the whole text. Occurrences (single
// words, or spans of tokens) that lie close enough to one another and belong
// together form groups; the grouping is kept up to date one sentence at a time as
// the incremental text inserts and releases sentences, and tells its owner, through
// three callbacks, when a group becomes reportable, changes while reportable, or
// stops being reportable.
//
// What an occurrence is, how far apart two occurrences may be, whether two belong
// together and when a group is large enough are five policies given at
// construction, so the same algorithms serve word repetitions and heaviness by
// repetition.
//
// The template is heavy: its members are defined in RegroupementsGeneriquesImpl.h,
// which only the .cpp files instantiating it include. The headers of its users
// declare their instantiation extern.
//
// Not thread-safe: every call, and every callback, runs on the thread that drives
// the incremental text. A callback must not call back into the grouping.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <utility>

#include "libparlance/corrector/SuiteParBlocs.h"
#include "libparlance/results/IterateursTexte.h"

class Phrase;

namespace regroupements {

// An occurrence: its identifier (unique within one grouping object), where it lies
// and what the policies compare. N is 0 for one word (start and end coincide), 1
// for a span of tokens.
template <int N, class It, class Data>
struct Occurrence;

template <class It, class Data>
struct Occurrence<0, It, Data> {
    using Iterateur = It;
    using Donnees = Data;
    // How enumereOccurrences hands out one occurrence: (word, threshold, data).
    using Emission = std::function<void(It, unsigned, Data)>;

    uint64_t id = 0;
    It position{};
    Data data{};

    It const &DonneDebut() const { return position; }
    It const &DonneFin() const { return position; }
};

template <class It, class Data>
struct Occurrence<1, It, Data> {
    using Iterateur = It;
    using Donnees = Data;
    // (first token, last token, threshold, data).
    using Emission = std::function<void(It, It, unsigned, Data)>;

    uint64_t id = 0;
    It debut{};
    It fin{};
    Data data{};

    It const &DonneDebut() const { return debut; }
    It const &DonneFin() const { return fin; }
};

struct Groupe {
    uint64_t id = 0;
    uint32_t nbOccurrences = 0;
    // The threshold delivered with the founding occurrence; a group split off
    // keeps that of the group it came from.
    uint32_t seuil = 0;

    bool operator==(Groupe const &) const = default;
};

// The container of the grouping's tables. Each table holds about one entry per
// occurrence of the text and changes in the middle at every sentence inserted or
// released, so the tables are kept in short blocks.
struct TablesParBlocs {
    template <class T>
    using Suite = SuiteParBlocs<T>;
};

// The same tables as plain deques: the same answers, at a cost linear in the
// text per change. The tests compare the two.
struct TablesDeques {
    template <class T>
    using Suite = std::deque<T>;
};

template <class It, class OccurrenceT, class GroupeT = Groupe, class Tables = TablesParBlocs>
class RegroupementsGeneriques {
public:
    template <class T>
    using Suite = typename Tables::template Suite<T>;
    using Iterateur = It;
    using OccurrenceType = OccurrenceT;
    using GroupeType = GroupeT;
    // (group id, occurrence), sorted by group id then by start: the occurrences of
    // one group form one contiguous range in text order.
    using AssociationGroupeOccurrence = std::pair<uint64_t, OccurrenceT>;
    using TableAssociationsGroupeOccurrence = Suite<AssociationGroupeOccurrence>;
    using IterateurAssociation = typename TableAssociationsGroupeOccurrence::const_iterator;
    // (occurrence id, group id), sorted by occurrence id.
    using AssociationOccurrenceGroupe = std::pair<uint64_t, uint64_t>;
    using PlageAssociations = std::pair<IterateurAssociation, IterateurAssociation>;

    using FonctionEnumereOccurrences =
        std::function<void(correcteur::incremental::IterateurPhrases, typename OccurrenceT::Emission const &)>;
    using FonctionEstDansEmpan = std::function<bool(It finGauche, It debutDroite, int seuil, Phrase const *exclue)>;
    using FonctionSontRegroupables =
        std::function<bool(OccurrenceT const &gauche, OccurrenceT const &droite, Phrase const *exclue)>;
    using FonctionDonneSeuil = std::function<int(OccurrenceT const &, OccurrenceT const &)>;
    // The optional range names occurrences about to leave the group.
    using FonctionEstGroupeInsuffisant = std::function<bool(
        GroupeT const &, TableAssociationsGroupeOccurrence const &, std::optional<PlageAssociations> const &)>;
    using Callback = std::function<void(GroupeT const &groupe, IterateurAssociation debut, IterateurAssociation fin)>;

    RegroupementsGeneriques(correcteur::incremental::ConteneurTexte *texte, FonctionEnumereOccurrences enumereOccurrences,
                            FonctionEstDansEmpan estDansEmpan, FonctionSontRegroupables sontRegroupables,
                            FonctionDonneSeuil donneSeuil, FonctionEstGroupeInsuffisant estGroupeInsuffisant);
    RegroupementsGeneriques(RegroupementsGeneriques const &) = default;
    RegroupementsGeneriques(RegroupementsGeneriques &&) = default;
    RegroupementsGeneriques &operator=(RegroupementsGeneriques const &) = default;
    RegroupementsGeneriques &operator=(RegroupementsGeneriques &&) = default;
    virtual ~RegroupementsGeneriques() = default;

    // Adds the occurrences of an analysed sentence and regroups around it.
    virtual void InserePhrase(correcteur::incremental::IterateurPhrases phrase);
    // Removes the occurrences of a sentence still in the text and regroups
    // around the gap.
    virtual void LiberePhrase(correcteur::incremental::IterateurPhrases phrase);
    // Announces every reportable group as suppressed, then rebuilds everything
    // from the text's sentences.
    virtual void CalculGlobal();
    // Forgets everything without any callback; identifiers keep growing.
    virtual void Raz();

    // Read access, for the owner's clients and for checks.
    Suite<OccurrenceT> const &DonneOccurrences() const { return occurrences; }
    Suite<GroupeT> const &DonneGroupes() const { return groupes; }
    TableAssociationsGroupeOccurrence const &DonneAssociationsGroupeOccurrence() const
    {
        return associationsGroupeOccurrence;
    }
    Suite<AssociationOccurrenceGroupe> const &DonneAssociationsOccurrenceGroupe() const
    {
        return associationsOccurrenceGroupe;
    }
    // Whether the group is reportable now, by the grouping's own policy.
    bool EstGroupeSuffisant(GroupeT const &groupe) const;
    // Whether some occurrence of the sentence is still held (a consistency check).
    bool GroupesOccurrencesPointentVersPhrase(correcteur::incremental::IterateurPhrases phrase) const;

    // Assigned by the owner or a client; they start as functions doing nothing.
    Callback callbackCreationGroupe = [](GroupeT const &, IterateurAssociation, IterateurAssociation) {};
    Callback callbackSuppressionGroupe = [](GroupeT const &, IterateurAssociation, IterateurAssociation) {};
    Callback callbackModificationGroupe = [](GroupeT const &, IterateurAssociation, IterateurAssociation) {};

private:
    using PositionOccurrence = typename Suite<OccurrenceT>::iterator;
    using PositionAssociation = typename TableAssociationsGroupeOccurrence::iterator;
    using Visiteur = std::function<bool(OccurrenceT const &, It const &fin)>;

    void InsereOccurrences(correcteur::incremental::IterateurPhrases const &phrase);
    void InsereOccurrence(OccurrenceT occurrence, unsigned seuil);
    uint64_t TrouveGroupeRegroupableADroite(PositionOccurrence p) const;
    uint64_t TrouveGroupeRegroupableAGauche(PositionOccurrence p) const;
    void PourChaqueElementDansEmpanDeGauche(PositionOccurrence p, Phrase const *exclue, Visiteur const &visiteur) const;
    // The new occurrence, when there is one, is moved into the kept group.
    void FusionneGroupes(uint64_t idGarde, uint64_t idAbsorbe, OccurrenceT *nouvelle);
    void FissureGroupe(uint64_t idGroupe, PositionAssociation debut, PositionAssociation fin);
    void FissureGroupes(correcteur::incremental::IterateurPhrases const &phrase);
    PositionAssociation SupprimeOccurencesGroupe(uint64_t idGroupe, PositionAssociation debut, PositionAssociation fin,
                                                 unsigned n);
    void ApelleCallbackPourGroupe(GroupeT const &groupe, bool insuffisantAvant, bool insuffisantApres);
    // The occurrence is moved into the group table.
    void AjouteAssociations(uint64_t idGroupe, OccurrenceT &&occurrence);
    void AjouteAssociationGroupeOccurrence(uint64_t idGroupe, OccurrenceT &&occurrence);
    void AjouteAssociationOccurrenceGroupe(uint64_t idGroupe, uint64_t idOccurrence);
    void RetireGroupe(uint64_t idGroupe);

    typename Suite<GroupeT>::iterator DonneGroupe(uint64_t id);
    uint64_t DonneIdGroupe(uint64_t idOccurrence) const;
    typename Suite<AssociationOccurrenceGroupe>::iterator DonneOccurrenceGroupe(uint64_t idOccurrence);
    std::pair<PositionAssociation, PositionAssociation> DonneOccurrences(uint64_t idGroupe);
    PositionAssociation DonnePlaceAssociation(uint64_t idGroupe, OccurrenceT const &occurrence);
    bool EstDerniereOccurrenceDuGroupe(uint64_t idGroupe, OccurrenceT const &occurrence) const;
    bool EstInsuffisant(GroupeT const &groupe) const;
    // The first and last positions of a sentence, for the walks around it.
    static It DonnePremier(correcteur::incremental::IterateurPhrases const &phrase);
    static It DonneDernier(correcteur::incremental::IterateurPhrases const &phrase);

    correcteur::incremental::ConteneurTexte *texte = nullptr;
    Suite<OccurrenceT> occurrences;
    Suite<GroupeT> groupes;
    TableAssociationsGroupeOccurrence associationsGroupeOccurrence;
    Suite<AssociationOccurrenceGroupe> associationsOccurrenceGroupe;
    uint64_t prochainIdGroupe = 0;
    uint64_t prochainIdOccurrence = 0;

    FonctionEnumereOccurrences enumereOccurrences;
    FonctionEstDansEmpan estDansEmpan;
    FonctionSontRegroupables sontRegroupables;
    FonctionDonneSeuil donneSeuil;
    FonctionEstGroupeInsuffisant estGroupeInsuffisant;
};

} // namespace regroupements
