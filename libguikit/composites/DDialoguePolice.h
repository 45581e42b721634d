#pragma once

// A font chooser limited to the families of the Latin writing system and to
// sizes 6 to 24 points (the size column can be left out).

#include <memory>

#include <QDialog>
#include <QFont>
#include <QList>

#include "libguikit/ExportGuikit.h"

class QDialogButtonBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QVBoxLayout;

class LIBGUIKIT_EXPORT DDialoguePolice : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTailleMin = 6;
    static constexpr int kTailleMax = 24;

    // Runs the dialog modally: the chosen font, or the initial one when it is
    // cancelled; accepte (when given) tells which.
    static QFont DonnePolice(bool *accepte, QFont const &initiale, QWidget *parent, bool avecTailles);
    // Whether the family is offered: not private, with sizes, its smallest at
    // most 24 and its largest at least 6.
    static bool FamilleProposee(QString const &famille);
    // The index in tailles (ascending) of the size to select for voulue: the
    // size itself, else the nearer of the first size above it and the one just
    // below (a tie goes up), the first when all are above; -1 for no size.
    static int IndiceTailleProche(QList<int> const &tailles, int voulue);

    QListWidget *PreteListeFamilles() const { return listeFamilles; }
    QListWidget *PreteListeTailles() const { return listeTailles; }
    QLineEdit *PreteExemple() const { return exemple; }
    QDialogButtonBox *PreteBoutons() const { return boutons; }

    DDialoguePolice(QFont const &initiale, QWidget *parent, bool avecTailles);
    ~DDialoguePolice() override;

    QFont DonnePoliceSelectionnay() const;

protected:
    void InitialisePolicesDisponibles();
    void showEvent(QShowEvent *event) override;

private slots:
    void PriseChangementFamilleSelectionnay();
    void PriseChangementTaillePoliceSelectionnay();

private:
    struct Prive;

    QLineEdit *champFamille = nullptr;
    QListWidget *listeFamilles = nullptr;
    QLabel *etiquetteFamille = nullptr;
    QLineEdit *champTaille = nullptr;
    QListWidget *listeTailles = nullptr;
    QLabel *etiquetteTaille = nullptr;
    QGroupBox *groupeExemple = nullptr;
    QLineEdit *exemple = nullptr;
    QDialogButtonBox *boutons = nullptr;
    QGridLayout *grille = nullptr;
    QVBoxLayout *dispositionPrincipale = nullptr;
    QFont initiale;
    std::unique_ptr<Prive> prive;
    QWidget *colonneTailles = nullptr;
    bool avecTailles;
};
