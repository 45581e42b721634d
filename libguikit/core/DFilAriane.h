#pragma once

// A breadcrumb trail: a horizontal, centred strip of numbered steps, each a small
// state icon and a text, for windows that guide the user through a few stages.
// A step's state shows through its icon and its label's object name, which the
// style sheets address ("ArianeTexteBienvenue", "ArianeTexteActif",
// "ArianeTexteInactif"). Steps appear left to right in the order they were
// created, whatever their numbers. The state icons are among the toolkit's
// images. GUI thread only; the steps are child widgets of the trail.

#include <QFrame>
#include <QMap>
#include <QSize>
#include <QString>
#include <QWidget>

#include "libguikit/ExportGuikit.h"

class QHBoxLayout;
class QLabel;
class QSvgWidget;

class LIBGUIKIT_EXPORT ElementFilAriane : public QWidget {
    Q_OBJECT

public:
    enum eEtat { eActif = 0, eAFaire = 1, eEnCours = 2, eFait = 3 };

    explicit ElementFilAriane(QWidget *parent = nullptr);

    // A value outside the states changes neither icon nor name; the label is
    // re-polished in every case.
    void MetsEtat(eEtat etat);
    void MetsTailleIcone(QSize const &taille);
    void PrendChaine(QString texte);
    void CacheIcone(bool cache);

    QSvgWidget *PreteIcone() const { return icone; }
    QLabel *PreteLabel() const { return label; }
    // The image the icon shows.
    QString const &DonneCheminIcone() const { return cheminIcone; }

private:
    void ChargeIcone(QString const &chemin);

    QSvgWidget *icone = nullptr;
    QLabel *label = nullptr;
    QString cheminIcone;
};

class LIBGUIKIT_EXPORT DFilAriane : public QFrame {
    Q_OBJECT

public:
    explicit DFilAriane(QWidget *parent = nullptr);
    ~DFilAriane() override;

    // Creates a step filed under the number, just before the trailing stretch. A
    // number used again files the new step; the former stays shown.
    void CreeUnElement(int numero);
    // Null when no step was created under the number.
    ElementFilAriane *PreteUnElement(int numero) const;

private:
    QMap<int, ElementFilAriane *> elements;
    QHBoxLayout *rangee = nullptr;
};
