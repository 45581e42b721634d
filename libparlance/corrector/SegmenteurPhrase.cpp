/*
 * Builds the segment tree of one sentence in stages that hand data on through members. Passages
 * between signs and passages with text attributes are first gathered flat in enregistres and
 * indexed by token in parPosition; Assemble then hangs them under the root by containment and
 * empties both. The later stages work on the tree itself: semicolon cuts, separator cuts, passages
 * in the other script, forced languages and, last, the pieces of overlong segments. Their order
 * matters, since each stage reads the daughters that earlier ones placed. tableCaracteres links
 * character positions to token numbers and must be built before a non-empty set of ranges is
 * converted.
 */
#include "libparlance/corrector/SegmenteurPhrase.h"

#include <algorithm>
#include <string_view>

#include "libcorekit/strings/ChaineTemplateAvecAttributsSegments.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/types/ControleurPhrase.h"
#include "libparlance/text/TestsCaracteres.h"

namespace {

using Intervalle = boost::icl::discrete_interval<int32_t>;

// Token and character ranges here are half-open: Empan(3, 6) holds 3, 4 and 5. Reading one back
// therefore takes first() for the start and last() + 1 for the end.
Intervalle Empan(int32_t debut, int32_t fin)
{
    return Intervalle::right_open(debut, fin);
}

// A field of a token record's flags word (JetonsPhrase.h gives the layout).
uint32_t ChampJeton(uint32_t mot, unsigned premier, unsigned nombre)
{
    // Shifts the field down to bit 0, then masks it: with premier 24 and nombre 3 the mask is 7
    // and bits 24 to 26 come out as 0 to 7. nombre must stay under 32, or the shift is undefined.
    return (mot >> premier) & ((uint32_t(1) << nombre) - 1);
}

// The intrusion level and the twin kind in a token record's flags word: a
// segment none of whose tokens has either holds no intrusion.
constexpr uint32_t kChampsIntrusion = (uint32_t(3) << 17) | (uint32_t(7) << 24);

// The characters of a one-unit token at which the clause cuts may split.
bool EstCandidatCoupure(char16_t c)
{
    return c == u';' || c == u':' || c == u'/' || UniCaractere::EstTiretOuTDU(c);
}

constexpr std::u16string_view kEnsembleBarre = u" /:.&=";

// The zero that Car gives outside the text is not in the set, so a walk that leaves the text finds
// no sign there.
bool DansEnsembleBarre(char16_t c)
{
    return c != 0 && kEnsembleBarre.find(c) != std::u16string_view::npos;
}

// Rebuilds the ranges in half-open form whatever bounds the source map uses: first 3 and last 6
// become 3 to 7. Empty ranges are left out.
template <typename Map>
SegmenteurPhrase::PlagesCaracteres VersPlagesCaracteres(Map const &map)
{
    SegmenteurPhrase::PlagesCaracteres r;
    for (auto const &[intervalle, valeur] : map) {
        int32_t const debut = static_cast<int32_t>(boost::icl::first(intervalle));
        int32_t const fin = static_cast<int32_t>(boost::icl::last(intervalle)) + 1;
        if (debut < fin)
            r.set(std::make_pair(Empan(debut, fin), static_cast<uint32_t>(valeur)));
    }
    return r;
}

} // namespace

// The sentence is only pointed to, not owned, and must outlive this object.
SegmenteurPhrase::SegmenteurPhrase(PhraseImpl *phrase_) : phrase(phrase_) {}

// enregistres holds bare pointers and nothing is deleted here: Assemble has handed the segments to
// the tree by then.
SegmenteurPhrase::~SegmenteurPhrase() = default;

void SegmenteurPhrase::Segmente(Segment *racine)
{
    Coupe(racine, true);
}

void SegmenteurPhrase::SegmenteEnEntier(Segment *racine)
{
    Coupe(racine, false);
}

