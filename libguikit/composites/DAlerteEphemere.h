#pragma once

// The transient alert (kind 5): a small rounded, slightly transparent floating
// window with an image and the message in large bold text, shown for the
// alert's duration, then faded out over 800 ms and deleted. It takes no answer
// and never takes the focus. At most one exists: a new one replaces the
// previous one at once. The fade reads a monotonic clock, which tests replace.

#include <cstdint>
#include <functional>

#include <QPixmap>
#include <QWidget>

#include "libguikit/ExportGuikit.h"

class DAlerteInfo;
class QGridLayout;
class QLabel;
class QTimer;

class LIBGUIKIT_EXPORT DAlerteEphemere : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDureeParDefautMs = 1100;
    static constexpr int kDureeFonduMs = 800;
    static constexpr int kPasFonduMs = 50;
    static constexpr double kOpacite = 0.9;

    static void Affiche(QWidget *parent, DAlerteInfo const &alerte, QPixmap const &image);
    // The shown alert, null when none.
    static DAlerteEphemere *Courante() { return courante; }
    // The display time of an alert: its duration in whole milliseconds, 1100
    // when it has none (-1).
    static int DureeAffichageMs(DAlerteInfo const &alerte);
    // Milliseconds of a monotonic clock; null puts the steady clock back.
    static void MetsHorloge(std::function<int64_t()> horloge);

    ~DAlerteEphemere() override;

    void Initialise(QString const &message, QString const &explication, QPixmap const &image, int dureeMs);
    QLabel *PreteTexte() const { return texte; }
    QTimer *PreteMinuterieAffichage() const { return minuterieAffichage; }
    QTimer *PreteMinuterieFondu() const { return minuterieFondu; }

public slots:
    void PriseFinAffichageOpaque();
    void PriseAnimationFade();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    explicit DAlerteEphemere(QWidget *parent);
    static int64_t Maintenant();

    QGridLayout *grille = nullptr;
    QLabel *texte = nullptr;
    int64_t debutFondu = 0;
    QTimer *minuterieAffichage = nullptr;
    QTimer *minuterieFondu = nullptr;
    QWidget *parent;

    static DAlerteEphemere *courante;
};
