/*
 * Holds the rows of a detection tree: a leaf stands for itself, while a parent answers most
 * questions from its children. A parent keeps all its children in a set and derives from it a
 * sorted list of visible rows, which is rebuilt only when a flag says it is stale. Changes to the
 * tree climb to the root through Invalide, and the next reader that needs the list rebuilds it,
 * children before parents. Several const readers, such as the representative, the bounds and the
 * position, use the last built list as it stands. The base class also memoises composed texts by
 * version and caches sort keys while a list is being sorted. Parents do not own their children:
 * deleting them takes an explicit DetruisEnfants.
 */
#include "Quorvel/detections/ElementLDD.h"

#include <algorithm>
#include <atomic>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/ElementsStructureLDD.h"
#include "Quorvel/dictionaries/ObjetMonoplateforme.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/detections/Tooltip.h"
#include "Quorvel/detections/VariantesLDD.h"

ObjetMonoplateforme::~ObjetMonoplateforme() = default;

Souligne::~Souligne() = default;

namespace {

// Used as both bounds of a parent that has no first child in the text, so that it sorts after any
// row with a real position.
constexpr int kBorneMax = std::numeric_limits<int32_t>::max();

// Numbers rows in the order they are created, starting at 1. The counter is atomic, so rows
// created on different threads still get distinct numbers; relaxed order is enough because no
// other data is published through it.
uint64_t ProchainNumeroCreation()
{
    static std::atomic<uint64_t> prochain{1};
    return prochain.fetch_add(1, std::memory_order_relaxed);
}

// Guards the static_casts to ElementLDDParent in this file: a class that answers false to
// EstFeuille must derive from ElementLDDParent, or those casts are undefined behaviour.
bool EstParent(ElementLDD const *element) { return !element->EstFeuille(); }

} // namespace

// ---- ElementLDD ----

ElementLDD::ElementLDD() : numeroCreation(ProchainNumeroCreation()) {}

// Tells the tooltip and the parent before the row goes, so that neither keeps a pointer to it. For
// a parent row, the derived destructor has already detached the children by now. The info provider
// and the platform object are owned and deleted here; the tooltip is not.
ElementLDD::~ElementLDD()
{
    if (infobulle != nullptr)
        infobulle->OublieElement(this);
    if (parent != nullptr)
        parent->RetireEnfant(this);
    delete fournisseurDInfo;
    delete objetMonoplateforme;
}

// Gathers in one key what EstAvant compares, so that a sort does not ask each row for its rank,
// count and bounds again at every comparison. The fields must stay in step with the slow path of
// EstAvant, or rows would sort differently with and without keys. The key is a snapshot:
// ReconstruisListeVisibleBase drops it as soon as its sort is done.
void ElementLDD::PrepareCleTri()
{
    // Invalid until the new key is complete, so a comparison reached from the calls below takes
    // the slow path instead of reading an old key.
    cleTri.valide = false;
    CleTri cle;
    cle.rang = DonneRangTri();
    ElementLDD const *representant = DonneRepresentant();
    Filtre const *prisme = representant != nullptr ? representant->DonneFiltre() : nullptr;
    ContextePerso const *contexte = prisme != nullptr ? DonneContextePersoConst() : nullptr;
    // Stays 0 without a filter or a context, which turns off the comparison by count.
    cle.ordre = contexte != nullptr ? static_cast<int>(prisme->OrdreDeTri(*contexte)) : 0;
    cle.nombre = DonneNbEnfantsPourTexte();
    int debut = 0;
    int fin = 0;
    DonneBornesDansPhrase(debut, fin);
    cle.debut = debut;
    cle.fin = fin;
    Affichage const *affichage = DonneAffichage();
    cle.avecAffichage = affichage != nullptr;
    cle.document = affichage != nullptr ? affichage->DonneNoDocument() : 0;
    cle.valide = true;
    cleTri = cle;
}

// Orders by rank, then by descending count if this row's prism asks for sort order 1, then by
// place in the text. With equal ranks and order 1, a row counting 7 comes before one counting 2
// wherever they stand; with another order the counts are skipped. Equal rows give false both ways,
// as a strict ordering for std::stable_sort must.
bool ElementLDD::EstAvant(ElementLDD const &autre) const
{
    if (cleTri.valide && autre.cleTri.valide) {
        CleTri const &a = cleTri;
        CleTri const &b = autre.cleTri;
        if (a.rang != b.rang)
            return a.rang < b.rang;
        if (a.ordre == 1 && a.nombre != b.nombre)
            return a.nombre > b.nombre;
        // Documents are compared only when both rows have a display; otherwise the positions alone
        // decide, as in EstAvantDansTexte.
        if (a.avecAffichage && b.avecAffichage && a.document != b.document)
            return a.document < b.document;
        if (a.debut != b.debut)
            return a.debut < b.debut;
        return a.fin < b.fin;
    }
    // The same order without keys, for sorts made outside the rebuild and for single comparisons.
    // Both keys are needed for the short path, so one missing key is enough to come here.
    int const rang = DonneRangTri();
    int const rangAutre = autre.DonneRangTri();
    if (rang != rangAutre)
        return rang < rangAutre;
    ElementLDD const *representant = DonneRepresentant();
    if (representant != nullptr) {
        Filtre const *prisme = representant->DonneFiltre();
        ContextePerso const *contexte = DonneContextePersoConst();
        if (prisme != nullptr && contexte != nullptr && static_cast<int>(prisme->OrdreDeTri(*contexte)) == 1) {
            int const nombre = DonneNbEnfantsPourTexte();
            int const nombreAutre = autre.DonneNbEnfantsPourTexte();
            if (nombre != nombreAutre)
                return nombre > nombreAutre;
        }
    }
    return EstAvantDansTexte(autre);
}

bool ElementLDD::EstEnChargement() const { return false; }
bool ElementLDD::EstElementStatistique() const { return false; }
bool ElementLDD::AfficheBoutonInfo() const { return false; }
bool ElementLDD::AfficheCaseACocher() const { return false; }
bool ElementLDD::EstNoeudDeStructure() const { return false; }

