// Corrections, ignores and silenced words through a session on the staged
// real modules: paragraphs written for these tests corrected one proposal at
// a time as a client applies them, compared with the engine's own corrections
// of the same text.

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/JournalCorrections.h"
#include "LibQuorvel/tests/hote/ActionsCorrectionEssai.h"
#include "LibQuorvel/tests/hote/HoteCorrecteurEssai.h"
#include "LibQuorvel/tests/reel/SessionReelleEssai.h"

namespace {

using namespace correcteur::async;
using hoteessai::HoteCorrecteurEssai;
namespace ev = correcteur::async::evenements;
using namespace std::chrono_literals;

// Misspellings, a repeated word, a missing capital and a badly placed comma.
std::string const kFrancais = "Le jardinn de ma grand-mère est magnifique au printemps. elle y plante des fleurs. "
                              "Nous avons mangé mangé des cerises sous le cerisier ,puis nous sommes rentrés.";
std::string const kAnglais = "My grandmother's gardne is beautiful in spring. she plants flowers there. "
                             "We ate ate cherries under the tree ,then we went home.";

class CorrectionsReelles : public hoteessai::SessionReelleEssai {
protected:
    CorrectionsReelles() : SessionReelleEssai("CorrectionsReelles", "corrections-reelles") {}

    static actions::Initialiser Initialisation(std::string const &texte)
    {
        actions::Initialiser a;
        a.zones.emplace_back(texte, nbk::ChaineN::kCodageUTF8);
        return a;
    }

    // The paragraph as the engine's own corrections leave it: each sentence
    // replaced by its text with every correction made.
    std::string CorrigeParLeMoteur(std::string const &texte)
    {
        std::vector<evaluation::PhraseAnalysee> const phrases = Analyse({texte});
        std::u16string resultat = evaluation::U16(texte);
        for (auto p = phrases.rbegin(); p != phrases.rend(); ++p) {
            std::u16string const avant = evaluation::U16(p->texte);
            resultat.replace(static_cast<std::size_t>(p->decalage), avant.size(), evaluation::U16(p->corrige));
        }
        return evaluation::U8(resultat);
    }

    // Applies every correction the engine proposes, one after the other, each
    // followed by the end of its document version; the number applied.
    static int AppliqueTout(HoteCorrecteurEssai &s, int maximum = 40)
    {
        int n = 0;
        while (n < maximum) {
            s.AttendsFinTraitements();
            std::optional<actions::AppliquerCorrection> a = hoteessai::PremiereCorrection(s);
            if (!a)
                break;
            s.AppliquerCorrection(*a);
            ++n;
            s.AttendsFinTraitements();
            if (!s.AttendsFinAnalyse(s.DonneVersionDocument(), 30s)) {
                ADD_FAILURE() << "no end of analysis after correction " << n;
                break;
            }
        }
        return n;
    }
};

TEST_F(CorrectionsReelles, ChaqueCorrectionAppliqueeUneAUneDonneLeTexteDuMoteur)
{
    for (std::string const &texte : {kFrancais, kAnglais}) {
        SCOPED_TRACE(texte);
        std::string const attendu = CorrigeParLeMoteur(texte);
        ASSERT_NE(attendu, texte);
        HoteCorrecteurEssai &s = Ouvre();
        s.Appliquer(Initialisation(texte));
        ASSERT_TRUE(s.AttendsFinAnalyse(1));
        int const n = AppliqueTout(s);
        EXPECT_GT(n, 0);
        EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u);
        std::vector<nbk::ChaineN> const zones = s.DonneZonesBloquant();
        ASSERT_EQ(zones.size(), 1u);
        EXPECT_EQ(to_string(zones[0]), attendu);
        // The last analysis proposes nothing more.
        EXPECT_FALSE(hoteessai::PremiereCorrection(s));
        hote.reset();
        pool->join();
        pool.reset();
    }
}

} // namespace

