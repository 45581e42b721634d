#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "libcorekit/strings/UniChaine.h"

class Reglage;

// The identifier of a settings panel exchanged with the settings window. The
// catalogue that numbers the panels defines its enumerators; here it only tags
// the settings sets recommended per panel.
enum IdPanneauReglages : int32_t;

// Settings sets: ordered lists of (setting, value) that predefined
// configurations, defaults and per-panel recommendations apply to a settings
// tree, the tests on a setting's current value that decide which configuration
// is in force, and a plain text form of both.
namespace jeux_de_reglages {

// A value given to a setting: nothing, a text, an integer or a boolean.
class ValeurAbstraite {
public:
    using Variante = std::variant<std::monostate, UniChaine, int, bool>;

    ValeurAbstraite() = default;
    ValeurAbstraite(int v) : valeur(v) {}
    ValeurAbstraite(UniChaine v) : valeur(std::move(v)) {}
    // A text literal is a text, never the boolean its pointer would convert to.
    ValeurAbstraite(char16_t const *v) : valeur(UniChaine(v)) {}
    ValeurAbstraite(bool v) : valeur(v) {}
    ValeurAbstraite(Variante v) : valeur(std::move(v)) {}

    Variante const &operator()() const { return valeur; }
    bool EstVide() const { return std::holds_alternative<std::monostate>(valeur); }

    // True only when the value holds that kind and equals it.
    bool operator==(int v) const;
    bool operator==(UniChaine const &v) const;
    bool operator==(bool v) const;
    bool operator==(char16_t const *v) const { return *this == UniChaine(v); }

private:
    Variante valeur;
};

class ElementJeuDeReglagesVirtuel {
public:
    virtual ~ElementJeuDeReglagesVirtuel();
    virtual ValeurAbstraite DonneExpression() const = 0;
    virtual Reglage *DonneReglage() const = 0;
};

// One setting of a tree (not owned) with the value a set gives it, and the
// element's text form.
class ElementJeuDeReglages : public ElementJeuDeReglagesVirtuel {
public:
    ElementJeuDeReglages(Reglage *reglage, int valeur);
    ElementJeuDeReglages(Reglage *reglage, bool valeur);
    ElementJeuDeReglages(Reglage *reglage, UniChaine valeur);
    ElementJeuDeReglages(Reglage *reglage, char16_t const *valeur);
    ElementJeuDeReglages(Reglage *reglage, ValeurAbstraite valeur);
    ElementJeuDeReglages(ElementJeuDeReglages const &) = default;
    ElementJeuDeReglages(ElementJeuDeReglages &&) = default;
    ElementJeuDeReglages &operator=(ElementJeuDeReglages const &) = default;
    ElementJeuDeReglages &operator=(ElementJeuDeReglages &&) = default;
    ~ElementJeuDeReglages() override;

    ValeurAbstraite DonneExpression() const override;
    Reglage *DonneReglage() const override;
    // SerialiseJeuDeReglage of the setting and the value.
    std::string Serialise() const;

private:
    Reglage *reglage;
    std::function<ValeurAbstraite()> expression;
    std::function<std::string()> serialiseur;
};

using JeuDeReglages = std::vector<ElementJeuDeReglages>;
// One set per settings panel.
using EnsembleJeuxDeReglages = std::vector<std::pair<IdPanneauReglages, JeuDeReglages>>;

// The setting's current value equals the expected one (same kind; two empty
// values are equal).
struct sEstEgal {
    Reglage const *reglage;
    ValeurAbstraite valeur;
    bool operator()() const;
};

// The setting's integer value has a bit of the mask set.
struct sEtBinaire {
    Reglage const *reglage;
    int masque;
    bool operator()() const;
};

// A boolean for kinds 6, 7 and 8, an integer for 9, 11, 12 and 26, a text for
// 15, nothing for every other kind.
ValeurAbstraite LisValeur(Reglage const *reglage);
sEstEgal EstEgal(Reglage const *reglage, ValeurAbstraite valeur);
sEtBinaire EtBinaire(Reglage const *reglage, int masque);

// Gives every element's value to its setting in order (MetsValeur of the value's
// kind; the setting decides what it means, and throws for a kind it does not
// hold); an element whose value is empty is skipped.
void AppliqueJeuDeReglages(JeuDeReglages const &jeu);
// Every set in order; the panels play no part.
void AppliqueEnsembleJeuDeReglages(EnsembleJeuxDeReglages const &ensemble);

// The text form, UTF-8 on a narrow stream: the key between double quotes (parts
// joined by full stops); a value as nothing, a text between double quotes (not
// escaped), an integer in decimal or true/false; an element as its value, ","
// and a line end when it holds something; the tests as small blocks naming the
// operator, the setting and the value.
void SerialiseCleReglage(std::ostream &flux, Reglage const *reglage);
void SerialiseValeurAbstraite(std::ostream &flux, ValeurAbstraite const &valeur);
void SerialiseElement(std::ostream &flux, sEstEgal const &test);
void SerialiseElement(std::ostream &flux, sEtBinaire const &test);
void SerialiseElement(std::ostream &flux, ValeurAbstraite const &valeur);
// The key, ": ", then the element of the value.
std::string SerialiseJeuDeReglage(Reglage const *reglage, ValeurAbstraite const &valeur);

} // namespace jeux_de_reglages
