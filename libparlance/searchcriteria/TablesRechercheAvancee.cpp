#include "libparlance/searchcriteria/TablesRechercheAvancee.h"

#include <algorithm>
#include <unordered_set>

#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/entry/DonneesClefsEntierTriesSurDisque.h"
#include "libparlance/entry/LectureDonnees_p.h"
#include "libparlance/prisms/RechercheJokers.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"

namespace {

unsigned int LisTroisOctets(nbk::FluxEntree &flux)
{
    unsigned int v = 0;
    nbk::SerialiseurTroisOctets::Lis(flux, &v);
    return v;
}

eOperateurClef DepuisComparaison(int32_t comparaison)
{
    if (comparaison < 0 || comparaison > 5)
        return eOperateurClef::kEgal;
    return static_cast<eOperateurClef>(comparaison);
}

} // namespace

void SerialiseListeNoForme::Lis(nbk::FluxEntree &flux, std::vector<uint32_t> *nos)
{
    uint64_t const n = lecturedonnees::LisCompte(flux, 3, "liste de numéros");
    nos->reserve(nos->size() + n);
    for (uint64_t i = 0; i < n; ++i)
        nos->push_back(LisTroisOctets(flux));
}

void SerialisePaireNoFormeNoMot::Lis(nbk::FluxEntree &flux, nbk::ListeT<PaireNoFormeNoMot> &paires)
{
    uint64_t const n = lecturedonnees::LisCompte(flux, 6, "liste de paires");
    for (uint64_t i = 0; i < n; ++i) {
        unsigned int const cle = LisTroisOctets(flux);
        unsigned int const noMot = LisTroisOctets(flux);
        paires.Ajoute(PaireNoFormeNoMot(cle, 0, PaireNoFormeNoMot::kIndiceDefaut, noMot));
    }
}

bool CompareClef(eOperateurClef operateur, uint64_t cle, uint64_t valeur)
{
    switch (operateur) {
    case eOperateurClef::kInferieur:
        return cle < valeur;
    case eOperateurClef::kInferieurOuEgal:
        return cle <= valeur;
    case eOperateurClef::kEgal:
        return cle == valeur;
    case eOperateurClef::kSuperieurOuEgal:
        return cle >= valeur;
    case eOperateurClef::kSuperieur:
        return cle > valeur;
    case eOperateurClef::kDifferent:
        return cle != valeur;
    }
    return false;
}

eOperateurClef OperateurEnumerationClefTriesPourOp(ValeurRechercheAvancee const &operateur)
{
    return DepuisComparaison(ComparaisonPourOperateur(operateur.ValeurChaine(), eTypeResultatAttendu::kEnumeration));
}

eOperateurClef OperateurNombreClefTriesPourOp(ValeurRechercheAvancee const &operateur)
{
    return DepuisComparaison(ComparaisonPourOperateur(operateur.ValeurChaine(), eTypeResultatAttendu::kNombre));
}

void RempliTableauSelon(nbk::DonneesClefsEntierTriesSurDisque const &table,
                        std::function<bool(uint64_t)> const &accepte, ConteneurPaireNoFormeNoMot &conteneur)
{
    if (!table.EstOuvert())
        return;
    // The positions first, then the lists, so that the pairs come in key order
    // whatever the order of the data area.
    std::vector<uint64_t> positions;
    for (uint64_t i = 0; i < table.DonneNombre(); ++i)
        if (accepte(table.Cle(i)))
            positions.push_back(table.Position(i));
    for (uint64_t p : positions) {
        nbk::TamponMemoire vue = table.VueDonnees(p);
        SerialisePaireNoFormeNoMot::Lis(vue, conteneur.Paires());
    }
}

void RempliTableauNombre(nbk::DonneesClefsEntierTriesSurDisque const &table, eOperateurClef operateur,
                         uint64_t valeur, ConteneurPaireNoFormeNoMot &conteneur)
{
    RempliTableauSelon(table, [&](uint64_t cle) { return CompareClef(operateur, cle, valeur); }, conteneur);
}

void RempliTableauPaireNombre(nbk::DonneesClefsEntierTriesSurDisque const &table, eOperateurClef operateur,
                              uint64_t valeur, ConteneurPaireNoFormeNoMot &conteneur)
{
    RempliTableauNombre(table, operateur, valeur, conteneur);
}

void ModifieChaineEtAjusteOptionsPourAnagrammes(nbk::ChaineN &chaine, nbk::OptionRechercheAutomate &options)
{
    std::u16string garde;
    using O = nbk::OptionRechercheAutomate;
    uint32_t aAjouter = O::Compteur(options.compteurs, O::kDecalageAjouter);
    for (uint64_t i = 0; i < chaine.Longueur(); ++i) {
        char16_t const c = chaine[i];
        if (c == u'?') {
            if (aAjouter < 63)
                ++aAjouter;
        } else if (c != u'*' && c != u' ' && c != u'\t') {
            garde.push_back(c);
        }
    }
    options.MetsCompteur(O::kDecalageAjouter, aAjouter);
    chaine = nbk::ChaineN(std::u16string_view(garde));
}

void TrouveFormeDansAutomateAvecOperateur(nbk::AutomateAcycliqueMin const *automate, nbk::ChaineN const &texte,
                                          UniChaine const &operateur,
                                          nbk::TableTriee<UniChaine, uint64_t> const &options, uint32_t drapeaux,
                                          nbk::AutomateAcycliqueMin::ListeFormes &formes,
                                          nbk::DelegueInterruptionAutomateAcycliqueMin *delegue)
{
    if (automate == nullptr || texte.EstVide())
        return;
    bool negatif = false;
    nbk::ChaineN const motif = MotifPourCritereMot(texte, operateur, options, &negatif);
    if (!negatif) {
        rdico::TrouveFormeDansAutomate(automate, motif, drapeaux, 0, formes, delegue);
        return;
    }
    // What the pattern reaches across blanks and hyphens too: "does not end
    // with s" must not offer "grand-voiles".
    nbk::AutomateAcycliqueMin::ListeFormes exclues;
    rdico::TrouveFormeDansAutomate(automate, motif, drapeaux | 128, 0, exclues, delegue);
    std::unordered_set<uint32_t> nosExclus;
    for (auto const &f : exclues)
        nosExclus.insert(f.no);
    // Every other form, in number order.
    for (uint32_t no = 0; no < automate->NombreDeFormes(); ++no) {
        nbk::AutomateAcycliqueMin::_Forme f;
        if (nosExclus.count(no) == 0 && automate->FormePourNo(no, f))
            formes.push_back(std::move(f));
    }
}
