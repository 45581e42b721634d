#pragma once

// The result of analysing one sentence: the results of its segments, possibly
// of different languages, behind the one interface the corrector, the text
// container and the clients read. A query about a token goes to the first
// segment result whose segment holds the token; a query about the whole
// sentence merges the answers of every segment result, in the order the
// corrector added them. A token outside the sentence, or one that no segment
// result holds, gets the answers of ResAnalyse's own bodies.
//
// Sharing. The controller, the text container and the asynchronous corrector
// hold a sentence result through shared pointers, on different threads, and
// its reading operations fill caches (here and in the segment results) and
// write marks into the segment results. So every public operation takes the
// result's recursive mutex (operations call one another, and a segment result
// may come back to its sentence), and the segment results are reached only
// through it. References handed out to a cache stay valid for the result's
// life: an invalidated cache is kept aside, not freed, since another thread
// may still be reading it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/results/ResAnalyse.h"

class CorrectionImpl;
class PhraseAnalysee;
class ResAnalyseImpl;

class LIBPARLANCE_EXPORT ResAnalyseML : public ResAnalyse, public std::enable_shared_from_this<ResAnalyseML> {
public:
    // The filter of long sentences, which the sentence result adds itself, and
    // the error type of its detection in the records.
    static constexpr uint16_t kIdFiltrePhrasesLongues = 1008;
    static constexpr int32_t kTypeErreurPhrasesLongues = 25;
    // The bit of the corrector's restrictions that withholds them.
    static constexpr uint32_t kRestrictionPhrasesLongues = 8;

    // Registers itself as the sentence's result; the sentence may be null.
    explicit ResAnalyseML(PhraseAnalysee *phrase);
    ResAnalyseML(ResAnalyseML const &) = delete;
    ResAnalyseML &operator=(ResAnalyseML const &) = delete;
    // Clears the sentence's pointer to it and deletes the segment results.
    ~ResAnalyseML() override;
    void PrechargeLiberation(int etape) const override;
    // The sentence is being destroyed while the result lives on (its owner,
    // the client or the text container still holds it): the result no longer
    // names it.
    void OubliePhrase() { phrase = nullptr; }

    // ---- Building (the corrector) ----
    // Takes ownership of the segment result.
    void AjouteResAnalyseSegment(ResAnalyseImpl *resultat);
    // Deletes the segment results whose segment analyses no token of its own;
    // the others keep their order.
    void RetireSegmentsSansIntervalle();
    // The first segment result whose segment holds the token; null when none.
    ResAnalyseImpl *DonneResAnalyseImplPourJeton(int jeton) const;
    // Empties the caches of the current trees, here and in every segment result.
    void InvalideDonneesArbreCourant() const;
    // The readability data of every segment result, under the sentence's zone.
    void IncrementeDonneesLisibilite(AccumulateurLisibilite &accumulateur) const;
    int NbJetons() const { return nbJetons; }
    std::size_t NbResultatsSegments() const;
    // The segment result at that index of the list; IndexHorsBorne past its end.
    ResAnalyseImpl *DonneResAnalyseSegment(std::size_t index) const;

    // ---- Corrections carried from an earlier analysis of the sentence ----
    // A correction the user made on the sentence's previous result. When the
    // corrected sentence is analysed again, the new result no longer finds the
    // error (the text is right now), yet the user must still be able to see
    // the row as corrected and restore it. The entries stay owned by the
    // previous result, which the carried correction keeps alive; that result
    // is never analysed again once replaced, so reading it here is safe.
    struct CorrectionReportee {
        int premier = 0; // tokens of this sentence, inclusive
        int dernier = 0;
        // From the end of the token before premier (the blanks between
        // included) to the end of dernier.
        UniChaine corrige;  // what the correction wrote over that range
        UniChaine premiere; // the range before it, which a restore writes back
        bool typographie = false;
        std::vector<ErrInfo *> erreurs; // entries of the previous result
        std::shared_ptr<ResAnalyse const> precedent;
        // A language correction as it was made, marked corrected, which the
        // new result answers at premier. A copy of its own: the previous
        // result's segment results read a sentence that may be gone.
        std::shared_ptr<CorrectionImpl> correction;
    };
    // The copy a carried correction keeps of the correction made at its first
    // token: its attributes (no texts), marked corrected; a bare corrected one
    // when the previous result had none there.
    static std::shared_ptr<CorrectionImpl> CopieCorrectionFaite(Correction const *faite);
    // Carries the correction when the sentence still holds its corrected text
    // over its tokens; otherwise (the user typed over it, or the tokens moved)
    // nothing is carried and false is returned.
    bool ReporteCorrection(CorrectionReportee correction);
    // The carried correction whose first token is jeton and which holds one
    // of the entries; null when none.
    CorrectionReportee const *DonneCorrectionReportee(int jeton, std::vector<ErrInfo *> const &erreurs) const;

