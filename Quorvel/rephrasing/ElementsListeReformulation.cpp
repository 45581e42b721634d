/*
 * Supplies the rows of the rephrasing list: a root, sentence rows under it, difference rows under
 * those, and one loading row. The rows keep no copy of the texts: a difference row holds only an
 * index and goes through its parent sentence to the record's current proposition on each call, so
 * a missing link anywhere on that path must give a neutral answer. States and commands are worked
 * out from the same data, a sentence's state from those of its children. The root rebuilds its
 * visible rows in text order, with the loading row last, and searches for a neighbouring
 * difference by choosing a sentence and handing the search to it.
 */
#include "Quorvel/rephrasing/ElementsListeReformulation.h"

#include <algorithm>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/rephrasing/InterfaceReformulation.h"
#include "libcorekit/foundation/ChaineLocalisable.h"

namespace {

UniChaineFormatee Simple(UniChaine const &texte) { return UniChaineFormatee(texte, UniChaineFormatee::Attributs{}); }

UniChaine Traduis(std::string_view identifiant)
{
    return LocalisateurContextuel(ChaineLocalisable(identifiant, {}, "Quorvel"),
                                  DonneContexteLocalisationApplication(), DonneLocaleApplication());
}

// A segment as a list column shows it: on one line, "―" when empty.
UniChaine Segment(UniChaine texte, bool marqueVide)
{
    texte.RemplaceRCParBlancs();
    if (texte.EstVide() && marqueVide)
        return UniChaine(u"―");
    return texte;
}

bool EstCle(ElementLDD const *e)
{
    return dynamic_cast<PhraseOriginaleBidonPourRecherche const *>(e) != nullptr ||
           dynamic_cast<DifferenceBidonPourRecherche const *>(e) != nullptr;
}

// A row of another kind, such as the loading row, gives {-1, -1}, as does a sentence without a
// record. That start sorts before every real position.
IntervallePos IntervalleDe(ElementLDD const *e)
{
    if (auto const *p = dynamic_cast<ElementReformulationPhraseOriginale const *>(e))
        return p->DonneIntervalle();
    if (auto const *d = dynamic_cast<ElementReformulationDifference const *>(e))
        return d->DonneIntervalle();
    return {-1, -1};
}

// By start; at equal starts the real rows before a search key; otherwise
// the order they came in (stable sort over the creation order).
bool AvantParDebut(ElementLDD const *a, ElementLDD const *b)
{
    int32_t const da = IntervalleDe(a).debut;
    int32_t const db = IntervalleDe(b).debut;
    if (da != db)
        return da < db;
    // False both ways when neither or both are keys, which makes them equivalent and lets the
    // stable sort keep their order. With a row and a key both at 10, the row comes first.
    return !EstCle(a) && EstCle(b);
}

bool PermetCommandeReformulation(eCommandesCorrecteur commande)
{
    // One shared bit is enough: a value combining several commands passes as soon as one of them
    // is in the mask.
    return (static_cast<uint64_t>(commande) & kCommandesReformulation) != 0;
}

} // namespace

// ---- The loading row ----

UniChaineFormatee ElementChargementDeResultats::DonneTexteAffiche(int noTexte) const
{
    if (noTexte != 0)
        return {};
    // The tests run by priority: a message hides the running state, which hides the interrupted
    // one. With a message set and enChargement true, the message is what shows.
    if (!message.EstVide())
        return Simple(message);
    if (enChargement)
        return Simple(Traduis("En cours…"));
    if (interrompu)
        return Simple(Traduis("Relancer la reformulation…"));
    return Simple(Traduis("Plus de résultats…"));
}

// ---- The sentence as written ----

ElementReformulationPhraseOriginale::ElementReformulationPhraseOriginale(InterfaceReformulation *l,
                                                                         std::shared_ptr<Reformulation> r, uint64_t n)
    : liste(l), reformulation(std::move(r)), numero(n)
{
}

// Makes a row with neither list nor record, as the search key needs. This is why the methods below
// test both pointers before using them.
ElementReformulationPhraseOriginale::ElementReformulationPhraseOriginale(uint64_t n) : liste(nullptr), numero(n) {}

IntervallePos ElementReformulationPhraseOriginale::DonneIntervalle() const
{
    return reformulation != nullptr ? reformulation->DonneIntervalle() : IntervallePos(-1, -1);
}

