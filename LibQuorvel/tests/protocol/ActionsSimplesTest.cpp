// The simple actions and their conversion into asynchronous actions.

#include <gtest/gtest.h>

#include <boost/uuid/uuid.hpp>

#include "LibQuorvel/protocol/ActionsSimples.h"

namespace {

namespace as = correcteur::async::actions;
namespace ss = correcteur::simple;
using correcteur::async::Uuid;

nbk::ChaineN N(char16_t const *t)
{
    return nbk::ChaineN(t);
}

Uuid Id(uint8_t n)
{
    Uuid u{};
    u.data[0] = n;
    return u;
}

TEST(ActionsSimples, OrdreDesAlternatives)
{
    // The index of each simple action and of what it becomes.
    struct Cas {
        ss::Action action;
        std::size_t index;
        std::size_t indexAsync;
    };
    std::vector<Cas> const cas = {
        {ss::actions::AppliquerCorrection{}, 0, 0},   {as::DonnerInfobulleComplete{}, 1, 12},
        {ss::actions::DonnerStylesInfobulles{}, 2, 15}, {ss::actions::Erreur{}, 3, 16},
        {ss::actions::Initialiser{}, 4, 18},           {ss::actions::RemplacerTexte{}, 5, 24},
    };
    for (Cas const &c : cas) {
        EXPECT_EQ(c.action.index(), c.index);
        EXPECT_EQ(ss::DonneActionCorrecteurAsync(c.action).index(), c.indexAsync) << c.index;
    }
}

TEST(ActionsSimples, AppliquerCorrectionUneDetection)
{
    struct Cas {
        char const *nom;
        int32_t idDetection;
        uint32_t typeAction;
    };
    for (Cas const &c : std::vector<Cas>{{"appliquer", 7, 0}, {"rétablir", -1, 1}, {"type inconnu", 0, 9}}) {
        ss::actions::AppliquerCorrection a;
        a.idPhrase = Id(3);
        a.intervalle = {2, 5};
        a.intervalleAbsolu = {12, 15};
        a.texte = N(u"chats");
        a.texteOriginal = N(u"chat");
        a.idDetection = c.idDetection;
        a.typeAction = c.typeAction;
        correcteur::async::Action const r = ss::DonneActionCorrecteurAsync(a);
        auto const &x = std::get<as::AppliquerCorrection>(r);
        EXPECT_EQ(x.idPhrase, Id(3)) << c.nom;
        EXPECT_EQ(x.intervalle, a.intervalle) << c.nom;
        EXPECT_EQ(x.intervalleAbsolu, a.intervalleAbsolu) << c.nom;
        EXPECT_EQ(x.texte, N(u"chats")) << c.nom;
        EXPECT_EQ(x.texteOriginal, N(u"chat")) << c.nom;
        EXPECT_EQ(x.idDetections, std::vector<int32_t>{c.idDetection}) << c.nom;
        // Carried as it is; the session judges the type.
        EXPECT_EQ(static_cast<uint32_t>(x.typeAction), c.typeAction) << c.nom;
        EXPECT_FALSE(x.changerArbre) << c.nom;
    }
}

TEST(ActionsSimples, InfobulleCompleteCopieeTelleQuelle)
{
    as::DonnerInfobulleComplete d;
    d.idPhrase = Id(9);
    d.idDetections = {1, 4};
    EXPECT_EQ(std::get<as::DonnerInfobulleComplete>(ss::DonneActionCorrecteurAsync(d)), d);
}

TEST(ActionsSimples, InitialiserEtOptions)
{
    ss::actions::Initialiser defaut;
    EXPECT_EQ(defaut.locale.DonneEnumLocale(), DLocale::kFrancaisCanada);

    for (bool vigimel : {false, true}) {
        ss::actions::Initialiser a;
        a.zones = {N(u"Une zone."), N(u""), N(u"Another one.")};
        a.locale = DLocale(DLocale::kAnglaisEtatsUnis);
        a.style = {{0, 3, 1}, {40, 90, 2}}; // the second runs out of the text: the session judges it
        a.options.vigimel = vigimel;
        auto const r = std::get<as::Initialiser>(ss::DonneActionCorrecteurAsync(a));
        EXPECT_EQ(r.zones, a.zones);
        EXPECT_EQ(r.locale, a.locale);
        EXPECT_EQ(r.styles, a.style);
        correcteur::async::Options attendues;
        attendues.vigimel = vigimel;
        EXPECT_EQ(r.options, attendues);
        EXPECT_EQ(ss::DonneOptionsInitialiserCorrecteurAsync(a.options), attendues);
        EXPECT_TRUE(r.reglages.empty());
        EXPECT_EQ(r.id, Uuid{});
        EXPECT_FALSE(r.intervalleACorriger.has_value());
        EXPECT_FALSE(r.etatInterface.has_value());
    }
    // No zone at all converts too.
    EXPECT_TRUE(std::get<as::Initialiser>(ss::DonneActionCorrecteurAsync(ss::actions::Initialiser{})).zones.empty());
}

TEST(ActionsSimples, RemplacerTexteDeuxPhrasesAuPlus)
{
    struct Cas {
        char const *nom;
        std::vector<Uuid> invalidees;
        std::array<Uuid, 2> attendues;
    };
    std::vector<Cas> const cas = {
        {"aucune", {}, {Uuid{}, Uuid{}}},
        {"une", {Id(1)}, {Id(1), Uuid{}}},
        {"deux", {Id(1), Id(2)}, {Id(1), Id(2)}},
        {"trois, la troisième perdue", {Id(1), Id(2), Id(3)}, {Id(1), Id(2)}},
    };
    for (Cas const &c : cas) {
        ss::actions::RemplacerTexte a;
        a.intervalle = {correcteur::async::Coord1D(4), correcteur::async::Coord1D(8)};
        a.texte = N(u"neuf");
        a.texteOriginal = N(u"vieux");
        a.phrasesInvalidees = c.invalidees;
        auto const r = std::get<as::RemplacerTexte>(ss::DonneActionCorrecteurAsync(a));
        EXPECT_EQ(r.diff.intervalle, a.intervalle) << c.nom;
        EXPECT_EQ(r.diff.texte, N(u"neuf")) << c.nom;
        EXPECT_EQ(r.diff.texteOriginal, N(u"vieux")) << c.nom;
        EXPECT_EQ(r.phrasesInvalidees, c.attendues) << c.nom;
    }
}

TEST(ActionsSimples, CopieEtDeplacement)
{
    ss::actions::RemplacerTexte a;
    a.texte = N(u"texte");
    a.phrasesInvalidees = {Id(1)};
    ss::actions::RemplacerTexte b = a;
    EXPECT_EQ(a, b);
    ss::actions::RemplacerTexte c = std::move(a);
    EXPECT_EQ(c, b);
    EXPECT_TRUE(a.phrasesInvalidees.empty());
}

TEST(ActionsSimples, ActionSansValeur)
{
    struct Lanceur {
        operator ss::actions::Initialiser() const { throw 1; }
    };
    ss::Action a = ss::actions::Erreur{};
    try {
        a.emplace<ss::actions::Initialiser>(Lanceur{});
    } catch (int) {
    }
    ASSERT_TRUE(a.valueless_by_exception());
    EXPECT_THROW(ss::DonneActionCorrecteurAsync(std::move(a)), std::bad_variant_access);
}

} // namespace
