/*
 * Draws the rows of the documents list and saves a document when its state icon is clicked.
 * Painting and mouse handling both turn the view's index into a document number with
 * IndexDocument, then take their rectangles from CalculeGeometrie, so the layout is defined in one
 * place. What a row shows is asked afresh from the agent and the controller at each paint; the
 * delegate itself remembers only, between a press and its release, whether the press fell on a
 * save icon.
 */
#include "Quorvel/corrector/MultiDocumentItemDeleguay.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/AgentTexteurQuorvelEtendu.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "libguikit/core/ThemesQt.h"

ProprietaireListeMultiDocument::~ProprietaireListeMultiDocument() = default;

// Places everything relative to the row's rectangle inset by 10 pixels. For a row of 250 by 50 at
// (0, 0), the inside runs from 10 to 239 across, the count starts at x 179, the first language
// badge at 150, and the format badge ends at 144.
MultiDocumentItemDeleguay::Geometrie MultiDocumentItemDeleguay::CalculeGeometrie(QRect const &r)
{
    Geometrie g;
    g.interieur = r.adjusted(10, 10, -10, -10);
    QRect const &i = g.interieur;
    g.icone = QRect(i.left(), i.top() - 2, 15, 15);
    g.nombre = QRect(i.right() - 60, i.top() - 6, 60, 21);
    g.fleche = QRect(i.right() - 15, i.top() - 2, 15, 15);
    // adjusted moves the edges separately: in that same row the date covers y 25 to 39, just under
    // the count, and starts at the same x 179.
    g.date = g.nombre.adjusted(0, g.nombre.height(), 60, 15);
    g.premiereLangue = QRect(g.date.left() - 29, i.top() - 2, 24, 13);
    g.format = QRect(g.date.left() - 58, i.top() - 2, 24, 13);
    g.clic = QRect(i.left(), i.top(), 15, 15);
    return g;
}

QString MultiDocumentItemDeleguay::DossierRelatif(QString const &dossierDocument, QString const &dossierCorrige)
{
    // When the result equals the document's folder, nothing was removed from its start.
    QString relatif = QString(UniChemin::RetireCheminAuDebut(UniChemin(dossierDocument), UniChemin(dossierCorrige), false));
    if (relatif == dossierDocument && dossierDocument != dossierCorrige && !dossierCorrige.isEmpty())
        return relatif; // not under the corrected folder: shown as it is
    // Separators are unified first, so the trimming below has only one kind to test: a remainder
    // "\lettres\2024\" ends as "/lettres/2024/".
    relatif.replace(u'\\', u'/');
    while (relatif.startsWith(u'/'))
        relatif.remove(0, 1);
    while (relatif.endsWith(u'/'))
        relatif.chop(1);
    // Nothing left but separators gives an empty string, for which paint draws no folder line.
    if (relatif.isEmpty())
        return QString();
    return u'/' + relatif + u'/';
}

// A null owner is accepted: agent stays null, Agent() then answers null, paint draws nothing and
// no click saves. The owner's agent is read once, here.
MultiDocumentItemDeleguay::MultiDocumentItemDeleguay(ProprietaireListeMultiDocument *p, QObject *parent)
    : QStyledItemDelegate(parent), agent(p != nullptr ? p->DonneAgentTexteur() : nullptr), proprietaire(p)
{
}

MultiDocumentItemDeleguay::~MultiDocumentItemDeleguay() = default;

// The cast is made again at each call, so a change of the inner agent is followed; null when it is
// of another kind.
AgentTexteurQuorvelEtendu *MultiDocumentItemDeleguay::Agent() const
{
    return agent == nullptr ? nullptr : dynamic_cast<AgentTexteurQuorvelEtendu *>(agent->DonneAgent());
}

// Behind a sorting or filtering proxy the row on screen is not the document's number: view row 0
// may be document 3. mapToSource accepts only the proxy's own indexes, hence the comparison of
// models.
int MultiDocumentItemDeleguay::IndexDocument(QModelIndex const &index) const
{
    QAbstractProxyModel const *proxy = proprietaire != nullptr ? proprietaire->DonneModeleProxy() : nullptr;
    if (proxy != nullptr && index.model() == proxy)
        return proxy->mapToSource(index).row();
    return index.row();
}

QSize MultiDocumentItemDeleguay::sizeHint(QStyleOptionViewItem const &, QModelIndex const &) const
{
    return QSize(250, 50);
}

