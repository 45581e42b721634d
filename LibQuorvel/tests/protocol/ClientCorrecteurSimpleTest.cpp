/*
 * Tests the simplified client, which receives actions through Applique and events through Consomme
 * and is read back through accessors. Its rules differ from those of the asynchronous client: the
 * document version starts at 1, a new analysis replaces the old one, and applying a correction can
 * turn its record into the one that undoes it. The tests set up sentences first, then analyses,
 * then edits, since results for unknown sentences are dropped. A random run at the end checks the
 * two sentence indexes after each step.
 */
#include "LibQuorvel/protocol/ClientCorrecteurSimple.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "LibQuorvel/tests/protocol/Invariants.h"
#include "LibQuorvel/tests/protocol/Outils.h"

namespace {

using namespace essais_protocole;
using correcteur::analyse::Intervalle;
using correcteur::async::ClientCorrecteurSimple;
using correcteur::async::Evenement;
namespace simple = correcteur::analyse::simple;

std::vector<std::tuple<int, int32_t, int32_t>> Phrases(ClientCorrecteurSimple const &c)
{
    std::vector<std::tuple<int, int32_t, int32_t>> v;
    for (auto const &p : c.DonneDecoupageSelonOrdre())
        v.emplace_back(N(p.idPhrase), p.debut.position, p.fin.position);
    return v;
}

// Checks only that the ordered table and the identifier index agree with the sentence invariants.
// Analyses, shifts and versions are outside it and need their own expectations.
std::string Verifie(ClientCorrecteurSimple const &c)
{
    return VerifieDecoupage(c.DonneDecoupageSelonOrdre(), c.DonneDecoupageSelonIdentificateur());
}

// idCorrection is an index into the corrections of the same result, not an identifier, and is
// empty when there is none. The detection starts incomplete so that a test can see the flag being
// cleared.
simple::Detection DetectionSimple(int32_t id, int32_t d, int32_t f, std::optional<int32_t> idCorrection = {})
{
    simple::Detection x;
    x.id = id;
    x.intervalle = {d, f};
    x.idCorrection = idCorrection;
    x.estIncomplete = true;
    return x;
}

// The two tooltips differ so that a swap between correcting and restoring is visible.
simple::Correction CorrectionSimple(int32_t d, int32_t f, std::u16string chaine)
{
    simple::Correction x;
    x.intervalle = {d, f};
    x.chaine = C(chaine);
    x.infobulleCorrection = C(u"corriger");
    x.infobulleRetablissement = C(u"rétablir");
    return x;
}

evenements::AnalyseLocaleSimple AnalyseSimple(int id, std::vector<simple::Correction> corrections,
                                              std::vector<simple::Detection> detections)
{
    evenements::AnalyseLocaleSimple e;
    e.idPhrase = U(id);
    e.resultats.corrections = std::move(corrections);
    e.resultats.detections = std::move(detections);
    return e;
}

// The absolute interval is the relative one moved by the sentence start: {4, 8} in a sentence at
// 20 becomes {24, 28}. debutPhrase must therefore be the current start, after any earlier edits.
actions::AppliquerCorrection Correction(int id, int32_t debutPhrase, int32_t d, int32_t f, std::u16string texte,
                                        std::u16string original, std::vector<int32_t> ids)
{
    actions::AppliquerCorrection a;
    a.idPhrase = U(id);
    a.intervalle = {d, f};
    a.intervalleAbsolu = {debutPhrase + d, debutPhrase + f};
    a.texte = C(texte);
    a.texteOriginal = C(original);
    a.idDetections = std::move(ids);
    return a;
}

TEST(ClientCorrecteurSimple, VersionsEtActionsSansEffet)
{
    ClientCorrecteurSimple c;
    EXPECT_EQ(c.DonneVersionDocument(), 1);
    EXPECT_TRUE(c.EstAnalyseEnCours());
    // Neither settings nor Initialiser counts as a version here, so only the text replacement
    // moves the document from 1 to 2. The analysis stops being in progress once its end is
    // announced for that version 2.
    c.Applique(actions::AppliquerReglages{});
    c.Applique(actions::Initialiser{});
    EXPECT_EQ(c.DonneVersionDocument(), 1);
    c.Applique(ActionRemplacer(0, 0, u"a"));
    EXPECT_EQ(c.DonneVersionDocument(), 2);
    evenements::FinAnalyse fin;
    fin.versionDocument = 2;
    c.Consomme(fin);
    EXPECT_FALSE(c.EstAnalyseEnCours());

    EXPECT_TRUE(c.AucuneErreur());
    c.Consomme(evenements::Erreur{});
    // UneErreur means exactly one error. After the second, both queries are false, so a caller
    // cannot read "not one error" as "no error".
    EXPECT_TRUE(c.UneErreur());
    c.Consomme(evenements::Erreur{});
    EXPECT_FALSE(c.UneErreur());
    EXPECT_FALSE(c.AucuneErreur());
    evenements::Vigimel v;
    v.pieceJointe = true;
    c.Consomme(v);
    EXPECT_TRUE(c.DonneVigimel().pieceJointe);
}

TEST(ClientCorrecteurSimple, UneNouvelleAnalyseRemplaceLAncienne)
{
    ClientCorrecteurSimple c;
    c.Consomme(Decoupage(1, {{1, 0, 10}}));
    c.Consomme(AnalyseSimple(1, {}, {DetectionSimple(1, 0, 2)}));
    // The second result takes over completely, giving two detections and not three. The result for
    // unknown sentence 9 adds no entry, so the map keeps its single key.
    c.Consomme(AnalyseSimple(1, {}, {DetectionSimple(1, 0, 2), DetectionSimple(2, 4, 6)}));
    c.Consomme(AnalyseSimple(9, {}, {DetectionSimple(1, 0, 2)}));
    ASSERT_EQ(c.DonneAnalyses().size(), 1u);
    EXPECT_EQ(c.DonneAnalyses().at(U(1)).detections.size(), 2u);
}

TEST(ClientCorrecteurSimple, CorrectionEchangeLeRecordPourAnnuler)
{
    ClientCorrecteurSimple c;
    c.Consomme(Decoupage(1, {{1, 0, 20}, {2, 20, 30}}));
    // The detection's last argument, 0, ties it to the first correction. With one detection and
    // its identifier given, applying the correction rewrites that record so it describes the way
    // back.
    c.Consomme(AnalyseSimple(1, {CorrectionSimple(4, 8, u"chats")}, {DetectionSimple(5, 4, 8, 0)}));
    c.Applique(Correction(1, 0, 4, 8, u"chats", u"chat", {5}));
    ASSERT_EQ(Verifie(c), "");
    EXPECT_EQ(Phrases(c), (std::vector<std::tuple<int, int32_t, int32_t>>{{1, 0, 21}, {2, 21, 31}}));
    auto const &r = c.DonneAnalyses().at(U(1));
    EXPECT_EQ(r.corrections[0].intervalle, (Intervalle<char>{4, 9}));
    // The record now holds what would undo the change: the text "chat" over [4, 9), where "chats"
    // stands, with the two tooltips exchanged.
    EXPECT_EQ(r.corrections[0].chaine, C(u"chat"));
    EXPECT_EQ(r.corrections[0].infobulleCorrection, C(u"rétablir"));
    EXPECT_EQ(r.corrections[0].infobulleRetablissement, C(u"corriger"));
    // The detection contains the change point: its end grows.
    EXPECT_EQ(r.detections[0].intervalle, (Intervalle<char>{4, 9}));
    EXPECT_EQ(c.DonneVersionDocument(), 2);
    EXPECT_EQ(c.DonneDecalages().size(), 1u);
}

TEST(ClientCorrecteurSimple, CorrectionAvecDeuxDetectionsOuSansIdentifiant)
{
    // The swap is skipped when the result has a second detection, and also when the action names
    // none. The text change still counts: the sentence grows to 21 and the version rises to 2.
    for (bool sansIdentifiant : {false, true}) {
        SCOPED_TRACE(sansIdentifiant);
        ClientCorrecteurSimple c;
        c.Consomme(Decoupage(1, {{1, 0, 20}}));
        c.Consomme(AnalyseSimple(1, {CorrectionSimple(4, 8, u"chats")},
                                 sansIdentifiant ? std::vector{DetectionSimple(5, 4, 8, 0)}
                                                 : std::vector{DetectionSimple(5, 4, 8, 0), DetectionSimple(6, 12, 14)}));
        c.Applique(Correction(1, 0, 4, 8, u"chats", u"chat", sansIdentifiant ? std::vector<int32_t>{} : std::vector{5}));
        auto const &r = c.DonneAnalyses().at(U(1));
        EXPECT_EQ(r.corrections[0].chaine, C(u"chats")); // unchanged
        EXPECT_EQ(Phrases(c), (std::vector<std::tuple<int, int32_t, int32_t>>{{1, 0, 21}}));
        EXPECT_EQ(c.DonneVersionDocument(), 2);
    }
}

TEST(ClientCorrecteurSimple, DecalageDesDetectionsAutourDuPoint)
{
    struct Cas {
        char const *nom;
        std::vector<simple::Detection> detections;
        int32_t point; // relative to the sentence at 0
        std::vector<Intervalle<char>> attendues;
    };
    Cas const cas[] = {
        {"point dans la detection d'avant", {DetectionSimple(1, 2, 6), DetectionSimple(2, 8, 10)}, 4,
         {{2, 8}, {10, 12}}},
        {"point au debut d'une detection", {DetectionSimple(1, 2, 3), DetectionSimple(2, 4, 6)}, 4,
         {{2, 3}, {4, 8}}},
        {"premiere detection apres le point", {DetectionSimple(1, 5, 6)}, 1, {{7, 8}}},
        {"point entre deux detections", {DetectionSimple(1, 0, 2), DetectionSimple(2, 6, 7)}, 4, {{0, 2}, {8, 9}}},
        {"point apres toutes", {DetectionSimple(1, 0, 2)}, 9, {{0, 2}}},
    };
    // Two characters are inserted with no identifier, so only the shifting rule acts. A detection
    // that contains the point, or starts on it, keeps its start and grows: [2, 6) with the point
    // at 4 becomes [2, 8). One that starts later moves whole, and one that ends before the point
    // stays where it is.
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        ClientCorrecteurSimple c;
        c.Consomme(Decoupage(1, {{1, 0, 20}}));
        c.Consomme(AnalyseSimple(1, {}, k.detections));
        c.Applique(Correction(1, 0, k.point, k.point, u"ab", u"", {}));
        std::vector<Intervalle<char>> obtenues;
        for (auto const &d : c.DonneAnalyses().at(U(1)).detections)
            obtenues.push_back(d.intervalle);
        EXPECT_EQ(obtenues, k.attendues);
    }
}

