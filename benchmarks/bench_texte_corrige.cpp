// The corrector's text view on a 200 KB French text (the modules' held-out
// sentences repeated), offscreen, each beside a plain QTextEdit doing the same
// in the same run (MesureAlternee alternates them):
//
// BM_Remplissage: the view filled through its queue with 2,000 attributed
// insertions and one flush, beside the same runs with their formats inserted
// through one QTextCursor edit block. Counter remplissage_sur_qtextedit (aim: at
// most 1.5).
//
// BM_Frappe: one typed character in the middle of the text with 5,000
// registered underlines (the controller's vetting, the undo command, the marks'
// shift), beside the same key press in the plain editor. Counter
// frappe_sur_qtextedit (aim: at most 3).
//
// BM_Peinture: the viewport painted (grab) with 2,000 visible underlines and
// 500 highlights, beside the same view painted without marks. Counter
// peinture_sur_sans_marques (aim: at most 2).
//
// BM_ListeDetections: 1,000 rows of a detections tree (a language group of
// detections with counts, corrected, ignored and two-part rows) painted by the
// list's delegate, beside QStyledItemDelegate painting the same rows as plain
// text. Counter liste_sur_qstyleditemdelegate (aim: at most 3).

#include <list>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTextCursor>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTextEdit>

#include "Quorvel/correction-zone/IControleurVuesTexte.h"
#include "Quorvel/correction-zone/IServicesZoneTexte.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/tests/soutien/ZoneNeutre.h"
#include "Quorvel/correction-zone/ListeCorrModele.h"
#include "Quorvel/correction-zone/ListeDetectDeleguay.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/detections/ElementsStructureLDD.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libguikit/core/DTreeViewRapide.h"
#include "benchmarks/MesureAlternee.h"

