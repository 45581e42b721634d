// The multi-word results page: the results with their lists and elements, the
// title, the unknown-word block, the translation view, the precisions column and
// the full pages handed to the style sheets.
//
// What the page writes comes from three places: the engine's data (the
// expressions, categories, keys and fragments of the results), which keeps its
// own markup and is escaped with EchappeChaineBrute; the user's query (the
// headword), which may hold anything and goes through EchappeTexteExterne; and
// the page's own templates. Every attribute value is escaped, quotes included,
// whatever its origin: an element's key or label holding a quote could
// otherwise close its attribute.

#include <utility>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/articles/OptionsBureauXSL.h"
#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/constants/AffichageRechercheAvancee.h"
#include "libparlance/constants/VocabulaireMultiMots.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/types/OptionsXSL.h"

namespace {

using G = XMLGenerateurMultiMotsImpl;

UniChaine Attribut(UniChaine const &valeur)
{
    return XMLGenerateurOuvrageImpl::EchappeChaineBrute(valeur, false, true, true);
}

// The engine's text inside an element: its markup kept, a stray "&" made safe.
UniChaine TexteDonnees(UniChaine const &texte)
{
    return XMLGenerateurOuvrageImpl::EchappeChaineBrute(texte, false, false, false);
}

constexpr ChaineLocalisable kTitreMotsProches("Mots proches de {1}", "Titre dans la recherche par mots proches. "
                                              "{1} : Le mot recherché.", "Ling");
constexpr ChaineLocalisable kAfficherApercu("Afficher l’aperçu", "Lien disponible dans le menu des filtres de la "
                                            "recherche avancée", "Ling");
constexpr ChaineLocalisable kMasquerApercu("Masquer l’aperçu", "Lien disponible dans le menu des filtres de la "
                                           "recherche avancée", "Ling");

} // namespace

UniChaine const &G::Vedette() const
{
    UniChaine const &graphie = PreteMotHomographe().Graphie();
    return graphie.EstVide() ? PreteChaineRecherchee() : graphie;
}

UniChaine G::VedetteSansHTML() const
{
    UniChaine const &graphie = PreteMotHomographe().GraphieSansHTML();
    return graphie.EstVide() ? Vedette() : graphie;
}

eLangue G::LangueVedette() const
{
    return PreteMotHomographe().DonneLangue();
}

UniChaine G::Localise(ChaineLocalisable const &texte) const
{
    ContextePerso const *contexte = DonneContextePerso();
    if (!contexte)
        return UniChaine(std::string(texte.Chaine()).c_str(), UniChaine::kCodageUTF8);
    return static_cast<UniChaine>(Localiser(*contexte, texte));
}

void G::GenereFinEntete()
{
    if (EstRechercheEclair())
        PreteXML() += xmlmm::kRechercheEclair;
    XMLGenerateurOuvrageImpl::GenereFinEntete();
}

void G::GenereEntete(UniChaine const &type, UniChaine const &titre)
{
    // The headword is the user's query: escaped whole here, so that the header,
    // which keeps the markup of the engine's headwords, writes it as text.
    GenereDebutEntete(type, UniChaine(), titre, Cardinalitay(), EchappeTexteExterne(Vedette()), UniChaine());
    GenereFinEntete();
}

void G::GenereTitre()
{
    if (EstMotsProches()) {
        // The pattern goes to the header as it stands: the header puts the
        // headword in place of "{1}" once, so that braces in the headword are
        // never read as a pattern.
        GenereEntete(UniChaine(u"motproche"), Localise(kTitreMotsProches));
    } else {
        GenereEntete(UniChaine(u"multimot"), UniChaine());
    }
}

void G::GenereResultatMultiMots(ResultatMultiMots const &resultat)
{
    UniChaine &xml = PreteXML();
    xml += xmlmm::kDebutResultatMultimots;
    xml += xmlmm::kDebutListeElementsMultimots;
    GenereElementMultiMots(resultat.PreteMonElement());
    xml += xmlmm::kFinListeElementsMultimots;
    for (ListeMultiMots const &liste : resultat.PreteListesResultats())
        GenereListeMultiMots(liste);
    xml += xmlmm::kFinResultatMultimots;
}

