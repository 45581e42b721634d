/*
 * Decides the language of one segment of a sentence, going through tests in turn and returning at
 * the first that settles it: script, fixed e-mail lines, authors of a reference, then
 * dictionaries, model scores and neighbouring texts. One working unit carries the text with its
 * marks, options and word counts through all the steps, and later steps read what earlier ones
 * left there, so their order matters. The answer for a short text is finally weighed against the
 * language around the segment, which may mean waiting for the previous sentence.
 */
#include "libparlance/corrector/IdentificateurLangueSegment.h"

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/Segment.h"
#include "libparlance/engine/LangueActivePreferee.h"
#include "libparlance/text/CasseChaines.h"

namespace {

using nbk::ChaineN;
using identlangue::kLangueModeleAnglais;
using identlangue::kLangueModeleFrancais;
using identlangue::LangueSelonModele;
using U = UnSegmentAIdentifier;
using UC = UniCaractere;

constexpr ChaineN::Malgray kCasse = ChaineN::kMalgrayCasse;

} // namespace

// attendre comes back true in one case only: a single word counted once as French and once as
// English, without enough context, in a segment that has daughters. The language returned then
// comes from the scores and the active languages alone, and the surroundings are not consulted.
eLangue IdentificateurLangueSegment::IdentifieLangueSegment(Segment &segment, bool &attendre) const
{
    attendre = false;
    if (segment.EstNonLatin())
        return eLangue::Autre;
    UnSegmentAIdentifier unite(contexte, segment.DonneTexteExcluantFilles(), false, 0);
    if (!EstMajoritairementLatin(unite.texte, true))
        return eLangue::Autre;

    // The sentence must be in the unit before EstSalutationDeCourriel and EstPhraseSeule look at
    // it: without it the first answers false and the second true.
    PhraseImpl *const phrase = segment.DonnePhrase();
    unite.phrase = phrase;
    // Only a title with no title sentence directly before or after it gets the mark; a missing
    // neighbour counts as one that is no title.
    if (phrase != nullptr && phrase->EstTitre()) {
        PhraseImpl *const precedente = phrase->DonnePhrasePrec();
        PhraseImpl *const suivante = phrase->DonnePhraseSuiv();
        if ((precedente == nullptr || !precedente->EstTitre()) && (suivante == nullptr || !suivante->EstTitre()))
            unite.marques |= U::kMarqueCasseNeutre;
    }

    eTypeSegment const type = segment.DonneType();
    bool const parentheses = segment.DonneTypeIntron() == eTypeIntronParentheses;
    bool insertion = false;
    // An acronym in parentheses is not an insert. It therefore ends with the best-scored language
    // when nothing else decides, where an insert can still end as Autre.
    if (type == eTypeSegmentEntreIntrons)
        insertion = !(parentheses && chaineling::EstAcronyme(unite.texte));
    else if (type == eTypeSegmentItalique)
        insertion = true;
    if (insertion) {
        unite.marques |= U::kMarqueInsertion;
        // The reference mark changes the whole course below: no dictionary vote and no score
        // adjustment, neighbouring texts gathered whatever the length, and a result returned
        // without regard to the surroundings.
        if (type == eTypeSegmentEntreIntrons && parentheses && EstReferenceBibliographique(unite.texte))
            unite.marques |= U::kMarqueReference;
    }

    // E-mail header and closing lines.
    if (phrase != nullptr && phrase->VientDUnCourriel() && phrase->EstEnDebutDeParagr() &&
        phrase->EstEnFinDeParagr(false)) {
        if (unite.texte == identlangue::kCourrielEnvoye && !unite.A(U::kMarqueInsertion))
            return eLangue::Anglais;
        // Unlike the line tested above, these need a sentence before them and a segment that is
        // not nested in another.
        if (segment.DonneMere() == nullptr && phrase->DonnePhrasePrec() != nullptr &&
            (unite.texte == identlangue::kCourrielSalutations[0] || unite.texte == identlangue::kCourrielSalutations[1]))
            return eLangue::Anglais;
    }

    // Author lists of a reference.
    if (unite.A(U::kMarqueReference)) {
        if (unite.texte.Contient(identlangue::kAuteursAnglais))
            return eLangue::Anglais;
        for (ChaineN const &auteurs : identlangue::kAuteursFrancais)
            if (unite.texte.Contient(auteurs))
                return eLangue::Francais;
        // "et al." is common to references in many languages, so "al" found four characters after
        // the start of the match proves nothing and the search goes on to the scores. The length
        // test comes first so that the position looked at lies inside the text.
        std::size_t p = 0;
        if (unite.texte.Contient(identlangue::kAuteursEt, &p, 0, ChaineN::kMalgrayRien) &&
            p + 4 < unite.texte.Longueur() && !unite.texte.ContientALaPos(ChaineN(u"al"), p + 4, ChaineN::kMalgrayRien))
            return eLangue::Francais;
    }

    ScoresLangues q = ScoresSegment(unite);
    int32_t const j = unite.poidsNgrammes;

    if (EstSalutationDeCourriel(unite))
        return eLangue::Anglais;

    // What the segment's text, its neighbours and the model say together.
    auto const decide = [&]() -> eLangue {
        // From here on the closure changes unite and q themselves, not copies;
        // DecideSelonEntourage later receives the unit as this leaves it.
        if (EstAffixe(unite.texte))
            unite.marques |= U::kMarqueAffixe;
        unite.texteNettoye = NettoiePourDicos(unite.texte);

        bool unMot = false;
        // One word means a cleaned text without a blank. A short text with blanks, or one that
        // cleaning left empty, still counts as one when the personal dictionaries hold it whole.
        if (!unite.A(U::kMarqueReference)) {
            if (!unite.texteNettoye.EstVide() && !unite.texteNettoye.Contient(u' ', nullptr, 0, ChaineN::kMalgrayRien))
                unMot = true;
            else if (j < kPoidsSuffisant)
                unMot = TrouveDansDicosPersos(unite.texte);
        }
        bool lesDeux = false;
        if (unMot) {
            eLangue const r = VoteDicos(unite, !unite.A(U::kMarqueInsertion), false);
            if (r != eLangue::Invalide)
                return r;
            // A word that exists in both languages takes the language of the enclosing segment
            // when that is French or English; otherwise the tie is remembered for the context
            // step.
            if (unite.nbMots == 1 && unite.nbAnglais == 1 && unite.nbFrancais == 1) {
                Segment const *const mere = segment.DonneMere();
                if (mere != nullptr && EstFrancaisOuAnglais(mere->DonneLangue()))
                    return mere->DonneLangue();
                lesDeux = true;
            }
        }

        // The neighbouring text, when this one is short.
        int32_t poidsContexte = 0;
        ScoresLangues p(0);
        // A text with enough weight speaks for itself: p then stays empty and poidsContexte 0,
        // which the steps below take as no context.
        if (j < kPoidsSuffisant || unite.A(U::kMarqueReference)) {
            nbk::ListeT<UnSegmentAIdentifier> voisins;
            ContextePartageIdentification *partage = nullptr;
            bool const assez = segment.DonneContextePartagePourIdentificationLangue(voisins, partage);
            if (!assez && lesDeux && segment.DonneFilles() != nullptr) {
                attendre = true;
                TrieParScore(q);
                return DecideSelonLanguesActives(q);
            }
            // The shared part's texts come first.
            uint64_t const nb = voisins.Taille() + (partage != nullptr ? partage->unites.Taille() : 0);
            // Null only when both lists are empty. It is read below only when nb is 1, so it then
            // points at the one text there is.
            UnSegmentAIdentifier const *premier =
                partage != nullptr && !partage->unites.EstVide() ? &partage->unites[0]
                                                                 : (voisins.EstVide() ? nullptr : &voisins[0]);
            // A lone neighbour counts only if it is longer than the text to identify: one of 12
            // characters is ignored for a text of 20, but two neighbours of any length are used.
            if (nb > 1 || (nb == 1 && premier->texte.Longueur() > unite.texte.Longueur())) {
                unite.options |= U::kOptionContexte;
                p = ScoresContexte(partage, voisins, poidsContexte);
            }
            // No weight of its own and none around it: there is nothing to judge by, so the
            // preferred active language is taken.
            if (j == 0 && !unite.A(U::kMarqueReference) && poidsContexte == 0)
                return libparlance::DonneLangueActivePreferee(contexte);
        }

        bool contexteConnu = false;
        if (!unite.A(U::kMarqueReference)) {
            if (j > 0) {
                auto frOuEn = [](int l) { return l == kLangueModeleAnglais || l == kLangueModeleFrancais; };
                bool mettre = true;
                // The option is withheld in one case only: a short text whose best model language
                // is neither French nor English, with context scores whose best is neither as
                // well. If the context's best is one of the two, the option is set and
                // contexteConnu goes on to DecideTexteCourt.
                if (j >= kPoidsSuffisant || frOuEn(MeilleureLangueModele(q)) || p.EstVide())
                    mettre = true;
                else if (frOuEn(MeilleureLangueModele(p)))
                    contexteConnu = true;
                else
                    mettre = false;
                if (mettre)
                    unite.options |= U::kOptionMotsCourts;
            }
            AjusteScores(unite, q);
        }
        // Taken before the context is mixed in: v is what the text alone says, and is compared
        // further down with u, what the context alone says.
        eLangue const v = LangueSelonModele(MeilleureLangueModele(q));

        // p is indexed by model language below, so it must hold an entry for each of them.
        if (poidsContexte >= 1 && p.Taille() >= identlangue::kNbLanguesModele) {
            // Each frequent word takes a tenth off the factor, down to 0.1. Three frequent French
            // words multiply the context's French score by 0.6, or by 0.3 in a short text. The
            // scores must be normalised again afterwards, since the mixing reads only
            // scoreNormalise.
            float const s = unite.texteCourt ? 0.6f : 0.9f;
            if (unite.motsFrequentsFrancais > 0)
                p[kLangueModeleFrancais].score *= std::max(0.1f, s - static_cast<float>(unite.motsFrequentsFrancais) / 10.0f);
            if (unite.motsFrequentsAnglais > 0)
                p[kLangueModeleAnglais].score *= std::max(0.1f, s - static_cast<float>(unite.motsFrequentsAnglais) / 10.0f);
            NormaliseScores(p);
            if (j > 0) {
                // The shares of the text (w) and of its context (c) add up to 1 and shift quickly
                // around the middle: with j at a quarter of kPoidsSuffisant they are 0.1 and 0.9,
                // at half 0.5 each, at three quarters 0.9 and 0.1. As j is above 0, the divisor
                // cannot be 0.
                float const j2 = static_cast<float>(j) * static_cast<float>(j);
                float const k2 = static_cast<float>(kPoidsSuffisant - j) * static_cast<float>(kPoidsSuffisant - j);
                float w = j2 / (j2 + k2);
                float c = k2 / (j2 + k2);
                if (c >= 0.4f && unite.poidsNgrammes < kPoidsSuffisant && phrase != nullptr) {
                    // A bilingual title line "Titre / Title": both halves count alike.
                    Segment const *a = segment.DonneMere();
                    Segment const *b = &segment;
                    // a has to be the outer half and b the nested one, whichever of the two is
                    // being identified, so that both go through the same test.
                    if (a == nullptr) {
                        a = &segment;
                        b = segment.DonneFilles() == nullptr ? nullptr : segment.DonneFilles()->Premier();
                    }
                    bool const titreBilingue =
                        phrase->EstEnDebutDeParagr() && (phrase->NbreDeRC() >= 1 || phrase->EstDernierePhraseDuBloc()) &&
                        phrase->NbJetons() <= 21 && unite.texteNettoye.Longueur() > 1 &&
                        segment.JetonFin() - segment.JetonDebut() < 11 && a != nullptr && b != nullptr &&
                        a->DonneMere() == nullptr && a->DonneFilles() != nullptr && a->DonneFilles()->Taille() == 1 &&
                        b->DonneFilles() == nullptr &&
                        a->DonneTexteExcluantFilles().TerminePar(identlangue::kBarreEntreSegments);
                    if (titreBilingue) {
                        // Limits the context to 0.4. At a quarter of the sufficient weight it
                        // would have had 0.9, and the other half of the title would have imposed
                        // its language on this one.
                        c = 0.4f;
                        w = 0.6f;
                    }
                }
                for (int k = 0; k < identlangue::kNbLanguesModele; ++k)
                    q[k].scoreNormalise = w * q[k].scoreNormalise + c * p[k].scoreNormalise;
            } else {
                // A text without weight has nothing to add, so the context's scores replace its
                // own.
                for (int k = 0; k < identlangue::kNbLanguesModele; ++k)
                    q[k].scoreNormalise = p[k].scoreNormalise;
            }
        }
        // Up to here q[k] is the entry of model language k, which the mixing relies on. After the
        // sort q[0] is the best entry and the index no longer names a language.
        TrieParScoreNormalise(q);

        if (unite.poidsNgrammes < kPoidsSuffisant && !unite.A(U::kMarqueCasseNeutre) && EstEnCasseDeTitre(unite.texte))
            unite.marques |= U::kMarqueCasseNeutre;
        eLangue const u = p.EstVide() ? eLangue::Autre : LangueSelonModele(MeilleureLangueModele(p));
        // French and English compete when both are active, the text is short but has some weight,
        // and either no context supports the French or English found, or text and context each
        // name the other of the two.
        bool const competition =
            unite.poidsNgrammes < kPoidsSuffisant && j >= 1 && FrancaisActif() && AnglaisActif() &&
            ((poidsContexte == 0 && EstFrancaisOuAnglais(v)) || (v == eLangue::Francais && u == eLangue::Anglais) ||
             (v == eLangue::Anglais && u == eLangue::Francais));
        eLangue r = DecideSelonModele(unite, q, competition);
        if (r != eLangue::Invalide)
            return r;
        eLangue const l = q.EstVide() ? eLangue::Autre : LangueSelonModele(q[0].langue);
        r = DecideTexteCourt(unite, l, v, u, q, contexteConnu);
        if (EstFrancaisOuAnglais(r))
            return r;
        // Only inserts go further; any other segment takes the best mixed score even if it is
        // neither French nor English.
        if (!unite.A(U::kMarqueInsertion))
            return l;

        // An insert that the model could not settle.
        if (EstMajoritairementLatin(unite.texteNettoye, false) &&
            (unite.texteNettoye.Longueur() == 1 || segment.EstUnSeulMotEntreParentheses() || unite.A(U::kMarqueReference)))
            return l;
        // One or two words, all known in both languages, say nothing themselves, so the context's
        // order decides. p may be sorted now because its index is no longer used.
        if (unite.nbMots <= 2 && ((unite.nbAnglais == 1 && unite.nbFrancais == 1) ||
                                  (unite.nbAnglais == 2 && unite.nbFrancais == 2))) {
            TrieParScoreNormalise(p);
            return PremiereLangueConnue(p);
        }
        // An insert of two or more words needs at least one word of the language its own text
        // scored best. Three words scored French with none counted as French give Autre, while a
        // single word keeps l.
        if (v == eLangue::Francais)
            return unite.nbFrancais != 0 || unite.nbMots < 2 ? l : eLangue::Autre;
        if (v == eLangue::Anglais)
            return unite.nbAnglais != 0 || unite.nbMots < 2 ? l : eLangue::Autre;
        return eLangue::Autre;
    };
    eLangue const r = decide();
    if (attendre || unite.A(U::kMarqueReference))
        return r;
    return DecideSelonEntourage(segment, unite, r);
}

