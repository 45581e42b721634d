// The dictionaries window's list of works, on a works controller whose works
// carry the names and summaries the window shows: its rows, the opening of a
// chosen work, the keys, drag and drop on the rows, the neighbour works, and
// the painting of its rows with the full theme on and off.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>

#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/tests/soutien/OuvrageNeutre.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/works/FamilleReelle.h"
#include "Quorvel/works/FenListeOuvrages.h"
#include "Quorvel/works/ListeOuvrageItemDelegate.h"
#include "libappgui/gui/ThemesSysteme.h"
#include "libguikit/core/ThemesQt.h"
#include "libguikit/views/DTreeView.h"

namespace {

// A work with fixed answers: the constructor's values come back unchanged through the Donne
// methods, and the search and refresh calls do nothing. A test can therefore tell which work a row
// stands for from its type, name and count alone.
class OuvrageEssai : public essais::OuvrageNeutre<CtrlDictionnaires> {
public:
    OuvrageEssai(int type, QString nom, int nb, QString resume) : type(type), nom(std::move(nom)), nb(nb), resume(std::move(resume)) {}
    void ChercheVedette(UniChaine const &, InterfaceRovavo_MotResultat const *, int) override {}
    void PrendsMot(InterfaceRovavo_MotResultat const *, UniChaine const &) override {}
    bool RafraichisSiNecessaire() override { return false; }
    UniChaine DonneDonneesEtat() override { return UniChaine(); }
    eLangue DonneLangue() const override { return eLangue::Francais; }
    QorvDefs::eTypeDictionnaire DonneTypeOuvrage() const override { return static_cast<QorvDefs::eTypeDictionnaire>(type); }
    // The count a row shows comes from here: the work built with 1234 gives a row whose
    // nbResultats is 1234.
    int DonneNoSelection() const override { return nb; }
    UniChaine DonneNom(int) const override { return nom; }
    UniChaine DonneResumeAffiche(UniChaine *source) override
    {
        // The caller may pass no source. When it does pass one, the fixed text written here lets a
        // test check that it travels as far as the row's element.
        if (source != nullptr)
            *source = UniChaine(u"source"_qs);
        return resume;
    }

    int type;
    QString nom;
    int nb;
    QString resume;
    // Read by EstOuvrageListe() at each call, so a test can withdraw a work after the list has
    // been filled.
    bool disponible = true;
};

class OuvragesEssai : public CtrlOuvragesDictionnaires {
public:
    OuvragesEssai()
    {
        // The base's list receives the addresses of this object's own array elements. They stay
        // valid only while the object stays where it is, so it must not be copied or moved.
        for (auto &o : ouvrages)
            liste.push_back(&o);
    }
    bool EstOuvrageListe(CtrlDictionnaires const *ctrl) const override
    {
        // A null pointer or a controller of another class makes the cast give null, and the work
        // then counts as not listed.
        auto const *o = dynamic_cast<OuvrageEssai const *>(ctrl);
        return o != nullptr && o->disponible;
    }
    // Computes nothing and only counts. The tests read the difference between two values as the
    // number of times a list was filled.
    void MetsAJourResumes(InterfaceRovavo_MotResultat const *) override { ++resumes; }

    // The order here is the order of the rows. The fixture withdraws index 2, so from there on
    // rows and indexes part: row 2 is index 3 (type 6) and row 3 is index 4 (type 20).
    std::array<OuvrageEssai, 5> ouvrages{{
        {17, u"Définitions"_qs, 3, u"<b>maison</b> : bâtiment servant d’habitation"_qs},
        {2, u"Synonymes"_qs, 1234, u"demeure, logis, foyer"_qs},
        {13, u"Conjugaison"_qs, 0, u"verbe"_qs},
        {6, u"Famille"_qs, 12, u"maisonnette, maisonnée"_qs},
        {20, u"Rimes"_qs, 40, u"raison, saison"_qs},
    }};
    int resumes = 0;
};

class BibliothequeEssai : public CtrlBibliotheque {
public:
    CtrlOuvragesDictionnaires *DonneCtrlOuvrages() override { return &ouvrages; }
    // Records the type before passing it to the real controller, so the choice still takes effect
    // and the current work changes. An empty ouverts means that no work was opened through this
    // call.
    void ChoisisOuvrageDansListe(int type) override
    {
        ouverts.push_back(type);
        CtrlBibliotheque::ChoisisOuvrageDansListe(type);
    }
    OuvragesEssai ouvrages;
    std::vector<int> ouverts;
};

// The dictionaries window without work views of its own: the keys that
// reach it recorded.
class FenetreEssai : public FenDictionnaires {
public:
    using FenDictionnaires::FenDictionnaires;
    // The base is not called: a key that reaches the window ends here and sets off none of the
    // window's own handling.
    void PriseClavier(QKeyEvent *evenement) override { touches << evenement->key(); }
    QList<int> touches;
};

class ListeOuvrages : public testing::Test {
protected:
    // The real window on the engine, its library controller the recording
    // one.
    static void SetUpTestSuite()
    {
        famille_reelle::Moteur::Demarre();
        // Both factories are static and must be in place before SetUp() builds a window. The
        // single entry returns null, so the window gets no work view from it.
        FenDictionnaires::MetsFabriquesOuvrages({{{}, [](FenDictionnaires &) { return nullptr; }}});
        FenDictionnaires::MetsFabriqueCtrl([](FenDictionnaires &) { return std::make_unique<BibliothequeEssai>(); });
    }
    static void TearDownTestSuite()
    {
        // The factories outlive the suite's windows, so they are reset here. Otherwise a later
        // suite in the same process would still build its windows with the recording controller.
        FenDictionnaires::MetsFabriqueCtrl(nullptr);
        FenDictionnaires::MetsFabriquesOuvrages({});
        famille_reelle::Moteur::Arrete();
    }

