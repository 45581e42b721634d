/*
 * Pins down two parts of the protocol with plain values: the length shifts a correction brings,
 * with the way they move an interval, and the groups of multi-sentence detections built from add
 * and remove events. The two shift tests are tables whose cases don't depend on each other. The
 * group test is one long sequence on a single object, so each expectation rests on the events
 * applied before it, and a step inserted in the middle changes what follows. Three small builders
 * turn integer pairs into the events and into the detection sets that are looked up.
 */
#include "LibQuorvel/protocol/DecalagesCorrection.h"
#include "LibQuorvel/protocol/Evenements.h"
#include "LibQuorvel/protocol/InfoDetectionsMultiples.h"

#include <gtest/gtest.h>

#include "LibQuorvel/tests/protocol/Outils.h"

namespace {

using namespace essais_protocole;
using correcteur::analyse::DetectionMultiphrase;
using correcteur::analyse::Intervalle;
using correcteur::async::AjusteIntervallePourCorrection;
using correcteur::async::DecalagesCorrection;
using correcteur::async::DonneDecalagesCorrection;
using correcteur::async::InfoDetectionsMultiples;

TEST(DecalagesCorrection, BlancsDeTeteEtDeQueueComptesAPart)
{
    struct Cas {
        char const *nom;
        std::u16string texte, original;
        DecalagesCorrection attendu;
    };
    // The expected triple is leading blanks, trailing blanks and total length, each as corrected
    // text minus original. For "chat" against "chat " that gives 0 - 0, 0 - 1 and 4 - 5, so {0,
    // -1, -1}. A text made of blanks counts them at both ends, so the two ends can add up to more
    // than the total: two spaces against nothing give {2, 2, 2}.
    Cas const cas[] = {
        {"identiques", u"chat", u"chat", {0, 0, 0}},
        {"plus long", u"chats", u"chat", {0, 0, 1}},
        {"blanc ajouté devant", u" chat", u"chat", {1, 0, 1}},
        {"blanc ôté derrière", u"chat", u"chat ", {0, -1, -1}},
        {"espace insécable", u"\u00a0:", u":", {1, 0, 1}},
        {"tout blanc compte des deux côtés", u"  ", u"", {2, 2, 2}},
        {"vides", u"", u"", {0, 0, 0}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(DonneDecalagesCorrection(C(c.texte), C(c.original)), c.attendu);
    }
    EXPECT_TRUE(DecalagesCorrection{}.EstNul());
}

TEST(DecalagesCorrection, AjusteUnIntervalleSelonLaCorrection)
{
    struct Cas {
        char const *nom;
        Intervalle<char> x, c;
        DecalagesCorrection s;
        Intervalle<char> attendu;
    };
    // Columns are the interval to move, the correction's interval, the shifts and the result. The
    // end takes the total shift, less the trailing blanks when both intervals end together: 8 + 1
    // - 1 = 8, but 20 + 1 = 21 for an interval that ends later. In the all-blank case the start
    // goes to 5 + 2 = 7 and the end would go to 7 + 0 - 2 = 5, so it is held at 7.
    Cas const cas[] = {
        {"la correction elle-même s'allonge", {5, 8}, {5, 8}, {0, 0, 1}, {5, 9}},
        {"un blanc ajouté devant ne déplace pas ce qui commence avant", {2, 8}, {5, 8}, {1, 0, 1}, {2, 9}},
        {"un blanc ajouté devant décale un début dans la correction", {5, 8}, {5, 8}, {1, 0, 1}, {6, 9}},
        {"le blanc de queue reste hors d'un intervalle fini avec la correction", {5, 8}, {5, 8}, {0, 1, 1}, {5, 8}},
        {"un intervalle qui finit après la correction prend tout", {0, 20}, {5, 8}, {0, 1, 1}, {0, 21}},
        {"un texte tout blanc ne renverse pas l'intervalle", {5, 7}, {5, 7}, {2, 2, 0}, {7, 7}},
        {"bornes tenues dans 32 bits", {INT32_MAX - 1, INT32_MAX}, {0, INT32_MAX}, {0, 0, 100},
         {INT32_MAX - 1, INT32_MAX}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Intervalle<char> x = c.x;
        AjusteIntervallePourCorrection(x, c.c, c.s);
        EXPECT_EQ(x, c.attendu);
    }
}

evenements::NouvellesDetectionsMultiples Ajouts(std::vector<std::pair<int, std::optional<std::pair<int, int>>>> l)
{
    evenements::NouvellesDetectionsMultiples e;
    for (auto const &[groupe, det] : l) {
        correcteur::analyse::AjoutDetectionMultiple a;
        a.idGroupe = U(groupe);
        if (det)
            a.detection = DetectionMultiphrase{U(det->first), det->second};
        e.ajouts.push_back(a);
    }
    return e;
}

evenements::SuppressionDetectionsMultiples Suppressions(
    std::vector<std::pair<int, std::optional<std::pair<int, int>>>> l)
{
    evenements::SuppressionDetectionsMultiples e;
    for (auto const &[groupe, det] : l) {
        correcteur::analyse::SuppressionDetectionMultiple s;
        s.idGroupe = U(groupe);
        if (det)
            s.detection = DetectionMultiphrase{U(det->first), det->second};
        e.suppressions.push_back(s);
    }
    return e;
}

InfoDetectionsMultiples::Detections Ensemble(std::vector<std::pair<int, int>> l)
{
    InfoDetectionsMultiples::Detections d;
    for (auto const &[phrase, id] : l)
        d.insert(DetectionMultiphrase{U(phrase), id});
    return d;
}

TEST(InfoDetectionsMultiples, AjoutsEtSuppressions)
{
    InfoDetectionsMultiples info(Ajouts({{1, std::pair{10, 1}}, {1, std::pair{11, 2}}, {2, std::nullopt},
                                         {1, std::pair{10, 1}}, {3, std::pair{12, 4}}}));
    // An entry without a detection creates no group; a repeated detection is kept once.
    EXPECT_EQ(info.DonneNbGroupes(), 2u);
    EXPECT_EQ(info.DonneGroupes().at(U(1)).size(), 2u);

    // One lookup wants the exact set, the other a group that contains it. {(10, 1)} is part of
    // group 1 but not equal to it, and (10, 1) with (12, 4) is spread over groups 1 and 3, so no
    // single group includes both.
    EXPECT_TRUE(info.TrouveGroupeAvecDetections(Ensemble({{10, 1}, {11, 2}})));
    EXPECT_FALSE(info.TrouveGroupeAvecDetections(Ensemble({{10, 1}})));
    EXPECT_TRUE(info.TrouveGroupeIncluantDetections(Ensemble({{10, 1}})));
    EXPECT_FALSE(info.TrouveGroupeIncluantDetections(Ensemble({{10, 1}, {12, 4}})));
    // The empty set is included in any group, but there must be a group: the default-constructed
    // object below answers false.
    EXPECT_TRUE(info.TrouveGroupeIncluantDetections(Ensemble({})));
    EXPECT_FALSE(InfoDetectionsMultiples().TrouveGroupeIncluantDetections(Ensemble({})));

    // Removing the last detection leaves an empty group, still counted.
    EXPECT_TRUE(info.SupprimeDetectionsMultiples(Suppressions({{3, std::pair{12, 4}}})));
    EXPECT_EQ(info.DonneNbGroupes(), 2u);
    EXPECT_TRUE(info.DonneGroupes().at(U(3)).empty());
    EXPECT_TRUE(info.TrouveGroupeAvecDetections(Ensemble({})));

    // Failures are reported, the other entries still handled.
    EXPECT_FALSE(info.SupprimeDetectionsMultiples(
        Suppressions({{9, std::nullopt}, {1, std::pair{99, 9}}, {1, std::pair{10, 1}}})));
    // Group 9 and detection (99, 9) are unknown, which makes the call return false, yet the third
    // entry still removes (10, 1) and leaves (11, 2).
    EXPECT_EQ(info.DonneGroupes().at(U(1)).size(), 1u);

    // Without a detection the whole group goes; an empty event succeeds.
    EXPECT_TRUE(info.SupprimeDetectionsMultiples(Suppressions({{1, std::nullopt}})));
    EXPECT_EQ(info.DonneNbGroupes(), 1u);
    EXPECT_TRUE(info.SupprimeDetectionsMultiples(Suppressions({})));

    // The copy is taken before the move because the move must leave the source with no group.
    InfoDetectionsMultiples source(Ajouts({{4, std::pair{1, 1}}}));
    InfoDetectionsMultiples const copie(source);
    InfoDetectionsMultiples pris(std::move(source));
    EXPECT_EQ(pris, copie);
    EXPECT_EQ(source.DonneNbGroupes(), 0u);
}

} // namespace
