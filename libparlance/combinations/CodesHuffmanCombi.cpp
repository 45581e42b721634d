/*
 * Decodes and encodes the bit strings of the combinations data. TableHuffman loads a flat tree,
 * walks it from the root to read a code, and climbs from a leaf to write one; the parent links for
 * the climb are built at the first write and dropped with the tree. CodeHuff does the reading half
 * on a borrowed array. The two character codes are filled from constant tables, and each has a
 * shared instance built on first request.
 */
#include "libparlance/combinations/CodesHuffmanCombi.h"

#include <mutex>
#include <ostream>

#include "libcorekit/foundation/Caractere.h"

namespace {

// Bit 10, for example, is in byte 1 under the mask 0x20.
inline bool BitCombi(unsigned char const *bits, int32_t p)
{
    return (bits[p >> 3] & (0x80u >> (p & 7))) != 0;
}

struct CodeFixeCombi {
    uint16_t car;
    uint32_t bits;
    uint8_t longueur;
};

#include "libparlance/combinations/CodesHuffmanCombi.inc"

// N is deduced from the array, so a table can grow without a count to update. The decoding tree is
// built last because it has to cover the escape code as well as the characters.
template <typename Code, std::size_t N>
void RemplisCodeCombi(Code &code, CodeFixeCombi const (&codes)[N], CodeFixeCombi echappement)
{
    for (CodeFixeCombi const &c : codes)
        code.DefinisCode(char16_t(c.car), c.bits, c.longueur);
    code.DefinisEchappement(echappement.bits, echappement.longueur);
    code.ConstruisArbreDecodage();
}

// Writes one element of a source-text array: ", " between elements, a line end
// before every twentieth.
void EcrisElementTableCombi(std::ostream &sortie, int32_t i, char const *texte)
{
    if (i > 0)
        sortie << ", ";
    // Index 0 passes this test too, so the first element starts on its own line after the opening
    // brace.
    if (i % 20 == 0)
        sortie << '\r';
    sortie << texte;
}

} // namespace

// ---- TableHuffman ----

TableHuffman::TableHuffman(int32_t const *table, int64_t const *valeurs_)
{
    // During construction the virtual reset inside MetsTable resolves to this class, so a derived
    // override does not run here.
    MetsTable(table, valeurs_);
}

TableHuffman::~TableHuffman() = default;

// parents must go together with noeuds: IndexABits rebuilds it only when it is null, and links
// kept from a previous tree would produce wrong codes.
void TableHuffman::ITableHuffman()
{
    toutNoeuds = false;
    racine = -1;
    nbValeurs = 0;
    nbFeuilles = 0;
    parents.reset();
    noeuds.reset();
    valeurs.reset();
}

void TableHuffman::MetsTable(int32_t const *table, int64_t const *valeurs_)
{
    ITableHuffman();
    if (table == nullptr)
        return;
    // With n = 3 there are 2 internal nodes, 3 and 4, and the children fill table[4] to table[7].
    // With n = 1 there are none, and the root can only be leaf 0.
    int32_t const n = table[3];
    if (n <= 0)
        return;
    int32_t const nbNoeuds = 2 * n - 1;
    // A root or a child outside the tree would send a descent anywhere.
    bool valide = table[1] >= 0 && table[1] < nbNoeuds && table[2] >= 0 && table[2] <= n;
    for (int32_t i = 0; valide && i < 2 * (n - 1); ++i)
        valide = table[4 + i] >= 0 && table[4 + i] < nbNoeuds;
    if (!valide)
        return;
    // The members are set only after the whole array has passed the checks, so a rejected array
    // leaves the empty state made by the reset above.
    racine = table[1];
    nbValeurs = table[2];
    nbFeuilles = n;
    noeuds = std::make_unique<int32_t[]>(size_t(2 * (n - 1) + 2));
    for (int32_t i = 0; i < 2 * (n - 1); ++i)
        noeuds[size_t(i)] = table[4 + i];
    valeurs = std::make_unique<int64_t[]>(size_t(n));
    for (int32_t i = 0; i < n; ++i)
        valeurs[size_t(i)] = valeurs_ ? valeurs_[i] : i;
}

bool TableHuffman::AjouteValeur(int64_t valeur)
{
    if (IndexDeValeur(valeur) >= 0)
        return true;
    // Without a tree both counts are 0, so this also refuses the value. Leaves from nbValeurs
    // upwards count as free even if MetsTable gave them a value, which the next addition
    // overwrites.
    if (nbValeurs >= nbFeuilles)
        return false;
    valeurs[size_t(nbValeurs++)] = valeur;
    return true;
}

int32_t TableHuffman::IndexDeValeur(int64_t valeur) const
{
    // Only the first nbValeurs leaves are searched, from the end, so the highest index wins if a
    // loaded table repeats a value.
    for (int32_t i = nbValeurs - 1; i >= 0; --i)
        if (valeurs[size_t(i)] == valeur)
            return i;
    return -1;
}

