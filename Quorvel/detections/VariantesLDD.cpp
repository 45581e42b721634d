/*
 * Turns the occurrences under each variant row into a state and a leading variant for their set.
 * An occurrence enters or leaves through DetectionVariante::AjouteEnfant or RetireEnfant, which
 * have the set recompute its state, then its leader, then mark its rows changed. State requests
 * climb the other way: occurrence and variant rows pass them to their parent until the set stores
 * the state and updates underlines in the displays. The set reaches its variant rows both as
 * children and through the map variantes, and the leader computation reads both, so a row has to
 * be registered and added as a child to take full part.
 */
#include "Quorvel/detections/VariantesLDD.h"

#include <unordered_set>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "libparlance/definitions/JeuDeVariantes.h"
#include "libparlance/engine/ContextePerso.h"

namespace {

using Attributs = UniChaineFormatee;

// Gives an empty text when the variant or the context is null, so rows can ask for a title before
// either is available.
UniChaineFormatee TitreVariante(Variante const *variante, ContextePerso const *contexte, bool formate)
{
    if (variante == nullptr || contexte == nullptr)
        return {};
    return variante->DonneTitre(*contexte, formate);
}

// Doubles as a type test: null for a null row and for a row of another kind, which callers then
// skip.
DetectionVariante const *CommeVariante(ElementLDD const *ligne) { return dynamic_cast<DetectionVariante const *>(ligne); }

} // namespace

// Null sorts before every variant and is equivalent to itself, which keeps the order strict and
// lets null be a map key.
bool OrdreVariantes::operator()(Variante const *a, Variante const *b) const
{
    if (a == nullptr || b == nullptr)
        return a == nullptr && b != nullptr;
    return *a < *b;
}

// ---- DetectionJeuDeVariantes ----

DetectionJeuDeVariantes::DetectionJeuDeVariantes(JeuDeVariantes const *j) : jeu(j) {}

// Joins the distinct plain titles of the variant rows with slashes. Three rows titled "clef",
// "clé" and "clef" give "clef/clé": the third title is already in vus and adds nothing.
UniChaineFormatee DetectionJeuDeVariantes::DonneTexteAffiche(int) const
{
    auto *moi = const_cast<DetectionJeuDeVariantes *>(this);
    UniChaineFormatee texte;
    std::unordered_set<std::u16string> vus;
    int const nombre = moi->DonneNbEnfants();
    ContextePerso const *contexte = DonneContextePersoConst();
    for (int i = 0; i < nombre; ++i) {
        auto const *variante = CommeVariante(moi->DonneEnfant(i, true));
        if (variante == nullptr)
            continue;
        UniChaineFormatee const titre = TitreVariante(variante->DonneVariante(), contexte, false);
        std::u16string const simple(titre.DonneChaineNonFormatee().Texte());
        if (!vus.insert(simple).second)
            continue;
        // The current title is already in vus here, so a size above 1 means an earlier title was
        // written and a separator is due.
        if (vus.size() > 1)
            texte += UniChaineFormatee(UniChaine(u"/"), Attributs::kCouleurAucune, Attributs::kStyleAucun,
                                       Attributs::kTailleNormale);
        texte += titre;
    }
    return texte;
}

int DetectionJeuDeVariantes::DonneNbTextes() const { return 1; }
int DetectionJeuDeVariantes::CompteFeuilles() { return 1; }
bool DetectionJeuDeVariantes::EstEntete() const { return true; }
bool DetectionJeuDeVariantes::EstRegroupement() const { return true; }

// The map is sorted with null first, so looking at the first key is enough to avoid calling a null
// variant.
IdArticle DetectionJeuDeVariantes::DonneArticleGuides() const
{
    return variantes.empty() || variantes.begin()->first == nullptr ? IdArticle()
                                                                    : variantes.begin()->first->ArticleGuides();
}

