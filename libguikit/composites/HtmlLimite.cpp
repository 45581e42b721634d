/*
 * Reduces a rich text document to a small set of HTML tags, and decides which addresses may be
 * links. The conversion walks the paragraphs and their runs of uniform format, counts and cuts the
 * plain text, then escapes it and wraps it in tags. A link stays open from run to run, so each way
 * out of a paragraph must close it. The document class at the end refuses resource loading.
 */
#include "libguikit/composites/HtmlLimite.h"

#include <QTextBlock>
#include <QTextFragment>
#include <QUrl>

#include "libcorekit/settings/RoutinesHTML.h"

namespace {

// One run's text escaped as the limited HTML writes it: the escaping of HTMLiser,
// whatever the text starts with (a typed "<html>" is text like any other), line
// ends as "<br/>", then the kept tags restored.
QString EchappeRunHtmlLimite(QString texte, QList<QString> const &balisesGardees)
{
    if (texte.isEmpty())
        return texte;
    texte = EchappeHtmlLimite(texte);
    // The pair goes first; otherwise it would become two breaks.
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("<br/>"));
    texte.replace(u'\n', QStringLiteral("<br/>"));
    texte.replace(u'\r', QStringLiteral("<br/>"));
    // Restoring comes after the escaping, since the kept tags are looked for in their escaped
    // form.
    if (!balisesGardees.isEmpty())
        RoutinesGeneralesQt::GarderBaliseHTML(texte, balisesGardees);
    return texte;
}

} // namespace

// One pass over the source, so an ampersand produced by an escape is not escaped again.
QString EchappeHtmlLimite(QString const &texte)
{
    QString sortie;
    sortie.reserve(texte.size() + texte.size() / 8);
    for (QChar const c : texte) {
        switch (c.unicode()) {
        case u'&':
            sortie += QLatin1String("&amp;");
            break;
        case u'<':
            sortie += QLatin1String("&lt;");
            break;
        case u'>':
            sortie += QLatin1String("&gt;");
            break;
        case u'"':
            sortie += QLatin1String("&quot;");
            break;
        case u'\'':
            sortie += QLatin1String("&apos;");
            break;
        default:
            sortie += c;
        }
    }
    return sortie;
}

bool EstAdresseWebPermise(QString const &adresse)
{
    QUrl const url(adresse.trimmed(), QUrl::TolerantMode);
    // Relative addresses and schemes such as mailto have no host and stop here; an ftp address has
    // one and fails on the scheme below.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    QString const schema = url.scheme().toLower();
    return schema == QLatin1String("http") || schema == QLatin1String("https");
}

QString ConvertisEnHtmlLimite(QTextDocument const &document, int maximum, QList<QString> const &balisesGardees)
{
    if (maximum < 1)
        return {};
    QString sortie;
    QString lienOuvert;
    bool lienEstOuvert = false;
    // Counts plain text only; tags and escapes are free.
    qint64 compte = 0;
    auto fermeLien = [&] {
        if (lienEstOuvert) {
            sortie += QLatin1String("</a>");
            lienEstOuvert = false;
            lienOuvert.clear();
        }
    };
    QString const ouvertureLien = QStringLiteral("<a class=\"") + QString::fromUtf16(kClasseLienExterne) +
                                  QStringLiteral("\" href=\"");
    for (QTextBlock bloc = document.begin(); bloc.isValid(); bloc = bloc.next()) {
        bool const dernierBloc = !bloc.next().isValid();
        for (QTextBlock::iterator it = bloc.begin(); !it.atEnd(); ++it) {
            QTextFragment const fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            QString texte = fragment.text();
            // Qt marks a line break inside a paragraph with U+2028; it becomes an ordinary line
            // end, which the escaping turns into a break tag.
            texte.replace(QChar(0x2028), u'\n');
            texte.replace(QChar(0x2029), u'\n');
            // Images and other objects leave no text behind.
            texte.remove(QChar::ObjectReplacementCharacter);
            compte += texte.size();
            bool const coupe = compte > maximum;
            if (coupe) {
                // With a maximum of 10, 8 already counted and a run of 5, the count is 13 and 5 -
                // 3 = 2 characters are kept.
                qint64 const garde = texte.size() - (compte - maximum);
                texte = garde > 0 ? texte.left(garde) : QString();
            }
            QTextCharFormat const format = fragment.charFormat();
            QString adresse = format.anchorHref();
            // Only web links survive; any other address leaves its text as plain text.
            if (!adresse.isEmpty() && !EstAdresseWebPermise(adresse))
                adresse.clear();
            // A run without a permitted link ends the open one, even when it has no text left.
            if (adresse.isEmpty())
                fermeLien();
            if (!texte.isEmpty()) {
                // Escaping follows the cut, so an entity cannot be split.
                texte = EchappeRunHtmlLimite(texte, balisesGardees);
                if (format.fontWeight() == QFont::Bold)
                    texte = QLatin1String("<b>") + texte + QLatin1String("</b>");
                if (format.fontItalic())
                    texte = QLatin1String("<i>") + texte + QLatin1String("</i>");
                // The link opens outside the bold and italic tags, which are complete within each
                // run; a change of format therefore leaves it open.
                if (!adresse.isEmpty() && (!lienEstOuvert || adresse != lienOuvert)) {
                    fermeLien();
                    sortie += ouvertureLien;
                    sortie += EchappeHtmlLimite(adresse);
                    sortie += QLatin1String("\">");
                    lienOuvert = adresse;
                    lienEstOuvert = true;
                }
                sortie += texte;
            }
            if (coupe) {
                // The cut may fall inside a link, which must be closed before returning.
                fermeLien();
                return sortie;
            }
        }
        fermeLien();
        if (!dernierBloc) {
            sortie += QLatin1String("<br/>");
            // The break takes the last place; empty paragraphs beyond it add nothing.
            if (++compte > maximum)
                return sortie;
        }
    }
    return sortie;
}

DocumentSansRessources::DocumentSansRessources(QObject *parent) : QTextDocument(parent) {}

DocumentSansRessources::~DocumentSansRessources() = default;

// An invalid variant stands for no resource; the base method would try to read local files.
QVariant DocumentSansRessources::loadResource(int, QUrl const &)
{
    return {};
}
