/*
 * Lays out and paints legend tags and stacks them in a column. DonneGeometrie places the disc, the
 * wrapped lines, the value and the highlight, and the tag's paint pass draws from its result.
 * Mouse use leaves a tag as signals; selection comes back through MetsSelectionner, which sets
 * both the tags' flags and the list's index. A wrapped text's height depends on its width, so the
 * column corrects its tags' minimum heights while painting.
 */
#include "libguikit/composites/Etiquettes.h"

#include <algorithm>
#include <utility>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

#include "libguikit/core/DLabelClickable.h"
#include "libguikit/core/ThemesQt.h"

namespace {

// Room left of the value text and on both sides of the disc in the height
// computation.
constexpr int kEtiquetteMargeHauteur = 11;
// A text rectangle as tall as Qt allows, so that only the width wraps.
constexpr int kEtiquetteHauteurIllimitee = 16777215;

// Cuts the text at its line-break opportunities into lines no wider than the
// width; a piece wider than the width alone stays on a line of its own.
QStringList EtiquetteCoupeLignes(QString const &texte, QFontMetricsF const &fm, qreal largeur)
{
    // A line is closed before the piece that would overflow it: at width 100, pieces measuring 60,
    // 50 and 30 give a line of 60, then one of about 80. An empty text has no further boundary, so
    // the result is one empty line, never an empty list.
    QStringList lignes;
    QString ligne;
    QTextBoundaryFinder coupures(QTextBoundaryFinder::Line, texte);
    qsizetype precedente = 0;
    while (true) {
        qsizetype const position = coupures.toNextBoundary();
        if (position < 0)
            break;
        QString const morceau = texte.mid(precedente, position - precedente);
        precedente = position;
        if (!ligne.isEmpty() && fm.boundingRect(ligne + morceau).width() > largeur) {
            lignes.append(ligne);
            ligne.clear();
        }
        ligne += morceau;
    }
    lignes.append(ligne);
    return lignes;
}

} // namespace

Etiquette::Etiquette(QWidget *parent, QColor const &couleur, QString const &texte, QString const &valeur,
                     bool disque, bool alignerADroite, bool multiLigne)
    : QWidget(parent), rayonDisque(disque ? 4 : 0), gaucheDisque(disque ? 6 : 0), couleurDisque(couleur),
      texteEtiquette(texte), texteValeur(valeur), alignementDroite(alignerADroite), multiLignes(multiLigne),
      avecDisque(disque)
{
    // Hovering repaints the tag in its hover colour.
    setAttribute(Qt::WA_Hover);
}

Etiquette::~Etiquette() = default;

void Etiquette::MetSelectionnay(bool selection)
{
    selectionnay = selection;
    update();
}

void Etiquette::MetsPolice(QFont const &police)
{
    policeEtiquette = police;
    updateGeometry();
    update();
}

// The text wraps beside the value, not under it, so the value's width comes off first. With a
// disc, a width of 200 and a value 30 wide, the text gets 200 - 30 - 8 - 6 - 11 = 145; its wrapped
// height plus 2 above and 2 below is the result.
int Etiquette::HauteurPourLargeur(int largeur) const
{
    int const largeurValeur = static_cast<int>(QFontMetricsF(policeEtiquette).boundingRect(texteValeur).width());
    int const disponible = largeur - largeurValeur - 2 * rayonDisque - gaucheDisque - kEtiquetteMargeHauteur;
    int const drapeaux = multiLignes ? (Qt::AlignLeft | Qt::TextWordWrap) : int(Qt::AlignLeft);
    QRect const cadre = QFontMetrics(policeEtiquette)
                            .boundingRect(QRect(0, 0, disponible, kEtiquetteHauteurIllimitee), drapeaux, texteEtiquette);
    return cadre.height() + retraitBas + retraitHaut;
}

int Etiquette::DonneTailleConseillerSansElipse() const
{
    return DonneTailleConseillerSansElipseGenerique(texteEtiquette, avecDisque, texteValeur);
}

int Etiquette::DonneTailleConseillerSansElipseGenerique(QString const &texte, bool disque, QString const &valeur)
{
    // The application's font, whatever font a tag was given.
    QFont const police;
    int const largeurValeur = static_cast<int>(QFontMetricsF(police).boundingRect(valeur).width());
    return largeurValeur + (disque ? 22 : 2) + QFontMetrics(police).boundingRect(texte).width();
}

// A minimum width of 0 lets the layout squeeze the tag, whose text is then elided. The height
// holds for the current width only; after a resize Etiquettes::paintEvent sets the new one.
QSize Etiquette::minimumSizeHint() const
{
    return QSize(0, HauteurPourLargeur(width()));
}

QSize Etiquette::sizeHint() const
{
    return minimumSizeHint();
}

