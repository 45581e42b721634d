// The gallery pages of the find bar and dialog, the step wizard, the chevron row,
// the table header, the filter bar, its chips and the legend tags.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

#include "libguikit/composites/BarreDeFiltre.h"
#include "libguikit/composites/BarreRecherche.h"
#include "libguikit/composites/DAssistant.h"
#include "libguikit/composites/DialogueRechercher.h"
#include "libguikit/composites/DFrameChevronnable.h"
#include "libguikit/composites/DHeaderView.h"
#include "libguikit/composites/Etiquettes.h"
#include "libguikit/composites/IWidgetChevronnable.h"
#include "libguikit/composites/Pastille.h"
#include "libguikit/galerie/Galerie.h"

namespace {

// A labelled box that folds into the chevron menu as an action.
class GalerieFavori : public IWidgetChevronnable {
public:
    // The title is kept twice: the label shows it in the row, and titreFavori serves DonneTitre
    // and the action.
    explicit GalerieFavori(QString const &titre) : titreFavori(titre)
    {
        setFrameShape(QFrame::StyledPanel);
        auto *disposition = new QVBoxLayout(this);
        disposition->setContentsMargins(6, 2, 6, 2);
        disposition->addWidget(new QLabel(titre, this));
    }
    QString DonneTitre() const override { return titreFavori; }
    bool EstUneAction() const override { return true; }
    // Each call makes a new action without a parent, so it belongs to the caller.
    QAction *DonneQAction() override { return new QAction(titreFavori, nullptr); }
    // Choosing the entry does nothing in the gallery.
    void PriseExecuteAction() override {}

private:
    QString titreFavori;
};

// The same four entries in three rows of decreasing width, so that one image shows the folding at
// several stages.
QWidget *GaleriePageChevron()
{
    auto *page = new QWidget;
    auto *disposition = new QVBoxLayout(page);
    for (int largeur : {460, 260, 120}) {
        auto *rangee = new DFrameChevronnable(page);
        rangee->setSpacing(4);
        for (QString const &titre : {QStringLiteral("Correcteur"), QStringLiteral("Dictionnaires"),
                                     QStringLiteral("Guides"), QStringLiteral("Statistiques")})
            rangee->addWidget(new GalerieFavori(titre));
        // A fixed width keeps the page's layout from stretching the three rows to the same width.
        rangee->setFixedWidth(largeur);
        disposition->addWidget(rangee);
    }
    disposition->addStretch();
    return page;
}

QWidget *GaleriePageEntete()
{
    auto *table = new QTableView;
    // The model is a child of the table, which does not take ownership of it in setModel. Only
    // column 0 receives items, "mot 0" to "mot 4"; the other cells stay blank.
    auto *modele = new QStandardItemModel(5, 3, table);
    // The second title has markup for the header to draw. The third column has no title, as it
    // becomes a button below.
    modele->setHorizontalHeaderLabels({QStringLiteral("Mot"), QStringLiteral("<b>Catégorie</b>"), QString()});
    for (int r = 0; r < 5; ++r)
        modele->setItem(r, 0, new QStandardItem(QStringLiteral("mot %1").arg(r)));
    auto *entete = new DHeaderView(Qt::Horizontal, true, table);
    // Replaces the table's default header, and the table takes ownership of the new one.
    table->setHorizontalHeader(entete);
    // The header takes its columns from the model, so this comes before column 2, the third, is
    // turned into a button.
    table->setModel(modele);
    DHeaderView::InfoBoutonColonne info;
    info.taille = QSize(24, 18);
    // Two plain squares, dark for true and light for false. A pixmap created from a size has
    // undefined content until it is filled.
    info.imageVrai = QPixmap(12, 12);
    info.imageVrai.fill(QColor(QStringLiteral("#4c607a")));
    info.imageFaux = QPixmap(12, 12);
    info.imageFaux.fill(Qt::lightGray);
    entete->MetColonneEnBouton(2, info);
    return table;
}

// Two bars: one with only its second option on, the other with all four on, a search text and
// sample counts.
QWidget *GaleriePageBarreRecherche()
{
    auto *page = new QWidget;
    auto *disposition = new QVBoxLayout(page);
    disposition->addWidget(new BarreRecherche(page, false, true, false, false));
    auto *complete = new BarreRecherche(page, true, true, true, true);
    // Triggers the action as a user's choice would, so the page shows the bar as the replace
    // action leaves it.
    complete->PreteActionRemplacer()->trigger();
    complete->PrendsChaineRecherche(QStringLiteral("accord"));
    // Fixed sample numbers: the page runs no search to obtain them.
    complete->ActualiseOccurrences(3, 12);
    disposition->addWidget(complete);
    disposition->addStretch();
    return page;
}

// The find dialog with every choice, as a page (not as a window of its own).
QWidget *GaleriePageDialogueRechercher()
{
    // The bits combine to 0x0177.
    auto *dialogue = new DialogueRechercher(nullptr, true, 0x0001 | 0x0002 | 0x0004 | 0x0010 | 0x0020 | 0x0040 | 0x0100);
    // Drops the flags that make a dialog a top-level window, so that it can be placed inside a
    // parent. Changing window flags hides a widget, which costs nothing here as it has not been
    // shown yet.
    dialogue->setWindowFlags(Qt::Widget);
    // These two calls lift the size limits a dialog may have set for itself, so that the page
    // follows the size it is given, such as the 480 by 360 of VerifiePages. QWIDGETSIZE_MAX is
    // Qt's value for no maximum.
    dialogue->setMinimumSize(0, 0);
    dialogue->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    dialogue->PrendsChaineRecherche(QStringLiteral("accord"));
    return dialogue;
}

// A wizard step reduced to one label. Its name goes both into the inherited titre and into
// nomEtape, from which DonneTitreEtape answers.
class GalerieEtape : public DAssistantEtape {
public:
    explicit GalerieEtape(QString const &nom) : nomEtape(nom)
    {
        // An inherited member cannot stand in the initialiser list, hence the assignment in the
        // body.
        titre = nom;
        auto *disposition = new QVBoxLayout(this);
        disposition->addWidget(new QLabel(nom, this));
    }
    UniChaine DonneTitreEtape() override { return UniChaine(nomEtape); }

private:
    QString nomEtape;
};

QWidget *GaleriePageAssistant()
{
    auto *assistant = new DAssistant(nullptr);
    // As for the find dialog, this makes the wizard an ordinary widget that can sit in a page.
    assistant->setWindowFlags(Qt::Widget);
    // The steps are added in reading order: "Dictionnaire", "Mots", then "Fin".
    for (QString const &nom : {QStringLiteral("Dictionnaire"), QStringLiteral("Mots"), QStringLiteral("Fin")})
        assistant->AjouteEtape(new GalerieEtape(nom));
    return assistant;
}

// Two filter bars: one with chips, a count and an active pop-up of filters, one
// with the program's menu.
QWidget *GaleriePageBarreDeFiltre()
{
    auto *page = new QWidget;
    auto *disposition = new QVBoxLayout(page);
    auto *barre = new BarreDeFiltre(true, true, page);
    auto *types = new QComboBox();
    types->addItems({QStringLiteral("Tous"), QStringLiteral("Noms"), QStringLiteral("Verbes")});
    barre->AjouterComboBox(1, QStringLiteral("Catégorie"), types);
    auto *langues = new QComboBox();
    langues->addItems({QStringLiteral("Toutes"), QStringLiteral("Français"), QStringLiteral("Anglais")});
    barre->AjouterComboBox(2, QStringLiteral("Langue"), langues);
    // Comes after both lists are filled and added, since only an existing entry can be chosen.
    barre->MetsIndexCourantComboBox(1, 2);
    barre->AfficherListePastille(true);
    // Each word is passed twice: as the chip's text and, in the QVariant, as the value that goes
    // with it.
    for (QString const &mot : {QStringLiteral("accord"), QStringLiteral("genre"), QStringLiteral("nombre"),
                               QStringLiteral("participe"), QStringLiteral("subjonctif")})
        barre->AjouterMotPastille(mot, QVariant(mot));
    // Free text, not computed: it says 12 while the bar holds five chips.
    barre->MetsTexteCardinalitay(UniChaine(u"12 résultats"));
    disposition->addWidget(barre);
    auto *avecMenu = new BarreDeFiltre(true, false, page);
    // The menu is the bar's own, and the page only adds an entry to it.
    avecMenu->PreteMenuFiltre()->addAction(QStringLiteral("Trier par nom"));
    avecMenu->CacheIconeFlecheToolButton();
    disposition->addWidget(avecMenu);
    // A last bar with both options off, to compare with the two above.
    disposition->addWidget(new BarreDeFiltre(false, false, page));
    disposition->addStretch();
    return page;
}

// Rows of chips at three widths: the narrower ones fold into the chevron.
QWidget *GaleriePagePastilles()
{
    auto *page = new QWidget;
    auto *disposition = new QVBoxLayout(page);
    for (int largeur : {440, 220, 90}) {
        auto *rangee = new ListePastille(page);
        rangee->setSpacing(10);
        for (QString const &mot : {QStringLiteral("accord"), QStringLiteral("genre"), QStringLiteral("nombre"),
                                   QStringLiteral("anticonstitutionnellement")})
            rangee->addWidget(new Pastille(mot, QVariant(mot)));
        // Fixing the height as well as the width keeps the layout from stretching the rows, so
        // that only the width differs from one to the next.
        rangee->setFixedSize(largeur, 22);
        disposition->addWidget(rangee);
    }
    disposition->addStretch();
    return page;
}

// A legend: tags with discs and values, one selected, a wrapped one, a separator,
// a total and the show-more link.
QWidget *GaleriePageEtiquettes()
{
    auto *liste = new Etiquettes();
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(12);
    liste->MetsPolice(police);
    struct Ligne {
        QColor couleur;
        QString texte;
        QString valeur;
    };
    // The third text is long enough to wrap. The values are plain strings: 62, 30 and 8 add up to
    // the 100 % written by hand in the total below, so a change to one calls for a change to the
    // other.
    Ligne const lignes[] = {
        {QColor(212, 108, 101), QStringLiteral("Français"), QStringLiteral("62 %")},
        {QColor(230, 184, 66), QStringLiteral("Anglais"), QStringLiteral("30 %")},
        {QColor(14, 165, 230), QStringLiteral("Langues dont le nom ne tient pas sur une seule ligne"),
         QStringLiteral("8 %")},
    };
    for (Ligne const &ligne : lignes)
        liste->RajouteEtiquette(new Etiquette(nullptr, ligne.couleur, ligne.texte, ligne.valeur, true, false, true));
    // Position 0 is the first tag, "Français"; the tags must have been added by then.
    liste->MetsSelectionner(0);
    liste->RajouteBarreHorizontal();
    liste->RajouteTotal(UniChaine(u"Total : 100 %"));
    liste->RajouteBoutonAfficherPlus(UniChaine(u"Afficher plus"));
    return liste;
}

} // namespace

namespace galerie {

// DonnePages puts this list last, so a page added at its end shifts no other page's number.
std::vector<Page> DonnePagesChercherFiltrer()
{
    return {
        {QStringLiteral("BarreRecherche"), GaleriePageBarreRecherche},
        {QStringLiteral("DialogueRechercher"), GaleriePageDialogueRechercher},
        {QStringLiteral("DAssistant"), GaleriePageAssistant},
        {QStringLiteral("DFrameChevronnable"), GaleriePageChevron},
        {QStringLiteral("DHeaderView"), GaleriePageEntete},
        {QStringLiteral("BarreDeFiltre"), GaleriePageBarreDeFiltre},
        {QStringLiteral("ListePastille"), GaleriePagePastilles},
        {QStringLiteral("Etiquettes"), GaleriePageEtiquettes},
    };
}

} // namespace galerie