// Runs the stages in order. With raccourcis false, introns and coupures stay true and Assemble is
// called even with nothing recorded; the tree must come out the same either way. A new kind of cut
// must therefore also be made visible to the first look over the tokens, or Segmente would skip
// it.
void SegmenteurPhrase::Coupe(Segment *racine, bool raccourcis)
{
    // One look over the tokens tells what the walks below could find: the
    // intrusions need a token with an intrusion level or a twin kind, the cuts
    // a one-unit token that is a semicolon, a colon, a slash or a dash. Most
    // sentences have neither, and every walk would then find nothing.
    bool introns = true;
    bool coupures = true;
    if (raccourcis) {
        // Bounds and text read once: the records are walked by pointer.
        int32_t const debut = std::max(racine->JetonDebut(), 0);
        int32_t const fin = std::min(racine->JetonFin(), phrase->NbJetons());
        std::u16string_view const texte = Texte().Prete();
        uint32_t champs = 0;
        bool candidat = false;
        // This test also guards the reference below: Enregistrement(debut) needs debut under the
        // token count, which an empty range does not ensure.
        if (debut < fin) {
            JetonPhrase const *r = &Enregistrement(debut);
            JetonPhrase const *const dernier = r + (fin - debut);
            for (; r != dernier; ++r) {
                champs |= r->attributs;
                if (r->lgDansTexteOrig == 1 && r->posDansTexteOrig < texte.size())
                    candidat |= EstCandidatCoupure(texte[r->posDansTexteOrig]);
            }
        }
        introns = (champs & kChampsIntrusion) != 0;
        coupures = candidat;
    }
    if (introns)
        Introns(racine);
    // The table serves only to convert the attributed passages and the forced
    // languages: a sentence with neither never reads it.
    if (!phrase->DonneTexteOrigAnalyseAvecAttributs().Attributs().empty() || !phrase->DonneLanguesForcees().empty())
        ConstruisTableCaracteres();
    // Must come after Introns: Accepte compares the attributed passages with those already
    // recorded, and the ones between signs win.
    PassagesAttribues();
    // Nothing recorded: the root keeps no daughter to place.
    if (!raccourcis || !enregistres.empty())
        Assemble(racine);
    if (coupures) {
        CoupuresPointVirgule(racine);
        CoupuresSeparateurs(racine);
    }
    if (phrase->ContientJetonNonLatin()) {
        // The list is filled before the walk, so the daughters that PassagesAutreEcriture adds are
        // not walked in their turn.
        nbk::ListeC<Segment *> segments;
        racine->DonneSegments(segments);
        // Daughters first: the tree walk is mother first, so walk it backwards.
        std::vector<Segment *> ordre(segments.begin(), segments.end());
        for (auto it = ordre.rbegin(); it != ordre.rend(); ++it)
            PassagesAutreEcriture(*it);
    }
    ControleurPhrase const *ctrl = phrase->DonneCtrlCorr();
    if (ctrl != nullptr) {
        eLangue const langueZone = ctrl->DonneLangueForceeZone(phrase->IndexZone());
        // When only the zone has a language, the ranges are empty and ConvertisPlages does not
        // read the table, which may not have been built.
        if (!phrase->DonneLanguesForcees().empty() || langueZone != eLangue::Invalide)
            LanguesForcees(racine, ConvertisPlages(phrase->DonneLanguesForcees(), false), langueZone);
    }
    // A shorter sentence has no segment that long.
    if (phrase->NbJetons() >= PhraseImpl::kNbJetonsMaxCorrection)
        Morceaux(racine);
}

// Goes down the tree until it meets a segment with too many tokens of its own, replaces or fills
// it with pieces, then goes on into the passages that the pieces took under them.
void SegmenteurPhrase::Morceaux(Segment *s)
{
    // A passage left out of the analysis stays whole: its pieces would be analysed.
    if (s->DonneType() == eTypeSegmentHorsAnalyse)
        return;
    // Returns a copy of the daughters: a call on one of them can remove it from this segment and
    // put pieces in its place, which would upset a walk over the live list.
    auto const filles = [s] {
        Segment::Filles const *f = s->DonneFilles();
        return f != nullptr ? std::vector<Segment *>(f->begin(), f->end()) : std::vector<Segment *>();
    };
    // A mother of coordinated segments is not analysed itself: its parts are.
    if (s->EstMereDeCoordonnes()) {
        for (Segment *f : filles())
            Morceaux(f);
        return;
    }
    std::vector<int32_t> const debuts = DebutsDesMorceaux(*s);
    if (debuts.empty()) {
        for (Segment *f : filles())
            Morceaux(f);
        return;
    }
    // Bounds, level and type are read before EnleveFille takes s out of the tree; s is not used
    // after that.
    int32_t const debut = s->JetonDebut();
    int32_t const fin = s->JetonFin();
    eNiveauIntron const niveau = s->DonneNiveau();
    eTypeIntron const typeIntron = s->DonneTypeIntron();
    Segment *cible = s;
    if (s->EstCoordonne() && s->DonneMere() != nullptr && s->DonneMere()->EstMereDeCoordonnes()) {
        // A part of a clause split: the pieces take its place among the parts.
        cible = s->DonneMere();
        cible->EnleveFille(s);
    }
    // Each piece takes under it the passages it holds: the cuts fall between
    // them, never inside one, and each piece holds tokens of its own.
    std::vector<Segment *> morceaux;
    int32_t a = debut;
    // One turn more than there are starts, the last piece running to the segment's end. For tokens
    // 0 to 250 with starts 100 and 180, the pieces are 0 to 100, 100 to 180 and 180 to 250.
    for (std::size_t k = 0; k <= debuts.size(); ++k) {
        int32_t const b = k < debuts.size() ? debuts[k] : fin;
        auto *morceau = new Segment(phrase, a, b, eTypeSegmentMorceau, niveau, typeIntron, true);
        morceaux.push_back(morceau);
        cible->AjouteFilleAuBonEndroit(morceau);
        a = b;
    }
    // Only the daughters of the pieces are visited, since the pieces themselves are already under
    // the limit. The list is copied here too, because the calls may change it.
    for (Segment *morceau : morceaux)
        if (Segment::Filles const *f = morceau->DonneFilles())
            for (Segment *fille : std::vector<Segment *>(f->begin(), f->end()))
                Morceaux(fille);
}

