// A translation completed for display from its target word: the form by form type,
// the target word's fragment and keys, the passive-sense text, the display marks of
// the mark codes and the regional written forms, through a test module registered
// in-process for each language; then what the completed translation writes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/ServicesTraduction.h"
#include "libparlance/lexical/StructureTraduction.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FauxMoteur.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"
#include "libparlance/tests/readers/CodeEssai.h"

namespace {

using testing::NiceMock;
using testing::Return;

UniChaine U(std::u16string const &texte)
{
    return UniChaine(texte);
}

// Fixes the languages at French to English, so the tests know which module must supply a text: the
// French one for source-side strings and the passive sense, the English one for computed forms.
class TraductionAffichage : public StructureTraduction {
public:
    using StructureTraduction::StructureTraduction;
    eLangue LangueCible() const override { return eLangue::Anglais; }
    eLangue LangueSource() const override { return eLangue::Francais; }
    nbk::CodeHuffmanUniChaine &DonneCode() const override { return CodeAB(); }
};

// A target word: its canonical form, fragment and keys carry its spelling.
class MotTraduit : public fixture::MotResultatImplNeutre {
public:
    // The number is passed on twice, and the spelling goes in as the word's text, from which the
    // fragment and key methods below build their answers.
    MotTraduit(int32_t no, std::u16string const &texte, eLangue langue)
        : fixture::MotResultatImplNeutre(no, no, UniChaine(texte), 1, UniChaine(), UniChaine(), kMotResNormal,
                                         nbk::ChaineN(u"EN"), nullptr),
          langue(langue)
    {
        // The prefix tells the canonical form from the plain spelling: "canon:mot7" in a result
        // can only have come from here, never from "mot7" itself.
        formeCanonique = U(u"canon:" + texte);
    }
    eLangue DonneLangue() const override { return langue; }
    // A call with the flag set gives a text that no test expects, so finding "frag:mot7" also
    // proves that the flag was passed as false.
    UniChaine DonneFragmentEncoday(bool drapeau) const override
    {
        return drapeau ? UniChaine(u"mauvais drapeau") : U(u"frag:" + std::u16string(mot.Texte()));
    }
    UniChaine DonneClePrimaire(eTypClePrimaireMotResultat type) const override
    {
        // The key type becomes a digit in the text: type 1 for "mot7" gives "cle1:mot7" and type 3
        // gives "cle3:mot7". This holds for types 0 to 9; beyond that the character is no longer a
        // digit.
        return U(u"cle" + std::u16string(1, char16_t(u'0' + type)) + u":" + std::u16string(mot.Texte()));
    }

private:
    eLangue langue;
};

// The interface gives a word result for every number but 0 and the numbers of
// sansResultat, or throws when asked to; it records each request.
class InterfaceTraduction : public InterfaceRovavoImpl {
public:
    explicit InterfaceTraduction(ContextePerso const &contexte) : InterfaceRovavoImpl(contexte, nullptr) {}

