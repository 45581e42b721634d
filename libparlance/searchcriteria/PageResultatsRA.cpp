/*
 * Builds the XML by appending templates and values to one growing string in document order, so
 * each opening piece relies on its closing piece being appended later. DonneXMLResultatsRA drives
 * the page and passes that string by reference to EcrisFiltres and EcrisResultat. Plain texts go
 * through Echappe before they reach a template, while the fields that already hold markup are
 * appended untouched. The timing report follows the same pattern on its own, and the overlay
 * script uses a separate escaping suited to script strings.
 */
#include "libparlance/searchcriteria/PageResultatsRA.h"

#include "libcorekit/settings/Localisation.h"
#include "libparlance/constants/EchappementTexteExterne.h"
#include "libparlance/constants/PageRechercheAvancee.h"

using namespace xmlra;

namespace {

UniChaine Echappe(UniChaine const &texte)
{
    return EchappeTexteExterneXML(texte);
}

UniChaine Texte(ChaineLocalisable const &texte, ContexteLocalisation const &contexte, DLocale locale)
{
    return Localiser(texte, contexte, locale);
}

// Negative counts give "-1" and exactly 1 gives the singular text; 0 and everything from 2 up use
// the plural template with the number in it. The result is not escaped, so the caller has to do
// it.
UniChaine ChaineNombre(int64_t nb, ContexteLocalisation const &contexte, DLocale locale)
{
    if (nb < 0)
        return UniChaine(u"-1");
    if (nb == 1)
        return Texte(kUnResultat, contexte, locale);
    UniChaine r = Texte(kNResultats, contexte, locale);
    std::u16string t = r.Texte();
    std::size_t const p = t.find(u"{1}");
    // A localised text without the "{1}" marker is returned unchanged, without the number.
    if (p != std::u16string::npos)
        t.replace(p, 3, UniChaine::DonneNombreFormatay(locale, static_cast<int>(nb)).Texte());
    return UniChaine(t);
}

// Writes the filters, then the check boxes nested inside the same filters element. The expand and
// collapse labels are the same for each filter, so they are localised once before the loop.
void EcrisFiltres(UniChaine &xml, PageResultatsRA const &page, ContexteLocalisation const &contexte,
                  DLocale locale)
{
    UniChaine const plus = Echappe(Texte(kPlus, contexte, locale));
    UniChaine const moins = Echappe(Texte(kMoins, contexte, locale));
    xml += kDebutFiltres;
    for (PageResultatsRA::Filtre const &f : page.filtres) {
        // The criterion code is formatted with a default DLocale, not the page's, so it does not
        // vary with the display locale as the counts below do.
        UniChaine const type = UniChaine::DonneNombreFormatay(DLocale(), f.critere);
        UniChaine const etiquette = Echappe(f.etiquette);
        xml += UniChaine().Format(kDebutFiltre, &type, &etiquette, &plus, &moins);
        for (PageResultatsRA::ValeurFiltre const &v : f.valeurs) {
            // A value without results is dropped even if it is selected. A filter whose values are
            // all dropped still appears, with its label and no values.
            if (v.nombre <= 0)
                continue;
            UniChaine const ident = Echappe(v.ident);
            UniChaine const etiq = Echappe(v.etiquette);
            // Criterion 9995 shows its values without a count, though a value still needs a
            // positive count to get this far.
            UniChaine const nombre =
                f.critere == 9995 ? UniChaine() : UniChaine::DonneNombreFormatay(locale, static_cast<int>(v.nombre));
            UniChaine const &selection = v.selectionnee ? TexteVrai() : TexteFaux();
            xml += UniChaine().Format(kFiltreCritere, &ident, &etiq, &nombre, &selection);
        }
        xml += kFinFiltre;
    }
    xml += kDebutFormes;
    for (PageResultatsRA::Forme const &f : page.formes) {
        UniChaine const valeur = Echappe(f.valeur);
        UniChaine const etiquette = Echappe(f.etiquette);
        xml += UniChaine().Format(f.selectionnee ? kFormeSelectionnee : kForme, &valeur, &etiquette);
    }
    xml += kFinFormes;
    xml += kFinFiltres;
}

void EcrisResultat(UniChaine &xml, PageResultatsRA::Resultat const &r)
{
    xml += kDebutResultat;
    // Format receives addresses, so the escaped texts need named variables that live until the
    // call.
    UniChaine const forme = Echappe(r.forme), categ = Echappe(r.categ), idMot = Echappe(r.idMot),
                    idFlexion = Echappe(r.idMotFlexion), fragment = Echappe(r.fragment),
                    langue = Echappe(r.langueISO);
    xml += UniChaine().Format(kDebutMot, &forme, &categ, &idMot, &idFlexion, &fragment,
                              static_cast<int>(r.estDicoPerso), &langue);
    // This is already markup, as is the definition below; escaping it would turn its tags into
    // visible text.
    xml += r.texteXML;
    xml += kFinMot;
    xml += kDebutNoMotsSurlignes;
    for (int32_t no : r.nosMotsSurlignes)
        xml += UniChaine().Format(kNumero, no);
    xml += kFinNoMotsSurlignes;
    xml += kDebutNoDefsSurlignes;
    for (int32_t no : r.nosDefsSurlignes)
        xml += UniChaine().Format(kNumero, no);
    xml += kFinNoDefsSurlignes;
    xml += kDebutFormesFlechies;
    for (UniChaine const &f : r.formesFlechies) {
        UniChaine const valeur = Echappe(f);
        xml += UniChaine().Format(kFormeFlechie, &valeur);
    }
    xml += kFinFormesFlechies;
    xml += UniChaine().Format(kDebutDetail, &kTypeDetailDefinition);
    xml += r.definitionXML;
    xml += kFinDetail;
    xml += kDebutCriteresResultat;
    for (PageResultatsRA::CritereResultat const &c : r.criteres) {
        UniChaine const type = UniChaine::DonneNombreFormatay(DLocale(), c.code);
        UniChaine const ident = Echappe(c.ident), valeur = Echappe(c.valeur);
        // Code 6 only changes the template; both take the same three arguments in the same order.
        xml += UniChaine().Format(c.code == 6 ? kCritereResultatNbLettres : kCritereResultat, &type, &ident, &valeur);
    }
    xml += kFinCriteresResultat;
    xml += kFinResultat;
}

} // namespace

