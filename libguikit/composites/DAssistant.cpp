/*
 * Moves through a fixed list of steps one at a time, keeping the page, the selected row, the title
 * and the buttons in agreement. A step's index in etapes is also its row in the list, and chemin
 * holds the steps passed on the way to courante. The first show picks the first step; after that
 * the buttons and the list clicks go through PriseBoutonSuivant and PriseBoutonPrecedent, where
 * the current step can refuse or take over. Each move disables "Suivant" and "Terminer" and ends
 * with EtapeActivay, in which the new step can enable what it allows.
 */
#include "libguikit/composites/DAssistant.h"

#include <sstream>

#include <boost/locale/format.hpp>

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelection>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "libguikit/core/DLabelClickable.h"
#include "libguikit/core/LocalisationGui.h"
#include "libguikit/core/RoutinesGeneralesQt.h"

namespace {

QString AssistantTexte(char const *identifiant)
{
    return LocaliserPourGui(ChaineLocalisable(identifiant, "", "GUI"));
}

} // namespace

DAssistantEtape::DAssistantEtape(QWidget *parent) : QWidget(parent) {}

DAssistantEtape::~DAssistantEtape() = default;

DelegayVueEtapes::DelegayVueEtapes(DAssistant *parent) : QStyledItemDelegate(parent), assistant(parent) {}

void DelegayVueEtapes::paint(QPainter *peintre, QStyleOptionViewItem const &option, QModelIndex const &index) const
{
    // The option is const, so the hover state is removed from a copy.
    QStyleOptionViewItem copie(option);
    if (!(index.flags() & Qt::ItemIsEnabled))
        copie.state &= ~QStyle::State_MouseOver;
    QStyledItemDelegate::paint(peintre, copie, index);
}

QSize DelegayVueEtapes::sizeHint(QStyleOptionViewItem const &option, QModelIndex const &) const
{
    return QSize(option.rect.width(), 30);
}

DAssistant::DAssistant(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    auto *colonne = new QVBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(colonne);
    auto *haut = new QHBoxLayout();
    listeEtapes = new DListViewClique(this);
    listeEtapes->setFixedWidth(175);
    listeEtapes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listeEtapes->setItemDelegate(new DelegayVueEtapes(this));
    listeEtapes->setUniformItemSizes(true);
    listeEtapes->setStyleSheet(QStringLiteral("QListWidget{border : 0px; border-right: 1px solid #BBBBBB;}"));
    // This signal also fires when the wizard selects a row itself, hence the selectionInterne
    // guard in SelectionneLigne.
    connect(listeEtapes->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DAssistant::PriseSelectionEtape);
    pages = new QStackedWidget(this);
    haut->addWidget(listeEtapes);
    haut->addWidget(pages);
    colonne->addLayout(haut);

    auto *barre = new QFrame(this);
    barre->setStyleSheet(QStringLiteral("QFrame{background-color: #F0F0F0; border-top: 1px solid #BBBBBB;}"));
    auto *rangee = new QHBoxLayout(barre);
    rangee->addStretch();
    boutonAnnuler = new QPushButton(AssistantTexte("Annuler"), barre);
    boutonPrecedent = new QPushButton(QStringLiteral("< ") + AssistantTexte("Précédent"), barre);
    boutonSuivant = new QPushButton(AssistantTexte("Suivant") + QStringLiteral(" >"), barre);
    boutonSuivant->setDefault(true);
    boutonTermine = new QPushButton(AssistantTexte("Terminer"), barre);
    for (QPushButton *bouton : {boutonAnnuler, boutonPrecedent, boutonSuivant, boutonTermine})
        rangee->addWidget(bouton);
    connect(boutonAnnuler, &QPushButton::clicked, this, &DAssistant::PriseBoutonAnnuler);
    connect(boutonPrecedent, &QPushButton::clicked, this, &DAssistant::PriseBoutonPrecedent);
    connect(boutonSuivant, &QPushButton::clicked, this, &DAssistant::PriseBoutonSuivant);
    connect(boutonTermine, &QPushButton::clicked, this, &DAssistant::PriseBoutonTermine);
    colonne->addWidget(barre);

    // Only "Annuler" starts enabled. The other buttons wait for a move or for a call to the
    // ActiveBouton methods, typically from a step's EtapeActivay.
    boutonPrecedent->setEnabled(false);
    boutonSuivant->setEnabled(false);
    boutonTermine->setEnabled(false);
    boutonAnnuler->setEnabled(true);

    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
}

DAssistant::~DAssistant() = default;

