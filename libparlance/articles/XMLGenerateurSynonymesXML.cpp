// The synonyms and antonyms articles as XML: the window context, the filter
// indication, the title, the super-senses, levels, synonyms and see-also entries
// with the visibility rules, and the page in the platform's display options.

#include <optional>
#include <string>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/constants/VocabulaireSynonymes.h"
#include "libparlance/personal/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/OptionsXSL.h"

namespace {

template <typename... A>
UniChaine Format(UniChaine const &gabarit, A const &...valeurs)
{
    UniChaine sortie;
    sortie.Format(gabarit, valeurs...);
    return sortie;
}

} // namespace

UniChaine XMLGenerateurSynonymesImpl::Attribut(UniChaine const &valeur)
{
    // Most values (keys, fragments, separators) hold nothing to escape.
    std::u16string const &texte = valeur.Texte();
    if (texte.find_first_of(u"&<>\"\u0007") == std::u16string::npos)
        return valeur;
    return EchappeChaineBrute(valeur, false, true, true);
}

UniChaine XMLGenerateurSynonymesImpl::DonneXMLPartiel(eTypeContenu type)
{
    if (type == tcSynonymes)
        return DonneXMLSynonymes();
    if (type == tcAntonymes)
        return DonneXMLAntonymes();
    return UniChaine();
}

UniChaine XMLGenerateurSynonymesImpl::GenereXMLContenuConnexe(InterfaceRovavo *interface,
                                                              ParametresLien const &parametres, bool drapeau)
{
    std::optional<UniChaine> const type = TrouveValeurParametreDeLien(parametres, std::string("typeContenu"));
    eTypeContenu const contenu = type ? DonneTypeContenuPourChaine(*type) : tcAucun;
    if (contenu == tcSynonymes || contenu == tcAntonymes)
        return (contenu == tcSynonymes) == EstSynonymes() ? DonneXMLPartiel(contenu) : UniChaine();
    return XMLGenerateurOuvrageImpl::GenereXMLContenuConnexe(interface, parametres, drapeau);
}

UniChaine XMLGenerateurSynonymesImpl::DonneXMLSynonymes()
{
    PreteCompteurSurlignement() = 0;
    nbMotEtoile = 0;
    compteIDLienUnique = 0;
    PreteXML() = UniChaine();
    GenereXMLDebutContenant(tcSynonymes);
    // The window's context is the headword, as in the antonyms article.
    UniChaine const fragment = Attribut(PreteFragmentVedette());
    UniChaine const triOption = Attribut(DonneOption(kOptionAffichageSynsTri));
    UniChaine const intensiteOption = Attribut(DonneOption(kOptionAffichageSynsIntensite));
    UniChaine const marqueOption = Attribut(DonneOption(kOptionAffichageSynsMarque));
    PreteXML() += Format(xmlsyn::kContexteFenetreSynonymes, &fragment, &triOption, &intensiteOption, &marqueOption);
    GenereXMLIndicationFiltre();
    GenereDebutOuvrage();
    GenereXMLTitreSyn();
    GenereXMLContenuSynAnt();
    GenereFinOuvrage();
    GenereXMLBasDePage(true);
    GenereXMLFinContenant();
    return PreteXML();
}

UniChaine XMLGenerateurSynonymesImpl::DonneXMLAntonymes()
{
    PreteCompteurSurlignement() = 0;
    nbMotEtoile = 0;
    compteIDLienUnique = 0;
    PreteXML() = UniChaine();
    GenereXMLDebutContenant(tcAntonymes);
    UniChaine const fragment = Attribut(PreteFragmentVedette());
    PreteXML() += Format(xmlsyn::kContexteFenetreAntonymes, &fragment);
    GenereDebutOuvrage();
    GenereXMLTitreAnt();
    GenereXMLContenuSynAnt();
    GenereFinOuvrage();
    GenereXMLBasDePage(true);
    GenereXMLFinContenant();
    return PreteXML();
}

