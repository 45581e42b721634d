/*
 * Converts personal dictionary entries to and from two exchange texts, an XML document and
 * tab-separated lines, and cleans the markup of a definition. For writing, the Ajoute functions
 * append one entry to a caller's string and the Donne functions wrap them or add the head and the
 * end. For reading, DevineContenu tells the two formats apart, then LisXMLDicoPerso or
 * LisTexteTabule rebuilds the entries. Both readers settle the entry's language mask before its
 * definitions, because a definition without a code takes its language from the mask. Both formats
 * carry translations as the same "mot" elements. NettoieBalisageDefinition stands apart: it
 * filters a definition's tags, then balances them.
 */
#include "libparlance/persodicts/EchangeDicoPerso.h"
#include "libparlance/persodicts/ChampsEchange_p.h"

#include <algorithm>
#include <map>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <QString>
#include <QXmlStreamReader>

#include "libcorekit/settings/Localisation.h"
#include "libparlance/persodicts/StructureDicoPerso.h"

namespace rdico {

// constinit makes the compiler refuse a constant that would need code at start-up, so these
// strings can be used even while other static objects are still being built.
#define TEXTE_STATIQUE(nom, texte) constinit nbk::ChaineN const nom(texte, TagStatique{})
#define CN(texte) nbk::ChaineN(texte, TagStatique{})

TEXTE_STATIQUE(kElementDictionnaire, u"dictionnaire_personnel");
TEXTE_STATIQUE(kAttributNom, u"nom");
TEXTE_STATIQUE(kAttributLangueDocument, u"langue");
TEXTE_STATIQUE(kElementEntree, u"entree");
TEXTE_STATIQUE(kAttributForme, u"forme");
TEXTE_STATIQUE(kAttributCateg, u"categ");
TEXTE_STATIQUE(kAttributLangue, u"langue");
TEXTE_STATIQUE(kElementAttributs, u"attributs");
TEXTE_STATIQUE(kElementDefinition, u"definition");
TEXTE_STATIQUE(kElementTraductions, u"traductions");
TEXTE_STATIQUE(kElementBinaire, u"binaire");
TEXTE_STATIQUE(kElementMot, u"mot");
TEXTE_STATIQUE(kAttributDico, u"dico");
TEXTE_STATIQUE(kAttributGraphie, u"graphie");
TEXTE_STATIQUE(kAttributCategTraduction, u"categ");
TEXTE_STATIQUE(kAttributFragment, u"fragment");
TEXTE_STATIQUE(kCodeFR, u"FR");
TEXTE_STATIQUE(kCodeEN, u"EN");
TEXTE_STATIQUE(kCodeML, u"ML");
TEXTE_STATIQUE(kSeparateurChamps, u"\t");
TEXTE_STATIQUE(kSeparateurAttributs, u"+");
TEXTE_STATIQUE(kDebutCommentaireDoublon, u" // ");
TEXTE_STATIQUE(kDebutCommentaire, u"//");
TEXTE_STATIQUE(kFinLigne, u"\n");
TEXTE_STATIQUE(kCleNomFrancais, u"Nom");
TEXTE_STATIQUE(kCleNomAnglais, u"Name");
TEXTE_STATIQUE(kDebutXML, u"<?xml version=");

// Codes 3 and 100 share one label. A search by label takes the first match, so "utf_8" gives 3,
// while a search by code finds a label for both. The order of the rows therefore matters.
constinit EtiquetteEncodage const kEtiquettesEncodage[kNbEtiquettesEncodage] = {
    {0, CN(u"mac_roman")}, {1, CN(u"iso8859_15")}, {2, CN(u"cp1252")},   {3, CN(u"utf_8")},
    {4, CN(u"utf_16_le")}, {5, CN(u"utf_16_be")},  {100, CN(u"utf_8")},
};

namespace {

using Texte = std::u16string;
using Vue = std::u16string_view;

TEXTE_STATIQUE(kSepSens1, u"\u25CA"); // ◊
TEXTE_STATIQUE(kSepSens2, u"\u00A4"); // ¤
TEXTE_STATIQUE(kSchemaProgramme, u"qorvdico:");

// The view owns nothing: a temporary string passed here must be used up within the same
// expression, as the += calls below do.
Vue V(nbk::ChaineN const &c)
{
    return c.Prete();
}

Vue V(UniChaine const &c)
{
    return c.Texte();
}

// A character XML 1.0 cannot hold, even as a reference (a control character
// other than tab, line feed and carriage return, U+FFFE, U+FFFF, a lone
// surrogate), at position i: it is written as U+FFFD, so that a document
// written here always reads back.
bool EstInterditXML(Vue t, std::size_t i)
{
    // The caller guarantees i < t.size().
    char16_t const c = t[i];
    if (c < 0x20)
        return c != u'\t' && c != u'\n' && c != u'\r';
    if (c == 0xFFFE || c == 0xFFFF)
        return true;
    // Each half of a surrogate pair is judged by its neighbour, so both halves of D83D DE00 pass,
    // while D83D at the end of the text or before a letter is refused.
    if (c >= 0xD800 && c <= 0xDBFF)
        return i + 1 >= t.size() || t[i + 1] < 0xDC00 || t[i + 1] > 0xDFFF;
    if (c >= 0xDC00 && c <= 0xDFFF)
        return i == 0 || t[i - 1] < 0xD800 || t[i - 1] > 0xDBFF;
    return false;
}

// The length of the run from i that is written as it stands: printable units
// below the surrogates that are not markup (nor, in an attribute, quotes).
std::size_t LongueurTelleQuelle(Vue t, std::size_t i, bool attribut)
{
    // A result of 0 means that the unit at i needs a closer look. Units from U+E000 up also stop
    // the run although most are valid: the caller then writes them one by one.
    std::size_t j = i;
    for (; j < t.size(); ++j) {
        char16_t const c = t[j];
        if (c < 0x20 || c >= 0xD800 || c == u'&' || c == u'<' || c == u'>' ||
            (attribut && (c == u'"' || c == u'\'')))
            break;
    }
    return j - i;
}

// The reference a unit takes in XML, empty for a unit written as it is. Text
// content keeps its quotes, tabs and line feeds (the reader gives them back as
// they are); only the carriage return needs a reference there.
Vue Reference(char16_t c, bool attribut)
{
    // Escaping ">" everywhere also keeps "]]>" out of text content, where XML forbids it. A raw
    // carriage return would be turned into a line feed by the reader, hence its reference in both
    // modes.
    switch (c) {
    case u'&': return u"&amp;";
    case u'<': return u"&lt;";
    case u'>': return u"&gt;";
    case u'\r': return u"&#13;";
    default: break;
    }
    if (!attribut)
        return {};
    // An XML reader turns a raw tab or line feed of an attribute into a space, so only a reference
    // brings them back.
    switch (c) {
    case u'"': return u"&quot;";
    case u'\'': return u"&apos;";
    case u'\t': return u"&#9;";
    case u'\n': return u"&#10;";
    default: return {};
    }
}

// A value put in XML text, or in a double-quoted attribute.
void AjouteEchappeSelon(Texte &sortie, Vue valeur, bool attribut)
{
    // Copies whole runs and looks singly at the units between them. For "a&b": a run of 1, then
    // "&amp;", then a run of 1.
    for (std::size_t i = 0; i < valeur.size(); ++i) {
        if (std::size_t const n = LongueurTelleQuelle(valeur, i, attribut); n != 0) {
            sortie += valeur.substr(i, n);
            // One less than the run, since the loop's own ++i adds the last step.
            i += n - 1;
            continue;
        }
        // The replacement comes before the search for a reference. U+FFFD has none, so it is
        // written as it is.
        char16_t const c = EstInterditXML(valeur, i) ? u'\uFFFD' : valeur[i];
        if (Vue const reference = Reference(c, attribut); !reference.empty())
            sortie += reference;
        else
            sortie += c;
    }
}

void AjouteEchappe(Texte &sortie, Vue valeur)
{
    AjouteEchappeSelon(sortie, valeur, true);
}

void AjouteTexteEchappe(Texte &sortie, Vue valeur)
{
    AjouteEchappeSelon(sortie, valeur, false);
}

// A field of the tab format that is not escaped: a tab or a line break would
// shift the fields, so each becomes a space.
Texte ChampSimple(Vue valeur)
{
    // One unit for one unit: a carriage return and line feed pair gives two spaces. The change is
    // not undone on reading, so a text that must keep its line breaks goes through
    // EchappeDefinitionTabulee instead.
    Texte t(valeur);
    std::replace_if(t.begin(), t.end(), [](char16_t c) { return c == u'\t' || c == u'\n' || c == u'\r'; }, u' ');
    return t;
}

// Only the mask 4 alone means English. The mask 6, which holds both languages, and 0 give French,
// so a writer and a reader that both ask here agree on a definition that carries no code.
eLangue LangueParDefaut(uint32_t masque)
{
    return masque == 4 ? eLangue::Anglais : eLangue::Francais;
}

// The definitions are written without language when there is one definition in
// the entry's own language; otherwise each carries its code, so none is read
// back under another language.
bool DefinitionSansLangue(EntreeEchangeDicoPerso const &entree)
{
    // False for no definition as well as for several. With the mask 6, a single French definition
    // goes without a code and a single English one carries "EN".
    return entree.definitions.size() == 1 &&
           entree.definitions.front().langue == LangueParDefaut(entree.masqueLangues);
}

// Also strips the no-break space, which Blanc below does not count as a blank. A text of blanks
// alone gives an empty result: the second loop stops at debut.
Texte Trim(Vue t)
{
    std::size_t debut = 0;
    std::size_t fin = t.size();
    auto blanc = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u00A0'; };
    while (debut < fin && blanc(t[debut]))
        ++debut;
    while (fin > debut && blanc(t[fin - 1]))
        --fin;
    return Texte(t.substr(debut, fin - debut));
}

// Goes through the text once, from left to right, and does not search the replacement again. A
// replacement can thus form a new match with what follows it, which is why some callers repeat the
// call until nothing is found.
void RemplaceTout(Texte &t, Vue cherche, Vue remplacement)
{
    // An empty search text would match at each position without moving on.
    if (cherche.empty())
        return;
    Texte resultat;
    std::size_t pos = 0;
    while (true) {
        std::size_t const trouve = t.find(cherche, pos);
        if (trouve == Texte::npos)
            break;
        resultat.append(t, pos, trouve - pos);
        resultat += remplacement;
        pos = trouve + cherche.size();
    }
    // After a match pos is at least the length of cherche, so 0 can only mean that nothing was
    // found, and t is left as it was.
    if (pos == 0)
        return;
    resultat.append(t, pos, Texte::npos);
    t = std::move(resultat);
}

QString Q(Vue v)
{
    return QString::fromUtf16(v.data(), static_cast<qsizetype>(v.size()));
}

// Copies the text: the names and values the XML reader hands out are views that its next read may
// invalidate.
Texte T(QStringView q)
{
    return Texte(reinterpret_cast<char16_t const *>(q.utf16()), static_cast<std::size_t>(q.size()));
}

// The inner content of the current element: text as read, child elements as
// markup (an older export put definitions with their markup unescaped).
bool LisContenuBrut(QXmlStreamReader &lecteur, Texte &contenu)
{
    // The reader must stand on the start tag of the element. On true it stands on the matching end
    // tag, so the caller goes on with the next sibling; false means that the document ended or
    // failed first.
    int profondeur = 1;
    while (!lecteur.atEnd()) {
        switch (lecteur.readNext()) {
        case QXmlStreamReader::StartElement: {
            ++profondeur;
            // The tag is rebuilt rather than copied: an element written "<br/>" arrives as a start
            // and an end, and becomes "<br></br>".
            contenu += u'<';
            contenu += T(lecteur.name());
            for (QXmlStreamAttribute const &a : lecteur.attributes()) {
                contenu += u' ';
                contenu += T(a.name());
                contenu += u"=\"";
                AjouteEchappe(contenu, T(a.value()));
                contenu += u'"';
            }
            contenu += u'>';
            break;
        }
        case QXmlStreamReader::EndElement:
            if (--profondeur == 0)
                return true;
            contenu += u"</";
            contenu += T(lecteur.name());
            contenu += u'>';
            break;
        case QXmlStreamReader::Characters:
            // The reader has already undone the references, so "&lt;i&gt;" and a real "<i>" child
            // both end up as the same "<i>" in the content. Comments inside the element are
            // dropped by the default case.
            contenu += T(lecteur.text());
            break;
        default:
            break;
        }
    }
    return false;
}

void LisTraductionsXML(QXmlStreamReader &lecteur, std::vector<TraductionEchangeDicoPerso> &traductions)
{
    // Called on the parent's start tag. The loop ends on the parent's end tag, or on an error that
    // the caller must ask the reader about.
    while (lecteur.readNextStartElement()) {
        if (lecteur.name() == Q(V(kElementMot))) {
            QXmlStreamAttributes const a = lecteur.attributes();
            // A missing attribute gives an empty value, not an error.
            traductions.push_back({UniChaine(a.value(Q(V(kAttributDico))).toString()),
                                   UniChaine(a.value(Q(V(kAttributGraphie))).toString()),
                                   UniChaine(a.value(Q(V(kAttributCategTraduction))).toString()),
                                   UniChaine(a.value(Q(V(kAttributFragment))).toString())});
        }
        // Needed for a "mot" too: its attributes are read but its end tag is not. Without the
        // skip, the next readNextStartElement would meet that end tag and end the list after one
        // word.
        lecteur.skipCurrentElement();
    }
}

void AjouteFlexion(EntreeEchangeDicoPerso &entree, int type, Texte forme)
{
    entree.flexions.push_back({type, UniChaine(forme), true});
    // The document may give the inflections in any order. They are kept by ascending type, and two
    // of the same type stay in the order they were read.
    std::stable_sort(entree.flexions.begin(), entree.flexions.end(),
                     [](auto const &a, auto const &b) { return a.type < b.type; });
}

} // namespace

// ---- Vocabulary ----

nbk::ChaineN const &CodeSelonMasqueLangues(uint32_t masque)
{
    // The mask 6 is 2 and 4 together. A mask other than 4 and 6, 0 included, is written "FR", so
    // an entry always gets a code.
    if (masque == 4)
        return kCodeEN;
    if (masque == 6)
        return kCodeML;
    return kCodeFR;
}

namespace {

// Whether a code is the two units given: read for every line of an import,
// where a comparison of views costs a call.
bool EstCode(std::u16string_view code, char16_t a, char16_t b)
{
    return code.size() == 2 && code[0] == a && code[1] == b;
}

} // namespace

// No code gives 0, which lets a caller fall back on another source, while an unknown code gives 2.
// The comparison is exact and takes no account of lower case.
uint32_t MasqueLanguesSelonCode(std::u16string_view code)
{
    if (EstCode(code, u'F', u'R'))
        return 2;
    if (EstCode(code, u'E', u'N'))
        return 4;
    if (EstCode(code, u'M', u'L'))
        return 6;
    if (code.empty())
        return 0;
    return 2;
}

// A language other than the two gets the null string. Written between two bars or in an attribute,
// it is empty and reads back as Autre.
nbk::ChaineN const &CodeLangueDefinition(eLangue langue)
{
    if (langue == eLangue::Francais)
        return kCodeFR;
    if (langue == eLangue::Anglais)
        return kCodeEN;
    return nbk::kChaineNNulle;
}

// Unlike MasqueLanguesSelonCode, an unknown or empty code is not taken for French.
// DebutPremiereEtiquette relies on this to tell a language tag from two ordinary letters between
// bars.
eLangue LangueDefinitionSelonCode(std::u16string_view code)
{
    if (EstCode(code, u'F', u'R'))
        return eLangue::Francais;
    if (EstCode(code, u'E', u'N'))
        return eLangue::Anglais;
    return eLangue::Autre;
}

// "AbcDef" becomes "abc_def": each capital after the first character gets an underscore before it.
// Only the letters A to Z are changed.
UniChaine NomElementAttribut(UniChaine const &nomExporte)
{
    Texte sortie;
    Vue const nom = V(nomExporte);
    for (std::size_t i = 0; i < nom.size(); ++i) {
        char16_t const c = nom[i];
        bool const majuscule = c >= u'A' && c <= u'Z';
        if (majuscule && i > 0)
            sortie += u'_';
        sortie += majuscule ? static_cast<char16_t>(c - u'A' + u'a') : c;
    }
    return UniChaine(sortie);
}

// The inverse of NomElementAttribut for names that begin with a capital and hold no underscore:
// "abc_def" gives "AbcDef" again. A name that began with a small letter comes back with a capital.
UniChaine NomAttributSelonElement(UniChaine const &nomElement)
{
    Texte sortie;
    bool monte = true;
    for (char16_t const c : V(nomElement)) {
        if (c == u'_') {
            monte = true;
            continue;
        }
        sortie += monte && c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
        monte = false;
    }
    return UniChaine(sortie);
}

// ---- Localised words ----

namespace {

// Mots reads this table by position: 0 and 1 are the header words, 2 to 10 the nine column titles
// in the order of the fields of a line, 11 the duplicate mark. The same texts serve as lookup keys
// in DonneMotsEchangeDicoPerso, so changing one also changes what is looked up.
char const *const kTextesMots[] = {"encodage", "Nom",        "MOT",        "CATÉGORIE", "FLEXION-1", "FLEXION-2",
                                   "FLEXION-3", "FLEXION-4", "ATTRIBUTS", "DÉFINITION", "TRADUCTION", "DOUBLON"};

// The source of the words is a parameter, so that the localised and the French sets share one
// mapping from positions to fields.
template <typename Traduis>
MotsEchangeDicoPerso Mots(Traduis const &traduis)
{
    MotsEchangeDicoPerso mots;
    mots.encodage = traduis(kTextesMots[0]);
    mots.nom = traduis(kTextesMots[1]);
    for (int i = 0; i < 9; ++i)
        mots.titres[i] = traduis(kTextesMots[2 + i]);
    mots.doublon = traduis(kTextesMots[11]);
    return mots;
}

} // namespace

MotsEchangeDicoPerso DonneMotsEchangeDicoPerso(ContexteLocalisation const &contexte, DLocale locale)
{
    return Mots([&](char const *texte) {
        return UniChaine(contexte.DonneChaine(texte, "", "Ling", locale), UniChaine::kCodageUTF8);
    });
}

// The keys themselves are the French words, so no localisation context is needed.
MotsEchangeDicoPerso MotsEchangeDicoPersoFrancais()
{
    return Mots([](char const *texte) { return UniChaine(texte, UniChaine::kCodageUTF8); });
}

// ---- XML ----

UniChaine DonneDebutXMLDicoPerso(UniChaine const &nomDictionnaire, UniChaine const &ident, char const *encodage)
{
    // The label only goes into the declaration; nothing is converted here. Whoever writes the
    // bytes must use the encoding named. The text begins with the very prefix that DevineContenu
    // looks for.
    Texte t(u"<?xml version=\"1.0\" encoding=\"");
    for (char const *c = encodage; *c != '\0'; ++c)
        t += static_cast<char16_t>(static_cast<unsigned char>(*c));
    t += u"\"?>\n<dictionnaire_personnel nom=\"";
    AjouteEchappe(t, V(nomDictionnaire));
    if (!ident.EstVide()) {
        t += u"\" ident=\"";
        AjouteEchappe(t, V(ident));
    }
    t += u"\">\n";
    return UniChaine(t);
}

UniChaine DonneEntreeXMLDicoPerso(EntreeEchangeDicoPerso const &entree, UniChaine const &jetonDoublon)
{
    Texte t;
    AjouteEntreeXMLDicoPerso(t, entree, jetonDoublon);
    return UniChaine(t);
}

// Appends to t and clears nothing, so a whole export can build up in one string.
// DonneEntreeXMLDicoPerso is the same for a single entry.
void AjouteEntreeXMLDicoPerso(Texte &t, EntreeEchangeDicoPerso const &entree, UniChaine const &jetonDoublon)
{
    t += u"\t<entree langue=\"";
    t += V(CodeSelonMasqueLangues(entree.masqueLangues));
    t += u"\" forme=\"";
    AjouteEchappe(t, V(entree.forme));
    t += u"\" categ=\"";
    AjouteEchappe(t, V(entree.categ));
    t += u"\">\n";

    // An entry with a record is written with its head and that record only: inflections,
    // definitions, translations and the duplicate mark are left out by the early return. On
    // reading, LisXMLDicoPerso skips the "binaire" element and keeps the head.
    if (!entree.binaire.EstVide()) {
        // The record alone, in lines of at most 60 characters.
        t += u"\t\t<binaire>\n";
        Vue const b = V(entree.binaire);
        // A record of 130 characters gives lines of 60, 60 and 10; substr shortens the last one by
        // itself.
        for (std::size_t i = 0; i < b.size(); i += 60) {
            t += u"\t\t\t";
            AjouteTexteEchappe(t, b.substr(i, 60));
            t += u'\n';
        }
        t += u"\t\t</binaire>\n\t</entree>\n";
        return;
    }

    // Gathered first, so that the group element is opened only when it will hold something. An
    // inflection that is not for export, is empty or whose type has no tag is left out. The
    // pointers stay valid because the entry is not changed here.
    std::vector<FlexionEchangeDicoPerso const *> formes;
    for (FlexionEchangeDicoPerso const &f : entree.flexions)
        if (f.exportee && !f.forme.EstVide() && !TagFlexion(f.type).EstVide())
            formes.push_back(&f);
    if (!formes.empty()) {
        t += u"\t\t<";
        t += V(kTagGroupeFlexions);
        t += u">\n";
        for (FlexionEchangeDicoPerso const *f : formes) {
            Vue const tag = V(TagFlexion(f->type));
            t += u"\t\t\t<";
            t += tag;
            t += u'>';
            AjouteTexteEchappe(t, V(f->forme));
            t += u"</";
            t += tag;
            t += u">\n";
        }
        t += u"\t\t</";
        t += V(kTagGroupeFlexions);
        t += u">\n";
    }
    if (!entree.attributs.empty()) {
        t += u"\t\t<attributs>\n\t\t\t";
        // Each attribute is an empty element whose name carries the whole information;
        // NomAttributSelonElement turns it back.
        for (UniChaine const &a : entree.attributs) {
            t += u'<';
            t += V(NomElementAttribut(a));
            t += u"/>";
        }
        t += u"\n\t\t</attributs>\n";
    }
    bool const sansLangue = DefinitionSansLangue(entree);
    for (DefinitionEchangeDicoPerso const &d : entree.definitions) {
        if (sansLangue) {
            t += u"\t\t<definition>";
        } else {
            t += u"\t\t<definition langue=\"";
            t += V(CodeLangueDefinition(d.langue));
            t += u"\">";
        }
        // The definition's own markup is escaped, so it travels as plain characters and not as
        // child elements. LisContenuBrut gives back the same text in both cases.
        AjouteTexteEchappe(t, V(d.texte));
        t += u"</definition>\n";
    }
    if (!entree.traductions.empty()) {
        t += u"\t\t<traductions>";
        // This field is already escaped markup and goes in as it is: escaping it again would turn
        // its elements into text that LisTraductionsXML could not read.
        t += V(DonneChampTraductions(entree.traductions));
        t += u"</traductions>\n";
    }
    // The mark is a comment, whose wording depends on the language. The reader therefore looks
    // only at the presence of a comment in the entry and ignores what it says.
    if (entree.doublon) {
        t += u"\t\t<!-- ";
        Texte jeton(V(jetonDoublon));
        RemplaceTout(jeton, u"--", u"- -"); // "--" may not stand inside a comment
        t += jeton;
        t += u" -->\n";
    }
    t += u"\t</entree>\n";
}

UniChaine DonneFinXMLDicoPerso()
{
    return UniChaine(u"</dictionnaire_personnel>\n");
}

UniChaine DonneXMLDicoPerso(UniChaine const &nomDictionnaire, std::vector<EntreeEchangeDicoPerso> const &entrees,
                            UniChaine const &jetonDoublon)
{
    // The single argument leaves the identifier and the encoding to the defaults of the
    // declaration.
    UniChaine texte = DonneDebutXMLDicoPerso(nomDictionnaire);
    for (EntreeEchangeDicoPerso const &e : entrees)
        texte += DonneEntreeXMLDicoPerso(e, jetonDoublon);
    texte += DonneFinXMLDicoPerso();
    return texte;
}

bool LisXMLDicoPerso(UniChaine const &texte, UniChaine &nomDictionnaire, std::vector<EntreeEchangeDicoPerso> &entrees)
{
    // New entries are added to those already in the list. On false, the name and the entries read
    // before the error may already be there, so a caller that wants all or nothing must discard
    // them itself.
    QXmlStreamReader lecteur(static_cast<QString>(texte));
    if (!lecteur.readNextStartElement() || lecteur.name() != Q(V(kElementDictionnaire)))
        return false;
    nomDictionnaire = UniChaine(lecteur.attributes().value(Q(V(kAttributNom))).toString());
    uint32_t masqueDocument = 0;
    if (lecteur.attributes().hasAttribute(Q(V(kAttributLangueDocument))))
        masqueDocument = MasqueLanguesSelonCode(T(lecteur.attributes().value(Q(V(kAttributLangueDocument)))));

    while (lecteur.readNextStartElement()) {
        if (lecteur.name() != Q(V(kElementEntree))) {
            // An unknown element is passed over whole, down to its end tag, so its own children
            // are not mistaken for entries.
            lecteur.skipCurrentElement();
            continue;
        }
        EntreeEchangeDicoPerso entree;
        QXmlStreamAttributes const a = lecteur.attributes();
        entree.forme = UniChaine(a.value(Q(V(kAttributForme))).toString());
        entree.categ = UniChaine(a.value(Q(V(kAttributCateg))).toString());
        // The entry's own attribute wins, then the language of the document, then 2. This must be
        // settled before the children are read, as langueDefaut depends on it.
        if (a.hasAttribute(Q(V(kAttributLangue))))
            entree.masqueLangues = MasqueLanguesSelonCode(T(a.value(Q(V(kAttributLangue)))));
        else
            entree.masqueLangues = masqueDocument != 0 ? masqueDocument : 2;
        eLangue const langueDefaut = LangueParDefaut(entree.masqueLangues);

        // The depth counts the entry and the inflection group only. Every other branch must
        // consume its element down to the end tag, as the calls below do. One that did not would
        // let that end tag lower the depth and end the entry too soon.
        int profondeur = 1;
        while (profondeur > 0 && !lecteur.atEnd()) {
            QXmlStreamReader::TokenType const jeton = lecteur.readNext();
            if (jeton == QXmlStreamReader::Comment) {
                // Only a comment met by this loop counts. One inside a definition is consumed by
                // LisContenuBrut and marks nothing.
                entree.doublon = true;
            } else if (jeton == QXmlStreamReader::EndElement) {
                --profondeur;
            } else if (jeton == QXmlStreamReader::StartElement) {
                Texte const nom = T(lecteur.name());
                if (nom == V(kTagGroupeFlexions)) {
                    // The group is entered rather than read by a loop of its own, so an inflection
                    // element is accepted both inside the group and directly under the entry.
                    ++profondeur;
                } else if (int const type = TypeFlexionSelonTag(nom); type != 0) {
                    // An inflection that contains child elements makes readElementText raise a
                    // reader error, which the test after the loop turns into a failed read.
                    QString const forme = lecteur.readElementText();
                    AjouteFlexion(entree, type, T(QStringView(forme)));
                } else if (nom == V(kElementAttributs)) {
                    while (lecteur.readNextStartElement()) {
                        entree.attributs.push_back(NomAttributSelonElement(UniChaine(lecteur.name().toString())));
                        // Moves past the end tag of the empty element; otherwise the inner loop
                        // would take it for the end of the list after one attribute.
                        lecteur.skipCurrentElement();
                    }
                } else if (nom == V(kElementDefinition)) {
                    DefinitionEchangeDicoPerso d;
                    d.langue = lecteur.attributes().hasAttribute(Q(V(kAttributLangue)))
                                   ? LangueDefinitionSelonCode(T(lecteur.attributes().value(Q(V(kAttributLangue)))))
                                   : langueDefaut;
                    Texte contenu;
                    // This leaves the depth loop at once: the reader has reached its end, and
                    // hasError below decides what becomes of the document.
                    if (!LisContenuBrut(lecteur, contenu))
                        break;
                    // True, because a definition in XML may hold the two typed characters "\n" for
                    // a line break. The tab format has already undone its escapes by this point
                    // and passes false.
                    d.texte = NormaliseDefinitionImportee(UniChaine(contenu), true);
                    entree.definitions.push_back(std::move(d));
                } else if (nom == V(kElementTraductions)) {
                    LisTraductionsXML(lecteur, entree.traductions);
                } else {
                    lecteur.skipCurrentElement(); // "binaire" and the unknown
                }
            }
        }
        // Tested before the entry is added, so that a half-read entry never reaches the list.
        if (lecteur.hasError())
            return false;
        entrees.push_back(std::move(entree));
    }
    // readNextStartElement returns false both at the end of the root element and on an error; only
    // hasError tells them apart.
    if (lecteur.hasError())
        return false;
    // Nothing may follow but the end of the document.
    while (!lecteur.atEnd())
        lecteur.readNext();
    return !lecteur.hasError();
}

// ---- Tab-separated text ----

UniChaine EchappeDefinitionTabulee(UniChaine const &definition)
{
    // Produces a text without tabs, line feeds or unescaped bars, so that it fits one field and
    // cannot be cut by DonneChampDefinitions' tags. Desechappe undoes it.
    Texte t;
    for (char16_t const c : V(definition)) {
        switch (c) {
        case u'\\': t += u"\\\\"; break;
        case u'\n': t += u"\\n"; break;
        case u'\t': t += u"\\t"; break;
        case u'|': t += u"\\|"; break;
        case u'/':
            // Only a "/" that follows another is escaped: "a // b" becomes "a /\/ b" and "///"
            // becomes "/\/\/". The " // " that opens the duplicate comment thus cannot come from a
            // definition.
            t += !t.empty() && t.back() == u'/' ? Vue(u"\\/") : Vue(u"/");
            break;
        default: t += c;
        }
    }
    return UniChaine(t);
}

namespace {

// One left-to-right pass: the escapes are undone, and with coupe each unescaped
// "|" ends a piece.
std::vector<Texte> Desechappe(Vue champ, bool coupe)
{
    // Starts with one piece, so front() and back() are valid even for an empty field. With coupe,
    // "a\|b|c" gives "a|b" and "c"; without it, the single piece "a|b|c".
    std::vector<Texte> morceaux(1);
    // Runs without a backslash (or, with coupe, a "|") are copied whole.
    char16_t const *const arrets = coupe ? u"\\|" : u"\\";
    for (std::size_t i = 0; i < champ.size(); ++i) {
        // min turns npos into the end of the field, so the last run is copied like the others.
        std::size_t const arret = std::min(champ.find_first_of(arrets, i), champ.size());
        morceaux.back().append(champ.substr(i, arret - i));
        i = arret;
        if (i == champ.size())
            break;
        char16_t const c = champ[i];
        if (c == u'\\' && i + 1 < champ.size()) {
            char16_t const suivant = champ[i + 1];
            switch (suivant) {
            // The ++i skips the escaped unit and the loop's own ++i the backslash. An unknown
            // escape such as "\x", or a backslash at the very end, falls through and is kept as
            // written.
            case u'\\': morceaux.back() += u'\\'; ++i; continue;
            case u'n': morceaux.back() += u'\n'; ++i; continue;
            case u't': morceaux.back() += u'\t'; ++i; continue;
            case u'|': morceaux.back() += u'|'; ++i; continue;
            case u'/': morceaux.back() += u'/'; ++i; continue;
            default: break;
            }
        }
        if (c == u'|' && coupe) {
            morceaux.emplace_back();
            continue;
        }
        morceaux.back() += c;
    }
    return morceaux;
}

// The first "|" of v from debut, or npos: eight units at a time where the
// machine can.
std::size_t TrouveBarre(Vue v, std::size_t debut)
{
    // debut may equal v.size(): both loops are then skipped and the result is npos.
    std::size_t i = debut;
#if defined(__SSE2__)
    __m128i const barre = _mm_set1_epi16(static_cast<short>(u'|'));
    // A block is loaded only when eight whole units remain, so nothing beyond the view is read.
    // The plain loop takes the rest, and does all the work without SSE2.
    for (; i + 8 <= v.size(); i += 8) {
        __m128i const x = _mm_loadu_si128(reinterpret_cast<__m128i const *>(v.data() + i));
        unsigned int const masque = static_cast<unsigned int>(_mm_movemask_epi8(_mm_cmpeq_epi16(x, barre)));
        if (masque != 0)
            return i + static_cast<std::size_t>(__builtin_ctz(masque)) / 2;
    }
#endif
    for (; i < v.size(); ++i)
        if (v[i] == u'|')
            return i;
    return Vue::npos;
}

} // namespace

UniChaine DesechappeDefinitionTabulee(UniChaine const &champ)
{
    // Without coupe there is exactly one piece, so front() is the whole text.
    return UniChaine(Desechappe(V(champ), false).front());
}

UniChaine DonneChampDefinitions(std::vector<DefinitionEchangeDicoPerso> const &definitions)
{
    // A single definition is written without its code. AjouteLigneTabulee therefore tags it itself
    // when its language is not the entry's own. No definition gives an empty field.
    if (definitions.size() == 1)
        return EchappeDefinitionTabulee(definitions.front().texte);
    Texte t;
    // Several definitions give, for instance, "|FR|chat|EN|cat". The leading bar is what tells the
    // reader that the field is tagged.
    for (DefinitionEchangeDicoPerso const &d : definitions) {
        t += u'|';
        t += V(CodeLangueDefinition(d.langue));
        t += u'|';
        t += V(EchappeDefinitionTabulee(d.texte));
    }
    return UniChaine(t);
}

namespace {

// Where the first language tag ("|FR|" or "|EN|", neither bar escaped by a
// "\\") begins, or npos.
std::size_t DebutPremiereEtiquette(Vue v)
{
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == u'\\') {
            // Skips the unit after the backslash as well, so an escaped bar is never taken for the
            // start of a tag.
            ++i;
            continue;
        }
        // The code is two units long, so the closing bar stands at i + 3. Being preceded by a code
        // letter, it cannot be an escaped one.
        if (v[i] == u'|' && i + 3 < v.size() && v[i + 3] == u'|' &&
            LangueDefinitionSelonCode(v.substr(i + 1, 2)) != eLangue::Autre)
            return i;
    }
    return Vue::npos;
}

} // namespace

