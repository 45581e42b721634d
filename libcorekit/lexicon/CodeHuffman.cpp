/*
 * Codes UTF-16 text as a bit stream with a prefix code and turns it back into text. Encoding looks
 * characters up in a code table; a character without an entry is sent as the escape code followed
 * by its 16 raw bits. Decoding walks a binary tree, either read from a stored table or built from
 * codes given directly, and throws when there is no tree. A lookup table derived from the tree
 * shortens the walk for input held in memory; it points into the tree, so the two are built and
 * dropped together. Bits go most significant first, and the caller carries the unfinished byte and
 * the bit position from one call to the next.
 */
#include "libcorekit/lexicon/CodeHuffman.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <utility>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/Serialiseur.h"

namespace nbk {

namespace {

using Huffman = CodeHuffman<char16_t>;

// Messages are converted as UTF-8 because the literals hold accented letters.
[[noreturn]] void LanceTableNonValide(char const *explication)
{
    throw exceptions::TableNonValide(UniChaine(explication, UniChaine::kCodageUTF8));
}

unsigned char LisOctet(FluxEntree &entree, char const *explication)
{
    unsigned char b = 0;
    if (entree.Donne(1, &b) != 1)
        LanceTableNonValide(explication);
    return b;
}

// Little-endian: the bytes 34 12 give 0x1234. The width must not exceed 8, or the shift would
// reach the 64 bits of the result.
uint64_t LisNombre(FluxEntree &entree, unsigned largeur)
{
    uint64_t v = 0;
    for (unsigned i = 0; i < largeur; ++i)
        v |= uint64_t(LisOctet(entree, "Table de code tronquée")) << (8 * i);
    return v;
}

// Turns the reader's own exception into TableNonValide, so that callers of the decoding methods
// see one kind of error for damaged data.
uint64_t LisElias(FluxEntree &entree)
{
    uint64_t v = 0;
    try {
        SerialiseurVarElias::Lis(entree, &v);
    } catch (exceptions::ErreurDeserialisation const &) {
        LanceTableNonValide("Table de code tronquée");
    }
    return v;
}

// A stored code is its bits, its length in bits, and a count of pieces followed by those pieces.
// The count may be 0, in which case the first use by Encode cuts the code.
void LisCode(FluxEntree &entree, Huffman::Code &code)
{
    uint64_t bits = LisElias(entree);
    uint8_t longueur = LisOctet(entree, "Table de code tronquée");
    uint64_t nbMorceaux = LisElias(entree);
    // A value with bits beyond its length is refused: 9 with length 3 fails because 9 >> 3 is 1.
    if (longueur > 32 || (longueur < 32 && (bits >> longueur) != 0))
        LanceTableNonValide("Code de caractère incorrect");
    code = Huffman::Code();
    code.bits = uint32_t(bits);
    code.longueur = longueur;
    if (nbMorceaux == 0)
        return;
    // Pieces are derived from the code: the stored ones must be those.
    Huffman::Code attendu = code;
    attendu.Decoupe();
    if (nbMorceaux != attendu.morceaux.size())
        LanceTableNonValide("Code de caractère incorrect");
    for (Huffman::Code const &m : attendu.morceaux) {
        uint64_t b = LisElias(entree);
        uint8_t l = LisOctet(entree, "Table de code tronquée");
        // A piece is stored in the same form as a code, so it has a piece count of its own, which
        // must be 0.
        if (LisElias(entree) != 0 || b != m.bits || l != m.longueur)
            LanceTableNonValide("Code de caractère incorrect");
    }
    code.morceaux = std::move(attendu.morceaux);
}

} // namespace

// Cuts the code into pieces of at most 8 bits, first bits first, so that Encode completes at most
// one output byte per piece. A 10-bit code gives pieces of 8 and 2 bits. The count is always
// length / 8 + 1, so an 8-bit code gives a piece of 8 bits and an empty one; LisCode compares
// stored counts with this, so the empty piece must stay.
void Huffman::Code::Decoupe()
{
    morceaux.clear();
    unsigned const l = longueur;
    for (unsigned i = 0; i <= l / 8; ++i) {
        Code m;
        if (8 * i + 8 < l) {
            m.bits = (bits >> (l - 8 * i - 8)) & 0xFF;
            m.longueur = 8;
        } else {
            // The last piece takes the low bits that remain. For length 10 and i = 1 that is 10 -
            // 8 = 2 bits, kept by the mask 3.
            unsigned n = l - 8 * i;
            m.bits = n == 0 ? 0 : bits & ((n >= 32) ? 0xFFFFFFFFu : ((1u << n) - 1));
            m.longueur = uint8_t(n);
        }
        morceaux.push_back(m);
    }
}

Huffman::CodeHuffman() = default;

Huffman::CodeHuffman(CodeHuffman const &autre)
{
    CopieDe(autre);
}

Huffman::CodeHuffman(CodeHuffman &&autre) noexcept
{
    *this = std::move(autre);
}

Huffman &Huffman::operator=(CodeHuffman const &autre)
{
    // Without this test, assigning an object to itself would free the tree it is about to copy.
    if (this != &autre) {
        LibereArbre();
        CopieDe(autre);
    }
    return *this;
}

// Nodes live in heap blocks whose addresses survive the move of the vector, so the root and the
// node pointers in the shortcuts stay valid here. The source is left with an empty table and no
// tree.
Huffman &Huffman::operator=(CodeHuffman &&autre) noexcept
{
    if (this != &autre) {
        table = std::move(autre.table);
        echappement = std::move(autre.echappement);
        chargeLue = autre.chargeLue;
        racine = std::exchange(autre.racine, nullptr);
        liberes = std::move(autre.liberes);
        // Set to a full block together with the loss of the blocks, so that the source allocates a
        // new block before handing out a node.
        prochainLibre = std::exchange(autre.prochainLibre, kNoeudsParBloc);
        blocs = std::move(autre.blocs);
        raccourcis = std::move(autre.raccourcis);
        autre.raccourcis.clear();
        autre.table = TableHache<char16_t, Code>(113, 0.8f);
        autre.echappement = Code();
        autre.liberes.clear();
        autre.blocs.clear();
    }
    return *this;
}

Huffman::~CodeHuffman() = default;

// Expects the destination to hold no tree, since it drops the root without releasing blocks. The
// tree is cloned with an explicit stack, so its depth does not use call stack.
void Huffman::CopieDe(CodeHuffman const &autre)
{
    table = autre.table;
    echappement = autre.echappement;
    chargeLue = autre.chargeLue;
    racine = nullptr;
    if (autre.racine == nullptr)
        return;
    std::vector<std::pair<Noeud const *, Noeud *>> pile;
    racine = NouveauNoeud();
    pile.emplace_back(autre.racine, racine);
    while (!pile.empty()) {
        auto [source, copie] = pile.back();
        pile.pop_back();
        copie->car = source->car;
        copie->echappement = source->echappement;
        if (source->un) {
            copie->un = NouveauNoeud();
            pile.emplace_back(source->un, copie->un);
        }
        if (source->zero) {
            copie->zero = NouveauNoeud();
            pile.emplace_back(source->zero, copie->zero);
        }
    }
    // Rebuilt rather than copied: the source's shortcuts point to the source's nodes.
    ConstruisRaccourcis();
}

// Hands out a blank node owned by the blocks. A block never grows once allocated, so node pointers
// hold until LibereArbre.
Huffman::Noeud *Huffman::NouveauNoeud()
{
    if (!liberes.empty()) {
        Noeud *n = liberes.back();
        liberes.pop_back();
        *n = Noeud();
        return n;
    }
    if (prochainLibre >= kNoeudsParBloc) {
        blocs.push_back(std::make_unique<Noeud[]>(kNoeudsParBloc));
        prochainLibre = 0;
    }
    return &blocs.back()[prochainLibre++];
}

// Frees all nodes at once by dropping their blocks. The shortcuts and the list of reusable nodes
// point into those blocks and must go with them.
void Huffman::LibereArbre()
{
    blocs.clear();
    liberes.clear();
    // Marks the current block as full; otherwise the next allocation would index the last block of
    // an empty vector.
    prochainLibre = kNoeudsParBloc;
    racine = nullptr;
    raccourcis.clear();
}

// ---- Reading a table ----

void Huffman::Lis(FluxEntree &entree)
{
    // The old contents go before anything is read, so a failure at any later step cannot leave the
    // previous tree in use.
    LibereArbre();
    table = TableHache<char16_t, Code>(113, 0.8f);
    echappement = Code();

    uint64_t const version = LisNombre(entree, 2);
    if (version != kVersionTable)
        throw exceptions::TableNonValide(UniChaine("Version non gérée", UniChaine::kCodageUTF8));
    uint64_t const largeur = LisNombre(entree, 2);
    // The width applies to the two sizes read below; LisNombre cannot take more than 8 bytes.
    if (largeur == 0 || largeur > 8)
        LanceTableNonValide("Largeur des tailles incorrecte");
    if (LisNombre(entree, 2) != 1)
        throw exceptions::TableNonValide(
            UniChaine("Le nombre d'octets pour les infos est incorrect", UniChaine::kCodageUTF8));
    uint64_t const taille = LisNombre(entree, unsigned(largeur));
    uint64_t const nombre = LisNombre(entree, unsigned(largeur));
    uint32_t bitsCharge = uint32_t(LisNombre(entree, 4));
    float charge;
    std::memcpy(&charge, &bitsCharge, sizeof charge);
    // The tests are written as negations so that a NaN, for which both comparisons are false, is
    // refused too.
    if (!(charge < 1.0f) || !(charge > 0.0f))
        throw exceptions::TableNonValide(
            UniChaine("Le facteur de chargement doit être entre 0 et 1", UniChaine::kCodageUTF8));
    if (nombre != 0) {
        // Every slot takes at least its presence byte.
        if (taille > entree.DonneNbOctetsRestants())
            LanceTableNonValide("Table de code tronquée");
        // The table in memory keeps its usual load: a tiny stored load factor
        // would size it by the billion.
        chargeLue = charge;
        // A char16_t has 65,536 values, so a larger slot count in the file cannot mean more
        // characters and does not enlarge the table in memory.
        table = TableHache<char16_t, Code>(std::min<uint64_t>(taille, 65537), 0.8f);
        for (uint64_t i = 0; i < taille; ++i) {
            unsigned char presence = LisOctet(entree, "Table de code tronquée");
            if (presence > 1)
                LanceTableNonValide("Case de table incorrecte");
            if (presence == 0)
                continue;
            char16_t c = char16_t(LisNombre(entree, 2));
            Code code;
            LisCode(entree, code);
            // Insere reports here that the character already had an entry, which makes the table
            // ambiguous.
            if (table.Insere(c, code))
                LanceTableNonValide("Caractère présent deux fois");
        }
    }
    LisCode(entree, echappement);

    // The tree, in pre-order, without recursion: a damaged file cannot
    // exhaust the stack. A prefix code of 65,536 characters and the escape
    // has at most twice as many nodes.
    constexpr uint64_t kNoeudsMax = 2 * 65537;
    uint64_t nbNoeuds = 0;
    // A node is stored as its 16-bit character and an escape byte of 0 or 1. Its children follow,
    // handled by the loop below.
    auto lisNoeud = [&]() {
        if (++nbNoeuds > kNoeudsMax)
            LanceTableNonValide("Arbre de décodage trop grand");
        Noeud *n = NouveauNoeud();
        n->car = char16_t(LisNombre(entree, 2));
        unsigned char e = LisOctet(entree, "Arbre de décodage tronqué");
        if (e > 1)
            LanceTableNonValide("Arbre de décodage incorrect");
        n->echappement = e;
        return n;
    };
    auto lisDrapeau = [&]() {
        unsigned char f = LisOctet(entree, "Arbre de décodage tronqué");
        if (f > 1)
            LanceTableNonValide("Arbre de décodage incorrect");
        return f == 1;
    };
    try {
        racine = lisNoeud();
        // A node being read and the number of its child flags already consumed: 0 before the 1
        // branch, 1 before the 0 branch, 2 when both are done.
        struct Cadre {
            Noeud *n;
            int etape;
        };
        std::vector<Cadre> pile{{racine, 0}};
        while (!pile.empty()) {
            Cadre &f = pile.back();
            if (f.etape == 2) {
                pile.pop_back();
                continue;
            }
            // The step and the node are copied out of the frame because push_back may reallocate
            // the stack and invalidate f.
            int etape = f.etape++;
            Noeud *n = f.n;
            // A flag precedes each child: 1 means its node and whole subtree come next, 0 means
            // there is none. A root with two leaves reads as root, 1, leaf, 0, 0, 1, leaf, 0, 0.
            if (lisDrapeau()) {
                Noeud *enfant = lisNoeud();
                (etape == 0 ? n->un : n->zero) = enfant;
                pile.push_back({enfant, 0});
            }
        }
        // A root that is a character leaf would decode characters from no bits.
        if (racine->un == nullptr && racine->zero == nullptr && !racine->echappement)
            LanceTableNonValide("Arbre de décodage incorrect");
    } catch (...) {
        // A half-read tree would pass the null test on the root and be used for decoding. The
        // codes already read stay in the table.
        LibereArbre();
        throw;
    }
    ConstruisRaccourcis();
}

// ---- Codes given directly ----

void Huffman::DefinisCode(char16_t c, uint32_t bits, uint8_t longueur)
{
    Code code;
    code.bits = bits;
    code.longueur = longueur;
    table.Insere(c, code);
}

void Huffman::DefinisEchappement(uint32_t bits, uint8_t longueur)
{
    echappement = Code();
    echappement.bits = bits;
    echappement.longueur = longueur;
}

// Builds the tree from the codes of the table and the escape, checking that no code is the
// beginning of another. On a conflict the tree is released and the exception goes on.
void Huffman::ConstruisArbreDecodage()
{
    LibereArbre();
    racine = NouveauNoeud();
    // Finished leaves are kept apart because a node just created on the way down also has no
    // children yet.
    std::set<Noeud const *> feuilles;
    auto place = [&](Code const &code, char16_t c, bool echappe) {
        if (code.longueur > 32)
            LanceTableNonValide("Code de caractère incorrect");
        Noeud *n = racine;
        for (int i = code.longueur - 1; i >= 0; --i) {
            // Catches a shorter code placed earlier: with 0 in the tree, placing 01 passes through
            // its leaf.
            if (feuilles.count(n))
                LanceTableNonValide("Codes en conflit");
            Noeud *&enfant = ((code.bits >> i) & 1) ? n->un : n->zero;
            if (enfant == nullptr)
                enfant = NouveauNoeud();
            n = enfant;
        }
        // Catches the opposite order, 01 placed before 0, where the node reached already has a
        // child, and also two identical codes.
        if (feuilles.count(n) || n->un || n->zero)
            LanceTableNonValide("Codes en conflit");
        feuilles.insert(n);
        n->car = echappe ? 0 : c;
        n->echappement = echappe ? 1 : 0;
    };
    try {
        for (auto const &e : table)
            place(e.second, e.first, false);
        // The escape takes part in the same check. With length 0 it lands on the root, which is
        // accepted if the table is empty.
        place(echappement, 0, true);
    } catch (...) {
        LibereArbre();
        throw;
    }
    ConstruisRaccourcis();
}

// ---- Encoding ----

Huffman::Code &Huffman::PreteCodePourCar(char16_t c, bool *echappe)
{
    Code *code = table.DonneValeur(c);
    if (echappe)
        *echappe = code == nullptr;
    return code ? *code : echappement;
}

template <typename Ecrire>
void Huffman::Encode(char16_t c, uint8_t &octet, uint8_t &utilises, Ecrire &&ecrire)
{
    bool echappe = false;
    Code &code = PreteCodePourCar(c, &echappe);
    if (code.morceaux.empty())
        code.Decoupe();
    unsigned u = utilises & 7;
    unsigned o = octet;
    for (Code const &m : code.morceaux) {
        unsigned const n = m.longueur;
        // The piece fills the byte. With 6 bits used and a 5-bit piece, its first 2 bits complete
        // the byte and the other 3 start the next one, shifted left by 5, leaving u = 3.
        if (n + u >= 8) {
            o |= m.bits >> (n + u - 8);
            ecrire(uint8_t(o));
            o = (m.bits << (16 - n - u)) & 0xFF;
            u = u + n - 8;
        } else {
            o |= (m.bits << (8 - n - u)) & 0xFF;
            u += n;
        }
    }
    if (echappe) {
        // The raw character goes low byte first. Two whole bytes leave the bit offset unchanged,
        // so u is not updated.
        for (unsigned b : {unsigned(c & 0xFF), unsigned(c >> 8)}) {
            o |= b >> u;
            ecrire(uint8_t(o));
            o = (b << (8 - u)) & 0xFF;
        }
    }
    octet = uint8_t(o);
    utilises = uint8_t(u);
}

void Huffman::EncodeUnCar(char16_t c, uint8_t &octet, uint8_t &utilises, FluxSortie &sortie)
{
    Encode(c, octet, utilises, [&](uint8_t b) { sortie.Mets(b); });
}

// Writes at a bit position in an array. The position is updated at the end, so it does not move
// when the array is too short, though complete bytes may already have been stored.
void Huffman::EncodeUnCar(char16_t c, unsigned char *tableau, uint64_t taille, uint64_t *bit)
{
    uint64_t k = *bit / 8;
    if (k >= taille)
        exceptions::LanceIndexHorsBorne(k, 0, taille - 1);
    uint8_t octet = tableau[k];
    uint8_t utilises = uint8_t(*bit % 8);
    // The bits after the position are the code's.
    octet &= uint8_t(0xFF00 >> utilises);
    Encode(c, octet, utilises, [&](uint8_t b) {
        if (k >= taille)
            exceptions::LanceIndexHorsBorne(k, 0, taille - 1);
        tableau[k++] = b;
    });
    // When the code ends exactly on a byte boundary, octet is 0 and the next byte, if there is
    // one, is cleared.
    if (k < taille)
        tableau[k] = octet;
    else if (utilises != 0)
        exceptions::LanceIndexHorsBorne(k, 0, taille - 1);
    *bit = k * 8 + utilises;
}

// nb counts characters, so 2 * nb bytes are read, low byte first. The last partial byte is left in
// octet for the next call.
void Huffman::EncodeUnePartieDuFluxEntree(FluxEntree &entree, uint32_t nb, uint8_t &octet, uint8_t &utilises,
                                          FluxSortie &sortie)
{
    for (uint32_t i = 0; i < nb; ++i) {
        unsigned char deux[2];
        if (entree.Donne(2, deux) != 2)
            LanceTableNonValide("Texte à coder tronqué");
        EncodeUnCar(char16_t(deux[0] | (deux[1] << 8)), octet, utilises, sortie);
    }
}

void Huffman::EncodeTousLeFluxEntree(FluxEntree &entree, uint32_t nb, FluxSortie &sortie)
{
    uint8_t octet = 0, utilises = 0;
    EncodeUnePartieDuFluxEntree(entree, nb, octet, utilises, sortie);
    // The unused low bits of the last byte are 0. Nothing in the stream marks the end, so the
    // decoder must be given the character count.
    if (utilises != 0)
        sortie.Mets(octet);
}

// ---- Decoding ----

namespace {

// The child a bit leads to; a node without a 0 branch takes a 0 bit along its 1
// branch. Null when there is no such child.
template <typename N>
N const *Suivant(N const *n, bool un)
{
    return un ? n->un : (n->zero ? n->zero : n->un);
}

} // namespace

template <typename Lire>
char16_t Huffman::Decode(uint8_t &courant, uint8_t &index, Lire &&lire) const
{
    if (racine == nullptr)
        throw exceptions::OperationInvalide();
    unsigned i = index & 7;
    unsigned c = courant;
    Noeud const *n = racine;
    while (n->un != nullptr || n->zero != nullptr) {
        if (++i > 7) {
            c = lire();
            i = 0;
        }
        bool const un = ((c >> (7 - i)) & 1) != 0;
        Noeud const *suivant = Suivant(n, un);
        // A bit without a branch gives the character 0 instead of an error. That bit counts as
        // consumed, and decoding can go on after it.
        if (suivant == nullptr) {
            courant = uint8_t(c);
            index = uint8_t(i);
            return 0;
        }
        n = suivant;
    }
    char16_t resultat = n->car;
    if (n->echappement) {
        unsigned groupes[2];
        for (unsigned &g : groupes) {
            unsigned const prochain = lire();
            // Joins the 7 - i bits left in the current byte with the first i + 1 bits of the next.
            // With i = 2, 5 bits come from the one and 3 from the other; i stays the same because
            // 16 bits are taken.
            g = ((c << (i + 1)) & 0xFF) | (prochain >> (7 - i));
            c = prochain;
        }
        resultat = char16_t(groupes[0] | (groupes[1] << 8));
    }
    courant = uint8_t(c);
    index = uint8_t(i);
    return resultat;
}

namespace {

enum GenreRaccourci : uint8_t {
    kCar,          // a character's leaf within the table's bits
    kEchappe,      // the escape's leaf: 16 raw bits follow
    kImpasse,      // a bit the tree has no branch for: the character 0
    kSuite         // a code longer than the table's bits: the walk goes on
};

// The bits of a stream held in memory, most significant first, after the
// bits of the current byte that are not consumed yet.
class LecteurBits {
public:
    // enAttente is the number of low bits of courant still to be read, 0 to 7. They are placed at
    // the top of the accumulator, ahead of the bytes of the array.
    LecteurBits(unsigned char const *octets, uint64_t taille, uint8_t courant, unsigned enAttente)
        : octets(octets), taille(taille), enAttente(enAttente)
    {
        if (enAttente != 0) {
            accu = uint64_t(courant & ((1u << enAttente) - 1)) << (64 - enAttente);
            nbAccu = enAttente;
        }
    }