// Appends the page, the step and the row together, which keeps their indexes equal. The stacked
// widget becomes the page's parent and so owns it.
void DAssistant::AjouteEtape(DAssistantEtape *etape, bool)
{
    // Twice the same page would make the path and the rows disagree.
    if (etape == nullptr || etapes.contains(etape))
        return;
    pages->addWidget(etape);
    etapes.append(etape);
    // The number is taken before the row is created: with two rows present, the new one reads "3.
    // " and its title.
    QString const texte =
        QStringLiteral("%1. %2").arg(listeEtapes->count() + 1).arg(static_cast<QString>(etape->DonneTitreEtape()));
    auto *ligne = new QListWidgetItem(texte, listeEtapes);
    // A new row is locked until the wizard reaches it or DebarreToutesLesEtapes opens it.
    ligne->setFlags(ligne->flags() & ~Qt::ItemIsEnabled);
}

void DAssistant::ActiveBoutonAnnuler(bool actif)
{
    boutonAnnuler->setEnabled(actif);
}

void DAssistant::ActiveBoutonPrecedent(bool actif)
{
    boutonPrecedent->setEnabled(actif);
}

void DAssistant::ActiveBoutonSuivant(bool actif)
{
    boutonSuivant->setEnabled(actif);
}

void DAssistant::ActiveBoutonTermine(bool actif)
{
    boutonTermine->setEnabled(actif);
}

void DAssistant::RenommeBoutonSuivant(QString const &texte)
{
    boutonSuivant->setText(texte);
}

void DAssistant::ActiveBarreEtapes()
{
    listeEtapes->setEnabled(true);
}

void DAssistant::DesactiveBarreEtapes()
{
    listeEtapes->setEnabled(false);
}

void DAssistant::CacheBarreEtapes()
{
    listeEtapes->hide();
}

// Opens every row to clicks. A click on a far row still passes through each step in between, so
// their checks keep applying.
void DAssistant::DebarreToutesLesEtapes()
{
    for (int i = 0; i < listeEtapes->count(); ++i)
        DebarreLigne(i);
}

// Forgets the position and locks the rows, but keeps the steps and the options. With courante null
// the button handlers for next, previous and finish do nothing, until the next showEvent starts
// again at the first step.
void DAssistant::Reinitialise()
{
    courante = nullptr;
    chemin.clear();
    for (int i = 0; i < listeEtapes->count(); ++i) {
        QListWidgetItem *ligne = listeEtapes->item(i);
        ligne->setFlags(ligne->flags() & ~Qt::ItemIsEnabled);
    }
}

void DAssistant::PrendsOption(QString const &cle, QVariant const &valeur)
{
    options.insert(cle, valeur);
}

QVariant DAssistant::DonneOption(QString const &cle) const
{
    return options.value(cle);
}

void DAssistant::EnleveOption(QString const &cle)
{
    options.remove(cle);
}

// Builds the "step n of m" text from the path, not from the argument: with two steps in chemin and
// five in all it gives 3 and 5. A translation the formatter rejects with an exception is returned
// unformatted.
UniChaine DAssistant::DonneTitreGenerique(DAssistantEtape *) const
{
    std::string const modele = LocaliserPourGui(ChaineLocalisable("Étape {1} de {2}", "", "GUI"));
    std::string texte;
    try {
        // The format keeps references to its arguments until it is written.
        long long const numero = chemin.size() + 1;
        long long const total = etapes.size();
        boost::locale::format format(modele);
        format % numero % total;
        std::ostringstream flux;
        // The classic locale writes the numbers without digit grouping, whatever the global locale
        // is.
        flux.imbue(std::locale::classic());
        flux << format;
        texte = flux.str();
    } catch (std::exception const &) {
        texte = modele;
    }
    return UniChaine(texte, UniChaine::kCodageUTF8);
}

void DAssistant::ChangeTitre()
{
    if (courante != nullptr)
        setWindowTitle(courante->titre);
}

// Clearing and selecting emit separate signals, both delivered before the call returns, so the
// flag covers the two. A row outside the list leaves nothing selected.
void DAssistant::SelectionneLigne(int ligne)
{
    selectionInterne = true;
    listeEtapes->clearSelection();
    if (QListWidgetItem *element = listeEtapes->item(ligne))
        element->setSelected(true);
    selectionInterne = false;
}

void DAssistant::DebarreLigne(int ligne)
{
    if (QListWidgetItem *element = listeEtapes->item(ligne))
        element->setFlags(element->flags() | Qt::ItemIsEnabled);
}

