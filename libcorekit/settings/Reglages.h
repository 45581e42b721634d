#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <boost/property_tree/ptree_fwd.hpp>

#include "libcorekit/settings/Reglage.h"
#include "libcorekit/strings/UniChaine.h"

class ConteneurPrefs;

// Which nodes Reglages::Serialise writes into a store: a node is written when one
// of the first two bits and one of the last two select it. 0xF writes every
// node; a filter without either of a pair writes none.
enum eFiltreSerialisation : uint32_t {
    kFiltreNonVerrouilles = 0x1,
    kFiltreVerrouilles = 0x2,
    kFiltreNonSynchronisables = 0x4,
    kFiltreSynchronisables = 0x8,
    kFiltreTous = 0xF,
};

// The set that owns the nodes of one settings catalogue. They stand in numbered
// tables, so that an IdReglage finds its node directly (table DonneIndexDuTableau,
// position DonneIndexDansLeTableau), and in a map from their key written with
// '/' between its parts. Catalogues derive from it: they append their tables and
// nodes, then call CreeMapReglagesParCle once.
//
// The set destroys every node of its tables. A copy clones every node and links
// each copy under its parent's copy when the parent stands earlier in the tables;
// its map by key is empty until CreeMapReglagesParCle. Two sets are compared node
// by node (Egal) and their differences give the combined impact of the change.
//
// It is written to and read from a property tree (JSON and XML texts) and a
// preference store. The JSON and XML texts throw the property tree's parser
// errors on text they cannot read, and the set is then unchanged; texts nesting
// deeper than 512 levels are refused the same way. The XML form names the items
// of lists "element" and escapes characters that cannot stand in an element name
// as "_xHHHH_" (an underscore followed by "x" is itself escaped), so that every
// key reads back. A set is used by one thread at a time.
class Reglages {
public:
    using Tableau = std::vector<Reglage *>;

    Reglages();
    Reglages(Reglages const &autre);
    // The same copy, giving back each source node's copy.
    Reglages(Reglages const &autre, std::map<Reglage *, Reglage *> &correspondance);
    Reglages &operator=(Reglages const &) = delete;
    virtual ~Reglages();

    // 0 when the sets do not differ; 0x40 when their tables differ in number (and
    // nothing is listed) or a table differs in size; else the OR of the impacts of
    // the nodes that differ (0x20 for a node without impact), each of this set's
    // nodes that differ being appended to changes when it is given.
    virtual unsigned int CalculeChgmtReglages(Reglages const &autre, std::vector<Reglage *> *changes) const;
    virtual void Deserialise(boost::property_tree::ptree const &arbre);
    // Every node reads itself from the store (with migration from former keys).
    virtual void Deserialise(ConteneurPrefs *conteneur);
    virtual bool Egal(Reglages const &autre) const;
    // Inserts each parentless node of the list under the root, at the front (so in
    // reverse order) or at the end.
    virtual void MetsSousRacine(Reglage *racine, std::vector<Reglage *> &reglages, bool auDebut) const;
    virtual void PrendsValeurAleatoire();
    // The node of the map for exactly that key ('/' form), or null.
    virtual Reglage *ReglagePourCle(UniChaine cle) const;
    // With sousRacineSeulement, only the nodes having a root (kind 0) among their
    // first 100 ancestors.
    virtual void Serialise(boost::property_tree::ptree &arbre, bool sousRacineSeulement) const;
    virtual void Serialise(ConteneurPrefs *conteneur, eFiltreSerialisation filtre, bool sousRacineSeulement) const;
    // Writes the JSON text of the set to the standard output.
    virtual void Trace();
    virtual void DeserialiseDeJSON(UniChaine const &json);
    virtual void DeserialiseDeXML(UniChaine const &xml);
    // The node at the identifier's table and position; null outside the tables.
    virtual Reglage *DonneReglage(IdReglage id);
    virtual Reglage const *DonneReglage(IdReglage id) const;
    virtual void SerialiseSiAbsent(ConteneurPrefs *conteneur);
    // The indented JSON text; throws the JSON parser's error when the tree cannot be
    // written as JSON (a key that is both a value and a prefix of another key).
    virtual UniChaine SerialiseEnJSON() const;
    virtual UniChaine SerialiseEnXML() const;

    bool operator==(Reglages const &autre) const { return Egal(autre); }

    std::vector<Tableau> const &DonneTableaux() const { return tableaux; }

protected:
    void CopieReglages(Reglages const &source, std::map<Reglage *, Reglage *> &correspondance);
    // Adds every non-empty key ('/' form) of the tables to the map, a later node
    // replacing an earlier one; the map is not emptied first.
    void CreeMapReglagesParCle();

    std::vector<Tableau> tableaux;
    std::map<UniChaine, Reglage *> mapReglagesParCle;
};