void PourChaqueDefinitionTabulee(Vue v, eLangue langueParDefaut, AppelDefinitionTabulee f)
{
    // An empty field has no definition and f is not called. The texts given to f point into v or
    // into pieces that live only during this call, so f must copy what it keeps, as
    // LisChampDefinitions does.
    if (v.empty())
        return;
    // Text before the first language tag belongs to no definition: kept, it
    // made the whole field one definition and lost the tagged ones.
    if (v.front() != u'|') {
        // "abc|FR|chat" is cut to "|FR|chat". Without a recognised tag the field stays whole and
        // ends up as one definition in the default language.
        std::size_t const etiquette = DebutPremiereEtiquette(v);
        if (etiquette != Vue::npos)
            v = v.substr(etiquette);
    }
    // One look at the field tells which of the cases below it is (eight units
    // at a time where the machine can, the rest one by one).
    bool barre = false;
    bool oblique = false;
    bool zero = false;
    // Shared by the two loops: the plain one goes on where the blocks stopped, and only adds to
    // the flags already found.
    std::size_t k = 0;
#if defined(__SSE2__)
    {
        __m128i const uniteBarre = _mm_set1_epi16(static_cast<short>(u'|'));
        __m128i const uniteOblique = _mm_set1_epi16(static_cast<short>(u'\\'));
        __m128i const uniteZero = _mm_setzero_si128();
        __m128i barres = uniteZero;
        __m128i obliques = uniteZero;
        __m128i zeros = uniteZero;
        // The comparisons are gathered with "or" over all blocks and read once after the loop,
        // since only the presence of each unit matters here, not its place.
        for (; k + 8 <= v.size(); k += 8) {
            __m128i const x = _mm_loadu_si128(reinterpret_cast<__m128i const *>(v.data() + k));
            barres = _mm_or_si128(barres, _mm_cmpeq_epi16(x, uniteBarre));
            obliques = _mm_or_si128(obliques, _mm_cmpeq_epi16(x, uniteOblique));
            zeros = _mm_or_si128(zeros, _mm_cmpeq_epi16(x, uniteZero));
        }
        barre = _mm_movemask_epi8(barres) != 0;
        oblique = _mm_movemask_epi8(obliques) != 0;
        zero = _mm_movemask_epi8(zeros) != 0;
    }
#endif
    for (; k < v.size(); ++k) {
        barre = barre || v[k] == u'|';
        oblique = oblique || v[k] == u'\\';
        zero = zero || v[k] == u'\0';
    }
    // Most fields are one definition with nothing escaped: the field itself.
    if (!barre && !oblique) {
        f(langueParDefaut, v);
        return;
    }
    // Without a backslash nothing is unescaped: the pieces are the field's own
    // runs between its "|" (the tagged definitions of an export), read in
    // place rather than copied into pieces first. A text stops at a zero unit,
    // as the copied pieces did.
    if (!oblique) {
        auto texte = [zero](Vue t) { return zero ? t.substr(0, t.find(u'\0')) : t; };
        // A bar that is not at the front, when no language tag was found above, is ordinary text:
        // "a|b" is one definition.
        if (v.front() != u'|') {
            f(langueParDefaut, texte(v));
            return;
        }
        // Starts after the leading bar. For "|FR|chat|EN|cat": the code ends at 3 and the text at
        // 8, then the search resumes at 9, the code ends at 11 and the text at 15, the size of the
        // field, which ends the loop.
        std::size_t debut = 1;
        for (;;) {
            std::size_t const finCode = TrouveBarre(v, debut);
            // A last code without a bar after it has no text and gives no definition.
            if (finCode == Vue::npos)
                break;
            std::size_t const finTexte = std::min(TrouveBarre(v, finCode + 1), v.size());
            f(LangueDefinitionSelonCode(v.substr(debut, finCode - debut)),
              texte(v.substr(finCode + 1, finTexte - finCode - 1)));
            if (finTexte == v.size())
                break;
            debut = finTexte + 1;
        }
        return;
    }
    // With a backslash present, the bars must be judged together with the escapes, so the field is
    // cut into copied pieces. A field that opens with an unescaped bar gives an empty first piece.
    std::vector<Texte> const morceaux = Desechappe(v, true);
    if (morceaux.size() == 1 || !morceaux.front().empty()) {
        // One definition: an unescaped "|" inside it (an older file) is kept.
        f(langueParDefaut, Desechappe(v, false).front());
        return;
    }
    // Piece 0 is the empty one before the first bar; then come pairs of code and text. "|FR|a\|b"
    // gives "", "FR" and "a|b". A code left without its text is dropped.
    for (std::size_t i = 1; i + 1 < morceaux.size(); i += 2)
        f(LangueDefinitionSelonCode(morceaux[i]), morceaux[i + 1]);
}