void XMLGenerateurSynonymesImpl::GenereXMLIndicationFiltre()
{
    bool const intensite = DonneOption(kOptionAffichageSynsIntensite) != kOptionAffichageSynsIntensiteToute;
    bool const marque = DonneOption(kOptionAffichageSynsMarque) != kOptionAffichageSynsMarqueToute;
    if (!intensite && !marque)
        return;
    UniChaine singulier(u"Filtre activé");
    UniChaine pluriel(u"Filtres activés");
    if (ContextePerso const *contexte = DonneContextePerso()) {
        singulier = static_cast<UniChaine>(
            Localiser(*contexte, ChaineLocalisable("Filtre activé", "Dicos-Synonymes", "Ling")));
        pluriel = static_cast<UniChaine>(
            Localiser(*contexte, ChaineLocalisable("Filtres activés", "Dicos-Synonymes", "Ling")));
    }
    singulier = Attribut(singulier);
    pluriel = Attribut(pluriel);
    PreteXML() += Format(UniChaine(kFiltreActive), &singulier, &pluriel, static_cast<int64_t>(intensite && marque));
}

namespace {

UniChaine TitreLocalise(ContextePerso const *contexte, eLangue langue, char const *texte, char const *commentaire)
{
    if (!contexte)
        return UniChaine(texte, UniChaine::kCodageUTF8);
    return static_cast<UniChaine>(Localiser(*contexte, langue, ChaineLocalisable(texte, commentaire, "LingL")));
}

UniChaine TitrePluriel(ContextePerso const *contexte, eLangue langue, char const *singulier, char const *pluriel)
{
    char const *const commentaire = "Titre d'entête de l'ouvrage Synonyme. {1} est le mot et sa catégorie.";
    if (!contexte)
        return UniChaine(pluriel, UniChaine::kCodageUTF8);
    return static_cast<UniChaine>(
        Localiser(*contexte, langue, ChaineLocalisablePluriel(singulier, pluriel, commentaire, "LingL"), 2));
}

} // namespace

namespace {

// The titles of one of the two articles.
struct TitresArticle {
    char const *type;
    char const *retenu;
    char const *commentaireRetenu;
    char const *singulier;
    char const *pluriel;
    char const *aucun;
    char const *commentaireAucun;
};

TitresArticle const kTitresSynonymes = {"syn",
                                        "Synonymes : accès contrôlé",
                                        "Titre de l'ouvrage des synonymes quand le mot est censuré.",
                                        "Synonyme de {1}",
                                        "Synonymes de {1}",
                                        "Aucun synonyme répertorié",
                                        "Titre de l'ouvrage des synonymes quand le mot n'en a pas."};
TitresArticle const kTitresAntonymes = {"ant",
                                        "Antonymes : accès contrôlé",
                                        "Titre de l'ouvrage des antonymes quand le mot est censuré.",
                                        "Antonyme de {1}",
                                        "Antonymes de {1}",
                                        "Aucun antonyme répertorié",
                                        "Titre de l'ouvrage des antonymes quand le mot n'en a pas."};

} // namespace

void XMLGenerateurSynonymesImpl::GenereXMLTitreSyn()
{
    GenereXMLTitreOuvrage(true);
}

void XMLGenerateurSynonymesImpl::GenereXMLTitreAnt()
{
    GenereXMLTitreOuvrage(false);
}

