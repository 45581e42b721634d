// The trees of a segment result: which tree is the default and which is
// current, how the trees are numbered for the user, how they group into
// spellings at an ambiguous token, what a spelling choice changes, and the
// walks over the display units, words, texts and character intervals of a tree.

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "libparlance/results/CorrectionImpl.h"
#include "libparlance/results/ErrInfoImpl.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/lexical/InfoMotImpl.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/engine/IterListe.h"
#include "libparlance/engine/Liste.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/types/JetonsSegment.h"
#include "libparlance/types/PhraseAnalysee.h"

namespace {

// The tree numbers of a domain (a list of tree numbers stored as item values).
std::vector<int> ArbresDuDomaine(Liste const *domaine)
{
    // Spellings are stored as lists whose items are the tree numbers themselves, not pointers,
    // hence the integer step. DonneNoArbresPourNoGraphie passes on the null that DomaineNumero
    // gives for an unknown spelling, so the iterator has to accept a null list here.
    std::vector<int> arbres;
    IterListe it(domaine);
    int arbre = 0;
    while (it.SuivantEnt4(&arbre))
        arbres.push_back(arbre);
    return arbres;
}

// The g-th domain of a list of domains (from 0), or null beyond the list.
Liste const *DomaineNumero(Liste const *domaines, int g)
{
    // The walk counts up from 0 and could never meet a negative rank; returning early spares it.
    if (g < 0)
        return nullptr;
    IterListe it(domaines);
    void *domaine = nullptr;
    for (int i = 0; it.Suivant(&domaine); ++i)
        if (i == g)
            return static_cast<Liste const *>(domaine);
    return nullptr;
}

bool DomaineContient(Liste const *domaine, int arbre)
{
    // The scan is linear and stops at the first match, so a domain needs no particular order.
    IterListe it(domaine);
    int valeur = 0;
    while (it.SuivantEnt4(&valeur))
        if (valeur == arbre)
            return true;
    return false;
}

bool ChangementLing(Affiche const *affiche)
{
    // A token with no unit counts as unchanged, which lets callers pass the result of DonneAffiche
    // straight in.
    return affiche != nullptr && affiche->AUnChangementModeLing();
}

// The word of a unit of several words that holds token t: the last word
// starting at or before t (the first word when t lies before all of them).
int TrouveMotDansAffiche(Affiche const *affiche, int t)
{
    // Relies on the words being sorted by first token and on there being at least one; the callers
    // here pass units of two words or more. With words starting at 4, 6 and 9, token 7 stops the
    // loop at the word of 9, which starts too late, so the step back gives index 1. Token 3 stops
    // at index 0, steps back to -1 and is brought up to 0.
    MotAffiche const *mots = affiche->DonneMotsAffiche();
    int const nb = affiche->NbMots();
    int i = 0;
    while (i < nb && mots[i].jeton < t)
        ++i;
    if (i == nb || mots[i].jeton > t)
        --i;
    return std::max(i, 0);
}

// All trees are offered and numbered as they are (the state bit, not the
// module's hook: the hook is read once, when the numbering mode is set).
bool TousOfferts(ResAnalyseImpl const &r)
{
    return r.ReglRapideAmbig();
}

// The segment has trees and owns the token.
bool JetonAvecArbres(ResAnalyseImpl const &r, int jeton)
{
    // A true result also guarantees that jetonsSegment is not null, and callers go on to use it
    // without testing it again.
    return r.DonneNbAnalyses() > 0 && r.DonneJetonsSegment() != nullptr && r.DonneJetonsSegment()->JetonAMoi(jeton);
}

Affiche *UniteDe(ResAnalyseImpl const &r, int jeton, int arbre)
{
    // The table of units starts at the segment's first token, so with jetonDebut at 10 token 12 is
    // entry 2. Neither index is checked: the tree must exist and the token must belong to the
    // segment before this is called.
    return r.DonneInfoArbre(arbre)->affiches[jeton - r.DonneJetonDebut()];
}

// The unit of several words at the token in the current tree, or null.
Affiche const *UniteMultiMotsCourante(ResAnalyseImpl const &r, int jeton)
{
    // Both tests must pass before UniteDe, which indexes the trees and their units directly.
    if (!JetonAvecArbres(r, jeton) || !r.VerifieNoA(r.DonneNoArbreCourant()))
        return nullptr;
    Affiche const *affiche = UniteDe(r, jeton, r.DonneNoArbreCourant());
    return affiche != nullptr && affiche->NbMots() >= 2 ? affiche : nullptr;
}

// The token's interval [a, b) among the segment's own, for an existing tree
// and an owned token.
bool IntervalleDuJeton(ResAnalyseImpl const &r, int jeton, int arbre, int &a, int &b)
{
    // The bounds are filled in by the last call alone. When an earlier test fails, a and b keep
    // what the caller put in them, which is why callers set them first and read them only on
    // success.
    return r.VerifieNoA(arbre) && r.DonneJetonsSegment() != nullptr && r.DonneJetonsSegment()->JetonAMoi(jeton) &&
           r.DonneJetonsSegment()->DonneIntervalleDeJetonsALaPos(jeton, a, b);
}

Liste *ListeDomaines(InfoAmbig const *ambig, bool tous)
{
    // No ambiguity record at the token gives null, which callers read as a single spelling shared
    // by the trees. Otherwise the choice is between the domains over all trees and those
    // restricted to the valid ones.
    if (ambig == nullptr)
        return nullptr;
    return tous ? ambig->domaines : ambig->domainesValides;
}

correcteur::analyse::Intervalle<char> IntervalleCaracteresDeA(ResAnalyseImpl const &r, int premier, int dernier)
{
    // The last token is inclusive here. Callers that hold a half-open span subtract one from its
    // end before calling.
    correcteur::analyse::Intervalle<char> intervalle;
    r.DonnePhraseAnalysee()->DonnePosJetonsDansTexteur(premier, dernier, intervalle.borneDebut, intervalle.borneFin);
    return intervalle;
}

// A segment inside a mother is in a dialogue unless the mother's word at its
// place keeps it out.
bool ParentLaisseDansDialogue(ResAnalyseImpl const &r)
{
    // A segment with no mother has nothing to keep it out, and neither has one whose mother gives
    // no word at that place: both answer true, leaving the decision to the segment's own words.
    if (r.DonneJetonsSegment() == nullptr || r.DonneJetonsSegment()->DonneMere() == nullptr)
        return true;
    InfoMotImpl const *motParent = r.DonneInfoMotSegmentParent();
    return motParent == nullptr || !motParent->ExclutDialogue();
}

} // namespace

// ---- Current tree and numbering ----

void ResAnalyseImpl::ChangeNoArbreCourant(int arbre)
{
    // The number is stored unchecked, so callers pass one that exists. The cached data describe
    // the tree being left and have to be dropped in the same step.
    noArbreCourant = arbre;
    InvaliderDonneesArbreCourant();
}

