#pragma once

// The library's note window as printing sees it: a widget whose show-and-hide
// animation can be turned off while it is drawn on printed pages, and which
// holds an HTML viewer. The library window completes it.

#include <QWidget>

class DAfficheurHtmlAbstraitPourQuorvel;

class FenNote : public QWidget {
    Q_OBJECT

public:
    explicit FenNote(QWidget *parent = nullptr);
    ~FenNote() override;

    virtual void MetsAnimationActive(bool active);
    bool EstAnimationActive() const { return animationActive; }
    // The note's viewer; null when it has none.
    virtual DAfficheurHtmlAbstraitPourQuorvel *DonneAfficheurHtml();

private:
    bool animationActive = true;
};
