/*
 * Flattens one dictionary entry into the plain record that the exchange formats write. Language,
 * form, category and duplicate mark are filled first, whatever the entry; then an entry that
 * cannot be exported as XML is carried as encoded bytes, and any other is spelled out field by
 * field. The attribute names come from a recursive walk over trees of attribute groups, and both
 * walks made for an entry append to one shared list, which is how a name stays unique.
 */
#include "libparlance/persodicts/ConversionEchangeDicoPerso.h"

#include <algorithm>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/Base64.h"
#include "libparlance/persodicts/AttributsDicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/text/IdentificateurMotUniversel.h"

namespace rdico {

namespace {

UniChaine U(nbk::ChaineN const &texte)
{
    return UniChaine(texte.Prete());
}

// The export name of every attribute of the groups whose trait the entry has,
// in the groups' order, sub-attributes before their owner.
void AjouteAttributs(AttributsDicoPerso const &groupe, InfoFormeCanoniqueDicoPerso const &entree, uint32_t masque,
                     std::vector<UniChaine> &noms);

void AjouteAttribut(AttributDicoPerso const &attribut, InfoFormeCanoniqueDicoPerso const &entree, uint32_t masque,
                    std::vector<UniChaine> &noms)
{
    // Runs before the trait test on purpose: a sub-attribute the entry has is still exported when
    // its owner has no trait or the entry lacks the owner's.
    AjouteAttributs(attribut.SousAttributs(), entree, masque, noms);
    if (attribut.Trait() == 0 || !entree.ATrait(attribut.Trait()))
        return;
    UniChaine const &nom = attribut.ChaineExportee(masque);
    // Duplicates are judged by export name, not by trait: two attributes exported under the same
    // name give one item, at the place of the first.
    if (!nom.EstVide() && std::find(noms.begin(), noms.end(), nom) == noms.end())
        noms.push_back(nom);
}

void AjouteAttributs(AttributsDicoPerso const &groupe, InfoFormeCanoniqueDicoPerso const &entree, uint32_t masque,
                     std::vector<UniChaine> &noms)
{
    for (AttributDicoPerso const &a : groupe.ListeAttributs())
        AjouteAttribut(a, entree, masque, noms);
}

void AjouteListe(ListeAttributsDicoPerso const &liste, InfoFormeCanoniqueDicoPerso const &entree, uint32_t masque,
                 std::vector<UniChaine> &noms)
{
    for (AttributsDicoPerso const &g : liste.PreteListe())
        AjouteAttributs(g, entree, masque, noms);
}

} // namespace

EntreeEchangeDicoPerso EntreeEchangePourFiche(ContextePerso const &contexte, InfoFormeCanoniqueDicoPerso &entree,
                                              uint8_t etat, UniChaine const *categ)
{
    EntreeEchangeDicoPerso e;
    e.masqueLangues = entree.Langue();
    e.forme = U(entree.Forme());
    e.categ = categ != nullptr ? *categ : U(entree.DonneChaineExportationSelonCategDicoPerso(contexte, entree.Categ()));
    e.doublon = etat == 2;
    if (!entree.PeutExporterXML()) {
        // A language this installation does not handle: the record travels whole.
        nbk::TamponMemoire tampon;
        // From here the inflected forms, attributes, definitions and translations of the result
        // stay empty, so a reader has to take them from these bytes. Base64 turns them into text
        // that a string field can hold.
        entree.Ecris(tampon);
        e.binaire = UniChaine(nbk::Base64::EncodeOctets(tampon.PreteDonneesBrutes(), static_cast<std::size_t>(tampon.Taille())),
                              UniChaine::kCodageUTF8);
        return e;
    }
    for (InfoFormeFlechieDicoPerso const &f : entree.FormesFlechies())
        if (f.Type() >= 1 && f.Type() <= 4)
            e.flexions.push_back(FlexionEchangeDicoPerso{f.Type(), U(f.Forme()), true});
    // The sort is stable so that forms of equal type keep the entry's own order: types 3, 1, 3
    // become 1, 3, 3 with the two 3s as they were.
    if (e.flexions.size() > 1)
        std::stable_sort(e.flexions.begin(), e.flexions.end(),
                         [](FlexionEchangeDicoPerso const &a, FlexionEchangeDicoPerso const &b) { return a.type < b.type; });
    StructuresDicosPerso const &structures = StructuresDicosPerso::Partage();
    AjouteListe(structures.AttributsCommunsPourLangue(entree.Langue()), entree, entree.Langue(), e.attributs);
    // Appends to the list filled just above, so a name already given by the common attributes is
    // not repeated for the category.
    AjouteListe(structures.AttributsPourCateg(entree.Langue(), entree.Categ()), entree, entree.Langue(), e.attributs);
    for (eLangue langue : entree.LanguesPourDefinition()) {
        nbk::ChaineN const &texte = entree.Definition(langue);
        if (!texte.EstVide())
            e.definitions.push_back(DefinitionEchangeDicoPerso{langue, U(texte)});
    }
    for (IdentificateurMotUniversel const &t : entree.Traductions())
        e.traductions.push_back(
            TraductionEchangeDicoPerso{U(t.IdentDico()), t.Graphie(), t.CategExterne(), t.FragmentEncoday()});
    e.doublon = etat == 2;
    return e;
}

} // namespace rdico
