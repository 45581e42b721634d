/*
 * Decides whether a text is French, English, another language or undecided, by setting n-gram
 * scores against dictionary votes and cue-word counts. IdentifieLangueTexte scores, adjusts and
 * sorts, lets the dictionaries speak first for a single word, then has DecideSelonModele put the
 * leading scores to ValideCandidatModele, and falls back on the order of the list.
 * DecideTexteCourt and DecideSansAmbiguite settle short texts from languages their caller
 * proposes, while LangueSureDesMots relies on word look-ups alone. The unit carries the shared
 * state: VoteDicos sees to its word counts, so nbFrancais and nbAnglais are read after a vote.
 */
#include "libparlance/text/IdentificateurLangue.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/engine/ContextePerso.h"

namespace {

using nbk::ChaineN;
using identlangue::kLangueModeleAnglais;
using identlangue::kLangueModeleFrancais;
using identlangue::LangueSelonModele;
using U = UnSegmentAIdentifier;

// A model language whose normalised score passes this is taken at its word.
constexpr float kSeuilModele = 0.82f;

// Whatever is not French gives French, Invalide and Autre included, so callers pass one of the two
// languages only.
eLangue Autre(eLangue x)
{
    return x == eLangue::Francais ? eLangue::Anglais : eLangue::Francais;
}

// Null when the language has no entry. The pointer goes into the list itself, so it holds only
// until the list is sorted or changed.
ScoreLangue const *Entree(ScoresLangues const &scores, int langueModele)
{
    for (ScoreLangue const &s : scores)
        if (s.langue == langueModele)
            return &s;
    return nullptr;
}

// The scores from the highest value of the member down, equal ones in their
// order. The lists are of about twenty: sorted by insertion in place, with no
// buffer, which gives the one stable order there is when no value is NaN;
// with a NaN, whose comparisons order nothing, std::stable_sort's order as
// always.
void TrieDecroissant(ScoresLangues &scores, float ScoreLangue::*valeur)
{
    ScoreLangue *const debut = scores.Donnees();
    ScoreLangue *const fin = debut + scores.Taille();
    if (std::any_of(debut, fin, [valeur](ScoreLangue const &s) { return std::isnan(s.*valeur); })) {
        std::stable_sort(debut, fin,
                         [valeur](ScoreLangue const &a, ScoreLangue const &b) { return a.*valeur > b.*valeur; });
        return;
    }
    for (ScoreLangue *i = debut; i != fin; ++i) {
        // The strict comparison leaves equal values where they are: 0.3, 0.9a, 0.9b becomes 0.9a,
        // 0.9b, 0.3.
        if (i == debut || !(i->*valeur > (i - 1)->*valeur))
            continue;
        // Copied out first, because the shift below overwrites its place.
        ScoreLangue const s = *i;
        ScoreLangue *j = i;
        do {
            *j = *(j - 1);
            --j;
        } while (j != debut && s.*valeur > (j - 1)->*valeur);
        *j = s;
    }
}

} // namespace

identlangue::EtatRecherchePerso::EtatRecherchePerso() = default;
identlangue::EtatRecherchePerso::~EtatRecherchePerso() = default;

IdentificateurLangue::IdentificateurLangue(ContextePerso const &c) : contexte(c), modele(DonneModele()) {}

IdentificateurLangue::IdentificateurLangue(ContextePerso const &c, identlangue::ModeleLangues const &m)
    : contexte(c), modele(m)
{
}

IdentificateurLangue::~IdentificateurLangue() = default;

bool IdentificateurLangue::FrancaisActif() const
{
    return contexte.LangueEstActive(eLangue::Francais);
}

bool IdentificateurLangue::AnglaisActif() const
{
    return contexte.LangueEstActive(eLangue::Anglais);
}

// ---- Score lists ----

