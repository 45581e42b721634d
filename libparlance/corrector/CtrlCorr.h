#pragma once

// The corrector controller as the programs hold it, and the callback interface
// its owner implements. One controller corrects one document: it takes the text,
// cuts it into sentences, has worker threads analyse them, keeps the incremental
// text container and answers queries on languages, sentences, ignored detections
// and the document's correction state. The engine's one controller is made by
// CreeInstance; the owner deletes it.
//
// Threads: the owner calls the controller from its own thread, except
// EffectueTache and FinTache, which the worker threads call, and the running-flag
// and statistics-flag operations, which are atomic.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "libparlance/ExportParlance.h"
#include "libparlance/types/OptionsCalculsIncrementaux.h"
#include "libparlance/engine/ErreurChargement.h"
#include "libparlance/models/ControleurMotsPrisme.h"
#include "libparlance/types/IdPrisme.h"
#include "libparlance/results/ControleurResAnalyse.h"
#include "libparlance/types/IdMot.h"

class AnalyseurML;
class BornePrisme;
class ClientCorr;
class ContextePerso;
class DetectPrisme;
class Filtre;
class InterfaceRovavoImpl;
class InterfaceRovavo_MotResultat;
class JeuDeVariantes;
class MotPourPrismeMots;
class Phrase;
class PositionTexte;
class PrefsLingPub;
class Profil;
class ResAnalyse;
class ResAnalyseImpl;
class UniChaine;
class Variante;
struct PhraseDecoupee;
struct TacheAnalyse;
struct TexteACorriger;
namespace nbk {
class ChaineN;
class FluxEntree;
class FluxSortie;
template <class T> class ChaineTemplateAvecAttributs;
} // namespace nbk
namespace correcteur::incremental {
class ConteneurTexte;
}

namespace correcteur::analyse {
// What the owner forbids the analysis to do, as a bit set; 0 forbids nothing.
using Restrictions = uint32_t;
} // namespace correcteur::analyse

// The kinds of e-mail check; a set of kinds is a mask whose bits are the kinds.
enum eAnalyseVigimel : int32_t {
    eAnalyseVigimelLangue = 0,
    eAnalyseVigimelTypo = 1,
    eAnalyseVigimelPiecesJointes = 2,
    eAnalyseVigimelLangueInactive = 3,
    eAnalyseVigimelTonVexant = 4,
};

// A detection the user chose to ignore: its character interval in its sentence and
// its prism. The controller records it under the text of its sentence.
struct LIBPARLANCE_EXPORT DetectionIgnoree {
    DetectionIgnoree() = default;
    DetectionIgnoree(int32_t debut, int32_t fin, IdPrisme prisme) : debut(debut), fin(fin), prisme(prisme) {}
    bool operator==(DetectionIgnoree const &) const = default;
    // By start, end, then prism (table, then number).
    auto operator<=>(DetectionIgnoree const &) const = default;

    // Its stored form: start and end (signed 32-bit), then the unique identifier
    // of its prism's filter (empty when the prism is unknown here). Ecris
    // returns the serialiser's answer for the start.
    uint64_t Ecris(nbk::FluxSortie &flux) const;
    void Lis(nbk::FluxEntree &flux);

    int32_t debut = 0;
    int32_t fin = 0;
    IdPrisme prisme{};
};

// What the owner knows of the edit that made a new version of the text: whether
// sentences are to be compared by position too, whether the container is to be
// told even when nothing changed, and the edit's position in the text processor
// with the change of length it caused.
struct ChangementsTexte {
    bool ComparePositions = false;
    bool NotifieSansChangement = false;
    std::optional<std::pair<unsigned, int>> Edition;
};

// The owner's side of a controller. Every operation has a default, which an
// owner keeps where it has nothing to say.
class LIBPARLANCE_EXPORT ClientCorr {
public:
    ClientCorr() = default;
    ClientCorr(ClientCorr const &) = default;
    ClientCorr &operator=(ClientCorr const &) = default;
    virtual ~ClientCorr();

