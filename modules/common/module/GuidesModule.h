#pragma once

// What a language module gives of its language's guides and usage marks: the
// guide tree over the language's node table, the guide search over its staged
// index, and the marks of its table ("Marques.tsv" of the language folder, see
// modules/fr/Marques.tsv for the format). Everything is built on first use,
// once, then only read.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/results/RechercheGuidesPropositions.h"
#include "modules/guides/TableGuides.h"

class EmplacementFichiers;
enum class eLangue : int32_t;

namespace modules {

class ArbreGuidesModule : public ArborescenceGuideImpl {
public:
    explicit ArbreGuidesModule(guides::TableGuides const &table);
    int NoArticleInexistant(eLangue) const override { return 0; }
    bool ArticleAdmisPourRecherche(int, UniChaine const &, int) const override { return true; }
    bool ArticleDefavorise(int noArticle) const override { return defavorises.count(noArticle) != 0; }

private:
    std::set<int> defavorises;
};

class GuidesModule {
public:
    GuidesModule(eLangue langue, UniChemin dossierLangue, EmplacementFichiers *emplacement);
    ~GuidesModule();

    // Null when the language has no guide table.
    ArborescenceGuide *Arbre();
    // Null without a tree; without data when the index cannot be read.
    RechercheGuidesPropositions *Recherche();
    // Fills the mark of the number from the table; a number the table does not
    // hold leaves the mark as it is.
    void RemplisMarque(XMLGenerateurOuvrageImpl::Marque &marque, uint16_t numero);

private:
    eLangue langue;
    UniChemin dossier;
    EmplacementFichiers *emplacement;
    guides::TableGuides table;
    std::once_flag arbreFait;
    std::unique_ptr<ArbreGuidesModule> arbre;
    std::once_flag rechercheFaite;
    std::unique_ptr<RechercheGuidesPropositions> recherche;
    std::once_flag marquesLues;
    std::map<uint16_t, XMLGenerateurOuvrageImpl::Marque> marques;
};

} // namespace modules