void XMLGenerateurSynonymesImpl::GenereXMLTitreOuvrage(bool articleSynonymes)
{
    TitresArticle const &t = articleSynonymes ? kTitresSynonymes : kTitresAntonymes;
    ContextePerso const *contexte = DonneContextePerso();
    eLangue const langue = PreteMotHomographe().DonneLangue();
    UniChaine titre;
    if (EstArticleRetenu() && AContenuSansCensure())
        titre = TitreLocalise(contexte, langue, t.retenu, t.commentaireRetenu);
    else if (DonneNbElementQuOnAffiche() > 0)
        titre = TitrePluriel(contexte, langue, t.singulier, t.pluriel);
    else
        titre = TitreLocalise(contexte, langue, t.aucun, t.commentaireAucun);
    GenereXMLTitre(UniChaine(t.type, UniChaine::kCodageUTF8), UniChaine(), titre, DonneNbElementQuOnAffiche());
}

void XMLGenerateurSynonymesImpl::GenereXMLContenuSynAnt()
{
    if (EstArticleRetenu()) {
        if (AContenuSansCensure())
            GenereXMLMotCensuray();
        return;
    }
    GenereDebutContenu();
    if (!superSens.empty())
        GenereXMLLstMarque(marques, PreteMotHomographe().DonneLangue(), 0xFFFFFFFFu);
    if (superSens.size() >= 2 || (superSens.size() == 1 && !superSens.front()->titre.EstVide() &&
                                  enveloppeSuperSensTitre)) {
        UniChaine const code(u"synant");
        UniChaine const vide;
        PreteXML() += Format(xmlsyn::kDebutNiveau, &code, static_cast<int64_t>(0), &vide);
        for (auto const &s : superSens)
            GenereXML(*s);
        PreteXML() += xmlsyn::kFinNiveau;
    } else if (superSens.size() == 1) {
        SynSuperSens const &seul = *superSens.front();
        for (auto const &niveau : seul.niveaux)
            if (OnADesSynsAAfficherAuPremierNiveau(*niveau))
                GenereXML(*niveau, false, seul.niveaux.size() == 1 && nbSens == 1,
                          niveau->titre == UniChaine(u"Unité monétaire"));
    }
    GenereXMLMotVerbal();
    GenereFinContenu();
}

void XMLGenerateurSynonymesImpl::GenereXML(SynSuperSens const &s)
{
    if (!OnADesSynsAAfficherSousSuperSens(s))
        return;
    UniChaine &xml = PreteXML();
    xml += xmlsyn::kDebutSupersens;
    xml += Format(xmlsyn::kDebutLigne, static_cast<int64_t>(1));
    SurligneVedette(s.titre, xml, false, true, true, false, nullptr, nullptr);
    xml += xmlsyn::kFinLigne;
    xml += xmlsyn::kDebutBlocNiveauSupersens;
    for (auto const &niveau : s.niveaux)
        if (OnADesSynsAAfficherAuPremierNiveau(*niveau))
            GenereXML(*niveau, false, sansLigneSensSuperSensUnNiveau && s.niveaux.size() == 1, false);
    xml += xmlsyn::kFinBlocNiveauSupersens;
    xml += xmlsyn::kFinSupersens;
}

namespace {

// The text of the last synonym of a level (the last alternative of it when it has
// some).
UniChaine TexteDernierSyn(XMLGenerateurSynonymesImpl::NivSyn const &niveau)
{
    if (niveau.syns.empty())
        return UniChaine();
    auto const &dernier = niveau.syns.back();
    return UniChaine(dernier.sousSyns.empty() ? dernier.mot : dernier.sousSyns.back().mot);
}

} // namespace

