#pragma once

// What the tests of the guide-article search stand on: a module's guide tree
// with settable admission and disfavour answers, a lexical interface whose
// dictionary links to guide articles are set by the test, and an index file
// written by the project's writer from articles given as text.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/results/RechercheGuidesPropositions.h"
#include "libparlance/tests/entry/LiensFactices.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"
#include "tools/guides/EcrivainIndexGuides.h"

namespace essais {

inline NoeudGuideImpl EntreeGuide(int no, int parent, std::u16string_view titre, std::u16string_view fichier)
{
    return NoeudGuideImpl(no, parent, titre, fichier, false, false, "", {}, {}, 1);
}

// A module's tree: every article admitted for every kind unless refused, none
// disfavoured unless listed.
class ArbreGuidesEssai : public ArborescenceGuideImpl {
public:
    ArbreGuidesEssai(NoeudGuideImpl *table, unsigned nombre) : ArborescenceGuideImpl(table, nombre) {}
    int NoArticleInexistant(eLangue) const override { return 0; }
    bool ArticleAdmisPourRecherche(int no, UniChaine const &, int type) const override
    {
        return refus.count({no, type}) == 0;
    }
    bool ArticleDefavorise(int no) const override { return defavorises.count(no) != 0; }

    std::set<std::pair<int, int>> refus;
    std::set<int> defavorises;
};

// A word result that links to guide articles.
class MotAvecArticles : public fixture::MotResultatNeutre {
public:
    explicit MotAvecArticles(std::vector<IdArticle> ids) : ids(std::move(ids)) {}
    nbk::ListeC<IdArticle> DonneArticlesGuides(ContextePerso const &) const override
    {
        nbk::ListeC<IdArticle> l;
        for (IdArticle const &id : ids)
            l.Ajoute(id);
        return l;
    }
    std::vector<IdArticle> ids;
};

// The dictionary knows the texts of liens, each as word results linking to the
// articles listed (one word result per list).
class InterfaceGuidesEssai : public fixture::InterfaceRovavoNeutre {
public:
    explicit InterfaceGuidesEssai(ContextePerso const &contexte) : contexte(contexte) {}
    ContextePerso const &DonneContextePerso() const override { return contexte; }
    void DonneListeMotsSansRecuperation(UniChaine const &texte, std::list<InterfaceRovavo_MotResultat *> &liste, bool,
                                        bool, bool, bool, bool, unsigned masque) override
    {
        masques.push_back(masque);
        auto const it = liens.find(texte.Texte());
        if (it == liens.end())
            return;
        for (auto const &ids : it->second)
            liste.push_back(new MotAvecArticles(ids));
    }

    ContextePerso const &contexte;
    std::map<std::u16string, std::vector<std::vector<IdArticle>>> liens;
    std::vector<unsigned> masques;
};

// An index written by the project's writer into a file removed at the end.
class IndexEssai {
public:
    // Articles as (file name, XML text), in article order.
    explicit IndexEssai(std::vector<std::pair<std::string, std::string>> const &articles, std::string const &nom)
        : chemin(CheminPour(nom))
    {
        guides::EcrivainIndexGuides ecrivain;
        for (auto const &[fichier, texte] : articles)
            ecrivain.Ajoute(guides::AnalyseArticleGuide(UniChaine(fichier, UniChaine::kCodageUTF8), texte));
        Ecris(ecrivain.Ecris());
    }
    IndexEssai(std::vector<unsigned char> const &octets, std::string const &nom)
        : chemin(CheminPour(nom))
    {
        Ecris(octets);
    }
    ~IndexEssai() { std::remove(chemin.c_str()); }
    // One file per process: two runs of the tests at once (two build trees
    // on one machine) must not rewrite each other's file while it is mapped.
    static std::string CheminPour(std::string const &nom)
    {
        return testing::TempDir() + "guides_" + std::to_string(::getpid()) + "_" + nom + ".plist";
    }
    IndexEssai(IndexEssai const &) = delete;
    IndexEssai &operator=(IndexEssai const &) = delete;

    void Ecris(std::vector<unsigned char> const &octets) const
    {
        std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<char const *>(octets.data()), std::streamsize(octets.size()));
    }
    UniChemin Chemin() const { return UniChemin(UniChaine(chemin, UniChaine::kCodageUTF8)); }

    std::string chemin;
};

} // namespace essais
