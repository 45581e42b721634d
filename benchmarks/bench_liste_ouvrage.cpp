// The word-family list over 5,000 words in 50 groups, each contender beside
// Qt's plain counterpart in the same run (MesureAlternee):
// - BM_Filtre: the filter pass (keys, separators, the proxy's invalidation)
//   beside a QSortFilterProxyModel filtering the same keys with
//   setFilterFixedString; counter filtre_sur_qt (target at most 1.5).
// - BM_Tri: the sort by category that keeps the groups beside
//   QStandardItemModel::sort on plain items of the same texts; counter
//   tri_sur_qt (target at most 1.5).
// - BM_Peinture: 1,000 rows painted by the list's delegate into a QImage beside
//   QStyledItemDelegate painting the same words; counter peinture_sur_qt
//   (target at most 2).
// The two filter texts and the two sort directions alternate from one round to
// the next so that every round does the whole work.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>

#include "Quorvel/dictionaries/CtrlFamille.h"
#include "Quorvel/works/DOuvrageListeDelegate.h"
#include "Quorvel/works/ModeleOuvrageListe.h"
#include "benchmarks/MesureAlternee.h"

namespace {

constexpr int kGroupes = 50;
constexpr int kMotsParGroupe = 100;

// The generator is taken by reference so that each call moves it on; a copy would return the same
// word every time.
QString MotAuHasard(std::mt19937 &hasard)
{
    static QString const lettres = QStringLiteral("abcdefghijklmnopqrstuvwxyzéèàçœ'’");
    std::uniform_int_distribution<int> longueur(4, 14);
    // Both bounds are included, hence the - 1: the last valid index is size() - 1.
    std::uniform_int_distribution<int> lettre(0, static_cast<int>(lettres.size()) - 1);
    QString mot;
    int const n = longueur(hasard);
    for (int i = 0; i < n; ++i)
        mot += lettres.at(lettre(hasard));
    return mot;
}

CtrlDictionnaires::ListeGroupes Famille()
{
    // The fixed seed gives every call the same words, so the benchmarks work on identical data.
    // The draws follow one sequence (word, category, frequency), and adding or moving one changes
    // all the data after it.
    std::mt19937 hasard(1234);
    QStringList const categories = {QStringLiteral("nom masculin"), QStringLiteral("nom féminin"),
                                    QStringLiteral("verbe"), QStringLiteral("adjectif"), QStringLiteral("adverbe")};
    CtrlDictionnaires::ListeGroupes groupes(kGroupes);
    for (int g = 0; g < kGroupes; ++g) {
        for (int i = 0; i < kMotsParGroupe; ++i) {
            auto m = std::make_shared<CtrlFamille::MotResultat>();
            m->mot = MotAuHasard(hasard);
            QString const categorie = categories.at(static_cast<int>(hasard() % categories.size()));
            m->categorie = categorie;
            // The sort key equals the displayed category, so the list and the plain model, which
            // sorts on its text, order the same strings.
            m->cleTriCategorie = categorie;
            m->frequenceTotale = static_cast<int32_t>(hasard() % 100000);
            // Marks the last word of each group (i = 99), 50 words out of 5,000.
            m->suppletif = i + 1 == kMotsParGroupe;
            groupes[static_cast<std::size_t>(g)].push_back(std::move(m));
        }
    }
    return groupes;
}

// The same rows as plain items: the word, the category, length, frequency, key.
void RemplisSimple(QStandardItemModel &modele, CtrlDictionnaires::ListeGroupes const &groupes)
{
    modele.clear();
    // Comes after clear(), which also drops the columns.
    modele.setColumnCount(5);
    for (auto const &g : groupes) {
        for (auto const &m : g) {
            QString const mot = m->mot;
            // The column order matters: BM_Tri sorts on column 1 and BM_Filtre filters on column
            // 4, whose key comes from LignesOuvrageListe::CleFiltre.
            modele.appendRow({new QStandardItem(mot), new QStandardItem(QString(m->categorie)),
                              new QStandardItem(QString::number(mot.size())),
                              new QStandardItem(QString::number(m->frequenceTotale)),
                              new QStandardItem(QString(LignesOuvrageListe::CleFiltre(m->mot)))});
        }
    }
}

// The order of the fields counts: lignes receives the addresses of modele, proxy and vue, so it is
// declared after them and destroyed before them.
struct Liste {
    CtrlDictionnaires::ListeGroupes groupes = Famille();
    QFont police{QStringLiteral("DejaVu Sans"), 10};
    DStandardItemModelOuvrageListe modele;
    DFiltreProxyOuvrageListe proxy;
    QTreeView vue;
    LignesOuvrageListe lignes{&modele, &proxy, &vue};

