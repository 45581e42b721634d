// The toolkit's combo box list beside Qt's own delegate, in the same run: the
// 5,000 rows of a DComboBox pop-up list (a separator every 50 rows, the first item
// hidden) measured and painted through DComboBoxDeleguay into an image, one row
// after another as the list view does (the reference: the same rows of the same
// list, measured and painted by QStyledItemDelegate). "rapport" is the toolkit's
// time over the reference's.

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QImage>
#include <QPainter>
#include <QStyledItemDelegate>

#include "ApplicationBancGui.h"
#include "MesureAlternee.h"
#include "libguikit/core/DComboBox.h"

namespace {

constexpr int kRangees = 5000;

// A combo's list and a delegate to measure and paint its rows.
struct Liste {
    DComboBox combo;
    QAbstractItemDelegate *deleguay;
    QImage image{240, 40, QImage::Format_ARGB32_Premultiplied};

    explicit Liste(bool toolkit)
    {
        QStringList textes;
        for (int i = 0; i < kRangees; ++i)
            textes << QStringLiteral("élément numéro %1").arg(i);
        combo.addItems(textes);
        for (int i = 50; i < kRangees; i += 50)
            combo.setItemData(i, QStringLiteral("separator"), Qt::AccessibleDescriptionRole);
        combo.CachePremierElement();
        combo.view()->resize(240, 400);
        if (!toolkit)
            combo.view()->setItemDelegate(new QStyledItemDelegate(&combo));
        deleguay = combo.view()->itemDelegate();
    }

    void Peins()
    {
        QAbstractItemView *vue = combo.view();
        QAbstractItemModel *modele = combo.model();
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.initFrom(vue->viewport());
        option.widget = vue;
        option.font = vue->font();
        option.features = QStyleOptionViewItem::HasDisplay;
        for (int r = 0; r < kRangees; ++r) {
            QModelIndex const index = modele->index(r, 0);
            option.rect = QRect(QPoint(0, 0), QSize(240, 40));
            QSize const taille = deleguay->sizeHint(option, index);
            option.rect = QRect(0, 0, 240, taille.height());
            if (taille.height() > 0)
                deleguay->paint(&painter, option, index);
        }
    }
};

void PeintureListe(benchmark::State &etat)
{
    Liste reference(false);
    Liste toolkit(true);
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour([&] { reference.Peins(); }, [&] { toolkit.Peins(); });
        etat.SetIterationTime(mesure.DernierReel(1));
    }
    mesure.Ratio(etat, 1, "rapport");
    etat.counters["rangees"] = kRangees;
}

} // namespace

BENCHMARK(PeintureListe)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char **argv)
{
    return LanceBancsGui(argc, argv);
}