// Walks the segment once, counting only tokens outside the daughters, and cuts each time the count
// reaches kMax. An empty result means that the segment is short enough to stay whole.
std::vector<int32_t> SegmenteurPhrase::DebutsDesMorceaux(Segment const &s) const
{
    int32_t const debut = s.JetonDebut();
    int32_t const fin = std::min(s.JetonFin(), phrase->NbJetons());
    std::vector<std::pair<int32_t, int32_t>> filles;
    // The segment's own tokens are its length less that of its daughters, which holds as long as
    // the daughters do not overlap. A segment of 200 tokens with daughters of 30 and 50 has 120.
    int32_t propres = fin - debut;
    if (Segment::Filles const *f = s.DonneFilles())
        for (Segment const *fille : *f) {
            filles.emplace_back(fille->JetonDebut(), fille->JetonFin());
            propres -= fille->JetonFin() - fille->JetonDebut();
        }
    constexpr int32_t kMax = PhraseImpl::kNbJetonsMaxCorrection - 1;
    std::vector<int32_t> debuts;
    if (propres <= kMax)
        return debuts;
    std::sort(filles.begin(), filles.end());
    // A piece ends at the last blank before it grows too long, after a comma,
    // a semicolon or a colon when one falls in its second half (a clause then
    // stays whole for the grammar); at its last token when there is no blank.
    // Each cut is before a token of the segment's own, so no passage is cut.
    struct Coupe {
        int32_t jeton = -1;
        int32_t compte = 0;  // own tokens of the piece before it
    };
    Coupe blanc;
    Coupe signe;
    int32_t compte = 0;
    auto fille = filles.begin();
    for (int32_t j = debut; j < fin;) {
        // Jumps over a daughter to the token after it, without counting. The max keeps j from
        // moving back.
        if (fille != filles.end() && fille->first <= j) {
            j = std::max(j, fille->second);
            ++fille;
            continue;
        }
        // A cut needs at least one own token before it, otherwise a piece would have none; this
        // also keeps j - 1 inside the segment.
        if (compte > 0 && phrase->DonneNbBlancsOrig(j - 1) > 0) {
            blanc = {j, compte};
            JetonPhrase const &avant = Enregistrement(j - 1);
            char16_t const c = avant.lgDansTexteOrig == 1 ? Car(avant.posDansTexteOrig) : u'\0';
            if (c == u',' || c == u';' || c == u':')
                signe = {j, compte};
        }
        // Token j would be one too many for the piece. If kMax were 10, with a comma cut at count
        // 6 and a later blank at count 9, the comma would win because 6 >= 5; at count 4 it would
        // lose to the blank.
        if (compte == kMax) {
            Coupe coupe{j, compte};
            if (signe.jeton >= 0 && signe.compte >= kMax / 2)
                coupe = signe;
            else if (blanc.jeton >= 0)
                coupe = blanc;
            debuts.push_back(coupe.jeton);
            // Own tokens between the cut and j already belong to the next piece: a cut at count 6
            // of 10 leaves 4.
            compte -= coupe.compte;
            // A blank seen after the cut stays usable, its count made relative to the new piece: 9
            // becomes 3 after a cut at 6. No sign needs keeping, since a sign is recorded together
            // with a blank and none can lie after the chosen cut.
            blanc = blanc.jeton > coupe.jeton ? Coupe{blanc.jeton, blanc.compte - coupe.compte} : Coupe{};
            signe = Coupe{};
        }
        ++compte;
        ++j;
    }
    return debuts;
}

// Keeps the segment in both structures: the list for Assemble, the map for Accepte. A passage
// between signs is indexed one token wider on each side, so tokens 3 to 6 are found under 2 to 7
// and a candidate that takes in the signs meets it.
void SegmenteurPhrase::Enregistre(Segment *s)
{
    enregistres.push_back(s);
    int32_t const elargi = s->DonneType() == eTypeSegmentEntreIntrons ? 1 : 0;
    parPosition += std::make_pair(Empan(s->JetonDebut() - elargi, s->JetonFin() + elargi), std::set<Segment *>{s});
}

