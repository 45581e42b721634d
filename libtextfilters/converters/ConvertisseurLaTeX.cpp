/*
 * Reads a LaTeX source from left to right and reports, through two callbacks, the spans to replace
 * and the spans to style; the source itself is not altered. A forward conversion opens a root
 * context over the whole string, and AnalyseSegment picks a handler from the current character.
 * The handlers move a shared position forward and analyse nested content by recursion in child
 * contexts, whose positions are still offsets in the full source. A segment that ends normally
 * adds its counts to its parent, and the root's totals set gardeUnicode. The reverse conversion
 * reads that flag, so it reflects a document only after a forward conversion of it.
 */
#include "libtextfilters/converters/ConvertisseurLaTeX.h"

#include <exception>
#include <new>
#include <typeinfo>

#include "libcorekit/foundation/Exceptions.h"

#include "libcorekit/strings/LitteralChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libtextfilters/converters/GlossaireLaTeX.h"
#include "libtextfilters/converters/JournalFiltres.h"

namespace {

using namespace DrapeauxCommandeLaTeX;
using namespace DrapeauxDelimiteursLaTeX;

// constinit makes these strings ready before any dynamic initialiser runs, so a conversion started
// early can use them.
constinit nbk::ChaineN const kParagrapheLaTeX(u"\n\n", TagStatique());
constinit nbk::ChaineN const kEspaceLaTeX(u" ", TagStatique());
constinit nbk::ChaineN const kRemplacantLaTeX(u"[TeX]", TagStatique());
constinit nbk::ChaineN const kOuvranteLaTeX(u"(", TagStatique());
constinit nbk::ChaineN const kFermanteLaTeX(u")", TagStatique());
// The replacement that makes a span disappear. Over an empty span it would change nothing, and
// Remplace drops that case.
constinit nbk::ChaineN const kVideLaTeX;

constexpr std::u16string_view kBeginLaTeX = u"begin";
constexpr std::u16string_view kEndLaTeX = u"end";

// ASCII letters only, so an accented letter, a digit or a star ends a command name: in "\alphaé"
// the name is "alpha".
bool EstLettreCommande(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The string starts exactly at p, within [0, fin).
bool CorrespondA(std::u16string_view vue, uint64_t p, uint64_t fin, std::u16string_view motif)
{
    // The test p <= fin comes first because fin - p is unsigned and would wrap to a huge number.
    // With p = 5, fin = 7 and a pattern of three units, 3 <= 2 fails and the text is not read.
    return p <= fin && motif.size() <= fin - p && vue.compare(p, motif.size(), motif) == 0;
}

// Looks at the one unit before p, in the whole text rather than in the segment, so a child context
// that starts right after a backslash still sees it.
bool NonEchappe(std::u16string_view vue, uint64_t p)
{
    return p == 0 || vue[p - 1] != u'\\';
}

// Comments and blocks of the reverse conversion: both flags set.
constexpr nbk::MapPos::Attributs kAttributsInverses{true, true};

void TraceEchec(char const *conversion, uint64_t position, char const *type)
{
    qCWarning(lcTextfilters).nospace() << "LaTeX " << conversion << " stopped at position " << position
                                       << " by an exception (" << type << "); the rest is left unconverted";
}

} // namespace

// ---------------------------------------------------------------------------
// ContexteLaTeX

ContexteLaTeX::ContexteLaTeX(nbk::ChaineNAvecAttributs const &texte, CallbackRemplacement const &remplacement,
                             CallbackStyle const &style)
    : texte(texte),
      vue(texte.Chaine().Prete()),
      remplacement(remplacement),
      style(style),
      debut(0),
      fin(vue.size()),
      positionAnalyse(&positionRacine)
{
}

// The child borrows the text, the callbacks and the progress pointer of its parent, which must
// outlive it. As positionAnalyse is the root's, a failure deep in nested groups is logged at the
// place really reached. The counters are not taken over from the parent: they are added to it when
// the child's analysis ends.
ContexteLaTeX::ContexteLaTeX(ContexteLaTeX &parent, uint64_t debut, uint64_t fin)
    : texte(parent.texte),
      vue(parent.vue),
      remplacement(parent.remplacement),
      style(parent.style),
      parent(&parent),
      debut(debut),
      fin(fin),
      profondeur(parent.profondeur + 1),
      positionAnalyse(parent.positionAnalyse)
{
}

ContexteLaTeX::~ContexteLaTeX() = default;

// Drops a span that runs backwards or past the text, so callers need not test for it. An empty
// span with a replacement is an insertion: Remplace(p, p, ...) puts a paragraph break before the
// character at p.
void ContexteLaTeX::Remplace(uint64_t d, uint64_t f, nbk::ChaineN const &remplacant,
                             nbk::MapPos::Attributs attributs) const
{
    if (d > f || f > vue.size() || (d == f && remplacant.EstVide()))
        return;
    remplacement(IntervalleFiltre(d, f), remplacant, attributs);
}

// Attribute 0 means no style, which lets callers pass a descriptor's attribute without testing it
// first.
void ContexteLaTeX::MetsStyle(uint64_t d, uint64_t f, uint32_t attribut) const
{
    if (d >= f || f > vue.size() || attribut == 0)
        return;
    style(IntervalleFiltre(d, f), attribut);
}

// ---------------------------------------------------------------------------
// ConvertisseurLaTeX

ConvertisseurLaTeX::ConvertisseurLaTeX()
{
    preferePlusLong = true;
}

ConvertisseurLaTeX::~ConvertisseurLaTeX() = default;

std::vector<nbk::ChaineN> const &ConvertisseurLaTeX::MotsSignatureLaTeX()
{
    return DonneTablesLaTeX().motsSignature;
}

void ConvertisseurLaTeX::ConvertisExterneAInterne(nbk::ChaineNAvecAttributs const &source,
                                                  CallbackRemplacement const &remplacement, CallbackStyle const &style)
{
    conversionComplete = true;
    ContexteLaTeX contexte(source, remplacement, style);
    try {
        // The handler for std::bad_alloc has to stand before the one for std::exception, its base
        // class, or an allocation failure would be swallowed as an incomplete conversion.
        AnalyseSegment(contexte);
    } catch (std::bad_alloc const &) {
        // Set here as well because the rethrow skips the last line of the method. The counts are
        // those gathered so far; a child segment cut short has not passed its own up.
        gardeUnicode = contexte.nbNonAscii >= contexte.nbAccents;
        throw;
    } catch (std::exception const &e) {
        conversionComplete = false;
        TraceEchec("conversion", *contexte.positionAnalyse, typeid(e).name());
    } catch (nbk::exceptions::Exception const &e) {
        conversionComplete = false;
        TraceEchec("conversion", *contexte.positionAnalyse, typeid(e).name());
    } catch (...) {
        conversionComplete = false;
        TraceEchec("conversion", *contexte.positionAnalyse, "unknown");
    }
    // Ties keep Unicode, and so does a text with neither kind. Three plain "é" against one accent
    // command give 3 >= 1, so accents stay as they are; one against four gives false, and the
    // reverse conversion writes commands.
    gardeUnicode = contexte.nbNonAscii >= contexte.nbAccents;
}

void ConvertisseurLaTeX::ConvertisInterneAExterne(nbk::ChaineNAvecAttributs const &interne,
                                                  CallbackRemplacement const &remplacement, CallbackStyle const &)
{
    conversionComplete = true;
    TablesLaTeX const &tables = DonneTablesLaTeX();
    std::u16string_view const vue = interne.Chaine().Prete();
    // Declared outside the try block so that the handlers can log how far the loop got.
    uint64_t i = 0;
    // The first row, of the tables in order, whose one-character text form is c.
    auto cherche = [](std::vector<EquivalenceLaTeX> const &table, char16_t c) -> EquivalenceLaTeX const * {
        for (EquivalenceLaTeX const &ligne : table)
            if (ligne.formeTexte.Longueur() == 1 && ligne.formeTexte[0] == c)
                return &ligne;
        return nullptr;
    };
    try {
        for (; i < vue.size(); ++i) {
            char16_t const c = vue[i];
            // Plain ASCII letters and digits stand for themselves in every table.
            if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u' ')
                continue;
            // The tables are tried in order and the first row found wins. Escapes and special
            // blanks are looked up whatever gardeUnicode says, because the flag concerns accents,
            // special letters and ligatures alone.
            EquivalenceLaTeX const *ligne = cherche(tables.echappements, c);
            if (!ligne)
                ligne = cherche(tables.espacesInverses, c);
            if (!ligne && !gardeUnicode) {
                ligne = cherche(tables.accents, c);
                if (!ligne)
                    ligne = cherche(tables.lettresSpeciales, c);
                if (!ligne)
                    ligne = cherche(tables.ligatures, c);
            }
            if (ligne)
                remplacement(IntervalleFiltre(i, i + 1), ligne->formeLaTeX, kAttributsInverses);
        }
    } catch (std::bad_alloc const &) {
        throw;
    } catch (std::exception const &e) {
        conversionComplete = false;
        TraceEchec("reverse conversion", i, typeid(e).name());
    } catch (nbk::exceptions::Exception const &e) {
        conversionComplete = false;
        TraceEchec("reverse conversion", i, typeid(e).name());
    } catch (...) {
        conversionComplete = false;
        TraceEchec("reverse conversion", i, "unknown");
    }
}

