#pragma once

// The engine's sentence: its positions in the text processor and in the
// corrector, its flags and links, its texts and its packed token records.
// Building, tokenising, analysing and transforming a sentence belong to the
// corrector, which derives from this class and supplies the operations left
// abstract here (tokenisation, the last character, waiting for a task, the
// positions it computes).
//
// Who writes what. A sentence is read without a lock by the analysis threads
// and by the corrector; the reference count of its shared ownership is atomic.
// So that no field is written while another thread reads it:
// - the corrector's thread (the serial queue that drives the text container)
//   writes every field of the "corrector" group below, and only while no
//   analysis task of the sentence is running;
// - the one analysis task running on the sentence writes the "analysis" group,
//   before it marks its task done in the completed tasks; other threads read
//   those fields only once they have seen that mark (AnalyseEstFinie,
//   AttendsAnalyseFinie), which publishes them;
// - the completed tasks, the two set-once marks (dialogue, interlocutor) and
//   the languages mask, written by worker threads while others may read them,
//   are atomic.
// Sentences are owned by shared pointers; a sentence hands out shared or weak
// references to itself (a shared reference once its owners are gone throws
// std::bad_weak_ptr).

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <boost/uuid/uuid.hpp>

#include "libcorekit/foundation/Fil.h"
#include "libcorekit/lexicon/MapPos.h"
#include "libcorekit/settings/Traces.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributs.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/IntervallesSegments.h"
#include "libparlance/types/JetonsPhrase.h"
#include "libparlance/corrector/PartLanguesComptee.h"
#include "libparlance/types/PhraseAnalysee.h"
#include "libparlance/corrector/PhrasesDependantes.h"
#include "libparlance/lexical/Introns.h"

class Anonymisation;
class ContextePerso;
class ControleurPhrase;
class DetectPrisme;
class UniChaineFormatee;
class InfoPhraseLangue;
class ResAnalyseML;
class Segment;
struct MemoContextesIdentification;
class ModifCorr;
class PrefsLingPub;

// The enumerators the tokeniser and the analysis give meaning to; only the
// values the sentence's own tests use are named here.
enum eAlphabet : int32_t {};
enum eNiveauIntron : int32_t {};
// The script class of a token.
enum eAlphabetJeton : int32_t {
    eAlphabetLatin = 0,
    eAlphabetNonLatin = 1,
    eAlphabetNeutre = 2,
};
// The analysis tasks of a sentence; a completed task sets bit 1 << task.
enum eTacheAnalyse : int32_t {
    eTacheDetectionLangue = 1,
    eTacheAnalyseComplete = 4,
};
enum eTypeJumeau : int32_t {};
enum eOuverture : int32_t {};
enum eCassePremierMot : int32_t {};
// How a paragraph opens.
enum eMarqueDebutParag : int32_t {
    eMarqueDebutParagTiretLong = 0,
    eMarqueDebutParagTiretCourt = 1,
    eMarqueDebutParagTDU = 2,
    eMarqueDebutParagGuillemetFermant = 3,
    eMarqueDebutParagNumero = 4,
    eMarqueDebutParagAucune = 5,
};

// The tokens and the analysed text are the JetonsPhrase base: code that reads
// only them takes that record (DonneJetons) and needs nothing of this class.
// What the analysis results read and change of a sentence is PhraseAnalysee;
// its functions are final here, so that calls on this class stay direct.
// What a take knows of a kept sentence before asking whether it must be
// analysed again, sparing two tests: memesSignes, that the signs of its last
// intrusion check hold the same signs as its zone's now (the zone's signs did
// not change), so over the same span it finds them unchanged without reading
// them; casseAJour, that nothing its case and paragraph state is computed from
// changed since the last take set it (the same texts, the same previous
// sentence, in the same state).
struct DejaConnuReanalyse {
    bool memesSignes = false;
    bool casseAJour = false;
};

