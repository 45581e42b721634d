#pragma once

#include <cstdint>
#include <memory>

#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/ChaineN.h"

namespace nbk {

class Balise;
class NoeudXML;

using TableNoeudsXML = TableTriee<ChaineN, std::shared_ptr<NoeudXML>>;

// A node of an expected XML structure: an element name and the nodes allowed
// inside it. The tables own the nodes; the parent link is weak, so the tree holds
// no cycle of ownership. Linking a child (table entry and parent) is the user's
// doing.
class NoeudXML {
public:
    explicit NoeudXML(ChaineN const &nom = ChaineN()) : monNom(nom) {}
    NoeudXML(NoeudXML const &) = default;
    NoeudXML &operator=(NoeudXML const &) = default;
    // Releases the subtree without recursion: nodes made on the fly can nest as
    // deep as the input does.
    ~NoeudXML();

    // Stores enfant under its name (replacing a node of that name) and makes this
    // node its parent.
    static void Lie(std::shared_ptr<NoeudXML> const &parent, std::shared_ptr<NoeudXML> const &enfant);

    ChaineN monNom;
    TableNoeudsXML mesEnfants;
    std::weak_ptr<NoeudXML> monParent;
    bool estNoeudInconnu = false;
    bool marqueHeritee = false;
    bool tolereInconnus = false;
};

// Follows a stream of tags through a tree of expected element names and tells,
// for each tag, whether it fits: accepted, outside the schema, or tolerated
// inside a tolerant node. Elements registered as always accepted are taken
// anywhere inside a top-level element, as tolerant nodes made on the fly.
class SchemaXML {
public:
    enum eTypCodeNavigation : int32_t {
        NavigationAcceptee = 0,
        NavigationHorsSchema = 1,
        NavigationToleree = 3,
    };

    SchemaXML() = default;
    SchemaXML(SchemaXML const &) = default;
    SchemaXML &operator=(SchemaXML const &) = default;
    ~SchemaXML();

    void AjouteEnfantRacine(std::shared_ptr<NoeudXML> noeud);
    void AccepteEnfantTjrsAcceptay(std::shared_ptr<NoeudXML> noeud);
    std::shared_ptr<NoeudXML> PreteMonNoeudCourant() const { return monNoeudCourant; }
    void ReinitialisePosition() { monNoeudCourant.reset(); }

    // Moves the position for one tag (only its name and kind are read).
    eTypCodeNavigation Navigue(std::shared_ptr<Balise> balise);

protected:
    void CreeNoeudInconnu(std::shared_ptr<Balise> balise);

private:
    TableNoeudsXML mesEnfantsRacine;
    TableNoeudsXML mesEnfantsTjrsAcceptay;
    std::shared_ptr<NoeudXML> monNoeudCourant;
};

} // namespace nbk