void MultiDocumentItemDeleguay::paint(QPainter *peintre, QStyleOptionViewItem const &optionDonnee,
                                      QModelIndex const &index) const
{
    QStyleOptionViewItem option = optionDonnee;
    initStyleOption(&option, index);
    AgentTexteurQuorvelEtendu *a = Agent();
    int const document = IndexDocument(index);
    // Leaving before save() keeps save and restore paired. A non-null a also means that the owner
    // and agent are not null, which the unchecked uses below rely on.
    if (a == nullptr || !a->EstIndexDocumentValide(document))
        return;
    CtrlCorrecteur *ctrl = proprietaire->DonneCtrlCorrecteur();

    peintre->save();
    peintre->setRenderHint(QPainter::Antialiasing, true);
    QRect const r = option.rect;
    Geometrie g = CalculeGeometrie(r);
    bool const selectionne = option.state & QStyle::State_Selected;
    bool const survole = option.state & QStyle::State_MouseOver;
    if (selectionne || survole)
        peintre->fillRect(r.adjusted(0, 0, 1, 0), QColor(235, 235, 235));
    if (selectionne) {
        // The square cap adds half the pen's width, 2 pixels, at each end, so the line is drawn 2
        // pixels short on both sides to fill the row's height.
        QPen trait(ThemesQt::DonneCouleurAccent(QApplication::palette()), 4, Qt::SolidLine, Qt::SquareCap,
                   Qt::BevelJoin);
        peintre->setPen(trait);
        peintre->drawLine(QPoint(r.left(), r.top() + 2), QPoint(r.left(), r.bottom() - 2));
    }

    // The state icon: the lock wins over the save icon.
    QString icone;
    if (a->DocumentEstVerrouille(document)) {
        icone = QStringLiteral(":/Images/cadenas.svg");
    } else if (a->DocumentEstModifie(document)) {
        QPoint const souris = option.widget != nullptr ? option.widget->mapFromGlobal(QCursor::pos()) : QPoint(-1, -1);
        // The active icon needs the row hovered and the cursor over the icon itself; without a
        // widget, (-1, -1) stands for the cursor.
        icone = survole && g.icone.contains(souris) ? QStringLiteral(":/Images/actionEnregistrer.svg")
                                                    : QStringLiteral(":/Images/actionEnregistrerInactif.svg");
    }
    if (!icone.isEmpty())
        QIcon(icone).paint(peintre, g.icone, Qt::AlignLeft | Qt::AlignTop);

    // The analysis state.
    int const etat = ctrl != nullptr ? ctrl->DonneEtatAnalyseDocument(document) : CtrlCorrecteur::kAnalyse;
    if (etat == CtrlCorrecteur::kEnAttenteAnalyse || etat == CtrlCorrecteur::kEnAnalyse) {
        QIcon(etat == CtrlCorrecteur::kEnAttenteAnalyse ? QStringLiteral(":/Images/flecheAttendAnalyse.svg")
                                                        : QStringLiteral(":/Images/flecheAnalyse.svg"))
            .paint(peintre, g.fleche, Qt::AlignRight | Qt::AlignVCenter);
    } else if (ctrl != nullptr) {
        int const nombre = ctrl->DonneNbDetectionsDocument(ctrl->filtre, document);
        // -1 means there is no count to show; 0 is a real count and is drawn.
        if (nombre != -1) {
            QFont police = option.font;
            police.setWeight(QFont::Weight(600));
            peintre->setFont(police);
            peintre->setPen(option.palette.color(QPalette::Text));
            peintre->drawText(g.nombre.translated(0, -1), Qt::AlignRight | Qt::AlignVCenter, QString::number(nombre));
        }
    }

    // The date.
    peintre->setFont(option.font);
    peintre->setPen(QColor(Qt::gray));
    peintre->drawText(g.date.translated(-1, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      QString(a->DonneDateDocumentIndex(document)));

    // The language badges, outlined together.
    QFont petite = option.font;
    petite.setPointSize(7);
    petite.setWeight(QFont::Bold);
    peintre->setFont(petite);
    if (ctrl != nullptr) {
        QPainterPath contours;
        QRect badge = g.premiereLangue;
        for (QString const &etiquette : ctrl->DonneEtiquettesEtatDocument(ctrl->DonneEtatDocument(document))) {
            QRect const place = badge.translated(0, 1);
            contours.addRoundedRect(place, 3, 3);
            peintre->setPen(QColor(Qt::gray));
            peintre->drawText(place, Qt::AlignCenter, etiquette);
            // The next badge goes to the left: 24 pixels of width and a gap of 5.
            badge.translate(-29, 0);
        }
        peintre->setPen(QColor(Qt::gray));
        peintre->setBrush(Qt::NoBrush);
        peintre->drawPath(contours);
    }

    // The format badge, fitted to its name.
    int format = agent->DonneFormatTexteDocument(document);
    if (format == AgentTexteur::kFormatAucun)
        format = a->DonneFormatTexteDocument(document);
    QString const nomFormat = a->DonneNomFormat(format);
    QFontMetrics const mesures(petite);
    // The right edge stays fixed and the badge grows leftwards: in a 250-pixel row at x 0, a name
    // 30 pixels wide puts the left edge at 144 - 30 - 12 = 102. This must come before the name's
    // rectangle is built, since the name stops 10 pixels short of this edge, here at 92.
    g.format.setLeft(g.format.right() - mesures.horizontalAdvance(nomFormat) - 12);
    g.format.setHeight(mesures.height() + 3);
    peintre->setPen(Qt::NoPen);
    peintre->setBrush(QColor(Qt::gray));
    peintre->drawRoundedRect(g.format, 5, 5);
    peintre->setPen(QColor(Qt::white));
    peintre->drawText(g.format.translated(0, -1), Qt::AlignCenter, nomFormat);
    peintre->setBrush(Qt::NoBrush);

    // The name and the folder, elided to their room.
    QRect const nom(QPoint(g.icone.right() + 10, g.interieur.top() - 4), QPoint(g.format.left() - 10, g.interieur.top() + 15));
    QFont gras = option.font;
    gras.setBold(true);
    peintre->setFont(gras);
    peintre->setPen(option.palette.color(QPalette::Text));
    peintre->drawText(nom, Qt::AlignLeft | Qt::AlignTop,
                      QFontMetrics(gras).elidedText(QString(a->DonneNomDocumentIndex(document)), Qt::ElideRight,
                                                    nom.width()));
    // The folder's line stops before the date rather than the format badge, so it has more room
    // than the name. It is elided in the middle to keep both ends of the path readable.
    QRect const dossier(QPoint(g.icone.right() + 10, nom.bottom()), QPoint(g.date.left() - 10, nom.bottom() + 15));
    QString const relatif =
        DossierRelatif(QString(a->DonneCheminDocumentIndex(document)), QString(agent->DonneCheminDocument()));
    if (!relatif.isEmpty()) {
        peintre->setFont(option.font);
        peintre->setPen(QColor(Qt::gray));
        peintre->drawText(dossier.translated(1, 0), Qt::AlignLeft | Qt::AlignTop,
                          QFontMetrics(option.font).elidedText(relatif, Qt::ElideMiddle, dossier.width()));
    }

    // The bottom border in the theme's colour.
    peintre->setRenderHint(QPainter::Antialiasing, false);
    peintre->setPen(QPen(ThemesQt::Instance()->DonneCouleur(QStringLiteral("couleurBordure")), 1));
    peintre->drawLine(QPoint(r.left(), r.bottom()), QPoint(r.right() + 1, r.bottom()));
    // The view uses the same painter for the next rows, so the pen, font, brush and hints must go
    // back as they were.
    peintre->restore();
}

bool MultiDocumentItemDeleguay::editorEvent(QEvent *evenement, QAbstractItemModel *modele,
                                            QStyleOptionViewItem const &option, QModelIndex const &index)
{
    AgentTexteurQuorvelEtendu *a = Agent();
    int const document = IndexDocument(index);
    QRect const clic = CalculeGeometrie(option.rect).clic;
    // Tested at the press and again at the release, because the document may be saved or locked in
    // between.
    auto enregistrable = [&] {
        return a != nullptr && a->EstIndexDocumentValide(document) && a->DocumentEstModifie(document)
               && !a->DocumentEstVerrouille(document);
    };
    if (evenement->type() == QEvent::MouseButtonPress) {
        auto const *souris = static_cast<QMouseEvent *>(evenement);
        // A press elsewhere, or on a document that cannot be saved, clears the flag, so the
        // release that follows saves nothing.
        presse = enregistrable() && clic.contains(souris->position().toPoint());
    } else if (evenement->type() == QEvent::MouseButtonRelease) {
        auto const *souris = static_cast<QMouseEvent *>(evenement);
        if (presse && clic.contains(souris->position().toPoint()) && enregistrable()) {
            a->EnregistreDocument(document);
            presse = false;
            // Has the views redraw the row, whose icon then follows DocumentEstModifie again.
            // Returning true marks the release as handled, so the base class does not see it.
            emit modele->dataChanged(index, index);
            return true;
        }
        // A release that saved nothing ends the gesture too; a later one needs a new press.
        presse = false;
    }
    return QStyledItemDelegate::editorEvent(evenement, modele, option, index);
}
