// The extracts of a guide article around a search's occurrences, and the article
// highlighted with them: the contexts of the guide search's results and its
// highlighted articles.

#include "libparlance/results/ContexteRechercheGuides_p.h"

#include <algorithm>
#include <string_view>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/types/EntitesHTML.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/results/RechercheGuidesPropositions.h"

namespace extraitsguides {

namespace {

using namespace std::string_view_literals;

// The inline tags an extract keeps, as pairs of opening and closing tags.
constexpr std::pair<std::string_view, std::string_view> kPaires[] = {
    {"<i>"sv, "</i>"sv}, {"<em>"sv, "</em>"sv}, {"<s>"sv, "</s>"sv}, {"<sup>"sv, "</sup>"sv}, {"<sub>"sv, "</sub>"sv}};
// An int, because pair indices travel in int vectors and -1 stands for no pair.
constexpr int kNbPaires = static_cast<int>(std::size(kPaires));

constexpr std::string_view kDebutCommentaire = "<!--";
constexpr std::string_view kFinCommentaire = "-->";

// The back-to-top link, and the start of the rights notice at the foot of an
// article: neither belongs in an extract.
constexpr std::u16string_view kHautDePage = u"[Haut de page]";
constexpr std::u16string_view kDebutDroits = u"\u00A9\u00A0" u"20";

// UTF-16, for the contexts built as UniChaine. SurligneArticle writes the same span from UTF-8
// literals of its own, so a change of the class name must be made in both places.
constexpr char16_t const kOuvertureSurlignement[] = u"<span class=\"surlignement\">";
constexpr char16_t const kFermetureSurlignement[] = u"</span>";
constexpr char const kAncre[] = "<a name=\"PremierSurlignement\"></a>";
constexpr char16_t const kSeparateur[] = u"...";

// The comparison is exact: an opening tag with attributes or capitals gives -1, and the callers
// then drop the tag while the text inside it stays.
int PaireOuvrante(std::string_view balise)
{
    for (int i = 0; i < kNbPaires; ++i)
        if (kPaires[i].first == balise)
            return i;
    return -1;
}

// Returns the same index as PaireOuvrante for the matching opening tag, so the walks pair tags by
// comparing two ints.
int PaireFermante(std::string_view balise)
{
    for (int i = 0; i < kNbPaires; ++i)
        if (kPaires[i].second == balise)
            return i;
    return -1;
}

UniChaine U16(std::string_view balise)
{
    return UniChaine(balise.data(), UniChaine::kCodageUTF8, static_cast<int>(balise.size()));
}

// Punctuation is no break here, so a text after that is cut keeps the comma or full stop attached
// to its last word. EstSeparationAvant counts punctuation too, so a text before does not begin
// with the punctuation of a word it lost.
bool EstCoupure(char16_t c)
{
    return UniCaractere::EstBlanc(c) || UniCaractere::EstReturn(c);
}

bool EstSeparationAvant(char16_t c)
{
    return UniCaractere::EstPonctuationOuBlanc(c) || UniCaractere::EstReturn(c);
}

// The extracts shorten a run of text word by word until it fits the budget,
// encoding the run again at each step. A run longer than the budget is first
// brought to the last step that is still over it, where the loop would have come
// anyway (a text never encodes shorter than it is): a long paragraph then costs
// one pass instead of one per word.
// For the text after an occurrence, which loses words at its end: the shortest
// prefix that ends before a break and is still longer than the budget.
std::u16string_view RaccourciParLaFin(std::u16string_view m, std::size_t budget)
{
    if (m.size() <= budget)
        return m;
    // Starting at budget + 1 makes the prefix longer than the budget, so the caller's loop still
    // runs and notes the cut. With a budget of 5, "abc defgh ij" gives "abc defgh" (9), which the
    // caller then cuts to "abc".
    for (std::size_t i = budget + 1; i < m.size(); ++i)
        if (EstCoupure(m[i]))
            return m.substr(0, i);
    // There is no break beyond the budget: the caller's loop looks for an earlier one in the whole
    // run.
    return m;
}

// For the text before an occurrence, which loses words at its start: the last
// suffix, as the loop takes them (after each run of separators), that is still
// longer than the budget.
std::u16string_view RaccourciParLeDebut(std::u16string_view m, std::size_t budget)
{
    std::size_t debut = 0;
    // With a budget of 6, "un deux trois" (13) first drops "un " and leaves 10; dropping "deux "
    // would leave 5, which fits, so the result is "deux trois". The last step is left to the
    // caller, whose loop must see a run over budget to know that it was cut.
    while (m.size() - debut > budget) {
        auto const separation = std::find_if(m.begin() + static_cast<std::ptrdiff_t>(debut), m.end(), EstSeparationAvant);
        if (separation == m.end())
            break;
        auto const suite = std::find_if_not(separation, m.end(), EstSeparationAvant);
        std::size_t const suivant = static_cast<std::size_t>(suite - m.begin());
        if (m.size() - suivant <= budget)
            break;
        debut = suivant;
    }
    return m.substr(debut);
}

// The clamp comes before the cast, since a negative difference turned into size_t would be an
// enormous budget.
std::size_t Reste(std::u16string const &sortie, int longueurMax)
{
    return static_cast<std::size_t>(std::max(0, longueurMax - static_cast<int>(sortie.size())));
}

// Stops at the first character that is not blank, a tag included: a blank behind an opening tag
// stays.
void EnleveBlancsDeTete(UniChaine &texte)
{
    std::u16string const &t = texte.Texte();
    std::size_t i = 0;
    while (i < t.size() && UniCaractere::EstBlanc(t[i]))
        ++i;
    if (i > 0)
        texte = UniChaine(std::u16string_view(t).substr(i));
}

} // namespace

// Quotes are left as they are, so the result suits the text of an element, not an attribute value.
// Encoding lengthens the text ("a<b" goes from 3 to 6 characters), which is why the extracts
// measure their runs after encoding.
UniChaine EncodeTexteHTML(UniChaine const &texte)
{
    std::u16string const &t = texte.Texte();
    if (t.find_first_of(u"&<>") == std::u16string::npos)
        return texte;
    std::u16string sortie;
    sortie.reserve(t.size() + 8);
    for (char16_t c : t) {
        switch (c) {
        case u'&': sortie += u"&amp;"; break;
        case u'<': sortie += u"&lt;"; break;
        case u'>': sortie += u"&gt;"; break;
        default: sortie += c;
        }
    }
    return UniChaine(std::move(sortie));
}

// A chunk of the article: a comment, a tag, or a run of text between tags.
struct ExtraitArticle::Fragment {
    enum Genre { kCommentaire, kBalise, kTexte };
    Genre genre = kTexte;
    // Byte offsets into the UTF-8 article, fin excluded.
    uint32_t debut = 0;
    uint32_t fin = 0;
};

ExtraitArticle::ExtraitArticle(std::string texte, uint32_t debutCorps,
                               std::vector<std::pair<uint32_t, uint32_t>> exclues)
    : texte(std::move(texte)), debutCorps(0), exclues(std::move(exclues))
{
    // Borne reads the member texte, so the clamp waits for the constructor's body, where texte is
    // filled whatever the order of declaration of the members. The parameter hides the member,
    // hence the explicit this.
    this->debutCorps = Borne(debutCorps);
}

uint32_t ExtraitArticle::Borne(uint32_t position) const
{
    return static_cast<uint32_t>(std::min<std::size_t>(position, texte.size()));
}

// The chunk that starts at position, cut at limite (a tag or text never runs past
// it; a comment is skipped whole).
ExtraitArticle::Fragment ExtraitArticle::LisVersLAvant(uint32_t position, uint32_t limite) const
{
    // Needs position < texte.size(), as t[position] is read without a check; the loop of
    // TexteApres guarantees it.
    std::string_view const t(texte);
    Fragment f;
    f.debut = position;
    // The length test asks for room for both delimiters, and the search for the end starts behind
    // the opening one, so that the dashes of the opening cannot also serve as the closing. A
    // comment without an end runs to the end of the text.
    if (t.substr(position).starts_with(kDebutCommentaire) &&
        t.size() - position >= kDebutCommentaire.size() + kFinCommentaire.size()) {
        f.genre = Fragment::kCommentaire;
        std::size_t const fin = t.find(kFinCommentaire, position + kDebutCommentaire.size());
        f.fin = fin == std::string_view::npos ? static_cast<uint32_t>(t.size())
                                              : static_cast<uint32_t>(fin + kFinCommentaire.size());
        return f;
    }
    std::size_t fin;
    if (t[position] == '<') {
        f.genre = Fragment::kBalise;
        std::size_t const suivant = t.find_first_of("<>", position + 1);
        // A tag ends after its ">", but a "<" met first ends the chunk just before it: an unclosed
        // tag does not swallow the next one.
        fin = suivant == std::string_view::npos ? t.size() : t[suivant] == '>' ? suivant + 1 : suivant;
    } else if (t[position] == '>') {
        // A ">" outside any tag: alone, it stands for nothing.
        f.genre = Fragment::kBalise;
        fin = position + 1;
    } else {
        std::size_t const suivant = t.find_first_of("<>", position);
        fin = suivant == std::string_view::npos ? t.size() : suivant;
    }
    // Since the caller stays below limite, the chunk keeps at least one byte after this cut and
    // the walk moves on.
    f.fin = static_cast<uint32_t>(std::min<std::size_t>(fin, limite));
    return f;
}

// The chunk that ends at position, never starting before limite.
ExtraitArticle::Fragment ExtraitArticle::LisVersLArriere(uint32_t position, uint32_t limite) const
{
    // Needs position >= 1, as the byte before it is read; the loop of TexteAvant guarantees it by
    // staying above its lower bound.
    std::string_view const t(texte);
    Fragment f;
    f.fin = position;
    char const dernier = t[position - 1];
    std::size_t debut;
    if (dernier == '>') {
        f.genre = Fragment::kBalise;
        if (t.substr(0, position).ends_with(kFinCommentaire)) {
            std::size_t const ouverture = t.rfind(kDebutCommentaire, position - kFinCommentaire.size());
            // The opening must end at or before the start of the closing, the same rule as in the
            // forward reading: delimiters that share dashes make no comment, and the chunk is then
            // read as a tag.
            if (ouverture != std::string_view::npos &&
                ouverture + kDebutCommentaire.size() <= position - kFinCommentaire.size()) {
                f.genre = Fragment::kCommentaire;
                f.debut = static_cast<uint32_t>(std::max<std::size_t>(ouverture, limite));
                return f;
            }
        }
        // The test on position keeps position - 2 from wrapping around. If the nearest bracket
        // before is not a "<", this ">" closes nothing and forms a chunk of one byte.
        std::size_t const precedent = position >= 2 ? t.find_last_of("<>", position - 2) : std::string_view::npos;
        debut = precedent != std::string_view::npos && t[precedent] == '<' ? precedent : position - 1;
    } else if (dernier == '<') {
        f.genre = Fragment::kBalise;
        debut = position - 1;
    } else {
        std::size_t const precedent = t.find_last_of("<>", position - 1);
        debut = precedent == std::string_view::npos ? 0 : precedent + 1;
    }
    f.debut = static_cast<uint32_t>(std::max<std::size_t>(debut, limite));
    return f;
}

// Tests the two ends of the chunk against each half-open range. With the range 10 to 20, a chunk
// from 12 to 18 or from 5 to 15 is excluded; one from 5 to 10 or from 20 to 25 only touches it and
// is kept.
bool ExtraitArticle::EstExclu(uint32_t debut, uint32_t fin) const
{
    return std::any_of(exclues.begin(), exclues.end(), [&](std::pair<uint32_t, uint32_t> const &p) {
        return (p.first <= debut && debut < p.second) || (p.first < fin && fin <= p.second);
    });
}

// Decoding first and encoding again brings the occurrence to the same form as the text around it,
// whether the article wrote a character directly or as an entity.
UniChaine ExtraitArticle::TexteOccurrence(uint32_t debut, uint32_t fin) const
{
    return EncodeTexteHTML(Decode(debut, fin));
}

UniChaine ExtraitArticle::Decode(uint32_t debut, uint32_t fin) const
{
    debut = Borne(debut);
    // A reversed range becomes an empty one, so the length given below is never negative.
    fin = std::max(debut, Borne(fin));
    UniChaine const brut(texte.data() + debut, UniChaine::kCodageUTF8, static_cast<int>(fin - debut));
    UniChaine decode;
    EntitesHTML::instance()->DecodeEntitesHTML(decode, brut);
    return decode;
}

// Walks forward from the end of an occurrence, at most to limite. On entry ouvertes holds the tags
// that TexteAvant left open; they are closed here and the vector is returned empty. atteinte tells
// the caller how far the text was taken, which decides whether the next occurrence follows without
// a gap.
UniChaine ExtraitArticle::TexteApres(uint32_t fin, int longueurMax, std::optional<uint32_t> limite,
                                     std::vector<int> &ouvertes, uint32_t &atteinte) const
{
    uint32_t const taille = static_cast<uint32_t>(texte.size());
    uint32_t const borne = limite ? Borne(*limite) : taille;
    uint32_t position = Borne(fin);
    atteinte = position;
    std::u16string sortie;
    // An occurrence that ends before the body gets no text after it, and neither does a
    // longueurMax of zero or less; atteinte then stays at the end of the occurrence.
    while (static_cast<int>(sortie.size()) < longueurMax && position < borne && position >= debutCorps &&
           position < taille) {
        Fragment const f = LisVersLAvant(position, borne);
        // The walk goes on after a comment, and after a chunk that ends inside the
        // body; it stops at the chunk that is cut or that ends the text.
        bool arret = f.genre != Fragment::kCommentaire && !(f.fin > debutCorps && f.fin < taille);
        if (f.genre == Fragment::kTexte) {
            UniChaine morceau = Decode(f.debut, f.fin);
            morceau = UniChaine(RaccourciParLaFin(morceau.Texte(), Reste(sortie, longueurMax)));
            // The budget counts encoded characters, so a run that fits when decoded may still lose
            // words here. Each pass drops the last break and what follows it. When no break is
            // left, the remaining word is kept whole, even over the budget.
            while (static_cast<int>(sortie.size()) + EncodeTexteHTML(morceau).Longueur() > longueurMax) {
                arret = true;
                std::u16string const &m = morceau.Texte();
                auto const coupure = std::find_if(m.rbegin(), m.rend(), EstCoupure);
                if (coupure == m.rend())
                    break;
                // The reverse distance counts the characters behind the break. For "abc defgh" it
                // is 5, so 9 - 1 - 5 = 3 characters stay and the break goes too.
                morceau = UniChaine(std::u16string_view(m).substr(0, m.size() - 1 - (coupure - m.rbegin())));
            }
            // Nothing of the run fits, for instance when it starts with a blank and its first word
            // is too long. Leaving the loop rather than returning still lets the open tags be
            // closed below.
            if (morceau.EstVide()) {
                atteinte = f.debut;
                break;
            }
            std::u16string_view const m(morceau.Texte());
            // The link must be the whole run, while the notice is recognised by its start. Both
            // are compared decoded, before encoding.
            if (m != kHautDePage && !m.starts_with(kDebutDroits))
                sortie += EncodeTexteHTML(morceau).Texte();
        } else if (f.genre == Fragment::kBalise) {
            std::string_view const balise(texte.data() + f.debut, f.fin - f.debut);
            if (int const o = PaireOuvrante(balise); o >= 0) {
                sortie += U16(balise).Texte();
                ouvertes.push_back(o);
            } else if (int const c = PaireFermante(balise); c >= 0) {
                sortie += U16(balise).Texte();
                // Only the last tag opened is taken off; a closing tag that does not match it is
                // written out but leaves the stack as it was.
                if (!ouvertes.empty() && ouvertes.back() == c)
                    ouvertes.pop_back();
            } else if (balise == "<br>" || balise == "<br/>") {
                // The extract is one running line: a line break becomes a space, and the ends of
                // headings below become dashes that set the title apart from the text after it.
                sortie += u' ';
            } else if (balise == "</h1>") {
                sortie += u". \u2014";
            } else if (balise == "</h2>" || balise == "</h3>" || balise == "</h4>") {
                sortie += u" \u2013 ";
            }
        }
        if (arret) {
            // A cut chunk leaves atteinte at its own start, hence short of the next occurrence,
            // and Morceaux does not mark the piece as joined.
            atteinte = f.debut;
            break;
        }
        position = f.fin;
        atteinte = position;
    }
    UniChaine resultat(std::move(sortie));
    resultat.ConsolideBlancs();
    // Closes from the back of the vector: after i then sup were opened in this walk, sup is closed
    // first, then i.
    while (!ouvertes.empty()) {
        resultat.AjouteFin(U16(kPaires[ouvertes.back()].second));
        ouvertes.pop_back();
    }
    return resultat;
}

// Walks backward from an occurrence, each chunk going in front of the text gathered so far. Tags
// opened here and not closed before the occurrence are added to ouvertes, for TexteApres to close
// on the other side.
UniChaine ExtraitArticle::TexteAvant(uint32_t debut, int longueurMax, std::optional<uint32_t> limite,
                                     std::vector<int> &ouvertes) const
{
    // The walk enters neither what precedes the body nor what lies before the point reached by the
    // previous piece. When that point is the occurrence itself, the result is empty.
    uint32_t const borne = std::max(debutCorps, limite ? Borne(*limite) : 0u);
    uint32_t position = Borne(debut);
    std::u16string sortie;
    // Closing tags whose opening has not been met yet. Going backward, the outer one is met first,
    // so the back of the vector is the innermost, the next whose opening should come up.
    std::vector<int> fermees;
    while (static_cast<int>(sortie.size()) < longueurMax && position > borne) {
        Fragment const f = LisVersLArriere(position, borne);
        // Moved before the tests below, because their continue statements would otherwise read the
        // same chunk again for ever.
        position = f.debut;
        if (f.genre == Fragment::kCommentaire || EstExclu(f.debut, f.fin))
            continue;
        if (f.genre == Fragment::kTexte) {
            UniChaine morceau = Decode(f.debut, f.fin);
            morceau = UniChaine(RaccourciParLeDebut(morceau.Texte(), Reste(sortie, longueurMax)));
            bool arret = false;
            // Drops the first word with the separators behind it until the encoded run fits. A
            // single word without a separator stays whole, even over the budget; in both cases
            // arret ends the walk, as text further back would no longer be adjacent.
            while (static_cast<int>(sortie.size()) + EncodeTexteHTML(morceau).Longueur() > longueurMax) {
                arret = true;
                std::u16string const &m = morceau.Texte();
                auto const separation = std::find_if(m.begin(), m.end(), EstSeparationAvant);
                if (separation == m.end())
                    break;
                auto const suite = std::find_if_not(separation, m.end(), EstSeparationAvant);
                morceau = UniChaine(std::u16string_view(m).substr(static_cast<std::size_t>(suite - m.begin())));
            }
            if (std::u16string_view(morceau.Texte()) != kHautDePage)
                sortie.insert(0, EncodeTexteHTML(morceau).Texte());
            if (arret)
                break;
            continue;
        }
        std::string_view const balise(texte.data() + f.debut, f.fin - f.debut);
        if (int const c = PaireFermante(balise); c >= 0) {
            sortie.insert(0, U16(balise).Texte());
            fermees.push_back(c);
        } else if (int const o = PaireOuvrante(balise); o >= 0) {
            sortie.insert(0, U16(balise).Texte());
            // An opening that matches the innermost pending closing forms a complete pair inside
            // the extract; otherwise the tag is still open at the occurrence.
            if (!fermees.empty() && fermees.back() == o)
                fermees.pop_back();
            else
                ouvertes.push_back(o);
        } else if (balise == "<br>" || balise == "<br/>") {
            sortie.insert(0, u" ");
        } else if (balise == "</h2>") {
            sortie.insert(0, u". \u2014");
        } else if (balise == "</h3>" || balise == "</h4>") {
            sortie.insert(0, u" \u2013 ");
        }
    }
    UniChaine resultat(std::move(sortie));
    resultat.ConsolideBlancs();
    // A closing tag whose opening lies before the extract gets its opening back,
    // the outermost first.
    for (auto c = fermees.rbegin(); c != fermees.rend(); ++c)
        resultat = U16(kPaires[*c].first).AjouteFin(resultat);
    return resultat;
}

// One piece for each occurrence of typeForme 1. Occurrences must come in ascending position: each
// one bounds the text after the one before it. With occurrences 10 to 14 and 20 to 25 and enough
// budget, bytes 14 to 20 go into the first piece's apres, the piece is joined, and the second
// piece's avant is empty.
std::vector<Morceau> ExtraitArticle::Morceaux(std::span<Occurrence const> occurrences) const
{
    std::vector<Morceau> morceaux;
    if (texte.empty())
        return morceaux;
    std::optional<uint32_t> limite;
    std::vector<int> ouvertes;
    for (std::size_t i = 0; i < occurrences.size(); ++i) {
        Occurrence const &o = occurrences[i];
        if (o.typeForme != 1)
            continue;
        ouvertes.clear();
        Morceau m;
        m.avant = TexteAvant(o.debut, kLongueurAvant, limite, ouvertes);
        // Only the first piece starts the context; in a later one the leading blank separates
        // words and is kept.
        if (morceaux.empty())
            EnleveBlancsDeTete(m.avant);
        m.surligne = TexteOccurrence(o.debut, o.fin);
        std::optional<uint32_t> suivante;
        // The next occurrence is the bound whatever its typeForme, even if it gets no piece.
        if (i + 1 < occurrences.size())
            suivante = occurrences[i + 1].debut;
        uint32_t atteinte = 0;
        // The text after receives what the text before did not use, so an occurrence near the
        // start of the body shows more of what follows. The highlighted text is not deducted from
        // this budget.
        m.apres = TexteApres(o.fin, kLongueurContexte - m.avant.Longueur(), suivante, ouvertes, atteinte);
        m.joint = suivante && atteinte == *suivante;
        // Keeps the next TexteAvant from going back beyond the point reached here.
        limite = atteinte;
        morceaux.push_back(std::move(m));
    }
    return morceaux;
}

namespace {

// Removes the first word of a text before: the tags that open it stay; the word
// goes with the separators after it. Nothing goes when that would leave nothing.
bool EnlevePremierMot(UniChaine &avant)
{
    std::u16string const &t = avant.Texte();
    std::size_t i = 0;
    // The text is already encoded, so a "<" here starts a tag and is not an article character.
    while (i < t.size() && t[i] == u'<') {
        std::size_t const fin = t.find(u'>', i);
        if (fin == std::u16string::npos)
            return false;
        i = fin + 1;
    }
    std::size_t j = i;
    while (j < t.size() && t[j] != u' ' && t[j] != u'<')
        ++j;
    while (j < t.size() && t[j] != u'<' && UniCaractere::EstSeparateurDeMots(t[j]))
        ++j;
    // Nothing to remove, or the word is the last thing there: "un deux" becomes "deux", and a
    // second call refuses and leaves "deux".
    if (j == i || j >= t.size())
        return false;
    std::u16string reste(t);
    reste.erase(i, j - i);
    avant = UniChaine(std::move(reste));
    return true;
}

// Removes the last word of a text after: the tags that close it stay.
bool EnleveDernierMot(UniChaine &apres)
{
    std::u16string const &t = apres.Texte();
    std::size_t fin = t.size();
    while (fin > 0 && t[fin - 1] == u'>') {
        std::size_t const ouverture = t.rfind(u'<', fin - 1);
        if (ouverture == std::u16string::npos)
            break;
        fin = ouverture;
    }
    if (fin <= 1)
        return false;
    // Without an earlier space or tag, everything but the first character goes: " et la suite"
    // becomes " et la", then " et", then " ", and the next call returns false.
    std::size_t point = 1;
    for (std::size_t k = fin - 1; k >= 1; --k) {
        if (t[k] == u'>') {
            point = k + 1;
            break;
        }
        if (t[k] == u' ') {
            // Moves back over the whole run of spaces so that none is left dangling at the end.
            while (k > 1 && t[k - 1] == u' ')
                --k;
            point = k;
            break;
        }
    }
    if (point >= fin)
        return false;
    std::u16string reste(t);
    reste.erase(point, fin - point);
    apres = UniChaine(std::move(reste));
    return true;
}

} // namespace

// Shortens by rounds: each piece loses one word at its outer start and one at its outer end, so
// the loss is spread over the pieces instead of falling on the last ones. It stops as soon as the
// total is below kLongueurContexte, even in mid-round.
void RaccourcisMorceaux(std::vector<Morceau> &morceaux)
{
    int total = 0;
    for (Morceau const &m : morceaux)
        total += m.Longueur();
    while (total >= kLongueurContexte) {
        bool enleve = false;
        for (Morceau &m : morceaux) {
            int const avant = m.Longueur();
            // The call stands before the "or": in the other order, a first success would
            // short-circuit the removals that follow.
            enleve = EnlevePremierMot(m.avant) || enleve;
            total += m.Longueur() - avant;
            if (total < kLongueurContexte)
                return;
            // The text after a joined piece runs up to the next highlight; removing its last word
            // would bring together words that are apart in the article, with no mark of the gap.
            if (!m.joint) {
                int const avantApres = m.Longueur();
                enleve = EnleveDernierMot(m.apres) || enleve;
                total += m.Longueur() - avantApres;
                if (total < kLongueurContexte)
                    return;
            }
        }
        // A full round removed nothing, so another would not either: the total may stay over the
        // limit.
        if (!enleve)
            return;
    }
}

UniChaine AssembleContexte(std::vector<Morceau> const &morceaux)
{
    UniChaine contexte;
    for (Morceau const &m : morceaux) {
        // A piece with an empty avant follows the previous one directly, as for joined
        // occurrences; the separator marks a gap in the text and does not open the context.
        if (!contexte.EstVide() && !m.avant.EstVide())
            contexte.AjouteFin(kSeparateur);
        contexte.AjouteFin(m.avant);
        contexte.AjouteFin(kOuvertureSurlignement);
        contexte.AjouteFin(m.surligne);
        contexte.AjouteFin(kFermetureSurlignement);
        contexte.AjouteFin(m.apres);
    }
    return contexte;
}

// Works on the raw UTF-8 bytes and copies the article's own tags and entities unchanged, unlike
// the extracts. copie is the end of what has been written: an occurrence starting before it, by
// overlap or by being out of order, is skipped. After 10 to 20, one from 15 to 25 is left out.
UniChaine SurligneArticle(std::string const &texte, std::span<Occurrence const> occurrences)
{
    std::size_t const taille = texte.size();
    std::string sortie;
    sortie.reserve(taille + 64);
    std::size_t copie = 0;
    bool premier = true;
    for (Occurrence const &o : occurrences) {
        if (o.typeForme == 3 || o.typeForme == 4 || o.debut < copie)
            continue;
        // An occurrence past the text or empty (an index that does not match the
        // article) is not highlighted; one that runs past it stops at its end.
        std::size_t const fin = std::min<std::size_t>(o.fin, taille);
        if (o.debut >= fin)
            continue;
        sortie.append(texte, copie, o.debut - copie);
        if (premier) {
            premier = false;
            // sortie holds just what precedes the first highlight. If its last link is not closed
            // there, the highlight lies inside that link, and the anchor goes in front of it
            // because HTML does not allow nested links.
            std::size_t const lien = sortie.rfind("<a ");
            if (lien != std::string::npos && sortie.find("</a", lien) == std::string::npos)
                sortie.insert(lien, kAncre);
            else
                sortie.append(kAncre);
        }
        sortie.append("<span class=\"surlignement\">");
        sortie.append(texte, o.debut, fin - o.debut);
        sortie.append("</span>");
        copie = fin;
    }
    // copie never exceeds the size, since fin was clamped to it; a larger position would make
    // append throw. Without any occurrence this copies the whole article.
    sortie.append(texte, copie, std::string::npos);
    return UniChaine(sortie, UniChaine::kCodageUTF8);
}

} // namespace extraitsguides