// Ignores an unchanged state or one outside kATraiter to kIgnoree. The two flags have no effect on
// a set, which holds a single state for all its rows.
void DetectionJeuDeVariantes::MetsEtat(int nouvelEtat, bool, bool)
{
    if (nouvelEtat == etat || nouvelEtat < kATraiter || nouvelEtat > kIgnoree)
        return;
    int const ancien = etat;
    etat = nouvelEtat;
    Affichage::NoteChangementEtats();
    MarqueChange();
    MarqueChangeDescendants();
    // Only entering or leaving kIgnoree changes the treatment of underlines; a move between
    // kATraiter and kUniforme skips this walk. Rows outside the minority are passed over.
    if (nouvelEtat == kIgnoree || ancien == kIgnoree)
        for (auto const &[variante, ligne] : variantes) {
            if (ligne == nullptr || !ligne->EstMinoritaire())
                continue;
            for (ElementLDD *occurrence : *ligne->DonneEnsembleEnfantsConst())
                if (auto *occ = dynamic_cast<OccVariante *>(occurrence); occ != nullptr && occ->DonneAffichage())
                    occ->DonneAffichage()->MetsEtatTraitementSouligne(occ->DonnePremierJeton(), nouvelEtat);
        }
    // With ignored detections hidden, EstVisible depends on this state, so the change can make the
    // row appear or vanish and the parent itself is invalidated, not just its section.
    if (parent != nullptr) {
        if (MasqueDetectionsIgnorees())
            parent->Invalide();
        else
            parent->InvalideSection();
    }
}

// A uniform set permits neither command. Variant and occurrence rows end up here for the commands
// they don't decide themselves.
bool DetectionJeuDeVariantes::PermetCommande(eCommandesCorrecteur commande) const
{
    if (commande == cmdIgnorer)
        return etat == kATraiter;
    if (commande == cmdReactiver)
        return etat == kIgnoree;
    return false;
}

ElementLDD *DetectionJeuDeVariantes::DonneRepresentant() const
{
    ElementLDD *meilleur = nullptr;
    int debutMeilleur = 0;
    for (ElementLDD *enfant : enfants) {
        if (CommeVariante(enfant) == nullptr)
            continue;
        ElementLDD *representant = enfant->DonneRepresentant();
        if (representant == nullptr)
            continue;
        int const debut = representant->DonneDebutDansPhrase();
        // The strict comparison keeps the first row found on equal starts: with 12, 4 and 4, the
        // second row's representative is returned.
        if (meilleur == nullptr || debut < debutMeilleur) {
            meilleur = representant;
            debutMeilleur = debut;
        }
    }
    return meilleur;
}

void DetectionJeuDeVariantes::DonneBornesDansPhrase(int &debut, int &fin) const
{
    const_cast<DetectionJeuDeVariantes *>(this)->ReconstruisSiBesoin();
    ElementLDDParent::DonneBornesDansPhrase(debut, fin);
}

// A uniform set is normally hidden because nothing is left to harmonise. forceVisible lifts that
// one condition; no method of the class clears it, and the mask, the ignored state and the
// display's setting still apply.
bool DetectionJeuDeVariantes::EstVisible() const
{
    if (!ElementLDDParent::EstVisible() || masque)
        return false;
    if (etat == kUniforme && !forceVisible)
        return false;
    if (etat == kIgnoree && MasqueDetectionsIgnorees())
        return false;
    Affichage const *affichage = DonneAffichage();
    return affichage != nullptr && affichage->MontreJeuxDeVariantes();
}

int DetectionJeuDeVariantes::DonneEtat() { return etat; }

DetectionJeuDeVariantes *DetectionJeuDeVariantes::DonneJeuDeVariantes() const
{
    return const_cast<DetectionJeuDeVariantes *>(this);
}

ElementLDD::EnsembleEnfants const *DetectionJeuDeVariantes::DonneEnsembleEnfants() const { return nullptr; }

// Exactly one used variant makes the set uniform; none, or two and more, make it kATraiter. An
// ignored set stays ignored however its counts change, until MetsEtat is called with another
// state.
void DetectionJeuDeVariantes::RecalculeEtat()
{
    if (etat == kIgnoree)
        return;
    int utilisees = 0;
    for (auto const &[variante, ligne] : variantes)
        if (ligne != nullptr && ligne->DonneNbOccurrences() > 0)
            ++utilisees;
    MetsEtat(utilisees == 1 ? kUniforme : kATraiter, false, false);
}

