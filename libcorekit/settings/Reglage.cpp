/*
 * Implements a tree of settings: base nodes keep the key, option bits, impact mask and links to
 * parent and children, while derived classes add one kind of value and combined settings group
 * several others. Callers attach nodes with the insertion methods, then read or write values
 * through virtual methods whose base versions throw, so a node answers just for the kinds it
 * overrides. Two upward links serve different ends: the structural parent decides synchronisation
 * and panel lookup, the logical parent decides whether a detection is shown. A process-wide atomic
 * counter moves when settings are made or destroyed, which lets readers notice that cached values
 * may be stale. Nodes hold raw pointers to each other and delete none of them, so their lifetime
 * is managed by whoever made them.
 */
#include "libcorekit/settings/Reglage.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "libcorekit/foundation/FluxChaineC.h"
#include "libcorekit/lexicon/Jetoniseur.h"
#include "libcorekit/settings/ConteneurPrefs.h"

namespace nbk::exceptions {

// The detail text joins the refused operation and the key, so reading an integer from the setting
// "a.b" gives "ValeurEntier : a.b".
ValeurReglageIncompatible::ValeurReglageIncompatible(char const *operation, UniChaine const &cle)
    : Exception(UniChaine("Type de valeur incompatible avec le réglage", UniChaine::kCodageUTF8),
                UniChaine(operation, UniChaine::kCodageUTF8) + UniChaine(u" : ") + cle)
{
}

} // namespace nbk::exceptions

namespace {

// A null key becomes an empty one, which the rest of the code takes as "not stored":
// SerialiseSiAbsent and the random draws skip such settings.
UniChaine CleUTF8(char const *cle)
{
    return cle ? UniChaine(cle, UniChaine::kCodageUTF8, -1) : UniChaine();
}

// Works on a copy, so the stored key keeps its own separators. Full stops, slashes and backslashes
// are all treated alike: "a.b\c" with '/' as separator gives "a/b/c".
UniChaine RemplaceSeparateurs(UniChaine const &cle, char16_t separateur)
{
    std::u16string texte = cle.Texte();
    for (char16_t &c : texte)
        if (c == u'.' || c == u'/' || c == u'\\')
            c = separateur;
    return UniChaine(texte);
}

int NombreAleatoire()
{
    return GenerateurNombresAleatoires::DonneInstance()->DonneNombreAleatoire();
}

// Whether a child of kind enfant may stand under a node of kind parent.
bool AccepteEnfant(uint32_t parent, uint32_t enfant)
{
    // Shared rule of the ordinary holders: they take everything but sections and the three kinds
    // that mean something only under a scale, a button choice or a list choice.
    auto saufStructure = [enfant] {
        return enfant != kReglageSection && enfant != kReglageNiveau && enfant != kReglageValeurBouton &&
               enfant != kReglageValeurListe;
    };
    switch (parent) {
    case kReglageRacine:
        return enfant == kReglageSection;
    // Only the plain panel kind may stand directly under a section; the framed, language and
    // program panels are refused here.
    case kReglageSection:
        return enfant == kReglagePanneau;
    case kReglagePanneau:
    case kReglagePanneauCadre:
    case kReglagePanneauLangue:
    case kReglageGroupe:
    case kReglageBooleenGroupe:
    case kReglageBooleenDependants:
    // A plain check box may hold the settings that depend on it, as the
    // linguistic catalogue declares them.
    case kReglageBooleen:
    case kReglageValeurBouton:
        return saufStructure();
    case kReglageEntierEchelle:
    case kReglageEchelle:
        return enfant == kReglageNiveau;
    case kReglageChoixBoutons:
        return enfant == kReglageValeurBouton;
    case kReglageChoixListe:
        return enfant == kReglageValeurListe;
    case kReglageEntierBornes:
        return enfant == kReglageBorne;
    case kReglageConteneur:
    case kReglageGroupeEtiquete:
        return true;
    // These kinds are leaves and refuse every child.
    case kReglageNiveau:
    case kReglageValeurListe:
    case kReglageChaine:
    case kReglageListeChaines:
    case kReglageListeChainesEtBool:
    case kReglageCouleur:
    case kReglagePolice:
    case kReglagePanneauProgramme:
    case kReglageNote:
    case kReglageEntree:
    case kReglageAction:
    case kReglageActionIcone:
    case kReglageReserve28:
    case kReglageBorne:
        return false;
    // A kind not listed above accepts every child, so a new leaf kind must be added to the
    // refusing cases.
    default:
        return true;
    }
}

} // namespace

// ---- Reglage ----

