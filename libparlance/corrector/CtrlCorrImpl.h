#pragma once

// The engine's corrector controller: one per document. It takes each version
// of the text, cuts it into sentences and keeps those that did not change,
// hands the sentences to the process's analysis workers through its task
// scheduler, runs the tasks they draw, keeps the language statistics and the
// per-document state, and reports every analysed segment and sentence to its
// client. It is also what its sentences see of their controller.
//
// Threads: the owner calls it from one thread. The workers call
// DonneProchaineTache, EffectueTache and FinTache, and through the sentences
// the ControleurPhrase side; what they share sits in the private data with the
// mutexes that guard it (CtrlCorrImplDonnees.h). The sentence list, the zone
// records and the options change only on the owner's thread while no worker
// holds a task of the controller.
//
// The interlocutor search statics serve the text taking and the tests; the
// word splitting is given by the caller (the text analysis's
// chaineling::SepareEnMots with attached apostrophes and hyphens).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/ControleurPhrase.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/PartLanguesComptee.h"

class InterfaceRovavo;
class MotPourPrismeMotsImpl;
class PhraseImpl;
class PrefsLingPub;
class ResAnalyseML;
class Segment;
struct CtrlCorrImplDonnees;
struct StatistiquesLangues;
namespace finphrase {
struct CoupeMemorisee;
struct BordsCommuns;
}

class LIBPARLANCE_EXPORT CtrlCorrImpl : public CtrlCorr, public ControleurPhrase {
public:
    using SeparationMots = std::function<std::vector<nbk::ChaineN>(nbk::ChaineN const &)>;

    // Marks each sentence of the list that contains an interlocutor word. The
    // lists may be shared out among several threads, one sentence to one thread;
    // the mark, set once and never cleared here, may be read meanwhile.
    static void RechercheInterlocuteurMultifil(std::vector<PhraseImpl *> const &phrases, PrefsLingPub const &prefs,
                                               SeparationMots const &separe);
    // The test of one sentence: its text split into words; when French is
    // active, each word against the French words then the French exact words;
    // otherwise, or without a match, when English is active, the same with the
    // English lists. The first match marks the sentence. True when marked here.
    static bool MarqueSiInterlocuteur(PhraseImpl &phrase, PrefsLingPub const &prefs, SeparationMots const &separe);
    // The same with the text split as the controller splits it (words with
    // their apostrophes and hyphens), without a string made per word.
    static bool MarqueSiInterlocuteur(PhraseImpl &phrase, PrefsLingPub const &prefs);
    // The same test on a text, marking nothing.
    static bool TexteContientInterlocuteur(nbk::ChaineN const &texte, PrefsLingPub const &prefs);
    static void RechercheInterlocuteurMultifil(std::span<PhraseImpl *const> phrases, PrefsLingPub const &prefs);

    // Made by CtrlCorr::CreeInstance.
    CtrlCorrImpl(ContextePerso const &contexte, ClientCorr *client, eLangue langue);
    // Stops the analysis and waits until no worker holds a task of the
    // controller before anything is released.
    ~CtrlCorrImpl() override;

