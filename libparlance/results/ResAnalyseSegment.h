#pragma once

// The result of analysing one segment of a sentence (ResAnalyseImpl) and the
// records it is made of.
//
// A language module's analyser builds the result in a temporary arena: one
// GraPhrase per analysis tree, whose tokens point to display units (Affiche,
// AfficheErr) carrying word information, errors and corrections. Finalise then
// levels the units across trees, copies what the queries need into a final
// arena sized exactly beforehand, sharing equal objects, and builds the
// ambiguity record of every token where the trees give different texts. From
// then on the result is only read; the temporary arena goes with LibereTasTemp.
//
// Records placed in an arena are never destroyed one by one: everything a
// record points to lives in an arena too. A result belongs to the thread that
// analyses its sentence until it is handed over; it holds no lock.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/foundation/ListeT.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/IntervallesSegments.h"
#include "libparlance/types/JetonsSegment.h"
#include "libparlance/types/IdPrisme.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/engine/Liste.h"
#include "libparlance/engine/Tas.h"
#include "libparlance/types/TypesAnalyse.h"
#include "libparlance/types/Intervalle.h"
#include "libparlance/types/Statistiques.h"
#include "libparlance/results/Incoherences.h"

class AccumulateurLisibilite;
class BornePrisme;
class ChaineLocalisable;
class Correction;
class ModifCorr;
class MotResultatImpl;
class PrefsLingPub;
class Profil;
class ReglagesLing;
enum typPlateforme : int32_t;
class ContextePerso;
class CorrectionImpl;
class ControleurResAnalyse;
class CtrlCorr;
class CtrlCombi;
class DescrFonction;
class DetectPrisme;
class ErrInfo;
class ErrInfoImpl;
class IdArticle;
class IdMot;
class IdReglage;
class JetonsPhrase;
class JetonsSegment;
class InfoMot;
class InfoMotImpl;
class InterfaceRovavo_MotResultat;
class Liste;
class MotAnalyse;
class MotIgnore;
class Phrase;
class PhraseAnalysee;
class PhraseImpl;
class Segment;
struct EmpanLangue;
struct StatistiquesTexte;
enum class eLangue : int32_t;
enum eTypeSuperBref : int32_t;

namespace nbk {
template <typename T>
class ListeC;
}

namespace correcteur::incremental {
class IterateurAffichesTexte;
class IterateurInfoMotsTexte;
class IterateurJetonsTexte;
struct TypeIncoherence;
struct ElementDeclencheurLocal;
class VarianteIncoherence;
}

namespace correcteur::analyse {
enum class VisibiliteDetection : int32_t;
struct Apostille;
struct ResultatsAnalyseComplets;
struct ResultatsAnalyseInterface;
struct ResultatsAnalyseLibparlance;
struct StatsAnalyse;
}

// One word of a display unit of several words.
struct LIBPARLANCE_EXPORT MotAffiche {
    char const *graphie = nullptr; // UTF-8 in an arena, may be null
    DescrFonction *fonction = nullptr;
    InfoMotImpl *infoMot = nullptr;
    int jeton = 0;    // first token of the word
    int jetonFin = 0; // token after its last token
    int lgOrig = 0;   // length of its tokens in the original text, blanks after included
    int lgCorrigee = 0; // length it takes in the merged unit's text
};

// A display unit: one word (fonction not null; the values 0 and 1 are markers:
// 1 a one-word unit without function description, 0 a unit of several words).
class LIBPARLANCE_EXPORT Affiche : public ObjetSysto {
public:
    static DescrFonction *const kSansFonction; // the marker 1
    // True for the markers 0 and 1, which are not objects.
    static bool EstMarqueur(DescrFonction const *f) { return reinterpret_cast<std::uintptr_t>(f) <= 1; }

    Affiche() = default;
    // Inline: every clone of a unit into the final arena starts here, and a
    // call across the library's boundary cost more than the copy itself.
    // A word's count of words is not copied: its unit holds one word.
    Affiche(Affiche const &autre) : ObjetSysto(autre), fonction(autre.fonction), mots(autre.mots)
    {
        if (fonction == nullptr)
            nbMots = autre.nbMots;
    }
    Affiche &operator=(Affiche const &autre) = default;
    virtual ~Affiche();

    // Pointer equality of function, word information, change and errors; units
    // of several words are never equal. Meaningful once equal parts are interned.
    virtual bool operator==(Affiche const &autre) const;
    virtual bool AUnChangementModeLing() const;
    virtual Affiche *Clone(Tas *tas) const;
    virtual CorrectionImpl *Changement() const;
    virtual Liste *Erreurs() const;
    virtual uint64_t MemRequise() const;
    virtual void MetsChangement(CorrectionImpl *c);
    virtual void MetsErreurs(Liste *l);

    int NbMots() const { return fonction != nullptr ? 1 : nbMots; }
    bool VerifieIndexMot(int i) const { return i >= 0 && i < NbMots(); }
    bool EstUnMot() const { return fonction != nullptr; }
    InfoMotImpl *DonneInfoMotUnique() const { return static_cast<InfoMotImpl *>(mots); }
    MotAffiche *DonneMotsAffiche() const { return static_cast<MotAffiche *>(mots); }

    DescrFonction *fonction = nullptr;
    // InfoMotImpl* of a one-word unit, MotAffiche[nbMots] of a unit of several.
    void *mots = nullptr;
    int nbMots = 0;
};

// A display unit that carries its own change and its errors.
class LIBPARLANCE_EXPORT AfficheErr : public Affiche {
public:
    AfficheErr() = default;
    explicit AfficheErr(Affiche const &source);
    AfficheErr(AfficheErr const &autre) = default;
    AfficheErr &operator=(AfficheErr const &autre) = default;
    ~AfficheErr() override;

    bool operator==(Affiche const &autre) const override { return Affiche::operator==(autre); }
    bool AUnChangementModeLing() const override;
    Affiche *Clone(Tas *tas) const override;
    CorrectionImpl *Changement() const override { return changement; }
    Liste *Erreurs() const override { return erreurs; }
    uint64_t MemRequise() const override;
    void MetsChangement(CorrectionImpl *c) override { changement = c; }
    void MetsErreurs(Liste *l) override { erreurs = l; }

    // Removals of corrections: a removed error correction leaves the error in
    // the list.
    virtual void InhibeCorrectionsAutresQueReforme();
    virtual void InhibeCorrectionsLing();
    virtual void InhibeCorrectionsPourReformulation();
    virtual void InhibeCorrectionsSiCorrPersoManuelle();

