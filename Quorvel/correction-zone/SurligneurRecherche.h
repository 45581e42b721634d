#pragma once

// Paints the background of every match of the find bar's expression in the
// text view's document, while a search is active. GUI thread only.

#include <functional>
#include <utility>

#include <QColor>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QTextLayout>

class QTextBlock;

class SurligneurRecherche : public QSyntaxHighlighter {
    Q_OBJECT

public:
    SurligneurRecherche(QTextDocument *document, QColor const &fond);

    // The stretch of the text on screen (its first and last positions). With
    // it, a new expression highlights the paragraphs on screen at once, and
    // the view's painting asks for the others through RattrapePlage as they
    // come on screen: giving formats to a paragraph lays it out again, and on
    // a long text a whole new highlight cost as much as laying the text out
    // anew. Without it every paragraph is highlighted at once.
    using PlageVisible = std::function<std::pair<int, int>()>;
    void MetsPlageVisible(PlageVisible plage) { plageVisible = std::move(plage); }

    // Re-highlights the document when the expression or the flag changed.
    void MetsExpression(QRegularExpression const &expression, bool actif);
    bool EstActif() const { return actif; }
    QRegularExpression const &DonneExpression() const { return expression; }
    QTextCharFormat const &DonneFormat() const { return format; }

    // Whether the paragraph holds the formats of the current expression.
    bool BlocAJour(QTextBlock const &bloc) const;
    // Gives the paragraphs between these positions the current expression's
    // formats where they do not hold them yet.
    void RattrapePlage(int debut, int fin);

    // The preferences' main highlight colour, opaque (the theme's default
    // without preferences).
    static QColor CouleurDesPreferences();

protected:
    void highlightBlock(QString const &texte) override;

private:
    // The ranges highlightBlock gives a paragraph of this text.
    QList<QTextLayout::FormatRange> FormatsDuParagraphe(QString const &texte) const;
    void MarqueAJour(QTextBlock &bloc) const;

    QRegularExpression expression;
    QTextCharFormat format;
    bool actif = false;
    // Counts the changes of expression; a paragraph remembers the one its
    // formats come from.
    int generation = 1;
    PlageVisible plageVisible;
};
