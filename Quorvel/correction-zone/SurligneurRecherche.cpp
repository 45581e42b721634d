#include "Quorvel/correction-zone/SurligneurRecherche.h"

#include "Quorvel/preferences/PrefsQt.h"
#include "libguikit/core/ThemesQt.h"

SurligneurRecherche::SurligneurRecherche(QTextDocument *document, QColor const &fond) : QSyntaxHighlighter(document)
{
    QColor opaque = fond;
    opaque.setAlpha(255);
    format.setBackground(opaque);
}

QColor SurligneurRecherche::CouleurDesPreferences()
{
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste()) {
        Prefs::sCouleurPrefs const c = prefs->DonneCouleur(true);
        return QColor(c.rouge, c.vert, c.bleu);
    }
    QColor couleur = ThemesQt::Instance()->DonneCouleur(QStringLiteral("couleurSurlignesDefautPrefs"));
    couleur.setAlpha(255);
    return couleur;
}

void SurligneurRecherche::MetsExpression(QRegularExpression const &nouvelle, bool nouvelActif)
{
    if (nouvelActif == actif && nouvelle == expression)
        return;
    expression = nouvelle;
    actif = nouvelActif;
    rehighlight();
}

void SurligneurRecherche::highlightBlock(QString const &texte)
{
    if (!actif || expression.pattern().isEmpty() || !expression.isValid())
        return;
    QRegularExpressionMatchIterator it = expression.globalMatch(texte);
    while (it.hasNext()) {
        QRegularExpressionMatch const m = it.next();
        if (m.capturedLength() > 0)
            setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()), format);
    }
}
