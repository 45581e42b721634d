/*
 * Implements the detections shown in the corrector's list: their state, their grouping under a
 * shared key, their bounds in tokens and in characters, and the texts of their rows. A detection
 * starts without a place in the list; setting its key puts it in a group, or directly under the
 * controller's node when no group takes it. State changes then go through MetsEtat, which keeps
 * the row, the display's list of ignored detections, the group and the controller in step. The
 * subclasses redefine how bounds, texts and allowed actions are found: from a token range, from a
 * range over two sentences, or from one token and its underline.
 */
#include "Quorvel/detections/Detection.h"

#include <QStringList>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/DetectionsMultiples.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/strings/DiffGraphie.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/types/ErrInfo.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/prisms/Prisme.h"

namespace {

using Attributs = UniChaineFormatee;

// True for the ancestor itself as well as for its descendants; a null on either side gives false.
bool DescendDe(Filtre const *filtre, Filtre const *ancetre)
{
    return filtre != nullptr && ancetre != nullptr && filtre->DescendantDeOuEgal(ancetre);
}

// The colour of corrected errors the preferences choose: 0 green, 1 blue.
int CouleurSoulignesCorriges()
{
    ReglagesQuorvel *reglages = ReglagesQuorvel::Instance();
    Reglage const *reglage =
        reglages != nullptr ? reglages->ReglagePourCle(UniChaine(u"preferences/interfaceGenerale/couleurSoulignes"))
                            : nullptr;
    // Without settings, or without this key, the answer is 0, hence green.
    return reglage != nullptr ? reglage->ValeurEntier() : 0;
}

} // namespace

// A missing setting counts as false, so ignored detections then stay visible.
bool MasqueDetectionsIgnorees()
{
    ReglagesQuorvel const *reglages = ReglagesQuorvel::Instance();
    Reglage const *reglage =
        reglages != nullptr ? reglages->DonneReglageQuorvel(ReglagesQuorvel::kIdMasquerDetectionsIgnorees) : nullptr;
    return reglage != nullptr && reglage->ValeurBooleen();
}

// ---- Detection ----

Detection::Detection(Affichage *a, Filtre const *f) : affichage(a), filtre(f) {}

Detection::~Detection() { erreurs.clear(); }

// The filter to display can differ from the stored one. Group keys and marking order use this one,
// whereas the tests for a given kind of detection compare the stored filter.
Filtre const *Detection::DonneFiltre() const { return filtre != nullptr ? filtre->DonneFiltreAffiche() : nullptr; }
Filtre const *Detection::DonneFiltreDetection() const { return filtre; }

IdReglage Detection::DonneIdReglage() const
{
    // The first error whose setting has a non-zero identifier type decides; if none has, the
    // identifier is empty.
    for (ErrInfo const *erreur : erreurs)
        if (erreur != nullptr && erreur->DonneReglage().DonneTypeIdentificateur() != 0)
            return erreur->DonneReglage();
    return {};
}

IdArticle Detection::DonneArticleGuides() const
{
    ContextePerso const *contexte = DonneContextePersoConst();
    if (contexte == nullptr)
        return {};
    // Climbs from the detection through its parents and stops at the first valid article, so the
    // most specific prism wins. The language remains that of the detection, even when a parent's
    // prism answers.
    for (ElementLDD const *ligne = this; ligne != nullptr; ligne = ligne->DonneParent()) {
        Filtre const *prisme = ligne->DonneFiltre();
        if (prisme == nullptr || !prisme->EstValide())
            continue;
        IdArticle const article = prisme->DonneArticleGuides(*contexte, DonneLangue());
        if (article.EstValide())
            return article;
    }
    return {};
}