std::vector<DefinitionEchangeDicoPerso> LisChampDefinitions(UniChaine const &champ, eLangue langueParDefaut)
{
    std::vector<DefinitionEchangeDicoPerso> definitions;
    PourChaqueDefinitionTabulee(V(champ), langueParDefaut,
                                [&definitions](eLangue langue, Vue texte) {
                                    // The copy is needed: texte may not outlive the call.
                                    definitions.push_back({langue, UniChaine(texte)});
                                });
    return definitions;
}

UniChaine DonneChampTraductions(std::vector<TraductionEchangeDicoPerso> const &traductions)
{
    // Builds markup that also fits a tab-separated field: AjouteEchappe writes tabs, line feeds
    // and carriage returns as references. The markup around the values holds no "//", so the
    // replacement at the end touches only attribute values, where a reference is allowed.
    Texte t;
    for (TraductionEchangeDicoPerso const &tr : traductions) {
        t += u"<mot dico=\"";
        AjouteEchappe(t, V(tr.dico));
        t += u"\" graphie=\"";
        AjouteEchappe(t, V(tr.graphie));
        t += u"\" categ=\"";
        AjouteEchappe(t, V(tr.categ));
        t += u"\" fragment=\"";
        AjouteEchappe(t, V(tr.fragment));
        t += u"\"/>";
    }
    // A "//" would start a comment in a tab-separated line: its second "/"
    // becomes a character reference, which the XML reader gives back.
    RemplaceTout(t, u"//", u"/&#47;");
    while (t.find(u"//") != Texte::npos)
        RemplaceTout(t, u"//", u"/&#47;");
    return UniChaine(t);
}

