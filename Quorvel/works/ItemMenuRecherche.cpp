#include "Quorvel/works/ItemMenuRecherche.h"

#include <utility>

#include <QList>
#include <QPainter>
#include <QStyleOptionViewItem>

#include "Quorvel/dictionaries/MotResultatDictionnaire.h"
#include "libcorekit/settings/RoutinesHTML.h"

ItemMenuRecherche::ItemMenuRecherche(int typeItem) : QWidget(nullptr), type(typeItem)
{
    EnregistreTypeItemMenuRecherche();
}

ItemMenuRecherche::~ItemMenuRecherche() = default;

void ItemMenuRecherche::Dessine(QPainter &, QStyleOptionViewItem const &) {}

QSize ItemMenuRecherche::DonneTaille(QStyleOptionViewItem const &) const
{
    return QSize();
}

bool ItemMenuRecherche::DessineFondStandard() const
{
    return false;
}

QString ItemMenuRecherche::DonneTexteHtml() const
{
    return QString();
}

void ItemMenuRecherche::MetsMarges(int haut, int gauche, int droite)
{
    margeHaut = haut;
    margeGauche = gauche;
    margeDroite = droite;
}

ItemMenuRechercheBasculeLangue::ItemMenuRechercheBasculeLangue(UniChaine libelleLigne, UniChaine motCherche,
                                                               InterfaceRovavo::OptionProposition optionsLigne,
                                                               int valeurLigne)
    : ItemMenuRecherche(kTypeBasculeLangue), libelle(std::move(libelleLigne)), mot(std::move(motCherche)),
      options(std::move(optionsLigne)), valeur(valeurLigne)
{
}

ItemMenuRechercheBasculeLangue::~ItemMenuRechercheBasculeLangue() = default;

ItemMenuRechercheProposition::ItemMenuRechercheProposition(std::shared_ptr<Dictionnaire::MotResultat> resultatMot,
                                                           uint8_t premier, uint8_t deuxieme, UniChaine texteLigne)
    : ItemMenuRecherche(kTypeProposition), resultat(std::move(resultatMot)), texte(std::move(texteLigne)),
      drapeau1(premier), drapeau2(deuxieme)
{
}

ItemMenuRechercheProposition::~ItemMenuRechercheProposition() = default;

QString ItemMenuRechercheProposition::DonneTexteHtml() const
{
    if (!resultat)
        return QString();
    QString html = resultat->textes[Dictionnaire::MotResultat::kTexteMot];
    RoutinesGeneralesQt::HTMLiser(html, {});
    return html;
}

ItemMenuRechercheChaineTextuelle::ItemMenuRechercheChaineTextuelle(UniChaine texteLigne)
    : ItemMenuRecherche(kTypeChaineTextuelle), texte(std::move(texteLigne))
{
}

ItemMenuRechercheChaineTextuelle::~ItemMenuRechercheChaineTextuelle() = default;

void EnregistreTypeItemMenuRecherche()
{
    static int const identifiant = qRegisterMetaType<std::shared_ptr<ItemMenuRecherche>>(
        "std::shared_ptr<ItemMenuRecherche>");
    (void)identifiant;
}