// Places are counted from the left edge, except for the value, which is pushed against the right
// one. A disc spans x 6 to 14 and the text starts at 20; without a disc both disc sizes are 0 and
// the text starts at 6.
Etiquette::Geometrie Etiquette::DonneGeometrie() const
{
    QFontMetricsF const fm(policeEtiquette);
    Geometrie g;
    qreal const largeurDisque = 2.0 * rayonDisque;
    g.disque = QRectF(gaucheDisque, 0, largeurDisque, largeurDisque);
    g.valeur = fm.boundingRect(texteValeur);
    g.valeur.setHeight(height());
    g.texte = QRectF(0, retraitHaut, width() - largeurDisque - gaucheDisque - 6 - g.valeur.width() - 5 - 3,
                     height() - retraitBas);
    g.texte.moveLeft(g.disque.right() + 6);

    g.lignes = multiLignes ? EtiquetteCoupeLignes(texteEtiquette, fm, g.texte.width()) : QStringList{texteEtiquette};
    int plusLarge = 0;
    // The highlight hugs the widest line as drawn, so lines are measured after elision. With a
    // disc and a widest line of 80 it is 8 + 6 + 6 + 80 + 5 = 105 wide.
    for (QString const &ligne : std::as_const(g.lignes)) {
        QString const elidee = fm.elidedText(ligne, Qt::ElideRight, g.texte.width());
        plusLarge = std::max(plusLarge, static_cast<int>(fm.boundingRect(elidee).width()));
    }
    QRectF surlignage(1, 0, static_cast<int>(largeurDisque + gaucheDisque + 6 + plusLarge) + 5, height());

    g.valeur.moveTopRight(QRectF(rect()).topRight());
    g.valeur.moveTop(g.texte.top());
    g.disque.moveTop(g.texte.top() + fm.height() * 0.5 - rayonDisque);

    if (selectionnay || underMouse()) {
        // A right-aligned highlight ends where the value begins, so the value must already be in
        // its final place here.
        if (alignementDroite)
            surlignage.moveRight(g.valeur.left());
        g.surlignage = surlignage;
    }
    return g;
}

void Etiquette::paintEvent(QPaintEvent *)
{
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setFont(policeEtiquette);
    QFontMetricsF const fm(policeEtiquette);
    Geometrie const g = DonneGeometrie();

    bool const survolee = !selectionnay && underMouse();
    if (!g.surlignage.isEmpty()) {
        QColor const couleur = ThemesQt::Instance()->DonneCouleur(
            selectionnay ? QStringLiteral("couleurEtiquettesSelectionner")
                         : QStringLiteral("couleurEtiquettesSourisParDessus"));
        peintre.setPen(couleur);
        peintre.setBrush(couleur);
        peintre.drawRoundedRect(g.surlignage, 5, 5, Qt::AbsoluteSize);
    }

    peintre.setPen(couleurDisque);
    peintre.setBrush(couleurDisque);
    peintre.drawEllipse(g.disque);

    QColor const couleurTexte = selectionnay || survolee ? QColor(Qt::white) : QColor(Qt::black);
    peintre.setPen(couleurTexte);
    peintre.setBrush(couleurTexte);
    int const alignement = alignementDroite ? (Qt::AlignRight | Qt::AlignTop) : int(Qt::AlignTop);
    // Each line gets its own rectangle, one font height below the previous one, and is elided by
    // itself; this shortens a single piece that was too wide to wrap.
    for (qsizetype i = 0; i < g.lignes.size(); ++i) {
        QRectF ligne = g.texte;
        ligne.setHeight(fm.height());
        ligne.moveTop(g.texte.top() + fm.height() * static_cast<qreal>(i));
        peintre.drawText(ligne, alignement, fm.elidedText(g.lignes[i], Qt::ElideRight, ligne.width()));
    }

    peintre.setPen(Qt::black);
    peintre.setBrush(Qt::black);
    peintre.drawText(g.valeur, Qt::AlignRight | Qt::AlignTop, texteValeur);
}

void Etiquette::mousePressEvent(QMouseEvent *evenement)
{
    if (evenement->button() == Qt::LeftButton)
        emit SignalAppuyer();
}

// SignalCliquer is emitted on the same tag after SignalRelacher, so a slot on SignalRelacher must
// not delete the tag directly.
void Etiquette::mouseReleaseEvent(QMouseEvent *evenement)
{
    if (evenement->button() != Qt::LeftButton)
        return;
    emit SignalRelacher();
    emit SignalCliquer();
}

Etiquettes::Etiquettes(QWidget *parent) : QWidget(parent)
{
    auto *disposition = new QVBoxLayout(this);
    disposition->setAlignment(Qt::AlignTop);
    show();
}

// The clearing must happen while the members still exist. Tags left to the QWidget destructor
// would emit destroyed after listeEtiquettes is gone, and the handler set in RajouteEtiquette
// would still use it.
Etiquettes::~Etiquettes()
{
    InitEtiquettes();
}