    // The arguments of one request, kept as received, so that a test can check the word number,
    // the language and both flags after the call.
    struct Demande {
        int noMot;
        eLangue langue;
        bool drapeau1, drapeau2;
    };
    // Tests its cases in a fixed order: failure, no result, empty result, then a normal word.
    // Results are allocated anew for each call. Number 0 has no case of its own; tests that use a
    // translation without target word check through demandes that it is not asked for.
    InterfaceRovavo_MotResultat *DonneMotResultatPourNoMot(int noMot, eLangue langue, bool drapeau1,
                                                           bool drapeau2) override
    {
        // Recorded before the throw and the null return, so a request that fails is still counted.
        demandes.push_back({noMot, langue, drapeau1, drapeau2});
        if (lance)
            throw std::runtime_error("module en panne");
        if (noMot == sansResultat)
            return nullptr;
        // A result that exists but has number 0 and no text, which is a different case from the
        // null pointer above.
        if (noMot == resultatVide)
            return new MotTraduit(0, u"", langue);
        // The spelling ends with the last digit of the number: 7 gives "mot7", and 17 would give
        // "mot7" too, so a test needs numbers with different last digits to tell words apart.
        return new MotTraduit(noMot, u"mot" + std::u16string(1, char16_t(u'0' + noMot % 10)), langue);
    }
    InterfaceRovavo_MotResultat *CreeMotResultatPourForme(std::shared_ptr<rdico::InfoFormeDico> const &, uint32_t,
                                                          nbk::ChaineN const &) override
    {
        return nullptr;
    }
    // The same object answers for whatever language is asked; the language that counts is the one
    // recorded with the word request.
    InterfaceRovavo *DonneInterfaceRovavoPourLangue(eLangue) override { return this; }
    void DonneChainesPourHomographes(InterfaceRovavo_MotResultat const &, std::set<UniChaine> &) override {}
    void DonneListeHomographes(InterfaceRovavo_MotResultat const &, UniChaine const &,
                               std::list<InterfaceRovavo_MotResultat *> &, bool, uint32_t) override
    {
    }
    void PrepareMotResultat(InterfaceRovavo_MotResultat *) override {}
    UniChaine DonneChaineMotPourNoMot(int, eLangue) override { return UniChaine(); }
    UniChaine DonneChaineCategPourNoMot(int, eLangue, bool *) override { return UniChaine(); }
    int32_t DonneClasseMot(InterfaceRovavo_MotResultat const *) override { return 0; }

    std::vector<Demande> demandes;
    // The value -1 equals no word number used in these tests, so this case and the next stay off
    // until a test sets them.
    int sansResultat = -1;
    int resultatVide = -1;
    bool lance = false;
};

// Each form names the form type, the word and the language whose interface gave it.
class FlexionnelEssai : public InterfaceFlexionnel {
public:
    explicit FlexionnelEssai(std::u16string langue) : langue(std::move(langue)) {}
    nbk::ChaineN DonneSensPassif(ContextePerso const &, InterfaceRovavo_MotResultat const &mot) override
    {
        return Texte(u"passif", mot);
    }
    nbk::ChaineN DonneForme1(ContextePerso const &, InterfaceRovavo_MotResultat const &mot) override
    {
        return Texte(u"f1", mot);
    }
    nbk::ChaineN DonneForme2(ContextePerso const &, InterfaceRovavo_MotResultat const &mot) override
    {
        return Texte(u"f2", mot);
    }
    nbk::ChaineN DonneForme3(ContextePerso const &, InterfaceRovavo_MotResultat const &mot) override
    {
        return Texte(u"f3", mot);
    }

private:
    // Joins the method's tag, the word's spelling and the module's name: DonneForme2 on "mot7"
    // from the English module gives "f2 mot7 en". One comparison thus checks the method called,
    // the word passed and the module chosen.
    nbk::ChaineN Texte(std::u16string const &quoi, InterfaceRovavo_MotResultat const &mot) const
    {
        return nbk::ChaineN(quoi + u" " + std::u16string(mot.ChaineMot().Texte()) + u" " + langue);
    }
    std::u16string langue;
};

// Hands its module's short name to the inflection interfaces it creates, which is how "fr" or "en"
// ends up in their texts.
class ServicesEssai : public ServicesTraduction {
public:
    explicit ServicesEssai(std::u16string langue) : langue(std::move(langue)) {}
    std::unique_ptr<InterfaceFlexionnel> CreeInterfaceFlexionnel() override
    {
        return std::make_unique<FlexionnelEssai>(langue);
    }
    // Leaves the list empty, so no precompiled translation comes from these modules.
    void DonneTraductionsPrecompilees(nbk::ListeT<TraductionPrecompilee> &liste, uint32_t, eLangue) override
    {
        liste.Vide();
    }

private:
    std::u16string langue;
};

// A module whose marks show their code and whose region is settable.
class ModuleTraduction : public fixture::ModuleFake {
public:
    // DonneLangue is a mocked method, so its answer is set as a default action. NiceMock, used
    // where the modules are declared, keeps calls without an expectation from printing warnings.
    explicit ModuleTraduction(eLangue langue, std::u16string nom) : services(std::move(nom))
    {
        ON_CALL(*this, DonneLangue()).WillByDefault(Return(langue));
    }
    ServicesTraduction &DonneServicesTraduction() override { return services; }
    nbk::ChaineN DonneRegionGraphies(ContextePerso const &) override { return region; }
    // Puts the code in both the number and the text, so that a mark can be traced to its code by
    // either: code 7 gives noMarque 7 and "marque7". The cachee field is not touched here.
    void RemplisMarque(ContextePerso const &, XMLGenerateurOuvrageImpl::Marque &marque, uint16_t code) override
    {
        marque.type = 99;
        marque.noMarque = code;
        // The digits pass through UTF-8 and UniChaine because std::to_string yields narrow
        // characters while the prefix is a UTF-16 string.
        marque.texte = U(u"marque" + std::u16string(UniChaine(std::to_string(code), UniChaine::kCodageUTF8).Texte()));
    }

