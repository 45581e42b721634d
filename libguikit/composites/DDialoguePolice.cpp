/*
 * Lets the user pick a font family and, if asked, a point size, with a live preview. The
 * constructor builds both columns, connects the two lists to their slots and then fills in the
 * families. A change of family rebuilds the size list around the size selected before; a change of
 * size refreshes the size field and the preview. Both slots and the final result read the font
 * through DonnePoliceSelectionnay, so the lists are the only record of the choice. DonnePolice
 * wraps all this in one modal call.
 */
#include "libguikit/composites/DDialoguePolice.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "libguikit/core/LocalisationGui.h"

struct DDialoguePolice::Prive {};

namespace {

QString Gui(char const *texte, char const *contexte = "")
{
    return LocaliserPourGui(ChaineLocalisable(texte, contexte, "GUI"));
}

// Keeps the database's order, which IndiceTailleProche relies on for its binary search. The result
// may be empty.
QList<int> TaillesDansLaPlage(QString const &famille)
{
    QList<int> tailles;
    for (int const t : QFontDatabase::pointSizes(famille))
        if (t >= DDialoguePolice::kTailleMin && t <= DDialoguePolice::kTailleMax)
            tailles << t;
    return tailles;
}

} // namespace

QFont DDialoguePolice::DonnePolice(bool *accepte, QFont const &initiale, QWidget *parent, bool avecTailles)
{
    DDialoguePolice dialogue(initiale, parent, avecTailles);
    bool const ok = dialogue.exec() == QDialog::Accepted;
    // The flag is optional: a null pointer is skipped and the returned font is the same either
    // way.
    if (accepte)
        *accepte = ok;
    return ok ? dialogue.DonnePoliceSelectionnay() : initiale;
}

bool DDialoguePolice::FamilleProposee(QString const &famille)
{
    if (QFontDatabase::isPrivateFamily(famille))
        return false;
    QList<int> const tailles = QFontDatabase::pointSizes(famille);
    if (tailles.isEmpty())
        return false;
    // Tests whether the family's span of sizes overlaps the allowed range. Sizes 4 and 5 fail
    // because the largest is below 6; sizes 20 to 48 pass because 20 is at most 24.
    auto const [plusPetite, plusGrande] = std::minmax_element(tailles.begin(), tailles.end());
    return *plusPetite <= kTailleMax && *plusGrande >= kTailleMin;
}

int DDialoguePolice::IndiceTailleProche(QList<int> const &tailles, int voulue)
{
    if (tailles.isEmpty())
        return -1;
    // Finds the first size not below voulue. With sizes 8, 10, 12, a wish of 30 runs off the end
    // and gives the last index, 2; a wish of -1, which QFont reports for a font set in pixels,
    // gives index 0.
    auto const audessus = std::lower_bound(tailles.begin(), tailles.end(), voulue);
    if (audessus == tailles.end())
        return static_cast<int>(tailles.size()) - 1;
    int const haut = static_cast<int>(audessus - tailles.begin());
    if (*audessus == voulue || haut == 0)
        return haut;
    int const bas = haut - 1;
    // The strict comparison sends a tie upwards. With sizes 8, 10, 12 and a wish of 9, both
    // distances are 1, so index 1 (size 10) is returned.
    return (voulue - tailles[bas]) < (tailles[haut] - voulue) ? bas : haut;
}

