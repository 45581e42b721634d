#pragma once

// The actions of the asynchronous correction protocol: the requests a client sends
// to a corrector, each with its data. The 28 actions form, in a fixed order, the
// variant correcteur::async::Action; the position of an alternative is the
// action's index, which the corrector dispatches on, the client mirror applies its
// local effect by, and the session statistics count under. Never reorder them.
//
// Plain values: a default action has every field default-constructed (zeros,
// empty strings and lists, absent optionals); copy, move, assignment and
// destruction act member by member and are defined in the library, as are the
// variant's, so that an includer does not instantiate 28 alternatives again.
// IgnorerDetection is an action too, taken through its own operation of the
// corrector and not part of the variant.

#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "LibQuorvel/ExportQuorvel.h"
#include "LibQuorvel/protocol/Valeur.h"
#include "LibQuorvel/protocol/Valeurs.h"
#include "LibQuorvel/settings/ValeursReglages.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/results/OptionsRechercheLinguistique.h"
#include "libparlance/types/TypesAnalyse.h"
#include "libparlance/types/Intervalle.h"

namespace correcteur::async {

// Apply a correction, or withdraw one applied before.
enum class ActionCorrection : int32_t { Appliquer = 0, Annuler = 1 };

// Add words to the user's ignored words, or take them out again.
enum class ActionMotsIgnores : int32_t { Ignorer = 0, NePlusIgnorer = 1 };

// A language mask: bit n for the language whose eLangue value is n (2 French,
// 4 English, 6 both).
using MasqueLangues = uint32_t;

namespace actions {

using IntervalleCar = correcteur::analyse::Intervalle<char>;

// 0. Apply or withdraw a correction of a sentence: intervalle is relative to the
// sentence's start, intervalleAbsolu the same stretch in document positions.
struct LIBQUORVEL_EXPORT AppliquerCorrection {
    Uuid idPhrase{};
    IntervalleCar intervalle;
    IntervalleCar intervalleAbsolu;
    nbk::ChaineN texte;
    nbk::ChaineN texteOriginal;
    std::vector<int32_t> idDetections;
    ActionCorrection typeAction{};
    bool changerArbre = false;

    QUORVEL_VALEUR(AppliquerCorrection);
    bool operator==(AppliquerCorrection const &) const;
};

// 1.
struct LIBQUORVEL_EXPORT AppliquerReglages {
    ValeursReglages reglages;

    QUORVEL_VALEUR(AppliquerReglages);
    bool operator==(AppliquerReglages const &) const;
};

// 2.
struct LIBQUORVEL_EXPORT AppliquerReglagesPredefinis {
    eReglagesPredefinis reglagesPredefinis{};

    bool operator==(AppliquerReglagesPredefinis const &) const = default;
};

// 3. Select the spelling that an ambiguity detection proposes.
struct LIBQUORVEL_EXPORT ChangerAmbiguite {
    Uuid idPhrase{};
    int32_t idDetection = 0;

    bool operator==(ChangerAmbiguite const &) const = default;
};

// 4.
struct LIBQUORVEL_EXPORT ChangerEtatInterface {
    EtatInterface etat;

    QUORVEL_VALEUR(ChangerEtatInterface);
    bool operator==(ChangerEtatInterface const &) const;
};

// 5.
struct LIBQUORVEL_EXPORT ChangerFiltreCorrection {
    eFiltreCorrection filtre{};

    bool operator==(ChangerFiltreCorrection const &) const = default;
};

// 6.
struct LIBQUORVEL_EXPORT ChangerLanguesActives {
    MasqueLangues langues = 0;

    bool operator==(ChangerLanguesActives const &) const = default;
};

// 7.
struct LIBQUORVEL_EXPORT ChangerLanguesAAfficher {
    MasqueLangues langues = 0;

    bool operator==(ChangerLanguesAAfficher const &) const = default;
};

// 8.
struct LIBQUORVEL_EXPORT ChangerOptionsRechercheLinguistique {
    OptionsRechercheLinguistique options;

    QUORVEL_VALEUR(ChangerOptionsRechercheLinguistique);
    bool operator==(ChangerOptionsRechercheLinguistique const &) const;
};

// 9. The client lost step with the corrector's text.
struct LIBQUORVEL_EXPORT Desynchronisation {
    bool operator==(Desynchronisation const &) const = default;
};

// 10. The detailed analysis of the word at position, for analysis noAnalyse when
// given; the answer carries the same id.
struct LIBQUORVEL_EXPORT DonnerAnalyseDetaillee {
    Uuid id{};
    Coord1D position;
    std::optional<int32_t> noAnalyse;

