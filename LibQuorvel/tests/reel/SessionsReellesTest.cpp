// Sessions over the staged real modules, loaded by the engine's loader: a
// two-zone document, French then English, corrected by a session on pools of
// 1 and 4 threads, compared sentence by sentence with the same text corrected
// through the engine's controller directly.

#include <map>
#include <set>
#include <string>
#include <vector>

#include <boost/asio/thread_pool.hpp>
#include <gtest/gtest.h>

#include "LibQuorvel/corrector/BassinAnalyseurs.h"
#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/tests/hote/HoteCorrecteurEssai.h"
#include "LibQuorvel/tests/reel/SessionReelleEssai.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace {

using namespace correcteur::async;
using hoteessai::HoteCorrecteurEssai;
using hoteessai::SessionReelleEssai;
namespace ev = correcteur::async::evenements;

// Written for these tests: misspellings, a typography fault, a repeated word
// and a missing capital in each language.
std::string const kFrancais =
    "Le travial de la semaine est enfin terminé, nous pouvons partir. il fait beau ce matin. "
    "Nous avons vu le le chat dans la cuisine. La voisine a dit oui ,puis elle est partie. "
    "Les enfants jouent dans le jardinn.";
std::string const kAnglais =
    "The old libary on the main street has finally reopened. the weather is fine today. "
    "We saw the the cat in the kitchen. She said yes ,then she left. "
    "The children play in the gardne.";

class SessionsReelles : public SessionReelleEssai, public ::testing::WithParamInterface<int> {
protected:
    SessionsReelles() : SessionReelleEssai("SessionsReelles", "session-reelle") {}

    static actions::Initialiser Initialisation(std::vector<std::string> const &zones)
    {
        actions::Initialiser a;
        for (std::string const &z : zones)
            a.zones.emplace_back(z, nbk::ChaineN::kCodageUTF8);
        return a;
    }

};

// The detections of each sentence (their extents in the sentence), by the
// sentence's start in the document.
std::map<int32_t, std::set<std::pair<int32_t, int32_t>>> DetectionsParPhrase(HoteCorrecteurEssai const &s)
{
    std::map<Uuid, int32_t> debuts;
    for (ev::NouveauDecoupage const &d : s.DeType<ev::NouveauDecoupage>())
        for (PhraseAnnoncee const &p : d.nouvellesPhrases)
            debuts[p.idPhrase] = p.debut.position;
    std::map<int32_t, std::set<std::pair<int32_t, int32_t>>> r;
    for (ev::AnalyseLocale const &a : s.DeType<ev::AnalyseLocale>()) {
        auto &ensemble = r[debuts.at(a.idPhrase)];
        ensemble.clear(); // the last analysis of a sentence holds
        for (correcteur::analyse::Detection const &d : a.resultats.detections)
            if (d.genre.index() == 0 || d.genre.index() == 1)
                ensemble.insert({d.intervalle.borneDebut, d.intervalle.borneFin});
    }
    return r;
}

TEST_P(SessionsReelles, DeuxZonesCommeLeControleurDirect)
{
    std::vector<evaluation::PhraseAnalysee> const direct = Analyse({kFrancais, kAnglais});
    ASSERT_FALSE(direct.empty());
    HoteCorrecteurEssai &s = Ouvre(GetParam());
    s.Appliquer(Initialisation({kFrancais, kAnglais}));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    s.AttendsFinTraitements();
    std::vector<HoteCorrecteurEssai::Evenement> const evenements = s.Evenements();
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(evenements), 0u);
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::FinAnalyse>(evenements), 1u);
    // FinAnalyse comes after the last local analysis.
    std::size_t derniere = 0, fin = 0;
    for (std::size_t i = 0; i < evenements.size(); ++i) {
        if (std::holds_alternative<ev::AnalyseLocale>(evenements[i]))
            derniere = i;
        if (std::holds_alternative<ev::FinAnalyse>(evenements[i]))
            fin = i;
    }
    EXPECT_GT(fin, derniere);

    // Every sentence is announced at its place in the document.
    int32_t const debutZone1 = static_cast<int32_t>(nbk::ChaineN(kFrancais, nbk::ChaineN::kCodageUTF8).Longueur()) + 2;
    std::map<int32_t, std::set<std::pair<int32_t, int32_t>>> const parPhrase = DetectionsParPhrase(s);
    ASSERT_EQ(parPhrase.size(), direct.size());
    std::size_t avecFautes = 0;
    for (evaluation::PhraseAnalysee const &p : direct) {
        int32_t const debut = (p.zone == 0 ? 0 : debutZone1) + p.decalage;
        SCOPED_TRACE(p.texte);
        auto const it = parPhrase.find(debut);
        ASSERT_NE(it, parPhrase.end());
        // The rules' faults of the direct correction are those of the session,
        // and so is the count of its unknown words.
        std::set<std::pair<int32_t, int32_t>> attendues;
        for (evaluation::DetectionRegle const &r : p.regles)
            attendues.insert({r.debut, r.fin});
        for (auto const &f : attendues)
            EXPECT_TRUE(it->second.contains(f)) << f.first << "-" << f.second;
        EXPECT_EQ(it->second.size(), attendues.size() + p.detections.size());
        avecFautes += !it->second.empty();
    }
    EXPECT_GE(avecFautes, 8u);
}

