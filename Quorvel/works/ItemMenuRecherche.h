#pragma once

// The rows of the search menus: the search as you type under the headword box,
// the recent searches of the guides window, the personal-dictionary searches
// and the menus of the personal-entry editor. Each row of the menu's model
// holds one item, shared (std::shared_ptr<ItemMenuRecherche> in a QVariant);
// the list's delegate asks the item for its size, lets it draw the row, and the
// menu's owner reads its type and data when the row is chosen. Items are
// QWidgets for the meta-object system only; they are never shown.
//
// Texts that come from dictionaries (a proposal's word and note, a personal
// entry) may carry markup the user imported: only the program's own tags are
// kept before they are drawn (see LignesBalisees.h).
//
// GUI thread only.

#include <cstdint>
#include <memory>

#include <QColor>
#include <QFont>
#include <QMetaType>
#include <QSize>
#include <QString>
#include <QStyleOptionViewItem>
#include <QWidget>

#include "Quorvel/dictionaries/RequeteBibliotheque.h"
#include "libcorekit/markup/InterpreteurChaineSemantique.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/InterfaceRovavo.h"

class ContextePerso;
class CritereRechercheAvancee;
class QPainter;
class QStyleOptionViewItem;

namespace Dictionnaire {
struct MotResultat;
}

// The colours the rows use, all opaque.
namespace CouleursItemMenuRecherche {
inline constexpr QRgb kAccent = 0xFF187EBC;       // an emphasised language switch
inline constexpr QRgb kGris = 0xFF808080;         // titles, inactive actions, suffixes, tagged lines
inline constexpr QRgb kEtiquette = 0xFF000066;    // a word's label, in small capitals
inline constexpr QRgb kSeparateur = 0xFFE0E0E0;   // the separator line
inline constexpr QRgb kMotVert = 0xFF007000;      // a word with display flag 0x10
} // namespace CouleursItemMenuRecherche

// A row's size kept for the font, width and margins it was measured with: a
// view asks for it at every layout and paint, and laying the row's texts out
// is most of a list's refill. The texts of a row never change.
class TailleRangeeMemorisee {
public:
    template <class Mesure>
    QSize Donne(QStyleOptionViewItem const &option, int retrait, int marge, Mesure &&mesure) const
    {
        if (!valide || largeur != option.rect.width() || retraitMesure != retrait || margeMesure != marge ||
            police != option.font) {
            taille = mesure();
            police = option.font;
            largeur = option.rect.width();
            retraitMesure = retrait;
            margeMesure = marge;
            valide = true;
        }
        return taille;
    }

private:
    mutable bool valide = false;
    mutable int largeur = 0;
    mutable int retraitMesure = 0;
    mutable int margeMesure = 0;
    mutable QFont police;
    mutable QSize taille;
};

class ItemMenuRecherche : public QWidget {
    Q_OBJECT

public:
    enum eTypeItem : int {
        kTypeTitre = 1,
        kTypeLigne = 2,
        kTypeProposition = 3,
        kTypeAction = 4,
        kTypeBasculeLangue = 5,
        kTypeHistorique = 6,
        kTypeChaine = 7,
        kTypeChaineTextuelle = 7,
        kTypeLanceCritere = 8,
        kTypeLanceCritereStylise = 9,
    };
    static constexpr int kRetraitTitreDefaut = 10;
    static constexpr int kRetraitItemDefaut = 18;
    static constexpr int kMargeDroiteDefaut = 10;

    explicit ItemMenuRecherche(int type);
    ~ItemMenuRecherche() override;

    int DonneType() const { return type; }

    // Paints the row; the painter is at the row's top-left corner, the option
    // gives the row's rectangle, font and palette.
    virtual void Dessine(QPainter &painter, QStyleOptionViewItem const &option) = 0;
    // The row's size for the option.
    virtual QSize DonneTaille(QStyleOptionViewItem const &option) const = 0;
    // Whether the delegate draws the standard (selection and hover) background first.
    virtual bool DessineFondStandard() const = 0;
    // Whether the row has a tool tip, known once it was drawn (elision).
    virtual bool AInfobulle() const { return false; }
    virtual QString DonneInfobulle() const { return QString(); }
    // The row as HTML; empty in the base.
    virtual QString DonneTexteHtml() const;

    // The x of a title's text, of an item's text, and the right margin.
    void MetsMarges(int retraitTitre, int retraitItem, int margeDroite);
    int DonneRetraitTitre() const { return retraitTitre; }
    int DonneRetraitItem() const { return retraitItem; }
    int DonneMargeDroite() const { return margeDroite; }

protected:
    // The text at (x, font height) in the option's font.
    static void DessineTexteSurLigne(QPainter &painter, QStyleOptionViewItem const &option, int x,
                                     QString const &texte);
    // The text's bounds in the option's font, grown in height.
    static QSize TailleTexte(QStyleOptionViewItem const &option, QString const &texte, int ajoutHauteur);

private:
    int type;
    int retraitTitre = kRetraitTitreDefaut;
    int retraitItem = kRetraitItemDefaut;
    int margeDroite = kMargeDroiteDefaut;
};