    // ---- ResAnalyse ----
    void PourChaqueInfoMotArbreCourant(FonctionInfoMot const &f) override;
    UniChaine DonneGraphie(int jeton) const override;
    correcteur::analyse::Intervalle<char>
    DonneIntervalleCaracteres(correcteur::incremental::IterateurInfoMotsTexte const &it) const override;
    correcteur::analyse::Intervalle<char>
    DonneIntervalleCaracteres(correcteur::incremental::IterateurAffichesTexte const &it) const override;
    std::vector<int> const &DonneAffichesArbreCourant() const override;
    int DonneNbMots(int jeton) const override;
    void TrouveEtendueJetonMot(int jeton, int noMot, int &debut, int &fin) const override;
    void TrouveEtendueJetonMot(int jeton, int &debut, int &fin) const override;
    correcteur::incremental::IterateurInfoMotsTexte
    DonneSuivant(correcteur::incremental::IterateurInfoMotsTexte const &it) const override;
    correcteur::incremental::IterateurInfoMotsTexte
    DonnePrecedent(correcteur::incremental::IterateurInfoMotsTexte const &it) const override;
    std::vector<correcteur::incremental::TypeIncoherence> DonneIncoherencesArbreCourant() const override;
    int DonneNoGraphieCourante(int jeton) const override;
    int DonneNoGraphieInitiale(int jeton) const override;
    bool DonneGraphiePourVariante(int jeton, int noGraphie, uint64_t donnees,
                                  correcteur::incremental::VarianteIncoherence const *variante,
                                  correcteur::incremental::VarianteIncoherence const *choisie,
                                  nbk::ChaineN const &texteActuel, bool formeEstInitiale,
                                  nbk::ChaineN &graphie) const override;
    eLangue DonneLanguePhrase() const override;
    void IncrementeDonneesLisibilite(AccumulateurLisibilite &accumulateur, int zone) const override;
    void IncrementeStatistiquesTexte(StatistiquesTexte &stats, bool avecZone) const override;
    void DetectionsPrisme(std::vector<DetectPrisme const *> &gardees,
                          std::vector<std::unique_ptr<DetectPrisme>> &cedees, IdPrisme prisme) const override;
    // The prism of each detection DetectionsPrisme(prisme) gives, handed to
    // compte with none built; with mots, *mots becomes DonneStatsNbMots(),
    // taken in the same walk; with segments, *segments becomes
    // NbResultatsSegments(), read under the same lock.
    void ComptePrismes(IdPrisme prisme, std::function<void(IdPrisme)> const &compte, int *mots,
                       std::size_t *segments = nullptr) const;

    void AjusteAmbig() override;
    void ChangeAnalyse(int jeton, int noAnalyse) override;
    int ChangeChoixAmbiguite(int jeton, int choix) override;
    void ChangeChoixGraphie(int jeton, int choix) override;
    int DonneChoixAmbiguite(int jeton) const override;
    int DonneChoixAmbiguiteInitial(int jeton) const override;
    int DonneChoixGraphie(int jeton) const override;
    int DonneNbGraphies(int jeton) const override;
    int DonneNoGraphieCorrigee(int jeton) const override;
    int DonneNoAnalyseCourant(int jeton) const override;
    void TrouveIndexEtNbAnalyses(int jeton, int &index, int &nombre) const override;
    correcteur::analyse::StatsAnalyse DonneStatsAnalyses(int jeton) const override;
    bool EstAmbigu(int jeton, int noGraphie) const override;
    bool EstPremierJeton(int jeton) const override;
    bool EstSansAnalyse(int jeton) const override;
    bool EstAnalysePartielle(int jeton) const override;
    void TrouveEtendueJetons(int jeton, int &debut, int &fin) const override;
    bool DonneAfficheSuivante(int &jeton) const override;
    bool DonneAffichePrecedente(int &jeton) const override;
    int DonneNbMotsArbreCourant() const override;
    int DonneNbMotsPourItem(int jeton, int noGraphie) const override;
    bool DonnePosMotInterne(int jeton, int noGraphie, int noMot, int &jetonMot, int &lgOrig,
                            int &lgCorrigee) const override;
    std::vector<correcteur::incremental::ElementDeclencheurLocal> DonneDeclencheursArbreCourant() const override;

