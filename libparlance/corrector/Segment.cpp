/*
 * Keeps the tree of segments that cuts a sentence's tokens into nested spans, and answers
 * questions on it: texts and positions, token intervals, language, context for identification,
 * word counts. Spans are half-open token ranges; a mother owns her daughters, which lie in token
 * order without crossing, and most walks rely on that order. Once the tree is built,
 * IdentifieLangue settles the languages from the mother down, then MarqueLangueJetons copies them
 * onto the sentence's tokens, where neighbouring sentences read them. CalculeIntervalles shares
 * the tokens out between segments and has to run before the readability count, which reads its
 * result.
 */
#include "libparlance/corrector/Segment.h"

#include <algorithm>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/types/ControleurPhrase.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/engine/LangueActivePreferee.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/text/TestsCaracteres.h"

namespace {

// Whether another sentence's preparation may be read once waited for: it is
// done, or the caller is no pool worker (nothing else prepares it then). On a
// worker, a wait that a stopped analysis cut short leaves the sentence to the
// worker still preparing it.
bool PreparationLisible(PhraseImpl const &p)
{
    return p.TacheEstCompletee(eTacheDetectionLangue) || !CtrlFilsAnalyse::EstFilTravailleur();
}

using Intervalle = boost::icl::discrete_interval<int32_t>;

// Token span with the end left out: from 3 to 7 it holds tokens 3, 4, 5 and 6.
Intervalle Empan(int32_t debut, int32_t fin)
{
    return Intervalle::right_open(debut, fin);
}

bool EstFrancaisOuAnglais(eLangue l)
{
    return l == eLangue::Francais || l == eLangue::Anglais;
}

// Only blanks and intrusion delimiters: nothing a language could be told from.
bool SeulementBlancsEtIntrons(nbk::ChaineN const &texte)
{
    for (char16_t c : texte.Prete())
        if (!UniCaractere::EstBlanc(c) && !UniCaractere::EstIntronOuvrant(c) && !UniCaractere::EstIntronFermant(c))
            return false;
    // An empty text gets here too, so it counts as holding nothing to identify.
    return true;
}

} // namespace

Segment::Segment(PhraseImpl *phrase_, int32_t debut_, int32_t fin_, eTypeSegment type_, eNiveauIntron niveau_,
                 eTypeIntron typeIntron_, bool coordonne_)
    : JetonsSegment(debut_, fin_, type_), phrase(phrase_), niveau(niveau_), typeIntron(typeIntron_),
      coordonne(coordonne_)
{
}

Segment::~Segment()
{
    // The link back is cut only when it still designates this segment; a result attached to
    // another segment since then keeps its link.
    if (resAnalyse != nullptr && resAnalyse->DonneSegment() == this)
        resAnalyse->MetsSegment(nullptr);
    // Deleting a segment deletes its whole subtree but does not take it out of its mother's list,
    // so a segment must be detached before it is deleted on its own.
    if (filles != nullptr) {
        for (Segment *f : *filles)
            delete f;
        delete filles;
    }
}

ContextePerso const &Segment::DonneContextePerso() const
{
    return phrase->DonneContextePerso();
}

// A segment that has no analysis result weighs 0.
int32_t Segment::DonnePoidsAnalyse() const
{
    return resAnalyse != nullptr ? resAnalyse->DonnePoids() : 0;
}

// ---- Tree ----

void Segment::AjouteFille(Segment *s)
{
    if (filles == nullptr)
        filles = new Filles;
    // Appended with no check of position or overlap: the caller must add daughters in token order.
    // AjouteFilleAuBonEndroit is the entry for a span that may fall anywhere.
    filles->Ajoute(s);
    s->mere = this;
}

// Takes ownership of `s` whatever happens: it is either linked or deleted, so the caller may not
// use the pointer afterwards without knowing which. With daughters [2,4), [5,7) and [9,12), adding
// [1,8) moves the first two under the new segment, which goes in at position 0; adding [3,6)
// crosses [2,4) and is dropped.
void Segment::AjouteFilleAuBonEndroit(Segment *s)
{
    s->mere = this;
    if (filles == nullptr) {
        filles = new Filles;
        filles->Ajoute(s);
        return;
    }
    std::vector<Segment *> contenues;
    for (Segment *p : *filles) {
        if (p->debut >= s->fin)
            break;
        // The comparisons are strict, so sharing a bound is not crossing: [2,6) against an
        // existing [2,4) falls through to the containment test below and takes it as a daughter.
        bool const croise = (s->debut < p->debut && p->debut < s->fin && s->fin < p->fin) ||
                            (p->debut < s->debut && s->debut < p->fin && p->fin < s->fin);
        bool const dansP = p->debut <= s->debut && s->fin <= p->fin;
        if (croise || dansP) {
            // A conflict (crossing, same span, or inside an existing daughter).
            delete s;
            return;
        }
        if (s->debut <= p->debut && p->fin <= s->fin)
            contenues.push_back(p);
    }
    // The contained daughters leave the list only once every overlapping one has been checked. A
    // conflict found late, such as [7,9) after [2,4) when adding [1,8), therefore returns with the
    // tree untouched.
    for (Segment *p : contenues)
        filles->EnleveElement(p);
    // With the contained daughters gone and no crossing possible, those that start before the end
    // of `s` all lie to its left; their number is its position.
    uint64_t position = 0;
    for (Segment *p : *filles) {
        if (p->debut >= s->fin)
            break;
        ++position;
    }
    // `contenues` was filled in token order, so appending its elements to `s` keeps them sorted;
    // AjouteFille also redirects their mother link.
    filles->Insere(position, s);
    for (Segment *p : contenues)
        s->AjouteFille(p);
}

