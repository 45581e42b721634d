// The program viewer's dispatch of a selection report whose context is 4 KB
// (percent-encoded), from the command URL to SignalSelection on a real viewer,
// beside QUrlQuery reading the same query and comparing its five values with
// the previous report's, in the same run. Two reports that differ by their
// position alternate, so that every dispatch changes the state and emits.
// "rapport" is the dispatch's time over QUrlQuery's (target: at most 1.5).
// Then the frameless window's hit test over 10,000 cursor positions on a window
// with three title-zone widgets of 20 children each, beside QWidget::childAt on
// the same points of the same widgets (target: at most 1.5, as it runs on every
// mouse move), first as the pure function, then on a real module window.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <random>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>

#include "MesureAlternee.h"
#include "Quorvel/works/DAfficheurHtmlQWebKit.h"
#include "Quorvel/shell-windows/FenModuleQt.h"
#include "Quorvel/works/ZonesCadreFenetre.h"
#include "libnetkit/viewer/DAfficheurHtmlQWebKitGenerique.h"

namespace {

QString ContexteBanc()
{
    QString const motif = QStringLiteral("La porte claque fort ; l'élève « déjà » reçu, ");
    QString texte;
    while (texte.size() < 4096)
        texte += motif;
    texte.truncate(4096);
    return texte;
}

QUrl RapportBanc(QString const &contexte, int position)
{
    return QUrl(QStringLiteral("qorvetatselection:&contexte=") + QString::fromLatin1(QUrl::toPercentEncoding(contexte)) +
                QStringLiteral("&position=") + QString::number(position) +
                QStringLiteral("&selection=porte&fragment=porte_1&langue=fr"));
}

struct EtatReference {
    QString contexte, position, selection, fragment, langue;
};

// What a plain reader would do: the query after the scheme, decoded, and the
// five values compared with the stored ones.
bool LisAvecQUrlQuery(QUrl const &url, EtatReference &etat)
{
    QUrlQuery const requete(url.path(QUrl::FullyEncoded));
    EtatReference nouveau{requete.queryItemValue(QStringLiteral("contexte"), QUrl::FullyDecoded),
                          requete.queryItemValue(QStringLiteral("position"), QUrl::FullyDecoded),
                          requete.queryItemValue(QStringLiteral("selection"), QUrl::FullyDecoded),
                          requete.queryItemValue(QStringLiteral("fragment"), QUrl::FullyDecoded),
                          requete.queryItemValue(QStringLiteral("langue"), QUrl::FullyDecoded)};
    bool const change = nouveau.contexte != etat.contexte || nouveau.position != etat.position ||
                        nouveau.selection != etat.selection || nouveau.fragment != etat.fragment ||
                        nouveau.langue != etat.langue;
    etat = std::move(nouveau);
    return change;
}

void DispatchSelection(benchmark::State &etat)
{
    QWidget fenetre;
    DAfficheurHtmlAbstraitPourQuorvel *abstrait = CreeAfficheurHtml(&fenetre, nullptr);
    auto *afficheur = dynamic_cast<DAfficheurHtmlQWebKit *>(abstrait);
    if (afficheur == nullptr) {
        etat.SkipWithError("no viewer");
        return;
    }
    long signaux = 0;
    QObject::connect(afficheur, &DAfficheurHtmlQtAbs::SignalSelection, afficheur, [&](QString) { ++signaux; });
    QString const contexte = ContexteBanc();
    QUrl const rapports[] = {RapportBanc(contexte, 3), RapportBanc(contexte, 4)};
    EtatReference reference;
    long changements = 0;
    int i = 0;
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        QUrl const &u = rapports[i++ & 1];
        mesure.Tour([&] { changements += LisAvecQUrlQuery(u, reference); },
                    [&] { afficheur->PriseTraiteUrlQorvProtocole(u); });
        etat.SetIterationTime(mesure.DernierReel(1));
    }
    if (signaux != changements || QString(afficheur->DonneContexteSelection()) != contexte ||
        reference.contexte != contexte) {
        etat.SkipWithError("the dispatch and the reference disagree");
    }
    mesure.Ratio(etat, 1, "rapport");
}

