/*
 * Sorts the viewer's URLs by scheme, settles which file a URL may name, and reads or rewrites the
 * texts that pass between pages and the program. No function keeps state between calls, so their
 * order is free; the only shared data is a constant table. The readers give an empty result for
 * input that does not fit, except LisRectanglesSelection, which drops just the bad part.
 * CheminFichierAutorise goes from URL to path to resolved file, and asks EstDansDossiers last.
 * XhtmlPourAnalyseurHtml scans tags with FinBalise and a stack of open names, copying its input in
 * stretches between the few places it changes.
 */
#include "libnetkit/viewer/OutilsAfficheurHtml.h"

#include <algorithm>
#include <vector>

#include <climits>

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

#include "libcorekit/lexicon/Jetoniseur.h"
#include "libcorekit/strings/UniChaine.h"

namespace OutilsAfficheurHtml {

bool SchemeEgal(QString const &scheme, QStringView attendu)
{
    return QStringView(scheme).compare(attendu, Qt::CaseInsensitive) == 0;
}

bool EstSchemeFichier(QUrl const &url)
{
    return SchemeEgal(url.scheme(), kSchemeBrenmarApp) || url.isLocalFile();
}

bool EstUrlDistante(QUrl const &url)
{
    QString const scheme = url.scheme();
    return SchemeEgal(scheme, u"http") || SchemeEgal(scheme, u"https") || SchemeEgal(scheme, kSchemeBrenmarAppHttps) ||
           SchemeEgal(scheme, kSchemeBrenmarAppHttp);
}

bool EstDocumentLocal(QUrl const &url)
{
    // A file in either spelling of the scheme counts at once; of the "about" URLs only the path
    // "blank" does. A fragment is not part of the path, so "about:blank#x" is accepted too.
    if (EstSchemeFichier(url))
        return true;
    return SchemeEgal(url.scheme(), u"about") && url.path() == QLatin1String("blank");
}

void TransformeUrlDepuisSchemeBrenmar(QUrl &url)
{
    // The scheme is copied first because setScheme changes the URL under test. The comparisons
    // cover whole names, so the order of the branches does not matter even though one program
    // scheme is the beginning of the other two.
    QString const scheme = url.scheme();
    if (SchemeEgal(scheme, kSchemeBrenmarApp))
        url.setScheme(QStringLiteral("file"));
    else if (SchemeEgal(scheme, kSchemeBrenmarAppHttps))
        url.setScheme(QStringLiteral("https"));
    else if (SchemeEgal(scheme, kSchemeBrenmarAppHttp))
        url.setScheme(QStringLiteral("http"));
}

std::optional<int> LisNumeroContenu(QStringView nom)
{
    QStringView const suffixe(kSuffixeContenu);
    if (!nom.endsWith(suffixe))
        return std::nullopt;
    // What is left once one suffix is cut must be digits alone, so a doubled suffix fails on its
    // letters. Ten characters is the length of INT_MAX: "007.BrenmarId" gives 7, but eleven digits
    // are refused even when the first ones are zeros.
    QStringView const chiffres = nom.chopped(suffixe.size());
    if (chiffres.isEmpty() || chiffres.size() > 10)
        return std::nullopt;
    long long valeur = 0;
    for (QChar c : chiffres) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        valeur = valeur * 10 + (c.unicode() - u'0');
    }
    // Ten digits reach 9999999999 at most, which a long long holds, so the sum above cannot
    // overflow and one test after the loop is enough. "2147483648.BrenmarId" stops here.
    if (valeur > INT_MAX)
        return std::nullopt;
    return static_cast<int>(valeur);
}

// The path must already be canonical, since it is compared as text with each resolved folder. A
// path that still held a link or ".." could match a folder that it leaves.
bool EstDansDossiers(QString const &cheminCanonique, QStringList const &dossiers)
{
    if (cheminCanonique.isEmpty())
        return false;
    for (QString const &dossier : dossiers) {
        if (dossier.isEmpty())
            continue;
        // canonicalFilePath gives an empty string for a folder that does not exist. Without the
        // skip below, adding the slash would turn that empty root into "/", which contains every
        // absolute path.
        QString racine = QFileInfo(dossier).canonicalFilePath();
        if (racine.isEmpty())
            continue;
        // The closing slash makes the prefix end on a whole component: "/data/web/" matches
        // "/data/web/a.css" but not "/data/website/a.css". The size test then leaves out the
        // folder itself.
        if (!racine.endsWith(u'/'))
            racine += u'/';
        if (cheminCanonique.startsWith(racine) && cheminCanonique.size() > racine.size())
            return true;
    }
    return false;
}

