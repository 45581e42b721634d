#include "libparlance/searchcriteria/ValeurDynamiqueRechAvancee.h"

#include "libparlance/constants/ValeursVidesRechercheAvancee.h"

namespace {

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

void MotRechercheAvanceeImpl::MetsValeur(int32_t critere, ValeurDynamiqueRechAvancee valeur)
{
    valeurs.InsereOuRemplace(critere, std::move(valeur));
}

ValeurDynamiqueRechAvancee const &MotRechercheAvanceeImpl::Valeur(int32_t critere) const
{
    ValeurDynamiqueRechAvancee const *v = valeurs.DonneValeur(critere);
    return v ? *v : ValeurVideRechercheAvancee<ValeurDynamiqueRechAvancee>();
}

MotRechercheAvanceeImpl::V::PaireIdentEtiq const &MotRechercheAvanceeImpl::Genre() const
{
    return Valeur(13).ValeurPaireIdentEtiq();
}

MotRechercheAvanceeImpl::V::PaireIdentEtiq const &MotRechercheAvanceeImpl::Nombre() const
{
    return Valeur(12).ValeurPaireIdentEtiq();
}

MotRechercheAvanceeImpl::V::ListePairesIdentEtiq const &MotRechercheAvanceeImpl::Domaines() const
{
    return Valeur(4).ValeurLstPaireIdentEtiq();
}

MotRechercheAvanceeImpl::V::ListePairesIdentEtiq const &MotRechercheAvanceeImpl::NiveauxDeLangue() const
{
    return Valeur(11).ValeurLstPaireIdentEtiq();
}

MotRechercheAvanceeImpl::V::ListePairesIdentEtiq const &MotRechercheAvanceeImpl::Rectifications() const
{
    return Valeur(14).ValeurLstPaireIdentEtiq();
}

MotRechercheAvanceeImpl::V::ListePairesIdentEtiq const &MotRechercheAvanceeImpl::ContextesPositifNegatif() const
{
    return Valeur(15).ValeurLstPaireIdentEtiq();
}

MotRechercheAvanceeImpl::V::ListePairesIdentEtiq const &MotRechercheAvanceeImpl::LanguesOrigines() const
{
    return Valeur(19).ValeurLstPaireIdentEtiq();
}

UniChaine CalculeurDefinitionSensRechercheAvancee::DonneDefinition(eLangue langue,
                                                                   std::span<UniChaine const> etiquettes,
                                                                   UniChaine const &definition)
{
    UniChaine r;
    for (std::size_t i = 0; i < etiquettes.size(); ++i) {
        if (i > 0)
            r += i + 1 == etiquettes.size() ? SeparateurDerniereEtiquette(langue) : SeparateurEtiquettes(langue);
        r += kDebutEtiquetteSens;
        r += etiquettes[i];
        r += kFinEtiquetteSens;
    }
    if (!etiquettes.empty())
        r += SeparateurEtiquettesDefinition(langue);
    r += definition;
    return r;
}
