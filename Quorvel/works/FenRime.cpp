/*
 * Shows the rhymes of a word as a tree of groups beside a definitions pane, with filter, sort and
 * option controls acting on one controller, ctrlRimes. AssocieCtrl and RetablisEtat take a word or
 * a saved state in and call RemplisArbre, which turns the controller's structure into rows;
 * PriseFiltre then flags the rows that pass, refreshes the proxy and selects a word, whose
 * definition the pane shows. Rows hold bare pointers into the structure, so generationListe is
 * compared with the controller's generation before they are read. The occupe flag mutes the option
 * slots while the code itself fills the widgets.
 */
#include "Quorvel/works/FenRime.h"

#include <algorithm>
#include <cmath>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QWheelEvent>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/CtrlDefinitionsLocutions.h"
#include "Quorvel/dictionaries/EtatRimes.h"
#include "Quorvel/dictionary-works/ReglesModelesResultats.h"
#include "Quorvel/online-account/TextesInfobulles.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/shell-windows/GestionnaireLecturePrononciation.h"
#include "Quorvel/shell-windows/LecteurAudio.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "Quorvel/works/DAfficheurDefsOuLocs.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/works/FenBibliotheque.h"
#include "Quorvel/works/Imprimante.h"
#include "Quorvel/works/FichiersLiensOuvrage.h"
#include "Quorvel/works/OuvertureLiensOuvrage.h"
#include "Quorvel/works/ListeMotsResultatsItemDelegate.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/platform/FureteurExterne.h"
#include "libguikit/composites/BarreDeFiltre.h"
#include "libguikit/composites/ListeChoixFlottante.h"
#include "libguikit/composites/DHeaderView.h"
#include "libguikit/core/AccessibiliteQt.h"
#include "libguikit/core/DChampRecherche.h"
#include "libguikit/core/DLabelElision.h"
#include "libguikit/core/DMiniSplitter.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/core/TexteRiche.h"
#include "libguikit/views/DTreeView.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/types/IdMot.h"

using namespace roles_rimes;

namespace {

// Minimum frequency for each of the six slider positions; position 3 stands for 30.
// PositionDeSeuil needs the values in rising order, and the slider's range of 0 to 5 set in the
// constructor must follow the length of this table.
constexpr uint32_t kSeuils[] = {0, 6, 21, 30, 46, 70};

// The gender list's choices, in the order a poet looks for them.
constexpr std::pair<int, char const *> kGenres[] = {{0, "Tous"},
                                                    {3, "Finale de même genre"},
                                                    {4, "Finale de genre différent"},
                                                    {1, "Finale masculine"},
                                                    {2, "Finale féminine"}};

// The accessibility shortcuts of the General settings' advanced group.
constexpr IdReglage kIdRaccourcisAccessibilite = ReglagesQuorvel::Id(ReglagesQuorvel::kTableGeneral, 27);

// True when an accessibility client is active or when the user's setting asks for it. Without
// settings, or without that setting, the answer is false. The constructor reads it once, so
// tooltips already made do not follow a later change.
bool InfobullesSimples()
{
    if (AccessibiliteOuvrages::EstActive())
        return true;
    ReglagesQuorvel const *const reglages = ReglagesQuorvel::Instance();
    Reglage const *const reglage = reglages ? reglages->DonneReglageQuorvel(kIdRaccourcisAccessibilite) : nullptr;
    return reglage != nullptr && reglage->ValeurBooleen();
}

// Goes through the application's translation, so the identifier is the French text as written in
// the code and the result is in the interface language, not in the language of the dictionary.
QString Texte(char const *identifiant)
{
    return QString(UniChaine(TraduisPourApplication(identifiant)));
}

// The word made comparable for sorting and filtering: ligatures spelt out,
// apostrophes straight.
QString TexteTri(UniChaine texte)
{
    // The text is taken by value because both calls change it in place; the caller's string, shown
    // in the list, keeps its ligatures and typographic apostrophes.
    texte.Deligature();
    texte.NormaliseApostrophe(u'\'');
    return QString(texte);
}

// The word's text; none for a word without inflection, which the engine
// reports by an exception.
UniChaine ChaineMotSure(MotRime const &mot)
{
    // The empty text returned on failure is stored in the row's LigneMot; the filter and the cell
    // read it there and do not ask the engine again, so the exception is met once per build of the
    // row.
    try {
        return mot.DonneChaineMot();
    } catch (std::exception const &) {
        return UniChaine();
    }
}

// Sets the flags and the roles a row needs before any filtering. A heading starts as retained, a
// word does not: until FiltreGroupe has run, no word counts as having passed. The transcription
// and frequency cells carry neither flag, since the filtering writes them on the first cell of a
// row.
QStandardItem *NouvelItemVierge(int type)
{
    auto *const item = new QStandardItem();
    // The proxy reads these two of the first column's rows at each
    // filtering: first in the item's roles, they are found at once.
    if (type != kTypeTranscription && type != kTypeFrequence) {
        item->setData(type == kTypeGroupe, kRetenu);
        item->setData(true, kMontre);
    }
    item->setData(type, kType);
    Qt::ItemFlags drapeaux = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Just the three cells of a word row can be dragged; headings and service rows can be selected
    // but give no text to drop elsewhere.
    if (type == kTypeMot || type == kTypeTranscription || type == kTypeFrequence)
        drapeaux |= Qt::ItemIsDragEnabled;
    item->setFlags(drapeaux);
    return item;
}

// The rows of a list are many: each is a copy of a model of its kind, whose
// roles come at once rather than one by one.
QStandardItem *NouvelItem(int type)
{
    // Made at the first call and kept for the life of the program. They belong to no model, and
    // clone copies their roles and flags, so a changed default in NouvelItemVierge reaches every
    // later row.
    static std::unique_ptr<QStandardItem> const modeles[] = {
        std::unique_ptr<QStandardItem>(NouvelItemVierge(kTypeMot)),
        std::unique_ptr<QStandardItem>(NouvelItemVierge(kTypeTranscription)),
        std::unique_ptr<QStandardItem>(NouvelItemVierge(kTypeFrequence))};
    // The position in the table follows the order above: 0 for a word, 1 for its transcription, 2
    // for its frequency. Any other type is rare enough to be built directly; a new type added to
    // the table needs its case here too.
    if (type == kTypeMot || type == kTypeTranscription || type == kTypeFrequence)
        return modeles[type == kTypeMot ? 0 : type == kTypeTranscription ? 1 : 2]->clone();
    return NouvelItemVierge(type);
}

} // namespace

// ---- Model ----

QStringList DStandardItemModelRime::mimeTypes() const
{
    return resultats_ouvrages::TypesMime();
}

QVariant DStandardItemModelRime::data(QModelIndex const &index, int role) const
{
    // The plain text and the sort text are those of the display, made when
    // asked rather than kept in every row.
    if (role == kTexteSimple)
        return data(index, Qt::DisplayRole);
    // The cell stores its number under kFrequence alone, and this branch turns it into text: 42
    // gives "42", and the -1 written for a word without frequency gives an empty text. The base
    // class is called directly for the type and number, which avoids coming back into this method.
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && index.column() == 2 &&
        QStandardItemModel::data(index, kType).toInt() == kTypeFrequence) {
        // The number of the bar; none for a word without frequency.
        int const frequence = QStandardItemModel::data(index, kFrequence).toInt();
        return frequence < 0 ? QString() : QString::number(frequence);
    }
    // Computed from the displayed word at each request, so a change of the cell's text needs no
    // second update. Rows that are not words fall through to whatever the base model stores for
    // this role.
    if (role == kTri && QStandardItemModel::data(index, kType).toInt() == kTypeMot)
        return TexteTri(UniChaine(QStandardItemModel::data(index, Qt::DisplayRole).toString()));
    // The word pointer in kMot is read just after the window has confirmed that the group data are
    // still valid; with no window, or after the structure has been replaced, the reader gets the
    // plain stored value instead.
    if (role == Qt::AccessibleTextRole && index.column() == 0 && fenetre && fenetre->GroupeEncoreValide() &&
        QStandardItemModel::data(index, kType).toInt() == kTypeMot) {
        // The word and its full category, for screen readers.
        if (auto const *const mot = resultats_ouvrages::DonnePointeurMot<MotRime>(QStandardItemModel::data(index, kMot)))
            return QStandardItemModel::data(index, Qt::DisplayRole).toString() + QStringLiteral(", ") +
                   QString(mot->DonneChaineCategLongue());
    }
    return QStandardItemModel::data(index, role);
}

QMimeData *DStandardItemModelRime::mimeData(QModelIndexList const &indexes) const
{
    // The word, whatever cell of its row is dragged.
    QModelIndexList mots;
    // With whole rows selected the view may pass one index per cell, so the same first column can
    // enter the list up to three times; PremierTexteNonVide then takes a single text from it.
    // Invalid indexes are dropped first.
    for (QModelIndex const &i : indexes)
        if (i.isValid())
            mots << i.siblingAtColumn(0);
    return resultats_ouvrages::CreeDonneesGlisser(resultats_ouvrages::PremierTexteNonVide(mots));
}

Qt::DropActions DStandardItemModelRime::supportedDragActions() const
{
    return resultats_ouvrages::ActionsGlisser();
}

// ---- Painting ----

namespace {

QColor const kCouleurBarre(0xB9, 0xC5, 0xDF);
QColor const kCouleurEntete(0x76, 0x8A, 0x3C);
QColor const kCouleurGris(0x80, 0x80, 0x80);
// The darker of the two greys marks a transcription that has an audio file, the lighter one a
// transcription without; PrepareEtiquette chooses between them from kAudio.
QColor const kCouleurTranscriptionAudio(0x77, 0x77, 0x77);
QColor const kCouleurTranscription(0xAA, 0xAA, 0xAA);

} // namespace

// The label and the button are widgets used as stamps: they have no parent, are never shown as
// windows, and are rendered into the view's painter for each cell. The unique pointers own them,
// while the view and the window are borrowed and must outlive the delegate's use of them.
ListeRimeDeleguay::ListeRimeDeleguay(DTreeView *vue, FenRime *fenetre)
    : QStyledItemDelegate(vue), etiquette(std::make_unique<DLabelElision>()),
      boutonReglages(std::make_unique<QPushButton>(Texte("Accéder aux réglages…"))), vue(vue), fenetre(fenetre)
{
    etiquette->setObjectName(QStringLiteral("LabelListeRime"));
    etiquette->setAttribute(Qt::WA_DontShowOnScreen);
    boutonReglages->setObjectName(QStringLiteral("BoutonCensure"));
    boutonReglages->setAttribute(Qt::WA_DontShowOnScreen);
}

ListeRimeDeleguay::~ListeRimeDeleguay() = default;

// Computes the bar from the cell alone, so it can be checked without painting. For a cell 208 wide
// and 20 high at the origin, frequency 50 gives a bar at x 4 and y 7, 100 wide and 5 high.
QRect ListeRimeDeleguay::RectangleBarre(QRect const &cellule, int frequence)
{
    if (frequence < 0)
        return QRect();
    QRect barre = cellule.adjusted(4, 0, -4, 0);
    int const largeur = std::max(0, barre.width());
    // Frequencies above 100 are drawn as 100, and the width is cut to a whole pixel. Frequency 0
    // gives a width of 0, which makes the rectangle invalid, so paint draws nothing for it, as for
    // a negative one.
    barre.setWidth(static_cast<int>(largeur * (std::min(frequence, 100) / 100.0)));
    // The top is moved before the height is set: setTop keeps the bottom edge and changes the
    // height, so the reverse order would leave a bar of the wrong height.
    barre.setTop(cellule.top() + (cellule.height() - 5) / 2);
    barre.setHeight(5);
    return barre;
}

// Builds the HTML the label draws and the tooltip shows. The text and the marks must arrive
// escaped already, as RemplisDonneesLigne makes them; nothing is escaped here.
QString ListeRimeDeleguay::TexteRiche(QString texte, QStringList const &marques, int taille)
{
    QString const debutPetit = QStringLiteral("<span style=\"font-size:%1px;\">").arg(taille);
    // Marks follow the word after a dash, in the small size and separated by commas. Without marks
    // the dash is left out as well.
    if (!marques.isEmpty()) {
        texte += QStringLiteral(" \u2013 ") + debutPetit;
        texte += marques.join(QStringLiteral(", "));
        texte += QStringLiteral("</span>");
    }
    // The engine's tags for secondary syllables are not HTML: they are exchanged for a small-size
    // span here, at drawing time, because the size depends on the view's font.
    texte.replace(QStringLiteral("<syllabe_sec>"), debutPetit);
    texte.replace(QStringLiteral("</syllabe_sec>"), QStringLiteral("</span>"));
    return texte;
}

// Sets the shared label up for one cell and tells whether its text had to be cut. Both paint and
// helpEvent call it, so every property is set again at each call: whatever is left out would keep
// the value of the cell prepared before.
bool ListeRimeDeleguay::PrepareEtiquette(QStyleOptionViewItem const &option, QModelIndex const &index,
                                          bool courante) const
{
    int const type = index.data(kType).toInt();
    etiquette->PrendsPolice(vue->font());
    etiquette->PrendsAlignement(Qt::AlignLeft | Qt::AlignVCenter);
    etiquette->PrendsModeElision(DLabelElision::ElisionFin);
    QColor couleur = option.palette.color(QPalette::Text);
    switch (type) {
    case kTypeGroupe: couleur = kCouleurEntete; break;
    case kTypePlus: couleur = kCouleurGris; break;
    case kTypeTranscription:
        couleur = index.data(kAudio).toBool() ? kCouleurTranscriptionAudio : kCouleurTranscription;
        // Transcriptions sit against the right edge and are cut at their start, so the end of the
        // word, the part that rhymes, stays readable in a narrow column.
        etiquette->PrendsAlignement(Qt::AlignRight | Qt::AlignVCenter);
        etiquette->PrendsModeElision(DLabelElision::ElisionDebut);
        break;
    case kTypePlusDeResultats:
    case kTypeAutresOptions:
        couleur = kCouleurGris;
        etiquette->PrendsAlignement(Qt::AlignHCenter | Qt::AlignVCenter);
        break;
    default: break;
    }
    // Rows without rich text, such as a transcription with nothing to mark, fall back on their
    // plain text, escaped because the label reads its content as HTML.
    QString texte = index.data(kTexte).toString();
    if (texte.isEmpty())
        texte = index.data(Qt::DisplayRole).toString().toHtmlEscaped();
    int const taille = TaillePetite(QFontMetrics(vue->font()).height());
    texte = TexteRiche(texte, index.data(kMarques).toStringList(), taille);
    // Going through plain text drops the greys and small sizes set inside the HTML, which would
    // otherwise win over the white; the result is escaped again before it is wrapped.
    if (courante) {
        // The current cell shows its text plain, in white on the highlight.
        texte = QStringLiteral("<font color='#FFFFFF'>%1</font>")
                    .arg(QTextDocumentFragment::fromHtml(texte).toPlainText().toHtmlEscaped());
        couleur = QColor(Qt::white);
    }
    etiquette->setProperty("selection", vue->selectionModel() && vue->selectionModel()->isSelected(index));
    etiquette->setProperty("enFocus", vue->property("enFocus"));
    etiquette->PrendsCouleurBase(couleur);
    // The offset is taken off the width because paint shifts the label by the same amount. A
    // column narrower than the offset would give a negative size, replaced here by one pixel each
    // way.
    QSize taillEtiquette(option.rect.width() - kDecalageX, option.rect.height());
    if (taillEtiquette.width() <= 0 || taillEtiquette.height() <= 0)
        taillEtiquette = QSize(1, 1);
    etiquette->setFixedSize(taillEtiquette);
    etiquette->PrendsTexte(texte, true);
    // The elision is worked out after the size and the text are set, since it depends on both; the
    // value returned is that of this last computation.
    etiquette->AjusteElision(taillEtiquette);
    return etiquette->EstEliday();
}

