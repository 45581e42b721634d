// The zone record: its filters (HTML, mail quotations, a chain that fails), the
// analysis interval from carets and selections, the replaceable ranges, the
// context of a write-back and the texts kept in step with the host.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/ExceptionDecalage.h"
#include "Quorvel/application-core/ZoneDeTexte.h"
#include "Quorvel/tests/application-core/zones/SoutienZones.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/personal/ContextePersoImpl.h"
#include "libtextfilters/converters/FiltresCorrecteur.h"

namespace {

using soutien_zones::NouveauProprietaire;
using soutien_zones::U16;
using soutien_zones::ZoneHote;

// Common ground for the tests below: a context, an owner and the host zone last staged by Record.
// A test first sets up the owner (format, mail or not, whole text asked for), lets Record build
// the record from it, then edits through the record and compares the record's two texts with
// hote->texte and the requests logged in hote->appels. The parameterised classes further down
// derive from it to reuse the same steps.
class ZoneDeTexteFixture : public ::testing::Test {
protected:
    // The filter factory is set through a static call, so a replacement outlives the test that
    // made it. Without this reset, the failing chain of FiltresEnEchecTexteNonFiltre would serve
    // the records of later tests.
    void TearDown() override { ZoneDeTexte::MetsFabriqueFiltresParDefaut(); }

    // A record over a host zone, its filters applied and its interval computed.
    std::unique_ptr<ZoneDeTexte> Record(std::u16string const &texte, int debut, int fin, AgentTexteur *owner)
    {
        // The host is replaced at each call. A test that stages two records has to copy hote
        // before the second call, or it loses sight of the first host.
        hote = std::make_shared<ZoneHote>(texte, debut, fin);
        auto r = std::make_unique<ZoneDeTexte>(owner, hote, 0);
        // Filters first: the interval is expressed in positions of the internal text, which is
        // empty until they have run.
        r->AppliqueFiltres(*contexte);
        r->CalculeIntervalleAnalyse(*contexte);
        return r;
    }