// Each step relies on the one before: the URL is reduced to a decoded path, the path is resolved
// on disk, and only the resolved path is compared with the folders. The caller should open the
// returned path, not the one in the URL, because the checks were made on the former.
std::optional<QString> CheminFichierAutorise(QString const &urlTexte, QStringList const &dossiers)
{
    if (urlTexte.contains(QChar(0)))
        return std::nullopt;
    QUrl url(urlTexte);
    if (!url.isValid())
        return std::nullopt;
    if (SchemeEgal(url.scheme(), kSchemeBrenmarApp))
        url.setScheme(QStringLiteral("file"));
    else if (!url.isLocalFile())
        return std::nullopt;
    if (!url.host().isEmpty())
        return std::nullopt;
    // The checks below need the fully decoded form: "%2e%2e" becomes ".." and "%00" becomes a NUL
    // that the test on the raw text could not see.
    QString const chemin = url.path(QUrl::FullyDecoded);
    if (chemin.isEmpty() || chemin.contains(QChar(0)) || !chemin.startsWith(u'/'))
        return std::nullopt;
    for (QStringView composant : QStringView(chemin).split(u'/')) {
        if (composant == u"..")
            return std::nullopt;
    }
    // Links are resolved before the folder test, so a link inside an allowed folder that points
    // outside it is judged by its target. An empty result means that the file does not exist.
    QString const canonique = QFileInfo(chemin).canonicalFilePath();
    if (canonique.isEmpty())
        return std::nullopt;
    // Only a regular file passes; opening a pipe could block, and a device has no ordinary end.
    // encodeName gives the path in the form that the system call expects.
    struct stat etat {};
    QByteArray const local = QFile::encodeName(canonique);
    if (::stat(local.constData(), &etat) != 0 || !S_ISREG(etat.st_mode))
        return std::nullopt;
    if (!EstDansDossiers(canonique, dossiers))
        return std::nullopt;
    return canonique;
}

