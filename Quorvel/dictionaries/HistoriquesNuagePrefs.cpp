// The cloud histories' side of the preferences store, apart from their stored
// form so that the form's reader can be exercised without the store.

#include "Quorvel/dictionaries/HistoriquesNuage.h"

#include <memory>

#include "Quorvel/preferences/PrefsQt.h"
#include "libcorekit/foundation/ListeTDePtr.h"
#include "libcorekit/settings/Adaptateur1.h"

namespace {

constexpr char16_t kCleHistoriques[] = u"historiquesNavigationNuage";
constexpr char16_t kCleOrdre[] = u"ordreHistoriquesNavigationNuageChLex";

// Nests the element in the "bibliotheque" group under an unnamed root, the shape used for both
// reading and writing.
std::unique_ptr<Adaptateur1> AdaptateurGroupe(Adaptateur1 *element)
{
    auto racine = std::make_unique<Adaptateur1>();
    auto *groupe = new Adaptateur1(UniChaine(u"bibliotheque"));
    groupe->AjouteElement(element);
    racine->AjouteElement(groupe);
    return racine;
}

} // namespace

void HistoriquesNuage::Sauvegarde() const
{
    PrefsQt *const prefs = PrefsQt::InstanceSiExiste();
    if (!prefs)
        return;
    // The adapter is given the address of this local, which must therefore outlive the write.
    UniChaine texteOrdre = DonneTexteOrdre();
    prefs->EcrisAdaptateur(*AdaptateurGroupe(new Adaptateur1(kCleOrdre, &texteOrdre, eTypeUniChaine, 0, 0)));
    nbk::ListeTDePtr liste;
    // The list holds plain pointers to heap copies; they are deleted by VideEtTueObjets, after the
    // write has used them.
    for (UniChaine const &texte : DonneTextes())
        liste.Ajoute(new UniChaine(texte));
    prefs->EcrisAdaptateur(*AdaptateurGroupe(
        new Adaptateur1(kCleHistoriques, &liste, new Adaptateur1(UniChaine(), nullptr, eTypeUniChaine, 0, 0))));
    liste.VideEtTueObjets();
    // The store's change check does not see lists.
    prefs->MarqueModifiay();
}

void HistoriquesNuage::ChargeUneFois(ContextePerso const &perso)
{
    if (!charge)
        Charge(perso);
}

void HistoriquesNuage::Charge(ContextePerso const &perso)
{
    // Set before the store is looked up, so ChargeUneFois does not try again even when there was
    // no store.
    charge = true;
    PrefsQt *const prefs = PrefsQt::InstanceSiExiste();
    // Without a store, a direct call to Charge still empties the histories in memory.
    if (!prefs) {
        Vide();
        return;
    }
    UniChaine texteOrdre;
    prefs->LisAdaptateur(*AdaptateurGroupe(new Adaptateur1(kCleOrdre, &texteOrdre, eTypeUniChaine, 0, 0)));
    nbk::ListeTDePtr liste;
    prefs->LisAdaptateur(*AdaptateurGroupe(
        new Adaptateur1(kCleHistoriques, &liste, new Adaptateur1(UniChaine(), nullptr, eTypeUniChaine, 0, 0))));
    std::vector<UniChaine> textes;
    // The texts are copied out before the list's objects are deleted, and objects of another type
    // are passed over.
    for (nbk::Objet *objet : liste)
        if (auto const *texte = dynamic_cast<UniChaine const *>(objet))
            textes.push_back(*texte);
    liste.VideEtTueObjets();
    Lis(perso, textes, texteOrdre);
}