bool LisChampTraductions(UniChaine const &champ, std::vector<TraductionEchangeDicoPerso> &traductions)
{
    // No translation is a valid field, not an error.
    if (champ.EstVide())
        return true;
    // The field is a run of elements without a root, which XML does not allow, so one is put
    // around it. It also gives LisTraductionsXML the parent it must start from.
    QXmlStreamReader lecteur(QStringLiteral("<traductions>") + static_cast<QString>(champ) +
                             QStringLiteral("</traductions>"));
    if (!lecteur.readNextStartElement())
        return false;
    LisTraductionsXML(lecteur, traductions);
    // The list may end before the text does. Reading on to the end brings out a mistake further
    // along, which makes the result false even though the words already read stay in traductions.
    while (!lecteur.atEnd())
        lecteur.readNext();
    return !lecteur.hasError();
}

UniChaine DonneEnteteTabule(MotsEchangeDicoPerso const &mots, int codeEncodage, UniChaine const &nomDictionnaire)
{
    // The three header lines all begin with "//", titles included, so a reader passes over them as
    // comments. LisTexteTabule finds the name again when its word begins with "Nom" or "Name".
    Texte t(u"// ");
    t += V(mots.encodage);
    t += u": ";
    t += V(EtiquettePourEncodage(codeEncodage));
    t += u"\n// ";
    t += V(mots.nom);
    t += u": ";
    t += ChampSimple(V(nomDictionnaire));
    t += u"\n// ";
    for (int i = 0; i < 9; ++i) {
        if (i > 0)
            t += u'\t';
        t += V(mots.titres[i]);
    }
    t += u'\n';
    return UniChaine(t);
}

