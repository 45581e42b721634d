// The HTML viewer's measure of a 4 MB HTML text (the length of its percent-escaped
// UTF-8 form, which picks the content's route on every PrendsHtml and PrendsXml)
// beside QByteArray::toPercentEncoding of the same text's UTF-8 bytes, in the same
// run. "rapport" is the measure's time over the escaping's; it counts the length
// without building the escaped copy (the reference also pays for the UTF-8 bytes).

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include "MesureAlternee.h"
#include "libnetkit/viewer/OutilsAfficheurHtml.h"

namespace {

// About 4 MB of article-like HTML: French words with accents, tags and attributes.
QString TexteAfficheurBanc()
{
    QString const motif = QStringLiteral(
        "<p class=\"definition\"><span lang=\"fr\">élève</span> : celui qui reçoit l'enseignement "
        "d'un maître ; <a href=\"../guides/accords.html#p2\">voir l'accord</a> — « déjà vu ».</p>\n");
    QString texte;
    texte.reserve(4 * 1024 * 1024 + motif.size());
    while (texte.size() < 4 * 1024 * 1024)
        texte += motif;
    return texte;
}

void MesureAfficheur(benchmark::State &etat)
{
    QString const texte = TexteAfficheurBanc();
    if (OutilsAfficheurHtml::MesureEchappement(texte, true) != texte.toUtf8().toPercentEncoding().size())
        etat.SkipWithError("the measure differs from the escaped length");
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour([&] { benchmark::DoNotOptimize(texte.toUtf8().toPercentEncoding().size()); },
                    [&] { benchmark::DoNotOptimize(OutilsAfficheurHtml::MesureEchappement(texte, true)); });
        etat.SetIterationTime(mesure.DernierReel(1));
    }
    mesure.Ratio(etat, 1, "rapport");
}

} // namespace

BENCHMARK(MesureAfficheur)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

BENCHMARK_MAIN();