// Records the passages that signs open inside g, then calls itself on each one to find those
// nested in it. g itself is not changed; the nesting is rebuilt later from the positions alone.
void SegmenteurPhrase::Introns(Segment *g)
{
    int32_t const nb = phrase->NbJetons();
    int32_t depart = g->JetonDebut();
    // Both walks below look only for a token with an intrusion level or a twin
    // kind: most segments have none, and one pass over the records shows it.
    uint32_t champs = 0;
    for (int32_t t = std::max(depart, 0); t < g->JetonFin() && t < nb; ++t)
        champs |= Enregistrement(t).attributs;
    if ((champs & kChampsIntrusion) == 0)
        return;
    // Only a segment that covers the whole sentence gets here. The nested calls cannot, as their
    // passages leave out at least the sign that bounds them.
    if (g->JetonDebut() == 0 && g->JetonFin() == nb && nb > 0) {
        // An intrusion opened in an earlier sentence and closed in this one.
        int32_t const debut0 = phrase->DebutJetonDansTexteOrigAnalyse(0);
        // Goes backwards, so the last suitable closing sign is taken. The passage runs from token
        // 0 up to that sign, and the main walk resumes just after it.
        for (int32_t t = nb - 1; t >= 1; --t) {
            // Twin kind 3: the twin is in an earlier sentence.
            bool const jumeauAvant = ChampJeton(Enregistrement(t).attributs, 24, 3) == 3;
            if (jumeauAvant && phrase->DebutJetonDansTexteOrigAnalyse(t) - debut0 > 4 && !phrase->IgnoreAnalyse(t)) {
                auto *s = new Segment(phrase, 0, t, eTypeSegmentEntreIntrons, phrase->DonneNiveauIntron(t),
                                      phrase->DonneTypeIntron(t), false);
                Enregistre(s);
                Introns(s);
                depart = t + 1;
                break;
            }
        }
    }
    for (int32_t a = depart; a < g->JetonFin() && a < nb; ++a) {
        if (ChampJeton(Enregistrement(a).attributs, 17, 2) == 0 || phrase->IgnoreAnalyse(a))
            continue;
        int32_t jumeau = 0;
        int32_t fin = 0;
        eTypeSegment type = eTypeSegmentEntreIntrons;
        eNiveauIntron niveau{};
        eTypeIntron typeIntron = eTypeIntronAucun;
        if (phrase->EstIntronJumele(a, jumeau)) {
            if (jumeau == -1)
                continue;
            // A twin beyond the segment is brought back to its end, so a passage does not leave
            // its mother. A twin at or before a makes fin too small and is rejected by the test
            // below.
            fin = std::min(g->JetonFin(), jumeau);
            niveau = phrase->DonneNiveauIntron(a);
            typeIntron = phrase->DonneTypeIntron(a);
        } else if (a > g->JetonDebut() && a < g->JetonFin() - 1 && !phrase->JumeauSature(a)) {
            // A sign whose twin lies past what its record can name is paired
            // somewhere: it opens no passage running to the segment's end.
            fin = g->JetonFin();
            // With no twin, the passage runs to the end of g and takes the level and type of g,
            // not those of the sign.
            type = eTypeSegmentIntronNonJumele;
            niveau = g->DonneNiveau();
            typeIntron = g->DonneTypeIntron();
        } else {
            continue;
        }
        // Nothing lies between the signs: for a sign at 4 with its twin at 5, a + 1 is already
        // fin.
        if (a + 1 >= fin)
            continue;
        int32_t const debutCar = phrase->DebutJetonDansTexteOrigAnalyse(a);
        // For an unpaired sign in the root, fin can be the token count, so this call must accept
        // the number just past the last token.
        int32_t const finCar = phrase->DebutJetonDansTexteOrigAnalyse(fin);
        // The length counts the opening sign: with one-character signs at 10 and 14, three
        // characters lie between them, the difference is 4 and the passage is dropped. Four
        // characters between them give 5 and it is kept.
        if (finCar - debutCar <= 4)
            continue;
        // A passage whose opening sign starts the characters [~ is kept only if it has a space
        // somewhere before its end.
        if (Texte().ContientALaPos(nbk::ChaineN(u"[~"), static_cast<std::size_t>(debutCar), nbk::ChaineN::kMalgrayRien)) {
            bool espace = false;
            for (int32_t c = debutCar; c < finCar && !espace; ++c)
                espace = UniCaractere::EstEspace(Car(c));
            if (!espace)
                continue;
        }
        // For these two types a comma just before the end is left to the mother: with fin 9 and a
        // comma at token 8, the passage ends at 8. The length must be tested again after this.
        if ((typeIntron == eTypeIntron8 || typeIntron == eTypeIntron9) &&
            phrase->DonneChaineJetonAGauche(fin) == nbk::ChaineN(u","))
            --fin;
        if (a + 1 >= fin)
            continue;
        auto *s = new Segment(phrase, a + 1, fin, type, niveau, typeIntron, false);
        Enregistre(s);
        Introns(s);
        // What lies inside was handled by the nested call. The loop's increment then steps over
        // the token at the passage's end: the closing sign, or the comma left out above.
        a = s->JetonFin();
    }
}

// Gives each character the number of its token, or -1 when it is in none. For "ab c" with two
// tokens the table is 0, 0, -1, 1, 2.
void SegmenteurPhrase::ConstruisTableCaracteres()
{
    int32_t const lg = static_cast<int32_t>(Texte().Longueur());
    int32_t const nb = phrase->NbJetons();
    tableCaracteres.assign(static_cast<std::size_t>(lg) + 1, -1);
    // The extra entry lets a range that ends with the text convert to the token count, the
    // half-open end of the last token.
    tableCaracteres.back() = nb;
    for (int32_t i = 0; i < nb; ++i) {
        JetonPhrase const &r = Enregistrement(i);
        int32_t const debut = r.posDansTexteOrig;
        int32_t const fin = std::min<int32_t>(debut + r.lgDansTexteOrig, lg);
        for (int32_t c = std::max(debut, 0); c < fin; ++c)
            tableCaracteres[static_cast<std::size_t>(c)] = i;
    }
}

// Both ends are moved forward to the next character that belongs to a token, so blanks at the
// edges do not count. In "ab c", characters 0 to 3 give token 0 alone, as position 3 already
// belongs to token 1.
SegmenteurPhrase::PlagesJetons SegmenteurPhrase::ConvertisPlages(PlagesCaracteres const &plages, bool strict) const
{
    PlagesJetons resultat;
    int32_t const taille = static_cast<int32_t>(tableCaracteres.size());
    int32_t const nb = phrase->NbJetons();
    // The first character at or after pos that belongs to a token (the last
    // entry, the token count, counts as one), or -1 past the table.
    auto cherche = [&](int32_t pos) {
        for (int32_t c = std::max(pos, 0); c < taille; ++c)
            if (tableCaracteres[static_cast<std::size_t>(c)] != -1)
                return c;
        return -1;
    };
    for (auto const &[intervalle, valeur] : plages) {
        int32_t const cs = boost::icl::first(intervalle);
        int32_t const ce = boost::icl::last(intervalle) + 1;
        int32_t const posD = cherche(cs);
        int32_t const posE = cherche(ce);
        if (posD < 0 || posE < 0)
            continue;
        int32_t const d = tableCaracteres[static_cast<std::size_t>(posD)];
        int32_t e = tableCaracteres[static_cast<std::size_t>(posE)];
        // A range that covers only blanks, or that starts and ends in the same token, is dropped
        // in both modes.
        if (d == e)
            continue;
        // An end is inside a token when the character before it has the same token number. A start
        // inside a token needs no widening in the extended mode, because d is already that token.
        bool const debutDansJeton = posD > 0 && tableCaracteres[static_cast<std::size_t>(posD) - 1] == d;
        bool const finDansJeton = posE > 0 && tableCaracteres[static_cast<std::size_t>(posE) - 1] == e;
        if (strict && (debutDansJeton || finDansJeton))
            continue;
        // In "ab cd", characters 0 to 4 end inside token 1, so e goes from 1 to 2 and the whole
        // token is taken.
        if (!strict && finDansJeton)
            e = std::min(e + 1, nb);
        // Two extended ranges can meet on one token; set then keeps the value of the later one.
        if (d < e)
            resultat.set(std::make_pair(Empan(d, e), valeur));
    }
    return resultat;
}