// Removes one level only: the daughters of `s` move up into the place it held. A segment that is
// not a direct daughter is ignored and is not deleted.
void Segment::EnleveFille(Segment *s)
{
    if (filles == nullptr)
        return;
    uint64_t const position = filles->Trouve(s);
    if (position == Filles::kIntrouvable)
        return;
    filles->Enleve(position);
    AdopteFilles(s, position);
    // An empty list is never kept: other methods test `filles` against null alone before reading
    // its first element.
    if (filles->EstVide()) {
        delete filles;
        filles = nullptr;
    }
    // Only now can it be deleted, since AdopteFilles has emptied its daughter list; otherwise its
    // destructor would delete the segments just adopted.
    delete s;
}

// Inserts from `position` onwards, one place further each time, so order is kept: taking B, which
// holds x and y, out of A B C gives A x y C.
void Segment::AdopteFilles(Segment *enleve, uint64_t position)
{
    if (enleve->filles == nullptr)
        return;
    if (filles == nullptr)
        filles = new Filles;
    for (Segment *f : *enleve->filles) {
        filles->Insere(position++, f);
        f->mere = this;
    }
    // Only the list is deleted, not the segments in it, which now belong to this one. The null
    // that follows keeps the destructor of `enleve` from touching them.
    delete enleve->filles;
    enleve->filles = nullptr;
}

bool Segment::AUneSeuleFilleDeTypeIntron(eTypeIntron t) const
{
    if (filles == nullptr)
        return false;
    int nb = 0;
    for (Segment const *f : *filles)
        if (f->typeIntron == t)
            ++nb;
    return nb == 1;
}

// Finds the innermost segment holding the token. A daughter that does not hold it answers null, so
// the search moves on to the next; null reaches the caller only for a token outside this span. In
// [0,10) with daughter [2,8) and granddaughter [4,6), token 5 gives the granddaughter and token 1
// the segment itself.
Segment *Segment::DonneSegmentProfond(int32_t jeton)
{
    if (jeton < debut || jeton >= fin)
        return nullptr;
    if (filles != nullptr)
        for (Segment *f : *filles)
            if (Segment *s = f->DonneSegmentProfond(jeton))
                return s;
    return this;
}

// Goes down one level at most: in the same tree, token 5 gives [2,8) and not [4,6).
Segment *Segment::DonneSegmentSurface(int32_t jeton)
{
    if (jeton < debut || jeton >= fin)
        return nullptr;
    if (filles != nullptr)
        for (Segment *f : *filles)
            if (jeton >= f->debut && jeton < f->fin)
                return f;
    return this;
}

void Segment::DonneSegments(nbk::ListeC<Segment *> &segments)
{
    segments.Ajoute(this);
    if (filles != nullptr)
        for (Segment *f : *filles)
            f->DonneSegments(segments);
}

// An inactive segment, or one split into coordinated daughters, is left out itself, but its
// descendants are still visited.
void Segment::DonneSegmentsActifs(std::vector<Segment *> &segments)
{
    if (!EstInactif() && !EstMereDeCoordonnes())
        segments.push_back(this);
    if (filles != nullptr)
        for (Segment *f : *filles)
            f->DonneSegmentsActifs(segments);
}

// Gives the nearest active descendants: an inactive daughter is replaced by her own active ones,
// while an active daughter is taken without looking below her.
void Segment::DonneSousSegmentsActifs(nbk::ListeC<Segment *> &segments)
{
    if (filles == nullptr)
        return;
    for (Segment *f : *filles) {
        if (f->EstInactif())
            f->DonneSousSegmentsActifs(segments);
        else
            segments.Ajoute(f);
    }
}

// Steps over the daughters that follow one another from the very start. From token 0 with
// daughters [0,3), [3,5) and [6,8) the answer is 5. When they cover the whole span it equals
// `fin`, so callers must check that bound before reading the token.
int32_t Segment::DonnePremierJetonAMoi() const
{
    int32_t p = debut;
    if (filles != nullptr)
        for (Segment const *f : *filles) {
            if (f->debut != p)
                break;
            p = f->fin;
        }
    return p;
}

// Null covers three cases: no coordinated daughters, `s` is the first of them, or `s` is not a
// daughter at all.
Segment *Segment::DonneSegmentCoordPrecedent(Segment const *s) const
{
    if (!EstMereDeCoordonnes())
        return nullptr;
    Segment *precedent = nullptr;
    for (Segment *f : *filles) {
        if (f == s)
            return precedent;
        precedent = f;
    }
    return nullptr;
}

// The segment itself is tested first, so it can be its own answer.
Segment *Segment::DonneAncetreEntreIntrons()
{
    for (Segment *s = this; s != nullptr; s = s->DonneMere())
        if (s->EstEntreIntrons())
            return s;
    return nullptr;
}

// Without missing-word results of its own, climbs as long as the mother speaks the same language
// and stops at the first change. For French inside English inside French, the innermost segment
// gets itself back, not the outer French one.
Segment *Segment::PremierAncetreAvecResultatsMotsManquants()
{
    if (!motsManquants.EstVide())
        return this;
    Segment *s = this;
    while (s->DonneMere() != nullptr && s->DonneMere()->langue == langue)
        s = s->DonneMere();
    return s;
}

bool Segment::EstInclusDans(Segment const *autre) const
{
    return autre->debut <= debut && fin <= autre->fin;
}

// True only for a real crossing, where each span has a part outside the other. Nested, equal or
// merely touching spans give false.
bool Segment::Chevauche(Segment const *autre) const
{
    return (debut < autre->debut && autre->debut < fin && fin < autre->fin) ||
           (autre->debut < debut && debut < autre->fin && autre->fin < fin);
}

// ---- Positions and texts ----

int32_t Segment::DebutDansTextePhrase() const
{
    return phrase->DebutJetonDansTexteOrigAnalyse(debut);
}

int32_t Segment::FinDansTextePhrase() const
{
    // `fin` is one past the last token, so the end is read from token `fin - 1`; a span ending at
    // 0 falls back on token 0 to avoid a negative index.
    return phrase->FinJetonDansTexteOrigAnalyse(fin <= 0 ? 0 : fin - 1, false);
}

