// Building the settings panels: every panel of the real tree (the application
// and linguistic settings of a started engine) built by VuePanneauReglage
// for a display context, then refreshed (ActualiseWidgets), beside building
// the same number of widgets of the same Qt classes (check boxes, combo boxes
// with the same items, sliders, line edits, group boxes, labels, buttons,
// spin boxes, list views) into grid layouts from a flat list made from the
// tree. Prints the ratio ours / plain ("ratio", "ratio_cpu"); the target is
// at most 1.5, since the largest panel is built when the user first opens it.
// Also prints how many Qt widgets each side makes ("widgets_qt",
// "widgets_qt_simples").
//
// A third contender tells the two halves of the ratio apart: it makes, from
// plain Qt classes, as many widgets of each Qt class as our panels are made of
// (a toolkit check box counts as the QWidget it derives from, its inner box as
// a QCheckBox; the children Qt itself makes, such as a scroll area's viewport
// and bars, are left to the Qt widget that makes them), flat in one grid per
// panel. "ratio_memes_widgets" is its time over the reference's: what the
// number of widgets costs, the frames, bars and scroll areas the reference
// leaves out; ratio / ratio_memes_widgets is what our making of each costs.
// A fourth builds the reference's widgets inside the frames every panel has
// (outer frame, scroll area, top bar, the recommended-values bar):
// "ratio_avec_cadres" is its time over the reference's, "ratio_sur_cadres"
// our time over its.
// What the user waits for is also printed in milliseconds: one build of every
// panel ("ms_tous_panneaux", as a settings window makes them) and of the
// slowest panel alone ("ms_plus_grand_panneau"), on the wall clock.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/preferences/ContexteDAffichage.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/preferences-window/VuePanneauReglage.h"
#include "Quorvel/works/DAfficheurHtmlQWebKit.h"
#include "benchmarks/MesureAlternee.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/settings/Reglage.h"
#include "libnetkit/viewer/DAfficheurHtmlQWebKitGenerique.h"