int IdentificateurLangue::MeilleureLangueModele(ScoresLangues const &scores)
{
    if (scores.EstVide())
        return identlangue::kNbLanguesModele;
    ScoreLangue const *const debut = scores.Donnees();
    ScoreLangue const *const fin = debut + scores.Taille();
    // With >= a later equal score replaces an earlier one, whereas the sorts keep the earlier one
    // in front: on a tie this answer can differ from the first entry of a sorted list.
    ScoreLangue const *meilleur = debut;
    for (ScoreLangue const *s = debut; s != fin; ++s)
        if (s->score >= meilleur->score)
            meilleur = s;
    return meilleur->langue;
}

eLangue IdentificateurLangue::PremiereLangueConnue(ScoresLangues const &scores)
{
    // The scores themselves are not read, so the answer means "the better of the two" only if the
    // caller has sorted the list.
    for (ScoreLangue const &s : scores) {
        if (s.langue == kLangueModeleFrancais)
            return eLangue::Francais;
        if (s.langue == kLangueModeleAnglais)
            return eLangue::Anglais;
    }
    return eLangue::Invalide;
}

float IdentificateurLangue::ScoreNormaliseLangue(ScoresLangues const &scores, int langueModele)
{
    ScoreLangue const *s = Entree(scores, langueModele);
    // An absent language reads as 0, so it passes the "below 0.5" tests of DecideSansAmbiguite.
    return s ? s->scoreNormalise : 0.0f;
}

bool IdentificateurLangue::DepasseSeuilModele(ScoresLangues const &scores, int langueModele)
{
    ScoreLangue const *s = Entree(scores, langueModele);
    return s && s->scoreNormalise > kSeuilModele;
}

void IdentificateurLangue::TrieParScore(ScoresLangues &scores)
{
    TrieDecroissant(scores, &ScoreLangue::score);
}

void IdentificateurLangue::TrieParScoreNormalise(ScoresLangues &scores)
{
    TrieDecroissant(scores, &ScoreLangue::scoreNormalise);
}

eLangue IdentificateurLangue::DecideSelonLanguesActives(ScoresLangues const &scores) const
{
    bool const francais = FrancaisActif();
    bool const anglais = AnglaisActif();
    if (francais && !anglais)
        return eLangue::Francais;
    if (anglais && !francais)
        return eLangue::Anglais;
    // Reached when both languages are active, and also when neither is.
    return PremiereLangueConnue(scores);
}

// ---- Decisions ----

eLangue IdentificateurLangue::DecideSelonModele(UnSegmentAIdentifier &unite, ScoresLangues const &scores,
                                                bool competition) const
{
    if (scores.EstVide())
        return eLangue::Invalide;
    // The first entry serves as the leader's score, which supposes a list in descending order of
    // normalised score.
    float const t = scores[0].scoreNormalise;
    for (uint64_t i = 0; i < scores.Taille(); ++i) {
        float const r = scores[i].scoreNormalise;
        // Once the leader reaches the threshold, an entry below it ends the walk, since those
        // after it are lower still: with 1.0, 0.85, 0.80 the third is never tried.
        if (r < kSeuilModele && t > r && t >= kSeuilModele)
            break;
        // Under a leader that misses the threshold, near equals stay in the running: with a leader
        // at 0.78, 0.74 is a candidate (0.04 behind) and 0.72 is not (0.06 behind).
        bool const candidat = r > kSeuilModele || r == t || (t < kSeuilModele && t - r < 0.05f);
        if (!candidat)
            continue;
        for (eLangue x : {eLangue::Francais, eLangue::Anglais}) {
            // Fresh for each attempt, because ValideCandidatModele may write its result and still
            // refuse the candidate.
            eLangue resultat = eLangue::Invalide;
            if (ValideCandidatModele(unite, i, scores, x, competition, resultat))
                return resultat;
        }
    }
    return eLangue::Invalide;
}

