// The language guides window on the staged guides, offscreen, the real engine
// and web engine, each measure beside a plain reference in the same run:
//
// 1. frappe: one keystroke in the search field (PriseTexteVedetteChangay: both
//    languages searched, the popup filled and placed) for the prefixes of the
//    twenty longest French titles, beside the engine's two
//    RechercheGuidesPropositions::TrouveArticlesPossibles calls alone; target
//    at most 1.5.
// 2. article: an article shown (AfficheArticleNumero until the view's load
//    finishes), beside a bare QWebEngineView loading the same transformed page
//    with setHtml; target at most 1.5.
// 3. ouverture: the window opened by the application on an article (both
//    languages' lists and trees built, the article shown and loaded), beside a
//    QMainWindow holding a QWebEngineView that loads the same page; target at
//    most 2.
// 4. modele: a full walk (index, parent, rowCount, data) of the French guide
//    tree model with every branch unfolded, beside a QStandardItemModel holding
//    the same tree; target at most 1.5.
//
// Two articles alternate in 2 and 3, as the viewer skips a page it already
// shows.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QWebEngineView>

#include "MesureAlternee.h"
#include "Quorvel/application-core/Appli.h"
#include "Quorvel/guides-favourites/FenGuides.h"
#include "Quorvel/library-window/ArbreGuideModele.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/works/DAfficheurHtmlQWebKit.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/settings/RoutinesGenerales.h"
#include "libnetkit/viewer/DAfficheurHtmlQWebKitGenerique.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libnetkit/viewer/OutilsAfficheurHtml.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/results/RechercheGuidesPropositions.h"