    void SetUp() override
    {
        // A fatal failure in SetUp() keeps the test body from running, so no test goes on with an
        // engine that did not load or with a null library controller.
        ASSERT_EQ(famille_reelle::Moteur::code, libparlance::kChargementReussi);
        fenetre = std::make_unique<FenetreEssai>(famille_reelle::Moteur::contexte);
        bibliotheque = dynamic_cast<BibliothequeEssai *>(fenetre->DonneCtrl());
        ASSERT_NE(bibliotheque, nullptr);
        // Availability and the current work must both be set before the list is built, since it
        // takes its rows and its first selection from them. Type 6, at index 3, becomes row 2.
        bibliotheque->ouvrages.ouvrages[2].disponible = false;
        bibliotheque->ouvrages.ChoisisOuvrage(bibliotheque->ouvrages.ouvrages[3].DonneTypeOuvrage());
        // The window's own list of works has asked for the summaries already.
        resumesAvant = bibliotheque->ouvrages.resumes;
        // Without a parent widget, the unique_ptr is the list's only owner. The window and the two
        // controllers are passed as plain pointers and must outlive it.
        liste = std::make_unique<FenListeOuvrages>(nullptr, fenetre.get(), &bibliotheque->ouvrages, bibliotheque);
        // Laid out at its size without being shown: its touch scroller (made
        // at the first show) plays no part here.
        liste->resize(260, 600);
        // The inner view is sized by hand because the layout of a widget that is never shown is
        // not applied to its children. The rows are then placed at once, so that CentreLigne() has
        // real rectangles to work from.
        liste->DonneListe()->resize(260, 600);
        liste->DonneListe()->doItemsLayout();
    }

    QStringList Noms() const
    {
        // Reads the element stored under Qt::UserRole + 1 in each row, so it checks what the model
        // holds and not what is painted.
        QStringList noms;
        for (int r = 0; r < liste->DonneModele()->rowCount(); ++r)
            noms << QString(liste->DonneModele()->index(r, 0).data(Qt::UserRole + 1).value<ElementListeOuvrage>().nom);
        return noms;
    }
    int Courante() const { return liste->DonneListe()->currentIndex().row(); }
    // The point is in the viewport's coordinates, which is why the drag events are sent to the
    // viewport and not to the list itself.
    QPoint CentreLigne(int r) const { return liste->DonneListe()->visualRect(liste->DonneModele()->index(r, 0)).center(); }