int32_t Segment::DebutDansTexteur() const
{
    return phrase->DonneDebutJetDsTexteur(debut);
}

int32_t Segment::FinDansTexteur() const
{
    return phrase->DonneFinJetDsTexteur(fin <= 0 ? 0 : fin - 1, false);
}

nbk::ChaineN Segment::DonneTexteIncluantFilles() const
{
    int32_t const d = DebutDansTextePhrase();
    int32_t const f = FinDansTextePhrase();
    // Stops before the subtraction below could give a negative length, which would turn into a
    // huge unsigned one.
    if (f <= d)
        return nbk::ChaineN();
    return phrase->DonneTexteOrigAnalyse().SousChaine(static_cast<std::size_t>(d), static_cast<std::size_t>(f - d));
}

int32_t Segment::DonneLgIncluantFilles() const
{
    return std::max(FinDansTextePhrase() - DebutDansTextePhrase(), 0);
}

// Glues together the pieces left between the daughters, with nothing in their place. For a text
// from 0 to 20 with daughters at 5 to 8 and 12 to 15, it joins 0 to 5, 8 to 12 and 15 to 20. A
// mother of coordinated daughters is held to have no text of her own.
nbk::ChaineN Segment::DonneTexteExcluantFilles() const
{
    if (EstMereDeCoordonnes())
        return nbk::ChaineN();
    if (filles == nullptr)
        return DonneTexteIncluantFilles();
    nbk::ChaineN const &texte = phrase->DonneTexteOrigAnalyse();
    nbk::ChaineN resultat;
    int32_t pos = DebutDansTextePhrase();
    int32_t const finTexte = FinDansTextePhrase();
    for (Segment const *f : *filles) {
        int32_t const d = std::min(f->DebutDansTextePhrase(), finTexte);
        if (d > pos)
            resultat.AjouteSousChaine(texte, static_cast<std::size_t>(pos), static_cast<std::size_t>(d - pos));
        // The maximum keeps the reading position from going backwards, which would copy characters
        // twice.
        pos = std::max(pos, f->FinDansTextePhrase());
    }
    if (finTexte > pos)
        resultat.AjouteSousChaine(texte, static_cast<std::size_t>(pos), static_cast<std::size_t>(finTexte - pos));
    return resultat;
}

// Works by subtraction, without building the text: 20 units with two daughters of 3 give 14.
// Unlike DonneTexteExcluantFilles, it has no special case for a mother of coordinated daughters.
int32_t Segment::DonneLgExcluantFilles() const
{
    int32_t lg = DonneLgIncluantFilles();
    if (filles != nullptr)
        for (Segment const *f : *filles)
            lg -= f->DonneLgIncluantFilles();
    return lg;
}

nbk::ChaineN Segment::DonneTexteAMaGauche() const
{
    return phrase->DonneTexteOrigAnalyse().SousChaine(0, static_cast<std::size_t>(DebutDansTextePhrase()));
}

nbk::ChaineN Segment::DonneTexteAMaDroite() const
{
    return phrase->DonneTexteOrigAnalyse().SousChaine(static_cast<std::size_t>(FinDansTextePhrase()));
}

nbk::ChaineN Segment::DonneMotAMaGauche() const
{
    // Between delimiters, the token just before the segment is the opening delimiter; starting one
    // token earlier looks past it.
    return phrase->DonneChaineJetonAGauche(EstEntreIntrons() ? debut - 1 : debut);
}

char16_t Segment::DonneCaractereDevant() const
{
    return phrase->DernierCarJetonPrecedent(debut);
}

// The token that precedes `fin` is the segment's last one, hence the same lookup as for the
// character in front.
char16_t Segment::DernierCar() const
{
    return phrase->DernierCarJetonPrecedent(fin);
}

// Takes a half-open token range and looks for a letter from the start of `premier` to the start of
// `dernier`. ADuTexteADroite passes the number of tokens as `dernier`, so the position lookup is
// also asked for one past the last token.
bool Segment::IntervalleContientDuTexte(int32_t premier, int32_t dernier) const
{
    if (premier >= dernier)
        return false;
    int32_t const d = phrase->DebutJetonDansTexteOrigAnalyse(premier);
    int32_t const f = phrase->DebutJetonDansTexteOrigAnalyse(dernier);
    if (f <= d)
        return false;
    return chaineling::ContientUneLettre(phrase->DonneTexteOrigAnalyse(), static_cast<uint64_t>(d),
                                         static_cast<uint64_t>(f - d));
}

bool Segment::ADuTexteAGauche() const
{
    return IntervalleContientDuTexte(0, debut);
}

bool Segment::ADuTexteADroite() const
{
    return IntervalleContientDuTexte(fin, phrase->NbJetons());
}

eCassePremierMot Segment::ForceCassePremierMot() const
{
    // Only a segment that opens the sentence takes the sentence's own answer; the others are
    // decided by the character in front of them.
    if (debut == 0)
        return phrase->ForceCassePremierMot();
    return static_cast<eCassePremierMot>(DonneCaractereDevant() == u';' ? 1 : 3);
}

// ---- Intervals ----