void ResAnalyseImpl::InvaliderDonneesArbreCourant() const
{
    // These three are computed on first request and kept. Resetting them makes the next reader
    // compute them again for the tree and choices then in place; being caches, they can be reset
    // from a const method.
    affichesArbreCourant.reset();
    nbMotsArbreCourant.reset();
    incoherencesArbreCourant.reset();
}

bool ResAnalyseImpl::NoArbreEstValide(int arbre) const
{
    // The existence test comes first because it protects the index into infosArbres.
    return VerifieNoA(arbre) && (TousOfferts(*this) || infosArbres[arbre].arbreOK);
}

bool ResAnalyseImpl::ArbreOKSiSansAmbig(int arbre) const
{
    // Without any tree every number passes. With trees the number is used as an index with no
    // test, so it must exist.
    return nbAnalyses == 0 || infosArbres[arbre].arbreOK;
}

int ResAnalyseImpl::DonneNoAnalyse(int arbre) const
{
    // The user's number of a tree is the count of valid trees before it. With trees 0, 2 and 3
    // valid and tree 1 not, tree 2 becomes 1 and tree 3 becomes 2. Tree 1 would also get 1, so the
    // result identifies a tree only if that tree is valid. When all trees are offered the two
    // numberings coincide.
    if (nbAnalyses == 0 || TousOfferts(*this))
        return arbre;
    if (arbre <= 0)
        return 0;
    int n = 0;
    for (int i = 0; i < arbre && i < nbAnalyses; ++i)
        n += infosArbres[i].arbreOK ? 1 : 0;
    return n;
}

int ResAnalyseImpl::DonneNoAnalyseCourant() const
{
    if (nbAnalyses == 0)
        return 0;
    if (TousOfferts(*this))
        return noArbreCourant;
    // An invalid current tree has no number of its own, and DonneNoAnalyse would give it that of
    // the next valid tree; 0 is returned instead.
    return infosArbres[noArbreCourant].arbreOK ? DonneNoAnalyse(noArbreCourant) : 0;
}

int ResAnalyseImpl::TrouveNoArbrePourNoAnalyse(int n) const
{
    // The reverse of DonneNoAnalyse.
    if (TousOfferts(*this))
        return n;
    // The rank advances on valid trees alone, since the increment sits behind the arbreOK test.
    // With trees 0 and 2 valid, n = 1 passes tree 0 at rank 0, skips tree 1 and stops at tree 2. A
    // number beyond the valid trees comes back unchanged.
    int rang = 0;
    for (int i = 0; i < nbAnalyses; ++i)
        if (infosArbres[i].arbreOK && rang++ == n)
            return i;
    return n;
}

void ResAnalyseImpl::TrouveIndexEtNbAnalyses(int &index, int &nombre) const
{
    if (TousOfferts(*this)) {
        index = noArbreCourant;
        nombre = nbAnalyses;
        return;
    }
    // Both values follow the user's numbering: the index is the rank among the valid trees and the
    // count leaves the others out, so the pair can be shown together.
    index = DonneNoAnalyseCourant();
    nombre = static_cast<int>(DonneNoArbres(false).size());
}

void ResAnalyseImpl::ChangeDAnalyse(int noAnalyse)
{
    if (nbAnalyses == 0)
        return;
    // The translated number may still be out of range, as TrouveNoArbrePourNoAnalyse hands back
    // what it cannot place; the current tree then stays as it was.
    int const arbre = TrouveNoArbrePourNoAnalyse(noAnalyse);
    if (VerifieNoA(arbre))
        ChangeNoArbreCourant(arbre);
}

std::vector<int> ResAnalyseImpl::DonneNoArbres(bool tous) const
{
    // Numbers come out in increasing order, so an entry's position is the rank that DonneNoAnalyse
    // gives to that tree when the same trees are offered.
    std::vector<int> arbres;
    for (int i = 0; i < nbAnalyses; ++i)
        if (tous || infosArbres[i].arbreOK)
            arbres.push_back(i);
    return arbres;
}

std::vector<int> ResAnalyseImpl::DonneNoArbres() const
{
    return DonneNoArbres(TousOfferts(*this));
}

void ResAnalyseImpl::AjusteAmbig()
{
    if (ReglRapideAmbig()) {
        indicateurs |= kReglRapideAmbig;
        return;
    }
    indicateurs &= ~kReglRapideAmbig;
    // A current tree that is valid can stay when the numbering narrows to the valid trees, and the
    // caches with it.
    if (nbAnalyses == 0 || infosArbres[noArbreCourant].arbreOK)
        return;
    for (int i = 0; i < nbAnalyses; ++i)
        if (infosArbres[i].arbreOK)
            ChangeNoArbreCourant(i);
}

int ResAnalyseImpl::DonneNiveauChangement(GraPhrase *analyse, int jeton)
{
    // The levels are compared with zero and with each other in AssigneNoDArbre; no arithmetic is
    // done on them.
    return ChangementLing(analyse->DonneAffiche(jeton)) ? 2 : 0;
}

