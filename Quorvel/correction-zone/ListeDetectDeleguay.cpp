/*
 * Paints the rows of the detections list, tells where the clickable parts of a row lie, and
 * supplies the menu of alternative texts with the function that places such a widget. Each paint
 * fills the background, moves the painter's origin to the row's corner and hands over to one
 * routine per row type. Two labels and one check box serve as stamps for all rows, so a routine
 * gives them text and size again before drawing. While painting, the routines store elision,
 * forced tooltip and button offsets in the model's scratch roles. The hit rectangles read the
 * offsets back, so a button is found where the last paint put it.
 */
#include "Quorvel/correction-zone/ListeDetectDeleguay.h"

#include <algorithm>
#include <cmath>
#include <list>

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionToolButton>
#include <QSvgRenderer>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/correction-zone/IServicesZoneTexte.h"
#include "Quorvel/correction-zone/ListeCorrModele.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/detections/ElementsStructureLDD.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "libappgui/gui/ThemesSysteme.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libguikit/core/DLabelElision.h"
#include "libguikit/core/DTreeViewRapide.h"
#include "libguikit/core/ModulateurFont.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/core/StPainterEtat.h"
#include "libguikit/style/DStyleProxy.h"

namespace {

QColor const kCouleurNombre(128, 128, 128);
QColor const kCouleurCorrigee(12, 126, 12);
QColor const kCouleurIgnoree(145, 145, 145);
QColor const kCouleurLignesLangue(221, 221, 221);
QColor const kCouleurTroncage(128, 128, 128);
// Opacity of the texts of a treated row. It is not applied when the system themes are fully
// disabled.
constexpr double kOpaciteTraitee = 0.3;
constexpr double kOpaciteSectionNonCochee = 0.6;
// These sides are plain pixels, not multiplied by the zoom, while the margins around them are. At
// zoom 1.5 a button stays 18 wide and its margin, cut to a whole number, goes from 3 to 4. The
// drawing and the hit rectangles share these values and must change together.
constexpr int kCoteBouton = 18;
constexpr int kCoteCase = 12;
constexpr int kCoteFleche = 12;

QString const kChevronOuvert = QStringLiteral(":/Images/chevron-cercle-bas-fonce.svg");
QString const kChevronFerme = QStringLiteral(":/Images/chevron-cercle-droite-fonce.svg");
QString const kIconeInfo = QStringLiteral(":/Images/LDDBoutonInfo.svg");
QString const kIconeTri = QStringLiteral(":/Images/DicoPerso/line.3.horizontal.decrease.circle.svg");

QString Texte(char const *identifiant)
{
    return LocalisateurContextuel(ChaineLocalisable(identifiant, "", "Quorvel"),
                                  DonneContexteLocalisationApplication(), DonneLocaleApplication());
}

QString Formate(UniChaineFormatee const &texte) { return QString(texte.DonneChaineFormatee()); }

// Used before measuring a text with font metrics, which would otherwise count the characters of
// the markup in the width.
QString SansBalises(QString const &texte)
{
    UniChaine t(texte);
    t.NettoieHTML();
    return QString(t);
}

// The check box of a coloured section, its indicator in the section's colour.
QString FeuilleCaseACocher(QColor const &c, QString const &alpha)
{
    // The three colour channels fill the first three places and the opacity, a text such as 75%,
    // fills the last. It goes in last, so its percent sign cannot be taken for the start of
    // another place marker.
    return QStringLiteral("QCheckBox::indicator { width: 10px; height: 10px; padding: 2px; border-radius: 3px; "
                          "background: rgba(%1,%2,%3,%4); }\n"
                          "QCheckBox::indicator:checked { image: url(\":Images/icone-crochet-blanc.svg\"); }\n"
                          "QCheckBox::indicator:unchecked { image: none; }")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(alpha);
}

// The chevrons and icons are drawn at every paint of their rows: each file is
// parsed once.
QSvgRenderer *Rendu(QString const &chemin)
{
    // A path seen for the first time gets a null entry, which is how a file not yet loaded is
    // recognised. The application object owns the renderers, so the pointers kept here are good as
    // long as it lives. The map has no lock: GUI thread only.
    static QHash<QString, QSvgRenderer *> rendus;
    QSvgRenderer *&r = rendus[chemin];
    if (r == nullptr)
        r = new QSvgRenderer(chemin, qApp);
    return r;
}

} // namespace

// ---------------------------------------------------------------------------
// ListeDetectDeleguay

ListeDetectDeleguay::ListeDetectDeleguay(DTreeViewRapide *v, IServicesZoneTexte *z)
    : QStyledItemDelegate(v), vue(v), zone(z), labelA(std::make_unique<DLabelElision>()),
      labelB(std::make_unique<DLabelElision>()), caseACocher(std::make_unique<QCheckBox>())
{
    // The labels have no parent and are not shown as windows; they are only rendered into the
    // rows. Their translucent background lets the row's fill and selection show through.
    for (DLabelElision *label : {labelA.get(), labelB.get()}) {
        label->setObjectName(QStringLiteral("LabelListePrisme"));
        label->setAttribute(Qt::WA_TranslucentBackground);
    }
    // The first label carries titles and texts, which may be cut at the end. The second carries
    // the count of a section, which is given its full width instead of being cut.
    labelA->PrendsModeElision(DLabelElision::ElisionFin);
    labelB->PrendsModeElision(DLabelElision::ElisionAucune);
}

// Defined here, where the types held by the unique_ptr members are complete, as their deletion
// requires.
ListeDetectDeleguay::~ListeDetectDeleguay() = default;

void ListeDetectDeleguay::PriseZoom(double taille)
{
    // The zoom is limited from above before it is stored. The signal carries an invalid index
    // because it concerns no single row: the view lays out its items again and asks for the new
    // heights.
    zoom = std::min(taille, kZoomMax);
    emit sizeHintChanged(QModelIndex());
}

ElementLDD *ListeDetectDeleguay::Element(QModelIndex const &index) const
{
    // Null for an invalid index and for an index of any other model class, a proxy for instance.
    // The callers test for null rather than assume a row of this model.
    if (!index.isValid())
        return nullptr;
    auto const *modele = qobject_cast<ListeCorrModele const *>(index.model());
    return modele != nullptr ? modele->DonneElement(index) : nullptr;
}