// Changes the state and, when propager is true, carries the consequence to the group and the
// controller. groupe says that the change is made for the whole group rather than for this
// detection alone.
void Detection::MetsEtat(int nouvelEtat, bool propager, bool groupe)
{
    // A state the subclass refuses leaves everything untouched, with no signal to the caller.
    if (!PermetTypeAction(nouvelEtat))
        return;
    int const ancien = etat;
    etat = static_cast<uint16_t>(nouvelEtat);
    // The row and its group are marked even if the state stays the same; the steps after the
    // comparison run only for a real change.
    MarqueChange();
    DetectionMultiple *groupeParent = DonneGroupe();
    if (groupeParent != nullptr)
        groupeParent->MarqueChange();
    if (ancien == nouvelEtat)
        return;
    // The underline states' treatments read the detections' states.
    Affichage::NoteChangementEtats();
    if (affichage != nullptr) {
        // Only an individual, propagated ignore is recorded in the display. Attache passes
        // propager false when it restores a state from that same record, so the detection is not
        // added again. Leaving the ignored state removes it whatever the flags.
        if (nouvelEtat == kIgnoree && propager && !groupe)
            affichage->AjouteDetectionIgnoree(*this);
        else if (ancien == kIgnoree)
            affichage->RetireDetectionIgnoree(*this);
    }
    if ((nouvelEtat == kIgnoree || ancien == kIgnoree) && parent != nullptr) {
        // When ignored detections are hidden, this change can make the row appear or vanish (see
        // EstVisible), so the parent itself is invalidated. When they are shown the row stays, and
        // invalidating the section is enough.
        if (MasqueDetectionsIgnorees())
            parent->Invalide();
        else
            parent->InvalideSection();
    }
    if (!propager || groupeParent == nullptr)
        return;
    CtrlCorrecteur *ctrl = DonneCtrlCorrecteur();
    // The same pair of displayed filter and key that Regroupe builds, so both address the same
    // group.
    CleGroupeDetections const clef{DonneFiltre(), cle};
    if (groupe) {
        // A group keeps only the corrected and ignored states. Silencing a whole group, for
        // example, leaves this detection at kTaisee but stores kATraiter for the group.
        int const retenu = nouvelEtat == kCorrigee || nouvelEtat == kIgnoree ? nouvelEtat : kATraiter;
        groupeParent->MetsEtatGroupe(retenu);
        if (ctrl != nullptr)
            ctrl->MetsEtatDetectionIgnoree(clef, retenu);
    } else if (groupeParent->DonneEtatGroupe() != nouvelEtat) {
        // One detection now departs from the state its group held, so that state no longer
        // describes all of them. If a group was ignored and one member is reactivated, the group
        // goes back to kATraiter here and under its key in the controller.
        groupeParent->MetsEtatGroupe(kATraiter);
        if (ctrl != nullptr)
            ctrl->MetsEtatDetectionIgnoree(clef, kATraiter);
    }
}

// Compares for equality, so the command must come alone: cmdCorriger combined with cmdCeCas
// matches no case and is refused.
bool Detection::PermetCommande(eCommandesCorrecteur commande) const
{
    int const e = etat;
    // An ignored error can be corrected directly, without being reactivated first.
    if (commande == cmdCorriger)
        return (e == kATraiter || e == kIgnoree) && EstErreurMotAvecAnalyse();
    if (commande == cmdRetablir)
        return e == kCorrigee && EstErreurMotAvecAnalyse();
    if (commande == cmdIgnorer || commande == cmdTaire)
        return e == kATraiter;
    if (commande == cmdReactiver)
        return e == kIgnoree;
    if (commande == cmdReactiverMotsTus)
        return e == kTaisee;
    // Ignored and silenced detections accept these too; only a corrected one refuses.
    if (commande == cmdRemplacer || commande == cmdSupprimer)
        return e != kCorrigee;
    return false;
}

ElementLDD *Detection::DonneElementRepresente()
{
    DetectionMultiple *groupe = DonneGroupe();
    // A group that reports no children takes the place of its detection; otherwise the detection
    // represents itself.
    if (groupe != nullptr && groupe->DonneNbEnfants() == 0)
        return groupe;
    return this;
}

eLangue Detection::DonneLangue() const
{
    // The language is that of the segment holding the detection's first token, which may differ
    // from the language of the whole sentence.
    return affichage != nullptr ? affichage->DonneLangueSegment(DonnePosition()) : eLangue::Invalide;
}

void Detection::DonneBornesDansPhrase(int &debut, int &fin) const { DonneBornesDansPhraseDetection(debut, fin); }

// A detection that is inactive or has no parent is never visible. Silenced detections follow the
// same preference as ignored ones.
bool Detection::EstVisible() const
{
    if (!EstActive() || parent == nullptr)
        return false;
    if (etat == kIgnoree || etat == kTaisee)
        return !MasqueDetectionsIgnorees();
    return true;
}

bool Detection::EstMarqueeSpeciale() const { return (indicateurs & kMarqueeSpeciale) != 0; }
int Detection::DonneEtat() { return etat; }

void Detection::MarqueChange()
{
    NoteChangement();
    // The parent changes only if this detection is its representative; a change in another member
    // leaves the parent's mark alone.
    if (parent != nullptr && parent->DonneRepresentant() == this)
        parent->MarqueChange();
}

// With -1 the active flag decides. With a document number, what counts is having a parent and a
// display that belongs to that document.
int Detection::DonneNbActives(int document)
{
    if (document == -1)
        return EstActive() ? 1 : 0;
    return parent != nullptr && affichage != nullptr && affichage->DonneNoDocument() == document ? 1 : 0;
}

int Detection::DonneNbATraiter(int document)
{
    if (etat != kATraiter)
        return 0;
    return DonneNbActives(document);
}

int Detection::DonneNbTotal() { return DonneNbActives(-1); }
Affichage *Detection::DonneAffichage() const { return affichage; }
bool Detection::DonneIntervalleMarque(int &, int &) const { return false; }
Affichage *Detection::DonneAffichageFin() const { return affichage; }

// The base accepts only these two states; a subclass that can be corrected or silenced must widen
// the test, or MetsEtat will ignore the request.
bool Detection::PermetTypeAction(int nouvelEtat) const { return nouvelEtat == kATraiter || nouvelEtat == kIgnoree; }

std::optional<std::vector<ExtraitPhrase>> Detection::DonneExtraitsPhrase() const { return std::nullopt; }