TEST_P(SessionsReelles, UnRemplacementNeReanalyseQueSaPhrase)
{
    HoteCorrecteurEssai &s = Ouvre(GetParam());
    s.Appliquer(Initialisation({kFrancais, kAnglais}));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    s.AttendsFinTraitements();
    s.Vide();
    std::u16string const texte(nbk::ChaineN(kFrancais, nbk::ChaineN::kCodageUTF8).Prete());
    uint32_t const position = static_cast<uint32_t>(texte.find(u"travial"));
    Diff diff;
    diff.intervalle = {Coord1D(static_cast<int32_t>(position)), Coord1D(static_cast<int32_t>(position + 7))};
    diff.texte = nbk::ChaineN(u"travail");
    diff.texteOriginal = nbk::ChaineN(u"travial");
    s.RemplacerTexte(diff);
    ASSERT_TRUE(s.AttendsFinAnalyse(2));
    s.AttendsFinTraitements();
    std::vector<ev::AnalyseLocale> const analyses = s.DeType<ev::AnalyseLocale>();
    ASSERT_EQ(analyses.size(), 1u);
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::FinAnalyse>(s.Evenements()), 1u);
}

INSTANTIATE_TEST_SUITE_P(Pools, SessionsReelles, ::testing::Values(1, 4),
                         [](auto const &i) { return "Fils" + std::to_string(i.param); });

} // namespace

namespace {

// The texts a session's detections cover in its one zone: the last analysis
// of each sentence still in the document (a re-cut replaces sentences).
std::set<std::string> TextesDetectes(HoteCorrecteurEssai const &s, std::u16string const &zone)
{
    std::map<Uuid, std::set<std::pair<int32_t, int32_t>>> parPhrase;
    std::map<Uuid, int32_t> debuts;
    for (HoteCorrecteurEssai::Evenement const &e : s.Evenements()) {
        if (auto const *d = std::get_if<ev::NouveauDecoupage>(&e)) {
            for (Uuid const &id : d->suppressionsPhrases)
                parPhrase.erase(id);
            for (PhraseAnnoncee const &p : d->nouvellesPhrases)
                debuts[p.idPhrase] = p.debut.position;
        }
        if (auto const *a = std::get_if<ev::AnalyseLocale>(&e)) {
            auto &ensemble = parPhrase[a->idPhrase];
            ensemble.clear();
            for (correcteur::analyse::Detection const &d : a->resultats.detections)
                ensemble.insert({d.intervalle.borneDebut, d.intervalle.borneFin});
        }
    }
    // Positions count from the sentence's start; the one zone starts at 0.
    std::set<std::string> r;
    for (auto const &[id, ensemble] : parPhrase)
        for (auto const &[debutRelatif, finRelative] : ensemble) {
            int32_t const debut = debuts[id] + debutRelatif;
            int32_t const fin = debuts[id] + finRelative;
            EXPECT_LE(0, debut);
            EXPECT_LE(debut, fin);
            EXPECT_LE(static_cast<std::size_t>(fin), zone.size());
            if (0 <= debut && debut <= fin && static_cast<std::size_t>(fin) <= zone.size())
                r.insert(evaluation::U8(std::u16string_view(zone).substr(static_cast<std::size_t>(debut),
                                                                         static_cast<std::size_t>(fin - debut))));
        }
    return r;
}

struct CasFiltre {
    char const *nom;
    eFiltreCorrection filtre;
    std::string zone;
    // Words reported at their place in the zone, and words that must not be.
    std::vector<std::string> signales;
    std::vector<std::string> tus;
};

class FiltresDesZones : public SessionsReelles {};

// The markup of a zone reaches the engine masked: a misspelling inside it is
// not reported, the prose around it is, at its place in the client's text.
TEST_P(FiltresDesZones, LeBalisageNEstPasCorrige)
{
    std::string const markdown = "Voyez [la page](travial) du guide. Les enfants jouent dans le jardinn.";
    std::string const html = "<!DOCTYPE html><p class=\"travial\">Les enfants jouent dans le jardinn.</p>";
    std::vector<CasFiltre> const cas = {
        {"Markdown", kFiltreMarkdown, markdown, {"jardinn"}, {"travial"}},
        {"HTML", kFiltreHTML, html, {"jardinn"}, {"travial"}},
        {"HTMLDetecte", kFiltreDetection, html, {"jardinn"}, {"travial"}},
        // The same text as plain text, or with no filter: every word is prose.
        {"TexteBrut", kFiltreTexteBrut, markdown, {"jardinn", "travial"}, {}},
        {"Aucun", kFiltreAucun, markdown, {"jardinn", "travial"}, {}},
        // Damaged markup: the session goes on and corrects what it can.
        {"HTMLTronque", kFiltreHTML, "<!DOCTYPE html><p>Le jardinn.</p><p class=\"trav", {}, {}},
        {"LaTeXTronque", kFiltreLaTeX, "\\documentclass{article}\\begin{document}Le jardinn \\textbf{", {}, {}},
        {"MarkdownTronque", kFiltreMarkdown, "Voyez [la page](trav", {}, {}},
    };
    for (CasFiltre const &c : cas) {
        SCOPED_TRACE(c.nom);
        HoteCorrecteurEssai &s = Ouvre(GetParam());
        actions::Initialiser a = Initialisation({c.zone});
        a.options.filtreCorrection = c.filtre;
        s.Appliquer(a);
        ASSERT_TRUE(s.AttendsFinAnalyse(1));
        s.AttendsFinTraitements();
        EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u);
        std::u16string const zone(nbk::ChaineN(c.zone, nbk::ChaineN::kCodageUTF8).Prete());
        std::set<std::string> const detectes = TextesDetectes(s, zone);
        std::string liste;
        for (std::string const &m : detectes)
            liste += "[" + m + "]";
        for (std::string const &m : c.signales)
            EXPECT_TRUE(detectes.contains(m)) << m << " among " << liste;
        for (std::string const &m : c.tus)
            EXPECT_FALSE(detectes.contains(m)) << m << " among " << liste;
        // The final document is the client's text, markup included.
        EXPECT_EQ(evaluation::U8(s.DonneZonesBloquant().at(0).Prete()), c.zone);
        s.InterrompreEtAttendre();
        hote.reset();
        pool->join();
        pool.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Pools, FiltresDesZones, ::testing::Values(1, 4),
                         [](auto const &i) { return "Fils" + std::to_string(i.param); });

} // namespace