void G::GenereListeMultiMots(ListeMultiMots const &liste)
{
    ContextePerso const *contexte = DonneContextePerso();
    UniChaine &xml = PreteXML();
    UniChaine debut;
    UniChaine const type = Attribut(CstPourTypeListe(liste.DonneType()));
    if (liste.DonneSousType() != 0) {
        UniChaine const sousType = Attribut(CstPourSousTypeListe(liste.DonneSousType()));
        UniChaine const etiquette =
            contexte ? Attribut(EtiquettePourSousTypeListe(*contexte, liste.DonneSousType(), LangueVedette()))
                     : UniChaine();
        debut.Format(xmlmm::kDebutListeMultimotsSousType, &type, &sousType, &etiquette);
    } else {
        UniChaine const etiquette =
            contexte ? Attribut(EtiquettePourTypeListe(*contexte, liste.DonneType(), LangueVedette())) : UniChaine();
        debut.Format(xmlmm::kDebutListeMultimots, &type, &etiquette);
    }
    xml += debut;
    xml += xmlmm::kDebutListeElementsMultimots;
    for (ElementMultiMots const &element : liste.PreteElements())
        GenereElementMultiMots(element);
    xml += xmlmm::kFinListeElementsMultimots;
    xml += xmlmm::kFinListeMultimots;
}

void G::GenereElementMultiMots(ElementMultiMots const &e)
{
    ContextePerso const *contexte = DonneContextePerso();
    UniChaine &xml = PreteXML();
    UniChaine const type = Attribut(CstPourTypeElement(e.DonneType()));
    UniChaine const idMot = Attribut(e.PreteClePrimaireMot());
    UniChaine const idMotFlexion = Attribut(e.PreteClePrimaireMotFlexion());
    UniChaine const fragment = Attribut(e.PreteFragment());
    UniChaine const ouvrage = Attribut(e.PreteOuvrageRedirection());
    UniChaine debut;
    if (e.DonneSousType() == kstemTraductionCombi) {
        UniChaine const sousType = Attribut(CstPourSousTypeElement(e.DonneSousType()));
        debut.Format(xmlmm::kDebutElementMultimotsCombi, &type, &sousType, &idMot, &idMotFlexion, &fragment, &ouvrage,
                     static_cast<int64_t>(e.DonneNoCombi()));
    } else if (e.DonneSousType() != 0) {
        UniChaine const sousType = Attribut(CstPourSousTypeElement(e.DonneSousType()));
        UniChaine const etiquette =
            contexte ? Attribut(EtiquettePourSousTypeElement(*contexte, e.DonneSousType(), LangueVedette()))
                     : UniChaine();
        UniChaine const surligner = Attribut(e.PreteSurlignesRedirection());
        debut.Format(xmlmm::kDebutElementMultimotsSousType, &type, &sousType, &etiquette, &idMot, &idMotFlexion,
                     &fragment, &ouvrage, &surligner);
    } else {
        UniChaine const surligner = Attribut(e.PreteSurlignesRedirection());
        debut.Format(xmlmm::kDebutElementMultimots, &type, &idMot, &idMotFlexion, &fragment,
                     e.EstDicoPerso() ? 1 : 0, e.EstFautif() ? 1 : 0, e.EstExact() ? 1 : 0, e.EstCensuray() ? 1 : 0,
                     &ouvrage, &surligner);
    }
    xml += debut;
    if (e.PreteTypeEtatRectification() == kterGraphieTraditionnelle)
        xml += xmlmm::kGraphieTraditionnelle;
    else if (e.PreteTypeEtatRectification() == kterGraphieRectifiee)
        xml += xmlmm::kGraphieRectifiee;
    xml += xmlmm::kDebutChaine;
    xml += e.PreteChaineAvecSurlignements();
    xml += xmlmm::kFinChaine;
    for (UniChaine const &autre : e.PreteAutresChaines()) {
        xml += xmlmm::kDebutAutreChaine;
        xml += TexteDonnees(autre);
        xml += xmlmm::kFinAutreChaine;
    }
    if (contexte) {
        UniChaine const categ = e.PreteCateg(*contexte);
        if (!categ.EstVide()) {
            xml += xmlmm::kDebutCateg;
            xml += TexteDonnees(categ);
            xml += xmlmm::kFinCateg;
        }
        UniChaine const categCourte = e.PreteCategCourte(*contexte);
        if (!categCourte.EstVide()) {
            xml += xmlmm::kDebutCategCourte;
            xml += TexteDonnees(categCourte);
            xml += xmlmm::kFinCategCourte;
        }
    }
    if (!e.PreteAuteur().EstVide() || !e.PreteOeuvre().EstVide() || !e.PreteURL().EstVide()) {
        xml += xmlmm::kDebutSourceCitation;
        if (!e.PreteAuteur().EstVide()) {
            xml += xmlmm::kDebutAuteur;
            xml += TexteDonnees(e.PreteAuteur());
            xml += xmlmm::kFinAuteur;
        }
        if (!e.PreteOeuvre().EstVide()) {
            xml += xmlmm::kDebutOeuvre;
            xml += TexteDonnees(e.PreteOeuvre());
            xml += xmlmm::kFinOeuvre;
        }
        if (!e.PreteURL().EstVide()) {
            // Percent-encoded, so nothing in it needs escaping.
            UniChaine const lien = e.PreteURL().DonneChaineEchappayPourcent(UniChaine(u":/"), UniChaine());
            UniChaine url;
            url.Format(xmlmm::kUrl, &lien);
            xml += url;
        }
        xml += xmlmm::kFinSourceCitation;
    }
    xml += xmlmm::kFinElementMultimots;
}