void ResAnalyseImpl::AssigneNoDArbre()
{
    // Tree 0 is the default until a disagreement over changing the text designates another. The
    // work is done on the GraPhrase objects of the list, whose order gives the tree numbers.
    noArbreInitial = 0;
    // Nearly every result has one tree, the default and valid: it is settled
    // from the list's first cell, without the table of the trees (an
    // allocation a sentence).
    Cellule const *const premiere = analyses != nullptr ? analyses->DonnePremiereCellule() : nullptr;
    // With no tree at all, nothing is marked and the default stays 0.
    if (premiere == nullptr)
        return;
    if (premiere->suivante == nullptr) {
        static_cast<GraPhrase *>(premiere->item)->arbreOK = true;
        return;
    }
    std::vector<GraPhrase *> arbres;
    IterListe it(analyses);
    void *item = nullptr;
    while (it.Suivant(&item))
        arbres.push_back(static_cast<GraPhrase *>(item));
    // Limited to tokens the segment owns and that lie within its bounds, so the trees are not
    // compared over tokens of other segments. Without a token set the list is empty and no
    // disagreement can be found.
    std::vector<int> jetons;
    if (jetonsSegment != nullptr)
        for (auto j = jetonsSegment->begin(); j != jetonsSegment->end(); ++j)
            if (*j >= jetonDebut && *j < jetonFin)
                jetons.push_back(*j);

    // At a token where one tree corrects the text and another keeps it, the
    // trees that keep it score one: the default is the tree that changes the
    // text the least.
    for (GraPhrase *g : arbres) {
        // Scores start from zero on each run, and the valid mark set here is the final one if the
        // trees turn out to agree everywhere.
        g->nbSansChangement = 0;
        g->arbreOK = true;
    }
    // The conditional picks which of the two flags to raise for each tree. Once both are raised
    // the token is in dispute and the remaining trees need not be looked at.
    auto desaccord = [&arbres](int jeton) {
        bool avecChangement = false;
        bool sansChangement = false;
        for (GraPhrase *g : arbres) {
            (DonneNiveauChangement(g, jeton) != 0 ? avecChangement : sansChangement) = true;
            if (avecChangement && sansChangement)
                return true;
        }
        return false;
    };
    bool unDesaccord = false;
    for (int jeton : jetons) {
        if (!desaccord(jeton))
            continue;
        // Tokens where the trees agree are left out of the score: they would add the same amount
        // to each tree and could not separate them.
        unDesaccord = true;
        for (GraPhrase *g : arbres)
            if (DonneNiveauChangement(g, jeton) == 0)
                ++g->nbSansChangement;
    }
    // Trees that agree on where the text changes all stay valid, with tree 0 as default.
    if (!unDesaccord)
        return;
    // The strict comparison gives ties to the earliest tree: scores 1, 2, 2 make tree 1 the
    // default.
    std::size_t defaut = 0;
    for (std::size_t i = 1; i < arbres.size(); ++i)
        if (arbres[i]->nbSansChangement > arbres[defaut]->nbSansChangement)
            defaut = i;
    noArbreInitial = static_cast<int>(defaut);

    // Only the trees that change the text where the default does are kept
    // when the ambiguities are not offered.
    std::vector<std::size_t> compatibles;
    for (std::size_t i = 0; i < arbres.size(); ++i)
        compatibles.push_back(i);
    // Take three trees with levels 2, 0, 0 at one token and 0, 0, 2 at another. Their scores are
    // 1, 2, 1, so tree 1 is the default; the first token drops tree 0, the second drops tree 2,
    // and tree 1 alone remains valid.
    for (int jeton : jetons) {
        // The default is never removed, so a single survivor must be it and the other tokens
        // cannot change anything.
        if (compatibles.size() < 2)
            break;
        if (!desaccord(jeton))
            continue;
        int const niveauDefaut = DonneNiveauChangement(arbres[defaut], jeton);
        // Removal is by level of change, not by the text written: a tree that corrects the token
        // differently from the default, but does correct it, stays compatible.
        std::erase_if(compatibles, [&](std::size_t i) {
            return i != defaut && DonneNiveauChangement(arbres[i], jeton) != niveauDefaut;
        });
    }
    // The marks set before the scoring are cleared first, so that those left at the end are
    // exactly the compatible trees.
    for (GraPhrase *g : arbres)
        g->arbreOK = false;
    for (std::size_t i : compatibles)
        arbres[i]->arbreOK = true;
}

// ---- Spellings ----

int ResAnalyseImpl::DonneNbGraphies(bool tous, int jeton) const
{
    // A token without domains has one spelling, the one common to the trees. The overload that
    // takes just a token answers 0 instead when the segment has no trees or does not own the
    // token.
    Liste const *domaines = ListeDomaines(DonneInfoAmbig(jeton), tous);
    return domaines != nullptr ? domaines->DonneNbreDElements() : 1;
}

int ResAnalyseImpl::DonneNbGraphies(int jeton) const
{
    return JetonAvecArbres(*this, jeton) ? DonneNbGraphies(TousOfferts(*this), jeton) : 0;
}

std::vector<int> ResAnalyseImpl::DonneNoArbresPourNoGraphie(bool tous, int jeton, int g) const
{
    Liste const *domaines = ListeDomaines(DonneInfoAmbig(jeton), tous);
    // Without domains the single spelling belongs to all the trees on offer, whatever g is. With
    // domains, a g outside the list gives an empty result.
    if (domaines == nullptr)
        return DonneNoArbres(tous);
    return ArbresDuDomaine(DomaineNumero(domaines, g));
}

std::vector<int> ResAnalyseImpl::DonneNoArbresPourNoGraphie(int jeton, int g) const
{
    if (!JetonAvecArbres(*this, jeton))
        return {};
    return DonneNoArbresPourNoGraphie(TousOfferts(*this), jeton, g);
}

int ResAnalyseImpl::DonneNoGraphiePourNoArbre(int jeton, int arbre) const
{
    // Zero is both the first spelling and the answer when there is none to find: token not owned,
    // unknown tree, or a tree listed in no domain. Callers that must tell these apart have to test
    // beforehand.
    if (!JetonAvecArbres(*this, jeton) || !VerifieNoA(arbre))
        return 0;
    // The domains must be chosen by the same mode as in DonneNoArbresPourNoGraphie, or the
    // spelling numbers of the two functions would not match.
    IterListe it(ListeDomaines(DonneInfoAmbig(jeton), TousOfferts(*this)));
    void *domaine = nullptr;
    for (int g = 0; it.Suivant(&domaine); ++g)
        if (DomaineContient(static_cast<Liste const *>(domaine), arbre))
            return g;
    return 0;
}

int ResAnalyseImpl::DonneNoArbrePourItem(int jeton, int g) const
{
    // With fewer than two spellings the item number distinguishes nothing and the current tree
    // stands for the token.
    if (!JetonAvecArbres(*this, jeton) || DonneNbGraphies(jeton) < 2)
        return noArbreCourant;
    // The first tree of the domain represents the spelling. Unlike
    // DonneNoArbrePourChangementAmbiguite, this takes no account of choices made at other tokens.
    std::vector<int> const arbres = DonneNoArbresPourNoGraphie(jeton, g);
    return arbres.empty() ? noArbreCourant : arbres.front();
}