// Tells whether the candidate can join the recorded passages without crossing or repeating one. It
// neither records nor deletes the candidate, which stays with the caller, but it may change the
// type of a passage already recorded.
bool SegmenteurPhrase::Accepte(Segment *candidat)
{
    std::set<Segment *> voisins;
    auto const [premier, dernier] = parPosition.equal_range(Empan(candidat->JetonDebut(), candidat->JetonFin()));
    for (auto it = premier; it != dernier; ++it)
        voisins.insert(it->second.begin(), it->second.end());
    for (Segment *s2 : voisins) {
        // The passage already recorded stays, but it must still be left out of the analysis if the
        // candidate was to be.
        if (candidat->EstMemePos(s2->JetonDebut(), s2->JetonFin())) {
            if (candidat->DonneType() == eTypeSegmentHorsAnalyse)
                s2->MetsType(eTypeSegmentHorsAnalyse);
            return false;
        }
        if (candidat->Chevauche(s2))
            return false;
        // A candidate that differs only by one or both signs counts as the same passage: for
        // tokens 3 to 6, the ranges 2 to 6, 3 to 7 and 2 to 7 are refused.
        if (s2->DonneType() == eTypeSegmentEntreIntrons) {
            int32_t const d = s2->JetonDebut();
            int32_t const f = s2->JetonFin();
            if (candidat->EstMemePos(d - 1, f) || candidat->EstMemePos(d, f + 1) || candidat->EstMemePos(d - 1, f + 1))
                return false;
        }
    }
    return candidat->JetonDebut() < candidat->JetonFin();
}

// Attribute 16 goes before attribute 1, so an italic range over the same tokens as a passage left
// out of the analysis is the one refused. Conversion is strict: an attribute that starts or stops
// inside a token makes no passage.
void SegmenteurPhrase::PassagesAttribues()
{
    nbk::ChaineNAvecAttributs const &texte = phrase->DonneTexteOrigAnalyseAvecAttributs();
    // Most sentences carry no attribute: no passage to look for.
    if (texte.Attributs().empty())
        return;
    int32_t const nb = phrase->NbJetons();
    for (auto const &[intervalle, valeur] :
         ConvertisPlages(VersPlagesCaracteres(texte.DonneMapPourAttribut(16)), true)) {
        (void)valeur;
        // Accepte works on a segment, so one is built first. If refused, no structure holds it and
        // it must be deleted here.
        auto *c = new Segment(phrase, boost::icl::first(intervalle), boost::icl::last(intervalle) + 1,
                              eTypeSegmentHorsAnalyse, eNiveauIntron{}, eTypeIntronAucun, false);
        if (Accepte(c))
            Enregistre(c);
        else
            delete c;
    }
    for (auto const &[intervalle, valeur] :
         ConvertisPlages(VersPlagesCaracteres(texte.DonneMapPourAttribut(1)), true)) {
        (void)valeur;
        int32_t const b = boost::icl::first(intervalle);
        int32_t const e = boost::icl::last(intervalle) + 1;
        // Italics over the whole sentence would only repeat the root, and italics without a
        // letter, such as a lone comma, make no passage.
        if ((b == 0 && e == nb) || !chaineling::ContientUneLettreOuCaractereNonLatin(phrase->DonneChaineOrigAnalyse(b, e)))
            continue;
        auto *c = new Segment(phrase, b, e, eTypeSegmentItalique, eNiveauIntron{}, eTypeIntronAucun, false);
        if (Accepte(c))
            Enregistre(c);
        else
            delete c;
    }
}

// Sorting by start, longest first on equal starts, puts a mother before her daughters, so one pass
// with a stack builds the tree. This relies on the passages being nested or apart, never crossing.
void SegmenteurPhrase::Assemble(Segment *racine)
{
    std::stable_sort(enregistres.begin(), enregistres.end(), [](Segment const *a, Segment const *b) {
        if (a->JetonDebut() != b->JetonDebut())
            return a->JetonDebut() < b->JetonDebut();
        return a->JetonFin() > b->JetonFin();
    });
    std::vector<Segment *> pile{racine};
    for (Segment *s : enregistres) {
        // Drops the open passages that do not contain s; the root always stays. With 2 to 10, 3 to
        // 6 and 7 to 9, the second goes under the first, then is dropped so that the third also
        // goes under the first.
        while (pile.size() > 1 && !s->EstInclusDans(pile.back()))
            pile.pop_back();
        pile.back()->AjouteFille(s);
        pile.push_back(s);
    }
    // The tree owns them now.
    enregistres.clear();
    parPosition.clear();
}

