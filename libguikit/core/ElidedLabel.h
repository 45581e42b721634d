#pragma once

// A plain text wrapped at word boundaries on as many lines as the label's height
// holds; when the text does not fit, the last visible line ends with an ellipsis.
// The elided state follows each paint and elisionChanged reports each change of
// it, so that users may offer the full text elsewhere (a tool tip). The text is
// never read as markup. GUI thread only.

#include <QFrame>
#include <QString>

#include "libguikit/ExportGuikit.h"

class LIBGUIKIT_EXPORT ElidedLabel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(bool isElided READ isElided)

public:
    explicit ElidedLabel(QString const &texte, QWidget *parent = nullptr);

    // Stored and repainted; the elided state follows at the next paint.
    void setText(QString const &texte);
    QString const &text() const { return contenu; }
    bool isElided() const { return elide; }

signals:
    void elisionChanged(bool elided);

protected:
    void paintEvent(QPaintEvent *evenement) override;

private:
    bool elide = false;
    QString contenu;
};