// Walks [debut, fin) one construct at a time. A branch that ends in "continue" must have moved p
// forward, or the loop would not end; a branch that breaks out of the switch hands its character
// to the counting code below as ordinary text.
void ConvertisseurLaTeX::AnalyseSegment(ContexteLaTeX &c)
{
    TablesLaTeX const &tables = DonneTablesLaTeX();
    // A context of depth 100 is still read, one of depth 101 is not. This also bounds the stack,
    // since a level of nesting is a level of recursion. Nothing is counted for the content left
    // unread.
    if (c.profondeur > kProfondeurMaxLaTeX) {
        // Too deep to follow: the content stays as it is, hidden from the corrector.
        c.MetsStyle(c.debut, c.fin, StylesFiltres::kMasque);
        return;
    }
    uint64_t p = c.debut;
    while (p < c.fin) {
        *c.positionAnalyse = p;
        char16_t const car = c.vue[p];
        switch (car) {
        case u'\\':
            TraiteCommande(c, p, 0);
            continue;
        case u'{': {
            uint32_t k = 0;
            TraiteGroupe(c, p, &tables.groupe, k);
            continue;
        }
        case u'$': {
            // The double form is chosen first, or "$$x$$" would read as an empty formula followed
            // by text. The pair refuses a dollar that follows a backslash; that dollar is then
            // stepped over and stays in the text.
            bool const double_ = p + 1 < c.fin && c.vue[p + 1] == u'$';
            if (!TraiteDelimites(c, p, double_ ? tables.dollarsDoubles : tables.dollar))
                ++p;
            continue;
        }
        case u'^':
        case u'_': {
            CommandeLaTeX const &descripteur = car == u'^' ? tables.exposant : tables.indice;
            if (p + 1 >= c.fin) {
                ++p;
                continue;
            }
            // The mark goes and what follows carries the style: a group through its descriptor, a
            // command through the attribute argument, or else a single character. In "x^23" the
            // "^" is removed and only the "2" is raised. A mark that ends the segment has nothing
            // to raise and stays.
            c.Remplace(p, p + 1, kVideLaTeX, kAttributsBalisage);
            ++p;
            char16_t const suivant = c.vue[p];
            if (suivant == u'{') {
                uint32_t k = 0;
                TraiteGroupe(c, p, &descripteur, k);
            } else if (suivant == u'\\') {
                TraiteCommande(c, p, descripteur.attribut);
            } else {
                c.MetsStyle(p, p + 1, descripteur.attribut);
                ++p;
            }
            continue;
        }
        case u'-':
        case u'`':
        case u'\'':
        case u'<':
        case u'>':
        case u'~': {
            bool trouve = false;
            // The first matching row wins, so a longer form has to stand before a shorter one that
            // begins it. With no match the character is plain text.
            for (EquivalenceLaTeX const &ligne : tables.ligatures) {
                if (RemplaceEquivalence(c, p, ligne)) {
                    trouve = true;
                    break;
                }
            }
            if (trouve)
                continue;
            break;
        }
        default:
            if (UniCaractere::EstBlanc(car)) {
                TraiteBlancs(c, p);
                continue;
            }
            break;
        }
        // nbTexte tells TraiteDelimites whether a formula held ordinary characters, and nbNonAscii
        // weighs against nbAccents in the choice of gardeUnicode. Blanks, commands and ligatures
        // do not come through here.
        ++c.nbTexte;
        if (car >= 0x80)
            ++c.nbNonAscii;
        ++p;
    }
    // Reached only on a normal end of the segment. commandeInconnue is not added here: it
    // describes the one segment in which the command stood.
    if (c.parent) {
        c.parent->nbNonAscii += c.nbNonAscii;
        c.parent->nbAccents += c.nbAccents;
        c.parent->nbTexte += c.nbTexte;
    }
}