void Segment::CalculeIntervalles()
{
    // Gives each token to one segment: the span minus the daughters, plus what absorbed daughters
    // hand back. In [0,10) with an active language, a daughter [4,6) in a language that is not
    // active first leaves [0,4) and [6,10); then [4,6) comes back, is also noted in
    // `etrangersAbsorbes`, and the daughter ends up with no interval.
    MarqueIntervallesChanges();
    intervalles.clear();
    etrangersAbsorbes.clear();
    if (debut < fin)
        intervalles.add(Empan(debut, fin));
    if (filles == nullptr)
        return;
    ControleurPhrase const *ctrl = phrase != nullptr ? phrase->DonneCtrlCorr() : nullptr;
    // Without a controller no language counts as active, so only inactive daughters are absorbed.
    auto active = [ctrl](eLangue l) {
        return ctrl != nullptr && ctrl->DonneContextePerso().DonnePrefs().LangueEstActive(l);
    };
    bool const mienneActive = active(langue);
    for (Segment *d : *filles) {
        intervalles.subtract(Empan(d->debut, d->fin));
        // The daughter's intervals must be complete, including what she absorbed herself, before
        // they are read below.
        d->CalculeIntervalles();
        bool const absorbe = d->EstInactif() || (mienneActive && !active(d->langue) && !d->coordonne);
        if (!absorbe)
            continue;
        intervalles += d->intervalles;
        // An inactive daughter passes on the foreign spans she had collected, while a daughter
        // absorbed for her language is herself the foreign span.
        if (d->EstInactif()) {
            etrangersAbsorbes += d->etrangersAbsorbes;
            d->etrangersAbsorbes.clear();
        } else {
            d->intervalles.AjouteA(etrangersAbsorbes);
        }
        // Cleared after both uses above; left in place, the tokens would belong to mother and
        // daughter at once.
        d->intervalles.clear();
        d->MarqueIntervallesChanges();
    }
}

// Tokens that go with this segment: its own, plus those of daughters that are not independent,
// found the same way at each level. An independent daughter takes her whole subtree out: [0,10)
// with such a daughter at [3,5) gives [0,3) and [5,10).
Segment::Intervalles Segment::DonneIntervallesInclus() const
{
    Intervalles r;
    if (debut < fin)
        r.add(Empan(debut, fin));
    if (filles == nullptr)
        return r;
    for (Segment const *d : *filles)
        r.subtract(Empan(d->debut, d->fin));
    for (Segment const *d : *filles)
        if (d->independance != eIndependanceActif)
            r += d->DonneIntervallesInclus();
    return r;
}

// The complement within the span; in that same example, [3,5).
Segment::Intervalles Segment::DonneIntervallesExclus() const
{
    Intervalles r;
    if (debut < fin)
        r.add(Empan(debut, fin));
    r -= DonneIntervallesInclus();
    return r;
}

// Returns one unbroken interval from the first to the last token in this language, so a foreign
// passage in the middle is included. In [0,12) with foreign daughters [0,2) and [5,7), the remains
// [2,5) and [7,12) give [2,12). When the result touches an end of the sentence and the neighbours
// carry on the language, it widens to the whole sentence.
Segment::Intervalles Segment::DonneIntervallesDansMaLangue() const
{
    Intervalles r;
    if (debut < fin)
        r.add(Empan(debut, fin));
    if (filles != nullptr) {
        for (Segment const *d : *filles)
            r.subtract(Empan(d->debut, d->fin));
        for (Segment const *d : *filles)
            if (d->langue == langue)
                r += d->DonneIntervallesDansMaLangue();
    }
    // Nothing left in this language, for instance when foreign daughters cover the span; the first
    // and last intervals read below would not exist.
    if (r.empty())
        return r;
    int32_t bas = boost::icl::first(*r.begin());
    // `last` gives the last token included; adding 1 returns to an exclusive end.
    int32_t haut = boost::icl::last(*std::prev(r.end())) + 1;
    int32_t const nb = phrase->NbJetons();
    if (bas == 0 || haut == nb) {
        // A neighbour a worker may still be tokenising and identifying is read
        // only once its preparation is published; until then it does not
        // continue this language. The caller may be on any strand (the
        // incremental computations re-insert sentences after a choice or an
        // analysis change), so no "not a pool worker" shortcut holds here.
        auto const publiee = [](PhraseImpl const *p) {
            return p != nullptr && p->TacheEstCompletee(eTacheDetectionLangue);
        };
        PhraseImpl const *prec = phrase->DonnePhrasePrec();
        PhraseImpl const *suiv = phrase->DonnePhraseSuiv();
        // One neighbour not yet published discards both, so the answer never rests on half of the
        // surroundings.
        if ((prec != nullptr && !publiee(prec)) || (suiv != nullptr && !publiee(suiv)))
            prec = suiv = nullptr;
        // With two neighbours, the end of the one before and the start of the one after must both
        // match, except that a following sentence without tokens is not held against it. With a
        // single neighbour, that one decides.
        bool continue_ = false;
        if (prec != nullptr) {
            continue_ = prec->NbJetons() > 0 && prec->DonneLangueJeton(prec->NbJetons() - 1) == langue;
            if (continue_ && suiv != nullptr && suiv->NbJetons() > 0)
                continue_ = suiv->DonneLangueJeton(0) == langue;
        } else if (suiv != nullptr && suiv->NbJetons() > 0) {
            continue_ = suiv->DonneLangueJeton(0) == langue;
        }
        if (continue_) {
            bas = 0;
            haut = nb;
        }
    }
    Intervalles enveloppe;
    enveloppe.add(Empan(bas, haut));
    return enveloppe;
}

// ---- Language ----

void Segment::MetsLangue(eLangue l, bool fixee)
{
    langue = l;
    langueFixee = fixee;
    // The sentence is told once both fields are set. IdentifieLangue writes the language directly
    // and does not send this notice.
    if (phrase != nullptr)
        phrase->NoteChangementSegments();
}