void DAssistant::showEvent(QShowEvent *evenement)
{
    if (courante == nullptr && !etapes.isEmpty()) {
        courante = etapes.first();
        pages->setCurrentWidget(courante);
        DebarreLigne(0);
        SelectionneLigne(0);
    }
    ChangeTitre();
    // Runs at every show, not only the first, so a step's EtapeActivay must bear being called
    // again while the step is already current.
    if (courante != nullptr)
        courante->EtapeActivay();
    QDialog::showEvent(evenement);
}

// Lets the current step veto the closing of the window; without a current step the dialog closes
// normally.
void DAssistant::closeEvent(QCloseEvent *evenement)
{
    if (courante != nullptr && !courante->PeutFermer()) {
        evenement->ignore();
        return;
    }
    QDialog::closeEvent(evenement);
}

// Returns true only when the wizard has really moved on; PriseSelectionEtape relies on this to
// stop a jump. A step that handles the command itself, a refusal and the last step all give false.
bool DAssistant::PriseBoutonSuivant()
{
    if (courante == nullptr || courante->GereSuivant())
        return false;
    // Disabled before PeutAvancer is asked, so that the step can enable them again from there if
    // it refuses.
    boutonSuivant->setEnabled(false);
    boutonTermine->setEnabled(false);
    if (!courante->PeutAvancer())
        return false;
    int const i = static_cast<int>(etapes.indexOf(courante));
    if (i < 0 || i + 1 >= etapes.size())
        return false;
    // From row 1, step 1 joins the path, step 2 becomes current, and maxEtape becomes 2 unless it
    // was already higher. The activation comes last, once the page, title and row are those of the
    // new step.
    chemin.append(courante);
    courante = etapes[i + 1];
    pages->setCurrentWidget(courante);
    boutonPrecedent->setEnabled(true);
    ChangeTitre();
    maxEtape = std::max(maxEtape, i + 1);
    DebarreLigne(i + 1);
    SelectionneLigne(i + 1);
    courante->EtapeActivay();
    return true;
}

void DAssistant::PriseBoutonPrecedent()
{
    // The order matters: GerePrecedent is asked before the path is checked, so even the first step
    // can go back within its own page.
    if (courante == nullptr || courante->GerePrecedent() || !courante->PeutReculer() || chemin.isEmpty())
        return;
    courante = chemin.takeLast();
    SelectionneLigne(static_cast<int>(etapes.indexOf(courante)));
    boutonSuivant->setEnabled(false);
    boutonTermine->setEnabled(false);
    // Back at the start of the path, "Précédent" stays enabled only if the step has something of
    // its own to go back to.
    if (chemin.isEmpty() && !courante->APrecedentInterne())
        boutonPrecedent->setEnabled(false);
    pages->setCurrentWidget(courante);
    ChangeTitre();
    courante->EtapeActivay();
}

void DAssistant::PriseBoutonTermine()
{
    if (courante == nullptr || !courante->PeutTerminer())
        return;
    boutonSuivant->setEnabled(false);
    boutonTermine->setEnabled(false);
    accept();
}

void DAssistant::PriseBoutonAnnuler()
{
    boutonPrecedent->setEnabled(false);
    boutonSuivant->setEnabled(false);
    boutonTermine->setEnabled(false);
    // The step is told before reject ends the dialog; it has no say in whether the cancel goes
    // through.
    if (courante != nullptr)
        courante->EtapeAnnulay();
    reject();
}

// Turns a click on a row into single moves, so no step's checks are skipped. A change without both
// an old and a new row is ignored, as is a click on the current step.
void DAssistant::PriseSelectionEtape(QItemSelection const &nouvelle, QItemSelection const &ancienne)
{
    if (selectionInterne || nouvelle.indexes().isEmpty() || ancienne.indexes().isEmpty() || courante == nullptr)
        return;
    int const n = nouvelle.indexes().first().row();
    int const p = ancienne.indexes().first().row();
    if (n == etapes.indexOf(courante))
        return;
    // From row 3 to row 1, d is -2 and the previous command runs twice. From row 1 to row 3, d is
    // 2 and the next command runs twice.
    int const d = n - p;
    if (d < 0) {
        for (int k = 0; k < -d; ++k)
            PriseBoutonPrecedent();
        return;
    }
    for (int k = 0; k < d; ++k) {
        if (!PriseBoutonSuivant()) {
            // Puts the selection back on the step actually reached: starting at row 1, a refusal
            // of the second move (k = 1) selects row 2.
            SelectionneLigne(p + k);
            return;
        }
    }
}
