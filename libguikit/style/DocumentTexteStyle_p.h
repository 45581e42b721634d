#pragma once

// Private to libguikit: not for other libraries or programs.
//
// The hidden rich-text document through which the application style measures and
// draws rich text. It loads no resource at all: an image, a style sheet or any
// other resource that the text names (file, Qt resource, data: URL) is never read,
// so that a text can show nothing but its characters and formats.

#include <cmath>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QTextDocument>
#include <QTextOption>
#include <QUrl>
#include <QVariant>

namespace style_interne {

class DocumentTexteStyle : public QTextDocument {
public:
    DocumentTexteStyle()
    {
        setDocumentMargin(0);
        setUndoRedoEnabled(false);
        // A provider of the application's would otherwise be asked after loadResource.
        setResourceProvider([](QUrl const &) { return RessourceVide(); });
    }

    // Sets the text only when it changes: the layout of the previous call is kept.
    void PrendsHtml(QString const &html, QFont const &police)
    {
        if (police != defaultFont())
            setDefaultFont(police);
        if (html != dernierHtml) {
            dernierHtml = html;
            setHtml(html);
        }
    }

    // The natural width of the text on one line.
    int DonneLargeurNaturelle()
    {
        setTextWidth(-1);
        return static_cast<int>(std::ceil(idealWidth()));
    }

    // Draws the text in the rectangle, in the palette's WindowText colour (of its
    // disabled group when not enabled), aligned as asked; clipped to the rectangle.
    void Dessine(QPainter *painter, QRect const &rect, QPalette const &palette, bool actif, Qt::Alignment alignement)
    {
        if (rect.width() <= 0 || rect.height() <= 0)
            return;
        QTextOption option = defaultTextOption();
        option.setAlignment(alignement & Qt::AlignHorizontal_Mask);
        option.setWrapMode(QTextOption::WordWrap);
        setDefaultTextOption(option);
        setTextWidth(rect.width());
        double const hauteur = size().height();
        double y = 0;
        if (alignement & Qt::AlignVCenter)
            y = (rect.height() - hauteur) / 2;
        else if (alignement & Qt::AlignBottom)
            y = rect.height() - hauteur;
        QAbstractTextDocumentLayout::PaintContext contexte;
        QPalette::ColorGroup const groupe = actif ? palette.currentColorGroup() : QPalette::Disabled;
        QColor const couleur = palette.color(groupe == QPalette::Disabled ? QPalette::Disabled : groupe,
                                             QPalette::WindowText);
        contexte.palette = palette;
        contexte.palette.setColor(QPalette::Text, couleur);
        contexte.clip = QRectF(0, -y, rect.width(), rect.height());
        painter->save();
        painter->translate(rect.left(), rect.top() + y);
        painter->setClipRect(contexte.clip, Qt::IntersectClip);
        documentLayout()->draw(painter, contexte);
        painter->restore();
    }

protected:
    // An image that is not given is loaded from its name by Qt's image handler
    // and background reader: every image is therefore given, one transparent pixel.
    QVariant loadResource(int type, QUrl const &) override
    {
        return type == QTextDocument::StyleSheetResource ? QVariant(QString()) : RessourceVide();
    }

private:
    static QVariant RessourceVide()
    {
        QImage pixel(1, 1, QImage::Format_ARGB32);
        pixel.fill(Qt::transparent);
        return QVariant(pixel);
    }

    QString dernierHtml;
};

} // namespace style_interne
