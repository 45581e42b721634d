// The parts of a session that run without a session: the zone layout, the
// settings writer and reader, the analyser pool, the quotes context and the
// lexical interface pool.

#include <algorithm>

#include "LibQuorvel/protocol/BassinInterfacesRovavo.h"
#include "LibQuorvel/protocol/ContexteEntreGuillemets.h"
#include "LibQuorvel/tests/corrector/SessionFixture.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/corrector/AnalyseurML.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace sessionessai {
namespace {

using Position = std::optional<std::pair<uint32_t, uint32_t>>;

// Zones are laid end to end on one axis with two positions added between neighbours. "abc" takes 0
// to 3, so "de" starts at 3 + 2 = 5 and ends at 7.
TEST(ZonesDuDocument, PositionsDansLEspaceAUneDimension)
{
    TexteACorriger texte;
    std::vector<BornesZone> bornes;
    uint32_t nb = 0;
    auto const erreurs = CorrecteurAsync::InitialiseTexteACorriger(texte, bornes, nb, {N(u"abc"), N(u"de")}, {},
                                                                    std::nullopt);
    EXPECT_TRUE(erreurs.empty());
    EXPECT_EQ(bornes, (std::vector<BornesZone>{{0, 3}, {5, 7}}));
    // The count covers the characters of the zones, 3 + 2, and leaves out the gap between them.
    EXPECT_EQ(nb, 5u);
    // The expected pair is the zone index, then the offset inside that zone; nullopt means the
    // position belongs to no zone.
    struct Cas {
        uint32_t position;
        Position attendu;
    };
    for (Cas const &c : std::vector<Cas>{{0, std::pair{0u, 0u}},
                                         {3, std::pair{0u, 3u}},
                                         {4, std::nullopt},
                                         {5, std::pair{1u, 0u}},
                                         {7, std::pair{1u, 2u}},
                                         {8, std::nullopt},
                                         {UINT32_MAX, std::nullopt}}) {
        SCOPED_TRACE(c.position);
        // Both bounds of a zone belong to it, since a caret may stand after the last character: 3
        // gives offset 3 in zone 0, and 7 gives 7 - 5 = 2 in zone 1. Position 4 lies in the gap
        // and 8 lies past the end.
        EXPECT_EQ(CorrecteurAsync::DonnePositionDansZone(c.position, bornes), c.attendu);
    }
    // Without zones even position 0 has no place, so the look-up must cope with an empty list.
    EXPECT_EQ(CorrecteurAsync::DonnePositionDansZone(0, {}), std::nullopt);
}

TEST(ZonesDuDocument, ZonesVidesEtZonesLongues)
{
    TexteACorriger texte;
    std::vector<BornesZone> bornes;
    uint32_t nb = 0;
    // Longer than a 16-bit length can hold, so a bound cut to 16 bits would show up in the
    // expected values.
    std::u16string const long_(70000, u'x');
    // Null characters count as text. The string object is passed whole below, because a bare
    // pointer to it would read as empty.
    std::u16string const nul(3, u'\0');
    CorrecteurAsync::InitialiseTexteACorriger(texte, bornes, nb, {N(u""), N(long_.c_str()), nbk::ChaineN(nul), N(u"")},
                                              {}, std::nullopt);
    // The gap of two applies after an empty zone too: 0 + 2 = 2, 2 + 70000 = 70002, 70002 + 2 =
    // 70004, 70004 + 3 = 70007, 70007 + 2 = 70009.
    EXPECT_EQ(bornes, (std::vector<BornesZone>{{0, 0}, {2, 70002}, {70004, 70007}, {70009, 70009}}));
    EXPECT_EQ(CorrecteurAsync::DonnePositionDansZone(1, bornes), std::nullopt);
    // An empty zone still owns one position, its start, at offset 0.
    EXPECT_EQ(CorrecteurAsync::DonnePositionDansZone(70009, bornes), (Position{std::pair{3u, 0u}}));
}

// An interval is honoured when it is not empty and both ends fall in one zone. It is then made
// relative to that zone: 6 and 7 become 6 - 5 = 1 and 7 - 5 = 2, and the other zone gets the empty
// range 0 to 0. In the other cases here (two zones, empty, starting in the gap, reversed) the
// interval is dropped and both zones are corrected in full.
TEST(ZonesDuDocument, IntervalleACorriger)
{
    struct Cas {
        char const *nom;
        IntervalleDocument intervalle;
        std::vector<std::pair<int32_t, int32_t>> attendu;
    };
    for (Cas const &c : std::vector<Cas>{
             {"DansUneZone", {Coord1D(6), Coord1D(7)}, {{0, 0}, {1, 2}}},
             {"SurDeuxZones", {Coord1D(1), Coord1D(6)}, {{0, 3}, {0, 2}}},
             {"Vide", {Coord1D(1), Coord1D(1)}, {{0, 3}, {0, 2}}},
             {"DansUnIntervalle", {Coord1D(4), Coord1D(6)}, {{0, 3}, {0, 2}}},
             {"Renverse", {Coord1D(2), Coord1D(1)}, {{0, 3}, {0, 2}}},
         }) {
        SCOPED_TRACE(c.nom);
        TexteACorriger texte;
        std::vector<BornesZone> bornes;
        uint32_t nb = 0;
        CorrecteurAsync::InitialiseTexteACorriger(texte, bornes, nb, {N(u"abc"), N(u"de")}, {}, c.intervalle);
        // Asserted rather than expected, because the loop indexes two zones.
        ASSERT_EQ(texte.Zones.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(texte.Zones[i].Debut, c.attendu[i].first);
            EXPECT_EQ(texte.Zones[i].Fin, c.attendu[i].second);
        }
    }
}

// A faulty style is dropped and reported, without an exception. An end that lies in no zone, such
// as 4 in the gap or 9 past the end, is called corrupt. Ends in two zones, such as 1 and 6, get
// their own message, and a reversed or empty range gets a third.
TEST(ZonesDuDocument, StylesFautifsEcartes)
{
    struct Cas {
        char const *nom;
        IntervalleStylisay style;
        char const *erreur; // null: applied
    };
    for (Cas const &c : std::vector<Cas>{
             {"Applique", {0, 2, 4}, nullptr},
             {"DansUnIntervalle", {3, 4, 4}, "Les informations de style sont corrompues."},
             {"ApresLaFin", {5, 9, 4}, "Les informations de style sont corrompues."},
             {"SurDeuxZones", {1, 6, 4}, "Un intervalle stylisé couvre plus d'une zone."},
             {"Renverse", {2, 1, 4},
              "Un intervalle stylisé doit couvrir au moins un caractère d'une zone donnée."},
             {"Vide", {2, 2, 4}, "Un intervalle stylisé doit couvrir au moins un caractère d'une zone donnée."},
         }) {
        SCOPED_TRACE(c.nom);
        TexteACorriger texte;
        std::vector<BornesZone> bornes;
        uint32_t nb = 0;
        auto const erreurs =
            CorrecteurAsync::InitialiseTexteACorriger(texte, bornes, nb, {N(u"abc"), N(u"de")}, {c.style}, {});
        if (c.erreur == nullptr) {
            EXPECT_TRUE(erreurs.empty());
            // The style covers 0 to 2 with the end excluded: the character at 1 carries the
            // attribute value 4, the one at 2 carries none.
            EXPECT_EQ(texte.Zones[0].Texte.AttributsAPosition(1, nullptr, nullptr), 4u);
            EXPECT_EQ(texte.Zones[0].Texte.AttributsAPosition(2, nullptr, nullptr), 0u);
        } else {
            // Compares the whole list, so a faulty style must give exactly one message and not
            // several for the same range.
            EXPECT_EQ(erreurs, (std::vector<std::string>{c.erreur}));
            EXPECT_EQ(texte.Zones[0].Texte.AttributsAPosition(1, nullptr, nullptr), 0u);
        }
    }
}

// Runs the pool through its life: absent, allocated, lent out, given back, released. The pool is
// global, so the order of these calls matters, and the test leaves it released.
TEST(BassinAnalyseurs, DernierRenduPremierPreteEtRefus)
{
    // An earlier test may have left a pool allocated; releasing it first makes the next check,
    // which expects none, independent of test order.
    LibereBassinAnalyseurs();
    EXPECT_THROW(DonneBassinAnalyseurs(), std::logic_error);
    AlloueBassinAnalyseurs();
    BassinAnalyseurs &bassin = DonneBassinAnalyseurs();
    auto a = bassin.Prete();
    auto b = bassin.Prete();
    // The raw addresses are noted now because Rends takes over the owning pointers, and identity
    // is what the later checks compare.
    AnalyseurML *const pa = a.get();
    AnalyseurML *const pb = b.get();
    // Lent analysers: the pool must not be replaced under them.
    EXPECT_THROW(AlloueBassinAnalyseurs(), std::logic_error);
    // The refused allocation must leave the existing pool in place, not merely throw.
    EXPECT_EQ(&DonneBassinAnalyseurs(), &bassin);
    bassin.Rends(std::move(a));
    bassin.Rends(std::move(b));
    EXPECT_EQ(bassin.NbLibres(), 2u);
    // Analysers come back last in, first out: b was returned after a, so b is lent first. The
    // result is a temporary that never goes through Rends, which is why the pool still counts one
    // as lent on the next line.
    EXPECT_EQ(bassin.Prete().get(), pb);
    EXPECT_EQ(bassin.NbPretes(), 1u);
    auto c = bassin.Prete();
    EXPECT_EQ(c.get(), pa);
    LibereBassinAnalyseurs();
}

// Settings written into the fixture context's catalogue.
class Reglages : public SessionFixture {
protected:
    // The key of the first setting of one of the types.
    std::string CleDeType(std::initializer_list<TypeReglage> types)
    {
        // The index is built on the first look-up.
        reglages.DonneReglage(UniChaine(u"?"), kAccesReglagesTous);
        for (Reglage *r : reglages.DonneEnsembleReglages(kAccesReglagesTous))
            if (std::find(types.begin(), types.end(), r->DonneType()) != types.end())
                return to_string(r->DonneCle(u'.'));
        // An empty key means the catalogue has no setting of these types; callers check for it
        // before using the key.
        return {};
    }
    // Expects the dotted key that CleDeType returns, and searches with the same access filter, so
    // a key found there can be found here.
    Reglage *ParCle(std::string const &cle)
    {
        return reglages.DonneReglage(UniChaine(cle, UniChaine::kCodageUTF8), kAccesReglagesTous);
    }
};

// MetsReglages reports one message for each pair it cannot apply, in the order received, and goes
// on with the rest. The tolerant flag does not silence unknown keys in general: "a.b" is still
// reported with it, while "correcteurDesactiverAudio" is accepted silently. Values are not
// converted, so the integer 3 is refused for a boolean.
TEST_F(Reglages, MessagesEtTolerance)
{
    std::string const booleen = CleDeType({kReglageBooleen, kReglageBooleenGroupe, kReglageBooleenDependants});
    ASSERT_FALSE(booleen.empty());
    ASSERT_NE(ParCle(booleen), nullptr);
    UniChaine const cle(booleen, UniChaine::kCodageUTF8);
    struct Cas {
        char const *nom;
        ValeursReglages reglages;
        bool tolerant;
        std::vector<std::string> erreurs;
    };
    for (Cas const &c : std::vector<Cas>{
             {"Vide", {}, true, {}},
             {"BooleenApplique", {{cle, true}}, false, {}},
             {"EntierPourUnBooleen", {{cle, 3}}, false,
              {"La clé \"" + booleen + "\" n'est pas associée à un réglage du même type que celui reçu.\n"}},
             {"ChainePourUnBooleen", {{cle, UniChaine(u"oui")}}, false,
              {"La clé \"" + booleen + "\" n'est pas associée à un réglage du même type que celui reçu.\n"}},
             {"CleInconnue", {{UniChaine(u"a.b"), true}}, true, {"La clé de réglage n'a pas été trouvée: \"a.b\".\n"}},
             {"CleTolereeSansTolerance", {{UniChaine(u"correcteurDesactiverAudio"), true}}, false,
              {"La clé de réglage n'a pas été trouvée: \"correcteurDesactiverAudio\".\n"}},
             {"CleToleree", {{UniChaine(u"correcteurDesactiverAudio"), true}}, true, {}},
             {"DeuxErreursEtUnePaireAppliquee", {{UniChaine(u"a.b"), 1}, {cle, false}, {UniChaine(u"c.d"), 2}}, true,
              {"La clé de réglage n'a pas été trouvée: \"a.b\".\n", "La clé de réglage n'a pas été trouvée: \"c.d\".\n"}},
         }) {
        SCOPED_TRACE(c.nom);
        // The cases share one catalogue, so a value written by one remains for the next.
        // "BooleenApplique" writes true and the last case writes false, which is what the check
        // after the loop relies on.
        EXPECT_EQ(CorrecteurAsync::MetsReglages(contexte(), c.reglages, c.tolerant), c.erreurs);
    }
    // The pair between two errors was applied.
    EXPECT_FALSE(ParCle(booleen)->ValeurBooleen());
    // Writing the opposite value shows that the false read above was not simply a setting that
    // cannot change.
    CorrecteurAsync::MetsReglages(contexte(), {{cle, true}}, true);
    EXPECT_TRUE(ParCle(booleen)->ValeurBooleen());
}

// Two sessions of one personal context: while one session's analyses run, the
// other writes its settings (a boolean, a text, a list of pairs), which the
// first one's analyses read. Each analysis ends, and the settings hold what the
// last writing gave.
TEST_F(Reglages, UneSessionEcritLesReglagesQuUneAutreLitEnAnalysant)
{
    std::string const booleen = CleDeType({kReglageBooleen, kReglageBooleenGroupe, kReglageBooleenDependants});
    std::string const texte = CleDeType({kReglageChaine});
    std::string const paires = CleDeType({kReglageListeChainesEtBool});
    ASSERT_FALSE(booleen.empty());
    auto &lectrice = Session();
    auto &ecrivaine = Session();
    std::u16string const phrase = u"Le chat dort sur le tapis. Il dit oui.";
    lectrice.Appliquer(Initialisation({N(phrase.c_str())}));
    ecrivaine.Appliquer(Initialisation({N(u"Il fait beau.")}));
    // Both first analyses must be over before the loop, so that the numbers awaited there start
    // from a known point.
    ASSERT_TRUE(lectrice.AttendsFinAnalyse(1));
    ASSERT_TRUE(ecrivaine.AttendsFinAnalyse(1));
    // The text is a single zone starting at 0, so an index in the string is also a position in the
    // document.
    uint32_t const position = static_cast<uint32_t>(phrase.find(u"oui"));
    for (int i = 0; i < 12; ++i) {
        // Even rounds write true, the long text and "non"; odd rounds write false, the short text
        // and "oui". Twelve rounds end on i = 11, an odd one, which fixes the values expected at
        // the end.
        bool const pair = i % 2 == 0;
        ValeursReglages valeurs = {{UniChaine(booleen, UniChaine::kCodageUTF8), pair}};
        // Unlike the boolean, the text and list settings are optional: they join the writing when
        // the catalogue has them. Going from 300 characters to 2 changes the size of the value as
        // well as its content.
        if (!texte.empty())
            valeurs.push_back({UniChaine(texte, UniChaine::kCodageUTF8),
                               UniChaine(std::u16string(pair ? 300 : 2, u'x'))});
        if (!paires.empty()) {
            std::vector<std::pair<UniChaine, bool>> liste;
            // The forty texts differ by their number of z and stay the same from round to round,
            // so later rounds change the flags of known texts.
            for (int k = 0; k < 40; ++k)
                liste.emplace_back(UniChaine(std::u16string(u"mot") + std::u16string(static_cast<std::size_t>(k + 1), u'z')),
                                   pair);
            valeurs.push_back({UniChaine(paires, UniChaine::kCodageUTF8), std::move(liste)});
        }
        // The writing comes just before the edit and nothing waits between the two, so the
        // reader's analysis can overlap the work of the writing session.
        ecrivaine.AppliquerReglages(valeurs);
        lectrice.RemplacerTexte(pair ? DiffDe(position, position + 3, N(u"non"), N(u"oui"))
                                     : DiffDe(position, position + 3, N(u"oui"), N(u"non")));
        // The initial text was analysis 1, so round 0 waits for number 2 and round 11 for number
        // 13. Waiting in each round also keeps the next edit from being sent before this analysis
        // has ended.
        ASSERT_TRUE(lectrice.AttendsFinAnalyse(static_cast<uint32_t>(i + 2))) << i;
    }
    // Both sessions must be idle before the test thread reads the shared settings and the zones.
    lectrice.AttendsFinTraitements();
    ecrivaine.AttendsFinTraitements();
    EXPECT_FALSE(ParCle(booleen)->ValeurBooleen());
    if (!texte.empty())
        EXPECT_EQ(ParCle(texte)->ValeurChaine(), UniChaine(u"xx"));
    // Each "non" was turned back into "oui" by the following round, so the text is the starting
    // phrase again.
    EXPECT_EQ(lectrice.DonneZonesBloquant().front().Prete(), std::u16string(phrase));
}

// The key comes from a prism option and not from the settings catalogue. MetsReglages must route
// the integer to that option and report no unknown key, even without tolerance.
TEST_F(Reglages, UnEntierPourUnReglageDePrismeVaAuPrisme)
{
    InterfaceReglage *option = prismes.Donne(std::size_t(0));
    ASSERT_NE(option, nullptr);
    UniChaine const cle(option->DonneIdUnique().Prete());
    EXPECT_TRUE(CorrecteurAsync::MetsReglages(contexte(), {{cle, 3}}, false).empty());
    EXPECT_EQ(option->DonneValeur(), 3);
}

// Writing a list merges it into the present one by text and does not replace it. The first call
// adds two pairs; the second finds both texts and adds none, so the size grows by 2 and not by 4.
TEST_F(Reglages, ListeDePairesFusionneeParTexte)
{
    std::string const cle = CleDeType({kReglageListeChainesEtBool});
    if (cle.empty())
        GTEST_SKIP() << "no list-of-pairs setting in the catalogue";
    auto *liste = dynamic_cast<ReglageDeTypeListeDeChainesEtBool *>(ParCle(cle));
    ASSERT_NE(liste, nullptr);
    // Measured before writing, as the catalogue may already hold pairs of its own.
    std::size_t const avant = liste->ValeurListeDeChainesEtBool().size();
    ValeursReglages const paires = {{UniChaine(cle, UniChaine::kCodageUTF8),
                                     std::vector<std::pair<UniChaine, bool>>{{UniChaine(u"xq1"), true},
                                                                             {UniChaine(u"xq2"), false}}}};
    EXPECT_TRUE(CorrecteurAsync::MetsReglages(contexte(), paires, true).empty());
    EXPECT_TRUE(CorrecteurAsync::MetsReglages(contexte(), paires, true).empty());
    EXPECT_EQ(liste->ValeurListeDeChainesEtBool().size(), avant + 2);
}

// Reading settings back gives one pair per requested setting, in the same order, with the value
// held in the alternative that suits the setting's type.
TEST_F(Reglages, ValeursDesReglagesParType)
{
    std::vector<Reglage *> choisis;
    for (std::initializer_list<TypeReglage> types :
         {std::initializer_list<TypeReglage>{kReglageBooleen, kReglageBooleenGroupe},
          std::initializer_list<TypeReglage>{kReglageEntierEchelle, kReglageEntierBornes, kReglageChoixListe},
          std::initializer_list<TypeReglage>{kReglageChaine}}) {
        std::string const cle = CleDeType(types);
        if (!cle.empty())
            choisis.push_back(ParCle(cle));
    }
    ASSERT_FALSE(choisis.empty());
    ValeursReglages const valeurs = CorrecteurAsync::DonneValeursReglages(choisis);
    ASSERT_EQ(valeurs.size(), choisis.size());
    // Positions in the value's variant for the three groups above: boolean is 2, integer is 1,
    // text is 0. Reordering the alternatives of the variant would break this table.
    std::size_t const attendus[] = {2, 1, 0};
    for (std::size_t i = 0; i < valeurs.size(); ++i) {
        EXPECT_EQ(valeurs[i].second.index(), attendus[i]);
        EXPECT_EQ(valeurs[i].first, choisis[i]->DonneCle(u'.'));
    }
}

// PrendsIntervallesAJour receives the full list of current intervals: pairs missing from it are
// dropped, known ones are kept, new ones are added. Identifiers to withdraw are appended to the
// caller's vector.
TEST(ContexteEntreGuillemets, PairesSansAnalyseEtSuppressions)
{
    using correcteur::analyse::IntervalleMultiphrase;
    ContexteEntreGuillemets contexte;
    std::vector<boost::uuids::uuid> aSupprimer;
    // Removing a sentence the context has never seen is harmless and gives nothing to withdraw.
    contexte.SupprimeReferencesAuxPhrases({Uuid{{1}}}, aSupprimer);
    EXPECT_TRUE(aSupprimer.empty());
    // One pair lies inside sentence 1, the other runs from sentence 1 to sentence 2. Together they
    // refer to two distinct sentences, hence a count of 2 and not 4.
    IntervalleMultiphrase uneSeule{{Uuid{{1}}, 0}, {Uuid{{1}}, 5}};
    IntervalleMultiphrase deux{{Uuid{{1}}, 7}, {Uuid{{2}}, 3}};
    std::vector<correcteur::analyse::DetectionGlobale> aAjouter;
    contexte.PrendsIntervallesAJour({uneSeule, deux}, {}, aAjouter, aSupprimer);
    // No analysis yet: no detection.
    EXPECT_TRUE(aAjouter.empty());
    EXPECT_TRUE(aSupprimer.empty());
    EXPECT_EQ(contexte.NbPaires(), 2u);
    EXPECT_EQ(contexte.NbPhrases(), 2u);
    // The same interval again keeps its pair; the one gone is sent for removal.
    contexte.PrendsIntervallesAJour({deux}, {}, aAjouter, aSupprimer);
    EXPECT_EQ(aSupprimer.size(), 1u);
    EXPECT_EQ(contexte.NbPaires(), 1u);
    // A fresh vector, because aSupprimer still holds the identifier from the previous update and
    // could not show that this one adds nothing.
    std::vector<boost::uuids::uuid> encore;
    contexte.PrendsIntervallesAJour({deux}, {}, aAjouter, encore);
    EXPECT_TRUE(encore.empty());
    // A pair not between quotes gives no identifier when its sentence goes.
    contexte.SupprimeReferencesAuxPhrases({Uuid{{2}}}, encore);
    EXPECT_TRUE(encore.empty());
    EXPECT_TRUE(contexte.EstVide());
    // Losing either end removes the pair. Sentence 1 was not named for removal, yet it is
    // forgotten too, since no remaining pair refers to it.
    EXPECT_EQ(contexte.NbPhrases(), 0u);
}

// The two ends are settled separately. The information is complete once both are known, even if
// the answer is no, and the pair is between quotes when both answers are yes.
TEST(ContexteEntreGuillemets, DetectionDUnePaireEntreGuillemets)
{
    InfoDetectionSignesJumeles info(Uuid{{9}}, {{Uuid{{1}}, 0}, {Uuid{{2}}, 4}});
    EXPECT_FALSE(info.EstComplete());
    info.debutEstGuillemet = true;
    // Setting false is not the same as leaving the field unset: this assignment is what makes the
    // information complete.
    info.finEstGuillemet = false;
    EXPECT_TRUE(info.EstComplete());
    EXPECT_FALSE(info.EstEntreGuillemets());
    info.finEstGuillemet = true;
    EXPECT_TRUE(info.EstEntreGuillemets());
    correcteur::analyse::DetectionGlobale const d = info.DonneDetectionGlobaleEntreGuillemets();
    EXPECT_EQ(d.id, (Uuid{{9}}));
    // The detection reuses the identifier and the whole interval of the pair, so it can span two
    // sentences, and it has no parent.
    EXPECT_EQ(d.occurrenceMultiphrase, info.intervalle);
    EXPECT_FALSE(d.idParent.has_value());
    auto const *attributs = std::get_if<correcteur::analyse::AttributsTypePrisme>(&d.attributsSupplementaires);
    ASSERT_NE(attributs, nullptr);
    EXPECT_EQ(attributs->valeur, 7);
    EXPECT_FALSE(d.ignorer);
}

// Follows two interfaces through the pool by address. Unlike the analyser pool, this one lends the
// earliest returned first: a goes back before b and is lent before b.
TEST_F(SessionFixture, BassinDInterfacesLexicales)
{
    // Starts from an empty pool, so interfaces left by earlier tests cannot change the order
    // checked below.
    LibereInterfacesRovavo();
    InterfaceRovavo *a = EmprunteInterfaceRovavo(contexte());
    InterfaceRovavo *b = EmprunteInterfaceRovavo(contexte());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a, b);
    RendsInterfaceRovavo(a);
    RendsInterfaceRovavo(b);
    fixture::ContextePersoFake &autre = contexte();
    EXPECT_EQ(EmprunteInterfaceRovavo(autre), a);
    EXPECT_EQ(EmprunteInterfaceRovavo(autre), b);
    RendsInterfaceRovavo(a);
    // At this point a is free in the pool and b is lent, so emptying affects a and leaves b
    // usable. The pointer a must not be used after this call.
    LibereInterfacesRovavo();
    // Borrowed while the pool was emptied: still the borrower's.
    RendsInterfaceRovavo(b);
    // The pool took b back after being emptied, and b is the one it lends next, as a is no longer
    // there.
    EXPECT_EQ(EmprunteInterfaceRovavo(contexte()), b);
    // While lent, an interface belongs to its borrower; this one is not returned, so it is deleted
    // here.
    delete b;
}

} // namespace
} // namespace sessionessai
