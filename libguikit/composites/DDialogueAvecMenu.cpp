/*
 * Builds an alert box through CtrlDialogueAlerte, restyles it and adds a combo box to its grid,
 * then runs it and keeps the picked value. The constructor does all the assembly; ExecuteDialogue
 * hands over to the box's controller. The list's change signal copies the current item's data into
 * valeur, so the answer can still be read once box and list are gone. Both are held through
 * guarded pointers, which turn null at that moment.
 */
#include "libguikit/composites/DDialogueAvecMenu.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include "libcorekit/settings/RoutinesFichiersQt.h"
#include "libguikit/composites/DMessageBox.h"
#include "libguikit/core/DComboBoxAvecDLabelElision.h"
#include "libguikit/core/ThemesQt.h"
#include "libguikit/style/DStyleProxy.h"

using namespace DDialogue;

namespace {

QString FeuilleDeStyle(DMessageBox const &boite)
{
    QString feuille = RoutinesGeneralesQt::ContenuFichier(QStringLiteral(":/Style/StyleGeneralGuiPrive.qss"));
    feuille = ThemesQt::Instance()->AppliquerVariable(feuille);
    QString const fenetre = boite.palette().color(QPalette::Window).name();
    auto const *const style = qobject_cast<DStyleProxy const *>(QApplication::style());
    // %1 takes the box's window colour and %2 the hover colour of buttons. When the application's
    // style is not a DStyleProxy, %2 gets the window colour too, so neither marker is left in the
    // sheet.
    QString const survol = style ? style->DonneCouleurBoutonMouseOver().name() : fenetre;
    feuille.replace(QStringLiteral("%1"), fenetre);
    feuille.replace(QStringLiteral("%2"), survol);
    return feuille;
}

// Tells the empty entry put in by the constructor from a real first choice: row 0 must be hidden
// and carry no valid data. If the view is not a QListView, the answer is false.
bool PremierEstMasque(QComboBox const *liste)
{
    auto const *const vue = qobject_cast<QListView const *>(liste->view());
    return liste->count() > 0 && vue && vue->isRowHidden(0) && !liste->itemData(0).isValid();
}

} // namespace

DDialogueAvecMenu::DDialogueAvecMenu(int const &largeurMax, Choix const &choix, QVariant const &valeurAPreselectionner,
                                     DAlerteInfo const &alerte, QWidget const *parent, bool synchrone, unsigned masque,
                                     eBoutons defaut, eBoutons echap, UniChaine const &texte1,
                                     UniChaine const &texte2, UniChaine const &texte3, UniChaine const &texte4,
                                     UniChaine const &texte5)
{
    auto *const controleur = new CtrlDialogueAlerte(const_cast<QWidget *>(parent), nullptr, alerte, nullptr,
                                                    static_cast<int>(masque), defaut, echap,
                                                    {texte1, texte2, texte3, texte4, texte5}, {}, synchrone, false);
    DMessageBox *const laBoite = controleur->PreteBoite();
    boite = laBoite;
    // Appended after the box's own sheet, so these rules win where both are equally specific.
    laBoite->setStyleSheet(laBoite->styleSheet() + u'\n' + FeuilleDeStyle(*laBoite));
    laBoite->setWindowModality(Qt::ApplicationModal);
    laBoite->setWindowFlags(laBoite->windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto *const cadre = new QFrame(laBoite);
    auto *const dispositionCadre = new QVBoxLayout(cadre);
    dispositionCadre->setContentsMargins(0, 0, 0, 0);
    // The frame's object name is a handle for style sheet rules: the name with margin is used when
    // the alert has both a message and an informative text.
    bool const deuxTextes = !alerte.DonneMessage().EstVide() && !DonneTexteInformatif(alerte).EstVide();
    cadre->setObjectName(deuxTextes ? QStringLiteral("frmPourBoutonAvecMarge") : QStringLiteral("frmPourBouton"));

    QComboBox *const laListe = new DComboBoxAvecDLabelElision(laBoite);
    liste = laListe;
    laListe->setMaximumWidth(largeurMax);
    int courant = -1;
    for (auto const &[texte, donnee] : choix) {
        laListe->addItem(QString(texte), donnee);
        // The loop does not stop at a match, so among duplicates the last one wins: data 10, 20,
        // 20 with 20 to preselect gives index 2.
        if (donnee == valeurAPreselectionner)
            courant = laListe->count() - 1;
    }
    QPushButton *const boutonDefaut = laBoite->defaultButton();
    if (courant >= 0) {
        laListe->setCurrentIndex(courant);
    } else {
        // The user must choose: an empty entry that cannot be chosen again.
        laListe->insertItem(0, QString(), QVariant());
        // Inserting above the current entry shifts the current index along with it, so index 0 has
        // to be set explicitly.
        laListe->setCurrentIndex(0);
        if (auto *const vue = qobject_cast<QListView *>(laListe->view()))
            vue->setRowHidden(0, true);
        if (boutonDefaut)
            boutonDefaut->setEnabled(false);
    }

    if (auto *const grille = qobject_cast<QGridLayout *>(laBoite->layout())) {
        grille->setVerticalSpacing(3);
        grille->addWidget(cadre, 1, grille->columnCount() - 1, Qt::AlignRight);
    }
    dispositionCadre->addWidget(laListe);

    QPointer<QPushButton> const defautGarde(boutonDefaut);
    // Connected after the starting entry is chosen, so the setup above does not run the handler;
    // valeur is therefore read by hand below. With the list as context, the connection also ends
    // when the list is destroyed.
    connexion = QObject::connect(laListe, &QComboBox::currentIndexChanged, laListe, [this, laListe, defautGarde](int i) {
        if (i != 0 || !PremierEstMasque(laListe)) {
            if (defautGarde)
                defautGarde->setEnabled(true);
            valeur = laListe->itemData(i);
        } else if (laListe->count() > 1) {
            // Leaves the hidden entry for the first real choice. The call runs this handler again
            // with index 1, which enables the default button and stores the value. With no choices
            // the count is 1 and the index stays.
            laListe->setCurrentIndex(1);
        }
    });
    valeur = laListe->currentData();
}

// The copy refers to the same box and list and takes the value as it is now. The connection stays
// with the source, whose handler writes into the source's own valeur.
DDialogueAvecMenu::DDialogueAvecMenu(DDialogueAvecMenu const &autre)
    : liste(autre.liste), boite(autre.boite), valeur(autre.valeur)
{
}

DDialogueAvecMenu &DDialogueAvecMenu::operator=(DDialogueAvecMenu const &autre)
{
    liste = autre.liste;
    boite = autre.boite;
    valeur = autre.valeur;
    return *this;
}

DDialogueAvecMenu::~DDialogueAvecMenu()
{
    // The box may outlive this object: its list no longer writes here.
    QObject::disconnect(connexion);
}

eBoutons DDialogueAvecMenu::ExecuteDialogue()
{
    if (!boite)
        return kBoutonAucun;
    // The handler has filled valeur by the time this returns, so DonneItemSelectionnay works
    // although the box is gone.
    return boite->PreteControleur()->ExecuteSynchrone();
}

DMessageBox *DDialogueAvecMenu::PreteBoite() const
{
    return boite.data();
}

QComboBox *DDialogueAvecMenu::PreteListe() const
{
    return liste.data();
}