// The higher count wins and a tie goes to the row that sorts first, so the leader doesn't depend
// on the order of arrival. Any row beats a null best, but ligne itself must not be null.
bool DetectionJeuDeVariantes::MeilleureQue(DetectionVariante const *ligne, DetectionVariante const *meilleure)
{
    if (meilleure == nullptr)
        return true;
    int const nombre = ligne->DonneNbOccurrences();
    int const nombreMeilleure = meilleure->DonneNbOccurrences();
    return nombre > nombreMeilleure || (nombre == nombreMeilleure && ligne->EstAvant(*meilleure));
}

void DetectionJeuDeVariantes::CalculeMajoritaire(DetectionVariante const *changee, bool gain)
{
    majoritaire = nullptr;
    // With fewer than two registered variants there is no majority to speak of. Clearing meilleure
    // also forces a full walk on the next call that finds two.
    if (variantes.size() < 2) {
        meilleure = nullptr;
        return;
    }
    int utilisees = 0;
    for (ElementLDD *enfant : enfants) {
        auto const *ligne = CommeVariante(enfant);
        if (ligne != nullptr && ligne->DonneNbOccurrences() > 0)
            ++utilisees;
    }
    // When one row changed by one occurrence, only it can take the lead from
    // the best row (a gain) or lose it (a loss of the best row itself): one
    // comparison instead of a walk that compares titles, so that a set of a
    // thousand variants stays linear.
    auto *ligneChangee = const_cast<DetectionVariante *>(changee);
    // The remembered leader is a usable starting point only if it is still a child and still has
    // occurrences; otherwise every row is compared again.
    bool const meilleureValable = meilleureAJour && meilleure != nullptr && enfants.count(meilleure) != 0 &&
                                  meilleure->DonneNbOccurrences() > 0;
    // Take A with 5 occurrences and B with 4. If B gains one, comparing B with A settles the 5 to
    // 5 tie; if B loses one, A stays ahead without a comparison. If A loses one, any row may now
    // lead, so the full walk runs.
    bool const incremental = ligneChangee != nullptr && meilleureValable && enfants.count(ligneChangee) != 0 &&
                             (gain || ligneChangee != meilleure);
    if (incremental) {
        if (gain && ligneChangee != meilleure && MeilleureQue(ligneChangee, meilleure))
            meilleure = ligneChangee;
    } else {
        meilleure = nullptr;
        for (ElementLDD *enfant : enfants) {
            auto *ligne = dynamic_cast<DetectionVariante *>(enfant);
            if (ligne != nullptr && ligne->DonneNbOccurrences() > 0 && MeilleureQue(ligne, meilleure))
                meilleure = ligne;
        }
    }
    meilleureAJour = true;
    majoritaire = meilleure != nullptr ? meilleure->DonneVariante() : nullptr;
    for (auto const &[variante, ligne] : variantes) {
        if (ligne == nullptr)
            continue;
        // A minority needs at least two used variants. Counts 5, 2 and 0 flag the second and third
        // rows; counts 5, 0 and 0 flag none. The displays are told only when a row's flag flips,
        // which avoids marking every occurrence again at each change.
        bool const minoritaire = utilisees >= 2 && ligne != meilleure;
        if (minoritaire == ligne->EstMinoritaire())
            continue;
        ligne->MetsMinoritaire(minoritaire);
        for (ElementLDD *occurrence : *ligne->DonneEnsembleEnfantsConst())
            if (auto *occ = dynamic_cast<OccVariante *>(occurrence); occ != nullptr && occ->DonneAffichage())
                occ->DonneAffichage()->MarqueVariante(occ->DonnePremierJeton(), minoritaire, etat);
    }
}

// Covers all variant rows, not just the one whose count moved, because a new leader also changes
// the minority flag of others.
void DetectionJeuDeVariantes::MarqueChangeVariantes()
{
    MarqueChange();
    for (auto const &[variante, ligne] : variantes)
        if (ligne != nullptr)
            ligne->MarqueChange();
}

