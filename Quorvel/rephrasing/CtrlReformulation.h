#pragma once

// The rephrasing controller of one correction: it asks the rephrasing service
// for new wordings of the sentences, keeps the answers and shows them in the
// rephrasing prisms. Built for one corrector controller and held by a shared
// pointer, which also gives it its weak self-reference (answers that come back
// after the controller went find nothing to call).
//
// It rephrases the sentences in view while a rephrasing prism is shown: the
// sentences to ask wait in a list, sorted nearest the view first, and go to
// the service while request slots are free (the service's own limit). Each
// answer comes back on a service thread, is handed to the GUI thread with a
// strong reference taken there, and becomes records, list rows and
// highlights, or a message and the retry policy. Timed routines (1.4 s after
// an edit or a re-read, 1.0 s while the analysis runs) ask again once the text
// and the view stay put; each carries a generation counter that newer ones
// make obsolete.
//
// Without a configured service, or when the user is not signed in, nothing is
// sent and the list says so at once.
//
// Threads: everything runs on the GUI thread but the service's answer, which
// touches only its unit's copies taken at launch, the slot counter (under its
// mutex) and the stop flag (under the diff mutex).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "Quorvel/rephrasing/CorrecteurPourReformulation.h"
#include "Quorvel/rephrasing/IntervalleQuiSeMetsAJour.h"
#include "libparlance/results/IterateursTexte.h"

#include "libcorekit/strings/UniChaine.h"

namespace nbk {
class FileOperations;
}
class DErreur;
class IntervalleANePasReformuler;
class IServiceReformulation;

class Affichage;
class CtrlCorrecteur;
class ElementLDD;
class ElementReformulation;
class ElementReformulationDifference;
class ElementReformulationPhraseOriginale;
class Filtre;
class InterfaceReformulation;
class Reformulation;

class CtrlReformulation : public std::enable_shared_from_this<CtrlReformulation> {
public:
    using Jeton = correcteur::incremental::IterateurJetonsTexte;

    // What the controller knows of the rephrasing of a run of tokens.
    enum class EtatIntervalle { Aucun, Reformulay, Echouay, Vide };

    // Where the controller reaches the corrector, the service, the queues and
    // the time; the product's defaults for what is left empty.
    struct Environnement {
        // Without one, the controller asks nothing (a corrector that only
        // queries it).
        CorrecteurPourReformulation *correcteur = nullptr;
        // ServiceReformulation when empty.
        std::shared_ptr<IServiceReformulation> service;
        // nbk::FileOperations::Principale and GlobaleDeDefaut when null.
        nbk::FileOperations *principale = nullptr;
        nbk::FileOperations *globale = nullptr;
        // ServiceReformulation::EstConfigure when empty.
        std::function<bool()> estConfigure;
        // The current time; std::time when empty.
        std::function<std::time_t()> horloge;
        // The parallel-request setting; ReglagesQuorvel's when empty.
        std::function<int()> lisNbRequetes;
        std::function<void(int)> ecrisNbRequetes;
    };

    // What the list tells instead of rows, when requests cannot be sent.
    enum class EtatService { Pret, SansService, NonConnecte };

    // The colours of the rephrasing highlights, 0 to 5.
    static constexpr uint8_t kCouleurs[6][3] = {{0, 0, 0},       {241, 247, 254}, {188, 217, 248},
                                                {248, 218, 187}, {250, 234, 219}, {217, 234, 250}};
    // The most requests in flight at once, whatever the setting or the
    // service says.
    static constexpr int kNbRequetesMax = 20;
    // The longest text sent for one unit.
    static constexpr int kLongueurMaxRequete = 1000;

    // Made through Cree, so that the weak self-reference is set.
    static std::shared_ptr<CtrlReformulation> Cree(CtrlCorrecteur &ctrl);
    static std::shared_ptr<CtrlReformulation> Cree(CtrlCorrecteur &ctrl, Environnement environnement);
    CtrlReformulation(CtrlReformulation const &) = delete;
    CtrlReformulation &operator=(CtrlReformulation const &) = delete;
    virtual ~CtrlReformulation();