bool ElementReformulationPhraseOriginale::EstAvant(ElementLDD const &autre) const
{
    auto const *phrase = dynamic_cast<ElementReformulationPhraseOriginale const *>(&autre);
    // Compares creation numbers, not text positions, which move as the text is edited. Order by
    // position is made separately, when the root sorts its visible rows.
    return phrase != nullptr ? numero < phrase->numero : ElementLDDParent::EstAvant(autre);
}

void ElementReformulationPhraseOriginale::ComposeTexte(UniChaineFormatee &texte, std::list<UniChaineFormatee> &lignes,
                                                       int &choix) const
{
    lignes.clear();
    choix = 0;
    auto const proposition = reformulation != nullptr ? reformulation->DonnePropositionCourante() : nullptr;
    // The message counts only when there is no current proposition; a record that has both shows
    // the proposition.
    if (proposition == nullptr) {
        // A sentence whose request failed: its text, then why.
        if (reformulation != nullptr && reformulation->message.has_value()) {
            texte = Simple(Segment(reformulation->DonneTexte(), false));
            lignes.push_back(Simple(*reformulation->message));
            return;
        }
        // The output is cleared explicitly, so that text from an earlier call does not stay in the
        // row.
        texte = UniChaineFormatee();
        return;
    }
    auto const [o, p] = proposition->DonneDifference(0).DonneTextes();
    texte = Simple(Segment(o, false));
    lignes.push_back(Simple(Segment(p, false)));
}

Filtre const *ElementReformulationPhraseOriginale::DonneFiltre() const
{
    return reformulation != nullptr ? reformulation->DonneFiltre() : nullptr;
}

int ElementReformulationPhraseOriginale::DonneNbEnfantsPourTexte() const
{
    return const_cast<ElementReformulationPhraseOriginale *>(this)->DonneNbEnfants();
}

bool ElementReformulationPhraseOriginale::PermetCommande(eCommandesCorrecteur commande) const
{
    return PermetCommandeReformulation(commande);
}

CtrlCorrecteur *ElementReformulationPhraseOriginale::DonneCtrlCorrecteur() const
{
    return liste != nullptr ? liste->DonneCtrlCorrecteur() : nullptr;
}

bool ElementReformulationPhraseOriginale::DonneIntervalleMarque(int &debut, int &fin) const
{
    // The answer is true even without a record, when both bounds are -1, so the result alone does
    // not prove that there is an interval. A difference row answers false in that case.
    IntervallePos const intervalle = DonneIntervalle();
    debut = intervalle.debut;
    fin = intervalle.fin;
    return true;
}

void ElementReformulationPhraseOriginale::DonneBornesDansPhrase(int &debut, int &fin) const
{
    DonneIntervalleMarque(debut, fin);
}

ElementLDD *ElementReformulationPhraseOriginale::DonneRepresentant() const
{
    return const_cast<ElementReformulationPhraseOriginale *>(this);
}

Affichage *ElementReformulationPhraseOriginale::DonneAffichage() const
{
    return reformulation != nullptr ? reformulation->DonneAffichage() : nullptr;
}

bool ElementReformulationPhraseOriginale::EstVisible() const
{
    // A record that may not be shown hides the row even if it carries an error message; this test
    // has to stay ahead of the message test.
    if (reformulation == nullptr || !reformulation->EstAffichable())
        return false;
    // A sentence whose request failed has no difference row, and shows all
    // the same: its row says why.
    if (reformulation->propositions.empty() && reformulation->message.has_value())
        return true;
    return ElementLDDParent::EstVisible();
}

bool ElementReformulationPhraseOriginale::EstVisibleSelonRecherche() const
{
    // The root calls this on each sentence during its own rebuild. The sentence's visible children
    // are refreshed first, so that the visibility test does not work from an outdated list.
    const_cast<ElementReformulationPhraseOriginale *>(this)->ReconstruisListeVisible();
    return EstVisible();
}

