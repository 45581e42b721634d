#pragma once

// One row of the advanced search's criteria band: the logical word that joins
// it to the row above ("et", "ou"; none for the first row), the criterion's
// name, its operator chooser, its value field by the kind of the criterion's
// value (a line for a word or a text, a spin box for a number, a list for an
// enumeration) and its delete button. The row turns its widgets into a simple
// criterion of the catalogue (DonneCritere) and says when the user has
// finished a value (RecherchePrete), so that the window runs the query.
//
// GUI thread only. The row keeps a copy of its catalogue entry: the
// catalogue may be rebuilt while it lives.

#include <memory>

#include <QWidget>

#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"

class CtrlBibliotheque;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;
class QTimer;

class CritereRechercheAffichee : public QWidget {
    Q_OBJECT

public:
    // The rows' preferred size.
    static constexpr int kLargeurPreferee = 440;
    static constexpr int kHauteurPreferee = 29;
    // The pause after the last keystroke in a value field before the query runs.
    static constexpr int kDelaiFrappeMs = 600;

    // critere: the row's initial values (null: the catalogue's defaults).
    CritereRechercheAffichee(DescriptionCritere const &description,
                             std::shared_ptr<CritereSimpleRechercheAvancee> const &critere,
                             CtrlBibliotheque *bibliotheque,
                             CritereGroupeRechercheAvancee::eTypeOperateurLogique operateurLogique, bool premier,
                             QWidget *parent = nullptr);
    ~CritereRechercheAffichee() override;

    QSize sizeHint() const override;

    // The simple criterion the row's values make (never null).
    std::shared_ptr<CritereSimpleRechercheAvancee> DonneCritere() const;
    DescriptionCritere const &DonneDescription() const { return description; }
    // The first row shows no logical word and no longer follows its changes.
    void MetsPremier(bool premier);
    bool EstPremier() const { return premier; }

    // ---- For the window and the tests ----
    QString DonneTexteOperateurLogique() const;
    QComboBox *DonneChoixOperateur() const { return choixOperateur; }
    QLineEdit *DonneChampTexte() const { return champTexte; }
    QSpinBox *DonneChampNombre() const { return champNombre; }
    QComboBox *DonneChoixValeur() const { return choixValeur; }
    QToolButton *DonneBoutonSuppression() const { return boutonSuppression; }

public slots:
    void PriseChangeOperateurLogique(CritereGroupeRechercheAvancee::eTypeOperateurLogique operateur);

signals:
    void BoutonSuppressionCliquee();
    void RecherchePrete();

private:
    void LisValeurs(CritereSimpleRechercheAvancee const &critere);
    void PriseFrappe();

    DescriptionCritere description;
    CtrlBibliotheque *bibliotheque = nullptr;
    CritereGroupeRechercheAvancee::eTypeOperateurLogique operateurLogique;
    bool premier = false;
    QLabel *etiquetteLogique = nullptr;
    QLabel *etiquetteNom = nullptr;
    QComboBox *choixOperateur = nullptr;
    QLineEdit *champTexte = nullptr;
    QSpinBox *champNombre = nullptr;
    QComboBox *choixValeur = nullptr;
    QToolButton *boutonSuppression = nullptr;
    QTimer *pauseFrappe = nullptr;
};
