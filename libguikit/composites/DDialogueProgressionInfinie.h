#pragma once

// The wait dialog: a frameless, non-modal window with a main text, an
// indeterminate progress bar, a secondary text and a row of buttons on the
// right. It never takes the focus, deletes itself when closed, goes with its
// parent, and closes when its parent is a BrenmarWidgetCentrageNatif that
// emits SignalFermerDialogue. Alerts of kind 7 are shown as one.

#include <QDialog>
#include <QString>

#include "libguikit/ExportGuikit.h"

class BrenmarWidgetCentrageNatif;
class QAbstractButton;
class QFrame;
class QLabel;
class QProgressBar;
class QTimer;

class LIBGUIKIT_EXPORT DDialogueProgressionInfinie : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRafraichissementMs = 25;

    DDialogueProgressionInfinie(QWidget *parent, QString const &texte, QString const &texteSecondaire,
                                Qt::WindowFlags drapeaux);
    // Parented to the widget's native host (none when it holds no window).
    DDialogueProgressionInfinie(BrenmarWidgetCentrageNatif *widget, QString const &texte,
                                QString const &texteSecondaire, Qt::WindowFlags drapeaux);
    ~DDialogueProgressionInfinie() override;

    void AjouterBouton(QAbstractButton *bouton);
    void PrendsTexte(QString const &texte);
    void PrendsTexteSecondaire(QString const &texte);

    QLabel *PreteTexte() const { return texte; }
    QLabel *PreteTexteSecondaire() const { return texteSecondaire; }
    QProgressBar *PreteProgression() const { return progression; }
    QFrame *PreteRangeeBoutons() const { return rangeeBoutons; }
    QTimer *PreteMinuterie() const { return minuterie; }

public slots:
    void PriseFermerDialogue();
    void PriseRafraichir();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void MiseEnPlace(QString const &texte, QString const &texteSecondaire, QObject *source);

    QFrame *rangeeBoutons = nullptr;
    QTimer *minuterie = nullptr;
    QLabel *texte = nullptr;
    QLabel *texteSecondaire = nullptr;
    QProgressBar *progression = nullptr;
};