namespace {

using ResultatPtr = std::shared_ptr<RechercheGuidesPropositions::Resultat>;

// Spins the event loop until fini() or 30 seconds.
bool Attends(std::function<bool()> const &fini)
{
    QElapsedTimer t;
    t.start();
    // The condition is tested before the clock and before the first turn of the loop, so a
    // condition that already holds returns true without processing an event.
    while (!fini()) {
        if (t.elapsed() > 30000)
            return false;
        // The 5 ms cap gives control back regularly, so that the condition and the 30-second limit
        // are looked at again even while events keep coming.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Null when there is no application instance, when the guides module has no window, or when its
// window is of another type; callers test for it.
FenGuides *Fenetre()
{
    Appli *appli = Appli::Instance();
    return appli ? dynamic_cast<FenGuides *>(appli->DonneFenModule(QorvDefs::kModuleGuides, false)) : nullptr;
}

// Does nothing harmful when no window is open: the wait at the end then succeeds at once. It goes
// through Appli::Instance(), so the instance must still be set when a window is to be closed.
void FermeFenetre()
{
    if (FenGuides *f = Fenetre())
        f->close();
    // Deferred deletions are not delivered by a plain processEvents outside a running event loop,
    // so they are sent explicitly; without this a window deleted by deleteLater could outlast the
    // wait below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Attends([] { return Fenetre() == nullptr; });
}

// The window's view has finished the load it started after this call.
class AttenteChargement {
public:
    // Make the object before the event loop can deliver the end of the load, or the signal is
    // missed. Without a window, a viewer or a Qt viewer widget no connection is made, and
    // Attends() then runs its full 30 seconds and returns false.
    explicit AttenteChargement(FenGuides *f)
    {
        if (f && f->DonneAfficheur())
            if (auto *vue = dynamic_cast<DAfficheurHtmlQtAbs *>(f->DonneAfficheur()->PreteMoiEnWidget()))
                connexion = QObject::connect(vue, &DAfficheurHtmlQtAbs::SignalChargementTerminay, vue,
                                             [this](bool) { fini = true; });
    }
    // The connected lambda holds this, so the connection must end with the object. Disconnecting a
    // connection that was never made is harmless in Qt.
    ~AttenteChargement() { QObject::disconnect(connexion); }
    // The leading :: is needed: inside the class, the method's name hides the free function.
    bool Attends() { return ::Attends([this] { return fini; }); }

private:
    QMetaObject::Connection connexion;
    // Goes from false to true once and is never reset, so one object serves for one load. The
    // signal's success flag is ignored: a failed load also counts as finished.
    bool fini = false;
};

// Loads the page in the reference view and blocks until loadFinished, 30 seconds at most. The
// result tells that the load ended, not that it succeeded.
bool ChargeReference(QWebEngineView &vue, QString const &html, QUrl const &base)
{
    bool fini = false;
    // Connected before setHtml, so that the end of the load cannot slip by unseen.
    QMetaObject::Connection const c = QObject::connect(&vue, &QWebEngineView::loadFinished, &vue, [&](bool) { fini = true; });
    vue.setHtml(html, base);
    bool const ok = Attends([&] { return fini; });
    // The lambda writes to the local fini by reference; after a timeout, a late loadFinished would
    // otherwise write to a variable that no longer exists.
    QObject::disconnect(c);
    return ok;
}

// Gathers, depth first and in the tree's order, the childless nodes that have an article number
// above zero. A childless node without an article is left out, and a null child is passed over.
// The pointers belong to the tree, which must outlive the list.
void TitresFeuilles(ContextePerso const &contexte, NoeudGuide const *n, std::vector<NoeudGuide const *> &feuilles)
{
    int const nb = n->NbEnfants();
    if (nb == 0 && n->NoArticle() > 0)
        feuilles.push_back(n);
    for (int i = 0; i < nb; ++i)
        if (NoeudGuide const *e = n->EnfantALIndex(contexte, i))
            TitresFeuilles(contexte, e, feuilles);
}

// What the benchmarks share: main sets the context, PreparePages fills the rest once, and the
// benchmarks then only read it.
struct Donnees {
    ContextePerso *contexte = nullptr;
    int articles[2] = {0, 0};
    QString pages[2];
    // Against this address the reference view resolves the pages' relative links to sheets,
    // scripts and images.
    QUrl base;
    // A page the HTML parser cannot read as the viewer's XML parser does: the
    // reference then shows another page than the window.
    bool pagesXhtml = false;
    // The simulated keystrokes, taken from the longest titles first.
    std::vector<QString> prefixes;
    // Empty when the preparation succeeded; otherwise the reason with which the benchmarks that
    // need the pages or prefixes skip themselves.
    QString erreur;
};

Donnees &LesDonnees()
{
    static Donnees d;
    return d;
}

// The two articles' pages as the viewer is given them: the guide's XML through
// its own sheet, from the pages folder.
void PreparePages(Donnees &d)
{
    ArborescenceGuide *arbre = ArborescenceGuide::DonneArborescence(eLangue::Francais);
    if (arbre == nullptr) {
        d.erreur = "no French guides";
        return;
    }
    std::vector<NoeudGuide const *> feuilles;
    TitresFeuilles(*d.contexte, &arbre->DonneRacine(), feuilles);
    // Twenty is the number of titles the prefix loop below reads without any further check of the
    // range.
    if (feuilles.size() < 20) {
        d.erreur = "fewer than twenty French articles";
        return;
    }
    d.articles[0] = feuilles[0]->NoArticle();
    d.articles[1] = feuilles[1]->NoArticle();
    std::vector<QString> titres;
    for (NoeudGuide const *n : feuilles) {
        // The prefixes stand for typed text, so the title's markup is taken out first.
        UniChaine t = n->Titre();
        titres.push_back(QString(t.NettoieHTML()));
    }
    // Longest first; the stable sort leaves titles of equal length in the tree's order, so the
    // same guides give the same prefixes at every run.
    std::stable_sort(titres.begin(), titres.end(), [](QString const &a, QString const &b) { return a.size() > b.size(); });
    // Each prefix is the first half of its title, with at least three characters: a title of 41
    // gives 20, one of 4 gives 3 rather than 2.
    for (int i = 0; i < 20; ++i)
        d.prefixes.push_back(titres[static_cast<std::size_t>(i)].left(std::max<qsizetype>(3, titres[static_cast<std::size_t>(i)].size() / 2)));

    QString const dossier = QString(DonneDossierPagesGuides(eLangue::Francais));
    // The final slash matters: without it, relative links would resolve from the parent folder
    // instead of the pages folder.
    d.base = QUrl::fromLocalFile(dossier + QLatin1Char('/'));
    Appli::Instance()->OuvreGuidesSurArticle(IdArticle(eLangue::Francais, d.articles[0]).Encode(), 0, UniChaine());
    FenGuides *f = Fenetre();
    if (f == nullptr) {
        d.erreur = "the application opens no guides window";
        return;
    }
    // The window's controller supplies each article's XML, hence the window opened above. Only the
    // text is needed here, so the loop does not wait for the viewer to finish loading.
    for (int k = 0; k < 2; ++k) {
        f->AfficheArticleNumero(d.articles[k]);
        int numero = 0;
        UniChaine nom, xml;
        f->DonneCtrlGuides().DonneContenuPage(numero, nom, xml);
        QString const feuille = OutilsAfficheurHtml::ExtraisFeuilleStyle(QString(xml));
        // canonicalFilePath gives an absolute path without links or "..", and an empty string when
        // the sheet does not exist.
        QString const chemin = QFileInfo(QDir(dossier).filePath(feuille)).canonicalFilePath();
        d.pages[k] = QString(RoutinesGenerales::AppliqueTransformationXSL_Fichier(xml, UniChemin(UniChaine(chemin)), {}));
        if (d.pages[k].isEmpty()) {
            d.erreur = "an article's page could not be transformed";
            return;
        }
        // The reference's HTML parser must read the page the viewer shows: the
        // sheet writes XHTML, whose empty script elements would swallow the
        // rest of the page as script text.
        if (std::optional<QString> const html = OutilsAfficheurHtml::XhtmlPourAnalyseurHtml(d.pages[k]))
            d.pages[k] = *html;
        else
            d.pagesXhtml = true;
    }
    FermeFenetre();
}

// One round runs all twenty prefixes on each side, so the times are for twenty keystrokes while
// the ratio still compares like with like.
void BM_Frappe(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (!d.erreur.isEmpty()) {
        etat.SkipWithError(d.erreur.toStdString().c_str());
        return;
    }
    Appli::Instance()->OuvreGuidesSurArticle(IdArticle(eLangue::Francais, d.articles[0]).Encode(), 0, UniChaine());
    FenGuides *f = Fenetre();
    // The temporary lives to the end of the full expression, so its connection holds during the
    // whole wait. This first load is over before anything is measured.
    if (f == nullptr || !AttenteChargement(f).Attends()) {
        etat.SkipWithError("no guides window");
        return;
    }
    std::unique_ptr<InterfaceRovavoImpl> const interface(InterfaceRovavoImpl::CreeInstance(*d.contexte));
    RechercheGuidesPropositions *fr = RechercheGuidesPropositions::DonneRechercheGuidesPropositions(eLangue::Francais);
    RechercheGuidesPropositions *en = RechercheGuidesPropositions::DonneRechercheGuidesPropositions(eLangue::Anglais);
    if (fr == nullptr || en == nullptr) {
        etat.SkipWithError("a language's guide search is missing");
        return;
    }
    // Converted ahead of the loop, so that the engine's side is not charged for turning QString
    // into UniChaine.
    std::vector<UniChaine> prefixes;
    for (QString const &p : d.prefixes)
        prefixes.emplace_back(p);
    std::size_t trouves = 0;
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (UniChaine const &p : prefixes)
                    trouves += fr->TrouveArticlesPossibles(interface.get(), p, ~0u).Taille() +
                               en->TrouveArticlesPossibles(interface.get(), p, ~0u).Taille();
            },
            [&] {
                for (QString const &p : d.prefixes)
                    f->PriseTexteVedetteChangay(p);
                // Read once after the last prefix: the sum only gives the work a visible result
                // and is not comparable with the reference's count.
                trouves += f->DonneResultatsLangue().size();
            });
    }
    benchmark::DoNotOptimize(trouves);
    mesure.Ratio(etat, 1, "frappe");
    mesure.RatioDesMinimums(etat, 1, "frappe_min");
    f->PriseCacheRecherchesRecentes();
    FermeFenetre();
}
BENCHMARK(BM_Frappe)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