namespace {

ContextePerso *gContextePerso = nullptr;

class ContexteBanc : public ContexteDAffichage {
public:
    bool EstModifieHorsReglages() override { return false; }
    ReglagesQuorvel *DonneReglagesModifiables() override
    {
        if (reglagesModifiables == nullptr)
            reglagesModifiables = new ReglagesQuorvel(*ReglagesQuorvel::Instance());
        return reglagesModifiables;
    }
    void AfficheReglage(Reglage *) override {}
    void SignaleReglageModifie(bool) override {}
    bool ValideReglage() override { return true; }
    bool ReglageDoitEtreAffiche(Reglage *) override { return true; }
    Reglage *DonnePanneauRacine() override { return racine; }
    Reglage *racine = nullptr;
};

void Panneaux(Reglage *noeud, std::vector<Reglage *> &panneaux)
{
    for (int i = 0; i < noeud->NbEnfants(); ++i) {
        Reglage *enfant = noeud->EnfantALIndex(i);
        if (enfant == nullptr)
            continue;
        if (enfant->DonneType() == kReglagePanneau || enfant->DonneType() == kReglagePanneauCadre)
            panneaux.push_back(enfant);
        else
            Panneaux(enfant, panneaux);
    }
}

// The flat list: the node's kind and, for a drop-down list, its items.
struct Element {
    int type = 0;
    QString titre;
    QStringList elements;
};

void Aplatis(Reglage *noeud, std::vector<Element> &liste)
{
    for (int i = 0; i < noeud->NbEnfants(); ++i) {
        Reglage *enfant = noeud->EnfantALIndex(i);
        if (enfant == nullptr)
            continue;
        Element e;
        e.type = enfant->DonneType();
        e.titre = QString::fromUtf8(enfant->DonneTitre().Chaine().data(),
                                    static_cast<qsizetype>(enfant->DonneTitre().Chaine().size()));
        if (e.type == kReglageChoixListe)
            for (int k = 0; k < enfant->NbEnfants(); ++k)
                e.elements << QString::number(enfant->EnfantALIndex(k)->ValeurEntier());
        liste.push_back(e);
        if (e.type != kReglageChoixListe)
            Aplatis(enfant, liste);
    }
}

// The Qt widgets a plain build makes, for the comparison of counts.
std::size_t gWidgetsSimples = 0;

// The frames every panel has whatever its controls, as plain Qt widgets: an
// outer frame, the content frame inside a scroll area, an empty top bar and,
// for a panel with recommended values, the bottom bar and its button.
struct CadresPanneau {
    explicit CadresPanneau(bool barreInferieure)
    {
        auto *colonne = new QVBoxLayout(&externe);
        auto *defilement = new QScrollArea;
        defilement->setWidgetResizable(true);
        auto *contenu = new QFrame;
        auto *layoutContenu = new QVBoxLayout(contenu);
        layoutContenu->addWidget(new QFrame);
        grille = new QFrame;
        layoutContenu->addWidget(grille);
        defilement->setWidget(contenu);
        colonne->addWidget(defilement);
        if (barreInferieure) {
            auto *barre = new QFrame;
            auto *rangee = new QHBoxLayout(barre);
            rangee->addWidget(new QPushButton(QStringLiteral("Valeurs conseill\u00e9es")));
            colonne->addWidget(barre);
        }
    }
    QFrame externe;
    QFrame *grille = nullptr;
};

void ConstruisSimple(std::vector<Element> const &liste, QFrame *dans = nullptr)
{
    QFrame propre;
    QFrame &cadre = dans == nullptr ? propre : *dans;
    auto *grille = new QGridLayout(&cadre);
    int rangee = 0;
    for (Element const &e : liste) {
        QWidget *w = nullptr;
        switch (e.type) {
        case kReglageGroupe:
        case kReglageBooleenGroupe:
            w = new QGroupBox(e.titre);
            break;
        case kReglageBooleen:
        case kReglageBooleenDependants:
            w = new QCheckBox(e.titre);
            break;
        case kReglageEntierEchelle:
        case kReglageEchelle:
            w = new QSlider(Qt::Horizontal);
            break;
        case kReglageValeurBouton:
            w = new QRadioButton(e.titre);
            break;
        case kReglageChoixListe: {
            auto *combo = new QComboBox;
            for (QString const &item : e.elements)
                combo->addItem(item, item.toInt());
            w = combo;
            break;
        }
        case kReglageChaine:
        case kReglagePolice:
            w = new QLineEdit(e.titre);
            break;
        case kReglageListeChaines:
        case kReglageListeChainesEtBool:
            w = new QTreeView;
            break;
        case kReglageCouleur:
        case kReglageAction:
            w = new QPushButton(e.titre);
            break;
        case kReglageNote:
        case kReglageEntree:
            w = new QLabel(e.titre);
            break;
        case kReglageEntierBornes:
            w = new QSpinBox;
            break;
        default:
            break;
        }
        if (w != nullptr)
            grille->addWidget(w, rangee++, 1);
        if (e.type == kReglageChoixListe || e.type == kReglageEntierEchelle || e.type == kReglageCouleur)
            grille->addWidget(new QLabel(e.titre), rangee - 1, 0);
    }
    if (dans == nullptr)
        gWidgetsSimples += static_cast<std::size_t>(cadre.findChildren<QWidget *>().size());
    benchmark::DoNotOptimize(cadre.children().size());
}

// Where a panel's widgets come from: each widget goes to the nearest listed
// control at or above it (by the kind of its node), or, outside every
// control, to its class and object name (the panel's frames, bars and scroll
// area, the shared grids, the lines, a titled group's box and title); the
// main content frame counts as outside.
void Repartis(VuePanneauReglage const &vue, Reglage const *panneau, std::map<std::string, int> &parOrigine)
{
    for (QWidget const *w : vue.findChildren<QWidget *>()) {
        std::string origine = std::string("outside any control: ") + w->metaObject()->className() + " " +
                              w->objectName().toStdString();
        for (QWidget const *a = w; a != nullptr && a != &vue; a = a->parentWidget()) {
            auto const it = vue.DonneReglagesParWidget().find(const_cast<QWidget *>(a));
            if (it != vue.DonneReglagesParWidget().end() && it->second != panneau) {
                origine = "kind " + std::to_string(it->second->DonneType()) + " (" + a->metaObject()->className() + ")";
                break;
            }
        }
        ++parOrigine[origine];
    }
}

// The first class of the widget's meta-object chain that is Qt's own.
QByteArray ClasseQt(QWidget const *w)
{
    for (QMetaObject const *m = w->metaObject(); m != nullptr; m = m->superClass())
        if (m->className()[0] == 'Q')
            return m->className();
    return "QWidget";
}

// The children a Qt widget makes itself: a scroll area's viewport, bar
// containers and bars, a spin box's field, an item view's header, a combo's
// pop-up.
bool FaitParQt(QWidget const *w)
{
    if (w->isWindow() || w->objectName().startsWith(QLatin1String("qt_")))
        return true;
    QWidget const *parent = w->parentWidget();
    if (parent != nullptr && parent->objectName().startsWith(QLatin1String("qt_scrollarea_")))
        return true;
    return qobject_cast<QHeaderView const *>(w) != nullptr && qobject_cast<QAbstractItemView *>(w->parentWidget());
}

// How many widgets of each Qt class the panels are made of.
using Composition = std::vector<std::pair<QByteArray, int>>;

QWidget *CreeWidgetQt(QByteArray const &classe)
{
    static QString const texte = QStringLiteral("Texte d\u2019un r\u00e9glage");
    if (classe == "QLabel")
        return new QLabel(texte);
    if (classe == "QCheckBox")
        return new QCheckBox;
    if (classe == "QRadioButton")
        return new QRadioButton;
    if (classe == "QPushButton")
        return new QPushButton(texte);
    if (classe == "QToolButton")
        return new QToolButton;
    if (classe == "QGroupBox")
        return new QGroupBox;
    if (classe == "QSlider")
        return new QSlider(Qt::Horizontal);
    if (classe == "QComboBox")
        return new QComboBox;
    if (classe == "QLineEdit")
        return new QLineEdit;
    if (classe == "QSpinBox" || classe == "QAbstractSpinBox")
        return new QSpinBox;
    if (classe == "QScrollArea")
        return new QScrollArea;
    if (classe == "QTreeView" || classe == "QAbstractItemView")
        return new QTreeView;
    if (classe == "QFrame")
        return new QFrame;
    return new QWidget;
}

void ConstruisMemesWidgets(Composition const &composition)
{
    QFrame cadre;
    auto *grille = new QGridLayout(&cadre);
    int rangee = 0;
    for (auto const &[classe, nombre] : composition)
        for (int i = 0; i < nombre; ++i)
            grille->addWidget(CreeWidgetQt(classe), rangee++, 1);
    benchmark::DoNotOptimize(cadre.children().size());
}

// With QUORVEL_BANC_CLASSES set, how many widgets of each class one build of
// every panel makes, printed once: where the composites' widgets come from.
void ImprimeClasses(std::map<std::string, int> const &classes)
{
    for (auto const &[classe, nombre] : classes)
        std::fprintf(stderr, "%6d %s\n", nombre, classe.c_str());
}

void BM_ConstructionPanneaux(benchmark::State &etat)
{
    ContexteBanc contexte;
    std::vector<Reglage *> panneaux;
    Panneaux(contexte.DonneReglagesModifiables()->DonneRacine(), panneaux);
    std::vector<std::vector<Element>> plats;
    for (Reglage *p : panneaux) {
        plats.emplace_back();
        Aplatis(p, plats.back());
    }
    // What each panel is made of, from one build before the measure.
    std::vector<Composition> compositions;
    std::map<QByteArray, int> classesQt;
    std::map<std::string, int> parOrigine;
    for (Reglage *p : panneaux) {
        contexte.racine = p;
        VuePanneauReglage vue(gContextePerso, &contexte, nullptr, false);
        Repartis(vue, p, parOrigine);
        std::map<QByteArray, int> parClasse;
        for (QWidget const *w : vue.findChildren<QWidget *>())
            if (!FaitParQt(w))
                ++parClasse[ClasseQt(w)];
        compositions.emplace_back(parClasse.begin(), parClasse.end());
        for (auto const &[classe, nombre] : parClasse)
            classesQt[classe] += nombre;
    }
    bancs::MesureAlternee<4> mesure;
    std::size_t widgets = 0;
    std::size_t widgetsQt = 0;
    std::size_t widgetsSimples = 0;
    // Printed once, whatever the repetitions.
    static bool compteClasses = !qEnvironmentVariableIsEmpty("QUORVEL_BANC_CLASSES");
    std::map<std::string, int> classes;
    std::vector<double> parPanneau(panneaux.size(), 0.0);
    std::size_t tours = 0;
    for (auto _ : etat) {
        ++tours;
        mesure.Tour(
            [&] {
                gWidgetsSimples = 0;
                for (auto const &plat : plats)
                    ConstruisSimple(plat);
                widgetsSimples = gWidgetsSimples;
            },
            [&] {
                widgets = 0;
                widgetsQt = 0;
                for (std::size_t i = 0; i < panneaux.size(); ++i) {
                    auto const debut = std::chrono::steady_clock::now();
                    {
                        contexte.racine = panneaux[i];
                        VuePanneauReglage vue(gContextePerso, &contexte, nullptr, false);
                        vue.ActualiseWidgets(false);
                        widgets += vue.DonneReglagesParWidget().size();
                        QList<QWidget *> const enfants = vue.findChildren<QWidget *>();
                        widgetsQt += static_cast<std::size_t>(enfants.size());
                        if (compteClasses)
                            for (QWidget const *w : enfants)
                                ++classes[w->metaObject()->className()];
                    }
                    parPanneau[i] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut)
                                         .count();
                }
                if (compteClasses) {
                    ImprimeClasses(classes);
                    std::fprintf(stderr, "accessibility active: %d\n", int(QAccessible::isActive()));
                    std::fprintf(stderr, "by origin (the nearest listed control above):\n");
                    for (auto const &[origine, nombre] : parOrigine)
                        std::fprintf(stderr, "%6d %s\n", nombre, origine.c_str());
                    std::fprintf(stderr, "by Qt class, without the children Qt makes:\n");
                    for (auto const &[classe, nombre] : classesQt)
                        std::fprintf(stderr, "%6d %s\n", nombre, classe.constData());
                    compteClasses = false;
                }
            },
            [&] {
                for (Composition const &composition : compositions)
                    ConstruisMemesWidgets(composition);
            },
            [&] {
                for (std::size_t i = 0; i < plats.size(); ++i) {
                    CadresPanneau cadres(panneaux[i]->PossedeOption(0x4));
                    ConstruisSimple(plats[i], cadres.grille);
                }
            });
    }
    etat.counters["panneaux"] = double(panneaux.size());
    etat.counters["controles"] = double(widgets);
    // Every Qt widget each side makes: the toolkit's controls are composites
    // (a check box is a frame, a box and a label), the plain ones single.
    etat.counters["widgets_qt"] = double(widgetsQt);
    etat.counters["widgets_qt_simples"] = double(widgetsSimples);
    int memesWidgets = 0;
    for (auto const &[classe, nombre] : classesQt)
        memesWidgets += nombre;
    etat.counters["widgets_qt_sans_enfants_de_qt"] = double(memesWidgets);
    double tous = 0;
    double plusGrand = 0;
    for (double const t : parPanneau) {
        tous += t;
        plusGrand = std::max(plusGrand, t);
    }
    etat.counters["ms_tous_panneaux"] = tours > 0 ? tous / double(tours) : 0;
    etat.counters["ms_plus_grand_panneau"] = tours > 0 ? plusGrand / double(tours) : 0;
    mesure.Ratio(etat, 1, "ratio");
    mesure.Ratio(etat, 2, "ratio_memes_widgets");
    mesure.Ratio(etat, 3, "ratio_avec_cadres");
    // Our panels over the reference built inside the same frames.
    mesure.Ratio(etat, 1, 3, "ratio_sur_cadres");
}

