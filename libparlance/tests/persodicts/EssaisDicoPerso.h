#pragma once

// What the tests of the personal-dictionary store share: a factory whose
// entries give the engine's own dictionary forms (the fixture module makes
// none), a delegate that records every notification in order, a provider of
// parent dictionaries, and byte helpers.

#include <memory>
#include <string>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/persodicts/CreationInfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/FormeDicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/text/GestionnaireRechercheDico.h"

namespace essais {

// The controller's factory, with the engine's form for every language of an entry.
class FabriqueEssai : public rdico::CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso {
public:
    std::shared_ptr<rdico::InfoFormeDico> CreeInfoFormeDico(uint32_t langue,
                                                            std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> const &e,
                                                            nbk::ChaineN const &forme) const override
    {
        return std::make_shared<rdico::FormeDicoPerso>(e, forme, static_cast<eLangue>(langue));
    }
    std::shared_ptr<rdico::InfoFormeDico>
    CreeInfoFormeDicoPourFlexion(uint32_t langue, std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> const &e,
                                 nbk::ChaineN const &forme, rdico::InfoFormeFlechieDicoPerso const *) const override
    {
        return CreeInfoFormeDico(langue, e, forme);
    }
};

// One notification as the delegate received it.
struct Notification {
    std::string quoi; // "enregistre", "etats", "modifies", "supprimes"
    std::vector<uint32_t> idents;
    std::vector<std::u16string> formes;
};

class DelegueEssai : public rdico::RechercheDicoPersoDelegue {
public:
    void DicoAEteEnregistray(nbk::ChaineN const &) override { recues.push_back({"enregistre", {}, {}}); }
    void EtatsMotDicoOntChange(rdico::RechercheDicoPerso &, rdico::ListeInfoFormesDicoPerso const &f) override
    {
        Notification n{"etats", {}, {}};
        for (auto const &r : f)
            n.idents.push_back(r->Identificateur());
        recues.push_back(n);
    }
    void MotsModifiay(rdico::RechercheDicoPerso &, nbk::EnsembleTriay<nbk::ChaineN> const &formes,
                      rdico::ListeInfoFormesDicoPerso const &mots) override
    {
        Notification n{"modifies", {}, {}};
        for (auto const &r : mots)
            n.idents.push_back(r->Identificateur());
        for (nbk::ChaineN const &f : formes)
            n.formes.emplace_back(f.Prete());
        recues.push_back(n);
    }
    void MotsSupprimay(rdico::RechercheDicoPerso &, nbk::ListeC<unsigned int> const &ids) override
    {
        Notification n{"supprimes", {}, {}};
        for (unsigned int id : ids)
            n.idents.push_back(id);
        recues.push_back(n);
    }
    std::vector<std::string> Suite() const
    {
        std::vector<std::string> s;
        for (Notification const &n : recues)
            s.push_back(n.quoi);
        return s;
    }

    std::vector<Notification> recues;
};

// Gives one dictionary as the parent of one language.
class FournisseurEssai : public rdico::FournisseurDicoParentRechercheDicoPerso {
public:
    rdico::InterfaceRechercheDico *DicoParentPourLangue(eLangue l) const override
    {
        return l == langue ? parent : nullptr;
    }
    eLangue langue = eLangue::Francais;
    rdico::InterfaceRechercheDico *parent = nullptr;
};

inline std::string Octets(nbk::TamponMemoire const &t)
{
    return std::string(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), static_cast<std::size_t>(t.Taille()));
}

inline std::shared_ptr<nbk::TamponMemoire> Tampon(std::string const &octets)
{
    auto t = std::make_shared<nbk::TamponMemoire>(octets.size() + 1, true);
    t->Mets(reinterpret_cast<unsigned char const *>(octets.data()), octets.size());
    t->PositionneAuDebut();
    return t;
}

// Four memory streams: the binary and the archive, each read and written in place.
struct Memoire {
    std::shared_ptr<nbk::TamponMemoire> binaire = std::make_shared<nbk::TamponMemoire>();
    std::shared_ptr<nbk::TamponMemoire> xml = std::make_shared<nbk::TamponMemoire>();
    rdico::FluxDicoPerso Flux() const { return rdico::FluxDicoPerso{binaire, binaire, xml, xml}; }
};

} // namespace essais