// Paints in layers: the style's row background, a rounded highlight under the current cell, then
// the label. Settings rows and frequency cells are finished in their own branches, each of which
// restores the painter before returning; a new branch must do so too.
void ListeRimeDeleguay::paint(QPainter *peintre, QStyleOptionViewItem const &option, QModelIndex const &index) const
{
    int const type = index.data(kType).toInt();
    // Asks for the whole row rather than the cell, so that all three cells take the selected look
    // together, whichever one holds the current index.
    bool const rangeeSelectionnee =
        vue->selectionModel() && vue->selectionModel()->rowIntersectsSelection(index.row(), index.parent());
    QStyleOptionViewItem copie(option);
    initStyleOption(&copie, index);
    // Emptied so that the style draws the background alone; the label draws the text, and the
    // frequency column shows its bar without a number.
    copie.text.clear();
    if (rangeeSelectionnee)
        copie.features |= QStyleOptionViewItem::Alternate;
    if (rangeeSelectionnee)
        copie.state |= QStyle::State_Selected;
    else
        copie.state &= ~QStyle::State_Selected;
    QStyle *const style = vue->style();
    QRect const r = option.rect;
    peintre->save();
    if (type == kTypeReglages) {
        boutonReglages->setFont(vue->font());
        // A rectangle without width or height is raised to one pixel, as the button is given this
        // size before it is rendered.
        boutonReglages->setFixedSize(r.size().expandedTo(QSize(1, 1)));
        boutonReglages->render(peintre, r.topLeft() + QPoint(kDecalageX, kDecalageY), QRegion(),
                               QWidget::DrawChildren);
        peintre->restore();
        return;
    }
    if (type == kTypeFrequence) {
        style->drawControl(QStyle::CE_ItemViewItem, &copie, peintre, vue);
        QRect const barre = RectangleBarre(r, index.data(kFrequence).toInt());
        if (barre.isValid()) {
            peintre->setPen(Qt::NoPen);
            peintre->setRenderHint(QPainter::Antialiasing, true);
            peintre->setBrush(kCouleurBarre);
            peintre->drawRoundedRect(barre, 3, 3);
        }
        peintre->restore();
        return;
    }
    // Headings, "more" rows and the note on filter options get no background from the style, so
    // they do not look selected even when the selection lies on them.
    if (type != kTypeGroupe && type != kTypePlus && type != kTypeAutresOptions)
        style->drawControl(QStyle::CE_ItemViewItem, &copie, peintre, vue);
    // The selection covers a row, but one cell in it is marked as current: the one in the window's
    // chosen column, 0 for the word or 1 for the transcription. FenRime changes that column
    // without touching the selection model.
    bool const courante = rangeeSelectionnee && fenetre && index.column() == fenetre->DonneColonneSelection() &&
                          (type == kTypeMot || type == kTypeTranscription);
    if (courante) {
        peintre->save();
        peintre->setPen(Qt::NoPen);
        peintre->setRenderHint(QPainter::Antialiasing, true);
        // Taken from the active group of the palette, so the white text drawn by PrepareEtiquette
        // keeps its contrast when the view or the window loses the focus.
        peintre->setBrush(option.palette.color(QPalette::Active, QPalette::Highlight));
        peintre->drawRoundedRect(r.adjusted(0, 2, 0, -2), 3, 3);
        peintre->restore();
    }
    PrepareEtiquette(option, index, courante);
    etiquette->render(peintre, r.topLeft() + QPoint(kDecalageX, kDecalageY));
    peintre->restore();
}

// Prepares the label again for the cell under the pointer, just to learn whether its text is cut.
// A cell whose text fits, a frequency bar or a settings row closes the bubble that is up. True is
// returned in both cases, so the base class adds no tooltip of its own.
bool ListeRimeDeleguay::helpEvent(QHelpEvent *evenement, QAbstractItemView *vueAide,
                                  QStyleOptionViewItem const &option, QModelIndex const &index)
{
    if (!evenement || evenement->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(evenement, vueAide, option, index);
    int const type = index.data(kType).toInt();
    if (type == kTypeFrequence || type == kTypeReglages || !PrepareEtiquette(option, index, false)) {
        QToolTip::hideText();
        return true;
    }
    QString const texte =
        TexteRiche(index.data(kTexte).toString(), index.data(kMarques).toStringList(),
                   TaillePetite(QFontMetrics(vue->font()).height()));
    QToolTip::showText(evenement->globalPos(), texte, vueAide->viewport(), option.rect);
    return true;
}

// Finds where the group's title stands in its heading, to make that part a link. It is empty for
// rows that are not top-level headings, for groups without a title, and when the structure has
// changed since the rows were made, as the group is then not read.
QRect ListeRimeDeleguay::ZoneLien(QStyleOptionViewItem const &option, QModelIndex const &index) const
{
    if (index.data(kType).toInt() != kTypeGroupe || index.parent().isValid())
        return QRect();
    auto const *const groupe = resultats_ouvrages::DonnePointeurMot<GroupeRimes>(index.data(kGroupe));
    if (!groupe || (fenetre && !fenetre->GroupeEncoreValide()))
        return QRect();
    QString const titre = QString(groupe->DonneTitreGroupe());
    if (titre.isEmpty())
        return QRect();
    // The title ends the heading text, so what precedes it gives the offset. With a heading such
    // as "age (12) titre", the width of "age (12) " is added to the left edge and the zone is as
    // wide as "titre".
    QString entete = QTextDocumentFragment::fromHtml(index.data(kTexte).toString()).toPlainText();
    if (entete.endsWith(titre))
        entete.chop(titre.size());
    QFontMetrics const mesures(vue->font());
    int const x = option.rect.left() + kDecalageX + mesures.horizontalAdvance(entete);
    return QRect(x, option.rect.top(), mesures.horizontalAdvance(titre), option.rect.height());
}

// Handles the link in a group heading: moves set the cursor, and a release inside the zone opens
// the group and emits the signal the window ties to its guide article. Rows inside a group go to
// the base class.
bool ListeRimeDeleguay::editorEvent(QEvent *evenement, QAbstractItemModel *modele,
                                    QStyleOptionViewItem const &option, QModelIndex const &index)
{
    if (!evenement || index.parent().isValid() ||
        (evenement->type() != QEvent::MouseButtonRelease && evenement->type() != QEvent::MouseMove))
        return QStyledItemDelegate::editorEvent(evenement, modele, option, index);
    QRect const zone = ZoneLien(option, index);
    if (zone.isEmpty())
        return false;
    auto *const souris = static_cast<QMouseEvent *>(evenement);
    bool const dedans = zone.contains(souris->position().toPoint());
    // False is returned so that the view goes on with its own handling of the move. The cursor is
    // set both ways, because leaving the title inside the same heading must bring the arrow back.
    if (evenement->type() == QEvent::MouseMove) {
        vue->viewport()->setCursor(dedans ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return false;
    }
    if (!dedans)
        return false;
    vue->expand(index);
    emit SignalTypeQuasiRimeClique();
    return true;
}

// ---- Construction ----

FenRime::FenRime(FenBibliotheque *fenetre) : bibliotheque(fenetre)
{
    filtre.options.drapeauFin = true;
    auto *const layout = new QVBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layout);
    separateur = new DMiniSplitter(Qt::Horizontal);
    separateur->setChildrenCollapsible(false);
    layout->addWidget(separateur);

    auto *const cote = new QWidget(separateur);
    auto *const layoutListe = new QVBoxLayout(cote);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layoutListe);
    modeleRimes = new DStandardItemModelRime(this);
    modeleRimes->MetsFenetre(this);
    modeleRimes->setColumnCount(3);
    proxyRimes = new DFiltreProxyRime(this);
    proxyRimes->setDynamicSortFilter(true);
    proxyRimes->setSourceModel(modeleRimes);
    vueRimes = new DTreeView(this);
    vueRimes->setObjectName(QStringLiteral("TreeViewRime"));
    vueRimes->AfficheMessageSiVide(Texte("Modifier les options de filtre pourrait générer plus de résultats"));
    auto *const entete = new DHeaderView(Qt::Horizontal, false, vueRimes);
    entete->setFont(PrefsQt::Instance()->DonnePolice(2));
    entete->setMinimumSectionSize(80);
    // The header is handed over before the model is set, so the view works with this header from
    // its first layout on; the sort and resize connections further down are made on the same
    // object.
    vueRimes->setHeader(entete);
    entete->setSectionsClickable(true);
    entete->setSortIndicatorShown(true);
    vueRimes->setIndentation(20);
    barreDeFiltre = new BarreDeFiltre(false, false, this);
    // One start gives one timeout and so one PriseFiltre, which keeps the selected rhyme where it
    // can.
    minuterieFiltre.setSingleShot(true);
    vueRimes->setFont(PrefsQt::Instance()->DonnePolice(17));
    vueRimes->setDragEnabled(true);
    vueRimes->setDragDropMode(QAbstractItemView::DragOnly);
    vueRimes->setModel(proxyRimes);
    vueRimes->setSelectionMode(QAbstractItemView::SingleSelection);
    vueRimes->setSelectionBehavior(QAbstractItemView::SelectRows);
    vueRimes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A double click asks for the word or plays it, through PriseRimeDoubleCliquee; it must not
    // fold a group at the same time.
    vueRimes->setExpandsOnDoubleClick(false);
    vueRimes->setAllColumnsShowFocus(false);
    vueRimes->setAnimated(false);
    vueRimes->setAutoScroll(false);
    vueRimes->setFrameShape(QFrame::NoFrame);
    // The view measures one row and uses that height for the others, which keeps long lists fast
    // but means that no type of row may need a taller one.
    vueRimes->setUniformRowHeights(true);
    // Without tracking, moves arrive with a button held down only, and neither the delegate nor
    // eventFilter could show the hand over a link.
    vueRimes->setMouseTracking(true);
    deleguay = new ListeRimeDeleguay(vueRimes, this);
    vueRimes->setItemDelegate(deleguay);
    connect(deleguay, &ListeRimeDeleguay::SignalTypeQuasiRimeClique, this, &FenRime::OuvreArticleGuideRimes);
    layoutListe->addWidget(vueRimes, 1);
    layoutListe->addWidget(barreDeFiltre);
    separateur->addWidget(cote);

    panneauSecondaire = new QWidget(separateur);
    panneauSecondaire->setMinimumWidth(200);
    auto *const layoutPanneau = new QVBoxLayout(panneauSecondaire);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layoutPanneau);
    ContextePerso const *const contexte = DonneContextePerso();
    afficheurDefs = new DAfficheurDefsOuLocs(contexte, 0, panneauSecondaire,
                                             bibliotheque ? bibliotheque->DonneWidgetRecherche() : nullptr);
    if (DAfficheurHtmlAbstraitPourQuorvel *const a = afficheurDefs->DonneAfficheur()) {
        a->PreteMoiEnWidget()->PrendsPoliceParDefaut(PrefsQt::Instance()->DonnePolice(9), false);
        // Where the focus was last, and the pane's spoken name.
        a->InstalleEventFilterSurWebView(this);
    }
    layoutPanneau->addWidget(afficheurDefs, 1);
    auto *const ligne = new QFrame(panneauSecondaire);
    ligne->setMinimumHeight(1);
    ligne->setFrameShape(QFrame::HLine);
    layoutPanneau->addWidget(ligne);
    auto *const cadreOptions = new QFrame(panneauSecondaire);
    layoutPanneau->addWidget(cadreOptions);
    separateur->addWidget(panneauSecondaire);

    grilleOptions = new QGridLayout(cadreOptions);
    grilleOptions->setContentsMargins(20, 5, 20, 10);
    grilleOptions->setSpacing(5);
    grilleOptions->setColumnStretch(0, 2);
    grilleOptions->setColumnStretch(1, 3);
    // A screen reader, or a user who asked for the accessibility shortcuts,
    // reads the options' tooltips: those are given as plain text, the labels
    // keeping the rich one.
    bool const bullesSimples = InfobullesSimples();
    // Adds one option line and gives back its label. The control takes the label's text as its
    // accessible name. A tooltip number of 0 means none: the transcription list gets its own
    // later, as its text depends on the language.
    auto const ajoute = [this, bullesSimples](char const *libelle, QWidget *w, int bulle, bool simplePermis) {
        // A new grid counts one row already, so the options land on rows 2, 4, 6 and so on. Row 0
        // stays free for the "Plus d’options" button placed there below.
        int const rangee = grilleOptions->rowCount() + 1;
        auto *const etiquette = new QLabel(Texte(libelle));
        grilleOptions->addWidget(etiquette, rangee, 0, Qt::AlignRight);
        grilleOptions->addWidget(w, rangee, 1);
        w->setAccessibleName(etiquette->text());
        if (bulle > 0) {
            UniChaine const riche = RoutinesGeneralesQt::DonneTexteRichePourInfobulle(DonneTexteInfobulle(bulle), true);
            etiquette->setToolTip(QString(riche));
            UniChaine simple = riche;
            // The label keeps the rich tooltip in any case. The control gets the plain one when
            // simple bubbles are wanted and this option allows it; "Variantes" and "Rimes
            // imparfaites" keep the rich text.
            w->setToolTip(QString(bullesSimples && simplePermis ? simple.NettoieHTML() : riche));
        }
        return etiquette;
    };
    comboVariantes = new QComboBox;
    caseRimesImparfaites = new QCheckBox;
    caseQuasiRimes = new QCheckBox;
    comboCategories = new QComboBox;
    comboSyllabes = new QComboBox;
    curseurFrequence = new QSlider(Qt::Horizontal);
    curseurFrequence->setRange(0, 5);
    curseurFrequence->setTickInterval(1);
    curseurFrequence->setSingleStep(1);
    curseurFrequence->setPageStep(1);
    curseurFrequence->setTickPosition(QSlider::TicksAbove);
    comboGenre = new QComboBox;
    caseMultimot = new QCheckBox;
    caseFamille = new QCheckBox;
    caseMarques = new QCheckBox;
    comboTranscription = new QComboBox;
    comboVoix = new QComboBox;
    ajoute("Variantes :", comboVariantes, 64, false);
    ajoute("Rimes imparfaites :", caseRimesImparfaites, 59, false);
    ajoute("Quasi-rimes :", caseQuasiRimes, 55, true);
    ajoute("Catégories :", comboCategories, 60, true);
    ajoute("Syllabes :", comboSyllabes, 62, true);
    ajoute("Fréquence :", curseurFrequence, 61, true);
    ajoute("Genre :", comboGenre, 58, true);
    ajoute("Multimot :", caseMultimot, 63, true);
    ajoute("Famille :", caseFamille, 56, true);
    ajoute("Marqués :", caseMarques, 57, true);
    // The one label kept by the window, because RemplisComboTranscription changes its tooltip
    // along with that of the list.
    etiquetteTranscription = ajoute("Transcription :", comboTranscription, 0, false);
    ajoute("Voix :", comboVoix, 65, true);
    boutonPlusDOptions = new QPushButton(Texte("Plus d’options"));
    boutonPlusDOptions->setObjectName(QStringLiteral("BoutonDesactiverFiltre"));
    grilleOptions->addWidget(boutonPlusDOptions, 0, 0, 1, 2);
    // These options start hidden together with their labels, found in column 0 of the same grid
    // row. PriseBoutonPlusDOption finds the labels the same way, so a label must stay on the row
    // of its control.
    for (QWidget *w : {static_cast<QWidget *>(comboGenre), static_cast<QWidget *>(caseMultimot),
                       static_cast<QWidget *>(caseFamille), static_cast<QWidget *>(caseMarques),
                       static_cast<QWidget *>(comboTranscription), static_cast<QWidget *>(comboVoix)}) {
        int rangee = 0, colonne = 0, h = 0, l = 0;
        grilleOptions->getItemPosition(grilleOptions->indexOf(w), &rangee, &colonne, &h, &l);
        if (QLayoutItem *const e = grilleOptions->itemAtPosition(rangee, 0); e && e->widget())
            e->widget()->hide();
        w->hide();
    }
    // Each entry carries its gender number as data, since the display order differs from it:
    // number 1 stands fourth in the list. The slot is connected further down, so filling the list
    // here starts no filtering.
    for (auto const &[genre, texte] : kGenres)
        comboGenre->addItem(Texte(texte), genre);

    if (DChampRecherche *const champ = barreDeFiltre->PreteComboDeRecherche()) {
        // The mode numbers are those kept in filtre.modeRecherche and tested everywhere: 0 filters
        // the list by the typed text, 1 looks words up to build a lexical field.
        champ->AjouteModeRecherche(0, UniChaine(Texte("Filtrer")), UniChaine(Texte("Filtrer")));
        champ->AjouteModeRecherche(1, UniChaine(Texte("Champ lexical")), UniChaine(Texte("Champ lexical")));
        connect(champ, &DChampRecherche::SignalModeRechercheChangay, this, &FenRime::PriseChangeModeRecherche);
        if (champ->lineEdit()) {
            connect(champ->lineEdit(), &QLineEdit::textChanged, this, &FenRime::PriseChangeFiltre);
            // The floating list is built on a bare pointer to this member and is a child of the
            // input field. It has to go before the member does, which the destructor sees to.
            utilisateurListeChoix = std::make_unique<InterfaceUtilisantListeChoixFlottante>();
            listeChoix = new ListeChoixFlottante(utilisateurListeChoix.get(), true, champ->lineEdit(), champ->lineEdit());
            listeChoix->MetsDelegue(new ListeMotsResultatsItemDelegate(listeChoix->PreteListeChoix(), listeChoix));
            connect(listeChoix, &ListeChoixFlottante::SignalSelectionListeChoix, this, &FenRime::PriseSelectionneItem);
        }
    }
    connect(&minuterieFiltre, &QTimer::timeout, this, [this] { PriseFiltre(true); });
    connect(barreDeFiltre, &BarreDeFiltre::PastilleASupprimer, this, &FenRime::PriseSupprimerMotLexicals);
    connect(entete, &QHeaderView::sortIndicatorChanged, this,
            [this](int section, Qt::SortOrder ordre) { PriseTri(section, ordre, true); });
    // A section dragged under 80 pixels is pushed back to 80. The call sends the signal once more,
    // with 80, which fails the test, so there is no loop.
    connect(entete, &QHeaderView::sectionResized, this, [entete](int section, int, int nouvelle) {
        if (nouvelle < 80)
            entete->resizeSection(section, 80);
    });
    // This connection is tied to the selection model that setModel created above; a later call of
    // setModel would create another, and this slot would no longer hear of selections.
    connect(vueRimes->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FenRime::PriseRimeSelectionnee);
    connect(vueRimes, &QAbstractItemView::doubleClicked, this, &FenRime::PriseRimeDoubleCliquee);
    connect(vueRimes, &QAbstractItemView::pressed, this, &FenRime::PriseItemClicked);
    connect(vueRimes, &QTreeView::expanded, this, &FenRime::PriseItemExpanded);
    connect(vueRimes, &QTreeView::collapsed, this, &FenRime::PriseItemCollapsed);
    connect(caseQuasiRimes, &QCheckBox::stateChanged, this, &FenRime::PriseQuasiRime);
    connect(caseRimesImparfaites, &QCheckBox::stateChanged, this, &FenRime::PriseRimeImparfaite);
    connect(comboCategories, &QComboBox::currentIndexChanged, this, &FenRime::PriseCategoriesRime);
    connect(comboSyllabes, &QComboBox::currentIndexChanged, this, &FenRime::PriseSyllabesRime);
    connect(comboVariantes, &QComboBox::currentIndexChanged, this, &FenRime::PriseVariantesRime);
    connect(curseurFrequence, &QSlider::valueChanged, this, &FenRime::PriseFrequenceRime);
    connect(comboGenre, &QComboBox::currentIndexChanged, this, &FenRime::PriseGenreRime);
    connect(caseFamille, &QCheckBox::stateChanged, this, &FenRime::PriseFamilleRime);
    connect(caseMultimot, &QCheckBox::stateChanged, this, &FenRime::PriseMultimot);
    connect(caseMarques, &QCheckBox::stateChanged, this, &FenRime::PriseMarqueeRime);
    connect(comboTranscription, &QComboBox::currentIndexChanged, this, &FenRime::PriseTranscriptionRime);
    connect(comboVoix, &QComboBox::currentIndexChanged, this, &FenRime::PriseChoixPrononciation);
    connect(boutonPlusDOptions, &QPushButton::clicked, this, &FenRime::PriseBoutonPlusDOption);
    connect(afficheurDefs, &DAfficheurDefsOuLocs::SignalUrlChangay, this, &FenRime::PriseUrlChangay);
    // The window may be absent: the list then works alone, without zoom, keyboard relay or saving
    // of the layout. Unique connections keep a signal from reaching a slot twice if the same pair
    // were connected again.
    if (bibliotheque) {
        auto const unique = Qt::UniqueConnection;
        connect(vueRimes, &DTreeView::SignalZoomTactile, bibliotheque, &FenBibliotheque::SignalZoomTactile, unique);
        connect(this, &FenRime::SignalMotDoubleCliquay, bibliotheque, &FenBibliotheque::PriseChangeTaVedette, unique);
        connect(this, &FenRime::SignalMetsAJourListeRemplacement, bibliotheque,
                &FenBibliotheque::PriseMetsAJourListeRemplacement, unique);
        connect(this, &FenRime::SignalClavier, bibliotheque, &FenBibliotheque::PriseClavier, unique);
        connect(this, &FenRime::SignalRouletteZoom, bibliotheque, &FenBibliotheque::PriseZoomParLaRoulette, unique);
        connect(bibliotheque, &FenBibliotheque::SignalZoom, afficheurDefs, &DAfficheurDefsOuLocs::PriseZoom, unique);
        connect(bibliotheque, &FenModuleQt::SignalSauvegardeDeFenetre, this, &FenRime::PriseSauvegardeDeFenetre,
                unique);
        connect(bibliotheque, &FenModuleQt::SignalRetablissementDeFenetre, this,
                &FenRime::PriseRetablissementDeFenetre, unique);
    }
    // The view itself receives keys and focus, its viewport receives mouse and wheel events, so
    // eventFilter has to be installed on both and tells them apart by the object.
    vueRimes->installEventFilter(this);
    vueRimes->viewport()->installEventFilter(this);
}

