// Corrections and replacement proposals of a segment result: which corrections
// apply at a token, the spelling a display unit takes with them made or
// undone, that change as the smallest replacement of the sentence's displayed
// text and of the word processor's text (ModifCorr), the replacement an
// error's suggestion proposes, a word's spelling under another variant, the
// made marks of the corrections and the context of a correction.

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>
#include <set>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/constants/BalisageExplications.h"
#include "libparlance/results/CorrectionImpl.h"
#include "libparlance/results/ControleurResAnalyse.h"
#include "libparlance/results/ErrInfoImpl.h"
#include "libparlance/lexical/InfoMotImpl.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/engine/IterListe.h"
#include "libparlance/engine/Liste.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/types/JetonsPhrase.h"
#include "libparlance/types/PhraseAnalysee.h"
#include "libparlance/text/CasseChaines.h"
#include "libparlance/text/ElisionMots.h"
#include "libparlance/text/TestsCaracteres.h"
#include "libparlance/types/Correction.h"
#include "libparlance/types/IdMot.h"

namespace {

using Corrections = std::set<CorrectionImpl *>;
using correcteur::analyse::kInclureMotsIgnores;

// The masks are bits that can be combined and are tested with &. The language bit also decides
// whether a display unit's own change is read, beyond the errors it stands for.
constexpr int kMasqueLing = 0x01;
constexpr int kMasqueTypo = 0x02;

// The errors of the engine are its own records.
CorrectionImpl *CorrectionDe(ErrInfo const *erreur)
{
    // The cast is unchecked, so an ErrInfo passed here must be an ErrInfoImpl. A null error gives
    // a null correction, which callers skip.
    return erreur != nullptr ? static_cast<ErrInfoImpl const *>(erreur)->DonneCorrectionImpl() : nullptr;
}

// The corrections of a display unit (none without one) already made: its
// change's and its errors'.
void CorrigeesDeUnite(Affiche const *unite, Corrections &sortie)
{
    if (unite == nullptr)
        return;
    // The change and an error of the unit may hold the same correction; the set keeps it once, so
    // it is applied and marked a single time.
    if (CorrectionImpl *c = unite->Changement(); c != nullptr && c->EstCorrigee())
        sortie.insert(c);
    IterListe it(unite->Erreurs());
    void *item = nullptr;
    while (it.Suivant(&item))
        if (CorrectionImpl *c = static_cast<ErrInfoImpl *>(item)->DonneCorrectionImpl(); c != nullptr && c->EstCorrigee())
            sortie.insert(c);
}

// The corrections to make at a display unit (none without one): its change
// under the language mask, then the given errors'.
void ATraiterDeUnite(Affiche const *unite, int masque, std::vector<ErrInfo *> const &erreurs, Corrections &sortie)
{
    // The mask filters only the unit's change. The errors are taken as given, so the caller must
    // have chosen them under the same mask.
    if ((masque & kMasqueLing) != 0 && unite != nullptr && unite->Changement() != nullptr)
        sortie.insert(unite->Changement());
    for (ErrInfo const *e : erreurs)
        if (CorrectionImpl *c = CorrectionDe(e))
            sortie.insert(c);
}

bool UneCorrige(Corrections const &corrections, bool (CorrectionImpl::*test)() const)
{
    // An empty set answers false, so a unit with nothing to make never asks for its blanks to be
    // rewritten.
    return std::any_of(corrections.begin(), corrections.end(), [test](CorrectionImpl const *c) { return (c->*test)(); });
}

// A part of a text, cut to the text's bounds.
nbk::ChaineN Extrait(nbk::ChaineN const &texte, int debut, int longueur)
{
    int const lg = static_cast<int>(texte.Longueur());
    // The start is bounded first because the room left for the length depends on it: in a text of
    // 10 characters, start 8 and length 5 give 8 and 2. A negative start becomes 0 without
    // shortening the length, and a negative length gives an empty part.
    debut = std::clamp(debut, 0, lg);
    longueur = std::clamp(longueur, 0, lg - debut);
    return texte.SousChaine(static_cast<std::size_t>(debut), static_cast<std::size_t>(longueur));
}

// The tokens a proposal replaces: the detection's, or the token's display
// unit in the current tree.
std::pair<int, int> EtendueProposition(ResAnalyseImpl const &r, int jeton, DetectPrisme const *detection)
{
    // The detection's end is exclusive while the pair returned is inclusive: a detection from 3 to
    // 5 gives tokens 3 and 4.
    if (detection != nullptr)
        return {detection->DonneDebut(), detection->DonneFin() - 1};
    int debut = jeton;
    int fin = jeton;
    r.TrouveEtendueJetons(jeton, debut, fin);
    return {debut, fin};
}

} // namespace

// ---- Corrections at a token ----

Correction *ResAnalyseImpl::DonneCorrection(int jeton) const
{
    // Item -1 selects the current tree instead of looking one up.
    return DonneCorrectionPourItem(jeton, -1);
}

Correction *ResAnalyseImpl::DonneCorrectionPourItem(int jeton, int item) const
{
    if (nbAnalyses == 0 || !PosDansSegment(jeton))
        return nullptr;
    // The tree number is checked before the display unit is read, since an item may lead to no
    // valid tree. The result is null as well when the unit has no change.
    int const arbre = item == -1 ? noArbreCourant : DonneNoArbrePourItem(jeton, item);
    if (!VerifieNoA(arbre))
        return nullptr;
    Affiche const *unite = DonneAffiche(jeton, arbre);
    return unite != nullptr ? unite->Changement() : nullptr;
}

