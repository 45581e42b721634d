/*
 * Builds a pop-up list of replacements for one word, paints its rows and carries out the user's
 * choice. RemplisPropositions asks the lexical interface for replacements, keeps them in
 * propositions and mirrors them as model rows whose custom roles hold the row kind and its texts.
 * The delegate reads those roles for row heights and drawing, and PriseItemSelectionnee reads them
 * to choose between editing the zone and opening the dictionaries. Proposal rows come first, in
 * list order, so a row number is also an index into propositions. Fill the list before placing the
 * window, since the placement uses the window's current size.
 */
#include "Quorvel/correction-zone/FenPropositionsSynonymesQt.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QToolTip>
#include <QTreeView>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/dictionaries/RequeteBibliotheque.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/desktop/RoutinesFenetre.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"

namespace {

QString EnQString(UniChaine const &texte) { return QString::fromStdU16String(texte.Texte()); }

// The room a proposal's word, category and marks share on a row.
constexpr int kLargeurUtile = 236;

// Gives the width of the box around the drawn glyphs, in pixels, with 0 for an empty text so that
// absent parts take no room. The fit test and the painting both measure through here.
int LargeurTexte(QFont const &police, QString const &texte)
{
    return texte.isEmpty() ? 0 : QFontMetrics(police).boundingRect(texte).width();
}

} // namespace

// ---- The delegate ----

CompleteurPropositionsSynonymesDelegate::CompleteurPropositionsSynonymesDelegate(QTreeView *liste)
    : QStyledItemDelegate(liste), liste(liste)
{
}

// Small capitals change only lower-case letters, which is why callers lower the marks before
// measuring or drawing them. The font comes by value, so the caller's own font stays as it was.
QFont CompleteurPropositionsSynonymesDelegate::DonnePoliceMarques(QFont police)
{
    police.setCapitalization(QFont::SmallCaps);
    return police;
}

// The word is measured, elided and drawn with this heavier weight. Measuring it with the plain
// font would give another width, and the category drawn right after it would be misplaced.
QFont CompleteurPropositionsSynonymesDelegate::DonnePoliceMot(QFont police)
{
    police.setWeight(QFont::Weight(600));
    return police;
}

// Adds up the parts as PeinsProposition lays them out, with the category's leading comma and the
// 10 pixels kept before the marks. A word of 120, marks of 40 and a category of 70 with its comma
// need 240, more than 236, so the row gets a tooltip.
bool CompleteurPropositionsSynonymesDelegate::DepasseLargeur(QFont const &police, QString const &texte,
                                                             QString const &categorie, QString const &marques)
{
    int const w1 = LargeurTexte(DonnePoliceMot(police), texte);
    int const w2 = LargeurTexte(DonnePoliceMarques(police), marques.toLower());
    int const w3 = categorie.isEmpty() ? 0 : LargeurTexte(police, categorie) + LargeurTexte(police, QStringLiteral(", "));
    return w1 + w2 + w3 + 10 > kLargeurUtile;
}

// These fixed heights also decide the window's height, because RemplisPropositions sums them. Text
// is drawn at a baseline that depends on the font, so a larger font needs a larger value than 22
// here.
QSize CompleteurPropositionsSynonymesDelegate::sizeHint(QStyleOptionViewItem const &, QModelIndex const &index) const
{
    int const genre = index.data(FenPropositionsSynonymesQt::RoleTypeLigne).toInt();
    return {FenPropositionsSynonymesQt::kLargeur, genre == FenPropositionsSynonymesQt::kLigneSeparateur ? 7 : 22};
}