// The controller outlives this widget and was given a pointer to it by AssocieCtrl; it is
// withdrawn first, so that no search result is reported to a destroyed receiver.
FenRime::~FenRime()
{
    if (ctrlRimes)
        ctrlRimes->MetsReceveur(nullptr);
    // Deleted by hand because child widgets are destroyed after the members: left to its parent,
    // the list would outlive utilisateurListeChoix, on which it was built.
    delete std::exchange(listeChoix, nullptr);
}

// Null when the work has no window or the window no controller yet. Callers must allow for it:
// RemplisArbre leaves the headers of columns 1 and 2 empty, and FiltreGroupe stops without
// filtering.
ContextePerso *FenRime::DonneContextePerso() const
{
    CtrlBibliotheque *const b = bibliotheque ? bibliotheque->DonneCtrlBibliotheque() : nullptr;
    return b ? b->DonneContextePerso() : nullptr;
}

// The plural form is chosen for the number first, then the number, formatted for the locale, takes
// the place of the mark: in French, 1 gives "1 résultat" and 12 gives "12 résultats".
QString FenRime::TexteCardinalite(unsigned n)
{
    QString const modele = LocaliserPourApplicationPluriel(
        ChaineLocalisablePluriel("{1} résultat", "{1} résultats", "", "Quorvel"), n);
    return QString(modele).replace(QStringLiteral("{1}"), UniChaine::DonneNombreFormatay(DonneLocaleApplication(), n));
}

// Any position outside 0 to 4, a negative one included, gives the last threshold, so the table is
// never read out of its bounds.
uint32_t FenRime::SeuilDePosition(int position)
{
    return position >= 0 && position <= 4 ? kSeuils[position] : kSeuils[5];
}

int FenRime::PositionDeSeuil(uint32_t seuil)
{
    // A threshold between two positions shows at the nearer lower one; one
    // above the last at the last.
    int position = 0;
    // The last threshold not above the value wins: 25 passes 0, 6 and 21 but not 30, which gives
    // position 2; 100 gives position 5. SeuilDePosition then turns 2 back into 21, not 25.
    for (int i = 0; i < 6; ++i)
        if (kSeuils[i] <= seuil)
            position = i;
    return position;
}

// Turns a click on a header into the engine's sort options. Column 0 gives type 3 and column 2
// type 2 whatever came before; column 1 alternates between two types, so its result depends on the
// options passed in.
OptionsTriRimes FenRime::TriPourColonne(OptionsTriRimes actuel, int colonne, int ordre)
{
    // Qt's ascending order, 0, becomes direction 1 and its descending order, 1, becomes direction
    // 2; any other value leaves the direction as it was.
    if (ordre == 0)
        actuel.sens = OptionsTriRimes::eSensTri(1);
    else if (ordre == 1)
        actuel.sens = OptionsTriRimes::eSensTri(2);
    int const critere = static_cast<int>(actuel.type);
    if (colonne == 0) {
        actuel.type = OptionsTriRimes::eTypeTri(3);
    } else if (colonne == 2) {
        actuel.type = OptionsTriRimes::eTypeTri(2);
    } else if (colonne == 1) {
        // Coming from the frequency, type 2, successive clicks on column 1 give type 4 ascending,
        // 4 descending, 1 ascending, 1 descending, then 4 again. The type changes on an ascending
        // order, so two calls in a row with column 1 and order 0 do not give the same result.
        if (critere != 1 && critere != 4)
            actuel.type = OptionsTriRimes::eTypeTri(4);
        else if (ordre == 0)
            actuel.type = OptionsTriRimes::eTypeTri(critere == 4 ? 1 : 4);
    }
    return actuel;
}

// The controller chooses the language and the article, so the guide follows the current word.
// Nothing happens without an application object or a controller.
void FenRime::OuvreArticleGuideRimes()
{
    Appli *const appli = Appli::Instance();
    if (!appli || !ctrlRimes)
        return;
    auto const [langue, article] = ctrlRimes->DonneArticleGuideRimes();
    appli->OuvreGuidesSurArticle(IdArticle(langue, article).Encode(), 1, UniChaine());
}

// Lets the owner share one audio player with this work. When none was given, the first playback
// creates one.
void FenRime::MetsLecteur(std::shared_ptr<GestionnaireLecturePrononciation> lecteur)
{
    lecteurPrononciation = std::move(lecteur);
}

// ---- Binding ----

void FenRime::MetsTexteChampFiltre(QString const &texte)
{
    DChampRecherche *const champ = barreDeFiltre->PreteComboDeRecherche();
    if (!champ || !champ->lineEdit())
        return;
    // With the field's signals blocked, PriseChangeFiltre does not run; the caller has to set
    // filtre.texte itself, as PrepareNouvelleRequete and RetablisEtat do.
    QSignalBlocker bloque(champ->lineEdit());
    champ->lineEdit()->setText(texte);
}

void FenRime::PrepareNouvelleRequete(CtrlDictionnaires *)
{
    // A new word starts with an empty filter text, as its field shows.
    filtre.texte = UniChaine();
    MetsTexteChampFiltre(QString());
    // Column 2 in order 1 is the frequency, highest first. Just the column and the order are set
    // here; AssocieCtrl makes the engine's sort options from them.
    colonneTri = 2;
    ordreTri = 1;
    // The folded groups are known by serial numbers of the previous list; kept, they would fold
    // unrelated groups of the new word.
    numerosReplies.clear();
    idRimeSelectionnee = UniChaine();
}

// Binds the work to a rhyme controller and rebuilds everything shown. A controller of another kind
// leaves the current one in place, which is then refreshed and shown again. The list is built
// before the option widgets are set, and the splitter is restored last.
void FenRime::AssocieCtrl(CtrlDictionnaires *ctrl)
{
    if (auto *const rimes = dynamic_cast<CtrlRimes *>(ctrl)) {
        // The controller left behind must stop reporting to this window before the new one starts,
        // or results of a search on the old word could reach the list of the new one.
        if (ctrlRimes && ctrlRimes != rimes)
            ctrlRimes->MetsReceveur(nullptr);
        ctrlRimes = rimes;
        ctrlRimes->MetsReceveur(this);
        MetsCtrlDefinitions(ctrlRimes->DonneCtrlDefinitions());
    }
    if (!ctrlRimes)
        return;
    // The refresh comes before the filter and the structure are read, so that both belong to the
    // controller's present state.
    ctrlRimes->RafraichisSiNecessaire();
    filtre.options = ctrlRimes->DonneFiltre();
    // A new state of the work starts on the frequency, most frequent first,
    // as a new word does.
    optionsTri = TriPourColonne(optionsTri, colonneTri, ordreTri);
    RemplisArbre();
    MetsOptionsDansWidgets();
    {
        // Moving the arrow would emit sortIndicatorChanged, and PriseTri would rebuild the list
        // just made; in column 1 it could change the sort type as well.
        QSignalBlocker bloque(vueRimes->header());
        vueRimes->header()->setSortIndicator(colonneTri, Qt::SortOrder(ordreTri));
    }
    if (!idRimeSelectionnee.EstVide())
        SelectionneRimeParId(idRimeSelectionnee);
    PriseRetablissementDeFenetre();
}

