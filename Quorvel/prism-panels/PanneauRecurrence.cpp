/*
 * Shows the most frequent words as a list beside a histogram, backed by a hidden tree with a row
 * for each word of the category. Actualise reads the words from the controller, updates or refills
 * the tree, then draws the top ones through RemplisGraphique and MontreProportion. A selection
 * made in the list, the histogram or the tree is carried over to the others and ends in the
 * controller as the chosen words. mots, cles, indexesArbre and visibles are linked by position and
 * must change together. garde keeps the panel's own selection changes from being taken for the
 * user's.
 */
#include "Quorvel/prism-panels/PanneauRecurrence.h"

#include <algorithm>

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <memory>
#include <unordered_set>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/prism-panels/BrenmarTreeWidget.h"
#include "Quorvel/prism-panels/IZonePanneaux.h"
#include "Quorvel/prism-panels/PanneauCategorie.h"
#include "libguikit/composites/Histogramme.h"
#include "libguikit/core/AccessibiliteQt.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace {

// One switch for all the panels, held in a function's static so that it is initialised at its
// first use.
bool &Animations()
{
    static bool permises = true;
    return permises;
}

// Null when the parent is in no zone; ChoisisMots then skips the redraw.
QWidget *WidgetDeZone(QWidget *parent)
{
    IZonePanneaux *zone = ZoneDuWidget(parent);
    return zone != nullptr ? zone->DonneWidgetZone() : nullptr;
}

} // namespace

// The switch is read when the chevron is clicked, so an animation already running goes on to its
// end.
void PanneauRecurrence::MetsAnimationsPermises(bool permises) { Animations() = permises; }
bool PanneauRecurrence::AnimationsPermises() { return Animations(); }

// Ten bars of 20 give (200 + 25) * 100 / 100 = 225 at full portion and 112 at 50, the integer
// division dropping the half. With no bars or no row height, 50 stands in for the product, so a
// full section is still 75 high.
int PanneauRecurrence::HauteurPour(int hauteurRangee, int nbBarres, int portion)
{
    int const base = hauteurRangee * nbBarres == 0 ? 50 : hauteurRangee * nbBarres;
    return (base + 25) * portion / 100;
}

// Small steps near both ends, larger ones in the middle: opening goes 0, 5, 10, 15, 20, 25, 40,
// 55, 70, 85, 90, 95, 100, then 105. The result is not clamped, as passing 0 or 100 is what tells
// the caller that the movement is over.
int PanneauRecurrence::PasSuivant(int portion, bool montrer)
{
    int const pas = portion >= 25 && portion < 75 ? 15 : 5;
    return montrer ? portion + pas : portion - pas;
}