UniChaine DonneXMLResultatsRA(PageResultatsRA const &page, ContexteLocalisation const &contexte, DLocale locale)
{
    OptionsAffichageRA const &o = page.options;
    // Both tests matter: an uncounted search (-1) or a total of 40 with an empty current page is
    // laid out as a page without results.
    bool const avecResultats = page.nbResultats > 0 && !page.resultats.empty();
    UniChaine xml;
    UniChaine const region = page.region.EstVide() ? kRegionInconnue : Echappe(page.region);
    UniChaine const langue = Echappe(page.langueXML), interface = Echappe(page.langueInterface),
                    type = Echappe(page.typeContenu), balise = Echappe(page.baliseTitre);
    xml += UniChaine().Format(kDebutContenant, &langue, &interface, &region, &kOuvrageRechercheAvancee, &type, &balise,
                              o.tailleTexte);
    xml += UniChaine().Format(kApercu, static_cast<int>(!o.masquerApercu));

    UniChaine const nbChaine = Echappe(ChaineNombre(page.nbResultats, contexte, locale));
    // Any negative count is written as -1, which agrees with the text from ChaineNombre.
    xml += UniChaine().Format(kDebutEntete, static_cast<int>(page.nbResultats < 0 ? -1 : page.nbResultats), &nbChaine);
    if (!page.chaineEntete.EstVide()) {
        xml += kDebutChaineEntete;
        xml += Echappe(page.chaineEntete);
        xml += kFinChaineEntete;
    }
    xml += kFinEntete;
    if (page.interrompue && avecResultats)
        xml += kInterruptionUtilisateur;

    xml += kDebutColonneFiltres;
    UniChaine const operateur = Echappe(page.operateurLogique), parametres = Echappe(page.parametresContenu);
    xml += UniChaine().Format(kDebutCriteres, &operateur, &parametres);
    for (UniChaine const &critere : page.criteres) {
        xml += kDebutCritere;
        xml += Echappe(critere);
        xml += kFinCritere;
    }
    xml += kFinCriteres;
    if (avecResultats) {
        // Sorting is offered only from two results up, as a single one has no order to change.
        if (!o.trisOfferts.empty() && page.nbResultats > 1) {
            UniChaine const courant = Echappe(o.tri), ordre = Echappe(o.ordre);
            xml += UniChaine().Format(kDebutTris, &courant, &ordre);
            for (UniChaine const &tri : o.trisOfferts) {
                UniChaine const valeur = Echappe(tri);
                UniChaine const etiquette = Echappe(Texte(ChaineTraduiteTri(tri), contexte, locale));
                // The current sort gets an empty default order, since its actual order is already
                // in the opening tag; the others carry the order they start with.
                UniChaine const ordreDefaut = tri == o.tri ? UniChaine() : OrdreDefautTri(tri);
                xml += UniChaine().Format(kTri, &valeur, &etiquette, &ordreDefaut);
            }
            xml += kFinTris;
        }
        EcrisFiltres(xml, page, contexte, locale);
        if (page.peutMasquerNomsPropres) {
            // The switch describes both states. With proper nouns hidden, the current pair is true
            // with kMasquerNomsPropres and the other pair is false with kAfficherNomsPropres.
            UniChaine const &courant = page.nomsPropresMasques ? TexteVrai() : TexteFaux();
            UniChaine const &autre = page.nomsPropresMasques ? TexteFaux() : TexteVrai();
            UniChaine const texteCourant = Echappe(
                Texte(page.nomsPropresMasques ? kMasquerNomsPropres : kAfficherNomsPropres, contexte, locale));
            UniChaine const texteAutre = Echappe(
                Texte(page.nomsPropresMasques ? kAfficherNomsPropres : kMasquerNomsPropres, contexte, locale));
            xml += UniChaine().Format(kMasquerAnagrammesNP, &courant, &texteCourant, &autre, &texteAutre);
        }
        UniChaine const afficher = Echappe(Texte(kAfficherApercu, contexte, locale));
        UniChaine const masquer = Echappe(Texte(kMasquerApercuTexte, contexte, locale));
        xml += UniChaine().Format(kMasquerApercu, &afficher, &masquer);
    } else if (!page.filtres.empty()) {
        // Without results the filters are still written if there are some, but not the sorts or
        // the switches.
        EcrisFiltres(xml, page, contexte, locale);
    }
    xml += kFinColonneFiltres;

    if (avecResultats) {
        xml += kDebutRechercheAvancee;
        xml += kDebutResultats;
        for (PageResultatsRA::Resultat const &r : page.resultats)
            EcrisResultat(xml, r);
        xml += kFinResultats;
        // The last page comes from the total count, not from the results held here. Pages are
        // numbered from 1 and include the last: 3 gives 1, 2, 3.
        int32_t const derniere = o.DernierePage(page.nbResultats);
        xml += UniChaine().Format(kDebutPagination, o.PageAffichee(page.nbResultats), derniere);
        for (int32_t p = 1; p <= derniere; ++p)
            xml += UniChaine().Format(kPage, p);
        xml += kFinPagination;
        if (o.compact)
            xml += UniChaine().Format(kAffichageMobile, o.critereEntete);
        xml += kFinRechercheAvancee;
    }
    xml += kFinContenant;
    return xml;
}

