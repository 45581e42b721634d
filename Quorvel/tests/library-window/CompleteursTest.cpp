// The painters of the proposal lists, as a user sees them: every kind of row of
// the search-as-you-type drop-down gets (or not) the selection background, the
// language switch its shortcut at the right, each row its tooltip and, while a
// screen reader listens, its spoken text; the criterion completion list's rows
// take their colours by kind and their grey second text. Read back from grab()
// images by colour, with the tests' unsmoothed font. Then the rows of a real
// French look-up in the drop-down's own list.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QTreeView>

#include "Quorvel/constants/FilesOperationsQuorvel.h"
#include "Quorvel/dictionaries/MotResultatDictionnaire.h"
#include "Quorvel/dictionaries/RechercheALaFrappe.h"
#include "Quorvel/library-window/CompleteurAvanceeItemDelegate.h"
#include "Quorvel/library-window/CompleteurItemDelegate.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "Quorvel/works/ItemMenuRecherche.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/types/OperateurCritereMot.h"

namespace {

using soutien_quorvel::MoteurCorrecteur;

// Taken from the delegate's own constant, so the pixel counts follow the delegate if its shortcut
// colour changes.
QRgb const kAccent = CompleteurAvanceeItemDelegate::kCouleurRaccourci;

// Pixels of the colour inside the rectangle (and, from x0 on, only right of it).
int Compte(QImage const &image, QRect const &cadre, QRgb couleur, int x0 = 0)
{
    int n = 0;
    // Clipping keeps pixel() inside the image. When the rectangle lies wholly outside, the
    // intersection is empty, its bottom is above its top, and the loops add nothing.
    QRect const dedans = cadre.intersected(image.rect());
    // Both sides of the comparison get full alpha, so only red, green and blue decide; each match
    // adds the boolean as 1.
    for (int y = dedans.top(); y <= dedans.bottom(); ++y)
        for (int x = std::max(dedans.left(), x0); x <= dedans.right(); ++x)
            n += (image.pixel(x, y) | 0xFF000000u) == (couleur | 0xFF000000u);
    return n;
}

// Sums one count per listed colour, so a colour listed twice counts its pixels twice: ten
// highlight pixels give 20 when the active and inactive groups share the colour. Use the sum
// against zero or a small threshold, not as an exact number of pixels.
int CompteCouleurs(QImage const &image, QRect const &cadre, std::vector<QColor> const &couleurs, int x0 = 0)
{
    int n = 0;
    for (QColor const &c : couleurs)
        n += Compte(image, cadre, c.rgb(), x0);
    return n;
}

// Both groups' colour of a role: an offscreen window is not always the active one.
std::vector<QColor> Couleurs(QPalette const &palette, QPalette::ColorRole role)
{
    return {palette.color(QPalette::Active, role), palette.color(QPalette::Inactive, role)};
}

// Fills only the three texts the proposal rows need; the other fields stay as the default
// constructor leaves them.
std::shared_ptr<Dictionnaire::MotResultat> Mot(QString const &texte, QString const &categorie, QString const &resume)
{
    auto mot = std::make_shared<Dictionnaire::MotResultat>();
    mot->texte = UniChaine(texte);
    mot->categorieLongue = UniChaine(categorie);
    mot->resume = UniChaine(resume);
    return mot;
}

// Makes a row for appendRow(), which hands its ownership to the model. A null item or an empty
// shortcut leaves its role unset, so the delegate meets an invalid variant there and not an empty
// value.
QStandardItem *Rangee(std::shared_ptr<ItemMenuRecherche> item, QString const &raccourci = QString())
{
    auto *ligne = new QStandardItem;
    if (item)
        ligne->setData(QVariant::fromValue(std::move(item)), kRoleItemCompleteur);
    if (!raccourci.isEmpty())
        ligne->setData(raccourci, kRoleRaccourciCompleteur);
    return ligne;
}

// The drop-down's list as the search-as-you-type window makes it.
void PrepareListeDeroulante(QTreeView &vue)
{
    vue.setRootIsDecorated(false);
    vue.header()->hide();
    // Without scroll bars the viewport keeps its width whatever the rows hold, so eliding depends
    // on the size the test gives the view.
    vue.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vue.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vue.setSelectionMode(QAbstractItemView::SingleSelection);
    vue.setMouseTracking(true);
    vue.setObjectName(QStringLiteral("RechercheALaFrappe"));
    // A view does not own its delegate; the view passed as parent is what deletes it.
    vue.setItemDelegate(new CompleteurAvanceeItemDelegate(&vue));
}

// Paints the viewport into an image whose coordinates are those of visualRect(), so a row's
// rectangle can be used on it directly. Painting also has a lasting effect: the drop-down's
// delegate writes the row's tooltip and spoken text into the model at that moment, so tests read
// those roles after this call.
QImage Peins(QAbstractItemView &vue)
{
    // Lets the pending show, layout and selection events run first; otherwise the image could show
    // the state before them.
    QApplication::processEvents();
    QImage image(vue.viewport()->size(), QImage::Format_ARGB32);
    image.fill(vue.palette().color(QPalette::Base));
    vue.viewport()->render(&image);
    return image;
}

// Forces the screen reader state for a scope, and lets go of it even when a failed ASSERT leaves
// the test early. The destructor passes nullopt and not the earlier value, so an inner guard would
// not bring back an outer one.
struct GardeAccessibilite {
    explicit GardeAccessibilite(bool active) { AccessibiliteOuvrages::ForceActive(active); }
    ~GardeAccessibilite() { AccessibiliteOuvrages::ForceActive(std::nullopt); }
};

QString const kRaccourci = QStringLiteral("Ctrl+Shift+L");
// Rows store the portable form, while the spoken text carries the platform's own notation;
// expected texts are therefore built from this one. It must stay after kRaccourci, because
// constants of one source file are initialised in order.
QString const kRaccourciNatif = QKeySequence(kRaccourci).toString(QKeySequence::NativeText);
// Too wide for a row of the 300-pixel view, so its row is elided and the full text becomes the
// tooltip.
QString const kLongue = QStringLiteral("une requête bien trop longue pour tenir dans la rangée de la liste");

} // namespace