    // Once, when the controller is built: the container's options (none by
    // default).
    virtual correcteur::incremental::OptionsCalculsIncrementaux DonneOptionsCalculsIncrementaux() const;
    // Once, when the controller is built: what the analysis may not do (nothing
    // forbidden by default).
    virtual correcteur::analyse::Restrictions DonneRestrictionsCorrecteur() const;
    // While the e-mail check is active: whether this kind of check is wanted.
    virtual bool AnalyseVigimelAFaire(eAnalyseVigimel type);
    // While the e-mail check is active: whether only the quick check for
    // attachments is wanted.
    virtual bool AnalyseRapidePourPieceJointe();
    // Before a sentence is analysed (worker thread); false leaves it unanalysed.
    virtual bool PhraseAAnalyser(Phrase *phrase);
    // When the last analysis task ends.
    virtual void FinTachesAnalyse();
    // After each segment of a sentence is analysed, before its temporary memory
    // goes (worker thread).
    virtual void FinAnalyseSegment(Phrase *phrase, ResAnalyseImpl *resultat);
    // When a sentence's result is complete (worker thread).
    virtual void FinPhrase(Phrase *phrase, std::shared_ptr<ResAnalyse> const &resultat);
    // Whether a correction of tokens debut to fin - 1 may be kept.
    virtual bool PermetCorrectionPourReformulation(Phrase *phrase, int32_t debut, int32_t fin);
    // When a language's use counter passed its limit: true lets the engine
    // reload that language's data and re-adjust its worker threads.
    virtual bool OnMetModelesEnCache();
};

// No language module can serve the personal context a controller was asked
// for. A standard exception, so that a host's catch of std::exception sees the
// refusal with its message and never ends in std::terminate.
class LIBPARLANCE_EXPORT AucunModuleUtilisable : public std::runtime_error {
public:
    AucunModuleUtilisable();
};

// What the segments' results read of it is declared by ControleurResAnalyse,
// what the words prism's stored words ask of it by ControleurMotsPrisme.
class LIBPARLANCE_EXPORT CtrlCorr : public ControleurResAnalyse, public ControleurMotsPrisme {
public:
    using TableErreurs = libparlance::TableErreursChargement;
    using TexteAttribue = nbk::ChaineTemplateAvecAttributs<nbk::ChaineN>;
    using Phrases = std::vector<std::shared_ptr<Phrase>>;

    CtrlCorr() = default;
    CtrlCorr(CtrlCorr const &) = delete;
    CtrlCorr &operator=(CtrlCorr const &) = delete;
    virtual ~CtrlCorr();

    // The controller of a document, owned by the caller (defined with the
    // engine's controller). The languages whose module cannot correct go into
    // erreurs under their load error. When no module can serve the context:
    // null with a table, AucunModuleUtilisable without one.
    static CtrlCorr *CreeInstance(ContextePerso const &contexte, ClientCorr *client, eLangue langue,
                                  TableErreurs *erreurs);
    // The display filter of a numeric detection type (1 to 13); null otherwise.
    static Filtre const *DecodeTypeDetection(int32_t type);