// The model proposes x and the rest of the evidence confirms, overturns or refuses it. A return of
// true means settled, even with Invalide in resultat, and stops the caller's walk; on false the
// caller ignores resultat and goes on to the next entry.
bool IdentificateurLangue::ValideCandidatModele(UnSegmentAIdentifier &unite, uint64_t i, ScoresLangues const &scores,
                                                eLangue x, bool competition, eLangue &resultat) const
{
    eLangue const y = Autre(x);
    auto option = [&](eLangue l) {
        return unite.AOption(l == eLangue::Francais ? U::kOptionFrancais : U::kOptionAnglais);
    };
    if (!option(x) || i >= scores.Taille() || LangueSelonModele(scores[i].langue) != x)
        return false;
    // Set before the tests, so each later "return true" that leaves it alone accepts x.
    resultat = x;
    // With no cleaned words left there is nothing to look up, and the model's proposal stands.
    if (unite.texteNettoye.EstVide())
        return true;

    bool proche = false;
    // Only entries after i are looked at, and the first one of the other language suffices, as
    // later ones would be further behind: 0.95 against 0.80 is close (0.15), against 0.70 it is
    // not (0.25).
    if (option(y) && i <= 18) {
        for (uint64_t j = i + 1; j < scores.Taille(); ++j) {
            if (LangueSelonModele(scores[j].langue) == y) {
                proche = scores[i].scoreNormalise - scores[j].scoreNormalise < 0.2f;
                break;
            }
        }
    }
    // The French typography is looked for only where a test reads it (the
    // text does not change meanwhile): most texts are settled without it.
    auto const typographie = [&unite] { return ContientIndicesTypographiquesFrancais(unite.texte); };
    // English that looked clear of French is doubted again if the text shows French typography,
    // unless there is enough text and the model puts English alone above the threshold. At weight
    // 30, English 0.95 and French 0.70 still get the typography test; at weight 60 they do not.
    if (!proche && x == eLangue::Anglais)
        proche = !(unite.poidsNgrammes >= kPoidsSuffisant && !DepasseSeuilModele(scores, kLangueModeleFrancais) &&
                   DepasseSeuilModele(scores, kLangueModeleAnglais)) &&
                 typographie();

    if (proche) {
        resultat = VoteDicos(unite, true, false);
        // The counts compared here are those of the vote just made, so this test cannot move above
        // it. An undecided vote tied on known words, with both languages above the model's
        // threshold, goes to French on its typography.
        if (resultat == eLangue::Invalide && x == eLangue::Anglais && unite.poidsNgrammes < kPoidsSuffisant &&
            unite.nbAnglais == unite.nbFrancais && unite.nbFrancais > 0 && typographie() &&
            DepasseSeuilModele(scores, kLangueModeleFrancais) && DepasseSeuilModele(scores, kLangueModeleAnglais))
            resultat = eLangue::Francais;
        return true;
    }
    // Not close, both languages allowed and no competition: accepted without a dictionary vote,
    // except for an insertion that is not a reference.
    if (option(y) && (!unite.A(U::kMarqueInsertion) || unite.A(U::kMarqueReference)) && !competition)
        return true;
    eLangue const g = VoteDicos(unite, false, false);
    if (g == x)
        return true;
    if (g == y) {
        // The dictionaries contradict the model, and one cue word for x is enough to keep x;
        // without any, y wins.
        uint32_t const indicesX = x == eLangue::Francais ? unite.indicesFrancais : unite.indicesAnglais;
        resultat = indicesX == 0 ? y : x;
        return true;
    }
    // An undecided vote still accepts x on a tie covering at least half the words, if no cue word
    // was seen. With two words known on each side, a text of four words passes (2 >= 2.0) and one
    // of five does not (2 < 2.5).
    return unite.nbFrancais > 0 && unite.nbFrancais == unite.nbAnglais &&
           unite.nbFrancais >= static_cast<float>(unite.nbMots) * 0.5f && unite.indicesFrancais == 0 &&
           unite.indicesAnglais == 0;
}

bool IdentificateurLangue::EstPhraseSeule(UnSegmentAIdentifier const &unite) const
{
    return unite.phrase == nullptr;
}

