// The records of the definitions article and the counters of its generator.

#include <algorithm>
#include <utility>

#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/entry/StructureTraduction.h"

using Impl = XMLGenerateurDefinitionsImpl;

Impl::Niveau::Niveau(Niveau *parent) : parent(parent) {}

Impl::Niveau::Niveau(Niveau const &source, Niveau *nouveauParent)
    : entier1(source.entier1), entier2(source.entier2), noSens(source.noSens), entier3(source.entier3),
      drapeaux(source.drapeaux), superSens(source.superSens), drapeau1(source.drapeau1), drapeau2(source.drapeau2),
      sousNiveau(source.sousNiveau), annotation(source.annotation), formulations(source.formulations),
      parent(nouveauParent), titre(source.titre), textes(source.textes), section(source.section),
      exemples(source.exemples), enfants(source.enfants), scalaire(source.scalaire),
      coordonnees(source.coordonnees), marques(source.marques), definition(source.definition),
      fragmentXML(source.fragmentXML), traductionNonApplicable(source.traductionNonApplicable),
      aVariantesSynonymiques(source.aVariantesSynonymiques)
{
}

Impl::Niveau::~Niveau() = default;

uint64_t Impl::Niveau::NbExemples() const
{
    uint64_t total = exemples.size();
    for (Niveau const *enfant : enfants)
        if (enfant)
            total += enfant->NbExemples();
    return total;
}

uint64_t Impl::Niveau::NbTraductions() const
{
    uint64_t total = traductions.size();
    for (Niveau const *enfant : enfants)
        if (enfant)
            total += enfant->NbTraductions();
    return total;
}

void Impl::Niveau::MetsSection(Section *nouvelle)
{
    section = nouvelle;
    for (Niveau *enfant : enfants)
        if (enfant && enfant != this)
            enfant->MetsSection(nouvelle);
}

Impl::Morphologie::Morphologie(UniChaine forme, MorphologieGlobal *globale, int32_t entier, uint8_t petit1,
                               uint8_t petit2)
    : forme(std::move(forme)), entierA(-1), entierB(entier), entierC(0), petit1(petit1), petit2(petit2),
      globale(globale)
{
}

Impl::Morphologie::~Morphologie() = default;

void Impl::MorphologieGlobal::AjouteMorpho(std::shared_ptr<Morphologie> morpho)
{
    if (!morpho)
        return;
    if (!morpho->chainePrefixale.EstVide())
        forceAffichageChPrefixal = true;
    morphos.Ajoute(std::move(morpho));
    morphos.Dernier()->index = static_cast<int32_t>(morphos.Taille() - 1);
}

std::shared_ptr<Impl::Morphologie> Impl::MorphologieGlobal::MorphoCourante() const
{
    for (auto const &m : morphos)
        if (m && m->courante)
            return m;
    return morphos.EstVide() ? nullptr : morphos.Premier();
}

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

Impl::~XMLGenerateurDefinitionsImpl() = default;

int32_t Impl::DonneNbDef(bool sansADecompter) const
{
    int32_t nb = compteurs[kNbDefinitions];
    if (sansADecompter)
        nb -= compteurs[kNbDefinitionsADecompter];
    return std::max(nb, 0);
}