// Only text 0 is composed, and only its main text is kept: the extra lines and the chosen line are
// dropped. Any other number gives an empty text.
UniChaineFormatee ElementLDD::DonneTexteAffiche(int noTexte) const
{
    UniChaineFormatee texte;
    if (noTexte == 0) {
        std::list<UniChaineFormatee> lignes;
        int choix = 0;
        ComposeTexte(texte, lignes, choix);
    }
    return texte;
}

UniChaineFormatee ElementLDD::DonneTexteAfficheAlternatif(int noTexte) const { return DonneTexteAffiche(noTexte); }

void ElementLDD::ComposeTexte(UniChaineFormatee &, std::list<UniChaineFormatee> &, int &) const {}

// ---- Memoised composed texts ----

ElementLDD::VerificateurTextes ElementLDD::verificateurTextes;

// One checker serves all rows. While it is set, each reuse of a memo composes the texts again to
// compare them, so the memo saves no work; an empty function turns the check off.
void ElementLDD::MetsVerificateurTextes(VerificateurTextes verificateur) { verificateurTextes = std::move(verificateur); }

// False means the row has no version to compare, so ComposeTexteMemorise composes its texts afresh
// at each call.
bool ElementLDD::DonneVersionTextes(VersionTextes &) const { return false; }

void ElementLDD::ComposeTexteFrais(UniChaineFormatee &, std::list<UniChaineFormatee> &, int &) const {}

namespace {

// The whole of a composition in one comparable text: the main text, each
// extra line and the chosen line, with their attributes.
UniChaine EmpreinteComposition(UniChaineFormatee const &texte, std::list<UniChaineFormatee> const &lignes, int choix)
{
    // A main text "ab" with lines "c" and "d" and choice 2 gives "ab | c | d #2", so a difference
    // in any of the three parts shows up in one comparison.
    std::u16string tout = texte.DonneChaineFormatee().Texte();
    for (UniChaineFormatee const &ligne : lignes) {
        tout += u" | ";
        tout += ligne.DonneChaineFormatee().Texte();
    }
    tout += u" #";
    for (char c : std::to_string(choix))
        tout += static_cast<char16_t>(c);
    return UniChaine(tout);
}

} // namespace

// Serves the texts from the memo as long as its version equals the current one. The version joins
// what the row reports in DonneVersionTextes with the global and the row's own generation, so
// raising either generation is enough to force a new composition. A row whose texts depend on
// something its version leaves out would keep showing old texts.
void ElementLDD::ComposeTexteMemorise(UniChaineFormatee &texte, std::list<UniChaineFormatee> &lignes,
                                      int &choix) const
{
    VersionTextes version;
    if (!memoireTextesActive || !DonneVersionTextes(version)) {
        // The memo stays: it is still checked against its version when the
        // memos are trusted again.
        ComposeTexteFrais(texte, lignes, choix);
        return;
    }
    // Set after DonneVersionTextes, so these two fields hold the generations whatever the row
    // wrote there.
    version.globale = generationGlobale;
    version.propre = generationPropre;
    if (memo == nullptr || !(memo->version == version)) {
        // Composed into a new object that replaces the memo only once it is complete; if the
        // composition throws, the old memo and its old version remain.
        auto nouveau = std::make_unique<MemoTextes>();
        nouveau->version = version;
        ComposeTexteFrais(nouveau->texte, nouveau->lignes, nouveau->choix);
        memo = std::move(nouveau);
    } else if (verificateurTextes) {
        UniChaineFormatee frais;
        std::list<UniChaineFormatee> lignesFraiches;
        int choixFrais = 0;
        ComposeTexteFrais(frais, lignesFraiches, choixFrais);
        UniChaine const avant = EmpreinteComposition(memo->texte, memo->lignes, memo->choix);
        UniChaine const apres = EmpreinteComposition(frais, lignesFraiches, choixFrais);
        if (avant.Texte() != apres.Texte()) {
            // Heard once, then the row follows the fresh texts.
            verificateurTextes(*this, avant, apres);
            memo->texte = frais;
            memo->lignes = lignesFraiches;
            memo->choix = choixFrais;
        }
    }
    texte = memo->texte;
    // The lines are added after those the caller already has, while the text and the choice are
    // overwritten. They are copied, so the memo can serve the next call.
    lignes.insert(lignes.end(), memo->lignes.begin(), memo->lignes.end());
    choix = memo->choix;
}

// The context comes from the root of the tree. A row without a parent gets null, and this also
// ends the search when the root itself has no answer of its own.
ContextePerso *ElementLDD::DonneContextePerso()
{
    ElementLDDParent *racine = DonneRacine();
    return racine != nullptr ? racine->DonneContextePerso() : nullptr;
}

ContextePerso const *ElementLDD::DonneContextePersoConst() const
{
    ElementLDDParent const *racine = DonneRacine();
    return racine != nullptr ? racine->DonneContextePersoConst() : nullptr;
}

CouleurFiltre ElementLDD::DonneCouleur() const { return {}; }
CouleurFiltre ElementLDD::DonneCouleurSurlignes() const { return {}; }
UniChaine ElementLDD::DonneExplication() const { return {}; }
Filtre const *ElementLDD::DonneFiltre() const { return nullptr; }
int ElementLDD::DonneIndex() const { return index; }
CleDM::FournisseurDInfoDetection *ElementLDD::DonneFournisseurDInfo() const { return fournisseurDInfo; }
IdReglage ElementLDD::DonneIdReglage() const { return {}; }
int ElementLDD::DonneTypeLigne() const { return kLigneOrdinaire; }
ElementLDD *ElementLDD::DonneEnfant(int, bool) { return nullptr; }
bool ElementLDD::EstCoche() const { return false; }
// The cast is needed because DonneEtat is not const: on a parent it may rebuild the visible list.
// Asking a const row whether it is corrected or ignored can therefore change its cached list.
bool ElementLDD::EstCorrigee() const { return const_cast<ElementLDD *>(this)->DonneEtat() == kCorrigee; }
bool ElementLDD::EstTraitee() const { return EstCorrigee() || EstIgnoree(); }