    CorrectionImpl *changement = nullptr;
    Liste *erreurs = nullptr; // of ErrInfoImpl*, in the analyser's order
};

// A unit absorbed by the merging of the units of a span.
struct AfficheAFusionner {
    Affiche *affiche = nullptr;
    int jetonDebut = 0;
    int jetonFin = 0; // after its last token
    UniChaine graphie;
    int longueur = 0;
};

// One tree under construction, in the temporary arena.
class LIBPARLANCE_EXPORT GraPhrase : public ObjetSysto {
public:
    // Zero-filled units for tokens [debut, fin); the breaks list is new, the
    // bounds list is the one given or a new one.
    GraPhrase(Tas *tas, int debut, int fin, Liste *bornes = nullptr);
    GraPhrase(GraPhrase const &) = default;
    GraPhrase &operator=(GraPhrase const &) = default;

    Affiche *DonneAffiche(int jeton) const { return affiches[jeton - jetonDebut]; }
    void MetsAffiche(int jeton, Affiche *a) { affiches[jeton - jetonDebut] = a; }
    // The same unit on every token of [debut, fin].
    void MetsAffiche(int debut, int fin, Affiche *a);
    bool EstPremierJeton(int jeton) const;
    int DonneDebutAffiche(int jeton) const;
    int DonneFinAffiche(int jeton) const;
    void DonneEtendueAffiche(int jeton, int &debut, int &fin) const;

    Affiche **affiches = nullptr;
    Liste *ruptures = nullptr;     // of BornePrisme*
    Liste *bornesPrisme = nullptr; // of BornePrisme*
    int jetonDebut = 0;
    int jetonFin = 0;
    int nbSansChangement = 0;
    bool arbreOK = false;
    bool contientDialogue = false;
};

// One finalised tree, in the final arena.
struct InfoArbre {
    Affiche **affiches = nullptr; // one per token of the segment
    BornePrisme **bornesPrisme = nullptr;
    int nbBornesPrisme = 0;
    bool arbreOK = false;
    bool contientDialogue = false;
};

// The ambiguity of one token: its trees grouped by the text they give there.
struct InfoAmbig {
    Liste *domaines = nullptr;        // of Liste* of tree numbers
    Liste *domainesValides = nullptr; // restricted to valid trees, or null
    int noArbreChoisi = -1;
};

// The spacing requested with a correction.
struct LIBPARLANCE_EXPORT CorrEspacement {
    bool corrigeEspacesPrec = false;
    bool corrigeEspacesSuiv = false;
    int nbBlancsPrec = 0;
    int nbBlancsSuiv = 0;
    int typeEspacePrec = 0; // eTypeEspace
    int typeEspaceSuiv = 0;
    uint32_t attributs = 0; // given to a spacing-only correction
};

// A range of tokens of a sentence: first token, end token exclusive.
struct LIBPARLANCE_EXPORT EmpanJetons {
    int32_t debut = 0;
    int32_t fin = 0;
};

// One word of a display unit for the nature and function texts: the unit's
// first token, the word's index in the unit (0 for a one-word unit) and its
// spelling; ordered in that order.
struct LIBPARLANCE_EXPORT sMotNatFn {
    int jeton = 0;
    int index = 0;
    nbk::ChaineN graphie;

    bool operator<(sMotNatFn const &autre) const;
};

// One analysis of such a word: its nature text and its function description
// (Affiche::kSansFonction: no function); ordered by nature text, then function.
struct LIBPARLANCE_EXPORT sNatFn {
    nbk::ChaineN nature;
    DescrFonction const *fonction = nullptr;

    bool operator<(sNatFn const &autre) const;
};

class LIBPARLANCE_EXPORT ResAnalyseImpl : public ResAnalyseSegment {
public:
    using Intervalles = IntervallesJetons;
    using FonctionInfoMot = std::function<void(std::size_t position, bool graphieChoisie, int debut, int fin,
                                               int noMot, InfoMot *)>;

    // State bits.
    static constexpr uint32_t kAnalysePartielle = 0x01;
    static constexpr uint32_t kLangueNonInstallee = 0x02;
    static constexpr uint32_t kLangueDesactivee = 0x04;
    static constexpr uint32_t kReglRapideAmbig = 0x08;
    static constexpr uint32_t kPasAnalyse = 0x10;

    // Sizes of the temporary arena's blocks.
    static constexpr std::size_t kTaillePremierBlocTemp = 0x6000;
    static constexpr std::size_t kTailleBlocTemp = 0x4000;

    // The segment points back to the result until the result goes. A null
    // segment is allowed (then no token is owned), and so is a null controller.
    // A template: the segment's class is known where a result is made (the
    // corrector, the modules), and the result keeps what it needs of it, so
    // that the results code reads only the segment's record.
    template <typename S>
    ResAnalyseImpl(S *segment, ControleurResAnalyse *ctrlCorr)
        : ResAnalyseImpl(ctrlCorr, LienSegment::De(segment), LienPhrase::De(segment))
    {
    }
    ResAnalyseImpl(std::nullptr_t, ControleurResAnalyse *ctrlCorr) : ResAnalyseImpl(ctrlCorr, {}, {}) {}
    ResAnalyseImpl(ResAnalyseImpl const &) = delete;
    ResAnalyseImpl &operator=(ResAnalyseImpl const &) = delete;
    ~ResAnalyseImpl() override;
    // Asks the processor for what the destruction reads, ahead of it: the
    // record, its segment's and its final arena's first block. A document's
    // results are freed long after their analysis, out of the cache, and each
    // of those reads would otherwise wait on the one before.
    void PrechargeDestruction() const
    {
        auto const *octets = reinterpret_cast<char const *>(this);
        for (std::size_t i = 0; i < sizeof(ResAnalyseImpl); i += 64)
            __builtin_prefetch(octets + i);
        __builtin_prefetch(jetonsSegment);
        if (tasFinal != nullptr)
            tasFinal->PrechargePremierBloc();
    }