// Splits the deepest segment around each separating semicolon into coordinated parts, the
// semicolon staying with the left one. For tokens 0 to 20 with semicolons at 5 and 12, the first
// cut gives 0 to 6 and 6 to 20; the second replaces 6 to 20 by 6 to 13 and 13 to 20, so the parts
// are sisters.
void SegmenteurPhrase::CoupuresPointVirgule(Segment *racine)
{
    for (int32_t j = racine->JetonDebut() + 1; j <= racine->JetonFin() - 2; ++j) {
        if (!EstJetonDUnCaractere(j, u';') || !EstSeparateurPointVirgule(j))
            continue;
        Segment *s2 = racine->DonneSegmentProfond(j);
        if (s2 == nullptr || s2->DonneType() == eTypeSegmentHorsAnalyse)
            continue;
        if (!(j + 1 > s2->JetonDebut() && j + 1 < s2->JetonFin()))
            continue;
        // Read before the part is taken out of its mother, since both new parts are built from
        // these values.
        int32_t const debut = s2->JetonDebut();
        int32_t const fin = s2->JetonFin();
        eNiveauIntron const niveau = s2->DonneNiveau();
        eTypeIntron const typeIntron = s2->DonneTypeIntron();
        Segment *cible = s2;
        if (s2->EstCoordonne() && s2->DonneMere() != nullptr) {
            // A part of an earlier split: its mother takes its place.
            cible = s2->DonneMere();
            cible->EnleveFille(s2);
        }
        cible->AjouteFilleAuBonEndroit(
            new Segment(phrase, debut, j + 1, eTypeSegmentPointVirgule, niveau, typeIntron, true));
        cible->AjouteFilleAuBonEndroit(new Segment(phrase, j + 1, fin, eTypeSegmentPointVirgule, niveau, typeIntron, true));
    }
}

// Unlike a semicolon, a separator makes one daughter, from the next token to the end of the
// segment, and stays with the mother. A second one then cuts inside that daughter: colons at 4 and
// 7 in tokens 0 to 10 give 5 to 10, and 8 to 10 under it. Coming after the semicolon cuts keeps
// such a daughter inside its clause.
void SegmenteurPhrase::CoupuresSeparateurs(Segment *racine)
{
    for (int32_t j = racine->JetonDebut() + 1; j <= racine->JetonFin() - 2; ++j) {
        JetonPhrase const &r = Enregistrement(j);
        if (r.lgDansTexteOrig != 1)
            continue;
        int32_t const pos = r.posDansTexteOrig;
        char16_t const c = Car(pos);
        // A dash that has an intrusion type already serves as a delimiter and must not cut again.
        bool const separe = (c == u':' && EstSeparateurDeuxPoints(j)) || (c == u'/' && EstSeparateurBarreOblique(j)) ||
                            (UniCaractere::EstTiretOuTDU(c) && phrase->DonneTypeIntron(j) == eTypeIntronAucun &&
                             phrase->ContexteOKPourTiretOuTDUSeparateur(pos));
        if (!separe)
            continue;
        Segment *s2 = racine->DonneSegmentProfond(j);
        if (s2 == nullptr || s2->DonneType() == eTypeSegmentHorsAnalyse || j + 1 >= s2->JetonFin())
            continue;
        s2->AjouteFilleAuBonEndroit(new Segment(phrase, j + 1, s2->JetonFin(), eTypeSegmentApresSeparateur,
                                                s2->DonneNiveau(), s2->DonneTypeIntron(), false));
    }
}

// Takes the colon as a separator unless a test below rules it out; it needs a token on both sides.
bool SegmenteurPhrase::EstSeparateurDeuxPoints(int32_t j) const
{
    if (phrase->PreteJetonPrec(j) == nullptr || phrase->PreteJetonSuiv(j) == nullptr)
        return false;
    int32_t precedent = phrase->DonneJetonPrecedent(j);
    if (precedent < 0)
        precedent = 0;
    // Tokens with no characters in the text are passed over, so the test for digits sees the next
    // written one.
    int32_t suivant = j + 1;
    while (suivant < phrase->NbJetons() && phrase->LgJetonDansTexteOrigAnalyse(suivant) == 0)
        ++suivant;
    nbk::ChaineN const avant = phrase->DonneGraphieOrigDeA(precedent, precedent, false, false);
    if (phrase->DonneNbBlancsOrig(j) == 0) {
        std::u16string_view const a = avant.Prete();
        auto commencePar = [&a](std::u16string_view debut) { return a.substr(0, debut.size()) == debut; };
        if ((a.size() == 3 && commencePar(u"ftp")) || (a.size() == 4 && commencePar(u"http")) ||
            (a.size() == 5 && commencePar(u"https")) || (a.size() == 6 && commencePar(u"mailto")))
            return false;
        // The token before the colon may be only the end of a longer word, as in a web address
        // with a port number. Going back to the previous space gives the whole word to test.
        if (phrase->DonneNbBlancsOrig(precedent) == 0) {
            std::u16string_view const t = Texte().Prete();
            std::size_t debut = static_cast<std::size_t>(phrase->DebutJetonDansTexteOrigAnalyse(precedent));
            while (debut > 0 && !UniCaractere::EstEspace(t[debut - 1]))
                --debut;
            std::u16string_view const mot = t.substr(debut);
            if (mot.substr(0, 4) == u"http" || mot.substr(0, 3) == u"www")
                return false;
        }
    }
    if (suivant < phrase->NbJetons()) {
        nbk::ChaineN const apres = phrase->DonneGraphieOrigDeA(suivant, suivant, false, false);
        // Keeps times and ratios whole, as in 12:30. Blanks around the colon make no difference
        // here: 12 : 30 is kept too.
        if (!avant.EstVide() && !apres.EstVide() && UniCaractere::EstChiffre(avant.PremierCar()) &&
            UniCaractere::EstChiffre(apres.PremierCar()))
            return false;
    }
    return true;
}