UniChaine DonneLigneTabulee(EntreeEchangeDicoPerso const &entree, UniChaine const &jetonDoublon)
{
    Texte t;
    AjouteLigneTabulee(t, entree, jetonDoublon);
    return UniChaine(t);
}

void AjouteLigneTabulee(Texte &t, EntreeEchangeDicoPerso const &entree, UniChaine const &jetonDoublon)
{
    // The fields are, in order: form, category, four inflections, language with attributes,
    // definitions, translations. LisLigneTabulee reads them by position, so an empty one still
    // writes its tab.
    t += ChampSimple(V(entree.forme));
    t += u'\t';
    t += ChampSimple(V(entree.categ));
    // One fixed place for each type from 1 to 4, whatever the order of the inflections. An absent
    // type leaves an empty column, and the last of two with the same type is kept.
    Texte formes[4];
    for (FlexionEchangeDicoPerso const &f : entree.flexions)
        if (f.exportee && f.type >= 1 && f.type <= 4)
            formes[f.type - 1] = ChampSimple(V(f.forme));
    for (Texte const &f : formes) {
        t += u'\t';
        t += f;
    }
    t += u'\t';
    t += V(CodeSelonMasqueLangues(entree.masqueLangues));
    for (UniChaine const &a : entree.attributs) {
        t += u'+';
        t += ChampSimple(V(a));
    }
    t += u'\t';
    if (entree.definitions.size() == 1 && !DefinitionSansLangue(entree)) {
        // One definition in another language than the entry's own: tagged, so
        // that it is not read back under the entry's language.
        t += u'|';
        t += V(CodeLangueDefinition(entree.definitions.front().langue));
        t += u'|';
        t += V(EchappeDefinitionTabulee(entree.definitions.front().texte));
    } else {
        // Reached for no definition, for several, and for one in the entry's default language; the
        // last is written without a tag.
        t += V(DonneChampDefinitions(entree.definitions));
    }
    t += u'\t';
    t += V(DonneChampTraductions(entree.traductions));
    if (!entree.binaire.EstVide()) {
        // A tenth column: the record of an entry of a language not handled here.
        t += u'\t';
        t += ChampSimple(V(entree.binaire));
    }
    // Must stay the last thing on the line: the reader looks for the mark in the last field only.
    if (entree.doublon) {
        t += V(kDebutCommentaireDoublon);
        t += ChampSimple(V(jetonDoublon));
    }
    t += u'\n';
}

