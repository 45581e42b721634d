#include "libcorekit/lexicon/CodeHuffmanCalcul.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChemin.h"

namespace nbk {

namespace {

using Huffman = CodeHuffman<char16_t>;

constexpr int32_t kAucun = -1;

// A node of the building tree; children are indices into the node list.
struct NoeudConstruction {
    int32_t un = kAucun;
    int32_t zero = kAucun;
    uint8_t echappement = 0;
    char16_t car = 0;
    uint64_t poids = 0;
};

struct Arbre {
    std::vector<NoeudConstruction> noeuds;
    int32_t racine = kAucun;
};

// The heap of the build: x comes before y when it weighs less, or when both
// weigh nothing and x is the escape leaf.
class Tas {
public:
    explicit Tas(std::vector<NoeudConstruction> const &n) : noeuds(n) { tas.reserve(16); }

    std::size_t Taille() const { return tas.size(); }

    void Pousse(int32_t x)
    {
        tas.push_back(x);
        std::size_t i = tas.size() - 1;
        while (i > 0 && Avant(tas[i], tas[(i - 1) / 2])) {
            std::swap(tas[i], tas[(i - 1) / 2]);
            i = (i - 1) / 2;
        }
    }

    int32_t Prends()
    {
        int32_t const x = tas[0];
        tas[0] = tas.back();
        tas.pop_back();
        std::size_t i = 0;
        while (i < tas.size() / 2) {
            std::size_t enfant = 2 * i + 1;
            if (enfant + 1 < tas.size() && Avant(tas[enfant + 1], tas[enfant]))
                ++enfant;
            if (!Avant(tas[enfant], tas[i]))
                break;
            std::swap(tas[enfant], tas[i]);
            i = enfant;
        }
        return x;
    }

private:
    bool Avant(int32_t x, int32_t y) const
    {
        NoeudConstruction const &a = noeuds[x], &b = noeuds[y];
        if (a.poids != b.poids)
            return a.poids < b.poids;
        return a.poids == 0 && a.echappement && !b.echappement;
    }