// Expects a backslash at position. A non-letter after it is tried as a formula opening, an escape,
// a space or dash, then an accent. Otherwise the whole name is read and tried as an environment, a
// symbol, then a command with arguments.
void ConvertisseurLaTeX::TraiteCommande(ContexteLaTeX &c, uint64_t &position, uint32_t attribut)
{
    TablesLaTeX const &tables = DonneTablesLaTeX();
    uint64_t const p = position;
    uint64_t const a = p + 1;
    if (a >= c.fin) {
        position = c.fin;
        return;
    }
    if (!EstLettreCommande(c.vue[a])) {
        if (TraiteDelimites(c, position, tables.crochets) || TraiteDelimites(c, position, tables.parentheses))
            return;
        for (EquivalenceLaTeX const &ligne : tables.echappements)
            if (RemplaceEquivalence(c, position, ligne))
                return;
        for (EquivalenceLaTeX const &ligne : tables.espacesEtTirets)
            if (RemplaceEquivalence(c, position, ligne))
                return;
        for (EquivalenceLaTeX const &ligne : tables.accents) {
            if (RemplaceEquivalence(c, position, ligne)) {
                // An accent command counts as a vote for writing commands back, and as text, since
                // it yields a letter.
                ++c.nbAccents;
                ++c.nbTexte;
                return;
            }
        }
        // Only the backslash goes: the character after it stays, unread.
        c.Remplace(p, a, kVideLaTeX, kAttributsBalisage);
        // Cannot pass fin, because p + 1 < fin was tested above. If the skipped character were a
        // brace and were read again, it would open a group.
        position = p + 2;
        return;
    }
    uint64_t e = a;
    while (e < c.fin && EstLettreCommande(c.vue[e]))
        ++e;
    // The row is looked up without the star, so a starred command shares the row of the plain one.
    // The star joins the name only afterwards.
    CommandeLaTeX const *ligne = tables.Commande(c.vue.substr(a, e - a));
    if (e < c.fin && c.vue[e] == u'*')
        ++e;
    std::u16string_view const commande = c.vue.substr(a, e - a);
    bool bloc = false;
    if (commande == kBeginLaTeX) {
        // Known environments are consumed whole, from the opening string to the closing one. Other
        // blocks fall through and become a paragraph break, and the group loop below then deals
        // with the braces that hold their name.
        for (DelimiteursLaTeX const &environnement : tables.environnements)
            if (TraiteDelimites(c, position, environnement))
                return;
        bloc = true;
    } else if (commande == kEndLaTeX) {
        bloc = true;
    }
    if (!ligne && !bloc && TrouveSymbole(c, position, a, e, attribut))
        return;
    // Blanks after a command name belong to the command. Only plain spaces are taken here; a line
    // break stays for TraiteBlancs.
    uint64_t e2 = e;
    while (e2 < c.fin && c.vue[e2] == u' ')
        ++e2;
    if (bloc || (ligne && (ligne->drapeaux & (kParagraphe | kParagrapheAutour)))) {
        c.Remplace(p, e2, kParagrapheLaTeX, kAttributsBalisage);
    } else if (ligne && (ligne->drapeaux & kGlossaire)) {
        GlossaireLaTeX::TraiteCommandeGlossaire(c, *ligne, p, e2, position);
        return;
    } else {
        c.Remplace(p, e2, kVideLaTeX, kAttributsBalisage);
        if (!ligne)
            c.commandeInconnue = true;
    }
    position = e2;
    // k counts the braced arguments, not the optional ones. The loop takes groups that touch each
    // other, so a blank after "{a}" ends the arguments.
    uint32_t k = 0;
    while (position < c.fin && (c.vue[position] == u'{' || c.vue[position] == u'['))
        TraiteGroupe(c, position, ligne, k);
    if (!ligne)
        return;
    // A style command with no argument is a declaration: it runs to the end of
    // its group.
    if (k == 0 && ligne->attribut != 0)
        c.MetsStyle(e2, c.fin, ligne->attribut);
    if (ligne->drapeaux & kParagrapheAutour)
        c.Remplace(position, position, kParagrapheLaTeX, kAttributsBalisage);
}