// False for an empty line, a comment, a line with fewer than two fields or with no form, and then
// entree is untouched. False also for translations that cannot be read, but then entree has
// already been filled.
bool LisLigneTabulee(UniChaine const &ligneLue, EntreeEchangeDicoPerso &entree)
{
    Vue ligne = V(ligneLue);
    if (!ligne.empty() && ligne.back() == u'\r')
        ligne.remove_suffix(1);
    if (ligne.empty() || ligne.substr(0, 2) == V(kDebutCommentaire))
        return false;
    std::vector<Texte> champs = DecoupeChampsEchange(ligne, u'\t');
    if (champs.size() < 2 || champs[0].empty())
        return false;
    entree = EntreeEchangeDicoPerso();
    // The duplicate comment follows the last field.
    Texte &dernier = champs.back();
    // The last mark is searched. A quote or ">" after it shows that the " // " belongs to the
    // markup of a translation, in which case the field is left alone.
    std::size_t const commentaire = dernier.rfind(V(kDebutCommentaireDoublon));
    if (commentaire != Texte::npos && dernier.find_first_of(u"\">", commentaire) == Texte::npos) {
        entree.doublon = true;
        dernier.erase(commentaire);
    }
    // Fields missing at the end of a short line become empty, so the indexes up to 8 below are
    // valid. The resize may move the fields and leave dernier dangling, hence the comment is cut
    // off before it.
    champs.resize(std::max<std::size_t>(champs.size(), 9));
    entree.forme = UniChaine(champs[0]);
    entree.categ = UniChaine(champs[1]);
    // Types 1 to 4 are in fields 2 to 5. An empty field gives no inflection.
    for (int type = 1; type <= 4; ++type)
        if (!champs[1 + type].empty())
            entree.flexions.push_back({type, UniChaine(champs[1 + type]), true});
    // "FR+X+Y" gives the mask 2 and the attributes X and Y: the first piece is always the
    // language, even when it is empty.
    std::vector<Texte> const attributs = DecoupeChampsEchange(champs[6], u'+');
    entree.masqueLangues = MasqueLanguesSelonCode(attributs.front());
    if (entree.masqueLangues == 0)
        entree.masqueLangues = 2;
    for (std::size_t i = 1; i < attributs.size(); ++i)
        if (!attributs[i].empty())
            entree.attributs.emplace_back(attributs[i]);
    // The mask must be known by now, as it gives the language of a definition without a tag.
    entree.definitions = LisChampDefinitions(UniChaine(champs[7]), LangueParDefaut(entree.masqueLangues));
    for (DefinitionEchangeDicoPerso &d : entree.definitions)
        d.texte = NormaliseDefinitionImportee(d.texte, false);
    return LisChampTraductions(UniChaine(champs[8]), entree.traductions);
}

UniChaine DonneTexteTabule(MotsEchangeDicoPerso const &mots, int codeEncodage, UniChaine const &nomDictionnaire,
                           std::vector<EntreeEchangeDicoPerso> const &entrees)
{
    UniChaine texte = DonneEnteteTabule(mots, codeEncodage, nomDictionnaire);
    for (EntreeEchangeDicoPerso const &e : entrees)
        texte += DonneLigneTabulee(e, mots.doublon);
    return texte;
}

void LisTexteTabule(UniChaine const &texte, UniChaine &nomDictionnaire, std::vector<EntreeEchangeDicoPerso> &entrees,
                    std::vector<UniChaine> &lignesErr)
{
    // Only the first line that is neither blank nor a comment can hold the titles, and only when
    // entrees is empty at that point.
    bool titresVus = false;
    for (Texte &ligne : DecoupeChampsEchange(V(texte), u'\n')) {
        if (!ligne.empty() && ligne.back() == u'\r')
            ligne.pop_back();
        if (ligne.empty())
            continue;
        if (Vue(ligne).substr(0, 2) == V(kDebutCommentaire)) {
            // For "// Nom: X", reste is "Nom: X", apres is ": X" and the name is "X". A line such
            // as "// Nombre: 3" also begins with "Nom", but "bre" and not a colon follows, so it
            // is ignored. A later name line replaces an earlier one.
            Texte const reste = Trim(Vue(ligne).substr(2));
            for (nbk::ChaineN const *cle : {&kCleNomFrancais, &kCleNomAnglais}) {
                Vue const r(reste);
                if (r.substr(0, cle->Longueur()) != V(*cle))
                    continue;
                Texte const apres = Trim(r.substr(cle->Longueur()));
                if (!apres.empty() && apres.front() == u':')
                    nomDictionnaire = UniChaine(Trim(Vue(apres).substr(1)));
            }
            continue;
        }
        if (!titresVus && entrees.empty()) {
            titresVus = true;
            // A line without a tab gives npos, and substr then takes the whole line.
            Vue const premier = Vue(ligne).substr(0, ligne.find(u'\t'));
            if (premier == u"MOT" || premier == u"WORD")
                continue;
        }
        EntreeEchangeDicoPerso entree;
        // Blank lines and comments were passed over above, so what fails here is a real line that
        // could not be read. It is kept for the caller, without its carriage return, and the
        // import goes on.
        if (LisLigneTabulee(UniChaine(ligne), entree))
            entrees.push_back(std::move(entree));
        else
            lignesErr.emplace_back(ligne);
    }
}

// ---- Import normalisation and senses ----

UniChaine NormaliseDefinitionImportee(UniChaine const &definition, bool sequences)
{
    // Gives one separator of senses and no empty line, whichever the source. The typed "\r\n"
    // becomes two line feeds, and the loop below makes them one.
    Texte t(V(definition));
    RemplaceTout(t, V(kSepSens2), V(kSepSens1));
    if (sequences) {
        RemplaceTout(t, u"\\r", u"\n");
        RemplaceTout(t, u"\\n", u"\n");
    }
    // One pass halves a run rather than removing it: three line feeds become two, then one. Hence
    // the repetition.
    while (t.find(u"\n\n") != Texte::npos)
        RemplaceTout(t, u"\n\n", u"\n");
    return UniChaine(t);
}

std::vector<UniChaine> DecoupeSensDefinition(UniChaine const &definition)
{
    // Accepts both separators, so it also works on a definition that was not normalised. "a ◊ ◊ b"
    // gives "a" and "b": a sense that is empty once trimmed is dropped.
    std::vector<UniChaine> sens;
    Texte morceau;
    auto termine = [&] {
        Texte const net = Trim(morceau);
        if (!net.empty())
            sens.emplace_back(net);
        morceau.clear();
    };
    for (char16_t const c : V(definition)) {
        if (c == u'\u25CA' || c == u'\u00A4')
            termine();
        else
            morceau += c;
    }
    // The last sense has no separator after it and is closed here.
    termine();
    return sens;
}

// ---- Content and encodings ----

eContenuDicoPerso DevineContenu(UniChaine const &texte)
{
    // The prefix must be the very first characters: with a byte order mark or a blank before it,
    // the text counts as tab-separated. So does a text shorter than the prefix.
    return V(texte).substr(0, kDebutXML.Longueur()) == V(kDebutXML) ? eContenuDicoPerso::XML
                                                                     : eContenuDicoPerso::Tabule;
}