// Adds to the set without clearing it, so a caller can gather several units. An invalid tree or
// token adds nothing.
void ResAnalyseImpl::DonneCorrectionsCorrigees(int jeton, int arbre, std::set<CorrectionImpl *> &sortie) const
{
    if (!VerifieNoA(arbre) || !PosDansSegment(jeton))
        return;
    CorrigeesDeUnite(DonneAffiche(jeton, arbre), sortie);
}

void ResAnalyseImpl::DonneCorrectionsATraiter(int jeton, int arbre, int masque, std::vector<ErrInfo *> const &erreurs,
                                              std::set<CorrectionImpl *> &sortie) const
{
    // An invalid tree or token drops only the unit's change. The corrections of the given errors
    // are still added, because they don't depend on the display unit.
    bool const avecUnite = (masque & kMasqueLing) != 0 && VerifieNoA(arbre) && PosDansSegment(jeton);
    ATraiterDeUnite(avecUnite ? DonneAffiche(jeton, arbre) : nullptr, masque, erreurs, sortie);
}

// ---- Proposed spellings ----

int ResAnalyseImpl::DernierJetonAvecVides(int jeton) const
{
    int dernier = jeton;
    // Walks over the extra tokens that follow and have no length in the analysed text. If 5 and 6
    // are such tokens and 7 is an ordinary one, token 4 gives 6. Without a sentence the token
    // itself is returned.
    while (phraseAnalysee != nullptr && dernier + 1 < phraseAnalysee->NbJetons() &&
           jetonsPhrase->EstJetonExtra(dernier + 1) && jetonsPhrase->LgJetonDansTexteOrigAnalyse(dernier + 1) == 0)
        ++dernier;
    return dernier;
}

// Returns false for an invalid tree or token and then leaves both the unit and the two space flags
// as they were, which is why callers set the flags to false first. The two flags describe the
// corrections to make; those in the unit describe the corrections really applied to its text.
bool ResAnalyseImpl::AppliqueCorrectionsUnite(int jeton, int arbre, int masque, std::vector<ErrInfo *> const &erreurs,
                                              bool sansCorrectionsATraiter, UniteCorrigee &unite,
                                              bool &corrigeEspacesPrec, bool &corrigeEspacesSuiv,
                                              bool textesTapes) const
{
    if (!VerifieNoA(arbre) || !PosDansSegment(jeton))
        return false;
    int c = jeton;
    int d = jeton;
    TrouveEtendueJetonsPourArbre(jeton, arbre, c, d);
    unite.premier = c;
    unite.dernier = d;

    // The tree and the token were checked above: the unit is read once for
    // both sets.
    Affiche const *affiche = DonneAffiche(jeton, arbre);
    // Corrections already made must be kept apart from those to make: the proposed spelling starts
    // from the typed text, so the made ones have to be applied again each time.
    Corrections faites;
    Corrections aTraiter;
    CorrigeesDeUnite(affiche, faites);
    ATraiterDeUnite(affiche, masque, erreurs, aTraiter);
    Corrections appliquees;
    // Most units have no correction made nor to make: no set to merge, and no
    // correction in them moves the spaces.
    if (faites.empty() && aTraiter.empty()) {
        corrigeEspacesPrec = false;
        corrigeEspacesSuiv = false;
        unite.corrigeAvant = false;
        unite.corrigeApres = false;
    } else {
        // These flags come from the corrections to make even when they are being undone: taking
        // back a correction that moved blanks changes those blanks too, so the caller must replace
        // them as well.
        corrigeEspacesPrec = UneCorrige(aTraiter, &CorrectionImpl::CorrigeEspacesPrec);
        corrigeEspacesSuiv = UneCorrige(aTraiter, &CorrectionImpl::CorrigeEspacesSuiv);
        // With A and B made and B given, undoing applies A alone; making applies A and B. Both
        // algorithms need their inputs sorted the same way, which the two sets guarantee.
        if (sansCorrectionsATraiter)
            std::set_difference(faites.begin(), faites.end(), aTraiter.begin(), aTraiter.end(),
                                std::inserter(appliquees, appliquees.end()));
        else
            std::set_union(faites.begin(), faites.end(), aTraiter.begin(), aTraiter.end(),
                           std::inserter(appliquees, appliquees.end()));
        unite.corrigeAvant = UneCorrige(appliquees, &CorrectionImpl::CorrigeEspacesPrec);
        unite.corrigeApres = UneCorrige(appliquees, &CorrectionImpl::CorrigeEspacesSuiv);
    }
    // Most units have nothing to make: their texts are the typed ones, which
    // a caller reading the whole sentence takes from it without copies.
    if (appliquees.empty() && !textesTapes) {
        // Only the token range and the flags are filled on this path. A caller that did not ask
        // for the typed texts must test telleQueTapee before it reads the spelling or the blanks,
        // which are left empty.
        unite.telleQueTapee = true;
        return true;
    }
    // Blanks are stored with the token they follow, so those before the unit belong to token c - 1
    // and the first token has none. The last token d gives those after it.
    unite.graphie = T(phraseAnalysee->DonneGraphieOrigDeA(c, d, false, false));
    unite.avant = c > 0 ? T(jetonsPhrase->DonneBlancsOrig(c - 1)) : UniChaine();
    unite.apres = T(jetonsPhrase->DonneBlancsOrig(d));
    // The word and its two runs of blanks are passed together because a correction may change the
    // spaces beside the word as well as its spelling.
    CorrectionImpl::AppliqueCorrections(appliquees, unite.graphie, unite.avant, unite.apres);
    return true;
}

