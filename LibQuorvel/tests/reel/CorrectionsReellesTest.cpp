// Corrections, ignores and silenced words through a session on the staged
// real modules: paragraphs written for these tests corrected one proposal at
// a time as a client applies them, compared with the engine's own corrections
// of the same text.

#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LibQuorvel/corrector/CorrecteurAsync.h"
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
    for (auto const &[id, membres] : groupes) {
        std::cerr << "groupe " << membres.size() << "\n";
        for (auto const &m : membres)
            std::cerr << "  " << m.occurrence->intervalle.borneDebut << "-" << m.occurrence->intervalle.borneFin << "\n";
    }
    EXPECT_EQ(groupes.size(), 1u);
}

} // namespace
