#pragma once

// A dictionary form for the tests: every value that the order of forms reads is a
// public field; the other operations answer neutral values.

#include <cstdint>
#include <memory>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/persodicts/InfoFormeDico.h"

struct FormeDicoEssai : rdico::InfoFormeDico {
    nbk::ChaineN texte;
    unsigned int noMot = 1;
    unsigned int noCateg = 0;
    int freq = 0;
    unsigned char rangTri = 0;
    eLangue langue = eLangue::Francais;
    bool p1 = false, p2 = false, p3 = false, p4 = false, p5 = false, p6 = false, p7 = false, p8 = false;
    bool aCensurer = false;

    nbk::ChaineN const &DonneChaine() const override { return texte; }
    unsigned int DonneNoMot() const override { return noMot; }
    unsigned int DonneNoCateg() const override { return noCateg; }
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

    unsigned char DonneRangCorrespondance() const override { return 0; }
    void MetsNbErreurs(unsigned char) override {}
    unsigned short DonneDebut() const override { return 0; }
    void MetsDebut(unsigned short) override {}
    unsigned short DonneFin() const override { return 0; }
    void MetsFin(unsigned short) override {}
    bool ConditionRejetVariante1() const override { return false; }
    bool ConditionRejetVariante2() const override { return false; }
    unsigned char const *DonneNosFlexions() const override { return nullptr; }
    void MetsTrouveeParVariante(bool) override {}
    void MetsSeparateurIgnore(bool) override {}
    bool EstIssueDeSousJetons() const override { return false; }
    void MetsIssueDeSousJetons(bool) override {}
    void MetsNoDecoupage(unsigned short) override {}
    bool EstAcceptee(ContextePerso const &, int, nbk::TableTriee<UniChaine, uint64_t> const &,
                     nbk::ChaineN const &) const override
    {
        return true;
    }
    unsigned char DonneNbSyllabes(nbk::ChaineN const &, bool) const override { return 0; }
    unsigned char DonneNbSyllabesRacine() const override { return 0; }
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
