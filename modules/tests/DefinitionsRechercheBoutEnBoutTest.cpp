// The description column of an advanced search on the real modules: a result
// word's definition is read from its language's definitions article on the
// staged data, through the engine's lexical interface, with no code of the
// module's own.

#include <list>
#include <memory>
#include <string>

#include "libparlance/definitions/SourceDefinitionsRovavo.h"
#include "libparlance/searchcriteria/CalculeurDefinitionSensRA.h"
#include "libparlance/searchcriteria/MotRechercheAvanceeImpl.h"
#include "modules/tests/InterfaceBoutEnBout.h"

namespace boutenbout {
namespace {

std::string U8R(nbk::ChaineN const &c)
{
    return UniChaine(c).DonneUTF8().get();
}

class DefinitionsRechercheBoutEnBout : public BoutEnBoutAvecInterface {
protected:
    // The result word of a dictionary word, for a sense.
    MotRechercheAvanceeImpl MotRecherche(InterfaceRovavo_MotResultat const &r, uint8_t noSens)
    {
        MotRechercheAvanceeImpl mot;
        mot.noMot = static_cast<unsigned int>(r.NoMot());
        mot.noSens = noSens;
        mot.langue = r.DonneLangue();
        mot.identDico = r.IdentDico();
        mot.categ.first = r.NoCateg();
        mot.forme = nbk::ChaineN(std::u16string_view(r.ChaineMotSansAffixes().Texte()));
        mot.indexExpression = MotRechercheAvanceeImpl::kSansExpression;
        return mot;
    }
};

// The English noun "bank": each sense number gives that sense's gloss, read
// from the staged WordNet senses in article order. The staged senses carry
// no usage marks, so the gloss stands alone.
TEST_F(DefinitionsRechercheBoutEnBout, EnglishSenseGivesItsGlossFromTheArticle)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> bank = Mot(u"bank", eLangue::Anglais, "nom");
    ASSERT_NE(bank, nullptr);
    struct Cas {
        uint8_t noSens;
        char const *attendu;
    } const kCas[] = {
        {1, "a financial institution that accepts deposits and channels the money into lending activities"},
        {0, "sloping land (especially the slope beside a body of water)"},
        {9, "a flight maneuver; aircraft tips laterally about its longitudinal axis (especially in turning)"},
        // Past the entry's last sense.
        {10, ""},
        {200, ""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(static_cast<int>(c.noSens));
        MotRechercheAvanceeImpl mot = MotRecherche(*bank, c.noSens);
        EXPECT_EQ(U8R(mot.Definition(*Moteur::contexte, interface.get())), c.attendu);
        // Computed once: the same text again.
        EXPECT_EQ(U8R(mot.Definition(*Moteur::contexte, interface.get())), c.attendu);
    }
    // A word result read through the English interface itself rather than
    // the multilingual one finds the same article.
    MotRechercheAvanceeImpl mot = MotRecherche(*bank, 1);
    auto *anglais = interface->DonneInterfaceRovavoPourLangue(eLangue::Anglais);
    ASSERT_NE(anglais, nullptr);
    EXPECT_EQ(U8R(mot.Definition(*Moteur::contexte, anglais)),
              "a financial institution that accepts deposits and channels the money into lending activities");
    // Without a lexical interface there is nothing to read.
    MotRechercheAvanceeImpl seul = MotRecherche(*bank, 1);
    EXPECT_EQ(U8R(seul.Definition(*Moteur::contexte, nullptr)), "");
}

// The words of a definition criterion are highlighted in the gloss through
// their forms in the lexicon; a number without an entry adds nothing.
TEST_F(DefinitionsRechercheBoutEnBout, DefinitionCriterionWordsAreHighlightedInTheGloss)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> bank = Mot(u"bank", eLangue::Anglais, "nom");
    std::unique_ptr<InterfaceRovavo_MotResultat> money = Mot(u"money", eLangue::Anglais, "nom");
    ASSERT_NE(bank, nullptr);
    ASSERT_NE(money, nullptr);
    MotRechercheAvanceeImpl mot = MotRecherche(*bank, 1);
    mot.MetsValeur(eTypeIdentValDynamique::NosMotsSurligner,
                   ValeurDynamiqueRechAvancee(ValeurDynamiqueRechAvancee::ListeEntiers{
                       static_cast<unsigned int>(money->NoMot()), 0x7FFFFFF0u}));
    EXPECT_EQ(U8R(mot.Definition(*Moteur::contexte, interface.get())),
              "a financial institution that accepts deposits and channels the <surlignay>money</surlignay> into "
              "lending activities");
}

// The real modules' usage marks: an English textual mark gives its long
// label; a mark of another kind, an unknown number and a language without a
// module give none.
TEST_F(DefinitionsRechercheBoutEnBout, TextualMarksComeFromTheLanguagesModule)
{
    std::unique_ptr<SourceDefinitionsRA> source = CreeSourceDefinitionsRA(interface.get(), eLangue::Anglais);
    ASSERT_NE(source, nullptr);
    UniChaine libelle;
    EXPECT_TRUE(source->DonneLibelleMarqueTextuelle(eLangue::Anglais, 15, libelle));
    EXPECT_EQ(std::string(libelle.DonneUTF8().get()), "(slang)");
    for (uint16_t no : {uint16_t{1}, uint16_t{8}, uint16_t{0}, uint16_t{0xFFFF}}) {
        UniChaine aucun;
        EXPECT_FALSE(source->DonneLibelleMarqueTextuelle(eLangue::Anglais, no, aucun)) << no;
        EXPECT_TRUE(aucun.EstVide());
    }
    UniChaine autre;
    EXPECT_FALSE(source->DonneLibelleMarqueTextuelle(static_cast<eLangue>(3), 15, autre));
    // No source for a language no module is loaded for.
    EXPECT_EQ(CreeSourceDefinitionsRA(interface.get(), static_cast<eLangue>(3)), nullptr);
}

// An article's sense as the real modules' marks label it: the staged senses
// carry no marks, so the sense is written here as the definitions generator
// lists it (another wording first, the definition with its marks, a data
// line), and its marks are the modules' own.
TEST_F(DefinitionsRechercheBoutEnBout, SenseMarksAreLabelledByTheLanguagesModule)
{
    using Impl = XMLGenerateurDefinitionsImpl;
    Impl::DefinitionPourIndex definition;
    Impl::FormulationPourIndex autre;
    autre.type = Impl::FormulationPourIndex::kFormulation;
    autre.texte = UniChaine(u"other wording");
    autre.nosMarques = {3};
    Impl::FormulationPourIndex propre;
    propre.type = Impl::FormulationPourIndex::kDefinition;
    propre.texte = UniChaine(u"a sum of money");
    // informal (usage), the textual mark, an unknown number, a regional label.
    propre.nosMarques = {1, 15, 999, 70000, 8};
    Impl::FormulationPourIndex ligne;
    ligne.type = Impl::FormulationPourIndex::kDefinition;
    ligne.texte = UniChaine(u"Population: 12");
    definition.formulations = {autre, propre, ligne};

    // A source whose article is that one sense, with the real module's marks.
    class SourceUnSens : public SourceDefinitionsRA {
    public:
        SourceUnSens(SourceDefinitionsRA &reelle, SensRA sens) : reelle(reelle), sens(std::move(sens)) {}
        nbk::ChaineN DonneResume(MotRechercheAvanceeImpl const &, int) override { return {}; }
        bool DonneArticle(MotRechercheAvanceeImpl const &, unsigned int, std::list<SensRA> &liste,
                          std::list<LocutionRA> &) override
        {
            liste = {sens};
            return true;
        }
        bool DonneLocutions(unsigned int, std::list<LocutionRA> &) override { return false; }
        bool DonneLibelleMarqueTextuelle(eLangue langue, uint16_t no, UniChaine &libelle) override
        {
            return reelle.DonneLibelleMarqueTextuelle(langue, no, libelle);
        }
        std::list<UniChaine> DonneFormesASurligner(nbk::ListeT<unsigned int> const &, eLangue) override { return {}; }
        SourceDefinitionsRA &reelle;
        SensRA sens;
    };
    struct Cas {
        eLangue langue;
        char const *attendu;
    } const kCas[] = {
        {eLangue::Anglais, "<i>informal</i> <i>(slang)</i> <i>British</i>: a sum of money"},
        {eLangue::Francais, "<i>familier</i>, <i>(anglicisme)</i> ou <i>québécisme</i>\u00a0: a sum of money"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(static_cast<int>(c.langue));
        std::unique_ptr<SourceDefinitionsRA> reelle = CreeSourceDefinitionsRA(interface.get(), c.langue);
        ASSERT_NE(reelle, nullptr);
        SourceUnSens source(*reelle, SourceDefinitionsRovavo::SensPourIndex(definition, *Moteur::contexte, c.langue));
        MotRechercheAvanceeImpl mot;
        mot.noMot = 1;
        mot.noSens = 0;
        mot.langue = c.langue;
        mot.indexExpression = MotRechercheAvanceeImpl::kSansExpression;
        EXPECT_EQ(U8R(mot.Definition(source)), c.attendu);
    }
    // A sense whose only text is another wording has no definition to show.
    Impl::DefinitionPourIndex sansDefinition;
    sansDefinition.formulations = {autre};
    EXPECT_TRUE(SourceDefinitionsRovavo::SensPourIndex(sansDefinition, *Moteur::contexte, eLangue::Anglais).empty());
}

// The French dictionary holds a thesaurus and no definitions, and no entry
// summary of the kind a whole-entry result shows: a French result's
// description is empty, for every sense number and for the whole entry.
TEST_F(DefinitionsRechercheBoutEnBout, FrenchWordHasNoDefinitionInTheStagedData)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> maison = Mot(u"maison", eLangue::Francais, "nom");
    ASSERT_NE(maison, nullptr);
    for (uint8_t noSens : {uint8_t{255}, uint8_t{0}, uint8_t{1}}) {
        MotRechercheAvanceeImpl mot = MotRecherche(*maison, noSens);
        EXPECT_EQ(U8R(mot.Definition(*Moteur::contexte, interface.get())), "") << static_cast<int>(noSens);
    }
}

// Numbers no entry has, an entry without senses and an expression whose host
// is beyond the lexicon give an empty text, never a throw.
TEST_F(DefinitionsRechercheBoutEnBout, MissingEntriesAndSensesGiveAnEmptyDefinition)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> although = Mot(u"although", eLangue::Anglais, nullptr);
    std::unique_ptr<InterfaceRovavo_MotResultat> bank = Mot(u"bank", eLangue::Anglais, "nom");
    ASSERT_NE(although, nullptr);
    ASSERT_NE(bank, nullptr);
    struct Cas {
        char const *nom;
        InterfaceRovavo_MotResultat const *base;
        unsigned int noMot; // 0: the base's
        unsigned int noMotHote;
        uint16_t indexExpression;
        uint8_t noSens;
    } const kCas[] = {
        {"entry without senses, first sense", although.get(), 0, 0, MotRechercheAvanceeImpl::kSansExpression, 0},
        {"entry without senses, any sense", although.get(), 0, 0, MotRechercheAvanceeImpl::kSansExpression, 255},
        {"number past the lexicon", bank.get(), 9'000'000, 0, MotRechercheAvanceeImpl::kSansExpression, 0},
        {"largest signed number", bank.get(), 0x7FFFFFFF, 0, MotRechercheAvanceeImpl::kSansExpression, 1},
        {"largest number", bank.get(), 0xFFFFFFFF, 0, MotRechercheAvanceeImpl::kSansExpression, 1},
        {"whole entry past the lexicon", bank.get(), 0xFFFFFFFF, 0, MotRechercheAvanceeImpl::kSansExpression, 255},
        {"host past the lexicon", bank.get(), 9'000'000, 0xFFFFFFFF, 0, 255},
        {"expression index past the host's locutions", bank.get(), 0, static_cast<unsigned int>(bank->NoMot()),
         0xFFFE, 255},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        MotRechercheAvanceeImpl mot = MotRecherche(*c.base, c.noSens);
        if (c.noMot != 0)
            mot.noMot = c.noMot;
        mot.noMotHote = c.noMotHote;
        mot.indexExpression = c.indexExpression;
        nbk::ChaineN texte;
        EXPECT_NO_THROW(texte = mot.Definition(*Moteur::contexte, interface.get()));
        EXPECT_EQ(U8R(texte), "");
    }
}

