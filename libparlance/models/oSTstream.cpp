/*
 * Splits coded text into a plain string and a list of marks, then merges the two again as HTML.
 * Reading appends characters to the string and records each tag with the string's length at that
 * moment, so a position counts plain characters and not code letters. Rendering walks the marks in
 * input order, writes the stretch of text that precedes each one, then its markup, and ends with
 * an artificial final mark that flushes the rest. The marks form a singly linked list that the
 * stream owns, with a raw pointer to its tail for appending.
 */
#include "libparlance/models/oSTstream.h"

#include <algorithm>
#include <memory>
#include <string>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"

constinit nbk::ChaineN const kChBalisePourNoteSlmt(u"<pour_notes_slmt/>", TagStatique{});

// Static storage over the literal: nothing is built at load.
#define Texte(t) nbk::ChaineN(t, TagStatique{})

// Rows are found by their kind and not by their index, so they may stand in any order, but the
// first row also serves as the answer for a kind that has none. The last two rows have empty
// texts: verbatim spans produce no markup, and the brackets of phonetic spans are written during
// rendering.
constinit oSTstream::typInfoBalise const oSTstream::gInfosBalises[kNbInfosBalises] = {
    {kGras, Texte(u"<b>"), Texte(u"</b>")},
    {kSouligne, Texte(u"<u>"), Texte(u"</u>")},
    {kItalique, Texte(u"<i>"), Texte(u"</i>")},
    {kContenuExemple, Texte(u"<contenu-ex>"), Texte(u"</contenu-ex>")},
    {kIndice, Texte(u"<sub>"), Texte(u"</sub>")},
    {kExposant, Texte(u"<sup>"), Texte(u"</sup>")},
    {kArticleLien, Texte(u"<article_lien>"), Texte(u"</article_lien>")},
    {kArticle, Texte(u"<article>"), Texte(u"</article>")},
    {kArticleAttention, Texte(u"<article type=\"attention\">"), Texte(u"</article>")},
    {kEtiquetteAttention, Texte(u"<etiquette type=\"attention\">"), Texte(u"</etiquette>")},
    {kEtiquetteTitreRemarque, Texte(u"<etiquette type=\"titre_remarque\">"), Texte(u"</etiquette>")},
    {kVoirGuide, Texte(u" <voir_guide>"), Texte(u"</voir_guide>")},
    // The same text as kChBalisePourNoteSlmt.
    {kPourNotesSlmt, Texte(u"<pour_notes_slmt/>"), Texte(u"")},
    {kLienConjugaisonFocus, Texte(u"<lien_conjugaison_focus/>"), Texte(u"")},
    {kSorte13, Texte(u""), Texte(u"")},
    {kSorte14, Texte(u""), Texte(u"")},
};

#undef Texte

oSTstream::typInfoBalise const &oSTstream::InfoBalisePourType(eSorteBalise sorte)
{
    for (typInfoBalise const &info : gInfosBalises)
        if (info.sorte == sorte)
            return info;
    // Falling back to a row keeps the returned reference valid for kinds without one, such as
    // kFinale; the caller cannot tell this from a real request for bold.
    return gInfosBalises[0];
}

oSTstream::oSTstream(oSTstream const &autre) : typePref(autre.typePref), etat(autre.etat), texte(autre.texte)
{
    // The list cannot be copied member by member: its nodes have a single owner, and the tail
    // pointer must designate a node of this stream, not of the source.
    CopieMarques(autre);
}

oSTstream &oSTstream::operator=(oSTstream const &autre)
{
    typePref = autre.typePref;
    etat = autre.etat;
    texte = autre.texte;
    // On self-assignment, emptying the list would destroy the very marks about to be copied; the
    // three plain members above can be assigned to themselves.
    if (this != &autre) {
        VideMarques();
        CopieMarques(autre);
    }
    return *this;
}

oSTstream::~oSTstream()
{
    VideMarques();
}