bool ElementLDD::EstIgnoree() const
{
    int const etat = const_cast<ElementLDD *>(this)->DonneEtat();
    return etat == kIgnoree || etat == kTaisee;
}

bool ElementLDD::EstNavigable() const { return true; }

// Reads the change mark and clears it, so one change is reported to one caller; a second call
// gives false until the row is marked again.
bool ElementLDD::ConsommeChangement()
{
    bool const avant = change;
    change = false;
    return avant;
}

bool ElementLDD::EstEntete() const { return false; }
bool ElementLDD::EstTitreDeSection() const { return false; }
bool ElementLDD::EstContenu() const { return true; }
bool ElementLDD::EstRegroupement() const { return false; }
bool ElementLDD::EstElementReformulation() const { return false; }
int ElementLDD::DonneDebut() const { return DonnePosition(); }
int ElementLDD::DonneFin() const { return DonnePosition(); }
Reglage *ElementLDD::DonneOptionsDeTri() const { return nullptr; }

// Takes ownership of the provider and deletes the former one. Setting the same pointer again must
// do nothing, otherwise the provider would be deleted and then kept.
void ElementLDD::MetsFournisseurDInfo(CleDM::FournisseurDInfoDetection *fournisseur)
{
    if (fournisseur == fournisseurDInfo)
        return;
    delete fournisseurDInfo;
    fournisseurDInfo = fournisseur;
}

void ElementLDD::MetsCoche(bool) {}
int ElementLDD::DonneNbEnfantsPourTexte() const { return 0; }
int ElementLDD::DonneNbEnfants() { return 0; }
int ElementLDD::DonneNbEnfantsAffiches() { return 0; }
ElementLDDParent *ElementLDD::DonneParent() const { return parent; }

// A flattened parent has no line of its own, as its rows are listed in its parent's place, so the
// row is shown under the grandparent.
ElementLDDParent *ElementLDD::DonneParentAffiche() const
{
    if (parent != nullptr && parent->EstAplati())
        return parent->DonneParent();
    return parent;
}

bool ElementLDD::AffichePourcentage() const { return false; }

void ElementLDD::InvalideParent()
{
    if (parent != nullptr)
        parent->Invalide();
}

IdArticle ElementLDD::DonneArticleGuides() const { return {}; }
void ElementLDD::MetsEtat(int, bool, bool) {}
bool ElementLDD::PermetCommande(eCommandesCorrecteur) const { return false; }

// Negative when this row has the larger total, which puts it first: 5 against 2 gives 2 - 5 = -3.
int ElementLDD::ComparePourTriParNombre(ElementLDD const &autre) const
{
    return const_cast<ElementLDD &>(autre).DonneNbTotal() - const_cast<ElementLDD *>(this)->DonneNbTotal();
}

int ElementLDD::ComparePourTriAlphabetique(ElementLDD const &autre) const
{
    return DonneTexteSimple().CompareLocale(autre.DonneTexteSimple());
}

CtrlCorrecteur *ElementLDD::DonneCtrlCorrecteur() const
{
    Affichage const *affichage = DonneAffichage();
    return affichage != nullptr ? affichage->DonneCtrlCorrecteur() : nullptr;
}

DetectPrisme *ElementLDD::DonneContexte() const { return nullptr; }
ElementLDD *ElementLDD::DonneElementRepresente() { return this; }
DetectionJeuDeVariantes *ElementLDD::DonneJeuDeVariantes() const { return nullptr; }
void ElementLDD::DonneEnfantsTries(std::vector<ElementLDD *> &) const {}
ElementLDD::EnsembleEnfants const *ElementLDD::DonneEnsembleEnfants() const { return nullptr; }

// A leaf passes the question to its parent, so the result holds the leaves gathered there and not
// just this row. Without a parent, nothing is added.
void ElementLDD::DonneDetectionsTriees(std::vector<ElementLDD *> &detections) const
{
    if (parent != nullptr)
        parent->DonneDetectionsTriees(detections);
}

Filtre const *ElementLDD::DonneFiltreDetection() const { return nullptr; }
eLangue ElementLDD::DonneLangue() const { return eLangue::Invalide; }
// The highest value, so rows that define no rank sort after those that do.
int ElementLDD::DonneRangTri() const { return std::numeric_limits<int32_t>::max(); }

std::pair<int, int> ElementLDD::DonneIntervalleDansPhrase() const
{
    int debut = 0;
    int fin = 0;
    DonneBornesDansPhrase(debut, fin);
    return {debut, fin};
}

// Collects the intervals of the row and its descendants. An empty interval is left out, which also
// drops a parent without a first child, whose bounds are both kBorneMax. A parent usually repeats
// the interval of one of its children; the set keeps a single copy.
void ElementLDD::AjouteIntervalles(std::set<std::pair<int, int>> &intervalles)
{
    std::pair<int, int> const intervalle = DonneIntervalleDansPhrase();
    if (intervalle.first < intervalle.second)
        intervalles.insert(intervalle);
    int const nombre = DonneNbEnfants();
    for (int i = 0; i < nombre; ++i) {
        // Raw access: the children beyond the truncation limit are reached too, and the truncation
        // row is not.
        ElementLDD *enfant = DonneEnfant(i, true);
        if (enfant != nullptr)
            enfant->AjouteIntervalles(intervalles);
    }
}

int ElementLDD::DonneDebutDansPhrase() const { return DonneIntervalleDansPhrase().first; }

void ElementLDD::DonneBornesDansPhrase(int &debut, int &fin) const
{
    debut = 0;
    fin = 0;
}

bool ElementLDD::DonneIntervalleMarque(int &, int &) const { return false; }
ElementLDD *ElementLDD::DonnePremiereSectionATraiter() { return nullptr; }

// Gives the topmost ancestor, never the row itself: a root gets null here, so callers must handle
// null even for a parent row.
ElementLDDParent *ElementLDD::DonneRacine() const
{
    if (parent == nullptr)
        return nullptr;
    ElementLDDParent *racine = parent;
    while (racine->DonneParent() != nullptr)
        racine = racine->DonneParent();
    return racine;
}