eLangue IdentificateurLangue::DecideTexteCourt(UnSegmentAIdentifier &unite, eLangue l, eLangue v, eLangue u,
                                               ScoresLangues const &scores, bool contexteConnu) const
{
    // Long enough texts, and those not mainly in Latin letters, keep the answer l unchanged.
    if (unite.poidsNgrammes >= kPoidsSuffisant || !EstMajoritairementLatin(unite.texte, false))
        return l;
    // A two-word name gives the model little to go on, so at weights 1 to 39, with no known
    // context, the active languages replace an answer of Autre.
    if (unite.poidsNgrammes >= 1 && unite.poidsNgrammes <= 39 && !contexteConnu && l == eLangue::Autre &&
        EstNomDeDeuxMots(unite.texte))
        return DecideSelonLanguesActives(scores);
    bool const seul = EstPhraseSeule(unite);
    bool const francais = FrancaisActif();
    bool const anglais = AnglaisActif();
    if (francais != anglais)
        return DecideSansAmbiguite(unite, scores, v, seul);
    // The dictionaries are asked only if something hints at French or English. The size is tested
    // before scores[1] is read, as the list may hold a single entry.
    if (francais && anglais &&
        (l != eLangue::Autre || (scores.Taille() > 1 && scores[1].scoreNormalise >= 0.6f) || unite.indicesAnglais != 0 ||
         unite.indicesFrancais != 0)) {
        eLangue const g = VoteDicos(unite, seul, false);
        // A single word known in both languages: the vote first, then u unless it is Autre, then
        // the order of the scores.
        if (unite.nbMots == 1 && unite.nbAnglais == 1 && unite.nbFrancais == 1) {
            if (g != eLangue::Invalide)
                return g;
            return u != eLangue::Autre ? u : PremiereLangueConnue(scores);
        }
        // g may be Invalide here: equal non-zero counts, or an insertion with v at Autre, are left
        // undecided and do not reach the fallback below.
        if (g != eLangue::Invalide || (unite.A(U::kMarqueInsertion) && v == eLangue::Autre) ||
            (unite.nbAnglais == unite.nbFrancais && unite.nbFrancais > 0))
            return g;
    }
    // Also the way out when neither language is active. Only a sentence standing alone, and not an
    // insertion, takes its language from the scores.
    return seul && !unite.A(U::kMarqueInsertion) ? PremiereLangueConnue(scores) : eLangue::Autre;
}

eLangue IdentificateurLangue::DecideSansAmbiguite(UnSegmentAIdentifier &unite, ScoresLangues const &scores, eLangue v,
                                                  bool seul) const
{
    // v is believed at once when the rival scores under 0.5; then come one-sided cue words, the
    // strict vote, and v again under a check.
    if (v == eLangue::Anglais && ScoreNormaliseLangue(scores, kLangueModeleFrancais) < 0.5f)
        return eLangue::Anglais;
    if (v == eLangue::Francais && ScoreNormaliseLangue(scores, kLangueModeleAnglais) < 0.5f)
        return eLangue::Francais;
    if (unite.indicesFrancais > 0 && unite.indicesAnglais == 0)
        return eLangue::Francais;
    if (unite.indicesAnglais > 0 && unite.indicesFrancais == 0)
        return eLangue::Anglais;
    eLangue const r = VoteDicos(unite, false, true);
    if (r != eLangue::Invalide)
        return r;
    if (v != eLangue::Invalide && v != eLangue::Autre && unite.poidsNgrammes > 0) {
        // v is dropped if its language is active and the vote found none of its words; the first
        // entry of the list answers in its place. For an inactive language this check does not
        // apply and v is returned.
        if ((FrancaisActif() && v == eLangue::Francais && unite.nbFrancais == 0) ||
            (AnglaisActif() && v == eLangue::Anglais && unite.nbAnglais == 0))
            return scores.EstVide() ? eLangue::Autre : LangueSelonModele(scores[0].langue);
        return v;
    }
    // Two characters or fewer are too little to declare another language, so the order of the
    // scores decides, as it does for a sentence standing alone.
    if (unite.texteNettoye.Longueur() <= 2 || (seul && !unite.A(U::kMarqueInsertion)))
        return PremiereLangueConnue(scores);
    return eLangue::Autre;
}

eLangue IdentificateurLangue::LangueSureDesMots(ChaineN const &texte) const
{
    // Invalide skips the early exits of the other overload, so the full count is always made.
    return LangueSureDesMots(texte, eLangue::Invalide);
}