// --- The search-as-you-type drop-down ----------------------------------------------

TEST(CompleteurAvancee, ChaqueSorteDeRangeeSePeintAvecSonFondSonRaccourciSonInfobulleEtSonTexteParle)
{
    // One kind of row and what it must show. The item is a factory, so each case builds its own
    // inside the loop and no painting state passes from one case to another.
    struct Cas {
        char const *nom;
        std::function<std::shared_ptr<ItemMenuRecherche>()> item;
        QString raccourci;
        bool fond;         // the selection background when selected
        bool raccourciPeint;
        QString parle;
        QString infobulle; // after painting
    };
    UniChaine const u(u"port");
    // Background and speech are independent: an inactive action is spoken but not highlighted, and
    // the plain string row is highlighted but silent. A proposal speaks its word, category and
    // summary joined by commas with the markup removed: "Ouverture <b>d'un</b> mur" is heard as
    // "Ouverture d'un mur".
    std::vector<Cas> const cas = {
        {"titre", [] { return std::make_shared<ItemMenuRechercheTitre>(UniChaine(u"Mot commence par")); }, {}, false,
         false, QString(), QString()},
        {"ligne", [] { return std::make_shared<ItemMenuRechercheLigne>(); }, {}, false, false, QString(), QString()},
        {"proposition",
         [] {
             return std::make_shared<ItemMenuRechercheProposition>(
                 Mot(QStringLiteral("porte"), QStringLiteral("nom féminin"), QStringLiteral("Ouverture <b>d'un</b> mur")),
                 true, false, UniChaine(u"port"));
         },
         {}, true, false, QStringLiteral("porte, nom féminin, Ouverture d'un mur"), QString()},
        {"action_active",
         [] { return std::make_shared<ItemMenuRechercheAction>(UniChaine(u"Effacer l'historique"), 0, true); }, {},
         true, false, QStringLiteral("Effacer l'historique"), QString()},
        {"action_inactive",
         [] { return std::make_shared<ItemMenuRechercheAction>(UniChaine(u"Aucune requête"), 0, false); }, {}, false,
         false, QStringLiteral("Aucune requête"), QString()},
        {"bascule_avec_raccourci",
         [u] {
             return std::make_shared<ItemMenuRechercheBasculeLangue>(UniChaine(u"Résultats anglais"), u,
                                                                     InterfaceRovavo::OptionProposition(), 0);
         },
         kRaccourci, true, true, QStringLiteral("Résultats anglais, raccourci clavier ") + kRaccourciNatif, QString()},
        {"bascule_sans_raccourci",
         [u] {
             return std::make_shared<ItemMenuRechercheBasculeLangue>(UniChaine(u"Résultats anglais"), u,
                                                                     InterfaceRovavo::OptionProposition(), 0);
         },
         {}, true, false, QStringLiteral("Résultats anglais"), QString()},
        {"historique_court",
         [] {
             return std::make_shared<ItemMenuRechercheHistorique>(
                 RequeteBibliotheque(UniChaine(u"maison"), eLangue::Francais), 0, nullptr);
         },
         {}, true, false, QStringLiteral("maison"), QString()},
        {"historique_elide",
         [] {
             return std::make_shared<ItemMenuRechercheHistorique>(
                 RequeteBibliotheque(UniChaine(kLongue), eLangue::Francais), 1, nullptr);
         },
         {}, true, false, kLongue, kLongue},
        {"critere",
         [] { return std::make_shared<ItemMenuRechercheLanceCritere>(UniChaine(u"rimes en -ort"), nullptr); }, {}, true,
         false, QStringLiteral("rimes en -ort"), QString()},
        {"critere_stylise",
         [] {
             return std::make_shared<ItemMenuRechercheLanceCritereStylise>(UniChaine(u"Mots contenant"),
                                                                           UniChaine(u"ort"), nullptr);
         },
         {}, true, false, QStringLiteral("Mots contenant ort"), QString()},
        {"chaine", [] { return std::make_shared<ItemMenuRechercheChaine>(UniChaine(u"un texte")); }, {}, true, false,
         QString(), QString()},
    };
    // Must be in place before the first painting, since that is when spoken texts are written.
    GardeAccessibilite garde(true);
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::shared_ptr<ItemMenuRecherche> const item = c.item();
        QStandardItemModel modele;
        modele.appendRow(Rangee(item, c.raccourci));
        // A stale tooltip of an earlier content of the row.
        modele.setData(modele.index(0, 0), QStringLiteral("ancienne"), Qt::ToolTipRole);
        QTreeView vue;
        PrepareListeDeroulante(vue);
        vue.setModel(&modele);
        vue.resize(300, 120);
        vue.show();
        QModelIndex const index = modele.index(0, 0);

        // Painted with nothing selected. This painting also replaces the stale tooltip and writes
        // the spoken text, so it has to come before the role checks below.
        QImage const libre = Peins(vue);
        QRect const cadre = vue.visualRect(index);
        ASSERT_TRUE(cadre.isValid());
        // The last argument is a column of the image, not an offset in the row. Half the width is
        // the row's middle because the row starts at column 0, the root decoration being off.
        // Accent pixels in the left half would not count as a shortcut.
        EXPECT_EQ(Compte(libre, cadre, kAccent, cadre.width() / 2) > 0, c.raccourciPeint);
        EXPECT_EQ(index.data(Qt::ToolTipRole).toString(), c.infobulle);
        EXPECT_EQ(index.data(Qt::AccessibleTextRole).toString(), c.parle);

        // In single selection mode, making the row current also selects it, which is what brings
        // the highlight.
        vue.setCurrentIndex(index);
        QImage const choisie = Peins(vue);
        EXPECT_EQ(CompteCouleurs(choisie, cadre, Couleurs(vue.palette(), QPalette::Highlight)) > 0, c.fond);
        // The strip checked is the row's first two columns, less two pixels at the top and bottom.
        // Rows without a background need no such check: the count over their whole rectangle was
        // already zero.
        if (c.fond) {
            // The background starts two pixels in, as the list's own frame leaves them.
            EXPECT_EQ(CompteCouleurs(choisie, QRect(cadre.left(), cadre.top() + 2, 2, cadre.height() - 4),
                                     Couleurs(vue.palette(), QPalette::Highlight)),
                      0);
        }
    }
}