    Liste()
    {
        // The model, proxy and view are chained before the fill, so the rows arrive in a list that
        // is already connected.
        proxy.setSourceModel(&modele);
        vue.setModel(&proxy);
        lignes.RemplisListe(groupes, police, true);
    }
};

void BM_Filtre(benchmark::State &etat)
{
    Liste liste;
    QStandardItemModel simple;
    RemplisSimple(simple, liste.groupes);
    QSortFilterProxyModel proxySimple;
    proxySimple.setSourceModel(&simple);
    proxySimple.setFilterKeyColumn(4);
    proxySimple.setFilterCaseSensitivity(Qt::CaseInsensitive);
    QTreeView vueSimple;
    // The plain proxy also gets a view, so both sides have one to notify when rows come and go.
    vueSimple.setModel(&proxySimple);
    QString const filtres[] = {QStringLiteral("ab"), QStringLiteral("e")};
    bancs::MesureAlternee<2> mesure;
    int tour = 0;
    int trouves = 0;
    for (auto _ : etat) {
        // Round 0 filters on "ab", round 1 on "e", round 2 on "ab" again.
        QString const filtre = filtres[tour++ % 2];
        mesure.Tour([&] { proxySimple.setFilterFixedString(filtre); },
                    [&] { trouves = liste.lignes.AppliqueFiltre(UniChaine(filtre)); });
        benchmark::DoNotOptimize(proxySimple.rowCount());
        benchmark::DoNotOptimize(liste.proxy.rowCount());
    }
    mesure.Ratio(etat, 1, "filtre_sur_qt");
    // Holds the last round's result only, so it depends on the number of iterations: an odd count
    // ends on "ab", an even one on "e".
    etat.counters["trouves"] = trouves;
}

void BM_Tri(benchmark::State &etat)
{
    CtrlDictionnaires::ListeGroupes const groupes = Famille();
    QFont const police(QStringLiteral("DejaVu Sans"), 10);
    DStandardItemModelOuvrageListe modele;
    QTreeView vue;
    vue.setModel(&modele);
    // No proxy here: the view sits directly on the model, and the time is that of the model's own
    // sort.
    LignesOuvrageListe lignes(&modele, nullptr, &vue);
    lignes.RemplisListe(groupes, police, true);
    // With sorting enabled, the view would sort as soon as the indicator changes below, and the
    // measured sort would find its rows already in order. It follows the fill so that it has the
    // last word.
    vue.setSortingEnabled(false);
    QStandardItemModel simple;
    RemplisSimple(simple, groupes);
    bancs::MesureAlternee<2> mesure;
    int tour = 0;
    for (auto _ : etat) {
        Qt::SortOrder const sens = tour++ % 2 == 0 ? Qt::DescendingOrder : Qt::AscendingOrder;
        // Set outside the measured lambdas, and before them, so that the header already shows the
        // column and direction being sorted.
        vue.header()->setSortIndicator(1, sens);
        mesure.Tour([&] { simple.sort(1, sens); }, [&] { modele.sort(1, sens); });
    }
    mesure.Ratio(etat, 1, "tri_sur_qt");
}

void BM_Peinture(benchmark::State &etat)
{
    Liste liste;
    DOuvrageListeDelegate delegue(&liste.vue);
    delegue.MetsMentionSuppletif(UniChaine(QStringLiteral(" – Supplétif")));
    QStandardItemModel simple;
    RemplisSimple(simple, liste.groupes);
    QTreeView vueSimple;
    vueSimple.setModel(&simple);
    QStyledItemDelegate standard;
    constexpr int kLignes = 1000;
    // A fixed height leaves size hints out of the measure. Row r starts at 20 * r, so row 999
    // covers 19,980 to 20,000 and exactly fills the image.
    constexpr int kHauteur = 20;
    QImage image(300, kHauteur * kLignes, QImage::Format_ARGB32_Premultiplied);
    // Taking the base classes lets one loop serve both contenders, so they differ only in
    // delegate, model and view.
    auto const peins = [&](QAbstractItemDelegate &d, QAbstractItemModel &m, QWidget *vue) {
        QPainter p(&image);
        QStyleOptionViewItem option;
        option.initFrom(vue);
        option.widget = vue;
        // The list's font is imposed on both sides; otherwise each would take its own view's and
        // the text drawn would differ in size.
        option.font = liste.police;
        option.state = QStyle::State_Enabled;
        for (int r = 0; r < kLignes; ++r) {
            option.rect = QRect(0, r * kHauteur, 300, kHauteur);
            d.paint(&p, option, m.index(r, 0));
        }
    };
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        image.fill(Qt::white);
        mesure.Tour([&] { peins(standard, simple, &vueSimple); },
                    [&] { peins(delegue, liste.modele, &liste.vue); });
    }
    mesure.Ratio(etat, 1, "peinture_sur_qt");
}

} // namespace

BENCHMARK(BM_Filtre)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tri)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Peinture)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Placed before QApplication so that Qt finds this language when it first reads the system
    // locale.
    qputenv("LANG", "fr_FR.UTF-8");
    QApplication application(argc, argv);
    // Fixes the locale that default-constructed QLocale objects take, so results don't depend on
    // the machine's settings; it must precede the benchmarks.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