void XMLGenerateurSynonymesImpl::GenereXML(NivSyn const &niveau, bool hypo, bool sansSens, bool sansVoirAussi)
{
    if (EstCache(niveau.censure))
        return;
    size_t visibles = 0;
    for (auto const &sous : niveau.sousNiveaux)
        if (!EstCache(sous->censure))
            ++visibles;
    bool const ligneSens = !niveau.titre.EstVide() && !sansSens;
    bool const seul = ligneSens && niveau.syns.empty();
    bool const bloc = (ligneSens || !niveau.syns.empty() || !niveau.marques.empty() ||
                       (niveau.type != kSynonymes && visibles > 0)) &&
                      (!seul || visibles > 0);
    UniChaine &xml = PreteXML();
    eLangue const langue = PreteMotHomographe().DonneLangue();
    if (bloc) {
        UniChaine const code = hypo && niveau.provenance != 1 ? xmlsyn::kCodeHypoDeuxiemeNiveau
                                                              : DonneCodeXMLSelonTypNivSyn(niveau.type);
        UniChaine const provenance = niveau.ChProvenance();
        xml += Format(xmlsyn::kDebutNiveau, &code, static_cast<int64_t>(niveau.type), &provenance);
        xml += xmlsyn::kDebutListeSyn;
        UniChaine const dernier = TexteDernierSyn(niveau);
        bool const point = !dernier.EstVide() && !dernier.TerminePar(UniChaine(u".")) &&
                           !dernier.TerminePar(UniChaine(u"!")) && !dernier.TerminePar(UniChaine(u"?"));
        xml += Format(xmlsyn::kDebutLigne, static_cast<int64_t>(point ? 1 : 0));
        GenereXMLLstMarque(niveau.marques, langue, 0xFFFFFFFFu);
        if (ligneSens) {
            xml += niveau.syns.empty() ? xmlsyn::kDebutSensSeul : xmlsyn::kDebutSens;
            SurligneVedette(niveau.titre, xml, false, true, true, false, nullptr, nullptr);
            xml += xmlsyn::kFinSens;
        }
        for (Syn const &syn : niveau.syns) {
            xml += xmlsyn::kDebutSyns;
            GenereXML(syn, sansVoirAussi);
            xml += xmlsyn::kFinSyns;
        }
        xml += xmlsyn::kFinLigne;
    }
    if (!sansVoirAussi)
        GenereXMLVoirAussi(niveau);
    bool groupeOuvert = false;
    bool premier = true;
    for (auto const &sous : niveau.sousNiveaux) {
        if (!OnADesSynsAAfficherAuDeuxiemeNiveau(*sous))
            continue;
        if (sous->type != niveau.type && groupeOuvert) {
            xml += xmlsyn::kFinDeuxiemeNiveau;
            groupeOuvert = false;
        }
        if (premier && sous->type == niveau.type && bloc && !ligneSens && !niveau.marques.empty()) {
            xml += xmlsyn::kDebutDeuxiemeNiveau;
            groupeOuvert = true;
        }
        premier = false;
        bool const sousHypo =
            (ligneSens || !niveau.syns.empty()) && niveau.type == kHyponymes && !sous->syns.empty();
        GenereXML(*sous, sousHypo, false, sansVoirAussi);
    }
    if (groupeOuvert)
        xml += xmlsyn::kFinDeuxiemeNiveau;
    if (bloc) {
        xml += xmlsyn::kFinListe;
        xml += xmlsyn::kFinNiveau;
    }
}