int32_t EncodagePourEtiquette(std::u16string_view etiquette)
{
    // Exact comparison, first match: "utf_8" gives 3 and never 100.
    for (EtiquetteEncodage const &e : kEtiquettesEncodage)
        if (V(e.etiquette) == etiquette)
            return e.code;
    return kEncodageInconnu;
}

// An unknown code gives the null string, which DonneEnteteTabule then writes as an empty label.
nbk::ChaineN const &EtiquettePourEncodage(int32_t code)
{
    for (EtiquetteEncodage const &e : kEtiquettesEncodage)
        if (e.code == code)
            return e.etiquette;
    return nbk::kChaineNNulle;
}

// ---- Definition markup ----

std::vector<std::pair<UniChaine, UniChaine>> const &TableEntitesDicoPerso()
{
    // Built at the first call and kept for the life of the program. The language guarantees a
    // single construction even when several threads arrive together, and the table is only read
    // afterwards.
    static std::vector<std::pair<UniChaine, UniChaine>> const table = [] {
        struct Paire {
            char const *entite;
            char const *caractere;
        };
        // "&amp;" comes first because TexteNettoye applies the pairs in order: "&amp;eacute;"
        // first becomes "&eacute;", and a later pair then gives "é". At the end of the table it
        // would leave "&eacute;" undone.
        static Paire const kPremieres[] = {
            {"&amp;", "&"},     {"&frasl;", "/"},     {"&dagger;", "†"},   {"&Dagger;", "‡"},
            {"&permil;", "‰"},  {"&trade;", "™"},     {"&cent;", "¢"},     {"&pound;", "£"},
            {"&sect;", "§"},    {"&copy;", "©"},      {"&not;", "¬"},      {"&reg;", "®"},
            {"&deg;", "°"},     {"&micro;", "µ"},     {"&para;", "¶"},     {"&frac14;", "¼"},
            {"&frac12;", "½"},  {"&frac34;", "¾"},
        };
        // The Latin-1 letters from U+00C0 to U+00DC and U+00E0 to U+00FC, without
        // eth and the multiplication and division signs.
        static char const *const kLettres[] = {"Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",
                                               "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute",
                                               "Icirc",  "Iuml",   nullptr,  "Ntilde", "Ograve", "Oacute", "Ocirc",
                                               "Otilde", "Ouml",   nullptr,  "Oslash", "Ugrave", "Uacute", "Ucirc",
                                               "Uuml"};
        std::vector<std::pair<UniChaine, UniChaine>> t;
        for (Paire const &p : kPremieres)
            t.emplace_back(UniChaine(p.entite, UniChaine::kCodageUTF8), UniChaine(p.caractere, UniChaine::kCodageUTF8));
        // Two rounds over the same names, capitals then small letters, which Latin-1 places 0x20
        // higher. "Eacute" is at index 9: 0xC0 + 9 is U+00C9, and 0x20 more is U+00E9.
        for (int minuscule = 0; minuscule < 2; ++minuscule) {
            for (int i = 0; i < 29; ++i) {
                // The null names only hold a place, so that the index stays equal to the distance
                // from U+00C0.
                if (kLettres[i] == nullptr)
                    continue;
                std::string nom = std::string("&") + kLettres[i] + ";";
                // The whole name goes to lower case, not just its first letter: "&AElig;" gives
                // "&aelig;".
                if (minuscule != 0)
                    for (char &c : nom)
                        if (c >= 'A' && c <= 'Z')
                            c = static_cast<char>(c - 'A' + 'a');
                char16_t const caractere = static_cast<char16_t>(0xC0 + i + (minuscule != 0 ? 0x20 : 0));
                t.emplace_back(UniChaine(nom, UniChaine::kCodageUTF8), UniChaine(std::u16string(1, caractere)));
            }
        }
        return t;
    }();
    return table;
}

