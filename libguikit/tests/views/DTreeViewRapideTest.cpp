#include <QStandardItemModel>

#include <gtest/gtest.h>

#include "libguikit/core/DTreeViewRapide.h"

// Every row takes the first row's height, whatever its own size hint, and
// nothing is animated until asked.
TEST(DTreeViewRapide, RangeesUniformesSansAnimation)
{
    QStandardItemModel modele;
    for (int i = 0; i < 50; ++i)
        modele.appendRow(new QStandardItem(QStringLiteral("rangée %1").arg(i)));
    modele.item(7)->setSizeHint(QSize(10, 200));
    DTreeViewRapide vue;
    vue.setModel(&modele);
    vue.resize(300, 400);
    vue.show();
    EXPECT_TRUE(vue.uniformRowHeights());
    EXPECT_FALSE(vue.isAnimated());
    EXPECT_EQ(vue.visualRect(modele.index(7, 0)).height(), vue.visualRect(modele.index(0, 0)).height());
    vue.MetsAnimation(true);
    EXPECT_TRUE(vue.isAnimated());
}
