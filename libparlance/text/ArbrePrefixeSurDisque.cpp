/*
 * Reads a prefix tree in place from a memory stream, one node at a time. The base class checks the
 * source and the descriptor once, and the bounds tests further down rely on those checks. A diver
 * starts at the root, and each successful descent by key replaces its current node with a child.
 * It keeps the position of that node's child table, from which children are listed or looked up,
 * and the node's value, which serves as an offset into the lists zone.
 */
#include "libparlance/text/ArbrePrefixeSurDisque.h"

#include <string_view>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/strings/UniChaine.h"

namespace nbk {

namespace {

[[noreturn]] void LanceNonValide(std::u16string_view raison)
{
    throw exceptions::TableNonValide(UniChaine(raison));
}

} // namespace

ArbrePrefixeSurDisqueBase::ArbrePrefixeSurDisqueBase(FluxEntreeMemoire *s, DescripteurArbrePrefixe const &d)
    : source(s), descripteur(d), taille(s ? s->Taille() : 0)
{
    if (!source)
        LanceNonValide(u"Arbre préfixe : aucune source");
    // Keys and addresses are read into 64-bit integers, hence at most 8 bytes. The lower bound
    // also keeps the entry width, a divisor in LisNoeud, above zero.
    if (d.largeurAdresse < 1 || d.largeurAdresse > 8 || d.largeurCle < 1 || d.largeurCle > 8)
        LanceNonValide(u"Arbre préfixe : largeur d'adresse ou de clé non gérée");
    if (d.baseNoeuds > taille || d.baseListes > taille)
        LanceNonValide(u"Arbre préfixe : zone hors des données");
}

uint64_t ArbrePrefixeSurDisqueBase::MarqueAbsence(uint8_t largeurAdresse)
{
    // One to three bytes use all ones (255 for one byte, 65535 for two); wider addresses use 0.
    return largeurAdresse >= 4 ? 0 : (uint64_t(1) << (8 * largeurAdresse)) - 1;
}

// Keeps a pointer to the tree, which must outlive the diver. The root is read at once, so
// construction can throw.
ArbrePrefixeSurDisqueBase::PlongeurBase::PlongeurBase(ArbrePrefixeSurDisqueBase const &a)
    : adresse(a.descripteur.racine), arbre(&a), flux(a.source->NouveauTamponEnPretantDonnees())
{
    LisNoeud();
}

void ArbrePrefixeSurDisqueBase::PlongeurBase::LisNoeud()
{
    // An odd address is itself a leaf and no node is read: address 7 gives value 3.
    if (adresse & 1) {
        valeur = adresse >> 1;
        nbEnfants = 0;
        peutDescendre = false;
        estTerminal = true;
        valeursLues = false;
        return;
    }
    uint64_t const taille = arbre->taille;
    uint64_t const base = arbre->descripteur.baseNoeuds;
    uint64_t const decalage = adresse / 2;
    if (decalage >= taille - base)
        LanceNonValide(u"Arbre préfixe : adresse de nœud hors des données");
    flux.MetsPosition(base + decalage);
    uint64_t entete = 0, n = 0;
    SerialiseurVarElias::Lis(flux, &entete);
    SerialiseurVarElias::Lis(flux, &n);
    // Bit 0 announces explicit keys, bit 1 a terminal node, and the rest is the value: header 22
    // means implicit keys, terminal, value 5.
    bool const explicites = (entete & 1) != 0;
    uint64_t const largeurEntree =
        arbre->descripteur.largeurAdresse + (explicites ? arbre->descripteur.largeurCle : 0);
    uint64_t const position = flux.DonnePosition();
    // Dividing avoids the overflow that multiplying a huge n could cause.
    if (n > (taille - position) / largeurEntree)
        LanceNonValide(u"Arbre préfixe : table d'enfants plus longue que les données");
    // Committed only once the whole node has been checked.
    estTerminal = (entete & 2) != 0;
    clesExplicites = explicites;
    valeur = entete >> 2;
    nbEnfants = n;
    // From here on adresse is the stream position of the child table, no longer an encoded node
    // address.
    adresse = position;
    valeursLues = false;
}

// The caller keeps i below nbEnfants. False marks a hole in an implicit table, where the index is
// the key.
bool ArbrePrefixeSurDisqueBase::PlongeurBase::LisEnfant(uint64_t i, uint64_t &cle)
{
    uint8_t const largeurAdresse = arbre->descripteur.largeurAdresse;
    if (clesExplicites) {
        uint8_t const largeurCle = arbre->descripteur.largeurCle;
        flux.MetsPosition(adresse + i * (largeurCle + largeurAdresse));
        SerialiseNombreSurNbOctets::Lis(flux, &cle, largeurCle);
        return true;
    }
    flux.MetsPosition(adresse + i * largeurAdresse);
    uint64_t cible = 0;
    SerialiseNombreSurNbOctets::Lis(flux, &cible, largeurAdresse);
    cle = i;
    return cible != MarqueAbsence(largeurAdresse);
}

bool ArbrePrefixeSurDisqueBase::PlongeurBase::DescendVers(uint64_t cle)
{
    if (!peutDescendre)
        return false;
    uint8_t const largeurAdresse = arbre->descripteur.largeurAdresse;
    uint64_t cible = 0;
    if (clesExplicites) {
        uint8_t const largeurCle = arbre->descripteur.largeurCle;
        uint64_t lo = 0, hi = nbEnfants;
        bool trouve = false;
        // The binary search needs keys stored in ascending order. Each entry is key then address,
        // so after a match the stream already stands on the address.
        while (lo < hi) {
            uint64_t const milieu = lo + (hi - lo) / 2;
            flux.MetsPosition(adresse + milieu * (largeurCle + largeurAdresse));
            uint64_t k = 0;
            SerialiseNombreSurNbOctets::Lis(flux, &k, largeurCle);
            if (k < cle) {
                lo = milieu + 1;
            } else if (k > cle) {
                hi = milieu;
            } else {
                SerialiseNombreSurNbOctets::Lis(flux, &cible, largeurAdresse);
                trouve = true;
                break;
            }
        }
        if (!trouve)
            return false;
    } else {
        if (cle >= nbEnfants)
            return false;
        flux.MetsPosition(adresse + cle * largeurAdresse);
        SerialiseNombreSurNbOctets::Lis(flux, &cible, largeurAdresse);
        if (cible == MarqueAbsence(largeurAdresse))
            return false;
    }
    // A damaged child leaves the diver where it was.
    uint64_t const ancienne = adresse;
    adresse = cible;
    try {
        LisNoeud();
    } catch (...) {
        adresse = ancienne;
        throw;
    }
    return true;
}

void ArbrePrefixeSurDisqueBase::PlongeurBase::PositionneSurValeur()
{
    uint64_t const base = arbre->descripteur.baseListes;
    if (valeur >= arbre->taille - base)
        LanceNonValide(u"Arbre préfixe : valeur hors des données");
    flux.MetsPosition(base + valeur);
}

} // namespace nbk
