#pragma once

// The text view of the corrector as printing uses it: a text editor with a
// printing mode, its selection, and a way back to a position and scroll values
// after a print. TexteCorrigeQtLayout lays out and draws a document of the view
// page by page, with the underlines the document's character formats carry.
// The correction zone completes both (the detections' own drawing, the
// controller).
//
// GUI thread only.

#include <QAbstractTextDocumentLayout>
#include <QPointer>
#include <QSizeF>
#include <QTextEdit>
#include <QVector>

class QPrinter;
class TexteCorrigeQt;

class TexteCorrigeQtLayout : public QAbstractTextDocumentLayout {
    Q_OBJECT

public:
    TexteCorrigeQtLayout(QTextDocument *document, TexteCorrigeQt *vue);
    ~TexteCorrigeQtLayout() override;

    void draw(QPainter *painter, PaintContext const &contexte) override;
    int hitTest(QPointF const &point, Qt::HitTestAccuracy precision) const override;
    int pageCount() const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame *cadre) const override;
    QRectF blockBoundingRect(QTextBlock const &bloc) const override;

protected:
    void documentChanged(int position, int retires, int ajoutes) override;

private:
    // Lays every block out at the page width, moving a line that would cross a
    // page's bottom to the next page.
    void Dispose();

    QPointer<TexteCorrigeQt> vue;
    qreal hauteur = 0;
    qreal largeur = 0;
};

class TexteCorrigeQt : public QTextEdit {
    Q_OBJECT

public:
    explicit TexteCorrigeQt(QWidget *parent = nullptr);
    ~TexteCorrigeQt() override;

    // The selection's start and end (start not after end).
    void DonneSelectionTexte(int &debut, int &fin) const;
    void DebuteImpression(QPrinter *imprimante);
    void TermineImpression(QPrinter *imprimante);
    bool EstEnImpression() const { return enImpression; }
    // Selects from debut to fin, then sets the horizontal and vertical scroll values.
    void RestaurePositionEtDefilement(int debut, int fin, int horizontal, int vertical);

private:
    bool enImpression = false;
};