void FenRime::QuitteAffichage()
{
    afficheurDefs->PeutCacher();
    PriseSauvegardeDeFenetre();
}

// Rebuilds the rows when the controller holds another structure than the one they were made from,
// or when none were made yet. True means that RemplisArbre has run, filtering included, so the
// caller has nothing left to do and must drop its row pointers.
bool FenRime::VerifieGeneration()
{
    if (!ctrlRimes)
        return false;
    if (listeConstruite && ctrlRimes->DonneGeneration() == generationListe)
        return false;
    RemplisArbre();
    return true;
}

// Takes an index of the source model, not of the proxy, and accepts any column, since the pointer
// lies in the first cell. Null for headings and service rows, and for all rows once the generation
// has moved on, because the pointers may then refer to a structure that is gone.
MotRime *FenRime::MotDe(QModelIndex const &indexSource) const
{
    if (!indexSource.isValid() || !ctrlRimes || ctrlRimes->DonneGeneration() != generationListe)
        return nullptr;
    return resultats_ouvrages::DonnePointeurMot<MotRime>(indexSource.siblingAtColumn(0).data(kMot));
}

// ---- Building the list ----

void FenRime::RemplisArbre()
{
    if (!ctrlRimes)
        return;
    // While this is set, PriseFiltre returns at once and the option slots ignore the signals of
    // their widgets, so the half-built list is not filtered.
    occupe = true;
    ++nbConstructions;
    // The rows' transcriptions follow the window's syllable count and the
    // alphabet of the settings, read once for the list.
    ctrlRimes->MetsFiltre(filtre.options);
    alphabetAPI = ctrlRimes->EstAlphabetAPI();
    ctrlRimes->MetsOptionsTri(optionsTri);
    // The structure is fetched before the generation is read: if fetching it makes the controller
    // build a new one, the number stored is that of the rows about to be made.
    StructureRimes const *const structure = ctrlRimes->DonneStructure();
    generationListe = ctrlRimes->DonneGeneration();
    listeConstruite = true;
    // Built apart, then put in at once: one reset of the view per rebuild.
    std::vector<QList<QStandardItem *>> rangees;
    // These containers point to items the model still owns. They are emptied here because
    // modeleRimes->clear() deletes those items further down; from now on they receive the new
    // items alone.
    itemsGroupes.clear();
    lignesGroupes.clear();
    itemsPlus.clear();
    itemsSpeciaux.clear();
    // Numbers restart at 1 and follow the build order: a first group of three words takes 1 for
    // its heading and 2 to 4 for its words, and the next heading takes 5. The same groups in the
    // same order thus get the same numbers, on which the memory of folded groups rests.
    numeroItemSuivant = 1;
    if (structure) {
        for (GroupeRimes *groupe : structure->PreteGroupesRimes()) {
            if (!groupe)
                continue;
            QStandardItem *const entete = NouvelItem(kTypeGroupe);
            entete->setData(QVariant::fromValue(groupe), kGroupe);
            entete->setData(false, kComplet);
            entete->setData(numeroItemSuivant++, kNumero);
            entete->setData(true, kRetenu);
            LignesGroupe &lignes = lignesGroupes[entete];
            lignes.groupe = groupe;
            // Room for the whole group is taken at once, so adding the rows does not move the
            // earlier ones. Null words are skipped below, so fewer may be used.
            lignes.mots.reserve(groupe->PreteMotsRimes().size());
            for (MotRime *mot : groupe->PreteMotsRimes()) {
                if (!mot)
                    continue;
                QStandardItem *const cellule = NouvelItem(kTypeMot);
                QStandardItem *const transcription = NouvelItem(kTypeTranscription);
                QStandardItem *const frequence = NouvelItem(kTypeFrequence);
                // The other cells of the row reach the word through the first.
                cellule->setData(QVariant::fromValue(mot), kMot);
                cellule->setData(QVariant::fromValue(groupe), kGroupe);
                cellule->setData(numeroItemSuivant++, kNumero);
                // The display data are made before the rows join the model:
                // no signal for each role.
                lignes.mots.push_back({cellule, transcription, frequence, mot, ChaineMotSure(*mot)});
                RemplisDonneesLigne(lignes.mots.back());
                // From here the heading owns the three cells; the pointers kept in lignes.mots are
                // borrowed and hold as long as the heading does.
                entete->appendRow({cellule, transcription, frequence});
            }
            // The row that folds or unveils the rest is made as soon as the group is larger than
            // the limit, before any filter is known. FiltreGroupe decides at each pass whether it
            // is retained and what it says.
            if (groupe->PreteMotsRimes().size() > static_cast<std::size_t>(kLimiteGroupe)) {
                QStandardItem *const plus = NouvelItem(kTypePlus);
                plus->setData(false, kDevoile);
                plus->setData(numeroItemSuivant++, kNumero);
                plus->setForeground(QColor(0x80, 0x80, 0x80));
                entete->appendRow(plus);
                itemsPlus[entete] = plus;
                lignes.plus = plus;
            }
            itemsGroupes << entete;
            rangees.push_back({entete});
        }
        if (structure->APlusDeResultats()) {
            QStandardItem *const plus = NouvelItem(kTypePlusDeResultats);
            plus->setData(Texte("Plus de résultats…"), kTexte);
            plus->setText(Texte("Plus de résultats…"));
            itemsSpeciaux << plus;
            rangees.push_back({plus});
        }
        // Made for every structure, but AppliqueFiltre retains it only while montreLignesType7 is
        // set, which happens after all the results were asked for.
        QStandardItem *const autres = NouvelItem(kTypeAutresOptions);
        QString const texteAutres = QString(UniChaine(TraduisPourApplication(
            "Modifier les options de filtre pourrait générer\u00A0plus\u00A0de\u00A0résultats.",
            "Mettre des espaces insécables entre les trois derniers mots")));
        autres->setData(texteAutres, kTexte);
        autres->setText(texteAutres);
        itemsSpeciaux << autres;
        rangees.push_back({autres});
    } else if (!ctrlRimes->ASelection() && ctrlRimes->EstAccesControle()) {
        // With no structure, the list stays empty but for this case: nothing is selected and
        // access is controlled. The single row looks like a button, and a click on it opens the
        // preferences from eventFilter.
        QStandardItem *const reglages = NouvelItem(kTypeReglages);
        reglages->setText(Texte("Accéder aux réglages…"));
        itemsSpeciaux << reglages;
        rangees.push_back({reglages});
    }
    // clear also removes the columns and their titles, so the column count and the header labels
    // are set again at each rebuild.
    modeleRimes->clear();
    modeleRimes->setColumnCount(3);
    for (QList<QStandardItem *> const &r : rangees)
        modeleRimes->appendRow(r);
    ContextePerso const *const contexte = DonneContextePerso();
    eLangue const langue = ctrlRimes->DonneLangue();
    modeleRimes->setHorizontalHeaderLabels(
        {QString(ctrlRimes->DonneTitrePage(UniChaine(), false)),
         contexte ? QString(InterfaceRovavo::DonneChaineEnteteTranscription(*contexte, langue)) : QString(),
         contexte ? QString(InterfaceRovavo::DonneChaineEnteteFrequence(*contexte, langue)) : QString()});
    // Set after the labels because a section must exist before its mode can be chosen, and the
    // columns have just been made again.
    vueRimes->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Lowered before the two calls that follow: PriseFiltre would return at once with the flag up,
    // and the words would stay unretained. RemplisOptions raises it again for its own needs.
    occupe = false;
    RemplisOptions();
    // The filtering unfolds the groups.
    PriseFiltre(false);
}

void FenRime::AppliqueDepliement()
{
    // Every group shows its words, but those the user folded, which stay
    // folded across the rebuilds of the same structure (matched by serial
    // number: a sort moves words only inside their group).
    QSignalBlocker bloque(vueRimes);
    // The view's signals are blocked above because setExpanded would otherwise call
    // PriseItemExpanded and PriseItemCollapsed, which rewrite the very list of folded numbers read
    // here.
    for (QStandardItem *g : itemsGroupes) {
        // A heading the filter removed has no place in the proxy and is passed over; its number
        // stays in numerosReplies, so it comes back folded when a wider filter shows it again.
        QModelIndex const vu = proxyRimes->mapFromSource(g->index());
        if (!vu.isValid())
            continue;
        bool const replie =
            std::find(numerosReplies.begin(), numerosReplies.end(), g->data(kNumero).toInt()) != numerosReplies.end();
        vueRimes->setExpanded(vu, !replie);
    }
}

// Writes the texts that were marked out of date: headings whose count changed, and words whose
// transcription did. It must follow the filtering, which puts the count in kCompte, and it reads
// engine pointers, hence the test of the generation.
void FenRime::CompleteDonneesItems()
{
    if (!ctrlRimes || ctrlRimes->DonneGeneration() != generationListe)
        return;
    for (auto &[groupe, lignes] : lignesGroupes) {
        GroupeRimes *const g = lignes.groupe;
        if (!g)
            continue;
        if (!groupe->data(kComplet).toBool()) {
            QString const rime = QString(ctrlRimes->DonneChaineRimeGroupe(*g));
            QString const titre = QString(g->DonneTitreGroupe());
            QString const compte = groupe->data(kCompte).toString();
            // For a rhyme "age" with 12 words and no title, the plain text is "age (12)", the
            // trailing space trimmed. The three values go through one call of arg, so a percent
            // sign inside one of them is not taken for a place to fill.
            groupe->setText(QStringLiteral("%1 (%2) %3").arg(rime, compte, titre).trimmed());
            groupe->setData(QStringLiteral("<b>%1</b> (%2) %3").arg(rime.toHtmlEscaped(), compte, titre.toHtmlEscaped()),
                            kTexte);
            groupe->setData(true, kComplet);
        }
        // The words' texts are made with the rows; again only after a change
        // of the transcription shown.
        for (LigneMot &ligne : lignes.mots)
            if (!ligne.complet)
                RemplisDonneesLigne(ligne);
    }
}

// Fills the three cells of a row from the engine's word. RemplisArbre calls it before the row
// joins a model; CompleteDonneesItems calls it again, with the model's signals blocked, after a
// change of syllable count.
void FenRime::RemplisDonneesLigne(LigneMot &ligne)
{
    if (!ligne.mot || !ctrlRimes)
        return;
    ligne.complet = true;
    QStandardItem *const cellule = ligne.cellule;
    MotRime *const mot = ligne.mot;
    UniChaine const &texte = ligne.texte;
    QString const chaine(texte);
    cellule->setText(chaine);
    // The word and its category are escaped separately, then set in the markup that greys the
    // category. kTexte is what the delegate draws, while the plain text set above serves sorting,
    // dragging and screen readers.
    cellule->setData(QStringLiteral("%1<span style=\"color: rgb(128, 128, 128);\">%2</span>")
                         .arg(chaine.toHtmlEscaped(),
                              (QStringLiteral(" ") + QString(mot->DonneChaineCateg())).toHtmlEscaped()),
                     kTexte);
    QStringList marques;
    // Marks lose their formatting, take a capital and are escaped here, since TexteRiche joins
    // them into HTML as they are.
    for (UniChaineFormatee const &marque : mot->DonneListeMarques())
        marques << QString(marque.DonneChaineNonFormatee().Majusculise()).toHtmlEscaped();
    if (!marques.isEmpty())
        cellule->setData(marques, kMarques);
    if (QStandardItem *const t = ligne.transcription) {
        QString const transcription = QString(ctrlRimes->DonneTranscriptionMotRime(*mot, alphabetAPI));
        // The secondary syllables' tags stay for the painting; the plain text
        // has none.
        QString simple = transcription;
        simple.remove(QStringLiteral("<syllabe_sec>")).remove(QStringLiteral("</syllabe_sec>"));
        t->setText(simple);
        // Painted from the plain text unless it holds marks or markup.
        QString riche = transcription.toHtmlEscaped();
        // Escaping changes the syllable tags and any special character, so the two texts are equal
        // just when there is nothing to mark. When they differ, the tags alone are put back from
        // their escaped form; the rest stays escaped for the label.
        if (riche != simple)
            t->setData(riche.replace(QStringLiteral("&lt;syllabe_sec&gt;"), QStringLiteral("<syllabe_sec>"))
                           .replace(QStringLiteral("&lt;/syllabe_sec&gt;"), QStringLiteral("</syllabe_sec>")),
                       kTexte);
        // Asked once per row and stored, so that painting, which reads it to choose the grey, does
        // not look for an audio file at each redraw.
        t->setData(ctrlRimes->AFichierAudio(*mot), kAudio);
    }
    if (QStandardItem *const f = ligne.frequence) {
        int32_t const frequence = mot->DonneFrequence();
        // A word without frequency draws no bar and shows no number.
        f->setData(frequence < 0 ? -1 : frequence, kFrequence);
    }
}

// ---- Filtering ----

unsigned FenRime::AppliqueFiltre(QStandardItem *item, FiltreRimes const &f, bool toutMontrer, bool garde)
{
    // Gives back how many words the item adds to the total: the group's count for a heading, 0 for
    // service rows. PriseFiltre calls it on top-level rows and adds the results up for the
    // cardinality text.
    if (!item)
        return 0;
    int const type = item->data(kType).toInt();
    if (type == kTypeGroupe)
        return FiltreGroupe(item, f, toutMontrer, garde);
    if (type == kTypePlusDeResultats || type == kTypeReglages) {
        item->setData(true, kRetenu);
        item->setData(true, kMontre);
    } else if (type == kTypeAutresOptions) {
        // The flag follows the member at each pass, so the note disappears at the first filtering
        // after the one that showed it.
        item->setData(montreLignesType7, kRetenu);
        item->setData(montreLignesType7, kMontre);
    } else if (QStandardItem *const parent = item->parent()) {
        // A row of a group: the group's limit depends on its other rows.
        FiltreGroupe(parent, f, toutMontrer, garde);
        // A single word cannot be judged alone, so its whole group was filtered again just above;
        // the answer is then read from the flag that pass wrote.
        return item->data(kType).toInt() == kTypeMot && item->data(kRetenu).toBool() ? 1 : 0;
    }
    return 0;
}

