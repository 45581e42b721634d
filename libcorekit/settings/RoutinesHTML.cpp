#include "libcorekit/settings/RoutinesHTML.h"

#include <QRegularExpression>

namespace RoutinesGeneralesQt {

void HTMLiser(QString &texte, QList<QString> const &balisesGardees)
{
    if (texte.isEmpty() || texte.startsWith(QStringLiteral("<HTML>"), Qt::CaseInsensitive) ||
        texte.startsWith(QStringLiteral("<QT>"), Qt::CaseInsensitive))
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

void GarderBaliseHTML(QString &texte, QList<QString> const &balises)
{
    if (balises.isEmpty() || texte.isEmpty())
        return;
    for (QString const &balise : balises) {
        if (balise == QStringLiteral("a")) {
            static QRegularExpression const lien(QStringLiteral("&lt;a href=&quot;.*&quot;&gt;"));
            QList<QRegularExpressionMatch> correspondances;
            for (auto it = lien.globalMatch(texte); it.hasNext();)
                correspondances.append(it.next());
            // From the last to the first, so that the earlier spans keep their places.
            for (qsizetype i = correspondances.size() - 1; i >= 0; --i) {
                QString libre = correspondances[i].captured();
                libre.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
                libre.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
                libre.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
                texte.replace(correspondances[i].capturedStart(), correspondances[i].capturedLength(), libre);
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
