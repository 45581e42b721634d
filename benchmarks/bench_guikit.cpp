// The widget toolkit's text work beside Qt's own way of doing it, in the same
// run: theme substitution in a 200 KB style sheet of 5,000 references (beside a
// QRegularExpression::globalMatch scan with a QHash look-up), 1,000 list entries
// with mark-up drawn through DonneTexteAvecFormat and QTextLayout (beside
// QTextDocument::setHtml and drawContents of the same entries in HTML), and
// 10,000 titles elided by DLabelElision (beside QFontMetrics::elidedText).
// "rapport" is the toolkit's time over the reference's.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextLayout>

#include "MesureAlternee.h"
#include "libguikit/core/DLabelElision.h"
#include "libguikit/core/TexteAvecFormat.h"
#include "libguikit/core/ThemesQt.h"

namespace {

// Shared by DessinListe and Elision, so both sides of each measurement lay out text with the same
// font. The size is in pixels, which keeps it independent of the screen's resolution.
QFont Police()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    return f;
}

// A style sheet of about 200 KB (in UTF-8) naming 5,000 variables of the table.
QString Feuille(ThemesQt const &themes)
{
    // The rule sheet cycles through the theme's own variable names. The index is taken modulo
    // noms.size(), so the variable table must not be empty.
    QStringList noms;
    for (auto const &[nom, valeur] : themes.DonneVariables())
        noms << nom;
    QString feuille;
    for (int i = 0; i < 5000; ++i)
        feuille += QStringLiteral("#o%1{color:@%2;}\n").arg(i).arg(noms[i % noms.size()]);
    // Padding is a comment without any reference, so it adds bytes and leaves the 5,000 references
    // alone. Each line is 18 bytes, so a padded sheet ends between 200,000 and 200,017 bytes.
    while (feuille.toUtf8().size() < 200000)
        feuille += QStringLiteral("/* remplissage */\n");
    return feuille;
}

// The same substitution with a regular expression and a hash.
QString SubstitutionRegex(QString const &texte, QRegularExpression const &motif, QHash<QString, QString> const &table)
{
    QString sortie;
    sortie.reserve(texte.size() + texte.size() / 4);
    // p marks the end of the text already copied. With x mapped to red, "a:@x;b" matches from 2 to
    // 4: "a:" and "red" are appended, p becomes 4, and the final append adds ";b".
    qsizetype p = 0;
    for (QRegularExpressionMatchIterator it = motif.globalMatch(texte); it.hasNext();) {
        QRegularExpressionMatch const m = it.next();
        auto const v = table.constFind(m.captured(1));
        // An unknown name leaves p where it is, so the reference is copied unchanged along with
        // the text before the next replacement.
        if (v == table.constEnd())
            continue;
        sortie.append(QStringView(texte).mid(p, m.capturedStart() - p));
        sortie.append(*v);
        p = m.capturedEnd();
    }
    sortie.append(QStringView(texte).mid(p));
    return sortie;
}

void Substitution(benchmark::State &etat)
{
    ThemesQt const themes;
    QString const feuille = Feuille(themes);
    QHash<QString, QString> table;
    for (auto const &[nom, valeur] : themes.DonneVariables())
        table.insert(nom, valeur);
    // The name runs up to white space or one of ; , ) [ ] { }, and the capture leaves out the @,
    // so it matches the table's keys.
    QRegularExpression const motif(QStringLiteral("@([^\\s;,)\\[\\]{}]+)"));
    // Both paths must give the same sheet before their times are compared. On a difference the
    // benchmark is marked as failed and the loop below runs no iteration.
    if (SubstitutionRegex(feuille, motif, table) != themes.AppliquerVariable(feuille))
        etat.SkipWithError("the two substitutions differ");
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour([&] { benchmark::DoNotOptimize(SubstitutionRegex(feuille, motif, table)); },
                    [&] { benchmark::DoNotOptimize(themes.AppliquerVariable(feuille)); });
        // The registration uses manual time, so this value is what gets reported: the time of the
        // second function, the toolkit's. The reference shows only through the ratio.
        etat.SetIterationTime(mesure.DernierReel(1));
    }
    mesure.Ratio(etat, 1, "rapport");
    etat.counters["octets"] = static_cast<double>(feuille.toUtf8().size());
    etat.counters["references"] = static_cast<double>(feuille.count(u'@'));
}