    CtrlCorrecteur &DonneCtrlCorrecteur() const { return ctrlCorrecteur; }
    std::weak_ptr<CtrlReformulation> DonneSoiMeme() { return weak_from_this(); }

    // Rephrasing is offered: set from the preferences, again whenever the
    // rephrasing settings change.
    bool EstActive() const { return active; }
    void MetsActive(bool oui) { active = oui; }

    // The state of the run of tokens (the margin's marks): rephrased, failed
    // or with nothing to propose, from what covers its sentence in the
    // current rephrasing prism; Aucun for a sentence not analysed, not shown
    // or only asked.
    virtual EtatIntervalle DonneEtatIntervalle(std::pair<Jeton, Jeton> const &intervalle) const;
    // The same for a stretch of the window's text.
    EtatIntervalle DonneEtatIntervallePos(IntervallePos intervalle) const;

    // The rephrase command applies to the detections-list row: a detection of
    // a kind the touch-up, moderation or inclusive writing rephrase, in a
    // sentence of 15 characters or more whose detection ends within 1000
    // characters of its start; never while interrupted, nor for a rephrasing
    // row.
    bool PeutReformulerElement(ElementLDD const *element) const;

    // The window ranges of its rephrased passages, which stepping visits in
    // the rephrasing prism; none until rephrasings are asked.
    virtual std::vector<std::pair<int32_t, int32_t>> DonneIntervalles() const;

    // What the corrector tells it of the text; nothing is done with it until
    // the rephrasings are kept here. An edit typed in the window reached the
    // document over the window's [debut, fin); the window's selection moved;
    // a sentence display is about to be destroyed.
    virtual void NoteModificationFenetre(int debut, int fin, UniChaine const &texte);
    // The window's selection moved: the applicability of every record is
    // checked again (TraiteChangementSelection).
    virtual void SuitSelectionFenetre(int debut, int fin);
    virtual void OublieAffichage(Affichage const *affichage);

    // The rephrasing proposals shown over the text close (a click elsewhere,
    // another row chosen, the bubble closed by the user).
    virtual void FermePropositions() {}

    // The correction ends: running requests are cancelled (their answers are
    // dropped), and the caller waits for them at most msMax milliseconds;
    // true when none is left running.
    virtual void ArreteTravail();
    virtual bool AttendsFinTravail(int msMax);

    // ---- Requests and their answers ----
    // Called once on the GUI thread when a request ends, with the request
    // (its rows now hold the answer or its error), or null when it came to
    // nothing. The caller may be gone by then: the callback checks.
    using RappelReformulation = std::function<void(std::shared_ptr<ElementReformulation>)>;
    // The immediate answer of a request: the request made, and the message
    // to show when none could be made.
    // rows: when the sentence was known already, its sentence row and the
    // difference row over the range (either may be null).
    struct DemandeFaite {
        std::shared_ptr<ElementReformulation> requete;
        std::optional<UniChaine> message;
        std::pair<ElementReformulationPhraseOriginale *, ElementReformulationDifference *> lignes{nullptr, nullptr};
    };