    std::unique_ptr<ContextePerso> contexte = libparlance::AlloueContextePerso();
    // Records receive this owner as a raw pointer. A record local to a test is destroyed before
    // the fixture's members, so the owner outlives it.
    std::unique_ptr<AgentTexteur> proprietaire = NouveauProprietaire();
    std::shared_ptr<ZoneHote> hote;
};

// The constructor copies out the host's text but leaves the internal text, the filters and the
// interval unset; those wait for AppliqueFiltres and CalculeIntervalleAnalyse. A record without
// owner or host can still be built and queried.
TEST_F(ZoneDeTexteFixture, CreationDepuisLaZoneHote)
{
    auto sujet = std::make_shared<ZoneHote>(u"Réunion de lundi", 0, 0, true);
    ZoneDeTexte avec(proprietaire.get(), sujet, 2);
    EXPECT_EQ(U16(avec.DonneTexteExterne().Chaine()), u"Réunion de lundi");
    EXPECT_TRUE(avec.DonneTexteInterne().Chaine().EstVide());
    EXPECT_TRUE(avec.EstSujetCourriel());
    EXPECT_EQ(avec.DonneNoDocument(), 2);
    EXPECT_EQ(avec.DonneFiltres(), nullptr);
    EXPECT_EQ(avec.DonneModeIntervalle(), ZoneDeTexte::kModeNonCalcule);

    ZoneDeTexte sans(nullptr, nullptr, 0);
    EXPECT_TRUE(sans.DonneTexteExterne().Chaine().EstVide());
    EXPECT_FALSE(sans.EstSujetCourriel());
    // Nothing to write to: the record refuses rather than pretend.
    EXPECT_THROW(sans.RemplaceIntervalle(0, 0, UniChaine(u"x"), false, 0, false), ExceptionDecalage);
    // No expectation follows: the test passes if selecting without a host simply returns, whereas
    // the write just above has to throw.
    sans.SelectionneIntervalle(0, 3);
}

// ---- Filters ----

TEST_F(ZoneDeTexteFixture, FiltreHtmlEtPositionsDansLesDeuxSens)
{
    QString const html = soutien_zones::HtmlReference("fr");
    ASSERT_FALSE(html.isEmpty()) << "debian-reference-fr is not installed";
    // Set before Record, since the filters are chosen from the format when they are applied.
    // Document 0 is the number Record gives its records.
    proprietaire->MetsFormatTexteDocument(0, AgentTexteur::kFormatHtml);
    auto r = Record(U16(html), 0, 0, proprietaire.get());
    std::u16string const interne = U16(r->DonneTexteInterne().Chaine());
    EXPECT_LT(interne.size(), html.size());
    EXPECT_EQ(interne.find(u"<p>"), std::u16string::npos);
    // A word of the prose, found in the internal text, reads back from the
    // external text at its own place.
    std::u16string const mot = u"Debian";
    // First occurrence in the filtered text. The same word sits further on in the HTML because of
    // the markup before it, so the checks below fail if a position is passed through untranslated.
    std::size_t const p = interne.find(mot);
    ASSERT_NE(p, std::u16string::npos);
    int const debut = static_cast<int>(p);
    int const fin = static_cast<int>(p + mot.size());
    EXPECT_EQ(U16(r->DonneSousTexte(debut, fin, true)), mot);
    // Selecting it selects it where the host has it.
    r->SelectionneIntervalle(debut, fin);
    ASSERT_EQ(hote->appels.size(), 1u);
    // Cuts the host's own text at the positions it was asked to select, which proves the internal
    // to external direction without computing the expected offset by hand.
    EXPECT_EQ(hote->texte.substr(static_cast<std::size_t>(hote->appels[0].debut),
                                 static_cast<std::size_t>(hote->appels[0].fin - hote->appels[0].debut)),
              mot);
    // A host selection over the same word comes back as the internal range.
    auto hote2 = std::make_shared<ZoneHote>(hote->texte, hote->appels[0].debut, hote->appels[0].fin);
    ZoneDeTexte r2(proprietaire.get(), hote2, 0);
    // The opposite direction: the selection starts out in host positions and has to come back as
    // debut and fin once the filters of this second record are in place.
    r2.AppliqueFiltres(*contexte);
    r2.CalculeIntervalleAnalyse(*contexte);
    EXPECT_EQ(r2.DonneModeIntervalle(), ZoneDeTexte::kModeBorne);
    EXPECT_EQ(r2.DonneDebutIntervalle(), debut);
    EXPECT_EQ(r2.DonneFinIntervalle(), fin);
    // Markup is never replaceable; prose is.
    EXPECT_TRUE(r->VerifieIntervalleRemplacable(debut, fin));
}

TEST_F(ZoneDeTexteFixture, CourrielSesCitationsNeSontPasAnalysees)
{
    // The first argument is the minimum context length used for write-backs, the second makes the
    // owner a mail.
    auto courriel = NouveauProprietaire(5, true);
    std::u16string const texte = u"Bonjour Marie,\n\nJe vous envoie le rapport demandé.\n\n"
                                 u"> Pourriez-vous m’envoyer le rapport ?\n> Merci.\n";
    auto r = Record(texte, 0, 0, courriel.get());
    // An insertion point in a mail body: the whole body.
    EXPECT_EQ(r->DonneModeIntervalle(), ZoneDeTexte::kModeToutLeTexte);
    EXPECT_EQ(r->DonneFinIntervalle(), static_cast<int>(r->DonneTexteInterne().Longueur()));
    // The quoted lines are masked or dropped: the internal text no longer reads
    // them as prose to replace.
    std::size_t const cite = texte.find(u"Pourriez");
    int const debut = static_cast<int>(cite);
    // Two outcomes are accepted. If the filters drop or move the quotation, the word is no longer
    // found at its original offset (54 here) and the second half is false; if they leave it in
    // place, the range itself has to be refused.
    bool const remplacable = r->VerifieIntervalleRemplacable(debut, debut + 8) &&
                             U16(r->DonneTexteInterne().Chaine()).find(u"Pourriez") == cite;
    EXPECT_FALSE(remplacable);
    // The mail's own text still is.
    std::size_t const rapport = U16(r->DonneTexteInterne().Chaine()).find(u"rapport");
    // The first "rapport" belongs to the body, ahead of the quotation that repeats the word; 7 is
    // its length.
    EXPECT_TRUE(r->VerifieIntervalleRemplacable(static_cast<int>(rapport), static_cast<int>(rapport) + 7));
}

// A converter whose conversion fails.
class ConvertisseurEnEchec : public ConvertisseurFiltre {
public:
    void ConvertisExterneAInterne(nbk::ChaineNAvecAttributs const &, MapFiltres::CallbackRemplacement const &,
                                  MapFiltres::CallbackStyle const &) override
    {
        // Thrown in the middle of AppliqueFiltres, which has to absorb it and fall back on the
        // unfiltered text; an escape would end the test.
        throw std::runtime_error("convertisseur en échec");
    }
};

class ChaineEnEchec : public FiltresCorrecteur {
public:
    // Its one converter throws as soon as it is run, so the chain is built normally and fails only
    // when it is applied.
    ChaineEnEchec() : FiltresCorrecteur(MapFiltres::ModeNormal) { AjouteConvertisseur(new ConvertisseurEnEchec); }
};

// Starts from a record that was filtered successfully, then makes the next two applications fail
// in different ways: a converter that throws, and a factory that returns null. In both cases the
// earlier internal text must give way to the raw host text, not linger.
TEST_F(ZoneDeTexteFixture, FiltresEnEchecTexteNonFiltre)
{
    proprietaire->MetsFormatTexteDocument(0, AgentTexteur::kFormatHtml);
    std::u16string const texte = u"<p>Le <b>paquet</b> est installé.</p>";
    auto r = Record(texte, 10, 16, proprietaire.get());
    EXPECT_EQ(U16(r->DonneTexteInterne().Chaine()), u"\nLe paquet est installé.\n");
    // Read from the record rather than written as a constant: what counts is that the failed
    // filtering below leaves the mode alone, whichever it is.
    int const mode = r->DonneModeIntervalle();

    // Takes effect at the next AppliqueFiltres; the record keeps its present chain until then.
    ZoneDeTexte::MetsFabriqueFiltres([] { return std::make_unique<ChaineEnEchec>(); });
    r->AppliqueFiltres(*contexte);
    // Unfiltered, an empty chain, and the interval as it was.
    EXPECT_EQ(U16(r->DonneTexteInterne().Chaine()), texte);
    // A failed chain is replaced by an empty one, not by null, so callers can go on using
    // DonneFiltres after a failure.
    ASSERT_NE(r->DonneFiltres(), nullptr);
    EXPECT_TRUE(r->DonneFiltres()->Convertisseurs().empty());
    EXPECT_EQ(r->DonneModeIntervalle(), mode);
    // Positions are the host's own now.
    EXPECT_EQ(U16(r->DonneSousTexte(3, 6, true)), u"Le ");

    // No chain at all (the factory gives none): the same.
    ZoneDeTexte::MetsFabriqueFiltres([] { return std::unique_ptr<FiltresCorrecteur>(); });
    r->AppliqueFiltres(*contexte);
    EXPECT_EQ(U16(r->DonneTexteInterne().Chaine()), texte);
}

// AppliqueFiltres is called again here without CalculeIntervalleAnalyse, so the interval has to be
// carried over by AppliqueFiltres itself. "paquet" is at 9..15 in the HTML and at 4..10 in the
// filtered text, where the paragraph tag counts as one newline and the bold tag as nothing.
TEST_F(ZoneDeTexteFixture, LIntervalleSuitLaNouvelleChaine)
{
    // A bounded interval over "paquet" in the HTML, then the filters applied
    // again: the interval still covers "paquet".
    proprietaire->MetsFormatTexteDocument(0, AgentTexteur::kFormatHtml);
    std::u16string const texte = u"<p>Le <b>paquet</b> est installé.</p>";
    int const debut = static_cast<int>(texte.find(u"paquet"));
    auto r = Record(texte, debut, debut + 6, proprietaire.get());
    ASSERT_EQ(r->DonneModeIntervalle(), ZoneDeTexte::kModeBorne);
    // Captures the record by reference and reads both the text and the bounds afresh, so that each
    // call reflects the latest filtering.
    auto const lis = [&r] {
        return U16(r->DonneTexteInterne().Chaine())
            .substr(static_cast<std::size_t>(r->DonneDebutIntervalle()),
                    static_cast<std::size_t>(r->DonneFinIntervalle() - r->DonneDebutIntervalle()));
    };
    EXPECT_EQ(lis(), u"paquet");
    r->AppliqueFiltres(*contexte);
    EXPECT_EQ(lis(), u"paquet");
    // Without the HTML format the internal text is the external one, and the
    // interval moves with it.
    proprietaire->MetsFormatTexteDocument(0, AgentTexteur::kFormatTexte);
    // The bounds have to go from 4..10 back to 9..15, as the tags are now part of the internal
    // text. Keeping the old numbers would read other characters.
    r->AppliqueFiltres(*contexte);
    EXPECT_EQ(U16(r->DonneTexteInterne().Chaine()), texte);
    EXPECT_EQ(lis(), u"paquet");
}

// ---- The analysis interval ----

struct CasIntervalle {
    // Used as the suffix of the test's name, so it has to be unique in the suite and made of
    // letters, digits or underscores.
    char const *nom;
    std::u16string texte;
    int debutSelection, finSelection;
    bool courriel, texteEntier;
    // Modes as numbers: 1 the whole text, 2 from the start of a sentence to the end, 3 bounded on
    // both sides.
    int mode, debut;
    int fin; // -1: the text's length
};

class Intervalles : public ZoneDeTexteFixture, public ::testing::WithParamInterface<CasIntervalle> {};

// Three sentences, 140 units long, beginning at 0, 46 and 97. Many expected positions below are
// counted in this string, so a change of wording means recounting them. It has to stay above the
// constants derived from it, as these are initialised in the order they are written.
std::u16string const kParagrapheFr = u"Le système Debian est une distribution libre. Il est maintenu par des "
                                     u"bénévoles du monde entier. L’installation se fait en quelques minutes.";

TEST_P(Intervalles, DepuisLaSelectionDeLHote)
{
    CasIntervalle const &cas = GetParam();
    auto owner = NouveauProprietaire(5, cas.courriel);
    // Has to be set before Record, which computes the interval. It overrides even a real
    // selection: 4..11 then gives the whole text.
    owner->texteEntier = cas.texteEntier;
    auto r = Record(cas.texte, cas.debutSelection, cas.finSelection, owner.get());
    // The cases are plain text in which the internal text is as long as the host's, so the host's
    // length can serve as the expected end.
    int const longueur = static_cast<int>(cas.texte.size());
    EXPECT_EQ(r->DonneModeIntervalle(), cas.mode);
    EXPECT_EQ(r->DonneDebutIntervalle(), cas.debut);
    EXPECT_EQ(r->DonneFinIntervalle(), cas.fin < 0 ? longueur : cas.fin);
    // The zone handed to the engine has to carry the same bounds as the record, as positions in
    // its text.
    ZoneACorriger const z = r->DonneZoneACorriger();
    EXPECT_EQ(z.Debut, r->DonneDebutIntervalle());
    EXPECT_EQ(z.Fin, r->DonneFinIntervalle());
}

std::u16string SansPhrase(int n)
{
    // Grows four units at a time, so the result can pass n by up to three; 8000 and 800 are
    // multiples of four and come out exact. With no full stop in it, the text offers the search no
    // sentence start.
    std::u16string r;
    while (static_cast<int>(r.size()) < n)
        r += u"mot ";
    return r;
}

// 46, the start of the second sentence, and below it 97, the start of the third.
int const kDeuxiemePhrase = static_cast<int>(kParagrapheFr.find(u"Il est"));
int const kTroisiemePhrase = static_cast<int>(kParagrapheFr.find(u"L’installation"));

INSTANTIATE_TEST_SUITE_P(
    ZoneDeTexte, Intervalles,
    ::testing::Values(
        CasIntervalle{"SelectionBornee", kParagrapheFr, 4, 11, false, false, 3, 4, 11},
        CasIntervalle{"SelectionInversee", kParagrapheFr, 11, 4, false, false, 1, 0, -1},
        CasIntervalle{"SelectionAuDela", kParagrapheFr, 50, 100000, false, false, 3, 50, -1},
        CasIntervalle{"SelectionToutLeTexte", kParagrapheFr, 0, 100000, false, false, 1, 0, -1},
        CasIntervalle{"CurseurAuDebut", kParagrapheFr, 0, 0, false, false, 1, 0, -1},
        CasIntervalle{"CurseurNegatif", kParagrapheFr, -1, -1, false, false, 1, 0, -1},
        CasIntervalle{"CurseurDansLaDeuxiemePhrase", kParagrapheFr, kDeuxiemePhrase + 10, kDeuxiemePhrase + 10,
                      false, false, 2, kDeuxiemePhrase, -1},
        CasIntervalle{"CurseurApresLePointFinal", kParagrapheFr, kTroisiemePhrase - 1, kTroisiemePhrase - 1, false,
                      false, 2, kDeuxiemePhrase, -1},
        CasIntervalle{"CurseurDansLaPremierePhrase", kParagrapheFr, 12, 12, false, false, 1, 0, -1},
        CasIntervalle{"CurseurSuiviDeBlancs", kParagrapheFr + u"   \n ", static_cast<int>(kParagrapheFr.size()) + 1,
                      static_cast<int>(kParagrapheFr.size()) + 1, false, false, 1, 0, -1},
        CasIntervalle{"CurseurAuDelaDuTexte", kParagrapheFr, 100000, 100000, false, false, 1, 0, -1},
        CasIntervalle{"BlancsAvantLeCurseur", u"      Le paquet est installé.", 6, 6, false, false, 1, 0, -1},
        CasIntervalle{"LongTexteSansPhrase", SansPhrase(8000), 5000, 5000, false, false, 2, 5000, -1},
        CasIntervalle{"TexteSansPhraseCourt", SansPhrase(800), 500, 500, false, false, 1, 0, -1},
        CasIntervalle{"CourrielCurseur", kParagrapheFr, kDeuxiemePhrase + 10, kDeuxiemePhrase + 10, true, false, 1,
                      0, -1},
        CasIntervalle{"CourrielSelection", kParagrapheFr, 4, 11, true, false, 3, 4, 11},
        CasIntervalle{"TexteEntierDemande", kParagrapheFr, 4, 11, false, true, 1, 0, -1},
        CasIntervalle{"TexteVide", u"", 0, 0, false, false, 1, 0, 0}),
    [](auto const &info) { return std::string(info.param.nom); });

TEST_F(ZoneDeTexteFixture, LimiteFinIntervalle)
{
    // The caret at 49 is in the second sentence, so the interval to be limited is 46..140.
    auto r = Record(kParagrapheFr, kDeuxiemePhrase + 3, kDeuxiemePhrase + 3, proprietaire.get());
    int const longueur = static_cast<int>(kParagrapheFr.size());
    ASSERT_EQ(r->DonneModeIntervalle(), ZoneDeTexte::kModeDepuisPhrase);
    // At or after the end: nothing changes.
    r->LimiteFinIntervalle(longueur + 10);
    r->LimiteFinIntervalle(longueur);
    EXPECT_EQ(r->DonneModeIntervalle(), ZoneDeTexte::kModeDepuisPhrase);
    EXPECT_EQ(r->DonneFinIntervalle(), longueur);
    // Before it, mode 2 becomes 3.
    r->LimiteFinIntervalle(kTroisiemePhrase);
    // The end has become a real bound at 97, so the mode can no longer promise to run to the end
    // of the text.
    EXPECT_EQ(r->DonneModeIntervalle(), ZoneDeTexte::kModeBorne);
    EXPECT_EQ(r->DonneFinIntervalle(), kTroisiemePhrase);
    // Mode 1 becomes 4; mode 3 stays.
    r->PrendsToutLeTexte();
    // The start is still that of the text, hence a mode of its own for 0..20 instead of the
    // bounded one.
    r->LimiteFinIntervalle(20);
    EXPECT_EQ(r->DonneModeIntervalle(), ZoneDeTexte::kModeJusquA);
    EXPECT_EQ(r->DonneFinIntervalle(), 20);
    r->MetsIntervalle(ZoneDeTexte::kModeBorne, 5, 30);
    r->LimiteFinIntervalle(10);
    EXPECT_EQ(r->DonneModeIntervalle(), ZoneDeTexte::kModeBorne);
    EXPECT_EQ(r->DonneFinIntervalle(), 10);
}

// ---- Ranges ----

TEST_F(ZoneDeTexteFixture, IntervallesRemplacablesEtSousTextes)
{
    std::u16string const texte = u"Cellule une\u0007Cellule deux\u0011 fin du tableau.";
    auto r = Record(texte, 0, 0, proprietaire.get());
    int const marque = static_cast<int>(texte.find(u'\u0007'));
    int const champ = static_cast<int>(texte.find(u'\u0011'));
    struct Cas {
        char const *nom;
        int debut, fin;
        bool remplacable;
    } const cas[] = {
        {"mot", 0, 7, true},         {"jusquAuMarqueur", 0, marque, true}, {"marqueurCellule", marque - 2, marque + 2, false},
        {"marqueurChamp", champ, champ + 1, false}, {"insertion", 3, 3, true}, {"negatif", -1, 3, false},
        {"inverse", 5, 2, false},    {"auDela", 3, 10000, false},
    };
    // Ends are exclusive: 0..11 stops short of the cell mark and is accepted, while 9..13 contains
    // it and is refused. An empty range is a valid insertion point, but a reversed one or one that
    // leaves the text is not.
    for (Cas const &c : cas)
        EXPECT_EQ(r->VerifieIntervalleRemplacable(c.debut, c.fin), c.remplacable) << c.nom;

    // Invalid bounds give an empty text, not a clamped one: a range running one unit past the end
    // returns nothing at all instead of the part that exists.
    struct CasSousTexte {
        char const *nom;
        int debut, fin;
        std::u16string attendu;
    } const sousTextes[] = {
        {"debut", 0, 7, u"Cellule"}, {"fin", static_cast<int>(texte.size()) - 8, static_cast<int>(texte.size()), u"tableau."},
        {"vide", 4, 4, u""},         {"inverse", 7, 2, u""},
        {"negatif", -3, 2, u""},     {"auDela", 2, static_cast<int>(texte.size()) + 1, u""},
    };
    for (CasSousTexte const &c : sousTextes) {
        // Read through the external text, then from the internal one. In plain text both have the
        // same positions, so the answers have to agree.
        EXPECT_EQ(U16(r->DonneSousTexte(c.debut, c.fin, true)), c.attendu) << c.nom;
        EXPECT_EQ(U16(r->DonneSousTexte(c.debut, c.fin, false)), c.attendu) << c.nom;
    }
}

// ---- Write-back ----

struct CasContexte {
    char const *nom;
    // The edited range and the minimum context length; the next line holds the range the host is
    // expected to compare.
    int debut, fin, lgMin;
    int debutContexte, finContexte;
};

class Contextes : public ZoneDeTexteFixture, public ::testing::WithParamInterface<CasContexte> {};

TEST_P(Contextes, PlageDeComparaison)
{
    CasContexte const &cas = GetParam();
    auto owner = NouveauProprietaire(cas.lgMin);
    auto r = Record(kParagrapheFr, 0, 0, owner.get());
    // Neither grouped nor typed: a plain correction, so exactly one request is logged.
    r->RemplaceIntervalle(cas.debut, cas.fin, UniChaine(u"XY"), false, 0, false);
    ASSERT_EQ(hote->appels.size(), 1u);
    ZoneHote::Appel const &a = hote->appels[0];
    EXPECT_EQ(a.quoi, "correction");
    EXPECT_EQ(a.debutContexte, cas.debutContexte);
    EXPECT_EQ(a.finContexte, cas.finContexte);
    // The context is the text as it was before the edit, "XY" not included, since the host uses it
    // to check that its own text still matches.
    EXPECT_EQ(a.contexte, kParagrapheFr.substr(static_cast<std::size_t>(cas.debutContexte),
                                               static_cast<std::size_t>(cas.finContexte - cas.debutContexte)));
}

int const kLongueurParagraphe = static_cast<int>(kParagrapheFr.size());

// A range shorter than the minimum is widened on both sides by what it lacks, then cut to the
// text. 10..12 with a minimum of 5 lacks 3 and gives 7..15; with a minimum of 10 it lacks 8 and
// gives 2..20. An insertion at 0 lacks 5 and gives 0..5, the left part being cut. 10..20 is long
// enough and stays as it is.
INSTANTIATE_TEST_SUITE_P(
    ZoneDeTexte, Contextes,
    ::testing::Values(CasContexte{"CourtAuMilieu", 10, 12, 5, 7, 15}, CasContexte{"AssezLong", 10, 20, 5, 10, 20},
                      CasContexte{"InsertionAuDebut", 0, 0, 5, 0, 5},
                      CasContexte{"InsertionALaFin", kLongueurParagraphe, kLongueurParagraphe, 5,
                                  kLongueurParagraphe - 5, kLongueurParagraphe},
                      CasContexte{"LongueurMinimaleDeDix", 10, 12, 10, 2, 20}),
    [](auto const &info) { return std::string(info.param.nom); });

TEST_F(ZoneDeTexteFixture, CorrectionsEcritesLesTextesRestentAuPas)
{
    // An HTML zone with two corrections the French module proposes.
    proprietaire->MetsFormatTexteDocument(0, AgentTexteur::kFormatHtml);
    std::u16string const texte = u"<p>Les <i>paquets</i> sont installer par apt. Il faut les metre à jour.</p>";
    auto r = Record(texte, 0, 0, proprietaire.get());
    std::u16string interne = U16(r->DonneTexteInterne().Chaine());
    ASSERT_EQ(interne, u"\nLes paquets sont installer par apt. Il faut les metre à jour.\n");
    int const finAvant = r->DonneFinIntervalle();

    // Looks the mistake up in the current internal text at each call, so the second correction
    // uses positions that already include the first. The assertion leaves only the lambda when it
    // fails, not the test.
    auto const corrige = [&](std::u16string const &faute, std::u16string const &correction) {
        int const p = static_cast<int>(U16(r->DonneTexteInterne().Chaine()).find(faute));
        ASSERT_GE(p, 0);
        r->RemplaceIntervalle(p, p + static_cast<int>(faute.size()), UniChaine(correction), true, 0, false);
    };
    corrige(u"installer", u"installés");
    corrige(u"metre", u"mettre");
    EXPECT_EQ(hote->texte, u"<p>Les <i>paquets</i> sont installés par apt. Il faut les mettre à jour.</p>");
    EXPECT_EQ(U16(r->DonneTexteExterne().Chaine()), hote->texte);
    EXPECT_EQ(U16(r->DonneTexteInterne().Chaine()),
              u"\nLes paquets sont installés par apt. Il faut les mettre à jour.\n");
    // "installés" is as long as "installer", and "mettre" has one unit more than "metre", so the
    // end moves by 1 in total.
    EXPECT_EQ(r->DonneFinIntervalle(), finAvant + 1);
    // The maps follow: a word after both corrections reads back where it is.
    int const p = static_cast<int>(U16(r->DonneTexteInterne().Chaine()).find(u"jour"));
    EXPECT_EQ(U16(r->DonneSousTexte(p, p + 4, true)), u"jour");
    // The flag given for a series of corrections has to reach the host with the request.
    EXPECT_TRUE(hote->appels[1].plusieurs);
}

// Four kinds of refusal on one record, which has to come out of all of them with its internal text
// intact: a plain no from the host, a context that no longer matches, an exception raised by the
// host, and a range that is invalid from the start.
TEST_F(ZoneDeTexteFixture, RefusDeLHote)
{
    auto r = Record(kParagrapheFr, 0, 0, proprietaire.get());
    std::u16string const avant = U16(r->DonneTexteInterne().Chaine());
    // Refused without a message: the shift exception, with the texts for the
    // number of corrections, and nothing of the record changes.
    hote->reponse = false;
    for (bool const plusieurs : {false, true}) {
        try {
            r->RemplaceIntervalle(3, 10, UniChaine(u"programme"), plusieurs, 0, false);
            ADD_FAILURE() << "no exception";
        } catch (ExceptionDecalage const &e) {
            // Built with the same flag to obtain the expected message, so the test doesn't depend
            // on its wording.
            ExceptionDecalage const attendue(plusieurs);
            EXPECT_EQ(e.Message(), attendue.Message());
            EXPECT_EQ(e.DonneType(), 3);
        }
    }
    EXPECT_EQ(U16(r->DonneTexteInterne().Chaine()), avant);
    // The host's text changed behind the record: the context no longer matches.
    hote->reponse = true;
    // Index 4 lies inside the range 3..10 being replaced, so the changed letter is sure to be part
    // of the compared context.
    hote->texte[4] = u'S';
    EXPECT_THROW(r->RemplaceIntervalle(3, 10, UniChaine(u"programme"), false, 0, false), ExceptionDecalage);
    // A refusal with a message reaches the caller as it is.
    hote->refus = [] { throw ExceptionTraiteDetection(UniChaine(u"Document protégé"), UniChaine(u"Lecture seule"), 1); };
    // Both handlers are needed: the first catches the host's message being swallowed and replaced
    // by a shift, the second checks that text and type arrive unchanged.
    try {
        r->RemplaceIntervalle(3, 10, UniChaine(u"programme"), false, 0, false);
        ADD_FAILURE() << "no exception";
    } catch (ExceptionDecalage const &) {
        ADD_FAILURE() << "turned into a shift";
    } catch (ExceptionTraiteDetection const &e) {
        EXPECT_EQ(e.Message(), UniChaine(u"Document protégé"));
        EXPECT_EQ(e.DonneType(), 1);
    }
    EXPECT_EQ(U16(r->DonneTexteInterne().Chaine()), avant);
    // Ranges the record cannot place: refused before the host is asked.
    hote->refus = nullptr;
    // The log already holds the requests refused above, so the check is that it doesn't grow.
    std::size_t const appels = hote->appels.size();
    for (auto const &[a, b] : {std::pair{-1, 3}, std::pair{8, 4}, std::pair{0, kLongueurParagraphe + 1}})
        EXPECT_THROW(r->RemplaceIntervalle(a, b, UniChaine(u"x"), false, 0, false), ExceptionDecalage);
    EXPECT_EQ(hote->appels.size(), appels);
}

TEST_F(ZoneDeTexteFixture, CorrectionDansUneEntiteNonTransposable)
{
    proprietaire->MetsFormatTexteDocument(0, AgentTexteur::kFormatHtml);
    std::u16string const texte = u"<p>Un caf&eacute; et un sourire &#x1F600; ici.</p>";
    auto r = Record(texte, 0, 0, proprietaire.get());
    std::u16string const interne = U16(r->DonneTexteInterne().Chaine());
    ASSERT_EQ(interne, u"\nUn café et un sourire \U0001F600 ici.\n");
    // The emoji stands for an entity as a whole: a range that ends between its
    // two units has no place in the host's text, and the host is not asked.
    int const emoji = static_cast<int>(interne.find(u'\xD83D'));
    // The emoji takes two UTF-16 units, and this range holds just the first.
    EXPECT_THROW(r->RemplaceIntervalle(emoji, emoji + 1, UniChaine(u":"), false, 0, false), ExceptionDecalage);
    EXPECT_TRUE(hote->appels.empty());
    // A range over whole entities is written back, the entity replaced.
    int const e = static_cast<int>(interne.find(u'é'));
    // The é is at 7, so the range is 4..8, the whole of "café". In the host's text it ends after
    // the full entity, which is replaced along with the letters.
    r->RemplaceIntervalle(e - 3, e + 1, UniChaine(u"thé"), false, 0, false);
    // The host receives the replacement in its own form (the entity).
    EXPECT_EQ(hote->texte, u"<p>Un th&eacute; et un sourire &#x1F600; ici.</p>");
    EXPECT_EQ(U16(r->DonneTexteInterne().Chaine()), u"\nUn thé et un sourire \U0001F600 ici.\n");
    EXPECT_EQ(U16(r->DonneTexteExterne().Chaine()), hote->texte);
}

// With the last argument true, the edit goes to the host as typing. The record deliberately keeps
// its internal text and interval, so its positions are still those from before the edit.
TEST_F(ZoneDeTexteFixture, SaisieNeChangeQueLHote)
{
    auto r = Record(kParagrapheFr, 0, 0, proprietaire.get());
    std::u16string const avant = U16(r->DonneTexteInterne().Chaine());
    int const fin = r->DonneFinIntervalle();
    r->RemplaceIntervalle(3, 10, UniChaine(u"logiciel"), false, 0, true);
    ASSERT_EQ(hote->appels.size(), 1u);
    EXPECT_EQ(hote->appels[0].quoi, "saisie");
    EXPECT_EQ(hote->appels[0].texte.size(), 8u);
    EXPECT_EQ(hote->appels[0].contexte, kParagrapheFr.substr(3, 7));
    EXPECT_EQ(U16(r->DonneTexteInterne().Chaine()), avant);
    EXPECT_EQ(r->DonneFinIntervalle(), fin);
    hote->reponse = false;
    // A refused typing request has to raise the same exception as a refused correction.
    EXPECT_THROW(r->RemplaceIntervalle(3, 10, UniChaine(u"logiciel"), false, 0, true), ExceptionDecalage);
}

TEST_F(ZoneDeTexteFixture, TexteHoteEnPlaceDuTexteConverti)
{
    auto r = Record(kParagrapheFr, 0, 0, proprietaire.get());
    int const fin = r->DonneFinIntervalle();
    UniChaine const pourHote(u"GNU/Linux");
    // "Debian" is the converted text, and the pointer supplies what the host is to write in its
    // place. The record has to keep the host's form, otherwise its texts would differ from the
    // host's: 11..17 becomes nine units instead of six, hence the end at fin + 3.
    r->RemplaceIntervalleTexteHote(11, 17, UniChaine(u"Debian"), &pourHote, false, 0);
    ASSERT_EQ(hote->appels.size(), 1u);
    EXPECT_EQ(hote->appels[0].texte, u"GNU/Linux");
    EXPECT_EQ(U16(r->DonneTexteExterne().Chaine()), hote->texte);
    EXPECT_EQ(U16(r->DonneTexteInterne().Chaine()), hote->texte);
    EXPECT_EQ(r->DonneFinIntervalle(), fin + 3);
    // Without a host text it is a plain correction.
    r->RemplaceIntervalleTexteHote(0, 2, UniChaine(u"Ce"), nullptr, false, 0);
    EXPECT_EQ(hote->texte.substr(0, 2), u"Ce");
}

} // namespace