ElementLDD *ElementLDD::DonneRepresentant() const { return const_cast<ElementLDD *>(this); }
Souligne *ElementLDD::DonneSouligne() const { return nullptr; }
ElementLDD *ElementLDD::DonneElementEffectif() { return this; }
bool ElementLDD::EstVisible() const { return true; }

// Without a controller or a search text, a visible row passes. Otherwise one of its unformatted
// texts must contain the search, whatever the case, so a row with no text is hidden during a
// search. Parents override this and follow their children instead.
bool ElementLDD::EstVisibleSelonRecherche() const
{
    if (!EstVisible())
        return false;
    CtrlCorrecteur const *ctrl = DonneCtrlCorrecteur();
    if (ctrl == nullptr || ctrl->texteRecherche.EstVide())
        return true;
    int const nombre = DonneNbTextes();
    for (int i = 0; i < nombre; ++i) {
        unsigned int position = 0;
        if (DonneTexteSimple(i).Contient(ctrl->texteRecherche, &position, 0, UniChaine::kMalgrayCasse))
            return true;
    }
    return false;
}

namespace {
// The ancestors' answers of the living StAncetresIgnoresMemorises, if any.
thread_local std::unordered_map<ElementLDDParent const *, bool> *ancetresIgnoresMemorises = nullptr;
} // namespace

// Installs this object's map as the current thread's memory of ancestors' answers, and the
// destructor puts the former one back. Nested objects must therefore end in reverse order of
// creation, on the thread that made them. An answer once stored is not refreshed, so the states of
// the rows must not change while the object lives.
ElementLDD::StAncetresIgnoresMemorises::StAncetresIgnoresMemorises() : precedent(ancetresIgnoresMemorises)
{
    ancetresIgnoresMemorises = &ancetres;
}

ElementLDD::StAncetresIgnoresMemorises::~StAncetresIgnoresMemorises() { ancetresIgnoresMemorises = precedent; }

// Climbs from the parent to the root and stops at the first ignored ancestor; the row's own state
// is not looked at. With a memory in place, siblings share their ancestors' answers, and the
// lighter EstIgnoreSansListeVisible avoids rebuilding lists where it can.
bool ElementLDD::AncetreEstIgnore() const
{
    std::unordered_map<ElementLDDParent const *, bool> *memoire = ancetresIgnoresMemorises;
    for (ElementLDDParent const *ancetre = parent; ancetre != nullptr; ancetre = ancetre->DonneParent()) {
        bool ignore = false;
        if (memoire == nullptr) {
            ignore = ancetre->EstIgnoree();
        } else if (auto const trouve = memoire->find(ancetre); trouve != memoire->end()) {
            ignore = trouve->second;
        } else {
            // Found before it is stored: the answer may read other rows.
            ignore = ancetre->EstIgnoreSansListeVisible();
            memoire->emplace(ancetre, ignore);
        }
        if (ignore)
            return true;
    }
    return false;
}

bool ElementLDD::EtatSuitEnfantsVisibles() const { return false; }

// The bounds must match exactly: a row marked 10 to 15 covers 10 to 15 but not 11 to 14. A row
// without a marked interval covers nothing.
bool ElementLDD::CouvreIntervalle(int debut, int fin) const
{
    int d = 0;
    int f = 0;
    return DonneIntervalleMarque(d, f) && d == debut && f == fin;
}

// The document goes before the position: position 50 in document 0 comes before position 3 in
// document 1. For equal starts, the shorter interval comes first.
bool ElementLDD::EstAvantDansTexte(ElementLDD const &autre) const
{
    int debut = 0;
    int fin = 0;
    int debutAutre = 0;
    int finAutre = 0;
    DonneBornesDansPhrase(debut, fin);
    autre.DonneBornesDansPhrase(debutAutre, finAutre);
    Affichage const *affichage = DonneAffichage();
    Affichage const *affichageAutre = autre.DonneAffichage();
    if (affichage != nullptr && affichageAutre != nullptr) {
        int const document = affichage->DonneNoDocument();
        int const documentAutre = affichageAutre->DonneNoDocument();
        if (document != documentAutre)
            return document < documentAutre;
    }
    if (debut != debutAutre)
        return debut < debutAutre;
    return fin < finAutre;
}

bool ElementLDD::EstErreurMotAvecAnalyse() const { return false; }
bool ElementLDD::EstFeuille() const { return true; }
bool ElementLDD::AChange() const { return change; }
bool ElementLDD::EstTroncage() const { return false; }
bool ElementLDD::EstChargementDeResultats() const { return false; }
bool ElementLDD::ChargementEstInterrompu() const { return false; }
bool ElementLDD::EstMarqueeSpeciale() const { return false; }
int ElementLDD::DonneEtat() { return kATraiter; }

void ElementLDD::DonneBornes(int &debut, int &fin) const
{
    debut = 0;
    fin = 0;
}

void ElementLDD::RetablisTroncage() {}
void ElementLDD::InvalideTout() {}
void ElementLDD::MarqueChange() { NoteChangement(); }
void ElementLDD::MarqueChangeRecursivement() { NoteChangement(); }
// Sets the back pointer only. The parent's child set must be changed along with it, as
// AjouteEnfant and RetireEnfant do.
void ElementLDD::MetsParent(ElementLDDParent *nouveauParent) { parent = nouveauParent; }
int ElementLDD::DonneNbATraiter(int) { return DonneEtat() == kATraiter ? 1 : 0; }
int ElementLDD::DonneNbActives(int) { return 1; }
int ElementLDD::DonneNbTotal() { return 1; }
int ElementLDD::DonneNbOccurrences() const { return 0; }
int ElementLDD::CompteFeuilles() { return 1; }
int ElementLDD::DonnePosition() const { return 0; }
Affichage *ElementLDD::DonneAffichage() const { return nullptr; }
void ElementLDD::MetsIndex(int nouvelIndex) { index = nouvelIndex; }
// The tooltip is not owned; the pointer is kept so that the destructor can tell it to forget this
// row.
void ElementLDD::MetsProprietaire(Tooltip *bulle) { infobulle = bulle; }
void ElementLDD::DetruisEnfants() {}