    // ---- CtrlCorr, in slot order ----
    bool EstAnalyseVigimelActive() const override;
    bool EstTypeAnalyseSpecial() const override;
    bool EstAnalyseSansFinalisation() const override;
    bool EspaceFineDisponible() const override;
    bool DonneOptionAnalyse1() const override;
    int32_t DonneOptionEntiere1() const override;
    bool DonneOptionAnalyse2() const override;
    bool EstOptionCapaciteSansVigimel() const override;
    bool EstCorrectionSimple() const override;
    bool EstModeAnonymisation() const override;
    bool DonneOptionAnalyse3() const override;
    bool EstAnalyseVigimelSeulement() const override;
    bool EstOptionEntiere3Egale5() const override;
    bool EstCorrectionDeReformulation() const override;
    bool EstOptionExclusionNeuronale() const override;
    bool DonneOptionAnalyse4() const override;
    bool EspaceInsecDisponible() const override;
    bool DonneOptionAnalyse5() const override;
    int32_t DonneTypeAnalyse() const override;
    bool EstTypeAnalyse6a8() const override;
    bool EstAvantPremierTexte() const override;
    bool DonneOptionAnalyse6() const override;
    bool DonneOptionAnalyse7() const override;
    bool DonneOptionAnalyse8() const override;
    int32_t DonneOptionEntiere2() const override;
    bool DonneOptionAnalyse9() const override;
    bool SautDeLigneDisponible() const override;
    bool TexteVientDUnCourriel() const override;
    int32_t DonneOptionEntiere3() const override;
    void MetsAnalyseVigimelActive(bool actif) override;
    void MetsCorrectionSimple(bool simple) override;
    void MetsOptionRestrictionAnglais(bool actif) override;
    void MetsCorrectionDeReformulation(bool reformulation) override;
    void MetsOptionExclusionNeuronale(bool exclusion) override;
    void MetsAnalyseSansFinalisation(bool sansFinalisation) override;
    void MetsOptionAnalyse3(bool valeur) override;
    void MetsOptionAnalyse1(bool valeur) override;
    void MetsOptionEntiere1(int32_t valeur) override;
    void MetsOptionAnalyse2(bool valeur) override;
    void MetsAnalyseVigimelSeulement(bool seulement) override;
    void MetsTypeAnalyse(int32_t type) override;
    void MetsOptionAnalyse6(bool valeur) override;
    void MetsOptionAnalyse7(bool valeur) override;
    void MetsOptionAnalyse8(bool valeur) override;
    void MetsOptionEntiere2(int32_t valeur) override;
    void MetsOptionAnalyse4(bool valeur) override;
    void MetsOptionAnalyse10(bool valeur) override;
    void MetsOptionAnalyse9(bool valeur) override;
    void MetsOptionEntiere3(int32_t valeur) override;
    void MetsOptionAnalyse5(bool valeur) override;
    bool ADesDetectionsIgnorees() const override;
    bool AEtatDocumentASauver() const override;
    bool EtatAnalyseActif() const override;
    bool DonneIndicateurProtege() const override;
    void AjusteNbDeFilsSelonRetard(int32_t position) override;
    void NotifieFinTravail(int32_t valeur) override;
    void MemoriseMotInconnu(int32_t numero, nbk::ChaineN const &mot) override;
    void AjouteDetectionIgnoree(DetectionIgnoree const &detection, nbk::ChaineN const &textePhrase) override;
    void AjouteMesure(double mesure) override;
    void MajCheminsDocuments(std::unordered_map<int32_t, nbk::ChaineN> &chemins) override;
    bool AnalyseVigimelAFaire(eAnalyseVigimel type) override;
    bool AnalyseEstTerminee() const override;
    bool AnalyseRapidePourPieceJointe() override;
    bool AnalyseEnCours() const override;
    void AnonymiseTexte(ContextePerso &contexte, TexteAttribue const &source, TexteAttribue &resultat, std::vector<std::pair<int32_t, int32_t>> &remplacements, std::vector<std::pair<int32_t, int32_t>> &decalages) override;
    void TronqueApresPhrase(Phrase const *phrase) override;
    void AnalyseEtAttendsFin(uint64_t delai) override;
    void RepriseToutesLesPhrases() override;
    void CalculeIndicesDeLisibilite(std::vector<double> &indices) override;
    void CalculeIndicesDeLisibilitePourZone(std::vector<double> &indices, int32_t zone) override;
    std::vector<std::pair<Phrase const *, std::unique_ptr<DetectPrisme>>> CalculeRepetitionsGlobalement() override;
    bool EstAnalyseSansCorrectionPourLangue(eLangue langue) const override;
    bool CorrectionNeuronalePourLangue(eLangue langue) const override;
    void RenommeTexteDetectionsIgnorees(nbk::ChaineN const &ancien, nbk::ChaineN const &nouveau) override;
    bool EstAnalyseAvecCorrection() const override;
    void DecoupeTexteACorriger(TexteACorriger const &texte, Phrases &phrases) override;
    ContextePerso const &DonneContextePerso() const override;
    std::vector<std::pair<int32_t, int32_t>> DonneStatistiquesLangues(int32_t critere, int32_t debut, int32_t fin, int32_t nbPhrasesMax, uint32_t langues) override;
    int32_t DonneAlertesVigimel() const override;
    eLangue DonneLanguePrincipale() const override;
    eLangue DonneLangueDominante(std::optional<int32_t> zone) const override;
    uint32_t DonneLanguesActives() const override;
    uint32_t DonneLanguesAAfficher() const override;
    void DonneLanguesParZone(std::unordered_map<int32_t, uint32_t> &langues) const override;
    uint32_t DonneLanguesPresentes() const override;
    uint32_t DonneLanguesForceesIntervalle(PositionTexte const &debut, PositionTexte const &fin) const override;
    int32_t DonneEtatAnalyse() const override;
    BornePrisme *CreeBornePrismePourMot(MotPourPrismeMots const &mot) override;
    // The dictionary result of a words-prism word, owned by the caller: a
    // dictionary word through its number, an unknown word through the text the
    // controller keeps for its number; null for an invalid or foreign word.
    InterfaceRovavo_MotResultat *DonneMotResultatPourMotPrisme(MotPourPrismeMots const *mot) override;
    char16_t const *DonneIdentDicoPersistant(nbk::ChaineN const &identDico) override;
    void DonneEmpansLangueIntervalle(eLangue langue, std::vector<std::pair<int32_t, int32_t>> &empans, int32_t nbPhrasesMax, uint32_t langues, std::optional<int32_t> zone) override;
    std::shared_ptr<Phrase> DonnePhrasePourPosition(int32_t zone, int32_t position, bool derniere) override;
    std::set<Phrase *> DonnePhrasesDansIntervalle(int32_t zone, int32_t debut, int32_t fin) override;
    std::set<Phrase *> DonnePhrasesToucheesParIntervalle(int32_t zone, int32_t debut, int32_t fin) override;
    void DonnePhrases(Phrases &phrases) const override;
    std::vector<double> DonnePourcentagesLangues(std::optional<int32_t> zone) const override;
    PrefsLingPub const &DonnePrefs() const override;
    Profil const &DonneProfil() const override;
    std::vector<UniChaine> DonneTextesSegments() const override;
    double DonneMesure(int32_t i) const override;
    correcteur::analyse::Restrictions DonneRestrictionsCorrecteur() const override;
    void DonneIntervallesParZone(std::vector<std::vector<std::pair<int32_t, int32_t>>> &parZone) const override;
    std::size_t NbMesures() const override;
    nbk::ChaineN DonneTexteIntervalle(uint32_t zone, int32_t debut, int32_t fin) const override;
    uint64_t EcrisEtatDocument(nbk::FluxSortie &flux) const override;
    bool EstDetectionIgnoree(DetectionIgnoree const &detection, nbk::ChaineN const &textePhrase) const override;
    TacheAnalyse DonneProchaineTache() override;
    void EffectueTache(TacheAnalyse &tache, AnalyseurML *analyseurs) override;
    bool FinTache(TacheAnalyse const &tache) override;
    void ForceLangueIntervalle(PositionTexte const &debut, PositionTexte const &fin, eLangue langue) override;
    void ForceLangue(eLangue langue, std::optional<int32_t> zone) override;
    void ForceRecorrectionComplete() override;
    void InterrompsLAnalyse() override;
    bool ArreteAnalyse() override;
    bool EstLangueChoisie(eLangue langue, std::optional<int32_t> zone) const override;
    void LisEtatDocument(nbk::FluxEntree &flux) override;
    JeuDeVariantes *LisJeuDeVariantes(nbk::FluxEntree &flux) override;
    bool MarqueAnalyseEnCours() override;
    void MetsIndicateurProtege(bool protege) override;
    void MetsMesure(int32_t i, double mesure) override;
    void MetsLanguesParZone(bool parZone) override;
    void RetireDetectionIgnoree(DetectionIgnoree const &detection, nbk::ChaineN const &textePhrase) override;
    bool IntervalleRespecteCritereLangue(int32_t const *intervalle, int32_t critere, uint32_t langues) override;
    void NotifieDetectionTraitee(int32_t valeur1, bool valeur2, int32_t valeur3) override;
    bool IntervalleHorsExclusions(int32_t zone, int32_t debut, int32_t fin) const override;
    void MetsEtatAnalyse(int32_t etat) override;
    bool MetsLanguesAAfficher(uint32_t masque) override;
    bool MetsLanguesActives(uint32_t masque) override;
    void MetsCapacitesTexteur(bool espaceFine, bool espaceInsec, bool sautDeLigne, bool quatrieme) override;
    void PrendsPhrasesDecoupees(std::vector<PhraseDecoupee> const &decoupees, Phrases &phrases) override;
    void PrendsTexteACorrigerAvecChangements(TexteACorriger const &texte, Phrases &phrases, std::set<Phrase *> const &changees, ChangementsTexte changements) override;
    void PrendsTexteACorriger(TexteACorriger const &texte, Phrases &phrases) override;
    ClientCorr *DonneClientCorr() const override;
    correcteur::incremental::ConteneurTexte &DonneConteneurTexte() override;
    InterfaceRovavoImpl *DonneInterfaceRovavo() const override;
    bool RazStatistiquesLanguesPretes() override;
    void DemarreLAnalyse() override;
    void ReinitialiseTaches() override;
    bool EstZoneMarquee(int32_t zone) const override;
    bool EffectueUneTache(AnalyseurML *analyseurs) override;
    Variante *AjouteVariante(Variante *variante) override;
    bool OptionPropositionRemplacement() const override;
    void RazAccumulationPrismeMots() override;
    void Raz() override;

