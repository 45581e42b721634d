// Taking the text into the controller: cutting the zones into sentences,
// keeping the unchanged sentences across edits and telling the container what
// changed; pre-cut sentences, truncation, re-submission, emptying; damaged
// zones.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "libcorekit/strings/ChaineTemplateAvecAttributsSegments.h"
#include "libparlance/types/ControleurPhrase.h"
#include "libparlance/corrector/PhraseDecoupee.h"
#include "libparlance/tests/corrector/CtrlCorrImplEssai.h"
#include "libparlance/tests/corrector/CtrlCorrImplFixture.h"
#include "libparlance/text/EnteteCourriel.h"
#include "libparlance/types/Correction.h"

namespace {

using essai::Notification;
using essai::Texte;
using Textes = std::vector<std::u16string>;

class CtrlCorrImplTexte : public essai::CtrlCorrEssai {};

// ---- Sequences of edits ----

struct Etape {
    Textes zones;
    // The sentences of the list afterwards.
    Textes phrases;
    // What the container is told; no notice at all when both are empty and
    // notifiee is false.
    Textes retirees;
    Textes ajoutees;
    bool notifiee = true;
};

struct Sequence {
    char const *nom;
    std::vector<Etape> etapes;
};

Sequence const kSequences[] = {
    {"typing in a sentence replaces it alone",
     {{{u"Le chat dort. Le chien aboie. Le loup hurle."},
       {u"Le chat dort.", u"Le chien aboie.", u"Le loup hurle."},
       {},
       {u"Le chat dort.", u"Le chien aboie.", u"Le loup hurle."}},
      {{u"Le chat dort. Le chien aboie fort. Le loup hurle."},
       {u"Le chat dort.", u"Le chien aboie fort.", u"Le loup hurle."},
       {u"Le chien aboie."},
       {u"Le chien aboie fort."}},
      {{u"Le chat dort. Le chien aboie fort. Le loup hurle."},
       {u"Le chat dort.", u"Le chien aboie fort.", u"Le loup hurle."},
       {},
       {},
       false}}},
    {"inserting then deleting a sentence",
     {{{u"Le chat dort. Le loup hurle."}, {u"Le chat dort.", u"Le loup hurle."}, {}, {u"Le chat dort.", u"Le loup hurle."}},
      {{u"Le chat dort. Le chien aboie. Le loup hurle."},
       {u"Le chat dort.", u"Le chien aboie.", u"Le loup hurle."},
       {},
       {u"Le chien aboie."}},
      {{u"Le chat dort. Le loup hurle."}, {u"Le chat dort.", u"Le loup hurle."}, {u"Le chien aboie."}, {}}}},
    {"joining two sentences",
     {{{u"Le chat dort. Le chien aboie. Le loup hurle."},
       {u"Le chat dort.", u"Le chien aboie.", u"Le loup hurle."},
       {},
       {u"Le chat dort.", u"Le chien aboie.", u"Le loup hurle."}},
      {{u"Le chat dort, le chien aboie. Le loup hurle."},
       {u"Le chat dort, le chien aboie.", u"Le loup hurle."},
       {u"Le chat dort.", u"Le chien aboie."},
       {u"Le chat dort, le chien aboie."}}}},
    {"a zone added, then removed",
     {{{u"Le chat dort."}, {u"Le chat dort."}, {}, {u"Le chat dort."}},
      {{u"Le chat dort.", u"Le loup hurle."}, {u"Le chat dort.", u"Le loup hurle."}, {}, {u"Le loup hurle."}},
      {{u"Le chat dort."}, {u"Le chat dort."}, {u"Le loup hurle."}, {}}}},
    {"a sentence moving to another zone is kept",
     {{{u"Le chat dort.", u"Le loup hurle."}, {u"Le chat dort.", u"Le loup hurle."}, {}, {u"Le chat dort.", u"Le loup hurle."}},
      {{u"Le loup hurle."}, {u"Le loup hurle."}, {u"Le chat dort."}, {}}}},
    {"an empty text removes everything",
     {{{u"Le chat dort. Le loup hurle."}, {u"Le chat dort.", u"Le loup hurle."}, {}, {u"Le chat dort.", u"Le loup hurle."}},
      {{}, {}, {u"Le chat dort.", u"Le loup hurle."}, {}},
      {{u""}, {}, {}, {}, false}}},
};

TEST_F(CtrlCorrImplTexte, SequencesOfEditsKeepTheUnchangedSentences)
{
    for (Sequence const &s : kSequences) {
        SCOPED_TRACE(s.nom);
        Cree(nullptr);
        std::map<std::u16string, Phrase *> avant;
        int n = 0;
        for (Etape const &e : s.etapes) {
            SCOPED_TRACE(++n);
            notifications.clear();
            CtrlCorr::Phrases const phrases = Prends(e.zones);
            EXPECT_FALSE(ctrl->EstAvantPremierTexte());
            EXPECT_EQ(TextesListe(), e.phrases);
            ASSERT_EQ(phrases.size(), e.phrases.size());
            if (e.notifiee || !e.retirees.empty() || !e.ajoutees.empty()) {
                ASSERT_EQ(notifications.size(), 1u);
                EXPECT_EQ(notifications[0].retirees, e.retirees);
                EXPECT_EQ(notifications[0].ajoutees, e.ajoutees);
            } else {
                EXPECT_TRUE(notifications.empty());
            }
            std::set<std::u16string> const ajoutees(e.ajoutees.begin(), e.ajoutees.end());
            std::map<std::u16string, Phrase *> apres;
            for (std::size_t i = 0; i < phrases.size(); ++i) {
                Phrase *p = phrases[i].get();
                apres[Texte(p)] = p;
                EXPECT_EQ(p->DonneRang(), i);
                EXPECT_EQ(p->DonneRangOrig(), i);
                // A sentence the container did not hear of is the one held before.
                if (!ajoutees.contains(Texte(p))) {
                    EXPECT_EQ(p, avant[Texte(p)]);
                }
                // Document order: previous and next sentences follow the list.
                EXPECT_EQ(p->DonnePhrasePrec(), i == 0 ? nullptr : phrases[i - 1].get());
                EXPECT_EQ(p->DonnePhraseSuiv(), i + 1 == phrases.size() ? nullptr : phrases[i + 1].get());
            }
            avant = apres;
        }
    }
}

TEST_F(CtrlCorrImplTexte, EachZoneRecordsItsSentencesAndBounds)
{
    CtrlCorr::Phrases const phrases = Prends({u"Le chat dort. Le chien aboie.", u"", u"Le loup hurle."});
    ASSERT_EQ(phrases.size(), 3u);
    EXPECT_EQ(phrases[0]->IndexZone(), 0);
    EXPECT_EQ(phrases[1]->IndexZone(), 0);
    EXPECT_EQ(phrases[2]->IndexZone(), 2);
    EXPECT_EQ(phrases[0]->DonneDebutPhDsTexteur(), 0);
    EXPECT_EQ(phrases[1]->DonneDebutPhDsTexteur(), 14);
    EXPECT_EQ(phrases[2]->DonneDebutPhDsTexteur(), 0);
    // The last sentence of each zone ends its block.
    EXPECT_FALSE(phrases[0]->EstDernierePhraseDuBloc());
    EXPECT_TRUE(phrases[1]->EstDernierePhraseDuBloc());
    EXPECT_TRUE(phrases[2]->EstDernierePhraseDuBloc());
}

// A long text is taken on several threads, one zone at a time each: the
// list, the zones' marks and the next edit come out as the text taken on one.
TEST_F(CtrlCorrImplTexte, ALongTextTakenOnSeveralThreadsComesOutAsOnOne)
{
    // Zones of about 4,000 characters: French and English sentences, one
    // speaking to the reader in every seventh zone, excluded text, brackets
    // and line breaks, so that each zone's own state is seen (a zone speaks
    // to the reader from its start, then its middle is searched too).
    std::vector<std::u16string> zones;
    for (int z = 0; z < 64; ++z) {
        std::u16string zone;
        for (int k = 0; zone.size() < 4000; ++k) {
            zone += k % 3 == 0 ? u"Le chat dort sur le tapis (du salon) depuis ce matin. "
                               : (k % 3 == 1 ? u"The dog {{ barks }} at the `door` again.\n" : u"Il pleut. ");
            if (z % 7 == 3 && (k == 2 || k == 40))
                zone += u"Vous partez demain ? ";
            // Names for the proper-noun census, in some zones only.
            if (z % 5 == 1 && k == 5)
                zone += u"Marie voit Paul et Jean à Paris. ";
            // A name first seen in the last zone, far past the first thread's
            // share.
            if (z == 63 && k == 20)
                zone += u"Hier Lucie est venue. ";
        }
        zones.push_back(zone);
    }
    struct Vue {
        std::vector<std::u16string> textes;
        std::vector<std::vector<int32_t>> etats;
        std::vector<bool> marques;
        std::vector<Notification> notifications;
        // The census's counts of these words, and the list indicator.
        std::vector<int32_t> noms;
        std::vector<bool> listes;
        // Sentences whose kept key is not their text's, and sentences the
        // document state does not file under their text.
        int32_t clesFausses = 0;
        int32_t nonClassees = 0;
        // The cut's record of each zone, which the next take reuses: its
        // first sentence, its interlocutor mark, and whether its signs' number
        // is the controller's for the zone (a zone given again unchanged
        // goes as a block only then).
        std::vector<std::vector<int32_t>> zonesGardees;
    };
    std::vector<nbk::ChaineN> const mots = {nbk::ChaineN(u"Marie"), nbk::ChaineN(u"Paul"), nbk::ChaineN(u"Jean"),
                                            nbk::ChaineN(u"Paris"), nbk::ChaineN(u"Vous"), nbk::ChaineN(u"The"),
                                            nbk::ChaineN(u"Anne"),  nbk::ChaineN(u"Lucie")};
    auto const prends = [&](int32_t nbFils) {
        CtrlFilsAnalyse::Commun()->ArreteFils();
        CtrlFilsAnalyse::Commun()->MetsNbAnalyseursFixe(nbFils);
        Cree(nullptr);
        Vue v;
        std::vector<std::u16string> edite = zones;
        for (int passe = 0; passe < 2; ++passe) {
            notifications.clear();
            CtrlCorr::Phrases phrases = Prends(edite);
            for (std::shared_ptr<Phrase> const &p : phrases) {
                auto const *impl = static_cast<PhraseImpl const *>(p.get());
                v.textes.push_back(Texte(impl));
                v.etats.push_back({impl->IndexZone(), impl->DonneDebutPhDsTexteur(), impl->NbreDeRC(),
                                   impl->EstDernierePhraseDuBloc() ? 1 : 0, impl->PhraseContientInterlocuteur() ? 1 : 0,
                                   int32_t(impl->DonneNiveauIntronPhrase()), int32_t(impl->DonneTypeIntronPhrase())});
                // The key a sentence carries, keyed on the thread that built
                // it, is its text's as the document state files it: its
                // entry is found by the text.
                uint64_t const cle = EtatDocumentCorrection::Cle(EtatDocumentCorrection::TexteDe(*impl));
                if (impl->DonneCleTexteMemorisee() != cle)
                    ++v.clesFausses;
                if (CtrlCorrImplEssais::Donnees(static_cast<CtrlCorrImpl &>(*ctrl)).etatDocument.DonneMaillon(cle) ==
                    nullptr)
                    ++v.nonClassees;
            }
            for (int32_t z = 0; z < int32_t(edite.size()); ++z)
                v.marques.push_back(ctrl->EstZoneMarquee(z));
            {
                CtrlCorrImplDonnees const &d = CtrlCorrImplEssais::Donnees(static_cast<CtrlCorrImpl &>(*ctrl));
                EXPECT_TRUE(d.decoupe.valide);
                EXPECT_EQ(d.decoupe.zones.size(), edite.size());
                for (std::size_t z = 0; z < d.decoupe.zones.size() && z < d.zones.size(); ++z) {
                    InfoZone const &gardee = d.decoupe.zones[z].info;
                    v.zonesGardees.push_back({int32_t(z), gardee.premierePhrase, gardee.interlocuteur ? 1 : 0,
                                              gardee.epoqueSignes != 0 && gardee.epoqueSignes == d.zones[z].epoqueSignes
                                                  ? 1
                                                  : 0});
                }
            }
            v.notifications.insert(v.notifications.end(), notifications.begin(), notifications.end());
            auto const *controleur = dynamic_cast<ControleurPhrase const *>(ctrl.get());
            for (nbk::ChaineN const &mot : mots)
                v.noms.push_back(controleur != nullptr ? controleur->FrequenceNomProprePotentiel(mot) : -1);
            v.listes.push_back(ctrl->DonneIndicateurProtege());
            // Then one word changed in one zone, as an editor sends it, and
            // a name changed in a zone that has some: the next take counts
            // the old sentence's names off and the new one's on.
            edite[10].replace(3, 4, u"chien");
            if (passe == 0) {
                std::size_t const paul = edite[11].find(u"Paul");
                EXPECT_NE(paul, std::u16string::npos);
                if (paul != std::u16string::npos)
                    edite[11].replace(paul, 4, u"Anne");
            }
        }
        ctrl.reset();
        CtrlFilsAnalyse::Commun()->MetsNbAnalyseursFixe(0);
        return v;
    };
    Vue const un = prends(1);
    Vue const huit = prends(8);
    ASSERT_GT(un.textes.size(), 1000u);
    EXPECT_EQ(huit.textes, un.textes);
    EXPECT_EQ(huit.etats, un.etats);
    EXPECT_EQ(huit.marques, un.marques);
    EXPECT_TRUE(std::count(un.marques.begin(), un.marques.end(), true) > 0);
    EXPECT_EQ(huit.noms, un.noms);
    EXPECT_EQ(huit.listes, un.listes);
    EXPECT_EQ(huit.zonesGardees, un.zonesGardees);
    for (std::vector<int32_t> const &zone : huit.zonesGardees)
        EXPECT_EQ(zone[3], 1) << "zone " << zone[0] << "'s record holds another number for its signs";
    EXPECT_EQ(un.clesFausses, 0);
    EXPECT_EQ(huit.clesFausses, 0);
    EXPECT_EQ(un.nonClassees, 0);
    EXPECT_EQ(huit.nonClassees, 0);
    // Paul, Jean and Paris once in every fifth zone (13 of them), both
    // times but for the Paul that became Anne; Marie starts its sentence;
    // Lucie once, in the last zone.
    ASSERT_EQ(un.noms.size(), 2 * mots.size());
    std::size_t const apres = mots.size();
    EXPECT_EQ(un.noms[0], 0);
    EXPECT_EQ(un.noms[1], 13);
    EXPECT_EQ(un.noms[2], 13);
    EXPECT_EQ(un.noms[3], 13);
    EXPECT_EQ(un.noms[6], 0);
    EXPECT_EQ(un.noms[7], 1);
    EXPECT_EQ(un.noms[apres + 1], 12);
    EXPECT_EQ(un.noms[apres + 2], 13);
    EXPECT_EQ(un.noms[apres + 6], 1);
    EXPECT_EQ(un.noms[apres + 7], 1);
    ASSERT_EQ(huit.notifications.size(), un.notifications.size());
    for (std::size_t i = 0; i < un.notifications.size(); ++i) {
        EXPECT_EQ(huit.notifications[i].retirees, un.notifications[i].retirees);
        EXPECT_EQ(huit.notifications[i].ajoutees, un.notifications[i].ajoutees);
        EXPECT_EQ(huit.notifications[i].touchees, un.notifications[i].touchees);
    }
}

// Zones taken on several threads hand their sentences and words over one
// zone at a time, and each zone's own lists are let go as soon as they are
// handed over: empty and blank zones, one-sentence zones and long ones side
// by side must still give every sentence once, in order, with its words
// counted, on the first take, on a take of the same text and on one after
// an edit.
TEST_F(CtrlCorrImplTexte, ZonesOfEverySizeTakenOnSeveralThreadsKeepEverySentenceAndName)
{
    std::u16string longue;
    for (int k = 0; longue.size() < 40000; ++k)
        longue += k % 4 == 0 ? u"Marie voit Paul devant la gare. " : u"Le train part. ";
    // Shapes in a cycle, so that every thread's share holds some of each.
    Textes const formes = {longue, u"", u"Hier Lucie est venue.", u"   ", longue, u"- Un tiret.\n- Un autre."};
    Textes zones;
    for (int z = 0; z < 24; ++z)
        zones.push_back(formes[std::size_t(z) % formes.size()]);
    struct Vue {
        Textes textes;
        std::vector<std::vector<int64_t>> etats;
        std::vector<int32_t> noms;
        std::vector<bool> listes;
        // Each zone's first and end sentence in the list.
        std::vector<std::vector<int32_t>> bornes;
    };
    std::vector<nbk::ChaineN> const mots = {nbk::ChaineN(u"Paul"), nbk::ChaineN(u"Lucie"), nbk::ChaineN(u"Jean")};
    auto const prends = [&](int32_t nbFils) {
        CtrlFilsAnalyse::Commun()->ArreteFils();
        CtrlFilsAnalyse::Commun()->MetsNbAnalyseursFixe(nbFils);
        Cree(nullptr);
        Vue v;
        Textes edite = zones;
        for (int passe = 0; passe < 3; ++passe) {
            // Taken afresh, then again as it stands, then with a name
            // changed in the third zone and one added to the last.
            if (passe == 2) {
                edite[2] = u"Hier Jean est venu.";
                edite.back() += u" Voici Jean aussi.";
            }
            CtrlCorr::Phrases const phrases = Prends(edite);
            for (std::size_t i = 0; i < phrases.size(); ++i) {
                Phrase const *p = phrases[i].get();
                v.textes.push_back(Texte(p));
                v.etats.push_back({p->IndexZone(), p->DonneDebutPhDsTexteur(), int64_t(p->DonneRang()),
                                   p->DonnePhrasePrec() == (i == 0 ? nullptr : phrases[i - 1].get()) ? 1 : 0});
            }
            // The zones' bounds tile the list, and each holds its own
            // sentences only: the statistics' halves and the next take's
            // blocks are read from them.
            CtrlCorrImplDonnees const &d = CtrlCorrImplEssais::Donnees(static_cast<CtrlCorrImpl &>(*ctrl));
            EXPECT_EQ(d.zones.size(), edite.size());
            int32_t attendue = 0;
            for (std::size_t z = 0; z < d.zones.size(); ++z) {
                InfoZone const &info = d.zones[z];
                v.bornes.push_back({passe, int32_t(z), info.premierePhrase, info.finPhrases});
                EXPECT_EQ(info.premierePhrase, attendue) << "zone " << z << ", take " << passe;
                EXPECT_LE(info.premierePhrase, info.finPhrases) << "zone " << z << ", take " << passe;
                for (int32_t k = std::max(info.premierePhrase, 0);
                     k < info.finPhrases && std::size_t(k) < phrases.size(); ++k)
                    EXPECT_EQ(phrases[std::size_t(k)]->IndexZone(), int32_t(z)) << "sentence " << k;
                attendue = info.finPhrases;
            }
            EXPECT_EQ(std::size_t(attendue), phrases.size()) << "take " << passe;
            auto const *controleur = dynamic_cast<ControleurPhrase const *>(ctrl.get());
            for (nbk::ChaineN const &mot : mots)
                v.noms.push_back(controleur != nullptr ? controleur->FrequenceNomProprePotentiel(mot) : -1);
            v.listes.push_back(ctrl->DonneIndicateurProtege());
        }
        ctrl.reset();
        CtrlFilsAnalyse::Commun()->MetsNbAnalyseursFixe(0);
        return v;
    };
    Vue const un = prends(1);
    Vue const huit = prends(8);
    EXPECT_EQ(huit.textes, un.textes);
    EXPECT_EQ(huit.etats, un.etats);
    EXPECT_EQ(huit.noms, un.noms);
    EXPECT_EQ(huit.listes, un.listes);
    EXPECT_EQ(huit.bornes, un.bornes);
    for (std::vector<int64_t> const &e : huit.etats)
        EXPECT_EQ(e[3], 1) << "sentence " << e[2] << " of zone " << e[0] << " follows another";
    // Every zone of a shape: Paul in each long zone's every fourth sentence;
    // Lucie once in each of the four short ones, then in three of them once
    // the third zone names Jean, who also joins the last zone.
    ASSERT_EQ(un.noms.size(), 3 * mots.size());
    EXPECT_GT(un.noms[0], 8 * 100);
    EXPECT_EQ(un.noms[1], 4);
    EXPECT_EQ(un.noms[2], 0);
    EXPECT_EQ(un.noms[3], un.noms[0]);
    EXPECT_EQ(un.noms[4], 4);
    EXPECT_EQ(un.noms[6], un.noms[0]);
    EXPECT_EQ(un.noms[7], 3);
    EXPECT_EQ(un.noms[8], 2);
}

// ---- Damaged zones ----

TEST_F(CtrlCorrImplTexte, ZoneBoundsAreClampedIntoTheText)
{
    struct Cas {
        char const *nom;
        int32_t debut, fin;
        Textes phrases;
    };
    Cas const cas[] = {
        {"whole zone", 0, 29, {u"Le chat dort.", u"Le chien aboie."}},
        {"end past the text", 0, 1000, {u"Le chat dort.", u"Le chien aboie."}},
        {"negative start", -40, 29, {u"Le chat dort.", u"Le chien aboie."}},
        {"start past the text", 500, 1000, {}},
        {"negative end", 0, -3, {}},
        {"start after end", 20, 10, {}},
        {"both 0 on a text", 0, 0, {}},
        {"second sentence only", 14, 29, {u"Le chien aboie."}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Cree(nullptr);
        TexteACorriger texte;
        texte.Zones.emplace_back(nbk::ChaineN(u"Le chat dort. Le chien aboie."), c.debut, c.fin, false);
        CtrlCorr::Phrases phrases;
        ctrl->PrendsTexteACorriger(texte, phrases);
        EXPECT_EQ(TextesListe(), c.phrases);
    }
}

TEST_F(CtrlCorrImplTexte, EmptyAndBlankZonesYieldNoSentence)
{
    EXPECT_TRUE(Prends({u"", u"   ", u"\n\n", u" \t "}).empty());
    EXPECT_TRUE(Prends({}).empty());
    EXPECT_FALSE(ctrl->EstAvantPremierTexte());
}

TEST_F(CtrlCorrImplTexte, ZonesRemovedOrEditedWhileTheAnalysisRuns)
{
    std::u16string longue;
    for (int i = 0; i < 30; ++i)
        longue += u"Le chat dort sur le tapis de la cuisine. ";
    for (int fois = 0; fois < 4; ++fois) {
        SCOPED_TRACE(fois);
        Cree(nullptr);
        Prends({longue, longue, longue});
        ctrl->DemarreLAnalyse();
        // The workers are stopped before the list changes under them.
        Prends({u"Le chat dort. Le chien aboie."});
        EXPECT_EQ(TextesListe(), (Textes{u"Le chat dort.", u"Le chien aboie."}));
        ctrl->DemarreLAnalyse();
        Prends({u"Le chat dort. Le chien aboie fort.", longue});
        ctrl->AnalyseEtAttendsFin(0);
        CtrlCorr::Phrases phrases;
        ctrl->DonnePhrases(phrases);
        ASSERT_EQ(phrases.size(), 32u);
        for (auto const &p : phrases)
            EXPECT_TRUE(static_cast<PhraseImpl *>(p.get())->TacheEstCompletee(eTacheAnalyseComplete));
        EXPECT_FALSE(ctrl->EstZoneMarquee(2));
    }
}

// ---- The changes the caller knows of ----

TEST_F(CtrlCorrImplTexte, PositionsAreComparedWhenAsked)
{
    struct Cas {
        char const *nom;
        ChangementsTexte changements;
        bool deuxiemeTouchee;
    };
    // "Le chat dort. " becomes "Le gros chat dort. " (5 more characters at 3):
    // the second sentence is kept and moves from 14 to 19.
    Cas const cas[] = {
        {"positions not compared", {false, false, std::nullopt}, false},
        {"compared, no edit known: every kept sentence is touched", {true, false, std::nullopt}, true},
        {"compared, the edit explains the move", {true, false, std::make_pair(3u, 5)}, false},
        {"compared, an edit after the sentence does not explain it", {true, false, std::make_pair(20u, 5)}, true},
        {"compared, a wrong length", {true, false, std::make_pair(3u, 2)}, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Cree(nullptr);
        Prends({u"Le chat dort. Le chien aboie."});
        Phrase *deuxieme = Phrase_(1);
        notifications.clear();
        std::set<Phrase *> const changees;
        CtrlCorr::Phrases phrases;
        ctrl->PrendsTexteACorrigerAvecChangements(Zones({u"Le gros chat dort. Le chien aboie."}), phrases, changees,
                                                  c.changements);
        ASSERT_EQ(phrases.size(), 2u);
        EXPECT_EQ(phrases[1].get(), deuxieme);
        EXPECT_EQ(deuxieme->DonneDebutPhDsTexteur(), 19);
        ASSERT_EQ(notifications.size(), 1u);
        EXPECT_EQ(notifications[0].touchees, c.deuxiemeTouchee ? Textes{u"Le chien aboie."} : Textes{});
    }
}

TEST_F(CtrlCorrImplTexte, TheCallersChangedSentencesReachTheContainerUnchanged)
{
    Prends({u"Le chat dort. Le chien aboie."});
    Phrase *premiere = Phrase_(0);
    std::set<Phrase *> const changees{premiere};
    notifications.clear();
    CtrlCorr::Phrases phrases;
    // The same text: nothing changes the cut, the caller's set is still told.
    ctrl->PrendsTexteACorrigerAvecChangements(Zones({u"Le chat dort. Le chien aboie."}), phrases, changees, {});
    EXPECT_EQ(changees, std::set<Phrase *>{premiere});
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_TRUE(notifications[0].retirees.empty());
    EXPECT_TRUE(notifications[0].ajoutees.empty());
    EXPECT_EQ(notifications[0].touchees, Textes{u"Le chat dort."});

    // Nothing changed and nothing touched: told only when asked.
    notifications.clear();
    ctrl->PrendsTexteACorrigerAvecChangements(Zones({u"Le chat dort. Le chien aboie."}), phrases, {}, {});
    EXPECT_TRUE(notifications.empty());
    ctrl->PrendsTexteACorrigerAvecChangements(Zones({u"Le chat dort. Le chien aboie."}), phrases, {},
                                              {false, true, std::nullopt});
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_TRUE(notifications[0].touchees.empty());
}

TEST_F(CtrlCorrImplTexte, TakingTheSameTextKeepsTheAnalysisRunning)
{
    Prends({u"Le chat dort. Le chien aboie."});
    ctrl->AnalyseEtAttendsFin(0);
    ASSERT_TRUE(ctrl->AnalyseEstTerminee());
    ASSERT_TRUE(ctrl->AnalyseEnCours());
    notifications.clear();
    Prends({u"Le chat dort. Le chien aboie."});
    EXPECT_TRUE(ctrl->AnalyseEnCours());
    EXPECT_TRUE(notifications.empty());
}

// A finished analysis is left running, an empty text's too. The workers read
// the zone records and the proper-noun table, which a take writes after it
// has listed the new tasks: no task may be handed out before it is through.
TEST_F(CtrlCorrImplTexte, ATakeHandsOutNoTaskBeforeItIsThrough)
{
    struct Cas {
        char const *nom;
        Textes avant;
    };
    Cas const cas[] = {{"after an empty text", {u""}}, {"after a finished analysis", {u"Le loup hurle."}}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Cree(nullptr);
        Prends(c.avant);
        ctrl->AnalyseEtAttendsFin(0);
        ASSERT_TRUE(ctrl->AnalyseEnCours());
        // Without workers, what the take would hand them out shows here.
        CtrlFilsAnalyse::Commun()->ArreteFils();
        std::vector<bool> tachesDonnees;
        ctrl->DonneConteneurTexte().callbackNouveauDecoupage = [&](std::vector<Phrase *> const &,
                                                                    std::vector<Phrase *> const &,
                                                                    std::vector<Phrase *> const &) {
            tachesDonnees.push_back(!ctrl->DonneProchaineTache().EstVide());
        };
        CtrlCorr::Phrases const phrases = Prends({u"Le chat dort. Le chien aboie."});
        ASSERT_EQ(tachesDonnees, std::vector<bool>{false});
        // Started by its owner, the analysis runs to its end.
        ctrl->AnalyseEtAttendsFin(0);
        ASSERT_EQ(phrases.size(), 2u);
        for (auto const &p : phrases)
            EXPECT_TRUE(static_cast<PhraseImpl *>(p.get())->TacheEstCompletee(eTacheAnalyseComplete));
    }
}

// ---- Not taking ----

TEST_F(CtrlCorrImplTexte, CuttingWithoutTakingChangesNothing)
{
    Prends({u"Le chat dort."});
    notifications.clear();
    CtrlCorr::Phrases coupees;
    TexteACorriger texte = Zones({u"Le chien aboie. Le loup hurle."});
    texte.EstCourriel = true;
    ctrl->DecoupeTexteACorriger(texte, coupees);
    ASSERT_EQ(coupees.size(), 2u);
    EXPECT_EQ(Texte(coupees[0].get()), u"Le chien aboie.");
    EXPECT_EQ(Texte(coupees[1].get()), u"Le loup hurle.");
    EXPECT_EQ(TextesListe(), Textes{u"Le chat dort."});
    EXPECT_TRUE(notifications.empty());
    EXPECT_FALSE(ctrl->TexteVientDUnCourriel());
}

// ---- Excluded text, interlocutors, e-mail headers ----

TEST_F(CtrlCorrImplTexte, BracesAndBackticksMarkExcludedText)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        // [debut, fin) of the excluded text in the first sentence, or none.
        std::optional<std::pair<uint64_t, uint64_t>> exclu;
    };
    Cas const cas[] = {
        {"doubled braces", u"{{ nom }} est là.", std::make_pair(0u, 9u)},
        {"single braces", u"{x} est là.", std::nullopt},
        {"backticks", u"Tapez `ls` ici.", std::make_pair(6u, 10u)},
        {"unclosed backtick", u"Tapez `ls ici.", std::nullopt},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Cree(nullptr);
        Prends({c.texte});
        PhraseImpl *p = Phrase_(0);
        ASSERT_NE(p, nullptr);
        auto const exclus =
            p->DonneTexteTexteurAvecAttributs(true).DonneSetIntervallesPourAttribut(ZoneACorriger::kAttributExclu);
        if (!c.exclu) {
            EXPECT_TRUE(exclus.empty());
            continue;
        }
        ASSERT_EQ(exclus.iterative_size(), 1u);
        EXPECT_EQ(boost::icl::first(*exclus.begin()), c.exclu->first);
        EXPECT_EQ(boost::icl::last_next(*exclus.begin()), c.exclu->second);
    }
}

TEST_F(CtrlCorrImplTexte, ZonesSpeakingToTheReaderAreMarked)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        bool anglaisActif;
        bool marquee;
    };
    Cas const cas[] = {
        {"French first person", u"Je pense que oui.", false, true},
        {"capitalised Me is a title", u"Me Dupont plaide.", false, false},
        {"the English me ignores case", u"Me Dupont plaide.", true, true},
        {"English I", u"I think so.", true, true},
        {"lower-case i", u"i think so.", true, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ON_CALL(perso.prefs, LangueEstActive(eLangue::Anglais)).WillByDefault(::testing::Return(c.anglaisActif));
        Cree(nullptr);
        Prends({u"Le chat dort.", c.texte});
        EXPECT_FALSE(ctrl->EstZoneMarquee(0));
        EXPECT_EQ(ctrl->EstZoneMarquee(1), c.marquee);
    }
}

