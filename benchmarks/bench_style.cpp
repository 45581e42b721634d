// The application style beside plain Fusion, in the same run: a tree view of 2,000
// visible rows whose item texts carry mark-up, painted into an image through
// DStyleProxy (the reference: the same view painted by Fusion alone); and the
// style's tag interpreter on 1,000 item texts (the reference: QTextDocument::setHtml
// of the same texts). "rapport" is the style's time over the reference's.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTextDocument>

#include "MesureAlternee.h"
#include "libguikit/core/ThemesQt.h"
#include "libguikit/style/DStyleProxy.h"
#include "libguikit/views/DTreeView.h"

namespace {

QString TexteItem(int i)
{
    return QStringLiteral("<b>mot%1</b>, <i>n. m.</i> sens<sup>2</sup> et suite").arg(i);
}

QStandardItemModel *Modele(QObject *parent)
{
    auto *modele = new QStandardItemModel(0, 2, parent);
    for (int i = 0; i < 2000; ++i)
        modele->appendRow({new QStandardItem(TexteItem(i)), new QStandardItem(QStringLiteral("catégorie %1").arg(i))});
    return modele;
}

// A view tall enough to show every row, drawn by the style given to it and its parts.
struct Vue {
    DTreeView vue;
    explicit Vue(QStyle *style)
    {
        vue.setModel(Modele(&vue));
        if (style != nullptr)
            for (QWidget *w : {static_cast<QWidget *>(&vue), vue.viewport(), static_cast<QWidget *>(vue.header())})
                w->setStyle(style);
        vue.setUniformRowHeights(true);
        vue.selectionModel()->select(vue.model()->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        int const hauteur = vue.sizeHintForRow(0) * 2000 + vue.header()->sizeHint().height() + 8;
        vue.resize(360, hauteur);
        vue.setAttribute(Qt::WA_DontShowOnScreen);
        vue.show();
    }
    void Peins(QImage &image)
    {
        QPainter painter(&image);
        vue.render(&painter);
    }
};

void PeintureArbre(benchmark::State &etat)
{
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    Vue reference(fusion.get());
    Vue proxy(nullptr);
    if (reference.vue.height() != proxy.vue.height())
        proxy.vue.resize(reference.vue.size());
    QImage image(reference.vue.size(), QImage::Format_ARGB32_Premultiplied);
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour([&] { reference.Peins(image); }, [&] { proxy.Peins(image); });
        etat.SetIterationTime(mesure.DernierReel(1));
    }
    mesure.Ratio(etat, 1, "rapport");
    etat.counters["rangees"] = 2000;
}

void Interpreteur(benchmark::State &etat)
{
    std::vector<UniChaine> textes;
    std::vector<QString> html;
    for (int i = 0; i < 1000; ++i) {
        html.push_back(TexteItem(i));
        textes.emplace_back(html.back());
    }
    TableReglesBalises const regles = DStyleProxy::DonneReglesDeBase();
    QTextDocument document;
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (QString const &h : html)
                    document.setHtml(h);
            },
            [&] {
                for (UniChaine const &t : textes)
                    benchmark::DoNotOptimize(texte_riche_style::InterpretePourAffichage(t, regles));
            });
        etat.SetIterationTime(mesure.DernierReel(1));
    }
    mesure.Ratio(etat, 1, "rapport");
    etat.counters["textes"] = 1000;
}

} // namespace

BENCHMARK(PeintureArbre)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(Interpreteur)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(13);
    QApplication::setFont(police);
    QApplication::setStyle(new DStyleProxy(QStyleFactory::create(QStringLiteral("Fusion"))));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ThemesQt::DetruisToi();
    return 0;
}
