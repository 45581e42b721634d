#pragma once

// A dictionary form for the tests: every value that the order of forms reads is a
// public field; the other operations answer neutral values.

#include <cstdint>
#include <memory>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/tests/fixture/FormeDicoNeutre.h"

struct FormeDicoEssai : fixture::FormeDicoNeutre {
    FormeDicoEssai() { noMot = 1; }

    int freq = 0;
    unsigned char rangTri = 0;
    eLangue langue = eLangue::Francais;
    bool p1 = false, p2 = false, p3 = false, p4 = false, p5 = false, p6 = false, p7 = false, p8 = false;
    bool aCensurer = false;

    int Freq() const override { return freq; }
    unsigned char RangTri() const override { return rangTri; }
    eLangue Langue() const override { return langue; }
    bool PredicatForme1() const override { return p1; }
    bool PredicatForme2() const override { return p2; }
    bool PredicatForme3() const override { return p3; }
    bool PredicatForme4() const override { return p4; }
    bool PredicatForme5() const override { return p5; }
    bool PredicatForme6() const override { return p6; }
    bool PredicatForme7() const override { return p7; }
    bool PredicatForme8() const override { return p8; }
    bool EstACensurer() const override { return aCensurer; }
};

// A held form with the given text, changed by the given function.
template <typename Reglage>
std::shared_ptr<rdico::InfoFormeDico> FormeEssai(char16_t const *texte, Reglage const &regle)
{
    auto f = std::make_shared<FormeDicoEssai>();
    f->texte = nbk::ChaineN(texte);
    regle(*f);
    return f;
}
inline std::shared_ptr<rdico::InfoFormeDico> FormeEssai(char16_t const *texte)
{
    return FormeEssai(texte, [](FormeDicoEssai &) {});
}