void XMLGenerateurSynonymesImpl::GenereXML(Syn const &syn, bool sansVoirAussi)
{
    ++compteIDLienUnique;
    UniChaine const separateur = DonneSeparateurSyn(!syn.sousSyns.empty(), syn.separateur, syn.separateur);
    UniChaine const fragment = Attribut(syn.fragmentEncoday);
    UniChaine const idMot = Attribut(syn.clePrimaire);
    UniChaine const idMotFlexion = Attribut(syn.clePrimaireFlexion);
    UniChaine const sep = Attribut(separateur);
    UniChaine const multi(syn.multiMot ? u"vrai" : u"faux");
    UniChaine &xml = PreteXML();
    xml += Format(xmlsyn::kDebutSyn, static_cast<int64_t>(compteIDLienUnique), &fragment, &idMot, &idMotFlexion, &sep,
                  &multi, static_cast<int64_t>(sansVoirAussi ? 0 : syn.CompteVoirAussi()),
                  static_cast<int64_t>(syn.noSens));
    // Our thesauri hold plain words: a "<" in one is text, never markup. A
    // personal dictionary's word is the user's text, escaped whole.
    if (syn.dicoPerso)
        xml += EchappeTexteExterne(UniChaine(syn.mot));
    else
        SurligneVedette(UniChaine(syn.mot), xml, false, true, true, false, nullptr, nullptr);
    if (!syn.contexte.EstVide()) {
        xml += xmlsyn::kDebutContexte;
        SurligneVedette(syn.contexte, xml, false, true, true, false, nullptr, nullptr);
        xml += xmlsyn::kFinContexte;
    }
    xml += xmlsyn::kFinSyn;
    for (auto it = syn.sousSyns.begin(); it != syn.sousSyns.end(); ++it) {
        if (std::next(it) == syn.sousSyns.end()) {
            Syn dernier = *it;
            dernier.separateur = syn.separateur;
            GenereXML(dernier, sansVoirAussi);
        } else {
            GenereXML(*it, sansVoirAussi);
        }
    }
    if (!sansVoirAussi)
        for (auto const &niveau : syn.voirAussi)
            GenereXML(*niveau, false, false, false);
}

void XMLGenerateurSynonymesImpl::GenereXMLVoirAussi(NivSyn const &niveau)
{
    if (niveau.voirAussi.empty())
        return;
    UniChaine &xml = PreteXML();
    UniChaine const code = DonneCodeXMLSelonTypNivSyn(niveau.type);
    UniChaine const provenance = niveau.ChProvenance();
    xml += Format(xmlsyn::kDebutNiveau, &code, static_cast<int64_t>(niveau.type), &provenance);
    xml += xmlsyn::kDebutListeSyn;
    for (VoirAussi const &entree : niveau.voirAussi) {
        UniChaine const fragment = Attribut(entree.fragmentEncoday);
        UniChaine const idMot = Attribut(entree.clePrimaire);
        UniChaine const idMotFlexion = Attribut(entree.clePrimaireFlexion);
        xml += Format(xmlsyn::kDebutVoirAussi, static_cast<int64_t>(entree.compte), &fragment, &idMot, &idMotFlexion);
        xml += entree.dicoPerso ? EchappeTexteExterne(UniChaine(entree.texte))
                                : EchappeChaineBrute(UniChaine(entree.texte), false, true, false);
        xml += xmlsyn::kFinVoirAussi;
    }
    xml += xmlsyn::kFinListe;
    xml += xmlsyn::kFinNiveau;
}

bool XMLGenerateurSynonymesImpl::OnADesSynsAAfficherAuDeuxiemeNiveau(NivSyn const &niveau) const
{
    if (EstCache(niveau.censure))
        return false;
    return OnAfficheElement(niveau.type);
}

bool XMLGenerateurSynonymesImpl::OnADesSynsAAfficherAuPremierNiveau(NivSyn const &niveau) const
{
    if (EstCache(niveau.censure))
        return false;
    if (!niveau.syns.empty() && OnAfficheElement(niveau.type))
        return true;
    for (auto const &sous : niveau.sousNiveaux)
        if (OnADesSynsAAfficherAuDeuxiemeNiveau(*sous))
            return true;
    return false;
}

bool XMLGenerateurSynonymesImpl::OnADesSynsAAfficherSousSuperSens(SynSuperSens const &s) const
{
    if (EstCache(s.censure))
        return false;
    for (auto const &niveau : s.niveaux)
        if (OnADesSynsAAfficherAuPremierNiveau(*niveau))
            return true;
    return false;
}