int ResAnalyseImpl::DonneNoArbrePourChangementAmbiguite(int jeton, int g) const
{
    // If the current tree already writes this spelling, moving would disturb other tokens for
    // nothing. An empty list, from a bad token or spelling number, also leaves the tree where it
    // is; past this point the token is known to be owned, so jetonsSegment is not null.
    std::vector<int> const candidats = DonneNoArbresPourNoGraphie(jeton, g);
    if (candidats.empty() || std::ranges::find(candidats, noArbreCourant) != candidats.end())
        return noArbreCourant;

    // The trees of the current spelling at every other ambiguous token: a
    // candidate outside them would overturn that choice.
    bool const tous = TousOfferts(*this);
    std::vector<std::vector<int>> choixEnPlace;
    // The token being changed is not skipped. When its domains share no tree, it weighs equally on
    // all candidates and the ranking is unaffected.
    for (auto j = jetonsSegment->begin(); j != jetonsSegment->end(); ++j) {
        int const i = *j;
        if (i < jetonDebut || i >= jetonFin || !jetonsSegment->JetonAMoi(i))
            continue;
        Liste const *domaines = ListeDomaines(DonneInfoAmbig(i), tous);
        if (domaines != nullptr && domaines->DonneNbreDElements() > 1)
            choixEnPlace.push_back(DonneNoArbresPourNoGraphie(tous, i, DonneNoGraphiePourNoArbre(i, noArbreCourant)));
    }
    int meilleur = candidats.front();
    std::size_t meilleurCompte = SIZE_MAX;
    for (int d : candidats) {
        // Counts the choices in place that tree d would overturn, that is, the ambiguous tokens
        // where d is not among the trees of the current spelling.
        std::size_t const compte = static_cast<std::size_t>(std::ranges::count_if(
            choixEnPlace, [d](std::vector<int> const &arbres) { return std::ranges::find(arbres, d) == arbres.end(); }));
        // SIZE_MAX means that nothing has been kept yet, so the first candidate is accepted.
        // Afterwards fewer overturned choices win, and a tie goes to the default tree if it is a
        // candidate, otherwise to the earlier one. Candidates 2, 4, 5 with counts 1, 1, 2 give
        // tree 2, or tree 4 if that is the default.
        if (meilleurCompte == SIZE_MAX || compte < meilleurCompte || (compte == meilleurCompte && d == noArbreInitial)) {
            meilleur = d;
            meilleurCompte = compte;
        }
    }
    return meilleur;
}

int ResAnalyseImpl::DonneNoGraphieCourante(int jeton) const
{
    return DonneNoGraphiePourNoArbre(jeton, noArbreCourant);
}

int ResAnalyseImpl::DonneNoGraphieInitiale(int jeton) const
{
    return DonneNoGraphiePourNoArbre(jeton, noArbreInitial);
}

int ResAnalyseImpl::DonneChoixAmbiguiteInitial(int jeton) const
{
    return DonneNoGraphieInitiale(jeton);
}

int ResAnalyseImpl::DonneNoGraphieCorrigee(int jeton) const
{
    // Non-negative results are spelling numbers; -1 means that no tree is recorded as chosen, and
    // -2 that the chosen one is not valid under the current numbering mode.
    if (!JetonAvecArbres(*this, jeton))
        return 0;
    InfoAmbig const *ambig = DonneInfoAmbig(jeton);
    if (ambig == nullptr)
        return 0;
    // Tested before validity, since -1 is no tree number and would otherwise be mixed up with the
    // -2 case.
    if (ambig->noArbreChoisi == -1)
        return -1;
    return NoArbreEstValide(ambig->noArbreChoisi) ? DonneNoGraphiePourNoArbre(jeton, ambig->noArbreChoisi) : -2;
}

int ResAnalyseImpl::ChangeChoixAmbiguite(int jeton, int g)
{
    if (!JetonAvecArbres(*this, jeton))
        return DonneNoAnalyseCourant();
    int const nbGraphies = DonneNbGraphies(TousOfferts(*this), jeton);
    // A spelling outside the range leaves the tree and the recorded choice untouched, and the
    // caller gets the number of the analysis still in place.
    if (nbGraphies <= 0 || g < 0 || g >= nbGraphies)
        return DonneNoAnalyseCourant();
    // One spelling may be written by several trees; this picks the one that keeps the most choices
    // at the other tokens, and it may be the current tree itself.
    int const arbre = DonneNoArbrePourChangementAmbiguite(jeton, g);
    if (arbre != noArbreCourant)
        ChangeNoArbreCourant(arbre);
    // Returning to the default tree's spelling is recorded as -1, the same value
    // DonneChoixAmbiguite gives for a token never touched, so it does not count as a choice.
    choixAmbiguite[jeton] = g == DonneNoGraphiePourNoArbre(jeton, noArbreInitial) ? -1 : g;
    // Needed even after ChangeNoArbreCourant has done it: when the tree stays the same, that call
    // is skipped although the recorded choice may have changed.
    InvaliderDonneesArbreCourant();
    return DonneNoAnalyse(noArbreCourant);
}

int ResAnalyseImpl::DonneChoixAmbiguite(int jeton) const
{
    if (!JetonAvecArbres(*this, jeton))
        return -1;
    auto const it = choixAmbiguite.find(jeton);
    return it == choixAmbiguite.end() ? -1 : it->second;
}

void ResAnalyseImpl::ChangeChoixGraphie(int jeton, int g)
{
    if (!JetonAvecArbres(*this, jeton))
        return;
    // Unlike ChangeChoixAmbiguite, this leaves the current tree alone: the choice holds for this
    // token, and the tree behind it is kept in the ambiguity record, where DonneNoGraphieCorrigee
    // and DonneArbreCourant find it. Passing -1 withdraws the choice in both places.
    choixGraphie[jeton] = g;
    if (InfoAmbig *ambig = DonneInfoAmbig(jeton))
        ambig->noArbreChoisi = g == -1 ? -1 : DonneNoArbrePourItem(jeton, g);
    InvaliderDonneesArbreCourant();
}

int ResAnalyseImpl::DonneChoixGraphie(int jeton) const
{
    // The walks ask every unit: with no choice made, no token has one.
    if (choixGraphie.empty() || !JetonAvecArbres(*this, jeton))
        return -1;
    auto const it = choixGraphie.find(jeton);
    return it == choixGraphie.end() ? -1 : it->second;
}

int ResAnalyseImpl::DonneArbreCourant(int jeton, bool &choisi) const
{
    // Set before any return so that the caller never reads a stale value.
    choisi = false;
    if (!JetonAvecArbres(*this, jeton))
        return 0;
    // A choice made at the token takes precedence over the tree in place for the sentence. If the
    // token has no ambiguity record, the choice is still reported but the tree is the current one.
    if (DonneChoixGraphie(jeton) != -1) {
        choisi = true;
        if (InfoAmbig const *ambig = DonneInfoAmbig(jeton))
            return ambig->noArbreChoisi;
    }
    return noArbreCourant;
}