namespace {

// The zone answers every question neutrally: the view is measured alone.
struct Zone : soutien_quorvel::ZoneNeutre {};

// The handlers do nothing and the questions get a neutral answer, so the controller costs the view
// little more than the virtual calls. AccepteModificationFenetre is the one that answers true, so
// that edits put to it are accepted.
struct Controleur : IControleurVuesTexte {
    void TraiteChangementSelection() override {}
    bool CliqueDansTexte(int, int, bool, bool, bool, bool, bool, bool &) override { return false; }
    bool AccepteModificationFenetre(int, int, UniChaine const &) override { return true; }
    void NoteModificationFenetre(int, int, UniChaine const &) override {}
    void ReporteModificationEnAttente() override {}
    void FermeInfobulle() override {}
    void QuitteElementReformulation(ElementLDD *, int) override {}
    void TermineAnnulationCorrections() override {}
    void RafraichisBlocs() override {}
    // The value goes out both through the reference and as the result; both must be set alike, as
    // a caller may read either.
    eCommandesCorrecteur DonneCommandesPermisesPourMenu(int, eCommandesCorrecteur &a) override
    {
        a = static_cast<eCommandesCorrecteur>(0);
        return a;
    }
    void NotePlageVisible(int, int) override {}
    bool EstEnPrismeReformulation() const override { return false; }
    bool EstMultiDocument() const override { return false; }
    bool GardeSelection() const override { return false; }
    void TraiteEvenementInfobulle(Tooltip *, bool, int, int) override {}
    void TraiteUrlInfobulle(int, ParametresLien const &) override {}
    void SelectionneDetectionDeInfobulle(Tooltip const *) override {}
    void OuvreDictionnairesSurMotInfobulle() override {}
    UniChaine DonneTexteReformulationACopier(Tooltip const *) override { return {}; }
    void AfficheReglagesRupture() override {}
};

// Stands behind each underline and highlight of the text benchmarks, which need a detection to
// point to but none of its content.
struct DetectionBanc : ElementLDD {
    int DonneNbTextes() const override { return 1; }
};

// 2,000 runs of the French sentences, about 200 KB in all.
std::vector<QString> const &Troncons()
{
    static std::vector<QString> const troncons = [] {
        QFile f(QStringLiteral(QUORVEL_SOURCE_DIR "/modules/evaluation/phrases_regles_fr.txt"));
        QStringList phrases;
        if (f.open(QIODevice::ReadOnly))
            phrases = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Covers a file that cannot be opened as well as an empty one. The list must not stay
        // empty, since the loop below takes an index modulo its size.
        if (phrases.isEmpty())
            phrases << QStringLiteral("Le train partira à l’heure ; les voyageurs sont priés de monter.");
        std::vector<QString> t;
        // k runs on from one run to the next, so the sentences follow each other in turn instead
        // of starting again with each run.
        int k = 0;
        for (int i = 0; i < 2000; ++i) {
            QString run;
            // Sentences are added whole until the run has at least 100 characters. The fallback
            // sentence makes 65 with its space, so two of them give a run of 130. The 2,000 runs
            // thus hold at least 200,000 characters.
            while (run.size() < 100)
                run += phrases[k++ % phrases.size()] + QLatin1Char(' ');
            t.push_back(run);
        }
        return t;
    }();
    return troncons;
}

// The view receives the addresses of zone and ctrl, so both are declared before it: they are built
// first and destroyed last.
struct Vue {
    Zone zone;
    Controleur ctrl;
    TexteCorrigeQt vue{&zone, &ctrl, nullptr};
    Vue()
    {
        vue.resize(1000, 800);
        vue.show();
        vue.MetsLectureSeule(true);
    }
    // Starts again from an empty view, so that successive calls do the same work. Each insertion
    // is given the position where the previous run ended: runs of 130 characters go in at 0, 130,
    // 260. PriseAccumulTimer must come last, as it flushes the queued insertions; without it their
    // cost would escape the measurement.
    void Remplis()
    {
        vue.Reinitialise();
        int position = 0;
        for (QString const &t : Troncons()) {
            vue.InsereTexteAttribue(nbk::ChaineNAvecAttributs(nbk::ChaineN(t)), 1, position);
            position += static_cast<int>(t.size());
        }
        vue.PriseAccumulTimer();
    }
};

void RemplisReference(QTextEdit &edit)
{
    edit.clear();
    QTextCursor c(edit.document());
    // The edit block makes the 2,000 insertions one change for the document, so the layout is
    // brought up to date at endEditBlock and not after each run.
    c.beginEditBlock();
    QTextCharFormat format;
    format.setForeground(QBrush(QColor(20, 20, 20)));
    for (QString const &t : Troncons())
        c.insertText(t, format);
    c.endEditBlock();
}

// sendEvent runs the handlers before it returns, so the caller times the whole treatment of the
// key. It does not take ownership of the event, which can therefore live on the stack.
void Tape(QWidget *w)
{
    QKeyEvent appui(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(w, &appui);
    QKeyEvent relache(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(w, &relache);
}

void BM_Remplissage(benchmark::State &etat)
{
    Vue v;
    QTextEdit reference;
    reference.resize(1000, 800);
    reference.show();
    bancs::MesureAlternee<2> mesure;
    // The reference goes first and the view second, so the index 1 given to Ratio designates the
    // view. The other benchmarks keep the same order.
    for (auto _ : etat)
        mesure.Tour([&] { RemplisReference(reference); }, [&] { v.Remplis(); });
    mesure.Ratio(etat, 1, "remplissage_sur_qtextedit");
}

void BM_Frappe(benchmark::State &etat)
{
    Vue v;
    v.Remplis();
    // The underlines are built on raw pointers to their detection and to the view, so they are
    // declared after both and destroyed before them.
    std::vector<std::unique_ptr<DetectionBanc>> detections;
    std::vector<std::unique_ptr<SouligneQt>> soulignes;
    int const longueur = v.vue.DonneLongueurTexte();
    for (int i = 0; i < 5000; ++i) {
        detections.push_back(std::make_unique<DetectionBanc>());
        soulignes.push_back(std::make_unique<SouligneQt>(detections.back().get(), &v.vue));
        // Spreads the underlines evenly: in a text of 260,000 characters they start at 0, 52, 104
        // and so on. With at least 200,000 characters the step is 40 or more, so these
        // five-character marks do not overlap. The product is widened to 64 bits because it would
        // overflow an int in a text beyond about 429,000 characters.
        int const p = static_cast<int>((static_cast<int64_t>(i) * longueur) / 5000);
        soulignes.back()->MetsCodeEtat(8);
        soulignes.back()->MetsIntervalle(p, p + 5);
        v.vue.InscrisSouligne(soulignes.back().get());
    }
    QTextEdit reference;
    reference.resize(1000, 800);
    reference.show();
    RemplisReference(reference);
    QTextCursor c(reference.document());
    // Both carets go to the middle, so the two editors insert at the same place and about half of
    // the underlines lie after the typed character. QTextEdit works on its own copy of the cursor,
    // so moving c has no effect on it until setTextCursor.
    c.setPosition(longueur / 2);
    reference.setTextCursor(c);
    v.vue.SelectionneIntervalle(longueur / 2, longueur / 2, false, false);
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour([&] { Tape(&reference); }, [&] { Tape(&v.vue); });
    mesure.Ratio(etat, 1, "frappe_sur_qtextedit");
    soulignes.clear();
}

void BM_Peinture(benchmark::State &etat)
{
    Vue marquee;
    marquee.Remplis();
    Vue nue;
    nue.Remplis();
    int premier = 0;
    int dernier = 0;
    // Asked for once the text is in place, as the marks below are laid out within this range.
    marquee.vue.DonnePlageVisible(false, premier, dernier);
    std::vector<std::unique_ptr<DetectionBanc>> detections;
    std::vector<std::unique_ptr<SouligneQt>> soulignes;
    // The margin of 10 keeps the marks inside the visible range: the last possible start is
    // dernier - 11, and a four-character underline ends at dernier - 7. The minimum of 10 keeps
    // the modulus below from being zero.
    int const visible = std::max(dernier - premier - 10, 10);
    for (int i = 0; i < 2000; ++i) {
        detections.push_back(std::make_unique<DetectionBanc>());
        soulignes.push_back(std::make_unique<SouligneQt>(detections.back().get(), &marquee.vue));
        // Steps of 7 wrap round the visible range. With 2,990 positions, underline 427 starts at
        // offset 2,989 and underline 428 at offset 6, so later passes overlap the earlier marks.
        int const p = premier + (i * 7) % visible;
        int const genres[] = {8, 2, 3, 4, 1, 6};
        soulignes.back()->MetsCodeEtat(static_cast<unsigned int>(genres[i % 6]));
        soulignes.back()->MetsIntervalle(p, p + 4);
        marquee.vue.InscrisSouligne(soulignes.back().get());
    }
    for (int i = 0; i < 500; ++i) {
        int const p = premier + (i * 13) % visible;
        marquee.vue.AjouteSurlignement(p, p + 3, CouleurSurlignage::RVB(255, 240, 120), {}, detections[i].get());
    }
    bancs::MesureAlternee<2> mesure;
    // grab paints the viewport into a pixmap before it returns, so the painting falls within the
    // measured call. The two views hold the same text and differ only by the marks.
    for (auto _ : etat)
        mesure.Tour([&] { benchmark::DoNotOptimize(nue.vue.viewport()->grab()); },
                    [&] { benchmark::DoNotOptimize(marquee.vue.viewport()->grab()); });
    mesure.Ratio(etat, 1, "peinture_sur_sans_marques");
    soulignes.clear();
}

// A detection row of the list: its sentence, its state, its count, its parts.
struct RangeeBanc : ElementLDD {
    QString texte;
    QStringList parties;
    int etat = kATraiter;
    int occurrences = 0;
    // Wraps a text with no colour, no style and the normal size, so that the rows bring no
    // formatting of their own.
    static UniChaineFormatee F(QString const &t)
    {
        return UniChaineFormatee(UniChaine(t), UniChaineFormatee::kCouleurAucune, UniChaineFormatee::kStyleAucun,
                                 UniChaineFormatee::kTailleNormale);
    }
    int DonneNbTextes() const override { return parties.isEmpty() ? 1 : 2; }
    UniChaineFormatee DonneTexteAffiche(int no) const override { return F(no == 0 ? texte : QString()); }
    // The sentence is the main text and each part adds a line. The list is emptied first because
    // the caller may pass one that already holds lines.
    void ComposeTexte(UniChaineFormatee &principal, std::list<UniChaineFormatee> &lignes, int &choix) const override
    {
        principal = F(texte);
        lignes.clear();
        for (QString const &p : parties)
            lignes.push_back(F(p));
        choix = 0;
    }
    bool EstContenu() const override { return true; }
    // The three answers derive from the single field etat, so a row cannot be both corrected and
    // ignored, and either state makes it treated.
    bool EstCorrigee() const override { return etat == kCorrigee; }
    bool EstIgnoree() const override { return etat == kIgnoree; }
    bool EstTraitee() const override { return etat != kATraiter; }
    int DonneNbEnfantsPourTexte() const override { return occurrences; }
};

void BM_ListeDetections(benchmark::State &etat)
{
    constexpr int kRangees = 1000;
    ElementLDDParent racine;
    ElementLDDRegroupementLangue langue(eLangue::Francais);
    racine.AjouteEnfant(&langue);
    std::vector<std::unique_ptr<RangeeBanc>> rangees;
    QStandardItemModel modeleSimple;
    for (int i = 0; i < kRangees; ++i) {
        auto r = std::make_unique<RangeeBanc>();
        // Gives lengths from 60 to 99 characters, always available since a run has at least 100:
        // row 45 gets 65.
        r->texte = Troncons()[i % Troncons().size()].left(60 + i % 40);
        // The cycles of 7, 5 and 6 rows have no common factor, so states, counts and parts meet in
        // all their combinations every 210 rows. Row 15 is corrected (15 % 7 is 1), has 8
        // occurrences (2 + 15 % 9) and two parts (15 % 6 is 3).
        r->etat = i % 7 == 1 ? ElementLDD::kCorrigee : i % 7 == 2 ? ElementLDD::kIgnoree : ElementLDD::kATraiter;
        r->occurrences = i % 5 == 0 ? 2 + i % 9 : 0;
        if (i % 6 == 3)
            r->parties = {QStringLiteral("voyageurs"), QStringLiteral("voyageur")};
        // The group gets a raw pointer while rangees keeps the ownership. Moving the unique_ptr
        // below does not move the row, so the pointer stays valid.
        langue.AjouteEnfant(r.get());
        modeleSimple.appendRow(new QStandardItem(r->texte));
        rangees.push_back(std::move(r));
    }
    ListeCorrModele modele(&racine, 1);
    DTreeViewRapide vue;
    vue.setModel(&modele);
    auto *delegue = new ListeDetectDeleguay(&vue, nullptr);
    vue.setItemDelegate(delegue);
    vue.setIndentation(0);
    vue.setHeaderHidden(true);
    vue.resize(420, 600);
    vue.show();
    vue.expandAll();
    QStyledItemDelegate simple;
    // The indexes are looked up once, outside the timed loop, so that the search for an element in
    // the model is not charged to the delegate.
    std::vector<QModelIndex> index;
    for (auto const &r : rangees)
        index.push_back(modele.DonneIndexElement(r.get()));
    // An invalid index would give the delegate no row to paint and make the ratio meaningless.
    // After SkipWithError the timed loop makes no iteration, but the function goes on to the
    // dismantling at its end.
    if (!index.front().isValid() || !index.back().isValid())
        etat.SkipWithError("the rows have no index");
    QStyleOptionViewItem option;
    option.initFrom(vue.viewport());
    option.font = vue.font();
    // The height asked for row 0 serves for all the rows and both delegates, so they fill the same
    // rectangle.
    int const hauteur = delegue->sizeHint(option, index[0]).height();
    QImage image(420, hauteur, QImage::Format_ARGB32_Premultiplied);
    // Paints the 1,000 rows one over the other in the same image, which leaves out the view's own
    // scrolling and layout. The painter is local, so it is closed before the next pass opens
    // another on the image.
    auto peins = [&](QAbstractItemDelegate &d, auto &&indexDe) {
        QPainter p(&image);
        for (int i = 0; i < kRangees; ++i) {
            option.rect = QRect(0, 0, 420, hauteur);
            d.paint(&p, option, indexDe(i));
        }
    };
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour([&] { peins(simple, [&](int i) { return modeleSimple.index(i, 0); }); },
                    [&] { peins(*delegue, [&](int i) { return index[i]; }); });
    mesure.Ratio(etat, 1, "liste_sur_qstyleditemdelegate");
    // The view lets go of the model first, so that it no longer consults rows being detached. The
    // links between elements are then undone from the top down, before rangees and the local
    // variables release the elements themselves.
    vue.setModel(nullptr);
    racine.RetireEnfant(&langue);
    for (auto &r : rangees)
        langue.RetireEnfant(r.get());
}

} // namespace

// With a fixed count the library does not call a benchmark again and again to find a suitable
// number of iterations, which would repeat the costly setup. It also bounds the text's growth in
// BM_Frappe, where the reference gains a character at each press.
BENCHMARK(BM_Remplissage)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Frappe)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_Peinture)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_ListeDetections)->Unit(benchmark::kMillisecond)->Iterations(30);

int main(int argc, char **argv)
{
    // Must precede the QApplication, which chooses its platform plugin when it is built. It
    // replaces any value set in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must exist before any widget, hence before the benchmarks run. It also removes Qt's own
    // options from argv, so that the check below does not reject them as unrecognised.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