namespace {

bool EstEspaceXmlAfficheur(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// The position of the root element's start tag, or the text's length.
qsizetype DebutRacineAfficheur(QStringView xml)
{
    // Comments are jumped whole so that a tag quoted inside one is not taken for the root.
    // Declarations and instructions start with "<!" or "<?", whose second character cannot begin a
    // name, so the scan just moves on by one.
    qsizetype i = 0;
    while (true) {
        i = xml.indexOf(u'<', i);
        if (i < 0 || i + 1 >= xml.size())
            return xml.size();
        QChar const suivant = xml[i + 1];
        if (suivant == u'!' && xml.mid(i).startsWith(u"<!--")) {
            qsizetype const fin = xml.indexOf(u"-->", i + 4);
            if (fin < 0)
                return xml.size();
            i = fin + 3;
            continue;
        }
        if (suivant.isLetter() || suivant == u'_' || suivant == u':')
            return i;
        ++i;
    }
}

} // namespace

// Works in two stages: it finds the instruction and its closing "?>", then reads the pairs between
// them from left to right until href. Any malformed pair met before href ends the search with an
// empty result; a later instruction is not tried.
QString ExtraisFeuilleStyle(QStringView xml)
{
    QStringView const ouverture(u"<?xml-stylesheet");
    qsizetype const racine = DebutRacineAfficheur(xml);
    qsizetype const debut = xml.indexOf(ouverture);
    if (debut < 0 || debut >= racine)
        return {};
    qsizetype const apresNom = debut + ouverture.size();
    // A blank must follow the target name, otherwise a longer name such as "<?xml-stylesheet2"
    // would be taken for this one.
    if (apresNom >= xml.size() || !EstEspaceXmlAfficheur(xml[apresNom]))
        return {};
    qsizetype const fin = xml.indexOf(u"?>", apresNom);
    if (fin < 0)
        return {};
    QStringView const attributs = xml.mid(apresNom, fin - apresNom);
    // The pseudo-attributes, name="value" or name='value', in any order.
    qsizetype i = 0;
    // One pair is read per turn, with blanks allowed around "=". For type="a" href="b.xsl" the
    // first turn stops after the quote that closes a, and the second returns b.xsl. Blanks after
    // the last pair leave an empty name with no "=", which also ends in an empty result.
    while (i < attributs.size()) {
        while (i < attributs.size() && EstEspaceXmlAfficheur(attributs[i]))
            ++i;
        qsizetype const debutNom = i;
        while (i < attributs.size() && attributs[i] != u'=' && !EstEspaceXmlAfficheur(attributs[i]))
            ++i;
        QStringView const nom = attributs.mid(debutNom, i - debutNom);
        while (i < attributs.size() && EstEspaceXmlAfficheur(attributs[i]))
            ++i;
        if (i >= attributs.size() || attributs[i] != u'=')
            return {};
        ++i;
        while (i < attributs.size() && EstEspaceXmlAfficheur(attributs[i]))
            ++i;
        if (i >= attributs.size() || (attributs[i] != u'"' && attributs[i] != u'\''))
            return {};
        QChar const guillemet = attributs[i];
        qsizetype const debutValeur = ++i;
        // The value ends at the same kind of quote that opened it, so it may contain the other
        // kind; the href test below refuses such a value.
        qsizetype const finValeur = attributs.indexOf(guillemet, debutValeur);
        if (finValeur < 0)
            return {};
        QStringView const valeur = attributs.mid(debutValeur, finValeur - debutValeur);
        i = finValeur + 1;
        if (nom != u"href")
            continue;
        // Refusing ":" rules out every scheme, and refusing a leading "//" rules out a reference
        // that names another host. The backslash goes too, since web engines may read it as a
        // slash.
        if (valeur.isEmpty() || valeur.contains(u'"') || valeur.contains(u'\'') || valeur.contains(QChar(0)) ||
            valeur.contains(u':') || valeur.startsWith(u"//") || valeur.contains(u'\\') || valeur.contains(u'<'))
            return {};
        return valeur.toString();
    }
    return {};
}

namespace {

// The escaped length of each ASCII unit, for either mode (":" and "/" kept or not).
struct TablesMesureAfficheur {
    // Both tables hold 1 for a character that stays as it is and 3 for one written as "%XX"; they
    // differ only for ":" and "/". They are filled at compile time, so the measure costs one
    // lookup per ASCII character.
    unsigned char garde[128];
    unsigned char echappe[128];
    constexpr TablesMesureAfficheur() : garde(), echappe()
    {
        for (int c = 0; c < 128; ++c) {
            bool const reserve = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                 c == '-' || c == '.' || c == '_' || c == '~';
            echappe[c] = reserve ? 1 : 3;
            garde[c] = (reserve || c == ':' || c == '/') ? 1 : 3;
        }
    }
};

constexpr TablesMesureAfficheur kTablesMesureAfficheur;

} // namespace

// Adds three for each UTF-8 byte that would be escaped, working straight from the UTF-16 units.
// For "a/é" the sum is 1 + 1 + 6 = 8 when the slash is kept, and 1 + 3 + 6 = 10 when it is
// escaped.
int64_t MesureEchappement(QStringView texte, bool echapperDeuxPointsEtBarre)
{
    unsigned char const *const table =
        echapperDeuxPointsEtBarre ? kTablesMesureAfficheur.echappe : kTablesMesureAfficheur.garde;
    int64_t longueur = 0;
    qsizetype const n = texte.size();
    char16_t const *d = texte.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t const c = d[i];
        if (c < 0x80) {
            longueur += table[c];
        } else if (c < 0x800) {
            longueur += 6;
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && d[i + 1] >= 0xDC00 && d[i + 1] <= 0xDFFF) {
            // A surrogate pair is one character of four UTF-8 bytes, hence 12. The second half is
            // stepped over, or it would be counted again as an unpaired one.
            longueur += 12;
            ++i;
        } else {
            // Three bytes, also for an unpaired surrogate (the replacement character).
            longueur += 9;
        }
    }
    return longueur;
}

