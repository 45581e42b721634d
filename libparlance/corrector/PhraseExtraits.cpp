/*
 * Derives from a sentence's tokens and segments what is shown of a detection, where and how much
 * each language occurs, and which occurrence of a word a token is. Token ranges are half-open and
 * are turned into character positions, in the displayed text for extracts and in the analysis text
 * for word order. The two language counts apply one rule to the segments, but DonnePartLangues
 * keeps its result under the segments version, which a change of the displayed text also raises.
 * No method here calls Jetonise itself, so they work on the tokens already present.
 */
#include <algorithm>
#include <map>
#include <optional>

#include <boost/icl/interval_set.hpp>

#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/types/ControleurPhrase.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/Segment.h"
#include "libparlance/prisms/DetectPrisme.h"

namespace {

// Options of a detection and of its extracts read here.
constexpr uint32_t kToutLEmpan = 16;
constexpr uint32_t kExtraitEnValeur = 32;
// Sets the ellipsis directly against the extract, makes one appear even before a first extract,
// and drops the closing one after a last extract.
constexpr uint32_t kExtraitAccole = 64;

constexpr char16_t kPointsDeSuspension[] = u"\u2026";

// Builds the formatted extract piece by piece.
class Pieces {
public:
    explicit Pieces(nbk::ChaineN const &texte) : texte(texte) {}

    void Texte(int32_t debut, int32_t fin, UniChaineFormatee::eStyle style = UniChaineFormatee::kStyleAucun)
    {
        // Bounds outside the text are cut and an empty stretch adds nothing, so callers can pass
        // touching positions without a test.
        debut = std::max(debut, 0);
        fin = std::min(fin, static_cast<int32_t>(texte.Longueur()));
        if (debut >= fin)
            return;
        Ajoute(UniChaine(texte.SousChaine(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut))),
               UniChaineFormatee::kCouleurAucune, style);
    }
    void Separateur(char16_t const *s) { Ajoute(UniChaine(s), UniChaineFormatee::kCouleurGrisFonce, UniChaineFormatee::kStyleAucun); }
    bool EstVide() const { return resultat.Longueur() == 0; }
    UniChaineFormatee const &Resultat() const { return resultat; }

private:
    void Ajoute(UniChaine const &s, UniChaineFormatee::eCouleur couleur, UniChaineFormatee::eStyle style)
    {
        resultat += UniChaineFormatee(s, couleur, style, UniChaineFormatee::kTailleNormale);
    }

    // Held by reference: the text must outlive this object.
    nbk::ChaineN const &texte;
    UniChaineFormatee resultat;
};

} // namespace

// With tokens 0 to 9 and plain extracts of token 2 and tokens 6 to 7, the result is token 2, an
// ellipsis and a space, tokens 6 and 7, then a closing ellipsis. Nothing marks the gap before a
// first plain extract.
UniChaineFormatee PhraseImpl::DonneChainePourDetectPrisme(DetectPrisme const &detection) const
{
    int32_t const a = detection.DonneDebut();
    int32_t const b = detection.DonneFin();
    nbk::ChaineN const r = b > a ? DonneGraphieCouranteDeA(a, b - 1) : nbk::ChaineN();
    int32_t const lgR = static_cast<int32_t>(r.Longueur());
    Pieces pieces(r);
    std::optional<std::vector<ExtraitPhrase>> extraits = detection.ExtraitsPhrase();
    if (!extraits || extraits->empty() || lgR == 0) {
        pieces.Texte(0, lgR);
        return pieces.Resultat();
    }

    // By start, the longer first for one start; one of each stretch.
    std::stable_sort(extraits->begin(), extraits->end());
    extraits->erase(std::unique(extraits->begin(), extraits->end(),
                                [](ExtraitPhrase const &x, ExtraitPhrase const &y) {
                                    return x.debut == y.debut && x.fin == y.fin;
                                }),
                    extraits->end());

    // Token positions count from the start of the sentence, but r starts at token a: with base 20,
    // a token at 26 is at 6 in r.
    int32_t const base = DebutJetonDansTexteAffiche(a);
    bool const tout = (detection.Options() & kToutLEmpan) != 0;
    int32_t precedent = a;
    int32_t emis = 0;
    bool precedentAccole = false;
    bool premier = true;
    for (ExtraitPhrase const &e : *extraits) {
        if (e.debut >= e.fin || e.debut < a || e.fin > b)
            continue;
        // An overlap is shown once: after tokens 2 to 5, an extract of 4 to 7 adds only 6 and 7.
        // One lying wholly inside the previous extract is dropped by the test on u and g.
        int32_t const s = std::max(e.debut, precedent);
        int32_t const u = DebutJetonDansTexteAffiche(s);
        int32_t const g = FinJetonDansTexteAffiche(e.fin - 1, false);
        if (u >= g)
            continue;
        bool const accole = (e.options & kExtraitAccole) != 0;
        if (tout || s == precedent) {
            // No gap to elide: what lies between is shown as it is.
            pieces.Texte(emis, u - base);
        } else if (!premier || accole) {
            if (!pieces.EstVide() && (accole || accole != precedentAccole))
                pieces.Separateur(u" ");
            pieces.Separateur(kPointsDeSuspension);
            if (!accole)
                pieces.Separateur(u" ");
        }
        pieces.Texte(u - base, g - base,
                     (e.options & kExtraitEnValeur) != 0 ? UniChaineFormatee::kStyleGras : UniChaineFormatee::kStyleAucun);
        // Progress is kept twice, in characters of r here and in tokens in precedent. Both move
        // only for an extract really shown, so a skipped one opens no gap.
        emis = g - base;
        precedentAccole = accole;
        premier = false;
        precedent = e.fin;
    }
    // Extracts that all fall outside the stretch show nothing of it: the
    // stretch is shown whole instead of a lone ellipsis.
    if (premier) {
        pieces.Texte(0, lgR);
        return pieces.Resultat();
    }
    if (emis < lgR) {
        if (tout)
            pieces.Texte(emis, lgR);
        else if (!precedentAccole)
            pieces.Separateur(kPointsDeSuspension);
    }
    return pieces.Resultat();
}