    // The rephrasing lists of the correction; null until the correction zone
    // gave its view, and every display step is skipped until then.
    virtual InterfaceReformulation *DonneInterface() const { return vue; }
    virtual void MetsInterface(InterfaceReformulation *nouvelle) { vue = nouvelle; }
    // Requests can be sent: the service is reachable and the controller is
    // not suspended.
    virtual bool EstPretPourRequetes() const;
    // A request of that kind (mode 2 from the rephrasing prisms, 3 from the
    // others) over [debut, fin) of the window's text, (-1, -1) for the
    // corrector's interval, for the prism (none: the current one). Without a
    // service nothing is asked and the callback never runs.
    virtual DemandeFaite DemandeReformulationIntervalle(int type, int mode, RappelReformulation rappel, int debut,
                                                        int fin, Filtre const *prisme);
    // The sentence's record is asked again; the answer is the request.
    virtual std::shared_ptr<ElementReformulation> RelanceReformulationElement(std::shared_ptr<Reformulation> const &record,
                                                                              RappelReformulation rappel);
    // The same under the other names. On demand: origin 2 from a rephrasing
    // prism, 3 from the others (its row shows at once); a range starting at
    // -1 stands for the window's selection; no prism: the current
    // rephrasing prism. A range that is not one sentence gets the message
    // "Aucune reformulation disponible pour cette sélection" and is not
    // sent; a stored quota error answers an origin-3 request without the
    // service; without a service or sign-in only the message comes back.
    DemandeFaite ReformuleSurDemande(int type, int origine, RappelReformulation rappel, IntervallePos intervalle,
                                     Filtre const *prisme);
    DemandeFaite CreeElementSurDemande(int type, int origine, RappelReformulation rappel, IntervallePos intervalle,
                                       Filtre const *prisme);
    // The request on its way for the record, else a new one queued and
    // launched (even while the automatic requests are stopped).
    std::shared_ptr<ElementReformulation> DonneElementPourReformulation(std::shared_ptr<Reformulation> const &record,
                                                                        RappelReformulation rappel);
    // The sentences an on-demand range stands in (a caret: the one around
    // it).
    std::vector<IntervallePos> DonnePhrasesDemande(IntervallePos intervalle) const;
    // The record leaves its row and the controller's lists (a sentence asked
    // again for another kind drops what it had).
    virtual void AbandonneReformulation(std::shared_ptr<Reformulation> const &record);

    // ---- The list and the proposals ----
    virtual void MontreElementDansListe(ElementLDD *element, bool deploie)
    {
        (void)element;
        (void)deploie;
    }
    // The sentence row takes the proposal of that index (wrapping round);
    // true when its current proposal changed.
    virtual bool ChoisisProposition(ElementReformulationPhraseOriginale *phrase, int index);
    // The list is drawn again (its rows rebuilt from the records when
    // reconstruire).
    virtual void RafraichisListe(bool reconstruire, bool garderSelection);
    // The loading line of the list: the rephrasings of the next sentences
    // are asked; an interrupted loading is taken up again.
    virtual void ChargeReformulationsSuivantes() { ReformuleSuite(); }
    virtual void ReprendsChargementInterrompu() { Reprends(); }
    // The record's current proposal (only its difference of that rank when
    // given) is written into the document and the window (appliquer), or the
    // original text is put back; false when it no longer applies or a write
    // fails, the text then unchanged.
    virtual bool AppliqueReformulation(std::shared_ptr<Reformulation> const &record, std::optional<uint64_t> difference,
                                       bool appliquer);
    // The difference of that rank of the record's current proposal is
    // ignored (a whole-proposal apply leaves it) or no longer; false when it
    // is applied, already in that state, or the record no longer holds.
    virtual bool IgnoreDifference(std::shared_ptr<Reformulation> const &record, uint64_t difference, bool ignorer);
    // The records kept for the sentences that meet [debut, fin) of the
    // window's text, running or not, in no particular order.
    virtual std::vector<std::shared_ptr<Reformulation>> DonneResultatsIntervalle(int debut, int fin) const;
    // The differences of the row are shown again (force: even unchanged).
    virtual void MontreDifferences(ElementLDD *ligne, bool force);
    // The text view finished scrolling onto [debut, fin).
    virtual void PriseNouvellePlageVisible(int debut, int fin) { PlageVisibleAChange(IntervallePos(debut, fin)); }

    // ---- Whether proposals can be written ----
    // The sentence displays a replacement of [debut, fin) touches are marked
    // modified, so that they are read again: the list, in text order, walked
    // back from its last display; the displays starting after the range's
    // last character (its position for an empty range) are passed over, those
    // starting after its start are marked, and the first one that does not
    // start after it is marked too when it starts by the range's end.
    static void MarqueAffichagesModifies(std::vector<Affichage *> const &affichages, int debut, int fin);
    void MarqueAffichagesModifies(int debut, int fin);