UniChaine ResAnalyseImpl::DonneGraphieProposeePourArbre(int jeton, int arbre, int masque,
                                                        std::vector<ErrInfo *> const &erreurs,
                                                        bool sansCorrectionsATraiter, bool blancsAvant,
                                                        bool blancsApres, bool blancsSelonCorrections,
                                                        bool &corrigeEspacesPrec, bool &corrigeEspacesSuiv) const
{
    UniteCorrigee u;
    // A failure gives an empty string, the same value as a spelling corrected to nothing; the two
    // cannot be told apart from the result alone.
    if (!AppliqueCorrectionsUnite(jeton, arbre, masque, erreurs, sansCorrectionsATraiter, u, corrigeEspacesPrec,
                                  corrigeEspacesSuiv))
        return UniChaine();
    UniChaine graphie = u.graphie;
    // With blancsSelonCorrections, the blanks join the spelling exactly when the matching output
    // flag is true. Callers rely on this to give DonneModifCorr a spelling and a zone that cover
    // the same text.
    if (blancsAvant || (blancsSelonCorrections && corrigeEspacesPrec))
        graphie = u.avant + graphie;
    if (blancsApres || (blancsSelonCorrections && corrigeEspacesSuiv))
        graphie = graphie + u.apres;
    return graphie;
}

// Gives the unit of the current tree with the corrections allowed by the mask made. When there is
// no analysis, or the token lies outside the segment, it falls back to the single token as typed;
// without a sentence the unit keeps its initial values.
ResAnalyseImpl::UniteCorrigee ResAnalyseImpl::DonneUniteCorrigee(int jeton, int masque, bool textesTapes) const
{
    UniteCorrigee u;
    if (phraseAnalysee == nullptr)
        return u;
    if (nbAnalyses > 0) {
        std::vector<ErrInfo *> erreurs;
        // Ignored words are included, so their corrections count here as they do in the other
        // methods that collect the errors themselves.
        DonneLesErreurs(jeton, noArbreCourant, erreurs, masque, false, kInclureMotsIgnores);
        bool avant = false;
        bool apres = false;
        if (AppliqueCorrectionsUnite(jeton, noArbreCourant, masque, erreurs, false, u, avant, apres, textesTapes))
            return u;
    }
    // No tree: the token as typed.
    u.premier = u.dernier = jeton;
    // As in AppliqueCorrectionsUnite, the texts are copied only on request; otherwise the flag
    // says that they are the typed ones.
    if (!textesTapes) {
        u.telleQueTapee = true;
        return u;
    }
    u.graphie = T(phraseAnalysee->DonneGraphieOrigDeA(jeton, jeton, false, false));
    u.avant = jeton > 0 ? T(jetonsPhrase->DonneBlancsOrig(jeton - 1)) : UniChaine();
    u.apres = T(jetonsPhrase->DonneBlancsOrig(jeton));
    return u;
}

bool ResAnalyseImpl::CorrigeLesMotsEntiers() const
{
    // Without controller, the setting's default: only what must change.
    return ctrlCorr != nullptr && DonneReglagesLing().CorrigeLesMotsEntiers();
}

UniChaine ResAnalyseImpl::DonneGraphieProposee(int jeton, int masque, std::vector<ErrInfo *> const &erreurs,
                                               bool sansCorrectionsATraiter, bool blancsAvant, bool blancsApres,
                                               bool blancsSelonCorrections, bool &corrigeEspacesPrec,
                                               bool &corrigeEspacesSuiv) const
{
    // Without an analysis the string is empty and the two space flags are not written, so their
    // values are those the caller gave.
    if (nbAnalyses == 0)
        return UniChaine();
    return DonneGraphieProposeePourArbre(jeton, noArbreCourant, masque, erreurs, sansCorrectionsATraiter, blancsAvant,
                                         blancsApres, blancsSelonCorrections, corrigeEspacesPrec, corrigeEspacesSuiv);
}

UniChaine ResAnalyseImpl::DonneGraphieProposeePourItem(int jeton, int item, int masque,
                                                       std::vector<ErrInfo *> const &erreurs,
                                                       bool sansCorrectionsATraiter, bool blancsAvant,
                                                       bool blancsApres, bool blancsSelonCorrections,
                                                       bool &corrigeEspacesPrec, bool &corrigeEspacesSuiv) const
{
    if (nbAnalyses == 0)
        return UniChaine();
    return DonneGraphieProposeePourArbre(jeton, DonneNoArbrePourItem(jeton, item), masque, erreurs,
                                         sansCorrectionsATraiter, blancsAvant, blancsApres, blancsSelonCorrections,
                                         corrigeEspacesPrec, corrigeEspacesSuiv);
}

// Collects the errors itself and, unlike the overloads that receive them, falls back to the typed
// spelling when there is no analysis. The blanks before are never included and those after only on
// request, even if a correction changes them.
UniChaine ResAnalyseImpl::DonneGraphieProposee(int jeton, int masque, bool blancsApres) const
{
    if (nbAnalyses == 0)
        return phraseAnalysee != nullptr ? T(phraseAnalysee->DonneGraphieOrigDeA(jeton, jeton, false, blancsApres))
                                         : UniChaine();
    std::vector<ErrInfo *> erreurs;
    DonneLesErreurs(jeton, noArbreCourant, erreurs, masque, false, kInclureMotsIgnores);
    bool avant = false;
    bool apres = false;
    return DonneGraphieProposeePourArbre(jeton, noArbreCourant, masque, erreurs, false, false, blancsApres, false,
                                         avant, apres);
}