namespace {

std::atomic<uint64_t> gGenerationValeurs{1};

} // namespace

// The acquire load pairs with the release side of the increment in SignaleValeurChangee: a reader
// that sees the new number also sees what the signalling thread wrote before it.
uint64_t Reglage::GenerationValeurs()
{
    return gGenerationValeurs.load(std::memory_order_acquire);
}

void Reglage::SignaleValeurChangee() noexcept
{
    gGenerationValeurs.fetch_add(1, std::memory_order_acq_rel);
}

// A setting made or destroyed counts as a change: a reader that kept values by
// the address of their setting must not take a new one at that address for
// the old.
Reglage::Reglage(IdReglage id_, TypeReglage type_, ChaineLocalisable titre_, Reglage *parent_,
                 ChaineLocalisable explication_, unsigned int impact_, char const *cle_, unsigned int options_,
                 eSynchro synchro_)
    : id(id_), type(type_), titre(titre_), explication(explication_), cle(CleUTF8(cle_)), impact(impact_),
      options(options_), synchro(synchro_)
{
    // The signal comes first, then the attachment. The node's key and options are already set when
    // the parent receives it, so a locked parent can add the lock bit to them at once.
    SignaleValeurChangee();
    if (parent_)
        parent_->InsereEnfant(this, parent_->NbEnfants());
}

Reglage::Reglage()
{
    SignaleValeurChangee();
}

// The links to parent, logical parent and children are left out on purpose of the list: a copy
// starts detached and childless, and must be inserted before it belongs to a tree. Clone relies on
// this.
Reglage::Reglage(Reglage const &autre)
    : id(autre.id), type(autre.type), titre(autre.titre), explication(autre.explication), cle(autre.cle),
      ancienneCle(autre.ancienneCle), impact(autre.impact), options(autre.options),
      forceSelectionAffichageInitial(autre.forceSelectionAffichageInitial), synchro(autre.synchro)
{
    SignaleValeurChangee();
}

// Neither deletes the children nor leaves the parent's list, so a node still attached has to go
// through Supprime before it is destroyed.
Reglage::~Reglage()
{
    SignaleValeurChangee();
}

void Reglage::AjouteOption(unsigned int o)
{
    options |= o;
}

Reglage *Reglage::Clone()
{
    return new Reglage(*this);
}

// The search starts at the parent, so a setting is not its own descendant. It follows structural
// parents, not logical ones.
bool Reglage::DescendantDe(Reglage *ancetre) const
{
    for (Reglage const *p = parent; p; p = p->DonneParent())
        if (p == ancetre)
            return true;
    return false;
}

void Reglage::Deserialise(boost::property_tree::ptree const &) {}

void Reglage::Deserialise(ConteneurPrefs *) {}

UniChaine Reglage::DonneCle(char16_t separateur) const
{
    return RemplaceSeparateurs(cle, separateur);
}

UniChaine Reglage::DonneAncienneCle(char16_t separateur) const
{
    return RemplaceSeparateurs(ancienneCle, separateur);
}

// Splits the stored key at full stops only, unlike DonneCle, which also converts slashes.
// "affichage.police" gives "police", and an empty list of parts gives an empty string.
UniChaine Reglage::DonneDernierJetonCle() const
{
    auto parties = UniChaineJetonise(cle, u'.', true, false);
    return parties.empty() ? UniChaine() : parties.back();
}

ChaineLocalisable Reglage::DonneExplication() const
{
    return explication;
}

ChaineLocalisable Reglage::DonneExplicationBrute() const
{
    return explication;
}

unsigned int Reglage::DonneImpact() const
{
    return impact;
}

// Impacts are bit masks joined by OR over the whole subtree: a node with 1 whose children have 4
// and 2 gives 7.
unsigned int Reglage::DonneImpactHierarchique() const
{
    unsigned int resultat = DonneImpact();
    for (Reglage const *enfant : enfants)
        resultat |= enfant->DonneImpactHierarchique();
    return resultat;
}

AttributsGen<unsigned int> Reglage::DonneOptions() const
{
    return AttributsGen<unsigned int>(options);
}

Reglage *Reglage::DonneParent() const
{
    return parent;
}

Reglage const *Reglage::DonneReglageAffiche() const
{
    return this;
}

// A simple setting answers with itself alone, so callers can loop over simple and combined
// settings in the same way. The cast is needed because the list holds non-const pointers.
std::vector<Reglage *> Reglage::DonneReglagesCombines() const
{
    return {const_cast<Reglage *>(this)};
}

ChaineLocalisable Reglage::DonneTitre() const
{
    return titre;
}