// Appends to the vector and sorts only what it added: if two entries were there and three are
// added, positions 2 to 4 are sorted and the first two stay put. A null exclue leaves no variant
// out.
void DetectionJeuDeVariantes::DonneOccurrencesAutresVariantes(DetectionVariante const *exclue,
                                                              std::vector<ElementLDD *> &occurrences) const
{
    size_t const debut = occurrences.size();
    for (auto const &[variante, ligne] : variantes)
        if (ligne != nullptr && ligne != exclue)
            occurrences.insert(occurrences.end(), ligne->DonneEnsembleEnfantsConst()->begin(),
                               ligne->DonneEnsembleEnfantsConst()->end());
    std::stable_sort(occurrences.begin() + static_cast<std::ptrdiff_t>(debut), occurrences.end(),
                     [](ElementLDD const *a, ElementLDD const *b) { return a->EstAvant(*b); });
}

bool DetectionJeuDeVariantes::AutreVarianteUtilisee(DetectionVariante const *exclue) const
{
    for (auto const &[variante, ligne] : variantes)
        if (ligne != nullptr && ligne != exclue && ligne->DonneNbOccurrences() > 0)
            return true;
    return false;
}

// The search goes by OrdreVariantes, so a different pointer to a variant that compares equivalent
// finds the same row.
DetectionVariante *DetectionJeuDeVariantes::DonneVariante(Variante const *variante) const
{
    auto const trouve = variantes.find(variante);
    return trouve != variantes.end() ? trouve->second : nullptr;
}

// Registering an equivalent variant again replaces the row but keeps the first key pointer.
// Nothing is recomputed here; that happens when the row gains or loses an occurrence.
void DetectionJeuDeVariantes::EnregistreVariante(Variante const *variante, DetectionVariante *ligne)
{
    variantes[variante] = ligne;
}

// ---- DetectionVariante ----

DetectionVariante::DetectionVariante(Variante const *v) : variante(v) {}

UniChaine DetectionVariante::DonneTitreSimple() const
{
    return TitreVariante(variante, DonneContextePersoConst(), false).DonneChaineNonFormatee();
}

// A row of another kind never comes after this one by this test. Titles that the locale comparison
// finds equal but whose characters differ are separated by their raw text, and identical titles
// fall back on the base order.
bool DetectionVariante::EstAvant(ElementLDD const &autre) const
{
    auto const *autreVariante = CommeVariante(&autre);
    if (autreVariante == nullptr)
        return false;
    UniChaine const titre = DonneTitreSimple();
    UniChaine const titreAutre = autreVariante->DonneTitreSimple();
    if (int const c = titre.CompareLocale(titreAutre); c != 0)
        return c < 0;
    if (titre.Texte() != titreAutre.Texte())
        return titre.Texte() < titreAutre.Texte();
    return ElementLDD::EstAvant(autre);
}

UniChaineFormatee DetectionVariante::DonneTexteAffiche(int) const
{
    return TitreVariante(variante, DonneContextePersoConst(), true);
}

int DetectionVariante::DonneNbTextes() const { return 1; }
int DetectionVariante::CompteFeuilles() { return 1; }
int DetectionVariante::DonneNbEnfantsPourTexte() const { return static_cast<int>(enfants.size()); }
IdArticle DetectionVariante::DonneArticleGuides() const
{
    return variante != nullptr ? variante->ArticleGuides() : IdArticle();
}

// The state belongs to the set, so the request goes up unchanged; a row without a parent drops it.
void DetectionVariante::MetsEtat(int etat, bool propager, bool groupe)
{
    if (parent != nullptr)
        parent->MetsEtat(etat, propager, groupe);
}

bool DetectionVariante::EstTraitee() const { return parent != nullptr && parent->EstTraitee(); }

// The two harmonising commands are offered whatever the set's state, even when it is ignored; the
// others follow the set.
bool DetectionVariante::PermetCommande(eCommandesCorrecteur commande) const
{
    if (commande == cmdUniformiserGraphiesDifferentes || commande == cmdUniformiser)
        return true;
    return parent != nullptr && parent->PermetCommande(commande);
}

