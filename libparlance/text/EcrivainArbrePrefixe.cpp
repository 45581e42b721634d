/*
 * Builds a prefix tree in memory, then writes it to a stream in three kinds of pass over the same
 * nodes. The first writes the entry lists and chooses how each child table is keyed; the second
 * computes node offsets for a trial address width and is repeated with a wider one until every
 * child address fits; the last writes the nodes. The passes share a map from node to Disposition,
 * each one reading what the earlier ones left there. The second and the last must visit nodes in
 * the same order and agree on every size, otherwise the stored addresses point to the wrong bytes.
 */
#include "libparlance/text/EcrivainArbrePrefixe.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/SerialiseurListeNoAtomes.h"

// The ordered map is relied on when writing: its last key is the greatest one, and implicit tables
// are filled by walking the children in step with the index.
struct EcrivainArbrePrefixe::Noeud {
    std::map<uint32_t, std::unique_ptr<Noeud>> enfants;
    std::vector<uint32_t> entrees;
    bool terminal = false;
};

namespace {

using Noeud = EcrivainArbrePrefixe::Noeud;

// Filled in stages: valeur, implicite and enLigne by the pass that writes the lists, decalage by
// the layout pass, which overwrites it at each trial width.
struct Disposition {
    uint64_t valeur = 0;   // offset of the entry list in the value area
    uint64_t decalage = 0; // offset of the node in the node area
    bool implicite = false;
    bool enLigne = false;  // a terminal leaf stored in its parent's table
};

using Dispositions = std::unordered_map<Noeud const *, Disposition>;

// Bytes needed to hold v, at least 1: 0 and 255 give 1, 256 gives 2. Stopping at 8 also keeps the
// shift below 64 bits.
uint64_t NbOctets(uint64_t v)
{
    uint64_t n = 1;
    while (n < 8 && (v >> (8 * n)) != 0)
        ++n;
    return n;
}

// Bit 0 marks explicit keys, bit 1 a terminal node, and the rest is the list offset: a terminal
// node with explicit keys and offset 5 gives 20 + 2 + 1 = 23.
uint64_t Entete(Noeud const &n, Disposition const &d)
{
    return (d.valeur << 2) | (n.terminal ? 2u : 0u) | (d.implicite ? 0u : 1u);
}

uint64_t NbEntrees(Noeud const &n, Disposition const &d)
{
    // Tested first because rbegin() of an empty map may not be read.
    if (n.enfants.empty())
        return 0;
    // An implicit table has a slot for every key up to the greatest: keys 0, 2 and 3 take 4 slots,
    // against 3 explicit entries.
    return d.implicite ? uint64_t(n.enfants.rbegin()->first) + 1 : n.enfants.size();
}

// The low bit tells the two kinds apart: list offset 3 stored inline gives 7, node offset 3 gives
// 6. For a node that is not inline, the result means something only once the layout pass has set
// its decalage.
uint64_t Adresse(Disposition const &d)
{
    return d.enLigne ? (d.valeur << 1) | 1 : d.decalage * 2;
}

} // namespace

EcrivainArbrePrefixe::EcrivainArbrePrefixe() : racine(std::make_unique<Noeud>()) {}
EcrivainArbrePrefixe::~EcrivainArbrePrefixe() = default;

void EcrivainArbrePrefixe::Ajoute(std::vector<uint32_t> const &sequence, uint32_t noEntree)
{
    Noeud *n = racine.get();
    for (uint32_t cle : sequence) {
        auto &enfant = n->enfants[cle];
        if (!enfant)
            enfant = std::make_unique<Noeud>();
        n = enfant.get();
    }
    n->terminal = true;
    if (std::find(n->entrees.begin(), n->entrees.end(), noEntree) == n->entrees.end())
        n->entrees.push_back(noEntree);
}

