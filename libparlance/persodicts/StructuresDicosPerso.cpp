#include "libparlance/persodicts/StructuresDicosPerso.h"

namespace rdico {

namespace {

template <typename T>
void AjouteSiAbsent(nbk::ListeC<T> &liste, T const &valeur)
{
    if (!liste.Contient(valeur))
        liste.Ajoute(valeur);
}

} // namespace

uint32_t DonneMasqueTypeFormeFlechie(uint8_t type)
{
    return type >= 1 && type <= 8 ? 1u << (type - 1) : 0u;
}

PanneauFlexions::PanneauFlexions(nbk::ListeC<BoutonSelection> const &boutons, nbk::ListeC<Flexion> const &flexions)
    : boutons(boutons), flexions(flexions)
{
    for (Flexion const &f : flexions)
        AjouteSiAbsent(types, f.Type());
    for (BoutonSelection const &b : boutons)
        for (uint8_t const type : b.Selection())
            AjouteSiAbsent(types, type);
}

CategDicoPerso::~CategDicoPerso() = default;

StructuresDicosPerso::StructuresDicosPerso()
{
    sortePasDeFlexion = AjoutPanneau(PanneauFlexions());
}

StructuresDicosPerso::~StructuresDicosPerso() = default;

void StructuresDicosPerso::AjoutLangue(LangueDicoPerso const &langue)
{
    AjouteSiAbsent(languesPossibles, langue.NoLangue());
    langues.InsereOuRemplace(langue.NoLangue(), langue);
}

void StructuresDicosPerso::AjoutCategDicoPerso(uint32_t langue, std::shared_ptr<CategDicoPerso> const &categ)
{
    if (!categ)
        return;
    categories.InsereOuRemplace(CleCateg(langue, categ->NoCateg()), categ);
    AjouteSiAbsent(categsParLangue[langue], categ->NoCateg());
}

void StructuresDicosPerso::AjoutBaliseXML(nbk::ChaineN const &balise, nbk::ChaineN const &chaine)
{
    AjouteSiAbsent(balisesXML[balise], chaine);
}

uint8_t StructuresDicosPerso::AjoutPanneau(PanneauFlexions const &panneau)
{
    uint8_t const sorte = prochaineSortePanneau++;
    panneaux.InsereOuRemplace(sorte, panneau);
    return sorte;
}

void StructuresDicosPerso::AjoutAttributs(uint32_t langue, ListeAttributsDicoPerso const &attributs)
{
    attributsParLangue.InsereOuRemplace(langue, attributs);
}

} // namespace rdico