class LIBPARLANCE_EXPORT PhraseImpl : public PhraseAnalysee,
                                      public ReceveurTrace,
                                      public std::enable_shared_from_this<PhraseImpl>,
                                      public JetonsPhrase {
public:
    // Completed tasks, as bits of the mask.
    static constexpr uint32_t kTacheDetectionLangue = uint32_t(1) << eTacheDetectionLangue;
    static constexpr uint32_t kTacheAnalyse = uint32_t(1) << eTacheAnalyseComplete;
    // Forced languages: displayed positions to masks of language bits (bit n
    // for language n); touching ranges of equal masks are joined, overlapping
    // ones add up.
    using LanguesForcees = PlagesValeurs;
    // The six style attribute bits of a token.
    static constexpr uint32_t kMasqueAttributsStyle = 0x3F;
    static constexpr uint32_t kStyleIgnoreAnalyse = 16;
    // Where the six style bits stand in a token record's twin word.
    static constexpr unsigned kPremierBitStyle = 11;
    // How many tokens' blocks' ends, from the next sentence's on, a sentence
    // keeps for its destruction to ask for (NoteSuivantePourDestruction).
    static constexpr std::size_t kFinsNotees = 4;

    PhraseImpl();
    ~PhraseImpl() override;
    PhraseImpl(PhraseImpl const &) = delete;
    PhraseImpl &operator=(PhraseImpl const &) = delete;

    // ---- Identity and links ----
    uint64_t DonneIDPhrase() const override { return idPhrase; }
    void MetsIDPhrase(uint64_t id) { idPhrase = id; }
    PhraseImpl *DonnePhrasePrec() override { return phrasePrec; }
    PhraseImpl const *DonnePhrasePrec() const override { return phrasePrec; }
    PhraseImpl *DonnePhraseSuiv() override { return phraseSuiv; }
    PhraseImpl const *DonnePhraseSuiv() const override { return phraseSuiv; }
    void MetsPhrasePrec(PhraseImpl *p) { phrasePrec = p; }
    void MetsPhraseSuiv(PhraseImpl *p) { phraseSuiv = p; }
    uint32_t DonneRang() const override { return rang; }
    void MetsRang(uint32_t r) { rang = r; }
    uint32_t DonneRangOrig() const override { return rangOrig; }
    void MajRangOrig() { rangOrig = rang; }
    void *DonneInfo() const override { return info; }
    void MetsInfo(void *i) override { info = i; }
    InfoPhraseLangue *DonneInfoLangue() const { return infoLangue; }
    void MetsInfoLangue(InfoPhraseLangue *i) { infoLangue = i; }
    boost::uuids::uuid const &DonneUUID() const override { return uuid; }

    // ---- Texts ----
    nbk::ChaineN const &DonneTexteTexteurInclBlancs() const { return texteTexteur.Chaine(); }
    nbk::ChaineN DonneTexteTexteur() const override { return texteTexteur.Chaine(); }
    // Length of the displayed text, plus the final carriage returns when asked.
    int32_t DonneLgTexteAffiche(bool avecRCFinaux) const override;
    // Characters of the displayed text that are not transparent (blanks, line
    // breaks, invisible marks).
    int32_t DonneLgAfficheeSansBlancs() const final;
    // Pointer into the analysed text at the token's position, or at the text's
    // end for a number not below NbJetons (and for a position past the text).
    char16_t const *DonneContexteADroite(int32_t noJeton) const;

    // ---- Languages and zone ----
    // Any thread may read the mask while an analysis identifies the sentence
    // again (the window sorts its displays by it): it is atomic, and an
    // identification builds its mask aside and stores it whole, so a reader
    // sees the last identification's mask, never an emptied or partial one.
    uint32_t DonneLangues() const override { return langues.load(std::memory_order_acquire); }
    void PrendsLangues(uint32_t masque) { langues.store(masque, std::memory_order_release); }
    bool ContientUneLangueParmi(uint32_t masque) const { return (DonneLangues() & masque) != 0; }
    // For the segments, while IdentifieLanguesSegments runs.
    void AjouteLangueIdentifiee(eLangue langue) { languesIdentifiees |= uint32_t(1) << static_cast<uint32_t>(langue); }
    int32_t IndexZone() const override { return indexZone; }
    void MetsIndexZone(int32_t i) { indexZone = i; }

    // ---- Positions ----
    int32_t DonneDebutPhDsTexteur() const override { return debutPhDsTexteur; }
    void MetsDebutPhDsTexteur(int32_t d) { debutPhDsTexteur = d; }
    void DeplaceDebutPhDsTexteur(int32_t delta)
    {
        debutPhDsTexteur += delta;
        SignaleChangement();
    }
    void MetsDebutDansCorrecteur(int32_t debut) override { debutDansCorrecteur = debut; }
    bool EstDebutPhDsCorrecteurValide() const { return debutDansCorrecteur.has_value(); }
    int32_t DonneDebutPhDsCorrecteur() const override { return debutDansCorrecteur.value_or(0); }
    int32_t DonneLgDansTexteurInclBlancs() const override { return lgTexteurInclBlancs; }
    int32_t DonneLgDansTexteurExclBlancs() const override { return lgTexteurExclBlancs; }
    int32_t NbreDeRC() const override { return nbRC; }
    int32_t DebutJetonDansCorrecteur(int32_t noJeton) const;
    int32_t FinJetonDansCorrecteur(int32_t noJeton, bool inclureBlancs) const;
    int32_t DonneDebutJetDsTexteur(int32_t noJeton) const override;
    int32_t DonneFinJetDsTexteur(int32_t noJeton, bool inclureBlancs) const override;
    int32_t DonneFinPhDsTexteur(bool inclureBlancs) const override;
    int32_t DonneFinPhDsCorrecteur(bool inclureBlancs) const;

    // ---- Flags ----
    eCassePremierMot ForceCassePremierMot() const { return cassePremierMot; }
    uint32_t DonneTachesCompletees() const { return tachesCompletees.load(std::memory_order_acquire); }
    bool AnalyseEstFinie() const { return (DonneTachesCompletees() & kTacheAnalyse) != 0; }
    void AttendsAnalyseFinie() { AttendsTaches(kTacheAnalyse); }
    void AttendsDetectionLangueFinie() { AttendsTaches(kTacheDetectionLangue); }
    // The sentence's controller reports an analysis running (false without one).
    bool AnalyseEnCoursDansCtrl() const;
    bool EstEnDebutDeParagr() const { return enDebutDeParagr; }
    // The sentence ends its paragraph: two line breaks follow it (one when not
    // strict), or it is the last of its block.
    bool EstEnFinDeParagr(bool strict) const { return nbRC >= (strict ? 2 : 1) || dernierePhraseDuBloc; }
    // A title: a line break follows it, it opens a paragraph and is not the last
    // of its block, its last character is not punctuation (or is ")"), and its
    // text does not open with a dash or a hyphen.
    bool EstTitre() override;
    // The text being corrected is an e-mail (the controller's option, copied
    // when the sentence is built).
    bool VientDUnCourriel() const { return vientDUnCourriel; }
    void MetsVientDUnCourriel(bool oui) { vientDUnCourriel = oui; }
    bool EstDernierePhraseDuBloc() const override { return dernierePhraseDuBloc; }
    void MetsEstDernierePhraseDuBloc(bool b) { dernierePhraseDuBloc = b; }
    eMarqueDebutParag DonneMarqueDebutParag() const { return marqueDebutParag; }
    bool ParagCommenceParTiretLong() const { return marqueDebutParag == eMarqueDebutParagTiretLong; }
    bool ParagCommenceParTDUOuTiretCourt() const
    {
        return marqueDebutParag == eMarqueDebutParagTDU || marqueDebutParag == eMarqueDebutParagTiretCourt;
    }
    bool ParagCommenceParNo() const { return marqueDebutParag == eMarqueDebutParagNumero; }
    bool PhraseEstDansDialogue() const { return dansDialogue.load(std::memory_order_acquire); }
    void MetsPhraseDansDialogue() { dansDialogue.store(true, std::memory_order_release); }
    bool PhraseContientInterlocuteur() const { return contientInterlocuteur.load(std::memory_order_acquire); }
    void MetsPhraseContientInterlocuteur() { contientInterlocuteur.store(true, std::memory_order_release); }
    bool ContientJetonNonLatin() const { return jetonNonLatin; }
    std::optional<int32_t> DonneIndexBlancConservay() const override { return indexBlancConservay; }
    ResAnalyseML *DonneResAnalyse() const final { return resAnalyse; }
    void PrendsResAnalyse(ResAnalyseML *r) final { resAnalyse = r; }
    Anonymisation *PreteAnonymisation() const { return anonymisation; }

    // ---- Sentence ends ----
    bool FinitParDeuxPoints() { return DonneDernierCar() == u':'; }
    bool FinitParPoint() { return DonneDernierCar() == u'.'; }
    bool FinitParPointDExclam() { return DonneDernierCar() == u'!'; }
    bool FinitParPointDInterrogation() { return DonneDernierCar() == u'?'; }
    bool FinitParPointVirgule() { return DonneDernierCar() == u';'; }
    // The last character of the previous sentence, or 0 without one.
    char16_t DonneDernierCarPhrPrec();

    // ---- Tokens: a number out of 0 to NbJetons - 1 throws IndexHorsBorne ----
    // The tokens and the analysed text, read without a virtual call.
    JetonsPhrase const &DonneJetons() const final { return *this; }
    int32_t NbJetons() const override { return JetonsPhrase::NbJetons(); }
    eLangue DonneLangueJeton(int32_t noJeton) const override { return JetonsPhrase::DonneLangueJeton(noJeton); }
    eAlphabet DonneAlphabet(int32_t noJeton) const;
    bool DonneBlancsIncluentRC(int32_t noJeton) const;
    bool DonneBlancsContiennentInvisibles(int32_t noJeton) const;
    eNiveauIntron DonneNiveauIntron(int32_t noJeton) const;
    eTypeIntron DonneTypeIntron(int32_t noJeton) const;
    eTypeJumeau DonneTypeJumeau(int32_t noJeton) const;
    eOuverture DonneTypeOuverture(int32_t noJeton) const;
    int32_t DonneNoJetonJumeau(int32_t noJeton) const;
    uint32_t DonneAttributsStyle(int32_t noJeton) const;
    // True unless every bit of the mask (within the six style bits) is set.
    bool EstCaractereEnItalique(int32_t noJeton, uint32_t masque) const;
    bool IgnoreAnalyse(int32_t noJeton) const;
    // The token records as they stand, for a walk over every token of a
    // segment (the modules' word cut): no bounds check and no out-of-line call
    // per field. Valid until the sentence is tokenised again.
    std::span<JetonPhrase const> PreteJetons() const { return jetons; }
    // IgnoreAnalyse of a record read in place.
    static bool IgnoreAnalyseDe(JetonPhrase const &jeton)
    {
        return ((jeton.jumeau >> kPremierBitStyle) & kStyleIgnoreAnalyse) != 0;
    }
    // Inside quotation marks: tokenises the sentence first, then reads token 1
    // when there are two tokens or more, token 0 when there is one; false when
    // there is none.
    bool EstALInterieurDeGuillemets() override;
    bool EstALInterieurDeGuillemets(int32_t noJeton) override;

    // ---- Supplied by the corrector ----
    // Makes sure the tokens and the analysed text are there (tokenises once).
    virtual void Jetonise();
    // The sentence opens a paragraph, its analysis's dialogue state taken into
    // account (masked paragraph marks are not looked through).
    bool EstVraiDebutDeParagrapheSansMasquage() const override;

    // ---- Tasks (under the sentence's mutex) ----
    // Sets the task's bit and wakes every waiter.
    void MetsTacheEstCompletee(eTacheAnalyse tache);
    bool TacheEstCompletee(eTacheAnalyse tache) const { return (DonneTachesCompletees() & (uint32_t(1) << tache)) != 0; }
    // Blocks until the sentence has completed the task, or until its
    // controller reports that no analysis is running (at once without a
    // controller), so that a wait never outlives the analysis.
    void AttendsAnalyseFinie(eTacheAnalyse tache) { AttendsTaches(uint32_t(1) << tache); }
    // Returns once every task of the mask is done, on the same terms.
    virtual void AttendsTaches(uint32_t masque);
    // Wakes every waiter without changing the mask (the controller calls it
    // when its analysis stops).
    void ReveillePhrasesEnAttente();

    // ---- Controller ----
    ControleurPhrase *DonneCtrlCorr() const final { return controleur; }
    void MetsCtrlCorr(ControleurPhrase *c) { controleur = c; }
    // The controller's personal context; the sentence must have a controller.
    ContextePerso const &DonneContextePerso() const override;

    // ---- Segments ----
    // Destroys the tree, creates the root (kind 0, tokens 0 to the token count,
    // the sentence's intrusion level and type) and, unless asked for the root
    // alone, cuts the sentence into its segments.
    void Segmente(bool racineSeule);
    // Identifies the language of every segment, writes it into the tokens and
    // computes the segments' own intervals.
    void IdentifieLanguesSegments();
    Segment *DonneSegmentRacine() const { return racine; }
    JetonsSegment *DonneJetonsSegmentRacine() const final;
    void DonneJetonsSegmentsActifs(std::vector<JetonsSegment *> &segments) const final;
    // The root's own pieces: fakes that override TrouveBornesPhraseLisibilite
    // do not change them.
    void TrouveBornesLisibiliteSegments(std::vector<BornePhraseLisibilite> &bornes) const final;
    // Raised by every change of what the segments' lengths and languages are
    // read from: the tree, its languages, the tokens and their positions.
    uint64_t DonneVersionSegments() const { return versionSegments.load(std::memory_order_acquire); }
    void NoteChangementSegments()
    {
        versionSegments.fetch_add(1, std::memory_order_acq_rel);
        SignaleChangement();
    }
    // The own lengths of the segments in language 1, 2 or 3, by language
    // (index 0: their sum), as DonneLgParLangue gives them: read from the tree
    // again only after a change the version above records, since the
    // controller sums them over every sentence at each take. Asked, like the tree, by one thread at a time:
    // the worker preparing the sentence, within its task, or the owner while no worker is in one.
    std::array<int64_t, 4> const &DonnePartLangues() const;
    // What the controller's language statistics hold of this sentence. Read
    // and written by the controller alone, under its statistics mutex or
    // while no worker runs.
    PartLanguesComptee const &DonnePartComptee() const { return partComptee; }
    // noter false: the caller has the change noted already, by another
    // sentence of the same zone and controller.
    void MetsPartComptee(PartLanguesComptee const &part, bool noter = true)
    {
        partComptee = part;
        if (noter)
            SignaleChangement();
    }
    // While IdentifieLanguesSegments runs: the contexts its segments share.
    MemoContextesIdentification *DonneMemoIdentification() const { return memoIdentification.get(); }
    // Every segment of the tree, mother before daughters; empty without root.
    std::vector<Segment *> DonneSegments() const;
    // The root's deepest segment holding the token; null without root.
    Segment *DonneSegmentProfond(int32_t noJeton) const;
    // Appends the readability pieces of the sentence, each with its word count.
    void TrouveBornesPhraseLisibilite(std::vector<BornePhraseLisibilite> &bornes) const override;
    eNiveauIntron DonneNiveauIntronPhrase() const { return niveauIntronPhrase; }
    eTypeIntron DonneTypeIntronPhrase() const { return typeIntronPhrase; }
    LanguesForcees const &DonneLanguesForcees() const { return languesForcees; }
    // Writes a language into the token's language field.
    void MetsLangueJeton(int32_t noJeton, eLangue langue);
    // The same for the tokens debut to fin (excluded), which must be the
    // sentence's; none when fin <= debut.
    void MetsLangueJetons(int32_t debut, int32_t fin, eLangue langue);

    // ---- The three texts ----
    // The text-processor text (T), the displayed text (A) and the analysed text
    // (O, a copy of A taken at tokenisation that corrections leave alone).
    nbk::ChaineNAvecAttributs DonneTexteTexteurAvecAttributs(bool avecBlancs) const;
    nbk::ChaineN DonneTexteTexteur(bool avecBlancs) const final;
    // The same text without its trailing blanks, for another sentence's
    // analysis: a copy that shares nothing with this sentence, taken while a
    // correction cannot change it.
    nbk::ChaineN CopieTexteTexteurPourVoisine() const;
    // The displayed text when the sentence is tokenised, else nothing.
    std::optional<nbk::ChaineNAvecAttributs> DonneTexteAffiche() const;
    // Tokenises when needed.
    nbk::ChaineNAvecAttributs const &DonneTexteAffiche() final;
    nbk::MapPos const &DonneMapPos() const { return mapPos; }
    // The first character of T (of O when T is empty), 0 when both are empty.
    char16_t PremierCar() const;
    // The length of T without its trailing transparent characters, and with them.
    void RecalculeLongueurTexteTexteur();

    // ---- Tokens in the texts ----
    // As JetonsPhrase gives it.
    nbk::ChaineN DonneGraphieOrigDeA(int32_t premier, int32_t dernier, bool depuisFinPrecedent,
                                     bool avecBlancsApres) const override
    {
        return JetonsPhrase::DonneGraphieOrigDeA(premier, dernier, depuisFinPrecedent, avecBlancsApres);
    }
    // A from the displayed start of premier to the displayed end of dernier
    // without its blanks; empty when A is empty or the span is.
    nbk::ChaineN DonneGraphieCouranteDeA(int32_t premier, int32_t dernier) const override;
    bool PreteGraphieCouranteDeA(int32_t premier, int32_t dernier, std::u16string_view &vue) const override;
    bool PreteTexteEtJetons(std::u16string_view &texte, std::span<JetonPhrase const> &lus) const override;
    // Tokens debut to fin - 1 of O.
    nbk::ChaineN DonneChaineOrigAnalyse(int32_t debut, int32_t fin) const;
    // The text of the nearest earlier token that is not empty; null when none.
    nbk::ChaineN DonneChaineJetonAGauche(int32_t noJeton) const;
    // The nearest earlier token whose length is not 0; -1 when none.
    int32_t DonneJetonPrecedent(int32_t noJeton) const;
    // The nearest earlier token whose length is not 0 (token 0 accepted as it
    // is) and the nearest later one; null at the ends.
    JetonPhrase const *PreteJetonPrec(int32_t noJeton) const;
    JetonPhrase const *PreteJetonSuiv(int32_t noJeton) const;
    // First and last character of the token in O; 0 out of range.
    char16_t PremierCarDuJeton(int32_t noJeton) const;
    char16_t DernierCarDuJeton(int32_t noJeton) const;
    // The last character of the token before this one: for token 0 the
    // previous sentence's last character (0 without one).
    char16_t DernierCarJetonPrecedent(int32_t noJeton);
    // The twin of a paired delimiter: -1 when it lies in an earlier sentence,
    // the token count when in a later one. False for a token without twin.
    bool EstIntronJumele(int32_t noJeton, int32_t &jumeau) const;
    // A dash or hyphen at that position of O separates (is not inside a word).
    bool ContexteOKPourTiretOuTDUSeparateur(int32_t pos) const;

    // ---- Position conversions (no token: every token conversion gives 0) ----
    int32_t DebutJetonDansTexteAffiche(int32_t noJeton) const override;
    int32_t FinJetonDansTexteAffiche(int32_t noJeton, bool inclureBlancs) const override;
    int32_t DebutDansTexteurPourDebutDansTexteAffiche(int32_t pos) const final;
    int32_t FinDansTexteurPourFinDansTexteAffiche(int32_t pos) const final;
    int32_t DebutDansTexteurPourDebutDansTexteOrigAnalyse(int32_t pos) const final;
    int32_t FinDansTexteurPourFinDansTexteOrigAnalyse(int32_t pos) const final;
    // Positions of tokens premier to dernier in T, relative to the sentence,
    // then absolute.
    void DonnePosJetonsDansTexteTexteur(int32_t premier, int32_t dernier, int32_t &debut, int32_t &fin) const final;
    void DonnePosJetonsDansTexteur(int32_t premier, int32_t dernier, int32_t &debut, int32_t &fin) const final;
    // The token at an absolute position of T: -1 outside the sentence or before
    // the first token, the token count at the very end of T.
    int32_t DonneNoJetonSelonPosDansTexteur(int32_t pos) const final;
    // The token at a position of O (dedans: the position is not its start); -1
    // outside O, the token count at or past the end of the last token.
    int32_t DonneNoJetonSelonPosOrigAnalyse(int32_t pos, bool &dedans) const;
    // The token at a displayed position; -1 without tokens.
    int32_t NoJetonPourPosDansTexteAffiche(int32_t pos) const;
    int32_t CalculeRCFinaux() const override { return nbRC < 2 ? nbRC : 2; }
    // The last character before the trailing blanks of T (of O when T is
    // empty); 0 when there is none.
    virtual char16_t DonneDernierCar();
    void RecoisTrace(nbk::ChaineN const &) override {}

    // ---- Dependencies between sentences and re-analysis ----
    // Any thread may call these: the flag is atomic and the dependents keep a
    // lock of their own.
    void ForceRecorrection() override;
    bool DoitEtreRecorrigee() const { return doitEtreRecorrigee.load(std::memory_order_acquire); }
    // Records that the dependent's analysis relies on this sentence; nothing for
    // the sentence itself or a dependent already recorded. The dependent must be
    // owned by a shared pointer, else std::bad_weak_ptr is thrown and nothing
    // changes.
    void AjoutePhraseQuiDependDeMoi(PhraseImpl &dependante);
    // The dependents, newest first (dead ones included, as empty references).
    std::vector<std::weak_ptr<PhraseImpl>> DonnePhrasesQuiDependentDeMoi() const { return dependantes.Copie(); }
    // Forces the re-correction of every dependent still alive, and of theirs.
    void RompsLienAvecPhrasesQuiDependentDeMoi();
    // The sentence this one relies on is going away.
    void PhraseDontJeDependsMeurt();
    bool PhrasesSimilaires(Phrase const &autre, bool forcer) const override;
    // Whether this sentence, kept from the previous cut because the new cut
    // has a sentence with its text (nouvelle), must be analysed again: it was
    // forced to, its text's attributes changed, the intrusion it stands in
    // (level and type) is not the new cut's, its intrusions read otherwise
    // with the zone's signs and quotation spans, it no longer ends (or now
    // ends) a paragraph, or its case and paragraph state after precedente
    // changed. The last two tests update the sentence.
    //
    // signesTemoin are the zone's signs the controller held when the last
    // check found the sentence's intrusions unchanged (null when it no longer
    // holds them); when the signs over the sentence are those, moved with it,
    // and its tokens did not change since, the intrusions read as they did then
    // and are not computed again. A check that finds them unchanged over the
    // signs numbered epoque (InfoZone::epoqueSignes; 0: none to rely on)
    // records it for the next take.
    //
    // What the caller knows already (DejaConnuReanalyse) spares two tests.
    using DejaConnu = DejaConnuReanalyse;
    bool DoitEtreReanalysee(PhraseImpl *precedente, PhraseImpl const &nouvelle, std::vector<sIntron> const *signes,
                            std::vector<sEmpanCitation> const *citations,
                            std::vector<sIntron> const *signesTemoin = nullptr, uint64_t epoque = 0,
                            DejaConnu connu = {});
    // DoitEtreReanalysee's answer, without reading the signs, for a sentence
    // that stands for itself in the new cut, its case state up to date
    // (DejaConnu::casseAJour), in a zone whose signs are those its last check
    // read (DejaConnu::memesSignes): true when no re-correction was asked and
    // its witness is that check's, over the signs numbered epoqueTemoin, for
    // its zone and span now and its texts' version, which it then records
    // over the signs numbered epoque (what the full check would record; the
    // same number while the zone is kept, and nothing then changes); false,
    // with nothing changed, when the full check must run. controleurAttendu: the controller, which must be
    // past its first text (the full check reads the signs only then).
    // With decalage, the sentence moves to its start plus decalage, over which
    // the zone's signs are those its check read, moved alike: the witness,
    // and then the sentence, move with it.
    bool ResteCommeAuTemoin(ControleurPhrase const *controleurAttendu, uint64_t epoqueTemoin, uint64_t epoque,
                            int64_t decalage = 0);
    // The last time the sentence's intrusions were found unchanged: the
    // number of the zone's signs read (0 for never since its tokens'
    // intrusions were stored), the version of its texts, its zone and its
    // span in the zone then.
    struct TemoinIntrusions {
        uint64_t epoque = 0;
        uint32_t version = 0;
        int32_t zone = -1;
        int32_t debut = 0;
        int32_t fin = 0;
    };
    TemoinIntrusions const &DonneTemoinIntrusions() const { return temoinIntrusions; }
    // The document state's key of the text without its trailing blanks, kept
    // by the document state until the text changes.
    std::optional<uint64_t> const &DonneCleTexteMemorisee() const { return cleTexte; }
    void MemoriseCleTexte(uint64_t cle) const { cleTexte = cle; }
    // The line of the kept key, which the document state reads of every
    // sentence at each take.
    [[gnu::always_inline]] void PrechargeCleTexte() const { __builtin_prefetch(&cleTexte); }
    // Asks the processor for the sentence's own record ahead of a pass over
    // the whole list: the records lie apart in memory, and such a pass waits
    // on each otherwise.
    void Precharge() const
    {
        auto const *octets = reinterpret_cast<char const *>(this);
        for (std::size_t i = 0; i < sizeof(PhraseImpl); i += 64)
            __builtin_prefetch(octets + i);
    }
    // The lines the filling of the task lists reads of every sentence: its
    // rank and its completed tasks.
    [[gnu::always_inline]] void PrechargePourListes() const
    {
        __builtin_prefetch(&rang);
        __builtin_prefetch(&tachesCompletees);
    }
    // Only what the recount of the shares reads and writes of every
    // sentence: from its zone to its counted share, past its controller and
    // its completed tasks, every line of that stretch.
    [[gnu::always_inline]] void PrechargePourComptage() const
    {
        auto const *debut = reinterpret_cast<char const *>(&indexZone);
        auto const *fin = reinterpret_cast<char const *>(&partComptee + 1) - 1;
        for (char const *octet = debut; octet < fin; octet += 64)
            __builtin_prefetch(octet);
        __builtin_prefetch(fin);
    }
    // Only what the in-place pass of a take reads and writes of a kept
    // sentence: from the length of its tokens' text (whether it was
    // tokenised; the length word ends a string) to the record of its counted
    // share but for the share itself, every line of that stretch wherever the
    // record starts. Asking for the whole record would fetch about four
    // times as many lines.
    void PrechargePourPlacement() const
    {
        auto const *debut =
            reinterpret_cast<char const *>(&texteOrigAnalyse.Chaine()) + sizeof(nbk::ChaineN) - sizeof(uint64_t);
        auto const *fin = reinterpret_cast<char const *>(&partComptee.moitieZone);
        for (char const *octet = debut; octet < fin; octet += 64)
            __builtin_prefetch(octet);
        __builtin_prefetch(fin);
    }
    // What the controller's list-indicator scan reads of the text without its
    // trailing blanks: its first and last characters, and whether a final
    // colon closes a text naming a list. Kept until the text changes.
    struct BordsTexte {
        char16_t premier = u'\0';
        char16_t dernier = u'\0';
        bool annonceListe = false;
    };
    std::optional<BordsTexte> const &DonneBordsTexteMemorises() const { return bordsTexte; }
    void MemoriseBordsTexte(BordsTexte const &bords) const { bordsTexte = bords; }

    // ---- Extracts, language spans and statistics ----
    UniChaineFormatee DonneChainePourDetectPrisme(DetectPrisme const &detection) const override;
    std::vector<EmpanLangue> DonneEmpansLangue(eLangue langue) const override;
    // The own length (daughters left out) of the segments of each language,
    // indexed by language; index 0 holds the total.
    std::vector<int32_t> DonneLgParLangue() const;
    // Measured over the languages of the mask (bit n for index n).
    InfoLangues DonneInfoLangues(uint32_t masque) const;
    // Which occurrence (from 1) of the whole word the one starting at the token
    // is, in the analysed text; the number of occurrences when none starts
    // there, 0 for an empty word.
    int32_t DonneOrdreMotDansPhrase(nbk::ChaineN const &mot, int32_t noJeton) const;
    // How often the controller saw the string as a potential proper noun; 0
    // without controller.
    int32_t FrequenceChaineDansNPsPotentiels(nbk::ChaineN const &chaine) const;

    // ==== Building, tokenisation and corrections ====
    // The packed token record holds positions and lengths in 16 bits, blank
    // counts in 7 and twin numbers in 11. A value past its limit is stored
    // saturated and flagged rather than wrapped: no twin and no spacing
    // correction may be drawn from it, and a sentence whose texts pass the
    // position limit is analysed without correction (its positions no longer
    // name its characters).
    static constexpr int32_t kPositionMax = 65535;
    static constexpr int32_t kNbBlancsMax = 127;
    static constexpr int32_t kNoJumeauMax = 2047;
    // No segment is analysed with correction over this many tokens of its
    // own or more: the segmentation cuts a longer one into pieces.
    static constexpr int32_t kNbJetonsMaxCorrection = 2048;
    // The flags of the record's spare half-word are JetonsPhrase's
    // kReserveBlancsSatures and kReserveJumeauSature.
    // Language bits carried as attributes of the text (French, English, the
    // third language), and the attribute bits whose edges no token crosses.
    static constexpr uint32_t kAttributsLangues = 448;
    static constexpr uint32_t kAttributsCoupantJetons = 4 | 8;

    // A sentence of the controller's cut: its text-processor text and start in
    // its zone, linked after precedente (null for the first), followed by nbRC
    // line breaks. Draws the UUID (Boost.Uuid's entropy error propagates),
    // computes the text-processor lengths and the paragraph state.
    PhraseImpl(nbk::ChaineNAvecAttributs const &texte, int32_t debutTexteur, PhraseImpl *precedente, int32_t nbRC,
               ControleurPhrase *controleur, int32_t zone, eNiveauIntron niveau, eTypeIntron type,
               std::optional<int32_t> indexBlancConservay);
    // A fresh sentence with the other's text, start, line breaks, controller,
    // zone and intrusion, linked after precedente; nothing else is copied (a
    // new UUID, no tokens, no kept-blank index).
    PhraseImpl(PhraseImpl const &autre, PhraseImpl *precedente);

    // Whether the sentence's changes also move its zone's counter of the
    // followed sentences' changes (NoteChangementPhrase's suivie). A take
    // keeps the first sentences of a zone as a run on that counter, and only
    // those it found standing as the take before left them and needing
    // nothing need it; the others it reads again at the next take all the
    // same (a sentence built, taken out or not yet placed is in no run), and
    // their changes (the analysis of an edited sentence, after the take)
    // would only stop it from keeping the untouched ones. Set by the take as
    // it places or removes the sentence, while no worker runs.
    void SuisLesChangements(bool suivis) { changementsSuivis.store(suivis, std::memory_order_relaxed); }
    // SignaleChangement as a followed sentence's: for one notice that stands
    // for other sentences' changes as well.
    void SignaleChangementPourLaZone() const;
    // previous = precedente, next = none, and precedente's next = this.
    void PrendsPhrasePrec(PhraseImpl *precedente);
    // The same for a run of sentences, this one to derniere, that the last
    // take linked one after the other and nothing relinked since: only its
    // ends are linked again.
    void PrendsPhrasePrecEnBloc(PhraseImpl *precedente, PhraseImpl &derniere);
    // Back to the untokenised state: no texts but the text-processor one, no
    // token, no root segment.
    void DetruisJetons();
    // Lets the root segment identify the languages afresh and mark the tokens
    // (no language without tokens).
    void IdentifieLangues();
    // The texts passed the 16-bit position limit: the positions are saturated
    // and the sentence must be analysed without correction.
    bool PositionsSaturees() const final { return positionsSaturees; }
    // Changes whenever the displayed text or a token's place in it may have
    // changed (tokenisation, a correction written in): what was measured on
    // the displayed text under another value is stale.
    uint32_t DonneVersionTexteAffiche() const { return versionTexteAffiche.load(std::memory_order_acquire); }
    // The same for every sentence at once: changes whenever any sentence's
    // displayed text or token places change.
    static uint64_t DonneVersionTextesAffiches();

    // Applies a correction to the displayed text and the tokens' displayed
    // starts (never to the analysis text). Nothing on a sentence analysed
    // without correction or for an interval outside the displayed text.
    void ChangeLaGraphieDansCorrecteur(ModifCorr const &modif) final;
    // Applies it to the text-processor text and the position map, then has
    // the controller move the later sentences of the zone. Same refusals.
    void ChangeLaGraphieDansTexteur(ModifCorr const &modif, nbk::ChaineN const &nouveau) final;
    // Places tokens premier + 1 .. dernier of a multi-word replacement at the
    // given lengths from the start of premier.
    void AjustePosCarMultiMots(int32_t premier, int32_t dernier, std::vector<int32_t> const &longueurs);
    // Token noJeton + 1 takes over noJeton's text, which becomes empty.
    void ModifieJetonPourInsertionDevant(int32_t noJeton);
    // Length in the analysis text of tokens a to b, with the blanks before
    // and after when asked.
    int32_t DonneLgOrig(int32_t a, int32_t b, bool avecBlancsAvant, bool avecBlancsApres);
    // Words of the displayed text, counted once until that text changes.
    int32_t CompteNbMotsDansTexteAffiche() final;

    // ==== Sentence facts read through the controller and the texts ====
    // One of the sentence's languages is among those the controller displays
    // (without one, French, English or the third language).
    bool DoitAfficherPhrase() const override;
    // The controller's linguistic preferences; the sentence must have one.
    PrefsLingPub const &DonnePrefs() const;
    // The controller's options; the sentence must have one.
    bool EspaceFineDisponible() const;
    bool EspaceInsecDisponible() const;
    // What the owner forbids the analysis (0 without controller).
    uint32_t DonneRestrictionsCorrecteur() const final;
    // The text-processor intervals that the displayed text leaves out.
    std::vector<std::pair<int32_t, int32_t>> DonneIntervallesExclusParNormalisation() const final;
    // The token count when tokenised, else nothing.
    std::optional<int32_t> NbJetonsOpt() const override;
    // The last character before the trailing blanks is not a full stop.
    bool EstOuverte();
    // No previous sentence, or one in another zone.
    bool EstEnDebutDeZone() const;
    // Adds the shift to the start in the corrector, or sets it when unset.
    void DecaleDebutPh(int32_t decalage);
    // The text-processor text between two absolute positions, clipped to the
    // sentence, holds a character that may not be edited.
    bool ContientCarNonEditable(int32_t debut, int32_t fin) const;
    // Trace messages sent to a sentence are not kept.
    nbk::ChaineN DonneTrace() const { return nbk::ChaineN(); }

    // ==== Intrusions, paragraphs, titles and lists ====
    // What the intrusion computation gives one token.
    struct sJetonIntron {
        int32_t niveau = 0;
        int32_t type = 0;
        int32_t typeJumeau = 0;
        int32_t ouverture = 1;
        bool guillemets = false;
        // Number of the twin token; -1 until one is found.
        int32_t jumeau = -1;
        uint32_t style = 0;
    };
    using IntronsJetons = std::vector<sJetonIntron>;

    // Computes and stores every token's intrusion data, quotation flag and
    // style, from the zone's signs and quotation spans as the controller has
    // them (found afresh in the sentence's own text without them).
    void AjusteIntronsEtc();
    // The same computation, not stored; without complet the quotation flags
    // and styles are left out. Null signs are found afresh.
    IntronsJetons CalculeIntronsEtc(std::vector<sIntron> const *signes, std::vector<sEmpanCitation> const *citations,
                                    bool complet);
    // A fresh computation differs from the stored one in some token's level,
    // twin kind, opening or twin.
    bool ChangementIntronsEtc(std::vector<sIntron> const *signes, std::vector<sEmpanCitation> const *citations);
    // The zone's signs (not found afresh) leave none inside the sentence, and
    // no one-unit token is a dash: a fresh computation finds no intrusion.
    bool AucuneIntrusionPossible(std::vector<sIntron> const *signes) const;
    // The signs over the sentence's span are those over its span at the last
    // check that found its intrusions unchanged (anciens, the zone's signs
    // then), each at the same place in the sentence, of the same kind, depth,
    // role and flags, with its partner on the same side (or at the same place
    // inside); and its texts did not change since.
    // memesSignes: anciens and nouveaux hold the same signs.
    bool SignesCommeAuTemoin(std::vector<sIntron> const &anciens, std::vector<sIntron> const &nouveaux,
                             bool memesSignes = false) const;
    // No intrusion sign between the two tokens closes a stretch they do not
    // both enclose, and no ":" or ";" sign separates them.
    bool PosDansMemeSegment(int32_t a, int32_t b) const;
    // Token a here and token b of the other sentence: same zone, and the
    // controller reports no exclusion between them.
    bool PosDansMemeSegment(int32_t a, PhraseImpl const &autre, int32_t b) const;
    // Formatted runs: a token has the format of a mask when it carries every
    // bit of it among its style attributes.
    bool EstDebutSegmentFormate(int32_t noJeton, uint32_t masque) const;
    int32_t DonneFinSegmentFormate(int32_t noJeton, uint32_t masque) const;
    bool EstUnSegmentFormate(int32_t premier, int32_t fin, uint32_t masque, bool dehors) const;
    bool DonneChaineJetonAGaucheEgale(int32_t noJeton, nbk::ChaineN const &texte) const;
    // The mark that opens a paragraph with this sentence's text.
    eMarqueDebutParag CalculeMarqueDebutParag() const;
    // Paragraph start, paragraph mark and forced case from the previous
    // sentence; true when the paragraph start or the forced case changed.
    bool AjusteCasseEtParag(PhraseImpl *precedente);
    // Takes the other sentence's line breaks and end of block; true when the
    // sentence's paragraph end changed.
    bool AjusteNbreDeRC(PhraseImpl const &autre);
    // Line breaks to put before the sentence when it follows precedente;
    // autreZone tells that precedente lies in another zone.
    int32_t CalculeRCDevant(PhraseImpl *precedente, bool dialogue, bool &autreZone);
    // Whether CalculeRCDevant's answer after precedente can change with the
    // dialogue mark: when not, a caller need not compute the mark (which asks
    // the analysis result).
    bool RCDevantDependDuDialogue(PhraseImpl *precedente);
    bool EstVraiDebutDeParagraphe(PhraseImpl *precedente, bool dialogue);
    // A list item whose first word is written in lower case (or all capitals).
    bool EstElementDeListeNonMajusculise() const;
    // Such an item in a list introduced by a sentence of its zone ending with
    // ":", given back through introduction when not null.
    bool EstElementDeListeIntroduiteParDeuxPoints(PhraseImpl **introduction);

protected:
    // Start and end of a token in the text-processor text, relative to the sentence.
    virtual int32_t DebutJetonDansTexteTexteur(int32_t noJeton) const;
    virtual int32_t FinJetonDansTexteTexteur(int32_t noJeton, bool inclureBlancs) const;
    // Marks tasks done, publishing what the task wrote.
    void MarqueTachesCompletees(uint32_t masque);
    JetonPhrase &JetonModifiable(int32_t noJeton) { return const_cast<JetonPhrase &>(Jeton(noJeton)); }

    // Corrector group. First, what the in-place pass of a take reads and
    // writes of every kept sentence, packed next to the tokens' text (the
    // base's last member, whose length it reads): a book-length zone has
    // thousands, read at each edit, and every line this stretch spans is
    // fetched for each of them. Its end is partComptee's record but for the
    // share itself (PrechargePourPlacement).
    nbk::ChaineNAvecAttributs texteTexteur;
    PhraseImpl *phrasePrec = nullptr;
    PhraseImpl *phraseSuiv = nullptr;
    uint32_t rang = 0;
    uint32_t rangOrig = 0;
    int32_t indexZone = 0;
    int32_t debutPhDsTexteur = 0;
    int32_t lgTexteurInclBlancs = 0;
    // Written by worker threads while others read (as are the next atomics).
    std::atomic<uint32_t> tachesCompletees{0};
    ControleurPhrase *controleur = nullptr;
    TemoinIntrusions temoinIntrusions;
    std::atomic<uint32_t> versionTexteAffiche{0};
    // Written from any thread.
    std::atomic<bool> doitEtreRecorrigee{false};
    // Whether SignaleChangement tells the controller (SuisLesChangements):
    // not before a take finds the sentence needing nothing.
    std::atomic<bool> changementsSuivis{false};
    std::atomic<uint64_t> versionSegments{0};
    PartLanguesComptee partComptee;
    // What a take compares where a kept stretch ends.
    eNiveauIntron niveauIntronPhrase{};
    eTypeIntron typeIntronPhrase = eTypeIntronAucun;
    uint64_t idPhrase = 0;
    void *info = nullptr;
    std::optional<int32_t> debutDansCorrecteur;
    int32_t lgTexteurExclBlancs = 0;
    int32_t nbRC = 0;
    eCassePremierMot cassePremierMot{};
    bool enDebutDeParagr = false;
    bool dernierePhraseDuBloc = false;
    bool vientDUnCourriel = false;
    eMarqueDebutParag marqueDebutParag = eMarqueDebutParagAucune;
    Anonymisation *anonymisation = nullptr;
    boost::uuids::uuid uuid{};
    nbk::ChaineNAvecAttributs texteAffiche;

    // Analysis group (with the tokens and the analysed text, in the JetonsPhrase
    // base).
    // Read by any thread, written by the analysis task (or by the corrector's
    // thread while none runs).
    std::atomic<uint32_t> langues{0};
    // The mask the running identification builds, seen by no other thread.
    uint32_t languesIdentifiees = 0;
    InfoPhraseLangue *infoLangue = nullptr;
    bool jetonNonLatin = false;
    std::optional<int32_t> indexBlancConservay;
    ResAnalyseML *resAnalyse = nullptr;
    LanguesForcees languesForcees;
    nbk::MapPos mapPos;
    // Null, or the root segment: at the head of the tokens' block when it
    // has one (DetruisRacine tells which), else on the heap.
    Segment *racine = nullptr;
    // What the destruction of the sentence after this one in its
    // controller's list reads first, and where the tokens' blocks of it and
    // of the few after it end (see NoteSuivantePourDestruction). Next to the
    // root, whose line the release reads of every sentence.
    struct AvanceDestruction {
        std::uintptr_t racine = 0;
        std::uintptr_t debutJetons = 0;
        std::array<std::uintptr_t, kFinsNotees> finsJetons{};
    };
    AvanceDestruction avanceDestruction;
    std::unique_ptr<MemoContextesIdentification> memoIdentification;
    mutable std::optional<uint64_t> cleTexte;
    mutable std::optional<BordsTexte> bordsTexte;

    // Written by worker threads while others read.
    // DonnePartLangues's answer and the version it was read at.
    mutable uint64_t versionPartLangues = ~uint64_t(0);
    mutable std::array<int64_t, 4> partLangues{};
    std::atomic<bool> dansDialogue{false};
    std::atomic<bool> contientInterlocuteur{false};

    // Tokenisation group (written where the tokens are).
    bool positionsSaturees = false;
    void NoteChangementTexteAffiche();
    int32_t nbMotsAffiches = 0;
    // The anonymisation record this sentence created (it owns it).
    struct SuppressionAnonymisation {
        void operator()(Anonymisation *a) const;
    };
    std::unique_ptr<Anonymisation, SuppressionAnonymisation> anonymisationPropre;

    mutable nbk::DMutex mutexTaches;
    nbk::DCondAttente attenteTaches;
    // A correction changes the text in the text processor on the corrector's
    // thread while another sentence's analysis may read it as context for the
    // language identification: the change and that reading both hold this
    // lock, and the reader takes a copy of its own.
    mutable std::mutex verrouTexteTexteur;

    // Dependencies group: written from any thread.
    friend class PhrasesDependantes;
    // Destroyed with the sentence, which forces its dependents' re-correction.
    PhrasesDependantes dependantes;

    // The segmenter walks every token several times: it reads the records in
    // place rather than through a checked call per field.
    friend class SegmenteurPhrase;
private:
    // IdentifieLanguesSegments with the mask the segments' languages are
    // added to (the current one, or none when identifying afresh).
    void IdentifieLanguesSegments(uint32_t depart);
    // Builds the root segment over every token (the previous one destroyed
    // first); destroys it, leaving none.
    Segment *CreeRacine();
    void DetruisRacine();
    void StockeIntrons(IntronsJetons const &introns);
    // Tells the controller that something its takes read of the sentence
    // changed outside a take (ControleurPhrase::NoteChangementPhrase).
    void SignaleChangement() const;
    void CalculePosIntrons(IntronsJetons &introns, std::vector<sIntron> const *signes, bool complet) const;
    void CalculeEstALInterieurDeGuillemets(IntronsJetons &introns,
                                           std::vector<sEmpanCitation> const *citations) const;
    void CalculeAttributsStyle(IntronsJetons &introns) const;
    // The zone's signs and spans as the controller has them; false when the
    // sentence must find them in its own text.
    bool SignesDuControleur(std::vector<sIntron> const *&signes, std::vector<sEmpanCitation> const *&citations) const;
    void AjustePosJetons(int32_t debut, int32_t fin, nbk::ChaineN const &nouveau, int32_t premier, int32_t dernier);
    void MetsPosAffiche(int32_t noJeton, int64_t pos);
    void ConvertisBlancsTexteAffiche();
    // Whether the sentence opens a paragraph after precedente, or whether the
    // dialogue mark decides it.
    static constexpr int kPasDebutParagraphe = 0;
    static constexpr int kDebutParagraphe = 1;
    static constexpr int kDecideParDialogue = 2;
    int DebutDeParagrapheSelonDialogue(PhraseImpl *precedente);

public:
    // Called by the controller's release, which holds this sentence and the
    // one after it in its list (suivante), last to first: notes where
    // suivante's destruction will read first (its root segment and the start
    // of its tokens' block), and where the tokens' blocks of suivante and of
    // the sentences after it end (finsApres: the FinBlocJetons of the next
    // kFinsNotees - 1 ones, or 0). A host mostly drops its list in that
    // order, long after the analysis, and each free of a tokens' block reads
    // the end of the block after it, which no field of the freed sentence
    // names: a worker lays the blocks of the sentences it tokenises one after
    // the other, so that block is mostly one of the next few sentences'.
    // Asked for while this one is destroyed, those lines are at hand for the
    // next ones. Only addresses are kept, and nothing is read through them:
    // any of those sentences may be gone, or retokenised, before this one is
    // dropped.
    void NoteSuivantePourDestruction(PhraseImpl const &suivante,
                                     std::array<std::uintptr_t, kFinsNotees - 1> const &finsApres);
    // The end of the tokens' block, or 0 without one.
    std::uintptr_t FinBlocJetons() const
    {
        return jetons.DebutBloc() != nullptr ? reinterpret_cast<std::uintptr_t>(jetons.FinBloc()) : 0;
    }
    // The lines of the record the release reads and writes of every
    // sentence, besides its shared count: the tokens' block's bounds, the
    // root and the note about the next sentence.
    void PrechargePourLiberation() const
    {
        __builtin_prefetch(&jetons, 1);
        __builtin_prefetch(reinterpret_cast<char const *>(&jetons + 1) - 1, 1);
        __builtin_prefetch(&racine, 1);
        __builtin_prefetch(reinterpret_cast<char const *>(&avanceDestruction + 1) - 1, 1);
    }

    // The head of the tokens' block kept for the root segment (its size
    // checked where Segment is complete).
    static constexpr std::size_t kOctetsRacine = 240;
};

