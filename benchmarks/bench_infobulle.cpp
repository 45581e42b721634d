// The correction bubble, offscreen, with a scripted explanation view, each
// beside the plain Qt work it stands for in the same run (MesureAlternee
// alternates them):
//
// BM_LignesInfobulle: the rows rebuilt (MetsGraphies with 5 rows of 4 buttons,
// other words each round, then ActualiseAffichage until the view's size answer
// has come and the bubble shows), beside the same labels and tool buttons built
// in a plain QGridLayout and shown. Counter lignes_sur_grille (aim: at most 1.5; this runs at every
// hover of a new word).
//
// BM_PositionInfobulle: PriseAjustePosition on a 20-line detection, beside the
// same per-line boxes computed from QTextCursor rectangles. Counter
// position_sur_curseur (aim: at most 2).

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QToolButton>

#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/TooltipQt.h"
#include "Quorvel/tests/correction-zone/FauxAfficheurInfobulle.h"
#include "Quorvel/tests/correction-zone/FauxZoneControleur.h"
#include "benchmarks/ApplicationBancGui.h"
#include "benchmarks/MesureAlternee.h"
#include "libcorekit/strings/UniChemin.h"

namespace {

using essais_zone::FausseZone;
using essais_zone::FauxControleur;

// The proposals of the word hovered in round n (other words each round, as
// from one hover to the next).
std::vector<sGraphieTT> Lignes(int n = 0)
{
    std::vector<sGraphieTT> g(5);
    char const *textes[] = {"maison", "maisons", "raison", "saison", "liaison"};
    for (size_t i = 0; i < g.size(); ++i) {
        g[i].texte = UniChaine(QStringLiteral("<corr>%1%2</corr>").arg(QLatin1String(textes[i])).arg(n));
        g[i].commandes = {static_cast<eCommandesCorrecteur>(0x8), static_cast<eCommandesCorrecteur>(0x40),
                          static_cast<eCommandesCorrecteur>(0x1000), static_cast<eCommandesCorrecteur>(0x4000)};
    }
    return g;
}

struct Banc {
    FausseZone zone;
    FauxControleur ctrl;
    std::unique_ptr<QWidget> parent;
    TexteCorrigeQt *vue = nullptr;
    std::unique_ptr<essais_zone::StFabriqueFausse> fabrique;
    std::unique_ptr<TooltipQt> bulle;

    explicit Banc(QString const &texte)
    {
        parent = std::make_unique<QWidget>();
        parent->resize(640, 700);
        vue = new TexteCorrigeQt(&zone, &ctrl, parent.get());
        vue->setGeometry(0, 0, 640, 700);
        parent->show();
        vue->InsereTexteAttribue(nbk::ChaineNAvecAttributs(nbk::ChaineN(texte)), 1, 0);
        vue->PriseAccumulTimer();
        zone.vueInfobulle = vue;
        fabrique = std::make_unique<essais_zone::StFabriqueFausse>();
        bulle = std::make_unique<TooltipQt>(parent.get(), &zone, &ctrl);
    }
    ~Banc()
    {
        bulle.reset();
        zone.vueInfobulle = nullptr;
        delete vue;
    }
};

void BM_LignesInfobulle(benchmark::State &etat)
{
    Banc banc(QStringLiteral("Il a vu une maisun au bord de la riviere."));
    TooltipQt &bulle = *banc.bulle;
    std::vector<sGraphieTT> g = Lignes();
    int tour = 0;
    bulle.MetsCible(12, 18, nullptr, nullptr, nullptr, 0, false);
    bulle.MetsEtat(Tooltip::kCorrection);
    bulle.AfficheHtml(UniChaine(u"<html>Explication</html>"), UniChemin());
    std::unique_ptr<QFrame> grille;
    QIcon const icone(QStringLiteral(":/Images/InfobulleCorriger.svg"));
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        g = Lignes(++tour);
        mesure.Tour(
            [&] {
                grille = std::make_unique<QFrame>();
                auto *l = new QGridLayout(grille.get());
                for (int i = 0; i < 5; ++i) {
                    auto *etiquette = new QLabel(QStringLiteral("<html><b>maison%1</b></html>").arg(tour), grille.get());
                    l->addWidget(etiquette, i, 0);
                    auto *cadre = new QFrame(grille.get());
                    auto *h = new QHBoxLayout(cadre);
                    for (int b = 0; b < 4; ++b) {
                        auto *bouton = new QToolButton(cadre);
                        bouton->setIcon(icone);
                        bouton->setText(QStringLiteral(" Corriger"));
                        bouton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
                        h->addWidget(bouton);
                    }
                    h->addStretch();
                    l->addWidget(cadre, i, 1);
                }
                grille->adjustSize();
                grille->show();
                QApplication::processEvents();
            },
            [&] {
                bulle.MetsGraphies(static_cast<int>(g.size()), g.data(), 1);
                bulle.ActualiseVisibilite(true, nullptr);
                while (bulle.AttendTaille())
                    QApplication::processEvents();
                QApplication::processEvents();
                // The rows replaced are deleted later, which processEvents
                // outside an event loop never does: without this they would
                // pile up under the bubble, and their deletion go unmeasured.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            });
    }
    mesure.Ratio(etat, 1, "lignes_sur_grille");
}
BENCHMARK(BM_LignesInfobulle)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_PositionInfobulle(benchmark::State &etat)
{
    QString texte;
    for (int i = 0; i < 40; ++i)
        texte += QStringLiteral("Une phrase assez longue pour remplir une ligne de la vue du correcteur. ");
    Banc banc(texte);
    // A detection of 20 lines, from the start of the text.
    QTextCursor c(banc.vue->document());
    c.movePosition(QTextCursor::Start);
    QTextBlock const bloc = banc.vue->document()->firstBlock();
    QTextLayout const *disposition = bloc.layout();
    int const nbLignes = std::min(20, disposition->lineCount());
    int const fin = disposition->lineAt(nbLignes - 1).textStart() + disposition->lineAt(nbLignes - 1).textLength();
    TooltipQt &bulle = *banc.bulle;
    bulle.MetsCible(0, fin, nullptr, nullptr, nullptr, 0, false);
    bulle.MetsEtat(Tooltip::kCorrection);
    std::vector<sGraphieTT> const g = Lignes();
    bulle.MetsGraphies(2, g.data(), 1);
    bulle.MetsVisibilite(true, false);
    QTextEdit *edition = banc.vue;
    bancs::MesureAlternee<2> mesure;
    int somme = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                QTextCursor curseur(edition->document());
                curseur.setPosition(0);
                for (int i = 0; i < nbLignes; ++i) {
                    QRect const debut = edition->cursorRect(curseur);
                    curseur.movePosition(QTextCursor::EndOfLine);
                    QRect const finLigne = edition->cursorRect(curseur);
                    somme += debut.united(finLigne).height();
                    curseur.movePosition(QTextCursor::NextCharacter);
                }
            },
            [&] { bulle.PriseAjustePosition(); });
    }
    benchmark::DoNotOptimize(somme);
    mesure.Ratio(etat, 1, "position_sur_curseur");
    etat.counters["lignes"] = nbLignes;
}
BENCHMARK(BM_PositionInfobulle)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv) { return LanceBancsGui(argc, argv); }