// A run's corrections written as a group (last first, made in one pass at the
// group's end) against the same corrections written one by one: the host sees
// the same requests with the same contexts, each edit the same answer, and
// both texts and the interval end the same, in a plain and in an HTML zone.
struct EditionGroupee {
    // Positions in the text as the preceding edits of the same case have left it, not in the
    // original text.
    int debut, fin;
    char16_t const *texte;
    // The host refuses this one.
    bool refusee = false;
};

struct CasGroupe {
    char const *nom;
    // Applied in this order, which matters because each edit can shift the positions of those
    // after it.
    std::vector<EditionGroupee> editions;
    bool html = false;
};

class EcrituresGroupees : public ZoneDeTexteFixture, public ::testing::WithParamInterface<CasGroupe> {
protected:
    // A full copy of one run's outcome, needed because the second run stages a new host in place
    // of the first.
    struct Resultat {
        std::vector<ZoneHote::Appel> appels;
        std::u16string texteHote, externe, interne;
        // Indices of the edits that threw, so that the two runs are compared edit by edit and not
        // just by the number of failures.
        std::vector<int> echecs;
        int finIntervalle;
    };

    // Runs the case's edits on a fresh record, with or without a group around them. Everything
    // else is identical, so a difference between two results can come only from the grouping.
    Resultat Ecris(bool groupees)
    {
        CasGroupe const &cas = GetParam();
        if (cas.html)
            proprietaire->MetsFormatTexteDocument(0, AgentTexteur::kFormatHtml);
        auto r = Record(cas.html ? u"<p>" + kParagrapheFr + u"</p>" : kParagrapheFr, 0, 0, proprietaire.get());
        Resultat res;
        if (groupees)
            r->DebuteEcrituresGroupees();
        for (std::size_t i = 0; i < cas.editions.size(); ++i) {
            EditionGroupee const &e = cas.editions[i];
            // The host's answer is set for this one edit; a refusal must not spill over to the
            // next.
            hote->reponse = !e.refusee;
            try {
                r->RemplaceIntervalle(e.debut, e.fin, UniChaine(e.texte), true, 0, false);
            } catch (ExceptionDecalage const &) {
                // The failure is noted and the loop goes on: later edits have to work from a text
                // in which this one did not happen.
                res.echecs.push_back(static_cast<int>(i));
            }
        }
        hote->reponse = true;
        // The group has to be closed before the results are read, as its edits are made in the
        // texts at that point.
        if (groupees)
            r->TermineEcrituresGroupees();
        res.appels = hote->appels;
        res.texteHote = hote->texte;
        res.externe = U16(r->DonneTexteExterne().Chaine());
        res.interne = U16(r->DonneTexteInterne().Chaine());
        res.finIntervalle = r->DonneFinIntervalle();
        return res;
    }
};