TEST_F(CtrlCorrImplTexte, TheMiddleOfALongZoneIsSearchedOnlyAfterItsEdges)
{
    // 40 sentences of 50 characters: the first ten start in the first 500
    // characters and the last ten end in the last 500.
    auto const zone = [](int interlocuteur) {
        std::u16string texte;
        for (int i = 0; i < 40; ++i)
            texte += i == interlocuteur ? u"Il dit que vous partez demain avec tout le monde. "
                                        : u"Il dit que nous partons demain avec tout le monde. ";
        return texte;
    };
    Prends({zone(20)});
    EXPECT_FALSE(ctrl->EstZoneMarquee(0));
    EXPECT_FALSE(Phrase_(20)->PhraseContientInterlocuteur());

    Cree(nullptr);
    std::u16string texte = zone(20);
    texte.replace(0, 3, u"Tu ");
    Prends({texte});
    EXPECT_TRUE(ctrl->EstZoneMarquee(0));
    EXPECT_TRUE(Phrase_(0)->PhraseContientInterlocuteur());
    EXPECT_TRUE(Phrase_(20)->PhraseContientInterlocuteur());
}

TEST_F(CtrlCorrImplTexte, TheEdgesOfALongZoneEndWhereTheirCharactersDo)
{
    // 40 sentences of 50 characters: sentences 0 to 9 start in the first 500
    // characters, 30 to 39 end in the last 500, 10 to 29 are the middle. A
    // mark on either side of each border, with another in the middle (20),
    // which only an edge's mark lets the search see.
    struct Cas {
        int marque;
        bool zone;
    };
    for (Cas const c : {Cas{0, true}, Cas{9, true}, Cas{10, false}, Cas{29, false}, Cas{30, true}, Cas{39, true}}) {
        SCOPED_TRACE(c.marque);
        std::u16string texte;
        for (int i = 0; i < 40; ++i)
            texte += i == c.marque || i == 20 ? u"Il dit que vous partez demain avec tout le monde. "
                                              : u"Il dit que nous partons demain avec tout le monde. ";
        Cree(nullptr);
        Prends({texte});
        EXPECT_EQ(ctrl->EstZoneMarquee(0), c.zone);
        EXPECT_EQ(Phrase_(20)->PhraseContientInterlocuteur(), c.zone);
        EXPECT_EQ(Phrase_(c.marque)->PhraseContientInterlocuteur(), c.zone);
        for (int i : {5, 15, 25, 35})
            EXPECT_FALSE(Phrase_(i)->PhraseContientInterlocuteur()) << i;
    }
}