// Sums up the children's states: n counts them all, a those in state 1, t those in 2, g those in
// 3, and c those in 0 or 1.
int ElementReformulationPhraseOriginale::DonneEtat()
{
    int n = 0;
    int a = 0;
    int t = 0;
    int g = 0;
    int c = 0;
    for (ElementLDD *enfant : enfants) {
        int const etat = enfant->DonneEtat();
        ++n;
        a += etat == 1;
        t += etat == 2;
        g += etat == 3;
        c += etat == 0 || etat == 1;
    }
    // Must come before the next test, which children all in state 2 would also pass. A sentence
    // with no child row ends here too, since 0 == 0, and gets state 2.
    if (t == n)
        return 2;
    // A mix of 2 and 3 counts as 3: children {2, 3} give t + g = 2 = n.
    if (t + g == n)
        return 3;
    // Only children in 0 or 1 decide now; those in 2 or 3 are left out. {1, 1, 2} gives c = a = 2,
    // so 1, while {0, 1} gives c = 2 and a = 1, so 0.
    return c == a ? 1 : 0;
}

void ElementReformulationPhraseOriginale::MarqueChange() { MarqueChangeRecursivement(); }

bool ElementReformulationPhraseOriginale::EstCorrigee() const
{
    auto const proposition = reformulation != nullptr ? reformulation->DonnePropositionCourante() : nullptr;
    return proposition != nullptr && proposition->estAppliquee != 0;
}

bool ElementReformulationPhraseOriginale::ADifferenceNonApplicable() const
{
    // One child in state 2 is enough, even when the sentence's own state is 0 or 1. DonneCommandes
    // relies on this to withhold applying and restoring.
    return std::any_of(enfants.begin(), enfants.end(), [](ElementLDD *e) { return e->DonneEtat() == 2; });
}

eTypeReformulation ElementReformulationPhraseOriginale::DonneType() const
{
    return reformulation != nullptr ? reformulation->type : static_cast<eTypeReformulation>(0);
}

std::optional<uint64_t> ElementReformulationPhraseOriginale::TrouveDifference(int32_t debut, int32_t fin) const
{
    auto const proposition = reformulation != nullptr ? reformulation->DonnePropositionCourante() : nullptr;
    return proposition != nullptr ? proposition->TrouveDifference(debut, fin) : std::nullopt;
}

void ElementReformulationPhraseOriginale::MetsIgnorees(bool oui)
{
    // Each row decides for itself whether it can change: MetsIgnoree leaves those in state 1 or 2
    // as they are.
    for (ElementLDD *enfant : enfants)
        if (auto *d = dynamic_cast<ElementReformulationDifference *>(enfant))
            d->MetsIgnoree(oui);
}

UniChaine ElementReformulationPhraseOriginale::DonneTexteACopier() const
{
    if (reformulation == nullptr)
        return {};
    auto const proposition = reformulation->DonnePropositionCourante();
    // A sentence without a proposition copies its error or notice, or nothing if it has none.
    if (proposition == nullptr)
        return reformulation->message.value_or(UniChaine());
    // Copies the side that is not in force: the original once the proposition is applied, the
    // proposed text before that.
    return EstCorrigee() ? proposition->TexteOriginal() : proposition->TextePropose();
}

UniChaine ElementReformulationPhraseOriginale::DonneInfobulle(int modeInfobulle) const
{
    auto const proposition = reformulation != nullptr ? reformulation->DonnePropositionCourante() : nullptr;
    if (proposition == nullptr)
        return {};
    bool const corrigee = EstCorrigee();
    // Mode 0 takes view 0 or 1 and any other mode view 2 or 3; within each pair, the even number
    // goes with an applied proposition.
    if (modeInfobulle != 0)
        return proposition->DonneVue(corrigee ? 2 : 3).second;
    return proposition->DonneVue(corrigee ? 0 : 1).second;
}

// Commands that change the text need avecAgent; ignoring and reactivating do not.
uint64_t ElementReformulationPhraseOriginale::DonneCommandes(bool avecAgent) const
{
    auto *soi = const_cast<ElementReformulationPhraseOriginale *>(this);
    uint64_t commandes = enfants.size() <= 1 ? cmdCeCas : cmdPlusieursElements;
    if (avecAgent)
        commandes |= cmdEditerTexte;
    auto const proposition = reformulation != nullptr ? reformulation->DonnePropositionCourante() : nullptr;
    if (proposition == nullptr)
        return commandes;
    int const etat = soi->DonneEtat();
    bool const ignoree = etat == 2 || etat == 3;
    // All conditions must hold. Children {0, 2} give the sentence state 0, yet the one in state 2
    // still blocks replacing and restoring, because these act on the whole proposition.
    if (!ignoree && !ADifferenceNonApplicable() && !proposition->differences.empty() && avecAgent)
        commandes |= proposition->estAppliquee != 0 ? cmdRetablir : cmdRemplacer;
    // Reactivating is offered only when the whole sentence is in state 3. Children {0, 3} give
    // state 0, so the sentence offers ignoring, provided the first child is active, and the second
    // is reactivated from its own row.
    if (etat == 3)
        commandes |= cmdReactiver;
    else if (std::any_of(enfants.begin(), enfants.end(), [](ElementLDD *e) {
                 auto const *d = dynamic_cast<ElementReformulationDifference const *>(e);
                 return d != nullptr && d->EstActive();
             }))
        commandes |= cmdIgnorer;
    return commandes;
}