    // ---- Hooks (the language modules override them) ----
    InterfaceRovavo_MotResultat *DonneLeMot(int &debut, int &fin) override;
    void DonneMots(std::list<InterfaceRovavo_MotResultat *> &mots) override;
    void DonneMotsAnalyses(std::vector<MotAnalyse *> &mots) override;
    unsigned DonnePoids() override;
    bool EstAnalysePartielle() override;
    virtual void DonneMotsAnalyseLexicale(std::vector<MotAnalyse *> &mots);
    virtual int ChangeChoixAmbiguite(int jeton, int g);
    virtual void ChangeChoixGraphie(int jeton, int g);
    virtual bool CorrigerApostrophes() const;
    virtual nbk::ChaineN DonneAlerteRupture() const;
    virtual nbk::ChaineN DonneRepresentationCombi(CtrlCombi const *ctrl);
    virtual int DonneChoixAmbiguite(int jeton) const;
    virtual int DonneChoixAmbiguiteInitial(int jeton) const;
    virtual int DonneChoixGraphie(int jeton) const;
    virtual ErrInfo *DonneErreurVariantes();
    virtual nbk::ChaineN const &DonneMsgPourTypeSuperBref(eTypeSuperBref type) const;
    virtual int DonneNbMotsArbreCourant() const;
    virtual bool EstMotOffensantPourReformulation(IdReglage reglage);
    virtual bool EstRegionalismeDUneAutreRegion(std::vector<ErrInfo *> &erreurs, ContextePerso const &contexte);
    virtual void ExtractionsDiverses();
    virtual void ExtraisInfoAnalyseCombi();
    virtual bool GraphieTresDifferenteListeDetec(int jeton, int item, int masque) const;
    virtual bool GraphieTresDifferenteListeDetecPourArbre(int arbre, int jeton, int masque,
                                                          correcteur::analyse::InclureMotsIgnores inclure) const;
    virtual bool ReglRapideAmbig();
    virtual bool ReglRapideRuptures() const;
    // The number of words the text statistics count for the segment; virtual so
    // that the segments can be tested against results that only give a count.
    virtual int DonneStatsNbMots() const;

    // ---- Life cycle ----
    void InitTas();
    void Finalise(bool analyseurUtilisay);
    void LibereTasTemp();
    void MetsEstLangueDesactivee() { indicateurs |= kLangueDesactivee; }
    void MetsEstLangueNonInstallee() { indicateurs |= kLangueNonInstallee; }
    void MetsEstPasAnalyse() { indicateurs |= kPasAnalyse; }
    static void PreChargement();

    // ---- State ----
    bool EstLangueActive() const { return (indicateurs & (kLangueNonInstallee | kLangueDesactivee)) == 0; }
    bool EstLangueDesactivee() const { return (indicateurs & kLangueDesactivee) != 0; }
    bool EstLangueNonInstallee() const { return (indicateurs & kLangueNonInstallee) != 0; }
    bool NEstPasAnalyse() const { return (indicateurs & kPasAnalyse) != 0; }
    bool ReglRapideAmbig() const { return (indicateurs & kReglRapideAmbig) != 0; }
    bool EstSansAnalyse() const { return nbAnalyses == 0; }
    bool AnalyseCommencee() const { return analyses != nullptr; }
    eLangue DonneLangue() const;
    int DonneJetonDebut() const { return jetonDebut; }
    int DonneJetonFin() const { return jetonFin; }
    bool PosDansSegment(int jeton) const;
    bool VerifieNoJ(int jeton) const { return PosDansSegment(jeton); }
    bool VerifieNoA(int arbre) const { return arbre >= 0 && arbre < nbAnalyses; }
    Intervalles DonneIntervallesInclus() const;
    int DonneNbAnalyses() const { return nbAnalyses; }
    int DonneNoArbreInitial() const { return noArbreInitial; }
    int DonneNoArbreCourant() const { return noArbreCourant; }
    uint32_t DonneIndicateurs() const { return indicateurs; }
    Segment *DonneSegment() const { return segment; }
    // The same segment as the record the results read (null without one).
    JetonsSegment *DonneJetonsSegment() const { return jetonsSegment; }
    // The segment forgets the result when it goes first, and says so here.
    template <typename S>
    void MetsSegment(S *s)
    {
        MetsLienSegment(LienSegment::De(s));
    }
    void MetsSegment(std::nullptr_t) { MetsLienSegment({}); }
    PhraseImpl *DonnePhrase() const { return phrase; }
    // The same sentence as the results read and change it.
    PhraseAnalysee *DonnePhraseAnalysee() const { return phraseAnalysee; }
    // The same sentence through its interface, for readers that need no more.
    Phrase *DonnePhraseInterface() const;
    // The type of the segment (an eTypeSegment value); -1 without a segment.
    int DonneTypeSegment() const;
    CtrlCorr *DonneCtrlCorr() const;
    Tas *PreteTasTemp() const { return tasTemp; }
    Tas *PreteTasFinal() const { return tasFinal; }
    Liste *DonneAnalyses() const { return analyses; }
    InfoArbre const *DonneInfoArbre(int arbre) const { return infosArbres + arbre; }
    int DonneNbRuptures() const { return nbRuptures; }
    BornePrisme *const *DonneTableRuptures() const { return ruptures; }

    // Adds a tree under construction (after InitTas), in tree order.
    void AjouteAnalyse(GraPhrase *gp);
    // Setters of the analyser.
    void MetsEstAnalysePartielle() { indicateurs |= kAnalysePartielle; }
    void MetsPoids(unsigned p) { poids = p; }
    void AjouteMentionPieceJointe(nbk::ChaineN const &mot);
    DonneesPourLisibilite &PreteDonneesLisibilite() { return donneesLisibilite; }

    // ---- Building corrections (the analysers, while they fill a unit) ----
    // The corrections of a unit covering tokens [debut, fin) whose corrected
    // text is chaine, with the blanks wanted around it.
    void ConstruisCorrection(AfficheErr *unite, nbk::ChaineN &chaine, int debut, int fin, CorrEspacement &espacement,
                             eLangue langue, bool filtreToujours);
    void FiltreErreursTypeEspace(JetonsPhrase const *phrase, Affiche *unite, AfficheErr *memeUnite, nbk::ChaineN &chaine,
                                 CorrEspacement &espacement, int debut, int fin, bool &filtre);
    static void FiltreErreursDEspacement(Affiche *unite);
    static void FiltreErreursSansCorrection(Affiche *unite);
    static bool AErreursDEspacement(Affiche *unite);