namespace {

// A text uses only brut. A tag also has its name and attributes, and its brut is the source
// exactly from "<" to ">". The default type is the text, which Analyse relies on when it adds an
// empty token to fill.
struct JetonBalisage {
    enum Type { kTexte, kOuverture, kFermeture, kVide } type = kTexte;
    Texte nom;
    std::vector<std::pair<Texte, Texte>> attributs;
    Texte brut;
};

// Digits, "-", "." and ":" are accepted anywhere; LisBalise itself requires a letter at the start.
bool CarNom(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c == u'-' || c == u'.' || c == u':';
}

bool Blanc(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// A tag starting at t[i] == '<'; false when the text there is not a tag.
bool LisBalise(Vue t, std::size_t &i, JetonBalisage &jeton)
{
    // Works on its own position p and moves i only on success, so after a refusal the caller can
    // treat the "<" as text. The token may then be partly filled and must not be used.
    std::size_t p = i + 1;
    bool const fermeture = p < t.size() && t[p] == u'/';
    if (fermeture)
        ++p;
    std::size_t const debutNom = p;
    while (p < t.size() && CarNom(t[p]))
        ++p;
    // Keeps "<3" and "a < b" as text: a letter must follow the "<" or "</" directly.
    if (p == debutNom || !((t[debutNom] >= u'a' && t[debutNom] <= u'z') || (t[debutNom] >= u'A' && t[debutNom] <= u'Z')))
        return false;
    jeton = JetonBalisage();
    jeton.nom = Texte(t.substr(debutNom, p - debutNom));
    jeton.type = fermeture ? JetonBalisage::kFermeture : JetonBalisage::kOuverture;
    while (true) {
        while (p < t.size() && Blanc(t[p]))
            ++p;
        if (p >= t.size())
            return false;
        if (t[p] == u'>') {
            ++p;
            break;
        }
        if (!fermeture && t[p] == u'/' && p + 1 < t.size() && t[p + 1] == u'>') {
            jeton.type = JetonBalisage::kVide;
            p += 2;
            break;
        }
        // A closing tag may have blanks before its ">" but no attributes.
        if (fermeture)
            return false;
        std::size_t const debutAttribut = p;
        while (p < t.size() && CarNom(t[p]))
            ++p;
        // Something that is neither a name, "/>" nor ">" makes the whole thing text. This also
        // guarantees that each turn of the loop moves forward.
        if (p == debutAttribut)
            return false;
        Texte nom(t.substr(debutAttribut, p - debutAttribut));
        while (p < t.size() && Blanc(t[p]))
            ++p;
        Texte valeur;
        // An attribute without "=" is accepted with an empty value.
        if (p < t.size() && t[p] == u'=') {
            ++p;
            while (p < t.size() && Blanc(t[p]))
                ++p;
            if (p >= t.size())
                return false;
            // A quoted value may contain ">". An unquoted one ends at a blank or at ">", so in "<a
            // href=x/>" the slash belongs to the value and the tag counts as an opening one.
            if (t[p] == u'"' || t[p] == u'\'') {
                char16_t const guillemet = t[p];
                std::size_t const fin = t.find(guillemet, p + 1);
                if (fin == Vue::npos)
                    return false;
                valeur = Texte(t.substr(p + 1, fin - p - 1));
                p = fin + 1;
            } else {
                std::size_t const debut = p;
                while (p < t.size() && !Blanc(t[p]) && t[p] != u'>')
                    ++p;
                valeur = Texte(t.substr(debut, p - debut));
            }
        }
        jeton.attributs.emplace_back(std::move(nom), std::move(valeur));
    }
    jeton.brut = Texte(t.substr(i, p - i));
    i = p;
    return true;
}

// Text, tags and comments (dropped). A "<" that opens no tag is text.
std::vector<JetonBalisage> Analyse(Vue t)
{
    std::vector<JetonBalisage> jetons;
    // Neighbouring text goes into a single token, even across a dropped comment. Equilibre needs
    // this to judge whether a whole text is made of spaces.
    auto texte = [&jetons]() -> Texte & {
        if (jetons.empty() || jetons.back().type != JetonBalisage::kTexte)
            jetons.emplace_back();
        return jetons.back().brut;
    };
    std::size_t i = 0;
    while (i < t.size()) {
        if (t[i] == u'<') {
            if (t.substr(i, 4) == u"<!--") {
                std::size_t const fin = t.find(u"-->", i + 4);
                // A comment that is never closed takes the rest of the text with it.
                i = fin == Vue::npos ? t.size() : fin + 3;
                continue;
            }
            JetonBalisage jeton;
            if (LisBalise(t, i, jeton)) {
                jetons.push_back(std::move(jeton));
                continue;
            }
        }
        texte() += t[i];
        ++i;
    }
    return jetons;
}

// The XML references of a text node: the five named ones and the numeric ones;
// any other stays as written (the entity table reads it next).
Texte DecodeReferencesXML(Vue t)
{
    // A single pass whose results are not read again: "&amp;lt;" gives the text "&lt;" and not
    // "<".
    Texte sortie;
    std::size_t i = 0;
    while (i < t.size()) {
        if (t[i] == u'&') {
            std::size_t const fin = t.find(u';', i);
            // A ";" further than ten units away does not belong to this "&", which then stays as
            // it is.
            if (fin != Vue::npos && fin - i <= 10) {
                Vue const nom = t.substr(i + 1, fin - i - 1);
                char32_t code = 0;
                bool connu = true;
                if (nom == u"amp") code = u'&';
                else if (nom == u"lt") code = u'<';
                else if (nom == u"gt") code = u'>';
                else if (nom == u"quot") code = u'"';
                else if (nom == u"apos") code = u'\'';
                else if (nom.size() > 1 && nom[0] == u'#') {
                    bool const hexa = nom[1] == u'x' || nom[1] == u'X';
                    Vue const chiffres = nom.substr(hexa ? 2 : 1);
                    connu = !chiffres.empty();
                    for (char16_t const c : chiffres) {
                        int valeur = -1;
                        if (c >= u'0' && c <= u'9') valeur = c - u'0';
                        else if (hexa && c >= u'a' && c <= u'f') valeur = c - u'a' + 10;
                        else if (hexa && c >= u'A' && c <= u'F') valeur = c - u'A' + 10;
                        // The bound is tested before each multiplication, so a long row of digits
                        // cannot overflow the 32-bit value.
                        if (valeur < 0 || code > 0x10FFFF) { connu = false; break; }
                        code = code * (hexa ? 16 : 10) + static_cast<char32_t>(valeur);
                    }
                    // Zero, the surrogates and values above U+10FFFF are no characters: such a
                    // reference stays as written.
                    connu = connu && code != 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
                } else {
                    connu = false;
                }
                if (connu) {
                    if (code >= 0x10000) {
                        // U+1F600 minus 0x10000 is 0xF600: the upper bits give 0xD83D and the
                        // lower ten 0xDE00.
                        sortie += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
                        sortie += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
                    } else {
                        sortie += static_cast<char16_t>(code);
                    }
                    i = fin + 1;
                    continue;
                }
            }
        }
        sortie += t[i];
        ++i;
    }
    return sortie;
}

Texte TexteNettoye(Vue brut)
{
    // Everything is decoded first and escaped again at the end, so a character written raw, as a
    // reference or as an entity gives the same output. The escaping also keeps Equilibre, which
    // parses this output again, from seeing a "<" of the text as a tag.
    Texte t = DecodeReferencesXML(brut);
    // Without an "&" left no entity can match, and the walk through the table is spared.
    if (t.find(u'&') != Texte::npos)
        for (auto const &[entite, caractere] : TableEntitesDicoPerso())
            RemplaceTout(t, V(entite), V(caractere));
    Texte sortie;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // What XML cannot hold (control characters, lone surrogates, U+FFFE and
        // U+FFFF, raw or from a reference such as "&#1;") would make the article
        // unreadable: it is shown as the replacement character.
        char16_t const c = EstInterditXML(t, i) ? u'\uFFFD' : t[i];
        if (c == u'<')
            sortie += u"&#60;";
        else if (c == u'>')
            sortie += u"&#62;";
        else if (c == u'&')
            sortie += u"&amp;";
        else
            sortie += c;
    }
    return sortie;
}

// The names are compared exactly, so "<B>" is not kept as a tag but shown as text. "espace" is on
// the list, which lets a definition already cleaned keep the elements Equilibre put in.
bool EstBaliseGardee(Vue nom)
{
    for (Vue const n : {Vue(u"i"), Vue(u"b"), Vue(u"a"), Vue(u"s"), Vue(u"sup"), Vue(u"sub"), Vue(u"espace")})
        if (nom == n)
            return true;
    return false;
}

// Only these three beginnings are accepted, whatever their case and the blanks before them. The
// caller must decode the references first, since the comparison is made on plain characters.
bool AdresseAutorisee(Vue adresse)
{
    Texte const a = Trim(adresse);
    Texte minuscule;
    for (char16_t c : a)
        minuscule += c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    Vue const m(minuscule);
    return m.substr(0, 7) == u"http://" || m.substr(0, 8) == u"https://" ||
           m.substr(0, kSchemaProgramme.Longueur()) == V(kSchemaProgramme);
}

Texte Filtre(Vue definition)
{
    // A tag has one of three fates: "dicoperso" and "br" vanish while the text between them stays,
    // a tag not on the list is shown as text, and a kept tag is rebuilt from its name, without its
    // attributes except the address of a link.
    Texte sortie;
    for (JetonBalisage const &j : Analyse(definition)) {
        if (j.type == JetonBalisage::kTexte) {
            sortie += TexteNettoye(j.brut);
            continue;
        }
        if (j.nom == u"dicoperso" || j.nom == u"br")
            continue;
        if (!EstBaliseGardee(j.nom)) {
            Texte brut;
            Vue const balise(j.brut);
            for (std::size_t i = 0; i < balise.size(); ++i) {
                char16_t const c = EstInterditXML(balise, i) ? u'\uFFFD' : balise[i];
                // The references inside such a tag are not decoded: it appears just as it was
                // typed. The view on c is used up in this same statement.
                brut += c == u'<' ? Vue(u"&#60;") : c == u'>' ? Vue(u"&#62;") : c == u'&' ? Vue(u"&amp;") : Vue(&c, 1);
            }
            sortie += brut;
            continue;
        }
        if (j.type == JetonBalisage::kFermeture) {
            sortie += u"</" + j.nom + u">";
            continue;
        }
        sortie += u'<';
        sortie += j.nom;
        if (j.nom == u"a") {
            for (auto const &[nom, valeur] : j.attributs) {
                // Decoded before the test and escaped on writing. Otherwise "&amp;" in an address
                // would come out as "&amp;amp;".
                Texte const adresse = DecodeReferencesXML(valeur);
                if (nom == u"href" && AdresseAutorisee(adresse)) {
                    sortie += u" href=\"";
                    AjouteEchappe(sortie, adresse);
                    sortie += u'"';
                    // One address at most, because XML refuses an attribute given twice. A link
                    // whose addresses are all refused remains, without "href".
                    break;
                }
            }
        }
        sortie += j.type == JetonBalisage::kVide ? u"/>" : u">";
    }
    return sortie;
}

Texte Equilibre(Vue texte)
{
    // Expects the output of Filtre, whose tags and escaped text are copied as they are.
    // "<b><i>x</b>" gives "<b><i>x</i></b>", and an "</i>" that follows closes nothing and gives
    // "<i></i>".
    Texte sortie;
    std::vector<Texte> ouverts;
    // How many elements of each name are open: a closing tag that closes nothing
    // is told at once, not by a walk down the whole stack, which made a run of
    // such tags after deep nesting quadratic.
    std::map<Texte, std::size_t> nbOuverts;
    // The only way the stack and the counts go down together. A name whose count falls to zero is
    // erased, because the test for a closing tag asks only whether the name is present.
    auto const ferme = [&] {
        if (--nbOuverts[ouverts.back()] == 0)
            nbOuverts.erase(ouverts.back());
        ouverts.pop_back();
    };
    for (JetonBalisage const &j : Analyse(texte)) {
        switch (j.type) {
        case JetonBalisage::kTexte:
            // A text made only of spaces, however many, becomes one "espace" element; this is the
            // case of the space in "<b>a</b> <i>b</i>".
            if (std::all_of(j.brut.begin(), j.brut.end(), [](char16_t c) { return c == u' '; }))
                sortie += u"<espace/>";
            else
                sortie += j.brut;
            break;
        case JetonBalisage::kVide:
            sortie += j.brut;
            break;
        case JetonBalisage::kOuverture:
            sortie += j.brut;
            ouverts.push_back(j.nom);
            ++nbOuverts[j.nom];
            break;
        case JetonBalisage::kFermeture: {
            // One that closes nothing open becomes an empty pair.
            if (nbOuverts.find(j.nom) == nbOuverts.end()) {
                sortie += u"<" + j.nom + u">" + j.brut;
                break;
            }
            // The counts have shown that the name is open, so the loop meets it before the stack
            // is empty. The elements opened inside it are closed on the way, innermost first.
            while (ouverts.back() != j.nom) {
                sortie += u"</" + ouverts.back() + u">";
                ferme();
            }
            sortie += j.brut;
            ferme();
            break;
        }
        }
    }
    // What is still open is closed in reverse order. The counts are not needed any more and are
    // left alone.
    while (!ouverts.empty()) {
        sortie += u"</" + ouverts.back() + u">";
        ouverts.pop_back();
    }
    return sortie;
}

} // namespace

UniChaine NettoieBalisageDefinition(UniChaine const &definition)
{
    // The order matters: Filtre decides which tags exist, and only then can Equilibre pair them.
    // The other way round, closing tags would be added for elements that are then shown as text.
    return UniChaine(Equilibre(Filtre(V(definition))));
}

} // namespace rdico