QFont ListeDetectDeleguay::PolicePetite() const
{
    // The view's font made smaller by one. The hit rectangles measure with it, as they have no
    // painter to take a font from.
    QFont const base = vue != nullptr ? vue->font() : QFont();
    return RoutinesGeneralesQt::ModulateurFont::Instance()->DonneFontPointVersPixelsAvecDiff(base, -1);
}

QPoint ListeDetectDeleguay::PositionPointeur() const
{
    // Read from the cursor at the moment of the call, since a paint receives no mouse event. The
    // result is in viewport coordinates, like the rectangle in the style option, so the two can be
    // compared directly. Without a view it is a point outside the viewport.
    return vue != nullptr ? vue->viewport()->mapFromGlobal(QCursor::pos()) : QPoint(-1, -1);
}

bool ListeDetectDeleguay::PrismeCoche(ElementLDD const *element) const
{
    // Without a text zone, or for an element without filter, the section counts as unchecked.
    Filtre const *filtre = element->DonneFiltre();
    return zone != nullptr && filtre != nullptr && zone->DonneEtatCochePrisme(filtre->DonneId());
}

QSize ListeDetectDeleguay::sizeHint(QStyleOptionViewItem const &option, QModelIndex const &) const
{
    // The height is rounded, then made odd, which gives the row a single middle pixel line. At
    // zoom 1 a font height of 16 gives 19, kept as it is, and 17 gives 20, raised to 21. The width
    // is 0: this delegate asks for no particular width.
    int const a = static_cast<int>(std::lround((QFontMetricsF(option.font).height() + 3) * zoom));
    return {0, a % 2 != 0 ? a : a + 1};
}

int ListeDetectDeleguay::DonneNiveau(ElementLDD const *element) const
{
    if (element == nullptr)
        return 0;
    // The level is counted from the model's root, which is itself not counted. Without a model the
    // root is null and the walk goes up to an element that has no parent.
    auto const *modele = vue != nullptr ? qobject_cast<ListeCorrModele const *>(vue->model()) : nullptr;
    ElementLDD const *racine = modele != nullptr ? modele->DonneRacine() : nullptr;
    ElementLDD const *parent = element->DonneParent();
    if (parent == racine && element->DonneTypeLigne() == ElementLDD::kLigneOrdinaire)
        return 1;
    // Each navigable ancestor adds one level. An ordinary ancestor directly under the root adds
    // one more, because it is itself drawn at level 1 by the test above. So a child of a navigable
    // section title under the root is at level 1, and a child of a navigable ordinary row under
    // the root is at level 2.
    int niveau = 0;
    // The model stops at that depth too; a tree that loops ends there.
    for (int garde = 0; parent != nullptr && parent != racine && garde < 256; ++garde) {
        if (parent->EstNavigable())
            ++niveau;
        if (parent->DonneParent() == racine && parent->DonneTypeLigne() == ElementLDD::kLigneOrdinaire)
            ++niveau;
        parent = parent->DonneParent();
    }
    return niveau;
}

double ListeDetectDeleguay::Indente(QPainter *painter, ElementLDD const *element) const
{
    // Moves the painter and returns the total distance, which callers subtract from the width left
    // for text. At zoom 1, level 0 gives 3 and level 2 gives 3 + 20 + 3 = 26. The shift stays in
    // force on return, so the caller must have saved the painter's state.
    double const l = 3 * zoom;
    int const C = DonneNiveau(element);
    double D = l + 10 * zoom * C;
    painter->translate(l, 0);
    painter->translate(10 * zoom * C, 0);
    if (C > 0) {
        painter->translate(l, 0);
        D += l;
    }
    return D;
}

QString ListeDetectDeleguay::AppliqueMarquesRectification(QString s)
{
    // The markers are searched in escaped form, as they appear in text meant for a rich-text
    // label.
    static QString const ouvre = QStringLiteral("&lt;rectif&gt;");
    static QString const ferme = QStringLiteral("&lt;/rectif&gt;");
    // The text between the last pair is lowered because small capitals change only lower-case
    // letters: capitals would keep their full size. The lowered piece begins with the opening
    // marker itself, already in lower case, so the replacement below still finds it.
    qsizetype const p1 = s.lastIndexOf(ouvre);
    qsizetype const p2 = s.lastIndexOf(ferme);
    // Only a well-ordered last pair is lowered; a closing marker missing or
    // before the opening one leaves the text's case as it is.
    if (p1 >= 0 && p2 > p1)
        s = s.left(p1) + s.mid(p1, p2 - p1).toLower() + s.mid(p2);
    // Every marker is replaced, including those of earlier pairs, whose text keeps its case.
    s.replace(ouvre, QStringLiteral("<span style=\"font-variant:small-caps; \">"));
    s.replace(ferme, QStringLiteral("</span>"));
    return s;
}