    // ---- Trees, spellings and ambiguity choices ----
    void AjusteAmbig();
    void InvaliderDonneesArbreCourant() const;
    bool ArbreOKSiSansAmbig(int arbre) const;
    int DonneNoAnalyse(int arbre) const;
    int DonneNoAnalyseCourant() const;
    void TrouveIndexEtNbAnalyses(int &index, int &nombre) const;
    void ChangeDAnalyse(int noAnalyse);
    int DonneNbGraphies(int jeton) const;
    int DonneNoArbrePourItem(int jeton, int g) const;
    int DonneNoGraphieCourante(int jeton) const;
    int DonneNoGraphieInitiale(int jeton) const;
    int DonneNoGraphieCorrigee(int jeton) const;
    int DonneArbreCourant(int jeton, bool &choisi) const;
    bool EstAmbigu(int jeton, int g) const;
    bool EstPremierJeton(int jeton) const;
    void TrouveEtendueJetons(int jeton, int &debut, int &fin) const;
    void TrouveEtendueJetonMot(int jeton, int &debut, int &fin) const;
    void TrouveEtendueJetonMot(int jeton, int noMot, int &debut, int &fin) const;
    int DonneNbMotsPourArbre(int jeton, int arbre) const;
    int DonneNbMots(int jeton) const;
    int DonneNbMotsPourItem(int jeton, int g) const;
    std::vector<int> DonneAffiches(int arbre) const;
    std::vector<int> const &DonneAffichesArbreCourant() const;
    bool DonneAffichePrecedente(int arbre, int &jeton) const;
    bool DonneAfficheSuivante(int arbre, int &jeton) const;
    bool DonneAffichePrecedente(int &jeton) const;
    bool DonneAfficheSuivante(int &jeton) const;
    bool DonnePosMotInterne(int jeton, int g, int noMot, int &jetonMot, int &lgOrig, int &lgCorrigee) const;
    InfoMot *DonneInfoMotPourArbre(int jeton, int arbre, int noMot, int *premier, int *dernier) const;
    InfoMot *DonneInfoMot(int jeton, int noMot, int *premier, int *dernier) const;
    InfoMot *DonneInfoMotPourItem(int jeton, int g, int noMot, int *premier, int *dernier) const;
    InfoMotImpl *DonneInfoMotSegmentParent() const;
    nbk::ChaineN DonneGraphieOrigDeA(int debut, int fin, bool depuisFinPrecedent, bool avecBlancsApres) const;
    nbk::ChaineN DonneGraphieOrig(int jeton, bool depuisFinPrecedent, bool avecBlancsApres) const;
    correcteur::incremental::IterateurInfoMotsTexte
    DonneSuivant(correcteur::incremental::IterateurInfoMotsTexte const &it) const;
    correcteur::incremental::IterateurInfoMotsTexte
    DonnePrecedent(correcteur::incremental::IterateurInfoMotsTexte const &it) const;
    correcteur::analyse::Intervalle<char> DonneIntervalleCaracteres(correcteur::analyse::Intervalle<int> const &) const;
    correcteur::analyse::Intervalle<char> DonneIntervalleCaracteres(EmpanLangue const &) const;
    correcteur::analyse::Intervalle<char> DonneIntervalleCaracteres(int jeton, int arbre) const;
    correcteur::analyse::Intervalle<char> DonneIntervalleCaracteres(int jeton) const;
    correcteur::analyse::Intervalle<char>
    DonneIntervalleCaracteres(correcteur::incremental::IterateurAffichesTexte const &) const;
    correcteur::analyse::Intervalle<char>
    DonneIntervalleCaracteres(correcteur::incremental::IterateurJetonsTexte const &) const;
    correcteur::analyse::Intervalle<char> DonneIntervalleCaracteres(DetectPrisme const *) const;
    correcteur::analyse::Intervalle<char>
    DonneIntervalleCaracteres(correcteur::incremental::IterateurInfoMotsTexte const &) const;
    bool EstDansDialoguePourArbre(int jeton, int arbre) const;
    bool EstDansDialogue(int jeton) const;
    bool ContientDialogue() const;

    // ---- Error types, panes and detections ----
    static std::optional<IdPrisme> DonneFiltrePourTypeErreur(correcteur::analyse::TypeErreur type);
    static std::optional<correcteur::analyse::TypeErreur> DonneTypeErreur(IdPrisme id);
    static correcteur::analyse::Volet DonneVolet(correcteur::analyse::TypeErreur type);
    static int DonneModeCorr(correcteur::analyse::TypeErreur type);
    correcteur::analyse::TypeErreur DonneTypeErreurVoletLangue(ErrInfoImpl *erreur, int arbre, int jeton) const;
    static correcteur::analyse::TypeErreur DonneTypeErreurVoletTypographie(ErrInfoImpl *erreur, int);
    static correcteur::analyse::TypeErreur DonneTypeErreurVoletStyleVocabulaire(IdPrisme prisme);
    correcteur::analyse::TypeSoulignement DonneTypeSoulignement(ErrInfoImpl *erreur,
                                                                correcteur::analyse::TypeErreur type,
                                                                bool correctionManuelle, bool perso,
                                                                bool persoManuelle) const;
    std::vector<correcteur::analyse::TypeErreur> DonneTypesErreur(ErrInfoImpl *erreur, int arbre, int jeton) const;
    std::vector<correcteur::analyse::TypeErreur> DonneTypesErreurVoletStyleVocabulaire(ErrInfoImpl *erreur,
                                                                                       int) const;
    static std::vector<correcteur::analyse::Volet> DonneVolets(ErrInfoImpl *erreur, int);
    std::vector<ErrInfo *> DonneLesDetections(int jeton, int masque, correcteur::analyse::InclureMotsIgnores inclure) const;
    void ExtraisLesErreursLing(int arbre, int jeton, int noGraphie, nbk::ListeC<ErrInfo *> &sortie,
                               correcteur::analyse::InclureMotsIgnores inclure) const;
    // The same, for a token the caller has just found to be the segment's own
    // (PosDansSegment): the sentence result looks every token's segment up
    // before asking it, and the hosts read a sentence's errors token by token.
    void ExtraisLesErreursLingDUnJetonAMoi(int arbre, int jeton, int noGraphie, nbk::ListeC<ErrInfo *> &sortie,
                                           correcteur::analyse::InclureMotsIgnores inclure) const;
    // False when ExtraisLesErreursLingDUnJetonAMoi would give nothing at the
    // token without looking further: no analysis, or no tree's unit there
    // carries an error. Most tokens are so, and a host's walk over a sentence
    // asks it before the call.
    bool PeutAvoirErreursAuJetonAMoi(int jeton) const
    {
        if (nbAnalyses == 0)
            return false;
        if (infosArbres == nullptr)
            return true;
        if (nbAnalyses == 1) {
            // Nearly every sentence has one tree: its unit alone answers,
            // without the walk over the trees.
            Affiche const *const unite = infosArbres->affiches[jeton - jetonDebut];
            Liste const *const liste = unite != nullptr ? unite->Erreurs() : nullptr;
            return liste != nullptr && liste->DonneNbreDElements() > 0;
        }
        for (int a = 0; a < nbAnalyses; ++a) {
            Affiche const *const unite = DonneAffiche(jeton, a);
            Liste const *const liste = unite != nullptr ? unite->Erreurs() : nullptr;
            if (liste != nullptr && liste->DonneNbreDElements() > 0)
                return true;
        }
        return false;
    }
    void ExtraisLesErreursStyle(int arbre, int jeton, int noGraphie, nbk::ListeC<ErrInfo *> &sortie,
                                correcteur::analyse::InclureMotsIgnores inclure) const;
    void ExtraisLesErreursTypo(int arbre, int jeton, bool vueCorrigee, nbk::ListeC<ErrInfo *> &sortie,
                               correcteur::analyse::InclureMotsIgnores inclure) const;
    bool EstTaisable(int jeton, int item, std::vector<ErrInfo *> const &erreurs) const;
    // Some language error of the list (of ErrInfoImpl*) can be silenced; false for null.
    static bool ADetectTaisable(Liste *erreurs);
    int ADesDetections(int masque, correcteur::analyse::InclureMotsIgnores inclure, bool avecRuptures) const;
    unsigned DonneDetectionsVigimel() const;
    bool OnAfficheSuggestion(std::vector<ErrInfo *> const &erreurs, ErrInfo *&choisie) const;
    bool OnCreeUnSouligne(int jeton, int &nbGroupes, int masque) const;
    void TrouveReglesActives(int jeton, std::vector<ErrInfo *> const &erreurs, bool rupture,
                             std::vector<IdArticle> &sortie) const;
    bool MentionnePieceJointe(UniChaine &sortie) const;
    void DonneLesMots(int jeton, std::set<InfoMot *> &mots) const;
    void DonneLesMotsPourArbres(int jeton, std::vector<int> &arbres, std::set<InfoMot *> &mots) const;
    void DonneLesMotsTaisables(int jeton, std::set<InfoMot *> &mots) const;
    void DonneLesMotsTaisablesPourArbre(int jeton, int arbre, std::set<InfoMot *> &mots) const;
    void DonneLesMotsTaisablesPourArbres(int jeton, std::vector<int> &arbres, std::set<InfoMot *> &mots) const;
    void DonneLesMotsTaisablesPourItem(int jeton, int item, std::set<InfoMot *> &mots) const;
    void PourChaqueAnalyse(int premierNo, std::function<void(int arbre, int no)> const &f) const;