int32_t TableHuffman::BitsAIndexBorne(unsigned char const *bits, int32_t p, int32_t limite, int32_t *suivante) const
{
    *suivante = p;
    // Take 3 leaves, root 3, node 3 with children {0, 4} and node 4 with children {1, 2}: bits 1
    // then 0 lead through node 4 to leaf 1, and *suivante ends at p + 2. Without a tree, -1 is
    // below the leaf count 0 and comes straight back.
    int32_t k = racine;
    // A tree of n leaves is at most n - 1 deep.
    for (int32_t pas = 0; k >= nbFeuilles; ++pas) {
        // The step bound ends the walk when the children form a loop, which MetsTable does not
        // look for. On -2, *suivante is the position of the first bit not read.
        if (p >= limite || pas >= nbFeuilles)
            return -2;
        int32_t const *noeud = Noeud(k);
        k = noeud[BitCombi(bits, p) ? 1 : 0];
        *suivante = ++p;
    }
    return k;
}

int32_t TableHuffman::BitsAIndex(unsigned char const *bits, int32_t position, int32_t *suivante) const
{
    // No real limit applies here, so the caller's buffer must hold the whole code.
    return BitsAIndexBorne(bits, position, INT32_MAX, suivante);
}

int64_t TableHuffman::BitsAValeur(unsigned char const *bits, int32_t position, int32_t *suivante) const
{
    int32_t const k = BitsAIndex(bits, position, suivante);
    // A failed read gives 0, the same result as a leaf whose value is 0; callers that must tell
    // them apart need the index.
    return k >= 0 && k < nbFeuilles ? valeurs[size_t(k)] : 0;
}

void TableHuffman::DonneTable(int32_t **table, int64_t **valeurs_) const
{
    if (racine < 0)
        return;
    int32_t const n = nbFeuilles;
    auto *plat = new int32_t[size_t(2 * n + 2)];
    // Four header elements plus two children for each of the n - 1 internal nodes make 2n + 2, in
    // the layout that MetsTable reads back.
    plat[0] = 2 * n + 2;
    plat[1] = racine;
    plat[2] = nbValeurs;
    plat[3] = n;
    for (int32_t i = 0; i < n - 1; ++i) {
        int32_t const *noeud = Noeud(n + i);
        plat[4 + 2 * i] = noeud[0];
        plat[5 + 2 * i] = noeud[1];
    }
    *table = plat;
    if (valeurs_) {
        auto *copie = new int64_t[size_t(n)];
        for (int32_t i = 0; i < n; ++i)
            copie[i] = valeurs[size_t(i)];
        *valeurs_ = copie;
    }
}

void TableHuffman::EcrisTableau(char const *nomTable, char const *nomValeurs, std::ostream &sortie,
                                bool avecValeurs) const
{
    if (racine < 0)
        return;
    int32_t *plat = nullptr;
    int64_t *vals = nullptr;
    DonneTable(&plat, avecValeurs ? &vals : nullptr);
    // DonneTable hands over arrays allocated with new[], and these guards free them on every exit,
    // including the early return below.
    std::unique_ptr<int32_t[]> const gardePlat(plat);
    std::unique_ptr<int64_t[]> const gardeVals(vals);
    sortie << "interne typPtrTableHuff" << ' ' << nomTable << '[' << plat[0] << "] = { ";
    for (int32_t i = 0; i < plat[0]; ++i)
        EcrisElementTableCombi(sortie, i, std::to_string(plat[i]).c_str());
    sortie << " };\r";
    if (!avecValeurs)
        return;
    sortie << '\r' << "interne typValeurTableHuff" << ' ' << nomValeurs << '[' << nbFeuilles << "] = { ";
    for (int32_t i = 0; i < nbFeuilles; ++i)
        EcrisElementTableCombi(sortie, i, (std::to_string(vals[i]) + "LL").c_str());
    sortie << " };\r";
}

void TableHuffman::IndexABits(unsigned char *bits, int32_t p, int32_t *suivante, int32_t feuille)
{
    if (racine < 0 || feuille < 0 || feuille >= nbFeuilles)
        return;
    int32_t const n = nbFeuilles;
    // An entry holds the parent's rank i among the internal nodes, not its number n + i; -1 marks
    // a node without a parent.
    if (!parents) {
        parents = std::make_unique<int32_t[]>(size_t(2 * n - 1));
        for (int32_t i = 0; i < 2 * n - 1; ++i)
            parents[size_t(i)] = -1;
        for (int32_t i = 0; i < n - 1; ++i) {
            int32_t const *noeud = Noeud(n + i);
            parents[size_t(noeud[0])] = i;
            parents[size_t(noeud[1])] = i;
        }
    }
    // The climb meets the code's last bit first, so the depth is counted beforehand to know where
    // to start writing. In the tree with root 3 above, leaf 1 at p = 5 has depth 2: bit 6 is
    // cleared, then bit 5 is set.
    int32_t profondeur = 0;
    for (int32_t k = feuille; k != racine && parents[size_t(k)] >= 0 && profondeur < n; k = n + parents[size_t(k)])
        ++profondeur;
    *suivante += profondeur;
    int32_t q = p + profondeur - 1;
    for (int32_t k = feuille; k != racine && parents[size_t(k)] >= 0 && q >= p; --q) {
        int32_t const i = parents[size_t(k)];
        unsigned char const masque = static_cast<unsigned char>(0x80u >> (q & 7));
        if (Noeud(n + i)[1] == k)
            bits[q >> 3] = static_cast<unsigned char>(bits[q >> 3] | masque);
        else
            bits[q >> 3] = static_cast<unsigned char>(bits[q >> 3] & ~masque);
        k = n + i;
    }
}