// Each bound is counted from the start of its own sentence. A token at 120 in a sentence starting
// at 100, with a length of 5, gives 20 and 25, the end being exclusive.
void Detection::DonnePositionsAbsolues(int &debut, int &fin) const
{
    debut = 0;
    fin = 0;
    if (affichage == nullptr)
        return;
    int p = 0;
    int q = 0;
    DonneBornes(p, q);
    debut = affichage->DonneDebutJetDsTexteur(p) - affichage->DonneDebutPhDsTexteur();
    Affichage const *fin_ = DonneAffichageFin();
    if (fin_ == affichage || fin_ == nullptr)
        fin = debut + affichage->DonneLgOrig(p, q);
    else
        fin = fin_->DonneDebutJetDsTexteur(q) - fin_->DonneDebutPhDsTexteur() + fin_->DonneLgOrig(q, q);
}

void Detection::Attache(ElementLDDParent *nouveauParent)
{
    // The flag is set before the detection joins its new parent, so the parent receives it already
    // active. A parent it already had is invalidated because its active content changes.
    if (!EstActive()) {
        indicateurs |= kActive;
        if (parent != nullptr)
            parent->Invalide();
    }
    if (nouveauParent != nullptr)
        nouveauParent->AjouteEnfant(this);
    // Restores the ignored state from the display's record. With propager false, neither that
    // record nor the group's state is written back.
    if (affichage != nullptr && affichage->EstDansDetectionsIgnorees(*this))
        MetsEtat(kIgnoree, false, false);
}

void Detection::MetsActive(bool active)
{
    // Returning early avoids invalidating the parent when nothing changes.
    if (active == EstActive())
        return;
    if (active)
        indicateurs |= kActive;
    else
        indicateurs &= static_cast<uint16_t>(~kActive);
    if (parent != nullptr)
        parent->Invalide();
}

// Gives the detection its key and the place in the list that follows from it. An unchanged key
// leaves an attached detection where it is and only invalidates its parent.
void Detection::MetsCle(CleDM const &nouvelle)
{
    if (nouvelle != cle) {
        // The detection leaves its old parent before the key changes, since that place was chosen
        // with the old key.
        if (parent != nullptr)
            parent->RetireEnfant(this);
        cle = nouvelle;
        // A key of type 0 means no grouping, and the detection falls through to the controller's
        // node below.
        if (cle.DonneType() != 0)
            Regroupe();
    }
    // Also reached when Regroupe gave up for want of a display, a controller or a set of groups.
    if (parent == nullptr) {
        CtrlCorrecteur *ctrl = DonneCtrlCorrecteur();
        if (ElementLDDParent *noeud = ctrl != nullptr ? ctrl->DonneNoeudDetection(*this) : nullptr)
            noeud->AjouteEnfant(this);
    }
    InvalideParent();
}

// Unlike MetsCle, this looks for no new place: the detection keeps an empty key until MetsCle or
// Attache is called.
void Detection::OublieCle()
{
    if (parent != nullptr)
        parent->RetireEnfant(this);
    cle = CleDM();
}

// Puts the detection in the group of its key, creating the group at the first detection that needs
// it. Without a display, groups or controller it does nothing, and MetsCle then falls back on the
// node.
void Detection::Regroupe()
{
    if (affichage == nullptr)
        return;
    GroupesDetections *groupes = affichage->DonneGroupesDetections(*this);
    CtrlCorrecteur *ctrl = DonneCtrlCorrecteur();
    if (groupes == nullptr || ctrl == nullptr)
        return;
    CleGroupeDetections const clef{DonneFiltre(), cle};
    // Taken by reference, so that a group created below is stored in the set and found by the next
    // detection with the same key.
    DetectionMultiple *&groupe = (*groupes)[clef];
    if (groupe == nullptr) {
        // A new group starts from the state the controller gives for this key, so a choice made
        // for the whole group can outlive the group object.
        int const etatGroupe = ctrl->DonneEtatGroupe(clef);
        // Lexical fields need a group that carries a score; it is computed from the detection that
        // creates the group.
        if (filtre == Prisme::FiltreChampsLexicaux())
            groupe = new DetectionMultipleScore(etatGroupe, ctrl->DonneScoreChampLexical(*this));
        else
            groupe = new DetectionMultiple(etatGroupe);
        // Only a new group is hung under the node; an existing one already got its place when it
        // was created.
        if (ElementLDDParent *noeud = ctrl->DonneNoeudDetection(*this))
            noeud->AjouteEnfant(groupe);
    }
    groupe->AjouteEnfant(this);
}

// Null when the parent is an ordinary node, which is how the other methods recognise an ungrouped
// detection.
DetectionMultiple *Detection::DonneGroupe() const { return dynamic_cast<DetectionMultiple *>(parent); }

int Detection::DonneModeCorr() const { return filtre != nullptr ? filtre->ModeCorr() : 0; }

void Detection::MetsMarqueeSpeciale(bool marquee)
{
    if (marquee)
        indicateurs |= kMarqueeSpeciale;
    else
        indicateurs &= static_cast<uint16_t>(~kMarqueeSpeciale);
}