// Sweeps the intervals from left to right with one open stretch. If 0 to 10 is in the language
// asked and 4 to 6 in another, the result is 0 to 4 and 6 to 10; asked for the inner language, it
// is 4 to 6.
std::vector<EmpanLangue> PhraseImpl::DonneEmpansLangue(eLangue langue) const
{
    std::vector<EmpanLangue> empans;
    if (jetons.empty())
        return empans;

    // Each interval a segment covers in its own language, by start and, for one
    // start, the longer first; a later segment replaces an earlier one.
    struct Ordre {
        bool operator()(std::pair<int32_t, int32_t> const &x, std::pair<int32_t, int32_t> const &y) const
        {
            // The longer interval must come first so that it is the open stretch when those inside
            // it arrive.
            return x.first != y.first ? x.first < y.first : x.second > y.second;
        }
    };
    std::map<std::pair<int32_t, int32_t>, eLangue, Ordre> intervalles;
    for (Segment const *segment : DonneSegments()) {
        if (segment->MemeLangueQuUnAncetre())
            continue;
        // Whatever the interval's bound type, the key is brought to a half-open range.
        for (auto const &iv : segment->DonneIntervallesDansMaLangue())
            intervalles[{boost::icl::first(iv), boost::icl::last_next(iv)}] = segment->DonneLangue();
    }

    std::optional<EmpanLangue> courant;
    std::optional<int32_t> finDernierAjoute;
    auto const ajoute = [&](EmpanLangue const &e) {
        // Drops the empty or reversed spans that cutting produces, as when a quotation opens the
        // stretch or overlaps the previous quotation.
        if (e.debut >= e.fin)
            return;
        empans.push_back(e);
        finDernierAjoute = e.fin;
    };
    // A segment's interval is the envelope of what it covers in its language,
    // so a stretch of another language may lie inside it.
    for (auto const &[bornes, l] : intervalles) {
        auto const [debut, fin] = bornes;
        if (!courant) {
            courant = EmpanLangue(debut, fin, l);
        } else if (l == courant->langue) {
            // Intervals of one language join even across a gap, as long as no stretch of another
            // language was opened in between.
            courant->fin = std::max(courant->fin, fin);
        } else if (debut >= courant->fin) {
            if (courant->langue == langue)
                ajoute(*courant);
            courant = EmpanLangue(debut, fin, l);
        } else if (l == langue) {
            // The language asked inside a stretch of another.
            if (!finDernierAjoute || debut >= *finDernierAjoute)
                ajoute(EmpanLangue(debut, fin, l));
        } else if (courant->langue == langue) {
            // Another language inside a stretch of the one asked: the
            // quotation is not in the language around it, so the stretch is
            // cut around it.
            ajoute(EmpanLangue(courant->debut, debut, langue));
            // The start never moves back, nor past the end: a quotation that closes the stretch
            // leaves it empty, and it is then dropped.
            courant->debut = std::min(std::max(courant->debut, fin), courant->fin);
        }
    }
    // Nothing follows the last stretch to close it in the loop.
    if (courant && courant->langue == langue)
        ajoute(*courant);
    return empans;
}

