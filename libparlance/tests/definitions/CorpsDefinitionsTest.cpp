// The body of the definitions block: small golden documents for a sense and a
// super-sense, the proper-name information lines, and bodies built from bad
// trees (deep, wide, hostile or broken texts) that must stay well-formed XML.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QString>
#include <QXmlStreamReader>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/persodicts/EchangeDicoPerso.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/GenerateursFixture.h"

namespace {

using Impl = XMLGenerateurDefinitionsImpl;
using Niveau = Impl::Niveau;

class GenerateurCorps : public fixture::GenerateurDefinitionsFixture {
public:
    using GenerateurDefinitionsFixture::GenerateurDefinitionsFixture;
    using Impl::GenereXMLCorpsDef;
    using Impl::GenereXMLLstNiveau;
    using Impl::GenereXMLNiveau;
    using Impl::compteurDefinitions;
    using Impl::kProfondeurEcritureMaximale;
};

// The text parsed as one XML document under a root; the parser's message on
// failure, empty on success.
std::string ErreurXML(UniChaine const &xml)
{
    QXmlStreamReader lecteur(QStringLiteral("<racine>") + QString::fromStdU16String(xml.Texte()) +
                             QStringLiteral("</racine>"));
    while (!lecteur.atEnd())
        lecteur.readNext();
    return lecteur.hasError() ? lecteur.errorString().toStdString() : std::string();
}

std::u16string Texte(UniChaine const &u) { return u.Texte(); }

class CorpsDefinitions : public testing::Test {
protected:
    CorpsDefinitions()
    {
        g.PreteMotHomographe() = XMLGenerateurOuvrageImpl::MotHomographe(
            eLangue::Francais, UniChaine(u"chien"), UniChaine(u"chien"), UniChaine(u"chien"), UniChaine(u"chien"),
            UniChaine(u"n."), UniChaine(u"nom"), false, false);
    }
    UniChaine Corps()
    {
        g.ConsolideStruct();
        g.CalculeCardinalites();
        g.PreteXML().Vide();
        g.GenereXMLCorpsDef();
        return g.PreteXML();
    }

