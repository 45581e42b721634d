// Illustrations and places of the definitions article: one picture per
// document, series without the visual module, links to series, the column,
// map links for each service with C-locale numbers, spans across the 180th
// meridian, places that are not on the globe, and the identifiers of places.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/tests/definitions/OutilsArticleDefinitions.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/GenerateursFixture.h"

namespace {

using outils_definitions::ErreurXML;
using outils_definitions::S;
using Impl = XMLGenerateurDefinitionsImpl;
using Niveau = Impl::Niveau;
using Lieu = XMLGenerateurDefinitions::CoordonneesCarte;

// A 1x1 PNG.
constexpr char16_t kPng[] = u"iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

// Repeats inherited members with using-declarations in a public section, which lets the tests call
// single steps of the generation and set its working state directly. A test that needs another
// inner member has to add it to this list.
class GenerateurIllustre : public fixture::GenerateurDefinitionsFixture {
public:
    using GenerateurDefinitionsFixture::GenerateurDefinitionsFixture;
    using Impl::DonneLienCarte;
    using Impl::GenereXMLColonneIllustration;
    using Impl::GenereXMLCoordonneesCarte;
    using Impl::GenereXMLCorpsDef;
    using Impl::GenereXMLLienVersSerieIllustration;
    using Impl::GenereXMLLstCoordonneesCarte;
    using Impl::GenereXMLLstCoordonneesCartePourAffichageSimultanay;
    using Impl::GenereXMLLstSerieIllustration;
    using Impl::GenereXMLSerieIllustration;
    using Impl::illustrationsEcrites;
    using Impl::prefsCorps;
    using Impl::typeContenuCourant;
};

// Builds a picture that passes the checks on type and data, leaving typeMime at its default. The
// key says which picture it is, and two entries with the same key are the same picture. The number
// is the id that this entry carries in the document, so one key can arrive with several numbers.
Impl::Illustration Image(char16_t const *titre, uint32_t cle, uint32_t numero)
{
    Impl::Illustration i;
    i.titre = UniChaine(titre);
    i.noCle = cle;
    i.noIllustration = numero;
    i.imageBase64 = UniChaine(kPng);
    return i;
}

// The bounds are chosen for easy spans: 48.9 - 48.8 = 0.1 in latitude and 2.5 - 2.2 = 0.3 in
// longitude, the figures expected in the map links. Tests take a copy and change one field, so a
// change here reaches many expected strings.
Lieu Paris()
{
    Lieu l;
    l.latitude = 48.8566;
    l.longitude = 2.3522;
    l.nord = 48.9;
    l.sud = 48.8;
    l.est = 2.5;
    l.ouest = 2.2;
    l.nomLieu = u"Paris, France";
    l.etiquetteTitre = u"Paris";
    l.etiquetteParent = u"France";
    l.texteCentre = u"48° 51′ N";
    l.fragment = u"FR#paris";
    return l;
}

class Illustrations : public testing::Test {
protected:
    Illustrations()
    {
        g.PreteMotHomographe() = XMLGenerateurOuvrageImpl::MotHomographe(
            eLangue::Francais, UniChaine(u"Paris"), UniChaine(u"Paris"), UniChaine(u"Paris"), UniChaine(u"Paris"),
            UniChaine(u"n. pr."), UniChaine(u"nom propre"), false, false);
        Impl::PreferencesCorps p;
        p.afficheCarte = true;
        p.afficheCoordonnees = true;
        p.afficheVignette = true;
        // The preferences are set in two places on purpose. GenereXMLCorpsDef follows
        // preferencesCorps, while the tests that call an inner step directly, without going
        // through the body, depend on prefsCorps.
        g.preferencesCorps = p;
        g.prefsCorps = p;
    }
    // Returns what was written since the last call and empties the generator's buffer, so that
    // each check sees only its own output. The copy has to be taken before Vide. It also checks
    // that the piece is well-formed XML, which gives every caller that test for free.
    UniChaine Xml()
    {
        UniChaine x = g.PreteXML();
        g.PreteXML().Vide();
        EXPECT_EQ(ErreurXML(x), "") << S(x);
        return x;
    }

