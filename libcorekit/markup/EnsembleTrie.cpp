/*
 * Keeps a set of UTF-16 strings as a tree of shared fragments, walks it in ascending order, and
 * writes it to and reads it from a stream. Look-up and insertion share one descent,
 * TrouveEmplacement, which hands over to InsereNouveauNoeud when no child continues the string;
 * that call may cut a sibling in two, but marking and counting the new member stay with the
 * descent. Nodes come from the set's own pool and go back to it through RendsArbre. Writing builds
 * the node records in memory first, because the header placed before them needs the root's offset
 * and their total length.
 */
#include "libcorekit/markup/EnsembleTrie.h"

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "libcorekit/foundation/EcriturePostOrdre.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/ParcoursArbre.h"
#include "libcorekit/foundation/TamponMemoire.h"

namespace nbk {

namespace {

// The links, as the tree walks take them.
auto const LienEnfant = [](auto *n) -> auto & { return n->monPremierEnfant; };
// Both links are returned by reference, so a walk over non-const nodes can assign them as well as
// follow them; through a const node the reference is read-only.
auto const LienSuivant = [](auto *n) -> auto & { return n->monSuivant; };

UniChaine Texte(std::u16string_view texte)
{
    return UniChaine(texte);
}

// Counts code units, not characters: "abc" and "abd" give 2, while two emoji sharing only their
// high surrogate give 1. A cut made at this length can therefore fall inside a surrogate pair,
// which is the case EcrisFragment has to handle.
std::size_t LongueurPrefixeCommun(std::u16string_view a, std::u16string_view b)
{
    std::size_t const n = a.size() < b.size() ? a.size() : b.size();
    std::size_t i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

} // namespace

// Set ---------------------------------------------------------------------------

EnsembleTrie::EnsembleTrie(int tailleBloc) : monBloc(tailleBloc), maRacine(monBloc.Donne()) {}

// The root is taken from monBloc in the initialiser list, which works because monBloc is declared
// before maRacine in the class. Swapping the two declarations would use the pool before it is
// constructed.
EnsembleTrie::EnsembleTrie(EnsembleTrie const &autre, int tailleBloc)
    : monBloc(tailleBloc), monNbElements(autre.monNbElements), maRacine(monBloc.Donne())
{
    CopieArbre(autre.maRacine, maRacine);
}

EnsembleTrie::EnsembleTrie(EnsembleTrie const &autre) : EnsembleTrie(autre, BlocDeMemoire<Noeud>::kTailleBlocDefaut) {}

EnsembleTrie &EnsembleTrie::operator=(EnsembleTrie const &autre)
{
    if (this == &autre)
        return *this;
    // The self-assignment test has to come first, since this call would otherwise give back the
    // very nodes about to be copied. The old root goes too, hence the fresh one taken before
    // copying.
    RendsArbre(maRacine);
    maRacine = monBloc.Donne();
    CopieArbre(autre.maRacine, maRacine);
    monNbElements = autre.monNbElements;
    return *this;
}

EnsembleTrie::~EnsembleTrie()
{
    RendsArbre(maRacine);
}

EnsembleTrie::Noeud *EnsembleTrie::NouveauNoeud(std::u16string_view fragment)
{
    Noeud *noeud = monBloc.Donne();
    noeud->monFragment = UniChaine(fragment);
    return noeud;
}

void EnsembleTrie::RendsArbre(Noeud *noeud)
{
    arbre::VisiteTout(noeud, LienEnfant, LienSuivant, [this](Noeud *n) { monBloc.Rends(n); });
}

void EnsembleTrie::CopieArbre(Noeud const *source, Noeud *destination)
{
    auto const remplis = [](Noeud const *s, Noeud *d) {
        d->monFragment = s->monFragment;
        d->mesDrapeaux = s->mesDrapeaux;
    };
    // The top node is filled by hand because the walk below creates and fills only the nodes under
    // it; destination already exists when this is called.
    remplis(source, destination);
    arbre::CopieSous(source, destination, LienEnfant, LienSuivant, [&](Noeud const *s) {
        Noeud *d = monBloc.Donne();
        remplis(s, d);
        return d;
    });
}

bool EnsembleTrie::Ajoute(UniChaine const &chaine)
{
    // TrouveEmplacement answers whether the string was there already, so the result is inverted.
    // It also answers true for the empty string, which is how adding that gives false.
    return !TrouveEmplacement(chaine, true);
}

bool EnsembleTrie::Possede(UniChaine const &chaine) const
{
    // Without the insert flag the look-up changes nothing.
    return const_cast<EnsembleTrie *>(this)->TrouveEmplacement(chaine, false);
}

bool EnsembleTrie::EstAvant(std::u16string_view a, std::u16string_view b)
{
    // An order made for the descent, not a plain comparison: the walk over siblings must stop at a
    // fragment that is a prefix of the remaining text, so such a fragment does not count as before
    // it. With "ab" against "abc" the answer is false and the walk stops there; with "abc" against
    // "ab" it is true and the walk goes past.
    if (a.empty())
        return false;
    std::size_t const commun = LongueurPrefixeCommun(a, b);
    if (commun == a.size())
        return false; // a is a prefix of b, or equal to it
    if (commun == b.size())
        return true; // b is a proper prefix of a
    return a[commun] < b[commun];
}

// Returns true when the string is already a member. Otherwise it returns false, after adding the
// string if inserer is set.
bool EnsembleTrie::TrouveEmplacement(UniChaine const &chaine, bool inserer)
{
    std::u16string_view const texte = chaine.Texte();
    if (texte.empty())
        return true;

    Noeud *parent = maRacine;
    std::size_t apparies = 0;
    for (;;) {
        // What is left to spell below parent. It is not empty here, because the loop returns as
        // soon as the whole text is matched.
        std::u16string_view const reste = texte.substr(apparies);
        Noeud *precedent = nullptr;
        Noeud *suivant = parent->monPremierEnfant;
        // Leaves precedent and suivant on either side of the place for the rest. Since siblings
        // have distinct first units, only these two can share a start with it, and both are passed
        // on to the insertion.
        while (suivant != nullptr && EstAvant(suivant->monFragment.Texte(), reste)) {
            precedent = suivant;
            suivant = suivant->monSuivant;
        }
        // The child is entered only if its whole fragment matches; a partial match ends the
        // descent and leads to a cut.
        if (suivant != nullptr &&
            reste.substr(0, suivant->monFragment.Texte().size()) == suivant->monFragment.Texte()) {
            apparies += suivant->monFragment.Texte().size();
            parent = suivant;
            if (apparies == texte.size()) {
                if (parent->EstMembre())
                    return true;
                if (inserer) {
                    // The node exists but only as a branching point. After adding "abc" and "abd"
                    // the tree holds "ab" with children "c" and "d"; adding "ab" then sets this
                    // flag and creates no node.
                    parent->mesDrapeaux |= kDrapeauMembre;
                    ++monNbElements;
                }
                return false;
            }
            continue;
        }
        if (inserer) {
            Noeud *membre = InsereNouveauNoeud(chaine, static_cast<int>(apparies), precedent, suivant, parent);
            membre->mesDrapeaux |= kDrapeauMembre;
            ++monNbElements;
        }
        return false;
    }
}

EnsembleTrie::Noeud *EnsembleTrie::InsereNouveauNoeud(UniChaine const &chaine, int nbApparies, Noeud *precedent,
                                                      Noeud *suivant, Noeud *parent)
{
    std::u16string_view const reste = std::u16string_view(chaine.Texte()).substr(static_cast<std::size_t>(nbApparies));
    // At most one of e and f can be non-zero, as two siblings never start with the same unit. For
    // the rest "abb" a sibling "abc" arrives as suivant, for "abd" or "ab" it arrives as
    // precedent; in all three cases the shared length is 2.
    std::size_t const e = suivant != nullptr ? LongueurPrefixeCommun(suivant->monFragment.Texte(), reste) : 0;
    std::size_t const f = precedent != nullptr ? LongueurPrefixeCommun(precedent->monFragment.Texte(), reste) : 0;

    // The member shares a start with a sibling: that sibling is cut after the
    // shared part, its tail (with its children and flags) moving one level down.
    auto coupe = [&](Noeud *frere, std::size_t commun) -> Noeud * {
        std::u16string_view const fragment = frere->monFragment.Texte();
        // The tail is never empty: a sibling whose whole fragment starts the rest would have been
        // entered by the descent rather than cut.
        Noeud *queue = NouveauNoeud(fragment.substr(commun));
        queue->monPremierEnfant = frere->monPremierEnfant;
        queue->mesDrapeaux = frere->mesDrapeaux;
        // fragment is a view of this very string, so the tail has to be copied out before the
        // assignment, and the view is not used after it. The shortened node keeps its place and
        // its next-sibling link; its flags are cleared because membership has moved to the tail.
        frere->monFragment = UniChaine(fragment.substr(0, commun));
        frere->mesDrapeaux = 0;
        // The new string ends exactly at the cut: "ab" against "abc" leaves "ab" with the single
        // child "c". The caller then marks the returned "ab" as a member.
        if (reste.size() <= commun) {
            frere->monPremierEnfant = queue;
            return frere;
        }
        // Both strings go on after the shared part, so two children are needed. Their first units
        // differ, because commun is the full length of the common start.
        Noeud *nouveau = NouveauNoeud(reste.substr(commun));
        // Siblings stay in the order of their first unit.
        if (nouveau->monFragment.PremierCar() < queue->monFragment.PremierCar()) {
            frere->monPremierEnfant = nouveau;
            nouveau->monSuivant = queue;
        } else {
            frere->monPremierEnfant = queue;
            queue->monSuivant = nouveau;
        }
        return nouveau;
    };

    if (e >= 1)
        return coupe(suivant, e);
    if (f >= 1)
        return coupe(precedent, f);

    // No sibling shares a start, so the rest becomes one new node linked between precedent and
    // suivant, which keeps the list in order. Without a precedent it becomes the parent's first
    // child.
    Noeud *nouveau = NouveauNoeud(reste);
    nouveau->monSuivant = suivant;
    if (precedent != nullptr)
        precedent->monSuivant = nouveau;
    else
        parent->monPremierEnfant = nouveau;
    return nouveau;
}

void EnsembleTrie::LanceValeurIndefinieExceptionSiFaux(bool condition)
{
    if (!condition)
        throw 1;
}

// Iterator ----------------------------------------------------------------------

EnsembleTrie::Iterateur::Iterateur(EnsembleTrie *ensemble)
    : monCourant(ensemble != nullptr ? ensemble->maRacine : nullptr)
{
}

bool EnsembleTrie::Iterateur::Prochain()
{
    // The walk moves on before testing, so the root where a new iterator stands is not itself
    // returned. Nodes that only branch are skipped. Once the walk has run out monCourant is null,
    // and later calls return false at once.
    Noeud *noeud = monCourant;
    while (noeud != nullptr) {
        noeud = arbre::ProchainEnPreOrdre(noeud, maPile, monPrefixe, LienEnfant, LienSuivant,
                                          [](Noeud const *n) -> UniChaine const & { return n->monFragment; });
        monCourant = noeud;
        if (noeud != nullptr && noeud->EstMembre())
            return true;
    }
    return false;
}

UniChaine const &EnsembleTrie::Iterateur::PreteClef()
{
    if (monCourant == nullptr)
        return kUniChaineNulle;
    // monPrefixe holds the fragments above the current node, so the node's own is added here. The
    // returned reference is to maClef, which the next call overwrites; a caller wanting to keep a
    // key has to copy it.
    maClef = monPrefixe;
    maClef.AjouteFin(monCourant->monFragment);
    return maClef;
}

// Stored form -------------------------------------------------------------------

namespace {

// Widths in bytes of the member count and of the flags. They are written to the header, and Lis
// rejects a table whose widths differ.
constexpr unsigned short kLargeurNombreElements = 8;
constexpr unsigned short kLargeurDrapeaux = 1;

// Fragments are stored as a byte length (VarElias) and UTF-8 bytes. A fragment
// cut between the two halves of a surrogate pair holds a lone half, which plain
// UTF-8 cannot carry (it would come back as U+FFFD and the member would be
// lost): such a half is written as the three-byte form of its own code, and read
// back as that unit. Text without lone halves has exactly its UTF-8 bytes.
void EcrisFragment(TamponMemoire &tampon, std::u16string_view fragment)
{
    std::string octets;
    // Three bytes per unit is the upper bound: a lone unit takes at most three, and a surrogate
    // pair takes four for its two units.
    octets.reserve(fragment.size() * 3);
    for (std::size_t i = 0; i < fragment.size(); ++i) {
        char32_t c = fragment[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < fragment.size() && fragment[i + 1] >= 0xDC00 &&
            fragment[i + 1] <= 0xDFFF) {
            // For the units D83D and DE00 this gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra
            // increment skips the low half just used.
            c = 0x10000 + ((c - 0xD800) << 10) + (fragment[i + 1] - 0xDC00);
            ++i;
        }
        if (c < 0x80) {
            octets += static_cast<char>(c);
        } else if (c < 0x800) {
            octets += static_cast<char>(0xC0 | (c >> 6));
            octets += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // An unpaired half also comes through here: D83D is written as the bytes ED A0 BD.
            octets += static_cast<char>(0xE0 | (c >> 12));
            octets += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            octets += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            octets += static_cast<char>(0xF0 | (c >> 18));
            octets += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            octets += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            octets += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    SerialiseurVarElias::Ecris(tampon, octets.size());
    tampon.Mets(octets.data(), octets.size());
}

// Malformed sequences in damaged data each give U+FFFD; they never read past the
// fragment's bytes.
UniChaine LisFragment(TamponMemoire &tampon)
{
    uint64_t n = 0;
    SerialiseurVarElias::Lis(tampon, &n);
    // Checked before anything is reserved or read, so a damaged length can neither ask for a huge
    // allocation nor lead the loop past the buffer.
    if (n > tampon.DonneNbOctetsRestants())
        throw exceptions::ErreurDeserialisation(Texte(u"Fragment plus long que les données"));
    unsigned char const *octets = tampon.DonneAdresse();
    std::u16string texte;
    texte.reserve(static_cast<std::size_t>(n));
    std::size_t i = 0;
    while (i < n) {
        unsigned char const b = octets[i];
        int suite = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            // minimum is the smallest code that needs this many bytes, so that overlong forms can
            // be refused below: C0 80 decodes to 0, which is under 0x80, and becomes U+FFFD.
            suite = 1, c = b & 0x1F, minimum = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            suite = 2, c = b & 0x0F, minimum = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            suite = 3, c = b & 0x07, minimum = 0x10000;
        } else {
            texte += u'\uFFFD';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        int k = 0;
        for (; k < suite && j < n && (octets[j] & 0xC0) == 0x80; ++k, ++j)
            c = (c << 6) | (octets[j] & 0x3F);
        // Codes from D800 to DFFF are deliberately not refused here, since EcrisFragment writes
        // lone surrogate halves that way and they must come back unchanged.
        if (k < suite || c < minimum || c > 0x10FFFF) {
            texte += u'\uFFFD';
            // Resumes at the first byte not consumed. In E2 82 41 the sequence breaks off at 41,
            // so E2 82 gives one U+FFFD and 41 is then read as "A".
            i = j > i + 1 ? j : i + 1;
            continue;
        }
        if (c >= 0x10000) {
            // The reverse of the pairing done when writing: 0x1F600 less 0x10000 is 0xF600, which
            // splits into D83D and DE00.
            texte += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            texte += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            texte += static_cast<char16_t>(c);
        }
        i = j;
    }
    // The bytes were read in place through the pointer, so the buffer's own position has to be
    // moved past them before the flags are read.
    tampon.Avance(n);
    return UniChaine(texte);
}

} // namespace

void Serialiseur<EnsembleTrie>::LanceTableNonValideExceptionSiFaux(bool condition, UniChaine const &explication)
{
    if (!condition)
        throw exceptions::TableNonValide(explication);
}

uint32_t Serialiseur<EnsembleTrie>::SerialiseDansTampon(EnsembleTrie::Noeud const *noeud, TamponMemoire *tampon)
{
    auto const premierEnfant = [](EnsembleTrie::Noeud const *n) { return n->monPremierEnfant; };
    auto const suivantDe = [](EnsembleTrie::Noeud const *n) { return n->monSuivant; };
    auto const ecrisNoeud = [tampon](EnsembleTrie::Noeud const *n, uint64_t enfant, uint64_t suivant) {
        // The two link bits are worked out afresh from the pointers. A tree that was read from a
        // stream keeps its stored bits in memory, and they can be stale after later insertions or
        // cuts.
        unsigned char drapeaux = n->mesDrapeaux & static_cast<unsigned char>(~(EnsembleTrie::kDrapeauEnfant |
                                                                                EnsembleTrie::kDrapeauSuivant));
        if (n->monPremierEnfant != nullptr)
            drapeaux |= EnsembleTrie::kDrapeauEnfant;
        if (n->monSuivant != nullptr)
            drapeaux |= EnsembleTrie::kDrapeauSuivant;
        uint64_t const offset = tampon->DonnePosition();
        // The root's offset is returned as 32 bits, so a larger position is refused here rather
        // than truncated by the cast at the end.
        LanceTableNonValideExceptionSiFaux(offset <= std::numeric_limits<uint32_t>::max(),
                                           Texte(u"Table trop grande pour des positions sur 32 bits"));
        EcrisFragment(*tampon, n->monFragment.Texte());
        tampon->Mets(drapeaux);
        // An offset is written only when its flag bit is set, child before sibling;
        // DeserialiseDuTampon depends on exactly this order. Offset 0 can name a real record, so a
        // missing link is shown by the flag and not by a zero.
        if (n->monPremierEnfant != nullptr)
            SerialiseurVarElias::Ecris(*tampon, enfant);
        if (n->monSuivant != nullptr)
            SerialiseurVarElias::Ecris(*tampon, suivant);
        return offset;
    };
    return static_cast<uint32_t>(EcrisEnPostOrdre(noeud, premierEnfant, suivantDe, ecrisNoeud));
}

uint64_t Serialiseur<EnsembleTrie>::Ecris(FluxSortie &flux, EnsembleTrie const &ensemble)
{
    TamponMemoire tampon;
    // An oversized table throws here, before the first byte has gone to the stream.
    uint64_t const racine = SerialiseDansTampon(ensemble.maRacine, &tampon);
    uint64_t const debut = flux.DonnePosition();
    Serialiseur<short>::Ecris(flux, EnsembleTrie::kVersionTableTrie);
    Serialiseur<unsigned short>::Ecris(flux, kLargeurNombreElements);
    Serialiseur<unsigned short>::Ecris(flux, kLargeurDrapeaux);
    Serialiseur<uint64_t>::Ecris(flux, ensemble.monNbElements);
    SerialiseurVarElias::Ecris(flux, racine);
    SerialiseurVarElias::Ecris(flux, tampon.Taille());
    tampon.EcrisDonneesBrutes(flux);
    return debut;
}

void Serialiseur<EnsembleTrie>::DeserialiseDuTampon(EnsembleTrie::Noeud *noeud, TamponMemoire *tampon, uint32_t offset,
                                                    BlocDeMemoire<EnsembleTrie::Noeud> &bloc)
{
    uint64_t const taille = tampon->Taille();
    // Together with the tests that linked offsets are below their own record, this keeps every
    // position taken from the stack within lu.
    LanceTableNonValideExceptionSiFaux(offset < taille, Texte(u"Position de nœud hors des données"));
    // Stored data is trusted no further than the form allows: each record names
    // only records written before it, and each record is named once. Without
    // this a damaged record could name itself (a loop without end) or share its
    // descendants (a tree growing exponentially with the data).
    std::vector<bool> lu(static_cast<std::size_t>(taille), false);
    std::vector<std::pair<EnsembleTrie::Noeud *, uint64_t>> pile;
    pile.emplace_back(noeud, offset);
    while (!pile.empty()) {
        // The pair is copied out because pop_back destroys the entry.
        auto [n, position] = pile.back();
        pile.pop_back();
        LanceTableNonValideExceptionSiFaux(!lu[position], Texte(u"Nœud nommé deux fois"));
        lu[position] = true;
        tampon->Positionne(position);
        n->monFragment = LisFragment(*tampon);
        // The link bits stay in the node's flags after reading; membership tests look only at
        // kDrapeauMembre, and writing recomputes the others.
        n->mesDrapeaux = tampon->Donne();
        uint64_t enfant = 0;
        uint64_t suivant = 0;
        if (n->mesDrapeaux & EnsembleTrie::kDrapeauEnfant) {
            SerialiseurVarElias::Lis(*tampon, &enfant);
            LanceTableNonValideExceptionSiFaux(enfant < position, Texte(u"Position d'enfant non valide"));
        }
        if (n->mesDrapeaux & EnsembleTrie::kDrapeauSuivant) {
            SerialiseurVarElias::Lis(*tampon, &suivant);
            LanceTableNonValideExceptionSiFaux(suivant < position, Texte(u"Position de nœud suivant non valide"));
        }
        // Linked before they are filled, so that a failure further on leaves
        // every node reachable from the root and given back with it.
        if (n->mesDrapeaux & EnsembleTrie::kDrapeauEnfant) {
            n->monPremierEnfant = bloc.Donne();
            // An entry pairs the node to fill with the offset of its record, and the buffer is
            // repositioned for each one, so the order in which entries are taken does not matter.
            pile.emplace_back(n->monPremierEnfant, enfant);
        }
        if (n->mesDrapeaux & EnsembleTrie::kDrapeauSuivant) {
            n->monSuivant = bloc.Donne();
            pile.emplace_back(n->monSuivant, suivant);
        }
    }
}

void Serialiseur<EnsembleTrie>::Lis(FluxEntree &flux, EnsembleTrie *ensemble)
{
    short version = 0;
    Serialiseur<short>::Lis(flux, &version);
    LanceTableNonValideExceptionSiFaux(EnsembleTrie::EstVersionValide(version), Texte(u"Version non gérée"));
    unsigned short largeur = 0;
    Serialiseur<unsigned short>::Lis(flux, &largeur);
    LanceTableNonValideExceptionSiFaux(largeur == kLargeurNombreElements,
                                       Texte(u"Le nombre d'octets pour la taille de la table est incorrect"));
    Serialiseur<unsigned short>::Lis(flux, &largeur);
    LanceTableNonValideExceptionSiFaux(largeur == kLargeurDrapeaux, Texte(u"Le nombre d'octets pour les infos est incorrect"));

    uint64_t nbElements = 0;
    Serialiseur<uint64_t>::Lis(flux, &nbElements);
    uint64_t racine = 0;
    uint64_t longueur = 0;
    SerialiseurVarElias::Lis(flux, &racine);
    SerialiseurVarElias::Lis(flux, &longueur);
    // Tested before the buffer is created, so a false length in the header cannot cause an
    // allocation larger than the remaining input.
    if (longueur > flux.DonneNbOctetsRestants())
        throw exceptions::ErreurDeserialisation(Texte(u"Données de la table tronquées"));
    // The strict comparison also refuses an empty record area, as even an empty set stores its
    // root. The 32-bit limit makes the cast further down exact.
    LanceTableNonValideExceptionSiFaux(racine < longueur && racine <= std::numeric_limits<uint32_t>::max(),
                                       Texte(u"Position de la racine hors des données"));

    TamponMemoire tampon(longueur, true);
    tampon.MetsFluxEntree(flux, longueur);
    if (tampon.Taille() != longueur)
        throw exceptions::ErreurDeserialisation(Texte(u"Données de la table tronquées"));

    // Rebuilt beside the current tree, which is replaced only once the whole
    // stored tree has been read.
    EnsembleTrie::Noeud *nouvelleRacine = ensemble->monBloc.Donne();
    try {
        DeserialiseDuTampon(nouvelleRacine, &tampon, static_cast<uint32_t>(racine), ensemble->monBloc);
    } catch (...) {
        // Gives the partly built tree back to the pool; the current root and count have not been
        // touched at this point.
        ensemble->RendsArbre(nouvelleRacine);
        throw;
    }
    // Nothing is left to read from here on. Both trees come from the same pool, so the replacement
    // is a change of root pointer with no copying.
    ensemble->RendsArbre(ensemble->maRacine);
    ensemble->maRacine = nouvelleRacine;
    ensemble->monNbElements = nbElements;
}

} // namespace nbk