    InfoMot *DonneInfoMot(int jeton, int noMot, int *premier, int *dernier) const override;
    InfoMot *DonneInfoMotPourItem(int jeton, int noGraphie, int noMot, int *premier, int *dernier) const override;
    void DonneLesMots(int jeton, std::set<InfoMot *> &mots) const override;
    void DonneLesMotsTaisables(int jeton, std::set<InfoMot *> &mots) const override;
    void DonneLesMotsTaisablesPourItem(int jeton, int noGraphie, std::set<InfoMot *> &mots) const override;
    std::vector<int> DonneJetonsAvecMots(std::set<InfoMot *> const &mots) const override;
    std::vector<int> DonneJetonsAvecMotsTus(std::vector<MotIgnore const *> const &mots) const override;
    std::vector<int>
    DonneJetonsCorrespondants(std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> const &resultats,
                              bool identiteRepresentant, bool identiteMot) const override;

    UniChaine DonneGraphieOrig(int jeton, bool depuisFinPrecedent, bool avecBlancsApres) const override;
    UniChaine DonneGraphieOrigDeA(int premier, int dernier, bool depuisFinPrecedent,
                                  bool avecBlancsApres) const override;
    std::vector<EmpanLangue> DonneEmpansLangue() const override;
    eLangue DonneLangueJeton(int jeton) const override;
    eLangue DonneLangueSegment(int jeton) const override;
    bool EstDansDialogue(int jeton) const override;
    bool ContientDialogue() const override;
    Phrase *DonnePhrase() const override;
    int DonneStatsNbMots() const override;
    int DonneStatsNbMotsTexteAffiche() const override;
    InterfaceRovavo_MotResultat *DonneLeMot(int position, int &debut, int &fin, InterfaceRovavo *rovavo) const override;

    unsigned DonneDetectionsVigimel() const override;
    ErrInfo *DonneErreurVariantes(int jeton) const override;
    bool EstTaisable(int jeton, int noGraphie, std::vector<ErrInfo *> const &erreurs) const override;
    void ExtraisLesErreursLing(int jeton, int noGraphie, nbk::ListeC<ErrInfo *> &sortie) const override;
    void PourChaqueJetonErreursLing(int premier, int fin, int noGraphie, FonctionErreursJeton const &f) const override;
    void ExtraisLesErreursStyle(int jeton, int noGraphie, nbk::ListeC<ErrInfo *> &sortie) const override;
    void ExtraisLesErreursTypo(int jeton, int noGraphie, bool vueCorrigee,
                               nbk::ListeC<ErrInfo *> &sortie) const override;
    bool GraphieTresDifferenteListeDetec(int jeton, int noGraphie, int masque) const override;
    bool OnCreeUnSouligne(int jeton, int &nbGroupes, int masque) const override;
    bool ReglRapideRuptures(int jeton) const override;
    void TrouveReglesActives(int jeton, std::vector<ErrInfo *> const &erreurs, bool rupture,
                             std::vector<IdArticle> &sortie) const override;
    void DonneRuptures(std::vector<DetectPrisme *> &sortie) const override;
    bool MentionnePieceJointe(UniChaine &sortie) const override;