    AppliEnregistreuse appli;
    std::unique_ptr<FenetreEssai> fenetre;
    BibliothequeEssai *bibliotheque = nullptr;
    int resumesAvant = 0;
    // Declared last and so destroyed first, before the window whose controllers it points to.
    std::unique_ptr<FenListeOuvrages> liste;
};

TEST_F(ListeOuvrages, LesOuvragesDisponiblesEtLeCourantChoisiSansReagir)
{
    EXPECT_EQ(Noms(), QStringList({u"Définitions"_qs, u"Synonymes"_qs, u"Famille"_qs, u"Rimes"_qs}));
    EXPECT_EQ(Courante(), 2);
    // Selecting the current work while filling must not count as a choice by the user, or building
    // the list would open a work again.
    EXPECT_TRUE(bibliotheque->ouverts.empty());
    EXPECT_EQ(bibliotheque->ouvrages.resumes - resumesAvant, 1);
    ElementListeOuvrage const e = liste->DonneModele()->index(1, 0).data(Qt::UserRole + 1).value<ElementListeOuvrage>();
    EXPECT_EQ(e.nbResultats, 1234);
    EXPECT_EQ(QString(e.source), u"source"_qs);
    EXPECT_EQ(liste->DonneListe()->objectName(), u"ListeOuvrages"_qs);
    EXPECT_FALSE(liste->DonneListe()->accessibleName().isEmpty());
}

TEST_F(ListeOuvrages, ChoisirUneLigneOuvreSonOuvrage)
{
    QSignalSpy rafraichir(liste.get(), &FenListeOuvrages::SignalRafraichirFenetre);
    QSignalSpy impression(liste.get(), &FenListeOuvrages::SignalDesactiveImpressionSiNecessaire);
    // Starts at -1, so the later check for 0 also fails if the refresh signal never came.
    int remplissagesPendant = -1;
    // The window's refresh asks for the list again: it is not rebuilt then.
    QObject::connect(liste.get(), &FenListeOuvrages::SignalRafraichirFenetre, liste.get(), [&] {
        int const avant = bibliotheque->ouvrages.resumes;
        liste->Remplis();
        remplissagesPendant = bibliotheque->ouvrages.resumes - avant;
    });
    // The signals are delivered directly within this call, so the counts can be checked straight
    // after it without running an event loop.
    liste->DonneListe()->setCurrentIndex(liste->DonneModele()->index(1, 0));
    EXPECT_EQ(bibliotheque->ouverts, std::vector<int>({2}));
    EXPECT_EQ(rafraichir.count(), 1);
    EXPECT_EQ(impression.count(), 1);
    EXPECT_EQ(remplissagesPendant, 0);
    EXPECT_EQ(bibliotheque->ouvrages.DonneTypeOuvrageCourant(), 2);
}

TEST_F(ListeOuvrages, LesFlechesRestentDansLaListeLesLettresVontAussiALaFenetre)
{
    // From row 2, Down leads to row 3, the last one. The arrow is used by the list and must not
    // reach the window's record.
    QKeyEvent bas(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(liste->DonneListe(), &bas);
    EXPECT_TRUE(fenetre->touches.isEmpty());
    EXPECT_EQ(Courante(), 3);
    QKeyEvent lettre(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, u"r"_qs);
    QApplication::sendEvent(liste->DonneListe(), &lettre);
    EXPECT_EQ(fenetre->touches, QList<int>({Qt::Key_R}));
    // The letter also reached the list (its keyboard search picked "Rimes").
    EXPECT_EQ(Courante(), 3);
}

TEST_F(ListeOuvrages, GlisserDeposerSurLesLignes)
{
    QWidget *viewport = liste->DonneListe()->viewport();
    QSignalSpy depots(liste.get(), &FenListeOuvrages::SignalDrop);
    // The drag events keep only a pointer to this data, so it has to outlive them.
    QMimeData texte;
    texte.setText(u"maison\nde campagne"_qs);
    QDragEnterEvent entre(CentreLigne(0), Qt::CopyAction, &texte, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &entre);
    EXPECT_TRUE(entre.isAccepted());
    QDragMoveEvent bouge(CentreLigne(1), Qt::CopyAction, &texte, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &bouge);
    EXPECT_EQ(Courante(), 1);
    EXPECT_TRUE(bibliotheque->ouverts.empty()) << "hovering a row does not open its work";
    QDragLeaveEvent part;
    // Leaving puts back row 2, which was current when the drag came in, and not row 1, over which
    // it last moved.
    QApplication::sendEvent(viewport, &part);
    EXPECT_EQ(Courante(), 2);

    // Dropped far below the rows: the row remembered at the entry.
    QApplication::sendEvent(viewport, &entre);
    QApplication::sendEvent(viewport, &bouge);
    // y = 590 lies inside the 600-pixel list but under its four rows. The move had made row 1
    // current, yet the drop goes to row 2, the one current at the entry, hence the family work.
    QDropEvent depot(QPointF(10, 590), Qt::CopyAction, &texte, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &depot);
    ASSERT_EQ(depots.count(), 1);
    EXPECT_EQ(depots[0][0].toString(), u"maison\nde campagne"_qs);
    EXPECT_EQ(depots[0][1].value<QorvDefs::eTypeDictionnaire>(), QorvDefs::kDicoFamille);
    // Dropped on a row: that row's work.
    QString const grand(1 << 20, QLatin1Char('x'));
    texte.setText(grand);
    QDragEnterEvent entreGrand(CentreLigne(0), Qt::CopyAction, &texte, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &entreGrand);
    // No move event comes before this drop, so row 3 can only be found from the drop's own
    // position.
    QDropEvent surLigne(CentreLigne(3), Qt::CopyAction, &texte, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &surLigne);
    ASSERT_EQ(depots.count(), 2);
    EXPECT_EQ(depots[1][0].toString().size(), grand.size());
    EXPECT_EQ(depots[1][1].value<QorvDefs::eTypeDictionnaire>(), QorvDefs::kDicoRimes);

    // Data without a plain-text form is refused at every step.
    QMimeData image;
    image.setData(u"image/png"_qs, QByteArray("\x89PNG", 4));
    QDragEnterEvent entreImage(CentreLigne(0), Qt::CopyAction, &image, Qt::LeftButton, Qt::NoModifier);
    // Cleared first, so that the event could only end up accepted if the list accepted it.
    entreImage.ignore();
    QApplication::sendEvent(viewport, &entreImage);
    EXPECT_FALSE(entreImage.isAccepted());
    int const avant = Courante();
    QDragMoveEvent bougeImage(CentreLigne(0), Qt::CopyAction, &image, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &bougeImage);
    EXPECT_EQ(Courante(), avant);
    QDropEvent depotImage(CentreLigne(0), Qt::CopyAction, &image, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &depotImage);
    EXPECT_EQ(depots.count(), 2);
}

TEST_F(ListeOuvrages, OuvragesVoisins)
{
    liste->SelectionneLigne(3);
    liste->SelectionneOuvrageVoisin(1);
    EXPECT_EQ(Courante(), 0) << "past the last row, the first";
    liste->SelectionneOuvrageVoisin(-1);
    EXPECT_EQ(Courante(), 3) << "before the first row, the last";
    // SelectionneLigne(3) opened nothing: the two types come from the two neighbour moves, 17 for
    // row 0 and then 20 for row 3.
    EXPECT_EQ(bibliotheque->ouverts, std::vector<int>({17, 20}));
    // No other work available any more: one turn, then the selection stays.
    for (auto &o : bibliotheque->ouvrages.ouvrages)
        o.disponible = false;
    // The rows are still there, but none can be opened. The search for a neighbour has to stop
    // after going round once, in both directions, or it would never end.
    liste->SelectionneOuvrageVoisin(1);
    liste->SelectionneOuvrageVoisin(-1);
    EXPECT_EQ(Courante(), 3);
    EXPECT_EQ(bibliotheque->ouverts.size(), 2U);
    // No row selected: nothing.
    liste->DonneListe()->selectionModel()->clearSelection();
    liste->SelectionneOuvrageVoisin(1);
    EXPECT_EQ(bibliotheque->ouverts.size(), 2U);
}

// ---- Painting ----

class PeintureListeOuvrages : public testing::Test {
protected:
    // Fonts are sized in pixels, so the widths measured in the image do not depend on the screen's
    // resolution. The model's single empty item is filled by Element() before each painting.
    void SetUp() override
    {
        QFont nom(QStringLiteral("DejaVu Sans"));
        nom.setPixelSize(15);
        auto *label = new QLabel;
        label->setFont(nom);
        QFont description(QStringLiteral("DejaVu Sans"));
        description.setPixelSize(12);
        delegue = std::make_unique<ListeOuvrageItemDelegate>(&vue, label, description, description);
        modele.appendRow(new QStandardItem);
    }
    void TearDown() override
    {
        // The sources are static and one test replaces them. They are put back first and the
        // remembered answers dropped after, so that the next question is answered from the
        // restored sources.
        ThemesSysteme::MetsSources({});
        ThemesSysteme::OublieReponses();
    }

    void Element(QString nom, int nb)
    {
        ElementListeOuvrage e;
        e.nom = nom;
        e.nbResultats = nb;
        e.description = u"une description"_qs;
        modele.item(0)->setData(QVariant::fromValue(e), Qt::UserRole + 1);
    }

    // Paints the row alone onto a plain kFond image, without a window. A pixel that differs from
    // kFond afterwards was therefore painted by the delegate.
    QImage Peins(QStyle::State etat)
    {
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, kLargeur, 70);
        option.state = QStyle::State_Enabled | etat;
        option.widget = &vue;
        QImage image(kLargeur, 70, QImage::Format_ARGB32);
        image.fill(kFond);
        QPainter p(&image);
        delegue->paint(&p, option, modele.index(0, 0));
        return image;
    }

    // The columns, right of x0, holding a pixel of that colour.
    static int Colonnes(QImage const &image, QColor const &couleur, int x0)
    {
        // Counts a column once, however many matching pixels it holds, which gives a rough width
        // of the text in that colour. The colour must match exactly, so the blended pixels at the
        // edges of letters are left out.
        int n = 0;
        for (int x = x0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (image.pixelColor(x, y) == couleur) {
                    ++n;
                    break;
                }
            }
        }
        return n;
    }

