// Printing a four-page real page (the first pages of Debian's reference manual,
// chapter 1) with a header, a footer and a note into a PDF printer at 1,200 dots
// per inch, beside QWebEngineView::print of the same page into the same kind of
// printer (the engine's own print path), in the same run. "rapport" is our time
// over the engine's; "pic_Mo" is the peak resident memory of the process during
// our print alone (the kernel's peak is reset before it), in MB. Our path renders
// each PDF page in bands of at most 64 MB.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QWebEngineView>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "MesureAlternee.h"
#include "libguikit/core/DImprimanteAbs.h"
#include "libnetkit/viewer/DAfficheurHtmlQWebKitGenerique.h"

namespace {

// Bands as the program's printer object lays them out, marks in plain colours.
class ImprimanteBancImpression : public DImprimanteAbs {
public:
    QWidget *note = nullptr;
    int fins = 0;
    ZonesPage DonneZonesPage(QPrinter *imprimante) override
    {
        double const r = imprimante->resolution();
        QRect const p = imprimante->pageRect(QPrinter::DevicePixel).toRect();
        QRect const page(0, 0, p.width(), p.height());
        QRect const corps(int(0.5 * r), int(0.4 * r), page.width() - int(0.75 * r), page.height() - int(0.8 * r));
        QRect const entete(corps.left(), int(0.2 * r), corps.width(), int(0.2 * r));
        QRect const pied(corps.left(), corps.bottom(), corps.width(), int(0.2 * r));
        QRect const bandeNote(corps.left(), pied.top() - int(0.29 * r), corps.width(), int(0.29 * r));
        return {page, imprimante->paperRect(QPrinter::DevicePixel).toRect(), corps, entete, pied, bandeNote};
    }
    void DessineEntete(QPrinter *imprimante, QPainter *peintre, int page) override
    {
        peintre->drawText(DonneZonesPage(imprimante)[3], Qt::AlignRight, QStringLiteral("Quorvel – page %1").arg(page));
    }
    void DessinePiedDePage(QPrinter *imprimante, QPainter *peintre, int) override
    {
        peintre->drawText(DonneZonesPage(imprimante)[4], Qt::AlignLeft, QStringLiteral("Quorvel"));
    }
    QWidget *DonneWidgetAImprimer() override { return note; }
    void TermineImpression() override { ++fins; }
};

std::unique_ptr<QPrinter> ImprimanteBanc(QString const &fichier)
{
    auto imprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    imprimante->setOutputFormat(QPrinter::PdfFormat);
    imprimante->setOutputFileName(fichier);
    imprimante->setPageSize(QPageSize(QPageSize::A4));
    imprimante->setFromTo(1, 4);
    return imprimante;
}

bool AttendsBanc(std::function<bool()> const &condition)
{
    QElapsedTimer chrono;
    chrono.start();
    while (!condition()) {
        if (chrono.elapsed() > 300000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

void RemetPicMemoireBanc()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double PicMemoireMoBanc()
{
    std::ifstream statut("/proc/self/status");
    std::string ligne;
    while (std::getline(statut, ligne))
        if (ligne.rfind("VmHWM:", 0) == 0)
            return std::stod(ligne.substr(6)) / 1024.0;
    return 0;
}

void ImpressionBanc(benchmark::State &etat)
{
    QFile chapitre(QStringLiteral("/usr/share/debian-reference/ch01.fr.html"));
    if (!chapitre.open(QIODevice::ReadOnly)) {
        etat.SkipWithError("debian-reference-fr is missing");
        return;
    }
    QString const html = QString::fromUtf8(chapitre.readAll());
    QTemporaryDir dossier;
    DAfficheurHtmlQWebKitGenerique afficheur(nullptr, QWebEngineScript::MainWorld);
    DAfficheurHtmlQWebKitGenerique note(nullptr, QWebEngineScript::MainWorld);
    for (DAfficheurHtmlQWebKitGenerique *a : {&afficheur, &note}) {
        a->resize(800, 600);
        a->show();
    }
    afficheur.PrendsCheminContenu(UniChaine(u"/usr/share/debian-reference"));
    afficheur.PrendsHtml(UniChaine(html), false);
    note.PrendsHtml(UniChaine(u"<body style='margin:0'><div style='height:40px'></div><div style='height:80px;"
                              u"background:rgb(252,237,191)'>Note : chapitre 1 du manuel de référence.</div></body>"),
                    false);
    if (!AttendsBanc([&] { return afficheur.JavascriptEstAccessible() && note.JavascriptEstAccessible(); })) {
        etat.SkipWithError("the pages did not load");
        return;
    }
    auto *vue = qobject_cast<QWebEngineView *>(afficheur.PreteWebView());
    ImprimanteBancImpression objet;
    objet.note = &note;
    bancs::MesureAlternee<2> mesure;
    double pic = 0;
    int tour = 0;
    for (auto _ : etat) {
        ++tour;
        mesure.Tour(
            [&] {
                auto imprimante = ImprimanteBanc(dossier.filePath(QStringLiteral("moteur%1.pdf").arg(tour)));
                bool fini = false;
                auto c = QObject::connect(vue, &QWebEngineView::printFinished, [&](bool) { fini = true; });
                vue->print(imprimante.get());
                AttendsBanc([&] { return fini; });
                QObject::disconnect(c);
            },
            [&] {
                auto imprimante = ImprimanteBanc(dossier.filePath(QStringLiteral("nous%1.pdf").arg(tour)));
                int const attendu = objet.fins + 1;
                RemetPicMemoireBanc();
                afficheur.ImprimeWebView(imprimante.get(), QRect(), true, &objet);
                AttendsBanc([&] { return objet.fins == attendu; });
                imprimante.reset();
                pic = std::max(pic, PicMemoireMoBanc());
            });
        etat.SetIterationTime(mesure.DernierReel(1));
    }
    mesure.Ratio(etat, 1, "rapport");
    etat.counters["pic_Mo"] = pic;
}

} // namespace

BENCHMARK(ImpressionBanc)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    DAfficheurHtmlQWebKitGenerique::InstalleScheme();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