// ---- The contexts and highlighted articles of the guide search ----

namespace {

using extraitsguides::Occurrence;

// Keeps the order in which formes is iterated, on which Morceaux and SurligneArticle rely for
// ascending positions.
std::vector<Occurrence> Occurrences(RechercheGuidesPropositions::EnsembleFormes const &formes)
{
    std::vector<Occurrence> occurrences;
    for (RechercheGuidesPropositions::InfoPourForme const &f : formes)
        occurrences.push_back({f.debut, f.fin, f.typeForme});
    return occurrences;
}

std::vector<std::pair<uint32_t, uint32_t>> Plages(RechercheGuidesPropositions::InfoArticle const &article)
{
    return {article.plagesExclues.begin(), article.plagesExclues.end()};
}

// The article's text from the guides archive, as UTF-8: the text the index's byte
// offsets count in. Empty when it is unavailable.
std::string TexteArticle(eLangue langue, EmplacementFichiers *emplacement,
                         RechercheGuidesPropositions::InfoArticle const &article)
{
    // Without a location object, the base path passed on is an empty one.
    UniChemin const base = emplacement != nullptr ? emplacement->DonneCheminDeBaseDesGuides() : UniChemin();
    return to_string(ArborescenceGuide::DonneContenuArticle(langue, base, article.nomFichier));
}

} // namespace