// Flags each word of a group as passing and as shown, updates the "more" row and the heading, and
// returns how many words pass. With garde set the flags are left as they are, while the counts and
// texts are still brought up to date.
unsigned FenRime::FiltreGroupe(QStandardItem *entete, FiltreRimes const &f, bool toutMontrer, bool garde)
{
    auto const lignes = lignesGroupes.find(entete);
    ContextePerso const *const contexte = DonneContextePerso();
    // Also returns 0 when the rows belong to an older structure, without reading a word and
    // without changing a flag.
    if (lignes == lignesGroupes.end() || !contexte || !ctrlRimes || ctrlRimes->DonneGeneration() != generationListe)
        return 0;
    LignesGroupe const &groupe = lignes->second;
    // The words that pass, then how many show: the group's first ones, or
    // all of them when it is unveiled or when only one more would hide
    // behind a "more" row.
    retenusGroupe.resize(groupe.mots.size());
    unsigned retenus = 0;
    for (std::size_t k = 0; k < groupe.mots.size(); ++k) {
        LigneMot const &ligne = groupe.mots[k];
        bool const passe = ligne.mot && groupe.groupe &&
                           ctrlRimes->MotRimePasseFiltre(*contexte, ligne.texte, *ligne.mot, *groupe.groupe, f);
        // retenusGroupe is a buffer kept from one group to the next to spare allocations. resize
        // does not clear it, so this loop must write every entry before the second one reads them.
        retenusGroupe[k] = passe;
        retenus += passe ? 1 : 0;
    }
    bool const devoile = entete->data(kDevoile).toBool();
    unsigned const limite = static_cast<unsigned>(kLimiteGroupe);
    bool const tout = toutMontrer || devoile || retenus == limite + 1;
    unsigned vus = 0;
    for (std::size_t k = 0; k < groupe.mots.size(); ++k) {
        bool const passe = retenusGroupe[k] != 0;
        // If the limit were 10: with 10 or 11 words passing all are shown, and with 12 the first
        // 10 are shown and 2 hidden. A word that fails is flagged as shown, as kRetenu alone
        // excludes it, and the count advances on passing words only.
        bool const montre = !passe || vus < limite || tout;
        vus += passe ? 1 : 0;
        if (!garde) {
            groupe.mots[k].cellule->setData(passe, kRetenu);
            groupe.mots[k].cellule->setData(montre, kMontre);
        }
    }
    if (groupe.plus) {
        // The same threshold as for showing everything: the row appears just when at least two
        // words are, or would be, hidden. With a limit of 10 and 12 words passing it reads "et 2
        // autres...", or "Montrer les 10 premiers" once the group is unveiled.
        bool const plusRetenu = retenus > limite + 1;
        if (plusRetenu) {
            QString const modele = devoile ? Texte("Montrer les {1} premiers") : Texte("et {1} autres...");
            groupe.plus->setText(QString(modele).replace(
                QStringLiteral("{1}"), QString::number(devoile ? limite : retenus - limite)));
            groupe.plus->setData(groupe.plus->text(), kTexte);
        }
        if (!garde) {
            groupe.plus->setData(plusRetenu, kRetenu);
            groupe.plus->setData(true, kMontre);
        }
    }
    // The heading's text shows the count: made again only when it changed.
    QVariant const avant = entete->data(kNbMots);
    // A new heading has no count yet, so the first pass writes it even when it is 0. Clearing
    // kComplet is what makes CompleteDonneesItems write the heading again.
    if (!avant.isValid() || avant.toUInt() != retenus) {
        entete->setData(retenus, kNbMots);
        entete->setData(retenus, kNbEnfants);
        entete->setData(QString(UniChaine::DonneNombreFormatay(DonneLocaleApplication(), retenus)), kCompte);
        entete->setData(false, kComplet);
    }
    if (!garde) {
        // A heading whose words all fail is dropped with them, rather than left as an empty group.
        entete->setData(retenus > 0, kRetenu);
        entete->setData(true, kMontre);
    }
    return retenus;
}

