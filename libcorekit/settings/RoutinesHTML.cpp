#include "libcorekit/settings/RoutinesHTML.h"

#include <QRegularExpression>
#include <QUrl>

namespace RoutinesGeneralesQt {

void HTMLiser(QString &texte, QList<QString> const &balisesGardees)
{
    // Every text is escaped, whatever it starts with: a word or a document
    // beginning with "<html>" was passed through raw, markup and all.
    if (texte.isEmpty())
        return;
    texte.replace(u'&', QStringLiteral("&amp;"));
    texte.replace(u'<', QStringLiteral("&lt;"));
    texte.replace(u'>', QStringLiteral("&gt;"));
    texte.replace(u'"', QStringLiteral("&quot;"));
    texte = QStringLiteral("<html>") + texte + QStringLiteral("</html>");
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    texte.replace(u'\n', QStringLiteral("<br>"));
    texte.replace(u'\r', QStringLiteral("<br>"));
    texte.replace(u'\'', QStringLiteral("&apos;"));
    GarderBaliseHTML(texte, balisesGardees);
}

static bool EstSchemaLienGarde(QString const &adresse)
{
    QUrl const url(adresse, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    QString const schema = url.scheme().toLower();
    return schema == QLatin1String("http") || schema == QLatin1String("https") ||
           (schema.startsWith(QLatin1String("qorv")) && schema.size() > 4);
}

void GarderBaliseHTML(QString &texte, QList<QString> const &balises)
{
    if (balises.isEmpty() || texte.isEmpty())
        return;
    for (QString const &balise : balises) {
        if (balise == QStringLiteral("a")) {
            // One opening tag at a time, its address free of any other escaped
            // markup: a span from one link to the next would restore whatever
            // lay between (a script), and only the program's own links and web
            // links are kept.
            static QRegularExpression const lien(
                QStringLiteral("&lt;a href=&quot;((?:[^&\\s<>\"']|&amp;)+)&quot;&gt;"));
            QList<QRegularExpressionMatch> correspondances;
            for (auto it = lien.globalMatch(texte); it.hasNext();)
                correspondances.append(it.next());
            // From the last to the first, so that the earlier ones keep their places.
            for (qsizetype i = correspondances.size() - 1; i >= 0; --i) {
                QString const adresse = correspondances[i].captured(1);
                QString brute = adresse;
                brute.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
                if (!EstSchemaLienGarde(brute))
                    continue;
                texte.replace(correspondances[i].capturedStart(), correspondances[i].capturedLength(),
                              QStringLiteral("<a href=\"%1\">").arg(adresse));
            }
        }
        // The name is matched as written, never as a pattern.
        QString const nom = QRegularExpression::escape(balise);
        QRegularExpression const ouvrante(QStringLiteral("&lt;(?=(%1|/%1)&gt;)").arg(nom));
        QRegularExpression const fermante(QStringLiteral("(?<=<%1|/%1)&gt;").arg(nom));
        texte.replace(ouvrante, QStringLiteral("<"));
        texte.replace(fermante, QStringLiteral(">"));
    }
}

QString EnleveBalisesHTML(QString const &texte)
{
    static QRegularExpression const balises(QStringLiteral("<\\/?(b|u|i|font(\\s[^>]*)?)>"));
    QString resultat = texte;
    resultat.remove(balises);
    resultat.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    resultat.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return resultat;
}

} // namespace RoutinesGeneralesQt