    // The range [debut, fin) of the window's text as the document can take
    // it; not valid without a corrector.
    IntervalleRemplacable DonneIntervalleRemplacable(int debut, int fin) const;
    // The test of a difference's range that the records' applicability uses;
    // it answers false once the controller is gone.
    std::function<bool(IntervallePos)> DonneValidateurEstRemplacable() const;
    // The record's current proposal checked again with that test; true when
    // a difference became applicable or stopped being so in the current prism.
    bool VerifieApplicabilite(std::shared_ptr<Reformulation> const &record,
                              std::function<bool(IntervallePos)> const &validateur);
    // Every record checked again; the rows whose applicability changed are
    // drawn again.
    void VerifieApplicabiliteResultats();
    void TraiteChangementSelection() { VerifieApplicabiliteResultats(); }

    // ---- The life cycle, as the corrector drives it ----
    // The corrector's prism changed (the selection is the window's).
    void ChangePrisme(Filtre const *ancien, Filtre const *nouveau, IntervallePos selection);
    void PlageVisibleAChange(IntervallePos plage);
    // Escape: nothing more is queued or sent; requests in flight still
    // answer.
    void Interromps();
    void Reprends();
    // Five more sentences after the last row of the list.
    void ReformuleSuite();
    // Around a re-read of the whole text.
    void PrepareRelecture();
    void Reinitialise();
    void OubliePhrasesSuivies() { phrasesSuivies = false; }
    // Other names of the corrector's calls.
    void TraiteModificationTexte(int debut, int fin, UniChaine const &texte) { NoteModificationFenetre(debut, fin, texte); }
    void Arrete() { ArreteTravail(); }

    bool EstPrismeReformulation() const;
    // The current prism when it rephrases, else the rephrasing prism that
    // serves it.
    Filtre const *DonneFiltreReformulationCourant() const;
    bool ReformulationAccessible() const;
    EtatService DonneEtatService() const;
    // The message row's text and tooltip for that state; empty for Pret.
    static UniChaine DonneTexteEtatService(EtatService etat);
    static UniChaine DonneInfobulleEtatService(EtatService etat);

    // ---- Requests ----
    void AjouteIntervallesAListeDAttente(std::vector<IntervallePos> const &intervalles);
    void AjouteALaListeDAttente(std::shared_ptr<ElementReformulation> const &unite, bool lance);
    void LanceRequetesEnAttente();
    bool PrendsRequeteParallele();
    void LibereRequeteParallele();
    // The intervals still to ask in the range, nearest the range's start
    // first; limite: at most that many (sentences for the prisms without
    // detections); sansVerification: sentences already asked count too.
    std::vector<IntervallePos> DonneIntervallesAReformuler(IntervallePos plage, Filtre const *prisme,
                                                           std::optional<std::size_t> limite, bool sansVerification);
    std::vector<IntervallePos> DonneIntervallesAReformulerSansDetection(IntervallePos plage, Filtre const *prisme,
                                                                        std::optional<std::size_t> limite,
                                                                        bool sansVerification);
    UniChaine DonneContexte(std::shared_ptr<ElementReformulation> const &unite) const;
    static UniChaine PrepareTexteRequete(UniChaine const &texte);
    std::vector<std::shared_ptr<ElementReformulation>> DonneElementsEnAttente(bool seulementEnvoyes) const;
    std::shared_ptr<ElementReformulation> TrouveElementEnAttente(IntervallePos intervalle, Filtre const *prisme,
                                                                 bool seulementEnvoyes) const;
    std::shared_ptr<IntervalleQuiSeMetsAJour> TrouveIntervalle(IntervallePos intervalle, Filtre const *prisme,
                                                               bool sansIntervallesExclus) const;