TEST_F(CtrlCorrImplTexte, QuotedHeadersOfAnEmailAreLeftOut)
{
    struct Cas {
        char const *nom;
        bool courriel, reprise, exclusion;
        char16_t const *texte;
        std::size_t nbPhrases;
    };
    Cas const cas[] = {
        {"quoted header left out", true, true, true, u"De : Jean\nBonjour à tous.", 0},
        {"English header", true, true, true, u"  From: John\nHello all.", 0},
        {"not a header word", true, true, true, u"Chat : noir\nBonjour.", 2},
        {"preference off", true, true, false, u"De : Jean\nBonjour à tous.", 2},
        {"zone not marked as quoted", true, false, true, u"De : Jean\nBonjour à tous.", 2},
        {"not an e-mail", false, true, true, u"De : Jean\nBonjour à tous.", 2},
    };
    MetsReglage(kListeGenerale, kRetourFinDePhrase, true);
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Cree(nullptr);
        MetsReglage(kListeCourriel, kExclusTexteRepris, c.exclusion);
        TexteACorriger texte(c.courriel);
        nbk::ChaineN const chaine{std::u16string_view(c.texte)};
        texte.Zones.emplace_back(ZoneACorriger::TexteAttribue(chaine), 0, int32_t(chaine.Longueur()), c.reprise);
        CtrlCorr::Phrases phrases;
        ctrl->PrendsTexteACorriger(texte, phrases);
        EXPECT_EQ(phrases.size(), c.nbPhrases);
        EXPECT_EQ(ctrl->TexteVientDUnCourriel(), c.courriel);
        EXPECT_FALSE(ctrl->EstZoneMarquee(0));
    }
}

