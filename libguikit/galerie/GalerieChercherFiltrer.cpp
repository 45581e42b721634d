// The gallery pages of the find bar and dialog, the step wizard, the chevron row
// and the table header.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

#include "libguikit/composites/BarreRecherche.h"
#include "libguikit/composites/DAssistant.h"
#include "libguikit/composites/DialogueRechercher.h"
#include "libguikit/composites/DFrameChevronnable.h"
#include "libguikit/composites/DHeaderView.h"
#include "libguikit/composites/IWidgetChevronnable.h"
#include "libguikit/galerie/Galerie.h"

namespace {

// A labelled box that folds into the chevron menu as an action.
class GalerieFavori : public IWidgetChevronnable {
public:
    explicit GalerieFavori(QString const &titre) : titreFavori(titre)
    {
        setFrameShape(QFrame::StyledPanel);
        auto *disposition = new QVBoxLayout(this);
        disposition->setContentsMargins(6, 2, 6, 2);
        disposition->addWidget(new QLabel(titre, this));
    }
    QString DonneTitre() const override { return titreFavori; }
    bool EstUneAction() const override { return true; }
    QAction *DonneQAction() override { return new QAction(titreFavori, nullptr); }
    void PriseExecuteAction() override {}

private:
    QString titreFavori;
};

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
        rangee->setFixedWidth(largeur);
        disposition->addWidget(rangee);
    }
    disposition->addStretch();
    return page;
}

QWidget *GaleriePageEntete()
{
    auto *table = new QTableView;
    auto *modele = new QStandardItemModel(5, 3, table);
    modele->setHorizontalHeaderLabels({QStringLiteral("Mot"), QStringLiteral("<b>Catégorie</b>"), QString()});
    for (int r = 0; r < 5; ++r)
        modele->setItem(r, 0, new QStandardItem(QStringLiteral("mot %1").arg(r)));
    auto *entete = new DHeaderView(Qt::Horizontal, true, table);
    table->setHorizontalHeader(entete);
    table->setModel(modele);
    DHeaderView::InfoBoutonColonne info;
    info.taille = QSize(24, 18);
    info.imageVrai = QPixmap(12, 12);
    info.imageVrai.fill(QColor(QStringLiteral("#4c607a")));
    info.imageFaux = QPixmap(12, 12);
    info.imageFaux.fill(Qt::lightGray);
    entete->MetColonneEnBouton(2, info);
    return table;
}

QWidget *GaleriePageBarreRecherche()
{
    auto *page = new QWidget;
    auto *disposition = new QVBoxLayout(page);
    disposition->addWidget(new BarreRecherche(page, false, true, false, false));
    auto *complete = new BarreRecherche(page, true, true, true, true);
    complete->PreteActionRemplacer()->trigger();
    complete->PrendsChaineRecherche(QStringLiteral("accord"));
    complete->ActualiseOccurrences(3, 12);
    disposition->addWidget(complete);
    disposition->addStretch();
    return page;
}

// The find dialog with every choice, as a page (not as a window of its own).
QWidget *GaleriePageDialogueRechercher()
{
    auto *dialogue = new DialogueRechercher(nullptr, true, 0x0001 | 0x0002 | 0x0004 | 0x0010 | 0x0020 | 0x0040 | 0x0100);
    dialogue->setWindowFlags(Qt::Widget);
    dialogue->setMinimumSize(0, 0);
    dialogue->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    dialogue->PrendsChaineRecherche(QStringLiteral("accord"));
    return dialogue;
}

class GalerieEtape : public DAssistantEtape {
public:
    explicit GalerieEtape(QString const &nom) : nomEtape(nom)
    {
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
    assistant->setWindowFlags(Qt::Widget);
    for (QString const &nom : {QStringLiteral("Dictionnaire"), QStringLiteral("Mots"), QStringLiteral("Fin")})
        assistant->AjouteEtape(new GalerieEtape(nom));
    return assistant;
}

} // namespace

namespace galerie {

std::vector<Page> DonnePagesChercherFiltrer()
{
    return {
        {QStringLiteral("BarreRecherche"), GaleriePageBarreRecherche},
        {QStringLiteral("DialogueRechercher"), GaleriePageDialogueRechercher},
        {QStringLiteral("DAssistant"), GaleriePageAssistant},
        {QStringLiteral("DFrameChevronnable"), GaleriePageChevron},
        {QStringLiteral("DHeaderView"), GaleriePageEntete},
    };
}

} // namespace galerie