bool ConvertisseurLaTeX::TrouveSymbole(ContexteLaTeX &c, uint64_t &position, uint64_t a, uint64_t e,
                                       uint32_t attribut)
{
    uint64_t const p = position;
    // A cedilla is looked up together with its argument. In "\c{c}" the name is one unit long and
    // grows to four, "c{c}", provided that these fit in the segment.
    uint64_t longueur = e - a;
    if (longueur == 1 && c.vue[a] == u'c' && a + 4 <= c.fin)
        longueur = 4;
    nbk::ChaineN const *valeur = DonneTablesLaTeX().Symbole(c.vue.substr(a, longueur));
    if (!valeur)
        return false;
    c.Remplace(p, a + longueur, *valeur, kAttributsTextuels);
    c.MetsStyle(p, a + longueur, attribut);
    position = a + longueur;
    return true;
}

// Moves the position only on a match. A row's LaTeX form must not be empty: it would match
// everywhere without moving forward.
bool ConvertisseurLaTeX::RemplaceEquivalence(ContexteLaTeX &c, uint64_t &position, EquivalenceLaTeX const &ligne)
{
    uint64_t const p = position;
    std::u16string_view const forme = ligne.formeLaTeX.Prete();
    if (!CorrespondA(c.vue, p, c.fin, forme) || !NonEchappe(c.vue, p))
        return false;
    c.Remplace(p, p + forme.size(), ligne.formeTexte, kAttributsTextuels);
    position = p + forme.size();
    return true;
}