void oSTstream::VideMarques()
{
    // One by one, so that a long list does not recurse through its destructors.
    while (premiere)
        premiere = std::move(premiere->suivant);
    // AjouteMarque decides from this pointer whether the list is empty, so it must be cleared
    // together with the nodes.
    derniere = nullptr;
    nbMarques = 0;
}

void oSTstream::CopieMarques(oSTstream const &autre)
{
    autre.PourChaqueMarque([this](MarqueBalise const &marque) { AjouteMarque(marque); });
}

// Appends in constant time. The raw address is taken before ownership moves into the previous node
// or into the head, because the unique pointer is null afterwards.
void oSTstream::AjouteMarque(MarqueBalise marque)
{
    auto noeud = std::make_unique<Noeud>();
    noeud->marque = std::move(marque);
    Noeud *const brut = noeud.get();
    if (derniere)
        derniere->suivant = std::move(noeud);
    else
        premiere = std::move(noeud);
    derniere = brut;
    ++nbMarques;
}

// Scans the input once and sends each code letter to a virtual reader. Calls accumulate: text and
// marks are added after those already read. For example, U+000B, "G", "a", U+000B, "g" leaves the
// text "a", an opening bold mark at 0 and a closing one at 1, which render as "<b>a</b>".
oSTstream &oSTstream::operator<<(nbk::ChaineN const &entree)
{
    std::size_t const n = entree.Longueur();
    for (std::size_t i = 0; i < n; ++i) {
        char16_t const c = entree[i];
        if (c != kCarBalise) {
            LectureCarDefaut(c);
            continue;
        }
        if (i + 1 >= n)
            break; // a code character that ends the text is dropped
        // The increment consumes the code letter, so it never reaches the plain text, whether it
        // is known or not.
        switch (entree[++i]) {
        case u'C':
            LectureChaineConjugaison();
            break;
        case u'M':
            LectureChainePourZoneNotes();
            break;
        case u'J':
            etat = 1;
            LectureDebutGeneral(kArticleLien);
            break;
        case u'j':
            LectureFinGeneral(kArticleLien, 0);
            etat = -1;
            break;
        // clang-format off
        case u'E': LectureDebutGeneral(kContenuExemple); break;
        case u'e': LectureFinGeneral(kContenuExemple, 0); break;
        case u'G': LectureDebutGeneral(kGras); break;
        case u'g': LectureFinGeneral(kGras, 0); break;
        case u'I': LectureDebutGeneral(kItalique); break;
        case u'i': LectureFinGeneral(kItalique, 0); break;
        case u'L': LectureDebutGeneral(kArticle); break;
        case u'l': LectureFinGeneral(kArticle, 0); break;
        case u'P': LectureDebutGeneral(kPhonetique); break;
        case u'p': LectureFinGeneral(kPhonetique, 0); break;
        case u'Q': LectureDebutGeneral(kEtiquetteTitreRemarque); break;
        case u'q': LectureFinGeneral(kEtiquetteTitreRemarque, 0); break;
        case u'R': LectureDebutGeneral(kArticleAttention); break;
        case u'r': LectureFinGeneral(kArticleAttention, 0); break;
        case u'S': LectureDebutGeneral(kSouligne); break;
        case u's': LectureFinGeneral(kSouligne, 0); break;
        case u'T': LectureDebutGeneral(kEtiquetteAttention); break;
        case u't': LectureFinGeneral(kEtiquetteAttention, 0); break;
        case u'V': LectureDebutGeneral(kVoirGuide); break;
        case u'v': LectureFinGeneral(kVoirGuide, 0); break;
        case u'X': LectureDebutGeneral(kVerbatim); break;
        case u'x': LectureFinGeneral(kVerbatim, 0); break;
        // clang-format on
        default:
            break; // a letter outside the table goes with its code character
        }
    }
    return *this;
}

void oSTstream::LectureCarDefaut(char16_t c)
{
    texte += nbk::ChaineN(c);
}

