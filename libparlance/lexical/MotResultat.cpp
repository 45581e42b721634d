/*
 * Holds one word result of the lexical interface: its spelling cut into prefix, middle and suffix,
 * its numbers, category and dictionary, and the answers derived from them. The constructors set up
 * the pieces, and the spelling methods join them again on demand. A word number of 0 marks a word
 * without a dictionary entry, and the comparison and key methods then fall back on the spelling.
 * The ambiguous variant relies on this: it keeps number 0 and carries a mask of languages instead.
 * That mask survives a trip through a text fragment, from which the word can be rebuilt.
 */
#include "libparlance/lexical/MotResultat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <mutex>
#include <optional>
#include <utility>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/text/IdentificateurMotUniversel.h"
#include "libparlance/types/ClePrimaire.h"

namespace {

// The Unicode word joiner: it has no width and forbids a line break at its place.
constexpr char16_t kJoignantMot = u'\u2060';

UniChaine Decimal(int32_t n)
{
    // The longest value, -2147483648, takes 11 characters. to_chars writes no terminating zero, so
    // the returned pointer marks the end of the text.
    char tampon[16];
    auto const fin = std::to_chars(tampon, tampon + sizeof tampon, n).ptr;
    return UniChaine(std::u16string(tampon, fin));
}

} // namespace

MotResultatImpl::MotResultatImpl()
{
    Vide();
}

// Takes the whole word with the lengths of its affixes and cuts it here, unlike the next
// constructor, which receives the three pieces already cut.
MotResultatImpl::MotResultatImpl(UniChaine const &motEntier, UniChaine terminaison, UniChaine categ,
                                 UniChaine categPourTri, int32_t noCateg, nbk::ListeC<uint8_t> nosFlexions,
                                 int32_t longueurPrefixe, int32_t longueurSuffixe, uint32_t masqueFormat,
                                 int32_t reserve, int16_t debut, int16_t fin, int32_t noMot,
                                 int32_t noMotRepresentant, typeMotRes type, nbk::ChaineN identDico,
                                 std::shared_ptr<rdico::InfoFormeDico> infoForme)
    : categ(std::move(categ)), categPourTri(std::move(categPourTri)), terminaison(std::move(terminaison)),
      masqueFormat(masqueFormat), noMot(noMot), noMotRepresentant(noMotRepresentant), noCateg(noCateg),
      reserve(reserve), debut(debut), fin(fin), nosFlexions(std::move(nosFlexions)), type(type),
      identDico(std::move(identDico)), infoForme(std::move(infoForme))
{
    int const longueur = motEntier.Longueur();
    // The prefix is clamped first because the room left for the suffix depends on it; this also
    // keeps the upper bound below from going negative. For "anti-vol" with lengths 5 and 0, the
    // prefix is "anti-" and the middle "vol"; with lengths 5 and 9, the suffix is cut to 3 and the
    // middle is empty.
    int const lPrefixe = std::clamp(longueurPrefixe, 0, longueur);
    int const lSuffixe = std::clamp(longueurSuffixe, 0, longueur - lPrefixe);
    prefixe = motEntier.SousChaine(0, lPrefixe);
    suffixe = motEntier.SousChaine(longueur - lSuffixe, lSuffixe);
    // The three pieces never overlap, and joined in order they give back motEntier, which
    // ChaineMot relies on.
    mot = motEntier.SousChaine(lPrefixe, longueur - lPrefixe - lSuffixe);
}

MotResultatImpl::MotResultatImpl(int32_t noMot, int32_t noMotRepresentant, UniChaine mot, int32_t noCateg,
                                 UniChaine prefixe, UniChaine suffixe, typeMotRes type, nbk::ChaineN identDico,
                                 std::shared_ptr<rdico::InfoFormeDico> infoForme)
    : mot(std::move(mot)), prefixe(std::move(prefixe)), suffixe(std::move(suffixe)), noMot(noMot),
      noMotRepresentant(noMotRepresentant), noCateg(noCateg), type(type), identDico(std::move(identDico)),
      infoForme(std::move(infoForme))
{
}

MotResultatImpl::~MotResultatImpl() = default;

void MotResultatImpl::Vide()
{
    mot = UniChaine();
    formeCanonique = UniChaine();
    categ = UniChaine();
    categPourTri = UniChaine();
    etiquette = UniChaine();
    prefixe = UniChaine();
    suffixe = UniChaine();
    masqueFormat = 0;
    noMot = 0;
    noMotRepresentant = 0;
    noCateg = 0;
    reserve = 0;
    type = kMotResNormal;
    // -1 rather than 0 is the neutral value of this field.
    noInsertion = -1;
    identDico = nbk::ChaineN();
    infoForme.reset();
}