    // ---- Options (a setter stores what the getter of the same option answers) ----
    virtual bool EstAnalyseVigimelActive() const = 0;
    virtual bool EspaceFineDisponible() const = 0;
    virtual bool DonneOptionAnalyse1() const = 0;
    virtual int32_t DonneOptionEntiere1() const = 0;
    virtual bool DonneOptionAnalyse2() const = 0;
    // The fourth text-processor capability is set and the e-mail check is off.
    virtual bool EstOptionCapaciteSansVigimel() const = 0;
    virtual bool EstCorrectionSimple() const = 0;
    virtual bool DonneOptionAnalyse3() const = 0;
    virtual bool EstAnalyseVigimelSeulement() const = 0;
    virtual bool EstOptionEntiere3Egale5() const = 0;
    virtual bool EstCorrectionDeReformulation() const = 0;
    virtual bool EstOptionExclusionNeuronale() const = 0;
    virtual bool DonneOptionAnalyse4() const = 0;
    virtual bool DonneOptionAnalyse5() const = 0;
    // 0 normal; 2 and 3 analyse without correction; 6 to 8 special.
    virtual int32_t DonneTypeAnalyse() const = 0;
    virtual bool EstTypeAnalyse6a8() const = 0;
    virtual bool EstAvantPremierTexte() const = 0;
    virtual bool DonneOptionAnalyse6() const = 0;
    virtual bool DonneOptionAnalyse7() const = 0;
    virtual bool DonneOptionAnalyse8() const = 0;
    virtual int32_t DonneOptionEntiere2() const = 0;
    virtual bool DonneOptionAnalyse9() const = 0;
    virtual bool TexteVientDUnCourriel() const = 0;
    virtual int32_t DonneOptionEntiere3() const = 0;
    virtual void MetsAnalyseVigimelActive(bool actif) = 0;
    virtual void MetsCorrectionSimple(bool simple) = 0;
    // English sentences of a normal analysis are analysed without correction.
    virtual void MetsOptionRestrictionAnglais(bool actif) = 0;
    virtual void MetsCorrectionDeReformulation(bool reformulation) = 0;
    virtual void MetsOptionExclusionNeuronale(bool exclusion) = 0;
    virtual void MetsAnalyseSansFinalisation(bool sansFinalisation) = 0;
    virtual void MetsOptionAnalyse3(bool valeur) = 0;
    virtual void MetsOptionAnalyse1(bool valeur) = 0;
    virtual void MetsOptionEntiere1(int32_t valeur) = 0;
    virtual void MetsOptionAnalyse2(bool valeur) = 0;
    virtual void MetsAnalyseVigimelSeulement(bool seulement) = 0;
    virtual void MetsTypeAnalyse(int32_t type) = 0;
    virtual void MetsOptionAnalyse6(bool valeur) = 0;
    virtual void MetsOptionAnalyse7(bool valeur) = 0;
    virtual void MetsOptionAnalyse8(bool valeur) = 0;
    virtual void MetsOptionEntiere2(int32_t valeur) = 0;
    virtual void MetsOptionAnalyse4(bool valeur) = 0;
    virtual void MetsOptionAnalyse10(bool valeur) = 0;
    virtual void MetsOptionAnalyse9(bool valeur) = 0;
    virtual void MetsOptionEntiere3(int32_t valeur) = 0;
    virtual void MetsOptionAnalyse5(bool valeur) = 0;