    testing::NiceMock<fixture::ContextePersoLexique> contexte;
    GenerateurCorps g{contexte, UniChaine(u"chien"), fixture::ArticleFixture()};
};

TEST_F(CorpsDefinitions, GoldenSenseWithFormulationExamplesAndSubSense)
{
    Niveau &d = g.AjouteDefinition();
    d.idSens = 41;
    d.texte = u"Mammifère <i>domestique</i>.";
    d.formulations.push_back({{}, UniChaine(u"chien de garde"), 1});
    d.exemples.push_back({{}, UniChaine(u"Un chien fidèle."), 0});
    Niveau &s = d.AjouteSousNiveau();
    s.idSens = 42;
    s.texte = u"Homme méprisable.";
    EXPECT_EQ(Texte(Corps()), std::u16string(u"<contenu><niveau type=\"normal\">"
                                             u"<definition id_sens=\"41\"><ligne>"
                                             u"<formulation style=\"metalangage\">chien de garde</formulation>\n"
                                             u"<atome>Mammifère <i>domestique</i>.</atome>\n"
                                             u"<liste_exemples nb=\"1\"><exemple>Un chien fidèle.</exemple>\n"
                                             u"</liste_exemples>\n</ligne>\n"
                                             u"<niveau type=\"normal\"><definition id_sens=\"42\"><ligne>"
                                             u"<atome>Homme méprisable.</atome>\n</ligne>\n</definition>\n"
                                             u"</niveau>\n</definition>\n</niveau>\n</contenu>"));
    EXPECT_EQ(g.compteurDefinitions, 2);
}

TEST_F(CorpsDefinitions, GoldenSuperSenseAndAHiddenSense)
{
    g.MetsCensure(true);
    Niveau &super = g.AjouteDefinition();
    super.estSuperSens = true;
    super.titre = u"Zoologie";
    Niveau &d = super.AjouteSousNiveau();
    d.idSens = 7;
    d.texte = u"Canidé.";
    Niveau &cache = super.AjouteSousNiveau();
    cache.texte = u"Sens grossier.";
    cache.marques.emplace_back();
    cache.marques.back().censure = true;
    cache.marques.back().cachee = true;
    EXPECT_EQ(Texte(Corps()), std::u16string(u"<contenu><niveau type=\"normal\">"
                                             u"<supersens estOtherExpressions=\"0\"><ligne><titre_sens>Zoologie"
                                             u"</titre_sens></ligne>\n"
                                             u"<niveau type=\"normal\"><definition id_sens=\"7\"><ligne>"
                                             u"<atome>Canidé.</atome>\n</ligne>\n</definition>\n</niveau>\n"
                                             u"</supersens>\n</niveau>\n</contenu>"));
}

TEST_F(CorpsDefinitions, ProperNameInformationAndNotes)
{
    Niveau &d = g.AjouteDefinition();
    d.texte = u"Pays d’Europe.";
    d.coordonnees.emplace_back();
    d.coordonnees.back().nomLieu = u"France";
    Niveau &villes = d.AjouteSousNiveau();
    villes.estLigneTextuelle = true;
    villes.texte = u"Villes : Lyon, Lille.";
    Niveau &origine = d.AjouteSousNiveau();
    origine.estLigneTextuelle = true;
    origine.texte = u"Pays origine : Gaule";
    Niveau &note = d.AjouteSousNiveau();
    note.estAnnotation = true;
    note.parent = nullptr;
    note.texte = u"Voir aussi Hexagone.";
    UniChaine const corps = Corps();
    EXPECT_EQ(ErreurXML(corps), "");
    std::u16string const t = Texte(corps);
    EXPECT_NE(t.find(u"<nompropre><info><etiquette>Emplacement</etiquette>\n<valeur>France.</valeur>\n</info>\n"),
              std::u16string::npos)
        << QString::fromStdU16String(t).toStdString();
    EXPECT_NE(t.find(u"<valeur><clicmot_surlignement>Lyon</clicmot_surlignement>,<clicmot_surlignement> Lille"
                     u"</clicmot_surlignement>.</valeur>"),
              std::u16string::npos);
    EXPECT_EQ(t.find(u"Gaule"), std::u16string::npos);
    EXPECT_NE(t.find(u"<def_annotation>Voir aussi Hexagone.</def_annotation>"), std::u16string::npos);
    // The sub-list writes its information before its levels.
    EXPECT_LT(t.find(u"<nompropre>"), t.find(u"<def_annotation>"));
    // Information lines do not move the counter of senses.
    EXPECT_EQ(g.compteurDefinitions, 1);
}

TEST_F(CorpsDefinitions, BrokenTextsStayWellFormed)
{
    char16_t const brise[] = {u'a', 0xD800, u'b', 0xDC00, u'\x01', u'c', 0};
    std::vector<UniChaine> const textes = {
        UniChaine(u"<i>non fermé"),
        UniChaine(u"fermé</b> sans ouverture"),
        UniChaine(u"<i><b>croisé</i></b>"),
        UniChaine(u"a < b & c > d"),
        UniChaine(brise),
        UniChaine(u"<script>alert(1)</script"),
    };
    for (UniChaine const &t : textes) {
        Niveau &d = g.AjouteDefinition();
        d.texte = t;
        d.titre = t;
        d.exemples.push_back({{}, t, 0});
        d.formulations.push_back({{}, t, 0});
    }
    EXPECT_EQ(ErreurXML(Corps()), "");
}

TEST_F(CorpsDefinitions, AHostilePersonalDefinitionThroughTheCleanerRendersNoActiveContent)
{
    UniChaine const hostile(u"<script>alert('x')</script><b onclick=\"vol()\">gras</b> "
                            u"<a href=\"javascript:vol()\">lien</a><img src=x onerror=vol()> "
                            u"<a href=\"https://exemple.org\">bon</a>");
    Niveau &d = g.AjouteDefinition();
    d.texte = rdico::NettoieBalisageDefinition(hostile);
    UniChaine const corps = Corps();
    EXPECT_EQ(ErreurXML(corps), "");
    QXmlStreamReader lecteur(QStringLiteral("<racine>") + QString::fromStdU16String(corps.Texte()) +
                             QStringLiteral("</racine>"));
    while (!lecteur.atEnd()) {
        lecteur.readNext();
        if (!lecteur.isStartElement())
            continue;
        EXPECT_NE(lecteur.name().toString(), QStringLiteral("script"));
        EXPECT_NE(lecteur.name().toString(), QStringLiteral("img"));
        for (auto const &a : lecteur.attributes()) {
            EXPECT_FALSE(a.name().toString().startsWith(QStringLiteral("on"))) << a.name().toString().toStdString();
            EXPECT_FALSE(a.value().toString().trimmed().startsWith(QStringLiteral("javascript:"),
                                                                   Qt::CaseInsensitive));
        }
    }
    EXPECT_NE(corps.Texte().find(u"https://exemple.org"), std::u16string::npos);
}

TEST_F(CorpsDefinitions, DeepAndWideTreesGiveBoundedWellFormedBodies)
{
    Niveau *n = &g.AjouteDefinition();
    n->texte = u"racine";
    for (int i = 0; i < 1000; ++i) {
        n = &n->AjouteSousNiveau();
        n->texte = u"plus bas";
    }
    for (int i = 0; i < 10000; ++i)
        g.AjouteDefinition().texte = u"sens";
    g.AjouteDefinition(); // an empty level
    UniChaine const corps = Corps();
    EXPECT_EQ(ErreurXML(corps), "");
    // Written down to the bound of depth, not further.
    std::u16string const t = Texte(corps);
    size_t niveaux = 0;
    for (size_t p = t.find(u"<niveau "); p != std::u16string::npos; p = t.find(u"<niveau ", p + 1))
        ++niveaux;
    EXPECT_EQ(niveaux, size_t(GenerateurCorps::kProfondeurEcritureMaximale) + 1);
}

TEST_F(CorpsDefinitions, AHiddenDefinitionsBlockWritesNothing)
{
    g.MetsCensure(true);
    g.marquesPremierNiveau.emplace_back();
    g.marquesPremierNiveau.back().censure = true;
    g.AjouteDefinition().texte = u"sens";
    EXPECT_TRUE(Corps().EstVide());
}

} // namespace