bool ResAnalyseImpl::EstAmbigu(int jeton, int g) const
{
    if (!JetonAvecArbres(*this, jeton))
        return false;
    // The full list of domains is used, not the one limited to valid trees, so a token can be
    // ambiguous here although the current mode offers a single spelling for it.
    InfoAmbig const *ambig = DonneInfoAmbig(jeton);
    if (ambig != nullptr && ambig->domaines != nullptr && ambig->domaines->DonneNbreDElements() > 1)
        return true;
    // A word that the trees of the spelling analyse with different natures or
    // functions is ambiguous even when they all write it alike: each word, by
    // its token span, collects the distinct (function, word) pairs given to it.
    std::map<std::pair<int, int>, std::vector<std::pair<void const *, InfoMotImpl const *>>> natFn;
    for (int arbre : DonneNoArbresPourNoGraphie(jeton, g)) {
        if (!VerifieNoA(arbre))
            continue;
        Affiche const *affiche = DonneAffiche(jeton, arbre);
        if (affiche == nullptr)
            continue;
        // Adds a pair only if it is new for that span. Two words match when they are the same
        // object or when EstEgal finds them equal, so separate trees holding equal copies do not
        // create a false ambiguity.
        auto ajoute = [&natFn](std::pair<int, int> empan, void const *fonction, InfoMotImpl const *mot) {
            auto &vus = natFn[empan];
            bool const connu = std::ranges::any_of(vus, [&](auto const &v) {
                return v.first == fonction &&
                       (v.second == mot || (v.second != nullptr && mot != nullptr && v.second->EstEgal(*mot)));
            });
            if (!connu)
                vus.emplace_back(fonction, mot);
        };
        // A single word is compared along with its function. Words inside a larger unit are
        // entered with a null function, so they can differ only by their word information.
        if (affiche->EstUnMot()) {
            int debut = jeton;
            int fin = jeton;
            TrouveEtendueJetonsPourArbre(jeton, arbre, debut, fin);
            ajoute({debut, fin}, affiche->fonction, affiche->DonneInfoMotUnique());
        } else {
            MotAffiche const *mots = affiche->DonneMotsAffiche();
            for (int i = 0; i < affiche->NbMots(); ++i)
                ajoute({mots[i].jeton, mots[i].jetonFin}, nullptr, mots[i].infoMot);
        }
    }
    // One span with two distinct pairs is enough. If two trees give the same word at a token but
    // different functions, its entry holds two pairs and the answer is true.
    return std::ranges::any_of(natFn, [](auto const &entree) { return entree.second.size() > 1; });
}

bool ResAnalyseImpl::EstAmbigAvecOrig(int jeton, int &niveau) const
{
    if (!JetonAvecArbres(*this, jeton))
        return false;
    // The same kind of disagreement that AssigneNoDArbre looks for, but over all trees, valid or
    // not. The level is written only when the answer is true; otherwise the caller's value stays.
    bool avecChangement = false;
    bool sansChangement = false;
    for (int arbre = 0; arbre < nbAnalyses; ++arbre) {
        (ChangementLing(DonneAffiche(jeton, arbre)) ? avecChangement : sansChangement) = true;
        if (avecChangement && sansChangement) {
            niveau = 0;
            return true;
        }
    }
    return false;
}

// ---- Display units ----

int ResAnalyseImpl::DonneDebutAffiche(int jeton, int arbre, int limite) const
{
    // A unit covering several tokens is the same object at each of them, so its extent is found by
    // comparing pointers. The limit is inclusive, and the test against jetonDebut keeps the lookup
    // inside the table of units.
    Affiche const *affiche = DonneAffiche(jeton, arbre);
    while (jeton - 1 >= limite && jeton - 1 >= jetonDebut && DonneAffiche(jeton - 1, arbre) == affiche)
        --jeton;
    return jeton;
}

int ResAnalyseImpl::DonneFinAffiche(int jeton, int arbre, int limite) const
{
    // Here the limit is exclusive but the result is the last token itself. In an interval [3, 9)
    // where 5, 6 and 7 share a unit, starting from 6 gives 7, and DonneDebutAffiche gives 5.
    Affiche const *affiche = DonneAffiche(jeton, arbre);
    while (jeton + 1 < limite && jeton + 1 < jetonFin && DonneAffiche(jeton + 1, arbre) == affiche)
        ++jeton;
    return jeton;
}

bool ResAnalyseImpl::EstPremierJetonPourArbre(int jeton, int arbre) const
{
    int a = 0;
    int b = 0;
    // The first token of an interval starts a unit by definition, and answering at once avoids
    // looking at the token before it, which lies outside the interval. A token or tree that cannot
    // be looked up also counts as a start.
    if (!IntervalleDuJeton(*this, jeton, arbre, a, b) || jeton == a)
        return true;
    return DonneAffiche(jeton - 1, arbre) != DonneAffiche(jeton, arbre);
}

bool ResAnalyseImpl::EstPremierJeton(int jeton) const
{
    return EstPremierJetonPourArbre(jeton, noArbreCourant);
}

void ResAnalyseImpl::TrouveEtendueJetonsPourArbre(int jeton, int arbre, int &debut, int &fin) const
{
    // Both ends are set first, so an unowned token or unknown tree still yields a usable extent of
    // one token. Both are inclusive.
    debut = fin = jeton;
    int a = 0;
    int b = 0;
    if (!IntervalleDuJeton(*this, jeton, arbre, a, b))
        return;
    debut = DonneDebutAffiche(jeton, arbre, a);
    fin = DonneFinAffiche(jeton, arbre, b);
}

void ResAnalyseImpl::TrouveEtendueJetons(int jeton, int &debut, int &fin) const
{
    TrouveEtendueJetonsPourArbre(jeton, noArbreCourant, debut, fin);
}

void ResAnalyseImpl::TrouveEtendueJetonMot(int jeton, int &debut, int &fin) const
{
    if (Affiche const *affiche = UniteMultiMotsCourante(*this, jeton)) {
        // In a unit of several words, the extent is that of the word holding the token and not of
        // the whole unit.
        MotAffiche const &mot = affiche->DonneMotsAffiche()[TrouveMotDansAffiche(affiche, jeton)];
        debut = mot.jeton;
        // Words store an exclusive end while extents are inclusive: a word on tokens 6 and 7 has
        // jetonFin 8 and gives 7.
        fin = mot.jetonFin - 1;
        return;
    }
    TrouveEtendueJetonsPourArbre(jeton, noArbreCourant, debut, fin);
}

void ResAnalyseImpl::TrouveEtendueJetonMot(int jeton, int noMot, int &debut, int &fin) const
{
    // A word number outside the unit gives the unit's extent.
    Affiche const *affiche = UniteMultiMotsCourante(*this, jeton);
    if (affiche != nullptr && affiche->VerifieIndexMot(noMot)) {
        MotAffiche const &mot = affiche->DonneMotsAffiche()[noMot];
        debut = mot.jeton;
        fin = mot.jetonFin - 1;
        return;
    }
    TrouveEtendueJetonsPourArbre(jeton, noArbreCourant, debut, fin);
}

int ResAnalyseImpl::DonneNbMotsPourArbre(int jeton, int arbre) const
{
    if (!JetonAvecArbres(*this, jeton) || !VerifieNoA(arbre))
        return 0;
    Affiche const *affiche = DonneAffiche(jeton, arbre);
    return affiche != nullptr ? affiche->NbMots() : 0;
}

int ResAnalyseImpl::DonneNbMots(int jeton) const
{
    return DonneNbMotsPourArbre(jeton, noArbreCourant);
}

int ResAnalyseImpl::DonneNbMotsPourItem(int jeton, int g) const
{
    // The count depends on the spelling, since one may split the text into more words than
    // another.
    return DonneNbMotsPourArbre(jeton, DonneNoArbrePourItem(jeton, g));
}