    // ---- Words, prism detections and walks ----
    std::vector<int> DonneJetonsAvecMots(std::set<InfoMot *> const &mots) const;
    std::vector<int> DonneJetonsAvecMotsTus(std::vector<MotIgnore const *> const &mots) const;
    std::vector<int> DonneJetonsCorrespondants(std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> const &r,
                                               bool identiteRepresentant, bool identiteMot) const;
    void DetectionsPrisme(std::vector<DetectPrisme *> &sortie, IdPrisme prisme, int arbre) const;
    void DetectionsPrisme(std::vector<DetectPrisme *> &stockees, std::vector<std::unique_ptr<DetectPrisme>> &volatiles,
                          IdPrisme prisme) const;
    void DetectionsPrismeVolatiles(std::vector<std::unique_ptr<DetectPrisme>> &volatiles, IdPrisme prisme,
                                   std::vector<DetectPrisme *> const &stockees) const;
    // The prisms of what DetectionsPrisme(stockees, volatiles, prisme) gives,
    // each handed to compte with no detection built, after the stored ones
    // are appended to stockees. With mots, the segment's DonneStatsNbMots() is
    // added to *mots from the same walk of the current tree.
    using FonctionPrisme = std::function<void(IdPrisme)>;
    void ComptePrismes(std::vector<DetectPrisme *> &stockees, IdPrisme prisme, FonctionPrisme const &compte,
                       int *mots) const;
    void DonneRuptures(std::vector<DetectPrisme *> &sortie) const;
    void PourChaqueInfoMotArbreCourant(std::vector<int> const &jetons, FonctionInfoMot const &f) const;
    std::vector<correcteur::incremental::ElementDeclencheurLocal>
    DonneDeclencheursArbreCourant(std::vector<int> const &jetons) const;
    std::vector<correcteur::incremental::TypeIncoherence> const &
    DonneIncoherencesArbreCourant(std::vector<int> const &jetons) const;
    correcteur::analyse::StatsAnalyse DonneStatsAnalyses() const;
    void IncrementeDonneesLisibilite(AccumulateurLisibilite &accumulateur, int zone) const;
    void IncrementeStatistiquesTexte(StatistiquesTexte &stats, bool avecZone) const;

    // ---- Filling the analysis records of the sentence ----
    // The sentence result keeps these indexes over all its segments while it
    // fills one set of records, so that equal entries share one id: the cleaned
    // apostille text, the correction object, the prism span.
    using IndexApostilles = std::map<UniChaine, int>;
    using IndexCorrections = std::map<CorrectionImpl const *, int>;
    using IndexDetectionsPrismes = std::map<DetectPrisme const *, int>;

    // Appends the detections, corrections, apostilles and groups of every
    // candidate tree of the segment, numbering the trees from premierNoAnalyse;
    // only the tokens of empan are visited (the prism spans and breaks of each
    // tree always are).
    void RemplisAnalysePhrase(correcteur::analyse::ResultatsAnalyseComplets &resultats, IndexApostilles &apostilles,
                              IndexCorrections &corrections, IndexDetectionsPrismes &prismes, int premierNoAnalyse,
                              EmpanJetons const &empan) const;
    // The detections of the unit that starts at jeton in one tree.
    void RemplisAnalysePhrasePourJeton(correcteur::analyse::ResultatsAnalyseComplets &resultats, int arbre,
                                       int noAnalyse, int jeton, IndexApostilles &apostilles,
                                       IndexCorrections &corrections) const;
    // The id of the record of the correction c over intervalle, shared with an
    // equal record already made.
    int RemplisAnalysePhraseAvecCorrection(correcteur::analyse::ResultatsAnalyseComplets &resultats,
                                           IndexCorrections &corrections,
                                           correcteur::analyse::Intervalle<char> const &intervalle,
                                           CorrectionImpl const *c) const;
    // The id of the apostille of texte once its markup is cleaned, appended the
    // first time that cleaned text is met. texteEchappe: the text between the
    // engine's tags is the user's, escaped (a personal alert rule's title or
    // proposal); the cleaning rewrites the tags and leaves it escaped, so that
    // it stays text in the apostille (the cleaning otherwise decodes reserved
    // characters once, which would make "&lt;b&gt;" live markup again).
    static int TrouveOuInsereApostille(std::vector<correcteur::analyse::Apostille> &apostilles,
                                       IndexApostilles &index, nbk::ChaineN const &texte, bool texteEchappe = false);