// The null test here and in the tests below prevents a detection without a filter from matching a
// prism pointer that is itself null.
bool Detection::EstFiltreAlertes() const { return filtre != nullptr && filtre == Prisme::FiltreLingAlertes(); }
bool Detection::EstFiltreErreurs() const { return filtre != nullptr && filtre == Prisme::FiltreLingErreurs(); }

bool Detection::EstFiltreMotsInconnus() const
{
    return filtre != nullptr && filtre == Prisme::FiltreLingMotsInconnus();
}

bool Detection::EstFiltreRuptures() const { return filtre != nullptr && filtre == Prisme::FiltreLingRuptures(); }

// Strict order for marking: equal or null arguments give false, as a sort requires of the same
// element.
bool Detection::EstAvantPourMarquage(Detection const *reference, Detection const *a, Detection const *b)
{
    if (a == nullptr || b == nullptr || a == b)
        return false;
    // Among detections of different filters the reference comes last, wherever it stands in the
    // sentence.
    if (a->DonneFiltre() != b->DonneFiltre()) {
        if (a == reference)
            return false;
        if (b == reference)
            return true;
    }
    int debutA = 0;
    int finA = 0;
    int debutB = 0;
    int finB = 0;
    a->DonneBornes(debutA, finA);
    b->DonneBornes(debutB, finB);
    if (debutA != debutB)
        return debutA < debutB;
    // From the same start the longer range comes first: tokens 3 to 7 before tokens 3 to 4. The
    // enclosing detection thus precedes the one it contains.
    if (finA != finB)
        return finA > finB;
    unsigned int const indexA = a->DonneFiltre() != nullptr ? a->DonneFiltre()->DonneIndex() : 0;
    unsigned int const indexB = b->DonneFiltre() != nullptr ? b->DonneFiltre()->DonneIndex() : 0;
    // For identical ranges the higher filter index comes first; a missing filter counts as 0.
    return indexA > indexB;
}

// ---- DetectionIntervalle ----

DetectionIntervalle::DetectionIntervalle(Affichage *a, int premier, int dernier, Filtre const *f,
                                         DetectPrisme const *c)
    : Detection(a, f), premierJeton(premier), dernierJeton(dernier), contexte(c)
{
}

int DetectionIntervalle::DonneDebut() const { return premierJeton; }
int DetectionIntervalle::DonneFin() const { return dernierJeton; }
int DetectionIntervalle::DonnePosition() const { return premierJeton; }

void DetectionIntervalle::DonneBornes(int &debut, int &fin) const
{
    debut = premierJeton;
    fin = dernierJeton;
}

DetectPrisme *DetectionIntervalle::DonneContexte() const { return const_cast<DetectPrisme *>(contexte); }

// The context supplies a formatted text of its own; without one, the text is that of the tokens,
// both bounds included. Without a display the caller's text is left as it was.
void DetectionIntervalle::ComposeTexte(UniChaineFormatee &texte, std::list<UniChaineFormatee> &, int &) const
{
    if (affichage == nullptr)
        return;
    if (contexte != nullptr)
        texte = affichage->DonneChainePourDetectPrisme(*contexte);
    else
        texte = UniChaineFormatee(affichage->DonneTexteJetons(premierJeton, dernierJeton), Attributs::kCouleurAucune,
                                  Attributs::kStyleAucun, Attributs::kTailleNormale);
}

int DetectionIntervalle::DonneNbTextes() const { return 1; }

std::optional<std::vector<ExtraitPhrase>> DetectionIntervalle::DonneExtraitsPhrase() const
{
    return contexte != nullptr ? contexte->ExtraitsPhrase() : std::nullopt;
}

// Excerpts that may serve for marking: the lowest option bit of the context rules them all out,
// and the callers then use the detection's own range.
std::optional<std::vector<ExtraitPhrase>> DetectionIntervalle::ExtraitsMarquants() const
{
    if (contexte == nullptr || (static_cast<uint32_t>(contexte->Options()) & 0x1u) != 0)
        return std::nullopt;
    return contexte->ExtraitsPhrase();
}

// The first excerpt with neither of the bits in 0xC decides alone. If it is empty the result is
// false and no later one is tried; if no excerpt qualifies, the whole detection is marked.
bool DetectionIntervalle::DonneIntervalleMarque(int &debut, int &fin) const
{
    if (std::optional<std::vector<ExtraitPhrase>> const extraits = ExtraitsMarquants()) {
        for (ExtraitPhrase const &extrait : *extraits) {
            if ((static_cast<uint32_t>(extrait.options) & 0xCu) != 0)
                continue;
            if (affichage == nullptr || extrait.fin <= extrait.debut) {
                debut = 0;
                fin = 0;
                return false;
            }
            // An excerpt's end is exclusive while DonneBornesJetons takes the last token: an
            // excerpt from 4 to 7 covers tokens 4, 5 and 6.
            affichage->DonneBornesJetons(extrait.debut, extrait.fin - 1, debut, fin);
            return debut < fin;
        }
    }
    DonneBornesDansPhraseDetection(debut, fin);
    return true;
}