bool IdentificateurLangueSegment::EstPhraseSeule(UnSegmentAIdentifier const &unite) const
{
    return unite.phrase == nullptr ||
           (unite.phrase->DonnePhrasePrec() == nullptr && unite.phrase->DonnePhraseSuiv() == nullptr);
}

// Words that make a language sure come first, then an active French or English around the segment,
// then the language l already found. Texts with enough weight keep l at once.
eLangue IdentificateurLangueSegment::DecideSelonEntourage(Segment &segment, UnSegmentAIdentifier &unite, eLangue l) const
{
    if (unite.poidsNgrammes >= kPoidsSuffisant)
        return l;
    // With French or English inactive, the words can only make the other one
    // sure, and the language around counts only when active: a segment already
    // given the one active language (or any, when neither is active) keeps it
    // whatever its words say, and they need no look-up.
    bool const fr = FrancaisActif();
    bool const en = AnglaisActif();
    if ((!fr && !en) || (fr != en && l == (fr ? eLangue::Francais : eLangue::Anglais)))
        return l;
    eLangue const entourage = LangueEntourage(segment);
    // If only English is active and l is Autre, French surroundings are passed over and the
    // fallback stays Autre.
    eLangue const sinon = EstFrancaisOuAnglais(entourage) && LangueActive(entourage) ? entourage : l;
    // Words that make no language sure leave the segment the fallback; when
    // that is its own language, only whether they make the other one sure is
    // to be known.
    eLangue const sure = LangueSureDesMots(unite.texte, sinon == l ? l : eLangue::Invalide);
    // With both languages active, a short segment found English inside French text stays English
    // only if its words make English sure; otherwise it becomes French.
    return sure != eLangue::Invalide ? sure : sinon;
}