TEST(EnteteCourriel, AHeaderWordOfOneToFiveLettersThenAColon)
{
    struct Cas {
        char16_t const *texte;
        bool entete;
    };
    Cas const cas[] = {
        {u"De : Jean", true},
        {u"  Objet:réunion", true},
        {u"OBJET : réunion", true},
        {u"À: Marie", true},
        {u"From: John", true},
        // Longer than five letters, though a header word.
        {u"Subject: hello", false},
        {u"Chat : noir", false},
        {u"De\n: Jean", false},
        {u"De Jean", false},
        {u"De", false},
        {u":", false},
        {u"   ", false},
        {u"", false},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(finphrase::EstDebutEnteteCourriel(nbk::ChaineN(c.texte)), c.entete)
            << std::string(std::u16string_view(c.texte).begin(), std::u16string_view(c.texte).end());
}

// ---- Potential proper nouns and lists ----

TEST_F(CtrlCorrImplTexte, CapitalisedWordsAfterTheFirstAreCounted)
{
    Prends({u"Paris est loin de Lyon. Lyon dort. Il voit Lyon et Marc."});
    auto const *controleur = dynamic_cast<ControleurPhrase const *>(ctrl.get());
    ASSERT_NE(controleur, nullptr);
    EXPECT_EQ(controleur->FrequenceNomProprePotentiel(nbk::ChaineN(u"Lyon")), 2);
    EXPECT_EQ(controleur->FrequenceNomProprePotentiel(nbk::ChaineN(u"Marc")), 1);
    // First words of their sentences do not count.
    EXPECT_EQ(controleur->FrequenceNomProprePotentiel(nbk::ChaineN(u"Paris")), 0);
    EXPECT_EQ(controleur->FrequenceNomProprePotentiel(nbk::ChaineN(u"Il")), 0);
    EXPECT_EQ(Phrase_(2)->FrequenceChaineDansNPsPotentiels(nbk::ChaineN(u"Lyon")), 2);
}

TEST_F(CtrlCorrImplTexte, DashItemsAfterAnAnnouncedListSetTheIndicator)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        bool indicateur;
    };
    MetsReglage(kListeGenerale, kRetourFinDePhrase, true);
    Cas const cas[] = {
        {"announced list", u"Voici la liste :\n- pommes\n- poires\n", true},
        {"items ending with a word", u"Il faut :\n- pommes\n- poires\n", true},
        {"items ending with a full stop", u"Il faut :\n- des pommes.\n- des poires.\n", false},
        // Announced by a list word and a colon: the items' ending does not matter.
        {"announced list of sentences", u"Voici la liste :\n- des pommes.\n- des poires.\n", true},
        {"announced after another sentence", u"Il faut des fruits. Voici la liste :\n- des pommes.\n- des poires.\n",
         true},
        {"announced after a paragraph", u"Il faut des fruits.\nEt voici la liste :\n- des pommes.\n", true},
        {"no dash", u"Le chat dort.\nLe chien aboie.\n", false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Cree(nullptr);
        Prends({c.texte});
        EXPECT_EQ(ctrl->DonneIndicateurProtege(), c.indicateur);
    }
}

