// The records of the definitions article and the counters of its generator.

#include <algorithm>
#include <utility>

#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/lexical/StructureTraduction.h"

using Impl = XMLGenerateurDefinitionsImpl;

Impl::Niveau::Niveau(Niveau *parent) : parent(parent) {}

// Copies the whole subtree: each sub-level is cloned recursively with this copy as its parent, so
// no parent link leads back into the source. The section pointer is copied as it is, so the copy
// still refers to the source's section.
Impl::Niveau::Niveau(Niveau const &source, Niveau *nouveauParent)
    : provenance(source.provenance), indicateurIndex(source.indicateurIndex), infoCensure(source.infoCensure),
      estSuperSens(source.estSuperSens), indicateurConvertisseur(source.indicateurConvertisseur),
      estLigneTextuelle(source.estLigneTextuelle), estAnnotation(source.estAnnotation),
      formulations(source.formulations), parent(nouveauParent), titre(source.titre),
      chainesAnnexes(source.chainesAnnexes), section(source.section), exemples(source.exemples),
      seriesIllustrations(source.seriesIllustrations), aExplorerEncyclopedie(source.aExplorerEncyclopedie),
      coordonnees(source.coordonnees), marques(source.marques), texte(source.texte),
      traductionNonApplicable(source.traductionNonApplicable)
{
    // The translations are owned by the source and of a kind only the language
    // modules know: the copy starts without them, as without the source's
    // identifiers, statements and synonymic variants.
    for (auto const &sousNiveau : source.sousNiveaux)
        sousNiveaux.push_back(std::make_unique<Niveau>(*sousNiveau, this));
}

Impl::Niveau::~Niveau()
{
    // Sub-levels first, each deleting its own.
    sousNiveaux.clear();
}

// The new level takes this level's section at creation only; a section set later on the parent
// does not reach it. The returned reference survives further additions, since the list holds
// pointers and not the levels themselves.
Impl::Niveau &Impl::Niveau::AjouteSousNiveau()
{
    sousNiveaux.push_back(std::make_unique<Niveau>(this));
    sousNiveaux.back()->section = section;
    return *sousNiveaux.back();
}

// The root level exists from the start, so a new locution's level can be used without a null test.
Impl::Locution::Locution() : niveau(std::make_unique<Niveau>(nullptr)) {}

Impl::Locution::~Locution() = default;

Impl::Locution &Impl::Section::AjouteLocution()
{
    elements.push_back(std::make_unique<Locution>());
    // Set before any sub-level is added, so that AjouteSousNiveau hands the section down the tree.
    elements.back()->niveau->section = this;
    return *elements.back();
}

Impl::Niveau &Impl::AjouteDefinition()
{
    definitions.push_back(std::make_unique<Niveau>(nullptr));
    return *definitions.back();
}

// Unlike the section's own AjouteLocution, this ties the root level to no section.
Impl::Locution &Impl::AjouteLocution()
{
    locutions.push_back(std::make_unique<Locution>());
    return *locutions.back();
}

// One section per type: asking again for a type returns the same section with its elements, and
// the type is written only on insertion.
Impl::Section &Impl::PreteSection(uint64_t type)
{
    bool existait = false;
    Section &section = sections.TrouveOuInsere(type, &existait);
    if (!existait)
        section.typeSection = type;
    return section;
}

// A plain sum, neither clamped nor normalised: variants of 60 and 25 give 85, and no variants give
// 0.
int32_t Impl::VarianteGlobale::DonnePourcentageTotal() const
{
    int32_t total = 0;
    for (Variante const &v : variantes)
        total += v.pourcentage;
    return total;
}

UniChaine Impl::VarianteGlobale::Information() const
{
    switch (type) {
    case 0:
        return UniChaine(u"variante_graphique");
    case 1:
        return UniChaine(u"flexion");
    case 2:
        return UniChaine(u"variante_synonymique");
    default:
        return UniChaine();
    }
}

Impl::~XMLGenerateurDefinitionsImpl()
{
    // Definitions and locutions go first, while the sections their levels may point to still
    // exist, whatever the declaration order of the members.
    definitions.clear();
    locutions.clear();
}

int32_t Impl::DonneNbDef(bool sansReservees) const
{
    int32_t nb = compteurs[kNbDefinitions];
    if (sansReservees)
        nb -= compteurs[kNbDefinitionsReservees];
    // With 5 definitions of which 2 are reserved, the result is 3; a reserved count above the
    // total gives 0, not a negative number.
    return std::max(nb, 0);
}
