#pragma once

// A node of a correction zone's prisms tree: one per prism, owned by its
// parent, the root owned by the zone. The favourites bar, the prism drags and
// the panes name a node by its prism's unique identifier and look it up again
// when they need it, so that no one keeps a node across a rebuild of the tree.
//
// GUI thread only.

#include <memory>
#include <vector>

#include <QMetaType>
#include <QPersistentModelIndex>
#include <QString>

class Filtre;

class EntreePrisme {
public:
    explicit EntreePrisme(Filtre const *prisme = nullptr, EntreePrisme *parent = nullptr);
    EntreePrisme(EntreePrisme const &) = delete;
    EntreePrisme &operator=(EntreePrisme const &) = delete;
    ~EntreePrisme();

    // The last choice of this prism came from a favourites-bar button.
    bool parBouton = false;
    Filtre const *prisme = nullptr;
    // Its row in the prism tree model.
    QPersistentModelIndex index;
    EntreePrisme *parent = nullptr;
    std::vector<std::unique_ptr<EntreePrisme>> enfants;
    // The prism is one of the user's favourite prisms.
    bool favori = false;

    EntreePrisme *AjouteEnfant(Filtre const *prismeEnfant);
    int DonneNbEnfants() const { return static_cast<int>(enfants.size()); }
    // Null outside the children.
    EntreePrisme *DonneEnfant(int rang) const;

    // The prism's unique identifier as text; empty without prism.
    QString DonneIdentifiant() const;
    static QString IdentifiantDe(Filtre const *prisme);

    // Depth first, node before children and children in order: the first node
    // whose prism has the identifier; null for an empty or unknown one.
    EntreePrisme *TrouveParIdentifiant(QString const &identifiant);
    // The same with a prism's identifier (a null prism finds nothing).
    EntreePrisme *TrouvePourPrisme(Filtre const *prismeCherche);

    // The tree of every prism under the given one, in the engine's prism order
    // (the root of prisms without argument).
    static std::unique_ptr<EntreePrisme> ConstruisArbre(Filtre const *racine = nullptr);
};

// q is not null and p is q or one of its descendants (walking up p's parents).
bool PrismeEstOuDescendDe(Filtre const *p, Filtre const *q);

Q_DECLARE_METATYPE(EntreePrisme *)