void ElementLDD::MetsObjetMonoplateforme(ObjetMonoplateforme *objet)
{
    if (objet == objetMonoplateforme)
        return;
    delete objetMonoplateforme;
    objetMonoplateforme = objet;
}

UniChaine ElementLDD::DonneTexteSimple(int noTexte) const
{
    return DonneTexteAffiche(noTexte).DonneChaineNonFormatee();
}

// ---- ElementLDDParent ----

ElementLDDParent::ElementLDDParent() = default;

// Children survive their parent. Their back pointer is cleared so that a child destroyed later
// does not call RetireEnfant on a dead parent. Whoever wants them deleted must call DetruisEnfants
// first.
ElementLDDParent::~ElementLDDParent()
{
    for (ElementLDD *enfant : enfants)
        enfant->MetsParent(nullptr);
    enfants.clear();
    enfantsVisibles.clear();
    premierDansTexte = nullptr;
    // The truncation row has this row as parent without being in the child set, so the
    // RetireEnfant call made by its destructor finds nothing to erase and returns.
    delete troncage;
    troncage = nullptr;
}

// Created on first need and owned by this row. Only its back pointer is set: going through
// AjouteEnfant would make it count, sort and be searched like a real child.
ElementLDDTroncage *ElementLDDParent::DonneOuCreeTroncage()
{
    if (troncage == nullptr) {
        troncage = new ElementLDDTroncage;
        troncage->MetsParent(this);
    }
    return troncage;
}

// With 8 children and a limit of 5, the deployed mode gives the children at 0 to 7 and the
// truncation row at 8; the truncated mode gives children at 0 to 4, the truncation row at 5 and
// null beyond. With raw access, positions refer to the whole visible list.
ElementLDD *ElementLDDParent::DonneEnfant(int position, bool brut)
{
    ReconstruisSiBesoin();
    int const nombre = static_cast<int>(enfantsVisibles.size());
    if (!brut && modeTroncage != kSansTroncage) {
        int const avantTroncage = DonneNbEnfantsAvantTroncage();
        if (modeTroncage == kDeploye && nombre > avantTroncage && position == nombre)
            return DonneOuCreeTroncage();
        // With 6 children and a limit of 5 the test 5 + 1 < 6 fails and all six are shown: a
        // truncation row would take as much room as the single child it hides.
        if (modeTroncage == kTronque && avantTroncage + 1 < nombre) {
            if (position == avantTroncage)
                return DonneOuCreeTroncage();
            if (position > avantTroncage)
                return nullptr;
        }
    }
    if (position < 0 || position >= nombre)
        return nullptr;
    return enfantsVisibles[static_cast<size_t>(position)];
}

int ElementLDDParent::DonneNbTextes() const { return 0; }

int ElementLDDParent::DonneNbEnfants()
{
    ReconstruisSiBesoin();
    return static_cast<int>(enfantsVisibles.size());
}

// Must agree with DonneEnfant on the number of positions. For 8 children and a limit of 5 it gives
// 8 without truncation, 9 deployed and 6 truncated. For 6 children truncated it also gives 6, all
// of them children in that case. A structure node already dealt with shows none.
int ElementLDDParent::DonneNbEnfantsAffiches()
{
    if (EstNoeudDeStructure() && EstTraitee())
        return 0;
    int const nombre = DonneNbEnfants();
    int const avantTroncage = DonneNbEnfantsAvantTroncage();
    if (modeTroncage == kSansTroncage || nombre <= avantTroncage)
        return nombre;
    if (modeTroncage == kDeploye)
        return nombre + 1;
    return avantTroncage + 1;
}

// Adds all the direct children, hidden ones included, and sorts only the part it added, so what
// the caller had in the vector keeps its place.
void ElementLDDParent::DonneEnfantsTries(std::vector<ElementLDD *> &resultat) const
{
    EnsembleEnfants const *ensemble = DonneEnsembleEnfants();
    if (ensemble == nullptr)
        return;
    size_t const debut = resultat.size();
    resultat.insert(resultat.end(), ensemble->begin(), ensemble->end());
    std::stable_sort(resultat.begin() + static_cast<std::ptrdiff_t>(debut), resultat.end(),
                     [](ElementLDD const *a, ElementLDD const *b) { return a->EstAvant(*b); });
}

ElementLDD::EnsembleEnfants const *ElementLDDParent::DonneEnsembleEnfants() const { return &enfants; }

void ElementLDDParent::DonneDetectionsTriees(std::vector<ElementLDD *> &detections) const
{
    size_t const debut = detections.size();
    DonneFeuilles(detections);
    std::stable_sort(detections.begin() + static_cast<std::ptrdiff_t>(debut), detections.end(),
                     [](ElementLDD const *a, ElementLDD const *b) { return a->EstAvant(*b); });
}

// The bounds are those of the child that comes first in the text, as found by the last rebuild; no
// rebuild is started here.
void ElementLDDParent::DonneBornesDansPhrase(int &debut, int &fin) const
{
    if (premierDansTexte == nullptr) {
        debut = kBorneMax;
        fin = kBorneMax;
        return;
    }
    premierDansTexte->DonneBornesDansPhrase(debut, fin);
}

bool ElementLDDParent::DonneIntervalleMarque(int &debut, int &fin) const
{
    ElementLDD const *representant = DonneRepresentant();
    if (representant != nullptr && representant != this)
        return representant->DonneIntervalleMarque(debut, fin);
    return false;
}

// Gives the direct child that is the section or contains it, not the nested section itself, so a
// caller goes down one level per call.
ElementLDD *ElementLDDParent::DonnePremiereSectionATraiter()
{
    ReconstruisSiBesoin();
    for (ElementLDD *enfant : enfantsVisibles) {
        if (enfant->DonneTypeLigne() == kLigneTitreSection && enfant->DonneNbATraiter(-1) > 0)
            return enfant;
        if (enfant->DonnePremiereSectionATraiter() != nullptr)
            return enfant;
    }
    return nullptr;
}