    // Must stay declared before g: members are built in the order of declaration, and the
    // generator receives this context in its constructor.
    testing::NiceMock<fixture::ContextePersoLexique> contexte;
    GenerateurIllustre g{contexte, UniChaine(u"Paris"), fixture::ArticleFixture()};
};

TEST_F(Illustrations, APictureIsWrittenOncePerDocumentAndOthersTakeItsNumber)
{
    g.MetsPossedeModuleVisuel(true);
    // Keys 4 and 5 are two different pictures. Series b and c below use key 4 again under other
    // numbers, which is what sets the merging off in b and leaves it without effect in c.
    Impl::SerieIllustration a{Impl::tsiIllustration, {Image(u"Tour Eiffel", 4, 10), Image(u"Louvre", 5, 11)}};
    Impl::SerieIllustration b{Impl::tsiIllustration, {Image(u"Tour Eiffel", 4, 20)}};
    Impl::SerieIllustration c{Impl::tsiLien, {Image(u"Tour Eiffel", 4, 30), Image(u"Tour Eiffel", 4, 31)}};
    EXPECT_TRUE(g.GenereXMLSerieIllustration(a));
    UniChaine const premiere = Xml();
    EXPECT_NE(premiere.Texte().find(u"<serieillustration type=\"illustration\"><illustration id=\"10\" "
                                    u"titre=\"Tour%20Eiffel\" image=\"data:image/png;base64,iVBOR"),
              std::u16string::npos)
        << S(premiere);
    EXPECT_NE(premiere.Texte().find(u"\">Tour Eiffel</illustration>\n<illustration id=\"11\""), std::u16string::npos);
    // The same key again: nothing written, the number of the written one taken.
    EXPECT_FALSE(g.GenereXMLSerieIllustration(b));
    // The series element is written even when it ends up with no picture, so an empty pair of tags
    // is the normal output here and the false result is what tells the caller.
    EXPECT_EQ(Xml().Texte(), u"<serieillustration type=\"illustration\"></serieillustration>\n");
    // The call changes its argument: number 20 is replaced by 10, the one under which key 4 was
    // written. The link made next depends on this, since an id of 20 would point to nothing in the
    // document.
    EXPECT_EQ(b.illustrations.front().noIllustration, 10u);
    g.GenereXMLLienVersSerieIllustration(b);
    EXPECT_EQ(Xml().Texte(), u"<lien_vers_illustration id=\"10\" titre=\"Tour%20Eiffel\" />\n");
    // Series shown at the sense are never merged.
    EXPECT_TRUE(g.GenereXMLSerieIllustration(c));
    UniChaine const liens = Xml();
    EXPECT_NE(liens.Texte().find(u"<serieillustration type=\"lien\"><illustration id=\"30\""), std::u16string::npos);
    EXPECT_NE(liens.Texte().find(u"<illustration id=\"31\""), std::u16string::npos);
    // The same entry written twice is the same picture: still written.
    EXPECT_TRUE(g.GenereXMLSerieIllustration(a));
    g.PreteXML().Vide();
}

TEST_F(Illustrations, WithoutTheVisualModuleOrWithUnsafeDataNoPictureIsWritten)
{
    // The visual module has not been switched on yet, and that alone keeps this otherwise valid
    // picture out.
    Impl::SerieIllustration serie{Impl::tsiIllustration, {Image(u"Tour", 1, 1)}};
    EXPECT_FALSE(g.GenereXMLSerieIllustration(serie));
    EXPECT_EQ(Xml().Texte(), u"<serieillustration type=\"illustration\"></serieillustration>\n");

    g.MetsPossedeModuleVisuel(true);
    struct Cas {
        char16_t const *type;
        char16_t const *donnees;
    };
    // Each row spoils one thing: two types that are not accepted, a type with a quotation mark in
    // it, data with characters outside base64, and empty data. Type and data both go into the
    // image attribute, where a quotation mark would end the value early.
    for (Cas const c : {Cas{u"image/svg+xml", kPng}, Cas{u"text/html", kPng}, Cas{u"image/png\" onload=\"x", kPng},
                        Cas{u"image/png", u"AAAA\" onerror=\"alert(1)"}, Cas{u"image/png", u""}}) {
        SCOPED_TRACE(QString::fromStdU16String(c.type).toStdString());
        Impl::Illustration i = Image(u"Tour", 2, 2);
        i.typeMime = UniChaine(c.type);
        i.imageBase64 = UniChaine(c.donnees);
        // The series is of type tsiLien, which is not merged, so although all rows share key 2 a
        // refusal can only come from the type or the data.
        Impl::SerieIllustration s{Impl::tsiLien, {i}};
        EXPECT_FALSE(g.GenereXMLSerieIllustration(s));
        EXPECT_EQ(Xml().Texte(), u"<serieillustration type=\"lien\"></serieillustration>\n");
    }
    // A hostile title stays text, escaped in its attribute.
    Impl::SerieIllustration hostile{Impl::tsiLien, {Image(u"<script>x</script>\"", 3, 3)}};
    EXPECT_TRUE(g.GenereXMLSerieIllustration(hostile));
    UniChaine const x = Xml();
    EXPECT_EQ(x.Texte().find(u"<script"), std::u16string::npos) << S(x);
    // A link to an empty series writes nothing.
    g.GenereXMLLienVersSerieIllustration(Impl::SerieIllustration{});
    EXPECT_TRUE(g.PreteXML().EstVide());
}

TEST_F(Illustrations, LevelsAndTheColumnFindPicturesAtAnyDepth)
{
    g.MetsPossedeModuleVisuel(true);
    Niveau &d = g.AjouteDefinition();
    d.texte = u"Capitale.";
    Niveau &s = d.AjouteSousNiveau();
    s.texte = u"Ville.";
    s.seriesIllustrations.push_back({Impl::tsiIllustration, {Image(u"Tour", 7, 70)}});
    s.seriesIllustrations.push_back({Impl::tsiLien, {Image(u"Plan", 8, 80)}});
    // This looks through the level and those below it and finds the pictures of the sub-level,
    // while the next call is given only the level's own series, which are empty.
    EXPECT_TRUE(Impl::NiveauOuSousNiveauPossedeIllus(&d));
    EXPECT_FALSE(Impl::NiveauPossedeIllus(d.seriesIllustrations));
    EXPECT_TRUE(g.GenereXMLLstSerieIllustration(&d, Impl::tsiIllustration));
    Xml();
    EXPECT_FALSE(g.GenereXMLLstSerieIllustration(std::list<Impl::SerieIllustration>{}, Impl::tsiLien));

    // The whole body with the column: the column writes the picture, the
    // sense points at it and writes its own series in full.
    g.illustrationsEcrites.Vide();
    g.aColonneIllustration = true;
    // The structure is consolidated and the counts are computed before the body is written, in
    // this order, as in the other tests that produce a whole body.
    g.ConsolideStruct();
    g.CalculeCardinalites();
    g.GenereXMLCorpsDef();
    UniChaine const corps = Xml();
    std::u16string const &t = corps.Texte();
    size_t const colonne = t.find(u"<colonneillustration><serieillustration type=\"illustration\"><illustration id=\"70\"");
    EXPECT_NE(colonne, std::u16string::npos) << S(corps);
    EXPECT_NE(t.find(u"<lien_vers_illustration id=\"70\" titre=\"Tour\" />"), std::u16string::npos);
    EXPECT_NE(t.find(u"<serieillustration type=\"lien\"><illustration id=\"80\""), std::u16string::npos);
    // Written once: in the column.
    EXPECT_EQ(t.find(u"<illustration id=\"70\"", colonne + 70), std::u16string::npos);
}

TEST_F(Illustrations, MapLinksForEachServiceInTheCLocale)
{
    // A French locale must not put a decimal comma into the link.
    char const *ancienne = std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    std::string const sauvee = ancienne ? ancienne : "C";
    Lieu const p = Paris();
    struct Cas {
        int32_t moteur;
        std::u16string attendu;
    };
    // The number picks the service, and one that is not known gives an empty link. The point is
    // latitude then longitude, and spn holds the height then the width of the area, north minus
    // south and east minus west. The ampersands are already written as &amp; because the link goes
    // into XML, and the place name is percent-encoded.
    Cas const cas[] = {
        {0, u"https://maps.apple.com/?ll=48.856600,2.352200&amp;spn=0.100000,0.300000"},
        {1, u"https://maps.google.com/?q=Paris%2C%20France&amp;ll=48.856600,2.352200&amp;spn=0.100000,0.300000"},
        {2, u"https://www.bing.com/maps/default.aspx?name=Paris%2C%20France&amp;where1=48.856600,2.352200"},
        {3, u""},
        {-1, u""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.moteur);
        std::u16string lien = g.DonneLienCarte(p, c.moteur).Texte();
        // Spans are differences of doubles: compare them to six decimals only.
        EXPECT_EQ(lien, c.attendu);
    }
    std::setlocale(LC_NUMERIC, sauvee.c_str());
}

// The width is east minus west, with 360 added when the result is not positive. East -170 and west
// 170 give -340 + 360 = 20, the short way across the meridian. Equal bounds give 0 + 360, the
// whole globe, and not an area without width.
TEST_F(Illustrations, LongitudeSpansAcrossTheAntimeridian)
{
    struct Cas {
        double est, ouest;
        char16_t const *span;
    };
    for (Cas const c : {Cas{10, 20, u"350.000000"}, Cas{20, 10, u"10.000000"}, Cas{15, 15, u"360.000000"},
                        Cas{-170, 170, u"20.000000"}}) {
        Lieu l = Paris();
        l.est = c.est;
        l.ouest = c.ouest;
        std::u16string const lien = g.DonneLienCarte(l, 0).Texte();
        // The comma ties the figure to the second half of the span, as the latitude part comes
        // before it.
        EXPECT_NE(lien.find(std::u16string(u",") + c.span), std::u16string::npos) << S(UniChaine(lien));
    }
}

TEST_F(Illustrations, TheMapElementAndItsCentreOnlyForTheFullDocuments)
{
    // A number without a service, so that href_externe is expected empty and the test depends on
    // the map element alone.
    g.prefsCorps.moteurCartes = 7;
    g.GenereXMLCoordonneesCarte(Paris());
    UniChaine const carte = Xml();
    // The list joins with underscores the centre, north, east, south, west, short title, full
    // name, centre text and fragment. Each text is percent-encoded as UTF-8, so the degree sign
    // becomes %C2%B0 and # becomes %23. The visible label uses the full name, not the short title.
    EXPECT_NE(carte.Texte().find(u"<carte listeCoordonnees=\"48.856600_2.352200_48.900000_2.500000_48.800000_2."
                                 u"200000_Paris_Paris%2C%20France_48%C2%B0%2051%E2%80%B2%20N_FR%23paris\" "
                                 u"multiple=\"0\"><href_externe></href_externe><etiquette_carte>Paris, France"
                                 u"</etiquette_carte>\n<etiquette_parent>France</etiquette_parent>"
                                 u"<coordonnee_centre>48° 51′ N</coordonnee_centre>\n</carte>\n"),
              std::u16string::npos)
        << S(carte);
    for (auto type : {XMLGenerateurGenerique::tcDefinitionsDevinerMot, XMLGenerateurGenerique::tcDefinitionSens}) {
        g.typeContenuCourant = type;
        g.GenereXMLCoordonneesCarte(Paris());
        EXPECT_EQ(Xml().Texte().find(u"coordonnee_centre"), std::u16string::npos);
    }
    // Back to the full document type, which does show the centre, so that its absence below can
    // only come from the preference.
    g.typeContenuCourant = XMLGenerateurGenerique::tcDefinitionsDico;
    g.prefsCorps.afficheCoordonnees = false;
    g.GenereXMLCoordonneesCarte(Paris());
    EXPECT_EQ(Xml().Texte().find(u"coordonnee_centre"), std::u16string::npos);
}

TEST_F(Illustrations, PlacesNotOnTheGlobeGiveNoMap)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const inf = std::numeric_limits<double>::infinity();
    // Gives Paris with a single field replaced, chosen by a pointer to member, so every place in
    // the list is wrong for one reason only. The bounds are checked as well as the centre, and
    // 1e300 shows that being finite is not enough.
    auto avec = [](auto champ, double v) {
        Lieu l = Paris();
        l.*champ = v;
        return l;
    };
    std::list<Lieu> const mauvais = {avec(&Lieu::latitude, nan), avec(&Lieu::longitude, inf),
                                     avec(&Lieu::latitude, 91),  avec(&Lieu::longitude, -181),
                                     avec(&Lieu::nord, -inf),    avec(&Lieu::ouest, 1e300)};
    // When no place remains, the enclosing seriecarte is left out too, as for an empty list.
    g.GenereXMLLstCoordonneesCarte(mauvais);
    EXPECT_TRUE(Xml().EstVide());
    g.GenereXMLLstCoordonneesCarte({});
    EXPECT_TRUE(Xml().EstVide());
    // The good ones of a list are written.
    std::list<Lieu> melange = mauvais;
    melange.push_back(Paris());
    g.GenereXMLLstCoordonneesCarte(melange);
    UniChaine const x = Xml();
    EXPECT_EQ(x.Texte().rfind(u"<seriecarte><carte ", 0), 0u) << S(x);
    // The tag <seriecarte> takes 12 characters, so the first map starts at 12. A search from 13
    // skips it and would find a second one.
    EXPECT_EQ(x.Texte().find(u"<carte ", 13), std::u16string::npos);
}

