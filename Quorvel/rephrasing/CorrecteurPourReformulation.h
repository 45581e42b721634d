#pragma once

// What the rephrasing controller asks of the corrector it works for. The
// corrector's folder lies above this one, so the controller reaches it only
// through this interface, which the corrector implements (and the controller's
// tests implement over a text of their own).
//
// GUI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Quorvel/rephrasing/IntervalleQuiSeMetsAJour.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

class Affichage;
class ElementLDD;
class ElementReformulation;
class Filtre;
class Reformulation;

// One highlight of the text view: a sentence's background or one of its
// differences, with the list row it stands for.
struct SurlignementReformulation {
    int32_t debut = 0;
    int32_t fin = 0;
    bool souligne = false;
    uint8_t fond[3] = {0, 0, 0};
    ElementLDD *element = nullptr;
    uint8_t second[3] = {0, 0, 0};
    bool avecSecond = false;
};

// Whether a range of the window's text can be replaced in the document, with
// the range as the window and as the text agent address it; every field zero
// or null when it cannot.
struct IntervalleRemplacable {
    bool valide = false;
    int debut = 0;
    int fin = 0;
    int debutTexteur = 0;
    int finTexteur = 0;
    Affichage *affichageDebut = nullptr;
    Affichage *affichageFin = nullptr;
};

class CorrecteurPourReformulation {
public:
    virtual ~CorrecteurPourReformulation() = default;

    // The corrector's current prism.
    virtual Filtre const *DonnePrismeCourant() const = 0;
    // The rephrasing prism that serves an ordinary prism.
    virtual Filtre const *DonnePrismeReformulationCorrespondant(Filtre const *prisme) const = 0;
    // The corrector still offers rephrasing (a single document, not disabled
    // by the linguistic settings).
    virtual bool ReformulationEstActive() const = 0;
    // Rephrasing is allowed by the linguistic settings.
    virtual bool ReformulationAccessible() const = 0;

    // The sentences whose interval meets [debut, fin] (ends included), in text
    // order: from the sentence's start to the end of its last word.
    virtual std::vector<IntervallePos> DonnePhrases(int debut, int fin) const = 0;
    // The first and last text positions the view shows.
    virtual IntervallePos DonnePlageVisible() const = 0;
    virtual int DonneLongueurTexte() const = 0;
    // The window's selection, start then end; the caret twice without one.
    virtual std::pair<int, int> DonneSelection() const { return {0, 0}; }
    virtual UniChaine DonneExtraitTexte(int debut, int fin) const = 0;
    // Some sentence meeting the range (the whole text when null) is not
    // analysed yet.
    virtual bool ResteAAnalyser(IntervallePos const *plage) const = 0;
    // The sentence display holding the position; null when none.
    virtual Affichage *DonneAffichagePourPosition(int position) const = 0;
    // Every sentence display, in text order; none when it cannot list them.
    virtual std::vector<Affichage *> DonneAffichages() const { return {}; }
    // The prism's node of the detections list; null when it has none.
    virtual ElementLDD *DonneElementPrisme(Filtre const *prisme) const = 0;

    // The records of an answer, placed in the text, their differences checked
    // for applicability: empty when the sentence changed meanwhile or the
    // engine cannot align a proposal.
    virtual std::vector<std::shared_ptr<Reformulation>>
    DonneReformulationsDeReponse(std::shared_ptr<ElementReformulation> const &unite,
                                 std::vector<std::pair<nbk::ChaineN, double>> const &propositions) = 0;

    // Draws the highlights: after clearing every rephrasing highlight when
    // toutEffacer, else in place of those over the stretch they cover (one
    // sentence's records at a time).
    virtual void MetsSurlignements(std::vector<SurlignementReformulation> const &surlignements, bool toutEffacer) = 0;
    virtual void ReporteModificationEnAttente() = 0;
    // The sentences over the stretch are given again to the engine's
    // groupings of rephrased, failed and empty sentences (the margin's marks),
    // whose state for them changed; nothing by default.
    virtual void RevoitEtatPhrases(IntervallePos intervalle) { (void)intervalle; }
    virtual void ActualiseStatistiques() = 0;
    virtual void TermineMiseAJourGroupee() = 0;
    // A warning over the correction window; with reessayer, the buttons
    // "Réessayer" and "Annuler", and the answer (true for "Réessayer") goes to
    // the callback, later, on the GUI thread.
    virtual void MontreAlerte(UniChaine const &message, UniChaine const &explication, bool reessayer,
                              std::function<void(bool)> reponse) = 0;

    // How a write of rephrased text ended.
    enum class Ecriture { kEcrite, kRefusee, kDivergente };
    // [debut, fin) of the window's text becomes texte, first in the document
    // (with origine, the attributed original, when putting an original back),
    // then in the window, then the sentences are read again. kRefusee: the
    // document refused the range and nothing changed; kDivergente: the
    // document took it but the window did not, and the window was made to show
    // the document again. A corrector without a document refuses.
    // The words of the stretch the service must leave as they are, relative to
    // its start, in text order: those of the personal dictionaries, then
    // those the engine does not know (names, coined words). None without an
    // analysis.
    // The words and characters of the whole text (the statistics' counts).
    virtual std::pair<uint64_t, uint64_t> DonneNbMotsEtCaracteres() const { return {0, 0}; }
    struct MotsAGarder {
        std::vector<IntervallePos> perso;
        std::vector<IntervallePos> inconnus;
    };
    virtual MotsAGarder DonneMotsAGarder(IntervallePos intervalle) const
    {
        (void)intervalle;
        return {};
    }
    // [debut, fin) of the window's text lies in the sentences of one text zone
    // and the document lets it be replaced (no hidden markup, not read-only).
    // Without a document: any range of the window's text.
    virtual IntervalleRemplacable DonneIntervalleRemplacable(int debut, int fin) const
    {
        IntervalleRemplacable r;
        if (debut < 0 || fin < debut || fin > DonneLongueurTexte())
            return r;
        r.valide = true;
        r.debut = r.debutTexteur = debut;
        r.fin = r.finTexteur = fin;
        return r;
    }
    virtual Ecriture EcrisTexteReformule(int debut, int fin, UniChaine const &texte,
                                         std::optional<nbk::ChaineN> const &origine)
    {
        (void)debut;
        (void)fin;
        (void)texte;
        (void)origine;
        return Ecriture::kRefusee;
    }
};