// ---- Changes of the text ----

ModifCorr ResAnalyseImpl::DonneModifCorr(int jeton, int masque) const
{
    if (nbAnalyses == 0)
        return ModifCorr();
    std::vector<ErrInfo *> erreurs;
    DonneLesErreurs(jeton, noArbreCourant, erreurs, masque, false, kInclureMotsIgnores);
    // The errors decide: a unit that has a change but no error under this mask gives no
    // modification here.
    if (erreurs.empty())
        return ModifCorr();
    bool avant = false;
    bool apres = false;
    // Blanks are included according to the corrections, and the same two flags are passed on
    // below. Were they to differ, the blanks would be compared with the wrong zone and be doubled
    // or lost.
    UniChaine const graphie =
        DonneGraphieProposeePourArbre(jeton, noArbreCourant, masque, erreurs, false, false, false, true, avant, apres);
    int c = jeton;
    int d = jeton;
    TrouveEtendueJetonsPourArbre(jeton, noArbreCourant, c, d);
    // Empty extra tokens after the unit join the range only when its following blanks are
    // replaced, so that those blanks are covered up to the next real token.
    return DonneModifCorr(c, apres ? DernierJetonAvecVides(d) : d, graphie, avant, apres, false, false, false);
}

// Makes the given errors when corriger is true and undoes them otherwise. The spelling comes from
// the given tree, or from the current one when none is given.
ModifCorr ResAnalyseImpl::DonneModifCorr(int jeton, int masque, std::vector<ErrInfo *> const &erreurs, bool corriger,
                                         std::optional<int> arbre) const
{
    // Errors that involve no correction (an unknown word: the engine makes it
    // none) are made by their proposal, as the user accepts it.
    if (corriger && nbAnalyses > 0) {
        Corrections aTraiter;
        DonneCorrectionsATraiter(jeton, arbre.value_or(noArbreCourant), masque, erreurs, aTraiter);
        // An engaged proposal ends the method here. Without a usable suggestion the work goes on
        // with the spelling built from the corrections.
        if (aTraiter.empty())
            if (std::optional<ModifCorr> proposition = DonnePropositionRemplacement(jeton, erreurs, nullptr))
                return *std::move(proposition);
    }
    bool avant = false;
    bool apres = false;
    UniChaine graphie;
    if (arbre || nbAnalyses > 0)
        graphie = DonneGraphieProposeePourArbre(jeton, arbre.value_or(noArbreCourant), masque, erreurs, !corriger,
                                                false, false, true, avant, apres);
    int c = jeton;
    int d = jeton;
    if (nbAnalyses > 0)
        TrouveEtendueJetonsPourArbre(jeton, noArbreCourant, c, d);
    // Undoing asks for the formatting to be kept, since the original text, with its attributes,
    // shows which run the restored characters belonged to.
    return DonneModifCorr(c, apres ? DernierJetonAvecVides(d) : d, graphie, avant, apres, !corriger, false,
                          CorrigeLesMotsEntiers());
}

ModifCorr ResAnalyseImpl::DonneModifCorrPourItem(int jeton, int item, int masque, std::vector<ErrInfo *> const &erreurs,
                                                 bool corriger) const
{
    return DonneModifCorr(jeton, masque, erreurs, corriger, DonneNoArbrePourItem(jeton, item));
}