    // ---- Prism and pane detections of the records ----
    // A prism span outside the style, e-mail-check and revision panes, made once
    // per span for all the trees of the segment.
    void InsereDetectionPrismeSiEstUnique(int noAnalyse, int arbre, correcteur::analyse::ResultatsAnalyseInterface &interface,
                                          correcteur::analyse::ResultatsAnalyseLibparlance &libparlance,
                                          DetectPrisme const *detection, IndexDetectionsPrismes &prismes) const;
    // One prism detection per prism of the written or corrected form of the
    // tokens [jetons.borneDebut, jetons.borneFin).
    void InsereDetectionsPrismesPourFiltres(int noAnalyse, int arbre,
                                            correcteur::analyse::ResultatsAnalyseInterface &interface,
                                            correcteur::analyse::ResultatsAnalyseLibparlance &libparlance,
                                            std::vector<IdPrisme> const &ecrite, std::vector<IdPrisme> const &corrigee,
                                            correcteur::analyse::Intervalle<int> const &jetons) const;
    // Records that the tokens are a personal word in that analysis.
    void InsereOuCompleteMotPerso(correcteur::analyse::Intervalle<int> const &jetons, int noAnalyse,
                                  correcteur::analyse::ResultatsAnalyseInterface &interface) const;

    // ---- Corrections and replacement proposals ----
    // Sets of corrections are ordered by address. A category mask's bit 1
    // (linguistic) also brings in the display unit's own change.
    Correction *DonneCorrection(int jeton) const;
    Correction *DonneCorrectionPourItem(int jeton, int item) const;
    void DonneCorrectionsCorrigees(int jeton, int arbre, std::set<CorrectionImpl *> &sortie) const;
    void DonneCorrectionsATraiter(int jeton, int arbre, int masque, std::vector<ErrInfo *> const &erreurs,
                                  std::set<CorrectionImpl *> &sortie) const;
    // The spelling of the token's display unit once the corrections of the
    // errors are made (or undone, sansCorrectionsATraiter), with the blanks
    // before and after it when asked or, blancsSelonCorrections, when the
    // corrections rewrite them; the two out-flags say whether they do.
    UniChaine DonneGraphieProposeePourArbre(int jeton, int arbre, int masque, std::vector<ErrInfo *> const &erreurs,
                                            bool sansCorrectionsATraiter, bool blancsAvant, bool blancsApres,
                                            bool blancsSelonCorrections, bool &corrigeEspacesPrec,
                                            bool &corrigeEspacesSuiv) const;
    UniChaine DonneGraphieProposee(int jeton, int masque, std::vector<ErrInfo *> const &erreurs,
                                   bool sansCorrectionsATraiter, bool blancsAvant, bool blancsApres,
                                   bool blancsSelonCorrections, bool &corrigeEspacesPrec,
                                   bool &corrigeEspacesSuiv) const;
    UniChaine DonneGraphieProposeePourItem(int jeton, int item, int masque, std::vector<ErrInfo *> const &erreurs,
                                           bool sansCorrectionsATraiter, bool blancsAvant, bool blancsApres,
                                           bool blancsSelonCorrections, bool &corrigeEspacesPrec,
                                           bool &corrigeEspacesSuiv) const;
    UniChaine DonneGraphieProposee(int jeton, int masque, bool blancsApres) const;
    // The token's display unit in the current tree with every correction of
    // its errors made, and the blanks on either side as those corrections
    // leave them (the typed ones unless one rewrites them: corrigeAvant,
    // corrigeApres). Without a tree, the token as typed. Needs no controller.
    // With textesTapes false, a unit that no correction changes is only
    // marked telleQueTapee and its three texts are left empty: the caller
    // reads tokens premier to dernier and their blanks from the sentence.
    struct UniteCorrigee {
        int premier = 0;
        int dernier = 0;
        UniChaine avant;
        UniChaine graphie;
        UniChaine apres;
        bool corrigeAvant = false;
        bool corrigeApres = false;
        bool telleQueTapee = false;
    };
    UniteCorrigee DonneUniteCorrigee(int jeton, int masque, bool textesTapes = true) const;
    // Making errors that involve no correction (an unknown word) makes their
    // replacement proposal (DonnePropositionRemplacement).
    ModifCorr DonneModifCorr(int jeton, int masque) const;
    ModifCorr DonneModifCorr(int jeton, int masque, std::vector<ErrInfo *> const &erreurs, bool corriger,
                             std::optional<int> arbre) const;
    ModifCorr DonneModifCorrPourItem(int jeton, int item, int masque, std::vector<ErrInfo *> const &erreurs,
                                     bool corriger) const;
    // The smallest change of the displayed text (and of the word processor's)
    // that gives tokens premier to dernier the spelling.
    ModifCorr DonneModifCorr(int premier, int dernier, UniChaine const &graphie, bool blancsAvant, bool blancsApres,
                             bool garderFormat, bool suppression, bool motsEntiers) const;
    std::optional<nbk::ChaineN> DonnePropositionRemplacement(int jeton, ErrInfo const *erreur,
                                                             DetectPrisme const *detection) const;
    std::optional<ModifCorr> DonnePropositionRemplacement(int jeton, std::vector<ErrInfo *> const &erreurs,
                                                          DetectPrisme const *detection) const;
    bool DonneGraphiePourVariante(int jeton, int item, int noMot,
                                  correcteur::incremental::VarianteIncoherence const *variante,
                                  correcteur::incremental::VarianteIncoherence const *cible, UniChaine graphie,
                                  UniChaine &resultat, bool option) const;
    void MarqueCorrection(int jeton, int masque, std::vector<ErrInfo *> const &erreurs, bool annuler);
    // Tokens [debut, fin) giving the context of a correction at the token.
    correcteur::analyse::Intervalle<int> DonneIntervalleContexteCorrection(int masque, int arbre, int jeton) const;
    bool PhraseDoitEtreRafraichie(std::set<InfoMot *> const &motsModifies);
    // The controller's; without controller, nbk::exceptions::PointeurInvalide.
    // The proposals and changes above need none (without controller, the
    // whole-words setting is off).
    ContextePerso const &DonneContextePerso() const;
    PrefsLingPub const &DonnePrefs() const;
    Profil const &DonneProfil() const;
    ReglagesLing const &DonneReglagesLing() const;