TEST_P(EcrituresGroupees, CommeUneAUne)
{
    Resultat const uneAUne = Ecris(false);
    Resultat const groupees = Ecris(true);
    // Fatal on purpose: the loop below indexes both logs with the same counter.
    ASSERT_EQ(groupees.appels.size(), uneAUne.appels.size());
    for (std::size_t i = 0; i < uneAUne.appels.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(groupees.appels[i].debut, uneAUne.appels[i].debut);
        EXPECT_EQ(groupees.appels[i].fin, uneAUne.appels[i].fin);
        EXPECT_EQ(groupees.appels[i].texte, uneAUne.appels[i].texte);
        EXPECT_EQ(groupees.appels[i].contexte, uneAUne.appels[i].contexte);
        EXPECT_EQ(groupees.appels[i].debutContexte, uneAUne.appels[i].debutContexte);
        EXPECT_EQ(groupees.appels[i].finContexte, uneAUne.appels[i].finContexte);
    }
    EXPECT_EQ(groupees.echecs, uneAUne.echecs);
    EXPECT_EQ(groupees.texteHote, uneAUne.texteHote);
    EXPECT_EQ(groupees.externe, uneAUne.externe);
    EXPECT_EQ(groupees.interne, uneAUne.interne);
    EXPECT_EQ(groupees.finIntervalle, uneAUne.finIntervalle);
    // The record still follows its host.
    EXPECT_EQ(groupees.externe, groupees.texteHote);
}