// The window stays open for the whole run; only the change of article is timed, against the same
// change of page in a bare view.
void BM_Article(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (!d.erreur.isEmpty()) {
        etat.SkipWithError(d.erreur.toStdString().c_str());
        return;
    }
    Appli::Instance()->OuvreGuidesSurArticle(IdArticle(eLangue::Francais, d.articles[0]).Encode(), 0, UniChaine());
    FenGuides *f = Fenetre();
    if (f == nullptr || !AttenteChargement(f).Attends()) {
        etat.SkipWithError("no guides window");
        return;
    }
    QWebEngineView reference;
    // Same size as the window's viewer, so that both lay out and paint the same area.
    reference.resize(f->DonneAfficheur()->PreteMoiEnWidget()->size());
    reference.show();
    // Puts the reference in the window's state, page 0 already shown, and keeps the view's first
    // load out of the measure.
    ChargeReference(reference, d.pages[0], d.base);
    int tour = 0;
    bool ok = true;
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        // Starts with the other article, as article 0 is already on show: the rounds give 1, 0, 1,
        // 0, so neither side is ever asked for the page it has.
        int const k = 1 - (tour++ & 1);
        // The load stands before "&& ok" so that it still runs after an earlier failure; the other
        // way round, the short circuit would skip it and time an empty step.
        mesure.Tour([&] { ok = ChargeReference(reference, d.pages[k], d.base) && ok; },
                    [&] {
                        // Made before the article is asked for, so that the end of its load is
                        // caught.
                        AttenteChargement attente(f);
                        f->AfficheArticleNumero(d.articles[k]);
                        ok = attente.Attends() && ok;
                    });
    }
    if (!ok)
        etat.SkipWithError("a load did not finish");
    etat.counters["pages_xhtml"] = d.pagesXhtml ? 1 : 0;
    mesure.Ratio(etat, 1, "article");
    mesure.RatioDesMinimums(etat, 1, "article_min");
    FermeFenetre();
}
// Real time, because the web engine does much of its work in other threads and processes, which
// the benchmark's default CPU clock does not count.
BENCHMARK(BM_Article)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