TEST(ClientCorrecteurSimple, InfobulleCompleteUneDetection)
{
    ClientCorrecteurSimple c;
    c.Consomme(Decoupage(1, {{1, 0, 20}}));
    c.Consomme(AnalyseSimple(1, {}, {DetectionSimple(3, 4, 8), DetectionSimple(4, 9, 10, 7)}));
    evenements::InfobulleComplete info;
    info.idPhrase = U(1);
    info.idDetections = {3};
    info.titre = C(u"Accord");
    info.actions = 5;
    info.intervalle = {4, 9};
    info.chaine = C(u"chats");
    info.infobulleCorrection = C(u"corriger");
    // Detection 3 has no correction yet, so the completion appends one and stores its index, 0.
    c.Consomme(info);
    // Detection 4 points at index 7 while only one record exists. A new record is appended and the
    // index is corrected to 1, so nothing is read past the end of the list.
    info.idDetections = {4}; // a correction index that names no record
    info.chaine = C(u"x");
    c.Consomme(info);
    auto const &r = c.DonneAnalyses().at(U(1));
    ASSERT_EQ(r.corrections.size(), 2u);
    EXPECT_EQ(r.detections[0].idCorrection, 0);
    EXPECT_EQ(r.detections[0].titre, C(u"Accord"));
    EXPECT_EQ(r.detections[0].actions, 5u);
    EXPECT_FALSE(r.detections[0].estIncomplete);
    EXPECT_EQ(r.corrections[0].intervalle, (Intervalle<char>{4, 9}));
    EXPECT_EQ(r.corrections[0].chaine, C(u"chats"));
    EXPECT_EQ(r.detections[1].idCorrection, 1);
    EXPECT_EQ(r.corrections[1].chaine, C(u"x"));

    // Ignored: no identifier, unknown sentence, unknown detection.
    ClientCorrecteurSimple const avant = c;
    info.idDetections = {};
    c.Consomme(info);
    info.idDetections = {99};
    c.Consomme(info);
    info.idPhrase = U(8);
    info.idDetections = {3};
    c.Consomme(info);
    EXPECT_EQ(c, avant);
}