    // Makes the pending displayed-languages mask the displayed one.
    virtual void AppliqueLanguesAAfficher();

    // ---- What the sentences ask (ControleurPhrase) ----
    using CtrlCorr::DonneConteneurTexte;
    correcteur::incremental::ConteneurTexte const *DonneConteneurTexte() const override;
    CtrlCorr *DonneCtrl() const override;
    eLangue DonneLangueForceeZone(int32_t zone) const override;
    bool TrouveOuvertureIntron(int32_t zone, PhraseImpl const *phrase, int32_t posTexteur,
                               PhraseImpl *&phraseOuverture, int32_t &posOuverture) const override;
    int32_t FrequenceNomProprePotentiel(nbk::ChaineN const &chaine) const override;
    bool DonneIntronsZone(int32_t zone, std::vector<sIntron> const *&introns,
                          std::vector<sEmpanCitation> const *&citations) const override;
    uint64_t DonneEpoqueSignesZone(int32_t zone) const override;
    bool ALanguesForcees() const override;
    PlagesValeurs DonneLanguesForceesPhrase(nbk::ChaineN const &texte) const override;
    void DecalePhrasesSuivantes(PhraseImpl *phrase, int32_t delta) override;
    void NoteChangementPhrase(int32_t zone, bool suivie) const override;

private:
    // The options: plain values the owner sets before it starts an analysis.
    struct Options {
        int32_t entiere3 = 0;
        int32_t typeAnalyse = 0;
        // The English neural model, from the preferences at construction.
        int32_t entiere2 = 0;
        int32_t entiere1 = 0;
        bool analyse6 = false;
        bool analyse7 = false;
        bool analyse8 = false;
        bool avantPremierTexte = true;
        bool analyse10 = false;
        bool exclusionNeuronale = false;
        bool analyse3 = false;
        bool sansFinalisation = false;
        bool analyse2 = false;
        bool analyse9 = true;
        // From the preferences at construction.
        bool restrictionAnglais = false;
        bool espaceFine = true;
        bool espaceInsec = true;
        bool sautDeLigne = true;
        bool quatriemeCapacite = false;
        bool courriel = false;
        bool vigimelActive = false;
        bool anonymisation = false;
        bool analyse5 = false;
        bool analyse4 = false;
        bool correctionSimple = false;
        bool vigimelSeulement = false;
        bool analyse1 = false;
        bool reformulation = false;
    };