namespace {

class EntreGuillemets : public SessionsReelles {};

// The kind-6 detections a session's events leave standing.
std::map<Uuid, correcteur::analyse::DetectionGlobale> EntreGuillemetsEnCours(HoteCorrecteurEssai const &s)
{
    std::map<Uuid, correcteur::analyse::DetectionGlobale> r;
    for (HoteCorrecteurEssai::Evenement const &ev : s.Evenements()) {
        if (auto const *n = std::get_if<ev::NouvellesDetectionsGlobales>(&ev); n && n->typeDetections == 6)
            for (correcteur::analyse::DetectionGlobale const &d : n->detections)
                r[d.id] = d;
        if (auto const *x = std::get_if<ev::SuppressionDetectionsGlobales>(&ev); x && x->typeDetections == 6)
            for (Uuid const &id : x->detections)
                r.erase(id);
    }
    return r;
}

// Quotation marks around two sentences give one between-quotes detection from
// the opening mark's sentence to the closing one's; an edit that removes the
// closing mark withdraws it.
TEST_P(EntreGuillemets, UneCitationSurDeuxPhrases)
{
    std::u16string const texte = u"Le guide nous a dit\u00A0: \u00AB\u00A0Nous partirons demain matin. "
                                 u"Le train part tr\u00E8s t\u00F4t.\u00A0\u00BB Puis il est sorti.";
    HoteCorrecteurEssai &s = Ouvre(GetParam(), 1);
    actions::Initialiser a;
    a.zones.emplace_back(std::u16string_view(texte));
    s.Appliquer(a);
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    s.AttendsFinTraitements();
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u);

