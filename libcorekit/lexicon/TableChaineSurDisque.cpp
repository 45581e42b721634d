// The stored form of the string tables: the writer, the reader that rebuilds
// the tree, and the look-ups made straight on the stored bytes.

#include "libcorekit/lexicon/TableChaineSurDisque.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/foundation/EcriturePostOrdre.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"

namespace nbk {

namespace {

using Noeud = TableChaineNoyau::Noeud;

// A flags byte with a bit outside these three is refused by the tree reader and by the look-up
// alike.
constexpr uint8_t kDrapeauxConnus =
    TableChaineNoyau::kDrapeauClef | TableChaineNoyau::kDrapeauEnfant | TableChaineNoyau::kDrapeauSuivant;

// Being noreturn, it can end a function that must return a value, as in the catch of
// PlacePourChaine.
[[noreturn]] void LanceTableNonValide(char16_t const *explication)
{
    throw exceptions::TableNonValide(UniChaine(std::u16string_view(explication)));
}

[[noreturn]] void LanceBoucle()
{
    LanceTableNonValide(u"Boucle dans la structure de chaines");
}

// First half of a UTF-16 pair: U+1F600 is the units D83D DE00, and D83D is the one matched here.
bool EstSurrogatHaut(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool EstSurrogatBas(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Whether the stream form of ChaineN (UTF-8 ended by a zero byte) gives the
// units back exactly: no zero unit, every surrogate in a pair.
bool EstTexteBienForme(std::u16string_view t)
{
    for (std::size_t i = 0; i < t.size(); ++i) {
        char16_t const c = t[i];
        // A zero unit would be taken for the end of the run when read back, and a low half met
        // here has no high half before it.
        if (c == 0 || EstSurrogatBas(c))
            return false;
        if (EstSurrogatHaut(c)) {
            if (i + 1 >= t.size() || !EstSurrogatBas(t[i + 1]))
                return false;
            // Steps over the low half just checked, which the next turn would otherwise refuse as
            // a lone one.
            ++i;
        }
    }
    return true;
}

// Two runs can be siblings: the first orders before the second, neither is a
// prefix of the other, and they share no unit but a high surrogate that both
// go on from.
bool SontFreresValides(std::u16string_view a, std::u16string_view b)
{
    // d is the length of the common prefix. "b" and "c" give 0 and pass; "ab" and "ac" give 1 and
    // fail, since their "a" belongs in a parent node.
    std::size_t d = 0;
    while (d < a.size() && d < b.size() && a[d] == b[d])
        ++d;
    // Equal runs end the loop at both sizes and are refused here, so a duplicate sibling cannot
    // pass.
    if (d >= a.size() || d >= b.size() || a[d] > b[d])
        return false;
    // D83D DE00 and D83D DE01 share only the high half, which cannot be a run of its own in UTF-8,
    // so both keep it.
    return d == 0 || (d == 1 && EstSurrogatHaut(a[0]));
}

// varElias comes from the table's version: variable length from 110 on, a fixed eight bytes in
// 100.
void LisOffset(FluxEntree &flux, bool varElias, uint64_t *offset)
{
    if (varElias)
        SerialiseurVarElias::Lis(flux, offset);
    else
        Serialiseur<uint64_t>::Lis(flux, offset);
}

} // namespace

// ---- Writer ----

uint64_t Serialiseur<TableChaineNoyau>::SerialiseDansTampon(Noeud const *noeud, TamponMemoire &tampon)
{
    auto const premierEnfant = [](Noeud const *n) { return n->monPremierEnfant; };
    auto const suivantDe = [](Noeud const *n) { return n->monSuivant; };
    // enfant and suivant are the offsets returned for records already in the buffer, which is why
    // the node itself must be written after them.
    auto const ecrisNoeud = [&tampon](Noeud const *n, uint64_t enfant, uint64_t suivant) {
        if (!EstTexteBienForme(n->mesCars.Prete()))
            LanceTableNonValide(u"Clé non enregistrable : caractère nul ou demi-paire de substitution");
        // Just the key bit is taken from the node. The other two follow the pointers, so the flags
        // agree with the offsets written below.
        uint8_t drapeaux = n->mesDrapeaux & TableChaineNoyau::kDrapeauClef;
        if (n->monPremierEnfant != nullptr)
            drapeaux |= TableChaineNoyau::kDrapeauEnfant;
        if (n->monSuivant != nullptr)
            drapeaux |= TableChaineNoyau::kDrapeauSuivant;
        // The run opens the record, so the offset it returns is the one that the parent or
        // previous sibling will store.
        uint64_t const offset = n->mesCars.Ecris(tampon);
        tampon.Mets(static_cast<unsigned char>(drapeaux));
        if (n->monPremierEnfant != nullptr)
            SerialiseurVarElias::Ecris(tampon, enfant);
        if (n->monSuivant != nullptr)
            SerialiseurVarElias::Ecris(tampon, suivant);
        // The key's data comes after the offsets; a look-up that has read both offsets therefore
        // stands right on it.
        if (drapeaux & TableChaineNoyau::kDrapeauClef)
            n->EcrisDonnees(tampon);
        return offset;
    };
    return EcrisEnPostOrdre(noeud, premierEnfant, suivantDe, ecrisNoeud);
}

uint64_t Serialiseur<TableChaineNoyau>::Ecris(FluxSortie &flux, TableChaineNoyau const &table)
{
    // The node area is built in memory first because the header, which precedes it, holds the
    // root's offset and the area's size.
    TamponMemoire tampon;
    uint64_t racine = 0;
    if (table.maRacine != nullptr) {
        racine = SerialiseDansTampon(table.maRacine, tampon);
    } else {
        // A table never emptied has no root: it is stored as an empty one.
        ChaineN().Ecris(tampon);
        // With the zero byte of the empty run this makes an area of two bytes with its root at 0,
        // which passes the readers' test that the root lies below the size.
        tampon.Mets(static_cast<unsigned char>(0));
    }
    // Taken before the version is written, so the value returned is the base that
    // TableChaineSurDisqueNoyau::Init expects.
    uint64_t const debut = flux.DonnePosition();
    Serialiseur<unsigned short>::Ecris(flux, kVersionTableTrie);
    // 4294967297 keys would be announced as 1; Lis masks its own count the same way before
    // comparing.
    Serialiseur<unsigned int>::Ecris(flux, static_cast<unsigned int>(table.monNombre & 0xFFFFFFFFu));
    SerialiseurVarElias::Ecris(flux, racine);
    SerialiseurVarElias::Ecris(flux, tampon.Taille());
    tampon.EcrisDonneesBrutes(flux);
    return debut;
}

// ---- Reader ----

void Serialiseur<TableChaineNoyau>::DeserialiseDuTampon(Noeud *noeud, TamponMemoire &zone, uint64_t offset,
                                                        bool varElias, uint64_t &nbClefs)
{
    uint64_t const taille = zone.Taille();
    // Each record may be read once: a record named twice would make the tree
    // grow exponentially with the data.
    std::vector<bool> lu(static_cast<std::size_t>(taille), false);
    // Pending records wait on this explicit stack, so a deep tree or a long sibling chain does not
    // deepen the call stack.
    struct Tache {
        Noeud *noeud;
        uint64_t offset;
        uint64_t limite;       // the offset of the record that names this one
        Noeud const *precedent; // the previous sibling, already read
    };
    std::vector<Tache> pile;
    pile.push_back({noeud, offset, taille, nullptr});
    while (!pile.empty()) {
        Tache const t = pile.back();
        pile.pop_back();
        // From a record at 40, offset 12 goes on while 40 or 52 raises. The first limit is the
        // area's size, so this test also keeps the index into lu in range.
        if (t.offset >= t.limite)
            LanceBoucle();
        if (lu[static_cast<std::size_t>(t.offset)])
            LanceTableNonValide(u"Nœud nommé deux fois dans la structure de chaines");
        lu[static_cast<std::size_t>(t.offset)] = true;
        Noeud *n = t.noeud;
        uint8_t drapeaux = 0;
        uint64_t enfant = 0;
        uint64_t suivant = 0;
        try {
            // From here the reads must follow the order in which SerialiseDansTampon writes: run,
            // flags, child, sibling, data.
            zone.Positionne(t.offset);
            n->mesCars.Lis(zone);
            drapeaux = zone.Donne();
            if (drapeaux & ~kDrapeauxConnus)
                LanceTableNonValide(u"Drapeaux de nœud non valides");
            if (drapeaux & TableChaineNoyau::kDrapeauEnfant)
                LisOffset(zone, varElias, &enfant);
            if (drapeaux & TableChaineNoyau::kDrapeauSuivant)
                LisOffset(zone, varElias, &suivant);
            if (drapeaux & TableChaineNoyau::kDrapeauClef)
                n->LisDonnees(zone);
        } catch (exceptions::ErreurDeserialisation const &) {
            // Whichever of the two exceptions a read raises, the caller gets TableNonValide for a
            // damaged record.
            LanceTableNonValide(u"Nœud tronqué dans la structure de chaines");
        } catch (exceptions::OperationInvalide const &) {
            LanceTableNonValide(u"Nœud tronqué dans la structure de chaines");
        }
        if (n == noeud && !n->mesCars.EstVide())
            LanceTableNonValide(u"Racine non vide");
        // An empty run would use up nothing of the key. A first child has no previous sibling to
        // be compared with, so the test below would not catch it.
        if (n != noeud && n->mesCars.EstVide())
            LanceTableNonValide(u"Nœud vide hors de la racine");
        // Checking each neighbour is enough to order the whole chain. A root that names a sibling
        // fails here as well, because its empty run is a prefix of any other.
        if (t.precedent != nullptr && !SontFreresValides(t.precedent->mesCars.Prete(), n->mesCars.Prete()))
            LanceTableNonValide(u"Nœuds frères dans le désordre");
        // The child and sibling bits are not kept in memory; the pointers set below stand for
        // them.
        n->mesDrapeaux = drapeaux & TableChaineNoyau::kDrapeauClef;
        if (n->mesDrapeaux != 0)
            ++nbClefs;
        // Linked before they are filled, so that a failure further on leaves
        // every node reachable from the root and destroyed with it.
        if (drapeaux & TableChaineNoyau::kDrapeauEnfant) {
            n->monPremierEnfant = n->NouveauNoeudVide();
            pile.push_back({n->monPremierEnfant, enfant, t.offset, nullptr});
        }
        if (drapeaux & TableChaineNoyau::kDrapeauSuivant) {
            n->monSuivant = n->NouveauNoeudVide();
            // Pushed after the child, so it is popped first: a whole sibling chain is read before
            // any subtree below it, and n already has its run when the next sibling is compared
            // with it.
            pile.push_back({n->monSuivant, suivant, t.offset, n});
        }
    }
}

void Serialiseur<TableChaineNoyau>::Lis(FluxEntree &flux, TableChaineNoyau *table)
{
    unsigned short version = 0;
    Serialiseur<unsigned short>::Lis(flux, &version);
    if (version != kVersionTableTrie && version != kVersionTableTrieOffsetsFixes)
        LanceTableNonValide(u"Version non gérée");
    unsigned int nombre = 0;
    Serialiseur<unsigned int>::Lis(flux, &nombre);
    uint64_t racine = 0;
    uint64_t taille = 0;
    SerialiseurVarElias::Lis(flux, &racine);
    SerialiseurVarElias::Lis(flux, &taille);
    // Tested before the vector is allocated, so a false size in the header cannot ask for more
    // memory than the stream has bytes left.
    if (taille > flux.DonneNbOctetsRestants())
        throw exceptions::ErreurDeserialisation(UniChaine(std::u16string_view(u"Données de la table tronquées")));
    // An area of size 0 is refused here too, since no root offset lies below it.
    if (racine >= taille)
        LanceTableNonValide(u"Position de la racine hors des données");
    std::vector<unsigned char> octets(static_cast<std::size_t>(taille));
    // Takes the whole area in one read, which leaves the stream just after the table whatever the
    // tree reader then does.
    if (flux.Donne(taille, octets.data()) != taille)
        throw exceptions::ErreurDeserialisation(UniChaine(std::u16string_view(u"Données de la table tronquées")));
    // zone begins at the first byte of the area, so stored offsets are positions in it as they
    // stand; the look-up on the stream has to add monDebutZone.
    TamponMemoire zone(reinterpret_cast<char *>(octets.data()), taille, false);

    // Built beside the current tree, which is replaced only once the whole
    // stored tree has been read.
    std::unique_ptr<Noeud> nouvelle(table->NouveauNoeud(ChaineN()));
    uint64_t nbClefs = 0;
    DeserialiseDuTampon(nouvelle.get(), zone, racine, version >= kVersionTableTrie, nbClefs);
    // Compared on the low 32 bits, all that the header holds; the table then gets the full count.
    if ((nbClefs & 0xFFFFFFFFu) != nombre)
        LanceTableNonValide(u"Nombre de clés différent de celui annoncé");
    // Nothing after this point raises, so the old tree is given up only when the new one is ready
    // to take its place.
    delete table->maRacine;
    table->maRacine = nouvelle.release();
    table->monNombre = nbClefs;
}

// ---- Table on disk ----

TableChaineSurDisqueNoyau::TableChaineSurDisqueNoyau(FluxEntreeMemoire *flux, uint64_t base)
{
    Init(flux, base);
}

TableChaineSurDisqueNoyau::~TableChaineSurDisqueNoyau() = default;

// The object is reset first and its fields are set after the last check. If the header is refused,
// monFlux stays null and look-ups answer false.
void TableChaineSurDisqueNoyau::Init(FluxEntreeMemoire *flux, uint64_t base)
{
    *this = TableChaineSurDisqueNoyau();
    if (base > flux->Taille())
        throw exceptions::ErreurDeserialisation(UniChaine(std::u16string_view(u"Table hors du flux")));
    flux->Positionne(base);
    unsigned short version = 0;
    Serialiseur<unsigned short>::Lis(*flux, &version);
    if (version != Serialiseur<TableChaineNoyau>::kVersionTableTrie &&
        version != Serialiseur<TableChaineNoyau>::kVersionTableTrieOffsetsFixes)
        LanceTableNonValide(u"Version non gérée");
    unsigned int nombre = 0;
    Serialiseur<unsigned int>::Lis(*flux, &nombre);
    uint64_t racine = 0;
    uint64_t taille = 0;
    SerialiseurVarElias::Lis(*flux, &racine);
    SerialiseurVarElias::Lis(*flux, &taille);
    if (taille > flux->DonneNbOctetsRestants())
        throw exceptions::ErreurDeserialisation(UniChaine(std::u16string_view(u"Données de la table tronquées")));
    if (racine >= taille)
        LanceTableNonValide(u"Position de la racine hors des données");
    monFlux = flux;
    maBase = base;
    // The two numbers just read have no fixed length, so the start of the area is known only from
    // the position they leave.
    monDebutZone = flux->DonnePosition();
    monNombre = nombre;
    maTailleZone = taille;
    monOffsetRacine = racine;
    mesOffsetsVarElias = version >= Serialiseur<TableChaineNoyau>::kVersionTableTrie;
}

bool TableChaineSurDisqueNoyau::Possede(ChaineN const &clef) const
{
    if (monFlux == nullptr)
        return false;
    // The buffer is local to the call, so the position of one look-up does not disturb another.
    TamponMemoire tampon = monFlux->NouveauTamponEnPretantDonnees();
    return PlacePourChaine(clef, monOffsetRacine, tampon);
}

bool TableChaineSurDisqueNoyau::PlacePourChaine(ChaineN const &clef, TamponMemoire &tampon) const
{
    if (monFlux == nullptr)
        return false;
    // The caller's buffer is replaced even when the key turns out to be absent; its position means
    // something only after true.
    tampon = monFlux->NouveauTamponEnPretantDonnees();
    return PlacePourChaine(clef, monOffsetRacine, tampon);
}

// Walks down from the record at offset, taking the child when the run matches and the sibling when
// it does not. With "car" and "cat" stored as "ca" over "r" and "t", the key "cat" matches "ca",
// fails on "r", moves to "t" and ends there.
bool TableChaineSurDisqueNoyau::PlacePourChaine(ChaineN const &clef, uint64_t offset, TamponMemoire &tampon) const
{
    // A key the stored form cannot carry is in no stored table. The others
    // are compared as the bytes of their stored form: every run of a stored
    // key ends between two whole characters, so the key begins with a run
    // exactly when its bytes begin with the run's bytes.
    if (!EstTexteBienForme(clef.Prete()))
        return false;
    std::string const octetsClef = to_string(clef);
    // Bytes of the key already matched by the runs above the current record.
    std::size_t position = 0;
    // tampon spans the stream, not just the area, so the bounds are kept as stream positions.
    uint64_t const finZone = monDebutZone + maTailleZone;
    uint64_t limite = maTailleZone;
    try {
        for (;;) {
            // Every offset lies below the record that names it, so the walk ends.
            if (offset >= limite)
                LanceBoucle();
            tampon.Positionne(monDebutZone + offset);
            unsigned char const *cars = tampon.DonneAdresse();
            // At least 1, as offset is below the area's size; it stops memchr from finding a zero
            // byte beyond the area.
            uint64_t const restants = finZone - (monDebutZone + offset);
            void const *zero = std::memchr(cars, 0, static_cast<std::size_t>(restants));
            if (zero == nullptr)
                LanceTableNonValide(u"Nœud tronqué dans la structure de chaines");
            std::size_t const nbOctets = static_cast<std::size_t>(static_cast<unsigned char const *>(zero) - cars);
            tampon.Avance(nbOctets + 1);
            // The flags byte must itself lie in the area, hence the equality, unlike the test
            // after the offsets, where a record may end exactly at finZone.
            if (tampon.DonnePosition() >= finZone)
                LanceTableNonValide(u"Nœud tronqué dans la structure de chaines");
            uint8_t const drapeaux = tampon.Donne();
            if (drapeaux & ~kDrapeauxConnus)
                LanceTableNonValide(u"Drapeaux de nœud non valides");
            uint64_t enfant = 0;
            uint64_t suivant = 0;
            if (drapeaux & TableChaineNoyau::kDrapeauEnfant)
                LisOffset(tampon, mesOffsetsVarElias, &enfant);
            if (drapeaux & TableChaineNoyau::kDrapeauSuivant)
                LisOffset(tampon, mesOffsetsVarElias, &suivant);
            if (tampon.DonnePosition() > finZone)
                LanceTableNonValide(u"Nœud tronqué dans la structure de chaines");
            // Cannot wrap: position grows only by runs that fit in what was left of the key.
            std::size_t const resteClef = octetsClef.size() - position;
            bool const commence = nbOctets <= resteClef &&
                                  std::memcmp(cars, octetsClef.data() + position, nbOctets) == 0;
            // The key ends with this run, so the answer is its key bit: a node such as "ca" that
            // only joins others gives false. Both offsets have been read by now, which leaves
            // tampon at the key's data. An empty key is settled at the root.
            if (commence && nbOctets == resteClef)
                return (drapeaux & TableChaineNoyau::kDrapeauClef) != 0;
            limite = offset;
            // Siblings begin with different characters, so once a run matches, the key can only be
            // below it and the sibling chain is dropped.
            if ((drapeaux & TableChaineNoyau::kDrapeauEnfant) && commence) {
                position += nbOctets;
                offset = enfant;
            } else if (drapeaux & TableChaineNoyau::kDrapeauSuivant) {
                offset = suivant;
            } else {
                return false;
            }
        }
    } catch (exceptions::ErreurDeserialisation const &) {
        LanceTableNonValide(u"Nœud tronqué dans la structure de chaines");
    }
}

} // namespace nbk