// Looks for an excerpt with exactly these character bounds; one that merely contains the interval
// doesn't match. Unlike DonneIntervalleMarque, it doesn't filter on the excerpts' options.
bool DetectionIntervalle::CouvreIntervalle(int debut, int fin) const
{
    if (std::optional<std::vector<ExtraitPhrase>> const extraits = ExtraitsMarquants()) {
        if (!extraits->empty()) {
            for (ExtraitPhrase const &extrait : *extraits) {
                if (affichage == nullptr || extrait.fin <= extrait.debut)
                    continue;
                int d = 0;
                int f = 0;
                affichage->DonneBornesJetons(extrait.debut, extrait.fin - 1, d, f);
                if (d == debut && f == fin)
                    return true;
            }
            // Once there are excerpts, the range of the whole detection is no longer considered.
            return false;
        }
    }
    return ElementLDD::CouvreIntervalle(debut, fin);
}

// Keeps the last computed bounds relative to the sentence, and adds the sentence's current start
// at each call. Text typed earlier in the document therefore moves the result without a new
// computation.
void DetectionIntervalle::DonneBornesDansPhraseDetection(int &debut, int &fin) const
{
    if (affichage == nullptr) {
        debut = 0;
        fin = 0;
        return;
    }
    // A display without a sentence of its own says nothing of its versions.
    uint32_t const texte = affichage->DonneVersionTextePhrase();
    if (texte == 0) {
        affichage->DonneBornesJetons(premierJeton, dernierJeton, debut, fin);
        return;
    }
    uint64_t const mesures = affichage->DonneVersionMesures();
    int const jetons = affichage->DonneNbJetons();
    // The three values together identify the state the bounds were computed for; a difference in
    // one of them forces a new computation. A failed one is remembered too, through valides.
    if (texte != bornes.texte || mesures != bornes.mesures || jetons != bornes.jetons) {
        int d = 0, f = 0;
        bornes.valides = affichage->DonneBornesJetonsDansPhrase(premierJeton, dernierJeton, d, f);
        bornes.debut = d;
        bornes.fin = f;
        bornes.texte = texte;
        bornes.mesures = mesures;
        bornes.jetons = jetons;
    }
    debut = bornes.debut;
    fin = bornes.fin;
    // As DonneBornesJetons: an empty range moves with its sentence too.
    if (bornes.valides && debut <= fin) {
        // Bounds kept as 12 and 18 give 212 and 218 in a sentence starting at 200, then 242 and
        // 248 once it starts at 230. The kept values must never include this offset, or it would
        // be added twice.
        int const depart = affichage->DonneDebutCourant();
        debut += depart;
        fin += depart;
    }
}

// Narrower than the base: the filter must permit ignoring, replacing and deleting need a detection
// still to be treated, and correcting or restoring is refused.
bool DetectionIntervalle::PermetCommande(eCommandesCorrecteur commande) const
{
    int const e = etat;
    if (commande == cmdIgnorer || commande == cmdTaire)
        return e == kATraiter && filtre != nullptr && filtre->PermetIgnorer();
    if (commande == cmdReactiver)
        return e == kIgnoree;
    if (commande == cmdReactiverMotsTus)
        return e == kTaisee;
    if (commande == cmdRemplacer || commande == cmdSupprimer)
        return e == kATraiter;
    return false;
}

bool DetectionIntervalle::EstMultiphrase() const { return false; }

// ---- Subclasses ----

DetectionIntervalleAvecCardinalitay::DetectionIntervalleAvecCardinalitay(Affichage *a, int premier, int dernier,
                                                                         Filtre const *f, DetectPrisme const *c,
                                                                         int n)
    : DetectionIntervalle(a, premier, dernier, f, c), cardinalite(n)
{
}

bool DetectionIntervalleAvecCardinalitay::EstElementStatistique() const { return true; }

// When the prism's sort order is 2, larger counts come first: 42 before 30. Equal counts, or an
// element without a count, fall back on the ordinary order, which keeps ties settled.
bool DetectionIntervalleAvecCardinalitay::EstAvant(ElementLDD const &autre) const
{
    Filtre const *prisme = DonneFiltre();
    ContextePerso const *contexte = DonneContextePersoConst();
    if (prisme != nullptr && contexte != nullptr && static_cast<int>(prisme->OrdreDeTri(*contexte)) == 2) {
        auto const *cardinal = dynamic_cast<DetectionIntervalleAvecCardinalitay const *>(&autre);
        if (cardinal != nullptr && cardinal->cardinalite != cardinalite)
            return cardinalite > cardinal->cardinalite;
    }
    return ElementLDD::EstAvant(autre);
}

eLangue DetectionIntervalleAvecCardinalitay::DonneLangue() const
{
    // A long sentence concerns the sentence as a whole, so its language is used rather than that
    // of the segment at the first token.
    if (filtre != nullptr && filtre == Prisme::FiltreLisibilitePhraseLongue())
        return affichage != nullptr ? affichage->DonneLanguePhrase() : eLangue::Invalide;
    return DetectionIntervalle::DonneLangue();
}