namespace {

// The deletion of texte at debut.
Diff Efface(int32_t debut, std::string const &texte)
{
    Diff d;
    nbk::ChaineN const t(texte, nbk::ChaineN::kCodageUTF8);
    d.intervalle = {Coord1D(debut), Coord1D(debut + static_cast<int32_t>(t.Longueur()))};
    d.texteOriginal = t;
    return d;
}

// The groups of repeated words (kind 1, type 9) the session sent and did not
// withdraw, each as (group, members).
std::map<Uuid, std::vector<correcteur::analyse::DetectionGlobale>> GroupesRepetitions(HoteCorrecteurEssai const &s)
{
    std::map<Uuid, std::vector<correcteur::analyse::DetectionGlobale>> groupes;
    std::map<Uuid, Uuid> parents;
    for (HoteCorrecteurEssai::Evenement const &x : s.Evenements()) {
        if (auto const *n = std::get_if<ev::NouvellesDetectionsGlobales>(&x); n != nullptr && n->typeDetections == 1) {
            for (correcteur::analyse::DetectionGlobale const &d : n->detections) {
                if (!d.idParent) {
                    auto const *t = std::get_if<correcteur::analyse::AttributsTypeErreur>(&d.attributsSupplementaires);
                    if (t != nullptr && t->typeErreur == correcteur::analyse::TypeErreur{9})
                        groupes[d.id];
                } else if (groupes.count(*d.idParent) != 0) {
                    groupes[*d.idParent].push_back(d);
                }
            }
        } else if (auto const *sup = std::get_if<ev::SuppressionDetectionsGlobales>(&x);
                   sup != nullptr && sup->typeDetections == 1) {
            for (Uuid const &id : sup->detections)
                groupes.erase(id);
        }
    }
    return groupes;
}

TEST_F(CorrectionsReelles, UnMotRepeteDansDesPhrasesVoisinesFaitUnGroupe)
{
    std::string const texte = "Le jardin est grand. Le jardin est beau. Nous aimons ce jardin.";
    HoteCorrecteurEssai &s = Ouvre();
    s.Appliquer(Initialisation(texte));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    s.AttendsFinTraitements();
    auto const groupes = GroupesRepetitions(s);
    ASSERT_EQ(groupes.size(), 1u);
    std::vector<correcteur::analyse::DetectionGlobale> const membres = groupes.begin()->second;
    // One member per use of the word, over the word.
    ASSERT_EQ(membres.size(), 3u);
    std::set<Uuid> phrases;
    for (correcteur::analyse::DetectionGlobale const &m : membres) {
        ASSERT_TRUE(m.occurrence);
        // The word, in its sentence.
        EXPECT_EQ(m.occurrence->intervalle.borneFin - m.occurrence->intervalle.borneDebut, 6);
        EXPECT_LT(m.occurrence->intervalle.borneFin, 22);
        EXPECT_FALSE(m.ignorer);
        phrases.insert(m.occurrence->idPhrase);
    }
    EXPECT_EQ(phrases.size(), 3u);

    // One use deleted: the group is sent again with two members and new
    // identifiers.
    uint32_t version = s.DonneVersionDocument();
    s.RemplacerTexte(Efface(55, " jardin"));
    ASSERT_TRUE(s.AttendsFinAnalyse(version + 1));
    s.AttendsFinTraitements();
    auto const apres = GroupesRepetitions(s);
    ASSERT_EQ(apres.size(), 1u);
    EXPECT_NE(apres.begin()->first, groupes.begin()->first);
    ASSERT_EQ(apres.begin()->second.size(), 2u);
    for (auto const &m : apres.begin()->second)
        for (auto const &avant : membres)
            EXPECT_NE(m.id, avant.id);

    // All but one deleted: the group goes.
    version = s.DonneVersionDocument();
    s.RemplacerTexte(Efface(23, " jardin"));
    ASSERT_TRUE(s.AttendsFinAnalyse(version + 1));
    s.AttendsFinTraitements();
    EXPECT_TRUE(GroupesRepetitions(s).empty());
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u);
}

// An unknown word cannot be silenced: the request finds no word and ends the
// session before the profile is touched.
TEST_F(CorrectionsReelles, UnMotInconnuNePeutPasEtreTu)
{
    HoteCorrecteurEssai &s = Ouvre();
    s.Appliquer(Initialisation("Le jardinn est grand."));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    s.AttendsFinTraitements();
    std::vector<ev::AnalyseLocale> const analyses = s.DeType<ev::AnalyseLocale>();
    ASSERT_EQ(analyses.size(), 1u);
    ASSERT_FALSE(analyses[0].resultats.detections.empty());
    s.MajMotsIgnores(ActionMotsIgnores::Ignorer, analyses[0].idPhrase, analyses[0].resultats.detections[0].id);
    ASSERT_TRUE(s.AttendsErreur());
    EXPECT_EQ(s.DeType<ev::Erreur>().back().erreur, "MajMotsIgnores: L’action n’a eu aucun effet.");
    EXPECT_TRUE(s.DeType<ev::MajAlertes>().empty());
}

} // namespace

// ---- The corrections journal, the statistics and the language spans ----

namespace {

// Records what the session journals of the corrections applied.
class JournalEnregistre : public JournalCorrections {
public:
    void CorrectionSuggeree(int, int, nbk::ChaineN const &) override { ++nbSuggestions; }
    void CorrectionAppliquee(boost::uuids::uuid const &idPhrase, int, int) override { appliquees.push_back(idPhrase); }
    void CommencePhrase(boost::uuids::uuid const &idPhrase, nbk::ChaineN const &) override
    {
        commencees.push_back(idPhrase);
        ouverte = true;
    }
    void TerminePhrase() override { ouverte = false; }