void ConvertisseurLaTeX::TraiteGroupe(ContexteLaTeX &c, uint64_t &position, CommandeLaTeX const *d, uint32_t &k)
{
    uint64_t const o = position;
    uint64_t const fermante = TrouveFermante(c, o);
    bool const optionnel = c.vue[o] == u'[';
    if (!optionnel)
        ++k;
    bool disparait = !d || optionnel;
    // Argument numbers start at 1, as k was raised just above. With kCachePremier the first
    // argument is hidden and the second shown; with kCacheDeuxPremiers the third is the first
    // shown. Without a descriptor, and for an optional argument, the group goes with its content.
    if (!disparait && (d->drapeaux & (kCachePremier | kCacheDeuxPremiers)))
        disparait = !(((d->drapeaux & kCachePremier) && k >= 2) || ((d->drapeaux & kCacheDeuxPremiers) && k >= 3));
    if (disparait) {
        c.Remplace(o, fermante + 1, kVideLaTeX, kAttributsBalisage);
    } else {
        c.Remplace(o, o + 1, kVideLaTeX, kAttributsBalisage);
        c.Remplace(fermante, fermante + 1, kVideLaTeX, kAttributsBalisage);
        c.MetsStyle(o, fermante + 1, d->attribut);
        if (d->drapeaux & kParentheses && fermante > o) {
            c.Remplace(o + 1, o + 1, kOuvranteLaTeX, kAttributsBalisage);
            c.Remplace(fermante, fermante, kFermanteLaTeX, kAttributsBalisage);
        }
        // "{}" has its closing brace at o + 1 and nothing inside to analyse. An unclosed brace at
        // the very end of the segment gives fermante == o.
        if (fermante > o + 1) {
            ContexteLaTeX enfant(c, o + 1, fermante);
            AnalyseSegment(enfant);
        }
    }
    position = fermante + 1;
}

// Only brackets of the opening one's kind are counted, so a "[" inside braces does not matter. In
// "{a{b}c}" the depth goes 1, 2, 1, 0 and the answer is index 6.
uint64_t ConvertisseurLaTeX::TrouveFermante(ContexteLaTeX const &c, uint64_t o, bool *trouve)
{
    char16_t const ouvrante = c.vue[o];
    char16_t const fermante = ouvrante == u'[' ? u']' : u'}';
    uint64_t profondeur = 1;
    for (uint64_t q = o + 1; q < c.fin; ++q) {
        char16_t const x = c.vue[q];
        if (x != ouvrante && x != fermante)
            continue;
        // One backslash escapes the bracket; two are a line break before it.
        if (q >= 1 && c.vue[q - 1] == u'\\' && !(q >= 2 && c.vue[q - 2] == u'\\'))
            continue;
        if (x == ouvrante) {
            ++profondeur;
        } else if (--profondeur == 0) {
            if (trouve)
                *trouve = true;
            return q;
        }
    }
    if (trouve)
        *trouve = false;
    return c.fin - 1;
}

