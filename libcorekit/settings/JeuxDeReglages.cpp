#include "libcorekit/settings/JeuxDeReglages.h"

#include <ostream>
#include <sstream>

#include "libcorekit/settings/Reglage.h"

namespace jeux_de_reglages {

namespace {

template <typename T>
bool Vaut(ValeurAbstraite::Variante const &v, T const &attendu)
{
    auto const *p = std::get_if<T>(&v);
    return p && *p == attendu;
}

} // namespace

bool ValeurAbstraite::operator==(int v) const
{
    return Vaut(valeur, v);
}

bool ValeurAbstraite::operator==(UniChaine const &v) const
{
    return Vaut(valeur, v);
}

bool ValeurAbstraite::operator==(bool v) const
{
    return Vaut(valeur, v);
}

ElementJeuDeReglagesVirtuel::~ElementJeuDeReglagesVirtuel() = default;

ElementJeuDeReglages::ElementJeuDeReglages(Reglage *reglage_, int valeur)
    : ElementJeuDeReglages(reglage_, ValeurAbstraite(valeur))
{
}

ElementJeuDeReglages::ElementJeuDeReglages(Reglage *reglage_, bool valeur)
    : ElementJeuDeReglages(reglage_, ValeurAbstraite(valeur))
{
}

ElementJeuDeReglages::ElementJeuDeReglages(Reglage *reglage_, UniChaine valeur)
    : ElementJeuDeReglages(reglage_, ValeurAbstraite(std::move(valeur)))
{
}

ElementJeuDeReglages::ElementJeuDeReglages(Reglage *reglage_, char16_t const *valeur)
    : ElementJeuDeReglages(reglage_, ValeurAbstraite(UniChaine(valeur)))
{
}

ElementJeuDeReglages::ElementJeuDeReglages(Reglage *reglage_, ValeurAbstraite valeur)
    : reglage(reglage_), expression([valeur] { return valeur; }),
      serialiseur([reglage_, valeur] { return SerialiseJeuDeReglage(reglage_, valeur); })
{
}

ElementJeuDeReglages::~ElementJeuDeReglages() = default;

ValeurAbstraite ElementJeuDeReglages::DonneExpression() const
{
    return expression();
}

Reglage *ElementJeuDeReglages::DonneReglage() const
{
    return reglage;
}

std::string ElementJeuDeReglages::Serialise() const
{
    return serialiseur();
}

ValeurAbstraite LisValeur(Reglage const *reglage)
{
    switch (reglage->DonneType()) {
    case kReglageBooleenGroupe:
    case kReglageBooleenDependants:
    case kReglageBooleen:
        return ValeurAbstraite(reglage->ValeurBooleen());
    case kReglageEntierEchelle:
    case kReglageChoixBoutons:
    case kReglageChoixListe:
    case kReglageEntierBornes:
        return ValeurAbstraite(reglage->ValeurEntier());
    case kReglageChaine:
        return ValeurAbstraite(reglage->ValeurChaine());
    default:
        return ValeurAbstraite();
    }
}

sEstEgal EstEgal(Reglage const *reglage, ValeurAbstraite valeur)
{
    return sEstEgal{reglage, std::move(valeur)};
}

sEtBinaire EtBinaire(Reglage const *reglage, int masque)
{
    return sEtBinaire{reglage, masque};
}

bool sEstEgal::operator()() const
{
    return LisValeur(reglage)() == valeur();
}

bool sEtBinaire::operator()() const
{
    return (reglage->ValeurEntier() & masque) != 0;
}

void AppliqueJeuDeReglages(JeuDeReglages const &jeu)
{
    for (ElementJeuDeReglages const &element : jeu) {
        ValeurAbstraite valeur = element.DonneExpression();
        if (valeur.EstVide())
            continue;
        Reglage *reglage = element.DonneReglage();
        // std::visit raises std::bad_variant_access for a value that lost its alternative.
        std::visit(
            [reglage](auto const &v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (!std::is_same_v<T, std::monostate>)
                    reglage->MetsValeur(v);
            },
            valeur());
    }
}

void AppliqueEnsembleJeuDeReglages(EnsembleJeuxDeReglages const &ensemble)
{
    for (auto const &[panneau, jeu] : ensemble)
        AppliqueJeuDeReglages(jeu);
}

void SerialiseCleReglage(std::ostream &flux, Reglage const *reglage)
{
    flux << '"' << to_string(reglage->DonneCle(u'.')) << '"';
}

void SerialiseValeurAbstraite(std::ostream &flux, ValeurAbstraite const &valeur)
{
    std::visit(
        [&flux](auto const &v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, UniChaine>)
                flux << '"' << to_string(v) << '"';
            else if constexpr (std::is_same_v<T, int>)
                flux << std::to_string(v);
            else if constexpr (std::is_same_v<T, bool>)
                flux << (v ? "true" : "false");
        },
        valeur());
}

void SerialiseElement(std::ostream &flux, ValeurAbstraite const &valeur)
{
    if (valeur.EstVide())
        return;
    SerialiseValeurAbstraite(flux, valeur);
    flux << "," << std::endl;
}

void SerialiseElement(std::ostream &flux, sEstEgal const &test)
{
    flux << "{\n";
    flux << "\toperateur: " << "\"EstEgal\"," << std::endl;
    flux << "\treglage: ";
    SerialiseCleReglage(flux, test.reglage);
    flux << ",\n";
    flux << "\tvaleur: ";
    SerialiseValeurAbstraite(flux, test.valeur);
    flux << "\n}," << std::endl;
}

void SerialiseElement(std::ostream &flux, sEtBinaire const &test)
{
    flux << "{\n";
    flux << "\toperateur: " << "\"EtBinaire\"," << std::endl;
    flux << "\treglage: ";
    SerialiseCleReglage(flux, test.reglage);
    flux << ",\n";
    flux << "\tvaleur: ";
    SerialiseValeurAbstraite(flux, ValeurAbstraite(test.masque));
    flux << "\n}," << std::endl;
}

std::string SerialiseJeuDeReglage(Reglage const *reglage, ValeurAbstraite const &valeur)
{
    std::ostringstream flux;
    SerialiseCleReglage(flux, reglage);
    flux << ": ";
    SerialiseElement(flux, valeur);
    return flux.str();
}

} // namespace jeux_de_reglages
