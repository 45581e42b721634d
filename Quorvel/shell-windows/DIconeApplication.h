#pragma once

// The 16 × 16 application icon of a frameless window's title area: one click
// opens the window's system menu (our own: Restore, Move, Size, Minimise,
// Maximise, Close) under the icon, a double click closes the window. A click
// waits for the double-click interval before it counts as single. GUI thread
// only.

#include <QPointer>
#include <QSvgWidget>
#include <QTimer>

class QMenu;

class DIconeApplication : public QSvgWidget {
    Q_OBJECT

public:
    explicit DIconeApplication(QWidget *fenetre);
    ~DIconeApplication() override;

    bool eventFilter(QObject *objet, QEvent *evenement) override;

    // The click state: 0 idle, 2 one click pending, 4 second click seen.
    int DonneEtatClic() const { return monEtat; }
    QTimer &DonneMinuterie() { return maMinuterie; }
    // The system menu last shown (null before the first click).
    QMenu *DonneMenuSysteme() const { return monMenuSysteme.data(); }

public slots:
    void PriseClicSurIconeApplication();

private:
    void MontreMenuSysteme();

    QPointer<QWidget> maFenetre;
    QTimer maMinuterie;
    int monEtat = 0;
    QPointer<QMenu> monMenuSysteme;
};
