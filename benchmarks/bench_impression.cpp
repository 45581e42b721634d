// Printing a four-page real page (Debian's reference manual, chapter 1, cut at
// the paragraph that ends its fourth A4 page) with a header, a footer and a note into a PDF printer at 1,200 dots
// per inch, beside QWebEngineView::print of the same page into the same kind of
// printer (the engine's own print path), in the same run. "rapport" is our time
// over the engine's; "pic_Mo" is the peak resident memory of the process during
// our print alone (freed heap returned and the kernel's peak reset before it),
// "depart_Mo" the resident memory it starts from (the engine, the two viewers and
// their pages), "hausse_Mo" what our print adds, in MB. Our path renders
// each PDF page in bands of at most 64 MB.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QWebEngineView>

#include <algorithm>
#include <cstring>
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

// A line of /proc/self/status ("VmHWM:", "VmRSS:") in MB.
double MemoireMoBanc(char const *champ)
{
    std::ifstream statut("/proc/self/status");
    std::string ligne;
    while (std::getline(statut, ligne))
        if (ligne.rfind(champ, 0) == 0)
            return std::stod(ligne.substr(std::strlen(champ))) / 1024.0;
    return 0;
}

// The pages of the viewer's page printed to PDF on A4.
int PagesBanc(DAfficheurHtmlQWebKitGenerique &afficheur)
{
    auto *vue = qobject_cast<QWebEngineView *>(afficheur.PreteWebView());
    QByteArray pdf;
    bool fini = false;
    vue->page()->printToPdf(
        [&](QByteArray const &octets) {
            pdf = octets;
            fini = true;
        },
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)));
    AttendsBanc([&] { return fini; });
    QBuffer tampon(&pdf);
    tampon.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&tampon);
    return document.pageCount();
}

// The chapter cut at the end of a paragraph so that it prints on four A4 pages
// (the engine's own print has no page range that works: it fails past the first).
bool ChargeQuatrePagesBanc(DAfficheurHtmlQWebKitGenerique &afficheur, QString const &chapitre)
{
    QList<qsizetype> fins;
    for (qsizetype i = chapitre.indexOf(QStringLiteral("</p>")); i >= 0; i = chapitre.indexOf(QStringLiteral("</p>"), i + 1))
        fins.append(i + 4);
    qsizetype bas = 0;
    qsizetype haut = fins.size() - 1;
    while (bas <= haut) {
        qsizetype const milieu = (bas + haut) / 2;
        afficheur.PrendsHtml(UniChaine(chapitre.left(fins[milieu]) + QStringLiteral("</body></html>")), false);
        if (!AttendsBanc([&] { return afficheur.JavascriptEstAccessible(); }))
            return false;
        int const pages = PagesBanc(afficheur);
        if (pages == 4)
            return true;
        if (pages < 4)
            bas = milieu + 1;
        else
            haut = milieu - 1;
    }
    return false;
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
    note.PrendsHtml(UniChaine(u"<body style='margin:0'><div style='height:40px'></div><div style='height:80px;"
                              u"background:rgb(252,237,191)'>Note : chapitre 1 du manuel de référence.</div></body>"),
                    false);
    if (!AttendsBanc([&] { return note.JavascriptEstAccessible(); }) || !ChargeQuatrePagesBanc(afficheur, html)) {
        etat.SkipWithError("the pages did not load on four pages");
        return;
    }
    auto *vue = qobject_cast<QWebEngineView *>(afficheur.PreteWebView());
    ImprimanteBancImpression objet;
    objet.note = &note;
    bancs::MesureAlternee<2> mesure;
    double pic = 0;
    double depart = 0;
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
                // What the engine's print freed goes back first: the peak is ours.
                malloc_trim(0);
                RemetPicMemoireBanc();
                depart = std::max(depart, MemoireMoBanc("VmRSS:"));
                afficheur.ImprimeWebView(imprimante.get(), QRect(), true, &objet);
                AttendsBanc([&] { return objet.fins == attendu; });
                imprimante.reset();
                pic = std::max(pic, MemoireMoBanc("VmHWM:"));
            });
        etat.SetIterationTime(mesure.DernierReel(1));
    }
    mesure.Ratio(etat, 1, "rapport");
    etat.counters["pic_Mo"] = pic;
    etat.counters["depart_Mo"] = depart;
    etat.counters["hausse_Mo"] = pic - depart;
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
