#pragma once

// The result of analysing a sentence and of analysing one of its segments. The
// analysis results implement them; only the operations that other components call
// so far are declared.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "libparlance/ExportParlance.h"
#include "libparlance/types/IdPrisme.h"
#include "libparlance/types/Intervalle.h"

class AccumulateurLisibilite;
class ChaineLocalisable;
class ContextePerso;
class Correction;
class DetectPrisme;
class ErrInfo;
class IdArticle;
class InfoMot;
class InterfaceRovavo;
class InterfaceRovavo_MotResultat;
class MotAnalyse;
class ModifCorr;
class MotIgnore;
class Phrase;
class PrefsLingPub;
class Segment;
struct EmpanLangue;
struct StatistiquesTexte;
enum class eLangue : int32_t;
class Tas;
class UniChaine;

namespace nbk {
class ChaineN;
template <typename T>
class ListeC;
}

namespace correcteur::incremental {
class IterateurAffichesTexte;
class IterateurInfoMotsTexte;
struct ElementDeclencheurLocal;
struct TypeIncoherence;
class VarianteIncoherence;
}

namespace correcteur::analyse {
struct ResultatsAnalyseComplets;
struct ResultatsAnalyseLibparlance;
struct StatsAnalyse;
}

class LIBPARLANCE_EXPORT ResAnalyse {
public:
    // (index of the token in the walk, a spelling was chosen for the token, first
    // token of the word, last token, number of the word information in its token,
    // the word information)
    using FonctionInfoMot = std::function<void(uint64_t, bool, int, int, int, InfoMot *)>;

    // Texts of the tooltips shown outside the correction window: the left part
    // on a rewritten break and on an ambiguity, the lower part on an
    // ambiguity, and the right part on an ambiguity without error (markup).
    static ChaineLocalisable DonneApostilleRupture();
    static ChaineLocalisable DonneApostilleAmbiguiteDetecteurWeb();
    static ChaineLocalisable DonneDescriptionAmbiguiteDetecteurWeb();
    static nbk::ChaineN DonneApostilleAmbiguiteSansErreur(ContextePerso const &perso);

    ResAnalyse() = default;
    ResAnalyse(ResAnalyse const &) = default;
    virtual ~ResAnalyse();

    // Asks the processor ahead for what freeing this result will read, for a
    // walk that frees many results one after the other: stage 0 a few results
    // ahead, stage 1 closer. Each stage reads only what the stage before asked
    // for, so that nothing waits; a result whose destruction reads little does
    // nothing. Called on a finished result that the caller keeps alive.
    virtual void PrechargeLiberation(int etape) const { (void)etape; }

    // Calls f for each word information of the current analysis tree, segment by
    // segment and token by token; tokens without a valid analysis row are skipped.
    virtual void PourChaqueInfoMotArbreCourant(FonctionInfoMot const &f) = 0;
    // The text of the token in the sentence; the null string when out of range.
    virtual UniChaine DonneGraphie(int noJeton) const = 0;
    // The character interval, in the sentence, of the token the iterator designates.
    virtual correcteur::analyse::Intervalle<char>
    DonneIntervalleCaracteres(correcteur::incremental::IterateurInfoMotsTexte const &it) const = 0;

    // The display list of the current analysis tree: one token number per unit.
    virtual std::vector<int> const &DonneAffichesArbreCourant() const = 0;
    // The number of words of the unit at the token, in the current tree (0 when
    // the sentence has no tree).
    virtual int DonneNbMots(int jeton) const = 0;
    // The token range [debut, fin] of word noMot (0 <= noMot < DonneNbMots) of the
    // unit at the token.
    virtual void TrouveEtendueJetonMot(int jeton, int noMot, int &debut, int &fin) const = 0;
    // The next and the previous word start of the text from a word of this
    // sentence: past the sentence's last word, the first word of the next shown
    // sentence; before its first, the last word of the previous one.
    virtual correcteur::incremental::IterateurInfoMotsTexte
    DonneSuivant(correcteur::incremental::IterateurInfoMotsTexte const &it) const = 0;
    virtual correcteur::incremental::IterateurInfoMotsTexte
    DonnePrecedent(correcteur::incremental::IterateurInfoMotsTexte const &it) const = 0;