// Inline: the take asks it of every kept sentence of a book.
inline bool PhraseImpl::ResteCommeAuTemoin(ControleurPhrase const *controleurAttendu, uint64_t epoqueTemoin,
                                           uint64_t epoque, int64_t decalage)
{
    if (DoitEtreRecorrigee() || controleur == nullptr || controleur != controleurAttendu)
        return false;
    int64_t const debut = int64_t(debutPhDsTexteur) + decalage;
    if (debut < 0 || debut > std::numeric_limits<int32_t>::max())
        return false;
    // Never tokenised: the full check compares nothing and records nothing.
    if (!EstJetonisee()) {
        debutPhDsTexteur = int32_t(debut);
        return true;
    }
    // The span is the sentence's start and its length with blanks, as
    // DonneFinPhDsTexteur(true) gives its end.
    TemoinIntrusions &t = temoinIntrusions;
    int32_t const longueur = lgTexteurInclBlancs;
    if (epoque == 0 || t.epoque == 0 || t.epoque != epoqueTemoin || t.zone != indexZone || t.debut != debutPhDsTexteur ||
        int64_t(t.fin) != int64_t(debutPhDsTexteur) + longueur || t.version != DonneVersionTexteAffiche() ||
        debut + longueur > std::numeric_limits<int32_t>::max())
        return false;
    debutPhDsTexteur = int32_t(debut);
    t.epoque = epoque;
    t.debut = debutPhDsTexteur;
    t.fin = debutPhDsTexteur + longueur;
    return true;
}