// A nested segment asks its ancestors, nearest first, and never looks at the previous sentence,
// even when none of them is French or English. Only a segment without a mother does, and that call
// can block until the previous sentence has its languages. Invalide means that the surroundings
// give no indication.
eLangue IdentificateurLangueSegment::LangueEntourage(Segment const &segment)
{
    if (segment.DonneMere() != nullptr) {
        for (Segment const *a = segment.DonneMere(); a != nullptr; a = a->DonneMere())
            if (EstFrancaisOuAnglais(a->DonneLangue()))
                return a->DonneLangue();
        return eLangue::Invalide;
    }
    PhraseImpl *const phrase = segment.DonnePhrase();
    PhraseImpl *const precedente = phrase != nullptr ? phrase->DonnePhrasePrec() : nullptr;
    if (precedente == nullptr)
        return eLangue::Invalide;
    // On a pool worker, a wait cut short by a stopped analysis leaves the
    // previous sentence to the worker still preparing it: its segments are not
    // read then.
    precedente->AttendsAnalyseFinie(eTacheDetectionLangue);
    if (!precedente->TacheEstCompletee(eTacheDetectionLangue) && CtrlFilsAnalyse::EstFilTravailleur())
        return eLangue::Invalide;
    Segment const *const racine = precedente->DonneSegmentRacine();
    return racine != nullptr && EstFrancaisOuAnglais(racine->DonneLangue()) ? racine->DonneLangue() : eLangue::Invalide;
}