int const kFinParagraphe = static_cast<int>(kParagrapheFr.size());

// "VideEtInsere" inserts twice at 40, so the later text lands first: "vraiment très ". In
// "DansLOrdreDuTexte" the edits at 30 and 20 each shorten the text by 2, so the last range,
// 50..52, was 54..56 originally. "HorsDuTexte" opens with a range running past the end, which has
// to fail in both runs while the next edit goes through. In the HTML case positions count the
// newline that stands for the paragraph tag.
INSTANTIATE_TEST_SUITE_P(
    ZoneDeTexte, EcrituresGroupees,
    ::testing::Values(
        CasGroupe{"FinEtDebut", {{kFinParagraphe - 1, kFinParagraphe, u"!"}, {0, 2, u"Ce"}}},
        CasGroupe{"Voisines", {{30, 34, u"une"}, {26, 30, u"a"}, {20, 26, u""}, {18, 20, u"XYZ"}}},
        CasGroupe{"VideEtInsere", {{60, 70, u""}, {40, 40, u"très "}, {40, 40, u"vraiment "}, {0, 0, u"« "}}},
        CasGroupe{"RemplacementQuiContientLeMot", {{50, 53, u"estest"}, {20, 23, u"estest"}, {7, 10, u"est"}}},
        CasGroupe{"ContextesQuiSeRecouvrent", {{22, 23, u"x"}, {20, 21, u"y"}, {18, 19, u"z"}, {2, 3, u"w"}}},
        CasGroupe{"RefuseeAuMilieu", {{60, 64, u"abcd"}, {40, 44, u"efgh", true}, {10, 14, u"ijkl"}}},
        CasGroupe{"DansLOrdreDuTexte", {{2, 5, u"abc"}, {30, 33, u"d"}, {20, 22, u""}, {50, 52, u"ef"}}},
        CasGroupe{"HorsDuTexte", {{kFinParagraphe - 2, kFinParagraphe + 3, u"x"}, {5, 6, u"y"}}},
        CasGroupe{"Html", {{40, 44, u"abcd"}, {10, 14, u"efgh"}}, true}),
    [](auto const &info) { return std::string(info.param.nom); });

