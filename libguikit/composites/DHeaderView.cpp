#include "libguikit/composites/DHeaderView.h"

#include <cstdint>

#include <QAbstractItemModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTextDocument>
#include <QTextOption>

#include "libguikit/core/TexteRiche.h"

namespace {
constexpr int kEnteteLargeurDeplieur = 20;
constexpr char const *kEnteteCouleurTexte = "#4c607a";
} // namespace

DHeaderView::DHeaderView(Qt::Orientation orientation, bool possedeDeplieur, QWidget *parent)
    : QHeaderView(orientation, parent), possedeDeplieurGlobal(possedeDeplieur)
{
    init(possedeDeplieur);
}

DHeaderView::~DHeaderView() = default;

void DHeaderView::init(bool)
{
    setLayout(new QHBoxLayout());
    setSectionsMovable(false);
    setStretchLastSection(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSortIndicatorShown(true);
    setSectionsClickable(true);

    document = new QTextDocument(this);
    QTextOption option;
    option.setAlignment(Qt::AlignHCenter);
    document->setDefaultTextOption(option);
    document->setDefaultStyleSheet(QStringLiteral("*{color:#4c607a;}"));
    document->setDefaultFont(font());
    replie = 0;

    sourisDehors = true;
    setMouseTracking(true);
    viewport()->installEventFilter(this);
    installEventFilter(this);
    setStyleSheet(QStringLiteral("QHeaderView, QHeaderView::section { background-color: transparent; }"));
}

void DHeaderView::MetsPossedeDeplieurGlobal(bool possede)
{
    possedeDeplieurGlobal = possede;
}

void DHeaderView::MetColonneEnBouton(int section, InfoBoutonColonne &info)
{
    boutons[section] = info;
    // Qt asserts on a section it does not have.
    if (section < 0 || section >= count())
        return;
    setSectionResizeMode(section, QHeaderView::Fixed);
    int const taille = orientation() == Qt::Horizontal ? info.taille.width() : info.taille.height();
    // Qt clamps sections to the style's minimum (wider than an icon button).
    if (taille > 0 && taille < minimumSectionSize())
        setMinimumSectionSize(taille);
    resizeSection(section, taille);
}

bool DHeaderView::StatutBouton(int section) const
{
    auto const trouve = boutons.find(section);
    return trouve != boutons.end() && trouve->second.statut;
}

void DHeaderView::setFont(QFont const &police)
{
    QHeaderView::setFont(police);
    if (document != nullptr)
        document->setDefaultFont(police);
}

void DHeaderView::PriseChangeStatutBouton(int section, bool nouveauStatut)
{
    boutons[section].statut = nouveauStatut;
}

void DHeaderView::PriseBoutonDeplieurPressay()
{
    if (replie == 0) {
        replie = 1;
        emit SignalRepli();
    } else {
        replie = 0;
        emit SignalDepli();
    }
}

bool DHeaderView::eventFilter(QObject *objet, QEvent *evenement)
{
    switch (evenement->type()) {
    case QEvent::Leave:
        sourisDehors = true;
        viewport()->update();
        break;
    case QEvent::Enter:
        sourisDehors = false;
        break;
    case QEvent::MouseMove:
        viewport()->update();
        break;
    default:
        break;
    }
    return QHeaderView::eventFilter(objet, evenement);
}

void DHeaderView::mouseReleaseEvent(QMouseEvent *evenement)
{
    QPoint const point = evenement->position().toPoint();
    int const position = orientation() == Qt::Horizontal ? point.x() : point.y();
    int const section = logicalIndexAt(position);
    auto const bouton = boutons.find(section);
    if (section >= 0 && bouton != boutons.end()) {
        emit ClicBoutonColonne(section);
        // The entry is looked up again: a receiver may have changed the map.
        auto const encore = boutons.find(section);
        if (encore != boutons.end())
            encore->second.statut = !encore->second.statut;
        viewport()->update();
        return;
    }
    if (possedeDeplieurGlobal && section == 0 && position <= kEnteteLargeurDeplieur) {
        PriseBoutonDeplieurPressay();
        viewport()->update();
        return;
    }
    QHeaderView::mouseReleaseEvent(evenement);
}

void DHeaderView::paintSection(QPainter *peintre, QRect const &rect, int section) const
{
    if (peintre == nullptr || !rect.isValid())
        return;
    QString texte;
    if (QAbstractItemModel *modele = model()) {
        // The standard painting draws no text: the title is drawn below as rich text.
        modele->setHeaderData(section, orientation(), QBrush(Qt::transparent), Qt::ForegroundRole);
        texte = modele->headerData(section, orientation(), Qt::DisplayRole).toString();
    }
    peintre->save();
    QHeaderView::paintSection(peintre, rect, section);
    peintre->restore();

    texte = QStringLiteral("<span>") + texte + QStringLiteral("</span>");
    QFontMetrics const metriques(font());
    int const decalageY = rect.height() / 2 - metriques.height() / 2;
    bool const deplieur = possedeDeplieurGlobal && section == 0;
    int const decalageX = deplieur ? kEnteteLargeurDeplieur : 5;

    peintre->save();
    if (deplieur) {
        QStyleOptionViewItem option;
        option.state = QStyle::State_Children;
        option.rect = QRect(QPoint(0, 0), QPoint(kEnteteLargeurDeplieur, rect.height()));
        QPoint const curseur = viewport()->mapFromGlobal(QCursor::pos());
        if (!sourisDehors && option.rect.translated(rect.topLeft()).contains(curseur))
            option.state |= QStyle::State_MouseOver;
        if (replie == 0)
            option.state |= QStyle::State_Open;
        peintre->save();
        peintre->translate(rect.topLeft());
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, peintre, this);
        peintre->restore();
    }
    peintre->translate(rect.topLeft());
    peintre->translate(decalageX, decalageY);
    peintre->setPen(QColor(QLatin1String(kEnteteCouleurTexte)));
    int const largeur = rect.width() - (section == 0 ? 25 : 15);
    RoutinesGeneralesQt::DessineTexteRiche(*peintre, QRect(0, 0, largeur, rect.height()), font(), UniChaine(texte));
    auto const bouton = boutons.find(section);
    if (bouton != boutons.end()) {
        QPixmap const &image = bouton->second.statut ? bouton->second.imageVrai : bouton->second.imageFaux;
        if (!image.isNull())
            peintre->drawPixmap(0, 0, image);
    }
    peintre->restore();
}