void ListeDetectDeleguay::PeinsLabel(QPainter *painter, DLabelElision &label) const
{
    // Draws at the painter's current origin, so the caller translates first and has already set
    // the label's size, text and font.
    label.render(painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
}

void ListeDetectDeleguay::paint(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index) const
{
    // A row without element draws nothing at all, not even the background.
    ElementLDD *e = Element(index);
    if (e == nullptr || painter == nullptr)
        return;
    QStyleOptionViewItem copie(option);
    // Leaves a margin of 3.5 times the zoom on each side. A coloured row gives it up below and
    // uses the full rectangle, so the width received by the row routines differs between the two
    // cases.
    copie.rect = QRectF(3.5 * zoom, option.rect.y(), option.rect.width() - 7 * zoom, option.rect.height()).toRect();
    // The label is shared: a highlighted section title painted earlier may have left its colour
    // behind the ellipsis.
    labelA->PrendsCouleurFondElipse(Qt::transparent);

    // Black stands for no colour. The names are compared, so only the red, green and blue values
    // count; a component outside 0 to 255 makes the colour invalid and also leaves the row
    // unfilled.
    CouleurFiltre const cf = e->DonneCouleur();
    QColor const couleur(cf.rouge, cf.vert, cf.bleu);
    if (couleur.isValid() && couleur.name() != QColor(Qt::black).name()) {
        // Filled to the row's edges but its last pixel line, which parts rows.
        painter->fillRect(option.rect.adjusted(0, 0, 0, -1), couleur);
        copie.rect = option.rect;
    }
    // The base class draws first, so that everything below lands on top of its background and
    // selection.
    if (e->EstContenu())
        QStyledItemDelegate::paint(painter, copie, index);

    // The top moves down by one pixel after the base class has drawn, so the row routines see a
    // height one less than the row's: 18 for a row of 19.
    copie.rect.adjust(0, 1, 0, 0);
    StPainterEtat etat(painter);
    // From here the origin is the row's top left corner, whatever translation the painter came
    // with. The rectangle in the option stays in viewport coordinates, which is why hover tests
    // add its corner to local rectangles.
    painter->resetTransform();
    painter->translate(copie.rect.topLeft());
    // A pixel size must be above zero or Qt refuses it, hence the floor of 1. A size of 13 at zoom
    // 1.5 gives 19.5, rounded to 20.
    copie.font.setPixelSize(std::max(
        1, static_cast<int>(std::lround(RoutinesGeneralesQt::ModulateurFont::Instance()->DonnePixelSizeDeFont(copie.font, true) * zoom))));
    painter->setFont(copie.font);
    switch (e->DonneTypeLigne()) {
    case ElementLDD::kLigneOrdinaire:
        PeinsLigneOrdinaire(painter, copie, index, e);
        break;
    case ElementLDD::kLigneLangue:
        PeinsGroupeLangue(painter, copie, e);
        break;
    case ElementLDD::kLigneTitreSection:
        PeinsTitreSection(painter, copie, index, e);
        break;
    case ElementLDD::kLigneTroncage:
        PeinsTroncage(painter, copie, e);
        break;
    default:
        break;
    }
}

void ListeDetectDeleguay::PeinsLigneOrdinaire(QPainter *painter, QStyleOptionViewItem const &option,
                                             QModelIndex const &index, ElementLDD *e) const
{
    // The index gives a const model, but the scratch roles must be written during paint. This is
    // acceptable because setData stores them without a signal: a signal could ask for another
    // paint from within this one.
    auto *modele = const_cast<QAbstractItemModel *>(index.model());
    double const l = 3 * zoom;
    int const w = option.rect.width();
    int const h = option.rect.height();
    bool const selectionne = vue != nullptr && vue->selectionModel() != nullptr &&
                             vue->selectionModel()->isSelected(index);
    bool const survolee = (option.state & QStyle::State_MouseOver) != 0;
    bool const themesDesactives = ThemesSysteme::DonneDesactiveThemeComplet();
    bool elide = false;
    StPainterEtat etat(painter);

    // Width taken at the right end by the statistic's value or by the count and its chevron. The
    // texts drawn later must stop before it.
    double b = 0;
    if (e->EstElementStatistique()) {
        QLabel valeur;
        valeur.setAttribute(Qt::WA_TranslucentBackground);
        valeur.setFont(painter->font());
        valeur.setText(Formate(e->DonneTexteAffiche(1)));
        valeur.resize(valeur.sizeHint());
        // With a value 30 wide at zoom 1 this is 36, and the value starts 36 pixels before the
        // right edge.
        b = 2 * l + valeur.sizeHint().width();
        valeur.render(painter, QPoint(static_cast<int>(w - b), 1), QRegion(), QWidget::DrawChildren);
    }

    int const n = e->DonneNbEnfantsPourTexte();
    if (n > 0) {
        StPainterEtat etatNombre(painter);
        painter->resetTransform();
        painter->translate(option.rect.topLeft());
        QString const t = QString::number(n);
        QFont const petite = RoutinesGeneralesQt::ModulateurFont::Instance()->DonneFontPointVersPixelsAvecDiff(painter->font(), -1);
        QFontMetricsF const mesures(petite);
        double const tw = mesures.boundingRect(QRectF(0, 0, 16777215, 16777215), Qt::AlignLeft, t).width();
        // The count and its chevron are placed from the right edge. With w = 200, a count 14 wide
        // and zoom 1, c is 32, the number starts at E = 163, the chevron at 14 + 163 + 3 = 180,
        // and b becomes 30.
        double const c = tw + 2 * l + 12;
        double const E = w - c - 5;
        {
            StPainterEtat etatTexte(painter);
            painter->setFont(petite);
            painter->setPen(kCouleurNombre);
            painter->translate(E, 0);
            // In viewport coordinates, unlike the drawing, because it is compared with the
            // pointer. It covers the number and 12 pixels more.
            QRectF const survol(option.rect.left() + E, option.rect.top() + 3, tw + 12, mesures.capHeight());
            bool const dessus = survolee && survol.contains(PositionPointeur());
            // Written at every paint, with an empty text when the pointer is elsewhere, so that
            // the tooltip does not outlive the hover.
            modele->setData(index, dessus ? Texte("Afficher/masquer la liste des occurrences") : QString(),
                            ListeCorrModele::RoleInfobulleForcee);
            QRectF const boite(0, 0, tw, h);
            // Finds the baseline: a box as tall as the font is centred in the row and the descent
            // is taken off its bottom. For h = 18, ascent 11 and descent 3, the box runs from 2 to
            // 15 and the baseline is 12.
            double const y = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter,
                                                 QSizeF(0, mesures.ascent() + mesures.descent()).toSize(),
                                                 boite.toRect())
                                 .bottom() -
                             mesures.descent();
            painter->drawText(QPointF(0, y), t);
        }
        bool const ouvert = vue != nullptr && vue->isExpanded(index);
        // The chevron is a square as tall as the ascent of the row's normal font, not of the
        // smaller one used for the number.
        double const cote = QFontMetricsF(painter->font()).ascent();
        QFontMetricsF const mp(painter->font());
        Rendu(ouvert ? kChevronOuvert : kChevronFerme)
            ->render(painter, QRectF(tw + E + l, h - mp.descent() - cote, cote, cote));
        b = c + l - 5;
    }

    // Done after the right-hand parts, which are placed from the row's edge and must not shift
    // with the level. All that follows starts at the indented origin.
    double D = Indente(painter, e);

    if (e->EstCorrigee() || e->EstIgnoree()) {
        StPainterEtat etatMarque(painter);
        QFont marque = painter->font();
        // The mark may have a font of its own in the preferences. Without a preferences instance
        // the row's font serves.
        if (PrefsQt *prefs = PrefsQt::InstanceSiExiste()) {
            PrefsQt::TablePolices const *table = prefs->DonneTablePolices();
            marque = prefs->DonnePolice(table != nullptr && table->contains(12) ? 12 : 2);
        }
        marque.setPixelSize(std::max(
            1, static_cast<int>(std::lround(RoutinesGeneralesQt::ModulateurFont::Instance()->DonnePixelSizeDeFont(marque, true) * zoom))));
        painter->setFont(marque);
        // A row both corrected and ignored gets the mark of a corrected one.
        bool const corrigee = e->EstCorrigee();
        QString const glyphe = corrigee ? QStringLiteral("\u2713") : QStringLiteral("\u2717");
        painter->setPen(corrigee ? kCouleurCorrigee : kCouleurIgnoree);
        QFontMetricsF const mesures(marque);
        double const y = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                             QSizeF(0, mesures.height()).toSize(), QRect(0, 0, w, h))
                             .bottom() -
                         mesures.descent();
        // The negative x puts the mark to the left of the indented origin, within the indentation,
        // so the text does not move. A glyph 9 wide at zoom 1 is drawn at -12.
        painter->drawText(QPointF(-(mesures.horizontalAdvance(glyphe) + l), y), glyphe);
    }

    if (themesDesactives)
        labelA->PrendsCouleurBase(selectionne ? option.palette.color(QPalette::HighlightedText)
                                              : option.palette.color(QPalette::Text));
    // With the themes disabled, the texts keep full opacity and the label takes its colour from
    // the palette instead.
    bool const attenuee = e->EstTraitee() && !themesDesactives;

    switch (e->DonneNbTextes()) {
    case 2: {
        UniChaineFormatee principal;
        std::list<UniChaineFormatee> parties;
        int k = 0;
        // Gives the main text, the possible parts and the number of the part to show. The main
        // text fills the left half of the row, the chosen part the right half.
        e->ComposeTexte(principal, parties, k);
        StPainterEtat etatTexte(painter);
        if (attenuee)
            painter->setOpacity(kOpaciteTraitee);
        // The right end stays at the row's middle: for w = 200, an indentation of 26 and zoom 1,
        // the width is 100 - 29 = 71. In a narrow row the result may fall below zero, which is not
        // a valid widget size.
        labelA->setFixedSize(std::max(0, static_cast<int>(w * 0.5 - (D + l))), h);
        labelA->PrendsTexte(AppliqueMarquesRectification(Formate(principal)), true);
        labelA->PrendsPolice(painter->font());
        PeinsLabel(painter, *labelA);
        // Read before the same label is given the second text. The row counts as elided when
        // either text was cut.
        elide = labelA->EstEliday();
        // A part number outside the list shows the main text alone.
        if (!parties.empty() && k >= 0 && k < static_cast<int>(parties.size())) {
            StPainterEtat etatPartie(painter);
            // The origin is already indented, so the part starts at D + w / 2 and D is subtracted
            // again from its width. For w = 200, D = 26, b = 0 and zoom 1, it runs from 126 over
            // 67 pixels and ends at 193.
            painter->translate(w * 0.5, (h - QFontMetrics(labelA->DonnePolice()).height()) / 2);
            if (attenuee)
                painter->setOpacity(kOpaciteTraitee);
            bool const plusieurs = parties.size() > 1;
            // Several parts bring a choice button at the right end. Enlarging D only narrows the
            // label here, since the painter has already been moved; in the example above it ends
            // at 178.
            if (plusieurs)
                D += 15 * zoom;
            labelA->setFixedSize(std::max(0, static_cast<int>(w / 2 - D - b - 7 * zoom)), h);
            labelA->PrendsTexte(AppliqueMarquesRectification(Formate(*std::next(parties.begin(), k))), true);
            labelA->PrendsPolice(painter->font());
            PeinsLabel(painter, *labelA);
            elide = elide || labelA->EstEliday();
        }
        if (parties.size() > 1) {
            double const cote = 15 * zoom;
            // In viewport coordinates, because the drawing routine resets the transform. Hover is
            // tested on DonneRectBoutonChoix instead; the two must stay aligned. For an uncoloured
            // row 200 wide at zoom 1, w is 193 and both start at x = 178.
            QRectF const r = QRectF(w - cote, option.rect.bottom() - (cote + 1), cote, cote).toRect();
            QRectF const zoneBouton = DonneRectBoutonChoix(index);
            PeinsBoutonChoix(painter, r, survolee && zoneBouton.contains(PositionPointeur()), selectionne);
        }
        break;
    }
    case 1: {
        StPainterEtat etatTexte(painter);
        if (e->EstNoeudDeStructure()) {
            int const x = static_cast<int>(3 * zoom);
            QRect const q(x, option.rect.height() / 2 - 6, kCoteFleche, kCoteFleche);
            {
                StPainterEtat etatFleche(painter);
                QStyleOptionViewItem fleche(option);
                // The style reads the arrow from these flags alone. The row's own state is
                // dropped, and hover is put back only when the pointer is over the arrow.
                fleche.state = QStyle::State_Children;
                QRect const dessin(QPoint(0, 0), QPoint(12, h));
                if (survolee && dessin.translated(option.rect.topLeft() + q.topLeft()).contains(PositionPointeur()))
                    fleche.state |= QStyle::State_MouseOver;
                if (vue != nullptr && vue->isExpanded(index))
                    fleche.state |= QStyle::State_Open;
                fleche.rect = dessin;
                QStyle *style = vue != nullptr ? vue->style() : QApplication::style();
                style->drawPrimitive(QStyle::PE_IndicatorBranch, &fleche, painter, vue);
            }
            // The text starts after the arrow: 3 + 12 = 15 pixels further at zoom 1.
            painter->translate(q.right() + 1, 0);
        }
        if (attenuee)
            painter->setOpacity(kOpaciteTraitee);
        // What remains after the indentation, the right-hand part and the margins. For w = 200, D
        // = 26, b = 0 and zoom 1 it is 200 - 26 - 14 - 2 - 3 = 155.
        labelA->setFixedSize(std::max(0, static_cast<int>(w - D - b - 14 * zoom - 2 - l)), h);
        labelA->PrendsTexte(AppliqueMarquesRectification(Formate(e->DonneTexteAffiche(0))), true);
        labelA->PrendsPolice(painter->font());
        PeinsLabel(painter, *labelA);
        elide = labelA->EstEliday();
        break;
    }
    default:
        break;
    }
    // Stored even when false, so that a row that has become wide enough loses the value of an
    // earlier paint.
    modele->setData(index, elide, ListeCorrModele::RoleEstElide);
}

