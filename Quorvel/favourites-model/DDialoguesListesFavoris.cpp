/*
 * Lays out two dialogs in their constructors and answers their buttons. The choosing dialog copies
 * the lists of one language and kind into listes once, when built, and fills the combo from them
 * in the same order, so a position in one gives the position in the other. Its answer is read
 * through DonneListeChoisie, which goes back to the controller. The creating dialog keeps Ok
 * disabled while the title is empty; on Ok it either shows an error and stays open, or adds the
 * list and closes. In both, guides settles whether article lists or word lists are meant.
 */
#include "Quorvel/favourites-model/DDialoguesListesFavoris.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "Quorvel/application-core/LocalisationQuorvel.h"

namespace {

QString Texte(char const *identifiant) { return QString(UniChaine(TraduisTexteQuorvel(identifiant))); }

QString IconeListe(bool guides)
{
    return guides ? QStringLiteral(":/Images/listeArticles.png") : QStringLiteral(":/Images/listeFavorisDictionnaires.png");
}

} // namespace

// ---- Into which list ----

DDialogueAjoutDansListeFavoris::DDialogueAjoutDansListeFavoris(eLangue langue_, bool guides_, QWidget *parent)
    : QDialog(parent), langue(langue_), guides(guides_)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(Texte("Ajouter un favori"));
    setFixedWidth(300);
    auto *colonne = new QVBoxLayout(this);
    colonne->setSpacing(0);
    auto *ligne = new QHBoxLayout;
    ligne->setContentsMargins(0, 0, 0, 0);
    etiquette = new QLabel(Texte("Ajouter à la liste :"), this);
    etiquette->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ligne->addWidget(etiquette);
    ligne->addStretch();
    colonne->addLayout(ligne);
    colonne->addSpacing(5);
    combo = new QComboBox(this);
    combo->addItem(QIcon(QStringLiteral(":/Images/listeFavoris.png")), Texte("Favoris"));
    // The separator takes an index of its own: 0 is the default list, 1 the separator, and the
    // lists start at 2. SelectionneListe and DonneListeChoisie count on this layout.
    combo->insertSeparator(1);
    // Without a controller listes stays empty and the default list is the only entry to choose.
    if (CtrlFavoris *ctrl = DonneCtrlFavoris())
        listes = ctrl->DonneListes(langue, guides ? CtrlFavoris::eListeArticles : CtrlFavoris::eListeMots);
    for (CtrlFavoris::ListeFavorisPtr const &l : listes)
        combo->addItem(QIcon(IconeListe(guides)), QString(l->nom));
    etiquette->setBuddy(combo);
    colonne->addWidget(combo);
    colonne->addSpacing(20);
    auto *boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(boutons, &QDialogButtonBox::accepted, this, &DDialogueAjoutDansListeFavoris::PriseAccepte,
            Qt::UniqueConnection);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject, Qt::UniqueConnection);
    colonne->addWidget(boutons);
}

void DDialogueAjoutDansListeFavoris::SelectionneListe(CtrlFavoris::ListeFavorisPtr const &liste)
{
    if (!liste)
        return;
    for (std::size_t i = 0; i < listes.size(); ++i)
        if (listes[i]->MemeIdentite(*liste)) {
            // Two entries come before the lists, so listes[0] is at index 2 and listes[3] at index
            // 5. A list that is not offered leaves the current entry alone.
            combo->setCurrentIndex(static_cast<int>(i) + 2);
            return;
        }
}

CtrlFavoris::ListeFavorisPtr DDialogueAjoutDansListeFavoris::DonneListeChoisie() const
{
    CtrlFavoris *ctrl = DonneCtrlFavoris();
    if (ctrl == nullptr)
        return nullptr;
    // Index 0 is the default list; -1, Qt's index for no current entry, is treated alike.
    if (combo->currentIndex() <= 0)
        return guides ? ctrl->DonneFavorisGuides() : ctrl->DonneFavorisDictionnaires();
    // listes dates from the constructor, so the entry's text is looked up afresh in the controller
    // instead of returning the pointer held there.
    return ctrl->TrouveListe(langue, UniChaine(combo->currentText()),
                             guides ? CtrlFavoris::eListeArticles : CtrlFavoris::eListeMots);
}

void DDialogueAjoutDansListeFavoris::PriseAccepte() { accept(); }

// ---- A new list ----

DDialogueAjoutListeFavoris::DDialogueAjoutListeFavoris(eLangue langue_, bool guides_, QWidget *parent)
    : QDialog(parent), langue(langue_), guides(guides_)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(Texte("Ajouter une liste"));
    setFixedWidth(300);
    auto *colonne = new QVBoxLayout(this);
    colonne->setSpacing(0);
    auto *ligne = new QHBoxLayout;
    ligne->setContentsMargins(0, 0, 0, 0);
    icone = new QLabel(this);
    icone->setPixmap(QPixmap(IconeListe(guides)));
    icone->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ligne->addWidget(icone);
    ligne->addSpacing(5);
    etiquette = new QLabel(Texte("Nouvelle liste :"), this);
    etiquette->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ligne->addWidget(etiquette);
    ligne->addStretch();
    colonne->addLayout(ligne);
    colonne->addSpacing(5);
    titre = new QLineEdit(this);
    titre->setPlaceholderText(Texte("Titre"));
    etiquette->setBuddy(titre);
    colonne->addWidget(titre);
    erreur = new QLabel(this);
    erreur->setObjectName(QStringLiteral("EtiquetteErreur"));
    erreur->setWordWrap(true);
    erreur->hide();
    colonne->addWidget(erreur);
    colonne->addSpacing(20);
    boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *ok = boutons->button(QDialogButtonBox::Ok);
    ok->setText(Texte("Ajouter"));
    // The title starts empty and textChanged fires only on a change, so the first state has to be
    // set by hand.
    ok->setEnabled(false);
    connect(titre, &QLineEdit::textChanged, this, &DDialogueAjoutListeFavoris::PriseTexteChangay,
            Qt::UniqueConnection);
    connect(boutons, &QDialogButtonBox::accepted, this, &DDialogueAjoutListeFavoris::PriseAccepte,
            Qt::UniqueConnection);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject, Qt::UniqueConnection);
    colonne->addWidget(boutons);
}

void DDialogueAjoutListeFavoris::PriseTexteChangay(QString const &texte)
{
    QPushButton *ok = boutons->button(QDialogButtonBox::Ok);
    ok->setEnabled(!texte.isEmpty());
    ok->setDefault(!texte.isEmpty());
}

void DDialogueAjoutListeFavoris::PriseAccepte()
{
    UniChaine const nom(titre->text());
    CtrlFavoris *ctrl = DonneCtrlFavoris();
    int const type = guides ? CtrlFavoris::eListeArticles : CtrlFavoris::eListeMots;
    // Leaving without accept() keeps the dialog open with the title still in its field.
    if (ctrl == nullptr || nom.EstVide())
        return;
    // A name is taken only within the same language and kind, so a word list and an article list
    // are checked separately.
    if (ctrl->ContientListe(langue, nom, type)) {
        erreur->setText(QString(FormateTexteQuorvel(
            "Une liste intitulée «\u00a0{1}\u00a0» existe déjà. Veuillez choisir un nom différent.", nom)));
        erreur->show();
        return;
    }
    // Added before accept(), so whoever waits for the dialog finds the controller already told of
    // the list.
    ctrl->AjouteListe(langue, nom, type);
    erreur->hide();
    accept();
}