TEST_F(Illustrations, TheSimultaneousDisplayBeginsWithTheCurrentPlace)
{
    g.carteCourante = Paris();
    // Only the name differs from Paris, which is enough to give another identifier.
    Lieu lyon = Paris();
    lyon.nomLieu = u"Lyon";
    g.GenereXMLLstCoordonneesCartePourAffichageSimultanay({lyon});
    UniChaine const un = Xml();
    UniChaine const idParis = Impl::GenereIDCoordonneeCarte(Paris());
    UniChaine const idLyon = Impl::GenereIDCoordonneeCarte(lyon);
    // The flag follows the list passed in, not the number of identifiers written: one place plus
    // the current one gives two identifiers and still multiple="0".
    EXPECT_EQ(un.Texte(), u"<seriecarte><carte listeCoordonnees=\"" + idParis.Texte() + u"," + idLyon.Texte() +
                              u"\" multiple=\"0\"></carte>\n</seriecarte>\n");
    // The current place is put in front without looking for it in the list, so Paris appears twice
    // here.
    g.GenereXMLLstCoordonneesCartePourAffichageSimultanay({Paris(), lyon});
    EXPECT_NE(Xml().Texte().find(idParis.Texte() + u"," + idParis.Texte() + u"," + idLyon.Texte() +
                                 u"\" multiple=\"1\""),
              std::u16string::npos);
    // A current place alone does not make a map: with an empty list nothing is written.
    g.GenereXMLLstCoordonneesCartePourAffichageSimultanay({});
    EXPECT_TRUE(g.PreteXML().EstVide());
}

TEST_F(Illustrations, ASenseWithAPlaceInTheBody)
{
    Niveau &d = g.AjouteDefinition();
    d.texte = u"Capitale de la France.";
    d.coordonnees.push_back(Paris());
    g.ConsolideStruct();
    g.CalculeCardinalites();
    g.GenereXMLCorpsDef();
    UniChaine const corps = Xml();
    // The map comes directly after the atom holding the sense's text, and not inside it.
    EXPECT_NE(corps.Texte().find(u"</atome>\n<seriecarte><carte "), std::u16string::npos) << S(corps);
    // Without the map preference no map.
    auto p = *g.preferencesCorps;
    p.afficheCarte = false;
    g.preferencesCorps = p;
    g.GenereXMLCorpsDef();
    EXPECT_EQ(Xml().Texte().find(u"<seriecarte>"), std::u16string::npos);
}

} // namespace