void ListeDetectDeleguay::PeinsBoutonChoix(QPainter *painter, QRectF const &r, bool survole, bool) const
{
    StPainterEtat etat(painter);
    // The rectangle must therefore come in viewport coordinates.
    painter->resetTransform();
    QColor const couleur(survole ? QStringLiteral("#8c9bac") : QStringLiteral("#A5B6C9"));
    QPen stylo(couleur);
    stylo.setCosmetic(true);
    painter->setPen(stylo);
    painter->setBrush(couleur);
    double const cy = r.center().y();
    // Height of each triangle. A button of side 15 with its top at 0 has its centre at 7.5 and d =
    // 3.5: the upper tip is at 2, the lower at 13, and the two bases are 4 apart.
    double const d = cy - r.top() - 4;
    QPointF const haut[3] = {{r.x() + 2, cy - 2}, {r.x() + 8, cy - 2}, {r.x() + 5, cy - 2 - d}};
    QPointF const bas[3] = {{r.x() + 2, cy + 2}, {r.x() + 8, cy + 2}, {r.x() + 5, cy + 2 + d}};
    painter->drawPolygon(haut, 3);
    painter->drawPolygon(bas, 3);
}

void ListeDetectDeleguay::PeinsGroupeLangue(QPainter *painter, QStyleOptionViewItem const &option,
                                           ElementLDD *e) const
{
    // Draws the language name centred between two lines of equal length. The name is measured
    // without its markup, as the label's own size is the whole row.
    StPainterEtat etat(painter);
    double const l = 3 * zoom;
    int const w = option.rect.width();
    double const D = Indente(painter, e);
    QString const texte = Formate(e->DonneTexteAffiche(0));
    labelA->setFixedSize(option.rect.size());
    labelA->PrendsTexte(texte, true);
    labelA->PrendsPolice(painter->font());
    double const tw = QFontMetricsF(painter->font()).horizontalAdvance(SansBalises(texte));
    // The three margins are one before the text and two after the first line's length, ahead of
    // the second line. With w = 200, tw = 62, zoom 1 and level 0 (D = 3), x0 is 63: the first line
    // ends at 62, the text starts at 66 and the second line at 131.
    double const x0 = (w - tw - 3 * l - D) * 0.5;
    {
        StPainterEtat etatTexte(painter);
        painter->translate(x0 + l, 0);
        PeinsLabel(painter, *labelA);
    }
    StPainterEtat etatLignes(painter);
    painter->setPen(kCouleurLignesLangue);
    double const y = labelA->height() / 2;
    // The floor of 0 keeps a name wider than the row, for which x0 is negative, from giving long
    // lines that run backwards.
    double const fin = std::lround(std::max(x0, 0.0)) - 1;
    painter->drawLine(QPointF(0, y), QPointF(fin, y));
    painter->translate(tw + x0 + 2 * l, 0);
    painter->drawLine(QPointF(0, y), QPointF(fin, y));
}