    // ---- Detections ----
    // The roots searched for a prism or a kind, and the test of a detection.
    struct FiltreRacineEtValidateur {
        std::vector<Filtre const *> racines;
        std::function<bool(ElementLDD const *)> validateur;
    };
    static FiltreRacineEtValidateur DonneFiltreRacineEtValidateur(Filtre const *prisme, int type);
    void CollecteDetections(FiltreRacineEtValidateur const &r, std::vector<ElementLDD *> &sortie,
                            ElementLDD *depart, IntervallePos plage, std::size_t maximum) const;
    // The sentences holding the prism's detections, in text order.
    std::vector<IntervallePos> DonneAffichagesAvecDetections(Filtre const *prisme, std::size_t maximum) const;
    // The unit's detections relative to its start, and whether one is a
    // passive voice or an impersonal construction.
    std::pair<std::vector<IntervallePos>, bool> DonneDetectionsRequete(std::shared_ptr<ElementReformulation> const &unite) const;

    // ---- The visible range ----
    void ReformuleIntervalleVisibleAvecDelai();
    void LanceRoutineAnalyseEnCours();
    void RelanceReformulationVisible();
    bool ResteIntervalles(IntervallePos plage);
    bool ReformuleIntervalle(IntervallePos plage, std::size_t n, bool etend);
    int CompteAffichagesIntervalles(std::vector<IntervallePos> const &intervalles) const;
    void PurgeListeDAttente();
    void ActualiseEtat();
    bool ResteAReformuler() const;

    // ---- Errors ----
    // The local moment the service accepts again, from an error's "ttl".
    std::optional<std::tm> DonneHeureDisponibilite(DErreur const &erreur) const;
    // The message and explication of an error; the explication may be empty.
    std::pair<UniChaine, UniChaine> DonneTextesErreur(DErreur const &erreur) const;
    void LibereIntervallesANePasReformuler();

    // ---- Highlights ----
    std::vector<SurlignementReformulation> DonneSurlignements(ElementReformulationPhraseOriginale *ligne,
                                                             ElementLDD *difference, uint8_t const (&couleur)[3]) const;
    void SurligneElement(ElementReformulationPhraseOriginale *ligne, ElementLDD *difference, uint8_t const (&couleur)[3]);
    void SurligneTout();
    // The row under the pointer is drawn as hovered (the sentence's own
    // background); force: even when it already is. Null forgets the hovered
    // row. The current row keeps its colour.
    void SurvoleElement(ElementLDD *ligne, bool force);
    void OublieElementSurvole();
    // The current row (its sentence, or one of its differences) is drawn in
    // the current colour; force: even when it already is current.
    void SelectionneElement(ElementLDD *ligne, bool force);
    // redessine: its sentence is drawn again in the normal colour.
    void OublieElementCourant(bool redessine);
    ElementLDD *DonneElementSurvole() const { return elementSurvole; }
    ElementLDD *DonneElementCourant() const { return elementCourant; }
    // The shorten prism's summary under the list: the words and characters
    // the text would have with every chosen proposal, and the share of
    // characters saved; hidden in the other prisms and without rows.
    void ActualiseResumeRaccourcir();
    static UniChaine DonneTextePotentiel(uint64_t mots, uint64_t caracteres, int64_t ecart);
    // The label of the rephrasing mode of a row.
    static UniChaine DonneNomMode(ElementLDD const *ligne);