// Inline: the release notes it for every sentence of its list.
inline void PhraseImpl::NoteSuivantePourDestruction(PhraseImpl const &suivante,
                                                    std::array<std::uintptr_t, kFinsNotees - 1> const &finsApres)
{
    avanceDestruction.racine = reinterpret_cast<std::uintptr_t>(suivante.racine);
    avanceDestruction.debutJetons = reinterpret_cast<std::uintptr_t>(suivante.jetons.DebutBloc());
    avanceDestruction.finsJetons[0] = suivante.FinBlocJetons();
    for (std::size_t i = 1; i < kFinsNotees; ++i)
        avanceDestruction.finsJetons[i] = finsApres[i - 1];
}

// Inline: a take links every run it keeps as a block.
inline void PhraseImpl::PrendsPhrasePrecEnBloc(PhraseImpl *precedente, PhraseImpl &derniere)
{
    phrasePrec = precedente;
    if (precedente != nullptr)
        precedente->phraseSuiv = this;
    derniere.phraseSuiv = nullptr;
}

// Inline: the take links every sentence it places.
inline void PhraseImpl::PrendsPhrasePrec(PhraseImpl *precedente)
{
    phrasePrec = precedente;
    phraseSuiv = nullptr;
    if (precedente != nullptr)
        precedente->phraseSuiv = this;
}