bool MotResultatImpl::EstVide() const
{
    // Affixes and canonical form are not looked at: a result that has only those still counts as
    // empty.
    return mot.EstVide() && categ.EstVide() && noMot == 0 && noMotRepresentant == 0;
}

UniChaine MotResultatImpl::ChaineMot() const
{
    if (prefixe.EstVide() && suffixe.EstVide())
        return mot;
    UniChaine chaine(prefixe);
    chaine += mot;
    chaine += suffixe;
    return chaine;
}

UniChaine MotResultatImpl::FormeCanonique() const
{
    // The affixes are stored once and added around the canonical form as around the word itself,
    // so both spellings carry the same ones.
    if (prefixe.EstVide() && suffixe.EstVide())
        return formeCanonique;
    UniChaine chaine(prefixe);
    chaine += formeCanonique;
    chaine += suffixe;
    return chaine;
}

UniChaine MotResultatImpl::FormeCanoniqueHTML() const
{
    std::u16string texte;
    std::u16string const &p = prefixe.Texte();
    std::u16string const &s = suffixe.Texte();
    texte += p;
    // The joiner is added only where an affix's hyphen touches the canonical form, so that "anti-"
    // and "vol" are not split at a line end. The emptiness test must come first, since back() and
    // front() are undefined on an empty string.
    if (!p.empty() && p.back() == u'-')
        texte += kJoignantMot;
    texte += formeCanonique.Texte();
    if (!s.empty() && s.front() == u'-')
        texte += kJoignantMot;
    texte += s;
    return UniChaine(texte);
}

bool MotResultatImpl::EstIdentDicoMerlace() const
{
    return identDico == nbk::ChaineN(u"FR") || identDico == nbk::ChaineN(u"EN");
}

bool MotResultatImpl::MotEquivalent(InterfaceRovavo_MotResultat const *autreMot) const
{
    if (!autreMot)
        return false;
    // Two words without a number are compared by full spelling alone, whatever their categories.
    // If just one has a number, the comparison below fails on the numbers.
    if (noMot == 0 && autreMot->NoMot() == 0)
        return ChaineMot().Egal(autreMot->ChaineMot());
    // The dictionary is compared as well as the number, so equal numbers from different
    // dictionaries do not match.
    return noMot == autreMot->NoMot() && identDico == autreMot->IdentDico() && CategEquivalente(autreMot, false);
}

bool MotResultatImpl::MotIdentique(UniChaine const &graphie, UniChaine const &categExterne, int32_t n, int32_t c,
                                   nbk::ChaineN const &ident) const
{
    // For a numbered word the spelling given is ignored: number and dictionary must match, then
    // the category, by its number if one is given and otherwise by its external text.
    if (noMot != 0) {
        if (n != noMot || !(ident == identDico))
            return false;
        if (c != 0)
            return CategsEquivalentes(noCateg, c);
        return DonneCategPourEntreposageExterne().Egal(categExterne);
    }
    if (n != 0)
        return false;
    // Without a number, the spelling must match both the middle piece and the whole word.
    return mot.Egal(graphie) && ChaineMot().Egal(graphie);
}

bool MotResultatImpl::MotIdentique(UniChaine const &fragment) const
{
    // A fragment that cannot be decoded matches no word.
    std::optional<IdentificateurMotUniversel> const id = IdentificateurMotUniversel::DecodeFragment(fragment);
    if (!id)
        return false;
    return MotIdentique(id->Graphie(), id->CategExterne(), static_cast<int32_t>(id->NoMot()),
                        static_cast<int32_t>(id->NoCateg()), id->IdentDico());
}