void ListeDetectDeleguay::PeinsBoutonOutil(QPainter *painter, QRectF const &r, QString const &icone, bool survole,
                                          bool enfonce) const
{
    QStyleOptionToolButton bouton;
    // The x of the received rectangle is not used: the caller has already translated the painter
    // to the button's place. The y is used as it is, so it must be in viewport coordinates.
    bouton.rect = QRectF(2, r.top(), r.width(), r.height()).toRect();
    bouton.iconSize = QSize(12, 12);
    bouton.icon = QIcon(icone);
    bouton.state = QStyle::State_Enabled | QStyle::State_AutoRaise;
    if (survole)
        bouton.state |= QStyle::State_MouseOver | QStyle::State_Raised;
    if (enfonce)
        bouton.state |= QStyle::State_Sunken;
    bouton.subControls = QStyle::SC_ToolButton;
    bouton.activeSubControls = QStyle::SC_ToolButton;
    QStyle *style = vue != nullptr ? vue->style() : QApplication::style();
    style->drawComplexControl(QStyle::CC_ToolButton, &bouton, painter, vue);
}

// Lays the row out from the left: arrow, title, count, then the information and sort buttons right
// after the text, with the check box at the right end. Room for the check box and buttons is
// reserved before the title is measured, and the buttons' final places are stored for the hit
// rectangles.
void ListeDetectDeleguay::PeinsTitreSection(QPainter *painter, QStyleOptionViewItem const &option,
                                           QModelIndex const &index, ElementLDD *e) const
{
    auto *modele = const_cast<QAbstractItemModel *>(index.model());
    StPainterEtat etat(painter);
    int const w = option.rect.width();
    int const h = option.rect.height();
    bool const survolee = (option.state & QStyle::State_MouseOver) != 0;
    QPoint const pointeur = PositionPointeur();
    bool const coche = PrismeCoche(e);
    bool const avecCase = e->AfficheCaseACocher();

    // An unchecked section shows no arrow; a section without check box has one in all cases.
    if (!avecCase || coche) {
        StPainterEtat etatFleche(painter);
        QStyleOptionViewItem fleche(option);
        fleche.state = QStyle::State_Children;
        QRect const dessin(QPoint(0, 0), QPoint(15, h));
        if (survolee && dessin.translated(option.rect.topLeft()).contains(pointeur))
            fleche.state |= QStyle::State_MouseOver;
        if (vue != nullptr && vue->isExpanded(index))
            fleche.state |= QStyle::State_Open;
        fleche.rect = dessin;
        QStyle *style = vue != nullptr ? vue->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_IndicatorBranch, &fleche, painter, vue);
    }

    CouleurFiltre const cs = e->DonneCouleurSurlignes();
    // A null highlight colour means a section without colour: no tinted check box, no highlighted
    // title, no dimming.
    bool const colore = !cs.EstNulle();
    QColor const surlignage(cs.rouge, cs.vert, cs.bleu);
    if (avecCase) {
        StPainterEtat etatCase(painter);
        // The hit rectangle is relative to the row; adding the row's corner makes it comparable
        // with the pointer.
        QRectF const r = DonneRectCaseACocher(index).translated(option.rect.topLeft());
        bool const dessus = r.contains(pointeur);
        if (colore) {
            float teinte = 0, s = 0, v = 0, alpha = 0;
            surlignage.getHsvF(&teinte, &s, &v, &alpha);
            // Brings the saturation halfway to full, 0.4 becoming 0.7, so that a pale highlight
            // still contrasts with the white tick. A grey has no hue and is left alone, or it
            // would take on a tint.
            if (s != 0)
                s = s + (1 - s) * 0.5f;
            v = v * 0.9f;
            QColor const ajustee = QColor::fromHsvF(teinte, s, v, alpha);
            // The opacity shows the state of the box: full at rest, 75% under the pointer, 50%
            // while the left button is held over it.
            QString const pct = !dessus ? QStringLiteral("100%")
                                : QApplication::mouseButtons() == Qt::LeftButton ? QStringLiteral("50%")
                                                                                 : QStringLiteral("75%");
            caseACocher->setStyleSheet(FeuilleCaseACocher(ajustee, pct));
        }
        caseACocher->setChecked(coche);
        // The box is not shown as a widget, so its style has to be applied by hand before its size
        // hint is read.
        caseACocher->ensurePolished();
        caseACocher->resize(caseACocher->sizeHint());
        painter->resetTransform();
        painter->translate(r.topLeft() - QPointF(8, 0));
        caseACocher->render(painter, QPoint(), QRegion(), QWidget::IgnoreMask);
    }

    // The arrow's place is skipped even when no arrow is drawn, so checked and unchecked titles
    // start at the same x.
    painter->translate(15, 1);
    // This role keeps the buttons visible without hover. It also draws the sort button pressed,
    // further down.
    bool const boutons = index.data(ListeCorrModele::RoleBoutonsVisibles).toBool();
    bool const montreInfo = (survolee || boutons) && e->AfficheBoutonInfo();
    bool const montreTri = (survolee || boutons) && e->DonneOptionsDeTri() != nullptr;
    int const g = static_cast<int>(3 * zoom);
    // Room for the check box, the information button and the sort button: 15, 21 and 21 at zoom 1,
    // or 0 for a part the element does not have. They depend on what the section offers, not on
    // hover, so the title does not change width when the pointer enters the row.
    double const m = avecCase ? g + kCoteCase : 0;
    double const i = e->AfficheBoutonInfo() ? g + kCoteBouton : 0;
    double const s = e->DonneOptionsDeTri() != nullptr ? g + kCoteBouton : 0;

    QString const texte = Formate(e->DonneTexteAffiche(0));
    labelA->PrendsTexte(texte, true);
    labelA->PrendsPolice(painter->font());
    // Tried with the full text. For w = 200 with all three parts at zoom 1, a title wider than 200
    // - 21 - 21 - 15 - 3 - 20 = 120 is replaced by its narrow form.
    bool const etroit = labelA->sizeHint().width() > w - s - i - m - g - 20;
    QString titre;
    QString nombre;
    // A section title gives its title and its count apart, so that the title can be cut while the
    // count stays whole. Other elements give one text and leave the count empty.
    if (auto *section = dynamic_cast<ElementLDDTitreDeSection *>(e)) {
        titre = Formate(section->DonneTitre(etroit));
        nombre = Formate(section->DonneTexteNombre());
        nombre.replace(QChar(0x00A0), QStringLiteral("&nbsp;"));
    } else {
        titre = etroit ? Formate(e->DonneTexteAfficheAlternatif(0)) : texte;
    }
    if (colore && coche) {
        QString const ouvre = QStringLiteral("<span style=\"background-color: %1;\">").arg(surlignage.name());
        titre = ouvre + titre + QStringLiteral("</span>");
        // The ellipsis is drawn by the label, outside the coloured span, and needs the highlight
        // colour separately.
        labelA->PrendsCouleurFondElipse(surlignage);
        if (!nombre.isEmpty())
            nombre = ouvre + nombre + QStringLiteral("</span>");
    } else if (colore) {
        painter->setOpacity(kOpaciteSectionNonCochee);
    }

    // Length of the text as drawn, counted from the end of the arrow's place. The buttons follow
    // it.
    double longueur = 0;
    if (nombre.isEmpty()) {
        labelA->setFixedSize(std::max(0, static_cast<int>(w - (g + 15 + s + i + m))), h);
        labelA->PrendsTexte(titre, true);
        labelA->PrendsPolice(painter->font());
        PeinsLabel(painter, *labelA);
        longueur = labelA->DonneLongueurLigne();
    } else {
        StPainterEtat etatTextes(painter);
        labelB->PrendsTexte(nombre, true);
        labelB->PrendsPolice(painter->font());
        labelA->PrendsTexte(titre, true);
        labelA->PrendsPolice(painter->font());
        // The count takes its natural width first and the title gets the rest. With a count 30
        // wide, w = 200 and all three parts at zoom 1, the title has 200 - (21 + 30 + 21 + 15 + 3
        // + 15) = 95.
        int const largeurB = labelB->sizeHint().width();
        labelB->setFixedSize(std::max(0, largeurB), h);
        labelA->setFixedSize(std::max(0, static_cast<int>(w - (s + largeurB + i + m + g + 15))), h);
        PeinsLabel(painter, *labelA);
        // The count follows the end of the title's line, not the end of its label, so a short
        // title leaves no gap.
        painter->translate(labelA->DonneLongueurLigne(), 0);
        PeinsLabel(painter, *labelB);
        longueur = labelA->DonneLongueurLigne() + labelB->DonneLongueurLigne();
    }

    if (montreInfo) {
        StPainterEtat etatInfo(painter);
        painter->resetTransform();
        // DonneRectBoutonInfo adds the stored offset. It must be cleared first to get the place at
        // the right end; otherwise the offset of the previous paint would be counted twice.
        modele->setData(index, QPoint(0, 0), ListeCorrModele::RoleDecalageBoutonInfo);
        QRectF r = DonneRectBoutonInfo(index).translated(option.rect.topLeft());
        double const L = longueur + 15;
        // Moves the button from the right end to the end of the text. With w = 200 and a text 80
        // long, L is 95 and the offset 18 + 95 - 200 = -87.
        QPoint const decalage(static_cast<int>(r.width() + L - w), 0);
        modele->setData(index, decalage, ListeCorrModele::RoleDecalageBoutonInfo);
        r.translate(decalage);
        painter->translate(L, 0);
        PeinsBoutonOutil(painter, r, kIconeInfo, r.contains(pointeur), false);
    }
    if (montreTri) {
        StPainterEtat etatTri(painter);
        painter->resetTransform();
        // Cleared for the same reason as for the information button.
        modele->setData(index, QPoint(0, 0), ListeCorrModele::RoleDecalageBoutonTri);
        QRectF r = DonneRectBoutonTri(index).toRect().translated(option.rect.topLeft());
        // The sort button sits after the information button. Without that
        // button the title's width reserves no room for it, so the sort
        // button takes its place: shifted by a button's width, a long title
        // would push it over the check box, which a press tests first.
        double const L2 = (montreInfo ? r.width() : 0) + longueur + 15;
        // Here s already includes the margin. With w = 200, a text 80 long and the information
        // button shown, at zoom 1, L2 is 18 + 80 + 15 = 113 and the offset 21 + 113 - 200 = -66.
        QPoint const decalage(static_cast<int>(s + L2 - w), 0);
        modele->setData(index, decalage, ListeCorrModele::RoleDecalageBoutonTri);
        r.translate(decalage);
        painter->translate(L2, 0);
        PeinsBoutonOutil(painter, r, kIconeTri, r.contains(pointeur), boutons);
    }
}