    std::vector<NoeudConstruction> const &noeuds;
    std::vector<int32_t> tas;
};

// The Huffman tree of the leaves (in the order given), the escape leaf last.
Arbre ConstruisArbre(std::vector<std::pair<char16_t, uint64_t>> const &feuilles)
{
    Arbre a;
    a.noeuds.reserve(2 * feuilles.size() + 2);
    NoeudConstruction echappement;
    echappement.echappement = 1;
    a.noeuds.push_back(echappement);
    int32_t const noEchappement = 0;
    Tas tas(a.noeuds);
    for (auto const &[car, poids] : feuilles) {
        NoeudConstruction f;
        f.car = car;
        f.poids = poids;
        a.noeuds.push_back(f);
        tas.Pousse(int32_t(a.noeuds.size() - 1));
    }
    tas.Pousse(noEchappement);
    while (tas.Taille() > 1) {
        NoeudConstruction n;
        n.zero = tas.Prends();
        n.un = tas.Prends();
        n.poids = a.noeuds[n.zero].poids + a.noeuds[n.un].poids;
        a.noeuds.push_back(n);
        tas.Pousse(int32_t(a.noeuds.size() - 1));
    }
    a.racine = tas.Prends();
    return a;
}

unsigned Profondeur(Arbre const &a)
{
    unsigned plusProfond = 0;
    std::vector<std::pair<int32_t, unsigned>> pile{{a.racine, 0}};
    while (!pile.empty()) {
        auto [x, p] = pile.back();
        pile.pop_back();
        plusProfond = std::max(plusProfond, p);
        NoeudConstruction const &n = a.noeuds[x];
        if (n.zero != kAucun)
            pile.emplace_back(n.zero, p + 1);
        if (n.un != kAucun)
            pile.emplace_back(n.un, p + 1);
    }
    return plusProfond;
}

void MetsLE(FluxSortie &sortie, uint64_t valeur, unsigned nbOctets)
{
    unsigned char octets[8];
    for (unsigned k = 0; k < nbOctets; ++k)
        octets[k] = static_cast<unsigned char>(valeur >> (8 * k));
    sortie.Mets(octets, nbOctets);
}

void EcrisCode(FluxSortie &sortie, Huffman::Code const &code)
{
    SerialiseurVarElias::Ecris(sortie, uint64_t(code.bits));
    sortie.Mets(code.longueur);
    SerialiseurVarElias::Ecris(sortie, uint64_t(code.morceaux.size()));
    for (Huffman::Code const &morceau : code.morceaux)
        EcrisCode(sortie, morceau);
}

} // namespace

CodeHuffmanCalcul<char16_t>::~CodeHuffmanCalcul() = default;

void CodeHuffmanCalcul<char16_t>::InitialisationConstruction()
{
    frequences.Vide();
    LibereArbre();
}

void CodeHuffmanCalcul<char16_t>::AugmenteFrequence(char16_t c, uint64_t fois)
{
    frequences.TrouveOuInsere(c) += fois;
}

void CodeHuffmanCalcul<char16_t>::AugmenteCodeAvecDonnees(FluxEntree &entree)
{
    unsigned char octets[4096];
    for (;;) {
        uint64_t const lus = entree.Donne(sizeof octets, octets);
        for (uint64_t k = 0; k + 1 < lus; k += 2)
            AugmenteFrequence(char16_t(octets[k] | (octets[k + 1] << 8)));
        if (lus < sizeof octets)
            break;
    }
}

void CodeHuffmanCalcul<char16_t>::CalculCodeAvecDonnees(FluxEntree &entree)
{
    InitialisationConstruction();
    AugmenteCodeAvecDonnees(entree);
    ConstruitCodeHuffman();
}

void CodeHuffmanCalcul<char16_t>::ConstruitCodeHuffman()
{
    // The leaves in slot order of the counts.
    std::vector<std::pair<char16_t, uint64_t>> feuilles;
    feuilles.reserve(frequences.Taille());
    for (auto const &e : frequences)
        feuilles.emplace_back(e.first, e.second);
    Arbre arbre = ConstruisArbre(feuilles);
    // Too deep for 32-bit codes: flatten the weights and build again. At
    // worst every weight reaches 1 and the tree is nearly balanced.
    while (Profondeur(arbre) > kLongueurMax) {
        for (auto &f : feuilles)
            f.second = std::max<uint64_t>(1, f.second / 2);
        arbre = ConstruisArbre(feuilles);
    }

    // Codes from the root down, and the decoding tree in the code's pool: the
    // node, then its bit-0 subtree, then its bit-1 subtree. The character table
    // starts afresh: a character of an earlier code kept with its old bits would
    // be encoded as another character of the new one.
    LibereArbre();
    table = TableHache<char16_t, Code>(113, 0.8f);
    echappement = Code();
    struct Cadre {
        int32_t x;
        uint32_t bits;
        uint8_t longueur;
        Noeud **place;
    };
    std::vector<Cadre> pile{{arbre.racine, 0, 0, &racine}};
    while (!pile.empty()) {
        Cadre const f = pile.back();
        pile.pop_back();
        NoeudConstruction const &n = arbre.noeuds[f.x];
        Noeud *copie = NouveauNoeud();
        copie->car = n.car;
        copie->echappement = n.echappement;
        *f.place = copie;
        if (n.zero == kAucun && n.un == kAucun) {
            Code code;
            code.bits = f.bits;
            code.longueur = f.longueur;
            if (n.echappement)
                echappement = std::move(code);
            else
                table.Insere(n.car, code);
            continue;
        }
        if (n.un != kAucun)
            pile.push_back({n.un, (f.bits << 1) | 1u, uint8_t(f.longueur + 1), &copie->un});
        if (n.zero != kAucun)
            pile.push_back({n.zero, f.bits << 1, uint8_t(f.longueur + 1), &copie->zero});
    }
    frequences.Vide();
}

uint64_t CodeHuffmanCalcul<char16_t>::Ecris(FluxSortie &sortie) const
{
    if (racine == nullptr)
        throw exceptions::OperationInvalide();
    uint64_t const debut = sortie.DonnePosition();

    // The characters where the table put them, so that a reader probing the
    // same way finds them.
    uint64_t const nbCases = table.NombreCases();
    MetsLE(sortie, kVersionTable, 2);
    MetsLE(sortie, 4, 2);
    MetsLE(sortie, 1, 2);
    MetsLE(sortie, nbCases, 4);
    MetsLE(sortie, table.Taille(), 4);
    MetsLE(sortie, std::bit_cast<uint32_t>(table.ChargeMaximale()), 4);
    if (table.Taille() != 0) {
        std::vector<std::pair<char16_t, Code const *>> cases(nbCases, {0, nullptr});
        for (auto const &e : table)
            cases[table.TrouveCase(e.first)] = {e.first, &e.second};
        for (auto const &[car, code] : cases) {
            if (code == nullptr) {
                sortie.Mets(static_cast<unsigned char>(0));
                continue;
            }
            sortie.Mets(static_cast<unsigned char>(1));
            MetsLE(sortie, car, 2);
            EcrisCode(sortie, *code);
        }
    }
    EcrisCode(sortie, echappement);

    // The tree in pre-order, bit-1 subtree first; a stack rather than
    // recursion, whatever the depth of a tree that was read.
    struct Cadre {
        Noeud const *n;
        int etape;
    };
    auto ecrisNoeud = [&](Noeud const *n) {
        MetsLE(sortie, n->car, 2);
        sortie.Mets(n->echappement);
    };
    ecrisNoeud(racine);
    std::vector<Cadre> pile{{racine, 0}};
    while (!pile.empty()) {
        Cadre &f = pile.back();
        if (f.etape == 2) {
            pile.pop_back();
            continue;
        }
        Noeud const *enfant = f.etape++ == 0 ? f.n->un : f.n->zero;
        sortie.Mets(static_cast<unsigned char>(enfant ? 1 : 0));
        if (enfant) {
            ecrisNoeud(enfant);
            pile.push_back({enfant, 0});
        }
    }
    return debut;
}

void CodeHuffmanCalcul<char16_t>::EcrisEnFichierCode(ChaineN const &, UniChemin const &) const {}

void CodeHuffmanCalcul<char16_t>::_EcrisEnFichierCode(ChaineN const &, ChaineN const &, UniChemin const &) const {}

// ---- Strings ----

CodeHuffmanCalculUniChaine::~CodeHuffmanCalculUniChaine() = default;

void CodeHuffmanCalculUniChaine::AugmenteCodeAvecDonnees(ChaineN const &chaine)
{
    for (char16_t c : chaine.Prete())
        AugmenteFrequence(c);
}

void CodeHuffmanCalculUniChaine::AugmenteCodeAvecDonnees(UniChaine const &chaine)
{
    for (char16_t c : chaine.Texte())
        AugmenteFrequence(c);
}

void CodeHuffmanCalculUniChaine::CalculCodeAvecDonnees(ChaineN const &chaine)
{
    InitialisationConstruction();
    AugmenteCodeAvecDonnees(chaine);
    ConstruitCodeHuffman();
}

void CodeHuffmanCalculUniChaine::CalculCodeAvecDonnees(UniChaine const &chaine)
{
    InitialisationConstruction();
    AugmenteCodeAvecDonnees(chaine);
    ConstruitCodeHuffman();
}

void CodeHuffmanCalculUniChaine::EcrisEnFichierCode(UniChaine const &nomClasse, UniChemin const &chemin) const
{
    EcrisEnFichierCode(T(nomClasse), chemin);
}

} // namespace nbk
