/*
 * Shows the results of a word search in a pop-up, below a field where the search can be changed.
 * Typed text goes to ChangeTexteRecherche, AffichePropositions refills the list, and a chosen row
 * ends in a replacement, a dictionary opening or the full results. The field takes the focus, and
 * an event filter hands its arrow and Enter keys to the list. Three flags hold off re-entry:
 * remplissage for text set by the code, choixFait for a row chosen twice, and placementEnCours for
 * moves caused by the pop-up's own placement.
 */
#include "Quorvel/correction-zone/FenPropositionsLexicalesQt.h"

#include <algorithm>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/works/ItemMenuRecherche.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/desktop/RoutinesFenetre.h"

namespace {

// The word-criterion operators whose rows show a note, and the anagram one.
constexpr int kOperateurCorrespond = 0;
constexpr int kOperateurAnagramme = 10;

// A format-mask bit the pop-up never lists (the engine's hidden forms).
constexpr uint32_t kMasqueExclu = 0x4;

constexpr int kLargeurMinimale = 250;
constexpr int kLargeurMaximale = 520;

} // namespace

// ---- The delegate ----

CompleteurPropositionsLexicalesDelegate::CompleteurPropositionsLexicalesDelegate(QTreeView *liste)
    : CompleteurAvanceeItemDelegate(liste)
{
}

CompleteurPropositionsLexicalesDelegate::~CompleteurPropositionsLexicalesDelegate() = default;

void CompleteurPropositionsLexicalesDelegate::paint(QPainter *peintre, QStyleOptionViewItem const &option,
                                                    QModelIndex const &index) const
{
    // The option is const, hence the copy. The active state gives the current row its active
    // colours although the focus is in the field. Without the hover state, the row under the mouse
    // stands out only by being current, which PriseItemEntered sees to.
    QStyleOptionViewItem copie(option);
    copie.state |= QStyle::State_Active;
    copie.state &= ~QStyle::State_MouseOver;
    CompleteurAvanceeItemDelegate::paint(peintre, copie, index);
}

// ---- The pop-up ----

FenPropositionsLexicalesQt::FenPropositionsLexicalesQt(QRect rectangleMot, QWidget *parent)
    : QFrame(parent), rectangleMot(rectangleMot)
{
    EnregistreTypeItemMenuRecherche();
    modele = new QStandardItemModel(0, 1, this);
    liste = new QTreeView(this);
    // A slot the preferences do not define falls back on slot 2's font.
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        liste->setFont(prefs->DonnePolice(20));
    liste->setRootIsDecorated(false);
    liste->setHeaderHidden(true);
    // No scroll bars: AffichePropositions makes the list high enough for all its rows.
    liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without tracking, the view would emit entered only while a button is held, and hovering
    // would not move the current row.
    liste->setMouseTracking(true);
    liste->setModel(modele);
    liste->setItemDelegate(new CompleteurPropositionsLexicalesDelegate(liste));
    liste->setFrameShape(QFrame::NoFrame);
    liste->viewport()->installEventFilter(this);

    champ = new QLineEdit(this);
    champ->installEventFilter(this);
    champ->setFrame(false);
    champ->setPlaceholderText(QString(TraduisTexteQuorvel("Recherche")));
    QFont police = liste->font();
    // A QFont has its size in points or in pixels, and the unused one reads as -1. Whichever is
    // set grows by one: 10 points become 11, or 13 pixels become 14.
    if (police.pointSizeF() > 0)
        police.setPointSizeF(police.pointSizeF() + 1);
    else if (police.pixelSize() > 0)
        police.setPixelSize(police.pixelSize() + 1);
    champ->setFont(police);

    connect(champ, &QLineEdit::textChanged, this, &FenPropositionsLexicalesQt::PriseChampRechercheChange);
    // Where the platform activates items on a single click, one click emits both activated and
    // clicked; choixFait makes the second call do nothing.
    connect(liste, &QAbstractItemView::activated, this, &FenPropositionsLexicalesQt::PriseItemSelectionnee);
    connect(liste, &QAbstractItemView::clicked, this, &FenPropositionsLexicalesQt::PriseItemSelectionnee);
    connect(liste, &QAbstractItemView::entered, this, &FenPropositionsLexicalesQt::PriseItemEntered);

    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    auto *disposition = new QVBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(disposition);
    disposition->addWidget(champ);
    disposition->addWidget(liste);
    // Ties the pop-up's size to its contents, so the fixed width and height given to the list at
    // each fill also resize the window.
    disposition->setSizeConstraint(QLayout::SetFixedSize);
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::ClickFocus);
    // Closing destroys the object but hide() does not, so the methods that hide the pop-up can go
    // on using its members afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
}

FenPropositionsLexicalesQt::~FenPropositionsLexicalesQt()
{
    // The search stops before the widgets it would fill go.
    AnnuleRecherche();
    liste->viewport()->removeEventFilter(this);
    champ->removeEventFilter(this);
}