TEST(CompleteurAvancee, UneRangeeSansItemNePeintRienEtNAPasDeTaille)
{
    QStandardItemModel modele;
    // Two ways of having no item: this row lacks the role altogether, the next one holds a plain
    // string under it. The delegate must treat both alike.
    modele.appendRow(Rangee(nullptr));
    auto *autre = new QStandardItem(QStringLiteral("un texte seul"));
    autre->setData(QStringLiteral("pas un item"), kRoleItemCompleteur);
    modele.appendRow(autre);
    QTreeView vue;
    PrepareListeDeroulante(vue);
    vue.setModel(&modele);
    vue.resize(300, 100);
    vue.show();
    auto *delegue = qobject_cast<CompleteurAvanceeItemDelegate *>(vue.itemDelegate());
    ASSERT_NE(delegue, nullptr);
    EXPECT_EQ(delegue->DonneVue(), &vue);
    EXPECT_EQ(delegue->parent(), &vue);
    GardeAccessibilite garde(true);
    QStyleOptionViewItem option;
    option.font = vue.font();
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        QModelIndex const index = modele.index(r, 0);
        // An invalid QSize means no size at all, which differs from a size of zero by zero.
        EXPECT_FALSE(delegue->sizeHint(option, index).isValid());
        QImage image(100, 30, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            // The painter lives in its own block so that it has finished with the image before the
            // pixels are read.
            QPainter peintre(&image);
            option.rect = QRect(0, 0, 100, 30);
            // Selected on purpose: even the highlight must not appear on a row without an item.
            option.state |= QStyle::State_Selected;
            delegue->paint(&peintre, option, index);
        }
        // The image began all white, so 100 by 30 must still give 3000 white pixels; a single
        // touched pixel makes the count fall short.
        EXPECT_EQ(Compte(image, image.rect(), qRgb(255, 255, 255)), 100 * 30) << "nothing painted";
        // Validity is tested and not emptiness: the delegate must not even write an empty string
        // here.
        EXPECT_FALSE(index.data(Qt::ToolTipRole).isValid());
        EXPECT_FALSE(index.data(Qt::AccessibleTextRole).isValid());
    }
}