// The first visible row in sorted order. It is null for an empty list, including one just cleared
// by RetireEnfant and not yet rebuilt.
ElementLDD *ElementLDDParent::DonneRepresentant() const
{
    return enfantsVisibles.empty() ? nullptr : enfantsVisibles.front();
}

bool ElementLDDParent::EstVisible() const { return !enfantsVisibles.empty(); }
// A parent's own texts are not searched: it passes if a child did. The answer is only right once
// its list has been rebuilt, which is why the rebuild handles children first.
bool ElementLDDParent::EstVisibleSelonRecherche() const { return EstVisible(); }
bool ElementLDDParent::EstFeuille() const { return false; }

// One shown row still to treat makes the whole parent to treat, and so does an empty list.
// Otherwise a single corrected row is enough for corrected: corrected and ignored give corrected.
// With none corrected, the first row's state is given.
int ElementLDDParent::DonneEtat()
{
    ReconstruisSiBesoin();
    if (enfantsVisibles.empty())
        return kATraiter;
    bool corrigee = false;
    for (ElementLDD *enfant : enfantsVisibles) {
        int const etat = enfant->DonneEtat();
        if (etat == kATraiter)
            return kATraiter;
        if (etat == kCorrigee)
            corrigee = true;
    }
    return corrigee ? kCorrigee : enfantsVisibles.front()->DonneEtat();
}

// Promises that the state is computed from the shown rows as in DonneEtat. A subclass that takes
// its state from elsewhere must answer false, as EstIgnoreSansListeVisible relies on it to say no
// early.
bool ElementLDDParent::EtatSuitEnfantsVisibles() const { return true; }

bool ElementLDDParent::EstIgnoreSansListeVisible() const
{
    if (!EtatSuitEnfantsVisibles())
        return EstIgnoree();
    // The state above is ignored or silenced only when something is shown
    // and every shown row is: the shown rows are children, or the shown rows
    // of a child flattened into this one. With no child either ignored or
    // able to be flattened, it is not, whatever the visible list would hold.
    for (ElementLDD const *enfant : enfants) {
        bool peutDonnerIgnore = false;
        if (EstParent(enfant)) {
            auto const *sousParent = static_cast<ElementLDDParent const *>(enfant);
            peutDonnerIgnore = sousParent->PeutEtreAplati() || sousParent->EstIgnoreSansListeVisible();
        } else {
            peutDonnerIgnore = enfant->EstIgnoree();
        }
        // One such child only makes an ignored state possible; the full question, which may
        // rebuild the list, settles it.
        if (peutDonnerIgnore)
            return EstIgnoree();
    }
    return false;
}

// Answers whether the visible list would hold a row, stopping at the first one found. An
// up-to-date list is simply read. It must follow the tests of ReconstruisListeVisibleBase: a
// visibility rule changed there has to change here too.
bool ElementLDDParent::AUnEnfantVisible()
{
    if ((etatsParent & kAReconstruire) == 0)
        return !enfantsVisibles.empty();
    // The rebuild's own tests: a shown child is a row, unless it is
    // flattened into this one, which then shows its rows instead. A parent
    // that is shown when its own list holds a row gives one either way, so
    // the question goes down to it; the variant rows, shown by rules of
    // their own, are rebuilt and asked.
    for (ElementLDD *enfant : enfants) {
        if (!EstParent(enfant)) {
            if (enfant->EstVisibleSelonRecherche())
                return true;
            continue;
        }
        auto *sousParent = static_cast<ElementLDDParent *>(enfant);
        if (dynamic_cast<DetectionJeuDeVariantes *>(sousParent) == nullptr &&
            dynamic_cast<DetectionVariante *>(sousParent) == nullptr) {
            if (sousParent->AUnEnfantVisible())
                return true;
            continue;
        }
        sousParent->ReconstruisListeVisible();
        if (!sousParent->EstVisibleSelonRecherche())
            continue;
        if (sousParent->PeutEtreAplati() && EstSeulEnfantNonVide(*sousParent)) {
            if (!sousParent->enfantsVisibles.empty())
                return true;
            continue;
        }
        return true;
    }
    return false;
}

// Only the first child is examined to decide whether the call goes down, so language rows are
// expected not to be mixed with others. A row without truncation keeps that mode.
void ElementLDDParent::RetablisTroncage()
{
    if (!enfants.empty() && (*enfants.begin())->DonneTypeLigne() == kLigneLangue)
        for (ElementLDD *enfant : enfants)
            enfant->RetablisTroncage();
    if (modeTroncage == kDeploye)
        MetsModeTroncage(kTronque);
}

// Goes down the tree, whereas Invalide goes up: the ancestors of this row are not told.
void ElementLDDParent::InvalideTout()
{
    etatsParent |= kAReconstruire;
    change = true;
    for (ElementLDD *enfant : enfants)
        enfant->InvalideTout();
}

// Counts over all the children, hidden by a search or not, so this total can exceed what the
// visible rows show.
int ElementLDDParent::DonneNbATraiter(int document)
{
    int somme = 0;
    for (ElementLDD *enfant : enfants)
        somme += enfant->DonneNbATraiter(document);
    return somme;
}

int ElementLDDParent::DonneNbActives(int document)
{
    int somme = 0;
    for (ElementLDD *enfant : enfants)
        somme += enfant->DonneNbActives(document);
    return somme;
}

int ElementLDDParent::DonneNbTotal()
{
    int somme = 0;
    for (ElementLDD *enfant : enfants)
        somme += enfant->DonneNbTotal();
    return somme;
}

int ElementLDDParent::DonneNbOccurrences() const { return static_cast<int>(enfants.size()); }

// Counts through the visible rows, and an empty parent still counts as 1.
int ElementLDDParent::CompteFeuilles()
{
    ReconstruisSiBesoin();
    int somme = 0;
    for (ElementLDD *enfant : enfantsVisibles)
        somme += enfant->CompteFeuilles();
    return std::max(somme, 1);
}

// The test against this stops endless recursion in a subclass that gives itself as representative.
int ElementLDDParent::DonnePosition() const
{
    ElementLDD const *representant = DonneRepresentant();
    return representant != nullptr && representant != this ? representant->DonnePosition() : 0;
}