DDialoguePolice::DDialoguePolice(QFont const &initiale, QWidget *parent, bool avecTailles)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowCloseButtonHint), initiale(initiale),
      prive(std::make_unique<Prive>()), avecTailles(avecTailles)
{
    setWindowTitle(Gui("Choisir une police"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    dispositionPrincipale = new QVBoxLayout(this);
    dispositionPrincipale->setSpacing(10);
    grille = new QGridLayout;
    grille->setVerticalSpacing(0);
    if (avecTailles) {
        grille->setColumnStretch(0, 75);
        grille->setColumnStretch(1, 25);
    }

    auto *const colonneFamilles = new QWidget(this);
    auto *const dispositionFamilles = new QVBoxLayout(colonneFamilles);
    dispositionFamilles->setContentsMargins(0, 0, 0, 0);
    etiquetteFamille = new QLabel(Gui("Police", "Police des caratères d’un texte"), colonneFamilles);
    etiquetteFamille->setIndent(2);
    champFamille = new QLineEdit(colonneFamilles);
    champFamille->setReadOnly(true);
    listeFamilles = new QListWidget(colonneFamilles);
    listeFamilles->setSelectionMode(QAbstractItemView::SingleSelection);
    // The field is a read-only display of the selection; focus given to it goes on to the list,
    // where the keyboard can change the choice.
    champFamille->setFocusProxy(listeFamilles);
    dispositionFamilles->addWidget(etiquetteFamille);
    dispositionFamilles->addWidget(champFamille);
    dispositionFamilles->addWidget(listeFamilles);
    grille->addWidget(colonneFamilles, 0, 0);

    // The size column is built even when avecTailles is false, so its widgets are never null;
    // showEvent decides whether it is seen.
    colonneTailles = new QWidget(this);
    auto *const dispositionTailles = new QVBoxLayout(colonneTailles);
    dispositionTailles->setContentsMargins(0, 0, 0, 0);
    etiquetteTaille = new QLabel(Gui("Taille"), colonneTailles);
    etiquetteTaille->setIndent(2);
    champTaille = new QLineEdit(colonneTailles);
    champTaille->setReadOnly(true);
    listeTailles = new QListWidget(colonneTailles);
    listeTailles->setSelectionMode(QAbstractItemView::SingleSelection);
    champTaille->setFocusProxy(listeTailles);
    dispositionTailles->addWidget(etiquetteTaille);
    dispositionTailles->addWidget(champTaille);
    dispositionTailles->addWidget(listeTailles);
    grille->addWidget(colonneTailles, 0, 1);
    dispositionPrincipale->addLayout(grille);

    groupeExemple = new QGroupBox(Gui("Exemple"), this);
    auto *const dispositionExemple = new QHBoxLayout(groupeExemple);
    exemple = new QLineEdit(groupeExemple);
    exemple->setReadOnly(true);
    exemple->setAlignment(Qt::AlignCenter);
    exemple->setText(QStringLiteral("AaBbYyZz"));
    exemple->setFixedHeight(80);
    exemple->setFont(initiale);
    dispositionExemple->addWidget(exemple);
    dispositionPrincipale->addWidget(groupeExemple);

    boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    dispositionPrincipale->addWidget(boutons);

    setMinimumWidth(300);
    resize(avecTailles ? 350 : 275, avecTailles ? 375 : 325);

    // The slots are connected before the families are filled in, so the selection made there
    // already reaches them.
    connect(listeFamilles, &QListWidget::itemSelectionChanged, this,
            &DDialoguePolice::PriseChangementFamilleSelectionnay);
    connect(listeTailles, &QListWidget::itemSelectionChanged, this,
            &DDialoguePolice::PriseChangementTaillePoliceSelectionnay);
    InitialisePolicesDisponibles();
}

// Defined here, where Prive is complete: unique_ptr needs the full type to delete it, and the
// header only declares it.
DDialoguePolice::~DDialoguePolice() = default;

void DDialoguePolice::InitialisePolicesDisponibles()
{
    QStringList familles;
    for (QString const &famille : QFontDatabase::families(QFontDatabase::Latin))
        if (FamilleProposee(famille))
            familles << famille;
    listeFamilles->addItems(familles);
    // The starting row is the initial font's family, else the system's general font, else the
    // first family. With an empty list rangee stays -1 and nothing is selected.
    int rangee = familles.indexOf(initiale.family());
    if (rangee < 0)
        rangee = familles.indexOf(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    if (rangee < 0 && !familles.isEmpty())
        rangee = 0;
    if (rangee >= 0)
        listeFamilles->setCurrentRow(rangee);
}

void DDialoguePolice::PriseChangementFamilleSelectionnay()
{
    QListWidgetItem const *const famille = listeFamilles->currentItem();
    // In an item view, the current item and the selection are separate states. A current item that
    // is not selected is not a choice, so the sizes and the preview stay as they are.
    if (!famille || !famille->isSelected())
        return;
    champFamille->setText(famille->text());
    if (avecTailles) {
        QListWidgetItem const *const ancienne = listeTailles->currentItem();
        // Read before the list is cleared, since clearing deletes the items. The size thus carries
        // over from family to family; the initial font's size serves when no size is current yet.
        int const voulue = ancienne ? ancienne->text().toInt() : initiale.pointSize();
        QList<int> const tailles = TaillesDansLaPlage(famille->text());
        // Clearing and refilling would otherwise call the size slot with a half-built list. With
        // the signals blocked, this method updates the size field and the preview itself.
        QSignalBlocker const bloque(listeTailles);
        listeTailles->clear();
        for (int const t : tailles)
            listeTailles->addItem(QString::number(t));
        int const indice = IndiceTailleProche(tailles, voulue);
        // An index of -1 means the family has no size in the range: no row is selected and the
        // size field is emptied.
        if (indice >= 0)
            listeTailles->setCurrentRow(indice);
        champTaille->setText(indice >= 0 ? QString::number(tailles[indice]) : QString());
    }
    exemple->setFont(DonnePoliceSelectionnay());
}

void DDialoguePolice::PriseChangementTaillePoliceSelectionnay()
{
    if (!listeTailles->currentItem())
        return;
    QFont const police = DonnePoliceSelectionnay();
    champTaille->setText(QString::number(police.pointSize()));
    exemple->setFont(police);
}

QFont DDialoguePolice::DonnePoliceSelectionnay() const
{
    // Starts from the application's default font, not from initiale: weight and style come from
    // the default, and so does the point size when the size column is left out or has no current
    // item.
    QFont police;
    if (QListWidgetItem const *const famille = listeFamilles->currentItem())
        police.setFamily(famille->text());
    if (avecTailles)
        if (QListWidgetItem const *const taille = listeTailles->currentItem())
            police.setPointSize(taille->text().toInt());
    return police;
}

void DDialoguePolice::showEvent(QShowEvent *event)
{
    // Set before the base class handles the event, and repeated on each showing, so the column's
    // visibility follows avecTailles.
    colonneTailles->setVisible(avecTailles);
    QDialog::showEvent(event);
}
