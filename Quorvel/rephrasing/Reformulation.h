#pragma once

// The rephrasing service's proposals over one block of the corrector's text,
// as the rephrasing list and the correction bubble show them:
//
//   Reformulation        the record of one block: its original text, its
//                        interval in the window's text, its proposals;
//   GroupeDeDifferences  one proposal: the rephrased text of the block, its
//                        differences and four renderings of the change as
//                        tooltip markup;
//   DifferenceReformulation  one spot where the proposal differs.
//
// The proposals' builder (Quorvel/rephrasing/ReformulationsInfobulle.h) makes
// them from the engine's differences; the rephrasing controller owns them
// through shared pointers. GUI thread only.
//
// Other names of the same members, as the builder's description gives them:
// GroupeDeDifferences: the plain texts and the markups of vues (texteOriginal,
// infobulleOriginal, textePropose, infobullePropose, infobulleDiffOriginal,
// infobulleDiffPropose), texteDocument (phraseOriginaleAttribuee),
// texteStatistique (suffixeStatistique), estAppliquee (its 32-bit value).
// DifferenceReformulation (DifferenceDeGroupe): texteCourant (texteOriginal),
// texteAlternatif (texteReformule), texteOriginalAttribue (texteDocument),
// index (numero), position (debutDansTexte), positionOriginale
// (debutDansOriginal), positionProposee (debutDansReformulation), and its four
// flags in order appliquee, ignoree, nonConvertible, remplacable.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>
#include <tuple>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Quorvel/rephrasing/IntervalleQuiSeMetsAJour.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

enum eTypeReformulation : int32_t;
class ElementReformulation;

// One spot of a proposal. A new difference is not applicable until the
// controller has checked it (nonConvertible set, remplacable clear).
struct DifferenceReformulation {
    // What the document holds at the spot now (the original segment until the
    // difference is applied) and the other text of the spot.
    UniChaine texteCourant;
    UniChaine texteAlternatif;
    // The original segment from the document's text zone with its attributes;
    // the null string when the zone gives none.
    nbk::ChaineN texteOriginalAttribue;
    uint64_t index = 0;
    // In the window's text; below 0 means none.
    int32_t position = 0;
    // In the block's original text and in the rephrased text.
    int32_t positionOriginale = 0;
    int32_t positionProposee = 0;
    bool appliquee = false;
    bool ignoree = false;
    bool nonConvertible = true;
    bool remplacable = false;

    // The proposed segment takes the place of the current one, or back; the
    // user's ignoring ends with it.
    void Bascule();
    // (original segment, proposed segment), whatever the state.
    std::pair<UniChaine, UniChaine> DonneTextes() const;
    bool EstApplicable() const { return !nonConvertible && remplacable; }
    bool EstActive() const { return EstApplicable() && !ignoree; }
    // As the list shows it: 3 ignored, 2 not applicable, 1 applied, 0 not.
    int DonneEtat() const;
};

// One proposal for a block, always held by a shared pointer.
struct GroupeDeDifferences {
    // The plain text and the tooltip markup of one rendering.
    using Vue = std::pair<UniChaine, UniChaine>;

    // The four renderings of the change, each as (plain text, tooltip XML):
    // 0 the original text with the changed original segments marked as added;
    // 1 the rephrased text with its new segments marked as added;
    // 2 the original text, each change as the removed old segment then the
    //   added new one; 3 the same over the rephrased text.
    Vue const &DonneVue(int n) const { return vues.at(static_cast<std::size_t>(n)); }
    UniChaine const &TexteOriginal() const { return vues[0].first; }
    UniChaine const &TextePropose() const { return vues[1].first; }

    std::array<Vue, 4> vues;
    // The block's original text from the document's zone, with its
    // attributes; absent when the block does not lie in one zone.
    std::optional<nbk::ChaineN> texteDocument;
    std::vector<DifferenceReformulation> differences;
    // The document holds the rephrased version (0 or 1).
    int32_t estAppliquee = 0;
    uint64_t nbAppliquees = 0;
    int64_t gainMots = 0;
    int64_t gainCaracteres = 0;
    int64_t gainCaracteresTotal = 0;
    // The statistics element that ends each rendering; empty except for
    // shortening requests.
    UniChaine texteStatistique;