    // Held by value and lent out by reference, so whatever DonneServicesTraduction returned must
    // not be used after the module is gone.
    ServicesEssai services;
    // Empty until a test sets it; RegionalWrittenFormsByLanguage gives the two modules different
    // values.
    nbk::ChaineN region;
};

// Sets the form alone and leaves the other strings empty, so a test sees nothing but the form and
// what the preparation adds.
StructureTraduction::Chaines Forme(char16_t const *forme)
{
    StructureTraduction::Chaines c;
    c.forme = nbk::ChaineN(forme);
    return c;
}

// Registers the two modules by address for the length of one test. A test that needs a language
// without module withdraws it itself.
class StructureTraductionAffichage : public testing::Test {
protected:
    void SetUp() override
    {
        libparlance::DechargeLib();
        libparlance::EnregistreModuleEnProcessus(&francais);
        libparlance::EnregistreModuleEnProcessus(&anglais);
    }
    // The modules are members of the fixture, so their addresses must leave the registry before
    // the fixture is destroyed. After a test that has already withdrawn one, this withdraws the
    // same module a second time.
    void TearDown() override
    {
        libparlance::RetireModuleEnProcessus(&francais);
        libparlance::RetireModuleEnProcessus(&anglais);
        libparlance::DechargeLib();
    }

    // Declared before interface, which is built from it: members are constructed in the order of
    // their declaration and destroyed in reverse.
    NiceMock<fixture::ContextePersoFake> contexte;
    NiceMock<ModuleTraduction> francais{eLangue::Francais, u"fr"};
    NiceMock<ModuleTraduction> anglais{eLangue::Anglais, u"en"};
    InterfaceTraduction interface{contexte};
};

} // namespace

