#pragma once

// A column of controls for a prism's own settings: a check box for a yes/no
// setting, a slider or a number box for a number within bounds, a text field.
// Each control carries its kind ("typControle") and its setting ("pref"); a
// change goes at once to the corrector through the zone, and the column is set
// back from the settings' values on demand. The identical-controls column is
// the same column for controls of one kind bound to no setting (a prism row's
// choices or counts).
//
// GUI thread only.

#include <functional>

#include <QFrame>

#include "libparlance/prisms/ReglagesPrismes.h"

class ContextePerso;
class CtrlCorrecteur;
class Filtre;
class IZonePanneaux;
class QObject;

Q_DECLARE_METATYPE(InterfaceReglage *)

class PanneauAvecControlesDifferents : public QFrame {
    Q_OBJECT

public:
    // The kinds of control ("typControle").
    enum eTypControle : int {
        kCaseACocher = 0,
        kBoutonRadio = 1,
        kDecompte = 2,
        kCurseur = 3,
        kBoiteNumerique = 4,
        kChampTexte = 5,
    };
    static constexpr char kProprieteType[] = "typControle";
    static constexpr char kProprieteReglage[] = "pref";

    // Zone and controller may be null: the controls then reach no setting.
    PanneauAvecControlesDifferents(IZonePanneaux *zone, CtrlCorrecteur *ctrl, QWidget *parent);

    // The kind of control for a setting's control type; -1 for none.
    static int TypePourReglage(InterfaceReglage const &reglage);
    // A new control added to the panel's column, or null for an unknown kind.
    QWidget *CreeControle(QWidget *panneau, int typControle, QString const &titre, QString const &explication,
                          int minimum, int maximum, bool indente);
    // The column of a prism's settings, or null when the prism has none.
    PanneauAvecControlesDifferents *CreePanneauReglages(Filtre const *filtre);
    QWidget *CreeControlePourReglage(QWidget *panneau, InterfaceReglage *reglage, bool indente);
    // Every control of a column takes its setting's current value.
    static void ActualiseControlesDepuisPrefs(QWidget *panneau);
    // The setting a control (or the container holding it) stands for.
    static InterfaceReglage *DonneReglageDuControle(QObject *controle);
    ContextePerso *DonneContextePerso() const;

    virtual void ActualiseControles() {}

public slots:
    bool PriseGUIVersPrefs(bool coche);
    bool PriseGUIVersPrefs(int valeur);

protected:
    IZonePanneaux *zone = nullptr;
    CtrlCorrecteur *ctrl = nullptr;
};

class LignePrisme;

class PanneauAvecControleIdentiques : public PanneauAvecControlesDifferents {
    Q_OBJECT

public:
    PanneauAvecControleIdentiques(LignePrisme *ligne, int typControle, QWidget *parent);

    // One more control of the column's kind; clicked, a choice reaches the
    // owner row through the function given.
    QWidget *AjouteControle();
    void MetsSuiteChoix(std::function<void()> suite) { suiteChoix = std::move(suite); }
    // The widget of the column's item at index; null past the last.
    static QWidget *DonneControle(QWidget *panneau, int index);
    QWidget *DonneDernierControle() const { return dernier; }

private:
    QWidget *dernier = nullptr;
    LignePrisme *ligne = nullptr;
    int typControle = 0;
    std::function<void()> suiteChoix;
};