// Runs one complete filtering: checks the structure, applies the lexical field, flags the rows,
// refreshes the proxy, then restores folding, spans and selection and recounts the options. With
// reselectionne false, as after a rebuild, the first rhyme is selected.
void FenRime::PriseFiltre(bool reselectionne)
{
    if (!ctrlRimes || occupe)
        return;
    // The structure may have been replaced since the rows were made: their
    // engine pointers are read only after a rebuild.
    if (VerifieGeneration())
        return;
    // Mode 1 without any chosen word restricts nothing, so the list does not become empty while
    // the user has yet to pick a first word.
    if (filtre.modeRecherche == 1 && !ctrlRimes->DonneMotsChampLexical().empty()) {
        filtre.options.champLexicalSeulement = true;
        ctrlRimes->AppliqueChampLexical();
    } else {
        filtre.options.champLexicalSeulement = false;
    }
    // Applying the lexical field can leave the controller with another structure. The rebuild then
    // filters by itself, and going on here would work on rows that have been deleted.
    if (VerifieGeneration())
        return;
    QItemSelectionModel *const selection = vueRimes->selectionModel();
    // Kept as a source index because positions in the proxy change with the filter, and as a
    // persistent one so that it stays usable until the end of the pass.
    QPersistentModelIndex const courant = proxyRimes->mapToSource(vueRimes->currentIndex());
    UniChaine const id = idRimeSelectionnee;
    {
        // Emptied first so that the selection made at the end counts as a change even for the same
        // word, and the definitions pane is refreshed. The blocked signals keep anyone from
        // reacting to the moment without selection.
        QSignalBlocker bloque(selection);
        selection->clearCurrentIndex();
        selection->clearSelection();
    }
    ctrlRimes->MetsFiltre(filtre.options);
    // One reading of the settings for the whole pass, and no signal for each
    // role written: the proxy filters every row again once, at the end.
    CtrlRimes::Passe const passe(*ctrlRimes);
    unsigned total = 0;
    {
        QSignalBlocker const silence(modeleRimes);
        for (int r = 0; r < modeleRimes->rowCount(); ++r)
            if (QStandardItem *const item = modeleRimes->item(r, 0))
                total += AppliqueFiltre(item, filtre, false, false);
        CompleteDonneesItems();
    }
    // The model's signals were blocked while flags and texts were written, so the proxy and the
    // view know nothing of them until this call. Indexes in the proxy taken earlier no longer
    // count afterwards.
    proxyRimes->invalidate();
    // An empty filter shows no number of results, though the total has been computed.
    texteCardinalite = filtre.EstVide() ? QString() : TexteCardinalite(total);
    barreDeFiltre->MetsTexteCardinalitay(UniChaine(texteCardinalite));
    // Unfolding and spanning both need positions in the proxy, so they follow its refresh; the
    // selection comes after, once the groups are open.
    AppliqueDepliement();
    EtendItemsPlus();
    // Three attempts in order: the rhyme known by its identifier, then the row that was current if
    // the filter still shows it, then the first rhyme. The first also unveils a group whose limit
    // hides the word.
    if (reselectionne && !id.EstVide() && SelectionneRimeParId(id)) {
        // Selected again.
    } else if (reselectionne && courant.isValid() && proxyRimes->mapFromSource(courant).isValid()) {
        selection->setCurrentIndex(proxyRimes->mapFromSource(courant),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        SelectionnePremiereRime();
    }
    // Last, because the counts shown beside the options depend on the filter handed to the
    // controller above.
    RemplisComptes();
}

// Lets "more" rows and service rows run over the three columns. Rows the filter hides have no
// index in the proxy and are skipped, so this has to run again after each refresh that may bring
// them in.
void FenRime::EtendItemsPlus()
{
    for (auto const &[groupe, plus] : itemsPlus) {
        QModelIndex const i = proxyRimes->mapFromSource(plus->index());
        // Each change of span lays the whole tree out again.
        if (i.isValid() && !vueRimes->isFirstColumnSpanned(i.row(), i.parent()))
            vueRimes->setFirstColumnSpanned(i.row(), i.parent(), true);
    }
    for (QStandardItem *s : itemsSpeciaux) {
        QModelIndex const i = proxyRimes->mapFromSource(s->index());
        if (i.isValid() && !vueRimes->isFirstColumnSpanned(i.row(), i.parent()))
            vueRimes->setFirstColumnSpanned(i.row(), i.parent(), true);
    }
}

// Shows all the passing words of a group, or its first ones again, by filtering that group alone;
// the other groups, the total and the option counts stay as they are. A null or non-heading item
// is ignored. The state lives in the heading, so a rebuild forgets it.
void FenRime::MetsDevoilement(QStandardItem *groupe, bool devoile)
{
    if (!groupe || !ctrlRimes || groupe->data(kType).toInt() != kTypeGroupe)
        return;
    {
        // The same protection as in PriseFiltre: one reading of the settings for the pass and no
        // signal per role, made good by the refresh of the proxy below.
        CtrlRimes::Passe const passe(*ctrlRimes);
        QSignalBlocker const silence(modeleRimes);
        groupe->setData(devoile, kDevoile);
        AppliqueFiltre(groupe, filtre, false, false);
        CompleteDonneesItems();
    }
    proxyRimes->invalidate();
    EtendItemsPlus();
}

// In mode 0 the typed text becomes the filter. In mode 1 it starts a search whose results come
// back through ChangePropositionsTerminay, and filtre.texte is left alone; a text made of spaces
// starts no search.
void FenRime::PriseChangeFiltre()
{
    DChampRecherche *const champ = barreDeFiltre->PreteComboDeRecherche();
    QString const texte = champ && champ->lineEdit() ? champ->lineEdit()->text() : QString();
    if (filtre.modeRecherche == 0) {
        filtre.texte = UniChaine(texte);
    } else if (ctrlRimes && !texte.trimmed().isEmpty()) {
        ctrlRimes->LanceRechercheALaFrappe(UniChaine(texte), ctrlRimes->DonneOptionsRechercheALaFrappe(UniChaine(texte)));
    }
    DemarreFiltre();
}

// Going back to mode 0 undoes the lexical field completely: list hidden, chips removed, words
// forgotten in the controller and filter text emptied. Entering mode 1 just shows the chip area,
// as the restriction begins with the first chosen word.
void FenRime::PriseChangeModeRecherche(int mode)
{
    if (mode == 0) {
        if (listeChoix)
            listeChoix->CacheToi();
        barreDeFiltre->AfficherListePastille(false);
        filtre.options.champLexicalSeulement = false;
        filtre.modeRecherche = 0;
        filtre.texte = UniChaine();
        if (ctrlRimes)
            ctrlRimes->VideChampLexical();
        // Called once the controller's words are gone, since the chips are made from that list; it
        // also enables the field again if five words had closed it.
        RafraichisPastilles();
    } else if (mode == 1) {
        barreDeFiltre->AfficherListePastille(true);
        filtre.modeRecherche = 1;
    }
    DemarreFiltre();
}

// Receives the results of the search started while typing. They may arrive after the user has gone
// back to mode 0 or emptied the field, so both are tested again here.
void FenRime::ChangePropositionsTerminay(RechercheProposition const &, MotsResultats resultats)
{
    if (!ctrlRimes || filtre.modeRecherche != 1 || !listeChoix)
        return;
    DChampRecherche *const champ = barreDeFiltre->PreteComboDeRecherche();
    bool const vide = !champ || !champ->lineEdit() || champ->lineEdit()->text().trimmed().isEmpty();
    QList<QList<QStandardItem *>> rangees;
    // The field emptied meanwhile shows no list.
    if (!vide)
        for (auto &r : resultats)
            if (r && r->motResultat && !r->motResultat->DonneFragmentEncoday(false).EstVide())
                rangees.append({CreeItemMenuPropositionDicoPerso(std::move(r))});
    // Each result kept has a non-empty encoded fragment, which PriseSelectionneItem needs as its
    // key; ownership of the result passes to the item made for it.
    listeChoix->ActualiseListeChoix(rangees);
}

// Takes the word chosen in the floating list into the lexical field. The fragment is read from the
// first cell, and an empty one leaves everything untouched, the typed text included.
void FenRime::PriseSelectionneItem(QList<std::shared_ptr<QStandardItem>> rangee)
{
    if (!ctrlRimes || rangee.isEmpty() || !rangee.first())
        return;
    QString const fragment = rangee.first()->data(kRoleCleLigne).toString();
    if (fragment.isEmpty())
        return;
    if (DChampRecherche *const champ = barreDeFiltre->PreteComboDeRecherche(); champ && champ->lineEdit()) {
        // The field is cleared silently, otherwise PriseChangeFiltre would answer to a change the
        // user did not type.
        QSignalBlocker bloque(champ->lineEdit());
        champ->lineEdit()->clear();
    }
    listeChoix->CacheToi();
    // A word kept already adds nothing, and the list is filtered again.
    ctrlRimes->AjouteFragmentChampLexical(UniChaine(fragment));
    RafraichisPastilles();
    DemarreFiltre();
}

// The chip's data are the encoded fragment given to it by RafraichisPastilles, which is how the
// controller finds the word. The chips are then made again from the controller's list, which stays
// the one reference.
void FenRime::PriseSupprimerMotLexicals(QVariant const &donnee)
{
    if (!ctrlRimes)
        return;
    ctrlRimes->RetireMotChampLexical(UniChaine(donnee.toString()));
    RafraichisPastilles();
    DemarreFiltre();
}

// Makes all the chips again from the controller's words and opens or closes the input field: with
// four words it takes another, with five it is disabled. Null words get no chip and do not count.
void FenRime::RafraichisPastilles()
{
    barreDeFiltre->NetoyerPastille();
    std::size_t n = 0;
    if (ctrlRimes)
        for (InterfaceRovavo_MotResultat const *mot : ctrlRimes->DonneMotsChampLexical()) {
            if (!mot)
                continue;
            ++n;
            barreDeFiltre->AjouterMotPastille(QString(mot->ChaineMot()) + QStringLiteral(", ") +
                                                  QString(mot->ChaineCateg()),
                                              QString(mot->DonneFragmentEncoday(false)), true);
        }
    // Five words restrict enough: the field takes no other until one goes.
    if (DChampRecherche *const champ = barreDeFiltre->PreteComboDeRecherche(); champ && champ->lineEdit())
        champ->lineEdit()->setEnabled(n < 5);
}

// ---- Sorting ----

void FenRime::PriseTri(int colonne, Qt::SortOrder ordre, bool reselectionne)
{
    if (!ctrlRimes)
        return;
    // Copied before the rebuild, because RemplisArbre ends by selecting the first rhyme, which
    // overwrites idRimeSelectionnee.
    UniChaine const id = idRimeSelectionnee;
    colonneTri = colonne;
    ordreTri = static_cast<int>(ordre);
    optionsTri = TriPourColonne(optionsTri, colonne, static_cast<int>(ordre));
    // The engine does the sorting, inside each group, so a click on a header makes the rows again
    // instead of sorting the proxy.
    RemplisArbre();
    if (reselectionne && !id.EstVide())
        SelectionneRimeParId(id);
}

// ---- Option lists ----

void FenRime::RemplisComboVoix()
{
    if (!ctrlRimes)
        return;
    QSignalBlocker bloque(comboVoix);
    comboVoix->clear();
    // The data are the numbers PriseChoixPrononciation turns back into an accent: 1 and 2 for
    // French, 3 and 4 for the other language. The list is filled with its signals blocked, or
    // filling it would change the accent.
    if (ctrlRimes->DonneLangue() == eLangue::Francais) {
        comboVoix->addItem(Texte("de Montréal"), 1);
        comboVoix->addItem(Texte("de Paris"), 2);
    } else {
        comboVoix->addItem(Texte("de Toronto"), 3);
        comboVoix->addItem(Texte("de Londres"), 4);
    }
    // An accent that is not in the list for this language leaves the list with no current entry.
    comboVoix->setCurrentIndex(comboVoix->findData(static_cast<int>(ctrlRimes->DonneAccentPrononciation())));
}

void FenRime::RemplisComboTranscription()
{
    if (!ctrlRimes)
        return;
    QSignalBlocker bloque(comboTranscription);
    bool const francais = ctrlRimes->DonneLangue() == eLangue::Francais;
    comboTranscription->clear();
    // The number 2 is common to both languages; the second entry is 1 in French and 3 otherwise.
    // With a stored alphabet of 3 and a French word, the value is read as 1 below and "APF" is
    // selected.
    comboTranscription->addItem(QStringLiteral("API"), 2);
    comboTranscription->addItem(francais ? QStringLiteral("APF") : QStringLiteral("TPI"), francais ? 1 : 3);
    // The settings keep one alphabet for both languages: each language shows
    // its own house alphabet for it.
    int alphabet = ctrlRimes->DonneAlphabet();
    if (francais && alphabet == 3)
        alphabet = 1;
    else if (!francais && alphabet == 1)
        alphabet = 3;
    comboTranscription->setCurrentIndex(comboTranscription->findData(alphabet));
    QString const bulle = Texte(francais ? "Afficher les transcriptions phonétiques en alphabet phonétique international "
                                           "(API) ou en alphabet phonétique français (APF)"
                                         : "Afficher les transcriptions phonétiques en alphabet phonétique international "
                                           "(API) ou en transcription phonétique intuitive (TPI)");
    comboTranscription->setToolTip(bulle);
    etiquetteTranscription->setToolTip(bulle);
}

void FenRime::PriseTranscriptionRime(int index)
{
    if (occupe || !ctrlRimes || index < 0)
        return;
    // The rows are made again with the new alphabet; the filter and the
    // selection stay.
    UniChaine const id = idRimeSelectionnee;
    ctrlRimes->MetsAlphabet(comboTranscription->itemData(index).toInt());
    // The headword's variants are written in the chosen alphabet too, so RemplisOptions must fill
    // their list again during the rebuild.
    variantesRemplies = false;
    RemplisArbre();
    if (!id.EstVide())
        SelectionneRimeParId(id);
}

void FenRime::PriseChoixPrononciation(int index)
{
    if (occupe || !ctrlRimes || index < 0)
        return;
    UniChaine const id = idRimeSelectionnee;
    // Another accent gives other pronunciations, hence another structure.
    ctrlRimes->MetsAccentPrononciation(static_cast<eAccentPrononciation>(comboVoix->itemData(index).toInt()));
    // The variants belong to the accent, so their list is made again along with the rows.
    variantesRemplies = false;
    RemplisArbre();
    if (!id.EstVide())
        SelectionneRimeParId(id);
}

// Refreshes the lists that do not depend on the filter, each one just when something it depends on
// has changed. RemplisArbre calls it after generationListe and alphabetAPI have been brought up to
// date.
void FenRime::RemplisOptions()
{
    if (!ctrlRimes)
        return;
    // The voices and alphabets change with the language and the settings,
    // not with each rebuild of the list.
    int const cleCombos = (static_cast<int>(ctrlRimes->DonneLangue()) << 16) |
                          (static_cast<int>(ctrlRimes->DonneAccentPrononciation()) << 8) | ctrlRimes->DonneAlphabet();
    if (cleCombos != cleCombosLangue) {
        cleCombosLangue = cleCombos;
        RemplisComboVoix();
        RemplisComboTranscription();
    }
    // The headword's pronunciations change with the structure (a new word or
    // variant) and the alphabet, not with a sort.
    if (variantesRemplies && generationVariantes == ctrlRimes->DonneGeneration() && alphabetVariantes == alphabetAPI)
        return;
    variantesRemplies = true;
    generationVariantes = ctrlRimes->DonneGeneration();
    alphabetVariantes = alphabetAPI;
    // Clearing and filling the list moves its current entry; the flag keeps PriseVariantesRime
    // from taking that for a choice and rebuilding the list again.
    occupe = true;
    comboVariantes->clear();
    for (auto const &[cle, texte] : ctrlRimes->DonneVariantesPrononciation())
        comboVariantes->addItem(QStringLiteral("[%1]").arg(QString(texte)), QString(cle));
    int const i = comboVariantes->findData(QString(ctrlRimes->DonneVariantePrononciation()));
    // When the controller's variant is not among those listed, the first entry is shown.
    comboVariantes->setCurrentIndex(i < 0 ? 0 : i);
    occupe = false;
}

// Counts again how many rhymes each category, syllable number and gender would give, and writes
// the numbers into the lists. It goes through the whole structure, not just the rows shown, and
// lets the controller apply the filter it was given.
void FenRime::RemplisComptes()
{
    if (!ctrlRimes || ctrlRimes->DonneGeneration() != generationListe)
        return;
    // The controller adds up from one word to the next, so the old totals must go first, or each
    // filtering would add to the one before.
    ctrlRimes->VideComptes();
    StructureRimes const *const structure = ctrlRimes->DonneStructure();
    if (structure)
        for (GroupeRimes const *g : structure->PreteGroupesRimes())
            if (g)
                for (MotRime const *m : g->PreteMotsRimes())
                    if (m)
                        ctrlRimes->CompteMotRime(*m, *g);
    // The lists are changed below, and each change of current entry would otherwise start a new
    // filtering that leads back here.
    occupe = true;
    std::vector<std::pair<QString, QVariant>> categories;
    categories.emplace_back(
        QStringLiteral("%1 (%2)").arg(Texte("Toutes les catégories")).arg(ctrlRimes->DonneTotalCategories()),
        QString());
    for (auto const &[categorie, nombre] : ctrlRimes->DonneComptesCategories())
        categories.emplace_back(QStringLiteral("%1 (%2)").arg(QString(categorie)).arg(nombre), QString(categorie));
    RemplisCombo(comboCategories, categories, QString(filtre.options.categorie));
    std::vector<std::pair<QString, QVariant>> syllabes;
    QString const compte = QStringLiteral(" (%1)");
    if (ctrlRimes->DonneComptesSyllabes().empty())
        syllabes.emplace_back(Texte("Tous") + compte.arg(0), 0);
    for (auto const &[n, nombre] : ctrlRimes->DonneComptesSyllabes()) {
        // The count filed under 0 is the total and becomes "Tous", the entry that sets no
        // restriction. A count of 12 under 3 gives, in French, "3 syllabes (12)".
        if (n <= 0) {
            syllabes.emplace_back(Texte("Tous") + compte.arg(nombre), 0);
            continue;
        }
        QString texte = QString(UniChaine(LocaliserPourApplicationPluriel(
            ChaineLocalisablePluriel("{1} syllabe", "{1} syllabes", "", "Quorvel"), static_cast<uint64_t>(n))));
        texte.replace(QStringLiteral("{1}"), QString::number(n));
        syllabes.emplace_back(texte + compte.arg(nombre), n);
    }
    RemplisCombo(comboSyllabes, syllabes, static_cast<int>(filtre.options.nbSyllabes));
    // The gender list keeps its choices and the current one; its texts tell
    // what each would leave.
    std::map<int, int> const &genres = ctrlRimes->DonneComptesGenres();
    QSignalBlocker const bloqueGenres(comboGenre);
    for (auto const &[genre, texte] : kGenres) {
        auto const trouve = genres.find(genre);
        QString const libelle = Texte(texte) + compte.arg(trouve == genres.end() ? 0 : trouve->second);
        int const i = comboGenre->findData(genre);
        if (i < 0)
            comboGenre->addItem(libelle, genre);
        else if (comboGenre->itemText(i) != libelle)
            comboGenre->setItemText(i, libelle);
    }
    occupe = false;
}

// Brings a list to the given entries and then to the wanted choice. Text and data are both
// compared, position by position, so a count that changes is enough to have the list made again.
// The caller sets occupe, since the signals are not blocked here.
void FenRime::RemplisCombo(QComboBox *combo, std::vector<std::pair<QString, QVariant>> const &entrees,
                           QVariant const &choix)
{
    // The same counts leave the list as it is: most filterings change none.
    bool pareil = combo->count() == static_cast<int>(entrees.size());
    for (int i = 0; pareil && i < combo->count(); ++i)
        pareil = combo->itemText(i) == entrees[static_cast<std::size_t>(i)].first &&
                 combo->itemData(i) == entrees[static_cast<std::size_t>(i)].second;
    if (!pareil) {
        combo->clear();
        for (auto const &[texte, donnee] : entrees)
            combo->addItem(texte, donnee);
    }
    MetsCombo(combo, choix);
}

// Selects by data, not by position. If the user had chosen 7 syllables and the filter leaves none,
// an entry "7" is added at the end; at the next pass the different length has the list made again.
void FenRime::MetsCombo(QComboBox *combo, QVariant const &donnee)
{
    int const i = combo->findData(donnee);
    if (i >= 0) {
        combo->setCurrentIndex(i);
        return;
    }
    // A choice the counts no longer list stays shown, with no count.
    combo->addItem(donnee.toString(), donnee);
    combo->setCurrentIndex(combo->count() - 1);
}

// Copies the filter into the widgets, the opposite way to the option slots. With occupe raised
// those slots stay silent, so setting several widgets starts no filtering. The threshold goes
// through PositionDeSeuil, and a gender missing from the list shows the first entry.
void FenRime::MetsOptionsDansWidgets()
{
    occupe = true;
    OptionsFiltreRimes const &o = filtre.options;
    caseQuasiRimes->setChecked(o.drapeauDebut);
    caseRimesImparfaites->setChecked(o.rimesImparfaites);
    curseurFrequence->setValue(PositionDeSeuil(o.frequenceMinimale));
    int const genre = comboGenre->findData(static_cast<int>(o.genre));
    comboGenre->setCurrentIndex(genre < 0 ? 0 : genre);
    caseFamille->setChecked(o.memeFamillePermise);
    caseMultimot->setChecked(o.multiMotsPermis);
    caseMarques->setChecked(o.marquesPermises);
    occupe = false;
}

// Quasi-rhymes are absent from the structure until they are first asked for. Ticking the box has
// them added and the list rebuilt; unticking just filters them out, so ticking again needs no
// second addition. States 1 and 2 both count as ticked.
void FenRime::PriseQuasiRime(int etat)
{
    if (occupe)
        return;
    if (etat == 0) {
        filtre.options.drapeauDebut = false;
    } else if (etat == 1 || etat == 2) {
        // Added to the structure once: a state restored with the box ticked
        // ticks it again, and the groups must not come twice.
        if (ctrlRimes && ctrlRimes->DonneStructure() && !ctrlRimes->DonneStructure()->ContientQuasiRimes()) {
            // Saved because the rebuild below selects the first rhyme and changes the member.
            UniChaine const id = idRimeSelectionnee;
            ctrlRimes->AjouteQuasiRimesDansStructure({});
            // Set before the rebuild, which hands filtre.options to the controller: with the old
            // value the new groups would be filtered out at once.
            filtre.options.drapeauDebut = true;
            RemplisArbre();
            if (!id.EstVide())
                SelectionneRimeParId(id);
        }
        filtre.options.drapeauDebut = true;
    }
    DemarreFiltre();
}

void FenRime::PriseRimeImparfaite(int etat)
{
    if (occupe)
        return;
    filtre.options.rimesImparfaites = etat != 0;
    DemarreFiltre();
}

void FenRime::PriseCategoriesRime(int index)
{
    if (occupe)
        return;
    // The choice is read from the entry's data, because its text carries the count and changes
    // with each filtering.
    filtre.options.categorie = UniChaine(comboCategories->itemData(index).toString());
    DemarreFiltre();
}

// Besides the filter, this option changes what the rows say, as transcriptions follow the syllable
// count. The rows are kept and marked for rewriting, which CompleteDonneesItems does during the
// filtering asked for at the end.
void FenRime::PriseSyllabesRime(int index)
{
    if (occupe)
        return;
    // Bounded at 0 before the conversion, since a negative number would become a huge unsigned
    // one. 0 is the data of "Tous".
    filtre.options.nbSyllabes = static_cast<uint32_t>(std::max(0, comboSyllabes->itemData(index).toInt()));
    if (ctrlRimes)
        ctrlRimes->MetsFiltre(filtre.options);
    // The transcriptions shown are those of the syllable count chosen.
    for (auto &[g, lignes] : lignesGroupes) {
        g->setData(false, kComplet);
        for (LigneMot &ligne : lignes.mots)
            ligne.complet = false;
    }
    DemarreFiltre();
}

// Another pronunciation of the headword has other rhymes, so the whole list is rebuilt; the
// earlier selection is not looked for, and the first rhyme is taken.
void FenRime::PriseVariantesRime(int index)
{
    if (occupe || !ctrlRimes || index < 0)
        return;
    UniChaine const variante(comboVariantes->itemData(index).toString());
    // Choosing the variant already in use costs no rebuild.
    if (variante == ctrlRimes->DonneVariantePrononciation())
        return;
    ctrlRimes->MetsFiltre(filtre.options);
    ctrlRimes->MetsVariantePrononciation(variante);
    RemplisArbre();
}

void FenRime::PriseFrequenceRime(int valeur)
{
    if (occupe)
        return;
    // The slider gives a position and the filter wants a frequency: position 2 becomes 21.
    filtre.options.frequenceMinimale = SeuilDePosition(valeur);
    DemarreFiltre();
}

void FenRime::PriseGenreRime(int index)
{
    if (occupe)
        return;
    // Read from the entry's data, because the order of the list is not that of the gender numbers.
    filtre.options.genre = OptionsFiltreRimes::eGenreRime(comboGenre->itemData(index).toInt());
    DemarreFiltre();
}

void FenRime::PriseFamilleRime(int etat)
{
    if (occupe)
        return;
    filtre.options.memeFamillePermise = etat != 0;
    DemarreFiltre();
}

void FenRime::PriseMultimot(int etat)
{
    if (occupe)
        return;
    filtre.options.multiMotsPermis = etat != 0;
    DemarreFiltre();
}

void FenRime::PriseMarqueeRime(int etat)
{
    if (occupe)
        return;
    filtre.options.marquesPermises = etat != 0;
    DemarreFiltre();
}

// Shows or hides four options with their labels, and changes the button's text to say what the
// next click will do. The state is recorded at the end, after it has served to compute the new
// one.
void FenRime::PriseBoutonPlusDOption()
{
    bool const montre = !plusDOptions;
    for (QWidget *w : {static_cast<QWidget *>(comboGenre), static_cast<QWidget *>(caseMultimot),
                       static_cast<QWidget *>(caseFamille), static_cast<QWidget *>(caseMarques)}) {
        bool visible = montre;
        // The gender of a final is offered for French words alone; for the other language the
        // option stays hidden even when the rest is shown.
        if (w == comboGenre && ctrlRimes && ctrlRimes->DonneLangue() != eLangue::Francais)
            visible = false;
        int rangee = 0, colonne = 0, h = 0, l = 0;
        grilleOptions->getItemPosition(grilleOptions->indexOf(w), &rangee, &colonne, &h, &l);
        if (QLayoutItem *const e = grilleOptions->itemAtPosition(rangee, 0); e && e->widget())
            e->widget()->setVisible(visible);
        w->setVisible(visible);
    }
    boutonPlusDOptions->setText(montre ? Texte("Moins d’options") : Texte("Plus d’options"));
    plusDOptions = montre;
}

// ---- Selection ----

QModelIndex FenRime::PremiereRime() const
{
    // Reads the proxy, so it sees the rows left by the filter: the first group that still has rows
    // gives its first one, provided that it is a word. Invalid when nothing is left.
    for (int r = 0; r < proxyRimes->rowCount(); ++r) {
        QModelIndex const groupe = proxyRimes->index(r, 0);
        if (proxyRimes->rowCount(groupe) > 0) {
            QModelIndex const premier = proxyRimes->index(0, 0, groupe);
            if (premier.data(kType).toInt() == kTypeMot)
                return premier;
        }
    }
    return QModelIndex();
}

// Selecting here is what fills the definitions pane, through PriseRimeSelectionnee. When no word
// is visible, nothing is selected and the pane is left as it is.
void FenRime::SelectionnePremiereRime()
{
    QModelIndex const premier = PremiereRime();
    if (premier.isValid())
        vueRimes->selectionModel()->setCurrentIndex(premier,
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Looks for a word by its identifier in all the rows made, shown or not, and selects it. False
// when it is absent, or when the filter excludes the first match. A successful call changes
// idRimeSelectionnee through the selection signal.
bool FenRime::SelectionneRimeParId(UniChaine const &id)
{
    if (id.EstVide())
        return false;
    for (QStandardItem *groupe : itemsGroupes) {
        for (int r = 0; r < groupe->rowCount(); ++r) {
            QStandardItem *const cellule = groupe->child(r, 0);
            MotRime *const mot = cellule ? MotDe(cellule->index()) : nullptr;
            if (!mot || mot->DonneID() != id)
                continue;
            QModelIndex vu = proxyRimes->mapFromSource(cellule->index());
            // Absent from the proxy but retained by the filter: the two together mean that the
            // group's limit alone hides the word. A word the filter refused is not forced back
            // into view.
            if (!vu.isValid() && cellule->data(kRetenu).toBool()) {
                // Cut by its group's limit: the group is unveiled.
                MetsDevoilement(groupe, true);
                vu = proxyRimes->mapFromSource(cellule->index());
            }
            if (!vu.isValid())
                return false;
            vueRimes->expand(vu.parent());
            vueRimes->selectionModel()->setCurrentIndex(vu, QItemSelectionModel::ClearAndSelect |
                                                                QItemSelectionModel::Rows);
            return true;
        }
    }
    return false;
}

// Accepts an index of the proxy alone; one from the source model, or a hidden row, is ignored. The
// scroll position is put back last, so defilementPermis set to false wins over centrer.
void FenRime::SelectionneIndex(QModelIndex const &index, bool defilementPermis, bool centrer)
{
    if (!index.isValid() || index.model() != proxyRimes || vueRimes->isRowHidden(index.row(), index.parent()))
        return;
    int const valeur = vueRimes->verticalScrollBar()->value();
    vueRimes->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Current | QItemSelectionModel::Rows);
    if (centrer)
        vueRimes->scrollTo(index, QAbstractItemView::PositionAtCenter);
    if (!defilementPermis)
        vueRimes->verticalScrollBar()->setValue(valeur);
}

// Goes to the first word of the next or previous group that has visible rows. When there is none
// in that direction, the heading found first is kept and the selection returns to the first word
// of the current group.
void FenRime::SauteAuGroupeVoisin(bool versLeBas)
{
    QModelIndex courant = vueRimes->currentIndex();
    if (!courant.isValid())
        return;
    QModelIndex entete = courant.siblingAtColumn(0);
    // The current row may be a word, whose parent is the heading, or the heading itself; a service
    // row leads to an invalid index and the method stops.
    while (entete.isValid() && entete.data(kType).toInt() != kTypeGroupe)
        entete = entete.parent();
    if (!entete.isValid())
        return;
    int const rangees = proxyRimes->rowCount();
    for (int r = entete.row() + (versLeBas ? 1 : -1); r >= 0 && r < rangees; r += versLeBas ? 1 : -1) {
        QModelIndex const autre = proxyRimes->index(r, 0);
        if (autre.data(kType).toInt() == kTypeGroupe && proxyRimes->rowCount(autre) > 0) {
            entete = autre;
            break;
        }
    }
    if (proxyRimes->rowCount(entete) > 0) {
        vueRimes->expand(entete);
        SelectionneIndex(proxyRimes->index(0, 0, entete), true, true);
    }
}

// Moves to the next word, opening on the way what stands before it. The loop goes on while it
// meets headings and "more" rows and stops on another type of row or at the edge of the list,
// where the selection stays as it is. With no current row it starts from the first rhyme.
void FenRime::DeplaceSelection(bool versLeBas)
{
    QModelIndex const depart = vueRimes->currentIndex().siblingAtColumn(0);
    QModelIndex n = depart.isValid() ? (versLeBas ? vueRimes->indexBelow(depart) : vueRimes->indexAbove(depart))
                                     : PremiereRime();
    auto const suivant = [&](QModelIndex const &i) {
        return versLeBas ? vueRimes->indexBelow(i) : vueRimes->indexAbove(i);
    };
    while (n.isValid()) {
        int const type = n.data(kType).toInt();
        if (type == kTypeGroupe) {
            // A folded group is unfolded on the way, so that its rows are reached.
            vueRimes->expand(n);
            if (!versLeBas) {
                // Coming from below, the last row of that group comes next.
                QModelIndex const dessus = vueRimes->indexAbove(n);
                if (dessus.isValid() && dessus.data(kType).toInt() == kTypeGroupe)
                    vueRimes->expand(dessus);
            }
            // Taken after the unfolding, since the neighbour of a heading is different once its
            // group is open.
            n = suivant(n);
            continue;
        }
        if (type == kTypePlus) {
            QStandardItem *const groupe = modeleRimes->itemFromIndex(proxyRimes->mapToSource(n.parent()));
            if (versLeBas && groupe && !groupe->data(kDevoile).toBool()) {
                // The words cut by the limit come in, and the next one is selected.
                QPersistentModelIndex const precedent = proxyRimes->mapToSource(vueRimes->indexAbove(n));
                MetsDevoilement(groupe, true);
                n = suivant(proxyRimes->mapFromSource(precedent));
                continue;
            }
            // Going up, or when the group is unveiled already, the "more" row is stepped over, so
            // the keyboard does not fold a group by passing through.
            n = suivant(n);
            continue;
        }
        break;
    }
    // Landing on the row for more results selects it like any other, and PriseRimeSelectionnee
    // then asks for all of them.
    if (n.isValid())
        SelectionneIndex(n.siblingAtColumn(0), true, false);
}

// Left and right fold and unfold a heading; on a word they move the highlight between the word and
// its transcription. The second case leaves the selection model alone, so the definition is not
// loaded again.
void FenRime::DeplaceCellule(bool versLaDroite)
{
    QModelIndex const courant = vueRimes->currentIndex();
    if (!courant.isValid())
        return;
    QModelIndex const premiere = courant.siblingAtColumn(0);
    if (proxyRimes->rowCount(premiere) > 0) {
        // A heading folds and unfolds.
        vueRimes->setExpanded(premiere, versLaDroite);
        return;
    }
    int const colonne = versLaDroite ? 1 : 0;
    QModelIndex const cible = courant.siblingAtColumn(colonne);
    int const type = cible.data(kType).toInt();
    // A cell without a word or a transcription, or a hidden column, leaves the highlight in place,
    // so colonneSelection does not point to something that cannot be seen.
    if (!cible.isValid() || (type != kTypeMot && type != kTypeTranscription) ||
        vueRimes->header()->isSectionHidden(colonne))
        return;
    colonneSelection = colonne;
    // Nothing in the models has changed, so the view has to be told to repaint; the delegate reads
    // the new column while painting.
    vueRimes->viewport()->update();
}

// Reacts to a newly selected row. A word is recorded in the window and the controller and its
// definition is shown; a "more" row toggles its group; the row for more results loads them all.
// Losing the selection, or selecting a heading, changes nothing.
void FenRime::PriseRimeSelectionnee(QItemSelection const &selection, QItemSelection const &)
{
    if (!ctrlRimes || selection.isEmpty() || selection.indexes().isEmpty())
        return;
    QModelIndex const vu = selection.indexes().first();
    QModelIndex const source = proxyRimes->mapToSource(vu);
    int const type = source.data(kType).toInt();
    if (type == kTypePlus) {
        // The "more" row unveils or folds its group.
        QStandardItem *const groupe = modeleRimes->itemFromIndex(source.parent());
        MetsDevoilement(groupe, groupe && !groupe->data(kDevoile).toBool());
        return;
    }
    if (type == kTypePlusDeResultats) {
        // Raised for the length of the rebuild: AppliqueFiltre reads it there and retains the note
        // about filter options. The next filtering, with the flag down again, removes it.
        montreLignesType7 = true;
        // The window's options go back to the controller at each filtering:
        // they must ask for every result too.
        filtre.options.drapeauFin = true;
        ctrlRimes->MetsFiltre(filtre.options);
        ctrlRimes->AfficheTousLesResultats({});
        RemplisArbre();
        montreLignesType7 = false;
        return;
    }
    MotRime *const mot = MotDe(source);
    if (!mot)
        return;
    idRimeSelectionnee = mot->DonneID();
    ctrlRimes->MetsIdRime(idRimeSelectionnee);
    // The result is handed over to the caller, so the smart pointer frees it on return; the
    // controller is given a bare pointer for the call.
    std::unique_ptr<InterfaceRovavo_MotResultat> const resultat(
        ctrlRimes->DonneMotResultatPourFragment(mot->DonneFragmentEncoday()));
    ctrlRimes->MetsListeMots(resultat.get(), mot->DonneChaineMot(), UniChaine(), 0);
    // The pane is marked out of date before the update is asked for, and both come after the
    // controller has received the new word, so that the content read is that of this word.
    afficheurDefs->MetsARafraichir(true);
    afficheurDefs->MetsAJourContenu();
    emit SignalMetsAJourListeRemplacement(ctrlRimes);
}

// Plays the current word, whichever cell is highlighted. Space and a double click on the
// transcription lead here, with Shift setting avecVedette. Rows that are not words, and a
// controller that cannot play, do nothing.
void FenRime::JoueSelection(bool avecVedette)
{
    if (!ctrlRimes || !ctrlRimes->PeutJouerAudio())
        return;
    MotRime *const mot = MotDe(proxyRimes->mapToSource(vueRimes->currentIndex()));
    if (!mot)
        return;
    derniersFichiersLus.clear();
    for (UniChaine const &f : ctrlRimes->DonneFichiersAudio(*mot, avecVedette, true))
        derniersFichiersLus << QString(f);
    if (!lecteurPrononciation)
        lecteurPrononciation = std::make_shared<GestionnaireLecturePrononciation>();
    // What was playing is stopped before the new files are queued, so pressing several times does
    // not pile the words up; the reading starts once all the files are in.
    lecteurPrononciation->ArreteLecture();
    for (QString const &f : derniersFichiersLus)
        lecteurPrononciation->AjouteFichierALire(f);
    lecteurPrononciation->DemarreLecture();
}

// Follows the press of a mouse button and moves the highlight to the cell pressed; the frequency
// column sends it to the word. A press in the column already chosen returns at once, so the sound
// is played when the highlight arrives on the transcriptions.
void FenRime::PriseItemClicked(QModelIndex const &index)
{
    if (!index.isValid() || index.column() == colonneSelection)
        return;
    int const type = index.data(kType).toInt();
    if (type == kTypeMot || type == kTypeTranscription)
        colonneSelection = index.column();
    else if (type == kTypeFrequence)
        colonneSelection = 0;
    else
        return;
    vueRimes->viewport()->update();
    if (colonneSelection != 1 || !ctrlRimes || !ctrlRimes->PeutJouerAudio())
        return;
    Qt::KeyboardModifiers const touches = QGuiApplication::keyboardModifiers();
    MotRime *const mot = MotDe(proxyRimes->mapToSource(index));
    if (!mot)
        return;
    derniersFichiersLus.clear();
    // The keys choose among the files: the second argument is true unless Alt is held, the third
    // is true when Shift is. JoueSelection takes the second from its caller and sets the third to
    // true.
    for (UniChaine const &f : ctrlRimes->DonneFichiersAudio(*mot, (touches & Qt::AltModifier) == 0,
                                                            (touches & Qt::ShiftModifier) != 0))
        derniersFichiersLus << QString(f);
    if (!lecteurPrononciation)
        lecteurPrononciation = std::make_shared<GestionnaireLecturePrononciation>();
    lecteurPrononciation->ArreteLecture();
    for (QString const &f : derniersFichiersLus)
        lecteurPrononciation->AjouteFichierALire(f);
    lecteurPrononciation->DemarreLecture();
}

// Also called for the Enter key, with the current index. On a transcription it plays the word;
// elsewhere it asks the window to look the word up. An invalid index and rows without a word do
// nothing.
void FenRime::PriseRimeDoubleCliquee(QModelIndex const &index)
{
    QModelIndex const source = proxyRimes->mapToSource(index);
    if (source.column() == 1) {
        JoueSelection((QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0);
        return;
    }
    MotRime *const mot = MotDe(source);
    if (!mot || !ctrlRimes)
        return;
    std::unique_ptr<InterfaceRovavo_MotResultat> const resultat(
        ctrlRimes->DonneMotResultatPourFragment(mot->DonneFragmentEncoday()));
    if (!resultat)
        return;
    Qt::KeyboardModifiers const touches = QGuiApplication::keyboardModifiers();
    // The pointer holds for the time of the signal only, as the result is freed when this method
    // returns; a receiver must not keep it. The held keys travel as three flags.
    emit SignalMotDoubleCliquay(resultat.get(), touches & Qt::AltModifier, touches & Qt::ControlModifier,
                                touches & Qt::ShiftModifier, true);
}

// An opened group leaves the list of folded ones, so the next filtering does not fold it again.
void FenRime::PriseItemExpanded(QModelIndex const &index)
{
    int const numero = proxyRimes->mapToSource(index).data(kNumero).toInt();
    numerosReplies.erase(std::remove(numerosReplies.begin(), numerosReplies.end(), numero), numerosReplies.end());
}

// Records the group's number once, so that AppliqueDepliement folds it again after each filtering
// and the saved state keeps it.
void FenRime::PriseItemCollapsed(QModelIndex const &index)
{
    QModelIndex const source = proxyRimes->mapToSource(index);
    int const numero = source.data(kNumero).toInt();
    if (std::find(numerosReplies.begin(), numerosReplies.end(), numero) == numerosReplies.end())
        numerosReplies.push_back(numero);
    // Folding an unveiled group brings its limit back: opened again, it shows its first words and
    // not the whole list.
    if (QStandardItem *const groupe = modeleRimes->itemFromIndex(source); groupe && groupe->data(kDevoile).toBool())
        MetsDevoilement(groupe, false);
}

// ---- States ----

void FenRime::MemoriseEtat(EtatAbstrait *etat, CtrlDictionnaires *)
{
    auto *const rimes = dynamic_cast<EtatRimes *>(etat);
    if (!rimes)
        return;
    // The sort, the search mode, the typed text, the rhyme and the folded groups are saved. The
    // filter options are not: RetablisEtat takes them from the controller.
    rimes->colonneTri = colonneTri;
    rimes->ordreTri = ordreTri;
    rimes->modeRecherche = filtre.modeRecherche;
    rimes->ChaineRecherche = filtre.texte;
    rimes->idRime = idRimeSelectionnee;
    // Folded groups are kept as 0; the others show their words.
    auto devoilement = std::make_shared<EtatRimes::EtatsDevoilement>();
    for (int numero : numerosReplies)
        (*devoilement)[numero] = 0;
    rimes->etatsDevoilement = std::move(devoilement);
    // Tells RetablisEtat that the sort in this state was chosen in the window, and is not a
    // default to be ignored.
    rimes->memorisayParFenetre = true;
}

void FenRime::RetablisEtat(EtatAbstrait const *etat, CtrlDictionnaires *ctrl)
{
    auto const *const rimes = dynamic_cast<EtatRimes const *>(etat);
    if (!rimes)
        return;
    if (auto *const c = dynamic_cast<CtrlRimes *>(ctrl))
        ctrlRimes = c;
    // A state the window never filled keeps the window's own sort (the
    // frequency, most frequent first), not the state's defaults.
    if (rimes->memorisayParFenetre) {
        colonneTri = rimes->colonneTri;
        ordreTri = rimes->ordreTri;
    } else {
        colonneTri = 2;
        ordreTri = 1;
    }
    // Any mode but 1 is read as 0, so an unexpected value cannot leave the window between two
    // modes. The saved text comes back in mode 0 alone, where it is a filter; in mode 1 it was
    // just a search being typed.
    filtre.modeRecherche = rimes->modeRecherche == 1 ? 1 : 0;
    filtre.texte = filtre.modeRecherche == 0 ? rimes->ChaineRecherche : UniChaine();
    MetsTexteChampFiltre(QString(filtre.texte));
    idRimeSelectionnee = rimes->idRime;
    numerosReplies.clear();
    // An entry equal to 0 is a folded group: a state holding 5 with 0 and 9 with 1 folds group 5
    // alone. Groups without an entry are open.
    if (rimes->etatsDevoilement)
        for (auto const &[numero, deplie] : *rimes->etatsDevoilement)
            if (!deplie)
                numerosReplies.push_back(numero);
    // Starts from fresh options because TriPourColonne builds on the type it is given: for the
    // transcription column, the clicks made before the restoration would otherwise change the
    // result.
    optionsTri = OptionsTriRimes();
    if (ctrlRimes) {
        // The controller refreshes first; the list is then built on the
        // structure it holds now, never on the rows of the one before.
        ctrlRimes->RafraichisSiNecessaire();
        filtre.options = ctrlRimes->DonneFiltre();
        optionsTri = TriPourColonne(optionsTri, colonneTri, ordreTri);
        RemplisArbre();
        MetsOptionsDansWidgets();
        if (!idRimeSelectionnee.EstVide())
            SelectionneRimeParId(idRimeSelectionnee);
    }
}

// ---- The rest of the work ----

UniChaine FenRime::DonneSelection()
{
    // The word of the current row whatever the cell; a heading, a service row or an outdated list
    // gives an empty text.
    MotRime *const mot = MotDe(proxyRimes->mapToSource(vueRimes->currentIndex()));
    return mot ? mot->DonneChaineMot() : UniChaine();
}

// Ties the pane to the definitions that go with the rhymes. A controller of another type, or none,
// takes the pane's source away instead of keeping the previous word's.
void FenRime::MetsCtrlDefinitions(CtrlDictionnaires *c)
{
    auto *const definitions = dynamic_cast<CtrlDefinitionsLocutions *>(c);
    afficheurDefs->MetsSource(definitions);
    definitionsOntCtrl = definitions != nullptr;
    if (definitions)
        definitions->MetsModeListe(true);
}

bool FenRime::ACtrlDefinitions(CtrlDictionnaires *)
{
    // Both are needed: the pane may have lost its source since the controller was set.
    return definitionsOntCtrl && afficheurDefs->DonneSource() != nullptr;
}

void FenRime::OublieCtrlDefinitions(CtrlDictionnaires *c)
{
    if (c && c == afficheurDefs->DonneSource()) {
        afficheurDefs->MetsARafraichir(true);
        afficheurDefs->MetsAJourContenu();
    }
}

void FenRime::Imprime(QPrinter *imprimante)
{
    if (Imprimante *const service = Imprimante::Instance(2, QString(), 2))
        service->ImprimeListe(DonneContextePerso(), imprimante, vueRimes, Imprimante::kListeOuvrage, 2);
}

// Handles links to resources alone; for other actions false leaves the link to the caller.
bool FenRime::TraiteLienInterne(CtrlDictionnaires *, TypeAction action, ParametresLien const &parametres,
                                ObjetMonoplateforme *)
{
    if (action != kActionRessource)
        return false;
    // A path from the page's parameters never goes to the system opener as
    // it is: the works' rule opens the resource folders' harmless files only.
    QString const chemin = QString(XMLGenerateurOuvrage::DonneCheminRessourceAvecParametresDeLien(parametres));
    if (!chemin.isEmpty())
        OuvertureLiensOuvrage::OuvreFichier(this, FichiersLiensOuvrage::UrlRessource(chemin));
    // A resource link counts as handled even when its parameters give no path, so that nobody else
    // tries to follow it.
    return true;
}

// Web addresses with a host go to the external browser; every other scheme, and an address without
// a host, is ignored. The scheme is put in lower case before the comparison.
void FenRime::PriseUrlChangay(QUrl const &url)
{
    QString const schema = url.scheme().toLower();
    if ((schema != QLatin1String("http") && schema != QLatin1String("https")) || url.host().isEmpty())
        return;
    RoutinesGeneralesQt::LanceFureteurExterne(DonneContexteLocalisationApplication(), DonneLocaleApplication(), url,
                                              true);
}

// Gives the focus back to the part that had it last, the list or the definitions, as recorded by
// eventFilter. The list takes it when that part is hidden or was never set. With no row at all,
// the focus is left where it is.
void FenRime::MetsFocus(Qt::FocusReason raison)
{
    if (!proxyRimes || proxyRimes->rowCount() == 0)
        return;
    QWidget *const cible = derniereZoneActive && derniereZoneActive->isVisibleTo(this)
                               ? derniereZoneActive.data()
                               : static_cast<QWidget *>(vueRimes);
    cible->setFocus(raison);
}

// When the window becomes active again, the list takes the focus so that the arrow keys work at
// once; for other reasons the base class decides.
void FenRime::focusInEvent(QFocusEvent *evenement)
{
    if (evenement->reason() == Qt::ActiveWindowFocusReason) {
        vueRimes->setFocus(Qt::ActiveWindowFocusReason);
        return;
    }
    OuvrageAbstrait::focusInEvent(evenement);
}

// Gives the definitions pane a name for screen readers: the page title, a stop, then the content
// without its markup. True is returned just when the name has changed and been announced, on which
// eventFilter holds the focus event back.
bool FenRime::NommeVolet()
{
    UniChaine texte;
    if (CtrlDictionnaires *const d = ctrlRimes ? ctrlRimes->DonneCtrlDefinitions() : nullptr) {
        UniChaine contenu = d->DonneDonneesEtat();
        int const position = AccessibiliteQt::TrouvePosPremiereOccurence(contenu, AccessibiliteQt::kBaliseContenu);
        // Whatever stands before the content mark is cut off, so it is not read aloud. Without the
        // mark, the whole text is kept.
        if (position > 0)
            contenu.EnleveDebut(static_cast<unsigned int>(position));
        texte = d->DonneTitrePage(UniChaine(), true);
        texte += AccessibiliteQt::kPoint;
        texte += contenu;
        texte.NettoieHTML();
    }
    nomAccessible = texte;
    if (afficheurDefs->accessibleName() == QString(texte))
        return false;
    afficheurDefs->setAccessibleName(QString(texte));
    AccessibiliteOuvrages::Annonce(afficheurDefs, QAccessible::NameChanged);
    return true;
}

void FenRime::PriseSauvegardeDeFenetre()
{
    PrefsQt::Instance()->MetsValeur(0, UniChaine(QString::fromLatin1(kCleSeparateur)), separateur->saveState());
}

// Restores the saved splitter position. With nothing saved, or a state the splitter refuses, the
// list takes 60 percent and the pane 40: 600 and 400 for a width of 1000.
void FenRime::PriseRetablissementDeFenetre()
{
    QByteArray const etat =
        PrefsQt::Instance()->DonneValeur(0, UniChaine(QString::fromLatin1(kCleSeparateur)), QByteArray()).toByteArray();
    if (etat.isEmpty() || !separateur->restoreState(etat)) {
        int const largeur = width();
        separateur->setSizes({static_cast<int>(std::lround(0.6 * largeur)),
                              static_cast<int>(std::lround(0.4 * largeur))});
    }
    panneauSecondaire->setVisible(panneauSecondaireVisible);
}

// Gathers the focus of both panes, the keys of the list, and the mouse and wheel events of its
// viewport. True keeps an event from the widget; what is not handled goes on to the base class.
bool FenRime::eventFilter(QObject *objet, QEvent *evenement)
{
    if (evenement->type() == QEvent::FocusIn) {
        if (objet == vueRimes) {
            derniereZoneActive = vueRimes;
        } else if (DAfficheurHtmlAbstraitPourQuorvel *const a = afficheurDefs->DonneAfficheur();
                   a && a->EstCeWebView(objet)) {
            derniereZoneActive = a->PreteMoiEnWidget();
            // The name is made with the content the pane holds now, as the focus enters it, so an
            // unread change of word is noticed at that moment.
            if (AccessibiliteOuvrages::EstActive() && NommeVolet())
                return true;
        }
    }
    if (objet == vueRimes && evenement->type() == QEvent::KeyPress) {
        auto *const touche = static_cast<QKeyEvent *>(evenement);
        if (touche->key() == Qt::Key_Space) {
            JoueSelection((touche->modifiers() & Qt::ShiftModifier) != 0);
            return true;
        }
        if (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) {
            PriseRimeDoubleCliquee(vueRimes->currentIndex());
            return true;
        }
        bool const alt = (touche->modifiers() & Qt::AltModifier) != 0;
        QScrollBar *const barre = vueRimes->verticalScrollBar();
        switch (touche->key()) {
        case Qt::Key_Tab:
        // Tab and Shift+Tab are let through, so the focus can leave the list. All the other keys
        // end here, and the view's own keyboard handling does not run.
        case Qt::Key_Backtab: return false;
        case Qt::Key_Left: DeplaceCellule(false); return true;
        case Qt::Key_Right: DeplaceCellule(true); return true;
        case Qt::Key_Up:
            alt ? SauteAuGroupeVoisin(false) : DeplaceSelection(false);
            return true;
        case Qt::Key_Down:
            alt ? SauteAuGroupeVoisin(true) : DeplaceSelection(true);
            return true;
        // The page, Home and End keys move the scroll bar and leave the selection where it is, so
        // browsing a long list loads no definition.
        case Qt::Key_PageUp: barre->setValue(barre->value() - barre->pageStep()); return true;
        case Qt::Key_PageDown: barre->setValue(barre->value() + barre->pageStep()); return true;
        case Qt::Key_Home: barre->setValue(barre->minimum()); return true;
        case Qt::Key_End: barre->setValue(barre->maximum()); return true;
        default:
            // The dictionaries window handles the other keys (its search field, its shortcuts).
            emit SignalClavier(touche);
            return true;
        }
    }
    if (objet == vueRimes->viewport()) {
        if (evenement->type() == QEvent::MouseMove) {
            auto *const souris = static_cast<QMouseEvent *>(evenement);
            int const type = vueRimes->indexAt(souris->position().toPoint()).data(kType).toInt();
            bool const lien = type == kTypePlus || type == kTypePlusDeResultats || type == kTypeReglages;
            // This filter sees the move before the delegate does: it sets the arrow on headings,
            // and ListeRimeDeleguay::editorEvent may then put the hand back over a title.
            vueRimes->viewport()->setCursor(lien ? Qt::PointingHandCursor : Qt::ArrowCursor);
        } else if (evenement->type() == QEvent::MouseButtonRelease) {
            auto *const souris = static_cast<QMouseEvent *>(evenement);
            if (vueRimes->indexAt(souris->position().toPoint()).data(kType).toInt() == kTypeReglages)
                if (Appli *const appli = Appli::Instance())
                    appli->OuvrePreferencesSurPage(9, 0);
        } else if (evenement->type() == QEvent::Wheel) {
            auto *const roulette = static_cast<QWheelEvent *>(evenement);
            // With Control held, the turn of the wheel becomes a zoom request and the list does
            // not scroll; otherwise the event follows its normal way.
            if ((roulette->modifiers() & Qt::ControlModifier) != 0) {
                emit SignalRouletteZoom(roulette->angleDelta().y());
                return true;
            }
        }
    }
    return OuvrageAbstrait::eventFilter(objet, evenement);
}
