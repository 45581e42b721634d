#pragma once

// Paints the background of every match of the find bar's expression in the
// text view's document, while a search is active. GUI thread only.

#include <QColor>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QTextLayout>

class SurligneurRecherche : public QSyntaxHighlighter {
    Q_OBJECT

public:
    SurligneurRecherche(QTextDocument *document, QColor const &fond);

    // Re-highlights the whole document when the expression or the flag changed.
    void MetsExpression(QRegularExpression const &expression, bool actif);
    bool EstActif() const { return actif; }
    QRegularExpression const &DonneExpression() const { return expression; }
    QTextCharFormat const &DonneFormat() const { return format; }

    // The preferences' main highlight colour, opaque (the theme's default
    // without preferences).
    static QColor CouleurDesPreferences();

protected:
    void highlightBlock(QString const &texte) override;

private:
    // The ranges highlightBlock gives a paragraph of this text.
    QList<QTextLayout::FormatRange> FormatsDuParagraphe(QString const &texte) const;

    QRegularExpression expression;
    QTextCharFormat format;
    bool actif = false;
};