// Null when the row has no parent or hangs under something other than a set, which ApresChangement
// relies on.
DetectionJeuDeVariantes *DetectionVariante::DonneJeuDeVariantes() const
{
    return dynamic_cast<DetectionJeuDeVariantes *>(parent);
}

ElementLDD::EnsembleEnfants const *DetectionVariante::DonneEnsembleEnfants() const { return nullptr; }

void DetectionVariante::DonneBornesDansPhrase(int &debut, int &fin) const
{
    const_cast<DetectionVariante *>(this)->ReconstruisSiBesoin();
    ElementLDDParent::DonneBornesDansPhrase(debut, fin);
}

Souligne *DetectionVariante::DonneSouligne() const
{
    ElementLDD const *representant = DonneRepresentant();
    return representant != nullptr ? representant->DonneSouligne() : nullptr;
}

// Depends on the variant alone: neither the set's state nor the number of occurrences is looked at
// here.
bool DetectionVariante::EstVisible() const { return variante != nullptr && variante->AAfficher(); }
// Stays kATraiter even under an ignored set; EstTraitee is the call that consults the parent.
int DetectionVariante::DonneEtat() { return kATraiter; }

void DetectionVariante::ApresChangement(bool avaitDesMembres, bool gain)
{
    DetectionJeuDeVariantes *jeu = DonneJeuDeVariantes();
    if (jeu == nullptr)
        return;
    // The set's state depends on how many variants are used, so only a row that becomes empty or
    // stops being empty can alter it; going from 3 occurrences to 4 cannot. This must precede
    // CalculeMajoritaire, which hands the set's state to the displays along with each mark.
    if (avaitDesMembres != !enfants.empty())
        jeu->RecalculeEtat();
    jeu->CalculeMajoritaire(this, gain);
    jeu->MarqueChangeVariantes();
}

// The size comparison tells whether the base class really added the child. If it did not, the
// counts are unchanged, and announcing a gain would break the assumption behind the one-comparison
// update.
void DetectionVariante::AjouteEnfant(ElementLDD *enfant)
{
    bool const avaitDesMembres = !enfants.empty();
    size_t const avant = enfants.size();
    ElementLDDParent::AjouteEnfant(enfant);
    if (enfants.size() > avant)
        ApresChangement(avaitDesMembres, true);
}

// Runs the update after the removal, so the counts and the walk over occurrences no longer include
// the departing one.
void DetectionVariante::RetireEnfant(ElementLDD *enfant)
{
    bool const avaitDesMembres = !enfants.empty();
    size_t const avant = enfants.size();
    ElementLDDParent::RetireEnfant(enfant);
    if (enfants.size() != avant)
        ApresChangement(avaitDesMembres, false);
}

// ---- OccVariante ----

OccVariante::OccVariante(Variante const *v, Affichage *a, int premier, int dernier, int n)
    : variante(v), affichage(a), premierJeton(premier), dernierJeton(dernier), noMot(n)
{
}

// The row has a single text, so the extra lines and the choice that the memo also fills in are
// dropped.
UniChaineFormatee OccVariante::DonneTexteAffiche(int) const
{
    UniChaineFormatee texte;
    std::list<UniChaineFormatee> lignes;
    int choix = 0;
    ComposeTexteMemorise(texte, lignes, choix);
    return texte;
}

// Everything ComposeTexteFrais reads has to be reflected in these slots, or an outdated memo would
// compare equal and keep showing old words.
bool OccVariante::DonneVersionTextes(VersionTextes &version) const
{
    // The words of the tokens, which the display's analysis gives (its
    // changes move the display's generation).
    version.lus[0] = reinterpret_cast<uintptr_t>(affichage);
    // Packs both tokens into one slot: tokens 3 and 5 give 0x0000000300000005. Going through
    // uint32_t first keeps a negative last token from spreading its sign over the first token's
    // half.
    version.lus[1] = (static_cast<uint64_t>(static_cast<uint32_t>(premierJeton)) << 32) |
                     static_cast<uint32_t>(dernierJeton);
    version.lus[2] = affichage != nullptr && affichage->AAnalyse() ? 1 : 0;
    version.lus[3] = affichage != nullptr ? affichage->DonneGenerationTextes() : 0;
    return true;
}