// Built on the first call and kept: perso counts only then. The flag is set after the build, so a
// build that throws is tried again on the next call.
UniChaine const &RechercheGuidesPropositions::Resultat::Contexte(ContextePerso const &perso)
{
    if (!contexteConstruit) {
        ConstruitContexte(perso);
        contexteConstruit = true;
    }
    return contexte;
}

nbk::ListeC<RechercheGuidesPropositions::MorceauContexte> const &
RechercheGuidesPropositions::Resultat::MorceauxContexte(ContextePerso const &perso)
{
    // Called for its effect: building the context also fills morceaux.
    Contexte(perso);
    return morceaux;
}

void RechercheGuidesPropositions::Resultat::ConstruitContexte(ContextePerso const &perso)
{
    morceaux.Vide();
    if (vide) {
        contexte = UniChaine(Localiser(perso, ChaineLocalisable("Aucun résultat trouvé", "Ling", "LingL")));
        // The message is the text after of a single piece without highlight, so a reader of the
        // pieces shows the same thing as a reader of the context.
        morceaux.Ajoute(MorceauContexte{UniChaine(), UniChaine(), contexte, false});
        return;
    }
    if (recherche == nullptr) {
        contexte.Vide();
        return;
    }
    if (noArticle >= recherche->articles.size())
        nbk::exceptions::LanceIndexHorsBorne(noArticle, 0, uint64_t(recherche->articles.size()) - 1);
    InfoArticle const &article = recherche->articles[noArticle];
    std::vector<Occurrence> const occurrences = Occurrences(formesRetenues);
    std::string texte;
    // The article is read only when an occurrence of typeForme 1 needs its text. Without one,
    // texte stays empty, no piece is made, and the preview is used below. The loop also sets
    // aTitreOuArborescence, which therefore depends on the context having been built.
    for (Occurrence const &o : occurrences) {
        if (o.typeForme == 2 || o.typeForme == 4)
            aTitreOuArborescence = true;
        else if (o.typeForme == 1 && texte.empty())
            texte = TexteArticle(recherche->langue, recherche->emplacement, article);
    }
    std::vector<extraitsguides::Morceau> pieces =
        extraitsguides::ExtraitArticle(std::move(texte), article.debutCorps, Plages(article)).Morceaux(occurrences);
    // Done before both uses of the pieces, so that the assembled context and the list show the
    // same shortened text.
    extraitsguides::RaccourcisMorceaux(pieces);
    contexte = extraitsguides::AssembleContexte(pieces);
    if (contexte.EstVide()) {
        // The preview is text: it is encoded like the extracts' text.
        contexte = extraitsguides::EncodeTexteHTML(article.apercu);
        morceaux.Ajoute(MorceauContexte{contexte, UniChaine(), UniChaine(), false});
        return;
    }
    // The pieces are emptied by these moves, so the context must have been assembled from them
    // before.
    for (extraitsguides::Morceau &m : pieces)
        morceaux.Ajoute(MorceauContexte{std::move(m.avant), std::move(m.surligne), std::move(m.apres), m.joint});
}