// Settles this segment before its daughters, because a daughter without text inherits from a
// mother whose language is fixed. While `ouvert` holds, the first suitable daughter gives her
// language to the mother, and the daughters after her can then inherit it.
void Segment::IdentifieLangue()
{
    bool ouvert = EstMereDeCoordonnes();
    if (!langueFixee && !EstMereDeCoordonnes()) {
        bool indetermine = false;
        langue = IdentifieLangue_(indetermine);
        langueFixee = !indetermine;
        if (indetermine)
            ouvert = true;
    }
    if (filles != nullptr)
        for (Segment *f : *filles) {
            f->IdentifieLangue();
            if (!ouvert)
                continue;
            // A mother of coordinated daughters is represented by the first of them.
            eLangue const l =
                f->EstMereDeCoordonnes() ? f->filles->Premier()->langue : f->langue;
            // A provisional language comes from a segment that has text of its own but not enough
            // certainty; only a French or English daughter may replace it. With a daughter in a
            // third language followed by an English one, the first is skipped and English is
            // taken.
            if (langueProvisoire && !EstFrancaisOuAnglais(l))
                continue;
            langue = l;
            langueFixee = true;
            ouvert = false;
            langueProvisoire = false;
        }
    // Reported after the loop, since a daughter may have changed the language until then.
    if (phrase != nullptr)
        phrase->AjouteLangueIdentifiee(langue);
}

// Reads the language at the opening delimiter when it may lie in another sentence; the search
// therefore uses positions in the whole text, not token numbers. `langueTrouvee` is written only
// when the answer is true.
bool Segment::LangueOuvertureIntron(int32_t jeton, eLangue &langueTrouvee) const
{
    ControleurPhrase const *ctrl = phrase->DonneCtrlCorr();
    if (ctrl == nullptr)
        return false;
    PhraseImpl *ouverture = nullptr;
    int32_t pos = 0;
    if (!ctrl->TrouveOuvertureIntron(phrase->IndexZone(), phrase, phrase->DonneDebutJetDsTexteur(jeton), ouverture,
                                     pos) ||
        ouverture == nullptr)
        return false;
    // The other sentence's tokens and their languages exist only once its language detection is
    // done, hence the wait before any reading.
    ouverture->AttendsAnalyseFinie(eTacheDetectionLangue);
    if (!PreparationLisible(*ouverture))
        return false;
    int32_t const j = ouverture->DonneNoJetonSelonPosDansTexteur(pos);
    if (j < 0 || j >= ouverture->NbJetons())
        return false;
    langueTrouvee = ouverture->DonneLangueJeton(j);
    return true;
}

// Text of its own is identified by the controller. Without any, the language is borrowed, in this
// order: the preceding coordinated sister, a mother already fixed, the sentence holding the
// opening delimiter, the end of the preceding sentence, the preferred active language.
// `indetermine` tells IdentifieLangue to leave the language open and look to the daughters.
eLangue Segment::IdentifieLangue_(bool &indetermine)
{
    indetermine = false;
    if (type == eTypeSegmentHorsAnalyse)
        return eLangue::Autre;
    ControleurPhrase const *ctrl = phrase->DonneCtrlCorr();

    // The two tests only read the text: for a segment without daughters (a
    // sentence's root, most often) they read it in the sentence's own text,
    // with no copy. A span the sentence's text does not hold takes the copy's
    // path, which reports it as ever.
    nbk::ChaineN const texte = [this] {
        if (filles != nullptr)
            return DonneTexteExcluantFilles();
        int32_t const d = DebutDansTextePhrase();
        int32_t const f = FinDansTextePhrase();
        std::u16string_view const v = phrase->DonneTexteOrigAnalyse().Prete();
        if (d < 0 || f > static_cast<int32_t>(v.size()))
            return DonneTexteExcluantFilles();
        if (f <= d)
            return nbk::ChaineN();
        // Borrows the sentence's characters, so it may not outlive this call or a change of that
        // text.
        return nbk::ChaineN(v.substr(static_cast<std::size_t>(d), static_cast<std::size_t>(f - d)), TagStatique());
    }();
    if (chaineling::ContientUneLettreOuCaractereNonLatin(texte) && !SeulementBlancsEtIntrons(texte)) {
        if (ctrl == nullptr) {
            // Without a controller there is no context to identify with.
            indetermine = true;
            return eLangue::Invalide;
        }
        bool attendre = false;
        eLangue const l = ctrl->IdentifieLangueSegment(*this, attendre);
        // The language found is still returned, but stays unfixed; with daughters it also becomes
        // provisional, which restricts what may replace it.
        if (attendre) {
            indetermine = true;
            if (filles != nullptr)
                langueProvisoire = true;
        }
        return l;
    }

    // No text of its own.
    if (coordonne && DonneMere() != nullptr && DonneMere()->EstMereDeCoordonnes())
        if (Segment const *soeur = DonneMere()->DonneSegmentCoordPrecedent(this))
            return soeur->langue;
    // Only a fixed language is inherited: a mother still open is herself waiting for a daughter's
    // answer.
    if (DonneMere() != nullptr && DonneMere()->langueFixee)
        return DonneMere()->langue;
    int32_t const premier = DonnePremierJetonAMoi();
    int32_t jumeau = 0;
    // The first own token may be `fin` when daughters cover everything, hence the bounds. A twin
    // of -1 means the delimiter's partner has to be sought through the controller.
    bool const ouvertAvant = premier < fin && premier < phrase->NbJetons() && phrase->EstIntronJumele(premier, jumeau) &&
                             jumeau == -1;
    if (ouvertAvant) {
        eLangue l = eLangue::Invalide;
        if (LangueOuvertureIntron(premier, l))
            return l;
    }
    // A sentence that makes up a whole paragraph and has daughters asks them first, instead of
    // taking the language of the preceding paragraph.
    if (premier == 0 && !ouvertAvant && filles != nullptr && phrase->EstEnDebutDeParagr() &&
        phrase->EstEnFinDeParagr(false)) {
        indetermine = true;
        return eLangue::Invalide;
    }
    if (PhraseImpl *prec = phrase->DonnePhrasePrec()) {
        prec->AttendsAnalyseFinie(eTacheDetectionLangue);
        if (!PreparationLisible(*prec))
            return eLangue::Invalide;
        int32_t const nb = prec->NbJetons();
        // The last token counts, not the root: a sentence ending on a quotation in another
        // language passes on the quotation's language.
        return nb > 0 ? prec->DonneLangueJeton(nb - 1) : eLangue::Invalide;
    }
    // Reached only when no sentence comes before; daughters are then preferred to the user's
    // preferred language.
    if (filles != nullptr) {
        indetermine = true;
        return eLangue::Invalide;
    }
    return ctrl != nullptr ? libparlance::DonneLangueActivePreferee(ctrl->DonneContextePerso()) : eLangue::Invalide;
}