// Compares the spelling with the part of the displayed text it stands for and keeps only what
// differs, then converts that range to the word processor's positions. The spelling must contain
// the blanks before or after the tokens exactly when the matching flag is true, unless those
// blanks are meant to be removed.
ModifCorr ResAnalyseImpl::DonneModifCorr(int premier, int dernier, UniChaine const &graphie, bool blancsAvant,
                                         bool blancsApres, bool garderFormat, bool suppression, bool motsEntiers) const
{
    if (phraseAnalysee == nullptr)
        return ModifCorr();
    nbk::ChaineN const affiche = phraseAnalysee->DonneTexteAffiche().Chaine();
    nbk::ChaineN const s = T(graphie);
    int const f = static_cast<int>(s.Longueur());
    // g and m bound the tokens without blanks; h and l also take in the blanks before and after.
    // For "chat" in "le chat dort", h is 2, g is 3, m is 7 and l is 8. The first token has nothing
    // before it, so h equals g.
    int const g = phraseAnalysee->DebutJetonDansTexteAffiche(premier);
    int const h = premier > 0 ? phraseAnalysee->FinJetonDansTexteAffiche(premier - 1, false) : g;
    int const l = phraseAnalysee->FinJetonDansTexteAffiche(dernier, true);
    // The end is never before the start, so tokens with no displayed text give an empty zone and
    // not one of negative length.
    int const m = std::max(g, phraseAnalysee->FinJetonDansTexteAffiche(dernier, false));

    // The zone of the displayed text that the spelling stands for.
    int const z0 = blancsAvant ? h : g;
    int const z1 = blancsApres ? l : m;
    nbk::ChaineN const a = Extrait(affiche, z0, z1 - z0);
    int const n = static_cast<int>(a.Longueur());

    // What the spelling shares with the zone at either end stays in place.
    int i = 0;
    // For "apeller" changed to "appeler", the common start is "ap" (i = 2) and the common end
    // "ler" (j = 3), so only "el" is replaced, by "pe".
    while (i < f && i < n && s[static_cast<std::size_t>(i)] == a[static_cast<std::size_t>(i)])
        ++i;
    int j = 0;
    // The end may not run back into the start already shared. From "alle" to "ale", i is 2 and j
    // stops at 1; counting the "l" of the spelling twice would give the inserted part a negative
    // length.
    if (i < n)
        while (f - 1 - j >= i && n - 1 - j >= i &&
               s[static_cast<std::size_t>(f - 1 - j)] == a[static_cast<std::size_t>(n - 1 - j)])
            ++j;
    // The spelling equals the zone: nothing to change, and an empty modification says so.
    if (i == n && i == f)
        return ModifCorr();

    if (motsEntiers) {
        // A change confined to the blanks, or one apostrophe for another,
        // stays small: replacing the word would lose its formatting for nothing.
        bool const dansBlancsAvant = blancsAvant && n - j <= g - h;
        // The change lies in the blanks after when what remains past the common start is no longer
        // than those blanks. For "chat" and two blanks reduced to one, n is 6, i is 5 and 1 <= 2
        // holds, so the word is left alone.
        bool const dansBlancsApres = blancsApres && n - i <= l - m;
        bool const apostrophe = f - j - i == 1 && n - j - i == 1 &&
                                UniCaractere::EstApostrophe(s[static_cast<std::size_t>(i)]) &&
                                UniCaractere::EstApostrophe(a[static_cast<std::size_t>(i)]);
        // Resetting both lengths makes the whole zone the replaced range and the whole spelling
        // the inserted text.
        if (!dansBlancsAvant && !dansBlancsApres && !apostrophe)
            i = j = 0;
    }
    // r is the text to insert, c and b the bounds of the displayed text it replaces, d the length
    // of that text. From here on, d must remain b - c; a d of 0 is a pure insertion.
    nbk::ChaineN r = Extrait(s, i, f - j - i);
    int const c = z0 + i;
    int b = z1 - j;
    int d = b - c;

    // An insertion at the end of a formatted run (a word in italics) would be
    // written in the formatting of what follows: take the next character along,
    // so that the word processor extends the run.
    if (garderFormat && d == 0 && j > 0 && !blancsAvant && !blancsApres) {
        nbk::ChaineNAvecAttributs const orig = jetonsPhrase->DonneChaineOrigAnalyseAvecAttributs(premier, dernier + 1);
        int const lg = static_cast<int>(orig.Longueur());
        // The original text must contain exactly the inserted characters at this place; otherwise
        // its attributes say nothing about how they were formatted.
        if (i < lg && j < lg &&
            orig.Chaine().ContientALaPos(r, static_cast<std::size_t>(i), nbk::ChaineN::kMalgrayRien)) {
            std::size_t debutRun = 0;
            std::size_t finRun = 0;
            orig.AttributsAPosition(static_cast<std::size_t>(i), &debutRun, &finRun);
            // Restoring "abcd" from "abd" gives i = 2 and j = 1. If the original run starts at 2
            // and finRun is above 3, "c" and "d" shared one format: "d" is then replaced by "cd"
            // instead of "c" being inserted before it.
            if (debutRun == static_cast<std::size_t>(i) && finRun > static_cast<std::size_t>(lg - j)) {
                // j, b, d and r change together: the shared end loses one character, which joins
                // both the replaced range and the inserted text.
                --j;
                ++b;
                d = 1;
                r = Extrait(s, i, f - j - i);
            }
        }
    }

    // Deleting the first word of a sentence hands its capital to the next one.
    if (suppression && (premier == 0 || (premier == 1 && !affiche.EstVide() && UniCaractere::EstSymbole(affiche[0]))) &&
        n > 0 && UniCaractere::EstMajuscule(a[0]) && z1 < static_cast<int>(affiche.Longueur()) &&
        UniCaractere::EstMinuscule(affiche[static_cast<std::size_t>(z1)])) {
        // Deleting "Le" and its blank from "Le chat dort." leaves z1 on the "c": the inserted text
        // becomes "C" and the range grows by one, giving "Chat dort.". A first token that is a
        // symbol does not count as the first word.
        r = nbk::ChaineN(UniCaractere::Majuscule(affiche[static_cast<std::size_t>(z1)]));
        ++b;
        ++d;
    }

    ModifCorr::Insertion insertion = ModifCorr::Aucune;
    int debutTexteur = 0;
    int finTexteur = 0;
    // An insertion has a single position, so start and end are equal in the word processor's text
    // too. Changing "chat" to "chats" inserts at z0 + 4, not at the zone's start, so it is ALaFin
    // and its position is converted as an end.
    if (c == b) {
        insertion = c == z0 ? ModifCorr::AuDebut : ModifCorr::ALaFin;
        debutTexteur = finTexteur = c == z0 ? phraseAnalysee->DebutDansTexteurPourDebutDansTexteAffiche(c)
                                            : phraseAnalysee->FinDansTexteurPourFinDansTexteAffiche(b);
    } else {
        debutTexteur = phraseAnalysee->DebutDansTexteurPourDebutDansTexteAffiche(c);
        finTexteur = phraseAnalysee->FinDansTexteurPourFinDansTexteAffiche(b);
    }

    nbk::ChaineN const texteur = phraseAnalysee->DonneTexteTexteur(true);
    // The converted positions count from the start of the word processor's text, while texteur
    // holds the sentence only: with the sentence at 120, position 128 is character 8.
    int const debutRelatif = debutTexteur - phraseAnalysee->DonneDebutPhDsTexteur();
    nbk::ChaineN const x = Extrait(affiche, c, d);
    // A word processor may hold an accented letter as a letter and a combining accent; NFC
    // composes them before the comparison with the displayed text.
    nbk::ChaineN const y = Extrait(texteur, debutRelatif, finTexteur - debutTexteur).NormaliseNFC();
    bool conforme = false;
    // The modification is conforme only if the range holds no character that cannot be edited and
    // its text matches the displayed one, give or take blanks or a break at a line end. The lower
    // bound of 0 keeps a negative position from becoming a huge unsigned one.
    if (!ChaineContientCarNonEditable(texteur, static_cast<uint64_t>(std::max(debutRelatif, 0)),
                                      static_cast<uint64_t>(std::max(debutRelatif + finTexteur - debutTexteur, 0))))
        conforme = x.Egal(y, nbk::ChaineN::kMalgrayBlancs) || xmlexpl::EgalesMalgreCoupureFinLigne(y, x);
    // A range that does not conform is still returned; the caller has to read that flag before it
    // writes to the word processor's text.
    return ModifCorr(conforme, premier, dernier, T(r), graphie, debutTexteur, finTexteur, c, b, insertion,
                     suppression);
}