int ResAnalyseImpl::DonneNbMotsArbreCourant() const
{
    // Kept until InvaliderDonneesArbreCourant. The sum runs over the first tokens of the units, so
    // a unit covering three tokens contributes its words once and not three times.
    if (!nbMotsArbreCourant) {
        int nb = 0;
        if (nbAnalyses > 0)
            for (int jeton : DonneAffichesArbreCourant())
                nb += DonneNbMots(jeton);
        nbMotsArbreCourant = nb;
    }
    return *nbMotsArbreCourant;
}

std::vector<int> ResAnalyseImpl::DonneAffiches(int arbre) const
{
    std::vector<int> premiers;
    if (jetonsSegment == nullptr)
        return premiers;
    // Two neighbouring tokens with different units mark a boundary. Tokens 3 to 6 with units A, A,
    // B, C give 3, 5 and 6. A new interval always opens a unit, and testing that first avoids
    // comparing with a token outside it.
    if (nbAnalyses > 0 && VerifieNoA(arbre)) {
        for (auto it = jetonsSegment->beginIntervalles(); it != jetonsSegment->endIntervalles(); ++it) {
            int const premier = boost::icl::first(*it);
            int const dernier = boost::icl::last(*it);
            for (int j = premier; j <= dernier; ++j)
                if (j == premier || DonneAffiche(j, arbre) != DonneAffiche(j - 1, arbre))
                    premiers.push_back(j);
        }
        return premiers;
    }
    // With no tree there are no units to compare, so the included intervals supply the positions.
    // The end of an interval is added only if it differs from its start and lies within the
    // segment.
    for (auto const &intervalle : DonneIntervallesInclus()) {
        int const premier = boost::icl::first(intervalle);
        int const dernier = boost::icl::last(intervalle);
        premiers.push_back(premier);
        if (dernier != premier && dernier >= jetonDebut && dernier < jetonFin)
            premiers.push_back(dernier);
    }
    return premiers;
}

std::vector<int> const &ResAnalyseImpl::DonneAffichesArbreCourant() const
{
    // The reference points into the cache and is no longer valid once the current tree or a choice
    // changes; a walk that may change either needs a copy.
    if (!affichesArbreCourant)
        affichesArbreCourant = DonneAffiches(noArbreCourant);
    return *affichesArbreCourant;
}

bool ResAnalyseImpl::DonneAfficheSuivante(int arbre, int &jeton) const
{
    // Without trees each token is a step of its own. The position moves even when the answer is
    // false, so it must not be used after a failure; the same goes for the walk through a tree
    // below.
    if (nbAnalyses == 0) {
        ++jeton;
        return jeton >= jetonDebut && jeton < jetonFin;
    }
    // One position before the first token is accepted so that a walk can start there and reach the
    // first unit.
    if (jeton < jetonDebut - 1 || jeton >= jetonFin || !VerifieNoA(arbre))
        return false;
    ++jeton;
    int a = 0;
    int b = 0;
    if (jetonsSegment == nullptr || !jetonsSegment->DonneIntervalleDeJetonsALaPos(jeton, a, b) || jeton >= b)
        return false;
    // Starting inside a unit, the remaining tokens of that unit are passed over. With A on 3 and 4
    // and B on 5, a start at 3 passes 4, which has the same unit, and stops at 5. The search does
    // not go beyond the interval reached by the first step.
    for (; jeton < b; ++jeton)
        if (jeton == a || DonneAffiche(jeton, arbre) != DonneAffiche(jeton - 1, arbre))
            return true;
    return false;
}

bool ResAnalyseImpl::DonneAffichePrecedente(int arbre, int &jeton) const
{
    if (nbAnalyses == 0) {
        --jeton;
        return jeton >= jetonDebut && jeton < jetonFin;
    }
    // Mirrors the forward walk: jetonFin, one past the last token, is accepted as a starting point
    // for walking back from the end.
    if (jeton < jetonDebut || jeton > jetonFin || !VerifieNoA(arbre))
        return false;
    --jeton;
    int a = 0;
    int b = 0;
    if (jetonsSegment == nullptr || !jetonsSegment->DonneIntervalleDeJetonsALaPos(jeton, a, b) || jeton < a)
        return false;
    // Back over the unit the step landed in when it goes on past the
    // starting point, then to the first token of the unit reached.
    while (jeton + 1 < b && DonneAffiche(jeton, arbre) == DonneAffiche(jeton + 1, arbre)) {
        // The starting unit is the first of its interval, so there is no earlier one to reach
        // there.
        if (--jeton < a)
            return false;
    }
    // The loop stops on the last token of the previous unit and this moves to its first. With A on
    // 3 and 4 and B on 5 to 7, a start at 7 goes back through 6 and 5 to 4, then to 3.
    jeton = DonneDebutAffiche(jeton, arbre, a);
    return true;
}

bool ResAnalyseImpl::DonneAfficheSuivante(int &jeton) const
{
    return DonneAfficheSuivante(noArbreCourant, jeton);
}

bool ResAnalyseImpl::DonneAffichePrecedente(int &jeton) const
{
    return DonneAffichePrecedente(noArbreCourant, jeton);
}

bool ResAnalyseImpl::DonnePosMotInterne(int jeton, int g, int noMot, int &jetonMot, int &lgOrig,
                                        int &lgCorrigee) const
{
    if (!JetonAvecArbres(*this, jeton))
        return false;
    int const arbre = DonneNoArbrePourItem(jeton, g);
    if (!VerifieNoA(arbre))
        return false;
    Affiche const *affiche = DonneAffiche(jeton, arbre);
    // Positions inside a unit make sense only if it has at least two words. The outputs are
    // written after all the tests, so a false answer leaves them as they were.
    if (affiche == nullptr || affiche->NbMots() < 2 || !affiche->VerifieIndexMot(noMot))
        return false;
    MotAffiche const &mot = affiche->DonneMotsAffiche()[noMot];
    jetonMot = mot.jeton;
    lgOrig = mot.lgOrig;
    lgCorrigee = mot.lgCorrigee;
    return true;
}