// Text 0 is the detection itself, text 1 the bare count in grey, and any other number the count
// followed by the word "mot" or "mots".
UniChaineFormatee DetectionIntervalleAvecCardinalitay::DonneTexteAffiche(int noTexte) const
{
    if (noTexte == 0)
        return DetectionIntervalle::DonneTexteAffiche(0);
    // The American format groups thousands with commas, which are then removed: 1,234 becomes
    // 1234.
    if (noTexte == 1)
        return UniChaineFormatee(UniChaine::DonneNombreFormatay(DLocale(DLocale::kAnglaisEtatsUnis), cardinalite)
                                     .Remplace(UniChaine(u","), UniChaine()),
                                 Attributs::kCouleurGris, Attributs::kStyleAucun, Attributs::kTailleNormale);
    // Only the choice between singular and plural uses this clamped value; the number displayed
    // remains cardinalite.
    uint64_t const n = cardinalite < 0 ? 0 : static_cast<uint64_t>(cardinalite);
    QString const modele = LocalisateurContextuel(ChaineLocalisablePluriel("{1} mot", "{1} mots", "", "Quorvel"), n,
                                                  DonneContexteLocalisationApplication(), DonneLocaleApplication());
    QString const texte = RemplaceParametresNumerotes(modele, QStringList{QString::number(cardinalite)});
    return UniChaineFormatee(UniChaine(texte), Attributs::kCouleurAucune, Attributs::kStyleAucun,
                             Attributs::kTailleNormale);
}

DetectionIntervalleAvecContexte::DetectionIntervalleAvecContexte(Affichage *a, int premier, int dernier,
                                                                 Filtre const *f)
    : DetectionIntervalle(a, premier, dernier, f, nullptr)
{
}

int DetectionIntervalleAvecContexte::DonneNbTextes() const { return 3; }

// The three texts read as one line: what precedes the detection, the detection, and what follows
// it.
UniChaineFormatee DetectionIntervalleAvecContexte::DonneTexteAffiche(int noTexte) const
{
    if (noTexte == 1)
        return DetectionIntervalle::DonneTexteAffiche(0);
    if (noTexte != 0 && noTexte != 2)
        return {};
    CtrlCorrecteur *ctrl = DonneCtrlCorrecteur();
    if (ctrl == nullptr)
        return {};
    int debut = 0;
    int fin = 0;
    DonneBornesDansPhraseDetection(debut, fin);
    UniChaine avant;
    UniChaine apres;
    ctrl->DonneContexteRecherche(debut, fin, avant, apres);
    return UniChaineFormatee(noTexte == 0 ? avant : apres, Attributs::kCouleurAucune, Attributs::kStyleAucun,
                             Attributs::kTailleNormale);
}

// premier is a token of the first display and dernier a token of the last one, so the two numbers
// must not be compared with each other. There is no context, hence no excerpts.
DetectionIntervalleMultiphrase::DetectionIntervalleMultiphrase(Affichage *a, Affichage *aFin, int premier,
                                                               int dernier, Filtre const *f)
    : DetectionIntervalle(a, premier, dernier, f, nullptr), affichageFin(aFin)
{
}

Affichage *DetectionIntervalleMultiphrase::DonneAffichageFin() const { return affichageFin; }

void DetectionIntervalleMultiphrase::DonneBornesDansPhraseDetection(int &debut, int &fin) const
{
    debut = 0;
    fin = 0;
    int ignore = 0;
    // Each display gives the bounds of one token and only the useful one is kept: the start of the
    // first, the end of the last. A missing display leaves its bound at 0.
    if (affichage != nullptr)
        affichage->DonneBornesJetons(premierJeton, premierJeton, debut, ignore);
    if (affichageFin != nullptr)
        affichageFin->DonneBornesJetons(dernierJeton, dernierJeton, ignore, fin);
}

void DetectionIntervalleMultiphrase::ComposeTexte(UniChaineFormatee &texte, std::list<UniChaineFormatee> &,
                                                  int &) const
{
    CtrlCorrecteur *ctrl = DonneCtrlCorrecteur();
    if (ctrl == nullptr)
        return;
    int debut = 0;
    int fin = 0;
    DonneBornesDansPhraseDetection(debut, fin);
    // No single display holds the whole text, so the controller extracts it between the two
    // character bounds.
    texte = UniChaineFormatee(ctrl->DonneTexteExtrait(debut, fin), Attributs::kCouleurAucune, Attributs::kStyleAucun,
                              Attributs::kTailleNormale);
}

bool DetectionIntervalleMultiphrase::EstMultiphrase() const { return true; }

DetectionEtymo::DetectionEtymo(Affichage *a, int premier, int dernier, Filtre const *f, DetectPrisme const *c,
                               uint16_t code)
    : DetectionIntervalle(a, premier, dernier, f, c), codeOrigine(code)
{
}

DetectionPrismeMots::DetectionPrismeMots(Affichage *a, int premier, int dernier, Filtre const *f,
                                         DetectPrisme const *c, sMotPourPrismeMots const &m)
    : DetectionIntervalle(a, premier, dernier, f, c), mot(m)
{
}