void CompleteurPropositionsSynonymesDelegate::paint(QPainter *peintre, QStyleOptionViewItem const &option,
                                                    QModelIndex const &index) const
{
    int const genre = index.data(FenPropositionsSynonymesQt::RoleTypeLigne).toInt();
    // A separator returns before the base delegate runs, so it never gets a selection background.
    // In its 7 pixel row the line falls at y = 3.
    if (genre == FenPropositionsSynonymesQt::kLigneSeparateur) {
        peintre->save();
        peintre->translate(option.rect.topLeft());
        peintre->setPen(QColor(224, 224, 224));
        int const y = option.rect.height() / 2;
        peintre->drawLine(0, y, option.rect.right(), y);
        peintre->restore();
        return;
    }
    QStyleOptionViewItem copie(option);
    initStyleOption(&copie, index);
    // Taking 4 pixels off the width and shifting the painter by 2 insets the background equally on
    // both sides: a 250 pixel row is filled from 2 to 248.
    copie.rect.setSize(QSize(option.rect.width() - 4, option.rect.height()));
    // The active state gives the current row the active selection colour whether or not the list
    // has the focus. Dropping the hover state leaves a single highlight, since PriseItemEntered
    // already makes the row under the mouse current.
    copie.state |= QStyle::State_Active;
    copie.state &= ~QStyle::State_MouseOver;
    // The base paints the background and the selection only: the texts are
    // ours.
    QStyleOptionViewItem fond(copie);
    fond.text.clear();
    peintre->save();
    peintre->translate(2, 0);
    QStyledItemDelegate::paint(peintre, fond, QModelIndex());
    peintre->restore();

    peintre->save();
    // From here the Peins methods draw in coordinates relative to the row's top left corner. The
    // matching restore is needed, or the next row would be drawn with this row's offset and pens.
    peintre->translate(option.rect.topLeft());
    if (genre == FenPropositionsSynonymesQt::kLigneMessage) {
        PeinsMessage(peintre, copie, index);
    } else {
        peintre->setBrush(copie.backgroundBrush);
        if (genre == FenPropositionsSynonymesQt::kLigneProposition)
            PeinsProposition(peintre, copie, index);
        else
            PeinsAction(peintre, copie, index);
    }
    peintre->restore();
}

void CompleteurPropositionsSynonymesDelegate::PeinsAction(QPainter *peintre, QStyleOptionViewItem const &option,
                                                          QModelIndex const &index) const
{
    peintre->setFont(option.font);
    // The y given to drawText is the baseline, not the top of the text, so one font height puts
    // the text inside the row.
    peintre->drawText(10, QFontMetrics(option.font).height(),
                      index.data(FenPropositionsSynonymesQt::RoleTexteLigne).toString());
}

void CompleteurPropositionsSynonymesDelegate::PeinsMessage(QPainter *peintre, QStyleOptionViewItem const &option,
                                                           QModelIndex const &index) const
{
    peintre->setPen(QColor(128, 128, 128));
    peintre->setFont(option.font);
    peintre->drawText(10, QFontMetrics(option.font).height(),
                      index.data(FenPropositionsSynonymesQt::RoleTexteLigne).toString());
}

// Lays out the word and category from the left and the marks against the right edge; only the word
// is shortened. With a category of 60 and marks of 40, the word may take 236 - 60 - 40 - 10 = 126.
// It then ends at 136, the category at 196, and the marks start at 203 in a 250 pixel row.
void CompleteurPropositionsSynonymesDelegate::PeinsProposition(QPainter *peintre, QStyleOptionViewItem const &option,
                                                               QModelIndex const &index) const
{
    QFont const police = option.font;
    int const base = QFontMetrics(police).height();
    QString categorie = index.data(FenPropositionsSynonymesQt::RoleCategorie).toString();
    int c = kLargeurUtile;
    if (!categorie.isEmpty()) {
        categorie = QStringLiteral(", ") + categorie;
        c -= LargeurTexte(police, categorie);
    }
    QString const marques = index.data(FenPropositionsSynonymesQt::RoleMarques).toString().toLower();
    QFont const policeMarques = DonnePoliceMarques(police);
    int const wm = LargeurTexte(policeMarques, marques);
    QFont const policeMot = DonnePoliceMot(police);
    QString const mot = QFontMetrics(policeMot).elidedText(index.data(FenPropositionsSynonymesQt::RoleTexteLigne).toString(),
                                                           Qt::ElideRight, marques.isEmpty() ? c : c - wm - 10);
    peintre->setPen(QColor(0, 112, 0));
    peintre->setFont(policeMot);
    peintre->drawText(10, base, mot);
    // Measures the word after elision, so the category follows what is really drawn and not the
    // full text.
    int const ww = LargeurTexte(policeMot, mot);
    if (!categorie.isEmpty()) {
        peintre->setPen(QColor(100, 100, 100));
        peintre->setFont(police);
        peintre->drawText(ww + 10, base, categorie);
    }
    if (!marques.isEmpty()) {
        peintre->setPen(QColor(100, 100, 100));
        peintre->setFont(policeMarques);
        // The rectangle received here is the one paint narrowed by 4, which keeps the marks inside
        // the inset background.
        peintre->drawText(option.rect.right() - wm - 2, base, marques);
    }
}

// ---- The pop-up ----