eLangue IdentificateurLangue::LangueSureDesMots(ChaineN const &texte, eLangue attendue) const
{
    // Words of two letters or more; an apostrophe ends a word (the elided
    // article of "l’école" is too short to count), a hyphen between letters does not.
    std::u16string_view const t = texte.Prete();
    // Views, not copies: they stay valid only while the text they were cut from is left untouched.
    std::vector<std::u16string_view> mots;
    std::size_t i = 0;
    while (i < t.size()) {
        if (!UniCaractere::EstLettre(t[i])) {
            ++i;
            continue;
        }
        std::size_t fin = i;
        // The character after a hyphen is checked so that a trailing or doubled one ends the word:
        // "vis-à-vis" is one word, "peut-" gives "peut".
        while (fin < t.size() && (UniCaractere::EstLettre(t[fin]) ||
                                  (UniCaractere::EstTiretOuTDU(t[fin]) && fin + 1 < t.size() &&
                                   UniCaractere::EstLettre(t[fin + 1]))))
            ++fin;
        if (fin - i >= 2)
            mots.push_back(t.substr(i, fin - i));
        i = fin;
    }
    // Repeated words count each time. Signed, as the comparisons below subtract from it.
    auto const n = static_cast<int32_t>(mots.size());

    // The options depend only on whether the word opens with a capital, and
    // on the language: the process's tables, neither built nor copied here.
    // Each word's first occurrence (equal words sorted together keep their
    // order), so that a word met again takes that one's answer; a sort keeps
    // a long segment of repeated words linear enough.
    std::vector<std::size_t> premier(mots.size());
    {
        std::vector<std::size_t> ordre(mots.size());
        std::iota(ordre.begin(), ordre.end(), std::size_t{0});
        std::stable_sort(ordre.begin(), ordre.end(), [&mots](std::size_t a, std::size_t b) { return mots[a] < mots[b]; });
        // For "le chat le" the sorted order is 1, 0, 2 and premier becomes 0, 1, 0. Going in
        // sorted order means the previous equal word already has its answer. "Le" and "le" stay
        // distinct, as the search options depend on the capital.
        for (std::size_t k = 0; k < ordre.size(); ++k)
            premier[ordre[k]] = k > 0 && mots[ordre[k]] == mots[ordre[k - 1]] ? premier[ordre[k - 1]] : ordre[k];
    }
    // Whether word m is known in language k (0 French, 1 English), looked up
    // once, at its first occurrence.
    std::vector<int8_t> reponses[2] = {std::vector<int8_t>(mots.size(), -1), std::vector<int8_t>(mots.size(), -1)};
    auto const connu = [&](std::size_t m, int k) {
        std::size_t const p = premier[m];
        int8_t &r = reponses[k][p];
        // -1 means not looked up yet; 0 and 1 are final answers, shared by all the repeats of the
        // word and by both counting passes below.
        if (r < 0) {
            ChaineN const mot(mots[p]);
            // A capital opening a sentence or a quotation: its word in small letters counts.
            eLangue const langue = k == 0 ? eLangue::Francais : eLangue::Anglais;
            r = ChercheMot(mot, langue, identlangue::OptionsMotSegment(mot.CommenceParMajuscule(), langue), false,
                           nullptr)
                    ? 1
                    : 0;
        }
        return r == 1;
    };

    // The other language can be made sure only by more than half the words
    // known in it: its look-ups alone settle that, and stop as soon as the
    // words left cannot reach the half.
    if (attendue == eLangue::Francais || attendue == eLangue::Anglais) {
        int const autre = attendue == eLangue::Francais ? 1 : 0;
        int32_t connus = 0;
        for (int32_t m = 0; m < n; ++m) {
            // Supposes every remaining word known: with ten words and the first five unknown, 2 *
            // (0 + 5) <= 10, and the look-ups stop. The bound must match the "more than half" test
            // at the end, or the shortcut could change the answer.
            if (2 * (connus + n - m) <= n)
                return attendue;
            connus += connu(static_cast<std::size_t>(m), autre) ? 1 : 0;
        }
        // Covers the last word's look-up, and a text without words, which gives attendue here but
        // Invalide through the public overload.
        if (2 * connus <= n)
            return attendue;
    }

    // With ten words, seven known in French, five of them only there, and one known only in
    // English, French is sure (5 > 2 and 14 > 10). With three known only in English it is not (5 >
    // 6 fails).
    int32_t connus[2] = {0, 0};
    int32_t seulement[2] = {0, 0};
    for (std::size_t m = 0; m < mots.size(); ++m) {
        bool const fr = connu(m, 0);
        bool const en = connu(m, 1);
        connus[0] += fr ? 1 : 0;
        connus[1] += en ? 1 : 0;
        seulement[0] += fr && !en ? 1 : 0;
        seulement[1] += en && !fr ? 1 : 0;
    }
    // Most words known in the language, and words of that language alone
    // outnumbering those of the other more than twice.
    for (int k = 0; k < 2; ++k)
        if (seulement[k] > 0 && seulement[k] > 2 * seulement[1 - k] && 2 * connus[k] > n)
            return k == 0 ? eLangue::Francais : eLangue::Anglais;
    return eLangue::Invalide;
}