void BM_Ouverture(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (!d.erreur.isEmpty()) {
        etat.SkipWithError(d.erreur.toStdString().c_str());
        return;
    }
    // Declared outside the timed step so that the window survives it; its destruction then falls
    // to the preparation of the next round.
    std::unique_ptr<QMainWindow> reference;
    int tour = 0;
    bool ok = true;
    bancs::MesureAlternee<2> mesure;
    mesure.MetsPreparation(0, [&] { reference.reset(); });
    // Each round must open a new window. In the first round none is open and this returns at once.
    mesure.MetsPreparation(1, [] { FermeFenetre(); });
    for (auto _ : etat) {
        // Rounds give 0, 1, 0, 1; unlike in BM_Article no article is on show beforehand, so
        // starting with 0 is fine.
        int const k = tour++ & 1;
        mesure.Tour(
            [&] {
                reference = std::make_unique<QMainWindow>();
                auto *vue = new QWebEngineView(reference.get());
                reference->setCentralWidget(vue);
                reference->resize(805, 560);
                reference->show();
                ok = ChargeReference(*vue, d.pages[k], d.base) && ok;
            },
            [&] {
                Appli::Instance()->OuvreGuidesSurArticle(IdArticle(eLangue::Francais, d.articles[k]).Encode(), 0,
                                                         UniChaine());
                FenGuides *f = Fenetre();
                // The null test comes first: waiting without a window would last the full 30
                // seconds.
                ok = f != nullptr && AttenteChargement(f).Attends() && ok;
            });
    }
    if (!ok)
        etat.SkipWithError("a window did not load its article");
    reference.reset();
    FermeFenetre();
    mesure.Ratio(etat, 1, "ouverture");
    mesure.RatioDesMinimums(etat, 1, "ouverture_min");
}
BENCHMARK(BM_Ouverture)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