FenPropositionsSynonymesQt::FenPropositionsSynonymesQt(IFenCorrecteur *zone, QRect rectangleMot, QWidget *parent)
    : QFrame(parent), zone(zone), rectangleMot(rectangleMot)
{
    // Without a zone, a controller or its personal context, the interface stays null. The pop-up
    // still works: the fill then finds no proposal and shows the message row.
    CtrlCorrecteur *ctrl = zone != nullptr ? zone->DonneCtrlCorrecteur() : nullptr;
    if (ctrl != nullptr && ctrl->contextePerso != nullptr)
        interface.reset(InterfaceRovavo::CreeInstance(*ctrl->contextePerso));
    modele = new QStandardItemModel(0, 1, this);
    liste = new QTreeView(this);
    // A slot the preferences do not define falls back on slot 2's font.
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        liste->setFont(prefs->DonnePolice(20));
    liste->setRootIsDecorated(false);
    liste->setHeaderHidden(true);
    liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No scroll bar is needed because the list is given the exact height of its rows after each
    // fill.
    liste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    // The view emits entered only when mouse tracking is on; without it, the current row would not
    // follow the pointer.
    liste->setMouseTracking(true);
    liste->setModel(modele);
    delegue = new CompleteurPropositionsSynonymesDelegate(liste);
    liste->setItemDelegate(delegue);
    liste->setFrameShape(QFrame::NoFrame);
    // Tooltip events reach the viewport and not the view itself, so the filter has to sit there.
    liste->viewport()->installEventFilter(this);
    liste->setFixedWidth(kLargeur);

    connect(liste, &QAbstractItemView::activated, this, &FenPropositionsSynonymesQt::PriseItemSelectionnee);
    connect(liste, &QAbstractItemView::clicked, this, &FenPropositionsSynonymesQt::PriseItemSelectionnee);
    connect(liste, &QAbstractItemView::entered, this, &FenPropositionsSynonymesQt::PriseItemEntered);

    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    auto *disposition = new DDispositionVerticalePropositionSynonyme(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(disposition);
    disposition->addSpacing(3);
    disposition->addWidget(liste);
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::ClickFocus);
    // Closing schedules the deletion, so the pop-up must be created with new, and a pointer kept
    // to it dangles afterwards. Because the deletion is deferred, a second signal from the same
    // click can still arrive, which choixFait absorbs.
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("QFrame{background-color:white;}"));
}

FenPropositionsSynonymesQt::~FenPropositionsSynonymesQt()
{
    // The list is a child, deleted by the base class after this body, so it still exists here.
    liste->viewport()->removeEventFilter(this);
}