// Builds and links the widgets but reads no words; the list and the chart stay empty until
// Actualise runs.
PanneauRecurrence::PanneauRecurrence(CtrlCorrecteur &controleur, QWidget *parent)
    : PanneauParent(controleur, parent, false), zone(WidgetDeZone(parent))
{
    EnleveMargeHautContenu();
    choixCategorie = new QComboBox(this);
    choixCategorie->setObjectName(QStringLiteral("ChoixCategorieMots"));
    choixCategorie->setMinimumWidth(0);
    struct Choix {
        char const *libelle;
        int valeur;
    };
    // -1: a separator.
    for (Choix const &c : {Choix{"Catégories principales", 7}, Choix{nullptr, -1}, Choix{"Noms", 2},
                           Choix{"Noms propres", 1}, Choix{"Verbes", 4}, Choix{"Adjectifs", 3}, Choix{"Adverbes", 5},
                           Choix{nullptr, -1}, Choix{"Tous les mots", 0}}) {
        // A separator takes up an index but carries no value: "Noms" sits at index 2 with value 2,
        // yet "Noms propres" sits at index 3 with value 1. The category must be read from the
        // item's data, not from its index.
        if (c.libelle == nullptr)
            choixCategorie->insertSeparator(choixCategorie->count());
        else
            choixCategorie->addItem(QString(TraduisTexteQuorvel(c.libelle)), c.valeur);
    }
    choixCategorie->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Linked after the box is filled: the first item added changes the current index, and the slot
    // would then run Actualise before the tree and the list exist.
    connect(choixCategorie, &QComboBox::currentIndexChanged, this, &PanneauRecurrence::PriseChangeFiltre,
            Qt::UniqueConnection);
    grille->addWidget(choixCategorie, 0, 0);

    // Made without a parent and placed in no layout, so the destructor has to delete it. It is the
    // store behind the chart: its rows hold the words, the full selection and what is copied.
    arbre = new BrenmarTreeWidget;
    arbre->PrepareCommePanneau();
    arbre->setColumnCount(3);
    arbre->hide();

    // The section: chevron, title, list beside the histogram.
    auto *section = new QFrame(this);
    section->setObjectName(QStringLiteral("PanneauPrimaire"));
    auto *disposition = new QGridLayout(section);
    disposition->setContentsMargins(0, 0, 0, 0);
    chevron = new QPushButton(section);
    chevron->setObjectName(QStringLiteral("ChevronMotsFrequents"));
    chevron->setIcon(QIcon(QStringLiteral(":Images/ChevronBasPanneauRecurrence.svg")));
    chevron->setFocusPolicy(Qt::NoFocus);
    chevron->setFixedSize(12, 12);
    chevron->setIconSize(QSize(12, 12));
    connect(chevron, &QPushButton::clicked, this, &PanneauRecurrence::PriseVoileDevoileHistogramme,
            Qt::UniqueConnection);
    disposition->addWidget(chevron, 0, 0);
    disposition->setRowMinimumHeight(0, 20);
    auto *titre = new QLabel(QString(TraduisTexteQuorvel("<B>Mots les plus fréquents</B>")), section);
    titre->setTextFormat(Qt::RichText);
    titre->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    disposition->addWidget(titre, 0, 1, 1, -1);

    minuterie = new QTimer(this);
    minuterie->setInterval(25);
    connect(minuterie, &QTimer::timeout, this, &PanneauRecurrence::PriseActualiseAnimation, Qt::UniqueConnection);

    histogramme = new Histogramme(section, true);
    histogramme->setObjectName(QStringLiteral("HistogrammeMots"));
    histogramme->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Both ends of the gradient are the same blue, so the bars have one flat colour.
    histogramme->MetsCouleurs({Histogramme::GradientCouleur{QColor::fromRgbF(0, 0, 1, 1), QColor::fromRgbF(0, 0, 1, 1)}});
    modeleListe = new QStandardItemModel(0, 1, this);
    auto *cadreListe = new QFrame(section);
    cadreListe->setObjectName(QStringLiteral("PanneauPrimaire"));
    cadreListe->setMinimumWidth(60);
    auto *dispositionListe = new QVBoxLayout(cadreListe);
    dispositionListe->setContentsMargins(0, 0, 0, 0);
    dispositionListe->addSpacing(4);
    liste = new QListView(cadreListe);
    liste->setObjectName(QStringLiteral("ListeMotsFrequents"));
    liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // AjusteHauteurs gives the list the same height as the histogram, and scroll bars would take
    // room from the words beside their bars.
    liste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste->setModel(modeleListe);
    liste->setIconSize(QSize(0, 0));
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    liste->setTextElideMode(Qt::ElideRight);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dispositionListe->addWidget(liste, 0, Qt::AlignTop);
    liste->installEventFilter(this);
    // Must follow setModel: the list has no selection model before it, and a later setModel would
    // install another one and leave this link on the old.
    connect(liste->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PanneauRecurrence::PriseSelectionAChangay, Qt::UniqueConnection);
    connect(arbre->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PanneauRecurrence::PriseSelectionAChangay, Qt::UniqueConnection);
    connect(histogramme, &Histogramme::SignalSelectionneBarre, this, &PanneauRecurrence::PriseSelectionAChangay,
            Qt::UniqueConnection);
    // The list shares columns 0 and 1 with the chevron and the start of the title; the histogram
    // begins at column 2, whose stretch of 4 against 1 gives it most of the spare width.
    disposition->addWidget(cadreListe, 1, 0, 1, 2, Qt::AlignRight | Qt::AlignTop);
    disposition->setColumnStretch(0, 0);
    disposition->setColumnStretch(1, 1);
    disposition->addWidget(histogramme, 1, 2, 1, -1, Qt::AlignTop);
    disposition->setColumnStretch(2, 4);
    grille->addWidget(section, 1, 0);
    dispositionContenu->addStretch();
    setObjectName(QStringLiteral("PanneauTertiaireSansBordure"));
    // Lets the panel take the focus by click or Tab, so that the copy and select-all keys can
    // reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
}

