/*
 * Checks sets of setting values, the conditions evaluated on settings, and the text form of both.
 * A ValeurAbstraite holds a bool, an integer, a text or nothing; a set pairs settings with such
 * values and is applied in order, each setting deciding which kinds it takes. EstEgal, EtBinaire
 * and LisValeur build objects that read a setting when called. Most tests work on a fresh
 * Catalogue, whose defaults the expectations rely on.
 */
#include "libcorekit/settings/JeuxDeReglages.h"

#include <memory>
#include <sstream>
#include <variant>

#include <gtest/gtest.h>

#include "libcorekit/settings/Reglage.h"
#include "libcorekit/tests/settings/CatalogueReglagesTest.h"

using catalogue_test::Catalogue;
using namespace jeux_de_reglages;

namespace {

TEST(JeuxDeReglages, AbstractValuesCompareOnlyWithTheirOwnKind)
{
    EXPECT_TRUE(ValeurAbstraite(3) == 3);
    EXPECT_FALSE(ValeurAbstraite(3) == 4);
    // C++ would convert between int and bool by itself; the comparison must look at the kind held
    // first, so 1 and true stay different.
    EXPECT_FALSE(ValeurAbstraite(1) == true) << "an int is no bool";
    EXPECT_FALSE(ValeurAbstraite(true) == 1);
    EXPECT_TRUE(ValeurAbstraite(true) == true);
    EXPECT_TRUE(ValeurAbstraite(u"a") == UniChaine(u"a"));
    // A literal is a pointer, which C++ readily converts to bool. It has to be taken as a text, or
    // the comparison with true below would succeed.
    EXPECT_TRUE(ValeurAbstraite(u"a") == u"a") << "a literal compares as a text";
    EXPECT_FALSE(ValeurAbstraite(u"a") == true);
    // Nothing differs from zero and from false, so an unset value cannot pass for a default.
    EXPECT_FALSE(ValeurAbstraite() == 0);
    EXPECT_FALSE(ValeurAbstraite() == false);
    EXPECT_TRUE(ValeurAbstraite().EstVide());
    EXPECT_TRUE(std::holds_alternative<UniChaine>(ValeurAbstraite(u"x")()));
    EXPECT_TRUE(std::holds_alternative<bool>(ValeurAbstraite(false)()));
}

TEST(JeuxDeReglages, ApplyingASetGivesEachSettingItsValueInOrder)
{
    Catalogue c;
    JeuDeReglages jeu{
        {c.finDePhrase, false},
        {c.port, 443},
        {c.signature, u"Zoé"},
        {c.majuscules, 7},          // a boolean takes an int: not 0
        {c.variante, ValeurAbstraite()}, // nothing: left untouched
        {c.port, 8443},             // a later element wins
        {c.niveau, ValeurAbstraite(ValeurAbstraite::Variante(3))},
    };
    // The catalogue starts variante at 0. Moving it to 1 first shows that the empty element really
    // leaves it alone instead of resetting it.
    c.variante->MetsValeur(1);
    AppliqueJeuDeReglages(jeu);
    EXPECT_FALSE(c.finDePhrase->ValeurBooleen());
    EXPECT_EQ(c.port->ValeurEntier(), 8443);
    EXPECT_EQ(c.signature->ValeurChaine(), UniChaine(u"Zoé"));
    EXPECT_TRUE(c.majuscules->ValeurBooleen());
    EXPECT_EQ(c.variante->ValeurEntier(), 1);
    EXPECT_EQ(c.niveau->ValeurEntier(), 3);
    // Elements stay where they were written, duplicates included: port keeps its 443 at index 1
    // although 8443 is what ends up applied.
    EXPECT_EQ(jeu[1].DonneReglage(), c.port);
    EXPECT_TRUE(jeu[1].DonneExpression() == 443);

    // The setting decides: an integer does not take a bool.
    JeuDeReglages faux{{c.port, true}};
    // Conversion works one way only: a boolean setting accepted the integer 7 above, but an
    // integer setting refuses true by throwing.
    EXPECT_THROW(AppliqueJeuDeReglages(faux), nbk::exceptions::ValeurReglageIncompatible);

    // Sets per panel, in order; the panel plays no part.
    EnsembleJeuxDeReglages ensemble{
        {static_cast<IdPanneauReglages>(5), {{c.port, 1}, {c.finDePhrase, true}}},
        {static_cast<IdPanneauReglages>(2), {{c.port, 2}}},
    };
    AppliqueEnsembleJeuDeReglages(ensemble);
    EXPECT_EQ(c.port->ValeurEntier(), 2);
    EXPECT_TRUE(c.finDePhrase->ValeurBooleen());
}

TEST(JeuxDeReglages, TestsOnTheCurrentValue)
{
    Catalogue c;
    // Two empty values match here, so a setting whose kind cannot be read equals nothing but the
    // empty value, not 0 nor an empty text.
    EXPECT_TRUE(EstEgal(c.panneau, ValeurAbstraite())()) << "a kind read as nothing equals nothing";
    EXPECT_FALSE(EstEgal(c.panneau, 0)());
    EXPECT_FALSE(EstEgal(c.exclusions, ValeurAbstraite(u""))()) << "lists read as nothing";
    EXPECT_TRUE(EstEgal(c.finDePhrase, true)());
    EXPECT_FALSE(EstEgal(c.finDePhrase, 1)()) << "a boolean reads as a bool, not an int";
    EXPECT_TRUE(EstEgal(c.port, 80)());
    EXPECT_TRUE(EstEgal(c.variante, 0)());
    EXPECT_TRUE(EstEgal(c.niveau, 1)());
    EXPECT_TRUE(EstEgal(c.signature, u"")());
    EXPECT_FALSE(EstEgal(c.enfantsEntiers[0], 1)()) << "a bound (kind 30) reads as nothing";

    // 6 is 110 in binary and shares bit 4, so the test holds; 3 is 011 and does not.
    c.port->MetsValeur(6);
    EXPECT_TRUE(EtBinaire(c.port, 4)());
    c.port->MetsValeur(3);
    EXPECT_FALSE(EtBinaire(c.port, 4)());
    EXPECT_TRUE(EtBinaire(c.finDePhrase, 1)()) << "a boolean as the integer 1";

    EXPECT_EQ(LisValeur(c.majuscules)(), ValeurAbstraite::Variante(false));
    // A value read back keeps its kind: a bool, an integer, or the empty variant for a kind that
    // cannot be read.
    EXPECT_EQ(LisValeur(c.seuil)(), ValeurAbstraite::Variante(10));
    EXPECT_EQ(LisValeur(c.couleur)(), ValeurAbstraite::Variante());
}

TEST(JeuxDeReglages, TextForm)
{
    // The path is given with a slash, and the text form writes it with a dot.
    auto *b = new ReglageDeTypeBooleen(IdReglage(), kReglageBooleen, catalogue_test::Titre("b"), nullptr,
                                       catalogue_test::Titre(""), 0, "correction/espaces", true, 0,
                                       Reglage::kSynchroCommeParent);
    // Owns the setting; the elements and conditions below only receive the raw pointer, so it must
    // live to the end of the test.
    std::unique_ptr<Reglage> garde(b);
    struct {
        char const *nom;
        ValeurAbstraite valeur;
        char const *attendu;
    } const cas[] = {
        {"booleen", true, "\"correction.espaces\": true,\n"},
        {"faux", false, "\"correction.espaces\": false,\n"},
        {"entier", -12, "\"correction.espaces\": -12,\n"},
        {"chaine", u"Zoé", "\"correction.espaces\": \"Zoé\",\n"},
        {"guillemet", u"a\"b", "\"correction.espaces\": \"a\"b\",\n"},
        {"rien", ValeurAbstraite(), "\"correction.espaces\": "},
    };
    for (auto const &l : cas) {
        SCOPED_TRACE(l.nom);
        EXPECT_EQ(SerialiseJeuDeReglage(b, l.valeur), l.attendu);
        ElementJeuDeReglages element(b, l.valeur);
        // A copied element must write the same text as a direct call with the same setting and
        // value.
        ElementJeuDeReglages copie = element;
        EXPECT_EQ(copie.Serialise(), l.attendu);
    }

    std::ostringstream egal;
    // A condition is written as a block with its operator, setting and value, unlike the single
    // line of a set element.
    SerialiseElement(egal, EstEgal(b, u"x"));
    EXPECT_EQ(egal.str(), "{\n\toperateur: \"EstEgal\",\n\treglage: \"correction.espaces\",\n\tvaleur: \"x\"\n},\n");
    std::ostringstream binaire;
    SerialiseElement(binaire, EtBinaire(b, 12));
    EXPECT_EQ(binaire.str(), "{\n\toperateur: \"EtBinaire\",\n\treglage: \"correction.espaces\",\n\tvaleur: 12\n},\n");
    std::ostringstream vide;
    SerialiseElement(vide, ValeurAbstraite());
    // With no setting to name, an empty value writes nothing at all, through either function.
    SerialiseValeurAbstraite(vide, ValeurAbstraite());
    EXPECT_EQ(vide.str(), "");
}

} // namespace
