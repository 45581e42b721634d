// Every detection of the real modules names the guide article that explains
// it: the held-out faults of both languages (misspellings, typography,
// repeated words, capitals, grammar) go through the staged modules and the
// corrector controller, and each error's article is found in the guide tree of
// its language and rendered by the engine as the guides window shows it.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/results/PagesGuide.h"
#include "libparlance/tests/fixture/RenduArticle.h"
#include "modules/evaluation/EvaluationCorrecteur.h"
#include "modules/evaluation/JeuEvaluation.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace {

using boutenbout::BoutEnBout;
using boutenbout::Moteur;
using evaluation::PhraseAnalysee;
using G = XMLGenerateurGenerique;

// The faulty sentences of a table "famille<TAB>fautive<TAB>correcte", or the
// misspelt words of "faute<TAB>attendu<TAB>genre", joined into paragraphs of a
// few dozen, as a document holds them.
std::vector<std::string> Paragraphes(std::string const &fichier, bool mots)
{
    std::vector<std::string> zones;
    std::string zone;
    int n = 0;
    evaluation::PourChaqueLigneTabulee(evaluation::LisFichierEvaluation(boutenbout::Source(fichier)),
                                       [&](std::size_t, std::vector<std::string> const &champs) {
                                           if (champs.size() < 2 || (!mots && champs[0] == "correct"))
                                               return;
                                           zone += (mots ? champs[0] + "." : champs[1]) + " ";
                                           if (++n % 40 == 0) {
                                               zones.push_back(std::move(zone));
                                               zone.clear();
                                           }
                                       });
    if (!zone.empty())
        zones.push_back(std::move(zone));
    return zones;
}

class GuidesDetections : public BoutEnBout {
protected:
    // The article renders through the engine's guide converter and sheet, its
    // heading the node's title; the result is kept per article.
    bool Rendu(IdArticle const &id)
    {
        auto const deja = rendus.find({static_cast<int>(id.langue), id.noArticle});
        if (deja != rendus.end())
            return deja->second;
        bool &ok = rendus[{static_cast<int>(id.langue), id.noArticle}];
        ContextePerso &contexte = *Moteur::contexte;
        NoeudGuide const *noeud = ArborescenceGuide::DonneNoeudGuide(contexte, id);
        if (noeud == nullptr || noeud->NomFichier().EstVide())
            return ok = false;
        RechercheGuidesPropositions *recherche =
            RechercheGuidesPropositions::DonneRechercheGuidesPropositions(id.langue);
        if (recherche == nullptr)
            return ok = false;
        XMLConvertisseurGuide convertisseur(contexte, id.langue, recherche);
        int no = id.noArticle;
        std::unique_ptr<XMLGenerateurGuide> page = convertisseur.Conv(no, UniChaine(), nullptr);
        if (page == nullptr)
            return ok = false;
        fixture::DocumentRendu const html(G::ConvertirXMLAdaptatifVersHTML(G::tcArticleGuide, page->DonneXML()));
        ok = html.EstBienForme() && html.Valeur("//h:article/h:h1") == fixture::EnUTF8Rendu(noeud->Titre()) &&
             html.Compte("//h:article/h:p") > 0;
        return ok;
    }

    std::map<std::pair<int, int32_t>, bool> rendus;
};

TEST_F(GuidesDetections, EveryDetectionOfBothModulesOpensAnArticleThatRenders)
{
    fixture::DossierAffichageTemporaire const affichage(fixture::DossierAffichageStage());
    struct Jeu {
        char const *langue;
        eLangue attendue;
        // The rule codes the held-out faults of the language must show.
        std::set<int> codes;
    } const kJeux[] = {
        {"fr", eLangue::Francais, {10, 11, 12, 13, 20, 21, 22, 23, 30, 40, 50, 51, 60, 71, 80}},
        {"en", eLangue::Anglais, {10, 11, 12, 30, 40, 41, 50, 52, 60, 72, 81}},
    };
    for (Jeu const &j : kJeux) {
        SCOPED_TRACE(j.langue);
        std::string const l = j.langue;
        std::vector<std::string> phrases;
        for (std::string const &f :
             {"modules/evaluation/regles_" + l + ".tsv", "modules/evaluation/grammaire_" + l + ".tsv"})
            for (std::string &z : Paragraphes(f, false))
                phrases.push_back(std::move(z));
        std::set<int> vus;
        std::size_t inconnus = 0;
        std::map<int, std::set<int32_t>> articlesParCode;
        // Each error of the sentences of the language, and of the misspelt
        // words alone, which the engine may read in the other language: the
        // unknown word's article is that of the language it was checked in.
        for (bool const mots : {false, true}) {
            std::vector<std::string> const zones =
                mots ? Paragraphes("modules/evaluation/fautes_" + l + ".tsv", true) : phrases;
            for (PhraseAnalysee const &p : Analyse(zones, 3)) {
                for (evaluation::Detection const &d : p.detections) {
                    ++inconnus;
                    EXPECT_EQ(d.article.langue, d.langue) << d.mot;
                    EXPECT_TRUE(Rendu(d.article)) << d.mot << " " << d.article.noArticle;
                }
                for (evaluation::DetectionRegle const &d : p.regles) {
                    if (!mots) {
                        vus.insert(d.code);
                        articlesParCode[d.code].insert(d.article.noArticle);
                        // The article is in the guide of the sentence's language.
                        EXPECT_EQ(d.article.langue, j.attendue) << p.texte << " " << d.code;
                    }
                    EXPECT_TRUE(Rendu(d.article)) << p.texte << " : " << d.code << " " << d.texte << " -> "
                                                  << d.correction.value_or("") << " article " << d.article.noArticle;
                }
            }
        }
        EXPECT_GT(inconnus, 100u);
        for (int const code : j.codes)
            EXPECT_TRUE(vus.count(code)) << "no detection of code " << code;
        // The homophones and confusions do not all send to one article: each
        // pair has its own.
        int const paires = j.attendue == eLangue::Francais ? 80 : 81;
        EXPECT_GE(articlesParCode[paires].size(), 5u);
    }
}

} // namespace