    // ---- What the tests and the corrector read ----
    int DonneNbRequetesDisponibles() const;
    int DonneNbRequetesParallelesMax() const;
    std::vector<std::shared_ptr<ElementReformulation>> const &DonneListeDAttente() const { return listeDAttente; }
    std::vector<std::shared_ptr<ElementReformulation>> const &DonneRequetesEnCours() const { return requetesEnCours; }
    std::vector<std::shared_ptr<Reformulation>> const &DonneResultats() const { return resultats; }
    std::vector<std::shared_ptr<IntervalleANePasReformuler>> const &DonneIntervallesExclus() const
    {
        return intervallesANePasReformuler;
    }
    bool EstInterrompue() const { return interrompue; }
    bool EstActiveRequetes() const { return activeRequetes; }
    int DonneNbEchecsConsecutifs() const { return nbEchecsConsecutifs; }
    int DonneGenerationPlageVisible() const { return generationPlageVisible; }

protected:
    explicit CtrlReformulation(CtrlCorrecteur &ctrl);
    CtrlReformulation(CtrlCorrecteur &ctrl, Environnement environnement);

private:
    struct Reponse;
    // The whole proposal spot by spot, in text order, when its sentence
    // cannot be replaced at once; false at the first refusal or when no spot
    // could be written.
    bool AppliqueDifferencesUneAUne(std::shared_ptr<Reformulation> const &record, bool appliquer);
    void LanceRequete(std::shared_ptr<ElementReformulation> const &unite);
    // The answer's first stage, on the service's thread.
    static void RecoisReponse(std::weak_ptr<CtrlReformulation> const &soi, std::shared_ptr<ElementReformulation> const &unite,
                              std::optional<std::vector<std::pair<nbk::ChaineN, double>>> propositions,
                              std::optional<int> nbParalleles, std::optional<DErreur> erreur);
    void TraiteResultats(std::shared_ptr<ElementReformulation> const &unite,
                         std::optional<std::vector<std::pair<nbk::ChaineN, double>>> const &propositions,
                         std::optional<int> nbParalleles, std::optional<DErreur> const &erreur);
    // False when the request was sent again (its slot stays taken).
    bool TraiteErreurRequete(std::shared_ptr<ElementReformulation> const &unite,
                             std::shared_ptr<Reformulation> const &record, DErreur const &erreur);
    std::shared_ptr<IntervalleANePasReformuler> CreeIntervalleANePasReformuler(std::shared_ptr<ElementReformulation> const &unite,
                                                                              bool apresErreur);
    // Requests cannot be sent: the list says why, nothing waits.
    void MontreEtatService(EtatService etat);
    void RetireResultatsSansProposition();
    void LanceBlocApres(double secondes, std::function<void(CtrlReformulation &)> bloc);
    void LanceSurPrincipale(std::function<void(CtrlReformulation &)> bloc);
    UniChaine Traduis(char const *texte) const;
    int LisNbRequetes() const;

    CtrlCorrecteur &ctrlCorrecteur;
    InterfaceReformulation *vue = nullptr;
    bool active = false;

    Environnement env;
    bool rafraichissementApresAnalyse = false;
    bool interrompue = false;
    bool relectureEnCours = false;
    bool phrasesSuivies = true;
    bool applicationEnCours = false;
    ElementLDD *elementCourant = nullptr;
    ElementLDD *elementSurvole = nullptr;
    int nbRequetesParallelesMax = 1;
    int nbRequetesDisponibles = 1;
    int generationPlageVisible = 0;
    int generationRoutineAnalyse = 0;
    std::vector<std::shared_ptr<ElementReformulation>> listeDAttente;
    std::vector<std::shared_ptr<ElementReformulation>> requetesEnCours;
    std::vector<std::shared_ptr<IntervalleANePasReformuler>> intervallesANePasReformuler;
    std::vector<std::shared_ptr<Reformulation>> resultats;
    bool calculDiffEnCours = false;
    std::atomic<bool> arretDemande{false};
    mutable std::mutex mutexCalculDiff;
    mutable std::mutex mutexRequetes;
    std::condition_variable finCalculDiff;
    // Requests may be launched; false after an error that stops rephrasing.
    bool activeRequetes = true;
    int nbEchecsConsecutifs = 0;
    std::shared_ptr<DErreur> erreurQuota;
    // Set by an answer that says no service is configured, or that the user is
    // not signed in; cleared when the prism changes or the user resumes.
    EtatService etatRecu = EtatService::Pret;
    // Answers owed: for the corrector's bounded wait at close.
    std::shared_ptr<std::atomic<int>> reponsesDues = std::make_shared<std::atomic<int>>(0);
};