// ---- Replacement proposals ----

std::optional<nbk::ChaineN> ResAnalyseImpl::DonnePropositionRemplacement(int jeton, ErrInfo const *erreur,
                                                                         DetectPrisme const *detection) const
{
    // The error must not be null. No value means no suggestion, while an empty one means a
    // deletion; both are returned at once, having no apostrophe or case to adjust.
    std::optional<nbk::ChaineN> proposition = erreur->DonneSuggestion();
    if (!proposition || proposition->EstVide() || phraseAnalysee == nullptr)
        return proposition;
    auto const [a, b] = EtendueProposition(*this, jeton, detection);
    nbk::ChaineN const actuel = phraseAnalysee->DonneGraphieCouranteDeA(a, b);
    if (!erreur->NePasAjusterApostrophe()) {
        // Either setting is enough to ask for typographic apostrophes. Without a controller, only
        // CorrigerApostrophes decides.
        bool const typographique =
            CorrigerApostrophes() || (ctrlCorr != nullptr && ctrlCorr->OptionPropositionRemplacement());
        chaineling::AjusteApostropheDansCorrection(*proposition, actuel, typographique, false, nullptr);
    }
    // The order matters: such an error has its apostrophes adjusted but keeps the case of its
    // suggestion.
    if (erreur->EstPerso())
        return proposition;
    // A word whose case is part of it (a brand, a fixed expression) keeps the
    // suggestion's case; a trade name misused as a common noun takes the
    // writer's capitals only when the whole text is in capitals.
    InfoMot const *mot = nbAnalyses > 0 ? DonneInfoMot(jeton, 0, nullptr, nullptr) : nullptr;
    auto const *motImpl = static_cast<InfoMotImpl const *>(mot);
    // Without an analysis there is no word to consult, so this exception cannot apply and the case
    // is adjusted below.
    if (motImpl != nullptr && (motImpl->DonneClasse() == 1 || motImpl->EstFige()))
        return proposition;
    if (erreur->DonneCodeDetection() == nbk::ChaineN(u"Confusion_NomDeposay_Abusif")) {
        if (actuel.EstToutEnMajuscules())
            chaineling::AjusteCasseDansCorrection(*proposition, actuel);
    } else {
        chaineling::AjusteCasseDansCorrection(*proposition, actuel);
    }
    return proposition;
}