    Options options;
    ContextePerso const &contexte;
    ClientCorr *client;
    // Everything else: the container, the per-document state, the sentences,
    // the scheduler, the tables, the mutexes and the flags.
    std::unique_ptr<CtrlCorrImplDonnees> d;

    // ---- Running the analysis ----
    // The tests' access to the private data.
    friend struct CtrlCorrImplEssais;
    // Clears the running flag, then waits until no worker holds a task of the
    // controller, whatever the state of the analysis: after it the sentence
    // list may be replaced. Call ReinitialiseTaches once the new list is in.
    void ArreteEtAttendsLesFils();
    // The whole-text count from which a language's data files are reloaded at
    // the first analysis task.
    static constexpr int32_t kSeuilRechargement = 10000;
    // The first analysis task after a statistics reset that finds the head of
    // the text prepared: marks the statistics ready and reloads the data of
    // the languages the text uses most.
    void VerifiePremiereTache();
    // Every sentence prepared before any complete analysis has its languages.
    bool PreparationPrioritaireFinie() const;
    // The complete analysis of a sentence, reported to the container and the
    // client unless the analysis stopped meanwhile.
    // False when the analysis stopped before the sentence's result was given.
    bool AnalysePhrase(PhraseImpl &phrase, AnalyseurML *analyseurs);
    // The French neural corrector's proposals for each French segment that may
    // hold missing words, stored in the segment.
    void CorrectionNeuronale(PhraseImpl &phrase);
    // The segment tree under segment, daughters first.
    void AnalyseSegment(Segment &segment, AnalyseurML *analyseurs, ResAnalyseML &resultat, bool correction);
    // Adds an analysed sentence to the e-mail check's counters and alerts.
    void CompteVigimel(ResAnalyseML const &resultat);
    // At the end of a whole analysis: the tone ratio of the e-mail check.
    void EvalueTonVigimel();

