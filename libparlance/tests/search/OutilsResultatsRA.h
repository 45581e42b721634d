#pragma once

// What the result-set tests share: settable words built in one expression, an
// engine over the fixture personal context, and the forms that carry a word.

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FormeDicoNeutre.h"
#include "libparlance/tests/fixture/MotRechercheAvanceeReglable.h"

namespace essais_ra {

using Mot = fixture::MotRechercheAvanceeReglable;
using MotPtr = std::shared_ptr<Mot>;

inline nbk::ChaineN C(char16_t const *t)
{
    return nbk::ChaineN(t);
}

// A word of that form and entry, adjusted by the function.
inline MotPtr FaisMot(char16_t const *forme, unsigned int noMot, std::function<void(Mot &)> const &regle = {})
{
    auto mot = std::make_shared<Mot>();
    mot->forme = C(forme);
    mot->noMot = noMot;
    mot->nombreDeLettres = nbk::ChaineN(forme).Longueur();
    mot->pertinence = 50;
    if (regle)
        regle(*mot);
    return mot;
}

inline EntreeRimeRA Rime(char16_t const *phonetique)
{
    return EntreeRimeRA{C(phonetique), C(phonetique)};
}

// A form that hands its prepared word to the result set.
class FormeAvecMot : public fixture::FormeDicoNeutre, public SourceMotRechercheAvancee {
public:
    explicit FormeAvecMot(MotPtr mot) : FormeDicoNeutre(mot->forme, mot->noMot), mot(std::move(mot)) {}
    std::shared_ptr<MotRechercheAvancee> CreeMotRechercheAvancee() const override { return mot; }
    eLangue Langue() const override { return mot->langue; }
    MotPtr mot;
};

// The fixture context with a controller over it.
// A context with no dictionary loaded: the engine asks it which criteria have
// no data, and with no main dictionary none is named.
struct Contexte {
    Contexte()
    {
        ON_CALL(::testing::Const(contexte), DonneGestionnaireRechercheDico())
            .WillByDefault(::testing::ReturnRef(gestionnaire));
        ON_CALL(contexte, DonneGestionnaireRechercheDico()).WillByDefault(::testing::ReturnRef(gestionnaire));
    }
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    rdico::GestionnaireRechercheDico gestionnaire;
    CtrlRechercheAvancee ctrl{contexte};
};

// An engine on the context with these filters (criterion numbers, empty values).
inline std::unique_ptr<ResultatsRechercheAvanceePriveeGenerique> FaisMoteur(Contexte &c,
                                                                           std::vector<unsigned int> filtres = {})
{
    auto moteur = std::make_unique<ResultatsRechercheAvanceePriveeGenerique>(nullptr, nullptr);
    moteur->ctrl = &c.ctrl;
    for (unsigned int n : filtres)
        moteur->Filtre(n);
    moteur->InitialiseValiditayCritere();
    return moteur;
}

// The forms of the words of a list, in order.
inline std::vector<std::u16string> Formes(nbk::ListeT<MotRAPtr> const &mots)
{
    std::vector<std::u16string> formes;
    for (auto const &m : mots)
        formes.emplace_back(m->Forme().Prete());
    return formes;
}

} // namespace essais_ra
