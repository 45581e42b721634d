#include "LibQuorvel/protocol/Actions.h"
#include "LibQuorvel/protocol/Evenements.h"
#include "LibQuorvel/protocol/Valeurs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <variant>

#include "LibQuorvel/tests/protocol/Outils.h"
#include "libcorekit/settings/DLocale.h"

namespace {

using namespace essais_protocole;
using correcteur::async::Action;
using correcteur::async::Evenement;

// The index of every alternative, by its name: the table is the protocol's, so a
// reordering anywhere fails here.
template <typename Variant, std::size_t... I>
std::vector<std::size_t> IndexParDefaut(std::index_sequence<I...>)
{
    return {Variant(std::in_place_index<I>).index()...};
}

TEST(Protocole, ChaqueActionASonIndex)
{
    struct Cas {
        std::size_t index;
        char const *nom;
        Action action;
    };
    std::vector<Cas> const cas = {
        {0, "AppliquerCorrection", actions::AppliquerCorrection{}},
        {1, "AppliquerReglages", actions::AppliquerReglages{}},
        {2, "AppliquerReglagesPredefinis", actions::AppliquerReglagesPredefinis{}},
        {3, "ChangerAmbiguite", actions::ChangerAmbiguite{}},
        {4, "ChangerEtatInterface", actions::ChangerEtatInterface{}},
        {5, "ChangerFiltreCorrection", actions::ChangerFiltreCorrection{}},
        {6, "ChangerLanguesActives", actions::ChangerLanguesActives{}},
        {7, "ChangerLanguesAAfficher", actions::ChangerLanguesAAfficher{}},
        {8, "ChangerOptionsRechercheLinguistique", actions::ChangerOptionsRechercheLinguistique{}},
        {9, "Desynchronisation", actions::Desynchronisation{}},
        {10, "DonnerAnalyseDetaillee", actions::DonnerAnalyseDetaillee{}},
        {11, "DonnerAnalysesDetailleesAImprimer", actions::DonnerAnalysesDetailleesAImprimer{}},
        {12, "DonnerInfobulleComplete", actions::DonnerInfobulleComplete{}},
        {13, "DonnerPropositionsLexicales", actions::DonnerPropositionsLexicales{}},
        {14, "DonnerPropositionsSynonymiques", actions::DonnerPropositionsSynonymiques{}},
        {15, "DonnerStylesInfobulles", actions::DonnerStylesInfobulles{}},
        {16, "Erreur", actions::Erreur{}},
        {17, "ForcerLangue", actions::ForcerLangue{}},
        {18, "Initialiser", actions::Initialiser{}},
        {19, "InterrompreAnalyse", actions::InterrompreAnalyse{}},
        {20, "MajDicoPerso", actions::MajDicoPerso{}},
        {21, "MajMotsIgnores", actions::MajMotsIgnores{}},
        {22, "PrevoirAjoutsDicoPerso", actions::PrevoirAjoutsDicoPerso{}},
        {23, "PrevoirAjoutsDicoPersoAlertes", actions::PrevoirAjoutsDicoPersoAlertes{}},
        {24, "RemplacerTexte", actions::RemplacerTexte{}},
        {25, "SupprimerMotsIgnores", actions::SupprimerMotsIgnores{}},
        {26, "Synchro", actions::Synchro{}},
        {27, "UnifierAvecVariante", actions::UnifierAvecVariante{}},
    };
    ASSERT_EQ(std::variant_size_v<Action>, 28u);
    ASSERT_EQ(cas.size(), 28u);
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.action.index(), c.index);
        EXPECT_STREQ(correcteur::async::NomAction(c.index), c.nom);
    }
    EXPECT_STREQ(correcteur::async::NomAction(28), "");
    EXPECT_TRUE(std::is_empty_v<actions::Desynchronisation>);
    EXPECT_TRUE(std::is_empty_v<actions::DonnerStylesInfobulles>);
    EXPECT_TRUE(std::is_empty_v<actions::Erreur>);
    auto const parDefaut = IndexParDefaut<Action>(std::make_index_sequence<28>());
    for (std::size_t i = 0; i < parDefaut.size(); ++i)
        EXPECT_EQ(parDefaut[i], i);
}