// The role the tree's delegate paints: the title with its markup.
constexpr int kRoleTitre = Qt::UserRole + 1;

void DeplieTout(ArbreGuideModele &modele, QModelIndex const &parent)
{
    // The row count is read again at each turn, since unfolding a branch changes it while the loop
    // runs.
    for (int r = 0; r < modele.rowCount(parent); ++r) {
        QModelIndex const i = modele.index(r, 0, parent);
        // The toggle row ends a folded branch and, once it is unfolded, ends
        // it again to fold it back: only the first is followed.
        if (modele.EstLigneBascule(i)) {
            if (modele.EstReplie(parent))
                modele.BasculeAffichageEnfants(i);
            continue;
        }
        if (modele.hasChildren(i))
            DeplieTout(modele, i);
    }
}

// Copies each row, toggle rows included, so that both trees have the same shape. The title goes in
// as the item's text, which is why the reference is walked with Qt::DisplayRole and the guide
// model with kRoleTitre. appendRow hands the item to its parent.
void Copie(ArbreGuideModele const &modele, QModelIndex const &parent, QStandardItem *cible)
{
    for (int r = 0; r < modele.rowCount(parent); ++r) {
        QModelIndex const i = modele.index(r, 0, parent);
        auto *item = new QStandardItem(i.data(kRoleTitre).toString());
        cible->appendRow(item);
        Copie(modele, i, item);
    }
}

// Adds, for each row, 1 if its parent() leads back to where the walk came from, then the length of
// its text, then its subtree. A branch "abc" with leaves "de" and "f" gives (1+3) + (1+2) + (1+1)
// = 9. Two models with the same rows and texts must therefore give the same sum, which BM_Modele
// checks.
template <typename Modele> std::size_t Parcours(Modele const &modele, QModelIndex const &parent, int role)
{
    std::size_t n = 0;
    int const nb = modele.rowCount(parent);
    for (int r = 0; r < nb; ++r) {
        QModelIndex const i = modele.index(r, 0, parent);
        n += i.parent() == parent ? 1 : 0;
        n += static_cast<std::size_t>(modele.data(i, role).toString().size());
        n += Parcours(modele, i, role);
    }
    return n;
}

// Counts the rows at every depth below parent; a leaf adds 0, which ends the recursion.
int CompteLignes(QStandardItemModel const &modele, QModelIndex const &parent)
{
    int n = modele.rowCount(parent);
    for (int r = 0; r < modele.rowCount(parent); ++r)
        n += CompteLignes(modele, modele.index(r, 0, parent));
    return n;
}

// Needs only the context and the French tree, no window or page, so it runs even when PreparePages
// recorded an error.
void BM_Modele(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    ArborescenceGuide *arbre = ArborescenceGuide::DonneArborescence(eLangue::Francais);
    if (arbre == nullptr) {
        etat.SkipWithError("no French guides");
        return;
    }
    ArbreGuideModele modele(*d.contexte, &arbre->DonneRacine());
    DeplieTout(modele, QModelIndex());
    QStandardItemModel reference;
    Copie(modele, QModelIndex(), reference.invisibleRootItem());
    std::size_t a = 0, b = 0;
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour([&] { a = Parcours(reference, QModelIndex(), Qt::DisplayRole); },
                    [&] { b = Parcours(modele, QModelIndex(), kRoleTitre); });
    // The zero test matters because two empty trees would also agree.
    if (a != b || a == 0)
        etat.SkipWithError("the two walks disagree");
    etat.counters["lignes"] = CompteLignes(reference, QModelIndex());
    mesure.Ratio(etat, 1, "modele");
    mesure.RatioDesMinimums(etat, 1, "modele_min");
}
BENCHMARK(BM_Modele)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