std::optional<ModifCorr> ResAnalyseImpl::DonnePropositionRemplacement(int jeton, std::vector<ErrInfo *> const &erreurs,
                                                                      DetectPrisme const *detection) const
{
    // Only the first error with a suggestion is used; null entries and errors without one are
    // passed over.
    auto const premiere =
        std::find_if(erreurs.begin(), erreurs.end(), [](ErrInfo const *e) { return e != nullptr && e->ASuggestion(); });
    if (premiere == erreurs.end())
        return std::nullopt;
    std::optional<nbk::ChaineN> const proposition = DonnePropositionRemplacement(jeton, *premiere, detection);
    if (!proposition || phraseAnalysee == nullptr)
        return std::nullopt;
    // The same detection gives the same tokens as in the call above, so the range replaced is the
    // one whose case and apostrophes shaped the proposal.
    auto const [a, b] = EtendueProposition(*this, jeton, detection);

    // A deletion takes one run of blanks with the words: the one after them
    // between two blanks, the one before at the end of a sentence, never one
    // that would glue two words together.
    bool blancsAvant = false;
    bool blancsApres = false;
    if (proposition->EstVide()) {
        nbk::ChaineN const affiche = phraseAnalysee->DonneTexteAffiche().Chaine();
        bool const blancsDevant = a >= 1 && jetonsPhrase->DonneNbBlancsOrig(a - 1) > 0;
        bool const blancsDerriere = jetonsPhrase->DonneNbBlancsOrig(b) > 0;
        if (!blancsDevant) {
            int const debut = phraseAnalysee->DebutJetonDansTexteAffiche(a);
            // With no blank before, the blanks after go only if no letter or digit touches the
            // deleted words: "(très bien)" becomes "(bien)". If one does, those blanks are the
            // only separator left and stay.
            bool const motAvant = debut > 0 && debut <= static_cast<int>(affiche.Longueur()) &&
                                  UniCaractere::EstAlphaNumerique(affiche[static_cast<std::size_t>(debut - 1)]);
            blancsApres = blancsDerriere && !motAvant;
        } else if (blancsDerriere) {
            // Deleting "chat" from "le chat dort" takes the blank after it and leaves "le dort".
            blancsApres = true;
        } else {
            int const fin = phraseAnalysee->FinJetonDansTexteAffiche(b, false);
            bool const motApres = fin >= 0 && fin < static_cast<int>(affiche.Longueur()) &&
                                  UniCaractere::EstAlphaNumerique(affiche[static_cast<std::size_t>(fin)]);
            // Deleting "bien" from "il dort bien." takes the blank before it, as a full stop
            // follows. Before a letter or digit, that blank stays.
            blancsAvant = !motApres;
        }
    } else if (nbAnalyses > 0) {
        // A proposal whose correction takes the blanks beside it away (an
        // elided word, "l’", leaning on the next) replaces them with the word.
        Corrections aTraiter;
        // Only the language mask is used, and the unit's own change counts along with the errors'
        // corrections.
        DonneCorrectionsATraiter(jeton, noArbreCourant, kMasqueLing, erreurs, aTraiter);
        for (CorrectionImpl const *c : aTraiter) {
            // Only a correction that leaves no blank at all widens the zone. The proposal contains
            // no blanks, so the difference removes them: for "le arbre", the zone "le " becomes
            // "l’" and the result is "l’arbre".
            blancsAvant = blancsAvant || (c->CorrigeEspacesPrec() && c->NbBlancsPrec() == 0);
            blancsApres = blancsApres || (c->CorrigeEspacesSuiv() && c->NbBlancsSuiv() == 0);
        }
    }
    int const fin = blancsApres && !proposition->EstVide() ? DernierJetonAvecVides(b) : b;
    // An empty proposal is passed as a deletion, which enables the transfer of the capital to the
    // next word.
    ModifCorr modif = DonneModifCorr(a, fin, T(*proposition), blancsAvant, blancsApres, false, proposition->EstVide(),
                                     CorrigeLesMotsEntiers());
    // A proposal that would change nothing ends up as no value, so a caller that receives one has
    // a real modification to make.
    if (!modif.valide)
        return std::nullopt;
    return modif;
}

// ---- Spelling variants ----

bool ResAnalyseImpl::DonneGraphiePourVariante(int jeton, int item, int noMot,
                                              correcteur::incremental::VarianteIncoherence const *variante,
                                              correcteur::incremental::VarianteIncoherence const *cible,
                                              UniChaine graphie, UniChaine &resultat, bool option) const
{
    if (nbAnalyses == 0 || !PosDansSegment(jeton))
        return false;
    auto const *mot = static_cast<InfoMotImpl const *>(
        DonneInfoMotPourArbre(jeton, DonneNoArbrePourItem(jeton, item), noMot, nullptr, nullptr));
    // Each false returned by this method leaves resultat untouched, so it may be read only after a
    // true.
    if (mot == nullptr)
        return false;
    InterfaceRovavo *rovavo = ctrlCorr != nullptr ? ctrlCorr->DonneInterfaceRovavo() : nullptr;
    nbk::ChaineN base;
    nbk::ChaineN autre;
    if (!mot->DonneGraphieSelonVariante(option, variante, rovavo, base) ||
        !mot->DonneGraphieSelonVariante(option, cible, rovavo, autre))
        return false;

    nbk::ChaineN const ecrite = T(graphie);
    // Variants equal but for their case skip the transfer below, since it would erase the one
    // difference between them.
    if (base.Egal(autre, nbk::ChaineN::kMalgrayCasse)) {
        // Variants that differ only by case cannot say which capitals the
        // writer meant in a word written all in capitals.
        if (ecrite.EstToutEnMajuscules() && !base.EstToutEnMajuscules() && !autre.EstToutEnMajuscules())
            return false;
    } else if (base.CommenceParMajuscule() == autre.CommenceParMajuscule()) {
        // The writer's case is given to both variants, so that it doesn't count as a change of the
        // word: for "Clé", the variants "clé" and "clef" become "Clé" and "Clef". If only one
        // variant starts with a capital, that difference belongs to them and is kept.
        TransfertCasse(ecrite, base);
        TransfertCasse(ecrite, autre);
    }

    // What the writer changed from the base variant is kept in the target one.
    UniChaine const b = T(base);
    UniChaine const c = T(autre);
    UniChaine fusion = graphie;
    // A word written as the base takes the target directly, and equal variants leave it as
    // written. Otherwise the writer's changes are merged: "ognons", with base "ognon" and target
    // "oignon", gives "oignons". A merge that fails makes the method fail.
    if (graphie == b)
        fusion = c;
    else if (b != c && !fusion.AppliqueDiff3(b, c))
        return false;
    resultat = fusion;
    return true;
}

// ---- Made marks ----