// To be run after IdentifieLangue, whose result it spreads. In [0,10) with a daughter at [3,6),
// this segment writes 0 to 3 and 6 to 10, and the daughter writes 3 to 6.
void Segment::MarqueLangueJetons()
{
    // Each token once: this segment writes the tokens outside its daughters
    // (which lie in order, without crossing), the daughters write theirs, so
    // a deep tree costs no more than a flat one.
    int32_t const nb = std::min(fin, phrase->NbJetons());
    int32_t i = std::max(debut, 0);
    if (filles != nullptr)
        for (Segment *f : *filles) {
            phrase->MetsLangueJetons(i, std::min(f->debut, nb), langue);
            i = std::max(i, std::min(f->debut, nb));
            f->MarqueLangueJetons();
            i = std::max(i, f->fin);
        }
    phrase->MetsLangueJetons(i, nb, langue);
}

bool Segment::MemeLangueQuUnAncetre() const
{
    if (DonneMere() == nullptr)
        return false;
    for (Segment const *a = DonneMere(); a != nullptr; a = a->DonneMere())
        if (a->langue == langue)
            return true;
    return false;
}

// The first token outside the daughters whose alphabet is not neutral decides alone: it must be
// non-Latin and longer than one unit. A lone non-Latin symbol therefore gives false, even if
// longer non-Latin words follow.
bool Segment::EstNonLatin() const
{
    if (phrase == nullptr || !phrase->ContientJetonNonLatin())
        return false;
    int32_t const nb = std::min(fin, phrase->NbJetons());
    for (int32_t i = DonnePremierJetonAMoi(); i < nb; ++i) {
        bool dansFille = false;
        if (filles != nullptr)
            for (Segment const *f : *filles)
                if (i >= f->debut && i < f->fin) {
                    // Lands on the daughter's last token; the loop's own increment then steps past
                    // her.
                    i = f->fin - 1;
                    dansFille = true;
                    break;
                }
        if (dansFille)
            continue;
        int32_t const alphabet = static_cast<int32_t>(phrase->DonneAlphabet(i));
        if (alphabet == eAlphabetNeutre)
            continue;
        return alphabet == eAlphabetNonLatin && phrase->LgJetonDansTexteOrigAnalyse(i) > 1;
    }
    return false;
}

namespace {

// How far from a segment its identification reads an ancestor's text.
constexpr int32_t kFenetreContexte = 500;

} // namespace

// True when at least 100 letters were gathered. With no memo, the whole context goes into `liste`.
bool Segment::DonneContextePourIdentificationLangue(nbk::ListeT<UnSegmentAIdentifier> &liste) const
{
    ContextePartageIdentification *partage = nullptr;
    return RassembleContexte(liste, nullptr, partage);
}

// When `partage` comes back non-null, part of the context is there and not in `liste`, so the
// caller must read both. The memo owns that object, so the pointer holds only as long as its entry
// does.
bool Segment::DonneContextePartagePourIdentificationLangue(nbk::ListeT<UnSegmentAIdentifier> &liste,
                                                           ContextePartageIdentification *&partage) const
{
    partage = nullptr;
    return RassembleContexte(liste, phrase != nullptr ? phrase->DonneMemoIdentification() : nullptr, partage);
}

