#pragma once

// The sizes panel: the text's counts, lengths and reading times, and a small
// price calculator (an amount per unit times the text's units), in place of
// the text.
//
// GUI thread only.

#include <QStringList>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/prism-panels/PanneauParent.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

class PanneauTaille : public PanneauParent {
    Q_OBJECT

public:
    static constexpr char16_t kCleDevise[] = u"reglagesPrisme/devise";
    static constexpr char16_t kCleCategorie[] = u"reglagesPrisme/categoriePanneauTaille";

    PanneauTaille(CtrlCorrecteur &ctrl, QWidget *parent);

    bool EstPanneauLateral() const override { return false; }
    Filtre const *DonneFiltreCourant() const override;
    void Actualise() override;

    // The figure and noun cells of a section (0 counts, 1 lengths, 2 reading
    // times), row by row, figure first.
    QList<QLabel *> const &DonneCellules(int section) const { return cellules[section]; }
    QLineEdit *DonneChampMontant() const { return champMontant; }
    QComboBox *DonneChoixDevise() const { return choixDevise; }
    QComboBox *DonneChoixUnite() const { return choixUnite; }
    QLabel *DonneTotal() const { return total; }
    QString const &DonneDevise() const { return devise; }
    static QStringList const &Devises();

    // The amount a text typed in the field stands for: 0 for anything that is
    // no non-negative finite number in that locale.
    static double LisMontant(QString const &texte, QLocale const &locale);
    // A stored index read back: the value when it is an int in [0, nombre),
    // else the default.
    static int LisIndice(QVariant const &valeur, int nombre, int defaut);

public slots:
    void PriseActualiseCateg(int index);
    void PriseActualiseDevise(int index);
    void PriseActualiseMontant();

private:
    void CalculeTotal();
    QFrame *ConstruisSection(QString const &titre, int section, int lignes);
    QFrame *ConstruisCalculatrice(QWidget *parent);

    QStringList unites;
    QList<QLabel *> cellules[3];
    QLabel *total = nullptr;
    QLineEdit *champMontant = nullptr;
    QComboBox *choixDevise = nullptr;
    QComboBox *choixUnite = nullptr;
    CtrlCorrecteur::TextesTaille dernier;
    int indiceUnite = 0;
    QString devise;
    double montant = 0.0;
};
