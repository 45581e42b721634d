/*
 * Fills two fixed string codes from constant tables and keeps one instance of each for the whole
 * process. Each instance sits in a function-local Singleton whose guard lets one construction run
 * and whose atomic pointer hands the finished code to readers. The diacro code is built by its
 * first Partagee; the historique one needs Initialise first, since its Partagee only reads the
 * pointer. Libere uses up the guard, so after it both stay null.
 */
#include "libparlance/readers/CodesHuffmanDicos.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "libcorekit/foundation/OperationUnique.h"

namespace {

struct CodeFixe {
    uint16_t car;
    uint32_t bits;
    uint8_t longueur;
};

#include "libparlance/readers/CodesHuffmanDicos.inc"

// Defines the characters, then the escape, and builds the tree last from them all. The car field
// of echappement is ignored.
template <typename Code, std::size_t N>
void Remplis(Code &code, CodeFixe const (&codes)[N], CodeFixe echappement)
{
    for (CodeFixe const &c : codes)
        code.DefinisCode(char16_t(c.car), c.bits, c.longueur);
    code.DefinisEchappement(echappement.bits, echappement.longueur);
    code.ConstruisArbreDecodage();
}

// Each code: its run-once guard, and the code itself, published once built. The
// atomic pointer lets Partagee of the historical code read it without the guard.
template <typename Code>
struct Singleton {
    nbk::OperationUnique garde;
    std::mutex mutexLibere;
    std::unique_ptr<Code> code;
    std::atomic<Code const *> publie{nullptr};
};

Singleton<CodeHuffmanUniChaineDiacro> &SingletonDiacro()
{
    static Singleton<CodeHuffmanUniChaineDiacro> s;
    return s;
}

Singleton<CodeHuffmanUniChaineHistorique> &SingletonHistorique()
{
    static Singleton<CodeHuffmanUniChaineHistorique> s;
    return s;
}

// The order matters: using the guard waits for a construction under way, then the pointer is
// withdrawn before the object it designates is destroyed. The mutex keeps two concurrent calls
// from resetting code together.
template <typename Code>
void Libere(Singleton<Code> &s)
{
    std::lock_guard verrou(s.mutexLibere);
    s.garde([] {}); // a later first call must not build it again
    s.publie.store(nullptr, std::memory_order_release);
    s.code.reset();
}

} // namespace

CodeHuffmanUniChaineDiacro::CodeHuffmanUniChaineDiacro()
{
    Remplis(*this, kCodesDiacro, kEchappementDiacro);
}

CodeHuffmanUniChaineDiacro const *CodeHuffmanUniChaineDiacro::Partagee()
{
    auto &s = SingletonDiacro();
    s.garde([&s] {
        s.code.reset(new CodeHuffmanUniChaineDiacro);
        // This release store pairs with the acquire load, so a thread that sees the pointer also
        // sees the complete tree.
        s.publie.store(s.code.get(), std::memory_order_release);
    });
    return s.publie.load(std::memory_order_acquire);
}

void CodeHuffmanUniChaineDiacro::Libere()
{
    ::Libere(SingletonDiacro());
}

uint32_t CodeHuffmanUniChaineDiacro::DonneNbNoeuds() const
{
    // The lambda receives itself as soi in order to recurse. A null child counts 0, so a root with
    // two leaves gives 1 + 1 + 1 = 3.
    auto compte = [](auto &&soi, Noeud const *n) -> uint32_t {
        return n ? 1 + soi(soi, n->un) + soi(soi, n->zero) : 0;
    };
    return compte(compte, racine);
}

CodeHuffmanUniChaineHistorique::CodeHuffmanUniChaineHistorique()
{
    Remplis(*this, kCodesHistorique, kEchappementHistorique);
}

void CodeHuffmanUniChaineHistorique::Initialise()
{
    auto &s = SingletonHistorique();
    s.garde([&s] {
        s.code.reset(new CodeHuffmanUniChaineHistorique);
        s.publie.store(s.code.get(), std::memory_order_release);
    });
}

CodeHuffmanUniChaineHistorique const *CodeHuffmanUniChaineHistorique::Partagee()
{
    return SingletonHistorique().publie.load(std::memory_order_acquire);
}

void CodeHuffmanUniChaineHistorique::Libere()
{
    ::Libere(SingletonHistorique());
}

uint32_t CodeHuffmanUniChaineHistorique::DonneNbNoeuds() const
{
    auto compte = [](auto &&soi, Noeud const *n) -> uint32_t {
        return n ? 1 + soi(soi, n->un) + soi(soi, n->zero) : 0;
    };
    return compte(compte, racine);
}