// Gathers text until 100 letters are reached, from the nearest source to the farthest: ancestors
// around the segment, text of the same level and type in the sentence, then neighbouring
// sentences. What was added stays in `liste` even when the answer is false.
bool Segment::RassembleContexte(nbk::ListeT<UnSegmentAIdentifier> &liste, MemoContextesIdentification *memo,
                                ContextePartageIdentification *&partage) const
{
    ControleurPhrase const *ctrl = phrase != nullptr ? phrase->DonneCtrlCorr() : nullptr;
    if (ctrl == nullptr)
        return false;
    ContextePerso const &contexte = ctrl->DonneContextePerso();
    bool const titre = phrase->EstTitre();
    auto ajoute = [&](nbk::ChaineN const &t) { liste.Ajoute(UnSegmentAIdentifier(contexte, t, titre, 0)); };
    // An ancestor's text around this segment: its whole span, but from no
    // more than kFenetreContexte units before the segment's start to no more
    // than twice that after it, cut at blanks, so that each segment of a long
    // sentence (whose span may run to the sentence's end) reads a bounded
    // part of it; the context wants about 100 letters.
    nbk::ChaineN const &textePhrase = phrase->DonneTexteOrigAnalyse();
    std::u16string_view const tp = textePhrase.Prete();
    int32_t const moiDebut = DebutDansTextePhrase();
    int32_t const moiFin = std::min(FinDansTextePhrase(), moiDebut + kFenetreContexte);
    auto autour = [&](Segment const *a) {
        int32_t d = std::max(a->DebutDansTextePhrase(), 0);
        int32_t f = std::min(a->FinDansTextePhrase(), static_cast<int32_t>(tp.size()));
        if (d < moiDebut - kFenetreContexte) {
            // For a segment starting at 2000 under an ancestor covering 0 to 10000, reading starts
            // at 1500 and moves forward to a blank, so no word is cut. Without a blank it stops at
            // the segment's own start.
            d = moiDebut - kFenetreContexte;
            while (d < moiDebut && !UniCaractere::EstBlanc(tp[static_cast<std::size_t>(d)]))
                ++d;
        }
        if (f > moiFin + kFenetreContexte) {
            f = moiFin + kFenetreContexte;
            while (f > moiFin && !UniCaractere::EstBlanc(tp[static_cast<std::size_t>(f - 1)]))
                --f;
        }
        return f > d ? textePhrase.SousChaine(static_cast<std::size_t>(d), static_cast<std::size_t>(f - d))
                     : nbk::ChaineN();
    };

    bool const seul = EstUnSeulMotEntreParentheses() ||
                      (DonneMere() != nullptr && DonneMere()->AUneSeuleFilleDeTypeIntron(typeIntron)) ||
                      type == eTypeSegmentItalique;
    int64_t nbLettres = 0;
    if (DonneMere() != nullptr && (DonneMere()->filles->Taille() == 1 || seul)) {
        for (Segment const *a = DonneMere(); a != nullptr; a = a->DonneMere()) {
            nbk::ChaineN const t = autour(a);
            int64_t const n = static_cast<int64_t>(chaineling::DonneNbLettres(t));
            if (n >= 100) {
                ajoute(t);
                return true;
            }
            // No ancestor had 100 letters. The root's text is kept only for a lone segment; for
            // the others the level reading below collects the sentence's text and replaces this
            // count.
            if (a->DonneMere() == nullptr) {
                if (seul)
                    ajoute(t);
                nbLettres = n;
            }
        }
    }
    if (!seul) {
        Segment const *racine = this;
        while (racine->DonneMere() != nullptr)
            racine = racine->DonneMere();
        if (memo != nullptr) {
            // The text for a level and type is read from the root, so it is the same for every
            // segment asking for that pair. The first one pays for the reading and the others
            // reuse it, which holds only while the tree and its text stay unchanged.
            std::unique_ptr<ContextePartageIdentification> &c =
                memo->niveaux[{static_cast<int32_t>(niveau), static_cast<int32_t>(typeIntron)}];
            if (c == nullptr) {
                c = std::make_unique<ContextePartageIdentification>();
                c->nbLettres = racine->DonneTextePourNiveau(niveau, typeIntron, c->unites);
            }
            if (!c->unites.EstVide())
                partage = c.get();
            // Taken from the memo on each call, also when an earlier segment filled the entry.
            nbLettres = c->nbLettres;
        } else {
            nbLettres = racine->DonneTextePourNiveau(niveau, typeIntron, liste);
        }
        if (nbLettres > 99)
            return true;
    }
    // An italic passage whose mother starts with a capital and ends with a full stop, exclamation
    // or question mark does not look at neighbouring sentences. The answer then depends on the
    // mother's length in characters, not on a count of letters.
    if (type == eTypeSegmentItalique && DonneMere() != nullptr) {
        int32_t const d = std::max(DonneMere()->DebutDansTextePhrase(), 0);
        int32_t const f = std::min(DonneMere()->FinDansTextePhrase(), static_cast<int32_t>(tp.size()));
        if (f > d && UniCaractere::EstMajuscule(tp[static_cast<std::size_t>(d)])) {
            char16_t const dernier = tp[static_cast<std::size_t>(f - 1)];
            if (dernier == u'.' || dernier == u'!' || dernier == u'?')
                return f - d > 99;
        }
    }

    // A root whose first daughter is neither coordinated nor placed after a separator reads
    // preceding sentences only, and from their segments, not their raw text.
    bool const seulementAvant = DonneMere() == nullptr && filles != nullptr && !filles->Premier()->coordonne &&
                                filles->Premier()->type != eTypeSegmentApresSeparateur;
    PhraseImpl *avant = phrase->DonnePhrasePrec();
    PhraseImpl *apres = seulementAvant ? nullptr : phrase->DonnePhraseSuiv();
    bool tourAvant = true;
    while (nbLettres < 100 && (avant != nullptr || apres != nullptr)) {
        if (seulementAvant) {
            avant->AttendsAnalyseFinie(eTacheDetectionLangue);
            // The segment tree needs the finished preparation. A sentence that cannot be read yet
            // adds nothing, and the walk goes on to the one before it.
            Segment const *r = PreparationLisible(*avant) ? avant->DonneSegmentRacine() : nullptr;
            if (r != nullptr)
                nbLettres += r->DonneTextePourNiveau(niveau, typeIntron, liste);
            avant = avant->DonnePhrasePrec();
            continue;
        }
        PhraseImpl *p = nullptr;
        // Alternates one sentence before, one after, moving outwards; when one side runs out, the
        // other supplies the rest.
        if ((tourAvant && avant != nullptr) || apres == nullptr) {
            p = avant;
            avant = avant->DonnePhrasePrec();
        } else {
            p = apres;
            apres = apres->DonnePhraseSuiv();
        }
        tourAvant = !tourAvant;
        // A neighbour's text may be corrected on the corrector's thread meanwhile.
        nbk::ChaineN const t = p->CopieTexteTexteurPourVoisine();
        int64_t const n = static_cast<int64_t>(chaineling::DonneNbLettres(t));
        if (n > 0) {
            ajoute(t);
            nbLettres += n;
        }
    }
    return nbLettres > 99;
}

// Climbs to the first segment no deeper than the level asked for, then collects downwards the own
// text of those matching both level and type. Returns the number of letters; a text without
// letters is not added.
int32_t Segment::DonneTextePourNiveau(eNiveauIntron niveauDemande, eTypeIntron typeDemande,
                                      nbk::ListeT<UnSegmentAIdentifier> &liste) const
{
    Segment const *s = this;
    while (s != nullptr && s->niveau > niveauDemande)
        s = s->DonneMere();
    if (s == nullptr)
        return 0;
    int32_t total = 0;
    if (s->niveau == niveauDemande && s->typeIntron == typeDemande) {
        nbk::ChaineN const t = s->DonneTexteExcluantFilles();
        int32_t const n = static_cast<int32_t>(chaineling::DonneNbLettres(t));
        if (n > 0) {
            ControleurPhrase const *ctrl = phrase != nullptr ? phrase->DonneCtrlCorr() : nullptr;
            if (ctrl != nullptr)
                liste.Ajoute(UnSegmentAIdentifier(ctrl->DonneContextePerso(), t, phrase->EstTitre(), 0));
            total += n;
        }
    }
    // Deeper daughters are skipped with their subtrees. Those kept are at or above the requested
    // level, so the recursive call does not climb back up here and loop.
    if (s->filles != nullptr)
        for (Segment const *f : *s->filles)
            if (f->niveau <= niveauDemande)
                total += f->DonneTextePourNiveau(niveauDemande, typeDemande, liste);
    return total;
}