// Looks among this sentence's visible differences only. Going forward, the start must be strictly
// after the position; going back, a difference starting right at it counts. With starts 5, 12 and
// 20 and position 12, the next is 20 and the previous is 12 itself.
IntervallePos ElementReformulationPhraseOriginale::ChercheDifferenceVoisine(IntervallePos position, bool suivant)
{
    DifferenceBidonPourRecherche cle(position);
    ReconstruisListeVisible();
    // Works on a copy: the key is a local object, and its address must not remain in
    // enfantsVisibles after the return.
    std::vector<ElementLDD *> ordre = enfantsVisibles;
    ordre.push_back(&cle);
    std::stable_sort(ordre.begin(), ordre.end(), AvantParDebut);
    ElementLDD const *trouve = nullptr;
    for (ElementLDD const *e : ordre) {
        if (e == &cle)
            continue;
        int32_t const debut = IntervalleDe(e).debut;
        if (suivant && debut > position.debut) {
            trouve = e;
            break;
        }
        // No break here: each later match replaces the earlier one, so the last start at or before
        // the position wins. A row without a difference has start -1 and may match, but its {-1,
        // -1} reads the same as nothing found.
        if (!suivant && debut <= position.debut)
            trouve = e;
    }
    return trouve != nullptr ? IntervalleDe(trouve) : IntervallePos(-1, -1);
}

PhraseOriginaleBidonPourRecherche::PhraseOriginaleBidonPourRecherche(IntervallePos c)
    : ElementReformulationPhraseOriginale(UINT64_MAX), cle(c)
{
}

// ---- One difference ----

ElementReformulationDifference::ElementReformulationDifference(uint64_t i) : index(i) {}

ElementReformulationPhraseOriginale *ElementReformulationDifference::DonnePhrase() const
{
    // Null while the row has no parent, or a parent of another kind; the callers below test for
    // it.
    return dynamic_cast<ElementReformulationPhraseOriginale *>(DonneParent());
}

// Looked up anew on each call, so the row follows the record when its current proposition changes.
// The shared pointer keeps the group alive while the caller uses it.
std::shared_ptr<GroupeDeDifferences> ElementReformulationDifference::DonneProposition() const
{
    ElementReformulationPhraseOriginale const *phrase = DonnePhrase();
    if (phrase == nullptr || phrase->DonneReformulation() == nullptr)
        return nullptr;
    return phrase->DonneReformulation()->DonnePropositionCourante();
}

DifferenceReformulation const *ElementReformulationDifference::DonneDifference() const
{
    auto const proposition = DonneProposition();
    // The current proposition may hold fewer differences than the row's index needs: with index 3
    // and two differences the answer is null, not a read past the end.
    if (proposition == nullptr || index >= proposition->differences.size())
        return nullptr;
    // This pointer does not keep the group alive. It holds only while the record keeps the
    // proposition and its differences stay in place, so use it at once and do not store it.
    return &proposition->differences[index];
}

DifferenceReformulation const &ElementReformulationDifference::DonneDifferenceOuVide() const
{
    DifferenceReformulation const *d = DonneDifference();
    return d != nullptr ? *d : GroupeDeDifferences{}.DonneDifference(0);
}

IntervallePos ElementReformulationDifference::DonneIntervalle() const
{
    DifferenceReformulation const *difference = DonneDifference();
    if (difference == nullptr)
        return {-1, -1};
    // The end follows the text now in place, not the original: position 40 with 5 units of current
    // text gives {40, 45}. An empty current text gives {40, 40}, which is still a valid place.
    return {difference->position, difference->position + difference->texteCourant.Longueur()};
}

