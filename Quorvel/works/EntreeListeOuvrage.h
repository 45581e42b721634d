#pragma once

// One entry of a works list (a word of a list work, with its engine word
// result), as the list's cells carry it: a std::shared_ptr<EntreeListeOuvrage>
// in role Qt::UserRole (256) of the row's cells, so that a reader holding the
// model (printing, the delegate) shares the entry and never reads one that its
// window already freed. The list works complete it.
//
// GUI thread only.

#include <memory>

#include <QMetaType>
#include <QVariant>

#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/InterfaceRovavo.h"

class EntreeListeOuvrage {
public:
    EntreeListeOuvrage(UniChaine texte, std::unique_ptr<InterfaceRovavo_MotResultat> mot, bool suppletif);
    // A word of a list work: the entry shares the controller's word result, so
    // the text and the engine word result stay readable after the controller
    // dropped it.
    EntreeListeOuvrage(std::shared_ptr<CtrlDictionnaires::MotResultat const> resultat, bool suppletif);
    EntreeListeOuvrage(EntreeListeOuvrage const &) = delete;
    EntreeListeOuvrage &operator=(EntreeListeOuvrage const &) = delete;
    virtual ~EntreeListeOuvrage();

    UniChaine const &DonneTexte() const { return texte; }
    // Null when the entry has no word result.
    InterfaceRovavo_MotResultat const *DonneMotResultat() const;
    // The word result of a list work's row; null for an entry made from a text.
    CtrlDictionnaires::MotResultat const *DonneResultat() const { return resultat.get(); }
    bool EstSuppletif() const { return suppletif; }

    // The entry carried by a cell's role 256; null when the role holds none.
    static std::shared_ptr<EntreeListeOuvrage> DepuisVariant(QVariant const &valeur);
    static QVariant VersVariant(std::shared_ptr<EntreeListeOuvrage> entree);

private:
    UniChaine texte;
    std::unique_ptr<InterfaceRovavo_MotResultat> mot;
    std::shared_ptr<CtrlDictionnaires::MotResultat const> resultat;
    bool suppletif;
};

Q_DECLARE_METATYPE(std::shared_ptr<EntreeListeOuvrage>)
