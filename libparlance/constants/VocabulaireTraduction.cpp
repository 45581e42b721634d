/*
 * Builds the XML element of one translation in a single pass: it prepares the language code, the
 * joined text and the list of senses, chooses one of two opening tags, then appends the children
 * and the closing tag. The joined text serves twice, escaped as an attribute of the text form and
 * as it stands in a child of either form.
 */
#include "libparlance/constants/VocabulaireTraduction.h"

#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/EchappementTexteExterne.h"

namespace xmltrad {

#define GABARIT(nom, texte) UniChaine const nom(texte, -1, TagStatique{});
#include "libparlance/constants/VocabulaireTraduction.inc"
#undef GABARIT

} // namespace xmltrad

namespace {

void AjouteEnfant(UniChaine &xml, UniChaine const &debut, UniChaine const &texte, UniChaine const &fin)
{
    // An empty part leaves no trace, not even an empty pair of tags.
    if (texte.EstVide())
        return;
    xml += debut;
    xml += texte;
    xml += fin;
}

} // namespace

UniChaine GenereXMLTraduction(ChampsTraduction const &t, OptionsXMLTraduction const &options)
{
    using namespace xmltrad;
    UniChaine iso = NomLangue::CodeISO(t.langue);
    if (iso.EstVide())
        iso = NomLangue::CodeISO(eLangue::Francais);
    UniChaine const separateur = EchappeTexteExterneXML(options.separateur);

    UniChaine chaine;
    for (UniChaine const *partie : {&t.prefixe, &t.texte, &t.suffixe}) {
        if (partie->EstVide())
            continue;
        // The space goes in only before a later part that is not empty: "a", "" and "b" give "a
        // b", with a single space.
        if (!chaine.EstVide())
            chaine.AjouteFin(u' ');
        chaine += *partie;
    }

    bool senseNonNul = false;
    UniChaine sens;
    for (int s : t.sensCibles) {
        // One sense other than 0 is enough for the word form, and the zeros stay in the list: {0,
        // 3} gives "0,3". With {0} or no sense at all, the text form is written unless formeMot is
        // set.
        senseNonNul = senseNonNul || s != 0;
        if (!sens.EstVide())
            sens.AjouteFin(u',');
        sens += UniChaine::DepuisNombre(s, 10, 0, false, false);
    }

    UniChaine xml;
    if (senseNonNul || options.formeMot) {
        UniChaine const fragment = EchappeTexteExterneXML(t.fragment);
        UniChaine const idMot = EchappeTexteExterneXML(t.idMot);
        UniChaine const idMotFlexion = EchappeTexteExterneXML(t.idMotFlexion);
        xml.Format(kDebutTraductionMot, &fragment, &idMot, &idMotFlexion, &sens, &iso, &separateur);
    } else {
        UniChaine const valeur = EchappeTexteExterneXML(chaine);
        xml.Format(kDebutTraductionChaine, &valeur, &iso, &separateur);
    }
    AjouteEnfant(xml, kDebutContexteGrammCible, t.contexteGrammCible, kFinContexteGrammCible);
    AjouteEnfant(xml, kDebutExempleGrammCible, t.exempleGrammCible, kFinExempleGrammCible);
    if (options.avecFormulation)
        AjouteEnfant(xml, kDebutFormulation, t.formulation, kFinFormulation);
    AjouteEnfant(xml, kDebutSensPassif, t.sensPassif, kFinSensPassif);
    AjouteEnfant(xml, kDebutContexte, t.contexte, kFinContexte);
    if (options.avecMarques) {
        bool const appelant = options.marquesAppelant && !options.marquesAppelant->EstVide();
        // A mark list comes with its own tags, so it is appended without a wrapper; a null or
        // empty list from the caller falls back on the translation's own.
        xml += appelant ? *options.marquesAppelant : t.marquesXML;
    }
    AjouteEnfant(xml, kDebutSujet, t.sujet, kFinSujet);
    AjouteEnfant(xml, kDebutObjet, t.objet, kFinObjet);
    AjouteEnfant(xml, kDebutChaine, chaine, kFinChaine);
    if (t.estModificateur && t.formulation.EstVide() && t.suffixe.EstVide() && t.prefixe.EstVide()) {
        if (t.langue == eLangue::Francais)
            xml += kModificateurFR;
        else if (t.langue == eLangue::Anglais)
            xml += kModificateurEN;
    }
    xml += kFinTraduction;
    return xml;
}