    // The variants of words with several accepted spellings that the current tree
    // found, one record per variant with its occurrences in the sentence.
    virtual std::vector<correcteur::incremental::TypeIncoherence> DonneIncoherencesArbreCourant() const = 0;
    // The number of the form the token has now, and of the form it had when the
    // sentence was first analysed.
    virtual int DonneNoGraphieCourante(int noJeton) const = 0;
    virtual int DonneNoGraphieInitiale(int noJeton) const = 0;
    // The character interval, in the sentence, of the display unit the iterator
    // designates.
    virtual correcteur::analyse::Intervalle<char>
    DonneIntervalleCaracteres(correcteur::incremental::IterateurAffichesTexte const &it) const = 0;
    // Writes into graphie the token (now in form noGraphie, an occurrence of
    // variante with the analysis's data donnees, whose present text is
    // texteActuel) as the chosen variant would spell it; false when the chosen
    // variant has no spelling for it.
    virtual bool DonneGraphiePourVariante(int noJeton, int noGraphie, uint64_t donnees,
                                          correcteur::incremental::VarianteIncoherence const *variante,
                                          correcteur::incremental::VarianteIncoherence const *choisie,
                                          nbk::ChaineN const &texteActuel, bool formeEstInitiale,
                                          nbk::ChaineN &graphie) const = 0;

    // Read by the text statistics and the readability counts.
    // The language of the sentence: that of the segment of its last segment
    // result; none (0) without a segment result.
    virtual eLangue DonneLanguePhrase() const = 0;
    // Adds the readability data of each segment result, in order, to the
    // accumulator, under the zone given.
    virtual void IncrementeDonneesLisibilite(AccumulateurLisibilite &accumulateur, int zone) const = 0;
    // Adds the words and the alphanumeric characters of each segment result, by
    // the segment's language, to the whole-text counters and, with avecZone, to
    // the entry of the sentence's zone.
    virtual void IncrementeStatistiquesTexte(StatistiquesTexte &stats, bool avecZone) const = 0;
    // The detections of a prism over every segment result: those the analysis
    // keeps (owned by it) go into gardees, those made for this call into cedees,
    // which the caller owns.
    virtual void DetectionsPrisme(std::vector<DetectPrisme const *> &gardees,
                                  std::vector<std::unique_ptr<DetectPrisme>> &cedees, IdPrisme prisme) const = 0;

    // ---- The rest of the queries on a sentence ----
    // Their bodies here are the answers for a token that no analysed segment
    // holds (a choice -1, a first token and an absent analysis true, otherwise
    // 0, false, nothing or the empty string), so that the sentence result
    // answers out of range through them and a test fake answers neutrally.
    // Arguments named jeton are token numbers of the sentence.

    // Trees, choices and display units.
    virtual void AjusteAmbig();
    virtual void ChangeAnalyse(int jeton, int noAnalyse);
    // The current analysis number of the token after the change.
    virtual int ChangeChoixAmbiguite(int jeton, int choix);
    virtual void ChangeChoixGraphie(int jeton, int choix);
    virtual int DonneChoixAmbiguite(int jeton) const;
    virtual int DonneChoixAmbiguiteInitial(int jeton) const;
    virtual int DonneChoixGraphie(int jeton) const;
    virtual int DonneNbGraphies(int jeton) const;
    virtual int DonneNoGraphieCorrigee(int jeton) const;
    virtual int DonneNoAnalyseCourant(int jeton) const;
    virtual void TrouveIndexEtNbAnalyses(int jeton, int &index, int &nombre) const;
    virtual correcteur::analyse::StatsAnalyse DonneStatsAnalyses(int jeton) const;
    virtual bool EstAmbigu(int jeton, int noGraphie) const;
    virtual bool EstPremierJeton(int jeton) const;
    virtual bool EstSansAnalyse(int jeton) const;
    virtual bool EstAnalysePartielle(int jeton) const;
    virtual void TrouveEtendueJetons(int jeton, int &debut, int &fin) const;
    virtual void TrouveEtendueJetonMot(int jeton, int &debut, int &fin) const;
    // The display unit after (before) the one at jeton, walking from -1 (from
    // the token count); false at the end, with jeton past the last unit.
    virtual bool DonneAfficheSuivante(int &jeton) const;
    virtual bool DonneAffichePrecedente(int &jeton) const;
    virtual int DonneNbMotsArbreCourant() const;
    virtual int DonneNbMotsPourItem(int jeton, int noGraphie) const;
    virtual bool DonnePosMotInterne(int jeton, int noGraphie, int noMot, int &jetonMot, int &lgOrig,
                                    int &lgCorrigee) const;
    virtual std::vector<correcteur::incremental::ElementDeclencheurLocal> DonneDeclencheursArbreCourant() const;

