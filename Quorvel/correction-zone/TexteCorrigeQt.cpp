#include "Quorvel/correction-zone/TexteCorrigeQt.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextLine>

TexteCorrigeQtLayout::TexteCorrigeQtLayout(QTextDocument *document, TexteCorrigeQt *vueTexte)
    : QAbstractTextDocumentLayout(document), vue(vueTexte)
{
    Dispose();
}

TexteCorrigeQtLayout::~TexteCorrigeQtLayout() = default;

void TexteCorrigeQtLayout::Dispose()
{
    QTextDocument *doc = document();
    if (!doc)
        return;
    qreal const marge = doc->documentMargin();
    QSizeF const page = doc->pageSize();
    qreal const largeurPage = page.width() > 0 ? page.width() : std::max<qreal>(doc->textWidth(), 0);
    qreal const hauteurPage = page.height() > 0 ? page.height() : 0;
    largeur = std::max<qreal>(largeurPage, 2 * marge + 1);
    qreal const largeurLigne = std::max<qreal>(largeur - 2 * marge, 1);
    qreal y = marge;
    for (QTextBlock bloc = doc->begin(); bloc.isValid(); bloc = bloc.next()) {
        QTextLayout *disposition = bloc.layout();
        disposition->setFont(doc->defaultFont());
        QTextOption option = doc->defaultTextOption();
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        disposition->setTextOption(option);
        disposition->beginLayout();
        qreal hauteurBloc = 0;
        for (;;) {
            QTextLine ligne = disposition->createLine();
            if (!ligne.isValid())
                break;
            ligne.setLineWidth(largeurLigne);
            qreal haut = y + hauteurBloc;
            if (hauteurPage > 0) {
                qreal const finPage = (std::floor(haut / hauteurPage) + 1) * hauteurPage;
                if (haut + ligne.height() > finPage && ligne.height() <= hauteurPage)
                    haut = finPage;
            }
            ligne.setPosition(QPointF(0, haut - y));
            hauteurBloc = haut - y + ligne.height();
        }
        disposition->endLayout();
        disposition->setPosition(QPointF(marge, y));
        y += hauteurBloc;
    }
    hauteur = y + marge;
    emit documentSizeChanged(documentSize());
    emit update(QRectF(0, 0, largeur, hauteur));
}

void TexteCorrigeQtLayout::documentChanged(int, int, int)
{
    Dispose();
}

void TexteCorrigeQtLayout::draw(QPainter *painter, PaintContext const &contexte)
{
    QTextDocument *doc = document();
    if (!doc || !painter)
        return;
    painter->save();
    painter->setPen(contexte.palette.color(QPalette::Text));
    for (QTextBlock bloc = doc->begin(); bloc.isValid(); bloc = bloc.next()) {
        QTextLayout *disposition = bloc.layout();
        QRectF const cadre = disposition->boundingRect().translated(disposition->position());
        if (contexte.clip.isValid() && !cadre.intersects(contexte.clip))
            continue;
        disposition->draw(painter, QPointF(0, 0), {}, contexte.clip);
    }
    painter->restore();
}

int TexteCorrigeQtLayout::hitTest(QPointF const &point, Qt::HitTestAccuracy) const
{
    QTextDocument *doc = document();
    if (!doc)
        return -1;
    for (QTextBlock bloc = doc->begin(); bloc.isValid(); bloc = bloc.next()) {
        QTextLayout *disposition = bloc.layout();
        QPointF const local = point - disposition->position();
        for (int i = 0; i < disposition->lineCount(); ++i) {
            QTextLine const ligne = disposition->lineAt(i);
            if (local.y() >= ligne.y() && local.y() < ligne.y() + ligne.height())
                return bloc.position() + ligne.xToCursor(local.x());
        }
    }
    return -1;
}

int TexteCorrigeQtLayout::pageCount() const
{
    QTextDocument *doc = document();
    qreal const hauteurPage = doc ? doc->pageSize().height() : 0;
    if (hauteurPage <= 0)
        return 1;
    return std::max(1, static_cast<int>(std::ceil(hauteur / hauteurPage - 1e-9)));
}

QSizeF TexteCorrigeQtLayout::documentSize() const
{
    return QSizeF(largeur, hauteur);
}

QRectF TexteCorrigeQtLayout::frameBoundingRect(QTextFrame *) const
{
    return QRectF(0, 0, largeur, hauteur);
}

QRectF TexteCorrigeQtLayout::blockBoundingRect(QTextBlock const &bloc) const
{
    if (!bloc.isValid() || !bloc.layout())
        return QRectF();
    QTextLayout const *disposition = bloc.layout();
    QRectF cadre = disposition->boundingRect();
    return cadre.translated(disposition->position());
}

TexteCorrigeQt::TexteCorrigeQt(QWidget *parent) : QTextEdit(parent) {}

TexteCorrigeQt::~TexteCorrigeQt() = default;

void TexteCorrigeQt::DonneSelectionTexte(int &debut, int &fin) const
{
    QTextCursor const curseur = textCursor();
    debut = curseur.selectionStart();
    fin = curseur.selectionEnd();
}

void TexteCorrigeQt::DebuteImpression(QPrinter *)
{
    enImpression = true;
}

void TexteCorrigeQt::TermineImpression(QPrinter *)
{
    enImpression = false;
    viewport()->update();
}

void TexteCorrigeQt::RestaurePositionEtDefilement(int debut, int fin, int horizontal, int vertical)
{
    QTextCursor curseur(document());
    int const longueur = std::max(0, document()->characterCount() - 1);
    curseur.setPosition(std::clamp(debut, 0, longueur));
    curseur.setPosition(std::clamp(fin, 0, longueur), QTextCursor::KeepAnchor);
    setTextCursor(curseur);
    horizontalScrollBar()->setValue(horizontal);
    verticalScrollBar()->setValue(vertical);
}