// The indicator is only ever set: after each take it is set when it was
// before or when a fresh controller given the same text sets it. A kept
// sentence's ends are read from what the controller keeps of it, which must
// follow every change of its text.
TEST_F(CtrlCorrImplTexte, TheListIndicatorFollowsEditsAroundKeptSentences)
{
    MetsReglage(kListeGenerale, kRetourFinDePhrase, true);
    auto const frais = [this](std::u16string const &texte) {
        std::unique_ptr<CtrlCorr> autre(CtrlCorr::CreeInstance(perso, nullptr, eLangue::Invalide, nullptr));
        CtrlCorr::Phrases phrases;
        autre->PrendsTexteACorriger(Zones({texte}), phrases);
        return autre->DonneIndicateurProtege();
    };
    struct Cas {
        char const *nom;
        std::vector<std::u16string> etapes;
    };
    Cas const cas[] = {
        {"a list word typed before kept items",
         {u"Il faut des fruits. Et voici la suite :\n- des pommes.\n- des poires.\n",
          u"Il faut des fruits. Et voici la liste :\n- des pommes.\n- des poires.\n"}},
        {"a colon typed after a kept list word",
         {u"Le chat dort.\nVoici la liste.\n- des pommes.\n- des poires.\n",
          u"Le chat dort.\nVoici la liste :\n- des pommes.\n- des poires.\n"}},
        {"a kept item's full stop removed",
         {u"Il faut :\n- des pommes.\n- des poires.\n", u"Il faut :\n- des pommes\n- des poires.\n"}},
        {"an item ending with a word typed after kept ones",
         {u"Il faut :\n- des pommes.\n- des poires.\n", u"Il faut :\n- des pommes.\n- des poires.\n- du pain\n"}},
        {"a question before a kept item edited away",
         {u"- Tu viens ?\n- Oui\n", u"- Tu viens.\n- Oui\n"}},
        // The ends of the walk: the list's first sentence, which follows
        // nothing, and its last.
        {"the first sentence made an item before kept ones",
         {u"Du pain\nLe chat dort.\nLe chien aboie.\n", u"- Du pain\nLe chat dort.\nLe chien aboie.\n"}},
        {"an item typed as the last sentence after a kept announcement",
         {u"Le chat dort.\nIl faut :\n", u"Le chat dort.\nIl faut :\n- du pain\n"}},
        // Takes of a list where no sentence begins with a dash, before one
        // comes among the kept sentences.
        {"a dashed sentence typed after takes without one",
         {u"Le chat dort.\nLe chien aboie.\nIl pleut.\n", u"Le chat dort.\nLe chien dort.\nIl pleut.\n",
          u"Le chat dort.\nLe chien dort.\nIl pleut.\nIl vente.\n",
          u"Le chat dort.\n- Le chien dort\nIl pleut.\nIl vente.\n"}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Cree(nullptr);
        bool attendu = false;
        for (std::size_t e = 0; e < c.etapes.size(); ++e) {
            SCOPED_TRACE(e);
            Prends({c.etapes[e]});
            attendu = attendu || frais(c.etapes[e]);
            EXPECT_EQ(ctrl->DonneIndicateurProtege(), attendu);
        }
        EXPECT_TRUE(attendu) << "each case ends with the indicator set";
    }

    // A kept sentence's text changed in place (a correction written into
    // it), then the text taken again with a sentence added: the changed
    // sentence is kept and read as it is now.
    struct EnPlace {
        char const *nom;
        std::u16string avant;
        std::u16string apres;
        std::u16string ancien;
        ModifCorr modif;
        std::u16string nouveau;
        std::u16string modifie;
    };
    EnPlace const enPlace[] = {
        // "pommes." (12 to 19 in the sentence, which starts at 10) becomes "pommes".
        {"a kept item's full stop removed", u"Il faut :\n- des pommes.\n- des poires.\n",
         u"Il faut :\n- des pommes\n- des poires.\n- du pain.\n", u"- des pommes.",
         ModifCorr(true, 2, 3, UniChaine(u"pommes"), UniChaine(u"pommes"), 16, 23, 6, 13, ModifCorr::Aucune, false),
         u"pommes", u"- des pommes"},
        // In a list where no sentence began with a dash, "X" (0 to 1 in the
        // sentence, which starts at 10) becomes "-".
        {"a kept sentence made to begin with a dash", u"Il faut :\nX des pommes\nDes poires.\n",
         u"Il faut :\n- des pommes\nDes poires.\nDu pain.\n", u"X des pommes",
         ModifCorr(true, 0, 0, UniChaine(u"-"), UniChaine(u"-"), 10, 11, 0, 1, ModifCorr::Aucune, false), u"-",
         u"- des pommes"},
    };
    for (EnPlace const &c : enPlace) {
        SCOPED_TRACE(c.nom);
        Cree(nullptr);
        Prends({c.avant});
        ctrl->AnalyseEtAttendsFin(0);
        ASSERT_FALSE(ctrl->DonneIndicateurProtege());
        PhraseImpl *const item = Phrase_(1);
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(Texte(item), c.ancien);
        item->ChangeLaGraphieDansTexteur(c.modif, nbk::ChaineN(c.nouveau));
        ASSERT_EQ(Texte(item), c.modifie);
        Prends({c.apres});
        EXPECT_EQ(Phrase_(1), item) << "the sentence changed in place is kept";
        EXPECT_TRUE(frais(c.apres));
        EXPECT_TRUE(ctrl->DonneIndicateurProtege());
    }

    // The host clears the indicator: the next take reads the whole list
    // again, whether the indicator was set by a take or by the host.
    std::u16string const liste = u"Le chat dort.\nIl faut :\n- du pain\n";
    std::u16string const listeEditee = u"Le chat dort bien.\nIl faut :\n- du pain\n";
    ASSERT_TRUE(frais(listeEditee));
    Cree(nullptr);
    Prends({liste});
    ASSERT_TRUE(ctrl->DonneIndicateurProtege());
    ctrl->MetsIndicateurProtege(false);
    Prends({listeEditee});
    EXPECT_TRUE(ctrl->DonneIndicateurProtege()) << "set by a take, cleared by the host";
    std::u16string const sansListe = u"Le chat dort.\nIl faut du pain.\n";
    Cree(nullptr);
    Prends({sansListe});
    ASSERT_FALSE(ctrl->DonneIndicateurProtege());
    // The item comes while the host holds the indicator set, and stays
    // while another sentence is edited.
    ctrl->MetsIndicateurProtege(true);
    Prends({liste});
    ctrl->MetsIndicateurProtege(false);
    Prends({listeEditee});
    EXPECT_TRUE(ctrl->DonneIndicateurProtege()) << "set and cleared by the host";
}

// A long text's census (names and the list indicator) is read as its zones
// are taken, on several threads: it must be what a walk of the whole list
// finds, whatever zone edge the sentences that matter lie on.
TEST_F(CtrlCorrImplTexte, TheCensusOfALongTextIsTheWalkOfItsList)
{
    struct Cas {
        char const *nom;
        // Put at the start and in the middle of the zones z % modulo ==
        // reste, and at the end of the zones just before them.
        std::u16string debut;
        std::u16string milieu;
        std::u16string fin;
        int modulo;
        int reste;
        bool protege;
        bool tiret;
    };
    std::vector<Cas> const cas = {
        {"no dash anywhere", u"", u"", u"", 1, 0, false, false},
        // The announcing sentence ends one zone, its item begins the next.
        // The items end on a stop: only the announcement sets the indicator.
        {"an item after a list announced at the end of the zone before", u"- du pain.\n", u"", u"Voici la liste :\n", 9, 4,
         true, true},
        {"an item first in the text", u"- du pain.\n", u"", u"", 64, 0, false, true},
        {"an item after a list announced in the same zone", u"", u"Voici la liste :\n- du pain.\n", u"", 13, 7, true,
         true},
        // Dialogue: dashes, a question, no list.
        {"dialogue lines", u"", u"\u2014 Tu viens ?\n\u2014 Oui.\n", u"", 6, 2, false, true},
        // A hyphen reads as a dialogue's: names counted, no list.
        {"a hyphened line with names", u"", u"- Marie voit Paul\n", u"", 31, 30, false, true},
    };
    CtrlCorrImpl *impl = nullptr;
    auto const etat = [&] {
        CtrlCorrImplDonnees const &d = CtrlCorrImplEssais::Donnees(*impl);
        std::vector<std::string> noms;
        for (auto const &[mot, nombre] : d.nomsPropresPotentiels)
            noms.push_back(std::string(mot.Prete().begin(), mot.Prete().end()) + "=" + std::to_string(nombre));
        std::sort(noms.begin(), noms.end());
        std::vector<std::pair<uint64_t, std::size_t>> parPhrase;
        for (auto const &[phrase, mots] : d.nomsParPhrase)
            parPhrase.push_back({phrase->DonneRang(), mots.size()});
        std::sort(parPhrase.begin(), parPhrase.end());
        std::ostringstream sortie;
        for (std::string const &n : noms)
            sortie << n << ' ';
        for (auto const &[rang, nombre] : parPhrase)
            sortie << rang << ':' << nombre << ' ';
        sortie << "| list " << d.indicateurProtege << " no dash " << d.sansTiretEnTete;
        return sortie.str();
    };
    for (int32_t nbFils : {1, 8}) {
        CtrlFilsAnalyse::Commun()->ArreteFils();
        CtrlFilsAnalyse::Commun()->MetsNbAnalyseursFixe(nbFils);
        for (Cas const &c : cas) {
            SCOPED_TRACE(std::string(c.nom) + " on " + std::to_string(nbFils) + " threads");
            std::vector<std::u16string> zones;
            for (int z = 0; z < 64; ++z) {
                bool const marquee = z % c.modulo == c.reste;
                std::u16string zone = marquee ? c.debut : u"";
                for (int k = 0; zone.size() < 3000; ++k) {
                    zone += k % 2 == 0 ? u"Le chat dort sur le tapis depuis ce matin. " : u"Hier Anne est venue.\n";
                    if (marquee && k == 30)
                        zone += c.milieu;
                }
                if ((z + 1) % c.modulo == c.reste)
                    zone += c.fin;
                zones.push_back(zone);
            }
            Cree(nullptr);
            impl = static_cast<CtrlCorrImpl *>(ctrl.get());
            for (int passe = 0; passe < 2; ++passe) {
                SCOPED_TRACE(passe == 0 ? "first take" : "after an edit");
                Prends(zones);
                std::string const pris = etat();
                // The walk afresh, with the indicator as the take found it
                // before it was set.
                impl->MetsIndicateurProtege(false);
                CtrlCorrImplEssais::RecenseDeLaListe(*impl);
                EXPECT_EQ(pris, etat());
                if (passe == 0) {
                    EXPECT_EQ(CtrlCorrImplEssais::Donnees(*impl).indicateurProtege, c.protege);
                    EXPECT_EQ(!CtrlCorrImplEssais::Donnees(*impl).sansTiretEnTete, c.tiret);
                }
                // Then a zone edited as an editor sends it, with a new name.
                zones[20].replace(3, 4, u"Lucie");
            }
        }
        ctrl.reset();
    }
    CtrlFilsAnalyse::Commun()->MetsNbAnalyseursFixe(0);
}

// ---- Pre-cut sentences ----

TEST_F(CtrlCorrImplTexte, PreCutSentencesAreTakenAsOneZone)
{
    Prends({u"Un texte d'avant."});
    ASSERT_FALSE(ctrl->EstAvantPremierTexte());
    std::vector<PhraseDecoupee> const decoupees = {
        {nbk::ChaineN(u"Le chat dort. "), 0, 71, 0},
        {nbk::ChaineN(u"Je pense."), 1, 72, 14},
        {nbk::ChaineN(u"Le loup hurle."), 2, 73, 24},
    };
    notifications.clear();
    CtrlCorr::Phrases phrases;
    ctrl->PrendsPhrasesDecoupees(decoupees, phrases);
    ASSERT_EQ(phrases.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(phrases[i]->DonneIDPhrase(), decoupees[i].id);
        EXPECT_EQ(phrases[i]->DonneDebutPhDsTexteur(), decoupees[i].debutTexteur);
        EXPECT_EQ(phrases[i]->NbreDeRC(), decoupees[i].nbRC);
        EXPECT_EQ(phrases[i]->IndexZone(), 0);
        EXPECT_TRUE(phrases[i]->EstDernierePhraseDuBloc());
    }
    EXPECT_TRUE(ctrl->EstAvantPremierTexte());
    EXPECT_TRUE(ctrl->EstZoneMarquee(0));
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0].retirees, Textes{u"Un texte d'avant."});
    EXPECT_EQ(notifications[0].ajoutees, (Textes{u"Le chat dort.", u"Je pense.", u"Le loup hurle."}));
}