PanneauRecurrence::~PanneauRecurrence()
{
    // The zone's search bar is the zone's: it goes back where it came from.
    if (barreRecherche != nullptr && isAncestorOf(barreRecherche)) {
        barreRecherche->hide();
        barreRecherche->setParent(parentBarreRecherche);
    }
    // The tree is made without parent; the chart entries not in the list
    // model are the panel's.
    minuterie->stop();
    // Entries shown in the list belong to modeleListe, a child of the panel, and go with it. With
    // 10 entries at 55 percent, 5 go that way and the loop below deletes the other 5.
    delete arbre;
    for (QStandardItem *e : std::as_const(entrees))
        if (e->model() == nullptr)
            delete e;
}

Filtre const *PanneauRecurrence::DonneFiltreCourant() const { return Prisme::FiltreMots(); }

void PanneauRecurrence::InsereBarreRecherche(QWidget *barre)
{
    if (barre == nullptr)
        return;
    // The parent is noted only for a bar not yet held: on a second call with the same bar its
    // parent is already inside this panel, and noting that would lose the place it came from.
    if (barre != barreRecherche) {
        parentBarreRecherche = barre->parentWidget();
        barreRecherche = barre;
    }
    DonneLayoutContenu()->insertWidget(0, barre, 0);
    barre->show();
    if (auto *champ = barre->findChild<QLineEdit *>())
        champ->setFocus(Qt::PopupFocusReason);
    else
        barre->setFocus(Qt::PopupFocusReason);
}

void PanneauRecurrence::RetireBarreRecherche(QWidget *barre)
{
    if (barre == nullptr)
        return;
    if (auto *champ = barre->findChild<QLineEdit *>())
        champ->clear();
    barre->hide();
    DonneLayoutContenu()->removeWidget(barre);
    // Once forgotten here, the bar is no longer moved by the destructor.
    if (barre == barreRecherche) {
        barreRecherche = nullptr;
        parentBarreRecherche = nullptr;
    }
}

// Keeps the words with a positive count that the controller can resolve and, when the zone is
// searching, that contain the searched text in either case: "mai" keeps "Maison". It also replaces
// cles, so the numbers stored in the tree's rows may be out of date until Actualise has finished.
std::vector<PanneauRecurrence::Mot> PanneauRecurrence::LisMots()
{
    // The words prism's table itself: the prism's own list needs an engine
    // object per word, which the module words do not all have, while the
    // panel needs only the word, its category and its count.
    std::vector<Mot> lus;
    cles.clear();
    for (auto const &[cle, nombre] : ctrl.statsTotales.motsPrismeMots) {
        if (nombre <= 0 || cle.EstNul())
            continue;
        InterfaceRovavo_MotResultat *resultat = ctrl.DonneMotResultat(cle);
        if (resultat == nullptr)
            continue;
        Mot m;
        m.mot = QString(resultat->ChaineMot());
        m.categorie = QString(resultat->ChaineCateg());
        // The zone's search bar narrows the words as it narrows the prism.
        if (!ctrl.texteRecherche.EstVide() && !m.mot.contains(QString(ctrl.texteRecherche), Qt::CaseInsensitive))
            continue;
        m.nombre = nombre;
        m.categorieGrossiere = static_cast<int>(cle.CategGrossiere());
        m.choisi = ctrl.ContientMot(cle);
        // Both vectors grow together, after the last test that can skip a word, so one index leads
        // to the word in mots and to its key in cles.
        lus.push_back(m);
        cles.push_back(cle);
    }
    return lus;
}

void PanneauRecurrence::ChoisisMots(std::vector<int> const &indexes)
{
    // Being a set, it counts a repeated index once; indexes outside cles are ignored. The
    // comparison that follows spares the zone a redraw when the choice has not changed.
    std::unordered_set<sMotPourPrismeMots, HacheMotPrismeMots> choisis;
    for (int i : indexes)
        if (i >= 0 && i < static_cast<int>(cles.size()))
            choisis.insert(cles[static_cast<std::size_t>(i)]);
    if (choisis == ctrl.motsChoisis)
        return;
    ctrl.MetsMotsChoisis(choisis);
    if (auto *z = dynamic_cast<IZonePanneaux *>(zone.data()))
        z->RedessineTexteCorrige();
}

void PanneauRecurrence::ChangeCategorie(int valeur) { ctrl.MetsOptionPrismeMots(valeur); }