    // Leaves at least 57 bits available unless the input is exhausted, which is enough for one
    // lookup or for the 16 raw bits of an escape.
    void Remplis()
    {
        while (nbAccu <= 56 && lus < taille) {
            accu |= uint64_t(octets[lus++]) << (56 - nbAccu);
            nbAccu += 8;
        }
    }
    // The next nb bits (1 to 16), zeros past the end.
    unsigned Regarde(unsigned nb) const { return unsigned(accu >> (64 - nb)); }
    // nb must not exceed Disponibles, or the unsigned count would wrap; callers compare first
    // because Regarde does not report the end.
    void Consomme(unsigned nb)
    {
        accu <<= nb;
        nbAccu -= nb;
    }
    unsigned Disponibles() const { return nbAccu; }
    // Bits consumed since the start, the current byte's included.
    uint64_t Consommes() const { return enAttente + 8 * lus - nbAccu; }
    unsigned EnAttente() const { return enAttente; }

private:
    unsigned char const *octets;
    uint64_t taille;
    uint64_t lus = 0;
    uint64_t accu = 0;
    unsigned nbAccu = 0;
    unsigned enAttente;
};

} // namespace

// Walks the tree once for each pattern of kBitsRaccourci bits and records where it ends and how
// many bits it used. A code shorter than the pattern fills all entries that begin with it: a 3-bit
// code fills one entry in eight. The branch choice must match Decode, hence the shared Suivant.
void Huffman::ConstruisRaccourcis()
{
    raccourcis.clear();
    if (racine == nullptr)
        return;
    raccourcis.resize(std::size_t(1) << kBitsRaccourci);
    for (unsigned motif = 0; motif < raccourcis.size(); ++motif) {
        Raccourci &r = raccourcis[motif];
        Noeud const *n = racine;
        unsigned utilises = 0;
        bool fini = false;
        while (n->un != nullptr || n->zero != nullptr) {
            // Tested after the loop condition, so a leaf reached with exactly the last bit of the
            // pattern is still recorded as a character.
            if (utilises == kBitsRaccourci) {
                r = {n, 0, uint8_t(utilises), kSuite};
                fini = true;
                break;
            }
            bool const un = ((motif >> (kBitsRaccourci - 1 - utilises)) & 1) != 0;
            ++utilises;
            Noeud const *suivant = Suivant(n, un);
            if (suivant == nullptr) {
                r = {nullptr, 0, uint8_t(utilises), kImpasse};
                fini = true;
                break;
            }
            n = suivant;
        }
        if (!fini)
            r = {n, n->car, uint8_t(utilises), uint8_t(n->echappement ? kEchappe : kCar)};
    }
}

// Gives the same characters and the same final courant, index and stream position as repeated
// calls of DecodeUnCar. The stream itself is not advanced until the end, while LecteurBits reads
// ahead from its address.
void Huffman::DecodeEnMemoire(FluxEntree &entree, uint32_t nb, uint8_t &courant, uint8_t &index,
                              std::u16string &texte) const
{
    if (racine == nullptr)
        throw exceptions::OperationInvalide();
    if (nb == 0)
        return;
    uint64_t const restants = entree.DonneNbOctetsRestants();
    unsigned const enAttente = 7 - (index & 7);
    LecteurBits bits(entree.DonneAdresse(), restants, courant, enAttente);
    // Truncated input: the bit-by-bit walk would have read every byte left
    // before it failed.
    auto const tronque = [&]() {
        entree.Avance(restants);
        LanceTableNonValide("Texte codé tronqué");
    };
    for (uint32_t i = 0; i < nb; ++i) {
        bits.Remplis();
        Raccourci const &r = raccourcis[bits.Regarde(kBitsRaccourci)];
        // Near the end the pattern is padded with zeros and may match a code that is not wholly
        // there.
        if (r.bits > bits.Disponibles())
            tronque();
        bits.Consomme(r.bits);
        char16_t c = r.car;
        bool echappe = r.genre == kEchappe;
        if (r.genre == kSuite) {
            // The shortcut has consumed its bits and left an inner node; the rest of the long code
            // is followed one bit at a time.
            Noeud const *n = r.noeud;
            while (n != nullptr && (n->un != nullptr || n->zero != nullptr)) {
                bits.Remplis();
                if (bits.Disponibles() == 0)
                    tronque();
                bool const un = bits.Regarde(1) != 0;
                bits.Consomme(1);
                n = Suivant(n, un);
            }
            c = n ? n->car : 0;
            echappe = n && n->echappement;
        }
        if (echappe) {
            bits.Remplis();
            if (bits.Disponibles() < 16)
                tronque();
            unsigned const v = bits.Regarde(16);
            bits.Consomme(16);
            // The first 8 bits are the low byte, as Encode writes them: 0x4100 gives 0x0041.
            c = char16_t((v >> 8) | ((v & 0xFF) << 8));
        }
        texte.push_back(c);
    }
    uint64_t const consommes = bits.Consommes();
    // All the bits came from the byte already held, so the stream does not move. With index 2
    // there are 5 bits pending; consuming 4 gives index 6.
    if (consommes <= enAttente) {
        index = uint8_t((index & 7) + consommes);
        return;
    }
    // Counts the bytes actually touched, not those loaded ahead. With 5 bits pending and 14
    // consumed, 9 bits come from the stream: 2 bytes, and index (9 - 1) % 8 = 0.
    uint64_t const octets = (consommes - enAttente + 7) / 8;
    // Must come before Avance, which moves the address this index is relative to.
    courant = entree.DonneAdresse()[octets - 1];
    index = uint8_t((consommes - enAttente - 1) % 8);
    entree.Avance(octets);
}

void Huffman::DecodeUnCar(FluxEntree &entree, uint8_t &courant, uint8_t &index, char16_t *resultat) const
{
    *resultat = Decode(courant, index, [&]() { return LisOctet(entree, "Texte codé tronqué"); });
}

void Huffman::DecodeUnCar(unsigned char const *tableau, uint64_t taille, uint64_t *bit, char16_t *resultat) const
{
    uint64_t k = *bit / 8;
    uint8_t courant = 0;
    // A position on a byte boundary starts as a finished byte, so nothing is read until a bit is
    // needed.
    uint8_t index = 7;
    if (*bit % 8 != 0) {
        if (k >= taille)
            LanceTableNonValide("Texte codé tronqué");
        // Resumes inside a byte: position 11 takes byte 1 with index 2 and k becomes 2. If 4 more
        // bits are consumed, index is 6 and the new position is 2 * 8 - 7 + 6 = 15.
        courant = tableau[k++];
        index = uint8_t(*bit % 8 - 1);
    }
    *resultat = Decode(courant, index, [&]() -> unsigned char {
        if (k >= taille)
            LanceTableNonValide("Texte codé tronqué");
        return tableau[k++];
    });
    *bit = k * 8 - 7 + index;
}

// A character takes at least one bit, so a count above the bits left cannot be honest data. With 2
// bytes left and index 2, the limit is 16 + 5 = 21. Checking first also bounds the memory reserved
// for the text.
void Huffman::VerifieNombre(FluxEntree &entree, uint32_t nb, uint8_t index) const
{
    uint64_t const disponibles = entree.DonneNbOctetsRestants() * 8 + (7 - (index & 7));
    if (nb > disponibles)
        LanceTableNonValide("Texte codé tronqué");
}

void Huffman::DecodeUnePartieDuFluxEntree(FluxEntree &entree, uint32_t nb, uint8_t &courant, uint8_t &index,
                                          FluxSortie &sortie) const
{
    VerifieNombre(entree, nb, index);
    for (uint32_t i = 0; i < nb; ++i) {
        char16_t c;
        DecodeUnCar(entree, courant, index, &c);
        // Low byte first, the order EncodeUnePartieDuFluxEntree reads.
        unsigned char deux[2] = {uint8_t(c & 0xFF), uint8_t(c >> 8)};
        sortie.Mets(deux, 2);
    }
}

// Starts on a byte boundary and drops the bits left in the last byte, which matches the padding
// added by EncodeTousLeFluxEntree.
void Huffman::DecodeLeFluxEntreeEtArrete(FluxEntree &entree, uint32_t nb, FluxSortie &sortie) const
{
    uint8_t courant = 0, index = 7;
    DecodeUnePartieDuFluxEntree(entree, nb, courant, index, sortie);
}

// ---- Whole strings ----

void CodeHuffmanUniChaine::EncodeTouteLaChaine(ChaineN const &chaine, FluxSortie &sortie)
{
    uint8_t octet = 0, utilises = 0;
    EncodeTouteLaChaineAvecLeDecalage(chaine, octet, utilises, sortie);
    if (utilises != 0)
        sortie.Mets(octet);
}

void CodeHuffmanUniChaine::EncodeTouteLaChaine(UniChaine const &chaine, FluxSortie &sortie)
{
    EncodeTouteLaChaine(T(chaine), sortie);
}

// Writes the character count first, as DecodeLeFluxAvecLongueur expects. The returned value comes
// from writing that count and does not cover the coded text.
uint64_t CodeHuffmanUniChaine::EncodeTouteLaChaineAvecLongueur(ChaineN const &chaine, FluxSortie &sortie)
{
    uint64_t const debut = SerialiseurVarElias::Ecris(sortie, chaine.Longueur());
    EncodeTouteLaChaine(chaine, sortie);
    return debut;
}

uint64_t CodeHuffmanUniChaine::EncodeTouteLaChaineAvecLongueur(UniChaine const &chaine, FluxSortie &sortie)
{
    return EncodeTouteLaChaineAvecLongueur(T(chaine), sortie);
}

// Does not write the last partial byte, so several strings can be joined without padding; the
// caller writes octet once after the last if utilises is not 0.
void CodeHuffmanUniChaine::EncodeTouteLaChaineAvecLeDecalage(ChaineN const &chaine, uint8_t &octet,
                                                             uint8_t &utilises, FluxSortie &sortie)
{
    for (char16_t c : chaine.Prete())
        EncodeUnCar(c, octet, utilises, sortie);
}

void CodeHuffmanUniChaine::EncodeTouteLaChaineAvecLeDecalage(UniChaine const &chaine, uint8_t &octet,
                                                             uint8_t &utilises, FluxSortie &sortie)
{
    EncodeTouteLaChaineAvecLeDecalage(T(chaine), octet, utilises, sortie);
}

void CodeHuffmanUniChaine::EncodeTouteLaChaine(ChaineN const &chaine, unsigned char *tableau, uint64_t taille,
                                               uint64_t *bit, bool avecZero)
{
    for (char16_t c : chaine.Prete())
        EncodeUnCar(c, tableau, taille, bit);
    // The terminator is coded like any other character, through its own code or the escape.
    if (avecZero)
        EncodeUnCar(0, tableau, taille, bit);
}

// Appends to the target, and only after all the characters are decoded, so a truncated text leaves
// it as it was.
void CodeHuffmanUniChaine::DecodeLeFluxAvecDecalage(FluxEntree &entree, uint32_t nb, uint8_t &courant,
                                                    uint8_t &index, ChaineN &cible) const
{
    VerifieNombre(entree, nb, index);
    std::u16string texte;
    texte.reserve(nb);
    // The fast path needs both the shortcuts and a stream that gives an address; otherwise the
    // characters are read one by one.
    if (!raccourcis.empty() && entree.DonneAdresse() != nullptr) {
        DecodeEnMemoire(entree, nb, courant, index, texte);
    } else {
        for (uint32_t i = 0; i < nb; ++i) {
            char16_t c;
            DecodeUnCar(entree, courant, index, &c);
            texte.push_back(c);
        }
    }
    cible.AjouteFin(texte.data(), texte.size());
}

// Replaces the target, unlike the ChaineN form, which appends.
void CodeHuffmanUniChaine::DecodeLeFluxAvecDecalage(FluxEntree &entree, uint32_t nb, uint8_t &courant,
                                                    uint8_t &index, UniChaine &cible) const
{
    ChaineN texte;
    DecodeLeFluxAvecDecalage(entree, nb, courant, index, texte);
    cible = UniChaine(texte);
}

void CodeHuffmanUniChaine::DecodeLeFlux(FluxEntree &entree, uint32_t nb, ChaineN &cible) const
{
    uint8_t courant = 0, index = 7;
    DecodeLeFluxAvecDecalage(entree, nb, courant, index, cible);
}

void CodeHuffmanUniChaine::DecodeLeFlux(FluxEntree &entree, uint32_t nb, UniChaine &cible) const
{
    uint8_t courant = 0, index = 7;
    DecodeLeFluxAvecDecalage(entree, nb, courant, index, cible);
}

void CodeHuffmanUniChaine::DecodeLeFluxAvecLongueur(FluxEntree &entree, ChaineN &cible) const
{
    uint64_t nb = LisElias(entree);
    // The count is passed on as 32 bits; without this test 0x100000001 would be taken for 1.
    if (nb > 0xFFFFFFFFull)
        LanceTableNonValide("Texte codé tronqué");
    DecodeLeFlux(entree, uint32_t(nb), cible);
}

void CodeHuffmanUniChaine::DecodeLeFluxAvecLongueur(FluxEntree &entree, UniChaine &cible) const
{
    uint64_t nb = LisElias(entree);
    if (nb > 0xFFFFFFFFull)
        LanceTableNonValide("Texte codé tronqué");
    DecodeLeFlux(entree, uint32_t(nb), cible);
}

} // namespace nbk