TEST(Protocole, ChaqueEvenementASonIndex)
{
    struct Cas {
        std::size_t index;
        char const *nom;
        Evenement evenement;
    };
    std::vector<Cas> const cas = {
        {0, "AnalyseDetaillee", evenements::AnalyseDetaillee{}},
        {1, "AnalysesDetailleesImpression", evenements::AnalysesDetailleesImpression{}},
        {2, "AnalyseLocale", evenements::AnalyseLocale{}},
        {3, "AnalyseLocaleSimple", evenements::AnalyseLocaleSimple{}},
        {4, "Vigimel", evenements::Vigimel{}},
        {5, "ChangeArbreAnalyse", evenements::ChangeArbreAnalyse{}},
        {6, "DetectionsComplementaires", evenements::DetectionsComplementaires{}},
        {7, "Erreur", evenements::Erreur{}},
        {8, "FinAnalyse", evenements::FinAnalyse{}},
        {9, "InfobulleComplete", evenements::InfobulleComplete{}},
        {10, "LanguePrincipale", evenements::LanguePrincipale{}},
        {11, "MajStatistiquesLangues", evenements::MajStatistiquesLangues{}},
        {12, "MajStatistiquesLisibilite", evenements::MajStatistiquesLisibilite{}},
        {13, "MajStatistiquesTotaux", evenements::MajStatistiquesTotaux{}},
        {14, "MajAlertes", evenements::MajAlertes{}},
        {15, "ModificationDocument", evenements::ModificationDocument{}},
        {16, "Normalisation", evenements::Normalisation{}},
        {17, "NouveauDecoupage", evenements::NouveauDecoupage{}},
        {18, "NouveauxMarqueurs", evenements::NouveauxMarqueurs{}},
        {19, "NouvellesDetectionsGlobales", evenements::NouvellesDetectionsGlobales{}},
        {20, "NouvellesDetectionsMultiples", evenements::NouvellesDetectionsMultiples{}},
        {21, "PropositionAjoutsDicoPerso", evenements::PropositionAjoutsDicoPerso{}},
        {22, "PropositionAjoutsDicoPersoAlertes", evenements::PropositionAjoutsDicoPersoAlertes{}},
        {23, "PropositionsLexicales", evenements::PropositionsLexicales{}},
        {24, "PropositionsSynonymiques", evenements::PropositionsSynonymiques{}},
        {25, "RechercheLinguistiqueAppliquee", evenements::RechercheLinguistiqueAppliquee{}},
        {26, "StylesInfobulles", evenements::StylesInfobulles{}},
        {27, "SuppressionDetectionsGlobales", evenements::SuppressionDetectionsGlobales{}},
        {28, "SuppressionDetectionsMultiples", evenements::SuppressionDetectionsMultiples{}},
        {29, "SuppressionMarqueurs", evenements::SuppressionMarqueurs{}},
        {30, "NouveauTexteRecent", evenements::NouveauTexteRecent{}},
        {31, "MiseAJourTexte", evenements::MiseAJourTexte{}},
        {32, "MajGraphe", evenements::MajGraphe{}},
    };
    ASSERT_EQ(std::variant_size_v<Evenement>, 33u);
    ASSERT_EQ(cas.size(), 33u);
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.evenement.index(), c.index);
        EXPECT_STREQ(correcteur::async::NomEvenement(c.index), c.nom);
    }
    auto const parDefaut = IndexParDefaut<Evenement>(std::make_index_sequence<33>());
    for (std::size_t i = 0; i < parDefaut.size(); ++i)
        EXPECT_EQ(parDefaut[i], i);
}

TEST(Protocole, UnOctetVigimelSeLitBitParBit)
{
    uint8_t const octet = 0b1001; // bits 0 and 3
    evenements::Vigimel v;
    static_assert(sizeof v == 1);
    std::memcpy(&v, &octet, 1);
    EXPECT_TRUE(v.erreurs);
    EXPECT_FALSE(v.pieceJointe);
    EXPECT_TRUE(v.emotions);
}

TEST(Protocole, OptionsParDefaut)
{
    correcteur::async::Options const o;
    EXPECT_FALSE(o.option0);
    EXPECT_TRUE(o.espaceInsecDisponible);
    EXPECT_TRUE(o.espaceFineDisponible);
    EXPECT_TRUE(o.option3);
    EXPECT_TRUE(o.option4);
    EXPECT_TRUE(o.sautDeLigneDisponible);
    ASSERT_EQ(o.separateur.size(), 1u);
    EXPECT_EQ(o.separateur[0], u'\n');
    EXPECT_EQ(o.filtreCorrection, 6);
    EXPECT_FALSE(o.sessionTexteur);
    EXPECT_FALSE(o.sessionPressePapier);
    EXPECT_TRUE(o.texteurDomaine.empty());
    EXPECT_FALSE(o.vigimel);
    correcteur::async::EtatInterface const etat;
    EXPECT_EQ(etat.mode, 1);
    EXPECT_TRUE(etat.idFiltre.EstVide());
}

TEST(Protocole, CoordonneesDuDocument)
{
    EXPECT_EQ(Coord1D(3) - Coord1D(10), -7);
    EXPECT_EQ(Coord1D(10) - Coord1D(3), 7);
    EXPECT_EQ(Coord1D(INT32_MIN) - Coord1D(1), INT32_MAX); // wraps as a 32-bit difference, never traps
    EXPECT_EQ(Coord1D(4), Coord1D(4));

    // Three zones of 5, 0 and 7 characters start at 0, 7 and 9.
    std::vector<nbk::ChaineN> const zones = {C(u"abcde"), C(u""), C(u"fghijkl")};
    auto const debuts = actions::DonneDebutsZones(zones);
    ASSERT_EQ(debuts.size(), 3u);
    EXPECT_EQ(debuts[0], Coord1D(0));
    EXPECT_EQ(debuts[1], Coord1D(7));
    EXPECT_EQ(debuts[2], Coord1D(9));

    EXPECT_EQ(Remplacement(2, 5, u"ab").DonneDelta(), -1);
    EXPECT_EQ(Remplacement(5, 5, u"abc").DonneDelta(), 3);
    correcteur::async::Diff const parDefaut;
    EXPECT_EQ(parDefaut.intervalle.first, Coord1D(0));
    EXPECT_EQ(parDefaut.intervalle.second, Coord1D(0));
    EXPECT_EQ(parDefaut.DonneDelta(), 0);
    // A reversed interval far apart does not overflow the difference.
    correcteur::async::Diff extreme;
    extreme.intervalle = {INT32_MAX, INT32_MIN};
    EXPECT_EQ(extreme.DonneDelta(), INT32_MAX);
}