Affichage *ElementLDDParent::DonneAffichage() const
{
    ElementLDD const *representant = DonneRepresentant();
    return representant != nullptr && representant != this ? representant->DonneAffichage() : nullptr;
}

void ElementLDDParent::DetruisEnfants()
{
    // Take the set first: deleting a child would otherwise erase it from the
    // set being walked.
    EnsembleEnfants aDetruire;
    aDetruire.swap(enfants);
    enfantsVisibles.clear();
    premierDansTexte = nullptr;
    for (ElementLDD *enfant : aDetruire) {
        // The child's own children go first, because a parent's destructor only detaches them and
        // they would be leaked.
        enfant->DetruisEnfants();
        enfant->MetsParent(nullptr);
        delete enfant;
    }
    etatsParent |= kAReconstruire;
}

bool ElementLDDParent::EstDejaDeploye() const { return (etatsParent & kDejaDeploye) != 0; }

// Also serves to move a row: it leaves its former parent, which is invalidated, before it enters
// this one. Null and the row itself are refused.
void ElementLDDParent::AjouteEnfant(ElementLDD *enfant)
{
    if (enfant == nullptr || enfant == this)
        return;
    // A row has one parent: leaving the old one keeps both child sets true.
    if (enfant->DonneParent() != nullptr && enfant->DonneParent() != this)
        enfant->DonneParent()->RetireEnfant(enfant);
    enfants.insert(enfant);
    enfant->MetsParent(this);
    Invalide();
}

// Walks all descendants, hidden ones included, and adds the leaves whose underline has a state
// code of at least 6 and a treatment of 0 in modeZero, 1 otherwise.
void ElementLDDParent::DonneDetectionsPhrasesAnalysees(std::vector<ElementLDD *> &resultat, bool modeZero,
                                                       bool premierSeulement)
{
    for (ElementLDD *enfant : enfants) {
        if (EstParent(enfant)) {
            size_t const avant = resultat.size();
            static_cast<ElementLDDParent *>(enfant)->DonneDetectionsPhrasesAnalysees(resultat, modeZero,
                                                                                    premierSeulement);
            // Compares sizes because the vector may already have held rows before the call; a
            // longer one means the subtree found its row.
            if (premierSeulement && resultat.size() > avant)
                return;
            continue;
        }
        Souligne const *souligne = enfant->DonneSouligne();
        if (souligne == nullptr)
            continue;
        if (souligne->DonneCodeEtat() >= 6 && souligne->DonneTraitement() == (modeZero ? 0u : 1u)) {
            resultat.push_back(enfant);
            if (premierSeulement)
                return;
        }
    }
}

int ElementLDDParent::DonneModeTroncage() const { return modeTroncage; }
int ElementLDDParent::DonneNbEnfantsAvantTroncage() const { return 5; }
bool ElementLDDParent::PeutEtreAplati() const { return false; }
bool ElementLDDParent::EstAplati() const { return (etatsParent & kAplati) != 0; }

// Tells whether the given child is alone in having content. Any other leaf is enough to say no,
// even a hidden one, while empty sibling parents are ignored. The given child itself is not
// examined.
bool ElementLDDParent::EstSeulEnfantNonVide(ElementLDD const &enfant)
{
    for (ElementLDD *autre : enfants) {
        if (autre == &enfant)
            continue;
        if (autre->EstFeuille() || autre->DonneNbEnfants() != 0)
            return false;
    }
    return true;
}

// Only raises flags, up to the root, since an ancestor's list may depend on whether this one is
// empty or flattened. The lists are rebuilt at the next reading, so several changes in a row cost
// one rebuild.
void ElementLDDParent::Invalide()
{
    etatsParent |= kAReconstruire;
    if (parent != nullptr)
        parent->Invalide();
    // The truncation row is outside the child set, so it has to be marked separately.
    if (troncage != nullptr)
        troncage->MarqueChange();
    MarqueChange();
}

void ElementLDDParent::InvalideSection()
{
    if (parent != nullptr)
        parent->InvalideSection();
}

// Each call climbs back through this row, so it and its ancestors are invalidated too as soon as
// one child is a parent. With leaves only, nothing happens.
void ElementLDDParent::InvalideSousGroupes()
{
    for (ElementLDD *enfant : enfants)
        if (EstParent(enfant))
            static_cast<ElementLDDParent *>(enfant)->Invalide();
}

void ElementLDDParent::MarqueChangeDescendants()
{
    for (ElementLDD *enfant : enfants) {
        enfant->MarqueChange();
        if (EstParent(enfant))
            static_cast<ElementLDDParent *>(enfant)->MarqueChangeDescendants();
    }
    if (troncage != nullptr)
        troncage->MarqueChange();
}

void ElementLDDParent::MarqueDejaDeploye() { etatsParent |= kDejaDeploye; }

// A mode outside the range is ignored, which relies on kSansTroncage being the lowest constant and
// kTronque the highest.
void ElementLDDParent::MetsModeTroncage(int mode)
{
    if (mode < kSansTroncage || mode > kTronque)
        return;
    modeTroncage = mode;
    Invalide();
}

ElementLDD::EnsembleEnfants const *ElementLDDParent::DonneEnsembleEnfantsConst() const { return &enfants; }

// Also called from a child's destructor, so the child must not be asked anything that depends on
// its derived class. It is detached but not deleted. A row that is not a child leaves everything
// untouched.
void ElementLDDParent::RetireEnfant(ElementLDD *enfant)
{
    if (enfant == nullptr || enfants.erase(enfant) == 0)
        return;
    enfant->MetsParent(nullptr);
    // DonneBornesDansPhrase reads this pointer without a rebuild, so it must not outlive the
    // child.
    if (premierDansTexte == enfant)
        premierDansTexte = nullptr;
    Invalide();
    // The list is emptied at once instead of waiting for the rebuild: the child may be about to
    // disappear, and readers such as DonneRepresentant do not check the flag.
    enfantsVisibles.clear();
}