TEST(ClientCorrecteurSimple, PlacementSansMiseDeCoteEtDecoupageTardif)
{
    ClientCorrecteurSimple c;
    c.Consomme(Decoupage(1, {{1, 0, 10}, {2, 10, 20}}));
    c.Applique(ActionRemplacer(5, 5, u"ab")); // version 1 → 2, sentence 1 set aside
    EXPECT_EQ(std::vector<int>{N(*c.DonneTamponPhrasesEnRedecoupage().begin())}, std::vector<int>{1});
    // The touched record is placed all the same, mapped forward.
    c.Consomme(Decoupage(1, {{1, 0, 10}}));
    // The insertion at 5 lies inside sentence 1, so its end moves from 10 to 12. The asynchronous
    // client keeps such a sentence aside when the cut is late.
    EXPECT_EQ(Phrases(c), (std::vector<std::tuple<int, int32_t, int32_t>>{{1, 0, 12}, {2, 12, 22}}));
    EXPECT_EQ(c.DonneDecalages().size(), 1u);
    // This cut matches the current version 2, so the shift recorded for version 1 can no longer be
    // needed and is erased.
    c.Consomme(Decoupage(2, {}));
    EXPECT_TRUE(c.DonneDecalages().empty());
    // A late cut lowers versionServeur and erases nothing.
    c.Applique(ActionRemplacer(0, 0, u"a"));
    c.Consomme(Decoupage(1, {}));
    EXPECT_EQ(c.DonneVersionServeur(), 1);
    EXPECT_EQ(c.DonneDecalages().size(), 1u);
    // Deletion forgets the analyses.
    c.Consomme(AnalyseSimple(2, {}, {}));
    // Version 3 is current after the insertion at 0. Deleting sentence 2 also removes its
    // analysis, the only one held.
    c.Consomme(Decoupage(3, {}, {2}));
    EXPECT_TRUE(c.DonneAnalyses().empty());
    ASSERT_EQ(Verifie(c), "");
}