    // ---- Taking the text and queries ----
    using NouvellesPhrases = std::vector<std::shared_ptr<PhraseImpl>>;
    // What the census reads of a list of sentences as they are taken, only
    // where there is something (a book's sentences mostly have no capitalised
    // word and no leading dash), each by its rank in the list, in list order.
    struct NomsDUnePhrase {
        uint64_t rang = 0;
        std::vector<nbk::ChaineN> mots;
    };
    struct NomsDesPhrases {
        // The sentences with words to count.
        std::vector<NomsDUnePhrase> mots;
        // The sentences that begin with a dash or a bullet: the list
        // indicator's walk stops only at them.
        std::vector<uint64_t> tirets;
    };
    // What a synchronisation makes of the new cut: the new list, the sentences
    // that leave and come, and whether the cut changed at all.
    struct ResultatSynchro {
        // The new list, sized for every sentence of the cut: it becomes the
        // controller's own as it stands.
        nbk::ListeT<std::shared_ptr<PhraseImpl>> liste;
        std::vector<Phrase *> retirees;
        std::vector<Phrase *> ajoutees;
        // The sentences of the new list whose rank moved: only they need
        // their container rank brought up to date after the notice.
        std::vector<PhraseImpl *> rangsChanges;
        bool decoupageChange = false;
        // Gathered while the sentences are placed, so that the statistics and
        // the task lists follow the take without another pass over the list:
        // the sentences whose counted share must change, the removed ones,
        // and per task kind (preparation, complete analysis) those whose task
        // of the mask is not done, in list order.
        std::vector<std::pair<PhraseImpl *, PartLanguesComptee>> partsChangees;
        std::vector<PhraseImpl *> partsRetirees;
        std::vector<PhraseImpl *> aPreparer;
        std::vector<PhraseImpl *> aAnalyser;
        // False when the take did not gather the four lists above, the
        // statistics not being followed: the tasks and the shares are then
        // all set again from the list, which needs none of them.
        bool listesSuivies = true;
        uint64_t nbPlacees = 0;
        uint32_t masqueTaches = 0;
        bool parZone = false;
    };