std::vector<int32_t> PhraseImpl::DonneLgParLangue() const
{
    std::vector<int32_t> longueurs(4, 0);
    for (Segment const *segment : DonneSegments()) {
        auto const l = static_cast<std::size_t>(segment->DonneLangue());
        if (l == 0 || l >= longueurs.size())
            continue;
        // Leaving out the daughters counts nested text once: a segment of 50 holding one of 20
        // gives 30 and 20. Language 0 is not counted, since index 0 holds the sum.
        int32_t const lg = segment->DonneLgExcluantFilles();
        longueurs[l] += lg;
        longueurs[0] += lg;
    }
    return longueurs;
}

namespace {

// The segment and those under it, walked in place.
void AjoutePartSegment(std::array<int64_t, 4> &part, Segment const &segment)
{
    auto const l = static_cast<std::size_t>(segment.DonneLangue());
    if (l != 0 && l < part.size()) {
        int32_t const lg = segment.DonneLgExcluantFilles();
        part[l] += lg;
        part[0] += lg;
    }
    if (Segment::Filles const *filles = segment.DonneFilles())
        for (Segment const *f : *filles)
            AjoutePartSegment(part, *f);
}

} // namespace

// The reference is to the kept member, so a later call after a change of the segments alters what
// the caller sees; copy it to compare two states.
std::array<int64_t, 4> const &PhraseImpl::DonnePartLangues() const
{
    // Read before the walk, so a change made meanwhile leaves an older version recorded and the
    // next call sums again.
    uint64_t const version = DonneVersionSegments();
    if (version != versionPartLangues) {
        partLangues = {};
        if (racine != nullptr)
            AjoutePartSegment(partLangues, *racine);
        versionPartLangues = version;
    }
    return partLangues;
}

// Bit i of masque selects index i. For lengths 100, 70, 30, 0 and a mask of 6, languages 1 and 2
// give a total of 100, a ratio of 1, and language 1 dominant with 0.7.
InfoLangues PhraseImpl::DonneInfoLangues(uint32_t masque) const
{
    std::vector<int32_t> const longueurs = DonneLgParLangue();
    InfoLangues info;
    int32_t plusLongue = 0;
    for (std::size_t i = 0; i < longueurs.size(); ++i) {
        if ((masque & (uint32_t(1) << i)) == 0)
            continue;
        info.lgTotale += longueurs[i];
        // Strictly greater: on a tie the lower index wins, and zero lengths leave the default
        // language.
        if (longueurs[i] > plusLongue) {
            plusLongue = longueurs[i];
            info.langueDominante = static_cast<int32_t>(i);
        }
    }
    if (longueurs[0] != 0) {
        double const total = static_cast<double>(longueurs[0]);
        info.ratio = static_cast<double>(info.lgTotale) / total;
        info.partLangueDominante = static_cast<double>(plusLongue) / total;
    }
    return info;
}

// Ranks start at 1. In "le sale le", the last word gives 2, because the "le" inside "sale" follows
// a letter. If no accepted occurrence starts at the token, the number of accepted ones is
// returned.
int32_t PhraseImpl::DonneOrdreMotDansPhrase(nbk::ChaineN const &mot, int32_t noJeton) const
{
    std::u16string_view const m = mot.Prete();
    // An empty word would match at every position, and front and back below need a character.
    if (m.empty())
        return 0;
    std::u16string_view const texte = texteOrigAnalyse.Chaine().Prete();
    std::size_t const cible = static_cast<std::size_t>(DebutJetonDansTexteOrigAnalyse(noJeton));
    // Glued to letters on the left only when the word opens with a hyphen
    // ("-t-il"), on the right only when it ends with an apostrophe ("l'").
    bool const ouvertAGauche = UniCaractere::EstTiretOuTDU(m.front());
    bool const ouvertADroite = UniCaractere::EstApostrophe(m.back());
    int32_t ordre = 0;
    for (std::size_t p = texte.find(m); p != std::u16string_view::npos; p = texte.find(m, p + 1)) {
        std::size_t const apres = p + m.size();
        if (p > 0 && UniCaractere::EstAlphaNumerique(texte[p - 1]) && !ouvertAGauche)
            continue;
        // A digit just after the word does not reject it, unlike a letter.
        if (apres < texte.size() && UniCaractere::EstAlphaNumerique(texte[apres]) &&
            !UniCaractere::EstChiffre(texte[apres]) && !ouvertADroite)
            continue;
        ++ordre;
        if (p == cible)
            return ordre;
    }
    return ordre;
}

int32_t PhraseImpl::FrequenceChaineDansNPsPotentiels(nbk::ChaineN const &chaine) const
{
    // Without a controller there is no count to ask for, hence 0.
    return controleur != nullptr ? controleur->FrequenceNomProprePotentiel(chaine) : 0;
}