void FenPropositionsSynonymesQt::RemplisPropositions(UniChaine const &phrase, InterfaceRovavo_MotResultat *mot,
                                                     UniChaine::Plage plageMot, int debut, bool inclusif,
                                                     bool adverbes, bool motsLongs)
{
    // Positions in the proposals count from the start of the sentence. This offset turns them into
    // positions in the zone when a choice is applied.
    debutPhrase = debut;
    modele->removeRows(0, modele->rowCount());
    // The model owns its items, so removing the rows has just deleted the old action item.
    ligneAction = nullptr;
    propositions.Vide();
    auto const longueurPhrase = static_cast<uint64_t>(phrase.Longueur());
    // The contextual replacement is the engine's interface's; a stand-in
    // interface without it has no proposal.
    auto *moteur = dynamic_cast<InterfaceRovavoImpl *>(interface.get());
    // The sum is made in 64 bits so that it cannot wrap. A word may end exactly at the end of the
    // sentence: position 10 and length 5 pass for a length of 15. A word that fails the test
    // leaves the list empty, which leads to the message row.
    if (mot != nullptr && moteur != nullptr && uint64_t(plageMot.position) + plageMot.longueur <= longueurPhrase) {
        moteur->TrouveRemplacementsContextuels(phrase, mot, plageMot, propositions, kMaxPropositions, inclusif,
                                                  adverbes, motsLongs);
        // A proposal must replace a part of the sentence; another would edit
        // text the user did not select.
        propositions.EnleveElement([longueurPhrase](RemplacementContextuel::Remplacement const &r) {
            return uint64_t(r.Position().position) + r.Position().longueur > longueurPhrase;
        });
        // Trims from the end, keeping the first proposals: with 12 entries the call receives 10
        // and 2.
        if (propositions.Taille() > uint64_t(kMaxPropositions))
            propositions.EnleveIntervalle(kMaxPropositions, propositions.Taille() - kMaxPropositions);
    }

    auto const separateur = [this] {
        auto *item = new QStandardItem;
        item->setData(kLigneSeparateur, RoleTypeLigne);
        // With no flags, a separator can be neither selected nor activated.
        item->setFlags(Qt::NoItemFlags);
        modele->appendRow(item);
    };
    if (!propositions.EstVide()) {
        // Row numbers follow the order of propositions from 0. Sorting, skipping or inserting a
        // row among them would make a choice apply another proposal.
        int ligne = 0;
        for (RemplacementContextuel::Remplacement const &r : propositions) {
            auto *item = new QStandardItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setData(kLigneProposition, RoleTypeLigne);
            QString const texte = EnQString(r.Chaine());
            item->setData(texte, RoleTexteLigne);
            QString categorie;
            // The interface cannot be null inside this loop, since the list is filled only through
            // it. The identifier is kept on the row to find the word again for a Shift choice;
            // without one, that choice does nothing and the pop-up stays open.
            if (!r.Identificateur().EstVide()) {
                // The category is only shown: a word the identifier no longer
                // names leaves it empty.
                std::unique_ptr<InterfaceRovavo_MotResultat> resultat(
                    interface->MotResultatAvecFragmentEncoday(r.Identificateur(), nullptr, false, false));
                if (resultat != nullptr)
                    categorie = EnQString(resultat->ChaineCateg());
                item->setData(categorie, RoleCategorie);
                item->setData(EnQString(r.Identificateur()), RoleIdentificateur);
            }
            QString const marques = EnQString(r.MarquesAbregeesXML().DonneChaineNonFormatee());
            item->setData(marques, RoleMarques);
            if (CompleteurPropositionsSynonymesDelegate::DepasseLargeur(font(), texte, categorie, marques))
                item->setData(texte, Qt::ToolTipRole);
            modele->insertRow(ligne++, item);
        }
        separateur();
        ligneAction = new QStandardItem;
        ligneAction->setData(kLigneTousSynonymes, RoleTypeLigne);
        ligneAction->setData(QString(TraduisTexteQuorvel("Tous les synonymes...")), RoleTexteLigne);
        modele->appendRow(ligneAction);
    } else {
        auto *message = new QStandardItem;
        // Enabled but not selectable: choosing the message has no effect, and
        // PriseItemSelectionnee leaves the pop-up open.
        message->setFlags(Qt::ItemIsEnabled);
        message->setData(kLigneMessage, RoleTypeLigne);
        message->setData(adverbes ? QString(TraduisTexteQuorvel("Aucun synonyme pertinent"))
                                  : QString(TraduisTexteQuorvel("Aucun synonyme disponible")),
                         RoleTexteLigne);
        modele->appendRow(message);
        separateur();
        ligneAction = new QStandardItem;
        // The adverbes flag picks both the message and the action: all the synonyms when it is
        // set, otherwise the definitions of the text selected in the zone.
        if (adverbes) {
            ligneAction->setData(kLigneTousSynonymes, RoleTypeLigne);
            ligneAction->setData(QString(TraduisTexteQuorvel("Tous les synonymes...")), RoleTexteLigne);
        } else {
            ligneAction->setData(kLigneDefinitions, RoleTypeLigne);
            UniChaine const selection = zone != nullptr ? zone->DonneTexteSelectionne() : UniChaine();
            ligneAction->setData(EnQString(FormateTexteQuorvel("Définitions de « {1} »…", selection)),
                                 RoleTexteLigne);
        }
        modele->appendRow(ligneAction);
    }

    // Starts from the 3 pixels of spacing placed above the list. Ten proposals give 3 + 220 + 7 +
    // 22 = 252, and the message alone gives 3 + 22 + 7 + 22 = 54.
    int hauteur = 3;
    for (int i = 0; i < modele->rowCount(); ++i)
        hauteur += liste->sizeHintForRow(i);
    liste->setFixedHeight(hauteur);
    liste->clearSelection();
    liste->setCurrentIndex(QModelIndex());
    // The layout caches its size hint; invalidating it makes adjustSize use the new list height.
    if (layout() != nullptr)
        layout()->invalidate();
    adjustSize();
    // Both branches add rows, so row 0 exists. Keyboard moves start from it, on the first proposal
    // when there is one.
    liste->setCurrentIndex(modele->index(0, 0));
}

