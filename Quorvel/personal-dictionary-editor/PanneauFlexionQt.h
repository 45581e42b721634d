#pragma once

// The box of one inflection kind in the word panel: an optional row of radio
// buttons, each choosing a selection of inflection types, and one labelled
// field per inflection type. Built once per kind on first need and kept; the
// word panel's logic fills it between Deconnecte and Connecte, so that
// filling never comes back as an edit. GUI thread only.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <QGroupBox>

#include "Quorvel/personal-dictionaries-window/PanneauxEditionAbs.h"

class DRadioButton;
class QGridLayout;
class QLabel;
class QLineEdit;

Q_DECLARE_METATYPE(rdico::PanneauFlexions::Flexion)

class PanneauFlexionAbsQt : public QGroupBox, public PanneauFlexionAbs {
    Q_OBJECT

public:
    // The owner is also the parent widget.
    PanneauFlexionAbsQt(PanneauEditionDicoPersoAbs *panneau, QWidget *parent, uint8_t sorte);
    ~PanneauFlexionAbsQt() override;

    void MontreFlexion(uint8_t type, bool visible) override { MontreRangee(type, visible); }
    void MetsTexteFlexion(UniChaine const &texte, uint8_t type) override { MetsTexteRangee(texte, type); }
    void MetsVisible(bool visible) override { setVisible(visible); }
    void DeconnecteSignaux() override { Deconnecte(); }
    void ConnecteSignaux() override { Connecte(); }

    void MontreRangee(uint8_t type, bool visible);
    void MetsTexteRangee(UniChaine const &texte, uint8_t type);
    virtual void Deconnecte();
    virtual void Connecte();

    // The field and the label of a type; null when none.
    QLineEdit *DonneChamp(uint8_t type) const;
    QLabel *DonneLibelle(uint8_t type) const;
    static rdico::PanneauFlexions::Flexion DonneFlexionChamp(QLineEdit const *champ);
    QGridLayout *DonneGrille() const { return grille; }

private slots:
    void PriseChampEditionModifiay(QString const &texte);
    void PriseEditionTerminay();

protected:
    QGridLayout *grille = nullptr;
    std::map<uint8_t, std::pair<QLabel *, QLineEdit *>> rangees;
    std::map<DRadioButton *, rdico::PanneauFlexions::BoutonSelection> selections;
    std::vector<DRadioButton *> ordre;

private:
    void AjouteRangee(rdico::PanneauFlexions::Flexion const &flexion);
    QString Localise(ChaineLocalisable const &texte) const;
};

class PanneauFlexionFr : public PanneauFlexionAbsQt {
    Q_OBJECT

public:
    PanneauFlexionFr(PanneauEditionDicoPersoAbs *panneau, QWidget *parent, uint8_t sorte);

    void AppliqueSelection(std::vector<uint8_t> const &types, rdico::PanneauFlexions::BoutonSelection bouton,
                           bool actif) override;
    void Deconnecte() override;
    void Connecte() override;

    // The radio buttons, in display order.
    std::vector<DRadioButton *> DonneBoutons() const;

private slots:
    void PriseRdFlexionModifiay(bool coche);
};

class PanneauFlexionEn : public PanneauFlexionFr {
    Q_OBJECT

public:
    using PanneauFlexionFr::PanneauFlexionFr;
};

class PanneauFlexionML : public PanneauFlexionFr {
    Q_OBJECT

public:
    using PanneauFlexionFr::PanneauFlexionFr;
};