void oSTstream::LectureDebutGeneral(eSorteBalise sorte)
{
    AjouteMarque({sorte, 1, InfoBalisePourType(sorte).ouverture, texte.Longueur()});
}

void oSTstream::LectureFinGeneral(eSorteBalise sorte, uint64_t decalage)
{
    // The offset moves the closing mark past the current end of the text; the calls made by
    // operator<< pass 0.
    AjouteMarque({sorte, 0, InfoBalisePourType(sorte).fermeture, texte.Longueur() + decalage});
}

void oSTstream::LectureChainePourZoneNotes()
{
    // A self-closing tag is recorded as a single opening mark, with no closing mark to follow.
    AjouteMarque({kPourNotesSlmt, 1, InfoBalisePourType(kPourNotesSlmt).ouverture, texte.Longueur()});
}

void oSTstream::LectureChaineConjugaison()
{
    AjouteMarque(
        {kLienConjugaisonFocus, 1, InfoBalisePourType(kLienConjugaisonFocus).ouverture, texte.Longueur()});
}

namespace {

bool EstRetourOSTstream(char16_t c)
{
    return c == u'\n' || c == u'\r';
}

bool FinitParHttpOSTstream(std::u16string const &sortie)
{
    auto finitPar = [&sortie](std::u16string_view fin) {
        if (sortie.size() < fin.size())
            return false;
        for (std::size_t i = 0; i < fin.size(); ++i) {
            char16_t c = sortie[sortie.size() - fin.size() + i];
            if (c >= u'A' && c <= u'Z')
                c = static_cast<char16_t>(c - u'A' + u'a');
            if (c != fin[i])
                return false;
        }
        return true;
    };
    return finitPar(u"https") || finitPar(u"http");
}

constexpr std::u16string_view kEspaceFineOSTstream = u"<nnbsp/>";

// Escapes both kinds of quotes and the slash as well as the usual three characters. Other UTF-16
// units are copied unchanged, so surrogate pairs stay intact.
void AjouteEchappeOSTstream(std::u16string &html, char16_t c)
{
    switch (c) {
    case u'"': html += u"&quot;"; break;
    case u'&': html += u"&amp;"; break;
    case u'\'': html += u"&#x27;"; break;
    case u'/': html += u"&#x2F;"; break;
    case u'<': html += u"&lt;"; break;
    case u'>': html += u"&gt;"; break;
    default: html += c;
    }
}

} // namespace

void oSTstream::DonneChaineHTML(ContextePerso const &perso, UniChaine &sortie, eLangue langue) const
{
    sortie = UniChaine(DonneChaineHTML(perso, langue));
}