bool ElementReformulationDifference::EstAvant(ElementLDD const &autre) const
{
    auto const *difference = dynamic_cast<ElementReformulationDifference const *>(&autre);
    return difference != nullptr ? index < difference->index : ElementLDD::EstAvant(autre);
}

void ElementReformulationDifference::ComposeTexte(UniChaineFormatee &texte, std::list<UniChaineFormatee> &lignes,
                                                  int &choix) const
{
    lignes.clear();
    choix = 0;
    auto const [o, p] = DonneDifferenceOuVide().DonneTextes();
    // Unlike in a sentence row, an empty side gets the dash: a pure insertion shows it for the
    // original, a pure deletion for the proposal.
    texte = Simple(Segment(o, true));
    lignes.push_back(Simple(Segment(p, true)));
}

Filtre const *ElementReformulationDifference::DonneFiltre() const
{
    ElementReformulationPhraseOriginale const *phrase = DonnePhrase();
    return phrase != nullptr ? phrase->DonneFiltre() : nullptr;
}

bool ElementReformulationDifference::PermetCommande(eCommandesCorrecteur commande) const
{
    return PermetCommandeReformulation(commande);
}

CtrlCorrecteur *ElementReformulationDifference::DonneCtrlCorrecteur() const
{
    ElementReformulationPhraseOriginale const *phrase = DonnePhrase();
    return phrase != nullptr ? phrase->DonneCtrlCorrecteur() : nullptr;
}

bool ElementReformulationDifference::DonneIntervalleMarque(int &debut, int &fin) const
{
    IntervallePos const intervalle = DonneIntervalle();
    // A negative start means there is no difference. The outputs are then left untouched, also
    // through DonneBornesDansPhrase, which drops the result.
    if (intervalle.debut < 0)
        return false;
    debut = intervalle.debut;
    fin = intervalle.fin;
    return true;
}

void ElementReformulationDifference::DonneBornesDansPhrase(int &debut, int &fin) const
{
    DonneIntervalleMarque(debut, fin);
}

ElementLDD *ElementReformulationDifference::DonneRepresentant() const
{
    return const_cast<ElementReformulationDifference *>(this);
}

Affichage *ElementReformulationDifference::DonneAffichage() const
{
    ElementReformulationPhraseOriginale const *phrase = DonnePhrase();
    return phrase != nullptr ? phrase->DonneAffichage() : nullptr;
}

int ElementReformulationDifference::DonneEtatConst() const { return DonneDifferenceOuVide().DonneEtat(); }

int ElementReformulationDifference::DonneEtat()
{
    // Without its difference the row has nothing to apply.
    return DonneDifference() != nullptr ? DonneEtatConst() : 2;
}

void ElementReformulationDifference::MarqueChange()
{
    // The change climbs to the sentence, because its state and commands are computed from its
    // children.
    NoteChangement();
    if (parent != nullptr)
        parent->MarqueChange();
}

bool ElementReformulationDifference::EstCorrigee() const
{
    DifferenceReformulation const *difference = DonneDifference();
    return difference != nullptr && difference->appliquee;
}

bool ElementReformulationDifference::EstActive() const
{
    DifferenceReformulation const *d = DonneDifference();
    // An applied difference is never active here, whatever its own test says; this keeps the
    // ignore command off applied rows.
    return d != nullptr && !d->appliquee && d->EstActive();
}

void ElementReformulationDifference::MetsIgnoree(bool oui)
{
    int const etat = const_cast<ElementReformulationDifference *>(this)->DonneEtat();
    // Only states 0 and 3 can switch. A missing difference gives state 2 and stops here, so the
    // index passed below is known to be in range.
    if (etat != 0 && etat != 3)
        return;
    if (auto const proposition = DonneProposition())
        proposition->MetsIgnoree(index, oui);
}

UniChaine ElementReformulationDifference::DonneTexteACopier() const
{
    if (DonneProposition() == nullptr)
        return {};
    auto const [o, p] = DonneDifferenceOuVide().DonneTextes();
    ElementReformulationPhraseOriginale const *phrase = DonnePhrase();
    // The sentence's applied state picks the side, not this difference's own flag, so all rows of
    // one sentence copy the same side.
    return phrase != nullptr && phrase->EstCorrigee() ? o : p;
}