// Ownership passes when the layout makes the tag a child of this widget. A tag already listed is
// ignored, as it would otherwise hold two indices. The destroyed handler uses the pointer only as
// a key, since the tag is no longer whole by then.
void Etiquettes::RajouteEtiquette(Etiquette *etiquette)
{
    if (etiquette == nullptr || listeEtiquettes.contains(etiquette))
        return;
    etiquette->MetsPolice(policeListe);
    listeEtiquettes.append(etiquette);
    // A tag deleted by someone else leaves the list (and the selection) at once.
    connect(etiquette, &QObject::destroyed, this, [this, etiquette] {
        qsizetype const index = listeEtiquettes.indexOf(etiquette);
        if (index < 0)
            return;
        listeEtiquettes.removeAt(index);
        // The selection follows the tag, not the position: with index 3 selected, deleting tag 1
        // makes it 2, deleting tag 3 makes it -1 and deleting tag 5 changes nothing.
        if (index == indexSelectionnay)
            indexSelectionnay = -1;
        else if (index < indexSelectionnay)
            --indexSelectionnay;
    });
    layout()->addWidget(etiquette);
    update();
}

void Etiquettes::RajouteBarreHorizontal()
{
    auto *barre = new QFrame(this);
    barre->setFrameShape(QFrame::HLine);
    barre->setFrameShadow(QFrame::Sunken);
    barre->setStyleSheet(QStringLiteral("color: #8c8c8c; min-height: 1px; max-height: 1px"));
    layout()->addWidget(barre);
}

void Etiquettes::RajouteTotal(UniChaine const &texte)
{
    auto *total = new QLabel(QString(texte), this);
    total->setFont(policeListe);
    total->setAlignment(Qt::AlignRight);
    layout()->addWidget(total);
}

// The link is appended below what is already there, so it comes last only when added after the
// tags, bars and totals.
void Etiquettes::RajouteBoutonAfficherPlus(UniChaine const &texte)
{
    delete boutonAfficherPlus;
    boutonAfficherPlus = new DLabelClickable(QString(texte));
    boutonAfficherPlus->setStyleSheet(QStringLiteral("background-color: transparent; border: 0px; color: #7e8795; "
                                                     "font-size: %1px; margin-top: 5px; text - align: center; ")
                                          .arg(policeListe.pixelSize()));
    boutonAfficherPlus->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    boutonAfficherPlus->setWordWrap(true);
    connect(boutonAfficherPlus, &DLabelClickable::SignalCliquer, this, &Etiquettes::SignalBoutonAfficherPlusAppuyer);
    layout()->addWidget(boutonAfficherPlus);
}

// The flags are cleared before the index is examined, so the early return already leaves no tag
// selected. The test needs the old indexSelectionnay: with 2 selected, a call with 2 gives -1.
void Etiquettes::MetsSelectionner(int index)
{
    for (Etiquette *etiquette : std::as_const(listeEtiquettes))
        etiquette->MetSelectionnay(false);
    if (index < 0 || index >= listeEtiquettes.size() || index == indexSelectionnay) {
        indexSelectionnay = -1;
        return;
    }
    indexSelectionnay = index;
    listeEtiquettes[index]->MetSelectionnay(true);
}

Etiquette *Etiquettes::DonneEtiquette(int index) const
{
    if (index < 0 || index >= listeEtiquettes.size())
        return nullptr;
    return listeEtiquettes[index];
}

// Reads the tags' own flags, not indexSelectionnay, so a tag selected directly through its
// MetSelectionnay is found too.
Etiquette *Etiquettes::DonneEtiquetteSelectionnay() const
{
    for (Etiquette *etiquette : listeEtiquettes)
        if (etiquette->DonneEstSelectionnay())
            return etiquette;
    return nullptr;
}

int Etiquettes::DonneTailleConseillerSansElipseLaPlusGrande() const
{
    int plusGrande = 0;
    for (Etiquette *etiquette : listeEtiquettes)
        plusGrande = std::max(plusGrande, etiquette->DonneTailleConseillerSansElipse());
    return plusGrande;
}

void Etiquettes::MetsPolice(QFont const &police)
{
    policeListe = police;
}

// The list is emptied before the tags are deleted, so their destroyed handlers find no entry and
// return instead of altering the list being walked. The link is deleted and set to null before the
// sweep of the remaining children, which would otherwise leave paintEvent a dangling pointer.
void Etiquettes::InitEtiquettes()
{
    indexSelectionnay = -1;
    QList<Etiquette *> const aDetruire = std::exchange(listeEtiquettes, {});
    qDeleteAll(aDetruire);
    delete boutonAfficherPlus;
    boutonAfficherPlus = nullptr;
    // Separator bars and totals; their own children go with them.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

void Etiquettes::paintEvent(QPaintEvent *evenement)
{
    // The tags' heights follow the wrapping of their texts at their current width.
    for (Etiquette *etiquette : std::as_const(listeEtiquettes)) {
        int const hauteur = etiquette->HauteurPourLargeur(etiquette->width());
        // Setting only a changed height lets the column settle: a new minimum makes the layout run
        // and repaint, and the next pass finds nothing to change.
        if (etiquette->minimumHeight() != hauteur)
            etiquette->setMinimumHeight(hauteur);
    }
    if (boutonAfficherPlus != nullptr) {
        int const hauteur = boutonAfficherPlus->heightForWidth(boutonAfficherPlus->width());
        if (hauteur >= 0 && boutonAfficherPlus->minimumHeight() != hauteur)
            boutonAfficherPlus->setMinimumHeight(hauteur);
    }
    QWidget::paintEvent(evenement);
}