void ListeDetectDeleguay::PeinsTroncage(QPainter *painter, QStyleOptionViewItem const &option, ElementLDD *e) const
{
    StPainterEtat etat(painter);
    double const l = 3 * zoom;
    painter->translate(l, 0);
    painter->translate(10 * zoom * DonneNiveau(e), 0);
    // The second margin is added at level 0 too, unlike in Indente: such a row starts at 6 and not
    // at 3 at zoom 1.
    painter->translate(l, 0);
    painter->setPen(kCouleurTroncage);
    labelA->setFixedSize(option.rect.size());
    labelA->PrendsTexte(Formate(e->DonneTexteAffiche(0)), true);
    PeinsLabel(painter, *labelA);
}

// ---- Hit rectangles ----

// The two tool buttons of a section title share their place at the row's
// right end; each moves by the offset its last paint stored.
QRectF ListeDetectDeleguay::RectBouton(QModelIndex const &index, bool montre, int roleDecalage) const
{
    // An empty rectangle contains no point, so callers can test it without asking first whether
    // the button exists.
    if (!montre || vue == nullptr)
        return {};
    QRect const visuel = vue->visualRect(index);
    // Relative to the row: in a row of 200 by 19 at zoom 1, before the offset, x is 200 - 3 - 18 =
    // 179 and y is 9 - 9 = 0. A row whose offset was not stored yet gives a null point and keeps
    // this place.
    QRectF r(visuel.width() - static_cast<int>(3 * zoom) - kCoteBouton, visuel.height() / 2 - 9, kCoteBouton,
             kCoteBouton);
    return r.translated(index.data(roleDecalage).toPoint());
}