// ---- DetectionMot ----

DetectionMot::DetectionMot(AffichageJeton *j, Filtre const *f)
    : Detection(j != nullptr ? j->DonneAffichage() : nullptr, f), jeton(j)
{
    Filtre const *affiche = DonneFiltre();
    // These filters have no proposal column. The flag set here makes DonneNbTextes answer 1
    // instead of 2.
    if (f != nullptr &&
        (f == Prisme::FiltreLingRuptures() || f == Prisme::FiltreLingMotsInconnus() ||
         (DescendDe(f, Prisme::FiltreStyleVocabulaire()) && affiche != nullptr &&
          !affiche->EstFiltreVocabSurDeuxColonnes())))
        indicateurs |= kUneSeuleLigne;
}

int DetectionMot::DonnePosition() const { return jeton != nullptr ? jeton->DonneNoJeton() : 0; }

// The underline that belongs to this detection's filter, or null if there is none; several methods
// below use null to mean that the token alone is concerned.
Souligne *DetectionMot::DonneSouligne() const
{
    if (jeton == nullptr || filtre == nullptr)
        return nullptr;
    // Ruptures are tested before the correction mode because they have an underline of their own.
    if (EstFiltreRuptures())
        return jeton->DonneSouligne(AffichageJeton::kSouligneRupture);
    switch (filtre->ModeCorr()) {
    case 1:
        return jeton->DonneSouligne(AffichageJeton::kSouligneLangue);
    case 2:
        return jeton->DonneSouligne(AffichageJeton::kSouligneTypographie);
    default:
        return nullptr;
    }
}

// An underline can cover several tokens, so its range takes precedence over the single token.
void DetectionMot::DonneBornes(int &debut, int &fin) const
{
    if (Souligne const *souligne = DonneSouligne()) {
        debut = souligne->DonnePremierJeton();
        fin = souligne->DonneDernierJeton();
        return;
    }
    debut = DonnePosition();
    fin = DonnePosition();
}

void DetectionMot::DonneBornesDansPhraseDetection(int &debut, int &fin) const
{
    debut = 0;
    fin = 0;
    Souligne const *souligne = DonneSouligne();
    if (souligne != nullptr && affichage != nullptr)
        affichage->DonneBornesSouligne(*souligne, debut, fin);
    else if (jeton != nullptr)
        jeton->DonneBornes(debut, fin);
}

// Only correction mode 4 marks its token; the other modes leave the bounds untouched and return
// false.
bool DetectionMot::DonneIntervalleMarque(int &debut, int &fin) const
{
    if (DonneModeCorr() != 4 || jeton == nullptr)
        return false;
    jeton->DonneBornes(debut, fin);
    return true;
}

// Tells whether there is a correction to apply or undo, which is what cmdCorriger and cmdRetablir
// require.
bool DetectionMot::EstErreurMotAvecAnalyse() const
{
    Souligne const *souligne = DonneSouligne();
    // An underline state below 6 is refused: 5 fails, 6 goes on to the filter tests.
    if (souligne == nullptr || souligne->DonneCodeEtat() < 6 || filtre == nullptr)
        return false;
    if (!EstFiltreErreurs() && filtre != Prisme::FiltreLingAmbiguites() &&
        filtre->DonneParent() != Prisme::FiltreCorrTypo())
        return false;
    // Outside mode 2 the filter is enough. In mode 2 at least one of the token's errors must also
    // bring a correction.
    if (filtre->ModeCorr() != 2)
        return true;
    if (jeton == nullptr)
        return false;
    for (ErrInfo const *erreur : jeton->DonneErreurs(*this))
        if (erreur != nullptr && erreur->DonneCorrection() != nullptr)
            return true;
    return false;
}

void DetectionMot::ComposeTexte(UniChaineFormatee &texte, std::list<UniChaineFormatee> &lignes, int &choix) const
{
    ComposeTexteMemorise(texte, lignes, choix);
}

bool DetectionMot::DonneVersionTextes(VersionTextes &version) const
{
    // What the composition reads beside the analysis (whose changes bump the
    // process-wide generation): the token, the filter, the underline and its
    // span, and whether the display holds an analysis at this moment (the
    // engine's thread can deliver a newer one at any time, which hides the
    // proposals until it is taken).
    // The span as DonneBornes gives it, the underline read once.
    Souligne const *souligne = DonneSouligne();
    int const debut = souligne != nullptr ? souligne->DonnePremierJeton() : DonnePosition();
    int const fin = souligne != nullptr ? souligne->DonneDernierJeton() : DonnePosition();
    // With the display's own generation: its analysis and underline states
    // (a group folds this entry in from its representative).
    uint64_t etatAffichage = 0;
    // Bit 0 and bit 1 hold the two analysis flags and the generation starts at bit 2, so they
    // can't mix: generation 5 with both flags gives 5 * 4 + 3 = 23.
    if (affichage != nullptr)
        etatAffichage = (affichage->EstAnalysee() ? 1u : 0u) | (affichage->AAnalyse() ? 2u : 0u) |
                        (affichage->DonneGenerationTextes() << 2);
    // Both token numbers share one 64-bit value, the first in the high half: tokens 3 and 5 give
    // 0x0000000300000005. The passage through uint32_t keeps a negative end from spilling over the
    // start.
    version.lus = {reinterpret_cast<uintptr_t>(jeton),
                   reinterpret_cast<uintptr_t>(filtre),
                   reinterpret_cast<uintptr_t>(affichage),
                   reinterpret_cast<uintptr_t>(souligne),
                   (static_cast<uint64_t>(static_cast<uint32_t>(debut)) << 32) | static_cast<uint32_t>(fin),
                   etatAffichage, 0, 0, 0, 0};
    return true;
}

