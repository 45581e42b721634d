/*
 * Reads a dynamic search value by asking its variant for one type and falling back when another is
 * held. The reference accessors all go through ContenuOuVide, while ValeurNombre returns its
 * integer by value. None of them changes the value, and std::get_if reports a mismatch as a null
 * pointer instead of throwing.
 */
#include "libparlance/searchcriteria/ValeurDynamiqueRechAvancee.h"

#include "libparlance/constants/ValeursVidesRechercheAvancee.h"

namespace {

// T cannot be deduced, so each accessor names it. The std::get_if call compiles only while T
// occurs exactly once among the variant's alternatives.
template <typename T, typename Variant>
T const &ContenuOuVide(Variant const &contenu)
{
    T const *v = std::get_if<T>(&contenu);
    return v ? *v : ValeurVideRechercheAvancee<T>();
}

} // namespace

ValeurDynamiqueRechAvancee::ListeChaines const &ValeurDynamiqueRechAvancee::ValeurListeChaine() const
{
    return ContenuOuVide<ListeChaines>(contenu);
}

ValeurDynamiqueRechAvancee::ListeEntiers const &ValeurDynamiqueRechAvancee::ValeurListeEntierss() const
{
    return ContenuOuVide<ListeEntiers>(contenu);
}

ValeurDynamiqueRechAvancee::ListePairesIdentEtiq const &ValeurDynamiqueRechAvancee::ValeurLstPaireIdentEtiq() const
{
    return ContenuOuVide<ListePairesIdentEtiq>(contenu);
}

ValeurDynamiqueRechAvancee::PaireIdentEtiq const &ValeurDynamiqueRechAvancee::ValeurPaireIdentEtiq() const
{
    return ContenuOuVide<PaireIdentEtiq>(contenu);
}

ValeurDynamiqueRechAvancee::TupleIdentEtiqValNum const &ValeurDynamiqueRechAvancee::ValeurTupleIdentEtiqValNum() const
{
    return ContenuOuVide<TupleIdentEtiqValNum>(contenu);
}

ValeurDynamiqueRechAvancee::RichesseRime const &ValeurDynamiqueRechAvancee::ValeurRichesseRime() const
{
    return ContenuOuVide<RichesseRime>(contenu);
}

ValeurDynamiqueRechAvancee::EnsembleRimes const &ValeurDynamiqueRechAvancee::ValeurEnsTriayPhonAvecSepMots() const
{
    return ContenuOuVide<EnsembleRimes>(contenu);
}

ValeurDynamiqueRechAvancee::TableRimesSyllabes const &ValeurDynamiqueRechAvancee::ValeurTableEntierPhonAvecSepMots() const
{
    return ContenuOuVide<TableRimesSyllabes>(contenu);
}

int32_t ValeurDynamiqueRechAvancee::ValeurNombre() const
{
    // A held 0 and a value of another kind give the same answer; Type() tells them apart.
    int32_t const *v = std::get_if<int32_t>(&contenu);
    return v ? *v : 0;
}