    // Words.
    virtual InfoMot *DonneInfoMot(int jeton, int noMot, int *premier, int *dernier) const;
    virtual InfoMot *DonneInfoMotPourItem(int jeton, int noGraphie, int noMot, int *premier, int *dernier) const;
    virtual void DonneLesMots(int jeton, std::set<InfoMot *> &mots) const;
    virtual void DonneLesMotsTaisables(int jeton, std::set<InfoMot *> &mots) const;
    virtual void DonneLesMotsTaisablesPourItem(int jeton, int noGraphie, std::set<InfoMot *> &mots) const;
    virtual std::vector<int> DonneJetonsAvecMots(std::set<InfoMot *> const &mots) const;
    virtual std::vector<int> DonneJetonsAvecMotsTus(std::vector<MotIgnore const *> const &mots) const;
    virtual std::vector<int>
    DonneJetonsCorrespondants(std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> const &resultats,
                              bool identiteRepresentant, bool identiteMot) const;

    // Texts and positions.
    virtual UniChaine DonneGraphieOrig(int jeton, bool depuisFinPrecedent, bool avecBlancsApres) const;
    // The sentence's analysed text of tokens premier to dernier.
    virtual UniChaine DonneGraphieOrigDeA(int premier, int dernier, bool depuisFinPrecedent,
                                          bool avecBlancsApres) const;
    // Runs of tokens of one language, in token order, covering the sentence.
    virtual std::vector<EmpanLangue> DonneEmpansLangue() const;
    virtual eLangue DonneLangueJeton(int jeton) const;
    // The language of the token's segment.
    virtual eLangue DonneLangueSegment(int jeton) const;
    virtual bool EstDansDialogue(int jeton) const;
    virtual bool ContientDialogue() const;
    virtual Phrase *DonnePhrase() const;
    virtual int DonneStatsNbMots() const;
    // The words of the sentence's displayed text, corrections made included.
    virtual int DonneStatsNbMotsTexteAffiche() const;
    // The dictionary entry of the word under a position of the text processor's
    // text, looked up through the lexical interface; debut and fin receive the
    // word's extent in that text. Null when no word lies there. The caller owns
    // the result.
    virtual InterfaceRovavo_MotResultat *DonneLeMot(int position, int &debut, int &fin,
                                                    InterfaceRovavo *rovavo) const;

    // Errors and detections.
    virtual unsigned DonneDetectionsVigimel() const;
    virtual ErrInfo *DonneErreurVariantes(int jeton) const;
    virtual bool EstTaisable(int jeton, int noGraphie, std::vector<ErrInfo *> const &erreurs) const;
    virtual void ExtraisLesErreursLing(int jeton, int noGraphie, nbk::ListeC<ErrInfo *> &sortie) const;
    // (the token, its language errors; the callee may add to the list)
    using FonctionErreursJeton = std::function<void(int, nbk::ListeC<ErrInfo *> &)>;
    // Calls f for each token from premier to fin (excluded), in order, with the
    // list ExtraisLesErreursLing(jeton, noGraphie, ...) gives it, emptied
    // before each token: a host that reads every token of a sentence so. The
    // sentence result takes its lock once for the walk (f may query the result
    // again); this body asks ExtraisLesErreursLing token by token.
    virtual void PourChaqueJetonErreursLing(int premier, int fin, int noGraphie, FonctionErreursJeton const &f) const;
    virtual void ExtraisLesErreursStyle(int jeton, int noGraphie, nbk::ListeC<ErrInfo *> &sortie) const;
    virtual void ExtraisLesErreursTypo(int jeton, int noGraphie, bool vueCorrigee,
                                       nbk::ListeC<ErrInfo *> &sortie) const;
    virtual bool GraphieTresDifferenteListeDetec(int jeton, int noGraphie, int masque) const;
    virtual bool OnCreeUnSouligne(int jeton, int &nbGroupes, int masque) const;
    virtual bool ReglRapideRuptures(int jeton) const;
    virtual void TrouveReglesActives(int jeton, std::vector<ErrInfo *> const &erreurs, bool rupture,
                                     std::vector<IdArticle> &sortie) const;
    virtual void DonneRuptures(std::vector<DetectPrisme *> &sortie) const;
    // The text mentioning an attachment is left in sortie.
    virtual bool MentionnePieceJointe(UniChaine &sortie) const;