nbk::ChaineN oSTstream::DonneChaineHTML(ContextePerso const &perso, eLangue langue) const
{
    // The text without its trailing line breaks, then without its leading ones
    // (n of them: the marks' positions move back by n), and without the second
    // of two final full stops.
    std::u16string_view plein = texte.Prete();
    // With the text "\nAb..\n\n", the end loop leaves "\nAb..", n becomes 1 and the stretch to
    // render is "Ab.", three characters long. A mark read at position 5, after both full stops,
    // moves to 4 and is then limited to 3.
    while (!plein.empty() && EstRetourOSTstream(plein.back()))
        plein.remove_suffix(1);
    std::size_t n = 0;
    while (n < plein.size() && EstRetourOSTstream(plein[n]))
        ++n;
    std::u16string_view t = plein.substr(n);
    if (t.size() > 1 && t[t.size() - 1] == u'.' && t[t.size() - 2] == u'.')
        t.remove_suffix(1);

    bool const francais = langue == eLangue::Francais;
    std::u16string html;
    html.reserve(t.size() + t.size() / 4);
    std::size_t j = 0;
    int profondeurVerbatim = 0;
    // Writes the text from j up to the mark, then the mark's markup, and moves j forward. The mark
    // received is the one that ends the stretch, so its kind tells which span is closing or which
    // is about to open.
    auto rendsMarque = [&](MarqueBalise const &marque) {
        // Marks that stood among the removed leading breaks land on 0, without letting the
        // unsigned subtraction wrap; those beyond the shortened end land on its size.
        std::size_t const p = marque.position > n ? static_cast<std::size_t>(marque.position - n) : 0;
        std::size_t const fin = std::min(p, t.size());
        // Conversion needs the whole span, so it waits for the closing mark and takes the text
        // since the preceding mark. The opening mark has already flushed what came before and
        // added no markup.
        if (marque.sorte == kPhonetique && marque.ouvrante == 0) {
            std::u16string_view const segment = j < fin ? t.substr(j, fin - j) : std::u16string_view();
            // The raw segment is the starting value, so a missing module, service or converter
            // leaves the span readable between its brackets.
            nbk::ChaineN converti(segment.data(), segment.size());
            if (LibparlanceAbs *module = DonneModuleDeLangue(langue)) {
                if (dicophono::UtilitairePhonetique *services = module->DonneServicesPhonetiques()) {
                    std::unique_ptr<dicophono::ConvertisseurPhonetique> convertisseur;
                    services->CreeConvertisseur(convertisseur, perso);
                    if (convertisseur)
                        converti = convertisseur->ConvertitPhonetiquePref(converti);
                }
            }
            html += (typePref & kCrochetEchappe) != 0 ? u"\\[" : u"[";
            // The segment is document text too, converted or not.
            for (char16_t c : converti.Prete()) {
                if (profondeurVerbatim > 0)
                    html += c;
                else
                    AjouteEchappeOSTstream(html, c);
            }
            html += u']';
        } else {
            for (std::size_t k = j; k < fin; ++k) {
                char16_t const c = t[k];
                // The neighbour is read from the text and not from the HTML, so markup in between
                // does not hide it: in "mot" in bold followed by "!", the character before "!" is
                // still "t". At the very start there is no neighbour, hence no space.
                char16_t const avant = k > 0 ? t[k - 1] : 0;
                bool const avantEstMot = k > 0 && !UniCaractere::EstPonctuationOuBlanc(avant);
                if (profondeurVerbatim > 0) {
                    html += c;
                } else if (EstRetourOSTstream(c)) {
                    html += u"<br />";
                } else if (francais && (c == u'!' || c == u';' || c == u'?' || c == u'\u00BB') && avantEstMot &&
                           marque.sorte != kArticleLien) {
                    html += kEspaceFineOSTstream;
                    html += c;
                } else if (francais && c == u'\u00AB' && k + 1 < t.size() &&
                           !UniCaractere::EstPonctuationOuBlanc(t[k + 1])) {
                    html += c;
                    html += kEspaceFineOSTstream;
                } else if (francais && c == u':' && avantEstMot && marque.sorte != kArticleLien &&
                           !FinitParHttpOSTstream(html)) {
                    html += u'\u00A0';
                    html += c;
                } else {
                    // Document text reaches the explanations: nothing of it may
                    // become markup.
                    AjouteEchappeOSTstream(html, c);
                }
            }
        }
        // The depth changes after the stretch has been written: text before an opening mark is
        // still escaped, and text up to the closing mark is still copied as it is. Nested spans
        // are counted, and a closing mark without an opening one leaves the depth at 0.
        if (marque.sorte == kVerbatim)
            profondeurVerbatim += marque.ouvrante != 0 ? 1 : (profondeurVerbatim > 0 ? -1 : 0);
        html += marque.balise.Prete();
        // A mark placed before the point already reached, possible after a closing offset, adds
        // its markup but must not move j back, or text would be written twice.
        j = std::max(j, fin);
    };
    PourChaqueMarque(rendsMarque);
    // Adding n cancels the shift made inside the lambda, so this mark falls exactly at the end of
    // the kept text. Its kind has no special treatment and its markup is empty.
    rendsMarque(MarqueBalise{kFinale, 0, nbk::ChaineN(), n + t.size()});
    return nbk::ChaineN(html);
}