    bool operator==(DonnerAnalyseDetaillee const &) const = default;
};

// 11.
struct LIBQUORVEL_EXPORT DonnerAnalysesDetailleesAImprimer {
    Uuid id{};
    Coord1D position;
    bool toutesLesAnalyses = false;

    bool operator==(DonnerAnalysesDetailleesAImprimer const &) const = default;
};

// 12.
struct LIBQUORVEL_EXPORT DonnerInfobulleComplete {
    Uuid idPhrase{};
    std::vector<int32_t> idDetections;

    QUORVEL_VALEUR(DonnerInfobulleComplete);
    bool operator==(DonnerInfobulleComplete const &) const;
};

// 13.
struct LIBQUORVEL_EXPORT DonnerPropositionsLexicales {
    eLangue langue{};
    nbk::ChaineN chaine;

    QUORVEL_VALEUR(DonnerPropositionsLexicales);
    bool operator==(DonnerPropositionsLexicales const &) const;
};

// 14. The three options go, in order, to the engine's search for contextual
// replacements.
struct LIBQUORVEL_EXPORT DonnerPropositionsSynonymiques {
    IntervalleDocument intervalle;
    bool optionRecherche1 = false;
    bool optionRecherche2 = false;
    bool optionRecherche3 = false;

    bool operator==(DonnerPropositionsSynonymiques const &) const = default;
};

// 15.
struct LIBQUORVEL_EXPORT DonnerStylesInfobulles {
    bool operator==(DonnerStylesInfobulles const &) const = default;
};

// 16. An error detected by the client.
struct LIBQUORVEL_EXPORT Erreur {
    bool operator==(Erreur const &) const = default;
};

// 17. Forces the language of intervalle, or of the whole text without it.
struct LIBQUORVEL_EXPORT ForcerLangue {
    eLangue langue{};
    std::optional<IntervalleDocument> intervalle;

    bool operator==(ForcerLangue const &) const = default;
};

// 18. Starts the session on the document's zones; reglages are applied before
// the text. id is carried unread.
struct LIBQUORVEL_EXPORT Initialiser {
    std::vector<nbk::ChaineN> zones;
    Options options;
    DLocale locale;
    std::vector<IntervalleStylisay> styles;
    ValeursReglages reglages;
    Uuid id{};
    std::optional<IntervalleDocument> intervalleACorriger;
    std::optional<EtatInterface> etatInterface;

    QUORVEL_VALEUR(Initialiser);
    bool operator==(Initialiser const &) const;
};

// The document position at which each zone starts: the zones before it, each
// followed by two positions. Held at the 32-bit maximum.
LIBQUORVEL_EXPORT std::vector<Coord1D> DonneDebutsZones(std::vector<nbk::ChaineN> const &zones);

// 19.
struct LIBQUORVEL_EXPORT InterrompreAnalyse {
    std::optional<Uuid> idPhrase;

    bool operator==(InterrompreAnalyse const &) const = default;
};

// 20. The personal data changed; id is carried unread.
struct LIBQUORVEL_EXPORT MajDicoPerso {
    Uuid id{};
    bool premierIndicateur = false;
    bool secondIndicateur = false;
    std::optional<std::vector<nbk::ChaineN>> chaines;
    std::optional<std::vector<UniChaine>> mots;

    QUORVEL_VALEUR(MajDicoPerso);
    bool operator==(MajDicoPerso const &) const;
};

// 21.
struct LIBQUORVEL_EXPORT MajMotsIgnores {
    Uuid id{};
    ActionMotsIgnores action{};
    std::optional<RefDetectionAbsolue> detection;

    bool operator==(MajMotsIgnores const &) const = default;
};

// 22.
struct LIBQUORVEL_EXPORT PrevoirAjoutsDicoPerso {
    std::vector<AjoutDicoPersoDemanday> demandes;

    QUORVEL_VALEUR(PrevoirAjoutsDicoPerso);
    bool operator==(PrevoirAjoutsDicoPerso const &) const;
};

// 23.
struct LIBQUORVEL_EXPORT PrevoirAjoutsDicoPersoAlertes {
    std::vector<AjoutDicoPersoAlertesDemanday> demandes;

    QUORVEL_VALEUR(PrevoirAjoutsDicoPersoAlertes);
    bool operator==(PrevoirAjoutsDicoPersoAlertes const &) const;
};

// 24. One edit of the client's text; at most two sentences it invalidates, the
// other slots nil.
struct LIBQUORVEL_EXPORT RemplacerTexte {
    Diff diff;
    std::array<Uuid, 2> phrasesInvalidees{};

    QUORVEL_VALEUR(RemplacerTexte);
    bool operator==(RemplacerTexte const &) const;
};

// 25.
struct LIBQUORVEL_EXPORT SupprimerMotsIgnores {
    std::vector<UniChaine> mots;