void FenPropositionsSynonymesQt::PriseItemSelectionnee(QModelIndex const &index)
{
    if (choixFait || !index.isValid())
        return;
    int const genre = index.data(RoleTypeLigne).toInt();
    CtrlCorrecteur *ctrl = zone != nullptr ? zone->DonneCtrlCorrecteur() : nullptr;
    if (genre == kLigneTousSynonymes || genre == kLigneDefinitions) {
        // Set before the call, so that a signal arriving while the dictionaries open is ignored.
        choixFait = true;
        if (ctrl != nullptr)
            ctrl->OuvreDictionnairesSurSelection(genre == kLigneTousSynonymes ? 2 : 1);
        close();
        return;
    }
    if (genre != kLigneProposition)
        return;
    // An exact comparison: Shift with another modifier falls through to the replacement below.
    if (QGuiApplication::keyboardModifiers() == Qt::ShiftModifier) {
        QString const identificateur = index.data(RoleIdentificateur).toString();
        if (identificateur.isEmpty() || interface == nullptr)
            return;
        std::unique_ptr<InterfaceRovavo_MotResultat> resultat(interface->MotResultatAvecFragmentEncoday(
            UniChaine(identificateur.toStdU16String()), nullptr, false, false));
        // The returns before choixFait is set leave the pop-up open and ready for another choice.
        if (resultat == nullptr)
            return;
        choixFait = true;
        // While the application closes there is no dictionaries window: the
        // pop-up closes all the same.
        if (Appli *appli = Appli::Instance()) {
            RequeteBibliotheque requete(resultat->ChaineMot(), resultat->DonneLangue());
            requete.MetsTypeOuvrage(1);
            appli->LanceRequeteDictionnaires(requete);
        }
        close();
        return;
    }
    int const ligne = index.row();
    if (ligne < 0 || uint64_t(ligne) >= propositions.Taille())
        return;
    choixFait = true;
    // The reference points into propositions, so that list must not change until the replacement
    // call returns. The text inserted is ChaineAvecRemplacement, while the row shows Chaine.
    RemplacementContextuel::Remplacement const &r = propositions[uint64_t(ligne)];
    // With a sentence starting at 100 and a proposal at position 8 of length 5, the interval
    // replaced runs from 108 to 113.
    int const debut = debutPhrase + int(r.Position().position);
    if (zone != nullptr)
        zone->RemplaceIntervalle(debut, debut + int(r.Position().longueur), r.ChaineAvecRemplacement(), true);
    close();
}

void FenPropositionsSynonymesQt::PriseItemEntered(QModelIndex index)
{
    ligneSurvolee = index;
    liste->setCurrentIndex(index);
}

// Removes a tooltip left from another row when the pointer rests on one whose text fits. It
// returns false in every case, so the view still handles the event and shows the tooltip of a row
// that has one.
bool FenPropositionsSynonymesQt::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == liste->viewport() && evenement->type() == QEvent::ToolTip) {
        auto const *aide = static_cast<QHelpEvent *>(evenement);
        QModelIndex const index = liste->indexAt(aide->pos());
        if (index.isValid() && index.data(Qt::ToolTipRole).toString().isEmpty())
            QToolTip::hideText();
    }
    return false;
}

void FenPropositionsSynonymesQt::keyPressEvent(QKeyEvent *evenement)
{
    switch (evenement->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The list moves its current row and activates it; a key it leaves
        // comes back here unaccepted and stops.
        if (evenement->isAccepted()) {
            // The accepted flag guards against endless recursion. A key the list does not take
            // travels up to this window still ignored, fails the test above and is not sent to the
            // list again.
            evenement->ignore();
            QCoreApplication::sendEvent(liste, evenement);
        }
        return;
    case Qt::Key_Escape:
        // Like every pop-up, Escape dismisses it.
        close();
        return;
    default:
        return;
    }
}

// Whoever moves the pop-up needs no knowledge of the word's rectangle, since each move is
// corrected here. A change of height alone does not come through this method, so refilling a
// placed pop-up does not check its position again.
void FenPropositionsSynonymesQt::moveEvent(QMoveEvent *evenement)
{
    QFrame::moveEvent(evenement);
    if (placementEnCours)
        return;
    placementEnCours = true;
    RoutinesFenetre::DeplaceFenetreSiSorsDeLecranOuSurRect(this, QRect(pos(), size()), rectangleMot, QRect(), QRect(), 5,
                                                           RoutinesFenetre::DirectionLibre);
    placementEnCours = false;
}