UniChaine const &XMLGenerateurSynonymesImpl::DonneHTML(int32_t)
{
    ContextePerso const *contexte = DonneContextePerso();
    bool const avenir = contexte && static_cast<int32_t>(contexte->DonnePrefs().DonneAffichagePolice()) == 2;
    UniChaine const plateforme = DonnePlateforme();
    unsigned ajustements = 0;
    unsigned scripts = 0;
    unsigned supplementaires = 0;
    unsigned degrades = 0;
    OptionsXSL::eFormatAffichage format = OptionsXSL::kFormatLarge;
    OptionsXSL::eEtatEntetePrincipal entete = OptionsXSL::kEnteteFixe;
    OptionsXSL::eOptionPresentation presentation = OptionsXSL::kPresentationDefautPrincipal;
    OptionsXSL::ListeClassesCSS classes;
    OptionsXSL::ListeReglesCSS regles;
    unsigned const scriptsBureau =
        OptionsXSLJavaScript::kJavaScriptSelectionQt | OptionsXSLJavaScript::kJavaScriptFindAndReplaceDOMText;
    bool const ipad = plateforme == kPlateformeiPad;
    bool const iphone = plateforme == kPlateformeiPhone;
    if (plateforme == kPlateformeMac) {
        ajustements = OptionsXSLAjustements::kAjustementsMac;
        scripts = scriptsBureau;
        if (EstMacOS11OuPlus(plateforme, DonneSousPlateforme()))
            supplementaires = OptionsXSLSupplementaires::kOptTrianglesMinces;
        if (contexte) {
            typPoliceAffichage const police = contexte->DonnePrefs().DonnePrefsPrivees().DonnePoliceDictionnaires();
            regles.Ajoute(nbk::Paire<UniChaine, UniChaine>(UniChaine(u"font-family"), police.nom));
            regles.Ajoute(nbk::Paire<UniChaine, UniChaine>(
                UniChaine(u"font-size"),
                UniChaine((std::to_string(police.taille) + "px").c_str(), UniChaine::kCodageUTF8)));
        }
    } else if (plateforme == kPlateformeWin) {
        ajustements = OptionsXSLAjustements::kAjustementsWindows;
        scripts = scriptsBureau;
    } else if (plateforme == kPlateformeLinux) {
        ajustements = OptionsXSLAjustements::kAjustementsLinux;
        scripts = scriptsBureau;
    } else if (ipad || iphone) {
        ajustements = (ipad ? OptionsXSLAjustements::kAjustementsIPad : OptionsXSLAjustements::kAjustementsIPhone) |
                      OptionsXSLAjustements::kAjustementsContextesQmo;
        scripts = OptionsXSLJavaScript::kJavaScriptSelectionQmo;
        supplementaires = OptionsXSLSupplementaires::kOuvreBulleMarque | OptionsXSLSupplementaires::kOptTrianglesMinces;
        degrades = OptionsXSLDegrades::kDegradeHaut | OptionsXSLDegrades::kDegradeBas;
        entete = OptionsXSL::kSansEntete;
        presentation = OptionsXSL::kPresentationNative;
        if (iphone)
            format = OptionsXSL::kFormatCompact;
        if (ipad)
            classes.Ajoute(UniChaine(AfficheModeCompact() ? u"ajustementsCompact" : u"ajustementsRegulier"));
        classes.Ajoute(UniChaine(u"ajustementsContenu"));
        classes.Ajoute(UniChaine(u"pourDegrades"));
        MetsOptionsPage(static_cast<uint8_t>(DonneOptionsPage() | kOptionZoneNote));
    }
    OptionsXSL options(avenir ? OptionsXSL::kPoliceAvenir : OptionsXSL::kPoliceReguliere, format,
                       DonneXMLModeSombre().EstVide() ? OptionsXSL::kModeClair : OptionsXSL::kModeSombre, entete,
                       presentation, OptionsXSLAjustements(ajustements), OptionsXSLJavaScript(scripts),
                       OptionsXSLSupplementaires(supplementaires), OptionsXSLDegrades(degrades), std::move(classes),
                       std::move(regles));
    PreteXML() = DonneXMLComplet(synonymes ? tcSynonymes : tcAntonymes, std::move(options));
    return PreteXML();
}
