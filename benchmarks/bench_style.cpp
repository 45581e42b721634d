// The application style beside plain Fusion, in the same run: a tree view of 2,000
// visible rows whose item texts carry mark-up, each view painted into an image of
// its own size (its rows at its own height) through
// DStyleProxy (the reference: the same view painted by Fusion alone); and the
// style's tag interpreter on 1,000 item texts (the reference: QTextDocument::setHtml
// of the same texts). "rapport" is the style's time over the reference's.

#include <benchmark/benchmark.h>

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTextDocument>

#include "ApplicationBancGui.h"
#include "MesureAlternee.h"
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
        if (style != nullptr)
            for (QWidget *w : {static_cast<QWidget *>(&vue), vue.viewport(), static_cast<QWidget *>(vue.header())})
                w->setStyle(style);
        vue.setModel(Modele(&vue));
        vue.setUniformRowHeights(true);
        vue.selectionModel()->select(vue.model()->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        int const hauteur = vue.sizeHintForRow(0) * 2000 + vue.header()->sizeHint().height() + 8;
        vue.resize(360, hauteur);
        image = QImage(vue.size(), QImage::Format_ARGB32_Premultiplied);
        vue.setAttribute(Qt::WA_DontShowOnScreen);
        vue.show();
        // The view lays its items out from the event loop.
        QCoreApplication::processEvents();
        vue.doItemsLayout();
    }
    void Peins()
    {
        QPainter painter(&image);
        vue.render(&painter);
    }
    // Of the view's own size: each view shows its 2,000 rows at its own row height.
    QImage image;
};

void PeintureArbre(benchmark::State &etat)
{
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    Vue reference(fusion.get());
    Vue proxy(nullptr);
    if (qEnvironmentVariableIsSet("QUORVEL_BANC_IMAGES")) {
        // The top of both paintings, to see that each drew its rows.
        for (auto [vue, nom] : {std::pair{&reference, "fusion"}, std::pair{&proxy, "proxy"}}) {
            vue->Peins();
            vue->image.copy(0, 0, 360, 200).save(qEnvironmentVariable("QUORVEL_BANC_IMAGES") +
                                                QStringLiteral("/%1.png").arg(QLatin1String(nom)));
        }
    }
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour([&] { reference.Peins(); }, [&] { proxy.Peins(); });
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
    return LanceBancsGui(argc, argv);
}