    // ---- Document state, tasks and queries ----
    virtual bool ADesDetectionsIgnorees() const = 0;
    virtual bool AEtatDocumentASauver() const = 0;
    virtual bool EtatAnalyseActif() const = 0;
    virtual bool DonneIndicateurProtege() const = 0;
    virtual void AjusteNbDeFilsSelonRetard(int32_t position) = 0;
    virtual void NotifieFinTravail(int32_t valeur) = 0;
    virtual void MemoriseMotInconnu(int32_t numero, nbk::ChaineN const &mot) = 0;
    virtual void AjouteDetectionIgnoree(DetectionIgnoree const &detection, nbk::ChaineN const &textePhrase) = 0;
    virtual void AjouteMesure(double mesure) = 0;
    virtual void MajCheminsDocuments(std::unordered_map<int32_t, nbk::ChaineN> &chemins) = 0;
    // False without asking the client while the e-mail check is not active.
    virtual bool AnalyseVigimelAFaire(eAnalyseVigimel type) = 0;
    virtual bool AnalyseEstTerminee() const = 0;
    virtual bool AnalyseRapidePourPieceJointe() = 0;
    virtual bool AnalyseEnCours() const = 0;
    virtual void AnonymiseTexte(ContextePerso &contexte, TexteAttribue const &source, TexteAttribue &resultat,
                                std::vector<std::pair<int32_t, int32_t>> &remplacements,
                                std::vector<std::pair<int32_t, int32_t>> &decalages) = 0;
    virtual void TronqueApresPhrase(Phrase const *phrase) = 0;
    virtual void AnalyseEtAttendsFin(uint64_t delai) = 0;
    virtual void RepriseToutesLesPhrases() = 0;
    virtual void CalculeIndicesDeLisibilite(std::vector<double> &indices) = 0;
    virtual void CalculeIndicesDeLisibilitePourZone(std::vector<double> &indices, int32_t zone) = 0;
    virtual std::vector<std::pair<Phrase const *, std::unique_ptr<DetectPrisme>>> CalculeRepetitionsGlobalement() = 0;
    virtual bool EstAnalyseSansCorrectionPourLangue(eLangue langue) const = 0;
    virtual bool CorrectionNeuronalePourLangue(eLangue langue) const = 0;
    virtual void RenommeTexteDetectionsIgnorees(nbk::ChaineN const &ancien, nbk::ChaineN const &nouveau) = 0;
    virtual bool EstAnalyseAvecCorrection() const = 0;
    virtual void DecoupeTexteACorriger(TexteACorriger const &texte, Phrases &phrases) = 0;
    virtual std::vector<std::pair<int32_t, int32_t>> DonneStatistiquesLangues(int32_t critere, int32_t debut,
                                                                              int32_t fin, int32_t nbPhrasesMax,
                                                                              uint32_t langues) = 0;
    virtual int32_t DonneAlertesVigimel() const = 0;
    virtual eLangue DonneLanguePrincipale() const = 0;
    virtual eLangue DonneLangueDominante(std::optional<int32_t> zone) const = 0;
    virtual uint32_t DonneLanguesActives() const = 0;
    virtual uint32_t DonneLanguesAAfficher() const = 0;
    virtual void DonneLanguesParZone(std::unordered_map<int32_t, uint32_t> &langues) const = 0;
    virtual uint32_t DonneLanguesPresentes() const = 0;
    virtual uint32_t DonneLanguesForceesIntervalle(PositionTexte const &debut, PositionTexte const &fin) const = 0;
    virtual int32_t DonneEtatAnalyse() const = 0;
    // A new bound owned by the caller, or null.
    virtual BornePrisme *CreeBornePrismePourMot(MotPourPrismeMots const &mot) = 0;
    virtual void DonneEmpansLangueIntervalle(eLangue langue, std::vector<std::pair<int32_t, int32_t>> &empans,
                                             int32_t nbPhrasesMax, uint32_t langues, std::optional<int32_t> zone) = 0;
    virtual std::shared_ptr<Phrase> DonnePhrasePourPosition(int32_t zone, int32_t position, bool derniere) = 0;
    virtual std::set<Phrase *> DonnePhrasesDansIntervalle(int32_t zone, int32_t debut, int32_t fin) = 0;
    virtual std::set<Phrase *> DonnePhrasesToucheesParIntervalle(int32_t zone, int32_t debut, int32_t fin) = 0;
    virtual void DonnePhrases(Phrases &phrases) const = 0;
    virtual std::vector<double> DonnePourcentagesLangues(std::optional<int32_t> zone) const = 0;
    virtual std::vector<UniChaine> DonneTextesSegments() const = 0;
    virtual double DonneMesure(int32_t i) const = 0;
    virtual correcteur::analyse::Restrictions DonneRestrictionsCorrecteur() const = 0;
    virtual void DonneIntervallesParZone(std::vector<std::vector<std::pair<int32_t, int32_t>>> &parZone) const = 0;
    virtual std::size_t NbMesures() const = 0;
    virtual nbk::ChaineN DonneTexteIntervalle(uint32_t zone, int32_t debut, int32_t fin) const = 0;
    // Version 2, a byte "not empty", then the state; the serialiser's result.
    virtual uint64_t EcrisEtatDocument(nbk::FluxSortie &flux) const = 0;
    virtual bool EstDetectionIgnoree(DetectionIgnoree const &detection, nbk::ChaineN const &textePhrase) const = 0;
    // Worker threads: the next task (an empty one while no analysis runs), one
    // task with the thread's analysers, then its end. DonneProchaineTache and
    // FinTache run under the worker pool's mutex; FinTache answers true when
    // that task was the last one, and the pool then tells the client
    // (FinTachesAnalyse) once its mutex is released.
    virtual TacheAnalyse DonneProchaineTache() = 0;
    virtual void EffectueTache(TacheAnalyse &tache, AnalyseurML *analyseurs) = 0;
    virtual bool FinTache(TacheAnalyse const &tache) = 0;
    virtual void ForceLangueIntervalle(PositionTexte const &debut, PositionTexte const &fin, eLangue langue) = 0;
    virtual void ForceLangue(eLangue langue, std::optional<int32_t> zone) = 0;
    virtual void ForceRecorrectionComplete() = 0;
    virtual void InterrompsLAnalyse() = 0;
    // Clears the running flag and returns its former value.
    virtual bool ArreteAnalyse() = 0;
    virtual bool EstLangueChoisie(eLangue langue, std::optional<int32_t> zone) const = 0;
    // Another version than 2, or damaged bytes, throw EtatDocumentIllisible
    // and leave the state as it was.
    virtual void LisEtatDocument(nbk::FluxEntree &flux) = 0;
    // The set read, or the equal one already kept; the controller keeps it.
    virtual JeuDeVariantes *LisJeuDeVariantes(nbk::FluxEntree &flux) = 0;
    // Sets the running flag and returns its former value.
    virtual bool MarqueAnalyseEnCours() = 0;
    virtual void MetsIndicateurProtege(bool protege) = 0;
    virtual void MetsMesure(int32_t i, double mesure) = 0;
    virtual void MetsLanguesParZone(bool parZone) = 0;
    virtual void RetireDetectionIgnoree(DetectionIgnoree const &detection, nbk::ChaineN const &textePhrase) = 0;
    virtual bool IntervalleRespecteCritereLangue(int32_t const *intervalle, int32_t critere, uint32_t langues) = 0;
    virtual void NotifieDetectionTraitee(int32_t valeur1, bool valeur2, int32_t valeur3) = 0;
    virtual bool IntervalleHorsExclusions(int32_t zone, int32_t debut, int32_t fin) const = 0;
    virtual void MetsEtatAnalyse(int32_t etat) = 0;
    // False when unchanged.
    virtual bool MetsLanguesAAfficher(uint32_t masque) = 0;
    virtual bool MetsLanguesActives(uint32_t masque) = 0;
    virtual void MetsCapacitesTexteur(bool espaceFine, bool espaceInsec, bool sautDeLigne, bool quatrieme) = 0;
    // The three takes leave in phrases exactly the controller's sentences, in
    // their order, whatever the list held: the same list a take into an empty
    // one gives (no entry of the caller's is kept beside them). A host may
    // pass its list of the previous take back instead of a new one: an entry
    // that already holds the sentence at its rank is left as it is, without
    // a count taken or dropped, and the entries after a stretch that changed
    // are moved, not copied; only the entries that hold another sentence are
    // written. A take that throws leaves the list as it was passed.
    virtual void PrendsPhrasesDecoupees(std::vector<PhraseDecoupee> const &decoupees, Phrases &phrases) = 0;
    // The same as PrendsTexteACorriger, with the caller's set of changed
    // sentences (left unchanged) and what it knows of the edit.
    virtual void PrendsTexteACorrigerAvecChangements(TexteACorriger const &texte, Phrases &phrases,
                                                     std::set<Phrase *> const &changees,
                                                     ChangementsTexte changements) = 0;
    virtual void PrendsTexteACorriger(TexteACorriger const &texte, Phrases &phrases) = 0;
    virtual ClientCorr *DonneClientCorr() const = 0;
    CtrlCorr *DonneCtrlCorr() override { return this; }
    virtual correcteur::incremental::ConteneurTexte &DonneConteneurTexte() = 0;

    // The words already alerted in the text, for the alerts shown at the first
    // occurrence of their word only: true when the word was not yet there (it
    // is added). Sentence results are read on several threads at once, so the
    // set has a lock of its own.
    bool AjouteMotAlerte(IdMot const &mot) override;
    void VideMotsAlertes();
    // Clears the statistics-ready flag and returns its former value.
    virtual bool RazStatistiquesLanguesPretes() = 0;
    virtual void DemarreLAnalyse() = 0;
    virtual void ReinitialiseTaches() = 0;
    virtual bool EstZoneMarquee(int32_t zone) const = 0;
    // One task step in the caller's thread with its analysers; true while work
    // remains.
    virtual bool EffectueUneTache(AnalyseurML *analyseurs) = 0;
    // The variant kept: the given one, or an equal one that absorbed it.
    virtual Variante *AjouteVariante(Variante *variante) = 0;
    virtual void RazAccumulationPrismeMots() = 0;
    virtual void Raz() = 0;

private:
    std::mutex mutexMotsAlertes;
    std::set<IdMot> motsAlertes;
};