    // Corrections, proposals and explanations. masque is a mask of error
    // categories (1 language, 2 typography, 4 style).
    virtual Correction *DonneCorrection(int jeton) const;
    virtual Correction *DonneCorrectionPourItem(int jeton, int noGraphie) const;
    virtual UniChaine DonneGraphieProposee(int jeton, int masque, std::vector<ErrInfo *> const &erreurs,
                                           bool sansCorrectionsATraiter, bool blancsAvant, bool blancsApres,
                                           bool blancsSelonCorrections, bool &corrigeEspacesPrec,
                                           bool &corrigeEspacesSuiv) const;
    virtual UniChaine DonneGraphieProposeePourItem(int jeton, int noGraphie, int masque,
                                                   std::vector<ErrInfo *> const &erreurs,
                                                   bool sansCorrectionsATraiter, bool blancsAvant, bool blancsApres,
                                                   bool blancsSelonCorrections, bool &corrigeEspacesPrec,
                                                   bool &corrigeEspacesSuiv) const;
    // The token must be in the sentence and held by a segment.
    virtual ModifCorr DonneModifCorr(int jeton, int masque, std::vector<ErrInfo *> const &erreurs,
                                     bool corriger) const;
    virtual ModifCorr DonneModifCorrPourItem(int jeton, int noGraphie, int masque,
                                             std::vector<ErrInfo *> const &erreurs, bool corriger) const;
    virtual std::optional<ModifCorr> DonnePropositionRemplacement(int jeton, std::vector<ErrInfo *> const &erreurs,
                                                                  DetectPrisme const *detection) const;
    virtual void MarqueCorrection(int jeton, int masque, std::vector<ErrInfo *> const &erreurs, bool annuler);
    // Some word of the set is used by the sentence's analysis.
    virtual bool PhraseDoitEtreRafraichie(std::set<InfoMot *> const &motsModifies);
    // The text of the sentence with every correction of the categories of
    // masque made, unit by unit.
    virtual UniChaine DonneTexteCorrige(int masque) const;
    // Makes, unit by unit, every correction of the sentence that the text
    // processor can take as it stands: its text first, then the corrector's.
    virtual void AppliqueCorrections();
    virtual nbk::ChaineN DonneExplicationBreve(int jeton, std::vector<ErrInfo *> const &erreurs, IdPrisme prisme,
                                               ErrInfo *&choisie, DetectPrisme *detection) const;
    virtual nbk::ChaineN DonneExplicationPourListe(int jeton, std::vector<ErrInfo *> const &erreurs,
                                                   IdPrisme prisme) const;
    virtual nbk::ChaineN DonneExplicationBreveRupture(int jeton) const;
    virtual UniChaine DonneExplications(int jeton, std::vector<ErrInfo *> const &erreurs, bool rupture,
                                        bool ambiguite, bool option3, std::vector<IdArticle> &articles) const;
    virtual nbk::ChaineN DonneTexteNatureEtFonction(int jeton, int noGraphie) const;
    // Appends the detailed analysis of every display unit; without any
    // analysis, the message saying so, and false.
    virtual bool DonneTexteAnalyse(std::vector<UniChaine> &textes, bool balisage) const;

    // The whole sentence.
    // Thrown at without any analysed segment: nbk::exceptions::IndexHorsBorne.
    virtual ContextePerso const &DonneContextePerso() const;
    virtual PrefsLingPub const &DonnePrefs() const;
    // The complete records of the sentence.
    virtual correcteur::analyse::ResultatsAnalyseComplets DonneAnalysePhrase() const;
    // The index in the records' trees of tree arbre of the token's segment.
    virtual std::optional<int> DonneIndexGlobal(int jeton, int arbre,
                                                correcteur::analyse::ResultatsAnalyseLibparlance const &r) const;
};

// The result of analysing one segment, as the clients of the corrector see it
// (ResAnalyseImpl, in ResAnalyseSegment.h, is the engine's).
class LIBPARLANCE_EXPORT ResAnalyseSegment {
public:
    ResAnalyseSegment() = default;
    ResAnalyseSegment(ResAnalyseSegment const &) = default;
    virtual ~ResAnalyseSegment();

    // The word the segment stands for, with its token range; null when none.
    virtual InterfaceRovavo_MotResultat *DonneLeMot(int &debut, int &fin) = 0;
    virtual void DonneMots(std::list<InterfaceRovavo_MotResultat *> &mots) = 0;
    virtual void DonneMotsAnalyses(std::vector<MotAnalyse *> &mots) = 0;
    // The weight of the analysis.
    virtual unsigned DonnePoids() = 0;
    // The analysis covers only part of the segment.
    virtual bool EstAnalysePartielle() = 0;
};