    std::vector<Uuid> commencees;
    std::vector<Uuid> appliquees;
    int nbSuggestions = 0;
    bool ouverte = false;
};

class GroupesReels : public CorrectionsReelles {
protected:
    HoteCorrecteurEssai &OuvreAvecJournal(JournalCorrections &journal)
    {
        pool = std::make_unique<boost::asio::thread_pool>(2);
        OptionsSessionCorrecteurAsync o{
            *pool, racine, *boutenbout::Moteur::contexte, DonneBassinAnalyseurs(), {}, 1, nomSession};
        o.loggeur.info = [](StTrace const &, char const *) {};
        o.loggeur.erreur = [](StTrace const &, char const *) {};
        o.journalCorrections = &journal;
        hote = std::make_unique<HoteCorrecteurEssai>(o);
        return *hote;
    }

    // Every kind of event the host received is counted by the session, as
    // many times; the errors apart.
    static void VerifieStatistiques(HoteCorrecteurEssai &s)
    {
        StatistiquesSession const stats = s.DonneStatistiques();
        std::array<uint32_t, std::variant_size_v<Evenement>> recus{};
        for (Evenement const &x : s.Evenements())
            ++recus[x.index()];
        // Erreur, counted apart.
        constexpr std::size_t kErreur = 7;
        static_assert(std::is_same_v<std::variant_alternative_t<kErreur, Evenement>, ev::Erreur>);
        for (std::size_t i = 0; i < recus.size(); ++i) {
            if (i != kErreur) {
                EXPECT_EQ(stats.nbEvenements[i], recus[i]) << NomEvenement(i);
            }
        }
        EXPECT_EQ(stats.nbEvenementsErreur, recus[kErreur]);
    }
};

TEST_F(GroupesReels, LeJournalRecoitChaquePhraseCorrigeeUneFoisEtLesStatistiquesComptentTout)
{
    JournalEnregistre journal;
    HoteCorrecteurEssai &s = OuvreAvecJournal(journal);
    s.Appliquer(Initialisation(kFrancais));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    int const n = AppliqueTout(s);
    ASSERT_GT(n, 0);
    s.AttendsFinTraitements();
    // One applied correction per request, each in a sentence begun before it.
    EXPECT_EQ(journal.appliquees.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(std::set<Uuid>(journal.commencees.begin(), journal.commencees.end()).size(), journal.commencees.size())
        << "a sentence is begun once";
    for (Uuid const &id : journal.appliquees)
        EXPECT_NE(std::find(journal.commencees.begin(), journal.commencees.end(), id), journal.commencees.end());
    EXPECT_GE(journal.nbSuggestions, n);
    EXPECT_FALSE(journal.ouverte);

    StatistiquesSession const stats = s.DonneStatistiques();
    EXPECT_EQ(stats.nbActions[0], static_cast<uint32_t>(n)) << "AppliquerCorrection";
    EXPECT_EQ(stats.nbActions[18], 1u) << "Initialiser";
    VerifieStatistiques(s);
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u);
}

TEST_F(GroupesReels, UnePhraseAnglaiseDansUnTexteFrancaisFaitUnEmpanDeLangue)
{
    std::string const texte = "Le jardin de ma grand-mère est magnifique au printemps. "
                              "My grandmother plants beautiful flowers in her garden every spring. "
                              "Nous avons mangé des cerises sous le cerisier.";
    HoteCorrecteurEssai &s = Ouvre();
    s.Appliquer(Initialisation(texte));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    s.AttendsFinTraitements();
    std::vector<Uuid> phrases;
    for (ev::AnalyseLocale const &a : s.DeType<ev::AnalyseLocale>())
        phrases.push_back(a.idPhrase);
    ASSERT_EQ(phrases.size(), 3u);
    std::vector<correcteur::analyse::DetectionGlobale> anglais;
    for (ev::NouvellesDetectionsGlobales const &n : s.DeType<ev::NouvellesDetectionsGlobales>())
        if (n.typeDetections == 3)
            for (correcteur::analyse::DetectionGlobale const &d : n.detections)
                if (std::get<correcteur::analyse::AttributsTypePrisme>(d.attributsSupplementaires).langue ==
                    eLangue::Anglais)
                    anglais.push_back(d);
    ASSERT_EQ(anglais.size(), 1u);
    ASSERT_TRUE(anglais[0].occurrenceMultiphrase);
    // The span holds the English sentence, and only it.
    EXPECT_EQ(anglais[0].occurrenceMultiphrase->borneDebut.idPhrase, phrases[1]);
    EXPECT_EQ(anglais[0].occurrenceMultiphrase->borneFin.idPhrase, phrases[1]);
    EXPECT_EQ(anglais[0].occurrenceMultiphrase->borneDebut.indexChar, 0);
    EXPECT_GE(anglais[0].occurrenceMultiphrase->borneFin.indexChar, 60);
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u);
}

} // namespace