// 10,000 points over the three 300-pixel title zones and below them: childAt
// on the zone under each point (the reference), then the hit test.
template <typename Zone> void MesureZonesBanc(benchmark::State &etat, std::vector<QWidget *> const &zones, Zone zoneDe)
{
    std::mt19937 alea(7);
    std::uniform_int_distribution<int> x(0, 899), y(0, 60);
    QList<QPoint> points;
    for (int i = 0; i < 10000; ++i)
        points.append(QPoint(x(alea), y(alea)));
    bancs::MesureAlternee<2> mesure;
    long somme = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (QPoint const &p : points) {
                    QWidget *const zone = zones[std::min<std::size_t>(p.x() / 300, zones.size() - 1)];
                    if (zone->geometry().contains(p))
                        benchmark::DoNotOptimize(zone->childAt(p - zone->pos()));
                }
            },
            [&] {
                for (QPoint const &p : points)
                    somme += zoneDe(p);
            });
        etat.SetIterationTime(mesure.DernierReel(1));
    }
    benchmark::DoNotOptimize(somme);
    mesure.Ratio(etat, 1, "rapport");
}

void ZonesCadre(benchmark::State &etat)
{
    QWidget fenetre;
    fenetre.setGeometry(0, 0, 900, 600);
    ZonesCadreFenetre::Geometrie g;
    g.fenetre = QRect(0, 0, 900, 600);
    g.minimum = QSize(200, 100);
    g.maximum = QSize(16777215, 16777215);
    QList<QWidget *> zones;
    for (int z = 0; z < 3; ++z) {
        auto *zone = new QWidget(&fenetre);
        zone->setGeometry(z * 300, 0, 300, 40);
        ZonesCadreFenetre::ZoneTitre titre;
        titre.rect = zone->geometry();
        for (int i = 0; i < 20; ++i) {
            QWidget *enfant = (i % 3 == 0) ? static_cast<QWidget *>(new QLabel(QStringLiteral("x"), zone))
                                           : static_cast<QWidget *>(new QPushButton(zone));
            enfant->setGeometry(i * 15, 5, 14, 30);
            titre.enfants.append({QRect(zone->pos() + enfant->pos(), enfant->size()), i % 3 == 0, i == 19});
        }
        g.zones.append(titre);
        zones.append(zone);
    }
    fenetre.show();
    MesureZonesBanc(etat, std::vector<QWidget *>(zones.begin(), zones.end()),
                    [&g](QPoint p) { return ZonesCadreFenetre::DonneZone(g, p); });
}

// The same points on a real module window, whose hit test first describes the
// title-zone widget under the cursor (its place and its visible children) and
// then asks the pure function: what each mouse move over the window costs.
void ZonesCadreFenetreModule(benchmark::State &etat)
{
    FenModuleQt::ForceCadrePropreSurPlateforme(true);
    FenModuleQt fenetre;
    fenetre.setMinimumSize(200, 100);
    auto *centre = new QWidget(&fenetre);
    fenetre.setCentralWidget(centre);
    std::vector<QWidget *> zones;
    for (int z = 0; z < 3; ++z) {
        auto *zone = new QWidget(centre);
        zone->setGeometry(z * 300, 0, 300, 40);
        for (int i = 0; i < 20; ++i) {
            QWidget *enfant = (i % 3 == 0) ? static_cast<QWidget *>(new QLabel(QStringLiteral("x"), zone))
                                           : static_cast<QWidget *>(new QPushButton(zone));
            enfant->setGeometry(i * 15, 5, 14, 30);
        }
        zones.push_back(zone);
    }
    fenetre.MetsWidgetsZoneTitre(zones);
    fenetre.InitialiseCadreFenetre();
    fenetre.setGeometry(0, 0, 900, 600);
    fenetre.show();
    MesureZonesBanc(etat, zones, [&fenetre](QPoint p) { return fenetre.DonneZoneCadre(p); });
    FenModuleQt::ForceCadrePropreSurPlateforme(std::nullopt);
}

} // namespace

BENCHMARK(ZonesCadre)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK(ZonesCadreFenetreModule)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK(DispatchSelection)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    DAfficheurHtmlQWebKitGenerique::InstalleScheme();
    DAfficheurHtmlQWebKit::InstalleSchemesCommandes();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