TEST(ClientCorrecteurSimple, IntervallesEtPhrasesInvalidees)
{
    ClientCorrecteurSimple c;
    c.Consomme(Decoupage(1, {{1, 0, 10, true}, {2, 12, 20}, {3, 20, 30}}));
    // The interval touches sentence 2 at [12, 20) and sentence 3 at [20, 30), so the result spans
    // both from start to end. When nothing is found the answer is {0, 0}, which a caller must
    // treat as empty.
    EXPECT_EQ(c.DonneIntervalleInvalidation({14, 22}), (Intervalle<char>{12, 30}));
    EXPECT_EQ(c.DonneIntervalleInvalidation({40, 45}), (Intervalle<char>{0, 0}));
    // Before the first sentence: no sentence before p, the empty interval.
    ClientCorrecteurSimple d;
    d.Consomme(Decoupage(1, {{1, 10, 20}}));
    EXPECT_EQ(d.DonneIntervalleInvalidation({2, 5}), (Intervalle<char>{0, 0}));

    // The open sentence 1 ends before 11 and still counts; the interval does not look
    // at ouverte.
    auto const ids = c.DonnePhrasesInvalidees({11, 13});
    EXPECT_EQ(ids, (std::vector<Uuid>{U(1), U(2)}));
    EXPECT_EQ(c.DonneIntervalleInvalidation({11, 13}), (Intervalle<char>{12, 20}));
    // At a shared boundary only the one sentence before the first starting after s.
    EXPECT_EQ(c.DonnePhrasesInvalidees({20, 20}), (std::vector<Uuid>{U(3)}));
}

