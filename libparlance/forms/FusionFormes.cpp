#include "libparlance/forms/FusionFormes.h"

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libparlance/forms/IndexRechercheAvancee.h"

namespace rdico {

namespace {

// Accents and case ignored.
constexpr auto kMalgrayMotCherche =
    static_cast<nbk::ChaineN::Malgray>(nbk::ChaineN::kMalgrayAccent | nbk::ChaineN::kMalgrayCasse);

// The phonetic key of a form: its records' numbers, comma-separated, in record
// order; empty when the dictionary gives no record.
nbk::ChaineN ClePhonetique(IndexRechercheAvancee &index, InfoFormeDico const &forme)
{
    nbk::ListeC<PhonetiqueForme> phonetiques;
    index.DonnePhonetiquesForme(forme.NoMotRepresentant(), static_cast<int>(forme.DonneNoCateg()),
                                forme.DonneNosFlexions(), forme.Forme(), phonetiques, true, false);
    nbk::ChaineN cle;
    bool premier = true;
    for (PhonetiqueForme const &p : phonetiques) {
        if (!premier)
            cle.AjouteFin(nbk::ChaineN(u","));
        premier = false;
        cle.AjouteFin(nbk::ChaineN::DepuisNombre(static_cast<uint64_t>(p.no), 10, 0, false, false));
    }
    return cle;
}

} // namespace

nbk::ListeT<ListeFormesDico> RegroupeFormes(IndexRechercheAvancee &index, bool regroupePhonetique,
                                            ListeFormesDico const &formes)
{
    nbk::ListeT<ListeFormesDico> groupes;
    if (!regroupePhonetique) {
        groupes.Ajoute(formes);
        return groupes;
    }
    nbk::TableTriee<nbk::ChaineN, ListeFormesDico> parCle;
    for (std::shared_ptr<InfoFormeDico> const &forme : formes) {
        nbk::ChaineN const cle = ClePhonetique(index, *forme);
        if (cle.EstVide())
            continue;
        parCle[cle].Ajoute(forme);
    }
    for (auto &element : parCle)
        groupes.Ajoute(std::move(element.second));
    return groupes;
}

bool ListeContientMot(ListeFormesDico const &formes, nbk::ChaineN const &mot)
{
    for (std::shared_ptr<InfoFormeDico> const &forme : formes)
        if (forme->Forme().Egal(mot, kMalgrayMotCherche))
            return true;
    return false;
}

void FusionneEtChoisiMeilleurDansListe(IndexRechercheAvancee &index, TableFormesCandidates const &candidats,
                                       ListePrioriteFormes &liste, nbk::ChaineN const &mot, bool regroupePhonetique,
                                       std::size_t maximum, bool censure)
{
    ContextePerso const &contexte = index.DonneContextePerso();
    for (auto const &entree : candidats) {
        nbk::ListeT<ListeFormesDico> const groupes = RegroupeFormes(index, regroupePhonetique, entree.second);
        for (ListeFormesDico const &groupe : groupes) {
            ListeFormesDico retenues;
            ListeFormesDico autres;
            for (std::shared_ptr<InfoFormeDico> const &forme : groupe) {
                if (censure && forme->EstACensurer())
                    continue;
                if (forme->PredicatFormeContexte(contexte))
                    retenues.Ajoute(forme);
                else
                    autres.Ajoute(forme);
            }
            // The user's settings give way only when the other spellings alone
            // hold the word asked for.
            bool const prendsAutres =
                !autres.EstVide() && ListeContientMot(autres, mot) && !ListeContientMot(retenues, mot);
            ListeFormesDico const &choisies = prendsAutres ? autres : retenues;
            if (choisies.EstVide())
                continue;
            std::shared_ptr<ResultatFusionFormes> const fusion = choisies[0]->FusionneFormes(choisies, mot);
            if (fusion)
                fusion->PlaceDansListePriorite(liste, maximum);
        }
    }
}

} // namespace rdico