// The same entry in the two notations. The toolkit's string has a space before the equals sign of
// the colour attribute, the HTML has none.
struct Entree {
    UniChaine balisee;
    QString html;
};

std::vector<Entree> Entrees()
{
    std::vector<Entree> e;
    for (int i = 0; i < 1000; ++i) {
        QString const n = QString::number(i);
        e.push_back({UniChaine(QStringLiteral("<b>mot%1</b>, <i>n. m.</i> sens <font color =\"#187ebc\">%1</font> "
                                              "<sup>2</sup> exemple")
                                   .arg(n)),
                     QStringLiteral("<b>mot%1</b>, <i>n. m.</i> sens <font color=\"#187ebc\">%1</font> "
                                    "<sup>2</sup> exemple")
                         .arg(n)});
    }
    return e;
}

void DessinListe(benchmark::State &etat)
{
    std::vector<Entree> const entrees = Entrees();
    QFont const police = Police();
    // Entry i is drawn at i * interligne, so the 1,000 entries stay inside the image as long as
    // the line spacing is at most 20 pixels.
    QImage image(400, 20 * 1000, QImage::Format_ARGB32_Premultiplied);
    int const interligne = QFontMetrics(police).lineSpacing();
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                // Each function opens its own painter and closes it on return, because an image
                // accepts one active painter at a time. Opening and closing are therefore timed on
                // both sides.
                QPainter p(&image);
                QTextDocument document;
                document.setDefaultFont(police);
                // A QTextDocument has a margin by default, which would shift the text from where
                // the layout path draws it.
                document.setDocumentMargin(0);
                for (std::size_t i = 0; i < entrees.size(); ++i) {
                    document.setHtml(entrees[i].html);
                    // Saving and restoring undoes the translation; without it the offsets would
                    // add up from one entry to the next.
                    p.save();
                    p.translate(0, static_cast<double>(i) * interligne);
                    document.drawContents(&p, QRectF(0, 0, 400, interligne));
                    p.restore();
                }
            },
            [&] {
                QPainter p(&image);
                for (std::size_t i = 0; i < entrees.size(); ++i) {
                    auto const f = RoutinesGeneralesQt::DonneTexteAvecFormat(entrees[i].balisee, police);
                    QTextLayout layout(f.texte, police);
                    // The formats go in before the layout begins, since bold or resized text
                    // changes the glyph widths that the line is measured with.
                    layout.setFormats(f.formats);
                    layout.beginLayout();
                    // One line is created, so text that does not fit in 400 pixels is not
                    // continued below.
                    QTextLine ligne = layout.createLine();
                    ligne.setLineWidth(400);
                    layout.endLayout();
                    layout.draw(&p, QPointF(0, static_cast<double>(i) * interligne));
                }
            });
        etat.SetIterationTime(mesure.DernierReel(1));
    }
    mesure.Ratio(etat, 1, "rapport");
}

void Elision(benchmark::State &etat)
{
    QStringList titres;
    // The running number makes each title distinct: title 10 ends in "version 3", as 10 % 7 is 3.
    for (int i = 0; i < 10000; ++i)
        titres << QStringLiteral("Document %1 — lettre à la commission des affaires culturelles, version %2").arg(i).arg(i % 7);
    QFont const police = Police();
    QFontMetrics const mesures(police);
    DLabelElision label;
    label.PrendsPolice(police);
    label.PrendsModeElision(DLabelElision::ElisionFin);
    QSize const taille(180, 20);
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (QString const &t : titres)
                    benchmark::DoNotOptimize(mesures.elidedText(t, Qt::ElideRight, taille.width()));
            },
            [&] {
                for (QString const &t : titres) {
                    // The label is reused for all titles, so each one is set first, then fitted to
                    // the size, then its result read.
                    label.PrendsTexte(t, false);
                    label.AjusteElision(taille);
                    benchmark::DoNotOptimize(label.EstEliday());
                }
            });
        etat.SetIterationTime(mesure.DernierReel(1));
    }
    mesure.Ratio(etat, 1, "rapport");
}

} // namespace

// The two seconds are counted in manual time, that is the toolkit's share; the run itself lasts
// longer because the reference runs as well.
BENCHMARK(Substitution)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(DessinListe)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(Elision)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char **argv)
{
    // The platform is chosen before QApplication is built, because its constructor loads the
    // platform plug-in. A value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Called while the application object still exists; that object is destroyed when main
    // returns.
    ThemesQt::DetruisToi();
    return 0;
}