std::shared_ptr<ItemMenuRecherche> FenPropositionsLexicalesQt::DonneItem(int ligne) const
{
    if (ligne < 0 || ligne >= modele->rowCount())
        return nullptr;
    return DonneItemMenuRecherche(modele->index(ligne, 0).data(RoleItemMenu));
}

void FenPropositionsLexicalesQt::AffichePropositions(UniChaine const &texte,
                                                     std::vector<SectionPropositions> const &sections,
                                                     MotsResultats const &resultats,
                                                     InterfaceRovavo::OptionProposition const &options)
{
    // The field starts with the searched word; later fills leave what the
    // user is typing alone (the search's text is cleaned, and writing it back
    // would take a blank the user just typed away).
    if (!isVisible() && champ->text().isEmpty()) {
        // setText emits textChanged at once; the flag makes PriseChampRechercheChange ignore it,
        // or filling the field would set off a search of its own.
        remplissage = true;
        champ->setText(QString::fromStdU16String(texte.Texte()));
        remplissage = false;
    }
    // The new rows can be chosen, even if a choice was already made among the earlier ones.
    choixFait = false;
    ligneSurvolee = QPersistentModelIndex();
    modele->removeRows(0, modele->rowCount());

    int const operateur = static_cast<int>(options.operateur);
    bool const avecNote = operateur == kOperateurCorrespond || operateur == kOperateurAnagramme;
    bool const anagramme = operateur == kOperateurAnagramme;
    // Rows are appended as they are made: a model sized beforehand would lose
    // the rows beyond its count.
    auto const ajoute = [this](std::shared_ptr<ItemMenuRecherche> item, bool choisissable) {
        auto *ligne = new QStandardItem;
        // Without flags, the separator and the "no result" row can be neither selected nor
        // activated, so no choice can come from them.
        ligne->setFlags(choisissable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
        ligne->setData(QVariant::fromValue(std::move(item)), RoleItemMenu);
        modele->appendRow(ligne);
    };
    int propositions = 0;
    for (SectionPropositions const &section : sections)
        for (std::shared_ptr<Dictionnaire::MotResultat> const &r : section.resultats) {
            // A record whose word is gone has nothing to write or to open.
            if (!r || !r->motResultat || (r->motResultat->MasqueFormat() & kMasqueExclu) != 0)
                continue;
            ajoute(std::make_shared<ItemMenuRechercheProposition>(r, avecNote, anagramme, texte), true);
            ++propositions;
        }
    // The row for all results needs at least one proposition above it: three propositions give
    // five rows, with the separator and this action last.
    if (!resultats.empty() && propositions > 0) {
        UniChaine const tous = TraduisTexteQuorvel("Tous les résultats");
        ajoute(std::make_shared<ItemMenuRechercheLigne>(), false);
        ajoute(std::make_shared<ItemMenuRechercheAction>(tous, ItemMenuRechercheAction::kCodeTousLesResultats, true),
               true);
    }
    // Counts the rows added, not the records received: if all of them were skipped above, this
    // message shows, even when resultats is not empty.
    if (propositions == 0) {
        UniChaine const aucun = TraduisTexteQuorvel("Aucun résultat");
        ajoute(std::make_shared<ItemMenuRechercheChaine>(aucun), false);
    }

    // Every row must fit, as the list cannot show a scroll bar: five rows of 20 pixels give 104
    // with the starting 4.
    int hauteur = 4;
    for (int i = 0; i < modele->rowCount(); ++i)
        hauteur += liste->sizeHintForRow(i);
    liste->setFixedHeight(hauteur);
    // The layout fixes the pop-up to its contents: the list is as wide as its
    // widest row, within bounds that keep a long word from taking the screen.
    QStyleOptionViewItem option;
    option.initFrom(liste);
    // initFrom does not set the option's font, so without this line the delegate would be handed
    // the default font to measure with instead of the list's.
    option.font = liste->font();
    int largeur = 0;
    for (int i = 0; i < modele->rowCount(); ++i)
        largeur = std::max(largeur, liste->itemDelegate()->sizeHint(option, modele->index(i, 0)).width());
    largeur += ItemMenuRecherche::kRetraitItemDefaut + ItemMenuRecherche::kMargeDroiteDefaut + 4;
    // The indent, the right margin and 4 pixels are counted before the bounds apply: a total of
    // 180 becomes 250, and 900 becomes 520.
    liste->setFixedWidth(std::clamp(largeur, kLargeurMinimale, kLargeurMaximale));
    liste->clearSelection();
    liste->setCurrentIndex(QModelIndex());
    // Drops the layout's cached sizes, so that adjustSize works from the list's new dimensions.
    if (layout() != nullptr)
        layout()->invalidate();
    adjustSize();
    // Propositions are appended first, so row 0 is one whenever there are any, and Enter takes it
    // at once. Otherwise no row is current.
    if (propositions > 0)
        liste->setCurrentIndex(modele->index(0, 0));
}

void FenPropositionsLexicalesQt::AfficheFenetre(int32_t x, int32_t y)
{
    // A pop-up already on screen stays where it is, and the focus is left alone.
    if (isVisible())
        return;
    // (0, 0) stands for no given position. The size is settled first because centring depends on
    // it.
    if (x == 0 && y == 0) {
        adjustSize();
        RoutinesGeneralesQt::CentreDansEcranActif(*this, false);
    } else {
        // The point is only a starting one: the move event it causes lets moveEvent shift the
        // pop-up.
        move(x, y);
    }
    show();
    activateWindow();
    champ->setFocus(Qt::PopupFocusReason);
}

void FenPropositionsLexicalesQt::PriseChampRechercheChange(QString const &texte)
{
    if (remplissage)
        return;
    ChangeTexteRecherche(UniChaine(texte.toStdU16String()));
}

void FenPropositionsLexicalesQt::Abandonne()
{
    hide();
    AnnuleRecherche();
}

void FenPropositionsLexicalesQt::PriseItemSelectionnee(QModelIndex const &index)
{
    if (choixFait || !index.isValid())
        return;
    // This shared pointer keeps the row's data alive even if the calls below refill the model and
    // remove the row.
    std::shared_ptr<ItemMenuRecherche> const item = DonneItemMenuRecherche(index.data(RoleItemMenu));
    if (!item)
        return;
    // Read before anything is hidden or opened, so it reflects the keyboard at the time of the
    // choice, whether made by mouse or by key.
    bool const majuscule = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    if (item->DonneType() == ItemMenuRecherche::kTypeProposition) {
        // Set before hide() and the calls that follow, so that a second signal for the same choice
        // stops at the top of the method.
        choixFait = true;
        hide();
        auto const resultat = static_cast<ItemMenuRechercheProposition const &>(*item).DonneResultat();
        if (majuscule)
            OuvreDansDictionnaires(resultat);
        else
            ChoisisProposition(resultat);
        AnnuleRecherche();
        return;
    }
    // An item of another type, or an action with another code, does nothing: the pop-up stays open
    // and choixFait stays false.
    if (item->DonneType() == ItemMenuRecherche::kTypeAction &&
        static_cast<ItemMenuRechercheAction const &>(*item).DonneCode() ==
            ItemMenuRechercheAction::kCodeTousLesResultats) {
        choixFait = true;
        hide();
        OuvreMotsProchesDansDictionnaires();
        AnnuleRecherche();
    }
}

void FenPropositionsLexicalesQt::PriseItemEntered(QModelIndex index)
{
    ligneSurvolee = index;
    // The mouse and the arrows share one current row: Enter takes the row last hovered, and the
    // arrows go on from it.
    liste->setCurrentIndex(index);
}

bool FenPropositionsLexicalesQt::eventFilter(QObject *objet, QEvent *evenement)
{
    // Only key presses in the field are treated here; other events, those of the list's viewport
    // included, go their normal way.
    if (objet != champ || evenement->type() != QEvent::KeyPress)
        return false;
    auto *touche = static_cast<QKeyEvent *>(evenement);
    switch (touche->key()) {
    case Qt::Key_Escape:
        Abandonne();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The list moves or activates its current row; the field never sees
        // these keys, so its text stays as typed.
        touche->accept();
        keyPressEvent(touche);
        touche->accept();
        return true;
    default:
        return false;
    }
}

void FenPropositionsLexicalesQt::keyPressEvent(QKeyEvent *evenement)
{
    switch (evenement->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // A key the list leaves comes back here unaccepted and stops.
        if (evenement->isAccepted()) {
            // The accepted flag tells two arrivals apart. A key from eventFilter comes accepted;
            // it is marked ignored and sent to the list. If the list does not take it, Qt offers
            // it to the parent, this pop-up, still ignored, and the test above ends it. Without
            // ignore(), it would come back accepted and be sent to the list again without end.
            evenement->ignore();
            QCoreApplication::sendEvent(liste, evenement);
        }
        return;
    case Qt::Key_Escape:
        Abandonne();
        return;
    default:
        return;
    }
}

void FenPropositionsLexicalesQt::moveEvent(QMoveEvent *evenement)
{
    QFrame::moveEvent(evenement);
    if (placementEnCours)
        return;
    // The placement below can move the pop-up, which calls moveEvent again before this call has
    // returned. The flag makes that inner call leave early; without it, each correction could
    // start another.
    placementEnCours = true;
    RoutinesFenetre::DeplaceFenetreSiSorsDeLecranOuSurRect(this, QRect(pos(), size()), rectangleMot, QRect(), QRect(),
                                                           5, RoutinesFenetre::DirectionLibre);
    placementEnCours = false;
}