    // The common core of the three text operations: cuts every zone; when
    // prendre, records the zones and synchronises the list with the new cut.
    void DecoupeEtPrendsTexte(TexteACorriger const &texte, Phrases &phrases, bool prendre,
                              std::set<Phrase *> const &changees, ChangementsTexte const &changements);
    // The take's last step: makes the caller's list the controller's, entry
    // for entry, writing only the entries that hold another sentence.
    void RemplacePhrasesEnPlace(Phrases &phrases) const;
    // Appends the sentences of one zone between debut and fin; with the
    // zone's record, each sentence starts at the intrusion level its signs
    // leave there.
    // (The zone record is declared with the private data; the elaborated
    // name declares it here.)
    void DecoupeZoneEnPhrases(int32_t zone, int32_t debut, int32_t fin, TexteAttribue const &texte,
                              struct InfoZone const *info, nbk::ChaineN const &copie, NouvellesPhrases &phrases);
    // How the cutter cuts a zone, with the intrusion level and type each
    // sentence starts at; builds no sentence. Given the zone's last cut, cuts
    // again only around what changed, in that cut's own storage (ancienne is
    // left moved from); memoire, when given, receives what the next cut of
    // the zone needs.
    // rovavo: the lexicon interface the cutter asks (the controller's when
    // null).
    std::vector<struct CoupePhrase> CoupeZone(int32_t debut, int32_t fin, uint64_t longueur, struct InfoZone const *info,
                                              nbk::ChaineN const &copie,
                                              finphrase::CoupeMemorisee *ancienne = nullptr,
                                              finphrase::CoupeMemorisee *memoire = nullptr,
                                              finphrase::BordsCommuns const *communs = nullptr,
                                              InterfaceRovavo *rovavo = nullptr) const;
    // A zone taken without a cut to start from: its signs paired, its record
    // and its sentences built (linked among themselves only) and searched for
    // interlocutor words. Reads the controller and writes nothing of it, so
    // that several zones can be taken at once on as many threads, each with
    // its own lexicon interface. The record's and info's first sentence is
    // left for the caller, which places the sentences. Each sentence's text
    // is also read for the census (RecenseNomsPropresEtListes): its edges are
    // kept in it, and noms receives its words.
    void PrendsZoneNeuve(struct ZoneACorriger const &zone, bool sauteTexteRepris, int32_t indexZone,
                         InterfaceRovavo *rovavo, struct InfoZone &info, struct ZoneDecoupee &enregistree,
                         NouvellesPhrases &phrases, NomsDesPhrases &noms) const;
    // How many threads the controller's own work may share while no worker
    // runs its tasks: as many as workers will analyse, the caller's among
    // them.
    std::size_t NbFilsHorsAnalyse() const;
    // PrendsZoneNeuve over every zone of a text, shared among helper threads
    // when the text is long enough and more than one worker may analyse it:
    // the number of threads shared among, or 0 when the zones are to be taken
    // one after the other instead.
    std::size_t PrendsZonesNeuvesEnParallele(struct TexteACorriger const &texte, bool sauteTexteRepris,
                                             std::vector<struct InfoZone> &infos,
                                             std::vector<struct ZoneDecoupee> &zones,
                                             std::vector<NouvellesPhrases> &phrases,
                                             std::vector<NomsDesPhrases> &noms) const;
    // Cuts a changed zone whose last cut is known: the sentences at its start
    // and end that the change left as they were are the old ones themselves;
    // only those between are built and paired with the old ones between.
    // Appends to the new list, and for each sentence its old match, the
    // record it comes from when it is an old one, and its new start. True
    // when a sentence of the zone speaks to its reader. changees: when the
    // sentences are not all intact, those changed in place since the last
    // cut, if they are all known; the zone's others still read as that cut
    // put them.
    bool RecoupeZone(int32_t indexZone, struct ZoneDecoupee const &avant, uint64_t premiereAncienne,
                     struct ZoneDecoupee &apres, NouvellesPhrases &nouvelles, struct RepriseLocale &reprise,
                     bool phrasesIntactes, finphrase::BordsCommuns const *communs = nullptr,
                     std::vector<PhraseImpl const *> const *changees = nullptr);
    // Whether the cut of the last text taken can give its unchanged zones to
    // this one: nothing else replaced the list since, and nothing the cut
    // depends on besides the zones changed.
    bool DecoupeGardeeReutilisable(TexteACorriger const &texte, bool sauteTexteRepris, bool retourEstFin) const;
    // Whether zone i of the last text taken is given again unchanged and its
    // sentences, from premiere in the list, still hold the texts it cut
    // (phrasesIntactes: no sentence text was changed in place since that
    // take, so neither their texts nor their places are read again).
    bool ZoneInchangee(struct ZoneACorriger const &zone, struct ZoneDecoupee const &gardee, int32_t i,
                       uint64_t premiere, bool phrasesIntactes) const;
    // A sentence of the new cut built from its record; with marque, marked
    // as the zone's interlocutor search marks a fresh one.
    std::shared_ptr<PhraseImpl> RefaisPhrase(struct ZoneDecoupee const &zone, int32_t indexZone, std::size_t rang,
                                             PhraseImpl *precedente, bool marque = true) const;
    // Sets the excluded-text attribute on the text between "{{" and "}}" and
    // between two backticks.
    static void MarqueTexteExcluDansZone(TexteAttribue &texte, InfoZone const &info);
    // Whether a sentence from premiere on speaks to its reader: those near the
    // ends of the zone are searched first, the middle only after a match.
    bool RechercheInterlocuteurZone(NouvellesPhrases const &phrases, std::size_t premiere) const;
    // Keeps the unchanged sentences, tells the container, empties changees;
    // true when the cut changed.
    // Stops the workers and waits for them unless the analysis has finished.
    void ArreteSiAnalyseInachevee();
    // A new cut may hold old sentences themselves (those the edit left as
    // they were): its record of the reuse then pairs each new sentence with
    // an old one and builds a fresh one in place of an old one that stands in
    // the new cut and must be analysed again.
    bool SynchroniseNouvellesPhrases(NouvellesPhrases &nouvelles, std::vector<InfoZone> const &zones,
                                     std::set<Phrase *> &changees, ChangementsTexte const &changements,
                                     struct RepriseLocale const *reprise = nullptr);
    // For every new sentence, the index of the old one with the same text, or -1.
    std::vector<int> FaitLaSynchroParPhrases(NouvellesPhrases const &nouvelles) const;
    // The same over nbAnciennes old sentences from debutAncien and the new
    // ones from debutNouveau on; indexes into the whole old list.
    std::vector<int> SynchroniseIntervalle(uint64_t debutAncien, int32_t nbAnciennes,
                                           NouvellesPhrases const &nouvelles, std::size_t debutNouveau) const;
    void PrendListeDePhrases(NouvellesPhrases &nouvelles, std::vector<int> const &correspondances,
                             std::vector<InfoZone> const &zones, std::set<Phrase *> &changees,
                             ChangementsTexte const &changements, ResultatSynchro &resultat,
                             struct RepriseLocale const *reprise = nullptr);
    // The potential proper nouns and the list indicator, after a new cut.
    // With parPhrase, only the sentences the cut took out and put in (and
    // those changed in place) are counted again. Otherwise, when lues is the
    // very list of sentences, noms holds the words of those that have some
    // and which begin with a dash (read as the zones were taken, ranked in
    // that list), and only the table is built here; it is emptied.
    void RecenseNomsPropresEtListes(bool parPhrase = false, std::vector<PhraseImpl const *> const *lues = nullptr,
                                    NomsDesPhrases *noms = nullptr);
    // The first sentence that does not lie before (zone, position): by its
    // end with blanks and strictly before, or without blanks and at most.
    uint64_t TrouvePremierePhrase(int32_t zone, int32_t position, bool finAvecBlancs) const;
    // The indexes [first, after) of the sentences of an interval.
    std::pair<uint64_t, uint64_t> IndexPhrasesDansIntervalle(int32_t zone, int32_t debut, int32_t fin) const;
    // In anonymisation mode, masks a segment no language analyser read: an
    // entry of masked text per token interval in its sentence's record, which
    // is then computed. Runs on the workers.
    void MasqueSegmentNonAnalyse(Segment &segment);
    // Appends the anonymised text of the sentences to resultat.
    void ConstruisTexteAnonymise(TexteAttribue &resultat, std::vector<std::pair<int32_t, int32_t>> &remplacements,
                                 std::vector<std::pair<int32_t, int32_t>> &decalages);