ChaineLocalisable Reglage::DonneTitreBrut() const
{
    return titre;
}

TypeReglage Reglage::DonneType() const
{
    return type;
}

// The base has no value, so the key alone decides. The derived versions also require their own
// class and an equal value.
bool Reglage::Egal(Reglage const &autre) const
{
    return cle == autre.cle;
}

// An index outside the children gives null instead of failing, so a caller with an unchecked index
// must test the result.
Reglage *Reglage::EnfantALIndex(int index) const
{
    if (index < 0 || index >= NbEnfants())
        return nullptr;
    return enfants[static_cast<std::size_t>(index)];
}

bool Reglage::EstVerrouille() const
{
    return (options & kOptionVerrouille) != 0;
}

// The inverse flag is only ever added: calling again with inverse false replaces the old key but
// leaves a flag set earlier in place.
void Reglage::MetsAncienneCle(char const *cle_, bool inverse)
{
    ancienneCle = CleUTF8(cle_);
    if (inverse)
        options |= kOptionAncienneCleInverse;
}

void Reglage::MetsParentLogique(Reglage *p)
{
    parentLogique = p;
}

void Reglage::MetsParentLogiqueAuxEnfants(Reglage *p)
{
    for (Reglage *enfant : enfants)
        enfant->MetsParentLogique(p);
}

void Reglage::MetsTitre(ChaineLocalisable t)
{
    titre = t;
}

// Throws on every path, which is why the value readers of the base that call it have no return
// statement.
void Reglage::LanceIncompatible(char const *operation) const
{
    throw nbk::exceptions::ValeurReglageIncompatible(operation, cle);
}

// This and the next four setters are the refusals inherited by a class that does not override the
// matching form. Each passes its own label so that the exception tells which conversion was tried.
void Reglage::MetsValeur(std::vector<UniChaine> const &)
{
    LanceIncompatible("MetsValeur (liste de chaînes)");
}

void Reglage::MetsValeur(UniChaine)
{
    LanceIncompatible("MetsValeur (chaîne)");
}

void Reglage::MetsValeur(nbk::TamponMemoire const &)
{
    LanceIncompatible("MetsValeur (tampon)");
}

void Reglage::MetsValeur(int)
{
    LanceIncompatible("MetsValeur (entier)");
}

void Reglage::MetsValeur(bool)
{
    LanceIncompatible("MetsValeur (booléen)");
}

int Reglage::NbEnfants() const
{
    return static_cast<int>(enfants.size());
}

// The setting itself is not counted: one of four children has 3 siblings, and a node without a
// parent has 0.
int Reglage::NbFreres() const
{
    return parent ? parent->NbEnfants() - 1 : 0;
}

// The base has no condition of its own. When asked to, it consults the logical parent; without one
// the answer is yes.
bool Reglage::OnAfficheDetection(bool demanderParentLogique) const
{
    if (!demanderParentLogique)
        return true;
    return !parentLogique || parentLogique->OnAfficheDetectionLieeAUnEnfant();
}

// Passing false stops the climb here: a child asks its logical parent, but that parent does not go
// on to ask its own.
bool Reglage::OnAfficheDetectionLieeAUnEnfant() const
{
    return OnAfficheDetection(false);
}

// All the requested bits must be set: with options 5, asking for 4 succeeds and asking for 6
// fails. Asking for 0 succeeds whatever the options.
bool Reglage::PossedeOption(unsigned int o) const
{
    return (options & o) == o;
}

void Reglage::PrendsValeurAleatoire() {}

void Reglage::Serialise(boost::property_tree::ptree &) const {}

void Reglage::Serialise(ConteneurPrefs *) const {}

// Fills in a default without overwriting what the container holds. The key is tested in the
// container's own separator form, and a setting with an empty key is skipped.
void Reglage::SerialiseSiAbsent(ConteneurPrefs *conteneur)
{
    UniChaine c = CleConteneur(conteneur);
    if (!c.EstVide() && !conteneur->Existe(c))
        Serialise(conteneur);
}

// Writes the node before its children, so if two of them share a key in the container, the deeper
// one is written later.
void Reglage::SerialiseHierarchique(ConteneurPrefs *conteneur) const
{
    Serialise(conteneur);
    for (Reglage const *enfant : enfants)
        enfant->SerialiseHierarchique(conteneur);
}

void Reglage::TraceArbre() {}

void Reglage::TraceArbre_(int profondeur)
{
    for (Reglage *enfant : enfants)
        enfant->TraceArbre_(profondeur + 1);
}

nbk::TamponMemoire const *Reglage::ValeurBlob() const
{
    LanceIncompatible("ValeurBlob");
}

