// The statistics panels' refreshes, on the words of the French text of
// Debian's reference manual (its first 400,000 characters, cut at a line end):
// - switching panels: the categories, tenses, words and languages panels each
//   refreshed and painted, beside filling a QStandardItemModel with the same
//   figures and painting a QTableView of them ("ratio_bascule", target at
//   most 2);
// - the words panel after a keystroke (one word's count raised): every word
//   of the text in its tree, sorted, the ten most frequent charted, beside std::partial_sort of the
//   same counts into a QStandardItemModel shown in a QListView
//   ("ratio_mots", target at most 2).
// The panels read their figures through their reading hooks here, so that
// what is timed is the panels' own work, not the engine's counting.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <vector>

#include <QApplication>
#include <QHash>
#include <QListView>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/prism-panels/PanneauCategorie.h"
#include "Quorvel/prism-panels/PanneauLangue.h"
#include "Quorvel/prism-panels/PanneauRecurrence.h"
#include "Quorvel/prism-panels/PanneauTemps.h"
#include "benchmarks/ManuelDebianBanc.h"
#include "benchmarks/MesureAlternee.h"

namespace {

using Entree = PanneauCategorie::EntreeStatistique;

std::vector<PanneauRecurrence::Mot> &MotsManuel()
{
    static std::vector<PanneauRecurrence::Mot> mots = [] {
        QString const texte = QString::fromStdU16String(bancs::TexteManuelDebian("fr", 400000));
        QHash<QString, int64_t> comptes;
        for (QString const &m : texte.split(QRegularExpression(QStringLiteral("[^\\w]+")), Qt::SkipEmptyParts))
            ++comptes[m];
        std::vector<PanneauRecurrence::Mot> liste;
        for (auto it = comptes.cbegin(); it != comptes.cend(); ++it)
            liste.push_back({it.key(), QStringLiteral("n."), it.value(), 1 + static_cast<int>(liste.size() % 5), false});
        return liste;
    }();
    return mots;
}

std::vector<Entree> Figures(int n)
{
    std::vector<Entree> figures;
    std::vector<PanneauRecurrence::Mot> const &mots = MotsManuel();
    for (int i = 0; i < n; ++i) {
        Entree e;
        e.nom = i < static_cast<int>(mots.size()) ? mots[static_cast<std::size_t>(i)].mot : QStringLiteral("x");
        e.nombre = i < static_cast<int>(mots.size()) ? mots[static_cast<std::size_t>(i)].nombre : 1;
        e.texteNombre = QString::number(e.nombre);
        e.principale = i < 8;
        figures.push_back(e);
    }
    return figures;
}

template <typename Base>
class Figuree : public Base {
public:
    explicit Figuree(CtrlCorrecteur &ctrl) : Base(ctrl, nullptr) {}
    void AppliqueSelection(int) override {}
    std::vector<Entree> figures;

protected:
    std::vector<Entree> LisEntrees() override { return figures; }
};

class LanguesFigurees : public PanneauLangue {
public:
    explicit LanguesFigurees(CtrlCorrecteur &ctrl) : PanneauLangue(ctrl, nullptr) {}
    void AppliqueSelection(int) override {}

protected:
    std::vector<LigneLangue> LisLangues() override
    {
        return {{1, QStringLiteral("Français"), 91.5, QStringLiteral("91,5 %")},
                {2, QStringLiteral("Anglais"), 8.4, QStringLiteral("8,4 %")},
                {3, QStringLiteral("Autre"), 0.1, QStringLiteral("0,1 %")}};
    }
};

class MotsFigures : public PanneauRecurrence {
public:
    explicit MotsFigures(CtrlCorrecteur &ctrl) : PanneauRecurrence(ctrl, nullptr) {}

protected:
    // Each refresh follows a keystroke that added one occurrence of a word,
    // so the words' counts are never twice the same; the reference reads the
    // same counts.
    std::vector<Mot> LisMots() override
    {
        std::vector<Mot> &mots = MotsManuel();
        ++mots[frappes++ % mots.size()].nombre;
        return mots;
    }
    void ChoisisMots(std::vector<int> const &) override {}
    void ChangeCategorie(int) override {}

private:
    std::size_t frappes = 0;
};

void BM_BasculePanneaux(benchmark::State &etat)
{
    CtrlCorrecteur ctrl;
    Figuree<PanneauCategorie> categories(ctrl);
    categories.figures = Figures(12);
    Figuree<PanneauTemps> temps(ctrl);
    temps.figures = Figures(11);
    LanguesFigurees langues(ctrl);
    MotsFigures mots(ctrl);
    PanneauRecurrence::MetsAnimationsPermises(false);
    for (QWidget *w : std::initializer_list<QWidget *>{&categories, &temps, &langues, &mots})
        w->resize(320, 600);
    QStandardItemModel modele;
    QTableView table;
    table.setModel(&modele);
    table.resize(320, 600);
    // The same figures as rows: the categories, the tenses, the ten words and
    // the three languages.
    std::vector<std::pair<QString, int64_t>> lignes;
    for (Entree const &e : categories.figures)
        lignes.emplace_back(e.nom, e.nombre);
    for (Entree const &e : temps.figures)
        lignes.emplace_back(e.nom, e.nombre);
    std::vector<PanneauRecurrence::Mot> tries = MotsManuel();
    std::partial_sort(tries.begin(), tries.begin() + std::min<std::ptrdiff_t>(10, std::ssize(tries)), tries.end(),
                      [](auto const &a, auto const &b) { return a.nombre > b.nombre; });
    for (std::size_t i = 0; i < 10 && i < tries.size(); ++i)
        lignes.emplace_back(tries[i].mot, tries[i].nombre);
    for (int i = 0; i < 3; ++i)
        lignes.emplace_back(QStringLiteral("langue"), 30 * i);

    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                modele.clear();
                for (auto const &[nom, nombre] : lignes)
                    modele.appendRow({new QStandardItem(nom), new QStandardItem(QString::number(nombre))});
                benchmark::DoNotOptimize(table.grab());
            },
            [&] {
                for (PanneauParent *p : std::initializer_list<PanneauParent *>{&categories, &temps, &mots, &langues}) {
                    p->Actualise();
                    benchmark::DoNotOptimize(p->grab());
                }
            });
    }
    mesure.Ratio(etat, 1, "ratio_bascule");
}