bool PanneauRecurrence::PasseFiltre(Mot const &mot) const
{
    // 0 lets every word through, 7 every word whose group is not 0, another value just its own
    // group. A word of group 4 passes under 0, 4 and 7; a word of group 0 passes under 0 alone.
    int const k = mot.categorieGrossiere;
    return categorie == 0 || (categorie == 7 && k != 0) || k == categorie;
}

// Tells whether the tree's rows can be kept: as many as before, with the same words and categories
// in the same order. Counts, choice and indexes are left out, since Actualise sets those in place.
bool PanneauRecurrence::MemesRangees(std::vector<Mot> const &lus, std::vector<int> const &rangees) const
{
    if (rangees.size() != indexesArbre.size() || static_cast<qsizetype>(rangees.size()) != visibles.size() ||
        arbre->topLevelItemCount() != visibles.size())
        return false;
    for (std::size_t k = 0; k < rangees.size(); ++k) {
        Mot const &nouveau = lus[static_cast<std::size_t>(rangees[k])];
        Mot const &ancien = mots[static_cast<std::size_t>(indexesArbre[k])];
        if (nouveau.mot != ancien.mot || nouveau.categorie != ancien.categorie)
            return false;
    }
    return true;
}

void PanneauRecurrence::Actualise()
{
    // Put back at the end instead of cleared, because a refresh may fall in the middle of the
    // chevron's animation, which holds garde for itself.
    bool const ancienneGarde = garde;
    garde = true;
    liste->selectionModel()->blockSignals(true);
    arbre->selectionModel()->blockSignals(true);
    // The entries point at tree rows, some of which may be deleted below, so the entries go first.
    VideEntrees();
    std::vector<Mot> lus = LisMots();
    // The tree's rows: the words of the category, in the controller's order.
    std::vector<int> rangees;
    rangees.reserve(lus.size());
    for (std::size_t i = 0; i < lus.size(); ++i)
        if (PasseFiltre(lus[i]))
            rangees.push_back(static_cast<int>(i));
    int const avant = static_cast<int>(selectionnes.size());
    selectionnes.clear();
    if (MemesRangees(lus, rangees)) {
        // A keystroke mostly changes a count or two: the rows stay where they
        // are and only what moved is set again, where refilling thousands of
        // rows would cost the whole tree's work at every refresh.
        for (std::size_t k = 0; k < rangees.size(); ++k) {
            QTreeWidgetItem *item = visibles[static_cast<qsizetype>(k)];
            Mot const &m = lus[static_cast<std::size_t>(rangees[k])];
            if (m.nombre != mots[static_cast<std::size_t>(indexesArbre[k])].nombre)
                item->setData(2, Qt::DisplayRole, static_cast<qlonglong>(m.nombre));
            // The index can change though the word does not. If the nouns are words 1 and 3 and
            // the verb at 0 disappears, the same two rows must now say 0 and 2, or selecting them
            // would choose other words.
            if (rangees[k] != indexesArbre[k])
                item->setData(0, kRoleMot, rangees[k]);
            if (item->isSelected() != m.choisi)
                item->setSelected(m.choisi);
            if (m.choisi)
                selectionnes.append(item);
        }
    } else {
        // The rows of the last refresh are taken out of the tree and filled
        // again: most of them hold the same word, which costs little to set
        // again, where making thousands of rows anew does.
        QList<QTreeWidgetItem *> reserve = arbre->invisibleRootItem()->takeChildren();
        qsizetype utilisees = 0;
        visibles.clear();
        for (int i : rangees) {
            Mot const &m = lus[static_cast<std::size_t>(i)];
            QTreeWidgetItem *item = utilisees < reserve.size() ? reserve[utilisees++] : new QTreeWidgetItem;
            // Words of the document: plain text in every column.
            item->setText(0, m.mot);
            item->setText(1, m.categorie);
            item->setData(2, Qt::DisplayRole, static_cast<qlonglong>(m.nombre));
            item->setData(0, kRoleMot, i);
            visibles.append(item);
            if (m.choisi)
                selectionnes.append(item);
        }
        // takeChildren handed the old rows over to this method, so those not used again are
        // deleted here: with 120 old rows and 80 words, 80 are refilled and 40 deleted.
        qDeleteAll(reserve.begin() + utilisees, reserve.end());
        // With sorting on, the tree would arrange the added rows itself; off, they keep the order
        // of visibles.
        arbre->setSortingEnabled(false);
        arbre->addTopLevelItems(visibles);
        // The selection lives in the tree's selection model, so an item has to be in the tree
        // before it can be selected.
        for (QTreeWidgetItem *item : std::as_const(selectionnes))
            item->setSelected(true);
    }
    // Replaced only now: the comparisons above need the previous words and indexes, and the two
    // calls below need the new ones.
    mots = std::move(lus);
    indexesArbre = std::move(rangees);
    RemplisGraphique();
    ArbreVersListe();
    liste->selectionModel()->blockSignals(false);
    arbre->selectionModel()->blockSignals(false);
    garde = ancienneGarde;
    // The selection was just read from the controller, so it is sent back only when its size
    // changed. With two nouns and a verb chosen, a switch to "Verbes" leaves one selected row, and
    // the controller then keeps that one word.
    if (static_cast<int>(selectionnes.size()) != avant)
        ActualiseItemsDansCorrecteur();
}