    static constexpr int kLargeur = 260;
    // Dark and opaque: the hover test expects a lighter result over it, and the outline test a
    // white line.
    static inline QColor const kFond{40, 60, 90};
    QStandardItemModel modele;
    QTreeView vue;
    // Declared after the view it was given, so it is destroyed before it.
    std::unique_ptr<ListeOuvrageItemDelegate> delegue;
};

TEST_F(PeintureListeOuvrages, LeCompteSaCouleurEtLeTiretDesRimes)
{
    ASSERT_FALSE(ThemesSysteme::DonneDesactiveThemeComplet());
    QColor const normal(211, 218, 230);
    Element(u"Synonymes"_qs, 1234);
    // Only the right half, from x = 130, is measured, where the count is drawn. The case with 0
    // results finds no matching column there, which shows that the name and description add none.
    int const nombre = Colonnes(Peins({}), normal, kLargeur / 2);
    EXPECT_GT(nombre, 8);
    Element(u"Rimes"_qs, 1234);
    int const tiret = Colonnes(Peins({}), normal, kLargeur / 2);
    EXPECT_GT(tiret, 0);
    // With the same 1234 results, the rhymes' row must cover less than half as many columns: a
    // dash stands there in place of the number.
    EXPECT_LT(tiret, nombre / 2);
    Element(u"Rhymes"_qs, 5);
    EXPECT_GT(Colonnes(Peins({}), normal, kLargeur / 2), 0);
    Element(u"Synonymes"_qs, 0);
    EXPECT_EQ(Colonnes(Peins({}), normal, kLargeur / 2), 0) << "no count for 0 results";
    Element(u"Synonymes"_qs, 1234);
    // The count of a selected row has a colour of its own, so it is looked for with that one.
    EXPECT_GT(Colonnes(Peins(QStyle::State_Selected), QColor(233, 237, 242), kLargeur / 2), 8);
}

