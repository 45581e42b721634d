/*
 * Checks that DSortFilterProxyModel sorts text by the language set through the fixture, leaves
 * comparisons with numbers to QSortFilterProxyModel, and answers AccepteIndex in line with its
 * filter. Small in-memory models feed the proxies. The sorting test reads rows back through Ordre,
 * while the others call lessThan or AccepteIndex directly with source indexes. The fixture's
 * locale call must come before any comparison, since the expected orders are French.
 */
#include <gtest/gtest.h>

#include <QAbstractListModel>
#include <QVariant>
#include <QStringListModel>

#include "libcorekit/strings/CollationLocale.h"
#include "libcorekit/strings/DSortFilterProxyModel.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

// Reads through the model it is given, so for a proxy row r is a sorted row and the list shows the
// order after sorting.
QStringList Ordre(QAbstractItemModel const &modele)
{
    QStringList l;
    for (int r = 0; r < modele.rowCount(); ++r)
        l << modele.index(r, 0).data().toString();
    return l;
}

// Opens lessThan to the tests.
struct Sonde : DSortFilterProxyModel {
    using DSortFilterProxyModel::lessThan;
};

struct SondeBase : QSortFilterProxyModel {
    using QSortFilterProxyModel::lessThan;
};

// A list of any values, one per row.
class ModeleValeurs : public QAbstractListModel {
public:
    explicit ModeleValeurs(QVariantList v) : valeurs(std::move(v)) {}
    int rowCount(QModelIndex const &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(valeurs.size());
    }
    QVariant data(QModelIndex const &index, int role) const override
    {
        // QVariantList::value gives an invalid QVariant for a row outside the list, so a stray
        // index is harmless here.
        return role == Qt::DisplayRole ? valeurs.value(index.row()) : QVariant();
    }

private:
    QVariantList valeurs;
};

// A proxy that keeps only the rows whose text starts with "a".
struct FiltreA : DSortFilterProxyModel {
    bool filterAcceptsRow(int ligne, QModelIndex const &parent) const override
    {
        return sourceModel()->index(ligne, 0, parent).data().toString().startsWith(QLatin1Char('a'));
    }
};

class DSortFilterProxyModelTest : public testing::Test {
protected:
    void SetUp() override { UniChaineInitialiseOuUtiliseLocale(UniChaine(std::u16string_view(u"fr_FR"))); }
};

} // namespace

TEST_F(DSortFilterProxyModelTest, FrenchTextsSortInTheLanguagesOrder)
{
    QStringListModel source({QStringLiteral("Zèbre"), QStringLiteral("éléphant"), QStringLiteral("cote"),
                             QStringLiteral("côte"), QStringLiteral("Abricot"), QStringLiteral("œuf"),
                             QStringLiteral("ours")});
    DSortFilterProxyModel proxy;
    proxy.setSourceModel(&source);
    proxy.sort(0);
    QStringList const ordre = Ordre(proxy);
    // é before Z, where code units would put Z first; œ with the o words.
    EXPECT_LT(ordre.indexOf(QStringLiteral("éléphant")), ordre.indexOf(QStringLiteral("Zèbre")));
    EXPECT_LT(ordre.indexOf(QStringLiteral("Abricot")), ordre.indexOf(QStringLiteral("cote")));
    EXPECT_LT(ordre.indexOf(QStringLiteral("œuf")), ordre.indexOf(QStringLiteral("Zèbre")));
    EXPECT_LT(ordre.indexOf(QStringLiteral("cote")), ordre.indexOf(QStringLiteral("éléphant")));
    EXPECT_LT(ordre.indexOf(QStringLiteral("côte")), ordre.indexOf(QStringLiteral("éléphant")));
    EXPECT_EQ(ordre.first(), QStringLiteral("Abricot"));
    EXPECT_EQ(ordre.last(), QStringLiteral("Zèbre"));
    // œ is U+0153, above é (U+00E9) and the ASCII letters, so comparing code units puts œuf last
    // where the language puts Zèbre.
    QSortFilterProxyModel brut;
    brut.setSourceModel(&source);
    brut.sort(0);
    EXPECT_EQ(Ordre(brut).last(), QStringLiteral("œuf")); // raw order, for contrast
}

TEST_F(DSortFilterProxyModelTest, NonTextValuesSortAsTheBaseProxyAndEqualTextsAreNotLess)
{
    ModeleValeurs source({QStringLiteral("été"), 10, 9, QStringLiteral("été"), QStringLiteral("Zoo")});
    Sonde proxy;
    proxy.setSourceModel(&source);
    SondeBase base;
    base.setSourceModel(&source);
    // lessThan takes source indexes, not proxy ones. Rows 0 and 3 hold the same text, rows 1 and 2
    // the numbers 10 and 9.
    auto i = [&](int r) { return source.index(r, 0); };
    // Compared as text, "10" would come before "9" and both results would flip.
    EXPECT_FALSE(proxy.lessThan(i(1), i(2)));
    EXPECT_TRUE(proxy.lessThan(i(2), i(1)));
    // Text against a number: whatever the base proxy says.
    EXPECT_EQ(proxy.lessThan(i(0), i(1)), base.lessThan(i(0), i(1)));
    EXPECT_EQ(proxy.lessThan(i(1), i(0)), base.lessThan(i(1), i(0)));
    // Two texts: by the language, where the base proxy goes by code units.
    EXPECT_TRUE(proxy.lessThan(i(0), i(4)));
    // é is U+00E9 and Z is U+005A, so by code units été comes after Zoo.
    EXPECT_FALSE(base.lessThan(i(0), i(4)));
    // Equal texts must give false both ways, as a sort needs a strict ordering.
    EXPECT_FALSE(proxy.lessThan(i(0), i(3)));
    EXPECT_FALSE(proxy.lessThan(i(3), i(0)));
}

TEST_F(DSortFilterProxyModelTest, AccepteIndexFollowsTheFilterAndItsOverrides)
{
    QStringListModel source({QStringLiteral("abc"), QStringLiteral("bcd"), QStringLiteral("axe")});
    FiltreA proxy;
    proxy.setSourceModel(&source);
    // The argument is a source index, so a row the filter hides can still be asked about.
    EXPECT_TRUE(proxy.AccepteIndex(source.index(0, 0)));
    EXPECT_FALSE(proxy.AccepteIndex(source.index(1, 0)));
    EXPECT_EQ(proxy.rowCount(), 2);

    DSortFilterProxyModel simple;
    simple.setSourceModel(&source);
    // The fixed string matches anywhere in the text, so "cd" accepts "bcd" but not "abc".
    simple.setFilterFixedString(QStringLiteral("cd"));
    EXPECT_FALSE(simple.AccepteIndex(source.index(0, 0)));
    EXPECT_TRUE(simple.AccepteIndex(source.index(1, 0)));
}