// Two records grouped at once, their edits interleaved: each one's texts are
// its own host's, and a read in the group sees the edits made so far.
TEST_F(ZoneDeTexteFixture, DeuxZonesGroupees)
{
    auto a = Record(kParagrapheFr, 0, 0, proprietaire.get());
    // Kept aside because the next Record call replaces hote. Both records share the owner and
    // document 0, so edits of one that leaked into the other would show.
    std::shared_ptr<ZoneHote> const hoteA = hote;
    auto b = Record(kParagrapheFr, 0, 0, proprietaire.get());
    std::shared_ptr<ZoneHote> const hoteB = hote;
    a->DebuteEcrituresGroupees();
    b->DebuteEcrituresGroupees();
    a->RemplaceIntervalle(50, 53, UniChaine(u"AAA"), true, 0, false);
    b->RemplaceIntervalle(40, 42, UniChaine(u"B"), true, 0, false);
    a->RemplaceIntervalle(10, 12, UniChaine(u""), true, 0, false);
    // Read while the group is open: 40..42 has shrunk to "B", so 39..42 now covers the old unit
    // 39, the "B" and the old unit 42.
    EXPECT_EQ(U16(b->DonneSousTexte(39, 42, true)), kParagrapheFr.substr(39, 1) + u"B" + kParagrapheFr.substr(42, 1));
    // An edit after the read: having answered in mid-group must not stop the record from
    // collecting further edits.
    b->RemplaceIntervalle(5, 6, UniChaine(u"bb"), true, 0, false);
    a->TermineEcrituresGroupees();
    b->TermineEcrituresGroupees();
    EXPECT_EQ(U16(a->DonneTexteExterne().Chaine()), hoteA->texte);
    EXPECT_EQ(U16(a->DonneTexteInterne().Chaine()), hoteA->texte);
    EXPECT_EQ(U16(b->DonneTexteExterne().Chaine()), hoteB->texte);
    EXPECT_EQ(U16(b->DonneTexteInterne().Chaine()), hoteB->texte);
    // The two hosts received different edits; equal texts would make the four comparisons above
    // unable to tell the records apart.
    EXPECT_NE(hoteA->texte, hoteB->texte);
}