// ---- Predicates ----

bool Segment::EstSegmentPrincipal() const
{
    // Besides the root, a coordinated part of a main segment is main too, and so is a passage
    // between delimiters with no letter outside it, such as a sentence entirely in quotation
    // marks.
    if (DonneMere() == nullptr)
        return true;
    if (coordonne && DonneMere()->EstSegmentPrincipal())
        return true;
    return EstEntreIntrons() && !ADuTexteAGauche() && !ADuTexteADroite();
}

bool Segment::EstEntreGuillemetsEtPrecedeDeDeuxPoints() const
{
    // The mother must add exactly one token on each side, the quotation marks: for a segment [5,9)
    // she is [4,10), and the colon ends the token before 4.
    return EstEntreIntrons() && EstGuillemets() && DonneMere() != nullptr && DonneMere()->debut == debut - 1 &&
           DonneMere()->fin == fin + 1 && DonneMere()->DonneCaractereDevant() == u':';
}

bool Segment::EstUnSeulMotEntreParentheses() const
{
    if (!EstEntreParentheses())
        return false;
    nbk::ChaineN const texte = phrase->DonneGraphieOrigDeA(debut, fin - 1, false, false);
    for (char16_t c : texte.Prete())
        if (UniCaractere::EstEspace(c))
            return false;
    return true;
}

// Only the first daughter is looked at, so coordinated and ordinary daughters should not be mixed
// under one mother.
bool Segment::EstMereDeCoordonnes() const
{
    return filles != nullptr && !filles->EstVide() && filles->Premier()->coordonne;
}

bool Segment::FillesIndependantes() const
{
    if (filles != nullptr)
        for (Segment const *f : *filles)
            if (f->independance != eIndependanceActif)
                return false;
    return true;
}

// A segment in its mother's language is left to her, unless it is coordinated; a mother of
// coordinated daughters leaves the work to them.
bool Segment::EstOKPourMotsManquants() const
{
    if (coordonne)
        return true;
    if (DonneMere() != nullptr && DonneMere()->langue == langue)
        return false;
    return !EstMereDeCoordonnes();
}

// ---- Readability ----

void Segment::CompteNbMotsPourPhraseLongue(std::vector<BornePhraseLisibilite> &bornes, int32_t &nbMots,
                                           Intervalles &ensemble) const
{
    // The daughters add their words and their spans straight into these
    // totals: a sum and a union, the same in any order.
    int32_t motsFilles = 0;
    Intervalles ensembleFilles;
    if (filles != nullptr)
        for (Segment const *f : *filles)
            f->CompteNbMotsPourPhraseLongue(bornes, motsFilles, ensembleFilles);
    // The segment's own spans and those its daughters left to it; without
    // the latter, its own are read where they are.
    if (!ensembleFilles.empty())
        intervalles.AjouteA(ensembleFilles);
    int32_t w = 0;
    bool const premiereCoordonnee = filles != nullptr && !filles->EstVide() && filles->Premier()->coordonne;
    // The daughters' words are added only to a segment that counts itself. Otherwise `w` stays 0
    // and the words they left go no further up, though their spans still do.
    if (!premiereCoordonnee && !EstInactif() && resAnalyse != nullptr && resAnalyse->EstLangueActive())
        w = resAnalyse->DonneStatsNbMots() + motsFilles;
    // The bound runs from the first span with letters to the last one; false
    // when there is none.
    auto const borne = [&](auto const &mien) {
        auto const aDuTexte = [this](auto const &i) {
            return IntervalleContientDuTexte(boost::icl::first(i), boost::icl::last(i) + 1);
        };
        auto const premier = std::find_if(mien.begin(), mien.end(), aDuTexte);
        if (premier == mien.end())
            return false;
        auto dernier = std::prev(mien.end());
        while (dernier != premier && !aDuTexte(*dernier))
            --dernier;
        int32_t const debutBorne = boost::icl::first(*premier);
        int32_t const finBorne = boost::icl::last(*dernier) + 1;
        if (debutBorne >= finBorne)
            return false;
        // The bound covers everything between its ends, including gaps left by daughters that have
        // a bound of their own.
        bornes.push_back(BornePhraseLisibilite{debutBorne, finBorne, w});
        return true;
    };
    bool const seul = ensembleFilles.empty();
    // A segment that gets its own bound returns without passing anything up, so its words are not
    // counted again in its mother. A parenthesis of 4 words that gets none adds them to a main
    // segment of 12, whose bound then carries 16. A segment without letters gets no bound and
    // falls through.
    if (w > 0 && (EstSegmentPrincipal() || EstEntreGuillemetsEtPrecedeDeDeuxPoints()) &&
        (seul ? borne(intervalles) : borne(ensembleFilles)))
        return;
    nbMots += w;
    if (seul)
        intervalles.AjouteA(ensemble);
    else
        ensemble += ensembleFilles;
}

// Needs the intervals from CalculeIntervalles. Bounds are appended to those already in `bornes`,
// the daughters' before the mother's; words and spans left over at the top are dropped.
void Segment::TrouveBornesPhraseLisibilite(std::vector<BornePhraseLisibilite> &bornes) const
{
    int32_t nbMots = 0;
    Intervalles ensemble;
    CompteNbMotsPourPhraseLongue(bornes, nbMots, ensemble);
}