// Type 0 keeps a stored form and falls back on the canonical form when it is empty. Types 1 to 3
// replace the form, filled or not, by the computed one, and an unknown type such as 4 leaves it
// alone.
TEST_F(StructureTraductionAffichage, FormByFormType)
{
    struct Cas {
        char const *nom;
        char16_t const *forme;
        uint8_t typeForme;
        char16_t const *attendu;
    } const kCas[] = {
        {"type0FormeVide", u"", 0, u"canon:mot7"},
        {"type0FormeGardee", u"horse", 0, u"horse"},
        {"type1", u"horse", 1, u"f1 mot7 en"},
        {"type2", u"", 2, u"f2 mot7 en"},
        {"type3", u"horse", 3, u"f3 mot7 en"},
        {"typeInconnu", u"horse", 4, u"horse"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // After the strings come the target sense, the target word, the value NoSensRACible
        // returns, the property bits and the form type; here the word is 7 and only the form and
        // its type vary.
        TraductionAffichage t({}, Forme(c.forme), 0, 7, 0, 0, c.typeForme);
        // The interface is shared by the rounds, so the requests of the round before must go for
        // the count below to hold.
        interface.demandes.clear();
        ASSERT_TRUE(t.PrepareDonneesAffichage(interface, nullptr));
        EXPECT_EQ(t.PreteForme(), nbk::ChaineN(c.attendu));
        // The form, the fragment and both keys all come from the word result, yet a single request
        // must serve them all.
        ASSERT_EQ(interface.demandes.size(), 1u);
        EXPECT_EQ(interface.demandes[0].noMot, 7);
        EXPECT_EQ(interface.demandes[0].langue, eLangue::Anglais);
        EXPECT_TRUE(interface.demandes[0].drapeau1 && interface.demandes[0].drapeau2);
        EXPECT_EQ(t.PreteFragmentEncoday(), UniChaine(u"frag:mot7"));
        EXPECT_EQ(t.PreteClePrimaireMot(), UniChaine(u"cle1:mot7"));
        EXPECT_EQ(t.PreteClePrimaireMotFlexion(), UniChaine(u"cle3:mot7"));
    }

    // Without a module for the target word's language, form types 1 to 3 keep the
    // form: there is no interface to compute it.
    libparlance::RetireModuleEnProcessus(&anglais);
    // The missing module is not a failure: the preparation still returns true and "horse" is kept,
    // where the same type 2 gives "f2 mot7 en" with the module present.
    TraductionAffichage t({}, Forme(u"horse"), 0, 7, 0, 0, 2);
    EXPECT_TRUE(t.PrepareDonneesAffichage(interface, nullptr));
    EXPECT_EQ(t.PreteForme(), nbk::ChaineN(u"horse"));
}

// Two strings are set beforehand and the key is left empty, so one preparation shows both sides:
// "deja" and "garde" survive, while the key becomes "cle1:mot7".
TEST_F(StructureTraductionAffichage, DisplayStringsAreFilledOnlyWhileEmpty)
{
    StructureTraduction::Chaines chaines = Forme(u"x");
    TraductionAffichage t({}, chaines, 0, 7, 0, StructureTraduction::kSensPassif, 0);
    t.PreteFragmentEncoday() = UniChaine(u"deja");
    // With the passive property and a source word, an empty string here would have become "passif
    // cheval fr".
    t.PreteSensPassif() = UniChaine(u"garde");
    MotTraduit source(3, u"cheval", eLangue::Francais);
    ASSERT_TRUE(t.PrepareDonneesAffichage(interface, &source));
    EXPECT_EQ(t.PreteFragmentEncoday(), UniChaine(u"deja"));
    EXPECT_EQ(t.PreteClePrimaireMot(), UniChaine(u"cle1:mot7"));
    EXPECT_EQ(t.PreteSensPassif(), UniChaine(u"garde"));

    // Filled once, the keys stay when the translation is prepared again.
    ASSERT_TRUE(t.PrepareDonneesAffichage(interface, nullptr));
    EXPECT_EQ(t.PreteClePrimaireMot(), UniChaine(u"cle1:mot7"));
}

// The text needs both the passive property and a source word; if one is missing it stays empty and
// the preparation still succeeds.
TEST_F(StructureTraductionAffichage, PassiveSenseFromTheSourceWord)
{
    MotTraduit source(3, u"cheval", eLangue::Francais);
    struct Cas {
        char const *nom;
        uint8_t booleens;
        bool avecSource;
        char16_t const *attendu;
    } const kCas[] = {
        {"passifAvecSource", StructureTraduction::kSensPassif, true, u"passif cheval fr"},
        {"passifSansSource", StructureTraduction::kSensPassif, false, u""},
        {"actifAvecSource", StructureTraduction::kSensActif, true, u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Target word 0 means there is none. The requests are not cleared between rounds, so the
        // check below covers the earlier rounds as well.
        TraductionAffichage t({}, Forme(u"x"), 0, 0, 0, c.booleens, 0);
        ASSERT_TRUE(t.PrepareDonneesAffichage(interface, c.avecSource ? &source : nullptr));
        EXPECT_EQ(t.PreteSensPassif(), UniChaine(c.attendu));
        EXPECT_TRUE(interface.demandes.empty()) << "no target word: no word result is asked for";
    }
}

TEST_F(StructureTraductionAffichage, MarksFromTheirCodes)
{
    // The code 300 does not fit in a byte, so it would come back changed if codes were cut to 8
    // bits. The marks must follow the order of the codes.
    TraductionAffichage t({7, 300}, Forme(u"x"), 0, 0, 0, 0, 0);
    ASSERT_TRUE(t.PrepareDonneesAffichage(interface, nullptr));
    ASSERT_EQ(t.PreteMarquesAffichage().size(), 2u);
    EXPECT_EQ(t.PreteMarquesAffichage().front().texte, UniChaine(u"marque7"));
    EXPECT_EQ(t.PreteMarquesAffichage().back().noMarque, 300);

    // A module that keeps the neutral marks hides them.
    XMLGenerateurOuvrageImpl::Marque neutre;
    // The qualified call passes over the override in ModuleTraduction and runs the base class's
    // own version.
    francais.LibparlanceAbs::RemplisMarque(contexte, neutre, 7);
    EXPECT_TRUE(neutre.cachee);
}

TEST_F(StructureTraductionAffichage, Failures)
{
    // Nothing to show.
    TraductionAffichage vide({}, {}, 0, 0, 0, 0, 0);
    EXPECT_FALSE(vide.PrepareDonneesAffichage(interface, nullptr));
    EXPECT_TRUE(interface.demandes.empty());

    // A target word without word result.
    interface.sansResultat = 8;
    TraductionAffichage sansMot({}, Forme(u"x"), 0, 8, 0, 0, 0);
    EXPECT_FALSE(sansMot.PrepareDonneesAffichage(interface, nullptr));

    // An exception inside.
    interface.lance = true;
    // The interface throws on word 7, and the exception must not reach the caller: it becomes a
    // false return.
    TraductionAffichage panne({}, Forme(u"x"), 0, 7, 0, 0, 0);
    EXPECT_FALSE(panne.PrepareDonneesAffichage(interface, nullptr));
    interface.lance = false;

    // Mark codes and no module for the target language; without marks the same
    // translation is prepared.
    libparlance::RetireModuleEnProcessus(&anglais);
    // No target word is given, so the word request cannot be what fails; the mark code is the one
    // difference from sansMarque below. The list of marks must stay empty after the failure.
    TraductionAffichage marquee({7}, Forme(u"x"), 0, 0, 0, 0, 0);
    EXPECT_FALSE(marquee.PrepareDonneesAffichage(interface, nullptr));
    EXPECT_TRUE(marquee.PreteMarquesAffichage().empty());
    TraductionAffichage sansMarque({}, Forme(u"x"), 0, 0, 0, 0, 0);
    EXPECT_TRUE(sansMarque.PrepareDonneesAffichage(interface, nullptr));
}

TEST_F(StructureTraductionAffichage, RegionalWrittenFormsByLanguage)
{
    // One block with two written forms, each in an element named after a region: "trad" selects
    // "oignon" and "rect" selects "ognon".
    std::u16string const bloc = u"<graphie_region><trad>oignon</trad><rect>ognon</rect></graphie_region>";
    StructureTraduction::Chaines chaines;
    // All eleven strings get the same block, so any difference between them afterwards comes from
    // the module that resolved them.
    for (nbk::ChaineN *c : {&chaines.formulation, &chaines.contexte, &chaines.contexteGrammaticalSource,
                            &chaines.exempleGrammaticalSource, &chaines.contexteGrammaticalCible,
                            &chaines.exempleGrammaticalCible, &chaines.prefixe, &chaines.forme, &chaines.suffixe,
                            &chaines.sujet, &chaines.objet})
        *c = nbk::ChaineN(bloc);
    // The two languages get opposite regions, so the result names the module used: "ognon" for the
    // French source side, "oignon" for the English target side.
    francais.region = nbk::ChaineN(u"rect");
    anglais.region = nbk::ChaineN(u"trad");
    TraductionAffichage t({}, chaines, 0, 0, 0, 0, 0);
    ASSERT_TRUE(t.PrepareDonneesAffichage(interface, nullptr));
    nbk::ChaineN const source(u"ognon"), cible(u"oignon"), brut(bloc);
    EXPECT_EQ(t.PreteFormulation(), source);
    EXPECT_EQ(t.PreteContexte(), source);
    EXPECT_EQ(t.PreteContexteGrammaticalSource(), source);
    EXPECT_EQ(t.PreteExempleGrammaticalSource(), source);
    EXPECT_EQ(t.PreteContexteGrammaticalCible(), cible);
    EXPECT_EQ(t.PreteExempleGrammaticalCible(), cible);
    EXPECT_EQ(t.PretePrefixe(), cible);
    EXPECT_EQ(t.PreteForme(), cible);
    EXPECT_EQ(t.PreteSuffixe(), cible);
    EXPECT_EQ(t.PreteSujet(), brut) << "subject and object are kept as stored";
    EXPECT_EQ(t.PreteObjet(), brut);

    // Without the source language's module, its strings stay as stored.
    libparlance::RetireModuleEnProcessus(&francais);
    // The missing source module does not fail the preparation either: the formulation keeps its
    // raw block, while the form is still resolved by the English module.
    TraductionAffichage u({}, chaines, 0, 0, 0, 0, 0);
    ASSERT_TRUE(u.PrepareDonneesAffichage(interface, nullptr));
    EXPECT_EQ(u.PreteFormulation(), brut);
    EXPECT_EQ(u.PreteForme(), cible);
}

// Follows one translation from its codes and numbers to the XML: PrepareDonneesAffichage fills the
// display strings, then GenereHTML writes them.
TEST_F(StructureTraductionAffichage, PreparedTranslationInTheArticle)
{
    StructureTraduction::Chaines chaines;
    // No region is set on the modules in this test, and the form in the trad element, "vieux", is
    // the one that must come out.
    chaines.contexte = nbk::ChaineN(u"<graphie_region><trad>vieux</trad><rect>ancien</rect></graphie_region>");
    chaines.sujet = nbk::ChaineN(u"<i>x</i>");
    // Mark code 5, target word 7, the passive property and form type 1 bring the mark, the keys,
    // the passive text and the computed form into the same output.
    TraductionAffichage t({5}, chaines, 0, 7, 0, StructureTraduction::kSensPassif, 1);
    MotTraduit source(3, u"cheval", eLangue::Francais);
    ASSERT_TRUE(t.PrepareDonneesAffichage(interface, &source));
    GenerateurEssai generateur;
    // The sense 2 is not zero, which is enough for the fragment and key attributes to be written
    // although the flag after the separator is false.
    t.GenereHTML({2}, true, generateur, UniChaine(u"<&>"), false, false, std::nullopt);
    std::u16string const xml(generateur.PreteXML().Texte());
    // Comparing the start as one string also fixes the order of the attributes, and shows the
    // separator "<&>" escaped as "&lt;&amp;&gt;".
    EXPECT_TRUE(xml.starts_with(u"<traduction fragment=\"frag:mot7\" id_mot=\"cle1:mot7\" id_mot_flexion=\"cle3:mot7\" "
                                u"no_sens_cible=\"2\" langue_iso_cible=\"en\" separateur=\"&lt;&amp;&gt;\">"))
        << std::string(xml.begin(), xml.end());
    EXPECT_NE(xml.find(u"<sens_passif>passif cheval fr</sens_passif>"), std::u16string::npos);
    EXPECT_NE(xml.find(u"marque5"), std::u16string::npos);
    EXPECT_NE(xml.find(u"<chaine>f1 mot7 en</chaine>"), std::u16string::npos);
    // Stored text is escaped into the elements: no markup of its own gets through.
    EXPECT_NE(xml.find(u"<contexte>vieux</contexte>"), std::u16string::npos);
    EXPECT_NE(xml.find(u"<sujet>&lt;i&gt;x&lt;/i&gt;</sujet>"), std::u16string::npos);
    EXPECT_EQ(xml.find(u"<i>"), std::u16string::npos);
    EXPECT_TRUE(xml.ends_with(u"</traduction>"));
}

// The fragment and the keys went into their attributes as they were: a quote
// in dictionary data ended the attribute and added one of its own.
TEST_F(StructureTraductionAffichage, KeysAndFragmentCannotBreakTheirAttributes)
{
    StructureTraduction::Chaines chaines;
    TraductionAffichage t({}, chaines, 0, 7, 0, 0, 1);
    // The strings are set directly and GenereHTML runs without any preparation, so the values
    // reach the writer exactly as given here.
    t.PreteFragmentEncoday() = UniChaine(u"f\" onclick=\"alert(1)");
    t.PreteClePrimaireMot() = UniChaine(u"<script>x</script>");
    t.PreteClePrimaireMotFlexion() = UniChaine(u"a'&b");
    GenerateurEssai generateur;
    t.GenereHTML({2}, false, generateur, UniChaine(u","), true, false, std::nullopt);
    std::u16string const xml(generateur.PreteXML().Texte());
    // Shows the escape of each special character: a double quote gives &quot;, an apostrophe
    // &#39;, an ampersand &amp; and angle brackets &lt; and &gt;.
    EXPECT_TRUE(xml.starts_with(u"<traduction fragment=\"f&quot; onclick=&quot;alert(1)\" "
                                u"id_mot=\"&lt;script&gt;x&lt;/script&gt;\" id_mot_flexion=\"a&#39;&amp;b\" "))
        << std::string(xml.begin(), xml.end());
    EXPECT_EQ(xml.find(u"<script>"), std::u16string::npos);
}

// Compares the static MotResultat, which gathers the results of a whole list, with the method of
// the same name on one translation.
TEST_F(StructureTraductionAffichage, WordResultsOfTheTargets)
{
    interface.sansResultat = 8;
    interface.resultatVide = 9;
    std::vector<std::unique_ptr<StructureTraduction>> traductions;
    // Word 8 has no result, 0 is no target and 9 gives an empty result, so 7 and 3 remain and must
    // keep this order.
    for (uint32_t mot : {7u, 8u, 0u, 9u, 3u})
        traductions.push_back(std::make_unique<TraductionAffichage>(nbk::ListeC<uint16_t>{}, Forme(u"x"), 0, mot, 0,
                                                                    0, 0));
    auto const mots = StructureTraduction::MotResultat(traductions, interface);
    ASSERT_EQ(mots.size(), 2u) << "no result, no target word and an empty result are left out";
    EXPECT_EQ(mots[0]->NoMot(), 7);
    EXPECT_EQ(mots[1]->NoMot(), 3);
    EXPECT_EQ(mots[1]->DonneLangue(), eLangue::Anglais);
    // Index 3 is the translation to word 9: its empty result is turned into a null pointer, not
    // handed on.
    EXPECT_EQ(traductions[3]->MotResultat(interface), nullptr);
    // Words 8 and 9 were asked for with both flags set like the others; for word 0 no request may
    // appear at all.
    for (auto const &d : interface.demandes)
        EXPECT_TRUE(d.drapeau1 && d.drapeau2 && d.noMot != 0);
}