TEST(ClientCorrecteurSimple, VarianteSansValeurRefusee)
{
    // The conversion throws after emplace has destroyed the old value, which leaves the event
    // empty. Consomme must then raise the standard exception and not ignore the call.
    struct Lanceur {
        operator evenements::AnalyseLocale() const { throw std::runtime_error("échec"); }
    };
    Evenement e = evenements::StylesInfobulles{};
    EXPECT_THROW(e.emplace<evenements::AnalyseLocale>(Lanceur{}), std::runtime_error);
    ClientCorrecteurSimple c;
    EXPECT_THROW(c.Consomme(e), std::bad_variant_access);
}

TEST(ClientCorrecteurSimple, ProprieteInvariantsSurSequencesAleatoires)
{
    for (uint32_t graine = 1; graine <= 30; ++graine) {
        SCOPED_TRACE(graine);
        std::mt19937 alea(graine);
        // Both bounds are included, and a must not exceed b.
        auto tire = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(alea); };
        ClientCorrecteurSimple c;
        int32_t longueur = 200;
        for (int pas = 0; pas < 300; ++pas) {
            switch (tire(0, 3)) {
            case 0: {
                int32_t const d = tire(0, longueur);
                int32_t const f = std::min(longueur, d + tire(0, 6));
                std::u16string texte(static_cast<std::size_t>(tire(0, 6)), u'a');
                c.Applique(ActionRemplacer(d, f, texte));
                longueur += static_cast<int32_t>(texte.size()) - (f - d);
                break;
            }
            case 1: {
                std::vector<Annonce> annonces;
                int32_t debut = 0;
                while (debut < longueur && annonces.size() < 12) {
                    int32_t const fin = std::min(longueur, debut + tire(1, 40));
                    annonces.push_back({tire(1, 30), debut, fin, tire(0, 1) == 1});
                    debut = fin;
                }
                std::shuffle(annonces.begin(), annonces.end(), alea);
                c.Consomme(Decoupage(static_cast<uint32_t>(std::max(1, c.DonneVersionDocument() - tire(0, 3))),
                                     annonces, {tire(1, 30)}));
                break;
            }
            case 2:
                c.Consomme(AnalyseSimple(tire(1, 30), {CorrectionSimple(1, 3, u"x")},
                                         {DetectionSimple(1, tire(0, 4), tire(4, 9), tire(-1, 1))}));
                break;
            default: {
                auto const &ordre = c.DonneDecoupageSelonOrdre();
                if (ordre.empty())
                    break;
                // The sentence is copied because ordre refers to the client's own table, whose
                // positions Applique then changes.
                auto const p = ordre[static_cast<std::size_t>(tire(0, static_cast<int>(ordre.size()) - 1))];
                // The offset may equal the sentence length, so insertions exactly at the end of a
                // sentence are covered, including on a boundary shared with the next one.
                int32_t const rel = std::min(p.fin - p.debut, tire(0, 5));
                c.Applique(Correction(N(p.idPhrase), p.debut.position, rel, rel, u"ab", u"", {1}));
                longueur += 2;
                break;
            }
            }
            ASSERT_EQ(Verifie(c), "") << "at step " << pas;
        }
    }
}

} // namespace
