// The short formatted notes' conversion to the limited HTML (ConvertisEnHtmlLimite,
// what DEditeurAvecFormattage::DonneTexteRiche returns) of a 20,000-character
// document of words in bold, italic and links, beside QTextDocument::toHtml of the
// same document, in the same run. "rapport" is the conversion's time over toHtml's.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include "MesureAlternee.h"
#include "libguikit/composites/HtmlLimite.h"

namespace {

// About 20,000 characters in paragraphs of ten words, one word in four bold, one in
// five italic, one in seven a link (one address in three).
void RemplisDocumentBanc(QTextDocument &document)
{
    QTextCursor curseur(&document);
    int n = 0;
    while (document.characterCount() < 20000) {
        QTextCharFormat format;
        format.setFontWeight(n % 4 == 0 ? QFont::Bold : QFont::Normal);
        format.setFontItalic(n % 5 == 0);
        if (n % 7 == 0) {
            format.setAnchor(true);
            format.setAnchorHref(QStringLiteral("https://exemple.fr/page%1?a=1&b=2").arg(n % 3));
        }
        curseur.insertText(QStringLiteral("mot%1").arg(n % 97), format);
        curseur.insertText(QStringLiteral(" "), QTextCharFormat());
        if (++n % 10 == 0)
            curseur.insertBlock();
    }
}

void ConversionHtmlLimite(benchmark::State &etat)
{
    QTextDocument document;
    RemplisDocumentBanc(document);
    if (ConvertisEnHtmlLimite(document, 2147483647).isEmpty())
        etat.SkipWithError("empty conversion");
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour([&] { benchmark::DoNotOptimize(document.toHtml()); },
                    [&] { benchmark::DoNotOptimize(ConvertisEnHtmlLimite(document, 2147483647)); });
        etat.SetIterationTime(mesure.DernierReel(1));
    }
    mesure.Ratio(etat, 1, "rapport");
}

} // namespace

BENCHMARK(ConversionHtmlLimite)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
