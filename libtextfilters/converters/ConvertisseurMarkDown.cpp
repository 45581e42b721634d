/*
 * Reads a Markdown text in a fixed series of passes and reports what to hide, replace or style.
 * The passes share one private copy in which a masked or replaced unit is overwritten with U+0007,
 * so later passes no longer see that markup while positions stay those of the source. Code goes
 * first, then PasseBlocs cuts the text into blocks whose handlers pass ranges to AnalyseEnLigne
 * for links, tags and emphasis. Escapes, leftover marks and entities come last. Apart from this,
 * EstProbablementMarkdown scores a text by the markers it holds.
 */
#include "libtextfilters/converters/ConvertisseurMarkDown.h"

#include <algorithm>

#include "libcorekit/strings/LitteralChaineN.h"
#include "libcorekit/strings/UniCaractere.h"

namespace {

constinit nbk::ChaineN const kSeparateurMd(u"\u000E", TagStatique());
constinit nbk::ChaineN const kBlancMd(u"\u0011", TagStatique());
constinit nbk::ChaineN const kClocheMd(u"\u0007", TagStatique());
constinit nbk::ChaineN const kPuceMd(u"\u2022", TagStatique());
constinit nbk::ChaineN const kEspaceMd(u" ", TagStatique());
// Three backticks contain two, so this mark has to be dealt with before the next one.
constinit nbk::ChaineN const kCodeClosMd(u"```", TagStatique());
constinit nbk::ChaineN const kCodeDoubleMd(u"``", TagStatique());
// The line feed is part of the mark, so dashes followed by anything else do not open or close a
// front matter.
constinit nbk::ChaineN const kEnTeteMd(u"---\n", TagStatique());

// Only this many characters are read, which bounds the cost of the test on a long text.
constexpr uint64_t kLimiteDetectionMd = 10000;

bool EstSautMd(char16_t c)
{
    return c == u'\r' || c == u'\n';
}

bool EstBlancMd(char16_t c)
{
    return c == u' ' || c == u'\t';
}

bool EstAsciiAlphaNum(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// Case-insensitive search of an ASCII pattern written in lower case.
bool ContientSansCasse(std::u16string_view texte, std::u16string_view motif)
{
    if (motif.size() > texte.size())
        return false;
    for (std::size_t i = 0; i + motif.size() <= texte.size(); ++i) {
        std::size_t k = 0;
        while (k < motif.size()) {
            char16_t c = texte[i + k];
            if (c >= u'A' && c <= u'Z')
                c = static_cast<char16_t>(c - u'A' + u'a');
            if (c != motif[k])
                break;
            ++k;
        }
        if (k == motif.size())
            return true;
    }
    return false;
}

} // namespace

// Marker, weight, whether it counts only at a line's start, and whether it belongs to the numbered
// sequence. The numbered rows stay last and in order, because the first one not found ends the
// scan. Rows overlap on purpose of the sum: a "## T" line matches "#" and "##" and scores 1 + 9 =
// 10.
std::array<MarqueurMarkdown, 21> const gMarqueursMarkdown = {{
    {u"![", 20.0f, false, false}, {u"](", 1.0f, false, false},  {u"]:", 1.0f, false, false},
    {u"[^", 20.0f, false, false}, {u"===", 10.0f, true, false}, {u"---", 1.0f, true, false},
    {u"#", 1.0f, true, false},    {u"##", 9.0f, true, false},   {u"|", 5.0f, true, false},
    {u"*", 1.0f, true, false},    {u"+", 1.0f, true, false},    {u"-", 1.0f, true, false},
    {u"1.", 1.0f, true, true},    {u"2.", 1.0f, true, true},    {u"3.", 1.0f, true, true},
    {u"4.", 1.0f, true, true},    {u"5.", 1.0f, true, true},    {u"6.", 1.0f, true, true},
    {u"7.", 1.0f, true, true},    {u"8.", 1.0f, true, true},    {u"9.", 1.0f, true, true},
}};

// Needs a marker of weight above 1 and an average of 0.8 points a line. One "## T" line scores 10:
// over ten line breaks that is 1.0 and the text passes, over twenty it is 0.5 and it does not. A
// text without a line break is refused, which also keeps the division from zero.
bool EstProbablementMarkdown(nbk::ChaineN const &texte)
{
    std::u16string_view const tout = texte.Prete();
    std::u16string_view const vue = tout.substr(0, std::min<std::size_t>(tout.size(), kLimiteDetectionMd));
    std::size_t const nbLf = static_cast<std::size_t>(std::count(vue.begin(), vue.end(), u'\n'));
    std::size_t const nbCr = static_cast<std::size_t>(std::count(vue.begin(), vue.end(), u'\r'));
    // The larger count, not the sum, so that a "\r\n" pair counts as one line. On a tie the line
    // feed is the separator, as it is the unit right before the next line.
    std::size_t const nbLignes = std::max(nbLf, nbCr);
    if (nbLignes == 0)
        return false;
    char16_t const separateur = nbCr > nbLf ? u'\r' : u'\n';
    float total = 0.0f;
    bool fort = false;
    std::u16string motif;
    for (MarqueurMarkdown const &m : gMarqueursMarkdown) {
        motif.clear();
        // The line break is searched together with the marker, so a marker on the very first line
        // is not counted.
        if (m.debutLigneSeulement)
            motif.push_back(separateur);
        motif.append(m.marqueur);
        std::size_t nb = 0;
        for (std::size_t p = vue.find(motif); p != std::u16string_view::npos; p = vue.find(motif, p + motif.size()))
            ++nb;
        if (m.enSequence && nb == 0)
            break;
        total += m.poids * static_cast<float>(nb);
        if (m.poids > 1.0f && nb > 0)
            fort = true;
    }
    return fort && total / static_cast<float>(nbLignes) >= 0.8f;
}

ConvertisseurMarkDown::~ConvertisseurMarkDown() = default;

void ConvertisseurMarkDown::ConvertisExterneAInterne(nbk::ChaineNAvecAttributs const &texte,
                                                     CallbackRemplacement const &remplacement,
                                                     CallbackStyle const &style)
{
    // A new analyser for each call, so no position or search memo of one text can reach the next.
    AnalyseurMarkDown analyseur(texte, remplacement, style);
    analyseur.Analyse();
}

AnalyseurMarkDown::AnalyseurMarkDown(nbk::ChaineNAvecAttributs const &texte, CallbackRemplacement const &remplacement,
                                     CallbackStyle const &style)
    : AnalyseurGenerique(texte, remplacement, style)
{
    // The copy shares the caller's storage until its first write, which would
    // move it: one write now, so that the view stays good for the whole analysis.
    if (this->texte.Longueur() > 0) {
        char16_t const premier = this->texte.Chaine().Prete()[0];
        // Flipping the lowest bit makes this a real change of value; the next line puts the
        // character back.
        this->texte.MetsCarAIndex(static_cast<char16_t>(premier ^ 1), 0);
        this->texte.MetsCarAIndex(premier, 0);
    }
    // vue and ecriture point at the same units, so what RemplaceIntervalle writes through one is
    // seen at once by searches through the other.
    vue = this->texte.Chaine().Prete();
    // The storage is this analyser's own from now on: its units are overwritten
    // in place, which a call per unit would make the analysis's largest cost.
    ecriture = const_cast<char16_t *>(vue.data());
}

AnalyseurMarkDown::~AnalyseurMarkDown() = default;

void AnalyseurMarkDown::MasqueIntervalle(uint64_t debutMasque, uint64_t finMasque)
{
    RemplaceIntervalle(debutMasque, finMasque, nbk::ChaineN());
}

// The replacement is only reported: the copy receives U+0007 over the whole span, even where the
// reader will see a bullet or a space. Its length does not change, so positions noted earlier stay
// valid. An empty, reversed or overlong span is ignored.
void AnalyseurMarkDown::RemplaceIntervalle(uint64_t debutR, uint64_t finR, nbk::ChaineN const &texteR)
{
    if (finR > texte.Longueur() || debutR >= finR)
        return;
    AnalyseurGenerique::RemplaceIntervalle(debutR, finR, texteR);
    std::fill(ecriture + debutR, ecriture + finR, u'\a');
}

// ---- Lines ----

uint64_t AnalyseurMarkDown::FinLigne(uint64_t p, uint64_t limite) const
{
    limite = std::min<uint64_t>(limite, vue.size());
    while (p < limite && !EstSautMd(vue[p]))
        ++p;
    // p may already lie past the limit; the answer is then the limit.
    return std::min(p, limite);
}

// "\r\n" counts as one line break. The answer does not exceed fin, which callers take as the end
// of the text.
uint64_t AnalyseurMarkDown::LigneSuivante(uint64_t p) const
{
    uint64_t const e = FinLigne(p);
    if (e >= fin)
        return fin;
    if (vue[e] == u'\r' && e + 1 < fin && vue[e + 1] == u'\n')
        return e + 2;
    return e + 1;
}

bool AnalyseurMarkDown::LigneVide(uint64_t p) const
{
    // A line that an earlier pass masked whole (fenced code, a front matter's
    // end) separates paragraphs like a blank line.
    while (p < fin && (EstBlancMd(vue[p]) || vue[p] == u'\a'))
        ++p;
    // The end of the text counts as a blank line.
    return p >= fin || EstSautMd(vue[p]);
}

// Skips spaces but not tabs, and no more than max. Block tests allow three spaces of indentation,
// since a fourth makes the line indented code.
uint64_t AnalyseurMarkDown::SauteEspaces(uint64_t p, uint64_t max) const
{
    uint64_t n = 0;
    while (n < max && p < fin && vue[p] == u' ') {
        ++p;
        ++n;
    }
    return p;
}

// ---- Analysis ----

void AnalyseurMarkDown::Analyse()
{
    // The order matters. Three backticks go before two, which would otherwise pair up inside them,
    // and code goes before the blocks so that its characters are not read as markup. Backslashes
    // are masked after the blocks, because the inline tests still need to see them to know what is
    // escaped.
    NoteBordsDeLigne();
    PasseCodeClos();
    PasseCodeDouble();
    PasseEnTete();
    PasseBlocs();
    PasseEchappements();
    PasseCaracteresRestants();
    PasseEntites();
}

void AnalyseurMarkDown::PasseCodeClos()
{
    nbk::ChaineN::Plage ouvrante{}, fermante{};
    uint64_t p = 0;
    // Both marks must be found before anything is masked, so an opening without its closing stays
    // as text and ends the pass.
    while (ChercheMarqueNonEchappee(kCodeClosMd, ouvrante, p) &&
           ChercheMarqueNonEchappee(kCodeClosMd, fermante, ouvrante.position + ouvrante.longueur)) {
        p = fermante.position + fermante.longueur;
        MasqueIntervalle(ouvrante.position, p);
    }
}

void AnalyseurMarkDown::PasseCodeDouble()
{
    nbk::ChaineN::Plage ouvrante{}, fermante{};
    uint64_t p = 0;
    while (ChercheMarqueNonEchappee(kCodeDoubleMd, ouvrante, p) &&
           ChercheMarqueNonEchappee(kCodeDoubleMd, fermante, ouvrante.position + ouvrante.longueur)) {
        uint64_t const contenu = ouvrante.position + ouvrante.longueur;
        // Unlike fenced code, the content stays in the text under the masked style and only the
        // backticks go.
        AppliqueStyle(contenu, fermante.position, StylesFiltres::kMasque);
        MasqueIntervalle(ouvrante.position, contenu);
        MasqueIntervalle(fermante.position, fermante.position + fermante.longueur);
        // Resuming at the content is enough: the closing mark is already overwritten and cannot be
        // taken for a new opening.
        p = contenu;
    }
}

void AnalyseurMarkDown::PasseEnTete()
{
    if (debut + 4 > fin || vue.substr(debut, 4) != kEnTeteMd.Prete())
        return;
    std::size_t const seconde = vue.substr(0, fin).find(kEnTeteMd.Prete(), debut + 4);
    if (seconde == std::u16string_view::npos)
        return;
    // In "---\na: 1\n---\nText" the second mark is at 9, so units 0 to 12 are masked and debut
    // becomes 13. PasseBlocs then starts at the text proper.
    MasqueIntervalle(debut, seconde + 4);
    debut = seconde + 4;
}

void AnalyseurMarkDown::PasseBlocs()
{
    std::size_t const barre = vue.substr(0, fin).rfind(u'|');
    // One past the last bar, or 0 without one. Bloc and Paragraphe compare it with a line's start
    // to skip the table test where no bar lies ahead.
    derniereBarre = barre == std::u16string_view::npos ? 0 : barre + 1;
    finBlocPrecedent = debut;
    uint64_t p = debut;
    while (p < fin) {
        uint64_t const q = Bloc(p);
        // A block that did not move forward is stepped over by one character, which guarantees
        // that the loop ends.
        if (q > p) {
            finBlocPrecedent = q;
            p = q;
        } else {
            ++p;
        }
    }
}

void AnalyseurMarkDown::PasseEchappements()
{
    // Character after character in this order, each over the backslashes only.
    std::vector<uint64_t> barres;
    // Requiring a character after the backslash keeps the read of vue[b + 1] below within the
    // text.
    for (std::size_t i = vue.find(u'\\'); i != std::u16string_view::npos && i + 1 < fin; i = vue.find(u'\\', i + 1))
        barres.push_back(i);
    // The backslash comes last. With two backslashes before a full stop, the second is masked for
    // the stop, and the first, no longer followed by a backslash, stays. Stars, underscores,
    // hashes and bars are not listed: PasseCaracteresRestants handles their backslashes.
    static constexpr std::u16string_view kEchappables = u"-{}[]()+.!:\\";
    for (char16_t c : kEchappables)
        for (uint64_t b : barres)
            if (vue[b + 1] == c && vue[b] == u'\\')
                MasqueIntervalle(b, b + 1);
}

// Notes where a run of hashes or a bar opens or closes a line. Positions are added in ascending
// order, which the binary search in PasseCaracteresRestants depends on.
void AnalyseurMarkDown::NoteBordsDeLigne()
{
    // Read before any pass: joining a paragraph's lines writes blanks over
    // its line breaks, after which a header line's hashes no longer open it.
    auto const blanc = [this](uint64_t i) { return vue[i] == u' ' || vue[i] == u'\t'; };
    for (uint64_t debutLigne = 0; debutLigne < fin;) {
        uint64_t const finLigne = FinLigne(debutLigne, fin);
        uint64_t a = debutLigne;
        while (a < finLigne && blanc(a))
            ++a;
        if (a < finLigne && (vue[a] == u'#' || vue[a] == u'|'))
            bordsDeLigne.push_back(a);
        uint64_t z = finLigne;
        while (z > a && blanc(z - 1))
            --z;
        // In "# Titre ##" the closing run starts at 8, after a blank, and is noted. In "C#" the
        // hash follows a letter and is not. If r gets back to a, the line is a single run, already
        // noted as its opening.
        if (z > a && (vue[z - 1] == u'#' || vue[z - 1] == u'|')) {
            char16_t const c = vue[z - 1];
            uint64_t r = z - 1;
            while (r > a && vue[r - 1] == c)
                --r;
            // A header's closing hashes stand after a blank.
            if (r > a && (c == u'|' || blanc(r - 1)))
                bordsDeLigne.push_back(r);
        }
        debutLigne = finLigne < fin ? LigneSuivante(debutLigne) : fin;
    }
}

void AnalyseurMarkDown::PasseCaracteresRestants()
{
    // What the block and inline passes left of the four characters is prose
    // unless it still reads as markup: "C#", "#42", "snake_case", "2*3",
    // "a|b" are the writer's. Hashes are markup at a line's edge before a
    // blank (a header's), bars at a line's edge (a table's), stars and
    // underscores when they touch a word on one side only (an emphasis left
    // without its partner). An escaped one stays, its backslash masked.
    auto const horsTexte = [this](uint64_t i) { return EstBlancMd(vue[i]) || vue[i] == u'\a'; };
    auto const auBord = [this](uint64_t i) { return std::binary_search(bordsDeLigne.begin(), bordsDeLigne.end(), i); };
    for (uint64_t i = 0; i < fin;) {
        char16_t const c = vue[i];
        if (c != u'*' && c != u'_' && c != u'#' && c != u'|') {
            ++i;
            continue;
        }
        // The backslash goes and the character stays, whatever its surroundings.
        if (i > 0 && vue[i - 1] == u'\\') {
            MasqueIntervalle(i - 1, i);
            ++i;
            continue;
        }
        uint64_t b = i + 1;
        while (b < fin && vue[b] == c)
            ++b;
        bool balisage = false;
        if (c == u'#') {
            // In "#42" a digit follows the hash, so it stays even at the start of a line.
            balisage = auBord(i) && (b >= fin || horsTexte(b) || EstSautMd(vue[b]));
        } else if (c == u'|') {
            // At a line's edge, or between masked markup (a delimiter row's
            // inner bars once its dashes are gone).
            uint64_t g = i;
            while (g > 0 && EstBlancMd(vue[g - 1]))
                --g;
            uint64_t d = b;
            while (d < fin && EstBlancMd(vue[d]))
                ++d;
            // Blanks were stepped over on both sides, so what counts is the nearest other unit:
            // masked markup, a line break or the edge of the text.
            bool const masqueAvant = g == 0 || vue[g - 1] == u'\a' || EstSautMd(vue[g - 1]);
            bool const masqueApres = d >= fin || vue[d] == u'\a' || EstSautMd(vue[d]);
            balisage = auBord(i) || (masqueAvant && masqueApres);
        } else {
            bool const avant = i > 0 && UniCaractere::EstAlphaNumerique(vue[i - 1]);
            bool const apres = b < fin && UniCaractere::EstAlphaNumerique(vue[b]);
            // In "2*3" there is a word on both sides and in "a * b" on neither, so the star stays.
            // In "*mot" only one side touches a word, and the star goes.
            balisage = avant != apres;
        }
        if (balisage)
            MasqueIntervalle(i, b);
        i = b;
    }
}

void AnalyseurMarkDown::PasseEntites()
{
    static PaireRemplacement const kEntites[] = {
        {u"&copy;"_ChN, u"\u00A9"_ChN},
        {u"&amp;"_ChN, u"&"_ChN},
        {u"&lt;"_ChN, u"<"_ChN},
        {u"&gt;"_ChN, u">"_ChN},
    };
    // RemplaceOccurrences of each pair in turn, over the ampersands only: no
    // entity holds one after its first character, so occurrences are the same.
    std::vector<uint64_t> esperluettes;
    std::u16string_view const zone = vue.substr(0, fin);
    for (std::size_t i = zone.find(u'&'); i != std::u16string_view::npos; i = zone.find(u'&', i + 1))
        esperluettes.push_back(i);
    for (PaireRemplacement const &paire : kEntites) {
        std::u16string_view const motif = paire.motif.Prete();
        // A replaced entity is overwritten in the copy, so its result is not decoded again:
        // "&amp;lt;" gives "&lt;" and stops there.
        for (uint64_t p : esperluettes)
            if (p + motif.size() <= fin && vue.substr(p, motif.size()) == motif && !EstEchappe(p))
                RemplaceIntervalle(p, p + motif.size(), paire.remplacement);
    }
}

// ---- Blocks ----

uint64_t AnalyseurMarkDown::Bloc(uint64_t p)
{
    // Answers where the next block starts. The order of the tests settles lines that fit several:
    // "* * *" is a rule and not a list item because the rule is tested first, and a definition is
    // recognised before its bracket can be read as a paragraph.
    if (EstDefinitionReference(p)) {
        Lien(SauteEspaces(p, 3), FinLigne(p));
        return LigneSuivante(p);
    }
    if (Car(p) == u'#')
        return EnTete(p);
    {
        uint64_t const i = SauteEspaces(p, 3);
        if (Car(i) == u'*' && Car(i + 1) == u'[') {
            uint64_t const e = FinLigne(i);
            std::size_t const crochet = vue.substr(0, e).find(u']', i + 2);
            // An abbreviation's definition, with a label that is not empty. In "*[HTML]: texte"
            // the bracket is at 6 and units 0 to 7 are masked, leaving the explanation.
            if (crochet != std::u16string_view::npos && crochet > i + 2 && Car(crochet + 1) == u':') {
                MasqueIntervalle(i, crochet + 2);
                return LigneSuivante(p);
            }
        }
    }
    if (LigneVide(p))
        return LigneSuivante(p);
    if (Car(p) == u'<') {
        // Html answers p itself when it consumed nothing, and the line then goes through the
        // remaining tests.
        uint64_t const q = Html(p, FinLigne(p));
        if (q > p)
            return q;
    }
    uint64_t premier = 0;
    if (EstRegleHorizontale(p, &premier)) {
        // Masks from the first mark on, leaving the indentation before it alone.
        MasqueIntervalle(premier, FinLigne(p));
        return LigneSuivante(p);
    }
    if (Car(SauteEspaces(p, 3)) == u'>')
        return Citation(p);
    if (Car(p) == u'\t' || (p + 4 <= fin && vue.substr(p, 4) == u"    "))
        return CodeIndente(p);
    Item item;
    if (LisItem(p, 3, item))
        return Liste(p, item.indentation, 0).fin;
    if (derniereBarre > p && TesteLigneTableau(p, nullptr))
        return Tableau(p);
    uint64_t finMarques = 0;
    if (EstSoulignement(p, &finMarques)) {
        MasqueIntervalle(p, finMarques);
        // The attribute block of the heading the underline closes.
        if (finBlocPrecedent > 0 && finBlocPrecedent <= p) {
            // Goes back over the line breaks that end the previous block, then to the start of its
            // last line, which is the heading's text.
            uint64_t d = finBlocPrecedent;
            while (d > 0 && EstSautMd(vue[d - 1]))
                --d;
            while (d > 0 && !EstSautMd(vue[d - 1]))
                --d;
            MasqueAttributs(d, FinLigne(d));
        }
        return LigneSuivante(p);
    }
    return Paragraphe(p);
}

// Accepts a bracketed label, a colon, a destination and possibly a title, alone on the line. A
// label or destination left empty is refused. "[a]: adresse" passes; "[a]: un deux" does not,
// since what follows the destination opens no quote or parenthesis.
bool AnalyseurMarkDown::EstDefinitionReference(uint64_t p) const
{
    uint64_t i = SauteEspaces(p, 3);
    if (Car(i) != u'[')
        return false;
    uint64_t const e = FinLigne(i);
    std::size_t const crochet = vue.substr(0, e).find(u']', i + 1);
    if (crochet == std::u16string_view::npos || crochet == i + 1 || Car(crochet + 1) != u':')
        return false;
    i = crochet + 2;
    while (i < e && EstBlancMd(vue[i]))
        ++i;
    uint64_t const destination = i;
    while (i < e && !EstBlancMd(vue[i]))
        ++i;
    if (i == destination)
        return false;
    while (i < e && EstBlancMd(vue[i]))
        ++i;
    if (i >= e)
        return true;
    char16_t const ouvrant = vue[i];
    char16_t const fermant = ouvrant == u'(' ? u')' : ouvrant;
    if (ouvrant != u'"' && ouvrant != u'\'' && ouvrant != u'(')
        return false;
    std::size_t const f = vue.substr(0, e).find(fermant, i + 1);
    if (f == std::u16string_view::npos)
        return false;
    // Only blanks may follow the title's closing mark.
    for (i = f + 1; i < e; ++i)
        if (!EstBlancMd(vue[i]))
            return false;
    return true;
}

// Three or more marks of one kind with nothing but blanks among them: "* * *" passes, "**" has too
// few and "- - a" holds something else.
bool AnalyseurMarkDown::EstRegleHorizontale(uint64_t p, uint64_t *premier) const
{
    uint64_t i = SauteEspaces(p, 3);
    char16_t const c = Car(i);
    if (c != u'*' && c != u'-' && c != u'_')
        return false;
    uint64_t const debutRegle = i;
    int nb = 0;
    uint64_t const e = FinLigne(i);
    for (; i < e; ++i) {
        if (vue[i] == c)
            ++nb;
        else if (!EstBlancMd(vue[i]))
            return false;
    }
    if (nb < 3)
        return false;
    if (premier)
        *premier = debutRegle;
    return true;
}

// One mark is enough, but it has to be the line's first character. The end given back leaves out
// the blanks that follow the marks.
bool AnalyseurMarkDown::EstSoulignement(uint64_t p, uint64_t *finMarques) const
{
    char16_t const c = Car(p);
    if (c != u'=' && c != u'-')
        return false;
    uint64_t i = p;
    while (i < fin && vue[i] == c)
        ++i;
    uint64_t const f = i;
    while (i < fin && EstBlancMd(vue[i]))
        ++i;
    if (i < fin && !EstSautMd(vue[i]))
        return false;
    if (finMarques)
        *finMarques = f;
    return true;
}

// For "  12. x" the indentation is 2, the marker starts at 2 and ends at 5. A line indented
// further than the maximum fails, because the loop stops on a space. The first fields of item are
// filled even when the answer is false.
bool AnalyseurMarkDown::LisItem(uint64_t p, uint64_t indentationMax, Item &item) const
{
    uint64_t i = p;
    while (i < fin && vue[i] == u' ' && i - p < indentationMax)
        ++i;
    item.indentation = i - p;
    item.marque = i;
    char16_t const c = Car(i);
    if (c == u'*' || c == u'+' || c == u'-') {
        item.finMarque = i + 1;
    } else if (UniCaractere::EstChiffre(c)) {
        uint64_t j = i;
        while (j < fin && UniCaractere::EstChiffre(vue[j]))
            ++j;
        if (Car(j) != u'.')
            return false;
        item.finMarque = j + 1;
    } else {
        return false;
    }
    // The blank after the marker tells an item from text: "1.5" and "-x" are not items.
    return EstBlancMd(Car(item.finMarque)) && item.finMarque < fin;
}

// rechercheBarre remembers a stretch known to hold no bar. Searches that move forward resume at
// its end, so lines without bars are not read over and over. Without a bar the answer is the
// text's length.
uint64_t AnalyseurMarkDown::ProchaineBarre(uint64_t depuis) const
{
    // Searches start ever further in a conversion; an answer at or after the
    // start of a new search still holds, a "|" masked since then is stepped over.
    if (depuis < rechercheBarre.depuis || depuis > rechercheBarre.trouve)
        rechercheBarre = {depuis, depuis};
    uint64_t i = rechercheBarre.trouve;
    while (i < vue.size() && vue[i] != u'|')
        ++i;
    rechercheBarre.trouve = i;
    return i;
}

// A row needs a bar that is not escaped, and a line made of one bar alone does not count. barres
// receives the positions in ascending order, and may hold one even when the answer is false.
bool AnalyseurMarkDown::TesteLigneTableau(uint64_t p, std::vector<uint64_t> *barres) const
{
    // Most lines hold no "|": no need to read them through.
    uint64_t const barre = ProchaineBarre(p);
    if (barre >= fin)
        return false;
    for (uint64_t i = p; i < barre; ++i)
        if (EstSautMd(vue[i]))
            return false;
    uint64_t const e = FinLigne(p);
    uint64_t premierNonBlanc = e, dernierNonBlanc = e;
    uint64_t nb = 0, seule = e;
    for (uint64_t i = p; i < e; ++i) {
        char16_t const c = vue[i];
        if (!EstBlancMd(c)) {
            if (premierNonBlanc == e)
                premierNonBlanc = i;
            dernierNonBlanc = i;
        }
        if (c == u'|' && !EstEchappe(i)) {
            ++nb;
            seule = i;
            if (barres)
                barres->push_back(i);
        }
    }
    if (nb == 0)
        return false;
    return !(nb == 1 && seule == premierNonBlanc && seule == dernierNonBlanc);
}

// Dashes, colons, bars and blanks, with at least one dash. The line must also end in a line break:
// on the text's last line the answer is false.
bool AnalyseurMarkDown::EstLigneDelimiteurs(uint64_t p) const
{
    uint64_t const e = FinLigne(p);
    bool tiret = false;
    for (uint64_t i = p; i < e; ++i) {
        char16_t const c = vue[i];
        if (c == u'-')
            tiret = true;
        else if (c != u':' && c != u'|' && !EstBlancMd(c))
            return false;
    }
    return tiret && e < fin;
}

void AnalyseurMarkDown::MasqueAttributs(uint64_t debutZone, uint64_t finZone)
{
    std::size_t const accolade = vue.substr(0, finZone).find(u'{', debutZone);
    if (accolade == std::u16string_view::npos)
        return;
    // The opening brace must lie in the zone, but its partner is sought up to the end of the line,
    // so it may stand past finZone.
    std::size_t const fermante = vue.substr(0, FinLigne(accolade)).find(u'}', accolade + 1);
    if (fermante != std::u16string_view::npos)
        MasqueIntervalle(accolade, fermante + 1);
}

// For "## Titre ##" the hashes end at 2, c is 3 and k falls from 11 to 9, then to 8, so "Titre"
// alone is analysed. The closing hashes are not masked here: PasseCaracteresRestants removes them
// as a line's edge.
uint64_t AnalyseurMarkDown::EnTete(uint64_t p)
{
    uint64_t const e = FinLigne(p);
    uint64_t i = p;
    while (i < e && vue[i] == u'#' && i - p < 6)
        ++i;
    uint64_t const finDieses = i;
    while (i < e && EstBlancMd(vue[i]))
        ++i;
    uint64_t const c = i;
    uint64_t k = e;
    while (k > c && EstBlancMd(vue[k - 1]))
        --k;
    uint64_t m = k;
    while (m > c && vue[m - 1] == u'#')
        --m;
    if (m < k) {
        k = m;
        while (k > c && EstBlancMd(vue[k - 1]))
            --k;
    }
    // With nothing between the hashes there is no heading, and the line is read as a paragraph.
    if (k <= c)
        return Paragraphe(p);
    MasqueAttributs(c, k);
    std::size_t const crochet = vue.substr(0, k).find(u'[', c);
    if (crochet != std::u16string_view::npos) {
        std::size_t const fermant = vue.substr(0, e).find(u']', crochet + 1);
        // A bracketed label in a heading is hidden unless a parenthesis follows it: then it is a
        // link, whose text AnalyseEnLigne keeps.
        if (fermant != std::u16string_view::npos && Car(fermant + 1) != u'(')
            MasqueIntervalle(crochet, fermant + 1);
    }
    AnalyseEnLigne(c, k, false);
    MasqueIntervalle(p, finDieses);
    return LigneSuivante(p);
}

uint64_t AnalyseurMarkDown::Citation(uint64_t p)
{
    uint64_t ligne = p;
    while (ligne < fin) {
        uint64_t const i = SauteEspaces(ligne, 3);
        uint64_t const e = FinLigne(ligne);
        if (Car(i) == u'>') {
            uint64_t j = i;
            while (j < e && vue[j] == u'>')
                ++j;
            MasqueIntervalle(i, j);
            AnalyseEnLigne(j, e, false);
        } else if (LigneVide(ligne)) {
            // The quote goes on only when its next non-blank line is quoted.
            uint64_t suivante = LigneSuivante(ligne);
            while (suivante < fin && LigneVide(suivante))
                suivante = LigneSuivante(suivante);
            if (suivante >= fin || Car(SauteEspaces(suivante, 3)) != u'>')
                return ligne;
            ligne = suivante;
            continue;
        }
        ligne = LigneSuivante(ligne);
    }
    return fin;
}

// finCode moves only on indented lines. Blank lines between two of them are masked with the code,
// while those after the last one stay.
uint64_t AnalyseurMarkDown::CodeIndente(uint64_t p)
{
    uint64_t ligne = p;
    uint64_t finCode = p;
    while (ligne < fin) {
        if (vue[ligne] == u'\t' || (ligne + 4 <= fin && vue.substr(ligne, 4) == u"    ")) {
            finCode = FinLigne(ligne);
            ligne = LigneSuivante(ligne);
        } else if (LigneVide(ligne)) {
            ligne = LigneSuivante(ligne);
        } else {
            break;
        }
    }
    MasqueIntervalle(p, finCode);
    return LigneSuivante(finCode);
}

AnalyseurMarkDown::ResultatListe AnalyseurMarkDown::Liste(uint64_t p, uint64_t indentation, int profondeur)
{
    uint64_t position = p;
    for (;;) {
        Item item;
        LisItem(position, UINT64_MAX, item);
        // The bullet takes the line's first character; the rest of the
        // indentation and of the marker goes, the blank after it stays.
        RemplaceIntervalle(position, position + 1, kPuceMd);
        MasqueIntervalle(position + 1, item.finMarque);
        uint64_t debutSegment = item.finMarque;
        while (debutSegment < fin && EstBlancMd(vue[debutSegment]))
            ++debutSegment;
        // True while a piece of the item's text, starting at debutSegment, awaits its inline
        // analysis. Whatever interrupts the item has to analyse that piece first.
        bool segment = true;
        bool apresBlanc = false;
        uint64_t ligne = position;
        uint64_t suivante = LigneSuivante(ligne);
        bool itemSuivant = false;
        for (;;) {
            if (suivante >= fin) {
                if (segment)
                    AnalyseEnLigne(debutSegment, fin, true);
                return {fin, true};
            }
            // A blank line ends the piece but not the item: an indented line after it may still
            // belong there.
            if (LigneVide(suivante)) {
                if (segment)
                    AnalyseEnLigne(debutSegment, suivante, true);
                segment = false;
                apresBlanc = true;
                ligne = suivante;
                suivante = LigneSuivante(ligne);
                continue;
            }
            Item autre;
            if (LisItem(suivante, UINT64_MAX, autre)) {
                if (segment)
                    AnalyseEnLigne(debutSegment, suivante, true);
                segment = false;
                apresBlanc = false;
                // At the nesting limit a deeper item is treated as one of this level, which bounds
                // the recursion.
                if (autre.indentation == indentation ||
                    (autre.indentation > indentation && profondeur + 1 >= kProfondeurListesMax)) {
                    itemSuivant = true;
                    break;
                }
                // A shallower item closes this level only; the caller reads the same line again
                // and places it.
                if (autre.indentation < indentation)
                    return {suivante, false};
                ResultatListe const imbriquee = Liste(suivante, autre.indentation, profondeur + 1);
                if (imbriquee.finDeToute)
                    return imbriquee;
                // The line that closed the nested list is read again here.
                suivante = imbriquee.fin;
                continue;
            }
            uint64_t indentationLigne = 0;
            while (suivante + indentationLigne < fin && vue[suivante + indentationLigne] == u' ')
                ++indentationLigne;
            // After a blank line, text indented by less than four spaces, with no tab, is outside
            // the list and ends the levels above too.
            if (apresBlanc && indentationLigne < 4 && vue[suivante] != u'\t') {
                if (segment)
                    AnalyseEnLigne(debutSegment, suivante, true);
                return {suivante, true};
            }
            // The item goes on after a blank line or a nested list, so a new piece opens, without
            // its indentation.
            if (!segment) {
                debutSegment = suivante;
                while (debutSegment < fin && EstBlancMd(vue[debutSegment]))
                    ++debutSegment;
                segment = true;
            }
            apresBlanc = false;
            ligne = suivante;
            suivante = LigneSuivante(ligne);
        }
        if (!itemSuivant)
            return {suivante, true};
        position = suivante;
    }
}

// If the second line is a delimiter row, its dashes and colons are masked and it is skipped as a
// row. Its bars are left for PasseCaracteresRestants, which drops them as standing between masked
// markup.
uint64_t AnalyseurMarkDown::Tableau(uint64_t p)
{
    uint64_t const seconde = LigneSuivante(p);
    uint64_t ligne = p;
    if (seconde < fin && EstLigneDelimiteurs(seconde)) {
        uint64_t const e = FinLigne(seconde);
        uint64_t i = seconde;
        while (i < e) {
            if (vue[i] == u'-' || vue[i] == u':') {
                uint64_t j = i;
                while (j < e && (vue[j] == u'-' || vue[j] == u':'))
                    ++j;
                MasqueIntervalle(i, j);
                i = j;
            } else {
                ++i;
            }
        }
        AnalyseLigneTableau(p);
        ligne = LigneSuivante(seconde);
    }
    while (ligne < fin && TesteLigneTableau(ligne, nullptr)) {
        AnalyseLigneTableau(ligne);
        ligne = LigneSuivante(ligne);
    }
    // Moves past the first line at least, so PasseBlocs does not read the same row again.
    return std::max(ligne, LigneSuivante(p));
}

void AnalyseurMarkDown::AnalyseLigneTableau(uint64_t p)
{
    std::vector<uint64_t> barres;
    if (!TesteLigneTableau(p, &barres))
        return;
    uint64_t const e = FinLigne(p);
    // Replacing a bar keeps its position, so barres still marks the edges of the cells.
    for (uint64_t b : barres)
        RemplaceIntervalle(b, b + 1, kSeparateurMd);
    uint64_t debutCellule = p;
    // n bars make n + 1 cells, the last one ending at the line's end. For "a | b" the bar is at 2
    // and the trimmed cells are [0, 1) and [4, 5). A bar at the line's edge gives an empty cell,
    // which AnalyseEnLigne ignores.
    for (std::size_t k = 0; k <= barres.size(); ++k) {
        uint64_t a = debutCellule;
        uint64_t b = k < barres.size() ? barres[k] : e;
        debutCellule = b + 1;
        while (a < b && EstBlancMd(vue[a]))
            ++a;
        if (a < b && vue[a] == u':')
            ++a;
        while (b > a && EstBlancMd(vue[b - 1]))
            --b;
        if (b > a && vue[b - 1] == u':')
            --b;
        AnalyseEnLigne(a, b, true);
    }
}

// Looks one line ahead and stops before a line that begins another kind of block. The whole range
// is then analysed at once, so that emphasis can run over a line break.
uint64_t AnalyseurMarkDown::Paragraphe(uint64_t p)
{
    uint64_t ligne = p;
    bool premiere = true;
    uint64_t finPara = fin;
    for (;;) {
        if (Car(ligne) == u'!')
            MasqueIntervalle(ligne, Car(ligne + 1) == u'!' ? ligne + 2 : ligne + 1);
        uint64_t const suivante = LigneSuivante(ligne);
        if (suivante >= fin) {
            finPara = fin;
            break;
        }
        uint64_t finSouligne = 0;
        Item item;
        char16_t const c = vue[suivante];
        if (LigneVide(suivante) || EstDefinitionReference(suivante) || c == u'>' || c == u'<' ||
            LisItem(suivante, 3, item) || (derniereBarre > suivante && TesteLigneTableau(suivante, nullptr))) {
            finPara = suivante;
            break;
        }
        if (EstSoulignement(suivante, &finSouligne)) {
            // Once masked, the underline counts as a blank line when PasseBlocs reaches it, and it
            // cannot be taken for a rule.
            MasqueIntervalle(suivante, finSouligne);
            finPara = suivante;
            break;
        }
        if (!premiere && c == u'#') {
            finPara = ligne;
            break;
        }
        if (EstRegleHorizontale(suivante)) {
            // A one-line paragraph ends after its line: ending before it would
            // leave its only line to be read again, character after character.
            finPara = premiere ? suivante : ligne;
            break;
        }
        ligne = suivante;
        premiere = false;
    }
    AnalyseEnLigne(p, finPara, true);
    // Past p in each case: the current line is returned only once the loop has gone beyond the
    // first one.
    return finPara;
}

// ---- Inline ----

void AnalyseurMarkDown::AnalyseEnLigne(uint64_t a, uint64_t b, bool joindre)
{
    b = std::min<uint64_t>(b, fin);
    if (a >= b)
        return;
    if (joindre)
        JoinsLignes(a, b);
    // Links go before emphasis so that underscores or stars in a destination are masked and cannot
    // pair with those of the text.
    Liens(a, b);
    std::u16string_view const zone = vue.substr(0, b);
    for (std::size_t i = zone.find(u'<', a); i != std::u16string_view::npos;) {
        uint64_t const q = Html(i, b);
        // Goes on where Html stopped, or one character further when it consumed nothing.
        i = zone.find(u'<', std::max<uint64_t>(q, i + 1));
    }
    // One look at the range says which delimiters it holds at all.
    bool etoile = false, souligne = false, tilde = false, circonflexe = false;
    for (uint64_t i = a; i < b; ++i) {
        char16_t const c = vue[i];
        etoile |= c == u'*';
        souligne |= c == u'_';
        tilde |= c == u'~';
        circonflexe |= c == u'^';
    }
    // The single pass steps over doubled marks, so "**a**" reaches the double pass whole.
    if (etoile)
        DelimiteursSimples(a, b, u'*', StylesFiltres::kItalique);
    if (souligne)
        DelimiteursSimples(a, b, u'_', StylesFiltres::kItalique);
    if (tilde)
        DelimiteursSimples(a, b, u'~', StylesFiltres::kIndice);
    if (circonflexe)
        DelimiteursSimples(a, b, u'^', StylesFiltres::kExposant);
    if (etoile)
        DelimiteursDoubles(a, b, u'*', StylesFiltres::kGras);
    if (souligne)
        DelimiteursDoubles(a, b, u'_', StylesFiltres::kGras);
    if (tilde)
        DelimiteursDoubles(a, b, u'~', StylesFiltres::kBarre);
}

void AnalyseurMarkDown::JoinsLignes(uint64_t a, uint64_t b)
{
    // The range's own line break (its last, "\r\n" counting as one) stays.
    uint64_t dernier = b - 1;
    if (dernier > a && vue[dernier] == u'\n' && vue[dernier - 1] == u'\r')
        --dernier;
    uint64_t i = a;
    while (i < dernier) {
        if (!EstSautMd(vue[i])) {
            ++i;
            continue;
        }
        uint64_t const longueur = vue[i] == u'\r' && i + 1 < dernier && vue[i + 1] == u'\n' ? 2 : 1;
        // In "a\n  b" the break becomes the space and the two blanks after it are masked, which
        // gives "a b".
        RemplaceIntervalle(i, i + longueur, kEspaceMd);
        i += longueur;
        // The indentation of the joined line would double the space (markup
        // already masked there, such as a "!", is stepped over).
        while (i < dernier && (EstBlancMd(vue[i]) || vue[i] == u'\a')) {
            uint64_t j = i;
            while (j < dernier && EstBlancMd(vue[j]))
                ++j;
            MasqueIntervalle(i, j);
            i = j;
            while (i < dernier && vue[i] == u'\a')
                ++i;
        }
    }
}

// Goes on at the next bracket, not after the link, so a bracket inside a label is tried too. Those
// masked meanwhile are overwritten and no longer found.
void AnalyseurMarkDown::Liens(uint64_t a, uint64_t b)
{
    std::u16string_view const zone = vue.substr(0, b);
    for (std::size_t i = zone.find(u'[', a); i != std::u16string_view::npos; i = zone.find(u'[', i + 1))
        if (!EstEchappe(i))
            Lien(i, b);
}

// The answer may be a bracket, a line break or the text's length; Lien tests which before using
// it.
uint64_t AnalyseurMarkDown::CrochetOuSaut(uint64_t depuis)
{
    // The units between rechercheCrochet.depuis and .trouve hold no "]" and no
    // line break; masking only writes U+0007, so that stays true.
    if (depuis < rechercheCrochet.depuis || depuis > rechercheCrochet.trouve)
        rechercheCrochet = {depuis, depuis};
    uint64_t i = rechercheCrochet.trouve;
    while (i < vue.size() && vue[i] != u']' && !EstSautMd(vue[i]))
        ++i;
    rechercheCrochet.trouve = i;
    return i;
}

// Looks only a limited distance ahead and on the same line, so a missing mark does not cost a read
// of the rest. UINT64_MAX stands for not found.
uint64_t AnalyseurMarkDown::CherchePres(uint64_t depuis, char16_t c, uint64_t b) const
{
    uint64_t const limite = std::min<uint64_t>({b, vue.size(), depuis + kLongueurDestinationMax});
    for (uint64_t i = depuis; i < limite && !EstSautMd(vue[i]); ++i)
        if (vue[i] == c)
            return i;
    return UINT64_MAX;
}

uint64_t AnalyseurMarkDown::CrochetFermant(uint64_t p, uint64_t b)
{
    uint64_t const premier = CrochetOuSaut(p + 1);
    // Most labels hold no bracket: the first "]" closes them.
    std::u16string_view const avant = vue.substr(p + 1, std::min<uint64_t>(premier, vue.size()) - (p + 1));
    if (avant.find(u'[') == std::u16string_view::npos)
        return premier;
    // "[le [beau] site](x)": the label's own brackets pair inside it, within
    // a label's length, on its line.
    uint64_t const limite = std::min<uint64_t>({b, vue.size(), p + 1 + kLongueurEtiquetteMax});
    uint64_t profondeur = 1;
    // In "[le [beau] site](x)" the depth goes to 2 at index 4, back to 1 at 9 and to 0 at 15,
    // which is the answer.
    for (uint64_t k = p + 1; k < limite && !EstSautMd(vue[k]); ++k) {
        if (EstEchappe(k))
            continue;
        if (vue[k] == u'[')
            ++profondeur;
        else if (vue[k] == u']' && --profondeur == 0)
            return k;
    }
    // The inner brackets do not pair up, so the first closing one is taken after all.
    return premier;
}

// Keeps the label and masks the rest of a link, an image or a footnote mark. Nothing is masked
// until the whole form has been recognised, so an unfinished link stays as text.
void AnalyseurMarkDown::Lien(uint64_t p, uint64_t b)
{
    uint64_t const crochet = CrochetFermant(p, b);
    if (crochet >= b || crochet >= vue.size() || vue[crochet] != u']')
        return;
    bool const image = p > 0 && vue[p - 1] == u'!';
    uint64_t const debutLien = image ? p - 1 : p;

    // Footnotes: "[^" letters or digits "]".
    if (Car(p + 1) == u'^' && crochet > p + 2) {
        bool note = true;
        for (uint64_t i = p + 2; i < crochet && note; ++i)
            note = UniCaractere::EstAlphaNumerique(vue[i]);
        if (note) {
            // A note mark at a line's start begins the note itself and gives the separator, and
            // its colon goes too. Elsewhere it is a call in the text and gives U+0007.
            if (p > 0 && EstSautMd(vue[p - 1])) {
                RemplaceIntervalle(p, p + 1, kSeparateurMd);
                MasqueIntervalle(p + 1, crochet + 1);
                if (Car(crochet + 1) == u':')
                    MasqueIntervalle(crochet + 1, crochet + 2);
            } else {
                RemplaceIntervalle(p, p + 1, kClocheMd);
                MasqueIntervalle(p + 1, crochet + 1);
                if (p == 0 && Car(crochet + 1) == u':')
                    MasqueIntervalle(crochet + 1, crochet + 2);
            }
            return;
        }
    }
    // Several "[" may close on one "]": what follows it is looked at once.
    if (crochet == crochetSansLien)
        return;
    crochetSansLien = crochet;

    // Blanks and at most one line break, then the destination's bracket.
    uint64_t i = crochet + 1;
    bool saut = false;
    while (i < b) {
        // A joined line break is already masked.
        if (EstBlancMd(vue[i]) || vue[i] == u'\a') {
            ++i;
        } else if (EstSautMd(vue[i]) && !saut) {
            saut = true;
            i += vue[i] == u'\r' && i + 1 < b && vue[i + 1] == u'\n' ? 2 : 1;
        } else {
            break;
        }
    }
    char16_t const ouvrant = Car(i);
    if (i >= b || (ouvrant != u'(' && ouvrant != u'['))
        return;
    char16_t const fermant = ouvrant == u'(' ? u')' : u']';
    uint64_t const limite = std::min<uint64_t>({b, vue.size(), i + kLongueurDestinationMax});
    // Zero because the loop begins on the opening bracket itself. In "[t](a(b))" the depth goes 1,
    // 2, 1, 0 and the link closes at 8, not at the inner parenthesis.
    uint64_t profondeur = 0;
    uint64_t fermeture = UINT64_MAX;
    uint64_t premiereMarque = UINT64_MAX, derniereMarque = UINT64_MAX;
    for (uint64_t k = i; k < limite && !EstSautMd(vue[k]); ++k) {
        char16_t const c = vue[k];
        if (c == ouvrant) {
            ++profondeur;
        } else if (c == fermant) {
            if (--profondeur == 0) {
                fermeture = k;
                break;
            }
        } else if (c == u'"' || c == u'\'') {
            if (premiereMarque == UINT64_MAX)
                premiereMarque = k;
            derniereMarque = k;
        }
    }
    if (fermeture == UINT64_MAX)
        return;
    uint64_t const finLien = fermeture + 1;
    // An attribute block that touches the link goes with it.
    if (Car(finLien) == u'{') {
        uint64_t const accolade = CherchePres(finLien + 1, u'}', b);
        if (accolade != UINT64_MAX)
            MasqueIntervalle(finLien, accolade + 1);
    }
    MasqueIntervalle(debutLien, p + 1);
    // A title needs two marks: a lone apostrophe belongs to the destination.
    if (premiereMarque != UINT64_MAX && derniereMarque > premiereMarque) {
        // The title is kept as text beside the label. In [t](u "T") units 2 and 6 become U+0011, 3
        // to 5 and 8 to 9 are masked, and "t" and "T" remain.
        RemplaceIntervalle(crochet, crochet + 1, kBlancMd);
        MasqueIntervalle(crochet + 1, premiereMarque);
        RemplaceIntervalle(premiereMarque, premiereMarque + 1, kBlancMd);
        MasqueIntervalle(derniereMarque, finLien);
    } else {
        MasqueIntervalle(crochet, finLien);
    }
}

// Handles a comment or the tags of one line. The answer is p when nothing was consumed, otherwise
// the place where reading stopped.
uint64_t AnalyseurMarkDown::Html(uint64_t p, uint64_t b)
{
    b = std::min<uint64_t>(b, vue.size());
    // A comment alone on its line: its markers go, its text stays.
    if (p + 4 <= b && vue.substr(p, 4) == u"<!--") {
        // An earlier search found no end of comment before this point, so it is not repeated.
        if (p < commentaireSansFin)
            return p;
        uint64_t f = p + 4;
        while (f < b && !EstSautMd(vue[f]) && !(f + 3 <= b && vue.substr(f, 3) == u"-->"))
            ++f;
        if (f >= b || EstSautMd(vue[f])) {
            // No comment closes on this line: neither does one that opens later on it.
            commentaireSansFin = f;
            return p;
        }
        uint64_t k = f + 3;
        while (k < b && EstBlancMd(vue[k]))
            ++k;
        // Text after the comment on the same line leaves the comment as it is.
        if (k < b && !EstSautMd(vue[k]))
            return p;
        MasqueIntervalle(p, p + 4);
        // In "<!-- a -->" the text runs from 4 to 6, and the blanks at both ends become U+0011. A
        // text of one unit has only its first end replaced.
        if (f > p + 4) {
            RemplaceIntervalle(p + 4, p + 5, kBlancMd);
            if (f - 1 > p + 4)
                RemplaceIntervalle(f - 1, f, kBlancMd);
        }
        MasqueIntervalle(f, f + 3);
        return k;
    }
    uint64_t q = p;
    while (q < b && vue[q] == u'<') {
        uint64_t i = q + 1;
        bool const fermante = Car(i) == u'/';
        if (fermante)
            ++i;
        uint64_t const nom = i;
        while (i < b && EstAsciiAlphaNum(vue[i]))
            ++i;
        // A "<" with no ASCII letter or digit after it, as in "a < b", is no tag and ends the
        // reading there.
        if (i == nom)
            return q;
        while (i < b && vue[i] != u'>' && vue[i] != u'<' && !EstSautMd(vue[i]))
            ++i;
        if (i >= b || vue[i] != u'>')
            return q;
        uint64_t const finBalise = i + 1;
        std::u16string_view const balise = vue.substr(q, finBalise - q);
        bool const sansBlanc =
            std::none_of(balise.begin(), balise.end(), [](char16_t c) { return EstBlancMd(c) || EstSautMd(c); });
        // An address in angle brackets loses the brackets and keeps its text, whereas a real tag
        // goes whole. Blanks rule it out, so a tag with attributes is not taken for an address.
        bool const lienAuto =
            sansBlanc && !fermante &&
            (ContientSansCasse(balise, u"http://") || ContientSansCasse(balise.substr(0, 9), u"<https://") ||
             balise.find(u'@') != std::u16string_view::npos);
        if (lienAuto) {
            MasqueIntervalle(q, q + 1);
            MasqueIntervalle(finBalise - 1, finBalise);
        } else if (balise == u"<br/>" || (balise.starts_with(u"<br ") && balise.ends_with(u"/>"))) {
            RemplaceIntervalle(q, finBalise, kSeparateurMd);
        } else {
            MasqueIntervalle(q, finBalise);
        }
        q = finBalise;
        // Text between two tags is stepped over, so one call handles the tags of a whole line.
        while (q < b && vue[q] != u'<' && !EstSautMd(vue[q]))
            ++q;
    }
    return q;
}

// Pairs marks from left to right, skipping escaped and doubled ones. One left without a partner
// stays for PasseCaracteresRestants.
void AnalyseurMarkDown::DelimiteursSimples(uint64_t a, uint64_t b, char16_t d, uint32_t style)
{
    bool const souligne = d == u'_';
    uint64_t ouvrant = UINT64_MAX;
    std::u16string_view const zone = vue.substr(0, b);
    for (std::size_t i = zone.find(d, a); i != std::u16string_view::npos; i = zone.find(d, i + 1)) {
        if (EstEchappe(i) || (i > 0 && vue[i - 1] == d) || Car(i + 1) == d)
            continue;
        // An underscore after a letter or digit cannot open and one before them cannot close, so
        // "snake_case" keeps its own. Stars, tildes and carets have no such condition.
        bool const peutOuvrir = !souligne || i == 0 || !UniCaractere::EstAlphaNumerique(vue[i - 1]);
        if (ouvrant == UINT64_MAX) {
            if (peutOuvrir)
                ouvrant = i;
            continue;
        }
        bool const peutFermer = !souligne || i + 1 >= vue.size() || !UniCaractere::EstAlphaNumerique(vue[i + 1]);
        if (!peutFermer) {
            // An underscore that cannot close but can open replaces the pending one, so the pair
            // starts at the nearest opening.
            if (peutOuvrir)
                ouvrant = i;
            continue;
        }
        AppliqueStyle(ouvrant + 1, i, style);
        MasqueIntervalle(ouvrant, ouvrant + 1);
        MasqueIntervalle(i, i + 1);
        ouvrant = UINT64_MAX;
    }
}

// Takes runs of exactly two marks. In "**a**" the pair is at 0 and 3, so [2, 3) is styled and both
// marks are masked. Runs of three fail the neighbour tests and are left to
// PasseCaracteresRestants.
void AnalyseurMarkDown::DelimiteursDoubles(uint64_t a, uint64_t b, char16_t d, uint32_t style)
{
    uint64_t ouvrant = UINT64_MAX;
    std::u16string_view const zone = vue.substr(0, b);
    for (std::size_t i = zone.find(d, a); i != std::u16string_view::npos && i + 1 < b; i = zone.find(d, i + 1)) {
        if (Car(i + 1) != d || EstEchappe(i) || (i > 0 && vue[i - 1] == d) || Car(i + 2) == d)
            continue;
        if (ouvrant == UINT64_MAX) {
            ouvrant = i;
        } else {
            AppliqueStyle(ouvrant + 2, i, style);
            MasqueIntervalle(ouvrant, ouvrant + 2);
            MasqueIntervalle(i, i + 2);
            ouvrant = UINT64_MAX;
        }
        // Steps over the second mark of the pair just read.
        ++i;
    }
}