TEST_F(PeintureListeOuvrages, FondsChoisiEtSurvole)
{
    Element(u"Synonymes"_qs, 3);
    QImage const choisi = Peins(QStyle::State_Selected);
    QImage const survole = Peins(QStyle::State_MouseOver);
    QImage const simple = Peins({});
    // The differences lie in the first columns: a selected row leaves x = 0 and 1 unpainted, while
    // a hovered one is painted from x = 0.
    int const y = 30;
    EXPECT_EQ(simple.pixelColor(1, y), kFond);
    EXPECT_EQ(choisi.pixelColor(1, y), kFond) << "a selected row's background starts 2 pixels in";
    EXPECT_NE(choisi.pixelColor(2, y), kFond);
    EXPECT_NE(survole.pixelColor(0, y), kFond);
    EXPECT_GT(survole.pixelColor(0, y).lightness(), kFond.lightness());
}

TEST_F(PeintureListeOuvrages, SansLeThemeCompletLesCouleursDuSysteme)
{
    ThemesSysteme::Sources sources;
    // A black button face is what makes the system theme report the full theme as off here. The
    // answers are forgotten after the source is set, so that the new one is asked.
    sources.couleurFaceBoutons = [] { return std::optional<QColor>(QColor(0, 0, 0)); };
    ThemesSysteme::MetsSources(sources);
    ThemesSysteme::OublieReponses();
    ASSERT_TRUE(ThemesSysteme::DonneDesactiveThemeComplet());
    Element(u"Synonymes"_qs, 3);
    QColor const selection = ThemesQt::Instance()->DonneCouleur(QStringLiteral("couleurSelectionSysteme"));
    // An invalid colour would make the comparison below meaningless, so the test stops here
    // without one.
    ASSERT_TRUE(selection.isValid());
    QImage const choisi = Peins(QStyle::State_Selected);
    // The point (255, 65) is near the bottom right corner of the 260 by 70 row, clear of the texts
    // and the outline, so it shows the plain background.
    EXPECT_EQ(choisi.pixelColor(kLargeur - 5, 65), selection);
    // The outline is white on a dark background.
    EXPECT_EQ(choisi.pixelColor(kLargeur / 2, 0), QColor(Qt::white));
    QImage const simple = Peins({});
    EXPECT_EQ(simple.pixelColor(kLargeur - 5, 65), kFond);
}

} // namespace