// An English multi-word entry is an entry of its own: its result gives its
// own gloss. The staged articles list no locutions under their host, so the
// first definition of a locution of "bank" is empty, as is an expression of
// "bank" that names one.
TEST_F(DefinitionsRechercheBoutEnBout, MultiWordEntryGivesItsOwnGlossAndTheHostHoldsNoLocution)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> compte = Mot(u"bank account", eLangue::Anglais, nullptr);
    std::unique_ptr<InterfaceRovavo_MotResultat> bank = Mot(u"bank", eLangue::Anglais, "nom");
    ASSERT_NE(compte, nullptr);
    ASSERT_NE(bank, nullptr);
    MotRechercheAvanceeImpl mot = MotRecherche(*compte, 0);
    EXPECT_EQ(U8R(mot.Definition(*Moteur::contexte, interface.get())), "a fund that a customer has entrusted to a bank and from which the customer can make withdrawals");

    std::unique_ptr<SourceDefinitionsRA> source = CreeSourceDefinitionsRA(interface.get(), eLangue::Anglais);
    ASSERT_NE(source, nullptr);
    CalculeurDefinitionSensRechercheAvancee const &calculeur = *CalculeurDefinitionSensRechercheAvancee::Partagee();
    for (unsigned int noMot : {static_cast<unsigned int>(bank->NoMot()), static_cast<unsigned int>(compte->NoMot())}) {
        std::list<LocutionRA> locutions;
        EXPECT_TRUE(source->DonneLocutions(noMot, locutions));
        EXPECT_TRUE(locutions.empty());
        EXPECT_EQ(U8R(calculeur.DonneDefinition(*source, noMot, 0)), "");
    }
    // A number without an entry: no article at all.
    std::list<LocutionRA> aucune;
    EXPECT_FALSE(source->DonneLocutions(0xFFFFFFFF, aucune));
    EXPECT_FALSE(source->DonneLocutions(0, aucune));
    EXPECT_EQ(U8R(calculeur.DonneDefinition(*source, 9'000'000, 0)), "");
}

} // namespace
} // namespace boutenbout