// ---- Entry operations ----

LangueIdentifiee IdentificateurLangue::IdentifieLangueTexte(ChaineN const &texte, bool deciderAvecModele,
                                                            uint32_t optionsInitiales, bool premiereLangueConnue) const
{
    LangueIdentifiee resultat;
    if (texte.EstVide())
        return resultat;
    // Settled before any scoring: a text not mainly in Latin letters is another language.
    if (!EstMajoritairementLatin(texte, true)) {
        resultat.langue = eLangue::Autre;
        return resultat;
    }
    UnSegmentAIdentifier unite(contexte, texte, false, optionsInitiales);
    unite.options |= U::kOptionMotsCourts;
    ScoresLangues q = ScoresSegment(unite);
    // Has to follow the scoring it corrects and precede the sort, since it changes the scores; it
    // also puts the cue-word counts into the unit.
    AjusteScores(unite, q);
    TrieParScore(q);

    // Needed before DecideSelonModele, which takes an empty cleaned text as having nothing to look
    // up and accepts the model's proposal unchecked.
    unite.texteNettoye = NettoiePourDicos(unite.texte);
    bool const unMot =
        !unite.texteNettoye.EstVide() && !unite.texteNettoye.Contient(u' ', nullptr, 0, ChaineN::kMalgrayRien);
    eLangue langue = eLangue::Invalide;
    // A single word, or a short text found in the personal dictionaries, goes to the vote before
    // the model is heard.
    if (unMot || (unite.poidsNgrammes < kPoidsSuffisant && TrouveDansDicosPersos(unite.texte)))
        langue = VoteDicos(unite, true, false);
    if (langue == eLangue::Invalide && deciderAvecModele) {
        // Set only now, so the vote above ran without these marks.
        unite.marques |= U::kMarqueCasseNeutre;
        if (EstAffixe(unite.texte))
            unite.marques |= U::kMarqueAffixe;
        langue = DecideSelonModele(unite, q, false);
    }
    // Without premiereLangueConnue the top entry may well give another language; with it the
    // result can remain Invalide, if the list has neither French nor English.
    if (langue == eLangue::Invalide)
        langue = premiereLangueConnue ? PremiereLangueConnue(q)
                                      : (q.EstVide() ? eLangue::Autre : LangueSelonModele(q[0].langue));
    resultat.langue = langue;
    // A lone word has been through the vote above, so its counts are there to read. It is
    // ambiguous only when known in both languages and both are active.
    if (unMot && EstFrancaisOuAnglais(langue) && FrancaisActif() && AnglaisActif() && unite.nbAnglais > 0 &&
        unite.nbFrancais > 0) {
        resultat.ambigu = true;
        // The first form found gives the frequency, or 0 when the word was counted without any
        // form kept.
        resultat.frequenceAnglais = unite.formesAnglaises.empty() ? 0 : unite.formesAnglaises.front().second;
        resultat.frequenceFrancais = unite.formesFrancaises.empty() ? 0 : unite.formesFrancaises.front().second;
    }
    return resultat;
}