    // The difference of that rank; a shared empty one out of range.
    DifferenceReformulation const &DonneDifference(uint64_t i) const;
    // One difference applied or reverted (the text edit is the caller's).
    void BasculeDifference(uint64_t i);
    void MetsIgnoree(uint64_t i, bool oui);
    // nbAppliquees counted again; estAppliquee follows when every active
    // difference is applied, or none.
    void RecompteAppliquees();
    // The text that replaces the whole block when the proposal is switched at
    // once: the original when applied, else the proposal with the original
    // segment kept at each ignored difference.
    UniChaine DonneTexteABasculer() const;
    // After the whole block was replaced at debutBloc: the differences take
    // their positions in the new text and their new state.
    void BasculeTout(int32_t debutBloc);
    // The first difference whose current text covers [debut, fin].
    std::optional<uint64_t> TrouveDifference(int32_t debut, int32_t fin) const;
    // Whether each proposed segment can be written as is (estConvertible,
    // the document's format filters) and its spot replaced (validateur).
    // Without a converter (no text agent) nothing is checked: false.
    // Answers whether some difference's applicability changed.
    using Convertisseur = std::function<bool(UniChaine const &segment)>;
    using Validateur = std::function<bool(IntervallePos)>;
    bool VerifieApplicabilite(Convertisseur const &estConvertible, Validateur validateur);
    // The bubble of one difference: the text with that difference marked as
    // added, the others greyed; avecSuppressions shows the old segment as
    // deleted before the new one. Empty out of range.
    UniChaine DonneInfobulle(uint64_t indexCourant, bool avecSuppressions) const;
};

// Words of a text, as the shorten mode counts them: a number with its group
// separators and decimals is one word («3 000,50»), a letter run with an
// English possessive is one («John's»), an elided article is its own
// («l'homme» is two).
int CompteMots(std::u16string_view texte);
int CompteMots(nbk::ChaineN const &texte);
// Words and characters.
std::pair<int, int> CompteMotsEtCaracteres(UniChaine const &texte);

// The record of one block's proposals.
class Reformulation : public virtual IntervalleQuiSeMetsAJour {
public:
    // Empty: no text, no proposal, no sentence display, no prism, kind and
    // origin 0, shown and valid, no message.
    Reformulation();
    // The record of a unit: its interval, text, prism, kind and origin.
    explicit Reformulation(std::shared_ptr<ElementReformulation> const &unite);
    ~Reformulation() override;

    // ---- The interval side ----
    // The edit that writes one of its proposals (applicationEnCours) does
    // not invalidate it; the current proposal's differences past the edit's
    // start move with it. sansInvalider is not read, and an emptied record
    // stays valid (its differences still say what to put back).
    bool MetsAJour(int decalage, IntervallePos modification, bool sansInvalider) override;
    UniChaine DonneTexte() const override { return texteDeReference; }
    Filtre const *DonneFiltre() const override { return prisme; }
    IntervallePos const &DonneIntervalle() const override { return intervalle; }
    IntervallePos &DonneIntervalle() override { return intervalle; }
    Affichage *DonneAffichage() const override { return affichage; }
    bool EstAffichable() const override { return affichable; }
    bool EstValide() const override { return valide.load(std::memory_order_acquire); }
    // The current proposal's differences that have a position move with the
    // interval's start.
    void MetsIntervalle(IntervallePos nouveau) override;
    void Invalide() override { valide.store(false, std::memory_order_release); }
    void MetsTexte(UniChaine texte) override { texteDeReference = std::move(texte); }
    void MetsAffichage(Affichage *nouvel) override { affichage = nouvel; }
    virtual void MetsAffichable(bool oui) { affichable = oui; }

    // ---- The proposals ----
    // The proposal at indexCourant; null when the index is out of range.
    std::shared_ptr<GroupeDeDifferences> DonnePropositionCourante() const;
    // Copies of the current proposal's differences; empty without one.
    std::vector<DifferenceReformulation> DonneDifferencesCourantes() const;
    // The proposal of that rank becomes the current one, its positions
    // rebased on the current one's; refused (false) out of range or while
    // the current proposal has an applied difference.
    bool ChoisisProposition(uint64_t i);
    // The current proposal has a difference that cannot be applied.
    bool ADifferencesNonApplicables() const;
    // The shorten mode's gains of the current proposal: words, characters of
    // the differences still to apply, characters of all.
    void CalculeStatistiques();
    std::tuple<int64_t, int64_t, int64_t> DonneStatistiques() const;
    // Another record's proposals, shared (the current rank kept).
    void PrendsPropositions(std::shared_ptr<Reformulation> const &autre);

    // The block's original text (the part of the request's text it covers).
    UniChaine texte;
    std::vector<std::shared_ptr<GroupeDeDifferences>> propositions;
    uint64_t indexCourant = 0;
    // Copied from the request.
    Filtre const *prisme = nullptr;
    eTypeReformulation type;
    int origine = 0;
    // Shown instead of the proposals (an error, or no proposal).
    std::optional<UniChaine> message;
    // Set while one of its proposals is written into the text.
    bool applicationEnCours = false;

private:
    IntervallePos intervalle;
    UniChaine texteDeReference;
    Affichage *affichage = nullptr;
    bool affichable = true;
    std::atomic<bool> valide{true};
};