int main(int argc, char **argv)
{
    // Declared first, so destroyed last: the folder is removed only after the application and the
    // engine have finished with it.
    QTemporaryDir racine;
    // These must be set before anything reads them; they keep the run away from the user's own
    // settings and data, and make it start from an empty profile.
    for (auto const &[variable, sous] : {std::pair{"QUORVEL_REGISTRY_USER_DIR", "/hkcu"},
                                         std::pair{"QUORVEL_REGISTRY_MACHINE_DIR", "/hklm"},
                                         std::pair{"XDG_CONFIG_HOME", "/config"},
                                         std::pair{"XDG_DATA_HOME", "/donnees"}})
        qputenv(variable, (racine.path() + QString::fromLatin1(sous)).toLocal8Bit());
    qputenv("HOME", racine.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The web engine's sandbox refuses to start as root.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The schemes and the shared OpenGL contexts must be set up before the QApplication exists; Qt
    // WebEngine does not accept them later.
    DAfficheurHtmlQWebKitGenerique::InstalleScheme();
    DAfficheurHtmlQWebKit::InstalleSchemesCommandes();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    // A folder given by the caller in QUORVEL_APP_DIR is not overridden.
    if (qEnvironmentVariableIsEmpty("QUORVEL_APP_DIR"))
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(QString::fromUtf8(QUORVEL_BENCH_APP_DIR)));
    int code = 0;
    {
        // The inner block makes the engine's application go before the QApplication it runs under.
        Appli appli;
        // Fenetre() and the benchmarks reach the application through this instance, so it is set
        // before any of them runs.
        Appli::MetsInstance(&appli);
        if (appli.DemarreMoteur(false) != Appli::kDemarrageReussi) {
            std::fprintf(stderr, "the engine did not start on %s\n", QUORVEL_BENCH_APP_DIR);
            // appli is about to leave its scope; the global pointer must not keep pointing to it.
            Appli::MetsInstance(nullptr);
            return 1;
        }
        // The settings and preferences are built on the context, so they come after the engine's
        // start and before the first window.
        ReglagesQuorvel::CreeInstance(appli.DonneContextePerso());
        PrefsQt::Cree(appli.DonneContextePerso())->RechargeJeuDeReglages();
        Donnees &d = LesDonnees();
        d.contexte = appli.DonneContextePerso();
        // Done once, ahead of the runs, so that opening the window and transforming the pages
        // enter no measure.
        PreparePages(d);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        std::printf("frappe: a keystroke's search, popup and placing over the engine's two searches; target at most "
                    "1.5\n"
                    "article: an article shown until loaded over QWebEngineView::setHtml of its page; target at most "
                    "1.5\n"
                    "ouverture: the window opened on an article until loaded over a QMainWindow and QWebEngineView "
                    "loading it; target at most 2\n"
                    "modele: a walk of the unfolded French guide tree model over a QStandardItemModel; target at "
                    "most 1.5\n");
        // Taken down in the reverse order: the window while the engine still runs, then
        // preferences and settings, then the engine. The instance is cleared last, as closing the
        // window goes through it.
        FermeFenetre();
        PrefsQt::LibereInstance();
        CtrlJeuxDeReglages::Detruis();
        ReglagesQuorvel::LibereInstance();
        appli.Arrete();
        Appli::MetsInstance(nullptr);
    }
    return code;
}