void G::GenereXMLMotInconnu()
{
    UniChaine const graphie = EchappeTexteExterne(Vedette());
    UniChaine debut;
    debut.Format(xmlmm::kDebutMotInconnu, &graphie);
    PreteXML() += debut;
    GenereXMLAjoutDico();
    PreteXML() += xmlmm::kFinMotInconnu;
}

void G::GenereXMLAjoutDico()
{
    UniChaine const graphie = EchappeTexteExterne(Vedette());
    UniChaine debut;
    debut.Format(xmlmm::kDebutAjoutMot, &graphie, static_cast<int64_t>(LangueVedette()));
    UniChaine &xml = PreteXML();
    xml += debut;
    SurligneVedette(graphie, xml, false, false, true, false, nullptr, nullptr);
    xml += xmlmm::kFinAjoutMot;
}

void G::GenereXMLLiens()
{
    if (!EstMotsProches() && Cardinalitay() != 0)
        GenereXMLBlocComplement(VedetteSansHTML(), false);
    if (!(EstMotsProches() && (Cardinalitay() == 0 || AResultatExact())))
        GenereXMLAjoutDico();
}

void G::GenereMasquerColonne()
{
    UniChaine const *valeur = PreteOptionsAffichage().DonneValeur(kOptionAffichageRAMasquerColonne);
    if (valeur && valeur->DonneEntier() == 1)
        PreteXML() += xmlmm::kMasquerColonne;
}

void G::GenereMasquerApercu()
{
    if (Cardinalitay() <= 1 || !EstMotsProches())
        return;
    UniChaine const afficher = Attribut(Localise(kAfficherApercu));
    UniChaine const masquer = Attribut(Localise(kMasquerApercu));
    UniChaine element;
    element.Format(xmlmm::kMasquerApercu, &afficher, &masquer);
    PreteXML() += element;
}

UniChaine G::DonneXMLResultatsMultimot()
{
    MettreAJourResultatsValides();
    PreteXML() = UniChaine();
    GenereXMLDebutContenant(tcResultatsMultimot);
    if (Cardinalitay() != 0 || !ProvientDeMotInconnu()) {
        UniChaine apercu;
        apercu.Format(xmlmm::kApercu, MasqueApercu() ? 0 : 1);
        PreteXML() += apercu;
        GenereTitre();
        UniChaine const *masquer = PreteOptionsAffichage().DonneValeur(kOptionAffichageRAMasquerColonne);
        if (!masquer || masquer->DonneEntier() == 0)
            GenereXMLColonneFiltres();
        GenereBlocResultatsMultiMots();
    } else {
        GenereXMLMotInconnu();
        GenereXMLBlocComplement(VedetteSansHTML(), false);
    }
    GenereXMLFinContenant();
    return PreteXML();
}

void G::GenereBlocResultatsMultiMots()
{
    UniChaine debut;
    debut.Format(xmlmm::kDebutMultimots, static_cast<int64_t>(Cardinalitay()));
    PreteXML() += debut;
    for (ResultatMultiMots const &resultat : resultats)
        GenereResultatMultiMots(resultat);
    PreteXML() += xmlmm::kFinMultimots;
}

UniChaine G::DonneXMLTraductionMM()
{
    PreteXML() = UniChaine();
    GenereXMLDebutContenant(tcTraductionMultimot);
    UniChaine apercu;
    apercu.Format(xmlmm::kApercu, 1);
    PreteXML() += apercu;
    PreteXML() += xmlmm::kDebutTraductionMM;
    if (!resultats.empty()) {
        GenereEntete(UniChaine(u"multimot"), UniChaine());
        GenereBlocResultatsMultiMots();
    } else {
        PreteXML() += xmlmm::kDefIndisponible;
    }
    PreteXML() += xmlmm::kFinTraductionMM;
    GenereXMLBasDePage(true);
    GenereXMLFinContenant();
    return PreteXML();
}

UniChaine G::DonneXMLPartiel(eTypeContenu type)
{
    switch (type) {
    case tcColonnePrecisions:
        return DonneXMLColonnePrecisions();
    case tcResultatsMultimot:
        return DonneXMLResultatsMultimot();
    case tcFiltresMultimot:
        return DonneXMLFiltresMultimot();
    default:
        return UniChaine();
    }
}