void ResAnalyseImpl::MarqueCorrection(int jeton, int masque, std::vector<ErrInfo *> const &erreurs, bool annuler)
{
    if (nbAnalyses == 0 || !PosDansSegment(jeton))
        return;
    Corrections aTraiter;
    // The set is collected before anything is marked and serves again below to protect these
    // corrections from being unmarked.
    DonneCorrectionsATraiter(jeton, noArbreCourant, masque, erreurs, aTraiter);
    for (CorrectionImpl *c : aTraiter)
        c->MarqueCorrection(!annuler);
    // Only language corrections compete between spellings; with a single spelling there is no
    // other one to unmark. This step runs for an undoing too.
    if ((masque & kMasqueLing) == 0 || DonneNbGraphies(jeton) <= 1)
        return;
    // A correction made under one spelling unmarks those made under the others.
    for (int k = 0; k < DonneNbGraphies(jeton); ++k) {
        std::vector<int> const arbres = DonneNoArbresPourNoGraphie(true, jeton, k);
        // The spelling that contains the current tree is the one just handled, so its marks must
        // stay.
        if (arbres.empty() || std::find(arbres.begin(), arbres.end(), noArbreCourant) != arbres.end())
            continue;
        Corrections faites;
        // The first tree stands for all the trees of that spelling.
        DonneCorrectionsCorrigees(jeton, arbres.front(), faites);
        for (CorrectionImpl *c : faites)
            if (aTraiter.count(c) == 0)
                c->MarqueCorrection(false);
    }
}

// ---- Context of a correction ----

correcteur::analyse::Intervalle<int> ResAnalyseImpl::DonneIntervalleContexteCorrection(int masque, int arbre,
                                                                                       int jeton) const
{
    // These two flags gather the needs of the errors under every spelling at the token; the
    // interval is then widened by at most one display unit on each side.
    bool avant = false;
    bool apres = false;
    for (int k = 0; k < DonneNbGraphies(jeton); ++k) {
        nbk::ListeC<ErrInfo *> erreurs;
        if ((masque & kMasqueLing) != 0)
            ExtraisLesErreursFusionnees(arbre, jeton, k, erreurs, kInclureMotsIgnores, kMasqueLing);
        if ((masque & kMasqueTypo) != 0)
            ExtraisLesErreursTypo(arbre, jeton, DonneChoixGraphie(jeton) != -1, erreurs, kInclureMotsIgnores);
        for (ErrInfo const *e : erreurs) {
            if (e->EstContexteSuivant()) {
                apres = true;
            } else if (e->EstErreurDEspacement()) {
                // A spacing error needs the unit on the side whose blanks it changes. Without a
                // correction, or with one that does not touch the blanks before, the following
                // unit is taken.
                CorrectionImpl const *c = CorrectionDe(e);
                (c != nullptr && c->CorrigeEspacesPrec() ? avant : apres) = true;
            }
        }
    }
    int debut = jeton;
    int fin = jeton;
    TrouveEtendueJetonsPourArbre(jeton, arbre, debut, fin);
    if (avant) {
        // The search moves its argument, so it works on a copy and the start changes only if a
        // previous unit is found.
        int precedent = debut;
        if (DonneAffichePrecedente(arbre, precedent))
            debut = precedent;
    }
    if (apres) {
        int suivant = fin;
        // With no unit after this one, the position left in suivant is already the exclusive end,
        // so 1 is not added.
        if (!DonneAfficheSuivante(arbre, suivant))
            return {debut, suivant};
        int premier = suivant;
        // Only the end of the next unit matters; its start is received in premier and dropped. For
        // a unit at token 4 followed by one over 5 and 6, the interval is 4 to 7, end excluded.
        TrouveEtendueJetonsPourArbre(suivant, arbre, premier, fin);
    }
    // fin is the last token included, and the interval excludes its end.
    return {debut, fin + 1};
}

// ---- Words the user changed ----

bool ResAnalyseImpl::PhraseDoitEtreRafraichie(std::set<InfoMot *> const &motsModifies)
{
    if (nbAnalyses == 0)
        return false;
    std::set<InfoMot *> taisables;
    // The bounds from first and last are both included, whatever kind of bounds the interval has,
    // hence the <= in the loop.
    for (auto const &intervalle : DonneIntervallesInclus())
        for (int j = boost::icl::first(intervalle); j <= boost::icl::last(intervalle); ++j)
            DonneLesMotsTaisables(j, taisables);
    auto identites = [](std::set<InfoMot *> const &mots) {
        std::set<IdMot> ids;
        for (InfoMot const *mot : mots) {
            // Words are compared by identity and not by address: the user may have changed a word
            // through another InfoMot object than those of this sentence.
            IdMot id;
            mot->DonneIdentDicoEtNoMot(id, false);
            ids.insert(id);
        }
        return ids;
    };
    std::set<IdMot> const a = identites(taisables);
    std::set<IdMot> const b = identites(motsModifies);
    // One identity in common is enough. An empty set of changed words gives false.
    return std::any_of(b.begin(), b.end(), [&a](IdMot const &id) { return a.count(id) != 0; });
}

// ---- The controller's settings ----

namespace {

// A result made without controller (a test, a result being torn down) has no
// settings to give: an exception the caller can catch, not a null access.
ControleurResAnalyse const &Controleur(ControleurResAnalyse const *ctrlCorr)
{
    if (ctrlCorr == nullptr)
        throw nbk::exceptions::PointeurInvalide();
    return *ctrlCorr;
}

} // namespace

ContextePerso const &ResAnalyseImpl::DonneContextePerso() const
{
    return Controleur(ctrlCorr).DonneContextePerso();
}

PrefsLingPub const &ResAnalyseImpl::DonnePrefs() const
{
    return Controleur(ctrlCorr).DonnePrefs();
}

Profil const &ResAnalyseImpl::DonneProfil() const
{
    return Controleur(ctrlCorr).DonneProfil();
}

ReglagesLing const &ResAnalyseImpl::DonneReglagesLing() const
{
    // Goes through DonneContextePerso and so throws as well without a controller. Code that must
    // work without one tests ctrlCorr first, as CorrigeLesMotsEntiers does.
    return DonneContextePerso().DonneReglagesLing();
}
