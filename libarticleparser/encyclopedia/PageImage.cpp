// The program's own image page, built from the encyclopedia's description
// page of a picture: the article's title, the picture (a PNG thumbnail for the
// formats a view may not show), who uploaded it and when, and a link to its
// rights. Everything taken from the downloaded page or the addresses enters
// the page as text or attribute value, never as markup.

#include <climits>
#include <string>

#include "libarticleparser/encyclopedia/ArticleParserInterne.h"
#include "libcorekit/markup/ExpressionReguliere.h"

namespace articleparser {
namespace {

// A small animated loading image, inlined.
constexpr char16_t kImageAttente[] =
    u"data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///yH/C05FVFNDQVBFMi4wAwEAAAAh+QQACgAAACwAAAAAAQABAAACAkQBACH5BAAK"
    u"AAAALAAAAAABAAEAAAICTAEAOw==";

nbk::ExpressionReguliere const &MotifHoteMedias()
{
    static nbk::ExpressionReguliere const motif = [] {
        std::u16string motifTexte(EchappeHotePourMotif(LisHotesEncyclopedie().medias).Prete());
        motifTexte += u"/wikipedia/[^/]+/";
        return nbk::ExpressionReguliere(nbk::ChaineN(motifTexte));
    }();
    return motif;
}

// Text for an element's content or an attribute value in double quotes.
QString EchappeXml(QString const &texte)
{
    QString sortie;
    // The extra eighth is only a first guess at the room the references take; the string still
    // grows when more is needed.
    sortie.reserve(texte.size() + texte.size() / 8);
    for (QChar const c : texte) {
        switch (c.unicode()) {
        // One pass over the source, so the & of a reference just written is not escaped again.
        // Text that already holds "&amp;" comes out as "&amp;amp;", which is why callers run
        // DecodeReferences first on text taken from a page.
        case u'&': sortie += QStringLiteral("&amp;"); break;
        case u'<': sortie += QStringLiteral("&lt;"); break;
        case u'>': sortie += QStringLiteral("&gt;"); break;
        case u'"': sortie += QStringLiteral("&quot;"); break;
        case u'\'': sortie += QStringLiteral("&#39;"); break;
        default:
            // Control characters other than tab and line ends are not text.
            if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
                sortie += QChar(0xFFFD);
            else
                sortie += c;
        }
    }
    return sortie;
}

// The character references of a page's text read back (numeric ones and the
// few named ones a page writes in such cells); unknown ones stay as written.
QString DecodeReferences(QString const &texte)
{
    // Without an ampersand there is nothing to decode, and the text is returned as it came.
    if (!texte.contains(u'&'))
        return texte;
    // Names are compared with their case, so "&AMP;" stays as written. "nbsp" gives U+00A0, not an
    // ordinary space.
    static struct {
        char16_t const *nom;
        char16_t valeur;
    } const nommees[] = {{u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}, {u"apos", u'\''},
                         {u"nbsp", 0xA0}};
    QString sortie;
    sortie.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        QChar const c = texte[i];
        qsizetype const fin = c == u'&' ? texte.indexOf(u';', i + 1) : -1;
        // With no semicolon, or one more than 12 places on, the ampersand is plain text. The
        // longest name that can be read therefore has 11 characters; "&amp;" has its semicolon 4
        // places on.
        if (fin < 0 || fin - i > 12) {
            sortie += c;
            continue;
        }
        QString const nom = texte.mid(i + 1, fin - i - 1);
        bool lu = false;
        if (nom.startsWith(u'#')) {
            bool ok = false;
            // "&#x41;" and "&#65;" both give "A". An empty or malformed number leaves ok false, so
            // the reference stays as written.
            uint const point = (nom.size() > 1 && (nom[1] == u'x' || nom[1] == u'X')) ? nom.mid(2).toUInt(&ok, 16)
                                                                                       : nom.mid(1).toUInt(&ok, 10);
            // Zero, the surrogate range and values above 0x10FFFF are not characters of a text, so
            // such references are kept as written.
            if (ok && point > 0 && point <= 0x10FFFF && !(point >= 0xD800 && point <= 0xDFFF)) {
                char32_t const p = point;
                // A point above 0xFFFF becomes two UTF-16 units, which a single QChar could not
                // hold.
                sortie += QString::fromUcs4(&p, 1);
                lu = true;
            }
        } else {
            for (auto const &n : nommees) {
                if (nom == QString::fromUtf16(n.nom)) {
                    sortie += QChar(n.valeur);
                    lu = true;
                    break;
                }
            }
        }
        // Moving to the semicolon lets the loop's increment step past it. What was just decoded is
        // not scanned again: "&amp;lt;" gives "&lt;", not "<".
        if (lu)
            i = fin;
        else
            sortie += c;
    }
    return sortie;
}

// The scheme of an address as a browser reads it (tabs and line ends dropped,
// leading blanks and controls skipped); empty when it has none.
QString SchemaDe(QString adresse)
{
    // The parameter is a copy, so the caller's address keeps its tabs and line ends.
    adresse.remove(u'\t').remove(u'\n').remove(u'\r');
    qsizetype debut = 0;
    while (debut < adresse.size() && adresse[debut].unicode() <= 0x20)
        ++debut;
    for (qsizetype i = debut; i < adresse.size(); ++i) {
        QChar const c = adresse[i];
        if (c == u':')
            return adresse.mid(debut, i - debut);
        // A colon after one of these belongs to the path, query or fragment:
        // "/wiki/Fichier:Chat.jpg" has no scheme, while "Fichier:Chat.jpg" gives "Fichier".
        if (c == u'/' || c == u'?' || c == u'#')
            break;
    }
    return {};
}

// An address without a scheme is accepted because the view resolves it against the page, as with
// "/wiki/Chat" or "//host/x". Otherwise the scheme must be http or https, in either case.
bool SchemaPermis(QString const &adresse)
{
    QString const schema = SchemaDe(adresse);
    return schema.isEmpty() || schema.compare(QStringLiteral("http"), Qt::CaseInsensitive) == 0 ||
           schema.compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0;
}

// The address as an attribute value, or nothing when it, or its decoded
// form, would make the view run or open something else than a web address.
std::optional<QString> AdressePourAttribut(UniChaine const &adresse)
{
    // References are decoded before the test, since an address copied from the page's markup may
    // hide its colon as "&#58;". The browser would decode it too when reading the attribute.
    QString const texte = DecodeReferences(QString(adresse));
    // The second test looks at the address with its percent escapes undone: "javascript%3Ax" shows
    // no scheme as written but has one once decoded, and is refused.
    if (!SchemaPermis(texte) || !SchemaPermis(QString(UniChaine(texte).DonneChaineDesechappeePourcent())))
        return std::nullopt;
    // Only the character references were undone in the result; its percent escapes are still
    // there, and the text is escaped once for the attribute.
    return EchappeXml(texte);
}

// Searches from depuis without regard to case. trouve is an index into the whole page and is
// written only on success, so after a failure it still holds the previous hit.
bool Cherche(UniChaine const &page, char16_t const *motif, int depuis, int &trouve)
{
    // This has to come before the cast below, where a negative start would turn into a huge
    // unsigned one. A start equal to the length is accepted.
    if (depuis < 0 || depuis > page.Longueur())
        return false;
    unsigned int position = 0;
    if (!page.Contient(UniChaine(motif), &position, static_cast<unsigned int>(depuis), UniChaine::kMalgrayCasse))
        return false;
    trouve = static_cast<int>(position);
    return true;
}

// Takes the half-open range from debut up to, but not including, fin. Bounds that are reversed or
// outside the page give an empty string, and substr, which throws on a start past the end, is not
// reached.
UniChaine Entre(UniChaine const &page, int debut, int fin)
{
    if (debut < 0 || fin < debut || fin > page.Longueur())
        return {};
    return UniChaine(std::u16string_view(page.Texte()).substr(static_cast<std::size_t>(debut),
                                                               static_cast<std::size_t>(fin - debut)));
}

// The leading decimal digits after spaces and commas are removed; saturates.
int LargeurDe(UniChaine const &texte)
{
    // The wider type lets the multiplication go past INT_MAX before the clamp: valeur is at most
    // INT_MAX when each digit is added.
    int64_t valeur = 0;
    bool chiffre = false;
    for (char16_t const c : texte.Texte()) {
        // Grouping marks are skipped wherever they stand, so "1 024 " and "1,024" both give 1024.
        if (c == u' ' || c == u',')
            continue;
        if (c < u'0' || c > u'9')
            break;
        chiffre = true;
        valeur = valeur * 10 + (c - u'0');
        if (valeur > INT_MAX) {
            valeur = INT_MAX;
            break;
        }
    }
    // A width without digits, or of 0, would make a "-1px" thumbnail.
    return chiffre && valeur > 0 ? static_cast<int>(valeur) : 100;
}

// What the file history says of the selected version. The strings are raw pieces of the page, with
// their tags and references, to be cleaned by the user of the row; a field that was not found
// keeps its default.
struct RangeeHistorique {
    UniChaine image;
    UniChaine date;
    UniChaine auteur;
    int largeur = 100;
};

// Walks forward through the row with one cursor, each search starting from an earlier hit. The
// expected cells are a label, the dated link to the picture, one cell that is skipped, the
// dimensions and the author. A missing piece ends the walk or leaves its field at the default, so
// the result may be partly filled.
RangeeHistorique LisRangeeHistorique(UniChaine const &page)
{
    RangeeHistorique r;
    int position = 0;
    int trouve = 0;
    if (!Cherche(page, u"filehistory-selected", 0, trouve))
        return r;
    position = trouve;
    if (Cherche(page, u"<a href=\"", position, trouve)) {
        position = trouve;
        // 9 is the length of the pattern up to and including the opening quote.
        int const debutImage = trouve + 9;
        if (Cherche(page, u"\"", debutImage, trouve)) {
            position = trouve;
            r.image = Entre(page, debutImage, trouve);
            int const guillemet = trouve;
            // The link may carry further attributes, so the date starts after the end of the tag,
            // not after the closing quote.
            if (Cherche(page, u">", guillemet, trouve)) {
                position = trouve;
                int const chevron = trouve;
                if (Cherche(page, u"</a>", chevron, trouve)) {
                    position = trouve;
                    r.date = Entre(page, chevron + 1, trouve);
                }
            }
        }
    }
    // The cursor stands at the end of the date link, so this finds the skipped cell, and the next
    // search finds the dimensions.
    if (!Cherche(page, u"<td>", position, trouve))
        return r;
    position = trouve;
    // The 4 is the length of "<td>"; without it the same cell would be found again.
    if (!Cherche(page, u"<td>", position + 4, trouve))
        return r;
    position = trouve;
    int const debutLargeur = trouve + 4;
    if (Cherche(page, u"\u00D7", debutLargeur, trouve)) {
        r.largeur = LargeurDe(Entre(page, debutLargeur, trouve));
        position = trouve;
    }
    if (Cherche(page, u"<td>", position + 4, trouve)) {
        int const debutAuteur = trouve + 4;
        if (Cherche(page, u"</td>", debutAuteur, trouve))
            r.auteur = Entre(page, debutAuteur, trouve);
    }
    return r;
}

// Judged by the end of the file name alone, in either case. Names such as "Carte.svg" or
// "Scan.tif", and an empty one, take the thumbnail path.
bool EstImageAffichable(UniChaine const &nom)
{
    for (char16_t const *extension : {u".png", u".gif", u".jpg", u".jpeg"})
        if (nom.TerminePar(UniChaine(extension), UniChaine::kMalgrayCasse))
            return true;
    return false;
}

} // namespace

