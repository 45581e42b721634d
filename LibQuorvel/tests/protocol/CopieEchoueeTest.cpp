// A copy that fails (an allocation refused) leaves the target of an assignment as
// it was, for the variants and the optionals of the protocol values. The program's
// allocation functions are replaced so that a test can refuse the next allocations.

#include "LibQuorvel/protocol/Actions.h"
#include "LibQuorvel/protocol/Valeurs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "LibQuorvel/tests/protocol/Outils.h"

namespace {

// Allocations left before the next one is refused; negative: none is refused.
thread_local long gAllocationsPermises = -1;

struct RefusAllocations {
    explicit RefusAllocations(long permises) { gAllocationsPermises = permises; }
    ~RefusAllocations() { gAllocationsPermises = -1; }
};

} // namespace

// Every form of the allocation functions goes through malloc and free, so that the
// sanitizer sees matching pairs.
void *operator new(std::size_t taille)
{
    if (gAllocationsPermises == 0)
        throw std::bad_alloc();
    if (gAllocationsPermises > 0)
        --gAllocationsPermises;
    if (void *p = std::malloc(taille == 0 ? 1 : taille))
        return p;
    throw std::bad_alloc();
}
void *operator new[](std::size_t taille)
{
    return ::operator new(taille);
}
void *operator new(std::size_t taille, std::nothrow_t const &) noexcept
{
    try {
        return ::operator new(taille);
    } catch (std::bad_alloc const &) {
        return nullptr;
    }
}
void *operator new[](std::size_t taille, std::nothrow_t const &) noexcept
{
    return ::operator new(taille, std::nothrow);
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete[](void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void *p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::nothrow_t const &) noexcept
{
    std::free(p);
}
void operator delete[](void *p, std::nothrow_t const &) noexcept
{
    std::free(p);
}

namespace {

using namespace essais_protocole;
using correcteur::async::Action;

TEST(CopieEchouee, LaVarianteCibleResteIntacte)
{
    actions::Initialiser init;
    init.zones = {C(u"première zone de texte assez longue"), C(u"seconde zone")};
    Action cible = init;
    actions::AppliquerReglages reglages;
    reglages.reglages.push_back({UniChaine(u"reglages.style.phrasesLongues.nbMots"), 30});
    Action const source = reglages;
    {
        RefusAllocations refus(0);
        EXPECT_THROW(cible = source, std::bad_alloc);
    }
    ASSERT_EQ(cible.index(), 18u);
    EXPECT_EQ(std::get<18>(cible), init);
    cible = source; // and succeeds once allocations are allowed
    EXPECT_EQ(cible, source);
}

TEST(CopieEchouee, LOptionnelleCibleResteIntacte)
{
    actions::MajDicoPerso cible;
    cible.chaines = std::vector<nbk::ChaineN>{C(u"avant, une chaîne assez longue")};
    actions::MajDicoPerso source;
    source.chaines = std::vector<nbk::ChaineN>{C(u"une"), C(u"autre liste")};
    actions::MajDicoPerso const avant = cible;
    {
        RefusAllocations refus(0);
        EXPECT_THROW(cible = source, std::bad_alloc);
    }
    // The optional holds its list or the source's, never a half-built one.
    ASSERT_TRUE(cible.chaines);
    EXPECT_TRUE(*cible.chaines == *avant.chaines || *cible.chaines == *source.chaines);
    // A constructor that fails midway releases what it built (checked by the leak
    // detector of the sanitized run).
    for (long permises = 0; permises < 8; ++permises) {
        RefusAllocations refus(permises);
        try {
            actions::MajDicoPerso copie(source);
            (void)copie;
        } catch (std::bad_alloc const &) {
        }
    }
}

} // namespace