// index is a position in articles, not an article number; the public overloads that receive a
// number convert it first.
UniChaine RechercheGuidesPropositions::DonneHTMLSurlignayPourResultatImpl(unsigned index,
                                                                         EnsembleFormes const &formes) const
{
    if (index >= articles.size())
        nbk::exceptions::LanceIndexHorsBorne(index, 0, uint64_t(articles.size()) - 1);
    std::vector<Occurrence> const occurrences = Occurrences(formes);
    return extraitsguides::SurligneArticle(TexteArticle(langue, emplacement, articles[index]), occurrences);
}

UniChaine RechercheGuidesPropositions::DonneHTMLSurlignayPourResultat(std::shared_ptr<Resultat> const &resultat) const
{
    // Highlights all the forms of the result, whereas the context is built from formesRetenues
    // alone.
    return DonneHTMLSurlignayPourResultatImpl(resultat->noArticle, resultat->toutesFormes.formes);
}

UniChaine RechercheGuidesPropositions::DonneHTMLSurlignayPourResultat(int no, EnsembleFormes const &formes) const
{
    unsigned index = 0;
    // A number that has no index gives an empty string rather than an exception.
    if (!DonneNoArticleIndexAvecNoArticleQuorvel(no, &index))
        return UniChaine();
    return DonneHTMLSurlignayPourResultatImpl(index, formes);
}

UniChaine RechercheGuidesPropositions::DonneHTMLSurlignayPourResultat(InterfaceRovavo *interface,
                                                                     UniChaine const &texte, int no) const
{
    unsigned index = 0;
    if (!DonneNoArticleIndexAvecNoArticleQuorvel(no, &index))
        return UniChaine();
    // Runs the search again on the text to obtain the forms to highlight, and takes the first
    // result on this article. The test on vide comes first, so the noArticle of an empty result is
    // not considered. If the search does not return the article, the result is empty, not the
    // article without highlights.
    for (std::shared_ptr<Resultat> const &r : TrouveArticlesPossibles(interface, texte, ~0u)) {
        if (!r->vide && r->noArticle == index)
            return DonneHTMLSurlignayPourResultatImpl(index, r->toutesFormes.formes);
    }
    return UniChaine();
}