TEST(CompleteurAvancee, SansLecteurDEcranAucunTexteParleNEstEcrit)
{
    // Set before the painting, for the same reason as in the tests that turn speech on.
    GardeAccessibilite garde(false);
    QStandardItemModel modele;
    modele.appendRow(Rangee(std::make_shared<ItemMenuRechercheAction>(UniChaine(u"Effacer"), 0, true)));
    QTreeView vue;
    PrepareListeDeroulante(vue);
    vue.setModel(&modele);
    vue.resize(300, 60);
    vue.show();
    // The image is not needed; the call is made for the roles that painting writes.
    Peins(vue);
    EXPECT_FALSE(modele.index(0, 0).data(Qt::AccessibleTextRole).isValid());
    EXPECT_TRUE(modele.index(0, 0).data(Qt::ToolTipRole).isValid()) << "the tooltip is always written";
}

// The delegate must pass on the item's own measure unchanged. Both sides receive the same option,
// so font and available width cannot explain a difference, and the view need not be shown.
TEST(CompleteurAvancee, LaTailleEstCelleQueDemandeLItem)
{
    auto item = std::make_shared<ItemMenuRechercheProposition>(
        Mot(QStringLiteral("porte"), QStringLiteral("nom"), QStringLiteral("résumé")), true, false, UniChaine(u"p"));
    QStandardItemModel modele;
    modele.appendRow(Rangee(item));
    QTreeView vue;
    PrepareListeDeroulante(vue);
    vue.setModel(&modele);
    QStyleOptionViewItem option;
    option.font = vue.font();
    // Gives a width of 300 to lay out in; the height of 0 is not a limit but the part the item has
    // to work out.
    option.rect = QRect(0, 0, 300, 0);
    EXPECT_EQ(vue.itemDelegate()->sizeHint(option, modele.index(0, 0)), item->DonneTaille(option));
}