// Composes the written text, one line per proposal, and in choix the index of the chosen line.
void DetectionMot::ComposeTexteFrais(UniChaineFormatee &texte, std::list<UniChaineFormatee> &lignes, int &choix) const
{
    choix = 0;
    if (affichage == nullptr)
        return;
    int debut = 0;
    int fin = 0;
    DonneBornes(debut, fin);
    UniChaineFormatee::eCouleur const couleur =
        EstAlertePerso() ? Attributs::kCouleurViolet : Attributs::kCouleurAucune;
    texte = UniChaineFormatee(affichage->DonneTexteJetons(debut, fin), couleur, Attributs::kStyleAucun,
                              Attributs::kTailleNormale);
    Filtre const *affiche = DonneFiltre();
    // These detections show only their text. A vocabulary detection goes on to the proposals only
    // if its displayed filter uses two columns.
    if ((EstVocabulaire() && (affiche == nullptr || !affiche->EstFiltreVocabSurDeuxColonnes())) ||
        EstFiltreRuptures() || jeton == nullptr)
        return;
    std::vector<Affichage::PropositionDetection> propositions;
    UniChaine ecrit;
    affichage->DonnePropositionsDetection(jeton->DonneNoJeton(), *this, propositions, ecrit);
    if (propositions.empty())
        return;
    // What only the text has, then what only the proposal has, in the
    // colours the preferences give corrected errors.
    DiffGraphie::Attributs const communs{};
    // A personal alert keeps its violet for the differing part; otherwise that part is red.
    DiffGraphie::Attributs const ecritSeul{couleur != Attributs::kCouleurAucune ? couleur : Attributs::kCouleurRouge,
                                           Attributs::kStyleAucun, Attributs::kTailleNormale};
    DiffGraphie::Attributs const propositionSeule{
        CouleurSoulignesCorriges() == 1 ? Attributs::kCouleurBleu : Attributs::kCouleurVert, Attributs::kStyleAucun,
        Attributs::kTailleNormale};
    for (std::size_t j = 0; j < propositions.size(); ++j) {
        Affichage::PropositionDetection const &p = propositions[j];
        UniChaineFormatee original, propose;
        // The proposal itself says whether the comparison is made by words or by characters.
        if (p.parMots)
            DiffGraphie::MetsCouleurSelonDiffMots(ecrit, p.texte, communs, ecritSeul, propositionSeule, original,
                                                 propose);
        else
            DiffGraphie::MetsCouleurSelonDiffCars(ecrit, p.texte, communs, ecritSeul, propositionSeule, original,
                                                 propose);
        lignes.push_back(propose);
        // The written text takes the colours of its comparison with the chosen proposal; a lone
        // proposal counts as chosen. With several and none chosen, the text keeps its plain form
        // and choix stays 0.
        if (p.choisie || propositions.size() == 1) {
            choix = static_cast<int>(j);
            texte = original;
        }
    }
}

int DetectionMot::DonneNbTextes() const { return (indicateurs & kUneSeuleLigne) != 0 ? 1 : 2; }

// Widens the base: correction is for errors, ambiguities and typography, silencing for alerts,
// errors and vocabulary. MetsEtat drops whatever is refused here.
bool DetectionMot::PermetTypeAction(int nouvelEtat) const
{
    switch (nouvelEtat) {
    case kATraiter:
    case kIgnoree:
        return true;
    case kCorrigee:
        return filtre != nullptr && (EstFiltreErreurs() || filtre == Prisme::FiltreLingAmbiguites() ||
                                     filtre->DonneParent() == Prisme::FiltreCorrTypo());
    case kTaisee:
        return EstFiltreAlertes() || EstFiltreErreurs() || EstVocabulaire();
    default:
        return false;
    }
}

bool DetectionMot::EstVocabulaire() const { return DescendDe(filtre, Prisme::FiltreStyleVocabulaire()); }

bool DetectionMot::EstAlerteErreurOuVocabulaire() const
{
    return EstFiltreAlertes() || EstFiltreErreurs() || EstVocabulaire();
}

// One personal error among those of the token is enough to turn the text violet.
bool DetectionMot::EstAlertePerso() const
{
    if (jeton == nullptr)
        return false;
    for (ErrInfo const *erreur : jeton->DonneErreurs(*this))
        if (erreur != nullptr && erreur->EstPerso())
            return true;
    return false;
}
