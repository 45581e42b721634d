#pragma once

// The search-menu item widgets: each row of a result list (free search,
// combinations, rhymes, the personal dictionary editor) carries one of them in
// its model, shared, and the list's delegate hands it the painter and asks it
// its size. The family's kinds are told by an int: 3 a proposal, 5 a switch to
// the other language's results, 7 a literal text.
//
// The drawing and the sizes of the kinds belong to the search rows; here the
// base answers neutrally (draws nothing, no size) until they override them.
//
// GUI thread only.

#include <cstdint>
#include <memory>

#include <QMetaType>
#include <QSize>
#include <QString>
#include <QWidget>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/lexical/InterfaceRovavo.h"

class QPainter;
class QStyleOptionViewItem;

namespace Dictionnaire {
struct MotResultat;
}

class ItemMenuRecherche : public QWidget {
    Q_OBJECT

public:
    enum eTypeItem : int {
        kTypeProposition = 3,
        kTypeBasculeLangue = 5,
        kTypeChaineTextuelle = 7,
    };
    static constexpr int kMargeHautDefaut = 10;
    static constexpr int kMargeGaucheDefaut = 18;
    static constexpr int kMargeDroiteDefaut = 10;

    explicit ItemMenuRecherche(int type);
    ~ItemMenuRecherche() override;

    int DonneType() const { return type; }

    // Paints the row at the painter's origin, in the option's size.
    virtual void Dessine(QPainter &painter, QStyleOptionViewItem const &option);
    // The row's size for the option; invalid in the base.
    virtual QSize DonneTaille(QStyleOptionViewItem const &option) const;
    // Whether the delegate draws the standard (selection) background first.
    virtual bool DessineFondStandard() const;
    // The row as HTML; empty in the base.
    virtual QString DonneTexteHtml() const;

    void MetsMarges(int haut, int gauche, int droite);
    int DonneMargeHaut() const { return margeHaut; }
    int DonneMargeGauche() const { return margeGauche; }
    int DonneMargeDroite() const { return margeDroite; }

private:
    int type;
    int margeHaut = kMargeHautDefaut;
    int margeGauche = kMargeGaucheDefaut;
    int margeDroite = kMargeDroiteDefaut;
};

// The row that switches the results to the other language.
class ItemMenuRechercheBasculeLangue : public ItemMenuRecherche {
    Q_OBJECT

public:
    ItemMenuRechercheBasculeLangue(UniChaine libelle, UniChaine mot, InterfaceRovavo::OptionProposition options,
                                   int valeur);
    ~ItemMenuRechercheBasculeLangue() override;

    UniChaine const &DonneLibelle() const { return libelle; }
    UniChaine const &DonneMot() const { return mot; }
    InterfaceRovavo::OptionProposition const &DonneOptions() const { return options; }
    int DonneValeur() const { return valeur; }

private:
    UniChaine libelle;
    UniChaine mot;
    InterfaceRovavo::OptionProposition options;
    int valeur;
};

// A proposed word from the search as you type.
class ItemMenuRechercheProposition : public ItemMenuRecherche {
    Q_OBJECT

public:
    ItemMenuRechercheProposition(std::shared_ptr<Dictionnaire::MotResultat> resultat, uint8_t drapeau1,
                                 uint8_t drapeau2, UniChaine texte);
    ~ItemMenuRechercheProposition() override;

    // The result's word made HTML-safe; empty without a result.
    QString DonneTexteHtml() const override;
    uint8_t DonneTroisiemeDrapeau() const { return troisiemeDrapeau; }

    std::shared_ptr<Dictionnaire::MotResultat> const &DonneResultat() const { return resultat; }
    UniChaine const &DonneTexte() const { return texte; }
    uint8_t DonnePremierDrapeau() const { return drapeau1; }
    uint8_t DonneDeuxiemeDrapeau() const { return drapeau2; }

protected:
    uint8_t troisiemeDrapeau = 0;

private:
    std::shared_ptr<Dictionnaire::MotResultat> resultat;
    UniChaine texte;
    uint8_t drapeau1;
    uint8_t drapeau2;
};

// A row that shows a literal text.
class ItemMenuRechercheChaineTextuelle : public ItemMenuRecherche {
    Q_OBJECT

public:
    explicit ItemMenuRechercheChaineTextuelle(UniChaine texte);
    ~ItemMenuRechercheChaineTextuelle() override;

    UniChaine const &DonneTexte() const { return texte; }

private:
    UniChaine texte;
};

Q_DECLARE_METATYPE(std::shared_ptr<ItemMenuRecherche>)

// Registers "std::shared_ptr<ItemMenuRecherche>" once for the process (the
// rows' models store their widgets under that name).
void EnregistreTypeItemMenuRecherche();