    // ---- Explanations and analysis texts ----
    // Tooltips are small XML documents: texts that come from the user (personal
    // alert rules) are escaped, only the engine's own tags are markup.
    nbk::ChaineN DonneExplicationBreve(std::vector<ErrInfo *> const &erreurs, IdPrisme prisme, ErrInfo *&choisie,
                                       int jeton, DetectPrisme *detection) const;
    nbk::ChaineN DonneExplicationPourListe(std::vector<ErrInfo *> const &erreurs, IdPrisme prisme) const;
    nbk::ChaineN DonneExplicationBreveRupture(int jeton) const;
    // The tooltip; the guide articles it links to are appended to articles.
    UniChaine DonneExplications(int jeton, std::vector<ErrInfo *> const &erreurs, bool rupture, bool ambiguite,
                                bool option3, std::vector<IdArticle> &articles) const;
    static UniChaine DonneExplicationGeneriqueFiltre(ContextePerso const &perso, typPlateforme plateforme,
                                                     IdPrisme prisme);
    static UniChaine DonneAlertesPourMotTu(ContextePerso const &perso, MotResultatImpl *mot);
    ChaineLocalisable DonneMessageAucuneAnalyse() const;
    void DonneTexteAnalyse(int jeton, bool montrerChangement, std::vector<UniChaine> &sortie, bool balisage) const;
    nbk::ChaineN DonneTexteNatureEtFonction(int jeton, int noGraphie) const;
    // The tooltip line of one error, also the text of a detection in the
    // analysis records.
    static nbk::ChaineN ComposeLigneExplication(ContextePerso const &perso, ErrInfoImpl *erreur,
                                                nbk::ChaineN explication, std::vector<IdArticle> *articles,
                                                bool lienParCle);

protected:
    // The key of a grouped detection reads the unit's original text.
    friend class FournisseurDInfoDetectionAvecErreurs;

    // ---- Hooks ----
    virtual void AjusteTitreDetectionMultiple(ErrInfoImpl *erreur, nbk::ChaineN const &chaine);
    virtual void DonneFiltresPourArbre(int jeton, int arbre, bool formeEcrite, IdPrisme prisme,
                                       std::vector<IdPrisme> &sortie, correcteur::analyse::InclureMotsIgnores inclure) const;
    virtual IdReglage DonneReglageAmbiguite() const;

    // ---- Finalisation ----
    void NivelleLesAffiches();
    void FusionneAffiches(GraPhrase *gp, int debut, int fin, Tas *tas);
    void FusionneAffiches(std::vector<AfficheAFusionner> &v, Affiche *cible, Tas *tas);
    void VerifieBornesPrisme();
    uint64_t FinaliseCreation(bool realise);
    uint64_t Fusionne(bool realise);
    uint64_t FusionneBornesPrisme(bool realise);
    uint64_t CreeDomaines(bool realise);
    // Interning of one object among those already kept (vus): p becomes the
    // kept equal object, or a copy in the final arena (realise), or is kept as
    // it is and its size returned (the counting pass).
    uint64_t FusionneAffiche(Liste &vus, Affiche *&p, bool realise);
    uint64_t FusionneChaine(Liste &vus, char const *&p, bool realise);
    uint64_t FusionneChangement(Liste &vus, CorrectionImpl *&p, bool realise);
    uint64_t FusionneErreur(Liste &vus, ErrInfoImpl *&p, bool realise);
    uint64_t FusionneFonction(Liste &vus, DescrFonction *&p, bool realise);
    uint64_t FusionneInfoMot(Liste &vus, InfoMotImpl *&p, bool realise);
    uint64_t FusionneListe(Liste &vus, Liste *&p, bool realise, bool identique);

    // ---- Trees, spellings and ambiguity choices ----
    void AssigneNoDArbre();
    void ChangeNoArbreCourant(int arbre);
    bool NoArbreEstValide(int arbre) const;
    // The walk of the volatile detections under prisme, shared by their making
    // and their count: marque(debut, fin, id) for the segment's tone, unite(a,
    // aMoi, ids) for the prisms of each displayed unit that has some, and
    // mots(a, b, g, nbMots, prismes, mot) for each owned unit of a tree b in range (mot(i, premier, dernier)
    // as DonneInfoMotPourArbre(a, b, i, ...)), whose words bear detections only when prismes (tree offered).
    template <class FMarque, class FUnite, class FMots>
    void ParcoursPrismesVolatiles(IdPrisme prisme, std::vector<DetectPrisme *> const &stockees, FMarque &&marque,
                                  FUnite &&unite, FMots &&mots) const;
    int TrouveNoArbrePourNoAnalyse(int n) const;
    std::vector<int> DonneNoArbres(bool tous) const;
    std::vector<int> DonneNoArbres() const;
    int DonneNbGraphies(bool tous, int jeton) const;
    std::vector<int> DonneNoArbresPourNoGraphie(bool tous, int jeton, int g) const;
    std::vector<int> DonneNoArbresPourNoGraphie(int jeton, int g) const;
    int DonneNoGraphiePourNoArbre(int jeton, int arbre) const;
    int DonneNoArbrePourChangementAmbiguite(int jeton, int g) const;
    bool EstAmbigAvecOrig(int jeton, int &niveau) const;
    static int DonneNiveauChangement(GraPhrase *gp, int jeton);
    InfoAmbig *DonneInfoAmbig(int jeton) const { return infosAmbig[jeton - jetonDebut]; }
    Affiche *DonneAffiche(int jeton, int arbre) const { return infosArbres[arbre].affiches[jeton - jetonDebut]; }
    int DonneDebutAffiche(int jeton, int arbre, int limite) const;
    int DonneFinAffiche(int jeton, int arbre, int limite) const;
    bool EstPremierJetonPourArbre(int jeton, int arbre) const;
    void TrouveEtendueJetonsPourArbre(int jeton, int arbre, int &debut, int &fin) const;
    // The token that carries the blanks after a token: the last of the empty
    // tokens that follow a French word (into which a contraction may be
    // split), or the token itself.
    int DernierJetonAvecVides(int jeton) const;
    nbk::ChaineN DonneGraphieOrigPourArbre(int jeton, int arbre, bool depuisFinPrecedent, bool avecBlancsApres) const;
    nbk::ChaineN DonneGraphieAnalyse(int jeton, int arbre) const;
    bool AAuMoinsUneErreur(int jeton, int arbre, int masque) const;
    bool ACorrectionsLingPourNoGraphie(int arbre, int jeton, int g) const;
    bool AErreursLingPourNoGraphie(int arbre, int jeton, int g) const;