bool Reglage::ValeurBooleen() const
{
    LanceIncompatible("ValeurBooleen");
}

UniChaine Reglage::ValeurChaine() const
{
    LanceIncompatible("ValeurChaine");
}

nbk::ChaineN Reglage::ValeurChaineN() const
{
    LanceIncompatible("ValeurChaineN");
}

int Reglage::ValeurEntier() const
{
    LanceIncompatible("ValeurEntier");
}

nbk::ListeT<UniChaine> Reglage::ValeurListeDeChaines() const
{
    LanceIncompatible("ValeurListeDeChaines");
}

// "Like the parent" climbs until an ancestor has a definite answer. A chain that reaches a node
// without a parent while still deferring gives false, so nothing is synchronised by default.
bool Reglage::PeutSynchroniser() const
{
    if (synchro == kSynchronise)
        return true;
    if (synchro == kSynchroCommeParent)
        return parent && parent->PeutSynchroniser();
    return false;
}

UniChaine Reglage::CleConteneur(ConteneurPrefs const *conteneur) const
{
    return DonneCle(conteneur->DonneSeparateur());
}

void Reglage::AjouteEnfant(Reglage *enfant)
{
    InsereEnfant(enfant, NbEnfants());
}

void Reglage::InsereEnfantAuDebut(Reglage *enfant)
{
    InsereEnfant(enfant, 0);
}

// The new child lands just behind the reference: behind index 1 it takes index 2. A reference that
// is not a child here, null included, puts it at the end.
void Reglage::AjouteEnfantApres(Reglage *enfant, Reglage *apres)
{
    auto it = std::find(enfants.begin(), enfants.end(), apres);
    if (it == enfants.end())
        InsereEnfant(enfant, NbEnfants());
    else
        InsereEnfant(enfant, static_cast<int>(it - enfants.begin()) + 1);
}

// All the insertion methods end here, so the links and the lock are kept consistent in one place.
// A child that already stands elsewhere must first be taken out with Supprime, since only its
// parent pointer is rewritten.
void Reglage::InsereEnfant(Reglage *enfant, int position)
{
    if (!enfant)
        return;
    // Positions outside the list are brought to its ends: with 3 children, 7 becomes 3 and -1
    // becomes 0.
    position = std::clamp(position, 0, NbEnfants());
    enfants.insert(enfants.begin() + position, enfant);
    enfant->parent = this;
    // A logical parent chosen earlier is kept; only a child without one gets the structural parent
    // in that role.
    if (!enfant->parentLogique)
        enfant->parentLogique = this;
    // A child put under a locked node takes the lock with its whole subtree, so a locked branch
    // cannot gain an unlocked setting through insertion.
    if (EstVerrouille())
        enfant->VerrouilleRec();
}

void Reglage::DeplaceEnfantAuDebut(int index)
{
    // A negative index names no child: nothing moves, as for an index past the end.
    if (index < 0 || index >= NbEnfants())
        return;
    // Only the slice up to the index turns, so the other children keep their order: with A, B, C,
    // D and index 2 the result is C, A, B, D.
    std::rotate(enfants.begin(), enfants.begin() + index, enfants.begin() + index + 1);
}

// Takes the node out of the tree without deleting it, and its own children stay attached to it.
// Without a structural parent it returns at once and leaves the logical parent as it was.
void Reglage::Supprime()
{
    if (!parent)
        return;
    auto &freres = parent->enfants;
    auto it = std::find(freres.begin(), freres.end(), this);
    if (it != freres.end())
        freres.erase(it);
    parent = nullptr;
    parentLogique = nullptr;
}

// Cuts the upward link alone: the parent's list still holds this node, and the logical parent is
// unchanged. Supprime is the one that also updates the list.
void Reglage::SupprimeParent()
{
    parent = nullptr;
}

// Clears both upward links of each child, while the list of children stays filled.
void Reglage::SupprimeParentAuxEnfants()
{
    for (Reglage *enfant : enfants) {
        enfant->MetsParentLogique(nullptr);
        enfant->parent = nullptr;
    }
}

// Starts from the displayed setting, so a level resolves through its scale and a combination
// through its first member. The starting node itself counts if it is a panel; null means that no
// ancestor is one.
Reglage const *Reglage::DonnePanneau() const
{
    for (Reglage const *r = DonneReglageAffiche(); r; r = r->DonneParent()) {
        TypeReglage t = r->DonneType();
        if (t == kReglagePanneau || t == kReglagePanneauCadre || t == kReglagePanneauProgramme ||
            t == kReglagePanneauLangue)
            return r;
    }
    return nullptr;
}