void BM_MotsApresFrappe(benchmark::State &etat)
{
    CtrlCorrecteur ctrl;
    MotsFigures mots(ctrl);
    mots.resize(320, 600);
    QStandardItemModel modele;
    QListView liste;
    liste.setModel(&modele);
    liste.resize(320, 600);
    std::vector<PanneauRecurrence::Mot> const &source = MotsManuel();
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                std::vector<std::pair<int64_t, int>> comptes;
                comptes.reserve(source.size());
                for (std::size_t i = 0; i < source.size(); ++i)
                    comptes.emplace_back(source[i].nombre, static_cast<int>(i));
                auto const fin = comptes.begin() + std::min<std::ptrdiff_t>(10, std::ssize(comptes));
                std::partial_sort(comptes.begin(), fin, comptes.end(), std::greater<>());
                modele.clear();
                for (auto it = comptes.begin(); it != fin; ++it)
                    modele.appendRow(new QStandardItem(source[static_cast<std::size_t>(it->second)].mot));
                benchmark::DoNotOptimize(liste.grab());
            },
            [&] {
                mots.Actualise();
                benchmark::DoNotOptimize(mots.grab());
            });
    }
    etat.counters["mots"] = static_cast<double>(source.size());
    mesure.Ratio(etat, 1, "ratio_mots");
}

BENCHMARK(BM_BasculePanneaux)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MotsApresFrappe)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir racine;
    qputenv("XDG_CONFIG_HOME", (racine.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (racine.path() + QStringLiteral("/donnees")).toLocal8Bit());
    qputenv("HOME", racine.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (MotsManuel().empty()) {
        std::fprintf(stderr, "debian-reference-fr is not installed\n");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