// A group title: grey, at the title indent, never chosen.
class ItemMenuRechercheTitre : public ItemMenuRecherche {
    Q_OBJECT

public:
    explicit ItemMenuRechercheTitre(UniChaine texte);
    ~ItemMenuRechercheTitre() override;

    UniChaine const &DonneTexte() const { return texte; }
    void Dessine(QPainter &painter, QStyleOptionViewItem const &option) override;
    QSize DonneTaille(QStyleOptionViewItem const &option) const override;
    bool DessineFondStandard() const override { return false; }

private:
    UniChaine texte;
};

// A separator: a light-grey line across the row.
class ItemMenuRechercheLigne : public ItemMenuRecherche {
    Q_OBJECT

public:
    ItemMenuRechercheLigne();
    ~ItemMenuRechercheLigne() override;

    void Dessine(QPainter &painter, QStyleOptionViewItem const &option) override;
    QSize DonneTaille(QStyleOptionViewItem const &option) const override;
    bool DessineFondStandard() const override { return false; }
};

// A command of the menu; an inactive one is grey and cannot be chosen.
class ItemMenuRechercheAction : public ItemMenuRecherche {
    Q_OBJECT

public:
    // The codes the dictionaries window runs.
    static constexpr int kCodeEffaceHistorique = 0;
    static constexpr int kCodeTousLesResultats = 9;

    ItemMenuRechercheAction(UniChaine texte, int code, bool actif);
    ~ItemMenuRechercheAction() override;

    UniChaine const &DonneTexte() const { return texte; }
    int DonneCode() const { return code; }
    bool EstActif() const { return actif; }
    void Dessine(QPainter &painter, QStyleOptionViewItem const &option) override;
    QSize DonneTaille(QStyleOptionViewItem const &option) const override;
    bool DessineFondStandard() const override { return actif; }

private:
    UniChaine texte;
    int code;
    bool actif;
};

// "Tous les résultats": searches every result of the typed text.
class ItemMenuRechercheMotProche : public ItemMenuRechercheAction {
    Q_OBJECT

public:
    // texteTape: as the headword box gives it, percent escapes decoded here.
    explicit ItemMenuRechercheMotProche(UniChaine const &texteTape);
    ~ItemMenuRechercheMotProche() override;

    UniChaine const &DonneTexteTape() const { return texteTape; }
    bool DessineFondStandard() const override { return true; }

private:
    UniChaine texteTape;
};

// The row that switches the results to the other language.
class ItemMenuRechercheBasculeLangue : public ItemMenuRecherche {
    Q_OBJECT

public:
    // valeur: non-zero draws the label in the accent blue.
    ItemMenuRechercheBasculeLangue(UniChaine libelle, UniChaine mot, InterfaceRovavo::OptionProposition options,
                                   int valeur);
    ~ItemMenuRechercheBasculeLangue() override;

    UniChaine const &DonneLibelle() const { return libelle; }
    UniChaine const &DonneMot() const { return mot; }
    InterfaceRovavo::OptionProposition const &DonneOptions() const { return options; }
    int DonneValeur() const { return valeur; }
    bool EstMisEnValeur() const { return valeur != 0; }

    void Dessine(QPainter &painter, QStyleOptionViewItem const &option) override;
    QSize DonneTaille(QStyleOptionViewItem const &option) const override;
    bool DessineFondStandard() const override { return true; }

private:
    UniChaine libelle;
    UniChaine mot;
    InterfaceRovavo::OptionProposition options;
    int valeur;
};

// A recent request, reopened at its index; its label is elided to the row.
class ItemMenuRechercheHistorique : public ItemMenuRecherche {
    Q_OBJECT

public:
    ItemMenuRechercheHistorique(RequeteBibliotheque requete, int index, ContextePerso *contexte);
    ~ItemMenuRechercheHistorique() override;

    RequeteBibliotheque const &DonneRequete() const { return requete; }
    int DonneIndex() const { return index; }
    UniChaine const &DonneLibelle() const { return libelle; }

    void Dessine(QPainter &painter, QStyleOptionViewItem const &option) override;
    QSize DonneTaille(QStyleOptionViewItem const &option) const override;
    bool DessineFondStandard() const override { return true; }
    bool AInfobulle() const override { return elide; }
    QString DonneInfobulle() const override;

private:
    RequeteBibliotheque requete;
    int index;
    ContextePerso *contexte;
    UniChaine libelle;
    bool elide = false;
};

// A plain text, elided to the row.
class ItemMenuRechercheChaine : public ItemMenuRecherche {
    Q_OBJECT

public:
    explicit ItemMenuRechercheChaine(UniChaine texte);
    ~ItemMenuRechercheChaine() override;

    UniChaine const &DonneTexte() const { return texte; }
    void Dessine(QPainter &painter, QStyleOptionViewItem const &option) override;
    QSize DonneTaille(QStyleOptionViewItem const &option) const override;
    bool DessineFondStandard() const override { return true; }

private:
    UniChaine texte;
};