// InsereEnfant does not consult this rule, so a caller that wants it enforced must ask before
// inserting. A null child is refused.
bool Reglage::VerifieTypeEnfant(Reglage const *enfant) const
{
    return enfant && AccepteEnfant(DonneType(), enfant->DonneType());
}

void Reglage::VerrouilleRec()
{
    options |= kOptionVerrouille;
    for (Reglage *enfant : enfants)
        enfant->VerrouilleRec();
}

// ---- ReglageDeTypeBooleen ----

ReglageDeTypeBooleen::ReglageDeTypeBooleen(IdReglage id, TypeReglage type, ChaineLocalisable titre,
                                           Reglage *parent, ChaineLocalisable explication, unsigned int impact,
                                           char const *cle, bool valeur_, unsigned int options, eSynchro synchro)
    : Reglage(id, type, titre, parent, explication, impact, cle, options, synchro), valeur(valeur_)
{
}

ReglageDeTypeBooleen::~ReglageDeTypeBooleen() = default;

Reglage *ReglageDeTypeBooleen::Clone()
{
    return new ReglageDeTypeBooleen(*this);
}

bool ReglageDeTypeBooleen::Egal(Reglage const &autre) const
{
    auto const *b = dynamic_cast<ReglageDeTypeBooleen const *>(&autre);
    return b && DonneCleBrute() == b->DonneCleBrute() && valeur == b->valeur;
}

// Any non-zero integer counts as true, negative ones included: -3 gives true.
void ReglageDeTypeBooleen::MetsValeur(int v)
{
    ChangementValeur const changement;
    valeur = v != 0;
}

void ReglageDeTypeBooleen::MetsValeur(bool v)
{
    ChangementValeur const changement;
    valeur = v;
}

bool ReglageDeTypeBooleen::OnAfficheDetection(bool demanderParentLogique) const
{
    // Without the option the detection is hidden when the value is false; with it, when the value
    // is true. The comparison covers both: equal means hidden.
    if (valeur == PossedeOption(kOptionAfficheSiFaux))
        return false;
    if (!demanderParentLogique)
        return true;
    Reglage const *p = DonneParentLogique();
    return !p || p->OnAfficheDetectionLieeAUnEnfant();
}

// Children follow the box itself: the option that inverts its own display plays no part here.
bool ReglageDeTypeBooleen::OnAfficheDetectionLieeAUnEnfant() const
{
    return valeur;
}

void ReglageDeTypeBooleen::PrendsValeurAleatoire()
{
    ChangementValeur const changement;
    if (DonneCleBrute().EstVide())
        return;
    // Only the lowest bit of the draw matters: 7 gives true, 12 gives false.
    valeur = (NombreAleatoire() & 1) != 0;
}

bool ReglageDeTypeBooleen::ValeurBooleen() const
{
    return valeur;
}

// The form in which a boolean parent can be compared with the integer values of its children.
int ReglageDeTypeBooleen::ValeurEntier() const
{
    return valeur ? 1 : 0;
}

// ---- ReglageDeTypeEntier ----

ReglageDeTypeEntier::ReglageDeTypeEntier(IdReglage id, TypeReglage type, ChaineLocalisable titre, Reglage *parent,
                                         ChaineLocalisable explication, unsigned int impact, char const *cle,
                                         int valeur_, unsigned int options, eSynchro synchro)
    : Reglage(id, type, titre, parent, explication, impact, cle, options, synchro), valeur(valeur_)
{
}

ReglageDeTypeEntier::~ReglageDeTypeEntier() = default;

Reglage *ReglageDeTypeEntier::Clone()
{
    return new ReglageDeTypeEntier(*this);
}

// Levels and list values are not shown on their own, so they stand for the scale or list that
// holds them. A detached one falls back to itself.
Reglage const *ReglageDeTypeEntier::DonneReglageAffiche() const
{
    TypeReglage t = DonneType();
    if ((t == kReglageNiveau || t == kReglageValeurListe) && DonneParent())
        return DonneParent();
    return this;
}

bool ReglageDeTypeEntier::Egal(Reglage const &autre) const
{
    auto const *e = dynamic_cast<ReglageDeTypeEntier const *>(&autre);
    return e && DonneCleBrute() == e->DonneCleBrute() && valeur == e->valeur;
}

void ReglageDeTypeEntier::MetsValeur(int v)
{
    ChangementValeur const changement;
    valeur = v;
}