// Builds the page as one string and hands back a new UTF-8 buffer, which the caller releases with
// delete[].
char *TransformePageImage(PoigneeArticleParser *poignee, char const *pageUtf8, char const *adresseUtf8,
                          char const *prefixeUtf8, char const *titreUtf8)
{
    EtatArticleParser const &etat = Etat();
    UniChaine const page = LisTexteUtf8(pageUtf8);
    UniChaine const adresse = LisTexteUtf8(adresseUtf8);
    UniChaine const prefixe = LisTexteUtf8(prefixeUtf8);
    UniChaine const titre = LisTexteUtf8(titreUtf8);

    // Only the length of the prefix is used; the two texts are not compared. With a prefix ending
    // in "/wiki/Fichier:", the rest of the address is "Carte.svg".
    UniChaine const nomFichier = prefixe.Longueur() <= adresse.Longueur()
                                     ? Entre(adresse, prefixe.Longueur(), adresse.Longueur())
                                     : UniChaine();
    RangeeHistorique rangee = LisRangeeHistorique(page);

    UniChaine image = rangee.image;
    if (!EstImageAffichable(nomFichier)) {
        // A copy, because Execute leaves its match in the object while the shared pattern is
        // const.
        nbk::ExpressionReguliere e(MotifHoteMedias());
        nbk::ChaineN const texte = T(image);
        e.Execute(texte, 0);
        if (e.Trouve()) {
            // The insertion turns ".../commons/a/ab/Carte.svg" into
            // ".../commons/thumb/a/ab/Carte.svg". When the pattern does not match, the address
            // goes on without that segment.
            int const fin = static_cast<int>(e.FinOccurrence());
            image = Entre(image, 0, fin) + UniChaine(u"thumb/") + Entre(image, fin, image.Longueur());
        }
        // The thumbnail is one pixel narrower than the picture: a width of 1024 adds
        // "/1023px-Carte.svg.png", and the default of 100 gives "99px-".
        image += UniChaine(u"/") + UniChaine::DepuisNombre(rangee.largeur - 1, 10, 0, false, false) +
                 UniChaine(u"px-") + nomFichier + UniChaine(u".png");
    }

    bool const francais = EstUrlFrancaise(poignee, adresse);
    QString const libelle =
        francais ? QStringLiteral("Image de l\u2019article ") : QStringLiteral("Image from article ");
    QString const texteLien = francais ? QStringLiteral("Consulter les droits d\u2019auteur de cette image")
                                       : QStringLiteral("See copyright for this image");
    // The order matters: tags go first, then references are decoded, then the text is escaped.
    // Decoding first would turn a written "&lt;b&gt;" into a tag and lose it in the cleaning.
    QString const auteur = EchappeXml(DecodeReferences(QString(UniChaine(rangee.auteur).NettoieHTML())));
    QString const date = EchappeXml(DecodeReferences(QString(UniChaine(rangee.date).NettoieHTML())));
    std::optional<QString> const src = AdressePourAttribut(image);
    std::optional<QString> const href = AdressePourAttribut(adresse);

    // The scripts and sheets are the program's own (or its complements
    // server's); the sections keep them text to an XML reader.
    auto cdata = [](UniChaine const &texte) {
        // The end mark is split over two sections: the first closes after "]]" and the next opens
        // with ">", so an XML reader gets the same text back.
        return QString(texte).replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
    };
    QString p;
    p += QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n"
                        "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n");
    p += QStringLiteral("<head><meta content=\"initial-scale=1.0\" name=\"viewport\"/>"
                        "<script type=\"text/javascript\">//<![CDATA[\n");
    p += cdata(etat.scriptPage);
    p += QStringLiteral("\n//]]></script><style type=\"text/css\">/*<![CDATA[*/\n");
    // The image sheet comes first, so at equal specificity the main sheet's rules win.
    p += cdata(etat.styleImage);
    p += u'\n';
    p += cdata(etat.styleprincipal);
    p += QStringLiteral("\n/*]]>*/</style></head>\n");
    p += QStringLiteral("<body><div id=\"entete\"><h1 id=\"firstHeading\" class=\"firstHeading\" lang=\"fr\">");
    p += EchappeXml(libelle) + QStringLiteral("<b>") + EchappeXml(QString(titre)) + QStringLiteral("</b></h1>");
    p += QStringLiteral("</div>\n");
    p += QStringLiteral("<div id=\"contenu\"><div><img id=\"imageWiki\"");
    // A refused picture address leaves the attribute out altogether; the alternative text still
    // tells who sent the picture and when.
    if (src)
        p += QStringLiteral(" src=\"") + *src + u'"';
    // auteur, date and href are already escaped, and doing it again would show their references as
    // text. A refused page address leaves href empty.
    p += QStringLiteral(" alt=\"Envoy&#233; par ") + auteur + QStringLiteral(" le ") + date +
         QStringLiteral("\"/></div><div><a href=\"") + href.value_or(QString()) +
         QStringLiteral("\" target=\"_blank\" class=\"external\">") + EchappeXml(texteLien) +
         QStringLiteral("</a></div></div>\n");
    p += QStringLiteral("<div id=\"brenmarAttenteCourte\"></div><div id=\"brenmarSemiTransparentOverlay\"></div>\n");
    p += QStringLiteral("<div id=\"brenmarAttenteLongue\"><div><div><img src=\"") + QString::fromUtf16(kImageAttente) +
         QStringLiteral("\" alt=\"Veuillez patienter\"/></div>"
                        "<div>Chargement du contenu de Wikip&#233;dia en cours...</div></div></div>\n");
    p += QStringLiteral("</body>\n</html>\n");
    return NouveauTexteUtf8(p.toUtf8());
}

} // namespace articleparser