// Answers false, with the position untouched, when the opening string is not here or follows a
// backslash. Without a closing string ce stays at fin and cl at 0, so the span runs to the end of
// the segment.
bool ConvertisseurLaTeX::TraiteDelimites(ContexteLaTeX &c, uint64_t &position, DelimiteursLaTeX const &paire)
{
    uint64_t const p = position;
    std::u16string_view const ouvrante = paire.ouvrante.Prete();
    std::u16string_view const fermante = paire.fermante.Prete();
    if (!CorrespondA(c.vue, p, c.fin, ouvrante) || !NonEchappe(c.vue, p))
        return false;
    uint64_t const ol = ouvrante.size();
    // The first closing string that no backslash precedes, inside the segment.
    uint64_t ce = c.fin;
    uint64_t cl = 0;
    std::u16string_view const segment = c.vue.substr(0, c.fin);
    for (uint64_t depart = p + ol; depart < c.fin;) {
        std::size_t const trouve = segment.find(fermante, depart);
        if (trouve == std::u16string_view::npos)
            break;
        // In "$a\$b$" the dollar after the backslash is passed over and the last one closes the
        // formula.
        if (trouve > 0 && c.vue[trouve - 1] == u'\\') {
            depart = trouve + 1;
            continue;
        }
        ce = trouve;
        cl = fermante.size();
        break;
    }
    uint64_t const ze = ce + cl;
    // A comment is removed up to its closing string, which stays in the text; a displayed block
    // goes to TraiteBlocIntertexte; other pairs vanish with their content.
    if (paire.drapeaux & kPasMaths) {
        if (paire.drapeaux & kCommentaire)
            c.Remplace(p, ce, kVideLaTeX, kAttributsBalisage);
        else if (paire.drapeaux & kBlocAffiche)
            TraiteBlocIntertexte(c, p, ol, ce, cl);
        else
            c.Remplace(p, ze, kVideLaTeX, kAttributsBalisage);
        position = ze;
        return true;
    }
    uint64_t cs = p + ol;
    while (cs < c.fin && UniCaractere::EstBlanc(c.vue[cs]))
        ++cs;
    uint64_t cf = ce;
    while (cf > c.debut && UniCaractere::EstBlanc(c.vue[cf - 1]))
        --cf;
    // The two ends can cross. In "$ $" cs moves forward to 2 and cf back to 1.
    if (cs >= cf) {
        // Nothing but blanks between the delimiters: the whole span is markup.
        c.Remplace(p, ze, kVideLaTeX, kAttributsBalisage);
        position = ze;
        return true;
    }
    ContexteLaTeX enfant(c, cs, cf);
    // The child reports its replacements before the formula's fate is known. A placeholder chosen
    // below is reported after them and covers the same span.
    AnalyseSegment(enfant);
    if (!enfant.commandeInconnue) {
        if (paire.ouvrante.Prete() == u"$" && enfant.nbTexte == 0) {
            c.MetsStyle(p, ze, StylesFiltres::kMasque);
            c.Remplace(p, ze, kRemplacantLaTeX, kAttributsBalisage);
        } else {
            c.MetsStyle(cs, cf, StylesFiltres::kMasque);
        }
    } else {
        // A sentence mark typed at the end of the formula stays outside the
        // placeholder.
        uint64_t cf2 = cf;
        char16_t const dernier = c.vue[cf - 1];
        if (dernier == u'.' || dernier == u',' || dernier == u'!' || dernier == u'?')
            cf2 = cf - 1;
        c.MetsStyle(cs, cf2, StylesFiltres::kMasque);
        c.Remplace(cs, cf2, kRemplacantLaTeX, kAttributsBalisage);
    }
    // A displayed formula between a finished sentence and a capital letter stands between two
    // paragraphs, so a break is inserted on both sides. After "Voilà." and before "Donc" this
    // holds; after "où" it does not, and the sentence runs on through the formula.
    if (paire.drapeaux & kMathsAffichees) {
        uint64_t q = p;
        while (q > 0 && UniCaractere::EstBlanc(c.vue[q - 1]))
            --q;
        char16_t const avant = q > 0 ? c.vue[q - 1] : u'\0';
        uint64_t s = ze;
        while (s < c.fin && UniCaractere::EstBlanc(c.vue[s]))
            ++s;
        if ((avant == u'.' || avant == u'!' || avant == u'?') && s < c.fin && UniCaractere::EstMajuscule(c.vue[s])) {
            c.Remplace(p, p, kParagrapheLaTeX, kAttributsBalisage);
            c.Remplace(ze, ze, kParagrapheLaTeX, kAttributsBalisage);
        }
    }
    c.Remplace(p, cs, kVideLaTeX, kAttributsBalisage);
    c.Remplace(cf, ze, kVideLaTeX, kAttributsBalisage);
    position = ze;
    return true;
}

