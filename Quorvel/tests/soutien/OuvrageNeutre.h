#pragma once

// A work controller with neutral answers to the operations every work must
// give (no name, the headword as title, no page, a plain state), for the tests
// whose doubles only override what their views read.

#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"

namespace essais {

template <class Base>
class OuvrageNeutre : public Base {
public:
    using Base::Base;

    UniChaine DonneNomOuvrage(int) const override { return UniChaine(); }
    UniChaine DonneNomOuvrageSelonOptions(eLangue, int) const override { return UniChaine(); }
    UniChaine DonneTitrePage(UniChaine const &vedette, bool) override { return vedette; }
    QorvDefs::eTypeDictionnaire DonneTypeOuvrage() const override { return QorvDefs::kDicoMotInconnu; }
    void PrendsMot(InterfaceRovavo_MotResultat const *, UniChaine const &) override {}
    bool RafraichisSiNecessaire() override { return false; }
    EtatAbstrait *CreeEtat() override { return new EtatAbstrait(); }
};

} // namespace essais