BENCHMARK(BM_ConstructionPanneaux)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir racine;
    for (auto const &[variable, sous] : {std::pair{"QUORVEL_REGISTRY_USER_DIR", "/hkcu"},
                                         std::pair{"QUORVEL_REGISTRY_MACHINE_DIR", "/hklm"},
                                         std::pair{"XDG_CONFIG_HOME", "/config"},
                                         std::pair{"XDG_DATA_HOME", "/donnees"}})
        qputenv(variable, (racine.path() + QString::fromLatin1(sous)).toLocal8Bit());
    qputenv("HOME", racine.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's web schemes, registered before the application as the
    // program does (the silenced-words panel has a viewer).
    DAfficheurHtmlQWebKitGenerique::InstalleScheme();
    DAfficheurHtmlQWebKit::InstalleSchemesCommandes();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsEmpty("QUORVEL_APP_DIR"))
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(QStringLiteral(QUORVEL_BENCH_APP_DIR)));
    {
        Appli appli;
        if (appli.DemarreMoteur(false) != Appli::kDemarrageReussi)
            return 1;
        gContextePerso = appli.DonneContextePerso();
        ReglagesQuorvel::CreeInstance(appli.DonneContextePerso());
        PrefsQt::Cree(appli.DonneContextePerso())->RechargeJeuDeReglages();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        PrefsQt::LibereInstance();
        CtrlJeuxDeReglages::Detruis();
        ReglagesQuorvel::LibereInstance();
        appli.Arrete();
    }
    return 0;
}