bool IdentificateurLangueSegment::EstSalutationDeCourriel(UnSegmentAIdentifier const &unite)
{
    PhraseImpl *const phrase = unite.phrase;
    if (phrase == nullptr || !phrase->VientDUnCourriel() || !phrase->EstEnDebutDeParagr() ||
        !phrase->EstEnFinDeParagr(false) || unite.A(UnSegmentAIdentifier::kMarqueInsertion))
        return false;
    // Only the first sentence of its zone can be the greeting.
    PhraseImpl const *const precedente = phrase->DonnePhrasePrec();
    if (precedente != nullptr && precedente->IndexZone() == phrase->IndexZone())
        return false;
    if (unite.poidsNgrammes >= kPoidsSuffisant)
        return false;
    std::u16string_view const t = unite.texte.Prete();
    // a is the index just after the greeting and must match the length of the text compared, 5 or
    // 2. The blank or comma required there rules out a longer word that merely starts the same
    // way, and a greeting with nothing after it.
    std::size_t a = 0;
    if (unite.texte.CommencePar(identlangue::kCourrielBonjour[0], kCasse))
        a = 5;
    else if (unite.texte.CommencePar(identlangue::kCourrielBonjour[1], kCasse))
        a = 2;
    else
        return false;
    if (a >= t.size() || (t[a] != u' ' && t[a] != u','))
        return false;
    // The first capital after the greeting decides alone, and must begin a word and be followed by
    // a small letter. After a five-letter greeting, " John" passes with q at 6, while " JOHN"
    // fails at the same place. The bound keeps t[q + 1] inside the text, so a capital in last
    // position is not considered.
    for (std::size_t q = a; q + 1 < t.size(); ++q)
        if (UC::EstMajuscule(t[q]))
            return q > 0 && !UC::EstLettre(t[q - 1]) && UC::EstMinuscule(t[q + 1]);
    return false;
}