QRectF ListeDetectDeleguay::DonneRectBoutonInfo(QModelIndex const &index) const
{
    // Depends on whether the element has the button, not on whether hover shows it at the moment.
    ElementLDD *e = Element(index);
    return RectBouton(index, e != nullptr && e->AfficheBoutonInfo(), ListeCorrModele::RoleDecalageBoutonInfo);
}

QRectF ListeDetectDeleguay::DonneRectBoutonTri(QModelIndex const &index) const
{
    ElementLDD *e = Element(index);
    return RectBouton(index, e != nullptr && e->DonneOptionsDeTri() != nullptr, ListeCorrModele::RoleDecalageBoutonTri);
}

QRectF ListeDetectDeleguay::DonneRectCaseACocher(QModelIndex const &index) const
{
    ElementLDD *e = Element(index);
    if (e == nullptr || vue == nullptr || !e->AfficheCaseACocher())
        return {};
    // Relative to the row, as for the tool buttons. A row of 200 by 19 at zoom 1 gives x = 200 - 5
    // - 3 - 12 = 180 and y = 9 - 6 = 3.
    QRect const visuel = vue->visualRect(index);
    return {static_cast<double>(visuel.width() - 5 - static_cast<int>(3 * zoom) - kCoteCase),
            static_cast<double>(visuel.height() / 2 - 6), kCoteCase, kCoteCase};
}

QRectF ListeDetectDeleguay::DonneRectFleche(QModelIndex const &index) const
{
    ElementLDD *e = Element(index);
    // The same conditions under which PeinsLigneOrdinaire draws an arrow: a structure node on an
    // ordinary row with a single text. The arrow of a section title has no rectangle here.
    if (e == nullptr || vue == nullptr || !e->EstNoeudDeStructure() ||
        e->DonneTypeLigne() != ElementLDD::kLigneOrdinaire || e->DonneNbTextes() != 1)
        return {};
    QRect const visuel = vue->visualRect(index);
    return {static_cast<double>(static_cast<int>(3 * zoom)), static_cast<double>(visuel.height() / 2 - 6),
            kCoteFleche, kCoteFleche};
}

QRectF ListeDetectDeleguay::DonneRectOccurrences(QModelIndex const &index) const
{
    ElementLDD *e = Element(index);
    if (e == nullptr || vue == nullptr || e->EstTitreDeSection() || e->DonneNbEnfantsPourTexte() <= 0)
        return {};
    QRect const visuel = vue->visualRect(index);
    // In viewport coordinates, unlike the check box and the tool buttons. For a number 14 wide at
    // zoom 1, the zone starts 14 + 6 + 12 + 3 = 35 pixels before the right edge and takes the
    // row's height.
    double const largeur = QFontMetricsF(PolicePetite()).horizontalAdvance(QString::number(e->DonneNbEnfantsPourTexte()));
    return QRectF(QPointF(visuel.left() + visuel.width() - (largeur + 6 * zoom + 12) - 3 * zoom, visuel.top()),
                  QPointF(visuel.bottomRight()));
}

QRectF ListeDetectDeleguay::DonneRectBoutonChoix(QModelIndex const &index) const
{
    ElementLDD *e = Element(index);
    if (e == nullptr || vue == nullptr)
        return {};
    UniChaineFormatee principal;
    std::list<UniChaineFormatee> parties;
    int choix = 0;
    // The text is composed again just to count the parts: with fewer than two there is nothing to
    // choose and no button.
    e->ComposeTexte(principal, parties, choix);
    if (parties.size() <= 1)
        return {};
    QRect const visuel = vue->visualRect(index);
    double const cote = 15 * zoom;
    // The x is counted from the row's left edge while the y is in the viewport, so the result
    // matches the pointer as it is when the row starts at x = 0.
    return {visuel.width() - 7 - cote, visuel.bottom() - (cote + 1), cote, cote};
}