    // ---- Languages, stored state and variants ----
    // Adds a sentence whose preparation is done to the whole-text and per-zone
    // language statistics: part is its PartAttendue over the list's zones,
    // counted with parZone, which is StatistiquesParZoneDemandees(); the
    // caller holds the statistics mutex. A share counted before (an analysis
    // stopped and started again) is replaced, not added twice: the record
    // held of the sentence says what to take off.
    void AjouteStatistiquesPhrase_(PhraseImpl &phrase, PartLanguesComptee const &part, bool parZone);
    // What the statistics should hold of a sentence at rank of nombre, its
    // preparation done or not (taches: its completed tasks); without
    // avecPart, all but the share itself.
    PartLanguesComptee PartAttendue(PhraseImpl const &phrase, uint32_t taches, int64_t rang, int64_t nombre,
                                    std::vector<InfoZone> const &zones, bool parZone, bool avecPart = true) const;
    // Replaces what the statistics hold of the sentence by part; the caller
    // holds the statistics mutex.
    void RemplacePartComptee_(PhraseImpl &phrase, PartLanguesComptee const &part);
    // ReinitialiseTaches with the zones of the list just taken: the
    // controller's own record of them is replaced only after the take.
    void ReinitialiseTaches(std::vector<InfoZone> const &zones);
    // The same after a take from what its placing gathered: only the shares
    // that changed are added or taken out. False, with nothing done, when the
    // statistics do not hold exactly the shares their sentences record (no
    // full pass since the controller began or since the list was cut short,
    // or statistics per zone asked for or dropped since).
    bool SuitLaPrise(ResultatSynchro const &resultat);
    // Deletes every kept variant set and empties the set.
    void LibereJeuxDeVariantes();
    // The client asked for statistics per zone too.
    bool StatistiquesParZoneDemandees() const;
    // A copy of the statistics of the zone, or of the whole text, taken under
    // the statistics mutex.
    StatistiquesLangues CopieStatistiques(std::optional<int32_t> zone) const;
    // The languages a sentence's languages are measured over: active both in
    // the preferences and here.
    uint32_t LanguesMesurees() const;
    // Sends back to correction every sentence with one of those languages;
    // true when there was one.
    bool RenvoieEnCorrection(uint32_t langues);
    // True once after a document state was read, for the next taking of the
    // sentence list.
    bool ConsommeEtatDocumentLu();
    bool etatDocumentLu = false;

    // ---- Words prism and unknown words ----
public:
    // Whether a detection of the words prism is the first one of its word since
    // the accumulation was last reset; true for a null word. The analysis
    // results ask it from the workers.
    bool NoteMotPrismeMots(MotPourPrismeMotsImpl const *mot);
    // The text memorised for an unknown word number; empty when none was.
    nbk::ChaineN DonneTexteMotInconnu(int32_t numero) const;

private:
    // The text of an unknown word number, an empty one being memorised for a
    // number never seen.
    nbk::ChaineN TexteMotInconnuOuVide(int32_t numero);
};