UniChaine ElementReformulationDifference::DonneInfobulle(int modeInfobulle) const
{
    auto const proposition = DonneProposition();
    // Only mode 1 sets the flag; the other modes all count as false, whereas a sentence row groups
    // every non-zero mode together.
    return proposition != nullptr ? proposition->DonneInfobulle(index, modeInfobulle == 1) : UniChaine();
}

uint64_t ElementReformulationDifference::DonneCommandes(bool avecAgent) const
{
    uint64_t commandes = cmdCeCas;
    if (avecAgent)
        commandes |= cmdEditerTexte;
    int const etat = const_cast<ElementReformulationDifference *>(this)->DonneEtat();
    // States 2 and 3 offer neither replacing nor restoring. A row in state 3 must be reactivated
    // first, and one whose difference is missing has state 2 and offers neither.
    if ((etat == 0 || etat == 1) && avecAgent)
        commandes |= EstCorrigee() ? cmdRetablir : cmdRemplacer;
    if (etat == 3)
        commandes |= cmdReactiver;
    else if (EstActive())
        commandes |= cmdIgnorer;
    return commandes;
}

// ---- The list root of a prism ----

ElementLDRParent::ElementLDRParent() : ligneChargement(new ElementChargementDeResultats) {}

ElementLDRParent::~ElementLDRParent()
{
    // The root owns this row and deletes it itself, so it must leave the children before the base
    // destructor runs.
    RetireEnfant(ligneChargement);
    delete ligneChargement;
}

// Changes the flags only. A message set earlier stays, and still wins over them in the displayed
// text.
void ElementLDRParent::MetsEtatChargement(bool visible, bool enChargement, bool interrompu)
{
    ligneChargement->visible = visible;
    ligneChargement->enChargement = enChargement;
    ligneChargement->interrompu = interrompu;
    ligneChargement->MarqueChange();
}

bool ElementLDRParent::MetsMessageChargement(UniChaine const &message, UniChaine const &explication, bool interrompu)
{
    // False tells the caller that nothing changed. With an empty message the interrompu argument
    // is ignored, so clearing a message that is already clear, with the same explanation, changes
    // nothing even if that flag differs.
    if (ligneChargement->message == message && ligneChargement->explication == explication &&
        (message.EstVide() || ligneChargement->interrompu == interrompu))
        return false;
    ligneChargement->message = message;
    ligneChargement->explication = explication;
    // A message ends the running state. Clearing it does not bring that state back: enChargement
    // stays as it was until MetsEtatChargement sets it.
    if (!message.EstVide()) {
        ligneChargement->enChargement = false;
        ligneChargement->interrompu = interrompu;
    }
    ligneChargement->MarqueChange();
    return true;
}

void ElementLDRParent::DetruisEnfants()
{
    // Taken out first so that the base class does not destroy it with the sentences. The pointer
    // stays usable, and the next rebuild puts the row back if it is to show.
    RetireEnfant(ligneChargement);
    ElementLDDParent::DetruisEnfants();
}

void ElementLDRParent::ReconstruisListeVisible()
{
    etatsParent &= static_cast<uint8_t>(~kAReconstruire);
    enfantsVisibles.clear();
    premierDansTexte = nullptr;
    for (ElementLDD *enfant : enfants) {
        // Every child starts at -1, so those left out of the visible list do not keep a rank from
        // an earlier rebuild.
        enfant->MetsIndex(-1);
        if (enfant != ligneChargement && enfant->EstVisibleSelonRecherche())
            enfantsVisibles.push_back(enfant);
    }
    // The loading row is added only after this sort: its start of -1 would otherwise put it first
    // instead of last.
    std::stable_sort(enfantsVisibles.begin(), enfantsVisibles.end(), AvantParDebut);
    for (std::size_t i = 0; i < enfantsVisibles.size(); ++i)
        enfantsVisibles[i]->MetsIndex(static_cast<int>(i));
    // A message (no service, not signed in) always shows, even alone; so
    // does "En cours…": before the first answer an empty list said nothing
    // of the requests on their way.
    bool const montre = !ligneChargement->message.EstVide() || ligneChargement->visible;
    if (montre) {
        if (enfants.count(ligneChargement) == 0) {
            enfants.insert(ligneChargement);
            ligneChargement->MetsParent(this);
        }
        // The size before the push is the row's rank: after three sentences, ranks 0 to 2, it gets
        // 3.
        ligneChargement->MetsIndex(static_cast<int>(enfantsVisibles.size()));
        enfantsVisibles.push_back(ligneChargement);
    } else if (enfants.erase(ligneChargement) != 0) {
        ligneChargement->MetsParent(nullptr);
    }
    // Cleared a second time, so that a rebuild request raised by the steps above does not outlive
    // this pass.
    etatsParent &= static_cast<uint8_t>(~kAReconstruire);
}