    // Where each announced sentence starts in the zone.
    std::map<Uuid, int32_t> debuts;
    for (ev::NouveauDecoupage const &d : s.DeType<ev::NouveauDecoupage>())
        for (PhraseAnnoncee const &p : d.nouvellesPhrases)
            debuts[p.idPhrase] = p.debut.position;
    std::map<Uuid, correcteur::analyse::DetectionGlobale> const detections = EntreGuillemetsEnCours(s);
    ASSERT_EQ(detections.size(), 1u);
    correcteur::analyse::DetectionGlobale const &d = detections.begin()->second;
    ASSERT_TRUE(d.occurrenceMultiphrase.has_value());
    correcteur::analyse::IntervalleMultiphrase const &i = *d.occurrenceMultiphrase;
    EXPECT_NE(i.borneDebut.idPhrase, i.borneFin.idPhrase);
    ASSERT_TRUE(debuts.contains(i.borneDebut.idPhrase));
    ASSERT_TRUE(debuts.contains(i.borneFin.idPhrase));
    std::size_t const ouvrant = texte.find(u'\u00AB');
    std::size_t const fermant = texte.find(u'\u00BB');
    EXPECT_EQ(debuts.at(i.borneDebut.idPhrase) + i.borneDebut.indexChar, static_cast<int32_t>(ouvrant));
    EXPECT_EQ(debuts.at(i.borneFin.idPhrase) + i.borneFin.indexChar, static_cast<int32_t>(fermant + 1));
    EXPECT_FALSE(d.ignorer);

    // The closing mark goes: the pair and its detection with it.
    s.Vide();
    Diff diff;
    diff.intervalle = {Coord1D(static_cast<int32_t>(fermant)), Coord1D(static_cast<int32_t>(fermant + 1))};
    diff.texte = nbk::ChaineN(u"");
    diff.texteOriginal = nbk::ChaineN(u"\u00BB");
    s.RemplacerTexte(diff);
    ASSERT_TRUE(s.AttendsFinAnalyse(2));
    s.AttendsFinTraitements();
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u);
    std::vector<ev::SuppressionDetectionsGlobales> const retraits = s.DeType<ev::SuppressionDetectionsGlobales>();
    bool retire = false;
    for (ev::SuppressionDetectionsGlobales const &r : retraits)
        retire = retire || (r.typeDetections == 6 && std::find(r.detections.begin(), r.detections.end(),
                                                               detections.begin()->first) != r.detections.end());
    EXPECT_TRUE(retire);
    EXPECT_TRUE(EntreGuillemetsEnCours(s).empty());
}

// Brackets pair up too, but they are not quotation marks: no detection.
TEST_P(EntreGuillemets, DesParenthesesNeDonnentRien)
{
    std::u16string const texte = u"Le guide nous a dit (nous partirons demain matin. Le train part tr\u00E8s t\u00F4t) "
                                 u"puis il est sorti.";
    HoteCorrecteurEssai &s = Ouvre(GetParam(), 1);
    actions::Initialiser a;
    a.zones.emplace_back(std::u16string_view(texte));
    s.Appliquer(a);
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    s.AttendsFinTraitements();
    EXPECT_TRUE(EntreGuillemetsEnCours(s).empty());
}

INSTANTIATE_TEST_SUITE_P(Pools, EntreGuillemets, ::testing::Values(1, 4),
                         [](auto const &i) { return "Fils" + std::to_string(i.param); });

} // namespace

namespace {

class ReglagesDeSession : public SessionsReelles {};

// A typography rule switched off by the host takes its detections away at the
// next version, and comes back when it is switched on again; the spelling
// detections of the same text stay throughout.
TEST_P(ReglagesDeSession, UneRegleDeTypographieCoupee)
{
    std::string const texte = "Qui a laissé la porte du  jardin ouverte cette nuit ? Les enfants jouent dans le jardinn.";
    std::u16string const zone(nbk::ChaineN(texte, nbk::ChaineN::kCodageUTF8).Prete());
    UniChaine const cle(u"reglages.fr.typo.espaces");
    HoteCorrecteurEssai &s = Ouvre(GetParam());
    s.Appliquer(Initialisation({texte}));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    s.AttendsFinTraitements();
    struct Etape {
        char const *nom;
        bool espaces;
        uint32_t version;
    };
    for (Etape const &e : {Etape{"Avant", true, 1}, Etape{"Coupee", false, 2}, Etape{"Remise", true, 3}}) {
        SCOPED_TRACE(e.nom);
        if (e.version > 1) {
            s.AppliquerReglages(ValeursReglages{{cle, e.espaces}});
            ASSERT_TRUE(s.AttendsFinAnalyse(e.version));
            s.AttendsFinTraitements();
        }
        EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u);
        std::set<std::string> const detectes = TextesDetectes(s, zone);
        EXPECT_TRUE(detectes.contains("jardinn"));
        std::string liste;
        for (std::string const &m : detectes)
            liste += "[" + m + "]";
        // The spaces rule reports the word after a double space and the
        // ordinary space before a question mark.
        EXPECT_EQ(detectes.contains("jardin"), e.espaces) << liste;
        EXPECT_EQ(detectes.contains("?"), e.espaces) << liste;
    }
}

INSTANTIATE_TEST_SUITE_P(Pools, ReglagesDeSession, ::testing::Values(1, 4),
                         [](auto const &i) { return "Fils" + std::to_string(i.param); });

} // namespace