UniChaine DonneXMLPourTempsCalcul(std::vector<TempsCalculRA> const &temps)
{
    UniChaine xml(kDebutTempsCalcul);
    for (TempsCalculRA const &t : temps) {
        UniChaine const type = Echappe(t.type), duree = Echappe(t.duree);
        // An empty dictionary identifier selects the general template; otherwise the identifier
        // comes first in the arguments.
        if (t.identDico.EstVide()) {
            xml += UniChaine().Format(kTemps, &type, &duree);
        } else {
            UniChaine const ident = Echappe(t.identDico);
            xml += UniChaine().Format(kTempsDico, &ident, &type, &duree);
        }
    }
    xml += kFinTempsCalcul;
    return xml;
}

namespace {

// Escapes in a single pass over the source, so the backslashes it adds are not escaped again:
// a'b<c becomes a\'b\x3Cc. Other characters are copied as they are, including both halves of a
// surrogate pair.
UniChaine ChaineScript(UniChaine const &valeur)
{
    std::u16string r;
    for (char16_t c : valeur.Texte()) {
        switch (c) {
        case u'\\': r += u"\\\\"; break;
        case u'\'': r += u"\\'"; break;
        case u'"': r += u"\\\""; break;
        case u'\n': r += u"\\n"; break;
        case u'\r': r += u"\\r"; break;
        // Script engines before ES2019 treat U+2028 and U+2029 as line ends, which would break a
        // string literal.
        case u'\u2028': r += u"\\u2028"; break;
        case u'\u2029': r += u"\\u2029"; break;
        // Writing "<" as \x3C keeps a closing script tag from appearing in the text, while the
        // script still reads the same character.
        case u'<': r += u"\\x3C"; break;
        default: r += c;
        }
    }
    return UniChaine(r);
}

} // namespace

UniChaine DonneJavaScriptAjouteOverlay(UniChaine const &delaiInitial, UniChaine const &delaiChargement)
{
    UniChaine const initial = ChaineScript(delaiInitial), chargement = ChaineScript(delaiChargement);
    return UniChaine().Format(kScriptAjouteOverlay, &initial, &chargement);
}