std::vector<ElementLDD *> const &ElementLDRParent::DonneVisibles()
{
    // The list is returned by reference, so a later rebuild changes it under the caller; copy it
    // to keep it.
    ReconstruisSiBesoin();
    return enfantsVisibles;
}

ElementLDD *ElementLDRParent::DonneDernierePhrase()
{
    ReconstruisSiBesoin();
    return enfantsVisibles.size() < 2 ? nullptr : enfantsVisibles[enfantsVisibles.size() - 2];
}

IntervallePos ElementLDRParent::ChercheDifferenceVoisine(IntervallePos position, bool suivant)
{
    // Rebuilds whatever the flag says: starts are read from the records, and the loops below need
    // the sentences in their present order.
    ReconstruisListeVisible();
    std::vector<ElementReformulationPhraseOriginale *> phrases;
    for (ElementLDD *e : enfantsVisibles)
        if (auto *p = dynamic_cast<ElementReformulationPhraseOriginale *>(e))
            phrases.push_back(p);
    IntervallePos const aucune(-1, -1);
    if (phrases.empty())
        return aucune;
    if (suivant) {
        // Stays on the last sentence when none starts after the position, since the position may
        // lie inside it.
        std::size_t s = phrases.size() - 1;
        for (std::size_t i = 0; i < phrases.size(); ++i)
            if (phrases[i]->DonneIntervalle().debut > position.debut) {
                s = i;
                break;
            }
        // The sentence before the first later one may contain the position and still have
        // differences ahead, so it is tried first. With sentences at 0, 50 and 100 and position
        // 60, the one at 50 is searched, then the one at 100.
        ElementReformulationPhraseOriginale *r =
            s > 0 && phrases[s]->DonneIntervalle().debut > position.debut ? phrases[s - 1] : nullptr;
        if (r != nullptr) {
            IntervallePos const i = r->ChercheDifferenceVoisine(position, true);
            if (i.debut != -1 || i.fin != -1)
                return i;
        }
        return phrases[s]->ChercheDifferenceVoisine(position, true);
    }
    std::optional<std::size_t> q;
    for (std::size_t i = 0; i < phrases.size(); ++i)
        if (phrases[i]->DonneIntervalle().debut <= position.debut)
            q = i;
    // The position lies before the first sentence, so nothing can precede it.
    if (!q)
        return aucune;
    IntervallePos const i = phrases[*q]->ChercheDifferenceVoisine(position, false);
    if (i.debut != -1 || i.fin != -1)
        return i;
    // Steps back one sentence only while the position ends inside the current one. With a sentence
    // at {50, 90}, its first difference at 60 and the position at {55, 55}, the search goes on in
    // the sentence before.
    if (*q > 0 && phrases[*q]->DonneIntervalle().fin > position.fin)
        return phrases[*q - 1]->ChercheDifferenceVoisine(position, false);
    return aucune;
}

IntervallePos ElementLDRParent::DonneIntervalleDifferencePrecedente(IntervallePos position)
{
    return ChercheDifferenceVoisine(position, false);
}

IntervallePos ElementLDRParent::DonneIntervalleDifferenceSuivante(IntervallePos position)
{
    return ChercheDifferenceVoisine(position, true);
}

std::pair<ElementReformulationPhraseOriginale *, ElementReformulationDifference *>
ConvertisEnElementReformulation(ElementLDD *element)
{
    // A difference row gives both pointers, a sentence row only the first, and any other row or a
    // null element gives two nulls. The sentence can be null beside a difference that has no
    // parent.
    if (auto *difference = dynamic_cast<ElementReformulationDifference *>(element))
        return {difference->DonnePhrase(), difference};
    if (auto *phrase = dynamic_cast<ElementReformulationPhraseOriginale *>(element))
        return {phrase, nullptr};
    return {nullptr, nullptr};
}