// Looks at the word around the slash as characters, not tokens. A slash at the very start or end
// of the text does not separate.
bool SegmenteurPhrase::EstSeparateurBarreOblique(int32_t j) const
{
    int64_t const c = phrase->DebutJetonDansTexteOrigAnalyse(j);
    int64_t const lg = static_cast<int64_t>(Texte().Longueur());
    if (c == 0 || c >= lg - 1)
        return false;
    int64_t k = c - 1;
    // Finds the nearest sign of the set on the left, then likewise on the right. Anything but a
    // space or the edge of the text means that the word holds another such sign: both slashes of
    // a/b/c fail this way.
    while (k >= 0 && !DansEnsembleBarre(Car(k)))
        --k;
    if (k >= 0 && Car(k) != u' ')
        return false;
    int64_t m = c + 1;
    while (m < lg && !DansEnsembleBarre(Car(m)))
        ++m;
    if (m < lg && Car(m) != u' ')
        return false;
    if (UniCaractere::EstChiffre(Car(c - 1)) && UniCaractere::EstChiffre(Car(c + 1)))
        return false;
    if (c == lg - 2 || !UniCaractere::EstLettre(Car(c + 1)))
        return true;
    // A letter alone after the slash does not make a word: in "km/h " a space follows the h and
    // the slash does not cut, while in "et/ou " the u makes it a separator.
    char16_t const c2 = Car(c + 2);
    return !UniCaractere::EstEspace(c2) &&
           (UniCaractere::EstAlphaNumerique(c2) || DansEnsembleBarre(c2) || UniCaractere::EstApostrophe(c2));
}

bool SegmenteurPhrase::EstSeparateurPointVirgule(int32_t j) const
{
    if (j >= phrase->NbJetons() - 1)
        return false;
    int64_t const c = phrase->DebutJetonDansTexteOrigAnalyse(j);
    // Car gives 0 past the end of the text, so these reads need no bounds test and a 0 matches
    // none of the signs below.
    char16_t const k1 = Car(c + 1);
    char16_t const k2 = Car(c + 2);
    char16_t const k3 = Car(c + 3);
    char16_t const b1 = c > 0 ? Car(c - 1) : u'\0';
    // Emoticons.
    if (UniCaractere::EstTiretOuTDU(k1) && k2 != 0 && std::u16string_view(u"()/>DIOP\\]o").find(k2) != std::u16string_view::npos)
        return false;
    if (k2 == u')' && (k1 == u'*' || k1 == u'^' || k1 == u'o'))
        return false;
    if (k1 == u'(' || k1 == u')' || k1 == u']')
        return false;
    // The semicolon is the third character of these words, so the comparison starts two characters
    // earlier; the test on c keeps that start inside the text.
    if (c >= 2) {
        std::u16string_view const t = Texte().Prete().substr(static_cast<std::size_t>(c - 2));
        if (t.substr(0, 5) == u"tl;dr" || t.substr(0, 5) == u"tl;pl")
            return false;
    }
    // Contractions typed with a semicolon (don;t, I;ll, you;re...).
    auto lettre = [](char16_t x) { return x != 0 && UniCaractere::EstLettre(x); };
    // After n, a lone t is a contraction: "don;t " has no letter after the t and does not
    // separate, whereas "bon;tu" does.
    if (b1 == u'n' && k1 == u't')
        return lettre(k2);
    if (k1 != u'd' && k1 != u'l' && k1 != u'r' && k1 != u's' && k1 != u'v')
        return true;
    // A single letter with no other after it, as in "I;d " or "it;s ", is the end of a
    // contraction.
    if (!lettre(k2))
        return false;
    if (k1 == u'd' || k1 == u's')
        return true;
    // For ll, re and ve, the third character decides: "I;ll " and "you;re " are contractions, but
    // "fini;reste" goes on with an s after re and separates.
    if (k1 == u'l')
        return k2 == u'l' ? lettre(k3) : true;
    return k2 == u'e' ? lettre(k3) : true;
}