bool ReglageDeTypeEntier::OnAfficheDetection(bool demanderParentLogique) const
{
    TypeReglage t = DonneType();
    Reglage const *p = DonneParent();
    if ((t != kReglageNiveau && t != kReglageValeurListe) || !p)
        return Reglage::OnAfficheDetection(demanderParentLogique);
    // The parent must be readable as an integer, otherwise this call throws
    // ValeurReglageIncompatible.
    int valeurParent = p->ValeurEntier();
    // Levels add up, list values exclude each other. With the parent at 3, levels 1, 2 and 3 show
    // and level 4 does not; a list value shows only if it is exactly 3.
    if (t == kReglageNiveau ? valeurParent < valeur : valeurParent != valeur)
        return false;
    if (!demanderParentLogique)
        return true;
    // The structural parent has just been tested through its value, so the climb goes on from that
    // parent's logical parent.
    Reglage const *pl = p->DonneParentLogique();
    return !pl || pl->OnAfficheDetectionLieeAUnEnfant();
}

void ReglageDeTypeEntier::PrendsValeurAleatoire()
{
    ChangementValeur const changement;
    if (DonneCleBrute().EstVide())
        return;
    TypeReglage t = DonneType();
    int n = NbEnfants();
    int aleatoire = NombreAleatoire();
    // Choices draw among the values of their children, so the result is one the user could have
    // picked.
    if ((t == kReglageChoixBoutons || t == kReglageChoixListe) && n > 0) {
        valeur = EnfantALIndex(aleatoire % n)->ValeurEntier();
    } else if (t == kReglageEntierEchelle && PossedeOption(kOptionEntreBornes) && n == 2) {
        // The two children are the inclusive bounds. From 5 to 9 with a draw of 12: 12 % 5 is 2,
        // giving 7. The 64-bit type keeps the width from overflowing when the bounds lie far
        // apart.
        int64_t minimum = EnfantALIndex(0)->ValeurEntier();
        int64_t maximum = EnfantALIndex(1)->ValeurEntier();
        // Bounds the wrong way round leave no value to draw: the value stays.
        if (maximum < minimum)
            return;
        valeur = static_cast<int>(minimum + aleatoire % (maximum - minimum + 1));
    } else if (t == kReglageEntierEchelle) {
        // A scale without levels has no value to draw: the value stays.
        if (n == 0)
            return;
        valeur = EnfantALIndex(aleatoire % n)->ValeurEntier();
    } else {
        // Other kinds, and choices without children, take the raw draw with no range applied.
        valeur = aleatoire;
    }
}

int ReglageDeTypeEntier::ValeurEntier() const
{
    return valeur;
}

// Every child examined must have an integer value, or the read throws; the search stops at the
// first match.
bool ReglageDeTypeEntier::TrouveValeurParmiEnfants(int v) const
{
    for (Reglage const *enfant : DonneEnfants())
        if (enfant->ValeurEntier() == v)
            return true;
    return false;
}

// ---- ReglageDeTypeChaine ----

ReglageDeTypeChaine::ReglageDeTypeChaine(IdReglage id, TypeReglage type, ChaineLocalisable titre, Reglage *parent,
                                         ChaineLocalisable explication, unsigned int impact, char const *cle,
                                         int lgMax_)
    : Reglage(id, type, titre, parent, explication, impact, cle, 0, kSynchroCommeParent), lgMax(lgMax_)
{
}

ReglageDeTypeChaine::~ReglageDeTypeChaine() = default;

Reglage *ReglageDeTypeChaine::Clone()
{
    return new ReglageDeTypeChaine(*this);
}

// Each text is read as a copy under its own lock, released before the comparison, so comparing a
// setting with itself does not hold the same lock twice.
bool ReglageDeTypeChaine::Egal(Reglage const &autre) const
{
    auto const *c = dynamic_cast<ReglageDeTypeChaine const *>(&autre);
    return c && DonneCleBrute() == c->DonneCleBrute() && ValeurChaine() == c->ValeurChaine();
}

void ReglageDeTypeChaine::MetsValeur(UniChaine v)
{
    std::lock_guard const l(*verrou);
    valeur = std::move(v);
}

UniChaine ReglageDeTypeChaine::ValeurChaine() const
{
    std::lock_guard const l(*verrou);
    return valeur;
}

// The result is built while the lock is held, so a concurrent MetsValeur cannot change the text in
// the middle of the conversion.
nbk::ChaineN ReglageDeTypeChaine::ValeurChaineN() const
{
    std::lock_guard const l(*verrou);
    return nbk::ChaineN(std::u16string_view(valeur.Texte()));
}

int ReglageDeTypeChaine::DonneLgMax() const
{
    return lgMax;
}