void TableHuffman::ValeurABits(unsigned char *bits, int32_t p, int32_t *suivante, int64_t valeur)
{
    *suivante = p;
    // *suivante has to equal the position by now, since IndexABits adds the code length to it
    // instead of assigning it.
    int32_t const i = IndexDeValeur(valeur);
    if (i >= 0)
        IndexABits(bits, p, suivante, i);
}

int32_t TableHuffman::LongueurCode(int64_t valeur) const
{
    int32_t const feuille = IndexDeValeur(valeur);
    if (feuille < 0 || racine < 0)
        return -1;
    // Walks down from the root to the leaf: the trees are small.
    auto cherche = [this](auto &&soi, int32_t k, int32_t cible, int32_t profondeur) -> int32_t {
        if (k == cible)
            return profondeur;
        if (k < nbFeuilles || profondeur >= nbFeuilles)
            return -1;
        int32_t const *noeud = Noeud(k);
        int32_t const a = soi(soi, noeud[0], cible, profondeur + 1);
        return a >= 0 ? a : soi(soi, noeud[1], cible, profondeur + 1);
    };
    return cherche(cherche, racine, feuille, 0);
}

// ---- CodeHuff ----

CodeHuff::~CodeHuff() = default;

void CodeHuff::AjouteArbre1(int16_t const *arbre)
{
    racine = arbre[0];
    // arbre[1] is the largest key, and keys start at 0, hence the + 1.
    nbFeuilles = static_cast<int16_t>(arbre[1] + 1);
    paires = arbre + 2;
}

int32_t CodeHuff::SuiteBitsACle(unsigned char const *bits, int32_t p, int32_t *suivante) const
{
    *suivante = p;
    int16_t k = racine;
    if (k < nbFeuilles)
        return k;
    // The pair of node k starts at 2 * (k - nbFeuilles). No bit limit is checked, so the buffer
    // must cover the longest possible walk, nbFeuilles bits.
    for (int32_t pas = 0; pas < nbFeuilles; ++pas, ++p) {
        bool const un = BitCombi(bits, p);
        *suivante = p + 1;
        k = paires[2 * (k - nbFeuilles) + (un ? 1 : 0)];
        if (k < nbFeuilles)
            return k;
    }
    return -1;
}

void MAJIdxTableCaractCourante(char c, unsigned char *index, int base)
{
    if (c == 0)
        return;
    // char may be signed, in which case c could never equal 0xAF or 0xBF; the comparison needs the
    // unsigned value.
    auto const u = static_cast<unsigned char>(c);
    bool const voyelle = Caractere::EstVoyelle(c) && u != 0xAF && u != 0xBF;
    *index = static_cast<unsigned char>(voyelle ? base + 1 : base);
}

// ---- The fixed codes ----

CodeHuffmanUniChaineCombi::CodeHuffmanUniChaineCombi()
{
    RemplisCodeCombi(*this, kCodesCombi, kEchappementCombi);
}

CodeHuffmanUniChaineCombi const *CodeHuffmanUniChaineCombi::Partagee()
{
    // call_once makes concurrent first callers wait for a single construction. The static pointer
    // keeps ownership, so callers must not delete the result.
    static std::once_flag fait;
    static std::unique_ptr<CodeHuffmanUniChaineCombi> code;
    std::call_once(fait, [] { code = std::make_unique<CodeHuffmanUniChaineCombi>(); });
    return code.get();
}

CodeHuffmanUniChaineCombiTraductions::CodeHuffmanUniChaineCombiTraductions()
{
    RemplisCodeCombi(*this, kCodesCombiTraductions, kEchappementCombiTraductions);
}

CodeHuffmanUniChaineCombiTraductions const *CodeHuffmanUniChaineCombiTraductions::Partagee()
{
    static std::once_flag fait;
    static std::unique_ptr<CodeHuffmanUniChaineCombiTraductions> code;
    std::call_once(fait, [] { code = std::make_unique<CodeHuffmanUniChaineCombiTraductions>(); });
    return code.get();
}