    QUORVEL_VALEUR(SupprimerMotsIgnores);
    bool operator==(SupprimerMotsIgnores const &) const;
};

// 26. A batch of edits: the zone lengths after them, the diffs in order, the
// styled runs that replace the old ones; uuids is carried unread.
struct LIBQUORVEL_EXPORT Synchro {
    std::vector<uint32_t> longueursZones;
    std::vector<Diff> diffs;
    std::vector<IntervalleStylisay> styles;
    std::vector<Uuid> uuids;

    QUORVEL_VALEUR(Synchro);
    bool operator==(Synchro const &) const;
};

// 27.
struct LIBQUORVEL_EXPORT UnifierAvecVariante {
    Uuid idVariante{};

    bool operator==(UnifierAvecVariante const &) const = default;
};

// Ignore a detection, or stop ignoring it (retablir). Its prism comes from
// typeErreur when present, else from the filter idFiltre; with neither, nothing.
struct LIBQUORVEL_EXPORT IgnorerDetection {
    IntervalleCar intervalle;
    std::optional<correcteur::analyse::TypeErreur> typeErreur;
    std::optional<nbk::ChaineN> idFiltre;
    Uuid idPhrase{};
    bool retablir = false;

    QUORVEL_VALEUR(IgnorerDetection);
    bool operator==(IgnorerDetection const &) const;
};

} // namespace actions

// The 28 actions, by index. The order is part of the protocol.
using Action = std::variant<
    actions::AppliquerCorrection, actions::AppliquerReglages, actions::AppliquerReglagesPredefinis,
    actions::ChangerAmbiguite, actions::ChangerEtatInterface, actions::ChangerFiltreCorrection,
    actions::ChangerLanguesActives, actions::ChangerLanguesAAfficher, actions::ChangerOptionsRechercheLinguistique,
    actions::Desynchronisation, actions::DonnerAnalyseDetaillee, actions::DonnerAnalysesDetailleesAImprimer,
    actions::DonnerInfobulleComplete, actions::DonnerPropositionsLexicales, actions::DonnerPropositionsSynonymiques,
    actions::DonnerStylesInfobulles, actions::Erreur, actions::ForcerLangue, actions::Initialiser,
    actions::InterrompreAnalyse, actions::MajDicoPerso, actions::MajMotsIgnores, actions::PrevoirAjoutsDicoPerso,
    actions::PrevoirAjoutsDicoPersoAlertes, actions::RemplacerTexte, actions::SupprimerMotsIgnores,
    actions::Synchro, actions::UnifierAvecVariante>;

// The name of the action an index stands for ("Initialiser" for 18), empty
// outside 0 to 27: the names the session statistics count actions under.
LIBQUORVEL_EXPORT char const *NomAction(std::size_t index);

} // namespace correcteur::async

// The variant's members are instantiated once, in the library.
#define QUORVEL_ALTERNATIVES_ACTION \
    correcteur::async::actions::AppliquerCorrection, correcteur::async::actions::AppliquerReglages, \
    correcteur::async::actions::AppliquerReglagesPredefinis, correcteur::async::actions::ChangerAmbiguite, \
    correcteur::async::actions::ChangerEtatInterface, correcteur::async::actions::ChangerFiltreCorrection, \
    correcteur::async::actions::ChangerLanguesActives, correcteur::async::actions::ChangerLanguesAAfficher, \
    correcteur::async::actions::ChangerOptionsRechercheLinguistique, correcteur::async::actions::Desynchronisation, \
    correcteur::async::actions::DonnerAnalyseDetaillee, correcteur::async::actions::DonnerAnalysesDetailleesAImprimer, \
    correcteur::async::actions::DonnerInfobulleComplete, correcteur::async::actions::DonnerPropositionsLexicales, \
    correcteur::async::actions::DonnerPropositionsSynonymiques, correcteur::async::actions::DonnerStylesInfobulles, \
    correcteur::async::actions::Erreur, correcteur::async::actions::ForcerLangue, \
    correcteur::async::actions::Initialiser, correcteur::async::actions::InterrompreAnalyse, \
    correcteur::async::actions::MajDicoPerso, correcteur::async::actions::MajMotsIgnores, \
    correcteur::async::actions::PrevoirAjoutsDicoPerso, correcteur::async::actions::PrevoirAjoutsDicoPersoAlertes, \
    correcteur::async::actions::RemplacerTexte, correcteur::async::actions::SupprimerMotsIgnores, \
    correcteur::async::actions::Synchro, correcteur::async::actions::UnifierAvecVariante

QUORVEL_VARIANTE_EXTERNE(QUORVEL_ALTERNATIVES_ACTION);