UniChaine MotResultatImpl::DonneClePrimaire(eTypClePrimaireMotResultat typeCle) const
{
    UniChaine ident(identDico);
    UniChaine const categExterne = DonneCategPourEntreposageExterne();
    // Without a usable number the key rests on the spelling, and typeCle has no effect. An empty
    // dictionary identifier is replaced by an underscore and the language's ISO code, so words of
    // different languages get different keys.
    if (noMot == 0 || EstPresumay()) {
        if (ident.EstVide()) {
            std::u16string texte(u"_");
            texte += NomLangue::CodeISO(DonneLangue()).Texte();
            ident = UniChaine(texte);
        }
        return GenereClePrimaire({ident, categExterne, mot});
    }
    UniChaine const numero = Decimal(noMot);
    // The variant comes from the dictionary form when there is one, else from the canonical form.
    // As a lambda, it is worked out only for the keys that use it.
    auto variante = [this] { return infoForme ? UniChaine(infoForme->Variante()) : formeCanonique; };
    switch (typeCle) {
    // Each kind of key extends the one before: three parts for the word, a fourth for the variant,
    // a fifth for the inflected form, which is lowercased so that capitals do not make a new key.
    case kClePrimaireMot:
        return GenereClePrimaire({ident, numero, categExterne});
    case kClePrimaireVariante:
        return GenereClePrimaire({ident, numero, categExterne, variante()});
    case kClePrimaireFormeFlechie:
        return GenereClePrimaire({ident, numero, categExterne, variante(), mot.Minusculise()});
    }
    return UniChaine();
}

bool MotResultatImpl::EstValidePourDecouvertes(ContextePerso const &contexte) const
{
    if (noMot == 0 || EstPresumay() || VientDeDicoPerso() || type == kMotResMultimot ||
        (masqueFormat & kMasqueMotHorsDico) != 0)
        return false;
    // Words that can be censored are refused only at filtering level 1.
    return !(EstCensurable() && contexte.DonnePrefsPrivees().DonneNiveauFiltrage() == 1);
}

bool MotResultatImpl::EstValidePourJeux(ContextePerso const &contexte) const
{
    return !EstEntreeCoquille() && EstValidePourDecouvertes(contexte) && !EstLocution();
}

bool MotResultatImpl::EstARejeterPourMotsCles() const
{
    // The length is that of the canonical form without its affixes.
    return EstPresumay() || EstAbrev() || EstSymboleDe() || formeCanonique.Longueur() == 1;
}

bool MotResultatImpl::FlexionOKPourAlertePerso(uint16_t noFlexion, nbk::ChaineN const &) const
{
    // Only inflection number 0 is refused; the dictionary identifier plays no part.
    return noFlexion != 0;
}

// Log-likelihood ratio between the word's count in a text and its frequency in a reference corpus.
// The result is positive when the word is more frequent than expected, negative when it is rarer,
// and 0 when it is not scored.
double MotResultatImpl::DonneScorePertinence(uint32_t nbOccurrences, uint32_t nbMots) const
{
    int32_t const frequence = DonneFreqTotaleDuMot();
    if (nbOccurrences <= 1 || frequence <= 0 || EstARejeterPourMotsCles())
        return 0.0;
    // The sizes of the reference corpora; their logarithms are computed once.
    static double logFrancais = 0.0;
    static double logAnglais = 0.0;
    static std::once_flag calcul;
    // Concurrent first calls wait here until both logarithms are written, so the initial 0.0 is
    // never used below.
    std::call_once(calcul, [] {
        logFrancais = std::log(953000000.0);
        logAnglais = std::log(554000000.0);
    });
    double const logN = DonneLangue() == eLangue::Francais ? logFrancais : logAnglais;
    // The frequency is on a logarithmic scale from which the count is recovered: 100 gives the
    // whole corpus size, and 50 its square root, about 30,871 for French.
    double const g = std::exp(frequence / 100.0 * logN);
    double const T = 10000000000.0;
    double const h = nbOccurrences;
    double const l = nbMots;
    // The count expected in the text: for g = 30,871 and a text of 1,000 words, about 0.003, so
    // even 2 occurrences are far above it.
    double const m = l * g / T;
    // The four terms compare observed and expected counts for this word and for the other words,
    // in the text and outside it. The guards give an empty cell the value 0, where 0 times the
    // logarithm of 0 would give NaN.
    double const terme1 = h > 0 ? h * std::log(h / m) : 0.0;
    double const d1 = g - h;
    double const r = T - l;
    double const terme2 = d1 > 0 ? d1 * std::log(d1 / (r * g / T)) : 0.0;
    double const d2 = l - h;
    double const terme3 = d2 > 0 ? d2 * std::log(d2 / ((T - g) * l / T)) : 0.0;
    double const d3 = r - d1;
    double const terme4 = d3 > 0 ? d3 * std::log(d3 / (r * (T - g) / T)) : 0.0;
    // Rounding can bring the sum slightly below 0; clamping it leaves the sign free to mark a word
    // rarer than expected.
    double const score = std::max(0.0, 2.0 * (terme1 + terme2 + terme3 + terme4));
    return m > h ? -score : score;
}