// --- A criterion's completion list ----------------------------------------------

TEST(Completeur, LesRangeesPrennentLeurCouleurParSorteEtLeurSecondTexteGris)
{
    struct Cas {
        char const *nom;
        unsigned sorte;
        bool selectionnee;
        QString second;
        QRgb encre;           // the main text's colour (0: the palette's, by selection)
        bool gris;
    };
    // Kinds 1 and 2 keep their red or blue even when selected, while kind 0 follows the palette.
    // Kind 7 stands for a value the delegate has no colour for, and must look like an ordinary
    // row.
    std::vector<Cas> const cas = {
        {"rouge_libre", 1, false, {}, qRgb(255, 0, 0), false},
        {"rouge_choisie", 1, true, {}, qRgb(255, 0, 0), false},
        {"bleue_libre", 2, false, QStringLiteral("nom"), qRgb(0, 0, 255), true},
        {"bleue_choisie", 2, true, QStringLiteral("nom"), qRgb(0, 0, 255), true},
        {"ordinaire_libre", 0, false, QStringLiteral("nom féminin"), 0, true},
        {"ordinaire_choisie", 0, true, QStringLiteral("nom féminin"), 0, true},
        {"sorte_inconnue_choisie", 7, true, {}, 0, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QStandardItemModel modele;
        auto *ligne = new QStandardItem(QStringLiteral("maison"));
        // The role is set even for the cases without a second text, so an empty string must paint
        // no grey.
        ligne->setData(c.second, kRoleTexteSecondCompleteur);
        ligne->setData(c.sorte, kRoleSorteCompleteur);
        modele.appendRow(ligne);
        QListView vue;
        vue.setItemDelegate(new CompleteurItemDelegate(&vue));
        vue.setModel(&modele);
        vue.resize(300, 60);
        vue.show();
        QModelIndex const index = modele.index(0, 0);
        if (c.selectionnee)
            vue.setCurrentIndex(index);
        QImage const image = Peins(vue);
        QRect const cadre = vue.visualRect(index);
        ASSERT_TRUE(cadre.isValid());
        // A label with the same text, font and 3-pixel left margin serves as the ruler: its size
        // hint gives the width the main text takes in the row, margin included. It is never shown.
        QLabel mesure(QStringLiteral("maison"));
        mesure.setFont(vue.font());
        mesure.setContentsMargins(3, 0, 0, 0);
        int const largeur = mesure.sizeHint().width();
        EXPECT_EQ(vue.itemDelegate()->sizeHint(QStyleOptionViewItem(), index).height(), mesure.sizeHint().height());

        std::vector<QColor> encres;
        // Zero can mark "no colour of its own" because qRgb() sets the alpha to 255: even black is
        // 0xFF000000, not 0.
        if (c.encre != 0)
            encres = {QColor::fromRgb(c.encre)};
        else if (c.selectionnee)
            encres = Couleurs(vue.palette(), QPalette::HighlightedText);
        else
            encres = Couleurs(vue.palette(), QPalette::WindowText);
        // The part of the row that belongs to the main text; the second text may only begin to its
        // right.
        QRect const principal(cadre.left(), cadre.top(), largeur, cadre.height());
        EXPECT_GT(CompteCouleurs(image, principal, encres), 5) << "the main text in its colour";
        // A selected red or blue row must not fall back on the palette's selected text colour
        // anywhere in its main text.
        if ((c.sorte == 1 || c.sorte == 2) && c.selectionnee) {
            EXPECT_EQ(CompteCouleurs(image, principal, Couleurs(vue.palette(), QPalette::HighlightedText)), 0);
        }
        EXPECT_EQ(CompteCouleurs(image, cadre, Couleurs(vue.palette(), QPalette::Highlight)) > 0, c.selectionnee);
        // Counted over the whole row, then over the main part alone, where it must be zero;
        // together they show that the grey text exists and where it starts.
        int const gris = Compte(image, cadre, CompleteurItemDelegate::kCouleurTexteSecond);
        EXPECT_EQ(gris > 0, c.gris);
        EXPECT_EQ(Compte(image, principal, CompleteurItemDelegate::kCouleurTexteSecond), 0)
            << "the second text starts after the first";
    }
}

// The width tells rendered markup from displayed markup. With a plain width of 40, the tagged row
// may take from 40 to 59: bold letters fit in that range, while tags drawn as characters are meant
// to exceed it.
TEST(Completeur, UnTexteBaliseEstRenduEtNonAffiche)
{
    QStandardItemModel modele;
    modele.appendRow(new QStandardItem(QStringLiteral("<b>mai</b>son")));
    modele.appendRow(new QStandardItem(QStringLiteral("maison")));
    QListView vue;
    vue.setItemDelegate(new CompleteurItemDelegate(&vue));
    vue.setModel(&modele);
    QStyleOptionViewItem option;
    option.font = vue.font();
    QSize const balise = vue.itemDelegate()->sizeHint(option, modele.index(0, 0));
    QSize const simple = vue.itemDelegate()->sizeHint(option, modele.index(1, 0));
    EXPECT_LT(balise.width(), simple.width() + 20) << "the tags are not shown as text";
    EXPECT_GT(balise.width(), simple.width() - 1) << "bold is wider";
}

// --- A real French look-up in the drop-down ---------------------------------------

namespace {

// The search queue is serial, so an empty block added now runs after the searches already queued;
// waiting for it waits for them. Their answers may still be sitting in the GUI thread's event
// queue afterwards.
void AttendsFileRecherche()
{
    nbk::GroupeOperations groupe;
    groupe.AjouteOperationBloc(&FilesOperationsQuorvel::DonneFileRechercheALaFrappe(), [] {});
    groupe.AttendreLaFinDesOperations();
}

// Alternates between waiting for the queue and running events, because an answer is delivered by
// the event loop and its handling may queue further work. The event part asks for at most 6 x 5 x
// 20 ms, or 600 ms; the wait for the queue has no limit.
void Vidange()
{
    for (int tour = 0; tour < 6; ++tour) {
        AttendsFileRecherche();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// Keeps the latest answer with its request and counts the arrivals, so a test can tell no answer,
// one answer and a repeated one apart. There is no lock: read the fields from the test once
// Vidange() has returned.
class Receveur : public ReceveurPropositionsLexicales {
public:
    Receveur() : ReceveurPropositionsLexicales(MoteurCorrecteur::Contexte()) {}
    void ChangePropositionsTerminay(RechercheProposition const &requete, MotsResultats resultats) override
    {
        derniereRequete = requete;
        derniers = std::move(resultats);
        ++arrivees;
    }
    MotsResultats derniers;
    RechercheProposition derniereRequete;
    int arrivees = 0;
};

} // namespace

TEST(CompleteurAvanceeReel, LesPropositionsDUneFrappeFrancaiseSePeignentDansLaListeDeroulante)
{
    // Without a started engine the look-up means nothing, so the test stops here.
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    ContextePerso &contexte = *MoteurCorrecteur::Contexte();
    Receveur receveur;
    UniChaine const tape(u"mais");
    RechercheProposition requete;
    requete.texte = tape;
    requete.langue = eLangue::Francais;
    requete.options =
        InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappe(rechercheavancee::kCorrespond, eLangue::Francais, tape);
    requete.receveur = &receveur;
    // Only starts the search; the test runs no event loop of its own, so the answer arrives during
    // Vidange().
    receveur.LanceRecherche(requete);
    Vidange();
    ASSERT_EQ(receveur.arrivees, 1);
    ASSERT_FALSE(receveur.derniers.empty());

    QStandardItemModel modele;
    // Attached while the model is still empty, so each row appended below is checked as it goes
    // in; an inconsistency ends the program.
    QAbstractItemModelTester testeur(&modele, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The words in the order of their rows, titles left out; the loop below walks it in step with
    // the proposal rows.
    std::vector<std::shared_ptr<Dictionnaire::MotResultat>> montres;
    for (SectionPropositions const &section :
         RegroupePropositions(contexte, receveur.derniereRequete.texte, receveur.derniers, receveur.derniereRequete.options)) {
        modele.appendRow(Rangee(std::make_shared<ItemMenuRechercheTitre>(section.titre)));
        for (auto const &mot : section.resultats) {
            modele.appendRow(Rangee(std::make_shared<ItemMenuRechercheProposition>(mot, true, false, tape)));
            montres.push_back(mot);
        }
    }
    ASSERT_FALSE(montres.empty());
    modele.appendRow(Rangee(std::make_shared<ItemMenuRechercheLigne>()));
    modele.appendRow(Rangee(std::make_shared<ItemMenuRechercheMotProche>(tape)));
    modele.appendRow(Rangee(std::make_shared<ItemMenuRechercheBasculeLangue>(
                                UniChaine(u"Afficher les résultats anglais"), tape, receveur.derniereRequete.options, 0),
                            kRaccourci));

    GardeAccessibilite garde(true);
    QTreeView vue;
    PrepareListeDeroulante(vue);
    vue.setModel(&modele);
    // Tall enough for all the rows at up to 40 pixels each, plus 40 to spare: ten rows give 440. A
    // row outside the viewport would not be painted and would have neither tooltip nor spoken
    // text.
    vue.resize(260, 40 * modele.rowCount() + 40);
    vue.show();
    QImage const image = Peins(vue);

    bool motVu = false;
    std::size_t proposition = 0;
    for (int r = 0; r < modele.rowCount(); ++r) {
        SCOPED_TRACE(r);
        QModelIndex const index = modele.index(r, 0);
        std::shared_ptr<ItemMenuRecherche> const item = DonneItemMenuRecherche(index.data(kRoleItemCompleteur));
        ASSERT_TRUE(item);
        EXPECT_TRUE(index.data(Qt::ToolTipRole).isValid()) << "every painted row has its tooltip written";
        QString const parle = index.data(Qt::AccessibleTextRole).toString();
        // Kinds without a case of their own get only the checks made for all rows: a written
        // tooltip and the expected background.
        switch (item->DonneType()) {
        case ItemMenuRecherche::kTypeProposition: {
            // The counter moves on only for proposal rows, and at() throws if the model has more
            // of them than words were stored.
            Dictionnaire::MotResultat const &mot = *montres.at(proposition++);
            motVu = motVu || QString(mot.texte) == QStringLiteral("maison");
            EXPECT_TRUE(parle.startsWith(QString(mot.texte) + QStringLiteral(", "))) << parle.toStdString();
            EXPECT_FALSE(parle.contains(u'<')) << parle.toStdString();
            auto const *ligne = dynamic_cast<ItemMenuRechercheProposition const *>(item.get());
            // The item knows whether its text was cut only once it has been painted, so this
            // relies on the painting above: a cut text has a tooltip, a whole one has an empty
            // tooltip.
            EXPECT_EQ(index.data(Qt::ToolTipRole).toString().isEmpty(), !ligne->DonneTronque());
            break;
        }
        case ItemMenuRecherche::kTypeBasculeLangue:
            EXPECT_TRUE(parle.endsWith(QStringLiteral("raccourci clavier ") + kRaccourciNatif)) << parle.toStdString();
            EXPECT_GT(Compte(image, vue.visualRect(index), kAccent, vue.visualRect(index).width() / 2), 0);
            break;
        case ItemMenuRecherche::kTypeTitre:
        case ItemMenuRecherche::kTypeLigne:
            EXPECT_TRUE(parle.isEmpty());
            break;
        default:
            break;
        }
        // The user moves down the list: the rows that can be chosen light up.
        vue.setCurrentIndex(index);
        QImage const choisie = Peins(vue);
        // The expectation comes from the item itself, so titles and separators must stay unlit
        // while the rows that can be chosen light up.
        EXPECT_EQ(CompteCouleurs(choisie, vue.visualRect(index), Couleurs(vue.palette(), QPalette::Highlight)) > 0,
                  item->DessineFondStandard());
    }
    // The counter must have reached the end, otherwise a stored word had no proposal row.
    EXPECT_EQ(proposition, montres.size());
    EXPECT_TRUE(motVu) << "\"maison\" is among the proposals of \"mais\"";
}