// ---- ReglageDeTypeListeDeChaines ----

ReglageDeTypeListeDeChaines::ReglageDeTypeListeDeChaines(IdReglage id, TypeReglage type, ChaineLocalisable titre,
                                                         Reglage *parent, ChaineLocalisable explication,
                                                         unsigned int impact, char const *cle)
    : Reglage(id, type, titre, parent, explication, impact, cle, 0, kSynchroCommeParent)
{
}

ReglageDeTypeListeDeChaines::~ReglageDeTypeListeDeChaines() = default;

Reglage *ReglageDeTypeListeDeChaines::Clone()
{
    return new ReglageDeTypeListeDeChaines(*this);
}

bool ReglageDeTypeListeDeChaines::Egal(Reglage const &autre) const
{
    auto const *l = dynamic_cast<ReglageDeTypeListeDeChaines const *>(&autre);
    if (!l || DonneCleBrute() != l->DonneCleBrute())
        return false;
    // Each list is copied under its own lock: two locks are never held at once.
    nbk::ListeT<UniChaine> const a = ValeurListeDeChaines();
    // Sizes are compared before items, and order counts: the same texts in another order are not
    // equal.
    nbk::ListeT<UniChaine> const b = l->ValeurListeDeChaines();
    if (a.Taille() != b.Taille())
        return false;
    for (uint64_t i = 0; i < a.Taille(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

void ReglageDeTypeListeDeChaines::MetsValeur(std::vector<UniChaine> const &v)
{
    // The new list is filled before the lock is taken, so readers wait only for the final move.
    nbk::ListeT<UniChaine> nouvelle;
    for (UniChaine const &texte : v)
        nouvelle.Ajoute(texte);
    std::lock_guard const l(*verrou);
    valeur = std::move(nouvelle);
}

nbk::ListeT<UniChaine> ReglageDeTypeListeDeChaines::ValeurListeDeChaines() const
{
    std::lock_guard const l(*verrou);
    return valeur;
}

nbk::ListeT<UniChaine> &ReglageDeTypeListeDeChaines::ValeurListeDeChaines()
{
    return valeur;
}

// ---- ReglageDeTypeListeDeChainesEtBool ----

ReglageDeTypeListeDeChainesEtBool::ReglageDeTypeListeDeChainesEtBool(IdReglage id, TypeReglage type,
                                                                     ChaineLocalisable titre, Reglage *parent,
                                                                     ChaineLocalisable explication,
                                                                     unsigned int impact, char const *cle)
    : Reglage(id, type, titre, parent, explication, impact, cle, 0, kSynchroCommeParent)
{
}

ReglageDeTypeListeDeChainesEtBool::~ReglageDeTypeListeDeChainesEtBool() = default;

Reglage *ReglageDeTypeListeDeChainesEtBool::Clone()
{
    return new ReglageDeTypeListeDeChainesEtBool(*this);
}

bool ReglageDeTypeListeDeChainesEtBool::Egal(Reglage const &autre) const
{
    auto const *l = dynamic_cast<ReglageDeTypeListeDeChainesEtBool const *>(&autre);
    if (!l || DonneCleBrute() != l->DonneCleBrute())
        return false;
    // Both lists are copied before comparison, each under its own lock, so no lock is held while
    // the pairs are examined. A pair differs if either its text or its boolean differs.
    Liste const a = ValeurListeDeChainesEtBool();
    Liste const b = l->ValeurListeDeChainesEtBool();
    if (a.Taille() != b.Taille())
        return false;
    for (uint64_t i = 0; i < a.Taille(); ++i)
        if (a[i].first != b[i].first || a[i].second != b[i].second)
            return false;
    return true;
}

ReglageDeTypeListeDeChainesEtBool::Liste ReglageDeTypeListeDeChainesEtBool::ValeurListeDeChainesEtBool() const
{
    std::lock_guard const l(*verrou);
    return valeur;
}

ReglageDeTypeListeDeChainesEtBool::Liste &ReglageDeTypeListeDeChainesEtBool::ValeurListeDeChainesEtBool()
{
    return valeur;
}

// The list arrives by value, so the caller's copy is made before the lock and only a move happens
// under it.
void ReglageDeTypeListeDeChainesEtBool::MetsListe(Liste liste)
{
    std::lock_guard const l(*verrou);
    valeur = std::move(liste);
}

// ---- ReglageDeTypeBlob ----

ReglageDeTypeBlob::ReglageDeTypeBlob(IdReglage id, TypeReglage type, ChaineLocalisable titre, Reglage *parent,
                                     ChaineLocalisable explication, unsigned int impact, char const *cle)
    : Reglage(id, type, titre, parent, explication, impact, cle, 0, kSynchroCommeParent)
{
}

ReglageDeTypeBlob::~ReglageDeTypeBlob() = default;

Reglage *ReglageDeTypeBlob::Clone()
{
    return new ReglageDeTypeBlob(*this);
}

bool ReglageDeTypeBlob::Egal(Reglage const &autre) const
{
    auto const *b = dynamic_cast<ReglageDeTypeBlob const *>(&autre);
    return b && DonneCleBrute() == b->DonneCleBrute() && valeur == b->valeur;
}

void ReglageDeTypeBlob::MetsValeur(nbk::TamponMemoire const &v)
{
    // Setting the blob from its own buffer must stop here: emptying the target below would erase
    // the source before it is copied.
    if (&v == &valeur)
        return;
    valeur.Vide();
    // An empty source leaves the value empty, and no data pointer is requested for it.
    if (v.Taille() > 0)
        valeur.Mets(v.PreteDonneesBrutes(), v.Taille());
}

// The pointer leads to the setting's own buffer, not to a copy: it lasts as long as the setting,
// and its content changes with the next MetsValeur.
nbk::TamponMemoire const *ReglageDeTypeBlob::ValeurBlob() const
{
    return &valeur;
}

// ---- ReglageAction ----

ReglageAction::ReglageAction(IdReglage id, TypeReglage type, ChaineLocalisable titre, Reglage *parent,
                             ChaineLocalisable explication, UniChaine const &nomAction_, int tag_,
                             UniChaine const &nomIcone_, unsigned int options)
    : Reglage(id, type, titre, parent, explication, 0, nullptr, options, kSynchroCommeParent),
      nomAction(nomAction_), tag(tag_), nomIcone(nomIcone_)
{
}

ReglageAction::~ReglageAction() = default;

// The constructor gives an action a null key and no impact, so the copy too has an empty key and
// SerialiseSiAbsent passes over it.
Reglage *ReglageAction::Clone()
{
    return new ReglageAction(*this);
}

UniChaine ReglageAction::DonneNomAction() const
{
    return nomAction;
}

UniChaine ReglageAction::DonneNomIcone() const
{
    return nomIcone;
}

int ReglageAction::DonneTag() const
{
    return tag;
}

// ---- Combinations ----

ReglageCombineET::ReglageCombineET(std::vector<Reglage *> reglages_) : reglages(std::move(reglages_)) {}

// The base part is copied, since a named reference is not itself a temporary, so the new object
// starts without parent or children. The list is really moved, leaving the source combining
// nothing.
ReglageCombineET::ReglageCombineET(ReglageCombineET &&autre) noexcept
    : Reglage(autre), reglages(std::move(autre.reglages))
{
}

ReglageCombineET::~ReglageCombineET() = default;

// The first member stands for the combination, and the call repeats on it so that nested
// combinations resolve too. The order given at construction therefore decides which setting is
// displayed.
Reglage const *ReglageCombineET::DonneReglageAffiche() const
{
    return reglages.empty() ? this : reglages.front()->DonneReglageAffiche();
}

std::vector<Reglage *> ReglageCombineET::DonneReglagesCombines() const
{
    return reglages;
}

// Every member must agree, each applying its own conditions and, when asked, its own logical
// parent. An empty combination answers true.
bool ReglageCombineET::OnAfficheDetection(bool demanderParentLogique) const
{
    return std::all_of(reglages.begin(), reglages.end(),
                       [&](Reglage const *r) { return r->OnAfficheDetection(demanderParentLogique); });
}

ReglageCombineOU::ReglageCombineOU(std::vector<Reglage *> reglages_) : reglages(std::move(reglages_)) {}

ReglageCombineOU::ReglageCombineOU(ReglageCombineOU &&autre) noexcept
    : Reglage(autre), reglages(std::move(autre.reglages))
{
}

ReglageCombineOU::~ReglageCombineOU() = default;

Reglage const *ReglageCombineOU::DonneReglageAffiche() const
{
    return reglages.empty() ? this : reglages.front()->DonneReglageAffiche();
}

std::vector<Reglage *> ReglageCombineOU::DonneReglagesCombines() const
{
    return reglages;
}

// One agreeing member is enough, and the search stops there. An empty combination answers false,
// the opposite of the "all" form.
bool ReglageCombineOU::OnAfficheDetection(bool demanderParentLogique) const
{
    return std::any_of(reglages.begin(), reglages.end(),
                       [&](Reglage const *r) { return r->OnAfficheDetection(demanderParentLogique); });
}