bool MotResultatImpl::ACommeTraduction(InterfaceRovavo_MotResultat const *autreMot, InterfaceRovavo *interface) const
{
    if (!autreMot)
        return false;
    // The translations are owned here and all released on return, whatever the answer.
    auto const traductions = Traductions(autreMot->DonneLangue(), interface);
    int32_t const cherche = autreMot->NoMot();
    // Only word numbers are compared, and null entries are skipped.
    return std::any_of(traductions.begin(), traductions.end(),
                       [&](auto const &t) { return t && t->NoMot() == cherche; });
}

UniChaineFormatee MotResultatImpl::DonneDescrSensCombi() const
{
    return UniChaineFormatee();
}

UniChaineFormatee MotResultatImpl::DonneDescrSensCombi(ContextePerso const &, uint8_t, int32_t, bool) const
{
    return UniChaineFormatee();
}

// The affix lengths are 0, so the whole word goes into the middle piece. With word number 0 and no
// dictionary, the base class treats it by spelling.
MotResultatAmbi::MotResultatAmbi(UniChaine const &motEntier, UniChaine categ, UniChaine categPourTri,
                                 uint32_t masqueFormat, typeMotRes type, uint32_t langues)
    : MotResultatImpl(motEntier, UniChaine(), std::move(categ), std::move(categPourTri), 0, {}, 0, 0, masqueFormat,
                      0, 0, 0, 0, 0, type, nbk::ChaineN(), nullptr),
      langues(langues)
{
}

MotResultatAmbi::~MotResultatAmbi() = default;

eLangue MotResultatAmbi::DonneLangue() const
{
    // The lowest of bits 0 to 3 decides: a mask of 6 gives language 1. Higher bits are ignored,
    // and a mask with none of the four gives Invalide.
    for (int32_t i = 0; i < 4; ++i)
        if (langues & (1u << i))
            return static_cast<eLangue>(i);
    return eLangue::Invalide;
}

InterfaceRovavo_MotResultat *MotResultatAmbi::Clone() const
{
    // The caller owns the copy.
    return new MotResultatAmbi(ChaineMot(), categ, categPourTri, masqueFormat, type, langues);
}

UniChaine MotResultatAmbi::DonneFragmentEncoday(bool) const
{
    // The language mask travels in the place of the word number, where CreePourFragmentEncoday
    // reads it back with NoMot(). The categories are not written.
    IdentificateurMotUniversel const id(eLangue::Invalide, nbk::ChaineN(), langues, 0, UniChaine(), mot, UniChaine(),
                                        UniChaine(), UniChaine(), static_cast<unsigned int>(type), 0, {});
    return id.FragmentEncoday();
}

// Accepts two fragment formats, the universal one tested first, and returns null for anything else
// or for a failed decoding. The caller owns the result; the last two parameters are ignored.
MotResultatAmbi *MotResultatAmbi::CreePourFragmentEncoday(UniChaine const &fragment, UniChaine *, int *)
{
    MotResultatAmbi *resultat = nullptr;
    if (IdentificateurMotUniversel::EstFragmentUniversel(fragment)) {
        std::optional<IdentificateurMotUniversel> const id = IdentificateurMotUniversel::DecodeFragment(fragment);
        if (!id)
            return nullptr;
        resultat = new MotResultatAmbi(id->Graphie(), UniChaine(), UniChaine(), 0,
                                       static_cast<typeMotRes>(id->Type()), id->NoMot());
    } else if (IdentificateurMotUniversel::EstFragmentExterne(fragment)) {
        IdentificateurMotExterne const id = IdentificateurMotExterne::DecodeFragment(fragment);
        // A damaged body decodes to the empty identifier: no word to rebuild.
        if (id.Graphie().EstVide())
            return nullptr;
        resultat = new MotResultatAmbi(id.Graphie(), UniChaine(), UniChaine(), 0, static_cast<typeMotRes>(id.Type()),
                                       id.NoMot());
    } else {
        return nullptr;
    }
    // The format mask was passed as 0 above, so it is completed from the type: one bit for a
    // multi-word result, the other for a word outside the dictionaries.
    resultat->masqueFormat |= resultat->type == kMotResMultimot ? kMasqueMultimot : kMasqueMotHorsDico;
    return resultat;
}