    // ---- Error types, panes and detections ----
    void DonneLesErreurs(int jeton, int arbre, std::vector<ErrInfo *> &sortie, int masque, bool vueCorrigee,
                         correcteur::analyse::InclureMotsIgnores inclure) const;
    bool ErreurActive(ErrInfo *erreur, int arbre, int jeton, int masque) const;
    bool ErreurEstTue(ErrInfoImpl *erreur, int jeton, int arbre) const;
    // jetonAMoi: the caller knows PosDansSegment(jeton) holds.
    void ExtraisLesErreursFusionnees(int arbre, int jeton, int noGraphie, nbk::ListeC<ErrInfo *> &sortie,
                                     correcteur::analyse::InclureMotsIgnores inclure, int masque,
                                     bool jetonAMoi = false) const;
    void ExtraisLesErreursTypoPourDetectionVolet(
        int arbre, int jeton, bool deuxVues, nbk::ListeC<ErrInfo *> &sortie,
        std::map<ErrInfo *, correcteur::analyse::VisibiliteDetection> &visibilites) const;
    ErrInfoImpl *DonneErreurRupture(int jeton) const;

    // ---- Words ----
    std::vector<int> DonneJetonsAvecNoMots(std::set<IdMot> const &identites, bool identiteRepresentant,
                                           bool identiteMot) const;

    // ---- Explanations and analysis texts ----
    nbk::ChaineN DonneExplicationAmbiguiteSansErreur(int nbGraphies, bool ambiguite, bool option3,
                                                     bool lienParCle) const;
    nbk::ChaineN DonneLigneExplicationErreurRupture(int jeton, std::vector<IdArticle> *articles,
                                                    bool lienParCle) const;
    UniChaine EcrisAnalyseDUnMot(Affiche *unite, UniChaine graphie, UniChaine nature, UniChaine fonction,
                                 bool montrerChangement, int arbre, int jeton, bool balisage) const;
    void CreeListeDeMotsNatFn(int jeton, int noGraphie, std::map<sMotNatFn, std::set<sNatFn>> &sortie) const;
    nbk::ChaineN DonneNatFncDUnMot(std::set<sNatFn> &ensemble) const;
    int DonneNbErreurs(int jeton, int arbre, int masque) const;

    // A segment as the result holds it: its class's pointer (handed back by
    // DonneSegment), its record, and its walk of the included intervals (its
    // own tokens and those of its inactive daughters), taken where the
    // segment's class is known.
    struct LienSegment {
        Segment *segment = nullptr;
        JetonsSegment *jetons = nullptr;
        Intervalles (*inclus)(JetonsSegment const &) = nullptr;

        template <typename S>
        static LienSegment De(S *s)
        {
            if (s == nullptr)
                return {};
            return {s, s, [](JetonsSegment const &j) { return static_cast<S const &>(j).DonneIntervallesInclus(); }};
        }
    };
    // The segment's sentence (null without segment or sentence), as the
    // corrector's class, as the results' interface and as its tokens.
    struct LienPhrase {
        PhraseImpl *phrase = nullptr;
        PhraseAnalysee *analysee = nullptr;
        JetonsPhrase const *jetons = nullptr;

        template <typename S>
        static LienPhrase De(S *s)
        {
            auto *p = s != nullptr ? s->DonnePhrase() : nullptr;
            if (p == nullptr)
                return {};
            return {p, p, &p->DonneJetons()};
        }
    };
    ResAnalyseImpl(ControleurResAnalyse *ctrlCorr, LienSegment lien, LienPhrase lienPhrase);
    void MetsLienSegment(LienSegment lien);

    // ---- Data ----
    ControleurResAnalyse *ctrlCorr = nullptr;
    Segment *segment = nullptr;
    PhraseImpl *phrase = nullptr;
    // The segment and the sentence as the results read them: the segment's
    // record and the sentence's interface, set with the two above.
    JetonsSegment *jetonsSegment = nullptr;
    PhraseAnalysee *phraseAnalysee = nullptr;
    Intervalles (*intervallesInclus)(JetonsSegment const &) = nullptr;
    // The sentence's tokens and analysed text (null without a sentence): what
    // the finalisation reads, without the sentence's class.
    JetonsPhrase const *jetonsPhrase = nullptr;
    Tas *tasTemp = nullptr;
    Liste *analyses = nullptr; // of GraPhrase*, in tree order, in tasTemp
    int jetonDebut = 0;
    int jetonFin = 0; // exclusive
    int nbAnalyses = 0;
    int noArbreInitial = 0;
    int noArbreCourant = 0;
    uint32_t indicateurs = 0;
    uint32_t poids = 0;
    int nbRuptures = 0;
    nbk::ListeT<nbk::ChaineN> mentionsPieceJointe;
    // The final arena lives in the result: one allocation less for every
    // segment. tasFinal points to it once the result is finalised.
    std::optional<Tas> tasFinalEnPlace;
    Tas *tasFinal = nullptr;
    InfoArbre *infosArbres = nullptr;
    InfoAmbig **infosAmbig = nullptr;
    BornePrisme **ruptures = nullptr;
    DonneesPourLisibilite donneesLisibilite;
    std::map<int, int> choixAmbiguite;
    std::map<int, int> choixGraphie;
    mutable std::optional<std::vector<int>> affichesArbreCourant;
    mutable std::optional<int> nbMotsArbreCourant;
    mutable std::optional<std::vector<correcteur::incremental::TypeIncoherence>> incoherencesArbreCourant;

private:
    // The length, in the original text, of tokens debut to fin with the blanks
    // after the last.
    int DonneLgOrig(int debut, int fin) const;
    // The display unit of the token in the tree with the chosen corrections
    // applied to it and its blanks; false (unit untouched) for a tree or token
    // the segment does not have. The out-flags say whether the corrections to
    // process rewrite the blanks. textesTapes: as for DonneUniteCorrigee.
    bool AppliqueCorrectionsUnite(int jeton, int arbre, int masque, std::vector<ErrInfo *> const &erreurs,
                                  bool sansCorrectionsATraiter, UniteCorrigee &unite, bool &corrigeEspacesPrec,
                                  bool &corrigeEspacesSuiv, bool textesTapes = true) const;
    // The whole-words setting of the controller's context, off without one.
    bool CorrigeLesMotsEntiers() const;
};