QRectF ListeDetectDeleguay::DonneRectTitreSection(QModelIndex const &index) const
{
    auto *section = dynamic_cast<ElementLDDTitreDeSection *>(Element(index));
    if (section == nullptr || vue == nullptr || section->DonneTypeLigne() != ElementLDD::kLigneTitreSection ||
        !section->AfficheCaseACocher())
        return {};
    // Starts after the arrow's 15 pixels and spans title and count, both measured without markup.
    // Widths of 80 and 20 at zoom 1 give 80 + 6 + 20 = 106. The y is in the viewport.
    QRectF const visuel = vue->visualRect(index);
    QFontMetricsF const mesures(PolicePetite());
    double const w1 = mesures.horizontalAdvance(SansBalises(Formate(section->DonneTitre(false))));
    double const w2 = mesures.horizontalAdvance(SansBalises(Formate(section->DonneTexteNombre())));
    return {15, visuel.top(), w1 + 6 * zoom + w2, visuel.height()};
}

// ---------------------------------------------------------------------------
// EditeurChoixMultiples

EditeurChoixMultiples::EditeurChoixMultiples(QWidget *parent) : QMenu(parent)
{
    setProperty(DStyleProxy::DonneNomProprietePossedeRegleTexteRiche(), true);
    // Without tracking, moves with no button held might not reach mouseMoveEvent, which puts back
    // the colours when the pointer leaves an item.
    setMouseTracking(true);
    connect(this, &QMenu::triggered, this, &EditeurChoixMultiples::PriseChoix);
    connect(this, &QMenu::hovered, this, &EditeurChoixMultiples::PriseActionActiveChange);
}

EditeurChoixMultiples::~EditeurChoixMultiples() = default;

void EditeurChoixMultiples::RemplisChoix(ElementLDD *e)
{
    // The element is kept, not owned, and goes back out with the signal when a choice is made.
    // Refill the menu, with null if need be, when the element changes or goes away.
    element = e;
    // Forgotten before clear(), which deletes the actions the menu owns.
    actionSurvolee = nullptr;
    clear();
    if (e == nullptr) {
        choixCourant = 0;
        adjustSize();
        return;
    }
    UniChaineFormatee principal;
    std::list<UniChaineFormatee> parties;
    choixCourant = 0;
    e->ComposeTexte(principal, parties, choixCourant);
    int position = 0;
    for (UniChaineFormatee const &partie : parties) {
        QAction *action = addAction(Formate(partie));
        // One action per part and nothing else: PriseChoix takes an action's position in the menu
        // for the part's number, so a separator or heading added here would shift the choices. A
        // current number outside the list leaves every action unchecked.
        action->setCheckable(true);
        action->setChecked(position == choixCourant);
        ++position;
    }
    // The size must be current before the menu is shown, since PositionneEtAfficheMenu reads it to
    // choose a place.
    adjustSize();
}

void EditeurChoixMultiples::PriseChoix(QAction *action)
{
    // A null or foreign action gives -1 and is ignored. Picking the text already checked still
    // emits the signal.
    qsizetype const position = actions().indexOf(action);
    if (action == nullptr || position < 0)
        return;
    emit SignalChoixChange(element, static_cast<int>(position));
}

void EditeurChoixMultiples::PriseActionActiveChange(QAction *action)
{
    // Only that system's menus show rich-text items on the hovered highlight,
    // where the dark green becomes unreadable.
    if (WindowsEstAuMoins(typWindows11) && !WindowsEstAuMoins(typWindows11_22H2) && action != actionSurvolee) {
        // The action left gets its dark green back and the one entered gets the light green. The
        // previous action is looked up among the present ones before it is used, as it may have
        // been removed meanwhile.
        if (actionSurvolee != nullptr && actions().contains(actionSurvolee))
            actionSurvolee->setText(actionSurvolee->text().replace(QStringLiteral("#00eb00"),
                                                                   QStringLiteral("#007800")));
        if (action != nullptr)
            action->setText(action->text().replace(QStringLiteral("#007800"), QStringLiteral("#00eb00")));
    }
    // Kept up to date on every system, whether or not the colours were changed.
    actionSurvolee = action;
}

void EditeurChoixMultiples::mouseMoveEvent(QMouseEvent *evenement)
{
    // Moving to a place without item is treated as leaving the last one, so its text does not keep
    // the light green. The base class still receives the event afterwards.
    if (actionAt(evenement->position().toPoint()) == nullptr)
        PriseActionActiveChange(nullptr);
    QMenu::mouseMoveEvent(evenement);
}

// ---------------------------------------------------------------------------

void PositionneEtAfficheMenu(QWidget *widget, QPoint const &point, int h)
{
    if (widget == nullptr)
        return;
    // The point is in the parent's coordinates, or global without a parent. The widget's right
    // edge is put at its x, and h is the height to keep clear above it when the widget opens
    // upwards.
    QWidget *parent = widget->parentWidget();
    QPoint const global = parent != nullptr ? parent->mapToGlobal(point) : point;
    QScreen *ecran = RoutinesGeneralesQt::EcranLePlusProche(global);
    int const H = ecran != nullptr ? ecran->geometry().height() : 0;
    int const y = global.y();
    // Room below the point and room above the strip of height h. On a screen 1000 high with y =
    // 900 and h = 20, these are 100 and 880. A widget 300 high does not fit below and goes above,
    // from 580 to 880. One 950 high fits neither way and is moved up to end at the screen's
    // bottom, from 50 to 1000.
    int const dessous = H - y;
    int const dessus = y - h;
    int const hauteur = widget->height();
    QPoint position;
    if (hauteur <= dessous)
        position = QPoint(point.x() - widget->width(), point.y());
    else if (hauteur > dessus)
        position = QPoint(point.x() - widget->width(), point.y() + dessous - hauteur);
    else
        position = QPoint(point.x() - widget->width(), point.y() - hauteur - h);
    // A menu is a top-level window: it moves in global coordinates.
    if (widget->isWindow() && parent != nullptr)
        position = parent->mapToGlobal(position);
    // Moved before it is shown, so that it does not appear first at its former place.
    widget->move(position);
    widget->show();
}