    Correction *DonneCorrection(int jeton) const override;
    Correction *DonneCorrectionPourItem(int jeton, int noGraphie) const override;
    UniChaine DonneGraphieProposee(int jeton, int masque, std::vector<ErrInfo *> const &erreurs,
                                   bool sansCorrectionsATraiter, bool blancsAvant, bool blancsApres,
                                   bool blancsSelonCorrections, bool &corrigeEspacesPrec,
                                   bool &corrigeEspacesSuiv) const override;
    UniChaine DonneGraphieProposeePourItem(int jeton, int noGraphie, int masque, std::vector<ErrInfo *> const &erreurs,
                                           bool sansCorrectionsATraiter, bool blancsAvant, bool blancsApres,
                                           bool blancsSelonCorrections, bool &corrigeEspacesPrec,
                                           bool &corrigeEspacesSuiv) const override;
    ModifCorr DonneModifCorr(int jeton, int masque, std::vector<ErrInfo *> const &erreurs,
                             bool corriger) const override;
    ModifCorr DonneModifCorrPourItem(int jeton, int noGraphie, int masque, std::vector<ErrInfo *> const &erreurs,
                                     bool corriger) const override;
    std::optional<ModifCorr> DonnePropositionRemplacement(int jeton, std::vector<ErrInfo *> const &erreurs,
                                                          DetectPrisme const *detection) const override;
    void MarqueCorrection(int jeton, int masque, std::vector<ErrInfo *> const &erreurs, bool annuler) override;
    bool PhraseDoitEtreRafraichie(std::set<InfoMot *> const &motsModifies) override;
    UniChaine DonneTexteCorrige(int masque) const override;
    // A sentence whose positions overflowed is analysed without correction:
    // nothing is made. A change the text processor's text does not match
    // (other characters, a character that cannot be edited) is left alone.
    void AppliqueCorrections() override;
    nbk::ChaineN DonneExplicationBreve(int jeton, std::vector<ErrInfo *> const &erreurs, IdPrisme prisme,
                                       ErrInfo *&choisie, DetectPrisme *detection) const override;
    nbk::ChaineN DonneExplicationPourListe(int jeton, std::vector<ErrInfo *> const &erreurs,
                                           IdPrisme prisme) const override;
    nbk::ChaineN DonneExplicationBreveRupture(int jeton) const override;
    UniChaine DonneExplications(int jeton, std::vector<ErrInfo *> const &erreurs, bool rupture, bool ambiguite,
                                bool option3, std::vector<IdArticle> &articles) const override;
    nbk::ChaineN DonneTexteNatureEtFonction(int jeton, int noGraphie) const override;
    bool DonneTexteAnalyse(std::vector<UniChaine> &textes, bool balisage) const override;

    ContextePerso const &DonneContextePerso() const override;
    correcteur::analyse::ResultatsAnalyseComplets DonneAnalysePhrase() const override;
    std::optional<int> DonneIndexGlobal(int jeton, int arbre,
                                        correcteur::analyse::ResultatsAnalyseLibparlance const &r) const override;

private:
    using Verrou = std::lock_guard<std::recursive_mutex>;

    bool EstDansPhrase(int jeton) const { return jeton >= 0 && jeton < nbJetons; }
    // The segment result of an in-range token that some segment holds; null
    // otherwise, and the caller gives the out-of-range answer.
    ResAnalyseImpl *PourJeton(int jeton) const;
    // The restore of a carried error: the spelling recorded before the
    // correction, written back over its range; none when no carried
    // correction holds those entries at that token.
    std::optional<ModifCorr> RetablissementReporte(int jeton, std::vector<ErrInfo *> const &erreurs) const;
    // The long sentences of the sentence as new bounds, when the filter asks
    // for them and the threshold is set.
    void AjoutePhrasesLongues(std::vector<std::unique_ptr<DetectPrisme>> &cedees, IdPrisme prisme) const;
    // The long-sentence detections of the whole sentence, in every tree.
    void AjouteDetectionsPhrasesLongues(correcteur::analyse::ResultatsAnalyseComplets &resultats,
                                        std::map<UniChaine, int> &apostilles) const;
    // ExtraisLesErreursLing's body; the caller holds the lock.
    void ExtraisLesErreursLingSousVerrou(int jeton, int noGraphie, nbk::ListeC<ErrInfo *> &sortie) const;
    // The entries of the carried corrections that start at the token.
    void AjouteErreursReportees(int jeton, bool typographie, nbk::ListeC<ErrInfo *> &sortie) const;
    // The segment results with at least one analysis, in list order.
    template <typename F>
    void PourChaqueResultatAnalyse(F &&f) const;

    PhraseAnalysee *phrase = nullptr;
    int nbJetons = 0;
    nbk::ListeC<ResAnalyseImpl *> resultatsSegments;
    mutable std::shared_ptr<std::vector<int> const> affichesArbreCourant;
    mutable std::optional<int> nbMotsArbreCourant;
    mutable std::shared_ptr<std::vector<correcteur::incremental::TypeIncoherence> const> incoherencesArbreCourant;
    // Invalidated display lists that a caller may still hold a reference to.
    mutable std::vector<std::shared_ptr<std::vector<int> const>> affichesPerimees;
    // Which segment result holds each token of the sentence, built at the
    // first look-up after the list changed (the segments' intervals are final
    // by then); null where no segment holds the token.
    void ConstruisResultatParJeton() const;
    mutable std::vector<ResAnalyseImpl *> resultatParJeton;
    mutable bool resultatParJetonAJour = false;
    // Changes with every rebuild of the table and every change of the list
    // that leaves it out of date.
    mutable uint32_t versionResultatParJeton = 0;
    void InvalideResultatParJeton() const;
    std::vector<CorrectionReportee> reportees;
    mutable std::recursive_mutex mutex;
};