QString LitteralJavaScript(QStringView texte)
{
    static constexpr char kHexLitteralJs[] = "0123456789abcdef";
    QString sortie;
    sortie.reserve(texte.size() + 2);
    sortie += u'"';
    auto const echappe = [&sortie](char16_t c) {
        sortie += QLatin1String("\\u");
        for (int decalage = 12; decalage >= 0; decalage -= 4)
            sortie += QLatin1Char(kHexLitteralJs[(c >> decalage) & 0xF]);
    };
    qsizetype const n = texte.size();
    char16_t const *d = texte.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t const c = d[i];
        if (c == u'"' || c == u'\\') {
            sortie += u'\\';
            sortie += QChar(c);
        } else if (c == u'\n') {
            sortie += QLatin1String("\\n");
        } else if (c < 0x20 || c == 0x7F || c == u'<' || c == u'>' || c == 0x2028 || c == 0x2029) {
            echappe(c);
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && d[i + 1] >= 0xDC00 && d[i + 1] <= 0xDFFF) {
            sortie += QChar(c);
            sortie += QChar(d[++i]);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A lone surrogate stays the same code unit in the script's string.
            echappe(c);
        } else {
            sortie += QChar(c);
        }
    }
    sortie += u'"';
    return sortie;
}

namespace {

// An integer field: optional blanks were removed; a sign, then at least one digit.
std::optional<int64_t> LisChampRectangle(QStringView champ)
{
    if (champ.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negatif = false;
    if (champ[0] == u'-' || champ[0] == u'+') {
        negatif = champ[0] == u'-';
        i = 1;
    }
    if (i >= champ.size())
        return std::nullopt;
    int64_t valeur = 0;
    for (; i < champ.size(); ++i) {
        char16_t const c = champ[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        valeur = valeur * 10 + (c - u'0');
        // Stopping inside the loop keeps a long run of digits from overflowing the 64-bit value.
        // The limit is one above INT_MAX so that "-2147483648" gets through; the range test after
        // the sign is applied then refuses "+2147483648".
        if (valeur > int64_t(INT_MAX) + 1)
            return std::nullopt;
    }
    valeur = negatif ? -valeur : valeur;
    if (valeur < INT_MIN || valeur > INT_MAX)
        return std::nullopt;
    return valeur;
}

} // namespace

// For "((1, 20), (3, 4))" with decalageY 5, removing the outer brackets and splitting at the
// commas gives "(1", "20)", "(3" and "4)". The inner brackets are checked and cut, and the result
// is a rectangle at 1, 15 of size 3 by 4.
QList<QRect> LisRectanglesSelection(QStringView texte, int decalageY)
{
    QList<QRect> rectangles;
    if (texte.isEmpty())
        return rectangles;
    for (UniChaine const &brute : UniChaineJetoniseEnListe(UniChaine(texte.toString()), u';', true)) {
        QString const partie = QString(brute).trimmed();
        if (partie.size() < 2 || partie.front() != u'(' || partie.back() != u')')
            continue;
        std::vector<UniChaine> const champs =
            UniChaineJetonise(UniChaine(partie.mid(1, partie.size() - 2)), u',', true, false);
        if (champs.size() < 4)
            continue;
        QString f[4];
        for (int k = 0; k < 4; ++k)
            f[k] = QString(champs[static_cast<size_t>(k)]).trimmed();
        // Each pair keeps its own brackets: "(x" "y)" "(w" "h)".
        if (f[0].size() < 2 || f[0].front() != u'(' || f[1].size() < 2 || f[1].back() != u')' || f[2].size() < 2 ||
            f[2].front() != u'(' || f[3].size() < 2 || f[3].back() != u')')
            continue;
        auto const x = LisChampRectangle(QStringView(f[0]).mid(1));
        auto const y = LisChampRectangle(QStringView(f[1]).chopped(1));
        auto const w = LisChampRectangle(QStringView(f[2]).mid(1));
        auto const h = LisChampRectangle(QStringView(f[3]).chopped(1));
        if (!x || !y || !w || !h)
            continue;
        // The subtraction is done in 64 bits, because a y near INT_MIN less a positive shift would
        // overflow an int.
        int64_t const haut = *y - decalageY;
        // QRect computes its far edges as origin + size - 1 and its sizes back
        // from them: every one of these sums must stay an int.
        auto const dansInt = [](int64_t v) { return v >= INT_MIN && v <= INT_MAX; };
        // The origin plus the size is tested as well as that sum less one, as both can occur on
        // the way. With x = 2147483647 and w = 1 the far edge would fit, but x + w does not, so
        // the part is skipped. Zero and negative sizes are not refused as such.
        if (!dansInt(haut) || *w == INT_MIN || *h == INT_MIN || !dansInt(*x + *w) || !dansInt(*x + *w - 1) ||
            !dansInt(haut + *h) || !dansInt(haut + *h - 1))
            continue;
        rectangles.append(QRect(static_cast<int>(*x), static_cast<int>(haut), static_cast<int>(*w),
                                static_cast<int>(*h)));
    }
    return rectangles;
}

namespace {

bool EstLettreAscii(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool EstCaractereNom(QChar c)
{
    // The colon is accepted here so that a prefixed name such as "svg:g" is read whole and can
    // then be refused for its prefix.
    return EstLettreAscii(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' || c == u'.' || c == u':';
}

bool EstDans(QStringView nom, std::initializer_list<char16_t const *> noms)
{
    for (char16_t const *n : noms)
        if (nom.compare(QStringView(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The elements that HTML writes without a closing tag.
bool EstVideHtml(QStringView nom)
{
    return EstDans(nom, {u"area", u"base", u"br", u"col", u"embed", u"hr", u"img", u"input", u"link", u"meta",
                         u"source", u"track", u"wbr"});
}

// The start tags that close an open paragraph in the HTML parser.
bool FermeUnParagraphe(QStringView nom)
{
    return EstDans(nom, {u"address", u"article", u"aside", u"blockquote", u"center", u"details", u"dialog", u"dir",
                         u"div", u"dl", u"dd", u"dt", u"fieldset", u"figcaption", u"figure", u"footer", u"form",
                         u"h1", u"h2", u"h3", u"h4", u"h5", u"h6", u"header", u"hgroup", u"hr", u"li", u"listing",
                         u"main", u"menu", u"nav", u"ol", u"p", u"pre", u"section", u"summary", u"table", u"ul",
                         u"xmp", u"plaintext"});
}

bool EstTitreHtml(QStringView nom)
{
    return EstDans(nom, {u"h1", u"h2", u"h3", u"h4", u"h5", u"h6"});
}

// The end of a tag that starts at debut (on its "<"), quotes respected: the
// index of its ">", or -1 when the text ends first.
qsizetype FinBalise(QStringView texte, qsizetype debut)
{
    // A null character means that no quote is open. In a tag with title="a>b" the first ">" is
    // passed over, and the one after the closing quote ends the tag. A "<" outside quotes shows
    // that the tag was never closed.
    QChar guillemet;
    for (qsizetype i = debut + 1; i < texte.size(); ++i) {
        QChar const c = texte[i];
        if (!guillemet.isNull()) {
            if (c == guillemet)
                guillemet = QChar();
        } else if (c == u'"' || c == u'\'') {
            guillemet = c;
        } else if (c == u'>') {
            return i;
        } else if (c == u'<') {
            return -1;
        }
    }
    return -1;
}

} // namespace

// Walks the text once, tag by tag. The stack holds views into the input, and copieDepuis marks
// where the part not yet copied begins. For <html><body><div/></body></html> the output is
// <!DOCTYPE html><html><body><div></div></body></html>. At the first doubtful construct the
// function gives up, and what was built so far is dropped.
std::optional<QString> XhtmlPourAnalyseurHtml(QStringView xhtml)
{
    QString sortie;
    sortie.reserve(xhtml.size() + 64);
    std::vector<QStringView> ouverts;
    bool racineVue = false;
    bool doctype = false;
    qsizetype copieDepuis = 0;
    auto const estOuvert = [&](auto predicat) {
        return std::any_of(ouverts.begin(), ouverts.end(), predicat);
    };
    qsizetype i = 0;
    while (i < xhtml.size()) {
        if (xhtml[i] != u'<') {
            ++i;
            continue;
        }
        QStringView const reste = xhtml.mid(i);
        // Tested before the general "<!" case, which a comment would also match. A comment may
        // hold quotes and ">" that FinBalise would misread.
        if (reste.startsWith(u"<!--")) {
            qsizetype const fin = xhtml.indexOf(u"-->", i + 4);
            if (fin < 0)
                return std::nullopt;
            i = fin + 3;
            continue;
        }
        // An XML declaration also begins with "<?", so a text that starts with one is refused.
        if (reste.startsWith(u"<![CDATA[") || reste.startsWith(u"<?"))
            return std::nullopt;
        if (reste.startsWith(u"<!")) {
            // A document type with declarations between brackets fails here, since FinBalise stops
            // at their "<". One that comes after the root is refused as well.
            qsizetype const fin = FinBalise(xhtml, i);
            if (fin < 0 || racineVue)
                return std::nullopt;
            doctype = true;
            i = fin + 1;
            continue;
        }
        qsizetype const fin = FinBalise(xhtml, i);
        if (fin < 0)
            return std::nullopt;
        bool const fermante = reste.startsWith(u"</");
        qsizetype debutNom = i + (fermante ? 2 : 1);
        qsizetype finNom = debutNom;
        while (finNom < fin && EstCaractereNom(xhtml[finNom]))
            ++finNom;
        QStringView const nom = xhtml.mid(debutNom, finNom - debutNom);
        if (nom.isEmpty() || !EstLettreAscii(nom[0]) || nom.contains(u':'))
            return std::nullopt;
        if (fermante) {
            // A closing tag must name the innermost open element. For <b><i></b> the HTML parser
            // would repair the nesting in its own way, so such a text is refused.
            if (ouverts.empty() || ouverts.back().compare(nom, Qt::CaseInsensitive) != 0)
                return std::nullopt;
            ouverts.pop_back();
            i = fin + 1;
            continue;
        }
        if (!racineVue) {
            if (nom.compare(u"html", Qt::CaseInsensitive) != 0)
                return std::nullopt;
            racineVue = true;
            if (!doctype) {
                // What precedes the root is copied first, so the declaration lands directly before
                // "<html". The mark then moves to the root's "<", which the next copy takes.
                sortie += xhtml.mid(copieDepuis, i - copieDepuis);
                sortie += u"<!DOCTYPE html>";
                copieDepuis = i;
            }
        }
        auto const memeNom = [](QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
        // Where the HTML parser would close or move elements, the trees differ.
        if (FermeUnParagraphe(nom) && estOuvert([&](QStringView o) { return memeNom(o, u"p"); }))
            return std::nullopt;
        if (EstTitreHtml(nom) && estOuvert([](QStringView o) { return EstTitreHtml(o); }))
            return std::nullopt;
        if ((memeNom(nom, u"a") || memeNom(nom, u"form")) &&
            estOuvert([&](QStringView o) { return memeNom(o, nom); }))
            return std::nullopt;
        // The HTML parser inserts a tbody between a table and a row placed directly in it, which
        // would add an element that the XHTML tree does not have.
        if (memeNom(nom, u"tr") && !ouverts.empty() && memeNom(ouverts.back(), u"table"))
            return std::nullopt;
        bool const autoFermee = xhtml[fin - 1] == u'/';
        if (autoFermee) {
            // HTML ignores the slash on an element that is not void and leaves it open; <script
            // src="a.js"/> would swallow the rest of the page as script text. The copy stops
            // before the slash and the closing tag is written out, so nothing is pushed on the
            // stack.
            if (!EstVideHtml(nom)) {
                sortie += xhtml.mid(copieDepuis, fin - 1 - copieDepuis);
                sortie += u"></";
                sortie += nom;
                sortie += u'>';
                copieDepuis = fin + 1;
            }
            i = fin + 1;
            continue;
        }
        if (EstVideHtml(nom)) {
            // Never open: a closing tag of it closes nothing, and is refused
            // below (HTML would read "</br>" as another break).
            i = fin + 1;
            continue;
        }
        ouverts.push_back(nom);
        i = fin + 1;
        if (memeNom(nom, u"script") || memeNom(nom, u"style")) {
            // Raw text in HTML: no entity is read there and no tag ends it
            // but its own.
            QString const fermeture = QStringLiteral("</") + nom.toString();
            qsizetype const finTexte = xhtml.indexOf(fermeture, i, Qt::CaseInsensitive);
            if (finTexte < 0)
                return std::nullopt;
            QStringView const contenu = xhtml.mid(i, finTexte - i);
            // XML decodes "&amp;" and reads tags here, while HTML keeps both as plain characters,
            // so the script or sheet would differ.
            if (contenu.contains(u'&') || contenu.contains(u'<'))
                return std::nullopt;
            // The scan resumes on the closing tag itself, so the ordinary path checks its name and
            // pops the element. A longer name such as "</scripts>" fails that check.
            i = finTexte;
        }
    }
    // An empty text, or one without a root, ends here, as does one with an element still open.
    if (!racineVue || !ouverts.empty())
        return std::nullopt;
    // Copies what follows the last change. When nothing was changed, this is the whole text.
    sortie += xhtml.mid(copieDepuis);
    return sortie;
}

} // namespace OutilsAfficheurHtml