UniChaine G::DonneXMLColonnePrecisions()
{
    PreteXML() = UniChaine();
    GenereXMLDebutContenant(tcColonnePrecisions);
    GenereDebutEntete(UniChaine(u"col_precision"), UniChaine(), UniChaine(), 2, EchappeTexteExterne(Vedette()),
                      UniChaine());
    GenereFinEntete();
    GenereXMLDebutBlocPrecision();
    GenereXMLBlocComplement(VedetteSansHTML(), true);
    GenereXMLFinBlocPrecision();
    GenereXMLFinContenant();
    return PreteXML();
}

UniChaine G::DonneXML()
{
    UniChaine const plateforme = DonnePlateforme();
    ChoixOptionsPage choix;
    UniChaine const *forcer = PreteOptionsAffichage().DonneValeur(kOptionAffichageRAForcerEntete);
    choix.entete = forcer && forcer->DonneEntier() == 1 ? OptionsXSL::kEnteteDefile : OptionsXSL::kEnteteFixe;
    choix.presentation = DonneCodePresentation() == 2 ? OptionsXSL::kPresentationDefautPrincipal
                                                      : OptionsXSL::kPresentationDefautSecondaire;
    bool const ipad = plateforme == kPlateformeiPad;
    bool const iphone = plateforme == kPlateformeiPhone;
    if (!AjusteOptionsBureau(plateforme, DonneContextePerso(), choix.ajustements, choix.scripts, choix.regles) &&
        (ipad || iphone)) {
        choix.format = iphone ? OptionsXSL::kFormatEtroit
                              : (AfficheModeCompact() ? OptionsXSL::kFormatCompact : OptionsXSL::kFormatMoyen);
        choix.entete = OptionsXSL::kSansEntete;
        choix.presentation = OptionsXSL::kPresentationNative;
        choix.ajustements = (ipad ? OptionsXSLAjustements::kAjustementsIPad : OptionsXSLAjustements::kAjustementsIPhone) |
                            OptionsXSLAjustements::kAjustementsContextesQmo;
        choix.scripts = OptionsXSLJavaScript::kJavaScriptSelectionQmo;
        choix.supplementaires = OptionsXSLSupplementaires::kSelectionResultat;
        choix.degrades = OptionsXSLDegrades::kDegradeHaut;
        choix.classes.Ajoute(UniChaine(u"ajustementsContenu"));
        choix.classes.Ajoute(UniChaine(u"pourDegrades"));
    }
    UniChaine page = DonneXMLComplet(tcResultatsMultimot, OptionsDePage(*this, std::move(choix)));
    PreteXML() = page;
    return page;
}

UniChaine G::DonneXMLColonneFiltre()
{
    UniChaine const plateforme = DonnePlateforme();
    ChoixOptionsPage choix;
    choix.format = OptionsXSL::kFormatCompact;
    choix.entete = OptionsXSL::kSansEntete;
    if (plateforme == kPlateformeiPad) {
        choix.ajustements = OptionsXSLAjustements::kAjustementsIPad | OptionsXSLAjustements::kAjustementsContextesQmo;
        choix.scripts = OptionsXSLJavaScript::kJavaScriptSelectionQmo;
        if (AfficheModeCompact())
            choix.classes.Ajoute(UniChaine(u"ajustementsPhylactere"));
    } else if (plateforme == kPlateformeiPhone) {
        choix.ajustements = OptionsXSLAjustements::kAjustementsIPhone | OptionsXSLAjustements::kAjustementsContextesQmo;
        choix.scripts = OptionsXSLJavaScript::kJavaScriptSelectionQmo;
        choix.classes.Ajoute(UniChaine(u"ajustementsContenu"));
    }
    UniChaine page = DonneXMLComplet(tcFiltresMultimot, OptionsDePage(*this, std::move(choix)));
    PreteXML() = page;
    return page;
}

UniChaine const &G::DonneHTMLPrecisions()
{
    UniChaine const plateforme = DonnePlateforme();
    ChoixOptionsPage choix;
    choix.format = OptionsXSL::kFormatCompact;
    choix.entete = OptionsXSL::kEnteteDefile;
    if (!AjusteOptionsBureau(plateforme, DonneContextePerso(), choix.ajustements, choix.scripts, choix.regles) &&
        plateforme == kPlateformeiPad) {
        choix.ajustements = OptionsXSLAjustements::kAjustementsIPad;
        choix.scripts = OptionsXSLJavaScript::kJavaScriptSelectionQmo;
    }
    PreteXML() = DonneXMLComplet(tcColonnePrecisions, OptionsDePage(*this, std::move(choix)));
    return PreteXML();
}

XMLGenerateurMultiMotsImpl *G::Clone() const
{
    return new XMLGenerateurMultiMotsImpl(*this);
}