InfoMot *ResAnalyseImpl::DonneInfoMotPourArbre(int jeton, int arbre, int noMot, int *premier,
                                                   int *dernier) const
{
    int a = 0;
    int b = 0;
    if (nbAnalyses == 0 || !IntervalleDuJeton(*this, jeton, arbre, a, b))
        return nullptr;
    Affiche const *affiche = DonneAffiche(jeton, arbre);
    if (affiche == nullptr)
        return nullptr;
    // A unit without a function of its own is read through its list of words; one with a function
    // is a single word, and noMot is then ignored.
    if (affiche->fonction == nullptr) {
        MotAffiche const *mots = affiche->DonneMotsAffiche();
        int const nb = affiche->NbMots();
        // The value -1 asks for the word that starts exactly at the token. If none starts there,
        // the search ends at nb and the result is null; unlike TrouveMotDansAffiche, it does not
        // fall back on the word covering the token.
        if (noMot == -1) {
            noMot = 0;
            while (noMot < nb && mots[noMot].jeton != jeton)
                ++noMot;
        }
        if (noMot < 0 || noMot >= nb)
            return nullptr;
        // The bounds are optional and inclusive. They are not written when the result is null.
        if (premier != nullptr)
            *premier = mots[noMot].jeton;
        if (dernier != nullptr)
            *dernier = mots[noMot].jetonFin - 1;
        return mots[noMot].infoMot;
    }
    // For a single word, the extent is that of the unit, held within the token's interval.
    if (premier != nullptr)
        *premier = DonneDebutAffiche(jeton, arbre, a);
    if (dernier != nullptr)
        *dernier = DonneFinAffiche(jeton, arbre, b);
    return affiche->DonneInfoMotUnique();
}

InfoMot *ResAnalyseImpl::DonneInfoMot(int jeton, int noMot, int *premier, int *dernier) const
{
    return DonneInfoMotPourArbre(jeton, noArbreCourant, noMot, premier, dernier);
}

InfoMot *ResAnalyseImpl::DonneInfoMotPourItem(int jeton, int g, int noMot, int *premier, int *dernier) const
{
    return DonneInfoMotPourArbre(jeton, DonneNoArbrePourItem(jeton, g), noMot, premier, dernier);
}

InfoMotImpl *ResAnalyseImpl::DonneInfoMotSegmentParent() const
{
    // The mother may be absent, or present without a result or without trees; each case gives
    // null, which ParentLaisseDansDialogue takes as no objection.
    JetonsSegment const *mere = jetonsSegment != nullptr ? jetonsSegment->DonneMere() : nullptr;
    ResAnalyseImpl const *parent = mere != nullptr ? mere->DonneResAnalyse() : nullptr;
    if (parent == nullptr || parent->nbAnalyses == 0)
        return nullptr;
    // The segment stands in its mother at its first token.
    return static_cast<InfoMotImpl *>(
        parent->DonneInfoMotPourArbre(jetonDebut, parent->noArbreCourant, 0, nullptr, nullptr));
}

// ---- Texts ----

nbk::ChaineN ResAnalyseImpl::DonneGraphieOrigDeA(int debut, int fin, bool depuisFinPrecedent,
                                                 bool avecBlancsApres) const
{
    return phraseAnalysee->DonneGraphieOrigDeA(debut, fin, depuisFinPrecedent, avecBlancsApres);
}

nbk::ChaineN ResAnalyseImpl::DonneGraphieOrigPourArbre(int jeton, int arbre, bool depuisFinPrecedent,
                                                       bool avecBlancsApres) const
{
    // The extent depends on the tree, as another tree may group the same tokens differently; the
    // original text returned therefore varies with the tree too.
    int debut = jeton;
    int fin = jeton;
    TrouveEtendueJetonsPourArbre(jeton, arbre, debut, fin);
    return phraseAnalysee->DonneGraphieOrigDeA(debut, fin, depuisFinPrecedent, avecBlancsApres);
}

nbk::ChaineN ResAnalyseImpl::DonneGraphieOrig(int jeton, bool depuisFinPrecedent, bool avecBlancsApres) const
{
    return DonneGraphieOrigPourArbre(jeton, noArbreCourant, depuisFinPrecedent, avecBlancsApres);
}

nbk::ChaineN ResAnalyseImpl::DonneGraphieAnalyse(int jeton, int arbre) const
{
    Affiche const *affiche = DonneAffiche(jeton, arbre);
    // A unit with a change is shown as corrected. Otherwise the tree keeps the text, and the
    // original is taken over the whole unit, not just this token.
    if (CorrectionImpl const *changement = affiche != nullptr ? affiche->Changement() : nullptr)
        return changement->DonneGraphie();
    return DonneGraphieOrigPourArbre(jeton, arbre, false, false);
}

// ---- Word walks ----

correcteur::incremental::IterateurInfoMotsTexte
ResAnalyseImpl::DonneSuivant(correcteur::incremental::IterateurInfoMotsTexte const &it) const
{
    using correcteur::incremental::IterateurInfoMotsTexte;
    int const t = it.DonneNoJeton();
    correcteur::incremental::IterateurPhrases phrases = it.DonneIterateurPhrases();
    int jeton = t;
    if (nbAnalyses == 0) {
        if (t + 1 >= jetonDebut && t + 1 < jetonFin)
            return IterateurInfoMotsTexte(phrases, t + 1);
    } else {
        // The remaining words of the unit come first. With words at 4 and 6 and the next unit at
        // 8, the walk goes 4, 6, 8: the step from 6 finds no later word and moves on to the next
        // unit.
        if (Affiche const *affiche = UniteMultiMotsCourante(*this, t)) {
            MotAffiche const *mots = affiche->DonneMotsAffiche();
            for (int i = 0; i < affiche->NbMots(); ++i)
                if (mots[i].jeton > t)
                    return IterateurInfoMotsTexte(phrases, mots[i].jeton);
        }
        if (DonneAfficheSuivante(noArbreCourant, jeton))
            return IterateurInfoMotsTexte(phrases, jeton);
    }
    // This sentence has no further word, so the walk goes on with the first word of the next one.
    ++phrases;
    return phrases.PremierInfoMot();
}

correcteur::incremental::IterateurInfoMotsTexte
ResAnalyseImpl::DonnePrecedent(correcteur::incremental::IterateurInfoMotsTexte const &it) const
{
    using correcteur::incremental::IterateurInfoMotsTexte;
    int const t = it.DonneNoJeton();
    correcteur::incremental::IterateurPhrases phrases = it.DonneIterateurPhrases();
    if (nbAnalyses == 0) {
        if (t - 1 >= jetonDebut && t - 1 < jetonFin)
            return IterateurInfoMotsTexte(phrases, t - 1);
    } else {
        int debut = t;
        int fin = t;
        TrouveEtendueJetonsPourArbre(t, noArbreCourant, debut, fin);
        // Not being on the unit's first token means that the previous word is in the same unit.
        // With words at 4 and 6, going back from 6 looks at token 5, which belongs to the word at
        // 4. In a single-word unit the step leads to its first token.
        if (debut != t) {
            int const precedent = t - 1;
            if (Affiche const *affiche = UniteMultiMotsCourante(*this, precedent))
                return IterateurInfoMotsTexte(phrases,
                                              affiche->DonneMotsAffiche()[TrouveMotDansAffiche(affiche, precedent)].jeton);
            return IterateurInfoMotsTexte(phrases, debut);
        }
        int jeton = t;
        if (DonneAffichePrecedente(noArbreCourant, jeton)) {
            // A unit entered from behind is entered by its last word, so that walking back visits
            // the words in the reverse of the order DonneSuivant gives.
            if (Affiche const *affiche = UniteMultiMotsCourante(*this, jeton))
                return IterateurInfoMotsTexte(phrases, affiche->DonneMotsAffiche()[affiche->NbMots() - 1].jeton);
            return IterateurInfoMotsTexte(phrases, jeton);
        }
    }
    // Before the first word of the text there is nowhere to go.
    correcteur::incremental::ConteneurTexte const *conteneur = phrases.DonneConteneurTexte();
    // Returning the iterator unchanged is how a caller can tell that it has reached the beginning.
    if (conteneur == nullptr || phrases.DonnePosition() == conteneur->DonneTablePhrases().begin())
        return it;
    --phrases;
    return phrases.DernierInfoMot();
}