void PanneauRecurrence::RemplisGraphique()
{
    // Only the ten charted need an order: the most frequent first, equal
    // counts in the controller's order; the counts are the words', not read
    // back from the rows.
    std::vector<std::pair<int64_t, int>> comptes;
    comptes.reserve(indexesArbre.size());
    for (std::size_t k = 0; k < indexesArbre.size(); ++k)
        comptes.emplace_back(mots[static_cast<std::size_t>(indexesArbre[k])].nombre, static_cast<int>(k));
    auto const premiers = comptes.begin() + std::min<std::ptrdiff_t>(kNbMotsCharts, std::ssize(comptes));
    // std::partial_sort does not keep the order of equal elements, so the position breaks ties:
    // counts of 3, 7 and 7 give positions 1, 2, 0. Without it, equal words could change places
    // between refreshes.
    std::partial_sort(comptes.begin(), premiers, comptes.end(), [](auto const &a, auto const &b) {
        return a.first > b.first || (a.first == b.first && a.second < b.second);
    });
    VideEntrees();
    QList<double> nombres;
    for (auto c = comptes.begin(); c != premiers; ++c) {
        // c->second is a position in visibles, not in mots; indexesArbre turns the one into the
        // other.
        QTreeWidgetItem *item = visibles[c->second];
        QString const texte = mots[static_cast<std::size_t>(indexesArbre[static_cast<std::size_t>(c->second)])].mot.trimmed();
        double const nombre = static_cast<double>(c->first);
        nombres.append(nombre);
        auto *entree = new QStandardItem(texte);
        // The paragraph tag makes the tooltip rich text, so the word is escaped for a "<" in it to
        // show as typed.
        entree->setToolTip(QStringLiteral("<p>") + texte.toHtmlEscaped() + QStringLiteral("</p>"));
        // This pointer is what ties a list row to its tree row. ListeVersArbre and IndiceDansListe
        // read it back under the same role, so the three must agree on it.
        entree->setData(QVariant::fromValue(static_cast<void *>(item)), Qt::DecorationRole + 1000);
        entree->setData(static_cast<int>(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
        entree->setEditable(false);
        if (AccessibiliteOuvrages::EstActive())
            entree->setData(texte + QString(AccessibiliteQt::kVirgule) + QString::number(static_cast<qlonglong>(nombre)) +
                                QString(AccessibiliteQt::kEspace) + QString(TraduisTexteQuorvel("occurrences")),
                            Qt::AccessibleTextRole);
        entrees.append(entree);
    }
    histogramme->MetsDonnees(nombres);
    MontreProportion();
}

void PanneauRecurrence::VideEntrees()
{
    // Out of the model first: the model would delete the entries it holds.
    bool const bloque = liste->selectionModel()->blockSignals(true);
    while (modeleListe->rowCount() > 0)
        modeleListe->takeRow(0);
    liste->selectionModel()->blockSignals(bloque);
    qDeleteAll(entrees);
    entrees.clear();
}

void PanneauRecurrence::MontreProportion()
{
    bool const bloque = liste->selectionModel()->blockSignals(true);
    // The entries leave the model without being deleted: the panel keeps them.
    while (modeleListe->rowCount() > 0)
        modeleListe->takeRow(0);
    // The entries run from most to least frequent, so a partial portion shows the top words. With
    // 10 entries, 55 percent shows 5 and 5 percent shows none, which hides both the list and the
    // histogram.
    int const n = static_cast<int>(pourcentage * static_cast<int>(entrees.size()) / 100);
    for (int i = 0; i < n; ++i)
        modeleListe->appendRow(entrees[i]);
    liste->selectionModel()->blockSignals(bloque);
    if (modeleListe->rowCount() == 0) {
        histogramme->hide();
        liste->hide();
    } else {
        histogramme->DessineUnePortion(pourcentage);
        histogramme->show();
        liste->show();
    }
    AjusteHauteurs();
}

void PanneauRecurrence::AjusteHauteurs()
{
    // An empty list has no row to measure and gives -1; the font's height plus 4 then stands in.
    int r = liste->sizeHintForRow(0);
    if (r <= 0)
        r = liste->fontMetrics().height() + 4;
    // The gap and the bar add up to the row's height, so each bar lines up with its word: a row of
    // 21 gives a bar of 16 and a gap of 5. Below a row height of 6 the bar is held at 1.
    histogramme->MetsEspacementBande(5);
    histogramme->MetsLargeurBande(std::max(r - 5, 1));
    int const h = HauteurPour(r, histogramme->DonneNombreDeBandes(), pourcentage);
    histogramme->setFixedHeight(h);
    liste->setFixedHeight(h);
}

void PanneauRecurrence::PriseVoileDevoileHistogramme()
{
    minuterie->stop();
    // The movement goes on from the portion drawn last.
    pourcentage = histogramme->DonnePourcentageAnimation();
    sectionMontree = !sectionMontree;
    chevron->setIcon(QIcon(sectionMontree ? QStringLiteral(":Images/ChevronBasPanneauRecurrence.svg")
                                          : QStringLiteral(":Images/ChevronDroitePanneauRecurrence.svg")));
    // Held for the whole movement: rows leave and rejoin the list at each step, and the selection
    // they lose on the way is not the user's doing.
    garde = true;
    if (!AnimationsPermises()) {
        // No animation: the section takes its end state at once.
        pourcentage = sectionMontree ? 100 : 0;
        MontreProportion();
        ArbreVersListe();
        garde = false;
        return;
    }
    minuterie->start();
}

// Draws the current portion, then steps. From 100 the next step is 105 and from 0 it is -5; either
// is brought back to its end, drawn once more and the timer stopped. The list's selection, lost as
// its rows came and went, is then taken again from the tree.
void PanneauRecurrence::PriseActualiseAnimation()
{
    MontreProportion();
    pourcentage = PasSuivant(pourcentage, sectionMontree);
    if (pourcentage >= 0 && pourcentage <= 100)
        return;
    pourcentage = pourcentage < 0 ? 0 : 100;
    minuterie->stop();
    MontreProportion();
    ArbreVersListe();
    garde = false;
}

void PanneauRecurrence::PriseChangeFiltre(int index)
{
    QVariant const valeur = choixCategorie->itemData(index);
    // A separator, or no current item at all, has no value and counts as 0, all the words.
    categorie = valeur.isValid() ? valeur.toInt() : 0;
    ChangeCategorie(categorie);
    Actualise();
}

// Returns -1 for a tree row that is not among the list rows now shown; SelectionneDansListe skips
// it, as hasIndex refuses a negative row.
int PanneauRecurrence::IndiceDansListe(QTreeWidgetItem const *item) const
{
    for (int r = 0; r < modeleListe->rowCount(); ++r)
        if (modeleListe->item(r)->data(Qt::DecorationRole + 1000).value<void *>() == item)
            return r;
    return -1;
}

void PanneauRecurrence::SelectionneDansListe(QList<int> const &rangees)
{
    QItemSelectionModel *modele = liste->selectionModel();
    modele->clearSelection();
    for (int r : rangees)
        if (modeleListe->hasIndex(r, 0))
            modele->select(modeleListe->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void PanneauRecurrence::SelectionneDansArbre(QList<QTreeWidgetItem *> const &items)
{
    arbre->clearSelection();
    for (QTreeWidgetItem *item : items)
        item->setSelected(true);
    if (!items.isEmpty())
        arbre->scrollToItem(items.first());
}

// The tree ends with just the words picked in the list: a selected row that is not charted loses
// its selection here.
void PanneauRecurrence::ListeVersArbre()
{
    QList<QTreeWidgetItem *> items;
    for (QModelIndex const &i : liste->selectionModel()->selectedRows(0))
        if (auto *item = static_cast<QTreeWidgetItem *>(i.data(Qt::DecorationRole + 1000).value<void *>()))
            items.append(item);
    SelectionneDansArbre(items);
}

void PanneauRecurrence::ArbreVersListe()
{
    QList<int> rangees;
    for (QTreeWidgetItem *item : arbre->selectedItems())
        rangees.append(IndiceDansListe(item));
    SelectionneDansListe(rangees);
}

void PanneauRecurrence::PriseSelectionAChangay()
{
    if (garde)
        return;
    // Setting one selection makes the other models emit their own signals, which would call this
    // slot again before the first call is done.
    garde = true;
    QObject *emetteur = sender();
    if (emetteur == histogramme) {
        // A bar's number is also its row in the list, as both are filled in the order of entrees.
        SelectionneDansListe({histogramme->DonneBarreSelectionnay()});
        ListeVersArbre();
    } else if (emetteur == liste->selectionModel()) {
        ListeVersArbre();
    } else if (emetteur == arbre->selectionModel()) {
        ArbreVersListe();
    }
    // Read from the tree in the three cases, since it also holds selected words that are not
    // charted.
    selectionnes = arbre->selectedItems();
    ActualiseItemsDansCorrecteur();
    garde = false;
}

void PanneauRecurrence::ActualiseItemsDansCorrecteur()
{
    std::vector<int> indexes;
    // The number stored in the row is the word's index in cles, which ChoisisMots turns back into
    // a key.
    for (QTreeWidgetItem const *item : std::as_const(selectionnes))
        indexes.push_back(item->data(0, kRoleMot).toInt());
    ChoisisMots(indexes);
}

QStringList PanneauRecurrence::DonneMotsSelectionnes() const
{
    QStringList liste;
    // Walks the rows so that the words come in the tree's order and not in the one selectedItems
    // gives.
    for (int i = 0; i < arbre->topLevelItemCount(); ++i)
        if (arbre->topLevelItem(i)->isSelected())
            liste.append(arbre->topLevelItem(i)->text(0));
    return liste;
}

bool PanneauRecurrence::PeutCopier() const { return arbre != nullptr && !arbre->selectedItems().isEmpty(); }

QMimeData *PanneauRecurrence::DonneDonneesPressePapier() const
{
    // The rows in the tree's order, which is the charted order.
    QList<QTreeWidgetItem *> items;
    for (int i = 0; i < arbre->topLevelItemCount(); ++i)
        if (arbre->topLevelItem(i)->isSelected())
            items.append(arbre->topLevelItem(i));
    return arbre->DonneDonneesPressePapier(items);
}

QString PanneauRecurrence::DonneDonneesCopie() const
{
    // The caller owns the clipboard data, so it is released here once its text has been read.
    std::unique_ptr<QMimeData> donnees(DonneDonneesPressePapier());
    return donnees != nullptr ? donnees->text() : QString();
}

// Changes the tree alone; the tree's signal then brings the list and the controller into line,
// unless garde is held.
void PanneauRecurrence::SelectionneTout() { arbre->selectAll(); }

bool PanneauRecurrence::eventFilter(QObject *objet, QEvent *evenement)
{
    // The list would copy only its current word, and the window's own Copy
    // shortcut would take the keys first: the panel copies the selection.
    if (objet == liste && (evenement->type() == QEvent::ShortcutOverride || evenement->type() == QEvent::KeyPress)) {
        auto *touche = static_cast<QKeyEvent *>(evenement);
        if (touche->matches(QKeySequence::Copy) || touche->matches(QKeySequence::SelectAll)) {
            // Accepting ShortcutOverride makes Qt deliver the same keys as an ordinary key press.
            // The work waits for that press, so a copy happens once.
            if (evenement->type() == QEvent::KeyPress)
                keyPressEvent(touche);
            evenement->accept();
            return true;
        }
    }
    return PanneauParent::eventFilter(objet, evenement);
}

void PanneauRecurrence::keyPressEvent(QKeyEvent *evenement)
{
    if (evenement->matches(QKeySequence::Copy)) {
        // The clipboard takes ownership of the data, so it is not deleted here.
        if (QMimeData *donnees = DonneDonneesPressePapier())
            QGuiApplication::clipboard()->setMimeData(donnees);
        evenement->accept();
        return;
    }
    if (evenement->matches(QKeySequence::SelectAll)) {
        SelectionneTout();
        evenement->accept();
        return;
    }
    PanneauParent::keyPressEvent(evenement);
}