// Hides a displayed block except for the arguments of its intertext commands, which stay as
// unanalysed text. morceau is the start of the piece not yet reported; it still equals s0 at the
// end when no such argument was found.
void ConvertisseurLaTeX::TraiteBlocIntertexte(ContexteLaTeX &c, uint64_t os, uint64_t ol, uint64_t ce, uint64_t cl)
{
    TablesLaTeX const &tables = DonneTablesLaTeX();
    c.Remplace(os, os + ol, kVideLaTeX, kAttributsBalisage);
    uint64_t const s0 = os + ol;
    uint64_t morceau = s0;
    uint64_t i = s0;
    while (i + 1 < ce) {
        if (c.vue[i] != u'\\') {
            ++i;
            continue;
        }
        std::u16string_view nom;
        for (nbk::ChaineN const &intertexte : tables.intertextes) {
            if (CorrespondA(c.vue, i + 1, ce, intertexte.Prete())) {
                nom = intertexte.Prete();
                break;
            }
        }
        if (nom.empty()) {
            ++i;
            continue;
        }
        i += 1 + nom.size();
        while (i < ce && c.vue[i] == u' ')
            ++i;
        if (i + 1 < ce && c.vue[i] == u'{') {
            bool trouve = false;
            uint64_t const z = TrouveFermante(c, i, &trouve);
            if (trouve && z < ce) {
                // The replaced piece ends with the opening brace, and the next one starts on the
                // closing brace, so both braces go and the argument between them stays.
                c.Remplace(morceau, i + 1, kParagrapheLaTeX, kAttributsBalisage);
                morceau = z;
                i = z + 1;
            }
        }
    }
    if (morceau < ce) {
        if (morceau > s0) {
            c.Remplace(morceau, ce, kVideLaTeX, kAttributsBalisage);
        } else {
            if (os > 0 && !UniCaractere::EstBlanc(c.vue[os - 1]))
                c.Remplace(s0, s0, kEspaceLaTeX, kAttributsTextuels);
            // With no intertext the whole content becomes one placeholder; the space inserted
            // before it keeps it apart from a word that touches the block.
            c.Remplace(s0, ce, kRemplacantLaTeX, kAttributsBalisage);
            c.MetsStyle(s0, ce, StylesFiltres::kMasque);
        }
    }
    c.Remplace(ce, ce + cl, kParagrapheLaTeX, kAttributsBalisage);
}

// Expects a blank at position. The run goes up to the first other character or a paragraph break,
// and a backslash followed by a space counts as part of it.
void ConvertisseurLaTeX::TraiteBlancs(ContexteLaTeX &c, uint64_t &position)
{
    uint64_t const p = position;
    auto sautParagraphe = [&c](uint64_t q) {
        return CorrespondA(c.vue, q, c.fin, u"\n\n") || CorrespondA(c.vue, q, c.fin, u"\r\n\r\n");
    };
    uint64_t q = p;
    while (!sautParagraphe(q)) {
        ++q;
        if (q >= c.fin)
            break;
        char16_t const x = c.vue[q];
        if (UniCaractere::EstBlanc(x))
            continue;
        if (x == u'\\' && q + 1 < c.fin && c.vue[q + 1] == u' ')
            continue;
        break;
    }
    uint64_t const n = q - p;
    if (n == 1) {
        if (c.vue[p] != u' ')
            c.Remplace(p, q, kEspaceLaTeX, kAttributsTextuels);
    } else if (n >= 2) {
        if (c.vue[q - 1] == u' ')
            c.Remplace(p, q - 1, kVideLaTeX, kAttributsTextuels);
        else if (c.vue[p] != u' ')
            c.Remplace(p, q, kEspaceLaTeX, kAttributsTextuels);
        else
            c.Remplace(p + 1, q, kVideLaTeX, kAttributsTextuels);
    }
    while (q < c.fin && UniCaractere::EstReturn(c.vue[q]))
        ++q;
    // The position must move even if nothing was skipped, or AnalyseSegment would call again at
    // the same place.
    position = q == p ? p + 1 : q;
}