// ---- The caller's list given back to the take ----

// The same sentence under the same owner, as a copy of the controller's own
// pointer holds it.
bool MemeEntree(std::shared_ptr<Phrase> const &a, std::shared_ptr<Phrase> const &b)
{
    return a.get() == b.get() && !a.owner_before(b) && !b.owner_before(a);
}

TEST_F(CtrlCorrImplTexte, ATakeLeavesTheCallersListEqualToAFreshOneWhateverItHeld)
{
    // The second take's text, after the first's.
    struct Edition {
        char const *nom;
        Textes zones;
    };
    Textes const premier = {u"Le chat dort. Le chien aboie. Le loup hurle. Je pense.", u"Il pleut. Le vent souffle."};
    Edition const editions[] = {
        {"the same text", premier},
        {"a sentence changed in the middle", {u"Le chat dort. Le chien aboie fort. Le loup hurle. Je pense.", premier[1]}},
        {"a sentence inserted", {u"Le chat dort. Le chien aboie. Il neige. Le loup hurle. Je pense.", premier[1]}},
        {"a sentence removed", {u"Le chat dort. Le loup hurle. Je pense.", premier[1]}},
        {"the first removed, one added at the end", {u"Le chien aboie. Le loup hurle. Je pense.", u"Il pleut. Le vent souffle. Il neige."}},
        {"a zone removed", {premier[0]}},
        {"nothing left", {u""}},
    };
    // What the caller passes, built from its list of the first take and from
    // sentences of another controller.
    using Liste = CtrlCorr::Phrases;
    struct Passee {
        char const *nom;
        std::function<Liste(Liste const &precedente, Liste const &autres)> construis;
    };
    auto const aliasee = std::make_shared<int>(0);
    Passee const passees[] = {
        {"empty", [](Liste const &, Liste const &) { return Liste(); }},
        {"the previous list", [](Liste const &p, Liste const &) { return p; }},
        {"longer: another controller's sentences after it",
         [](Liste const &p, Liste const &a) {
             Liste l = p;
             l.insert(l.end(), a.begin(), a.end());
             return l;
         }},
        {"shorter: its last two left out", [](Liste const &p, Liste const &) { return Liste(p.begin(), p.end() - 2); }},
        {"another controller's sentences only", [](Liste const &, Liste const &a) { return a; }},
        {"another controller's sentence first",
         [](Liste const &p, Liste const &a) {
             Liste l = p;
             l.front() = a.front();
             return l;
         }},
        {"null entries",
         [](Liste const &p, Liste const &) {
             Liste l = p;
             l[2] = nullptr;
             l.insert(l.begin(), nullptr);
             l.push_back(nullptr);
             return l;
         }},
        {"the same sentences in reverse order", [](Liste const &p, Liste const &) { return Liste(p.rbegin(), p.rend()); }},
        {"a sentence twice",
         [](Liste const &p, Liste const &) {
             Liste l = p;
             l.insert(l.begin() + 1, p[1]);
             return l;
         }},
        {"the same sentence under another owner",
         [&aliasee](Liste const &p, Liste const &) {
             Liste l = p;
             l[3] = std::shared_ptr<Phrase>(aliasee, p[3].get());
             return l;
         }},
    };

    for (Edition const &edition : editions) {
        for (Passee const &passee : passees) {
            SCOPED_TRACE(std::string(edition.nom) + ", " + passee.nom);
            libparlance::TableErreursChargement erreurs;
            std::unique_ptr<CtrlCorr> autre(CtrlCorr::CreeInstance(perso, nullptr, eLangue::Invalide, &erreurs));
            ASSERT_NE(autre, nullptr);
            Liste autres;
            autre->PrendsTexteACorriger(Zones({u"Le merle chante. Le coq crie. La pie jase."}), autres);
            ASSERT_EQ(autres.size(), 3u);
            std::vector<long> comptesAutres;
            for (auto const &p : autres)
                comptesAutres.push_back(p.use_count());

            Cree(nullptr);
            Liste phrases = Prends(premier);
            ASSERT_EQ(phrases.size(), 6u);
            phrases = passee.construis(Liste(phrases), autres);
            std::vector<std::weak_ptr<Phrase>> anciennes;
            {
                Liste toutes;
                ctrl->DonnePhrases(toutes);
                anciennes.assign(toutes.begin(), toutes.end());
            }

            ctrl->PrendsTexteACorriger(Zones(edition.zones), phrases);

            Liste fraiche;
            ctrl->DonnePhrases(fraiche);
            ASSERT_EQ(phrases.size(), fraiche.size());
            for (std::size_t i = 0; i < phrases.size(); ++i) {
                SCOPED_TRACE(i);
                EXPECT_TRUE(MemeEntree(phrases[i], fraiche[i]));
            }
            fraiche.clear();
            // The entries the take did not keep hold no count of their own:
            // the other controller's sentences are back to their owners, and
            // the first take's sentences this one dropped are freed.
            for (std::size_t i = 0; i < autres.size(); ++i)
                EXPECT_EQ(autres[i].use_count(), comptesAutres[i]) << "another controller's sentence " << i;
            for (std::size_t i = 0; i < anciennes.size(); ++i) {
                auto const p = anciennes[i].lock();
                bool const gardee =
                    p && std::any_of(phrases.begin(), phrases.end(), [&](auto const &q) { return q == p; });
                if (!gardee)
                    EXPECT_EQ(p, nullptr) << "a dropped sentence of the first take, " << i;
            }
            phrases.clear();
            Cree(nullptr);
        }
    }
}