// A marked-up text (the personal-entry editor), with an optional tagged second line.
class ItemMenuRechercheChaineTextuelle : public ItemMenuRecherche {
    Q_OBJECT

public:
    explicit ItemMenuRechercheChaineTextuelle(UniChaine texte, UniChaine secondeLigne = UniChaine());
    ~ItemMenuRechercheChaineTextuelle() override;

    UniChaine const &DonneTexte() const { return texte; }
    UniChaine const &DonneSecondeLigne() const { return secondeLigne; }

    void Dessine(QPainter &painter, QStyleOptionViewItem const &option) override;
    QSize DonneTaille(QStyleOptionViewItem const &option) const override;
    bool DessineFondStandard() const override { return true; }

private:
    UniChaine texte;
    UniChaine secondeLigne;
    TailleRangeeMemorisee tailleMemorisee;
};

// Runs the advanced search with its criterion; the label's first letter upper-cased.
class ItemMenuRechercheLanceCritere : public ItemMenuRecherche {
    Q_OBJECT

public:
    ItemMenuRechercheLanceCritere(UniChaine libelle, std::shared_ptr<CritereRechercheAvancee> critere);
    ~ItemMenuRechercheLanceCritere() override;

    UniChaine const &DonneLibelle() const { return libelle; }
    std::shared_ptr<CritereRechercheAvancee> const &DonneCritere() const { return critere; }

    void Dessine(QPainter &painter, QStyleOptionViewItem const &option) override;
    QSize DonneTaille(QStyleOptionViewItem const &option) const override;
    bool DessineFondStandard() const override { return true; }

protected:
    ItemMenuRechercheLanceCritere(int type, UniChaine libelle, std::shared_ptr<CritereRechercheAvancee> critere);
    // Draws the label; whether it had to be elided. *largeur: its drawn width.
    bool DessineLibelle(QPainter &painter, QStyleOptionViewItem const &option, int *largeur) const;

private:
    UniChaine libelle;
    std::shared_ptr<CritereRechercheAvancee> critere;
};

// The same with the searched text after the label, in the words' display font.
class ItemMenuRechercheLanceCritereStylise : public ItemMenuRechercheLanceCritere {
    Q_OBJECT

public:
    ItemMenuRechercheLanceCritereStylise(UniChaine libelle, UniChaine texte,
                                         std::shared_ptr<CritereRechercheAvancee> critere);
    ~ItemMenuRechercheLanceCritereStylise() override;

    UniChaine const &DonneTexte() const { return texte; }
    void Dessine(QPainter &painter, QStyleOptionViewItem const &option) override;

private:
    UniChaine texte;
};

// A proposed word: the word (anagram letters marked), its ending, label and
// complement on the first line; its summary on the second.
class ItemMenuRechercheProposition : public ItemMenuRecherche {
    Q_OBJECT

public:
    ItemMenuRechercheProposition(std::shared_ptr<Dictionnaire::MotResultat> resultat, bool avecNote, bool anagramme,
                                 UniChaine texteTape);
    ~ItemMenuRechercheProposition() override;

    // The result's word made HTML-safe; empty without a result.
    QString DonneTexteHtml() const override;
    // The note drawn on the second line: the record's summary.
    virtual UniChaine DonneNote() const;

    void Dessine(QPainter &painter, QStyleOptionViewItem const &option) override;
    QSize DonneTaille(QStyleOptionViewItem const &option) const override;
    bool DessineFondStandard() const override { return true; }
    bool AInfobulle() const override { return tronque; }
    QString DonneInfobulle() const override;

    std::shared_ptr<Dictionnaire::MotResultat> const &DonneResultat() const { return resultat; }
    UniChaine const &DonneTexteTape() const { return texteTape; }
    bool DonneAvecNote() const { return avecNote; }
    bool DonneAnagramme() const { return anagramme; }
    // Whether the word was wider than the row when last drawn.
    bool DonneTronque() const { return tronque; }

    // The word as drawn: with the anagram flag, the letters the typed text does
    // not supply are grey.
    UniChaine DonneTexteMotADessiner() const;

protected:
    // The word's font: the preferences' word font at the option font's pixel size.
    static QFont DonnePoliceMot(QFont const &policeOption);
    // Another result for the row, as a new row would take it.
    void ReprendsResultat(std::shared_ptr<Dictionnaire::MotResultat> autre);

    bool tronque = false;

private:
    std::shared_ptr<Dictionnaire::MotResultat> resultat;
    UniChaine texteTape;
    bool avecNote;
    bool anagramme;
};

Q_DECLARE_METATYPE(std::shared_ptr<ItemMenuRecherche>)

// Registers "std::shared_ptr<ItemMenuRecherche>" once for the process (the
// rows' models store their items under that name).
void EnregistreTypeItemMenuRecherche();

// The item a row holds in that role, or null (nothing, another type, a null pointer).
std::shared_ptr<ItemMenuRecherche> DonneItemMenuRecherche(QVariant const &valeur);
