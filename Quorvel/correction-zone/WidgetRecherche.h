#pragma once

// The free-search field of the detections list: a one-line field and a close
// button. Closing (the button or Escape) emits SignalTerminer; each change of
// the text emits SignalTexteChangay.

#include <QFrame>

class DComboJetonable;
class QLineEdit;
class QToolButton;

class WidgetRecherche : public QFrame {
    Q_OBJECT

public:
    explicit WidgetRecherche(QWidget *parent);

    DComboJetonable *DonneChamp() const { return champ; }
    QLineEdit *DonneLigne() const;
    QToolButton *DonneBoutonFermer() const { return boutonFermer; }

signals:
    void SignalTerminer();
    void SignalTexteChangay();

protected:
    void keyPressEvent(QKeyEvent *evenement) override;

private:
    QToolButton *boutonFermer = nullptr;
    DComboJetonable *champ = nullptr;
};