// Finds which script dominates the segment's own text, then makes a daughter of each run of tokens
// in the other one. The daughters' text is not counted, as they are judged by themselves.
void SegmenteurPhrase::PassagesAutreEcriture(Segment *s)
{
    int64_t latins = 0;
    int64_t nonLatins = 0;
    nbk::ChaineN const texte = s->DonneTexteExcluantFilles();
    for (char16_t c : texte.Prete()) {
        if (UniCaractere::EstCaractereLatin(c, true)) {
            if (UniCaractere::EstLettre(c))
                ++latins;
        } else if (!UniCaractere::EstBlanc(c)) {
            ++nonLatins;
        }
    }
    // Only letters count for Latin, but any non-blank character counts for the other side. A tie
    // goes to Latin.
    int32_t const dominante = nonLatins > latins ? eAlphabetNonLatin : eAlphabetLatin;
    int32_t const minoritaire = dominante == eAlphabetNonLatin ? eAlphabetLatin : eAlphabetNonLatin;
    // classe is the script of the last token that was not neutral; debutRun and finRun bound the
    // current minority run, and compte adds up the characters of its minority tokens.
    int32_t classe = eAlphabetNeutre;
    int32_t debutRun = 0;
    int32_t finRun = 0;
    int32_t compte = 0;
    auto ajoute = [&]() {
        s->AjouteFilleAuBonEndroit(new Segment(phrase, debutRun, finRun, eTypeSegmentAutreEcriture, s->DonneNiveau(),
                                               s->DonneTypeIntron(), false));
    };
    // A copy, so the daughters added on the way do not disturb the walk.
    Segment::Intervalles const inclus = s->DonneIntervallesInclus();
    for (auto it = boost::icl::elements_begin(inclus); it != boost::icl::elements_end(inclus); ++it) {
        int32_t const i = *it;
        int32_t const alphabet = static_cast<int32_t>(phrase->DonneAlphabet(i));
        int32_t const lg = phrase->LgJetonDansTexteOrigAnalyse(i);
        if (alphabet == eAlphabetNeutre) {
            // A neutral token neither ends a run nor extends it, but a later minority token takes
            // it in. With Latin tokens of 4 and 3 characters at 2 and 4, a neutral one at 3 and a
            // non-Latin one at 5, the run is 2 to 5 and compte is 7. Only a full stop after Latin
            // is added at once.
            if (classe == eAlphabetLatin && dominante == eAlphabetNonLatin && EstJetonDUnCaractere(i, u'.'))
                finRun = i + 1;
            continue;
        }
        if (alphabet == classe) {
            if (alphabet == minoritaire) {
                compte += lg;
                finRun = i + 1;
            }
            continue;
        }
        if (alphabet == dominante) {
            // A dominant token closes the run. A run of a single character stays in the mother.
            if (classe == minoritaire && compte >= 2 && debutRun < finRun)
                ajoute();
            compte = 0;
        } else {
            debutRun = i;
            finRun = i + 1;
            compte = lg;
        }
        classe = alphabet;
    }
    // A run that reaches the end of the segment has met no dominant token to close it.
    if (classe == minoritaire && compte > 1 && debutRun < finRun)
        ajoute();
}

// Treats the daughters first, from a copy of the list, so the segments added to s below are not
// visited again. Each segment handles only the part of a range that falls within its bounds.
void SegmenteurPhrase::LanguesForcees(Segment *s, PlagesJetons const &plages, eLangue langueZone)
{
    if (Segment::Filles const *filles = s->DonneFilles()) {
        std::vector<Segment *> copie(filles->begin(), filles->end());
        for (Segment *f : copie)
            LanguesForcees(f, plages, langueZone);
    }
    // Set before the ranges are looked at, so that a range covering the whole segment is applied
    // after the zone's language.
    if (langueZone != eLangue::Invalide)
        s->MetsLangue(langueZone, true);
    int32_t const debut = s->JetonDebut();
    int32_t const fin = s->JetonFin();
    if (debut >= fin)
        return;
    auto const [premier, dernier] = plages.equal_range(Empan(debut, fin));
    std::vector<std::pair<Intervalle, uint32_t>> aTraiter(premier, dernier);
    for (auto const &[intervalle, bits] : aTraiter) {
        // The lowest of bits 0 to 3 gives the language: bits 6 has 1 and 2 set and gives 1. With
        // none of the four set it stays Invalide, and MetsLangue gets false as its second
        // argument.
        eLangue langue = eLangue::Invalide;
        for (int32_t n = 0; n <= 3; ++n)
            if ((bits & (uint32_t(1) << n)) != 0) {
                langue = static_cast<eLangue>(n);
                break;
            }
        int32_t l = std::max(boost::icl::first(intervalle), debut);
        int32_t m = std::min(boost::icl::last(intervalle) + 1, fin);
        // Widens the range so that it cuts no daughter in two. For 4 to 10, a daughter at 8 to 12
        // moves the end to 12, and one at 2 to 6 moves the start to 2.
        if (Segment::Filles const *filles = s->DonneFilles())
            for (Segment const *f : *filles) {
                if (f->JetonDebut() > l && f->JetonDebut() < m)
                    m = std::max(m, f->JetonFin());
                if (f->JetonDebut() < l && f->JetonFin() > l && f->JetonFin() < m)
                    l = f->JetonDebut();
            }
        // The range fills the segment, so the language goes on the segment itself; a daughter of
        // the same extent would only repeat it.
        if (l == debut && m == fin) {
            s->MetsLangue(langue, langue != eLangue::Invalide);
            continue;
        }
        // With none of the segment's own tokens in the range, there is nothing to set here: the
        // daughters that hold it were treated by the calls above.
        if (l >= m || !boost::icl::intersects(s->DonneIntervallesInclus(), Empan(l, m)))
            continue;
        auto *forcee =
            new Segment(phrase, l, m, eTypeSegmentLangueForcee, s->DonneNiveau(), s->DonneTypeIntron(), false);
        forcee->MetsLangue(langue, langue != eLangue::Invalide);
        s->AjouteFilleAuBonEndroit(forcee);
    }
}
