/*
 * Replays sequences of tags through a small schema and checks, after each tag, both the code
 * returned and the node the schema then stands on. The fixture links entree under racine and
 * registers b as always accepted. The position carries over from one Suis call to the next inside
 * a test, so a later table starts where the former one ended. Among the expected codes, 0 means
 * accepted, 1 refused and 3 tolerated.
 */
#include "libcorekit/markup/SchemaXML.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libcorekit/markup/Balise.h"

namespace {

using nbk::ChaineN;
using nbk::NoeudXML;
using nbk::SchemaXML;

class SchemaXMLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        racine = std::make_shared<NoeudXML>(ChaineN(u"racine"));
        entree = std::make_shared<NoeudXML>(ChaineN(u"entree"));
        NoeudXML::Lie(racine, entree);
        schema.AjouteEnfantRacine(racine);
        schema.AccepteEnfantTjrsAcceptay(std::make_shared<NoeudXML>(ChaineN(u"b")));
    }

    static std::string Courant(SchemaXML const &s)
    {
        auto const n = s.PreteMonNoeudCourant();
        return n ? nbk::to_string(n->monNom) : "-";
    }

    // Each step: a tag text, the code expected, the current node after it ("-": none).
    struct Etape {
        std::u16string balise;
        int code;
        std::string courant;
    };
    void Suis(std::vector<Etape> const &etapes, SchemaXML &s)
    {
        for (auto const &e : etapes) {
            // Narrowing char16_t to char keeps the trace readable for ASCII tags only, which is
            // what the tables hold.
            SCOPED_TRACE(std::string(e.balise.begin(), e.balise.end()));
            EXPECT_EQ(s.Navigue(nbk::Balise::ConstruitBalise(ChaineN(e.balise))), e.code);
            EXPECT_EQ(Courant(s), e.courant);
        }
    }
    void Suis(std::vector<Etape> const &etapes) { Suis(etapes, schema); }

    // Shared with the schema, so a test can change a flag here between two steps and the next
    // Navigue sees it.
    std::shared_ptr<NoeudXML> racine;
    std::shared_ptr<NoeudXML> entree;
    SchemaXML schema;
};

TEST_F(SchemaXMLTest, StructureAttendue)
{
    Suis({{u"<racine>", 0, "racine"},
          {u"<entree>", 0, "entree"},
          {u"</entree>", 0, "racine"},
          {u"</racine>", 0, "-"}});
}

TEST_F(SchemaXMLTest, HorsSchemaEtTolere)
{
    Suis({{u"<autre>", 1, "-"}, {u"<racine>", 0, "racine"}, {u"<autre>", 1, "racine"}});
    racine->tolereInconnus = true;
    Suis({{u"<autre>", 3, "racine"}, {u"</autre>", 3, "racine"}});
}

TEST_F(SchemaXMLTest, ToujoursAccepteCreeUnNoeudTolerant)
{
    racine->marqueHeritee = true;
    // With no current node, b is accepted but nothing is created: the position stays empty and
    // racine gains no child.
    Suis({{u"<b>", 0, "-"}});
    EXPECT_FALSE(racine->mesEnfants.Contient(ChaineN(u"b")));
    Suis({{u"<racine>", 0, "racine"}, {u"<entree>", 0, "entree"}, {u"<b>", 0, "b"}});
    auto const b = schema.PreteMonNoeudCourant();
    EXPECT_TRUE(b->estNoeudInconnu && b->tolereInconnus);
    EXPECT_FALSE(b->marqueHeritee);
    EXPECT_EQ(b->monParent.lock(), entree);
    EXPECT_EQ(*entree->mesEnfants.DonneValeur(ChaineN(u"b")), b);
    // Foreign content inside it is tolerated; its closing tag goes back up with 3.
    Suis({{u"<x>", 3, "b"}, {u"</x>", 3, "b"}, {u"</b>", 3, "entree"}});
}

TEST_F(SchemaXMLTest, FermeturesInattendues)
{
    Suis({{u"</racine>", 1, "-"}, {u"<racine>", 0, "racine"}, {u"</autre>", 1, "racine"}});
    racine->tolereInconnus = true;
    Suis({{u"</autre>", 3, "racine"}});
    // A nested node that is not tolerant moves up whatever the name.
    Suis({{u"<entree>", 0, "entree"}, {u"</autre>", 0, "racine"}});
    // racine is tolerant by now, so the refusal that follows shows that the position itself was
    // cleared.
    schema.ReinitialisePosition();
    Suis({{u"</racine>", 1, "-"}});
}

TEST_F(SchemaXMLTest, BalisesOuvrantesFermantes)
{
    // A self-closing tag for a known child moves into it and stays there. Under entree, an unknown
    // one and even b answer 0 without moving.
    Suis({{u"<autre/>", 1, "-"}, {u"<racine/>", 0, "racine"}, {u"<entree/>", 0, "entree"},
          {u"<autre/>", 0, "entree"}, {u"<b/>", 0, "entree"}});
    entree->tolereInconnus = true;
    Suis({{u"<autre/>", 3, "entree"}});
}

TEST_F(SchemaXMLTest, UneCopieNavigueSeuleMaisPartageLesNoeuds)
{
    Suis({{u"<racine>", 0, "racine"}});
    // The copy has its own position but the same nodes: the b it creates shows up under the shared
    // entree.
    SchemaXML copie(schema);
    Suis({{u"<entree>", 0, "entree"}, {u"<b>", 0, "b"}}, copie);
    EXPECT_EQ(Courant(schema), "racine");
    EXPECT_TRUE(entree->mesEnfants.Contient(ChaineN(u"b")));
    Suis({{u"<entree>", 0, "entree"}, {u"<b>", 0, "b"}});
}

TEST_F(SchemaXMLTest, UnEmpilementHostileDeNoeudsInconnusSeLibere)
{
    Suis({{u"<racine>", 0, "racine"}});
    auto const b = nbk::Balise::ConstruitBalise(ChaineN(u"<b>"));
    // Opens 300000 tags without closing one. Releasing such a chain by one nested destructor call
    // per level could exhaust the stack.
    for (int i = 0; i < 300000; ++i)
        ASSERT_EQ(schema.Navigue(b), SchemaXML::NavigationAcceptee);
    schema.ReinitialisePosition();
    racine->mesEnfants.Vide();
}

} // namespace