// ---- Truncation, re-submission, emptying ----

TEST_F(CtrlCorrImplTexte, TruncationRemovesTheSentencesAfterTheOneGiven)
{
    struct Cas {
        char const *nom;
        int derniere; // -1 null, 9 a sentence of another cut
        Textes reste;
        Textes retirees;
    };
    Cas const cas[] = {
        {"after the first", 0, {u"Le chat dort."}, {u"Le chien aboie.", u"Le loup hurle."}},
        {"after the second", 1, {u"Le chat dort.", u"Le chien aboie."}, {u"Le loup hurle."}},
        {"after the last", 2, {u"Le chat dort.", u"Le chien aboie.", u"Le loup hurle."}, {}},
        {"null removes all", -1, {}, {u"Le chat dort.", u"Le chien aboie.", u"Le loup hurle."}},
        {"a sentence not in the list removes nothing", 9,
         {u"Le chat dort.", u"Le chien aboie.", u"Le loup hurle."}, {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Cree(nullptr);
        Prends({u"Le chat dort. Le chien aboie. Le loup hurle."});
        CtrlCorr::Phrases autres;
        ctrl->DecoupeTexteACorriger(Zones({u"Le chat dort."}), autres);
        Phrase const *derniere = c.derniere < 0 ? nullptr : c.derniere == 9 ? autres[0].get() : Phrase_(c.derniere);
        notifications.clear();
        ctrl->TronqueApresPhrase(derniere);
        EXPECT_EQ(TextesListe(), c.reste);
        ASSERT_EQ(notifications.size(), 1u);
        EXPECT_EQ(notifications[0].retirees, c.retirees);
        // The last sentence kept leads to no removed one.
        if (!c.reste.empty()) {
            EXPECT_EQ(Phrase_(c.reste.size() - 1)->DonnePhraseSuiv(), nullptr);
        }
        // A new take starts from what is left.
        notifications.clear();
        Prends({u"Le chat dort. Le chien aboie. Le loup hurle."});
        ASSERT_EQ(notifications.size(), c.retirees.empty() ? 0u : 1u);
        if (!c.retirees.empty()) {
            EXPECT_EQ(notifications[0].ajoutees, c.retirees);
        }
    }
}

TEST_F(CtrlCorrImplTexte, ResubmissionReplacesOnlyTheSentencesToAnalyseAgain)
{
    Prends({u"Le chat dort. Le chien aboie. Le loup hurle."});
    std::vector<Phrase *> const avant = {Phrase_(0), Phrase_(1), Phrase_(2)};
    notifications.clear();
    ctrl->RepriseToutesLesPhrases();
    EXPECT_TRUE(notifications.empty());
    EXPECT_EQ(Phrase_(0), avant[0]);
    EXPECT_EQ(Phrase_(1), avant[1]);

    avant[1]->ForceRecorrection();
    ctrl->RepriseToutesLesPhrases();
    EXPECT_EQ(Phrase_(0), avant[0]);
    EXPECT_NE(Phrase_(1), avant[1]);
    EXPECT_EQ(Phrase_(2), avant[2]);
    EXPECT_EQ(TextesListe(), (Textes{u"Le chat dort.", u"Le chien aboie.", u"Le loup hurle."}));
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0].retirees, Textes{u"Le chien aboie."});
    EXPECT_EQ(notifications[0].ajoutees, Textes{u"Le chien aboie."});
}

TEST_F(CtrlCorrImplTexte, RazEmptiesTheController)
{
    CtrlCorr::Phrases phrases = Prends({u"Le chat dort. Le chien aboie."});
    boost::uuids::uuid const uuid = phrases[0]->DonneUUID();
    ASSERT_NE(ctrl->DonneConteneurTexte().TrouvePhraseAvecUUID(uuid), nullptr);
    ctrl->Raz();
    EXPECT_TRUE(TextesListe().empty());
    EXPECT_EQ(ctrl->DonneConteneurTexte().TrouvePhraseAvecUUID(uuid), nullptr);
    EXPECT_EQ(ctrl->DonneAlertesVigimel(), 0);
    // The sentences the caller still holds outlive the controller's list.
    EXPECT_EQ(Texte(phrases[1].get()), u"Le chien aboie.");
    // A new take adds every sentence again.
    notifications.clear();
    Prends({u"Le chat dort. Le chien aboie."});
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0].ajoutees.size(), 2u);
    EXPECT_TRUE(notifications[0].retirees.empty());
}

} // namespace