nbk::DescripteurArbrePrefixe EcrivainArbrePrefixe::Ecris(nbk::FluxSortie &flux, Cles cles,
                                                        uint8_t largeurAdresseMin) const
{
    Dispositions dispositions;
    nbk::DescripteurArbrePrefixe descripteur;

    // The value area, in pre-order; the table choice of each node on the way.
    descripteur.baseListes = flux.DonnePosition();
    uint64_t plusGrandeCle = 0;
    auto listes = [&](auto &&soi, Noeud const &n, bool estRacine) -> void {
        Disposition &d = dispositions[&n];
        if (n.terminal) {
            nbk::ListeC<unsigned int> liste;
            for (uint32_t no : n.entrees)
                liste.Ajoute(no);
            d.valeur = rdico::SerialiseurListeNoAtomes::Ecris(flux, liste) - descripteur.baseListes;
        }
        // The root has no parent table to be stored in, so it gets a node of its own even when it
        // is a terminal leaf.
        d.enLigne = n.terminal && n.enfants.empty() && !estRacine;
        if (!n.enfants.empty()) {
            uint64_t const maximum = n.enfants.rbegin()->first;
            switch (cles) {
            case Cles::Explicites:
                d.implicite = false;
                break;
            case Cles::Implicites:
                d.implicite = true;
                break;
            case Cles::Automatiques:
                // Implicit when at least half the slots would be used: keys 0, 1 and 3 need 4
                // slots, within 2 * 3, while keys 1 and 9 need 10, over 2 * 2.
                d.implicite = maximum < 1024 && maximum + 1 <= 2 * n.enfants.size();
                break;
            }
            // Implicit tables store no key, so only explicit ones count towards the key width.
            if (!d.implicite)
                plusGrandeCle = std::max(plusGrandeCle, maximum);
        }
        for (auto const &[cle, enfant] : n.enfants)
            soi(soi, *enfant, false);
    };
    listes(listes, *racine, true);
    descripteur.baseNoeuds = flux.DonnePosition();
    descripteur.largeurCle = static_cast<uint8_t>(NbOctets(plusGrandeCle));

    // The smallest address width that holds every child address.
    auto dispose = [&](uint8_t largeur) {
        uint64_t decalage = 1; // the padding byte
        uint64_t const entree = largeur + 0u;
        bool tient = true;
        // Exclusive bound. Below 4 bytes the all-ones value is kept out too, so one byte holds 0
        // to 254. Width 8 has its own case because shifting a 64-bit value by 64 is undefined.
        uint64_t const limite = largeur >= 8 ? ~uint64_t(0)
                                : largeur >= 4 ? (uint64_t(1) << (8 * largeur))
                                               : (uint64_t(1) << (8 * largeur)) - 1;
        auto pose = [&](auto &&soi, Noeud const &n) -> void {
            // Children first: the parent's test below reads their decalage.
            for (auto const &[cle, enfant] : n.enfants)
                soi(soi, *enfant);
            Disposition &d = dispositions[&n];
            for (auto const &[cle, enfant] : n.enfants) {
                uint64_t const a = Adresse(dispositions[enfant.get()]);
                if (a >= limite)
                    tient = false;
            }
            if (d.enLigne)
                return;
            d.decalage = decalage;
            uint64_t const nb = NbEntrees(n, d);
            // Must equal what the node pass writes: header, count, then the table. Three explicit
            // entries with 1-byte keys and 2-byte addresses take 9 bytes after the count.
            decalage += nbk::SerialiseurVarElias::NbBitsRequis(Entete(n, d)) +
                        nbk::SerialiseurVarElias::NbBitsRequis(nb) +
                        nb * (entree + (d.implicite ? 0 : descripteur.largeurCle));
        };
        pose(pose, *racine);
        return tient;
    };
    uint8_t largeur = std::max<uint8_t>(1, largeurAdresseMin);
    // Every trial lays out the whole tree again, since wider addresses enlarge the tables and move
    // the nodes after them.
    while (largeur <= 8 && !dispose(largeur))
        ++largeur;
    // A requested minimum above 8 also ends here, without a trial.
    if (largeur > 8)
        throw nbk::exceptions::TableNonValide(UniChaine(std::u16string_view(u"Arbre préfixe trop grand")));
    descripteur.largeurAdresse = largeur;

    // The node area.
    flux.Mets(static_cast<unsigned char>(0));
    uint64_t const absence = nbk::ArbrePrefixeSurDisqueBase::MarqueAbsence(largeur);
    auto ecris = [&](auto &&soi, Noeud const &n) -> void {
        for (auto const &[cle, enfant] : n.enfants)
            soi(soi, *enfant);
        Disposition const &d = dispositions[&n];
        if (d.enLigne)
            return;
        nbk::SerialiseurVarElias::Ecris(flux, Entete(n, d));
        uint64_t const nb = NbEntrees(n, d);
        nbk::SerialiseurVarElias::Ecris(flux, nb);
        if (d.implicite) {
            auto it = n.enfants.begin();
            for (uint64_t i = 0; i < nb; ++i) {
                // With children 0 and 2, slot 0 gets an address, slot 1 the absence marker and
                // slot 2 an address; the iterator moves on only when its key is reached.
                if (it != n.enfants.end() && it->first == i) {
                    nbk::SerialiseNombreSurNbOctets::Ecris(flux, Adresse(dispositions[it->second.get()]), largeur);
                    ++it;
                } else {
                    nbk::SerialiseNombreSurNbOctets::Ecris(flux, absence, largeur);
                }
            }
        } else {
            for (auto const &[cle, enfant] : n.enfants) {
                nbk::SerialiseNombreSurNbOctets::Ecris(flux, cle, descripteur.largeurCle);
                nbk::SerialiseNombreSurNbOctets::Ecris(flux, Adresse(dispositions[enfant.get()]), largeur);
            }
        }
    };
    ecris(ecris, *racine);
    // The root is never inline, so this is twice its node offset, always even.
    descripteur.racine = Adresse(dispositions[racine.get()]);
    return descripteur;
}