// Looks through the visible rows at any depth, so a row hidden by a search is not found.
bool ElementLDDParent::Contient(ElementLDD const *element)
{
    ReconstruisSiBesoin();
    for (ElementLDD *enfant : enfantsVisibles) {
        if (enfant == element)
            return true;
        if (EstParent(enfant) && static_cast<ElementLDDParent *>(enfant)->Contient(element))
            return true;
    }
    return false;
}

void ElementLDDParent::DonneFeuilles(std::vector<ElementLDD *> &feuilles) const
{
    for (ElementLDD *enfant : enfants) {
        if (EstParent(enfant))
            static_cast<ElementLDDParent const *>(enfant)->DonneFeuilles(feuilles);
        else
            feuilles.push_back(enfant);
    }
}

void ElementLDDParent::ReconstruisListeVisible()
{
    if (etatsParent & kAReconstruire)
        ReconstruisListeVisibleBase();
}

// Rebuilds in order: children's lists, visible rows, flattening, first child in the text, sort,
// then indexes. Each step reads the result of those before it.
void ElementLDDParent::ReconstruisListeVisibleBase()
{
    // Cleared first: reading a child's state or counts below may climb back here.
    etatsParent &= static_cast<uint8_t>(~kAReconstruire);
    enfantsVisibles.clear();
    premierDansTexte = nullptr;
    for (ElementLDD *enfant : enfants) {
        // Hidden children and flattened parents keep -1; the rows that end up in the list get
        // their position at the end.
        enfant->MetsIndex(-1);
        bool const parentEnfant = EstParent(enfant);
        auto *sousParent = parentEnfant ? static_cast<ElementLDDParent *>(enfant) : nullptr;
        // Must come before the visibility test, as a parent is visible when its own list is not
        // empty.
        if (sousParent != nullptr)
            sousParent->ReconstruisListeVisible();
        if (enfant->EstVisibleSelonRecherche()) {
            if (sousParent != nullptr) {
                // A parent that may be flattened and is the only child with content gives way to
                // its rows: if it has 3, this list holds those 3 and not the parent. They still
                // have the flattened row as parent.
                bool const aplati = sousParent->PeutEtreAplati() && EstSeulEnfantNonVide(*sousParent);
                bool const etaitAplati = sousParent->EstAplati();
                if (aplati)
                    sousParent->etatsParent |= kAplati;
                else
                    sousParent->etatsParent &= static_cast<uint8_t>(~kAplati);
                if (aplati) {
                    enfantsVisibles.insert(enfantsVisibles.end(), sousParent->enfantsVisibles.begin(),
                                           sousParent->enfantsVisibles.end());
                    // The truncation mode moves up when flattening starts and back down when it
                    // ends, so rows that were deployed stay so. Copying it at each rebuild would
                    // undo a mode set on this row since.
                    if (!etaitAplati)
                        modeTroncage = sousParent->modeTroncage;
                } else {
                    enfantsVisibles.push_back(enfant);
                    if (etaitAplati)
                        sousParent->modeTroncage = modeTroncage;
                }
            } else {
                enfantsVisibles.push_back(enfant);
            }
        }
        // Hidden children take part too, so a search does not move this row's place in the text.
        // On a tie the earlier child in the set stays.
        if (premierDansTexte == nullptr || enfant->EstAvantDansTexte(*premierDansTexte))
            premierDansTexte = enfant;
    }
    // Prepared once the list is complete: all rows need a key, including those taken from a
    // flattened child.
    for (ElementLDD *visible : enfantsVisibles)
        visible->PrepareCleTri();
    std::stable_sort(enfantsVisibles.begin(), enfantsVisibles.end(),
                     [](ElementLDD const *a, ElementLDD const *b) { return a->EstAvant(*b); });
    // Counts and positions may change after the sort, and a key left valid would make later
    // comparisons use old values.
    for (ElementLDD *visible : enfantsVisibles)
        visible->OublieCleTri();
    // Rows taken from a flattened child lose the index of their own parent's list and get their
    // position in this one.
    for (size_t i = 0; i < enfantsVisibles.size(); ++i)
        enfantsVisibles[i]->MetsIndex(static_cast<int>(i));
    // The first row answers for the list: if it shows a percentage, all rows are marked changed,
    // even those whose own content did not move.
    if (!enfantsVisibles.empty() && enfantsVisibles.front()->AffichePourcentage())
        for (ElementLDD *visible : enfantsVisibles)
            visible->MarqueChange();
}

// Reads the visible list as it is, so the caller must have rebuilt it. A result from a subgroup is
// returned at once if its filter fits; otherwise the first one is kept as a fallback. If two
// subgroups both mark 10 to 15 and only the second has the wanted filter, the second wins; if
// neither has it, the first does.
ElementLDD *ElementLDDParent::CouvrantDansEnfants(int debut, int fin, int document, Filtre const *filtre)
{
    ElementLDD *garde = nullptr;
    for (ElementLDD *enfant : enfantsVisibles) {
        if (EstParent(enfant)) {
            ElementLDD *trouve =
                static_cast<ElementLDDParent *>(enfant)->TrouveElementCouvrant(debut, fin, document, filtre);
            if (trouve == nullptr)
                continue;
            if (filtre == nullptr || trouve->DonneFiltre() == filtre)
                return trouve;
            if (garde == nullptr)
                garde = trouve;
            continue;
        }
        // A negative document number accepts rows of any document; otherwise a row without a
        // display is passed over.
        if (document >= 0) {
            Affichage const *affichage = enfant->DonneAffichage();
            if (affichage == nullptr || affichage->DonneNoDocument() != document)
                continue;
        }
        // The filter is not tested for a direct leaf; the level above tests it on the row it
        // receives.
        if (enfant->CouvreIntervalle(debut, fin))
            return enfant;
    }
    return garde;
}

// A group already dealt with, corrected or ignored, is skipped with all its rows.
ElementLDD *ElementLDDParent::TrouveElementCouvrant(int debut, int fin, int document, Filtre const *filtre)
{
    if (EstTraitee())
        return nullptr;
    ReconstruisSiBesoin();
    return CouvrantDansEnfants(debut, fin, document, filtre);
}
