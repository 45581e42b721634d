/*
 * Paints an opaque background behind the matches of one expression, by two routes. Qt calls
 * highlightBlock for a paragraph it highlights again, while a new expression goes from
 * MetsExpression to RattrapePlage, which writes the formats straight into the layouts. Both stamp
 * the paragraph's user data with the generation counter, and RattrapePlage skips paragraphs whose
 * stamp is current. The two routes must yield the same ranges for the same text, so a change to
 * the match filter belongs in both highlightBlock and FormatsDuParagraphe.
 */
#include "Quorvel/correction-zone/SurligneurRecherche.h"

#include <algorithm>

#include <QTextBlock>
#include <QTextDocument>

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

namespace {

// The expression a paragraph's highlight comes from.
struct GenerationBloc : QTextBlockUserData {
    explicit GenerationBloc(int g) : generation(g) {}
    int generation;
};

} // namespace

bool SurligneurRecherche::BlocAJour(QTextBlock const &bloc) const
{
    // The cast holds only while every user data set on this document's blocks is a GenerationBloc;
    // a block without any counts as out of date.
    auto const *donnees = static_cast<GenerationBloc const *>(bloc.userData());
    return donnees != nullptr && donnees->generation == generation;
}

void SurligneurRecherche::MarqueAJour(QTextBlock &bloc) const
{
    if (auto *donnees = static_cast<GenerationBloc *>(bloc.userData()))
        donnees->generation = generation;
    else
        bloc.setUserData(new GenerationBloc(generation));
}

void SurligneurRecherche::MetsExpression(QRegularExpression const &nouvelle, bool nouvelActif)
{
    if (nouvelActif == actif && nouvelle == expression)
        return;
    expression = nouvelle;
    actif = nouvelActif;
    // Makes every paragraph's stamp stale at once without visiting any; those outside the range
    // caught up below keep their old formats until RattrapePlage reaches them.
    ++generation;
    QTextDocument *doc = document();
    if (doc == nullptr)
        return;
    if (plageVisible) {
        auto const [debut, fin] = plageVisible();
        RattrapePlage(debut, fin);
    } else {
        RattrapePlage(0, doc->characterCount());
    }
}

void SurligneurRecherche::RattrapePlage(int debut, int fin)
{
    QTextDocument *doc = document();
    if (doc == nullptr)
        return;
    // Qt's rehighlight marks each paragraph whose formats changed dirty on
    // its own, and the layout then places every later paragraph again: on a
    // long text, a new search cost seconds. The paragraphs' formats are set
    // here, as highlightBlock gives them, and the changed stretch is marked
    // dirty once.
    int debutSale = -1;
    int finSale = -1;
    QTextBlock bloc = doc->findBlock(std::max(debut, 0));
    if (!bloc.isValid())
        bloc = doc->begin();
    for (; bloc.isValid() && bloc.position() <= fin; bloc = bloc.next()) {
        if (BlocAJour(bloc))
            continue;
        QTextLayout *disposition = bloc.layout();
        if (disposition == nullptr)
            continue;
        if (!disposition->preeditAreaText().isEmpty()) {
            // Text being composed keeps Qt's own handling.
            rehighlightBlock(bloc);
            // No stamp is needed here, since rehighlightBlock runs highlightBlock, which sets it.
            continue;
        }
        // Stamped before the comparison, so that a paragraph whose formats turn out unchanged is
        // not searched again on the next call.
        MarqueAJour(bloc);
        QList<QTextLayout::FormatRange> plages = FormatsDuParagraphe(bloc.text());
        if (plages == disposition->formats())
            continue;
        disposition->setFormats(plages);
        if (debutSale < 0)
            debutSale = bloc.position();
        // The stretch runs from the first changed paragraph to the end of the last: changes in
        // paragraphs at 0 (length 10) and 40 (length 5) mark 45 characters once, unchanged ones
        // between included.
        finSale = bloc.position() + bloc.length();
    }
    if (debutSale >= 0)
        doc->markContentsDirty(debutSale, finSale - debutSale);
}

QList<QTextLayout::FormatRange> SurligneurRecherche::FormatsDuParagraphe(QString const &texte) const
{
    // Matches that touch make one range, as the highlighter merges equal
    // formats of neighbouring characters.
    QList<QTextLayout::FormatRange> plages;
    if (!actif || expression.pattern().isEmpty() || !expression.isValid())
        return plages;
    QRegularExpressionMatchIterator it = expression.globalMatch(texte);
    while (it.hasNext()) {
        QRegularExpressionMatch const m = it.next();
        int const debut = static_cast<int>(m.capturedStart());
        int const longueur = static_cast<int>(m.capturedLength());
        if (longueur <= 0)
            continue;
        // Matches of "ab" in "ababx" at 0 and 2 become one range of length 4. Left apart, they
        // would differ from the merged formats highlightBlock leaves, and RattrapePlage would mark
        // an unchanged paragraph dirty.
        if (!plages.isEmpty() && plages.last().start + plages.last().length == debut) {
            plages.last().length += longueur;
            continue;
        }
        QTextLayout::FormatRange plage;
        plage.start = debut;
        plage.length = longueur;
        plage.format = format;
        plages.append(plage);
    }
    return plages;
}

void SurligneurRecherche::highlightBlock(QString const &texte)
{
    QTextBlock bloc = currentBlock();
    // Stamped before the early return, because having no formats is also the current state when
    // the search is inactive.
    MarqueAJour(bloc);
    if (!actif || expression.pattern().isEmpty() || !expression.isValid())
        return;
    QRegularExpressionMatchIterator it = expression.globalMatch(texte);
    while (it.hasNext()) {
        QRegularExpressionMatch const m = it.next();
        if (m.capturedLength() > 0)
            setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()), format);
    }
}