TEST(Protocole, UneActionParDefautEstVide)
{
    actions::Initialiser const i;
    EXPECT_TRUE(i.zones.empty());
    EXPECT_EQ(i.options, correcteur::async::Options());
    EXPECT_EQ(i.locale, DLocale());
    EXPECT_TRUE(i.id.is_nil());
    EXPECT_FALSE(i.intervalleACorriger);
    EXPECT_FALSE(i.etatInterface);
    actions::RemplacerTexte const r;
    EXPECT_TRUE(r.phrasesInvalidees[0].is_nil());
    EXPECT_TRUE(r.phrasesInvalidees[1].is_nil());
    actions::AppliquerCorrection const a;
    EXPECT_FALSE(a.changerArbre);
    EXPECT_EQ(a.typeAction, correcteur::async::ActionCorrection::Appliquer);
    actions::IgnorerDetection const ig;
    EXPECT_FALSE(ig.typeErreur);
    EXPECT_FALSE(ig.idFiltre);
    EXPECT_FALSE(ig.retablir);
}

TEST(Protocole, VariantesDesPropositionsSeCopientParAlternative)
{
    using correcteur::async::AjoutDicoPersoAlertesProposay;
    using correcteur::async::AjoutDicoPersoProposay;

    AjoutDicoPersoProposay parDefaut;
    EXPECT_EQ(parDefaut.detailMot.index(), 0u);

    dicoperso::DetailMotML ml;
    ml.graphie = C(u"courriel");
    ml.flexions.push_back({3, C(u"courriels")});
    ml.attributs.push_back(12);
    ml.definitionFR = C(u"message électronique");
    ml.definitionEN = C(u"e-mail");
    AjoutDicoPersoProposay source;
    source.detailMot = ml;
    source.chaineCategorie = UniChaine(u"nom");
    AjoutDicoPersoProposay const copie(source);
    ASSERT_EQ(copie.detailMot.index(), 2u);
    EXPECT_EQ(std::get<2>(copie.detailMot), ml);
    EXPECT_EQ(copie, source);

    // Moving leaves the source valid, its lists empty.
    AjoutDicoPersoProposay deplace(std::move(source));
    EXPECT_EQ(std::get<2>(deplace.detailMot).flexions.size(), 1u);

    AjoutDicoPersoAlertesProposay cible;
    dicoperso::RefMot ref;
    ref.graphie = C(u"chat");
    cible.declencheur = ref;
    AjoutDicoPersoAlertesProposay texte;
    texte.declencheur = C(u"chien");
    cible = texte;
    ASSERT_EQ(cible.declencheur.index(), 1u);
    EXPECT_EQ(std::get<1>(cible.declencheur), C(u"chien"));

    // Optional members: present onto absent constructs, absent onto present clears.
    actions::Initialiser a, b;
    a.etatInterface = correcteur::async::EtatInterface{};
    a.etatInterface->idFiltre = C(u"prisme");
    b = a;
    ASSERT_TRUE(b.etatInterface);
    EXPECT_EQ(b.etatInterface->idFiltre, C(u"prisme"));
    b = actions::Initialiser();
    EXPECT_FALSE(b.etatInterface);
}

TEST(Protocole, UneVarianteSansValeurSeCopieSansValeur)
{
    // A throwing move leaves a variant without a value; such a variant copies as
    // one without a value, through the library's instantiation.
    struct Lanceur {
        operator actions::Initialiser() const { throw std::runtime_error("échec"); }
    };
    Action action = actions::Synchro{};
    try {
        action.emplace<actions::Initialiser>(Lanceur{});
    } catch (std::runtime_error const &) {
    }
    ASSERT_TRUE(action.valueless_by_exception());
    Action const copie(action);
    EXPECT_TRUE(copie.valueless_by_exception());
    Action cible = actions::Erreur{};
    cible = action;
    EXPECT_TRUE(cible.valueless_by_exception());
}

TEST(Protocole, AffecterUnEvenementDAutreAlternativeRemplaceLAncienne)
{
    Evenement e = evenements::StylesInfobulles{};
    std::get<26>(e).css = C(u"p { color: red }");
    evenements::FinAnalyse fin;
    fin.versionDocument = 9;
    e = fin;
    ASSERT_EQ(e.index(), 8u);
    EXPECT_EQ(std::get<8>(e).versionDocument, 9u);
    std::vector<Evenement> journal(3, e);
    std::vector<Evenement> const copie = journal;
    EXPECT_EQ(copie, journal);
}

} // namespace