void OccVariante::ComposeTexteFrais(UniChaineFormatee &texte, std::list<UniChaineFormatee> &, int &choix) const
{
    choix = 0;
    texte = UniChaineFormatee(affichage != nullptr ? affichage->DonneTexteJetons(premierJeton, dernierJeton)
                                                   : UniChaine(),
                              Attributs::kCouleurAucune, Attributs::kStyleAucun, Attributs::kTailleNormale);
}

int OccVariante::DonneNbTextes() const { return 1; }
int OccVariante::DonnePosition() const { return premierJeton; }
Affichage *OccVariante::DonneAffichage() const { return affichage; }

// The bounds are zeroed before the test because DonneBornesDansPhrase ignores the result; without
// a display its caller gets 0 and 0.
bool OccVariante::DonneIntervalleMarque(int &debut, int &fin) const
{
    debut = 0;
    fin = 0;
    if (affichage == nullptr)
        return false;
    affichage->DonneBornesJetons(premierJeton, dernierJeton, debut, fin);
    return true;
}

void OccVariante::DonneBornesDansPhrase(int &debut, int &fin) const { DonneIntervalleMarque(debut, fin); }

IdArticle OccVariante::DonneArticleGuides() const
{
    return variante != nullptr ? variante->ArticleGuides() : IdArticle();
}

// Reads the underline from the first token only, even when the occurrence spans several; null when
// the display or that token is absent.
Souligne *OccVariante::DonneSouligne() const
{
    AffichageJeton const *jeton = affichage != nullptr ? affichage->DonneJeton(premierJeton) : nullptr;
    return jeton != nullptr ? jeton->DonneSouligne(AffichageJeton::kSouligneLangue) : nullptr;
}

// Reaches the set by way of the variant row, so changing one occurrence changes the state of the
// whole inconsistency.
void OccVariante::MetsEtat(int etat, bool propager, bool groupe)
{
    if (parent != nullptr)
        parent->MetsEtat(etat, propager, groupe);
}

bool OccVariante::EstTraitee() const { return parent != nullptr && parent->EstTraitee(); }

bool OccVariante::PermetCommande(eCommandesCorrecteur commande) const
{
    return parent != nullptr && parent->PermetCommande(commande);
}

// Null until the occurrence is attached under a variant row that itself has a set; callers test
// for it.
DetectionJeuDeVariantes *OccVariante::Jeu() const
{
    return parent != nullptr ? parent->DonneJeuDeVariantes() : nullptr;
}

Variante const *OccVariante::DonneVarianteMajoritaire() const
{
    DetectionJeuDeVariantes const *jeu = Jeu();
    return jeu != nullptr ? jeu->DonneMajoritaire() : nullptr;
}

// Choosing a target can leave a single variant in use, which makes the set uniform and would hide
// it; forcing visibility keeps its row in the list. This happens for a null target too.
void OccVariante::MetsVarianteCible(Variante const *cible)
{
    varianteCible = cible;
    if (DetectionJeuDeVariantes *jeu = Jeu())
        jeu->ForceVisible();
}

// Both occurrences must be non-null. One without a display counts as number 0. The final
// comparison by variant keeps two occurrences on the same tokens distinct when their variants
// differ.
bool OrdreOccVariantes::operator()(OccVariante const *a, OccVariante const *b) const
{
    unsigned long long const na = a->DonneAffichage() != nullptr ? a->DonneAffichage()->DonneNumeroCreation() : 0;
    unsigned long long const nb = b->DonneAffichage() != nullptr ? b->DonneAffichage()->DonneNumeroCreation() : 0;
    if (na != nb)
        return na < nb;
    if (a->DonnePremierJeton() != b->DonnePremierJeton())
        return a->DonnePremierJeton() < b->DonnePremierJeton();
    if (a->DonneDernierJeton() != b->DonneDernierJeton())
        return a->DonneDernierJeton() < b->DonneDernierJeton();
    return OrdreVariantes()(a->DonneVariante(), b->DonneVariante());
}