// ---- Character intervals ----

correcteur::analyse::Intervalle<char>
ResAnalyseImpl::DonneIntervalleCaracteres(correcteur::analyse::Intervalle<int> const &jetons) const
{
    // The interval's end is exclusive and the helper wants the last token: [4, 7) becomes 4 and 6.
    return IntervalleCaracteresDeA(*this, jetons.borneDebut, jetons.borneFin - 1);
}

correcteur::analyse::Intervalle<char> ResAnalyseImpl::DonneIntervalleCaracteres(EmpanLangue const &empan) const
{
    return IntervalleCaracteresDeA(*this, empan.debut, empan.fin - 1);
}

correcteur::analyse::Intervalle<char> ResAnalyseImpl::DonneIntervalleCaracteres(int jeton, int arbre) const
{
    // The characters cover the whole unit holding the token in that tree, not just the token.
    int debut = jeton;
    int fin = jeton;
    TrouveEtendueJetonsPourArbre(jeton, arbre, debut, fin);
    return IntervalleCaracteresDeA(*this, debut, fin);
}

correcteur::analyse::Intervalle<char> ResAnalyseImpl::DonneIntervalleCaracteres(int jeton) const
{
    return DonneIntervalleCaracteres(jeton, noArbreCourant);
}

correcteur::analyse::Intervalle<char>
ResAnalyseImpl::DonneIntervalleCaracteres(correcteur::incremental::IterateurAffichesTexte const &it) const
{
    return DonneIntervalleCaracteres(it.DonneNoJeton());
}

correcteur::analyse::Intervalle<char> ResAnalyseImpl::DonneIntervalleCaracteres(DetectPrisme const *detection) const
{
    return IntervalleCaracteresDeA(*this, detection->DonneDebut(), detection->DonneFin() - 1);
}

correcteur::analyse::Intervalle<char>
ResAnalyseImpl::DonneIntervalleCaracteres(correcteur::incremental::IterateurInfoMotsTexte const &it) const
{
    int debut = it.DonneNoJeton();
    int fin = debut;
    // The token is passed by value, so using the same variable as input and as first output does
    // no harm. For a unit of several words the interval is that of the word alone.
    TrouveEtendueJetonMot(debut, debut, fin);
    return IntervalleCaracteresDeA(*this, debut, fin);
}

// ---- Dialogue ----

bool ResAnalyseImpl::EstDansDialoguePourArbre(int jeton, int arbre) const
{
    if (nbAnalyses == 0)
        return false;
    // Word 0 is requested, so in a unit of several words the first one decides for the whole unit.
    // The mother's word can then still overrule a positive answer.
    auto const *mot = static_cast<InfoMotImpl const *>(DonneInfoMotPourArbre(jeton, arbre, 0, nullptr, nullptr));
    return mot != nullptr && mot->EstEnDialogue() && ParentLaisseDansDialogue(*this);
}

bool ResAnalyseImpl::EstDansDialogue(int jeton) const
{
    return EstDansDialoguePourArbre(jeton, noArbreCourant);
}

bool ResAnalyseImpl::ContientDialogue() const
{
    // The flag is stored for each tree, which spares a walk over the words; the answer may
    // therefore change with the current tree.
    if (nbAnalyses == 0 || !VerifieNoA(noArbreCourant) || !infosArbres[noArbreCourant].contientDialogue)
        return false;
    return ParentLaisseDansDialogue(*this);
}

// ---- Errors of a tree ----

bool ResAnalyseImpl::AAuMoinsUneErreur(int jeton, int arbre, int masque) const
{
    if (!JetonAvecArbres(*this, jeton) || !VerifieNoA(arbre))
        return false;
    Affiche const *affiche = DonneAffiche(jeton, arbre);
    // A token without a unit gives an empty walk and the answer false. One shared bit is enough:
    // an error of mask 2 matches a requested mask of 6, while a requested mask of 0 matches
    // nothing.
    IterListe it(affiche != nullptr ? affiche->Erreurs() : nullptr);
    void *erreur = nullptr;
    while (it.Suivant(&erreur))
        if ((static_cast<ErrInfoImpl const *>(erreur)->DonneMasqueCategories() & masque) != 0)
            return true;
    return false;
}

bool ResAnalyseImpl::ACorrectionsLingPourNoGraphie(int arbre, int jeton, int g) const
{
    if (!JetonAvecArbres(*this, jeton))
        return false;
    nbk::ListeC<ErrInfo *> erreurs;
    ExtraisLesErreursFusionnees(arbre, jeton, g, erreurs, correcteur::analyse::kInclureMotsIgnores, 1);
    for (ErrInfo const *erreur : erreurs)
        if (erreur->DonneCorrection() != nullptr)
            return true;
    // A unit can carry a change that no error in the list reports as a correction, so the unit of
    // the tree that stands for this spelling is checked as well.
    int const arbreItem = DonneNoArbrePourItem(jeton, g);
    Affiche const *affiche = VerifieNoA(arbreItem) ? DonneAffiche(jeton, arbreItem) : nullptr;
    return affiche != nullptr && affiche->Changement() != nullptr;
}

bool ResAnalyseImpl::AErreursLingPourNoGraphie(int arbre, int jeton, int g) const
{
    if (!JetonAvecArbres(*this, jeton))
        return false;
    nbk::ListeC<ErrInfo *> erreurs;
    ExtraisLesErreursFusionnees(arbre, jeton, g, erreurs, correcteur::analyse::kInclureMotsIgnores, 1);
    // An error may have several types for this tree and token; a single one of value 0 is enough,
    // whatever the others are.
    for (ErrInfo *erreur : erreurs)
        for (correcteur::analyse::TypeErreur type : DonneTypesErreur(static_cast<ErrInfoImpl *>(erreur), arbre, jeton))
            if (type == correcteur::analyse::TypeErreur{0})
                return true;
    return false;
}
